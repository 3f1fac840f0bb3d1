// Stand-ins until the polygon, Bézier, bitmap and gradient dialogs exist:
// nothing is shown.
#include "properties/info/infooeffner2.h"

namespace kv::properties {

bool polygoninfozeigen(int32_t) { return false; }
bool bezierinfozeigen(int32_t) { return false; }
bool bitmapinfozeigen(int32_t) { return false; }
bool metafileinfozeigen(int32_t) { return false; }
bool verlaufinfozeigen(int32_t) { return false; }

}  // namespace kv::properties
