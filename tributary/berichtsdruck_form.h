#pragma once
// The report's print dialog "Drucken" as a window over its logic
// (Berichtsdruck): the zoom bar and the scrolling preview of the report's
// sheets, the page-number and date fields, the paper list with its warning,
// and the buttons that print, make a PDF, save the report as a drawing or
// copy the preview to the clipboard.
#include <QDialog>

#include "tributary/berichtsdruck.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace kv::platform {
class PaintBox;
}

namespace kv::tributary {

class TQuendadruck : public QDialog {
 public:
  explicit TQuendadruck(QWidget* eltern = nullptr);

  Berichtsdruck& logik() { return logik_; }
  platform::PaintBox* Vorschau() const { return paintbox_; }
  // Shows the logic's state in the controls.
  void abgleichen();

 private:
  void felderuebernehmen();

  Berichtsdruck logik_;
  platform::PaintBox* paintbox_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLineEdit* zoom_ = nullptr;
  QLineEdit* startseite_ = nullptr;
  QLineEdit* suffix_ = nullptr;
  QLineEdit* index_ = nullptr;
  QLineEdit* massstab_ = nullptr;
  QLineEdit* fuss_ = nullptr;
  QLabel* warnung_ = nullptr;
  QCheckBox* seitenzahl_ = nullptr;
  QCheckBox* datum_ = nullptr;
  QCheckBox* pdf_ = nullptr;
  QComboBox* papier_ = nullptr;
};

// Shows the print dialog over the report's sheets; true when it printed.
bool Berichtsdruckzeigen(QWidget* eltern);
// Fills the print dialog's hooks (printer, PDF, files, clipboard).
void berichtsdruckinstallieren();

}  // namespace kv::tributary
