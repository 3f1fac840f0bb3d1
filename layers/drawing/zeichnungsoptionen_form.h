#pragma once
// The window of "Zeichnungsoptionen" / "Blattoptionen" over its logic in
// layers/drawing/zeichnungsoptionen.h.
#include <QDialog>

#include <array>

#include "layers/drawing/zeichnungsoptionen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace kv::layers {

class TProjektoptionenForm : public QDialog {
 public:
  TProjektoptionenForm(TProjektoptionen& logik, QWidget* parent = nullptr);
  // FormShow, the modal loop, FormClose. True after "&OK".
  bool zeigen();

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void anzeigen();
  template <class F>
  void ausfuehren(F handler);

  TProjektoptionen& logik_;
  std::array<QRadioButton*, 14> formate_{};
  std::array<QRadioButton*, 12> massstaebe_{};
  std::array<QRadioButton*, 8> einheiten_{};
  QLineEdit *breite_, *hoehe_, *massstab_, *name_;
  QLabel *label4_, *label5_;
  QToolButton* proportionen_;
  QGroupBox *massstabgruppe_, *einheitengruppe_, *namensgruppe_;
  bool abgleich_ = false;
};

}  // namespace kv::layers
