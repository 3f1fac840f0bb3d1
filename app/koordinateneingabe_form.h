#pragma once
// The coordinate-entry panel as a Qt widget: three group boxes with their
// labels, number fields and "relativ"/"polar" check boxes, the OK and the
// cancel button. It mirrors the panel's controls of the main window's
// `TFenster::el` (set up by snap/koordinateneingabe.h) and hands the user's
// input back to them; it holds no logic of its own.
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "app/fenster.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace kv::app {

class KoordinateneingabeForm : public QWidget {
 public:
  // `nachereignis` runs after each input, so that the main window mirrors
  // what the handlers changed.
  KoordinateneingabeForm(TFenster& f, std::function<void()> nachereignis, QWidget* parent = nullptr);
  ~KoordinateneingabeForm() override;
  // Shows the controls' state.
  void abgleichen();

 private:
  TFenster& f_;
  std::function<void()> nachereignis_;
  std::map<std::string, QGroupBox*> gruppen_;
  std::map<std::string, QLabel*> labels_;
  std::map<std::string, QLineEdit*> felder_;
  std::map<std::string, QCheckBox*> kaestchen_;
  std::map<std::string, QToolButton*> knoepfe_;

  void CheckBox1Click(const std::string& kaestchen);

 protected:
  // Entering and leaving the number fields (colour, check, Tab within a point).
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
};

}  // namespace kv::app
