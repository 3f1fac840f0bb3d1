#include "tools/pfeilfunktionen.h"

namespace kv::tools {

Einheiteneintraege pfeil_eintraege() { return {}; }

}  // namespace kv::tools
