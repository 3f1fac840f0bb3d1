#pragma once
// The window of the print settings dialog "Erweiterte Druckeinstellungen":
// shows the controls of its logic class TDruckeinstellungen and hands every
// change to it.
#include <QDialog>

#include "app/druckeinstellungen.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class QWidget;

namespace kv::app {

class TDruckeinstellungenForm : public QDialog {
 public:
  explicit TDruckeinstellungenForm(QWidget* parent = nullptr);
  ~TDruckeinstellungenForm() override;
  TDruckeinstellungen logik;
  // FormShow, then the dialog modally; true after "&OK".
  bool zeigen();

 private:
  void anzeigen();  // logic -> widgets
  void lesen();     // widgets -> logic

  QGroupBox *methode_, *segmente_;
  QButtonGroup *methodeknoepfe_, *segmentknoepfe_;
  QWidget *panel1_, *panel2_;
  QCheckBox *hilfslinien_, *pdf_, *texturen_, *marker_;
  bool abgleich_ = false;
};

// The program's instance made by the form factory (null when there is none).
inline TDruckeinstellungenForm* Druckeinstellungen = nullptr;

}  // namespace kv::app
