#pragma once
// The window of the grid dialog "Rastereinstellungen": shows the fields of
// its logic class TRasterdialog (app/lineal.h) and hands every change to it.
#include <QDialog>

#include "app/lineal.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kv::app {

class TFSpinEdit;

class TRasterdialogForm : public QDialog {
 public:
  explicit TRasterdialogForm(QWidget* parent = nullptr);
  ~TRasterdialogForm() override;
  TRasterdialog logik;
  // Fills the controls, shows the dialog modally; true after "&OK".
  bool zeigen();

 protected:
  void done(int r) override;

 private:
  void anzeigen();  // logic -> widgets
  void lesen();     // widgets -> logic
  // Reads the widgets, runs a handler of the logic and shows the result.
  template <class F>
  void ausfuehren(F handler);

  TFSpinEdit *abstandx_, *abstandy_, *winkel_, *winkelschritt_;
  QLabel *einheitx_, *einheity_;
  QCheckBox *quadratisch_, *massstababhaengig_, *drehen_;
  QCheckBox *winkelraster_, *winkelrasterimmer_, *laengenraster_;
  QPushButton* okknopf_;
  bool abgleich_ = false;  // the widgets are being filled: their change signals are ignored
};

}  // namespace kv::app
