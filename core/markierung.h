#pragma once
// The bounds of the marked entries (unmarking: core/objektdaten.h).
#include <cstdint>

namespace kv::edit {

// After a change of the marks: the bounds of the marked live entries into
// Rahmenlinks, Rahmenrechts, Rahmenunten, Rahmenoben, their count into
// Markiertanzahl, Markierungaktiv, Markiertgruppen, and Nurproportional when
// a text or comment is marked.
void markierungauswerten();
// Extends Rahmenlinks..Rahmenoben by the point; coordinates of magnitude 1e10 and more are ignored.
void grenzenerweitern(double x, double y);
// Empties Rahmenlinks..Rahmenoben (minimum 1e10, maximum -1e10: nothing usable).
void grenzenzuruecksetzen();
// Extends Rahmenlinks..Rahmenoben by the extent of entry i.
void eintraggrenzenerweitern(int32_t i);

}  // namespace kv::edit
