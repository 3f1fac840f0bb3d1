#include "core/metafileobjekt.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/global.h"
#include "core/sichttransformation.h"
#include "core/satzecken.h"
#include "core/texte.h"

namespace kv::core {

using namespace kv::global;

namespace {

// Appends the entry with world corners; nullptr when the store could not grow.
tmetafiledaten* metafileeintrag(int32_t wert, std::vector<uint8_t> strom, double x1, double y1, double x2,
                                double y2, double x3, double y3) {
  auto* s = satzholen<tmetafiledaten>();
  if (eintraganlegen(Metafileliste, &metafiletabelleerweitern, 1, artMetafile, s) == 0) return nullptr;
  s->x1 = x1;
  s->y1 = y1;
  s->x2 = x2;
  s->y2 = y2;
  s->x3 = x3;
  s->y3 = y3;
  s->wert = wert;
  s->metafilestrom = std::move(strom);
  s->folie = aktuelleFolie;
  s->planteil = aktuellesPlanteil;
  Geaendert = 1;
  return s;
}

}  // namespace

void metafileanlegen(int32_t wert, platform::Metafile metafile, double x1, double y1, double x2, double y2,
                     double x3, double y3) {
  // a picture of a large drawing holds hundreds of megabytes: moved, not copied
  metafileeintrag(wert, metafile.takeBytes(), weltlaenge(x1), weltlaenge(y1), weltlaenge(x2), weltlaenge(y2),
                  weltlaenge(x3), weltlaenge(y3));
}

void holemetafile(int32_t i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
                  platform::Metafile& metafile) {
  holemetafilelage(i, x1, y1, x2, y2, x3, y3);
  const tmetafiledaten& s = metafilesatz(i);
  if (s.metafilestrom.empty()) {  // an empty picture draws nothing
    metafile.clear();
    return;
  }
  std::string fehler;
  if (!metafile.loadFromMemory(s.metafilestrom, &fehler)) throw std::runtime_error(fehler);
}

void holemetafilelage(int32_t i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3) {
  dreieckenholen(metafilesatz(i), x1, y1, x2, y2, x3, y3);
}

void setzemetafilelage(int32_t i, double x1, double y1, double x2, double y2, double x3, double y3) {
  dreieckensetzen(metafilesatz(i), x1, y1, x2, y2, x3, y3);
}

void metafilekopieren(int32_t i) {
  // The corners are taken as they are (not divided by Zoomfaktor and
  // multiplied again), so the copy lies exactly on the original.
  const tmetafiledaten& q = metafilesatz(i);
  metafileeintrag(0, q.metafilestrom, q.x1, q.y1, q.x2, q.y2, q.x3, q.y3);
}

}  // namespace kv::core
