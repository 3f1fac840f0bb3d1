/*
 * Keeps the drawing state behind GDI-style device calls and turns it into the matrices used to
 * place output on a page measured in points. Handles index a list of device objects, and selecting
 * a font, brush or pen copies its values into the top level of a stack of states, which SaveDC and
 * RestoreDC push and pop. Setters for mapping mode, window, viewport and world transform store
 * values and mark the level as changed; UpdateTransform later builds M and L from them. The stack
 * also writes results such as VerticalOrigin and TextAngle back to its owner, so M, L and the Y
 * flipping helpers are current only after UpdateTransform has run on the latest change.
 */
#include "pdf/device/geraetekontext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace kv::pdf {

// Points are row vectors, so the result applies A first and then B. With A moving by dx 10 and B
// scaling x by 2, the combined dx is 10 * 2 = 20; swapping the arguments would give 10.
TKPMatrix MultiplyTransform(const TKPMatrix& A, const TKPMatrix& B) {
  TKPMatrix r;
  r.m11 = A.m11 * B.m11 + A.m12 * B.m21;
  r.m12 = A.m11 * B.m12 + A.m12 * B.m22;
  r.m21 = A.m21 * B.m11 + A.m22 * B.m21;
  r.m22 = A.m21 * B.m12 + A.m22 * B.m22;
  r.dx = A.dx * B.m11 + A.dy * B.m21 + B.dx;
  r.dy = A.dx * B.m12 + A.dy * B.m22 + B.dy;
  return r;
}

void SwapInt(int32_t& A, int32_t& B) { std::swap(A, B); }

// The product is formed in 64 bits, so two 32-bit factors cannot overflow it. Division truncates
// toward zero (7 * 1 / 2 gives 3) and the quotient is clamped, so 2000000000 * 2 / 1 returns
// INT32_MAX. A zero denominator throws instead of returning a marker value.
int32_t MulDivInt(int32_t Value, int32_t Num, int32_t Denom) {
  if (Denom == 0) throw std::domain_error("Division by zero");
  int64_t q = int64_t(Value) * Num / Denom;
  return int32_t(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}

// ---------------------------------------------------------------- objects

std::string ColorName(TColor Color) {
  // Red sits in the lowest byte and blue in the third, which is why 0x0000FF is clRed and 0xFF0000
  // is clBlue.
  static const struct {
    TColor c;
    const char* n;
  } names[] = {{0x000000, "clBlack"}, {0x000080, "clMaroon"}, {0x008000, "clGreen"},
               {0x008080, "clOlive"}, {0x800000, "clNavy"},   {0x800080, "clPurple"},
               {0x808000, "clTeal"},  {0x808080, "clGray"},   {0xC0C0C0, "clSilver"},
               {0x0000FF, "clRed"},   {0x00FF00, "clLime"},   {0x00FFFF, "clYellow"},
               {0xFF0000, "clBlue"},  {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"},
               {0xFFFFFF, "clWhite"}};
  for (const auto& e : names)
    if (e.c == Color) return e.n;
  // Colours outside the table come out as eight hex digits, for example 0x123456 as $00123456.
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%08X", unsigned(Color));
  return buf;
}

std::string TKPBasicGDIObject::Describe() const {
  return std::string(ClassName()) + "[" + std::to_string(Serial) + "]";
}

std::string TKPDvFont::Describe() const {
  return TKPBasicGDIObject::Describe() + " " + FaceName + " height:" +
         std::to_string(LogFont.lfHeight);
}

std::string TKPDvBrush::Describe() const {
  return TKPBasicGDIObject::Describe() + " style:" + std::to_string(Style) +
         " hatch:" + std::to_string(Hatch) + " color:" + ColorName(Color);
}

std::string TKPDvPen::Describe() const {
  return TKPBasicGDIObject::Describe() + " style:" + std::to_string(Style) +
         " color:" + ColorName(Color) + " width:" + std::to_string(Width);
}

// Builds the stock objects first, so that they take the lowest handles: one empty entry, six
// brushes, three pens and one font fill handles 0 to 10, and stockCount_ becomes 11. Handles from
// stockCount_ upward belong to the user and can be deleted.
TKPGenericDeviceObjects::TKPGenericDeviceObjects() {
  level_ = 0;
  list_.push_back(std::make_unique<TKPBasicGDIObject>());  // handle 0: selects nothing
  // NewObject returns a handle, so the object is fetched again through list_. The cast holds
  // because the kind passed in decides the class created.
  auto brush = [&](TColor c, uint8_t style) {
    int32_t h = NewObject(gdiBrush);
    auto* b = static_cast<TKPDvBrush*>(list_[size_t(h)].get());
    b->Color = c;
    b->Style = style;
    return h;
  };
  auto pen = [&](TColor c, uint8_t style) {
    int32_t h = NewObject(gdiPen);
    auto* p = static_cast<TKPDvPen*>(list_[size_t(h)].get());
    p->Color = c;
    p->Style = style;
    p->Width = 1;
    return h;
  };
  stock_.fill(0);
  stock_[0] = brush(0xFFFFFF, 0);
  stock_[1] = brush(0xC0C0C0, 0);
  stock_[2] = brush(0x808080, 0);
  stock_[3] = brush(0x808080, 0);
  stock_[4] = brush(0x000000, 0);
  stock_[5] = brush(0xFFFFFF, 1);
  stock_[6] = pen(0xFFFFFF, 0);
  stock_[7] = pen(0x000000, 0);
  stock_[8] = pen(0xFFFFFF, 5);
  int32_t f = NewObject(gdiFont);
  auto* font = static_cast<TKPDvFont*>(list_[size_t(f)].get());
  font->LogFont.lfHeight = -10;
  const char16_t arial[] = u"Arial";
  // The array end lies behind the terminating zero, so the terminator is copied with the name.
  std::copy(std::begin(arial), std::end(arial), font->LogFont.lfFaceName);
  font->FaceName = "Arial";
  // Seven stock font numbers share this one object. Numbers 14 and 17 keep the 0 from the fill
  // above.
  for (int n : {9, 10, 11, 12, 13, 15, 16}) stock_[size_t(n)] = f;
  stockCount_ = int32_t(list_.size());
  level_ = 1;
}

// Creates the class that matches Kind and hands ownership to the list. An unknown kind throws
// before the serial or the list is touched.
int32_t TKPGenericDeviceObjects::NewObject(uint8_t Kind) {
  std::unique_ptr<TKPBasicGDIObject> o;
  switch (Kind) {
    case gdiNone: o = std::make_unique<TKPBasicGDIObject>(); break;
    case gdiFont: o = std::make_unique<TKPDvFont>(); break;
    case gdiBrush: o = std::make_unique<TKPDvBrush>(); break;
    case gdiPen: o = std::make_unique<TKPDvPen>(); break;
    case gdiPalette: o = std::make_unique<TKPDvPalette>(); break;
    default: throw std::logic_error("Object was not created");
  }
  o->Kind = Kind;
  // Serials keep counting up while handles are reused, so two objects that held the same handle in
  // turn can still be told apart in Describe.
  o->Serial = ++serial_;
  return AddObject(std::move(o));
}

// The handle is the index in list_. Freed slots are reused last in, first out: after deleting 12
// and then 13, the next object gets 13 and the one after it 12.
int32_t TKPGenericDeviceObjects::AddObject(std::unique_ptr<TKPBasicGDIObject> Object) {
  int32_t h;
  if (!free_.empty()) {
    h = free_.back();
    free_.pop_back();
    list_[size_t(h)] = std::move(Object);
  } else {
    h = int32_t(list_.size());
    list_.push_back(std::move(Object));
  }
  list_[size_t(h)]->Handle = h;
  return h;
}

// Returns null for a handle out of range and also for a deleted slot that has not been refilled.
// The list keeps ownership, so the pointer dies with DeleteObject or ClearUserObjects.
TKPBasicGDIObject* TKPGenericDeviceObjects::GetObject(int32_t Handle) const {
  if (Handle < 0 || Handle >= int32_t(list_.size())) return nullptr;
  return list_[size_t(Handle)].get();
}

int32_t TKPGenericDeviceObjects::StockObject(int32_t Number) const {
  return Number >= 0 && Number <= 17 ? stock_[size_t(Number)] : 0;
}

void TKPGenericDeviceObjects::ClearUserObjects() {
  list_.resize(size_t(stockCount_));
  // The free list holds user handles, which now lie past the end of list_. If they stayed,
  // AddObject would write outside the list.
  free_.clear();
}

// Stock handles are refused. A second delete of the same handle finds an empty slot and returns
// false, which keeps a handle from entering free_ twice and being given to two objects.
bool TKPGenericDeviceObjects::DeleteObject(int32_t Handle) {
  if (Handle < stockCount_ || Handle >= int32_t(list_.size()) || !list_[size_t(Handle)])
    return false;
  list_[size_t(Handle)].reset();
  free_.push_back(Handle);
  return true;
}

// ---------------------------------------------------------------- levels

TKPLogFont TKPDCStackVar::defaultFont() {
  TKPLogFont f;
  f.lfHeight = 10;
  const char16_t arial[] = u"Arial";
  std::copy(std::begin(arial), std::end(arial), f.lfFaceName);
  return f;
}

// Copies a level but lets Dest keep its own DocColor, DocFlags and TextDrawBytes. They are set
// aside first because the whole-struct assignment overwrites them; in Push this means a new level
// starts with the defaults for these fields.
void AssignState(TKPDCStackVar& Dest, const TKPDCStackVar& Source) {
  if (&Dest == &Source) return;
  const TColor docColor = Dest.DocColor;
  const uint8_t docFlags = Dest.DocFlags;
  uint8_t drawBytes[3];
  std::copy(std::begin(Dest.TextDrawBytes), std::end(Dest.TextDrawBytes), drawBytes);
  Dest = Source;
  Dest.DocColor = docColor;
  Dest.DocFlags = docFlags;
  std::copy(std::begin(drawBytes), std::end(drawBytes), Dest.TextDrawBytes);
  // Marks the traits as not valid for the copy, even if they were valid in Source.
  Dest.TraitsValid = 0;
}

// Creates a default level when the stack is empty, so callers can rely on having one. Fetch the
// reference again after a Push or Pop, since the top level is then a different one.
TKPDCStackVar& TKPDCStack::Current() {
  if (levels_.empty()) levels_.emplace_back();
  return levels_.back();
}

// Returns the new depth, or 0 when MaxDepth is reached and nothing was pushed. On an empty stack
// it just creates the first level and returns 1.
int32_t TKPDCStack::Push() {
  if (Depth() >= MaxDepth) return 0;
  if (levels_.empty()) {
    levels_.emplace_back();
  } else {
    TKPDCStackVar v;
    AssignState(v, levels_.back());
    levels_.push_back(std::move(v));
  }
  return Depth();
}

void TKPDCStack::Pop(int32_t Count) {
  if (Count <= 0) return;
  // Asking for more levels than exist empties the stack; Invalidate then goes through Current,
  // which puts one default level back.
  const size_t n = std::min(size_t(Count), levels_.size());
  levels_.resize(levels_.size() - n);
  Invalidate();
}

void TKPDCStack::Clear() {
  levels_.clear();
  LogResX = LogResY = 96;
  B = TKPMatrix{};
  FrameOriginX = FrameOriginY = 0;
  TextScaleX = 1.0L;
  AxisUp = false;
  Mirrored = false;
  // Has to come after levels_.clear(), because the flags must land on the fresh level that Current
  // creates.
  Invalidate();
  Current().Clockwise = 0;
}

void TKPDCStack::Invalidate() {
  auto& c = Current();
  c.StateChanged = 1;
  c.FontMatrixChanged = 1;
}

void TKPDCStack::SetResolution(int32_t XRes, int32_t YRes) {
  if (XRes <= 0 || YRes <= 0) return;
  // Scales device dots to points at 72 per inch: 96 dots per inch gives 0.75. The guard above
  // keeps zero and negative resolutions out of the division.
  B = TKPMatrix{72.0f / XRes, 0, 0, 72.0f / YRes, 0, 0};
  Current().StateChanged = 1;
}

// Rebuilds M, from logical units to page points, and L, from logical to device units, out of the
// top level. It does nothing while the level is unchanged. While Frozen is set it also returns,
// but StateChanged stays set, so the work is done on the first call after that.
void TKPDCStack::UpdateTransform() {
  TKPDCStackVar& v = Current();
  if (!v.StateChanged || Frozen) return;
  TKPDeviceContext* dev = Owner;
  M = B;
  L = TKPMatrix{};
  TextScaleX = 1.0L;
  Mirrored = Flipped = ReducedWindow = false;
  if (dev) dev->ContentDivisor = dev->DefaultContentDivisor;

  if (v.MapMode == 7 || v.MapMode == 8) {
    int32_t wx = v.WindowExtX, wy = v.WindowExtY;
    // This exact extent pair is scaled down by ten before the ratios are formed, giving 3360 and
    // 4750, and ReducedWindow records it. The extents stored in the level stay as they were.
    if (wx == 33600 && wy == 47504) {
      ReducedWindow = true;
      wx = int32_t(std::nearbyint(wx / 10.0));
      wy = int32_t(std::nearbyint(wy / 10.0));
    }
    // The ratio is logical units per device unit, and a zero extent on either side counts as 1 to
    // avoid a division by zero. Window 1000 over viewport 500 gives 2, so a B.m11 of 0.75 becomes
    // an M.m11 of 0.375.
    double a = (wx == 0 || v.ViewportExtX == 0) ? 1.0 : double(wx) / v.ViewportExtX;
    double b = (wy == 0 || v.ViewportExtY == 0) ? 1.0 : double(wy) / v.ViewportExtY;
    // Mode 7 uses one ratio for both axes, and the larger one makes the window fit: ratios 2 and 4
    // both become 4.
    if (v.MapMode == 7) a = b = std::max(a, b);
    M.m11 = float(M.m11 / a);
    L.m11 = float(1 / a);
    M.m22 = float(M.m22 / b);
    L.m22 = float(1 / b);
  }
  Flipped = M.m22 < 0;
  // The viewport origin is in device units and scales with B, while the window origin is in
  // logical units and scales with the finished M.m11. With origins 40 and 100 and factors 0.75 and
  // 0.375 the offset is 30 - 37.5 = -7.5.
  M.dx = v.ViewportOrgX * B.m11 + M.dx - v.WindowOrgX * M.m11;
  L.dx = v.ViewportOrgX - v.WindowOrgX * L.m11;
  // The window origin is subtracted when Y grows downward and added when it grows upward: origin
  // 100 at a factor of 0.75 gives -75 or +75.
  const float sign = AxisUp ? 1.0f : -1.0f;
  M.dy = v.ViewportOrgY * B.m22 + M.dy + sign * v.WindowOrgY * M.m22;
  L.dy = v.ViewportOrgY + sign * v.WindowOrgY * L.m22;

  bool pageStep = true;
  if (v.WorldInUse) {
    const TKPMatrix& W = v.World;
    // Both offsets need the M from before the world transform, so they are taken before the
    // product replaces it.
    const float t1 = W.dx * M.m11 + M.dx;
    const float t2 = W.dy * M.m22 + M.dy;
    M = MultiplyTransform(W, M);
    L = MultiplyTransform(W, L);
    M.dx = t1;
    if (t2 != 0) {
      M.dy = t2 - PageHeight;
      if (dev) dev->VerticalOrigin = 0;
      // The page height has already been taken off M.dy here; without this the block below would
      // subtract it a second time.
      pageStep = false;
    }
  }
  if (pageStep) {
    if (dev && dev->InForm) {
      // Inside a form the page height stays out of M and is turned into logical units for FlipY
      // instead: 600 points at a factor of 0.75 give an origin of 800.
      dev->VerticalOrigin = M.m22 != 0 ? int32_t(std::nearbyint(PageHeight / M.m22)) : 0;
      dev->PageFlipOffset = 0;
    } else {
      M.dy -= PageHeight;
      if (dev) {
        dev->PageFlipOffset = PageHeight;
        dev->VerticalOrigin = 0;
      }
    }
  }
  v.StateChanged = 0;
  // R depends on Flipped and Mirrored, which were just recalculated, so the cached font matrix is
  // stale too.
  v.FontMatrixChanged = 1;
  // An axis with both factors at zero would collapse the output, so it gets a tiny scale. This
  // runs before Mirrored is set, which therefore sees the replaced values.
  if (M.m11 == 0 && M.m12 == 0) M.m11 = 0.001f;
  if (M.m22 == 0 && M.m21 == 0) M.m22 = 0.001f;
  Mirrored = M.m22 < 0 && M.m11 > 0;
}

namespace {
// A hostile matrix can give NaN or values far outside 32 bits.
int32_t ganzzahlbegrenzt(double v) {
  if (!std::isfinite(v)) return 0;
  // Rounding comes before the range tests, so a value that rounds past the limit is still caught
  // before the cast.
  v = std::nearbyint(v);
  if (v > 2147483647.0) return INT32_MAX;
  if (v < -2147483648.0) return INT32_MIN;
  return int32_t(v);
}
}  // namespace

// Inverts L by its determinant and rounds to whole units. With both factors 0.5, no shear and dx
// 10, X 60 becomes (60 - 10) / 0.5 = 100. L is read as it stands, so UpdateTransform must have run
// before. If L cannot be inverted, X and Y stay unchanged.
void TKPDCStack::DeviceToLogical(int32_t& X, int32_t& Y) const {
  const double det = double(L.m11) * L.m22 - double(L.m12) * L.m21;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return;
  const double x = X - double(L.dx), y = Y - double(L.dy);
  X = ganzzahlbegrenzt((L.m22 * x - L.m21 * y) / det);
  Y = ganzzahlbegrenzt((L.m11 * y - L.m12 * x) / det);
}

// Same inverse as for points but without the offsets, because a distance does not move with the
// origin.
void TKPDCStack::DeviceToLogicalVector(int32_t& X, int32_t& Y) const {
  const double det = double(L.m11) * L.m22 - double(L.m12) * L.m21;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return;
  const double x = X, y = Y;
  X = ganzzahlbegrenzt((L.m22 * x - L.m21 * y) / det);
  Y = ganzzahlbegrenzt((L.m11 * y - L.m12 * x) / det);
}

// Returns the rotation for the selected font, reusing R until the escapement or the transform
// changes. UpdateTransform has to run first, since it sets Mirrored and Flipped and may mark the
// font matrix as changed.
const TKPMatrix& TKPDCStack::FontMatrix() {
  UpdateTransform();
  TKPDCStackVar& v = Current();
  if (!v.FontMatrixChanged && R.m11 != 0) return R;
  const int32_t e = v.Font.lfEscapement;
  if (e != 0 || Mirrored) {
    // Escapement counts tenths of a degree, so 900 / 1800 * pi is a quarter turn.
    const double angle = e / 1800.0 * std::numbers::pi;
    const float c = float(std::cos(angle)), s = float(std::sin(angle));
    const bool plus = Flipped || (Mirrored && (e == 2700 || e == -900));
    R = TKPMatrix{c, s, plus ? s : -s, c, 0, 0};
    if (Owner) {
      Owner->TextAngle = angle;
      Owner->RotationActive = true;
    }
  } else {
    R = TKPMatrix{};
    if (Owner) {
      Owner->TextAngle = 0;
      Owner->RotationActive = false;
    }
  }
  v.FontMatrixChanged = 0;
  return R;
}

// ---------------------------------------------------------------- device

TKPDeviceContext::TKPDeviceContext() : Stack(this) {}

// Only sets flags; several setters in a row therefore cost one rebuild in UpdateTransform.
void TKPDeviceContext::changed() {
  Stack.Current().StateChanged = 1;
  TransformDirty = true;
}

namespace {
using Pt = TKPDeviceContext::Pt;
// Old is filled in even when the new pair equals the stored one. The false result then spares the
// caller from invalidating the transform.
bool setPair(int32_t& a, int32_t& b, int32_t X, int32_t Y, Pt* Old) {
  if (Old) *Old = Pt{a, b};
  if (a == X && b == Y) return false;
  a = X;
  b = Y;
  return true;
}
}  // namespace

void TKPDeviceContext::SetWindowExt(int32_t X, int32_t Y, Pt* Old) {
  auto& v = Stack.Current();
  if (setPair(v.WindowExtX, v.WindowExtY, X, Y, Old)) changed();
}

void TKPDeviceContext::SetWindowOrg(int32_t X, int32_t Y, Pt* Old) {
  auto& v = Stack.Current();
  if (setPair(v.WindowOrgX, v.WindowOrgY, X, Y, Old)) changed();
}

void TKPDeviceContext::SetViewportExt(int32_t X, int32_t Y, Pt* Old) {
  auto& v = Stack.Current();
  if (setPair(v.ViewportExtX, v.ViewportExtY, X, Y, Old)) {
    v.ViewportExtSet = 1;
    changed();
  }
}

void TKPDeviceContext::SetViewportOrg(int32_t X, int32_t Y, Pt* Old) {
  auto& v = Stack.Current();
  if (setPair(v.ViewportOrgX, v.ViewportOrgY, X, Y, Old)) changed();
}

void TKPDeviceContext::ScaleViewportExt(int32_t XNum, int32_t XDenom, int32_t YNum,
                                        int32_t YDenom, Pt* Old) {
  auto& v = Stack.Current();
  if (Old) *Old = Pt{v.ViewportExtX, v.ViewportExtY};
  // Both results are computed before either is stored, so a zero denominator that throws leaves
  // the extents as they were.
  const int32_t x = MulDivInt(v.ViewportExtX, XNum, XDenom);
  const int32_t y = MulDivInt(v.ViewportExtY, YNum, YDenom);
  v.ViewportExtX = x;
  v.ViewportExtY = y;
  v.StateChanged = 1;
}

void TKPDeviceContext::ScaleWindowExt(int32_t XNum, int32_t XDenom, int32_t YNum,
                                      int32_t YDenom, Pt* Old) {
  auto& v = Stack.Current();
  if (Old) *Old = Pt{v.WindowExtX, v.WindowExtY};
  const int32_t x = MulDivInt(v.WindowExtX, XNum, XDenom);
  const int32_t y = MulDivInt(v.WindowExtY, YNum, YDenom);
  v.WindowExtX = x;
  v.WindowExtY = y;
  v.StateChanged = 1;
}

// Returns the previous mode. Modes 2 to 6 have a fixed number of units per inch and Y growing
// upward, whatever the device resolution; an unchanged mode returns early without recalculating B.
int32_t TKPDeviceContext::SetMapMode(int32_t Mode) {
  auto& v = Stack.Current();
  const int32_t old = v.MapMode;
  if (old == Mode) return old;
  v.MapMode = Mode;
  auto metric = [&](int32_t res) {
    Stack.LogResX = Stack.LogResY = res;
    Stack.AxisUp = true;
  };
  switch (Mode) {
    case 1:
      Stack.LogResX = Stack.DevResX;
      Stack.LogResY = Stack.DevResY;
      Stack.AxisUp = false;
      break;
    case 2: metric(254); break;
    case 3: metric(2540); break;
    case 4: metric(100); break;
    case 5: metric(1000); break;
    case 6: metric(1440); break;
    default: Stack.AxisUp = false; break;
  }
  v.SavedAxisUp = Stack.AxisUp;
  changed();
  // B holds points per logical unit: mode 2 with 254 units per inch gives about 0.283 and mode 6
  // with 1440 gives 0.05, each times the scale factor.
  if (Stack.LogResX > 0) Stack.B.m11 = float(72.0L / Stack.LogResX * Stack.ScaleX);
  if (Stack.LogResY > 0) Stack.B.m22 = float(72.0L / Stack.LogResY * Stack.ScaleY);
  return old;
}

void TKPDeviceContext::SetWorldTransform(float eM11, float eM12, float eM21, float eM22,
                                         float eDx, float eDy) {
  // The offset limit applies after this division, so a divisor of 10 allows offsets just under
  // 4960000. The tests below are written as a negated less-than so that a NaN offset, which fails
  // every comparison, is rejected too.
  const double s = ContentDivisor == 0 ? 1.0 : double(ContentDivisor);
  // Offsets this far out come from broken records; they would throw the page away.
  if (!(std::fabs(eDx / s) < 496000) || !(std::fabs(eDy / s) < 496000)) return;
  // a matrix with NaN or infinite factors is a broken record too
  if (!std::isfinite(eM11) || !std::isfinite(eM12) || !std::isfinite(eM21) || !std::isfinite(eM22)) return;
  auto& v = Stack.Current();
  v.World = TKPMatrix{eM11, eM12, eM21, eM22, eDx, eDy};
  v.WorldInUse = 1;
  changed();
}

void TKPDeviceContext::ModifyWorldTransform(const TKPMatrix& Transform, int32_t Mode) {
  if (!std::isfinite(Transform.m11) || !std::isfinite(Transform.m12) || !std::isfinite(Transform.m21) ||
      !std::isfinite(Transform.m22) || !std::isfinite(Transform.dx) || !std::isfinite(Transform.dy))
    return;
  auto& v = Stack.Current();
  switch (Mode) {
    case 1:
      v.World = TKPMatrix{};
      v.WorldInUse = 0;
      break;
    case 2:
      // Mode 2 applies the new transform before the existing one and mode 3 after it. If World
      // scales by 2 without offset and Transform only moves by 10, mode 2 gives dx 20 and mode 3
      // gives dx 10.
      v.World = MultiplyTransform(Transform, v.World);
      v.WorldInUse = 1;
      break;
    case 3:
      v.World = MultiplyTransform(v.World, Transform);
      v.WorldInUse = 1;
      break;
    default:
      return;
  }
  changed();
}

int32_t TKPDeviceContext::CreatePen(uint32_t Style, int32_t Width, TColor Color) {
  const int32_t h = Objects.NewObject(gdiPen);
  auto* p = static_cast<TKPDvPen*>(Objects.GetObject(h));
  p->Style = int32_t(Style) <= 6 ? uint8_t(Style & 0xF) : 0;
  p->Width = Width;
  p->Color = Color;
  // Cap and join are read from separate bits, and the flag tested first wins if both of a pair are
  // set. A Style of 0x2200 gives end cap 2 and join 1.
  p->EndCap = (Style & 0x100) ? 1 : (Style & 0x200) ? 2 : 0;
  p->Join = (Style & 0x1000) ? 2 : (Style & 0x2000) ? 1 : 0;
  return h;
}

int32_t TKPDeviceContext::CreateBrush(uint32_t Style, TColor Color, uint32_t Hatch) {
  const int32_t h = Objects.NewObject(gdiBrush);
  auto* b = static_cast<TKPDvBrush*>(Objects.GetObject(h));
  // Style 4 is turned into hatch 2 before the solid test, so with HatchBrushIsSolid set it becomes
  // solid black like other brushes with a nonzero hatch.
  if (Style == 4) {
    Style = 2;
    Hatch = 2;
  }
  if (HatchBrushIsSolid && Hatch != 0) {
    Style = 0;
    Hatch = 0;
    Color = 0;
  }
  b->Style = uint8_t(Style);
  b->Color = Color;
  b->Hatch = Hatch;
  return h;
}

int32_t TKPDeviceContext::CreatePatternBrush(int32_t Pattern, TColor Color) {
  const int32_t h = Objects.NewObject(gdiBrush);
  auto* b = static_cast<TKPDvBrush*>(Objects.GetObject(h));
  // Here Hatch carries the pattern number rather than a hatch kind; style 4 tells the two apart,
  // since CreateBrush never stores a 4 that was passed to it.
  b->Style = 4;
  b->Hatch = uint32_t(Pattern);
  b->Color = Color;
  return h;
}

int32_t TKPDeviceContext::CreatePalette(int32_t Count, const uint32_t* Entries) {
  const int32_t h = Objects.NewObject(gdiPalette);
  auto* p = static_cast<TKPDvPalette*>(Objects.GetObject(h));
  // A negative count becomes 0. Entries must hold at least Count values, which are copied; a null
  // pointer gives a palette filled with zeros.
  p->Count = std::max(Count, 0);
  if (Entries) p->Entries.assign(Entries, Entries + p->Count);
  else p->Entries.assign(size_t(p->Count), 0);
  return h;
}

int32_t TKPDeviceContext::CreateFont(const TKPLogFont& LogFont) {
  const int32_t h = Objects.NewObject(gdiFont);
  auto* f = static_cast<TKPDvFont*>(Objects.GetObject(h));
  f->LogFont = LogFont;
  int32_t& e = f->LogFont.lfEscapement;
  e %= 3600;  // same as adding or subtracting 3600 until in range, without the loop
  // The remainder keeps the sign of the input, so -900 stays -900 and becomes 2700 here, while
  // 4500 has already become 900.
  if (e < 0) e += 3600;
  for (char16_t c : LogFont.lfFaceName) {
    if (c == 0) break;
    // Only the low byte of each UTF-16 unit is kept, so names outside Latin-1 do not survive as
    // text.
    f->FaceName += char(c & 0xFF);
  }
  return h;
}

// Makes the object current and returns the handle it replaces; an unusable handle returns 0 and
// changes nothing. Fonts, brushes and pens are copied by value, so deleting the object later
// leaves the selected values in place.
int32_t TKPDeviceContext::SelectObject(int32_t Handle) {
  TKPBasicGDIObject* o = Objects.GetObject(Handle);
  if (!o || o->Kind == gdiNone) return 0;
  auto& v = Stack.Current();
  int32_t old = 0;
  switch (o->Kind) {
    case gdiFont: {
      auto* f = static_cast<TKPDvFont*>(o);
      old = v.FontHandle;
      v.FontHandle = Handle;
      // Must be compared before the copy below overwrites v.Font, or a change of angle would go
      // unnoticed and FontMatrix would keep the old rotation.
      if (v.Font.lfEscapement != f->LogFont.lfEscapement) {
        v.FontMatrixChanged = 1;
        TextStateDirty = true;
      }
      // the numeric fields; the face name is taken as text
      std::copy_n(reinterpret_cast<const unsigned char*>(&f->LogFont), 28,
                  reinterpret_cast<unsigned char*>(&v.Font));
      v.FaceName = f->FaceName.empty() ? std::string("Arial") : f->FaceName;
      v.TraitsValid = 0;
      FontSelected();
      break;
    }
    case gdiBrush: {
      auto* b = static_cast<TKPDvBrush*>(o);
      old = v.BrushHandle;
      v.BrushHandle = Handle;
      v.BrushStyle = b->Style;
      v.BrushColor = b->Color;
      v.BrushHatch = b->Hatch;
      break;
    }
    case gdiPen: {
      auto* p = static_cast<TKPDvPen*>(o);
      old = v.PenHandle;
      v.PenHandle = Handle;
      v.PenWidth = p->Width;
      v.PenStyle = p->Style;
      v.PenColor = p->Color;
      v.PenEndCap = p->EndCap;
      v.PenJoin = p->Join;
      // The flags tell later drawing code that the pen is no longer the one used so far, so a
      // running polyline is not carried on with it.
      OpenPolyline = false;
      WriterPenChanged = true;
      break;
    }
    case gdiPalette:
      old = v.PaletteHandle;
      v.PaletteHandle = Handle;
      break;
  }
  return old;
}

// Returns the previous handle even when the new one is rejected, unlike SelectObject, which
// returns 0 then.
int32_t TKPDeviceContext::SelectPalette(int32_t Handle) {
  auto& v = Stack.Current();
  const int32_t old = v.PaletteHandle;
  TKPBasicGDIObject* o = Objects.GetObject(Handle);
  if (o && o->Kind == gdiPalette) v.PaletteHandle = Handle;
  return old;
}

int32_t TKPDeviceContext::SetBkMode(int32_t Mode) {
  auto& v = Stack.Current();
  const int32_t old = v.BkOpaque ? 2 : 0;
  v.BkOpaque = Mode == 2;
  return old;
}

int32_t TKPDeviceContext::SetPolyFillMode(int32_t Mode) {
  auto& v = Stack.Current();
  const int32_t old = v.Winding ? 2 : 0;
  v.Winding = Mode == 2;
  return old;
}

uint32_t TKPDeviceContext::SetTextAlign(uint32_t Flags) {
  auto& v = Stack.Current();
  const uint32_t old = v.TextAlign;
  v.TextAlign = Flags;
  // Turns the flag groups into single bits; no bit set means left and top. Flags 25 gives 0x20 for
  // the position update plus 1 for baseline, so 0x21, and 30 gives 4 plus 1, so 5.
  uint8_t bits = 0;
  if (Flags & 1) bits |= 0x20;          // update current position
  if ((Flags & 6) == 6) bits |= 4;      // centre
  else if ((Flags & 6) == 2) bits |= 0x10;  // right
  if ((Flags & 24) == 24) bits |= 1;    // baseline
  else if ((Flags & 24) == 8) bits |= 2;  // bottom
  v.AlignBits = bits;
  return old;
}

TColor TKPDeviceContext::SetTextColor(TColor Color) {
  return std::exchange(Stack.Current().TextColor, Color);
}

TColor TKPDeviceContext::SetBkColor(TColor Color) {
  return std::exchange(Stack.Current().BkColor, Color);
}

int32_t TKPDeviceContext::SetROP2(int32_t Mode) { return std::exchange(Stack.Current().ROP2, Mode); }

void TKPDeviceContext::SetArcDirection(int32_t Dir) { Stack.Current().Clockwise = Dir == 2; }

void TKPDeviceContext::SetMiterLimit(float Limit) {
  // NaN needs its own test, because std::max with NaN as first argument would return the NaN.
  Stack.Current().MiterLimit = std::isnan(Limit) ? 1.0f : std::max(Limit, 1.0f);
}

void TKPDeviceContext::SetBrushOrg(int32_t X, int32_t Y, Pt* Old) {
  auto& v = Stack.Current();
  if (Old) *Old = Pt{v.BrushOrgX, v.BrushOrgY};
  v.BrushOrgX = X;
  v.BrushOrgY = Y;
}

void TKPDeviceContext::SetTextJustification(int32_t Extra, int32_t Count) {
  JustifyExtra = Extra;
  JustifyCount = Count;
}

void TKPDeviceContext::IntersectClipRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  if (Left < 0 && Top <= 0) return;
  SetClipRects(1, Left, Top, Right, Bottom, 0, nullptr);
}

void TKPDeviceContext::AbortPath() {
  // Ends when EndPath returns false, so EndPath must keep reporting true only while there is
  // something left to close.
  while (EndPath()) {
  }
}

int32_t TKPDeviceContext::SaveDC() {
  // AxisUp belongs to the whole stack and not to a level, so it is stored in the level before Push
  // copies it; RestoreDC reads it back from there.
  Stack.Current().SavedAxisUp = Stack.AxisUp;
  return Stack.Push();
}

// Relative is a negative count, so -2 drops two levels.
void TKPDeviceContext::RestoreDC(int32_t Relative) {
  // The bottom level is the state in use, not a saved one: a restore past
  // the saved levels keeps it instead of falling back to the defaults.
  for (int32_t i = Relative; i < 0 && Stack.Depth() > 1; ++i) {
    Stack.Pop(1);
    if (SaveCount > 0) --SaveCount;
  }
  auto& v = Stack.Current();
  Stack.AxisUp = v.SavedAxisUp;
  v.StateChanged = 1;
  const int32_t mode = v.MapMode;
  // Mode -1 gets past the early return in SetMapMode. LogRes, AxisUp and B are shared by all
  // levels and may still reflect the dropped one, so they have to be worked out again for the
  // restored mode.
  v.MapMode = -1;
  SetMapMode(mode);
  TransformDirty = true;
  TextStateDirty = true;
}

// Cuts off the fraction (2.9 becomes 2) and clamps to a range symmetric around zero, so the result
// can be negated without overflow. NaN and infinity become 0.
int32_t HeldInside32(double V) {
  if (!std::isfinite(V)) return 0;
  return int32_t(std::clamp(V, -2147483647.0, 2147483647.0));
}

// Works in double so that the sum cannot overflow 32 bits before it is clamped. With
// VerticalOrigin 800, Y 100 gives 900 when the axis points up and 700 when it points down.
int32_t TKPDeviceContext::FlipY(int32_t Y) const {
  return HeldInside32(Stack.AxisUp ? double(VerticalOrigin) + Y : double(VerticalOrigin) - Y);
}

double TKPDeviceContext::FlipYFloat(double Y) const {
  return Stack.AxisUp ? VerticalOrigin + Y : VerticalOrigin - Y;
}

// Undoes FlipY within the clamped range: with origin 800, the 900 from an upward axis and the 700
// from a downward one both come back as 100.
int32_t TKPDeviceContext::RelativeY(int32_t Y) const {
  return HeldInside32(Stack.AxisUp ? double(Y) - VerticalOrigin : double(VerticalOrigin) - Y);
}

}  // namespace kv::pdf
