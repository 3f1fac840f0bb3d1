#pragma once
// The window of the picture export "Als Bild oder fürs Web speichern": shows
// the controls of files::TBilddialog with the rendered picture ("Original")
// beside the picture read back from the encoder ("Gespeichert") and hands
// every click to the logic.
#include <QDialog>

#include "files/bildexport.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace kv::app {

class TFSpinEdit;

class TBilddialogForm : public QDialog {
 public:
  explicit TBilddialogForm(QWidget* parent = nullptr);
  ~TBilddialogForm() override;
  files::TBilddialog logik;
  // FormShow, then the dialog modally; true after "&OK".
  bool zeigen();

 private:
  template <class F>
  void ausfuehren(F handler);
  void anzeigen();  // logic -> widgets
  void lesen();     // widgets -> logic
  bool abgleich_ = false;
  QGroupBox *groesse_, *qualitaet_, *aufloesung_;
  QRadioButton* knoepfe_[15] = {};
  QButtonGroup* dpi_;
  TFSpinEdit *breite_, *hoehe_;
  QComboBox *format_, *farben_, *stufe_;
  QCheckBox *blatt_, *transparent_;
  QLabel *original_, *gespeichert_, *label7_, *label8_, *label9_, *label10_, *label11_, *label12_;
};

// The form made by the form factory under "bilddialog" (null otherwise).
inline TBilddialogForm* Bilddialogform = nullptr;
// Registers the form with the form factory and lets the dialog's logic keep
// its options in the settings file.
void bilddialogregistrieren();
// "&Als Bild oder für's Web speichern..." and TFenster.Bildspeichern1Click:
// the dialog from the factory, shown modally.
void AlsBildSpeichern1Click();

}  // namespace kv::app
