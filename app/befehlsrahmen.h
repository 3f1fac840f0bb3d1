#pragma once
// The frame every handler of the main window follows: the context-help test
// of tool-bar and panel controls, the wait cursor, the busy flag of long
// commands and the switching of the Del shortcut while a numeric option field
// has the focus. Menu handlers use kontexthilfe (app/fenster_befehle.h).
//
// Also the remembered tool of each tool group (the code its group button
// starts again) and the cancel of the running tool from outside.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/fenster_befehle.h"
#include "app/werkzeugeinheiten.h"
#include "core/global/werkzeug.h"
#include "platform/cursor.h"

namespace kv::global {
inline int32_t Hilfekontext{};                 // help topic of the control whose handler ran last
// 1 while a numeric option field has the focus; Esc reads it under its older name.
inline uint8_t& Zahlenfeldaktiv = Zahlfeldaktiv;
// A field's value when it got the focus (slot by zahlfeldslot, app/fenster_tasten.h).
inline std::array<double, 19>& Zahlenfeldwerte = Zahlfeldwerte;

// The remembered tool of each tool group: the slots of Letzteswerkzeug.
inline int32_t& letzteLinienfunktion = Letzteswerkzeug[app::wgLinien];
inline int32_t& letzteFlaechenfunktion = Letzteswerkzeug[app::wgFlaechen];
inline int32_t& letzteHilfslinienfunktion = Letzteswerkzeug[app::wgHilfslinien];
inline int32_t& letzteKonstruktionsfunktion = Letzteswerkzeug[app::wgKonstruktion];
inline int32_t& letzteWerkzeugfunktion = Letzteswerkzeug[app::wgBearbeiten];
inline int32_t& letzteBemassungsfunktion = Letzteswerkzeug[app::wgMessen];
inline int32_t& letzteNullpunktfunktion = Letzteswerkzeug[app::wgPfeiloptionen];
inline int32_t& letzteVerlaufsfunktion = Letzteswerkzeug[app::wgVerlaeufe];
inline int32_t& letzteBitmapfunktion = Letzteswerkzeug[app::wgBitmap];
inline int32_t& letzteTextfunktion = Letzteswerkzeug[app::wgText];
inline int32_t& letzteArchitekturfunktion = Letzteswerkzeug[app::wgWaende];
}  // namespace kv::global

namespace kv::app {

// Frame of a tool-bar or panel handler: Hilfekontext := tag; while help mode
// is on shows that topic and returns true (help mode stays on); the handler
// then does nothing else.
bool knopfhilfe(int32_t tag);

// Help mode: the help button "ToolButton50" is down.
bool hilfemodus();
// Releases the help button and sets the arrow cursor.
void hilfemodusaus();
// The help button's own click: the help cursor while it is down, else the arrow.
void ToolButton50Click();
// Sets the tool button of that name up.
void Helprefresh(const std::string& knopf);

// The form's own cursor (help, hourglass or arrow). The window installs the
// hook that shows it; Formularcursor holds the last one set.
inline platform::CursorId Formularcursor = platform::crDefault;
inline std::function<void(platform::CursorId)> formularcursorsetzen;

// Sets the hourglass (an = 1) or the arrow.
void wartecursor(uint8_t an);

// Handles pending window messages until |tick count| - |tick count at entry|
// reaches `ms`; 0 or less returns at once.
void pause(int32_t ms);
// The message pump `pause` runs (tests put in their own); empty: the platform's.
inline std::function<void()> nachrichtenverarbeiten;

// A long command: Beschaeftigt = 1 and the hourglass for its lifetime, both
// given back on every way out.
class Langerbefehl {
 public:
  Langerbefehl();
  ~Langerbefehl();
  Langerbefehl(const Langerbefehl&) = delete;
  Langerbefehl& operator=(const Langerbefehl&) = delete;

 private:
  uint8_t vorher_;
};

// Shortcut switching: menuaus removes the shortcuts of MarkiertenBereich1,
// Tastatur1, GesamtesBlatt1 and GesamteZeichnung2; shortcutsaus that of
// MarkiertenBereich1; shortcutsein gives it "Entf" again and clears
// Zahlenfeldaktiv.
void menuaus();
void shortcutsaus();
void shortcutsein();

// The shared OnEnter handler of the numeric option fields: the field's value
// into its slot of Zahlenfeldwerte (the slotted fields only), the Del
// shortcut off, Zahlenfeldaktiv 1.
void FSpinEdit1Enter(const std::string& feld);

// The unit whose cancel entry funktionsabbruch calls for a tool code;
// Werkzeugeinheit::keine for the codes that cancel nothing.
Werkzeugeinheit abbrucheinheit(uint16_t code);
// Cancels the running tool (Funktionscode) through its unit's cancel entry;
// pending figures are dropped. False when the code cancels nothing.
bool funktionsabbruch();
// Puts the running tool back to its first click, before an undo or a redo
// changes the drawing under it: whatever its earlier clicks picked (entries,
// collected lines, corners of a figure in progress) is dropped with its
// rubber band, as a cancel from outside drops it. The tool stays chosen; a
// drag of the pointer tool ends (the pointer waits for its next click).
void werkzeugneuanfangen();

// Installs help mode and the cancel for the window's services.
void befehlsrahmeninstallieren();

}  // namespace kv::app
