#pragma once
#include <string>
// The dimension style dialog "Bemaßung" (style mode): shows the style of new
// dimensions as control values (snap/vermassung.h), loads and saves profiles
// through its profile box, and takes the values over on "OK".
#include <QDialog>

#include "snap/bemassungsprofil.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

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

 private:
  void anzeigen(const snap::Bemassungsprofil& p);
  snap::Bemassungsprofil lesen() const;

  snap::Bemassungsprofil werte_;  // values of the controls this dialog does not show
  QButtonGroup *begrenzung_, *position_, *nachkomma_, *koten_;
  std::vector<QCheckBox*> schalter_;
  QDoubleSpinBox *edit1, *FSpinEdit2, *edit2, *edit3, *edit4, *edit5, *mastexthoehe, *toleranztexthoehe;
  QDoubleSpinBox *FSpinEdit4, *FSpinEdit3;
  QLineEdit *Edit7, *Edit8, *Edit9, *Edit10;
  QComboBox *ComboBox1, *ComboBox3, *Combobox4, *ComboBox7, *ComboBox6, *ComboBox2;
  QPushButton* speichern_;
};

inline TVermassungForm* Vermassung = nullptr;

struct TVermassOpt;
// The settings record of the dimension style from control values: the
// switches packed as bits, the values the dialog does not show kept from `alt`.
TVermassOpt vermassungsoptionen(const snap::Bemassungsprofil& p, const TVermassOpt& alt);

// Registers the dialog with the form factory under "vermassung".
void vermassungregistrieren();
// Makes the dialog through the factory and shows it, with the caption
// `titel` when one is given; true after OK.
bool vermassungzeigen(const std::string& titel = {});

}  // namespace kv::app
