#pragma once
// "Eigenschaften ersetzen": one attribute value replaced by another in the
// marked objects (pens, line styles, text heights, fonts, colours, hatches,
// textures, transparency). A value matches when it equals the search value,
// or always when `alle` is set.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::edit {

// The line style a list index of the line-style boxes stands for.
int16_t linienstilausindex(int32_t index);
// The transparency byte of a percentage 0..100 (0 % gives 0, 100 % gives 1).
uint8_t transparenzbyte(int32_t prozent);

void stifteersetzen(uint8_t such, uint8_t ersatz, bool waende, bool kurven, bool boegen, bool linien, bool alle);
// Search and replacement are list indices of the line-style boxes.
void linienstileersetzen(int32_t such, int32_t ersatz, bool waende, bool kurven, bool boegen, bool linien, bool alle);
// Guide-line style indices m (styles 50 + m and 60 + m).
void hilfslinienstileersetzen(int32_t such, int32_t ersatz, bool alle);
void schriftgroessenersetzen(double such, double ersatz, bool texte, bool bemassungen, bool alle);
void schriftartenersetzen(const std::string& such, const std::string& ersatz, bool bemassungen, bool texte, bool alle);

// The scope entries of the colour group.
struct Farbbereiche {
  bool linien = false, hilfslinien = false, ungefuellteboegen = false, ungefuelltekurven = false,
       gefuelltepolygone = false, gefuellteboegen = false, gefuelltekurven = false, schraffuren = false,
       raender = false, texte = false, bemassungen = false, wandlinien = false;
};
// The flags of the colour scope box entry (0 "keinem Objekt" .. 14 "allen Objekten").
Farbbereiche farbbereiche(int32_t eintrag);
void farbenersetzen(int32_t such, int32_t ersatz, const Farbbereiche& bereiche, bool alle);

// An empty name stands for "no hatch". When `such` is in `fehlende` (the
// missing hatches), it is taken out of that list and of the drawing's hatch
// names and replaced in the whole drawing, marked or not.
void schraffurenersetzen(const std::string& such, const std::string& ersatz, bool polygone, bool kurven, bool boegen,
                         bool alle, std::vector<std::string>* fehlende = nullptr);
// `such` indexes the drawing's textures (its last value: no texture),
// `ersatz` the texture list of the main window (its last value: no texture);
// a texture the drawing lacks is added to it.
void texturenersetzen(int32_t such, int32_t ersatz, bool polygone, bool kurven, bool boegen, bool alle);
void transparenzersetzen(uint8_t such, uint8_t ersatz, bool polygone, bool kurven, bool boegen, bool alle);

// What the dialog's OK button hands over: per group the search and
// replacement value, "Alle" and the scope box index (0 = "keinem Objekt").
struct Ersetzauftrag {
  int32_t stiftsuch = 0, stiftersatz = 0, stiftbereich = 0;
  bool stiftalle = false;
  int32_t stilsuch = 0, stilersatz = 0, stilbereich = 0;  // scope 2 = guide lines (indices are guide indices)
  bool stilalle = false;
  double hoehesuch = 0, hoeheersatz = 0;
  int32_t hoehebereich = 0;
  bool hoehealle = false;
  std::string schriftsuch, schriftersatz;
  int32_t schriftbereich = 0;
  bool schriftalle = false;
  int32_t farbesuch = 0, farbeersatz = 0, farbbereich = 0;
  bool farbealle = false;
  std::string schraffursuch, schraffurersatz;
  int32_t schraffurbereich = 0;
  bool schraffuralle = false;
  int32_t textursuch = 0, texturersatz = 0, texturbereich = 0;
  bool texturalle = false;
  int32_t transparenzsuch = 0, transparenzersatz = 0, transparenzbereich = 0;  // percent
  bool transparenzalle = false;
};

// OK: one undo step for all groups with a scope, the replacements, then the
// marks dropped while marked objects are shown in a highlight colour. False
// (and nothing done) when every scope is "keinem Objekt"; the caller repaints
// when true.
bool eigenschaftenersetzen(const Ersetzauftrag& a, std::vector<std::string>* fehlende = nullptr);

}  // namespace kv::edit
