#pragma once
// Main-window components the render pass shows its progress on, and the check
// boxes "Ankerlinien anzeigen" of the main window and of the FK module's form.
// The windows set and install these when they exist; until then the state is
// only kept here and every hook does nothing.
#include <cstdint>
#include <functional>
#include <string>

namespace kv::render {

// The main window's progress gauge and status panel.
struct Fortschrittsbalken {
  bool Visible = false;
  int32_t Position = 0;
};
inline Fortschrittsbalken Fortschrittsanzeige2;
inline std::string statusanzeige;  // text of the status panel
// Called after Fortschrittsanzeige2 or statusanzeige changed.
inline std::function<void()> fortschrittgeaendert;

// Copies the back buffer (Zeichenpuffer) onto the drawing area, at 0, 0 with
// the drawing area's size.
inline std::function<void()> zeichenpufferzeigen;

// Main window: check box "Ankerlinien anzeigen" (used with tool code 144).
inline bool Ankerlinienanzeigen = false;

// The FK module's form and its check box "Ankerlinien anzeigen".
struct TFKDialogstand {
  bool Visible = false;
  bool Ankerlinienanzeigen = false;
};
inline TFKDialogstand FKDialog;

}  // namespace kv::render
