#pragma once
// Zoom and scroll of the drawing area: the view (Zoomfaktor, Bildursprungx,
// Bildursprungy) changes here, and a tool in the middle of its clicks stays
// usable because its pixel points are carried along: the world point under
// each carried pixel point is the same before and after.
//
// The main window owns one Zoomzustand: the drawing area's client size, the
// two scroll bars as plain values (the window mirrors them into its widgets)
// and the hooks into the window (repaint, mouse pointer, views bar).
#include "core/global.h"
#include <array>
#include <cstdint>
#include <functional>

#include "core/kurven.h"

namespace kv::app {

// The drawing plane spans at most this many pixels either way.
constexpr double Bildausschnittgrenze = 3200000;

// A scroll bar: Position is the view origin along its axis in drawing units.
struct Scrollbalken {
  int32_t Min = 0;
  int32_t Max = 10000;
  int32_t Position = 0;
  int32_t PageSize = 0;
  int32_t LargeChange = 10;
  int32_t SmallChange = 1;
};

struct Zoomzustand {
  // Client size of the drawing area Zeichenflaeche in pixels.
  int32_t Breite = 0;
  int32_t Hoehe = 0;
  Scrollbalken hscrollbar, vscrollbar;
  // Set while the bars are being set from the view; their change handlers do nothing then.
  uint8_t Scrollabgleich = 0;
  // Tab index of the views bar ansichtencontrol ("Benutzerdefinierte Ansichten").
  int32_t Ansichtentab = 0;

  // Hooks of the main window; each may be empty.
  std::function<void()> Figurzeichnen;  // full repaint of the drawing area
  std::function<void()> spiegeln;       // the bars or the views tab changed: copy them to the widgets
  // The mouse cursor's position in drawing-area client pixels; false when unknown.
  std::function<bool(int32_t& x, int32_t& y)> mausposition;
  // Moves the mouse cursor to a drawing-area client pixel.
  std::function<void(int32_t x, int32_t y)> mausversetzen;
  // The views manager's radio button "Freie Ansicht" is set: the view is no stored one.
  std::function<void()> freieansicht;
  // TFenster.bereichsfunktionen_aktiv / _inaktiv: the commands on the marked area.
  std::function<void()> bereichsfunktionen_aktiv;
  std::function<void()> bereichsfunktionen_inaktiv;
  // A scroll moves the picture on the drawing area (and in its back buffer)
  // by dx, dy pixels with a block copy, so that only the strip scrolled in
  // is drawn; empty: every scroll repaints the whole area.
  std::function<void(int32_t dx, int32_t dy)> bildverschieben;
  // True when a moved picture could be wrong (hatches shown, partly
  // transparent objects, the overview window without the back buffer): the
  // scroll repaints the whole area.
  std::function<bool()> ganzneuzeichnen;
};

// Smallest Zoomfaktor: the plane spans at most Bildausschnittgrenze pixels.
double zoomgrenzeein();
// Largest Zoomfaktor of the stepwise zoom-out: the plane fills the drawing area.
double zoomgrenzeaus(const Zoomzustand& z);

// Multiplies the current object's handle points objektpunkteX/Y 1..objektpunktanzahl.
void objektpunkteskalieren(float faktor);

// Scroll bars from the view (page size, changes, positions), then, unless a
// stored view is being applied, hides the marked-area frame and repaints.
void scrollbalkenabgleichen(Zoomzustand& z);

// Centres the view on the world point, the origin kept on the plane, then
// scrollbalkenabgleichen.
void zentriere(Zoomzustand& z, double x, double y);

// Makes the world rectangle fill the drawing area (corners in any order).
// A rectangle of 2 units or less either way leaves scale and origin alone.
void ausschnittzoomen(Zoomzustand& z, double x1, double y1, double x2, double y2);

// The active sheet with 15 units left and right, 10 above and below.
void blattzoomen(Zoomzustand& z);

// Menu "Vergr&ößern" / "Ver&kleinern": by 1.414 about the centre of the area.
void ansichtvergroessern(Zoomzustand& z);
void ansichtverkleinern(Zoomzustand& z);

// By `faktor` about the world point under the mouse; the mouse pointer goes
// to the centre of the drawing area afterwards.
void hineinzoomen(Zoomzustand& z, double faktor);
void herauszoomen(Zoomzustand& z, double faktor);

// All objects with 10 units around them, or the active layer's objects when
// `aktuelleebene` (menu item "Aktuelle &Ebene zeigen"); the sheet when
// nothing is found. The marks are left as they were.
void alleszeigen(Zoomzustand& z, bool aktuelleebene);

// A scroll bar moved to `position` (by the user, the wheel, the arrow keys or
// panning): clamped to the bar's range; when it changed, its change handler runs.
void hscrollbarsetzen(Zoomzustand& z, int32_t position);
void vscrollbarsetzen(Zoomzustand& z, int32_t position);

// Change handlers of the bars: the origin follows the bar's position (kept
// on the plane), the running tool's points are carried along, repaint.
// Nothing while Scrollabgleich is set.
void hScrollBarChange(Zoomzustand& z);
void vScrollBarChange(Zoomzustand& z);

}  // namespace kv::app
