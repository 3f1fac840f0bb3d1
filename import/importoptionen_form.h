#pragma once
// The window of the dialog "Im- und Export": shows the controls of its logic
// class Tdxfoptionen and hands every change to it.
#include <QDialog>

#include "import/importoptionen.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;

namespace kv::import {

class TdxfoptionenForm : public QDialog {
 public:
  explicit TdxfoptionenForm(QWidget* parent = nullptr);
  ~TdxfoptionenForm() override;
  Tdxfoptionen logik;
  // FormShow, then the dialog modally; true after "&OK".
  bool zeigen();

 private:
  void anzeigen();  // logic -> widgets
  void lesen();     // widgets -> logic

  QGroupBox* vazgruppe_;
  QCheckBox *clip_, *zfilter_, *yz_, *punkte_, *block_, *vaz_, *schraffur_, *hilfslinien_, *ausgeblendet_,
      *boegen_;
  QButtonGroup *ablage_, *kurven_;
  bool abgleich_ = false;
};

// Makes dxfoptionenzeigen and importformatzeigen show the program's dialogs
// (start-up); both forms are made on first use and live as long as the program.
void importformulareinstallieren();

}  // namespace kv::import
