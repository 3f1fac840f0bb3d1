#pragma once
// The developer window "Systemkern-Debugger" (form Tsysdebugger) as plain
// state: the store listed entry by entry with stamps, marks and attributes,
// the undo counters and the group depth, and a few repair and test switches.
// The Qt window (app/sysdebugger_form.h) mirrors this state.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv::global {

// While pasted objects are dragged into place (Einfuegenziehen), the entries
// from this number on were added by the paste; 0 = none. Set by the paste.
inline int32_t Einfuegeanfang{};

}  // namespace kv::global

namespace kv::app {

struct Tsysdebugger {
  std::string Caption = "Systemkern-Debugger";
  bool Visible = false;

  std::vector<std::string> Objektliste;  // list box
  bool CheckBox1 = false;                // "Automatische Aktualisierung"
  bool CheckBox11 = false;               // "Nur Gruppen"
  std::string Label1, Label2, Label3;    // undo step, highest redo step, group depth
  std::string Edit1;                     // the drawing scale, with Button1 "Ändern"
  bool CheckBox4 = false;                // "Zeitmessung aktiv"
  bool CheckBox13 = false;               // "Zeichnen auf geschützen Ebenen erlaubt"
  // Switches that no handler reads.
  bool Ladenabbrechen = false;           // "Laden im Fehlerfall abbrechen"
  bool Ungueltigebehalten = false;       // "Ungültige Objeke nicht löschen"
  bool Bitmapsnichtladen = false;        // "Integrierte Bitmaps nicht laden"
  bool Bitmapueberspringen = false;      // "Fehlerhafte Bitmap überspringen"
  int32_t Abobjekt = 0;                  // "ab Objekt:"
  int32_t Nachobjekt = 0;                // "nach Objekt:"

  // Called after the state changed (the Qt window mirrors it).
  std::function<void()> geaendert;

  // Opens the window (the main window's debugger command).
  void Show();

  void FormCreate();
  void FormShow();
  void FormActivate();  // the refresh: list (with CheckBox1) and labels
  void FormClose();
  void CheckBox1Click();
  void Button1Click();  // "Ändern"
  void Button2Click();  // "Alle Ebenen und Unterebenen sichtbar"
  void Button3Click();  // "Alle Ebenen mit Zeichnungsmasstab"
  void Button4Click();  // "Zeichnung aufs Blatt holen"
  // "Patch": "ccon.txt" of the program folder to "ccon2.txt"; false when
  // the file could not be read or written.
  bool Button5Click();
};

// The program's debugger window.
Tsysdebugger& sysdebugger();

// Filters of neighbouring units the list shows: "F" for the snap filter
// (objektfangbar), "S" for the selection filter (objektwaehlbar) at a group
// depth. Installed by their units; without them the letters are not shown.
struct Sysdebuggerdienste {
  std::function<bool(int32_t i)> objektfangbar;
  std::function<bool(int32_t i, int32_t gruppentiefe)> objektwaehlbar;
};
Sysdebuggerdienste& sysdebuggerdienste();

// The list line of entry i; `gruppentiefe` is the group depth at the entry.
std::string debuggerzeile(int32_t i, int32_t gruppentiefe);
// Whether entry i is drawn under the current view ("B").
bool debuggergezeichnet(int32_t i);
// The group depth after the last entry (+1 per group start, -1 per group end).
int32_t debuggergruppentiefe();
// The patch of "Patch" on a byte string.
std::string debuggerpatch(const std::string& daten);

// Installs the refresh on the main window's Debugtimer and registers the
// form for start-up.
void sysdebuggerinstallieren();

}  // namespace kv::app
