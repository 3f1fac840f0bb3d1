#pragma once
// Switching the active layer, sub-layer and sheet, the next and previous
// layer, deleting the active layer or sub-layer with the renumbering of
// everything that refers to layer numbers, and the enabling of the layer
// commands by protection. These are the main window's handlers; it calls
// them from its combo boxes, menus, buttons and keys.
#include <cstdint>

namespace kv::layers {

// TFenster.Planteilaktivierenklick: makes layer n (1..250) active; with
// marked objects it asks first what happens to them.
void Planteilaktivierenklick(uint8_t n);
// TFenster.folieaktivierenKlick: makes sub-layer n of the active layer active.
void folieaktivierenKlick(uint8_t n);

// TFenster.AktuellenPlanteillschen1Click: deletes the active layer with its
// objects. `fragen`: the menu item or its button asked for it (then the
// user confirms first); the other callers delete without a question.
void AktuellenPlanteillschen1Click(bool fragen);
// TFenster.AktuelleFolielschen1Click: deletes the active sub-layer.
void AktuelleFolielschen1Click(bool fragen);

// Next / previous layer (Page Up / Page Down).
void NchsterPlanteil1Click();
void VorherigerPlanteil1Click();

// TFenster.fixstatus: the layer and sub-layer commands by protection.
void fixstatus();

// Sheets: the active sheet's frame stored into its record, loaded back, and
// activating a sheet (which brings it to the centre of the drawing plane).
void setblatt();
void getblatt();
void blattaktivierenClick(int32_t blatt);

}  // namespace kv::layers
