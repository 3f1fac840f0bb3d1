// A flow text placed at a typed point lands where the click on the same
// pixel puts it, through the coordinate-entry panel and the routing table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/koordinateneingabe_uebernehmen.h"
#include "app/werkzeugeinheiten.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "platform/image.h"
#include "platform/rastercanvas.h"
#include "properties/texts/texteditor.h"
#include "snap/koordinateneingabe.h"
#include "testzeichnung.h"
#include "tools/text_unit.h"

namespace kv::app {
namespace {

using namespace kv::global;

// Enters a point through the panel, works out which pixel the resulting text belongs to, then
// clicks that pixel. Both texts must have the same position, and each must take one undo step.
TEST(TextEingabe, GetippterPunktWieKlickAufDasPixel) {
  kv::test::Zeichnungsgrundstand grundstand;
  test::leerezeichnungimschritt1();
  werkzeugeinheiteninstallieren();
  core::Steuerelemente el;
  snap::koordinateneingabeanlegen(el);
  platform::Image bild(400, 300);
  platform::RasterCanvas leinwand(bild, platform::CanvasRole::DrawingArea);
  // Hands out a local canvas, so it is taken back at the end, together with the text services
  // whose callbacks capture the local editor.
  core::hauptfenster().zeichenflaeche = [&]() -> platform::Canvas* { return &leinwand; };
  properties::Texteditorlogik ed;
  tools::Textdienste& d = tools::textdienste();
  d = tools::Textdienste{};
  d.editor = [&] { return &ed; };
  // Replaces the modal editor: it opens the editor logic, sets the text and confirms at once, so
  // both placements get the same content without a user.
  d.editorzeigen = [&](tools::Editormodus) {
    ed.anzeigen();
    ed.inhalt = properties::klartextlesen("Achse A");
    ed.ok();
    return true;
  };
  // A zoom other than 1 and an origin off zero make a skipped or doubled conversion visible. World
  // is pixel * 2 + origin, so x 300 belongs to pixel (300 - 100) / 2 = 100.
  Zoomfaktor = 2;
  Bildursprungx = 100;
  Bildursprungy = -50;
  Einheitenfaktor = 1;
  Massstab = 1;
  Planteilmassstab.fill(0);
  Koordinatenwinkel = 0;
  Bezugspunktx = Bezugspunkty = 0;
  // Snap and grid are off, so neither way of entry can be drawn to another point.
  Fangenaktiv = 0;
  Rasteraktiv = 0;
  Tastaturklick = 0;
  Punktfixiert = 0;
  Funktionscode = 500;
  Klick1 = 1;
  Klick2 = Klick3 = Klick4 = 0;
  Ankerx = Ankery = -1;

  const snap::Punktgruppe& g = snap::Punktgruppen[0];
  el(g.xfeld).Text = "300";
  el(g.yfeld).Text = "-250";
  // The values are taken as absolute and Cartesian.
  el(g.relativ).Checked = false;
  el(g.polar).Checked = false;
  snap::koordinateneingabeeinrichten(el);
  const int8_t schritt = core::Undoschritt;
  koordinateneingabeuebernehmen(el);
  ASSERT_EQ(core::Objektanzahl, 1);
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  const double x = core::textsatz(1).x, y = core::textsatz(1).y;
  const double px = (x - Bildursprungx) / Zoomfaktor, py = (y - Bildursprungy) / Zoomfaktor;
  // The click takes whole pixels. A fraction would be cut off by the conversion below, and the two
  // positions could not match.
  ASSERT_EQ(px, std::round(px));
  ASSERT_EQ(py, std::round(py));

  // the click on that pixel, as the input dispatch makes it
  ASSERT_TRUE(werkzeugbewegung(1, 500, int32_t(px), int32_t(py)));
  ASSERT_TRUE(werkzeugklick(1, 500, int32_t(px), int32_t(py)));
  ASSERT_EQ(core::Objektanzahl, 2);
  EXPECT_DOUBLE_EQ(core::textsatz(2).x, x);
  EXPECT_DOUBLE_EQ(core::textsatz(2).y, y);
  EXPECT_EQ(core::Undoschritt, schritt + 2);

  d = tools::Textdienste{};
  core::hauptfenster().zeichenflaeche = nullptr;
  Funktionscode = 0;
  Zoomfaktor = 1;
  Bildursprungx = Bildursprungy = 0;
}

}  // namespace
}  // namespace kv::app
