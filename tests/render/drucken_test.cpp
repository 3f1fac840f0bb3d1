// Printing sheets through Qt's PDF printer: page count, page size and where
// the sheet's lines land on the paper (the PDF rendered back with pdftoppm).
#include <gtest/gtest.h>

#include "core/sichttransformation.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dateilesen.h"
#include "dateiwahl.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/dienste.h"
#include "core/fuellattribute.h"
#include "core/kurven.h"
#include "core/markierung.h"
#include "platform/drucker.h"
#include "platform/filedialog.h"
#include "platform/image.h"
#include "platform/messagebox.h"
#include "platform/png.h"
#include "platform/qtanwendung.h"
#include "render/drucken.h"
#include "render/fuellung.h"
#include "render/schraffur.h"
#include "render/renderer.h"
#include "render/renderer_dienste.h"
#include "testzeichnung.h"

using namespace kv::global;
using kv::platform::Image;
using kv::platform::MessageBoxRecorder;
using kv::platform::MsgResult;

namespace {

std::string ausgabe(const std::string& befehl) {
  std::string text;
  if (FILE* p = popen(befehl.c_str(), "r")) {
    char puffer[512];
    while (fgets(puffer, sizeof puffer, p)) text += puffer;
    pclose(p);
  }
  return text;
}

class Drucken : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand;
  void SetUp() override {
    kv::testhilfe::qtAnwendung();
    ordner_ = std::filesystem::temp_directory_path() /
              ("kv_drucken_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(ordner_);
    std::filesystem::create_directories(ordner_);
    datei_ = (ordner_ / "druck.pdf").string();

    kv::test::leerezeichnung();
    kv::core::Undoschritt = 5;
    Nurmarkierte = Markierungdrucken = Auswahldrucken = Metafileexportaktiv = Nurplanteil = Nurfolie = 0;
    Allesichtbarmodus = Anzeigemodus = 0;
    Planteilfolie.fill(1);
    Folienmodus.fill(0);
    Symbolanzeige = Bemassungsanzeige = Polygonanzeige = Bitmapanzeige = Verlaufanzeige = 1;
    Flaechenanzeige = Kommentaranzeige = Textanzeige = Hilfslinienanzeige = Linienanzeige = 1;
    Markerpunktanzeige = Schraffuranzeige = 1;
    Markierungaktiv = 0;
    Markierfarbmodus = 3;
    Stiftanzeige = 1;
    Mindeststiftbreite = 0;
    Massstab = 1;
    Stiftbreite.fill(0.25);
    Druckmethode = 0;
    Segmentgroesse = 1;
    Angepasstdrucken = 0;
    Seitenstossmarken = 0;
    Druckmeldungenaus = 0;
    Druckausgabe = 1;
    Blattrandanzeige = 0;
    Druckrandaktiv = 0;
    Heftrandlinks = 0;
    Blattanzahl = 1;
    aktuellesBlatt = 1;
    blatt(210, 297);
    Zeichnungsbreite = 5000;
    Zeichnungshoehe = 4000;
    kv::render::Bandspeichergrenze = 0;
    kv::render::fortschrittgeaendert = nullptr;
  }
  void TearDown() override {
    kv::platform::keindruckerwaehlen();
    kv::render::Bandspeichergrenze = 0;
    Druckausgabe = 0;
    kv::test::leerezeichnung();
    std::filesystem::remove_all(ordner_);
  }

  void blatt(int32_t breite, int32_t hoehe, int32_t x = 0, int32_t y = 0) {
    Blattx = x;
    Blatty = y;
    Blattbreite = breite;
    Blatthoehe = hoehe;
    Blattdaten[1] = {x, y, breite, hoehe};
  }
  // A black line in world millimetres (made in the standard view).
  void linie(double x1, double y1, double x2, double y2) {
    kv::core::linieanlegen(0, 0, kv::core::pixelx(x1), kv::core::pixely(y1), kv::core::pixelx(x2),
                           kv::core::pixely(y2), 0);
    kv::core::Erstellstufe[kv::core::Objektanzahl] = 1;
  }
  void drucker(int32_t dpi, double rand = 0, double breite = 210, double hoehe = 297) {
    kv::platform::pdfdruckerwaehlen(datei_, dpi, breite, hoehe, rand);
  }

  int seiten() {
    const std::string info = ausgabe("pdfinfo '" + datei_ + "' 2>/dev/null");
    const auto p = info.find("Pages:");
    return p == std::string::npos ? 0 : std::stoi(info.substr(p + 6));
  }
  std::string seitengroesse() {
    const std::string info = ausgabe("pdfinfo '" + datei_ + "' 2>/dev/null");
    const auto p = info.find("Page size:");
    if (p == std::string::npos) return {};
    const auto a = info.find_first_not_of(' ', p + 10);
    return info.substr(a, info.find(" pts", a) - a);
  }
  // Page `nr` rendered at `dpi` without smoothing.
  Image seite(int nr, int dpi = 72) {
    const std::string ziel = (ordner_ / ("seite" + std::to_string(nr))).string();
    ausgabe("pdftoppm -r " + std::to_string(dpi) + " -aa no -aaVector no -png -singlefile -f " +
            std::to_string(nr) + " -l " + std::to_string(nr) + " '" + datei_ + "' '" + ziel + "'");
    const std::string daten = kv::test::dateiLesen(ziel + ".png");
    Image bild;
    EXPECT_TRUE(kv::platform::pngDecode(reinterpret_cast<const uint8_t*>(daten.data()), daten.size(), bild)) << ziel;
    return bild;
  }
  static bool dunkel(const Image& b, int x, int y) {
    if (x < 0 || y < 0 || x >= b.width() || y >= b.height()) return false;
    const uint32_t c = b.pixel(x, y);
    return (c & 0xFF) < 128 && ((c >> 8) & 0xFF) < 128 && ((c >> 16) & 0xFF) < 128;
  }
  // Dark pixels in the columns x0..x1 of row y (or the rows of column x).
  static bool dunkelinzeile(const Image& b, int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x)
      if (dunkel(b, x, y)) return true;
    return false;
  }
  static bool dunkelinspalte(const Image& b, int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
      if (dunkel(b, x, y)) return true;
    return false;
  }
  // The dark pixels as dunkel sees them, a byte a pixel, row after row; the
  // rows are read through their bytes (the test is built without optimisation).
  static std::vector<uint8_t> dunkelmaske(const Image& b) {
    std::vector<uint8_t> m(size_t(b.width()) * size_t(b.height()));
    uint8_t* z = m.data();
    for (int y = 0; y < b.height(); ++y) {
      const uint8_t* q = b.scanLine(y);
      for (int x = 0; x < b.width(); ++x, q += 3) *z++ = q[0] < 128 && q[1] < 128 && q[2] < 128;
    }
    return m;
  }
  static int dunkelzahl(const Image& b) {
    const std::vector<uint8_t> m = dunkelmaske(b);
    int n = 0;
    for (const uint8_t* p = m.data(); p != m.data() + m.size(); ++p) n += *p;
    return n;
  }

  std::filesystem::path ordner_;
  std::string datei_;
};

// 1 mm at 72 dpi
constexpr double mm = 72 / 25.4;

TEST_F(Drucken, EmptyDrawingPrintsNothingAndSaysNothing) {
  drucker(72);
  MessageBoxRecorder meldungen;
  kv::render::blattdrucken(1, 1);
  EXPECT_TRUE(meldungen.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(datei_));
  EXPECT_EQ(Druckjobaktiv, 0);
}

TEST_F(Drucken, A4SheetOnA4PaperLandsOnThePapersCorner) {
  // 10 mm unprintable margin: the physical offset moves the picture back
  drucker(300, 10);
  linie(30, 0, 30, 297);  // x = 30 mm
  linie(0, 50, 210, 50);  // y = 50 mm
  MessageBoxRecorder meldungen;
  kv::render::blattdrucken(1, 1);
  EXPECT_TRUE(meldungen.shown.empty());
  ASSERT_EQ(seiten(), 1);
  EXPECT_EQ(seitengroesse(), "595 x 842");
  EXPECT_NEAR(Druckrandx, 10, 0.1);
  const Image b = seite(1);
  ASSERT_EQ(b.width(), 595);
  const int x = int(30 * mm), y = int(50 * mm);
  EXPECT_TRUE(dunkelinzeile(b, 400, x - 1, x + 1));
  EXPECT_TRUE(dunkelinspalte(b, 300, y - 1, y + 1));
  EXPECT_FALSE(dunkelinzeile(b, 400, 0, x - 3));
  EXPECT_FALSE(dunkelinzeile(b, 400, x + 3, 594));
  // the job's state is given back
  EXPECT_EQ(Zeichnungsbreite, 5000);
  EXPECT_EQ(Druckversatzx, 0);
  EXPECT_EQ(Druckjobaktiv, 0);
}

TEST_F(Drucken, LargeSheetPrintsOnTheSmallerGridAfterConfirmation) {
  blatt(841, 594);
  drucker(72);
  Seitenstossmarken = 1;
  linie(300, 0, 300, 594);   // second column, 3 mm into the page
  linie(0, 200, 841, 200);   // first row
  MessageBoxRecorder meldungen;
  meldungen.answers = {MsgResult::No};
  kv::render::blattdrucken(1, 1);
  ASSERT_EQ(meldungen.shown.size(), 1u);
  // 2384 x 1684 pixels: portrait 5 x 2 pages, landscape 3 x 3
  EXPECT_EQ(meldungen.shown[0].text, "Kartevo wird jetzt 9 Seiten drucken. Wollen Sie das wirklich?");
  EXPECT_FALSE(std::filesystem::exists(datei_));

  meldungen.shown.clear();
  meldungen.answers = {MsgResult::Yes};
  kv::render::blattdrucken(1, 1);
  EXPECT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(Seitenspalten, 3);
  EXPECT_EQ(Seitenzeilen, 3);
  ASSERT_EQ(seiten(), 9);
  EXPECT_EQ(seitengroesse(), "842 x 595");
  // pages go column by column: page 4 is the second column's top
  const Image p1 = seite(1), p4 = seite(4), p2 = seite(2);
  const int x = int((300 - 297) * mm);  // the page column starts at 297 mm (842 px, rounded)
  EXPECT_TRUE(dunkelinzeile(p4, 300, x - 1, x + 2));
  EXPECT_FALSE(dunkelinzeile(p1, 300, x - 1, x + 2));
  EXPECT_TRUE(dunkelinspalte(p1, 400, int(200 * mm) - 1, int(200 * mm) + 1));
  EXPECT_FALSE(dunkelinspalte(p2, 400, 0, 594));  // the second row has no horizontal line
  // joint marks: on the left edge of the second column only, 10 mm long
  EXPECT_TRUE(dunkel(p4, 1, 5));
  EXPECT_FALSE(dunkel(p1, 1, 5));
  EXPECT_FALSE(dunkel(p4, 1, int(15 * mm)));
  EXPECT_TRUE(dunkel(p1, 5, 593));  // bottom edge of the first row
}

TEST_F(Drucken, BandsGiveTheSamePictureAsDirectPrinting) {
  blatt(210, 297);
  // printed at 100 dpi and looked at with two output pixels a printer pixel
  drucker(100);
  // lines in every direction across many bands, a frame and a diagonal
  linie(10, 10, 200, 10);
  linie(200, 10, 200, 287);
  linie(200, 287, 10, 287);
  linie(10, 287, 10, 10);
  linie(10, 10, 200, 287);
  linie(15, 44.5, 180, 45.3);
  for (int k = 0; k < 12; ++k) linie(20 + 14 * k, 20, 20 + 14 * k, 270);
  for (int k = 0; k < 12; ++k) linie(20, 22.3 * k + 20, 190, 22.3 * k + 20);

  Druckmethode = 0;  // nothing transparent: drawn directly
  kv::render::blattdrucken(1, 1);
  EXPECT_EQ(Rasterdruck, 0);
  const Image direkt = seite(1, 200);
  std::filesystem::rename(datei_, datei_ + ".direkt.pdf");

  Druckmethode = 2;
  Segmentgroesse = 3;  // 1 MB bands: 402 rows at 100 dpi, three bands
  kv::render::blattdrucken(1, 1);
  EXPECT_EQ(Rasterdruck, 1);
  const Image baender = seite(1, 200);
  ASSERT_EQ(direkt.width(), baender.width());
  ASSERT_EQ(direkt.height(), baender.height());
  ASSERT_GT(dunkelzahl(direkt), 3000);

  // every dark pixel of one has a dark pixel of the other within one
  // printer pixel (two output pixels)
  auto nahe = [&](const Image& a, const Image& b) {
    const std::vector<uint8_t> ma = dunkelmaske(a), mb = dunkelmaske(b);
    const uint8_t* const pa = ma.data();
    const uint8_t* const pb = mb.data();
    const int w = a.width(), h = a.height();  // b has the same size
    int fehlend = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (!pa[size_t(y) * size_t(w) + size_t(x)]) continue;
        bool gefunden = false;
        for (int yy = y - 2; yy <= y + 2 && !gefunden; ++yy)
          for (int xx = x - 2; xx <= x + 2 && !gefunden; ++xx)
            gefunden = xx >= 0 && yy >= 0 && xx < w && yy < h && pb[size_t(yy) * size_t(w) + size_t(xx)];
        fehlend += !gefunden;
      }
    return fehlend;
  };
  EXPECT_EQ(nahe(direkt, baender), 0);
  EXPECT_EQ(nahe(baender, direkt), 0);

  // a hatch over most of the sheet: each band lays its lines out from the
  // page's corner, as the page printed in one band
  kv::render::TMBSchraffur schraffur;
  schraffur.familien[1].richtung = 0;
  schraffur.familien[1].linien[1] = kv::render::Schraffurlinie{1, 2.3, 0, 1};
  schraffur.familien[2].richtung = 60;
  schraffur.familien[2].linien[1] = kv::render::Schraffurlinie{1, 3.1, 0, 1};
  kv::render::schraffurdateilesen = [&](kv::render::TMBSchraffur& s, const std::string&) {
    s = schraffur;
    return true;
  };
  kv::render::schraffurobjekt() = kv::render::TMBSchraffur();
  kv::core::Punktanzahl = 4;
  const double ecken[4][2] = {{30, 25}, {185, 40}, {175, 280}, {35, 260}};
  for (int k = 0; k < 4; ++k) {
    kv::core::Punktx[k + 1] = kv::core::pixelx(ecken[k][0]);
    kv::core::Punkty[k + 1] = kv::core::pixely(ecken[k][1]);
  }
  Zeichenlinienstil = -1;
  kv::core::polygonanlegen(0, 0);
  kv::core::Erstellstufe[kv::core::Objektanzahl] = 1;
  kv::core::setzeschraffur(kv::core::Objektanzahl, "QUER");

  std::filesystem::remove(datei_);
  Segmentgroesse = 1;  // the page in one band
  kv::render::blattdrucken(1, 1);
  EXPECT_EQ(Rasterdruck, 1);
  const Image ganz = seite(1, 200);
  std::filesystem::rename(datei_, datei_ + ".ganz.pdf");
  Segmentgroesse = 3;
  kv::render::blattdrucken(1, 1);
  const Image schraffiert = seite(1, 200);
  ASSERT_EQ(ganz.width(), schraffiert.width());
  ASSERT_EQ(ganz.height(), schraffiert.height());
  ASSERT_GT(dunkelzahl(ganz), dunkelzahl(baender) + 20000);
  EXPECT_EQ(nahe(ganz, schraffiert), 0);
  EXPECT_EQ(nahe(schraffiert, ganz), 0);
  kv::render::schraffurdateilesen = nullptr;
  kv::render::schraffurobjekt() = kv::render::TMBSchraffur();
}

TEST_F(Drucken, FailedBandsLowerTheSegmentSettingForGood) {
  drucker(150);
  linie(10, 150, 200, 150);
  Druckmethode = 2;
  struct Fall {
    int64_t grenze;
    uint8_t vorher, nachher;
    bool gedruckt;
  };
  // a page-wide band at 150 dpi takes 3720 bytes a row; the page 1754 rows
  for (const Fall& f : {Fall{0, 0, 0, true}, Fall{7'000'000, 0, 0, true}, Fall{6'000'000, 0, 3, true},
                        Fall{1'000'000, 1, 3, true}, Fall{1000, 0, 3, false}}) {
    SCOPED_TRACE(f.grenze);
    std::filesystem::remove(datei_);
    kv::render::Bandspeichergrenze = f.grenze;
    Segmentgroesse = f.vorher;
    MessageBoxRecorder meldungen;
    kv::render::blattdrucken(1, 1);
    EXPECT_EQ(Segmentgroesse, f.nachher);
    EXPECT_EQ(Druckjobaktiv, 0);
    EXPECT_EQ(meldungen.shown.size(), f.gedruckt ? 0u : 1u);
    if (f.gedruckt) EXPECT_TRUE(dunkelinspalte(seite(1), 300, int(150 * mm) - 1, int(150 * mm) + 1));
  }
}

TEST_F(Drucken, OrientationMessagesOfASinglePage) {
  struct Fall {
    int32_t breite, hoehe;
    uint8_t stumm;
    std::vector<std::string> meldungen;
    bool querdanach;
  };
  const Fall faelle[] = {
      {210, 297, 0, {}, false},
      {297, 210, 0, {"Ausrichtung wurde geändert"}, true},
      // fits the portrait paper too: turned back
      {200, 150, 0, {"Ausrichtung wurde geändert", "Ausrichtung wieder hergestellt"}, false},
      {200, 150, 1, {}, false},
      {297, 210, 1, {}, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.breite) + "x" + std::to_string(f.hoehe));
    kv::test::leerezeichnung();
    blatt(f.breite, f.hoehe);
    linie(5, 5, 100, 5);
    drucker(72);
    Druckmeldungenaus = f.stumm;
    MessageBoxRecorder meldungen;
    kv::render::blattdrucken(1, 1);
    std::vector<std::string> texte;
    for (const auto& m : meldungen.shown) texte.push_back(m.text);
    EXPECT_EQ(texte, f.meldungen);
    EXPECT_EQ(kv::platform::druckerquerformat(), f.querdanach);
    EXPECT_EQ(seiten(), 1);
  }
}

TEST_F(Drucken, FittedLandscapeAreaTurnsThePortraitPrinter) {
  blatt(420, 297);
  drucker(72);
  linie(0, 0, 420, 297);
  MessageBoxRecorder meldungen;
  Angepasstdrucken = 1;
  kv::render::blattdrucken(1, 1);
  EXPECT_TRUE(meldungen.shown.empty());
  EXPECT_TRUE(kv::platform::druckerquerformat());
  ASSERT_EQ(seiten(), 1);
  EXPECT_EQ(seitengroesse(), "842 x 595");
  // 299 mm over 595 rows decide the scale
  const Image b = seite(1);
  const double f = 299.0 / 595;
  EXPECT_NEAR(Druckfaktor, f, 1e-9);
  EXPECT_TRUE(dunkelinzeile(b, int(200 * 297 / 420.0 / f), int(200 / f) - 2, int(200 / f) + 2));
  EXPECT_EQ(Seitenaufteilung, 0);
}

TEST_F(Drucken, SelectionPrintsOnlyMarkedObjectsWithoutBorder) {
  blatt(210, 297);
  drucker(72);
  Blattrandanzeige = 1;
  linie(100, 100, 150, 100);
  kv::core::Markiert[kv::core::Objektanzahl] = 1;
  linie(20, 200, 150, 200);  // not marked
  Markierungdrucken = Auswahldrucken = 1;
  // the selection unit's evaluation, as far as the bounds go
  kv::core::markierungauswertendienst = [] {
    kv::core::grenzenzuruecksetzen();
    for (int32_t i = 1; i <= kv::core::Objektanzahl; ++i)
      if (kv::core::Markiert[i] == 1) kv::core::eintraggrenzenerweitern(i);
  };
  kv::render::blattdrucken(1, 1);
  kv::core::markierungauswertendienst = nullptr;
  ASSERT_EQ(seiten(), 1);
  const Image b = seite(1);
  // the marked line 1 mm from the page's corner, nothing else
  EXPECT_TRUE(dunkelinspalte(b, int(20 * mm), int(1 * mm) - 1, int(1 * mm) + 1));
  EXPECT_FALSE(dunkelinzeile(b, int(1 * mm), 0, int(1 * mm) - 2));
  int ausserhalb = 0;
  for (int y = int(3 * mm); y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) ausserhalb += dunkel(b, x, y);
  EXPECT_EQ(ausserhalb, 0);
}

TEST_F(Drucken, SheetBorderIsPrintedWhenShown) {
  blatt(210, 297);
  drucker(72);
  linie(100, 100, 101, 100);
  for (uint8_t anzeige : {0, 1}) {
    SCOPED_TRACE(int(anzeige));
    std::filesystem::remove(datei_);
    Blattrandanzeige = anzeige;
    kv::render::blattdrucken(1, 1);
    const Image b = seite(1);
    // the inner frame with the filing margin at the left: x = 20 mm
    EXPECT_EQ(dunkelinzeile(b, 400, int(20 * mm) - 1, int(20 * mm) + 1), anzeige == 1);
    EXPECT_EQ(dunkelinspalte(b, 300, int(5 * mm) - 1, int(5 * mm) + 1), anzeige == 1);
  }
}

TEST_F(Drucken, EverySheetOfTheRangeGetsItsPage) {
  Blattanzahl = 2;
  blatt(210, 297);
  Blattdaten[2] = {1000, 0, 210, 297};
  linie(50, 10, 50, 280);     // on sheet 1
  linie(1100, 10, 1100, 280); // on sheet 2, 100 mm in
  drucker(72);
  kv::render::blattdrucken(1, 2);
  ASSERT_EQ(seiten(), 2);
  EXPECT_TRUE(dunkelinzeile(seite(1), 400, int(50 * mm) - 1, int(50 * mm) + 1));
  EXPECT_TRUE(dunkelinzeile(seite(2), 400, int(100 * mm) - 1, int(100 * mm) + 1));
  EXPECT_FALSE(dunkelinzeile(seite(2), 400, int(50 * mm) - 1, int(50 * mm) + 1));
}

}  // namespace

// Printing on the PDF file printer (what a machine without printers has):
// the job asks for the file, proposing
// the drawing's name with ".pdf" beside the drawing, and the sheet lands in
// that file. Cancelled, nothing is printed and nothing said.
TEST_F(Drucken, PdfFilePrinterPrintsIntoTheChosenFile) {
  kv::test::Dateiwahl wahl;
  struct Aufraeumen {
    ~Aufraeumen() { kv::core::SaveDialog1.FileName.clear(); }
  } aufraeumen;
  ASSERT_TRUE(kv::platform::druckerwaehlen(kv::platform::PDFDateidruckername));
  kv::core::SaveDialog1.FileName = (ordner_ / "Haus.kxz").string();
  linie(20, 20, 100, 20);
  MessageBoxRecorder meldungen;

  kv::render::blattdrucken(1, 1);  // cancelled
  EXPECT_EQ(wahl.aufrufe, 1);
  EXPECT_EQ(wahl.vorschlag, (ordner_ / "Haus.pdf").string());
  EXPECT_EQ(Druckjobaktiv, 0);

  wahl.antwort = datei_;
  kv::render::blattdrucken(1, 1);
  EXPECT_EQ(wahl.aufrufe, 2);
  EXPECT_EQ(seiten(), 1);
  EXPECT_EQ(seitengroesse(), "595 x 842");  // A4
  const Image b = seite(1);
  EXPECT_TRUE(dunkelinzeile(b, int(20 * mm), int(30 * mm), int(90 * mm)));
  EXPECT_TRUE(meldungen.shown.empty());
}
