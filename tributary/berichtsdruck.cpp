/*
 * Lays out and runs the report's print preview without needing a window. The constructor reads the
 * sheet rectangles from the global Blattdaten, finds the area enclosing them and picks a starting
 * paper; sizes, positions and painting then follow from that area and the zoom text. Printing and
 * PDF output first stamp the foot lines, then go through the hooks of berichtsdruckdienste, where
 * an empty hook turns the step into a no-op. Sheets count from 1, and the sheet variables are
 * globals shared with the rest of the program.
 */
#include "tributary/berichtsdruck.h"

#include <algorithm>
#include <cmath>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/textzuzahl.h"
#include "files/zeichnungsdatei.h"
#include "core/dienste.h"
#include "core/zahlformat.h"
#include "platform/canvas.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "structural/projektdaten.h"
#include "structural/schriftfeld.h"

namespace kv::tributary {

using namespace kv::global;

// The order matters: the constructor takes the first entry that fits, and Papierwahl reads an odd
// index as landscape, so each "hoch" must be followed by its "quer".
const std::array<Papierformat, 12> Papierformate = {{{"A5 hoch", 148, 210},
                                                      {"A5 quer", 210, 148},
                                                      {"A4 hoch", 210, 297},
                                                      {"A4 quer", 297, 210},
                                                      {"A3 hoch", 297, 420},
                                                      {"A3 quer", 420, 297},
                                                      {"A2 hoch", 420, 594},
                                                      {"A2 quer", 594, 420},
                                                      {"A1 hoch", 594, 841},
                                                      {"A1 quer", 841, 594},
                                                      {"A0 hoch", 841, 1189},
                                                      {"A0 quer", 1189, 841}}};

namespace {

constexpr int32_t Vorschaurand = 10;  // pixels of grey around the sheets

int32_t ganz(double v) { return int32_t(std::nearbyint(v)); }

// The percentage of a zoom text, 25..400; 100 when it is no number.
int32_t prozent(const std::string& text) {
  // stoi throws on empty text or overflow and stops at the first foreign character, hence the
  // check of ende: "75%" or "75.5" gives 100, while "10" is raised to 25.
  try {
    size_t ende = 0;
    const int v = std::stoi(text, &ende);
    if (ende != text.size()) return 100;
    return std::clamp(v, 25, 400);
  } catch (...) {
    return 100;
  }
}

}  // namespace

Berichtsdruckdienste& berichtsdruckdienste() {
  static Berichtsdruckdienste d;
  return d;
}

// Blattdaten holds x, y, width and height per sheet. The extremes start inverted at ±1e300 so that
// the first sheet replaces them, and at least one sheet is always taken.
Berichtsdruck::Berichtsdruck() {
  Blaetter = std::clamp(int32_t(Blattanzahl), 1, 128);
  minx_ = miny_ = 1e300;
  maxx_ = maxy_ = -1e300;
  for (int32_t k = 1; k <= Blaetter; ++k) {
    const auto& b = Blattdaten[size_t(k)];
    minx_ = std::min(minx_, double(b[0]));
    miny_ = std::min(miny_, double(b[1]));
    maxx_ = std::max(maxx_, double(b[0]) + b[2]);
    maxy_ = std::max(maxy_, double(b[1]) + b[3]);
  }
  Massstabtext = core::zahlallgemein(Massstab);
  // the first paper every sheet fits on
  for (size_t p = 0; p < Papierformate.size(); ++p) {
    // passt() tests the member Papier, so each candidate is set before asking. For 210 x 297
    // sheets both A5 entries fail and index 2, "A4 hoch", stays; that index is also the fallback
    // when nothing fits.
    Papier = int32_t(p);
    if (passt()) break;
  }
  if (!passt()) Papier = 2;
}

// A larger percentage means fewer millimetres per pixel: at 96 dpi and 50 % it is 0.2646 * 100 /
// 50 = 0.529, so a 210 mm sheet is 397 pixels wide and the preview 417 with both margins.
double Berichtsdruck::zoom() const { return Pixelmm * 100.0 / prozent(Zoomtext); }

int32_t Berichtsdruck::breite() const { return ganz((maxx_ - minx_) / zoom()) + 2 * Vorschaurand; }
int32_t Berichtsdruck::hoehe() const { return ganz((maxy_ - miny_) / zoom()) + 2 * Vorschaurand; }

// Measured from minx_, so the leftmost sheet starts at pixel 10 wherever the report lies in the
// drawing.
int32_t Berichtsdruck::seitenlinks(int32_t k) const {
  return ganz((Blattdaten[size_t(std::clamp(k, 1, 128))][0] - minx_) / zoom()) + Vorschaurand;
}
int32_t Berichtsdruck::seitenoben(int32_t k) const {
  return ganz((Blattdaten[size_t(std::clamp(k, 1, 128))][1] - miny_) / zoom()) + Vorschaurand;
}

// Paints back to front: grey ground, white framed sheets, then the drawing's objects, which the
// white would otherwise cover.
void Berichtsdruck::malen(platform::Canvas& l) const {
  const double z = zoom();
  platform::Brush grau;
  grau.color = platform::Color(0x00A0A0A0);
  l.fillRect(platform::Rect{0, 0, breite(), hoehe()}, grau);
  platform::Brush weiss;
  weiss.color = platform::clWhite;
  platform::Brush schwarz;
  schwarz.color = platform::clBlack;
  for (int32_t k = 1; k <= Blaetter; ++k) {
    const auto& b = Blattdaten[size_t(k)];
    const platform::Rect r{seitenlinks(k), seitenoben(k), seitenlinks(k) + ganz(b[2] / z),
                           seitenoben(k) + ganz(b[3] / z)};
    l.fillRect(r, weiss);
    l.frameRect(r, schwarz);
  }
  // the world point at the preview's corner, whole millimetres as the renderer takes them
  const int32_t ux = ganz(minx_ - Vorschaurand * z), uy = ganz(miny_ - Vorschaurand * z);
  try {
    render::objektbereichzeichnen(l, 0, core::Objektanzahl, ux, uy, breite(), hoehe(), 0, 0, breite(), hoehe(), z,
                                  Massstab);
  } catch (...) {
    // the preview stays as far as it was drawn
  }
}

platform::Image Berichtsdruck::bild() const {
  platform::Image b(breite(), hoehe());
  platform::RasterCanvas l(b, platform::CanvasRole::Preview);
  malen(l);
  return b;
}

// Any other button number, such as 4, only normalises the typed text: "900" becomes "400".
// Stepping stops at the limits, so 30 less 25 gives 25.
void Berichtsdruck::zoomen(int32_t knopf) {
  int32_t p = prozent(Zoomtext);
  if (knopf == 1) p = std::max(p - 25, 25);
  if (knopf == 2) p = std::min(p + 25, 400);
  if (knopf == 3) p = 100;
  Zoomtext = std::to_string(p);
}

void Berichtsdruck::Papierwahl(int32_t index) {
  Papier = std::clamp(index, 0, int32_t(Papierformate.size()) - 1);
  if (berichtsdruckdienste().ausrichtung) berichtsdruckdienste().ausrichtung(Papier % 2 == 1);
}

bool Berichtsdruck::passt() const {
  const Papierformat& p = Papierformate[size_t(std::clamp(Papier, 0, 11))];
  for (int32_t k = 1; k <= Blaetter; ++k) {
    const auto& b = Blattdaten[size_t(k)];
    // Half a millimetre of tolerance per side. Sheets are not turned: 210 x 297 fails on "A4 quer"
    // because 297 exceeds 210.5.
    if (b[2] > p.breite + 0.5 || b[3] > p.hoehe + 0.5) return false;
  }
  return true;
}

std::string Berichtsdruck::Warnung() const { return passt() ? std::string() : "Zeichnung passt nicht aufs Blatt!"; }

// Stamps at most once, so pressing a second button does not print the lines twice. With both
// options off the flag stays unset, and a later call can still stamp.
void Berichtsdruck::fusszeilen() {
  if (gestempelt_ || (!Seitenzahl && !Datum)) return;
  gestempelt_ = true;
  int32_t erste = 1;
  try {
    erste = int32_t(std::lround(core::textzuzahl(Startseite)));
  } catch (...) {
    erste = 1;
  }
  double abstand = 10;
  try {
    abstand = std::clamp(core::textzuzahl(Fusstext), 3.0, 100.0);
  } catch (...) {
    abstand = 10;
  }
  // The current sheet's globals are pointed at each sheet in turn and put back after the loop,
  // since other code shares them.
  const int32_t bx = Blattx, by = Blatty, bb = Blattbreite, bh = Blatthoehe;
  for (int32_t k = 1; k <= Blaetter; ++k) {
    const auto& b = Blattdaten[size_t(k)];
    Blattx = b[0], Blatty = b[1], Blattbreite = b[2], Blatthoehe = b[3];
    // Counted from the top of the sheet: 297 high with a distance of 10 gives 287. The page number
    // of sheet 3 with first number 5 is 5 + 3 - 1 = 7.
    const double y = Blatthoehe - abstand;
    if (Seitenzahl)
      structural::schriftfeldtext2("Seite " + std::to_string(erste + k - 1) + Suffix, "Arial", Blattbreite - 70, y, 50,
                                   2.5, 0, 0);
    if (Datum)
      structural::schriftfeldtext(structural::heutigesdatum() + (Index.empty() ? "" : "   Index " + Index), "Arial", 20,
                                  y, 2.5, 0, 0);
  }
  Blattx = bx, Blatty = by, Blattbreite = bb, Blatthoehe = bh;
}

// False for a cancelled file name as well as for a failed write, which lets the window stay open
// after "Nur PDF erzeugen".
bool Berichtsdruck::pdferzeugen() {
  const auto& d = berichtsdruckdienste();
  const std::string datei = d.pdfdatei ? d.pdfdatei() : std::string();
  if (datei.empty() || !d.pdf) return false;
  const Papierformat& p = Papierformate[size_t(std::clamp(Papier, 0, 11))];
  return d.pdf(datei, 1, Blaetter, p.breite, p.hoehe);
}

bool Berichtsdruck::OK(bool pdf) {
  fusszeilen();
  if (pdf) pdferzeugen();
  const auto& d = berichtsdruckdienste();
  if (d.drucken && d.drucken(1, Blaetter)) Druckerfolgt = true;
  return true;
}

bool Berichtsdruck::NurPDF() {
  fusszeilen();
  return pdferzeugen();
}

void Berichtsdruck::Zeichnungspeichern() {
  const auto& d = berichtsdruckdienste();
  const std::string datei = d.zeichnungsdatei ? d.zeichnungsdatei() : std::string();
  if (datei.empty()) return;
  // The drawing writer takes its target from this shared dialog's name. Putting the old name back,
  // even after an exception, keeps the report's file name from sticking to the user's drawing.
  const std::string gemerkt = core::SaveDialog1.FileName;
  core::SaveDialog1.FileName = datei;
  try {
    files::zeichnungspeichern();
  } catch (...) {
    // the writer reported what it could not save
  }
  core::SaveDialog1.FileName = gemerkt;
}

void Berichtsdruck::Zwischenablage() const {
  if (berichtsdruckdienste().zwischenablage) berichtsdruckdienste().zwischenablage(bild());
}

}  // namespace kv::tributary
