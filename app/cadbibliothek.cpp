#include "app/cadbibliothek.h"

#include "cad/entities/kinds/kxclasstable.h"

namespace kv::app {

void cadbibliothekstarten() {
  // The library counts its starts; only the first one does the work.
  static const bool gestartet = [] {
    cad::StartupEntityModel();
    return true;
  }();
  (void)gestartet;
}

}  // namespace kv::app
