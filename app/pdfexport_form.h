#pragma once
// The window "Speichern als PDF": sheet and view lists, the quality choice,
// progress bar and buttons of the logic class pdf::Tpdfexport.
#include <QDialog>

class QButtonGroup;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kv::app {

class TpdfexportForm : public QDialog {
 public:
  explicit TpdfexportForm(QWidget* parent = nullptr);
  ~TpdfexportForm() override;
  // FormShow, then the dialog modally.
  void zeigen();
  // Closing (Escape, the window's close box) is refused while an export runs.
  void reject() override;

 private:
  void anzeigen();  // logic -> widgets (lists included)
  void zustand();   // logic -> enabled states, progress, label
  void lesen();     // widgets -> logic
  QListWidget *liste1_, *liste2_;
  QRadioButton *blaetter_, *ansichten_;
  QButtonGroup* qualitaet_;
  QWidget* qualitaetsgruppe_;
  QProgressBar* fortschritt_;
  QLabel* hinweis_;
  QPushButton *ok_, *abbruch_, *hilfe_, *alleansichten_, *alleblaetter_;
};

// The menu command "Als &PDF speichern...": shows the dialog modally.
void AlsPDFspeichern1Click(QWidget* parent);

}  // namespace kv::app
