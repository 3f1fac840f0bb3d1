#include "cad/readers/svg/svgpath.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

#include "cad/entities/base/kxflatten.h"
#include "cad/entities/base/kxxmlparser.h"

namespace kv::cad {

namespace svgpath {

// Values per command code, index = code.
const int8_t ValueCounts[20] = {0, 0, 2, 2, 2, 2, 6, 6, 4, 4, 6, 6, 1, 1, 1, 1, 4, 4, 2, 2};

constexpr int commandCode(char c) {
  switch (c) {
    case 'Z': case 'z': return spClose;
    case 'M': return 2; case 'm': return 3;
    case 'L': return 4; case 'l': return 5;
    case 'C': return 6; case 'c': return 7;
    case 'Q': return 8; case 'q': return 9;
    case 'A': return 10; case 'a': return 11;
    case 'H': return 12; case 'h': return 13;
    case 'V': return 14; case 'v': return 15;
    case 'S': return 16; case 's': return 17;
    case 'T': return 18; case 't': return 19;
    default: return 0;
  }
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The longest run the number scanner accepts from Pos on; 0 when none.
inline size_t scanNumber(std::string_view s, size_t pos) {
  size_t i = pos;
  bool digits = false, minus = false, dot = false, exponent = false, expDigits = false, expSign = false;
  while (i < s.size()) {
    const char c = s[i];
    if (isDigit(c)) {
      if (exponent)
        expDigits = true;
      else
        digits = true;
    } else if (c == '-') {
      if (exponent) {
        if (expDigits || expSign) break;
        expSign = true;
      } else {
        if (digits || minus || dot) break;
        minus = true;
      }
    } else if (c == '+' && exponent && !expDigits && !expSign) {
      // An exponent's own sign may be written as "+" (1e+3).
      expSign = true;
    } else if (c == '.') {
      if (dot || exponent) break;
      dot = true;
    } else if ((c == 'e' || c == 'E') && !exponent && (digits || dot) && i + 1 < s.size()) {
      exponent = true;
    } else {
      break;
    }
    ++i;
  }
  return i - pos;
}

float toValue(std::string_view run) {
  // Plain decimals (the usual case) are read directly.
  static const double Scale[] = {1, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9,
                                 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18};
  {
    size_t i = 0;
    const bool negative = !run.empty() && run[0] == '-';
    if (negative) ++i;
    uint64_t m = 0;
    int digits = 0, fraction = -1;
    bool plain = i < run.size();
    for (; i < run.size() && plain; ++i) {
      const char c = run[i];
      if (c >= '0' && c <= '9') {
        m = m * 10 + uint64_t(c - '0');
        if (fraction >= 0) ++fraction;
        plain = ++digits <= 18;
      } else if (c == '.' && fraction < 0) {
        fraction = 0;
      } else {
        plain = false;
      }
    }
    if (plain && digits > 0) {
      const double v = double(m) * Scale[fraction < 0 ? 0 : fraction];
      return float(negative ? -v : v);
    }
  }
  double v = 0;
  auto [end, ec] = std::from_chars(run.data(), run.data() + run.size(), v);
  if (ec == std::errc() && end == run.data() + run.size()) return float(v);
  if (ec == std::errc::result_out_of_range) return 0;
  return float(StrToFloatDot(run));
}

// The points of the subpath a loader builds: a plain block that grows by
// doubling, written without the checks and calls of a vector's append.
struct TPointBlock {
  std::unique_ptr<TF2DPoint[]> Data;
  size_t Size = 0, Room = 0;
  void grow(size_t Least) {
    size_t room = std::max<size_t>(Room * 2, 64);
    while (room < Least) room *= 2;
    std::unique_ptr<TF2DPoint[]> d(new TF2DPoint[room]);
    if (Size) std::memcpy(d.get(), Data.get(), Size * sizeof(TF2DPoint));
    Data = std::move(d);
    Room = room;
  }
  void reserveMore(size_t N) {
    if (Room - Size < N) grow(Size + N);
  }
  void put(const TF2DPoint& P) {
    if (Size == Room) grow(Size + 1);
    Data[Size++] = P;
  }
};

// The lists a loader works in, kept from one path to the next on the
// thread: a drawing of many paths then allocates only the points it hands
// out, each list at its final size.
struct TLoaderLists {
  TPointBlock Poly;
  // A very long path's points are not kept.
  void trim() {
    if (Poly.Room > (size_t(1) << 16)) Poly = TPointBlock();
  }
};

// The points a command leaves behind, of which only the last two are ever
// read back: the current point and the one before it (a smooth curve's
// reflected control point).
struct THistory {
  TFPoint Before{0, 0, 0}, Last{0, 0, 0};
  size_t Count = 0;  // up to 2
  bool empty() const { return Count == 0; }
  size_t size() const { return Count; }
  void clear() { Count = 0; }
  void push_back(const TFPoint& P) {
    Before = Last;
    Last = P;
    if (Count < 2) ++Count;
  }
  const TFPoint& back() const { return Last; }
  const TFPoint& beforeLast() const { return Before; }
};
thread_local TLoaderLists loaderLists;

struct TLoader {
  const TsvgPathRecords& R;
  const TsvgSubpathTaker& Out;
  TPointBlock& Poly;
  bool Building = false;
  bool Drawn = false;
  THistory History;
  TFPoint Start{0, 0, 0};
  bool HasStart = false;
  int32_t CurveParts = 24, ArcParts = 48;
  double Tolerance = 0;

  TLoader(const TsvgPathRecords& Records, const TsvgSubpathTaker& O, TLoaderLists& Lists)
      : R(Records), Out(O), Poly(Lists.Poly) {
    Poly.Size = 0;
  }
  ~TLoader() { loaderLists.trim(); }

  bool hasCurrent() const { return !History.empty(); }
  TFPoint current() const { return History.empty() ? TFPoint{0, 0, 0} : History.back(); }
  void start() {
    if (!Building) {
      Building = true;
      Poly.Size = 0;
      Placed = 0;
    }
  }
  // Hands the polyline under construction out; false when there is none or
  // it has no points (it is dropped then).
  bool finish(bool closed) {
    if (!Building) return false;
    Building = false;
    if (Poly.Size == 0) return false;
    // The drawing tells outlines apart by their number of points: two are
    // a dot or one stroke, a closed figure takes three, and from nine on an
    // outline is thinned to the pixel where shorter ones are drawn point by
    // point. A subpath keeps the class its placed points gave it: its last
    // point repeated up to two, three or nine points.
    const size_t least = Placed >= 9 ? 9 : std::min<size_t>(Placed, 3);
    while (Poly.Size < least) {
      ++Made;
      // A copy: the block may move as it grows.
      const TF2DPoint last = Poly.Data[Poly.Size - 1];
      Poly.put(last);
    }
    Placed = 0;
    Out(Poly.Data.get(), Poly.Size, closed);
    Poly.Size = 0;
    return true;
  }
  // The next point of the subpath; one equal to the point before it (each
  // piece starts at the current point, where the one before ended) is
  // passed over. Every point the loader makes lies at Z 0: the subpath
  // keeps X and Y.
  void vertex(const TFPoint& p) {
    ++Placed;
    if (Poly.Size) {
      const TF2DPoint& q = Poly.Data[Poly.Size - 1];
      if (q.X == p.X && q.Y == p.Y) return;
    }
    ++Made;
    Poly.put({p.X, p.Y});
  }
  // The points placed in the subpath, the repeats passed over included.
  size_t Placed = 0;
  // Points made, those of the subpaths already handed out included.
  int64_t Made = 0;
  int64_t MaxPoints = 0;
  // The cubic Bezier curve as the entity model's flattener steps it (the
  // start point, the parameter steps from 0, the end point), in Bernstein
  // form, which gives the same points without the general B-spline basis.
  // The segments of a curve whose control polygon turns by Deviation (the
  // longest second difference, weighted by the degree): as many as keep the
  // chords within the tolerance, at most the curve setting.
  int32_t curveParts(double Deviation) const {
    if (!(Tolerance > 0) || !std::isfinite(Deviation)) return CurveParts;
    const double n = std::ceil(std::sqrt(Deviation / Tolerance));
    return n >= CurveParts ? CurveParts : std::max<int32_t>(1, int32_t(n));
  }
  static double secondDifference(const TFPoint& A, const TFPoint& B, const TFPoint& C) {
    return std::hypot(A.X - 2 * B.X + C.X, A.Y - 2 * B.Y + C.Y);
  }
  void cubic(const TFPoint& P0, const TFPoint& P1, const TFPoint& P2, const TFPoint& P3) {
    vertex(P0);
    const double step =
        1.0 / curveParts(0.75 * std::max(secondDifference(P0, P1, P2), secondDifference(P1, P2, P3)));
    for (double t = 0; t < 1; t += step) {
      const double u = 1 - t, b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
      vertex({b0 * P0.X + b1 * P1.X + b2 * P2.X + b3 * P3.X, b0 * P0.Y + b1 * P1.Y + b2 * P2.Y + b3 * P3.Y, 0});
    }
    vertex(P3);
  }
  // The quadratic curve from its start (already placed) by even parameter
  // steps to its end.
  void quadratic(const TFPoint& P0, const TFPoint& P1, const TFPoint& P2) {
    vertex(P0);
    const int32_t n = curveParts(0.25 * secondDifference(P0, P1, P2));
    for (int32_t k = 1; k < n; ++k) {
      const double t = double(k) / n, u = 1 - t, b0 = u * u, b1 = 2 * u * t, b2 = t * t;
      vertex({b0 * P0.X + b1 * P1.X + b2 * P2.X, b0 * P0.Y + b1 * P1.Y + b2 * P2.Y, 0});
    }
    vertex(P2);
  }
  // Places the Count points lying just behind the subpath's last point as
  // vertex would place them one after the other.
  void placeMade(size_t Count) {
    TF2DPoint* const d = Poly.Data.get();
    const size_t first = Poly.Size;
    size_t n = first;
    for (size_t i = first; i < first + Count; ++i) {
      const TF2DPoint p = d[i];
      ++Placed;
      if (n) {
        const TF2DPoint& q = d[n - 1];
        if (q.X == p.X && q.Y == p.Y) continue;
      }
      ++Made;
      d[n++] = p;
    }
    Poly.Size = n;
  }
  void segment(const TFPoint& to) {
    if (hasCurrent()) vertex(current());
    vertex(to);
  }

  void arc(const float* v, bool relative) {
    const int flags = int(std::floor(v[0]));
    const bool large = flags & 1, sweep = flags & 2;
    const double phi = double(v[1]) * Pi / 180;
    const TFPoint p1 = current();
    TFPoint p2{v[2], v[3], 0};
    if (relative) p2 = {p2.X + p1.X, p2.Y + p1.Y, 0};
    double rx = std::fabs(double(v[4])), ry = std::fabs(double(v[5]));
    bool made = false;
    if (rx > 1e-9 && ry > 1e-9 && std::isfinite(rx) && std::isfinite(ry)) {
      const double c = std::cos(phi), s = std::sin(phi);
      const double dx = (p1.X - p2.X) / 2, dy = (p1.Y - p2.Y) / 2;
      const double x1 = c * dx + s * dy, y1 = -s * dx + c * dy;
      // Radii too small to reach the end point grow until they do; the
      // arc then is half an ellipse about the chord's midpoint.
      const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
      if (lambda > 1 && std::isfinite(lambda)) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
      }
      const double a = (rx * y1) * (rx * y1), b = (ry * x1) * (ry * x1);
      if (std::fabs(a + b) > 1e-9) {
        const double arg = (rx * rx * ry * ry - a - b) / (a + b);
        double r = arg <= 1e-9 ? 0 : std::sqrt(arg);
        if (large == sweep) r = -r;
        const double cx1 = r * rx * y1 / ry, cy1 = -r * ry * x1 / rx;
        const TFPoint centre{c * cx1 - s * cy1 + (p1.X + p2.X) / 2, s * cx1 + c * cy1 + (p1.Y + p2.Y) / 2, 0};
        auto param = [&](const TFPoint& p) {
          const double lx = c * (p.X - centre.X) + s * (p.Y - centre.Y);
          const double ly = -s * (p.X - centre.X) + c * (p.Y - centre.Y);
          double t = std::atan2(ly / ry, lx / rx) * 180 / Pi;
          t = std::fmod(t, 360.0);
          if (t < 0) t += 360;
          return t;
        };
        double start = param(p1), end = param(p2);
        if (!sweep) std::swap(start, end);
        if (end <= start) end += 360;
        // The arc setting's segments, fewer where the tolerance allows.
        int32_t parts = ArcParts;
        const double radius = std::max(rx, ry);
        if (Tolerance > 0 && Tolerance < radius) {
          const double n = std::ceil((end - start) * Pi / 180 / (2 * std::acos(1 - Tolerance / radius)));
          if (n < parts) parts = std::max<int32_t>(1, int32_t(n));
        } else if (Tolerance > 0 && Tolerance >= radius) {
          parts = 1;
        }
        // The arc's points are made behind the subpath's last point and
        // then placed there one by one, as vertex places them.
        const size_t count = size_t(TkxGeneratorShapeEdge::ClampParts(parts)) + 1;
        Poly.reserveMore(count);
        TF2DPoint* const pts = Poly.Data.get() + Poly.Size;
        TkxGeneratorShapeEdge::EllipsePoints(centre, {rx * c, rx * s, 0}, ry / rx, start, end, parts, pts);
        auto dist = [](const TF2DPoint& p, const TFPoint& q) { return std::hypot(p.X - q.X, p.Y - q.Y); };
        // The points run from the current point to the end point.
        if (!(dist(pts[0], p1) <= dist(pts[count - 1], p1))) std::reverse(pts, pts + count);
        placeMade(count);
        made = true;
      }
    }
    if (!made) {
      vertex(p1);
      vertex(p2);
    }
    History.push_back(p2);
  }

  void run(const TsvgFlattening& S) {
    ArcParts = S.CircleParts > 2 ? S.CircleParts : GetCirclePartsCount();
    CurveParts = S.SplineParts > 2 ? S.SplineParts : GetSplinePartsCount();
    Tolerance = std::isfinite(S.Tolerance) && S.Tolerance > 0 ? S.Tolerance : 0;
    MaxPoints = S.MaxPoints > 0 ? S.MaxPoints : 0;
    size_t i = 0;
    while (i < R.size()) {
      if (MaxPoints > 0 && Made > MaxPoints) {
        // What was made so far goes; the caller learns of the rest.
        S.Truncated = true;
        Poly.Size = 0;
        Building = false;
        break;
      }
      const int code = int(R[i]);
      const int n = SVGPathValueCount(code);
      if (n == 0 && code != spClose) break;
      if (i + 1 + size_t(n) > R.size()) break;
      const float* v = &R[i + 1];
      i += 1 + size_t(n);
      const bool rel = code & 1 && code != spClose;
      const int base = code == spClose ? spClose : (code & ~1);
      const TFPoint cur = current();
      auto pt = [&](int k) {
        TFPoint p{v[k], v[k + 1], 0};
        if (rel) p = {p.X + cur.X, p.Y + cur.Y, 0};
        return p;
      };
      if (base != spClose && base != spMove) {
        start();
        Drawn = true;
      }
      switch (base) {
        case spClose:
          if (Drawn) {
            if (!finish(true)) {
              Drawn = false;
              History.clear();
            } else if (HasStart) {
              // The current point goes back to the subpath's start, as
              // every SVG viewer has it.
              History.push_back(Start);
            }
          }
          break;
        case spMove:
          if (finish(false)) Drawn = false;
          History.push_back(pt(0));
          Start = History.back();
          HasStart = true;
          break;
        case spLine: {
          const TFPoint p = pt(0);
          segment(p);
          History.push_back(p);
          break;
        }
        case spHorz:
        case spVert: {
          TFPoint p = cur;
          if (base == spHorz)
            p.X = rel ? cur.X + v[0] : v[0];
          else
            p.Y = rel ? cur.Y + v[0] : v[0];
          segment(p);
          History.push_back(p);
          break;
        }
        case spCubic: {
          const TFPoint c1 = pt(0), c2 = pt(2), e = pt(4);
          cubic(cur, c1, c2, e);
          History.push_back(c1);
          History.push_back(c2);
          History.push_back(e);
          break;
        }
        case spSmoothCubic: {
          const TFPoint c2 = pt(0), e = pt(2);
          TFPoint c1 = c2;
          if (History.size() >= 2) {
            const TFPoint& prev = History.beforeLast();
            c1 = {2 * cur.X - prev.X, 2 * cur.Y - prev.Y, 0};
          }
          cubic(cur, c1, c2, e);
          History.push_back(c2);
          History.push_back(e);
          break;
        }
        case spQuad: {
          const TFPoint c1 = pt(0), e = pt(2);
          quadratic(cur, c1, e);
          History.push_back(c1);
          History.push_back(e);
          break;
        }
        case spSmoothQuad: {
          const TFPoint e = pt(0);
          if (History.size() >= 2) {
            const TFPoint& prev = History.beforeLast();
            const TFPoint c1{2 * cur.X - prev.X, 2 * cur.Y - prev.Y, 0};
            quadratic(cur, c1, e);
            History.push_back(c1);
            History.push_back(e);
          } else {
            segment(e);
            History.push_back(e);
          }
          break;
        }
        case spArc:
          arc(v, rel);
          break;
      }
    }
    History.clear();
    finish(false);
  }
};

}  // namespace svgpath

using namespace svgpath;

int SVGPathValueCount(int Code) { return Code >= 1 && Code <= 19 ? ValueCounts[Code] : 0; }

namespace svgpath {

// The records a parse writes, kept on the thread from one path to the next:
// room for a whole record is made once per record, its values are then
// written without further checks.
struct TRecordBlock {
  std::unique_ptr<float[]> Data;
  size_t Size = 0, Room = 0;
  float* room(size_t N) {
    if (Room - Size < N) {
      size_t r = std::max<size_t>(Room * 2, 256);
      while (r - Size < N) r *= 2;
      std::unique_ptr<float[]> d(new float[r]);
      if (Size) std::memcpy(d.get(), Data.get(), Size * sizeof(float));
      Data = std::move(d);
      Room = r;
    }
    return Data.get() + Size;
  }
};
thread_local TRecordBlock recordBlock;

// What a character of path data starts: 1 a plain decimal (a digit, a
// minus sign or a point), 2 a separator, 32 + the code a command, 0 anything
// else (read by the general number scanner).
constexpr std::array<uint8_t, 256> CharClasses = [] {
  std::array<uint8_t, 256> t{};
  for (int c = '0'; c <= '9'; ++c) t[size_t(c)] = 1;
  t[size_t('-')] = t[size_t('.')] = 1;
  for (char c : {',', ' ', '\t', '\n', '\r'}) t[uint8_t(c)] = 2;
  for (char c : {'Z', 'z', 'M', 'm', 'L', 'l', 'C', 'c', 'Q', 'q', 'A', 'a', 'H', 'h', 'V', 'v', 'S', 's', 'T', 't'})
    t[uint8_t(c)] = uint8_t(32 + commandCode(c));
  return t;
}();

}  // namespace svgpath

void ParseSVGPathData(std::string_view Data, TsvgPathRecords& Records) {
  TRecordBlock& out = recordBlock;
  out.Size = 0;
  // Each command's values are gathered until it is complete and then
  // written as its record; a command left incomplete writes nothing, and
  // values before the first command or after a close are dropped.
  int code = 0, emit = 0;
  size_t size = 0, count = 0;
  float cur[7] = {};
  static const double Scale[] = {1, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9,
                                 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18};
  const char* const first = Data.data();
  const char* const end = first + Data.size();
  const char* p = first;
  auto isDigitAt = [&end](const char* q) { return q < end && unsigned(*q - '0') <= 9u; };
  while (p < end) {
    const char c = *p;
    const uint8_t kind = CharClasses[uint8_t(c)];
    float v;
    if (kind == 1) {
      // A plain decimal (sign, digits, one point; the usual case) is read
      // in the same pass that finds its end, with the value toValue gives.
      const char* q = p;
      const bool negative = c == '-';
      if (negative) ++q;
      uint64_t m = 0;
      const char* digitsFrom = q;
      for (; isDigitAt(q); ++q) m = m * 10 + uint64_t(*q - '0');
      ptrdiff_t digits = q - digitsFrom, fraction = 0;
      if (q < end && *q == '.') {
        const char* fractionFrom = ++q;
        for (; isDigitAt(q); ++q) m = m * 10 + uint64_t(*q - '0');
        fraction = q - fractionFrom;
        digits += fraction;
      }
      const bool exponent = q < end && (*q == 'e' || *q == 'E');
      if (digits > 0 && digits <= 18 && !exponent) {
        const double d = double(m) * Scale[fraction];
        v = float(negative ? -d : d);
        p = q;
      } else {
        const size_t n = scanNumber(Data, size_t(p - first));
        v = n == 0 ? 0 : toValue(std::string_view(p, n));
        p += n == 0 ? 1 : n;
      }
    } else if (kind == 2) {
      ++p;
      continue;
    } else if (kind >= 32) {
      const int k = kind - 32;
      if (code == spClose) *out.room(1) = float(spClose), ++out.Size;
      code = emit = k;
      size = k == spClose ? 0 : (k == 10 || k == 11) ? 7 : size_t(ValueCounts[k]);
      count = 0;
      ++p;
      continue;
    } else {
      const size_t n = scanNumber(Data, size_t(p - first));
      v = n == 0 ? 0 : toValue(std::string_view(p, n));
      p += n == 0 ? 1 : n;
    }
    if (code <= spClose) continue;
    cur[count++] = v;
    if (count < size) continue;
    count = 0;
    float* w = out.room(8);
    w[0] = float(emit);
    if (size == 7) {
      w[1] = float((cur[3] != 0 ? 1 : 0) + (cur[4] != 0 ? 2 : 0));
      w[2] = cur[2];
      w[3] = cur[5];
      w[4] = cur[6];
      w[5] = cur[0];
      w[6] = cur[1];
      out.Size += 7;
    } else {
      // Six values always fit the record's room: those past its size are
      // written over by the next.
      std::memcpy(w + 1, cur, 6 * sizeof(float));
      out.Size += 1 + size;
    }
    // Further pairs of a move are lines.
    if (emit == 2) emit = 4;
    if (emit == 3) emit = 5;
  }
  if (code == spClose) *out.room(1) = float(spClose), ++out.Size;
  Records.insert(Records.end(), out.Data.get(), out.Data.get() + out.Size);
  // A very long path's records are not kept.
  if (out.Room > (size_t(1) << 16)) out = TRecordBlock();
}

void LoadSVGPath(const TsvgPathRecords& Records, const TsvgFlattening& Settings, std::vector<TsvgSubpath>& Out) {
  LoadSVGPath(Records, Settings, [&Out](const TF2DPoint* Points, size_t Count, bool Closed) {
    TsvgSubpath& s = Out.emplace_back();
    s.Points.resize(Count);
    for (size_t i = 0; i < Count; ++i) s.Points[i] = {Points[i].X, Points[i].Y, 0};
    s.Closed = Closed;
  });
}

void LoadSVGPath(const TsvgPathRecords& Records, const TsvgFlattening& Settings, const TsvgSubpathTaker& Out) {
  TLoader l(Records, Out, loaderLists);
  try {
    l.run(Settings);
  } catch (...) {
    l.finish(false);
    throw;
  }
}

}  // namespace kv::cad
