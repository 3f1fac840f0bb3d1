/*
 * Shows the dialog for the freehand line options and ties it to the program's settings and menu.
 * The widgets hold a working copy: zeigen fills them from the object behind
 * tools::freihand_form(), and OK hands them back to it through lesen. Cancel drops the copy,
 * except for the check box, whose clicks are passed on at once. freihandinstallieren has to run
 * before the menu command can open the dialog; it also gives the form object its functions for
 * reading and writing the settings.
 */
#include "app/freihand_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/einstellungen_werkzeuge.h"
#include "app/knopfbefehle.h"
#include "app/programm.h"
#include "core/dienste.h"
#include "core/einstellungen.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "platform/zahlfeld.h"

namespace kv::app {

namespace {

constexpr int32_t kHilfethema = 511;

QString q(const char* s) { return QString::fromUtf8(s); }

// The parent owns the field and deletes it. The range also limits values set by the program, not
// just typed ones.
QSpinBox* zahlfeld(QWidget* eltern, int unten, int oben) {
  auto* s = new platform::Ganzzahlfeld(eltern);
  s->setRange(unten, oben);
  return s;
}

// Rounds to the nearest whole number. The field then clamps it, so 40 in a field from 1 to 30
// shows as 30.
void zahlsetzen(QSpinBox* s, const std::string& text) { s->setValue(int(std::lround(tools::freihandzahl(text)))); }

}  // namespace

Tfreihand_formForm::Tfreihand_formForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(q("Freihandlinien"));
  auto* haupt = new QVBoxLayout(this);
  auto* optionen = new QGroupBox(q(" Optionen der Freihandlinie "), this);
  auto* optionenlayout = new QVBoxLayout(optionen);

  auto* ueberstand = new QGroupBox(q(" Überstand der Freihandlinie "), optionen);
  auto* ueberstandlayout = new QGridLayout(ueberstand);
  relativ_ = new QRadioButton(q("Länge der Freihandlinie * 1/"), ueberstand);
  absolut_ = new QRadioButton(q("Absoluter Überstand in mm"), ueberstand);
  auto* gruppe = new QButtonGroup(this);
  // The ids follow the coding of freihandart_radiogrp: 0 relative, 1 absolute.
  gruppe->addButton(relativ_, 0);
  gruppe->addButton(absolut_, 1);
  // The relative value is a divisor and starts at 1, while an absolute overhang may be 0.
  ueb_val_ = zahlfeld(ueberstand, 1, 30);
  ueb_val2_ = zahlfeld(ueberstand, 0, 30);
  ueberstandlayout->addWidget(relativ_, 0, 0);
  ueberstandlayout->addWidget(ueb_val_, 0, 1);
  ueberstandlayout->addWidget(absolut_, 1, 0);
  ueberstandlayout->addWidget(ueb_val2_, 1, 1);
  optionenlayout->addWidget(ueberstand);

  auto* zahlen = new QGridLayout;
  ausl_val_ = zahlfeld(optionen, 0, 20);
  faktor_val_ = zahlfeld(optionen, 1, 15);
  zahlen->addWidget(new QLabel(q("Auslenkungen pro Linie:"), optionen), 0, 0);
  zahlen->addWidget(ausl_val_, 0, 1);
  zahlen->addWidget(new QLabel(q("Auslenkungsfaktor:"), optionen), 1, 0);
  zahlen->addWidget(faktor_val_, 1, 1);
  optionenlayout->addLayout(zahlen);
  CheckBox1_ = new QCheckBox(q("Beschleunigte Bildschirmdarstellung"), optionen);
  optionenlayout->addWidget(CheckBox1_);
  haupt->addWidget(optionen);

  ueb_val_->setObjectName("ueb_val");
  ueb_val2_->setObjectName("ueb_val2");
  ausl_val_->setObjectName("ausl_val");
  faktor_val_->setObjectName("faktor_val");
  CheckBox1_->setObjectName("CheckBox1");

  // The check box acts at once, also without OK.
  connect(CheckBox1_, &QCheckBox::clicked, this, [](bool an) { tools::freihand_form().CheckBox1Click(an); });

  auto* reihe = new QHBoxLayout;
  ok_ = new QPushButton(q("&OK"), this);
  auto* abbrechen = new QPushButton(q("A&bbrechen"), this);
  auto* hilfe = new QPushButton(q("&Hilfe"), this);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, [this] {
    // The values are handed over before accept ends the dialog and lets zeigen return.
    tools::freihand_form().BitBtn1Click(lesen());
    accept();
  });
  connect(abbrechen, &QPushButton::clicked, this, [this] { reject(); });
  connect(hilfe, &QPushButton::clicked, this, [] { core::dienstaufrufen(core::fensterdienste().hilfezeigen, kHilfethema); });
  reihe->addStretch();
  reihe->addWidget(ok_);
  reihe->addWidget(abbrechen);
  reihe->addWidget(hilfe);
  haupt->addLayout(reihe);
}

// Turns the fields back into text, the form in which zeigen receives them, so both directions use
// the same structure.
tools::Freihandeingaben Tfreihand_formForm::lesen() const {
  tools::Freihandeingaben e;
  e.ueb_val = std::to_string(ueb_val_->value());
  e.ueb_val2 = std::to_string(ueb_val2_->value());
  e.ausl_val = std::to_string(ausl_val_->value());
  e.faktor_val = std::to_string(faktor_val_->value());
  e.freihandart_radiogrp = relativ_->isChecked() ? 0 : 1;
  e.CheckBox1 = CheckBox1_->isChecked();
  return e;
}

bool Tfreihand_formForm::zeigen() {
  const tools::Freihandeingaben e = tools::freihand_form().FormShow();
  zahlsetzen(ueb_val_, e.ueb_val);
  zahlsetzen(ueb_val2_, e.ueb_val2);
  zahlsetzen(ausl_val_, e.ausl_val);
  zahlsetzen(faktor_val_, e.faktor_val);
  (e.freihandart_radiogrp == 0 ? relativ_ : absolut_)->setChecked(true);
  // Setting the state by program does not emit clicked, so filling the dialog does not trigger the
  // immediate action of the check box.
  CheckBox1_->setChecked(e.CheckBox1);
  ok_->setFocus();
  // Blocks until the dialog is closed; closing it in any way other than OK gives false.
  return exec() == QDialog::Accepted;
}

void freihandinstallieren() {
  tools::Tfreihand_form& form = tools::freihand_form();
  form.einstellungenlesen = [] {
    TFreihandOpt opt;
    freihandoptionenlesen(opt);
  };
  // Copies the form's values field by field into the options record, so a new option has to be
  // added here as well to be saved.
  form.einstellungenschreiben = [](const tools::Freihandwerte& w) {
    TFreihandOpt opt;
    opt.Ueberstandrelativ = w.ueberstandrelativ;
    opt.Ueberstandabsolut = w.ueberstandabsolut;
    opt.Auslenkung = w.auslenkung;
    opt.Faktor = w.faktor;
    opt.Relativ = w.relativ;
    opt.Beschleunigt = w.beschleunigt;
    freihandoptionenschreiben(opt);
  };
  startformularregistrieren("Tfreihand_form", [] { tools::freihand_form().FormCreate(); });
  knopfbefehlregistrieren("Linienstilbearbeiten1", [] {
    auto& d = core::fensterdienste();
    // In help mode the command shows its help topic, ends the mode and leaves the dialog closed.
    if (d.hilfemodus && d.hilfemodus()) {
      core::dienstaufrufen(d.hilfezeigen, kHilfethema);
      core::dienstaufrufen(d.hilfemodusaus);
      return;
    }
    // The dialog is a temporary that lives only for this statement, so its fields are built and
    // filled afresh each time.
    Tfreihand_formForm(QApplication::activeWindow()).zeigen();
    // Redraws after Cancel too, because a click on the check box has already taken effect by then.
    core::dienstaufrufen(core::hauptfenster().figurzeichnen);
  });
}

}  // namespace kv::app
