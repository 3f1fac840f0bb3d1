#pragma once
// Storing the display into a view slot, applying a stored view, clearing
// all views and rebuilding the views bar of the main window
// (TProjektmanager.ansichtmerken, ansichtanwenden, ansichtenloeschen,
// ansichtenreiter). The records are core/ansichten.h; single slots
// layers/views/ansichtsplaetze.h.
#include <cstdint>
#include <functional>

namespace kv::layers {

// What applying a view needs of the main window; each hook may be empty.
struct Ansichtsdienste {
  // The keep-view switch ("Bildauschnitt beibehalten") is down.
  std::function<bool()> bildausschnittfest;
  // Sets it (the main window's SpeedButton95 and the stored setting follow).
  std::function<void(bool fest)> bildausschnittsetzen;
  // The views bar's tab index (TFenster's ansichtencontrol).
  std::function<void(int32_t tab)> reiterwaehlen;
  // TFenster.ComboBox5Change: layer n activated through the layer combo box.
  std::function<void(uint8_t n)> ebeneaktivieren;
  // scrollbalkenabgleichen.
  std::function<void()> scrollbalkenabgleichen;
  // TFenster.FormResize (the views bar was shown or hidden).
  std::function<void()> fensterlayout;
  // The views manager is visible / checks its row n / refreshes its rows.
  std::function<bool()> managersichtbar;
  std::function<void(int32_t n)> managerzeilewaehlen;
  std::function<void()> managerrefresh;
};
Ansichtsdienste& ansichtsdienste();

// TProjektmanager.ansichtmerken: the current display into slot n (0..60);
// the slot's name is left alone, slot 0 is named "Originalansicht".
void ansichtmerken(uint8_t n);
// TProjektmanager.ansichtanwenden: applies slot n when it is a defined view;
// always repaints (unless views are being output) and brings the layer
// manager, the scroll bars and the views manager up to date.
void ansichtanwenden(uint8_t n);
// TProjektmanager.ansichtenreiter: the tabs of the views bar, "Freie Ansicht"
// and one per named slot; the bar and "Ansichten dru&cken..." are available
// exactly while a named view exists.
void ansichtenreiter();
// TProjektmanager.ansichtenloeschen: clears slots 1..60, refreshes a shown
// views manager and rebuilds the views bar.
void ansichtenalleloeschen();
// What follows the clearing of all views (installed as ansichtengeaendert):
// a shown views manager refreshed, the views bar rebuilt.
void ansichtengeloescht();
// The tab of named slot n (0 when the slot has no name).
int32_t ansichtsreiter(int32_t n);
// The slot shown by tab t (1..): the t-th named slot; 0 for none.
int32_t reiteransicht(int32_t tab);

}  // namespace kv::layers
