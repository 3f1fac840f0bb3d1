#pragma once
// The dimension style dialog "Bemaßung". Style mode: shows the style of new
// dimensions as control values (snap/vermassung.h), loads and saves profiles,
// takes the values over on "OK" and gives them to the marked dimensions
// ("&Übertragen"; OK with objects marked). Information mode: shows one
// dimension's own values and writes them back into it on "OK".
#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

#include "edit/vermassungzuweisen.h"
#include "snap/bemassungsprofil.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kv::app {

class TVermassungForm : public QDialog {
 public:
  explicit TVermassungForm(QWidget* parent = nullptr);
  // FormShow, then modal; true after "OK".
  bool zeigen();

  void FormShow();
  void Button1Click();          // OK
  void ComboBox2Change();       // profile chosen
  void SpeichernClick();        // the profile box's "Speichern"
  void Button3Click();          // "als &Standard"
  void Button5Click();          // "&Übertragen"
  void Button2Click();          // "A&bbrechen"
  void LadenClick();            // "Laden..."
  void SpeichernunterClick();   // "Speichern..."
  void SpeedButton2Click();     // "Löschen" (information mode)

  // Reads a profile file into the controls (nothing when it does not
  // exist), then shows the fields in black and greys the check boxes of the
  // texts before and after the number; writes the controls to a file.
  void laden(const std::string& pfad);
  void speichern(const std::string& pfad);

  // Information mode for dimension entry i: its type's name as caption, its
  // own values; OK writes them back into it.
  void informationsmodus(int32_t i);

  // 1 style mode, 0 information mode.
  int Stilmodus = 1;
  // The values were given to marked dimensions in this showing.
  bool angewendet() const { return angewendet_; }
  // What the controls give to the marked dimensions now (silver fields and
  // greyed check boxes not).
  edit::Vermassungsuebernahme uebernahme() const;
  snap::Bemassungsprofil lesen() const;

 private:
  void anzeigen(const snap::Bemassungsprofil& p);
  void silbern(QWidget* feld, bool silber);
  void allesschwarz();
  void vergrauen(size_t schalter, bool grau);

  snap::Bemassungsprofil werte_;  // values of the controls this dialog does not show
  QButtonGroup *begrenzung_, *position_, *nachkomma_, *koten_;
  std::vector<QCheckBox*> schalter_;
  QDoubleSpinBox *edit1, *FSpinEdit2, *edit2, *edit3, *edit4, *edit5, *mastexthoehe, *toleranztexthoehe;
  QDoubleSpinBox *FSpinEdit4, *FSpinEdit3;
  QLineEdit *Edit7, *Edit8, *Edit9, *Edit10;
  QLineEdit* Edit6;          // "Wert:" (information mode)
  QWidget* wertzeile_;       // Edit6 with its label
  QCheckBox* CheckBox25;     // "Maßlinie ausblenden" (information mode, distance dimensions)
  // The information mode's other controls: the dimension's colour, its
  // sub-layer, the manual text position, the level reference mode "+BG", the
  // text background colour and "Löschen".
  QWidget* infozeile_;
  QPushButton *Shape1, *Shape3, *SpeedButton2;
  QComboBox* EbenenBox;
  QLineEdit *HorVerschiebung_edit, *VertVerschiebung_edit;
  QCheckBox* BezugCheckBox;  // "+BG"
  QWidget* editfarbezeile_;  // Shape2 "Farbe für editierte Maßzahlen" (style mode)
  QPushButton* Shape2;
  edit::Bemassungsinformation info_;
  QComboBox *ComboBox1, *ComboBox3, *Combobox4, *ComboBox7, *ComboBox6, *ComboBox2;
  QPushButton* speichern_;
  QPushButton* uebertragen_;
  std::vector<QWidget*> silberfelder_;  // fields shown silver: not applied
  int32_t eintrag_ = 0;                 // the dimension of the information mode
  bool angewendet_ = false;
};

inline TVermassungForm* Vermassung = nullptr;

struct TVermassOpt;
// The settings record of the dimension style from control values: the
// switches packed as bits, the values the dialog does not show kept from `alt`.
TVermassOpt vermassungsoptionen(const snap::Bemassungsprofil& p, const TVermassOpt& alt);

// Registers the dialog with the form factory under "vermassung".
void vermassungregistrieren();
// Lets the macro command SETMASPROFILE apply profiles through the dialog.
void vermassungmakroanbinden();
// Makes the dialog through the factory and shows it, with the caption
// `titel` when one is given; true after OK.
bool vermassungzeigen(const std::string& titel = {});
// The same in information mode for dimension entry i.
bool bemassunginformationzeigen(int32_t i);
// The caption of the information mode: the name of a dimension type.
std::string bemassungsartname(uint8_t art);

}  // namespace kv::app
