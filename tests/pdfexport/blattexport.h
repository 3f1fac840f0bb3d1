#pragma once
// A sheet exported as the user exports it: "Als PDF speichern..." with the
// sheet chosen, the file name answered in the save dialog.
#include <cstdint>
#include <string>

#include "core/global.h"
#include "platform/filedialog.h"
#include "testzeichnung.h"

namespace kv::testhilfe {

// Answers every save dialog with `antwort`.
struct Namensdialog : kv::platform::DialogHandler {
  std::string antwort;
  bool fileDialog(kv::platform::FileDialog& d) override {
    d.FileName = antwort;
    return true;
  }
  bool colorDialog(uint32_t&, const std::string&) override { return false; }
  bool folderDialog(std::string&, const std::string&) override { return false; }
};

// What an export of the whole drawing finds: no macro frame, no choice of
// marked objects, parts or layers, every layer shown at the drawing's own
// scale, lines drawn with their pens, no least pen width, scale 1.
inline void ganzeszeichnungsbild() {
  using namespace kv::global;
  Makrorahmenmodus = Nurmarkierte = Markierungdrucken = Metafileexportaktiv = Nurplanteil = Nurfolie = 0;
  Allesichtbarmodus = Anzeigemodus = 0;
  Planteilfolie.fill(1);
  Folienmodus.fill(0);
  Planteilmassstab.fill(0);
  Linienanzeige = Stiftanzeige = 1;
  Mindeststiftbreite = 0;
  Massstab = 1;
}

// An empty sheet of breite × hoehe mm at undo step 1 (the entries made at it
// are shown), every layer shown, pens of half a millimetre.
inline void blattAnlegen(int32_t breite = 210, int32_t hoehe = 297) {
  using namespace kv::global;
  kv::test::leerezeichnungimschritt1();
  ganzeszeichnungsbild();
  Stiftbreite.fill(0.5);
  Layoutansicht = Blattrandanzeige = 1;
  Blattname[1] = "Blatt 1";
  Blattdaten[1] = {0, 0, breite, hoehe};
  Blattanzahl = 1;
  aktuellesBlatt = 1;
  Blattx = Blatty = 0;
  Blattbreite = breite;
  Blatthoehe = hoehe;
}

}  // namespace kv::testhilfe
