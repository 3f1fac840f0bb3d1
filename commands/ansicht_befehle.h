#pragma once
// The View menu and the visibility tool bar: display switches (each a byte of
// the shared state that the renderer reads at the next repaint), the sheet
// view, sheet border and binding margin, the drawing aids, the all-visible
// switch, the tool bar and the stored views of the views bar.
//
// Every handler works on the shared state and on the main window's controls
// (app::Fenster); without a main window only the state changes.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::commands {

// A display switch: its menu item, its tool button ("" for none), the byte it
// inverts and the help topic of its menu item (0: no help test).
struct Anzeigeschalter {
  const char* menue;
  const char* knopf;
  uint8_t* schalter;
  int32_t hilfe;
  int32_t knopfhilfe;  // the button's Tag
};
const std::vector<Anzeigeschalter>& anzeigeschalter();

// The handler of a display switch's menu item or button: inverts the byte,
// repaints, then sets the menu check and the button from it. False for a
// name that is no display switch.
bool anzeigeschalten(const std::string& name);

// "Hilfslinie" (F7): the guide-line switch without the tool-group rule.
void hilfslinieumschalten();

void normalansicht();              // "&Normalansicht"
void layoutansichtumschalten();    // "&Blatt darstellen"
void blattrandumschalten();        // "Blatt&rand"
void heftrandumschalten();         // "Heftrand immer links"
void allesichtbarumschalten();     // "Alle Ebenen und Unterebenen sichtbar"
void symbolleisteumschalten();     // "Symbolleiste"
void fadenkreuzumschalten();       // "&Fadenkreuz"
void nullpunktumschalten();        // "&Nullpunkt"
void referenzpunktumschalten();    // "Referenzpunkt"
void rasterumschalten();           // "&Raster" and the grid button
void uebersichtumschalten();       // "&Zeichnungsübersicht..."
// Right click on the edited-dimension button: the colour of edited dimension numbers.
void editfarbewaehlen();
// A tab of the views bar: 0 the free view, t >= 1 the t-th stored view with a name.
void ansichtentab(int32_t tab);
// The stored view a tab of the views bar applies; 0 for none.
int32_t ansichtzutab(int32_t tab);

// Registers the View menu's and the visibility bar's handlers.
void ansichtsbefehleregistrieren();

}  // namespace kv::commands
