#include "macro/interaktion_form.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

#include "macro/interaktion.h"

namespace kv::macro {

namespace {

// The data-input dialog: the prompt in Frage, the answer in Antwort.
class TDateneingabe : public QDialog {
 public:
  explicit TDateneingabe(const std::string& frage) : QDialog(QApplication::activeWindow()) {
    setObjectName("Dateneingabe");
    setWindowTitle("Dateneingabe");
    Frage = new QLabel(QString::fromStdString(frage), this);
    Frage->setObjectName("Frage");
    Frage->setGeometry(12, 10, 320, 20);
    Antwort = new QLineEdit(this);
    Antwort->setObjectName("Antwort");
    Antwort->setGeometry(12, 36, 320, 24);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BitBtn1");
    ok->setGeometry(132, 72, 80, 26);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(344, 110);
  }
  QLabel* Frage;
  QLineEdit* Antwort;
};

// The picture window: Image1 takes the picture's size, Button1 below it.
class TQuendainfo : public QDialog {
 public:
  TQuendainfo(const std::string& titel, const QPixmap& bild) : QDialog(QApplication::activeWindow()) {
    setObjectName("Quendainfo");
    setWindowTitle(QString::fromStdString(titel));
    auto* Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(bild);
    Image1->setGeometry(8, 8, bild.width(), bild.height());
    auto* Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    const int knopfhoehe = Button1->sizeHint().height();
    const int breite = bild.width() + 16;
    Button1->setGeometry((breite - 75) / 2, 8 + bild.height() + 8, 75, knopfhoehe);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(breite, bild.height() + knopfhoehe + 24);
  }
};

}  // namespace

void interaktionsforminstallieren() {
  auto& d = interaktionsdienste();
  d.dateneingabe = [](const std::string& frage) {
    TDateneingabe fenster(frage);
    fenster.exec();
    return fenster.Antwort->text().toStdString();  // whatever closed the dialog
  };
  d.bildfenster = [](const std::string& titel, const std::string& datei) {
    QImageReader leser(QString::fromStdString(datei));
    // pictures beyond a sensible size are refused before they are decoded
    const QSize groesse = leser.size();
    if (groesse.isValid() && int64_t(groesse.width()) * groesse.height() > 50'000'000) return false;
    const QImage bild = leser.read();
    if (bild.isNull()) return false;
    TQuendainfo fenster(titel, QPixmap::fromImage(bild));
    fenster.exec();
    return true;
  };
  d.hinweistextbreite = [](const std::string& text) {
    if (text.empty() || !qApp) return int32_t(0);
    return int32_t(QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromStdString(text)));
  };
}

}  // namespace kv::macro
