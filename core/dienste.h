#pragma once
// What the store needs of the main window and of the drawing files: the state
// of a few main-window components and hooks that the main window and the
// drawing writer install when they are created. Until then the state is only
// kept here and every hook does nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace kv::core {

// Enabled state of a tool button or menu item.
struct Schalter {
  bool Enabled = false;
};

// The undo controls ("Schritt zurück", "&Undo") and the redo controls
// ("Schritt vor", "&Redo").
inline Schalter ToolButton21;
inline Schalter Undo1;
inline Schalter ToolButton22;
inline Schalter Redo1;
// Called after the undo code changed the enabled state of the four controls.
inline std::function<void()> undoschaltergeaendert;

// The small corner panel of the main window; red (255) while a fault of the
// store is reported, its hint carrying the fault text.
struct Panelzustand {
  int32_t Color = 0;
  std::string Hint;
};
inline Panelzustand Eckpanel;
// Called after Eckpanel changed.
inline std::function<void()> eckpanelgeaendert;

// The main window's save dialog; its file name is the current drawing's file name.
struct Dateidialog {
  std::string FileName;
};
inline Dateidialog SaveDialog1;

// Writes the drawing in the drawing format to SaveDialog1.FileName.
inline std::function<void()> zeichnungspeichern;
// Closes the main window (its close handling runs as for the user's close).
inline std::function<void()> hauptfensterschliessen;
// 1 shows the hourglass cursor on the main window, 0 the normal cursor.
inline std::function<void(uint8_t)> wartecursor;
// Repaints the drawing area around the selection frame Rahmenlinks..Rahmenoben
// (after the marks were removed).
inline std::function<void()> auswahlbereichneuzeichnen;
// Erases the point markers of the current object.
inline std::function<void()> punktmarkenloeschen;
// Disables the area and bitmap commands of the main window.
inline std::function<void()> bereichsbefehledeaktivieren;
// Evaluates the marks: bounds, counts and command state (installed by the
// selection unit; the store and the renderer call it through this hook).
inline std::function<void()> markierungauswertendienst;

// Calls a hook when it is installed.
template <class F, class... A>
inline void dienstaufrufen(const F& dienst, A&&... argumente) {
  if (dienst) dienst(std::forward<A>(argumente)...);
}

}  // namespace kv::core
