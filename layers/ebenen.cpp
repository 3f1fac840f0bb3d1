/*
 * Clears the layer and sub-layer names and sets the global layer tables to one active layer with
 * one sub-layer for a new drawing.
 */
#include "layers/ebenen.h"

#include "core/systemtexte.h"
#include "core/global.h"

namespace kv::layers {

using namespace kv::global;

void ebenennamenloeschen() {
  for (auto& n : Planteilname) n.clear();
  for (auto& ebene : Folienname)
    for (auto& n : ebene) n.clear();
}

void neueebenen() {
  aktuellesPlanteil = 0;
  aktuelleFolie = 0;
  for (size_t i = 1; i <= 250; ++i) {
    for (size_t k = 1; k <= 250; ++k) {
      Folienname[i][k].clear();
      Folienschutz[i][k] = 0;
    }
    Planteilname[i].clear();
    Planteilschutz[i] = 0;
    Schriftfeldebene[i] = 0;
  }
  Planteilname[1] = core::Planteilpraefix + "1";
  aktuellesPlanteil = 1;
  Folienname[1][1] = core::Folienpraefix + "1";
  aktuelleFolie = 1;
  Planteilfolie[1] = 1;
  // 0 stands for following the drawing scale Massstab, as the layer dialogs read it.
  Planteilmassstab[1] = 0;
}

}  // namespace kv::layers
