#pragma once
// The coordinate-entry panel at the bottom of the main window
// ("Koordinateneingabe"): up to three point groups of two number fields with
// their "relativ" and "polar" check boxes, an OK and a cancel button. The
// set-up shows the groups, captions and fields that fit the current tool and
// its click stage; the typed values of a group become a drawing point.
// The panel is the main window's controls as plain state (found by name).
#include <array>
#include <cstdint>
#include <string>

#include "core/steuerelemente.h"

namespace kv::snap {

// The panel's groups: group box, caption at design time, x/y label, x/y edit,
// relative/polar check box, the "mouse only" label.
struct Punktgruppe {
  const char* gruppe;
  const char* titel;
  const char* xlabel;
  const char* ylabel;
  const char* xfeld;
  const char* yfeld;
  const char* relativ;
  const char* polar;
  const char* mauslabel;
};
inline constexpr std::array<Punktgruppe, 3> Punktgruppen = {{
    {"GroupBox1", "1.) Erster Punkt", "Label17", "Label18", "x1eingabe", "y1eingabe", "CheckBox1", "CheckBox3",
     "Label3"},
    {"GroupBox2", "2.) Zweiter Punkt", "Label19", "Label20", "x2eingabe", "y2eingabe", "CheckBox4", "CheckBox5",
     "Label4"},
    {"GroupBox3", "3.) Dritter Punkt", "Label21", "Label22", "x3eingabe", "y3eingabe", "CheckBox6", "CheckBox7",
     "Label23"},
}};

// The panel's design-time state: hidden, the groups at their places, edits
// "0", "relativ" checked, "polar" not, the mouse-only labels hidden.
void koordinateneingabeanlegen(core::Steuerelemente& el);

// Configures the panel for Funktionscode and the click stage; changes only
// the panel's controls and Punktfixiert, and leaves the panel visible.
void koordinateneingabeeinrichten(core::Steuerelemente& el);
// The same on the main window's controls (nothing without a main window).
void koordinateneingabeeinrichten();

// An edit that takes no input (button face) or takes input (window colour).
void eingabefeldsperren(core::Steuerelement& feld);
void eingabefeldfreigeben(core::Steuerelement& feld);

// The point of a group's two field texts in drawing units: cartesian or
// polar (length, angle in degrees), from the reference point or, relative,
// from the previous input point; in display units at the active layer's
// scale, turned by Koordinatenwinkel.
// The origin of a relative input, in drawing units: the previous input
// point, clicked or typed, also for the first point of a figure; before any
// point was given (Eingabepunktx or Eingabepunkty 0, as a new drawing leaves
// them) the coordinate origin, so that the point counts as an absolute one.
void relativursprung(double& ox, double& oy);

void eingabepunktberechnen(const std::string& xtext, const std::string& ytext, bool relativ, bool polar, double& X,
                           double& Y);

// The tool button "Numerische Eingabe ": shows the panel and sets it up, or
// hides it and clears Punktfixiert; either way there is no rubber band on
// the screen afterwards. Gives whether the panel is shown.
bool numerischeeingabeumschalten(core::Steuerelemente& el);

// The nine snap-mode buttons of the main window and the flag each switches.
bool fangknopfschalten(const std::string& knopf, bool an);

}  // namespace kv::snap
