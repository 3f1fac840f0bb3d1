// Glued-laminated timber beams: the ".d15" file, the outline of each shape,
// the drawing with its dimensions and quantities.
#include <gtest/gtest.h>

#include <cmath>

#include "binder_dateien.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "files/vazformat.h"
#include "import/binder.h"
#include "platform/messagebox.h"
#include "testzeichnung.h"

namespace {

using namespace kv;
using namespace binder_test;
using import::Binderpunkt;

import::Binderdaten gelesen(const D15& d) {
  import::Binderdaten b;
  std::string fehler;
  // EXPECT does not stop the test: a failed read is reported with the reader's message, and b is
  // still returned with whatever was read up to then.
  EXPECT_TRUE(import::binderdateilesen(d.text(), b, fehler)) << fehler;
  return b;
}

// Most of the values differ from the D15 defaults, so a reader that takes a neighbouring field or
// leaves one untouched is noticed.
TEST(Binderdatei, FelderNachIhrenZeilen) {
  D15 d;
  d.typ = "4";
  // Comma and dot both have to work as the decimal mark, so L uses one and AL the other.
  d.L = "12,5";
  d.AL = "30.5";
  d.R = "15";
  d.ha = "60";
  d.hap = "120";
  d.ao = "10";
  d.au = "5";
  d.lwa = "7";
  d.KL = "1.5";
  d.KR = "2";
  d.hKrL = "40";
  d.hKrR = "45";
  // The flag is false without the # signs and in mixed case.
  d.abschneiden = "FaLsE";
  d.vorgeben = "0";
  d.M = 2;
  d.N = 3;
  const auto b = gelesen(d);
  EXPECT_EQ(b.typ, 4);
  EXPECT_DOUBLE_EQ(b.L, 12.5);
  EXPECT_DOUBLE_EQ(b.AL, 30.5);
  EXPECT_DOUBLE_EQ(b.AR, 20);
  EXPECT_DOUBLE_EQ(b.R, 15);
  EXPECT_DOUBLE_EQ(b.hap, 120);
  EXPECT_DOUBLE_EQ(b.alphau, 5);
  EXPECT_DOUBLE_EQ(b.lwa, 7);
  EXPECT_DOUBLE_EQ(b.e, 5);
  EXPECT_DOUBLE_EQ(b.t, 4);
  EXPECT_DOUBLE_EQ(b.KL, 1.5);  // line 173
  EXPECT_DOUBLE_EQ(b.KR, 2);
  EXPECT_DOUBLE_EQ(b.hKrR, 45);
  EXPECT_FALSE(b.waagerechtabschneiden);
  EXPECT_TRUE(b.endhoehevorgeben);  // "0" is no false
  EXPECT_FALSE(b.firstkeil);
  EXPECT_EQ(b.ersatzsystem, 1);

  // Negative counts count as 0; line 39 with 2 leaves the flag off.
  D15 n;
  n.M = -4;
  n.N = -1;
  n.KL = "0.75";
  n.ersatz = "2";
  n.abschneiden = "#false#";
  // A word other than false reads as true, just like the "0" above.
  n.vorgeben = "Nein";
  const auto c = gelesen(n);
  EXPECT_DOUBLE_EQ(c.KL, 0.75);
  EXPECT_EQ(c.ersatzsystem, 0);
  EXPECT_FALSE(c.waagerechtabschneiden);
  EXPECT_TRUE(c.endhoehevorgeben);
}

// An empty meldung marks a case that must be readable. The loop then checks e against 3.7, so a
// further readable case has to carry that value too.
TEST(Binderdatei, FehlerNennenDasFeld) {
  struct Fall {
    const char* name;
    D15 d;
    std::string meldung;
  };
  std::vector<Fall> faelle;
  {
    D15 d;
    // e is the last field and takes the rest of the line, so the comma in "3,7" is a decimal mark
    // and not a separator: e becomes 3.7.
    d.zeile13 = "1,0,80,80,0,0,16,0,9,9,3,7";
    faelle.push_back({"e runs to the line's end: 3,7", d, ""});
  }
  {
    D15 d;
    // The rest of the line is now "3.5,7", with a dot and a comma, which is no number. The message
    // quotes the whole rest, not just the 3.5.
    d.zeile13 = "1,0,80,80,0,0,16,0,9,9,3.5,7";
    faelle.push_back({"e of 3.5 and a further field", d, "'3.5,7' ist kein gültiger Gleitkommawert"});
  }
  {
    D15 d;
    d.L = "zehn";
    faelle.push_back({"a span that is no number", d, "'zehn' ist kein gültiger Gleitkommawert"});
  }
  {
    D15 d;
    // The value would pass as a floating-point number; the beam type is read as an integer and has
    // its own message.
    d.typ = "1.0";
    faelle.push_back({"a beam type that is no integer", d, "'1.0' ist kein gültiger Integerwert"});
  }
  {
    D15 d;
    // C and C++ number parsing commonly accepts "nan", so the reader has to refuse it explicitly.
    d.L = "nan";
    faelle.push_back({"not a number", d, "'nan' ist kein gültiger Gleitkommawert"});
  }
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    import::Binderdaten b;
    std::string fehler;
    const bool ok = import::binderdateilesen(f.d.text(), b, fehler);
    EXPECT_EQ(ok, f.meldung.empty());
    EXPECT_EQ(fehler, f.meldung);
    if (ok) {
      EXPECT_DOUBLE_EQ(b.e, 3.7);
    }
  }
  // A file cut short: the first missing field names itself as empty.
  const std::string ganz = D15().text();
  import::Binderdaten b;
  std::string fehler;
  EXPECT_FALSE(import::binderdateilesen(ganz.substr(0, ganz.size() / 2), b, fehler));
  EXPECT_EQ(fehler, "'' ist kein gültiger Gleitkommawert");
  EXPECT_DOUBLE_EQ(b.L, 10);  // what was read before stays
}

// ---- outlines ----

import::Binderumriss umriss(const D15& d) {
  import::Binderumriss u;
  std::string fehler;
  // Runs the whole chain from file text to outline. The span and the cantilevers are given in m,
  // depths and support widths in cm, and the points come out in mm.
  EXPECT_TRUE(import::binderumriss(import::bindermasse(gelesen(d)), u, fehler)) << fehler;
  return u;
}

std::vector<std::pair<double, double>> paare(const import::Binderumriss& u) {
  std::vector<std::pair<double, double>> r;
  // Rounding to a thousandth of a mm lets the cases compare whole point lists with == in spite of
  // floating-point noise.
  for (const auto& p : u.punkte) r.push_back({std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000});
  return r;
}

// Signed area of the outline (positive when counter-clockwise).
double umrissflaeche(const import::Binderumriss& u) {
  double a = 0;
  const auto& p = u.punkte;
  for (size_t k = 0; k < p.size(); ++k) {
    // The modulo joins the last point to the first, so the outline need not repeat its starting
    // point.
    const auto& q = p[(k + 1) % p.size()];
    a += p[k].x * q.y - q.x * p[k].y;
  }
  return a / 2;
}

TEST(Binderumriss, GeradeFormenPunktFuerPunkt) {
  using P = std::vector<std::pair<double, double>>;
  struct Fall {
    const char* name;
    D15 d;
    P erwartet;
  };
  std::vector<Fall> faelle;
  // x = 0 is midspan and y = 0 the underside at the supports. Half the span plus half a support
  // width gives the end: 5000 + 100 = 5100.
  faelle.push_back({"straight beam", D15(), P{{-5100, 0}, {-5100, 800}, {5100, 800}, {5100, 0}}});
  {
    D15 d;
    // A cantilever counts from the support axis: 1.5 m gives 5000 + 1500 = 6500. The 0.05 m on the
    // right ends inside the half support width of 100 mm, so the beam still ends at 5100.
    d.KL = "1.5";
    d.KR = "0.05";
    faelle.push_back({"cantilever beyond and within the support", d,
                      P{{-6500, 0}, {-6500, 800}, {5100, 800}, {5100, 0}}});
  }
  {
    D15 d;
    d.KL = "1";
    d.KR = "1";
    d.vorgeben = "#TRUE#";
    // End depths are measured down from the top edge: 800 - 500 = 300 on the left, 800 - 400 = 400
    // on the right.
    d.hKrL = "50";
    d.hKrR = "40";
    faelle.push_back({"prescribed end depth, not cut: sloped underside", d,
                      P{{-5100, 0}, {-6000, 300}, {-6000, 800}, {6000, 800}, {6000, 400}, {5100, 0}}});
    // The list holds a copy of d, so changing it here leaves the previous case alone. The cut
    // replaces the slope by a vertical step at the outer edge of the support, which adds two
    // points.
    d.abschneiden = "TRUE";
    faelle.push_back({"prescribed end depth, cut horizontally", d,
                      P{{-5100, 0}, {-5100, 300}, {-6000, 300}, {-6000, 800}, {6000, 800}, {6000, 400}, {5100, 400}, {5100, 0}}});
  }
  {
    D15 d;
    d.typ = "3";
    faelle.push_back({"pitched beam with hap = ha", d, P{{-5100, 0}, {-5100, 800}, {0, 800}, {5100, 800}, {5100, 0}}});
    // ha applies at the support axis, not at the beam end. The top rises 500 mm over 5000 mm, so
    // at 5100 from the ridge it is 1300 - 510 = 790.
    d.hap = "130";
    faelle.push_back({"pitched beam", d, P{{-5100, 0}, {-5100, 790}, {0, 1300}, {5100, 790}, {5100, 0}}});
  }
  {
    D15 d;
    d.typ = "5";
    // Here the 500 mm rise spreads over the full span of 10000 mm. The 100 mm beyond each axis
    // change the depth by 5 mm, giving 795 and 1305.
    d.hap = "130";
    faelle.push_back({"mono-pitch beam", d, P{{-5100, 0}, {-5100, 795}, {5100, 1305}, {5100, 0}}});
  }
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto u = umriss(f.d);
    EXPECT_EQ(paare(u), f.erwartet);
    EXPECT_TRUE(u.boegen.empty());
  }
}

// The curved shapes: the points before the arc points as the layout counts
// them, the arc points on their circle, the tangent points where they belong.
TEST(Binderumriss, GekruemmteFormen) {
  struct Fall {
    const char* typ;
    bool vorgeben, abschneiden;
    size_t ohnebogen;
  };
  // The horizontal cut adds two points only together with prescribed end depths, for example 11 to
  // 13 for type 4. Without them abschneiden changes nothing in the count.
  const Fall faelle[] = {
      {"2", false, false, 12}, {"2", true, true, 14}, {"2", true, false, 12},
      {"4", false, false, 11}, {"4", true, true, 13}, {"4", true, false, 11}, {"4", false, true, 11},
      {"6", false, false, 10}, {"6", true, true, 12}, {"6", true, false, 10}, {"6", false, true, 10},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.typ) + (f.vorgeben ? " vorgeben" : "") + (f.abschneiden ? " abschneiden" : ""));
    D15 d;
    d.typ = f.typ;
    d.L = "20";
    d.R = "30";
    d.ha = "100";
    d.hap = "160";
    d.ao = "12";
    d.au = "6";
    d.lwa = "50";
    d.KL = "2";
    d.KR = "1.5";
    d.hKrL = "40";
    d.hKrR = "30";
    d.vorgeben = f.vorgeben ? "#TRUE#" : "#FALSE#";
    d.abschneiden = f.abschneiden ? "#TRUE#" : "#FALSE#";
    const auto u = umriss(d);
    size_t bogenpunkte = 0;
    for (const auto& b : u.boegen) {
      // An arc contributes one point per whole unit of its angle plus one: a sweep of 12.4 gives
      // 13 points.
      bogenpunkte += size_t(std::floor(std::fabs(b.bis - b.von))) + 1;
      EXPECT_LT(b.von, b.bis);  // counter-clockwise from start to end
    }
    // Has to stop the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(u.boegen.empty());
    EXPECT_EQ(u.punkte.size() - bogenpunkte, f.ohnebogen);
    // The lower tangent points lie on the circle of the lower arc.
    const auto& unten = u.boegen.back();
    EXPECT_NEAR(std::hypot(u.T1.x - unten.mitte.x, u.T1.y - unten.mitte.y), unten.radius, 1e-6 * unten.radius);
    EXPECT_NEAR(std::hypot(u.T2.x - unten.mitte.x, u.T2.y - unten.mitte.y), unten.radius, 1e-6 * unten.radius);
    const size_t unterepunkte = size_t(std::floor(std::fabs(unten.bis - unten.von))) + 1;
    // Relies on the order of the outline: the lower arc is the last in boegen and its points close
    // the list punkte.
    for (size_t k = u.punkte.size() - unterepunkte; k < u.punkte.size(); ++k)
      EXPECT_NEAR(std::hypot(u.punkte[k].x - unten.mitte.x, u.punkte[k].y - unten.mitte.y), unten.radius, 1e-3);
    // Only the size counts, since the sign depends on the direction. The straight beam, listed
    // left side up and then to the right, runs clockwise and gives a negative area.
    EXPECT_GT(std::fabs(umrissflaeche(u)), 0);
    // The belly hangs below the supports; the others rise above them.
    if (std::string(f.typ) == "6") EXPECT_LT(u.unten.y, -100);
    else EXPECT_GT(u.T1.y, 100);
  }
  // Type 6 starts its chords max(AL, AR) / 2 from the support axes.
  D15 f;
  f.typ = "6";
  f.R = "30";
  f.au = "4";
  // Only the right support is widened. 30 cm / 2 = 150 mm must then apply on the left as well,
  // where AL alone would give 100.
  f.AR = "30";
  const auto u = umriss(f);
  EXPECT_DOUBLE_EQ(u.Ul.x, -5000 + 150);
  EXPECT_DOUBLE_EQ(u.Ur.x, 5000 - 150);
}

TEST(Binderumriss, UnmoeglicheWerteWerdenAbgewiesen) {
  struct Fall {
    const char* name;
    D15 d;
    const char* grund;
  };
  std::vector<Fall> faelle;
  // Applies one change to a default beam, so each case is impossible for a single reason or for
  // the few values it sets.
  auto mit = [](auto f) {
    D15 d;
    f(d);
    return d;
  };
  faelle.push_back({"shape 7", mit([](D15& d) { d.typ = "7"; }), "Binderform 7"});
  faelle.push_back({"no span", mit([](D15& d) { d.L = "0"; }), "Stützweite"});
  faelle.push_back({"negative depth", mit([](D15& d) { d.ha = "-3"; }), "Höhe ha"});
  // This is a valid number for the reader, so the range check of the outline has to catch it.
  faelle.push_back({"a span beyond reason", mit([](D15& d) { d.L = "1e300"; }), "Stützweite"});
  faelle.push_back({"a pitch of 90 degrees", mit([](D15& d) { d.typ = "3"; d.ao = "90"; }), "alpha,o"});
  // ao is set and au stays 0, so the lower edge is named as the cause; the next case is the
  // reverse.
  faelle.push_back({"curved beam without pitch", mit([](D15& d) { d.typ = "4"; d.R = "10"; d.ao = "10"; }), "Untergurt"});
  faelle.push_back({"curved parallel beam without top pitch", mit([](D15& d) { d.typ = "2"; d.R = "10"; d.au = "10"; }), "Obergurt"});
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    import::Binderumriss u;
    std::string fehler;
    // gelesen expects the file itself to be readable, so the refusal comes from the outline and
    // not from the reader.
    EXPECT_FALSE(import::binderumriss(import::bindermasse(gelesen(f.d)), u, fehler));
    EXPECT_NE(fehler.find(f.grund), std::string::npos) << fehler;
    EXPECT_TRUE(u.punkte.empty());
  }
}

// ---- the drawing ----

class Binderzeichnung : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  // Runs before each test of the fixture, and the loops below call it again so that every case
  // starts from an empty drawing with the same settings.
  void SetUp() override {
    test::leerezeichnungimschritt1();
    global::Massstab = 1;
    global::Planteilmassstab.fill(0);
    global::Einheitenfaktor = 1;
    global::Bezugspunktx = 500;
    global::Bezugspunkty = 700;
    global::Blattx = 1000;
    global::Blatty = 2000;
    global::Masstexthoehe = 3.5f;
    global::Massschriftart = "Arial";
    global::Bemassungsfarbe = 0xFF;
    global::Zeichenlinienstil = 2;
    global::Zeichenstift = 4;
  }
  std::vector<int32_t> art(uint8_t a) const {
    std::vector<int32_t> r;
    // Objects are numbered from 1 up to and including Objektanzahl. The check of the drawing state
    // keeps undone objects out of the counts.
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::imzeichnungsstand(i) && core::Objektart[i] == a) r.push_back(i);
    return r;
  }
  std::vector<std::string> texte() const {
    std::vector<std::string> r;
    // Objektindex is a position in the list belonging to the object's kind, so it may index
    // Textliste only for objects of artText.
    for (int32_t i : art(core::artText)) r.push_back(core::Textliste[core::Objektindex[i]]->zeilen[1]);
    return r;
  }
  // Collects the message boxes so that tests can check them. SetUp does not clear it, so it keeps
  // its entries across the cases of a loop.
  platform::MessageBoxRecorder boxen;
};

// The straight beam of 10 m by 80 cm at several scales, zooms and view
// origins: the same objects, the outline scaled by the layer's scale, the
// quantities in real units, the new objects marked at the sheet's corner.
TEST_F(Binderzeichnung, GeraderBinderMitMassenUndMengen) {
  struct Fall {
    double massstab, zoom;
    int32_t ux, uy;
  };
  for (const Fall& f : {Fall{1, 1, 0, 0}, Fall{50, 2.5, 130, -40}, Fall{20, 0.25, 7, 9}}) {
    SCOPED_TRACE(f.massstab);
    SetUp();
    global::Planteilmassstab[1] = f.massstab;
    global::Zoomfaktor = f.zoom;
    global::Bildursprungx = f.ux;
    global::Bildursprungy = f.uy;
    ASSERT_TRUE(import::binderzeichnen(gelesen(D15())));
    EXPECT_TRUE(boxen.shown.empty());
    const auto polygone = art(core::artPolygon);
    ASSERT_EQ(polygone.size(), 3u);
    // The outline has the lowest object number of the three polygons; the other two are the
    // supports.
    const auto& umriss = *core::Polygonliste[core::Objektindex[polygone[0]]];
    double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
    for (int k = 0; k < umriss.anzahl; ++k) {
      minx = std::min(minx, umriss.punktex[size_t(k)]);
      maxx = std::max(maxx, umriss.punktex[size_t(k)]);
      miny = std::min(miny, umriss.punktey[size_t(k)]);
      maxy = std::max(maxy, umriss.punktey[size_t(k)]);
    }
    // At a scale of 50 the 10200 mm become 204 and the 800 mm become 16. Zoom and view origin must
    // not enter into the stored points.
    EXPECT_NEAR(maxx - minx, 10200 / f.massstab, 1e-6);
    EXPECT_NEAR(maxy - miny, 800 / f.massstab, 1e-6);
    EXPECT_EQ(umriss.linienart, -1);
    EXPECT_EQ(umriss.farbe, 250 | 204 << 8 | 113 << 16);
    // The side face is 10.2 m x 0.8 m = 8.16 m², and times the width of 0.16 m it is 1.3056 m³,
    // shown as 1.306. Neither depends on the scale.
    EXPECT_EQ(texte(), (std::vector<std::string>{"O: " + files::vazzahltext(8.16) + " m²",
                                                 "V: " + files::vazzahltext(1.306) + " m³"}));
    // Overall; support, span, support; both depths.
    EXPECT_EQ(art(core::artBemassung).size(), 6u);
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) EXPECT_EQ(core::Markiert[i], 1);
    // (the frame of the marked objects is measured to the pixel)
    EXPECT_NEAR(global::Rahmenlinks, global::Blattx + 10, f.zoom);
    EXPECT_NEAR(global::Rahmenunten, global::Blatty + 10, f.zoom);
    // Drawing must leave the user's line style and pen as SetUp set them.
    EXPECT_EQ(global::Zeichenlinienstil, 2);
    EXPECT_EQ(global::Zeichenstift, 4);
    // Three undo steps: texts and dimensions, right support, outline and left support.
    core::undoausfuehren();
    EXPECT_TRUE(art(core::artBemassung).empty());
    EXPECT_EQ(art(core::artPolygon).size(), 3u);
    core::undoausfuehren();
    EXPECT_EQ(art(core::artPolygon).size(), 2u);
    core::undoausfuehren();
    EXPECT_TRUE(art(core::artPolygon).empty());
  }
}

TEST_F(Binderzeichnung, KragarmeUndGekruemmteFormen) {
  struct Fall {
    const char* typ;
    const char* KL;
    const char* KR;
    const char* vorgeben;
    size_t masse, boegen;
  };
  // The straight beam with two cantilevers adds up as one overall dimension, five in the support
  // row and two depths, which is 8. Prescribed end depths add one at each end, which is 10.
  const Fall faelle[] = {
      {"1", "1", "1", "#FALSE#", 8, 0},   // five in the support row, no end depths
      {"1", "1", "1", "#TRUE#", 10, 0},   // with the end depths
      {"3", "1", "0", "#FALSE#", 8, 0},   // one cantilever and its end depth
      {"4", "0", "0", "#FALSE#", 11, 1},  // five on the lower edge
      {"2", "1", "1", "#FALSE#", 15, 2},
      {"6", "1", "1", "#TRUE#", 15, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.typ) + " " + f.KL + " " + f.KR + " " + f.vorgeben);
    // Without a fresh drawing the objects of the previous case would be counted again.
    SetUp();
    D15 d;
    d.typ = f.typ;
    d.L = "20";
    d.R = "30";
    d.ha = "100";
    d.hap = "160";
    d.ao = "12";
    d.au = "6";
    d.lwa = "50";
    d.KL = f.KL;
    d.KR = f.KR;
    d.hKrL = d.hKrR = "40";
    d.vorgeben = f.vorgeben;
    ASSERT_TRUE(import::binderzeichnen(gelesen(d)));
    EXPECT_EQ(art(core::artBemassung).size(), f.masse);
    EXPECT_EQ(art(core::artBogen).size(), f.boegen);
    EXPECT_EQ(texte().size(), 2u);
  }
}

TEST_F(Binderzeichnung, UnmoeglicherBinderZeichnetNichts) {
  D15 d;
  d.typ = "9";
  EXPECT_FALSE(import::binderzeichnen(gelesen(d)));
  // ASSERT protects the access to shown[0] in the next check.
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_NE(boxen.shown[0].text.find("Binderform 9"), std::string::npos);
  EXPECT_EQ(core::Objektanzahl, 0);
  // The type is a readable integer, so the refusal happens while drawing. It must leave neither
  // objects nor a new undo step behind.
  EXPECT_EQ(core::Undoschritt, 1);
}

}  // namespace
