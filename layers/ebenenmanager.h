#pragma once
// The layer manager "Ebenenmanager" (TEbenenmanager) as plain state and
// handlers: one grid of all layers with their sub-layers below them, the
// header buttons, and the exchange of two layers or sub-layers, which
// renumbers the objects and the saved views with them. The Qt tool window
// (layers/ebenenmanager_form.h) shows these fields.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace kv::layers {

// The pictures a grid cell can show.
enum class Zellsymbol {
  keins,
  sichtbar,
  unsichtbar,
  ausgewaehlt,
  nichtausgewaehlt,
  folienmodus0,
  folienmodus1,
  folienmodus2,
  ungeschuetzt,
  geschuetzt,
  durchebenegeschuetzt,
  ausgeklappt,
  eingeklappt,
};

// What the window draws in one cell.
struct Zellbild {
  std::string Text;
  Zellsymbol Symbol = Zellsymbol::keins;
  platform::Color Hintergrund = platform::clWindow;
  bool Fett = false;
};

struct TEbenenmanager {
  static constexpr int32_t Spaltenzahl = 13;
  using Zeile = std::array<std::string, Spaltenzahl>;

  std::string Caption = "Ebenenmanager";
  int32_t Hilfethema = 10306;

  // StringGrid1: row 0 is the header.
  std::vector<Zeile> Zellen;
  std::array<int32_t, Spaltenzahl> Spaltenbreiten{};
  int32_t TopRow = 1;

  // Header bar.
  std::array<bool, 14> Down{};  // SpeedButton1..SpeedButton13
  std::array<bool, 14> Sichtbar{};
  std::string Label3;           // "M 1:" and Massstab
  bool Label3Visible = true;
  std::string Button4 = "<";    // "<" normal mode, ">" reduced mode
  std::string Button4Hint;
  bool Button3Visible = true;
  std::array<std::string, 4> Knopftext{"", "Neue Ebene...", "Neue Unterebenen...", "&Hilfe"};  // Button1..3
  std::array<int32_t, 4> Knopfbreite{0, 97, 121, 50};
  // Widths of SpeedButton1..SpeedButton6 (index = number).
  std::array<int32_t, 7> Schalterbreite{0, 22, 22, 22, 24, 24, 24};

  // Geometry: the window's client size and the grid's client width.
  int32_t Left = 0, Top = 0, Width = 450, Height = 600;
  int32_t ClientWidth = 450, ClientHeight = 600;
  int32_t Gitterbreite = 0;
  int32_t Zeilenhoehe = 18;
  // The least width the window's grid gives a shown column (it widens
  // narrower ones); 0 where nothing widens them.
  int32_t Mindestspaltenbreite = 0;
  // The width a column needs to show a header text whole, as the window
  // draws it; empty where the widths above are kept as they are.
  std::function<int32_t(const std::string&)> Kopfbreite;
  // The client width the header bar needs as the fields above say (captions,
  // button widths, what is shown), as the window lays it out; empty where
  // the bar is not measured.
  std::function<int32_t()> Leistenbreite;
  // The least client width: the bar's need in its narrowest form, in the
  // present mode (0 while the bar is not measured). Any width from there up
  // takes a form of the bar that fits it.
  int32_t Mindestbreite = 0;

  // The registry file of the program's key (empty: the user's registry).
  std::string Registrydatei;
  // Screen size and monitor count for placing the window.
  int32_t Bildschirmbreite = 1920, Bildschirmhoehe = 1080, Monitore = 1;

  TEbenenmanager();

  // FormShow: column widths and headers, the registry values, the window
  // kept on the screen, then lesedaten.
  void FormShow();
  // FormClose: the main window's menu item unchecked; geometry and mode written.
  void FormClose();
  // FormResize: column widths, headers and the header buttons by the width.
  void FormResize(bool durchmodusknopf = false);

  // TEbenenmanager.lesedaten: refills the grid from the layer tables.
  void lesedaten();

  // StringGrid1DrawCell: what a cell shows (column 7 also stores a non-zero
  // protection byte back as 1; column 6 notes in column 11 whether the row
  // shows a selection picture).
  Zellbild StringGrid1DrawCell(int32_t spalte, int32_t zeile);
  // StringGrid1SelectCell: a click into a cell.
  void StringGrid1SelectCell(int32_t spalte, int32_t zeile);

  // Header buttons: SpeedButton1..SpeedButton13 by number (7 does not exist).
  void SpeedButtonClick(int32_t n);
  void Button1Click();  // "Neue Ebene..."
  void Button2Click();  // "Neue Unterebenen..."
  void Button3Click();  // "&Hilfe"
  void Button4Click();  // mode

  // Exchanges layers a and b with everything that refers to them.
  void ebenetauschen(uint8_t a, uint8_t b);
  // Exchanges sub-layers a and b of the active layer.
  void unterebenetauschen(uint8_t a, uint8_t b);

  // Layer and sub-layer number of a grid row (sub-layer 0 on layer rows);
  // false for the header or a row beyond the grid.
  bool zeilennummern(int32_t zeile, uint8_t& l, uint8_t& s) const;

 private:
  void sichtbarkeitnotieren(int32_t zeile);
  void leistenstufe(int32_t stufe);
  void leisteeinpassen(int32_t breite);
  void neuzeichnen();
};

// The one layer manager (made at program start).
TEbenenmanager& Ebenenmanager();

// What the layer manager needs of the main window beyond layers/ebenendienste.h.
struct Ebenenmanagerdienste {
  // TFenster.AllesichtbarClick: the show-all mode toggled.
  std::function<void()> allesichtbarklick;
  // The window's menu item "&Ebenenmanager..." unchecked (on closing).
  std::function<void()> geschlossen;
};
Ebenenmanagerdienste& ebenenmanagerdienste();

// The objects' layer numbers renumbered by a table (old number -> new
// number), in one pass over every entry 1..Eintraganzahl (entries kept for
// undo and redo too). A table entry of 0 leaves that number alone.
void ebenennummernumsetzen(const std::array<uint8_t, 256>& tabelle);
// The same for the sub-layer numbers of the objects on layer `ebene`.
void unterebenennummernumsetzen(uint8_t ebene, const std::array<uint8_t, 256>& tabelle);

}  // namespace kv::layers
