#pragma once
// The Help menu, the command-line search and the main window's text drop
// target: a dragged text that names a symbol file inserts that symbol at the
// cursor and lets the user place it.
#include <cstdint>
#include <functional>
#include <string>

#include "app/fenster.h"

namespace kv::commands {

// The index of the first program parameter equal to `text` (case-sensitive):
// 0 the program's own file, 1.. the parameters; -1 when there is none.
int32_t IsInCommandLine(const std::string& text);

// A dragged text: symbol file, insertion point (1..5) and rotation (degrees).
struct Ziehtext {
  std::string datei;
  uint8_t modus = 0;
  float winkel = 0;
};
// Reads the three lines of a dragged text (line feeds between them; the
// third line's last character is its line end). False when the text is
// malformed or names no symbol file we may read: only an existing regular
// file with the extension ".kxs", named by a full path without "." or ".."
// parts and without control characters.
bool ziehtextlesen(const std::string& text, Ziehtext& ergebnis);
bool symboldateizulaessig(const std::string& datei);

// The drop target's events; positions are drawing-area pixels.
// Enter: false (and nothing taken) when the text is refused.
bool DropTextTarget1Enter(const std::string& text);
void DropTextTarget1DragOver(int32_t x, int32_t y, app::Shiftzustand shift);
void DropTextTarget1Drop(int32_t x, int32_t y, app::Shiftzustand shift);
void DropTextTarget1Leave();

// Dialogs the Help menu shows through hooks (forms or tests).
struct Hilfehaken {
  std::function<void()> statistik;  // "zeichnungsstatistik", modal
  std::function<void()> info;       // the About box, modal
};
Hilfehaken& hilfehaken();

void hilfebefehleregistrieren();

}  // namespace kv::commands
