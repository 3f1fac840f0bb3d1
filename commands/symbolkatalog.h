#pragma once
// The symbol catalogue panel beside the drawing area (tiles of the symbol
// files of one folder, inserted by dragging them onto the drawing, with
// folder, library, delete and information buttons; its rotate and mirror
// buttons are the main window's transform commands) and the
// menu "&Symbole" (load and save a symbol, the catalogue, the parts lists).
// The panel's state is plain; its Qt form mirrors it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/steuerelemente.h"
#include "platform/canvas.h"
#include "platform/image.h"

namespace kv::global {
inline std::string Symboldatei{};      // the tile last clicked or dragged (full name)
inline std::string Symbolinfodatei{};  // the symbol file the symbol information shows
inline uint8_t Symbolanpassen{};       // "Anpassen": loaded symbols take the active layer's scale
}  // namespace kv::global

namespace kv::commands {

using core::Steuerelement;

// Tiles are 90 pixels high with a 64 × 64 preview.
constexpr int32_t Symbolkachelhoehe = 90;

// The label of a tile: the file name without its last 4 characters, whole
// (the tile draws a long one smaller or on two lines).
std::string symbolbeschriftung(const std::string& dateiname);

// The 14-byte header of a catalogue file (length byte 13 and one of the
// accepted magics).
bool symbolkopfakzeptiert(const std::string& kopf);

// The preview of a catalogue file: the BMP stored after the header of a
// ".KXS", ".DET" or ".SY1" file, or a ".WMF" drawn into a white 64 × 64
// picture. False for another header; throws for a damaged file.
bool symbolvorschau(const std::string& datei, platform::Image& bild);

// Insertion points of dropped symbols.
enum Einfuegepunkt : int32_t { Mitte = 0, ObenLinks, ObenRechts, UntenRechts, UntenLinks };
// The move that puts the chosen insertion point of a symbol with the bounds
// L, R, U, O on P.
void einfuegeverschiebung(int32_t punkt, double px, double py, double l, double r, double u, double o, double& dx,
                          double& dy);

// What the panel needs of the windows above it (the Qt forms and the main
// window install them; tests answer them).
struct Symboldienste {
  // The predecessor symbol reader ("SYM" files), the marked objects added.
  std::function<void()> designsymbolladen;
  // The main window lays out its panels again.
  std::function<void()> fensterlayout;
  // Repaints the panel's list.
  std::function<void()> listeneuzeichnen;
};
Symboldienste& symboldienste();

class TSymbolkatalog {
 public:
  TSymbolkatalog();

  Steuerelement Detailpanel;      // the panel (Visible, Width)
  Steuerelement Symbollistbox;    // Items: full names; ItemIndex
  std::vector<platform::Image> symbole;  // previews, parallel to the items
  Steuerelement CheckBox2;        // "Anpassen"
  int32_t Einfuegepunkt = Mitte;  // SpeedButton52..56
  std::string Statusanzeige;      // the main window's status display
  std::array<std::string, 6> Bibliothekhinweise{};  // hints of SpeedButton33..66 (1..5)

  // Menu "&Katalog..." (F12): shows or hides the panel.
  void Symbolmanager1Click();
  // Reloads the tiles of Symbolpfad.
  void refreshkatalog();
  // Paints tile `index` into `rechteck`.
  void SymbollistboxDrawItem(platform::Canvas& c, int32_t index, const platform::Rect& rechteck, bool gewaehlt);
  // A tile clicked (Symbollistbox.ItemIndex set); `registrydatei` empty: the user's registry.
  void SymbollistboxClick(const std::string& registrydatei = {});
  void SymbollistboxDblClick();
  void SymbollistboxStartDrag();
  // The drop: `zeichenflaeche` tells whether the target is the drawing area.
  void SymbollistboxEndDrag(bool zeichenflaeche, int32_t x, int32_t y);
  void SpeedButton32Click();  // choose the folder
  void Bibliothekklick(int32_t k);        // 1..5: recall
  void Bibliothekrechtsklick(int32_t k);  // 1..5: store
  void SpeedButton60Click();  // delete the chosen symbol file
  void CheckBox2Click();
  // "Informationen": the symbol information (modal) for the chosen tile.
  void Button1Click();
  void DetailpanelResize();

 private:
  // The panel's state into the main window's controls.
  void abgleichen();
};

TSymbolkatalog& symbolkatalog();

// The menu "&Symbole".
void Laden1Click();
void Definieren1Click();

}  // namespace kv::commands
