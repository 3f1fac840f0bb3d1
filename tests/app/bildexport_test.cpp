#include "files/bildexport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QComboBox>
#include <QRadioButton>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "../platform/qtanwendung.h"
#include "../platform/tempordner.h"
#include "../testzeichnung.h"
#include "app/bildexport_form.h"
#include "app/einstellungsdatei.h"
#include "app/fenster.h"
#include "app/kommandozeile.h"
#include "core/sichttransformation.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "files/datenstrom.h"
#include "platform/messagebox.h"
#include "platform/png.h"
#include "render/renderer.h"
#include "testfarben.h"

using namespace kv;
using files::Bilddateiformat;
using files::Bildkodierung;
using platform::Image;

namespace {

using kv::test::Rot;
using kv::test::Gruen;
using kv::test::Blau;
using kv::test::Weiss;
using kv::test::Schwarz;

// 37 by 23 pixels (rows need padding) in five colours: stripes of red,
// green and blue on white with a black frame.
Image testbild() {
  Image b(37, 23);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) {
      uint32_t c = Weiss;
      if (x == 0 || y == 0 || x == 36 || y == 22) c = Schwarz;
      else if (x < 12) c = Rot;
      else if (x < 24 && y > 10) c = Gruen;
      else if (x >= 24) c = Blau;
      b.setPixel(x, y, c);
    }
  return b;
}

// Every pixel differs from its neighbours: more than 256 colours.
Image verlaufsbild() {
  Image b(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) b.setPixel(x, y, platform::Color((x * 6) | ((y * 6) << 8) | (((x + y) * 3) << 16)));
  return b;
}

Image qtlesen(const std::vector<uint8_t>& daten) {
  kv::testhilfe::qtAnwendung();
  QImage q = QImage::fromData(daten.data(), int(daten.size()));
  Image b;
  if (q.isNull()) return b;
  q = q.convertToFormat(QImage::Format_RGB32);
  b.resize(q.width(), q.height());
  for (int y = 0; y < q.height(); ++y)
    for (int x = 0; x < q.width(); ++x) {
      QRgb p = q.pixel(x, y);
      b.setPixel(x, y, uint32_t(qRed(p)) | (uint32_t(qGreen(p)) << 8) | (uint32_t(qBlue(p)) << 16));
    }
  return b;
}

int kanalabstand(uint32_t a, uint32_t b) {
  int d = 0;
  for (int s = 0; s < 24; s += 8) d = std::max(d, std::abs(int((a >> s) & 255) - int((b >> s) & 255)));
  return d;
}

int groessterabstand(const Image& a, const Image& b) {
  int d = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) d = std::max(d, kanalabstand(a.pixel(x, y), b.pixel(x, y)));
  return d;
}

}  // namespace

// Lossless codecs give back exactly the picture: read with the codec
// libraries (giflib, libtiff, the platform's PNG) and, for BMP, with Qt's
// independent reader.
TEST(Bildkodierung, VerlustfreieFormateKommenGenauZurueck) {
  const Image bild = testbild();
  struct Fall {
    const char* name;
    Bildkodierung k;
  };
  Bildkodierung bmp, gif, png, tif, bmp8;
  gif.format = Bilddateiformat::GIF;
  png.format = Bilddateiformat::PNG;
  png.pngkompression = 9;
  tif.format = Bilddateiformat::TIF;
  bmp8.bmpbits = 8;
  for (const Fall& f : {Fall{"BMP 24", bmp}, Fall{"BMP 8", bmp8}, Fall{"GIF", gif}, Fall{"PNG", png}, Fall{"TIF", tif}}) {
    SCOPED_TRACE(f.name);
    const std::vector<uint8_t> daten = files::bildkodieren(bild, f.k);
    Image zurueck;
    ASSERT_TRUE(files::bilddekodieren(daten, zurueck));
    EXPECT_EQ(zurueck, bild);
    if (f.k.format == Bilddateiformat::BMP) EXPECT_EQ(qtlesen(daten), bild);
  }
  // The codecs' own signatures.
  EXPECT_EQ(files::gifkodieren(bild)[0], 'G');
  EXPECT_EQ(files::tiffkodieren(bild)[0], 'I');
}

TEST(Bildkodierung, BmpFarbtiefen) {
  const Image bild = testbild();
  // 24 bit: header, no palette, rows padded to four bytes, bottom row first.
  const std::vector<uint8_t> b24 = files::bmpkodieren(bild, 24);
  EXPECT_EQ(b24.size(), 54u + 23u * 112u);
  EXPECT_EQ(b24[28], 24);
  // 16 colours: the picture's colours are all in the standard palette.
  const std::vector<uint8_t> b4 = files::bmpkodieren(bild, 4);
  EXPECT_EQ(b4[28], 4);
  EXPECT_EQ(qtlesen(b4), bild);
  // Monochrome: two palette entries black and white; colours by brightness.
  const std::vector<uint8_t> b1 = files::bmpkodieren(bild, 1);
  EXPECT_EQ(b1[28], 1);
  EXPECT_EQ(b1[46], 2);
  const Image m = qtlesen(b1);
  ASSERT_EQ(m.width(), 37);
  EXPECT_EQ(m.pixel(0, 0), Schwarz);
  EXPECT_EQ(m.pixel(30, 5), Schwarz);  // blue is dark
  EXPECT_EQ(m.pixel(15, 15), Weiss);   // green is bright
  EXPECT_EQ(m.pixel(15, 5), Weiss);
}

// More than 256 colours: the fixed 3-3-2 palette; black and white stay exact.
TEST(Bildkodierung, GifMitVielenFarbenNimmtDieFestePalette) {
  Image bild = verlaufsbild();
  bild.setPixel(0, 0, Schwarz);
  bild.setPixel(1, 0, Weiss);
  std::vector<uint32_t> palette;
  std::vector<uint8_t> indizes;
  files::gifpalette(bild, palette, indizes);
  EXPECT_EQ(palette.size(), 256u);
  Image zurueck;
  ASSERT_TRUE(files::bilddekodieren(files::gifkodieren(bild), zurueck));
  ASSERT_EQ(zurueck.width(), 40);
  EXPECT_EQ(zurueck.pixel(0, 0), Schwarz);
  EXPECT_EQ(zurueck.pixel(1, 0), Weiss);
  EXPECT_LE(groessterabstand(zurueck, bild), 43);  // half a step of the four blue levels
  std::set<uint32_t> farben;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) farben.insert(zurueck.pixel(x, y));
  EXPECT_LE(farben.size(), 256u);
}

TEST(Bildkodierung, JpegQualitaetUndGraustufen) {
  const Image bild = verlaufsbild();
  const std::vector<uint8_t> hoch = files::jpegkodieren(bild, 100, false);
  const std::vector<uint8_t> niedrig = files::jpegkodieren(bild, 30, false);
  EXPECT_LT(niedrig.size(), hoch.size());
  Image zurueck;
  ASSERT_TRUE(files::bilddekodieren(hoch, zurueck));
  EXPECT_EQ(zurueck.width(), 40);
  EXPECT_EQ(zurueck.height(), 40);
  EXPECT_LE(groessterabstand(zurueck, bild), 24);
  // Grey scale: one component, every pixel grey.
  ASSERT_TRUE(files::bilddekodieren(files::jpegkodieren(testbild(), 90, true), zurueck));
  EXPECT_EQ(zurueck.width(), 37);
  for (int y = 0; y < zurueck.height(); ++y)
    for (int x = 0; x < zurueck.width(); ++x) {
      uint32_t p = zurueck.pixel(x, y);
      EXPECT_EQ(p & 255, (p >> 8) & 255);
      EXPECT_EQ(p & 255, (p >> 16) & 255);
    }
}

// "transparent": exactly white pixels get alpha 0, all others stay opaque.
TEST(Bildkodierung, PngTransparenzNurFuerReinesWeiss) {
  Image bild = testbild();
  bild.setPixel(5, 5, 0xFEFFFF);  // nearly white stays opaque
  const std::vector<uint8_t> png = files::pngkodieren(bild, 5, true);
  kv::testhilfe::qtAnwendung();
  QImage q = QImage::fromData(png.data(), int(png.size())).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(q.isNull());
  EXPECT_EQ(qAlpha(q.pixel(15, 5)), 0);  // white
  EXPECT_EQ(qAlpha(q.pixel(5, 5)), 255);
  EXPECT_EQ(qAlpha(q.pixel(0, 0)), 255);  // black
  EXPECT_EQ(qAlpha(q.pixel(30, 5)), 255);
  Image zurueck;
  ASSERT_TRUE(platform::pngDecode(png.data(), png.size(), zurueck));
  EXPECT_EQ(zurueck, bild);  // the colours themselves are unchanged
}

TEST(Bildkodierung, DefekteDatenWerdenAbgewiesen) {
  const std::vector<uint8_t> gif = files::gifkodieren(testbild());
  const std::vector<uint8_t> jpg = files::jpegkodieren(testbild(), 80, false);
  const std::vector<uint8_t> tif = files::tiffkodieren(testbild());
  std::vector<uint8_t> bmp = files::bmpkodieren(testbild(), 24);
  Image b;
  for (const std::vector<uint8_t>* d : std::initializer_list<const std::vector<uint8_t>*>{&gif, &jpg, &tif, &bmp}) {
    std::vector<uint8_t> kurz(d->begin(), d->begin() + 20);
    EXPECT_FALSE(files::bilddekodieren(kurz, b));
  }
  bmp[22] = 0xFF;  // a height far beyond the data
  bmp[23] = 0xFF;
  EXPECT_FALSE(files::bilddekodieren(bmp, b));
  EXPECT_FALSE(files::bilddekodieren({}, b));
}

TEST(Bildkodierung, FormatNachDateiendung) {
  struct Fall {
    const char* name;
    bool bekannt;
    Bilddateiformat format;
  };
  for (const Fall& f : {Fall{"plan.bmp", true, Bilddateiformat::BMP}, Fall{"a/b.Gif", true, Bilddateiformat::GIF},
                        Fall{"plan.JPG", true, Bilddateiformat::JPG}, Fall{"plan.png", true, Bilddateiformat::PNG},
                        Fall{"plan.tif", true, Bilddateiformat::TIF}, Fall{"plan.jpeg", false, {}},
                        Fall{"plan.tiff", false, {}}, Fall{"plan", false, {}}}) {
    Bilddateiformat ergebnis{};
    EXPECT_EQ(files::bildformatausname(f.name, ergebnis), f.bekannt) << f.name;
    if (f.bekannt) EXPECT_EQ(ergebnis, f.format) << f.name;
  }
}

// ---------------------------------------------------------------- the dialog

namespace {

// A settings file of our own, a temporary folder, a drawing with one red
// line, and a save dialog that answers with a chosen name.
class Bilddialog : public ::testing::Test, public platform::DialogHandler {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  testhilfe::Tempordner ordner;
  platform::MessageBoxRecorder stumm;  // no message box ever waits for a click
  std::string antwort;  // the save dialog's answer; empty: cancel
  std::vector<std::string> vorschlaege;  // the names the save dialog was shown with
  platform::DialogHandler* vorher = nullptr;
  uint8_t flaechenanzeige = global::Flaechenanzeige;

  void SetUp() override {
    kv::testhilfe::qtAnwendung();
    app::bilddialogregistrieren();  // the dialog keeps its options in the settings file
    app::programmdateisetzen(ordner.datei("prog.exe"));
    app::kommandozeilesetzen(std::vector<std::string>{});
    app::inidateinamezuruecksetzen();
    global::Tempordner = ordner.str();
    vorher = platform::setDialogHandler(this);
    test::leerezeichnung();
    core::Undoschritt = 1;
    global::Planteilfolie.fill(1);
    global::Folienmodus.fill(0);
    global::Anzeigemodus = 0;
    global::Linienanzeige = global::Stiftanzeige = 1;
    global::Massstab = 1;
    global::Stiftbreite.fill(0.25);
    global::Markierungaktiv = 0;
    global::Zeichenflaechenbreite = 200;
    global::Zeichenflaechenhoehe = 100;
    global::Bildbreite = global::Bildhoehe = 0;
    global::Blattx = global::Blatty = 0;
    global::Blattbreite = 297;
    global::Blatthoehe = 210;
    files::TBilddialog::Letztebreite.clear();
    files::TBilddialog::Letztehoehe.clear();
    // from world (10, 50) to (190, 50), handed over in pixels of the view
    core::linieanlegen(0x0000FF, 0, core::pixelx(10), core::pixely(50), core::pixelx(190), core::pixely(50), 0);
    core::Erstellstufe[core::Objektanzahl] = 1;
  }
  void TearDown() override {
    platform::setDialogHandler(vorher);
    global::Flaechenanzeige = flaechenanzeige;
    app::programmdateisetzen("");
    app::inidateinamezuruecksetzen();
    test::leerezeichnung();
  }
  bool fileDialog(platform::FileDialog& d) override {
    vorschlaege.push_back(d.FileName);
    if (antwort.empty()) return false;
    d.FileName = ordner.datei(antwort);
    return true;
  }
  bool colorDialog(uint32_t&, const std::string&) override { return false; }
  bool folderDialog(std::string&, const std::string&) override { return false; }

  std::vector<uint8_t> datei(const std::string& name) {
    std::string s;
    if (!files::dateilesen(ordner.datei(name), s)) return {};
    return {s.begin(), s.end()};
  }
};

}  // namespace

TEST_F(Bilddialog, GroessenvorgabenUndFreiesFormat) {
  files::TBilddialog d;
  d.FormCreate();
  EXPECT_EQ(d.edit2.Text, "400");  // no earlier texts
  struct Fall {
    int knopf, breite, hoehe;
  };
  for (const Fall& f : {Fall{1, 0, 0}, Fall{2, 320, 240}, Fall{3, 640, 480}, Fall{6, 1152, 864}, Fall{8, 1280, 1024},
                        Fall{10, 1600, 1200}}) {
    d.RadioButtonClick(f.knopf);
    EXPECT_EQ(global::Bildbreite, f.breite) << f.knopf;
    EXPECT_EQ(global::Bildhoehe, f.hoehe) << f.knopf;
    EXPECT_FALSE(d.edit2.Enabled);
    EXPECT_EQ(d.groessenknopf(), f.knopf);
  }
  // "320*200" renders a picture of 320 by 240 pixels.
  d.RadioButtonClick(2);
  EXPECT_EQ(d.Pmultiimage1.width(), 320);
  EXPECT_EQ(d.Pmultiimage1.height(), 240);
  // "beliebiges Format" takes the edits, rounded and limited to 100..4800.
  d.edit2.Text = "250,6";
  d.edit3.Text = "9999";
  d.RadioButtonClick(14);
  EXPECT_TRUE(d.edit2.Enabled);
  EXPECT_EQ(global::Bildbreite, 251);
  EXPECT_EQ(global::Bildhoehe, 4800);
  // "wie Ansicht": the drawing area's size.
  d.RadioButtonClick(1);
  EXPECT_EQ(d.Pmultiimage1.width(), 200);
  EXPECT_EQ(d.Pmultiimage1.height(), 100);
}

TEST_F(Bilddialog, BlattAufloesungUndWarnfarben) {
  struct Fall {
    int index, breite, hoehe;
    platform::Color farbe;
  };
  // A4 landscape (297 by 210 mm).
  for (const Fall& f : {Fall{0, 877, 620, platform::clBlack}, Fall{4, 3508, 2480, 0x0080FF},
                        Fall{7, 7016, 4961, platform::clRed}}) {
    EXPECT_EQ(files::blattpixel(297, f.index), f.breite);
    EXPECT_EQ(files::blattpixel(210, f.index), f.hoehe);
    EXPECT_EQ(files::aufloesungsfarbe(f.breite, f.hoehe), f.farbe) << f.index;
  }
  EXPECT_EQ(files::aufloesungsfarbe(2364, 2367), platform::clBlack);  // 16,786,764 bytes
  EXPECT_EQ(files::aufloesungsfarbe(4729, 4730), 0x0080FFu);       // 67,104,510 bytes

  files::TBilddialog d;
  d.FormCreate();
  d.RadioGroup1.ItemIndex = 0;
  d.CheckBox1.Checked = true;
  d.CheckBox1Click();
  EXPECT_FALSE(d.GroupBox1.Visible);
  EXPECT_TRUE(d.RadioGroup1.Visible);
  EXPECT_EQ(d.Label11.Caption, "877");
  EXPECT_EQ(d.Label12.Caption, "620");
  // The sheet fills the picture: the line (world 10..190) at zoom 297 / 877.
  EXPECT_EQ(d.Pmultiimage1.width(), 877);
  const double zoom = 297.0 / 877;
  int dunkel = 0;
  for (int y = int(50 / zoom) - 2; y <= int(50 / zoom) + 2; ++y)
    if (d.Pmultiimage1.pixel(int(100 / zoom), y) != Weiss) ++dunkel;
  EXPECT_GT(dunkel, 0);
  EXPECT_EQ(d.Pmultiimage1.pixel(int(100 / zoom), int(50 / zoom) + 10), Weiss);
}

TEST_F(Bilddialog, VorschauLaesstAnsichtUnverstelltUndZeigtGroessen) {
  global::Zoomfaktor = 2;
  global::Bildursprungx = 0;
  global::Bildursprungy = 0;
  files::TBilddialog d;
  d.FormCreate();
  d.RadioButtonClick(3);  // 640 by 480
  EXPECT_EQ(global::Zoomfaktor, 2);
  EXPECT_EQ(global::Bildursprungx, 0);
  EXPECT_EQ(global::Beschaeftigt, 0);
  EXPECT_EQ(d.Label7.Caption, "900 KByte");  // 640 × 480 × 3 / 1024
  // The preview file is gone again; the picture read back equals the original.
  EXPECT_FALSE(std::filesystem::exists(ordner.datei("0X1Y2Z3A.BMP")));
  EXPECT_EQ(d.Pmultiimage2, d.Pmultiimage1);
  EXPECT_EQ(d.Label8.Caption, "900 KByte");
  // The drawing area 200 by 100 at zoom 2 fits: zoom max(100·2/480, 200·2/640) = 0.625.
  EXPECT_NE(d.Pmultiimage1.pixel(int(100 / 0.625), int(50 / 0.625)), Weiss);
  EXPECT_EQ(d.Pmultiimage1.pixel(int(100 / 0.625), int(50 / 0.625) + 10), Weiss);
  // JPG: the compression list; "Maximum" writes quality 30.
  d.ComboBox1.ItemIndex = 2;
  d.ComboBox1Change();
  EXPECT_EQ(d.GroupBox4.Caption, "Kompression");
  ASSERT_EQ(d.ComboBox3.Items.size(), 5u);
  d.ComboBox3.ItemIndex = 4;
  EXPECT_EQ(d.kodierung().jpegqualitaet, 30);
  d.ComboBox3Change();
  EXPECT_EQ(d.Pmultiimage2.width(), 640);
  EXPECT_FALSE(std::filesystem::exists(ordner.datei("0X1Y2Z3A.JPG")));
  // PNG shows "transparent"; GIF has its one colour choice disabled.
  d.ComboBox1.ItemIndex = 3;
  d.ComboBox1Change();
  EXPECT_TRUE(d.CheckBox2.Visible);
  EXPECT_EQ(d.kodierung().pngkompression, 1);
  d.ComboBox1.ItemIndex = 1;
  d.ComboBox1Change();
  EXPECT_FALSE(d.CheckBox2.Visible);
  EXPECT_FALSE(d.ComboBox2.Enabled);
  EXPECT_EQ(d.ComboBox2.Items, std::vector<std::string>{"256 Farben"});
}

TEST_F(Bilddialog, AbbrechenGibtDieGroesseVomZeigenZurueck) {
  files::TBilddialog d;
  d.FormCreate();
  d.FormShow();  // no settings file: 640 by 480, size choice 4 (800*600)
  EXPECT_EQ(d.groessenknopf(), 4);
  EXPECT_EQ(global::Bildbreite, 800);
  d.RadioButtonClick(2);
  d.RadioButtonClick(9);
  d.Button2Click();
  EXPECT_EQ(global::Bildbreite, 640);
  EXPECT_EQ(global::Bildhoehe, 480);
}

TEST_F(Bilddialog, OkSpeichertEinstellungenUndSchreibtDieDatei) {
  antwort = "plan.jpg";
  files::TBilddialog d;
  d.FormCreate();
  d.FormShow();
  d.ComboBox1.ItemIndex = 2;
  d.ComboBox1Change();
  d.ComboBox3.ItemIndex = 4;
  d.RadioButtonClick(3);
  d.Button1Click();
  EXPECT_TRUE(d.OK);
  EXPECT_EQ(global::Bildformat, 2);
  Image b;
  ASSERT_TRUE(files::bilddekodieren(datei("plan.jpg"), b));
  EXPECT_EQ(b.width(), 640);
  EXPECT_EQ(b.height(), 480);
  EXPECT_EQ(files::SaveDialog3.DefaultExt, "JPG");
  EXPECT_EQ(files::SaveDialog3.Filter, "JPEG (*.jpg)|*.jpg");

  // The next showing reads what "&OK" stored.
  files::TBilddialog n;
  n.FormCreate();
  n.FormShow();
  EXPECT_EQ(n.ComboBox1.ItemIndex, 2);
  EXPECT_EQ(n.ComboBox3.ItemIndex, 4);
  EXPECT_EQ(n.groessenknopf(), 3);
}

// "Blatt speichern" gives the sheet as its page shows it: a line across the
// sheet and a half-transparent blue area on it (drawn through the renderer's
// work bitmap) appear in the preview, in the picture read back from the
// encoder and in the written PNG; beside the area the picture stays white.
// With a main window the picture is its hidden picture, without one a
// picture of our own.
TEST_F(Bilddialog, BlattZeigtLinieUndTransparenteFlaeche) {
  global::Blattx = 1000;
  global::Blatty = 2000;
  // world figures, handed to the adders in pixels of the view
  core::linieanlegen(0x000000, 0, core::pixelx(1005), core::pixely(2050), core::pixelx(1292), core::pixely(2050), 0);
  core::Erstellstufe[core::Objektanzahl] = 1;
  global::Flaechenanzeige = 1;
  global::Zeichenlinienstil = -1;  // a filled area
  const double ecken[4][2] = {{1100, 2100}, {1200, 2100}, {1200, 2180}, {1100, 2180}};
  core::Punktanzahl = 4;
  for (int k = 0; k < 4; ++k) core::Punktx[k + 1] = core::pixelx(ecken[k][0]), core::Punkty[k + 1] = core::pixely(ecken[k][1]);
  core::polygonanlegen(0xFF0000, 0);
  core::polygonsatz(core::Objektanzahl).transparenz = 128;
  core::Erstellstufe[core::Objektanzahl] = 1;
  global::Zeichenlinienstil = 1;

  const double pixelpromm = 877.0 / 297;  // 75 DPI
  auto px = [&](double mm) { return int(mm * pixelpromm); };
  for (bool mitfenster : {true, false}) {
    SCOPED_TRACE(mitfenster ? "mit Hauptfenster" : "ohne Hauptfenster");
    std::optional<app::TFenster> fenster;
    if (mitfenster) app::Fenster = &fenster.emplace();
    antwort = "blatt.png";
    files::TBilddialog d;
    d.FormCreate();
    d.ComboBox1.ItemIndex = 3;
    d.ComboBox1Change();
    d.RadioGroup1.ItemIndex = 0;
    d.CheckBox1.Checked = true;
    d.CheckBox1Click();
    d.Button1Click();
    app::Fenster = nullptr;
    Image geschrieben;
    ASSERT_TRUE(files::bilddekodieren(datei("blatt.png"), geschrieben));
    for (const Image* b : {&d.Pmultiimage1, &d.Pmultiimage2, &geschrieben}) {
      ASSERT_EQ(b->width(), 877);
      ASSERT_EQ(b->height(), 620);
      int linie = 0;
      for (int y = px(50) - 2; y <= px(50) + 2; ++y) linie += b->pixel(px(40), y) == Schwarz;
      EXPECT_GT(linie, 0);
      // blue at 128 of 255 over white
      EXPECT_LE(kanalabstand(b->pixel(px(150), px(140)), 0xFE7E7E), 1) << std::hex << b->pixel(px(150), px(140));
      EXPECT_EQ(b->pixel(px(250), px(140)), Weiss);
      EXPECT_EQ(b->pixel(px(150), px(190)), Weiss);
    }
  }
}

// The typed extension decides: ".tif" writes TIFF although the dialog
// offered BMP; ".jpeg" and other names write nothing and say nothing.
TEST_F(Bilddialog, GetippteEndungEntscheidet) {
  platform::MessageBoxRecorder meldungen;
  global::Bildbreite = 120;
  global::Bildhoehe = 80;
  global::Bildformat = 0;
  files::Bildspeicherkodierung = Bildkodierung{};
  struct Fall {
    const char* name;
    bool geschrieben;
  };
  for (const Fall& f : {Fall{"plan.tif", true}, Fall{"plan.jpeg", false}, Fall{"plan.txt", false},
                        Fall{"plan.BMP", true}}) {
    antwort = f.name;
    files::alsbildspeichern();
    Image b;
    EXPECT_EQ(files::bilddekodieren(datei(f.name), b), f.geschrieben) << f.name;
    if (f.geschrieben) EXPECT_EQ(b.width(), 120);
  }
  EXPECT_EQ(datei("plan.tif")[0], 'I');
  EXPECT_TRUE(meldungen.shown.empty());
  EXPECT_EQ(global::Beschaeftigt, 0);
  // Cancel writes nothing.
  antwort.clear();
  files::alsbildspeichern();
  EXPECT_EQ(global::Beschaeftigt, 0);
}

// The save dialog proposes the drawing's name with the chosen format's
// extension; once used, it starts from its last name.
TEST_F(Bilddialog, VorschlagMitZeichnungsnameUndFormatendung) {
  global::Bildbreite = 40;
  global::Bildhoehe = 20;
  files::SaveDialog3.FileName.clear();
  core::SaveDialog1.FileName = "/p/Haus.kxz";
  antwort.clear();
  global::Bildformat = 3;
  files::alsbildspeichern();
  global::Bildformat = 2;
  files::alsbildspeichern();
  antwort = "plan.gif";
  global::Bildformat = 1;
  files::alsbildspeichern();
  antwort.clear();
  global::Bildformat = 0;
  files::alsbildspeichern();
  EXPECT_EQ(vorschlaege, (std::vector<std::string>{"/p/Haus.png", "/p/Haus.jpg", "/p/Haus.gif",
                                                   ordner.datei("plan.bmp")}));
  EXPECT_FALSE(datei("plan.gif").empty());
  // An unnamed drawing and a dialog not used yet.
  vorschlaege.clear();
  files::SaveDialog3.FileName.clear();
  core::SaveDialog1.FileName.clear();
  files::alsbildspeichern();
  EXPECT_EQ(vorschlaege, std::vector<std::string>{"Neue Zeichnung.bmp"});
  files::SaveDialog3.FileName.clear();
}

TEST_F(Bilddialog, SpeicherfehlerWerdenGemeldet) {
  platform::MessageBoxRecorder meldungen;
  global::Bildbreite = 120;
  global::Bildhoehe = 80;
  // A folder that does not exist: the write fails and says so.
  antwort = "fehlt/plan.png";
  files::alsbildspeichern();
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].icon, platform::MsgIcon::Warning);
  // A picture that cannot be made: the memory message.
  global::Bildbreite = 100000;
  global::Bildhoehe = 100000;
  antwort = "plan.png";
  files::alsbildspeichern();
  ASSERT_EQ(meldungen.shown.size(), 2u);
  EXPECT_EQ(meldungen.shown[1].text,
            "Der Speicher reicht nicht zum Durchführen dieser Funktion. Bitte versuchen Sie es mit einer kleineren "
            "Bitmapgröße.");
  EXPECT_FALSE(std::filesystem::exists(ordner.datei("plan.png")));
  EXPECT_EQ(global::Beschaeftigt, 0);
}

// The window hands its clicks to the logic and shows the result.
TEST_F(Bilddialog, FensterGibtKlicksAnDieLogik) {
  app::TBilddialogForm form;
  auto* knopf = form.findChildren<QRadioButton*>().at(2);  // "640*480"
  ASSERT_EQ(knopf->text(), "640*480");
  knopf->click();
  EXPECT_EQ(global::Bildbreite, 640);
  EXPECT_EQ(form.logik.Pmultiimage1.width(), 640);
  auto* formate = form.findChildren<QComboBox*>().at(0);
  ASSERT_EQ(formate->count(), 4);
  formate->setCurrentIndex(3);
  emit formate->activated(3);
  EXPECT_EQ(form.logik.ComboBox1.ItemIndex, 3);
  EXPECT_EQ(form.logik.GroupBox4.Caption, "Kompression");
  EXPECT_EQ(form.logik.Label7.Caption, "900 KByte");
}
