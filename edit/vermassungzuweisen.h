#pragma once
// The dimension style dialog's values given to the marked dimensions
// ("&Übertragen", and its OK with objects marked): terminators, text
// position, decimals, symbols, pens, line style, font, lengths and heights,
// tolerances, the texts before and after the number, the text style and the
// level settings. A value the marked dimensions do not share is shown
// "silver" (a field) or greyed (a check box) and is not written unless the
// user touched it.
#include <cstdint>
#include <string>

#include "snap/bemassungsprofil.h"

namespace kv::edit {

// Which values are written: false for a silver field or a greyed check box.
struct Vermassungsuebernahme {
  // fields
  bool Masslinienueberstand = true, Begrenzungsgroesse = true, Hilfslinienueberstand = true,
       Hilfslinienlaenge = true, Masstexthoehe = true, Toleranztexthoehe = true, Winkelsymbolgroesse = true,
       Toleranzoben = true, Toleranzunten = true, Bezugsgroesse = true, Kotensymbolgroesse = true;
  // check boxes
  bool Gefuellt = true, ZeichenR = true, ZeichenD = true, ZeichenM = true, ZeichenDurchmesser = true,
       Einheitanzeigen = true, Gradzeichen = true, Toleranzplusminus = true, Toleranznichthoch = true,
       Tilde = true, Dezimalenglisch = true, Keinenullen = true, Vortextaktiv = true, Nachtextaktiv = true;
  bool Fett = true, Kursiv = true, Unterstrichen = true, Hintergrund = true;
  // An object is being edited or a single object is selected: the text
  // position is written whatever the stored one.
  bool Einzelobjekt = false;
};

// The settings of bemassungseinstellungenzuweisen for every marked
// dimension: the text position when `position` (a position button is
// checked; "manuell positioniert" keeps the manual text offset, the others
// clear it), the decimals when `nachkomma`, the terminator when
// `begrenzung`; the check boxes, lengths, heights and tolerances as taken;
// pens, line style and font when their list has a selection; the level
// symbol (levels only) when one is chosen; the angle-symbol size into angle
// dimensions (type 10) only; "bei Platzmangel nach rechts" always.
void bemassungseinstellungenzuweisen(const snap::Bemassungsprofil& p, const Vermassungsuebernahme& u, bool position,
                                     bool nachkomma, bool begrenzung);
// The texts before and after the number: each taken box writes its text when
// checked, an empty one when not.
void bemassungszusatztextezuweisen(const snap::Bemassungsprofil& p, const Vermassungsuebernahme& u);

// "&Übertragen": before the first application of a showing (`angewendet`
// false) the undo copy of the marked entries; then both writers above, the
// text style bits, the level reference value and symbol size as taken, and
// the evaluation of the selection. The caller repaints.
void vermassunguebertragen(const snap::Bemassungsprofil& p, const Vermassungsuebernahme& u, bool& angewendet);

// What the marked dimensions do not share, as take flags (false = differs);
// the number of marked dimensions.
int32_t bemassungsunterschiede(Vermassungsuebernahme& u);

// The values of dimension entry i as the dialog's controls (information
// mode); the reference value shown times Einheitenfaktor.
snap::Bemassungsprofil bemassungsprofilvon(int32_t i);

// What the information mode shows of one dimension beside its style values.
struct Bemassungsinformation {
  int32_t farbe = 0;             // colour of the dimension
  uint8_t unterebene = 1;        // its sub-layer
  bool manuell = false;          // "manuell positioniert"
  std::string textx, texty;      // the manual text position as coordinate texts
  bool kote = false;             // a level: the reference mode counts
  bool mitbezug = true;          // "+BG": an edited level gets the reference value added
  std::string wert;              // "Wert:", the edited value in display units
  bool ohnemasslinie = false;    // "Maßlinie ausblenden" (distance dimensions)
  int32_t hintergrundfarbe = 0;  // background of the value text
};

// The information of dimension entry i (loads its style into the
// current-dimension settings, as reading a dimension does).
Bemassungsinformation bemassunginformationvon(int32_t i);

// OK of the information mode: the values `p` as taken `u` and the information
// `b` go into dimension entry i alone, as one undo step; the marks of the
// other entries stay, and the style of new dimensions stays as it was. An
// angle dimension keeps its text position (its legs hang on it); texts of a
// manual position that are no coordinates keep the stored position. False
// when i is no dimension.
bool bemassunginformationschreiben(int32_t i, const snap::Bemassungsprofil& p, const Vermassungsuebernahme& u,
                                   const Bemassungsinformation& b, bool& angewendet);

// OK of the style mode for the colour of edited numbers: when it changed it
// becomes Editfarbe and the marked objects take the current colour Zeichenfarbe
// (within the undo step already taken when `angewendet`); the print flag is
// taken over.
void editfarbeuebernehmen(int32_t farbe, bool drucken, bool angewendet);

}  // namespace kv::edit
