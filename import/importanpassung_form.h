#pragma once
// The window of the dialog "Import anpassen": shows the controls of its logic
// class Timportformat, hands every change to it and paints its preview.
#include <QDialog>

#include <array>

#include "import/importanpassung.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kv::platform {
class PaintBox;
}

namespace kv::import {

class TimportformatForm : public QDialog {
 public:
  explicit TimportformatForm(QWidget* parent = nullptr);
  ~TimportformatForm() override;
  Timportformat logik;
  // FormShow, then the dialog modally; true after "&OK".
  bool zeigen();

 private:
  void anzeigen();  // logic -> widgets

  std::array<QRadioButton*, 8> knoepfe_{};
  QLineEdit *faktor_, *planmass_, *realbreite_, *realhoehe_, *blattbreite_, *blatthoehe_;
  std::array<QLabel*, 4> einheiten_{};
  QPushButton* ok_;
  platform::PaintBox* vorschau_;
  bool abgleich_ = false;
};

}  // namespace kv::import
