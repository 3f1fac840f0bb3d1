#include <gtest/gtest.h>

#include <stdexcept>

#include "core/dienste.h"
#include "core/global.h"
#include "core/markierung.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/gruppieren.h"
#include "core/objektdaten.h"
#include "core/projektdaten.h"
#include "platform/png.h"
#include "core/sichttransformation.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;
using kv::platform::Image;

namespace {

class Texte : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    kv::test::leerezeichnung(3, 4);
    Funktionscode = 0;
    Fuellungschalter = 0;
    Maskenaus = 0;
    Undoschritt = 1;
    Platzhalteranzeige = 0;
    for (auto& s : Textzeilen) s.clear();
    for (auto& s : Textformate) s.clear();
  }
  void TearDown() override {
    kv::core::zeichnungleeren();
    Undoschritt = 0;
    Funktionscode = 0;
    for (auto& zeile : kv::core::Projektdaten.Zellen) zeile = {};
  }

  // Adds a text of the given lines (formats all "0") and stamps it.
  static void text(std::initializer_list<const char*> zeilen, float hoehe = 10, float breite = 50,
                   float winkel = 0, uint8_t abstand = 100) {
    int32_t n = 0;
    for (const char* z : zeilen) {
      ++n;
      Textzeilen[n] = z;
      Textformate[n] = std::string(std::string(z).size(), '0');
    }
    // at the world origin, handed over in pixels of the view
    textanlegen("Arial", n, pixelx(0), pixely(0), breite, hoehe, winkel, 0, 0, 0, 0, 0, 0, abstand);
    stempeln();
  }
  static void stempeln() {
    setzeerstellstempel(Objektanzahl, Undoschritt);
    setzesicherungsstempel(Objektanzahl, 0);
  }
  static void linie(double x1, double y1, double x2, double y2) {
    linieanlegen(0, 0, pixelx(x1), pixely(y1), pixelx(x2), pixely(y2), 0);
    stempeln();
  }
  static Image bild(int32_t w, int32_t h, uint32_t farbe) {
    Image b(w, h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) b.setPixel(x, y, farbe);
    return b;
  }
};

TEST_F(Texte, NewTextLinesAreCleaned) {
  struct Fall {
    const char *zeile, *format, *zeile2, *format2;
  };
  const Fall faelle[] = {
      {"ab\r", "123", "ab", "12"},      // carriage return at the end
      {"a\rb", "1", "ab", "10"},        // in the middle, format too short
      {"a\rb\r", "1234", "ab\r", "134"},  // only the first one goes
      {"abc", "12345", "abc", "123"},   // format cut to the line
      {"", "77", "", ""},
      {"\xC3\xA4x", "1", "\xC3\xA4x", "10"},  // one code per character, not per byte
  };
  int32_t n = 0;
  for (const Fall& f : faelle) {
    ++n;
    Textzeilen[n] = f.zeile;
    Textformate[n] = f.format;
  }
  textanlegen("Arial", n, 0, 0, 50, 3.5, 0, 0, 0, 0, 0, 0, 0, 0);
  const Tfliestextdaten& s = textsatz(1);
  ASSERT_EQ(s.zeilenanzahl, n);
  for (int32_t k = 1; k <= n; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(s.zeilen[k], faelle[k - 1].zeile2);
    EXPECT_EQ(s.formate[k], faelle[k - 1].format2);
    EXPECT_EQ(Textzeilen[k], faelle[k - 1].zeile2);  // the exchange area is cleaned itself
    EXPECT_EQ(Textformate[k], faelle[k - 1].format2);
  }
}

TEST_F(Texte, AddersFillTheRecord) {
  Zoomfaktor = 2;
  Bildursprungx = 100;
  Bildursprungy = 200;
  Textzeilen[1] = "Hallo";
  Textformate[1] = "00000";
  textanlegen("Arial", 1, 10, 20, -40, 3.5, 30, 2, 255, 65280, 7, 8, 9, 0);
  ASSERT_EQ(Objektanzahl, 1);
  EXPECT_EQ(Objektart[1], artText);
  const Tfliestextdaten& s = textsatz(1);
  EXPECT_EQ(s.x, 120.0);
  EXPECT_EQ(s.y, 240.0);
  EXPECT_FLOAT_EQ(s.rahmenbreite, 40);
  EXPECT_FLOAT_EQ(s.breite2, -40);
  EXPECT_FLOAT_EQ(s.texthoehe, 3.5);
  EXPECT_FLOAT_EQ(s.winkel, 30);
  EXPECT_EQ(s.ausrichtung, 2);
  EXPECT_EQ(s.farbe, 255);
  EXPECT_EQ(s.hintergrundfarbe, 65280);
  EXPECT_EQ(s.stil1, 7);
  EXPECT_EQ(s.stil2, 8);
  EXPECT_EQ(s.benutzer, 9);
  EXPECT_EQ(s.schriftart, "Arial");
  EXPECT_EQ(s.folie, 4);
  EXPECT_EQ(s.planteil, 3);
  EXPECT_EQ(Geaendert, 1);

  kommentaranlegen("Arial", 1, 0, 0, 10, 2, 0, 0, 0, 0, 0, 0, 5, 0);
  EXPECT_EQ(Objektart[2], artKommentar);
  EXPECT_EQ(textsatz(2).benutzer, 5);

  // more lines than a record holds are cut to 255
  for (int k = 1; k <= 256; ++k) Textzeilen[k] = "z";
  textanlegen("Arial", 300, 0, 0, 10, 2, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(textsatz(3).zeilenanzahl, 255);
  EXPECT_EQ(textsatz(3).zeilen[255], "z");
}

TEST_F(Texte, FormatGetterAndSetters) {
  text({"eins"}, 10, 50, 0, 0);
  std::string schrift;
  float h = 0, w = 0, a = 0;
  uint8_t aus = 9, s1 = 9, s2 = 9, ben = 9, abstand = 0;
  holetextformat(1, schrift, h, w, a, aus, s1, s2, ben, abstand);
  EXPECT_EQ(schrift, "Arial");
  EXPECT_FLOAT_EQ(h, 10);
  EXPECT_FLOAT_EQ(w, 50);
  EXPECT_EQ(abstand, 100);  // stored 0 reads 100
  EXPECT_EQ(textsatz(1).zeilenabstand, 0);

  setzetextformat(1, "Courier", 5, 20, 45, 1, 2, 3, 4, 150);
  holetextformat(1, schrift, h, w, a, aus, s1, s2, ben, abstand);
  EXPECT_EQ(schrift, "Courier");
  EXPECT_FLOAT_EQ(a, 45);
  EXPECT_EQ(aus, 1);
  EXPECT_EQ(ben, 4);
  EXPECT_EQ(abstand, 150);
  setzetextbreite(1, 33);
  EXPECT_FLOAT_EQ(textsatz(1).rahmenbreite, 33);

  // other kinds: outputs and records untouched
  linie(0, 0, 1, 1);
  schrift = "unverändert";
  setzetextformat(2, "Courier", 5, 20, 45, 1, 2, 3, 4, 150);
  holetextformat(2, schrift, h, w, a, aus, s1, s2, ben, abstand);
  EXPECT_EQ(schrift, "unverändert");
}

TEST_F(Texte, RewriteAndReadBackLines) {
  text({"a", "b", "c"});
  Zoomfaktor = 2;
  Bildursprungx = 1000;  // not applied by setzetext
  Textzeilen[1] = "neu\r";
  Textformate[1] = "1";
  setzetext(1, "Times", 5, 6, 70, 4, 90, 1, 1, 9, 8, 1, 2, 3, 110);
  const Tfliestextdaten& s = textsatz(1);
  EXPECT_EQ(s.x, 10.0);
  EXPECT_EQ(s.y, 12.0);
  EXPECT_EQ(s.zeilenanzahl, 1);
  EXPECT_EQ(s.zeilen[1], "neu\r");  // taken as it is
  EXPECT_EQ(s.formate[1], "1");
  EXPECT_EQ(s.farbe, 9);

  Textzeilen[2] = "alt";
  double x, y;
  int32_t n;
  holetextzeilen(1, x, y, n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(x, 10.0);
  EXPECT_EQ(Textzeilen[1], "neu\r");
  holetextzeilen2(1, x, y, n);
  EXPECT_EQ(Textzeilen2[1], "neu\r");
  EXPECT_EQ(Textformate2[1], "1");
}

TEST_F(Texte, BackgroundBitInFormatCodes) {
  Textzeilen[1] = "abcd";
  Textformate[1] = "0G1H";
  Textzeilen[2] = "x";
  Textformate[2] = "A";  // 10
  textanlegen("Arial", 2, 0, 0, 10, 2, 0, 0, 0, 0, 0, 0, 0, 0);
  texthinterlegen(1, 1, 0x123456);
  EXPECT_EQ(textsatz(1).formate[1], "GGHH");
  EXPECT_EQ(textsatz(1).formate[2], "Q");  // 26
  EXPECT_EQ(textsatz(1).hintergrundfarbe, 0x123456);
  texthinterlegen(1, 0, 0);
  EXPECT_EQ(textsatz(1).formate[1], "0011");
  EXPECT_EQ(textsatz(1).formate[2], "A");
}

TEST_F(Texte, TextFrame) {
  struct Fall {
    float winkel;
    uint8_t abstand;
    int zeilen;
    double x[4], y[4];
  };
  const Fall faelle[] = {
      {0, 100, 1, {0, 50, 50, 0}, {0, 0, 15.18, 15.18}},
      {0, 0, 1, {0, 50, 50, 0}, {0, 0, 15.18, 15.18}},  // spacing 0 reads 100
      {0, 200, 2, {0, 50, 50, 0}, {0, 0, 60.72, 60.72}},
      {90, 100, 1, {0, 0, 15.18, 15.18}, {0, -50, -50, 0}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << f.winkel << " " << int(f.abstand));
    kv::core::zeichnungleeren();
    if (f.zeilen == 1)
      text({"Zeile"}, 10, 50, f.winkel, f.abstand);
    else
      text({"Zeile", "zwei"}, 10, 50, f.winkel, f.abstand);
    double x[4], y[4];
    holetextrahmen(1, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(x[k], f.x[k], 1e-9);
      EXPECT_NEAR(y[k], f.y[k], 1e-9);
    }
  }
}

TEST_F(Texte, PlaceholderFrameIsAsWideAsItsReplacement) {
  auto& zellen = kv::core::Projektdaten.Zellen;
  zellen[2] = {"$BauhName", "Stadtwerke Süd", "Auftraggeber Name"};
  zellen[34] = {"$Datum", "egal", "Datum"};
  zellen[50] = {"$Spaet", "0123456789", "nicht im Bereich"};
  struct Fall {
    const char* zeile;
    uint8_t anzeige;
    double breite;
  };
  const Fall faelle[] = {
      {"$BauhName", 0, 9 * 1.38 * 0.6},   // the placeholder itself
      {"$BauhName", 1, 14 * 1.38 * 0.6},  // the value, umlauts counted once
      {"$Datum", 1, 10 * 1.38 * 0.6},     // today's date dd.mm.yyyy
      {"$Spaet", 1, 50},                  // rows above 48 are no placeholders
      {"Text", 1, 50},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    kv::core::zeichnungleeren();
    Platzhalteranzeige = f.anzeige;
    text({f.zeile}, 1, 50);
    double x[4], y[4];
    holetextrahmen(1, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
    EXPECT_NEAR(x[1], f.breite, 1e-9);
  }
}

TEST_F(Texte, GroupBracketsAndBounds) {
  linie(0, 0, 10, 10);  // 1: outside the group
  Rahmenlinks = -1;
  Rahmenunten = -2;
  Rahmenrechts = -3;
  Rahmenoben = -4;
  neuerGruppenname = "Tür";
  kv::core::gruppenanfanganfuegen();  // 2
  stempeln();
  EXPECT_EQ(Objektart[2], artGruppenanfang);
  EXPECT_EQ(gruppensatz(2).x1, -1.0);
  EXPECT_EQ(gruppensatz(2).planteil, 3);
  EXPECT_EQ(holegruppenname(2), "Tür");
  linie(20, 30, 25, 35);  // 3
  kv::core::gruppenanfanganfuegen();  // 4: nested group
  stempeln();
  linie(-5, 40, 0, 50);  // 5
  kv::core::gruppenendeanfuegen();  // 6
  stempeln();
  EXPECT_EQ(Objektart[6], artGruppenende);
  EXPECT_EQ(Objektindex[6], 0);
  linie(1000, 1000, 2000, 2000);  // 7: retired, does not count
  setzeerstellstempel(7, -1);
  kv::core::gruppenendeanfuegen();  // 8
  stempeln();

  setzemarkierung(1, 1);
  Markierungaktiv = 1;
  gruppengrenzenvomende(8);
  double x1, y1, x2, y2;
  holegruppe(2, x1, y1, x2, y2);
  EXPECT_EQ(x1, -5.0);
  EXPECT_EQ(y1, 30.0);
  EXPECT_EQ(x2, 25.0);
  EXPECT_EQ(y2, 50.0);
  EXPECT_EQ(Gruppenname, "Tür");
  EXPECT_EQ(gruppensatz(4).x1, -1.0);  // the nested group is not touched
  // the marks are as before
  EXPECT_EQ(Markiert[1], 1);
  for (int32_t i = 2; i <= 8; ++i) EXPECT_EQ(Markiert[i], 0) << i;
  EXPECT_EQ(Gruppenbearbeitung, 0);

  gruppengrenzenvomende(6);
  EXPECT_EQ(gruppensatz(4).x1, -5.0);
  EXPECT_EQ(gruppensatz(4).y2, 50.0);

  setzegruppenname(2, "Fenster");
  EXPECT_EQ(holegruppenname(2), "Fenster");
}

TEST_F(Texte, GroupBoundsWhileReadingLeaveMembersMarked) {
  linie(0, 0, 1, 1);  // 1
  kv::core::gruppenanfanganfuegen();  // 2
  stempeln();
  double vorher = gruppensatz(2).x1;
  linie(5, 5, 6, 6);  // 3
  linie(7, 7, 8, 8);  // 4
  setzeerstellstempel(4, -1);  // retired entries are marked too
  kv::core::gruppenendeanfuegen();  // 5
  stempeln();
  setzemarkierung(1, 1);
  // the selection unit's evaluation, as far as the bounds go
  markierungauswertendienst = [] {
    kv::core::grenzenzuruecksetzen();
    for (int32_t i = 1; i <= Objektanzahl; ++i)
      if (Markiert[i] && imzeichnungsstand(i)) kv::core::eintraggrenzenerweitern(i);
  };
  Gruppeneinlesen = 1;
  gruppengrenzenvomende(5);
  markierungauswertendienst = nullptr;
  EXPECT_EQ(Gruppeneinlesen, 0);
  EXPECT_EQ(Markiert[1], 0);
  EXPECT_EQ(Markiert[2], 1);
  EXPECT_EQ(Markiert[3], 1);
  EXPECT_EQ(Markiert[4], 1);
  EXPECT_EQ(Markiert[5], 0);
  EXPECT_EQ(gruppensatz(2).x1, vorher);
  EXPECT_EQ(Rahmenlinks, 5.0);
  EXPECT_EQ(Rahmenrechts, 6.0);
}

TEST_F(Texte, PartlyMarkedGroup) {
  linie(0, 0, 1, 1);  // 1
  kv::core::gruppenanfanganfuegen();  // 2
  stempeln();
  kv::core::gruppenanfanganfuegen();  // 3
  stempeln();
  linie(0, 0, 1, 1);  // 4
  kv::core::gruppenendeanfuegen();  // 5
  stempeln();
  kv::core::gruppenendeanfuegen();  // 6
  stempeln();
  struct Fall {
    std::vector<int32_t> markiert;
    bool teilweise;
  };
  const Fall faelle[] = {
      {{}, false},
      {{1}, false},
      {{4}, true},
      {{3, 4, 5}, true},  // the inner group is whole, the outer is not
      {{2, 3, 4, 5, 6}, false},
  };
  for (const Fall& f : faelle) {
    for (int32_t i = 1; i <= 6; ++i) Markiert[i] = 0;
    for (int32_t i : f.markiert) Markiert[i] = 1;
    EXPECT_EQ(gruppenteilweisemarkiert(), f.teilweise) << f.markiert.size();
  }
}

TEST_F(Texte, BitmapKindDependsOnFillTool) {
  struct Fall {
    uint16_t werkzeug;
    uint8_t schalter;
    uint8_t art;
  };
  const Fall faelle[] = {{0, 0, artBitmap}, {141, 0, artFuellung}, {0, 1, artFuellung}, {140, 0, artBitmap}};
  for (const Fall& f : faelle) {
    Funktionscode = f.werkzeug;
    Fuellungschalter = f.schalter;
    bitmapanlegen(0, bild(2, 2, 0xFF), 1, 2, 3, 4, 5, 6, 1);
    EXPECT_EQ(Objektart[Objektanzahl], f.art);
    EXPECT_EQ(Fuellungschalter, 0);
  }
  // from a stream: the switch decides and stays
  Funktionscode = 141;
  Fuellungschalter = 0;
  bitmapausstromanlegen(0, kv::platform::pngEncode(bild(1, 1, 0), 1), 0, 0, 1, 1, 0, 1, 0);
  EXPECT_EQ(Objektart[Objektanzahl], artBitmap);
  Fuellungschalter = 1;
  bitmapausstromanlegen(0, kv::platform::pngEncode(bild(1, 1, 0), 1), 0, 0, 1, 1, 0, 1, 0);
  EXPECT_EQ(Objektart[Objektanzahl], artFuellung);
  EXPECT_EQ(Fuellungschalter, 1);
}

TEST_F(Texte, BitmapImageIsDecodedOnceAndReplaced) {
  Zoomfaktor = 2;
  Bildursprungx = 500;  // no origin for bitmaps
  const Image rot = bild(3, 2, 0x0000FF);
  bitmapanlegen(0, rot, 1, 2, 3, 4, 5, 6, 1);
  const tbitmapdaten& s = bitmapsatz(1);
  EXPECT_EQ(s.bildkopiegueltig, 0);
  EXPECT_TRUE(s.maskenstrom.empty());
  EXPECT_EQ(s.planteil, 3);
  double p[6];
  uint8_t maske = 0;
  holebitmapvoll(1, p[0], p[1], p[2], p[3], p[4], p[5], maske);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(p[k], 2.0 * (k + 1));
  EXPECT_EQ(maske, 1);

  Image b;
  holebitmap(1, p[0], p[1], p[2], p[3], p[4], p[5], maske, b);
  EXPECT_EQ(b, rot);
  EXPECT_EQ(s.bildkopiegueltig, 1);
  // the second decode reads the kept copy, not the stream
  bitmapsatz(1).bildstrom = {1, 2, 3};
  Image c;
  holebitmapbild(1, c, maske);
  EXPECT_EQ(c, rot);

  const Image blau = bild(2, 2, 0xFF0000);
  setzebitmap(1, blau);
  EXPECT_EQ(s.bildkopiegueltig, 0);
  holebitmapbild(1, c, maske);
  EXPECT_EQ(c, blau);
  EXPECT_EQ(s.bildkopiegueltig, 1);

  setzebitmaplage(1, 9, 8, 7, 6, 5, 4);
  holebitmaplage(1, p[0], p[1], p[2], p[3], p[4], p[5]);
  EXPECT_EQ(p[0], 9.0);
  EXPECT_EQ(p[5], 4.0);
}

TEST_F(Texte, DamagedImageRaisesToTheCaller) {
  bitmapausstromanlegen(0, {0x89, 'P', 'N', 'G', 0, 0}, 0, 0, 1, 1, 0, 1, 0);
  Image b;
  uint8_t maske;
  EXPECT_THROW(holebitmapbild(1, b, maske), std::runtime_error);
  double p[6];
  EXPECT_THROW(holebitmap(1, p[0], p[1], p[2], p[3], p[4], p[5], maske, b), std::runtime_error);
  EXPECT_EQ(bitmapsatz(1).bildkopiegueltig, 0);
}

TEST_F(Texte, BitmapMasks) {
  bitmapanlegen(0, bild(2, 2, 0), 0, 0, 1, 1, 0, 1, 0);
  bitmapanlegen(0, bild(2, 2, 0), 0, 0, 1, 1, 0, 1, 0);
  Fuellungschalter = 1;
  bitmapanlegen(0, bild(2, 2, 0), 0, 0, 1, 1, 0, 1, 0);
  EXPECT_FALSE(bitmaphatmaske(1));

  const Image maske = bild(2, 2, 0xFFFFFF);
  for (int32_t i = 1; i <= 3; ++i) setzebitmapmaske(i, &maske);
  EXPECT_EQ(bitmapsatz(1).hatmaske, 1);
  EXPECT_EQ(bitmapsatz(1).maskeaktiv, 1);
  EXPECT_TRUE(bitmaphatmaske(1));
  EXPECT_FALSE(bitmaphatmaske(3));  // fills never
  Maskenaus = 1;
  EXPECT_FALSE(bitmaphatmaske(1));
  Maskenaus = 0;
  EXPECT_EQ(holebitmapmaske(1), maske);
  std::vector<uint8_t> strom{9};
  EXPECT_EQ(holebitmapmaskenstrom(1, strom), 1);
  EXPECT_EQ(strom, bitmapsatz(1).maskenstrom);

  setzebitmapmaske(1, nullptr);
  EXPECT_EQ(bitmapsatz(1).hatmaske, 0);
  EXPECT_EQ(bitmapsatz(1).maskeaktiv, 0);
  EXPECT_EQ(bitmapsatz(2).hatmaske, 1);  // no other entry
  EXPECT_EQ(bitmapsatz(2).maskeaktiv, 1);
  setzebitmapmaskenflag(2, 0);
  EXPECT_EQ(bitmapsatz(2).maskeaktiv, 0);
  EXPECT_TRUE(bitmaphatmaske(2));
}

}  // namespace
