#pragma once
// Openers of the polygon/spline, Bézier, bitmap/fill, metafile and gradient
// information dialogs. Each reads entry `eintrag` into its dialog, shows it
// through infoformulare() and, when it was confirmed, writes it back;
// afterwards the drawing is unmarked and repainted. True when confirmed.
#include <cstdint>

namespace kv::properties {

bool polygoninfozeigen(int32_t eintrag);
bool bezierinfozeigen(int32_t eintrag);
bool bitmapinfozeigen(int32_t eintrag);
bool metafileinfozeigen(int32_t eintrag);
bool verlaufinfozeigen(int32_t eintrag);

}  // namespace kv::properties
