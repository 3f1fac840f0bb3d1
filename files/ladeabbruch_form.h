#pragma once
// The window of the load-abort question; its buttons call TLadenabbruch.
#include <QDialog>

#include "files/ladeabbruch.h"

namespace kv::files {

class TLadenabbruchForm : public QDialog {
 public:
  explicit TLadenabbruchForm(QWidget* parent = nullptr);
  TLadenabbruch logik;

 protected:
  // The repeats of the Esc held when the question came do not close it.
  void keyPressEvent(QKeyEvent* e) override;
};

// The form variable the form factory points at the dialog it made.
inline TLadenabbruchForm* Ladenabbruch = nullptr;

// Registers the form "ladenabbruch" with the form factory and installs
// ladenabbruchzeigen: made through the factory, shown modally.
void ladenabbruchforminstallieren();

}  // namespace kv::files
