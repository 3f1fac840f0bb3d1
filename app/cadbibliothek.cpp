#include "app/cadbibliothek.h"

#include "cad/readers/kxcadstart.h"

namespace kv::app {

void cadbibliothekstarten() {
  // The entity model with its type table and reference hooks, and DXF files
  // as pictures, on the clipboard and as external references; later calls
  // change nothing.
  cad::StartCADLibrary();
}

}  // namespace kv::app
