#pragma once
// The process-wide registry of entity classes by extended-data application
// name (case-blind) and kind: a reader turns a plain block reference whose
// extended data names a registered application into the registered class.

#include <cstdint>
#include <string_view>

#include "cad/entities/model/kxentity.h"

namespace kv::cad {

// The first registration of a kind under a name wins.
void RegisterEntityClass(std::string_view Name, int32_t Kind, const TkxClass& Class);
// A new entity bound to the converter and given the data, or null; the
// caller owns it.
TkxDXFEntity* CreateRegisteredEntity(std::string_view Name, int32_t Kind, TkxDXFConverter* Converter,
                                     const TkxCADExtendedData& Data);
void ReleaseEntityClassRegistry();

}  // namespace kv::cad
