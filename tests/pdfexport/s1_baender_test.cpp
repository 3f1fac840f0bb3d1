// Bands deflated on worker threads while the next band is drawn: the file
// must be byte for byte the one written without workers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "pdf/export/pdfexport.h"
#include "platform/messagebox.h"
#include "tests/dateilesen.h"
#include "tests/ordnertest.h"
#include "tests/pdfexport/blattexport.h"
#include "testzeichnung.h"

namespace fs = std::filesystem;

namespace s1_baender {

using kv::testhilfe::blattAnlegen;
using kv::testhilfe::Namensdialog;

void linie(double x1, double y1, double x2, double y2, uint32_t farbe) {
  auto& s = kv::test::eintrag(kv::core::Linienliste, &kv::core::linientabelleerweitern, kv::core::artLinie);
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
  s.linienart = 1;
  s.stift = 1;
  s.farbe = int32_t(farbe);
}

// An A4 sheet with lines in every band; the band bitmap may hold `zeilen`
// rows at most, so the page is cut into several bands.
void zeichnungAnlegen() {
  blattAnlegen();
  for (int i = 0; i < 60; ++i) {
    const double y = 3 + i * 4.9;
    linie(10 + i, y, 200 - i, 297 - y, 0x0000FF + uint32_t(i) * 0x030400);
  }
  linie(105, 0, 105, 297, 0);
}

// The bodies of the image streams, in file order.
std::vector<std::string> bildstroeme(const std::string& pdf) {
  std::vector<std::string> v;
  for (size_t p = 0; (p = pdf.find("/Subtype/Image", p)) != std::string::npos;) {
    const size_t a = pdf.find("stream\r\n", p);
    const size_t e = a == std::string::npos ? a : pdf.find("\r\nendstream", a);
    if (e == std::string::npos) break;
    v.push_back(pdf.substr(a + 8, e - a - 8));
    p = e;
  }
  return v;
}

// The file without what differs from run to run: the time of writing and
// the document's identifier (also in the UTF-16 metadata, hence without NULs).
std::string ohneZeitUndKennung(std::string pdf) {
  const size_t id = pdf.find("/ID[<");
  std::string kennung = id == std::string::npos ? std::string() : pdf.substr(id + 5, 32);
  pdf.erase(std::remove(pdf.begin(), pdf.end(), '\0'), pdf.end());
  std::string klein = kennung;
  std::transform(klein.begin(), klein.end(), klein.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const std::string& k : {kennung, klein})
    for (size_t p = 0; !k.empty() && (p = pdf.find(k, p)) != std::string::npos;) pdf.replace(p, k.size(), k.size(), '#');
  // "D:" and fourteen digits become "D:#"
  const auto ziffern = [](const std::string& s, size_t p, size_t n) {
    if (p + n > s.size()) return false;
    for (size_t i = p; i < p + n; ++i)
      if (s[i] < '0' || s[i] > '9') return false;
    return true;
  };
  std::string ohneZeit;
  ohneZeit.reserve(pdf.size());
  size_t von = 0;
  for (size_t p = pdf.find("D:"); p != std::string::npos; p = pdf.find("D:", p + 1)) {
    if (!ziffern(pdf, p + 2, 14)) continue;
    ohneZeit.append(pdf, von, p - von).append("D:#");
    von = p + 16;
    p = von - 1;
  }
  ohneZeit.append(pdf, von, std::string::npos);
  // a time of the metadata, dddd-dd-ddT and what may follow, becomes "#"
  std::string r;
  r.reserve(ohneZeit.size());
  von = 0;
  for (size_t p = ohneZeit.find('T', 10); p != std::string::npos; p = ohneZeit.find('T', p + 1)) {
    const size_t a = p - 10;
    if (a < von || !(ziffern(ohneZeit, a, 4) && ohneZeit[a + 4] == '-' && ziffern(ohneZeit, a + 5, 2) &&
                     ohneZeit[a + 7] == '-' && ziffern(ohneZeit, a + 8, 2)))
      continue;
    size_t e = p + 1;
    while (e < ohneZeit.size() && ohneZeit[e] != '\0' && std::strchr("0123456789:.+Z-", ohneZeit[e])) ++e;
    if (e == p + 1) continue;
    r.append(ohneZeit, von, a - von).append("#");
    von = e;
    p = e - 1;
  }
  return r.append(ohneZeit, von, std::string::npos);
}

// streifenbytes: see Tpdfexport::Streifenbytes (0: the page at once, in
// bands of images of their own when the bitmap may not hold it).
std::string exportieren(const fs::path& datei, int32_t threads, int32_t zeilen, int32_t& baender,
                        size_t* bandspeicher = nullptr, int32_t qualitaet = 1, int32_t streifenbytes = 0) {
  Namensdialog dialog;
  dialog.antwort = datei.string();
  auto* vorher = kv::platform::setDialogHandler(&dialog);
  kv::platform::MessageBoxRecorder meldungen;
  kv::pdf::Tpdfexport d;
  baender = 0;
  d.bitmapgroesse = [&](kv::platform::Image& b, int32_t w, int32_t h) {
    if (h > zeilen) throw std::bad_alloc();
    b.resize(w, h);
  };
  d.Kompressionsthreads = threads;
  d.Streifenbytes = streifenbytes;
  d.FormShow();
  d.RadioGroup1ItemIndex = qualitaet;  // 1: "Normal"
  d.Button5Click();
  d.Button1Click();
  kv::platform::setDialogHandler(vorher);
  if (bandspeicher) *bandspeicher = d.Bandbild.bits().capacity();
  EXPECT_TRUE(meldungen.shown.empty());
  const std::string inhalt = kv::test::dateiLesen(datei);
  for (size_t p = 0; (p = inhalt.find("/Subtype/Image", p)) != std::string::npos; ++p) ++baender;
  return inhalt;
}

class PdfBandKompression : public kv::testhilfe::Ordnertest {
 protected:
  PdfBandKompression() : Ordnertest("kvs1baender") {}
};

TEST_F(PdfBandKompression, WorkerThreadsWriteTheSameBytes) {
  zeichnungAnlegen();
  struct Fall {
    int32_t zeilen;  // rows the band bitmap may hold
    int32_t qualitaet;
  };
  // the last: bands of some ten megabytes at 300 dpi
  for (const Fall f : {Fall{150, 1}, Fall{400, 1}, Fall{100000, 1}, Fall{1500, 2}}) {
    int32_t baender0 = 0;
    const std::string inline0 = exportieren(ordner_ / "inline.pdf", 0, f.zeilen, baender0, nullptr, f.qualitaet);
    ASSERT_GT(inline0.size(), 1000u) << f.zeilen;
    if (f.zeilen < 100000) EXPECT_GE(baender0, 3) << f.zeilen;  // really several bands
    for (int32_t threads : {1, 2, 5}) {
      int32_t baender = 0;
      const std::string neben = exportieren(ordner_ / "neben.pdf", threads, f.zeilen, baender, nullptr, f.qualitaet);
      EXPECT_EQ(baender, baender0) << f.zeilen << " " << threads;
      ASSERT_EQ(neben.size(), inline0.size()) << "rows " << f.zeilen << ", threads " << threads;
      EXPECT_TRUE(bildstroeme(neben) == bildstroeme(inline0)) << "rows " << f.zeilen << ", threads " << threads;
      EXPECT_TRUE(ohneZeitUndKennung(neben) == ohneZeitUndKennung(inline0))
          << "rows " << f.zeilen << ", threads " << threads;
    }
  }
  kv::test::leerezeichnung();
}

// A page of one image drawn in strips: the file is byte for byte the one
// of the page drawn at once, whatever the strips' height (pieces of the
// image cut by strip edges, strips of a row), the threads and the quality.
TEST_F(PdfBandKompression, StripsWriteThePageDrawnAtOnce) {
  zeichnungAnlegen();
  struct Fall {
    int32_t qualitaet;
    int32_t streifenbytes;  // at most this many bytes per strip
    int32_t zeilen;         // rows the strip bitmap may hold
    int32_t threads;
  };
  std::string ganz[3];
  for (const Fall f : {Fall{1, 20 << 20, 100000, 1}, Fall{1, 1 << 20, 100000, 0}, Fall{1, 3 << 20, 100000, 3},
                       Fall{1, 20 << 20, 1, 2}, Fall{2, 2 << 20, 97, 3}, Fall{2, 20 << 20, 100000, 0}}) {
    std::string& ref = ganz[f.qualitaet];
    if (ref.empty()) {
      int32_t baender0 = 0;
      ref = exportieren(ordner_ / "ganz.pdf", 1, 100000, baender0, nullptr, f.qualitaet, 0);
      ASSERT_EQ(baender0, 1);
      ASSERT_EQ(bildstroeme(ref).size(), 1u);
    }
    int32_t baender = 0;
    size_t rest = 0;
    const std::string streifen =
        exportieren(ordner_ / "streifen.pdf", f.threads, f.zeilen, baender, &rest, f.qualitaet, f.streifenbytes);
    const std::string fall = "quality " + std::to_string(f.qualitaet) + ", strip bytes " +
                             std::to_string(f.streifenbytes) + ", rows " + std::to_string(f.zeilen) + ", threads " +
                             std::to_string(f.threads);
    EXPECT_EQ(baender, 1) << fall;
    EXPECT_TRUE(bildstroeme(streifen) == bildstroeme(ref)) << fall;
    EXPECT_TRUE(ohneZeitUndKennung(streifen) == ohneZeitUndKennung(ref)) << fall;
    EXPECT_LE(rest, 64u) << fall;
  }
  kv::test::leerezeichnung();
}

// A sheet of few colours is written as an image of indices into a table of
// them (of 4 bits for up to 16 colours, 8 for up to 256), one of more as
// RGB. Its colours come strip by strip down the page (a line a colour, in
// strips of a few lines' height: the colour past a depth's indices comes
// after many strips); the file is byte for byte the one of the page drawn
// at once.
TEST_F(PdfBandKompression, FewColoursGiveATableOfThemInStripsAsAtOnce) {
  struct Fall {
    int32_t farben;    // colours on the white page, black and white among them
    std::string raum;  // the image's bits and colour space
  };
  const Fall faelle[] = {
      {16, "/BitsPerComponent 4\n/ColorSpace [/Indexed /DeviceRGB 15 <"},
      {17, "/BitsPerComponent 8\n/ColorSpace [/Indexed /DeviceRGB 16 <"},
      {256, "/BitsPerComponent 8\n/ColorSpace [/Indexed /DeviceRGB 255 <"},
      {257, "/BitsPerComponent 8\n/ColorSpace/DeviceRGB\n"},
  };
  for (const Fall& f : faelle) {
    blattAnlegen();
    linie(105, 0, 105, 297, 0);
    // one line a colour across the sheet, each lower than the one before
    const int32_t n = f.farben - 2;
    for (int32_t k = 1; k <= n; ++k) {
      const double y = 290.0 - 283.0 * (k - 1) / std::max(n - 1, 1);
      linie(20, y, 190, y, 0x100000u + uint32_t(k) * 0x000301u);
    }
    int32_t baender = 0;
    const std::string ganz = exportieren(ordner_ / "ganz.pdf", 1, 100000, baender, nullptr, 1, 0);
    ASSERT_EQ(bildstroeme(ganz).size(), 1u) << f.farben;
    EXPECT_NE(ganz.find(f.raum), std::string::npos)
        << f.farben << " colours: " << ganz.substr(ganz.find("/Subtype/Image"), 130);
    for (const int32_t threads : {0, 2}) {
      const std::string streifen =
          exportieren(ordner_ / "streifen.pdf", threads, 100000, baender, nullptr, 1, 1 << 20);
      const std::string fall = std::to_string(f.farben) + " colours, threads " + std::to_string(threads);
      EXPECT_TRUE(bildstroeme(streifen) == bildstroeme(ganz)) << fall;
      EXPECT_TRUE(ohneZeitUndKennung(streifen) == ohneZeitUndKennung(ganz)) << fall;
    }
  }
  kv::test::leerezeichnung();
}

TEST_F(PdfBandKompression, TheBandMemoryIsGivenBackAfterTheExport) {
  zeichnungAnlegen();
  for (int32_t zeilen : {150, 100000}) {
    int32_t baender = 0;
    size_t rest = 0;
    exportieren(ordner_ / "rest.pdf", 1, zeilen, baender, &rest);
    EXPECT_LE(rest, 64u) << zeilen;  // a 1 x 1 bitmap, not the band's megabytes
  }
  kv::test::leerezeichnung();
}

}  // namespace s1_baender
