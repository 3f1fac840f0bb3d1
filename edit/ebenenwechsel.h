#pragma once
// Objects between layers: moving the marked objects onto the active layer or
// sub-layer, and closing the gap in the objects' layer and sub-layer numbers
// after a layer or a sub-layer was removed from the layer tables. Also the
// small sub-layer choice dialog TEbenendialog as plain state.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::edit {

// The sub-layer number chosen in TEbenendialog (0 = none chosen yet).
inline uint8_t gewaehlteUnterebene = 0;

// Every marked entry that has a record takes aktuelleFolie as its sub-layer;
// the layer byte stays. Takes an undo copy first unless Objektbearbeitung is
// set; does nothing on an empty drawing. No repaint.
void aufunterebeneverschieben();

// Moves every marked entry onto the active layer. Mode 0: onto aktuelleFolie.
// Mode 1: onto the sub-layer of the same name (a sub-layer of that name is
// created in the first free slot when the active layer has none; with no free
// slot the entry goes to sub-layer 250). Other modes do nothing. No undo copy:
// the caller takes it.
void aufebeneuebertragen(uint8_t modus);

// After layer `a` was removed: every entry 1..Eintraganzahl (also those kept
// for undo and redo) whose layer is above `a` moves down by one.
void ebenennummernnachruecken(uint8_t a);

// After sub-layer `a` of the active layer was removed: every entry 1..N of the
// active layer whose sub-layer is above `a` moves down by one.
void unterebenennummernnachruecken(uint8_t a);

// "Unterebene selektieren": a list of the active layer's sub-layers (list
// position = sub-layer number - 1).
struct TEbenendialog {
  std::string Caption = "Unterebene selektieren";
  std::vector<std::string> Items;
  int32_t ItemIndex = -1;
  // Fills the list with the active layer's sub-layers, the active one chosen.
  void FormShow();
  // "&OK": gewaehlteUnterebene := ItemIndex + 1 (nothing when no entry is chosen).
  void Button2Click();
  // Closing: the drawing area ignores the next mouse moves.
  void FormClose();
};

}  // namespace kv::edit
