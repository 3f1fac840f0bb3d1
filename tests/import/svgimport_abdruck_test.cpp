// SVG drawings imported into an empty drawing: the drawing file written
// afterwards (every object with its geometry, colour, layer and order, and
// the preview drawn from them) and the report of what was not brought over
// are the same as the import has always made.
// The documents cover what the reader turns into outlines: paths of every
// command, shapes, rounded corners, fills of colour and of gradients,
// dashes, groups with transforms, use, clip paths, style sheets and texts,
// and a page of random paths such as plans bring.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "files/datenstrom.h"
#include "files/zeichnungsdatei.h"
#include "importcore_dxf.h"
#include "svgabdruecke.h"

namespace svgimport_abdruck {

using namespace kv;

uint64_t fnv(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

class SvgImportAbdruck : public importcore_hilfe::ImportcoreDXF {};

TEST_F(SvgImportAbdruck, DieGeschriebeneZeichnungBleibtGleich) {
  for (const auto& f : svgabdruecke::Faelle()) {
    SCOPED_TRACE(f.Name);
    SetUp();
    boxen.shown.clear();
    const auto e = importiere(std::string(f.Name) + ".svg", f.Inhalt);
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    std::string meldungen;
    for (const auto& b : boxen.shown) meldungen += b.text + "\n";
    EXPECT_EQ(meldungen, f.Meldung);
    files::Dateischreiber s;
    files::zeichnungerzeugen(s, "abdruck.kxz");
    char text[64];
    std::snprintf(text, sizeof text, "%d:%016llx", e.Objekte, static_cast<unsigned long long>(fnv(s.daten())));
    EXPECT_EQ(std::string(text), f.Zeichnung);
  }
}

}  // namespace svgimport_abdruck
