#pragma once
// The window of the structural input dialogs: one form pattern over the
// dialog logic (Systemrahmen and the modules). It forwards the controls'
// events and the paint box's mouse to the logic and mirrors the logic's
// state back into the controls.
#include <QDialog>

#include <functional>
#include <vector>

class QAbstractButton;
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

class Systemrahmen;
class TKnotendialog;
class TSWDialog;
class TFKDialog;
class TBQDialog;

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
  void modusknopf(const char* text, const std::function<void()>& klick);
  void nach(const std::function<void()>& aktion);

  Systemrahmen& logik_;
  TKnotendialog* knoten_ = nullptr;
  TSWDialog* stabwerk_ = nullptr;
  TFKDialog* flaechen_ = nullptr;
  TBQDialog* beton_ = nullptr;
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
// The project data form, shown modally before every partner export.
void Quendadatenformzeigen();
// Installs the project data form as the export's project data dialog.
void statikformeninstallieren();

}  // namespace kv::structural
