#include "layers/unterebenendialoge.h"

#include "core/dienste.h"
#include "core/global.h"
#include "core/objektdaten.h"
#include "core/systemtexte.h"
#include "core/hauptfenster.h"
#include "core/systemtexte.h"
#include "edit/markieren.h"
#include "layers/ebenendienste.h"
#include "layers/ebenenschalten.h"

namespace kv::layers {

using namespace kv::global;
using core::dienstaufrufen;

namespace {

int32_t freiefolie(uint8_t c) {
  for (int32_t s = 1; s <= 250; ++s)
    if (Folienname[c][size_t(s)].empty()) return s;
  return 0;
}

void unterebenenneuzeichnen() { dienstaufrufen(core::hauptfenster().figurzeichnen); }

}  // namespace

Unterebenendienste& unterebenendienste() {
  static Unterebenendienste d;
  return d;
}

void Tfolieneu::FormClose() { Bewegungssperre = 1; }

void Tfolieneu::Button1Click() {
  const uint8_t c = aktuellesPlanteil;
  if (c >= 1) {
    if (const int32_t i = freiefolie(c); i != 0) {
      Folienname[c][size_t(i)] = Edit1.empty() ? core::Folienpraefix + std::to_string(i) : Edit1;
      aktuelleFolie = uint8_t(i);
    }
  }
  FormClose();
  if (c < 1) return;
  Planteilfolie[c] = aktuelleFolie;
  dienstaufrufen(ebenendienste().ebenenlistefuellen);
  dienstaufrufen(ebenendienste().unterebenenlistefuellen);
  unterebenenneuzeichnen();
}

void Tfolieneu1::FormShow() {
  dienstaufrufen(ebenendienste().clr);
  Ankerx = -1;
  Ankery = -1;
  const uint8_t c = aktuellesPlanteil, f = aktuelleFolie;
  Edit1 = Folienname[c][f];
  CheckBox1 = Folienschutz[c][f] != 0;
}

void Tfolieneu1::Button1Click() {
  const uint8_t c = aktuellesPlanteil, f = aktuelleFolie;
  if (c >= 1 && f >= 1) {
    Uebernommen = true;
    if (!Edit1.empty()) Folienname[c][f] = Edit1;
    Folienschutz[c][f] = CheckBox1 ? 1 : 0;
    if (CheckBox1 && (Markierungaktiv == 1 || Punktmarkensichtbar == 1)) {
      dienstaufrufen(ebenendienste().clr);
      core::markierungaufheben();
      Rahmensichtbar = 0;
      unterebenenneuzeichnen();
    }
    dienstaufrufen(ebenendienste().unterebenenlistefuellen);
  }
  FormClose();
}

bool NeueFolie1Click() {
  const uint8_t c = aktuellesPlanteil;
  const int32_t frei = c >= 1 ? freiefolie(c) : 0;
  if (frei != 0) {
    Tfolieneu dialog;
    dialog.Edit1 = core::Folienpraefix + std::to_string(frei);
    dienstaufrufen(unterebenendienste().folieneuzeigen, dialog);
    // only a sub-layer that was made changes the drawing
    if (!Folienname[c][size_t(frei)].empty()) Geaendert = 1;
  }
  fixstatus();
  dienstaufrufen(ebenendienste().ebenenmanagerlesedaten);
  return frei != 0;
}

void AktuelleFoliebearbeiten1Click() {
  if (aktuellesPlanteil < 1 || aktuelleFolie < 1) return;
  Tfolieneu1 dialog;
  dienstaufrufen(unterebenendienste().folieneu1zeigen, dialog);
  fixstatus();
  if (dialog.Uebernommen) Geaendert = 1;
  dienstaufrufen(ebenendienste().ebenenmanagerlesedaten);
}

}  // namespace kv::layers
