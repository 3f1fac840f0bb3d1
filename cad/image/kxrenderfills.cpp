// The filled areas on the canvas: poly-polygons, gradient and curve
// polygons and hatches become one region of their loops, filled with a
// colour, a hatch brush, their pattern lines, a two-colour gradient or the
// style of a style fill (a gradient with stops or a tiled pattern); flat
// filled sets, multi-polygons with their outlines and wipeouts besides.
// Colours with a transparency and the gradients go through the smooth
// painter of kxfillpaint.h.

#include "cad/image/kxrenderfills.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxgraphics.h"
#include "cad/entities/kinds/kxarcdraw.h"
#include "cad/entities/kinds/kxfills.h"
#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/kinds/kxpolypolygon.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxentity.h"
#include "cad/image/kxfillpaint.h"
#include "cad/image/kximage.h"
#include "cad/image/kxrender.h"
#include "platform/rastercanvas.h"

namespace kv::cad {

namespace kxrenderfills {

constexpr int32_t kNoColor = 0x1FFFFFFF;
constexpr int32_t kByLayer = 0x2FFFFFFF;
constexpr int32_t kByBlock = 0x3FFFFFFF;

bool isMarker(int32_t C) { return C == kNoColor || C == kByLayer || C == kByBlock; }

// The colour without its transparency byte; the markers stay.
int32_t opaqueColor(int32_t C) { return isMarker(C) ? C : (C & 0xFFFFFF); }

// The canvas colour of C: the markers take Default, the transparency byte goes.
platform::Color canvasColor(int32_t C, int32_t Default) {
  return platform::Color(uint32_t(isMarker(C) ? Default : C) & 0xFFFFFF);
}

// Pattern fills walk entities that may hold fills of the same pattern.
thread_local int32_t PatternDepth = 0;
constexpr int32_t kMaxPatternDepth = 4;

struct TPatternDepthScope {
  TPatternDepthScope() { ++PatternDepth; }
  ~TPatternDepthScope() { --PatternDepth; }
  TPatternDepthScope(const TPatternDepthScope&) = delete;
  TPatternDepthScope& operator=(const TPatternDepthScope&) = delete;
};

// At most this many pattern tiles are drawn for one fill.
constexpr int64_t kMaxTiles = int64_t(1) << 20;
// The pixels of all tile pictures of one fill on a canvas without pixels of
// its own (a metafile, whose units may be far finer than any output shows).
constexpr double kUnrasteredPixels = 2048.0 * 2048.0;

double clampCoord(double V) {
  if (!(V == V)) return 0;
  return std::clamp(V, -1.0e9, 1.0e9);
}

platform::PointF deviceF(const TFMatrix& M, const TFPoint& P) {
  const TFPoint d = TransformPointByMatrix(P, M);
  return {clampCoord(d.X), clampCoord(d.Y)};
}

platform::Point roundPoint(const platform::PointF& P) {
  return {int32_t(std::lround(P.x)), int32_t(std::lround(P.y))};
}

// The 2D part of M inverted: X = A x + C y + E, Y = B x + D y + F; false
// when M is singular there.
struct TInverse2D {
  double A = 1, B = 0, C = 0, D = 1, E = 0, F = 0;
  TFPoint Apply(double X, double Y) const { return {A * X + C * Y + E, B * X + D * Y + F, 0}; }
};

bool invert2D(const TFMatrix& M, TInverse2D& I) {
  const double a = M.M[0][0], b = M.M[0][1], c = M.M[1][0], d = M.M[1][1], e = M.M[3][0], f = M.M[3][1];
  const double det = a * d - b * c;
  if (!(std::fabs(det) > 1e-300) || !std::isfinite(det)) return false;
  I.A = d / det;
  I.B = -b / det;
  I.C = -c / det;
  I.D = a / det;
  I.E = (c * f - d * e) / det;
  I.F = (b * e - a * f) / det;
  return std::isfinite(I.A) && std::isfinite(I.B) && std::isfinite(I.C) && std::isfinite(I.D) &&
         std::isfinite(I.E) && std::isfinite(I.F);
}

// The bounding box of R turned by Degrees about its centre.
void turnedBox(double& Left, double& Top, double& Right, double& Bottom, double Degrees) {
  const double w = Right - Left, h = Bottom - Top, cx = (Left + Right) / 2, cy = (Top + Bottom) / 2;
  const double a = Degrees * M_PI / 180, c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  const double nw = w * c + h * s, nh = w * s + h * c;
  Left = cx - nw / 2;
  Right = cx + nw / 2;
  Top = cy - nh / 2;
  Bottom = cy + nh / 2;
}

// Region of several winding loops: every loop's region, combined by
// exclusive-or in pairs, so that each pixel run is combined a logarithmic
// number of times.
platform::Region xorRegions(std::vector<platform::Region>& Parts) {
  if (Parts.empty()) return {};
  while (Parts.size() > 1) {
    std::vector<platform::Region> next;
    next.reserve((Parts.size() + 1) / 2);
    for (size_t i = 0; i + 1 < Parts.size(); i += 2)
      next.push_back(platform::Region::combined(Parts[i], Parts[i + 1], platform::CombineMode::Xor));
    if (Parts.size() % 2) next.push_back(std::move(Parts.back()));
    Parts = std::move(next);
  }
  return std::move(Parts.front());
}

// Draws one fill entity for a renderer.
class TFillDrawer {
 public:
  TFillDrawer(TkxRenderer& ARenderer, bool ASmooth, bool AMetafile)
      : R(ARenderer), Smooth(ASmooth), Metafile(AMetafile) {}

  void DrawFill(TkxDXFEntity* E, int32_t Color);
  void DrawFlatHatch(TkxFlatHatch* E, int32_t Color);
  void DrawWipeout(TkxCADWipeout* E, bool Frame);
  // Each loop as a closed polyline in the pen.
  void OutlineLoops(TkxCADPolyPolygon* E);

 private:
  // The loops as device points; the number of loops with three points or more.
  int32_t devicePolygons(TkxCADPolyPolygon* E);
  platform::Region buildRegion();
  void twoColourGradient(TkxCADGradientPolygon* G, const platform::Rect& Box);
  void styleFill(TkxCADFill* F);
  void styleGradient(TkxCADStyleGradient* S, const platform::Rect& Paint);
  void stylePattern(TkxCADFill* F, TkxCADStylePattern* S);
  TkxPaintColor paintColor(int32_t Color) const {
    return PaintColorOf(Color, R.Image.GetDefaultColor());
  }

  TkxRenderer& R;
  bool Smooth;
  bool Metafile;
  std::vector<platform::Point> Points;
  std::vector<int32_t> Counts;
};

int32_t TFillDrawer::devicePolygons(TkxCADPolyPolygon* E) {
  Points.clear();
  Counts.clear();
  for (int32_t k = 0; k < E->GetPolygonCount(); ++k) {
    const TkxLoopPoints loop = E->GetLoop(k);
    if (loop.GetCount() < 3) continue;
    for (const TF2DPoint p : loop) Points.push_back(R.ToDevice({p.X, p.Y, 0}));
    Counts.push_back(loop.GetCount());
  }
  return int32_t(Counts.size());
}

platform::Region TFillDrawer::buildRegion() {
  if (Counts.empty()) return {};
  // Loops of the alternate rule combined by exclusive-or are the loops
  // filled together by that rule.
  if (R.Image.GetPolyFillMode() != 2)
    return platform::Region::fromPolyPolygon(Points.data(), Counts.data(), int32_t(Counts.size()),
                                             platform::FillMode::Alternate);
  std::vector<platform::Region> parts;
  parts.reserve(Counts.size());
  size_t at = 0;
  for (int32_t n : Counts) {
    parts.push_back(platform::Region::fromPolygon(Points.data() + at, n, platform::FillMode::Winding));
    at += size_t(n);
  }
  return xorRegions(parts);
}

void TFillDrawer::DrawFill(TkxDXFEntity* E, int32_t Color) {
  auto* area = kx_cast<TkxCADPolyPolygon>(E);
  if (!area) return;
  auto* hatch = kx_cast<TkxCADHatch>(E);
  const bool solid = area->GetSolidFill();
  const uint8_t kind = hatch ? hatch->GetHatchStyle() : 0;
  // Pattern lines lie inside the area already; the region is not needed.
  if (!solid && hatch && kind == TkxCADHatch::hsPattern) {
    R.DrawDashes(E, hatch->GetPatternOutput());
    return;
  }
  if (!solid && (!hatch || kind == TkxCADHatch::hsSolid || kind > 7)) return;

  const int32_t saved = R.PushClip(E);
  struct TRestore {
    TkxRenderer& R;
    TkxDXFEntity* E;
    int32_t Saved;
    ~TRestore() {
      R.PopClip(E, Saved);
      R.SetCanvasColor(0, ctHollowBrush);
    }
  } restore{R, E, saved};

  const int32_t loops = devicePolygons(area);
  if (loops == 0) return;
  platform::Region region = buildRegion();
  if (Metafile && R.Canvas.hasClip()) {
    const platform::Region& clip = *R.Canvas.state().clip;
    if (!clip.bounds().empty()) region = platform::Region::combined(region, clip, platform::CombineMode::And);
  }
  if (region.empty()) return;

  if (!solid) {
    // The window system's hatch brushes; kind 0 is the solid brush.
    const platform::BrushStyle style = kind == 0 ? platform::BrushStyle::Solid : platform::BrushStyle(kind);
    R.Canvas.setBrush(platform::Brush{canvasColor(Color, R.Image.GetDefaultColor()), style, {}});
    R.BrushColor = Color;
    R.OutRegionFill(region);
    return;
  }

  auto* gradient = kx_cast<TkxCADGradientPolygon>(E);
  auto* fill = kx_cast<TkxCADFill>(E);
  if (gradient && gradient->GradientType != 0) {
    R.Image.SetClipRegion(E, region, true);
    if (fill) styleFill(fill);
    else twoColourGradient(gradient, region.bounds());
    return;
  }
  if (!Smooth) {
    if (fill) {
      R.Image.SetClipRegion(E, region, true);
      styleFill(fill);
      return;
    }
    R.SetCanvasColor(opaqueColor(Color), ctBrush);
    if (loops == 1) R.OutPolygon(Points.data(), Counts[0]);
    else R.OutRegionFill(region);
    return;
  }
  const TkxPaintColor c = paintColor(Color);
  if (c.A == 255 || !R.Canvas.image()) {
    // Opaque: the region filled is the box filled through the region.
    R.SetCanvasColor(opaqueColor(Color), ctBrush);
    R.OutRegionFill(region);
    return;
  }
  R.Image.SetClipRegion(E, region, true);
  KxPaint::Solid(R.Canvas, region.bounds(), c);
}

void TFillDrawer::twoColourGradient(TkxCADGradientPolygon* G, const platform::Rect& Box) {
  TkxPaintColor c0 = paintColor(G->GetGradientColorRGB(0)), c1 = paintColor(G->GetGradientColorRGB(1));
  double left = Box.left, top = Box.top, right = Box.right, bottom = Box.bottom;
  if (!Smooth) {
    // Top colour to bottom colour, as the window system's vertical gradient fill.
    c0.A = c1.A = 255;
    const double cx = (left + right) / 2;
    KxPaint::Linear(R.Canvas, Box, {cx, top}, {cx, bottom}, TkxColorRamp(c0, c1));
    return;
  }
  const uint8_t kind = G->GradientType;
  const bool centred = G->GradientCentered;
  const double angle = std::isfinite(G->GetGradientAngle()) ? G->GetGradientAngle() : 0.0;
  if (kind >= 6 && kind <= 9) std::swap(c0, c1);
  turnedBox(left, top, right, bottom, 360 - angle);
  const double w = right - left, h = bottom - top, cx = (left + right) / 2, cy = (top + bottom) / 2;
  const platform::Rect paint{int32_t(clampCoord(std::floor(left))), int32_t(clampCoord(std::floor(top))),
                             int32_t(clampCoord(std::ceil(right))), int32_t(clampCoord(std::ceil(bottom)))};
  switch (kind) {
    case 1:
    case 6: {
      // Across the box at angle + 90 degrees (clockwise on the device), from
      // the corner first reached to the corner last reached.
      const double a = (angle + 90) * M_PI / 180, dx = std::cos(a), dy = std::sin(a);
      const double half = (w * std::fabs(dx) + h * std::fabs(dy)) / 2;
      KxPaint::Linear(R.Canvas, paint, {cx - dx * half, cy - dy * half}, {cx + dx * half, cy + dy * half},
                      TkxColorRamp(c0, c1));
      break;
    }
    case 2:
    case 4:
    case 7: {
      // Left to right over the box, the box turned by 360 - angle about its centre.
      double dx = 1, dy = 0;
      if (std::fabs(angle) >= 1e-6) {
        const double a = (360 - angle) * M_PI / 180;
        dx = std::cos(a);
        dy = std::sin(a);
      }
      TkxColorRamp ramp;
      if (kind == 4) {
        ramp.Add(0, c0);
        if (!centred) ramp.Add(0.2, MixPaintColors(c0, c1, 0.5));
        ramp.Add(1, c1);
      } else {
        ramp.Add(0, c0);
        ramp.Add(centred ? 0.5 : 0.2, c1);
        ramp.Add(1, c0);
      }
      KxPaint::Linear(R.Canvas, paint, {cx - dx * w / 2, cy - dy * w / 2}, {cx + dx * w / 2, cy + dy * w / 2}, ramp);
      break;
    }
    case 3:
    case 8: {
      const double radius = std::max(w, h);
      KxPaint::Radial(R.Canvas, paint, c0, {centred ? cx : left, bottom}, radius, radius, TkxColorRamp(c0, c1));
      break;
    }
    case 5:
    case 9: {
      const double side = std::max(w, h);
      platform::PointF centre{cx, cy};
      if (!centred) centre = {cx - side / 2 + side / 5, cy - side / 2 + side / 5};
      KxPaint::Radial(R.Canvas, paint, c0, centre, side / 2, side / 2, TkxColorRamp(c0, c1));
      break;
    }
    default:
      // A gradient of a kind without a picture of its own keeps its area
      // in the first colour.
      KxPaint::Solid(R.Canvas, paint, c0);
      break;
  }
}

void TFillDrawer::styleFill(TkxCADFill* F) {
  TkxCADStyleFill* style = F->GetStyle();
  if (!style) return;
  if (auto* pattern = dynamic_cast<TkxCADStylePattern*>(style)) {
    stylePattern(F, pattern);
    return;
  }
  auto* gradient = dynamic_cast<TkxCADStyleGradient*>(style);
  if (!gradient || !Smooth) return;
  // The entity's box on the device, its coordinates rounded up.
  const TFRect& b = F->GetStoredBox();
  if (IsBadRect(b)) return;
  double l = std::numeric_limits<double>::max(), t = l, r = -l, bt = -l;
  for (const TFPoint& p : {TFPoint{b.Left, b.Top, 0}, TFPoint{b.Right, b.Top, 0}, TFPoint{b.Right, b.Bottom, 0},
                           TFPoint{b.Left, b.Bottom, 0}}) {
    const platform::PointF d = deviceF(R.State.Matrix, p);
    l = std::min(l, d.x);
    r = std::max(r, d.x);
    t = std::min(t, d.y);
    bt = std::max(bt, d.y);
  }
  const platform::Rect paint{int32_t(std::ceil(l)), int32_t(std::ceil(t)), int32_t(std::ceil(r)),
                             int32_t(std::ceil(bt))};
  styleGradient(gradient, paint);
}

void TFillDrawer::styleGradient(TkxCADStyleGradient* S, const platform::Rect& Paint) {
  std::vector<float> positions;
  std::vector<uint32_t> colours;
  S->GetStops(positions, colours);
  if (colours.empty()) return;
  TkxColorRamp ramp;
  for (size_t i = 0; i < colours.size(); ++i) ramp.Add(positions[i], paintColor(int32_t(colours[i])));
  const double w = Paint.width(), h = Paint.height();
  const TFMatrix m = MultiplyMatrices(S->GetMatrix(), R.State.Matrix);
  auto place = [&](double X, double Y) -> platform::PointF {
    if (S->GetBoundingBoxUnits()) return {Paint.left + X * w / 100, Paint.top + Y * h / 100};
    return deviceF(m, {X, Y, 0});
  };
  const platform::PointF start = place(S->GetStartX(), S->GetStartY());
  if (S->IsLinear()) {
    const platform::PointF end = place(S->GetEndX(), S->GetEndY());
    KxPaint::Linear(R.Canvas, Paint, start, end, ramp);
    return;
  }
  double rx, ry;
  if (S->GetBoundingBoxUnits()) {
    rx = std::ceil(S->GetRadius() * w / 100);
    ry = std::ceil(S->GetRadius() * h / 100);
  } else {
    const TFPoint vx = TransformVector({S->GetRadius(), 0, 0}, m), vy = TransformVector({0, S->GetRadius(), 0}, m);
    rx = std::hypot(vx.X, vx.Y);
    ry = std::hypot(vy.X, vy.Y);
  }
  KxPaint::Radial(R.Canvas, Paint, ramp.First(), start, rx, ry, ramp);
}

void TFillDrawer::stylePattern(TkxCADFill* F, TkxCADStylePattern* S) {
  if (PatternDepth >= kMaxPatternDepth) return;
  TPatternDepthScope depth;
  const bool bitmaps = Smooth && F->IsFlag0Clear();
  // The whole area as one bitmap, when the entity model can make one. The
  // bitmap is not kept with the fill (thousands of fills would each hold
  // theirs): the pattern's tile is drawn once and kept for all of them,
  // and laying it out again is cheap.
  if (bitmaps) {
    // The outermost fill reuses one bitmap per thread (a big one is given
    // back); a fill inside a pattern's tile, drawn while the outer one's
    // bitmap is being laid out, takes one of its own.
    thread_local TkxTileBitmap outer;
    TkxTileBitmap inner;
    TkxTileBitmap& area = PatternDepth == 1 ? outer : inner;
    struct TShrink {
      TkxTileBitmap& A;
      ~TShrink() {
        if (int64_t(A.Image.width()) * A.Image.height() > (int64_t(1) << 20)) A.Image = platform::Image();
      }
    } shrink{area};
    if (F->DrawPatternBitmap(R.State.Matrix, nullptr, area)) {
      const platform::Image& img = area.Image;
      if (img.empty()) return;
      if (area.Transparent)
        R.Canvas.transparentBlt(F->DeviceLeft, F->DeviceTop, img.width(), img.height(), img, 0, 0, img.width(),
                                img.height(), platform::Color(area.TransparentColor & 0xFFFFFF));
      else
        R.Canvas.bitBlt(F->DeviceLeft, F->DeviceTop, img.width(), img.height(), img, 0, 0, platform::SRCCOPY);
      return;
    }
  }

  // Tiles: the tile size comes from the style, the grid from its origin.
  const TFRect& box = F->GetStoredBox();
  if (IsBadRect(box)) return;
  const double bw = box.Right - box.Left, bh = box.Top - box.Bottom;
  double ox = S->GetStartX(), oy = S->GetStartY(), tw = S->GetEndX(), th = S->GetEndY();
  if (S->GetBoundingBoxUnits()) {
    ox = box.Left + ox * bw / 100;
    oy = box.Bottom + oy * bh / 100;
    tw = tw * bw / 100;
    th = th * bh / 100;
  }
  if (!(tw > 0 && th > 0) || !std::isfinite(tw) || !std::isfinite(th) || !std::isfinite(ox) || !std::isfinite(oy))
    return;
  // Only the tiles over the part of the box the clip lets through.
  double visLeft = box.Left, visRight = box.Right, visBottom = box.Bottom, visTop = box.Top;
  TInverse2D inv;
  if (!invert2D(R.State.Matrix, inv)) return;
  {
    const platform::Rect c = R.Canvas.clipBox();
    double l = std::numeric_limits<double>::max(), r = -l, b = l, t = -l;
    for (const auto& [x, y] : {std::pair<double, double>{double(c.left), double(c.top)},
                              {double(c.right), double(c.top)},
                              {double(c.right), double(c.bottom)},
                              {double(c.left), double(c.bottom)}}) {
      const TFPoint p = inv.Apply(x, y);
      l = std::min(l, p.X);
      r = std::max(r, p.X);
      b = std::min(b, p.Y);
      t = std::max(t, p.Y);
    }
    visLeft = std::max(visLeft, l);
    visRight = std::min(visRight, r);
    visBottom = std::max(visBottom, b);
    visTop = std::min(visTop, t);
    if (!(visLeft < visRight && visBottom < visTop)) return;
  }
  // The first tile at or before the visible part's left and bottom; as many
  // tiles as reach past its right and top.
  const double fx = std::floor((visLeft - ox) / tw), fy = std::floor((visBottom - oy) / th);
  const double x0 = ox + tw * fx, y0 = oy + th * fy;
  const double nxd = std::ceil((visRight - x0) / tw), nyd = std::ceil((visTop - y0) / th);
  if (!(nxd >= 1 && nyd >= 1) || nxd * nyd > double(kMaxTiles)) return;
  const int64_t nx = int64_t(nxd), ny = int64_t(nyd);

  const TFMatrix view = R.State.Matrix;
  if (bitmaps) {
    // The tile rendered once at its device size, drawn into every tile's
    // parallelogram with white left out.
    const platform::PointF a = deviceF(view, {x0, y0 + th, 0}), b = deviceF(view, {x0 + tw, y0 + th, 0}),
                           c = deviceF(view, {x0, y0, 0});
    const double dw = std::hypot(b.x - a.x, b.y - a.y), dh = std::hypot(c.x - a.x, c.y - a.y);
    int32_t pw = int32_t(std::clamp(std::round(dw), 1.0, 4096.0));
    int32_t ph = int32_t(std::clamp(std::round(dh), 1.0, 4096.0));
    // A canvas without pixels of its own keeps every tile's picture: all
    // tiles together get the pixels of one picture the output can show.
    if (!R.Canvas.image()) {
      const double all = double(nx) * double(ny) * pw * ph;
      if (all > kUnrasteredPixels) {
        const double k = std::sqrt(kUnrasteredPixels / all);
        pw = std::max(1, int32_t(pw * k));
        ph = std::max(1, int32_t(ph * k));
      }
    }
    const TFMatrix toPixels = MultiplyMatrices(S->ContentMatrix(tw, th, bw, bh), MakeScaleMatrixXYZ(pw / tw, ph / th, 1));
    std::unique_ptr<TkxTileBitmap> tile = S->CreateBitmap(pw, ph, toPixels, nullptr);
    if (!tile || tile->Image.empty()) return;
    const platform::Image& img = tile->Image;
    platform::Image mask(img.width(), img.height());
    for (int32_t y = 0; y < img.height(); ++y)
      for (int32_t x = 0; x < img.width(); ++x)
        if (!tile->Transparent || img.pixel(x, y) != (tile->TransparentColor & 0xFFFFFF))
          mask.setPixel(x, y, 0xFFFFFF);
    for (int64_t j = ny - 1; j >= 0; --j) {
      const double y = y0 + th * double(j);
      for (int64_t i = 0; i < nx; ++i) {
        const double x = x0 + tw * double(i);
        // The picture's first row is the tile's side at its origin.
        const platform::Point dest[3] = {roundPoint(deviceF(view, {x, y, 0})),
                                         roundPoint(deviceF(view, {x + tw, y, 0})),
                                         roundPoint(deviceF(view, {x, y + th, 0}))};
        R.Canvas.plgBlt(dest, img, 0, 0, img.width(), img.height(), &mask, 0, 0);
      }
    }
    return;
  }

  // The pattern's entities walked with the image's own callbacks, the view
  // shifted to each tile; the draw record comes back afterwards.
  TkxDXFConverter* conv = R.Image.Converter();
  if (!conv) return;
  const TkxIterateState saved = R.State;
  const int32_t colour = R.EntityColor;
  TkxLines* lines = R.CurrentLines;
  struct TRestore {
    TkxRenderer& R;
    const TkxIterateState& State;
    int32_t Colour;
    TkxLines* Lines;
    ~TRestore() {
      R.State = State;
      R.EntityColor = Colour;
      R.CurrentLines = Lines;
      R.SetCanvasColor(Colour, ctPen);
    }
  } restore{R, saved, colour, lines};
  const TFMatrix content = S->ContentMatrix(tw, th, bw, bh);
  const TFMatrix own = S->GetMatrix();
  for (int64_t j = ny - 1; j >= 0; --j) {
    for (int64_t i = 0; i < nx; ++i) {
      const double x = x0 + tw * double(i), y = y0 + th * double(j);
      const TFMatrix place = MultiplyMatrices(content, MakeTranslateMatrixXYZ(x, y, 0));
      R.State = saved;
      R.State.Matrix = MultiplyMatrices(MultiplyMatrices(place, own), view);
      R.State.XScale = R.State.YScale = R.State.Rotation = 0;
      R.State.IsRotated = IsNotSimpleMatrix(R.State.Matrix, false);
      S->Iterate(conv, [this](TkxDXFEntity* E) { return R.EntityProc(E); },
                 [this](TkxDXFEntity* E) { return R.FinishProc(E); });
    }
  }
}

void TFillDrawer::DrawFlatHatch(TkxFlatHatch* E, int32_t Color) {
  R.SetCanvasColor(opaqueColor(Color), ctBrush);
  const TkxIntegerList& parts = E->GetParts();
  const int32_t items = parts.GetCount(), total = E->GetPointCount();
  int32_t k = 0, start = 0;
  while (k < items) {
    const int32_t loops = parts.GetItem(k++);
    // A group without loops ends the list; a damaged one as well.
    if (loops <= 0 || loops > items - k) break;
    Points.clear();
    Counts.clear();
    bool damaged = false;
    for (int32_t b = 0; b < loops; ++b) {
      const int32_t n = parts.GetItem(k++);
      if (n < 0 || n > total - start) {
        damaged = true;
        break;
      }
      for (int32_t i = 0; i < n; ++i) Points.push_back(R.ToDevice(E->GetPoint(start + i)));
      Counts.push_back(n);
      start += n;
    }
    if (damaged) break;
    if (k < items) ++k;  // the group's total
    R.OutPolyPolygon(Points, Counts);
  }
  R.SetCanvasColor(0, ctHollowBrush);
}

void TFillDrawer::DrawWipeout(TkxCADWipeout* E, bool Frame) {
  const TFPointList& pts = E->GetPoints();
  const int32_t n = pts.GetCount();
  if (n < 2) return;
  Points.clear();
  for (int32_t i = 0; i < n; ++i) Points.push_back(R.ToDevice(pts.GetPoint(i)));
  if (n >= 3) {
    const platform::Region region = platform::Region::fromPolygon(Points.data(), n, platform::FillMode::Winding);
    R.Canvas.fillRegion(region, platform::Brush{canvasColor(R.Image.GetBackgroundColor(), 0xFFFFFF),
                                                platform::BrushStyle::Solid, {}});
  }
  if (Frame) {
    Points.push_back(Points.front());
    R.OutPolyline(Points.data(), int32_t(Points.size()));
  }
}

void TFillDrawer::OutlineLoops(TkxCADPolyPolygon* E) {
  for (int32_t k = 0; k < E->GetPolygonCount(); ++k) {
    const TkxLoopPoints loop = E->GetLoop(k);
    if (loop.GetCount() < 2) continue;
    Points.clear();
    for (const TF2DPoint p : loop) Points.push_back(R.ToDevice({p.X, p.Y, 0}));
    R.OutPolyline(Points.data(), int32_t(Points.size()));
  }
}

}  // namespace kxrenderfills

using namespace kxrenderfills;

int32_t TkxRenderer::DrawArea(TkxDXFEntity* E, uint8_t Type) {
  if (!E) return 0;
  TFillDrawer d(*this, Image.GdiPlusAvailable, Image.RenderingToMetafile);
  switch (Type) {
    case ceFlatHatch:
      if (auto* f = kx_cast<TkxFlatHatch>(E)) d.DrawFlatHatch(f, EntityColor);
      break;
    case ceWipeout:
      if (auto* w = kx_cast<TkxCADWipeout>(E)) {
        const TkxDXFConverter* c = Image.Converter();
        d.DrawWipeout(w, !(c && c->HideWipeoutFrames));
      }
      break;
    case ceMPolygon: {
      auto* m = kx_cast<TkxCADMPolygon>(E);
      if (!m) break;
      const int32_t entityColor = EntityColor;
      const TkxColorCAD fc = m->GetFillColor();
      const bool inherited = fc.Kind == 0 && (fc.Value == clByLayer || fc.Value == clByBlock);
      const int32_t fillColor = inherited ? entityColor : ColorCADToRGB(fc, nullptr);
      EntityColor = fillColor;
      SetCanvasColor(fillColor, ctPen);
      d.DrawFill(E, fillColor);
      EntityColor = entityColor;
      SetCanvasColor(entityColor, ctPen);
      d.OutlineLoops(m);
      break;
    }
    default:
      d.DrawFill(E, EntityColor);
      break;
  }
  return 0;
}

void TkxRenderer::OutPolyPolygon(const std::vector<platform::Point>& P, const std::vector<int32_t>& Counts) {
  if (Counts.empty() || P.empty()) return;
  Canvas.polyPolygon(P.data(), Counts.data(), int32_t(Counts.size()));
}

void TkxRenderer::DrawWalk(TkxCADImage& Image, platform::Canvas& Canvas, const TFMatrix& Matrix,
                           const TWalk& Walk) {
  TkxDXFConverter* conv = Image.Converter();
  if (!conv || !Walk) return;
  TkxRenderer r(Image, Canvas);
  r.State.Matrix = Matrix;
  r.State.IsRotated = IsNotSimpleMatrix(Matrix, false);
  const platform::DeviceInfo& dev = Canvas.device();
  struct TRestore {
    TkxCADImage& Img;
    TkxRenderer* Renderer;
    TFMatrix View;
    bool Metafile;
    bool Expand;
    ~TRestore() {
      Img.Renderer = Renderer;
      Img.ViewMatrix = View;
      Img.RenderingToMetafile = Metafile;
      if (Img.Converter()) Img.Converter()->ExpandInserts = Expand;
    }
  } restore{Image, Image.Renderer, Image.ViewMatrix, Image.RenderingToMetafile, conv->ExpandInserts};
  if (dev.widthMM > 0 && dev.width > 0) Image.MillimetersPerPixel = double(dev.widthMM) / dev.width;
  else Image.MillimetersPerPixel = dev.dpiX > 0 ? 25.4 / dev.dpiX : 0;
  Image.ViewMatrix = Matrix;
  Image.RenderingToMetafile = Canvas.role() == platform::CanvasRole::Metafile;
  Image.Renderer = &r;
  r.FontSource = conv;
  r.EntityColor = r.PenColor = r.BrushColor = r.FontColor = Image.GetDefaultColor();
  const platform::Color def(uint32_t(Image.GetDefaultColor()) & 0xFFFFFF);
  Canvas.setPen(platform::Pen{def, 0});
  Canvas.setBrushColor(def);
  Canvas.setTextColor(def);
  Canvas.setTextAlign(platform::TA_BASELINE | platform::TA_LEFT);
  if (Canvas.hasClip()) r.OuterClipRegion = Canvas.state().clip;
  r.ClipBox = Canvas.clipBox();
  conv->ExpandInserts = false;
  TkxIterateStateScope scope(conv, &r.State);
  Walk(conv, [&r](TkxDXFEntity* E) { return r.EntityProc(E); }, [&r](TkxDXFEntity* E) { return r.FinishProc(E); });
}

// ---- the pattern hook ----

namespace kxrenderfills {

// Tiles drawn of patterns, kept for the next fill of the same pattern at the
// same size and scale: a drawing of thousands of shapes filled with one
// pattern draws its tile once, not once a shape. What a tile shows depends
// on the pattern's items (its stamp), the tile's size, the matrix into it
// and how deep in other patterns it is drawn (deeper ones leave out more);
// all of it is the key. Shared by every thread; the least recently used go
// when the tiles together pass kTileCacheBytes or kTileCacheCount.
constexpr std::size_t kTileCacheBytes = std::size_t(64) << 20;
constexpr std::size_t kTileCacheCount = 4096;

struct TTileKey {
  uint64_t Stamp = 0;
  int32_t Width = 0, Height = 0, Depth = 0;
  double Matrix[12] = {};
  bool operator==(const TTileKey& O) const {
    return Stamp == O.Stamp && Width == O.Width && Height == O.Height && Depth == O.Depth &&
           std::memcmp(Matrix, O.Matrix, sizeof Matrix) == 0;
  }
};

struct TTileKeyHash {
  std::size_t operator()(const TTileKey& K) const {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* P, std::size_t N) {
      const auto* b = static_cast<const unsigned char*>(P);
      for (std::size_t i = 0; i < N; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(&K.Stamp, sizeof K.Stamp);
    mix(&K.Width, sizeof K.Width);
    mix(&K.Height, sizeof K.Height);
    mix(&K.Depth, sizeof K.Depth);
    mix(K.Matrix, sizeof K.Matrix);
    return std::size_t(h);
  }
};

class TTileCache {
 public:
  std::shared_ptr<const platform::Image> Find(const TTileKey& K) {
    std::lock_guard<std::mutex> lock(Mutex);
    const auto it = Index.find(K);
    if (it == Index.end()) return nullptr;
    Order.splice(Order.begin(), Order, it->second);
    return it->second->second;
  }
  void Keep(const TTileKey& K, std::shared_ptr<const platform::Image> Tile) {
    const std::size_t bytes = tileBytes(*Tile);
    if (bytes > kTileCacheBytes) return;
    std::lock_guard<std::mutex> lock(Mutex);
    if (Index.count(K)) return;
    Order.emplace_front(K, std::move(Tile));
    Index.emplace(K, Order.begin());
    Bytes += bytes;
    while (!Order.empty() && (Bytes > kTileCacheBytes || Order.size() > kTileCacheCount)) {
      Bytes -= tileBytes(*Order.back().second);
      Index.erase(Order.back().first);
      Order.pop_back();
    }
  }
  std::size_t HeldBytes() {
    std::lock_guard<std::mutex> lock(Mutex);
    return Bytes;
  }

 private:
  static std::size_t tileBytes(const platform::Image& I) {
    return std::size_t(I.stride()) * std::size_t(std::max(I.height(), 0)) + 64;
  }
  using TEntry = std::pair<TTileKey, std::shared_ptr<const platform::Image>>;
  std::mutex Mutex;
  std::list<TEntry> Order;  // the most recently used first
  std::unordered_map<TTileKey, std::list<TEntry>::iterator, TTileKeyHash> Index;
  std::size_t Bytes = 0;
};

TTileCache& tileCache() {
  static TTileCache* cache = new TTileCache;  // never freed: drawing may go on at exit
  return *cache;
}

}  // namespace kxrenderfills

std::size_t PatternTileCacheBytes() { return tileCache().HeldBytes(); }

void RenderFillPattern(const TkxCADStylePattern& Pattern, platform::Image& Target, const TFMatrix& ContentToPixels) {
  if (Target.empty() || PatternDepth >= kMaxPatternDepth) return;
  TInverse2D singular;
  if (!invert2D(ContentToPixels, singular)) return;
  TTileKey key;
  key.Stamp = Pattern.GetStamp();
  key.Width = Target.width();
  key.Height = Target.height();
  key.Depth = PatternDepth;
  static_assert(sizeof(TFMatrix) == sizeof key.Matrix);
  std::memcpy(key.Matrix, &ContentToPixels, sizeof key.Matrix);
  if (auto kept = tileCache().Find(key)) {
    Target = *kept;
    return;
  }
  {
    TPatternDepthScope depth;
    TkxCADImage image;
    platform::RasterCanvas canvas(Target);
    auto& pattern = const_cast<TkxCADStylePattern&>(Pattern);
    TkxRenderer::DrawWalk(image, canvas, ContentToPixels, [&pattern](TkxDXFConverter* C, const TkxIterateProc& P,
                                                       const TkxIterateProc& F) { pattern.Iterate(C, P, F); });
  }
  tileCache().Keep(key, std::make_shared<const platform::Image>(Target));
}

void InstallFillHooks() {
  if (!PatternRenderHook)
    PatternRenderHook = [](const TkxCADStylePattern& Pattern, platform::Image& Target, const TFMatrix& ContentToPixels,
                           const TkxClass*) { RenderFillPattern(Pattern, Target, ContentToPixels); };
}

}  // namespace kv::cad
