// A sheet saved as PDF holds in its page image what the picture export
// ("Als Bild oder für's Web speichern...") draws of the same sheet at the
// same size: a picture over most of the sheet and gradients, on sheets whose
// page image is drawn in strips (A1 at "Normal" and "Entwurf", a small sheet
// in strips of a few rows). The page image is read back with pdfimages.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/verlauf.h"
#include "files/bildexport.h"
#include "pdf/export/pdfexport.h"
#include "platform/messagebox.h"
#include "tests/ordnertest.h"
#include "tests/pdf/pdfpruefung.h"
#include "tests/pdfexport/blattexport.h"
#include "testzeichnung.h"

namespace fs = std::filesystem;
using kv::platform::Image;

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
  for (int32_t y = 0; y < pdf.height(); ++y)
    for (int32_t x = 0; x < pdf.width(); ++x) {
      const uint32_t c = pdf.pixel(x, y);
      bool gefunden = false;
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
  return n;
}

class PdfSeitenbild : public kv::testhilfe::Ordnertest {
 protected:
  PdfSeitenbild() : Ordnertest("kvseitenbild") {}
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

}  // namespace seitenbild_test
