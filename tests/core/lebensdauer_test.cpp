// The shared state is reset by lifetime: each routine puts back exactly the
// variables of its lifetime, to their values at program start, and leaves the
// others alone.
#include <gtest/gtest.h>

#include <string>

#include "core/global.h"
#include "core/global_lebensdauer.h"

namespace kv::core {
namespace {

using namespace kv::global;

// One variable of each lifetime, changed away from its start value.
void allesaendern() {
  Blattanzahl = 7;
  Folienname[250][250] = "Bewehrung";
  Massstab = 50;
  Fangradius = 9;
  Zoomfaktor = 2.5;
  Programmende = 2;
  Geaendert = 1;
  Messfunktionscode = 305;
  Eckenzahl = 11;
  Trimmanzahl = 3;
}

struct Stand {
  bool zeichnung, einstellung, ansicht, lauf, werkzeug;  // true: back at its start value
};

Stand stand() {
  return {Blattanzahl == 0 && Folienname[250][250].empty() && Massstab == 0, Fangradius == 0 && Programmende == 1,
          Zoomfaktor == 0, Geaendert == 0, Messfunktionscode == 301 && Eckenzahl == 6 && Trimmanzahl == 0};
}

TEST(Lebensdauer, JedeRoutineSetztNurIhreVariablenZurueck) {
  struct Fall {
    const char* name;
    void (*routine)();
    Stand erwartet;
  };
  const Fall faelle[] = {
      {"Zeichnung", zeichnungszustandzuruecksetzen, {true, false, false, false, false}},
      {"Einstellung", einstellungszustandzuruecksetzen, {false, true, false, false, false}},
      {"Ansicht", ansichtszustandzuruecksetzen, {false, false, true, false, false}},
      {"Lauf", laufzustandzuruecksetzen, {false, false, false, true, false}},
      {"Werkzeug", werkzeugzustandzuruecksetzen, {false, false, false, false, true}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    allesaendern();
    f.routine();
    const Stand s = stand();
    EXPECT_EQ(s.zeichnung, f.erwartet.zeichnung);
    EXPECT_EQ(s.einstellung, f.erwartet.einstellung);
    EXPECT_EQ(s.ansicht, f.erwartet.ansicht);
    EXPECT_EQ(s.lauf, f.erwartet.lauf);
    EXPECT_EQ(s.werkzeug, f.erwartet.werkzeug);
  }
  // A reference is reset through the variable it names.
  Trimmenmehrfach = 1;
  werkzeugzustandzuruecksetzen();
  EXPECT_EQ(Mehrfachtrimmen, 0);
  for (auto routine : {zeichnungszustandzuruecksetzen, einstellungszustandzuruecksetzen, ansichtszustandzuruecksetzen,
                       laufzustandzuruecksetzen})
    routine();
}

}  // namespace
}  // namespace kv::core
