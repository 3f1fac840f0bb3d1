#pragma once
// The tool window "Schnellzugriff": 24 buttons over the logic class
// TSchnellzugriff. Made once; shown and hidden by the main window's toggle
// button "Schnellzugriff auf Stift- Stil & Farbkombinationen".
#include <QWidget>

#include <array>

#include "core/global.h"
#include "properties/pens/schnellzugriff.h"

class QToolButton;

namespace kv::properties {

class TSchnellzugriffForm : public QWidget {
 public:
  explicit TSchnellzugriffForm(QWidget* parent = nullptr);
  ~TSchnellzugriffForm() override;
  TSchnellzugriff logik;
  void zeigen();
  void anzeigen();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::array<QToolButton*, 25> knoepfe_{};
  bool abgleich_ = false;
};

// Shows (an) or closes the window of the program, made on first use.
void schnellzugriffzeigen(bool an);
// Releases its buttons (the current pen changed).
void resetstifte();

}  // namespace kv::properties
