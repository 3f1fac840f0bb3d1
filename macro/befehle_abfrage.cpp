// Object queries and symbols: areas and hit tests of macro polygons, a
// distance dimension, picking a line, an arc or a symbol in the drawing,
// project data and program state, the dimension text position, and placing
// a symbol file or a named group with the mouse.
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/bemassung.h"
#include "core/dienste.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/projektdaten.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "edit/auswerten.h"
#include "edit/gruppebilden.h"
#include "macro/abfragesymbole.h"
#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"
#include "macro/makrodienste.h"
#include "macro/warten.h"
#include "macro/makroeditor.h"
#include "macro/makrofehler.h"
#include "macro/makrozeichnen.h"
#include "macro/makrozustand.h"
#include "macro/maschine.h"
#include "macro/unterstuetzung.h"
#include "platform/graphics.h"
#include "core/sichttransformation.h"

namespace kv::macro {

using namespace kv::global;

namespace {

// The version of the macro language the editor shows.
constexpr const char* Makrosprachversion = "17.0";

// Operand pair i, i+1 of n as a world point.
void weltpunkt(int32_t n, int32_t i, double& x, double& y) {
  makrozuwelt(zahloperand(n, i), zahloperand(n, i + 1), x, y);
}

// A point count read from the stack; the buffer must hold one more point
// (the area routines close the polygon).
int32_t punktzahl(int32_t n, int32_t i) {
  const int32_t k = ganzzahloperand(n, i);
  if (k >= core::Punktlistenmaximum) throw core::Konvertierungsfehler("zu viele Punkte");
  return k < 0 ? 0 : k;
}

// The `k` pairs below the top `oben` entries, top pair first, into the point
// buffer (world).
void paareinpuffer(int32_t k, int32_t oben) {
  const int32_t n = oben + 2 * k;
  for (int32_t p = 1; p <= k; ++p) {
    const int32_t i = n - oben - 2 * p;  // the pair p-th from the top
    weltpunkt(n, i, core::Punktx[size_t(p)], core::Punkty[size_t(p)]);
  }
  Makropunktanzahl = uint16_t(k);
}

// The area of the first k buffer points in square world units: closed,
// absolute, rounded to 1/1000.
double pufferflaeche(int32_t k) {
  double summe = 0;
  for (int32_t p = 1; p <= k; ++p) {
    const int32_t q = p == k ? 1 : p + 1;
    summe += core::Punktx[size_t(p)] * core::Punkty[size_t(q)] - core::Punktx[size_t(q)] * core::Punkty[size_t(p)];
  }
  return std::round(std::fabs(summe / 2) * 1000) / 1000;
}

void MEASURE(const std::string&) {
  if (!genugoperanden(1)) return;
  const int32_t k = punktzahl(1, 0);
  if (!genugoperanden(1 + 2 * k)) return;
  paareinpuffer(k, 1);
  ergebnis(1 + 2 * k, zahltext(pufferflaeche(k)));
}

void MEASURELINE(const std::string&) {
  if (!genugoperanden(6)) return;
  double x1, y1, x2, y2, x3, y3;
  weltpunkt(6, 0, x1, y1);
  weltpunkt(6, 2, x2, y2);
  weltpunkt(6, 4, x3, y3);
  nimm(6);
  // the adder takes drawing-area pixels
  const double p1x = pixelx(x1), p1y = pixely(y1), p2x = pixelx(x2), p2y = pixely(y2);
  const double p3x = pixelx(x3), p3y = pixely(y3);
  double fx = 0, fy = 0;
  core::lotfusspunkt(p1x, p1y, p2x, p2y, p3x, p3y, fx, fy);
  Fangpunktx = fx;
  Fangpunkty = fy;
  makroundoschritt();
  const uint8_t zusatz = Masszusatzflag;
  Masszusatzflag = 0;
  Eingabetext.clear();
  const int32_t vorher = core::Objektanzahl;
  core::bemassunganlegen(2, Zeichenfarbe, p1x, p1y, p2x, p2y, p3x + (p1x - fx), p3y + (p1y - fy), p3x + (p2x - fx),
                         p3y + (p2y - fy), 0, 0);
  Masszusatzflag = zusatz;
  makroneueobjekte(vorher);
}

void CHECKAREA(const std::string&) {
  if (!genugoperanden(3)) return;
  double x, y;
  weltpunkt(3, 1, x, y);
  const int32_t k = punktzahl(3, 0);
  if (!genugoperanden(3 + 2 * k)) return;
  paareinpuffer(k, 3);
  ergebnis(3 + 2 * k, wahrheitstext(polygontest(x, y)));
}

void CHECKLINE(const std::string&) {
  if (!genugoperanden(6)) return;
  double xa, ya, xb, yb, x, y;
  weltpunkt(6, 0, xa, ya);
  weltpunkt(6, 2, xb, yb);
  weltpunkt(6, 4, x, y);
  ergebnis(6, wahrheitstext(linientest(x, y, xa, ya, xb, yb)));
}

void wartenbeginnen() { makrowartenbeginnen(); }

// A plain pick with one of the three pick switches.
void waehlenundwarten(uint8_t& schalter) {
  Makrolinienmodus = Makroboxmodus = Makrorechteckmodus = Makrorahmenmodus = 0;
  Cursorliniewaehlen = Cursorbogenwaehlen = Cursorgruppewaehlen = 0;
  schalter = 1;
  wartenbeginnen();
}

void GETLINE(const std::string&) { waehlenundwarten(Cursorliniewaehlen); }
void GETARC(const std::string&) { waehlenundwarten(Cursorbogenwaehlen); }
void GETSYMBOL(const std::string&) { waehlenundwarten(Cursorgruppewaehlen); }

void GETPINFO(const std::string& wort) {
  if (!genugoperanden(2)) return;
  const std::string itext = operand(2, 0), vtext = operand(2, 1);
  nimm(2);
  int32_t i = 0, v = 0;
  try {
    i = core::standardganzzahl(itext);
    v = core::standardganzzahl(vtext);
  } catch (const std::exception&) {
    psfehler(5, grossbuchstaben(wort));
    return;
  }
  auto& zellen = core::Projektdaten.Zellen;
  if (i < 0) {
    // i = INT32_MIN has no positive counterpart: no row either way
    if (i < -(core::Projektdatenzeilen - 1)) {
      psfehler(5, grossbuchstaben(wort));
      return;
    }
    zellen[size_t(-i)][1] = ganzzahltext(v);
    return;
  }
  const uint32_t farbe = platform::colorToRGB(platform::Color(Zeichenfarbe));
  switch (i) {
    case 32: push(Makrosprachversion); return;
    case 48: push(Makropfad); return;
    case 49: push(ganzzahltext(Zeichenstift)); return;
    case 50: push(ganzzahltext(Zeichenlinienstil)); return;
    case 51: push(ganzzahltext(farbe & 0xFF)); return;
    case 52: push(ganzzahltext((farbe >> 8) & 0xFF)); return;
    case 53: push(ganzzahltext((farbe >> 16) & 0xFF)); return;
    case 54: push(ganzzahltext(aktuellesPlanteil)); return;
    case 55: push(ganzzahltext(aktuelleFolie)); return;
    default: break;
  }
  if (i < 48)
    push(zellen[size_t(i)][v > 0 ? 0 : 1]);
  else
    push("");
}

void SETMASPOS(const std::string&) {
  if (!genugoperanden(1)) return;
  const double k = std::trunc(zahloperand(1, 0));
  nimm(1);
  if (k == 0 || k == 1 || k == 2) Masszahlposition = uint8_t(k);
}

void MOVESYMBOL(const std::string&) {
  if (!genugoperanden(4)) return;
  const std::string name = operand(4, 0);
  Platzierung platz;
  platz.modus = ganzzahloperand(4, 1);
  const int32_t anker = ganzzahloperand(4, 2);
  const std::string ankertext = operand(4, 2);
  const bool option = operand(4, 3) != "0";
  nimm(4);
  const auto& z = makrozustand();
  if (ankertext == "5") {
    Makrobezugspunktx = Einfuegepunktx = z.aktuellx;
    Makrobezugspunkty = Einfuegepunkty = z.aktuelly;
  }
  Makroloeschen = option ? 1 : 0;
  if (!platzierungnehmen(platz)) return;
  Makroverschiebebezug = anker < 0 || anker > 5 ? 0 : uint8_t(anker);
  Einfuegebezug = int16_t(Makroverschiebebezug);

  if (grossbuchstaben(name).find(".KXS") != std::string::npos) {
    const std::string datei = symboldateisuchen(name);
    if (datei.empty()) {
      psfehler(20, name);
      return;
    }
    Makrorahmenmodus = 1;
    symboleinlesen(datei);
    symbolmassstabangleichen();
  } else {
    Makrorahmenmodus = 1;
    edit::gruppenachnamemarkieren(name);
    edit::markierungauswerten();
    // a group of the drawing changes in place: keep it for undo
    if ((platz.breite > 0 && platz.hoehe > 0) || platz.winkel != 0) core::undokopieanlegen();
  }
  platzierunganwenden(platz);

  auswahlrahmensetzen();
  Makrolinienmodus = Makroboxmodus = Makrorechteckmodus = 0;
  Cursorliniewaehlen = Cursorbogenwaehlen = Cursorgruppewaehlen = 0;
  Makrorahmenmodus = 1;
  Eingabepunktx = core::ursprungpixelx() + std::round(pixelx(z.aktuellx));
  Eingabepunkty = core::ursprungpixely() + std::round(pixely(z.aktuelly));
  wartenbeginnen();
}

}  // namespace

void abfragebefehleinstallieren() {
  befehlregistrieren("MEASURE", MEASURE);
  befehlregistrieren("MEASURELINE", MEASURELINE);
  befehlregistrieren("CHECKAREA", CHECKAREA);
  befehlregistrieren("CHECKLINE", CHECKLINE);
  befehlregistrieren("GETLINE", GETLINE);
  befehlregistrieren("GETARC", GETARC);
  befehlregistrieren("GETSYMBOL", GETSYMBOL);
  befehlregistrieren("GETPINFO", GETPINFO);
  befehlregistrieren("SETMASPOS", SETMASPOS);
  befehlregistrieren("MOVESYMBOL", MOVESYMBOL);
}

}  // namespace kv::macro
