#pragma once
// The window of "Zeichnungsinformationen" over its logic TProjektdaten
// (layers/drawing/zeichnungsinformationen.h).
#include <QDialog>

#include <functional>
#include <vector>

#include "layers/drawing/zeichnungsinformationen.h"

namespace kv::layers {

class TProjektdatenForm : public QDialog {
 public:
  TProjektdatenForm(TProjektdaten& logik, QWidget* parent = nullptr);
  // FormShow and the modal loop; "&OK" runs Button1Click. True after "&OK".
  bool zeigen();

 private:
  void anzeigen();
  void lesen();
  TProjektdaten& logik_;
  // Per field: logic -> widget and widget -> logic.
  std::vector<std::function<void()>> anzeiger_, leser_;
};

}  // namespace kv::layers
