#pragma once
// The tool-group bar at the left edge of the main window: fourteen buttons,
// one per tool group. A click shows that group's tool panel under the main
// tool bar, hides the others and starts the group's remembered tool again.
// Also the panels' visibility at creation, which tool bar of the Qt window
// belongs to which panel, the window's minimum size and the task-bar height.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/bildschirm.h"
#include "core/steuerelemente.h"

namespace kv::app {

struct Werkzeuggruppenknopf {
  const char* name;     // the group button
  const char* hinweis;  // its hint
  int32_t tag;          // help topic; 0: the button has no help test
  const char* panel;    // the tool panel it shows
  int32_t slot;         // slot of Letzteswerkzeug it restarts; -1: the fixed code
  uint16_t code;        // the fixed code of a group without a remembered tool
};

// The fourteen group buttons, left column first, row by row.
const std::vector<Werkzeuggruppenknopf>& werkzeuggruppen();
// Every tool panel of which one is shown at a time.
const std::vector<const char*>& werkzeugpanels();

// The click of a group button (Toolbutton158 ... SpeedButton96).
void gruppenknopfklick(core::Steuerelemente& el, const std::string& knopf);
// The group whose button is down ("" before the first click).
const std::string& aktivewerkzeuggruppe();

// The window's layout after a panel appeared or disappeared (FormResize);
// the Qt window installs it. Empty: nothing to lay out.
inline std::function<void()> formresize;

// Visibility of the tool panels when the window is made: all hidden but the
// pointer panel; their heights (32, the engineering panel 38).
void werkzeugpanelslayout(core::Steuerelemente& el);

// The snap bar's separators between its groups: shown in a window 800 pixels
// high or more (its height with the frame), hidden in a lower one, where the
// bar needs the room. The window runs this on every change of its size;
// true when a separator changed.
constexpr int32_t Trennerfensterhoehe = 800;
const std::vector<const char*>& fangleistentrennerliste();
bool fangleistentrenner(core::Steuerelemente& el, int32_t fensterhoehe);

// The regular polygon's "Definition über" group (RadioGroup4) on the area
// panel gives way to the panel's right part (Panel26): it is hidden when its
// right edge + 4 passes the right part's left, and shown again when there is
// room while the polygon tool (code 37) runs. The places are the panel's, in
// pixels, as the form lays it out: the group's left and width, the right
// part's left. They are kept in the controls' Left and Width. True when the
// group's visibility changed.
bool vieleckgruppeplatzieren(core::Steuerelemente& el, int32_t gruppelinks, int32_t gruppebreite,
                             int32_t rechterteillinks, int32_t funktionscode);

// A control of a bar is usable only while its tool bar is: the logic
// disables whole bars (during a bitmap operation the file bar "ToolBar1" at
// the front of the main bar, and the line bar "ToolBar3_Linien").
bool leistefreigegeben(const core::Steuerelemente& el, const std::string& leiste, const std::string& element);

// The option panel that holds a control of a tool bar ("Eckenpanel1" holds
// "FSpinEdit16"); "" for a control that stands on its own. A control shows
// only while its option panel does.
std::string optionspanel(const std::string& element);
bool elementsichtbar(const core::Steuerelemente& el, const std::string& element);

// The tool panel a bar of the Qt window belongs to; "" for the bars that
// always show (main tool bar, visibility and snap buttons, options).
std::string leistenpanel(const std::string& leiste);

// The controls of the bars in the order they stand. On a tool panel's bar
// the tool buttons come first, so that no option control a tool shows or
// hides moves a button; then the option controls that follow the buttons
// in the table, then those that the table puts between the buttons (the
// definition lists and fields that show with one tool only).
struct Leistenelement;
const std::vector<const Leistenelement*>& leistenfolge();

// The smallest size the window can be dragged to.
constexpr int32_t Mindestbreite = 640;
constexpr int32_t Mindesthoehe = 453;

// The height of the system's panel (task bar) from the screen and its work
// area: the strip below the work area, else the one above it; -1 when the
// work area covers the whole screen (there is no panel).
int32_t GetTaskbarHeight(const platform::ScreenMetrics& m);
int32_t GetTaskbarHeight();

// The tool panels the repaint of the drawing area repaints too: each of the
// panels with option controls that is visible, then always the main tool bar
// "Panel3". The Qt window repaints the bars of the panels named.
std::vector<std::string> refreshpanels(const core::Steuerelemente& el);

// The mouse over the group bar (Panel21) or the main tool bar (Panel3): the
// pointer is outside the drawing area, so the command-state timer (Timer6)
// runs and its update is due.
void Panel21MouseMove(core::Zeitgeber& Timer6);
void Panel3MouseMove(core::Zeitgeber& Timer6);

// Installs the handlers of the group bar, the help button, the tool buttons
// of the text, zoom and origin panels and the option fields.
void werkzeuggruppeninstallieren();

}  // namespace kv::app
