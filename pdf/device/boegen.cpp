// Curved figures of the content device: ellipses, arcs, pies, chords and
// rounded rectangles as cubic Bézier segments; solid rectangle fills,
// raster-operation blits without a bitmap and bitmap records.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "pdf/device/inhaltsgeraet.h"

namespace kv::pdf {

namespace {

constexpr double kBogenPi = std::numbers::pi;

// Callers add and subtract in 64 bits first and narrow here, so extreme record coordinates stop at
// the 32-bit limits instead of wrapping to the other side of the page.
int32_t bogenClamp(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Turns a metafile y into a page y. With VerticalOrigin 800, Y = 100 becomes 900 when AxisUp is
// set and 700 otherwise. X needs no such step, so callers pass it on unchanged.
int32_t bogenFlip(const TKPGenericPSDevice& d, int32_t Y) {
  return bogenClamp(d.Stack.AxisUp ? int64_t(d.VerticalOrigin) + Y : int64_t(d.VerticalOrigin) - Y);
}

// Rounded to the nearest integer, halves to the even neighbour, within 32 bits.
int32_t bogenRund(double v) {
  // The clamp runs on the double because converting an out-of-range double to int32_t is
  // undefined; a NaN would slip through the clamp, hence the test first.
  if (!std::isfinite(v)) return 0;
  return int32_t(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
}

// Writes one page coordinate with its fraction kept, scaled by the buffer's Divisor; a Divisor of
// 0 or 1 leaves the value as it is. Ellipse uses this, while the arc figures round to whole units
// through bogenRund.
void bogenReal(TKPGenericPSDevice& d, double v) {
  const int32_t div = d.Buffer.Divisor;
  if (div != 0 && div != 1) v /= div;
  d.Buffer.WriteFloat(3, false, v);
}

}  // namespace

// One segment of at most a quarter turn; the points are page coordinates.
bool TKPGenericPSDevice::AddArcSegment(std::vector<double>& Points, double CX, double CY, double RX,
                                       double RY, double Start, double Sweep) {
  // The segment is built symmetrically about angle 0, from -h to h on the unit circle, then turned
  // to its middle angle a and stretched by the radii. For a quarter turn from 0, c = s = 0.7071
  // and k = 0.3905, so the second point (1.0976, -0.3166) turns into (1, 0.5523), the usual
  // control point of a quarter circle. Sweep must not be 0: s would be 0 and the division would
  // give NaN.
  const double h = Sweep / 2;
  const double s = std::sin(h), c = std::cos(h);
  const double k = 4.0 / 3.0 * (1 - c);
  const double y1 = s - c * k / s;
  const double px[4] = {c, c + k, c + k, c}, py[4] = {-s, -y1, y1, s};
  const double a = Start + h, ca = std::cos(a), sa = std::sin(a);
  const double cyp = FlipYFloat(CY);
  double out[8];
  for (int i = 0; i < 4; ++i) {
    // The added 0.001 also settles exact halves: 10.5 becomes 10.501, which bogenRund takes to 11,
    // where 10.5 itself would go to the even 10.
    out[2 * i] = CX + RX * (ca * px[i] - sa * py[i]) + 0.001;
    out[2 * i + 1] = cyp + RY * (sa * px[i] + ca * py[i]) + 0.001;
    // Points is extended only after all four points pass, so a failed segment leaves the earlier
    // ones intact. ArcError stays set until a caller clears it.
    if (!std::isfinite(out[2 * i]) || !std::isfinite(out[2 * i + 1])) {
      ArcError = true;
      return false;
    }
  }
  // The first segment adds all four points; later ones leave out their start, which is the
  // previous end. A list thus holds 2 + 6n numbers, which is why writers step by 6 from index 2
  // and treat fewer than 8 numbers as nothing to draw.
  Points.insert(Points.end(), out + (Points.empty() ? 0 : 2), out + 8);
  return true;
}

// Gives the points in page coordinates, running with growing angle from `from`. When the state is
// Clockwise the end points change places so that the sweep stays positive; the list then begins at
// the arc's end, and a caller that cares about direction must reverse it, as Arc does.
std::vector<double> TKPGenericPSDevice::ComputeArcPoints(int32_t Left, int32_t Top, int32_t Right,
                                                          int32_t Bottom, int32_t XStart, int32_t YStart,
                                                          int32_t XEnd, int32_t YEnd) {
  std::vector<double> p;
  const double cx = (double(Left) + Right) / 2, cy = (double(Top) + Bottom) / 2;
  // The figure is one unit smaller than its box: Left = 0 and Right = 100 give centre 50 and
  // radius 49.5. A box one unit wide or less gets a tiny positive radius, because a zero would
  // wipe out one argument of atan2 below and lose the direction.
  double rx = (std::fabs(double(Left) - Right) - 1) / 2, ry = (std::fabs(double(Top) - Bottom) - 1) / 2;
  if (!(rx > 0)) rx = 0.00001;
  if (!(ry > 0)) ry = 0.00001;
  // Gives the ellipse's parameter angle, not the plain direction, so that the arc starts where the
  // ray through the given point cuts the ellipse. With rx = 100, ry = 50 and a point 10 right of
  // and 10 above the centre, the result is about 63.4 degrees, which lands at (44.7, 44.7), on the
  // 45-degree ray.
  auto winkel = [&](int32_t x, int32_t y) { return std::atan2((cy - y) * rx, (x - cx) * ry); };
  double from, sweep;
  // Identical start and end points mean the whole ellipse, begun at that angle.
  if (XStart == XEnd && YStart == YEnd) {
    from = winkel(XStart, YStart);
    sweep = 2 * kBogenPi;
  } else {
    double to;
    if (Stack.Current().Clockwise) {
      from = winkel(XEnd, YEnd);
      to = winkel(XStart, YStart);
    } else {
      from = winkel(XStart, YStart);
      to = winkel(XEnd, YEnd);
    }
    sweep = to - from;
    // atan2 jumps at 180 degrees, so an arc across it comes out negative: from 170 to -170 gives
    // -340, corrected to 20. Two different points on the same ray give 0 and so a full turn.
    if (!(sweep > 0)) sweep += 2 * kBogenPi;
    if (sweep > 2 * kBogenPi) sweep = 2 * kBogenPi;
  }
  // A sweep below a quarter turn is a single segment, since seg is then larger than the whole; a
  // longer one is cut into thirds, so 180 degrees become three pieces of 60.
  double seg = sweep < kBogenPi / 2 ? kBogenPi / 2 : std::max(sweep / 3, kBogenPi / 10);
  double rest = sweep;
  // a remainder of rounding size gets no segment of its own
  while (rest > seg * (1 + 1e-9)) {
    if (!AddArcSegment(p, cx, cy, rx, ry, from, seg)) return p;
    rest -= seg;
    from += seg;
  }
  if (rest > 0) AddArcSegment(p, cx, cy, rx, ry, from, rest);
  return p;
}

void TKPGenericPSDevice::Ellipse(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, bool Filled) {
  BeginPathOutput(false);
  SelectFigureState(true, true);
  const double cx = (double(Left) + Right) / 2, cy = (double(Top) + Bottom) / 2;
  double rx = (std::fabs(double(Left) - Right) - 1) / 2, ry = (std::fabs(double(Top) - Bottom) - 1) / 2;
  if (!(rx > 0)) rx = 0.001;
  if (!(ry > 0)) ry = 0.001;
  // The flag must be cleared first: the loop below ignores the return values and relies on one
  // test of ArcError at the end, so that a figure with a failed segment is dropped whole.
  ArcError = false;
  std::vector<double> p;
  double a = 0, rest = 2 * kBogenPi;
  while (rest > kBogenPi / 2) {
    AddArcSegment(p, cx, cy, rx, ry, a, kBogenPi / 2);
    rest -= kBogenPi / 2;
    a += kBogenPi / 2;
  }
  // The loop stops at a quarter turn or less, so the last quarter is normally drawn here; a
  // leftover of mere rounding size is skipped.
  if (rest > 0.0001) AddArcSegment(p, cx, cy, rx, ry, a, rest);
  if (ArcError || p.size() < 8) return;
  bogenReal(*this, p[0]);
  bogenReal(*this, p[1]);
  Buffer.Write("m ");
  for (size_t i = 2; i + 6 <= p.size(); i += 6) {
    for (size_t k = 0; k < 6; ++k) bogenReal(*this, p[i + k]);
    Buffer.Write("c ");
  }
  Buffer.Write("h ");
  MoveToPending = true;
  CurrentPointKnown = false;
  PaintShape(true, Filled);
}

// Writes the segments after the first point, rounded to integers.
static void bogenSegmente(TKPGenericPSDevice& d, const std::vector<double>& p) {
  for (size_t i = 2; i + 6 <= p.size(); i += 6) {
    for (size_t k = 0; k < 6; ++k) d.Buffer.WriteIntCoord(bogenRund(p[i + k]));
    d.Buffer.Write("c ");
  }
}

// A page coordinate back to metafile units (the inverse of the page flip).
static int32_t bogenZurueck(const TKPGenericPSDevice& d, int32_t PageY) {
  // Must mirror bogenFlip branch for branch: with VerticalOrigin 800 and AxisUp off, 100 goes to
  // 700 and 700 comes back as 100.
  return bogenClamp(d.Stack.AxisUp ? int64_t(PageY) - d.VerticalOrigin : int64_t(d.VerticalOrigin) - PageY);
}

void TKPGenericPSDevice::Arc(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t XStart,
                             int32_t YStart, int32_t XEnd, int32_t YEnd, bool ArcTo) {
  BeginPathOutput(false);
  SelectFigureState(true, false);
  bool gespiegelt = false;
  // Here the arc's two points are mirrored about the box's middle height. Mirroring reverses the
  // sense of rotation, so start and end also change places. With the middle at 50, start (100, 20)
  // and end (0, 30) become start (0, 70) and end (100, 80).
  if (!Stack.Flipped && Stack.Current().MapMode == 3) {
    const int32_t cyi = int32_t((int64_t(Top) + Bottom) / 2);
    const int32_t ys = bogenClamp(2 * int64_t(cyi) - YStart), ye = bogenClamp(2 * int64_t(cyi) - YEnd);
    std::swap(XStart, XEnd);
    YStart = ye;
    YEnd = ys;
    gespiegelt = true;
  }
  std::vector<double> p = ComputeArcPoints(Left, Top, Right, Bottom, XStart, YStart, XEnd, YEnd);
  // Puts the path back in order from start to end after the exchange in ComputeArcPoints, which
  // ArcTo needs for its joining line and new current point. Reversing the point pairs leaves the
  // curve itself unchanged, as a cubic segment read backwards has its control points swapped.
  if (Stack.Current().Clockwise && !gespiegelt && p.size() >= 2) {
    std::vector<double> r;
    r.reserve(p.size());
    for (size_t i = p.size(); i >= 2; i -= 2) {
      r.push_back(p[i - 2]);
      r.push_back(p[i - 1]);
    }
    p.swap(r);
  }
  if (p.size() < 8) return;
  // With this ROP2 the path gets only moves, no line or curve, yet the current point still
  // advances below.
  const bool nop = Stack.Current().ROP2 == 11;
  if (ArcTo) {
    // the line from the current point to the arc's start
    writeIntPoint(CurrentX, bogenFlip(*this, CurrentY), "m ");
    if (!nop) writeIntPoint(bogenRund(p[0]), bogenRund(p[1]), "l ");
  } else {
    writeIntPoint(bogenRund(p[0]), bogenRund(p[1]), "m ");
  }
  const int32_t ex = bogenRund(p[p.size() - 2]), ey = bogenRund(p[p.size() - 1]);
  if (nop)
    writeIntPoint(ex, ey, "m ");
  else
    bogenSegmente(*this, p);
  // The current point is kept in metafile units, so the rounded page y is flipped back. Taking the
  // rounded end rather than the exact one lets the next line begin exactly where the written curve
  // stops.
  if (ArcTo) {
    CurrentX = ex;
    CurrentY = bogenZurueck(*this, ey);
    CurrentPointKnown = true;
    MoveToPending = false;
  } else {
    MoveToPending = true;
    CurrentPointKnown = false;
  }
  PaintShape(true, false);
  // a continued figure starts again at the arc's end
  if (ArcTo) MoveToPending = true;
}

void TKPGenericPSDevice::AngleArc(int32_t X, int32_t Y, uint32_t Radius, float StartAngle, float SweepAngle) {
  BeginPathOutput(false);
  // a record's angles may be anything a float holds: like the screen's
  // player, the sweep goes at most twice round and nothing is drawn for
  // angles that are no numbers
  if (!std::isfinite(StartAngle) || !std::isfinite(SweepAngle)) return;
  const double sweep = std::clamp(double(SweepAngle), -720.0, 720.0);
  double start = double(StartAngle) / 360 * 2 * kBogenPi, rest = sweep / 360 * 2 * kBogenPi;
  if (rest < 0) rest += 2 * kBogenPi;
  double r = double(Radius);
  if (!(r > 0)) r = 0.001;
  std::vector<double> p;
  // A failed segment ends the loop and also blocks the remainder after it; segments already
  // gathered are still drawn.
  ArcError = false;
  while (rest > kBogenPi / 2) {
    if (!AddArcSegment(p, X, Y, r, r, start, kBogenPi / 2)) break;
    rest -= kBogenPi / 2;
    start += kBogenPi / 2;
  }
  if (!ArcError && rest >= 0.0001) AddArcSegment(p, X, Y, r, r, start, rest);
  // Tested before pending output is painted and the state is selected, so an empty arc leaves both
  // alone.
  if (p.size() < 8) return;
  if (PathDepth <= 0) PaintPending();
  SelectFigureState(true, false);
  // The arc is always joined to the current point by a line. A new move is written only when one
  // is pending; otherwise the open path already stands there.
  if (MoveToPending) writeIntPoint(CurrentX, bogenFlip(*this, CurrentY), "m ");
  MoveToPending = false;
  writeIntPoint(bogenRund(p[0]), bogenRund(p[1]), "l ");
  bogenSegmente(*this, p);
  CurrentX = bogenRund(p[p.size() - 2]);
  CurrentY = bogenZurueck(*this, bogenRund(p[p.size() - 1]));
  MoveToPending = true;
  CurrentPointKnown = false;
  PaintShape(true, false);
}

void TKPGenericPSDevice::Pie(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t XStart,
                             int32_t YStart, int32_t XEnd, int32_t YEnd) {
  BeginPathOutput(false);
  // The sum is formed in 64 bits because two large coordinates could overflow 32; the division
  // drops a half, so 0 and 101 give 50.
  const int32_t cxi = int32_t((int64_t(Left) + Right) / 2);
  const int32_t cyi = bogenFlip(*this, int32_t((int64_t(Top) + Bottom) / 2));
  // The order of the points is not reversed for Clockwise as in Arc: the outline is closed, so
  // both directions enclose the same area.
  const std::vector<double> p = ComputeArcPoints(Left, Top, Right, Bottom, XStart, YStart, XEnd, YEnd);
  if (p.size() < 8) return;
  if (PathDepth <= 0) PaintPending();
  SelectFigureState(true, true);
  writeIntPoint(cxi, cyi, "m ");
  writeIntPoint(bogenRund(p[0]), bogenRund(p[1]), "l ");
  bogenSegmente(*this, p);
  writeIntPoint(cxi, cyi, "l ");
  MoveToPending = true;
  CurrentPointKnown = false;
  PaintShape(true, true);
}

// The arc closed by its chord, filled with the brush and stroked with the pen.
void TKPGenericPSDevice::Chord(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t XStart,
                               int32_t YStart, int32_t XEnd, int32_t YEnd) {
  BeginPathOutput(false);
  const std::vector<double> p = ComputeArcPoints(Left, Top, Right, Bottom, XStart, YStart, XEnd, YEnd);
  if (p.size() < 8) return;
  if (PathDepth <= 0) PaintPending();
  SelectFigureState(true, true);
  writeIntPoint(bogenRund(p[0]), bogenRund(p[1]), "m ");
  bogenSegmente(*this, p);
  // This operator draws the chord itself, closing the path from the arc's end to its start.
  Buffer.Write("h ");
  MoveToPending = true;
  CurrentPointKnown = false;
  PaintShape(true, true);
}

void TKPGenericPSDevice::RoundRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                                   int32_t CornerWidth, int32_t CornerHeight) {
  BeginPathOutput(false);
  SelectFigureState(true, true);
  // Integer division comes first, so the corner radius is always even: CornerWidth 22 gives w4 = 5
  // and w2 = 10. With Right = 100 the top edge then ends at 90, the control point lies at 95 and
  // the curve meets the right side at 100.
  const int64_t w4 = CornerWidth / 4, h4 = CornerHeight / 4, w2 = 2 * w4, h2 = 2 * h4;
  const int64_t T = bogenFlip(*this, Top), B = bogenFlip(*this, Bottom), L = Left, R = Right;
  // Corner sums stay in 64 bits until here. A null operator writes bare operands, so two such
  // points and the one carrying "c " form a single curve.
  auto pt = [&](int64_t x, int64_t y, const char* op) { writeIntPoint(bogenClamp(x), bogenClamp(y), op); };
  pt(L + w2, T, "m ");
  pt(R - w2, T, "l ");
  pt(R - w2 + w4, T, nullptr);
  pt(R, T - h4, nullptr);
  pt(R, T - h2, "c ");
  pt(R, B + h2, "l ");
  pt(R, B + h2 - h4, nullptr);
  pt(R - w2 + w4, B, nullptr);
  pt(R - w2, B, "c ");
  pt(L + w2, B, "l ");
  pt(L + w2 - w4, B, nullptr);
  pt(L, B + h2 - h4, nullptr);
  pt(L, B + h2, "c ");
  pt(L, T - h2, "l ");
  pt(L, T - h2 + h4, nullptr);
  pt(L + w2 - w4, T, nullptr);
  pt(L + w2, T, "c ");
  MoveToPending = true;
  CurrentPointKnown = false;
  PaintShape(true, true);
}

// X and PageY are already page coordinates; nothing is flipped here, so a caller with a metafile y
// must pass it through bogenFlip first.
void TKPGenericPSDevice::writeIntPoint(int32_t X, int32_t PageY, const char* Op) {
  Buffer.WriteIntCoord(X);
  Buffer.WriteIntCoord(PageY);
  if (Op) Buffer.Write(Op);
}

// ---------------------------------------------------------------- fills and blits

void TKPGenericPSDevice::FillRectColor(int32_t X, int32_t Y, int32_t Width, int32_t Height, TColor Color) {
  if ((platform::colorToRGB(Color) & 0xFFFFFF) == 0xFFFFFF && HasMode(kpWhiteBrushIsTransparent)) return;
  BeginPathOutput(false);
  Buffer.Write("q ");
  const TKPDCStackVar& S = Stack.Current();
  // This hatch case takes the brush's own colour and ignores the Color argument; the other two
  // cases use Color.
  if (S.BrushStyle == 4 && S.BrushHatch != 0) {
    SetPatternFill(&Buffer, 70000, int32_t(S.BrushHatch), S.BrushColor);
  } else if (S.BrushStyle == 2) {
    SetPatternFill(&Buffer, int32_t(S.BrushHatch), 0, Color);
  } else {
    // the fill colour is written afresh: the Q below gives the old one back
    TKPColorRecord rec = FillColorRec;
    Buffer.WriteColor(Color, rec, "", 1);
  }
  Buffer.WriteIntCoord(X);
  Buffer.WriteIntCoord(bogenFlip(*this, Y));
  Buffer.WriteIntCoord(Width);
  // The rectangle starts at its flipped top edge, so without AxisUp the height must be negative to
  // extend down the page: Y = 100, Height = 50 and origin 800 give 700 and -50, covering 650 to
  // 700.
  Buffer.WriteIntCoord(Stack.AxisUp ? Height : bogenClamp(-int64_t(Height)));
  Buffer.Write("re f Q ");
}

// Keeps fractions, which FillRectColor cannot, but always fills with the plain colour: brush
// patterns and the transparent-white mode are not consulted.
void TKPGenericPSDevice::FillRectColorF(TColor Color, float X, float Y, float Width, float Height) {
  BeginPathOutput(false);
  Buffer.Write("q ");
  TKPColorRecord rec = FillColorRec;
  Buffer.WriteColor(Color, rec, "", 1);
  Buffer.WriteCoord(X);
  Buffer.WriteCoord(float(FlipYFloat(Y)));
  Buffer.WriteCoord(Width);
  Buffer.WriteCoord(Stack.AxisUp ? Height : -Height);
  Buffer.Write("re f Q ");
}

void TKPGenericPSDevice::PatBlt(int32_t X, int32_t Y, int32_t Width, int32_t Height, uint32_t Rop) {
  // An X of 15 means 1.5 units here. The operation 0xA000C9, handled further down for whole units,
  // draws nothing in this mode.
  if (Stack.TenthUnits) {
    // coordinates in tenths of a unit: the fill keeps their fractions
    const float x = float(X / 10.0), y = float(Y / 10.0), w = float(Width / 10.0), h = float(Height / 10.0);
    switch (Rop) {
      case 0x42: FillRectColorF(0, x, y, w, h); return;
      case 0xFF0062: FillRectColorF(0xFFFFFF, x, y, w, h); return;
      case 0xF00021:
        if (!HasMode(kpNoBITBLTFillRect)) FillRectColorF(Stack.Current().BrushColor, x, y, w, h);
        return;
      default: return;
    }
  }
  switch (Rop) {
    case 0x42: FillRectColor(X, Y, Width, Height, 0); return;
    case 0xFF0062: FillRectColor(X, Y, Width, Height, 0xFFFFFF); return;
    case 0xF00021:
      if (!HasMode(kpNoBITBLTFillRect)) FillRectColor(X, Y, Width, Height, Stack.Current().BrushColor);
      return;
    // Drawn only for a brush of style 4; other brushes leave the page as it is.
    case 0xA000C9:
      if (Stack.Current().BrushStyle == 4) {
        BeginPathOutput(false);
        SelectPenBrush(false, true, &Buffer);
        FillRectColor(X, Y, Width, Height, Stack.Current().BrushColor);
      }
      return;
    default: return;
  }
}

void TKPGenericPSDevice::StretchDIBits(int32_t XDest, int32_t YDest, int32_t WidthDest, int32_t HeightDest,
                                       int32_t XSrc, int32_t YSrc, int32_t WidthSrc, int32_t HeightSrc,
                                       const uint8_t* Bits, const uint8_t* BitmapInfo, uint32_t Usage,
                                       uint32_t Rop, bool Alpha) {
  if (!Bits || !BitmapInfo) return;
  BeginPathOutput(false);
  // Nothing is drawn for this operation, but BeginPathOutput has already run by then, unlike in
  // the null case above.
  if (Rop == 0xEE0086) return;
  // The flag is a side channel to WriteDIBImage and is cleared right after the call, so it cannot
  // leak into the next image.
  if (!Alpha && (Rop == 0x8800C6 || Rop == 0xBB0226)) TransparentBitmap = true;
  // Mind the argument order: XSrc comes before the destination rectangle and YSrc after it.
  // BitmapInfo + 40 points just past a header of BITMAPINFOHEADER size.
  WriteDIBImage(true, XSrc, float(XDest), float(YDest), float(WidthDest), float(HeightDest), YSrc, WidthSrc,
                HeightSrc, HasMode(kpDontCropBitmaps) ? 0 : 1, Bits, BitmapInfo, BitmapInfo + 40, int32_t(Rop),
                Alpha ? 8 : 0);
  TransparentBitmap = false;
}

}  // namespace kv::pdf
