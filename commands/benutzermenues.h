#pragma once
// The user's own menus in the main menu bar and the Macros menu: up to five
// menus ("M1".."M5"), each with up to 50 submenus, each with up to 50 macro
// entries. The structure lives in "standard.kxm" in the program folder;
// "standard.kme", when present at start-up, is merged into it once.
//
// The model below is the truth; the main window's items (rows of the menu
// table named after menu, submenu and entry numbers) mirror it.
#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace kv::commands {

inline constexpr int kBenutzermenues = 5;
inline constexpr int kUntermenues = 50;     // submenus per menu
inline constexpr int kMenuemakros = 50;     // entries per submenu

struct Menuemakro {
  std::string caption;
  std::string datei;  // full name of the macro file
};

struct Untermenue {
  std::string caption;
  std::vector<Menuemakro> makros;
};

struct Benutzermenue {
  std::string name;
  bool markiert = false;  // marked for deletion: left out by the next write
  std::vector<Untermenue> untermenues;
};

}  // namespace kv::commands

namespace kv::global {

// Names of the user menus 1..5 (index 0 unused); menu k exists for k <= Benutzermenueanzahl.
inline std::array<std::string, 6> Benutzermenuenamen{};
inline uint8_t Benutzermenueanzahl{};
inline uint8_t Benutzermenuegeaendert{};  // the structure was changed and is to be written
// The menus 1..5 with their submenus and entries (index 0 unused).
inline std::array<commands::Benutzermenue, 6> Benutzermenues{};

}  // namespace kv::global

namespace kv::commands {

// What the user menus need of the outside world; tests put in their own.
struct Benutzermenuehaken {
  // The run of a macro from outside the editor (the editor's "Makro
  // ausführen" with Makrodatei set). Empty: the macro unit's run entry.
  std::function<void()> makrolauf;
  // The clock for the name of a merged extension file. Empty: local time.
  std::function<std::tm()> jetzt;
};
Benutzermenuehaken& benutzermenuehaken();

// The files in the program folder.
std::string benutzermenuedatei();        // "standard.kxm"
std::string menueerweiterungsdatei();    // "standard.kme"

// ---- the file formats (pure) ----

// Parsed user menus of a "standard.kxm" text: the slots 1..5 as read (an
// empty name is an empty slot). `fehler` is empty when the text was sound,
// else a German message; `kopf` tells whether the header "KXM" was there.
struct Menuedateiinhalt {
  bool kopf = false;
  std::array<Benutzermenue, 6> menues{};
  std::string fehler;
};
// `bytes` in the system code page, lines ending in CR LF or LF. File names
// are taken as they stand.
Menuedateiinhalt menuedateilesen(const std::string& bytes);
// The text of "standard.kxm" for the menus 1..5 (marked menus as empty
// slots), in the system code page with CR LF line ends.
std::string menuedateitext(const std::array<Benutzermenue, 6>& menues);

// One block of "standard.kme".
struct Erweiterungsmenue {
  std::string name;
  std::vector<Untermenue> untermenues;
};
struct Erweiterungsinhalt {
  bool kopf = false;
  std::vector<Erweiterungsmenue> menues;
  std::string fehler;
};
Erweiterungsinhalt erweiterungsdateilesen(const std::string& bytes);

// A macro file name from a menu file: names without ":" that are not
// absolute get the program folder in front; backslashes become "/".
std::string menuemakropfad(const std::string& zeile);

// The name the merged extension file gets: program folder, day, month, year,
// "_", hour, "_", minute, ".kme" (numbers without leading zeros).
std::string erweiterungsablagename(const std::tm& zeit);

// ---- building the structure ----

// New menu with that name in the next free slot; its number, 0 when five exist.
int menuehinzufuegen(const std::string& name);
// New submenu of menu k; its number, 0 when refused (no such menu or 50 exist).
int untermenuehinzufuegen(int k, const std::string& caption);
// New entry of submenu j of menu k; its number, 0 when refused.
int makrohinzufuegen(int k, int j, const std::string& caption, const std::string& datei);
// Empties the model and the window's user menu items (a fresh start).
void benutzermenueszuruecksetzen();

// Mirrors the model into the window's items (captions, visibility, the
// state of "Neues Menü erstellen..." and "Autostart Makro entfernen") and
// registers the handlers of items made at run time.
void benutzermenuesanzeigen();

// Component names of the items made at run time.
std::string untermenuename(int k, int j);
std::string makroeintragname(int k, int j, int i);  // i = 0: "Makro hinzufügen..."

// ---- the handlers of the Macros menu and of the user menus ----
void Makroausfhren1Click();
void AutostartMakros1Click();
void Autostartmakroentfernen1Click();
void NeuesMenerstellen1Click();
void Menspeichern1Click();
void Menstrukturladen1Click();
void menustrukturergaenzen();
void NeueGruppeerstellenClick(int k);    // "Neues Untermenü erstellen..." of menu k
void DiesesMenentfernenClick(int k);     // mark or unmark menu k
void NeuesmakroClick(int k, int j);      // "Makro hinzufügen..." of submenu j of menu k
void makroexecute(int k, int j, int i);  // a macro entry
void MakroAbbruchbuttonClick();

// Runs a macro file as a run from outside the editor: Makrodatei, the saved
// and the new macro folder, the program list copy, (the "Makro läuft..."
// panel when `panel` and not stilleAusfuehrung), pause 1 ms, run.
void makroaussenstarten(const std::string& datei, bool panel);

}  // namespace kv::commands
