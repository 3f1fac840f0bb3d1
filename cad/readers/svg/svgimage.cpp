/*
 * Makes SVG drawings available as pictures and adapts the general drawing code to SVG rules.
 * Registration during static initialization hands the picture framework a factory; an image then
 * reads its stream into memory and has its converter build the entities from that text. While
 * drawing, a group that clips saves the canvas clip when it starts and puts it back when it ends,
 * so both calls work on one stack. Pen width, caps, joins and colours are settled per entity by
 * walking outward through the inserts around it.
 */
#include "cad/readers/svg/svgimage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ios>
#include <iterator>
#include <string_view>

#include "cad/image/kxpictureformats.h"
#include "cad/image/kxrender.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/readers/svg/svgreader.h"
#include "platform/grossspeicher.h"
#include "platform/zwischenablage.h"

namespace kv::cad {

namespace svgimage {

std::unique_ptr<TkxGraphic> createSVGImage() { return std::make_unique<TkxSVGImage>(); }

void registerSVGFormats() {
  // The id is requested while it is still zero, so calling this again keeps the id that existing
  // images copied in their constructor.
  if (!SVGClipboardFormat)
    SVGClipboardFormat = uint16_t(platform::registerClipboardFormat(std::string(SVGClipboardFormatName)));
  RegisterPictureFormat(SVGFileExtension, SVGFileDescription, &createSVGImage);
  RegisterPictureFormat(SVGZFileExtension, SVGFileDescription, &createSVGImage);
  RegisterClipboardPicture(SVGClipboardFormat, &createSVGImage);
}

const bool svgUnitStarted = [] {
  registerSVGFormats();
  return true;
}();

}  // namespace svgimage

using namespace svgimage;

void RegisterSVGImage() { registerSVGFormats(); }

void UnregisterSVGImage() { UnregisterPictureClass(&createSVGImage); }

TkxSVGImage::TkxSVGImage() {
  (void)svgUnitStarted;
  ClipboardFormat = SVGClipboardFormat;
  RecreateConverter();
}

TkxDXFConverter* TkxSVGImage::CreateConverter() { return new TkxSVGConverter; }

void TkxSVGImage::LoadFromStream(std::istream& Stream) {
  TkxCADImage::LoadFromStream(Stream);
  auto* c = dynamic_cast<TkxSVGConverter*>(Converter());
  if (!c) return;
  // The rest of the stream: where the stream tells its size, in one read
  // into memory of that size (on huge pages when large), else in blocks.
  platform::Grossfeld<char> text;
  if (std::streambuf* buffer = Stream.rdbuf()) {
    const std::streampos here = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    if (here != std::streampos(-1)) {
      const std::streampos end = buffer->pubseekoff(0, std::ios::end, std::ios::in);
      // The seek back to the old position must succeed, since measuring the end moved the stream
      // there. From position 100 with the end at 1100, 1000 bytes are reserved.
      if (buffer->pubseekpos(here, std::ios::in) == here && end != std::streampos(-1) && end > here) {
        text.resize(size_t(std::streamoff(end - here)));
        // Trims the buffer to what really arrived; the max keeps a negative count from turning
        // into a huge size.
        text.resize(size_t(std::max<std::streamsize>(0, buffer->sgetn(text.data(), std::streamsize(text.size())))));
      }
    }
    char block[1 << 16];
    // Also runs after the sized read and appends whatever is left; for a stream that cannot seek
    // it reads everything.
    for (std::streamsize n; (n = buffer->sgetn(block, sizeof block)) > 0;) text.insert(text.end(), block, block + n);
  }
  std::string folder;
  // A bare name such as "a.svg" has no parent path, so the current directory stands in; without a
  // file name the folder stays empty.
  if (!GetFileName().empty()) folder = std::filesystem::path(GetFileName()).parent_path().string();
  if (folder.empty() && !GetFileName().empty()) folder = std::filesystem::current_path().string();
  ProgressText = "Loading file...";
  {
    TkxLoadingImageScope scope(this);
    // The view points into text, which the last callback frees, so the view must not be read after
    // that call.
    LoadSVGFromText(
        *c, std::string_view(text.data(), text.size()), folder,
        [this](int Stage, int64_t Done, int64_t Total) {
          if (ProgressEnabled) DoProgress(TkxProgressStage(Stage), Done, Total);
        },
        // The text goes once parsed: the drawing is built without it.
        [&text] { platform::Grossfeld<char>().swap(text); });
  }
  c->LinkBlockRecords();
  ApplyConverterView(c);
  RefreshCurrentLayout();
  UpdatePlotSettings(false);
}

void TkxSVGImage::Draw(platform::Canvas& Canvas, const platform::Rect& R) {
  ClipStack.clear();
  // Empties the stack on leaving too, even by an exception, so no entity pointers outlive the
  // drawing.
  struct TClear {
    std::vector<TClipSave>& S;
    ~TClear() { S.clear(); }
  } clear{ClipStack};
  TkxVectorImage::Draw(Canvas, R);
}

void TkxSVGImage::ApplyEntityPenWidth(TkxDXFEntity* Entity) {
  TkxRenderer* r = Renderer;
  if (!r) return;
  // The SVG entity the drawn entity belongs to: itself, or the nearest one
  // among the inserts being drawn.
  const TkxSVGContainer* c = kx_cast<TkxSVGContainer>(Entity);
  for (TkxDXFInsert* i = r->State.CurrentInsert; !c && i; i = i->OwnerInsert) c = kx_cast<TkxSVGContainer>(i);
  const int32_t w = r->ApplyPenWidthScaled(Entity, !(c && c->GetNonScaling()), 1);
  // Thin pens keep their plain style; caps and joins matter from width 2 on.
  if (w <= 1) return;
  const uint8_t cap = c ? c->GetLineCap() : 0, join = c ? c->GetLineJoin() : 0;
  // The window system's end cap and join bits of a geometric pen.
  const uint32_t capBits = cap == 1 ? 0x000 : cap == 2 ? 0x100 : 0x200;
  const uint32_t joinBits = join == 1 ? 0x0000 : join == 2 ? 0x1000 : 0x2000;
  // With cap and join both 0 the pen is flat and mitred: 0x10000, 0x200 and 0x2000 give 0x12200.
  r->SetPenStyleAndMiter(0x10000 | capBits | joinBits, 4);
}

int32_t TkxSVGImage::DrawEntity(TkxDXFEntity* Entity) {
  const int32_t r = TkxVectorImage::DrawEntity(Entity);
  auto* g = kx_cast<TkxSVGGroup>(Entity);
  if (!r || !g || !Renderer) return r;
  std::vector<std::vector<platform::Point>> polygons;
  const TFMatrix m = SvgMultiply(g->GetMatrix(), Renderer->State.Matrix);
  auto device = [&](const TFPoint& p) {
    const TFPoint d = SvgTransform(p, m);
    // Keeps the cast within int32_t: 2.5e12 becomes 1000000000, and NaN or infinity becomes 0.
    auto c = [](double v) { return std::isfinite(v) ? int32_t(std::clamp(std::round(v), -1.0e9, 1.0e9)) : 0; };
    return platform::Point{c(d.X), c(d.Y)};
  };
  // A clip rectangle takes precedence over outlines. Its corners are mapped one by one, so a
  // rotated group clips to a rotated quadrilateral, not to its bounding box.
  if (TFRect k; g->GetClipRect(k)) {
    polygons.push_back({device({k.Left, k.Bottom, 0}), device({k.Right, k.Bottom, 0}), device({k.Right, k.Top, 0}),
                        device({k.Left, k.Top, 0})});
  } else if (g->ClipOutlines) {
    for (const auto& outline : *g->ClipOutlines) {
      if (outline.size() < 3) continue;
      std::vector<platform::Point> d;
      d.reserve(outline.size());
      for (const TFPoint& p : outline) d.push_back(device(p));
      polygons.push_back(std::move(d));
    }
    // Outlines without area let nothing through.
    if (polygons.empty()) polygons.push_back({device({0, 0, 0}), device({0, 0, 0}), device({0, 0, 0})});
  } else {
    return r;
  }
  platform::Region region;
  for (const auto& p : polygons)
    region = platform::Region::combined(region, platform::Region::fromPolygon(p.data(), int32_t(p.size()),
                                                                              platform::FillMode::Winding),
                                        platform::CombineMode::Or);
  TClipSave save{Entity, std::nullopt};
  // Copied before the clip changes; an empty Previous records that there was no clip.
  if (Renderer->Canvas.hasClip()) save.Previous = *Renderer->Canvas.state().clip;
  ClipStack.push_back(std::move(save));
  SetClipRegion(Entity, region, true);
  return r;
}

int32_t TkxSVGImage::DrawEntityEnd(TkxDXFEntity* Entity) {
  const int32_t r = TkxVectorImage::DrawEntityEnd(Entity);
  // A group that pushed nothing finds an enclosing group's entry on top, or none, and must leave
  // it alone.
  if (!Renderer || ClipStack.empty() || ClipStack.back().Group != Entity) return r;
  TClipSave save = std::move(ClipStack.back());
  ClipStack.pop_back();
  Renderer->Canvas.selectClipRegion(save.Previous ? &*save.Previous : nullptr);
  Renderer->RefreshClipBox();
  return r;
}

std::unique_ptr<TkxMetafilePicture> LoadSVGPicture(const std::string& FileName) {
  return LoadMetafilePicture(&CreateCADImage<TkxSVGImage>, FileName);
}

int32_t TkxSVGImage::GetEntityColor(TkxDXFEntity* Entity, TkxDXFInsert* Insert) const {
  const auto given = [](int32_t C) {
    return C != svgColorNone && C != clByLayerCAD && C != svgColorByBlock && C != clForegroundCAD;
  };
  int32_t c = Entity ? Entity->GetColorRGB() : svgColorNone;
  int32_t guard = 0;
  // The nearest insert with a colour of its own wins; the guard ends a chain that loops.
  for (const TkxDXFInsert* i = Insert; !given(c) && i && guard < 4096; i = i->OwnerInsert, ++guard)
    c = i->GetColorRGB();
  if (!given(c)) c = 0;
  // White is swapped for the background colour and black, also the fallback when no colour was
  // found, for the default colour.
  if (c == 0xFFFFFF) return GetBackgroundColor();
  return c != 0 ? c : GetDefaultColor();
}

bool TkxSVGImage::IsTextMirrored(TkxDXFEntity* Text) const {
  auto* t = kx_cast<TkxDXFText>(Text);
  if (!t || !Renderer) return TkxVectorImage::IsTextMirrored(Text);
  const TFMatrix m = MultiplyMatrices(t->GetMatrix(), Renderer->State.Matrix);
  // Device Y grows downward, so upright text has a negative Y scale: diagonal (2, -2) is not
  // mirrored, while (-2, -2) and (2, 2) are. The negated comparison also counts NaN as mirrored.
  return !(m.M[0][0] >= 0) || m.M[1][1] > 0;
}

}  // namespace kv::cad
