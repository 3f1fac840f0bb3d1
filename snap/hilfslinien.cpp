/*
 * Decides for a store entry whether the snap search may take points from it, and gives line end
 * points the form the search works with. The filter goes from kind and drawing state to layer,
 * sub-layer and running module, and ends with the display switches, which objektfangbar leaves
 * out. Kandidatenpruefung reaches the same answer as fangkandidatpruefen but remembers the layer
 * decisions. For end points, liniegeclippt tries the plain record first and goes through
 * hilfslinieclippen when that is not enough. Settings are globals read at the time of the call, so
 * an answer holds just as long as they stay unchanged.
 */
#include "snap/hilfslinien.h"

#include <string>

#include "core/attribute.h"
#include "core/clipping.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/sichtbarkeit_dienste.h"

namespace kv::snap {

using namespace kv::global;
using core::FEDialog;

namespace {

// The drawing area's size in pixels.
void zeichenflaeche(int32_t& breite, int32_t& hoehe) {
  breite = Zeichenflaechenbreite;
  hoehe = Zeichenflaechenhoehe;
  const auto& groesse = core::hauptfenster().zeichenflaechengroesse;
  int32_t b = 0, h = 0;
  // The global size stays in force when the window offers no size function or that function
  // returns false.
  if (groesse && groesse(b, h)) {
    breite = b;
    hoehe = h;
  }
}

// Extends the line through the two world points to the border of a view
// box of the given size with the given origin.
void aufboxverlaengern(double& x1, double& y1, double& x2, double& y2, double ursprungx, double ursprungy,
                       int32_t breite, int32_t hoehe) {
  const double z = Zoomfaktor;
  // Without a positive zoom the division below has no meaning, so the points stay as they were.
  if (!(z > 0)) return;
  // Zoomfaktor is world units per pixel: with origin 100 and zoom 2, world x 300 becomes pixel
  // 100, and the way back gives 100 * 2 + 100 = 300.
  double px1 = (x1 - ursprungx) / z, py1 = (y1 - ursprungy) / z;
  double px2 = (x2 - ursprungx) / z, py2 = (y2 - ursprungy) / z;
  core::geradeverlaengern(px1, py1, 0, 0, breite, hoehe, px2, py2);
  x1 = px1 * z + ursprungx;
  y1 = py1 * z + ursprungy;
  x2 = px2 * z + ursprungx;
  y2 = py2 * z + ursprungy;
}

bool geoeffnet(Modul m) {
  switch (m) {
    case FE: return FEDialog.Visible;
    // The HL and DS systems share the one drawing box GE.
    case GE: return HLSystemaktiv == 1 || DSSystemaktiv == 1;
    case AK: return AKSystemaktiv == 1;
    case DQ: return DQSystemaktiv == 1;
    case SW: return SWSystemaktiv == 1;
    case FK: return FKSystemaktiv == 1;
    case BQ: return BQSystemaktiv == 1;
  }
  return false;
}

// Layer gate of the candidate filter.
bool ebenezulaessig(bool hilfslinie, uint8_t e) {
  const bool bereich = Fangaktiveunterebene == 1 || Fangsichtbareunterebenen == 1 || Fangsichtbareebenen == 1;
  if ((e == aktuellesPlanteil || hilfslinie) && bereich) return true;
  // The layer of a running module passes whatever the snap scope switches say.
  if ((e == FEPlanteil && FEDialog.Visible) || (e == HLPlanteil && (HLSystemaktiv == 1 || DSSystemaktiv == 1)) ||
      (e == AKPlanteil && AKSystemaktiv == 1) || (e == DQPlanteil && DQSystemaktiv == 1) ||
      (e == SWPlanteil && SWSystemaktiv == 1) || (e == FKPlanteil && FKSystemaktiv == 1) ||
      (e == BQPlanteil && BQSystemaktiv == 1) || (e == LEPlanteil && LESystemaktiv == 1))
    return true;
  // From here on a layer needs Fangsichtbareebenen and must be on display: through
  // Alleebenensichtbar, through Anzeigemodus 1, or through its own selection in mode 2.
  if (Alleebenensichtbar == 1 && Fangsichtbareebenen == 1) return true;
  if (e != aktuellesPlanteil && Anzeigemodus == 1 && Fangsichtbareebenen == 1) return true;
  return Anzeigemodus == 2 && Planteilauswahl[e] == 1 && Fangsichtbareebenen == 1;
}

// Sub-layer gate of the candidate filter.
bool unterebenezulaessig(bool hilfslinie, uint8_t e, uint8_t s) {
  const bool aktiv = e == aktuellesPlanteil;
  if (((s == aktuelleFolie && aktiv) || hilfslinie) && Fangaktiveunterebene == 1) return true;
  if (Alleebenensichtbar == 1 && !aktiv && Fangsichtbareebenen == 1) return true;
  if (Alleebenensichtbar == 1 && aktiv && Fangsichtbareunterebenen == 1) return true;
  // On the current layer, Folienmodus 1 admits each sub-layer, while mode 2 asks Folienauswahl for
  // the single one.
  if (((Folienauswahl[e][s] == 1 && Folienmodus[e] == 2) || Folienmodus[e] == 1) && aktiv &&
      Fangsichtbareunterebenen == 1)
    return true;
  return (s == Planteilfolie[e] || Folienauswahl[e][s] == 1 || Folienmodus[e] == 1) && !aktiv &&
         Fangsichtbareebenen == 1;
}

// A running module's own sub-layers decide by their name: 1 or 0, or -1 when
// the name is none of them.
int modulunterebene(const std::string& n) {
  using namespace core::folien;
  if (FEDialog.Visible) {
    if (n == FEPlatte || n == FEAussparungen || n == FELinienlager || n == FEPunktlager) return 1;
    // These two sub-layers follow the radio button chosen in the dialog. The 0 is a real refusal
    // that overrides the sub-layer gate, unlike -1, which leaves that gate's answer standing.
    if (n == FEDickenbereiche) return FEDialog.RadioButton1 ? 1 : 0;
    if (n == FEBettungsbereiche) return FEDialog.RadioButton2 ? 1 : 0;
  }
  if (HLSystemaktiv == 1 && (n == HLGrundriss || n == HLWaende)) return 1;
  if (DSSystemaktiv == 1 && (n == DSPlatte || n == DSWaende)) return 1;
  if (SWSystemaktiv == 1 && (n == SWStaebe || n == SWAuflager)) return 1;
  if (BQSystemaktiv == 1 && (n == BQQuerschnitt || n == BQBewehrungspunkte)) return 1;
  if (LESystemaktiv == 1 && (n == LEPlatte || n == LELager || n == LEAussparungen || n == LELasteinzug)) return 1;
  return -1;
}

bool modullaeuft() {
  // Lists the modules whose names modulunterebene knows. A module added there must be added here
  // too, or its names have no effect.
  return FEDialog.Visible || HLSystemaktiv == 1 || DSSystemaktiv == 1 || SWSystemaktiv == 1 ||
         BQSystemaktiv == 1 || LESystemaktiv == 1;
}

// Whether a closed shape with a negative style is shown.
bool flaechegezeigt(int32_t i) {
  std::string schraffur;
  core::holeschraffur(i, schraffur);
  uint8_t rand = 0;
  core::holerand(i, rand);
  // A visible outline is enough, even when the fill or hatching inside is switched off.
  if (Objektraenderanzeigen == 1 && rand != 0) return true;
  return schraffur.empty() ? Flaechenanzeige != 0 : Schraffuranzeige != 0;
}

}  // namespace

void hilfslinieclippen(int32_t i, double& x1, double& y1, double& x2, double& y2) {
  const uint8_t art = core::holeobjektart(i);
  // The line under edit is stretched like a construction line whatever its style, but only while
  // all these conditions hold together.
  const bool bearbeitet = i == aktuellesObjekt && Fangkanten == 1 && Funktionscode == 606 && art == core::artLinie &&
                          Punktmarkensichtbar == 1;
  Hilfslinie = 0;
  Hilfsgerade = 0;
  const int16_t t = core::holelinienart(i);
  if (t >= 50 || bearbeitet) Hilfslinie = 1;
  const bool gerade = t >= 60 && t <= 69;
  if ((gerade && Hilfslinienclipsperre == 0) || bearbeitet) {
    // Set here but not cleared by this routine: a caller that wants to know whether its own line
    // was extended must reset it beforehand.
    Hilfslinieverlaengert = 1;
    bool modul = false;
    for (Modul m : {FE, GE, AK, DQ, SW, FK, BQ}) modul = modul || geoeffnet(m);
    if (!modul) {
      int32_t breite = 0, hoehe = 0;
      zeichenflaeche(breite, hoehe);
      aufboxverlaengern(x1, y1, x2, y2, Bildursprungx, Bildursprungy, breite, hoehe);
    }
    // With several modules open, each pass works on the points the pass before it left, so the
    // order of this list matters.
    for (Modul m : {FE, GE, AK, DQ, SW, FK, BQ})
      if (geoeffnet(m))
        aufboxverlaengern(x1, y1, x2, y2, Blattx, Blatty, Modulzeichenbox[m].breite, Modulzeichenbox[m].hoehe);
  }
  if (t >= 50 && t <= 69) Hilfslinie = 1;
  // Follows the style alone: it is set even when Hilfslinienclipsperre kept the points unchanged,
  // and a line under edit with an ordinary style does not get it.
  if (gerade) Hilfsgerade = 1;
}

namespace {

// The layer, sub-layer and module stages of the filter for an entry on layer
// e, sub-layer s; `hilfslinie` says whether the entry is a guide line.
uint8_t ebenenentscheid(bool hilfslinie, uint8_t e, uint8_t s) {
  // A refusal by the layer gate is final; the module names below can change only the sub-layer
  // answer.
  if (!ebenezulaessig(hilfslinie, e)) return 0;
  uint8_t ergebnis = unterebenezulaessig(hilfslinie, e, s) ? 1 : 0;
  if (modullaeuft()) {
    const int modul = modulunterebene(Folienname[e][s]);
    // The name wins in both directions: a sub-layer refused with 0 becomes 1 when it is, say,
    // HLWaende while the HL system runs.
    if (modul >= 0) ergebnis = uint8_t(modul);
  }
  return ergebnis;
}

// The display switches of the kinds.
uint8_t anzeigeentscheid(int32_t i, uint8_t k) {
  switch (k) {
    case core::artBezier:
    case core::artSpline:
      if (Polygonanzeige == 0) return 0;
      break;
    case core::artBemassung:
      if (Bemassungsanzeige == 0) return 0;
      break;
    case core::artBitmap:
      if (Bitmapanzeige == 0) return 0;
      break;
    case core::artVerlauf:
      if (Verlaufanzeige == 0) return 0;
      break;
    case core::artText:
      if (Textanzeige == 0) return 0;
      break;
    case core::artLinie:
    case core::artWandumriss: {
      const int16_t t = core::holelinienart(i);
      if (t >= 50 && t <= 69 && Hilfslinienanzeige == 0) return 0;
      break;
    }
    default: break;
  }
  // The sign of the style selects the test: negative goes to flaechegezeigt, positive depends on
  // Linienanzeige, and 0 passes both.
  if (k == core::artBogen || k == core::artBezier || k == core::artSpline || k == core::artPolygon) {
    const int16_t t = core::holelinienart(i);
    if (t < 0 && !flaechegezeigt(i)) return 0;
    if (t > 0 && Linienanzeige == 0) return 0;
  }
  return 1;
}

bool imzeichnungsstand(int32_t i) {
  const int8_t stempel = core::holeerstellstempel(i);
  // With Undoschritt 3, stamps 1 to 3 belong to the drawing, while 4 and anything below 1 do not.
  return stempel >= 1 && stempel <= core::Undoschritt;
}

}  // namespace

// Does not check the range of i, so the caller must pass an existing entry number.
uint8_t fangkandidatpruefen(int32_t i) {
  const uint8_t k = core::holeobjektart(i);
  if (k == core::artGruppenanfang || k == core::artGruppenende || !imzeichnungsstand(i)) return 0;
  if (ebenenentscheid(core::isthilfslinie(i), core::holeebene(i), core::holeunterebene(i)) != 1) return 0;
  return anzeigeentscheid(i, k);
}

bool objektfangbar(int32_t i) {
  // Any number may be passed here; one outside the store simply counts as not snappable.
  if (i < 1 || i > core::Eintraganzahl) return false;
  const uint8_t k = core::holeobjektart(i);
  if (k == core::artGruppenanfang || k == core::artGruppenende || !imzeichnungsstand(i)) return false;
  return ebenenentscheid(core::isthilfslinie(i), core::holeebene(i), core::holeunterebene(i)) == 1;
}

// The slot for layer e and sub-layer s is e * 251 + s, so layer 2, sub-layer 5 uses slot 507. Both
// numbers must stay within 0 to 250.
Kandidatenpruefung::Kandidatenpruefung() : tabelle_(251 * 251, int8_t(-1)) {}

uint8_t Kandidatenpruefung::operator()(int32_t i) {
  const uint8_t k = core::holeobjektart(i);
  if (k == core::artGruppenanfang || k == core::artGruppenende || !imzeichnungsstand(i)) return 0;
  const bool hilfslinie = core::isthilfslinie(i);
  const uint8_t e = core::holeebene(i), s = core::holeunterebene(i);
  uint8_t ebenen;
  // Guide lines bypass the table because the gates treat them differently from other entries on
  // the same pair; storing their answer would spoil it for those.
  if (hilfslinie) {
    ebenen = ebenenentscheid(true, e, s);
  } else {
    int8_t& merk = tabelle_[size_t(e) * 251 + s];
    // The first ordinary entry of a pair decides for the later ones. A refusal is stored as 0 and
    // is not worked out again, since only negative slots count as open.
    if (merk < 0) merk = int8_t(ebenenentscheid(false, e, s));
    ebenen = uint8_t(merk);
  }
  if (ebenen != 1) return 0;
  return anzeigeentscheid(i, k);
}

bool linieschnellgelesen(int32_t i, double& x1, double& y1, double& x2, double& y2) {
  const uint8_t k = core::holeobjektart(i);
  if (k != core::artLinie && k != core::artWandumriss && k != core::artWandlinie) return false;
  const int32_t index = core::Objektindex[i];
  if (index <= 0 || index > core::Linienliste.kapazitaet()) return false;
  const core::tliniendaten* r = core::Linienliste[index];
  // These lines may need extending, so they must take the slower way. On false the four outputs
  // are untouched.
  if (!r || r->linienart >= 50 || i == aktuellesObjekt) return false;
  x1 = r->x1;
  y1 = r->y1;
  x2 = r->x2;
  y2 = r->y2;
  return true;
}

bool liniegeclippt(int32_t i, double& x1, double& y1, double& x2, double& y2) {
  // This shortcut leaves Hilfslinie and Hilfsgerade alone; they still describe the line that last
  // went through hilfslinieclippen.
  if (linieschnellgelesen(i, x1, y1, x2, y2)) return true;
  const int32_t index = core::Objektindex[i];
  // The kind is not checked here, so i must be a line entry: its index is looked up in
  // Linienliste.
  if (index <= 0 || index > core::Linienliste.kapazitaet() || !core::Linienliste[index]) return false;
  core::holelinie(i, x1, y1, x2, y2);
  hilfslinieclippen(i, x1, y1, x2, y2);
  return true;
}

bool linieimsuchrahmen(double x1, double y1, double x2, double y2) {
  // Mind the order in the array: ymin, ymax, xmax, xmin.
  const double ymin = Fangsuchrahmen[0], ymax = Fangsuchrahmen[1], xmax = Fangsuchrahmen[2],
               xmin = Fangsuchrahmen[3];
  // A coarse test: with a frame from 0 to 10 both ways, the segment (-5, 5) to (5, 20) misses it
  // but still gives true, because its ends are not beyond the same side.
  if (y1 < ymin && y2 < ymin) return false;
  if (y1 > ymax && y2 > ymax) return false;
  if (x1 < xmin && x2 < xmin) return false;
  if (x1 > xmax && x2 > xmax) return false;
  return true;
}

}  // namespace kv::snap
