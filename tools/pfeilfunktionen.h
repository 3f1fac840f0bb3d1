#pragma once
// The tool unit of the pointer tool.
#include "tools/werkzeugrahmen.h"

namespace kv::tools {

// The unit's entries for the main window's routing table.
Einheiteneintraege pfeil_eintraege();

}  // namespace kv::tools
