// The CAD library started at program start: a drawing imported afterwards
// brings the content of its external references along, also where it lies
// outside the drawing's own extents.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/cadbibliothek.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxproperties.h"
#include "cad/entities/model/kxstartup.h"
#include "cad/image/kximage.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "import/cadimport.h"
#include "platform/messagebox.h"
#include "tests/testzeichnung.h"

namespace cadbibliothek_start {

using namespace kv;
namespace fs = std::filesystem;

// Builds two small DXF files, imports the one that refers to the other and checks where the lines
// of both end up. The helpers turn group codes and values into DXF text, and the test joins these
// pieces into a referenced drawing and a host. The library must be started before the import,
// because that start registers the entity classes and the hook that loads references.
std::string paare(const std::vector<std::pair<int, std::string>>& p) {
  std::string s;
  for (const auto& [c, v] : p) s += std::to_string(c) + "\n" + v + "\n";
  return s;
}

// One line on layer 0, with its start in groups 10 to 30 and its end in 11 to 31, both at height
// zero.
std::string liniengruppen(double x1, double y1, double x2, double y2) {
  return paare({{0, "LINE"}, {8, "0"}, {10, std::to_string(x1)}, {20, std::to_string(y1)}, {30, "0"},
                {11, std::to_string(x2)}, {21, std::to_string(y2)}, {31, "0"}});
}

TEST(CadbibliothekStart, ImportedDrawingsBringTheirReferencesAlong) {
  kv::test::Zeichnungsgrundstand grundstand;
  app::cadbibliothekstarten();
  // A second start must do no harm. The count below is a lower bound, so the test also holds if
  // the library was already running.
  app::cadbibliothekstarten();
  EXPECT_GE(cad::EntityModelStartCount(), 1);
  EXPECT_NE(cad::FindPropertyType("line"), nullptr) << "the entity classes are in the type table";
  EXPECT_NE(cad::LoadXrefHook, nullptr) << "external references are loaded";

  const fs::path ordner = fs::temp_directory_path() / "kv_cadbibliothek_start";
  fs::create_directories(ordner);
  const std::string kopf = paare({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {0, "ENDSEC"}});
  // The referenced drawing: one line far from the host's own lines.
  std::ofstream(ordner / "bezug.dxf", std::ios::binary)
      << kopf + paare({{0, "SECTION"}, {2, "ENTITIES"}}) + liniengruppen(100, 100, 110, 100) +
             paare({{0, "ENDSEC"}, {0, "EOF"}});
  // Flag 4 in group 70 makes the block an external reference and group 1 gives its path; the
  // INSERT then places it at the origin unscaled. The temporary stream closes at the end of the
  // statement, so the file is complete before the import reads it.
  std::ofstream(ordner / "haupt.dxf", std::ios::binary)
      << kopf +
             paare({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {8, "0"}, {2, "BEZUG"}, {70, "4"}, {10, "0"},
                    {20, "0"}, {30, "0"}, {3, "BEZUG"}, {1, (ordner / "bezug.dxf").string()}, {0, "ENDBLK"},
                    {8, "0"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}}) +
             liniengruppen(0, 0, 10, 0) +
             paare({{0, "INSERT"}, {8, "0"}, {2, "BEZUG"}, {10, "0"}, {20, "0"}, {30, "0"}, {0, "ENDSEC"},
                    {0, "EOF"}});

  platform::MessageBoxRecorder boxen;
  test::leerezeichnung();
  global::Planteilname.fill("");
  global::Planteilname[1] = "Grundriss";
  global::Cliprahmenignorieren = 0;
  const auto e = import::DWG2007Importdialog().importieren((ordner / "haupt.dxf").string());
  ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
  std::vector<std::pair<double, double>> anfaenge;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::Objektart[i] == core::artLinie) {
      // The smaller x is taken so that the direction of a line does not matter; both lines are
      // horizontal, so either end has the right y.
      const auto& s = core::liniensatz(i);
      anfaenge.push_back({std::min(s.x1, s.x2), s.y1});
    }
  // Sorting makes the comparison independent of the order in which host and reference are
  // imported.
  std::sort(anfaenge.begin(), anfaenge.end());
  // the file's origin lands at the view's top-left corner, y upwards
  const double ox = test::Standardansicht().ursprungx, oy = test::Standardansicht().ursprungy;
  // The host line starts at the origin and lands on (ox, oy). The referenced one starts at (100,
  // 100) and lands 100 to the right and, with y reversed, at oy - 100.
  EXPECT_EQ(anfaenge, (std::vector<std::pair<double, double>>{{ox, oy}, {ox + 100, oy - 100}}));
  import::DWG2007Importdialog().Importbild.reset();
  // With an error code the clean-up cannot throw on a file system error and fail the test.
  std::error_code f;
  fs::remove_all(ordner, f);
}

}  // namespace cadbibliothek_start
