#pragma once
// The Qt window of the debugger "Systemkern-Debugger": shows the state of
// Tsysdebugger (app/sysdebugger.h) and hands every click to it.
#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace kv::app {

class TsysdebuggerForm : public QWidget {
 public:
  explicit TsysdebuggerForm(QWidget* parent = nullptr);
  // State -> widgets (and shows or hides the window).
  void anzeigen();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void lesen();  // widgets -> state
  template <class F>
  void ausfuehren(F handler);

  QListWidget* liste_;
  QCheckBox *auto_, *gruppen_, *zeitmessung_, *schutz_;
  QCheckBox *ladenabbrechen_, *ungueltige_, *bitmapsnicht_, *bitmapueberspringen_;
  QLabel *label1_, *label2_, *label3_;
  QLineEdit* massstab_;
  std::vector<std::string> gezeigt_;  // the list lines in the list box
  bool abgleich_ = false;
};

// Creates the window once a Qt application runs (the start-up creation of
// the form; nothing without an application) and lets it follow the state.
void sysdebuggerfensteranlegen();
// The window, null before it was created.
TsysdebuggerForm* sysdebuggerfenster();

}  // namespace kv::app
