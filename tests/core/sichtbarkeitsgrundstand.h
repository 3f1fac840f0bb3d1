#pragma once
// The view switches the visibility tests start from: every layer and
// sub-layer shown, no sub-layer names, no marks, no module running, nothing
// in edit and not printing.
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/sichtbarkeit.h"
#include "core/sichtbarkeit_dienste.h"
#include "globalsicherung.h"

namespace kv::test {

inline void sichtbarkeitsgrundstand() {
  using namespace kv::global;
  using namespace kv::core;
  Undoschritt = 5;
  Makrorahmenmodus = Nurmarkierte = Markierungdrucken = Metafileexportaktiv = Nurplanteil = Nurfolie = 0;
  Allesichtbarmodus = Anzeigemodus = 0;
  Planteilauswahl.fill(0);
  Planteilfolie.fill(1);
  Folienmodus.fill(0);
  for (auto& z : Folienauswahl) z.fill(0);
  for (auto& z : Folienname)
    for (auto& n : z) n.clear();
  FEPlanteil = HLPlanteil = AKPlanteil = DQPlanteil = SWPlanteil = FKPlanteil = BQPlanteil = LEPlanteil = 0;
  HLSystemaktiv = DSSystemaktiv = AKSystemaktiv = DQSystemaktiv = SWSystemaktiv = FKSystemaktiv = 0;
  BQSystemaktiv = LESystemaktiv = 0;
  kv::core::FEDialog = kv::core::TFEDialogstand{};
  kv::core::CheckBox10 = false;
  Druckausgabe = KeineHilfslinien = KeineMarker = 0;
  Markierungaktiv = 0;
  Objektbearbeitung = 0;
  kv::core::Gruppentiefe = 0;
  kv::core::Gruppesichtbar = 0;
}
// The same, the globals it sets kept in `s` first.
inline void sichtbarkeitsgrundstand(Globalsicherung& s) {
  using namespace kv::global;
  using namespace kv::core;
  s.sichern(Undoschritt, Makrorahmenmodus, Nurmarkierte, Markierungdrucken, Metafileexportaktiv, Nurplanteil, Nurfolie,
            Allesichtbarmodus, Anzeigemodus, Planteilauswahl, Planteilfolie, Folienmodus, Folienauswahl, Folienname,
            FEPlanteil, HLPlanteil, AKPlanteil, DQPlanteil, SWPlanteil, FKPlanteil, BQPlanteil, LEPlanteil,
            HLSystemaktiv, DSSystemaktiv, AKSystemaktiv, DQSystemaktiv, SWSystemaktiv, FKSystemaktiv, BQSystemaktiv,
            LESystemaktiv, kv::core::FEDialog, kv::core::CheckBox10, Druckausgabe, KeineHilfslinien, KeineMarker,
            Markierungaktiv, Objektbearbeitung, kv::core::Gruppentiefe, kv::core::Gruppesichtbar);
  sichtbarkeitsgrundstand();
}

}  // namespace kv::test
