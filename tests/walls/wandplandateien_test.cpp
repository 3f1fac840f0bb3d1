// Wall plans kept as drawing files: each is read, joined, and its outline
// drawn by the renderer; the picture must match the one stored beside the
// file pixel by pixel. With KV_WANDPLAENE_SCHREIBEN=1 the test writes the
// files and pictures afresh from the plans below instead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "files/datenstrom.h"
#include "files/zeichnungsdatei.h"
#include "platform/image.h"
#include "platform/png.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "testzeichnung.h"
#include "walls/wandplan.h"
#include "walls/wandverschnitt.h"

namespace kv::walls {
namespace {

namespace fs = std::filesystem;
using kv::test::wandanlegen;

struct Dateiplan {
  const char* name;
  std::function<void()> anlegen;
};

const std::vector<Dateiplan>& dateiplaene() {
  static const std::vector<Dateiplan> p = {
      {"ecke", [] { wandanlegen(20, 20, 180, 20, 12), wandanlegen(180, 20, 180, 180, 12); }},
      {"t_stoss", [] { wandanlegen(20, 40, 180, 40, 12), wandanlegen(100, 40, 100, 180, 8); }},
      {"kreuz", [] { wandanlegen(20, 100, 180, 100, 12), wandanlegen(100, 20, 100, 180, 12); }},
      {"raum",
       [] {
         wandanlegen(30, 30, 170, 30, 10), wandanlegen(170, 30, 170, 170, 10);
         wandanlegen(170, 170, 30, 170, 10), wandanlegen(30, 170, 30, 30, 10);
       }},
      {"spitz",
       [] {
         const double r = 160 * M_PI / 180;
         wandanlegen(20, 150, 180, 150, 10);
         wandanlegen(180, 150, 180 + 150 * std::cos(r), 150 - 150 * std::sin(r), 10);
       }},
  };
  return p;
}

// Beside this source file; a relative name is taken from the build folder
// (the one above the folder of the test program).
fs::path ordner() {
  fs::path quelle(__FILE__);
  if (quelle.is_relative()) quelle = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / quelle;
  return quelle.lexically_normal().parent_path() / "plaene";
}

std::string lesen(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The drawing files are kept gzip-compressed: they are mostly empty tables.
std::string entpacken(const fs::path& p) {
  std::string r;
  gzFile f = gzopen(p.string().c_str(), "rb");
  if (!f) return r;
  char puffer[65536];
  int n;
  while ((n = gzread(f, puffer, sizeof puffer)) > 0) r.append(puffer, size_t(n));
  gzclose(f);
  return r;
}

void packen(const fs::path& p, const std::string& daten) {
  gzFile f = gzopen(p.string().c_str(), "wb9");
  ASSERT_TRUE(f);
  gzwrite(f, daten.data(), unsigned(daten.size()));
  gzclose(f);
}

void schreiben(const fs::path& p, const std::string& daten) {
  std::ofstream f(p, std::ios::binary);
  f.write(daten.data(), std::streamsize(daten.size()));
}

// The outline lines of the drawing, black on white, 200 x 200 at zoom 1.
platform::Image umrissbild() {
  using namespace kv::global;
  platform::Image bild(200, 200);
  for (int32_t y = 0; y < 200; ++y)
    for (int32_t x = 0; x < 200; ++x) bild.setPixel(x, y, 0xFFFFFF);
  platform::RasterCanvas leinwand(bild);
  Planteilfolie.fill(1);
  Folienmodus.fill(0);
  Allesichtbarmodus = Anzeigemodus = 0;
  Linienanzeige = Polygonanzeige = Flaechenanzeige = 1;
  Markierungaktiv = Blinkphase = 0;
  Stiftanzeige = 1;
  Mindeststiftbreite = 0;
  Stiftbreite.fill(0.25);
  Massstab = 1;
  for (int32_t i = 1; i <= core::Eintraganzahl; ++i)
    if (core::Objektart[size_t(i)] == core::artWandumriss)
      render::objektbereichzeichnen(leinwand, i, i, 0, 0, 200, 200, 0, 0, 200, 200, 1, 1);
  return bild;
}

TEST(Wandplandateien, GelesenVerschnittenUndGezeichnetWieGespeichert) {
  const bool neu = std::getenv("KV_WANDPLAENE_SCHREIBEN") != nullptr;
  Wanduhr = [] { return uint32_t(0); };
  for (const Dateiplan& plan : dateiplaene()) {
    SCOPED_TRACE(plan.name);
    const fs::path datei = ordner() / (std::string(plan.name) + ".kxz.gz");
    const fs::path bilddatei = ordner() / (std::string(plan.name) + ".png");
    if (neu) {
      // the plan as the wall tool leaves it before any join
      kv::test::leerezeichnungimschritt1();
      plan.anlegen();
      files::Dateischreiber s;
      files::zeichnungerzeugen(s, (ordner() / (std::string(plan.name) + ".kxz")).string());
      fs::create_directories(ordner());
      packen(datei, s.daten());
    }
    const std::string daten = entpacken(datei);
    ASSERT_FALSE(daten.empty()) << datei;
    kv::test::leerezeichnungimschritt1();
    files::zeichnungladendaten(daten, (ordner() / (std::string(plan.name) + ".kxz")).string());
    ASSERT_GT(core::Eintraganzahl, 0);
    core::Undoschritt = std::max<int8_t>(core::Undoschritt, 1);
    const std::vector<std::string> vorher = kv::test::umrisstexte();
    Verschmelzen(1);
    EXPECT_NE(kv::test::umrisstexte(), vorher);  // the join changed the outline
    const platform::Image bild = umrissbild();
    if (neu) {
      const std::vector<uint8_t> png = platform::pngEncode(bild, 9);
      schreiben(bilddatei, std::string(png.begin(), png.end()));
      continue;
    }
    const std::string gespeichert = lesen(bilddatei);
    platform::Image erwartet(1, 1);
    ASSERT_TRUE(platform::pngDecode(reinterpret_cast<const uint8_t*>(gespeichert.data()), gespeichert.size(),
                                    erwartet))
        << bilddatei;
    ASSERT_EQ(erwartet.width(), bild.width());
    ASSERT_EQ(erwartet.height(), bild.height());
    int64_t abweichend = 0, schwarz = 0;
    for (int32_t y = 0; y < bild.height(); ++y)
      for (int32_t x = 0; x < bild.width(); ++x) {
        abweichend += (bild.pixel(x, y) & 0xFFFFFF) != (erwartet.pixel(x, y) & 0xFFFFFF);
        schwarz += (bild.pixel(x, y) & 0xFFFFFF) == 0;
      }
    EXPECT_EQ(abweichend, 0);
    EXPECT_GT(schwarz, 400);  // the outline was drawn at all
  }
  Wanduhr = nullptr;
}

}  // namespace
}  // namespace kv::walls
