// PDF pages as pictures: pages written by the program's own PDF writer and
// by cairo, rendered at two resolutions and compared pixel by pixel with
// pdftoppm's rendering of the same page; the page choice, the resolution
// group with its fall-back, the settings written on closing, and damaged,
// encrypted and oversized files.
#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "import/importzustand.h"
#include "import/pdfimport.h"
#include "import/pdfimport_form.h"
#include "pdf/export/komponente.h"
#include "platform/bildvorschau.h"
#include "platform/canvas.h"
#include "platform/ereignisse.h"
#include "platform/inifile.h"
#include "platform/pdfseiten.h"
#include "tests/platform/modalbeobachter.h"
#include "tests/platform/qtanwendung.h"

namespace {

using namespace kv;
namespace fs = std::filesystem;

constexpr uint32_t kRot = 0x0000FF, kWeiss = 0xFFFFFF, kGruen = 0x008000, kBlau = 0xFF0000;

// The fixtures, written once for all tests of this file.
struct Pdfiordner {
  fs::path basis;
  std::string cairo, eigen, gedreht, fuenf, riesig, verschluesselt, nureigner;
  std::string langsam;   // one page of 100,000 strokes
  std::string zweiteil;  // wide strokes (slow at 600 dpi only), then 100,000 strokes
  std::string datei(const std::string& name) const { return (basis / name).string(); }
};

void pdfikommando(const std::string& befehl) { ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl; }

// Three pages: A4 with a red rectangle, a blue diagonal and a line of text;
// a small page of odd size with a green disc; A4 again with a red bar.
void pdficairoschreiben(const std::string& datei) {
  cairo_surface_t* s = cairo_pdf_surface_create(datei.c_str(), 595.276, 841.89);
  cairo_t* c = cairo_create(s);
  cairo_set_source_rgb(c, 1, 0, 0);
  cairo_rectangle(c, 72, 72, 144, 72);
  cairo_fill(c);
  cairo_set_source_rgb(c, 0, 0, 1);
  cairo_set_line_width(c, 3);
  cairo_move_to(c, 10, 800);
  cairo_line_to(c, 580, 20);
  cairo_stroke(c);
  cairo_set_source_rgb(c, 0, 0, 0);
  cairo_select_font_face(c, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(c, 24);
  cairo_move_to(c, 72, 400);
  cairo_show_text(c, "Grundriss EG 1:100");
  cairo_show_page(c);
  cairo_pdf_surface_set_size(s, 300.5, 200.3);
  cairo_set_source_rgb(c, 0, 128 / 255.0, 0);
  cairo_arc(c, 150, 100, 60, 0, 2 * M_PI);
  cairo_fill(c);
  cairo_show_page(c);
  cairo_pdf_surface_set_size(s, 595.276, 841.89);
  cairo_set_source_rgb(c, 1, 0, 0);
  cairo_rectangle(c, 0, 0, 595.276, 100);
  cairo_fill(c);
  cairo_show_page(c);
  cairo_destroy(c);
  cairo_surface_destroy(s);
}

// Pages of the given sizes, page k filled with grey 20·k (so that a page is
// known by its colour).
void pdficairoseiten(const std::string& datei, int seiten, double breite, double hoehe) {
  cairo_surface_t* s = cairo_pdf_surface_create(datei.c_str(), breite, hoehe);
  cairo_t* c = cairo_create(s);
  for (int k = 1; k <= seiten; ++k) {
    cairo_set_source_rgb(c, 20 * k / 255.0, 20 * k / 255.0, 20 * k / 255.0);
    cairo_rectangle(c, 0, 0, breite, hoehe);
    cairo_fill(c);
    cairo_show_page(c);
  }
  cairo_destroy(c);
  cairo_surface_destroy(s);
}

// One page of 1000 × 700 pixels at 100 dpi through the program's PDF writer:
// a red rectangle (100, 100)–(400, 300), a thick black line and a blue ellipse.
void pdfieigenschreiben(const std::string& datei) {
  std::ofstream aus(datei, std::ios::binary);
  pdf::TKPPDFPrinter p;
  p.InMemoryMode = true;
  p.OutputStream = &aus;
  p.BeginDoc();
  p.StartPage(1000, 700, 100, 100, 0);
  platform::Canvas* c = p.Canvas();
  platform::Brush rot;
  rot.color = kRot;
  c->fillRect({100, 100, 400, 300}, rot);
  platform::Pen stift;
  stift.width = 5;
  c->setPen(stift);
  c->moveTo(50, 650);
  c->lineTo(950, 50);
  platform::Brush blau;
  blau.color = kBlau;
  c->setBrush(blau);
  c->ellipse(600, 400, 900, 600);
  p.EndPage();
  p.EndDoc();
  ASSERT_FALSE(p.EngineError());
}

// A PDF file of A4 pages, each given by its content stream, written with a
// correct cross-reference table.
void pdfiseitenschreiben(const std::string& datei, const std::vector<std::string>& inhalte) {
  const size_t n = inhalte.size();
  std::vector<std::string> objekte;
  objekte.push_back("<</Type/Catalog/Pages 2 0 R>>");
  std::string kinder;
  for (size_t i = 0; i < n; ++i) kinder += std::to_string(3 + 2 * i) + " 0 R ";
  objekte.push_back("<</Type/Pages/Kids[" + kinder + "]/Count " + std::to_string(n) + ">>");
  for (size_t i = 0; i < n; ++i) {
    objekte.push_back("<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Contents " + std::to_string(4 + 2 * i) +
                      " 0 R>>");
    objekte.push_back("<</Length " + std::to_string(inhalte[i].size()) + ">>\nstream\n" + inhalte[i] +
                      "\nendstream");
  }
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> lage;
  for (size_t i = 0; i < objekte.size(); ++i) {
    lage.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objekte[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objekte.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t l : lage) {
    char zeile[32];
    std::snprintf(zeile, sizeof zeile, "%010zu 00000 n \n", l);
    pdf += zeile;
  }
  pdf += "trailer\n<</Size " + std::to_string(objekte.size() + 1) + "/Root 1 0 R>>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  std::ofstream(datei, std::ios::binary) << pdf;
}

// `anzahl` thin strokes across the page: seconds to render at any
// resolution (a hundred thousand take about ten).
std::string pdfistriche(int anzahl) {
  std::string s;
  for (int i = 0; i < anzahl; ++i)
    s += std::to_string(i % 590) + " 10 m " + std::to_string(590 - i % 590) + " 830 l S\n";
  return s;
}

// `anzahl` strokes as wide as the page: quick at 50 dpi, many seconds at
// 600 dpi, where each fills tens of millions of pixels.
std::string pdfibreitestriche(int anzahl) {
  std::string s = "900 w\n";
  for (int i = 0; i < anzahl; ++i) s += "0.5 g 0 " + std::to_string(421 + i % 3) + " m 595 421 l S\n";
  return s;
}

class Pdfimporttest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    o_ = new Pdfiordner;
    o_->basis = fs::temp_directory_path() / ("kv_pdfimport_" + std::to_string(::getpid()));
    fs::remove_all(o_->basis);
    fs::create_directories(o_->basis);
    o_->cairo = o_->datei("cairo.pdf");
    o_->eigen = o_->datei("eigen.PDF");
    o_->gedreht = o_->datei("gedreht.pdf");
    o_->fuenf = o_->datei("fuenf.pdf");
    o_->riesig = o_->datei("riesig.pdf");
    o_->verschluesselt = o_->datei("verschluesselt.pdf");
    o_->nureigner = o_->datei("nureigner.pdf");
    pdficairoschreiben(o_->cairo);
    pdfieigenschreiben(o_->eigen);
    pdficairoseiten(o_->fuenf, 5, 200, 100);
    pdficairoseiten(o_->riesig, 1, 20000, 20000);
    o_->langsam = o_->datei("langsam.pdf");
    o_->zweiteil = o_->datei("zweiteil.pdf");
    pdfiseitenschreiben(o_->langsam, {pdfistriche(100'000)});
    pdfiseitenschreiben(o_->zweiteil, {pdfibreitestriche(1000), pdfistriche(100'000)});
    // the first page turned a quarter, as a page's own rotation says
    pdfikommando("qpdf '" + o_->cairo + "' --rotate=+90:1 '" + o_->gedreht + "'");
    pdfikommando("qpdf --encrypt geheim eigner 256 -- '" + o_->cairo + "' '" + o_->verschluesselt + "'");
    pdfikommando("qpdf --encrypt '' eigner 256 -- '" + o_->cairo + "' '" + o_->nureigner + "'");
  }
  static void TearDownTestSuite() {
    fs::remove_all(o_->basis);
    delete o_;
    o_ = nullptr;
  }
  static Pdfiordner* o_;
};
Pdfiordner* Pdfimporttest::o_ = nullptr;

// pdftoppm's rendering of one page (from 1) as a 24-bit image.
platform::Image pdftoppmseite(const Pdfiordner& o, const std::string& datei, int seite, int dpi) {
  const std::string ziel = o.datei("ppm");
  const std::string befehl = "pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(seite) + " -l " +
                             std::to_string(seite) + " -singlefile '" + datei + "' '" + ziel + "'";
  if (std::system(befehl.c_str()) != 0) return {};
  std::ifstream ein(ziel + ".ppm", std::ios::binary);
  std::string art;
  int w = 0, h = 0, max = 0;
  ein >> art >> w >> h >> max;
  ein.get();
  if (art != "P6" || w <= 0 || h <= 0 || max != 255) return {};
  platform::Image bild(w, h);
  std::vector<char> zeile(size_t(w) * 3);
  for (int y = 0; y < h; ++y) {
    ein.read(zeile.data(), std::streamsize(zeile.size()));
    for (int x = 0; x < w; ++x) {
      const auto* p = reinterpret_cast<const uint8_t*>(zeile.data()) + x * 3;
      bild.setPixel(x, y, uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16));
    }
  }
  return ein ? bild : platform::Image();
}

// The largest difference of one colour channel between two pictures of the
// same size.
int pdfigroesstedifferenz(const platform::Image& a, const platform::Image& b) {
  int d = 0;
  for (int32_t y = 0; y < a.height(); ++y) {
    const uint8_t *p = a.scanLine(y), *q = b.scanLine(y);
    for (int32_t x = 0; x < a.width() * 3; ++x) d = std::max(d, std::abs(int(p[x]) - int(q[x])));
  }
  return d;
}

TEST_F(Pdfimporttest, SeitenGleichenPdftoppmInZweiAufloesungen) {
  struct Fall {
    const char* name;
    const std::string* datei;
    int seite;
    int dpi[2];  // the second in narrow bands: their seams must not show
  };
  const Fall faelle[] = {{"cairo A4", &o_->cairo, 1, {50, 110}},
                         {"cairo schmal", &o_->cairo, 2, {25, 300}},
                         {"eigener Schreiber", &o_->eigen, 1, {50, 150}},
                         {"gedreht", &o_->gedreht, 1, {40, 0}},
                         {"nur Eignerkennwort", &o_->nureigner, 2, {72, 0}}};
  for (const Fall& f : faelle) {
    platform::Pdfdokument d;
    std::string fehler;
    ASSERT_TRUE(d.oeffnen(*f.datei, fehler)) << f.name << ": " << fehler;
    for (int i = 0; i < 2 && f.dpi[i] > 0; ++i) {
      const int dpi = f.dpi[i];
      platform::Pdfrenderung r;
      if (i == 1) r.bandpixel = 100'000;
      platform::Image bild;
      ASSERT_TRUE(d.seiterendern(f.seite - 1, dpi, bild, fehler, r)) << f.name << ": " << fehler;
      const platform::Image soll = pdftoppmseite(*o_, *f.datei, f.seite, dpi);
      ASSERT_FALSE(soll.empty()) << f.name;
      ASSERT_EQ(bild.width(), soll.width()) << f.name << " " << dpi;
      ASSERT_EQ(bild.height(), soll.height()) << f.name << " " << dpi;
      EXPECT_EQ(pdfigroesstedifferenz(bild, soll), 0) << f.name << " " << dpi;
    }
  }
}

TEST_F(Pdfimporttest, BekannterInhaltStehtAnSeinemOrt) {
  // points of the pages (in points from the top left corner, or the writer's
  // pixels at 100 dpi) and the colour expected there
  struct Punkt {
    const std::string* datei;
    int seite;
    double x, y;  // points
    uint32_t farbe;
  };
  const double px = 72.0 / 100.0;  // a writer pixel in points
  const Punkt punkte[] = {
      {&o_->cairo, 1, 144, 108, kRot},         {&o_->cairo, 1, 300, 108, kWeiss},
      {&o_->cairo, 1, 40, 40, kWeiss},         {&o_->cairo, 2, 150, 100, kGruen},
      {&o_->cairo, 2, 290, 190, kWeiss},       {&o_->cairo, 3, 300, 50, kRot},
      {&o_->cairo, 3, 300, 500, kWeiss},       {&o_->eigen, 1, 250 * px, 200 * px, kRot},
      {&o_->eigen, 1, 750 * px, 500 * px, kBlau}, {&o_->eigen, 1, 500 * px, 150 * px, kWeiss},
      // the turned page: the red rectangle near the top right corner
      {&o_->gedreht, 1, 841.89 - 108, 144, kRot},
  };
  for (int dpi : {25, 100}) {
    const std::string* offen = nullptr;
    int offenseite = 0;
    platform::Image bild;
    for (const Punkt& p : punkte) {
      if (p.datei != offen || p.seite != offenseite) {
        platform::Pdfdokument d;
        std::string fehler;
        ASSERT_TRUE(d.oeffnen(*p.datei, fehler) && d.seiterendern(p.seite - 1, dpi, bild, fehler)) << fehler;
        offen = p.datei;
        offenseite = p.seite;
      }
      const auto x = int32_t(p.x * dpi / 72), y = int32_t(p.y * dpi / 72);
      EXPECT_EQ(bild.pixel(x, y), p.farbe) << *p.datei << " Seite " << p.seite << " bei " << p.x << ", " << p.y
                                          << " mit " << dpi << " dpi";
    }
  }
}

TEST_F(Pdfimporttest, DefekteUndVerschluesselteDateienSagenWarum) {
  std::string gut;
  {
    std::ifstream ein(o_->cairo, std::ios::binary);
    gut.assign(std::istreambuf_iterator<char>(ein), {});
  }
  struct Fall {
    const char* name;
    std::string inhalt;  // written to the file; "-" for no file at all
    const char* meldung;
  };
  const Fall faelle[] = {
      {"fehlt", "-", platform::Pdfdateifehlt},
      {"leer", "", platform::Pdfbeschaedigt},
      {"Text", "Grundriss EG\r\nkein PDF\r\n", platform::Pdfbeschaedigt},
      {"nur Kopf", "%PDF-1.7\n", platform::Pdfbeschaedigt},
      {"abgeschnitten", gut.substr(0, 40), platform::Pdfbeschaedigt},
      {"ohne Seiten", "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                      "2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n",
       platform::Pdfohneseiten},
  };
  for (const Fall& f : faelle) {
    const std::string datei = o_->datei(std::string("kaputt_") + f.name + ".pdf");
    if (f.inhalt != "-") std::ofstream(datei, std::ios::binary) << f.inhalt;
    import::Tpdfimport dialog;
    std::string fehler;
    EXPECT_FALSE(dialog.FormShow(datei, fehler)) << f.name;
    EXPECT_EQ(fehler, f.meldung) << f.name;
    EXPECT_TRUE(dialog.Image1.empty()) << f.name;
    // the same file in memory gives the same answer
    if (f.inhalt != "-") {
      platform::Pdfdokument d;
      EXPECT_FALSE(d.ausdaten(f.inhalt, fehler)) << f.name;
      EXPECT_EQ(fehler, f.meldung) << f.name;
    }
  }
  // a user password is asked for nowhere: the file is refused with the reason
  import::Tpdfimport dialog;
  std::string fehler;
  EXPECT_FALSE(dialog.FormShow(o_->verschluesselt, fehler));
  EXPECT_EQ(fehler, platform::Pdfverschluesselt);
  platform::Image vorschau;
  EXPECT_FALSE(import::Tpdfimport::ladevorschau(o_->verschluesselt, vorschau, fehler));
  EXPECT_TRUE(vorschau.empty());
}

TEST_F(Pdfimporttest, SeitenwahlUndAuflösung) {
  import::Tpdfimport dialog;
  std::vector<std::string> meldungen;
  dialog.meldung = [&](const std::string& m) { meldungen.push_back(m); };
  std::string fehler;
  // page k of the five is grey 20·k; a page of 200 × 100 points
  auto grauvon = [](int k) { return uint32_t(20 * k) * 0x010101u; };
  ASSERT_TRUE(dialog.FormShow(o_->fuenf, fehler)) << fehler;
  EXPECT_EQ(dialog.Label2, "1 von 5");
  EXPECT_EQ(dialog.Label1, "5");
  EXPECT_EQ(dialog.r, 50);
  EXPECT_EQ(dialog.Label3, "Breite: 139 px");
  EXPECT_EQ(dialog.Label4, "Höhe: 70 px");
  dialog.SpeedButton1Click();  // nothing before page 1
  EXPECT_EQ(dialog.p, 1);
  dialog.SpeedButton2Click();
  dialog.SpeedButton2Click();
  EXPECT_EQ(dialog.Label2, "3 von 5");
  EXPECT_EQ(dialog.Image1.pixel(10, 10), grauvon(3));
  dialog.RadioGroup1Click(4);  // "300 DPI" on page 3 of 5
  EXPECT_EQ(dialog.r, 300);
  EXPECT_EQ(dialog.Label2, "3 von 5");
  EXPECT_EQ(dialog.Image1.width(), 834);  // 200 pt at 300 dpi
  EXPECT_EQ(dialog.Label3, "Breite: 834 px");
  EXPECT_EQ(dialog.Image1.pixel(10, 10), grauvon(3));
  dialog.SpeedButton2Click();
  dialog.SpeedButton2Click();
  dialog.SpeedButton2Click();  // nothing after the last page
  EXPECT_EQ(dialog.Label2, "5 von 5");
  EXPECT_EQ(dialog.Image1.pixel(10, 10), grauvon(5));
  EXPECT_EQ(dialog.Image1.width(), 834);  // still 300 dpi
  dialog.SpeedButton1Click();
  EXPECT_EQ(dialog.Label2, "4 von 5");
  EXPECT_EQ(dialog.Image1.pixel(10, 10), grauvon(4));
  EXPECT_TRUE(meldungen.empty());

  // a one-page file: the page buttons do nothing; a new showing starts at
  // page 1 and 50 dpi, and the group shows it
  ASSERT_TRUE(dialog.FormShow(o_->eigen, fehler)) << fehler;
  EXPECT_EQ(dialog.Label2, "1 von 1");
  EXPECT_EQ(dialog.RadioGroup1, 1);
  EXPECT_EQ(dialog.Image1.width(), 500);  // 1000 pixels at 100 dpi
  dialog.SpeedButton2Click();
  dialog.SpeedButton1Click();
  EXPECT_EQ(dialog.Label2, "1 von 1");
  EXPECT_EQ(dialog.Image1.width(), 500);
}

TEST_F(Pdfimporttest, ZuGrosseSeiteFaelltAuf25DpiZurueck) {
  // 20,000 × 20,000 points: too large at 600 dpi (and at 50), computed
  // before anything is allocated
  platform::Pdfdokument d;
  std::string fehler;
  ASSERT_TRUE(d.oeffnen(o_->riesig, fehler)) << fehler;
  int32_t w = 0, h = 0;
  for (int dpi : {600, 50}) {
    platform::Image bild;
    EXPECT_FALSE(d.seiterendern(0, dpi, bild, fehler)) << dpi;
    EXPECT_EQ(fehler, platform::Pdfseitezugross);
    EXPECT_TRUE(bild.empty());
  }
  ASSERT_TRUE(d.seitenpixel(0, 25, w, h, fehler));
  EXPECT_EQ(w, 6945);
  EXPECT_EQ(h, 6945);

  // the dialog: A4 with a limit of 4 million pixels; 300 dpi (8.7 million)
  // falls back to 25 dpi with the reason
  import::Tpdfimport dialog;
  dialog.Grenzen.pixelgrenze = 4'000'000;
  std::vector<std::string> meldungen;
  dialog.meldung = [&](const std::string& m) { meldungen.push_back(m); };
  ASSERT_TRUE(dialog.FormShow(o_->cairo, fehler)) << fehler;
  dialog.RadioGroup1Click(4);
  EXPECT_EQ(dialog.RadioGroup1, 0);
  EXPECT_EQ(dialog.r, 25);
  EXPECT_EQ(dialog.Image1.width(), 207);
  EXPECT_EQ(dialog.Label3, "Breite: 207 px");
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_NE(meldungen[0].find(platform::Pdfseitezugross), std::string::npos);
  EXPECT_NE(meldungen[0].find("25 DPI"), std::string::npos);
  // 200 dpi fits (3.5 million)
  dialog.RadioGroup1Click(3);
  EXPECT_EQ(dialog.r, 200);
  EXPECT_EQ(dialog.Image1.width(), 1654);
  EXPECT_EQ(meldungen.size(), 1u);

  // a first page too large at 50 dpi is shown at 25
  dialog.Grenzen.pixelgrenze = 100'000;
  meldungen.clear();
  ASSERT_TRUE(dialog.FormShow(o_->cairo, fehler)) << fehler;
  EXPECT_EQ(dialog.r, 25);
  EXPECT_EQ(dialog.Image1.height(), 293);
  EXPECT_EQ(meldungen.size(), 1u);
  // and one too large even at 25 dpi is not shown at all
  dialog.Grenzen.pixelgrenze = 50'000;
  EXPECT_FALSE(dialog.FormShow(o_->cairo, fehler));
  EXPECT_EQ(fehler, platform::Pdfseitezugross);
  EXPECT_TRUE(dialog.Image1.empty());
}

TEST_F(Pdfimporttest, EinstellungenUndFenstergroesse) {
  struct Mass {
    int32_t w, h, sw, sh;
  };
  for (const Mass& m : {Mass{200, 500, 300, 500}, Mass{500, 100, 500, 300}, Mass{250, 250, 300, 300},
                        Mass{800, 600, 800, 600}}) {
    int32_t w = m.w, h = m.h;
    import::Tpdfimport::FormResize(w, h);
    EXPECT_EQ(w, m.sw);
    EXPECT_EQ(h, m.sh);
  }
  const std::string ini = o_->datei("kartevo.ini");
  import::Tpdfimport dialog;
  dialog.Fensterbreite = 500;
  dialog.Fensterhoehe = 400;
  dialog.RadioGroup1Click(5);
  dialog.FormClose(ini);
  platform::IniFile datei(ini);
  EXPECT_EQ(datei.ReadString("PDFIMPORT", "Fensterbreite", ""), "500");
  EXPECT_EQ(datei.ReadString("PDFIMPORT", "Fensterhoehe", ""), "400");
  EXPECT_EQ(datei.ReadString("PDFIMPORT", "Resolution", ""), "5");
  // a settings file that cannot be written is no reason to fail
  dialog.FormClose(o_->datei("fehlt/gibt/es/nicht.ini"));
}

// The preview's time limit read from a clock of the test: one that stands
// still (the limit never passes, however slow the machine) or one that jumps
// by `schritt` milliseconds at every reading.
std::function<int64_t()> testuhr(int64_t schritt) {
  return [zeit = int64_t(0), schritt]() mutable { return zeit += schritt; };
}

TEST_F(Pdfimporttest, VorschauZeigtDieErsteSeiteMit72Dpi) {
  platform::vorschauladersetzen(".PDF", &import::Tpdfimport::ladevorschau);
  // lower-case and upper-case extensions alike, within the dialog's limits
  for (const std::string* datei : {&o_->cairo, &o_->eigen}) {
    platform::Vorschaugrenzen grenzen;
    grenzen.uhr = testuhr(0);
    const platform::Bildvorschau v = platform::bildvorschauladen(*datei, grenzen);
    ASSERT_TRUE(v.gueltig) << v.fehler;
    const platform::Image soll = pdftoppmseite(*o_, *datei, 1, 72);
    ASSERT_EQ(v.bild.width(), soll.width());
    ASSERT_EQ(v.bild.height(), soll.height());
    EXPECT_EQ(pdfigroesstedifferenz(v.bild, soll), 0);
  }
  platform::vorschauladersetzen(".PDF", nullptr);
}

// The window as the picture import shows it: the clicks on its page buttons
// and resolution group reach the page shown, "Weiter" hands over that page,
// closing the window otherwise hands over nothing; the settings are written
// either way.
TEST_F(Pdfimporttest, FensterGibtDieGezeigteSeiteWeiter) {
  testhilfe::qtAnwendung();
  const std::string ini = o_->datei("fenster.ini");
  platform::Image bild;
  std::string seitentext, breitentext;
  {
    testhilfe::Modalbeobachter beobachter([&](QWidget* w) {
      auto* form = dynamic_cast<import::TpdfimportForm*>(w);
      ASSERT_TRUE(form);
      EXPECT_EQ(form->windowTitle(), "PDF-Datei importieren");
      EXPECT_EQ(form->SpeedButton2->toolTip(), "Seite vor");
      form->SpeedButton2->click();
      form->SpeedButton2->click();
      form->SpeedButton1->click();
      form->RadioGroup1->button(2)->click();  // "100 DPI"
      seitentext = form->Label2->text().toStdString();
      breitentext = form->Label3->text().toStdString();
      form->resize(200, 700);
      form->Button1->click();
    });
    EXPECT_TRUE(import::pdfseitewaehlen(o_->fuenf, bild, ini));
  }
  EXPECT_EQ(seitentext, "2 von 5");
  EXPECT_EQ(breitentext, "Breite: 278 px");
  ASSERT_EQ(bild.width(), 278);  // 200 pt at 100 dpi
  EXPECT_EQ(bild.pixel(5, 5), 40u * 0x010101u);  // page 2
  platform::IniFile einstellungen(ini);
  EXPECT_EQ(einstellungen.ReadInteger("PDFIMPORT", "Resolution", -1), 2);
  EXPECT_GE(einstellungen.ReadInteger("PDFIMPORT", "Fensterbreite", -1), 300);

  // shown again: page 1 at 50 dpi; closed without "Weiter"
  {
    testhilfe::Modalbeobachter beobachter([&](QWidget* w) {
      auto* form = dynamic_cast<import::TpdfimportForm*>(w);
      ASSERT_TRUE(form);
      seitentext = form->Label2->text().toStdString();
      EXPECT_TRUE(form->RadioGroup1->button(1)->isChecked());
      form->reject();
    });
    platform::Image nichts;
    EXPECT_FALSE(import::pdfseitewaehlen(o_->fuenf, nichts, ini));
    EXPECT_TRUE(nichts.empty());
  }
  EXPECT_EQ(seitentext, "1 von 5");
}

// The picture-open dialogs' preview of a PDF file gives up on a page that
// takes longer than its time, or when the dialog no longer wants it, and
// says why; a child of the program renders it, within a bounded address
// space. A normal page is still shown.
TEST_F(Pdfimporttest, VorschauGibtLangsameSeitenAuf) {
  platform::vorschauladersetzen(".PDF", &import::Tpdfimport::ladevorschau);
  int abfragen = 0;
  struct Fall {
    const char* name;
    const std::string* datei;
    platform::Vorschaugrenzen grenzen;
    const char* meldung;  // nullptr: the page is shown
  };
  // the page's time is up at the clock's first reading after the start: the
  // page (even the small one) is given up; a clock that stands still lets a
  // page through within a time of one millisecond; the dialog's poll stops
  // the page
  const Fall faelle[] = {
      {"zu langsam", &o_->langsam, {50, {}, testuhr(50)}, platform::Pdfseitezulangsam},
      {"Zeit um", &o_->cairo, {2000, {}, testuhr(2000)}, platform::Pdfseitezulangsam},
      {"neue Wahl", &o_->langsam, {600'000, [&] { return ++abfragen >= 2; }, testuhr(0)},
       platform::Pdfseiteabgebrochen},
      {"Uhr steht", &o_->cairo, {1, {}, testuhr(0)}, nullptr},
      {"normal", &o_->cairo, {2000, {}, testuhr(0)}, nullptr},
  };
  for (const Fall& f : faelle) {
    const platform::Bildvorschau v = platform::bildvorschauladen(*f.datei, f.grenzen);
    if (!f.meldung) {
      ASSERT_TRUE(v.gueltig) << f.name << ": " << v.fehler;
      const platform::Image soll = pdftoppmseite(*o_, *f.datei, 1, 72);
      ASSERT_EQ(v.bild.width(), soll.width()) << f.name;
      EXPECT_EQ(pdfigroesstedifferenz(v.bild, soll), 0) << f.name;
      continue;
    }
    EXPECT_FALSE(v.gueltig) << f.name;
    EXPECT_EQ(v.fehler, f.meldung) << f.name;
    EXPECT_EQ(v.beschriftung, platform::Vorschaukeine) << f.name;
    EXPECT_TRUE(v.bild.empty()) << f.name;
  }
  EXPECT_EQ(abfragen, 2);
  platform::vorschauladersetzen(".PDF", nullptr);

  // the child may not grow the address space beyond its allowance: a page
  // it cannot render within it (A4 at 600 dpi in one band of 140 MB, more
  // than the program keeps free) is refused as too large, the program goes on
  platform::Pdfdokument d;
  std::string fehler;
  ASSERT_TRUE(d.oeffnen(o_->cairo, fehler)) << fehler;
  platform::Pdfrenderung eng;
  eng.zeitgrenzems = 600'000;
  eng.speicherzuwachs = 1 << 20;
  eng.bandpixel = 40'000'000;
  platform::Image bild;
  EXPECT_FALSE(d.seiterendern(0, 600, bild, fehler, eng));
  EXPECT_EQ(fehler, platform::Bildzugross);
  EXPECT_TRUE(bild.empty());
  eng.speicherzuwachs = int64_t(1) << 30;
  eng.bandpixel = platform::Pdfrenderung{}.bandpixel;
  ASSERT_TRUE(d.seiterendern(0, 300, bild, fehler, eng)) << fehler;
  EXPECT_EQ(pdfigroesstedifferenz(bild, pdftoppmseite(*o_, o_->cairo, 1, 300)), 0);
}

// Esc while a page of the PDF import is rendered: the seconds shown in the
// status line, the rendering stopped at once. The first page stopped imports
// nothing; a later page or resolution stopped leaves the page shown before.
class Pdfimportesc : public Pdfimporttest {
 protected:
  void SetUp() override {
    import::importdienste().fortschritt = [this](const std::string& text) {
      fortschritte.push_back(text);
      if (scharf && !text.empty()) platform::keyStates().press(platform::vk::ESCAPE);
    };
  }
  void TearDown() override {
    import::importdienste().fortschritt = nullptr;
    platform::keyStates().releaseAll();
  }
  std::vector<std::string> fortschritte;
  bool scharf = false;  // Esc is pressed at the first progress
};

TEST_F(Pdfimportesc, EscBeendetDieDarstellung) {
  import::Tpdfimport dialog;
  std::vector<std::string> meldungen;
  dialog.meldung = [&](const std::string& m) { meldungen.push_back(m); };
  std::string fehler;

  // a later page and a higher resolution: the page before stays
  ASSERT_TRUE(dialog.FormShow(o_->zweiteil, fehler)) << fehler;
  const platform::Image erste = dialog.Image1;
  ASSERT_EQ(erste.width(), 414);  // 595 pt at 50 dpi
  scharf = true;
  fortschritte.clear();
  dialog.RadioGroup1Click(7);  // "600 DPI"
  EXPECT_EQ(dialog.r, 50);
  EXPECT_EQ(dialog.RadioGroup1, 1);
  EXPECT_EQ(dialog.Label3, "Breite: 414 px");
  EXPECT_TRUE(dialog.Image1 == erste);
  ASSERT_FALSE(fortschritte.empty());
  EXPECT_EQ(fortschritte.front().rfind("PDF-Seite 1: ", 0), 0u) << fortschritte.front();
  EXPECT_EQ(fortschritte.back(), "");  // the status line is cleared
  dialog.SpeedButton2Click();
  EXPECT_EQ(dialog.p, 1);
  EXPECT_EQ(dialog.Label2, "1 von 2");
  EXPECT_TRUE(dialog.Image1 == erste);
  EXPECT_EQ(meldungen, (std::vector<std::string>{platform::Pdfseiteabgebrochen, platform::Pdfseiteabgebrochen}));

  // the first page: nothing is imported
  EXPECT_FALSE(dialog.FormShow(o_->langsam, fehler));
  EXPECT_EQ(fehler, import::Pdfimportabgebrochen);
  EXPECT_TRUE(dialog.Image1.empty());
  EXPECT_EQ(meldungen.size(), 2u);

  // without Esc the page is shown as before
  scharf = false;
  platform::keyStates().releaseAll();
  ASSERT_TRUE(dialog.FormShow(o_->fuenf, fehler)) << fehler;
  dialog.SpeedButton2Click();
  EXPECT_EQ(dialog.Label2, "2 von 5");
  EXPECT_EQ(dialog.Image1.pixel(10, 10), 40u * 0x010101u);
}

}  // namespace
