/*
 * Creates and edits drawing layers: two commands open a dialog object through a service call, and
 * its OK handler writes the global arrays indexed by layer number. An empty entry in Planteilname
 * marks a free slot, so a layer is stored under a default name when none was typed. A stored scale
 * of 0 means that the layer follows Massstab, and a unit byte of 0 that it follows the drawing
 * unit. FormShow has to run before the other handlers, since it loads the values they work on.
 */
#include "layers/ebenendialoge.h"

#include <algorithm>
#include <cmath>

#include "core/dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektdaten.h"
#include "core/systemtexte.h"
#include "edit/markieren.h"
#include "edit/skalieren.h"
#include "edit/verschieben.h"
#include "layers/ebenendienste.h"
#include "layers/ebenenschalten.h"

namespace kv::layers {

using namespace kv::global;
using core::Folienpraefix;
using core::Planteilpraefix;
using core::dienstaufrufen;

// Units take 1 to 8 and decimals add 16, 32 or 64, so the parts never overlap and a layer's own
// unit never yields 0. Unit index 1 (cm), two decimals and the text shown give 2 + 32 + 128 = 162.
uint8_t einheitsbyte(bool zeichnungseinheit, int32_t einheit, int32_t nachkomma, bool anzeigen) {
  if (zeichnungseinheit) return 0;
  int32_t b = std::clamp(einheit, 0, 7) + 1;
  static constexpr int32_t stellen[] = {0, 16, 32, 64};
  b += stellen[std::clamp(nachkomma, 0, 3)];
  if (anzeigen) b += 128;
  return uint8_t(b);
}

// Reverses einheitsbyte: 162 has the 128 for the shown text, the remaining 34 holds the 32 for two
// decimals, and the last 2 gives index 1. For byte 0 the other three outputs stay untouched, so
// the caller has to preset them.
void einheitsbytelesen(uint8_t byte, bool& zeichnungseinheit, int32_t& einheit, int32_t& nachkomma,
                       bool& anzeigen) {
  zeichnungseinheit = byte == 0;
  if (zeichnungseinheit) return;
  int32_t v = byte;
  anzeigen = (v & 128) != 0;
  v &= 127;
  nachkomma = 0;
  if (v >= 64) {
    nachkomma = 3, v -= 64;
  } else if (v >= 32) {
    nachkomma = 2, v -= 32;
  } else if (v >= 16) {
    nachkomma = 1, v -= 16;
  }
  einheit = std::clamp(v - 1, 0, 7);
}

// Compares exactly: 100 selects button 6, while 99.5 or 0 stays with the free scale button.
void Tplanteilneu::massstabvorgabewaehlen(double massstab) {
  Massstabknopf = Beliebigermassstab;
  for (size_t k = 0; k < Massstabsvorgaben.size(); ++k)
    if (Massstabsvorgaben[k] == massstab) Massstabknopf = int32_t(k);
}

void Tplanteilneu::kopplung() {
  MassstabknoepfeEnabled = !CheckBox1;
  edit2Enabled = Massstabknopf == Beliebigermassstab && !CheckBox1;
  EinheitenEnabled = !CheckBox10;
}

void Tplanteilneu::FormShow() {
  CheckBox1 = true;
  CheckBox10 = true;
  RadioGroup2 = 1;
  RadioGroup3 = 2;
  CheckBox11 = false;
  massstabvorgabewaehlen(Massstab);
  edit2 = Massstab;
  // Sub-layer 1 has no box to tick and can only be renamed; of the others just sub-layer 2 can be
  // ticked at first, and Folienklick unlocks the rest in turn.
  for (size_t k = 0; k < Folien.size(); ++k) {
    Folien[k].Text = Folienpraefix + std::to_string(k + 1);
    Folien[k].Checked = false;
    Folien[k].CheckEnabled = k == 1;
    Folien[k].EditEnabled = k == 0;
  }
  kopplung();
}

void Tplanteilneu::CheckBox1Click() {
  if (CheckBox1) {
    Massstabknopf = Beliebigermassstab;
    edit2 = Massstab;
  }
  kopplung();
}

void Tplanteilneu::Massstabklick(int32_t knopf) {
  if (knopf < 0 || knopf > Beliebigermassstab || CheckBox1) return;
  Massstabknopf = knopf;
  kopplung();
}

// The finite check comes first because std::clamp would let NaN through. The lower bound keeps the
// value above 0, which would mean the drawing scale.
void Tplanteilneu::edit2Exit() {
  if (!std::isfinite(edit2)) edit2 = Massstab;
  edit2 = std::clamp(edit2, 0.0005, 10000000.0);
}

void Tplanteilneu::CheckBox10Click() { kopplung(); }

// Keeps the ticked sub-layers without gaps: unticking k = 3 (index 2) also unticks and locks
// sub-layers 4 to 8, while their texts stay.
void Tplanteilneu::Folienklick(int32_t k) {
  if (k < 2 || k > 8) return;
  const size_t i = size_t(k - 1);
  if (Folien[i].Checked) {
    Folien[i].EditEnabled = true;
    if (i + 1 < Folien.size()) Folien[i + 1].CheckEnabled = true;
  } else {
    Folien[i].EditEnabled = false;
    for (size_t j = i + 1; j < Folien.size(); ++j) {
      Folien[j].Checked = false;
      Folien[j].CheckEnabled = false;
      Folien[j].EditEnabled = false;
    }
  }
}

double Tplanteilneu::gewaehltermassstab() const {
  if (Massstabknopf >= 0 && Massstabknopf < int32_t(Massstabsvorgaben.size()))
    return Massstabsvorgaben[size_t(Massstabknopf)];
  return edit2;
}

uint8_t Tplanteilneu::einheit() const { return einheitsbyte(CheckBox10, RadioGroup2, RadioGroup3, CheckBox11); }

void Tplanteilneu::Button1Click() {
  int32_t n = 0;
  for (int32_t l = 1; l <= 250 && n == 0; ++l)
    if (Planteilname[size_t(l)].empty()) n = l;
  if (n != 0) {
    Planteilname[size_t(n)] = Edit1.empty() ? Planteilpraefix + std::to_string(n) : Edit1;
    aktuellesPlanteil = uint8_t(n);
    for (auto& name : Folienname[size_t(n)]) name.clear();
    Folienname[size_t(n)][1] = Folien[0].Text.empty() ? Folienpraefix + "1" : Folien[0].Text;
    for (size_t k = 1; k < Folien.size(); ++k)
      if (Folien[k].Checked)
        Folienname[size_t(n)][k + 1] = Folien[k].Text.empty() ? Folienpraefix + std::to_string(k + 1) : Folien[k].Text;
    aktuelleFolie = 1;
    Planteilfolie[size_t(n)] = 1;
    Planteilmassstab[size_t(n)] = CheckBox1 ? 0 : gewaehltermassstab();
    dienstaufrufen(ebenendienste().ebenenlistefuellen);
    dienstaufrufen(ebenendienste().unterebenenlistefuellen);
    Planteileinheit[aktuellesPlanteil] = einheit();
    dienstaufrufen(core::hauptfenster().figurzeichnen);
  }
  FormClose();
}

void Tplanteilneu::FormClose() { Bewegungssperre = 1; }

void Tplanteilneu1::FormShow() {
  const uint8_t l = aktuellesPlanteil;
  Edit1 = Planteilname[l];
  CheckBox1 = Planteilmassstab[l] == 0;
  massstabvorgabewaehlen(Planteilmassstab[l]);
  if (Planteilmassstab[l] == 0) Massstabknopf = Beliebigermassstab;
  // The scale in force now, with 0 resolved to Massstab; Button1Click compares the new one with it
  // to decide on rescaling.
  Massstabbeimzeigen = Planteilmassstab[l] == 0 ? Massstab : Planteilmassstab[l];
  edit2 = Massstabbeimzeigen;
  CheckBox8 = Planteilschutz[l] != 0;
  bool zeichnungseinheit = true;
  einheitsbytelesen(Planteileinheit[l], zeichnungseinheit, RadioGroup2, RadioGroup3, CheckBox11);
  CheckBox10 = zeichnungseinheit;
  kopplung();
}

void Tplanteilneu1::Button1Click() {
  const uint8_t l = aktuellesPlanteil;
  if (l < 1) {
    FormClose();
    return;
  }
  Uebernommen = true;
  Planteilname[l] = Edit1.empty() ? Planteilpraefix + std::to_string(l) : Edit1;
  const double neu = gewaehltermassstab();
  Planteilmassstab[l] = neu;
  if (neu != Massstabbeimzeigen && neu != 0) {
    // the layer keeps its real size: its objects scale about the reference point
    core::markierungaufheben();
    edit::ebenemarkieren(l, 0);
    // Moving the reference point to the origin makes it the centre of the scaling; the second move
    // puts it back. From 1:100 to 1:50 the factor is 100 / 50 = 2. An exception in the scaling is
    // swallowed, so Massstabwechsel is still reset and the move back still runs.
    edit::objekteverschieben(-Bezugspunktx, -Bezugspunkty);
    Massstabwechsel = 1;
    try {
      const double f = Massstabbeimzeigen / neu;
      edit::objekteskalieren(f, f);
    } catch (...) {
    }
    Massstabwechsel = 0;
    edit::objekteverschieben(Bezugspunktx, Bezugspunkty);
    core::markierungaufheben();
  }
  dienstaufrufen(core::hauptfenster().figurzeichnen);
  dienstaufrufen(ebenendienste().ebenenlistefuellen);
  dienstaufrufen(ebenendienste().unterebenenlistefuellen);
  // The rescaling above needed a real number: ticking the box for a layer at 1:50 under a drawing
  // scale of 100 first scales by 0.5, and only then is the layer set to follow the drawing.
  if (CheckBox1) Planteilmassstab[l] = 0;
  Planteilschutz[l] = CheckBox8 ? 1 : 0;
  // Protecting the layer also drops existing marks, so its objects do not stay selected.
  if (CheckBox8 && (Markierungaktiv == 1 || Punktmarkensichtbar == 1)) {
    dienstaufrufen(ebenendienste().clr);
    core::markierungaufheben();
    Rahmensichtbar = 0;
    dienstaufrufen(core::hauptfenster().figurzeichnen);
  }
  dienstaufrufen(ebenendienste().unterebenenlistefuellen);
  Planteileinheit[l] = einheit();
  FormClose();
  dienstaufrufen(ebenendienste().abstandpanelsinit, false);
}

bool NeuerPlanteil1Click() {
  core::markierungaufheben();
  int32_t frei = 0;
  for (int32_t l = 1; l <= 250 && frei == 0; ++l)
    if (Planteilname[size_t(l)].empty()) frei = l;
  if (frei != 0) {
    Tplanteilneu dialog;
    dialog.Edit1 = Planteilpraefix + std::to_string(frei);
    dienstaufrufen(ebenendienste().planteilneuzeigen, dialog);
    // only a layer that was made changes the drawing (Esc or "Abbrechen"
    // leaves an untouched drawing unchanged)
    if (!Planteilname[size_t(frei)].empty()) {
      Geaendert = 1;
      Folienschutz[size_t(frei)].fill(0);
    }
  }
  dienstaufrufen(ebenendienste().ebenenmanagerlesedaten);
  fixstatus();
  return frei != 0;
}

void AktuellenPlanteilbearbeiten1Click() {
  if (aktuellesPlanteil < 1) return;
  Tplanteilneu1 dialog;
  dienstaufrufen(ebenendienste().planteilneu1zeigen, dialog);
  fixstatus();
  // Esc or "Abbrechen" leaves the drawing as it was
  if (dialog.Uebernommen) Geaendert = 1;
  dienstaufrufen(ebenendienste().ebenenmanagerlesedaten);
}

}  // namespace kv::layers
