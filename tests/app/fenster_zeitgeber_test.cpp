// Main window timers and input-state routines: blinking, command states and
// census, deferred copy, panning end, arrow-key scrolling, automatic save,
// cursor holding.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/auswahlbefehle.h"
#include "app/fenster.h"
#include "core/fenster_dienste.h"
#include "app/fenster_leben.h"
#include "app/einstellungenladen.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "platform/cursor.h"
#include "platform/ereignisse.h"
#include "tests/testzeichnung.h"
#include "tests/app/apptesthilfen.h"

using namespace kv;
using namespace kv::global;

namespace {

using kv::test::fuellen;

// Calls the timer handlers directly instead of waiting for them, with a clock the test sets itself
// and all service hooks empty unless a test fills one.
class Fensterzeitgeber : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    test::leerezeichnung();
    // the select-by-kind items the census switches, as the window has them
    std::map<std::string, std::function<void()>> befehle;
    // The command map is dropped at the end of SetUp; what the tests need is what the call sets up
    // in f_.
    app::auswahlbefehleeinrichten(befehle, f_);
    // The undo display shows this step less one, so 1 stands for nothing to undo.
    core::Undoschritt = 1;
    core::Redoschritt = 1;
    core::fensterdienste() = {};
    app::lebenshooks() = {};
    // Time stands still until a test changes uhr_. The lambda captures the fixture, which is why
    // TearDown empties the hooks.
    app::lebenshooks().tickzaehler = [this] { return uhr_; };
    Dateivorgang = 0;
    Makrolaeuft = 0;
    // Counts objects without regard to their layer. The test for invisible objects switches it
    // off.
    Allesichtbarmodus = 1;
    Linienanzeige = 1;
    Polygonanzeige = 1;
    Flaechenanzeige = 1;
    Schraffuranzeige = 1;
    Kommentaranzeige = 0;
    Markierungaktiv = 0;
    Einzelobjektaktiv = 0;
    Funktionscode = 0;
    aktuellesObjekt = 0;
    zweitesObjekt = 0;
    Blinkumschalter = 0;
    Blinkende = 0;
    Hervorhebung = 0;
    Blinkphase = 0;
    Bewegungssperre = 0;
    Panmodus = 0;
    Cursorbegrenzung = 0;
    Punktfixiert = 0;
    Fadenkreuzan = 0;
    Funktionhalten = 0;
    Planteilname = {};
    Planteilschutz = {};
    for (auto& f : Folienschutz) f = {};
    // The key table is shared by the whole process, so a key left pressed by another test would
    // scroll here.
    platform::keyStates().releaseAll();
  }
  void TearDown() override {
    core::fensterdienste() = {};
    app::lebenshooks() = {};
    platform::keyStates().releaseAll();
    Allesichtbarmodus = 0;
    Blinkmodus = 0;
    Bewegungssperre = 0;
    Funktionscode = 0;
    aktuellesObjekt = 0;
    Planteilname = {};
    Planteilschutz = {};
    for (auto& f : Folienschutz) f = {};
    test::leerezeichnung();
  }
  // Adds a line and returns its object number, which is the current object count because the new
  // entry is the last one.
  int32_t linie() {
    auto& l = test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie);
    l.linienart = 1;
    l.x2 = 10;
    l.y2 = 10;
    return core::Objektanzahl;
  }
  app::TFenster f_;
  uint32_t uhr_ = 100000;
};

TEST_F(Fensterzeitgeber, BlinkenWechseltIntervalle) {
  aktuellesObjekt = linie();
  Blinkmodus = 1;
  // Set so that the test can see below that blinking leaves the flag as it was.
  f_.bereich.schnellerrefresh = 1;
  f_.Timer5.setEnabled(true);
  f_.Timer5Timer();
  EXPECT_EQ(Blinkumschalter, 1);
  // The phases alternate with each tick: 50 ms highlighted, then 350 ms normal.
  EXPECT_EQ(f_.Timer5.Interval(), 50);  // highlight phase
  f_.Timer5Timer();
  EXPECT_EQ(f_.Timer5.Interval(), 350);  // normal phase
  f_.Timer5Timer();
  EXPECT_EQ(f_.Timer5.Interval(), 50);
  EXPECT_EQ(Blinkphase, 0);
  EXPECT_EQ(f_.bereich.schnellerrefresh, 1);

  // A stop is only a request. The next tick carries it out: it switches the timer off, clears the
  // request and takes the highlight away.
  Blinkende = 1;
  f_.Timer5Timer();
  EXPECT_FALSE(f_.Timer5.Enabled());
  EXPECT_EQ(Blinkende, 0);
  EXPECT_EQ(Hervorhebung, 0);
}

TEST_F(Fensterzeitgeber, OhneBlinkmodusKeinWechsel) {
  aktuellesObjekt = linie();
  Blinkmodus = 0;
  f_.Timer5.setEnabled(true);
  for (int k = 0; k < 3; ++k) f_.Timer5Timer();
  // With blinking off the timer goes on ticking at 25 ms, so it can still notice a stop request.
  EXPECT_EQ(f_.Timer5.Interval(), 25);
  EXPECT_EQ(Hervorhebung, 0);
  EXPECT_TRUE(f_.Timer5.Enabled());

  // Without a picked object a stop request still stops the timer.
  aktuellesObjekt = 0;
  Blinkende = 1;
  f_.Timer5Timer();
  EXPECT_FALSE(f_.Timer5.Enabled());
}

TEST_F(Fensterzeitgeber, BefehlsstatusWartetAufDateiUndMakro) {
  // No line exists, so a census would switch this item off. As long as it is still on, the tick
  // has held back.
  f_.el("SichtbareLinien1").Enabled = true;
  // The two flags are tried one at a time, since either must be enough to hold the update back.
  for (uint8_t* flag : {&Dateivorgang, &Makrolaeuft}) {
    *flag = 1;
    f_.Timer6Timer();
    // The timer has to stay on, or the postponed update would not be made up for.
    EXPECT_TRUE(f_.Timer6.Enabled());
    EXPECT_EQ(f_.el.finden("Panel_undoanzeige"), nullptr);
    EXPECT_TRUE(f_.el("SichtbareLinien1").Enabled);
    *flag = 0;
  }
  // The first tick afterwards catches up, and then the timer rests.
  core::Undoschritt = 4;
  core::Redoschritt = 6;
  f_.Timer6Timer();
  EXPECT_FALSE(f_.Timer6.Enabled());
  EXPECT_EQ(Befehlsstatusfaellig, 0);
  EXPECT_EQ(f_.el("Panel_undoanzeige").Caption, "3");
  EXPECT_EQ(f_.el("Panel_redoanzeige").Caption, "2");
  EXPECT_FALSE(f_.el("SichtbareLinien1").Enabled);
}

TEST_F(Fensterzeitgeber, ZaehlungSchaltetMenues) {
  f_.Timer6Timer();
  for (const char* n : {"SichtbareLinien1", "LoeschenLinien1", "DoppeltenLinien1", "SichtbarePolygone1",
                        "LoeschenSchraffuren1", "SichtbareFlaechen1", "SichtbareKommentare1"})
    EXPECT_FALSE(f_.el(n).Enabled) << n;

  linie();
  auto& p = test::eintrag(core::Polygonliste, &core::punktlistentabelleerweitern, core::artPolygon);
  // One object feeds two counts: the polygon items and, through its hatch name, the hatch items
  // are both switched on. It does not count as an area.
  p.linienart = -1;  // closed shape with hatch
  p.schraffur = "Mauer";
  test::eintrag(core::Textliste, &core::textetabelleerweitern, core::artKommentar);
  Kommentaranzeige = 0;  // comments count even when not shown
  // Called directly, since the tick before has already switched the timer off.
  f_.Timer6Timer();
  for (const char* n : {"SichtbareLinien1", "AbwaehlenLinien1", "BehaltenLinien1", "LoeschenLinien1",
                        "DoppeltenLinien1", "SichtbarePolygone1", "DoppeltenPolygone1", "SichtbareSchraffuren1", "AbwaehlenSchraffuren1", "BehaltenSchraffuren1",
                        "LoeschenSchraffuren1", "SichtbareKommentare1", "LoeschenKommentare1"})
    EXPECT_TRUE(f_.el(n).Enabled) << n;
  for (const char* n : {"SichtbareFlaechen1", "SichtbareMarkerpunkte1", "SichtbareHilfslinien1", "SichtbareKreise1", "SichtbareTexturen1", "SichtbareVerlaeufe1"})
    EXPECT_FALSE(f_.el(n).Enabled) << n;

  // An idle tick writes nothing.
  const auto rev = f_.el.revision();
  f_.Timer6Timer();
  EXPECT_EQ(f_.el.revision(), rev);
}

TEST_F(Fensterzeitgeber, UnsichtbareObjekteZaehlenNicht) {
  Allesichtbarmodus = 0;
  Anzeigemodus = 0;
  aktuellesPlanteil = 1;
  // The line lies on plan part 2 while part 1 is current, so it is not visible and the item stays
  // off. With part 2 current and its layer chosen it counts.
  test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie, 2).linienart = 1;
  f_.Timer6Timer();
  EXPECT_FALSE(f_.el("SichtbareLinien1").Enabled);
  aktuellesPlanteil = 2;
  Planteilfolie[2] = 1;
  f_.Timer6Timer();
  EXPECT_TRUE(f_.el("SichtbareLinien1").Enabled);
  // Put back so that the chosen layer does not carry over into other tests.
  Planteilfolie[2] = 0;
}

TEST_F(Fensterzeitgeber, EbenenloeschenNachSchutz) {
  aktuellesPlanteil = 2;
  aktuelleFolie = 1;
  Planteilname[1] = "Ebene 1";
  Planteilname[2] = "Ebene 2";
  f_.Timer6Timer();
  EXPECT_TRUE(f_.el("AktuellenPlanteillschen1").Enabled);
  EXPECT_TRUE(f_.el("SpeedButton48").Enabled);
  // Protecting the plan part blocks its deletion in the menu and on the button, but the layer
  // inside it can still be deleted until it has its own protection.
  Planteilschutz[2] = 1;
  f_.Timer6Timer();
  EXPECT_FALSE(f_.el("AktuellenPlanteillschen1").Enabled);
  EXPECT_FALSE(f_.el("SpeedButton48").Enabled);
  EXPECT_TRUE(f_.el("AktuelleFolielschen1").Enabled);
  // The first index is the plan part, the second the layer.
  Folienschutz[2][1] = 1;
  f_.Timer6Timer();
  EXPECT_FALSE(f_.el("AktuelleFolielschen1").Enabled);
  EXPECT_FALSE(f_.el("SpeedButton51").Enabled);
}

TEST_F(Fensterzeitgeber, VerzoegerteKopieOderNeuaufbau) {
  f_.zeichenflaechengroesse(40, 30);
  f_.Zeichenpufferbild.resize(40, 30);
  // The buffer is red and the drawing area white, so the colour of a pixel tells whether the
  // buffer was copied.
  fuellen(f_.Zeichenpufferbild, 0x0000FF);
  fuellen(*f_.zeichenflaeche().image(), 0xFFFFFF);
  // The area size the buffered picture was drawn for. The copy is made only if it matches the
  // present size.
  f_.Pufferbildbreite = 40;
  f_.Pufferbildhoehe = 30;
  f_.bereich.schnellerrefresh = 1;
  Ankerx = 5;

  // Painting just starts the timer and drops the anchor; the copy follows in the timer's tick.
  f_.ZeichenflaechePaint();
  EXPECT_TRUE(f_.repainttimer.Enabled());
  EXPECT_EQ(Ankerx, -1);
  f_.repainttimerTimer();
  EXPECT_FALSE(f_.repainttimer.Enabled());
  // The last pixel of the area shows that the copy reaches the far corner.
  EXPECT_EQ(f_.zeichenflaeche().image()->pixel(39, 29), 0x0000FFu);

  // Enlarged window: the old picture is too small and is not copied.
  f_.zeichenflaechengroesse(60, 30);
  fuellen(*f_.zeichenflaeche().image(), 0xFFFFFF);
  f_.ZeichenflaechePaint();
  f_.repainttimerTimer();
  EXPECT_NE(f_.zeichenflaeche().image()->pixel(0, 0), 0x0000FFu);

  // Shrunk again: the picture of the larger area has its right and bottom
  // edges elsewhere and is not copied either.
  ASSERT_EQ(f_.Pufferbildbreite, 60);
  f_.zeichenflaechengroesse(40, 30);
  // Made red again, so that a copy could be told from a rebuild.
  fuellen(f_.Zeichenpufferbild, 0x0000FF);
  fuellen(*f_.zeichenflaeche().image(), 0xFFFFFF);
  f_.ZeichenflaechePaint();
  f_.repainttimerTimer();
  EXPECT_NE(f_.zeichenflaeche().image()->pixel(0, 0), 0x0000FFu);
}

TEST_F(Fensterzeitgeber, PanendeAusserhalbDerZeichenflaeche) {
  f_.zeichenflaechengroesse(100, 50);
  f_.ansicht.zeichenflaechenursprung = [] { return std::array<int32_t, 2>{10, 20}; };
  // The area starts at 10, 20 and measures 100 x 50, so its far corner is 110, 70. One pixel
  // further right ends the panning.
  std::array<int32_t, 2> maus{110, 70};  // the corner counts as inside
  // Captures by reference, so the new position below takes effect at the next tick.
  app::lebenshooks().cursorposition = [&] { return maus; };
  Panmodus = 1;
  f_.pantimer.setEnabled(true);
  f_.pantimerTimer();
  EXPECT_EQ(Panmodus, 1);
  maus = {111, 70};
  f_.pantimerTimer();
  EXPECT_EQ(Panmodus, 0);
  EXPECT_FALSE(f_.pantimer.Enabled());
}

TEST_F(Fensterzeitgeber, PfeiltastenRollen) {
  f_.zeichenflaechengroesse(800, 400);
  f_.zoom.hscrollbar = {0, 100000, 5000, 0, 10, 1};
  f_.zoom.vscrollbar = {0, 100000, 5000, 0, 10, 1};
  Zoomfaktor = 2;
  Funktionscode = 100;
  f_.Fokus = "dummy";
  auto& k = platform::keyStates();

  // Left and Up are held together. Up alone would have scrolled by 400 * 2 / 8 = 100.
  k.press(platform::vk::LEFT);
  k.press(platform::vk::UP);
  f_.cursortimerTimer();
  EXPECT_EQ(f_.zoom.hscrollbar.Position, 5000 - 200);  // 800 * 2 / 8
  EXPECT_EQ(f_.zoom.vscrollbar.Position, 5000);        // only the first key acts
  EXPECT_EQ(Bewegungssperre, 1);
  k.releaseAll();

  k.press(platform::vk::DOWN);
  Zoomfaktor = 0.001;  // smallest zoom: still one unit
  f_.cursortimerTimer();
  EXPECT_EQ(f_.zoom.vscrollbar.Position, 5001);

  // Not with another tool, nor without the focus on the hidden edit, nor during file access.
  for (int fall = 0; fall < 3; ++fall) {
    // Each round breaks one condition and keeps the other two. Down is still held, so an unwanted
    // scroll would show as 5002.
    Funktionscode = fall == 0 ? 1 : 100;
    f_.Fokus = fall == 1 ? "ComboBox6" : "dummy";
    Dateivorgang = fall == 2 ? 1 : 0;
    f_.cursortimerTimer();
    EXPECT_EQ(f_.zoom.vscrollbar.Position, 5001) << fall;
  }
  Dateivorgang = 0;
}

// Prepares a drawing for which everything but the elapsed time already allows an automatic save.
class Autosave : public Fensterzeitgeber {
 protected:
  void SetUp() override {
    // Has to run first, because it empties the service hooks and would remove the save hook
    // installed below.
    Fensterzeitgeber::SetUp();
    Autosaveaktiv = 1;
    Autosaveintervall = 60000;
    Autosavestart = 100000;
    Geaendert = 1;
    Klick1 = 1;
    Symbolziehenaktiv = 0;
    core::fensterdienste().Sichern1Click = [this] {
      ++gespeichert_;
      // Checked from inside the save, the only moment at which both flags must be set.
      EXPECT_EQ(Autosavelaeuft, 1);
      EXPECT_EQ(Beschaeftigt, 1);
      Geaendert = 0;  // the save marks the drawing as saved
    };
  }
  void TearDown() override {
    Autosaveaktiv = 0;
    Geaendert = 0;
    Fensterzeitgeber::TearDown();
  }
  int gespeichert_ = 0;
};

TEST_F(Autosave, Bedingungen) {
  // Exactly 60000 ms have passed since the start at 100000. The interval must be exceeded, so
  // 160001 is the first moment that saves.
  uhr_ = 160000;  // interval not yet passed
  f_.autosave();
  EXPECT_EQ(gespeichert_, 0);
  uhr_ = 160001;

  struct Fall {
    uint8_t aktiv, geaendert, klick1, ziehen;
  };
  // Each row breaks one condition: saving switched off, nothing changed, a change state other than
  // 1, a tool past its first click, a symbol being dragged.
  for (const Fall& fall : {Fall{0, 1, 1, 0}, Fall{1, 0, 1, 0}, Fall{1, 2, 1, 0}, Fall{1, 1, 0, 0}, Fall{1, 1, 1, 1}}) {
    Autosaveaktiv = fall.aktiv;
    Geaendert = fall.geaendert;
    Klick1 = fall.klick1;
    Symbolziehenaktiv = fall.ziehen;
    f_.autosave();
    EXPECT_EQ(gespeichert_, 0);
    // A refused save does not move the start time, so saving can follow as soon as the obstacle is
    // gone.
    EXPECT_EQ(Autosavestart, 100000);
  }

  Autosaveaktiv = 1;
  Geaendert = 1;
  Klick1 = 1;
  Symbolziehenaktiv = 0;
  f_.autosave();
  EXPECT_EQ(gespeichert_, 1);
  // The hook set this to 0. It is put back because an automatic save does not replace the user's
  // own.
  EXPECT_EQ(Geaendert, 1);  // still changed
  EXPECT_EQ(Beschaeftigt, 0);
  EXPECT_EQ(Autosavelaeuft, 0);
  EXPECT_EQ(Autosavestart, 160001);

  // Only 39999 ms after the last save. The drawing still counts as changed, so it is the interval
  // alone that prevents another one.
  uhr_ = 200000;  // the interval restarted
  f_.autosave();
  EXPECT_EQ(gespeichert_, 1);
}

TEST_F(Autosave, FehlschlagLaesstKeineFlags) {
  uhr_ = 500000;
  // The error must reach the caller, yet leave neither the busy flag nor the save flag set, and
  // the drawing must still count as changed.
  core::fensterdienste().Sichern1Click = [] { throw std::runtime_error("Platte voll"); };
  EXPECT_THROW(f_.autosave(), std::runtime_error);
  EXPECT_EQ(Beschaeftigt, 0);
  EXPECT_EQ(Autosavelaeuft, 0);
  EXPECT_EQ(Geaendert, 1);
}

TEST_F(Fensterzeitgeber, CursorHaltenUndFreigeben) {
  f_.zeichenflaechengroesse(300, 200);
  f_.ansicht.zeichenflaechenursprung = [] { return std::array<int32_t, 2>{50, 60}; };
  int abbrueche = 0;
  core::fensterdienste().funktionsabbruch = [&] { ++abbrueche; };
  Fadenkreuzan = 1;
  Funktionscode = 1;
  // Counter at 0 to start with, from above or below (a tool that ended with
  // the cursor held leaves it hidden).
  const int32_t vorher = platform::showCursor(true) - 1;
  for (int32_t stand = platform::showCursor(false); stand != 0;) stand = platform::showCursor(stand < 0);

  f_.cursorclip(1);
  EXPECT_EQ(Cursorbegrenzung, 1);
  // Left, top, right and bottom: 50 + 300 = 350 and 60 + 200 = 260.
  EXPECT_EQ(Cursorrahmen, (std::array<int32_t, 4>{50, 60, 350, 260}));
  EXPECT_EQ(platform::showCursor(true), 0);  // hidden: the counter was -1
  // Reading the counter changes it, so each probe is followed by the opposite call.
  platform::showCursor(false);

  Ankerx = 3;
  f_.toolboxcursor();
  EXPECT_EQ(Cursorbegrenzung, 0);
  // Leaving the drawing area for the tool box cancels the running function once and also drops the
  // anchor.
  EXPECT_EQ(abbrueche, 1);
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(platform::showCursor(false), -1);  // shown again: the counter was 0
  platform::showCursor(true);
  EXPECT_EQ(Cursorrahmen[0], 0);

  // Held function: the cursor is released, the function goes on.
  f_.cursorclip(1);
  Funktionhalten = 1;
  f_.toolboxcursor();
  EXPECT_EQ(abbrueche, 1);
  f_.toolboxcursor();  // not held: nothing
  EXPECT_EQ(abbrueche, 1);
  Funktionhalten = 0;

  while (platform::showCursor(true) < vorher) {
  }
  while (platform::showCursor(false) > vorher) {
  }
}

// The window becomes ready only when the application is active and this form is the active one.
// Each condition alone leaves Bereit at 0.
TEST_F(Fensterzeitgeber, BereitDurchTimer8) {
  Bereit = 0;
  f_.Anwendungaktiv = false;
  f_.Timer8Timer();
  EXPECT_EQ(Bereit, 0);
  f_.Anwendungaktiv = true;
  f_.Aktivesformular = false;
  f_.Timer8Timer();
  EXPECT_EQ(Bereit, 0);
  f_.Aktivesformular = true;
  f_.Timer8Timer();
  EXPECT_EQ(Bereit, 1);
}

}  // namespace
