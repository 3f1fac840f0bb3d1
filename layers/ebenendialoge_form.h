#pragma once
// The windows of "Neue Ebene erstellen" and "Ebene bearbeiten": show the
// fields of their logic (layers/ebenendialoge.h) and hand every change to it.
#include <QDialog>

#include <array>

#include "layers/ebenendialoge.h"

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace kv::layers {

class TplanteilneuForm : public QDialog {
 public:
  // `logik` is a Tplanteilneu or a Tplanteilneu1 (then the sub-layer group is
  // hidden and the protection box shown).
  TplanteilneuForm(Tplanteilneu& logik, QWidget* parent = nullptr);
  // FormShow, the modal loop; "&OK" runs Button1Click. True after "&OK".
  bool zeigen();

 private:
  void anzeigen();
  void lesen();
  template <class F>
  void ausfuehren(F handler);

  Tplanteilneu& logik_;
  Tplanteilneu1* bearbeiten_;
  QLineEdit* name_;
  QGroupBox* folien_;
  std::array<QCheckBox*, 8> folienschalter_{};
  std::array<QLineEdit*, 8> foliennamen_{};
  QCheckBox* zeichnungsmassstab_;
  std::array<QRadioButton*, 12> massstaebe_{};
  QDoubleSpinBox* edit2_;
  QCheckBox* zeichnungseinheit_;
  std::array<QRadioButton*, 8> einheiten_{};
  std::array<QRadioButton*, 4> stellen_{};
  QCheckBox* einheitanzeigen_;
  QCheckBox* schutz_ = nullptr;
  bool abgleich_ = false;
};

}  // namespace kv::layers
