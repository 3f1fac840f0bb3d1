// The drawing commands of plot files beyond plain vectors: arcs and circles,
// rectangles, polygon mode, encoded polylines and Bézier curves; and the
// labels with their size, direction and alignment.

#include <algorithm>
#include <cmath>

#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxpolypolygon.h"
#include "cad/entities/kinds/kxsplines.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/readers/hpgl/hpglreader.h"

namespace kv::cad {

namespace hpglshapes {

constexpr double ShapeRadToDeg = 57.295779513082320877;

// Builds a polyline from points already in millimetres. The caller owns the result until it hands
// it to AddEntity. Closed sets a flag and adds no repeated vertex, so four points are enough for a
// rectangle.
TkxDXFLWPolyline* makePolyline(const std::vector<TFPoint>& Points, bool Closed) {
  auto* poly = new TkxDXFLWPolyline();
  for (const TFPoint& p : Points) {
    auto* v = new TkxDXFVertex();
    v->Point = p;
    poly->AddEntity(v);
  }
  poly->SetClosed(Closed);
  return poly;
}

// Width and height of a scratch text in the style, or a fair guess where no
// font measures it.
void measureText(TkxDXFConverter& C, const char* S, double H, double WF, double& W, double& Hgt) {
  // The scratch text lives on the stack and is never placed in the drawing. It goes through Loads
  // before GetBox, once style, height and factor are set, because the box depends on them.
  TkxDXFText t;
  t.SetStyle(C.StyleByName("STANDARD"));
  t.SetHeight(H);
  t.SetWidthFactor(WF);
  t.SetText(S);
  C.Loads(&t);
  TFRect b;
  t.GetBox(b);
  if (b.Right > b.Left && b.Top > b.Bottom && std::isfinite(b.Right - b.Left)) {
    W = b.Right - b.Left;
    Hgt = b.Top - b.Bottom;
  } else {
    // An empty or non-finite box falls back to 0.6 of the height per byte: "AB" at height 4 and
    // factor 1 counts as 4.8 wide and 4 high.
    W = 0.6 * H * WF * double(std::string_view(S).size());
    Hgt = H;
  }
}

}  // namespace hpglshapes

using namespace hpglshapes;

// ---- arcs and circles ----

void TkxHPGLReader::drawArc(const TFPoint& Centre, double Sweep) {
  // Draws from the current point around Centre, both in user units, and moves the current point to
  // the arc's end. A zero or non-finite sweep draws nothing and leaves the point alone.
  if (Sweep == 0 || !std::isfinite(Sweep)) return;
  // More than a full turn draws the full circle.
  Sweep = std::clamp(Sweep, -360.0, 360.0);
  const TFPoint c = ToDrawing(false, Centre, true);
  const TFPoint s = ToDrawing(false, Current, true);
  // The radius is measured between converted points, so it is in millimetres with scaling already
  // included.
  const double r = std::hypot(s.X - c.X, s.Y - c.Y);
  // When exactly one axis is mirrored, a counterclockwise turn in user units becomes clockwise on
  // paper, so the sweep changes sign. Two mirrored axes cancel out.
  if (ScalingOn && ScaleX * ScaleY < 0) Sweep = -Sweep;
  const double a = std::atan2(s.Y - c.Y, s.X - c.X) * ShapeRadToDeg;
  auto* arc = new TkxDXFArc();
  arc->SetPoint({c.X, c.Y, 0});
  arc->SetRadius(r);
  if (Sweep > 0) {
    arc->SetStartAngle(a);
    arc->SetEndAngle(a + Sweep);
  } else {
    // The entity runs counterclockwise from start to end, so a clockwise sweep swaps the two ends:
    // from 90 with sweep -30 it is stored as 60 to 90.
    arc->SetStartAngle(a + Sweep);
    arc->SetEndAngle(a);
  }
  const double e = (a + Sweep) / ShapeRadToDeg;
  // The end is computed on the circle in millimetres and taken back through fromDrawing, so the
  // next command continues from the drawn end of the arc.
  const TFPoint endMm{c.X + r * std::cos(e), c.Y + r * std::sin(e), 0};
  AddEntity(arc);
  Current = fromDrawing(endMm);
}

void TkxHPGLReader::arcCommand(bool Rel) {
  if (!readParams(true) || Params.size() < 3) return;
  double sweep = Params[2];
  // The sweep is an angle, not a length, so the size of the X scale is divided out and the sign is
  // kept: with ScaleX 2, a value of 180 becomes 90 degrees.
  if (ScalingOn && ScaleX != 0) sweep /= std::fabs(ScaleX);
  if (sweep == 0) return;
  TFPoint centre{Params[0], Params[1], 0};
  if (Rel) centre = {Current.X + centre.X, Current.Y + centre.Y, 0};
  drawArc(centre, sweep);
}

// Finds the circle through the current point, an intermediate point and an end point, then picks
// the turn that passes the intermediate one. For (0,0), (1,1), (2,0) the centre is (1,0) and the
// sweep is -180.
void TkxHPGLReader::arcThreePoint() {
  if (!readParams(true) || Params.size() < 4) return;
  const double x0 = Current.X, y0 = Current.Y, x1 = Params[0], y1 = Params[1], x2 = Params[2], y2 = Params[3];
  const double d = 2 * (x0 * (y1 - y2) + x1 * (y2 - y0) + x2 * (y0 - y1));
  // d is zero when the three points lie on one line or two of them coincide. No circle is defined
  // then, so nothing is drawn and the current point stays.
  if (std::fabs(d) < 1e-12) return;
  const double s0 = x0 * x0 + y0 * y0, s1 = x1 * x1 + y1 * y1, s2 = x2 * x2 + y2 * y2;
  const double cx = (s0 * (y1 - y2) + s1 * (y2 - y0) + s2 * (y0 - y1)) / d;
  const double cy = (s0 * (x2 - x1) + s1 * (x0 - x2) + s2 * (x1 - x0)) / d;
  auto ang = [&](double x, double y) {
    double a = std::atan2(y - cy, x - cx) * ShapeRadToDeg;
    return a < 0 ? a + 360 : a;
  };
  const double a0 = ang(x0, y0), a1 = ang(x1, y1), a2 = ang(x2, y2);
  auto ccw = [](double from, double to) {
    double s = to - from;
    while (s < 0) s += 360;
    return s;
  };
  double sweep = ccw(a0, a2);
  // If the intermediate point comes after the end going counterclockwise, the arc must run the
  // other way. With angles 180, 90 and 0, the end is 180 away and the middle 270, so 180 becomes
  // -180.
  if (ccw(a0, a1) > sweep) sweep -= 360;
  if (!std::isfinite(cx) || !std::isfinite(cy)) return;
  drawArc({cx, cy, 0}, sweep);
}

void TkxHPGLReader::circleCommand() {
  if (!readParams(true) || Params.empty()) return;
  const TFPoint c = ToDrawing(false, Current, true);
  auto* circle = new TkxDXFCircle();
  circle->SetPoint({c.X, c.Y, 0});
  // The sign of the radius is ignored. A value of 400 plotter units gives 10 mm.
  circle->SetRadius(std::fabs(Params[0]) * HPGLPlotterUnit);
  AddEntity(circle);
  PenDown = false;
}

// ---- wedges ----

// EW and WG: a pie slice around the current point (radius, start angle,
// sweep, chord angle); EW edges it, WG fills it. The pen does not move.
void TkxHPGLReader::wedge(bool Fill) {
  if (!readParams(false) || Params.size() < 3) return;
  // The parameters are read unscaled because the others are angles; the radius alone gets the X
  // scale here.
  double r = Params[0] * (ScalingOn ? std::fabs(ScaleX) : 1.0);
  double start = Params[1];
  const double sweep = std::clamp(Params[2], -360.0, 360.0);
  double chord = Params.size() > 3 ? std::fabs(Params[3]) : 5;
  chord = std::clamp(chord, 0.5, 180.0);
  if (r == 0 || sweep == 0 || !std::isfinite(r)) return;
  // A negative radius points the slice the opposite way, which equals a positive radius with the
  // start turned by 180 degrees.
  if (r < 0) {
    r = -r;
    start += 180;
  }
  const TFPoint c = Current;
  // Rounding up keeps each step within the chord angle, and dividing the sweep evenly puts the
  // last point exactly on its end. A sweep of 90 with the default chord 5 gives 18 steps, so 20
  // points with the centre.
  const int steps = std::max(1, int(std::ceil(std::fabs(sweep) / chord)));
  std::vector<TFPoint> pts{ToDrawing(false, c, true)};
  for (int i = 0; i <= steps; ++i) {
    const double a = (start + sweep * i / steps) / ShapeRadToDeg;
    pts.push_back(ToDrawing(false, {c.X + r * std::cos(a), c.Y + r * std::sin(a), 0}, true));
  }
  if (!Fill) {
    addPolylinePoints(pts, true);
    return;
  }
  auto* fill = new TkxCADPolyPolygon();
  TF2DPointList* l = fill->AddPolygon();
  for (const TFPoint& p : pts) l->Add({p.X, p.Y});
  AddEntity(fill);
}

// ---- rectangles ----

void TkxHPGLReader::edgeRect(bool Rel) {
  if (!readParams(true) || Params.size() != 2) return;
  const TFPoint a = Current;
  const TFPoint b = Rel ? TFPoint{a.X + Params[0], a.Y + Params[1], 0} : TFPoint{Params[0], Params[1], 0};
  // The corners are formed in user units and converted one by one, so rotation and mirroring act
  // on each. KeepCurrent leaves the current point at the starting corner.
  std::vector<TFPoint> pts{ToDrawing(false, a, true), ToDrawing(false, {b.X, a.Y, 0}, true),
                           ToDrawing(false, b, true), ToDrawing(false, {a.X, b.Y, 0}, true)};
  AddEntity(makePolyline(pts, true));
}

void TkxHPGLReader::fillRect(bool Rel) {
  if (!readParams(true) || Params.size() != 2) return;
  const TFPoint a = Current;
  const TFPoint b = Rel ? TFPoint{a.X + Params[0], a.Y + Params[1], 0} : TFPoint{Params[0], Params[1], 0};
  auto* fill = new TkxCADPolyPolygon();
  TF2DPointList* l = fill->AddPolygon();
  // Same corner order as edgeRect, so the fill and the edge of one rectangle cover the same
  // outline.
  for (const TFPoint& p : {a, TFPoint{b.X, a.Y, 0}, b, TFPoint{a.X, b.Y, 0}}) {
    const TFPoint m = ToDrawing(false, p, true);
    l->Add({m.X, m.Y});
  }
  AddEntity(fill);
}

// ---- polygon mode ----

void TkxHPGLReader::polygonModeCommand() {
  if (!readParams(false)) return;
  const long mode = Params.empty() ? 0 : std::lround(Params[0]);
  if (mode == 0) {
    FlatPoly = nullptr;
    PolygonMode = true;
    clearPolygonBuffer();
    // Mode 2 puts this point back, so defining a polygon does not move the pen position.
    SavedPolygonPoint = Current;
  } else if (mode == 1 && PolygonMode) {
    PenDown = false;
    // The next vertex starts a new sub-polygon and must be reached with the pen up;
    // encodedPolyline consumes this flag. The null entry separates the sub-polygons in the buffer.
    NextVertexPenUp = true;
    PolygonBuffer.push_back(nullptr);
  } else if (mode == 2 && PolygonMode) {
    // A buffer holding a single open polyline gets its first vertex again at the end, so
    // edgePolygon, which draws open runs, also shows the closing side. It is loaded again because
    // its vertices changed.
    if (PolygonBuffer.size() == 1 && PolygonBuffer[0] && PolygonBuffer[0]->GetEntType() == ceLWPolyline) {
      auto* p = static_cast<TkxDXFLWPolyline*>(PolygonBuffer[0]);
      if (p->GetVertexCount() > 0) {
        const TFPoint f = p->GetVertex(0)->Point, l = p->GetVertex(p->GetVertexCount() - 1)->Point;
        if (f.Z == 0 && (f.X != l.X || f.Y != l.Y)) {
          auto* v = new TkxDXFVertex();
          v->Point = f;
          p->AddEntity(v);
          GetConverter().Loads(p);
        }
      }
    }
    PolygonMode = false;
    Current = SavedPolygonPoint;
  }
}

void TkxHPGLReader::edgePolygon() {
  const bool mode = PolygonMode;
  // Polygon mode is off while the outline is placed, so it goes to the drawing rather than back
  // into the buffer it is made from. The old mode is restored at the end.
  PolygonMode = false;
  std::vector<TFPoint> open;
  auto close = [&] {
    if (open.size() > 1) AddEntity(makePolyline(open, false));
    open.clear();
  };
  // Iterates over a copy of the pointers, because AddEntity is called inside the loop and must not
  // disturb the iteration.
  const std::vector<TkxDXFEntity*> buffer = PolygonBuffer;
  for (TkxDXFEntity* e : buffer) {
    if (!e) {
      close();
      continue;
    }
    if (auto* p = kx_cast<TkxCADBasePolyline>(e))
      for (int32_t i = 0; i < p->GetPointCount(); ++i) {
        const TFPoint q = p->GetPoints().GetPoint(i);
        // Z is a mark here, not a height: vertices with a non-zero Z are left out of the edge,
        // whereas fillPolygon takes X and Y of every vertex.
        if (q.Z == 0) open.push_back(q);
      }
  }
  close();
  PolygonMode = mode;
}

void TkxHPGLReader::fillPolygon() {
  if (PolygonBuffer.empty()) return;
  const bool mode = PolygonMode;
  PolygonMode = false;
  // Gathers the sub-polygons as separate polygons of one entity. A null entry opens the next
  // polygon, and a buffer without a leading marker gets its first one on demand.
  auto* fill = new TkxCADPolyPolygon();
  TF2DPointList* last = nullptr;
  for (TkxDXFEntity* e : PolygonBuffer) {
    if (!e) {
      last = fill->AddPolygon();
      continue;
    }
    if (auto* p = kx_cast<TkxCADBasePolyline>(e)) {
      if (!last) last = fill->AddPolygon();
      for (int32_t i = 0; i < p->GetPointCount(); ++i) {
        const TFPoint q = p->GetPoints().GetPoint(i);
        last->Add({q.X, q.Y});
      }
    }
  }
  // A buffer with nothing but one marker yields one empty polygon. It was not handed to AddEntity,
  // so it is deleted here.
  if (fill->GetPolygonCount() == 1 && fill->GetPolygon(0)->GetCount() == 0) delete fill;
  else AddEntity(fill);
  PolygonMode = mode;
}

// ---- encoded polylines ----

void TkxHPGLReader::encodedPolyline() {
  // Numbers start in base 64: bytes from 191 carry the last digit, lower ones from 63 a digit with
  // more to follow. The '7' flag switches to base 32, with 95 as the limit and 5 bits per digit.
  int32_t threshold = 191, bits = 6;
  bool penUp = false, rect = false, error = false;
  TFPoint cur = Current;
  std::vector<TFPoint> open;
  bool hasOpen = false;
  const bool polyMode = PolygonMode, wasDown = PenDown;
  // Polygon mode is switched back on just around converting a vertex and placing a finished run,
  // and restored for good at the end.
  PolygonMode = false;
  auto closeOpen = [&] {
    if (!hasOpen) return;
    hasOpen = false;
    // In polygon mode a single point is kept as a run, since it can belong to a sub-polygon;
    // otherwise a line needs two. After a bad digit, runs are discarded for the rest of the
    // command.
    if (!error && open.size() >= (polyMode ? 1u : 2u)) {
      PolygonMode = polyMode;
      AddEntity(makePolyline(open, false));
      PolygonMode = false;
    }
    open.clear();
  };
  // Returns false when the number is cut short.
  auto decode = [&](uint8_t first, double& out) {
    uint64_t v = 0;
    int shift = 0;
    uint8_t b = first;
    for (;;) {
      if (b == 13 || b == 10) {
        b = ReadChar();
        continue;
      }
      if (b == 0 || b == ';') return false;
      if (b < 63) {
        error = true;
        break;
      }
      if (b >= threshold) {
        // Digits beyond 60 bits are read but not added, which keeps the shift within the 64-bit
        // value and the reading position in step.
        if (shift < 60) v += uint64_t(b - threshold) << shift;
        break;
      }
      if (shift < 60) v += uint64_t(b - 63) << shift;
      shift += bits;
      b = ReadChar();
    }
    out = (v & 1) ? -double((v - 1) / 2) : double(v / 2);
    return true;
  };
  uint8_t b = 0;
  do {
    b = ReadChar();
    if (b == 0 || b == ';') break;
    // Flags are compared without the top bit, so they are recognised with or without it. Anything
    // above 62 after masking begins a coordinate pair.
    if ((b & 0x7F) > 62) {
      Report();
      double x, y;
      if (!decode(b, x)) break;
      if (!decode(ReadCharSkipEOL(), y)) break;
      if (ScalingOn) {
        x *= ScaleX;
        y *= ScaleY;
      }
      const TFPoint next{cur.X + x, cur.Y + y, 0};
      if (NextVertexPenUp) {
        penUp = true;
        NextVertexPenUp = false;
      }
      const bool down = !penUp;
      // A new run begins at the current point, before the conversion below moves it.
      if ((polyMode || down) && !hasOpen) {
        PenDown = true;
        open.push_back(ToDrawing(false, Current, true));
        hasOpen = true;
      }
      if (penUp) closeOpen();
      // In rectangle mode vertices work in pairs: a pen-up move sets one corner, and the following
      // pen-down vertex gives the opposite one.
      if (!(rect && down)) {
        PenDown = down;
        PolygonMode = polyMode;
        const TFPoint m = ToDrawing(false, next);
        PolygonMode = false;
        if (polyMode || down) {
          open.push_back(m);
          hasOpen = true;
        }
        cur = next;
      } else {
        // The corners go both into the fill and into the open run, so the rectangle gets an
        // outline too. cur stays on the first corner, and the next offset counts from there.
        const TFPoint corners[4] = {{next.X, cur.Y, 0}, next, {cur.X, next.Y, 0}, cur};
        auto* fill = new TkxCADPolyPolygon();
        TF2DPointList* l = fill->AddPolygon();
        for (const TFPoint& c : corners) {
          const TFPoint m = ToDrawing(false, c, true);
          open.push_back(m);
          l->Add({m.X, m.Y});
        }
        hasOpen = true;
        AddEntity(fill);
        Current = cur;
      }
      penUp = rect ? !penUp : false;
      if (!rect) penUp = false;
      PenDown = !penUp;
    } else {
      switch (b & 0x7F) {
        case '7': threshold = 95; bits = 5; break;
        case '9': rect = true; penUp = true; break;
        case ':': {
          double n;
          if (!decode(ReadChar(), n)) {
            // This break leaves just the switch; clearing b is what ends the outer loop after a
            // cut-off number.
            b = 0;
            break;
          }
          if (n >= 0 && n < HPGLPenCount) {
            // The run drawn so far is placed before the pen changes, so it keeps the old pen.
            // Numbers outside 0 to 256 are ignored and the run goes on.
            closeOpen();
            SelectPen(int32_t(n));
          }
          break;
        }
        case '<': penUp = true; rect = false; break;
        // Offsets are added to cur, so setting it to the origin makes the next pair absolute.
        case '=': cur = {0, 0, 0}; break;
        default: break;
      }
    }
  } while (b != 0 && b != ';' && Pos < End);
  closeOpen();
  PolygonMode = polyMode;
  PenDown = wasDown;
}

// ---- Bézier curves ----

void TkxHPGLReader::bezier(bool Rel) {
  if (!readParams(true) || Params.size() < 3) return;
  const bool rel = Rel || Relative;
  std::vector<TFPoint> pts;
  pts.push_back(ToDrawing(false, Current, true));
  const std::size_t pairs = Params.size() / 2;
  TFPoint segStart = Current;
  for (std::size_t i = 0; i < pairs; ++i) {
    TFPoint p{Params[2 * i], Params[2 * i + 1], 0};
    // Relative points count from the start of their own curve, not from the previous control
    // point; segStart advances after every third point.
    if (rel) p = {segStart.X + p.X, segStart.Y + p.Y, 0};
    pts.push_back(ToDrawing(false, p, true));
    if (i % 3 == 2) {
      Current = p;
      segStart = p;
    }
  }
  const std::size_t n = pts.size();
  // The start plus three points per curve gives 4, 7, 10 and so on; other counts draw nothing,
  // though the current point has already moved past the complete curves.
  if (n < 4 || (n - 4) % 3 != 0) return;
  const std::size_t segs = (n - 1) / 3;
  auto* s = new TkxDXFSpline();
  s->SetDegree(3);
  for (std::size_t i = 0; i < n; ++i) {
    s->ControlPoints.Add(pts[i]);
    // Inner joints are entered twice, so each curve has four control points of its own. Two curves
    // from 7 points give 8 control points.
    if (i % 3 == 0 && i != 0 && i != n - 1) s->ControlPoints.Add(pts[i]);
  }
  // Fourfold knots separate the curves: two of them get 0, 0.125 and 1, four times each, 12 knots
  // for 8 control points of degree 3. The uneven spacing does not change the shape.
  for (std::size_t k = 0; k < segs; ++k)
    for (int j = 0; j < 4; ++j) s->AddKnot(double(k) / double(4 * segs));
  for (int j = 0; j < 4; ++j) s->AddKnot(1.0);
  AddEntity(s);
}

// ---- labels ----

void TkxHPGLReader::charSize(bool Rel) {
  if (!readParams(false)) return;
  if (!Rel) {
    if (Params.size() < 2) {
      CharHeight = 4.057;
      CharWidth = 0;
    } else {
      CharHeight = Params[1] * 1016 * 1.05 / 40 / 2.54;
      CharWidth = Params[1] != 0 ? Params[0] * 1.6 / Params[1] : 0;
    }
    RelativeSize = false;
  } else {
    const double w = Params.size() < 2 ? 0.75 : std::fabs(Params[0]);
    const double h = Params.size() < 2 ? 1.5 : std::fabs(Params[1]);
    CharWidth = w / 100 * HPGLPlotterUnit;
    CharHeight = h / 100 * HPGLPlotterUnit;
    RelativeSize = true;
  }
}

double TkxHPGLReader::labelHeight() const { return RelativeSize ? CharHeight * (P2.Y - P1.Y) : CharHeight; }

// A relative width is a length, so it is divided by the measured width of "W" at factor 1 to get a
// factor. A result near zero or not finite becomes 1, which also covers the CharWidth of 0 set by
// charSize.
double TkxHPGLReader::labelWidthFactor(double H) {
  double f;
  if (RelativeSize) {
    const double w = CharWidth * (P2.X - P1.X);
    double bw, bh;
    measureText(C, "W", H, 1, bw, bh);
    f = bw > 1e-6 ? std::fabs(w / bw) : 1;
  } else {
    f = std::fabs(CharWidth);
  }
  return f < 1e-6 || !std::isfinite(f) ? 1 : f;
}

void TkxHPGLReader::label() {
  std::string text;
  while (Pos < End) {
    const uint8_t c = ReadChar();
    if (c == Terminator) break;
    text += char(c);
    // Caps the text just past 1 MiB when no terminator turns up; reading then resumes after the
    // bytes taken.
    if (text.size() > (1u << 20)) break;
  }
  // If the point has moved since the last label, this label sets a new carriage return point.
  // Otherwise it continues the previous line and returns to the same margin.
  if (std::fabs(LabelStart.X - Current.X) > 1e-9 || std::fabs(LabelStart.Y - Current.Y) > 1e-9 ||
      std::fabs(LabelStart.Z - Current.Z) > 1e-9)
    LabelStart = CarriageReturn = Current;
  while (!text.empty()) {
    const std::size_t eol = text.find_first_of("\r\n");
    if (eol == 0) {
      if (text[0] == '\r') Current.X = CarriageReturn.X;
      else Current.Y = CarriageReturn.Y;
      text.erase(0, 1);
      // Recorded after each control character, so that a following label does not mistake this
      // move for a new starting point.
      LabelStart = Current;
      continue;
    }
    std::string line = text.substr(0, eol);
    text.erase(0, eol == std::string::npos ? text.size() : eol);
    writeLabelLine(std::move(line));
  }
}

void TkxHPGLReader::writeLabelLine(std::string Line) {
  // The cast matters where char is signed: bytes from 128 up would otherwise compare as negative
  // and be dropped with the control characters.
  Line.erase(std::remove_if(Line.begin(), Line.end(), [](char c) { return uint8_t(c) < 32; }), Line.end());
  const auto a = Line.find_first_not_of(' ');
  if (a == std::string::npos) return;
  Line = Line.substr(a, Line.find_last_not_of(' ') - a + 1);
  const double h = labelHeight();
  const double wf = labelWidthFactor(h);
  const TFPoint at = ToDrawing(false, Current, true);
  auto* t = new TkxDXFText();
  t->SetPoint(at);
  t->SetStyle(C.StyleByName("STANDARD"));
  t->SetHeight(h);
  t->SetWidthFactor(wf);
  t->SetObliqueAngle(Slant);
  t->SetHAlign(LabelAlign);
  t->SetVAlign(0);
  t->SetPoint1({at.X + 0.6 * h * wf * double(Line.size()), at.Y, 0});
  t->SetText(Line);
  t->SetRotation(float(Rotation + LabelDirection));
  double w, bh;
  measureText(C, Line.c_str(), h, wf, w, bh);
  AddEntity(t);
  const double d = LabelDirection / ShapeRadToDeg;
  const double adv = w / HPGLPlotterUnit;
  Current.X += adv * std::cos(d);
  LabelStart = Current;
  CarriageReturn.Y = Current.Y + adv * std::sin(d);
}

// Moves by character cells without drawing. No parameters mean one line down and back to the
// margin; two give spaces and lines; other counts are ignored.
void TkxHPGLReader::charPlot() {
  if (!readParams(false)) return;
  double spaces, lines, mult;
  if (Params.empty()) {
    spaces = 0;
    lines = -1;
    // 40 is the number of plotter units per millimetre, so 68 makes the bare command step 1.7
    // measured heights: a height of 4 mm gives 272 units down.
    mult = 68;
  } else if (Params.size() == 2) {
    spaces = Params[0];
    lines = Params[1];
    mult = 40;
  } else {
    return;
  }
  const double h = labelHeight();
  double cw, ch;
  measureText(C, "Q", h, labelWidthFactor(h), cw, ch);
  const double d = LabelDirection / ShapeRadToDeg;
  const double b = mult * spaces * cw, c = mult * lines * ch;
  // Turns the step by the label direction: spaces run along the text, lines at right angles to it.
  // LabelStart is not updated, so after a real move the next label sets a new margin.
  Current.X += b * std::cos(d) - c * std::sin(d);
  Current.Y += c * std::cos(d) + b * std::sin(d);
  if (Params.empty()) {
    CarriageReturn.Y = Current.Y;
    Current.X = CarriageReturn.X;
  }
}

}  // namespace kv::cad
