#pragma once
// Selecting by criterion: all visible objects of one kind, by the current
// colour, pen, line style or marker type, lines of an angle or length,
// circles of a diameter, texts of a size or font, named groups and symbols;
// taking a kind out of the selection or keeping only it; inverting the
// selection; fixing. Each routine is one pass over the display list and only
// changes the marks (the caller evaluates them).
#include <cstdint>
#include <functional>
#include <string>

namespace kv::edit {

// Criterion values, kept for the program's run.
inline double Suchlaenge = 0;           // display units
inline double Suchschriftgroesse = 0;
// Comparison of length, diameter and font size: 0 "kleiner", 1 "gleich", 2 "größer".
inline uint8_t Suchvergleich = 1;

// The current marker types: the main window's buttons "Markerpunkt" and
// "Hilfsmarker" (their image index), installed by the main window.
inline std::function<int32_t()> Markerpunktbildindex;
inline std::function<int32_t()> Hilfsmarkerbildindex;

// Select family: unmark everything, then mark every live selectable entry of the row.
void hilfslinienmarkieren();
void linienmarkieren();
void markerpunktemarkieren();
void kreisemarkieren();
void kurvenmarkieren();
void polygonemarkieren();
void freihandobjektemarkieren();
void textemarkieren();
void kommentaremarkieren();
void bemassungenmarkieren();
void hoehenkotenmarkieren();
void bitmapsmarkieren();
void fuellungenmarkieren();
void metafilesmarkieren();
void verlaeufemarkieren();
void schraffurenmarkieren();
void texturenmarkieren();
void transparenzenmarkieren();
void flaechenmarkieren();
void farbemarkieren();
void stiftmarkieren();
void linienstilmarkieren();
void markertypmarkieren();
void hilfsmarkertypmarkieren();
void winkelmarkieren();
void laengemarkieren();
void durchmessermarkieren();
void schriftgroessemarkieren();
void schriftartmarkieren();
void symbolemarkieren();

// Deselect family: unmark the live selectable entries of the row.
void hilfslinienabwaehlen();
void linienabwaehlen();
void markerpunkteabwaehlen();
void kreiseabwaehlen();
void kurvenabwaehlen();
void polygoneabwaehlen();
void freihandobjekteabwaehlen();
void symboleabwaehlen();
void texteabwaehlen();
void kommentareabwaehlen();
void bemassungenabwaehlen();
void hoehenkotenabwaehlen();
void bitmapsabwaehlen();
void fuellungenabwaehlen();
void metafilesabwaehlen();
void verlaeufeabwaehlen();
void schraffurenabwaehlen();
void texturenabwaehlen();
void transparenzenabwaehlen();
void flaechenabwaehlen();
void gruppenachnamenabwaehlen(const std::string& name);

// Keep-only family: unmark every entry outside the row (no selection filter).
void nurhilfslinienbehalten();
void nurlinienbehalten();
void nurmarkerpunktebehalten();
void nurkreisebehalten();
void nurkurvenbehalten();
void nurpolygonebehalten();
void nurfreihandobjektebehalten();
void nurtextebehalten();
void nurkommentarebehalten();
void nurbemassungenbehalten();
void nurhoehenkotenbehalten();
void nurbitmapsbehalten();
void nurfuellungenbehalten();
void nurmetafilesbehalten();
void nurverlaeufebehalten();
void nurschraffurenbehalten();
void nurtexturenbehalten();
void nurtransparenzenbehalten();
void nurflaechenbehalten();
void nurgruppenachnamenbehalten(const std::string& name);

// Inverts the marks of the live selectable entries; a selectable group turns over as a whole.
void auswahlumkehren();
// Unmarks everything and marks the last entry (its whole group when it is a group end).
void letzteselementmarkieren();
// "&Fixieren": the marked entries become fixed. "Fixierung auf&heben": none is fixed.
void markiertefixieren();
void fixierungaufheben();

// The tributary-area module's group: every live polygon of pen 50 + k gets
// pen 1 and colour c and joins the group "Lasteinzugsfläche n"; x, y take
// the centre of the group's bounds.
void lasteinzugsgruppebilden(int32_t n, uint8_t k, int32_t c, double& x, double& y);

}  // namespace kv::edit
