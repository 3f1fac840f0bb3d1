/*
 * Draws lines, shapes, text, fills and block transfers as pixels into an Image of three bytes a
 * pixel. The drawing methods follow a common course: syncDevice takes up the image's size, an open
 * path may take the figure instead, and otherwise an Impl made for this one call clips and paints.
 * The Impl gathers the bounds of what it touched and hands them over when it is destroyed, so it
 * has to go out of scope before flushDamage reports them. Colours and pen modes are reduced to an
 * Ink beforehand, which leaves one and plus one xor for the inner loops. Polygons, wide pens and
 * text end in fillPolygons, one-pixel pens in thinLine, innerLine or run.
 */
#include "platform/rastercanvas.h"

#include "platform/polygonzeilen.h"

#include "platform/grossspeicher.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <vector>

namespace kv::platform {

namespace {

using i64 = int64_t;
using i128 = __int128;

// The raster operation of a pen or brush colour as d := (d & a) ^ x per byte
// (blue, green, red): with the pen bits fixed, each destination bit becomes
// 0, 1, itself or its inverse.
struct Ink {
  // A mask byte of 0 means that the old pixel does not matter and x is simply stored; the fast
  // paths below test for that. A mask of 255 keeps the pixel when x is 0 and inverts it when x is
  // 255.
  uint8_t a[3] = {0, 0, 0};
  uint8_t x[3] = {0, 0, 0};
  bool nop = false;
};

// The mode less one is read as a truth table whose bit 2 * pen + destination holds the result. For
// the table 1100 (12) this gives a1 = 0, x1 = 1, a0 = 0, x0 = 0: the destination drops out and x
// is the colour. For 0110 (6) it gives a1 = 1, x1 = 1, a0 = 1, x0 = 0, which is exclusive or.
Ink makeInk(Color c, PenMode mode) {
  c = colorToRGB(c);
  // the four bits of the mode's truth table as byte masks: a = pen ? a1 : a0,
  // x = pen ? x1 : x0 for each bit of the colour, all three bytes at once
  const unsigned t = unsigned(mode) - 1;
  auto spread = [](unsigned b) { return b ? 0xFFFFFFu : 0u; };
  const uint32_t a1 = spread(((t >> 3) ^ (t >> 2)) & 1), x1 = spread((t >> 2) & 1);
  const uint32_t a0 = spread(((t >> 1) ^ t) & 1), x0 = spread(t & 1);
  const uint32_t a = ((c & a1) | (~c & a0)) & 0xFFFFFFu, x = ((c & x1) | (~c & x0)) & 0xFFFFFFu;
  Ink k;
  k.a[0] = blueOf(a);
  k.a[1] = greenOf(a);
  k.a[2] = redOf(a);
  k.x[0] = blueOf(x);
  k.x[1] = greenOf(x);
  k.x[2] = redOf(x);
  // Depends on the colour as well as on the mode: or-ing with black (table 1110) gives a mask of
  // all ones and x = 0, so nothing would change.
  k.nop = a == 0xFFFFFFu && x == 0;
  return k;
}

inline void apply(uint8_t* p, const Ink& k) {
  p[0] = uint8_t((p[0] & k.a[0]) ^ k.x[0]);
  p[1] = uint8_t((p[1] & k.a[1]) ^ k.x[1]);
  p[2] = uint8_t((p[2] & k.a[2]) ^ k.x[2]);
}

// Evaluates the operation's truth table for eight bit positions at once. Bit k of t stands for the
// inputs P = k & 4, S = k & 2, D = k & 1, and the terms of the bits that are set are or-ed
// together. With t = 0xCC the terms 2, 3, 6 and 7 remain, the four in which S is 1, so the result
// is S.
inline uint8_t rop3Byte(unsigned t, uint8_t P, uint8_t S, uint8_t D) {
  uint8_t r = 0;
  for (unsigned k = 0; k < 8; ++k)
    if ((t >> k) & 1)
      r |= uint8_t(((k & 4) ? P : uint8_t(~P)) & ((k & 2) ? S : uint8_t(~S)) & ((k & 1) ? D : uint8_t(~D)));
  return r;
}

// Dash patterns of one-pixel pens (pixels on, off, on, ...).
struct Dashes {
  // The longest patterns add up to exactly 24 pixels (18 + 6, 9 + 6 + 3 + 6 and 9 + 3 + 3 + 3 + 3
  // + 3); a longer one would need a larger array.
  bool on[24];
  int period = 0;
};

const Dashes* dashesOf(PenStyle s) {
  static Dashes tables[5];
  static bool made = false;
  if (!made) {
    // Run lengths, beginning with a run that is drawn and ended by a zero; row 0 stays empty
    // because index 0 is not used for dashes.
    const int pat[5][7] = {{0}, {18, 6, 0}, {3, 3, 0}, {9, 6, 3, 6, 0}, {9, 3, 3, 3, 3, 3, 0}};
    for (int k = 1; k < 5; ++k) {
      int pos = 0;
      for (int j = 0; pat[k][j]; ++j)
        for (int n = 0; n < pat[k][j]; ++n) tables[k].on[pos++] = (j % 2) == 0;
      tables[k].period = pos;
    }
    made = true;
  }
  int i = int(s);
  if (i >= 1 && i <= 4) return &tables[i];
  // Styles without a pattern answer null, which the line code takes as drawing every pixel.
  return nullptr;
}

// Brings the corners into order. Equal edges stay equal, so callers still have to test for an
// empty rectangle.
Rect rasternormalized(int32_t l, int32_t t, int32_t r, int32_t b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  return Rect{l, t, r, b};
}

// Sums of a position and a size are formed in 64 bits and held to the 32-bit range here:
// 2147483000 + 1000 becomes 2147483647 instead of wrapping round to a negative edge.
int32_t clamp32(i64 v) { return int32_t(std::clamp<i64>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

// ---------------------------------------------------------------- the rasteriser

struct RasterCanvas::Impl {
  RasterCanvas& c;
  Image& img;
  // Has to stay declared before box and simple. Members are initialised in this order, and the
  // call of clip() is what brings cacheBounds_ and cacheSimple_ up to date before those two copy
  // them.
  const Region& clip;
  Rect box;      // bounds of the clip within the image
  bool simple;   // the clip is one rectangle (box)
  Rect painted;  // bounds of what this operation touched

  explicit Impl(RasterCanvas& canvas)
      : c(canvas), img(canvas.image_), clip(canvas.clip()), box(canvas.cacheBounds_),
        simple(canvas.cacheSimple_) {}
  // The bounds reach the canvas here and nowhere else. This is why the drawing methods put the
  // Impl in a block of its own that ends before flushDamage.
  ~Impl() { c.touched(painted); }

  bool inClip(int32_t x, int32_t y) const {
    // Doubles as the guard for memory: box lies within the image, so a pixel that passes may be
    // addressed.
    if (!box.contains(x, y)) return false;
    return simple || clip.contains(x, y);
  }

  // Calls f(x0, x1) for the parts of row y, x0 <= x < x1, inside the clip and `limit`.
  template <class F>
  void clipped(int32_t y, int32_t x0, int32_t x1, const Rect& limit, F&& f) const {
    if (y < limit.top || y >= limit.bottom) return;
    x0 = std::max(x0, limit.left);
    x1 = std::min(x1, limit.right);
    if (x0 >= x1) return;
    if (simple) {
      f(x0, x1);
      return;
    }
    const auto& bands = clip.bands();
    // The bands are ordered from top to bottom, so this finds the first one ending below y. Row y
    // may still lie in a gap above that band, which the test of its top catches.
    auto it = std::upper_bound(bands.begin(), bands.end(), y,
                               [](int32_t v, const Region::Band& b) { return v < b.bottom; });
    if (it == bands.end() || y < it->top) return;
    const auto& xs = it->xs;
    // xs holds pairs of start and end, in ascending order. With 2, 5, 8, 12 and a span from 4 to
    // 10, f is called for 4 to 5 and for 8 to 10; the first pair starting at or beyond x1 ends the
    // search.
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      if (xs[k] >= x1) break;
      int32_t a = std::max(x0, xs[k]), b = std::min(x1, xs[k + 1]);
      if (a < b) f(a, b);
    }
  }

  // Out of line: inlined into the span loops it slows the rows of ellipses.
  [[gnu::noinline]] void mark(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {  // inclusive corners
    // The corners may come in either order, as lines run in all directions. The added 1 turns the
    // inclusive corners into the exclusive right and bottom edges of Rect.
    const Rect r{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
    if (r.empty()) return;
    if (painted.empty()) {
      painted = r;
      return;
    }
    painted.left = std::min(painted.left, r.left);
    painted.top = std::min(painted.top, r.top);
    painted.right = std::max(painted.right, r.right);
    painted.bottom = std::max(painted.bottom, r.bottom);
  }

  // Rows are numbered as the canvas sees them, and the image's first row is firstRow_. Nothing is
  // checked here, so the pixel must have been clipped to box before.
  uint8_t* at(int32_t x, int32_t y) { return img.scanLine(y - c.firstRow_) + size_t(x) * 3; }

  // ---- brushes

  struct Paint {
    // kind decides which of the other fields count. The pattern is a bare pointer into the brush's
    // image, so the brush has to outlive the Paint made from it.
    enum Kind { None, Solid, Hatch, Pattern } kind = None;
    Ink fore, back;
    bool withBack = false;
    const uint8_t* rows = nullptr;
    const Image* pattern = nullptr;
    PenMode mode = PenMode::Copy;
  };

  Paint brushPaint(const Brush& b, PenMode mode) const {
    Paint p;
    p.mode = mode;
    // A kind of None lets the fill routines return before any scan conversion and leaves the
    // touched bounds alone.
    if (mode == PenMode::Nop) return p;
    switch (b.style) {
      case BrushStyle::Clear: return p;
      case BrushStyle::Solid:
        p.kind = Paint::Solid;
        p.fore = makeInk(b.color, mode);
        return p;
      case BrushStyle::Pattern:
        // A pattern brush without a usable image paints in its plain colour, which also keeps the
        // tiling below from dividing by a width or height of zero.
        if (!b.pattern || b.pattern->empty()) {
          p.kind = Paint::Solid;
          p.fore = makeInk(b.color, mode);
          return p;
        }
        p.kind = Paint::Pattern;
        p.pattern = b.pattern.get();
        return p;
      default:
        p.kind = Paint::Hatch;
        p.rows = hatchRows(b.style);
        p.fore = makeInk(b.color, mode);
        p.back = makeInk(c.bkColor(), mode);
        // In transparent mode the gaps of the hatch keep what the image shows; the back ink is
        // then prepared but not applied.
        p.withBack = c.bkMode() == BkMode::Opaque;
        return p;
    }
  }

  Paint solidPaint(Color col, PenMode mode = PenMode::Copy) const {
    Paint p;
    p.kind = Paint::Solid;
    p.fore = makeInk(col, mode);
    p.mode = mode;
    // An ink that changes nothing is turned into no paint at all, so no area is reported as
    // touched for it.
    if (p.fore.nop) p.kind = Paint::None;
    return p;
  }

  // Paints x0 <= x < x1 of row y (already clipped).
  void paintSpan(int32_t y, int32_t x0, int32_t x1, const Paint& p) {
    if (p.kind == Paint::None) return;
    paintPixels(y, x0, x1, p);
    mark(x0, y, x1 - 1, y);
  }

  // The pixels of paintSpan, without marking them.
  void paintPixels(int32_t y, int32_t x0, int32_t x1, const Paint& p) {
    uint8_t* d = at(x0, y);
    switch (p.kind) {
      case Paint::None: return;
      case Paint::Solid: {
        const Ink& k = p.fore;
        // All three masks are zero: the old pixels need not be read, and the span can be written
        // in larger pieces.
        if (k.a[0] == 0 && k.a[1] == 0 && k.a[2] == 0) {
          const size_t n = x1 > x0 ? size_t(x1 - x0) * 3 : 0;
          if (n == 0) {
          } else if (n <= 3 * 24) {
            // a short span (the rows of a wide line): eight bytes a store
            // from the pen's bytes repeated, the last store ending at the
            // span's end over bytes already written, the words held apart
            // from the image. Few stores a row keep many rows of a line on
            // their way to memory at once.
            static_assert(std::endian::native == std::endian::little, "the words are laid out low byte first");
            // Three bytes repeat out of step with words of eight, so three different words are
            // needed. With the low byte first, w0 reads b g r b g r b g, w1 goes on with r b g r b
            // g r b, and w2 with g r b g r b g r; after these 24 bytes the cycle starts again. The
            // values are widened to 64 bits before they are shifted.
            const uint64_t b = k.x[0], g = k.x[1], r = k.x[2];
            const uint64_t p0 = b | g << 8 | r << 16, p2 = r | b << 8 | g << 16, p1 = g | r << 8 | b << 16;
            // the words at byte offsets 0, 8 and 16 of the repetition (24 bytes long)
            const uint64_t w0 = p0 | p0 << 24 | p0 << 48, w1 = p2 | p2 << 24 | p2 << 48,
                           w2 = p1 | p1 << 24 | p1 << 48;
            // Spans of one and two pixels, 3 and 6 bytes, are shorter than a word and are handled
            // separately below.
            if (n >= 8) {
              size_t o = 0;
              for (; o + 24 <= n; o += 24) {
                std::memcpy(d + o, &w0, 8);
                std::memcpy(d + o + 8, &w1, 8);
                std::memcpy(d + o + 16, &w2, 8);
              }
              // The rest after the whole groups of 24. For five pixels, 15 bytes, w0 fills bytes 0
              // to 7 and the last store covers 7 to 14. Byte 7 is the green of the third pixel,
              // which is where w2 begins, so the overlapping byte receives the value it already
              // had.
              if (o + 8 <= n) {
                std::memcpy(d + o, &w0, 8);
                o += 8;
              }
              if (o + 8 <= n) {
                std::memcpy(d + o, &w1, 8);
                o += 8;
              }
              // n is a multiple of 3: the last eight bytes start at the repetition's offset 16
              if (o < n) std::memcpy(d + n - 8, &w2, 8);
            } else if (n == 6) {  // two pixels: the repetition's first six bytes
              // Four bytes and then two, so that nothing beyond the span is written; the pixel to
              // the right may lie outside the clip.
              std::memcpy(d, &w0, 4);
              std::memcpy(d + 4, reinterpret_cast<const uint8_t*>(&w0) + 4, 2);
            } else {
              d[0] = k.x[0];
              d[1] = k.x[1];
              d[2] = k.x[2];
            }
          } else if (k.x[0] == k.x[1] && k.x[1] == k.x[2]) {
            std::memset(d, k.x[0], n);  // white, black, greys: one byte value
          } else {
            // the first pixel, then the pixels written so far doubled until the span is full
            d[0] = k.x[0];
            d[1] = k.x[1];
            d[2] = k.x[2];
            // For 25 pixels, 75 bytes, the filled part grows over 3, 6, 12, 24 and 48, and the
            // last copy takes the missing 27. A copy is never longer than what is already filled,
            // so source and target do not overlap, as memcpy demands.
            for (size_t done = 3; done < n;) {
              const size_t c = std::min(done, n - done);
              std::memcpy(d + done, d, c);
              done += c;
            }
          }
        } else {
          for (int32_t x = x0; x < x1; ++x, d += 3) apply(d, k);
        }
        break;
      }
      case Paint::Hatch: {
        // The hatch is anchored to the canvas and not to the shape, so areas filled one after
        // another join without a seam. The mask with 7 also holds for negative coordinates. The
        // highest bit of a row byte is its leftmost pixel.
        uint8_t row = p.rows[y & 7];
        for (int32_t x = x0; x < x1; ++x, d += 3) {
          if (row & (0x80 >> (x & 7))) apply(d, p.fore);
          else if (p.withBack) apply(d, p.back);
        }
        break;
      }
      case Paint::Pattern: {
        const Image& pat = *p.pattern;
        // The remainder of a negative number is negative in C++, hence the second step: row -1 of
        // a pattern 8 rows high becomes 7.
        int32_t py = ((y % pat.height()) + pat.height()) % pat.height();
        for (int32_t x = x0; x < x1; ++x, d += 3) {
          int32_t px = ((x % pat.width()) + pat.width()) % pat.width();
          // The colour changes from pixel to pixel, so the ink has to be made for each one.
          apply(d, makeInk(pat.pixel(px, py), p.mode));
        }
        break;
      }
    }
  }

  void fillSpan(int32_t y, int32_t x0, int32_t x1, const Paint& p, const Rect& limit) {
    if (p.kind == Paint::None) return;
    // A complex clip can split the row into several pieces, each painted and marked by itself.
    clipped(y, x0, x1, limit, [&](int32_t a, int32_t b) { paintSpan(y, a, b, p); });
  }

  void fillRectArea(Rect r, const Paint& p) {
    // Cut to the clip's bounds first, so the loop runs over the visible rows even when the
    // rectangle is huge.
    r = intersect(r, box);
    if (r.empty() || p.kind == Paint::None) return;
    for (int32_t y = r.top; y < r.bottom; ++y) fillSpan(y, r.left, r.right, p, box);
  }

  void fillPolygons(const std::vector<std::vector<PointF>>& polys, FillMode mode, const Paint& p,
                    const Rect* extra = nullptr) {
    if (p.kind == Paint::None) return;
    // The extra rectangle narrows the clip for this one call; text output uses it for its clipping
    // rectangle.
    Rect limit = extra ? intersect(box, *extra) : box;
    if (limit.empty()) return;
    if (simple) {
      // one clip rectangle: each span held to it and painted, the bounds of
      // all marked once
      int32_t l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, b = INT32_MIN;
      // Turning polygons into rows is left to polygonzeilen, which is given the range of visible
      // rows. Its spans still have to be cut at the left and right here, since paintPixels checks
      // nothing.
      polygonzeilen::zeilen(polys, mode, limit.top, limit.bottom, [&](int32_t y, int32_t x0, int32_t x1) {
        x0 = std::max(x0, limit.left);
        x1 = std::min(x1, limit.right);
        if (x0 >= x1) return;
        paintPixels(y, x0, x1, p);
        l = std::min(l, x0);
        r = std::max(r, x1 - 1);
        t = std::min(t, y);
        b = std::max(b, y);
      });
      // Without a painted span l is still larger than r, and nothing may be marked then.
      if (l <= r) mark(l, t, r, b);
      return;
    }
    polygonzeilen::zeilen(polys, mode, limit.top, limit.bottom,
                          [&](int32_t y, int32_t x0, int32_t x1) { fillSpan(y, x0, x1, p, limit); });
  }

  // ---- one-pixel pens

  struct LineInk {
    // The two inks of a one-pixel pen: on for the dashes, off for the gaps, the latter used when
    // withOff is set. A caller tests nothing before it draws, since plot does not look at it.
    Ink on, off;
    bool withOff = false;
    const Dashes* dashes = nullptr;
    bool nothing = false;
  };

  LineInk penInk() const {
    const Pen& pen = c.pen();
    // the last one made, on this thread, for whatever canvas: drawing calls
    // mostly come in runs with the same pen (system colours are looked up afresh)
    struct Letzte {
      Color color = 0, bk = 0;
      PenMode mode = PenMode::Copy;
      PenStyle style = PenStyle::Solid;
      BkMode bkMode = BkMode::Opaque;
      bool gueltig = false;
      LineInk li;
    };
    // Shared by all canvases of the thread, so each value neueTinte depends on has to be part of
    // the comparison below. If neueTinte comes to use another property of the pen or the canvas,
    // that property must be added to Letzte as well, or a stale ink is returned.
    static thread_local Letzte letzte;
    // Colours with the top bit set stand for something looked up at the time of drawing, so the
    // same number may give another ink later; they are neither taken from the memory nor put into
    // it.
    const bool fest = !(pen.color & 0x80000000u) && !(c.bkColor() & 0x80000000u);
    if (fest && letzte.gueltig && letzte.color == pen.color && letzte.mode == pen.mode &&
        letzte.style == pen.style && letzte.bkMode == c.bkMode() && letzte.bk == c.bkColor())
      return letzte.li;
    LineInk li = neueTinte(pen.color);
    if (fest) letzte = Letzte{pen.color, c.bkColor(), pen.mode, pen.style, c.bkMode(), true, li};
    return li;
  }

  // The ink of the current pen drawn in `farbe`.
  LineInk neueTinte(Color farbe) const {
    const Pen& pen = c.pen();
    LineInk li;
    li.on = makeInk(farbe, pen.mode);
    li.dashes = dashesOf(pen.style);
    // Gaps are painted in the background colour when the background is opaque. In transparent mode
    // withOff stays false and plot leaves those pixels alone.
    if (li.dashes && c.bkMode() == BkMode::Opaque) {
      li.off = makeInk(c.bkColor(), pen.mode);
      li.withOff = true;
    }
    li.nothing = pen.style == PenStyle::Clear || pen.mode == PenMode::Nop;
    return li;
  }

  // stylePos counts pixels along the line and must not be negative, since it becomes an index into
  // the pattern.
  void plot(int32_t x, int32_t y, const LineInk& li, int32_t stylePos) {
    if (!li.dashes) {
      apply(at(x, y), li.on);
    } else if (li.dashes->on[stylePos % li.dashes->period]) {
      apply(at(x, y), li.on);
    } else if (li.withOff) {
      apply(at(x, y), li.off);
    }
  }

  // From (x0, y0) towards (x1, y1), the end pixel left out. Advances the style position.
  void thinLine(i64 x0, i64 y0, i64 x1, i64 y1, const LineInk& li, int32_t& stylePos) {
    // A line has as many pixels as its longer axis is long, so a segment of no length draws
    // nothing. Leaving out the end pixel lets the next segment start there without touching it
    // twice, which would show in an inverting pen mode.
    i64 dx = x1 - x0, dy = y1 - y0;
    i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    i64 n = std::max(adx, ady);
    if (n == 0) return;
    int32_t startStyle = stylePos;
    // Advanced by the whole length before anything is clipped, so the dashes of the next segment
    // do not depend on how much of this one is visible.
    if (li.dashes) stylePos = int32_t((stylePos + n) % li.dashes->period);
    if (box.empty()) return;
    // From here on the axes are called major and minor, so one set of formulas serves flat and
    // steep lines in all directions. Pixel i lies at major0 + smaj * i and minor0 + smin * m(i).
    bool xmajor = adx >= ady;
    i64 major0 = xmajor ? x0 : y0, minor0 = xmajor ? y0 : x0;
    int smaj = (xmajor ? dx : dy) < 0 ? -1 : 1;
    int smin = (xmajor ? dy : dx) < 0 ? -1 : 1;
    i64 amaj = xmajor ? adx : ady, amin = xmajor ? ady : adx;
    i64 majLo = xmajor ? box.left : box.top, majHi = (xmajor ? box.right : box.bottom) - 1;
    i64 minLo = xmajor ? box.top : box.left, minHi = (xmajor ? box.bottom : box.right) - 1;
    // i range from the major axis
    i64 ilo = 0, ihi = n - 1;
    // Cuts the range of i instead of moving the end points, which would change the slope. A line
    // going right from x = -5 into a box starting at 0 begins with i = 5.
    if (smaj > 0) {
      ilo = std::max(ilo, majLo - major0);
      ihi = std::min(ihi, majHi - major0);
    } else {
      ilo = std::max(ilo, major0 - majHi);
      ihi = std::min(ihi, major0 - majLo);
    }
    if (ilo > ihi) return;
    // minor offset m(i) = floor((2 i amin + amaj) / (2 amaj)), bounded by the minor axis
    i64 mlo = smin > 0 ? minLo - minor0 : minor0 - minHi;
    i64 mhi = smin > 0 ? minHi - minor0 : minor0 - minLo;
    // The minor offset starts at 0 and does not shrink, so a negative upper bound means that the
    // line starts beyond the box and moves further away.
    if (mhi < 0) return;
    if (amin == 0) {
      // A line parallel to the major axis keeps its offset of 0 and cannot reach a box that starts
      // later.
      if (mlo > 0) return;
    } else {
      if (mlo > 0) {
        // smallest i with 2 i amin + amaj >= 2 amaj mlo
        i128 num = i128(2) * amaj * mlo - amaj;
        i128 den = i128(2) * amin;
        // Division rounded up. With amaj = 10, amin = 5 and mlo = 2, num is 30 and den 10, so q =
        // 3; indeed m(3) = 40 / 20 = 2, while m(2) = 30 / 20 is still 1. The products take 128
        // bits because two differences of 32-bit coordinates, multiplied and doubled, can exceed
        // 64.
        i128 q = num <= 0 ? 0 : (num + den - 1) / den;
        if (q > ilo) ilo = i64(std::min<i128>(q, i128(INT64_MAX / 4)));
      }
      // largest i with 2 i amin + amaj < 2 amaj (mhi + 1); m(n) = amin, so
      // nothing to do when the far end stays inside
      if (amin > mhi) {
        i128 num = i128(2) * amaj * (mhi + 1) - amaj;
        i128 den = i128(2) * amin;
        // One less than the first i that goes too far. With amaj = 10, amin = 5 and mhi = 2, num
        // is 50 and q = 4: m(4) = 50 / 20 = 2 is still inside, m(5) = 60 / 20 = 3 is not.
        i128 q = (num + den - 1) / den - 1;
        if (q < ihi) ihi = i64(q);
      }
    }
    if (ilo > ihi) return;
    i64 m = 0, err = amaj;  // at i = 0
    // Puts offset and remainder where they would stand after ilo steps, so the visible pixels are
    // the very ones of the unclipped line. For amaj = 10, amin = 5, ilo = 3 the start is 40,
    // giving m = 2 and a remainder of 0.
    if (ilo > 0) {
      i128 start = i128(2) * ilo * amin + amaj;
      m = i64(start / (2 * amaj));
      err = i64(start % (2 * amaj));
    }
    i64 twoMaj = 2 * amaj, twoMin = 2 * amin;
    // The dash phase of the first visible pixel: the position before the line plus the pixels
    // skipped.
    int32_t sp = li.dashes ? int32_t((startStyle + ilo) % li.dashes->period) : 0;
    int32_t period = li.dashes ? li.dashes->period : 1;
    i64 firstMaj = major0 + smaj * ilo, firstMin = minor0 + smin * m;
    i64 lastMaj = major0 + smaj * ihi, lastMin = firstMin;
    if (simple && !li.dashes) {
      // solid pen, rectangular clip: walk a pointer through the image
      const ptrdiff_t stride = img.stride();
      // Byte distances for one step along each axis: three bytes for a column, one stride for a
      // row, negative when the line runs left or up.
      const ptrdiff_t stepMaj = xmajor ? 3 * smaj : stride * smaj;
      const ptrdiff_t stepMin = xmajor ? stride * smin : 3 * smin;
      int32_t x = int32_t(xmajor ? firstMaj : firstMin), y = int32_t(xmajor ? firstMin : firstMaj);
      uint8_t* d = at(x, y);
      const Ink k = li.on;
      i64 steps = 0;
      // The loop is left before the pointer advances beyond the last pixel. steps counts the moves
      // along the minor axis, from which the last row or column for the touched bounds follows.
      auto walk = [&](auto put) {
        for (i64 i = ilo; i <= ihi; ++i) {
          put(d);
          if (i == ihi) break;
          d += stepMaj;
          err += twoMin;
          if (err >= twoMaj) {
            err -= twoMaj;
            d += stepMin;
            ++steps;
          }
        }
      };
      if (k.a[0] == 0 && k.a[1] == 0 && k.a[2] == 0) {
        // the pen's colour replaces the pixel: no need to read it
        walk([&k](uint8_t* p) {
          p[0] = k.x[0];
          p[1] = k.x[1];
          p[2] = k.x[2];
        });
      } else {
        walk([&k](uint8_t* p) {
          p[0] = uint8_t((p[0] & k.a[0]) ^ k.x[0]);
          p[1] = uint8_t((p[1] & k.a[1]) ^ k.x[1]);
          p[2] = uint8_t((p[2] & k.a[2]) ^ k.x[2]);
        });
      }
      lastMin = firstMin + smin * steps;
      // The path is monotone in both axes, so its first and last pixel span the bounds of all the
      // others.
      if (xmajor) mark(int32_t(firstMaj), int32_t(firstMin), int32_t(lastMaj), clamp32(lastMin));
      else mark(int32_t(firstMin), int32_t(firstMaj), clamp32(lastMin), int32_t(lastMaj));
      return;
    }
    for (i64 i = ilo; i <= ihi; ++i) {
      int32_t maj = int32_t(major0 + smaj * i), mn = int32_t(minor0 + smin * m);
      lastMin = mn;
      int32_t x = xmajor ? maj : mn, y = xmajor ? mn : maj;
      // Dashes or a complex clip need a decision per pixel. The dash position advances for hidden
      // pixels too, so the pattern does not shift at the edges of the clip.
      if (simple || clip.contains(x, y)) plot(x, y, li, sp);
      if (li.dashes && ++sp == period) sp = 0;
      err += twoMin;
      if (err >= twoMaj) {
        err -= twoMaj;
        ++m;
      }
    }
    if (xmajor) mark(int32_t(firstMaj), int32_t(firstMin), int32_t(lastMaj), clamp32(lastMin));
    else mark(int32_t(firstMin), int32_t(firstMaj), clamp32(lastMin), int32_t(lastMaj));
  }

  // Bounds of the pixels several calls touched (inclusive), marked once.
  struct Beruehrt {
    // Begins inside out, so the first point added sets all four bounds, and l > r goes on meaning
    // that nothing was added.
    int32_t l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, b = INT32_MIN;
    void dazu(int32_t x, int32_t y) {
      l = std::min(l, x);
      r = std::max(r, x);
      t = std::min(t, y);
      b = std::max(b, y);
    }
  };
  void markieren(const Beruehrt& g) {
    if (g.l <= g.r) mark(g.l, g.t, g.r, g.b);
  }

  // Whether thinLine may take innerLine for this segment: a solid pen, one
  // clip rectangle and both ends inside it.
  bool innen(const LineInk& li, Point a, Point b) const {
    // A straight line between two points of a rectangle stays inside it, so the ends are enough to
    // answer for all pixels. The left-out end pixel is held to the same rule.
    return simple && !li.dashes && box.contains(a.x, a.y) && box.contains(b.x, b.y);
  }

  // thinLine of a solid pen for a segment with both ends inside a clip of
  // one rectangle: the same pixels, without the clipping, the touched
  // pixels added to `g`.
  void innerLine(Point a, Point e, const Ink& k, Beruehrt& g) {
    // Both ends lie within the image, so their differences fit into 32 bits, which thinLine cannot
    // assume. The error term has to start and advance exactly as there, because the same segment
    // may be drawn by either, depending on where its ends lie.
    const int32_t dx = e.x - a.x, dy = e.y - a.y;
    const int32_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xmajor = adx >= ady;
    const int32_t n = xmajor ? adx : ady;
    if (n == 0) return;
    const int32_t amin = xmajor ? ady : adx;
    const ptrdiff_t stride = img.stride();
    const ptrdiff_t sx = dx < 0 ? -3 : 3, sy = dy < 0 ? -stride : stride;
    const ptrdiff_t stepMaj = xmajor ? sx : sy, stepMin = xmajor ? sy : sx;
    const i64 twoMaj = 2 * i64(n), twoMin = 2 * i64(amin);
    i64 err = n;
    int32_t steps = 0;
    uint8_t* d = at(a.x, a.y);
    auto walk = [&](auto put) {
      for (int32_t i = 0;; ++i) {
        put(d);
        // Pixel n - 1 is the last, as the end point itself is left out.
        if (i == n - 1) break;
        d += stepMaj;
        err += twoMin;
        if (err >= twoMaj) {
          err -= twoMaj;
          d += stepMin;
          ++steps;
        }
      }
    };
    if (k.a[0] == 0 && k.a[1] == 0 && k.a[2] == 0) {
      const uint8_t b0 = k.x[0], b1 = k.x[1], b2 = k.x[2];
      walk([=](uint8_t* p) {
        p[0] = b0;
        p[1] = b1;
        p[2] = b2;
      });
    } else {
      walk([&k](uint8_t* p) {
        p[0] = uint8_t((p[0] & k.a[0]) ^ k.x[0]);
        p[1] = uint8_t((p[1] & k.a[1]) ^ k.x[1]);
        p[2] = uint8_t((p[2] & k.a[2]) ^ k.x[2]);
      });
    }
    // Works out the last pixel without having tracked it. From (2, 2) to (12, 7) there are n = 10
    // pixels with 5 minor steps in the 9 advances, so the last one is (11, 7); together with the
    // start it gives the bounds.
    const int32_t smaj = (xmajor ? dx : dy) < 0 ? -1 : 1, smin = (xmajor ? dy : dx) < 0 ? -1 : 1;
    const int32_t letzteMaj = smaj * (n - 1), letzteMin = smin * steps;
    g.dazu(a.x, a.y);
    g.dazu(a.x + (xmajor ? letzteMaj : letzteMin), a.y + (xmajor ? letzteMin : letzteMaj));
  }

  // A horizontal or vertical run of `len` pixels from (x, y) in direction (sx, sy), with style.
  // Only the part inside the clip box is walked.
  void run(i64 x, i64 y, int sx, int sy, i64 len, const LineInk& li, i64 stylePos) {
    i64 lo = 0, hi = len - 1;
    // Narrows lo and hi to the part of the run within one axis of the box. A run going right from
    // x = -3 with the box starting at 0 gets lo = 3. For the axis that does not move, a position
    // outside sets hi to -1, and the run comes out empty.
    auto limit = [&](i64 v, int step, int32_t from, int32_t to) {  // from <= v + step * i < to
      if (step == 0) {
        if (v < from || v >= to) hi = -1;
      } else if (step > 0) {
        lo = std::max(lo, i64(from) - v);
        hi = std::min(hi, i64(to) - 1 - v);
      } else {
        lo = std::max(lo, v - (i64(to) - 1));
        hi = std::min(hi, v - i64(from));
      }
    };
    limit(x, sx, box.left, box.right);
    limit(y, sy, box.top, box.bottom);
    if (lo > hi) return;
    const int32_t period = li.dashes ? li.dashes->period : 1;
    // The pixels cut off at the front still count for the pattern, so the dashes stay in place
    // when part of the frame is hidden.
    int32_t sp = int32_t((stylePos + lo) % period);
    for (i64 i = lo; i <= hi; ++i) {
      const int32_t px = int32_t(x + sx * i), py = int32_t(y + sy * i);
      if (simple || clip.contains(px, py)) {
        plot(px, py, li, sp);
        // With a complex clip, only pixels that pass it are marked, one at a time; with a simple
        // one the whole visible run is marked at the end.
        if (!simple) mark(px, py, px, py);
      }
      if (++sp == period) sp = 0;
    }
    if (simple) mark(int32_t(x + sx * lo), int32_t(y + sy * lo), int32_t(x + sx * hi), int32_t(y + sy * hi));
  }

  // ---- wide pens

  std::vector<std::vector<PointF>> strokeOutline(const std::vector<Path::Figure>& figures) const {
    // Turns centre lines into the polygons that a wide pen covers. The outline may overlap itself
    // at joins and crossings, so it has to be filled with the winding rule; with the alternating
    // rule such places would become holes.
    const Pen& pen = c.pen();
    QPainterPath path;
    for (const auto& f : figures) {
      if (f.points.empty()) continue;
      path.moveTo(f.points[0].x, f.points[0].y);
      for (size_t i = 1; i < f.points.size(); ++i) path.lineTo(f.points[i].x, f.points[i].y);
      if (f.closed) path.closeSubpath();
    }
    QPainterPathStroker s;
    // Zero and negative widths are raised to one pixel.
    s.setWidth(std::max(1, pen.width));
    if (pen.geometric) {
      s.setCapStyle(pen.cap == LineCap::Flat ? Qt::FlatCap : pen.cap == LineCap::Square ? Qt::SquareCap : Qt::RoundCap);
      s.setJoinStyle(pen.join == LineJoin::Miter ? Qt::SvgMiterJoin
                     : pen.join == LineJoin::Bevel ? Qt::BevelJoin
                                                   : Qt::RoundJoin);
      s.setMiterLimit(c.miterLimit());
      // The stroker measures dashes in pen widths, so {3, 1} with a pen 4 wide gives dashes of 12
      // and gaps of 4 pixels, before the caps are added. The gaps stay unpainted, whatever the
      // background mode.
      switch (pen.style) {
        case PenStyle::Dash: s.setDashPattern(QList<qreal>{3, 1}); break;
        case PenStyle::Dot: s.setDashPattern(QList<qreal>{1, 1}); break;
        case PenStyle::DashDot: s.setDashPattern(QList<qreal>{3, 1, 1, 1}); break;
        case PenStyle::DashDotDot: s.setDashPattern(QList<qreal>{3, 1, 1, 1, 1, 1}); break;
        default: break;
      }
    } else {
      // Wide pens that are not geometric are round at ends and corners and solid, whatever their
      // style, cap and join say.
      s.setCapStyle(Qt::RoundCap);
      s.setJoinStyle(Qt::RoundJoin);
    }
    QPainterPath out = s.createStroke(path);
    // The outline's points on a grid of 1/65536 pixel: an edge that passes
    // through a pixel corner (outlines of pens along whole-pixel points often
    // do) then lies there exactly, and the pixel falls the same way wherever
    // the view lies, not by the rounding of the stroker's sums.
    const auto raster = [](double v) { return std::round(v * 65536) / 65536; };
    std::vector<std::vector<PointF>> polys;
    for (const QPolygonF& poly : out.toSubpathPolygons()) {
      std::vector<PointF> v;
      v.reserve(size_t(poly.size()));
      for (const QPointF& q : poly) v.push_back({raster(q.x()), raster(q.y())});
      polys.push_back(std::move(v));
    }
    return polys;
  }

  bool widePen() const { return c.pen().width > 1; }

  // A wide pen drawn along no length leaves its end caps: a round dot, or a
  // square for square caps; flat caps leave nothing.
  void endDot(const PointF& at, std::vector<std::vector<PointF>>& dots) const {
    const Pen& pen = c.pen();
    // Has to agree with the caps strokeOutline chooses, where a pen that is not geometric is round
    // as well.
    const LineCap cap = pen.geometric ? pen.cap : LineCap::Round;
    const double r = std::max(1, pen.width) / 2.0;
    if (cap == LineCap::Flat) return;
    if (cap == LineCap::Square) {
      dots.push_back({{at.x - r, at.y - r}, {at.x + r, at.y - r}, {at.x + r, at.y + r}, {at.x - r, at.y + r}});
      return;
    }
    // The circle goes through a painter path to obtain polygons, the form fillPolygons takes.
    QPainterPath kreis;
    kreis.addEllipse(QPointF(at.x, at.y), r, r);
    for (const QPolygonF& poly : kreis.toSubpathPolygons()) {
      std::vector<PointF> v;
      v.reserve(size_t(poly.size()));
      for (const QPointF& q : poly) v.push_back({q.x(), q.y()});
      dots.push_back(std::move(v));
    }
  }

  // Figures drawn with the current pen; closed figures come back to their start.
  void strokeFigures(const std::vector<Path::Figure>& figures, int32_t& stylePos) {
    const Pen& pen = c.pen();
    // Checked once for wide and thin pens alike; the code below relies on having something to
    // draw.
    if (pen.style == PenStyle::Clear || pen.mode == PenMode::Nop) return;
    if (widePen()) {
      std::vector<Path::Figure> useful;
      std::vector<std::vector<PointF>> dots;
      for (const auto& f : figures) {
        bool moves = false;
        // A figure whose points all coincide has no direction to stroke along and is sent to
        // endDot instead.
        for (size_t i = 1; i < f.points.size() && !moves; ++i) moves = !(f.points[i] == f.points[0]);
        if (moves)
          useful.push_back(f);
        else if (!f.points.empty())
          endDot(f.points[0], dots);
      }
      if (useful.empty() && dots.empty()) return;
      std::vector<std::vector<PointF>> polys = useful.empty() ? std::vector<std::vector<PointF>>{} : strokeOutline(useful);
      // Lines and dots go into one fill, so a pixel covered by two of them is not painted a second
      // time, which an inverting pen mode would undo.
      for (auto& d : dots) polys.push_back(std::move(d));
      Paint p = solidPaint(pen.color, pen.mode);
      fillPolygons(polys, FillMode::Winding, p);
      return;
    }
    LineInk li = penInk();
    for (const auto& f : figures) {
      if (f.points.empty()) continue;
      // Each figure starts its dash pattern afresh, and the caller gets back the position reached
      // in the last one.
      stylePos = 0;
      i64 px = std::llround(f.points[0].x), py = std::llround(f.points[0].y);
      i64 fx = px, fy = py;
      for (size_t i = 1; i < f.points.size(); ++i) {
        i64 qx = std::llround(f.points[i].x), qy = std::llround(f.points[i].y);
        thinLine(px, py, qx, qy, li, stylePos);
        px = qx;
        py = qy;
      }
      // Back to the first point, whose pixel is already drawn; since thinLine leaves out the end,
      // it is not touched twice. An open figure is left without its last pixel for the same
      // reason.
      if (f.closed) thinLine(px, py, fx, fy, li, stylePos);
    }
  }
};

// ---------------------------------------------------------------- canvas

RasterCanvas::RasterCanvas(Image& image, CanvasRole role) : image_(image) {
  setRole(role);
  syncDevice();
}

RasterCanvas::~RasterCanvas() = default;

void RasterCanvas::setResolution(int32_t dpiX, int32_t dpiY) {
  dpiX_ = dpiX;
  dpiY_ = dpiY;
  syncDevice();
}

void RasterCanvas::setFirstRow(int32_t row) {
  firstRow_ = row;
  syncDevice();
}

// The image can change its size behind the canvas, so the drawing methods call this first. The
// device is set anew only when a value really differs.
void RasterCanvas::syncDevice() {
  const DeviceInfo& d = device();
  if (d.width != image_.width() || d.height != image_.height() || d.dpiX != dpiX_ || d.dpiY != dpiY_ ||
      d.originY != firstRow_) {
    DeviceInfo info;
    info.width = image_.width();
    info.height = image_.height();
    info.originY = firstRow_;
    info.dpiX = dpiX_;
    info.dpiY = dpiY_;
    setDevice(info);
  }
}

// Working out the clip is put off until it is needed and then kept while image size and first row
// stay the same. cacheBounds_ and cacheSimple_ belong to it and may be read only after a call of
// this method.
const Region& RasterCanvas::clip() const {
  if (!clipCache_ || cacheW_ != image_.width() || cacheH_ != image_.height() || cacheTop_ != firstRow_) {
    clipCache_ = effectiveClip();
    cacheW_ = image_.width();
    cacheH_ = image_.height();
    cacheTop_ = firstRow_;
    cacheBounds_ = clipCache_->bounds();
    // An empty clip counts as simple as well: one test against the bounds is enough for it.
    cacheSimple_ = clipCache_->kind() != COMPLEXREGION;
  }
  return *clipCache_;
}

int RasterCanvas::selectClipRegion(const Region* region, CombineMode mode) {
  syncDevice();
  // The kept clip was made from the selection that is about to change, so it is dropped; the next
  // call of clip() builds it from the new one.
  clipCache_.reset();
  return Canvas::selectClipRegion(region, mode);
}

bool RasterCanvas::restoreDC(int32_t level) {
  // Restoring a saved state can bring back another clip region, so the kept one must go here too.
  clipCache_.reset();
  return Canvas::restoreDC(level);
}

void RasterCanvas::flushDamage() {
  if (!dirty_.empty() && damage_) damage_(dirty_);
  // Emptied even without a listener, so that a listener set later is not told of areas drawn
  // before its time.
  dirty_ = Rect{};
}

// For changes made to the image directly, without a drawing method: the area is cut to the clip's
// bounds and reported like a drawn one.
void RasterCanvas::imageChanged(const Rect& area) {
  syncDevice();
  (void)clip();
  touched(intersect(area, cacheBounds_));
  flushDamage();
}

void RasterCanvas::moveTo(int32_t x, int32_t y) {
  Canvas::moveTo(x, y);
  // stylePos_ carries the dash pattern from one lineTo to the next, and a new starting point
  // begins it again.
  stylePos_ = 0;
}

void RasterCanvas::lineTo(int32_t x, int32_t y) {
  syncDevice();
  // Taken before the path or the position below is updated, or the start of the line would be
  // lost.
  Point from = currentPosition();
  if (pathLineTo(x, y)) return;
  // The position moves even when the pen draws nothing.
  mutableState().position = {x, y};
  {
    Impl r(*this);
    if (r.widePen()) {
      Path::Figure f;
      f.points = {{double(from.x), double(from.y)}, {double(x), double(y)}};
      int32_t sp = 0;
      r.strokeFigures({f}, sp);
    } else {
      Impl::LineInk li = r.penInk();
      // The member is passed, not a local, so a chain of lineTo calls is dashed like one line.
      if (!li.nothing) r.thinLine(from.x, from.y, x, y, li, stylePos_);
    }
  }
  flushDamage();
}

void RasterCanvas::polyline(const Point* points, int32_t count) {
  syncDevice();
  if (pathPolyline(points, count, false)) return;
  // The test comes after the path's, so an open path has its own say about short lists.
  if (!points || count < 2) return;
  {
    Impl r(*this);
    if (r.widePen()) {
      Path::Figure f;
      f.points.reserve(size_t(count));
      for (int32_t i = 0; i < count; ++i) f.points.push_back({double(points[i].x), double(points[i].y)});
      int32_t sp = 0;
      r.strokeFigures({f}, sp);
    } else {
      // one-pixel pens straight from the points, without a figure
      Impl::LineInk li = r.penInk();
      if (!li.nothing) {
        // Independent of stylePos_: a polyline starts its pattern afresh and does not disturb the
        // one of a running chain of lineTo calls.
        int32_t sp = 0;
        for (int32_t i = 1; i < count; ++i)
          r.thinLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, li, sp);
      }
    }
  }
  flushDamage();
}

namespace {

// The order in which a poly-polyline's segments are drawn, reused from call
// to call (fresh memory is slow to touch).
struct Segment {
  int32_t x0, y0, x1, y1;
};
struct SegmentOrder {
  Grossfeld<uint32_t> sorted;  // the segments by cell, as the index of their first point
  Grossfeld<uint32_t> cell;    // per segment in the order given: its cell
  std::vector<uint32_t> start;  // per cell: where its segments begin in `sorted`
};
// One set of buffers per thread. Their contents mean nothing between calls, and polyPolyline sizes
// and fills them anew each time.
SegmentOrder& segmentOrder() {
  static thread_local SegmentOrder o;
  return o;
}

// Side of the square cells (as a power of two) the segments are sorted into:
// a cell's pixels and the segments reaching out of it stay in the caches
// while it is drawn.
constexpr int32_t CellShift = 7;
// Below this many segments the order of the call is kept.
constexpr size_t SortFrom = 512;

}  // namespace

void RasterCanvas::polyPolyline(const Point* points, const int32_t* counts, int32_t polylines) {
  if (!points || !counts) return;
  // Piece by piece (through the virtual polyline) for derived canvases, an
  // open path, a damage listener (told of each piece) and wide pens.
  if (typeid(*this) != typeid(RasterCanvas) || pathOpen() || damage_ || pen().width > 1) {
    const Point* p = points;
    for (int32_t i = 0; i < polylines; ++i) {
      if (counts[i] < 0) return;
      polyline(p, counts[i]);
      p += counts[i];
    }
    return;
  }
  syncDevice();
  {
    Impl r(*this);
    const Impl::LineInk li = r.penInk();
    // Nothing was painted in this call, so leaving before flushDamage loses no report.
    if (li.nothing) return;
    // Each segment of the pieces (a piece of n points has n - 1) by its
    // first point; the pieces end at the first negative count.
    auto eachSegment = [&](auto&& f) {
      const Point* p = points;
      for (int32_t i = 0; i < polylines && counts[i] >= 0; p += counts[i], ++i)
        for (int32_t k = 1; k < counts[i]; ++k) f(p + (k - 1));
    };
    const Rect& b = r.box;
    // Cells of 128 pixels, the last one possibly partial: a width of 1000 gives (999 >> 7) + 1 =
    // 8.
    const int32_t cellsX = b.empty() ? 0 : ((b.width() - 1) >> CellShift) + 1;
    const int32_t cellsY = b.empty() ? 0 : ((b.height() - 1) >> CellShift) + 1;
    size_t segments = 0;
    // Counted only when sorting is possible and could help. Dashed pens and views of a single cell
    // leave the count at 0 and so take the unsorted way below.
    if (!li.dashes && i64(cellsX) * cellsY > 1) eachSegment([&](const Point*) { ++segments; });
    // (the sort keeps a point's index in 32 bits)
    if (segments < SortFrom || segments + size_t(polylines) >= size_t(UINT32_MAX)) {
      // in the order given; each piece starts its dash pattern afresh
      const Point* p = points;
      Impl::Beruehrt g;
      for (int32_t i = 0; i < polylines && counts[i] >= 0; p += counts[i], ++i) {
        // A dashed piece goes through thinLine throughout, as innen refuses dashes, so this
        // position stays right.
        int32_t sp = 0;
        for (int32_t k = 1; k < counts[i]; ++k) {
          if (r.innen(li, p[k - 1], p[k]))
            r.innerLine(p[k - 1], p[k], li.on, g);
          else
            r.thinLine(p[k - 1].x, p[k - 1].y, p[k].x, p[k].y, li, sp);
        }
      }
      r.markieren(g);
    } else {
      // A solid pen applies the same raster operation to each pixel of a
      // segment once, so a pixel ends the same whatever the order of the
      // segments: they are drawn sorted by the cell of their first point.
      SegmentOrder& o = segmentOrder();
      const size_t cells = size_t(cellsX) * size_t(cellsY);
      // First points outside the clip are drawn in to the nearest edge cell, which keeps the index
      // below the number of cells. With the box starting at 0, x = 300 falls into column 2 and x =
      // -50 into column 0.
      auto cellOf = [&](const Point* q) {
        const int32_t cx = (std::clamp(q->x, b.left, b.right - 1) - b.left) >> CellShift;
        const int32_t cy = (std::clamp(q->y, b.top, b.bottom - 1) - b.top) >> CellShift;
        return size_t(cy) * size_t(cellsX) + size_t(cx);
      };
      o.start.assign(cells + 1, 0);
      o.cell.resize(segments);
      size_t j = 0;
      eachSegment([&](const Point* q) {
        const size_t c = cellOf(q);
        o.cell[j++] = uint32_t(c);
        // Counted one place further on, so that the summing below leaves in start[c] the number of
        // segments in the cells before c. Counts of 2, 0 and 3 turn into 0, 2, 2, 5.
        ++o.start[c + 1];
      });
      for (size_t c = 0; c < cells; ++c) o.start[c + 1] += o.start[c];
      o.sorted.resize(segments);
      j = 0;
      // Each segment goes to the next free place of its cell, and start[c] moves on with it.
      // Segments of one cell keep the order of the call. Afterwards start no longer marks the
      // beginnings and must not be used as such.
      eachSegment([&](const Point* q) { o.sorted[o.start[o.cell[j++]]++] = uint32_t(q - points); });
      int32_t sp = 0;
      const size_t n = o.sorted.size();
      Impl::Beruehrt g;
      for (size_t j = 0; j < n; ++j) {
        // the points of a segment a few ahead are fetched while this one is drawn
        if (j + 8 < n) __builtin_prefetch(points + o.sorted[j + 8]);
        // The index of the first point is enough, since the second one follows it directly in the
        // caller's list.
        const uint32_t k = o.sorted[j];
        if (r.innen(li, points[k], points[k + 1]))
          r.innerLine(points[k], points[k + 1], li.on, g);
        else
          r.thinLine(points[k].x, points[k].y, points[k + 1].x, points[k + 1].y, li, sp);
      }
      r.markieren(g);
    }
  }
  flushDamage();
}

void RasterCanvas::coloredSegments(const Point* points, const Color* colors, int32_t segments) {
  if (!points || !colors || segments <= 0) return;
  // Under the same conditions as in polyPolyline each segment goes through the virtual polyline,
  // with the pen colour set before it.
  if (typeid(*this) != typeid(RasterCanvas) || pathOpen() || damage_ || pen().width > 1) {
    for (int32_t k = 0; k < segments; ++k) {
      setPenColor(colors[k]);
      polyline(points + 2 * k, 2);
    }
    return;
  }
  syncDevice();
  {
    Impl r(*this);
    // Without a drawing pen the loop is skipped, but the pen colour below still ends up as the
    // last one given.
    if (!r.penInk().nothing) {
      // the inks of the colours met so far, by a hash of the colour (a plan
      // uses a handful of colours, a batch holds them in any order)
      struct Tinte {
        Color farbe;
        bool gueltig = false;
        Impl::LineInk li;
      };
      std::array<Tinte, 32> tinten{};
      Impl::Beruehrt g;
      for (int32_t k = 0; k < segments; ++k) {
        const Color farbe = colors[k];
        // The top five bits of the product choose one of the 32 slots. Two colours that share a
        // slot merely push each other out, because the colour itself is compared before the ink is
        // used.
        Tinte& t = tinten[(farbe * 0x9E3779B1u) >> 27];
        if (!t.gueltig || t.farbe != farbe) {
          t.farbe = farbe;
          t.li = r.neueTinte(farbe);
          t.gueltig = true;
        }
        const Point* p = points + 2 * k;
        // Ends outside, dashes or a complex clip need thinLine, which does the clipping itself.
        if (r.innen(t.li, p[0], p[1])) {
          r.innerLine(p[0], p[1], t.li.on, g);
          continue;
        }
        int32_t sp = 0;  // each segment starts its dash pattern afresh, as a polyline of its own
        r.thinLine(p[0].x, p[0].y, p[1].x, p[1].y, t.li, sp);
      }
      r.markieren(g);
    }
  }
  // Leaves the pen as the piecewise way above does, so callers cannot tell which of the two was
  // taken.
  setPenColor(colors[segments - 1]);
  flushDamage();
}

void RasterCanvas::polyBezier(const Point* points, int32_t count) {
  syncDevice();
  if (pathPolyBezier(points, count)) return;
  // One curve takes four points. Each further curve takes three more and starts at the end of the
  // one before; leftover points are ignored, so with six points only the first four count.
  if (!points || count < 4) return;
  Path path;
  path.moveTo({double(points[0].x), double(points[0].y)});
  for (int32_t i = 1; i + 2 < count; i += 3)
    path.bezierTo({double(points[i].x), double(points[i].y)}, {double(points[i + 1].x), double(points[i + 1].y)},
                  {double(points[i + 2].x), double(points[i + 2].y)});
  {
    Impl r(*this);
    int32_t sp = 0;
    // Curves are flattened to straight pieces first and then drawn like polylines, so the pattern
    // runs on along the whole curve.
    r.strokeFigures(path.flatten(), sp);
  }
  flushDamage();
}

void RasterCanvas::polygon(const Point* points, int32_t count) { polyPolygon(points, &count, 1); }

void RasterCanvas::polyPolygon(const Point* points, const int32_t* counts, int32_t polygons) {
  syncDevice();
  if (!points || !counts) return;
  if (pathOpen()) {
    const Point* p = points;
    for (int32_t i = 0; i < polygons; ++i) {
      // With an open path the polygons before a negative count have already been added and stay in
      // it.
      if (counts[i] < 0) return;
      pathPolyline(p, counts[i], true);
      p += counts[i];
    }
    return;
  }
  std::vector<std::vector<PointF>> polys;
  std::vector<Path::Figure> figs;
  const Point* p = points;
  for (int32_t i = 0; i < polygons; ++i) {
    // Here a negative count gives up the whole call: the polygons are collected before anything is
    // painted.
    if (counts[i] < 0) return;
    std::vector<PointF> v;
    for (int32_t k = 0; k < counts[i]; ++k) v.push_back({double(p[k].x), double(p[k].y)});
    p += counts[i];
    // The source pointer has already moved on, so skipping a polygon of fewer than two points does
    // not shift the following ones.
    if (v.size() < 2) continue;
    figs.push_back(Path::Figure{v, true});
    polys.push_back(std::move(v));
  }
  {
    Impl r(*this);
    // All polygons go into one fill, so the fill mode decides about their overlaps together. The
    // outlines come after it and lie on top.
    r.fillPolygons(polys, polyFillMode(), r.brushPaint(brush(), pen().mode));
    int32_t sp = 0;
    r.strokeFigures(figs, sp);
  }
  flushDamage();
}

void RasterCanvas::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  syncDevice();
  if (pathRectangle(left, top, right, bottom)) return;
  Rect b = rasternormalized(left, top, right, bottom);
  if (b.empty()) return;
  {
    Impl r(*this);
    const Pen& pen = this->pen();
    bool noPen = pen.style == PenStyle::Clear;
    Impl::Paint fill = r.brushPaint(brush(), pen.mode);
    if (noPen) {
      // Without a pen the area is one pixel smaller at the right and at the bottom: 0, 0, 10, 10
      // fills the columns and rows 0 to 8.
      r.fillRectArea(Rect{b.left, b.top, b.right - 1, b.bottom - 1}, fill);
    } else if (r.widePen()) {
      int32_t inset = pen.style == PenStyle::InsideFrame ? pen.width / 2 : 0;
      Rect f{clamp32(i64(b.left) + inset), clamp32(i64(b.top) + inset), clamp32(i64(b.right) - inset),
             clamp32(i64(b.bottom) - inset)};
      // Too small for the inset: the rectangle is used as given rather than turned inside out.
      if (i64(f.right) - f.left < 1 || i64(f.bottom) - f.top < 1) f = b;
      r.fillRectArea(Rect{f.left, f.top, f.right - 1, f.bottom - 1}, fill);
      // The corners are those of the last pixels, hence the 1 taken off: right and bottom lie just
      // outside the rectangle.
      Path::Figure fig{{{double(f.left), double(f.top)},
                        {double(f.right - 1), double(f.top)},
                        {double(f.right - 1), double(f.bottom - 1)},
                        {double(f.left), double(f.bottom - 1)}},
                       true};
      // One pixel wide or high, the figure would run back over itself; left open, it is not closed
      // a second time.
      if (i64(f.right) - f.left == 1 || i64(f.bottom) - f.top == 1) fig.closed = false;
      int32_t sp = 0;
      r.strokeFigures({fig}, sp);
    } else {
      // The interior without the outline's pixels, so fill and pen do not touch the same pixel,
      // which pen modes that combine with the image would show.
      r.fillRectArea(Rect{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, fill);
      Impl::LineInk li = r.penInk();
      if (!li.nothing) {
        // the outer pixels once each, clockwise from the top left corner
        const i64 w = i64(b.right) - b.left, h = i64(b.bottom) - b.top;
        // The position runs on through the four sides, so the dashes go round the corners. Each
        // side starts one pixel after the end of the one before: 4 by 3 pixels give 4 + 2 + 3 + 1
        // = 10, the whole border once.
        i64 pos = 0;
        r.run(b.left, b.top, 1, 0, w, li, pos);
        pos += w;
        // These conditions keep a rectangle of a single row or column from being drawn over again
        // on the way back.
        if (h > 1) {
          r.run(b.right - 1, b.top + 1, 0, 1, h - 1, li, pos);
          pos += h - 1;
          if (w > 1) {
            r.run(b.right - 2, b.bottom - 1, -1, 0, w - 1, li, pos);
            pos += w - 1;
            if (h > 2) r.run(b.left, b.bottom - 2, 0, -1, h - 2, li, pos);
          }
        }
      }
    }
  }
  flushDamage();
}

void RasterCanvas::roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cw,
                             int32_t ch) {
  syncDevice();
  if (pathRoundRect(left, top, right, bottom, cw, ch)) return;
  Rect b = rasternormalized(left, top, right, bottom);
  if (b.empty()) return;
  // through a temporary path
  Path saved = takePath();
  // The path methods of the base class build the shape. They work on the canvas's own path, so
  // that one is set aside before and put back afterwards, and the caller notices nothing.
  beginPath();
  pathRoundRect(b.left, b.top, b.right, b.bottom, cw, ch);
  endPath();
  Path shape = takePath();
  mutablePath() = std::move(saved);
  auto figs = shape.flatten();
  {
    Impl r(*this);
    std::vector<std::vector<PointF>> polys;
    for (auto& f : figs) {
      // grow by half a pixel so that the fill reaches the outline
      std::vector<PointF> v = f.points;
      // The outline runs through pixel positions, the last being right - 1. For a box from 0 to 10
      // the centre is 4.5, so points at 0 move to -0.5 and points at 9 to 9.5.
      double cx = (b.left + b.right - 1) / 2.0, cy = (b.top + b.bottom - 1) / 2.0;
      for (PointF& p : v) {
        p.x += p.x < cx ? -0.5 : p.x > cx ? 0.5 : 0;
        p.y += p.y < cy ? -0.5 : p.y > cy ? 0.5 : 0;
      }
      polys.push_back(std::move(v));
    }
    r.fillPolygons(polys, FillMode::Winding, r.brushPaint(brush(), pen().mode));
    int32_t sp = 0;
    // Drawn from the points as they were, not from the enlarged copy.
    r.strokeFigures(figs, sp);
  }
  flushDamage();
}

namespace {

// Rows of the ellipse filling the box: pixel x of row y belongs when
// (2x - (l + r - 1))^2 H^2 + (2y - (t + b - 1))^2 W^2 <= W^2 H^2.
struct EllipseRows {
  // Doubled coordinates keep the centre whole even when it falls between two pixels: a box from 0
  // to 4 has cx2 = 3 for a centre of 1.5.
  i64 l, t, r, b, W, H, cx2, cy2;
  EllipseRows(const Rect& box)
      : l(box.left), t(box.top), r(box.right), b(box.bottom), W(r - l), H(b - t), cx2(l + r - 1),
        cy2(t + b - 1) {}
  // inclusive span of row y; false when the row is empty
  bool span(i64 y, i64& x0, i64& x1) const {
    if (y < t || y >= b) return false;
    i64 Y = 2 * y - cy2;
    i128 WH2 = i128(W) * W * H * H;
    // The products of four lengths go beyond 64 bits for large boxes, hence the 128-bit sums.
    i128 rest = WH2 - i128(Y) * Y * W * W;  // X^2 H^2 <= rest
    if (rest < 0) return false;
    // Only an estimate. The exact integer test below moves it up or down, so rounding in the root
    // cannot shift an edge pixel.
    long double xm = std::sqrt((long double)rest / ((long double)H * H));
    i64 X = i64(xm);
    // X is twice the distance from the centre. With the wrong parity the divisions at the end
    // would not come out even, so it also moves in steps of two. In a box of 4 by 4, row 0 leaves
    // rest = 112 and a root of about 2.6; X goes from 2 to 1, and the row spans pixels 1 to 2.
    if (((X ^ (W - 1)) & 1) != 0) --X;  // X has the parity of W - 1
    auto ok = [&](i64 v) { return v >= 0 && i128(v) * v * H * H <= rest; };
    while (ok(X + 2)) X += 2;
    while (X >= 0 && !ok(X)) X -= 2;
    if (X < 0) return false;
    x0 = (cx2 - X) / 2;
    x1 = (cx2 + X) / 2;
    return true;
  }
};

}  // namespace

void RasterCanvas::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  syncDevice();
  if (pathEllipse(left, top, right, bottom)) return;
  Rect b = rasternormalized(left, top, right, bottom);
  if (b.empty()) return;
  {
    Impl r(*this);
    const Pen& pen = this->pen();
    Impl::Paint fill = r.brushPaint(brush(), pen.mode);
    bool thin = pen.style != PenStyle::Clear && !r.widePen();
    Impl::LineInk li = r.penInk();
    Rect f = b;
    if (r.widePen() && pen.style == PenStyle::InsideFrame) {
      int32_t inset = pen.width / 2;
      // The inset is used only when something remains between the two sides; otherwise the pen is
      // centred on the original box.
      if (b.width() > 2 * inset && b.height() > 2 * inset)
        f = Rect{b.left + inset, b.top + inset, b.right - inset, b.bottom - inset};
    }
    EllipseRows e(f);
    // Only visible rows are worked out, whatever the height of the ellipse.
    i64 y0 = std::max<i64>(f.top, r.box.top), y1 = std::min<i64>(f.bottom, r.box.bottom);
    for (i64 y = y0; y < y1; ++y) {
      i64 a0, a1, u0 = 0, u1 = -1, d0 = 0, d1 = -1;
      if (!e.span(y, a0, a1)) continue;
      // A pixel is interior when its four neighbours also belong to the ellipse; the rest of the
      // row is outline. In the box of 4 by 4, row 1 spans 0 to 3 and the row above 1 to 2, so 1
      // and 2 are filled and 0 and 3 drawn. Row 0 has nothing above it and is all outline.
      bool up = e.span(y - 1, u0, u1), down = e.span(y + 1, d0, d1);
      // interior: all four neighbours inside
      i64 i0 = a0 + 1, i1 = a1 - 1;
      if (up) {
        i0 = std::max(i0, u0);
        i1 = std::min(i1, u1);
      } else {
        i1 = i0 - 1;
      }
      if (down) {
        i0 = std::max(i0, d0);
        i1 = std::min(i1, d1);
      } else {
        i1 = i0 - 1;
      }
      auto span = [&](i64 s0, i64 s1, const auto& fn) {  // inclusive, clamped
        // Held to the box while still in 64 bits, so the conversion to 32 bits loses nothing.
        s0 = std::max<i64>(s0, r.box.left);
        s1 = std::min<i64>(s1, i64(r.box.right) - 1);
        if (s0 <= s1) fn(int32_t(s0), int32_t(s1 + 1));
      };
      int32_t yy = int32_t(y);
      // Without a thin pen the fill takes the whole row; a wide outline is laid over it after the
      // loop.
      if (!thin) {
        span(a0, a1, [&](int32_t s, int32_t t) { r.fillSpan(yy, s, t, fill, r.box); });
        continue;
      }
      if (i0 <= i1) span(i0, i1, [&](int32_t s, int32_t t) { r.fillSpan(yy, s, t, fill, r.box); });
      if (li.nothing) continue;
      Impl::Paint line;
      line.kind = Impl::Paint::Solid;
      // Only the ink of the dashes is used, so the thin outline of an ellipse is solid even with a
      // dashed pen.
      line.fore = li.on;
      if (i0 <= i1) {
        span(a0, i0 - 1, [&](int32_t s, int32_t t) { r.fillSpan(yy, s, t, line, r.box); });
        span(i1 + 1, a1, [&](int32_t s, int32_t t) { r.fillSpan(yy, s, t, line, r.box); });
      } else {
        span(a0, a1, [&](int32_t s, int32_t t) { r.fillSpan(yy, s, t, line, r.box); });
      }
    }
    // Drawn after all rows, or the fill of later rows would cover the inner half of the stroke.
    if (r.widePen() && pen.style != PenStyle::Clear) {
      auto pts = arcPoints(f.left, f.top, f.right, f.bottom, 0, 0, 0, 0, 0, true);
      int32_t sp = 0;
      r.strokeFigures({Path::Figure{pts, true}}, sp);
    }
  }
  flushDamage();
}

namespace {

// Rounded points of an arc; consecutive duplicates dropped.
std::vector<PointF> roundedArc(const std::vector<PointF>& pts) {
  std::vector<PointF> out;
  for (PointF p : pts) {
    PointF q{std::round(p.x), std::round(p.y)};
    if (out.empty() || !(out.back() == q)) out.push_back(q);
  }
  return out;
}

}  // namespace

void RasterCanvas::arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xs, int32_t ys,
                       int32_t xe, int32_t ye) {
  syncDevice();
  if (pathArc(ArcKind::Open, left, top, right, bottom, xs, ys, xe, ye)) return;
  Rect b = rasternormalized(left, top, right, bottom);
  if (b.empty()) return;
  {
    Impl r(*this);
    auto pts = arcPoints(b.left, b.top, b.right, b.bottom, xs, ys, xe, ye);
    int32_t sp = 0;
    // equal start and end rays give the whole ellipse, closed
    const bool ganz = xs == xe && ys == ye;
    // Wide pens are stroked along the exact curve, which keeps their edges smooth. Thin ones step
    // from pixel to pixel and get whole coordinates without repeats.
    r.strokeFigures({Path::Figure{r.widePen() ? pts : roundedArc(pts), ganz}}, sp);
  }
  flushDamage();
}

void RasterCanvas::chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xs,
                         int32_t ys, int32_t xe, int32_t ye) {
  syncDevice();
  if (pathArc(ArcKind::Chord, left, top, right, bottom, xs, ys, xe, ye)) return;
  Rect b = rasternormalized(left, top, right, bottom);
  if (b.empty()) return;
  {
    Impl r(*this);
    auto fillPts = arcPoints(b.left, b.top, b.right, b.bottom, xs, ys, xe, ye, 0.5);
    // The fill has a point list of its own and comes first, so that the outline lies on top of it.
    // The chord itself is the edge that closes the figure.
    r.fillPolygons({fillPts}, FillMode::Winding, r.brushPaint(brush(), pen().mode));
    auto pts = arcPoints(b.left, b.top, b.right, b.bottom, xs, ys, xe, ye);
    int32_t sp = 0;
    r.strokeFigures({Path::Figure{r.widePen() ? pts : roundedArc(pts), true}}, sp);
  }
  flushDamage();
}

void RasterCanvas::pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xs, int32_t ys,
                       int32_t xe, int32_t ye) {
  syncDevice();
  if (pathArc(ArcKind::Pie, left, top, right, bottom, xs, ys, xe, ye)) return;
  Rect b = rasternormalized(left, top, right, bottom);
  if (b.empty()) return;
  {
    Impl r(*this);
    // The centre of the covered pixels, which may lie between two of them: 4.5 for a box from 0 to
    // 10.
    PointF centre{(b.left + b.right - 1) / 2.0, (b.top + b.bottom - 1) / 2.0};
    auto fillPts = arcPoints(b.left, b.top, b.right, b.bottom, xs, ys, xe, ye, 0.5);
    fillPts.insert(fillPts.begin(), centre);
    r.fillPolygons({fillPts}, FillMode::Winding, r.brushPaint(brush(), pen().mode));
    auto pts = arcPoints(b.left, b.top, b.right, b.bottom, xs, ys, xe, ye);
    // With the centre in front, the closed figure runs from there to the start of the arc, along
    // it, and back to the centre, which draws both straight sides.
    pts.insert(pts.begin(), centre);
    int32_t sp = 0;
    r.strokeFigures({Path::Figure{r.widePen() ? pts : roundedArc(pts), true}}, sp);
  }
  flushDamage();
}

void RasterCanvas::fillRect(const Rect& rc, const Brush& brush) {
  syncDevice();
  {
    Impl r(*this);
    // Paints in copy mode whatever the pen's mode is, and without the outline that rectangle adds.
    r.fillRectArea(rasternormalized(rc.left, rc.top, rc.right, rc.bottom), r.brushPaint(brush, PenMode::Copy));
  }
  flushDamage();
}

void RasterCanvas::frameRect(const Rect& rc, const Brush& brush) {
  syncDevice();
  Rect b = rasternormalized(rc.left, rc.top, rc.right, rc.bottom);
  if (b.empty()) return;
  {
    Impl r(*this);
    Impl::Paint p = r.brushPaint(brush, PenMode::Copy);
    // Four strips that do not overlap: full rows at the top and bottom, then the columns between
    // them. The conditions on height and width keep a frame of a single row or column from being
    // painted twice.
    r.fillRectArea(Rect{b.left, b.top, b.right, b.top + 1}, p);
    if (b.height() > 1) r.fillRectArea(Rect{b.left, b.bottom - 1, b.right, b.bottom}, p);
    if (b.height() > 2) {
      r.fillRectArea(Rect{b.left, b.top + 1, b.left + 1, b.bottom - 1}, p);
      if (b.width() > 1) r.fillRectArea(Rect{b.right - 1, b.top + 1, b.right, b.bottom - 1}, p);
    }
  }
  flushDamage();
}

void RasterCanvas::fillRegion(const Region& region, const Brush& brush) {
  syncDevice();
  {
    Impl r(*this);
    Impl::Paint p = r.brushPaint(brush, PenMode::Copy);
    for (const auto& band : region.bands()) {
      // Bands can reach far beyond the image, so the rows are cut to the clip before the loop.
      int32_t y0 = std::max(band.top, r.box.top), y1 = std::min(band.bottom, r.box.bottom);
      for (int32_t y = y0; y < y1; ++y)
        for (size_t k = 0; k + 1 < band.xs.size(); k += 2) r.fillSpan(y, band.xs[k], band.xs[k + 1], p, r.box);
    }
  }
  flushDamage();
}

void RasterCanvas::strokePath() {
  syncDevice();
  if (pathOpen()) return;
  // Taking the path uses it up: it is no longer there for a second call. While a path is still
  // open, the call does nothing and the path remains.
  auto figs = takePath().flatten();
  {
    Impl r(*this);
    int32_t sp = 0;
    r.strokeFigures(figs, sp);
  }
  flushDamage();
}

void RasterCanvas::fillPath() {
  syncDevice();
  if (pathOpen()) return;
  auto figs = takePath().flatten();
  {
    Impl r(*this);
    std::vector<std::vector<PointF>> polys;
    // The points can be moved out, as the figures are not needed after the fill.
    for (auto& f : figs) polys.push_back(std::move(f.points));
    r.fillPolygons(polys, polyFillMode(), r.brushPaint(brush(), pen().mode));
  }
  flushDamage();
}

void RasterCanvas::strokeAndFillPath() {
  syncDevice();
  if (pathOpen()) return;
  auto figs = takePath().flatten();
  {
    Impl r(*this);
    std::vector<std::vector<PointF>> polys;
    for (auto& f : figs) {
      // Copied here, because the same figures are stroked afterwards.
      polys.push_back(f.points);
      // Filling treats a figure as closed anyway, so the outline is closed to match.
      f.closed = true;
    }
    r.fillPolygons(polys, polyFillMode(), r.brushPaint(brush(), pen().mode));
    int32_t sp = 0;
    r.strokeFigures(figs, sp);
  }
  flushDamage();
}

void RasterCanvas::extTextOut(int32_t x, int32_t y, uint32_t options, const Rect* rect, const std::string& text,
                              const int32_t* advances) {
  syncDevice();
  bool imPfad = false;
  // Finds the place of the glyphs; imPfad comes back true when the text went into the open path,
  // and nothing is painted then.
  TextLayout L = textPlatzieren(x, y, text, advances, imPfad);
  if (imPfad) return;
  {
    Impl r(*this);
    // Stands for no limit at all; the clip still holds, since fillPolygons intersects the two.
    Rect limit{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    if (rect && (options & ETO_CLIPPED)) limit = rasternormalized(rect->left, rect->top, rect->right, rect->bottom);
    Impl::Paint bk = r.solidPaint(bkColor());
    // Independent of the background mode, unlike the cell below, which is painted behind the
    // characters in opaque mode.
    if (rect && (options & ETO_OPAQUE)) r.fillRectArea(rasternormalized(rect->left, rect->top, rect->right, rect->bottom), bk);
    if (bkMode() == BkMode::Opaque && !text.empty()) {
      // The cell is filled as a polygon of four corners and not as a rectangle, so it need not be
      // parallel to the axes.
      std::vector<PointF> cell(L.cell, L.cell + 4);
      r.fillPolygons({cell}, FillMode::Winding, bk, &limit);
    }
    Impl::Paint ink = r.solidPaint(textColor());
    // Text is painted in copy mode with the text colour; neither the pen nor the brush has a part
    // in it.
    r.fillPolygons(L.contours, FillMode::Winding, ink, &limit);
    r.fillPolygons(L.bars, FillMode::Winding, ink, &limit);
  }
  flushDamage();
}

Color RasterCanvas::pixel(int32_t x, int32_t y) const {
  // Tested against the image directly, because this method is const and does not call syncDevice.
  // Rows count from firstRow_.
  if (x < 0 || y < firstRow_ || x >= image_.width() || y - firstRow_ >= image_.height()) return CLR_INVALID;
  if (hasClip() && !clip().contains(x, y)) return CLR_INVALID;
  return image_.pixel(x, y - firstRow_);
}

void RasterCanvas::setPixel(int32_t x, int32_t y, Color c) {
  syncDevice();
  {
    Impl r(*this);
    if (!r.inClip(x, y)) return;
    // The colour is stored as it is, without the pen's mode.
    image_.setPixel(x, y - firstRow_, colorToRGB(c));
    r.mark(x, y, x, y);
  }
  flushDamage();
}

bool RasterCanvas::floodFill(int32_t x, int32_t y, Color color, FloodFillType type) {
  syncDevice();
  bool done = false;
  {
    Impl r(*this);
    if (!r.inClip(x, y)) return false;
    Color key = colorToRGB(color);
    auto fillable = [&](int32_t px, int32_t py) {
      bool same = image_.pixel(px, py - firstRow_) == key;
      // A surface fill spreads over pixels that have the given colour, the other type over all
      // that differ from it, up to a border in that colour.
      return type == FloodFillType::Surface ? same : !same;
    };
    if (!fillable(x, y)) return false;
    const Rect& bx = r.box;
    int32_t bw = bx.width();
    // One byte for each pixel in the clip's bounds. The marks are what ends the search, because
    // the image itself is not changed until later.
    std::vector<uint8_t> seen(size_t(bw) * size_t(bx.height()), 0);
    auto visited = [&](int32_t px, int32_t py) -> uint8_t& {
      return seen[size_t(py - bx.top) * size_t(bw) + size_t(px - bx.left)];
    };
    auto ok = [&](int32_t px, int32_t py) {
      return !visited(px, py) && r.inClip(px, py) && fillable(px, py);
    };
    struct Seg {
      int32_t y, x0, x1;
    };
    // The spans are collected first and painted at the end. Painting at once would alter the
    // pixels that fillable still has to compare, above all when the brush has the searched colour.
    std::vector<Seg> spans;
    std::vector<Point> stack{{x, y}};
    while (!stack.empty()) {
      Point p = stack.back();
      stack.pop_back();
      // A seed may have been swallowed by another span since it was put on the stack.
      if (!ok(p.x, p.y)) continue;
      int32_t a = p.x, b = p.x;
      while (a - 1 >= bx.left && ok(a - 1, p.y)) --a;
      while (b + 1 < bx.right && ok(b + 1, p.y)) ++b;
      for (int32_t k = a; k <= b; ++k) visited(k, p.y) = 1;
      spans.push_back({p.y, a, b + 1});
      for (int32_t ny : {p.y - 1, p.y + 1}) {
        if (ny < bx.top || ny >= bx.bottom) continue;
        bool inRun = false;
        // One seed for each connected run in the neighbouring row is enough, as the run is widened
        // to both sides when its seed is taken. If columns 3 to 5 and 8 to 9 can be filled, 3 and
        // 8 are put on the stack.
        for (int32_t k = a; k <= b; ++k) {
          bool can = ok(k, ny);
          if (can && !inRun) stack.push_back({k, ny});
          inRun = can;
        }
      }
    }
    Impl::Paint p = r.brushPaint(brush(), pen().mode);
    for (const Seg& s : spans) r.fillSpan(s.y, s.x0, s.x1, p, r.box);
    done = true;
  }
  flushDamage();
  return done;
}

// ---------------------------------------------------------------- block transfers

namespace {

struct BlockOp {
  // The truth table sits in bits 16 to 23 of the operation code and is indexed as in rop3Byte.
  unsigned table;
  bool usesSource, usesPattern;
  explicit BlockOp(Rop3 rop) : table((rop >> 16) & 0xFF) {
    // does the result depend on S or P at all?
    auto depends = [&](unsigned bit) {
      // Compares entries that differ in one input alone. For 0xCC the entries k and k ^ 4 agree
      // throughout, so the pattern is not needed, while k and k ^ 2 differ, so the source is.
      for (unsigned k = 0; k < 8; ++k)
        if (((table >> k) & 1) != ((table >> (k ^ bit)) & 1)) return true;
      return false;
    };
    usesSource = depends(2);
    usesPattern = depends(4);
  }
  void operator()(uint8_t* d, const uint8_t* s, const uint8_t* p) const {
    static const uint8_t zero[3] = {0, 0, 0};
    // An input is left out when the table does not depend on it, so the value put in its place
    // cannot change the result.
    if (!s) s = zero;
    if (!p) p = zero;
    // Frequent operations written out; the general case gives the same results bit by bit.
    switch (table) {
      case 0xCC: d[0] = s[0], d[1] = s[1], d[2] = s[2]; return;
      case 0x88: d[0] &= s[0], d[1] &= s[1], d[2] &= s[2]; return;
      case 0xEE: d[0] |= s[0], d[1] |= s[1], d[2] |= s[2]; return;
      case 0x66: d[0] ^= s[0], d[1] ^= s[1], d[2] ^= s[2]; return;
      case 0x55: d[0] = uint8_t(~d[0]), d[1] = uint8_t(~d[1]), d[2] = uint8_t(~d[2]); return;
      case 0xF0: d[0] = p[0], d[1] = p[1], d[2] = p[2]; return;
      default:
        for (int i = 0; i < 3; ++i) d[i] = rop3Byte(table, p[i], s[i], d[i]);
    }
  }
};

// Colour of the brush at a device pixel, for block transfers (blue, green, red).
void brushBytes(const Brush& b, Color bk, int32_t x, int32_t y, uint8_t out[3]) {
  // Tiles and hatches are anchored to the canvas as in paintPixels. Unlike there, the gaps of a
  // hatch take the background colour in transparent mode too, because the operation needs a
  // pattern value for each pixel.
  Color c = colorToRGB(b.color);
  if (b.style == BrushStyle::Pattern && b.pattern && !b.pattern->empty()) {
    const Image& pat = *b.pattern;
    c = pat.pixel(((x % pat.width()) + pat.width()) % pat.width(), ((y % pat.height()) + pat.height()) % pat.height());
  } else if (const uint8_t* rows = hatchRows(b.style)) {
    if (!(rows[y & 7] & (0x80 >> (x & 7)))) c = colorToRGB(bk);
  }
  out[0] = blueOf(c);
  out[1] = greenOf(c);
  out[2] = redOf(c);
}

}  // namespace

void RasterCanvas::bitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx, int32_t sy,
                          Rop3 rop) {
  syncDevice();
  if (w <= 0 || h <= 0) return;
  BlockOp op(rop);
  {
    Impl r(*this);
    Rect dst{x, y, clamp32(i64(x) + w), clamp32(i64(y) + h)};
    // With x = 10, sx = 5 and a source 20 wide, the source has pixels for the columns 5 to 25 of
    // the canvas. Cutting to that here makes the row and column addresses below valid without
    // further tests. Operations that need no source paint the whole rectangle.
    if (op.usesSource) {
      // only where the source has pixels
      Rect have{clamp32(i64(x) - sx), clamp32(i64(y) - sy), clamp32(i64(x) - sx + src.width()),
                clamp32(i64(y) - sy + src.height())};
      dst = intersect(dst, have);
    }
    dst = intersect(dst, r.box);
    if (dst.empty()) return;
    uint8_t pat[3];
    for (int32_t yy = dst.top; yy < dst.bottom; ++yy) {
      const uint8_t* srow = op.usesSource ? src.scanLine(sy + (yy - y)) : nullptr;
      r.clipped(yy, dst.left, dst.right, r.box, [&](int32_t a, int32_t b) {
        uint8_t* d = r.at(a, yy);
        // Plain copying is done a run at a time.
        if (op.table == 0xCC) {
          std::memcpy(d, srow + size_t(sx + (a - x)) * 3, size_t(b - a) * 3);
        } else {
          for (int32_t xx = a; xx < b; ++xx, d += 3) {
            const uint8_t* s = srow ? srow + size_t(sx + (xx - x)) * 3 : nullptr;
            if (op.usesPattern) brushBytes(brush(), bkColor(), xx, yy, pat);
            op(d, s, op.usesPattern ? pat : nullptr);
          }
        }
        r.mark(a, yy, b - 1, yy);
      });
    }
  }
  flushDamage();
}

void RasterCanvas::patBlt(int32_t x, int32_t y, int32_t w, int32_t h, Rop3 rop) {
  syncDevice();
  // Negative sizes are allowed here and extend to the left or upwards: x = 10 and w = -4 cover the
  // columns 6 to 9.
  Rect dst = rasternormalized(x, y, clamp32(i64(x) + w), clamp32(i64(y) + h));
  BlockOp op(rop);
  {
    Impl r(*this);
    dst = intersect(dst, r.box);
    if (dst.empty()) return;
    uint8_t pat[3];
    for (int32_t yy = dst.top; yy < dst.bottom; ++yy)
      r.clipped(yy, dst.left, dst.right, r.box, [&](int32_t a, int32_t b) {
        uint8_t* d = r.at(a, yy);
        for (int32_t xx = a; xx < b; ++xx, d += 3) {
          if (op.usesPattern) brushBytes(brush(), bkColor(), xx, yy, pat);
          op(d, nullptr, op.usesPattern ? pat : nullptr);
        }
        r.mark(a, yy, b - 1, yy);
      });
  }
  flushDamage();
}

namespace {

// Source index of each destination index first .. last - 1 (of dstLen) for
// nearest-pixel scaling.
std::vector<int32_t> nearestMap(i64 dstLen, i64 first, i64 last, i64 srcStart, i64 srcLen, bool mirror) {
  // Takes the source pixel under the centre of each destination pixel, in whole numbers. From 2 to
  // 4 pixels, (2i + 1) * 2 / 8 gives 0, 0, 1, 1, and mirrored 1, 1, 0, 0. The indices may lie
  // outside the source image, so callers have to test them.
  std::vector<int32_t> m;
  m.reserve(size_t(std::max<i64>(0, last - first)));
  for (i64 i = first; i < last; ++i) {
    i64 k = i64((i128(2 * i + 1) * srcLen) / (2 * i128(dstLen)));
    if (mirror) k = srcLen - 1 - k;
    m.push_back(clamp32(srcStart + k));
  }
  return m;
}

// Source pixels with weights covering each destination index first .. last - 1
// (area average): the taps of index i are src/wgt[begin[i - first] .. begin[i - first + 1]).
// Only pixels that the source image has are listed (the others count for
// nothing), so the lists stay within the image whatever the source rectangle.
struct Taps {
  // Has one entry more than there are destination indices, so the end of the last list can be read
  // like the others.
  std::vector<size_t> begin;
  std::vector<int32_t> src;
  std::vector<double> wgt;
};
Taps areaMap(i64 dstLen, i64 first, i64 last, i64 srcStart, i64 srcLen, bool mirror, int32_t imageLen) {
  Taps t;
  t.begin.reserve(size_t(std::max<i64>(0, last - first)) + 1);
  t.begin.push_back(0);
  double scale = double(srcLen) / double(dstLen);
  // indices k of the source rectangle whose pixel lies in the image
  const i64 kmin = std::max<i64>(0, mirror ? srcStart + srcLen - imageLen : -srcStart);
  // In a mirrored rectangle index k stands for the pixel srcStart + srcLen - 1 - k, so the two
  // limits change places.
  const i64 kmax = std::min<i64>(srcLen, mirror ? srcStart + srcLen : imageLen - srcStart);  // exclusive
  for (i64 i = first; i < last; ++i) {
    // The stretch of source that falls on this pixel. Shrinking 3 pixels to 2, index 0 covers 0 to
    // 1.5 and takes pixel 0 with weight 1 and pixel 1 with 0.5; index 1 covers 1.5 to 3 and takes
    // 0.5 and 1.
    double a = double(i) * scale, b = double(i + 1) * scale;
    if (b - a < 1) {  // enlarging: a window of one source pixel around the centre
      // From 2 to 4 pixels, index 1 covers 0.5 to 1 and gets the window 0.25 to 1.25: pixel 0 with
      // weight 0.75, pixel 1 with 0.25. Neighbouring pixels thus blend into each other instead of
      // forming blocks.
      double c = (a + b) / 2;
      a = c - 0.5;
      b = c + 0.5;
      a = std::max(0.0, a);
      b = std::min(double(srcLen), b);
    }
    const i64 k0 = std::max(i64(std::floor(a)), kmin), k1 = std::min(i64(std::ceil(b)), kmax);
    for (i64 k = k0; k < k1; ++k) {
      double wgt = std::min(b, double(k) + 1.0) - std::max(a, double(k));
      // Leaves out slivers that come from rounding in the floating-point edges.
      if (wgt <= 1e-9) continue;
      t.src.push_back(int32_t(srcStart + (mirror ? srcLen - 1 - k : k)));
      t.wgt.push_back(wgt);
    }
    // Written even when no source pixel was found, so that begin stays in step with the
    // destination index; the list is then empty.
    t.begin.push_back(t.src.size());
  }
  return t;
}

}  // namespace

void RasterCanvas::stretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx,
                              int32_t sy, int32_t sw, int32_t sh, Rop3 rop) {
  syncDevice();
  if (w == 0 || h == 0 || sw == 0 || sh == 0 || src.empty()) return;
  // Two negative sizes on the same axis cancel out, so the picture is mirrored only when the signs
  // differ.
  bool mirrorX = (w < 0) != (sw < 0), mirrorY = (h < 0) != (sh < 0);
  // A negative size counts from the given pixel to the left or upwards, that pixel included: x = 9
  // and w = -4 cover 6 to 9.
  const i64 dx0 = w < 0 ? i64(x) + w + 1 : x, dy0 = h < 0 ? i64(y) + h + 1 : y;
  const i64 dw = std::abs(i64(w)), dh = std::abs(i64(h));
  const i64 sx0 = sw < 0 ? i64(sx) + sw + 1 : sx, sy0 = sh < 0 ? i64(sy) + sh + 1 : sy;
  const i64 aw = std::abs(i64(sw)), ah = std::abs(i64(sh));
  // Destinations of more than 2^31 pixels are not drawn at all, even if little of them would be
  // visible.
  if (dw * dh > (i64(1) << 31)) return;
  BlockOp op(rop);
  bool halftone = stretchBltMode() == StretchMode::Halftone;
  {
    Impl r(*this);
    Rect dst = intersect(Rect{clamp32(dx0), clamp32(dy0), clamp32(dx0 + dw), clamp32(dy0 + dh)}, r.box);
    // Everything below indexes the maps relative to dst, so dst must not change after they are
    // made.
    if (dst.empty()) return;
    // the maps cover the visible destination only
    const i64 ix0 = dst.left - dx0, ix1 = dst.right - dx0, iy0 = dst.top - dy0, iy1 = dst.bottom - dy0;
    auto inside = [&](int32_t px, int32_t py) { return px >= 0 && py >= 0 && px < src.width() && py < src.height(); };
    uint8_t pat[3], s[3];
    if (!halftone) {
      auto mx = nearestMap(dw, ix0, ix1, sx0, aw, mirrorX), my = nearestMap(dh, iy0, iy1, sy0, ah, mirrorY);
      for (int32_t yy = dst.top; yy < dst.bottom; ++yy) {
        int32_t syy = my[size_t(yy - dst.top)];
        r.clipped(yy, dst.left, dst.right, r.box, [&](int32_t a, int32_t b) {
          uint8_t* d = r.at(a, yy);
          for (int32_t xx = a; xx < b; ++xx, d += 3) {
            int32_t sxx = mx[size_t(xx - dst.left)];
            // Where the source rectangle reaches beyond its image, the destination keeps its
            // pixels.
            if (op.usesSource && !inside(sxx, syy)) continue;
            if (op.usesPattern) brushBytes(brush(), bkColor(), xx, yy, pat);
            op(d, op.usesSource ? src.scanLine(syy) + size_t(sxx) * 3 : nullptr, op.usesPattern ? pat : nullptr);
          }
          r.mark(a, yy, b - 1, yy);
        });
      }
    } else {
      Taps tx = areaMap(dw, ix0, ix1, sx0, aw, mirrorX, src.width());
      Taps ty = areaMap(dh, iy0, iy1, sy0, ah, mirrorY, src.height());
      for (int32_t yy = dst.top; yy < dst.bottom; ++yy) {
        const size_t ry0 = ty.begin[size_t(yy - dst.top)], ry1 = ty.begin[size_t(yy - dst.top) + 1];
        r.clipped(yy, dst.left, dst.right, r.box, [&](int32_t a, int32_t b) {
          uint8_t* d = r.at(a, yy);
          for (int32_t xx = a; xx < b; ++xx, d += 3) {
            const size_t cx0 = tx.begin[size_t(xx - dst.left)], cx1 = tx.begin[size_t(xx - dst.left) + 1];
            double acc[3] = {0, 0, 0}, wsum = 0;
            // The weight of a source pixel is the product of its share in the row and in the
            // column, so two short lists stand in for one table per destination pixel.
            for (size_t ry = ry0; ry < ry1; ++ry) {
              const double wy = ty.wgt[ry];
              const uint8_t* row = src.scanLine(ty.src[ry]);
              for (size_t cx = cx0; cx < cx1; ++cx) {
                double wgt = tx.wgt[cx] * wy;
                const uint8_t* q = row + size_t(tx.src[cx]) * 3;
                acc[0] += q[0] * wgt;
                acc[1] += q[1] * wgt;
                acc[2] += q[2] * wgt;
                wsum += wgt;
              }
            }
            // No source pixel falls on this one, so it stays as it is. Elsewhere the division by
            // the weights actually found keeps the edges of the source from turning dark.
            if (wsum <= 0) continue;
            for (int i = 0; i < 3; ++i) s[i] = uint8_t(std::clamp(std::lround(acc[i] / wsum), 0L, 255L));
            if (op.usesPattern) brushBytes(brush(), bkColor(), xx, yy, pat);
            op(d, s, op.usesPattern ? pat : nullptr);
          }
          r.mark(a, yy, b - 1, yy);
        });
      }
    }
  }
  flushDamage();
}

void RasterCanvas::transparentBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx,
                                  int32_t sy, int32_t sw, int32_t sh, Color key) {
  syncDevice();
  // Negative sizes are not mirrored here as in stretchBlt; such calls draw nothing.
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || src.empty()) return;
  if (i64(w) * h > (i64(1) << 31)) return;
  // Brought to the plain form that the image's pixels have, or the comparison below would miss.
  key = colorToRGB(key);
  {
    Impl r(*this);
    Rect dst = intersect(Rect{x, y, clamp32(i64(x) + w), clamp32(i64(y) + h)}, r.box);
    if (dst.empty()) return;
    auto mx = nearestMap(w, i64(dst.left) - x, i64(dst.right) - x, sx, sw, false);
    auto my = nearestMap(h, i64(dst.top) - y, i64(dst.bottom) - y, sy, sh, false);
    for (int32_t yy = dst.top; yy < dst.bottom; ++yy) {
      int32_t syy = my[size_t(yy - dst.top)];
      if (syy < 0 || syy >= src.height()) continue;
      r.clipped(yy, dst.left, dst.right, r.box, [&](int32_t a, int32_t b) {
        for (int32_t xx = a; xx < b; ++xx) {
          int32_t sxx = mx[size_t(xx - dst.left)];
          if (sxx < 0 || sxx >= src.width()) continue;
          Color c = src.pixel(sxx, syy);
          // The nearest pixel is compared exactly. Averaged colours would mix the key into the
          // edges and no longer match it.
          if (c != key) image_.setPixel(xx, yy - firstRow_, c);
        }
        // Marks the whole run, including pixels that were left out for their colour; the reported
        // area may be larger than the painted one.
        r.mark(a, yy, b - 1, yy);
      });
    }
  }
  flushDamage();
}

void RasterCanvas::plgBlt(const Point dest[3], const Image& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                          const Image* mask, int32_t mx, int32_t my) {
  syncDevice();
  if (!dest || w <= 0 || h <= 0 || src.empty()) return;
  // device point = dest[0] + u * e1 / w + v * e2 / h for source offsets (u, v)
  double e1x = dest[1].x - dest[0].x, e1y = dest[1].y - dest[0].y;
  double e2x = dest[2].x - dest[0].x, e2y = dest[2].y - dest[0].y;
  // Zero when the two edges are parallel or have no length; there is no area then, and the
  // divisions below would fail.
  double det = e1x * e2y - e1y * e2x;
  if (std::fabs(det) < 1e-12) return;
  // The fourth corner is dest[0] plus both edges. The box round all four limits the pixels that
  // have to be tested.
  double minx = std::min({0.0, e1x, e2x, e1x + e2x}) + dest[0].x;
  double maxx = std::max({0.0, e1x, e2x, e1x + e2x}) + dest[0].x;
  double miny = std::min({0.0, e1y, e2y, e1y + e2y}) + dest[0].y;
  double maxy = std::max({0.0, e1y, e2y, e1y + e2y}) + dest[0].y;
  {
    Impl r(*this);
    Rect bb{clamp32(i64(std::floor(minx))), clamp32(i64(std::floor(miny))), clamp32(i64(std::ceil(maxx)) + 1),
            clamp32(i64(std::ceil(maxy)) + 1)};
    bb = intersect(bb, r.box);
    if (bb.empty()) return;
    Impl::Beruehrt gemalt;
    for (int32_t yy = bb.top; yy < bb.bottom; ++yy) {
      // Products that depend only on the row are worked out once, outside the loop over its
      // pixels.
      const double py = yy + 0.5 - dest[0].y;
      const double pye2x = py * e2x, e1xpy = e1x * py;
      uint8_t* zeile = image_.scanLine(yy - firstRow_);
      int32_t links = INT32_MAX, rechts = INT32_MIN;
      r.clipped(yy, bb.left, bb.right, r.box, [&](int32_t a, int32_t b) {
        for (int32_t xx = a; xx < b; ++xx) {
          // pixel centres against the parallelogram's edges
          double px = xx + 0.5 - dest[0].x;
          // Solves the equation above for u and v by determinants. With corners (0, 0), (4, 0),
          // (0, 4) and a source of 2 by 2, det is 16; pixel (3, 1) has its centre at (3.5, 1.5),
          // so u = 1.75 and v = 0.75, which is source pixel (1, 0).
          double u = (px * e2y - pye2x) / det * w;
          double v = (e1xpy - e1y * px) / det * h;
          // The near edges belong to the parallelogram and the far ones do not, and what remains
          // is not negative, so cutting off the fraction rounds down.
          if (u < 0 || v < 0 || u >= w || v >= h) continue;
          int32_t iu = std::min(int32_t(u), w - 1), iv = std::min(int32_t(v), h - 1);
          int32_t sxx = sx + iu, syy = sy + iv;
          if (sxx < 0 || syy < 0 || sxx >= src.width() || syy >= src.height()) continue;
          if (mask) {
            int32_t kx = mx + iu, ky = my + iv;
            // A mask pixel of 0 leaves the destination alone, and so does a place that the mask
            // does not cover.
            if (kx < 0 || ky < 0 || kx >= mask->width() || ky >= mask->height() || mask->pixel(kx, ky) == 0) continue;
          }
          std::memcpy(zeile + size_t(xx) * 3, src.scanLine(syy) + size_t(sxx) * 3, 3);
          links = std::min(links, xx);
          rechts = std::max(rechts, xx);
        }
      });
      // Marks just the stretch painted in this row; the bounding box of a slanted shape would take
      // in much that did not change.
      if (links <= rechts) {
        gemalt.dazu(links, yy);
        gemalt.dazu(rechts, yy);
      }
    }
    r.markieren(gemalt);
  }
  flushDamage();
}

}  // namespace kv::platform
