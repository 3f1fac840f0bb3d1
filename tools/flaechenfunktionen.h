#pragma once
// The tool unit of closed, filled figures.
#include "tools/werkzeugrahmen.h"

namespace kv::tools {

// The unit's entries for the main window's routing table.
Einheiteneintraege flaeche_eintraege();

}  // namespace kv::tools
