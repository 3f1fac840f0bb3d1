#pragma once
// The window of the batch converter "Dateien konvertieren".
#include <QDialog>

#include "import/dateikonverter.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kv::import {

class TDateikonverterForm : public QDialog {
 public:
  explicit TDateikonverterForm(QWidget* parent = nullptr);
  TDateikonverter logik;

 private:
  void abgleichen();
  void konvertieren();
  QButtonGroup* format_;
  QLineEdit *quelle_, *ziel_;
  QPushButton* konvertieren_;
  QLabel *label1_, *label2_, *anzahl_;
  QSpinBox* massstab_;
};

// Makes dateikonverterformzeigen show the dialog (modal, made on each use).
void dateikonverterforminstallieren();

}  // namespace kv::import
