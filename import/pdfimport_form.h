#pragma once
// The window "PDF-Datei importieren": the page on the left in a scroll box,
// on the right the page buttons, the page display, the resolution group, the
// picture's size and "Weiter".
#include <QDialog>

#include "import/pdfimport.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

namespace kv::import {

class TpdfimportForm : public QDialog {
 public:
  explicit TpdfimportForm(QWidget* parent = nullptr);
  Tpdfimport logik;
  // The settings file FormClose writes; empty: none is written.
  std::string inidatei;

  // Opens the file and shows its first page (without showing the window);
  // false with a German message.
  bool laden(const std::string& datei, std::string& fehler);
  // Shows the window modally with the file: true with the page's picture
  // when the user leaves with "Weiter"; false when cancelled, or (with a
  // message) when the file cannot be shown.
  bool ausfuehren(const std::string& datei, platform::Image& bild);

  QToolButton *SpeedButton1, *SpeedButton2;
  QButtonGroup* RadioGroup1;
  QLabel *Label1, *Label2, *Label3, *Label4, *Image1;
  QPushButton* Button1;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void done(int ergebnis) override;

 private:
  void abgleichen();
  QScrollArea* scroll_;
};

}  // namespace kv::import
