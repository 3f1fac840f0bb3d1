#include "tools/flaechenfunktionen.h"

namespace kv::tools {

Einheiteneintraege flaeche_eintraege() { return {}; }

}  // namespace kv::tools
