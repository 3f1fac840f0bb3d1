#pragma once
// The Qt window of the symbol catalogue: a panel docked beside the drawing
// area with the tiles, the folder and library buttons, the insertion points,
// "Anpassen", delete and "Informationen".
namespace kv::commands {

void symbolkatalogformularinstallieren();

}  // namespace kv::commands
