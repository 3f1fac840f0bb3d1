// The floor plan: local metres of outline and plate at several scales, the
// tests of where a wall may end under several views, and the ".a03" and
// ".h17" files byte for byte against texts worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/zahlformat.h"
#include "structural/grundriss.h"

namespace kv::structural {
namespace {

// Checks how drawing points become local metres, where a wall may end, and which bytes the export
// text holds. Drawing points go through geumriss into an outline, which gelokal, gebreite and
// gehoehe measure and gewandende tests; the file tests start from texts already in metres and hand
// a GEDateieingabe to gedateitext. Number texts depend on a shared decimal separator, so the tests
// that need the comma hold a GEKomma. It must be made before the first conversion, and it puts the
// earlier separator back on leaving the scope, even when a failed ASSERT returns early.
struct GEKomma {
  char vorher = core::dezimaltrennzeichen();
  GEKomma() { core::setzedezimaltrennzeichen(','); }
  ~GEKomma() { core::setzedezimaltrennzeichen(vorher); }
};

// Every line, the last one included, ends in CR LF, so counting '\n' in the result counts lines.
// Bytes are appended unchanged, which lets an expected line hold single-byte umlauts.
std::string gezeilen(std::initializer_list<const char*> l) {
  std::string s;
  for (const char* z : l) s += std::string(z) + "\r\n";
  return s;
}

TEST(GEUmriss, LokaleMeterDesUmrissesUndDerScheibe) {
  GEKomma komma;
  // horizontal-load outline at 1:100: (0, 0), (100, 0), (100, 50), (0, 50)
  const GEUmriss u = geumriss({{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}, 100);
  // Five points go in, but the last repeats the first, so four corners remain.
  EXPECT_EQ(u.punkte.size(), 4u);
  // 100 drawing units at 1:100 are 100 * 100 / 1000 = 10 m.
  EXPECT_EQ(gebreite(u), 10);
  EXPECT_EQ(gehoehe(u), 5);
  std::vector<std::string> texte;
  // Local y runs up from the lower edge while the drawing's y runs down: corner (0, 0) lies 50
  // units above the lower edge and becomes "0;5".
  for (const auto& p : u.punkte) {
    const GEPunkt l = gelokal(u, p[0], p[1]);
    texte.push_back(gemetertext(l.x) + ";" + gemetertext(l.y));
  }
  EXPECT_EQ(texte, (std::vector<std::string>{"0;5", "10;5", "10;0", "0;0"}));

  // timber-diaphragm plate at 1:50 from (10, 20) to (110, 70)
  const GEUmriss d = geumriss({{10, 20}, {110, 20}, {110, 70}, {10, 70}, {10, 20}}, 50);
  EXPECT_EQ(gemetertext(gebreite(d)), "5");
  EXPECT_EQ(gemetertext(gehoehe(d)), "2,5");
  // The plate's lower left corner (10, 70) is the local origin, so its place in the drawing drops
  // out.
  const GEPunkt a = gelokal(d, 10, 70), b = gelokal(d, 110, 70);
  EXPECT_EQ(gemetertext(a.x) + " " + gemetertext(a.y) + " " + gemetertext(b.x) + " " + gemetertext(b.y), "0 0 5 0");
  // thousandths, halves to even
  EXPECT_EQ(gemetertext(1.2345), "1,234");
  // A negative value that rounds to zero must lose its sign.
  EXPECT_EQ(gemetertext(-0.0004), "0");
}

TEST(GEUmriss, WandendenImUmrissUndAufDerScheibe) {
  // a concave outline (drawing units, y down): an L
  const GEUmriss l = geumriss({{0, 0}, {100, 0}, {100, 40}, {50, 40}, {50, 80}, {0, 80}}, 100);
  const GEUmriss platte = geumriss({{10, 20}, {110, 20}, {110, 70}, {10, 70}}, 50);
  struct Fall {
    GEModus modus;
    double wx, wy;
    bool erwartet;
    const char* was;
  };
  // Distances are in drawing units: the H-load outline accepts an end 2 units off an edge and
  // refuses 3, the plate accepts 0.1 and refuses 0.3. Point (75, 60) lies within the L's bounding
  // box but in its notch, 20 units from the nearest edge, so a mere box test would let it pass.
  const Fall faelle[] = {
      {GEModus::HLast, 20, 20, true, "innen"},
      {GEModus::HLast, 75, 60, false, "in der ausgesparten Ecke"},
      {GEModus::HLast, 52, 60, true, "2 Einheiten neben der Kante"},
      {GEModus::HLast, 53, 60, false, "3 Einheiten neben der Kante"},
      {GEModus::HLast, 100, -2, true, "an der Ecke"},
      {GEModus::HLast, 103, 20, false, "3 außerhalb"},
      {GEModus::Deckenscheibe, 9.9, 70, true, "0,1 außerhalb der Scheibe"},
      {GEModus::Deckenscheibe, 9.7, 70, false, "0,3 außerhalb der Scheibe"},
      {GEModus::Deckenscheibe, 110.15, 19.85, true, "an der Ecke"},
  };
  struct Sicht {
    double zoom, ux, uy;
  };
  // The expected results are the same for all three views, which pins the tolerance to drawing
  // units instead of pixels.
  for (const Sicht s : {Sicht{1, 0, 0}, Sicht{0.5, -20, 10}, Sicht{4, 8, -16}})
    for (const Fall& f : faelle) {
      SCOPED_TRACE(testing::Message() << f.was << " Zoom " << s.zoom);
      const GEUmriss& u = f.modus == GEModus::HLast ? l : platte;
      // Turns the drawing point back into a paint-box position: at zoom 0.5 and origin (-20, 10),
      // point (20, 20) becomes (80, 20). The position stays unrounded, or the 0.1 cases would blur
      // at zoom 4.
      EXPECT_EQ(gewandende(f.modus, u, (f.wx - s.ux) / s.zoom, (f.wy - s.uy) / s.zoom, s.zoom, s.ux, s.uy),
                f.erwartet);
    }
  // an edge of zero length
  EXPECT_TRUE(gelinientest(2, 0, 0, 0, 0, 0));
  EXPECT_FALSE(gelinientest(2, 1, 0, 0, 0, 0));
}

GEDateieingabe hlast() {
  GEDateieingabe e;
  e.modus = GEModus::HLast;
  e.umriss = {{"0", "5"}, {"10", "5"}, {"10", "0"}, {"0", "0"}};
  e.waende = {{"0", "0", "10", "0"}};
  e.bx = "10";
  e.by = "5";
  // The inner quotes and the comma go into the file as they are, neither doubled nor escaped; only
  // the outer quotes are added.
  e.projekt = {"Haus \"Süd\", Teil 2", "Pos 3", "14.12.2026", "Wände EG", 4};
  return e;
}

TEST(GEDatei, HLastByteFuerByte) {
  GEKomma komma;
  std::string bytes, fehler;
  ASSERT_TRUE(gedateitext(hlast(), bytes, fehler)) << fehler;
  // Umlauts are expected as single bytes, FC for ü and E4 for ä. The literal is split after \xfc
  // because the hex escape would otherwise swallow the following "d" as a further digit.
  const std::string soll = gezeilen({
      "4,1,1",
      "0", "0", "10", "0", "1", "0.2", "1", "0", "0", "0", "0",
      "0", "5", "10", "5", "10", "0", "0", "0",
      "\"Haus \"S\xfc" "d\", Teil 2\",\"Pos 3\",\"14.12.2026\"",
      "\"\"", "\"\"", "\"\"",
      "\"W\xe4nde EG\"",
      "0", "12,10,2", "\"Beton C20/25\"", "30000", "53", "10375", "25", "0,#FALSE#", ".5,.32", "1,1,", "8", "300",
      "\"\"", "3,3,0,0,#TRUE#,#TRUE#,10,#FALSE#", "#TRUE#,12,10,#FALSE#,2,10,1000", "0", "2",
      "0",
      "#FALSE#,#FALSE#", "1,2,1,#TRUE#", "1.5,5,.2,#FALSE#", "2,1,1",
      "3", "0", "0", ".6", "1", "3", "0", "0", ".6", "1",
      "4,#TRUE#,#FALSE#,.5,.5,#FALSE#", "#FALSE#,#FALSE#,20.33333,#FALSE#", "0",
      "1,.4,#FALSE#,#FALSE#,#FALSE#,3,#FALSE#", "2,1",
      "0", "0", "0", "0", "0", "0",
      "#FALSE#,#TRUE#,#FALSE#,3,#FALSE#", "#FALSE#,3,#FALSE#",
      "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
      "1", "0", "0",
      "4",
      "0", "0", "0",
      "#FALSE#,#FALSE#,1,50,50,1.5,2,#FALSE#,0",
  });
  EXPECT_EQ(bytes, soll);
  // 18 lines for the one wall, 2 for each of the 4 corners and 62 others: 18 + 8 + 62 = 88.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 88);
}

TEST(GEDatei, HLastZahltexteUndLeereWandzeile) {
  GEKomma komma;
  GEDateieingabe e = hlast();
  // An empty table row still counts as a wall: the header says 2, and its four coordinates become
  // empty lines.
  e.waende = {{"12,5", "7", "-0,25", "0"}, {"", "", "", ""}};
  std::string bytes, fehler;
  ASSERT_TRUE(gedateitext(e, bytes, fehler));
  // The expected text is exactly 60 bytes long, so it is compared whole, down to the "1" that
  // follows the empty coordinates.
  EXPECT_EQ(bytes.substr(0, 60), gezeilen({"4,2,1", "12.5", "7", "-0.25", "0", "1", "0.2", "1", "0", "0", "0", "0",
                                           "", "", "", "", "1"})
                                     .substr(0, 60));
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 18 * 2 + 2 * 4 + 62);
}

TEST(GEDatei, DeckenscheibeByteFuerByte) {
  GEKomma komma;
  GEDateieingabe e;
  e.modus = GEModus::Deckenscheibe;
  e.waende = {{"0", "0", "5", "0"}};
  e.bx = "5";
  e.by = "2,5";
  e.projekt = {"P", "Pos 9", "1.1.2027", "Dach", 0};
  std::string bytes, fehler;
  ASSERT_TRUE(gedateitext(e, bytes, fehler)) << fehler;
  // No outline is given in this mode; the four corners follow from bx and by, counted from the
  // lower left: (0, 0), (5, 0), (5, 2.5), (0, 2.5).
  std::string soll = gezeilen({
      "1,5,2.5",
      "0", "0", "5", "0", "1", "0.2", "0", "1.7", "1.2", "3.85", "2.6",
      "0", "0", "5", "0", "5", "2.5", "0", "2.5",
      "\"P\",\"Pos 9\",\"1.1.2027\"", "\"\"", "\"\"", "\"\"", "\"Dach\"",
      "0", "625,100,100,100,200,200,200", "2,1,1,#TRUE#", "#FALSE#,#FALSE#,15,15,2500,2500", "1,1,1",
      "60,60,2.7,2.7,50,50,600,600,1,1", "1,1,6.1,6.1,25,25", "#FALSE#,#FALSE#,#FALSE#,#FALSE#,4,4", "6,#FALSE#",
      "#FALSE#,#FALSE#,30,1", "#FALSE#,#FALSE#", ".5,.32", "1,1,", "8", "300", "\"\"\"\"", "3,3,0,0,10", "0,0,0,0",
      "0", "1250,1250,#TRUE#,#FALSE#,1", "0,0,1", "0,0,#FALSE#,1,1,1,1", "1", "#FALSE#,#FALSE#,3,#FALSE#",
  });
  // 49 lines stand before this block and 4 after it, which gives the 153 checked below.
  for (int i = 0; i < 100; ++i) soll += "0\r\n";
  soll += gezeilen({"0,0,1.3", "100,200,2,2", "1", "0"});
  EXPECT_EQ(bytes, soll);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 153);
}

TEST(GEDatei, UnlesbareAbmessungen) {
  GEKomma komma;
  GEDateieingabe e = hlast();
  e.by = "";
  std::string bytes, fehler;
  EXPECT_FALSE(gedateitext(e, bytes, fehler));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(fehler.empty());
  // An existing ending is replaced, a missing one is added, and ".A03" becomes lower case instead
  // of gaining a second ending.
  for (const char* name : {"/p/Haus.txt", "/p/Haus", "/p/Haus.A03", "/p/Haus.a03"})
    EXPECT_EQ(fedateiendung(name, geendung(GEModus::HLast)), "/p/Haus.a03");
}

}  // namespace
}  // namespace kv::structural
