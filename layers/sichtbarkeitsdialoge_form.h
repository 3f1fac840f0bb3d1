#pragma once
// The windows of "Ebenen" / "Unterebenen" (visible layers and sub-layers) and
// of the layer activation question "Ebene aktivieren", over their logic in
// layers/sichtbarkeitsdialoge.h.
#include <QDialog>

#include <array>

#include "layers/sichtbarkeitsdialoge.h"

class QCheckBox;
class QListWidget;
class QRadioButton;

namespace kv::layers {

// TPlanteile or TFolien, by the logic given.
class TPlanteileForm : public QDialog {
 public:
  TPlanteileForm(TPlanteile& logik, QWidget* parent = nullptr);
  bool zeigen();

 private:
  void anzeigen();
  void lesen();
  TPlanteile& logik_;
  std::array<QRadioButton*, 3> modus_{};
  QListWidget* liste_;
  QCheckBox *grau_, *druck_;
  bool abgleich_ = false;
};

class TPlanteilaktivierenForm : public QDialog {
 public:
  TPlanteilaktivierenForm(TPlanteilaktivieren& logik, QWidget* parent = nullptr);
  // FormShow and the modal loop; "&OK" and "A&bbrechen" run their handlers
  // (a window closed otherwise leaves the previous answer).
  void zeigen();

 private:
  TPlanteilaktivieren& logik_;
  std::array<QRadioButton*, 3> antworten_{};
  QCheckBox *skalieren_, *duplizieren_;
};

}  // namespace kv::layers
