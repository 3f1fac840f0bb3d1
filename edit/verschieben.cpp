/*
 * Adds a vector to the world coordinates held in the drawing's records, entry by entry. The loops
 * differ in how they choose entries: by mark, by layer, by index range or by the dragged frame.
 * Each loop tests the vector once before it touches anything, then hands chosen entries to
 * eintragverschieben, which picks the record list by kind. Plain lines in objekteverschieben, and
 * lines and point lists in the stretch, are handled in the loop itself. The dragged frame moves
 * last.
 */
#include "edit/verschieben.h"

#include <cmath>

#include "core/attribute.h"
#include "core/dienste.h"
#include "core/global.h"
#include "edit/auswahlfilter.h"
#include "edit/satzzugriff.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

// Objektart selects the record list and satzvon gives the record; a null record leaves the entry
// as it is. The index is not checked here, so callers must pass a valid one.
void eintragverschieben(int32_t i, double dx, double dy, bool hilfslinienpruefen) {
  auto schieben = [dx, dy](double& x, double& y) {
    x += dx;
    y += dy;
  };
  switch (Objektart[i]) {
    case artLinie:
    case artWandlinie:
    case artWandumriss:
      if (auto* s = satzvon(Linienliste, i)) {
        if (hilfslinienpruefen && hilfslinienstil(s->linienart) && Hilfslinienverschiebbar != 1) return;
        schieben(s->x1, s->y1);
        schieben(s->x2, s->y2);
      }
      break;
    case artBogen:
      if (auto* s = satzvon(Bogenliste, i)) {
        if (hilfslinienpruefen && hilfslinienstil(s->linienart) && Hilfslinienverschiebbar != 1) return;
        // An arc hangs on this one point; the rest of its record stays as it is when the arc
        // moves.
        schieben(s->mx, s->my);
      }
      break;
    case artPolygon:
    case artSpline:
    case artVerlauf:
      if (auto* s = satzvon(Polygonliste, i)) punktlistepunkte(*s, schieben);
      break;
    case artBezier:
      if (auto* s = satzvon(Bezierliste, i)) bezierpunkte(*s, schieben);
      break;
    case artBemassung:
      if (auto* s = satzvon(Massliste, i)) {
        schieben(s->x1, s->y1);
        schieben(s->x2, s->y2);
        schieben(s->x3, s->y3);
        if (s->art != bemWinkel) schieben(s->x4, s->y4);  // the angle dimension keeps two lengths there
        // Shifting an automatic text by (5, 0) would store (5, 0) and so turn it into a fixed
        // position.
        if (s->textx != 0 || s->texty != 0) schieben(s->textx, s->texty);  // (0, 0): placed automatically
      }
      break;
    case artGruppenanfang:
      if (auto* s = satzvon(Gruppenliste, i)) {
        // These are the group record's own two points; the members are not reached from here.
        schieben(s->x1, s->y1);
        schieben(s->x2, s->y2);
      }
      break;
    case artText:
    case artKommentar:
      if (auto* s = satzvon(Textliste, i)) schieben(s->x, s->y);
      break;
    case artBitmap:
    case artFuellung:
      if (auto* s = satzvon(Bitmapliste, i)) dreieckepunkte(*s, schieben);
      break;
    case artMetafile:
      if (auto* s = satzvon(Metafileliste, i)) dreieckepunkte(*s, schieben);
      break;
    default:
      break;
  }
}

namespace {

void rahmenverschieben(double dx, double dy) {
  AufgezogenerRahmen[0] += dx;
  AufgezogenerRahmen[1] += dy;
  AufgezogenerRahmen[2] += dx;
  AufgezogenerRahmen[3] += dy;
}

// A vector that is not a finite number would spoil every record it reaches.
bool verschiebungendlich(double dx, double dy) { return std::isfinite(dx) && std::isfinite(dy); }

// Tied to a scope so that each return of the move also switches the wait cursor off.
struct Wartecursor {
  Wartecursor() { dienstaufrufen(wartecursor, uint8_t(1)); }
  ~Wartecursor() { dienstaufrufen(wartecursor, uint8_t(0)); }
};

}  // namespace

void objekteverschieben(double dx, double dy) {
  if (!verschiebungendlich(dx, dy)) return;
  Wartecursor cursor;
  const bool block = Bereichsfunktionen == 1;
  const int32_t linienkapazitaet = Linienliste.kapazitaet();
  const bool hilfslinienfrei = Hilfslinienverschiebbar == 1;
  // A large selection reads records spread over the memory: the line
  // records of the marked entries a few places ahead are asked for early.
  auto voraus = [linienkapazitaet](int32_t v) { liniensatzvorholen<true>(v, linienkapazitaet); };
  if (!block) {
    // The marked entries alone; plain lines, the bulk of a large
    // selection, without the general call.
    gewaehltedurchlaufen(
        Objektanzahl, [](int32_t i) { return Markiert[i] == 1; }, voraus,
        [&](int32_t i) {
          // Wall lines take the general call too; the guide-line rule below must stay the same as
          // in eintragverschieben.
          if (Objektart[i] != artLinie) {
            eintragverschieben(i, dx, dy, true);
            return;
          }
          tliniendaten* s = satzvon(Linienliste, i);
          if (!s || (!hilfslinienfrei && hilfslinienstil(s->linienart))) return;
          s->x1 += dx;
          s->y1 += dy;
          s->x2 += dx;
          s->y2 += dy;
        });
    rahmenverschieben(dx, dy);
    return;
  }
  // At entry 1 the record of entry 9 is asked for; the last eight passes ask for nothing.
  constexpr int32_t Voraus = 8;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (const int32_t v = i + Voraus; v <= Objektanzahl && Markiert[v] == 1) voraus(v);
    bool gewaehlt = Markiert[i] == 1;
    // The layer rule is asked only for unmarked entries, so an entry that meets both conditions
    // still moves once.
    if (!gewaehlt && imzeichnungsstand(i)) {
      const uint8_t ebene = holeebene(i);
      if (Unterebeneverschieben == 1)
        gewaehlt = ebene == aktuellesPlanteil && holeunterebene(i) == aktuelleFolie;
      else
        gewaehlt = ebene == aktuellesPlanteil;
    }
    if (gewaehlt) eintragverschieben(i, dx, dy, true);
  }
  rahmenverschieben(dx, dy);
}

void bereichverschieben(int32_t von, int32_t bis, double dx, double dy) {
  if (!verschiebungendlich(dx, dy)) return;
  // Clamping keeps the index valid; a range with von above bis moves nothing.
  if (von < 1) von = 1;
  if (bis > Objektanzahl) bis = Objektanzahl;
  for (int32_t i = von; i <= bis; ++i)
    if (Markiert[i] == 1) eintragverschieben(i, dx, dy, true);
}

void eingelesenesverschieben(double dx, double dy) {
  if (!verschiebungendlich(dx, dy)) return;
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (Markiert[i] == 1) eintragverschieben(i, dx, dy, false);
}

void teilmarkierteverschieben(double dx, double dy) {
  if (!verschiebungendlich(dx, dy)) return;
  // Walking upwards, a group's end comes before its start: with the end at 3 and the start at 7,
  // entries 3 to 6 see depth 1 and entry 7 sees 0 again.
  int32_t tiefe = 0;
  auto strecken = [dx, dy](double& x, double& y) {
    // The test needs the frame's old place, so the frame may move only after the loop.
    if (punktimrahmen(x, y)) {
      x += dx;
      y += dy;
    }
  };
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    const uint8_t art = Objektart[i];
    if (imzeichnungsstand(i)) {
      if (art == artGruppenanfang) --tiefe;
      else if (art == artGruppenende) ++tiefe;
    }
    if (!objektwaehlbar(i, tiefe)) continue;
    if (Markiert[i] != 1 && Rahmenmarkiert[i] != 1) continue;
    switch (art) {
      case artLinie:
      case artWandlinie:
      case artWandumriss:
        if (auto* s = satzvon(Linienliste, i)) {
          strecken(s->x1, s->y1);
          strecken(s->x2, s->y2);
        }
        break;
      case artPolygon:
      case artSpline:
      case artVerlauf:
        if (auto* s = satzvon(Polygonliste, i)) punktlistepunkte(*s, strecken);
        break;
      default:
        eintragverschieben(i, dx, dy, false);
        break;
    }
  }
  rahmenverschieben(dx, dy);
}

void setzemasstextposition(int32_t i, double x, double y) {
  // Placing at (0, 0) hands the text back to automatic placement, as the move above reads it.
  if (i < 1 || i > Eintraganzahl || Objektart[i] != artBemassung) return;
  if (auto* s = satzvon(Massliste, i)) {
    s->textx = x;
    s->texty = y;
  }
}

}  // namespace kv::edit
