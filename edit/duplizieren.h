#pragma once
// Duplicating the marked entries: the copies are appended to the drawing in
// the order of their sources, carry the current undo step (the caller opens
// it first with undoschrittanlegen) and take over the marks.
#include <cstdint>

namespace kv::edit {

// At most this many entries may the drawing hold after a copy run; a run
// that would go beyond it makes no copy.
constexpr int64_t Eintragsgrenze = 50'000'000;

// Appends a copy of every marked entry, unmarks the sources and marks the
// copies. While Duplizierenaufebene is 1 every copy goes to the active layer
// and sub-layer Duplikatunterebene; otherwise it keeps its source's layer
// and sub-layer. The current colour, line style and pen stay as they were.
// When memory runs out the copies made so far are removed again, the marks
// are given back and the message "Nicht genügend Arbeitsspeicher ..." is shown.
void markierteduplizieren();

// As markierteduplizieren without a message: the number of copies made, or
// -1 when the copies would exceed Eintragsgrenze or memory ran out (the
// drawing and its marks are then as before).
int32_t markiertedupliziereneinmal();

// Appends a copy of bitmap or fill entry i with its own image and mask
// streams; its marks and stamps are left to the caller. Any failure shows
// "Ein Fehler ist aufgetreten".
void bitmapobjektkopieren(int32_t i);

// Removes the entries appended after entry `anzahl` (they must be the newest
// of the drawing), with their records; the entries kept above the drawing
// for undo move down again.
void angehaengteentfernen(int32_t anzahl);

// The message of a copy run that ran out of memory or would exceed Eintragsgrenze.
extern const char* const Speichermeldung;

}  // namespace kv::edit
