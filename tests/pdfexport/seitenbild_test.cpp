// A sheet saved as PDF holds in its page image what the picture export
// ("Als Bild oder für's Web speichern...") draws of the same sheet at the
// same size: a picture over most of the sheet and gradients, on sheets whose
// page image is drawn in strips (A1 at "Normal" and "Entwurf", a small sheet
// in strips of a few rows). The page image is read back with pdfimages.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/projektdaten.h"
#include "core/texte.h"
#include "core/verlauf.h"
#include "files/bildexport.h"
#include "pdf/export/pdfexport.h"
#include "platform/drucker.h"
#include "platform/messagebox.h"
#include "platform/qtanwendung.h"
#include "render/drucken.h"
#include "render/freihand.h"
#include "render/fuellung.h"
#include "render/linienrenderer.h"
#include "render/schraffur.h"
#include "tests/ordnertest.h"
#include "tests/pdf/pdfpruefung.h"
#include "tests/pdfexport/blattexport.h"
#include "testzeichnung.h"

namespace fs = std::filesystem;
using kv::platform::Image;
using kv::render::TMBSchraffur;

namespace seitenbild_test {

// A picture of many colours whose neighbouring pixels differ: a row or
// column placed wrongly shows.
Image foto(int32_t b, int32_t h) {
  Image bild(b, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < b; ++x)
      bild.setPixel(x, y, kv::platform::rgb(uint8_t(3 * x + y), uint8_t(5 * y), uint8_t((x ^ y) * 7)));
  return bild;
}

void punkte(std::initializer_list<std::pair<double, double>> p) {
  using namespace kv::core;
  Punktanzahl = 0;
  for (const auto& [x, y] : p) {
    ++Punktanzahl;
    Punktx[Punktanzahl] = x;
    Punkty[Punktanzahl] = y;
  }
}

// On the sheet b × h mm (world mm, zoom 1, origin 0): a picture over most of
// it, a turned one, a plain gradient across it and a transparent one over
// the pictures.
void zeichnungAnlegen(int32_t b, int32_t h) {
  using namespace kv::global;
  kv::testhilfe::blattAnlegen(b, h);
  Zoomfaktor = 1;
  Bildursprungx = Bildursprungy = 0;
  Transparenz = 1;
  Bitmapanzeige = Verlaufanzeige = 1;
  kv::core::bitmapanlegen(0, foto(160, 120), 0.05 * b, 0.04 * h, 0.95 * b, 0.04 * h, 0.05 * b, 0.9 * h, 0);
  kv::core::Erstellstufe[kv::core::Objektanzahl] = 1;
  // a turned picture over half the sheet, its work bitmap beyond the memory budget
  kv::core::bitmapanlegen(0, foto(90, 70), 0.3 * b, 0.02 * h, 0.98 * b, 0.3 * h, 0.1 * b, 0.6 * h, 0);
  kv::core::Erstellstufe[kv::core::Objektanzahl] = 1;
  punkte({{0.02 * b, 0.92 * h}, {0.98 * b, 0.92 * h}, {0.98 * b, 0.99 * h}});
  kv::core::verlaufanlegen(1, 0x0000FF, 0xFF8000, 0, 0);
  kv::core::Erstellstufe[kv::core::Objektanzahl] = 1;
  punkte({{0.1 * b, 0.1 * h}, {0.1 * b, 0.85 * h}, {0.6 * b, 0.85 * h}});
  kv::core::verlaufanlegen(1, 0x00FF00, 0x800080, 0, 0);
  kv::core::Erstellstufe[kv::core::Objektanzahl] = 1;
  kv::core::setzetransparenz(kv::core::Objektanzahl, 110);
}

// The page image of the file's first page as pdfimages writes it.
Image seitenbild(const fs::path& pdf, const fs::path& ordner) {
  const auto r = kv::pdftest::befehl("pdfimages -f 1 -l 1 " + kv::pdftest::shellQuote(pdf.string()) + " " +
                                     kv::pdftest::shellQuote((ordner / "seite").string()));
  EXPECT_TRUE(r.ok) << r.ausgabe;
  const fs::path ppm = ordner / "seite-000.ppm";
  std::error_code ec;
  std::vector<uint8_t> daten(size_t(fs::file_size(ppm, ec)));
  std::ifstream in(ppm, std::ios::binary);
  in.read(reinterpret_cast<char*>(daten.data()), std::streamsize(daten.size()));
  fs::remove(ppm, ec);
  return kv::pdftest::ppmLesen(daten);
}

// Pixels of `pdf` with no pixel of the same colour in `bild` within one pixel
// of their place (the picture export's zoom fits the sheet's width exactly,
// the page image's the resolution: they may be a pixel apart, and a
// gradient's band a colour step).
int64_t abweichendepixel(const Image& pdf, const Image& bild, std::string& erste) {
  int64_t n = 0;
  for (int32_t y = 0; y < pdf.height(); ++y) {
    // a row equal to the other picture's has every pixel in place
    if (pdf.width() == bild.width() && y < bild.height() &&
        std::memcmp(pdf.scanLine(y), bild.scanLine(y), size_t(pdf.width()) * 3) == 0)
      continue;
    for (int32_t x = 0; x < pdf.width(); ++x) {
      const uint32_t c = pdf.pixel(x, y);
      bool gefunden = x < bild.width() && y < bild.height() && bild.pixel(x, y) == c;
      for (int32_t dy = -1; dy <= 1 && !gefunden; ++dy)
        for (int32_t dx = -1; dx <= 1 && !gefunden; ++dx) {
          const int32_t u = x + dx, v = y + dy;
          gefunden = u >= 0 && v >= 0 && u < bild.width() && v < bild.height() &&
                     kv::pdftest::farbeNahe(bild.pixel(u, v), c, 2);
        }
      if (!gefunden && n++ == 0)
        erste = std::to_string(x) + "/" + std::to_string(y) + ": " + std::to_string(c) + " against " +
                std::to_string(bild.pixel(x, y));
    }
  }
  return n;
}

// The first page as its images make it up, breite × hoehe pixels at dpi:
// each image as pdfimages writes it, in the place where the page's content
// draws it (read from the content stream as qpdf writes it out plainly),
// the later ones over the earlier. `bilder`: how many images there were.
Image seitenzusammensetzen(const fs::path& pdf, const fs::path& ordner, int32_t dpi, int32_t breite,
                           int32_t hoehe, int32_t& bilder) {
  using kv::pdftest::shellQuote;
  Image seite(breite, hoehe);
  bilder = 0;
  // the first page's content streams, decoded (the images stay packed)
  auto r = kv::pdftest::befehl("qpdf --show-pages " + shellQuote(pdf.string()));
  EXPECT_TRUE(r.ok) << r.ausgabe;
  std::string inhalt;
  {
    std::istringstream seiten(r.ausgabe);
    std::string zeile;
    std::getline(seiten, zeile);  // "page 1: …"
    while (std::getline(seiten, zeile) && zeile.rfind("page ", 0) != 0) {
      int32_t nummer = 0, generation = 0;
      char ref = 0;
      std::istringstream z(zeile);
      if (!(z >> nummer >> generation >> ref) || ref != 'R') continue;
      const auto strom = kv::pdftest::befehl("qpdf --filtered-stream-data --show-object=" + std::to_string(nummer) +
                                             "," + std::to_string(generation) + " " + shellQuote(pdf.string()));
      EXPECT_TRUE(strom.ok) << strom.ausgabe;
      inhalt += strom.ausgabe + "\n";
    }
  }
  r = kv::pdftest::befehl("pdfimages -f 1 -l 1 " + shellQuote(pdf.string()) + " " +
                          shellQuote((ordner / "band").string()));
  EXPECT_TRUE(r.ok) << r.ausgabe;
  // "w 0 0 h x y cm /Name Do": an image placed with its lower left corner at (x, y) points
  for (size_t p = inhalt.find(" cm /"); p != std::string::npos; p = inhalt.find(" cm /", p + 1)) {
    const size_t zeile = inhalt.rfind('q', p);
    std::istringstream zahlen(inhalt.substr(zeile + 1, p - zeile - 1));
    double w = 0, null1 = 1, null2 = 1, hoch = 0, x = 0, unten = 0;
    if (!(zahlen >> w >> null1 >> null2 >> hoch >> x >> unten) || null1 != 0 || null2 != 0) continue;
    std::string nummer = std::to_string(bilder++);
    nummer = std::string(3 - std::min<size_t>(3, nummer.size()), '0') + nummer;
    const fs::path ppm = ordner / ("band-" + nummer + ".ppm");
    std::error_code ec;
    std::vector<uint8_t> daten(size_t(fs::file_size(ppm, ec)));
    std::ifstream bildin(ppm, std::ios::binary);
    bildin.read(reinterpret_cast<char*>(daten.data()), std::streamsize(daten.size()));
    fs::remove(ppm, ec);
    const Image bild = kv::pdftest::ppmLesen(daten);
    const double punkte = 72.0 / dpi;
    const int32_t oben = int32_t(std::lround((hoehe * punkte - unten - hoch) / punkte));
    EXPECT_EQ(bild.width(), breite);
    for (int32_t y = std::max(0, -oben); y < bild.height() && oben + y < hoehe; ++y)
      std::memcpy(seite.scanLine(oben + y), bild.scanLine(y), size_t(std::min(breite, bild.width())) * 3);
  }
  return seite;
}

// Exports the sheet at `qualitaet` as the user does; the band bitmap may hold
// `zeilen` rows at most (0: any), a strip `streifenbytes` (0: the page at
// once, in bands when the bitmap cannot hold it).
void blattexportieren(const fs::path& datei, int32_t qualitaet, int32_t streifenbytes, int32_t zeilen) {
  kv::testhilfe::Namensdialog dialog;
  dialog.antwort = datei.string();
  auto* vorher = kv::platform::setDialogHandler(&dialog);
  kv::platform::MessageBoxRecorder meldungen;
  {
    kv::pdf::Tpdfexport d;
    if (zeilen > 0)
      d.bitmapgroesse = [zeilen](Image& b, int32_t w, int32_t h) {
        if (h > zeilen) throw std::bad_alloc();
        b.resize(w, h);
      };
    d.Streifenbytes = streifenbytes;
    d.FormShow();
    d.RadioGroup1ItemIndex = qualitaet;
    d.Button5Click();  // every sheet
    d.Button1Click();
  }
  kv::platform::setDialogHandler(vorher);
  EXPECT_TRUE(meldungen.shown.empty());
}

// Hatches by name: the hatch files' reader answers with these.
struct Schraffurtafel {
  std::map<std::string, TMBSchraffur> muster;
  Schraffurtafel() {
    kv::render::schraffurdateilesen = [this](TMBSchraffur& s, const std::string& name) {
      const auto it = muster.find(name);
      if (it == muster.end()) return false;
      s = it->second;
      return true;
    };
    kv::render::schraffurobjekt() = TMBSchraffur();
  }
  ~Schraffurtafel() {
    kv::render::schraffurdateilesen = nullptr;
    kv::render::schraffurobjekt() = TMBSchraffur();
  }
  // A hatch of families (angle, spacing in mm, line style) with pen 1.
  void anlegen(const std::string& name, std::initializer_list<std::tuple<uint32_t, double, uint8_t>> familien) {
    TMBSchraffur s;
    int32_t f = 1;
    for (const auto& [winkel, abstand, art] : familien) {
      s.familien[size_t(f)].richtung = winkel;
      s.familien[size_t(f)].linien[1] = kv::render::Schraffurlinie{1, abstand, uint8_t(art - 1), 1};
      ++f;
    }
    s.bezeichnung = name;
    muster[name] = s;
  }
};

// A filled polygon of the points (sheet millimetres) with a hatch or texture.
void flaeche(std::initializer_list<std::pair<double, double>> p, const std::string& schraffur, int16_t textur = 0) {
  kv::global::Zoomfaktor = 1;  // the points are taken from the buffer through the view
  kv::global::Bildursprungx = kv::global::Bildursprungy = 0;
  punkte(p);
  kv::global::Zeichenlinienstil = -1;
  kv::core::polygonanlegen(0x000080, 0);
  kv::core::Erstellstufe[kv::core::Objektanzahl] = 1;
  if (!schraffur.empty()) kv::core::setzeschraffur(kv::core::Objektanzahl, schraffur);
  if (textur) kv::core::setzetextur(kv::core::Objektanzahl, textur, 0, 100);
}

class PdfSeitenbild : public kv::testhilfe::Ordnertest {
 protected:
  PdfSeitenbild() : Ordnertest("kvseitenbild") {}

  // The sheet of breite × hoehe mm exported at `qualitaet` at once, then in
  // parts (strips of `streifenbytes` bytes at most, or bands of `zeilen`
  // rows), the freehand seeds (`startwert`) counted from 1 again for each:
  // the page images composed from both files. The page at once is one
  // image; in strips one image too, in bands `teile` images at least.
  void ganzUndInTeilen(int32_t qualitaet, double breite, double hoehe, int32_t streifenbytes, int32_t zeilen,
                       int32_t teile, uint32_t& startwert, Image& seite, Image& inTeilen) {
    const kv::pdf::Seitenraster raster = kv::pdf::seitenraster(qualitaet, breite, hoehe);
    int32_t bilder = 0;
    startwert = 0;
    blattexportieren(ordner_ / "ganz.pdf", qualitaet, 0, 0);
    seite = seitenzusammensetzen(ordner_ / "ganz.pdf", ordner_, raster.dpi, raster.breite, raster.hoehe, bilder);
    ASSERT_EQ(bilder, 1);  // the page drawn at once
    startwert = 0;
    blattexportieren(ordner_ / "teile.pdf", qualitaet, streifenbytes, zeilen);
    inTeilen = seitenzusammensetzen(ordner_ / "teile.pdf", ordner_, raster.dpi, raster.breite, raster.hoehe, bilder);
    if (streifenbytes > 0) {
      ASSERT_GE(int64_t(raster.breite) * 3 * raster.hoehe, int64_t(teile - 1) * streifenbytes + 1);
      ASSERT_EQ(bilder, 1);  // one image, drawn in strips
    } else {
      ASSERT_GE(bilder, teile);
    }
  }

  kv::test::Zeichnungsgrundstand grundstand;
};

TEST_F(PdfSeitenbild, DasSeitenbildZeigtWasDerBildexportZeigt) {
  struct Fall {
    const char* name;
    int32_t breite, hoehe;   // the sheet in mm
    int32_t qualitaet;       // 0 "Entwurf", 1 "Normal"
    int32_t streifenbytes;   // at most this many bytes a strip
    int32_t streifen;        // strips at least
  };
  const Fall faelle[] = {
      {"A1, Normal", 841, 594, 1, 16 << 20, 4},
      {"A1, Entwurf", 841, 594, 0, 16 << 20, 2},
      {"small sheet in strips of a few rows", 120, 80, 1, 20000, 30},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    zeichnungAnlegen(f.breite, f.hoehe);
    const kv::pdf::Seitenraster s = kv::pdf::seitenraster(f.qualitaet, f.breite, f.hoehe);
    ASSERT_GE(int64_t(s.breite) * 3 * s.hoehe, int64_t(f.streifen - 1) * f.streifenbytes + 1);  // really in strips

    kv::testhilfe::Namensdialog dialog;
    dialog.antwort = (ordner_ / "blatt.pdf").string();
    auto* vorher = kv::platform::setDialogHandler(&dialog);
    kv::platform::MessageBoxRecorder meldungen;
    {
      kv::pdf::Tpdfexport d;
      d.Streifenbytes = f.streifenbytes;
      d.FormShow();
      d.RadioGroup1ItemIndex = f.qualitaet;
      d.Button5Click();  // every sheet
      d.Button1Click();
    }
    kv::platform::setDialogHandler(vorher);
    EXPECT_TRUE(meldungen.shown.empty());

    const Image pdf = seitenbild(ordner_ / "blatt.pdf", ordner_);
    ASSERT_EQ(pdf.width(), s.breite);
    ASSERT_EQ(pdf.height(), s.hoehe);

    kv::global::Bildbreite = s.breite;
    kv::global::Bildhoehe = s.hoehe;
    const Image& bild = kv::files::bildrendern(true);
    // the turned picture's work bitmap is coarser than the page (beyond the
    // memory budget): between the two zooms a pixel of its edge may lie a
    // work pixel off, a few in a million
    std::string erste;
    EXPECT_LE(abweichendepixel(pdf, bild, erste), int64_t(s.breite) * s.hoehe / 100000) << "first at " << erste;
    kv::files::bildfreigeben();
  }
  kv::global::Bildbreite = kv::global::Bildhoehe = 0;
  kv::test::leerezeichnung();
}

// A page is one drawing: drawn in strips ("Entwurf", "Normal") or in bands
// (a band quality), the freehand lines and circles that cross their borders
// go on as in the page drawn at once, and so do hatches, a texture, a line
// of pattern dots and a dashed guide line. The bands of the last case are 127 mm, whole rows
// at every resolution, so that each band holds exactly the page's rows.
TEST_F(PdfSeitenbild, FreihandstricheLaufenUeberStreifenUndBandgrenzen) {
  using namespace kv::global;
  struct Fall {
    const char* name;
    int32_t breite, hoehe;  // the sheet in mm
    int32_t qualitaet;
    int32_t streifenbytes;  // at most this many bytes a strip (0: in bands)
    int32_t zeilen;         // rows the band bitmap may hold (0: any)
    int32_t teile;          // strips or bands at least
  };
  const Fall faelle[] = {
      {"Entwurf, in strips", 120, 80, 0, 150000, 0, 6},
      {"Normal, in strips", 120, 80, 1, 300000, 0, 10},
      {"Hoch, in bands of 127 mm", 12, 254, 2, 0, 5999, 2},
  };
  // Seeds counted from 1 again for each export: every stroke would get one
  // of its own, were it seeded stroke by stroke.
  struct Zaehler {
    uint32_t n = 0;
    Zaehler() { kv::render::freihandstartwert = [this] { return ++n; }; }
    ~Zaehler() {
      kv::render::freihandstartwert = nullptr;
      kv::render::Texturliste.clear();
    }
  } zaehler;
  Schraffurtafel schraffuren;
  schraffuren.anlegen("SCHRAEG", {{30, 1.3, 1}, {135, 2.1, 1}});
  schraffuren.anlegen("QUER", {{0, 1.7, 1}});
  Image kachel(13, 11);
  for (int32_t y = 0; y < 11; ++y)
    for (int32_t x = 0; x < 13; ++x) kachel.setPixel(x, y, kv::platform::rgb(uint8_t(19 * x), uint8_t(23 * y), 90));
  kv::render::Texturliste = {std::make_shared<const Image>(kachel)};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kv::testhilfe::blattAnlegen(f.breite, f.hoehe);
    Layoutansicht = 0;  // the page image alone
    Polygonanzeige = Flaechenanzeige = Schraffuranzeige = Texturanzeige = 1;
    const double b = f.breite, h = f.hoehe;
    flaeche({{0.1 * b, 0.3 * h}, {0.5 * b, 0.2 * h}, {0.45 * b, 0.8 * h}, {0.05 * b, 0.7 * h}}, "SCHRAEG");
    flaeche({{0.55 * b, 0.25 * h}, {0.9 * b, 0.35 * h}, {0.95 * b, 0.9 * h}}, "QUER");
    flaeche({{0.6 * b, 0.05 * h}, {0.95 * b, 0.1 * h}, {0.9 * b, 0.6 * h}, {0.7 * b, 0.55 * h}}, {}, 1);
    const int16_t stile[] = {10, 41, 42};
    for (int32_t k = 0; k < 12; ++k) {
      auto& l = kv::test::eintrag(kv::core::Linienliste, &kv::core::linientabelleerweitern, kv::core::artLinie);
      l.x1 = b * (0.03 + 0.08 * k), l.y1 = h * (0.02 + 0.01 * k);
      l.x2 = b * (0.9 - 0.07 * k), l.y2 = h * (0.97 - 0.02 * k);
      l.linienart = stile[k % 3], l.stift = 1, l.farbe = 0x000000 + 0x100010 * k;
      auto& r = kv::test::eintrag(kv::core::Bogenliste, &kv::core::boegentabelleerweitern, kv::core::artBogen);
      r.mx = b * (0.2 + 0.05 * k), r.my = h * (0.1 + 0.07 * k);
      r.rx = r.ry = h * (0.05 + 0.01 * k);
      r.startwinkel = 0, r.endwinkel = 360;
      r.linienart = stile[(k + 1) % 3], r.stift = 1, r.farbe = 0xA00000 + 0x10 * k;
    }
    auto& punktlinie = kv::test::eintrag(kv::core::Linienliste, &kv::core::linientabelleerweitern, kv::core::artLinie);
    punktlinie.x1 = 0.5 * b, punktlinie.y1 = 0.01 * h, punktlinie.x2 = 0.6 * b, punktlinie.y2 = 0.99 * h;
    punktlinie.linienart = 11, punktlinie.stift = 3, punktlinie.farbe = 0;
    Stiftbreite[3] = 1.2;
    // a dashed guide line, drawn out to the page's edges
    auto& hilfslinie = kv::test::eintrag(kv::core::Linienliste, &kv::core::linientabelleerweitern, kv::core::artLinie);
    hilfslinie.x1 = 0.3 * b, hilfslinie.y1 = 0.4 * h, hilfslinie.x2 = 0.35 * b, hilfslinie.y2 = 0.45 * h;
    hilfslinie.linienart = 62, hilfslinie.stift = 1, hilfslinie.farbe = 0x008000;
    Hilfslinienanzeige = 1;

    Image seite, teile;
    ASSERT_NO_FATAL_FAILURE(
        ganzUndInTeilen(f.qualitaet, b, h, f.streifenbytes, f.zeilen, f.teile, zaehler.n, seite, teile));
    int32_t abweichend = 0, ersteszeile = -1;
    for (int32_t y = 0; y < seite.height(); ++y)
      if (std::memcmp(teile.scanLine(y), seite.scanLine(y), size_t(seite.width()) * 3) != 0 && abweichend++ == 0)
        ersteszeile = y;
    EXPECT_EQ(abweichend, 0) << "rows differ, the first " << ersteszeile << " of " << seite.height();
    int64_t gezeichnet = 0;
    for (int32_t y = 0; y < seite.height(); y += 7)
      for (int32_t x = 0; x < seite.width(); x += 3) gezeichnet += seite.pixel(x, y) != 0xFFFFFFu;
    EXPECT_GT(gezeichnet, int64_t(seite.width() / 3) * (seite.height() / 7) / 5);  // much of the page is drawn
  }
  kv::test::leerezeichnung();
}

// Hatches crossing the borders of bands drawn from their own origins (whole
// millimetres apart, on rows that are no whole multiple): each band lays the
// lines out from the page's corner, so that the lines go on across every
// border as in the page drawn at once, at most the band's fraction of a
// pixel apart.
TEST_F(PdfSeitenbild, SchraffurenLaufenUeberBandgrenzen) {
  using namespace kv::global;
  struct Fall {
    const char* name;
    std::initializer_list<std::tuple<uint32_t, double, uint8_t>> familien;  // angle, spacing in mm, line style
    float drehung;                                                           // of the shape's hatch
  };
  const Fall faelle[] = {
      {"horizontal", {{0, 1.3, 1}}, 0},
      {"steep and shallow families", {{30, 0.9, 1}, {100, 1.7, 1}}, 0},
      {"diagonal cross", {{45, 1.1, 1}, {135, 1.1, 1}}, 0},
      {"dashed", {{160, 1.9, 2}}, 0},
      {"turned with the shape", {{0, 1.5, 1}, {90, 2.5, 1}}, 17},
  };
  Schraffurtafel schraffuren;
  struct Perioden {  // the dash table as it was
    const decltype(kv::global::Linienstilperiode) vorher = kv::global::Linienstilperiode;
    ~Perioden() { kv::global::Linienstilperiode = vorher; }
  } perioden;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    schraffuren.anlegen(f.name, f.familien);
    kv::testhilfe::blattAnlegen(25, 60);
    Layoutansicht = 0;
    Polygonanzeige = Flaechenanzeige = Schraffuranzeige = 1;
    Linienstildaten = {};
    kv::global::Linienstilperiode = {};
    kv::global::Linienstilperiode[2].anzahl = 2;  // style 2: dashes of two pen widths, gaps of one
    Linienstildaten[2][1] = 4;
    Linienstildaten[2][2] = 2;
    flaeche({{2, 3}, {23, 6}, {22.5, 58}, {3, 55}}, f.name);
    kv::core::setzeschraffurdrehung(kv::core::Objektanzahl, f.drehung);
    // "Hoch" (600 dpi): the page at once, and in bands of 15 mm (354.33 rows)
    blattexportieren(ordner_ / "ganz.pdf", 2, 0, 0);
    blattexportieren(ordner_ / "baender.pdf", 2, 0, 400);
    int32_t bilder = 0;
    const Image ganz = seitenzusammensetzen(ordner_ / "ganz.pdf", ordner_, 600, 591, 1417, bilder);
    ASSERT_EQ(bilder, 1);
    const Image seite = seitenzusammensetzen(ordner_ / "baender.pdf", ordner_, 600, 591, 1417, bilder);
    ASSERT_GE(bilder, 3);
    // where a line is cut at the outline, the band's fraction of a pixel may
    // move its end by another pixel: a few in ten thousand
    const int64_t grenze = int64_t(ganz.width()) * ganz.height() / 10000;
    std::string erste;
    EXPECT_LE(abweichendepixel(seite, ganz, erste), grenze) << "first at " << erste;
    EXPECT_LE(abweichendepixel(ganz, seite, erste), grenze) << "first at " << erste;
  }
  kv::test::leerezeichnung();
}

// qpdf, pdftoppm and mutool read the file without a word (mutool's note that
// it has no colour management aside).
void ohneBeanstandung(const fs::path& pdf, const fs::path& ordner) {
  using kv::pdftest::shellQuote;
  const auto q = kv::pdftest::qpdfpruefen(pdf.string());
  EXPECT_TRUE(q.ok && q.ausgabe.find("WARNING") == std::string::npos) << pdf << ": " << q.ausgabe;
  const auto p = kv::pdftest::befehl("pdftoppm -r 12 -singlefile " + shellQuote(pdf.string()) + " " +
                                     shellQuote((ordner / "probe").string()));
  EXPECT_TRUE(p.ok && p.ausgabe.empty()) << pdf << ": " << p.ausgabe;
  std::error_code ec;
  fs::remove(ordner / "probe.ppm", ec);
  const auto m = kv::pdftest::befehl("mutool draw -q -o /dev/null " + shellQuote(pdf.string()));
  std::string rest;
  std::istringstream zeilen(m.ausgabe);
  for (std::string zeile; std::getline(zeilen, zeile);)
    if (zeile.find("ICC support is not available") == std::string::npos) rest += zeile + "\n";
  EXPECT_TRUE(m.ok && rest.empty()) << pdf << ": " << m.ausgabe;
}

// On a sheet of b × h mm, in columns from left to right, every kind of object
// whose drawing reaches beyond its points, repeated down the sheet so closely
// that some lie just outside every border of a strip or band and reach over
// it: short lines of a 2 mm pen (parallel to the borders), short lines with
// arrow ends pointing past their ends (down, and up), marker points, freehand
// lines (overhang 5 and 10 mm), freehand circles and circles of the wide
// pen, dimensions (their extension lines, arrows and value text above the
// measured points), hatched and filled shapes with a 1 mm outline, some
// of them transparent, gradients (linear ones turned by 45° with three
// points, whose fourth corner lies 2 mm beyond the box of the three, up and
// down, some transparent; and a row of every other kind), and texts whose
// frame is shorter than their line, standing upright (a frame 1 mm long,
// and a title-block placeholder whose frame is as long as its token).
void grenzzeichnung(double h) {
  using namespace kv::core;
  kv::global::Stiftbreite[2] = 0.25;
  kv::global::Stiftbreite[3] = 1.0;
  kv::global::Stiftbreite[5] = 2.0;
  auto linie = [](double x1, double y1, double x2, double y2, int16_t stil, int8_t stift, int32_t farbe,
                  uint8_t a1 = 0, uint8_t a2 = 0) {
    auto& l = kv::test::eintrag(Linienliste, &linientabelleerweitern, artLinie);
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    l.linienart = stil, l.stift = stift, l.farbe = farbe, l.attribut1 = a1, l.attribut2 = a2;
  };
  const double breite = 1;  // mm: the kinds above in the first 70 mm, gradients and texts in the last 5
  int32_t k = 0;
  for (double y = 1.5; y < h - 1.5; y += 0.53, ++k) {
    linie(breite * (1.5 + (k % 4) * 3), y, breite * (2.0 + (k % 4) * 3), y, 1, 5, 0x000000);
    linie(breite * (20.5 + (k % 4) * 1.8), y, breite * (20.5 + (k % 4) * 1.8), y, 1, 2, 0x0000C0, 21, 27);
  }
  k = 0;
  for (double y = 1.5; y < h - 1.5; y += 0.41, ++k) {
    const double x = breite * (13.5 + (k % 5) * 1.2);
    if (k % 2)
      linie(x, y - 1, x, y, 1, 2, 0x006000, 0, 7);  // the arrow at the end, pointing down past it
    else
      linie(x, y, x, y + 1, 1, 2, 0x006000, 7, 0);  // at the start, pointing up past it
  }
  k = 0;
  for (double y = 1; y < h - 3.5; y += 1.1, ++k)
    linie(breite * (28.5 + (k % 5) * 2), y, breite * (29.5 + (k % 5) * 2), y + 2.5, k % 2 ? 41 : 42, 2,
          0x800000 + 0x000010 * (k % 8));
  k = 0;
  for (double y = 5; y < h - 5; y += 0.2, ++k) {
    auto& r = kv::test::eintrag(Bogenliste, &boegentabelleerweitern, artBogen);
    r.mx = breite * (41 + (k % 8)), r.my = y;
    r.rx = r.ry = 4;
    r.startwinkel = 0, r.endwinkel = 360;
    r.linienart = k % 2 ? 41 : 42, r.stift = 2, r.farbe = 0x808000;
    if (k % 3 == 2) r.linienart = 1, r.stift = 5, r.farbe = 0x204080;  // a wide pen
  }
  k = 0;
  for (double y = 4; y < h - 1; y += 0.7, ++k) {
    auto& m = kv::test::eintrag(Massliste, bemassungentabelleerweitern, artBemassung);
    m.art = 1;
    m.x1 = breite * (51.5 + (k % 2) * 1.5), m.y1 = y, m.x2 = m.x1 + 6 * breite, m.y2 = y;
    m.x3 = m.x1, m.y3 = y - 2.5, m.x4 = m.x2, m.y4 = y - 2.5;
    m.texthoehe = 1.8f, m.toleranzhoehe = 1.2f, m.pfeilgroesse = 1, m.massueberstand = 0.5f;
    m.hilfsueberstand = 0.5f, m.hilfslaenge = -1, m.massstift = 2, m.hilfsstift = 2, m.pfeilstift = 2;
    m.schriftart = "Arial", m.farbe = 0x404040;
  }
  k = 0;
  for (double y = 1.5; y < h - 2; y += 0.7, ++k) {
    const double x = breite * (61 + (k % 2) * 4.5);
    flaeche({{x, y}, {x + 3.5 * breite, y}, {x + 3.5 * breite, y + 0.8}, {x, y + 0.8}}, k % 4 < 2 ? "QUER" : "");
    setzerand(Objektanzahl, 1);
    setzerandfarbe(Objektanzahl, 0x008080);
    setzeobjektstift(Objektanzahl, 3);
    if (k % 4 == 1) setzetransparenz(Objektanzahl, 120);  // drawn through the work bitmap
  }
  // In the last 5 mm, over one another: gradients (of few colours, so that
  // the page keeps its table of colours) and texts.
  kv::global::Verlaufanzeige = kv::global::Textanzeige = 1;
  auto verlauf = [](uint8_t art, std::initializer_list<std::pair<double, double>> p, int32_t f1, int32_t f2,
                    uint8_t transparenz = 0) {
    punkte(p);
    verlaufanlegen(art, f1, f2, 0, 0);
    Erstellstufe[Objektanzahl] = 1;
    if (transparenz) setzetransparenz(Objektanzahl, transparenz);
  };
  k = 0;
  for (double y = 4; y < h - 4; y += 1.3, ++k) {
    const double r = k % 2 ? 1 : -1;  // the fourth corner below, or above
    verlauf(1, {{70.2, y}, {72.7, y - 2.5 * r}, {74.7, y - 0.5 * r}}, 0x0000F8, 0x0008FF, k % 5 == 2 ? 130 : 0);
  }
  k = 0;
  for (double y = 3; y < h - 6; y += 11.3, ++k) {
    const double x = 71;
    switch (k % 5) {
      case 0:  // rectangular
        verlauf(2, {{x, y}, {x + 3, y}, {x + 3, y + 2}, {x, y + 2}, {x + 1, y + 0.8}, {x + 2, y + 0.8},
                    {x + 2, y + 1.2}, {x + 1, y + 1.2}},
                0x800000, 0x800008);
        break;
      case 1:  // a polygon about its centre
        verlauf(3, {{x, y}, {x + 3, y + 0.5}, {x + 2, y + 3}, {x + 1.5, y + 1.5}}, 0x008000, 0x008008);
        break;
      case 2:  // a closed curve about its centre
        verlauf(4, {{x, y}, {x + 3, y + 0.2}, {x + 3.2, y + 2.8}, {x + 0.2, y + 3}, {x + 1.6, y + 1.5}}, 0x000080,
                0x000088);
        break;
      case 3: {  // radial: two rings of 36 points, transparent
        punkte({});
        for (int32_t ring = 0; ring < 2; ++ring)
          for (int32_t j = 0; j < 36; ++j) {
            ++Punktanzahl;
            Punktx[Punktanzahl] = x + 1.5 + (ring ? 0.4 : 1.6) * std::sin(j * M_PI / 18);
            Punkty[Punktanzahl] = y + 1.5 + (ring ? 0.4 : 1.6) * std::cos(j * M_PI / 18);
          }
        verlaufanlegen(6, 0x404040, 0x404048, 0, 0);
        Erstellstufe[Objektanzahl] = 1;
        setzetransparenz(Objektanzahl, 90);
        break;
      }
      default:  // from a triangle to a square (the last point is not used)
        punkte({{x, y}, {x + 3, y}, {x + 1.5, y + 3}, {x + 1, y + 1}, {x + 2, y + 1}, {x + 2, y + 2}, {x + 1, y + 2},
                {x, y}});
        Punktanzahl2 = Punktanzahl;
        Punktanzahl = 3;
        verlaufanlegen(7, 0x00C0C0, 0x00C0C8, 0, 0);
        Erstellstufe[Objektanzahl] = 1;
        Punktanzahl2 = 0;
        break;
    }
  }
  // texts whose lines run up (90°) or down (270°) from frames 1 mm long
  auto text = [](double x, double y, float winkel, float rahmen, const std::string& zeile) {
    auto& t = kv::test::eintrag(Textliste, &textetabelleerweitern, artText);
    t.x = x, t.y = y, t.zeilenanzahl = 1, t.schriftart = "Arial", t.texthoehe = 1.2f;
    t.rahmenbreite = rahmen, t.winkel = winkel, t.farbe = 0x000000;
    t.zeilen[1] = zeile;
    t.formate[1] = std::string(zeile.size(), '0');
  };
  k = 0;
  for (double y = 12; y < h - 12; y += 2.9, ++k) {
    const double x = 70.3 + (k % 2) * 2.4;
    if (k % 4 == 3)
      text(x, y, 90, 0, "$Kurz");  // the placeholder's value is far longer than its token
    else
      text(x, y, k % 2 ? 90.0f : 270.0f, 1, "Grundriss Erdgeschoss");
  }
}

// A title-block placeholder "$Kurz" whose value is long, for the time of a test.
struct Kurzplatzhalter {
  static constexpr size_t Zeile = 5;
  const std::array<std::string, 3> vorher = kv::core::Projektdaten.Zellen[Zeile];
  Kurzplatzhalter() { kv::core::Projektdaten.Zellen[Zeile] = {"$Kurz", "Bauvorhaben Wohnhaus Nord", "Kurz"}; }
  ~Kurzplatzhalter() { kv::core::Projektdaten.Zellen[Zeile] = vorher; }
};

// Printed in bands ("Rastern in Kartevo"), the page as the bands go to the
// printer, row by row.
std::map<int32_t, std::vector<uint8_t>> gedrucktebaender(const fs::path& datei, int32_t dpi,
                                                         uint8_t segmentgroesse, int32_t& baender) {
  using namespace kv::global;
  std::map<int32_t, std::vector<uint8_t>> zeilen;
  baender = 0;
  kv::render::Bandausgabe = [&](const Image& band, int32_t zeile, int32_t n) {
    ++baender;
    for (int32_t y = 0; y < n; ++y)
      zeilen[zeile + y].assign(band.scanLine(y), band.scanLine(y) + size_t(band.width()) * 3);
  };
  kv::platform::pdfdruckerwaehlen(datei.string(), dpi, 210, 297, 0);
  Druckmethode = 2;
  Segmentgroesse = segmentgroesse;
  Angepasstdrucken = Seitenstossmarken = Druckrandaktiv = Heftrandlinks = Blattrandanzeige = 0;
  Druckausgabe = 1;
  kv::platform::MessageBoxRecorder meldungen;
  kv::render::blattdrucken(1, 1);
  EXPECT_TRUE(meldungen.shown.empty());
  kv::render::Bandausgabe = nullptr;
  kv::platform::keindruckerwaehlen();
  return zeilen;
}

// A page drawn in strips or bands draws everything that reaches into each of
// them from outside, as the page drawn at once: the PDF export in strips at
// "Hoch" and in bands of 127 mm (whole rows) at "Optimum", and printing in
// bands at 300 and 600 dpi (compared as the bands go to the printer, so that
// a pixel's shift shows).
TEST_F(PdfSeitenbild, WasUeberStreifenUndBandgrenzenReichtWirdGezeichnet) {
  using namespace kv::global;
  kv::testhilfe::qtAnwendung();
  struct Fall {
    const char* name;
    int32_t qualitaet;      // PDF quality; -1: printed
    int32_t streifenbytes;  // PDF: at most this many bytes a strip (0: in bands); printed: the dpi
    int32_t zeilen;         // PDF: rows the band bitmap may hold; printed: the segment setting
    int32_t teile;          // strips or bands at least
  };
  const Fall faelle[] = {
      {"PDF, Hoch, in strips", 2, 1000000, 0, 20},
      {"PDF, Optimum, in bands of 127 mm", 3, 0, 6000, 2},
      {"printed at 300 dpi in bands of 8 MB", -1, 300, 2, 4},
      {"printed at 300 dpi in bands of 1 MB (as when memory runs short)", -1, 300, 3, 20},
      {"printed at 600 dpi in bands of 64 MB (the default)", -1, 600, 1, 2},
  };
  struct Zaehler {  // every export and print seeds its freehand strokes alike
    uint32_t n = 0;
    Zaehler() { kv::render::freihandstartwert = [this] { return ++n; }; }
    ~Zaehler() { kv::render::freihandstartwert = nullptr; }
  } zaehler;
  Schraffurtafel schraffuren;
  schraffuren.anlegen("QUER", {{0, 0.3, 1}, {90, 0.45, 1}});
  Kurzplatzhalter platzhalter;
  const int32_t b = 75, h = 254;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kv::testhilfe::blattAnlegen(b, h);
    Layoutansicht = 0;  // the page image alone
    Polygonanzeige = Flaechenanzeige = Schraffuranzeige = Bemassungsanzeige = 1;
    grenzzeichnung(h);
    if (f.qualitaet >= 0) {
      Image seite, teile;
      ASSERT_NO_FATAL_FAILURE(
          ganzUndInTeilen(f.qualitaet, b, h, f.streifenbytes, f.zeilen, f.teile, zaehler.n, seite, teile));
      if (f.streifenbytes > 0) {
        // strips are drawn with the page's origin: the same pixels
        int32_t abweichend = 0, ersteszeile = -1;
        for (int32_t y = 0; y < seite.height(); ++y)
          if (std::memcmp(teile.scanLine(y), seite.scanLine(y), size_t(seite.width()) * 3) != 0 &&
              abweichend++ == 0)
            ersteszeile = y;
        EXPECT_EQ(abweichend, 0) << "rows differ, the first " << ersteszeile << " of " << seite.height();
      } else {
        // bands from origins 127 mm apart: a freehand stroke's point rounded
        // from the band's origin may lie a pixel off, a few in a million
        const int64_t grenze = int64_t(seite.width()) * seite.height() / 1000000;
        std::string erste;
        EXPECT_LE(abweichendepixel(teile, seite, erste), grenze) << "first at " << erste;
        EXPECT_LE(abweichendepixel(seite, teile, erste), grenze) << "first at " << erste;
      }
      // every column is drawn
      for (int32_t spalte = 0; spalte < 7; ++spalte) {
        int64_t dunkel = 0;
        for (int32_t y = 0; y < seite.height(); y += 5)
          for (int32_t x = seite.width() * spalte / 7; x < seite.width() * (spalte + 1) / 7; x += 2)
            dunkel += seite.pixel(x, y) != 0xFFFFFFu;
        EXPECT_GT(dunkel, int64_t(seite.height() / 5) * (seite.width() / 14) / 20) << "column " << spalte;
      }
      ohneBeanstandung(ordner_ / "ganz.pdf", ordner_);
      ohneBeanstandung(ordner_ / "teile.pdf", ordner_);
    } else {
      int32_t baender = 0;
      zaehler.n = 0;
      const auto ganz = gedrucktebaender(ordner_ / "ganz.pdf", f.streifenbytes, 0, baender);
      ASSERT_EQ(baender, 1);  // the page in one band
      zaehler.n = 0;
      const auto teile = gedrucktebaender(ordner_ / "teile.pdf", f.streifenbytes, uint8_t(f.zeilen), baender);
      ASSERT_GE(baender, f.teile);
      ASSERT_EQ(ganz.size(), teile.size());
      int32_t abweichend = 0, ersteszeile = -1;
      int64_t dunkel = 0;
      for (const auto& [y, zeile] : ganz) {
        const auto it = teile.find(y);
        if ((it == teile.end() || it->second != zeile) && abweichend++ == 0) ersteszeile = y;
        for (size_t x = 0; x < zeile.size(); x += 3) dunkel += zeile[x] < 128;
      }
      EXPECT_EQ(abweichend, 0) << "rows differ, the first " << ersteszeile << " of " << ganz.size();
      EXPECT_GT(dunkel, int64_t(ganz.size()) * 20);
      ohneBeanstandung(ordner_ / "ganz.pdf", ordner_);
      ohneBeanstandung(ordner_ / "teile.pdf", ordner_);
    }
  }
  kv::test::leerezeichnung();
}

// Files that qpdf once warned about ("input stream is complete but output
// may still be valid": a page image's deflated band read in parts of 10 KB
// found a part's end where its 64 KB buffer was full): an A1 sheet with a
// turned picture at "Hoch" and an A4 sheet of lines at "Optimum". qpdf,
// pdftoppm and mutool read each without a word.
TEST_F(PdfSeitenbild, QpdfPdftoppmUndMutoolLesenDieDateiOhneWarnung) {
  using namespace kv::global;
  auto linien = [](int32_t b, int32_t h) {
    kv::testhilfe::blattAnlegen(b, h);
    uint32_t z = 388;
    auto zufall = [&z] {
      z = z * 1103515245u + 12345u;
      return double((z >> 8) & 0xFFFF) / 65536.0;
    };
    for (int32_t k = 0; k < 300; ++k) {
      auto& l = kv::test::eintrag(kv::core::Linienliste, &kv::core::linientabelleerweitern, kv::core::artLinie);
      l.x1 = zufall() * b, l.y1 = zufall() * h, l.x2 = zufall() * b, l.y2 = zufall() * h;
      l.linienart = 1, l.stift = int8_t(1 + k % 8), l.farbe = int32_t(zufall() * 0xFFFFFF);
    }
  };
  struct Fall {
    const char* name;
    int32_t breite, hoehe, qualitaet;
    bool bild;  // the sheet with pictures (else lines)
  };
  const Fall faelle[] = {
      {"A1 with a turned picture, Hoch", 841, 594, 2, true},
      {"A4 of lines, Optimum", 210, 297, 3, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    if (f.bild) zeichnungAnlegen(f.breite, f.hoehe);
    else linien(f.breite, f.hoehe);
    const fs::path pdf = ordner_ / "blatt.pdf";
    blattexportieren(pdf, f.qualitaet, 16 << 20, 0);
    ohneBeanstandung(pdf, ordner_);
    kv::test::leerezeichnung();
  }
}

}  // namespace seitenbild_test
