#include "app/cadbibliothek.h"

#include "cad/entities/kinds/kxclasstable.h"
#include "cad/readers/dxf/dxfimage.h"

namespace kv::app {

void cadbibliothekstarten() {
  // The library counts its starts; only the first one does the work.
  static const bool gestartet = [] {
    cad::StartupEntityModel();
    // DXF files as pictures, on the clipboard and as external references.
    cad::RegisterCADdxfImage();
    return true;
  }();
  (void)gestartet;
}

}  // namespace kv::app
