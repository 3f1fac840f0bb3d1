// The block of a generated dimension: definition points, extension lines,
// the dimension line in two halves, the measurement text, the arrowheads and,
// when the text does not fit between the arrows, a short leader to it. All
// points are world coordinates in the plane of the definition points.

#include "cad/entities/kinds/kxdimgeometry.h"

#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "cad/entities/base/kxangles.h"
#include "cad/entities/base/kxarcs.h"
#include "cad/entities/base/kxsegments.h"
#include "cad/entities/kinds/kxarrows.h"
#include "cad/entities/kinds/kxdimensions.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

namespace kxdimgeometry {

// The vector helpers return Z = 0, so the geometry built from them stays in the XY plane whatever
// Z the dimension's points have.
TFPoint add(const TFPoint& A, const TFPoint& B) { return {A.X + B.X, A.Y + B.Y, 0}; }
TFPoint sub(const TFPoint& A, const TFPoint& B) { return {A.X - B.X, A.Y - B.Y, 0}; }
TFPoint mul(const TFPoint& A, double S) { return {A.X * S, A.Y * S, 0}; }
TFPoint flat(const TFPoint& A) { return {A.X, A.Y, 0}; }
double len(const TFPoint& V) { return std::hypot(V.X, V.Y); }
double dist(const TFPoint& A, const TFPoint& B) { return std::hypot(A.X - B.X, A.Y - B.Y); }
TFPoint mid(const TFPoint& A, const TFPoint& B) { return {(A.X + B.X) / 2, (A.Y + B.Y) / 2, 0}; }
TFPoint unitOfAngle(double Rad) { return {std::cos(Rad), std::sin(Rad), 0}; }
// The foot of the perpendicular from P onto the line through A with unit
// direction U.
TFPoint foot(const TFPoint& P, const TFPoint& A, const TFPoint& U) {
  // Since U has length 1, the dot product t is the signed distance from A to the foot. With a
  // direction of another length the foot would land in the wrong place.
  double t = (P.X - A.X) * U.X + (P.Y - A.Y) * U.Y;
  return {A.X + t * U.X, A.Y + t * U.Y, 0};
}
// Direction of (DX, DY) in radians, 0 <= angle < 2 pi; 0 for a zero vector.
double directionRad(double DX, double DY) {
  if (DX == 0 && DY == 0) return 0;
  double a = std::atan2(DY, DX);
  // atan2 gives -pi to pi; the lower half plane is moved up by a full turn, so straight down
  // becomes 3 pi / 2 instead of -pi / 2.
  return a < 0 ? a + 2 * Pi : a;
}
// Distance of Q from the line through A and B (from A when they coincide).
double lineDistance(const TFPoint& Q, const TFPoint& A, const TFPoint& B) {
  double l = dist(A, B);
  if (l <= 1e-12) return dist(Q, A);
  // The cross product is the area of the parallelogram over AB, and dividing it by the base length
  // leaves the height, which is the distance.
  return std::fabs((B.X - A.X) * (Q.Y - A.Y) - (B.Y - A.Y) * (Q.X - A.X)) / l;
}
// -1 when Q lies more than 1e-6 below the line through A and B (right of it
// when the line is vertical), else +1.
int sideOf(const TFPoint& Q, const TFPoint& A, const TFPoint& B) {
  double dx = B.X - A.X;
  // A vertical line has no Y at a given X, so the test compares X here. This also keeps the
  // division by dx below away from zero. Points on the line count as +1.
  if (std::fabs(dx) <= 1e-6) return Q.X > A.X + 1e-6 ? -1 : 1;
  double y = A.Y + (Q.X - A.X) * (B.Y - A.Y) / dx;
  return Q.Y < y - 1e-6 ? -1 : 1;
}
// The crossing of segments AB and CD, parameters counted from -1e-6 to
// 1.000001 on both; false for parallel segments.
bool crossing(const TFPoint& A, const TFPoint& B, const TFPoint& C, const TFPoint& D, TFPoint& X) {
  double rx = B.X - A.X, ry = B.Y - A.Y, sx = D.X - C.X, sy = D.Y - C.Y;
  // The determinant of the two directions is zero for parallel segments and for a segment without
  // length, such as an edge of the frame of an empty text.
  double den = rx * sy - ry * sx;
  if (std::fabs(den) < 1e-12) return false;
  double qx = C.X - A.X, qy = C.Y - A.Y;
  double t = (qx * sy - qy * sx) / den;
  double u = (qx * ry - qy * rx) / den;
  // The small tolerance lets a line that just touches an end count as a hit. A line through a
  // corner of the text frame can therefore hit both edges that meet there.
  if (t < -1e-6 || t > 1.000001 || u < -1e-6 || u > 1.000001) return false;
  X = {A.X + t * rx, A.Y + t * ry, 0};
  return true;
}
bool inRange(double A, double Lo, double Hi) { return A >= Lo && A <= Hi; }
double signAway(double From, double To) { return To >= From ? 1.0 : -1.0; }

const TkxColorCAD ByBlock(0, 0);

}  // namespace kxdimgeometry

// Chooses the layout from lengths alone, Direction being in degrees. With arrows of 2.5, a text
// span of 8 and a gap of 0.625 the full layout needs more than 5 + 8 + 2.5 = 15.5. A length of 20
// gives dfInside, 12 dfTextInside, 9 dfArrowsInside (below 4 arrows) and 7 dfNothingFits (not
// above 3 arrows).
int32_t DimensionFit(double DimLen, double ArrowSize, double TextSpan, double Gap, double Direction) {
  using kxdimgeometry::inRange;
  if (2 * ArrowSize + TextSpan + 4 * Gap < DimLen) return dfInside;
  if (4 * ArrowSize > DimLen) return DimLen <= 3 * ArrowSize ? dfNothingFits : dfArrowsInside;
  // Reached when the line is at least four arrows long. Beyond one drawing unit the text stays
  // between the tips; at or below that, the direction of the line decides.
  if (DimLen > 1 || inRange(Direction, 60, 80) || inRange(Direction, 100, 120) || inRange(Direction, 180, 200) ||
      inRange(Direction, 240, 260))
    return dfTextInside;
  return ArrowSize == 0 && DimLen == 0 ? dfNothingFits : dfArrowsInside;
}

// Turns the text along the dimension line but keeps it from standing on its head: 135 becomes 315
// and 200 becomes 20, while 90 and angles above 270 stay. Alignment 0 keeps the text level.
double NormalizeTextAngle(uint8_t Alignment, double DimAngle) {
  if (Alignment == 0) return 0;
  if (DimAngle > 90 && DimAngle < 180) return DimAngle + 180;
  if (DimAngle >= 180 && DimAngle <= 270) return DimAngle - 180;
  return DimAngle;
}

// One run of the block generation; its working values live as long as it.
class TkxDimBlockBuilder {
 public:
  TkxDimBlockBuilder(TkxDXFDimension& ADim, TkxDXFConverter& AConv, TkxDXFBlock& ABlock)
      : D(ADim), C(AConv), B(ABlock), Kind(ADim.DimType) {}

  void Run();

 private:
  TkxDXFDimension& D;
  TkxDXFConverter& C;
  TkxDXFBlock& B;
  // The whole group 70 value, flag bits included, taken once when the builder is made. Comparisons
  // with dtRotated or dtAligned | dtUserText therefore match that exact value and not just the
  // kind bits.
  uint8_t Kind;
  double Gap = 0, ArrowSize = 0, ExtOffset = 0, ExtExtension = 0;
  std::array<std::unique_ptr<TkxDXFLine>, 4> L;
  // The four lines once they are in the block.
  std::array<TkxDXFLine*, 4> Added{};
  std::unique_ptr<TkxDXFText> T;
  // The lower left corner of the text before any turning. Code that centres the text on a point
  // subtracts half of TextWidth and TextHeight.
  TFPoint TextPos{0, 0, 0};
  double TextWidth = 0, TextHeight = 0;
  // Corners of the text box, widened by the gap unless the font is TrueType and turned with the
  // text: top left, top right, bottom right, bottom left. Edge i runs from corner i to the next
  // one.
  std::array<TFPoint, 4> Frame{};
  // In degrees, unlike the angles from directionRad.
  double DimAngle = 0;
  // Where the dimension line enters and leaves the text frame; without two crossings decideFit
  // puts the tips here. degenerateAligned borrows both for the bottom edge of the text.
  TFPoint P1{0, 0, 0}, P2{0, 0, 0};
  int32_t Crossings = 0;
  int32_t EdgeCode = 0;
  double TextSpan = 0, DimLen = 0;
  int32_t Fit = 0;
  // Set once the tips have changed places between the two halves; arrowheads needs it to choose
  // the direction of the arrows.
  bool Flipped = false;
  TkxDXFLine* Stub = nullptr;     // in the block once made
  TkxDXFLine* Landing = nullptr;  // in the block once made

  TFPoint& S(int I) { return L[std::size_t(I)]->Point; }
  TFPoint& E(int I) { return L[std::size_t(I)]->Point1; }
  bool userText() const { return Kind & dtUserText; }

  // False (and the entity freed) when the block refuses it.
  bool addToBlock(TkxDXFEntity* Entity);
  std::unique_ptr<TkxDXFLine> newLine();
  void definitionPoints();
  void makeText();
  void placeText();
  void setText(double Length) { T->SetText(D.MeasurementText(Length)); }
  void buildLines();
  void degenerateAligned();
  void degenerateOther();
  void decideFit();
  void lineStyle();
  void arrange();
  void textLeader(bool LongStub);
  void textAbove();
  void finishLines();
  void arrowheads();
  void arrowInsert(std::string_view BlockName, uint8_t ArrowKind, const TFPoint& At, double Angle, double Scale,
                   bool Visible);
  TkxDXFBlock* standardArrowBlock(uint8_t ArrowKind);
};

// Takes ownership in either case, so the caller passes a released pointer and drops it when the
// result is false. The entity is loaded before the block gets it; whoever changes it later has to
// load it again.
bool TkxDimBlockBuilder::addToBlock(TkxDXFEntity* Entity) {
  C.Loads(Entity);
  if (B.AddEntity(Entity) >= 0) return true;
  delete Entity;
  return false;
}

std::unique_ptr<TkxDXFLine> TkxDimBlockBuilder::newLine() {
  auto l = std::make_unique<TkxDXFLine>();
  C.DoCreateEntity(l.get());
  l->SetColorCAD(kxdimgeometry::ByBlock);
  return l;
}

// The order matters. makeText measures the text that the degenerate cases of buildLines need,
// decideFit needs the tips from buildLines, and arrange makes the leader that textAbove may
// lengthen. finishLines gives the lines and the text away, so changes through L or T have to come
// before it, and arrowheads works from the lines in the block.
void TkxDimBlockBuilder::Run() {
  // A negative gap counts by its size, since it is used below as a distance.
  Gap = std::fabs(D.GetTextGap());
  ArrowSize = D.GetArrowSize();
  ExtOffset = D.GetExtLineOffset();
  ExtExtension = D.GetExtLineExtension();
  definitionPoints();
  makeText();
  buildLines();
  decideFit();
  arrange();
  textAbove();
  finishLines();
  arrowheads();
}

void TkxDimBlockBuilder::definitionPoints() {
  TkxDXFLayer* layer = C.LayerByName("DEFPOINTS");
  if (layer) layer->SetIsVisible(false);
  // Puts the drawing's point display mode back on leaving the function. The points are loaded
  // inside this scope, while mode 0 is in force.
  struct TRestoreMode {
    TkxDXFConverter& Conv;
    int32_t Mode;
    ~TRestoreMode() { Conv.SetPointDisplayMode(Mode); }
  } restore{C, C.GetPointDisplayMode()};
  C.SetPointDisplayMode(0);
  for (const TFPoint& at : {D.DefPoint4, D.DefPoint3}) {
    auto* p = new TkxDXFPoint();
    C.DoCreateEntity(p);
    p->SetPoint(kxdimgeometry::flat(at));
    p->SetColorCAD(kxdimgeometry::ByBlock);
    if (layer) p->SetLayer(layer);
    addToBlock(p);
  }
}

void TkxDimBlockBuilder::makeText() {
  T = std::make_unique<TkxDXFText>();
  C.DoCreateEntity(T.get());
  // A first text placed at the origin, which gives buildLines a width and height to work with.
  // decideFit moves it to its real place, and degenerateOther and finishLines may replace the
  // length it shows.
  setText(kxdimgeometry::dist(D.DefPoint3, D.DefPoint4));
  T->SetColorCAD(D.GetTextColor());
  T->SetHeight(D.GetTextHeight());
  T->SetStyle(D.GetTextStyle());
  TextPos = {0, 0, 0};
  placeText();
}

// TextPos stays the position of the unturned text; a turned text gets the
// turned point, so that placing it again does not turn it twice.
void TkxDimBlockBuilder::placeText() {
  // Rotation is cleared and the text loaded before its box is read, so TextWidth and TextHeight
  // are those of the level text. As the work starts from TextPos each time, the function can be
  // called again after every change of TextPos, DimAngle or the text.
  T->SetPoint(TextPos);
  T->SetRotation(0);
  T->Loaded(&C);
  TFRect box;
  T->GetBox(box);
  const bool noRotation = std::fabs(D.TextRotation) < 1e-6;
  const uint8_t alignment = D.GetTextAlignment();
  // A rotation set on the dimension itself wins over the direction of the dimension line.
  double rotation = noRotation ? NormalizeTextAngle(alignment, DimAngle) : D.TextRotation;
  T->SetRotation(float(rotation));
  // A text without a usable box has no size, and its frame shrinks to one point, so no edge of it
  // can be crossed.
  if (IsBadRect(box)) {
    TextWidth = TextHeight = 0;
    Frame.fill(TextPos);
  } else {
    TextWidth = box.Right - box.Left;
    TextHeight = box.Top - box.Bottom;
    double g = T->IsTrueType() ? 0 : Gap;
    Frame = {TFPoint{box.Left - g, box.Top + g, 0}, TFPoint{box.Right + g, box.Top + g, 0},
             TFPoint{box.Right + g, box.Bottom - g, 0}, TFPoint{box.Left - g, box.Bottom - g, 0}};
  }
  double r = T->GetRotation();
  if ((alignment != 1 && noRotation) || std::fabs(r) <= 1e-9 || std::fabs(r - 360) <= 1e-9) return;
  // Turning about the centre of the frame keeps the middle of the text where the caller put it;
  // turning about TextPos would swing the text off the dimension line.
  TFPoint centre = kxdimgeometry::mid(Frame[0], Frame[2]);
  double rad = DegreeToRadian(r);
  for (TFPoint& f : Frame) f = kxdimgeometry::flat(RotateFPointAroundCenter(f, centre, false, rad));
  T->SetPoint(kxdimgeometry::flat(RotateFPointAroundCenter(TextPos, centre, false, rad)));
  T->Loaded(&C);
}

void TkxDimBlockBuilder::buildLines() {
  using namespace kxdimgeometry;
  for (auto& l : L) l = newLine();
  S(0) = flat(D.DefPoint4);
  E(0) = flat(D.DefPoint);
  S(1) = flat(D.DefPoint3);
  double d = dist(D.DefPoint, D.DefPoint4);
  // With DefPoint on DefPoint4 the first extension line has no length and gives no direction, so
  // the dimension line has to be found from the text position instead.
  if (d <= 1e-6) {
    if (Kind == (dtAligned | dtUserText))
      degenerateAligned();
    else
      degenerateOther();
    return;
  }
  TFPoint u = unitOfAngle(directionRad(D.DefPoint.X - D.DefPoint4.X, D.DefPoint.Y - D.DefPoint4.Y));
  // The second extension line runs parallel to the first and ends level with DefPoint, which makes
  // the dimension line perpendicular to both. With DefPoint3 (0, 0), DefPoint4 (10, 5) and
  // DefPoint (10, 8), u is (0, 1) and the ends are (10, 8) and (0, 8).
  TFPoint f = add(S(1), mul(u, d));
  if (std::fabs(f.X - S(1).X) <= 1e-6)
    E(1) = {S(1).X, D.DefPoint.Y, 0};
  else
    E(1) = foot(flat(D.DefPoint), S(1), u);
  // Leaves the gap between the measured points and the start of the extension lines.
  S(0) = add(S(0), mul(u, ExtOffset));
  S(1) = add(S(1), mul(u, ExtOffset));
  const TFPoint& tm = D.TextMidPoint;
  // Under these conditions the dimension line is shifted to pass through the user's text position.
  // In the example above a text at (5, 12) moves the ends to (10, 12) and (0, 12).
  if (userText() && (D.DefPoint.Y > D.DefPoint4.Y || (D.DefPoint.Y < D.DefPoint4.Y && tm.X < D.DefPoint.X))) {
    TFPoint a = E(0), b = E(1);
    // Handles a vertical dimension line by its X alone. It also catches coinciding ends, for which
    // the division by their distance below would fail.
    if (std::fabs(b.X - a.X) <= 1e-6) {
      E(0).X = tm.X;
      E(1).X = tm.X;
    } else {
      TFPoint v = mul(sub(b, a), 1 / dist(a, b));
      E(0) = foot(a, flat(tm), v);
      E(1) = foot(b, flat(tm), v);
    }
  }
  // The tips lie ExtExtension short of the ends of the extension lines, so the extension lines run
  // past the dimension line by that amount.
  L[2]->Point = sub(E(0), mul(u, ExtExtension));
  L[3]->Point = sub(E(1), mul(u, ExtExtension));
}

// Aligned dimension with user-placed text whose DefPoint lies on DefPoint4.
void TkxDimBlockBuilder::degenerateAligned() {
  using namespace kxdimgeometry;
  const TFPoint tm = flat(D.TextMidPoint);
  const TFPoint p3 = flat(D.DefPoint3), p4 = flat(D.DefPoint4);
  TFPoint dir = sub(p4, p3);
  // The dimension line runs through the text position, parallel to the line between the measured
  // points; its ends are the feet of those points on it.
  if (std::fabs(dir.X) <= 1e-6) {
    E(0) = {tm.X, p4.Y, 0};
    E(1) = {tm.X, p3.Y, 0};
  } else {
    TFPoint v = mul(dir, 1 / len(dir));
    E(0) = foot(p4, tm, v);
    E(1) = foot(p3, tm, v);
  }
  TextPos = {tm.X - TextWidth / 2, tm.Y - TextHeight / 2, 0};
  placeText();
  TFRect box;
  T->GetBox(box);
  if (IsBadRect(box)) box = {TextPos.X, TextPos.Y, 0, TextPos.X, TextPos.Y, 0};
  P1 = {box.Left, box.Bottom, 0};
  P2 = {box.Right, box.Bottom, 0};
  const TFPoint& dp = D.DefPoint;
  bool outside = tm.X < std::fmin(E(0).X, E(1).X) || tm.X > std::fmax(E(0).X, E(1).X) ||
                 tm.Y < std::fmin(E(0).Y, E(1).Y) || tm.Y > std::fmax(E(0).Y, E(1).Y);
  TFPoint a = sub(P2, P1), b = sub(S(1), S(0));
  // Applies when the text lies beyond the dimension line and its bottom edge is not parallel to
  // the measured direction. The cross product of the two is zero when they are parallel.
  if (outside && std::fabs(a.X * b.Y - a.Y * b.X) >= 1e-6) {
    double l1 = dist(S(1), E(1));
    double dx = TextWidth, dy = 0;
    if (l1 <= 1e-6 || std::fabs(E(1).X - S(1).X) <= 0.2 || (tm.X < dp.X && tm.Y < dp.Y)) {
      dx = 0;
    } else {
      // The slope of the extension line gives the height that belongs to a sideways move by the
      // text width: at 45 degrees a width of 2 gives dx = 2 and dy = 2. The clamp keeps rounding
      // from pushing the quotient outside the domain of asin.
      double h = std::asin(std::fmax(-1.0, std::fmin(1.0, (S(1).Y - E(1).Y) / l1)));
      dy = std::fabs(std::tan(h) * TextWidth);
    }
    // The dimension line's direction from its end with the smaller X.
    TFPoint lo = E(0).X <= E(1).X ? E(0) : E(1), hi = E(0).X <= E(1).X ? E(1) : E(0);
    double dirAngle = directionRad(hi.X - lo.X, hi.Y - lo.Y);
    if (dirAngle > 2 * Pi) dirAngle -= 2 * Pi;
    bool rightBelow = tm.X > dp.X && tm.Y < dp.Y;
    // The direction runs towards the larger X, so a falling dimension line lies between 3 pi / 2
    // and 2 pi. Such a line, like a vertical one, is moved right unless the text is to the right
    // of and below DefPoint; otherwise the move goes left.
    bool grow = (inRange(dirAngle, Pi / 2, Pi) || inRange(dirAngle, 3 * Pi / 2, 2 * Pi)) && !rightBelow;
    double sx = grow ? dx : -dx;
    double sy = tm.Y >= dp.Y ? dy : -dy;
    for (int i : {0, 1}) E(i) = {E(i).X + sx, E(i).Y + sy, 0};
  }
  // The tips are taken before the extension lines are lengthened below, which makes these
  // overshoot the dimension line as in buildLines.
  L[2]->Point = E(0);
  L[3]->Point = E(1);
  TFPoint v1 = sub(E(1), S(1));
  double a1 = len(v1) <= 1e-12 ? Pi / 2 : directionRad(v1.X, v1.Y);
  TFPoint u = unitOfAngle(a1);
  for (int i : {0, 1}) {
    S(i) = add(S(i), mul(u, ExtOffset));
    E(i) = add(E(i), mul(u, ExtExtension));
  }
}

void TkxDimBlockBuilder::degenerateOther() {
  using namespace kxdimgeometry;
  const TFPoint tm = flat(D.TextMidPoint);
  const TFPoint p3 = flat(D.DefPoint3), p4 = flat(D.DefPoint4), dp = flat(D.DefPoint);
  int32_t c = ClassifyPointToSegment(tm, p3, p4, 0);
  // Unless this is a plain rotated dimension with its text beside the measured segment, the
  // dimension line runs straight between the measured points and the extension lines have no
  // length.
  if (Kind != dtRotated || (c != pcLeft && c != pcRight)) {
    E(0) = S(0);
    E(1) = S(1);
    L[2]->Point = p4;
    L[3]->Point = p3;
    return;
  }
  // Corner below DefPoint3 on the line from DefPoint to the text. With DefPoint3 (0, 0), DefPoint
  // and DefPoint4 (10, 5) and the text at (4, 5), it is (0, 5) and the measured length becomes 10.
  TFPoint n4;
  if (std::fabs(tm.X - dp.X) <= 1e-6 && std::fabs(tm.Y - dp.Y) <= 1e-6)
    n4 = p3;
  else if (std::fabs(tm.X - dp.X) <= 1e-6)
    n4 = {dp.X, p3.Y, 0};
  else
    n4 = foot(p3, dp, mul(sub(tm, dp), 1 / dist(tm, dp)));
  // Changes the dimension itself, so a later build starts from the new point, which as a rule no
  // longer coincides with DefPoint.
  D.DefPoint4 = n4;
  TextPos = tm;
  setText(dist(dp, n4));
  placeText();
  E(0) = S(0);
  S(1) = p3;
  E(1) = n4;
  TFPoint v1 = sub(E(1), S(1));
  TFPoint u = unitOfAngle(len(v1) <= 1e-12 ? Pi / 2 : directionRad(v1.X, v1.Y));
  S(1) = add(S(1), mul(u, ExtOffset));
  E(1) = add(E(1), mul(u, ExtExtension));
  L[2]->Point = n4;
  L[2]->Point1 = dp;
  L[3]->Point = dp;
  L[3]->Point1 = n4;
}

void TkxDimBlockBuilder::decideFit() {
  using namespace kxdimgeometry;
  Fit = 0;
  Flipped = false;
  const TFPoint a = L[2]->Point, b = L[3]->Point;
  TFPoint centre = userText() ? flat(D.TextMidPoint) : mid(a, b);
  // Centres the text on the dimension line or on the user's point; user-placed text is then raised
  // by the gap.
  TextPos = {centre.X - TextWidth / 2, centre.Y - TextHeight / 2, 0};
  if (userText()) TextPos.Y += Gap * (T->IsTrueType() ? 1.0 : 1.4);
  DimAngle = GetAngleXY(a.X - b.X, a.Y - b.Y);
  placeText();
  Crossings = 0;
  EdgeCode = 0;
  // One decimal digit for each edge hit: top 1, right 10, bottom 100, left 1000. A level line
  // through a level text gives 1010, a vertical one 101.
  static constexpr int32_t codes[4] = {1, 10, 100, 1000};
  for (int i = 0; i < 4 && Crossings < 2; ++i) {
    TFPoint x;
    if (!crossing(a, b, Frame[std::size_t(i)], Frame[std::size_t((i + 1) % 4)], x)) continue;
    (Crossings == 0 ? P1 : P2) = x;
    ++Crossings;
    EdgeCode += codes[i];
  }
  if (Crossings == 2) {
    TextSpan = dist(P1, P2);
    // Edges are tested from the top round to the left, so P1 need not be the crossing next to a.
    // The swap puts it there: on a vertical line with b above a the top edge is found first,
    // though it belongs to b.
    if ((b.Y > a.Y && EdgeCode != 1010) || (Kind == dtRotated && a.X < b.X && P1.X > P2.X)) std::swap(P1, P2);
  } else {
    P1 = b;
    P2 = a;
    TextSpan = TextWidth;
  }
  DimLen = dist(a, b);
  // User-placed text on a kind other than plain rotated is judged where it stands. If the line
  // passes through it, both arrows need more than their own size of free line beside the text:
  // tips at 20 and 0 with crossings at 14 and 6 leave 6 on both sides, enough for arrows of 2.5.
  if (Kind > dtUserText) {
    double left = Frame[0].X, right = Frame[0].X, bottom = Frame[0].Y, top = Frame[0].Y;
    for (const TFPoint& f : Frame) {
      left = std::fmin(left, f.X);
      right = std::fmax(right, f.X);
      bottom = std::fmin(bottom, f.Y);
      top = std::fmax(top, f.Y);
    }
    auto inside = [&](const TFPoint& p) {
      return p.X >= left - 1e-9 && p.X <= right + 1e-9 && p.Y >= bottom - 1e-9 && p.Y <= top + 1e-9;
    };
    const TFPoint& tm = D.TextMidPoint;
    if (Crossings == 2 && inside(P1) && inside(P2))
      Fit = dist(a, P1) > ArrowSize && ArrowSize < dist(b, P2) ? dfInside : dfTextInside;
    else if (Crossings == 2 || (tm.X > std::fmin(a.X, b.X) && tm.X < std::fmax(a.X, b.X)) || 3 * ArrowSize >= DimLen)
      Fit = dfNothingFits;
    else
      Fit = dfArrowsInside;
  } else {
    Fit = DimensionFit(DimLen, ArrowSize, TextSpan, Gap, DimAngle);
  }
  // DimensionFit compares lengths alone. A text whose left edge lies outside the tips in X cannot
  // interrupt the line, so it gets a leader.
  if (Kind == dtUserText && Fit == dfInside)
    Fit = TextPos.X > std::fmin(a.X, b.X) && TextPos.X < std::fmax(a.X, b.X) ? dfInside : dfArrowsInside;
}

void TkxDimBlockBuilder::lineStyle() {
  L[2]->SetVisible(!D.GetSuppressDimLine1());
  L[3]->SetVisible(!D.GetSuppressDimLine2());
  L[0]->SetVisible(!D.GetSuppressExtLine1());
  L[1]->SetVisible(!D.GetSuppressExtLine2());
  for (int i : {2, 3}) {
    L[std::size_t(i)]->SetColorCAD(D.GetDimLineColor());
    L[std::size_t(i)]->SetLineWeight(D.GetDimLineWeight());
  }
  for (int i : {0, 1}) {
    L[std::size_t(i)]->SetColorCAD(D.GetExtLineColor());
    L[std::size_t(i)]->SetLineWeight(D.GetExtLineWeight());
  }
}

void TkxDimBlockBuilder::arrange() {
  using kxdimgeometry::dist;
  // Must come before the switch, because textLeader copies the visibility of one of the halves.
  lineStyle();
  auto exchangeTips = [&] {
    // Shrinks both halves to points at the exchanged tips, so no line is drawn between them. The
    // lines are kept because arrowheads reads the tips from them.
    Flipped = true;
    std::swap(L[2]->Point, L[3]->Point);
    L[2]->Point1 = L[2]->Point;
    L[3]->Point1 = L[3]->Point;
  };
  switch (Fit) {
    case dfInside: {
      // The line breaks at the text: both halves end at the crossing nearer to their own tip,
      // whichever order P1 and P2 have.
      bool p1Nearer = dist(L[2]->Point, P1) <= dist(L[2]->Point, P2);
      L[2]->Point1 = p1Nearer ? P1 : P2;
      L[3]->Point1 = p1Nearer ? P2 : P1;
      break;
    }
    case dfArrowsInside:
      textLeader(false);
      // Both halves span the full length, so suppressing one still leaves the line drawn by the
      // other.
      L[2]->Point1 = L[3]->Point;
      L[3]->Point1 = L[2]->Point;
      break;
    case dfTextInside: exchangeTips(); break;
    case dfNothingFits:
      exchangeTips();
      // The text stays between the tips unless the line is shorter than the text span plus three
      // gaps. With a span of 8 and a gap of 0.625 the leader appears below 9.875.
      if (Kind != (dtAligned | dtUserText) && Gap > DimLen - (2 * Gap + TextSpan)) textLeader(true);
      break;
    default: break;
  }
}

void TkxDimBlockBuilder::textLeader(bool LongStub) {
  using namespace kxdimgeometry;
  // From here on placeText keeps the text level, unless the dimension has its own text rotation.
  DimAngle = 0;
  const TFPoint ref = userText() ? flat(D.TextMidPoint) : flat(D.DefPoint);
  // The leader starts at b, the tip farther from the reference point, and continues the dimension
  // line away from a. It takes its visibility from the half that holds b.
  const bool aIsL2 = dist(L[2]->Point, ref) <= dist(L[3]->Point, ref);
  const TFPoint a = aIsL2 ? L[2]->Point : L[3]->Point;
  const TFPoint b = aIsL2 ? L[3]->Point : L[2]->Point;
  const bool visible = (aIsL2 ? L[3] : L[2])->GetVisible();
  const double stubLength = LongStub ? 2 * ArrowSize : ArrowSize;
  const double dx = a.X - b.X, dy = a.Y - b.Y, ab = dist(a, b);
  // Slope of the dimension line from the horizontal, 0 to pi / 2; sx and sy restore the quadrant.
  // From a (0, 0) and b (10, 0) with arrows of 2.5 the stub ends at (12.5, 0), or at (15, 0) when
  // long.
  double g;
  if (std::fabs(dx) < 1e-6)
    g = ab <= 1e-12 ? 0 : std::asin(std::fmin(1.0, std::fabs(dy) / ab));
  else
    g = std::atan(std::fabs(dy / dx));
  const double sx = b.X >= a.X ? 1 : -1;  // away from A
  const double sy = b.Y >= a.Y ? 1 : -1;
  auto stub = newLine();
  stub->Point = b;
  stub->Point1 = {b.X + sx * stubLength * std::cos(g), b.Y + sy * stubLength * std::sin(g), 0};
  std::unique_ptr<TkxDXFLine> landing;
  const TFPoint tm = flat(D.TextMidPoint);
  if (Kind == (dtAligned | dtUserText)) {
    const double sign = tm.X >= b.X ? -1 : 1;
    landing = newLine();
    landing->Point = {tm.X + sign * (TextWidth / 2 + Gap), tm.Y, 0};
    // Below 15 degrees the stub leads straight to the text and the landing is reduced to a point;
    // a steeper stub gets a level landing.
    if (g < Pi / 12) {
      TFPoint& se = stub->Point1;
      se = tm;
      if (dist(stub->Point, se) > ArrowSize + Gap) se.X += signAway(se.X, a.X) * TextWidth / 2;
      double f = LongStub ? 0 : 1;
      se.Y += signAway(se.Y, a.Y) * (1 + f) * ArrowSize * std::sin(g);
      landing->Point = stub->Point;
      landing->Point1 = stub->Point;
      TextPos = se;
      TextPos.X = se.X > stub->Point.X ? se.X - sign * ArrowSize : se.X - sign * Gap - TextWidth / 2;
    } else {
      // The point of the line A-B at the landing's height.
      double y = landing->Point.Y;
      // Continues the line to the height of the text. With a (0, 0), b (10, 10) and the text at
      // (20, 14), t is -0.4 and the stub ends at (14, 14); the landing then runs one arrow size
      // further towards the text.
      double t = std::fabs(dy) > 1e-12 ? (y - b.Y) / dy : 0;
      landing->Point1 = {b.X + t * dx, y, 0};
      stub->Point1 = landing->Point1;
      landing->Point = {landing->Point1.X - sign * ArrowSize, y, 0};
      TextPos = landing->Point;
      if (landing->Point.X > landing->Point1.X)
        TextPos.X += Gap;
      else
        TextPos.X -= Gap + TextWidth;
    }
  } else if (g <= Pi / 12) {
    TextPos = stub->Point1;
    TextPos.X += sx * Gap;
    // A text left of the stub ends there instead of starting there, so that
    // it does not run back over the arrow and the dimension line.
    if (sx < 0) TextPos.X -= TextWidth;
  } else {
    landing = newLine();
    landing->Point = stub->Point1;
    landing->Point1 = {stub->Point1.X + sx * ArrowSize, stub->Point1.Y, 0};
    TextPos.Y = landing->Point.Y;
    TextPos.X = landing->Point1.X + sx * Gap;
    if (TextPos.X < landing->Point.X) TextPos.X -= TextWidth;
  }
  // Up to here TextPos.Y is the height of the leader; half the text height is taken off to centre
  // the text on it.
  TextPos.Y -= TextHeight / 2;
  placeText();
  stub->SetVisible(visible);
  Stub = stub.release();
  // A refused stub is already freed. Clearing the pointer makes textAbove leave the text where it
  // is.
  if (!addToBlock(Stub)) Stub = nullptr;
  if (landing) {
    landing->SetVisible(visible);
    Landing = landing.release();
    if (!addToBlock(Landing)) Landing = nullptr;
  }
}

void TkxDimBlockBuilder::textAbove() {
  using namespace kxdimgeometry;
  const uint8_t above = D.GetTextAbove();
  // Other values leave the text centred on the line or the leader.
  if (above != 1 && above != 2) return;
  if (Fit == dfInside || Fit == dfTextInside) {
    double refAngle;
    TFPoint v0 = sub(E(0), S(0)), v1 = sub(E(1), S(1));
    // The text moves along the extension lines, away from the measured points. When both have no
    // length, the perpendicular of the dimension line takes their place.
    if (len(v0) > 1e-12)
      refAngle = directionRad(v0.X, v0.Y);
    else if (len(v1) > 1e-12)
      refAngle = directionRad(v1.X, v1.Y);
    else
      refAngle = DegreeToRadian(DimAngle - 90);
    TFPoint sa, sb;
    if (dist(L[2]->Point, L[2]->Point1) > 1e-12) {
      sa = L[2]->Point;
      sb = L[2]->Point1;
    } else if (dist(L[3]->Point, L[3]->Point1) > 1e-12) {
      sa = L[3]->Point;
      sb = L[3]->Point1;
    } else {
      sa = E(0);
      sb = E(1);
    }
    const TFPoint u = unitOfAngle(refAngle);
    int side = 1;
    // Value 1 asks for the upper side: a point well out along u shows whether u leads up or down,
    // and side reverses the move if it leads down. Value 2 keeps the direction away from the
    // measured points.
    if (above == 1) {
      double l = dist(sa, sb);
      TFPoint q = add(TextPos, mul(u, l > 1e-12 ? l : 1024));
      side = sideOf(q, sa, sb);
    }
    placeText();
    double far = 0;
    // Moving by the distance of the farthest corner brings the frame clear of the line. A centred
    // level text 2.5 high with a gap of 0.625 in its frame moves by 1.875, so its lower edge
    // stands 0.625 above the line.
    for (const TFPoint& f : Frame) far = std::fmax(far, lineDistance(f, sa, sb));
    TextPos = add(TextPos, mul(u, far * side));
    // The text no longer interrupts the line, so half 2 runs from tip to tip and half 3 shrinks to
    // its tip, which arrowheads still needs.
    if (Fit == dfInside) {
      L[2]->Point1 = L[3]->Point;
      L[3]->Point1 = L[3]->Point;
    }
    placeText();
    return;
  }
  if (!Stub) return;
  const TFPoint& ss = Stub->Point;
  const TFPoint& se = Stub->Point1;
  int side;
  if (above == 1) {
    // TextPos is the lower left corner, which a centred text has below the leader, so the opposite
    // side is up.
    side = Landing ? -sideOf(TextPos, Landing->Point, Landing->Point1) : -sideOf(TextPos, ss, se);
  } else {
    side = sideOf(flat(D.DefPoint), ss, se);
  }
  placeText();
  if (Landing) {
    // The landing is horizontal: distances are taken in Y.
    double f = 0;
    for (const TFPoint& c : Frame) f = std::fmax(f, std::fabs(c.Y - Landing->Point.Y));
    if (f > -1) TextPos.Y += (f + Gap) * side;
    placeText();
    TFRect box;
    T->GetBox(box);
    if (!IsBadRect(box)) {
      // The end that does not meet the stub is drawn out to the far edge of the text, so that the
      // landing underlines it: a landing from 14 to 16.5 with a text box from 17 to 25 then ends
      // at 25.
      bool startShared = dist(Landing->Point, se) <= 1e-12 || dist(Landing->Point, ss) <= 1e-12;
      TFPoint& freeEnd = startShared ? Landing->Point1 : Landing->Point;
      freeEnd.X = std::fabs(box.Left - freeEnd.X) > std::fabs(box.Right - freeEnd.X) ? box.Left : box.Right;
      // The landing was loaded when it entered the block and has changed since.
      Landing->Loaded(&C);
    }
    return;
  }
  double f = 0;
  for (const TFPoint& c : Frame) f = std::fmax(f, lineDistance(c, ss, se));
  if (f > -1) TextPos.Y += (f + Gap) * side;
  placeText();
  const double l = dist(ss, se);
  if (l <= 1e-12) return;
  const TFPoint v = mul(sub(se, ss), 1 / l);
  const TFPoint m = mid(ss, se);
  TFPoint farthest = m;
  double best = -1;
  for (const TFPoint& c : Frame) {
    // Projects the corners onto the stub to find how far the text reaches; the stub end nearer to
    // the farthest projection is moved there, so the stub runs along the whole text.
    TFPoint p = foot(c, ss, v);
    double d = dist(p, m);
    if (d > best) {
      best = d;
      farthest = p;
    }
  }
  if (dist(Stub->Point, farthest) <= dist(Stub->Point1, farthest))
    Stub->Point = farthest;
  else
    Stub->Point1 = farthest;
  Stub->Loaded(&C);
}

void TkxDimBlockBuilder::finishLines() {
  for (std::size_t i = 0; i < 4; ++i) {
    Added[i] = L[i].get();
    if (!addToBlock(L[i].release())) Added[i] = nullptr;
  }
  // The text made first shows the straight distance of the measured points. For DefPoint3 (0, 0)
  // and DefPoint4 (3, 4) with a horizontal dimension line that is 5, while DimLen is 3.
  if (Kind == dtUserText) setText(DimLen);
  // The new text can have another width, so it is placed again before the block takes it.
  placeText();
  addToBlock(T.release());
}

TkxDXFBlock* TkxDimBlockBuilder::standardArrowBlock(uint8_t ArrowKind) {
  std::string name(StandardArrowBlockName(ArrowKind));
  // A kind without a block name of its own uses the name of the closed filled arrow.
  if (name.empty()) name = StandardArrowBlockName(akClosedFilled);
  TkxDXFBlock* block = C.BlockByName(name);
  if (block) return block;
  TkxDXFEntity* blocks = C.GetSection(skBlocks);
  if (!blocks) return nullptr;
  block = new TkxDXFBlock();
  block->SetName(name);
  if (blocks->AddEntity(block) < 0) {
    delete block;
    return nullptr;
  }
  // The block is named and in the section before it is filled, and is loaded once its entities are
  // there. Later calls find it by name, so the drawing gets one block per name.
  CreateArrowBlockEntities(C, *block, ArrowKind);
  C.Loads(block);
  return block;
}

void TkxDimBlockBuilder::arrowInsert(std::string_view BlockName, uint8_t ArrowKind, const TFPoint& At, double Angle,
                                     double Scale, bool Visible) {
  // A named block must exist already; if it is missing, no arrow is inserted.
  TkxDXFBlock* block = BlockName.empty() ? standardArrowBlock(ArrowKind) : C.BlockByName(BlockName);
  if (!block) return;
  auto* ins = new TkxDXFInsert();
  C.DoCreateEntity(ins);
  ins->SetBlock(block);
  ins->SetColorCAD(D.GetDimLineColor());
  ins->SetLineWeight(D.GetDimLineWeight());
  ins->SetPoint(At);
  ins->SetAngle(float(Angle));
  ins->SetScale({Scale, Scale, Scale});
  ins->SetVisible(Visible);
  addToBlock(ins);
}

void TkxDimBlockBuilder::arrowheads() {
  using namespace kxdimgeometry;
  TkxDXFLine* half2 = Added[2];
  TkxDXFLine* half3 = Added[3];
  if (!half2 || !half3) return;
  const TFPoint p3 = flat(D.DefPoint3);
  // The first arrow belongs to the tip nearer to DefPoint3, whichever half holds it after an
  // exchange of tips.
  const bool firstIsL2 = dist(half2->Point, p3) <= dist(half3->Point, p3);
  const TFPoint a1 = firstIsL2 ? half2->Point : half3->Point;
  const TFPoint a2 = firstIsL2 ? half3->Point : half2->Point;
  const bool visible2 = !D.GetSuppressDimLine1(), visible3 = !D.GetSuppressDimLine2();
  const bool v1 = firstIsL2 ? visible2 : visible3, v2 = firstIsL2 ? visible3 : visible2;
  const double dx = a1.X - a2.X, dy = a1.Y - a2.Y, l = dist(a1, a2);
  double a;
  if (std::fabs(dx) < 1e-6) {
    a = l <= 1e-6 ? 0 : std::asin(std::fmax(-1.0, std::fmin(1.0, dy / l)));
  } else {
    a = std::atan(dy / dx);
    // atan covers half a turn, so pi is added when a1 lies left of a2. Tips at (0, 0) and (10, 0)
    // give arrows at 180 and 360 degrees. After an exchange pi is left out, which gives 0 and 180
    // and turns both arrows round.
    if (dx < 0 && !Flipped) a += Pi;
  }
  a = RadianToDegree(a);
  arrowInsert({}, D.GetFirstArrowType(), a1, a, ArrowSize, v1);
  arrowInsert({}, D.GetSecondArrowType(), a2, a + 180, ArrowSize, v2);
  // The tick is a line from 1/3 to 1 unit off its origin, scaled here by the extension: with 1.5
  // it covers 0.5 to 1.5 from the tip.
  if (!userText()) {
    arrowInsert(DimTickBlockName, 0, a1, a + 180, ExtExtension, v1);
    arrowInsert(DimTickBlockName, 0, a2, a + 180, ExtExtension, v2);
  }
}

// ---- generating the block ----

void TkxDXFDimension::GenerateBlock(TkxDXFConverter& AConverter) {
  // A pending name wins over a new one, so the block gets the name the dimension already refers
  // to.
  std::string name = BlockName.empty() ? NewBlockName(AConverter) : BlockName;
  if (name.empty()) return;
  // With the text exactly on DefPoint nothing is built, and an existing block keeps its contents.
  if (TextMidPoint.X == DefPoint.X && TextMidPoint.Y == DefPoint.Y) return;
  const bool linear = DimType == 0 || DimType == 1 || DimType == 128 || DimType == 129;
  // The four plain linear values are built even over a block from the drawing. Other values, such
  // as 4 or 33, are built when there is no block or when the present one was generated.
  if (!linear && !IsGenerated()) return;
  if (Block) {
    // A rebuild empties the block and fills it again, so the dimension keeps the same block object
    // and name.
    Block->Clear(true);
  } else {
    TkxDXFEntity* blocks = AConverter.GetSection(skBlocks);
    if (!blocks) return;
    auto* b = new TkxDXFBlock();
    b->SetName(name);
    if (blocks->AddEntity(b) < 0) {
      delete b;
      return;
    }
    SetBlock(b);
    BlockName.clear();
  }
  TkxDXFBlock& block = *Block;
  block.BlockFlags = 1;
  // Made once per drawing and before the builder runs, because arrowInsert looks the tick block up
  // by name and does not create it.
  if (!AConverter.BlockByName(DimTickBlockName)) {
    if (TkxDXFEntity* blocks = AConverter.GetSection(skBlocks)) {
      auto* tick = new TkxDXFBlock();
      tick->SetName(DimTickBlockName);
      auto* line = new TkxDXFLine();
      line->Point = {0, -1.0 / 3.0, 0};
      line->Point1 = {0, -1, 0};
      line->SetColorCAD(TkxColorCAD(0, 0));
      AConverter.DoCreateEntity(line);
      AConverter.Loads(line);
      tick->AddEntity(line);
      if (blocks->AddEntity(tick) < 0)
        delete tick;
      else
        AConverter.Loads(tick);
    }
  }
  block.BasePoint = {0, 0, 0};
  block.SetColorCAD(TkxColorCAD(0, 256));
  TkxDimBlockBuilder(*this, AConverter, block).Run();
  AConverter.Loads(&block);
  // The block holds world coordinates, so another insertion point would shift the whole dimension.
  SetPoint({0, 0, 0});
}

}  // namespace kv::cad
