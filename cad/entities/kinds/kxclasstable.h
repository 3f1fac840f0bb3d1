#pragma once
// The entity classes that the start-up registers in the type table, and the
// entry points of the entity model's start-up and shutdown.

#include <span>

#include "cad/entities/model/kxproperties.h"

namespace kv::cad {

std::span<const TkxClass* const> EntityModelClasses();
// Guarded by a counter: only the first start-up and the matching last
// shutdown do work (true then).
bool StartupEntityModel();
bool ShutdownEntityModel();

}  // namespace kv::cad
