#include "tools/werkzeugrahmen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "app/statuszeile.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "ersterpunktfangen.h"
#include "globalsicherung.h"
#include "render/renderer_dienste.h"
#include "testansichten.h"
#include "werkzeugtest.h"

namespace kv::tools {
namespace {

using namespace kv::global;

// The first stage's moves of the drawing, gradient, text and wall tools
// through the main window's mouse dispatch, the grid on (a node every 30
// pixels from the reference point): the status line shows the coordinates
// of the grid point each move snapped to, the first move after the tool was
// chosen too, not those of the move before; in every view of the tests.
TEST(Werkzeugrahmen, ErsteStufeZeigtDenPunktDerBewegungInDerStatuszeile) {
  test::Globalsicherung sicherung;
  sicherung.sichern(render::statusanzeige, render::fortschrittgeaendert);
  render::fortschrittgeaendert = nullptr;
  for (const test::Testansicht& a : test::Testansichten) {
    for (const uint16_t code : {1, 3, 400, 500, 701}) {
      SCOPED_TRACE(std::string(a.name) + ", Werkzeug " + std::to_string(code));
      test::Werkzeugumgebung u;
      test::ansichtanwenden(a);
      Dezimalanzeige = 1;
      Nachkommastellen = 3;
      Koordinatenanzeige = 1;
      Groessenangaben = 0;
      Koordinatenwinkel = Rasterwinkel = 0;
      test::ersterpunktfangen(code);
      Winkelraster = Laengenraster = Orthogonalmodus = 0;
      Rasteraktiv = 1;
      Rasterabstandx = Rasterabstandy = 30 * a.zoom;
      // the reference point, and the grid's origin, on the pixel (60, 240)
      Bezugspunktx = Bezugspunktvorgabex = a.weltx(60);
      Bezugspunkty = Bezugspunktvorgabey = a.welty(240);
      Eingabepunktx = Eingabepunkty = -100000;
      core::hauptfenster().koordinaten = [] { app::statuszeileaktualisieren(); };
      render::statusanzeige.clear();
      // display units of one grid step
      const double schritt = 30 * a.zoom * a.massstab * a.faktor;
      const struct {
        int k, m;    // the grid point, in steps right of and above the reference point
        int dx, dy;  // the mouse beside it, in pixels
      } punkte[] = {{5, 6, 2, -1}, {10, 0, -1, 2}, {10, 1, 1, 1}, {3, 4, -2, -2}};
      for (const auto& p : punkte) {
        u.bewegen(60 + 30 * p.k + p.dx, 240 - 30 * p.m + p.dy);
        double x = 0, y = 0;
        const bool gelesen =
            std::sscanf(render::statusanzeige.c_str(), " X: %lf %*s Y: %lf", &x, &y) == 2;
        EXPECT_TRUE(gelesen && std::abs(x - p.k * schritt) < 1e-3 && std::abs(y - p.m * schritt) < 1e-3)
            << "am Rasterpunkt " << p.k << "/" << p.m << " zeigt die Statuszeile \"" << render::statusanzeige
            << "\" statt X " << p.k * schritt << ", Y " << p.m * schritt;
      }
    }
  }
}

TEST(Werkzeugrahmen, LaengenInPixelnNachEbenenmassstab) {
  test::Werkzeugumgebung u;
  aktuellesPlanteil = 3;
  Planteilmassstab[3] = 50;
  Massstab = 100;
  Einheitenfaktor = 0.1;  // cm
  Zoomfaktor = 0.5;
  EXPECT_DOUBLE_EQ(massstabberechnen(), 50);
  EXPECT_DOUBLE_EQ(laengeinpixel(250), 250 / 0.1 / 50 / 0.5);
  Planteilmassstab[3] = 0;
  EXPECT_DOUBLE_EQ(massstabberechnen(), 100);
  // unusable factors give no length instead of infinity
  Zoomfaktor = 0;
  EXPECT_EQ(laengeinpixel(10), 0);
  Zoomfaktor = 1;
  EXPECT_EQ(laengeinpixel(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Werkzeugrahmen, StufenUndAnker) {
  test::Werkzeugumgebung u;
  ankersetzen(10, 20);
  stufeweiter(1);
  EXPECT_EQ(Klick1, 0);
  EXPECT_EQ(Klick2, 1);
  EXPECT_EQ(aktuellestufe(), 2);
  EXPECT_FALSE(ankergesetzt());
  // (-1, 5) is still set for erasing, and visible
  ankersetzen(-1, 5);
  EXPECT_TRUE(ankergesetzt());
  EXPECT_TRUE(ankersichtbar());
  ankersetzen(-3, -2);
  EXPECT_TRUE(ankergesetzt());
  EXPECT_FALSE(ankersichtbar());
  Klick3 = 1;
  stufenzuruecksetzen();
  EXPECT_EQ(aktuellestufe(), 1);
  EXPECT_EQ(Klick3, 0);
}

TEST(Werkzeugrahmen, FigurIstEinUndoschrittMitStempelnUndGruppe) {
  test::Werkzeugumgebung u;
  const int32_t vorher = core::Objektanzahl;
  Klick2 = 1;
  Klick1 = 0;
  figurbeginnen();
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Klick2, 0);
  for (int i = 0; i < 3; ++i) {
    const int32_t n = core::Objektanzahl;
    core::linieanlegen(1, 0, i * 10.0, 0, i * 10.0 + 5, 5, 0);
    ASSERT_TRUE(angelegt(n));
    core::setzemarkierung(core::Objektanzahl, 1);
    objektfertig(core::Objektanzahl, i == 2);
  }
  figurgruppieren();
  figurabschliessen();
  EXPECT_EQ(u.cursorfreigaben, 1);
  ASSERT_EQ(u.gezeichnet.size(), 3u);
  EXPECT_EQ(u.gezeichnet.back().second, 1);
  EXPECT_EQ(u.gezeichnet.front().second, 0);
  // group start, three lines, group end, nothing marked afterwards
  EXPECT_EQ(core::Objektanzahl, vorher + 5);
  for (int32_t i = vorher + 1; i <= core::Objektanzahl; ++i) EXPECT_EQ(core::holemarkierung(i), 0) << i;
  core::undoausfuehren();
  int32_t sichtbar = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) sichtbar += core::imzeichnungsstand(i) ? 1 : 0;
  EXPECT_EQ(sichtbar, 0);
}

TEST(Werkzeugrahmen, StiftsicherungStelltZurueck) {
  Zeichenstift = 4;
  Zeichenlinienstil = 7;
  {
    Stiftsicherung s;
    Zeichenstift = 0;
    Zeichenlinienstil = 60;
  }
  EXPECT_EQ(Zeichenstift, 4);
  EXPECT_EQ(Zeichenlinienstil, 7);
}

}  // namespace
}  // namespace kv::tools
