#include "edit/auswerten.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/bemassungstext.h"
#include "core/dienste.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/trigonometrie.h"
#include "core/verlauf.h"
#include "edit/auswahl_dienste.h"
#include "edit/objektpunkte.h"
#include "edit/satzzugriff.h"
#include "platform/system.h"
#include "core/sichttransformation.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

constexpr double Weit = 1e9;

void hauptrahmenleeren() {
  Rahmenlinks = Weit;
  Rahmenunten = Weit;
  Rahmenrechts = -Weit;
  Rahmenoben = -Weit;
}

void zweitrahmenleeren() {
  Zweitrahmenlinks = Weit;
  Zweitrahmenunten = Weit;
  Zweitrahmenrechts = -Weit;
  Zweitrahmenoben = -Weit;
}

void vierecken(double x1, double y1, double x2, double y2, double x3, double y3, void (*ziel)(double, double)) {
  ziel(x1, y1);
  ziel(x2, y2);
  ziel(x3, y3);
  ziel(x2 - x1 + x3, y2 - y1 + y3);
}

// The points of an entry; `nurkeinehilfslinien` leaves out guide lines
// (the quiet evaluation).
void punkte(int32_t i, bool zweit, bool nurkeinehilfslinien, void (*ziel)(double, double)) {
  if (!satzvorhanden(i)) return;
  switch (Objektart[i]) {
    case artLinie:
    case artWandlinie:
    case artWandumriss: {
      double x1, y1, x2, y2;
      sichtbarelinie(i, x1, y1, x2, y2);
      if (nurkeinehilfslinien && global::Hilfslinie != 0) return;
      ziel(x1, y1);
      ziel(x2, y2);
      return;
    }
    case artPolygon:
    case artVerlauf: {
      const int32_t n = holepolygonpunkte(i);
      for (int32_t k = 1; k <= n; ++k) ziel(Punktx[size_t(k)], Punkty[size_t(k)]);
      return;
    }
    case artBezier: {
      const int32_t c = kurveberechnen(i);
      for (int32_t k = 1; k <= c; ++k) ziel(Polygonx[size_t(k)], Polygony[size_t(k)]);
      return;
    }
    case artSpline: {
      if (zweit && Dvgimport == 0) {
        const int32_t c = kurveberechnen(i);
        for (int32_t k = 1; k <= c; ++k) ziel(Polygonx[size_t(k)], Polygony[size_t(k)]);
        return;
      }
      const int32_t n = holepunkteundfarbe(i);
      for (int32_t k = 1; k <= n; ++k) ziel(Punktx[size_t(k)], Punkty[size_t(k)]);
      return;
    }
    case artBogen:
      bogenabtasten(i, false, true, [ziel](double x, double y) { ziel(x, y); });
      return;
    case artBitmap:
    case artFuellung:
    case artMetafile: {
      double x1, y1, x2, y2, x3, y3;
      bildlage(i, x1, y1, x2, y2, x3, y3);
      vierecken(x1, y1, x2, y2, x3, y3, ziel);
      return;
    }
    case artText:
    case artKommentar: {
      double x[4], y[4];
      holetextrahmen(i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
      for (int k = 0; k < 4; ++k) ziel(x[k], y[k]);
      return;
    }
    case artBemassung: {
      if (!zweit && ziel == &grenzenerweitern) {
        bemassungsgrenzenerweitern(i);  // the drawn figure with its value text
        return;
      }
      double x[4], y[4];
      uint8_t art = 0;
      holebemassung(i, Bildursprungx, Bildursprungy, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], art);
      bemassungsausdehnung(art, x, y, true, [ziel](double px, double py) { ziel(px, py); });
      return;
    }
    default:
      return;
  }
}

// The main frame held in registers while many points widen it; the same
// rule as grenzenerweitern (a point too far out counts as no point).
struct Rahmenstand {
  double links, unten, rechts, oben;
  void erweitern(double x, double y) {
    if (!(std::fabs(x) < 1e10) || !(std::fabs(y) < 1e10)) return;
    links = std::min(links, x);
    rechts = std::max(rechts, x);
    unten = std::min(unten, y);
    oben = std::max(oben, y);
  }
  void zurueck() const {
    Rahmenlinks = links;
    Rahmenunten = unten;
    Rahmenrechts = rechts;
    Rahmenoben = oben;
  }
  void holen() {
    links = Rahmenlinks;
    unten = Rahmenunten;
    rechts = Rahmenrechts;
    oben = Rahmenoben;
  }
};

// The record of a line entry that the general way would put into the frame
// with its two stored ends alone: a line of kind 1, 11 or 12 with a record,
// no guide line (whatever the object editing makes of its style) and not the
// line being edited; else null.
const tliniendaten* schlichtelinie(int32_t i, uint8_t art, int32_t kapazitaet) {
  if (art != artLinie && art != artWandlinie && art != artWandumriss) return nullptr;
  if (i == aktuellesObjekt) return nullptr;
  const int32_t slot = Objektindex[i];
  if (slot < 1 || slot > kapazitaet) return nullptr;
  const tliniendaten* l = Linienliste[slot];
  if (!l || l->linienart >= 50 || l->linienart <= -70) return nullptr;
  return l;
}

uint32_t ticks() {
  const auto& t = auswahldienste().tickzahl;
  return t ? t() : platform::tickCount();
}

bool unterdrueckt() {
  return Dvgimport != 0 || Beschaeftigt != 0 || Zeichnensperre != 0 || Mbaimport != 0 || Gruppengrenzenlauf != 0;
}

// The lines of text entry i laid out as the renderer lays them out at the
// zoom of now: the frame widened along the base line to where the lines
// start and end (measured as the renderer measures them for their
// alignment), across it to the cells of the last line with a raised or
// lowered run, and moved by the shadow's copies.
void textausdehnung(int32_t i, void (*ziel)(double, double)) {
  double x[4], y[4];
  holetextrahmen(i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
  for (int k = 0; k < 4; ++k) ziel(x[k], y[k]);
  std::string schrift;
  float h = 0, breite = 0, winkel = 0;
  uint8_t ausrichtung = 0, stil1 = 0, schatten = 0, schattenweite = 0, abstand = 100;
  holetextformat(i, schrift, h, breite, winkel, ausrichtung, stil1, schatten, schattenweite, abstand);
  const double zelle = 1.38 * double(h);
  const double zellpixel = pixellaenge(zelle);
  if (!std::isfinite(zellpixel) || !(std::fabs(zellpixel) < 1e7)) return;
  const int32_t fh = zellpixel > 6.0 ? int32_t(std::nearbyint(zellpixel)) : 20;
  const int32_t escapement = int32_t(std::nearbyint(double(winkel) * 10.0));
  // the lines go through the text tools' buffer: what a tool holds there stays
  const std::array<std::string, 257> zeilen = Textzeilen, formate = Textformate;
  double px = 0, py = 0;
  int32_t n = 0;
  holetextzeilen(i, px, py, n);
  double von = 0, bis = std::hypot(x[1] - x[0], y[1] - y[0]);
  for (int32_t k = 1; k <= n; ++k) {
    const double wl = textzeilenbreite(nullptr, k, schrift, fh, escapement) / double(fh) * zelle;
    const double start = ausrichtung == 2 ? breite - wl : ausrichtung == 1 ? (breite - wl) / 2 : 0.0;
    von = std::min(von, start);
    bis = std::max(bis, start + wl);
  }
  Textzeilen = zeilen;
  Textformate = formate;
  // across the lines: from a raised run above the first to a lowered one
  // below the last (a negative height lays them out the other way)
  const double z1 = std::fabs(zelle), schritt = 1.1 * z1 * double(abstand) / 100.0;
  const double tiefe = std::max(std::hypot(x[3] - x[0], y[3] - y[0]), double(std::max(n - 1, 0)) * schritt + 1.5 * z1);
  const double oben = h >= 0 ? -0.2 * z1 : -tiefe, unten = h >= 0 ? tiefe : 0.2 * z1;
  double sa = 0, ca = 1;
  sinuskosinusgrad(winkel, sa, ca);
  // the shadow's first copy stands this far off, in one of eight directions
  static constexpr int8_t dx[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};
  static constexpr int8_t dy[9] = {0, 0, -1, -1, -1, 0, 1, 1, 1};
  const double d = schatten >= 1 && schatten <= 8
                       ? weltlaenge(std::max(2.0, std::nearbyint(pixellaenge(double(h)) / 100.0 * schattenweite)))
                       : 0.0;
  const double sx = schatten <= 8 ? d * dx[schatten] : 0.0, sy = schatten <= 8 ? d * dy[schatten] : 0.0;
  for (const double a : {von, bis})
    for (const double q : {oben, unten}) {
      const double ex = x[0] + a * ca + q * sa, ey = y[0] - a * sa + q * ca;
      ziel(ex, ey);
      ziel(ex + sx, ey + sy);
    }
}

}  // namespace

void auswertungspunkte(int32_t i, bool zweit, void (*ziel)(double x, double y)) { punkte(i, zweit, false, ziel); }

void zeichnungspunkte(int32_t i, void (*ziel)(double x, double y)) {
  if (!satzvorhanden(i)) return;
  switch (Objektart[i]) {
    case artVerlauf: {
      // a linear gradient fills the parallelogram on its first three points
      const int32_t n = holepolygonpunkte(i);
      for (int32_t k = 1; k <= n; ++k) ziel(Punktx[size_t(k)], Punkty[size_t(k)]);
      uint8_t art = 0, hls = 0, gegen = 0;
      holeverlaufsart(i, art, hls, gegen);
      if (art == 1 && n >= 3) ziel(Punktx[1] + Punktx[3] - Punktx[2], Punkty[1] + Punkty[3] - Punkty[2]);
      return;
    }
    case artSpline: {
      // an interpolating spline swings out past its points
      punkte(i, false, false, ziel);
      const int32_t c = kurveberechnen(i);
      for (int32_t k = 1; k <= c; ++k) ziel(Polygonx[size_t(k)], Polygony[size_t(k)]);
      return;
    }
    case artText:
    case artKommentar: textausdehnung(i, ziel); return;
    default: punkte(i, false, false, ziel); return;
  }
}

void markiertegrenzenab(int32_t von) {
  hauptrahmenleeren();
  Nurberechnen = 1;
  const int32_t n = std::min(Objektanzahl, Eintraganzahl);
  for (int32_t i = std::max(von, 1); i <= n; ++i)
    if (Markiert[i] == 1 && imzeichnungsstand(i)) punkte(i, false, false, &grenzenerweitern);
  Nurberechnen = 0;
}

void markierungauswerten() {
  Flaechemarkiert = 0;
  Verlaufmarkiert = 0;
  Schraffurmarkiert = 0;
  Textmarkiert = 0;
  Metafilemarkiert = 0;
  Auswertungsvorschau = 0;
  Einzelgruppe = 0;
  Markiertgruppen = 0;
  global::Hilfslinieverlaengert = 0;
  Markierungaktiv = 0;
  Griffpunkteaktiv = 0;
  Nurberechnen = 1;
  hauptrahmenleeren();
  zweitrahmenleeren();

  int32_t anzahl = 0, oberste = 0, erstes = 0, tiefe = 0, bitmaps = 0, letztes = 0;
  const int32_t n = std::min(Objektanzahl, Eintraganzahl);
  for (int32_t i = 1; i <= n; ++i) {
    if (Markiert[i] != 1) {
      if (Rahmenmarkiert[i] == 1 && imzeichnungsstand(i)) {
        Griffpunkteaktiv = 1;
        punkte(i, true, false, &zweitgrenzenerweitern);
      }
      continue;
    }
    if (!imzeichnungsstand(i)) continue;
    if (erstes == 0) erstes = i;
    letztes = i;
    ++anzahl;
    if (tiefe == 0) ++oberste;
    Markierungaktiv = 1;
    const uint8_t art = Objektart[i];
    switch (art) {
      case artGruppenanfang:
        if (tiefe == 0) {
          ++Markiertgruppen;
          Einzelgruppe = oberste == 1 ? i : 0;
        }
        ++tiefe;
        break;
      case artGruppenende:
        if (tiefe > 0) --tiefe;
        break;
      case artBitmap:
      case artFuellung:
        Bitmapeintrag = i;
        ++bitmaps;
        break;
      case artText:
      case artKommentar: Textmarkiert = 1; break;
      case artVerlauf: Verlaufmarkiert = 1; break;
      case artPolygon:
        if (satzvorhanden(i) && holelinienart(i) < 0) {
          Flaechemarkiert = 1;
          if (hatschraffur(i)) Schraffurmarkiert = 1;
        }
        break;
      case artBezier:
      case artSpline:
      case artBogen:
        if (satzvorhanden(i) && holelinienart(i) < 0) Flaechemarkiert = 1;
        break;
      default: break;
    }
    punkte(i, false, false, &grenzenerweitern);
  }
  Markiertoberste = oberste;
  Markiertanzahl = anzahl;
  Nurproportional = Textmarkiert;
  aktuellesObjekt = erstes;
  Nurberechnen = 0;

  Auswahldienste& d = auswahldienste();
  if (!unterdrueckt() && Ablegeauswahl == 0) {
    if (Markierungaktiv == 1 && Bereichsfunktionen == 0) core::dienstaufrufen(d.bereichsfunktionen_aktiv);
    const bool einbild = anzahl == 1 && bitmaps == 1 &&
                         (Objektart[letztes] == artBitmap || Objektart[letztes] == artFuellung);
    if (einbild)
      core::dienstaufrufen(d.bitmapfunktionen_aktiv);
    else
      core::dienstaufrufen(d.bitmapfunktionen_inaktiv);
  }
  if (Markierungaktiv == 1) core::dienstaufrufen(d.loeschkuerzelsetzen);

  Rahmenvorschauverschieben = 0;
  Rahmenvorschaudrehen = 0;
  Rahmenvorschauspiegeln = 0;
  if (Gruppengrenzenlauf == 0 && anzahl > 0) {
    bool nurrahmen = anzahl >= 5000;
    if (!nurrahmen && d.transformvorschau) {
      const uint32_t t0 = ticks();
      Auswertungsvorschau = 1;
      try {
        d.transformvorschau(0, 0);
      } catch (...) {
      }
      Auswertungsvorschau = 0;
      nurrahmen = uint32_t(ticks() - t0) > 100;
    }
    if (nurrahmen) {
      Rahmenvorschauverschieben = 1;
      Rahmenvorschaudrehen = 1;
      Rahmenvorschauspiegeln = 1;
    }
  }

  if (Griffpunkteaktiv == 1 && Teilverschieben == 1) {
    Markierungaktiv = 1;
    if (!unterdrueckt()) core::dienstaufrufen(d.bereichsfunktionen_aktiv);
  }
}

void markierungsgrenzenberechnen() {
  Metafilemarkiert = 0;
  Markierungaktiv = 0;
  Griffpunkteaktiv = 0;
  Nurberechnen = 1;
  hauptrahmenleeren();
  zweitrahmenleeren();
  const int32_t n = std::min(Objektanzahl, Eintraganzahl);
  // Marked plain lines, the bulk of a large selection, take a short way: their
  // two ends straight into the frame. The state the general way leaves behind
  // for the last entry it reads (guide-line flags, the line's subtype bytes)
  // is set for the last such line before any other entry is read, and at the end.
  Rahmenstand rahmen{Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben};
  const tliniendaten* offen = nullptr;
  auto offenabschliessen = [&] {
    if (!offen) return;
    Hilfslinie = 0;
    Hilfsgerade = 0;
    Objektattribut1 = offen->attribut1;
    Objektattribut2 = offen->attribut2;
    offen = nullptr;
  };
  auto allgemein = [&](int32_t i, bool zweit, void (*ziel)(double, double)) {
    offenabschliessen();
    rahmen.zurueck();
    punkte(i, zweit, !zweit, ziel);
    rahmen.holen();
  };
  const int32_t linienkapazitaet = Linienliste.kapazitaet();
  // Only the live entries that are marked or caught by the frame count.
  const int8_t schritt = Undoschritt;
  auto zaehlt = [schritt](int32_t i) {
    const int8_t e = Erstellstufe[i];
    return (e > 0) & (e <= schritt) & ((Markiert[i] == 1) | (Rahmenmarkiert[i] == 1));
  };
  auto voraus = [linienkapazitaet](int32_t v) {
    if (Markiert[v] == 1) liniensatzvorholen(v, linienkapazitaet);
  };
  gewaehltedurchlaufen(n, zaehlt, voraus, [&](int32_t i) {
    if (Markiert[i] != 1) {
      Griffpunkteaktiv = 1;
      allgemein(i, true, &zweitgrenzenerweitern);
      return;
    }
    const uint8_t art = Objektart[i];
    if (art == artGruppenanfang || art == artGruppenende) return;
    Markierungaktiv = 1;
    if (const tliniendaten* l = schlichtelinie(i, art, linienkapazitaet)) {
      rahmen.erweitern(l->x1, l->y1);
      rahmen.erweitern(l->x2, l->y2);
      offen = l;
      return;
    }
    if (art == artBitmap || art == artFuellung) Bitmapeintrag = i;
    if (art == artMetafile) {
      Metafilemarkiert = 1;
      Bitmapeintrag = i;
    }
    allgemein(i, false, &grenzenerweitern);
  });
  offenabschliessen();
  rahmen.zurueck();
  Nurberechnen = 0;
}

void objektgrenzenberechnen() {
  Rahmenlinks = 1000000;
  Rahmenunten = 1000000;
  Rahmenrechts = -1000000;
  Rahmenoben = -1000000;
  Verlaufmarkiert = 0;
  Flaechemarkiert = 0;
  const int32_t m = std::clamp<int32_t>(objektpunktanzahl, 0, Punktpuffergroesse);
  for (int32_t k = 1; k <= m; ++k)
    grenzenerweitern(core::weltlaenge(objektpunkteX[size_t(k)]), core::weltlaenge(objektpunkteY[size_t(k)]));
  const int32_t i = aktuellesObjekt;
  if (i < 1 || i > Eintraganzahl || !satzvorhanden(i)) return;
  switch (Objektart[i]) {
    case artBitmap: Bitmapeintrag = i; break;
    case artVerlauf: Verlaufmarkiert = 1; break;
    case artPolygon: Flaechemarkiert = 1; break;
    case artBezier:
    case artSpline:
      if (holelinienart(i) < 0) Flaechemarkiert = 1;
      break;
    case artLinie:
    case artWandlinie:
    case artWandumriss: {
      double x1, y1, x2, y2;
      sichtbarelinie(i, x1, y1, x2, y2);
      if (global::Hilfsgerade == 1) {
        grenzenerweitern(x1, y1);
        grenzenerweitern(x2, y2);
      }
      break;
    }
    case artBemassung: bemassungsgrenzenerweitern(i); break;
    default: break;
  }
}

void gruppengrenzenaktualisieren(int32_t anfang) {
  Auswertungsvorschau = 0;
  Flaechemarkiert = 0;
  Metafilemarkiert = 0;
  Textmarkiert = 0;
  Verlaufmarkiert = 0;
  global::Hilfslinieverlaengert = 0;
  if (anfang < 1 || anfang > Objektanzahl || Objektart[anfang] != artGruppenanfang || !satzvorhanden(anfang)) return;
  Nurberechnen = 1;
  const double l = Rahmenlinks, u = Rahmenunten, r = Rahmenrechts, o = Rahmenoben;
  hauptrahmenleeren();
  int32_t tiefe = 0;
  int32_t i = anfang;
  for (; i <= Objektanzahl; ++i) {
    if (!imzeichnungsstand(i)) continue;
    const uint8_t art = Objektart[i];
    if (art == artGruppenanfang) {
      ++tiefe;
    } else if (art == artGruppenende) {
      if (--tiefe == 0) break;
    } else if (art == artWandlinie || art == artWandumriss) {
      // wall lines without clipping
      double x1, y1, x2, y2;
      holelinie(i, x1, y1, x2, y2);
      grenzenerweitern(x1, y1);
      grenzenerweitern(x2, y2);
    } else {
      punkte(i, false, false, &grenzenerweitern);
    }
  }
  if (tiefe == 0 && i <= Objektanzahl) {
    tgruppendaten& g = gruppensatz(anfang);
    g.x1 = Rahmenlinks;
    g.y1 = Rahmenunten;
    g.x2 = Rahmenrechts;
    g.y2 = Rahmenoben;
  }
  Rahmenlinks = l;
  Rahmenunten = u;
  Rahmenrechts = r;
  Rahmenoben = o;
  Nurberechnen = 0;
}

}  // namespace kv::edit
