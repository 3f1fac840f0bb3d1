#pragma once
// The window of the texture dialog "Texturen" over its logic (texturendialog.h).
#include <QDialog>

#include <array>

#include "properties/hatches/texturendialog.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QToolButton;

namespace kv::properties {

class TTexturendialogForm : public QDialog {
 public:
  explicit TTexturendialogForm(QWidget* parent = nullptr);
  // FormShow, then the dialog modally.
  void zeigen();

 protected:
  void done(int r) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void anzeigen();
  void lesen();
  template <class F>
  void ausfuehren(F handler);

  TTexturendialog& logik_;
  QListWidget* liste_;
  QSpinBox* faktor_;
  QCheckBox* einfarbig_;
  QLabel *bild_, *status_;
  std::array<QToolButton*, 4> bibliothek_{};
  bool abgleich_ = false;
};

// "Te&xturen...": the dialog on the marked objects (Texturnummer 0), modal.
void texturendialogzeigen(QWidget* parent);

}  // namespace kv::properties
