// Routing of the drawing area's events to the tool units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/werkzeugeinheiten.h"

using namespace kv::app;

namespace {

using E = Werkzeugeinheit;

TEST(Werkzeugeinheiten, CodesBelongToTheirUnitAndGapsToNone) {
  struct Fall {
    uint16_t code;
    E einheit;
  };
  const Fall faelle[] = {
      {1, E::zeichnen},     {39, E::zeichnen},       {135, E::zeichnen},     {817, E::zeichnen},
      {9, E::flaeche},      {56, E::flaeche},        {100, E::pfeil},        {120, E::pfeil},
      {606, E::pfeil},      {101, E::werkzeug},      {144, E::werkzeug},     {207, E::konstruktion},
      {812, E::konstruktion}, {300, E::messen},      {319, E::messen},       {400, E::verlauf},
      {457, E::bitmapwerkzeug}, {500, E::text},      {508, E::text},         {700, E::wand},
      {706, E::wand},
      // no unit: none, freehand, gaps, the panel-driven modes, out of range
      {0, E::keine},        {13, E::keine},          {40, E::keine},         {41, E::keine},
      {109, E::keine},      {113, E::keine},         {320, E::keine},        {501, E::keine},
      {603, E::keine},      {607, E::keine},         {608, E::keine},        {610, E::keine},
      {818, E::keine},      {65535, E::keine},
  };
  for (const Fall& f : faelle) EXPECT_EQ(werkzeugeinheitfuer(f.code), f.einheit) << "code " << f.code;
}

TEST(Werkzeugeinheiten, TableRoutesEachStageOnlyItsCodes) {
  using V = Ereignis;
  struct Fall {
    uint16_t code;
    V ereignis;
    int stufe;
    bool geroutet;
  };
  const Fall faelle[] = {
      // open figures: a line ends after two clicks, a polyline goes on; the macro input has one click
      {1, V::klick, 2, true},        {1, V::klick, 3, false},       {5, V::klick, 4, true},
      {5, V::klick, 5, false},       {39, V::klick, 1, true},       {39, V::klick, 2, false},
      {817, V::klick, 2, false},     {814, V::klick, 3, true},      {814, V::bewegung, 3, true},
      {54, V::abbruch, 0, false},    {817, V::abbruch, 0, false},   {39, V::abbruch, 0, true},
      {39, V::clr, 0, false},        {54, V::clr, 0, true},
      // closed figures
      {56, V::klick, 2, false},      {56, V::abbruch, 0, true},     {24, V::klick, 4, true},
      {23, V::klick, 4, false},
      // pointer: moves differ from the clicks at stage 2; 600 has a click 2 but no move 2 nor cancel
      {100, V::klick, 1, true},      {100, V::klick, 2, false},     {100, V::bewegung, 2, true},
      {600, V::klick, 2, true},      {600, V::bewegung, 2, false},  {600, V::abbruch, 0, false},
      {600, V::clr, 0, true},        {108, V::clr, 0, false},       {120, V::klick, 1, true},
      {120, V::abbruch, 0, false},   {113, V::klick, 2, false},     {133, V::clr, 0, false},
      // modify
      {121, V::klick, 2, false},     {126, V::klick, 2, true},      {121, V::abbruch, 0, true},
      // construction: 207 clicks at stage 2 but its second-stage move is not routed
      {207, V::klick, 2, true},      {207, V::bewegung, 2, false},  {809, V::klick, 4, true},
      {805, V::klick, 4, false},
      // measuring: stage 3 moves leave out 300, 313, 316; stage 5 takes every code
      {300, V::klick, 3, true},      {300, V::bewegung, 3, false},  {313, V::bewegung, 3, false},
      {304, V::klick, 3, false},     {319, V::klick, 5, true},      {305, V::bewegung, 5, true},
      {311, V::klick, 4, true},      {310, V::klick, 4, false},
      // gradients: moves at stages 3 and 4 for every code
      {404, V::klick, 3, false},     {404, V::bewegung, 3, true},   {400, V::klick, 4, false},
      {400, V::bewegung, 4, true},
      // bitmap tools have no clear entry
      {450, V::klick, 4, true},      {451, V::klick, 3, false},     {451, V::clr, 0, false},
      {451, V::abbruch, 0, true},
      // text, walls
      {500, V::klick, 2, false},     {507, V::klick, 3, true},      {503, V::klick, 3, false},
      {706, V::klick, 2, true},      {706, V::klick, 3, false},
      // no unit, impossible stages
      {40, V::klick, 1, false},      {0, V::bewegung, 1, false},    {1, V::klick, 0, false},
      {300, V::klick, 6, false},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(geroutet(f.ereignis, f.stufe, f.code), f.geroutet)
        << "code " << f.code << " event " << int(f.ereignis) << " stage " << f.stufe;
  // Only the owning unit is ever routed to.
  EXPECT_TRUE(geroutet(E::messen, Ereignis::klick, 1, 300));
  EXPECT_FALSE(geroutet(E::zeichnen, Ereignis::klick, 1, 300));
  EXPECT_FALSE(geroutet(E::keine, Ereignis::klick, 1, 0));
}

class Werkzeugaufrufe : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  void SetUp() override {
    for (int u = 0; u < Werkzeugeinheitenanzahl; ++u) {
      Werkzeugeintraege& e = werkzeugeintraege(Werkzeugeinheit(u));
      e = Werkzeugeintraege{};
      for (int s = 0; s < 5; ++s) {
        e.klick[size_t(s)] = [this, u, s](int32_t x, int32_t y) {
          log.push_back(std::to_string(u) + ":k" + std::to_string(s + 1) + "@" + std::to_string(x) + "," +
                        std::to_string(y));
        };
        e.bewegung[size_t(s)] = [this, u, s](int32_t, int32_t) {
          log.push_back(std::to_string(u) + ":b" + std::to_string(s + 1));
        };
      }
      e.abbruch = [this, u] { log.push_back(std::to_string(u) + ":abbruch"); };
      e.clr = [this, u] { log.push_back(std::to_string(u) + ":clr"); };
    }
  }
  void TearDown() override {
    for (int u = 0; u < Werkzeugeinheitenanzahl; ++u) werkzeugeintraege(Werkzeugeinheit(u)) = Werkzeugeintraege{};
  }
};

TEST_F(Werkzeugaufrufe, CallsTheRoutedEntryOfTheOwningUnitOnly) {
  EXPECT_TRUE(werkzeugklick(3, 312, 7, 8));         // measuring
  EXPECT_TRUE(werkzeugbewegung(2, 100, 1, 1));      // pointer
  EXPECT_TRUE(werkzeugabbruch(702));                // walls
  EXPECT_TRUE(werkzeugclr(5));                      // open figures
  EXPECT_FALSE(werkzeugclr(452));                   // bitmap tools: none
  EXPECT_FALSE(werkzeugklick(1, 41, 0, 0));         // freehand: the handlers trace it
  EXPECT_FALSE(werkzeugbewegung(2, 207, 0, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"5:k3@7,8", "2:b2", "9:abbruch", "0:clr"}));
}

TEST_F(Werkzeugaufrufe, AnEntryNotInstalledStillCountsAsRouted) {
  werkzeugeintraege(Werkzeugeinheit::text).klick[0] = nullptr;
  EXPECT_TRUE(werkzeugklick(1, 500, 0, 0));
  EXPECT_TRUE(log.empty());
  // the no-unit entries are always empty
  EXPECT_FALSE(werkzeugeintraege(Werkzeugeinheit::keine).abbruch);
}

}  // namespace
