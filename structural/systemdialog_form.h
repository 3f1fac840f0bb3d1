#pragma once
// The window of the structural input dialogs: one form pattern over the
// dialog logic (Systemrahmen and the modules). It forwards the controls'
// events and the paint box's mouse to the logic and mirrors the logic's
// state back into the controls.
#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

#include "structural/systemrahmen.h"

class QAbstractButton;
class QKeyEvent;
class QGroupBox;
class QVBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QTableWidget;
class QToolButton;
class QRadioButton;

namespace kv::platform {
class PaintBox;
}

namespace kv::structural {

// The frame's key for a key press: the arrows, the number pad's digits, + and
// − (and Esc when `mitesc`); none for any other key.
std::optional<Rahmentaste> rahmentaste(const QKeyEvent& ereignis, bool mitesc);

class Systemrahmen;
class TKnotendialog;
class TSWDialog;
class TFKDialog;
class TBQDialog;
class TFEDialog;
class TGEDialog;

class TSystemdialogForm : public QDialog {
 public:
  TSystemdialogForm(Systemrahmen& logik, QWidget* parent = nullptr);
  ~TSystemdialogForm() override;

  // Mirrors the logic's state into the controls.
  void abgleichen();
  platform::PaintBox* PaintBox1() const { return paintbox_; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
  void showEvent(QShowEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;
  void keyPressEvent(QKeyEvent* ereignis) override;

 private:
  // A mode button; in the mode row unless `inleiste` is false (the caller
  // places it).
  QToolButton* modusknopf(const char* text, const std::function<void()>& klick, bool inleiste = true);
  void nach(const std::function<void()>& aktion);
  // The FE slab's and the floor plan's own controls (fe_form.cpp,
  // grundriss_form.cpp) and their mirror of the logic's state.
  void feaufbauen(QGroupBox* gruppe1, QVBoxLayout* g1);
  void feabgleichen();
  void geaufbauen(QGroupBox* gruppe1, QVBoxLayout* g1);
  void geabgleichen();
  // "?" beside the area and cross-section input: the explanatory picture.
  void bildknopf(QGroupBox* gruppe1, QVBoxLayout* g1);

  Systemrahmen& logik_;
  TKnotendialog* knoten_ = nullptr;
  TSWDialog* stabwerk_ = nullptr;
  TFKDialog* flaechen_ = nullptr;
  TBQDialog* beton_ = nullptr;
  TFEDialog* fe_ = nullptr;
  TGEDialog* ge_ = nullptr;
  // FE: Edit1, Edit2 (extents), Edit3 (thickness), Edit6 (bedding), Edit5
  // (element size), the swatch rows, the division grids and their buttons.
  std::vector<QLineEdit*> feedits_;
  QToolButton* plattenknopf_ = nullptr;
  std::vector<QToolButton*> dickenfelder_, bettungsfelder_;
  QRadioButton* dickenwahl_ = nullptr;
  QRadioButton* bettungswahl_ = nullptr;
  QRadioButton* xrichtung_ = nullptr;
  QRadioButton* yrichtung_ = nullptr;
  QCheckBox* ausgleichen_ = nullptr;
  QPushButton* netzknopf_ = nullptr;
  QTableWidget* xtabelle_ = nullptr;
  QTableWidget* ytabelle_ = nullptr;
  QGroupBox* tabellengruppe_ = nullptr;
  QGroupBox* netzgruppe_ = nullptr;  // "Netz generieren"
  QGroupBox* exportgruppe_ = nullptr;
  // GE: the labels and fields bx, by and the four mode buttons 17, 18, 19, 21.
  QLabel* gelabel1_ = nullptr;
  QLabel* gelabel2_ = nullptr;
  QLineEdit* geedit1_ = nullptr;
  QLineEdit* geedit2_ = nullptr;
  std::vector<QToolButton*> geknoepfe_;
  QWidget* versatzzeile_ = nullptr;
  QTableWidget* ptabelle_ = nullptr;
  std::vector<QLineEdit*> faktoren_;
  std::vector<QRadioButton*> gruppen_;

  platform::PaintBox* paintbox_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLineEdit* zoom_ = nullptr;
  QComboBox* fangradius_ = nullptr;
  std::vector<QToolButton*> fangknoepfe_;
  std::vector<QToolButton*> modusknoepfe_;
  std::vector<QToolButton*> auflagerknoepfe_;
  QToolButton* schrittzurueck_ = nullptr;
  QToolButton* systemloeschen_ = nullptr;
  QLineEdit* dicke_ = nullptr;
  QSlider* auflagergroesse_ = nullptr;
  QRadioButton* zentimeter_ = nullptr;
  QRadioButton* meter_ = nullptr;
  QLabel* kennwerte_ = nullptr;
  QTableWidget* tabelle_ = nullptr;
  QCheckBox* ursprung_ = nullptr;
  QLineEdit* offset1_ = nullptr;
  QLineEdit* offset2_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
  QWidget* modusleiste_ = nullptr;
  bool abgleich_ = false;
};

// Shows a module's dialog modally (made once and kept); the engineering
// panel's openers call these.
void AKDialogzeigen();
void DQDialogzeigen();
void SWDialogzeigen();
void FKDialogzeigen();
void BQDialogzeigen();
void FEDialogzeigen();
// The floor plan in horizontal-load (false) or timber-diaphragm mode (true).
void GEDialogzeigen(bool deckenscheibe);
// The explanatory picture of the area and cross-section input ("Quendainfo").
void Quendainfozeigen(QWidget* eltern, const std::string& caption, int breite, int hoehe);
// The project data form, shown modally before every partner export.
void Quendadatenformzeigen();
// Installs the project data form as the export's project data dialog.
void statikformeninstallieren();

}  // namespace kv::structural
