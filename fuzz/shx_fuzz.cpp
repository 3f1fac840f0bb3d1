// Shape font files as a drawing's font folder brings them: shape files, text
// fonts, big fonts and unicode fonts in any state of damage. Loading must
// end, drawing every shape must end with finite points, and a text drawn in
// the font (alone and as a big font) must stay within bounds.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "cad/fonts/kxshxfonts.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

namespace {

// Kept alive to the end (the clean-up at exit still needs it).
const std::string& shxOrdner() {
  static const std::string* const ordner = new std::string([] {
    // A memory file system where there is one: every input is written out.
    std::error_code ec;
    const std::filesystem::path wurzel = std::filesystem::is_directory("/dev/shm", ec)
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    std::string o = (wurzel / ("kv_shx_fuzz_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(o);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(shxOrdner(), ec);
    });
    return o + "/";
  }());
  return *ordner;
}

void pruefePunkte(const kv::cad::TkxSHXPointList& punkte) {
  for (const auto& p : punkte) pruefe(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Bulge));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  const std::string datei = shxOrdner() + "font.shx";
  {
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    aus.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  SHXClearExistenceCaches();

  TkxSHXFont font(datei);
  const bool geladen = font.LoadFont();
  pruefe(!font.IsLoaded() || geladen);
  for (uint32_t code = 1; code < 0x10000; code += (code < 256 ? 1 : 251)) {
    TkxSHXPointList punkte;
    double x1 = 0, y1 = 0;
    if (font.DrawChar(uint16_t(code), (code & 1) != 0, punkte, 12, 0, 0, x1, y1)) {
      pruefe(std::isfinite(x1) && std::isfinite(y1));
      pruefePunkte(punkte);
    } else {
      pruefe(punkte.empty());
    }
  }

  TkxSHXFontList liste(shxOrdner(), "font.shx");
  TkxTextStyle* stil = CreateShapeTextStyle(&liste, "S", "font", 1, 0, false, false, false, "font.shx");
  const std::string text(reinterpret_cast<const char*>(data), std::min<size_t>(size, 64));
  TkxSHXPointList punkte;
  TkxShapeTextMetrics m;
  GetShapeTextOutlinesByTextStyle(&liste, stil, text, m, 4, punkte, false, 0, u"A\x8141\x4E2D");
  pruefePunkte(punkte);
  GetShapeTextOutlinesByTextStyle(&liste, stil, "", m, 0, punkte, false, 0, u"A\x8141\x4E2D");
  pruefePunkte(punkte);
  for (double v : m) pruefe(std::isfinite(v));
  int nummer = 0;
  std::string name = "A", pfad;
  FindShape(&liste, nummer, name, pfad);
  return 0;
}
