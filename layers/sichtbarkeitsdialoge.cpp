#include "layers/sichtbarkeitsdialoge.h"

#include "core/dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "layers/ebenendienste.h"

namespace kv::layers {

using namespace kv::global;

namespace {

void neuzeichnen() {
  Rahmensichtbar = 0;
  core::dienstaufrufen(core::hauptfenster().figurzeichnen);
}

}  // namespace

void TPlanteile::FormShow() {
  CheckBox1 = Graustufenebenen != 0;
  CheckBox2 = Graustufenebenendruck != 0;
  CheckBox2Enabled = CheckBox1;
  Items.clear();
  Selected.clear();
  for (int l = 1; l <= 250 && !Planteilname[size_t(l)].empty(); ++l) {
    Items.push_back(Planteilname[size_t(l)]);
    Selected.push_back(Planteilauswahl[size_t(l)] != 0);
  }
  Modus = Anzeigemodus <= 2 ? Anzeigemodus : 1;
  ListBox1Enabled = Modus == 2;
}

void TPlanteile::RadioButtonClick(uint8_t modus) {
  Modus = modus <= 2 ? modus : 1;
  ListBox1Enabled = Modus == 2;
}

void TPlanteile::CheckBox1Click() { CheckBox2Enabled = CheckBox1; }

void TPlanteile::Button1Click() {
  Anzeigemodus = Modus;
  core::dienstaufrufen(ebenendienste().anzeigemodusknopf, Modus);
  for (size_t p = 0; p < Selected.size() && p < 250; ++p) Planteilauswahl[p + 1] = Selected[p] ? 1 : 0;
  Graustufenebenen = CheckBox1 ? 1 : 0;
  Graustufenebenendruck = CheckBox2 ? 1 : 0;
  FormClose();
  neuzeichnen();
  core::dienstaufrufen(ebenendienste().abstandpanelsinit, false);
  core::dienstaufrufen(ebenendienste().ebenenmanagerlesedaten);
}

void TPlanteile::FormClose() { Bewegungssperre = 1; }

TFolien::TFolien() {
  Caption = "Unterebenen";
  RadioButton1 = "nur der aktuellen Unterebene";
  RadioButton2 = "aller Unterebenen";
  RadioButton3 = "der ausgewählten Unterebenen:";
  CheckBox1Caption = "Inaktive Unterebenen grau darstellen";
  CheckBox2Caption = "auch beim Drucken";
  Hilfethema = 509;
}

void TFolien::FormShow() {
  const uint8_t c = aktuellesPlanteil;
  CheckBox1 = Graustufenfolien != 0;
  CheckBox2 = Graustufenfoliendruck != 0;
  CheckBox2Enabled = CheckBox1;
  Items.clear();
  Selected.clear();
  if (c != 0)
    for (int s = 1; s <= 250 && !Folienname[c][size_t(s)].empty(); ++s) {
      Items.push_back(Folienname[c][size_t(s)]);
      Selected.push_back(Folienauswahl[c][size_t(s)] != 0);
    }
  Modus = c != 0 && Folienmodus[c] <= 2 ? Folienmodus[c] : 1;
  ListBox1Enabled = Modus == 2;
}

void TFolien::Button1Click() {
  const uint8_t c = aktuellesPlanteil;
  if (c != 0) {
    Folienmodus[c] = Modus;
    core::dienstaufrufen(ebenendienste().folienmodusknopf, Modus);
    for (size_t p = 0; p < Selected.size() && p < 250; ++p) Folienauswahl[c][p + 1] = Selected[p] ? 1 : 0;
  }
  FormClose();
  Graustufenfolien = CheckBox1 ? 1 : 0;
  Graustufenfoliendruck = CheckBox2 ? 1 : 0;
  neuzeichnen();
  core::dienstaufrufen(ebenendienste().ebenenmanagerlesedaten);
}

void TPlanteilaktivieren::FormShow() {
  int32_t transfer = 0;
  bool anpassen = true, kopieren = true;
  core::dienstaufrufen(einstellungenlesen, transfer, anpassen, kopieren);
  ItemIndex = transfer >= 0 && transfer <= 2 ? transfer : 0;
  CheckBox1 = anpassen;
  CheckBox2 = kopieren;
}

void TPlanteilaktivieren::Button1Click() {
  if (ItemIndex >= 0 && ItemIndex < 3) Objekttransfermodus = uint8_t(ItemIndex);
  core::dienstaufrufen(einstellungenschreiben, ItemIndex, CheckBox1, CheckBox2);
}

void TPlanteilaktivieren::Button2Click() { Objekttransfermodus = 3; }

TPlanteilaktivieren& Planteilaktivieren() {
  static TPlanteilaktivieren dialog;
  return dialog;
}

}  // namespace kv::layers
