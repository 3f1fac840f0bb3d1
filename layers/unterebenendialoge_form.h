#pragma once
// The windows of "Neue Unterebene erstellen" and "Unterebene bearbeiten" over
// their logic in layers/unterebenendialoge.h.
#include <QDialog>

#include "layers/unterebenendialoge.h"

class QCheckBox;
class QLineEdit;

namespace kv::layers {

class TfolieneuForm : public QDialog {
 public:
  // `logik` is a Tfolieneu or a Tfolieneu1 (then with the protection box).
  TfolieneuForm(Tfolieneu& logik, QWidget* parent = nullptr);
  // FormShow, the modal loop; "&OK" runs Button1Click. True after "&OK".
  bool zeigen();

 private:
  Tfolieneu& logik_;
  Tfolieneu1* bearbeiten_;
  QLineEdit* name_;
  QCheckBox* schutz_ = nullptr;
};

}  // namespace kv::layers
