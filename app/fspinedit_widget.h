#pragma once
// TFSpinEdit: the numeric input field of the dialogs. An edit box with a small
// up/down button at its right edge holding a single-precision value; it takes
// "," and "." as decimal separator and keeps arithmetic expressions as typed
// (the number-field validator evaluates them).
#include <QLineEdit>

#include <cstdint>
#include <functional>
#include <string>

#include "app/fspinedit.h"

class QKeyEvent;
class QMouseEvent;

namespace kv::app {

class TFSpinEdit : public QLineEdit {
 public:
  using TNotifyEvent = std::function<void(TFSpinEdit*)>;
  using TKeyEvent = std::function<void(TFSpinEdit*, QKeyEvent*)>;
  // The typed character; set it to 0 to drop it, or change it.
  using TKeyPressEvent = std::function<void(TFSpinEdit*, char32_t&)>;
  using TMouseEvent = std::function<void(TFSpinEdit*, QMouseEvent*)>;

  explicit TFSpinEdit(QWidget* parent = nullptr);
  ~TFSpinEdit() override;

  // Limits (no limit while equal), step and decimals shown.
  float MinValue = 0;
  float MaxValue = 0;
  float Increment = 1.0f;
  uint8_t Precision = 2;
  // false: the text cannot be typed into, only stepped.
  bool EditorEnabled = true;
  // Entering the field selects its whole text.
  bool AutoSelect = true;

  // Buttons of the form: a QPushButton directly on the form that carries the
  // property "Cancel" = true is clicked by Esc (the default button by Enter).
  static constexpr const char* CancelEigenschaft = "Cancel";

  float GetValue() const;
  void SetValue(float wert);
  float CheckValue(float wert) const;

  // The text as UTF-8, the decimal comma it shows (or a point typed) given as
  // the user's separator; the field shows every text with the decimal comma.
  std::string Text() const;
  void SetText(const std::string& text);
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool an) { setEnabled(an); }

  virtual bool IsValidChar(char32_t zeichen) const;
  virtual void UpClick();
  virtual void DownClick();

  int GetMinHeight() const;
  void SetEditRect();

  // The up/down button (owned by the edit).
  QWidget* Spinbutton() const { return spinknopf_; }

  TNotifyEvent OnChange;
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TNotifyEvent OnUpDownClick;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseMove;
  TMouseEvent OnMouseUp;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  Spinfeld feld() const;
  void schrittuebernehmen(const Spinschritt& s);
  // Enter and Esc: clicks the default or cancel buttons placed directly on
  // the form. False when the key is to be handled like any other.
  bool formtaste(char32_t zeichen);
  void zeichenbearbeiten(QKeyEvent* e, char32_t zeichen);
  bool einfuegenerlaubt() const { return EditorEnabled && !isReadOnly(); }

  QWidget* spinknopf_ = nullptr;
};

// The number-field check of a spin edit (on leaving it or on confirming the
// dialog): evaluates the text, limits it to unten..oben (0 and 0: no limit)
// and writes the result back; a text that is no number takes the focus and 0.
void spineingabepruefen(TFSpinEdit* feld, double unten, double oben);

}  // namespace kv::app
