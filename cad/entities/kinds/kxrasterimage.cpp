/*
 * Finds and loads the picture file named by an image definition, and places, turns, reduces and
 * tiles that picture for image entities. A definition must be loaded before an entity is given it,
 * because the entity links only to a picture that already has a graphic. The entity draws through
 * one raw picture pointer, which leads either to the definition's shared picture or to a copy it
 * owns; turning the pixels forces the copy first. The drawing image and the reduced copy are
 * caches of that picture, and the end-of-load step drops both before the frame outline is rebuilt.
 */
#include "cad/entities/kinds/kxrasterimage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFImageDef, TkxDXFObjectEntity)
KX_CLASS_DEF(TkxDXFImageEnt, TkxCADWipeout)

namespace kxrasterimage {
// The length test keeps S[i] in range. The casts matter because tolower is undefined for negative
// char values, which bytes above 127 can be.
bool startsWithNoCase(const std::string& S, std::string_view P) {
  if (S.size() < P.size()) return false;
  for (std::size_t i = 0; i < P.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(S[i])) != std::tolower(static_cast<unsigned char>(P[i]))) return false;
  return true;
}

// The error_code overload reports a bad or unreachable path as false instead of throwing.
bool isFile(const std::string& Path) {
  std::error_code ec;
  return !Path.empty() && std::filesystem::is_regular_file(Path, ec);
}

// The name after the last folder separator of either kind.
std::string bareName(const std::string& Path) {
  // A path that ends in a separator gives an empty name, which isFile rejects.
  const std::size_t p = Path.find_last_of("/\\");
  return p == std::string::npos ? Path : Path.substr(p + 1);
}

// Bits per pixel for the tiling: the device format counts as 24, the
// custom format as 0.
int32_t tileBits(TkxPixelFormatKind F) {
  switch (F) {
    case pfDevice: return 24;
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit:
    case pf16bit: return 16;
    case pf24bit: return 24;
    case pf32bit: return 32;
    // Zero bits make the byte count zero, which GetTileCount raises to one piece, so such a
    // picture is a single tile.
    default: return 0;
  }
}

// Valid for multiples of 90 only, since the rounding would turn the cosine of 45 degrees into 1.
// Positive angles turn counter-clockwise: (3, 1) by 90 gives (-1, 3).
TFPoint rotatedXY(const TFPoint& P, int32_t Degrees) {
  const double a = Degrees * M_PI / 180.0;
  // Exact for quarter turns.
  const double c = std::round(std::cos(a)), s = std::round(std::sin(a));
  return {P.X * c - P.Y * s, P.X * s + P.Y * c, P.Z};
}

TFPoint midpoint(const TFPoint& A, const TFPoint& B) {
  return {(A.X + B.X) / 2, (A.Y + B.Y) / 2, (A.Z + B.Z) / 2};
}
}  // namespace kxrasterimage

// ---- image definition ----

TkxDXFImageDef::TkxDXFImageDef() : Picture(std::make_unique<TkxPicture>()) {}

TkxDXFImageDef::~TkxDXFImageDef() = default;

void TkxDXFImageDef::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFObjectEntity::Loaded(AConverter);
  using namespace kxrasterimage;
  if (FileName.empty()) return;
  // What the user is told about a picture that stays empty (once a file).
  auto melden = [&](const std::string& Text) {
    // Without a converter there is no report to write to, so failures stay silent and the picture
    // just remains empty.
    if (!AConverter) return;
    std::vector<std::string>& m = AConverter->LoadReport.PictureMessages;
    if (std::find(m.begin(), m.end(), Text) == m.end()) m.push_back(Text);
  };
  if (startsWithNoCase(FileName, "http://") || startsWithNoCase(FileName, "https://") ||
      startsWithNoCase(FileName, "www.")) {
    melden("Das Bild \"" + FileName + "\" liegt im Internet und wird nicht geladen; gezeichnet wird sein Rahmen.");
    return;
  }
  std::string path;
  if (isFile(FileName)) {
    path = FileName;
  } else {
    // A stored Windows path is tried again with forward slashes, then by its bare name relative to
    // the current folder: "img\a.png" is looked up as "img/a.png" and then as "a.png".
    std::string slashed = FileName;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    if (slashed != FileName && isFile(slashed)) path = slashed;
    else if (const std::string bare = bareName(FileName); bare != FileName && isFile(bare)) path = bare;
  }
  if (path.empty()) {
    melden("Die Bilddatei \"" + FileName + "\" wurde nicht gefunden; gezeichnet wird nur der Rahmen des Bildes.");
    return;
  }
  try {
    // Only the kind is relabelled here. ConvertToSgBitmap returns early for this kind, so a device
    // or custom pixel format is still in place until GetGDIPlusImage changes it.
    if (Picture->LoadFromFile(path) && Picture->GetGraphic()->Kind == TkxGraphicKind::Bitmap)
      Picture->GetGraphic()->Kind = TkxGraphicKind::SgBitmap;
  } catch (...) {
    // Dropping a half-read graphic makes the HasGraphic test below report the file as unreadable.
    Picture->SetGraphic(nullptr);
  }
  if (!Picture->HasGraphic())
    melden("Die Bilddatei \"" + path + "\" kann nicht gelesen werden; gezeichnet wird nur der Rahmen des Bildes.");
}

std::string TkxDXFImageDef::GetEntName() const {
  std::string name = kxrasterimage::bareName(FileName);
  // Only the last extension goes: "plan.v2.png" becomes "plan.v2", while ".png" becomes empty and
  // falls back to the base name.
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name.empty() ? TkxDXFObjectEntity::GetEntName() : name;
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFImageDef::CreatePropertyList() const {
  auto l = TkxDXFObjectEntity::CreatePropertyList();
  l->Add(std::make_unique<TkxFileName>(FileName));
  return l;
}

bool TkxDXFImageDef::ApplyProperty(TkxObject& Prop) {
  if (auto* f = kx_cast<TkxFileName>(&Prop)) {
    // Changes the name only; the picture still shows the earlier file until Loaded runs.
    FileName = f->GetValueAsString();
    return true;
  }
  return TkxDXFObjectEntity::ApplyProperty(Prop);
}

void TkxDXFImageDef::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFObjectEntity::AssignEntity(Source);
  if (auto* s = kx_cast<TkxDXFImageDef>(Source)) FileName = s->FileName;
}

// ---- image entity ----

TkxDXFImageEnt::TkxDXFImageEnt() {
  SetDisplayFlags(3);
  // Images come with a rectangular clip boundary unless told otherwise.
  ClipType = 1;
  UpdateTransparentColor(nullptr, nullptr);
}

TkxDXFImageEnt::~TkxDXFImageEnt() {
  FreeGDIPlusImage();
  Reduced.reset();
  // The base class cannot free the draw group: it no longer sees this class.
  freeDrawGroupNow();
}

// Clearing the member first makes a second call return at once, so the destructor can follow
// FreeDrawGroup without deleting the group twice.
void TkxDXFImageEnt::freeDrawGroupNow() {
  if (!DrawGroup) return;
  TkxDXFGroup* g = DrawGroup;
  DrawGroup = nullptr;
  g->FreeEntities();
  g->ReleaseEntities();
  delete g;
}

void TkxDXFImageEnt::FreeDrawGroup() { freeDrawGroupNow(); }

// A picture that is not the definition's is always the image's own one;
// neither test needs the definition, which may be gone already.
bool TkxDXFImageEnt::IsOwnPicture() const { return Picture && Picture == OwnPicture.get(); }

// Frees only the image's own picture; one that belongs to a definition is merely unlinked.
void TkxDXFImageEnt::dropPicture() {
  OwnPicture.reset();
  Picture = nullptr;
}

// ---- placement ----

void TkxDXFImageEnt::UpdateBox() {
  // The base step comes first and the corners only enlarge its result, so the box covers the whole
  // picture even where the clip boundary is smaller.
  TkxCADWipeout::UpdateBox();
  ExpandFRect(Box, Point);
  ExpandFRect(Box, GetUCorner());
  ExpandFRect(Box, GetVCorner());
  ExpandFRect(Box, GetOppositeCorner());
}

bool TkxDXFImageEnt::EnumPoints(bool, const std::function<void(const TFPoint&)>& Proc) const {
  Proc(Point);
  Proc(GetUCorner());
  Proc(GetVCorner());
  Proc(GetOppositeCorner());
  return false;
}

// ---- picture settings ----

void TkxDXFImageEnt::SetImageDef(TkxDXFImageDef* Def) {
  // The picture link goes first because it may point into the owned definition released two lines
  // below.
  dropPicture();
  ImageDef = Def;
  // The owned definition is kept when it is the one being set, as happens when ApplyProperty and
  // AssignEntity store it before calling here. Any other definition is not owned and must outlive
  // its use by this image.
  if (OwnImageDef && OwnImageDef.get() != Def) OwnImageDef.reset();
  if (Def && Def->GetPicture() && Def->GetPicture()->HasGraphic()) Picture = Def->GetPicture();
  UpdateMonochrome();
  UpdateTransparentColor(nullptr, Def);
}

// The graphic is written into the image's own picture, so a definition's shared picture is never
// overwritten. ImageDef is left as it is, and while it is set HasDrawGroup stays false.
void TkxDXFImageEnt::SetGraphic(const TkxRasterGraphic& Graphic) {
  if (Picture && Picture != OwnPicture.get()) Picture = nullptr;
  if (!OwnPicture) OwnPicture = std::make_unique<TkxPicture>();
  Picture = OwnPicture.get();
  Picture->AssignGraphic(&Graphic);
  UpdateMonochrome();
  UpdateTransparentColor(&Graphic, nullptr);
}

void TkxDXFImageEnt::UpdateMonochrome() {
  const TkxRasterGraphic* g = Picture ? Picture->GetGraphic() : nullptr;
  SetMonochrome(g && g->IsBitmap() && g->IsMonochrome());
}

void TkxDXFImageEnt::UpdateTransparentColor(const TkxRasterGraphic* Graphic, const TkxDXFImageDef* Def) {
  TransparentColor = 0xFFFFFF;
  // A definition overrides the Graphic argument even when it has no picture; the colour then stays
  // 0xFFFFFF.
  if (Def) Graphic = Def->GetPicture() ? Def->GetPicture()->GetGraphic() : nullptr;
  if (!Graphic) return;
  int32_t c;
  if (Graphic->CornerColor(c)) TransparentColor = c;
}

bool TkxDXFImageEnt::RotateBy90(TkxDXFConverter* AConverter, double Angle) {
  using namespace kxrasterimage;
  // Removes full turns but keeps the sign, then rounds to whole degrees and cuts towards zero to a
  // quarter turn: 450 gives 90, 100 gives 90, -90 stays -90, and 89.4 gives 0 and is refused.
  const double rest = Angle - 360.0 * std::trunc(Angle / 360.0);
  const auto a = int32_t(std::lround(rest));
  const int32_t q = (a / 90) * 90;
  if (q == 0) return false;
  // Other images may share the definition's picture, so the pixels are turned in a private copy.
  if (!IsOwnPicture() && Picture) {
    auto copy = std::make_unique<TkxPicture>();
    copy->AssignGraphic(Picture->GetGraphic());
    OwnPicture = std::move(copy);
    Picture = OwnPicture.get();
    Reduced.reset();
    ReductionFactor = 0;
  }
  ConvertToSgBitmap();
  const int32_t widthBefore = Picture ? Picture->GetWidth() : 0;
  if (Reduced) Reduced->Rotate(q);
  if (Picture && Picture->GetGraphic()) Picture->GetGraphic()->Rotate(q);
  FreeGDIPlusImage();
  // The midpoint of the U and V corners is the frame's centre. It must be taken before the vectors
  // change, so that Point can afterwards be shifted by the difference and the centre stays in
  // place.
  const TFPoint c1 = midpoint(GetVCorner(), GetUCorner());
  UVector = rotatedXY(UVector, q);
  VVector = rotatedXY(VVector, q);
  const TFPoint s = rotatedXY(Size, q);
  // A turned size can come out negative: 640 x 480 by 90 degrees gives (-480, 640), stored as 480
  // x 640.
  Size = {std::fabs(s.X), std::fabs(s.Y), std::fabs(s.Z)};
  const TFPoint c2 = midpoint(GetVCorner(), GetUCorner());
  Point = {Point.X + c1.X - c2.X, Point.Y + c1.Y - c2.Y, Point.Z + c1.Z - c2.Z};
  const int32_t widthAfter = Picture ? Picture->GetWidth() : 0;
  // A changed width means a quarter turn of a picture that is not square, so the two points of the
  // clip rectangle trade X and Y: (640, 480) becomes (480, 640). Half turns and square pictures
  // leave them alone.
  if (ClipType == 1 && ClipPoints.size() > 1 && widthAfter != widthBefore) {
    for (std::size_t i = 0; i < 2; ++i) std::swap(ClipPoints[i].X, ClipPoints[i].Y);
  }
  if (AConverter) Loaded(AConverter);
  return true;
}

// ---- drawing support ----

void TkxDXFImageEnt::ConvertToSgBitmap() {
  // Changes the graphic's labels, not its pixels, and does so in whatever picture is linked, so a
  // definition's picture changes for every image that shares it.
  TkxRasterGraphic* g = Picture ? Picture->GetGraphic() : nullptr;
  if (!g || g->Kind == TkxGraphicKind::SgBitmap) return;
  switch (g->Kind) {
    case TkxGraphicKind::Bitmap:
      if (g->PixelFormat == pfDevice || g->PixelFormat == pfCustom) g->PixelFormat = pf24bit;
      g->Kind = TkxGraphicKind::SgBitmap;
      break;
    case TkxGraphicKind::Metafile:
      // No metafile renderer on this side: the metafile stays as it is.
      break;
    default:
      g->Kind = TkxGraphicKind::SgBitmap;
      g->PixelFormat = pf24bit;
      break;
  }
}

std::shared_ptr<const platform::Image> TkxDXFImageEnt::GetGDIPlusImage() {
  if (DrawImage || !Picture || !Picture->HasGraphic()) return DrawImage;
  TkxRasterGraphic* g = Picture->GetGraphic();
  if (g->Kind == TkxGraphicKind::Metafile) return nullptr;
  ConvertToSgBitmap();
  // Needed although the conversion has just run, because that returns early for a graphic already
  // marked as SgBitmap, whatever its pixel format.
  if (g->PixelFormat == pfDevice || g->PixelFormat == pfCustom) g->PixelFormat = pf24bit;
  // A picture without pixels gives nothing; the next call tries again.
  DrawImage = g->SharedPixels();
  return DrawImage;
}

void TkxDXFImageEnt::PrepareReducedBitmap(int32_t Factor) {
  ReductionFactor = 0;
  Reduced.reset();
  const TkxRasterGraphic* g = Picture ? Picture->GetGraphic() : nullptr;
  if (!g || g->Empty()) return;
  // Counted in units of 4096 x 4096 pixels, despite the variable's name. 5000 x 4000 gives about
  // 1.19 and gets no reduced copy; 5000 x 5000 gives about 1.49 and does.
  const double megapixels = double(g->Width) * double(g->Height) / 16777216.0;
  if (!(megapixels > 1.2)) return;
  if (g->IsBitmap() && g->IsMonochrome()) {
    // Monochrome pictures are reduced only by 4 or 8; any other factor leaves no copy and a
    // reduction factor of 0.
    if (Factor != 4 && Factor != 8) return;
    ConvertToSgBitmap();
    // The conversion is virtual, so the graphic is fetched again rather than relying on the
    // earlier pointer.
    g = Picture->GetGraphic();
    int32_t w = std::max(g->Width / Factor, 1), h = std::max(g->Height / Factor, 1);
    // Caps the longer side while keeping the proportions: 40000 x 20000 by 4 is 10000 x 5000, then
    // 4096 x 2048. The 64-bit product avoids overflow, and ReductionFactor still records the
    // requested factor.
    if (const int32_t longer = std::max(w, h); longer > 4096) {
      w = std::max(int32_t(int64_t(w) * 4096 / longer), 1);
      h = std::max(int32_t(int64_t(h) * 4096 / longer), 1);
    }
    Reduced = g->Scaled(TkxGraphicKind::SgBitmap, w, h, pf24bit);
    ReductionFactor = Factor;
  } else {
    // Factor is ignored here and ReductionFactor stays 0: the longer side becomes 4096, so 8000 x
    // 6000 gives 4096 x 3072. The size threshold above guarantees that this shrinks the picture.
    const int32_t longer = std::max(g->Width, g->Height);
    const auto w = int32_t(int64_t(g->Width) * 4096 / longer);
    const auto h = int32_t(int64_t(g->Height) * 4096 / longer);
    const TkxPixelFormatKind f = g->IsBitmap() ? g->PixelFormat : pf24bit;
    Reduced = g->Scaled(TkxGraphicKind::SgBitmap, w, h, f);
  }
  if (Reduced) Reduced->Transparent = GetTransparency();
}

int32_t TkxDXFImageEnt::GetTileCount() const {
  const TkxRasterGraphic* g = Picture ? Picture->GetGraphic() : nullptr;
  if (!g || g->Empty()) return 0;
  if (g->Kind == TkxGraphicKind::Metafile && g->MetafileBytes < uint32_t(BitmapTileLimit)) return 0;
  // A metafile or other picture drawn as a bitmap has 24 bits per pixel.
  const TkxPixelFormatKind f = g->IsBitmap() ? g->PixelFormat : pf24bit;
  const int64_t bytes = int64_t(g->Width) * g->Height * kxrasterimage::tileBits(f) / 8;
  // Rounds up to whole pieces, then takes the smallest n whose n x n grid holds them: 5 pieces
  // need n = 3. The loop after the square root covers a result rounded too low.
  const int64_t pieces = std::max<int64_t>((bytes + BitmapTileLimit - 1) / BitmapTileLimit, 1);
  auto n = int32_t(std::ceil(std::sqrt(double(pieces))));
  while (int64_t(n) * n < pieces) ++n;
  if (n <= 1) return 1;
  // Tile sizes are cut to whole pixels, so a remainder needs an extra column or row. With n = 3,
  // 1000 x 900 gives tiles of 333 x 300, hence 4 columns, 3 rows and 12 tiles. A side shorter than
  // n pixels falls back to one tile.
  const int32_t tw = g->Width / n, th = g->Height / n;
  if (tw <= 0 || th <= 0) return 1;
  const int32_t cols = n + (g->Width % tw > 0 ? 1 : 0);
  const int32_t rows = n + (g->Height % th > 0 ? 1 : 0);
  return cols * rows;
}

bool TkxDXFImageEnt::HasDrawGroup() const { return !ImageDef && GetTileCount() > 1; }

bool TkxDXFImageEnt::FillDrawGroup(TkxDXFConverter* AConverter) {
  // The group must already exist; this only fills it. The points added belong to the group and are
  // freed with it.
  if (!DrawGroup) return false;
  if (AConverter) {
    const int32_t tiles = GetTileCount();
    DrawGroup->Reserve(std::size_t(std::max(tiles, 0)));
    for (int32_t i = 0; i < tiles; ++i) {
      auto* p = new TkxDXFPoint();
      DrawGroup->AddEntity(p);
      p->FinishLoading(AConverter);
    }
  }
  return DrawGroup->GetEntityCount() > 0;
}

void TkxDXFImageEnt::Loaded(TkxDXFConverter* AConverter) {
  FreeGDIPlusImage();
  // The reduced copy is not rebuilt here, so PrepareReducedBitmap has to be called again after
  // each load.
  Reduced.reset();
  ReductionFactor = 0;
  if (TkxRasterGraphic* g = Picture ? Picture->GetGraphic() : nullptr) {
    // These settings go into the linked graphic itself, so images sharing a definition's picture
    // write to the same place.
    g->Transparent = GetTransparency();
    if (g->IsBitmap()) g->TransparentColor = TransparentColor;
  }
  TkxCADWipeout::Loaded(AConverter);
}

void TkxDXFImageEnt::AssignEntity(const TkxDXFEntity* Source) {
  TkxCADWipeout::AssignEntity(Source);
  auto* s = kx_cast<TkxDXFImageEnt>(Source);
  if (!s || s == this) return;
  Reduced.reset();
  ReductionFactor = 0;
  ImageFlags = s->ImageFlags;
  if (s->OwnImageDef && s->ImageDef == s->OwnImageDef.get()) {
    // The source's definition lives only as long as the source: the copy
    // gets a definition of its own with the same file and picture.
    auto def = std::make_unique<TkxDXFImageDef>();
    def->AssignEntity(s->ImageDef);
    // AssignEntity on a definition copies just the file name, so the graphic is copied separately
    // and the file is not read again.
    def->GetPicture()->AssignGraphic(s->ImageDef->GetPicture()->GetGraphic());
    TkxDXFImageDef* d = def.get();
    OwnImageDef = std::move(def);
    SetImageDef(d);
  } else {
    SetImageDef(s->ImageDef);
  }
  // Reached when the definition, if there is one, gave no picture and the source holds its own.
  // The copy then drops its definition and takes the graphic directly.
  if (!Picture && s->IsOwnPicture()) {
    ImageDef = nullptr;
    OwnImageDef.reset();
    SetGraphic(*s->Picture->GetGraphic());
    // SetGraphic has recomputed the monochrome bit, so the source's flags are put back.
    ImageFlags = s->ImageFlags;
  }
  // Has to follow SetImageDef and SetGraphic, since both recompute the transparent colour and
  // would overwrite the copied one.
  SetTransparency(s->GetTransparency());
  TransparentColor = s->TransparentColor;
  FreeGDIPlusImage();
}

std::string TkxDXFImageEnt::GetEntName() const {
  std::string base = TkxCADWipeout::GetEntName();
  if (!Picture || !Picture->GetGraphic()) return base;
  char buf[64];
  std::snprintf(buf, sizeof buf, " %d x %d", Picture->GetWidth(), Picture->GetHeight());
  return base + buf;
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFImageEnt::CreatePropertyList() const {
  auto l = TkxCADWipeout::CreatePropertyList();
  l->Add(std::make_unique<TkxFileName>(ImageDef ? ImageDef->GetFileName() : std::string()));
  return l;
}

bool TkxDXFImageEnt::ApplyProperty(TkxObject& Prop) {
  if (auto* f = kx_cast<TkxFileName>(&Prop)) {
    // The new definition belongs to this image; its picture is loaded at once.
    auto def = std::make_unique<TkxDXFImageDef>();
    def->SetFileName(f->GetValueAsString());
    // Loading comes before SetImageDef, which links the picture only if it has a graphic. If
    // loading fails, the image keeps the new definition but has no picture.
    def->Loaded(Converter);
    TkxDXFImageDef* d = def.get();
    OwnImageDef = std::move(def);
    SetImageDef(d);
    return true;
  }
  return TkxCADWipeout::ApplyProperty(Prop);
}

}  // namespace kv::cad
