#pragma once
// The window of the line-style dialog "Linienstile": shows the state of its
// logic class Tlinien_form and hands every user action to it. Made once and
// shown without blocking the main window.
#include <QDialog>

#include <array>

#include "properties/linestyles/linien_unit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kv::properties {

class TLinienForm : public QDialog {
 public:
  explicit TLinienForm(QWidget* parent = nullptr);
  ~TLinienForm() override;
  Tlinien_form logik;
  // Shows the window (not modal).
  void zeigen();
  // Logic -> widgets.
  void anzeigen();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void moveEvent(QMoveEvent* e) override;

 private:
  void lesen();
  void auswahllistefuellen();
  template <class F>
  void ausfuehren(F handler);

  QTabWidget* seiten_ = nullptr;
  QComboBox *combo1_ = nullptr, *combo2_ = nullptr, *namen_ = nullptr;
  std::array<QLineEdit*, 13> abstand_{};
  std::array<QCheckBox*, 121> kaesten_{};
  QRadioButton *radio1_ = nullptr, *radio2_ = nullptr;
  QLineEdit* laenge_ = nullptr;
  QLabel* vorschau_ = nullptr;
  QListWidget* auswahl_ = nullptr;
  std::array<QPushButton*, 17> knoepfe_{};
  QPushButton* ok_ = nullptr;
  bool abgleich_ = false;
  bool schliessend_ = false;
};

// The dialog of the program (made by linienformerzeugen); nullptr before.
TLinienForm* linienform();
// Makes the dialog (start-up).
void linienformerzeugen();
// Shows it without blocking (the main window's "Lini&enstile...").
void liniendialogzeigen();

}  // namespace kv::properties
