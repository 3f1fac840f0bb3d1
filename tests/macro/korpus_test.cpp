// Whole macro sources, compiled by the checker and run by the interpreter,
// with the drawing or the stack they leave: the road a macro takes from the
// editor's text to the objects of the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "macro/makrolauf.h"
#include "macro/pruefer.h"
#include "m4_umgebung.h"

namespace kv::macro {
namespace {

class Makrokorpus : public m4::Makrozeichnung {
 protected:
  void SetUp() override {
    Makrozeichnung::SetUp();
    global::Funktionscode = 100;
    global::Makrowartet = 0;
    Makrodatei.clear();
    Fehlerbox = [this](const std::string& m) { meldungen.push_back(m); };
  }
  void TearDown() override {
    Fehlerbox = nullptr;
    Makrozeichnung::TearDown();
  }

  // Compiles the source as the run entry does and runs it.
  void ausfuehrenquelle(const std::string& quelle) {
    Quelltextpruefer pruefer;
    pruefer.pruefen(quelltextzeilen(quelle), true, false);
    Makroabbruch = 0;
    Letzterfehlercode = 0;
    interpreter();
  }

  // The lines of the drawing (entries in the current step), world mm.
  struct Linie {
    double x1, y1, x2, y2;
  };
  static std::vector<Linie> linien() {
    std::vector<Linie> l;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
      if (!core::imzeichnungsstand(i) || core::holeobjektart(i) != 1) continue;
      Linie n{};
      core::holelinie(i, n.x1, n.y1, n.x2, n.y2);
      l.push_back(n);
    }
    return l;
  }

  std::vector<std::string> meldungen;
};

struct Stapelfall {
  const char* quelle;
  std::vector<std::string> stapel;
};

TEST_F(Makrokorpus, RechnenTexteUndSteuerungLiefernDenStapel) {
  const Stapelfall faelle[] = {
      {"3 4 add 2 mul", {"14"}},
      {"10 4 SUB 1,5 add", {"7.5"}},
      {"/a 5 def a a mul", {"25"}},
      {"% ein Kommentar\n1 2 % noch einer\nexch", {"2", "1"}},
      {"(Hallo ) (Welt) STRADD LENGTH", {"10"}},
      {"0 4 { 1 add }", {"4"}},
      {"2 3 gt IF (ja) ELSE (nein) ENDIF", {"nein"}},
      {"/n 0 def 5 { n 1 add /n exch def } n", {"5"}},
      {"1 quadrat CALL 9 quadrat CALL #\nquadrat# dup mul RETURN", {"1", "81"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.quelle);
    ausfuehrenquelle(f.quelle);
    EXPECT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
    EXPECT_EQ(stapel(), f.stapel);
  }
}

TEST_F(Makrokorpus, EinPfadWirdZuLinienInWeltkoordinaten) {
  // y grows upward in macro coordinates and downward in the world.
  ausfuehrenquelle("10 20 moveto 30 20 lineto 30 -5 lineto");
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  const auto l = linien();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_DOUBLE_EQ(l[0].x1, 10);
  EXPECT_DOUBLE_EQ(l[0].y1, -20);
  EXPECT_DOUBLE_EQ(l[0].x2, 30);
  EXPECT_DOUBLE_EQ(l[1].y2, 5);
}

TEST_F(Makrokorpus, EineSchleifeZeichnetAllesInEinemUndoSchritt) {
  ausfuehrenquelle("/i 0 def 0 0 moveto 100 { i 1 add /i exch def i 0 lineto }");
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  EXPECT_EQ(linien().size(), 100u);
  core::undoausfuehren();
  EXPECT_TRUE(linien().empty());
}

TEST_F(Makrokorpus, LaufzeitfehlerMeldetCodeUndTextUndDerLaufIstEinUndoSchritt) {
  struct Fehlerfall {
    const char* quelle;
    int32_t code;
    const char* meldung;
  };
  const Fehlerfall faelle[] = {
      {"0 0 moveto 5 5 lineto 1 0 div", 9, "Divison durch 0 bei DIV"},
      {"0 0 moveto 5 5 lineto add", 1, "Zuwenig Parameter für ADD"},
      {"0 0 moveto 5 5 lineto fehlt CALL", 2, "Unterprogramm \"fehlt\" nicht gefunden"},
      {"0 0 moveto 5 5 lineto RETURN", 3, "RETURN ohne CALL"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.quelle);
    test::leerezeichnung(4, 7, 3, 2);
    core::undozuruecksetzen();
    core::Undoschritt = core::Redoschritt = 1;
    meldungen.clear();
    ausfuehrenquelle(f.quelle);
    EXPECT_EQ(Letzterfehlercode, f.code);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].rfind(f.meldung, 0), 0u) << meldungen[0];
    EXPECT_EQ(linien().size(), 1u);  // what was drawn before the error stays ...
    core::undoausfuehren();
    EXPECT_TRUE(linien().empty());  // ... and one undo takes the whole run back
  }
}

}  // namespace
}  // namespace kv::macro
