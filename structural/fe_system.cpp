/*
 * Carries a slab system between the drawing and the mesh generator: the objects of one layer
 * become plain descriptions, the generator computes from these, and the lines it returns are
 * stored as drawing objects. Sub-layers are looked up by name on each call, so no numbers are kept
 * between calls. The marks of the object store serve both to select the old mesh for deletion and
 * to show faulty supports, so earlier marks are lost in either case. Generating changes objects
 * and layers only after the generator has reported success.
 */
#include "structural/fe_system.h"

#include "core/attribute.h"
#include "core/global/ebenen.h"
#include "core/global/status.h"
#include "core/global/stifte.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"

namespace kv::structural {

uint8_t fesystemebene() {
  uint8_t gefunden = 0;
  // Neither loop stops at a hit: with qualifying layers 3 and 7 the result is 7.
  for (int p = 1; p <= 250; ++p) {
    if (global::Planteilname[size_t(p)] != "FE-System") continue;
    for (int f = 1; f <= 250; ++f)
      if (global::Folienname[size_t(p)][size_t(f)] == "FE-Platte") gefunden = uint8_t(p);
  }
  return gefunden;
}

FEFoliennummern fefolien(uint8_t planteil) {
  FEFoliennummern n{};
  if (planteil == 0) return n;
  for (int f = 1; f <= 250; ++f) {
    const FEFolie art = fefolie(global::Folienname[planteil][size_t(f)]);
    if (art != FEFolie::Keine) n[size_t(art)] = uint8_t(f);
  }
  return n;
}

uint8_t fefolieanlegen(uint8_t planteil, FEFolie folie) {
  if (planteil == 0 || folie == FEFolie::Keine) return 0;
  const uint8_t da = fefolien(planteil)[size_t(folie)];
  if (da) return da;
  for (int f = 1; f <= 250; ++f)
    if (global::Folienname[planteil][size_t(f)].empty()) {
      global::Folienname[planteil][size_t(f)] = fefolienname(folie);
      return uint8_t(f);
    }
  return 0;
}

std::vector<FEObjekt> fesystemobjekte(uint8_t planteil) {
  std::vector<FEObjekt> objekte;
  if (planteil == 0) return objekte;
  const FEFoliennummern nummern = fefolien(planteil);
  // The number table turned round, from sub-layer number to meaning. Objects on other sub-layers
  // are still returned, with Keine.
  std::array<FEFolie, 251> folie{};
  for (size_t a = 1; a < nummern.size(); ++a)
    if (nummern[a]) folie[nummern[a]] = FEFolie(a);
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (!core::imzeichnungsstand(i) || core::holeebene(i) != planteil) continue;
    const uint8_t art = core::holeobjektart(i);
    if (art != core::artLinie && art != core::artBogen && art != core::artPolygon) continue;
    FEObjekt o;
    o.eintrag = i;
    o.folie = folie[core::holeunterebene(i)];
    o.art = art;
    o.linienart = core::holelinienart(i);
    o.linienartreduziert = core::holelinienartreduziert(i);
    core::holefarbe(i, o.farbe);
    if (art == core::artLinie) {
      double x1, y1, x2, y2;
      core::holelinie(i, x1, y1, x2, y2);
      o.punkte = {{x1, y1}, {x2, y2}};
    } else if (art == core::artBogen) {
      double mx, my, rx, ry;
      float a, b, d;
      core::holebogen(i, mx, my, rx, ry, a, b, d);
      // Radii and angles are dropped; an arc enters the mesh by its centre alone.
      o.punkte = {{mx, my}};
    } else {
      const int32_t n = core::holepolygonpunkte(i);
      // The corners arrive in the global 1-based lists, so they are copied before another read
      // refills these.
      for (int32_t k = 1; k <= n; ++k) o.punkte.push_back({core::Punktx[size_t(k)], core::Punkty[size_t(k)]});
    }
    objekte.push_back(std::move(o));
  }
  return objekte;
}

bool feplattenbox(uint8_t planteil, FEBox& box) {
  std::vector<FEPunkt> punkte;
  // Several plates give one common box, because the points of all objects on the sub-layer are
  // pooled.
  for (const FEObjekt& o : fesystemobjekte(planteil))
    if (o.folie == FEFolie::Platte) punkte.insert(punkte.end(), o.punkte.begin(), o.punkte.end());
  return febox(punkte, box);
}

void fenetzloeschen(uint8_t planteil) {
  const uint8_t netz = fefolien(planteil)[size_t(FEFolie::Netz)];
  if (planteil == 0 || netz == 0) return;
  bool etwas = false;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    const bool treffer =
        core::imzeichnungsstand(i) && core::holeebene(i) == planteil && core::holeunterebene(i) == netz;
    // Marks are set and also cleared, since the deletion below takes whatever is marked.
    core::setzemarkierung(i, treffer ? 1 : 0);
    etwas = etwas || treffer;
  }
  if (!etwas) return;
  const uint8_t vorher = global::Loeschenohneundoschritt;
  // The flag keeps the deletion within the undo step the caller has opened; its former value is
  // put back afterwards.
  global::Loeschenohneundoschritt = 1;
  core::markierteloeschenundo();
  global::Loeschenohneundoschritt = vorher;
}

FENetzergebnis fenetzgenerieren(uint8_t planteil, FENetzeingabe parameter) {
  parameter.objekte = fesystemobjekte(planteil);
  FENetzergebnis n;
  if (!feplattenbox(planteil, parameter.platte)) {
    n.fehler = "Es ist keine Platte definiert.";
    return n;
  }
  n = fenetzerzeugen(parameter);
  if (!n.fehlerhaft.empty()) {
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) core::setzemarkierung(i, 0);
    for (int32_t i : n.fehlerhaft) core::setzemarkierung(i, 1);
    return n;
  }
  if (!n.erzeugt()) return n;
  // The step has to be opened before the deletion, so that one undo brings the old mesh back and
  // removes the new lines.
  core::undoschrittanlegen();
  fenetzloeschen(planteil);
  const uint8_t netz = fefolieanlegen(planteil, FEFolie::Netz);
  const uint8_t altplanteil = global::aktuellesPlanteil, altfolie = global::aktuelleFolie;
  const int8_t altstift = global::Zeichenstift;
  const int16_t altstil = global::Zeichenlinienstil;
  // Layer, pen and line style of a new line come from these globals, so they are set for the loop
  // and restored after it.
  global::aktuellesPlanteil = planteil;
  global::aktuelleFolie = netz ? netz : altfolie;
  global::Zeichenstift = 0;
  global::Zeichenlinienstil = 1;
  for (const FENetzlinie& l : n.linien) {
    core::linieanlegen(l.farbe, 0, l.x1, l.y1, l.x2, l.y2, 0);
    // The new line is the last entry; the stamp ties it to the undo step opened above.
    core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
    core::setzesicherungsstempel(core::Objektanzahl, 0);
  }
  global::aktuellesPlanteil = altplanteil;
  global::aktuelleFolie = altfolie;
  global::Zeichenstift = altstift;
  global::Zeichenlinienstil = altstil;
  return n;
}

}  // namespace kv::structural
