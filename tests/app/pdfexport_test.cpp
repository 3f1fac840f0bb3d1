#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/ansichtendrucken.h"
#include "app/fenster.h"
#include "app/pdfexport_form.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/ansichten.h"
#include "pdf/export/pdfexport.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "render/renderer.h"
#include "render/renderer_dienste.h"
#include "tests/platform/qtanwendung.h"
#include "testzeichnung.h"
#include "tests/pdf/pdfpruefung.h"
#include "tests/pdfexport/blattexport.h"
#include "testfarben.h"

using namespace kv::pdf;

namespace {

// ---------------------------------------------------------------- page raster

TEST(PdfExportRaster, ResolutionBySheetSizeAndQuality) {
  struct Fall {
    const char* blatt;
    double w, h;
    int32_t dpi[4];
  };
  const Fall faelle[] = {
      {"A4", 210, 297, {100, 300, 600, 1200}},  {"A3", 297, 420, {100, 150, 600, 1200}},
      {"A2", 420, 594, {100, 150, 400, 1000}},  {"A1", 594, 841, {100, 150, 300, 800}},
      {"A0", 841, 1189, {100, 150, 300, 400}},  {"100x100", 100, 100, {150, 300, 600, 1200}},
  };
  for (const Fall& f : faelle)
    for (int32_t q = 0; q < 4; ++q) EXPECT_EQ(pdfaufloesung(q, f.w, f.h), f.dpi[q]) << f.blatt << " quality " << q;
  // Anything past "Optimum" is "Optimum".
  EXPECT_EQ(pdfaufloesung(7, 210, 297), 1200);
}

TEST(PdfExportRaster, PagePixelsOfA4) {
  const int32_t breite[4] = {827, 2480, 4961, 9921}, hoehe[4] = {1169, 3508, 7016, 14031};
  for (int32_t q = 0; q < 4; ++q) {
    const Seitenraster s = seitenraster(q, 210, 297);
    EXPECT_EQ(s.breite, breite[q]) << q;
    EXPECT_EQ(s.hoehe, hoehe[q]) << q;
    EXPECT_DOUBLE_EQ(s.t, 25.4 / s.dpi);
  }
}

TEST(PdfExportRaster, HalvesRoundToEven) {
  EXPECT_EQ(rundgerade(0.5), 0);
  EXPECT_EQ(rundgerade(1.5), 2);
  EXPECT_EQ(rundgerade(2.5), 2);
  EXPECT_EQ(rundgerade(-0.5), 0);
  EXPECT_EQ(rundgerade(2.6), 3);
}

TEST(PdfExportRaster, BandsOfA4Pages) {
  // Normal: one band as high as the page.
  const Seitenraster normal = seitenraster(1, 210, 297);
  EXPECT_EQ(bandhoehe(normal.breite, normal.hoehe), 3508);
  EXPECT_EQ(8 * (16000000 / 2480 / 3), 17200);

  // Optimum: 4296 rows, rounded to 91 mm = 4299 rows, four bands.
  const Seitenraster optimum = seitenraster(3, 210, 297);
  const int32_t b = bandhoehe(optimum.breite, optimum.hoehe);
  EXPECT_EQ(b, 4296);
  const int32_t gerundet = bandrunden(b, optimum.t);
  EXPECT_EQ(gerundet, 4299);
  EXPECT_EQ(bandanfaenge(optimum.hoehe, gerundet), (std::vector<int32_t>{0, 4299, 8598, 12897}));
}

TEST(PdfExportRaster, BandEdgeCases) {
  // A band lower than half a millimetre keeps its rows (never 0 rows).
  EXPECT_EQ(bandrunden(10, 25.4 / 1200), 10);
  EXPECT_EQ(bandrunden(1, 25.4 / 100), 1);
  EXPECT_EQ(bandrunden(2, 25.4 / 100), 4);  // 0.508 mm -> 1 mm
  // Bands cover the page; none begins below it.
  struct Fall {
    int32_t hp, b;
    std::vector<int32_t> anfaenge;
  };
  const Fall faelle[] = {
      {100, 30, {0, 30, 60, 90}},  // round(3.33) = 3: four bands
      {100, 28, {0, 28, 56, 84}},  // round(3.57) = 4: the fifth would begin at 112
      {100, 50, {0, 50}},          // round(2) = 2: the third would begin at the bottom edge
      {1, 1, {0}},
  };
  for (const Fall& f : faelle) {
    const auto a = bandanfaenge(f.hp, f.b);
    EXPECT_EQ(a, f.anfaenge) << f.hp << "/" << f.b;
    EXPECT_GE(a.back() + f.b, f.hp);
  }
  // Very wide pages still get a band of at least 8 rows.
  EXPECT_EQ(bandhoehe(5000000, 100), 8);
}



// ---------------------------------------------------------------- fold marks

TEST(PdfExportFaltmarken, BindingEdge) {
  struct Fall {
    double w, h;
    bool immerlinks, links;
  };
  const Fall faelle[] = {
      {210, 297, false, true},  {210, 297, true, true},    // small upright: left
      {297, 210, false, false}, {297, 210, true, true},    // small landscape: left only with the setting
      {250, 250, false, true},  {250, 250, true, false},   // small square: at the top with the setting
      {420, 297, false, true},  {420, 297, true, true},    // a side of 300 or more, landscape: left
      {297, 420, false, false}, {297, 420, true, false},   // upright: at the top
      {300, 300, true, false},  {300, 299, false, true},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(heftrandlinksliegt(f.w, f.h, f.immerlinks), f.links) << f.w << "x" << f.h << " " << f.immerlinks;
}

TEST(PdfExportFaltmarken, FoldPositionsByLength) {
  struct Fall {
    float l;
    std::vector<float> x;
  };
  const Fall faelle[] = {
      {1189, {210, 400, 590, 780, 999, 889.5f}},  {950, {210, 400, 590, 780, 760, 770}},
      {1330, {}},                                  {949, {210, 400, 759, 579.5f}},
      {841, {210, 400, 651, 525.5f}},              {610, {210, 400, 420, 410}},
      {609, {210, 402}},                           {430, {}},  // neither 320 <= W < 430 nor 430 < W
      {431, {210, 402}},                           {420, {125, 230}},
      {320, {125, 230}},                           {319, {}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(faltpositionen(f.l), f.x) << f.l;
}

// Lines from (x1, y1) to (x2, y2) among the marks (frame and outline excluded).
bool hatstrich(const std::vector<Linienzug>& z, float x1, float y1, float x2, float y2) {
  for (size_t i = 2; i < z.size(); ++i)
    if (z[i] == Linienzug{{x1, y1}, {x2, y2}}) return true;
  return false;
}

TEST(PdfExportFaltmarken, A3Landscape) {
  const auto z = faltmarkenlinien(420, 297, false);
  ASSERT_EQ(z.size(), 2u + 4u);
  EXPECT_EQ(z[0], (Linienzug{{20, 5}, {20, 292}, {415, 292}, {415, 5}, {20, 5}}));  // binding edge left
  EXPECT_EQ(z[1], (Linienzug{{0, 0}, {0, 297}, {420, 297}, {420, 0}, {0, 0}}));
  for (float x : {125.0f, 230.0f}) {
    EXPECT_TRUE(hatstrich(z, x, 0, x, 5)) << x;
    EXPECT_TRUE(hatstrich(z, x, 297, x, 292)) << x;
  }
}

TEST(PdfExportFaltmarken, A1LandscapeAndUpright) {
  const auto quer = faltmarkenlinien(841, 594, false);
  ASSERT_EQ(quer.size(), 2u + 8u + 2u);
  for (float x : {210.0f, 400.0f, 651.0f, 525.5f}) {
    EXPECT_TRUE(hatstrich(quer, x, 0, x, 5)) << x;
    EXPECT_TRUE(hatstrich(quer, x, 594, x, 589)) << x;
  }
  EXPECT_TRUE(hatstrich(quer, 0, 297, 20, 297));
  EXPECT_TRUE(hatstrich(quer, 841, 297, 836, 297));

  // Upright A1: the same table along the height, binding edge at the top,
  // vertical marks at x = 594 − 297 = 297 only.
  const auto hoch = faltmarkenlinien(594, 841, false);
  ASSERT_EQ(hoch.size(), 2u + 8u + 2u);
  EXPECT_EQ(hoch[0], (Linienzug{{5, 20}, {5, 836}, {589, 836}, {589, 20}, {5, 20}}));
  for (float y : {210.0f, 400.0f, 651.0f, 525.5f}) {
    EXPECT_TRUE(hatstrich(hoch, 0, y, 5, y)) << y;
    EXPECT_TRUE(hatstrich(hoch, 594, y, 589, y)) << y;
  }
  EXPECT_TRUE(hatstrich(hoch, 297, 0, 297, 20));
  EXPECT_TRUE(hatstrich(hoch, 297, 841, 297, 836));
}

TEST(PdfExportFaltmarken, A0AndSquareSheets) {
  // A0 landscape: H = 841 gives marks at 544 and 247 (−50 is not drawn).
  const auto a0 = faltmarkenlinien(1189, 841, false);
  EXPECT_EQ(a0.size(), 2u + 12u + 4u);
  EXPECT_TRUE(hatstrich(a0, 0, 544, 20, 544));
  EXPECT_TRUE(hatstrich(a0, 1189, 247, 1184, 247));
  // Square: frame and outline only, whatever the size.
  EXPECT_EQ(faltmarkenlinien(841, 841, false).size(), 2u);
  EXPECT_EQ(faltmarkenlinien(210, 210, true).size(), 2u);
}

// ---------------------------------------------------------------- rows, file name

TEST(PdfExportListen, SheetRow) {
  kv::global::Blattname[1] = "Blatt 1";
  kv::global::Blattdaten[1] = {0, 0, 210, 297};
  kv::global::Blattname[2] = "Lageplan";
  kv::global::Blattdaten[2] = {300, 0, 841, 594};
  EXPECT_EQ(blattzeile(1), "Blatt 1     210 * 297 mm");
  EXPECT_EQ(blattzeile(2), "Lageplan     841 * 594 mm");
  EXPECT_EQ(blattzeile(0), "");
  EXPECT_EQ(blattzeile(129), "");
}

TEST(PdfExportListen, FileNameRule) {
  struct Fall {
    const char* ein;
    const char* aus;
  };
  const Fall faelle[] = {
      {"/tmp/plan", "/tmp/plan.pdf"},         {"/tmp/plan.PDF", "/tmp/plan.PDF"},
      {"/tmp/plan.pdf", "/tmp/plan.pdf"},     {"/tmp/plan.Pdf", "/tmp/plan.Pdf"},
      {"/tmp/plan.txt", ""},                  {"", ""},
      {"/tmp/v1.2/plan", "/tmp/v1.2/plan.pdf"},  // a dot in a folder is no extension
      {"/tmp/plan.pdf.txt", ""},              {"/tmp/plan.", ""},
  };
  for (const Fall& f : faelle) EXPECT_EQ(pdfdateiname(f.ein), f.aus) << f.ein;
}

// ---------------------------------------------------------------- the export

namespace fs = std::filesystem;
using kv::pdftest::farbeNahe;

using kv::test::Rot;
using kv::test::Weiss;

// Answers the save dialog with a fixed name, or "cancelled".
struct Speicherdialog : kv::platform::DialogHandler {
  std::string antwort;
  bool abbrechen = false;
  int aufrufe = 0;
  std::string titel, filter;
  bool fileDialog(kv::platform::FileDialog& d) override {
    ++aufrufe;
    titel = d.Title;
    filter = d.Filter;
    if (abbrechen) return false;
    d.FileName = antwort;
    return true;
  }
  bool colorDialog(uint32_t&, const std::string&) override { return false; }
  bool folderDialog(std::string&, const std::string&) override { return false; }
};

// A drawing with one sheet (A4 upright at the origin) and one 2 mm wide red
// line across it at y = 100 mm, frame display on.
class PdfExport : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  // and the settings, sheets, views and the dialog's choices set here: a
  // choice of views left behind would greet the next user of the dialog
  kv::test::Globalsicherung sicherung_;
  fs::path ordner;
  Speicherdialog dialog;
  kv::platform::DialogHandler* vorher = nullptr;
  Tpdfexport& d = pdfexport;

  void SetUp() override {
    using namespace kv::global;
    using namespace kv::core;
    using namespace kv::render;
    sicherung_.sichern(Undoschritt, Makrorahmenmodus, Nurmarkierte, Markierungdrucken, Metafileexportaktiv, Nurplanteil,
                       Nurfolie, Allesichtbarmodus, Anzeigemodus, Planteilfolie, Folienmodus, Linienanzeige,
                       Stiftanzeige, Markierungaktiv, Angepasstdrucken, Mindeststiftbreite, Massstab, Stiftbreite,
                       Makrozeichenstart, Makrozeichenblock, fortschrittgeaendert, zeichenpufferzeigen,
                       Layoutansicht, Blattrandanzeige, Heftrandlinks, Blattname, Blattdaten, Blattanzahl,
                       aktuellesBlatt, Blattx, Blatty, Blattbreite, Blatthoehe, kv::core::Ansichtsnamen,
                       kv::core::ansichtendienste(), PDFQualitaet, d.RadioButton1Checked, d.RadioButton2Checked,
                       d.RadioGroup1ItemIndex, d.SaveDialog1.FileName, d.bitmapgroesse);
    kv::test::leerezeichnung();
    Undoschritt = 5;
    kv::testhilfe::ganzeszeichnungsbild();
    Markierungaktiv = 1;  // the export renders marked objects like the others
    Angepasstdrucken = 1;
    Stiftbreite.fill(2.0);
    Makrozeichenstart = 0;
    Makrozeichenblock = 0;
    fortschrittgeaendert = nullptr;
    zeichenpufferzeigen = nullptr;
    Layoutansicht = Blattrandanzeige = 1;
    Heftrandlinks = 0;
    blatt(1, "Blatt 1", 0, 0, 210, 297);
    Blattanzahl = 1;
    aktuellesBlatt = 1;
    Blattx = 0;
    Blatty = 0;
    Blattbreite = 210;
    Blatthoehe = 297;
    for (auto& n : kv::core::Ansichtsnamen) n.clear();
    linie(20, 100, 190, 100);

    ordner = kv::pdftest::tempOrdner("kvpdfexport");
    vorher = kv::platform::setDialogHandler(&dialog);
    d.RadioButton1Checked = true;
    d.RadioButton2Checked = false;
    d.RadioGroup1ItemIndex = 0;
    d.SaveDialog1.FileName.clear();
  }
  void TearDown() override {
    kv::platform::setDialogHandler(vorher);
    kv::core::ansichtendienste() = {};
    d.bitmapgroesse = [](kv::platform::Image& b, int32_t w, int32_t h) { b.resize(w, h); };
    kv::test::leerezeichnung();
    std::error_code f;
    fs::remove_all(ordner, f);
  }

  static void blatt(int32_t i, const std::string& name, int32_t x, int32_t y, int32_t w, int32_t h) {
    kv::global::Blattname[size_t(i)] = name;
    kv::global::Blattdaten[size_t(i)] = {x, y, w, h};
  }
  static void linie(double x1, double y1, double x2, double y2) {
    auto& s = kv::test::eintrag(kv::core::Linienliste, &kv::core::linientabelleerweitern, kv::core::artLinie);
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
    s.linienart = 1;
    s.stift = 1;
    s.farbe = int32_t(Rot);
  }
  std::vector<fs::path> dateien() const {
    std::vector<fs::path> v;
    for (const auto& e : fs::directory_iterator(ordner)) v.push_back(e.path());
    return v;
  }
  // "Page size: 595.44 x 841.68 pts (A4)" of page `seite` -> width, height.
  static std::pair<double, double> seitengroesse(const std::string& datei, int seite) {
    const auto r = kv::pdftest::befehl("pdfinfo -f " + std::to_string(seite) + " -l " + std::to_string(seite) +
                                       " " + kv::pdftest::shellQuote(datei));
    const std::string schluessel = "Page " + std::string(seite < 10 ? "   " : "  ") + std::to_string(seite) + " size:";
    size_t p = r.ausgabe.find(schluessel);
    if (p == std::string::npos) return {0, 0};
    double w = 0, h = 0;
    std::sscanf(r.ausgabe.c_str() + p + schluessel.size(), "%lf x %lf", &w, &h);
    return {w, h};
  }
  static int seitenzahl(const std::string& datei) {
    const auto r = kv::pdftest::pdfinfo(datei);
    const size_t p = r.ausgabe.find("Pages:");
    return p == std::string::npos ? -1 : std::atoi(r.ausgabe.c_str() + p + 6);
  }
  // A thin black line through pixel (x, y), give or take a row or column.
  static bool dunkel(const kv::platform::Image& s, int32_t x, int32_t y) {
    for (int32_t dy = -1; dy <= 1; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx)
        if (farbeNahe(s.pixel(x + dx, y + dy), 0, 100)) return true;
    return false;
  }
};

TEST_F(PdfExport, DraftSheetWithFrameAndLine) {
  kv::platform::MessageBoxRecorder meldungen;
  blatt(1, "Blatt 1", 0, 0, 100, 100);  // a single sheet's size comes from the active sheet
  d.FormShow();
  ASSERT_EQ(d.CheckListBox1, (std::vector<std::string>{"Blatt 1     210 * 297 mm"}));
  EXPECT_TRUE(d.CheckListBox1Enabled);
  EXPECT_FALSE(d.CheckListBox2Enabled);
  d.Button5Click();
  const std::string ohneendung = (ordner / "plan").string();
  dialog.antwort = ohneendung;
  d.Button1Click();

  EXPECT_EQ(dialog.titel, "PDF speichern");
  EXPECT_TRUE(meldungen.shown.empty()) << meldungen.shown[0].text;
  const std::string datei = ohneendung + ".pdf";
  ASSERT_EQ(dateien(), (std::vector<fs::path>{datei}));  // nothing else left behind
  EXPECT_EQ(d.SaveDialog1.FileName, datei);
  EXPECT_EQ(kv::pdf::PDFQualitaet, 0);
  EXPECT_EQ(kv::global::Markierungaktiv, 0);
  EXPECT_EQ(kv::global::Angepasstdrucken, 0);
  EXPECT_FALSE(d.Button1Enabled);
  EXPECT_TRUE(d.Label1Visible);
  EXPECT_EQ(d.Bandbild.width(), 1);

  const auto pruefung = kv::pdftest::qpdfpruefen(datei);
  EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
  EXPECT_EQ(seitenzahl(datei), 1);
  const auto [w, h] = seitengroesse(datei, 1);
  EXPECT_NEAR(w, 595, 1);  // 827 × 1169 pixels at 100 dpi: A4
  EXPECT_NEAR(h, 842, 1);

  // At 100 dpi a millimetre is 1/0.254 pixels.
  const kv::platform::Image s = kv::pdftest::seiterendern(datei, 1, 100);
  ASSERT_EQ(s.width(), 827);
  ASSERT_EQ(s.height(), 1169);
  auto px = [](double mm) { return int32_t(std::lround(mm / 0.254)); };
  // The drawn line, 2 mm wide, from x = 20 to 190 mm at y = 100 mm.
  EXPECT_TRUE(farbeNahe(s.pixel(px(105), px(100)), Rot, 60)) << std::hex << s.pixel(px(105), px(100));
  EXPECT_TRUE(farbeNahe(s.pixel(px(105), px(104)), Weiss, 30));
  // The frame: binding edge on the left at x = 20 mm, the others 5 mm inside.
  EXPECT_TRUE(dunkel(s, px(20), px(200)));
  EXPECT_TRUE(dunkel(s, px(205), px(200)));
  EXPECT_TRUE(dunkel(s, px(100), px(292)));
  EXPECT_TRUE(farbeNahe(s.pixel(px(15), px(200)), Weiss, 30));
  EXPECT_TRUE(farbeNahe(s.pixel(px(100), px(250)), Weiss, 30));
}

TEST_F(PdfExport, BandsWhenMemoryIsShort) {
  // Only 300 rows fit: the page is cut into bands of whole millimetres; the
  // picture is the same. Without the frame display only the raster is there.
  kv::global::Blattrandanzeige = 0;
  int32_t hoechste = 0;
  d.bitmapgroesse = [&](kv::platform::Image& b, int32_t w, int32_t h) {
    if (h > 300) throw std::bad_alloc();
    hoechste = std::max(hoechste, h);
    b.resize(w, h);
  };
  linie(100, 250, 100, 290);  // vertical, over several bands
  d.FormShow();
  d.Button5Click();
  dialog.antwort = (ordner / "band.pdf").string();
  d.Button1Click();
  EXPECT_LE(hoechste, 300);
  EXPECT_GT(hoechste, 0);
  const std::string datei = (ordner / "band.pdf").string();
  ASSERT_TRUE(fs::exists(datei));
  EXPECT_TRUE(kv::pdftest::qpdfpruefen(datei).ok);
  const kv::platform::Image s = kv::pdftest::seiterendern(datei, 1, 100);
  ASSERT_EQ(s.height(), 1169);
  auto px = [](double mm) { return int32_t(std::lround(mm / 0.254)); };
  EXPECT_TRUE(farbeNahe(s.pixel(px(105), px(100)), Rot, 60));
  for (double y : {255.0, 270.0, 285.0}) EXPECT_TRUE(farbeNahe(s.pixel(px(100), px(y)), Rot, 60)) << y;
  EXPECT_TRUE(farbeNahe(s.pixel(px(20), px(200)), Weiss, 30));  // no frame
}

TEST_F(PdfExport, NothingWrittenWithoutAPdfName) {
  struct Fall {
    bool abbrechen;
    const char* name;
  };
  const Fall faelle[] = {{true, "x"}, {false, ""}, {false, "plan.txt"}};
  for (const Fall& f : faelle) {
    kv::platform::MessageBoxRecorder meldungen;
    d.FormShow();
    d.Button5Click();
    dialog.abbrechen = f.abbrechen;
    dialog.antwort = *f.name ? (ordner / f.name).string() : "";
    d.Button1Click();
    EXPECT_TRUE(dateien().empty()) << f.name;
    EXPECT_TRUE(meldungen.shown.empty()) << f.name;
    EXPECT_TRUE(d.Button1Enabled) << f.name;  // stopped before the export began
  }
  EXPECT_EQ(dialog.aufrufe, 3);
}

TEST_F(PdfExport, FailedWriteIsReportedAndLeavesNoFile) {
  // The folder does not exist: a German error message, no file; the next
  // export works again.
  {
    kv::platform::MessageBoxRecorder meldungen;
    d.FormShow();
    d.Button5Click();
    dialog.antwort = (ordner / "fehlt" / "plan.pdf").string();
    d.Button1Click();
    ASSERT_EQ(meldungen.shown.size(), 1u);
    EXPECT_EQ(meldungen.shown[0].icon, kv::platform::MsgIcon::Error);
    EXPECT_NE(meldungen.shown[0].text.find("konnte nicht erzeugt werden"), std::string::npos)
        << meldungen.shown[0].text;
    EXPECT_TRUE(dateien().empty());
  }
  kv::platform::MessageBoxRecorder meldungen;
  d.FormShow();
  d.Button5Click();
  dialog.antwort = (ordner / "plan.pdf").string();
  d.Button1Click();
  EXPECT_TRUE(meldungen.shown.empty());
  EXPECT_EQ(seitenzahl(dialog.antwort), 1);
}

TEST_F(PdfExport, CheckedSheetsOnly) {
  using namespace kv::global;
  kv::app::TFenster f;
  kv::app::Fenster = &f;
  blatt(1, "Blatt 1", 0, 0, 210, 297);
  blatt(2, "Blatt 2", 300, 0, 420, 297);
  blatt(3, "Blatt 3", 800, 0, 297, 420);
  Blattanzahl = 3;
  f.blattaktivierenClick(3);
  d.FormShow();
  EXPECT_EQ(d.CheckListBox1[1], "Blatt 2     420 * 297 mm");
  d.CheckListBox1Checked = {1, 1, 0};
  dialog.antwort = (ordner / "blaetter.pdf").string();
  d.Button1Click();
  kv::app::Fenster = nullptr;
  const std::string datei = dialog.antwort;
  EXPECT_TRUE(kv::pdftest::qpdfpruefen(datei).ok);
  ASSERT_EQ(seitenzahl(datei), 2);
  EXPECT_NEAR(seitengroesse(datei, 1).first, 595, 1);
  EXPECT_NEAR(seitengroesse(datei, 2).first, 1191, 1);  // A3 landscape
  EXPECT_NEAR(seitengroesse(datei, 2).second, 842, 1);
  EXPECT_EQ(aktuellesBlatt, 3);
  // the active sheet sits in the middle of the drawing plane, the others moved along
  EXPECT_EQ(Blattx, Blattdaten[3][0]);
  EXPECT_EQ(Blattdaten[3][0] - Blattdaten[2][0], 500);
  EXPECT_EQ(Blattbreite, 297);
}

TEST_F(PdfExport, ViewsAreAppliedAndTheDisplayRestored) {
  using namespace kv::global;
  blatt(2, "Blatt 2", 300, 0, 420, 297);
  Blattanzahl = 2;
  kv::core::Ansichtsnamen[3] = "Erdgeschoss";
  kv::core::Ansichtsblatt[3] = 0;  // no sheet: sheet 1
  kv::core::Ansichtsnamen[7] = "Lageplan";
  kv::core::Ansichtsblatt[7] = 2;
  std::vector<std::string> protokoll;
  auto& a = kv::core::ansichtendienste();
  a.ansichtmerken = [&](int32_t n) { protokoll.push_back("merken " + std::to_string(n)); };
  a.ansichtanwenden = [&](int32_t n) {
    protokoll.push_back("anwenden " + std::to_string(n) + " " + std::to_string(Ansichtenausgabe));
    const int32_t s = n == 0 ? 1 : std::max<int32_t>(kv::core::Ansichtsblatt[size_t(n)], 1);
    aktuellesBlatt = s;
    Blattx = Blattdaten[size_t(s)][0];
    Blattbreite = Blattdaten[size_t(s)][2];
    Blatthoehe = Blattdaten[size_t(s)][3];
  };
  d.FormShow();
  ASSERT_EQ(d.CheckListBox2, (std::vector<std::string>{"Erdgeschoss     Blatt 1     210 * 297 mm",
                                                        "Lageplan     Blatt 2     420 * 297 mm"}));
  EXPECT_EQ(d.ListBox1, (std::vector<std::string>{"3", "7"}));
  d.Button3Click();
  EXPECT_TRUE(d.RadioButton2Checked);
  EXPECT_TRUE(d.CheckListBox2Enabled);
  EXPECT_FALSE(d.CheckListBox1Enabled);
  d.CheckListBox2Checked = {0, 1};
  dialog.antwort = (ordner / "ansichten.pdf").string();
  d.Button1Click();
  EXPECT_EQ(protokoll, (std::vector<std::string>{"merken 0", "anwenden 7 1", "anwenden 0 1"}));
  EXPECT_EQ(Ansichtenausgabe, 0);
  EXPECT_EQ(aktuellesBlatt, 1);
  const std::string datei = dialog.antwort;
  EXPECT_TRUE(kv::pdftest::qpdfpruefen(datei).ok);
  ASSERT_EQ(seitenzahl(datei), 1);
  EXPECT_NEAR(seitengroesse(datei, 1).first, 1191, 1);
}

TEST_F(PdfExport, FormListsSheetsAndExportsOnOk) {
  kv::testhilfe::qtAnwendung();
  dialog.antwort = (ordner / "formular").string();
  bool gesehen = false;
  QTimer takt;
  QObject::connect(&takt, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    takt.stop();
    gesehen = true;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Speichern als PDF"));
    const auto listen = w->findChildren<QListWidget*>();
    QPushButton* ok = nullptr;
    for (QPushButton* k : w->findChildren<QPushButton*>())
      if (k->text() == QStringLiteral("&OK")) ok = k;
    if (listen.size() == 2 && listen[0]->count() == 1 && ok) {
      EXPECT_EQ(listen[0]->item(0)->text(), QStringLiteral("Blatt 1     210 * 297 mm"));
      listen[0]->item(0)->setCheckState(Qt::Checked);
      ok->click();
    } else {
      ADD_FAILURE() << "lists or OK button missing";
      if (auto* dlg = qobject_cast<QDialog*>(w)) dlg->done(QDialog::Rejected);
    }
  });
  takt.start(5);
  kv::app::AlsPDFspeichern1Click(nullptr);
  EXPECT_TRUE(gesehen);
  EXPECT_EQ(seitenzahl((ordner / "formular.pdf").string()), 1);
}

}  // namespace

TEST_F(PdfExport, BandsMeetWithoutGapOrShift) {
  // A3 upright in bands of at most 200 rows (100 dpi: 17 bands of 26 mm):
  // every horizontal line appears once, where it belongs, whichever band it
  // falls into; vertical lines run through all bands; the frame lies on top.
  using namespace kv::global;
  Stiftbreite.fill(0.5);  // 2 pixels
  blatt(1, "Blatt 1", 0, 0, 297, 420);
  Blattbreite = 297;
  Blatthoehe = 420;
  std::vector<double> hoehen{100};  // the line of the fixture

  for (double y = 12.5; y < 410; y += 5) {
    linie(30, y, 60, y);
    hoehen.push_back(y);
  }
  std::sort(hoehen.begin(), hoehen.end());
  linie(100, 10, 100, 410);
  // The runs of red rows in the column at x = 45 mm, as their centres.
  auto mitten = [](const kv::platform::Image& s) {
    std::vector<double> m;
    for (int32_t y = 0, anfang = -1; y <= s.height(); ++y) {
      const bool r = y < s.height() && farbeNahe(s.pixel(int32_t(45 / 0.254), y), Rot, 100);
      if (r && anfang < 0) anfang = y;
      if (!r && anfang >= 0) {
        m.push_back((anfang + y - 1) / 2.0);
        anfang = -1;
      }
    }
    return m;
  };
  auto exportieren = [&](const std::string& name) {
    dialog.antwort = (ordner / name).string();
    d.FormShow();
    d.Button5Click();
    d.Button1Click();
    const auto pruefung = kv::pdftest::qpdfpruefen(dialog.antwort);
    EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
    return kv::pdftest::seiterendern(dialog.antwort, 1, 100);
  };
  const std::vector<double> ganz = mitten(exportieren("ganz.pdf"));  // one band
  ASSERT_EQ(ganz.size(), hoehen.size());
  int32_t hoechste = 0;
  d.bitmapgroesse = [&](kv::platform::Image& b, int32_t w, int32_t h) {
    if (h > 200) throw std::bad_alloc();
    hoechste = std::max(hoechste, h);
    b.resize(w, h);
  };
  const kv::platform::Image s = exportieren("baender.pdf");
  EXPECT_LE(hoechste, 200);
  ASSERT_EQ(s.width(), 1169);
  ASSERT_EQ(s.height(), 1654);
  auto px = [](double mm) { return mm / 0.254; };
  const std::vector<double> gebaendert = mitten(s);
  ASSERT_EQ(gebaendert.size(), hoehen.size());  // none lost, none doubled
  // Within the renderer's own snapping of a thin line (a pixel either way,
  // and half a pixel of the centre measure); bands off by their rounded
  // origins (up to half a millimetre) are further off.
  for (size_t i = 0; i < hoehen.size(); ++i) EXPECT_NEAR(gebaendert[i], ganz[i], 2.0) << hoehen[i] << " mm";
  // the vertical line and the frame (binding edge at the top: x = 5 mm from
  // y = 20 mm down, drawn over the line at y = 20 mm) run through every band
  // boundary
  for (int32_t y = int32_t(px(11)); y < int32_t(px(409)); ++y) {
    bool linie = false, rahmen = false;
    for (int32_t dx = -1; dx <= 1; ++dx) {
      const uint32_t f = s.pixel(int32_t(std::lround(px(100))) + dx, y);
      linie = linie || farbeNahe(f, Rot, 100) || farbeNahe(f, 0, 100);  // black where the frame crosses
      if (y > px(21)) rahmen = rahmen || farbeNahe(s.pixel(int32_t(std::lround(px(5))) + dx, y), 0, 100);
    }
    ASSERT_TRUE(linie) << "row " << y;
    if (y > px(21)) ASSERT_TRUE(rahmen) << "row " << y;
  }
}

TEST_F(PdfExport, NormalQualityA4IsOneImageAt300Dpi) {
  d.FormShow();
  d.Button5Click();
  d.RadioGroup1ItemIndex = 1;  // "Normal"
  dialog.antwort = (ordner / "normal.pdf").string();
  d.Button1Click();
  const std::string datei = dialog.antwort;
  const auto pruefung = kv::pdftest::qpdfpruefen(datei);
  EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
  const auto [w, h] = seitengroesse(datei, 1);
  EXPECT_NEAR(w, 595.2, 0.5);  // 2480 × 3508 pixels at 300 dpi
  EXPECT_NEAR(h, 841.9, 0.5);
  const auto bilder = kv::pdftest::befehl("pdfimages -list " + kv::pdftest::shellQuote(datei));
  EXPECT_NE(bilder.ausgabe.find(" 2480  3508 "), std::string::npos) << bilder.ausgabe;
  EXPECT_EQ(std::count(bilder.ausgabe.begin(), bilder.ausgabe.end(), '\n'), 3) << bilder.ausgabe;  // header + one
  const kv::platform::Image s = kv::pdftest::seiterendern(datei, 1, 50);
  ASSERT_NEAR(s.width(), 414, 1);
  ASSERT_NEAR(s.height(), 585, 1);
  auto px = [](double mm) { return int32_t(std::lround(mm / 0.508)); };
  EXPECT_TRUE(farbeNahe(s.pixel(px(105), px(100)), Rot, 60)) << std::hex << s.pixel(px(105), px(100));
  EXPECT_TRUE(farbeNahe(s.pixel(px(105), px(106)), Weiss, 30));
  EXPECT_TRUE(dunkel(s, px(20), px(200)));  // frame on top of the image
  EXPECT_TRUE(dunkel(s, px(205), px(200)));
  EXPECT_TRUE(dunkel(s, px(100), px(292)));
  EXPECT_TRUE(farbeNahe(s.pixel(px(100), px(250)), Weiss, 30));
}

// The current sheet is ticked when the dialog is shown, so OK at once saves
// it; no view is ticked.
TEST_F(PdfExport, CurrentSheetIsTickedWhenShown) {
  using namespace kv::global;
  struct Fall {
    int32_t blaetter, aktuell;
    std::vector<uint8_t> haken;
  };
  const Fall faelle[] = {{1, 1, {1}}, {3, 2, {0, 1, 0}}, {3, 3, {0, 0, 1}}};
  blatt(2, "Blatt 2", 300, 0, 210, 297);
  blatt(3, "Blatt 3", 600, 0, 210, 297);
  kv::core::Ansichtsnamen[3] = "Erdgeschoss";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.aktuell);
    Blattanzahl = f.blaetter;
    aktuellesBlatt = f.aktuell;
    d.FormShow();
    EXPECT_EQ(d.CheckListBox1Checked, f.haken);
    EXPECT_EQ(d.CheckListBox2Checked, std::vector<uint8_t>{0});
  }
  dialog.antwort = (ordner / "aktuell.pdf").string();
  kv::platform::MessageBoxRecorder meldungen;
  d.Button1Click();
  EXPECT_TRUE(meldungen.shown.empty());
  EXPECT_EQ(seitenzahl(dialog.antwort), 1);
}

// OK with nothing ticked in the chosen list says so and writes nothing; the
// save dialog is not shown and the dialog stays usable.
TEST_F(PdfExport, NothingChosenSaysSoAndWritesNothing) {
  kv::core::Ansichtsnamen[3] = "Erdgeschoss";
  struct Fall {
    bool blaetter;                           // "Blätter speichern" chosen
    std::vector<uint8_t> blatthaken, ansichtshaken;
    bool ansichtloeschen;                    // no views at all
    const char* text;
  };
  const Fall faelle[] = {
      {true, {0}, {1}, false, "Es ist kein Blatt zum Speichern gewählt."},
      {false, {1}, {0}, false, "Es ist keine Ansicht zum Speichern gewählt."},
      {false, {1}, {}, true, "Es ist keine Ansicht zum Speichern gewählt."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    if (f.ansichtloeschen) kv::core::Ansichtsnamen[3].clear();
    d.FormShow();
    f.blaetter ? d.RadioButton1Click() : d.RadioButton2Click();
    d.RadioButton1Checked = f.blaetter;
    d.RadioButton2Checked = !f.blaetter;
    d.CheckListBox1Checked = f.blatthaken;
    d.CheckListBox2Checked = f.ansichtshaken;
    dialog.antwort = (ordner / "nichts.pdf").string();
    kv::platform::MessageBoxRecorder meldungen;
    d.Button1Click();
    ASSERT_EQ(meldungen.shown.size(), 1u);
    EXPECT_EQ(meldungen.shown[0].text, f.text);
    EXPECT_EQ(dialog.aufrufe, 0);
    EXPECT_TRUE(dateien().empty());
    EXPECT_TRUE(d.Button1Enabled);
    EXPECT_FALSE(d.Label1Visible);
  }
}

// An export that ends without a single page (here a sheet without size)
// writes no file and says so in German.
TEST_F(PdfExport, ExportWithoutPageIsReportedAndWritesNothing) {
  blatt(1, "Blatt 1", 0, 0, 0, 297);
  kv::global::Blattbreite = 0;
  d.FormShow();
  d.Button5Click();
  dialog.antwort = (ordner / "leer.pdf").string();
  kv::platform::MessageBoxRecorder meldungen;
  d.Button1Click();
  EXPECT_TRUE(dateien().empty());
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text, "Die PDF-Datei \"" + dialog.antwort +
                                         "\" konnte nicht erzeugt werden.\nEs wurde keine Seite erzeugt.");
}

// The window: OK with nothing ticked keeps it open; ticked, OK saves.
TEST_F(PdfExport, FormStaysOpenWhenNothingIsChosen) {
  kv::testhilfe::qtAnwendung();
  dialog.antwort = (ordner / "formular.pdf").string();
  kv::platform::MessageBoxRecorder meldungen;
  int schritt = 0;
  QTimer takt;
  QObject::connect(&takt, &QTimer::timeout, [&] {
    auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!w) return;
    const auto listen = w->findChildren<QListWidget*>();
    QPushButton* ok = nullptr;
    for (QPushButton* k : w->findChildren<QPushButton*>())
      if (k->text() == QStringLiteral("&OK")) ok = k;
    if (listen.size() != 2 || listen[0]->count() != 1 || !ok || schritt > 1) {
      ADD_FAILURE() << "lists or OK button missing";
      takt.stop();
      w->done(QDialog::Rejected);
      return;
    }
    if (schritt++ == 0) {
      EXPECT_EQ(listen[0]->item(0)->checkState(), Qt::Checked);  // the current sheet
      listen[0]->item(0)->setCheckState(Qt::Unchecked);
      ok->click();
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(meldungen.shown.size(), 1u);
      listen[0]->item(0)->setCheckState(Qt::Checked);
    } else {
      takt.stop();
      ok->click();
    }
  });
  takt.start(5);
  kv::app::AlsPDFspeichern1Click(nullptr);
  EXPECT_EQ(schritt, 2);
  EXPECT_EQ(dialog.aufrufe, 1);
  EXPECT_EQ(seitenzahl((ordner / "formular.pdf").string()), 1);
}
