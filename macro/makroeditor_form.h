#pragma once
// The macro editor's window "Makroeditor": the tabs of the sources over the
// source field, the command list, the debug panel, the second view and the
// status line, over the logic of makroeditor.h. Made on first use and kept
// for the program's lifetime.
namespace kv::macro {

// Shows the editor modally ("&Editor..." of the Macros menu, and again after
// a click answer of a run from the editor).
void makroeditorzeigen();
// Moves an editor that a run parked left of the screen back into sight.
void makroeditorzurueckholen();
// A run from the editor: the editor steps 5000 pixels aside, its left edge
// kept in Editorlinks, and comes back to that edge when the run ends.
void makroeditorbeiseite();
void makroeditorzuruecklegen();
// Closes the editor (its modal loop ends), so the drawing area takes clicks.
void makroeditorschliessen();
// A waiting run resumes through the editor's 100 ms timer (at once without
// an event loop).
void makrofortsetzungplanen();

// Fills the logic's hooks that only the window can serve (the resume timer).
void makroeditorforminstallieren();

}  // namespace kv::macro
