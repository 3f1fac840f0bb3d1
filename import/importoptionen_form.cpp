#include "import/importoptionen_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/steuerelemente_form.h"

namespace kv::import {

namespace {

using core::radiogruppe;
using core::knopfzeile;
using core::knopfzeileverbinden;
using core::Knopfzeile;
using core::schalter;

using platform::qt;

void setzen(QButtonGroup* g, int32_t index) {
  if (QAbstractButton* b = g->button(index)) {
    b->setChecked(true);
  } else if (QAbstractButton* gewaehlt = g->checkedButton()) {
    g->setExclusive(false);
    gewaehlt->setChecked(false);
    g->setExclusive(true);
  }
}

}  // namespace

TdxfoptionenForm::TdxfoptionenForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(qt(logik.Caption));
  auto* haupt = new QVBoxLayout(this);
  auto* import = new QGroupBox(qt(logik.GroupBox1.Caption), this);
  auto* il = new QVBoxLayout(import);
  clip_ = schalter(logik.CheckBox2, import, il);
  zfilter_ = schalter(logik.CheckBox3, import, il);
  yz_ = schalter(logik.CheckBox4, import, il);
  punkte_ = schalter(logik.CheckBox6, import, il);
  block_ = schalter(logik.CheckBox1, import, il);
  haupt->addWidget(import);
  vazgruppe_ = new QGroupBox(qt(logik.GroupBox2.Caption), this);
  auto* vl = new QVBoxLayout(vazgruppe_);
  vaz_ = schalter(logik.CheckBox5, vazgruppe_, vl);
  haupt->addWidget(vazgruppe_);
  haupt->addWidget(radiogruppe(logik.RadioGroup1, ablage_, this));
  auto* dxf = new QGroupBox(qt(logik.GroupBox3.Caption), this);
  auto* dl = new QVBoxLayout(dxf);
  schraffur_ = schalter(logik.CheckBox8, dxf, dl);
  hilfslinien_ = schalter(logik.CheckBox7, dxf, dl);
  ausgeblendet_ = schalter(logik.CheckBox9, dxf, dl);
  dl->addWidget(radiogruppe(logik.RadioGroup2, kurven_, dxf));
  boegen_ = schalter(logik.CheckBox10, dxf, dl);
  haupt->addWidget(dxf);

  const Knopfzeile knoepfe = knopfzeile(haupt, logik.Button1, logik.Button2, logik.Button4, this);

  connect(yz_, &QCheckBox::toggled, this, [this](bool) {
    if (abgleich_) return;
    lesen();
    logik.CheckBox4Click();
    anzeigen();
  });
  knopfzeileverbinden(
      knoepfe, this,
      [this] {
        lesen();
        logik.Button1Click();
      },
      [this] { logik.Button2Click(); }, [this] { logik.Button4Click(); });
}

TdxfoptionenForm::~TdxfoptionenForm() = default;

void TdxfoptionenForm::anzeigen() {
  abgleich_ = true;
  clip_->setChecked(logik.CheckBox2.Checked);
  zfilter_->setChecked(logik.CheckBox3.Checked);
  yz_->setChecked(logik.CheckBox4.Checked);
  punkte_->setChecked(logik.CheckBox6.Checked);
  block_->setChecked(logik.CheckBox1.Checked);
  vaz_->setChecked(logik.CheckBox5.Checked);
  vazgruppe_->setVisible(logik.GroupBox2.Visible);
  setzen(ablage_, logik.RadioGroup1.ItemIndex);
  schraffur_->setChecked(logik.CheckBox8.Checked);
  hilfslinien_->setChecked(logik.CheckBox7.Checked);
  ausgeblendet_->setChecked(logik.CheckBox9.Checked);
  setzen(kurven_, logik.RadioGroup2.ItemIndex);
  boegen_->setChecked(logik.CheckBox10.Checked);
  abgleich_ = false;
}

void TdxfoptionenForm::lesen() {
  logik.CheckBox2.Checked = clip_->isChecked();
  logik.CheckBox3.Checked = zfilter_->isChecked();
  logik.CheckBox4.Checked = yz_->isChecked();
  logik.CheckBox6.Checked = punkte_->isChecked();
  logik.CheckBox1.Checked = block_->isChecked();
  logik.CheckBox5.Checked = vaz_->isChecked();
  logik.RadioGroup1.ItemIndex = ablage_->checkedId();
  logik.CheckBox8.Checked = schraffur_->isChecked();
  logik.CheckBox7.Checked = hilfslinien_->isChecked();
  logik.CheckBox9.Checked = ausgeblendet_->isChecked();
  logik.RadioGroup2.ItemIndex = kurven_->checkedId();
  logik.CheckBox10.Checked = boegen_->isChecked();
}

bool TdxfoptionenForm::zeigen() {
  logik.FormShow();
  anzeigen();
  exec();
  return logik.OK;
}

}  // namespace kv::import

#include "import/dateikonverter_form.h"
#include "import/importanpassung_form.h"
#include "platform/qttext.h"

namespace kv::import {

void importformulareinstallieren() {
  dxfoptionenzeigen = [] {
    static TdxfoptionenForm* form = new TdxfoptionenForm;
    return form->zeigen();
  };
  importformatzeigen = [] {
    static TimportformatForm* form = new TimportformatForm;
    return form->zeigen();
  };
  // "Dateien konvertieren...": the batch converter's window.
  dateikonverterforminstallieren();
}

}  // namespace kv::import
