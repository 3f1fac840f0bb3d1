#pragma once
// Graphical input into the control graphic: the input buttons, the click
// stages that turn snapped clicks into the slab, openings, columns and walls
// of the system, the finishing of a polygon by the right button, and the
// slab point test of a pixel. Positions are pixels of the control graphic
// (world = pixel × Zoomfaktor + Bildursprungx / Bildursprungy).
#include <cstdint>
#include <array>
#include <functional>
#include <vector>

#include "tributary/lesystem.h"

namespace kv::tributary {

// What the window offers the input; every hook may be empty.
struct Eingabedienste {
  // The snap search: cursor pixel in, snapped pixel out (no hook: unchanged).
  std::function<void(double x, double y, double& sx, double& sy)> fangen;
  std::function<void()> neuzeichnen;        // the control graphic afresh
  std::function<void()> tabellenneu;        // the coordinate tables rebuilt
  std::function<void()> ergebnisverwerfen;  // a result no longer matches the system
  std::function<void()> knoepfegeaendert;   // enabled states of the input buttons changed
};
Eingabedienste& eingabedienste();

// The input buttons: 1 "Decke definieren", 2 a column button, 3 a wall
// button, 4 "Aussparung definieren"; the take-up kind of a support button.
void eingabemodussetzen(int32_t modus, Lasteinzugsart art = Lasteinzugsart::stark);
Lasteinzugsart eingabeart();
// Ends graphical input ("funktionaus").
void funktionaus();

// Mouse move and mouse down at a pixel (knopf 1 left, 2 right, 3 middle).
// A click is preceded by a move to its place, as the window reports them.
void mausbewegen(double x, double y);
void mausklick(int32_t knopf, double x, double y);

// 1 when the pixel lies in the slab or on its boundary, else 0.
int32_t checkplatte(double x, double y);
// Finishes the slab or opening polygon in the point buffer (right button).
void abbrechen();
// Slab area, its label value, the test polygon, frame and origin from the
// slab points in the point buffer (world units).
void refreshdeckenrahmen(int32_t eintrag, int32_t anzahl);

// The pending first point and the anchor of the rubber band (pixels).
struct Eingabestand {
  double punkt1x = 0, punkt1y = 0, punkt2x = 0, punkt2y = 0;
  double ankerx = -1, ankery = -1;
};
const Eingabestand& eingabestand();
// The points of the polygon being entered (pixels).
const std::vector<std::array<double, 2>>& eingabepuffer();
// A new zoom: the pending points (pixels) times `faktor` (old zoom / new
// zoom), so that they keep their places on the paper.
void eingabeskalieren(double faktor);

}  // namespace kv::tributary
