#pragma once
// The main window's menus and tool-bar controls as tables: component name,
// caption ("&" marks the accelerator), parent and design-time state. The Qt
// window (app/hauptfenster_form.h) builds its menu bar, the two pop-up menus
// of the drawing area and its tool bars from them; the window logic reads and
// writes the same components by name through `Steuerelemente`.
#include <cstdint>
#include <string>
#include <vector>

#include "core/steuerelemente.h"

namespace kv::app {

// A menu item. `eltern` is the parent item, "" for the menu bar, or the name
// of a pop-up menu ("Kontextmenu", "Kontextmenu2"). Caption "-" is a separator.
struct Menueeintrag {
  std::string name;
  std::string caption;
  std::string eltern;
  std::string kurzwahl = "";  // shortcut as the menu shows it ("Strg+S", "Pos1", "F6")
  bool sichtbar = true;
  bool aktiv = true;
  bool haken = false;
};

// Every menu item in menu order (parents before their children).
const std::vector<Menueeintrag>& menuebaum();
// Appends an item made at run time (such as the sheet list under
// "AktuellesBlatt1"); a window built afterwards shows it. An item of a name
// already in the tables is left alone. False then.
bool menueeintraghinzufuegen(const Menueeintrag& eintrag);
// The items of one menu or pop-up menu, in order.
std::vector<const Menueeintrag*> menueeintraege(const std::string& eltern);
// The table row of a component; nullptr when it is not in the menu tables.
const Menueeintrag* menueeintrag(const std::string& name);
// True when the item has items of its own (a submenu or a top-level menu).
bool hatuntermenue(const std::string& name);

// Kinds of tool-bar controls. A separator (Trenner) is a thin sunken panel
// between groups of buttons that the window's layout shows or hides.
enum class Leistenart : uint8_t {
  Knopf,
  Umschalter,
  Auswahlliste,
  Kontrollkaestchen,
  Beschriftung,
  Zahlfeld,
  Regler,
  Trenner
};

// A control on one of the window's bars ("Panel3": main tool bar,
// "Sichtbarkeit": visibility and snap buttons, "Optionen": option controls).
// `befehl` names the menu item whose command a button runs ("" for its own).
struct Leistenelement {
  const char* name;
  Leistenart art;
  const char* text;  // hint of a button, caption of a check box or label
  const char* leiste;
  const char* befehl = "";
  // A list's items, "|" between them (the first is chosen at start); a
  // number field's "least|greatest|start", optionally "|decimals"; a
  // slider's (Regler) "least|greatest|start position"; a read-out label's
  // text at start (its `text` is then its hint).
  const char* eintraege = "";
};

const std::vector<Leistenelement>& leistenelemente();

// The design-time state of every component of the tables for those not yet
// in `el` (caption, shortcut, visible, enabled, checked; hints of the
// buttons). Components the logic has touched already keep their state, but
// get the table's caption when theirs is empty.
void steuerelementevorbelegen(core::Steuerelemente& el);
// The same for one menu item, such as one added after the others were set.
void steuerelementvorbelegen(core::Steuerelemente& el, const Menueeintrag& e);

// A shortcut text of the menus split into its keys: Windows virtual-key code
// and the modifiers (Strg, Umschalt, Alt). False for an empty or unknown text.
struct Tastenkuerzel {
  int32_t taste = 0;
  bool strg = false, umschalt = false, alt = false;
};
bool tastenkuerzellesen(const std::string& text, Tastenkuerzel& kuerzel);

}  // namespace kv::app
