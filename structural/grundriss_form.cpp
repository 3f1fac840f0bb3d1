// The floor plan's own controls in the structural dialog window: the mode
// buttons of both modes (only the two of the opened mode show), the width
// and height of the outline or plate. The logic is TGEDialog.
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/zahlfeld.h"
#include "structural/grundrissdialog.h"
#include "structural/systemdialog_form.h"

namespace kv::structural {

namespace {

QString getext(const std::string& t) { return QString::fromUtf8(t.c_str()); }

}  // namespace

void TSystemdialogForm::geaufbauen(QGroupBox* gruppe1, QVBoxLayout* g1) {
  TGEDialog* ge = ge_;
  // SpeedButton17, 18, 19, 21 in that order
  geknoepfe_.push_back(modusknopf("Koordinaten für Gebäudegrundriss eingeben", [ge] { ge->SpeedButton17Click(); }));
  geknoepfe_.push_back(modusknopf("Scheibe definieren", [ge] { ge->SpeedButton18Click(); }));
  geknoepfe_.push_back(modusknopf("Wände definieren", [ge] { ge->SpeedButton19Click(); }));
  geknoepfe_.push_back(modusknopf("Wände definieren", [ge] { ge->SpeedButton21Click(); }));
  auto* felder = new QFormLayout;
  gelabel1_ = new QLabel(gruppe1);
  gelabel2_ = new QLabel(gruppe1);
  geedit1_ = new QLineEdit(gruppe1);
  geedit2_ = new QLineEdit(gruppe1);
  geedit1_->setReadOnly(true);
  geedit2_->setReadOnly(true);
  platform::zahlzeile(geedit1_);
  platform::zahlzeile(geedit2_);
  auto* zeile1 = new QHBoxLayout;
  zeile1->addWidget(geedit1_);
  zeile1->addWidget(new QLabel(QStringLiteral("m"), gruppe1));
  auto* zeile2 = new QHBoxLayout;
  zeile2->addWidget(geedit2_);
  zeile2->addWidget(new QLabel(QStringLiteral("m"), gruppe1));
  felder->addRow(gelabel1_, zeile1);
  felder->addRow(gelabel2_, zeile2);
  g1->addLayout(felder);
}

void TSystemdialogForm::geabgleichen() {
  const TGEDialog& ge = *ge_;
  const bool hl = ge.Modus == GEModus::HLast;
  setWindowTitle(getext(ge.Caption));
  gelabel1_->setText(getext(ge.Label1));
  gelabel2_->setText(getext(ge.Label2));
  geedit1_->setText(getext(ge.Edit1));
  geedit2_->setText(getext(ge.Edit2));
  button1_->setText(getext(ge.Button1Caption));
  // 17 and 21 in horizontal-load mode, 18 and 19 for the timber diaphragm
  const bool sichtbar[4] = {hl, !hl, !hl, hl};
  const bool grundfigur[4] = {true, true, false, false};
  for (size_t k = 0; k < 4; ++k) {
    geknoepfe_[k]->setVisible(sichtbar[k]);
    geknoepfe_[k]->setEnabled(grundfigur[k] ? ge.Grundfigurknopf : ge.Waendeknopf);
  }
  const int32_t modus[4] = {1, 3, 4, 2};
  for (size_t k = 0; k < 4; ++k) geknoepfe_[k]->setChecked(ge.Eingabemodus == modus[k]);
}

}  // namespace kv::structural
