/*
 * Suspends a macro run until a click and turns that click into values the macro can read. Starting
 * the wait saves the tool code and switches tools; taking the answer converts the clicked point
 * and the picked object to macro coordinates, writes system variables, pushes object numbers or
 * symbol names, and restores the tool code. Everything between the two steps lives in global
 * variables, so the pick modes must be set beforehand and stay unchanged until the answer is
 * taken.
 */
#include "macro/warten.h"

#include <cmath>

#include "core/attribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "macro/ausfuehren.h"
#include "macro/makrodienste.h"
#include "macro/makroeditor.h"
#include "macro/maschine.h"
#include "core/sichttransformation.h"

namespace kv::macro {

namespace {

// Red is the lowest byte: 0xFF8040 gives 64 for shift 0, 128 for shift 8 and 255 for shift 16.
std::string wartefarbanteil(int32_t farbe, int schiebung) {
  return std::to_string((uint32_t(farbe) >> schiebung) & 0xFFu);
}

// Object numbers start at 1, so 0 or a negative number means nothing was picked.
bool objektgueltig(int32_t e) { return e >= 1 && e <= core::Eintraganzahl; }

// Macro coordinates of a world point, not turned.
double makrox(double x, double s) { return (x - global::Bezugspunktx) * s * global::Einheitenfaktor; }
// The subtraction is reversed against x, which flips the axis: with reference 100 and both factors
// 1, world y 70 becomes 30.
double makroy(double y, double s) { return (global::Bezugspunkty - y) * s * global::Einheitenfaktor; }

// Both ends are included, so the variables to clear must have consecutive numbers.
void nullsetzen(int32_t von, int32_t bis) {
  for (int32_t z = von; z <= bis; ++z) systemvariablesetzen(z, "0");
}

// Ignores case and removes one ending only: "a.kxs.det" becomes "a.kxs".
std::string endung_abschneiden(std::string name) {
  if (name.size() >= 4) {
    const std::string ende = grossbuchstaben(std::string_view(name).substr(name.size() - 4));
    if (ende == ".KXS" || ende == ".DET") name.resize(name.size() - 4);
  }
  return name;
}

}  // namespace

void makrowartenbeginnen() {
  using namespace kv::global;
  auto& d = makrodienste();
  if (d.temporaereszeichnungloeschen) d.temporaereszeichnungloeschen();
  // Saved before the switch to 39. A second start before the answer would save 39 and lose the
  // user's tool.
  Makrofunktionscode = int16_t(Funktionscode);
  Funktionscode = 39;
  if (d.funktionstarten) d.funktionstarten();
  Makrowartet = 1;
  // a run from a file keeps the editor hidden and stops its colouring timer
  if (!Makrodatei.empty())
    makroeditor().Timer1Enabled = false;
  else if (d.editorschliessen)
    d.editorschliessen();
}

bool makropickmodus() {
  using namespace kv::global;
  // Wants both the waiting state and a pick mode; a wait for a mere point gives false.
  return Makrowartet == 1 && (Cursorliniewaehlen == 1 || Cursorbogenwaehlen == 1 || Cursorgruppewaehlen == 1);
}

void klickantwortuebernehmen() {
  using namespace kv::global;
  const double s = befehlsmassstabberechnen();
  const int32_t objekt = aktuellesObjekt;
  Cursorobjekt = objekt;
  const bool gewaehlt = objektgueltig(objekt);
  // Pushed even when the number is not valid, so the macro finds one value on the stack after
  // every line or arc pick.
  if (Cursorliniewaehlen == 1 || Cursorbogenwaehlen == 1) push(std::to_string(objekt));

  // the clicked pixel to world, turned back by the coordinate system's angle
  double x = core::weltx(Punkt1x);
  double y = core::welty(Punkt1y);
  if (Koordinatenwinkel != 0) {
    // The angle is negated to undo the turn. At 90 degrees sn is -1 and cs 0, so an offset of (10,
    // 0) from the reference point becomes (0, 10).
    const double w = -double(Koordinatenwinkel) * M_PI / 180;
    const double sn = std::sin(w), cs = std::cos(w);
    const double dx = x - Bezugspunktx, dy = y - Bezugspunkty;
    x = Bezugspunktx + dx * cs + dy * sn;
    y = Bezugspunkty + dy * cs - dx * sn;
  }
  // Infinite or NaN results are stored as "0", so the variables hold no text that is not a number.
  auto zahl = [](double v) { return std::isfinite(v) ? zahltext(v) : std::string("0"); };
  systemvariablesetzen(Zeile_cursorx, zahl(makrox(x, s)));
  systemvariablesetzen(Zeile_cursory, zahl(makroy(y, s)));
  systemvariablesetzen(Zeile_mousebutton, std::to_string(Cursorergebnis));

  if (Cursorliniewaehlen == 1) {
    if (gewaehlt) {
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      core::holelinie(objekt, x1, y1, x2, y2);
      int32_t farbe = 0;
      core::holezeichenfarbe(objekt, farbe);
      const int8_t stift = core::holeobjektstift(objekt);
      systemvariablesetzen(Zeile_linex1, zahl(makrox(x1, s)));
      systemvariablesetzen(Zeile_liney1, zahl(makroy(y1, s)));
      systemvariablesetzen(Zeile_linex2, zahl(makrox(x2, s)));
      systemvariablesetzen(Zeile_liney2, zahl(makroy(y2, s)));
      // The pen is a signed byte; the cast keeps a value above 127 from becoming a negative index.
      systemvariablesetzen(Zeile_linewidth, zahl(Stiftbreite[uint8_t(stift)]));
      systemvariablesetzen(Zeile_linestyle, std::to_string(core::holelinienart(objekt)));
      systemvariablesetzen(Zeile_linered, wartefarbanteil(farbe, 0));
      systemvariablesetzen(Zeile_linegreen, wartefarbanteil(farbe, 8));
      systemvariablesetzen(Zeile_lineblue, wartefarbanteil(farbe, 16));
    } else {
      nullsetzen(Zeile_linex1, Zeile_liney2);
    }
  }
  if (Cursorbogenwaehlen == 1) {
    if (gewaehlt) {
      double mx = 0, my = 0, rx = 0, ry = 0;
      float w1 = 0, w2 = 0, w3 = 0;
      core::holebogen(objekt, mx, my, rx, ry, w1, w2, w3);
      int32_t farbe = 0;
      core::holezeichenfarbe(objekt, farbe);
      const int8_t stift = core::holeobjektstift(objekt);
      systemvariablesetzen(Zeile_arcxm, zahl(makrox(mx, s)));
      systemvariablesetzen(Zeile_arcym, zahl(makroy(my, s)));
      // Radii are lengths: they are scaled but, unlike the centre, not shifted by the reference
      // point.
      systemvariablesetzen(Zeile_arcrx, zahl(rx * s * Einheitenfaktor));
      systemvariablesetzen(Zeile_arcry, zahl(ry * s * Einheitenfaktor));
      // Angles are passed on without scale or unit factor.
      systemvariablesetzen(Zeile_arcw1, zahl(w1));
      systemvariablesetzen(Zeile_arcw2, zahl(w2));
      systemvariablesetzen(Zeile_arcw3, zahl(w3));
      systemvariablesetzen(Zeile_arcwidth, zahl(Stiftbreite[uint8_t(stift)]));
      systemvariablesetzen(Zeile_arcstyle, std::to_string(core::holelinienart(objekt)));
      systemvariablesetzen(Zeile_acred, wartefarbanteil(farbe, 0));
      systemvariablesetzen(Zeile_arcgreen, wartefarbanteil(farbe, 8));
      systemvariablesetzen(Zeile_arcblue, wartefarbanteil(farbe, 16));
    } else {
      nullsetzen(Zeile_arcxm, Zeile_arcry);
    }
  }
  if (Cursorgruppewaehlen == 1) {
    // The number is checked first, so the object type is read only for an existing entry; anything
    // but a group start counts as no symbol.
    if (gewaehlt && core::holeobjektart(objekt) == core::artGruppenanfang) {
      push(endung_abschneiden(core::holegruppenname(objekt)));
    } else {
      nullsetzen(Zeile_linex1, Zeile_liney2);
      // Either branch pushes exactly one text, which keeps the stack depth the same for hit and
      // miss.
      push("nosymbol");
    }
  }
  // The modes are cleared last because the branches above still read them; left set, they would
  // affect the next wait.
  Makrowartet = 0;
  Cursorliniewaehlen = Cursorbogenwaehlen = Cursorgruppewaehlen = 0;
  // Undoes the signed storage: a code of 40000 was kept as -25536 and becomes 40000 again.
  Funktionscode = uint16_t(Makrofunktionscode);
}

}  // namespace kv::macro
