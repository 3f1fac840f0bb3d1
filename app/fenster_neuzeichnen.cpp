// Main window: repaint of the drawing area and the draw of a single entry.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/auswahlrahmen.h"
#include "app/fadenkreuz.h"
#include "app/fenster.h"
#include "core/fenster_dienste.h"
#include "app/fenster_zustand.h"
#include "app/lineal.h"
#include "core/clipping.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "edit/auswerten.h"
#include "layers/drawing/uebersicht.h"
#include "platform/system.h"
#include "render/fuellung.h"
#include "render/renderer.h"
#include "render/renderer_dienste.h"
#include "core/sichttransformation.h"

namespace kv::app {

using namespace kv::global;
using platform::BrushStyle;
using platform::Canvas;
using platform::Color;
using platform::PenMode;

namespace {

constexpr Color Papiergrau = platform::rgb(232, 232, 232);

// Pixels are rounded at the drawing call (halves to even) and kept within a
// range every canvas handles; a point that far out lies outside any area.
int32_t pix(double v) {
  if (!std::isfinite(v)) return v < 0 ? -1000000 : 1000000;
  v = std::nearbyint(v);
  return int32_t(std::clamp(v, -1000000.0, 1000000.0));
}
int32_t bildx(double weltx) { return pix(core::pixelx(weltx)); }
int32_t bildy(double welty) { return pix(core::pixely(welty)); }

void stift(Canvas& c, Color farbe, int32_t breite, PenMode modus) {
  platform::Pen p = c.pen();
  p.color = farbe;
  p.width = breite;
  p.style = platform::PenStyle::Solid;
  p.mode = modus;
  c.setPen(p);
}

void pinsel(Canvas& c, Color farbe, BrushStyle stil) {
  platform::Brush b;
  b.color = farbe;
  b.style = stil;
  c.setBrush(b);
}

void neuzeichnenlinie(Canvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  c.moveTo(x1, y1);
  c.lineTo(x2, y2);
}

// The overlay pen of the drawing area.
void neuzeichnenxorstift(Canvas& c) {
  c.setPenMode(PenMode::Xor);
  c.setPenWidth(1);
  c.setBrushStyle(BrushStyle::Clear);
}

// Background: the paper of the layout view with the sheet and the printer's
// unprintable bands, or a white area.
void hintergrundzeichnen(Canvas& c, int32_t breite, int32_t hoehe) {
  if (Layoutansicht != 1) {
    stift(c, platform::clBlack, 1, PenMode::Copy);
    pinsel(c, platform::clWhite, BrushStyle::Solid);
    c.rectangle(0, 0, breite, hoehe);
    return;
  }
  stift(c, platform::clBlack, 1, PenMode::Copy);
  const int32_t l = bildx(Blattx), t = bildy(Blatty);
  const int32_t r = bildx(double(Blattx) + Blattbreite), b = bildy(double(Blatty) + Blatthoehe);
  const platform::Brush grau{Papiergrau, BrushStyle::Solid, nullptr};
  // paper around the sheet, each band only where that side of the sheet is inside the area
  if (t > 0) c.fillRect({0, 0, breite, std::min(t, hoehe)}, grau);
  if (b < hoehe) c.fillRect({0, std::max(b, 0), breite, hoehe}, grau);
  if (l > 0) c.fillRect({0, std::max(t, 0), std::min(l, breite), std::min(b, hoehe)}, grau);
  if (r < breite) c.fillRect({std::max(r, 0), std::max(t, 0), breite, std::min(b, hoehe)}, grau);

  const bool kanteinnen = (l >= 0 && l < breite) || (r >= 0 && r <= breite) || (t >= 0 && t < hoehe) ||
                          (b >= 0 && b <= hoehe);
  const bool deckt = l < 0 && t < 0 && r > breite && b > hoehe;
  pinsel(c, platform::clWhite, BrushStyle::Solid);
  if (deckt) {
    c.rectangle(0, 0, breite, hoehe);
  } else if (kanteinnen) {
    c.rectangle(l, t, r, b);
    // shadow one pixel right and down
    c.moveTo(l + 1, b);
    c.lineTo(r, b);
    c.lineTo(r, t);
    neuzeichnenlinie(c, l, b - 1, l, t);
    neuzeichnenlinie(c, l, t, r, t);
  }

  if (Druckrandoben != 0 || Druckrandunten != 0 || Druckrandlinks != 0 || Druckrandrechts != 0) {
    const int32_t ro = pix(core::pixellaenge(Druckrandoben)), ru = pix(core::pixellaenge(Druckrandunten));
    const int32_t rl = pix(core::pixellaenge(Druckrandlinks)), rr = pix(core::pixellaenge(Druckrandrechts));
    if (ro > 0) c.fillRect({l + 1, t + 1, r - 1, t + ro}, grau);
    if (rl > 0) c.fillRect({l + 1, t + 1, l + rl, b - 1}, grau);
    if (ru > 0) c.fillRect({l + 1, b - ru, r - 1, b - 1}, grau);
    if (rr > 0) c.fillRect({r - rr, t + 1, r - 1, b - 1}, grau);
  } else {
    Druckrandaktiv = 1;
  }
  pinsel(c, platform::clWhite, BrushStyle::Clear);
  c.rectangle(0, 0, breite, hoehe);
}

// Sheet frame with its binding margin and the fold marks.
void blattrandzeichnen(Canvas& c) {
  const Blattrahmen rahmen = blattrahmenberechnen(Blattx, Blatty, Blattbreite, Blatthoehe, Heftrandlinks == 1);
  stift(c, platform::clBlack, pix(core::pixellaenge(0.25)), PenMode::Copy);
  pinsel(c, platform::clWhite, BrushStyle::Clear);
  c.rectangle(bildx(rahmen.links), bildy(rahmen.oben), bildx(rahmen.rechts), bildy(rahmen.unten));
  for (const Blattlinie& m : rahmen.faltmarken) neuzeichnenlinie(c, bildx(m.x1), bildy(m.y1), bildx(m.x2), bildy(m.y2));
}

// The point buffer of a tool in progress, kept while the renderer uses it.
struct Punktsicherung {
  uint16_t anzahl;
  std::vector<double> x, y;
  uint8_t gummiband;
  Punktsicherung() : anzahl(core::Punktanzahl), gummiband(Gummibandaktiv) {
    const size_t n = std::min<size_t>(size_t(anzahl) + 2, core::Punktx.size());
    x.assign(core::Punktx.begin(), core::Punktx.begin() + n);
    y.assign(core::Punkty.begin(), core::Punkty.begin() + n);
  }
  void zurueck() const {
    std::copy(x.begin(), x.end(), core::Punktx.begin());
    std::copy(y.begin(), y.end(), core::Punkty.begin());
    core::Punktanzahl = anzahl;
    Gummibandaktiv = gummiband;
  }
};

// World bounds gathered point by point; empty while left > right.
struct Weltgrenzen {
  double links = 1, unten = 1, rechts = 0, oben = 0;
  bool leer() const { return !(links <= rechts && unten <= oben); }
  void dazu(double x, double y) {
    if (!(std::fabs(x) < 1e10) || !(std::fabs(y) < 1e10)) return;
    if (leer()) {
      links = rechts = x;
      unten = oben = y;
      return;
    }
    links = std::min(links, x);
    rechts = std::max(rechts, x);
    unten = std::min(unten, y);
    oben = std::max(oben, y);
  }
  // a box given by its bounds; the bounds of nothing (left beyond right) add nothing
  void rechteck(double l, double u, double r, double o) {
    if (!(l <= r && u <= o)) return;
    dazu(l, u);
    dazu(r, o);
  }
};

Weltgrenzen gesammelt;
void sammeln(double x, double y) { gesammelt.dazu(x, y); }

// What the marks cover now: the marked entries as they stand and as they
// are drawn (their bounds taken afresh: a command's own frame may be stale),
// the selection frame as the overlay draws it, the dragged frame and the
// partly marked, and the point markers of a single object. Uses the point
// buffer.
Weltgrenzen markierungsgebiet() {
  gesammelt = {};
  const int32_t n = std::min({core::Objektanzahl, core::Eintraganzahl, int32_t(core::Markiert.size()) - 1});
  for (int32_t i = 1; i <= n; ++i)
    if (core::Markiert[i] == 1 && core::imzeichnungsstand(i)) edit::zeichnungspunkte(i, &sammeln);
  Weltgrenzen g = gesammelt;
  if (Markierungaktiv == 1) g.rechteck(Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben);
  if (Rahmenanzeige == 1) {
    g.rechteck(std::min(AufgezogenerRahmen[0], AufgezogenerRahmen[2]),
               std::min(AufgezogenerRahmen[1], AufgezogenerRahmen[3]),
               std::max(AufgezogenerRahmen[0], AufgezogenerRahmen[2]),
               std::max(AufgezogenerRahmen[1], AufgezogenerRahmen[3]));
    if (Griffpunkteaktiv == 1) g.rechteck(Zweitrahmenlinks, Zweitrahmenunten, Zweitrahmenrechts, Zweitrahmenoben);
  }
  if (Einzelobjektaktiv == 1) {
    const int32_t m = std::clamp<int32_t>(objektpunktanzahl, 0, core::Punktpuffergroesse);
    for (int32_t k = 1; k <= m; ++k)
      g.dazu(core::weltlaenge(core::objektpunkteX[size_t(k)]), core::weltlaenge(core::objektpunkteY[size_t(k)]));
  }
  return g;
}

// The number of entries the area showed when it was last drawn; the entries
// behind it came since (copies, duplicates, pasted, imported and inserted
// objects, a macro's), marked or not. The store's renumberings carry it
// along (an undo copy placed among the entries counts in, a removed entry
// counts out). Less than 0 while not known.
int32_t Eintraegegezeichnet = -1;

// More new entries than this are not gathered one by one: the whole area is drawn.
constexpr int32_t Neueeintraegehoechstens = 20000;

// Where the entries that came since the last repaint are drawn; false when
// that is not known (the whole area is to be drawn then).
bool neueeintraege(Weltgrenzen& g) {
  const int32_t von = Eintraegegezeichnet, bis = core::Objektanzahl;
  if (von < 0 || von > bis || bis - von > Neueeintraegehoechstens) return false;
  gesammelt = {};
  const int32_t n = std::min(bis, core::Eintraganzahl);
  for (int32_t i = von + 1; i <= n; ++i)
    if (core::imzeichnungsstand(i)) edit::zeichnungspunkte(i, &sammeln);
  g = gesammelt;
  return true;
}

// The frame to repaint widened by world bounds, as the selection frame is
// kept: scaled world units, 10 pixels outside.
void rahmenerweitern(std::array<int32_t, 4>& r, const Weltgrenzen& g) {
  if (g.leer()) return;
  r[0] = std::min(r[0], pix(core::pixellaenge(g.links)) - 10);
  r[1] = std::min(r[1], pix(core::pixellaenge(g.unten)) - 10);
  r[2] = std::max(r[2], pix(core::pixellaenge(g.rechts)) + 10);
  r[3] = std::max(r[3], pix(core::pixellaenge(g.oben)) + 10);
}

}  // namespace

void eintraegegezeichnetfolgen() {
  // one count for the program's run, carried by every renumbering from the first window on
  static const core::Anzahlfolge* const folge = new core::Anzahlfolge{&Eintraegegezeichnet};
  (void)folge;
  Eintraegegezeichnet = -1;
}

// Selection frame and point markers on the screen (not during a drag of
// pasted objects or of a symbol).
static void ueberlagerungzeichnen(TFenster& f) {
  Rahmengezeichnet = 0;
  if (Markierungaktiv == 1 && Funktionscode != 120 && Einfuegenziehen == 0 && Symbolziehenaktiv == 0 &&
      Zeichnensperre == 0)
    f.rahmenzeichnen();
  Punktmarkensichtbar = 0;
  if (Einzelobjektaktiv == 1) punktmarkenzeichnen(f.bereich);
}

void TFenster::Figurzeichnen() {
  Makrozeichenblock = 0;
  // Hatch definitions may have been edited: the fill reads its hatch again once.
  global::Schraffuraenderung = 1;
  if (Optimierterbildaufbau == 0) Rahmensichtbar = 0;
  const uint32_t beginn = platform::tickCount();

  const std::string blattname =
      aktuellesBlatt >= 1 && aktuellesBlatt < int32_t(Blattname.size()) ? Blattname[size_t(aktuellesBlatt)] : "";
  el("Panel24").Caption = blattname + "  " + std::to_string(Blattbreite) + "*" + std::to_string(Blatthoehe) + " mm";

  Mindeststiftbreite = 0;
  const bool puffer = bereich.schnellerrefresh == 1;
  Canvas& ziel = (puffer || Funktionscode == 39) ? *Zeichenpuffer : zeichenflaeche();
  Canvas& flaeche = zeichenflaeche();
  const int32_t breite = ClientWidth(), hoehe = ClientHeight();

  core::dienstaufrufen(core::fensterdienste().refreshpanels);
  Linienanzeige = 1;

  const Punktsicherung sicherung;
  platform::Rect rahmen;  // the marked-area frame in pixels
  bool beschnitten = false;

  // A frame repaint after a change of the marked objects (typed, from a
  // menu, a pop-up menu or a key) draws their old place, as the last repaint
  // left the marks, and their new one, whatever frame the command set.
  // It draws the objects the drawing took since the last repaint too, where
  // they are drawn, marked or not (the copies of a multiple copy lie
  // outside the frame round their marked originals).
  bool merken = Optimierterbildaufbau != 0 && core::zoomgueltig();
  Weltgrenzen markierung, neu;
  bool neubekannt = false;
  if (merken) {
    try {
      markierung = markierungsgebiet();
      if (Rahmensichtbar != 0) neubekannt = neueeintraege(neu);
    } catch (...) {
      merken = false;  // bounds not to be had: the whole area is drawn
    }
  }
  std::array<int32_t, 4> teilrahmen = Auswahlrahmen;
  if (Rahmensichtbar != 0) {
    if (!merken || !Markierungzuletztbekannt || !neubekannt) {
      Rahmensichtbar = 0;
    } else {
      const Weltgrenzen zuletzt{Markierungzuletzt[0], Markierungzuletzt[1], Markierungzuletzt[2],
                                Markierungzuletzt[3]};
      rahmenerweitern(teilrahmen, zuletzt);
      rahmenerweitern(teilrahmen, markierung);
      rahmenerweitern(teilrahmen, neu);
    }
  }
  Markierungzuletzt = {markierung.links, markierung.unten, markierung.rechts, markierung.oben};
  Markierungzuletztbekannt = merken;

  try {
    Neuzeichnenaktiv = 1;
    Timer1.setEnabled(false);
    Timer2.setEnabled(false);

    int32_t fl = 0, ft = 0, fr = breite, fu = hoehe;  // visible window of the renderer
    ziel.selectClipRegion(nullptr);  // the whole area, whatever clip a drawing before left
    if (Rahmensichtbar != 0) {
      const int32_t ux = pix(core::ursprungpixelx()), uy = pix(core::ursprungpixely());
      rahmen = {teilrahmen[0] - ux - 20, teilrahmen[1] - uy - 20, teilrahmen[2] - ux + 20, teilrahmen[3] - uy + 20};
      if (core::gdibereichpruefen(rahmen.left, rahmen.top, rahmen.right, rahmen.bottom)) {
        const platform::Region r = platform::Region::fromRect(rahmen);
        ziel.selectClipRegion(&r);
        beschnitten = true;
        fl = rahmen.left - 20;
        ft = rahmen.top - 20;
        fr = rahmen.right + 20;
        fu = rahmen.bottom + 20;
      } else {
        // a frame beyond the coordinate range: the whole area is repainted
        Rahmensichtbar = 0;
      }
    }

    hintergrundzeichnen(ziel, breite, hoehe);

    Gummibandaktiv = 0;
    const int32_t anzahl = Zeichnensperre == 1 ? Importanfang : core::Objektanzahl;
    Eintraegegezeichnet = -1;  // known again once the objects are drawn
    if (anzahl > 0) {
      if (Rahmensichtbar == 0) {
        const int32_t n = std::min<int32_t>(std::max(core::Objektanzahl, core::Eintraganzahl),
                                            int32_t(core::Zeichenbyte.size()) - 1);
        for (int32_t i = 1; i <= n; ++i) core::setzezeichenmerker(i, 0);
        fl = 0;
        ft = 0;
        fr = breite;
        fu = hoehe;
      }
      Bildaufgebaut = 1;
      render::objektbereichzeichnen(ziel, 0, anzahl, Bildursprungx, Bildursprungy, breite, hoehe, fl, ft, fr, fu,
                                    Zoomfaktor, Massstab);
      Objektlinienstil = 0;
    }

    Eintraegegezeichnet = std::max<int32_t>(anzahl, 0);
    if (Layoutansicht == 1 && Blattrandanzeige == 1) blattrandzeichnen(ziel);
    if (Rasteranzeige == 1) rasterzeichnen();

    if (Bildaufbauzeitanzeige == 1) {
      render::statusanzeige = core::zahlallgemein((platform::tickCount() - beginn) / 1000.0L) + " s";
      core::dienstaufrufen(render::fortschrittgeaendert);
    }

    if (!puffer) ueberlagerungzeichnen(*this);

    neuzeichnenxorstift(flaeche);
    if (Malereignis == 1 && !puffer) {
      if (!(Ankerx == -1 && Ankery == -1)) fadenkreuzzeichnen(bereich, Ankerx, Ankery);
    } else {
      Ankerx = -1;
      Ankery = -1;
    }

    if (Linealanzeige == 1) linealausgabe(lineale);
    if (Nullpunktanzeige == 1) nullpunktzeichnen();
    klickpunktzeichnen(bereich);

    Bewegungssperre = 0;
    Timer1.setEnabled(true);
    Timer2.setEnabled(true);
    Neuzeichnenaktiv = 0;
    // a window drawn whole once keeps its settings at exit
    Aufbaufertig = 1;
  } catch (...) {
    // the picture stays as far as it got; the window stays usable
    Bewegungssperre = 0;
    Timer1.setEnabled(true);
    Timer2.setEnabled(true);
    Neuzeichnenaktiv = 0;
  }
  if (beschnitten) ziel.selectClipRegion(nullptr);
  // a whole new picture leaves nothing to draw afresh
  if (!beschnitten && &ziel == Zeichenpuffer.get()) Pufferaenderung = {0, 0, 0, 0};
  if (!beschnitten && &ziel == Zeichenpuffer.get()) {
    // the back buffer now holds the picture of the whole area at this size
    // (a frame drawn afresh leaves the rest as the last whole picture was)
    Pufferbildbreite = std::min(breite, Zeichenpufferbild.width());
    Pufferbildhoehe = std::min(hoehe, Zeichenpufferbild.height());
  }

  if (puffer) {
    try {
      if (Rahmensichtbar != 0)
        flaeche.bitBlt(rahmen.left, rahmen.top, rahmen.width(), rahmen.height(), *Zeichenpuffer, rahmen.left,
                       rahmen.top, platform::SRCCOPY);
      else
        flaeche.bitBlt(0, 0, breite, hoehe, *Zeichenpuffer, 0, 0, platform::SRCCOPY);
      ueberlagerungzeichnen(*this);
      neuzeichnenxorstift(flaeche);
    } catch (...) {
    }
  }
  if (Malereignis == 0 && ansicht.zeichenflaechezeigen) ansicht.zeichenflaechezeigen();

  Zeichenflaechenbreite = breite;
  Zeichenflaechenhoehe = hoehe;
  sicherung.zurueck();
  Rahmensichtbar = 0;

  el("SpeedButton63").Enabled = aktuellesBlatt >= 2;
  el("SpeedButton64").Enabled = aktuellesBlatt < Blattanzahl;
  // whatever changed what the main view shows (objects, sheet, view) the
  // open overview shows too
  layers::uebersichtnachziehen();
}

void TFenster::pufferaenderungzeigen() {
  const platform::Rect r = Pufferaenderung;
  Pufferaenderung = {0, 0, 0, 0};
  if (r.left >= r.right || r.top >= r.bottom || !Zeichenpuffer) return;
  // the frame repaint of Figurzeichnen over the changed area, which it widens
  // by the pens' reach; the marked-area frame of the selection stays as it was
  const std::array<int32_t, 4> rahmenvorher = Auswahlrahmen;
  const uint8_t sichtbarvorher = Rahmensichtbar, optimiertvorher = Optimierterbildaufbau;
  const int32_t ux = pix(core::ursprungpixelx()), uy = pix(core::ursprungpixely());
  Auswahlrahmen = {r.left + ux, r.top + uy, r.right + ux, r.bottom + uy};
  Rahmensichtbar = 1;
  Optimierterbildaufbau = 1;
  Figurzeichnen();
  Auswahlrahmen = rahmenvorher;
  Rahmensichtbar = sichtbarvorher;
  Optimierterbildaufbau = optimiertvorher;
}

void TFenster::objektzeichnen(int32_t index, uint8_t kreuz) {
  if (Makrozeichenblock == 1) return;
  Mindeststiftbreite = 0;
  const bool puffer = bereich.schnellerrefresh == 1;
  Canvas& ziel = puffer ? *Zeichenpuffer : zeichenflaeche();
  const int32_t breite = ClientWidth(), hoehe = ClientHeight();
  const platform::Region bereichsclip = platform::Region::fromRect(0, 0, breite, hoehe);
  ziel.selectClipRegion(&bereichsclip);
  // The clip is the area's size of now: it goes with this drawing, or a
  // later repaint of a grown area would stay cut to it.
  struct Clipzurueck {
    Canvas& c;
    ~Clipzurueck() { c.selectClipRegion(nullptr); }
  } clipzurueck{ziel};

  if (kreuz == 1) klickpunktzeichnen(bereich);

  // Drawn into the back buffer alone, the entry would not reach the screen,
  // and taking one off (drawn white) cuts into its neighbours: the area it
  // touched is drawn afresh and shown on the next turn of the event loop.
  const bool nachtragen = puffer && kreuz == 0 && Neuzeichnenaktiv == 0;
  if (nachtragen)
    Zeichenpuffer->setDamageListener([this](const platform::Rect& r) {
      if (r.left >= r.right || r.top >= r.bottom) return;
      Pufferaenderung = Pufferaenderung.left < Pufferaenderung.right
                            ? platform::Rect{std::min(Pufferaenderung.left, r.left), std::min(Pufferaenderung.top, r.top),
                                             std::max(Pufferaenderung.right, r.right),
                                             std::max(Pufferaenderung.bottom, r.bottom)}
                            : r;
    });
  Neuzeichnenaktiv = 1;
  Gummibandaktiv = 0;
  stift(ziel, platform::clBlack, 1, Blinkphase == 1 ? PenMode::White : PenMode::Copy);
  pinsel(ziel, platform::clWhite, BrushStyle::Solid);
  try {
    render::objektbereichzeichnen(ziel, index, index, Bildursprungx, Bildursprungy, breite, hoehe, 0, 0, breite,
                                  hoehe, Zoomfaktor, Massstab);
  } catch (...) {
    // the entry stays undrawn
  }
  if (nachtragen) {
    Zeichenpuffer->setDamageListener(nullptr);
    if (Pufferaenderung.left < Pufferaenderung.right) repainttimer.setEnabled(true);
  }
  Objektlinienstil = 0;

  if (!Timer5.Enabled()) {
    Ankerx = -1;
    Ankery = -1;
  }
  if (Uebersichtoffen == 1) core::dienstaufrufen(core::fensterdienste().uebersichtobjektzeichnen, index);

  neuzeichnenxorstift(ziel);
  Neuzeichnenaktiv = 0;
  if (kreuz == 1) klickpunktzeichnen(bereich);

  if (puffer && kreuz == 1) {
    Canvas& flaeche = zeichenflaeche();
    try {
      flaeche.bitBlt(0, 0, Zeichenpuffer->width(), Zeichenpuffer->height(), *Zeichenpuffer, 0, 0,
                     platform::SRCCOPY);
    } catch (...) {
    }
    Ankerx = -1;
    Ankery = -1;
    ueberlagerungzeichnen(*this);
    neuzeichnenxorstift(flaeche);
    if (ansicht.zeichenflaechezeigen) ansicht.zeichenflaechezeigen();
  }
}

}  // namespace kv::app
