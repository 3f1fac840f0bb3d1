#pragma once
// The main window's controls as plain state: menu items, tool and speed
// buttons, panels, combo boxes, radio groups, check boxes, edits, labels and
// track bars, each found by its component name ("Kopieren1", "ToolButton138",
// "ComboBox6"). The window logic reads and writes this state and is tested
// without a window; the Qt main window mirrors it into its widgets.
//
// Also the window's timers: interval, enabled state and handler, which the Qt
// main window runs with real timers and tests fire by hand.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"

namespace kv::core {

struct Steuerelement {
  std::string Name;
  std::string Caption;  // menu item, button, label, panel text
  std::string Hint;
  bool Enabled = true;
  bool Visible = true;
  bool Checked = false;  // menu item, check box, radio button
  bool Down = false;     // tool and speed buttons
  bool ReadOnly = false;
  bool AllowGrayed = false;
  uint8_t State = 0;  // check box: 0 unchecked, 1 checked, 2 grey
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  int32_t ImageIndex = -1;
  int32_t Position = 0;  // track bar, scroll position
  platform::Color Color = platform::clBtnFace;
  platform::Color Fontcolor = platform::clWindowText;
  std::string Text;                // edit, spin edit, combo box edit text
  std::vector<std::string> Items;  // combo box, list, radio group
  int32_t ItemIndex = -1;
  std::string Shortcut;  // menu item shortcut text ("Strg+A")

  // A radio group refuses an index beyond its last item (the index stays);
  // -1 selects nothing.
  bool setItemIndex(int32_t index);
  // Selected item's text; empty when nothing is selected.
  std::string itemText() const;
};

// Component names are compared without regard to case ("Toolbutton9" and
// "ToolButton9" are one control), as the window's form always did. Names
// are ASCII; other bytes (UTF-8 inside) are compared as they are.
struct Namenvergleich {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

class Steuerelemente {
 public:
  // The control of that name; created with default state on first use.
  Steuerelement& operator()(const std::string& name);
  const Steuerelement* finden(const std::string& name) const;
  bool vorhanden(const std::string& name) const { return finden(name) != nullptr; }
  // Every control, by name.
  const std::map<std::string, std::unique_ptr<Steuerelement>, Namenvergleich>& alle() const { return elemente_; }
  // Counts every access that may have changed a control; the Qt window
  // mirrors the controls again when it moved.
  uint64_t revision() const { return revision_; }

 private:
  std::map<std::string, std::unique_ptr<Steuerelement>, Namenvergleich> elemente_;
  uint64_t revision_ = 0;
};

// A timer of the main window.
class Zeitgeber {
 public:
  Zeitgeber(int32_t interval, bool enabled) : interval_(interval), enabled_(enabled) {}
  bool Enabled() const { return enabled_; }
  int32_t Interval() const { return interval_; }
  void setEnabled(bool e);
  void setInterval(int32_t ms);
  // Runs the handler once (what a tick does).
  void ausloesen() {
    if (OnTimer) OnTimer();
  }
  std::function<void()> OnTimer;
  // Told when Enabled or Interval changed (the Qt window re-arms its timer).
  std::function<void()> geaendert;

 private:
  int32_t interval_;
  bool enabled_;
};

}  // namespace kv::core
