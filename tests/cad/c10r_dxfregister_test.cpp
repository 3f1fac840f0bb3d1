// The DXF picture as the program finds it: by the file extension, by its
// clipboard format, and as the reader of external references to DXF files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxxref.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/image/kxpictureformats.h"
#include "c9_dxfpaare.h"
#include "cad/readers/dxf/dxfimage.h"
#include "cad/readers/dxf/dxfreader.h"
#include "platform/qtanwendung.h"
#include "platform/zwischenablage.h"

namespace c10r_dxfregister {

using namespace kv::cad;
using c9_dxfpaare::Pairs;
namespace fs = std::filesystem;

// The least drawing that proves a load took place: one layer, "Ablage", which the clipboard test
// looks up by name after pasting. It has no HEADER and no entities.
const Pairs registerLayers{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "Ablage"},
                           {62, "3"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}};

TEST(C10rDxfRegister, TheExtensionAndTheClipboardFormatFindTheDxfPicture) {
  RegisterCADdxfImage();
  // Asked with "DXF" here and with ".dxf" below, the lookup must return the same entry, so neither
  // letter case nor a leading dot may matter.
  const TkxPictureFormat* f = FindPictureFormat("DXF");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Extension, "dxf");
  EXPECT_EQ(f->Description, "AutoCAD DXF");
  EXPECT_EQ(FindPictureFormat(".dxf"), f);
  // DWG drawings and templates have their own picture.
  for (const char* ext : {"dwg", "DWT", "gp2"}) {
    const TkxPictureFormat* d = FindPictureFormat(ext);
    ASSERT_NE(d, nullptr) << ext;
    EXPECT_NE(d, f) << ext;
    EXPECT_EQ(CreatePictureForFile(std::string("/tmp/plan.") + ext)->GetClassName(), "TkxDWGImage") << ext;
  }

  // One name has its extension in capitals, the other uses backslashes and a letter outside ASCII;
  // both must still lead to the DXF picture.
  for (const char* name : {"/tmp/Plan.DXF", "C:\\Pläne\\grundriss.dxf"}) {
    std::unique_ptr<TkxGraphic> g = CreatePictureForFile(name);
    ASSERT_NE(g, nullptr) << name;
    EXPECT_EQ(g->GetClassName(), "TkxCADdxfImage");
  }
  // A file counts as DXF by the extension of its last path component. "/tmp/dxf" has no dot at
  // all, and in "/tmp/a.dxf/plan" the dot belongs to the folder, so both give null.
  EXPECT_EQ(CreatePictureForFile("/tmp/dxf"), nullptr);
  EXPECT_EQ(CreatePictureForFile("/tmp/a.dxf/plan"), nullptr);

  // Checked before the comparison below, because two failed registrations that both gave 0 would
  // also compare equal.
  ASSERT_NE(DXFClipboardFormat, 0);
  EXPECT_EQ(DXFClipboardFormat, kv::platform::registerClipboardFormat("Brennwald DXF Image"));
  EXPECT_EQ(TkxCADdxfImage().ClipboardFormat, DXFClipboardFormat);
  TkxGraphicClass cls = ClipboardPictureClass(DXFClipboardFormat);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls()->GetClassName(), "TkxCADdxfImage");
}

TEST(C10rDxfRegister, DxfTextTravelsOverTheClipboard) {
  // Qt's clipboard needs an application object, so this comes before the first clipboard call.
  kv::testhilfe::qtAnwendung();
  RegisterCADdxfImage();
  const std::string text = c9_dxfpaare::dxfPairsText(registerLayers);

  // Pasting: the text under the picture's format.
  ASSERT_TRUE(kv::platform::clipboardSetData(DXFClipboardFormat, text));
  TkxCADdxfImage pasted;
  pasted.LoadFromClipboardFormat();
  ASSERT_NE(pasted.Converter(), nullptr);
  ASSERT_NE(pasted.Converter()->Layers, nullptr);
  EXPECT_NE(pasted.Converter()->Layers->FindEntityByName("Ablage"), nullptr);

  // Copying: the bytes the picture holds go back; once the database has let
  // go of them there is nothing to copy.
  TkxCADdxfImage copied;
  std::istringstream source(text);
  // Here the converter only takes in the source bytes. The picture pasted above went through a
  // whole load, and that difference decides which of the two has something to copy.
  ASSERT_TRUE(copied.Converter()->LoadSourceFromStream(source));
  // An unrelated format replaces the DXF text left from pasting. Without this step the check after
  // the copy would pass even if SaveToClipboardFormat did nothing.
  kv::platform::clipboardSetData(kv::platform::registerClipboardFormat("C10r-Anderes"), "x");
  copied.SaveToClipboardFormat();
  EXPECT_EQ(kv::platform::clipboardData(DXFClipboardFormat), text);
  kv::platform::clipboardSetData(kv::platform::registerClipboardFormat("C10r-Anderes"), "x");
  pasted.SaveToClipboardFormat();
  EXPECT_FALSE(kv::platform::clipboardHasFormat(DXFClipboardFormat));

  // No DXF on the clipboard.
  TkxCADdxfImage none;
  // The clipboard still holds just the unrelated format from the step above; pasting must then
  // throw instead of leaving an empty picture.
  EXPECT_THROW(none.LoadFromClipboardFormat(), EkxGraphicFileError);
}

// Two (or three) DXF files in a folder of their own, referring to each other.
class C10rDxfXref : public ::testing::Test {
 protected:
  // The xref hooks are global to the process. Their values are saved before InstallXrefHooks and
  // RegisterCADdxfImage can change them, so that TearDown can hand them back to the tests that
  // follow.
  void SetUp() override {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, the counter keeps the tests
    // within one process apart.
    Dir = fs::temp_directory_path() / ("c10r_xref_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(Dir);
    SavedLoad = LoadXrefHook;
    SavedBase = XrefInsBaseHook;
    SavedName = XrefBlockNameOf;
    SavedReader = XrefDrawingReader;
    // With the hook emptied, a DXF reference can load only through what the registration below
    // puts in, not through a reader left by an earlier test.
    XrefDrawingReader = nullptr;
    InstallXrefHooks();
    RegisterCADdxfImage();
  }
  void TearDown() override {
    UnregisterCADdxfImage();
    LoadXrefHook = SavedLoad;
    XrefInsBaseHook = SavedBase;
    XrefBlockNameOf = SavedName;
    // The picture stays registered; the reference reader is the one before.
    RegisterCADdxfImage();
    // This has to come last: registering the picture works on the same hook and would overwrite a
    // value restored earlier.
    XrefDrawingReader = SavedReader;
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be deleted does not
    // fail the test.
    fs::remove_all(Dir, ec);
  }
  // A drawing with a line from (X, 0) to (X, 1) and, when Ref is given, an
  // external reference to that file inserted at (100, 0).
  std::string Write(const std::string& Name, double X, const std::string& Ref) {
    // The tests pass Ref as a bare file name, so it has to be found beside the drawing that names
    // it. Flag 4 in group 70 marks the block as an external reference and group 1 carries the
    // path. Without Ref the BLOCKS section is written empty.
    Pairs p{{0, "SECTION"}, {2, "BLOCKS"}};
    if (!Ref.empty())
      p.insert(p.end(), {{0, "BLOCK"}, {2, "REF"}, {70, "4"}, {10, "0"}, {20, "0"}, {3, "REF"}, {1, Ref},
                         {0, "ENDBLK"}});
    p.insert(p.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {10, std::to_string(X)},
                       {20, "0"}, {11, std::to_string(X)}, {21, "1"}});
    if (!Ref.empty()) p.insert(p.end(), {{0, "INSERT"}, {2, "REF"}, {10, "100"}, {20, "0"}});
    p.insert(p.end(), {{0, "ENDSEC"}, {0, "EOF"}});
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before its path is returned.
    std::ofstream(Dir / Name, std::ios::binary) << c9_dxfpaare::dxfPairsText(p);
    return (Dir / Name).string();
  }
  // The lines a walk of the model reaches, by their start X in world space.
  static std::vector<double> LineStarts(TkxDXFConverter& C) {
    std::vector<double> out;
    TkxIterateState state;
    // The scope ties the state to the converter for the length of the walk; the callback reads the
    // current placement from C.IterateState, so the scope must outlive the walk.
    TkxIterateStateScope scope(&C, &state);
    WalkLayoutEntities(C.GetModelLayout(), &C, [&](TkxDXFEntity* e) {
      if (auto* l = kx_cast<TkxDXFLine>(e)) out.push_back(TransformPointByMatrix(l->GetPoint(), C.IterateState->Matrix).X);
      return 1;
    }, nullptr);
    return out;
  }
  static TkxDXFXref* RefOf(TkxDXFConverter& C) {
    TkxDXFBlock* b = C.BlockByName("REF");
    // Null when the drawing has no block REF, which callers must check before using the result.
    return b ? kx_cast<TkxDXFXref>(b->Xref) : nullptr;
  }

  fs::path Dir;
  // What the hooks held before SetUp, kept until TearDown puts it back.
  TkxDXFEntity* (*SavedLoad)(TkxDXFBlock&, TkxDXFConverter&) = nullptr;
  TFPoint (*SavedBase)(TkxDXFEntity&) = nullptr;
  std::function<std::string(const TkxDXFEntity*)> SavedName;
  TkxXrefDrawingReader SavedReader;
};

TEST_F(C10rDxfXref, AReferenceToADxfFileLoadsIt) {
  Write("teil.dxf", 5, "");
  const std::string top = Write("haupt.dxf", 1, "teil.dxf");
  TkxCADdxfImage image;
  image.LoadFromFile(top);
  TkxDXFConverter& c = *image.Converter();
  TkxDXFXref* x = RefOf(c);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->GetState(), TkxXrefState::Loaded) << x->ErrorText;
  ASSERT_NE(x->GetImage(), nullptr);
  EXPECT_EQ(x->GetImage()->GetModelLayout()->GetEntityCount(), 1);
  // The walk has to enter the insert for this check: the line at 5 in teil.dxf, placed at 100,
  // comes out at 105.
  c.ExpandInserts = true;
  EXPECT_EQ(LineStarts(c), (std::vector<double>{1, 105})) << "the referenced line, moved by the insert";
}

TEST_F(C10rDxfXref, ACyclicReferenceStops) {
  Write("a.dxf", 1, "b.dxf");
  Write("b.dxf", 2, "a.dxf");
  TkxCADdxfImage image;
  ASSERT_NO_THROW(image.LoadFromFile((Dir / "a.dxf").string()));
  TkxDXFXref* toB = RefOf(*image.Converter());
  ASSERT_NE(toB, nullptr);
  ASSERT_EQ(toB->GetState(), TkxXrefState::Loaded);
  // The chain is followed by hand: a.dxf loads b.dxf, and the reference back to a.dxf inside b.dxf
  // must be recognised instead of loaded.
  TkxDXFXref* backToA = RefOf(*toB->GetImage());
  ASSERT_NE(backToA, nullptr);
  EXPECT_EQ(backToA->GetState(), TkxXrefState::Cyclic);
  image.Converter()->ExpandInserts = true;
  // 1 is the line of a.dxf and 102 is the line of b.dxf, 2 + 100. Had a.dxf been loaded again
  // inside b.dxf, its line would follow at 1 + 100 + 100 = 201.
  EXPECT_EQ(LineStarts(*image.Converter()), (std::vector<double>{1, 102}));
}

TEST_F(C10rDxfXref, OtherFilesGoToTheReaderBefore) {
  // The order matters: the DXF reader is taken out, the recording reader goes in, and registering
  // again then finds it as the one before, to which files other than DXF are passed.
  UnregisterCADdxfImage();
  std::vector<std::string> asked;
  XrefDrawingReader = [&](const std::string& P, TkxDXFConverter&) {
    asked.push_back(fs::path(P).filename().string());
    return false;
  };
  RegisterCADdxfImage();
  std::ofstream(Dir / "teil.dwg") << "AC1015";
  const std::string top = Write("haupt.dxf", 1, "teil.dwg");
  TkxCADdxfImage image;
  image.LoadFromFile(top);
  ASSERT_FALSE(asked.empty());
  // The reader may be asked more than once, but never for haupt.dxf or any name other than the DWG
  // file. Since it returns false, the reference ends as NoDrawing.
  for (const std::string& a : asked) EXPECT_EQ(a, "teil.dwg");
  ASSERT_NE(RefOf(*image.Converter()), nullptr);
  EXPECT_EQ(RefOf(*image.Converter())->GetState(), TkxXrefState::NoDrawing);
}

}  // namespace c10r_dxfregister
