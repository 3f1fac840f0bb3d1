#pragma once
// The progress window "Bitmapstatus" of the bitmap operations: a bar, the
// vector count of the vectoriser and the abort question. Its logic is
// TBitmapstatus (raster/bitmaprahmen.h).
#include <QDialog>

#include "raster/bitmaprahmen.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace kv::raster {

class TBitmapstatusForm : public QDialog {
 public:
  explicit TBitmapstatusForm(QWidget* parent = nullptr);

  TBitmapstatus logik;

  void zeigen(const std::string& titel);
  void fortschritt(int32_t prozent);
  void vektoranzahl(int32_t anzahl);
  void schliessen();

  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;  // Esc answers "&Nein"

 private:
  void uebernehmen();  // shows the logic's state

  QProgressBar* anzeige;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
};

// The window, made on first use and kept for the program's life.
TBitmapstatusForm* Bitmapstatus();

// Fills the hooks of bitmapstatus() with the window.
void bitmapstatusforminstallieren();

}  // namespace kv::raster
