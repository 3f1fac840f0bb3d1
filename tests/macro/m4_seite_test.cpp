// Sheets, layers and sub-layers, view modes, layer units, groups and undo
// steps of macros.
#include "core/systemtexte.h"
#include "macro/makroeditor.h"
#include "macro/makrozeichnen.h"
#include "m4_umgebung.h"

namespace kv::macro::m4 {
namespace {

using namespace kv::global;

struct Seitenumgebung : Makrozeichnung {
  std::vector<int> knoepfe;
  int lesedaten = 0;

  void SetUp() override {
    Makrozeichnung::SetUp();
    for (auto& n : Planteilname) n.clear();
    for (auto& l : Folienname)
      for (auto& n : l) n.clear();
    Planteilname[4] = "Grundriss";
    Folienname[4][7] = "Möbel";
    Planteilfolie.fill(1);
    Planteilfolie[4] = 7;
    Planteileinheit.fill(0);
    core::Planteilpraefix = "Ebene ";
    core::Folienpraefix = "Unterebene ";
    Anzeigemodus = 0;
    Folienmodus.fill(0);
    Blattanzahl = 1;
    aktuellesBlatt = 1;
    Blattname[1] = "Blatt 1";
    Zeichnungsbreite = Zeichnungshoehe = 1000;
    Blattx = 395;
    Blatty = 352;
    Blattbreite = 210;
    Blatthoehe = 297;
    Blattdaten[1] = {Blattx, Blatty, Blattbreite, Blatthoehe};
    auto& d = layers::ebenendienste();
    d.anzeigemodusknopf = [this](uint8_t m) { knoepfe.push_back(m); };
    d.folienmodusknopf = [this](uint8_t m) { knoepfe.push_back(10 + m); };
    d.ebenenmanagerlesedaten = [this] { ++lesedaten; };
  }
};

TEST_F(Seitenumgebung, EbeneAnlegenUndWechseln) {
  Massstab = 100;
  lauf({"Schnitt", "50"}, "CREATELAYER");
  EXPECT_EQ(aktuellesPlanteil, 1);
  EXPECT_EQ(Planteilname[1], "Schnitt");
  EXPECT_EQ(Planteilmassstab[1], 50);
  EXPECT_EQ(Folienname[1][1], "Unterebene 1");
  EXPECT_EQ(aktuelleFolie, 1);
  EXPECT_EQ(Befehlsmassstab, 50);
  EXPECT_EQ(Variablen[Zeile_massstab].wert, "50");
  EXPECT_EQ(Variablen[Zeile_workb].wert, "10500");
  // An existing layer: switch to it, its scale (0: the drawing's) stays.
  lauf({"Grundriss", "20"}, "CREATELAYER");
  EXPECT_EQ(aktuellesPlanteil, 4);
  EXPECT_EQ(aktuelleFolie, 7);
  EXPECT_EQ(Planteilmassstab[4], 0);
  EXPECT_EQ(Variablen[Zeile_massstab].wert, "100");
  // Drawing after the switch uses the new command scale at once.
  lauf({"", "0"}, "CREATELAYER");
  EXPECT_EQ(aktuellesPlanteil, 2);
  EXPECT_EQ(Planteilname[2], "Ebene 2");
  EXPECT_EQ(Stackzeiger, 0);
  EXPECT_EQ(Letzterfehlercode, 0);
}

TEST_F(Seitenumgebung, VolleEbenentabellen) {
  for (int k = 1; k <= 250; ++k) Planteilname[size_t(k)] = "E" + std::to_string(k);
  lauf({"Neu", "1"}, "CREATELAYER");
  EXPECT_EQ(Letzterfehlercode, 25);
  EXPECT_EQ(aktuellesPlanteil, 4);
  for (int k = 1; k <= 250; ++k) Folienname[4][size_t(k)] = "U" + std::to_string(k);
  lauf({"Neu"}, "CREATESUBLAYER");
  EXPECT_EQ(Letzterfehlercode, 26);
  EXPECT_EQ(aktuelleFolie, 7);
}

TEST_F(Seitenumgebung, UnterebeneAnlegenUndWechseln) {
  lauf({"Türen"}, "CREATESUBLAYER");
  EXPECT_EQ(aktuelleFolie, 1);
  EXPECT_EQ(Folienname[4][1], "Türen");
  EXPECT_EQ(Planteilfolie[4], 1);
  lauf({"Möbel"}, "CREATESUBLAYER");
  EXPECT_EQ(aktuelleFolie, 7);
  lauf({""}, "CREATESUBLAYER");
  EXPECT_EQ(aktuelleFolie, 2);
  EXPECT_EQ(Folienname[4][2], "Unterebene 2");
}

TEST_F(Seitenumgebung, Sichtbarkeitsmodi) {
  lauf({"2"}, "SETLAYERVISIBLE");
  lauf({"1,7"}, "SETSUBLAYERVISIBLE");
  lauf({"3"}, "SETLAYERVISIBLE");  // changes nothing, still refreshes
  EXPECT_EQ(Anzeigemodus, 2);
  EXPECT_EQ(Folienmodus[4], 1);
  EXPECT_EQ(knoepfe, (std::vector<int>{2, 11}));
  EXPECT_EQ(lesedaten, 3);
  ausfuehren("GETLAYERVISIBLE");
  ausfuehren("GETSUBLAYERVISIBLE");
  EXPECT_EQ(stapel(), (std::vector<std::string>{"2", "1"}));
}

TEST_F(Seitenumgebung, Ebeneneinheit) {
  struct Fall {
    const char *einheit, *stellen, *flag;
    uint8_t vorher, byte;
  };
  const Fall faelle[] = {
      {"cm", "2", "0", 0, 2 + 32},      {"Feet", "1", "1", 0, 6 + 16 + 128}, {"MILES", "3", "0", 0, 8 + 64},
      {"mm", "4", "0", 0, 1},           {"parsec", "0", "0", 3 + 16, 3},     {"m", "1", "ja", 0, 3 + 16 + 128},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.einheit);
    Planteileinheit[4] = f.vorher;
    lauf({f.einheit, f.stellen, f.flag}, "SETLAYERUNIT");
    EXPECT_EQ(Planteileinheit[4], f.byte);
    EXPECT_EQ(Stackzeiger, 0);
  }
}

TEST_F(Seitenumgebung, BlattformatUndBlattgroesse) {
  Massstab = 2;
  lauf({"420", "594"}, "SETFORMAT");
  EXPECT_EQ(Blattbreite, 210);
  EXPECT_EQ(Blatthoehe, 297);
  EXPECT_EQ(Blattx, 395);
  EXPECT_EQ(Blatty, 352);  // 351.5 rounded
  EXPECT_EQ(Variablen[Zeile_workh].wert, "594");
  lauf({"100", "50", "1"}, "SETPAGESIZE");
  EXPECT_EQ(Blattbreite, 100);
  EXPECT_EQ(Blattx, 395);  // position kept
  EXPECT_EQ(stapel(), (std::vector<std::string>{"100", "50", "1"}));
  Stackzeiger = 0;
  lauf({"100", "50", "0"}, "SETPAGESIZE");
  EXPECT_EQ(Blattx, 450);
  EXPECT_EQ(Blatty, 475);
  EXPECT_EQ(Blattdaten[1], (std::array<int32_t, 4>{450, 475, 100, 50}));
  EXPECT_EQ(Variablen[Zeile_paperleft].wert, "900");
  // Failures: SETPAGESIZE ends silently, SETFORMAT reports error 99.
  Stackzeiger = 0;
  lauf({"breit", "50", "0"}, "SETPAGESIZE");
  EXPECT_EQ(Blattbreite, 100);
  EXPECT_EQ(Letzterfehlercode, 0);
  lauf({"breit", "5"}, "SETFORMAT");
  EXPECT_EQ(Letzterfehlercode, 99);
}

TEST_F(Seitenumgebung, NeuesBlattVerschiebtDieZeichnung) {
  makrozustand().aktuellx = 0;
  makrolinie(0, 0, 10, 0);
  lauf({"Plan B", "100", "-20"}, "NEWPAGE");
  EXPECT_EQ(Blattanzahl, 2);
  EXPECT_EQ(aktuellesBlatt, 2);
  EXPECT_EQ(Blattname[2], "Plan B");
  EXPECT_EQ(Blattdaten[2], (std::array<int32_t, 4>{395, 352, 210, 297}));
  EXPECT_EQ(Blattdaten[1], (std::array<int32_t, 4>{295, 372, 210, 297}));
  EXPECT_DOUBLE_EQ(core::liniensatz(1).x1, -100);
  EXPECT_DOUBLE_EQ(core::liniensatz(1).y1, 20);
  EXPECT_EQ(el("Blattmenue2").Caption, "Plan B     210 * 297");
  EXPECT_TRUE(el("Blattmenue1").Visible);
  EXPECT_TRUE(el("Blattmenue2").Checked);
  EXPECT_FALSE(el("Blattmenue1").Checked);
  EXPECT_EQ(el("Panel24").Caption, "Plan B  210*297 mm");
  lauf({"", "0", "0"}, "NEWPAGE");
  EXPECT_EQ(Blattname[3], "Blatt 3");
  EXPECT_DOUBLE_EQ(core::liniensatz(1).x1, -100);
  // With 64 sheets none is added.
  Blattanzahl = 64;
  aktuellesBlatt = 3;
  lauf({"Zuviel", "0", "0"}, "NEWPAGE");
  EXPECT_EQ(Blattanzahl, 64);
  EXPECT_EQ(aktuellesBlatt, 3);
  EXPECT_EQ(Letzterfehlercode, 0);
}

TEST_F(Seitenumgebung, BlattNachNummerOderName) {
  int32_t gezoomt = 0;
  makrodienste().gesamtesblatt = [&] { ++gezoomt; };
  Blattanzahl = 3;
  Blattname[2] = "Ansicht";
  Blattname[3] = "Schnitt";
  Blattdaten[2] = Blattdaten[3] = Blattdaten[1];
  lauf({"3"}, "SETPAGE");
  EXPECT_EQ(aktuellesBlatt, 3);
  lauf({"Ansicht"}, "SETPAGE");
  EXPECT_EQ(aktuellesBlatt, 2);
  lauf({"Keins"}, "SETPAGE");
  lauf({"7"}, "SETPAGE");
  EXPECT_EQ(aktuellesBlatt, 2);
  EXPECT_EQ(gezoomt, 2);
  EXPECT_EQ(Stackzeiger, 0);
}

TEST_F(Seitenumgebung, GruppeAusDenNeuenObjekten) {
  makrolinie(0, 0, 5, 5);
  core::Markiert[1] = 1;  // marked before BEGINGROUP: grouped as well
  lauf({"Tisch"}, "BEGINGROUP");
  EXPECT_EQ(Makrogruppeoffen, 1);
  makrolinie(0, 0, 1, 0);
  makrolinie(1, 0, 1, 1);
  ausfuehren("ENDGROUP");
  EXPECT_EQ(Letzterfehlercode, 0);
  EXPECT_EQ(Makrogruppeoffen, 0);
  ASSERT_EQ(core::Objektanzahl, 5);
  EXPECT_EQ(core::Objektart[1], core::artGruppenanfang);
  EXPECT_EQ(core::holegruppenname(1), "Tisch");
  EXPECT_EQ(core::Objektart[5], core::artGruppenende);
  for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(core::Markiert[i], 0) << i;
  ausfuehren("ENDGROUP");
  EXPECT_EQ(Letzterfehlercode, 4);
}

bool sichtbar(int32_t i) { return core::imzeichnungsstand(i); }

TEST_F(Seitenumgebung, NeuerUndoschrittUndRueckgaengig) {
  const int8_t anfang = core::Undoschritt;
  makromoveto(0, 0);
  makrolineto(1, 0);
  makrolineto(2, 0);
  ausfuehren("NEWUNDO");
  makrolineto(3, 0);
  EXPECT_EQ(core::Undoschritt, anfang + 2);
  EXPECT_EQ(core::Erstellstufe[3], anfang + 2);
  ausfuehren("UNDO");
  EXPECT_TRUE(sichtbar(1));
  EXPECT_TRUE(sichtbar(2));
  EXPECT_FALSE(sichtbar(3));
  ausfuehren("UNDO");
  for (int32_t i = 1; i <= 3; ++i) EXPECT_FALSE(sichtbar(i)) << i;
  // With a main window the tool button's command runs instead.
  int32_t knopf = 0;
  makrodienste().schrittzurueck = [&] { ++knopf; };
  ausfuehren("UNDO");
  EXPECT_EQ(knopf, 1);
}

// The end x of every line in the drawing, in the store's order.
std::vector<double> lebendelinien() {
  std::vector<double> x;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (sichtbar(i) && core::Objektart[i] == core::artLinie) x.push_back(core::liniensatz(i).x2);
  return x;
}

// A macro run from the editor that draws, undoes and draws again: what it
// draws after its UNDO is a step of its own. The program's undo then takes
// only that away, the line drawn before the macro stays, and redo gives it
// back without the undone line.
TEST_F(Seitenumgebung, ZeichnenNachUndoIstEinEigenerSchritt) {
  makroeditor().spbNewClick();
  auto editorlauf = [](const std::string& quelle) {
    makroeditor().QuelltextChange(quelle);
    makroeditor().Button1Click();
    ASSERT_EQ(Letzterfehlercode, 0) << quelle;
  };
  editorlauf("0 0 MOVETO 5 0 LINETO");
  const std::vector<double> vorher = lebendelinien();
  ASSERT_EQ(vorher.size(), 1u);
  editorlauf("0 0 MOVETO 10 0 LINETO UNDO 0 0 MOVETO 20 0 LINETO");
  const std::vector<double> nachher = lebendelinien();
  ASSERT_EQ(nachher.size(), 2u);
  EXPECT_EQ(nachher[0], vorher[0]);
  const double neu = nachher[1];
  EXPECT_EQ(core::Redoschritt, core::Undoschritt) << "the undone line can come back by redo";
  // Ctrl+Z and Ctrl+Y as the main window runs them.
  core::undoausfuehren();
  EXPECT_EQ(lebendelinien(), vorher);
  core::redoausfuehren();
  EXPECT_EQ(lebendelinien(), (std::vector<double>{vorher[0], neu}));
  core::redoausfuehren();
  EXPECT_EQ(lebendelinien(), (std::vector<double>{vorher[0], neu}));
  makroeditor().spbcloseClick();
}

TEST_F(Seitenumgebung, ZuWenigOperanden) {
  const std::pair<const char*, int> faelle[] = {{"SETFORMAT", 2},       {"SETPAGESIZE", 3},       {"NEWPAGE", 3},
                                                {"SETPAGE", 1},         {"CREATELAYER", 2},       {"CREATESUBLAYER", 1},
                                                {"SETLAYERVISIBLE", 1}, {"SETSUBLAYERVISIBLE", 1}, {"SETLAYERUNIT", 3},
                                                {"BEGINGROUP", 1}};
  for (const auto& [wort, n] : faelle) {
    SCOPED_TRACE(wort);
    Stackzeiger = 0;
    Letzterfehlercode = 0;
    for (int k = 1; k < n; ++k) push("1");
    ausfuehren(wort);
    EXPECT_EQ(Letzterfehlercode, 1);
    EXPECT_EQ(Stackzeiger, n - 1);
  }
  EXPECT_EQ(Makrogruppeoffen, 0);
  EXPECT_EQ(aktuellesPlanteil, 4);
}

}  // namespace
}  // namespace kv::macro::m4
