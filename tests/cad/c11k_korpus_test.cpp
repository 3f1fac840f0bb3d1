// Plot files and metafiles nobody here wrote: the test plots Debian's hp2xx
// ships, and plots that plotutils' graph and gnuplot write at test time
// (HP-GL/2, PCL 5, binary and clear-text CGM). Each file loads into drawn
// pages; the tests are skipped where the packages are not installed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/readers/cgm/cgmimage.h"
#include "cad/readers/hpgl/hpglimage.h"

namespace c11k_korpus {
using namespace kv::cad;
namespace fs = std::filesystem;

// Entities of every layout, through the inserts of pictures.
int64_t c11kEntities(TkxDXFEntity* G, int Depth = 0) {
  int64_t n = 0;
  // A null block counts as 0, so callers need not check for one. The depth limit ends the
  // recursion even if blocks insert each other in a circle: levels 0 to 7 are counted, anything
  // deeper adds 0.
  for (int32_t i = 0; G && Depth < 8 && i < G->GetEntityCount(); ++i) {
    TkxDXFEntity* e = G->GetEntity(i);
    auto* ins = kx_cast<TkxDXFInsert>(e);
    // An insert with a block stands for the block's contents and is not counted itself: one that
    // holds three lines adds 3, one with an empty block adds 0. An insert without a block adds 1,
    // like a plain entity.
    n += ins && ins->GetBlock() ? c11kEntities(ins->GetBlock(), Depth + 1) : 1;
  }
  return n;
}

// Loads the file and sums the entities over all layouts, so a result of 0 means that nothing
// drawable was found.
int64_t c11kLoad(TkxCADImage& Image, const fs::path& P) {
  Image.LoadFromFile(P.string());
  int64_t n = 0;
  TkxDXFConverter* c = Image.Converter();
  for (int32_t i = 0; i < c->GetLayoutsCount(); ++i) n += c11kEntities(c->GetLayoutBlock(c->GetLayout(i)));
  return n;
}

// Relies on a POSIX shell, where the exit status of command -v is 0 only if the name resolves.
bool c11kHave(const char* Program) {
  return std::system((std::string("command -v ") + Program + " >/dev/null 2>&1").c_str()) == 0;
}

// The process id keeps test processes that run at the same time out of each other's files.
fs::path c11kFolder() {
  fs::path d = fs::temp_directory_path() / ("kv_korpus_" + std::to_string(::getpid()));
  fs::create_directories(d);
  return d;
}

TEST(C11kKorpus, Hp2xxTestPlotsLoad) {
  const fs::path dir = "/usr/share/doc/hp2xx/hp-tests";
  if (!fs::is_directory(dir)) GTEST_SKIP() << "hp2xx is not installed";
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.find(".eps") != std::string::npos || name == "readme") continue;
    SCOPED_TRACE(name);
    TkxHPGLImage image;
    EXPECT_GT(c11kLoad(image, e.path()), 0);
    ++files;
  }
  // Without this minimum, an almost empty folder would pass, since the loop would have little to
  // check.
  EXPECT_GE(files, 30);
}

TEST(C11kKorpus, GeneratedPlotsLoad) {
  const bool graph = c11kHave("graph"), gnuplot = c11kHave("gnuplot");
  if (!graph && !gnuplot) GTEST_SKIP() << "neither plotutils nor gnuplot is installed";
  const fs::path d = c11kFolder();
  // The temporary stream closes at the end of this statement, so the data is on disk before graph
  // reads it.
  std::ofstream(d / "daten.txt") << "0 0\n1 3\n2 1\n3 4\n4 2\n5 5\n";
  struct Job {
    bool Need;
    std::string Command, File;
    bool Cgm;
  } jobs[] = {
      {graph, "graph -T hpgl daten.txt > g.hpgl", "g.hpgl", false},
      {graph, "graph -T pcl daten.txt > g.pcl", "g.pcl", false},
      {graph, "graph -T cgm -L Titel daten.txt > g.cgm", "g.cgm", true},
      {graph, "CGM_ENCODING=clear_text graph -T cgm -L Titel daten.txt > gt.cgm", "gt.cgm", true},
      {gnuplot, "gnuplot -e \"set terminal hpgl; set output 'p.hpgl'; plot sin(x)\"", "p.hpgl", false},
      {gnuplot, "gnuplot -e \"set terminal pcl5; set output 'p.pcl'; plot sin(x), cos(x)\"", "p.pcl", false},
      {gnuplot, "gnuplot -e \"set terminal cgm; set output 'p.cgm'; plot sin(x) with filledcurves\"", "p.cgm", true},
  };
  for (const Job& j : jobs) {
    if (!j.Need) continue;
    SCOPED_TRACE(j.Command);
    // The commands use relative names, hence the cd in the same shell. A failed command ends the
    // test, as there would be no sound plot to load.
    ASSERT_EQ(std::system(("cd '" + d.string() + "' && " + j.Command + " 2>/dev/null").c_str()), 0);
    if (j.Cgm) {
      TkxCGMImage image;
      EXPECT_GT(c11kLoad(image, d / j.File), 1);
    } else {
      TkxHPGLImage image;
      EXPECT_GT(c11kLoad(image, d / j.File), 0);
    }
  }
  std::error_code ec;
  // With the error code, a failed removal does not throw and so cannot fail the test.
  fs::remove_all(d, ec);
}

}  // namespace c11k_korpus
