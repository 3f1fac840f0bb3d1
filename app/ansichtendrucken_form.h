#pragma once
// The window "Ansichten drucken": the check list of the saved views and the
// buttons of its logic class TAnsichtendrucken.
#include <QDialog>

#include "app/ansichtendrucken.h"

class QListWidget;

namespace kv::app {

class TAnsichtendruckenForm : public QDialog {
 public:
  explicit TAnsichtendruckenForm(QWidget* parent = nullptr);
  ~TAnsichtendruckenForm() override;
  // FormShow, then the dialog modally.
  void zeigen();

 private:
  void anzeigen();  // logic -> widgets
  void lesen();     // check marks -> logic
  QListWidget* liste_;
};

}  // namespace kv::app
