// The CAD image base: layouts, extents and picture size, the view flags,
// sharing one drawing between images, saving the source bytes back and the
// loading protocol through small format images built here.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cad/entities/base/kxgraphics.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxplotsettings.h"
#include "cad/image/kximage.h"

namespace c9i_image {
using namespace kv::cad;
namespace fs = std::filesystem;

// A line from A to B, added to the layout and finished.
void c9iAddLine(TkxDXFConverter& C, TkxDXFLayout* Layout, const TFPoint& A, const TFPoint& B) {
  // The line is allocated with a raw new and handed to the layout; nothing here deletes it. Both
  // end points are set before Loads runs, so finishing the entity already sees the final geometry.
  auto* l = new TkxDXFLine();
  l->SetPoint(A);
  l->Point1 = B;
  Layout->AddEntity(l);
  C.Loads(l);
}

// Counts the change signals of an image.
struct C9iChanges {
  int Count = 0;
  void Watch(TkxGraphic& G) {
    // The handler captures this counter by address, so a C9iChanges must not be copied or moved
    // while it is watching. It also replaces any OnChange set on the picture before.
    G.OnChange = [this](TkxGraphic&) { ++Count; };
  }
};

// A picture that is no CAD image.
class C9iOtherGraphic : public TkxGraphic {
 public:
  // The name matters: the refused assignment further down expects it at the start of the error
  // text. The other overrides only make the class concrete.
  std::string GetClassName() const override { return "C9iOtherGraphic"; }
  void Draw(kv::platform::Canvas&, const kv::platform::Rect&) override {}
  bool GetEmpty() const override { return true; }
  int32_t GetWidth() const override { return 0; }
  int32_t GetHeight() const override { return 0; }
  void SetWidth(int32_t) override {}
  void SetHeight(int32_t) override {}
  void LoadFromStream(std::istream&) override {}
  void SaveToStream(std::ostream&) const override {}
};

// A format image following the loading protocol. Its "format": lines of
// four numbers, each a line of the model space; a line "FEHLER" makes the
// reader fail after it read the bytes.
class C9iStubImage : public TkxImageWithHandles {
 public:
  std::string GetClassName() const override { return "C9iStubImage"; }
  void LoadFromStream(std::istream& Stream) override {
    // The base call comes first, outside the loading scope, so whatever it does to the image
    // happens before the reader below fills the drawing.
    TkxCADImage::LoadFromStream(Stream);
    {
      // The inner braces end this scope before the view is applied. Because it is a scope object
      // it also ends when one of the throws below leaves the block, and the failing-reader test
      // then expects ImageBeingLoaded() to be null.
      TkxLoadingImageScope loading(this);
      // What holds during reading is recorded here, since both the loading image and the directory
      // are back to their former state once LoadFromFile returns.
      SeenLoading = ImageBeingLoaded();
      SeenDirectory = fs::current_path();
      TkxDXFConverter& c = *Converter();
      if (!c.LoadSourceFromStream(Stream)) throw std::runtime_error("Die Datei ist nicht lesbar.");
      std::string bytes(c.GetSourceStart(), c.SourceEnd);
      // The throw comes after the source bytes were stored in the converter, so the test can tell
      // that a failed load drops them again.
      if (bytes.find("FEHLER") != std::string::npos) throw std::runtime_error("Die Zeichnung ist beschädigt.");
      std::istringstream text(bytes);
      // The loading state is switched on before the start report and off before the end report.
      // Both handlers are optional and are checked before the call.
      c.SetLoading(true);
      if (c.OnLoadStart) c.OnLoadStart(&c);
      double x1, y1, x2, y2;
      while (text >> x1 >> y1 >> x2 >> y2) c9iAddLine(c, c.GetModelLayout(), {x1, y1, 0}, {x2, y2, 0});
      c.SetLoading(false);
      if (c.OnLoadEnd) c.OnLoadEnd(&c);
    }
    // The view and the current layout are set only after all lines are in, because the extents are
    // measured from the layout's content.
    ApplyConverterView(Converter());
    RefreshCurrentLayout();
  }
  TkxCADImage* SeenLoading = nullptr;
  fs::path SeenDirectory;
};

class C9iImage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates test programs running in parallel, and the counter separates the
    // tests within one program, so no two tests share a directory.
    static int counter = 0;
    Dir = fs::temp_directory_path() / ("c9i_image_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(Dir / "zeichnungen");
    // Loading switches the working directory, so the starting one is remembered for the checks and
    // for TearDown.
    Start = fs::current_path();
  }
  void TearDown() override {
    // Go back first: a test that stopped halfway could still be standing inside the directory
    // about to be removed.
    fs::current_path(Start);
    // With an error code remove_all reports a failure instead of throwing, so leftovers in the
    // temporary directory do not fail a test.
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
  fs::path Write(const std::string& Name, const std::string& Text) {
    fs::path p = Dir / "zeichnungen" / Name;
    // Binary mode keeps the bytes exactly as given, which the save-back comparison relies on. The
    // temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(p, std::ios::binary) << Text;
    return p;
  }
  fs::path Dir, Start;
};

// The table fixes the whole chain from box to pixels. For a 5 x 3 box the relative border adds 5 *
// 0.125 = 0.625 left and right and 0.375 above and below, giving 6.25 x 3.75 units. At 10 pixels a
// unit, with 0.5 added before rounding, that is 63 x 38.
TEST_F(C9iImage, ExtentsAndPictureSizeFollowTheLayoutBoxAndBorder) {
  struct Case {
    const char* What;
    // The initializers run Left, Top, Z1, Right, Bottom, Z2, so {0, 3, 0, 5, 0, 0} is 5 wide and 3
    // high. The expected values below use another order: left, right, bottom, top.
    TFRect Box;
    uint8_t BorderType;
    double BorderSize;
    bool KeepSize;
    double L, R, B, T, Factor;
    // A negative W means the width is not checked. For the side of 100000 units the factor 0.32767
    // gives 32767 pixels, and with 0.5 added the result lies on a rounding tie that a tiny
    // floating-point error can tip.
    int32_t W, H;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {"5 x 3 relative border", {0, 3, 0, 5, 0, 0}, bkRelative, 0.125, false, -0.625, 5.625, -0.375, 3.375, 10, 63, 38},
      {"200 x 100, ties to even", {0, 100, 0, 200, 0, 0}, bkRelative, 0.125, false, -25, 225, -12.5, 112.5, 1, 250, 126},
      {"larger side 100000", {0, 1000, 0, 80000, 0, 0}, bkRelative, 0.125, false, -10000, 90000, -125, 1125, 0.32767,
       -1, 410},
      {"keep size: no border", {2, 7, -1, 9, 4, 1}, bkRelative, 0.125, true, 2, 9, 4, 7, 10, 70, 30},
      {"absolute border of |-2|", {0, 10, 0, 20, 0, 0}, bkAbsolute, -2, false, -2, 22, -2, 12, 1, 24, 14},
      {"negative relative border becomes 1", {0, 10, 0, 20, 0, 0}, bkRelative, -0.5, false, -1, 21, -1, 11, 1, 22, 12},
      {"NaN border becomes 1", {0, 10, 0, 20, 0, 0}, bkRelative, nan, false, -1, 21, -1, 11, 1, 22, 12},
      {"unknown border kind: none", {0, 10, 0, 20, 0, 0}, 7, 0.5, false, 0, 20, 0, 10, 1, 20, 10},
      {"empty layout: unit square", EmptyFRect, bkRelative, 0.125, false, 0, 1, 0, 1, 10, 10, 10},
      {"NaN box: unit square", {0, nan, 0, 1, 0, 0}, bkRelative, 0.125, false, 0, 1, 0, 1, 10, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TkxCADImage image;
    TkxDXFLayout* model = image.LayoutAt(0);
    ASSERT_NE(model, nullptr);
    // The box is written directly, without entities, so each case controls it exactly, even with
    // NaN. Selecting the layout comes last, so the extents are taken with all the border settings
    // in place.
    model->Box = c.Box;
    image.SetBorderType(c.BorderType);
    image.SetBorderSize(c.BorderSize);
    image.SetKeepSize(c.KeepSize);
    image.SelectLayout(model);
    EXPECT_NEAR(image.GetExtLeft(), c.L, 1e-9);
    EXPECT_NEAR(image.GetExtRight(), c.R, 1e-9);
    EXPECT_NEAR(image.GetExtBottom(), c.B, 1e-9);
    EXPECT_NEAR(image.GetExtTop(), c.T, 1e-9);
    EXPECT_NEAR(image.GetPixelFactor(), c.Factor, 1e-12);
    if (c.W >= 0) EXPECT_EQ(image.GetWidth(), c.W);
    EXPECT_EQ(image.GetHeight(), c.H);
    // The box and the four single getters must agree exactly, hence no tolerance here.
    const TFRect& e = image.GetExtentsBox();
    EXPECT_EQ(e.Left, image.GetExtLeft());
    EXPECT_EQ(e.Top, image.GetExtTop());
    EXPECT_EQ(e.Right, image.GetExtRight());
    EXPECT_EQ(e.Bottom, image.GetExtBottom());
  }
}

TEST_F(C9iImage, LayoutsAreListedSelectedAndGiveTheirOwnExtents) {
  TkxCADImage image;
  TkxDXFConverter& c = *image.Converter();
  // A new image already has two layouts, the model at index 0 and a paper layout at 1. Indexes
  // outside that range give null rather than an error.
  ASSERT_EQ(image.GetLayoutsCount(), 2);
  TkxDXFLayout* model = image.LayoutAt(0);
  TkxDXFLayout* paper = image.LayoutAt(1);
  EXPECT_EQ(image.LayoutAt(-1), nullptr);
  EXPECT_EQ(image.LayoutAt(2), nullptr);
  c9iAddLine(c, model, {0, 0, 0}, {200, 100, 0});
  c9iAddLine(c, paper, {10, 10, 0}, {15, 13, 0});
  C9iChanges changes;
  changes.Watch(image);

  // Nothing current yet: the model layout is taken.
  image.RefreshCurrentLayout();
  EXPECT_EQ(image.GetCurrentLayout(), model);
  EXPECT_FALSE(c.PaperSpaceShown);
  EXPECT_EQ(image.GetWidth(), 250);
  EXPECT_EQ(image.GetHeight(), 126);
  EXPECT_DOUBLE_EQ(image.GetCenter().X, 100);
  EXPECT_DOUBLE_EQ(image.GetCenter().Y, 50);
  // Only a lower bound is checked: a refresh must signal, but how often is left open.
  EXPECT_GE(changes.Count, 1);

  image.SelectLayout(paper);
  EXPECT_EQ(image.GetCurrentLayout(), paper);
  EXPECT_TRUE(c.PaperSpaceShown);
  // The paper line spans 10 to 15 and 10 to 13, so the border of 0.625 and 0.375 gives 10 - 0.625
  // = 9.375 and 13 + 0.375 = 13.375.
  EXPECT_NEAR(image.GetExtLeft(), 9.375, 1e-12);
  EXPECT_NEAR(image.GetExtTop(), 13.375, 1e-12);
  EXPECT_EQ(image.GetWidth(), 63);
  EXPECT_EQ(image.GetHeight(), 38);
  // The current layout stays current when refreshed.
  image.RefreshCurrentLayout();
  EXPECT_EQ(image.GetCurrentLayout(), paper);

  // A layout matrix is applied to the box before the border.
  TFMatrix twice = IdentityMatrix;
  twice.M[0][0] = twice.M[1][1] = 2;
  paper->SetMatrix(twice);
  // Switching keep-size on makes the image take the box again, which brings in the matrix just
  // set. It also drops the border, so 10 to 15 doubled is exactly 20 to 30.
  image.SetKeepSize(true);
  EXPECT_DOUBLE_EQ(image.GetExtLeft(), 20);
  EXPECT_DOUBLE_EQ(image.GetExtRight(), 30);
  EXPECT_DOUBLE_EQ(image.GetCenter().X, 12.5);  // of the box as given

  // None selected: the default box and the identity view.
  TFMatrix shifted = IdentityMatrix;
  // The translation sits in the last row of the matrix, so M[3][0] is the shift along X.
  shifted.M[3][0] = 5;
  image.SetViewMatrix(shifted);
  image.SelectLayout(nullptr);
  EXPECT_EQ(image.GetCurrentLayout(), nullptr);
  EXPECT_FALSE(c.PaperSpaceShown);
  EXPECT_EQ(image.GetViewMatrix().M[3][0], 0);
  // Keep-size is still on, so the default unit square has no border: its right edge is 1 and the
  // width is 10 pixels.
  EXPECT_EQ(image.GetExtRight(), 1);
  EXPECT_EQ(image.GetWidth(), 10);

  // A layout of another drawing never becomes current.
  TkxCADImage other;
  // A known layout is made current first; otherwise a refused layout could not be told from none
  // being selected.
  image.SelectLayout(model);
  image.SelectLayout(other.LayoutAt(0));
  EXPECT_EQ(image.GetCurrentLayout(), model);
}

// Each setter is called once with the present value and once with a new one, and only the second
// call may signal. The steps run in order on one image and build on each other.
TEST_F(C9iImage, ViewFlagsSignalOnlyRealChanges) {
  TkxCADImage image;
  EXPECT_TRUE(image.GetStretch());
  EXPECT_EQ(image.GetBackgroundColor(), 0xFFFFFF);
  EXPECT_EQ(image.GetBackgroundGray(), MakeGrayColor(0xFFFFFF));
  EXPECT_EQ(image.GetDefaultColor(), 0);
  EXPECT_TRUE(image.GetLineWeightsShown());
  EXPECT_EQ(image.GetBorderType(), bkRelative);
  EXPECT_DOUBLE_EQ(image.GetBorderSize(), 0.125);
  EXPECT_FALSE(image.GetKeepSize());

  C9iChanges changes;
  changes.Watch(image);
  struct Step {
    const char* What;
    std::function<void()> Do;
    int Signals;
  };
  const Step steps[] = {
      {"stretch unchanged", [&] { image.SetStretch(true); }, 0},
      {"stretch off", [&] { image.SetStretch(false); }, 1},
      {"background unchanged", [&] { image.SetBackgroundColor(0xFFFFFF); }, 0},
      {"background red", [&] { image.SetBackgroundColor(0x0000FF); }, 1},
      {"default colour unchanged", [&] { image.SetDefaultColor(0); }, 0},
      {"default colour", [&] { image.SetDefaultColor(0x00FF00); }, 1},
      {"line weights unchanged", [&] { image.SetLineWeightsShown(true); }, 0},
      {"line weights off", [&] { image.SetLineWeightsShown(false); }, 1},
      {"keep size without a layout", [&] { image.SetKeepSize(true); }, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.What);
    // Signals are counted as a difference, so a step is judged alone, whatever the earlier ones
    // added.
    int before = changes.Count;
    s.Do();
    EXPECT_EQ(changes.Count - before, s.Signals);
  }
  EXPECT_FALSE(image.GetStretch());
  EXPECT_EQ(image.GetBackgroundColor(), 0x0000FF);
  EXPECT_EQ(image.GetBackgroundGray(), MakeGrayColor(0x0000FF));
  EXPECT_NE(image.GetBackgroundGray(), MakeGrayColor(0xFFFFFF));
  EXPECT_EQ(image.GetDefaultColor(), 0x00FF00);
  EXPECT_FALSE(image.GetLineWeightsShown());

  // Keep-size takes the current layout's box again at once.
  image.SetKeepSize(false);
  image.LayoutAt(0)->Box = TFRect{0, 3, 0, 5, 0, 0};
  image.SelectLayout(image.LayoutAt(0));
  EXPECT_NEAR(image.GetExtRight(), 5.625, 1e-12);
  int before = changes.Count;
  // The border of 0.625 disappears at once, without selecting the layout again, and the whole
  // recalculation gives exactly one signal.
  image.SetKeepSize(true);
  EXPECT_EQ(image.GetExtRight(), 5);
  EXPECT_EQ(image.GetWidth(), 50);  // Round(50.5), ties to even
  EXPECT_EQ(image.GetHeight(), 30);
  EXPECT_EQ(changes.Count - before, 1);
}

TEST_F(C9iImage, ImagesShareOneDrawingByReferenceCount) {
  auto first = std::make_unique<TkxCADImage>();
  TkxDXFConverter* drawing = first->Converter();
  c9iAddLine(*drawing, first->LayoutAt(0), {0, 0, 0}, {5, 3, 0});
  first->RefreshCurrentLayout();
  first->SetBorderType(bkAbsolute);
  first->SetBorderSize(1);
  first->SetBackgroundColor(0x202020);
  first->SetDefaultColor(0x123456);
  first->SetComment("Zeichnung von Hand");
  first->SetStretch(false);
  first->SetLineWeightsShown(false);
  // The border was changed after the refresh, so the layout is selected again to bring the extents
  // to -1 and 6 before they are copied.
  first->SelectLayout(first->LayoutAt(0));

  auto second = std::make_unique<TkxCADImage>();
  C9iChanges changes;
  changes.Watch(*second);
  second->Assign(*first);
  // Assign shares the converter itself rather than copying the entities, so both images hold the
  // same pointer and each counts as one reference.
  EXPECT_EQ(second->Converter(), drawing);
  EXPECT_EQ(drawing->GetRefCount(), 2);
  EXPECT_GE(changes.Count, 1);
  EXPECT_EQ(second->GetCurrentLayout(), first->LayoutAt(0));
  EXPECT_EQ(second->GetBorderType(), bkAbsolute);
  EXPECT_EQ(second->GetBackgroundColor(), 0x202020);
  EXPECT_EQ(second->GetBackgroundGray(), first->GetBackgroundGray());
  EXPECT_EQ(second->GetDefaultColor(), 0x123456);
  EXPECT_EQ(second->GetComment(), "Zeichnung von Hand");
  EXPECT_DOUBLE_EQ(second->GetExtLeft(), -1);
  EXPECT_DOUBLE_EQ(second->GetExtRight(), 6);
  EXPECT_EQ(second->GetWidth(), first->GetWidth());
  // Stretch and line weights stay the image's own.
  EXPECT_TRUE(second->GetStretch());
  EXPECT_TRUE(second->GetLineWeightsShown());

  // Assigning again or from itself keeps the count.
  second->Assign(*first);
  // Self-assignment is the risky order: letting go of the old drawing before taking the new one
  // could drop the last reference.
  second->Assign(*second);
  EXPECT_EQ(drawing->GetRefCount(), 2);

  // Each image keeps its own view.
  second->SelectLayout(second->LayoutAt(1));
  EXPECT_EQ(first->GetCurrentLayout(), first->LayoutAt(0));

  // The first image goes; the drawing stays with the second, and its
  // reading reports no longer reach the image that is gone.
  first->OnProgress = [](TkxGraphic&, TkxProgressStage, uint8_t, const std::string&) { FAIL(); };
  first.reset();
  EXPECT_EQ(drawing->GetRefCount(), 1);
  // The drawing must still have its report handlers after the first image is gone. They are called
  // directly here, and any report arriving at the old listener fails the test.
  ASSERT_TRUE(drawing->OnLoadStart);
  drawing->OnLoadStart(drawing);
  drawing->OnLoadProgress(drawing);
  drawing->OnLoadEnd(drawing);
  EXPECT_EQ(second->GetLayoutsCount(), 2);
  second->SelectLayout(second->LayoutAt(0));
  EXPECT_EQ(second->GetWidth(), 70);  // 7 units with the border, 10 pixels each
}

TEST_F(C9iImage, AssignFromAnImageWithoutLayoutOrFromAnotherPicture) {
  TkxCADImage source;  // never selected a layout
  TkxCADImage target;
  // The source has no current layout, so the target falls back to the first layout of the shared
  // drawing.
  target.Assign(source);
  EXPECT_EQ(target.Converter(), source.Converter());
  EXPECT_EQ(target.GetCurrentLayout(), source.LayoutAt(0));
  // The extents come across as 0 to 0, not as the unit square, and the picture size still stays at
  // 1 x 1 rather than 0.
  EXPECT_EQ(target.GetExtLeft(), 0);
  EXPECT_EQ(target.GetExtRight(), 0);
  EXPECT_EQ(target.GetWidth(), 1);
  EXPECT_EQ(target.GetHeight(), 1);

  // A drawing without any layout gets an empty one.
  TkxCADImage bare;
  while (bare.Converter()->GetLayoutsCount() > 0) delete bare.Converter()->Layouts->ExtractEntity(0);
  TkxCADImage sharing;
  sharing.Assign(bare);
  // The layout is counted on the image assigned from: the drawing is shared, so the layout added
  // during Assign shows up there too.
  ASSERT_EQ(bare.GetLayoutsCount(), 1);
  EXPECT_EQ(sharing.GetCurrentLayout(), bare.LayoutAt(0));

  C9iOtherGraphic other;
  try {
    target.Assign(other);
    FAIL() << "no error";
  } catch (const EkxGraphicAssignError& e) {
    EXPECT_STREQ(e.what(), "C9iOtherGraphic kann nicht zu TkxCADImage zugewiesen werden.");
  }
  // A refused assignment must leave the target with the drawing it had.
  EXPECT_EQ(target.Converter(), source.Converter());
}

TEST_F(C9iImage, SourceBytesAreSavedBackUntilReleased) {
  TkxCADImage image;
  // The length is given explicitly because the text contains a zero byte, where a plain C string
  // would end. The line ends and control bytes would also expose any text conversion on the way.
  const std::string bytes("0\r\nSECTION\r\n\0\x01\xff", 14);
  std::istringstream in(bytes);
  ASSERT_TRUE(image.Converter()->LoadSourceFromStream(in));
  std::ostringstream out;
  image.SaveToStream(out);
  EXPECT_EQ(out.str(), bytes);

  fs::path copy = Dir / "kopie.dxf";
  image.SaveToFile(copy.string());
  std::ifstream back(copy, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), bytes);

  // Once the source is released, saving to a stream writes nothing and raises no error.
  image.ReleaseSource(false);
  std::ostringstream none;
  image.SaveToStream(none);
  EXPECT_TRUE(none.str().empty());
  // The directory does not exist, so the file cannot be opened; that is an error even when there
  // are no bytes to write.
  EXPECT_THROW(image.SaveToFile((Dir / "fehlt" / "x.dxf").string()), EkxGraphicFileError);
}

TEST_F(C9iImage, LoadingFollowsTheProtocolAndRestoresTheDirectory) {
  fs::path file = Write("plan.txt", "0 0 5 3\n1 1 2 2\n");
  C9iStubImage image;
  image.LoadFromFile(file.string());
  EXPECT_EQ(fs::current_path(), Start);
  EXPECT_EQ(image.SeenLoading, &image);
  EXPECT_EQ(ImageBeingLoaded(), nullptr);
  // Both paths are made canonical because the temporary directory may be reached through a
  // symbolic link, while the recorded working directory is already resolved.
  EXPECT_EQ(fs::canonical(image.SeenDirectory), fs::canonical(Dir / "zeichnungen"));
  EXPECT_EQ(image.GetFileName(), file.lexically_normal().string());
  EXPECT_EQ(image.Converter()->Name, "plan.txt");
  // rfind starting at position 0 returning 0 means "begins with": the drawing's own directory must
  // stand first in the search path, whatever follows it.
  EXPECT_EQ(image.Converter()->SHXSearchPath.rfind((Dir / "zeichnungen").string() + ";", 0), 0u);
  EXPECT_EQ(image.GetCurrentLayout(), image.LayoutAt(0));
  // The second line lies inside the first, so the box is 5 x 3 and the size matches the first case
  // of the extents table.
  EXPECT_EQ(image.GetWidth(), 63);
  EXPECT_EQ(image.GetHeight(), 38);
  EXPECT_FALSE(image.IsLoading());
  // A count of 0 shows that each update begun during loading was also ended.
  EXPECT_EQ(image.GetUpdateCount(), 0);
  // The source bytes are kept for saving back.
  std::ostringstream out;
  image.SaveToStream(out);
  EXPECT_EQ(out.str(), "0 0 5 3\n1 1 2 2\n");
}

TEST_F(C9iImage, AFailingReaderLeavesAnEmptyUsableImage) {
  fs::path bad = Write("kaputt.txt", "FEHLER 1 2 3\n");
  C9iStubImage image;
  try {
    image.LoadFromFile(bad.string());
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Die Zeichnung ist beschädigt.");
  }
  EXPECT_EQ(fs::current_path(), Start);
  EXPECT_EQ(ImageBeingLoaded(), nullptr);
  // The failed load leaves no current layout, but the drawing still has its model layout, now
  // without entities, so the image can be used.
  EXPECT_EQ(image.GetCurrentLayout(), nullptr);
  EXPECT_EQ(image.LayoutAt(0)->GetEntityCount(), 0);
  std::ostringstream out;
  image.SaveToStream(out);
  EXPECT_TRUE(out.str().empty());

  // A missing file fails before anything changes.
  try {
    image.LoadFromFile((Dir / "zeichnungen" / "fehlt.txt").string());
    FAIL() << "no error";
  } catch (const EkxGraphicFileError& e) {
    EXPECT_NE(std::string(e.what()).find("kann nicht geöffnet werden"), std::string::npos);
  }
  // The name is still that of the damaged file: that load got far enough to set it, while the
  // missing file failed before touching it.
  EXPECT_EQ(image.GetFileName(), bad.lexically_normal().string());

  // The image loads again afterwards.
  image.LoadFromFile(Write("gut.txt", "0 0 200 100\n").string());
  EXPECT_EQ(image.GetWidth(), 250);
  EXPECT_EQ(image.GetHeight(), 126);
}

TEST_F(C9iImage, ReadingProgressIsReportedInSlices) {
  uint32_t now = 0x1000;
  // The clock is a global hook, and this one refers to a local variable, so it must be taken out
  // again before the test ends.
  ImageTickCount = [&] { return now; };
  struct Report {
    TkxProgressStage Stage;
    uint8_t Percent;
    std::string Text;
  };
  std::vector<Report> reports;
  TkxCADImage image;
  image.OnProgress = [&](TkxGraphic&, TkxProgressStage S, uint8_t P, const std::string& T) {
    reports.push_back({S, P, T});
  };
  TkxDXFConverter& c = *image.Converter();
  std::istringstream in(std::string(200, 'x'));
  ASSERT_TRUE(c.LoadSourceFromStream(in));
  // Offset 50 of the 200 source bytes is the 25 percent expected in the first report.
  c.SetLoading(true, 49);  // reader at offset 50 of 200
  image.ProgressText = "Lese Zeichnung";
  c.OnLoadStart(&c);
  c.OnLoadProgress(&c);  // the start's slice: dropped
  // 0x1000 begins a slice of 256 ms, so 0x1080 is still in the same one. Adding 0x100 gives
  // 0x1180, which is in the next.
  now += 0x80;           // still the same 256-ms slice: dropped
  c.OnLoadProgress(&c);
  now += 0x100;  // the next slice: passes
  c.OnLoadProgress(&c);
  c.OnLoadEnd(&c);
  c.SetLoading(false);
  // The hook is cleared before the checks, since a failing ASSERT leaves the function at once and
  // would keep the dangling reference in place.
  ImageTickCount = nullptr;

  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].Stage, TkxProgressStage::Starting);
  EXPECT_EQ(reports[0].Percent, 25);
  EXPECT_EQ(reports[0].Text, "Lese Zeichnung");
  EXPECT_EQ(reports[1].Stage, TkxProgressStage::Running);
  EXPECT_EQ(reports[2].Stage, TkxProgressStage::Ending);
  // The end of loading puts the default text back, so a text set for one load does not carry over
  // to the next.
  EXPECT_EQ(image.ProgressText, "Loading entities...");

  // Switched off: nothing reaches the listener.
  reports.clear();
  image.ProgressEnabled = false;
  image.DoProgress(TkxProgressStage::Starting, 1, 2);
  EXPECT_TRUE(reports.empty());
  image.ProgressEnabled = true;
  image.DoProgress(TkxProgressStage::Ending, 1, 3);
  // A total of 0 must give 0 percent instead of a division by zero; the call before shows 1 of 3
  // cut down to 33.
  image.DoProgress(TkxProgressStage::Ending, 5, 0);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].Percent, 33);
  EXPECT_EQ(reports[1].Percent, 0);
}

// With the clock the program reads (no clock of its own set): the start and
// the end always reach the listener, a step between them only in a slice of
// its own.
TEST_F(C9iImage, ReadingProgressWithTheProgramsClock) {
  // This test depends on the hook being empty, so a clock left behind by another test is caught
  // here.
  ASSERT_FALSE(ImageTickCount);
  std::vector<TkxProgressStage> stages;
  TkxCADImage image;
  image.OnProgress = [&](TkxGraphic&, TkxProgressStage S, uint8_t, const std::string&) { stages.push_back(S); };
  TkxDXFConverter& c = *image.Converter();
  std::istringstream in(std::string(200, 'x'));
  ASSERT_TRUE(c.LoadSourceFromStream(in));
  c.SetLoading(true, 49);
  c.OnLoadStart(&c);
  for (int k = 0; k < 3; ++k) c.OnLoadProgress(&c);
  c.OnLoadEnd(&c);
  c.SetLoading(false);
  ASSERT_GE(stages.size(), 2u);
  EXPECT_EQ(stages.front(), TkxProgressStage::Starting);
  EXPECT_EQ(stages.back(), TkxProgressStage::Ending);
  // three steps fall into at most three slices; the start's own is dropped
  EXPECT_LE(stages.size(), 5u);
  for (size_t k = 1; k + 1 < stages.size(); ++k) EXPECT_EQ(stages[k], TkxProgressStage::Running);
}

TEST_F(C9iImage, ClassDefaultsAndViewHelpers) {
  TkxCADImage plain;
  TkxImageWithHandles handles;
  TkxVectorImage vector;
  EXPECT_FALSE(plain.Converter()->HasPendingHandles());
  EXPECT_TRUE(handles.Converter()->HasPendingHandles());
  EXPECT_FALSE(vector.Converter()->HasPendingHandles());
  EXPECT_EQ(handles.Converter()->GetRefCount(), 1);
  EXPECT_FALSE(plain.GetEmpty());

  // Line weights: capped in the base, untouched by vector images.
  struct Weight {
    double In, Plain, Vector;
  };
  // 8.875 itself passes and 12 is cut to it in the base class only. These values are exact in
  // binary, so they can be compared without a tolerance.
  for (Weight w : {Weight{0.5, 0.5, 0.5}, Weight{8.875, 8.875, 8.875}, Weight{12, 8.875, 12}}) {
    double a = w.In, b = w.In;
    plain.ScaleLineWeight(a);
    vector.ScaleLineWeight(b);
    EXPECT_EQ(a, w.Plain);
    EXPECT_EQ(b, w.Vector);
  }

  // Units and the metric flag from "$MEASUREMENT".
  EXPECT_EQ(plain.GetUnits(), 1);
  plain.Converter()->GetHeadVarStruct().Measurement = true;
  EXPECT_EQ(plain.GetUnits(), 2);
  // This is the first time the flag is asked for, so it is fixed from the header now. Later header
  // changes do not reach it, only SetIsMetric does.
  EXPECT_EQ(plain.GetIsMetric(), 1);
  plain.Converter()->GetHeadVarStruct().Measurement = false;
  EXPECT_EQ(plain.GetIsMetric(), 1);  // taken once
  plain.SetIsMetric(0);
  EXPECT_EQ(plain.GetIsMetric(), 0);

  // The box for a side view exchanges one range with Z.
  plain.LayoutAt(0)->Box = TFRect{1, 4, 5, 2, 3, 6};
  plain.SelectLayout(plain.LayoutAt(0));
  struct View {
    int32_t Code;
    TFRect Expected;
  };
  for (View v : {View{0, {1, 4, 5, 2, 3, 6}}, View{vcXZ, {5, 4, 1, 6, 3, 2}}, View{vcYZ, {1, 6, 3, 2, 5, 4}}}) {
    SCOPED_TRACE(v.Code);
    TFRect r = plain.GetExtentsForView(v.Code);
    EXPECT_EQ(r.Left, v.Expected.Left);
    EXPECT_EQ(r.Top, v.Expected.Top);
    EXPECT_EQ(r.Z1, v.Expected.Z1);
    EXPECT_EQ(r.Right, v.Expected.Right);
    EXPECT_EQ(r.Bottom, v.Expected.Bottom);
    EXPECT_EQ(r.Z2, v.Expected.Z2);
  }

  // Paper switches.
  plain.InitDrawOptions();
  vector.InitDrawOptions();
  EXPECT_TRUE(plain.PaperShown);
  EXPECT_FALSE(plain.PaperInModelShown);
  EXPECT_FALSE(vector.PaperShown);
  EXPECT_TRUE(vector.PaperInModelShown);

  // The palette: 6 levels per channel.
  const auto& pal = plain.GetPalette();
  EXPECT_EQ(pal[0], 0u);
  EXPECT_EQ(pal[1], 51u);
  EXPECT_EQ(pal[6], 51u << 8);
  EXPECT_EQ(pal[215], 0xFFFFFFu);

  // Update counting takes the box at the last end only, never below 0.
  plain.LayoutAt(0)->Box = TFRect{0, 3, 0, 5, 0, 0};
  plain.DoBeginUpdate();
  plain.DoBeginUpdate();
  plain.DoEndUpdate();
  // One update is still open, so the extents are those of the old box: right edge 2 plus 0.125 of
  // its width of 1.
  EXPECT_EQ(plain.GetExtRight(), 2 + 0.125);
  plain.DoEndUpdate();
  // This end has no matching begin; the count must stay at 0 so that the next begin and end pair
  // works normally.
  plain.DoEndUpdate();
  EXPECT_EQ(plain.GetUpdateCount(), 0);
  EXPECT_NEAR(plain.GetExtRight(), 5.625, 1e-12);

  // Plot settings of vector drawings come from the layout boxes.
  vector.LayoutAt(0)->Box = TFRect{0, 100, 0, 200, 0, 0};
  vector.UpdatePlotSettings(true);
  TkxPlotSettingsData* ps = vector.LayoutAt(0)->GetPlotSettings()->GetData();
  // The product checks both sides at once: if either paper size were left at 0, it would be 0.
  EXPECT_GT(ps->PaperWidth * ps->PaperHeight, 0);
}

}  // namespace c9i_image
