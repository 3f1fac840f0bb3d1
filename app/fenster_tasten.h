#pragma once
// Keyboard input of the main window: what FormKeyDown needs besides TFenster.
#include <cstdint>
#include <functional>
#include <string>

namespace kv::app {

// The wait of a navigation key before it acts (milliseconds). Empty: the
// platform's pause (window events go on being handled). Tests put in their own.
inline std::function<void(int32_t ms)> Tastenpause;

// Step of a radio group on Space: index + 1, back to 0 after `letzter`; an
// index beyond `letzter` stays as it is.
int32_t tastenzyklus(int32_t index, int32_t letzter);

// The slot of Zahlfeldwerte that the option field of that name saves its value
// in ("FSpinEdit1" -> 0 ...); -1 for any other control.
int32_t zahlfeldslot(const std::string& name);

}  // namespace kv::app
