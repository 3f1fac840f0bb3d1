// Mouse wheel over the drawing area: scroll or zoom by the setting.
#include "app/mausrad.h"

#include <gtest/gtest.h>

#include <QWheelEvent>
#include <QWindow>

#include <string>
#include <vector>

#include "app/zoom.h"
#include "core/global.h"
#include "platform/qtanwendung.h"

using namespace kv;

namespace {

// A main window as the wheel sees it, with a clock that the test drives.
struct Radfenster {
  bool fokus = true;
  int32_t index = app::MauszoomNormal;
  int32_t hoehe = 800;
  int32_t position = 1000;
  uint32_t uhr = 100000;
  std::vector<std::string> zooms;  // "rein 1.414", "raus 1.2"
  std::vector<double> faktoren;
  std::vector<uint8_t> zoomflag;   // Mausradzoom while zooming
  app::Mausradzustand zustand;

  app::Mausradfenster anschluss() {
    app::Mausradfenster f;
    f.dummyhatfokus = [this] { return fokus; };
    f.mauszoom = [this] { return index; };
    f.zeichenflaechenhoehe = [this] { return hoehe; };
    f.vscrollposition = [this] { return position; };
    f.vscrollsetzen = [this](int32_t p) { position = p; };
    f.hineinzoomen = [this](double k) { zoom("rein", k); };
    f.herauszoomen = [this](double k) { zoom("raus", k); };
    f.pause = [this](int32_t ms) { uhr += uint32_t(ms); };
    f.tickcount = [this] { return uhr; };
    return f;
  }
  void zoom(const char* art, double k) {
    zooms.push_back(art);
    faktoren.push_back(k);
    zoomflag.push_back(zustand.Mausradzoom);
  }
  void rad(int32_t delta) {
    platform::WheelMessage m;
    m.delta = delta;
    app::mausradnachricht(m, zustand, anschluss());
  }
};

class Mausrad : public ::testing::Test {
 protected:
  void SetUp() override {
    global::Zoomfaktor = 10;
    global::Panmodus = 0;
    global::Bewegungssperre = 0;
    global::Fangbeibewegung = 1;
  }
  void TearDown() override {
    global::Zoomfaktor = 0;
    global::Bewegungssperre = 0;
    global::Fangbeibewegung = 0;
    app::mausradentfernen();
  }
};

}  // namespace

TEST_F(Mausrad, StufeWaehltScrollenOderZoomRichtung) {
  struct Fall {
    int32_t index, delta;
    int32_t position;    // scroll bar afterwards
    std::string zoom;    // "" none
    double faktor;
  };
  // Height 800 at 10 units per pixel: a step of 1000 units.
  const std::vector<Fall> faelle = {
      {0, 120, 2000, "", 0},       {0, -120, 0, "", 0},         {0, 0, 0, "", 0},  // wParam 0 scrolls back
      {1, 120, 1000, "rein", 1.05}, {2, -120, 1000, "raus", 1.2}, {3, 240, 1000, "rein", 1.414},
      {4, -120, 1000, "raus", 1.6}, {5, 120, 1000, "rein", 1.8},  {-1, 120, 2000, "", 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.index) + " " + std::to_string(f.delta));
    Radfenster w;
    w.index = f.index;
    global::Bewegungssperre = 0;
    global::Fangbeibewegung = 1;
    w.rad(f.delta);
    EXPECT_EQ(w.position, f.position);
    EXPECT_EQ(global::Bewegungssperre, 1);
    EXPECT_EQ(w.zustand.Mausradzeit, int32_t(w.uhr));
    if (f.zoom.empty()) {
      EXPECT_TRUE(w.zooms.empty());
      EXPECT_EQ(w.zustand.Mausradgezoomt, 0);
      EXPECT_EQ(global::Fangbeibewegung, 1);
    } else {
      ASSERT_EQ(w.zooms.size(), 1u);
      EXPECT_EQ(w.zooms[0], f.zoom);
      EXPECT_DOUBLE_EQ(w.faktoren[0], f.faktor);
      EXPECT_EQ(w.zoomflag[0], 1);  // the scroll-bar handlers stand aside meanwhile
      EXPECT_EQ(w.zustand.Mausradzoom, 0);
      EXPECT_EQ(w.zustand.Mausradgezoomt, 1);
      EXPECT_EQ(global::Fangbeibewegung, 0);
    }
  }
}

TEST_F(Mausrad, OhneFokusOderBeimSchwenkenNichts) {
  for (int32_t index : {0, 3}) {
    Radfenster w;
    w.index = index;
    w.fokus = false;
    w.rad(120);
    global::Panmodus = 1;
    w.fokus = true;
    w.rad(-120);
    global::Panmodus = 0;
    EXPECT_EQ(w.position, 1000);
    EXPECT_TRUE(w.zooms.empty());
    EXPECT_EQ(w.zustand.Mausradzeit, 0);
    EXPECT_EQ(w.zustand.Mausradgezoomt, 0);
    EXPECT_EQ(global::Bewegungssperre, 0);
  }
}

TEST_F(Mausrad, NachrichtenKurzNachEinanderWerdenVerschluckt) {
  for (int32_t index : {0, 3}) {
    SCOPED_TRACE(index);
    Radfenster w;
    w.index = index;
    auto taten = [&] { return index == 0 ? (w.position - 1000) / 1000 : int32_t(w.zooms.size()); };
    w.rad(120);
    EXPECT_EQ(taten(), 1);
    w.uhr += 3;  // 3 ms after the end of the first: ignored, but it restarts the wait
    w.rad(120);
    EXPECT_EQ(taten(), 1);
    w.uhr += 5;
    w.rad(120);
    EXPECT_EQ(taten(), 1);
    w.uhr += 10;
    w.rad(120);
    EXPECT_EQ(taten(), 2);
  }
}

TEST_F(Mausrad, UhrueberlaufHaeltDasRadNichtAn) {
  Radfenster w;
  w.index = 3;
  w.uhr = 0xFFFFFFF0u;
  w.rad(120);
  w.uhr = 0x20;  // the counter wrapped
  w.rad(-120);
  EXPECT_EQ(w.zooms.size(), 2u);
  w.uhr = 0x7FFFFFFFu;
  w.rad(120);
  w.uhr = 0x80000010u;  // the sign bit changes
  w.rad(120);
  EXPECT_EQ(w.zooms.size(), 4u);
}

TEST_F(Mausrad, Scrollschritt) {
  struct Fall {
    double zoomfaktor;
    int32_t hoehe, erwartet;
  };
  const std::vector<Fall> faelle = {
      {10, 800, 2000},
      {0.001, 800, 1000},  // 0.1 rounds to 0: the view does not move
      {0.5, 8, 1000},      // 0.5 rounds to even
      {0.5, 24, 1002},     // 1.5 rounds to even
      {0.5, 12, 1001},     // 0.75
      {1e12, 1000, 2147483647},  // clamped, no overflow
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zoomfaktor);
    global::Zoomfaktor = f.zoomfaktor;
    Radfenster w;
    w.index = 0;
    w.hoehe = f.hoehe;
    w.rad(120);
    EXPECT_EQ(w.position, f.erwartet);
  }
}

TEST_F(Mausrad, KerbenWerdenUeberDenHakenGesammelt) {
  testhilfe::qtAnwendung();
  platform::installInputFilter();
  Radfenster w;
  w.index = 2;
  app::mausradinstallieren(w.zustand, w.anschluss());
  QWindow fenster;
  auto senden = [&](int winkel) {
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, winkel), {}, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&fenster, &e);
    w.uhr += 20;
  };
  senden(60);
  EXPECT_TRUE(w.zooms.empty());  // half a notch
  senden(60);
  ASSERT_EQ(w.zooms.size(), 1u);
  EXPECT_EQ(w.zooms[0], "rein");
  senden(-90);
  senden(-30);
  ASSERT_EQ(w.zooms.size(), 2u);
  EXPECT_EQ(w.zooms[1], "raus");

  app::mausradentfernen();
  senden(120);
  EXPECT_EQ(w.zooms.size(), 2u);
}

TEST_F(Mausrad, ScrolltDenSenkrechtenBalkenDerAnsicht) {
  app::Zoomzustand z;
  z.Hoehe = 400;
  z.vscrollbar.Max = 100000;
  z.vscrollbar.Position = 5000;
  z.Scrollabgleich = 1;  // only the bar, the view stays
  bool fokus = true;
  app::Mausradfenster f = app::mausradanschluss(z, [&] { return fokus; }, [] { return int32_t(app::MauszoomAus); });
  uint32_t uhr = 1000;
  f.tickcount = [&] { return uhr; };
  f.pause = [](int32_t) {};
  app::Mausradzustand zustand;
  platform::WheelMessage m;
  m.delta = 120;
  app::mausradnachricht(m, zustand, f);
  EXPECT_EQ(z.vscrollbar.Position, 5500);  // 400 pixels at 10 units: 500 a notch
  uhr += 20;
  m.delta = -120;
  app::mausradnachricht(m, zustand, f);
  app::mausradnachricht(m, zustand, f);  // too soon after
  EXPECT_EQ(z.vscrollbar.Position, 5000);
}
