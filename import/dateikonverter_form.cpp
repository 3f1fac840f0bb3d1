/*
 * Builds the converter's window and ties its widgets to the logic object the form owns. A chosen
 * format or folder goes to the logic first; abgleichen then copies folders, file count and button
 * state back into the widgets. The scale is read only when a batch starts.
 */
#include "import/dateikonverter_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/messagebox.h"
#include "platform/zahlfeld.h"

namespace kv::import {

namespace {
QString konverterqt(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TDateikonverterForm::TDateikonverterForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Dateien konvertieren");
  setObjectName("dateikonverter");
  auto* haupt = new QVBoxLayout(this);
  auto* gruppe = new QGroupBox("Quellformat", this);
  auto* gl = new QVBoxLayout(gruppe);
  format_ = new QButtonGroup(this);
  // The button id is the index into Formate and, through idClicked, the Quellformat number, so the
  // order must stay that of the array.
  for (int i = 0; i < 7; ++i) {
    auto* r = new QRadioButton(TDateikonverter::Formate[i], gruppe);
    format_->addButton(r, i);
    gl->addWidget(r);
  }
  // Setting the check in code does not emit idClicked; it agrees with Quellformat, which starts at
  // 0.
  format_->button(0)->setChecked(true);
  haupt->addWidget(gruppe);

  auto* ordner = new QGridLayout;
  quelle_ = new QLineEdit(this);
  ziel_ = new QLineEdit(this);
  quelle_->setReadOnly(true);
  ziel_->setReadOnly(true);
  auto* b2 = new QPushButton("Ändern...", this);
  auto* b3 = new QPushButton("Ändern...", this);
  ordner->addWidget(new QLabel("Quelle:", this), 0, 0);
  ordner->addWidget(quelle_, 0, 1);
  ordner->addWidget(b2, 0, 2);
  ordner->addWidget(new QLabel("Ziel:", this), 1, 0);
  ordner->addWidget(ziel_, 1, 1);
  ordner->addWidget(b3, 1, 2);
  haupt->addLayout(ordner);

  auto* dxf = new QHBoxLayout;
  dxf->addWidget(new QLabel("DXF-Symbole M 1:", this));
  massstab_ = new platform::Ganzzahlfeld(this);
  massstab_->setRange(1, 100000000);
  massstab_->setValue(1);
  dxf->addWidget(massstab_);
  anzahl_ = new QLabel(this);
  dxf->addWidget(anzahl_, 1);
  haupt->addLayout(dxf);

  auto* status = new QGroupBox("Status", this);
  auto* sl = new QVBoxLayout(status);
  label1_ = new QLabel(status);
  label2_ = new QLabel(status);
  sl->addWidget(label1_);
  sl->addWidget(new QLabel("wird konvertiert nach:", status));
  sl->addWidget(label2_);
  haupt->addWidget(status);

  auto* knoepfe = new QHBoxLayout;
  konvertieren_ = new QPushButton("Konvertieren", this);
  QFont f = konvertieren_->font();
  f.setBold(true);
  konvertieren_->setFont(f);
  auto* schliessen = new QPushButton("Schließen", this);
  knoepfe->addStretch(1);
  knoepfe->addWidget(konvertieren_);
  knoepfe->addWidget(schliessen);
  haupt->addLayout(knoepfe);

  connect(format_, &QButtonGroup::idClicked, this, [this](int id) {
    logik.Quellformat = id;
    logik.RadioGroup1Click();
    abgleichen();
  });
  connect(b2, &QPushButton::clicked, this, [this] {
    logik.Button2Click();
    abgleichen();
  });
  connect(b3, &QPushButton::clicked, this, [this] {
    logik.Button3Click();
    abgleichen();
  });
  connect(konvertieren_, &QPushButton::clicked, this, [this] { konvertieren(); });
  connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
  // The callback captures this; logik is a member of the form, so the two end together.
  logik.fortschritt = [this] {
    label1_->setText(konverterqt(logik.Label1));
    label2_->setText(konverterqt(logik.Label2));
  };
  // The folders outlive the window, so a new one may open with a source already set. abgleichen
  // comes last because it shows what these two calls leave behind.
  logik.dateienlesen();
  logik.konvertercheck();
  abgleichen();
}

void TDateikonverterForm::abgleichen() {
  quelle_->setText(konverterqt(Konverterquelle));
  ziel_->setText(konverterqt(Konverterziel));
  konvertieren_->setEnabled(logik.Konvertierenaktiv);
  anzahl_->setText(konverterqt(TDateikonverter::dateienanzahl(logik.Dateien.size())));
}

void TDateikonverterForm::konvertieren() {
  logik.Dxfmassstab = massstab_->value();
  // Keeps a second batch from starting if messages run during this one. The closing abgleichen
  // sets the button from Konvertierenaktiv instead of simply enabling it.
  konvertieren_->setEnabled(false);
  const auto ergebnis = logik.Button1Click();
  platform::messageBox(TDateikonverter::bericht(ergebnis), platform::MsgIcon::Information, platform::MsgButtons::OK);
  abgleichen();
}

// Each call builds a new form with its own logic: format and scale start again at 0 and 1, while
// the folders, being globals, remain.
void dateikonverterforminstallieren() {
  dateikonverterformzeigen = [] {
    TDateikonverterForm form(QApplication::activeWindow());
    form.exec();
  };
}

}  // namespace kv::import
