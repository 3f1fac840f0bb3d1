// The wall join computation on small plans: the outline it builds, that a
// second run changes nothing, undo, the driver's layer flags, the time budget
// of the clean-up and the failure message.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "layers/ebenendienste.h"
#include "layers/ebenenschalten.h"
#include "platform/messagebox.h"
#include "testzeichnung.h"
#include "walls/waende.h"
#include "walls/wandverschnitt.h"
#include "walls/wandplan.h"

namespace kv::walls {
namespace {

using kv::test::umrisstexte;
using kv::test::umrissvon;
// The plans are in world units, made in the standard view.
using kv::test::weltwandanlegen;
using Texte = std::vector<std::string>;

struct Wandverschnitt : ::testing::Test {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::Globalsicherung sicherung;
  void SetUp() override {
    sicherung.sichern(global::Funktionscode, global::Wandabstand, global::Waendegeaendert, Bereinigungsbudget);
    kv::test::leerezeichnungimschritt1();
    global::Funktionscode = 0;
    global::Wandabstand = 0;
    global::Waendegeaendert.fill(0);
    Wanduhr = [] { return uint32_t(0); };
    Bereinigungsbudget = 2000;
  }
  void TearDown() override { Wanduhr = nullptr; }
};

struct Wandzug {
  double x1, y1, x2, y2, dicke;
};

struct Plan {
  const char* name;
  std::vector<Wandzug> waende;
  Texte umriss;
};

// t = 10 unless said otherwise; the axis is the clicked line.
const std::vector<Plan>& plaene() {
  static const std::vector<Plan> p = {
      {"frei", {{0, 0, 100, 0, 10}}, {"0,-5-0,5", "0,-5-100,-5", "0,5-100,5", "100,-5-100,5"}},
      {"L",
       {{0, 0, 100, 0, 10}, {100, 0, 100, 100, 10}},
       {"0,-5-0,5", "0,-5-105,-5", "0,5-95,5", "105,-5-105,100", "95,100-105,100", "95,5-95,100"}},
      {"T auf der Achse",
       {{0, 0, 200, 0, 10}, {100, 0, 100, 100, 10}},
       {"0,-5-0,5", "0,-5-200,-5", "0,5-95,5", "105,5-200,5", "200,-5-200,5", "105,5-105,100", "95,100-105,100",
        "95,5-95,100"}},
      {"T an der Fläche",
       {{0, 0, 200, 0, 10}, {100, 5, 100, 100, 10}},
       {"0,-5-0,5", "0,-5-200,-5", "0,5-95,5", "105,5-200,5", "200,-5-200,5", "105,5-105,100", "95,100-105,100",
        "95,5-95,100"}},
      {"Kreuz",
       {{0, 0, 200, 0, 10}, {100, -100, 100, 100, 10}},
       {"0,-5-0,5", "0,-5-95,-5", "105,-5-200,-5", "0,5-95,5", "105,5-200,5", "200,-5-200,5", "95,-100-95,-5",
        "95,5-95,100", "105,-100-105,-5", "105,5-105,100", "95,-100-105,-100", "95,100-105,100"}},
      {"Raum",
       {{0, 0, 100, 0, 10}, {100, 0, 100, 100, 10}, {100, 100, 0, 100, 10}, {0, 100, 0, 0, 10}},
       {"-5,-5-105,-5", "105,-5-105,105", "-5,105-105,105", "-5,-5--5,105", "5,5-95,5", "95,5-95,95", "5,95-95,95",
        "5,5-5,95"}},
      {"verschiedene Dicken",
       {{0, 0, 100, 0, 10}, {100, 0, 100, 100, 20}},
       {"0,-5-0,5", "0,-5-110,-5", "0,5-90,5", "110,-5-110,100", "90,100-110,100", "90,5-90,100"}},
      {"gerade fortgesetzt",
       {{0, 0, 100, 0, 10}, {100, 0, 200, 0, 10}},
       {"0,-5-0,5", "0,-5-100,-5", "100,-5-200,-5", "0,5-100,5", "100,5-200,5", "200,-5-200,5"}},
  };
  return p;
}

Texte sortiert(Texte t) {
  std::sort(t.begin(), t.end());
  return t;
}

TEST_F(Wandverschnitt, PlaeneErgebenIhrenUmriss) {
  for (const Plan& plan : plaene()) {
    SCOPED_TRACE(plan.name);
    SetUp();
    for (const Wandzug& w : plan.waende) weltwandanlegen(w.x1, w.y1, w.x2, w.y2, w.dicke);
    Verschmelzen(1);
    EXPECT_EQ(umrisstexte(), sortiert(plan.umriss));
    // a second run finds the same outline
    Verschmelzen(1);
    EXPECT_EQ(umrisstexte(), sortiert(plan.umriss));
  }
}

// The same plans with the clock the start leaves in place (it installs no
// Wanduhr): the system's time, by which the clean-up keeps its budget.
TEST_F(Wandverschnitt, PlaeneErgebenIhrenUmrissMitDerUhrDesSystems) {
  for (const Plan& plan : plaene()) {
    SCOPED_TRACE(plan.name);
    SetUp();
    Wanduhr = nullptr;
    for (const Wandzug& w : plan.waende) weltwandanlegen(w.x1, w.y1, w.x2, w.y2, w.dicke);
    Verschmelzen(1);
    EXPECT_EQ(umrisstexte(), sortiert(plan.umriss));
  }
}

TEST_F(Wandverschnitt, FreieWandHatKappenUndSiebenPunktePolygon) {
  const int32_t c = weltwandanlegen(0, 0, 100, 0, 10);
  global::aktuellesPlanteil = 3;
  global::aktuelleFolie = 4;
  global::Zeichenfarbe = 77;
  Verschmelzen(1);
  EXPECT_EQ(global::aktuellesPlanteil, 3);
  EXPECT_EQ(global::aktuelleFolie, 4);
  EXPECT_EQ(global::Zeichenfarbe, 77);
  EXPECT_EQ(global::Wandberechnungaktiv, 0);
  // end cap, face A, face B, start cap, behind the polygon
  const auto u = umrissvon(c);
  ASSERT_EQ(u.size(), 4u);
  const double erwartet[4][4] = {{100, 5, 100, -5}, {0, 5, 100, 5}, {0, -5, 100, -5}, {0, 5, 0, -5}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(u[size_t(k)].x1, erwartet[k][0]);
    EXPECT_DOUBLE_EQ(u[size_t(k)].y1, erwartet[k][1]);
    EXPECT_DOUBLE_EQ(u[size_t(k)].x2, erwartet[k][2]);
    EXPECT_DOUBLE_EQ(u[size_t(k)].y2, erwartet[k][3]);
  }
  EXPECT_EQ(core::Objektart[size_t(c + 5)], core::artWandumriss);
  EXPECT_EQ(core::Objektart[size_t(c + 9)], core::artGruppenende);
  ASSERT_EQ(core::holepolygonpunkte(c + Fuellpolygon), 7);
  EXPECT_DOUBLE_EQ(core::Punktx[3], 100);
  EXPECT_DOUBLE_EQ(core::Punkty[3], 0);
  EXPECT_DOUBLE_EQ(core::Punktx[6], 0);
  EXPECT_DOUBLE_EQ(core::Punkty[6], 0);
  EXPECT_DOUBLE_EQ(core::Punktx[7], core::Punktx[1]);
}

// Two walls meeting at the interior angle `winkel` (degrees) at (100, 0).
void spitzeecke(double winkel) {
  const double r = (180 - winkel) * M_PI / 180;
  weltwandanlegen(0, 0, 100, 0, 10);
  weltwandanlegen(100, 0, 100 + 100 * std::cos(r), 100 * std::sin(r), 10);
}

TEST_F(Wandverschnitt, SpitzeEckeWirdAbgeschraegtStumpfeGehrung) {
  for (double winkel : {20.0, 30.0}) {
    SCOPED_TRACE(winkel);
    SetUp();
    spitzeecke(winkel);
    const int32_t zweite = 15;  // the second group start
    Verschmelzen(1);
    // faces and caps only, or a chamfer line on each wall at the corner
    const auto u1 = umrissvon(1), u2 = umrissvon(zweite);
    const bool abgeschraegt = winkel < 25;
    EXPECT_EQ(u1.size(), abgeschraegt ? 4u : 3u);
    EXPECT_EQ(u2.size(), abgeschraegt ? 4u : 3u);
    core::holepolygonpunkte(1 + Fuellpolygon);
    const bool mitte3 = std::fabs(core::Punktx[3] - 100) < 1e-9 && std::fabs(core::Punkty[3]) < 1e-9;
    EXPECT_EQ(!mitte3, abgeschraegt);
    if (abgeschraegt) {
      // the chamfer is square to the mitre, 2 t from the inner crossing
      bool gefunden = false;
      for (const auto& s : u1)
        if (std::hypot(s.x1 - core::Punktx[3], s.y1 - core::Punkty[3]) < 1e-6 ||
            std::hypot(s.x2 - core::Punktx[3], s.y2 - core::Punkty[3]) < 1e-6)
          gefunden = true;
      EXPECT_TRUE(gefunden);
    }
  }
}

TEST_F(Wandverschnitt, UndoDerNeuenWandGibtDemNachbarnSeineKappeZurueck) {
  const int32_t c = weltwandanlegen(0, 0, 100, 0, 10);
  Verschmelzen(1);
  const Texte frei = umrisstexte();
  core::undoschrittanlegen();
  weltwandanlegen(100, 0, 100, 100, 10);
  Verschmelzen(1);
  EXPECT_EQ(umrissvon(c).size(), 3u);  // the corner is open: no cap
  core::undoausfuehren();
  // the computation made no undo step of its own: one undo hides the wall
  // with the lines derived from it
  EXPECT_EQ(core::Undoschritt, 1);
  Verschmelzen(1);
  EXPECT_EQ(umrisstexte(), frei);
  core::redoausfuehren();
  Verschmelzen(1);
  EXPECT_EQ(umrisstexte(), sortiert(plaene()[1].umriss));
}

TEST_F(Wandverschnitt, AlteUmrisslinienDerEbeneVerschwindenAuchOhneWand) {
  global::aktuellesPlanteil = 2;
  core::wandlinie12anlegen(0, 0, 0, 50, 50);
  core::Erstellstufe[size_t(core::Objektanzahl)] = 1;
  global::aktuellesPlanteil = 1;
  core::wandlinie12anlegen(0, 0, 0, 50, 50);
  core::Erstellstufe[size_t(core::Objektanzahl)] = 1;
  Verschmelzen(2);
  ASSERT_EQ(core::Eintraganzahl, 1);
  EXPECT_EQ(core::holeebene(1), 1);
}

TEST_F(Wandverschnitt, HilfslinienstilVerliertAlleUmrisslinien) {
  weltwandanlegen(0, 0, 100, 0, 10, Hilfslinienstil);
  Verschmelzen(1);
  EXPECT_TRUE(umrisstexte().empty());
}

TEST_F(Wandverschnitt, TreiberRechnetGeflaggteEbenenBis64) {
  global::aktuellesPlanteil = 3;
  weltwandanlegen(0, 0, 100, 0, 10);
  weltwandanlegen(100, 0, 100, 100, 10);
  global::aktuellesPlanteil = 70;
  weltwandanlegen(0, 0, 100, 0, 10);
  weltwandanlegen(100, 0, 100, 100, 10);
  global::aktuellesPlanteil = 1;
  const size_t vorher = umrisstexte().size();  // 16 rectangle lines
  global::Waendegeaendert.fill(1);
  waendeverschneiden();
  // layer 3 joined (two lines fewer), layer 70 untouched
  EXPECT_EQ(umrisstexte().size(), vorher - 2);
  for (int e = 1; e <= 64; ++e) EXPECT_EQ(global::Waendegeaendert[size_t(e)], 0) << e;
  EXPECT_EQ(global::Waendegeaendert[70], 1);
}

TEST_F(Wandverschnitt, EbenenwechselRechnetAlteUndNeueEbene) {
  wandverschnittinstallieren();
  for (uint8_t e : {2, 3, 5}) {
    global::aktuellesPlanteil = e;
    weltwandanlegen(0, 0, 100, 0, 10);
    weltwandanlegen(100, 0, 100, 100, 10);
  }
  global::aktuellesPlanteil = 2;
  global::Waendegeaendert[3] = 1;
  layers::Planteilaktivierenklick(5);
  layers::ebenendienste().waendeverschneiden = nullptr;
  EXPECT_EQ(global::aktuellesPlanteil, 5);
  auto linienauf = [](uint8_t e) {
    int n = 0;
    for (int32_t i = 1; i <= core::Eintraganzahl; ++i)
      n += core::Objektart[size_t(i)] == core::artWandumriss && core::holeebene(i) == e;
    return n;
  };
  EXPECT_EQ(linienauf(2), 6);  // joined
  EXPECT_EQ(linienauf(5), 6);
  EXPECT_EQ(linienauf(3), 8);  // its flag was dropped by the activation
  for (int e = 1; e <= 64; ++e) EXPECT_EQ(global::Waendegeaendert[size_t(e)], 0) << e;
}

TEST_F(Wandverschnitt, BudgetBegrenztDieBereinigung) {
  // The cross needs four cuts in the crossing pass. The clock advances by
  // `schritt` per reading: at 1000 ms the pass ends after three examinations
  // (the first cap, face A cut once and looked at again), at 3000 ms after
  // the first.
  struct Fall {
    uint32_t schritt;  // ms per clock reading
    size_t linien;     // outline lines afterwards
  };
  for (const Fall& f : {Fall{0, 12u}, Fall{1000, 9u}, Fall{3000, 8u}}) {
    SCOPED_TRACE(f.schritt);
    SetUp();
    uint32_t zeit = 0;
    Wanduhr = [&zeit, &f] { return zeit += f.schritt; };
    weltwandanlegen(0, 0, 200, 0, 10);
    weltwandanlegen(100, -100, 100, 100, 10);
    Verschmelzen(1);
    EXPECT_EQ(umrisstexte().size(), f.linien);
    // auxiliary lines are removed in any case
    for (int32_t i = 1; i <= core::Eintraganzahl; ++i)
      if (core::Objektart[size_t(i)] == core::artWandumriss) EXPECT_LT(core::holelinienart(i), Hilfslinienstil);
  }
}

TEST_F(Wandverschnitt, FehlerWirdGemeldetUndEbeneBleibt) {
  platform::MessageBoxRecorder meldungen;
  global::aktuellesPlanteil = 7;
  weltwandanlegen(0, 0, 100, 0, 10);
  global::aktuellesPlanteil = 2;
  global::aktuelleFolie = 3;
  Wanduhr = []() -> uint32_t { throw std::runtime_error("Uhr"); };
  Verschmelzen(7);
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text,
            "Die Wände auf Ebene 7 konnten nicht komplett verschnitten werden.\n\r\n\r"
            "Prüfen Sie die Wandverschniedungen auf dieser Ebene auf Fehler.");
  EXPECT_EQ(meldungen.shown[0].icon, platform::MsgIcon::Error);
  EXPECT_EQ(global::aktuellesPlanteil, 2);
  EXPECT_EQ(global::aktuelleFolie, 3);
  EXPECT_EQ(global::Wandberechnungaktiv, 0);
  // the outline built before the failure stays in the group
  EXPECT_EQ(umrissvon(1).size(), 4u);
}

TEST_F(Wandverschnitt, LeereZeichnungBleibtUnveraendert) {
  global::aktuellesPlanteil = 4;
  global::Zeichenstift = 9;
  Verschmelzen(4);
  EXPECT_EQ(core::Eintraganzahl, 0);
  EXPECT_EQ(global::aktuellesPlanteil, 4);
  EXPECT_EQ(global::Zeichenstift, 9);
}

}  // namespace
}  // namespace kv::walls
