// The batch converter: target names, a folder of mixed files with a damaged
// one among them, existing targets replaced only when the user says so.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/global.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "files/ladeabbruch.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "import/dateikonverter.h"
#include "platform/messagebox.h"
#include "importcore_dxf.h"
#include "vorgaenger_dateien.h"

namespace {

using namespace kv;
using namespace vorgaenger_test;
namespace fs = std::filesystem;

TEST(Dateikonverter, ZielnamenVerlierenGenauVierZeichen) {
  struct Fall {
    const char* quelle;
    int32_t format;
    const char* ziel;
  };
  const Fall faelle[] = {{"PLAN01.ZOR", 0, "PLAN01.KXZ"}, {"ALT.SY2", 4, "ALT.KXS"}, {"a.fvg", 1, "a.KXZ"},
                         {"plan.hpgl", 3, "plan..KXZ"},    {"x.DXF", 6, "x.KXS"},      {"Tür.DET", 5, "Tür.KXS"}};
  for (const Fall& f : faelle) EXPECT_EQ(import::konverterzielname(f.quelle, f.format), f.ziel) << f.quelle;
}

class Konverter : public Vorgaenger {
 protected:
  void SetUp() override {
    Vorgaenger::SetUp();
    basis_ = fs::temp_directory_path() / ("kv_konverter_" + std::to_string(::getpid()));
    fs::remove_all(basis_);
    fs::create_directories(basis_ / "quelle");
    fs::create_directories(basis_ / "ziel");
    import::Konverterquelle.clear();
    import::Konverterziel.clear();
  }
  void TearDown() override { fs::remove_all(basis_); }
  void quelle(const std::string& name, const std::string& inhalt) {
    std::ofstream(basis_ / "quelle" / name, std::ios::binary) << inhalt;
  }
  static std::string lesen(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  // The live objects of a converted drawing.
  static int32_t objekteinzeichnung(const fs::path& p) {
    test::leerezeichnung();
    global::Ladefehler = 0;
    files::zeichnungladen(p.string());
    EXPECT_EQ(global::Ladefehler, 0) << p;
    int32_t n = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) n += core::imzeichnungsstand(i) ? 1 : 0;
    return n;
  }
  fs::path basis_;
};

std::string zorlinien(int n) {
  Zor z;
  for (int i = 0; i < n; ++i) z.op('L').k(0).k(i * 1000).k(5000).k(i * 1000);
  return zorkopf() + z.d;
}

TEST_F(Konverter, OrdnerMitGemischtenDateien) {
  quelle("a.zor", zorlinien(2));
  quelle("B.ZOR", zorlinien(3));
  quelle("kaputt.zor", zorlinien(3).substr(0, zorkopf().size() + 7));
  quelle("fremd.zor", "Dies ist keine Zeichnung\r\n");
  quelle("plan.fvg", fvgkopf() + "Z");
  quelle("liesmich.txt", "x");
  import::TDateikonverter k;
  k.konvertercheck();
  EXPECT_FALSE(k.Konvertierenaktiv);  // no folders yet
  import::Konverterquelle = (basis_ / "quelle").string();
  k.RadioGroup1Click();
  EXPECT_FALSE(k.Konvertierenaktiv);  // no target yet
  import::Konverterziel = (basis_ / "ziel").string();
  k.konvertercheck();
  EXPECT_TRUE(k.Konvertierenaktiv);
  EXPECT_EQ(k.Dateien, (std::vector<std::string>{"B.ZOR", "a.zor", "fremd.zor", "kaputt.zor"}));

  const auto e = k.Button1Click();
  using E = import::Konverterdatei::Ergebnis;
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].ergebnis, E::umgewandelt);
  EXPECT_EQ(e[1].ergebnis, E::umgewandelt);
  EXPECT_EQ(e[2].ergebnis, E::nichtlesbar);
  EXPECT_NE(e[2].grund.find("keine gültige Zeichnung"), std::string::npos) << e[2].grund;
  EXPECT_EQ(e[3].ergebnis, E::nichtlesbar);
  EXPECT_NE(e[3].grund.find("unvollständig"), std::string::npos) << e[3].grund;
  EXPECT_TRUE(texte().empty());  // the reasons go into the report, not into boxes on the way
  const std::string bericht = import::TDateikonverter::bericht(e);
  EXPECT_EQ(bericht.rfind("2 Dateien wurden konvertiert.", 0), 0u) << bericht;
  EXPECT_NE(bericht.find("kaputt.zor: "), std::string::npos);

  EXPECT_EQ(objekteinzeichnung(basis_ / "ziel" / "a.KXZ"), 2);
  EXPECT_EQ(objekteinzeichnung(basis_ / "ziel" / "B.KXZ"), 3);
  EXPECT_FALSE(fs::exists(basis_ / "ziel" / "kaputt.KXZ"));
  EXPECT_FALSE(fs::exists(basis_ / "ziel" / "fremd.KXZ"));

  // The FVG drawings of the same folder.
  k.Quellformat = 1;
  k.RadioGroup1Click();
  EXPECT_EQ(k.Dateien, std::vector<std::string>{"plan.fvg"});
  EXPECT_EQ(k.Button1Click()[0].ergebnis, E::umgewandelt);
  EXPECT_TRUE(fs::exists(basis_ / "ziel" / "plan.KXZ"));
}

TEST_F(Konverter, VorhandenesZielNurAufNachfrageErsetzt) {
  quelle("a.zor", zorlinien(1));
  quelle("b.zor", zorlinien(2));
  quelle("c.zor", zorlinien(3));
  import::Konverterquelle = (basis_ / "quelle").string();
  import::Konverterziel = (basis_ / "ziel").string();
  for (const char* n : {"a.KXZ", "b.KXZ", "c.KXZ"}) std::ofstream(basis_ / "ziel" / n) << "alt";
  import::TDateikonverter k;
  k.konvertercheck();
  using R = platform::MsgResult;
  using E = import::Konverterdatei::Ergebnis;
  // a: no, b: yes, c: cancel.
  boxen.answers = {R::No, R::Yes, R::Cancel};
  const auto e = k.Button1Click();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].ergebnis, E::nichtersetzt);
  EXPECT_EQ(e[1].ergebnis, E::umgewandelt);
  EXPECT_EQ(e[2].ergebnis, E::abgebrochen);
  EXPECT_EQ(boxen.shown.size(), 3u);
  EXPECT_NE(boxen.shown[0].text.find("besteht bereits"), std::string::npos);
  EXPECT_EQ(lesen(basis_ / "ziel" / "a.KXZ"), "alt");
  EXPECT_EQ(lesen(basis_ / "ziel" / "c.KXZ"), "alt");
  EXPECT_EQ(objekteinzeichnung(basis_ / "ziel" / "b.KXZ"), 2);
  // Nothing half-written is left beside the targets.
  int32_t dateien = 0;
  for (const auto& d : fs::directory_iterator(basis_ / "ziel")) {
    (void)d;
    ++dateien;
  }
  EXPECT_EQ(dateien, 3);
}

TEST_F(Konverter, SymboleWerdenGeschriebenUndAusDerZeichnungEntfernt) {
  quelle("TUER.SY2", symbolkopf("ZUVIRI ZUZUDA", "1") + Zor().op('L').k(100000).k(80000).k(150000).k(95000).d);
  quelle("LEER.SY2", symbolkopf("ZUVIRI ZUZUDAX", "1"));
  import::Konverterquelle = (basis_ / "quelle").string();
  import::Konverterziel = (basis_ / "ziel").string();
  global::Massstab = 1;
  global::Planteilmassstab.fill(0);
  core::linieanlegen(7, 0, 1, 2, 3, 4, 0);
  core::setzeerstellstempel(1, core::Undoschritt);
  import::TDateikonverter k;
  k.Quellformat = 4;
  k.RadioGroup1Click();
  EXPECT_EQ(k.Dateien, (std::vector<std::string>{"LEER.SY2", "TUER.SY2"}));
  const auto e = k.Button1Click();
  using E = import::Konverterdatei::Ergebnis;
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].ergebnis, E::nichtlesbar);
  EXPECT_EQ(e[1].ergebnis, E::umgewandelt);
  EXPECT_TRUE(fs::exists(basis_ / "ziel" / "TUER.KXS"));
  EXPECT_FALSE(fs::exists(basis_ / "ziel" / "LEER.KXS"));
  // The drawing keeps only what it held.
  int32_t lebend = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) lebend += core::imzeichnungsstand(i) ? 1 : 0;
  EXPECT_EQ(lebend, 1);
}

// Symbols converted right after an undo in the drawing: the reader's step
// removes the undone lines, and what the symbol file held is still told
// apart from what the drawing held.
TEST_F(Konverter, SymboleNachUndoInDerZeichnung) {
  quelle("TUER.SY2", symbolkopf("ZUVIRI ZUZUDA", "1") + Zor().op('L').k(100000).k(80000).k(150000).k(95000).d);
  import::Konverterquelle = (basis_ / "quelle").string();
  import::Konverterziel = (basis_ / "ziel").string();
  for (int rueckgaengig : {0, 1, 3}) {
    SCOPED_TRACE(rueckgaengig);
    test::leerezeichnungimschritt1();
    global::Massstab = 1;
    global::Planteilmassstab.fill(0);
    core::linieanlegen(7, 0, 1, 2, 3, 4, 0);
    core::setzeerstellstempel(1, core::Undoschritt);
    // lines of a later step, undone
    core::undoschrittanlegen();
    for (int k = 0; k < rueckgaengig; ++k) {
      core::linieanlegen(7, 0, 5, 6, 7, 8 + k, 0);
      core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
    }
    core::undoausfuehren();
    fs::remove(basis_ / "ziel" / "TUER.KXS");
    import::TDateikonverter k;
    k.Quellformat = 4;
    k.RadioGroup1Click();
    const auto e = k.Button1Click();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].ergebnis, import::Konverterdatei::Ergebnis::umgewandelt) << e[0].grund;
    EXPECT_TRUE(fs::exists(basis_ / "ziel" / "TUER.KXS"));
    int32_t lebend = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) lebend += core::imzeichnungsstand(i) ? 1 : 0;
    EXPECT_EQ(lebend, 1);
  }
}

// DXF drawings become symbols at the scale "DXF-Symbole M 1:" gives, fitted
// to the scale of the current layer (or of the sheet when the layer has
// none), whatever the view; what cannot be read is reported and leaves
// nothing behind. The objects the current layer held before stay in the
// drawing and out of the symbols (they used to go into every symbol and
// then be deleted).
TEST_F(Konverter, DxfSymboleImMassstabDerEbene) {
  using importcore_hilfe::dxfdatei;
  using importcore_hilfe::linie;
  using importcore_hilfe::operator+;
  quelle("TISCH.DXF", dxfdatei(linie("Platte", 0, 0, 0, 10, 5, 0) + linie("Platte", 10, 5, 0, 20, 5, 0), {"Platte"}));
  quelle("LEER.DXF", dxfdatei({}));
  quelle("KAPUTT.DXF", "Dies ist keine Zeichnung\r\n");
  import::Konverterquelle = (basis_ / "quelle").string();
  import::Konverterziel = (basis_ / "ziel").string();
  struct Fall {
    double ebenenmassstab, blattmassstab;
    int32_t dxfmassstab;
    double zoom, ursprungx, ursprungy;
    double faktor;  // of the lengths in the symbol
  };
  const Fall faelle[] = {{0, 100, 50, 1, 0, 0, 0.5},
                         {20, 100, 20, 2.5, 100, -40, 1},
                         {0, 1, 200, 0.5, 7, 3, 200}};
  using E = import::Konverterdatei::Ergebnis;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.dxfmassstab);
    test::leerezeichnungimschritt1();
    global::aktuellesPlanteil = 1;
    global::Planteilname[1] = "Grundriss";
    global::Planteilmassstab.fill(0);
    global::Planteilmassstab[1] = f.ebenenmassstab;
    global::Massstab = f.blattmassstab;
    global::Zoomfaktor = f.zoom;
    global::Bildursprungx = f.ursprungx;
    global::Bildursprungy = f.ursprungy;
    core::linieanlegen(7, 0, 1, 2, 3, 4, 0);
    core::setzeerstellstempel(1, core::Undoschritt);
    fs::remove(basis_ / "ziel" / "TISCH.KXS");
    import::TDateikonverter k;
    k.Quellformat = 6;
    k.RadioGroup1Click();
    k.Dxfmassstab = f.dxfmassstab;
    ASSERT_EQ(k.Dateien, (std::vector<std::string>{"KAPUTT.DXF", "LEER.DXF", "TISCH.DXF"}));
    const auto e = k.Button1Click();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].ergebnis, E::nichtlesbar);
    EXPECT_FALSE(e[0].grund.empty());
    EXPECT_EQ(e[1].ergebnis, E::nichtlesbar);
    EXPECT_EQ(e[2].ergebnis, E::umgewandelt) << e[2].grund;
    EXPECT_FALSE(fs::exists(basis_ / "ziel" / "KAPUTT.KXS"));
    EXPECT_FALSE(fs::exists(basis_ / "ziel" / "LEER.KXS"));
    // the drawing keeps only the line it held
    int32_t lebend = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) lebend += core::imzeichnungsstand(i) ? 1 : 0;
    EXPECT_EQ(lebend, 1);

    // the symbol read back: two joined lines, their lengths scaled
    test::leerezeichnungimschritt1();
    global::Zoomfaktor = 1;
    global::Bildursprungx = global::Bildursprungy = 0;
    ASSERT_EQ(files::symbolausdatenladen("TISCH.KXS", lesen(basis_ / "ziel" / "TISCH.KXS")),
              files::Symbolergebnis::geladen);
    std::vector<int32_t> linien;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::Objektart[i] == core::artLinie && core::imzeichnungsstand(i)) linien.push_back(i);
    ASSERT_EQ(linien.size(), 2u);
    const auto& a = core::liniensatz(linien[0]);
    const auto& b = core::liniensatz(linien[1]);
    EXPECT_NEAR(std::hypot(a.x2 - a.x1, a.y2 - a.y1), std::hypot(10.0, 5.0) * f.faktor, 1e-6);
    EXPECT_NEAR(std::hypot(b.x2 - b.x1, b.y2 - b.y1), 10 * f.faktor, 1e-6);
    EXPECT_NEAR(a.x2, b.x1, 1e-6);
    EXPECT_NEAR(a.y2, b.y1, 1e-6);
    EXPECT_NEAR(a.y2 - a.y1, -5 * f.faktor, 1e-6);  // y turned upward as the drawing counts it
  }
}

}  // namespace
