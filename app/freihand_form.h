#pragma once
// The window of the freehand line options "Freihandlinien": shows the values
// of tools::Tfreihand_form and hands OK and the check box to it.
#include <QDialog>

#include "tools/freihand_unit.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kv::app {

class Tfreihand_formForm : public QDialog {
 public:
  explicit Tfreihand_formForm(QWidget* parent = nullptr);
  // Fills the controls from the stored values and shows the dialog modally;
  // true after "&OK".
  bool zeigen();

 private:
  tools::Freihandeingaben lesen() const;

  QRadioButton* relativ_ = nullptr;
  QRadioButton* absolut_ = nullptr;
  QSpinBox *ueb_val_, *ueb_val2_, *ausl_val_, *faktor_val_;
  QCheckBox* CheckBox1_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// Start-up: the settings reader and writer for the options, the form's
// creation at start-up and the menu item "&Freihandlinien..." (the dialog,
// modal, then a repaint).
void freihandinstallieren();

}  // namespace kv::app
