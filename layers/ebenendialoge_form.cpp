/*
 * Builds the modal window for a layer's name, scale, units and sub-layers on top of a separate
 * logic object that holds the state. anzeigen copies the logic's fields into the widgets and lesen
 * copies the entries back; ausfuehren puts a logic handler between the two, so the widgets
 * themselves decide nothing. zeigen gives the order of a run: FormShow, first display, modal loop,
 * FormClose. The same class serves creating and editing, told apart by whether bearbeiten_ is
 * null.
 */
#include "layers/ebenendialoge_form.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "platform/qttext.h"
#include "platform/zahlfeld.h"

namespace kv::layers {

namespace {

using platform::qt;
using platform::text;

// The position is the meaning: index k goes to Massstabklick and is compared with Massstabknopf,
// so the order must match the logic's numbering and the count the size of massstaebe_.
const char* const Massstabstexte[] = {"Maßstab 1:1",   "Maßstab 1:10",  "Maßstab 1:20",  "Maßstab 1:25",
                                      "Maßstab 1:50",  "Maßstab 1:75",  "Maßstab 1:100", "Maßstab 1:200",
                                      "Maßstab 1:250", "Maßstab 1:500", "Maßstab 1:1000", "beliebiger Maßstab"};

}  // namespace

template <class F>
void TplanteilneuForm::ausfuehren(F handler) {
  // Set while anzeigen writes the widgets. Disabling edit2_ while it has the focus makes it emit
  // editingFinished, and without this check lesen would then read half-updated widgets back into
  // the logic.
  if (abgleich_) return;
  lesen();
  handler();
  anzeigen();
}

// The dialog keeps a reference to the logic, which must outlive it. The cast yields null for a
// plain Tplanteilneu, and that selects the creating form below.
TplanteilneuForm::TplanteilneuForm(Tplanteilneu& logik, QWidget* parent)
    : QDialog(parent), logik_(logik), bearbeiten_(dynamic_cast<Tplanteilneu1*>(&logik)) {
  setWindowTitle(qt(logik.Caption));
  auto* haupt = new QVBoxLayout(this);

  auto* bezeichnung = new QGroupBox(QString::fromUtf8("Bezeichnung"), this);
  auto* bl = new QVBoxLayout(bezeichnung);
  name_ = new QLineEdit(bezeichnung);
  bl->addWidget(name_);
  haupt->addWidget(bezeichnung);

  folien_ = new QGroupBox(QString::fromUtf8("Unterebenen"), this);
  auto* fl = new QGridLayout(folien_);
  for (int k = 0; k < 8; ++k) {
    foliennamen_[size_t(k)] = new QLineEdit(folien_);
    // The first sub-layer gets no check box, so folienschalter_[0] stays null and the loops in
    // anzeigen and lesen test for it. Sub-layers count from 1 in the logic: the box at k = 1 calls
    // Folienklick(2).
    if (k > 0) {
      folienschalter_[size_t(k)] = new QCheckBox(folien_);
      fl->addWidget(folienschalter_[size_t(k)], k, 0);
      connect(folienschalter_[size_t(k)], &QCheckBox::clicked, this,
              [this, k] { ausfuehren([this, k] { logik_.Folienklick(k + 1); }); });
    }
    fl->addWidget(foliennamen_[size_t(k)], k, 1);
  }
  haupt->addWidget(folien_);
  // Hidden but still created, so anzeigen and lesen can use the name fields in both forms.
  folien_->setVisible(!bearbeiten_);

  auto* massstab = new QGroupBox(QString::fromUtf8("Maßstab"), this);
  auto* ml = new QGridLayout(massstab);
  zeichnungsmassstab_ = new QCheckBox(QString::fromUtf8("Zeichnungsmaßstab"), massstab);
  ml->addWidget(zeichnungsmassstab_, 0, 0, 1, 2);
  // The signal is clicked, not toggled, because setChecked in anzeigen does not emit it.
  connect(zeichnungsmassstab_, &QCheckBox::clicked, this, [this] { ausfuehren([this] { logik_.CheckBox1Click(); }); });
  for (int k = 0; k < 12; ++k) {
    massstaebe_[size_t(k)] = new QRadioButton(QString::fromUtf8(Massstabstexte[k]), massstab);
    // Two columns below the check box: k = 0 lands in row 1 on the left, k = 11 in row 6 on the
    // right, directly above the free scale entry in row 7.
    ml->addWidget(massstaebe_[size_t(k)], 1 + k / 2, k % 2);
    connect(massstaebe_[size_t(k)], &QRadioButton::clicked, this,
            [this, k] { ausfuehren([this, k] { logik_.Massstabklick(k); }); });
  }
  auto* frei = new QHBoxLayout;
  frei->addWidget(new QLabel(QString::fromUtf8("1:"), massstab));
  edit2_ = new platform::Zahlfeld(massstab);
  edit2_->setRange(bearbeiten_ ? 0.01 : 0.00001, 1000000);
  edit2_->setDecimals(bearbeiten_ ? 2 : 0);
  frei->addWidget(edit2_);
  ml->addLayout(frei, 7, 1);
  connect(edit2_, &QDoubleSpinBox::editingFinished, this, [this] { ausfuehren([this] { logik_.edit2Exit(); }); });
  haupt->addWidget(massstab);

  zeichnungseinheit_ = new QCheckBox(QString::fromUtf8("Zeichnungseinheit"), this);
  haupt->addWidget(zeichnungseinheit_);
  connect(zeichnungseinheit_, &QCheckBox::clicked, this, [this] { ausfuehren([this] { logik_.CheckBox10Click(); }); });
  auto* einheitzeile = new QHBoxLayout;
  auto* einheit = new QGroupBox(QString::fromUtf8("Ebeneneinheit"), this);
  auto* el = new QVBoxLayout(einheit);
  // These buttons have no handler; lesen picks up their state at the next exchange. Each group box
  // is the parent of its own buttons, which keeps scale, unit and decimals exclusive independently
  // of each other.
  for (size_t k = 0; k < einheiten_.size(); ++k) {
    einheiten_[k] = new QRadioButton(QString::fromUtf8(Einheitennamen[k]), einheit);
    el->addWidget(einheiten_[k]);
  }
  auto* stellen = new QGroupBox(QString::fromUtf8("Nachkommastellen"), this);
  auto* sl = new QVBoxLayout(stellen);
  for (size_t k = 0; k < stellen_.size(); ++k) {
    stellen_[k] = new QRadioButton(QString::fromUtf8(Nachkommanamen[k]), stellen);
    sl->addWidget(stellen_[k]);
  }
  einheitanzeigen_ = new QCheckBox(QString::fromUtf8("Einheit anzeigen"), stellen);
  sl->addWidget(einheitanzeigen_);
  einheitzeile->addWidget(einheit);
  einheitzeile->addWidget(stellen);
  haupt->addLayout(einheitzeile);

  if (bearbeiten_) {
    schutz_ = new QCheckBox(QString::fromUtf8("Objekte dieser Ebene schützen"), this);
    haupt->addWidget(schutz_);
  }

  auto* knoepfe = new QDialogButtonBox(this);
  QPushButton* ok = knoepfe->addButton(QString::fromUtf8("&OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  knoepfe->addButton(QString::fromUtf8("A&bbrechen"), QDialogButtonBox::RejectRole);
  QPushButton* hilfe = knoepfe->addButton(QString::fromUtf8("&Hilfe"), QDialogButtonBox::HelpRole);
  // lesen fetches the units, decimals and protection box, which have no handlers of their own.
  // edit2Exit runs before Button1Click so that a scale typed last is processed first.
  connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
    lesen();
    logik_.edit2Exit();
    logik_.Button1Click();
    accept();
  });
  // On this path FormClose runs a second time in zeigen once the modal loop has ended.
  connect(knoepfe, &QDialogButtonBox::rejected, this, [this] {
    logik_.FormClose();
    reject();
  });
  connect(hilfe, &QPushButton::clicked, this,
          [this] { core::dienstaufrufen(core::fensterdienste().hilfezeigen, logik_.Hilfethema); });
  haupt->addWidget(knoepfe);
}

void TplanteilneuForm::anzeigen() {
  abgleich_ = true;
  name_->setText(qt(logik_.Edit1));
  for (size_t k = 0; k < 8; ++k) {
    const auto& f = logik_.Folien[k];
    foliennamen_[k]->setText(qt(f.Text));
    foliennamen_[k]->setEnabled(f.EditEnabled);
    if (folienschalter_[k]) {
      folienschalter_[k]->setChecked(f.Checked);
      folienschalter_[k]->setEnabled(f.CheckEnabled);
    }
  }
  zeichnungsmassstab_->setChecked(logik_.CheckBox1);
  for (size_t k = 0; k < massstaebe_.size(); ++k) {
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so it is the call
    // with true for the matching index that moves the choice.
    massstaebe_[k]->setChecked(int32_t(k) == logik_.Massstabknopf);
    massstaebe_[k]->setEnabled(logik_.MassstabknoepfeEnabled);
  }
  // setValue rounds to the field's decimals and limits to its range: 33.333 in the editing form
  // becomes 33.33, which the next lesen writes back.
  edit2_->setValue(logik_.edit2);
  edit2_->setEnabled(logik_.edit2Enabled);
  zeichnungseinheit_->setChecked(logik_.CheckBox10);
  for (size_t k = 0; k < einheiten_.size(); ++k) {
    einheiten_[k]->setChecked(int32_t(k) == logik_.RadioGroup2);
    einheiten_[k]->setEnabled(logik_.EinheitenEnabled);
  }
  for (size_t k = 0; k < stellen_.size(); ++k) {
    stellen_[k]->setChecked(int32_t(k) == logik_.RadioGroup3);
    stellen_[k]->setEnabled(logik_.EinheitenEnabled);
  }
  einheitanzeigen_->setChecked(logik_.CheckBox11);
  einheitanzeigen_->setEnabled(logik_.EinheitenEnabled);
  if (schutz_ && bearbeiten_) schutz_->setChecked(bearbeiten_->CheckBox8);
  abgleich_ = false;
}

// The scale buttons are not read here; their choice reaches the logic through Massstabklick.
void TplanteilneuForm::lesen() {
  logik_.Edit1 = text(name_->text());
  for (size_t k = 0; k < 8; ++k) {
    logik_.Folien[k].Text = text(foliennamen_[k]->text());
    if (folienschalter_[k]) logik_.Folien[k].Checked = folienschalter_[k]->isChecked();
  }
  logik_.CheckBox1 = zeichnungsmassstab_->isChecked();
  logik_.edit2 = edit2_->value();
  logik_.CheckBox10 = zeichnungseinheit_->isChecked();
  // With no button checked the logic keeps its previous value.
  for (size_t k = 0; k < einheiten_.size(); ++k)
    if (einheiten_[k]->isChecked()) logik_.RadioGroup2 = int32_t(k);
  for (size_t k = 0; k < stellen_.size(); ++k)
    if (stellen_[k]->isChecked()) logik_.RadioGroup3 = int32_t(k);
  logik_.CheckBox11 = einheitanzeigen_->isChecked();
  if (schutz_ && bearbeiten_) bearbeiten_->CheckBox8 = schutz_->isChecked();
}

bool TplanteilneuForm::zeigen() {
  // FormShow must come before anzeigen, which shows what the logic holds at that moment.
  logik_.FormShow();
  anzeigen();
  name_->setFocus();
  const bool ok = exec() == QDialog::Accepted;
  logik_.FormClose();  // also after the window's close button
  return ok;
}

}  // namespace kv::layers
