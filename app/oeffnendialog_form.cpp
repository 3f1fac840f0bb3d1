#include "app/oeffnendialog_form.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QVBoxLayout>

#include <filesystem>

#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/system.h"
#include "platform/qttext.h"

namespace kv::app {

namespace {

using platform::qt;

// The preview panel: its status text, the square picture and the (hidden)
// button of the drawing information.
class Vorschaupanel : public QFrame {
 public:
  Vorschaupanel(files::TOpenDAZDialog& logik, QWidget* parent) : QFrame(parent), logik_(logik) {
    setObjectName("PicturePanel");
    setFrameShape(QFrame::NoFrame);
    setMinimumWidth(200);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    knopf_ = new QPushButton(QString::fromUtf8("Zeichnungsinformationen"), this);
    knopf_->setObjectName("PrevievDataButton");
    knopf_->setFixedHeight(18);
    knopf_->setVisible(false);
    status_ = new QLabel(this);
    status_->setObjectName("Panelcaption");
    status_->setAlignment(Qt::AlignCenter);
    bild_ = new QLabel(this);
    bild_->setObjectName("Vorschaubild");
    bild_->setAlignment(Qt::AlignCenter);
    bild_->setMinimumSize(188, 188);
    layout->addWidget(knopf_);
    layout->addSpacing(12);
    layout->addWidget(bild_);
    layout->addWidget(status_);
    layout->addStretch();
    connect(knopf_, &QPushButton::clicked, this, [this] {
      zeichnungsinformationenzeigen(datei_, this);
    });
  }

  // The selection moved: the logic reads the preview, the panel shows it.
  void dateiwechsel(const QString& pfad) {
    datei_ = pfad.toStdString();
    logik_.Dateiwechsel(datei_);
    anzeigen();
  }

  void anzeigen() {
    QImage bild;
    if (logik_.Bildsichtbar)
      bild.loadFromData(reinterpret_cast<const uchar*>(logik_.Vorschaubild.data()), int(logik_.Vorschaubild.size()),
                        "BMP");
    if (!bild.isNull()) {
      const int seite = bild_->width();
      bild_->setPixmap(QPixmap::fromImage(bild.scaled(seite, seite, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
      bild_->setVisible(true);
      status_->setText(qt(logik_.Panelcaption));
    } else {
      // a picture that does not decode is no preview either
      bild_->clear();
      bild_->setVisible(false);
      status_->setText(logik_.Bildsichtbar || !logik_.Panelcaption.empty() ? qt(files::KeinVorschaubild)
                                                                          : QString());
    }
    knopf_->setVisible(logik_.Informationsknopfsichtbar);
  }

 private:
  files::TOpenDAZDialog& logik_;
  QPushButton* knopf_;
  QLabel* status_;
  QLabel* bild_;
  std::string datei_;
};

}  // namespace

bool oeffnendialogzeigen(files::TOpenDAZDialog& d) {
  const std::vector<std::string> filter = platform::nameFilters(d.Filter);
  QFileDialog dlg(QApplication::activeWindow(), qt(d.Title));
  dlg.setOption(QFileDialog::DontUseNativeDialog);  // the panel needs Qt's own dialog
  dlg.setOption(QFileDialog::HideNameFilterDetails);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  QStringList liste;
  for (const auto& f : filter) liste << qt(f);
  if (!liste.isEmpty()) {
    dlg.setNameFilters(liste);
    const QStringList gesetzt = dlg.nameFilters();
    const int index = d.FilterIndex >= 1 && d.FilterIndex <= gesetzt.size() ? d.FilterIndex : 1;
    dlg.selectNameFilter(gesetzt[index - 1]);
  }
  if (!d.InitialDir.empty()) dlg.setDirectory(qt(platform::fromWindowsPath(d.InitialDir)));

  auto* panel = new Vorschaupanel(d, &dlg);
  if (auto* raster = qobject_cast<QGridLayout*>(dlg.layout()))
    raster->addWidget(panel, 0, raster->columnCount(), raster->rowCount(), 1);
  panel->anzeigen();
  QObject::connect(&dlg, &QFileDialog::currentChanged, panel, [panel](const QString& pfad) { panel->dateiwechsel(pfad); });

  if (dlg.exec() != QDialog::Accepted) return false;
  const QStringList gewaehlt = dlg.selectedFiles();
  if (gewaehlt.isEmpty()) return false;
  d.Files.clear();
  for (const QString& f : gewaehlt) d.Files.push_back(f.toStdString());
  d.FileName = d.Files.front();
  // With the details hidden Qt names the choice by its description alone;
  // it keeps the filters with their blanks simplified.
  const QString wahl = dlg.selectedNameFilter();
  const QStringList gesetzt = dlg.nameFilters();
  for (int i = 0; i < gesetzt.size(); ++i) {
    const QString& f = gesetzt[i];
    if (f == wahl || (f.startsWith(wahl) && f.mid(wahl.size()).startsWith(QLatin1String(" (")))) {
      d.FilterIndex = i + 1;
      break;
    }
  }
  return true;
}

void zeichnungsinformationenzeigen(const std::string& datei, QWidget* parent) {
  std::error_code ec;
  if (datei.empty() || !std::filesystem::is_regular_file(datei, ec)) return;
  const std::vector<std::string> zeilen = files::zeichnungsinformationenlesen(datei);
  if (zeilen.empty()) {
    platform::messageBox(files::KeineZeichnungsinformationen, platform::MsgIcon::Information,
                         platform::MsgButtons::OK);
    return;
  }
  QDialog fenster(parent, Qt::Tool);
  fenster.setObjectName("PreviewForm");
  fenster.setWindowTitle(QString::fromUtf8("Zeichnungsinformationen"));
  fenster.resize(400, 240);
  auto* layout = new QVBoxLayout(&fenster);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* memo = new QPlainTextEdit(&fenster);
  memo->setReadOnly(true);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  for (const std::string& z : zeilen) memo->appendPlainText(qt(z));
  layout->addWidget(memo);
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), &fenster);
  QObject::connect(esc, &QShortcut::activated, &fenster, &QDialog::reject);
  fenster.exec();
}

void oeffnendialoginstallieren() { files::OpenDAZDialog1().anzeige = oeffnendialogzeigen; }

}  // namespace kv::app
