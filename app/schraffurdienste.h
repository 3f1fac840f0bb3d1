#pragma once
// The hatch files, the hatch editor and the texture dialog get the main
// window's lists and the operations they need; the main window gets the
// hatch initialisation and the texture list.
#include <memory>
#include <vector>

#include "platform/image.h"

namespace kv::app {

// Installs the hooks (program start).
void schraffurdiensteinstallieren();

// TFenster.refreshtexturen: the main window's texture list from Texturpfad:
// one entry (full path) per ".BMP", ".PNG" or ".JPG" file whose picture is 8
// to 1024 pixels wide, with its picture at the same position.
void refreshtexturen();
const std::vector<std::shared_ptr<const platform::Image>>& texturbitmaps();

// The texture folder and libraries between the settings and the dialog.
void texturordnerholen();
void texturordnerzurueckgeben();

}  // namespace kv::app
