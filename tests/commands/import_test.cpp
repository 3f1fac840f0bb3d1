// The graphics import, the macro picture, the CAD pictures and the scan:
// where the new object lies (P0 at the sheet's corner, its size from the
// picture's resolution, the sheet or the rectangle given), its mask, and the
// ways out that must leave the drawing as it was.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <fstream>
#include <functional>
#include <new>
#include <stdexcept>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/cadbibliothek.h"
#include "app/statuszeile.h"
#include "befehlstest.h"
#include "tests/blaetterdxf.h"
#include "tests/einseitenpdf.h"
#include "cad/image/kximage.h"
#include "cad/image/kxmetafile.h"
#include "commands/befehle.h"
#include "commands/cadbilddienste.h"
#include "commands/import.h"
#include "commands/scannen.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "cad/readers/hpgl/hpglimage.h"
#include "import/cadimport.h"
#include "import/importzustand.h"
#include "platform/bilddateien.h"
#include "platform/bildvorschau.h"
#include "platform/ereignisse.h"
#include "platform/filedialog.h"
#include "platform/metafilecanvas.h"
#include "tests/platform/tempordner.h"

namespace kv::commands {
namespace import_test {

using namespace kv::global;

void importschreiben(const std::string& name, const std::vector<uint8_t>& b) {
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// A grey 24-bit BMP of w × h pixels with that resolution (pixels per metre).
std::vector<uint8_t> importbmp(int32_t w, int32_t h, uint32_t ppm) {
  const uint32_t zeile = (uint32_t(w) * 3 + 3) & ~3u;
  std::vector<uint8_t> b(54 + zeile * uint32_t(h), 0x80);
  const auto le = [&b](size_t i, uint32_t v, int n) {
    for (int k = 0; k < n; ++k) b[i + size_t(k)] = uint8_t(v >> (8 * k));
  };
  b[0] = 'B';
  b[1] = 'M';
  le(2, uint32_t(b.size()), 4);
  le(6, 0, 4);
  le(10, 54, 4);
  le(14, 40, 4);
  le(18, uint32_t(w), 4);
  le(22, uint32_t(h), 4);
  le(26, 1, 2);
  le(28, 24, 2);
  le(30, 0, 4);
  le(34, zeile * uint32_t(h), 4);
  le(38, ppm, 4);
  le(42, ppm, 4);
  le(46, 0, 4);
  le(50, 0, 4);
  return b;
}

std::vector<uint8_t> importpng(const QImage& q) {
  QByteArray a;
  QBuffer puffer(&a);
  puffer.open(QIODevice::WriteOnly);
  q.save(&puffer, "PNG");
  return std::vector<uint8_t>(a.begin(), a.end());
}

// A metafile whose frame is w × h hundredths of a millimetre.
platform::Metafile importmetafile(int32_t w, int32_t h, int32_t pixelbreite, int32_t pixelhoehe) {
  platform::Metafile mf;
  platform::MetafileCanvas c(mf, pixelbreite, pixelhoehe);
  platform::Rect r;
  r.right = w;
  r.bottom = h;
  c.setFrame(r);
  c.finish();
  return mf;
}

struct Lage {
  double x1, y1, x2, y2, x3, y3;
};

Lage bitmaplage(int32_t i) {
  Lage l{};
  core::holebitmaplage(i, l.x1, l.y1, l.x2, l.y2, l.x3, l.y3);
  return l;
}

class Importtest : public testhilfe::Befehlstest {
 protected:
  void SetUp() override {
    Befehlstest::SetUp();
    // another test may have installed the program's own hooks
    cadbilddienste() = {};
    Zoomfaktor = 0.25;
    Blattx = 10;
    Blatty = 20;
    Blattbreite = 297;
    Blatthoehe = 210;
    Funktionscode = 7;
    anfang = core::Objektanzahl;
    importdateiwahl = [this](platform::FileDialog& d) {
      titel.push_back(d.Title);
      startordner.push_back(d.InitialDir);
      if (auswahl.empty()) return false;
      d.FileName = auswahl;
      return true;
    };
  }
  void TearDown() override {
    importdateiwahl = nullptr;
    cadbilddienste() = {};
    Bildverzeichnis.clear();
    Befehlstest::TearDown();
  }
  // Imports the file through "&Grafiken..."; the number of new entries.
  int32_t importieren(const std::string& datei) {
    auswahl = datei;
    ausfuehren("DXFDateien1");
    return core::Objektanzahl - anfang;
  }
  void erwarteLage(int32_t i, double w, double h, double x0 = 10, double y0 = 20) {
    const Lage l = bitmaplage(i);
    EXPECT_NEAR(l.x1, x0, 1e-6);
    EXPECT_NEAR(l.y1, y0, 1e-6);
    EXPECT_NEAR(l.x2, x0 + w, 1e-6);
    EXPECT_NEAR(l.y2, y0, 1e-6);
    EXPECT_NEAR(l.x3, x0, 1e-6);
    EXPECT_NEAR(l.y3, y0 + h, 1e-6);
  }

  testhilfe::Tempordner ordner;
  int32_t anfang = 0;
  std::string auswahl;
  std::vector<std::string> titel, startordner;
};

TEST_F(Importtest, BmpGroesseAusAufloesungOderBlatt) {
  const struct {
    int32_t w, h;
    uint32_t ppm;
    double mmw, mmh;
  } faelle[] = {
      {600, 300, 11811, 50.8, 25.4},   // 300 dpi
      {1500, 600, 0, 297, 118.8},      // 3 pixels per mm, shrunk to the sheet's width
      {300, 90, 0, 100, 30},           // fits at 3 pixels per mm
      {300, 900, 0, 70, 210},          // shrunk to the sheet's height
      {100, 100, 94488, 1.0583, 1.0583},  // 2400 dpi: the whole resolution, not its low half
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.w);
    const std::string datei = ordner.datei("bild.bmp");
    importschreiben(datei, importbmp(f.w, f.h, f.ppm));
    const int32_t vorher = core::Objektanzahl;
    ASSERT_EQ(importieren(datei), vorher - anfang + 1);
    const int32_t n = core::Objektanzahl;
    EXPECT_EQ(core::Objektart[n], core::artBitmap);
    const Lage l = bitmaplage(n);
    EXPECT_NEAR(l.x1, 10, 1e-6);
    EXPECT_NEAR(l.y1, 20, 1e-6);
    EXPECT_NEAR(l.x2 - l.x1, f.mmw, 1e-3);
    EXPECT_NEAR(l.y3 - l.y1, f.mmh, 1e-3);
    EXPECT_NEAR(l.y2, l.y1, 1e-9);
    EXPECT_NEAR(l.x3, l.x1, 1e-9);
    // the new picture is the selection, the tool code as before, not busy
    EXPECT_EQ(core::holemarkierung(n), 1);
    EXPECT_EQ(aktuellesObjekt, n);
    EXPECT_EQ(core::Erstellstufe[n], core::Undoschritt);
    EXPECT_EQ(Funktionscode, 7);
    EXPECT_EQ(Beschaeftigt, 0);
  }
  EXPECT_EQ(titel.front(), "Grafik importieren");
  EXPECT_EQ(Bildverzeichnis + "/", ordner.str());
}

TEST_F(Importtest, PngAlphaWirdMaske) {
  QImage q(2, 1, QImage::Format_ARGB32);
  q.setPixel(0, 0, qRgba(10, 20, 30, 255));
  q.setPixel(1, 0, qRgba(40, 50, 60, 64));
  const std::string mit = ordner.datei("alpha.png"), ohne = ordner.datei("voll.PNG");
  importschreiben(mit, importpng(q));
  importschreiben(ohne, importpng(q.convertToFormat(QImage::Format_RGB32)));
  Maskenaus = 0;

  ASSERT_EQ(importieren(mit), 1);
  const int32_t n = core::Objektanzahl;
  ASSERT_TRUE(core::bitmaphatmaske(n));
  const platform::Image maske = core::holebitmapmaske(n);
  ASSERT_EQ(maske.width(), 2);
  EXPECT_EQ(maske.pixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(maske.pixel(1, 0), 0x404040u);
  double a, b, c, d, e, f;
  uint8_t maskeaktiv = 0;
  platform::Image bild;
  core::holebitmap(n, a, b, c, d, e, f, maskeaktiv, bild);
  EXPECT_EQ(bild.pixel(1, 0), 0x3C3228u);  // the colour itself, not laid onto white

  // a PNG without alpha gets a fully opaque mask
  ASSERT_EQ(importieren(ohne), 2);
  ASSERT_TRUE(core::bitmaphatmaske(core::Objektanzahl));
  const platform::Image voll = core::holebitmapmaske(core::Objektanzahl);
  EXPECT_EQ(voll.pixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(voll.pixel(1, 0), 0xFFFFFFu);

  // other formats carry no mask
  const std::string bmp = ordner.datei("b.bmp");
  importschreiben(bmp, importbmp(4, 4, 0));
  ASSERT_EQ(importieren(bmp), 3);
  EXPECT_FALSE(core::bitmaphatmaske(core::Objektanzahl));
}

TEST_F(Importtest, NichtsWirdHinzugefuegt) {
  const std::string svg = ordner.datei("zeichnung.SVG"), kaputt = ordner.datei("kaputt.png"),
                    psdname = ordner.datei("leer.txt");
  importschreiben(svg, {'<', 's', 'v', 'g', '>'});
  importschreiben(kaputt, {0x89, 'P', 'N', 'G', 1, 2, 3});
  importschreiben(psdname, {1, 2, 3});
  Markierungaktiv = 0;
  const int8_t schritt = core::Undoschritt;

  EXPECT_EQ(importieren(""), 0);  // dialog cancelled
  EXPECT_EQ(importieren(svg), 0);
  EXPECT_EQ(importieren(psdname), 0);
  EXPECT_TRUE(meldungen.shown.empty());
  EXPECT_EQ(importieren(kaputt), 0);
  ASSERT_EQ(meldungen.shown.size(), 1u);  // a damaged picture is said so
  EXPECT_EQ(meldungen.shown[0].text, platform::Bildbeschaedigt);
  EXPECT_EQ(Funktionscode, 7);
  EXPECT_EQ(Beschaeftigt, 0);
  EXPECT_EQ(core::Undoschritt, schritt);  // no undo step for a failed read
  // PDF pages need their dialog, which this build does not have
  EXPECT_EQ(importieren(ordner.datei("seite.pdf")), 0);
  EXPECT_EQ(meldungen.shown.back().text, Pdfimportfehlt);
}

TEST_F(Importtest, PdfSeiteUndMetafile) {
  cadbilddienste().pdfseite = [](const std::string& datei, platform::Image& bild) {
    EXPECT_EQ(Pdfimportdatei, datei);
    bild = platform::Image(600, 300);
    return true;
  };
  ASSERT_EQ(importieren(ordner.datei("seite.pdf")), 1);
  erwarteLage(core::Objektanzahl, 200, 100);  // no resolution: 3 pixels per mm

  const platform::Metafile mf = importmetafile(12345, 6789, 100, 50);
  const std::string wmf = ordner.datei("bild.wmf");
  ASSERT_TRUE(mf.saveToFile(wmf));
  ASSERT_EQ(importieren(wmf), 2);
  const int32_t n = core::Objektanzahl;
  EXPECT_EQ(core::Objektart[n], core::artMetafile);
  Lage l{};
  core::holemetafilelage(n, l.x1, l.y1, l.x2, l.y2, l.x3, l.y3);
  EXPECT_NEAR(l.x1, 10, 1e-6);
  EXPECT_NEAR(l.y1, 20, 1e-6);
  EXPECT_NEAR(l.x2, 10 + 123.45, 1e-6);
  EXPECT_NEAR(l.y3, 20 + 67.89, 1e-6);
  EXPECT_EQ(core::holemarkierung(n), 1);
}

TEST_F(Importtest, MakrobildFuelltSeinRechteck) {
  const std::string png = ordner.datei("m.png"), tif = ordner.datei("m.tif");
  QImage q(100, 100, QImage::Format_RGB32);
  q.fill(Qt::red);
  importschreiben(png, importpng(q));
  importschreiben(tif, {'I', 'I', 42, 0});
  Markierungaktiv = 0;
  Maskenaus = 0;
  makrobitmap(png, 5, 6, 40, 20);
  ASSERT_EQ(core::Objektanzahl, anfang + 1);
  erwarteLage(core::Objektanzahl, 40, 20, 5, 6);
  EXPECT_EQ(core::holemarkierung(core::Objektanzahl), 0);  // drawn, not selected
  EXPECT_TRUE(core::bitmaphatmaske(core::Objektanzahl));
  EXPECT_EQ(Funktionscode, 7);
  // other kinds, empty names and missing files insert nothing, silently
  makrobitmap(tif, 0, 0, 10, 10);
  makrobitmap("", 0, 0, 10, 10);
  makrobitmap(ordner.datei("fehlt.jpg"), 0, 0, 10, 10);
  EXPECT_EQ(core::Objektanzahl, anfang + 1);
  EXPECT_TRUE(meldungen.shown.empty());
}

// A foreign drawing of given extents that draws into a metafile of the size asked.
class Testcadbild : public Cadbild {
 public:
  Testcadbild(double w, double h, std::vector<std::pair<int32_t, int32_t>>* groessen)
      : w_(w), h_(h), groessen_(groessen) {}
  double Width() const override { return w_; }
  double Height() const override { return h_; }
  bool alsmetafile(int32_t breite, int32_t hoehe, platform::Metafile& ergebnis) override {
    groessen_->push_back({breite, hoehe});
    // 1 unit = 0.01 mm, drawn at 10 units per pixel
    ergebnis = importmetafile(breite, hoehe, breite / 10, hoehe / 10);
    return true;
  }

 private:
  double w_, h_;
  std::vector<std::pair<int32_t, int32_t>>* groessen_;
};

TEST_F(Importtest, CadBilder) {
  // without the CAD library the user is told
  auswahl = ordner.datei("plan.dxf");
  ausfuehren("DXFDWGalsBild1");
  EXPECT_EQ(core::Objektanzahl, anfang);
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text, Cadformatfehlt);

  std::vector<std::pair<int32_t, int32_t>> groessen;
  std::vector<Cadbildart> arten;
  cadbilddienste().laden = [&](Cadbildart art, const std::string&) -> std::unique_ptr<Cadbild> {
    arten.push_back(art);
    return std::make_unique<Testcadbild>(50, 200, &groessen);
  };
  bool dwgannehmen = false;
  cadbilddienste().dwgversionpruefen = [&](const std::string&) { return dwgannehmen; };

  const struct {
    const char* knopf;
    const char* datei;
    bool eingefuegt;
    Cadbildart art;
  } faelle[] = {{"DXFDWGalsBild1", "a.DXF", true, Cadbildart::DXF}, {"DXFDWGalsBild1", "b.plt", true, Cadbildart::HPGL},
                {"DXFDWGalsBild1", "c.dwg", false, Cadbildart::DWG},  // the version check refused
                {"DXFDWGalsBild1", "d.txt", false, Cadbildart::DXF},
                {"HPGLPlotdatei1", "e.hpgl", true, Cadbildart::HPGL}, {"SVG1", "f.svg", true, Cadbildart::SVG}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.datei);
    const int32_t vorher = core::Objektanzahl;
    const size_t geladen = arten.size();
    auswahl = ordner.datei(f.datei);
    ausfuehren(f.knopf);
    ASSERT_EQ(core::Objektanzahl, vorher + (f.eingefuegt ? 1 : 0));
    if (!f.eingefuegt) {
      EXPECT_EQ(arten.size(), geladen);
      continue;
    }
    EXPECT_EQ(arten.back(), f.art);
    // the longer side 800000, the other in proportion
    EXPECT_EQ(groessen.back(), (std::pair<int32_t, int32_t>{200000, 800000}));
    const int32_t n = core::Objektanzahl;
    EXPECT_EQ(core::Objektart[n], core::artMetafile);
    Lage l{};
    core::holemetafilelage(n, l.x1, l.y1, l.x2, l.y2, l.x3, l.y3);
    // 2000 x 8000 mm, shrunk at 3 pixels per mm of the metafile's own pixel
    // size to the sheet's height
    const platform::Metafile gleich = importmetafile(200000, 800000, 20000, 80000);
    const double faktor = (gleich.height() / 3.0) / 210;
    ASSERT_GT(faktor, (gleich.width() / 3.0) / 297);
    EXPECT_NEAR(l.x1, 10, 1e-6);
    EXPECT_NEAR(l.y1, 20, 1e-6);
    EXPECT_NEAR(l.y3 - l.y1, 8000 / faktor, 1e-3);
    EXPECT_NEAR(l.x2 - l.x1, 2000 / faktor, 1e-3);
    EXPECT_EQ(core::holemarkierung(n), 1);
  }
  dwgannehmen = true;
  auswahl = ordner.datei("c.dwg");
  ausfuehren("DXFDWGalsBild1");
  EXPECT_EQ(arten.back(), Cadbildart::DWG);
  // the dialog's title while the command runs, its own afterwards
  EXPECT_EQ(titel.front(), "DXF/DWG als Bild importieren");
  EXPECT_EQ(importdialoge().OpenPictureDialog1.Title, "DXF/DWG importieren");
  EXPECT_EQ(Beschaeftigt, 0);
  // A drawing the library cannot read (or has no memory for) adds nothing
  // and is said once, in German.
  for (const bool speicher : {true, false}) {
    SCOPED_TRACE(speicher);
    cadbilddienste().laden = [&](Cadbildart, const std::string&) -> std::unique_ptr<Cadbild> {
      if (speicher) throw std::bad_alloc();
      throw std::runtime_error("bad input");
    };
    meldungen.shown.clear();
    const int32_t vorher = core::Objektanzahl;
    auswahl = ordner.datei("g.dxf");
    ausfuehren("DXFDWGalsBild1");
    EXPECT_EQ(core::Objektanzahl, vorher);
    ASSERT_EQ(meldungen.shown.size(), 1u);
    EXPECT_NE(meldungen.shown[0].text.find(speicher ? "Arbeitsspeicher" : "beschädigt"), std::string::npos)
        << meldungen.shown[0].text;
    EXPECT_EQ(meldungen.shown[0].text.find("bad"), std::string::npos);
  }
}

// A one-page PDF of 144 × 72 points whose left half is black, with a correct
// cross-reference table.
std::string pdfhalbschwarz() { return test::pdfeineseite("0 0 0 rg 0 0 72 72 re f\n"); }

// "Grafik importieren" previews a PDF file (whatever the case of its
// extension) by its first page at 72 dpi through the PDF page import, and a
// damaged one by no picture and the reason.
TEST_F(Importtest, GrafikdialogZeigtPdfSeiteInDerVorschau) {
  importbefehleinstallieren();
  EXPECT_TRUE(importdialoge().OpenDialog3.Vorschau);
  const std::string pdf = pdfhalbschwarz();
  std::ofstream(ordner.datei("seite.pdf"), std::ios::binary) << pdf;
  std::ofstream(ordner.datei("SEITE2.PDF"), std::ios::binary) << pdf;
  std::ofstream(ordner.datei("kaputt.pdf"), std::ios::binary) << pdf.substr(0, 30);
  for (const char* name : {"seite.pdf", "SEITE2.PDF"}) {
    SCOPED_TRACE(name);
    const platform::Bildvorschau v = platform::bildvorschauladen(ordner.datei(name));
    ASSERT_TRUE(v.gueltig) << v.fehler;
    EXPECT_EQ(v.beschriftung, "Bild (144 × 72)");
    EXPECT_EQ(v.bild.pixel(30, 36), 0x000000u);
    EXPECT_EQ(v.bild.pixel(110, 36), 0xFFFFFFu);
  }
  const platform::Bildvorschau k = platform::bildvorschauladen(ordner.datei("kaputt.pdf"));
  EXPECT_FALSE(k.gueltig);
  EXPECT_EQ(k.beschriftung, platform::Vorschaukeine);
  EXPECT_FALSE(k.fehler.empty());
  EXPECT_TRUE(k.bild.empty());
}

// With the program's own hooks a DXF file comes in as one picture of its
// drawing; formats without a reader say so by name and add nothing.
TEST_F(Importtest, CadBilderDurchDieBibliothek) {
  importbefehleinstallieren();
  kv::import::importdienste() = {};
  {
    std::ofstream f(ordner.datei("plan.dxf"), std::ios::binary);
    f << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n400\n21\n100\n"
         "0\nCIRCLE\n8\n0\n10\n200\n20\n50\n40\n40\n0\nENDSEC\n0\nEOF\n";
  }
  {
    std::ofstream f(ordner.datei("kaputt.dxf"), std::ios::binary);
    f << "Dies ist keine Zeichnung.\n";
  }
  {
    // 16 blocks, each inserting the next four times: 4^15 lines.
    std::ofstream f(ordner.datei("faecher.dxf"), std::ios::binary);
    f << "0\nSECTION\n2\nBLOCKS\n";
    for (int s = 0; s < 16; ++s) {
      f << "0\nBLOCK\n8\n0\n2\nF" << s << "\n70\n0\n10\n0\n20\n0\n";
      if (s + 1 < 16)
        for (int k = 0; k < 4; ++k) f << "0\nINSERT\n8\n0\n2\nF" << s + 1 << "\n10\n" << k << "\n20\n0\n";
      else
        f << "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n";
      f << "0\nENDBLK\n8\n0\n";
    }
    f << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nF0\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
  }
  // Layouts that claim one sheet's block twice: a damaged file, drawn by
  // its model space.
  std::ofstream(ordner.datei("blaetter.dxf"), std::ios::binary) << test::blaetterdxf();
  // Cut off inside its tables, before any entity.
  std::ofstream(ordner.datei("abgeschnitten.dxf"), std::ios::binary)
      << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nWand\n70\n";
  const struct {
    const char* datei;
    bool eingefuegt;
    const char* meldung;  // part of the message shown, or none
    const char* knopf;
  } faelle[] = {{"plan.dxf", true, nullptr, "DXFDWGalsBild1"},
                {"blaetter.dxf", true, nullptr, "DXFDWGalsBild1"},
                {"abgeschnitten.dxf", false, "beschädigt oder abgeschnitten", "DXFDWGalsBild1"},
                {"kaputt.dxf", false, "keine Zeichnungsobjekte", "DXFDWGalsBild1"},
                {"faecher.dxf", false, "mehr als 50 Millionen", "DXFDWGalsBild1"},
                {"leer.svg", false, "keine Zeichnungsobjekte", "SVG1"},
                {"breit.svg", true, nullptr, "SVG1"},
                {"breit.svg", true, nullptr, "DXFDWGalsBild1"},
                {"plan.dwg", false, "DWG", "DXFDWGalsBild1"}};
  std::ofstream(ordner.datei("leer.svg")) << "<svg/>";
  std::ofstream(ordner.datei("breit.svg"))
      << "<svg xmlns='http://www.w3.org/2000/svg'><rect width='400' height='100' fill='red'/></svg>";
  std::ofstream(ordner.datei("plan.dwg")) << "AC1032";
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.datei);
    meldungen.shown.clear();
    const int32_t vorher = core::Objektanzahl;
    auswahl = ordner.datei(f.datei);
    ausfuehren(f.knopf);
    ASSERT_EQ(core::Objektanzahl, vorher + (f.eingefuegt ? 1 : 0));
    if (f.eingefuegt) {
      const int32_t n = core::Objektanzahl;
      ASSERT_EQ(core::Objektart[n], core::artMetafile);
      Lage l{};
      core::holemetafilelage(n, l.x1, l.y1, l.x2, l.y2, l.x3, l.y3);
      // the drawing is 400 units wide and 100 high
      const double w = l.x2 - l.x1, h = l.y3 - l.y1;
      EXPECT_GT(w, 0);
      EXPECT_NEAR(w / h, 4.0, 0.1);
    }
    if (f.meldung) {
      ASSERT_EQ(meldungen.shown.size(), 1u);
      EXPECT_NE(meldungen.shown[0].text.find(f.meldung), std::string::npos) << meldungen.shown[0].text;
    }
  }

  // The picture-open dialogs preview the same files: the drawing in its
  // proportions, or no picture and the same reason, but never a message box
  // while the user only moves through the list.
  EXPECT_TRUE(importdialoge().OpenPictureDialog1.Vorschau);
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string("Vorschau ") + f.datei);
    meldungen.shown.clear();
    const platform::Bildvorschau v = platform::bildvorschauladen(ordner.datei(f.datei));
    EXPECT_TRUE(meldungen.shown.empty());
    EXPECT_EQ(v.gueltig, f.eingefuegt) << v.fehler;
    if (f.eingefuegt) {
      EXPECT_EQ(v.bild.width(), 1024);
      EXPECT_NEAR(v.bild.height(), 256, 2);
      bool gezeichnet = false;  // something besides the white ground
      for (int32_t y = 0; y < v.bild.height() && !gezeichnet; ++y)
        for (int32_t x = 0; x < v.bild.width() && !gezeichnet; ++x) gezeichnet = v.bild.pixel(x, y) != 0xFFFFFFu;
      EXPECT_TRUE(gezeichnet);
    }
    if (f.meldung) EXPECT_NE(v.fehler.find(f.meldung), std::string::npos) << v.fehler;
  }
}

// Drawing a CAD picture counts its per cent in the status line through the
// program's own hook and stops on Esc, leaving the drawing as it was, as
// does a picture larger than a picture may be; the preview gives up after
// its time. A fan-out of 4^7 lines stands for the
// millions a hostile file makes, a clock that moves at every look for time.
TEST_F(Importtest, CadBildZeigtFortschrittUndEndetMitEsc) {
  importbefehleinstallieren();
  kv::import::importdienste() = {};
  app::cadbibliothekstarten();
  {
    std::ofstream f(ordner.datei("faecher7.dxf"), std::ios::binary);
    f << "0\nSECTION\n2\nBLOCKS\n";
    for (int s = 0; s < 8; ++s) {
      f << "0\nBLOCK\n8\n0\n2\nF" << s << "\n70\n0\n10\n0\n20\n0\n";
      if (s + 1 < 8)
        for (int k = 0; k < 4; ++k) f << "0\nINSERT\n8\n0\n2\nF" << s + 1 << "\n10\n" << k << "\n20\n0\n";
      else
        f << "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
      f << "0\nENDBLK\n8\n0\n";
    }
    f << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nF0\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
  }
  uint32_t uhr = 0;
  cad::ImageTickCount = [&] { return uhr += 0x100; };
  const auto programm = cad::ImageProcessMessages;
  ASSERT_TRUE(programm);
  std::vector<int> prozente;
  std::vector<std::string> anzeigen;
  int escab = 101;  // Esc is pressed at this per cent
  cad::ImageProcessMessages = [&](uint8_t prozent) {
    prozente.push_back(prozent);
    if (prozent >= escab) platform::keyStates().press(platform::vk::ESCAPE);
    const bool halt = programm(prozent);
    anzeigen.push_back(app::statusfeld(5));
    return halt;
  };
  struct Zurueck {
    std::function<bool(uint8_t)> hook;
    ~Zurueck() {
      cad::ImageProcessMessages = hook;
      cad::ImageTickCount = nullptr;
      cad::PictureMetafileLimit = size_t(1) << 30;
      platform::keyStates().releaseAll();
    }
  } zurueck{programm};

  auswahl = ordner.datei("faecher7.dxf");
  for (int esc : {101, 30}) {
    SCOPED_TRACE(esc);
    escab = esc;
    prozente.clear();
    anzeigen.clear();
    meldungen.shown.clear();
    const int32_t vorher = core::Objektanzahl;
    ausfuehren("DXFDWGalsBild1");
    ASSERT_GE(prozente.size(), 3u);
    EXPECT_TRUE(std::is_sorted(prozente.begin(), prozente.end()));
    EXPECT_LT(prozente.back(), 100);
    EXPECT_EQ(anzeigen.front(), "Zeichnen: " + std::to_string(prozente.front()) + " %");
    EXPECT_EQ(app::statusfeld(5), "");  // cleared when the command ends
    platform::keyStates().releaseAll();
    if (esc > 100) {
      EXPECT_GT(prozente.back(), 90);
      EXPECT_EQ(core::Objektanzahl, vorher + 1);
      EXPECT_TRUE(meldungen.shown.empty());
      continue;
    }
    // stopped at the first look past 30 %: nothing placed, and said so once
    EXPECT_GE(prozente.back(), 30);
    EXPECT_LT(prozente.back(), 40);
    EXPECT_EQ(core::Objektanzahl, vorher);
    ASSERT_EQ(meldungen.shown.size(), 1u);
    EXPECT_EQ(meldungen.shown[0].text, Cadbildabgebrochen);
  }

  // About 50 bytes a line: the picture passes a limit of 64 KB early.
  meldungen.shown.clear();
  prozente.clear();
  escab = 101;
  cad::PictureMetafileLimit = 64 * 1024;
  const int32_t vorher = core::Objektanzahl;
  ausfuehren("DXFDWGalsBild1");
  EXPECT_EQ(core::Objektanzahl, vorher);
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text, Cadbildzugross);
  ASSERT_FALSE(prozente.empty());
  EXPECT_LT(prozente.back(), 50);
  cad::PictureMetafileLimit = size_t(1) << 30;

  // The preview, its time read from a clock of the test: past its time (the
  // clock jumps by the whole time at each reading) no picture and the
  // reason; within it (the clock stands) the drawing, and the program's Esc
  // plays no part in it.
  prozente.clear();
  platform::Vorschaugrenzen knapp;
  knapp.uhr = [zeit = int64_t(0)]() mutable { return zeit += platform::Vorschaugrenzen{}.zeitms; };
  const platform::Bildvorschau ohne = platform::bildvorschauladen(auswahl, knapp);
  EXPECT_FALSE(ohne.gueltig);
  EXPECT_EQ(ohne.fehler, "Keine Vorschau: das Zeichnen der Zeichnung dauert zu lange.");
  platform::Vorschaugrenzen weit;
  weit.uhr = [] { return int64_t(0); };
  const platform::Bildvorschau mit = platform::bildvorschauladen(auswahl, weit);
  EXPECT_TRUE(mit.gueltig) << mit.fehler;
  EXPECT_TRUE(prozente.empty());
}

TEST_F(Importtest, HilfemodusZeigtNurDasThema) {
  hilfemodus = true;
  const struct {
    const char* knopf;
    int32_t thema;
  } faelle[] = {{"DXFDateien1", 10106},    {"Bitmap2", 10106}, {"DXFDWGalsBild1", 10124},
                {"HPGLPlotdatei1", 10121}, {"SVG1", 10122},    {"Scannen1", 10108}};
  for (const auto& f : faelle) {
    hilfemodus = true;
    themen.clear();
    auswahl = "nie.bmp";
    ausfuehren(f.knopf);
    EXPECT_EQ(themen, std::vector<int32_t>{f.thema}) << f.knopf;
  }
  EXPECT_TRUE(titel.empty());  // no dialog opened
  EXPECT_EQ(core::Objektanzahl, anfang);
}

class Scantest : public Importtest {
 protected:
  void SetUp() override {
    Importtest::SetUp();
    gespeichert = scandienste();
    scandienste().laden = [this] { return geladen = installiert; };
    scandienste().entladen = [this] { geladen = false; };
    scandienste().quellen = [this] {
      return keinequelle ? std::vector<platform::Scanquelle>{}
                         : std::vector<platform::Scanquelle>{{"test:0", "Firma", "Gerät", "Scanner"}};
    };
    scandienste().quellewaehlen = [this](const std::vector<platform::Scanquelle>&) { return wahl; };
    scandienste().scannen = [this](const platform::Scanquelle& q, platform::Image& bild, std::string& fehler) {
      gescannt.push_back(q.name);
      if (ergebnis == platform::Scanergebnis::fehler) fehler = "Gerät antwortet nicht";
      bild = scanbild;
      return ergebnis;
    };
    scandienste().hauptfensterfreigeben = [this](bool frei) { freigaben.push_back(frei); };
  }
  void TearDown() override {
    scandienste() = gespeichert;
    Importtest::TearDown();
  }
  Scandienste gespeichert;
  bool installiert = true;
  bool geladen = false;  // the scanner library is open
  int32_t wahl = 0;
  bool keinequelle = false;
  platform::Image scanbild;
  platform::Scanergebnis ergebnis = platform::Scanergebnis::bild;
  std::vector<std::string> gescannt;
  std::vector<bool> freigaben;
};

TEST_F(Scantest, BildMitZoomgroesseAmBlattursprung) {
  Zoomfaktor = 0.5;
  scanbild = platform::Image(1000, 1000);
  ausfuehren("Scannen1");
  ASSERT_EQ(core::Objektanzahl, anfang + 1);
  erwarteLage(core::Objektanzahl, 500, 500);
  EXPECT_EQ(core::holemarkierung(core::Objektanzahl), 0);
  EXPECT_EQ(gescannt, std::vector<std::string>{"test:0"});
  EXPECT_EQ(freigaben.front(), false);
  EXPECT_TRUE(Hauptfensterfrei);
  EXPECT_FALSE(geladen) << "the scanner library stays open after the scan";
}

TEST_F(Scantest, OhneBildBleibtDieZeichnung) {
  const struct {
    const char* name;
    bool installiert;
    int32_t wahl;
    platform::Scanergebnis ergebnis;
    int32_t breite, hoehe;
    bool keinequelle;
    const char* meldung;  // the start of the message, nullptr for none
  } faelle[] = {
      {"nicht installiert", false, 0, platform::Scanergebnis::bild, 10, 10, false, Twainfehlt},
      {"kein Scanner gefunden", true, 0, platform::Scanergebnis::bild, 10, 10, true, "Es wurde kein Scanner gefunden."},
      {"Auswahl abgebrochen", true, -1, platform::Scanergebnis::bild, 10, 10, false, nullptr},
      {"Scan abgebrochen", true, 0, platform::Scanergebnis::abgebrochen, 10, 10, false, nullptr},
      {"Scan fehlgeschlagen", true, 0, platform::Scanergebnis::fehler, 10, 10, false,
       "Das Scannen ist fehlgeschlagen.\n\nGerät antwortet nicht"},
      {"zu breit", true, 0, platform::Scanergebnis::bild, 32768, 1, false, "Das gescannte Bild ist zu groß"},
      {"zu hoch", true, 0, platform::Scanergebnis::bild, 1, 32768, false, "Das gescannte Bild ist zu groß"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    installiert = f.installiert;
    wahl = f.wahl;
    ergebnis = f.ergebnis;
    scanbild = platform::Image(f.breite, f.hoehe);
    keinequelle = f.keinequelle;
    meldungen.shown.clear();
    ausfuehren("Scannen1");
    EXPECT_EQ(core::Objektanzahl, anfang);
    EXPECT_TRUE(Hauptfensterfrei);
    EXPECT_EQ(freigaben.back(), true);
    // closed on every way out, not left to the program's exit
    EXPECT_FALSE(geladen);
    ASSERT_EQ(meldungen.shown.size(), f.meldung ? 1u : 0u);
    if (f.meldung) {
      EXPECT_EQ(meldungen.shown[0].text.rfind(f.meldung, 0), 0u) << meldungen.shown[0].text;
    }
  }
  keinequelle = false;
  EXPECT_EQ(Scanquellenindex, 0);
}

// The file dialog's entry of a filter list ("description|masks|..."), by
// its 1-based place: its description and masks.
std::pair<std::string, std::string> filtereintrag(const std::string& filter, int32_t platz) {
  std::vector<std::string> teile;
  for (size_t a = 0; a <= filter.size();) {
    size_t e = filter.find('|', a);
    if (e == std::string::npos) e = filter.size();
    teile.push_back(filter.substr(a, e - a));
    a = e + 1;
  }
  const size_t i = size_t(platz - 1) * 2;
  if (platz < 1 || i + 1 >= teile.size()) return {};
  return {teile[i], teile[i + 1]};
}

// "Grafiken..." opens on every picture file the import reads, so that a
// PNG or JPEG is listed at once; the entry the user then chooses is where
// the dialog opens for the rest of the session. Through the file dialog
// itself, as the window system answers it.
TEST_F(Importtest, GrafikdialogBeginntMitAllenGrafikdateienUndBehaeltDieWahl) {
  struct Antwort : platform::DialogHandler {
    std::vector<int32_t> gezeigt;  // the entry each dialog opened on
    int32_t wahl = 0;              // the entry the user picks, 0: cancels
    std::string datei;
    bool fileDialog(platform::FileDialog& d) override {
      gezeigt.push_back(d.FilterIndex);
      if (wahl == 0) return false;
      d.FilterIndex = wahl;
      d.FileName = datei;
      return true;
    }
    bool colorDialog(uint32_t&, const std::string&) override { return false; }
    bool folderDialog(std::string&, const std::string&) override { return false; }
  } antwort;
  platform::DialogHandler* vorher = platform::setDialogHandler(&antwort);
  importdateiwahl = nullptr;
  const Importdialoge alt = importdialoge();
  importdialoge() = Importdialoge();  // as the program starts
  const std::string filter = importdialoge().OpenDialog3.Filter;

  ausfuehren("DXFDateien1");
  ASSERT_EQ(antwort.gezeigt.size(), 1u);
  const auto [name, masken] = filtereintrag(filter, antwort.gezeigt[0]);
  EXPECT_EQ(name, "Alle Grafikdateien");
  for (const char* m : {"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.gif", "*.tif", "*.pdf"})
    EXPECT_NE((";" + masken + ";").find(std::string(";") + m + ";"), std::string::npos) << m;
  // cancelled: the next one opens there again
  ausfuehren("DXFDateien1");
  ASSERT_EQ(antwort.gezeigt.size(), 2u);
  EXPECT_EQ(antwort.gezeigt[1], antwort.gezeigt[0]);

  // a PNG chosen under its own entry: that entry is kept
  int32_t png = 0;
  for (int32_t i = 1; !filtereintrag(filter, i).first.empty(); ++i)
    if (filtereintrag(filter, i).second == "*.png") png = i;
  ASSERT_GT(png, 0);
  antwort.wahl = png;
  antwort.datei = ordner.datei("bild.png");
  importschreiben(antwort.datei, importpng(QImage(2, 2, QImage::Format_RGB32)));
  const int32_t vorhanden = core::Objektanzahl;
  ausfuehren("DXFDateien1");
  EXPECT_EQ(core::Objektanzahl, vorhanden + 1);
  antwort.wahl = 0;
  ausfuehren("DXFDateien1");
  ASSERT_EQ(antwort.gezeigt.size(), 4u);
  EXPECT_EQ(antwort.gezeigt[3], png);

  importdialoge() = alt;
  platform::setDialogHandler(vorher);
}

// The CAD import dialog offers exactly the files the import reads: every
// extension of its filter has a reader, and every extension a reader takes
// (drawing templates and every plot-file name among them) is offered.
TEST(CadImportfilter, BietetGenauDieGelesenenDateien) {
  const std::string filter = importdialoge().OpenPictureDialog1.Filter;
  const std::string masken = filter.substr(filter.find('|') + 1);
  std::vector<std::string> angeboten;
  for (size_t a = 0; a < masken.size();) {
    size_t e = masken.find(';', a);
    if (e == std::string::npos) e = masken.size();
    std::string m = masken.substr(a, e - a);
    ASSERT_EQ(m.rfind("*.", 0), 0u) << m;
    for (char& c : m) c = char(std::tolower(static_cast<unsigned char>(c)));
    angeboten.push_back(m.substr(1));
    a = e + 1;
  }
  for (const std::string& endung : angeboten)
    EXPECT_NE(import::formatvon("plan" + endung), import::CADFormat::keins) << endung;
  std::vector<std::string> gelesen = {".dxf", ".dwg", ".dwt", ".svg", ".svgz", ".cgm"};
  for (std::string_view e : cad::HPGLFileExtensions) gelesen.push_back("." + std::string(e));
  for (const std::string& endung : gelesen) {
    ASSERT_NE(import::formatvon("plan" + endung), import::CADFormat::keins) << endung;
    EXPECT_NE(std::find(angeboten.begin(), angeboten.end(), endung), angeboten.end()) << endung;
  }
}

}  // namespace import_test
}  // namespace kv::commands
