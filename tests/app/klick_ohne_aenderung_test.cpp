// A click into the drawing area that changes nothing (no object under the
// pointer) opens no undo step: the redo history of an undone change stays,
// and "Schritt vor" brings the change back. The clicks go through the drawing
// area's mouse dispatch to the tools the program installs, at a view with
// zoom and origin, for every editing tool that acts on the object under the
// pointer.
#include <gtest/gtest.h>

#include <string>

#include "app/einstellungenladen.h"
#include "app/fenster.h"
#include "app/fenster_maus.h"
#include "app/werkzeugeinheiten.h"
#include "core/attribute.h"
#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "platform/image.h"
#include "platform/messagebox.h"
#include "platform/rastercanvas.h"
#include "tests/testzeichnung.h"

namespace kv::app {
namespace {

using namespace kv::global;

class KlickOhneAenderung : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  TFenster f;
  platform::Image bild{400, 300};
  platform::RasterCanvas leinwand{bild, platform::CanvasRole::DrawingArea};
  platform::MessageBoxRecorder boxen;

  void SetUp() override {
    test::leerezeichnungimschritt1();
    werkzeugeinheiteninstallieren();
    Fenster = &f;
    f.zeichenflaechengroesse(400, 300);
    core::hauptfenster().zeichenflaeche = [this]() -> platform::Canvas* { return &leinwand; };
    Zoomfaktor = 2.5;
    Bildursprungx = -120;
    Bildursprungy = 80;
    Einheitenfaktor = 1;
    Massstab = 1;
    Planteilmassstab.fill(0);
    Koordinatenwinkel = 0;
    Fangenaktiv = Rasteraktiv = 0;
    test::klickbereit();
    Fangsuche = 1;
  }
  void TearDown() override {
    for (int u = 0; u < Werkzeugeinheitenanzahl; ++u) werkzeugeintraege(Werkzeugeinheit(u)) = Werkzeugeintraege{};
    core::fensterdienste() = core::Fensterdienste{};
    f.cursorclip(0);  // a tool left waiting holds the cursor in the drawing area
    core::hauptfenster().zeichenflaeche = nullptr;
    Fenster = nullptr;
  }

  // A line in the upper left of the view, recoloured in a step of its own
  // and that step undone: one redo step waits.
  static int32_t farbe(int32_t i) {
    int32_t c = 0;
    core::holefarbe(i, c);
    return c;
  }

  int32_t linieMitRedo() {
    core::linieanlegen(0x0000FF, 0, -100, 60, -90, 70, 0);
    const int32_t linie = core::Objektanzahl;
    core::undoschrittanlegen();
    Funktionscode = 0;
    core::setzemarkierung(linie, 1);
    core::undokopieanlegen();
    core::setzemarkierung(linie, 0);
    core::setzefarbe(linie, 0x13579B);
    core::undoausfuehren();
    return linie;
  }
};

TEST_F(KlickOhneAenderung, KeinSchrittUndRedoBleibt) {
  // Editing tools that take the object under the pointer with their first
  // click: the pointer, trim, fillet, chamfer, divide and the other line
  // operations of the tool bar, and the construction tools.
  const uint16_t codes[] = {119, 120, 101, 102, 103, 104, 105, 106, 123, 125, 126, 127, 128, 137, 144};
  for (const uint16_t code : codes) {
    SCOPED_TRACE("tool code " + std::to_string(code));
    test::leerezeichnungimschritt1();
    const int32_t linie = linieMitRedo();
    const auto undo = core::Undoschritt;
    const auto redo = core::Redoschritt;
    ASSERT_GT(redo, undo) << "the set-up leaves a step to redo";

    Funktionscode = code;
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = Klick5 = 0;
    // Far from the line (bottom right of the drawing area), a left click.
    f.ZeichenflaecheMouseMove(0, 350, 260);
    f.ZeichenflaecheMouseDown(Maustaste::mbLeft, ssLeft, 350, 260);
    f.ZeichenflaecheMouseUp(Maustaste::mbLeft, 0, 350, 260);

    EXPECT_EQ(core::Undoschritt, undo);
    EXPECT_EQ(core::Redoschritt, redo);
    // The recolouring is still there to redo.
    core::redoausfuehren();
    EXPECT_EQ(core::Undoschritt, undo + 1);
    EXPECT_EQ(farbe(linie), 0x13579B) << "redo brings the recolouring back";
  }
}

}  // namespace
}  // namespace kv::app
