#pragma once
// The windows of the hatch editor "Schraffuren", of its name dialog "Neue
// Schraffur" and of the missing-hatches dialog "Fehlende Schraffuren": thin
// Qt dialogs over the editor's logic (schraffureditor.h).
#include <QDialog>

#include <array>
#include <string>
#include <vector>

#include "properties/hatches/schraffureditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace kv::platform {
class PaintBox;
}

namespace kv::properties {

class TSchraffurdialogForm : public QDialog {
 public:
  explicit TSchraffurdialogForm(QWidget* parent = nullptr);
  // FormShow, then the dialog modally; true after "&OK".
  bool zeigen();

 protected:
  void done(int r) override;

 private:
  void anzeigen();  // logic -> widgets
  void lesen();     // widgets -> logic
  template <class F>
  void ausfuehren(F handler);

  Tschraffur_dlg& logik_;
  QComboBox *name_, *richtung_;
  QTabBar* tabs_;
  std::array<QCheckBox*, 6> linie_{};
  std::array<QLineEdit*, 6> abstand_{};
  std::array<QComboBox*, 6> art_{}, stift_{};
  QCheckBox *massstab_, *kombination_, *mitschraffur_;
  QGroupBox* vorschaugruppe_;
  platform::PaintBox* vorschau_;
  QLineEdit* kennung_;
  QPushButton* kennungknopf_;
  bool abgleich_ = false;
};

// "Sch&raffuren...": the editor on the current hatch, modal; true after OK.
bool schraffureditorzeigen(QWidget* parent);

// "Neue Schraffur": true with OK and the typed name, cleaned for a file name.
// Other dialogs borrow it with their own caption and label; with `leeren`
// false the field starts with `name` instead of empty.
bool schraffurnamedialog(QWidget* parent, std::string& name, const std::string& titel = "Neue Schraffur",
                         const std::string& beschriftung = "Name  für neue Schraffur:", bool leeren = true);

// "Fehlende Schraffuren" with the missing names.
void schraffurfehlerdialog(QWidget* parent, const std::vector<std::string>& namen);

}  // namespace kv::properties
