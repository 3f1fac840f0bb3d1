/*
 * Runs the tributary-area calculation and turns its fronts into drawn, ranked and coloured result
 * areas. berechnungstarten removes the old areas, checks and reads the system, lets the fronts
 * grow and draws one polygon per front. The pen number on each polygon is the link back to its
 * support: the areas are summed by it, not from the fronts in memory. The ranked results stay in
 * the record of leergebnisse(), from which Ergebniszeigen later builds the labels, so a
 * calculation has to come first. Objects are created through global buffers and the current layer,
 * which makes the order of the setup calls matter.
 */
#include "tributary/rechnung.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/attribute.h"
#include "core/clipping.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/textzuzahl.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "edit/gruppebilden.h"
#include "edit/kriterienauswahl.h"
#include "core/texte.h"
#include "tributary/eingabe.h"
#include "tributary/pruefungen.h"
#include "core/sichttransformation.h"

namespace kv::tributary {

using namespace kv::global;
using namespace kv::core;

// One record for the whole process, built on the first call; callers share it by reference.
LEErgebnisse& leergebnisse() {
  static LEErgebnisse e;
  return e;
}

std::string gleitkommatext(double wert) { return zahlallgemein(wert, 15, 0); }

std::string ergebnistext(int32_t i, double flaeche, bool nummerierung) {
  std::string t = gleitkommatext(flaeche) + " " + Einheitentext + "²";
  if (!nummerierung) return t;
  return std::to_string(i) + ((i >= 2 && i <= 9) ? "    " : "   ") + t;
}

// Handles the text and the area sub-layer one after the other; number 0 means there is none.
// Exceptions end here and are not passed on, and the current sub-layer is restored in either case.
void Flaechenloeschen() {
  auto& z = lezustand();
  const uint8_t gemerkt = aktuelleFolie;
  try {
    for (uint8_t f : {z.LETextfolie, z.LELasteinzugfolie}) {
      if (f == 0 || z.LEEbene == 0) continue;
      core::markierungzuruecksetzen();
      bool etwas = false;
      for (int32_t i = 1; i <= Objektanzahl; ++i)
        if (imsystem(i, z.LEEbene, f)) setzemarkierung(i, 1), etwas = true;
      if (etwas) {
        // The flag must hold for this one call only. The catch block resets it as well, since a
        // flag left at 1 would also govern later deletions.
        Loeschenohneundoschritt = 1;
        markierteloeschenundo();
        Loeschenohneundoschritt = 0;
      }
      core::markierungzuruecksetzen();
    }
  } catch (...) {
    Loeschenohneundoschritt = 0;
  }
  aktuelleFolie = gemerkt;
}

std::vector<std::string> Ergebniszeigen(int32_t n, bool nummerierung, bool gross, int32_t textfarbe) {
  auto& z = lezustand();
  const auto& erg = leergebnisse();
  // The label and colour tables have 46 slots with slot 0 unused, so 45 is the highest rank that
  // can be read.
  n = std::clamp(n, 0, 45);
  // the old numbers go with their sub-layer
  if (z.LETextfolie != 0 && z.LEEbene != 0) {
    const uint8_t e = z.LEEbene, f = z.LETextfolie;
    core::markierungzuruecksetzen();
    bool etwas = false;
    for (int32_t i = 1; i <= Objektanzahl; ++i)
      if (imsystem(i, e, f)) setzemarkierung(i, 1), etwas = true;
    if (etwas) {
      Loeschenohneundoschritt = 1;
      markierteloeschenundo();
      Loeschenohneundoschritt = 0;
    }
    core::markierungzuruecksetzen();
    Folienname[e][f].clear();
    // The current sub-layer must not stay on the one just given up; it falls back to the slab's,
    // or to 1 without a slab.
    if (aktuelleFolie == f) aktuelleFolie = z.LEPlattefolie ? z.LEPlattefolie : 1;
    z.LETextfolie = 0;
  }
  if (nummerierung && n > 0) {
    setlayer(LESystemname);
    setsublayer(LETextname);
    undoschrittanlegen();
    const double h = gross ? 2.5 : 1.8, dx = gross ? 1.0 : 0.75, dy = gross ? 1.9 : 1.4;
    for (int32_t i = 1; i <= n; ++i) {
      const std::string t = std::to_string(i);
      Textzeilen[1] = t;
      Textformate[1] = std::string(t.size(), '0');
      Textzeilenanzahl = 1;
      // Rounded to a whole number, halves to even: one digit at 2.5 gives 2, two digits give 5,
      // and at 1.8 they give 2 and 4.
      const float breite = float(std::nearbyint(double(t.size()) * h));
      Textgroesse = int32_t(breite);
      const auto& b = erg.LEFlaechenbeschriftung[size_t(i)];
      textanlegen("Arial", 1, core::pixelx(b.x - dx), core::pixely(b.y - dy), breite, float(h), 0, 4, textfarbe,
                  0xFFFFFF, 0, 0, 0, 0);
      // A new object is always the last one, so Objektanzahl addresses the text just created. The
      // stamp ties it to the undo step opened above.
      setzeerstellstempel(Objektanzahl, Undoschritt);
      setzesicherungsstempel(Objektanzahl, 0);
    }
  }
  if (eingabedienste().neuzeichnen) eingabedienste().neuzeichnen();
  std::vector<std::string> texte;
  for (int32_t i = 1; i <= n; ++i) texte.push_back(ergebnistext(i, erg.LEFlaechenbeschriftung[size_t(i)].flaeche, nummerierung));
  return texte;
}

void berechnungloeschen() {
  if (lezustand().LELasteinzugfolie == 0) return;
  Flaechenloeschen();
  if (eingabedienste().neuzeichnen) eingabedienste().neuzeichnen();
}

namespace {

// Moves a sub-layer's objects as one marked set, to the back if nachhinten is set, and leaves that
// sub-layer current.
void schichtnachvorne(uint8_t folie, bool nachhinten) {
  const uint8_t e = lezustand().LEEbene;
  if (folie == 0 || e == 0) return;
  aktuelleFolie = folie;
  Planteilfolie[e] = folie;
  core::markierungzuruecksetzen();
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (imsystem(i, e, folie)) setzemarkierung(i, 1);
  if (nachhinten)
    edit::nachhintenbringen();
  else
    edit::nachvornebringen();
  core::markierungzuruecksetzen();
}

// Unreadable or non-finite text gives 10; numbers are limited to 1..100, so "250" becomes 100 and
// "0" becomes 1.
double kopflaengelesen(const std::string& text) {
  try {
    const double v = textzuzahl(text);
    return std::isfinite(v) ? std::clamp(v, 1.0, 100.0) : 10.0;
  } catch (...) {
    return 10.0;
  }
}

}  // namespace

std::string berechnungstarten(const Berechnungseinstellungen& e, Rechenrueckmeldung& r) {
  auto& z = lezustand();
  auto& erg = leergebnisse();
  const auto start = std::chrono::steady_clock::now();
  // Stays 1 during the run and has to be cleared on both ways out, after a failed check and at the
  // end.
  z.LERechnunglaeuft = 1;
  z.LEPause = 0;
  z.LEAbbruch = 0;
  erg.LEFlaechen = {};
  erg.hinweis.clear();
  z.LEEingabemodus = 0;
  // old results go
  if (z.LELasteinzugfolie != 0) Flaechenloeschen();

  std::string fehler = systempruefen();
  Rechensystem s;
  const Genauigkeit g = genauigkeit(e.genauigkeit);
  if (fehler.empty()) fehler = systemlesen(s, g, kopflaengelesen(e.kopflaenge));
  if (fehler.empty()) fehler = lageraufeinanderpruefen(s);
  // The result tables, the preview and the pens of the result polygons hold 45 areas.
  if (fehler.empty() && s.fronten.size() > size_t(LEMaxlager))
    fehler = "Es können maximal 45 Lasteinzugsflächen berechnet werden.";
  if (!fehler.empty()) {
    z.LERechnunglaeuft = 0;
    return fehler;
  }
  // Taken before the growth, so e0 counts the supports' own fronts. The drawing loop asks for the
  // size again and so includes virtual fronts.
  const int32_t e0 = int32_t(s.fronten.size());
  const std::vector<Stuetzeaufwand> aufwaenden = stuetzenaufwaenden(s);
  r.animation = e.animation;
  r.geschwindigkeit = e.geschwindigkeit;
  erg.iterationen = fronten_wachsen(s, g, r);

  // running time
  const double sekunden =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  erg.laufzeit = gleitkommatext(std::nearbyint(sekunden * 1000) / 1000) + " s";

  // result polygons, one undo step
  undoschrittanlegen();
  setlayer(LESystemname);
  setsublayer(LELasteinzugname);
  Zeichenlinienstil = -1;
  Fuellart = 1;
  // Saved and put back after the loop, so that drawing results leaves the user's pen as it was.
  const int8_t stift0 = Zeichenstift;
  for (size_t fi = 0; fi < s.fronten.size(); ++fi) {
    const Front& f = s.fronten[fi];
    int32_t n = 0;
    double lx = 0, ly = 0;
    auto tausendstel = [](double v) { return std::nearbyint(v * 1000) / 1000; };
    // The point buffer is filled from index 1, so n must stay below its size; further points are
    // dropped.
    for (int32_t v = 0; v < f.m && n < Punktpuffergroesse - 1; ++v) {
      const double px = core::pixellaenge(f.b[size_t(v)].x / 10), py = core::pixellaenge(f.b[size_t(v)].y / 10);
      // Compared with the last point kept, at three decimals: after 10.0001 a point at 10.0004 in
      // the same height is skipped.
      if (n > 0 && tausendstel(px) == tausendstel(lx) && tausendstel(py) == tausendstel(ly)) continue;
      ++n;
      Punktx[n] = px;
      Punkty[n] = py;
      lx = px, ly = py;
    }
    Punktanzahl = uint16_t(n);
    const int32_t vorher = Objektanzahl;
    polygonanlegen(rgb(128, 128, 128), 0);
    // Nothing was created; going on would put the attributes on the previous object.
    if (Objektanzahl == vorher) continue;
    const int32_t i = Objektanzahl;
    geaendertmelden();
    setzerand(i, 0);
    setzetextur(i, 0, 0, 0);
    setzetransparenz(i, 0);
    const int32_t wurzel = f.wurzel != 0 ? f.wurzel : int32_t(fi) + 1;
    // A virtual front takes the pen of its root: the eighth front with root 3 gets 52, just like
    // support 3. With at most 45 supports the highest value is 94, which fits int8_t.
    setzeobjektstift(i, int8_t(50 + wurzel - 1));
    setzerandfarbe(i, rgb(128, 128, 128));
    setzeerstellstempel(i, Undoschritt);
    setzesicherungsstempel(i, 0);
  }
  Zeichenstift = stift0;

  // areas per support
  const uint8_t ebene = z.LEEbene;
  double summe = 0;
  int32_t zaehler = 0;
  auto lebendespolygon = [&](int32_t i) {
    return imzeichnungsstand(i) && Objektart[i] == artPolygon && holeebene(i) == ebene;
  };
  // Takes the first e0 polygons with pens from 50 up as one per support and adds later polygons of
  // the same pen to each. This relies on the supports' own fronts being drawn before the virtual
  // ones.
  for (int32_t i = 1; i <= Objektanzahl && zaehler < e0; ++i) {
    if (!lebendespolygon(i) || holeobjektstift(i) <= 49) continue;
    ++zaehler;
    const int32_t st = holeobjektstift(i) - 50;
    double a = polygonflaeche(i, holepolygonpunkte(i));
    for (int32_t k = i + 1; k <= Objektanzahl; ++k)
      if (lebendespolygon(k) && holeobjektstift(k) == 50 + st) a += polygonflaeche(k, holepolygonpunkte(k));
    summe += a;
    // Insertion into the descending table: 12, 20, 15 ends as 20, 15, 12. An equal area goes ahead
    // of the earlier one. Unused ranks hold 0 from the reset at the start.
    for (int32_t rang = 1; rang <= 45; ++rang) {
      if (erg.LEFlaechen[size_t(rang)].flaeche > a) continue;
      for (int32_t k = 45; k > rang; --k) erg.LEFlaechen[size_t(k)] = erg.LEFlaechen[size_t(k - 1)];
      erg.LEFlaechen[size_t(rang)] = {a, double(st), double(s.fronten[size_t(st)].lagernummer)};
      break;
    }
  }
  erg.summe = summe;
  // a column on a wall that took nothing is said, as supports on one another are
  for (const Stuetzeaufwand& p : aufwaenden) {
    double a = 0;
    for (int32_t rang = 1; rang <= e0 && rang <= 45; ++rang)
      if (int32_t(std::nearbyint(erg.LEFlaechen[size_t(rang)].lagernummer)) == p.stuetze)
        a += erg.LEFlaechen[size_t(rang)].flaeche;
    // Less than half a hundredth of a square metre counts as nothing: 0.004 is reported, 0.006 is
    // not.
    if (std::nearbyint(a * 100) != 0) continue;
    if (!erg.hinweis.empty()) erg.hinweis += "\n";
    erg.hinweis += stuetzeaufwandtext(p);
  }

  // colours, groups
  const int32_t d = e0 > 1 ? e0 - 1 : 1;
  const float schritt[3] = {float(rotanteil(e.endfarbe) - rotanteil(e.startfarbe)) / float(d),
                            float(gruenanteil(e.endfarbe) - gruenanteil(e.startfarbe)) / float(d),
                            float(blauanteil(e.endfarbe) - blauanteil(e.startfarbe)) / float(d)};
  erg.LEFlaechenanzahlbericht = e0;
  for (int32_t rang = 1; rang <= e0 && rang <= 45; ++rang) {
    const int32_t farbe = rgb(int(std::nearbyint(rotanteil(e.startfarbe) + (rang - 1) * schritt[0])),
                              int(std::nearbyint(gruenanteil(e.startfarbe) + (rang - 1) * schritt[1])),
                              int(std::nearbyint(blauanteil(e.startfarbe) + (rang - 1) * schritt[2])));
    erg.farben[size_t(rang)] = farbe;
    double cx = 0, cy = 0;
    // The group's centre comes back in cx and cy and becomes the label point for Ergebniszeigen.
    edit::lasteinzugsgruppebilden(rang, uint8_t(std::nearbyint(erg.LEFlaechen[size_t(rang)].stiftcode)), farbe, cx,
                                  cy);
    erg.LEFlaechenbeschriftung[size_t(rang)] = {cx, cy, erg.LEFlaechen[size_t(rang)].flaeche};
  }
  erg.LEFlaechenanzahl = e0;

  // drawing order: the supports above the areas, or the slab beneath all
  if (!e.hintervorlage)
    schichtnachvorne(z.LELagerfolie, false);
  else
    schichtnachvorne(s.plattenfolie, true);

  // deviation
  if (z.LEDeckenflaeche != 0) {
    // A slab of 200 with areas summing to 199 deviates by 0.5 percent and is shown in orange.
    const double p = std::fabs(z.LEDeckenflaeche - summe) * 100 / z.LEDeckenflaeche;
    erg.abweichung = p;
    erg.abweichungsfarbe = p < 0.45 ? rgb(0, 128, 0) : p < 0.7 ? rgb(255, 128, 0) : rgb(255, 0, 0);
    erg.abweichungstext = "Abweichnung: " + gleitkommatext(std::nearbyint(p * 100) / 100) + " %";
  } else {
    erg.abweichung = 0;
    erg.abweichungstext.clear();
  }
  z.LERechnunglaeuft = 0;
  return {};
}

}  // namespace kv::tributary
