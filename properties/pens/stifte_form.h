#pragma once
// The window of the pen dialog "Stiftbreiten": shows the fields of its logic
// class TStifte and hands every change to it.
#include <QDialog>

#include <array>

#include "properties/pens/stiftauswahl.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kv::properties {

class TStifteForm : public QDialog {
 public:
  explicit TStifteForm(QWidget* parent = nullptr);
  ~TStifteForm() override;
  TStifte logik;
  // Fills the controls and shows the dialog modally; true after "&OK".
  bool zeigen();

 protected:
  void done(int r) override;
  void changeEvent(QEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void anzeigen();
  void lesen();

  std::array<QLineEdit*, 25> edit_{};
  std::array<QPushButton*, 25> shape_{};
  QCheckBox* normstifte_ = nullptr;
  QPushButton* ok_ = nullptr;
  bool abgleich_ = false;
  int ergebnis_ = 0;  // the result "schliessen" ends the dialog with
};

// The dialog the main window's form factory made under the name "stifte".
inline TStifteForm* Stifteform = nullptr;
// Registers it with the form factory.
void stifteformregistrieren();
// Shows the pen dialog modally (the main window's "&Stifte..."): the one the
// factory made, else one of its own.
void stiftedialogzeigen();

}  // namespace kv::properties
