// CAD files of any content through the picture path of the program: "DXF/DWG
// als Bild..." (the picture hook with its guards: no objects, blocks that
// expand beyond the limit) drawn into a small metafile, and the preview of
// the picture-open dialogs. The kind is taken from the content as a user's
// file name would give it: DWG by its version mark, CGM by its first
// element, SVG by its first "<", DXF by a section, any other a plot file.
// Each path ends with a picture or a German message; no text of the
// library reaches the user. The seeds that load draw ink into their
// metafiles and previews (counted while the replay feeds the seeds).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "cad/readers/kxcadstart.h"
#include "commands/import.h"
#include "fuzz/fuzzpruefung.h"
#include "fuzz/schriftenstart.h"
#include "fuzz/tinte.h"
#include "platform/image.h"
#include "platform/messagebox.h"
#include "platform/metafile.h"
#include "platform/metafileplayer.h"
#include "platform/rastercanvas.h"

using kv::fuzz::pruefe;

namespace {

const char* endungvon(std::string_view d) {
  if (d.substr(0, 3) == "AC1") return ".dwg";
  const std::string_view anfang = d.substr(0, 256);
  if (anfang.find("BEGMF") != std::string_view::npos || anfang.find("begmf") != std::string_view::npos ||
      (d.size() >= 2 && d[0] == 0 && (uint8_t(d[1]) & 0xE0) == 0x20))
    return ".cgm";
  const size_t zeichen = d.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (zeichen != std::string_view::npos && d[zeichen] == '<') return ".svg";
  if (anfang.find("SECTION") != std::string_view::npos) return ".dxf";
  return ".plt";
}

bool deutsch(const std::string& text) {
  return text.find("std::") == std::string::npos && text.find("bad_alloc") == std::string::npos &&
         text.find("exception") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  // The program starts the CAD library (solids' modeller included) at launch;
  // the fonts are set up before the first input (schriftenstart.h).
  static const bool gestartet = (fuzz::schrifteneinrichten(), cad::StartCADLibrary(), true);
  (void)gestartet;
  const std::string_view eingabe = fuzz::alstext(data, size);
  const char* endung = endungvon(eingabe);
  const std::string datei = fuzz::eingabedatei("kv_cadbild_fuzz", endung);
  std::ofstream(datei, std::ios::binary | std::ios::trunc).write(eingabe.data(), std::streamsize(size));
  commands::Cadbildart art{};
  pruefe(commands::cadartausendung(endung, art));

  platform::MessageBoxRecorder boxen;
  std::unique_ptr<commands::Cadbild> bild;
  try {
    bild = commands::cadbildladen(art, datei);
  } catch (...) {
    // The command catches it and says so (import.cpp).
  }
  if (bild) {
    platform::Metafile mf;
    const bool gezeichnet = bild->alsmetafile(256, 128, mf);
    if (fuzz::Saatlauf) {
      // the picture played on white shows what it holds
      platform::Image weiss(256, 128);
      platform::RasterCanvas leinwand(weiss);
      leinwand.fillRect(platform::Rect{0, 0, 256, 128}, platform::Brush{0xFFFFFF, platform::BrushStyle::Solid, nullptr});
      fuzz::saattinte(true, gezeichnet && platform::playMetafile(leinwand, mf, platform::Rect{0, 0, 256, 128}) &&
                                fuzz::tinte(weiss, 0xFFFFFF));
    }
  } else {
    pruefe(boxen.shown.size() <= 1);
  }
  for (const auto& m : boxen.shown) pruefe(!m.text.empty() && deutsch(m.text));

  platform::Image vorschau;
  std::string fehler;
  const bool gezeigt = commands::cadvorschau(datei, vorschau, fehler);
  pruefe(gezeigt ? !vorschau.empty() : deutsch(fehler));
  fuzz::saattinte(bild != nullptr, gezeigt && fuzz::tinte(vorschau, 0xFFFFFF));
  std::filesystem::remove(datei);
  return 0;
}
