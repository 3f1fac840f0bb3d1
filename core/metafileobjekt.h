#pragma once
// Metafile objects (kind 38): an enhanced metafile placed on the drawing by
// three corners, as bitmaps are. The record owns the metafile's bytes.
#include <cstdint>
#include <vector>

#include "core/objektspeicher.h"
#include "platform/metafile.h"
#include "core/satzpool.h"

namespace kv::core {

struct tmetafiledaten {
  // Three corners of the placed picture, world mm, as for bitmaps.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  int32_t wert = 0;                     // value given at creation
  std::vector<uint8_t> metafilestrom;   // the metafile's EMF bytes
  uint8_t folie = 0, planteil = 0;
  KV_SATZPOOL(tmetafiledaten)
};

inline tmetafiledaten& metafilesatz(int32_t i) { return *Metafileliste[Objektindex[i]]; }

// Appends a metafile entry on the active layer and sub-layer. The corner
// values are multiplied by Zoomfaktor (no origin: callers pass world values
// divided by Zoomfaktor). The metafile is taken over and freed.
void metafileanlegen(int32_t wert, platform::Metafile metafile, double x1, double y1, double x2, double y2,
                     double x3, double y3);
// The corners (world mm) and the stored metafile loaded into `metafile`.
// Throws std::runtime_error when the stored bytes are not a metafile.
void holemetafile(int32_t i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
                  platform::Metafile& metafile);
// The corners only.
void holemetafilelage(int32_t i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3);
// (setzemetafilelage is declared with the bitmaps in core/texte.h.)

// Appends a copy of metafile entry i with the same corners and its own copy
// of the metafile, on the active layer and sub-layer. The caller stamps it.
void metafilekopieren(int32_t i);

}  // namespace kv::core
