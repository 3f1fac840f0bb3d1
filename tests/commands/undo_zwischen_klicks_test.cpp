// An undo or a redo between a tool's clicks: every tool that takes more than
// one click is driven through the drawing area's mouse dispatch at the shared
// views, its first click is followed by the main window's own "Schritt
// zurück" or "Schritt vor" (tool bar, or the menu's Undo and Redo) of a step
// that changed the picked object or one that changed another object, then by
// its remaining clicks. The tool must act on the drawing as the step left it:
// the result is the one the same clicks give when the tool is chosen after
// the step, and undoing what the tool did (one step, one per link of a
// chain) gives the drawing of the step back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/auswahlbefehle.h"
#include "app/fenster.h"
#include "app/knopfbefehle.h"
#include "app/werkzeugeinheiten.h"
#include "core/attribute.h"
#include "core/global.h"
#include "core/global_lebensdauer.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/strukturpruefung.h"
#include "core/undo.h"
#include "edit/auswerten.h"
#include "files/datenstrom.h"
#include "files/objektsaetze.h"
#include "macro/ausfuehren.h"
#include "tests/commands/befehlstest.h"
#include "tests/testansichten.h"
#include "tests/testzeichnung.h"

namespace kv {
namespace {

using namespace kv::global;

struct Punkt {
  int32_t x, y;
};

// The drawing, in pixels of the drawing area (the adders convert them at the
// view of the case): a horizontal line H crossed by a vertical line V, two
// overlapping circles C1 and C2 (C1 crosses H), a straight Bézier curve B
// crossed by V, and a far line L that no click comes near; the tools that
// turn or mirror the marked objects find L marked.
constexpr Punkt aufH{100, 100}, aufH2{220, 100}, aufV{150, 60}, c1links{260, 130}, c1oben{300, 90},
    c1unten{300, 170}, c2unten{350, 170}, aufB{100, 200};
constexpr Punkt frei3{200, 170}, frei4{120, 220}, frei5{230, 140};

// The clicks of a tool: those that pick an arc or a curve first or second
// get points on them; every other tool the line H, the line V, then free points.
std::vector<Punkt> klicksfuer(uint16_t code) {
  switch (code) {
    case 104: return {aufH, c1oben};
    case 105: return {c1links, c2unten};
    case 106: return {c1links, aufH2};
    case 125:
    case 127: return {c1links, c1unten};
    case 126: return {aufH, aufH2};
    case 137: return {aufV, aufB};
    default: return {aufH, aufV, frei3, frei4, frei5};
  }
}

// How many clicks the dispatch sends to the tool at most.
int klickzahl(uint16_t code) {
  int n = 0;
  for (int stufe = 1; stufe <= 5; ++stufe)
    if (app::geroutet(app::Ereignis::klick, stufe, code)) n = stufe;
  return n;
}

// The drawing as its file holds it: the records of the entries that are part
// of it in the current step, in their order.
std::string zeichnungsinhalt() {
  files::Dateischreiber s;
  files::Schreibkontext k;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) files::objektsatzschreiben(i, s, k);
  return s.daten();
}

enum class Vorschritt { gepicktes, anderes };
enum class Zwischenschritt { undo, redo };

class UndoZwischenKlicks : public testhilfe::Befehlstest {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    // the tools' settings as at program start, whatever the tests before left
    global::zeichnungszustandzuruecksetzen();
    global::einstellungszustandzuruecksetzen();
    global::ansichtszustandzuruecksetzen();
    global::laufzustandzuruecksetzen();
    global::werkzeugzustandzuruecksetzen();
    Befehlstest::SetUp();
    // no dialog opens: a window test before may have left its forms' openers
    app::auswahldialoge() = {};
    app::werkzeugeinheiteninstallieren();
    f.zeichenflaecheanbinden(nullptr, 400, 300);
  }
  void TearDown() override {
    for (int u = 0; u < app::Werkzeugeinheitenanzahl; ++u)
      app::werkzeugeintraege(app::Werkzeugeinheit(u)) = app::Werkzeugeintraege{};
    Funktionscode = 0;
    Befehlstest::TearDown();
  }

  void zustandsetzen() {
    test::zeigerauswahleinstellungen();
    Fangenaktiv = 0;
    Fangradius = 5;
    Rasteraktiv = 0;
    Winkelraster = 0;
    Laengenraster = 0;
    // every kind of object shown, as a new drawing shows them
    Polygonanzeige = Bemassungsanzeige = Flaechenanzeige = Bitmapanzeige = Textanzeige = Verlaufanzeige = 1;
    Massstab = 1;
    Koordinatenwinkel = 0;
    test::klickbereit();
    zweitesObjekt = 0;
    Mehrfachtrimmen = 0;
    // the fillet radius and the chamfer length as typed in the tool panel
    f.el("FSpinEdit9").Text = "0,5";
    f.el("FSpinEdit8").Text = "0,5";
  }

  // The drawing of step 1 and the step before the tool (step 2): the objects a
  // first click may pick, or only the far line, recoloured.
  void zeichnunganlegen(Vorschritt vorschritt) {
    test::leerezeichnungimschritt1();
    // the view of the case (the empty drawing set zoom 1 at origin 0)
    Zoomfaktor = ansicht_->zoom;
    Bildursprungx = ansicht_->ursprungx;
    Bildursprungy = ansicht_->ursprungy;
    core::linieanlegen(0x0000FF, 0, 40, 100, 380, 100, 0);  // H
    core::linieanlegen(0x00FF00, 0, 150, 30, 150, 270, 0);  // V
    core::bogenanlegen(0xFF0000, 0, 300, 130, 40, 40, 0, 360, 0, 0);  // C1
    core::bogenanlegen(0x808000, 0, 350, 130, 40, 40, 0, 360, 0, 0);  // C2
    core::bezieranlegen(0x008080, 0, 60, 200, 120, 200, 180, 200, 240, 200, 0);  // B
    core::linieanlegen(0x800080, 0, 300, 250, 380, 280, 0);  // L
    const int32_t fern = core::Objektanzahl;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) core::Erstellstufe[size_t(i)] = 1;
    Funktionscode = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      core::setzemarkierung(i, vorschritt == Vorschritt::anderes ? i == fern : i != fern);
    core::undokopieanlegen();
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
      if (core::Markiert[size_t(i)] == 0) continue;
      core::setzefarbe(i, 0x13579B + 0x10 * i);  // each its own: a transfer shows
      core::setzemarkierung(i, 0);
    }
    ASSERT_EQ(core::Undoschritt, 2);
  }

  // The modify tools and the pointer's functions that pick entries.
  static bool modifikation(uint16_t code) {
    return (code >= 101 && code <= 106) || code == 126 || code == 127 || code == 137 || code == 140 ||
           code == 142;
  }

  // The tools that turn or mirror the marked objects get L marked.
  static bool mitauswahl(uint16_t code) { return code == 142 || code == 601 || code == 602; }
  static void fernemarkieren() {
    for (int32_t i = core::Objektanzahl; i >= 1; --i)
      if (core::imzeichnungsstand(i) && core::holeobjektart(i) == core::artLinie) {
        core::setzemarkierung(i, 1);
        break;
      }
    Markierungaktiv = 1;
    edit::markierungauswerten();
  }

  const test::Testansicht* ansicht_ = &test::Standardansicht();

  void klick(Punkt p) {
    f.ZeichenflaecheMouseMove(0, p.x, p.y);
    f.ZeichenflaecheMouseDown(app::Maustaste::mbLeft, app::ssLeft, p.x, p.y);
    f.ZeichenflaecheMouseMove(app::ssLeft, p.x, p.y);
    f.ZeichenflaecheMouseUp(app::Maustaste::mbLeft, 0, p.x, p.y);
  }

  // As the tool's button chooses it: the measuring buttons also name the
  // function their tool returns to.
  void werkzeugwaehlen(uint16_t code) {
    Funktionscode = code;
    f.startparameter();
    if (app::werkzeugeinheitfuer(code) == app::Werkzeugeinheit::messen) Messfunktionscode = code;
  }

  // The tool's clicks around the step: with `zwischen` the first click comes
  // before the step; without it the tool is chosen after the step (the
  // reference). Gives the drawing after the clicks; `schrittbild` gets the
  // drawing right after the step.
  std::string lauf(uint16_t code, Vorschritt vorschritt, Zwischenschritt schritt, bool zwischen,
                   std::string& schrittbild) {
    zustandsetzen();
    zeichnunganlegen(vorschritt);
    if (schritt == Zwischenschritt::redo) ausfuehren("ToolButton21");  // the step waits to be redone
    const std::vector<Punkt> klicks = klicksfuer(code);
    const size_t n = std::min<size_t>(size_t(klickzahl(code)), klicks.size());
    if (mitauswahl(code)) fernemarkieren();
    if (zwischen) {
      werkzeugwaehlen(code);
      klick(klicks[0]);
    }
    // the tool bar's "Schritt zurück" / "Schritt vor" after a step of the
    // picked objects, the menu's Undo / Redo (Strg+Z, Strg+Y) after another
    const bool menue = vorschritt == Vorschritt::anderes;
    if (schritt == Zwischenschritt::undo)
      ausfuehren(menue ? "Undo1" : "ToolButton21");
    else
      ausfuehren(menue ? "Redo1" : "ToolButton22");
    if (zwischen && modifikation(code)) {
      EXPECT_EQ(Funktionscode, code) << "the tool stays chosen";
      EXPECT_EQ(Klick1, 1) << "and waits for its first click";
    }
    schrittbild = zeichnungsinhalt();
    if (!zwischen) werkzeugwaehlen(code);
    const int8_t stufe = core::Undoschritt;
    for (size_t k = 1; k < n; ++k) klick(klicks[k]);
    // the store stays sound: every entry can be read
    for (int32_t i = 1; i <= core::Eintraganzahl; ++i) EXPECT_TRUE(core::eintraglesbar(i)) << "entry " << i;
    const std::string ergebnis = zeichnungsinhalt();
    if (zwischen) {
      if (core::Undoschritt != stufe) {
        // one undo per step the tool opened: one for a figure, one per link of a chain
        EXPECT_GT(core::Undoschritt, stufe);
        for (int k = 0; k < 10 && core::Undoschritt > stufe; ++k) ausfuehren("ToolButton21");
        EXPECT_EQ(zeichnungsinhalt(), schrittbild) << "undo gives the drawing before the tool back";
      } else {
        EXPECT_EQ(ergebnis, schrittbild) << "no step, no change";
      }
    }
    // the tool ends before the next run
    Funktionscode = 0;
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = Klick5 = 0;
    return ergebnis;
  }

  // The tool's clicks with no step between them; gives whether they changed
  // the drawing.
  bool ohneschrittgeaendert(uint16_t code) {
    zustandsetzen();
    zeichnunganlegen(Vorschritt::gepicktes);
    const std::string vorher = zeichnungsinhalt();
    if (mitauswahl(code)) fernemarkieren();
    werkzeugwaehlen(code);
    const std::vector<Punkt> klicks = klicksfuer(code);
    for (size_t k = 0; k < std::min<size_t>(size_t(klickzahl(code)), klicks.size()); ++k) klick(klicks[k]);
    const bool geaendert = zeichnungsinhalt() != vorher;
    Funktionscode = 0;
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = Klick5 = 0;
    return geaendert;
  }
};

// The modify tools whose picks went wrong: their clicks do change the drawing
// when nothing comes between them, so the cases below show what the step does.
TEST_F(UndoZwischenKlicks, DieKlicksAendernOhneSchrittDieZeichnung) {
  for (const test::Testansicht& ansicht : test::Testansichten) {
    test::Ansichtsetzen sicht(ansicht);
    ansicht_ = &ansicht;
    for (uint16_t code = 1; code < 1024; ++code) {
      if (!modifikation(code)) continue;
      SCOPED_TRACE(std::string(ansicht.name) + ", tool code " + std::to_string(code));
      EXPECT_TRUE(ohneschrittgeaendert(code));
    }
  }
}

TEST_F(UndoZwischenKlicks, WerkzeugArbeitetAufDerZeichnungNachDemSchritt) {
  std::vector<uint16_t> codes;
  for (uint16_t code = 1; code < 1024; ++code)
    if (klickzahl(code) >= 2) codes.push_back(code);
  ASSERT_FALSE(codes.empty());
  for (const test::Testansicht& ansicht : test::Testansichten) {
    test::Ansichtsetzen sicht(ansicht);
    ansicht_ = &ansicht;
    for (const uint16_t code : codes) {
      for (const Zwischenschritt schritt : {Zwischenschritt::undo, Zwischenschritt::redo}) {
        for (const Vorschritt vorschritt : {Vorschritt::gepicktes, Vorschritt::anderes}) {
          SCOPED_TRACE(std::string(ansicht.name) + ", tool code " + std::to_string(code) +
                       (schritt == Zwischenschritt::undo ? ", undo" : ", redo") +
                       (vorschritt == Vorschritt::gepicktes ? " of the picked object's step"
                                                            : " of another object's step"));
          std::string schrittbild, referenzbild;
          const std::string ergebnis = lauf(code, vorschritt, schritt, true, schrittbild);
          const std::string referenz = lauf(code, vorschritt, schritt, false, referenzbild);
          EXPECT_EQ(schrittbild, referenzbild);
          EXPECT_EQ(ergebnis, referenz) << "the clicks after the step act as on a tool chosen after it";
          if (HasFailure()) return;
        }
      }
    }
  }
}

// A macro's UNDO between the clicks (a user menu runs it while the tool
// waits) starts the tool again as the tool bar's undo does: the next click is
// a first click again, and the drawing stays as the undo left it.
TEST_F(UndoZwischenKlicks, UndoEinesMakrosZwischenDenKlicks) {
  macro::befehlsfamilieninstallieren();
  for (uint16_t code = 1; code < 1024; ++code) {
    if (!modifikation(code)) continue;
    SCOPED_TRACE("tool code " + std::to_string(code));
    zustandsetzen();
    zeichnunganlegen(Vorschritt::gepicktes);
    if (mitauswahl(code)) fernemarkieren();
    werkzeugwaehlen(code);
    const std::vector<Punkt> klicks = klicksfuer(code);
    klick(klicks[0]);
    macro::ausfuehren("UNDO");
    EXPECT_EQ(core::Undoschritt, 1);
    EXPECT_EQ(Funktionscode, code);
    EXPECT_EQ(Klick1, 1);
    const std::string schrittbild = zeichnungsinhalt();
    klick(klicks[1]);
    EXPECT_EQ(zeichnungsinhalt(), schrittbild) << "the second click only picks again";
    for (int32_t i = 1; i <= core::Eintraganzahl; ++i) EXPECT_TRUE(core::eintraglesbar(i)) << "entry " << i;
    Funktionscode = 0;
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = Klick5 = 0;
  }
}

}  // namespace
}  // namespace kv
