#pragma once
// Removing entries for good, outside the undo system (cut, deleting a
// layer's contents, replacing objects): the records are freed and the later
// entries move down. The undoable delete is core::markierteloeschenundo.
#include <cstdint>

namespace kv::edit {

// Removes every marked entry, then unmarks (markierungaufheben); a live group
// end goes or stays with its live start (the brackets pair among the live
// entries, whatever undo copies lie between them). All marked runs are closed
// in one pass over the entry arrays.
void markierteloeschen();
// Removes entry e (nothing when e < 1, e > Objektanzahl or the drawing is
// empty); no unmarking, no repaint.
void eintragloeschen(int32_t e);

}  // namespace kv::edit
