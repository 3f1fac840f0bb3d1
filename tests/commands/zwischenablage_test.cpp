// Cut, copy and paste through the clipboard: the symbol and drawing forms
// come back as the same records, a picture lands on the sheet corner, cut is
// one undo step, and damaged clip data ends in a German message.
#include "commands/zwischenablage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/fenster.h"
#include "commands/cadbilddienste.h"
#include "commands/befehle.h"
#include "core/sichttransformation.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "edit/auswerten.h"
#include "files/zeichnungsdatei.h"
#include "files/zwischenablagekopie.h"
#include "platform/messagebox.h"
#include "platform/zwischenablage.h"
#include "tests/ordnertest.h"
#include "tests/platform/qtanwendung.h"
#include "tests/testzeichnung.h"

using namespace kv;
using namespace kv::global;

namespace {

using Ablagelinie = std::tuple<double, double, double, double, int32_t>;

class Zwischenablagebefehle : public testhilfe::Ordnertest {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  Zwischenablagebefehle() : Ordnertest("kvclip") {}
  void SetUp() override {
    Ordnertest::SetUp();
    testhilfe::qtAnwendung();
    commands::befehleinstallieren();
    core::fensterdienste().hilfemodus = nullptr;
    files::zwischenablagedienste().zeichnungsichern = [] { files::zeichnungspeichern(); };
    Zwischenablagedatei = (ordner_ / "kxclip.tmp").string();
    Fremdzwischenablagedatei = (ordner_ / "KWclip.TMP").string();
    Tempzeichnung = (ordner_ / "temp.kxz").string();
    Zwischenablageformat = 0;
    Zwischenablagefehler = 0;
    leer();
    core::linieanlegen(0x0000FF, 0, core::pixelx(10), core::pixely(20), core::pixelx(110), core::pixely(20), 0);  // world figures
    core::Erstellstufe[1] = 1;
    core::linieanlegen(0x00FF00, 0, core::pixelx(10), core::pixely(60), core::pixelx(110), core::pixely(90), 0);
    core::Erstellstufe[2] = 1;
  }
  void TearDown() override {
    Markierungaktiv = Einzelobjektaktiv = 0;
    Zwischenablageformat = 0;
    files::zwischenablagedienste().zeichnungsichern = nullptr;
    test::leerezeichnung();
    Ordnertest::TearDown();
  }
  // An empty drawing of one sheet at scale 1:1, the sheet corner at 0,0.
  void leer() {
    test::leerezeichnungimschritt1();
    Planteilfolie.fill(1);
    Folienmodus.fill(1);
    Anzeigemodus = 1;
    Linienanzeige = 1;
    Massstab = 1;
    Planteilmassstab.fill(0);
    Blattx = Blatty = 0;
    Eingabepunktx = Eingabepunkty = 0;
    Markierungaktiv = Einzelobjektaktiv = 0;
    Dateizugriff = 0;
  }
  void allemarkieren() {
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) core::setzemarkierung(i, 1);
    Markierungaktiv = 1;
    edit::markierungauswerten();  // the selection frame, as a selection made with the mouse gets it
  }
  std::vector<Ablagelinie> linien() {
    std::vector<Ablagelinie> l;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
      if (!core::imzeichnungsstand(i) || core::Objektart[size_t(i)] != core::artLinie) continue;
      double x1, y1, x2, y2;
      core::holelinie(i, x1, y1, x2, y2);
      l.emplace_back(x1, y1, x2, y2, core::liniensatz(i).farbe);
    }
    return l;
  }
};

}  // namespace

// Copy in the symbol form (0) and the drawing form (3), paste into an empty
// drawing: the same lines, marked, with the pointer tool active.
TEST_F(Zwischenablagebefehle, KopierenUndEinfuegenGibtDieselbenLinien) {
  for (uint8_t form : {0, 3}) {
    SetUp();
    const std::vector<Ablagelinie> vorher = linien();
    Zwischenablageformat = form;
    allemarkieren();
    commands::kopieren();
    ASSERT_EQ(Zwischenablagefehler, 0) << int(form);
    leer();
    Funktionscode = 1;
    commands::einfuegen();
    // symbols are stored from their frame's corner and land on the sheet's corner (here 0,0)
    std::vector<Ablagelinie> erwartet = vorher;
    if (form == 0)
      for (auto& [x1, y1, x2, y2, farbe] : erwartet) x1 -= 10, x2 -= 10, y1 -= 20, y2 -= 20;
    EXPECT_EQ(linien(), erwartet) << int(form);
    EXPECT_EQ(Markierungaktiv, 1) << int(form);
    EXPECT_EQ(core::Markiert[1], 1) << int(form);
    EXPECT_EQ(Funktionscode, 100) << int(form);
    TearDown();
  }
}

// Symbol data pasted at the entry point with "Einfügepunkt Oben Links": the
// frame's corner moves onto the point; a layer of scale 1:2 halves a 1:1 symbol.
TEST_F(Zwischenablagebefehle, SymboleAmEinfuegepunktUndImMassstab) {
  app::TFenster f;
  app::Fenster = &f;
  allemarkieren();
  commands::kopieren();
  leer();
  Planteilmassstab[1] = 2;
  Zoomfaktor = 1;
  Eingabepunktx = 500;
  Eingabepunkty = 400;
  f.el("SpeedButton53").Down = true;
  commands::einfuegen();
  const std::vector<Ablagelinie> l = linien();
  ASSERT_EQ(l.size(), 2u);
  // stored from the frame's corner, halved: (0,0)-(50,0) and (0,20)-(50,35); the corner moves to (500, 400)
  EXPECT_DOUBLE_EQ(std::get<0>(l[0]), 500);
  EXPECT_DOUBLE_EQ(std::get<1>(l[0]), 400);
  EXPECT_DOUBLE_EQ(std::get<1>(l[1]), 420);
  EXPECT_DOUBLE_EQ(std::get<2>(l[1]), 550);
  EXPECT_DOUBLE_EQ(std::get<3>(l[1]), 435);
  app::Fenster = nullptr;
}

// A picture on the clipboard wins over a named form and lands on the sheet
// corner, one image pixel per screen pixel.
TEST_F(Zwischenablagebefehle, BildLandetAufDerBlattecke) {
  allemarkieren();
  commands::kopieren();  // the symbol marker first
  platform::Image bild(30, 20);
  platform::clipboardSetImage(bild);
  leer();
  Zoomfaktor = 2;
  Blattx = 100;
  Blatty = 50;
  Eingabepunktx = 7;  // one coordinate 0: not set
  commands::einfuegen();
  ASSERT_EQ(core::Objektanzahl, 1);
  EXPECT_EQ(core::Objektart[1], core::artBitmap);
  double x1, y1, x2, y2, x3, y3;
  core::holebitmaplage(1, x1, y1, x2, y2, x3, y3);
  EXPECT_DOUBLE_EQ(x1, 100);
  EXPECT_DOUBLE_EQ(y1, 50);
  EXPECT_DOUBLE_EQ(x2, 160);
  EXPECT_DOUBLE_EQ(y3, 90);
  EXPECT_EQ(core::Undoschritt, 2);
  EXPECT_EQ(Markierungaktiv, 1);
}

TEST_F(Zwischenablagebefehle, AusschneidenIstEinUndoschritt) {
  core::setzemarkierung(1, 1);
  Markierungaktiv = 1;
  commands::ausschneiden();
  EXPECT_EQ(core::Undoschritt, 2);
  EXPECT_EQ(linien().size(), 1u);
  EXPECT_EQ(Markierungaktiv, 0);
  core::undoausfuehren();
  EXPECT_EQ(linien().size(), 2u);
  // and what was cut can be pasted again
  leer();
  commands::einfuegen();
  ASSERT_EQ(linien().size(), 1u);
  EXPECT_EQ(std::get<4>(linien()[0]), 0x0000FF);
}

// Damaged clip files of the own forms: a German message, nothing pasted, no crash.
TEST_F(Zwischenablagebefehle, BeschaedigteDatenGebenEineMeldung) {
  allemarkieren();
  commands::kopieren();
  std::string gut;
  {
    std::ifstream in(Zwischenablagedatei, std::ios::binary);
    gut.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(gut.size(), 40u);
  const std::string symbolfaelle[] = {"Unsinn", std::string(200, '\xFF'), gut.substr(0, gut.size() / 2),
                                      gut.substr(0, 20) + std::string(300, '\x7F')};
  for (const std::string& daten : symbolfaelle) {
    std::ofstream(Zwischenablagedatei, std::ios::binary | std::ios::trunc) << daten;
    leer();
    platform::MessageBoxRecorder meldungen;
    commands::einfuegen();
    EXPECT_FALSE(meldungen.shown.empty()) << daten.size();
    for (const auto& m : meldungen.shown) EXPECT_FALSE(m.text.empty());
    EXPECT_EQ(Symbolgeladen, 0);
  }
  // the drawing form
  Zwischenablageformat = 3;
  SetUp();
  Zwischenablageformat = 3;
  allemarkieren();
  commands::kopieren();
  {
    std::ifstream in(Tempzeichnung, std::ios::binary);
    gut.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(gut.size(), 100u);
  for (const std::string& daten : {std::string("KXZ kaputt"), gut.substr(0, gut.size() * 2 / 3)}) {
    std::ofstream(Tempzeichnung, std::ios::binary | std::ios::trunc) << daten;
    leer();
    platform::MessageBoxRecorder meldungen;
    commands::einfuegen();
    EXPECT_FALSE(meldungen.shown.empty()) << daten.size();
  }
}

// A named form whose clip file is missing pastes nothing and says nothing.
TEST_F(Zwischenablagebefehle, FehlendeClipdateiFuegtNichtsEin) {
  allemarkieren();
  commands::kopieren();
  std::filesystem::remove(Zwischenablagedatei);
  leer();
  platform::MessageBoxRecorder meldungen;
  commands::einfuegen();
  EXPECT_EQ(core::Objektanzahl, 0);
  EXPECT_TRUE(meldungen.shown.empty());
}

// The metafile form: pasted on the sheet corner in its own size (hundredths
// of a millimetre), one undo step, marked.
TEST_F(Zwischenablagebefehle, MetafileLandetAufDerBlattecke) {
  Zwischenablageformat = 1;
  allemarkieren();
  commands::kopieren();
  ASSERT_EQ(Zwischenablagefehler, 0);
  ASSERT_TRUE(platform::clipboardHasFormat(platform::CF_ENHMETAFILE));
  leer();
  Blattx = 30;
  Blatty = 40;
  Eingabepunktx = Eingabepunkty = 5;  // the entry point does not count for metafiles
  commands::einfuegen();
  ASSERT_EQ(core::Objektanzahl, 1);
  EXPECT_EQ(core::Objektart[1], core::artMetafile);
  double x1, y1, x2, y2, x3, y3;
  platform::Metafile m;
  core::holemetafile(1, x1, y1, x2, y2, x3, y3, m);
  EXPECT_DOUBLE_EQ(x1, 30);
  EXPECT_DOUBLE_EQ(y1, 40);
  EXPECT_NEAR(x2 - x1, m.mmWidth() / 100.0, 1e-9);
  EXPECT_NEAR(y3 - y1, m.mmHeight() / 100.0, 1e-9);
  EXPECT_GT(x2 - x1, 90);  // the 100 mm wide lines with their margin
  EXPECT_EQ(core::Undoschritt, 2);
  EXPECT_EQ(core::Markiert[1], 1);
}

// A foreign drawing on the clipboard in its CAD picture form (plot file, SVG,
// CGM) is pasted as one picture at the sheet's corner, marked, in one undo
// step, at any zoom; a form without objects or with unreadable bytes adds
// nothing and says why.
TEST_F(Zwischenablagebefehle, FremdeZeichnungWirdEinBild) {
  // The program's hooks into the CAD library (another test may have cleared them).
  commands::importbefehleinstallieren();
  const struct {
    const char* Form;
    std::string Daten;
    bool Eingefuegt;
    const char* Meldung;
  } faelle[] = {
      {"Brennwald HPGL Image", "IN;SP1;PU0,0;PD4000,0,4000,2000;", true, nullptr},
      {"Brennwald SVG Image", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='40' height='20'/></svg>", true,
       nullptr},
      {"Brennwald CGM Image",
       "BEGMF 'm'; MFVERSION 1; BEGPIC 'p'; VDCEXT (0,0) (100,50); BEGPICBODY; LINE (0,0) (100,50); ENDPIC; ENDMF;",
       true, nullptr},
      {"Brennwald HPGL Image", "IN;", false, commands::Cadablageleer},
      {"Brennwald SVG Image", std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03kaputt", 16), false,
       commands::Cadablagefehler},
  };
  for (const auto& f : faelle) {
    for (const double zoom : {1.0, 0.25}) {
      SCOPED_TRACE(std::string(f.Form) + " " + f.Daten.substr(0, 12) + " zoom " + std::to_string(zoom));
      leer();
      Zoomfaktor = zoom;
      Blattx = 30;
      Blatty = 40;
      const int32_t undo = core::Undoschritt;
      ASSERT_TRUE(platform::clipboardSetData(platform::registerClipboardFormat(f.Form), f.Daten));
      platform::MessageBoxRecorder meldungen;
      commands::einfuegen();
      if (!f.Eingefuegt) {
        EXPECT_EQ(core::Objektanzahl, 0);
        ASSERT_EQ(meldungen.shown.size(), 1u);
        EXPECT_EQ(meldungen.shown[0].text, f.Meldung);
        continue;
      }
      EXPECT_TRUE(meldungen.shown.empty()) << (meldungen.shown.empty() ? "" : meldungen.shown[0].text);
      ASSERT_EQ(core::Objektanzahl, 1);
      EXPECT_EQ(core::Objektart[1], core::artMetafile);
      double x1, y1, x2, y2, x3, y3;
      platform::Metafile m;
      core::holemetafile(1, x1, y1, x2, y2, x3, y3, m);
      EXPECT_FALSE(m.empty());
      EXPECT_NEAR(x1, 30, 1e-9);
      EXPECT_NEAR(y1, 40, 1e-9);
      // Wider than high, as the drawing.
      EXPECT_GT(x2 - x1, 1.5 * (y3 - y1));
      EXPECT_EQ(core::Undoschritt, undo + 1);
      EXPECT_EQ(core::Markiert[1], 1);
    }
  }
  Zoomfaktor = 1;
}
