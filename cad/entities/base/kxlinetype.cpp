/*
 * Turns lines and polylines into point pairs for the dashes, dots and glyph strokes of a repeating
 * pattern. Prepare converts the elements into a drawable list and measures one repetition, so it
 * has to run after the elements change and before anything is dashed. The dashing methods work in
 * pattern units, drawing units divided by the scale: they fix how many repetitions fit and how
 * long the first dash is, then walk the prepared list along the path. When nothing is prepared, no
 * repetition fits or there would be too many, they fall back to solid pieces or to end dots.
 */
#include "cad/entities/base/kxlinetype.h"

#include <algorithm>
#include <cmath>

#include "cad/entities/base/kxgeometry.h"

namespace kv::cad {

TkxLinesHooks LinesHooks;

namespace {

// A repetition count from a quotient; anything beyond the limit (also an
// overflowing or undefined quotient) becomes one more than the limit, which
// draws solid.
int64_t countFrom(double Q) {
  const double limit = double(MaxPatternRepeats) + 1;
  // The negated comparison also catches NaN, for which every comparison is false, so the cast
  // below only sees values an int64_t can hold.
  if (!(Q <= limit)) return int64_t(limit);
  return Q < 0 ? 0 : int64_t(Q);
}

TFPoint pointAtParam(const TFPoint& Base, double T, const TFPoint& V) {
  return {Base.X + T * V.X, Base.Y + T * V.Y, Base.Z + T * V.Z};
}

bool isSamePointExact(const TFPoint& A, const TFPoint& B) { return A.X == B.X && A.Y == B.Y && A.Z == B.Z; }

}  // namespace

// Rounding first and then stepping back absorbs rounding error: 2.7 rounds to 3 and goes back to
// 2, but a quotient one last digit below 3 stays 3, so a line of exactly three patterns keeps its
// third repetition.
double FloorEps(double X) {
  double r = std::nearbyint(X);
  if (r > X && !SameValueEpsExt(r, X, 1e-15L)) r -= 1;
  return r;
}

int32_t CompareRelEps(double A, double B) {
  return (SameValueEpsExt(A, B, 1e-15L) ? 2 : 0) + (B > A ? 1 : 0);
}

double GetVectorAngleRad(const TFPoint& V) {
  // A vector of length 0 also ends here and counts as pointing up.
  if (std::fabs(V.X) < 1e-6) return V.Y < 0 ? 3 * Pi / 2 : Pi / 2;
  double a = std::atan2(V.Y, V.X);
  if (a < 0) a += 2 * Pi;
  // A tiny negative angle plus 2 pi can round to 2 pi itself, which is outside the range.
  if (a >= 2 * Pi) a = 0;
  return a;
}

TkxLTypeElement* TkxLines::GetElement(int32_t Index) const {
  if (Index < 0 || Index >= GetCount()) return nullptr;
  return Elements[size_t(Index)].get();
}

int32_t TkxLines::AddElement(TkxLTypeElement* E) {
  // The list owns E from here on; the element is drawn only after the next Prepare.
  Elements.emplace_back(E);
  return GetCount() - 1;
}

void TkxLines::AddDash(double Length) {
  auto* e = new TkxLTypeElement;
  e->Length = Length;
  AddElement(e);
}

// High is the last index and not a count, so -1 leaves the list empty.
void TkxLines::AssignElements(const double* Lengths, int32_t High) {
  ClearElements();
  for (int32_t i = 0; i <= High; ++i) AddDash(Lengths[i]);
}

void TkxLines::Assign(const TkxLines& Source) {
  if (&Source == this) return;
  SimplePattern = Source.SimplePattern;
  FitPattern = Source.FitPattern;
  PatternLength = Source.PatternLength;
  Scale = Source.Scale;
  ClearElements();
  for (const auto& e : Source.Elements) Elements.push_back(std::make_unique<TkxLTypeElement>(*e));
  // The old prepared pattern belongs to the old elements; until Prepare runs
  // again the line draws solid rather than with a foreign pattern.
  ClearPrepared();
  PatternSize = 0;
}

void TkxLines::SetScale(double S) {
  Scale = std::fabs(S);
  // The negated test replaces NaN too; lengths are divided by Scale, so it must stay clear of 0.
  if (!(Scale >= 1e-6)) Scale = 1.0;
}

bool TkxLines::IsDotPattern() const {
  return Prepared.size() >= 2 && Prepared[0].Kind == 0 && Prepared[0].Value == 0 && Prepared[1].Value < 0;
}

double TkxLines::firstValue() const {
  return !Prepared.empty() && Prepared[0].Kind == 0 ? std::fabs(Prepared[0].Value) : 0;
}

// An embedded text or shape adds its length as a dash or gap first and its outlines second, so the
// glyphs stand where that dash or gap ends. Lengths 12 and -6 give a PatternLength of 18.
void TkxLines::Prepare(void* Converter) {
  PatternSize = 0;
  PatternLength = 0;
  ClearPrepared();
  for (const auto& e : Elements) {
    PatternLength += std::fabs(e->Length);
    PatternSize += std::fabs(e->Length);
    const bool eingebettet =
        (e->Flags & TkxLTypeElement::flagText) || ((e->Flags & TkxLTypeElement::flagShape) && e->Style);
    if (!eingebettet) {
      Prepared.push_back({0, nullptr, e->Length});
      continue;
    }
    // A length of 0 is left out because it would draw a dot at the text.
    if (e->Length != 0) Prepared.push_back({0, nullptr, e->Length});
    if (!LinesHooks.ElementOutlines) continue;
    TkxLTypeOutlineResult r;
    LinesHooks.ElementOutlines(Converter, *e, r);
    if (IsBadRect(r.Box)) continue;
    PatternSize += (r.Box.Right - r.Box.Left) + (r.Box.Top - r.Box.Bottom);
    if (r.Kind == 1 || r.Kind == 2) {
      const uint8_t kind = uint8_t(r.Kind + ((e->Flags & TkxLTypeElement::flagAbsoluteRotation) ? 4 : 0));
      Prepared.push_back({kind, std::make_unique<TkxGlyphOutlines>(std::move(r.Outlines)), e->Rotation});
    }
  }
  // A pattern without length cannot advance along a line; with no entries left the callers draw
  // solid.
  if (PatternLength == 0) ClearPrepared();
}

// Unless the pattern is simple, the remainder is shared between both ends. With dash 12, gap 6, S
// = 100 and N = 5 the remainder is 10 and the result (10 + 12) / 2 = 11: the line starts and ends
// with a dash of 11 and has four full dashes between.
double TkxLines::GetFirstDashLength(double S, int64_t N) const {
  double f = firstValue();
  if (!SimplePattern) f = (S - double(N) * PatternLength + f) / 2;
  return f;
}

void TkxLines::addGlyphOutlines(TFPointList& Out, const TkxGlyphOutlines& Outlines, bool Absolute, double T,
                                const TFPoint& V, const TFPoint& Base) const {
  // Glyphs turn with the line unless their rotation is absolute.
  const double a = Absolute ? 0 : GetVectorAngleRad(V);
  const double c = std::cos(a), s = std::sin(a);
  const TFPoint p = pointAtParam(Base, T, V);
  auto glyphPoint = [&](const TFPoint& G) {
    return TFPoint{p.X + (c * G.X - s * G.Y) * Scale, p.Y + (s * G.X + c * G.Y) * Scale, p.Z + G.Z * Scale};
  };
  const int64_t limit = int64_t(8) * MaxPatternRepeats;
  for (const auto& linie : Outlines) {
    if (linie.size() < 2) continue;
    TFPoint vorher = glyphPoint(linie[0]);
    for (size_t v = 1; v < linie.size(); ++v) {
      // Tested between pairs, so stopping here never leaves half a piece in Out.
      if (Out.GetCount() > limit) return;
      Out.Add(vorher);
      vorher = glyphPoint(linie[v]);
      Out.Add(vorher);
    }
  }
}

void TkxLines::GetDashedLine(const TFPoint& P1, const TFPoint& P2, TFPointList& Out) const {
  const TFPoint v = SubtractFPoints(P2, P1);
  double s = 0;
  int64_t n = 0;
  if (PatternLength != 0) {
    s = VectorLength(v) / Scale;
    if (double(MaxPatternRepeats) * PatternLength > s) {
      n = countFrom(FloorEps(s / PatternLength));
    } else {
      s = 0;
      n = int64_t(MaxPatternRepeats) + 1;
    }
  }
  // Besides the solid cases this takes a dot pattern that does not fit once: P1 and P2 are then
  // each written twice, which makes two dots.
  if (s == 0 || n == 0 || PatternLength == 0 || n > MaxPatternRepeats || Prepared.empty()) {
    Out.Add(P1);
    if (IsDotPattern() && n == 0) {
      Out.Add(P1);
      Out.Add(P2);
    }
    Out.Add(P2);
    return;
  }
  const double f = GetFirstDashLength(s, n);
  double d = 0;
  size_t i = 0;
  int64_t j = 0;
  // Every repetition advances by the pattern length; this bound is never
  // reached by a sound pattern and only stops one that cannot advance.
  const int64_t schritte = (n + 3) * int64_t(Prepared.size());
  for (int64_t schritt = 0; schritt < schritte; ++schritt) {
    const TkxLTypePrepared& r = Prepared[i];
    if (r.Kind == 0 && r.Value > 0) {
      Out.Add(pointAtParam(P1, d / s, v));
      // The first dash has length f, later ones their own length. After n repetitions a pattern
      // that is not simple stretches its dash to the end of the line; the clamp below cuts a
      // simple one.
      if (j < n || SimplePattern)
        d = d != 0 ? d + r.Value : f;
      else
        d = s;
      if (d > s) d = s;
      Out.Add(pointAtParam(P1, d / s, v));
    } else if (r.Kind == 0 && r.Value == 0) {
      // The dot that opens the closing repetition is moved onto the end point.
      if (j == n) d = s;
      const TFPoint p = pointAtParam(P1, d / s, v);
      Out.Add(p);
      Out.Add(p);
    } else if (r.Kind == 0) {
      // If no dash came first, the first gap takes the share f, which centres a dot pattern
      // between its end dots.
      d += std::fabs(r.Value) + (d == 0 ? f : 0);
    } else if (r.Outlines) {
      addGlyphOutlines(Out, *r.Outlines, (r.Kind & 4) != 0, d / s, v, P1);
    }
    if (CompareRelEps(s, d) > 0) break;
    if (++i == Prepared.size()) {
      i = 0;
      ++j;
    }
  }
}

// S comes in as drawing units and leaves as pattern units; Divisor converts between them. Take S =
// 100, pattern 18, scale 1: an open line keeps Divisor 1 and N = 5. A closed one without
// FitPattern also has N = 5 but is stretched to Divisor 100 / 90, and with FitPattern 5.56 rounds
// to N = 6 and Divisor 100 / 108. S = 0 tells the caller to draw solid.
void TkxLines::ComputeRepetitions(bool Closed, double& S, double& F, int64_t& N, double& Divisor) const {
  auto ohneMuster = [&] {
    Divisor = Scale;
    F = 0;
    N = 0;
    S = 0;
  };
  if (PatternLength == 0) {
    ohneMuster();
    return;
  }
  const double q = S / (PatternLength * Scale);
  if (!FitPattern) {
    N = countFrom(FloorEps(q));
    if (Closed && N != 0) {
      Divisor = S / (double(N) * PatternLength);
      S = double(N) * PatternLength;
    } else {
      Divisor = Scale;
      S = S / Scale;
    }
    F = GetFirstDashLength(S, N);
  } else if (!Closed) {
    N = countFrom(std::trunc(q));
    Divisor = Scale;
    S = S / Scale;
    F = (firstValue() + S - double(N) * PatternLength) / 2;
  } else if (q >= 1) {
    N = countFrom(std::nearbyint(q));
    if (N < 2) N = 2;
    Divisor = S / double(N) / PatternLength;
    S = double(N) * PatternLength;
    F = GetFirstDashLength(S, N);
  } else {
    ohneMuster();
  }
}

void TkxLines::GetDashedPolyline(const TFPointList& Points, TFPointList* Out, bool Closed) const {
  if (Points.GetCount() == 0 || !Out) return;
  std::vector<TFPoint> kopie;
  kopie.reserve(size_t(Points.GetCount()));
  // Points is not read after this loop, so Out may be the same list.
  for (int32_t i = 0; i < Points.GetCount(); ++i) kopie.push_back(Points.GetPoint(i));
  if (Closed && !IsSameFPoint(kopie.front(), kopie.back(), 1e-9)) kopie.push_back(kopie.front());

  // From the end to the start: a segment of length 0 drops its start point.
  std::vector<TFPoint> pkt;
  std::vector<double> len;
  pkt.push_back(kopie.back());
  double t = 0;
  bool lang = false;
  const double langAb = double(MaxPatternRepeats) * Scale * PatternLength;
  for (size_t k = kopie.size() - 1; k-- > 0;) {
    const double d = DistanceFPoint(kopie[k], pkt.back(), 1e-9);
    if (d == 0) continue;
    pkt.push_back(kopie[k]);
    len.push_back(d);
    t += d;
    // One segment too long for the repeat limit makes the whole polyline solid.
    if (d > langAb) lang = true;
  }
  std::reverse(pkt.begin(), pkt.end());
  std::reverse(len.begin(), len.end());

  // All points coincide, which leaves a single dot.
  if (t == 0) {
    Out->Add(kopie.front());
    Out->Add(kopie.front());
    return;
  }
  double f = 0, divisor = Scale;
  int64_t n = 0;
  ComputeRepetitions(Closed, t, f, n, divisor);
  const size_t segs = len.size();
  if (lang || t == 0 || n == 0 || PatternLength == 0 || n > MaxPatternRepeats || Prepared.empty()) {
    if (IsDotPattern() && n == 0) {
      Out->Add(pkt.front());
      Out->Add(pkt.front());
      Out->Add(pkt.back());
      Out->Add(pkt.back());
    } else {
      for (size_t k = 0; k < segs; ++k) {
        Out->Add(pkt[k]);
        Out->Add(pkt[k + 1]);
      }
    }
    return;
  }

  const bool adjust = !SimplePattern || FitPattern;
  // While pending is set, a dash has length f instead of its own. It holds for the first dash and,
  // set again at j == n, for the closing one.
  bool pending = adjust;
  size_t k = 0;
  double l = len[0] / divisor;
  TFPoint v = SubtractFPoints(pkt[1], pkt[0]);
  // o is the position within segment k, whose length is l, and done the total of the segments
  // already left, all in pattern units.
  double o = 0, done = 0;
  size_t i = 0;
  int64_t j = 0;
  auto at = [&](double Pos) { return pointAtParam(pkt[k], Pos / l, v); };
  auto naechstesSegment = [&] {
    o -= l;
    ++k;
    l = len[k] / divisor;
    v = SubtractFPoints(pkt[k + 1], pkt[k]);
  };
  bool fertig = false;
  while (!fertig) {
    const TkxLTypePrepared& r = Prepared[i];
    if (r.Kind == 0 && r.Value != 0) {
      const bool strich = r.Value > 0;
      double vorschub;
      if (strich) {
        Out->Add(at(o));
        vorschub = pending ? 0 : r.Value;
      } else {
        vorschub = std::fabs(r.Value);
      }
      o += vorschub + (pending ? f : 0);
      // A dash that passes a corner is split there: the corner ends one piece and starts the next.
      // With segments of 10 and 30, a dash from 8 to 20 gives 8 to 10 and then 0 to 10 on the
      // second. In the closing repetition of a pattern that is not simple the loop runs to the end
      // of the polyline.
      while (o >= l || (!SimplePattern && j == n)) {
        if (strich) Out->Add(pkt[k + 1]);
        done += l;
        if (done >= t || k + 1 >= segs) {
          fertig = true;
          break;
        }
        if (strich) Out->Add(pkt[k + 1]);
        naechstesSegment();
      }
      if (fertig) break;
      if (strich) Out->Add(at(o));
      if (adjust && j < n) pending = false;
    } else if (r.Kind == 0) {
      TFPoint p = at(o);
      if (j == n && (FitPattern || !SimplePattern)) {
        p = pkt.back();
        done = t;
      }
      Out->Add(p);
      Out->Add(p);
      if (done >= t) break;
    } else if (r.Outlines) {
      addGlyphOutlines(*Out, *r.Outlines, (r.Kind & 4) != 0, o / l, v, pkt[k]);
    }
    if (++i == Prepared.size()) {
      i = 0;
      ++j;
      if (adjust && j == n) pending = true;
      // Past the last repetition the walk has reached the end in every sound
      // pattern; this only stops one that cannot advance.
      if (j > n + 2) break;
    }
  }
}

void TkxLines::GetDashedPolylineSegments(const TFPointList& Points, const TkxIntegerList& Counts, bool Closed,
                                         TFPointList& Out) const {
  const int32_t np = Points.GetCount();
  // A simple pattern runs on through all vertices; otherwise each straight edge or arc is dashed
  // by itself, so that dashes meet at its ends.
  if (SimplePattern) {
    TFPointList pts;
    for (int32_t p = 0; p < np; ++p)
      if (pts.GetCount() == 0 || !isSamePointExact(pts.GetLast(), Points.GetPoint(p))) pts.Add(Points.GetPoint(p));
    if (Closed && pts.GetCount() > 0 && !isSamePointExact(pts.GetFirst(), pts.GetLast())) pts.Add(pts.GetFirst());
    GetDashedPolyline(pts, &Out, FitPattern ? Closed : false);
    return;
  }
  int32_t p = 0;
  for (int32_t c = 0; c < Counts.GetCount() && p < np - 1; ++c) {
    const int32_t anzahl = Counts.GetItem(c);
    if (p != 0 && isSamePointExact(Points.GetPoint(p), Points.GetPoint(p + 1))) {
      ++p;
    } else if (anzahl == 1) {
      GetDashedLine(Points.GetPoint(p), Points.GetPoint(p + 1), Out);
      ++p;
    } else if (anzahl > 1) {
      // Compared this way round because p + anzahl could overflow.
      const int32_t bis = anzahl < np - p ? p + anzahl : np;
      TFPointList teil;
      teil.SetCapacity(bis - p);
      for (int32_t i = p; i < bis; ++i) teil.Add(Points.GetPoint(i));
      GetDashedPolyline(teil, &Out, false);
      // Nothing joins the last point of a run to the point after it, so a run has to contain its
      // own end point.
      p = bis;
    }
  }
  if (Closed && np >= 2 && !isSamePointExact(Points.GetLast(), Points.GetFirst()))
    GetDashedLine(Points.GetLast(), Points.GetFirst(), Out);
}

void TkxLines::GetDashedSegments(const TFPointList& Points, TFPointList& Out, bool Closed) const {
  const int32_t np = Points.GetCount();
  for (int32_t i = 0; i + 1 < np; ++i) {
    // The first edge is drawn even with length 0, so two equal points still leave a mark.
    if (i != 0 && IsSameFPoint(Points.GetPoint(i), Points.GetPoint(i + 1), 1e-9)) continue;
    GetDashedLine(Points.GetPoint(i), Points.GetPoint(i + 1), Out);
  }
  if (Closed && np >= 2 && !IsSameFPoint(Points.GetLast(), Points.GetFirst(), 1e-9))
    GetDashedLine(Points.GetLast(), Points.GetFirst(), Out);
}

}  // namespace kv::cad
