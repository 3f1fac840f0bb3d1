// Stand-in until area measuring finishes its polygons.
#include "tools/messfunktionen.h"

namespace kv::tools {

void flaechenmessenbeenden() {}

}  // namespace kv::tools
