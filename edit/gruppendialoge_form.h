#pragma once
// The windows of the group-name dialog and of the group choice: each shows
// its logic class (edit/gruppendialoge.h) and hands every click to it.
#include <QDialog>

#include "edit/gruppendialoge.h"
#include "edit/eingabefenster.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QButtonGroup;
class QComboBox;
class QLabel;

namespace kv::edit {

class TGruppendialogForm : public QDialog {
 public:
  TGruppendialogForm(TGruppendialog& logik, QWidget* parent = nullptr);
  void zeigen();

 private:
  TGruppendialog& logik_;
  QLineEdit* edit1_;
  QPushButton* ok_;
};

class TgruppenauswahlForm : public QDialog {
 public:
  explicit TgruppenauswahlForm(QWidget* parent = nullptr);
  Tgruppenauswahl logik;
  // Shows the list modally; true when a name was chosen.
  bool zeigen();

 private:
  QListWidget* liste_;
  QCheckBox* nureine_;
};

class TEingabefensterForm : public QDialog {
 public:
  TEingabefensterForm(TEingabefenster& logik, QWidget* parent = nullptr);
  // Shows the dialog modally; the result is in the logic's Eingabewert.
  void zeigen();

 private:
  TEingabefenster& logik_;
  QLineEdit* edit1_ = nullptr;
  QComboBox* schriften_ = nullptr;
  QButtonGroup* vergleich_ = nullptr;
};

}  // namespace kv::edit
