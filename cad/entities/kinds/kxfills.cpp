/*
 * Holds gradient and pattern styles and the fill entity that draws with them. A gradient keeps its
 * stops in one flat list and can borrow those of a referenced gradient; a pattern owns entities
 * that are rendered into a tile on white. DrawPatternBitmap repeats that tile over the fill's
 * area, and PreparePatternBitmap keeps the result for later draws. CreateImageEntity is the other
 * path: a hook draws the fill into a picture, which is then fitted over the area as an image
 * entity. White stands for undrawn in the tile code, so overlapping tiles do not erase each other.
 */
#include "cad/entities/kinds/kxfills.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numeric>
#include <unordered_set>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxresolve.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

KX_CLASS_DEF(TkxCADFill, TkxCADCurvePolygon)

namespace kxfills {

// Stores the colour's bit pattern, not its numeric value, so that colours and offsets fit in one
// list of floats. Such a float may only be copied: some patterns are NaN, and arithmetic or
// comparison on it has no meaning.
float colorBits(uint32_t C) {
  float f;
  std::memcpy(&f, &C, sizeof f);
  return f;
}

uint32_t bitsColor(float F) {
  uint32_t c;
  std::memcpy(&c, &F, sizeof c);
  return c;
}

// Integral device rectangle: smaller sides down, larger up, at least 1 wide.
struct DeviceRect {
  int64_t Left = 0, Top = 0, Width = 1, Height = 1;
};

// Corners may come in any order after the transform. An x range of 10.2 to 14.7 gives Left 10 and
// Width 5.
bool deviceRect(const TFPoint& A, const TFPoint& B, const TFMatrix& M, DeviceRect& R) {
  const TFPoint p = TransformPointByMatrix(A, M), q = TransformPointByMatrix(B, M);
  const double x0 = std::floor(std::min(p.X, q.X)), x1 = std::ceil(std::max(p.X, q.X));
  const double y0 = std::floor(std::min(p.Y, q.Y)), y1 = std::ceil(std::max(p.Y, q.Y));
  // Far beyond any bitmap: refused before converting to integers.
  constexpr double limit = 1e12;
  // Written as a negated test so that NaN coordinates are refused too.
  if (!(std::fabs(x0) < limit && std::fabs(x1) < limit && std::fabs(y0) < limit && std::fabs(y1) < limit))
    return false;
  R.Left = int64_t(x0);
  R.Top = int64_t(y0);
  R.Width = std::max<int64_t>(int64_t(x1) - R.Left, 1);
  R.Height = std::max<int64_t>(int64_t(y1) - R.Top, 1);
  return true;
}

// The remainder of A by B (B > 0) in [0, B).
// The tile's pixels other than white onto Target at (X, Y).
void copyTile(const platform::Image& Tile, platform::Image& Target, int64_t X, int64_t Y) {
  // The overlap of tile and target is computed first, so X and Y may be negative or beyond the
  // edge. For X = -3 the copy starts at target column 0 and tile column 3.
  const int64_t x0 = std::max<int64_t>(X, 0), x1 = std::min<int64_t>(X + Tile.width(), Target.width());
  const int64_t y0 = std::max<int64_t>(Y, 0), y1 = std::min<int64_t>(Y + Tile.height(), Target.height());
  if (x0 >= x1 || y0 >= y1) return;
  for (int64_t y = y0; y < y1; ++y) {
    uint8_t* d = Target.scanLine(int32_t(y)) + x0 * 3;
    const uint8_t* q = Tile.scanLine(int32_t(y - Y)) + (x0 - X) * 3;
    // Pixels take three bytes; the AND of all three is 0xFF only for pure white, which is skipped
    // as background.
    for (int64_t x = x0; x < x1; ++x, d += 3, q += 3)
      if ((q[0] & q[1] & q[2]) != 0xFF) std::memcpy(d, q, 3);
  }
}

// Filled row by row through scanLine, which makes no assumption about padding between rows.
void fillWhite(platform::Image& Image) {
  for (int32_t y = 0; y < Image.height(); ++y) std::memset(Image.scanLine(y), 0xFF, std::size_t(Image.width()) * 3);
}

}  // namespace kxfills

// ---- styles ----

TkxCADStyleFill::~TkxCADStyleFill() = default;

// Reference is copied as a pointer, so both styles then refer to the same object, while the matrix
// is copied by value.
void TkxCADStyleFill::Assign(const TkxCADStyleFill& Source) {
  if (&Source == this) return;
  StyleFlags = Source.StyleFlags;
  Reference = Source.Reference;
  SetMatrix(Source.GetMatrix());
  X1 = Source.X1;
  Y1 = Source.Y1;
  X2 = Source.X2;
  Y2 = Source.Y2;
  Radius = Source.Radius;
}

void TkxCADStyleFill::SetMatrix(const TFMatrix& M) {
  // No stored matrix stands for the identity. The comparison is bytewise, so a matrix with -0.0 in
  // place of 0.0 is stored although it transforms alike.
  if (std::memcmp(&M, &IdentityMatrix, sizeof M) == 0) {
    Matrix.reset();
    return;
  }
  if (!Matrix) Matrix = std::make_unique<TFMatrix>();
  *Matrix = M;
}

TkxCADStyleGradient::~TkxCADStyleGradient() = default;

void TkxCADStyleGradient::SetReference(TkxCADStyleFill* Style) {
  // A style of another class becomes null here, so a gradient can only refer to gradients.
  Reference = dynamic_cast<TkxCADStyleGradient*>(Style);
}

void TkxCADStyleGradient::Assign(const TkxCADStyleFill& Source) {
  TkxCADStyleFill::Assign(Source);
  auto* s = dynamic_cast<const TkxCADStyleGradient*>(&Source);
  // The base part has been copied by now; a source that is no gradient leaves the stops as they
  // were.
  if (!s || s == this) return;
  if (!Stops) Stops = std::make_unique<TkxSingleList>();
  if (s->Stops) Stops->Assign(*s->Stops);
  else Stops->Clear();
}

// Each stop takes two list entries, the colour at 2 x index and the offset right after it.
void TkxCADStyleGradient::AddStop(uint32_t Color, double Offset) {
  if (!Stops) Stops = std::make_unique<TkxSingleList>();
  Stops->Add(kxfills::colorBits(Color));
  Stops->Add(ClampToSingle(Offset));
}

uint32_t TkxCADStyleGradient::GetStopColor(int32_t Index) const {
  return kxfills::bitsColor(Stops->GetItem(Index * 2));
}

// Brings the stops into ascending order in percent, spanning 0 to 100. Offsets 0.2 and 0.8 become
// 20 and 80, and copies of the end colours are added at 0 and 100, which gives four stops. Fewer
// than two stops are left untouched.
void TkxCADStyleGradient::NormalizeStops() {
  const int32_t n = GetStopCount();
  if (n < 2) return;
  struct Stop {
    float Color, Offset;
  };
  std::vector<Stop> stops(static_cast<std::size_t>(n));
  for (int32_t i = 0; i < n; ++i) stops[std::size_t(i)] = {Stops->GetItem(2 * i), Stops->GetItem(2 * i + 1)};
  // Stops of equal offset keep their order.
  std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.Offset < b.Offset; });
  // The largest offset decides the unit for the whole list: from 10 up the offsets are taken as
  // percent, below that as fractions.
  const bool percent = stops.back().Offset >= 10;
  for (Stop& s : stops) {
    float o = percent ? s.Offset : s.Offset * 100.0f;
    if (!(o >= 0)) o = 0;  // also a stop without a number
    if (o > 100) o = 100;
    s.Offset = o;
  }
  if (stops.front().Offset > 0) stops.insert(stops.begin(), Stop{stops.front().Color, 0});
  if (stops.back().Offset < 100) stops.push_back(Stop{stops.back().Color, 100});
  Stops->Clear();
  for (const Stop& s : stops) {
    Stops->Add(s.Color);
    Stops->Add(s.Offset);
  }
}

// Uses the first gradient along the references that has stops; if there is none, both vectors stay
// as the caller passed them. Offsets are turned from percent into fractions, so 25 becomes 0.25.
void TkxCADStyleGradient::GetStops(std::vector<float>& Positions, std::vector<uint32_t>& Colors) const {
  const TkxCADStyleGradient* g = this;
  // References may form a ring: each gradient is looked at once.
  std::unordered_set<const TkxCADStyleGradient*> seen;
  while (g && g->GetStopCount() == 0 && seen.insert(g).second)
    g = dynamic_cast<const TkxCADStyleGradient*>(g->Reference);
  const int32_t n = g ? g->GetStopCount() : 0;
  if (n == 0) return;
  Positions.resize(std::size_t(n));
  Colors.resize(std::size_t(n));
  for (int32_t i = 0; i < n; ++i) {
    Positions[std::size_t(i)] = g->GetStopOffset(i) * 0.01f;
    Colors[std::size_t(IsLinear() ? i : n - 1 - i)] = g->GetStopColor(i);
  }
}

TkxCADStylePattern::~TkxCADStylePattern() { freeItems(); }

void TkxCADStylePattern::freeItems() {
  for (TkxDXFEntity* e : Items) delete e;
  Items.clear();
  restamp();
}

// Gives the pattern a number that no other pattern has received, from a counter shared by all of
// them. Relaxed ordering is enough, as only uniqueness matters. Every change to Items has to end
// in a new stamp.
void TkxCADStylePattern::restamp() {
  static std::atomic<uint64_t> next{1};
  Stamp = next.fetch_add(1, std::memory_order_relaxed);
}

void TkxCADStylePattern::SetReference(TkxCADStyleFill* Style) {
  Reference = dynamic_cast<TkxCADStylePattern*>(Style);
}

void TkxCADStylePattern::Assign(const TkxCADStyleFill& Source) {
  TkxCADStyleFill::Assign(Source);
  auto* s = dynamic_cast<const TkxCADStylePattern*>(&Source);
  if (!s || s == this) return;
  freeItems();
  Items.reserve(s->Items.size());
  // Items are cloned through their class's factory because each pattern deletes its own. Null
  // entries and classes without a factory are left out, so the copy can hold fewer items.
  for (const TkxDXFEntity* e : s->Items) {
    if (!e || !e->GetClass().Create) continue;
    auto* copy = dynamic_cast<TkxDXFEntity*>(e->GetClass().Create());
    if (!copy) continue;
    copy->AssignEntity(e);
    Items.push_back(copy);
  }
  restamp();
}

// The pattern takes ownership: the entity is deleted with it or when its items are replaced.
int32_t TkxCADStylePattern::AddItem(TkxDXFEntity* Entity) {
  Items.push_back(Entity);
  restamp();
  return int32_t(Items.size()) - 1;
}

void TkxCADStylePattern::SetViewBox(const TFlaggedQuad& Box) {
  // Only a box with positive width (C) and height (D) is kept, since ContentMatrix divides by
  // both.
  if (Box.C > 0 && Box.D > 0) {
    if (!ViewBox) ViewBox = std::make_unique<TFlaggedQuad>();
    *ViewBox = Box;
  } else {
    ViewBox.reset();
  }
}

TFRect TkxCADStylePattern::GetBox() const {
  if (!ViewBox) return PatternBox;
  // The view box is stored as origin and size, the result as edges: A = 5 and C = 20 give left 5
  // and right 25. Without one, the box is the union LoadItems gathered, so that has to run first.
  return {ViewBox->A, ViewBox->B + ViewBox->D, 0, ViewBox->A + ViewBox->C, ViewBox->B, 0};
}

TFMatrix TkxCADStylePattern::ContentMatrix(double TileW, double TileH, double BoxW, double BoxH) const {
  if (ViewBox) {
    // The view box's origin to the tile's, its size fitted by the aspect
    // code (align + 10 x slice): align 0 stretches each axis on its own,
    // the others scale both alike, by the smaller factor (meet) or the
    // larger (slice), and put the view box at the start, middle or end of
    // each axis.
    const double sx = TileW / ViewBox->C, sy = TileH / ViewBox->D;
    const int align = ViewBox->Flag % 10;
    double kx = sx, ky = sy, dx = 0, dy = 0;
    if (align != 0) {
      // For a 100 x 50 tile, a 10 x 10 view box and code 5, the factors are 10 and 5. Meet takes
      // 5, so the content is 50 wide and dx = (100 - 50) x 1 / 2 = 25 centres it. Code 15 slices:
      // factor 10 and dy = (50 - 100) x 1 / 2 = -25, cutting equally at both sides.
      kx = ky = ViewBox->Flag / 10 == 1 ? std::max(sx, sy) : std::min(sx, sy);
      dx = (TileW - ViewBox->C * kx) * ((align - 1) % 3) / 2;
      dy = (TileH - ViewBox->D * ky) * ((align - 1) / 3) / 2;
    }
    // The origin is moved away before scaling, so dx and dy remain in tile units.
    return MultiplyMatrices(MakeTranslateMatrixXYZ(-ViewBox->A, -ViewBox->B, 0),
                            MultiplyMatrices(MakeScaleMatrixXYZ(kx, ky, 1), MakeTranslateMatrixXYZ(dx, dy, 0)));
  }
  // Here the items are drawn in fractions of the area: a width of 0.5 in an area 200 wide becomes
  // 100.
  if (GetContentUnits()) return MakeScaleMatrixXYZ(BoxW, BoxH, 1);
  return IdentityMatrix;
}

void TkxCADStylePattern::LoadItems(TkxDXFConverter* Converter) {
  restamp();
  PatternBox = EmptyFRect;
  for (TkxDXFEntity* e : Items) {
    if (!e) continue;
    if (Converter) Converter->Loads(e);
    TFRect b;
    e->GetBox(b);
    UnionFRect(PatternBox, b);
  }
}

void TkxCADStylePattern::Iterate(TkxDXFConverter* Converter, const TkxIterateProc& Proc,
                                 const TkxIterateProc& FinishProc) {
  // Walks by index and reads the size anew each time, so a callback that adds items does not
  // invalidate the loop.
  for (std::size_t i = 0; i < Items.size(); ++i)
    if (TkxDXFEntity* e = Items[i]) e->Iterate(Converter, Proc, FinishProc);
}

void TkxCADStylePattern::Render(platform::Image& Target, int32_t Width, int32_t Height,
                                const TFMatrix& ContentToPixels, const TkxClass* ImageClass) const {
  // The white ground must be laid before the hook draws, as whatever is still white afterwards
  // counts as empty. Without a hook the whole tile stays white.
  Target.resize(std::max(Width, 1), std::max(Height, 1));
  kxfills::fillWhite(Target);
  if (PatternRenderHook) PatternRenderHook(*this, Target, ContentToPixels, ImageClass);
}

std::unique_ptr<TkxTileBitmap> TkxCADStylePattern::CreateBitmap(int32_t Width, int32_t Height,
                                                                const TFMatrix& ContentToPixels,
                                                                const TkxClass* ImageClass) const {
  auto b = std::make_unique<TkxTileBitmap>();
  // Clamping changes only the bitmap's size; ContentToPixels is passed on as it is, so the caller
  // has to scale it to suit.
  Render(b->Image, std::clamp(Width, 1, MaxBitmapSide), std::clamp(Height, 1, MaxBitmapSide), ContentToPixels,
         ImageClass);
  b->Transparent = true;
  b->TransparentColor = 0xFFFFFF;
  return b;
}

// ---- fill ----

TkxCADFill::~TkxCADFill() { dropStyle(); }

void TkxCADFill::dropStyle() {
  if (OwnsStyle) delete Style;
  Style = nullptr;
  OwnsStyle = false;
}

void TkxCADFill::SetStyle(TkxCADStyleFill* AStyle) {
  if (AStyle == Style) return;
  std::unique_ptr<TkxCADStyleFill> copy;
  // A style that reports itself as owned is cloned for this fill; any other is only borrowed and
  // must outlive it. The clone is finished before the old style is dropped, so a failure while
  // copying leaves the fill as it was.
  if (AStyle && AStyle->GetOwned()) {
    copy = AStyle->Create();
    copy->Assign(*AStyle);
  }
  dropStyle();
  if (copy) {
    Style = copy.release();
    OwnsStyle = true;
  } else {
    Style = AStyle;
  }
  // The cached bitmap shows the previous style.
  TileBitmap.reset();
}

void TkxCADFill::Loaded(TkxDXFConverter* AConverter) {
  // Set before the base class loads, so that its loading already finds the final value.
  GradientType = Style ? 10 : 0;
  TkxCADCurvePolygon::Loaded(AConverter);
}

void TkxCADFill::AssignEntity(const TkxDXFEntity* Source) {
  TkxCADCurvePolygon::AssignEntity(Source);
  auto* s = kx_cast<TkxCADFill>(Source);
  if (!s || s == this) return;
  FillFlags = s->FillFlags;
  SetStyle(s->Style);
  // Needed besides SetStyle, which returns early for an unchanged style pointer, while the
  // geometry copied above may still differ.
  TileBitmap.reset();
}

bool TkxCADFill::FillDrawGroup(TkxDXFConverter* AConverter) {
  if (!DrawGroup) return false;
  // Entities already in the group are kept, so repeated calls do not add a second image.
  if (DrawGroup->GetEntityCount() > 0) return true;
  if (TkxDXFImageEnt* img = CreateImageEntity(AConverter)) {
    DrawGroup->AddEntity(img);
    return true;
  }
  return false;
}

bool TkxCADFill::PreparePatternBitmap(const TFMatrix& M, const TkxClass* ImageClass) {
  if (!TileBitmap) TileBitmap = std::make_unique<TkxTileBitmap>();
  if (DrawPatternBitmap(M, ImageClass, *TileBitmap, true)) return true;
  // After a failure no bitmap remains, so an outdated one cannot be drawn in its place.
  TileBitmap.reset();
  return false;
}

bool TkxCADFill::DrawPatternBitmap(const TFMatrix& M, const TkxClass* ImageClass, TkxTileBitmap& Target,
                                   bool KeepSameSize) {
  using namespace kxfills;
  auto* pattern = dynamic_cast<TkxCADStylePattern*>(Style);
  const TFRect& box = GetStoredBox();
  DeviceRect r;
  // Tiles are copied along the device's axes: only through a matrix that
  // keeps x and y as the area runs them (any other tiles one by one).
  const bool axes = M.M[0][0] > 0 && M.M[1][1] > 0 && M.M[0][1] == 0 && M.M[1][0] == 0;
  if (!pattern || !axes || IsBadRect(box) ||
      !deviceRect({box.Left, box.Bottom, 0}, {box.Right, box.Top, 0}, M, r) || r.Width > MaxTileSide ||
      r.Height > MaxTileSide)
    return false;
  // The tile and its origin in the area's units, then on the device, kept
  // fractional: each tile starts at its own rounded place, so that rounding
  // never adds up over a row.
  const double bw = box.Right - box.Left, bh = box.Top - box.Bottom;
  double tw = pattern->GetEndX(), th = pattern->GetEndY(), ox = pattern->GetStartX(), oy = pattern->GetStartY();
  // In these units size and origin are percentages of the area: 25 in an area 200 wide gives a
  // tile 50 wide.
  if (pattern->GetBoundingBoxUnits()) {
    tw = tw * bw / 100;
    th = th * bh / 100;
    ox = box.Left + ox * bw / 100;
    oy = box.Bottom + oy * bh / 100;
  }
  // A tile takes at least one device pixel per axis, which also makes the loops below advance and
  // end.
  const double dw = std::max(tw * M.M[0][0], 1.0), dh = std::max(th * M.M[1][1], 1.0);
  const TFPoint o = TransformPointByMatrix({ox, oy, 0}, M);
  if (!(tw > 0 && th > 0 && dw <= MaxTileSide && dh <= MaxTileSide && std::fabs(o.X) < 1e12 &&
        std::fabs(o.Y) < 1e12))
    return false;
  // Updated before the early return, so an area that has only moved gets its new position while
  // keeping its picture. Only the size is compared: whoever changes the style must drop
  // TileBitmap, as SetStyle does.
  DeviceLeft = int32_t(r.Left);
  DeviceTop = int32_t(r.Top);
  if (KeepSameSize && Target.Image.width() == r.Width && Target.Image.height() == r.Height) return true;
  Target.Image.resize(int32_t(r.Width), int32_t(r.Height));
  fillWhite(Target.Image);
  Target.Transparent = true;
  Target.TransparentColor = 0xFFFFFF;

  // One tile drawn at the device's scale, its pixel (0, 0) at the tile's
  // origin; copied without its white, as neighbours may overlap a pixel.
  platform::Image one;
  // The factors dw / tw and dh / th include the one-pixel minimum, so the content fills the
  // enlarged tile.
  const TFMatrix toPixels =
      MultiplyMatrices(pattern->ContentMatrix(tw, th, bw, bh), MakeScaleMatrixXYZ(dw / tw, dh / th, 1));
  pattern->Render(one, int32_t(std::ceil(dw)), int32_t(std::ceil(dh)), toPixels, ImageClass);
  // The first tile starts at or left of (above) the bitmap's edge.
  const double fx = std::floor((double(r.Left) - o.X) / dw), fy = std::floor((double(r.Top) - o.Y) / dh);
  const double x0 = o.X + fx * dw - double(r.Left), y0 = o.Y + fy * dh - double(r.Top);
  for (int64_t j = 0;; ++j) {
    // Rounded from the exact position each time: tiles of 10.4 pixels starting at 0 go to 0, 10,
    // 21, 31 and 42.
    const int64_t y = std::llround(y0 + double(j) * dh);
    if (y >= r.Height) break;
    for (int64_t i = 0;; ++i) {
      const int64_t x = std::llround(x0 + double(i) * dw);
      if (x >= r.Width) break;
      copyTile(one, Target.Image, x, y);
    }
  }
  return true;
}

// Returns a new image entity that the caller owns, or null when the box is bad, no hook is set, or
// drawing fails. Exceptions do not leave the parts that draw and build the image.
TkxDXFImageEnt* TkxCADFill::CreateImageEntity(TkxDXFConverter* AConverter) {
  TFRect box;
  GetBox(box);
  if (IsBadRect(box)) return nullptr;
  double w = box.Right - box.Left, h = box.Top - box.Bottom;
  if (!(std::isfinite(w) && std::isfinite(h))) return nullptr;
  // A flat area counts as 1 unit thick here, which avoids a division by zero in the proportions.
  if (w == 0) w = 1;
  if (h == 0) h = 1;
  double pw, ph;
  // The longer side gets PictureSize and the other its share: an area of 200 x 50 has a picture a
  // quarter as high as wide. A side that truncates to 0 pixels ends in null below.
  if (w >= h) {
    pw = PictureSize;
    ph = PictureSize * h / w;
  } else {
    ph = PictureSize;
    pw = PictureSize * w / h;
  }
  const auto iw = int32_t(pw), ih = int32_t(ph);
  if (iw <= 0 || ih <= 0 || !FillMetafileHook) return nullptr;
  std::unique_ptr<TkxRasterGraphic> meta;
  // SetDrawStyle may alter the flags, so they are saved here. The catch turns an exception into an
  // empty result, so that the line restoring them is reached either way.
  const uint8_t flags = FillFlags;
  SetDrawStyle(false);
  try {
    meta = FillMetafileHook(*this, iw, ih);
  } catch (...) {
    meta.reset();
  }
  FillFlags = flags;
  if (!meta || meta->Empty()) return nullptr;
  auto img = std::make_unique<TkxDXFImageEnt>();
  try {
    img->SetGraphic(*meta);
    img->Size = {double(meta->Width), double(meta->Height), 1};
    img->SetPoint({box.Left, box.Bottom, 0});
    // Loading first with the default vectors yields the image's natural box. The vectors are then
    // scaled by area over box, so an area 200 wide over a box of 50 gives 4, and the second pass
    // applies them.
    img->FinishLoading(AConverter);
    TFRect ib;
    img->GetBox(ib);
    const double bw = ib.Right - ib.Left, bh = ib.Top - ib.Bottom;
    if (!(bw > 0 && bh > 0)) return nullptr;
    img->UVector = {(box.Right - box.Left) / bw, 0, 0};
    img->VVector = {0, (box.Top - box.Bottom) / bh, 0};
    img->FinishLoading(AConverter);
  } catch (...) {
    return nullptr;
  }
  return img.release();
}

}  // namespace kv::cad
