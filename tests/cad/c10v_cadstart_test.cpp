// The start of the CAD library as the program calls it, and what it brings:
// external references in DXF files load through the DXF reader, and their
// content is part of the drawing's extents like the rest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "c9_dxfpaare.h"
#include "cad/entities/kinds/kxxref.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxproperties.h"
#include "cad/entities/model/kxstartup.h"
#include "cad/readers/dxf/dxfimage.h"
#include "cad/readers/kxcadstart.h"

namespace c10v_cadstart {

using namespace kv::cad;
namespace fs = std::filesystem;
using c9_dxfpaare::Pairs;

TEST(C10vCadStart, TheProgramStartsTheLibraryOnce) {
  ASSERT_FALSE(CADLibraryStarted());
  const int32_t before = EntityModelStartCount();
  EXPECT_TRUE(StartCADLibrary());
  EXPECT_TRUE(CADLibraryStarted());
  EXPECT_EQ(EntityModelStartCount(), before + 1);
  EXPECT_NE(FindPropertyType("line"), nullptr) << "the entity classes are in the property type table";
  EXPECT_NE(LoadXrefHook, nullptr) << "blocks load their references";
  ASSERT_TRUE(bool(XrefDrawingReader)) << "references to DXF files have a reader";
  // Calling it again, from anywhere, changes nothing.
  EXPECT_FALSE(StartCADLibrary());
  EXPECT_FALSE(StartCADLibrary());
  EXPECT_EQ(EntityModelStartCount(), before + 1);
  EXPECT_TRUE(StopCADLibrary());
  EXPECT_FALSE(CADLibraryStarted());
  EXPECT_EQ(EntityModelStartCount(), before);
  EXPECT_FALSE(StopCADLibrary());
  EXPECT_EQ(EntityModelStartCount(), before);
}

// A drawing that refers to another DXF file in its block "REF" (inserted at
// 10,0) and has one line of its own; the referenced file holds one line far
// away. Loaded as the program loads it, the referenced line is part of the
// walk and of the extents the import clips by.
TEST(C10vCadStart, ReferencedContentBelongsToTheExtents) {
  const fs::path dir = fs::temp_directory_path() / ("c10v_cadstart_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Aufraeumen {
    fs::path Dir;
    ~Aufraeumen() {
      std::error_code ec;
      fs::remove_all(Dir, ec);
      StopCADLibrary();
    }
  } aufraeumen{dir};
  std::ofstream(dir / "teil.dxf") << c9_dxfpaare::dxfPairsText(
      {{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "0"}, {10, "100"}, {20, "100"}, {11, "110"}, {21, "120"},
       {0, "ENDSEC"}, {0, "EOF"}});
  std::ofstream(dir / "haupt.dxf") << c9_dxfpaare::dxfPairsText(
      {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "REF"}, {70, "4"}, {10, "0"}, {20, "0"},
       {1, (dir / "teil.dxf").string()}, {0, "ENDBLK"}, {0, "ENDSEC"},
       {0, "SECTION"}, {2, "ENTITIES"}, {0, "INSERT"}, {2, "REF"}, {10, "10"}, {20, "0"},
       {0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}, {0, "ENDSEC"}, {0, "EOF"}});
  StartCADLibrary();

  TkxCADdxfImage bild;
  bild.SetBorderType(bkAbsolute);
  bild.SetBorderSize(0);
  bild.LoadFromFile((dir / "haupt.dxf").string());
  TkxDXFConverter* c = bild.Converter();
  ASSERT_NE(c, nullptr);
  TkxDXFBlock* ref = c->BlockByName("REF");
  ASSERT_NE(ref, nullptr);
  auto* x = kx_cast<TkxDXFXref>(ref->Xref);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->GetState(), TkxXrefState::Loaded) << x->ErrorText;
  EXPECT_NEAR(bild.GetExtLeft(), 0, 1e-9);
  EXPECT_NEAR(bild.GetExtBottom(), 0, 1e-9);
  EXPECT_NEAR(bild.GetExtRight(), 120, 1e-9) << "the referenced line ends at 110 + 10";
  EXPECT_NEAR(bild.GetExtTop(), 120, 1e-9);
}

}  // namespace c10v_cadstart
