// The merge passes over the vector list and the transfer of the vectors as
// line objects.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "platform/anzahltext.h"
#include "platform/cursor.h"
#include "raster/bitmaprahmen.h"
#include "raster/vektorintern.h"
#include "raster/vektorisierer.h"

namespace kv::raster {

using namespace kv::global;
using namespace vektorintern;

namespace {

// One merge pass: vectors of direction `richtung` whose key point (start, or
// end for `amende`) lies at one of the places dx x dy around the reference
// point of an earlier vector i (its end, or its start for `vonstart`) take
// over i's start (or end).
struct Phase {
  uint8_t richtung;
  bool amende;
  bool vonstart;
  int32_t dx[2];
  int32_t dy[2];
  int32_t versatz;  // progress offset
};

constexpr Phase phasen[8] = {
    {1, false, false, {0, 1}, {1, 1}, 0},    //
    {1, true, true, {0, -1}, {1, 1}, 12},    //
    {2, false, false, {1, 1}, {0, 1}, 25},   //
    {2, false, false, {-1, -1}, {0, 1}, 37}, //
    {3, false, false, {0, 1}, {0, 1}, 50},   //
    {3, false, false, {0, 1}, {0, -1}, 62},  //
    {4, false, false, {0, -1}, {0, 1}, 75},  //
    {3, false, false, {0, -1}, {0, -1}, 87},
};

uint64_t ortschluessel(int32_t x, int32_t y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }

// Every vector is compared with every later one of the same direction and
// colour at a matching place; the places are found through an index of the
// key points instead of a walk over all later vectors.
class Phasenlauf {
 public:
  Phasenlauf(Vektorliste& liste, const Phase& phase, int32_t& zusammenfassungen)
      : liste_(liste), phase_(phase), zusammenfassungen_(zusammenfassungen) {
    for (int32_t j = 0; j < int32_t(liste_.size()); ++j) {
      const Vektor& v = liste_[size_t(j)];
      if (v.richtung == phase_.richtung && v.geloescht == 0) index_[schluessel(v)].push_back(j);
    }
  }

  void laufen(int32_t letzterfortschritt) {
    const int32_t n = int32_t(liste_.size());
    int32_t letzter = letzterfortschritt;
    std::vector<int32_t> kandidaten;
    for (int32_t i = 0; i + 1 < n; ++i) {
      const double anteil = 100.0 * (i + 1) / n;
      const int32_t p = phase_.versatz < 87 ? naechste(anteil / 8) + phase_.versatz : naechste(anteil / 50) + 87;
      if (p != letzter) {
        letzter = p;
        fortschrittmelden(p);
        core::dienstaufrufen(bitmapstatus().vektoranzahl, n - zusammenfassungen_);
      }
      const Vektor vi = liste_[size_t(i)];
      if (vi.richtung == phase_.richtung && vi.geloescht == 0) {
        kandidatensuchen(i, vi, kandidaten);
        for (int32_t j : kandidaten) zusammenfassen(i, vi, j);
      }
      if (Abbruchwunsch != 0) break;
    }
  }

 private:
  uint64_t schluessel(const Vektor& v) const {
    return phase_.amende ? ortschluessel(v.endx, v.endy) : ortschluessel(v.startx, v.starty);
  }

  void kandidatensuchen(int32_t i, const Vektor& vi, std::vector<int32_t>& kandidaten) const {
    kandidaten.clear();
    const int32_t rx = phase_.vonstart ? vi.startx : vi.endx;
    const int32_t ry = phase_.vonstart ? vi.starty : vi.endy;
    for (int a = 0; a < 2; ++a) {
      if (a == 1 && phase_.dx[1] == phase_.dx[0]) break;
      for (int b = 0; b < 2; ++b) {
        if (b == 1 && phase_.dy[1] == phase_.dy[0]) break;
        auto it = index_.find(ortschluessel(rx + phase_.dx[a], ry + phase_.dy[b]));
        if (it == index_.end()) continue;
        for (int32_t j : it->second) {
          const Vektor& vj = liste_[size_t(j)];
          if (j > i && vj.geloescht == 0 && vj.farbe == vi.farbe && std::abs(vj.laenge - vi.laenge) < 3)
            kandidaten.push_back(j);
        }
      }
    }
    std::sort(kandidaten.begin(), kandidaten.end());
  }

  void zusammenfassen(int32_t i, const Vektor& vi, int32_t j) {
    Vektor& vj = liste_[size_t(j)];
    const uint64_t alt = schluessel(vj);
    if (phase_.amende) {
      vj.endx = vi.endx;
      vj.endy = vi.endy;
    } else {
      vj.startx = vi.startx;
      vj.starty = vi.starty;
    }
    const uint64_t neu = schluessel(vj);
    if (neu != alt) {
      auto& eimer = index_[alt];
      eimer.erase(std::find(eimer.begin(), eimer.end(), j));
      index_[neu].push_back(j);
    }
    // Several later vectors may take over from the same one: the count of
    // vectors left drops once.
    if (liste_[size_t(i)].geloescht == 0) ++zusammenfassungen_;
    liste_[size_t(i)].geloescht = 1;
  }

  Vektorliste& liste_;
  const Phase& phase_;
  int32_t& zusammenfassungen_;
  std::unordered_map<uint64_t, std::vector<int32_t>> index_;
};

}  // namespace

std::string vektorenanzahl(int64_t vektoren) { return platform::anzahltext(vektoren, "Vektor", "Vektoren"); }

int32_t vektorphasen(Vektorliste& liste) {
  int32_t zusammenfassungen = 0;
  Abbruchwunsch = 0;
  for (const Phase& phase : phasen) {
    if (Abbruchwunsch != 0) break;
    Phasenlauf lauf(liste, phase, zusammenfassungen);
    lauf.laufen(-1);
  }
  return zusammenfassungen;
}

int32_t vektorenuebertragen(Vektorliste& liste, int32_t bitmap) {
  auto& dienste = vektorisiererdienste();
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t maske = 0;
  platform::Image bild;
  core::holebitmap(bitmap, x0, y0, x1, y1, x2, y2, maske, bild);
  const double sx = bild.width() > 0 ? std::hypot(x1 - x0, y1 - y0) / bild.width() : 0;
  const double sy = bild.height() > 0 ? std::hypot(x2 - x0, y2 - y0) / bild.height() : 0;

  core::undoschrittanlegen();
  core::dienstaufrufen(dienste.statustext, std::string("Vektoren übertragen"), true);
  core::dienstaufrufen(dienste.fortschrittsanzeige, 0, true);
  core::dienstaufrufen(dienste.label16, std::string("0 Objekte"), true);

  const int32_t n = int32_t(liste.size());
  int32_t linien = 0, letzter = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t p = naechste(100.0 * i / n);
    if (p != letzter) {
      letzter = p;
      core::dienstaufrufen(dienste.fortschrittsanzeige, p, true);
      core::dienstaufrufen(dienste.label16, vektorenanzahl(linien), true);
    }
    const Vektor& v = liste[size_t(i - 1)];
    if (v.geloescht != 0) continue;
    const int32_t vorher = core::Objektanzahl;
    core::linieanlegen(v.farbe, 0, 0, 0, 0, 0, 0);
    if (core::Objektanzahl == vorher) break;  // the store could not grow (its emergency save has run)
    const int32_t e = core::Objektanzahl;
    core::setzeerstellstempel(e, core::Undoschritt);
    core::setzesicherungsstempel(e, 0);
    core::setzelinie(e, x0 + sx * v.startx, y0 + sy * v.starty, x0 + sx * v.endx, y0 + sy * v.endy);
    ++linien;
  }

  core::dienstaufrufen(core::wartecursor, uint8_t(0));
  core::dienstaufrufen(dienste.fortschrittsanzeige, 0, false);
  core::dienstaufrufen(dienste.label16, std::string(), false);
  if (Abbruchwunsch == 0) core::dienstaufrufen(bitmapstatus().schliessen);
  liste.clear();
  cursorsetzen(platform::crCross);
  return linien;
}

void vektorenoptimieren(Vektorliste& liste) {
  auto& dienste = vektorisiererdienste();
  core::dienstaufrufen(bitmapstatus().zeigen, std::string("Vektoren optimieren"));
  core::dienstaufrufen(bitmapstatus().vektoranzahl, int32_t(liste.size()));
  cursorsetzen(platform::crHourGlass);
  {
    // The timers come back on even when the passes fail.
    struct Zeitgebersperre {
      Vektorisiererdienste& d;
      explicit Zeitgebersperre(Vektorisiererdienste& dienste) : d(dienste) { core::dienstaufrufen(d.zeitgeber, false); }
      ~Zeitgebersperre() { core::dienstaufrufen(d.zeitgeber, true); }
    } sperre(dienste);
    vektorphasen(liste);
  }
  core::dienstaufrufen(core::wartecursor, uint8_t(1));
  vektorenuebertragen(liste, markierteBitmap);
}

}  // namespace kv::raster
