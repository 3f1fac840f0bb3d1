#pragma once
// The tool window "Ebenenmanager" over its logic in layers/ebenenmanager.h:
// the header bar and the grid, drawn cell by cell from the logic.
#include <QWidget>

#include <array>
#include <functional>

#include "layers/ebenenmanager.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace kv::layers {

class TEbenenmanagerForm : public QWidget {
 public:
  TEbenenmanagerForm(TEbenenmanager& logik, QWidget* parent = nullptr);
  ~TEbenenmanagerForm() override;
  // FormShow, geometry from the logic, shown.
  void zeigen();
  // The widgets follow the logic (after lesedaten).
  void neuaufbauen();
  // Called after the window was closed by the user or by the program.
  std::function<void()> geschlossen;
  // Called after the window was moved or resized (its geometry is in the logic).
  std::function<void()> bewegt;

 protected:
  void closeEvent(QCloseEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;
  void moveEvent(QMoveEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  template <class F>
  void ausfuehren(F handler);
  // The header bar's widgets follow the logic's fields.
  void leisteanwenden();

  TEbenenmanager& logik_;
  std::array<QToolButton*, 14> knoepfe_{};  // SpeedButton1..13
  std::array<QPushButton*, 5> tasten_{};    // Button1..4
  QLabel* label3_;
  QHBoxLayout* leiste_;
  QTableWidget* gitter_;
  bool abgleich_ = false;
};

}  // namespace kv::layers
