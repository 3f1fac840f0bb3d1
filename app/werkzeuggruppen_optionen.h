#pragma once
// The option controls of the tool panels: corner counts, radii, distances,
// angles, division ratios, chamfer and fillet sizes, the coordinate-system
// angle with its presets, the guide-line kind, the marker sizes and the
// architecture widths. A numeric field stores its value when it gets the
// focus (Esc gives it back); leaving it switches the Del shortcut on again,
// clamps the value and copies it into the tool's variable.
#include <cstdint>
#include <functional>
#include <string>
#include "core/steuerelemente.h"

namespace kv::app {

// The scale of the active layer: its own, or the drawing's when it has none.
double ebenenmassstab();

// The bounds a numeric option field is clamped to when it is left; both 0:
// none. The length fields get theirs from the init routines below.
struct Feldgrenzen {
  double unten = 0, oben = 0;
};
Feldgrenzen feldgrenzen(const std::string& feld);
// The range a length field offers for the active layer (set by the init
// routines below); both 0 until then.
Feldgrenzen feldbereich(const std::string& feld);

// The ruler switch of the view menu; the window installs it.
inline std::function<void()> linealumschalten;

// The distance, chamfer and fillet fields for the active layer and unit.
void initabstandpanel(core::Steuerelemente& el);
void initabstandpanel2(core::Steuerelemente& el);
void initfasenpanel(core::Steuerelemente& el);
void initabrundenpanel(core::Steuerelemente& el);

// A numeric option field got / lost the keyboard focus.
void zahlfeldbetreten(const std::string& feld);
void zahlfeldverlassen(core::Steuerelemente& el, const std::string& feld);
// Whether the control is one of the numeric option fields of the panels.
bool istoptionsfeld(const std::string& feld);

// The change and click handlers of the option controls (by component name);
// false for a control that is not one of them.
bool optionsteuerelement(core::Steuerelemente& el, const std::string& name);

// Places the area panel's mode groups and radius field.
void setflaechenschalterpos(core::Steuerelemente& el);

// Registers the handlers of the option controls and the init routines.
// The hint of a marker-size track bar ("TrackBar7" markers, "TrackBar8"
// guide markers) names the size its position stands for.
void markergroessezeigen(core::Steuerelemente& el, const std::string& name);
void optionenregistrieren();

}  // namespace kv::app
