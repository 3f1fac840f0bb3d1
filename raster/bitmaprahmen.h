#pragma once
// The frame of every operation on the pixels of a bitmap object: the marked
// bitmap is decoded into a 24-bit working image, walked row by row with
// progress and abort through the progress window, and stored back with an
// undo step only when the walk was not aborted.
#include <cstdint>
#include <functional>
#include <string>

namespace kv::raster {

// The single marked bitmap or fill (entry number) on which the bitmap menu
// acts; set by the selection evaluation, 0 when there is none.
inline int32_t markierteBitmap = 0;

// The progress window "Bitmapstatus" as the operations see it. The window
// (bitmapstatus_form.cpp) fills these at start-up; without it they are empty
// and the operations run without showing progress. `fortschritt` also
// processes pending window messages; a click on "&Ja" sets
// global::Abbruchwunsch.
struct Bitmapstatusdienste {
  std::function<void(const std::string& titel)> zeigen;  // compact form, bar at 0
  std::function<void(int32_t prozent)> fortschritt;     // bar to 0..100
  std::function<void(int32_t anzahl)> vektoranzahl;     // "Aktuelle Anzahl Vektoren:" and the count
  std::function<void()> schliessen;
};
Bitmapstatusdienste& bitmapstatus();

}  // namespace kv::raster
