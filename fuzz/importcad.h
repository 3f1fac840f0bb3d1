// What the fuzz targets of the whole import share: the input, written to a
// file of the format's extension, imported with "Datei > Importieren" into
// an empty drawing, with the import options taken from the first byte. The
// import ends; a file the reader refuses changes nothing; every object made
// has finite coordinates and lies on the import layer or its continuation
// layers.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "cad/image/kximage.h"
#include "cad/readers/kxcadstart.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "fuzz/fuzzpruefung.h"
#include "import/ausdehnung.h"
#include "import/cadimport.h"
#include "platform/messagebox.h"
#include "tests/testzeichnung.h"

namespace kv::fuzz {

inline int importcadpruefen(const uint8_t* data, size_t size, const char* endung) {
  // The program starts the CAD library (solids' modeller included) at launch.
  static const bool gestartet = (cad::StartCADLibrary(), true);
  (void)gestartet;
  // A quarter of a million objects at most, so that a run stays quick:
  // beyond them the import refuses the file, as beyond the program's limit.
  import::Expansionsgrenze = 250'000;
  // The driver reads files: the input goes to one in memory where there is such a folder.
  static const std::string datei = fuzz::eingabedatei("kv_importcad_fuzz", endung);
  std::ofstream(datei, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));

  platform::MessageBoxRecorder boxen;
  test::leerezeichnung();
  core::undozuruecksetzen();
  // Only the layers an import made have names to clear.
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
  // A walk stopped early keeps what it made; every other outcome but an
  // import changes nothing.
  if (e.Status != import::Importstatus::importiert && e.Status != import::Importstatus::abgebrochen) {
    pruefe(core::Objektanzahl == 0);
    pruefe(global::Planteilname[2].empty());
  }
  // Every message the user saw is German: no text of the library.
  for (const auto& m : boxen.shown)
    pruefe(m.text.find("std::") == std::string::npos && m.text.find("bad_alloc") == std::string::npos);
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
  import::DWG2007Importdialog().Importbild.reset();
  return 0;
}

}  // namespace kv::fuzz
