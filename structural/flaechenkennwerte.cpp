/*
 * Lets the user draw an area with holes, computes its section properties and exports its corner
 * coordinates. Clicks collect points in the global point list; a finished outline is stored as a
 * polygon, and a hole is spliced into that same polygon through a bridge to one outline corner, so
 * the shape stays a single closed point sequence. The stored polygon is then read into the table,
 * and the properties and the export work from the table's texts. Reading a stored polygon fills
 * the same global list that collects the clicks, so each use has to copy or empty it before the
 * other begins.
 */
#include "structural/flaechenkennwerte.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/attribute.h"
#include "core/benutzereinheiten.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/textzuzahl.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "platform/canvas.h"
#include "platform/messagebox.h"
#include "render/renderer_dienste.h"
#include "structural/partnerdatei.h"
#include "structural/statikdaten.h"
#include "core/sichttransformation.h"

namespace kv::structural {

using namespace kv::global;

namespace {

Modulbeschreibung fkbeschreibung() {
  Modulbeschreibung m;
  m.kuerzel = "FK";
  m.caption = "Dateneingabe Flächenkennwerte";
  m.systemebene = "FK-System";
  m.folien = {"FK-Flächen"};
  m.flagge = &FKSystemaktiv;
  m.vorherebene = &FKPlanteil;
  m.endung = "fla";
  m.filter = "Dateien für Flächenkennwerte (*.fla)|*.fla";
  m.titel = "Speichern als Datei für Flächenkennwerte";
  m.exporttitel = "Flächenkennwerte-System exportieren";
  m.nurmitflagge = true;
  m.escabbrechen = false;
  return m;
}

int32_t fkrunde(double v) { return int32_t(std::lround(v)); }

// Two points of the drawing alike within far less than a pixel.
bool gleich(double ax, double ay, double bx, double by) {
  // The tolerance grows with the coordinates: 1e-6 near the origin, 0.05 at 50000. A clicked point
  // has been converted from screen to drawing coordinates, so exact equality could fail.
  const double t = 1e-6 * std::max({1.0, std::fabs(ax), std::fabs(ay)});
  return std::fabs(ax - bx) <= t && std::fabs(ay - by) <= t;
}

}  // namespace

std::string kennwertetext(const Flaechenwerte& w, const std::string& einheit) {
  const auto zahl = [](double v) {
    // Zero has no logarithm, so it is handled before the digits are counted.
    if (!std::isfinite(v) || v == 0) return std::string("0");
    // Keeps six significant digits: for 1234.567 the exponent is 3, the factor 10^2 and the result
    // 1234.57; for 0.0123456 the factor is 10^7.
    const double stelle = std::pow(10.0, 5 - int(std::floor(std::log10(std::fabs(v)))));
    const double r = std::nearbyint(v * stelle) / stelle;
    return core::zahlallgemein(r == 0 ? 0.0 : r, 15, 0);
  };
  return "A = " + zahl(w.flaeche) + " " + einheit + "²\nys = " + zahl(w.schwerpunkty) + "  zs = " +
         zahl(w.schwerpunktz) + " " + einheit + "\nIy = " + zahl(w.Iy) + "  Iz = " + zahl(w.Iz) + "  Iyz = " +
         zahl(w.Iyz) + " " + einheit + "⁴";
}

// Takes the corners without a repeated last point, as the modulo closes the outline. Fewer than
// three corners or zero area give a result of zeros. A bridge is run once in each direction, so
// its two contributions cancel.
Flaechenwerte flaechenwerte(const std::vector<std::array<double, 2>>& p) {
  Flaechenwerte w;
  const size_t n = p.size();
  if (n < 3) return w;
  // Sums over the edges, taken about the first point to keep the digits.
  const double y0 = p[0][0], z0 = p[0][1];
  double a = 0, sy = 0, sz = 0, iyy = 0, izz = 0, iyz = 0;
  for (size_t k = 0; k < n; ++k) {
    const double y1 = p[k][0] - y0, z1 = p[k][1] - z0;
    const double y2 = p[(k + 1) % n][0] - y0, z2 = p[(k + 1) % n][1] - z0;
    // Twice the signed area of the triangle between the first corner and this edge. For the
    // rectangle (0,0), (2,0), (2,3), (0,3) the values are 0, 6, 6, 0, hence an area of 6.
    const double c = y1 * z2 - y2 * z1;
    a += c;
    sy += (y1 + y2) * c;
    sz += (z1 + z2) * c;
    izz += (y1 * y1 + y1 * y2 + y2 * y2) * c;
    iyy += (z1 * z1 + z1 * z2 + z2 * z2) * c;
    iyz += (y1 * z2 + 2 * y1 * z1 + 2 * y2 * z2 + y2 * z1) * c;
  }
  a /= 2;
  if (a == 0) return w;
  // The direction of the outline cancels here, as numerator and denominator change sign together.
  const double ys = sy / (6 * a), zs = sz / (6 * a);
  const double vorzeichen = a < 0 ? -1 : 1;
  w.flaeche = std::fabs(a);
  w.schwerpunkty = ys + y0;
  w.schwerpunktz = zs + z0;
  // Moves the moment from the first corner to the centroid. For the 2 by 3 rectangle izz is 96 and
  // ys is 1, so Iz = 96 / 12 - 6 * 1 = 2, which equals 3 * 2^3 / 12. The sign factor makes a
  // clockwise outline give the same result.
  w.Iz = vorzeichen * izz / 12 - w.flaeche * ys * ys;
  w.Iy = vorzeichen * iyy / 12 - w.flaeche * zs * zs;
  w.Iyz = vorzeichen * iyz / 24 - w.flaeche * ys * zs;
  return w;
}

std::string flatext(const std::vector<std::array<std::string, 2>>& zeilen, bool zentimeter, bool verschieben,
                    const std::string& offsety, const std::string& offsetz) {
  std::vector<std::array<double, 2>> werte;
  double miny = std::numeric_limits<double>::infinity(), minz = miny;
  for (const auto& z : zeilen) {
    // A text that is no number throws here; Button1Click relies on this to test the table.
    werte.push_back({core::textzuzahl(z[0]), core::textzuzahl(z[1])});
    miny = std::min(miny, werte.back()[0]);
    minz = std::min(minz, werte.back()[1]);
  }
  // Without rows the minima would still be infinite and would spoil the shift.
  if (werte.empty()) miny = minz = 0;
  double sy = 0, sz = 0;
  exportverschiebung(verschieben, miny, minz, offsety, offsetz, sy, sz);
  Partnerdatei d;
  d.zeile("0,0,0");
  // A rectangle's table has five rows, the last repeating the first, so 4 is written and all five
  // pairs follow.
  d.ganzzahl(int64_t(zeilen.size()) - 1);
  for (const auto& w : werte) {
    d.zahl(w[0] - sy);
    d.zahl(w[1] - sz);
  }
  d.zeile(zentimeter ? "1" : "2");
  d.zeile(inanfuehrung(Statikbemerkung));
  d.wiederholen("\"\"", 3);
  d.wiederholen("0", 100);
  d.ganzzahl(Statikprojektnummer);
  return d.inhalt();
}

TFKDialog::TFKDialog() : Systemrahmen(fkbeschreibung()) { tabelleleeren(); }

TFKDialog& FKDialog() {
  static TFKDialog d;
  return d;
}

std::vector<std::string> TFKDialog::tabellenkopf() const {
  if (Einheitcm) return {"", "y-Koordinate [cm]", "z-Koordinate [cm]"};
  return {"", "y-Koordinate [m]", "z-Koordinate [m]"};
}

void TFKDialog::FormCreate() {
  Systemrahmen::FormCreate();
  FKSystemfarbe = 0x980000;  // red 0, green 0, blue 152
  // The callback reads the unit at the time it is called. It captures this, so the dialog has to
  // outlive its use; the static instance in FKDialog does.
  core::FKEinheit = [this] { return std::string(Einheitcm ? "cm" : "m"); };
}

void TFKDialog::pufferleeren() {
  core::Punktanzahl = 0;
  Punkte.clear();
}

// Mode 1 draws a rectangle from two corners, 2 a free polygon, 3 a hole in the current area; 0 is
// idle. Changing the mode discards points already entered.
void TFKDialog::modus(int32_t m) {
  Eingabemodus = m;
  FKEingabestufe = m;
  Erstpunkt = 1;
  Gummiband = 0;
  // Both anchors at -1 mean that no rubber band is on the screen; abbrechen tests this before it
  // erases one.
  Ankerx = Ankery = -1;
  pufferleeren();
}

void TFKDialog::FormShow() {
  Flaecheneintrag = 0;
  Kennwerte = {};
  // while the dialog is shown the renderer asks its check box whether the
  // bridges between an area and its holes are drawn
  render::FKDialog.Visible = true;
  render::FKDialog.Ankerlinienanzeigen = CheckBox2;
  Systemrahmen::FormShow();
  FKEingabestufe = 0;
  // Either a new area or a hole is on offer, never both: once there is an area, only holes can be
  // added.
  Flaechenknoepfesichtbar = !Exportaktiv;
  Lochknopfsichtbar = Exportaktiv;
}

void TFKDialog::FormClose() {
  Systemrahmen::FormClose();
  render::FKDialog.Visible = false;
}

void TFKDialog::CheckBox2Click(bool an) {
  CheckBox2 = an;
  render::FKDialog.Ankerlinienanzeigen = an;
  neuzeichnen();
  // The repaint has removed the rubber band, so there is no old position left to erase.
  Ankerx = Ankery = -1;
}

void TFKDialog::refreshtabelle(int32_t eintrag) {
  tabelleleeren();
  Tabellenzeilen = 0;
  const int32_t n = core::holepolygonpunkte(eintrag);
  Flaecheneintrag = eintrag;
  std::vector<std::array<double, 2>> punkte;
  for (int32_t k = 1; k <= n; ++k) {
    std::vector<std::string> z(3);
    z[0] = std::to_string(Tabellenzeilen + 1);
    core::koordinatenzutext(core::Punktx[size_t(k)], core::Punkty[size_t(k)], z[1], z[2]);
    // The values are taken back from the texts, so the properties belong to the digits shown and
    // exported and are in the unit chosen.
    punkte.push_back({core::textzuzahl(z[1]), core::textzuzahl(z[2])});
    zeileanhaengen(std::move(z));
  }
  // The corners just read must not pass for points the user is entering.
  core::Punktanzahl = 0;
  // flaechenwerte closes the outline itself, so the repeated last corner is dropped.
  if (punkte.size() > 1 && punkte.front() == punkte.back()) punkte.pop_back();
  Kennwerte = flaechenwerte(punkte);
}

void TFKDialog::letzteflaeche() {
  const uint8_t e = ebenesuchen("FK-System"), f = foliesuchen(e, "FK-Flächen");
  tabelleleeren();
  Tabellenzeilen = 0;
  Kennwerte = {};
  if (e == 0 || f == 0) return;
  for (int32_t i = core::Objektanzahl; i >= 1; --i)
    if (core::imzeichnungsstand(i) && core::Objektart[i] == core::artPolygon && core::holeebene(i) == e &&
        core::holeunterebene(i) == f)
      refreshtabelle(i);
}

void TFKDialog::tabelleaufbauen(uint8_t, uint8_t) {
  letzteflaeche();
  Eingabemodus = 0;
  FKEingabestufe = 0;
}

void TFKDialog::gummibandzeichnen(platform::Canvas& l, double x, double y) {
  // Needs only the first corner and the cursor, as the point list stays empty until the second
  // click of a rectangle.
  if (Eingabemodus == 1) {
    const int32_t x1 = fkrunde(Punkt1x), y1 = fkrunde(Punkt1y), x2 = fkrunde(x), y2 = fkrunde(y);
    l.moveTo(x1, y1);
    l.lineTo(x2, y1);
    l.lineTo(x2, y2);
    l.lineTo(x1, y2);
    l.lineTo(x1, y1);
    return;
  }
  if (core::Punktanzahl == 0) return;
  l.moveTo(fkrunde(core::Punktx[1]), fkrunde(core::Punkty[1]));
  // Redraws the whole chain entered so far and then the open piece to the cursor.
  for (int32_t k = 2; k <= core::Punktanzahl; ++k) l.lineTo(fkrunde(core::Punktx[size_t(k)]), fkrunde(core::Punkty[size_t(k)]));
  l.lineTo(fkrunde(x), fkrunde(y));
}

void TFKDialog::flaecheanlegen(int16_t stift) {
  // Opened before the polygon is added, so that its creation stamp below carries the new step and
  // one undo removes it.
  core::undoschrittanlegen();
  setlayer("FK-System");
  setsublayer("FK-Flächen");
  const int16_t linienstil = Zeichenlinienstil;
  const int8_t altstift = Zeichenstift;
  const uint8_t fuellart = Fuellart;
  // The new polygon takes pen, line style and fill from these globals; the user's own settings are
  // restored afterwards.
  Zeichenstift = int8_t(stift);
  Zeichenlinienstil = 1;
  Fuellart = 1;
  core::polygonanlegen(FKSystemfarbe, 0);
  Fuellart = fuellart;
  const int32_t n = core::Objektanzahl;
  core::setzerand(n, 0);
  core::setzetransparenz(n, 0);
  core::setzerandfarbe(n, FKSystemfarbe);
  core::setzeerstellstempel(n, core::Undoschritt);
  core::setzesicherungsstempel(n, 0);
  Zeichenlinienstil = linienstil;
  Zeichenstift = altstift;
  // Comes last because it reads the finished polygon back through Objektanzahl, which still points
  // at it.
  flaecheende();
}

void TFKDialog::flaecheende() {
  refreshtabelle(core::Objektanzahl);
  systemzustand(true);
  // Undo is offered only for steps above Undogrenze, the same bound that SpeedButton25Click
  // checks.
  Schrittzuruecksichtbar = Undogrenze < core::Undoschritt;
  Flaechenknoepfesichtbar = false;
  Lochknopfsichtbar = true;
  Eingabemodus = 0;
  FKEingabestufe = 0;
  neuzeichnen();
  Ankerx = Ankery = -1;
  Erstpunkt = 1;
  Gummiband = 0;
  Punkt1x = Punkt1y = 0;
  pufferleeren();
}

// The click coordinates passed in are ignored: Punkt1 and Punkt2 must already hold the position.
// Erstpunkt = 1 waits for the first click; after that Gummiband = 1 lets the following clicks add
// points or finish a rectangle.
void TFKDialog::PaintBox1MouseDown(Maustaste taste, int32_t, int32_t) {
  if (taste == Maustaste::Rechts) {
    abbrechen();
    return;
  }
  if (taste != Maustaste::Links) return;
  auto anhaengen = [](double x, double y) {
    // Stops two short of the limit, which leaves room for the closing point that abbrechen
    // appends.
    if (core::Punktanzahl >= core::Punktlistenmaximum - 2) return;
    ++core::Punktanzahl;
    core::Punktx[core::Punktanzahl] = x;
    core::Punkty[core::Punktanzahl] = y;
  };
  if (Erstpunkt == 1) {
    if (Eingabemodus == 1) {
      Erstpunkt = 0;
      Gummiband = 1;
    } else if (Eingabemodus == 2) {
      core::Punktanzahl = 0;
      anhaengen(Punkt1x, Punkt1y);
      Erstpunkt = 0;
      Gummiband = 1;
    } else if (Eingabemodus == 3 && Flaecheneintrag > 0) {
      const double wx = core::weltx(Punkt1x), wy = core::welty(Punkt1y);
      const int32_t n = core::holepolygonpunkte(Flaecheneintrag);
      int32_t k = 0;
      // A hole has to start on a corner of the outline. The first match wins, so the corner that
      // stands at both ends is found as number 1.
      for (int32_t j = 1; j <= n && k == 0; ++j)
        if (gleich(core::Punktx[size_t(j)], core::Punkty[size_t(j)], wx, wy)) k = j;
      // The list still holds the outline's corners, so it is emptied before the hole's points go
      // in, and also when no corner was hit.
      core::Punktanzahl = 0;
      if (k == 0) return;
      Lochanfang = k;
      anhaengen(Punkt1x, Punkt1y);
      Erstpunkt = 0;
      Gummiband = 1;
    }
    return;
  }
  if (Gummiband != 1) return;
  if (Eingabemodus == 1) {
    core::Punktanzahl = 0;
    anhaengen(Punkt1x, Punkt1y);
    anhaengen(Punkt2x, Punkt1y);
    anhaengen(Punkt2x, Punkt2y);
    anhaengen(Punkt1x, Punkt2y);
    // The first corner is repeated, so the rectangle is stored closed with five points.
    anhaengen(Punkt1x, Punkt1y);
    flaecheanlegen(1);
  } else if (Eingabemodus == 2 || Eingabemodus == 3) {
    const int32_t n = core::Punktanzahl;
    // A second click on the same spot adds nothing, which avoids edges of zero length.
    if (n >= 1 && (Punkt2x != core::Punktx[size_t(n)] || Punkt2y != core::Punkty[size_t(n)])) {
      anhaengen(Punkt2x, Punkt2y);
      Punkt1x = Punkt2x;
      Punkt1y = Punkt2y;
    }
    Ankerx = Ankery = -1;
    neuzeichnen();
  }
}

// A right click finishes as well as cancels: a polygon with at least three points is closed and
// stored, a hole with enough points is spliced in, and anything less is discarded.
void TFKDialog::abbrechen() {
  if (Gummiband == 1 && (Ankerx != -1 || Ankery != -1)) altepositionloeschen2();
  Ankerx = Ankery = -1;
  if (Eingabemodus == 2 && core::Punktanzahl >= 3) {
    const int32_t n = core::Punktanzahl;
    // Closes the outline unless the user has already ended on the first point.
    if (core::Punktx[size_t(n)] != core::Punktx[1] || core::Punkty[size_t(n)] != core::Punkty[1]) {
      ++core::Punktanzahl;
      core::Punktx[core::Punktanzahl] = core::Punktx[1];
      core::Punkty[core::Punktanzahl] = core::Punkty[1];
    }
    flaecheanlegen(0);
    return;
  }
  // A hole needs at least three points of its own; anything less leaves the
  // outline as it is.
  if (Eingabemodus == 3 && core::Punktanzahl >= 4 && Flaecheneintrag > 0) {
    lochspleissen();
    return;
  }
  pufferleeren();
  Erstpunkt = 1;
  Gummiband = 0;
  neuzeichnen();
}

// With outline A B C D A, a start at C and hole points H2 H3 H4, the list becomes A B C H2 H3 H4
// H2 C D A. The bridge from C to H2 is thus run out and back.
void TFKDialog::lochspleissen() {
  // H1 the outline corner, H2 .. Hm the hole; closed back to H2, then H1.
  std::vector<std::array<double, 2>> loch;
  // Converted and copied first, because reading the outline below refills the global list.
  for (int32_t k = 1; k <= core::Punktanzahl; ++k)
    loch.push_back({core::weltx(core::Punktx[size_t(k)]), core::welty(core::Punkty[size_t(k)])});
  // A hole already ended on its own first point is not closed a second time.
  if (loch.back() != loch[1]) loch.push_back(loch[1]);
  loch.push_back(loch[0]);
  core::Punktanzahl = 0;
  Schrittzuruecksichtbar = true;
  // The splice is made on the entry returned here, which becomes the current area; 0 leaves the
  // outline unchanged.
  const int32_t e = core::undokopieanlegen(Flaecheneintrag);
  if (e == 0) return;
  Flaecheneintrag = e;
  const int32_t n = core::holepolygonpunkte(Flaecheneintrag);
  std::vector<std::array<double, 2>> p;
  for (int32_t j = 1; j <= n; ++j) p.push_back({core::Punktx[size_t(j)], core::Punkty[size_t(j)]});
  // Tells whether a corner also occurs elsewhere in the outline, as the start corner and corners
  // carrying a bridge do.
  auto mehrfach = [&](size_t pos) {
    for (size_t j = 0; j < p.size(); ++j)
      if (j != pos && p[j] == p[pos]) return true;
    return false;
  };
  size_t k = size_t(std::clamp(Lochanfang, 1, n));  // 1-based
  const bool vorher = k > 1 && mehrfach(k - 2);
  const bool nachher = k < size_t(n) && mehrfach(k);
  std::vector<std::array<double, 2>> neu(p.begin(), p.begin() + long(k - 1));
  // The start corner is about to become a repeated point. If its neighbour is one too, a midpoint
  // separates them: a hole at B in A B C D A gives A M B and so on, since A stands at both ends.
  // The midpoint lies on the edge and leaves the area unchanged.
  if (vorher) neu.push_back({(p[k - 2][0] + p[k - 1][0]) / 2, (p[k - 2][1] + p[k - 1][1]) / 2});
  neu.push_back(p[k - 1]);
  for (size_t j = 1; j < loch.size(); ++j) neu.push_back(loch[j]);
  if (nachher) neu.push_back({(p[k - 1][0] + p[k][0]) / 2, (p[k - 1][1] + p[k][1]) / 2});
  for (size_t j = k; j < p.size(); ++j) neu.push_back(p[j]);
  // Tested before anything is written, as the global lists hold no more than this; the undo then
  // takes back the copy made above.
  if (neu.size() > size_t(core::Punktlistenmaximum)) {
    platform::messageBox("Die Fläche hat zu viele Punkte; das Loch wurde nicht eingefügt.", platform::MsgIcon::Warning,
                         platform::MsgButtons::OK);
    core::undoausfuehren();
    return;
  }
  for (size_t j = 0; j < neu.size(); ++j) {
    // The vector counts from 0, the global lists from 1.
    core::Punktx[j + 1] = neu[j][0];
    core::Punkty[j + 1] = neu[j][1];
  }
  core::setzepolygonpunkte(Flaecheneintrag, int32_t(neu.size()));
  core::Punktanzahl = 0;
  neuzeichnen();
  refreshtabelle(Flaecheneintrag);
  Ankerx = Ankery = -1;
  Erstpunkt = 1;
  Gummiband = 0;
  Punkt1x = Punkt1y = 0;
  pufferleeren();
}

void TFKDialog::SpeedButton25Click() {
  if (Undogrenze >= core::Undoschritt) return;
  core::undoausfuehren();
  neuzeichnen();
  // Undo may have changed or removed the area shown, so the table is rebuilt from the drawing.
  letzteflaeche();
  if (core::Undoschritt == Undogrenze) Schrittzuruecksichtbar = false;
}

void TFKDialog::SpeedButton7Click() {
  Systemrahmen::SpeedButton7Click();
  Flaechenknoepfesichtbar = true;
  Lochknopfsichtbar = false;
  Flaecheneintrag = 0;
  Kennwerte = {};
  Eingabemodus = 0;
  FKEingabestufe = 0;
}

void TFKDialog::RadioGroup1Click(bool zentimeter) {
  // Repeating the current unit must not scale the numbers again.
  if (zentimeter == Einheitcm) return;
  const double f = zentimeter ? 100 : 0.01;
  Einheitcm = zentimeter;
  Tabelle[0] = tabellenkopf();
  for (int32_t r = 1; r <= Tabellenzeilen && size_t(r) < Tabelle.size(); ++r)
    for (int c = 1; c <= 2; ++c) {
      try {
        // The texts are scaled in place, 1.25 m becoming 125 cm. A cell that is no number stays as
        // it is, whereas an unreadable offset below becomes 0.
        Tabelle[size_t(r)][size_t(c)] = anzeigezahl(core::textzuzahl(Tabelle[size_t(r)][size_t(c)]) * f);
      } catch (const core::Konvertierungsfehler&) {
      }
    }
  for (std::string* o : {&Offset1, &Offset2}) {
    try {
      *o = anzeigezahl(core::textzuzahl(*o) * f);
    } catch (const core::Konvertierungsfehler&) {
      *o = "0";
    }
  }
  // The properties are computed anew because each scales differently: from m to cm the area grows
  // by 10^4 and the moments by 10^8.
  if (Flaecheneintrag > 0) {
    std::vector<std::array<double, 2>> punkte;
    for (int32_t r = 1; r <= Tabellenzeilen; ++r)
      punkte.push_back({core::textzuzahl(Tabelle[size_t(r)][1]), core::textzuzahl(Tabelle[size_t(r)][2])});
    if (punkte.size() > 1 && punkte.front() == punkte.back()) punkte.pop_back();
    Kennwerte = flaechenwerte(punkte);
  }
}

void TFKDialog::Shape1MouseDown(bool gewaehlt, int32_t farbe) {
  if (gewaehlt) FKSystemfarbe = farbe;
}

bool TFKDialog::Button1Click() {
  std::vector<std::array<std::string, 2>> zeilen;
  for (int32_t r = 1; r <= Tabellenzeilen && size_t(r) < Tabelle.size(); ++r)
    zeilen.push_back({Tabelle[size_t(r)][1], Tabelle[size_t(r)][2]});
  // A trial run whose result is dropped. With no shift and offsets of 0, a conversion error can
  // only come from the table, so the message can name it.
  try {
    (void)flatext(zeilen, Einheitcm, false, "0", "0");
  } catch (const core::Konvertierungsfehler& e) {
    platform::messageBox(std::string("Die Koordinatentabelle enthält einen ungültigen Zahlenwert: ") + e.what(),
                         platform::MsgIcon::Error, platform::MsgButtons::OK);
    return false;
  }
  return partnerexport([&] { return flatext(zeilen, Einheitcm, Ursprungverschieben, Offset1, Offset2); });
}

}  // namespace kv::structural
