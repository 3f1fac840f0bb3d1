// The symbol catalogue panel and the menu "&Symbole": tile labels and
// previews, the listing of a folder, a tile's information from the registry,
// inserting a dropped symbol at its insertion point, loading and saving.
#include <gtest/gtest.h>

#include <fstream>

#include "../edit/transformzeichnung.h"
#include "app/einstellungen_bemassung.h"
#include "commands/befehle.h"
#include "commands/symbolkatalog.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektdaten.h"
#include "dateiwahl.h"
#include "edit/auswerten.h"
#include "files/symboldatei.h"
#include "ordnertest.h"
#include "platform/rastercanvas.h"
#include "platform/registry.h"

namespace {

using namespace kv;
using namespace kv::global;
using commands::TSymbolkatalog;

TEST(Symbolkatalog, Beschriftung) {
  struct Fall {
    const char* datei;
    const char* text;
  } faelle[] = {
      {"Wanne.kxs", "Wanne"},
      {"Dreizehn_Zeic.KXS", "Dreizehn_Zeic"},
      {"Waschtisch_rund_1234.kxs", "Waschtisch_rund_1234"},  // long names whole
      {"Größenübersicht_Bäder.det", "Größenübersicht_Bäder"},  // characters, not bytes
      {"ab", ""},
  };
  for (const auto& f : faelle) EXPECT_EQ(commands::symbolbeschriftung(f.datei), f.text) << f.datei;
  EXPECT_EQ(commands::Symbolkachelhoehe, 90);
}

// A canvas that notes each text drawn on it with its place and width.
class Textnotiz : public platform::RasterCanvas {
 public:
  using RasterCanvas::RasterCanvas;
  void extTextOut(int32_t x, int32_t y, uint32_t optionen, const platform::Rect* rahmen, const std::string& text,
                  const int32_t* schritte) override {
    texte.push_back({x, y, textWidth(text), text});
    RasterCanvas::extTextOut(x, y, optionen, rahmen, text, schritte);
  }
  struct Text {
    int32_t x, y, breite;
    std::string text;
  };
  std::vector<Text> texte;
};

// A tile of the catalogue, at the panel's width, shows its symbol's whole
// name inside the tile (it was shortened to its first six and last five
// letters): smaller where it is long, on two lines where even that is too wide.
TEST(Symbolkatalog, KachelZeigtDenGanzenNamen) {
  TSymbolkatalog& k = commands::symbolkatalog();
  const std::vector<std::string> vorher = k.Symbollistbox.Items;
  const bool sichtbar = k.Detailpanel.Visible;
  k.Detailpanel.Visible = true;
  k.Symbollistbox.Items = {"/s/Wanne.kxs", "/s/Waschtisch_rund_12345.kxs", "/s/Größenübersicht_Bäder_und_Duschen.det"};
  const char* namen[] = {"Wanne", "Waschtisch_rund_12345", "Größenübersicht_Bäder_und_Duschen"};
  for (int32_t breite : {113, 90}) {
    for (int32_t i = 0; i < 3; ++i) {
      platform::Image bild(breite, commands::Symbolkachelhoehe);
      Textnotiz c(bild);
      k.SymbollistboxDrawItem(c, i, platform::Rect{0, 0, breite, commands::Symbolkachelhoehe}, false);
      std::string gezeigt;
      for (const Textnotiz::Text& t : c.texte) {
        EXPECT_GE(t.x, 0) << t.text;
        EXPECT_LE(t.x + t.breite, breite) << t.text << " ragt aus der Kachel";
        EXPECT_LT(t.y, commands::Symbolkachelhoehe - 6) << t.text;
        gezeigt += t.text;
      }
      EXPECT_EQ(gezeigt, namen[i]) << breite;
    }
  }
  k.Symbollistbox.Items = vorher;
  k.Detailpanel.Visible = sichtbar;
}

TEST(Symbolkatalog, Kopfkennungen) {
  EXPECT_TRUE(commands::symbolkopfakzeptiert(std::string("\x0D") + "Kartevo850Sym"));
  EXPECT_TRUE(commands::symbolkopfakzeptiert(std::string("\x0D") + "kweber Detail"));
  EXPECT_FALSE(commands::symbolkopfakzeptiert(std::string("\x0C") + "Kartevo850Sym"));
  EXPECT_FALSE(commands::symbolkopfakzeptiert(std::string("\x0D") + "Kartevo851Sym"));
  EXPECT_FALSE(commands::symbolkopfakzeptiert("kurz"));
}

TEST(Symbolkatalog, Einfuegepunkte) {
  // Bounds L 10, R 110, U 20, O 70: a symbol 100 wide and 50 high.
  struct Fall {
    int32_t punkt;
    double dx, dy;
  } faelle[] = {{commands::Mitte, 500 - 60, 400 - 45},
                {commands::ObenLinks, 500, 400},
                {commands::ObenRechts, 400, 400},
                {commands::UntenRechts, 400, 350},
                {commands::UntenLinks, 500, 350}};
  for (const auto& f : faelle) {
    double dx = 0, dy = 0;
    commands::einfuegeverschiebung(f.punkt, 500, 400, 10, 110, 20, 70, dx, dy);
    EXPECT_EQ(dx, f.dx) << f.punkt;
    EXPECT_EQ(dy, f.dy) << f.punkt;
  }
}

// A 2 × 2 BMP of 24 bits.
std::string bmp() {
  std::string b = "BM";
  auto u32 = [&b](uint32_t v) {
    for (int k = 0; k < 4; ++k) b += char((v >> (8 * k)) & 0xFF);
  };
  auto u16 = [&b](uint16_t v) { b += char(v & 0xFF), b += char(v >> 8); };
  u32(54 + 16), u32(0), u32(54);
  u32(40), u32(2), u32(2), u16(1), u16(24), u32(0), u32(16), u32(0), u32(0), u32(0), u32(0);
  for (int r = 0; r < 2; ++r) b += std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8);
  return b;
}

std::string symbolkopf(const char* magie) { return std::string("\x0D") + magie; }

struct Katalogordner : testhilfe::Ordnertest {
  Katalogordner() : Ordnertest("kv_symbolkatalog") {}
  void schreiben(const std::string& name, const std::string& inhalt) {
    std::ofstream(ordner_ / name, std::ios::binary) << inhalt;
  }
  std::string vorschaudatei(const char* magie) {
    const std::string b = bmp();
    std::string l;
    for (int k = 0; k < 4; ++k) l += char((b.size() >> (8 * k)) & 0xFF);
    return symbolkopf(magie) + l + b + "Rest";
  }
};

TEST_F(Katalogordner, OrdnerWirdGelistetBisZurBeschaedigtenDatei) {
  schreiben("a_bad.kxs", vorschaudatei("Kartevo900Sym"));
  schreiben("b_dusche.SY1", vorschaudatei("KartevoSymbol"));
  schreiben("c_fremd.kxs", vorschaudatei("Fremdformat!!"));  // no tile
  schreiben("d_notiz.txt", "x");
  schreiben("e_kaputt.det", symbolkopf("kweber Detail") + "\x10\x00");  // truncated: the listing ends here
  schreiben("f_spaeter.kxs", vorschaudatei("Kartevo900Sym"));
  Symbolpfad = ordner_.string();
  TSymbolkatalog k;
  k.refreshkatalog();
  ASSERT_EQ(k.Symbollistbox.Items.size(), 2u);
  EXPECT_EQ(k.Symbollistbox.Items[0], (ordner_ / "a_bad.kxs").string());
  EXPECT_EQ(k.Symbollistbox.Items[1], (ordner_ / "b_dusche.SY1").string());
  ASSERT_EQ(k.symbole.size(), 2u);
  EXPECT_EQ(k.symbole[0].width(), 2);
  EXPECT_EQ(k.symbole[0].height(), 2);
  // An unreadable folder leaves the catalogue empty.
  Symbolpfad = (ordner_ / "gibtesnicht").string();
  k.refreshkatalog();
  EXPECT_TRUE(k.Symbollistbox.Items.empty());
}

TEST_F(Katalogordner, KachelklickLiestNameUndBeschreibung) {
  const std::string reg = (ordner_ / "registry.ini").string();
  {
    platform::Registry r("Kartevo\\Symbolinformationen", reg);
    r.WriteString("Wanne", "N", "Badewanne");
    r.WriteString("Wanne", "B", "170 x 75");
  }
  TSymbolkatalog k;
  k.Symbollistbox.Items = {"/s/Wanne.kxs", "/s/Dusche.SY1", "/s/Plan.WMF"};
  struct Fall {
    int32_t index;
    const char* status;
    bool anpassen;
  } faelle[] = {{0, " Badewanne  170 x 75", true}, {1, " /s/Dusche.SY1", true}, {2, " /s/Plan.WMF", false}};
  for (const auto& f : faelle) {
    k.Symbollistbox.ItemIndex = f.index;
    k.SymbollistboxClick(reg);
    EXPECT_EQ(k.Statusanzeige, f.status);
    EXPECT_EQ(k.CheckBox2.Enabled, f.anpassen);
    EXPECT_EQ(Symboldatei, k.Symbollistbox.Items[size_t(f.index)]);
    EXPECT_EQ(Symbolinfodatei, Symboldatei);
    EXPECT_EQ(Symbolinfoname, Symboldatei);
  }
}

// A symbol file of one line from (0, 0) to (100, 50), written by the
// program's own symbol writer at scale 1.
struct Symboleinfuegen : Katalogordner {
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Globalsicherung stand_;            // and the symbol and sheet state set here
  Symboleinfuegen() {
    stand_.sichern(Massstab, Planteilmassstab, Blattx, Blatty, Symbolanpassen, Eingabepunktx, Eingabepunkty,
                   Beschaeftigt, Markierungaktiv);
  }
  std::string datei;
  void SetUp() override {
    Katalogordner::SetUp();
    test::transformgrundzustand();
    Massstab = 1;
    Planteilmassstab.fill(0);
    test::testlinie(0, 0, 100, 50);
    core::setzemarkierung(1, 1);
    Markierungaktiv = 1;
    edit::markierungauswerten();
    datei = (ordner_ / "linie.kxs").string();
    std::ofstream(datei, std::ios::binary) << files::symboldatenerzeugen();
    test::transformgrundzustand();
    Massstab = 1;
    Planteilmassstab.fill(0);
    Zoomfaktor = 1;
    Bildursprungx = Bildursprungy = 0;
    Blattx = 1000, Blatty = 2000;
    Symbolanpassen = 0;
    Eingabepunktx = Eingabepunkty = 0;
    Beschaeftigt = 0;  // nothing else at work when the user loads a symbol
  }
  // The live line's points.
  std::array<double, 4> linie() {
    for (int32_t i = 1; i <= core::Eintraganzahl; ++i)
      if (core::imzeichnungsstand(i) && core::Objektart[i] == core::artLinie) {
        const auto& l = core::liniensatz(i);
        return {l.x1, l.y1, l.x2, l.y2};
      }
    return {-1, -1, -1, -1};
  }
};

TEST_F(Symboleinfuegen, AblegenAmEinfuegepunkt) {
  TSymbolkatalog k;
  Symboldatei = datei;
  k.Einfuegepunkt = commands::ObenLinks;
  k.SymbollistboxEndDrag(true, 300, 400);
  const auto a = linie();
  EXPECT_DOUBLE_EQ(a[2] - a[0], 100);
  EXPECT_DOUBLE_EQ(a[3] - a[1], 50);
  EXPECT_EQ(Funktionscode, 100);
  EXPECT_EQ(Symbolgeladen, 0);
  // "Oben Links" takes the symbol's own origin (its line's start) to P.
  EXPECT_DOUBLE_EQ(a[0], 300);
  EXPECT_DOUBLE_EQ(a[1], 400);
  core::undoausfuehren();
  EXPECT_EQ(linie()[0], -1) << "undo removes the symbol";
  // "Mitte": the bounds' centre on P.
  core::redoausfuehren();
  SetUp();
  k.Einfuegepunkt = commands::Mitte;
  k.SymbollistboxEndDrag(true, 300, 400);
  const auto m = linie();
  EXPECT_DOUBLE_EQ((m[0] + m[2]) / 2, 300);
  EXPECT_DOUBLE_EQ((m[1] + m[3]) / 2, 400);
}

TEST_F(Symboleinfuegen, AblegenAnderswoFuegtNichtsEin) {
  TSymbolkatalog k;
  Symboldatei = datei;
  k.SymbollistboxEndDrag(false, 300, 400);
  EXPECT_EQ(core::Objektanzahl, 0);
}

TEST_F(Symboleinfuegen, AnpassenAnDenEbenenmassstab) {
  struct Fall {
    double ebene, massstab, laenge;
  } faelle[] = {{0, 1, 100}, {0, 2, 50}, {4, 1, 25}};
  for (const auto& f : faelle) {
    SetUp();
    Planteilmassstab[aktuellesPlanteil] = f.ebene;
    Massstab = f.massstab;
    Symbolanpassen = 1;
    TSymbolkatalog k;
    Symboldatei = datei;
    k.SymbollistboxEndDrag(true, 10, 10);
    const auto a = linie();
    EXPECT_NEAR(a[2] - a[0], f.laenge, 1e-9) << f.ebene << " " << f.massstab;
  }
}

TEST_F(Symboleinfuegen, LadenNachEingabepunktOderBlattecke) {
  struct Fall {
    double ex, ey;
    double x, y;
  } faelle[] = {{0, 7, 1000, 2000}, {5, 7, 5, 7}};
  for (const auto& f : faelle) {
    SetUp();
    Eingabepunktx = f.ex, Eingabepunkty = f.ey;
    test::Dateiwahl wahl;
    wahl.antwort = datei;
    commands::Laden1Click();
    // The symbol's line starts at its own origin (0, 0), moved by the point.
    const auto a = linie();
    EXPECT_DOUBLE_EQ(a[0], f.x);
    EXPECT_DOUBLE_EQ(a[1], f.y);
    EXPECT_EQ(files::SaveDialog2.FileName, datei);
    EXPECT_EQ(Beschaeftigt, 0);
    EXPECT_EQ(Funktionscode, 100);
  }
}

// The reader is chosen by the letters anywhere in the full name.
TEST_F(Symboleinfuegen, LeserNachDenBuchstabenImNamen) {
  int vorgaenger = 0;
  commands::symboldienste().designsymbolladen = [&] { ++vorgaenger; };
  std::filesystem::create_directories(ordner_ / "kxs_sammlung");
  struct Fall {
    std::string datei;
    int vorgaenger;
  } faelle[] = {{(ordner_ / "kxs_sammlung" / "alt.sym").string(), 0}, {(ordner_ / "alt.sym").string(), 1}};
  for (const auto& f : faelle) {
    std::ofstream(f.datei) << "x";
    vorgaenger = 0;
    test::Dateiwahl wahl;
    wahl.antwort = f.datei;
    commands::Laden1Click();
    EXPECT_EQ(vorgaenger, f.vorgaenger) << f.datei;
  }
  commands::symboldienste().designsymbolladen = nullptr;
}

// (The test folder's name must not contain the three letters itself.)
TEST_F(Symboleinfuegen, SpeichernNurAlsKartevosymbol) {
  test::testlinie(0, 0, 10, 10);
  core::setzemarkierung(1, 1);
  Markierungaktiv = 1;
  test::Dateiwahl wahl;
  wahl.antwort = (ordner_ / "neu.sym").string();
  commands::Definieren1Click();
  EXPECT_FALSE(std::filesystem::exists(ordner_ / "neu.sym"));
  core::setzemarkierung(1, 1);
  Markierungaktiv = 1;
  wahl.antwort = (ordner_ / "neu.kxs").string();
  commands::Definieren1Click();
  EXPECT_TRUE(std::filesystem::exists(ordner_ / "neu.kxs"));
  EXPECT_EQ(Markierungaktiv, 0);
}

}  // namespace

namespace {

// At start-up the settings reader leaves the panel state opposite to
// "zeigen" and runs the installed catalogue command once: the catalogue is
// then open exactly when "zeigen" was set, whatever state it had before.
TEST_F(Katalogordner, StartzustandAusDenEinstellungen) {
  commands::symbolbefehleinstallieren();
  int layouts = 0;
  commands::symboldienste().fensterlayout = [&] { ++layouts; };
  auto& felder = app::fensteroptionsfelder;
  auto& k = commands::symbolkatalog();
  for (const bool zeigen : {false, true})
    for (const bool vorher : {false, true}) {
      SCOPED_TRACE(std::string("zeigen ") + (zeigen ? "an" : "aus") + ", vorher " + (vorher ? "offen" : "zu"));
      k.Detailpanel.Visible = vorher;
      felder.Detailpanel = !zeigen;  // as the reader leaves it
      ASSERT_TRUE(felder.Symbolmanager1Click);
      felder.Symbolmanager1Click();
      EXPECT_EQ(k.Detailpanel.Visible, zeigen);
      EXPECT_EQ(felder.Detailpanel, zeigen);
    }
  EXPECT_EQ(layouts, 4);
  k.Detailpanel.Visible = false;
  felder.Detailpanel = false;
  commands::symboldienste().fensterlayout = nullptr;
}

TEST_F(Katalogordner, KatalogEinUndAus) {
  schreiben("a.kxs", vorschaudatei("KartevoSymbol"));
  Symbolpfad = ordner_.string();
  int layouts = 0;
  commands::symboldienste().fensterlayout = [&] { ++layouts; };
  TSymbolkatalog k;
  k.Symbolmanager1Click();
  EXPECT_TRUE(k.Detailpanel.Visible);
  EXPECT_EQ(k.Detailpanel.Width, 113);
  EXPECT_EQ(k.Symbollistbox.Items.size(), 1u) << "shown: the tiles are loaded";
  k.Symbolmanager1Click();
  EXPECT_FALSE(k.Detailpanel.Visible);
  EXPECT_EQ(layouts, 2);
  commands::symboldienste().fensterlayout = nullptr;
}

}  // namespace

#include "commands/befehle.h"
#include "import/vorgaenger_dateien.h"

namespace {

// "Symbol laden" with a symbol of the predecessor product: its objects come
// in marked, with the smallest corner of their box on the sheet's corner.
TEST_F(Symboleinfuegen, VorgaengersymbolKommtMarkiertAufsBlatt) {
  commands::symbolbefehleinstallieren();
  const std::string sym = (ordner_ / "tuer.sym").string();
  std::ofstream(sym, std::ios::binary) << vorgaenger_test::symbolkopf("ZUVIRI ZUZUDA", "1") +
                                              vorgaenger_test::Zor().op('L').k(100000).k(80000).k(150000).k(95000).d;
  test::Dateiwahl wahl;
  wahl.antwort = sym;
  const int32_t vorher = core::Objektanzahl;
  commands::Laden1Click();
  ASSERT_EQ(core::Objektanzahl, vorher + 1);
  EXPECT_EQ(core::Markiert[core::Objektanzahl], 1);
  const auto& l = core::liniensatz(core::Objektanzahl);
  EXPECT_DOUBLE_EQ(l.x1, 1000);
  EXPECT_DOUBLE_EQ(l.y1, 2000);
  EXPECT_DOUBLE_EQ(l.x2, 1050);
  EXPECT_DOUBLE_EQ(l.y2, 2015);
  commands::symboldienste().designsymbolladen = nullptr;
}

}  // namespace
