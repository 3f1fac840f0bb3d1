#pragma once
// Start-up and shutdown of the entity model: the process-wide objects its
// routines share (the working line pattern, the text replacement list), the
// registration of the entity classes in the type table, and their release.
// A counter makes only the first start-up and the matching last shutdown do
// work.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "cad/entities/model/kxproperties.h"

namespace kv::cad {

class TkxLines;

// Constant tables of the entity model.
inline constexpr std::array<std::string_view, 2> XrefExtensions{".dxf", ".dwg"};
inline constexpr std::array<std::string_view, 3> SpecialLineTypeNames{"BYLAYER", "CONTINUOUS", "BYBLOCK"};
// By the kind codes of the drawing's sections and tables, 0 to 12.
inline constexpr std::array<std::string_view, 13> SectionAndTableNames{
    "TABLES", "BLOCKS",   "ENTITIES",    "LTYPE",     "LAYER",   "STYLE",     "DIMSTYLE",
    "BLOCK_RECORD", "VPORT", "MLINESTYLES", "IMAGEDEFS", "LAYOUTS", "TABLESTYLE"};

// The working line pattern of the line-type routines and the layout walk;
// null outside start-up and shutdown.
TkxLines* SharedLinePattern();
// How many start-ups are not yet matched by a shutdown.
int32_t EntityModelStartCount();

// The first call clears the global converter list, creates the shared
// objects, registers the classes in the type table and returns true; later
// calls only count.
bool StartupEntityModelWith(std::span<const TkxClass* const> Classes);
// The call that matches the first start-up clears the converter list, frees
// the shared objects, calls ReleaseRegistry (the entity class registry of
// the kinds) and returns true; earlier calls only count, and a call without
// a start-up does nothing.
bool ShutdownEntityModelWith(void (*ReleaseRegistry)());

}  // namespace kv::cad
