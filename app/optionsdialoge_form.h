#pragma once
// The windows of the option dialogs "Bildschirmdarstellung", "Auswahl" and
// "Fangen": each shows the controls of its logic class (app/optionsdialoge.h)
// and hands every click to it.
#include <QDialog>

#include <vector>

#include "app/optionsdialoge.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace kv::app {

class TFSpinEdit;

class TDarstellungForm : public QDialog {
 public:
  explicit TDarstellungForm(QWidget* parent = nullptr);
  TDarstellung logik;
  // Fills the controls, shows the dialog modally; true after "&OK".
  bool zeigen();

 private:
  void anzeigen();  // logic -> widgets
  void lesen();     // widgets -> logic
  QButtonGroup *fadenkreuz_, *referenzpunkt_, *objekte_, *markierung_, *mittelpunkt_, *rand_;
  QCheckBox* optimiert_;
  QRadioButton *blinkend_, *farbig_;
  QPushButton* farbfeld_;
};

class TAuswahldialogForm : public QDialog {
 public:
  explicit TAuswahldialogForm(QWidget* parent = nullptr);
  TAuswahldialog logik;
  bool zeigen();

 private:
  void anzeigen();
  void lesen();
  QCheckBox *aktivefolie_, *sichtbarefolien_, *sichtbareebenen_, *ebeneaktivieren_, *ausnahme_, *hilfsgeraden_;
};

class TFangendialogForm : public QDialog {
 public:
  explicit TFangendialogForm(QWidget* parent = nullptr);
  TFangendialog logik;
  bool zeigen();

 protected:
  void done(int r) override;

 private:
  void anzeigen();
  void lesen();
  QRadioButton *aus_, *ein_;
  TFSpinEdit* radius_;
  QCheckBox *aktivefolie_, *sichtbarefolien_, *sichtbareebenen_;
};

}  // namespace kv::app
