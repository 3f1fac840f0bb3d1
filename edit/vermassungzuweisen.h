#pragma once
// The dimension style dialog's values given to the marked dimensions
// ("&Übertragen", and its OK with objects marked): terminators, text
// position, decimals, symbols, pens, line style, font, lengths and heights,
// tolerances, the texts before and after the number, the text style and the
// level settings. A value the marked dimensions do not share is shown
// "silver" (a field) or greyed (a check box) and is not written unless the
// user touched it.
#include <cstdint>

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

}  // namespace kv::edit
