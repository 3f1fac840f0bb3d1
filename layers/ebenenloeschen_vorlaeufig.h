#pragma once
// TEMPORARY: minimal versions of three selection services the layer
// operations need, used while their hooks in Ebenendienste are not installed. The
// selection commands' full routines replace them.
#include <cstdint>

namespace kv::layers::vorlaeufig {

// Removes every marked entry for good (records freed, the entry arrays
// closed up in one pass) and unmarks.
void markierteloeschen();
// Appends a copy of each marked entry; the copies take the marks (stamped
// with the current undo step) and the originals are unmarked.
void markierteduplizieren();
// Unmarks all, then marks every live entry of sub-layer `folie` of the active layer.
void unterebenemarkieren(uint8_t folie);

}  // namespace kv::layers::vorlaeufig
