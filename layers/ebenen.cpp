#include "layers/ebenen.h"

#include "core/global.h"

namespace kv::layers {

using namespace kv::global;

void ebenennamenloeschen() {
  for (auto& n : Planteilname) n.clear();
  for (auto& ebene : Folienname)
    for (auto& n : ebene) n.clear();
}

}  // namespace kv::layers
