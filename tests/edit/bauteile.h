/*
 * Builds small drawings in the global tables for tests that need selectable entries.
 * auswahlzeichnung empties the drawing and then sets the globals that decide what is shown and
 * selectable. After it, linie, kreis, polygon and text append an entry and return its record,
 * while gruppenanfang and gruppenende return the entry's index. Entries count from 1 in the order
 * of the calls, so a test can pass these numbers to markieren and compare them with markierte. As
 * all of this is shared state, make an Auswahlgrundstand before calling auswahlzeichnung.
 */
#pragma once
// Small drawings for the edit tests: entries added straight through the
// adding protocol, live in step 1, on layer 1 / sub-layer 1 unless given.
#include <string>
#include <vector>

#include "core/global.h"
#include "core/gruppieren.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "edit/auswahlfilter.h"
#include "testzeichnung.h"

namespace kv::test {

// An empty drawing where everything on the active layer may be selected:
// every kind of entry is shown.
inline void auswahlzeichnung() {
  using namespace kv::global;
  leerezeichnungimschritt1();
  Undotiefe = 50;
  Loeschenohneundoschritt = 0;
  Kopierenohneundoschritt = 0;
  Funktionscode = 0;
  Markierungaktiv = 0;
  Auswahlaktivefolie = 1;
  Anzeigemodus = 1;
  Planteilfolie[1] = 1;
  Planteilschutz.fill(0);
  Symbolanzeige = 1;
  Importmarkieren = 0;
  global::Fixierungaus = 0;
  global::Auswahlunbeschraenkt = 0;
  Zeichnungsbreite = 1000;
  Zeichnungshoehe = 1000;
  Einheitenfaktor = 1;
  Massstab = 1;
  for (uint8_t* a : {&Linienanzeige, &Flaechenanzeige, &Schraffuranzeige, &Textanzeige, &Bitmapanzeige,
                     &Verlaufanzeige, &Hilfslinienanzeige, &Markerpunktanzeige, &Kommentaranzeige,
                     &Polygonanzeige, &Bemassungsanzeige})
    *a = 1;
}

// The globals auswahlzeichnung sets, kept when made and put back when gone
// (with those of the empty drawing).
struct Auswahlgrundstand : Zeichnungsgrundstand {
  // The values are kept at construction, so an object made after auswahlzeichnung would put back
  // the test's settings and not the earlier ones. A global newly set in auswahlzeichnung belongs
  // in this list too, unless the base keeps it.
  Auswahlgrundstand() {
    using namespace kv::global;
    sichern(Undotiefe, Loeschenohneundoschritt, Kopierenohneundoschritt, Funktionscode, Markierungaktiv,
            Auswahlaktivefolie, Anzeigemodus, Planteilfolie, Planteilschutz, Symbolanzeige, Importmarkieren,
            global::Fixierungaus, global::Auswahlunbeschraenkt, Zeichnungsbreite, Zeichnungshoehe, Massstab,
            Linienanzeige, Flaechenanzeige, Schraffuranzeige, Textanzeige, Bitmapanzeige, Verlaufanzeige,
            Hilfslinienanzeige, Markerpunktanzeige, Kommentaranzeige, Polygonanzeige, Bemassungsanzeige);
    sichern(core::Undoschritt, core::Redoschritt);
  }
};

inline core::tliniendaten& linie(double x1, double y1, double x2, double y2, int16_t stil = 1,
                                 core::Objektarten art = core::artLinie) {
  auto& l = eintrag(core::Linienliste, core::linientabelleerweitern, art);
  l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
  l.linienart = stil;
  l.stift = 1;
  return l;
}

inline core::tbogendaten& kreis(double mx, double my, double rx, double ry, int16_t stil = 1) {
  auto& b = eintrag(core::Bogenliste, core::boegentabelleerweitern, core::artBogen);
  b.mx = mx, b.my = my, b.rx = rx, b.ry = ry;
  b.endwinkel = 360;
  b.linienart = stil;
  b.stift = 1;
  return b;
}

inline core::Tpolygondaten& polygon(std::vector<double> xs, std::vector<double> ys, int16_t stil = 1,
                                    core::Objektarten art = core::artPolygon) {
  auto& p = eintrag(core::Polygonliste, core::punktlistentabelleerweitern, art);
  p.anzahl = uint16_t(xs.size());
  // anzahl is taken before this, so each list holds one zero more than it counts: three corners
  // give anzahl 3 and four values per list. xs and ys must be equally long, since only xs is
  // counted.
  xs.push_back(0), ys.push_back(0);
  p.punktex = xs, p.punktey = ys;
  p.linienart = stil;
  p.stift = 1;
  return p;
}

inline core::Tfliestextdaten& text(const std::string& schrift = "Arial", float hoehe = 3.5f,
                                   core::Objektarten art = core::artText) {
  auto& t = eintrag(core::Textliste, core::textetabelleerweitern, art);
  t.schriftart = schrift;
  t.texthoehe = hoehe;
  return t;
}

inline int32_t gruppenanfang(const std::string& name) {
  auto& g = eintrag(core::Gruppenliste, core::gruppentabelleerweitern, core::artGruppenanfang);
  g.name = name;
  return core::Objektanzahl;
}

inline int32_t gruppenende() {
  core::gruppenendeanfuegen();
  // This entry comes from gruppenendeanfuegen and not from eintrag, so its step is set to 1 here.
  core::Erstellstufe[core::Objektanzahl] = 1;
  return core::Objektanzahl;
}

inline std::vector<int32_t> markierte() {
  std::vector<int32_t> m;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::Markiert[i]) m.push_back(i);
  return m;
}

// Adds to the marks already set and clears none. Each number must belong to an existing entry,
// from 1 to Objektanzahl.
inline void markieren(std::initializer_list<int32_t> eintraege) {
  for (int32_t i : eintraege) core::Markiert[i] = 1;
  kv::global::Markierungaktiv = 1;
}

}  // namespace kv::test
