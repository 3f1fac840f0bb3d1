#pragma once
// What the symbol commands of macros share: looking up symbol and profile
// files by a name given in the macro, the extra operands of the placing
// modes, and bringing a read symbol or a marked group to the command scale,
// the asked size and angle.
#include <cstdint>
#include <string>

namespace kv::macro {

// True when a file name from a macro operand may be appended to a search
// folder: not empty, not absolute (no leading "/" or "\", no drive letter)
// and without a ".." component, so that it cannot climb out of the folder.
bool makrodateinamezulaessig(const std::string& name);

// `ordner` + `name` with one separator between them (none for an empty folder).
std::string pfadverbinden(const std::string& ordner, const std::string& name);

// The first file the search finds for a symbol name: under the macro folder
// (the program folder while the macro folder is empty), then under the
// program's folder "Symbole". Empty when nothing is found or the name may
// not be used.
std::string symboldateisuchen(const std::string& name);

// The first file found for a dimension profile: under the macro folder when
// it is set, then under the program folder. Empty as above.
std::string profildateisuchen(const std::string& name);

// `name` with `endung` (".KXS", ".KXB") appended unless its upper-case form
// already contains it.
std::string mitendung(const std::string& name, const std::string& endung);

// The further operands of a placing mode: modes 2, 3 and 5 an angle
// (degrees, plus the coordinate system's angle), then modes 1, 3, 4 and 5 a
// width and a height (macro units, to world mm).
struct Platzierung {
  int32_t modus = 0;
  double winkel = 0;
  double breite = 0, hoehe = 0;
};
// How many further operands a mode takes.
int32_t platzierungsoperanden(int32_t modus);
// Takes the further operands of `p.modus` off the stack (top first: the
// angle, then height and width). False with error 1 when the stack is short.
bool platzierungnehmen(Platzierung& p);

// Unmarks all and reads the symbol file through the symbol reader, busy
// meanwhile; the read objects are marked.
void symboleinlesen(const std::string& datei);
// After reading: evaluates the marks, reads the command scale anew, scales
// the marked objects by the symbol's stored scale over the command scale when
// they differ, and clears the symbol-loaded flag.
void symbolmassstabangleichen();
// Fits the marked objects to width and height (modes 4 and 5 stretch, the
// others keep the proportions) and turns them by the angle, both about the
// drawing origin; evaluates the marks after each step.
void platzierunganwenden(const Platzierung& p);
// The selection frame: the marked box in screen pixels widened by 10.
void auswahlrahmensetzen();

}  // namespace kv::macro
