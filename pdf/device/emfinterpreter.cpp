/*
 * Plays an enhanced metafile held in memory onto a device. PlayEMF checks the header, works out
 * the resolutions and the base matrix in Stack, then walks the records and hands them one by one
 * to dispatch. That method decodes fields by byte offset and calls the drawing, state and object
 * methods of the device; handleMap_ turns the object indices of the file into device handles.
 * points_, handleMap_ and data_ are shared by the helpers and hold content just for the length of
 * one walk. A bad header throws, while a damaged record ends the walk and still closes the
 * metafile.
 */
#include "pdf/device/emfinterpreter.h"

#include "platform/codepage.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace kv::pdf {

namespace {

// Clamps before the cast, because converting an out-of-range double to int32_t is undefined; NaN
// and infinities give 0. In the default rounding mode ties go to the even neighbour: 2.5 gives 2
// and 3.5 gives 4.
int32_t roundEven(double v) {
  if (!std::isfinite(v)) return 0;
  if (v > 2147483647.0) return INT32_MAX;
  if (v < -2147483648.0) return INT32_MIN;
  return int32_t(std::nearbyint(v));
}

// Assembled byte by byte, so p needs no alignment and the host byte order does not matter. The
// caller must guarantee four readable bytes.
uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Short date and time of a day count since 30.12.1899.
std::string stampText(double stamp) {
  const double days = std::floor(stamp);
  // 25569 is the number of days from 30.12.1899 to 1.1.1970, where time_t starts. A stamp of
  // 25569.5 prints as 01.01.1970 12:00.
  std::time_t t = std::time_t((days - 25569.0) * 86400.0);
  std::tm tm{};
  gmtime_r(&t, &tm);
  int32_t secs = int32_t((stamp - days) * 86400.0 + 0.5);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d", tm.tm_mday, tm.tm_mon + 1,
                tm.tm_year + 1900, (secs / 3600) % 24, (secs / 60) % 60);
  return buf;
}

// Saved device values, restored however the walk ends.
struct Saved {
  // Lives on the stack of PlayEMF, so its destructor runs on a normal return and on a throw alike.
  // A field of Stack that PlayEMF starts to change must be added to both the constructor and the
  // destructor, or the change leaks into later drawing.
  TKPGenericDevice& d;
  int32_t logX, logY, devX, devY, frameX, frameY, resX, resY, pageX, pageH;
  TKPMatrix base;
  long double scaleX, scaleY;
  explicit Saved(TKPGenericDevice& dev)
      : d(dev), logX(dev.Stack.LogResX), logY(dev.Stack.LogResY), devX(dev.Stack.DevResX),
        devY(dev.Stack.DevResY), frameX(dev.Stack.FrameOriginX), frameY(dev.Stack.FrameOriginY),
        resX(dev.DeviceResX), resY(dev.DeviceResY), pageX(dev.Stack.PageOriginX),
        pageH(dev.Stack.PageHeight), base(dev.Stack.B), scaleX(dev.Stack.ScaleX),
        scaleY(dev.Stack.ScaleY) {}
  ~Saved() {
    d.Stack.LogResX = logX;
    d.Stack.LogResY = logY;
    d.Stack.DevResX = devX;
    d.Stack.DevResY = devY;
    d.Stack.FrameOriginX = frameX;
    d.Stack.FrameOriginY = frameY;
    d.Stack.PageOriginX = pageX;
    d.Stack.PageHeight = pageH;
    d.Stack.B = base;
    d.Stack.ScaleX = scaleX;
    d.Stack.ScaleY = scaleY;
    d.DeviceResX = resX;
    d.DeviceResY = resY;
    // Resolution and scale have just changed back, so text state set up during the walk no longer
    // matches them.
    d.TextStateDirty = true;
  }
};

constexpr uint32_t kHeaderMin = 88;  // up to the device size in millimetres

// A bitmap header with its colour table and bits: the devices read the
// rows the header announces, so those must lie inside the record.
bool bitmapFits(const uint8_t* bmi, uint32_t cbBmi, uint32_t cbBits) {
  if (cbBmi < 40 || cbBits == 0) return false;
  const int64_t w = int32_t(le32(bmi + 4)), h = int32_t(le32(bmi + 8));
  const uint32_t bpp = uint32_t(bmi[14] | (bmi[15] << 8)), compression = le32(bmi + 16);
  // Height may be negative, which marks rows stored top-down. INT32_MIN is refused because it has
  // no positive 32-bit counterpart.
  if (w <= 0 || h == 0 || h == INT32_MIN) return false;
  if (bpp <= 8) {
    uint64_t colours = le32(bmi + 32);
    // A count of zero, or one too large for the depth, means the full table. At 8 bits that is 256
    // entries, so the header part needs 40 + 1024 = 1064 bytes.
    if (colours == 0 || colours > (1u << bpp)) colours = 1u << bpp;
    if (uint64_t(40) + colours * 4 > cbBmi) return false;
  }
  if (compression != 0 && compression != 3) return true;  // the decoder checks its input
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  // Rows are padded to 32 bits: 10 pixels at 24 bits are 240 bits, so (240 + 31) / 32 * 4 = 32
  // bytes. With positive 32-bit sizes and at most 32 bits per pixel the product below cannot wrap
  // in 64 bits.
  const uint64_t stride = (uint64_t(w) * bpp + 31) / 32 * 4;
  return stride * uint64_t(h < 0 ? -h : h) <= cbBits;
}

}  // namespace

// Mixes the three low bytes separately; 0 yields A and 100 yields B, with the top byte cleared.
// The division truncates toward zero, so halfway from 0 to 255 is 127 but from 255 to 0 is 128.
// Value must stay within 0 to 100, otherwise a channel can wrap in the uint8_t cast.
TColor BlendColor(TColor A, TColor B, int32_t Value) {
  TColor out = 0;
  for (int s = 0; s < 24; s += 8) {
    const int32_t a = int32_t((A >> s) & 0xFF), b = int32_t((B >> s) & 0xFF);
    out |= TColor(uint8_t(a + (b - a) * Value / 100)) << s;
  }
  return out;
}

TKPGenericDevice::TKPGenericDevice() {
  Modes = modeBit(kpClipRectSupport) | modeBit(kpArabicAlwaysAsOutline);
  ModesEx = 0;
}

void TKPGenericDevice::DebugOutput(const std::string& Line) { std::fprintf(stderr, "%s\n", Line.c_str()); }

// A field beyond the end of the record reads as 0 instead of failing. Handlers rely on this for
// optional or cut-off fields, so they need their own fits check wherever 0 would be mistaken for
// real data.
uint32_t TKPGenericDevice::Record::u32(uint32_t off) const {
  return fits(off, 4) ? le32(p + off) : 0;
}

float TKPGenericDevice::Record::f32(uint32_t off) const {
  const uint32_t v = u32(off);
  float f;
  // Copies the bits instead of casting the pointer, which would break the aliasing rules.
  std::memcpy(&f, &v, 4);
  return f;
}

// Paths nest by counting: a shape drawn while a path is open raises PathDepth and lowers it again
// through EndPath, leaving the outer path open.
void TKPGenericDevice::BeginPath(uint8_t Kind) {
  ++PathDepth;
  PathKind = Kind;
}

// Returns true while an outer path is still open. Closing an inner level also closes its figure;
// closing the outermost one only resets depth and kind, and a call without an open path changes
// nothing.
bool TKPGenericDevice::EndPath() {
  if (PathDepth > 1) {
    CloseFigure();
    --PathDepth;
  } else if (PathDepth == 1) {
    PathDepth = 0;
    PathKind = 0;
  }
  return PathDepth > 0;
}

// The high bit marks a stock object, so 0x80000005 asks for stock object 5. Other values index the
// table of this metafile, and 0 comes back for an index outside it.
int32_t TKPGenericDevice::HandleToObject(uint32_t Index) const {
  if (Index & 0x80000000u) return Objects.StockObject(int32_t(Index & 0x7FFFFFFFu));
  return Index < handleMap_.size() ? handleMap_[Index] : 0;
}

bool TKPGenericDevice::isNullPen() {
  const uint8_t s = Stack.Current().PenStyle;
  return s == 5 || s == 6;
}

// Returns what BeginMetafile answered, or false for null Data. With MeasureOnly it stops before
// the first record, once size and page origin are worked out. The two local guards undo the shared
// state on every way out, including the throws for a bad header.
bool TKPGenericDevice::PlayEMF(const uint8_t* Data, uint32_t Size, int32_t X, int32_t Y,
                               int32_t Width, int32_t Height, bool MeasureOnly, int32_t XRes,
                               int32_t YRes) {
  Saved saved(*this);
  struct Cleanup {
    TKPGenericDevice& d;
    ~Cleanup() {
      d.handleMap_.clear();
      d.points_.clear();
      d.data_ = nullptr;
      d.size_ = 0;
    }
  } cleanup{*this};
  handleMap_.clear();
  points_.clear();
  clipPushed_ = false;
  bool result = false;
  if (!Data) return result;

  // The size test must come first: it covers the fixed header fields read below, the last of which
  // ends at byte 88.
  if (Size < kHeaderMin || le32(Data) != 1 || le32(Data + 40) != 0x464D4520u)
    throw std::runtime_error("This is not a valid EMF-File");
  const uint32_t headerSize = le32(Data + 4);
  if (headerSize < kHeaderMin || headerSize > Size || headerSize % 4 != 0)
    throw std::runtime_error("This is not a valid EMF-File");
  data_ = Data;
  size_ = Size;
  auto h = [&](uint32_t off) { return int32_t(le32(Data + off)); };
  const TKPRect bounds{h(8), h(12), h(16), h(20)};
  const TKPRect frame{h(24), h(28), h(32), h(36)};
  // The count includes the header, which is why the record loop starts at 1.
  recordCount_ = le32(Data + 52);
  const uint16_t handles = uint16_t(Data[56] | (Data[57] << 8));
  const int32_t devPxX = h(72), devPxY = h(76), devMmX = h(80), devMmY = h(84);

  TKPRect rect = bounds;
  Stack.ScaleX = Stack.ScaleY = 1.0L;
  const int32_t devResX = DeviceResX > 0 ? DeviceResX : 72;
  const int32_t devResY = DeviceResY > 0 ? DeviceResY : 72;
  if (bounds.Right != 0 && frame.Bottom != 0) {
    // An explicit resolution wins, then the one from the reference device, then 96. A device 1920
    // pixels and 508 mm wide gives 1920 / (508 / 25.4) = 96.
    auto res = [](int32_t given, int32_t px, int32_t mm) -> float {
      if (given > 0) return float(given);
      if (mm == 0) return 96.0f;
      return float(double(px) / (double(mm) / 25.4));
    };
    float resX = res(XRes, devPxX, devMmX), resY = res(YRes, devPxY, devMmY);
    // Written as a negated comparison so that NaN is caught together with zero and negative
    // values.
    if (!(resX > 0) || !std::isfinite(resX)) resX = 96.0f;
    if (!(resY > 0) || !std::isfinite(resY)) resY = 96.0f;
    // At least 1, because these values become divisors further down.
    const int32_t rX = std::max(1, roundEven(resX)), rY = std::max(1, roundEven(resY));
    Stack.LogResX = Stack.DevResX = rX;
    Stack.LogResY = Stack.DevResY = rY;
    double frameW = std::fabs(double(frame.Right) - frame.Left);
    double frameH = std::fabs(double(frame.Bottom) - frame.Top);
    // A zero frame size forces the unscaled branches below, so Width and Height have no effect in
    // this mode.
    if (HasMode(kpMetaIsDOTNETEMF)) frameW = frameH = 0;
    double scaleX, scaleY;
    if (Width > 0 && frameW != 0) {
      // The frame is in hundredths of a millimetre, 2540 to the inch. With Width 144 at 72 units
      // per inch the target is 5080; over a frame 2540 wide the scale is 2, and at 96 dpi rect
      // becomes 192 wide.
      scaleX = roundEven(double(Width) * 2540.0 / devResX) / frameW;
      rect.Left = roundEven(double(X) / devResX * rX);
      rect.Right = roundEven(rect.Left + double(Width) / devResX * rX);
    } else {
      rect.Left = roundEven(frame.Left / 2540.0 * rX);
      rect.Right = roundEven(frame.Right / 2540.0 * rX);
      // Cancels the rounding of the resolution: multiplied by 72 / resX in the matrix, it leaves
      // 72 / rX.
      scaleX = resX / rX;
    }
    if (Height > 0 && frameH != 0) {
      scaleY = roundEven(double(Height) * 2540.0 / devResY) / frameH;
      rect.Top = roundEven(double(Y) / devResY * rY);
      rect.Bottom = roundEven(rect.Top + double(Height) / devResY * rY);
    } else {
      rect.Top = roundEven(frame.Top / 2540.0 * rY);
      rect.Bottom = roundEven(frame.Bottom / 2540.0 * rY);
      scaleY = resY / rY;
    }
    Stack.B = TKPMatrix{float(72.0 / resX * scaleX), 0, 0, float(72.0 / resY * scaleY),
                        float(X * 72.0 / resX), float(Y * 72.0 / resY)};
  } else {
    // Without usable bounds or frame the bounds stay as the picture size and only the device size
    // sets the resolution; Width, Height, XRes and YRes are not used.
    double resX = 96, resY = 96;
    if (devMmX != 0 && devMmY != 0) {
      resX = roundEven(devPxX / (devMmX / 25.4));
      resY = roundEven(devPxY / (devMmY / 25.4));
      if (resX < 1) resX = 96;
      if (resY < 1) resY = 96;
    }
    Stack.B = TKPMatrix{float(72.0 / resX), 0, 0, float(72.0 / resY),
                        float(X * double(devResX) / resX), float(Y * double(devResY) / resY)};
    Stack.LogResX = roundEven(resX);
    Stack.LogResY = roundEven(resY);
  }
  // Moves the frame corner to the origin. A frame starting at 254, a tenth of an inch, gives -9.6
  // at 96 dpi and is rounded to -10.
  Stack.FrameOriginX = roundEven(-double(frame.Left) * Stack.LogResX / 2540.0);
  Stack.FrameOriginY = roundEven(-double(frame.Top) * Stack.LogResY / 2540.0);
  Stack.Current().ViewportExtX = Stack.LogResX;
  Stack.Current().ViewportExtY = Stack.LogResY;

  result = BeginMetafile(roundEven(double(rect.Right) - rect.Left),
                         roundEven(double(rect.Bottom) - rect.Top), Stack.LogResX,
                         Stack.LogResY);
  // Read after BeginMetafile, so whatever that call does to the page origin and height is included
  // in the sum. A frame origin of -10 at 96 dpi is -7.5 points and shifts the origin by -8.
  Stack.PageOriginX = roundEven(double(Stack.PageOriginX) +
                                std::nearbyint(double(Stack.FrameOriginX) * 72.0 / Stack.LogResX));
  Stack.PageHeight = roundEven(double(Stack.PageHeight) -
                               std::nearbyint(double(Stack.FrameOriginY) * 72.0 / Stack.LogResY));
  if (MeasureOnly) return result;

  SetMapMode(0);
  SaveCount = 0;
  // One slot more than the announced handles, so an index equal to that number is still valid.
  // Empty slots hold 0.
  handleMap_.assign(size_t(handles) + 1, 0);

  uint32_t offset = headerSize;
  uint32_t remaining = Size - headerSize;  // what follows the header
  for (uint32_t i = 1; i < recordCount_ && !Abort; ++i) {
    Record r;
    // A record needs its type and size, and its size must cover them.
    if (remaining < 8 || le32(Data + offset + 4) < 8 || le32(Data + offset + 4) > remaining) {
      EMFError = true;
      LastDebugLine = "PDF engine detected problem in EMF data [rec " + std::to_string(i) + "] " +
                      stampText(TimeStamp);
      DebugOutput(LastDebugLine);
      break;
    }
    r.p = Data + offset;
    r.type = le32(r.p);
    r.size = le32(r.p + 4);
    r.offset = offset;
    remaining -= r.size;
    offset += r.size;
    // Type 14 is the end record; anything after it is ignored.
    if (r.type == 14) break;
    dispatch(r);
    // Set after dispatch, so a handler sees whether the record before its own was a move or a
    // line.
    LastWasLine = r.type == 54 || r.type == 27;
  }
  // Reached after the end record, an abort or a damaged record alike, so output still pending is
  // written before the metafile is closed.
  FlushPending();
  EndMetafile(result);
  return result;
}

// Replaces points_ with count pairs, either signed 16-bit or 32-bit. The length is multiplied in
// 64 bits, so a huge count fails the check instead of wrapping. On false points_ is empty and
// nothing may be drawn from it. In the small form the bytes FE FF 05 00 give the point (-2, 5).
bool TKPGenericDevice::readPoints(const Record& r, uint32_t off, uint32_t count, bool small) {
  points_.clear();
  const uint32_t each = small ? 4 : 8;
  if (count == 0 || !r.fits(off, uint64_t(count) * each)) return false;
  points_.resize(count);
  for (uint32_t k = 0; k < count; ++k) {
    const uint8_t* q = r.p + off + k * each;
    if (small) {
      points_[k].x = int16_t(q[0] | (q[1] << 8));
      points_[k].y = int16_t(q[2] | (q[3] << 8));
    } else {
      points_[k].x = int32_t(le32(q));
      points_[k].y = int32_t(le32(q + 4));
    }
  }
  return true;
}

// The record holds the number of parts at 24, the number of points at 28, one count per part from
// 32, then all points in a row. With two parts the points start at 40.
void TKPGenericDevice::polyPoly(const Record& r, bool small, bool polygons) {
  const uint32_t parts = r.u32(24), total = r.u32(28);
  const uint64_t countsEnd = 32 + uint64_t(parts) * 4;
  if (parts == 0 || !r.fits(32, uint64_t(parts) * 4)) return;
  if (!readPoints(r, uint32_t(countsEnd), total, small)) return;
  // The parts must add up to no more than the points.
  uint64_t sum = 0;
  for (uint32_t k = 0; k < parts; ++k) sum += r.u32(32 + k * 4);
  // The 64-bit sum cannot wrap, so passing this test proves that every slice taken from pts below
  // lies inside it. Points left over are ignored.
  if (sum > total) {
    points_.clear();
    return;
  }
  // A copy, so the slices stay valid even if points_ changes during the drawing calls.
  const std::vector<Pt> pts = points_;
  // Small polygons inside an open path only add their figures to it. The other forms open a nested
  // level of their own.
  const bool addOnly = polygons && small && PathDepth > 0;
  if (!addOnly) BeginPath(polygons ? (isNullPen() ? 3 : 2) : 1);
  uint32_t at = 0;
  for (uint32_t k = 0; k < parts; ++k) {
    const uint32_t n = r.u32(32 + k * 4);
    if (polygons)
      Polygon(pts.data() + at, int32_t(n));
    else
      Polyline(pts.data() + at, int32_t(n), false, true, true);
    at += n;
  }
  if (!addOnly) {
    EndPath();
    // Paints only when no outer path is open; otherwise the figures wait for the record that
    // paints that path.
    if (PathDepth == 0) PaintPath(true, polygons);
  }
  points_.clear();
}

void TKPGenericDevice::bitmapBlt(const Record& r) {
  const uint32_t offBmi = r.u32(84), cbBmi = r.u32(88), offBits = r.u32(92), cbBits = r.u32(96);
  const int32_t x = r.i32(24), y = r.i32(28), cx = r.i32(32), cy = r.i32(36);
  const uint32_t rop = r.u32(40);
  // No bits in the record means an operation without a source, which needs only the brush and the
  // target rectangle.
  if (offBits == 0) {
    PatBlt(x, y, cx, cy, rop);
    return;
  }
  if (!r.fits(offBmi, cbBmi) || !r.fits(offBits, cbBits) ||
      !bitmapFits(r.p + offBmi, cbBmi, cbBits))
    return;
  const int32_t w = int32_t(r.u32(offBmi + 4)), hh = int32_t(r.u32(offBmi + 8));
  // An image that cannot be drawn is dropped and the walk goes on with the next record.
  try {
    StretchDIBits(x, y, cx, cy, 0, 0, w, hh, r.p + offBits, r.p + offBmi, 777, rop, false);
  } catch (...) {
  }
}

void TKPGenericDevice::gradientFill(const Record& r) {
  const uint32_t vertices = r.u32(24), shapes = r.u32(28);
  // Handles just the two-vertex form, and this check also covers the direct byte reads in the
  // lambda below.
  if (vertices != 2 || shapes < 1 || !r.fits(36, 2 * 16)) return;
  // No system gradient function here: the halfway colour fills the rectangle.
  auto vertex = [&](uint32_t k, int32_t& vx, int32_t& vy, TColor& c) {
    const uint32_t o = 36 + k * 16;
    vx = r.i32(o);
    vy = r.i32(o + 4);
    // Channels are 16 bits wide, low byte first, so the odd offsets pick the high bytes: 0x8040
    // becomes 0x80.
    c = TColor(r.p[o + 9]) | (TColor(r.p[o + 11]) << 8) | (TColor(r.p[o + 13]) << 16);
  };
  int32_t x1, y1, x2, y2;
  TColor c1, c2;
  vertex(0, x1, y1, c1);
  vertex(1, x2, y2, c2);
  // The differences are taken in 64 bits because subtracting two extreme 32-bit coordinates would
  // overflow.
  FillRectColor(x1, y1, int32_t(int64_t(x2) - x1), int32_t(int64_t(y2) - y1),
                BlendColor(c1, c2, 50));
}

void TKPGenericDevice::dibPatternBrush(const Record& r) {
  const uint32_t index = r.u32(8), offBmi = r.u32(16), cbBmi = r.u32(20), offBits = r.u32(24),
                 cbBits = r.u32(28);
  if (!r.fits(offBmi, cbBmi) || !r.fits(offBits, cbBits) ||
      !bitmapFits(r.p + offBmi, cbBmi, cbBits))
    return;
  const uint8_t* bmi = r.p + offBmi;
  const int32_t w = int32_t(le32(bmi + 4)), hh = int32_t(le32(bmi + 8));
  // True when the first colour table entry is not black; the size test makes sure that entry
  // exists.
  const bool firstColor = cbBmi >= 44 && (bmi[40] | bmi[41] | bmi[42]) != 0;
  const int32_t img = WriteDIBImage(firstColor, 0, 30.0f, 30.0f, float(w) * 30.0f,
                                    float(hh) * 30.0f, 0, w, hh, 0, r.p + offBits, bmi, bmi + 40, 0,
                                    6);
  // Without an image the slot keeps its earlier handle.
  if (img < 1) return;
  if (index < handleMap_.size())
    handleMap_[index] = CreatePatternBrush(img, Stack.Current().BrushColor);
}

// Scans ahead, without drawing, for a clip region record (75) that applies at the current save
// level. If there is one, the clip state is pushed now, so that record can pop it and start from
// the clip as it was before the coming change. clipPushed_ limits this to one push at a time.
void TKPGenericDevice::clipLookAhead(uint32_t off, uint32_t i) {
  if (clipPushed_) return;
  int32_t level = 0;
  for (; i < recordCount_; ++i) {
    // Tests off against size_ first, since the unsigned subtraction would wrap otherwise.
    if (off > size_ || size_ - off < 8) return;
    const uint32_t type = le32(data_ + off), sz = le32(data_ + off + 4);
    if (sz < 8 || sz > size_ - off) return;
    if (type == 14) return;
    if (type == 33) ++level;
    if (type == 34) {
      const int32_t rel = sz >= 12 ? int32_t(le32(data_ + off + 8)) : 0;
      // A restore by -3 leaves three levels, other values from -1 upward count as one. After one
      // save, the first restore brings level back to 0 and the scan continues; a second makes it
      // -1, so the state in force now is gone and the scan stops.
      level -= rel < -1 ? int32_t(-int64_t(rel) > INT32_MAX ? INT32_MAX : -int64_t(rel)) : 1;
      if (level < 0) return;
    }
    if (type == 75) {
      clipPushed_ = true;
      PushClipState();
      return;
    }
    off += sz;
  }
}

// Field offsets count from the start of the record, so the first one after type and size is 8.
// Records with variable data are checked with fits before a pointer into them is passed on.
void TKPGenericDevice::dispatch(const Record& r) {
  const uint32_t t = r.type;
  auto box = [&](auto&& f) { f(r.i32(8), r.i32(12), r.i32(16), r.i32(20)); };
  // An index outside the table is ignored, so a record cannot make the table grow.
  auto setMap = [&](uint32_t index, int32_t handle) {
    if (index < handleMap_.size()) handleMap_[index] = handle;
  };
  switch (t) {
    case 2: case 3: case 4: case 5: case 6:
    case 85: case 86: case 87: case 88: case 89: {
      const bool small = t >= 85;
      // Types 85 to 89 are the 16-bit forms of 2 to 6: 87 - 83 = 4 takes the same polyline branch
      // as type 4.
      const uint32_t base = small ? t - 83 : t;
      const int32_t count = r.i32(24);
      if (count <= 0 || !readPoints(r, 28, uint32_t(count), small)) return;
      if (base == 2) PolyBezier(points_.data(), count, false);
      else if (base == 3) Polygon(points_.data(), count);
      else if (base == 4) Polyline(points_.data(), count, false, true, true);
      else if (base == 5) PolyBezier(points_.data(), count, true);
      else Polyline(points_.data(), count, true, true, true);
      return;
    }
    case 7: polyPoly(r, false, false); return;
    case 8: polyPoly(r, false, true); return;
    case 90: polyPoly(r, true, false); return;
    case 91: polyPoly(r, true, true); return;
    case 9: SetWindowExt(r.i32(8), r.i32(12)); return;
    case 10: SetWindowOrg(r.i32(8), r.i32(12)); return;
    case 11: SetViewportExt(r.i32(8), r.i32(12)); return;
    case 12: SetViewportOrg(r.i32(8), r.i32(12)); return;
    case 13: SetBrushOrg(r.i32(8), r.i32(12)); return;
    case 15: SetPixel(r.i32(8), r.i32(12), r.u32(16)); return;
    case 17: SetMapMode(r.i32(8)); return;
    case 18: SetBkMode(r.i32(8)); return;
    case 19: SetPolyFillMode(r.i32(8)); return;
    case 20: SetROP2(r.i32(8)); return;
    case 22: SetTextAlign(r.u32(8)); return;
    case 24: SetTextColor(r.u32(8)); return;
    case 25: SetBkColor(r.u32(8)); return;
    case 57: SetArcDirection(r.i32(8)); return;
    case 27: MoveTo(r.i32(8), r.i32(12), nullptr); return;
    case 29: return;  // excluding a rectangle does not change the clip
    case 30:
      if (HasMode(kpClipRectSupport)) {
        // Must run before the intersection, so that the pushed state is the clip without it.
        clipLookAhead(r.offset + r.size, 0);
        box([&](int32_t l, int32_t tp, int32_t rt, int32_t b) { IntersectClipRect(l, tp, rt, b); });
      }
      return;
    case 31: ScaleViewportExt(r.i32(8), r.i32(12), r.i32(16), r.i32(20)); return;
    case 32: ScaleWindowExt(r.i32(8), r.i32(12), r.i32(16), r.i32(20)); return;
    case 33: SaveDC(); ++SaveCount; return;
    case 34: RestoreDC(r.i32(8)); return;
    case 35:
      SetWorldTransform(r.f32(8), r.f32(12), r.f32(16), r.f32(20), r.f32(24), r.f32(28));
      return;
    case 36:
      ModifyWorldTransform(
          TKPMatrix{r.f32(8), r.f32(12), r.f32(16), r.f32(20), r.f32(24), r.f32(28)}, r.i32(32));
      return;
    case 37: SelectObject(HandleToObject(r.u32(8))); return;
    case 40: Objects.DeleteObject(HandleToObject(r.u32(8))); return;
    case 48: SelectPalette(HandleToObject(r.u32(8))); return;
    // The pen width is stored as a point; x at 16 is used and y at 20 is skipped.
    case 38: setMap(r.u32(8), CreatePen(r.u32(12), r.i32(16), r.u32(24))); return;
    case 95: setMap(r.u32(8), CreatePen(r.u32(28), r.i32(32), r.u32(40))); return;
    case 39: setMap(r.u32(8), CreateBrush(r.u32(12), r.u32(16), r.u32(20))); return;
    case 93: setMap(r.u32(8), CreateBrush(4, 0, 1)); return;
    case 94: dibPatternBrush(r); return;
    case 49: {
      // The entry count is the upper half of the word at 12, hence bytes 14 and 15.
      const uint32_t n = r.fits(12, 4) ? uint32_t(r.p[14] | (r.p[15] << 8)) : 0;
      if (!r.fits(16, uint64_t(n) * 4)) return;
      std::vector<uint32_t> entries(n);
      for (uint32_t k = 0; k < n; ++k) entries[k] = le32(r.p + 16 + k * 4);
      setMap(r.u32(8), CreatePalette(int32_t(n), entries.data()));
      return;
    }
    case 82: {
      if (!r.fits(12, sizeof(TKPLogFont))) return;
      TKPLogFont lf;
      std::memcpy(&lf, r.p + 12, sizeof lf);
      // the whole face name (32 characters) when the record holds it, as UTF-8
      std::string face;
      for (uint32_t k = 0; k < 32 && r.fits(40 + 2 * k, 2); ++k) {
        const char16_t c = char16_t(r.p[40 + 2 * k] | (r.p[41 + 2 * k] << 8));
        if (c == 0) break;
        // Units are converted one at a time, so a surrogate cannot be paired and becomes the
        // replacement character U+FFFD.
        platform::appendUtf8(face, (c >= 0xD800 && c < 0xE000) ? char32_t(0xFFFD) : char32_t(c));
      }
      const int32_t h = CreateFont(lf);
      // Set after CreateFont so that the full name replaces the one taken from lf. The cast yields
      // null if the handle is not a font, and the name is then left alone.
      if (auto* f = dynamic_cast<TKPDvFont*>(Objects.GetObject(h)); f && !face.empty()) f->FaceName = face;
      setMap(r.u32(8), h);
      return;
    }
    case 41: AngleArc(r.i32(8), r.i32(12), r.u32(16), r.f32(20), r.f32(24)); return;
    case 42: box([&](int32_t l, int32_t tp, int32_t rt, int32_t b) { Ellipse(l, tp, rt, b, true); }); return;
    case 43: box([&](int32_t l, int32_t tp, int32_t rt, int32_t b) { Rectangle(l, tp, rt, b); }); return;
    case 44:
      box([&](int32_t l, int32_t tp, int32_t rt, int32_t b) { RoundRect(l, tp, rt, b, r.i32(24), r.i32(28)); });
      return;
    case 45: case 46: case 47: case 55: {
      const int32_t l = r.i32(8), tp = r.i32(12), rt = r.i32(16), b = r.i32(20);
      const int32_t xs = r.i32(24), ys = r.i32(28), xe = r.i32(32), ye = r.i32(36);
      // With both radial points at 0,0 there is no start or end direction, so the whole ellipse is
      // drawn.
      if (t == 45 && xs == 0 && ys == 0 && xe == 0 && ye == 0) Ellipse(l, tp, rt, b, false);
      else if (t == 45) Arc(l, tp, rt, b, xs, ys, xe, ye, false);
      else if (t == 55) Arc(l, tp, rt, b, xs, ys, xe, ye, true);
      else if (t == 46) Chord(l, tp, rt, b, xs, ys, xe, ye);
      else Pie(l, tp, rt, b, xs, ys, xe, ye);
      return;
    }
    case 52: return;  // realizing a palette changes nothing
    case 54: LineTo(r.i32(8), r.i32(12)); return;
    case 56: case 92: {
      const bool small = t == 92;
      const int32_t count = r.i32(24);
      if (count <= 0 || !readPoints(r, 28, uint32_t(count), small)) return;
      // The type bytes follow the points directly: three small points put them at 28 + 12 = 40,
      // three large ones at 52. readPoints has already proved that this offset fits.
      const uint32_t typesAt = 28 + uint32_t(count) * (small ? 4 : 8);
      if (!r.fits(typesAt, uint32_t(count))) return;
      PolyDraw(points_.data(), r.p + typesAt, count);
      return;
    }
    case 58: SetMiterLimit(float(r.u32(8))); return;
    case 59: BeginPath(3); return;
    case 60: EndPath(); return;
    case 61: CloseFigure(); return;
    case 62: PaintPath(false, true); return;
    case 63: PaintPath(true, true); return;
    case 64: PaintPath(true, false); return;
    case 67: SelectClipPath(r.i32(8)); return;
    case 68: AbortPath(); return;
    case 70: {
      const uint32_t n = r.u32(8);
      if (r.fits(12, n)) Comment(n, r.p + 12);
      return;
    }
    case 74: {
      const uint32_t n = r.u32(24);
      if (r.fits(28, n)) PaintRegion(n, r.p + 28);
      return;
    }
    case 75: {
      if (!HasMode(kpClipRectSupport)) return;
      // Undoes the push made by clipLookAhead before the new region is set, so regions replace
      // each other instead of narrowing further. This also happens for an empty region, which then
      // leaves the clip at that state.
      if (clipPushed_) {
        PopClipState();
        clipPushed_ = false;
      }
      const uint32_t n = r.u32(8);
      if (n == 0) return;
      if (n < 32 || !r.fits(16, n)) return;
      const uint32_t count = r.u32(24);
      // The region data start at 16 with a 32-byte header, so the rectangles start at 48. Two of
      // them need n to be at least 64.
      if (!r.fits(48, uint64_t(count) * 16) || uint64_t(count) * 16 + 32 > n) return;
      // Looks ahead again before setting the clip, so a following region record can undo this one.
      clipLookAhead(r.offset + r.size, 0);
      std::vector<int32_t> rects(size_t(count) * 4);
      for (size_t k = 0; k < rects.size(); ++k) rects[k] = int32_t(le32(r.p + 48 + k * 4));
      SetClipRects(int32_t(count), r.i32(32), r.i32(36), r.i32(40), r.i32(44), r.i32(12),
                   rects.data());
      return;
    }
    case 76: case 77: bitmapBlt(r); return;
    case 81: case 115: {
      const uint32_t offBmi = r.u32(48), cbBmi = r.u32(52), offBits = r.u32(56), cbBits = r.u32(60);
      // The first test covers the target size at 72 and 76, which would otherwise read as 0 in a
      // short record.
      if (!r.fits(72, 8) || !r.fits(offBmi, cbBmi) || !r.fits(offBits, cbBits) ||
          !bitmapFits(r.p + offBmi, cbBmi, cbBits))
        return;
      StretchDIBits(r.i32(24), r.i32(28), r.i32(72), r.i32(76), r.i32(32), r.i32(36), r.i32(40),
                    r.i32(44), r.p + offBits, r.p + offBmi, r.u32(64), r.u32(68), false);
      return;
    }
    case 114: case 116: {
      const uint32_t offBmi = r.u32(84), cbBmi = r.u32(88), offBits = r.u32(92), cbBits = r.u32(96);
      if (!r.fits(100, 8) || !r.fits(offBmi, cbBmi) || !r.fits(offBits, cbBits) ||
          !bitmapFits(r.p + offBmi, cbBmi, cbBits))
        return;
      if (t == 114) {
        StretchDIBits(r.i32(24), r.i32(28), r.i32(32), r.i32(36), 0, 0, r.i32(16) - r.i32(8),
                      r.i32(20) - r.i32(12), r.p + offBits, r.p + offBmi, 777, r.u32(40), true);
        return;
      }
      TransparentBlit = true;
      TransparentColor = r.u32(40);
      // Clears the flag even if StretchDIBits throws, so later images are not drawn as
      // transparent.
      struct Off {
        bool& f;
        ~Off() { f = false; }
      } off{TransparentBlit};
      StretchDIBits(r.i32(24), r.i32(28), r.i32(32), r.i32(36), r.i32(44), r.i32(48), r.i32(100),
                    r.i32(104), r.p + offBits, r.p + offBmi, r.u32(80), r.u32(40), false);
      return;
    }
    case 83: case 84: {
      if (!r.fits(72, 4)) return;
      const TKPRect rc{r.i32(56), r.i32(60), r.i32(64), r.i32(68)};
      const int32_t count = r.i32(44);
      const uint32_t offStr = r.u32(48), offDx = r.u32(72);
      const uint32_t each = t == 84 ? 2 : 1;
      // Text and spacing only when they lie inside the record.
      const bool textOk = count > 0 && r.fits(offStr, uint64_t(count) * each);
      // Text that does not fit is dropped, but ExtTextOut still gets the rectangle and options
      // with a count of 0.
      const int32_t n = textOk ? count : 0;
      std::vector<int32_t> dx;
      // Spacing is checked separately: if it does not fit, the text is still drawn and gets a null
      // spacing pointer.
      if (offDx != 0 && n > 0 && r.fits(offDx, uint64_t(n) * 4)) {
        dx.resize(size_t(n));
        for (int32_t k = 0; k < n; ++k) dx[size_t(k)] = int32_t(le32(r.p + offDx + k * 4));
      }
      const int32_t* dxp = dx.empty() ? nullptr : dx.data();
      if (t == 84) {
        // Built from bytes because the text may start at an odd address; the copy also adds the
        // terminating zero.
        std::u16string s(size_t(n), u'\0');
        for (int32_t k = 0; k < n; ++k)
          s[size_t(k)] = char16_t(r.p[offStr + 2 * k] | (r.p[offStr + 2 * k + 1] << 8));
        ExtTextOut(r.i32(36), r.i32(40), r.u32(52), &rc, s.c_str(), nullptr, n, dxp);
      } else {
        std::string s(n > 0 ? reinterpret_cast<const char*>(r.p + offStr) : "", size_t(n));
        ExtTextOut(r.i32(36), r.i32(40), r.u32(52), &rc, nullptr, s.c_str(), n, dxp);
      }
      return;
    }
    case 118: gradientFill(r); return;
    case 120: SetTextJustification(r.i32(8), r.i32(12)); return;
    default: return;  // header again, regions without effect, ignored and unknown types
  }
}

}  // namespace kv::pdf
