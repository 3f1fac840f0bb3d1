/*
 * Presents a CAD drawing as a picture. The drawing lives in a reference-counted converter that
 * several images can share, and the image keeps a current layout inside it. Selecting a layout, or
 * closing the outermost update, passes the layout's box to SetExtents, which applies the layout's
 * matrix and the border; RecomputeSize then derives the factor from which GetWidth and GetHeight
 * make pixels. Progress from the converter passes through callbacks to OnProgress, thinned out by
 * time. The reading itself is left to derived classes.
 */
#include "cad/image/kximage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>

#include "cad/entities/base/kxgeometry.h"
#include "cad/image/kxrender.h"
#include "platform/metafilecanvas.h"
#include "cad/entities/base/kxgraphics.h"
#include "cad/entities/base/kxlinetype.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxplotsettings.h"
#include "cad/fonts/kxglyphs.h"
#include "cad/image/kxrenderfills.h"

namespace kv::cad {

namespace {

thread_local TkxCADImage* LoadingImage = nullptr;

// Per cent of Done in Total, rounded, kept within 0..100.
uint8_t percentOf(int64_t Done, int64_t Total) {
  if (Total <= 0 || Done <= 0) return 0;
  if (Done >= Total) return 100;
  // Adding half of Total before dividing rounds to the nearest per cent: 1 of 8 gives (100 + 4) /
  // 8 = 13.
  return uint8_t((Done * 100 + Total / 2) / Total);
}

uint32_t tickCount() {
  if (ImageTickCount) return ImageTickCount();
  using namespace std::chrono;
  // The cut to 32 bits wraps after about 49 days; the callers here compare time slices for
  // equality, so the wrap does not disturb them.
  return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Rounds to the nearest integer, ties to even (whatever rounding mode the
// processor is in); at least 1.
int32_t pictureSide(double Units, double Factor) {
  // The half is added before the rounding to even, which pushes results upward: at factor 1, 40
  // units give 40.5 and stay 40, 41 give 41.5 and become 42, and 40.2 give 40.7 and become 41.
  const double x = Units * Factor + 0.5;
  double v = std::floor(x);
  const double rest = x - v;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(v, 2.0) != 0)) v += 1;
  // NaN and both infinities also end as 1. The cap below is needed because converting a double
  // outside the int32_t range is undefined.
  if (!std::isfinite(v) || v < 1) return 1;
  if (v > double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return int32_t(v);
}

std::array<uint32_t, 216> makePalette() {
  std::array<uint32_t, 216> p{};
  // A 6 x 6 x 6 colour cube in steps of 51, the low byte running fastest: index 7 gives 0x003333
  // and index 215 gives 0xFFFFFF.
  for (uint32_t i = 0; i < 216; ++i) p[i] = (i % 6) * 51 | ((i / 6) % 6) * 51 << 8 | (i / 36) * 51 << 16;
  return p;
}

}  // namespace

// ---- life ----

TkxCADImage::TkxCADImage() : Self(std::make_shared<TkxCADImage*>(this)) {
  BackgroundGray = MakeGrayColor(BackgroundColor);
  // During this constructor virtual calls do not reach derived classes, so the converter gets this
  // class's parameters; a class with others has to call RecreateConverter in its own constructor.
  adoptConverter(CreateConverter());
  TextGlyphs().AddRef();
  InstallFillHooks();
}

TkxCADImage::~TkxCADImage() {
  *Self = nullptr;
  // Self was cleared first: a converter shared with another image lives on after this release, and
  // its callbacks must find no image here.
  releaseConverter();
  TextGlyphs().Release();
}

TkxDXFConverter* TkxCADImage::CreateConverter() {
  TkxConverterParams params;
  GetConverterParams(params);
  return new TkxDXFConverter(params);
}

void TkxCADImage::RecreateConverter() {
  releaseConverter();
  adoptConverter(CreateConverter());
}

// Takes over the caller's reference without adding one; releaseConverter gives it back.
void TkxCADImage::adoptConverter(TkxDXFConverter* C) {
  FConverter = C;
  linkProgress();
}

void TkxCADImage::releaseConverter() {
  // The member is emptied before Release, so code run by the release finds no converter. The
  // current layout goes too, since it belongs to the converter's drawing.
  TkxDXFConverter* c = std::exchange(FConverter, nullptr);
  CurrentLayout = nullptr;
  if (c) c->Release();
}

void TkxCADImage::linkProgress() {
  if (!FConverter) return;
  // The callbacks hold a weak reference, so they neither keep the image's handle alive nor touch a
  // destroyed image.
  std::weak_ptr<TkxCADImage*> self = Self;
  auto link = [self](TkxProgressStage Stage) {
    return [self, Stage](TkxDXFConverter*) {
      if (auto s = self.lock(); s && *s) (*s)->reportReading(Stage);
    };
  };
  FConverter->OnLoadStart = link(TkxProgressStage::Starting);
  FConverter->OnLoadProgress = link(TkxProgressStage::Running);
  FConverter->OnLoadEnd = link(TkxProgressStage::Ending);
}

void TkxCADImage::reportReading(TkxProgressStage Stage) {
  if (!OnProgress || !FConverter) return;
  Progress(Stage, percentOf(int64_t(FConverter->GetSourcePosition()), FConverter->GetProgressTotal()),
           ProgressText);
  if (Stage == TkxProgressStage::Ending) ProgressText = "Loading entities...";
}

void TkxCADImage::Assign(const TkxGraphic& Source) {
  auto* src = dynamic_cast<const TkxCADImage*>(&Source);
  if (!src) {
    TkxGraphic::Assign(Source);
    return;
  }
  if (src == this) return;
  // The drawing is shared, not copied, so a change to it shows in both images. The reference is
  // added before the own converter goes, and the progress callbacks stay linked as they were.
  if (src->FConverter != FConverter) {
    src->FConverter->AddRef();
    releaseConverter();
    FConverter = src->FConverter;
  }
  ExtLeft = src->ExtLeft;
  ExtRight = src->ExtRight;
  ExtTop = src->ExtTop;
  ExtBottom = src->ExtBottom;
  ExtZ1 = src->ExtZ1;
  ExtZ2 = src->ExtZ2;
  Center = src->Center;
  ViewCenter = src->ViewCenter;
  CurrentLayout = src->CurrentLayout;
  BackgroundColor = src->BackgroundColor;
  BackgroundGray = src->BackgroundGray;
  DefaultColor = src->DefaultColor;
  BorderSize = src->BorderSize;
  BorderType = src->BorderType;
  KeepSize = src->KeepSize;
  Comment = src->Comment;
  if (CurrentLayout) {
    TkxCADImage::TakeLayoutBox();
  } else {
    // Guarantees a first layout to fall back on when the source has none selected.
    if (FConverter->GetLayoutsCount() == 0) FConverter->AddLayout(new TkxDXFLayout());
    CurrentLayout = FConverter->GetLayout(0);
    SetExtents(TFRect{0, 0, 0, 0, 0, 0});
  }
  RecomputeSize();
  Changed();
}

int32_t TkxCADImage::GetWidth() const { return pictureSide(ExtRight - ExtLeft, PixelFactor); }

int32_t TkxCADImage::GetHeight() const { return pictureSide(ExtTop - ExtBottom, PixelFactor); }

const std::array<uint32_t, 216>& TkxCADImage::GetPalette() const {
  static const std::array<uint32_t, 216> palette = makePalette();
  return palette;
}

// ---- loading and saving ----

void TkxCADImage::LoadFromFile(const std::string& AFileName) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path previous = fs::current_path(ec);
  std::ifstream stream(AFileName, std::ios::binary);
  if (!stream) throw EkxGraphicFileError("Die Datei \"" + AFileName + "\" kann nicht geöffnet werden.");
  // The path is made absolute, and the stream opened above, before the directory changes, because
  // a relative name would otherwise resolve against the wrong folder.
  fs::path full = fs::absolute(fs::path(AFileName), ec);
  if (ec) full = fs::path(AFileName);
  full = full.lexically_normal();
  const fs::path folder = full.parent_path();
  struct restoreDirectory {
    const fs::path& Path;
    ~restoreDirectory() {
      std::error_code e;
      if (!Path.empty()) fs::current_path(Path, e);
    }
  } restore{previous};
  // Relative names used during reading now resolve beside the drawing. The current directory
  // belongs to the whole process, so other threads see the change until restore puts it back, also
  // after an exception.
  if (!folder.empty()) fs::current_path(folder, ec);
  FileName = full.string();
  FConverter->Name = full.filename().string();
  if (!folder.empty()) {
    std::string first = folder.string() + ";";
    // The folder is put in front unless it already leads the path, so loading again from the same
    // folder does not lengthen it or discard the fonts.
    if (FConverter->SHXSearchPath.compare(0, first.size(), first) != 0) {
      FConverter->SHXSearchPath.insert(0, first);
      FConverter->SHXFonts.reset();  // made again over the new path
    }
  }
  try {
    LoadFromStream(stream);
  } catch (...) {
    SetConverterOwnsSource(false);
    throw;
  }
}

// Reads nothing; LoadFromFile reaches a derived class's reader through this virtual method.
void TkxCADImage::LoadFromStream(std::istream&) {}

void TkxCADImage::SaveToStream(std::ostream& Stream) const {
  const char* start = FConverter->GetSourceStart();
  // Writes the source bytes the converter holds in memory, as they are; without any the output
  // stays empty.
  if (!start || !FConverter->SourceEnd || FConverter->SourceEnd <= start) return;
  Stream.write(start, std::streamsize(FConverter->SourceEnd - start));
}

void TkxCADImage::ApplyConverterView(TkxDXFConverter* AConverter) {
  struct endLoading {
    bool& Flag;
    ~endLoading() { Flag = false; }
  } guard{Loading};
  Loading = true;
  // Closing the outermost update takes the layout's box again, so the extents follow the matrix
  // set in between.
  DoBeginUpdate();
  if (AConverter && AConverter->GetLayoutsCount() > 0)
    AConverter->GetLayout(0)->SetMatrix(AConverter->GetViewMatrix());
  DoEndUpdate();
}

void TkxCADImage::RefreshCurrentLayout() {
  FConverter->LoadEntities();
  SelectLayout(CurrentLayout ? CurrentLayout : LayoutAt(0));
}

void TkxCADImage::CheckActiveViewHeight() { FConverter->CheckActiveViewHeight(ExtTop - ExtBottom); }

void TkxCADImage::SetConverterOwnsSource(bool Flag) { FConverter->SetOwnsSource(Flag); }

// ---- layouts and view ----

int32_t TkxCADImage::GetLayoutsCount() const { return FConverter->GetLayoutsCount(); }

TkxDXFLayout* TkxCADImage::LayoutAt(int32_t Index) const {
  if (Index < 0 || Index >= FConverter->GetLayoutsCount()) return nullptr;
  return FConverter->GetLayout(Index);
}

void TkxCADImage::SelectLayout(TkxDXFLayout* Layout) {
  // Only a layout of this image's drawing can become current: one of
  // another drawing would be left dangling when that drawing goes.
  if (Layout && (!FConverter->Layouts || FConverter->Layouts->IndexOfEntity(Layout) < 0)) return;
  CurrentLayout = Layout;
  if (Layout) {
    FConverter->PaperSpaceShown = !Layout->IsModel();
    TFRect box;
    Layout->GetBox(box);
    SetExtents(box);
  } else {
    ViewMatrix = IdentityMatrix;
    FConverter->PaperSpaceShown = false;
    SetExtents(EmptyFRect);
  }
}

void TkxCADImage::TakeLayoutBox() {
  if (!CurrentLayout) return;
  TFRect box;
  CurrentLayout->GetBox(box);
  SetExtents(box);
}

void TkxCADImage::SetExtents(const TFRect& Box) {
  auto defaultBox = [this] {
    ExtLeft = 0;
    ExtBottom = 0;
    ExtRight = 1;
    ExtTop = 1;
    ExtZ1 = ExtZ2 = 0;
  };
  if (IsBadRect(Box)) {
    defaultBox();
    RecomputeSize();
    Changed();
    return;
  }
  // The centre comes from the untransformed box, whereas the extents below come from the box after
  // the layout's matrix.
  Center = TFPoint{(Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2, (Box.Z1 + Box.Z2) / 2};
  ViewCenter = Center;
  TFRect t = Box;
  if (CurrentLayout) TransformRect(t, CurrentLayout->GetMatrix());
  double bx = 0, by = 0;
  if (!KeepSize) {
    if (BorderType == bkAbsolute) {
      bx = by = std::fabs(BorderSize);
    } else if (BorderType == bkRelative) {
      // A relative border is a share of each side: 0.1 on a box of 200 x 100 adds 20 left and
      // right and 10 above and below, giving 240 x 120.
      bx = BorderSize * (t.Right - t.Left);
      by = BorderSize * (t.Top - t.Bottom);
    }
    // Written as a negation so that NaN is caught together with negative borders.
    if (!(bx >= 0)) bx = 1.0;
    if (!(by >= 0)) by = 1.0;
  }
  if (IsBadRect(t)) {
    defaultBox();
  } else {
    ExtLeft = t.Left - bx;
    ExtRight = t.Right + bx;
    ExtBottom = t.Bottom - by;
    ExtTop = t.Top + by;
    ExtZ1 = t.Z1;
    ExtZ2 = t.Z2;
  }
  RecomputeSize();
  Changed();
}

void TkxCADImage::RecomputeSize() {
  ExtentsBox = TFRect{ExtLeft, ExtTop, ExtZ1, ExtRight, ExtBottom, ExtZ2};
  double w = ExtRight - ExtLeft, h = ExtTop - ExtBottom;
  double big = std::max(w, h);
  if (big == 0) big = 1e-20;
  // Small drawings are enlarged tenfold, so 4 units make 40 pixels. From 10 units up the factor is
  // 1 until the larger side passes 32767, then it shrinks to hold that side near this limit: 65534
  // units get 0.5.
  if (big < 10) {
    PixelFactor = 10;
  } else {
    PixelFactor = 1;
    if (32767 / big < PixelFactor) PixelFactor = 32767 / big;
  }
}

void TkxCADImage::SetKeepSize(bool Flag) {
  KeepSize = Flag;
  TakeLayoutBox();
}

void TkxCADImage::SetStretch(bool Flag) {
  if (Stretch == Flag) return;
  Stretch = Flag;
  Changed();
}

void TkxCADImage::SetBackgroundColor(int32_t Color) {
  if (BackgroundColor == Color) return;
  BackgroundColor = Color;
  BackgroundGray = MakeGrayColor(Color);
  Changed();
}

void TkxCADImage::SetDefaultColor(int32_t Color) {
  if (DefaultColor == Color) return;
  DefaultColor = Color;
  Changed();
}

void TkxCADImage::SetLineWeightsShown(bool Flag) {
  if (LineWeightsShown == Flag) return;
  LineWeightsShown = Flag;
  Changed();
}

// ---- virtual operations ----

void TkxCADImage::DoProgress(TkxProgressStage Stage, int64_t Done, int64_t Total) {
  Progress(Stage, percentOf(Done, Total), ProgressText);
}

TFRect TkxCADImage::GetExtentsForView(int32_t ViewCode) const {
  TFRect r = EmptyFRect;
  if (CurrentLayout) CurrentLayout->GetBox(r);
  if (ViewCode == vcXZ) {
    std::swap(r.Left, r.Z1);
    std::swap(r.Right, r.Z2);
  } else if (ViewCode == vcYZ) {
    std::swap(r.Top, r.Z2);
    std::swap(r.Bottom, r.Z1);
  }
  return r;
}

void TkxCADImage::GetConverterParams(TkxConverterParams& Params) const { Params = TkxConverterParams{}; }

int32_t TkxCADImage::GetIsMetric() {
  // -1 stands for not yet asked; after the first answer the header is not read again, unlike in
  // GetUnits.
  if (IsMetric == -1 && FConverter) IsMetric = FConverter->GetHeadVarStruct().Measurement ? 1 : 0;
  return IsMetric;
}

void TkxCADImage::ScaleLineWeight(double& Weight) const {
  Weight *= GetLineWeightFactor();
  if (Weight > 8.875) Weight = 8.875;
}

double TkxCADImage::GetLineWeightFactor() const { return ImageLineWeightFactor; }

int32_t TkxCADImage::GetUnits() const {
  if (!FConverter) return 0;
  return FConverter->GetHeadVarStruct().Measurement ? 2 : 1;
}

void TkxCADImage::InitDrawOptions() {
  PaperShown = true;
  PaperOutlineShown = true;
  PaperInModelShown = false;
}

void TkxCADImage::StopLoading() { FConverter->StopLoading(); }

// ---- update counting and progress ----

void TkxCADImage::DoBeginUpdate() { ++UpdateCount; }

void TkxCADImage::DoEndUpdate() {
  // A surplus call cannot drive the count below zero, but it still takes the box again.
  if (UpdateCount > 0) --UpdateCount;
  if (UpdateCount == 0) TakeLayoutBox();
}

void TkxCADImage::DoViewChanged() {
  if (OnViewChanged) OnViewChanged(*this);
}

void TkxCADImage::Progress(TkxProgressStage Stage, uint8_t Percent, const std::string& Message) {
  if (!ProgressEnabled) return;
  // Clearing the low 8 bits groups ticks into slices of 256 ms: 1000 and 1023 both become 768,
  // 1024 starts the next. Running reports pass once per slice, while Starting and Ending are not
  // held back by it.
  uint32_t slice = tickCount() & ~uint32_t(0xFF);
  if (Stage == TkxProgressStage::Running && slice == LastProgressTick) return;
  LastProgressTick = slice;
  TkxGraphic::Progress(Stage, Percent, Message);
}

void TkxCADImage::pollDrawing(int64_t Drawn, int64_t Total, uint32_t& LastSlice) {
  const uint32_t slice = tickCount() & ~uint32_t(0xFF);
  if (slice == LastSlice) return;
  LastSlice = slice;
  if (MetafileByteLimit > 0 && Renderer) {
    const auto* m = dynamic_cast<const platform::MetafileCanvas*>(&Renderer->Canvas);
    if (m && m->recordedBytes() > MetafileByteLimit) throw TkxDrawingTooLarge{};
  }
  // Held at 99 because the drawing is still running at this point. The exception unwinds out of
  // the drawing code when the poll asks to stop.
  if (DrawStopPoll && DrawStopPoll(std::min<uint8_t>(percentOf(Drawn, Total), 99))) throw TkxDrawingStopped{};
}

// ---- the two intermediate classes ----

TkxImageWithHandles::TkxImageWithHandles() { RecreateConverter(); }

void TkxImageWithHandles::GetConverterParams(TkxConverterParams& Params) const {
  // The base call overwrites the whole structure and therefore has to come first.
  TkxCADImage::GetConverterParams(Params);
  Params.UseHandles = true;
}

TkxVectorImage::TkxVectorImage() { Converter()->AssignPendingHandles(); }

void TkxVectorImage::UpdatePlotSettings(bool OnlyMissing) {
  for (int32_t i = 0, n = GetLayoutsCount(); i < n; ++i) {
    TkxDXFLayout* layout = LayoutAt(i);
    TkxDXFPlotSettings* s = layout ? layout->GetPlotSettings() : nullptr;
    if (!s) continue;
    // The product is zero as soon as one side is, so a paper of 210 x 0 counts as missing and is
    // set up from the layout's box.
    if (OnlyMissing && s->GetData()->PaperWidth * s->GetData()->PaperHeight != 0) continue;
    TFRect box;
    layout->GetBox(box);
    s->SetupFromBox(box);
  }
}

void TkxVectorImage::InitDrawOptions() {
  PaperShown = false;
  PaperOutlineShown = true;
  PaperInModelShown = true;
}

// ---- the image being loaded, start-up values ----

TkxCADImage* ImageBeingLoaded() { return LoadingImage; }

// The former image is remembered before the new one is set, so nested loads restore in reverse
// order. The pointer is per thread, so a scope has to end on the thread that began it.
TkxLoadingImageScope::TkxLoadingImageScope(TkxCADImage* Image) : Previous(LoadingImage) { LoadingImage = Image; }

TkxLoadingImageScope::~TkxLoadingImageScope() { LoadingImage = Previous; }

const TkxLines& DefaultLinePattern() {
  static const TkxLines pattern;
  return pattern;
}

}  // namespace kv::cad
