#pragma once
// Evaluating the selection: the bounds of the marked and of the partly
// marked entries, the counts and flags the commands depend on, the command
// state and the choice between object and frame previews.
#include <cstdint>

#include "core/markierung.h"  // grenzenerweitern, zweitgrenzenerweitern

namespace kv::edit {

// Full evaluation after a change of the marks: Rahmenlinks..Rahmenoben,
// Zweitrahmenlinks..Zweitrahmenoben, Markierungaktiv, aktuellesObjekt (the
// first marked entry), Markiertoberste, Markiertgruppen, Einzelgruppe, the
// kind flags, Bitmapeintrag, Griffpunkteaktiv, the command state and the
// frame-preview flags.
void markierungauswerten();
// Its quiet twin: bounds, Markierungaktiv, Griffpunkteaktiv, Bitmapeintrag
// and Metafilemarkiert only; marked guide lines add no points.
void markierungsgrenzenberechnen();
// The bounds of the marked live entries from entry `von` on, into
// Rahmenlinks..Rahmenoben as markierungauswerten computes them; nothing
// else of the selection's state changes and nothing before `von` is read.
void markiertegrenzenab(int32_t von);
// The bounds of aktuellesObjekt (from its point list objektpunkteX/Y and by
// its kind) into Rahmenlinks..Rahmenoben.
void objektgrenzenberechnen();
// Recomputes and stores the bounds of the group that starts at entry
// `anfang`; the main bounds keep their values. A group without its end
// keeps its stored bounds.
void gruppengrenzenaktualisieren(int32_t anfang);

// The points of entry i as the evaluation sees them, to `ziel` (world units).
// `zweit` gives the rules of the partly marked entries.
void auswertungspunkte(int32_t i, bool zweit, void (*ziel)(double x, double y));

// Points of entry i whose box holds what the entry draws in the view of now
// (world units), for a repaint of its place: the points of the evaluation,
// and besides the fourth corner of a linear gradient's parallelogram, a
// spline's flattened curve, and a text's lines as they are laid out (a
// text of width 0, as older files keep single lines, reaches as far as its
// lines; a centred or right-aligned one to the left of its position) with
// its shadow.
void zeichnungspunkte(int32_t i, void (*ziel)(double x, double y));

}  // namespace kv::edit
