#pragma once
// The openers of the polygon and spline, Bézier, bitmap and fill, metafile
// and gradient information dialogs. Each works on aktuellesObjekt (the
// argument is the same entry); true when its dialog was confirmed.
#include <cstdint>

namespace kv::properties {

bool polygoninfozeigen(int32_t eintrag);
bool bezierinfozeigen(int32_t eintrag);
bool bitmapinfozeigen(int32_t eintrag);
bool metafileinfozeigen(int32_t eintrag);
bool verlaufinfozeigen(int32_t eintrag);

}  // namespace kv::properties
