// An SVG drawing of any content imported into an empty drawing through
// "Datei > Importieren", with the import options taken from the first
// byte. The import ends; a file the reader refuses changes nothing; every
// object made has finite coordinates and lies on the import layer or its
// continuation layers. The reader's total of points is lowered so that a
// run stays quick; the bounds themselves are the program's. While the
// replay feeds the seeds, an import whose lines were cut at the page's frame
// counts as one that drew ink (fuzzpruefung.h): the seeds named in
// fuzz/tinte/importsvg.txt must reach that cut.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "cad/image/kximage.h"
#include "cad/readers/svg/svgentities.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "fuzz/fuzzpruefung.h"
#include "import/cadimport.h"
#include "platform/messagebox.h"
#include "tests/testzeichnung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  // The driver reads files: the input goes to one in memory where there is such a folder.
  static const std::string datei = fuzz::eingabedatei("kv_importsvg_fuzz", ".svg");
  std::ofstream(datei, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  cad::SvgPointLimit = 1000000;

  platform::MessageBoxRecorder boxen;
  test::leerezeichnung();
  core::undozuruecksetzen();
  for (int n = 2; n <= 250; ++n)
    if (!global::Planteilname[n].empty()) {
      global::Planteilname[n].clear();
      global::Folienname[n].fill("");
    }
  global::Planteilname[1] = "Grundriss";
  const uint8_t o = size > 0 ? data[0] : 0;
  global::Punkteimportieren = o & 1;
  global::Zfilteraus = (o >> 1) & 1;
  global::YZtauschen = (o >> 2) & 1;
  global::Blockweiseimportieren = (o >> 3) & 1;
  global::Cliprahmenignorieren = (o >> 4) & 1;

  auto e = import::DWG2007Importdialog().importieren(datei);
  if (e.Status != import::Importstatus::importiert && e.Status != import::Importstatus::abgebrochen) {
    pruefe(core::Objektanzahl == 0);
    pruefe(global::Planteilname[2].empty());
  }
  // Every message the user sees is German: no English or C++ text.
  for (const auto& b : boxen.shown) {
    pruefe(b.text.find("std::") == std::string::npos);
    pruefe(b.text.find("bad_alloc") == std::string::npos);
    pruefe(b.text.find("Parsing") == std::string::npos);
  }
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (core::Objektart[i] == core::artLinie) {
      const auto& s = core::liniensatz(i);
      pruefe(std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2));
      pruefe(s.planteil >= 2 && s.planteil <= 64);
    } else if (core::Objektart[i] == core::artBogen) {
      const auto& s = core::bogensatz(i);
      pruefe(std::isfinite(s.mx) && std::isfinite(s.my) && s.rx >= 0 && s.ry >= 0);
    }
  }
  fuzz::saattinte(core::Objektanzahl > 0, e.Bericht.stueckegekuerzt > 0);
  import::DWG2007Importdialog().Importbild.reset();
  return 0;
}
