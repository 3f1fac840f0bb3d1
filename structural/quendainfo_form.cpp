// The explanatory picture window ("Quendainfo") of the area and
// cross-section input: the picture and a "Zurück" button under it; a click
// on either closes it. The picture is our own line drawing
// (structural/bilder/querschnitteingabe.svg), built into the program.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

#include "structural/systemdialog_form.h"

namespace kv::structural {

namespace {

// Image1: a click on the picture closes the window as "Zurück" does.
class Quendabild : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    QLabel::mousePressEvent(e);
    if (QWidget* w = window()) w->close();
  }
};

}  // namespace

void Quendainfozeigen(QWidget* eltern, const std::string& caption, int breite, int hoehe) {
  QDialog form(eltern);
  form.setObjectName(QStringLiteral("Quendainfo"));
  form.setWindowTitle(QString::fromUtf8(caption.c_str()));
  auto* layout = new QVBoxLayout(&form);
  layout->setContentsMargins(8, 8, 8, 8);
  auto* bild = new Quendabild(&form);
  bild->setObjectName(QStringLiteral("Image1"));
  QPixmap p(breite, hoehe);
  p.fill(Qt::white);
  {
    QSvgRenderer svg(QStringLiteral(":/statikbilder/querschnitteingabe.svg"));
    QPainter maler(&p);
    svg.render(&maler, QRectF(0, 0, breite, hoehe));
  }
  bild->setPixmap(p);
  bild->setFixedSize(breite, hoehe);
  layout->addWidget(bild);
  auto* zurueck = new QPushButton(QStringLiteral("Zurück"), &form);
  zurueck->setObjectName(QStringLiteral("Button1"));
  layout->addWidget(zurueck, 0, Qt::AlignHCenter);
  QObject::connect(zurueck, &QPushButton::clicked, &form, &QDialog::accept);
  form.exec();
}

void TSystemdialogForm::bildknopf(QGroupBox* gruppe1, QVBoxLayout* g1) {
  auto* k = new QToolButton(gruppe1);
  k->setObjectName(QStringLiteral("BitBtn1"));
  k->setText(QStringLiteral("?"));
  k->setToolTip(QStringLiteral("Erläuterung der Eingabe"));
  g1->addWidget(k);
  // the concrete cross-section's picture is 412 x 503, the area module's 403 x 512
  const bool beton = beton_ != nullptr;
  connect(k, &QToolButton::clicked, this, [this, beton] {
    Quendainfozeigen(this, "Querschnitteingabe für Betonpolygon", beton ? 412 : 403, beton ? 503 : 512);
  });
}

}  // namespace kv::structural
