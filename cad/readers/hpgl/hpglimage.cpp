#include "cad/readers/hpgl/hpglimage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <span>
#include <sstream>
#include <vector>

#include "cad/entities/base/kxzip.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxplotsettings.h"
#include "cad/entities/model/kxtables.h"
#include "cad/image/kxpictureformats.h"
#include "cad/readers/hpgl/hpglreader.h"
#include "platform/zwischenablage.h"

namespace kv::cad {

KX_CLASS_DEF(TkxHPGLConverter, TkxDXFConverter)

namespace hpglimage {

std::unique_ptr<TkxGraphic> createHPGLImage() { return std::make_unique<TkxHPGLImage>(); }

// Pattern elements of LT -8 to 8: dash positive, gap negative, 0 a dot.
const std::vector<double> plotLineTypes[17] = {
    {2.5, -1, 0, -1, 1, -1, 0, -1}, {3.5, -1, 0, -1, 0, -1}, {2.5, -1, 1, -1, 1, -1}, {3.5, -1, 1, -1, 3.5},
    {4, -1, 0, -1, 4},              {3.5, -3},               {2.5, -5},              {0, -10},
    {0, -10},                       {0, -10},                {5, -5},                {7, -3},
    {8, -1, 0, -1},                 {7, -1, 1, -1},          {5, -1, 1, -1, 1, -1},  {7, -1, 0, -1, 0, -1},
    {5, -1, 0, -1, 1, -1, 0, -1}};

void registerHPGLFormats() {
  if (!HPGLClipboardFormat)
    HPGLClipboardFormat = uint16_t(platform::registerClipboardFormat(std::string(HPGLClipboardFormatName)));
  for (std::string_view ext : HPGLFileExtensions) RegisterPictureFormat(ext, HPGLFileDescription, &createHPGLImage);
  RegisterClipboardPicture(HPGLClipboardFormat, &createHPGLImage);
}

const bool hpglUnitStarted = [] {
  registerHPGLFormats();
  return true;
}();

bool startsWith(const std::string& S, std::size_t From, const char* P) {
  const std::size_t n = std::strlen(P);
  return S.size() >= From + n && S.compare(From, n, P) == 0;
}

// UTF-16 little-endian text to 8-bit text: characters beyond 255 become "?".
std::string fromUTF16(const std::string& S) {
  std::string out;
  out.reserve(S.size() / 2);
  for (std::size_t i = 0; i + 1 < S.size(); i += 2) {
    const unsigned v = uint8_t(S[i]) | unsigned(uint8_t(S[i + 1])) << 8;
    out += v < 256 ? char(v) : '?';
  }
  return out;
}

}  // namespace hpglimage

using namespace hpglimage;

bool IsHPGLFileExtension(std::string_view Extension) {
  std::string e(Extension);
  for (char& c : e) c = char(std::tolower(uint8_t(c)));
  return std::find(HPGLFileExtensions.begin(), HPGLFileExtensions.end(), e) != HPGLFileExtensions.end();
}

void RegisterHPGLImage() { registerHPGLFormats(); }
void UnregisterHPGLImage() { UnregisterPictureClass(&createHPGLImage); }

TkxHPGLConverter::TkxHPGLConverter() {
  CreateTables();
  for (int i = 0; i < 17; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "LType_%.3d", GetCount(skLType) + 1);
    auto* lt = static_cast<TkxDXFLineType*>(CreateEntry(LineTypes, TkxDXFLineType::ClassInfo, name));
    if (!lt) continue;
    for (double d : plotLineTypes[i]) lt->GetLines()->AddDash(d);
    Loads(lt);
    PlotLineTypes[std::size_t(i)] = lt;
  }
  // A scratch text makes the default style; labels use "STANDARD".
  {
    TkxDXFText t;
    Loads(&t);
  }
  if (TkxDXFStyle* s = StyleByName("STANDARD")) {
    s->TrueTypeName = "Courier New";
    s->SetPrimaryFont("cour.ttf");
    Loads(s);
  }
}

void TkxHPGLConverter::StopLoading() {
  TkxDXFConverter::StopLoading();
  if (Reader) Reader->Stop();
}

TkxHPGLImage::TkxHPGLImage() {
  (void)hpglUnitStarted;
  RecreateConverter();
  Converter()->AssignPendingHandles();
  ClipboardFormat = HPGLClipboardFormat;
}

TkxDXFConverter* TkxHPGLImage::CreateConverter() { return new TkxHPGLConverter(); }

void TkxHPGLImage::Assign(const TkxGraphic& Source) {
  TkxCADImage::Assign(Source);
  if (const auto* h = dynamic_cast<const TkxHPGLImage*>(&Source)) {
    PlotSize = h->PlotSize;
    TFRect b = GetExtentsBox();
    PageWidth = int32_t(std::lround(100 * (b.Right - b.Left)));
    PageHeight = int32_t(std::lround(100 * (b.Top - b.Bottom)));
  }
}

void TkxHPGLImage::SetExtents(const TFRect& Box) {
  TkxVectorImage::SetExtents(Box);
  const double w = 100 * (Box.Right - Box.Left), h = 100 * (Box.Top - Box.Bottom);
  if (std::isfinite(w) && std::fabs(w) < 2e9) PageWidth = int32_t(std::lround(w));
  if (std::isfinite(h) && std::fabs(h) < 2e9) PageHeight = int32_t(std::lround(h));
}

TFPoint TkxHPGLImage::PointToDrawing(const TFPoint& P) const {
  TFRect b = EmptyFRect;
  if (GetCurrentLayout()) GetCurrentLayout()->GetBox(b);
  if (b.Left > b.Right) b = {0, 0, 0, 0, 0, 0};
  const double w = PageWidth ? PageWidth : 1, h = PageHeight ? PageHeight : 1;
  return {b.Left + (b.Right - b.Left) * P.X * 100 / w, b.Bottom + (b.Top - b.Bottom) * P.Y * 100 / h, P.Z};
}

TFPoint TkxHPGLImage::PointFromDrawing(const TFPoint& P) const {
  TFRect b = EmptyFRect;
  if (GetCurrentLayout()) GetCurrentLayout()->GetBox(b);
  if (b.Left > b.Right) b = {0, 0, 0, 0, 0, 0};
  const double w = PageWidth ? PageWidth : 1, h = PageHeight ? PageHeight : 1;
  const double dx = b.Right - b.Left != 0 ? b.Right - b.Left : 1, dy = b.Top - b.Bottom != 0 ? b.Top - b.Bottom : 1;
  return {w / 100 * (P.X - b.Left) / dx, h / 100 * (P.Y - b.Bottom) / dy, P.Z};
}

void TkxHPGLImage::InitDrawOptions() {
  PaperShown = true;
  PaperOutlineShown = true;
  PaperInModelShown = true;
}

void TkxHPGLImage::ScaleLineWeight(double& Weight) const {
  const TFMatrix& m = GetViewMatrix();
  const double y = std::sqrt(m.M[1][0] * m.M[1][0] + m.M[1][1] * m.M[1][1] + m.M[1][2] * m.M[1][2]);
  Weight *= (std::isfinite(y) ? y : 0) * MillimetersPerPixel;
}

void TkxHPGLImage::StopLoading() {
  TkxCADImage::StopLoading();
  if (Converter()) Converter()->StopLoading();
}

void LoadHPGLFromBytes(TkxHPGLConverter& C, std::string Text, TFPoint* PlotSize) {
  // A ZIP archive: its first member that is not a folder.
  if (Text.size() > 4 && Text.compare(0, 2, "PK") == 0) {
    try {
      KxUnzipFile zip;
      const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(Text.data()), Text.size());
      if (zip.LoadFromStream(bytes))
        for (int i = 0; i < int(zip.GetEntries().size()); ++i) {
          const std::string name = zip.GetEntryName(i);
          if (!name.empty() && (name.back() == '/' || name.back() == '\\')) continue;
          std::vector<uint8_t> out;
          if (zip.ExtractEntry(i, out)) Text.assign(out.begin(), out.end());
          break;
        }
    } catch (...) {
      // Not an archive after all: the bytes are read as they are.
    }
  }
  if (Text.size() < 5) return;
  // UTF-16 text.
  const std::size_t b = Text.find_first_not_of('\0');
  if (b == std::string::npos ||
      (b + 1 < Text.size() && Text[b + 1] == 0 &&
       ((b + 2 < Text.size() && uint8_t(Text[b + 2]) == 0xFF) || (b + 3 < Text.size() && Text[b + 3] == 0))))
    Text = fromUTF16(Text);
  std::size_t start = 0;
  if (startsWith(Text, 0, "##HDI START")) {
    const std::size_t e = Text.find("##HDI END");
    start = e == std::string::npos ? Text.size() : e + 9;
  } else if (startsWith(Text, 0, "BEGMF")) {
    const std::size_t e = Text.find("ENDMF");
    start = e == std::string::npos ? Text.size() : e + 5;
  }
  TkxHPGLReader reader(C, reinterpret_cast<const uint8_t*>(Text.data()) + start, Text.size() - start);
  for (int i = 0; i < 17; ++i) reader.LineTypes[std::size_t(i)] = C.PlotLineTypes[std::size_t(i)];
  reader.Pens[0].Color = clForegroundCAD;
  C.Reader = &reader;
  struct Unhook {
    TkxHPGLConverter& C;
    ~Unhook() { C.Reader = nullptr; }
  } unhook{C};
  if (C.OnLoadProgress) reader.OnProgress = [&C](int32_t, int64_t, int64_t) { C.OnLoadProgress(&C); };
  reader.Read();
  if (PlotSize) *PlotSize = reader.PlotSize;
}

namespace {
// The plot image whose load runs in this thread.
thread_local TkxHPGLImage* hpglBeingLoaded = nullptr;
}  // namespace

void TkxHPGLImage::LoadFromStream(std::istream& Stream) {
  TkxCADImage::LoadFromStream(Stream);
  auto* C = static_cast<TkxHPGLConverter*>(Converter());
  if (!C) return;
  // A load still running in this thread (a plot file opened while another
  // one reports progress) is stopped; it takes this image's drawing at the
  // end. Its database stays alive while its read unwinds.
  TkxHPGLImage* stopped = hpglBeingLoaded != this ? hpglBeingLoaded : nullptr;
  if (stopped && stopped->Converter()) stopped->Converter()->StopLoading();
  hpglBeingLoaded = this;
  C->AddRef();
  struct Leave {
    TkxDXFConverter* C;
    ~Leave() {
      hpglBeingLoaded = nullptr;
      C->Release();
    }
  } leave{C};
  std::string bytes = ReadRestOfStream(Stream);
  if (IsGZipStream({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()})) {
    std::vector<uint8_t> out;
    std::string name;
    if (GZipDecompressStream({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, out, name))
      bytes.assign(out.begin(), out.end());
  }
  {
    TkxLoadingImageScope scope(this);
    C->SetLoading(true);
    struct EndLoading {
      TkxDXFConverter* C;
      ~EndLoading() { C->SetLoading(false); }
    } endLoading{C};
    LoadHPGLFromBytes(*C, std::move(bytes), &PlotSize);
  }
  // A later load took over this image: it holds that drawing already.
  if (Converter() != C) return;
  C->LinkBlockRecords();
  ApplyConverterView(C);
  if (hpglBeingLoaded == this) RefreshCurrentLayout();
  // The plot window of each page is its extents.
  for (int32_t i = 0; i < C->GetLayoutsCount(); ++i)
    if (TkxDXFLayout* l = C->GetLayout(i); l && l->GetPlotSettings()) {
      TFRect b;
      l->GetBox(b);
      if (b.Left > b.Right) continue;
      TkxPlotSettingsData& d = *l->GetPlotSettings()->GetData();
      d.WindowLowerLeftX = b.Left;
      d.WindowLowerLeftY = b.Bottom;
      d.WindowUpperRightX = b.Right;
      d.WindowUpperRightY = b.Top;
      d.PaperImageOriginX = std::fabs(b.Left);
      d.PaperImageOriginY = std::fabs(b.Bottom);
    }
  RotateImages();
  // Pages whose job named no paper get one fitted to their extents.
  UpdatePlotSettings(true);
  if (stopped) stopped->Assign(*this);
}

}  // namespace kv::cad
