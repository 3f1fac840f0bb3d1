#pragma once
// Disposal of object records, clearing the drawing, and the mark helpers
// that the store's undo code and the commands share.
#include <cstdint>

namespace kv::edit {

// Frees the record of entry i by its kind, with everything the record owns,
// and sets its slot in the record table to nil. A nil slot, a group end and a
// kind without record are left alone; the per-entry values are not changed.
void objektdatenfreigeben(int32_t i);

// Frees the records of all entries 1..Eintraganzahl (those kept for undo and
// redo too), clears their marks and file bytes and empties the entry list.
void zeichnungleeren();

// Unmarks every entry (both marks), clears aktuellesObjekt and
// Markierungaktiv, takes the point markers away and, when something was
// marked, repaints the area of the old selection.
void markierungaufheben();

// Save and restore the marked bytes of all entries (in Markiertkopie) and
// Markierungaktiv.
void markierungsichern();
void markierungwiederherstellen();

}  // namespace kv::edit
