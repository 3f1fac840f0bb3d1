// Line-type patterns: the pieces a pattern makes of lines and polylines.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxlinetype.h"

namespace c4_linetype {
using namespace kv::cad;

// One drawn piece along X; von and bis are equal for a dot.
struct Stueck {
  double von, bis;
};

// Positive lengths are dashes, negative ones gaps, and 0 is a dot. Prepare comes after the
// elements are added because drawing works from the prepared records; without them a line comes
// out solid, as ScaleFlagsAndAssignment checks.
std::unique_ptr<TkxLines> musterAus(std::initializer_list<double> laengen, bool einfach, double skala = 1) {
  auto m = std::make_unique<TkxLines>();
  for (double l : laengen) m->AddDash(l);
  m->SetFlag(einfach);
  m->SetScale(skala);
  m->Prepare(nullptr);
  return m;
}

// The pieces of a run along the X axis as intervals of X; every point must
// lie on the axis.
std::vector<Stueck> stueckeAufX(const TFPointList& out) {
  // Output points come in pairs, the start and end of a piece, so an odd count means a broken
  // pair.
  EXPECT_EQ(out.GetCount() % 2, 0);
  std::vector<Stueck> s;
  for (int32_t i = 0; i + 1 < out.GetCount(); i += 2) {
    EXPECT_EQ(out.GetItem(i).Y, 0);
    EXPECT_EQ(out.GetItem(i + 1).Y, 0);
    s.push_back({out.GetItem(i).X, out.GetItem(i + 1).X});
  }
  return s;
}

void erwarteStuecke(const std::vector<Stueck>& ist, const std::vector<Stueck>& soll, const std::string& was) {
  // ASSERT leaves just this helper, not the calling test, so callers still reach the lines that
  // restore globals. It also keeps the loop from reading past a shorter list.
  ASSERT_EQ(ist.size(), soll.size()) << was;
  for (size_t i = 0; i < soll.size(); ++i) {
    EXPECT_NEAR(ist[i].von, soll[i].von, 1e-12) << was << " piece " << i;
    EXPECT_NEAR(ist[i].bis, soll[i].bis, 1e-12) << was << " piece " << i;
  }
}

TEST(CadLineType, DashedLinesAlongOneSegment) {
  struct Fall {
    const char* was;
    std::initializer_list<double> muster;
    bool einfach;
    double skala, laenge;
    std::vector<Stueck> soll;
  };
  // For {0.5, -0.25} at length 1.9, two repetitions take 1.5; the remaining 0.4 plus one dash of
  // 0.5 is halved, so both end dashes are 0.45 long. Dots have no length to shorten, so the
  // remainder widens the outer gaps: at 1.1 four gaps take 1.0, and the first and last grow by
  // 0.05. The simple flag starts with a full first dash and cuts whatever crosses the end.
  const Fall faelle[] = {
      {"centred, whole repetitions", {0.5, -0.25}, false, 1, 2, {{0, 0.5}, {0.75, 1.25}, {1.5, 2}}},
      {"simple, whole repetitions", {0.5, -0.25}, true, 1, 2, {{0, 0.5}, {0.75, 1.25}, {1.5, 2}}},
      {"simple, cut at the end", {0.5, -0.25}, true, 1, 1.9, {{0, 0.5}, {0.75, 1.25}, {1.5, 1.9}}},
      {"centred, shared remainder", {0.5, -0.25}, false, 1, 1.9, {{0, 0.45}, {0.7, 1.2}, {1.45, 1.9}}},
      {"scaled", {0.5, -0.25}, false, 2, 4, {{0, 1}, {1.5, 2.5}, {3, 4}}},
      {"shorter than one repetition", {0.5, -0.25}, false, 1, 0.6, {{0, 0.6}}},
      {"dots along the line", {0, -0.25}, false, 1, 1.1, {{0, 0}, {0.3, 0.3}, {0.55, 0.55}, {0.8, 0.8}, {1.1, 1.1}}},
      {"dots at both ends of a short line", {0, -0.25}, false, 1, 0.2, {{0, 0}, {0.2, 0.2}}},
      {"dash and dot", {1, -0.5, 0, -0.5}, true, 1, 4.5,
       {{0, 1}, {1.5, 1.5}, {2, 3}, {3.5, 3.5}, {4, 4.5}}},
      {"only dots draw solid", {0, 0}, false, 1, 3, {{0, 3}}},
  };
  for (const Fall& f : faelle) {
    auto m = musterAus(f.muster, f.einfach, f.skala);
    TFPointList out;
    m->GetDashedLine({0, 0, 0}, {f.laenge, 0, 0}, out);
    erwarteStuecke(stueckeAufX(out), f.soll, f.was);
  }
}

TEST(CadLineType, TooManyRepetitionsDrawSolid) {
  const int32_t vorher = MaxPatternRepeats;
  // The limit is a global, hence the saved value that goes back at the end. With a pattern length
  // of 1, the line of 10.5 and the polyline of 11 both exceed 10.
  MaxPatternRepeats = 10;
  auto m = musterAus({0.5, -0.5}, false);
  TFPointList out;
  m->GetDashedLine({0, 0, 0}, {10.5, 0, 0}, out);
  erwarteStuecke(stueckeAufX(out), {{0, 10.5}}, "line");
  out.Clear();
  TFPointList zug;
  zug.Add({0, 0, 0});
  zug.Add({5, 0, 0});
  zug.Add({11, 0, 0});
  m->GetDashedPolyline(zug, &out, false);
  // Drawn solid, the polyline still gives one piece per segment and not a single merged one.
  erwarteStuecke(stueckeAufX(out), {{0, 5}, {5, 11}}, "polyline");
  out.Clear();
  // Far beyond any count: no overflow, no endless loop.
  m->GetDashedLine({0, 0, 0}, {1e300, 0, 0}, out);
  EXPECT_EQ(out.GetCount(), 2);
  // Undefined coordinates end as well.
  out.Clear();
  m->GetDashedLine({0, 0, 0}, {NAN, 0, 0}, out);
  EXPECT_EQ(out.GetCount(), 2);
  zug.Add({NAN, 1, 0});
  for (bool passend : {false, true})
    for (bool geschlossen : {false, true}) {
      m->SetFitPattern(passend);
      out.Clear();
      m->GetDashedPolyline(zug, &out, geschlossen);
      // Four points joined into a ring have four segments with two output points each, so 8 is the
      // most that solid drawing gives.
      EXPECT_LE(out.GetCount(), 8);
    }
  MaxPatternRepeats = vorher;
}

// Steps by two so that the gaps, which lie between one pair's end and the next pair's start, are
// not counted.
double summeDerStuecke(const TFPointList& out) {
  double s = 0;
  for (int32_t i = 0; i + 1 < out.GetCount(); i += 2) s += DistanceFPoint2D(out.GetItem(i), out.GetItem(i + 1));
  return s;
}

bool aufQuadrat(const TFPoint& p, double a) {
  const auto nah = [](double x, double y) { return std::fabs(x - y) < 1e-9; };
  // The range test is needed because a point such as (0, 15) shares an edge coordinate with a
  // square of side 10 without lying on it.
  const bool drin = p.X > -1e-9 && p.X < a + 1e-9 && p.Y > -1e-9 && p.Y < a + 1e-9;
  return drin && (nah(p.X, 0) || nah(p.X, a) || nah(p.Y, 0) || nah(p.Y, a));
}

TEST(CadLineType, ClosedPolylinesStretchThePatternToClose) {
  auto m = musterAus({2, -1}, false);
  double s = 40, f = 0, divisor = 0;
  int64_t n = 0;
  // s goes in as the real length and comes back in pattern units. 40 / 3 is rounded to 13
  // repetitions, s becomes 39, and the divisor 40/39 stretches them to 40 again. f is 1, half of
  // the first dash, which is where the pattern starts.
  m->ComputeRepetitions(true, s, f, n, divisor);
  EXPECT_EQ(n, 13);
  EXPECT_DOUBLE_EQ(s, 39);
  EXPECT_DOUBLE_EQ(divisor, 40.0 / 39);
  EXPECT_DOUBLE_EQ(f, 1);

  TFPointList quadrat;
  for (TFPoint p : {TFPoint{0, 0, 0}, TFPoint{10, 0, 0}, TFPoint{10, 10, 0}, TFPoint{0, 10, 0}}) quadrat.Add(p);
  TFPointList out;
  m->GetDashedPolyline(quadrat, &out, true);
  ASSERT_EQ(out.GetCount() % 2, 0);
  for (int32_t i = 0; i < out.GetCount(); ++i) EXPECT_TRUE(aufQuadrat(out.GetItem(i), 10)) << i;
  // Half dashes at the start and the end, twelve whole ones between them.
  EXPECT_NEAR(summeDerStuecke(out), 26 * 40.0 / 39, 1e-9);
  // The two half dashes meet at the first vertex, so the outline shows one whole dash there and no
  // seam.
  EXPECT_TRUE(IsSameFPoint(out.GetFirst(), {0, 0, 0}, 1e-12));
  EXPECT_TRUE(IsSameFPoint(out.GetLast(), {0, 0, 0}, 1e-12));
  // Every vertex that a dash covers splits it into two pieces meeting there.
  // (10,10) lies in a gap (19.5 of 39 pattern units).
  for (TFPoint ecke : {TFPoint{10, 0, 0}, TFPoint{0, 10, 0}}) {
    bool gefunden = false;
    // Odd items are piece ends, and the item after each is the next start. Along the 39 pattern
    // units, whole dashes cover 3k-1 to 3k+1: (10,0) lies at 9.75 inside 8 to 10, and (0,10) at
    // 29.25 inside 29 to 31.
    for (int32_t i = 1; i + 1 < out.GetCount(); i += 2)
      if (IsSameFPoint(out.GetItem(i), ecke, 1e-12)) {
        EXPECT_TRUE(IsSameFPoint(out.GetItem(i + 1), ecke, 1e-12));
        gefunden = true;
      }
    EXPECT_TRUE(gefunden) << ecke.X << "," << ecke.Y;
  }

  // Fitting to a closed outline: the nearest whole count, at least two.
  m->SetFitPattern(true);
  // s has to be set anew before each call because the call overwrites it.
  s = 40;
  m->ComputeRepetitions(true, s, f, n, divisor);
  EXPECT_EQ(n, 13);
  // 4 / 3 rounds to 1, which is raised to 2; the two repetitions, 6 long, are then squeezed by
  // 4/6.
  s = 4;
  m->ComputeRepetitions(true, s, f, n, divisor);
  EXPECT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(divisor, 4.0 / 6);
  // Shorter than one repetition of 3: no pattern fits, and both n and s come back as 0.
  s = 2;
  m->ComputeRepetitions(true, s, f, n, divisor);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(s, 0);
}

TEST(CadLineType, PolylinePatternsRunOnAcrossVertices) {
  auto m = musterAus({1.2, -0.3}, true);
  TFPointList zug;
  // The doubled vertex (1,0) has no length and must add neither a piece nor a shift. The dash of
  // 1.2 uses up the first segment and goes 0.2 into the second; after the gap of 0.3 the next dash
  // begins at 0.5 and is cut at the end.
  for (TFPoint p : {TFPoint{0, 0, 0}, TFPoint{1, 0, 0}, TFPoint{1, 0, 0}, TFPoint{1, 1, 0}}) zug.Add(p);
  TFPointList out;
  m->GetDashedPolyline(zug, &out, false);
  const std::vector<std::pair<TFPoint, TFPoint>> soll = {
      {{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 0.2, 0}}, {{1, 0.5, 0}, {1, 1, 0}}};
  ASSERT_EQ(out.GetCount(), 6);
  for (size_t i = 0; i < soll.size(); ++i) {
    EXPECT_TRUE(IsSameFPoint(out.GetItem(int32_t(2 * i)), soll[i].first, 1e-12)) << i;
    EXPECT_TRUE(IsSameFPoint(out.GetItem(int32_t(2 * i + 1)), soll[i].second, 1e-12)) << i;
  }

  // Segment by segment, each segment starts its pattern afresh.
  out.Clear();
  m->GetDashedSegments(zug, out, false);
  std::vector<TFPoint> anfaenge;
  for (int32_t i = 0; i < out.GetCount(); i += 2) anfaenge.push_back(out.GetItem(i));
  // Both real segments are shorter than the dash of 1.2 and give one piece; the zero-length one
  // gives none, hence two starts.
  ASSERT_EQ(anfaenge.size(), 2u);
  EXPECT_TRUE(IsSameFPoint(anfaenge[1], {1, 0, 0}, 0));

  // All points equal: a dot; no points: nothing.
  out.Clear();
  TFPointList punkt;
  punkt.Add({3, 3, 0});
  punkt.Add({3, 3, 0});
  m->GetDashedPolyline(punkt, &out, false);
  ASSERT_EQ(out.GetCount(), 2);
  EXPECT_TRUE(IsSameFPoint(out.GetItem(1), {3, 3, 0}, 0));
  TFPointList leer;
  m->GetDashedPolyline(leer, &out, true);
  m->GetDashedPolyline(zug, nullptr, true);
  // out still holds the dot from before: results are appended, an empty polyline adds nothing, and
  // a null output is accepted.
  EXPECT_EQ(out.GetCount(), 2);
}

TEST(CadLineType, PolylineEntriesDashByTheirParts) {
  // Without the simple flag every straight segment is centred on its own;
  // the closing segment is dashed as well.
  auto m = musterAus({0.5, -0.25}, false);
  TFPointList pts;
  for (TFPoint p : {TFPoint{0, 0, 0}, TFPoint{2, 0, 0}, TFPoint{2, 2, 0}}) pts.Add(p);
  TkxIntegerList counts;
  // Each count of 1 stands for one straight segment; with closing on, the third leads from (2,2)
  // back to (0,0).
  for (int32_t c : {1, 1, 1}) counts.Add(c);
  TFPointList out;
  m->GetDashedPolylineSegments(pts, counts, true, out);
  TFPointList einzeln;
  m->GetDashedLine({0, 0, 0}, {2, 0, 0}, einzeln);
  m->GetDashedLine({2, 0, 0}, {2, 2, 0}, einzeln);
  m->GetDashedLine({2, 2, 0}, {0, 0, 0}, einzeln);
  ASSERT_EQ(out.GetCount(), einzeln.GetCount());
  for (int32_t i = 0; i < out.GetCount(); ++i) EXPECT_TRUE(IsSameFPoint(out.GetItem(i), einzeln.GetItem(i), 0));

  // Counts that ask for more points than there are stop at the end.
  TkxIntegerList zuViel;
  zuViel.Add(9);
  zuViel.Add(1);
  out.Clear();
  m->GetDashedPolylineSegments(pts, zuViel, false, out);
  EXPECT_GT(out.GetCount(), 0);
  for (int32_t i = 0; i < out.GetCount(); ++i) EXPECT_LE(out.GetItem(i).Y, 2);

  // With the simple flag the pattern runs on over the whole polyline.
  auto e = musterAus({1.2, -0.3}, true);
  out.Clear();
  e->GetDashedPolylineSegments(pts, counts, false, out);
  ASSERT_GE(out.GetCount(), 4);
  // Item 2 is the start of the second dash: 1.2 of dash plus 0.3 of gap put it at 1.5.
  EXPECT_TRUE(IsSameFPoint(out.GetItem(2), {1.5, 0, 0}, 1e-12));
}

TEST(CadLineType, ScaleFlagsAndAssignment) {
  struct Skala {
    double gesetzt, soll;
  };
  TkxLines l;
  // The sign is dropped, and values too close to zero or undefined fall back to 1, so the scale
  // can't collapse the pattern to nothing.
  for (const Skala& f : {Skala{-2, 2}, Skala{1e-7, 1}, Skala{0, 1}, Skala{0.5, 0.5}, Skala{NAN, 1}}) {
    l.SetScale(f.gesetzt);
    EXPECT_EQ(l.GetScale(), f.soll) << f.gesetzt;
  }
  EXPECT_TRUE(l.IsSolid());
  l.AddDash(1);
  // A pattern without a gap counts as solid, be it empty or a lone dash.
  EXPECT_TRUE(l.IsSolid());
  l.AddDash(-1);
  EXPECT_FALSE(l.IsSolid());
  EXPECT_EQ(l.GetElement(2), nullptr);
  EXPECT_EQ(l.GetElement(-1), nullptr);
  const double laengen[] = {3, -1, 0, -1};
  // The 3 is the last index, not the number of elements: the pattern length 5 is 3 + 1 + 0 + 1,
  // which needs all four. The two elements added earlier are replaced, or the sum would be 7.
  l.AssignElements(laengen, 3);
  l.Prepare(nullptr);
  EXPECT_EQ(l.GetPatternLength(), 5);
  EXPECT_FALSE(l.IsDotPattern());

  auto punkte = musterAus({0, -1}, false);
  EXPECT_TRUE(punkte->IsDotPattern());
  // Taking over another pattern drops the old prepared one.
  l.Assign(*punkte);
  EXPECT_EQ(l.GetCount(), 2);
  EXPECT_TRUE(l.GetPrepared().empty());
  TFPointList out;
  l.GetDashedLine({0, 0, 0}, {5, 0, 0}, out);
  // Not yet prepared, the dot pattern is drawn as one solid piece.
  EXPECT_EQ(out.GetCount(), 2);
  l.Prepare(nullptr);
  out.Clear();
  l.GetDashedLine({0, 0, 0}, {5.5, 0, 0}, out);
  // Five gaps of 1 fit into 5.5, which makes six dots of two points each.
  EXPECT_EQ(out.GetCount(), 12);
}

// A stroke from the pattern point one unit along X, in the text's coordinates.
void strichAlsText(void*, const TkxLTypeElement& E, TkxLTypeOutlineResult& R) {
  R.Box = {0, 1, 0, 1, 0, 0};
  // Kind alone tells that there is nothing to draw, since Outlines is filled for the text leer as
  // well. E.Rotation is not used, so the value 30 set below does not turn the stroke.
  R.Kind = E.Text == "leer" ? 0 : 1;
  R.Outlines = {{{0, 0, 0}, {1, 0, 0}}};
}

TEST(CadLineType, EmbeddedTextsComeFromTheFontSide) {
  auto element = [](double laenge, uint8_t flags, const char* text) {
    auto* e = new TkxLTypeElement;
    e->Length = laenge;
    e->Flags = flags;
    e->Text = text;
    e->Rotation = 30;
    return e;
  };
  // The element sits between a dash of 1 and a gap of 1. The prepared records already contain the
  // outlines, so the hook must be set before this runs.
  auto bauen = [&](double laenge, uint8_t flags, const char* text) {
    auto m = std::make_unique<TkxLines>();
    m->AddDash(1);
    m->AddElement(element(laenge, flags, text));
    m->AddDash(-1);
    m->Prepare(nullptr);
    return m;
  };
  // Without the font side only the lengths count.
  const auto eingebaut = LinesHooks.ElementOutlines;
  LinesHooks.ElementOutlines = nullptr;
  // With length 0.5 the text still takes up a record of its own; with length 0 nothing is left of
  // it.
  EXPECT_EQ(bauen(0.5, TkxLTypeElement::flagText, "A")->GetPrepared().size(), 3u);
  EXPECT_EQ(bauen(0, TkxLTypeElement::flagText, "A")->GetPrepared().size(), 2u);

  LinesHooks.ElementOutlines = strichAlsText;
  struct Fall {
    double laenge;
    uint8_t flags;
    const char* text;
    std::vector<uint8_t> arten;
    double groesse;
  };
  // Kind 0 is a plain length, 1 an outline that turns with the line, 5 one with absolute rotation.
  // A text of length 0.5 gives its length record first and then its outline. The size sums the
  // lengths and adds 2 for a text, 1 + 0.5 + 1 + 2 = 4.5, even when leer draws nothing; the shape
  // adds no extra.
  for (const Fall& f : {Fall{0.5, TkxLTypeElement::flagText, "A", {0, 0, 1, 0}, 4.5},
                        Fall{0, TkxLTypeElement::flagText, "A", {0, 1, 0}, 4},
                        Fall{0, TkxLTypeElement::flagText | TkxLTypeElement::flagAbsoluteRotation, "A", {0, 5, 0}, 4},
                        Fall{0, TkxLTypeElement::flagText, "leer", {0, 0}, 4},
                        Fall{0, TkxLTypeElement::flagShape, "", {0, 0, 0}, 2}}) {
    auto m = bauen(f.laenge, f.flags, f.text);
    std::vector<uint8_t> arten;
    for (const auto& r : m->GetPrepared()) arten.push_back(r.Kind);
    EXPECT_EQ(arten, f.arten) << f.text << " " << int(f.flags);
    EXPECT_EQ(m->GetPatternSize(), f.groesse) << f.text << " " << int(f.flags);
  }

  // Along a vertical line the stroke turns with the line, unless absolute.
  for (bool absolut : {false, true}) {
    auto m = bauen(0, TkxLTypeElement::flagText | (absolut ? TkxLTypeElement::flagAbsoluteRotation : 0), "A");
    // Scale and flag are set after Prepare and still take effect, so changing them needs no new
    // preparation. The simple flag keeps the first dash at full length, which puts the stroke at
    // exactly 2.
    m->SetScale(2);
    m->SetFlag(true);
    TFPointList out;
    m->GetDashedLine({0, 0, 0}, {0, 8, 0}, out);
    // Dash 0..1 (scaled 0..2), then the stroke of length 1 (scaled 2) at 2.
    ASSERT_GE(out.GetCount(), 4);
    const TFPoint a = out.GetItem(2), b = out.GetItem(3);
    EXPECT_TRUE(IsSameFPoint(a, {0, 2, 0}, 1e-12));
    // Turned with the line, the stroke runs from (0,2) up to (0,4); with absolute rotation it
    // keeps to X and ends at (2,2).
    const TFPoint soll = absolut ? TFPoint{2, 2, 0} : TFPoint{0, 4, 0};
    EXPECT_TRUE(IsSameFPoint(b, soll, 1e-12)) << b.X << "," << b.Y;
  }

  // Glyph strokes stop once the output is far beyond the repetition limit.
  const int32_t vorher = MaxPatternRepeats;
  MaxPatternRepeats = 3;
  auto m = bauen(0, TkxLTypeElement::flagText, "A");
  TFPointList out;
  m->GetDashedLine({0, 0, 0}, {1000, 0, 0}, out);
  // Dash and gap make a pattern length of 2, so 1000 units would need 500 repetitions; the bound
  // allows 32 points.
  EXPECT_LE(out.GetCount(), 8 * 3 + 8);
  MaxPatternRepeats = vorher;
  // The hook is global like the limit, so later tests would otherwise get the stroke in place of
  // real text.
  LinesHooks.ElementOutlines = eingebaut;
}

}  // namespace c4_linetype
