#pragma once
// The window of the tributary-area module ("Lasteinzugsfläche"): a thin form
// over the dialog logic (LEDialog). It forwards its controls' events and the
// paint box's mouse to the logic and shows the logic's state; Timer1 keeps
// the status line and Timer2 the table buttons current.
#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class QWidget;

namespace kv::platform {
class PaintBox;
}

namespace kv::tributary {

class LEDialog;

class TLEDialog : public QDialog {
 public:
  explicit TLEDialog(LEDialog& logik, QWidget* parent = nullptr);
  ~TLEDialog() override;

  // Shows the logic's state in the controls.
  void abgleichen();
  platform::PaintBox* PaintBox1() const { return paintbox_; }
  // The table of the checked radio button.
  QTableWidget* Tabelle() const;

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void showEvent(QShowEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;
  void keyPressEvent(QKeyEvent* ereignis) override;
  void done(int ergebnis) override;

 private:
  void nach(const std::function<void()>& aktion);
  void tabellezeigen(QTableWidget* t, int art);
  void vorschauzeigen();
  QToolButton* knopf(QWidget* eltern, const char* text, bool umschaltbar);

  LEDialog& logik_;
  bool abgleich_ = false;

  QTabWidget* seiten_ = nullptr;
  std::vector<QToolButton*> eingabeknoepfe_;  // slab, opening, 3 columns, 3 walls
  QToolButton* systemloeschen_ = nullptr;
  QToolButton* schrittzurueck_ = nullptr;
  QToolButton* nullpunkt_ = nullptr;
  QLineEdit* edit2_ = nullptr;
  QLineEdit* edit3_ = nullptr;
  std::array<QRadioButton*, 4> radio_{};
  QLabel* tabellentitel_ = nullptr;
  QTabBar* aussparungen_ = nullptr;
  QStackedWidget* stapel_ = nullptr;
  std::array<QTableWidget*, 4> tabellen_{};
  QToolButton* sb24_ = nullptr;
  QToolButton* sb26_ = nullptr;
  QToolButton* sb28_ = nullptr;
  QToolButton* sb29_ = nullptr;
  QLineEdit* edit4_ = nullptr;
  QLineEdit* edit6_ = nullptr;
  QLabel* label100_ = nullptr;

  QPushButton* starten_ = nullptr;
  QPushButton* pause_ = nullptr;
  QPushButton* abbrechen_ = nullptr;
  std::array<QRadioButton*, 4> genauigkeit_{};
  QCheckBox* animation_ = nullptr;
  std::array<QRadioButton*, 3> geschwindigkeit_{};
  QCheckBox* hintervorlage_ = nullptr;
  QLineEdit* edit1_ = nullptr;
  QCheckBox* nummerierung_ = nullptr;
  QRadioButton* klein_ = nullptr;
  QRadioButton* gross_ = nullptr;
  std::vector<QLabel*> farbkaesten_;
  std::vector<QLabel*> vorschau_;
  QLabel* label70_ = nullptr;
  QLabel* label61_ = nullptr;

  QPushButton* button6_ = nullptr;
  QPushButton* button2_ = nullptr;
  QWidget* panel1000_ = nullptr;
  std::vector<QToolButton*> dateiliste_;

  platform::PaintBox* paintbox_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLineEdit* zoom_ = nullptr;
  QComboBox* fangradius_ = nullptr;
  std::vector<QToolButton*> fangknoepfe_;
  QStatusBar* status_ = nullptr;
  std::array<QLabel*, 4> panels_{};
  QTimer* timer1_ = nullptr;
  QTimer* timer2_ = nullptr;
};

// Shows the dialog modally (maximised); the form is made at its first
// showing and kept.
void LEDialogzeigen();
// The form that is open, nullptr when none.
TLEDialog* LEDialogform();
// The remarks dialog "Bemerkungen zur Position"; true when taken over.
bool Bemerkungenzeigen(QWidget* eltern);
// Fills the module's window hooks (input, files, report).
void leformeninstallieren();

}  // namespace kv::tributary
