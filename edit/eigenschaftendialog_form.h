#pragma once
// The window "Eigenschaften ersetzen" over TEigenschaftendialog.
#include <QDialog>

#include "edit/eigenschaftendialog.h"

namespace kv::edit {

class TEigenschaftendialogForm : public QDialog {
 public:
  TEigenschaftendialogForm(TEigenschaftendialog& logik, const TEigenschaftendialog::Quellen& quellen,
                           QWidget* parent = nullptr);
  // Shows the dialog modally; true when OK changed something (the caller repaints).
  bool zeigen();

 private:
  TEigenschaftendialog& logik_;
  bool geaendert_ = false;
};

}  // namespace kv::edit
