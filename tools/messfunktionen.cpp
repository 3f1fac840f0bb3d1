#include "tools/messfunktionen.h"

namespace kv::tools {

void messenbeenden() {}
Einheiteneintraege messen_eintraege() { return {}; }

}  // namespace kv::tools
