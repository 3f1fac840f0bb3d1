#include "import/pdfimport_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/messagebox.h"
#include "platform/paintbox.h"

namespace kv::import {

namespace {
QString pdfimportqt(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TpdfimportForm::TpdfimportForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("PDF-Datei importieren");
  setObjectName("pdfimport");
  auto* haupt = new QHBoxLayout(this);
  scroll_ = new QScrollArea(this);
  Image1 = new QLabel(scroll_);
  Image1->setObjectName("Image1");
  scroll_->setWidget(Image1);
  scroll_->setWidgetResizable(false);
  haupt->addWidget(scroll_, 1);

  auto* panel = new QWidget(this);
  auto* rechts = new QVBoxLayout(panel);
  auto* seiten = new QHBoxLayout;
  SpeedButton1 = new QToolButton(panel);
  SpeedButton1->setArrowType(Qt::LeftArrow);
  SpeedButton1->setToolTip("Seite zurück");
  SpeedButton2 = new QToolButton(panel);
  SpeedButton2->setArrowType(Qt::RightArrow);
  SpeedButton2->setToolTip("Seite vor");
  Label2 = new QLabel(panel);
  seiten->addWidget(SpeedButton1);
  seiten->addWidget(Label2, 1, Qt::AlignCenter);
  seiten->addWidget(SpeedButton2);
  rechts->addLayout(seiten);
  Label1 = new QLabel(panel);
  Label1->hide();
  rechts->addWidget(Label1);

  auto* gruppe = new QGroupBox("Auflösung", panel);
  auto* gl = new QVBoxLayout(gruppe);
  RadioGroup1 = new QButtonGroup(this);
  for (int i = 0; i < 8; ++i) {
    auto* b = new QRadioButton(Pdfaufloesungstexte[i], gruppe);
    RadioGroup1->addButton(b, i);
    gl->addWidget(b);
  }
  RadioGroup1->button(1)->setChecked(true);
  rechts->addWidget(gruppe);
  Label3 = new QLabel(panel);
  Label4 = new QLabel(panel);
  rechts->addWidget(Label3);
  rechts->addWidget(Label4);
  rechts->addStretch(1);
  Button1 = new QPushButton("Weiter", panel);
  Button1->setDefault(true);
  rechts->addWidget(Button1);
  haupt->addWidget(panel);

  connect(SpeedButton1, &QToolButton::clicked, this, [this] {
    logik.SpeedButton1Click();
    abgleichen();
  });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] {
    logik.SpeedButton2Click();
    abgleichen();
  });
  connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int id) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    logik.RadioGroup1Click(id);
    QApplication::restoreOverrideCursor();
    abgleichen();
  });
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  logik.meldung = [](const std::string& text) {
    platform::messageBox(text, platform::MsgIcon::Warning, platform::MsgButtons::OK);
  };
  resize(logik.Fensterbreite, logik.Fensterhoehe);
}

void TpdfimportForm::abgleichen() {
  Label1->setText(pdfimportqt(logik.Label1));
  Label2->setText(pdfimportqt(logik.Label2));
  Label3->setText(pdfimportqt(logik.Label3));
  Label4->setText(pdfimportqt(logik.Label4));
  if (QAbstractButton* b = RadioGroup1->button(logik.RadioGroup1)) b->setChecked(true);
  if (logik.Image1.empty()) {
    Image1->clear();
  } else {
    // a deep copy: the view shares the page's pixels only while it lives
    Image1->setPixmap(QPixmap::fromImage(platform::imageView(logik.Image1).copy()));
  }
  Image1->adjustSize();
}

bool TpdfimportForm::laden(const std::string& datei, std::string& fehler) {
  const bool ok = logik.FormShow(datei, fehler);
  abgleichen();
  return ok;
}

bool TpdfimportForm::ausfuehren(const std::string& datei, platform::Image& bild) {
  std::string fehler;
  if (!laden(datei, fehler)) {
    platform::messageBox(fehler, platform::MsgIcon::Error, platform::MsgButtons::OK);
    return false;
  }
  if (exec() != QDialog::Accepted || logik.Image1.empty()) return false;
  bild = logik.Image1;
  return true;
}

void TpdfimportForm::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  int32_t w = width(), h = height();
  Tpdfimport::FormResize(w, h);
  if (w != width() || h != height()) resize(w, h);
  logik.Fensterbreite = w;
  logik.Fensterhoehe = h;
}

void TpdfimportForm::done(int ergebnis) {
  if (!inidatei.empty()) logik.FormClose(inidatei);
  QDialog::done(ergebnis);
}

bool pdfseitewaehlen(const std::string& datei, platform::Image& bild, const std::string& inidatei) {
  static TpdfimportForm* form = nullptr;
  if (!form) {
    form = new TpdfimportForm(nullptr);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
      delete form;
      form = nullptr;
    });
  }
  form->inidatei = inidatei;
  return form->ausfuehren(datei, bild);
}

}  // namespace kv::import
