// SVG drawings whose lines leave the page (the view box): what lies on the
// page comes in, cut at the frame where a piece crosses it, and the report
// counts every object and every piece the frame left out or cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "importcore_dxf.h"
#include "svgabdruecke.h"
#include "testansichten.h"

namespace svgimport_rand {

using namespace kv;

// A straight piece in the page's coordinates (x right, y down).
struct Stueck {
  double x1, y1, x2, y2;
};

// The part of a piece on a page of w x h; false when none of it (or only a
// point) lies there.
bool aufderseite(Stueck& s, double w, double h) {
  double t0 = 0, t1 = 1;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double p[4] = {-dx, dx, -dy, dy}, q[4] = {s.x1, w - s.x1, s.y1, h - s.y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else if (p[i] < 0) {
      t0 = std::max(t0, q[i] / p[i]);
    } else {
      t1 = std::min(t1, q[i] / p[i]);
    }
  }
  if (!(t1 - t0 > 1e-9)) return false;
  s = {s.x1 + t0 * dx, s.y1 + t0 * dy, s.x1 + t1 * dx, s.y1 + t1 * dy};
  return true;
}

bool gleich(const Stueck& a, const Stueck& b) {
  const auto nah = [](double u, double v) { return std::fabs(u - v) < 1e-6; };
  return (nah(a.x1, b.x1) && nah(a.y1, b.y1) && nah(a.x2, b.x2) && nah(a.y2, b.y2)) ||
         (nah(a.x1, b.x2) && nah(a.y1, b.y2) && nah(a.x2, b.x1) && nah(a.y2, b.y1));
}

std::string text(const Stueck& s) {
  std::ostringstream o;
  o << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
  return o.str();
}

class SvgImportRand : public importcore_hilfe::ImportcoreDXF {
 protected:
  // The lines of the drawing in the page's coordinates: the file's origin
  // lies at the view origin, y down as in the file.
  std::vector<Stueck> linien(const test::Testansicht& a) const {
    std::vector<Stueck> r;
    for (const int32_t i : eintraege(core::artLinie)) {
      const auto& l = core::liniensatz(i);
      r.push_back({l.x1 - a.ursprungx, l.y1 - a.ursprungy, l.x2 - a.ursprungx, l.y2 - a.ursprungy});
    }
    return r;
  }
};

// Lines, polylines and paths that cross the page's edges at every side, at
// the top, in groups with transforms and in a nested svg element, in views
// of other zoom, origin, layer scale and unit. Each piece on the page is in
// the drawing, nothing else is on the page, and the report counts what was
// left out and what was cut; with "Cliprahmen ignorieren" every piece comes
// in whole and nothing is said. A page wider than its view box ("meet")
// shows what lies beside the view box. Lengths in per cent measure against
// the view box.
TEST_F(SvgImportRand, WasAufDerSeiteLiegtKommtHereinUndDerRestWirdGezaehlt) {
  struct Fall {
    const char* name;
    std::string inhalt;
    std::vector<Stueck> aufseite;  // the pieces on the page
    int32_t stuecke;               // pieces in all (each one line with the frame ignored)
    int32_t objekte;               // lines made within the frame
    std::vector<std::string> meldung;  // parts of the report; none: no report
    std::string kopf = "viewBox='0 0 400 300'";
    double breite = 400, hoehe = 300;  // the page
  };
  const std::string strich = " stroke='black' fill='none'";
  const Fall faelle[] = {
      {"rechts hinaus",
       "<line x1='100' y1='150' x2='600' y2='150'" + strich + "/>",
       {{100, 150, 400, 150}},
       1,
       1,
       {"1 Teilstück reichte über den Zeichnungsausschnitt hinaus und wurde an ihm gekürzt."}},
      {"links hinein, oben und unten durch",
       "<path d='M-200 50 L200 100 M50 -100 L50 400'" + strich + "/>",
       {{0, 75, 200, 100}, {50, 0, 50, 300}},
       2,
       2,
       {"2 Teilstücke reichten über den Zeichnungsausschnitt hinaus und wurden an ihm gekürzt."}},
      {"Polylinie, ein Schenkel hinaus, einer ganz draußen",
       "<polyline points='100,280 300,280 700,280 700,200'" + strich + "/>",
       {{100, 280, 300, 280}, {300, 280, 400, 280}},
       3,
       2,
       {"1 Teilstück eines Objekts lag außerhalb des in der Datei gespeicherten Zeichnungsausschnitts und wurde "
        "ausgelassen.",
        "1 Teilstück reichte über den Zeichnungsausschnitt hinaus und wurde an ihm gekürzt."}},
      {"geschlossener Pfad unter die Seite",
       "<path d='M150 250 L250 250 L250 500 L150 500 Z'" + strich + "/>",
       {{150, 250, 250, 250}, {250, 250, 250, 300}, {150, 300, 150, 250}},
       4,
       3,
       {"1 Teilstück eines Objekts lag außerhalb", "2 Teilstücke reichten über den Zeichnungsausschnitt hinaus"}},
      {"Gruppe mit Transformation, an beiden Seiten hinaus",
       "<g transform='translate(200 150) scale(2)'><g transform='rotate(180)'>"
       "<line x1='-150' y1='-20' x2='150' y2='-20'" + strich + "/></g></g>",
       {{0, 190, 400, 190}},
       1,
       1,
       {"1 Teilstück reichte über den Zeichnungsausschnitt hinaus und wurde an ihm gekürzt."}},
      {"verschachteltes svg über den Rand",
       "<svg x='300' y='-100' width='200' height='200' viewBox='0 0 100 100'>"
       "<path d='M10 90 L90 90 L90 10'" + strich + "/></svg>",
       {{320, 80, 400, 80}},
       2,
       1,
       {"1 Teilstück eines Objekts lag außerhalb", "1 Teilstück reichte über"}},
      {"ganz draußen neben einem Strich auf der Seite",
       "<line x1='500' y1='10' x2='600' y2='10'" + strich + "/><line x1='10' y1='10' x2='20' y2='10'" + strich + "/>",
       {{10, 10, 20, 10}},
       2,
       1,
       {"1 Objekt lag außerhalb des in der Datei gespeicherten Zeichnungsausschnitts und wurde ausgelassen"}},
      {"Seite breiter als der Ansichtsbereich",
       "<line x1='-150' y1='100' x2='550' y2='100'" + strich + "/><line x1='-500' y1='200' x2='50' y2='200'" + strich +
           "/>",
       {{50, 100, 750, 100}, {0, 200, 250, 200}},
       2,
       2,
       {"1 Teilstück reichte über den Zeichnungsausschnitt hinaus und wurde an ihm gekürzt."},
       "width='800' height='300' viewBox='0 0 400 300'",
       800},
      // A page in per cent (of 1024 x 768) is its view box, here 2.56
      // times in the middle of that: 0 to 1024 wide, 256 to 512 high. The
      // line and the circle at half its height lie on it; nothing is said.
      {"Seite in Prozent, Linie und Kreis auf halber Höhe",
       "<line x1='0' y1='50%' x2='100%' y2='50%'" + strich + "/><circle cx='50%' cy='50%' r='10%'" + strich + "/>",
       {{0, 384, 1024, 384}},
       2,
       2,
       {},
       "width='100%' height='100%' viewBox='0 0 400 100'",
       1024, 512},
  };
  for (const test::Testansicht& a : test::Testansichten)
    for (const auto& f : faelle)
      for (const uint8_t ignorieren : {0, 1}) {
        SCOPED_TRACE(std::string(f.name) + ", " + a.name + (ignorieren ? ", ohne Cliprahmen" : ""));
        SetUp();
        const test::Ansichtsetzen sicht(a);
        boxen.shown.clear();
        global::Cliprahmenignorieren = ignorieren;
        const auto e = importiere("rand.svg", svgabdruecke::svg(f.inhalt, f.kopf));
        ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
        const std::vector<Stueck> gemacht = linien(a);
        EXPECT_EQ(e.Objekte, ignorieren ? f.stuecke : f.objekte);
        // Each line's part on the page is one of the pieces there, and each
        // of those is in the drawing.
        std::vector<Stueck> gesehen;
        for (Stueck s : gemacht)
          if (aufderseite(s, f.breite, f.hoehe)) gesehen.push_back(s);
        EXPECT_EQ(gesehen.size(), f.aufseite.size());
        for (const Stueck& s : f.aufseite)
          EXPECT_TRUE(std::any_of(gesehen.begin(), gesehen.end(), [&](const Stueck& g) { return gleich(g, s); }))
              << "fehlt: " << text(s);
        for (const Stueck& g : gesehen)
          EXPECT_TRUE(std::any_of(f.aufseite.begin(), f.aufseite.end(), [&](const Stueck& s) { return gleich(g, s); }))
              << "zu viel: " << text(g);
        if (ignorieren || f.meldung.empty()) {
          EXPECT_TRUE(boxen.shown.empty()) << boxen.shown[0].text;
          EXPECT_EQ(e.Bericht.ausserhalb, 0);
          continue;
        }
        ASSERT_EQ(boxen.shown.size(), 1u);
        for (const std::string& teil : f.meldung)
          EXPECT_NE(boxen.shown[0].text.find(teil), std::string::npos) << boxen.shown[0].text;
        EXPECT_NE(boxen.shown[0].text.find("\"Cliprahmen ignorieren\""), std::string::npos);
      }
}

}  // namespace svgimport_rand

namespace svgimport_rand {

// Files of librsvg's tests (Debian's librsvg2-tests, read when installed)
// whose lines leave the page: with the frame, what crosses it comes in cut
// at it and only what lies wholly beyond it stays out, each piece counted,
// so that the objects made and the pieces left out are the objects the
// import makes with the frame ignored. The page of a drawing sized in per
// cent is its view box (777155: 480 x 3 units; of its content only the tops
// of two rectangles, whose sides come in cut, and the fill of one of them
// lie on it, the rest wholly beyond it).
TEST_F(SvgImportRand, KorpusdateienUeberDenRand) {
  const std::filesystem::path ordner = "/usr/libexec/installed-tests/RSVG/fixtures";
  std::error_code ec;
  if (!std::filesystem::is_directory(ordner / "reftests/svg1.1", ec)) GTEST_SKIP() << "librsvg2-tests ist nicht installiert";
  const struct {
    const char* name;
    int32_t objekte, draussen, gekuerzt, ohnerahmen, ganzdraussen = 0;
  } faelle[] = {
      {"reftests/svg1.1/masking-path-03-b.svg", 48, 2, 4, 50},
      {"reftests/svg1.1/paths-data-18-f.svg", 27, 0, 2, 27},
      {"render-crash/777155-zero-sized-pattern.svg", 7, 2, 4, 441, 9},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::string datei = (ordner / f.name).string();
    if (!std::filesystem::exists(datei, ec)) continue;
    for (const uint8_t ignorieren : {0, 1}) {
      SetUp();
      global::Cliprahmenignorieren = ignorieren;
      const auto e = import::DWG2007Importdialog().importieren(datei);
      ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
      EXPECT_EQ(e.Objekte, ignorieren ? f.ohnerahmen : f.objekte);
      EXPECT_EQ(e.Bericht.ausserhalb, ignorieren ? 0 : f.ganzdraussen);
      EXPECT_EQ(e.Bericht.stueckeausserhalb, ignorieren ? 0 : f.draussen);
      EXPECT_EQ(e.Bericht.stueckegekuerzt, ignorieren ? 0 : f.gekuerzt);
    }
  }
}

}  // namespace svgimport_rand
