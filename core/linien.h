#pragma once
// Line records (kinds 1, 11 and 12) and the line entries.
#include <cstdint>

#include "core/objektspeicher.h"

#include "core/satzpool.h"

namespace kv::core {

struct tliniendaten {
  double x1 = 0, y1 = 0, z1 = 0;
  double x2 = 0, y2 = 0, z2 = 0;
  int32_t farbe = 0;
  int16_t linienart = 0;
  int8_t stift = 0;
  uint8_t attribut1 = 0;
  uint8_t attribut2 = 0;
  uint8_t folie = 0;
  uint8_t planteil = 0;
  uint8_t zweifarbig = 0;  // here, not last: the record fills 64 bytes without padding
  int32_t farbe2 = 0;
  KV_SATZPOOL(tliniendaten)
};
static_assert(sizeof(tliniendaten) == 64, "a million lines take 64 MB");

// Adders; coordinates are drawing-area pixels (f64), converted to world units.
void linieanlegen(int32_t farbe, int32_t farbe2, double x1, double y1, double x2, double y2, uint8_t zweifarbig);
void linie3danlegen(int32_t farbe, double x1, double y1, double z1, double x2, double y2, double z2);
void wandlinie11anlegen(int32_t farbe, double x1, double y1, double x2, double y2);
void wandlinie12anlegen(int32_t farbe, double x1, double y1, double x2, double y2);
// Adds a kind-1 entry with an empty record that the caller fills.
void leerelinieanlegen();

// The record of a line entry (kinds 1, 11, 12).
inline tliniendaten& liniensatz(int32_t i) { return *Linienliste[Objektindex[i]]; }

bool istmarkerpunkt(int32_t i);
void holelinie(int32_t i, double& x1, double& y1, double& x2, double& y2);
void holelinie3d(int32_t i, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2);
void setzelinie(int32_t i, double x1, double y1, double x2, double y2);
void setzemarker(int32_t i, uint8_t attribut1, uint8_t attribut2);

}  // namespace kv::core
