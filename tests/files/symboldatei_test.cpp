// Symbol files: header and versions, pattern matching, writing the marked
// objects and reading them back, older versions, damaged files.
#include "files/symboldatei.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/fenster_dienste.h"
#include "core/bemassung.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/verlauf.h"
#include "core/gruppieren.h"
#include "files/datenstrom.h"
#include "files/dokumentsaetze.h"
#include "files/ladeabbruch.h"
#include "files/objektsaetze.h"
#include "platform/messagebox.h"
#include "platform/tempordner.h"
#include "render/fuellung.h"
#include "ganzeboegen.h"
#include "testansichten.h"
#include "core/sichttransformation.h"
#include "dokumentgrundstand.h"
#include "testzeichnung.h"

namespace {

using namespace kv;
using namespace kv::files;
using namespace kv::global;
using core::Objektanzahl;

// A drawing with known pens and patterns; nothing marked.
class Symboldatei : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Dokumentgrundstand dokument_;      // and the pens, patterns, dimension settings and names it sets
  platform::MessageBoxRecorder meldungen;
  std::vector<std::string> hinweise;

  // An empty drawing in the standard view whose layers have no scale of
  // their own: the drawing's scale counts.
  static void leer() {
    test::leerezeichnung();
    Planteilmassstab = {};
  }
  void SetUp() override {
    leer();
    core::Undoschritt = 1;
    core::Redoschritt = 1;
    Undotiefe = 100;
    for (int p = 1; p <= 24; ++p) Stiftbreite[size_t(p)] = 0.1 * p;
    for (int k = 12; k <= 31; ++k)
      for (int m = 1; m <= 12; ++m) Linienstilflags[size_t(k)][size_t(m)] = uint8_t((k * 7 + m * m) % 5 == 0 ? 1 : 0);
    // pattern 9 (style 20) distinct from the others
    for (int m = 1; m <= 12; ++m) Linienstilflags[20][size_t(m)] = uint8_t(m <= 3 ? 2 : 3);
    Massstab = 100;
    Planteilmassstab = {};
    Zeichenfarbe = 0x123456;
    Zeichenstift = 3;
    Zeichenlinienstil = 1;
    Zwischenablagekopie = 0;
    // dimension lines and extension lines without overhang: the marked
    // frame, whose corner the symbol is written relative to, is (100, 200)
    Masslinienueberstand = 0;
    Masshilfslinienueberstand = 0;
    Masshilfslinienlaenge = 0;
    Objektfuellfarbe = 0;
    fuellschalter = 0;
    Markierungaktiv = 0;
    Einzelobjektaktiv = 0;
    zeichenflaechenhinweis = [this](int32_t, int32_t, const std::string& t) { hinweise.push_back(t); };
    SaveDialog2.FileName = "/tmp/tuer.kxs";
  }
  void TearDown() override { zeichenflaechenhinweis = nullptr; }

  static void allesmarkieren() {
    for (int32_t i = 1; i <= Objektanzahl; ++i) core::setzemarkierung(i, 1);
  }
  static int32_t markierte() {
    int32_t n = 0;
    for (int32_t i = 1; i <= Objektanzahl; ++i) n += core::Markiert[i] != 0 && core::imzeichnungsstand(i);
    return n;
  }
  static int32_t lebende() {
    int32_t n = 0;
    for (int32_t i = 1; i <= Objektanzahl; ++i) n += core::imzeichnungsstand(i);
    return n;
  }

  // Lines, a filled polygon, an arc, a spline, a Bézier curve, a text, a
  // dimension, a gradient and a bitmap; the frame's corner is (100, 200).
  // The figures are world units, handed to the adders in pixels of the view.
  static double px(double x) { return core::pixelx(x); }
  static double py(double y) { return core::pixely(y); }
  static double pl(double l) { return core::pixellaenge(l); }
  static void mustersymbol() {
    Zeichenstift = 2;
    core::linieanlegen(0xFF, 0, px(100), py(200), px(150), py(260), 0);
    core::linieanlegen(0xFF, 0, px(120), py(210), px(130), py(215), 0);
    core::setzemarker(Objektanzahl, 22, 31);
    Zeichenlinienstil = -1;
    core::Punktanzahl = 4;
    const double x[] = {0, 110, 140, 140, 110}, y[] = {0, 220, 220, 240, 220};
    for (int k = 1; k <= 4; ++k) core::Punktx[k] = px(x[k]), core::Punkty[k] = py(y[k]);
    core::polygonanlegen(0x00FF00, 0);
    core::setzeschraffur(Objektanzahl, "Beton");
    core::setzeschraffurdrehung(Objektanzahl, 30);
    core::setzetransparenz(Objektanzahl, 128);
    core::polygonmarkersetzen(Objektanzahl, 5, 6);
    Zeichenlinienstil = 20;
    core::bogenanlegenerweitert(0xAA, 0, px(130), py(230), pl(10), pl(5), 0, 90, 15, 0, 0, 0, 0, "", 0, 0, 0);
    core::Punktanzahl = 3;
    for (int k = 1; k <= 3; ++k) core::Punktx[k] = px(100 + 10 * k), core::Punkty[k] = py(250 - k);
    core::splineanlegen(0xBB, 0);
    core::setzesplinedefinition(Objektanzahl, 1);
    Zeichenlinienstil = 1;
    core::bezieranlegen(0xCC, 0, px(101), py(201), px(111), py(221), px(121), py(211), px(131), py(241), 0);
    Textzeilen[1] = "Tür";
    Textformate[1] = "000";
    Textzeilen[2] = "Zwei";
    Textformate[2] = "0000";
    core::textanlegen("Arial", 2, px(105), py(205), 40, 3.5f, 0, 1, 0xDD, 0xEE, 1, 2, 0, 120);
    Eingabetext = "";
    Massschriftart = "Arial";
    Masstexthoehe = 2.5f;
    core::bemassunganlegen(core::bemStrecke, 0x11, px(100), py(250), px(150), py(250), px(150), py(255), 0, 0, 0, 0);
    core::Punktanzahl = 3;
    for (int k = 1; k <= 3; ++k) core::Punktx[k] = px(100 + 5 * k), core::Punkty[k] = py(200 + 7 * k);
    core::verlaufanlegen(3, 0x111111, 0x222222, 1, 0);
    platform::Image bild(5, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) bild.setPixel(x, y, uint32_t(0x010203 * (x + 4 * y)));
    core::bitmapanlegen(0, bild, pl(140), pl(240), pl(145), pl(240), pl(140), pl(243), 0);
    for (int32_t i = 1; i <= Objektanzahl; ++i) core::Erstellstufe[i] = 1;
    Zeichenstift = 3;
    Zeichenlinienstil = 1;
  }
};

TEST_F(Symboldatei, KopfbreiteUndVersionen) {
  EXPECT_EQ(symbolkopfbreite("a/b/Tuer.kxs"), 14u);
  EXPECT_EQ(symbolkopfbreite("x.Det"), 14u);
  EXPECT_EQ(symbolkopfbreite("x.tmp"), 14u);
  EXPECT_EQ(symbolkopfbreite("x.SY1"), 14u);
  EXPECT_EQ(symbolkopfbreite("x.sy2"), 16u);
  EXPECT_EQ(symbolkopfbreite("x.kxz"), 0u);
  EXPECT_EQ(symbolkopfbreite("ordner.kxs/ohne"), 0u);
  for (int v = 1; v <= int(Symbolversion::XIV); ++v) {
    const std::string_view m = symbolmagie(Symbolversion(v));
    std::string kopf(1, char(m.size()));
    kopf += m;
    kopf.resize(16, '\0');
    EXPECT_EQ(symbolversionerkennen(kopf), Symbolversion(v)) << m;
  }
  // Only the length byte and that many characters count.
  EXPECT_EQ(symbolversionerkennen(std::string("\x0dKartevoXIVSymAB", 16)), Symbolversion::XIV);
  EXPECT_EQ(symbolversionerkennen(std::string("\x0cKartevoXIVSym", 14)), Symbolversion::unbekannt);
  EXPECT_EQ(symbolversionerkennen(std::string("\x0dkartevoXIVSym", 14)), Symbolversion::unbekannt);
}

TEST(Symbolmuster, Zuordnung) {
  Mustertabelle programm{}, datei{};
  for (int k = 1; k <= 20; ++k)
    for (int m = 0; m < 12; ++m) programm[k][m] = uint8_t(k * 13 + m);  // all bytes distinct
  // exact, twice the same
  datei[1] = programm[5];
  datei[2] = programm[5];
  // shifted by three bytes: found by rotation ...
  for (int m = 0; m < 12; ++m) datei[3][m] = programm[7][(m + 3) % 12];
  // ... which ends the rotation pass: this one goes to the similarity pass
  for (int m = 0; m < 12; ++m) datei[4][m] = programm[8][(m + 2) % 12];
  // similarity: shares bytes only with pattern 11
  datei[5] = programm[11];
  datei[5][0] = datei[5][1] = 250;
  // nothing in common
  datei[6].fill(246);
  const auto z = musterzuordnen(datei, programm);
  EXPECT_EQ(z[1], 5);
  EXPECT_EQ(z[2], 5);
  EXPECT_EQ(z[3], 7);
  EXPECT_EQ(z[4], 8);  // by similarity (the same bytes), not by rotation
  EXPECT_EQ(z[5], 11);
  EXPECT_EQ(z[6], 0);

  // The rotation pass runs in file order: pattern 4 alone is found by rotation.
  Mustertabelle nurvier{};
  for (auto& p : nurvier) p.fill(254);
  for (int m = 0; m < 12; ++m) nurvier[4][m] = programm[8][(m + 2) % 12];
  EXPECT_EQ(musterzuordnen(nurvier, programm)[4], 8);
}

TEST_F(Symboldatei, SchreibenGruppiertUndLiestZurueck) {
  mustersymbol();
  const int32_t anzahl = Objektanzahl;
  allesmarkieren();
  const std::string daten = symboldatenerzeugen();

  // Header, grouping under the upper-cased file name, one undo step for it.
  ASSERT_GT(daten.size(), 14u);
  EXPECT_EQ(daten.substr(0, 14), std::string("\x0dKartevo900Sym"));
  EXPECT_EQ(daten.back(), 'Z');
  EXPECT_EQ(lebende(), anzahl + 2);
  int32_t erster = 0;
  for (int32_t i = 1; i <= Objektanzahl && !erster; ++i)
    if (core::imzeichnungsstand(i) && core::Objektart[i] == core::artGruppenanfang) erster = i;
  ASSERT_GT(erster, 0);
  EXPECT_EQ(core::holegruppenname(erster), "TUER.KXS");
  EXPECT_EQ(core::Objektart[Objektanzahl], core::artGruppenende);
  EXPECT_FALSE(Symbolimage.empty());
  EXPECT_EQ(Dateivorgang, 0);
  // The preview left the objects exactly where they were.
  double x1, y1, x2, y2;
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (core::imzeichnungsstand(i) && core::Objektart[i] == core::artLinie) {
      core::holelinie(i, x1, y1, x2, y2);
      if (x2 == 150) EXPECT_TRUE(x1 == 100 && y1 == 200 && y2 == 260);
    }
  core::undoausfuehren();
  EXPECT_EQ(lebende(), anzahl);

  // Into an empty drawing: the same objects, marked, relative to (100, 200).
  leer();
  core::Undoschritt = 1;
  Zeichenstift = 3;
  ASSERT_EQ(symbolausdatenladen("t.kxs", daten), Symbolergebnis::geladen);
  EXPECT_TRUE(meldungen.shown.empty());
  EXPECT_EQ(Symbolgeladen, 1);
  EXPECT_EQ(Importmassstab, 100);
  EXPECT_EQ(lebende(), anzahl + 2);
  EXPECT_EQ(markierte(), anzahl + 2);
  EXPECT_EQ(aktuellesObjekt, 1);
  EXPECT_EQ(core::Objektart[1], core::artGruppenanfang);
  EXPECT_EQ(core::Objektart[Objektanzahl], core::artGruppenende);
  // attributes back as before the load
  EXPECT_EQ(Zeichenfarbe, 0x123456);
  EXPECT_EQ(Zeichenstift, 3);
  EXPECT_EQ(Zeichenlinienstil, 1);

  int gesehen = 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    switch (core::Objektart[i]) {
      case core::artLinie: {
        const auto& l = core::liniensatz(i);
        if (l.attribut1 == 22) {
          EXPECT_EQ(l.attribut2, 31);
          EXPECT_DOUBLE_EQ(l.x1, 20);
          EXPECT_DOUBLE_EQ(l.y2, 15);
        } else {
          EXPECT_DOUBLE_EQ(l.x1, 0);
          EXPECT_DOUBLE_EQ(l.y1, 0);
          EXPECT_DOUBLE_EQ(l.x2, 50);
          EXPECT_DOUBLE_EQ(l.y2, 60);
        }
        EXPECT_EQ(l.farbe, 0xFF);
        EXPECT_EQ(l.stift, 2);
        ++gesehen;
        break;
      }
      case core::artPolygon: {
        const auto& p = core::polygonsatz(i);
        EXPECT_EQ(p.anzahl, 4);
        EXPECT_DOUBLE_EQ(p.punktex[1], 40);
        EXPECT_DOUBLE_EQ(p.punktey[2], 40);
        EXPECT_EQ(p.schraffur, "Beton");
        EXPECT_FLOAT_EQ(p.schraffurdrehung, 30);
        EXPECT_EQ(p.transparenz, 128);
        EXPECT_EQ(p.linienart, -1);
        EXPECT_EQ(p.attribut1, 5);
        EXPECT_EQ(p.attribut2, 6);
        EXPECT_EQ(p.farbe2, 0);  // a 900 file carries no second colour
        ++gesehen;
        break;
      }
      case core::artBogen: {
        const auto& b = core::bogensatz(i);
        EXPECT_DOUBLE_EQ(b.mx, 30);
        EXPECT_DOUBLE_EQ(b.rx, 10);
        EXPECT_FLOAT_EQ(b.drehung, 15);
        EXPECT_EQ(b.linienart, 20);  // the pattern maps onto itself
        ++gesehen;
        break;
      }
      case core::artSpline:
        EXPECT_EQ(core::polygonsatz(i).splinedefinition, 1);
        ++gesehen;
        break;
      case core::artBezier:
        EXPECT_DOUBLE_EQ(core::beziersatz(i).x4, 31);
        EXPECT_DOUBLE_EQ(core::beziersatz(i).y4, 41);
        ++gesehen;
        break;
      case core::artText: {
        const auto& t = core::textsatz(i);
        EXPECT_EQ(t.zeilenanzahl, 2);
        EXPECT_EQ(t.zeilen[1], "Tür");
        EXPECT_EQ(t.zeilen[2], "Zwei");
        EXPECT_DOUBLE_EQ(t.x, 5);
        EXPECT_EQ(t.hintergrundfarbe, 0xEE);
        EXPECT_EQ(t.zeilenabstand, 120);
        EXPECT_EQ(t.farbe, 0xDD);
        ++gesehen;
        break;
      }
      case core::artBemassung:
        EXPECT_DOUBLE_EQ(core::bemassungssatz(i).x2, 50);
        EXPECT_EQ(core::bemassungssatz(i).farbe, 0x11);
        ++gesehen;
        break;
      case core::artVerlauf:
        EXPECT_EQ(core::polygonsatz(i).verlaufart, core::verlaufartpacken(3, 1, 0));
        EXPECT_EQ(core::polygonsatz(i).verlauffarbe, 0x222222);
        ++gesehen;
        break;
      case core::artBitmap: {
        double a, b, c, d, e, f;
        uint8_t m;
        platform::Image bild;
        core::holebitmap(i, a, b, c, d, e, f, m, bild);
        EXPECT_DOUBLE_EQ(a, 40);
        EXPECT_DOUBLE_EQ(f, 43);
        ASSERT_EQ(bild.width(), 5);
        EXPECT_EQ(bild.pixel(4, 2), uint32_t(0x010203 * 12));
        ++gesehen;
        break;
      }
      default: break;
    }
  }
  EXPECT_EQ(gesehen, anzahl);

  // Written again (as the clipboard does, without grouping): the same records;
  // and a third time: the same bytes.
  Zwischenablagekopie = 1;
  const std::string zweite = symboldatenerzeugen();
  auto nachvorschau = [](const std::string& d) {
    Dateileser l(d);
    l.setzen(14);
    const int32_t n = l.i32();
    return d.substr(14 + 4 + size_t(n));
  };
  {
    const std::string a = nachvorschau(zweite), b = nachvorschau(daten);
    size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    EXPECT_EQ(a, b) << "erste Abweichung bei " << k << ": " << b.substr(k > 20 ? k - 20 : 0, 40);
  }
  leer();
  ASSERT_EQ(symbolausdatenladen("t.kxs", zweite), Symbolergebnis::geladen);
  EXPECT_EQ(symboldatenerzeugen(), zweite);
  Zwischenablagekopie = 0;
}

// A polygon and a spline as long as the store holds them (one point more than
// an adder keeps) come back whole from the symbol file, at any zoom.
TEST_F(Symboldatei, LangePunktlistenKommenGanzZurueck) {
  constexpr int32_t n = core::Punktpuffergroesse;
  auto punkte = [] {
    for (int32_t k = 1; k <= n; ++k) {
      core::Punktx[size_t(k)] = 100 + k % 997;
      core::Punkty[size_t(k)] = 200 + (k * 7919) % 1000;
    }
  };
  punkte();
  core::Punktanzahl = 3;
  core::polygonanlegen(0xFF0000, 0);
  core::setzepolygonpunkte(Objektanzahl, n);
  core::Punktanzahl = 3;
  core::splineanlegen(0xFF00, 0);
  core::setzepolygonpunkte(Objektanzahl, n);
  for (int32_t i = 1; i <= Objektanzahl; ++i) core::Erstellstufe[i] = 1;
  allesmarkieren();
  const std::string daten = symboldatenerzeugen();

  for (const double zoom : {1.0, 2.5, 0.4}) {
    SCOPED_TRACE(zoom);
    leer();
    core::Undoschritt = 1;
    Zoomfaktor = zoom;
    ASSERT_EQ(symbolausdatenladen("t.kxs", daten), Symbolergebnis::geladen);
    int32_t gefunden = 0;
    for (int32_t i = 1; i <= Objektanzahl; ++i) {
      const uint8_t art = core::Objektart[i];
      if (!core::imzeichnungsstand(i) || (art != core::artPolygon && art != core::artSpline)) continue;
      ++gefunden;
      ASSERT_EQ(core::holepolygonpunkte(i), n) << i;
      const double x1 = core::Punktx[1], y1 = core::Punkty[1];
      EXPECT_NEAR(core::Punktx[size_t(n)] - x1, n % 997 - 1, 1e-9) << i;
      EXPECT_NEAR(core::Punkty[size_t(n)] - y1, (n * 7919) % 1000 - 7919 % 1000, 1e-9) << i;
    }
    EXPECT_EQ(gefunden, 2);
  }
  Zoomfaktor = 1;
}

TEST_F(Symboldatei, AttributsaetzeNurBeiAenderung) {
  core::linieanlegen(0xFF, 0, 0, 0, 10, 0, 0);
  core::linieanlegen(0xFF, 0, 0, 5, 10, 5, 0);
  core::Erstellstufe[1] = core::Erstellstufe[2] = 1;
  allesmarkieren();
  Zwischenablagekopie = 1;
  const std::string d = symboldatenerzeugen();
  Zwischenablagekopie = 0;
  Dateileser l(d);
  l.setzen(14);
  l.ueberspringen(size_t(l.i32()) + 1 + 1 + 24 * 8 + 240 + 8);
  const std::string saetze(l.bytes(l.rest()));
  const std::string erwartet = std::string("C") + std::string("\xFF\0\0\0", 4) + "P\x03" + "S" +
                               std::string("\x01\0", 2) + "L";
  EXPECT_EQ(saetze.substr(0, erwartet.size()), erwartet);
  EXPECT_EQ(saetze.size(), erwartet.size() + 32 + 1 + 32 + 1);
  EXPECT_EQ(saetze[erwartet.size() + 32], 'L');
  EXPECT_EQ(saetze.find('-'), std::string::npos);

  // A two-coloured line makes a XIV file with a "-" record.
  leer();
  core::Undoschritt = 1;
  core::linieanlegen(0xFF, 0x00FF00, 0, 0, 10, 0, 1);
  core::Erstellstufe[1] = 1;
  allesmarkieren();
  Zwischenablagekopie = 1;
  const std::string x = symboldatenerzeugen();
  Zwischenablagekopie = 0;
  EXPECT_EQ(x.substr(1, 13), "KartevoXIVSym");
  leer();
  ASSERT_EQ(symbolausdatenladen("a.KXS", x), Symbolergebnis::geladen);
  ASSERT_EQ(Objektanzahl, 1);
  EXPECT_EQ(core::liniensatz(1).zweifarbig, 1);
  EXPECT_EQ(core::liniensatz(1).farbe2, 0x00FF00);
}

TEST_F(Symboldatei, TexturEinmalGeschrieben) {
  render::Texturliste.clear();
  kv::files::bildtexturnamen = {"holz.png"};
  platform::Image bild(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) bild.setPixel(x, y, uint32_t(x * 30 + y));
  render::Texturliste.push_back(std::make_shared<const platform::Image>(bild));
  Zeichenlinienstil = -1;
  for (int k = 0; k < 3; ++k) {
    core::Punktanzahl = 3;
    for (int j = 1; j <= 3; ++j) core::Punktx[j] = 10 * k + j, core::Punkty[j] = j * j;
    core::polygonanlegen(0, 0);
    core::setzetextur(Objektanzahl, 1, 45, 80);
    core::Erstellstufe[Objektanzahl] = 1;
  }
  allesmarkieren();
  Zwischenablagekopie = 1;
  const std::string d = symboldatenerzeugen();
  Zwischenablagekopie = 0;
  size_t n = 0;
  for (size_t p = d.find("holz.png"); p != std::string::npos; p = d.find("holz.png", p + 1)) ++n;
  EXPECT_EQ(n, 1u);

  // Read into a program that knows the texture under another position.
  leer();
  kv::files::bildtexturnamen = {"stein.png", "holz.PNG"};
  render::Texturliste = {render::Texturliste[0], render::Texturliste[0]};
  ASSERT_EQ(symbolausdatenladen("a.kxs", d), Symbolergebnis::geladen);
  ASSERT_EQ(Objektanzahl, 3);
  for (int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(core::polygonsatz(i).textur, 2);
    EXPECT_EQ(core::polygonsatz(i).texturdrehung, 45);
    EXPECT_EQ(core::polygonsatz(i).texturskalierung, 80);
  }
  EXPECT_EQ(kv::files::bildtexturnamen.size(), 2u);
  render::Texturliste.clear();
  kv::files::bildtexturnamen.clear();
}

// A symbol's texture joins the drawing's textures behind them: the drawing
// keeps its own pictures, and each picture keeps its name for writing.
TEST_F(Symboldatei, TexturKommtZuDenenDerZeichnung) {
  auto bildmit = [](uint32_t grundton) {
    platform::Image bild(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) bild.setPixel(x, y, grundton + uint32_t(x * 30 + y));
    return std::make_shared<const platform::Image>(bild);
  };
  auto dreieckmittextur = [](int16_t textur) {
    core::Punktanzahl = 3;
    for (int j = 1; j <= 3; ++j) core::Punktx[j] = j, core::Punkty[j] = j * j;
    core::polygonanlegen(0, 0);
    core::setzetextur(Objektanzahl, textur, 0, 100);
    core::Erstellstufe[Objektanzahl] = 1;
  };
  // a symbol with the texture "holz.png"
  render::Texturliste = {bildmit(0x100)};
  kv::files::bildtexturnamen = {"holz.png"};
  Zeichenlinienstil = -1;
  dreieckmittextur(1);
  allesmarkieren();
  Zwischenablagekopie = 1;
  const std::string holz = symboldatenerzeugen();
  Zwischenablagekopie = 0;

  // a drawing whose own texture "stein.png" was read with it: a symbol made of
  // its objects carries the texture under that name
  SetUp();
  const auto stein = bildmit(0x200);
  render::Texturliste = {stein};
  kv::files::bildtexturnamen = {"stein.png"};
  Zeichenlinienstil = -1;
  dreieckmittextur(1);
  allesmarkieren();
  Zwischenablagekopie = 1;
  const std::string steinsymbol = symboldatenerzeugen();
  Zwischenablagekopie = 0;
  EXPECT_NE(steinsymbol.find("stein.png"), std::string::npos);
  EXPECT_EQ(steinsymbol.find("Textur1.png"), std::string::npos);

  // the symbol of "holz.png" read into that drawing
  ASSERT_EQ(symbolausdatenladen("a.kxs", holz), Symbolergebnis::geladen);
  ASSERT_EQ(Objektanzahl, 2);
  ASSERT_EQ(render::Texturliste.size(), 2u);
  EXPECT_EQ(render::Texturliste[0], stein);
  EXPECT_EQ(kv::files::bildtexturnamen, (std::vector<std::string>{"stein.png", "holz.PNG"}));
  EXPECT_EQ(core::polygonsatz(1).textur, 1);
  EXPECT_EQ(core::polygonsatz(2).textur, 2);
  render::Texturliste.clear();
  kv::files::bildtexturnamen.clear();
}

// Hand-built files of the older versions.
struct Bauer {
  Dateischreiber s;
  Symbolversion v;
  Bauer(Symbolversion version, size_t kopfbreite, const std::vector<double>& stifte = {0.25, 0.42}) : v(version) {
    const std::string_view m = symbolmagie(v);
    std::string kopf(1, char(m.size()));
    kopf += m;
    kopf.resize(kopfbreite, '\0');
    s.bytes(kopf);
    if (v == Symbolversion::kweberdetail || v >= Symbolversion::Symbol) {
      s.i32(3);
      s.bytes("BMP");
      s.byte(0);
    }
    s.byte(uint8_t(stifte.size()));
    for (double b : stifte) s.f64(b);
    if (v >= Symbolversion::v400)
      for (int k = 12; k <= 31; ++k)
        for (int m2 = 1; m2 <= 12; ++m2) s.byte(Linienstilflags[size_t(k)][size_t(m2)]);
    s.f64(0);  // scale 0 reads as 100
  }
  void linie(double x1, double y1, double x2, double y2) {
    s.byte('L');
    for (double w : {x1, y1, x2, y2}) s.f64(w);
  }
  void stil(int16_t st) {
    s.byte('S');
    if (v >= Symbolversion::v450)
      s.i16(st);
    else
      s.s8(int8_t(st));
  }
  std::string fertig() {
    s.byte('Z');
    return s.daten();
  }
};

TEST_F(Symboldatei, VorgaengerversionenUndStile) {
  struct Fall {
    Symbolversion v;
    const char* datei;
    size_t breite;
    int16_t stil, erwartet;
  };
  // style 20 = file pattern 9; the program's pattern 9 is the file's (same table)
  const Fall faelle[] = {
      {Symbolversion::v300, "a.kxs", 14, 20, 79},     {Symbolversion::Symbol, "a.kxs", 14, 32, 91},
      {Symbolversion::v900, "a.kxs", 14, 20, 20},     {Symbolversion::v450, "a.kxs", 14, 5, 5},
      {Symbolversion::Vorlixdetail, "a.det", 14, 12, 71}, {Symbolversion::kweberdetail, "a.DET", 14, 40, 40},
      {Symbolversion::FMW97, "a.SY2", 16, 31, 90},    {Symbolversion::XIV, "a.kxs", 14, 33, 33},
  };
  for (const Fall& f : faelle) {
    leer();
    Bauer b(f.v, f.breite);
    b.stil(f.stil);
    b.s.byte('P');
    b.s.byte(2);  // 0.35 mm
    b.linie(1, 2, 3, 4);
    b.s.bytes("{|}");
    b.s.byte('P');
    b.s.byte(0);
    b.linie(1, 2, 3, 5);
    b.s.byte('Y');  // no open group: nothing
    ASSERT_EQ(symbolausdatenladen(f.datei, b.fertig()), Symbolergebnis::geladen) << int(f.v);
    ASSERT_EQ(Objektanzahl, 2) << int(f.v);
    EXPECT_EQ(core::liniensatz(1).linienart, f.erwartet) << int(f.v);
    EXPECT_EQ(core::liniensatz(1).stift, 4) << int(f.v);  // nearest to 0.42
    EXPECT_EQ(core::liniensatz(2).stift, 0);
    EXPECT_DOUBLE_EQ(core::liniensatz(2).y2, 5);
    EXPECT_EQ(Importmassstab, 100);
    EXPECT_EQ(markierte(), 2);
  }
  // The program's pattern 9 moved to position 4: a 900 file's style 20 follows it.
  leer();
  Bauer b(Symbolversion::v900, 14);
  std::swap(Linienstilflags[20], Linienstilflags[15]);
  b.stil(20);
  b.linie(0, 0, 1, 1);
  ASSERT_EQ(symbolausdatenladen("a.kxs", b.fertig()), Symbolergebnis::geladen);
  EXPECT_EQ(core::liniensatz(1).linienart, 15);
}

// A gradient between two outlines (4 points, then 5) keeps its split in
// every colour model, the counter-clockwise HLS one (code 157) included, and
// the line after it comes back whole. An older code-157 record without the
// first count still reads, as one outline, and so does what follows it.
TEST_F(Symboldatei, VerlaufZwischenZweiUmrissen) {
  struct Modell {
    uint8_t hls, gegen, code;
  };
  for (const Modell m : {Modell{0, 0, 7}, Modell{1, 0, 57}, Modell{1, 1, 157}}) {
    SCOPED_TRACE(int(m.code));
    leer();
    core::Undoschritt = 1;
    for (int k = 1; k <= 9; ++k) core::Punktx[k] = px(100 + 3 * k), core::Punkty[k] = py(200 + (k * k) % 7);
    core::Punktanzahl = 4;
    core::Punktanzahl2 = 9;
    core::verlaufanlegen(7, 0x101010, 0x202020, m.hls, m.gegen);
    core::Punktanzahl2 = 0;
    core::setzetransparenz(Objektanzahl, 77);
    core::linieanlegen(0xFF, 0, px(100), py(200), px(150), py(260), 0);
    for (int32_t i = 1; i <= Objektanzahl; ++i) core::Erstellstufe[i] = 1;
    ASSERT_EQ(core::polygonsatz(1).verlaufart, m.code);
    ASSERT_EQ(core::polygonsatz(1).anzahl2, 4);
    const std::vector<double> xs = core::polygonsatz(1).punktex, ys = core::polygonsatz(1).punktey;
    allesmarkieren();
    Zwischenablagekopie = 1;  // as the clipboard writes it: not grouped
    const std::string daten = symboldatenerzeugen();
    Zwischenablagekopie = 0;
    leer();
    core::Undoschritt = 1;
    ASSERT_EQ(symbolausdatenladen("t.kxs", daten), Symbolergebnis::geladen);
    ASSERT_EQ(Objektanzahl, 2);
    ASSERT_EQ(core::Objektart[1], core::artVerlauf);
    const core::Tpolygondaten& p = core::polygonsatz(1);
    EXPECT_EQ(p.verlaufart, m.code);
    EXPECT_EQ(p.anzahl, 9);
    EXPECT_EQ(p.anzahl2, 4);
    EXPECT_EQ(p.transparenz, 77);
    // stored from the frame's corner (100, 200)
    for (size_t k = 0; k < 9; ++k) {
      EXPECT_DOUBLE_EQ(p.punktex[k], xs[k] - 100) << k;
      EXPECT_DOUBLE_EQ(p.punktey[k], ys[k] - 200) << k;
    }
    ASSERT_EQ(core::Objektart[2], core::artLinie);
    EXPECT_DOUBLE_EQ(core::liniensatz(2).x2, 50);
    EXPECT_DOUBLE_EQ(core::liniensatz(2).y2, 60);
  }

  // Written before code 157 carried its first count: one outline of 4 points.
  for (const Symbolversion v : {Symbolversion::XIV, Symbolversion::FMW97}) {
    SCOPED_TRACE(int(v));
    leer();
    const bool eigen = v == Symbolversion::XIV;
    Bauer b(v, eigen ? 14 : 16);
    b.s.byte('V');
    b.s.u16(4);
    b.s.byte(157);
    b.s.i32(1);
    b.s.i32(2);
    for (double d : {0.0, 0.0, 8.0, 0.0, 8.0, 8.0, 0.0, 8.0}) b.s.f64(d);
    if (eigen) b.s.byte(0);
    b.linie(1, 2, 3, 4);
    ASSERT_EQ(symbolausdatenladen(eigen ? "a.kxs" : "a.SY2", b.fertig()), Symbolergebnis::geladen);
    ASSERT_EQ(Objektanzahl, 2);
    EXPECT_EQ(core::polygonsatz(1).anzahl, 4);
    EXPECT_EQ(core::polygonsatz(1).anzahl2, 4);
    EXPECT_DOUBLE_EQ(core::polygonsatz(1).punktex[2], 8);
    EXPECT_DOUBLE_EQ(core::liniensatz(2).x1, 1);
    EXPECT_DOUBLE_EQ(core::liniensatz(2).y2, 4);
  }
}

TEST_F(Symboldatei, HintergrundpaarNachVersion) {
  // "f" in 650 carries the background pair before the transparency byte, from 800 after it.
  for (Symbolversion v : {Symbolversion::v650, Symbolversion::v800}) {
    leer();
    Bauer b(v, 14);
    b.stil(-1);
    b.s.byte('-');
    b.s.i32(0x0000FF);
    b.s.byte(1);
    b.s.byte('f');
    b.s.u16(3);
    for (double w : {0.0, 0.0, 10.0, 0.0, 10.0, 10.0}) b.s.f64(w);
    b.s.text("Alpha77");
    b.s.byte(1);
    b.s.i32(0x00FF00);  // not used
    b.s.u16(0);
    b.s.byte(0);
    if (v == Symbolversion::v650) {
      b.s.i32(0xABCDEF);
      b.s.byte(1);
      b.s.byte(9);
    } else {
      b.s.byte(9);
      b.s.i32(0xABCDEF);
      b.s.byte(1);
    }
    ASSERT_EQ(symbolausdatenladen("s.kxs", b.fertig()), Symbolergebnis::geladen);
    ASSERT_EQ(Objektanzahl, 1);
    const auto& p = core::polygonsatz(1);
    EXPECT_EQ(p.kennwert, 0xABCDEF);
    EXPECT_EQ(p.kennbyte, 1);
    EXPECT_EQ(p.transparenz, 77);  // "Alpha" + number
    EXPECT_EQ(p.schraffur, "");
    EXPECT_EQ(p.farbe2, 0x0000FF);  // the fill colour, not the record's border colour
    EXPECT_EQ(p.mitrand, 1);
    EXPECT_EQ(Objektkennwert, 0);
  }
}

TEST_F(Symboldatei, GruppenTexteUndBemassungAelterFassung) {
  Bauer b(Symbolversion::v450, 14);
  b.s.byte('G');
  for (double w : {0.0, 0.0, 10.0, 10.0}) b.s.f64(w);
  b.s.text("Baum");
  b.linie(0, 0, 10, 10);
  b.s.byte('D');
  for (double w : {1.0, 2.0}) b.s.f64(w);
  b.s.f32(3.5f);
  b.s.f32(20);
  b.s.f32(0);
  b.s.byte(0);
  b.s.byte(0);  // no lines, still a font name
  b.s.text("Courier");
  b.s.byte('T');
  for (double w : {4.0, 5.0}) b.s.f64(w);
  b.s.f32(2);
  b.s.f32(0);
  b.s.f32(90);
  b.s.nullen(6);
  b.s.text("alt");
  b.s.text("Arial");
  b.s.byte('M');
  for (double w : {0.0, 0.0, 10.0, 0.0, 10.0, 2.0, 0.0, 0.0}) b.s.f64(w);
  b.s.byte(core::bemStrecke);
  b.s.f64(0);
  b.s.f64(0);
  b.s.text("");
  b.s.byte(1);
  b.s.byte(2);
  b.s.text("");
  b.s.f32(3);
  b.s.byte(2);
  b.s.f32(1.5f);
  b.s.byte(3);
  b.s.f32(1);
  b.s.f32(2);
  b.s.f32(3);
  b.s.text("ca. ");  // 450: texts, no three bytes
  b.s.text(" m");
  // group left open
  Masslinienstil = 7;
  Begrenzungsart = 0;
  Massschriftart = "Times";
  Textzeilen[1] = "bleibt";
  ASSERT_EQ(symbolausdatenladen("g.kxs", b.fertig()), Symbolergebnis::geladen);
  ASSERT_EQ(Objektanzahl, 6);
  EXPECT_EQ(core::Objektart[1], core::artGruppenanfang);
  EXPECT_EQ(core::holegruppenname(1), "Baum");
  EXPECT_EQ(core::Objektart[6], core::artGruppenende);
  EXPECT_EQ(core::Markiert[6], 1);
  EXPECT_EQ(core::textsatz(3).zeilenanzahl, 0);
  EXPECT_EQ(core::textsatz(3).schriftart, "Courier");
  EXPECT_EQ(core::textsatz(4).zeilen[1], "alt");
  EXPECT_EQ(core::textsatz(4).ausrichtung, 4);
  const auto& m = core::bemassungssatz(5);
  EXPECT_EQ(m.pfeilart, 1);
  EXPECT_EQ(m.schriftart, "Arial");
  EXPECT_EQ(m.linienstil, 1);
  EXPECT_EQ(m.vortext, "ca. ");
  EXPECT_EQ(m.nachtext, " m");
  // the user's settings are back
  EXPECT_EQ(Masslinienstil, 7);
  EXPECT_EQ(Begrenzungsart, 0);
  EXPECT_EQ(Massschriftart, "Times");
  EXPECT_EQ(Textzeilen[1], "bleibt");
  // one undo step takes the whole symbol away
  core::undoausfuehren();
  EXPECT_EQ(lebende(), 0);
}

TEST_F(Symboldatei, UnbekanntesFormat) {
  core::linieanlegen(0, 0, 0, 0, 1, 1, 0);
  core::Erstellstufe[1] = 1;
  Bauer b(Symbolversion::XIV, 14);
  b.linie(0, 0, 1, 1);
  const std::string d = b.fertig();
  for (const char* name : {"a.kxz", "a.bak", "ohne"}) {
    hinweise.clear();
    Symbolgeladen = 0;
    EXPECT_EQ(symbolausdatenladen(name, d), Symbolergebnis::unbekanntesformat);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Falsches Dateiformat");
    EXPECT_EQ(Symbolgeladen, 1);
    EXPECT_EQ(lebende(), 1);
  }
  EXPECT_TRUE(meldungen.shown.empty());
  // A 14-byte header read as 16 bytes still matches, the preamble is then two bytes late.
  EXPECT_NE(symbolausdatenladen("a.SY2", d), Symbolergebnis::unbekanntesformat);
}

TEST_F(Symboldatei, BeschaedigteDateien) {
  mustersymbol();
  allesmarkieren();
  Zwischenablagekopie = 1;
  const std::string gut = symboldatenerzeugen();
  Zwischenablagekopie = 0;
  // Cut at every offset: never a crash; either read as far as it goes or
  // stopped with the message; the user's attributes always come back.
  for (size_t n = 0; n < gut.size(); ++n) {
    leer();
    meldungen.shown.clear();
    Zeichenfarbe = 0x123456;
    const Symbolergebnis e = symbolausdatenladen("k.kxs", std::string_view(gut).substr(0, n));
    if (e == Symbolergebnis::fehler) {
      ASSERT_EQ(meldungen.shown.size(), 1u) << n;
      EXPECT_EQ(meldungen.shown[0].text, "Die gewählte Datei ist defekt und kann nicht verwendet werden.");
      EXPECT_EQ(Ladefehler, 1);
    } else {
      EXPECT_TRUE(meldungen.shown.empty()) << n;
    }
    EXPECT_EQ(Zeichenfarbe, 0x123456);
    EXPECT_EQ(Dateivorgang, 0);
    EXPECT_EQ(Ladevorgang, 0);
    EXPECT_EQ(Bildursprungx, test::Standardansicht().ursprungx);  // the view origin comes back
  }

  // Lying counts and sizes.
  auto kaputt = [&](auto&& saetze) {
    Bauer b(Symbolversion::XIV, 14);
    saetze(b.s);
    leer();
    meldungen.shown.clear();
    return symbolausdatenladen("k.kxs", b.s.daten());
  };
  EXPECT_EQ(kaputt([](Dateischreiber& s) { s.byte('F'), s.u16(65535), s.f64(1); }), Symbolergebnis::fehler);
  EXPECT_EQ(kaputt([](Dateischreiber& s) { s.byte('I'), s.nullen(32), s.u16(60000), s.u16(60000); }),
            Symbolergebnis::fehler);
  EXPECT_EQ(kaputt([](Dateischreiber& s) { s.byte('J'), s.nullen(32), s.i32(-5); }), Symbolergebnis::fehler);
  EXPECT_EQ(kaputt([](Dateischreiber& s) { s.byte('X'), s.text("a.png"), s.i32(0x7FFFFFFF); }),
            Symbolergebnis::fehler);
  EXPECT_EQ(kaputt([](Dateischreiber& s) { s.byte(0xDC), s.i32(4), s.bytes("BMxx"); }), Symbolergebnis::fehler);
  // an arc with angles far beyond one turn (the store would count them down forever)
  EXPECT_EQ(kaputt([](Dateischreiber& s) {
              s.byte('B');
              for (double w : {0.0, 0.0, 2.0, 2.0}) s.f64(w);
              s.f32(1e33f), s.f32(-8.5e9f), s.f32(NAN), s.byte(0);
            }),
            Symbolergebnis::geladen);
  ASSERT_EQ(Objektanzahl, 1);
  EXPECT_LT(std::fabs(core::bogensatz(1).startwinkel), 720.0f);
  // a broken metafile is taken as far as it goes
  EXPECT_EQ(kaputt([](Dateischreiber& s) { s.byte('J'), s.nullen(32), s.i32(4), s.bytes("abcd"); }),
            Symbolergebnis::geladen);
  EXPECT_EQ(Objektanzahl, 1);
  // a preview length that lies
  leer();
  std::string lang = gut;
  lang[14] = '\xF0';
  lang[17] = '\x7F';
  EXPECT_EQ(symbolausdatenladen("k.kxs", lang), Symbolergebnis::fehler);
  EXPECT_EQ(Objektanzahl, 0);
}

TEST_F(Symboldatei, DateiUndDienst) {
  testhilfe::Tempordner ordner;
  core::linieanlegen(0xFF, 0, px(10), py(10), px(20), py(30), 0);
  core::Erstellstufe[1] = 1;
  allesmarkieren();
  SaveDialog2.FileName = ordner.datei("Baum.KXS");
  symbolspeichern();
  leer();
  symboldateiinstallieren();
  core::Tinfo.OpenDialog2.FileName = SaveDialog2.FileName;
  core::fensterdienste().symbolladen();
  EXPECT_EQ(Symbolgeladen, 1);
  ASSERT_EQ(Objektanzahl, 3);  // the group around the line
  EXPECT_DOUBLE_EQ(core::liniensatz(2).y2, 20);
  // a missing file: the failure message, nothing added
  core::Tinfo.OpenDialog2.FileName = ordner.datei("fehlt.kxs");
  leer();
  symbolladen();
  EXPECT_EQ(Objektanzahl, 0);
  EXPECT_EQ(meldungen.shown.size(), 1u);
  core::fensterdienste().symbolladen = nullptr;
}

// A symbol is placed from the world values of its file: whatever view it is
// read in, its entries get those values bit for bit, not divided by the zoom
// and multiplied back.
TEST_F(Symboldatei, JedeAnsichtLiestDieselbenWeltpunkte) {
  std::mt19937_64 zufall(72);
  std::uniform_real_distribution<double> welt(-3000.0, 3000.0);
  auto w = [&] { return welt(zufall); };
  core::linieanlegen(0x10, 0, 0, 0, 10, 10, 0);
  core::setzelinie(Objektanzahl, w(), w(), w(), w());
  core::Punktanzahl = 3;
  for (int k = 1; k <= 3; ++k) core::Punktx[k] = core::Punkty[k] = 10 * k;
  core::polygonanlegen(0x20, 0);
  for (int k = 1; k <= 7; ++k) core::Punktx[k] = w(), core::Punkty[k] = w();
  core::setzepolygonpunkte(Objektanzahl, 7);
  core::bezieranlegen(0x30, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0);
  core::setzebezier(Objektanzahl, w(), w(), w(), w(), w(), w(), w(), w());
  core::bogenanlegen(0x40, 0, 50, 50, 10, 10, 0, 90, 0, 0);
  core::setzebogen(Objektanzahl, w(), w(), std::fabs(w()) + 1, std::fabs(w()) + 1, 10, 200, 0);
  Textzeilen[1] = "Tür";
  Textformate[1] = "000";
  core::textanlegen("Arial", 1, 5, 5, 40, 3.5f, 0, 1, 0x50, 0, 0, 0, 0, 100);
  core::textsatz(Objektanzahl).x = w();
  core::textsatz(Objektanzahl).y = w();
  Eingabetext = "";
  core::bemassunganlegen(core::bemStrecke, 0x60, 0, 0, 10, 0, 10, 5, 0, 5, 0, 0);
  core::setzebemassungspunkte(Objektanzahl, w(), w(), w(), w(), w(), w(), w(), w());
  core::bitmapanlegen(0, platform::Image(4, 4), 0, 0, 4, 0, 0, 4, 0);
  core::setzebitmaplage(Objektanzahl, w(), w(), w(), w(), w(), w());
  for (int32_t i = 1; i <= Objektanzahl; ++i) core::Erstellstufe[i] = 1;
  allesmarkieren();
  const std::string daten = symboldatenerzeugen();

  // The entries as a drawing file holds them, after the symbol was read.
  auto gelesen = [&](const test::Testansicht& ansicht) {
    leer();
    core::Undoschritt = 1;
    test::Ansichtsetzen sicht(ansicht);
    EXPECT_EQ(symbolausdatenladen("t.kxs", daten), Symbolergebnis::geladen);
    EXPECT_EQ(Zoomfaktor, ansicht.zoom) << "the view is back";
    EXPECT_EQ(Bildursprungx, ansicht.ursprungx);
    Dateischreiber s;
    Schreibkontext k;
    for (int32_t i = 1; i <= Objektanzahl; ++i)
      if (core::imzeichnungsstand(i)) objektsatzschreiben(i, s, k);
    return s.daten();
  };
  // At zoom 1 and origin 0 the division by the zoom loses nothing.
  const test::Testansicht& schlicht = test::Testansichten[std::size(test::Testansichten) - 1];
  ASSERT_EQ(schlicht.zoom, 1);
  const std::string soll = gelesen(schlicht);
  ASSERT_GT(soll.size(), 100u);
  for (const test::Testansicht& ansicht : test::Testansichten) EXPECT_EQ(gelesen(ansicht), soll) << ansicht.name;
}

// Whole circles and ellipses from any start go through the symbol format
// (that of the clipboard) whole in every view, their start and sweep kept,
// also where the end was stored a float step beside start + 360; arcs near a
// turn keep their own angles.
TEST_F(Symboldatei, GanzeBoegenBleibenGanz) {
  core::Undoschritt = 1;
  test::ganzeboegenanlegen([](double x, double y, double rx, double ry) {
    core::bogenanlegen(0x40, 0, px(x), py(y), pl(rx), pl(ry), 0, 90, 0, 0);
    core::Erstellstufe[Objektanzahl] = 1;
  });
  allesmarkieren();
  const std::string daten = symboldatenerzeugen();
  for (const test::Testansicht& ansicht : test::Testansichten) {
    leer();
    core::Undoschritt = 1;
    test::Ansichtsetzen sicht(ansicht);
    ASSERT_EQ(symbolausdatenladen("t.kxs", daten), Symbolergebnis::geladen) << ansicht.name;
    test::ganzeboegenpruefen(1, ansicht.name);
  }
}

}  // namespace
