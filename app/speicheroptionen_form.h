#pragma once
// The window of the save options dialog "Speichern": shows the controls of
// its logic class app::TSpeicherung and hands every change to it.
#include <QDialog>

#include "app/speicheroptionendialog.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace kv::app {

class TFSpinEdit;

class TSpeicherungForm : public QDialog {
 public:
  explicit TSpeicherungForm(QWidget* parent = nullptr);
  ~TSpeicherungForm() override;
  app::TSpeicherung logik;
  // Fills the controls, shows the dialog modally; true after "&OK".
  bool zeigen();

 protected:
  void done(int r) override;

 private:
  void anzeigen();  // logic -> widgets
  void lesen();     // widgets -> logic
  template <class F>
  void ausfuehren(F handler);

  QButtonGroup* programmende_ = nullptr;
  QRadioButton* programmendeknoepfe_[3] = {};
  QCheckBox *aktiv_, *verzeichnis_, *loeschen_, *sicherheitskopie_;
  TFSpinEdit* intervall_;
  QLineEdit* ordner_;
  QToolButton* ordnerknopf_;
  bool abgleich_ = false;
};

// "&Speichern..." and its twin of the options menu: the dialog, modal (in
// the help mode its help topic instead). True after "&OK".
bool speicheroptionenzeigen(QWidget* parent);

}  // namespace kv::app
