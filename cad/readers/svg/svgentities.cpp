/*
 * Turns SVG elements into CAD entities. Loaded names a group's own block, clears what an earlier
 * load made, calls the element's BuildGeometry and then loads the block. Shapes hand their
 * outlines to AddGeometry or AddGeometryList, which style and load them, build a fill from their
 * points and pass fill and outlines to addToBlock; a use copies its target instead. Style values
 * are looked up through ParentContainer, so a container needs its parent set before it is loaded.
 * The thread's SvgPoints and SvgCopyBudget limit how much a drawing may grow. The last part writes
 * elements as name and value pairs of extended data and reads them back.
 */
#include "cad/readers/svg/svgentities.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdio>

#include "cad/entities/kinds/kxarcdraw.h"
#include "cad/entities/kinds/kxboundary.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxfills.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxpolypolygon.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxextdata.h"
#include "cad/entities/model/kxtables.h"
#include "cad/readers/svg/svgreader.h"
#include "cad/fonts/kxfontfaces.h"
#include "cad/fonts/kxfonttable.h"
#include "cad/fonts/kxglyphs.h"

namespace kv::cad {

// The second name is the base class, and the order matters to more than casting: AssignEntity,
// WriteStyleValues and ReadStyleValue pass on to the base. A circle gets its centre from
// TkxSVGPoint, and an ellipse gets its first radius from TkxSVGCircle. A text on a path is a link,
// not a TkxSVGText, so it has no position lists.
KX_CLASS_DEF(TkxSVGContainer, TkxDXFInsert)
KX_CLASS_DEF(TkxSVGEntity, TkxSVGContainer)
KX_CLASS_DEF(TkxSVGPoint, TkxSVGEntity)
KX_CLASS_DEF(TkxSVGCircle, TkxSVGPoint)
KX_CLASS_DEF(TkxSVGEllipse, TkxSVGCircle)
KX_CLASS_DEF(TkxSVGLine, TkxSVGPoint)
KX_CLASS_DEF(TkxSVGRect, TkxSVGPoint)
KX_CLASS_DEF(TkxSVGPoly, TkxSVGEntity)
KX_CLASS_DEF(TkxSVGPath, TkxSVGEntity)
KX_CLASS_DEF(TkxSVGGroup, TkxSVGContainer)
KX_CLASS_DEF(TkxSVGGroupDim, TkxSVGGroup)
KX_CLASS_DEF(TkxSVGLink, TkxSVGEntity)
KX_CLASS_DEF(TkxSVGUse, TkxSVGLink)
KX_CLASS_DEF(TkxSVGText, TkxSVGPoint)
KX_CLASS_DEF(TkxSVGTextPath, TkxSVGLink)
KX_CLASS_DEF(TkxSVGImageEnt, TkxSVGRect)

thread_local TsvgPointBudget SvgPoints;

namespace svgentities {

// Names of the own blocks: unique for the life of the program.
uint64_t& blockCounter() {
  static uint64_t n = 0x1000;
  return n;
}

// How deep use elements copy their targets at this moment, and how many
// copies the load may still make.
thread_local int32_t useDepth = 0;

// The special colours (none, by layer, by block) go through with their values unchanged. Of any
// other colour just the lower 24 bits are kept, so a transparency in the top byte is lost here;
// fillStep therefore makes the colour of a fill without this function.
TkxColorCAD cadColor(int32_t c) {
  if (c == svgColorNone || c == clByLayerCAD || c == svgColorByBlock) return IntToColorCAD(c);
  return MakeColorCAD(1, c & 0xFFFFFF);
}

// An outline of straight pieces: the points lie in the polyline itself.
TkxDXFLWPolyline* newPolyline(const std::vector<TFPoint>& pts, bool closed) {
  // The points are counted before the entity is made, so that the load's total includes outlines
  // which are deleted again later because they have no stroke.
  SvgPoints.Spend(int64_t(pts.size()));
  auto* p = new TkxCADPointPolyline;
  p->SetPoints(pts);
  p->SetClosed(closed);
  return p;
}
// The same of points in the plane.
TkxDXFLWPolyline* newPolyline(const TF2DPoint* pts, size_t count, bool closed) {
  SvgPoints.Spend(int64_t(count));
  auto* p = new TkxCADPointPolyline;
  p->SetPoints(pts, int32_t(count));
  p->SetClosed(closed);
  return p;
}

// An outline whose corners carry bulges: a vertex entity for each point.
TkxDXFLWPolyline* newVertexPolyline(const std::vector<TFPoint>& pts, bool closed) {
  SvgPoints.Spend(int64_t(pts.size()));
  auto* p = new TkxDXFLWPolyline;
  p->ReserveVertices(pts.size());
  for (const TFPoint& q : pts) {
    auto* v = new TkxDXFVertex;
    v->Point = q;
    // A negative result means that the polyline did not take the vertex, which then still belongs
    // to this function and has to be freed here.
    if (p->AddEntity(v) < 0) delete v;
  }
  p->SetClosed(closed);
  return p;
}

// The flattened points of an outline (polyline kinds only).
const TFPointList* outlinePoints(const TkxDXFEntity* e) {
  // The list remains the property of the outline, so the pointer is good for as long as the
  // outline lives and is not rebuilt. A null result makes fillStep pass over the entity.
  auto* p = kx_cast<TkxCADBasePolyline>(const_cast<TkxDXFEntity*>(e));
  return p ? &p->GetPoints() : nullptr;
}

// These kinds enclose no area. fillStep gives them the fill's colour at most and makes no loop of
// them.
bool isPointOrLine(const TkxDXFEntity* e) { return e->GetEntType() == cePoint || e->GetEntType() == ceLine; }

// A container counts as its own ancestor, because the walk starts at the container itself. With a
// null first argument the answer is false.
bool isAncestor(const TkxSVGContainer* a, const TkxSVGContainer* of) {
  for (const TkxSVGContainer* c = of; c; c = c->ParentContainer)
    if (c == a) return true;
  return false;
}

// The scale of a matrix: the square root of its area factor.
double matrixScale(const TFMatrix& m) { return std::sqrt(std::fabs(m.M[0][0] * m.M[1][1] - m.M[0][1] * m.M[1][0])); }

// The scale of an svg element's matrix. Every path below the same element
// asks for it, so the last one made on the thread is kept together with
// everything the matrix is made of, and made again only when one of these
// differs (bit for bit) from what it was made of.
double groupDimScale(const TkxSVGGroupDim* G) {
  // Ten places for flags, position, size and view box and twelve for the element's own matrix make
  // 22. Anything new that GetSVGMatrix comes to depend on needs a place here as well, or the memo
  // would answer with a stale scale.
  struct TMemo {
    double Key[22];
    double Scale = 0;
    bool Made = false;
  };
  thread_local TMemo memo;
  // Zeros fill the places of a missing view box or matrix, so that two elements without them
  // compare equal and no leftover bytes take part in the comparison.
  double key[22] = {};
  const TFlaggedQuad* vb = G->GetViewBox();
  // One bit for each optional part keeps a missing part apart from one whose values are all zero.
  // An element with a position and a view box, but no size and no own matrix, gives 1 + 4 = 5.
  key[0] = double((G->HasPosition ? 1 : 0) + (G->HasSize ? 2 : 0) + (vb ? 4 : 0) + (G->HasOwnMatrix() ? 8 : 0));
  key[1] = G->X;
  key[2] = G->Y;
  key[3] = G->Width;
  key[4] = G->Height;
  if (vb) {
    key[5] = vb->A;
    key[6] = vb->B;
    key[7] = vb->C;
    key[8] = vb->D;
    key[9] = vb->Flag;
  }
  if (G->HasOwnMatrix()) {
    const TFMatrix own = G->GetSVGMatrixOwn();
    std::memcpy(key + 10, &own, sizeof own);
  }
  static_assert(sizeof(TFMatrix) == 12 * sizeof(double));
  // Comparing bytes instead of numbers lets a NaN match itself. The price is that 0 and -0 count
  // as different, which costs one more calculation and no wrong result.
  if (memo.Made && std::memcmp(key, memo.Key, sizeof key) == 0) return memo.Scale;
  // The mark is down while scale and key are replaced, so that a memo whose new scale does not yet
  // have its new key cannot answer.
  memo.Made = false;
  memo.Scale = matrixScale(G->GetSVGMatrix());
  std::memcpy(memo.Key, key, sizeof key);
  memo.Made = true;
  return memo.Scale;
}

// The output's tolerance in the container's own units: the drawing's
// tolerance through the scale of every matrix up to the outermost element.
double flatteningTolerance(const TkxSVGContainer* E) {
  double scale = 1;
  for (const TkxSVGContainer* c = E; c; c = c->ParentContainer) {
    // The exact class is compared, not the kind: the cast is then certain, and a class derived
    // from TkxSVGGroupDim with a matrix of its own would take the general way below.
    if (&c->GetClass() == &TkxSVGGroupDim::ClassInfo)
      scale *= groupDimScale(static_cast<const TkxSVGGroupDim*>(c));
    else
      scale *= matrixScale(c->GetSVGMatrix());
  }
  // With factors 2 and 5 on the way up the scale is 10, and the tolerance in the container's units
  // is a tenth of the output's. A scale of 0 gives infinity and a NaN stays one; both end as 0.
  const double t = kSvgFlatTolerance / scale;
  return std::isfinite(t) && t > 0 ? t : 0;
}

}  // namespace svgentities

using namespace svgentities;

// copyContainer takes one from this for every container it copies, nested ones included, and makes
// no further copy once it has reached 0. Being thread_local, it gives each thread its own count.
thread_local int64_t SvgCopyBudget = kSvgMaxCopies;

// The mask decides which properties Given accepts. The default comes out as the union of the other
// two sets: the bits 0x1802, which 0x4007F0 lacks compared with the font set, are already part of
// the pen and brush set.
uint32_t SupportedSVGProperties(uint8_t RecordKind) {
  const uint32_t base = 0xB08401;
  const uint32_t penBrush = base | 0x6780A;
  switch (RecordKind) {
    case srPenBrush: return penBrush;
    case srFont: return base | 0x401FF2;
    default: return penBrush | 0x4007F0;
  }
}

// The kind is the index, so the order of the names is fixed by the kind codes. There are 17 names
// for 0 to 16; a new kind needs both a name at the end and a higher limit in the test below. A
// kind beyond the limit gives an empty name.
std::string_view SVGKindName(uint8_t Kind) {
  static const char* const names[] = {"",     "container", "group", "groupdim", "entity",   "point",
                                      "circle", "ellipse", "line",  "link",     "polyline", "rect",
                                      "path", "text",      "textpath", "use",   "image"};
  return Kind <= 16 ? names[Kind] : "";
}

// The top byte receives the transparency, the opposite of Alpha: 0.5 gives floor(127.5) = 127, so
// 0x7F above the 24 bits of colour, and 0 gives 0xFF. With an Alpha of 1 or more the colour comes
// back untouched, which also lets the special colour values pass.
int32_t SVGFillTransparency(int32_t Color, double Alpha) {
  if (Alpha <= 0) return (Color & 0xFFFFFF) | int32_t(0xFF000000u);
  if (Alpha >= 1) return Color;
  return (Color & 0xFFFFFF) | int32_t(uint32_t(std::floor((1 - Alpha) * 255)) << 24);
}

// ---- shared property records ----

void TsvgPropertiesPool::Share(TsvgPropertiesRef& Props) {
  // Replaces the reference with one to an earlier record of the same values, so that many elements
  // of equal look hold a single record. Changes afterwards have to go through Own(), as Given
  // does, since others may hold the same record.
  const TsvgProperties& v = *Props;
  // The values as bytes, field by field (no padding between them); the font
  // family by its shared text.
  char key[128];
  // The fields put below decide what counts as equal. A field added to TsvgProperties has to be
  // put as well, otherwise two records that differ in it alone would be merged and one element
  // would take on the other's look.
  std::size_t n = 0;
  auto put = [&key, &n](const auto& x) {
    std::memcpy(key + n, &x, sizeof x);
    n += sizeof x;
  };
  put(v.Given), put(v.Supported), put(v.FontSize), put(v.Opacity), put(v.Fill.Kind), put(v.Fill.Color);
  put(v.Fill.Style), put(v.FillOpacity), put(v.StrokeColor), put(v.Color), put(v.DashOffset), put(v.DashLineType);
  put(v.StrokeWidth), put(v.FontWeight), put(v.Display), put(v.NonScaling), put(v.Visibility), put(v.LineCap);
  put(v.LineJoin), put(v.FontStretch), put(v.FontStyle), put(v.FontVariant), put(v.TextAnchor), put(v.TextDecoration);
  put(v.FontFamily.Identity());
  static_assert(sizeof(TsvgProperties) <= sizeof key);
  const std::string_view k(key, n);
  if (auto it = Records.find(k); it != Records.end()) {
    Props = it->second;
    return;
  }
  // The key in Records is just a view of the text stored in Keys. That text must stay where it is
  // for as long as the entry exists, so Keys needs a container whose elements do not move when it
  // grows.
  Records.emplace(std::string_view(Keys.emplace_back(k)), Props);
}

// ---- container ----

TkxSVGContainer::TkxSVGContainer() {
  // A default weight of the program's made the pen record: the container
  // keeps its own weight, so the record goes unless it holds more.
  if (Extra) {
    Extra->LineWeight = lwByLayer;
    dropExtraWhenDefault();
  }
  SetColorCAD(MakeColorCAD(0, clByBlock));
  // These defaults are set without their Given bits. Answering therefore passes over them in a
  // nested container and comes to the defaults of the outermost one when nobody on the way up
  // gives a value.
  TsvgProperties& p = Props.Own();
  p.StrokeColor = svgColorByBlock;
  p.StrokeWidth = -2;
  p.Fill.Color = svgColorByBlock;
}

TkxSVGContainer::~TkxSVGContainer() {
  // The reference to a block is let go here, before the base class is destroyed.
  if (Block) SetBlock(nullptr);
}

// A group keeps its content in its own block, a shape in its held list. This method and GetContent
// choose between the two in the same way, so an index below this count fits GetContent.
int32_t TkxSVGContainer::GetContentCount() const {
  const TkxDXFBlock* b = GetOwnBlock();
  return b ? b->GetEntityCount() : GetHeldCount();
}

TkxDXFEntity* TkxSVGContainer::GetContent(int32_t Index) const {
  const TkxDXFBlock* b = GetOwnBlock();
  return b ? b->GetEntity(Index) : GetHeld(Index);
}

// Gives access for setting one property: the result is the container's own record with the bit
// marked as given, or null when this kind of element does not support the property. The test comes
// before Own(), so a refused property does not split a shared record.
TsvgProperties* TkxSVGContainer::Given(uint32_t Bit) {
  uint32_t supported = Props->Supported;
  if (!supported) supported = SupportedSVGProperties(GetRecordKind());
  if (!(supported & Bit)) return nullptr;
  TsvgProperties& p = Props.Own();
  p.Supported = supported;
  p.Given |= Bit;
  return &p;
}

// Finds the record that answers for a property: the nearest container, starting with this one,
// that was given it. For a line without a stroke colour in a group that has one, that is the
// group's record. If nobody was given the property, the outermost container's record answers with
// its default.
const TsvgProperties& TkxSVGContainer::Answering(uint32_t Bit) const {
  const TkxSVGContainer* c = this;
  while (c->ParentContainer && !(c->Props->Given & Bit)) c = c->ParentContainer;
  return *c->Props;
}

// Unlike the properties found through Answering, display is not decided by the nearest value: a
// single container on the way up that is set to 16 hides everything below it, whatever the inner
// ones say.
bool TkxSVGContainer::IsDisplayed() const {
  for (const TkxSVGContainer* c = this; c; c = c->ParentContainer)
    if ((c->Props->Given & spDisplay) && c->Props->Display == 16) return false;
  return true;
}

// A missing OwnMatrix stands for identity. Most work on matrices can then be skipped for plain
// elements, and HasOwnMatrix and the extended data see no difference between an identity set on
// purpose and none at all.
void TkxSVGContainer::SetOwnMatrix(const TFMatrix& M) {
  if (IsIdentityMatrix(M))
    OwnMatrix.reset();
  else
    OwnMatrix = std::make_unique<TFMatrix>(M);
}

void TkxSVGContainer::AssignEntity(const TkxDXFEntity* Source) {
  // The base class may take over the source's block. The block this container referred to before
  // is kept and put back below, because a copy must not show the content of the element it was
  // copied from.
  TkxDXFBlock* referred = Block;
  TkxDXFInsert::AssignEntity(Source);
  if (Block != referred) SetBlock(referred);
  if (auto* p = kx_cast<TkxDXFPenLine>(Source)) {
    // The pen's record came with the source's weight: the weight moves here.
    if (Extra) {
      Extra->LineWeight = lwByLayer;
      dropExtraWhenDefault();
    }
    OwnLineWeight = p->GetLineWeight();
  }
  auto* s = kx_cast<TkxSVGContainer>(const_cast<TkxDXFEntity*>(Source));
  if (!s) return;
  // The parent is the source's at this point, so whoever places the copy elsewhere has to set
  // ParentContainer afterwards, as copyContainer does. Props shares the source's record, while the
  // matrix is copied because each container owns its own.
  Id = s->Id;
  ParentContainer = s->ParentContainer;
  Props = s->Props;
  OwnMatrix = s->OwnMatrix ? std::make_unique<TFMatrix>(*s->OwnMatrix) : nullptr;
}

// Builds the element anew on every call. The placement of the insert is reset first, since
// position and scale of an SVG element come from its matrix and its geometry. Without a converter,
// or for a container that has neither a block nor held entities, just the base class's part runs.
void TkxSVGContainer::Loaded(TkxDXFConverter* AConverter) {
  SetConverter(AConverter);
  Point = {0, 0, 0};
  Scale = {1, 1, 1};
  Angle = 0;
  TkxDXFBlock* own = GetOwnBlock();
  if ((own || HoldsEntities()) && AConverter) {
    if (own) {
      if (own->GetName().empty()) {
        // "*IB-" and the count in capital hexadecimal digits, without the
        // format parser of a printf for every shape.
        char name[32] = "*IB-";
        // The first name made is "*IB-1000"; after "*IB-1009" comes "*IB-100A". The conversion
        // writes no terminating zero, which is why the name is assigned from the range up to end.
        char* end = std::to_chars(name + 4, name + sizeof name, static_cast<unsigned long long>(blockCounter()++), 16).ptr;
        for (char* c = name + 4; c < end; ++c)
          if (*c >= 'a' && *c <= 'f') *c = char(*c - 'a' + 'A');
        own->Name.assign(name, end);
      }
      own->SetLoaded(false);
    }
    // What an earlier load made goes first. Without this a second load would add the same entities
    // again beside the old ones.
    ClearGeometry();
    // Past the load's total nothing more is made.
    if (!SvgPoints.Exceeded) BuildGeometry();
    // The block is loaded after BuildGeometry and attached after that, so that the insert's own
    // Loaded below finds a finished block.
    if (own) {
      own->SetLoaded(false);
      AConverter->Loads(own);
      if (Block != own) SetBlock(own);
    }
  }
  TkxDXFInsert::Loaded(AConverter);
}

// Takes over E in every case: it is held, put into the block, or deleted when there is no block or
// the block refuses it. A caller must not use E afterwards. One is counted per entity, in addition
// to its points.
void TkxSVGContainer::addToBlock(TkxDXFEntity* E, bool AtStart) {
  SvgPoints.Spend(1);
  // A shape holds every entity: an outline that lends its points to a fill
  // is never deleted here.
  if (auto* shape = kx_cast<TkxSVGEntity>(this)) {
    shape->Hold(AtStart ? 0 : shape->GetHeldCount(), E);
    return;
  }
  TkxDXFBlock* own = GetOwnBlock();
  if (!own) {
    delete E;
    return;
  }
  own->SetLoaded(false);
  if (!own->InsertEntity(AtStart ? 0 : own->GetEntityCount(), E)) delete E;
}

// Gives an entity the stroke's look. An opacity of 0 makes it invisible but does not remove it.
// The colour may come out as "none"; the callers test for that themselves and delete the outline
// or set another colour.
void TkxSVGContainer::StyleOutline(TkxDXFEntity* Outline) const {
  Outline->SetColorCAD(cadColor(GetStrokeColor()));
  Outline->SetLayer(GetLayer());
  Outline->SetLineWeight(GetStrokeWidth());
  if (TkxDXFLineType* lt = GetDashLineType()) Outline->SetLineType(lt);
  Outline->SetLineTypeScale(GetLineTypeScale());
  Outline->SetVisible(IsDrawn() && GetOpacity() > 0);
}

// Makes a single fill of the given outlines, which must be loaded already because their flattened
// points are read. The outlines remain the caller's. AtStart puts the fill before what the
// container holds; Kept says that the outlines will stay beside the fill, which allows the fill to
// use their points without a copy.
void TkxSVGContainer::fillStep(std::vector<TkxDXFEntity*>& Outlines, bool AtStart, bool Kept) {
  if (!TakesFill() || !IsDrawn() || GetOpacity() == 0 || !Converter) return;
  const TsvgFill fill = GetFill();
  if (fill.Kind == 1 && fill.Style) {
    auto* f = new TkxCADFill;
    f->SetStyle(fill.Style);
    for (TkxDXFEntity* o : Outlines) {
      const TFPointList* pts = outlinePoints(o);
      if (!pts || pts->GetCount() < 2) continue;
      Tkx2DBoundaryList* b = f->AddBoundary(7);
      if (!b) continue;
      auto* edge = new Tkx2DPolyline;
      for (int32_t i = 0; i < pts->GetCount(); ++i) {
        const TFPoint p = pts->GetPoint(i);
        edge->AddVertex({p.X, p.Y});
      }
      SvgPoints.Spend(pts->GetCount());
      const TFPoint a = pts->GetPoint(0), z = pts->GetPoint(pts->GetCount() - 1);
      // Closing is asked for just when the ends lie apart. If the last point already repeats the
      // first, a closing edge would have no length.
      edge->SetClosed(std::fabs(a.X - z.X) > 1e-9 || std::fabs(a.Y - z.Y) > 1e-9);
      b->AddCurve(edge);
    }
    if (f->GetBoundaryCount() > 0) {
      f->SetLayer(GetLayer());
      Converter->Loads(f);
      addToBlock(f, AtStart);
    } else {
      delete f;
    }
    return;
  }
  if (fill.Kind == 1 || fill.Color == svgColorNone) return;
  // The opacity of the element and that of its fill multiply: 0.5 and 0.5 give 0.25, which
  // SVGFillTransparency turns into floor(0.75 * 255) = 191.
  const double alpha = double(GetOpacity()) * GetFillOpacity();
  // A fill that lets nothing through paints nothing.
  if (alpha <= 0) return;
  auto* pp = new TkxCADPolyPolygon;
  bool any = false;
  for (TkxDXFEntity* o : Outlines) {
    // A point or line without a stroke colour of its own is shown in the fill's colour. It does
    // not set any, so if there is nothing else, no polygon is made.
    if (isPointOrLine(o)) {
      if (GetStrokeColor() == svgColorByBlock) o->SetColorCAD(cadColor(fill.Color));
      continue;
    }
    const TFPointList* pts = outlinePoints(o);
    if (!pts || pts->GetCount() == 0) continue;
    // An outline that stays in the block beside the fill and holds its
    // points itself lends them to the fill, which reads them as it would
    // copy them.
    if (Kept && kx_cast<TkxCADPointPolyline>(o)) {
      // From here on the outline must outlive the fill's use of it and keep its points unchanged.
      // That is why both callers pass Kept as false when there is no stroke: they delete the
      // outlines right after this function.
      pp->AddSharedLoop(pts);
      // Counted as a copy is: without the closing point.
      const TkxLoopPoints l = pp->GetLoop(pp->GetPolygonCount() - 1);
      SvgPoints.Spend(l.GetCount() - (l.ClosedByFirst() ? 1 : 0));
      any = true;
      continue;
    }
    auto l = std::make_unique<TF2DPointList>();
    l->ItemsInZellen();
    // One place more than the outline has points, for the closing point that may be added below.
    l->SetCapacity(pts->GetCount() + 1);
    TF2DPoint last{1e300, 1e300};
    for (int32_t i = 0; i < pts->GetCount(); ++i) {
      const TFPoint p = pts->GetPoint(i);
      // A point that repeats the previous one within 1e-9 on both axes is dropped. The test of the
      // count lets the first point through whatever the start value of last is.
      if (l->GetCount() > 0 && std::fabs(p.X - last.X) <= 1e-9 && std::fabs(p.Y - last.Y) <= 1e-9) continue;
      last = {p.X, p.Y};
      l->Add(last);
    }
    SvgPoints.Spend(l->GetCount());
    const TF2DPoint first = l->GetPoint(0);
    // The fill's loop ends on its first point. A square given by four corners becomes a loop of
    // five points, of which four were counted above; a loop that already returns to its start gets
    // nothing added.
    if (std::fabs(first.X - last.X) > 1e-9 || std::fabs(first.Y - last.Y) > 1e-9) l->Add(first);
    pp->AddPolygon(std::move(l));
    any = true;
  }
  if (!any) {
    delete pp;
    return;
  }
  pp->SetLayer(GetLayer());
  const int32_t c = SVGFillTransparency(fill.Color, alpha);
  // An explicit colour is made directly, because cadColor would cut off the transparency that c
  // carries in its top byte.
  pp->SetColorCAD(fill.Color == svgColorByBlock ? cadColor(c) : MakeColorCAD(1, c));
  Converter->Loads(pp);
  addToBlock(pp, AtStart);
}

// Takes over one outline; null is accepted. The order matters: the outline is loaded first so that
// fillStep can read its points, and the fill goes into the container before the outline so that
// the stroke comes after it. Without a stroke the outline has served its purpose and is deleted.
void TkxSVGContainer::AddGeometry(TkxDXFEntity* Outline) {
  if (!Outline) return;
  StyleOutline(Outline);
  if (Converter) Converter->Loads(Outline);
  const bool none = GetStrokeColor() == svgColorNone;
  std::vector<TkxDXFEntity*> one{Outline};
  fillStep(one, false, !none);
  if (none)
    delete Outline;
  else
    addToBlock(Outline);
}

// The same for several outlines that belong together, such as the subpaths of a path. They share
// one fill with a loop for each, not a fill apiece. The list is empty afterwards and its entities
// no longer belong to the caller.
void TkxSVGContainer::AddGeometryList(std::vector<TkxDXFEntity*>& Outlines) {
  for (TkxDXFEntity* o : Outlines) {
    StyleOutline(o);
    if (Converter) Converter->Loads(o);
  }
  const bool none = GetStrokeColor() == svgColorNone;
  fillStep(Outlines, true, !none);
  for (TkxDXFEntity*& o : Outlines) {
    TkxDXFEntity* e = o;
    // Handed on before the block takes it: a failing insertion leaves no
    // second owner behind.
    o = nullptr;
    if (none)
      delete e;
    else
      addToBlock(e);
  }
  Outlines.clear();
}

// ---- leaves and shapes ----

TkxSVGEntity::~TkxSVGEntity() { ClearGeometry(); }

// Items is a single allocation whose first place holds the count and the room; the entities start
// at the second place. It is called by the destructor and by Loaded before each rebuild, and
// leaves an empty shape that can be filled again.
void TkxSVGEntity::ClearGeometry() {
  if (!Items) return;
  // From the last, as a block frees its children; each place is emptied
  // before its entity goes.
  for (uint32_t i = header().Count; i-- > 0;) {
    TkxDXFEntity* e = Items[i + 1];
    Items[i + 1] = nullptr;
    delete e;
  }
  // The size must be the one the memory was last asked for with: the room plus the leading place,
  // not the number of entities in use.
  ListenspeicherFreigeben(Items, (std::size_t(header().Room) + 1) * sizeof(TkxDXFEntity*));
  Items = nullptr;
}

// Takes over Entity and puts it at Index, moving the later ones up. An index below 0 or beyond the
// end means the end. Should the memory run out, the entity is deleted before the exception goes
// on, so callers have nothing to free.
void TkxSVGEntity::Hold(int32_t Index, TkxDXFEntity* Entity) {
  if (!Entity) return;
  const uint32_t count = Items ? header().Count : 0, room = Items ? header().Room : 0;
  if (Index < 0 || uint32_t(Index) > count) Index = int32_t(count);
  if (count == room) {
    // One place more while few, then twice the room.
    const uint32_t more = room < 4 ? room + 1 : room * 2;
    void* p = nullptr;
    try {
      p = ListenspeicherAendern(Items, Items ? (std::size_t(room) + 1) * sizeof(TkxDXFEntity*) : 0,
                                (std::size_t(more) + 1) * sizeof(TkxDXFEntity*));
    } catch (...) {
      delete Entity;
      throw;
    }
    Items = static_cast<TkxDXFEntity**>(p);
    // Written after each change of size. For the first allocation this is what gives the leading
    // place its meaning; the reads of header() below depend on it.
    header() = {count, more};
  }
  TkxDXFEntity** first = Items + 1;
  for (uint32_t i = count; i > uint32_t(Index); --i) first[i] = first[i - 1];
  first[Index] = Entity;
  header().Count = count + 1;
}

// The pattern of all AssignEntity methods here: the base class copies its share, then the class's
// own fields are copied if the source is of the same kind. A source of another kind leaves these
// fields as they were. Built geometry is not copied; loading makes it again.
void TkxSVGPoint::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGEntity::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGPoint>(const_cast<TkxDXFEntity*>(Source))) {
    X = s->X;
    Y = s->Y;
  }
}

void TkxSVGPoint::BuildGeometry() {
  auto* p = new TkxDXFPoint;
  p->SetPoint({X, Y, 0});
  AddGeometry(p);
}

void TkxSVGCircle::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGPoint::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGCircle>(const_cast<TkxDXFEntity*>(Source))) Radius = s->Radius;
}

void TkxSVGCircle::BuildGeometry() {
  // A circle without a radius draws nothing, not even a point.
  if (Radius <= 1e-9) return;
  auto* c = new TkxDXFCircle;
  c->SetPoint({X, Y, 0});
  c->SetRadius(Radius);
  AddGeometry(c);
}

void TkxSVGEllipse::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGCircle::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGEllipse>(const_cast<TkxDXFEntity*>(Source))) RadiusY = s->RadiusY;
}

void TkxSVGEllipse::BuildGeometry() {
  // Written as a negated comparison so that a NaN radius is refused together with 0 and negative
  // ones.
  if (!(Radius > 0) || !(RadiusY > 0)) return;
  // The second and third arguments are the ends of the two half axes as points, not as vectors: a
  // centre of (10, 5) with radii 4 and 2 gives (14, 5) and (10, 7). No entity may come back, hence
  // the test.
  if (TkxDXFEllipse* e = MakeEllipseEntity({X, Y, 0}, {X + Radius, Y, 0}, {X, Y + RadiusY, 0}, nullptr, nullptr))
    AddGeometry(e);
}

void TkxSVGLine::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGPoint::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGLine>(const_cast<TkxDXFEntity*>(Source))) {
    X2 = s->X2;
    Y2 = s->Y2;
  }
}

void TkxSVGLine::BuildGeometry() {
  // A line has no area, so it does not go through AddGeometry and no fill is attempted. Instead, a
  // line without a stroke but with a plain fill colour is drawn in that colour; with neither it is
  // deleted.
  TkxDXFLWPolyline* p = newPolyline({{X, Y, 0}, {X2, Y2, 0}}, false);
  StyleOutline(p);
  if (GetStrokeColor() == svgColorNone) {
    const TsvgFill f = GetFill();
    if (f.Kind == 0 && f.Color != svgColorNone) {
      p->SetColorCAD(cadColor(f.Color));
      p->SetLineWeight(1);
    } else {
      delete p;
      return;
    }
  }
  if (Converter) Converter->Loads(p);
  addToBlock(p);
}

void TkxSVGRect::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGPoint::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGRect>(const_cast<TkxDXFEntity*>(Source))) {
    Width = s->Width;
    Height = s->Height;
    RX = s->RX;
    RY = s->RY;
  }
}

void TkxSVGRect::BuildGeometry() {
  // A rectangle without area draws nothing.
  if (!(Width > 0) || !(Height > 0)) return;
  const double x = X, y = Y, w = Width, h = Height;
  // Without radii four corners are enough. This keeps the points in the polyline itself, which is
  // what allows a fill to borrow them.
  if (RX == 0 && RY == 0) {
    AddGeometry(newPolyline({{x, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}, {x + w, y, 0}}, true));
    return;
  }
  // A radius given for one axis alone holds for both.
  const double rx = RX != 0 ? RX : RY, ry = RY != 0 ? RY : RX;
  // Two points for each side, with the corners between them. The points with odd index, 1, 3, 5
  // and 7, are the starts of the corners; the loop below relies on this order.
  const std::vector<TFPoint> pts{{x + rx, y, 0},     {x + w - rx, y, 0}, {x + w, y + ry, 0}, {x + w, y + h - ry, 0},
                                 {x + w - rx, y + h, 0}, {x + rx, y + h, 0}, {x, y + h - ry, 0}, {x, y + ry, 0}};
  TkxDXFLWPolyline* p = newVertexPolyline(pts, true);
  for (int k = 1; k < 8; k += 2) {
    const TFPoint& a = pts[size_t(k)];
    const TFPoint& b = pts[size_t((k + 1) % 8)];
    const double half = std::hypot(b.X - a.X, b.Y - a.Y) / 2;
    double bulge = 0;
    // The bulge is the arc's height over half its chord. With both radii 10 the chord is 14.142
    // and half of it 7.071; the root is 7.071 too, so the bulge is 2.929 / 7.071 = 0.414, that of
    // a quarter circle. The limits keep the divisor away from 0 and the root real; outside them
    // the corner stays a straight cut.
    if (half > 1e-6 && half < rx - 1e-6) bulge = (rx - std::sqrt(rx * rx - half * half)) / half;
    if (auto* v = kx_cast<TkxDXFVertex>(p->GetEntity(k))) v->Bulge = bulge;
  }
  AddGeometry(p);
}

void TkxSVGPoly::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGEntity::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGPoly>(const_cast<TkxDXFEntity*>(Source))) {
    Points = s->Points;
    Closed = s->Closed;
  }
}

void TkxSVGPoly::BuildGeometry() {
  if (Points.empty()) return;
  std::vector<TFPoint> pts;
  pts.reserve(Points.size());
  for (const TF2DPoint& p : Points) pts.push_back({p.X, p.Y, 0});
  AddGeometry(newPolyline(pts, Closed));
}

void TkxSVGPath::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGEntity::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGPath>(const_cast<TkxDXFEntity*>(Source))) Records = s->Records;
}

void TkxSVGPath::BuildGeometry() {
  if (Records.empty()) return;
  TsvgFlattening f;
  if (Converter) {
    f.CircleParts = Converter->NumberOfPartsInCircle;
    f.SplineParts = Converter->NumberOfPartsInSpline;
  }
  // The tolerance depends on the matrices of the containers above, so the parents must be in place
  // before a path is built. In a copy made by a use the same path may be flattened more finely or
  // more coarsely than in its original.
  f.Tolerance = flatteningTolerance(this);
  // The flattening may use up what is left of the load's total, but at least one point. Without a
  // limit the default of TsvgFlattening stays.
  if (SvgPoints.Limit > 0) f.MaxPoints = std::max<int64_t>(1, SvgPoints.Left());
  // Each subpath becomes its outline straight from the loader's points.
  std::vector<TkxDXFEntity*> outlines;
  // Frees the outlines when the function is left by an exception or by the return for a truncated
  // path. After AddGeometryList the list is empty and nothing remains to be freed.
  struct TFree {
    std::vector<TkxDXFEntity*>& L;
    ~TFree() {
      for (TkxDXFEntity* e : L) delete e;
    }
  } freeLeft{outlines};
  LoadSVGPath(Records, f, [&outlines](const TF2DPoint* Points, size_t Count, bool Closed) {
    // Room is made before the polyline is created, so that push_back does not have to allocate: if
    // it failed then, nobody would own the new polyline.
    if (outlines.size() == outlines.capacity()) outlines.reserve(2 * outlines.size() + 4);
    outlines.push_back(newPolyline(Points, Count, Closed));
  });
  // A path cut short is not drawn in part. Setting Exceeded also makes Loaded skip BuildGeometry
  // for the elements that follow.
  if (f.Truncated) {
    SvgPoints.Exceeded = true;
    return;
  }
  if (!outlines.empty()) AddGeometryList(outlines);
}

// ---- groups ----

TkxSVGGroup::TkxSVGGroup() {
  OwnBlock = new TkxDXFBlock;
  // The own block is reached through this group alone, never through the
  // drawing's tables: the table record every block starts with would cost
  // each group an object and a handle, and goes.
  delete OwnBlock->GetBlockRecord();
}

TkxSVGGroup::~TkxSVGGroup() {
  // Loaded may have made the own block the insert's block too. The reference has to go before the
  // block is deleted, otherwise the base class would be left with a pointer to freed memory.
  if (Block) SetBlock(nullptr);
  delete OwnBlock;
  OwnBlock = nullptr;
}

// Takes SVG containers and nothing else. The result is the new child's index, or -1, in which case
// the entity still belongs to the caller and its ParentContainer is unchanged.
int32_t TkxSVGGroup::AddEntity(TkxDXFEntity* Entity) {
  auto* c = kx_cast<TkxSVGContainer>(Entity);
  if (!c) return -1;
  OwnBlock->SetLoaded(false);
  const int32_t n = OwnBlock->GetEntityCount();
  if (!OwnBlock->InsertEntity(n, c)) return -1;
  c->ParentContainer = this;
  return n;
}

void TkxSVGGroup::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGContainer::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGGroup>(const_cast<TkxDXFEntity*>(Source))) {
    // The clip outlines are shared with the source, which is why ReadStyleValue replaces them with
    // a changed copy and does not alter them in place. The view box is a copy of its own. Children
    // are not taken over here; copyContainer does that.
    ClipOutlines = s->ClipOutlines;
    ClipBox = s->ClipBox;
    Symbol = s->Symbol;
    ViewBox = s->ViewBox ? std::make_unique<TFlaggedQuad>(*s->ViewBox) : nullptr;
  }
}

// A box without a positive width and height is treated as no view box at all, so code that finds
// one can divide by its size.
void TkxSVGGroup::SetViewBox(const TFlaggedQuad& Box) {
  if (Box.C > 0 && Box.D > 0)
    ViewBox = std::make_unique<TFlaggedQuad>(Box);
  else
    ViewBox.reset();
}

void TkxSVGGroup::BuildGeometry() {
  OwnBlock->SetLoaded(false);
  // A hidden group still shows the children that are visible themselves:
  // each shape asks its inherited visibility. Only display none hides all.
  SetVisible(!Symbol && IsDisplayed());
  // The box is collected anew from the clip outlines at each load and stays empty when they hold
  // no point. It is in the group's own coordinates; GetBox puts it through the matrix.
  ClipBox = EmptyFRect;
  if (ClipOutlines)
    for (const auto& outline : *ClipOutlines)
      for (const TFPoint& p : outline) {
        ClipBox.Left = std::min(ClipBox.Left, p.X);
        ClipBox.Right = std::max(ClipBox.Right, p.X);
        ClipBox.Bottom = std::min(ClipBox.Bottom, p.Y);
        ClipBox.Top = std::max(ClipBox.Top, p.Y);
        ClipBox.Z1 = ClipBox.Z2 = 0;
      }
}

// The box is held as origin A, B and size C, D. Top is the larger Y value here: an origin of (10,
// 20) with size 100 x 50 gives left 10, top 70, right 110 and bottom 20.
bool TkxSVGGroup::GetClipRect(TFRect& R) const {
  if (!ViewBox) return false;
  R = TFRect{ViewBox->A, ViewBox->B + ViewBox->D, 0, ViewBox->A + ViewBox->C, ViewBox->B, 0};
  return true;
}

// A view box replaces the content's box completely, even where the content is smaller. Clip
// outlines merely cut it down: content from 0 to 10 and a clip from 4 to 20 leave 4 to 10.
void TkxSVGGroup::GetBox(TFRect& ABox) const {
  TkxSVGContainer::GetBox(ABox);
  // The same rectangles the drawing clips to, through the group's matrix.
  if (TFRect v; GetClipRect(v)) {
    TransformRect(v, Matrix);
    if (!IsBadRect(v)) ABox = v;
  } else if (ClipOutlines && !IsBadRect(ABox)) {
    TFRect c = ClipBox;
    if (IsBadRect(c)) return;
    TransformRect(c, Matrix);
    ABox.Left = std::max(ABox.Left, c.Left);
    ABox.Right = std::min(ABox.Right, c.Right);
    ABox.Top = std::min(ABox.Top, c.Top);
    ABox.Bottom = std::max(ABox.Bottom, c.Bottom);
    // Nothing of the content inside the clip: nothing to show.
    if (ABox.Left > ABox.Right || ABox.Bottom > ABox.Top) ABox = EmptyFRect;
  }
}

TFMatrix TkxSVGGroup::GetSVGMatrix() const {
  // SvgMultiply applies its first matrix first. The view box's origin is therefore moved to 0
  // before the group's own matrix acts on the content.
  TFMatrix m = TkxSVGContainer::GetSVGMatrix();
  if (ViewBox) {
    TFMatrix t = IdentityMatrix;
    t.M[3][0] = -ViewBox->A;
    t.M[3][1] = -ViewBox->B;
    m = SvgMultiply(t, m);
  }
  return m;
}

void TkxSVGGroupDim::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGGroup::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGGroupDim>(const_cast<TkxDXFEntity*>(Source))) {
    HasPosition = s->HasPosition;
    HasSize = s->HasSize;
    SizeInPercent = s->SizeInPercent;
    SizeFromParent = s->SizeFromParent;
    X = s->X;
    Y = s->Y;
    Width = s->Width;
    Height = s->Height;
  }
}

// A view box of W x H fitted into a viewport of Width x Height by its
// preserve-aspect-ratio code (align + 10 x meet-or-slice): align 0 ("none")
// stretches each axis on its own; otherwise "meet" takes the smaller
// factor and "slice" the larger, and the align puts the content at the
// start, middle or end of each axis. A divisor of 0 counts as factor 1.
static TFMatrix SvgViewportMatrix(uint8_t Code, double W, double H, double Width, double Height) {
  // Code 5 fits a box of 100 x 50 into 200 x 200 like this: the factors are 2 and 4, "meet" takes
  // 2, and middle on both axes moves the content by 0 and (200 - 100) / 2 = 50. Code 15 takes 4
  // instead and moves it by (200 - 400) / 2 = -100 and 0, so that it overhangs at both sides.
  const double sx = std::fabs(W) <= 1e-9 ? 1 : std::fabs(Width / W);
  const double sy = std::fabs(H) <= 1e-9 ? 1 : std::fabs(Height / H);
  const int align = Code % 10;
  TFMatrix m = IdentityMatrix;
  if (align == 0) {
    m.M[0][0] = sx;
    m.M[1][1] = sy;
    m.M[2][2] = std::min(sx, sy);
    return m;
  }
  const double s = Code / 10 == 1 ? std::max(sx, sy) : std::min(sx, sy);
  m.M[0][0] = m.M[1][1] = m.M[2][2] = s;
  // The aligns 1 to 9 count through X first and then through Y: 1 is start and start, 3 is end and
  // start, 7 is start and end. The division by 2 below turns 0, 1 and 2 into nothing, half and the
  // whole of the free space.
  const int ax = (align - 1) % 3, ay = (align - 1) / 3;  // 0 start, 1 middle, 2 end
  m.M[3][0] = (std::fabs(Width) - std::fabs(W) * s) * ax / 2;
  m.M[3][1] = (std::fabs(Height) - std::fabs(H) * s) * ay / 2;
  return m;
}

TFMatrix TkxSVGGroupDim::GetSVGMatrix() const {
  // A size scales the content only together with a view box: without one
  // the content keeps its own units, as in every SVG viewer.
  TFMatrix scale = IdentityMatrix;
  if (HasSize && ViewBox) {
    // A size given on one side only ("width='100%'"): the other follows the
    // view box's shape, not 0, which would shrink the content to nothing.
    double w = Width, h = Height;
    // A width of 200 alone with a view box of 100 x 50 gives a height of 100. The height is
    // settled first, so the second test sees the value just derived.
    if (h == 0 && ViewBox->C > 0) h = w * ViewBox->D / ViewBox->C;
    if (w == 0 && ViewBox->D > 0) w = h * ViewBox->C / ViewBox->D;
    scale = SvgViewportMatrix(ViewBox->Flag, ViewBox->C, ViewBox->D, w, h);
  }
  TFMatrix offset = IdentityMatrix, position = IdentityMatrix;
  if (ViewBox) {
    offset.M[3][0] = -ViewBox->A;
    offset.M[3][1] = -ViewBox->B;
  }
  if (HasPosition) {
    position.M[3][0] = X;
    position.M[3][1] = Y;
  }
  // The view box's origin moves to 0, the size scales, the position moves,
  // then the element's own matrix (for the outermost one the flip).
  return SvgMultiply(SvgMultiply(SvgMultiply(offset, scale), position), TkxSVGContainer::GetSVGMatrix());
}

bool TkxSVGGroupDim::GetClipRect(TFRect& R) const {
  // Without a usable size the view box alone decides. It also does so for an outermost element
  // whose size is in percent; an outermost element without a view box is not clipped at all, since
  // the base class then finds no rectangle.
  const bool viewport = HasSize && Width > 0 && Height > 0 && std::isfinite(Width) && std::isfinite(Height);
  if (!viewport || (!ViewBox && !ParentContainer) || (SizeInPercent && ViewBox && !ParentContainer))
    return TkxSVGGroup::GetClipRect(R);
  // The viewport (0, 0, width, height) before the position moves it, back
  // through the scale and the view box's offset into the content's
  // coordinates.
  double sx = 1, sy = 1, tx = 0, ty = 0, ox = 0, oy = 0;
  // The values stay at factor 1 and shift 0 when there is no view box: the rectangle is then
  // simply 0, 0 to the width and height.
  if (ViewBox) {
    const TFMatrix m = SvgViewportMatrix(ViewBox->Flag, ViewBox->C, ViewBox->D, Width, Height);
    sx = m.M[0][0];
    sy = m.M[1][1];
    tx = m.M[3][0];
    ty = m.M[3][1];
    ox = ViewBox->A;
    oy = ViewBox->B;
  }
  if (!(sx > 0 && sy > 0)) return TkxSVGGroup::GetClipRect(R);
  // Undoes the fitting: minus the shift, through the factor, plus the origin. A view box 0 0 100
  // 50 in 200 x 200 with code 5 has factor 2 and a shift of 50 in Y, so Y runs from -25 to 75: the
  // clip shows 25 units beyond the view box on either side.
  R = TFRect{-tx / sx + ox, (Height - ty) / sy + oy, 0, (Width - tx) / sx + ox, -ty / sy + oy, 0};
  if (IsBadRect(R)) return TkxSVGGroup::GetClipRect(R);
  return true;
}

// ---- links and use ----

void TkxSVGLink::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGEntity::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGLink>(const_cast<TkxDXFEntity*>(Source))) {
    TargetId = s->TargetId;
    Target = s->Target;
  }
}

// A general link accepts any container as its target; TkxSVGTextPath narrows this to a path.
const TkxClass& TkxSVGLink::TargetClass() const { return TkxSVGContainer::ClassInfo; }

void TkxSVGUse::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGLink::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGUse>(const_cast<TkxDXFEntity*>(Source))) {
    X = s->X;
    Y = s->Y;
    Width = s->Width;
    Height = s->Height;
  }
}

namespace svgentities {

// How deep a container nests: the containers above it.
int32_t nesting(const TkxSVGContainer* C) {
  int32_t n = 0;
  // The count stops one above kSvgMaxNesting. That is enough to know that the nesting is too deep,
  // and it bounds the walk.
  for (const TkxSVGContainer* p = C ? C->ParentContainer : nullptr; p && n <= kSvgMaxNesting; p = p->ParentContainer) ++n;
  return n;
}

// A copy of Source with its content, placed under Parent at nesting Depth;
// null when the budget of copies is spent. Content that would nest deeper
// than the drawing is walked is left out (and counted).
TkxSVGContainer* copyContainer(const TkxSVGContainer* Source, TkxSVGContainer* Parent, TkxDXFConverter* C,
                               int32_t Depth, bool Shown = false) {
  // The limits are tested before anything is allocated, and each leaves its own mark in SvgPoints.
  // The caller has to tell a spent budget from content that is merely too deep, because both come
  // back as null.
  if (SvgPoints.Exceeded) return nullptr;
  if (SvgCopyBudget <= 0) {
    SvgPoints.CopiesLeftOut = true;
    return nullptr;
  }
  if (Depth > kSvgMaxNesting) {
    ++SvgPoints.TooDeep;
    return nullptr;
  }
  --SvgCopyBudget;
  SvgPoints.Spend(kSvgCopyWeight);
  auto* copy = static_cast<TkxSVGContainer*>(Source->GetClass().Create());
  // AssignEntity also copies the source's parent, so the new parent is set after it. It must be
  // set before the children are copied and before Loads, as styles, display and tolerance are
  // looked up through it while the geometry is built.
  copy->AssignEntity(Source);
  copy->ParentContainer = Parent;
  // The copy a use shows is visible, a symbol too: it is built once so.
  if (Shown) {
    copy->SetVisible(true);
    // This is done for the outermost copy alone: the recursive calls leave Shown at false, so a
    // symbol nested inside the target stays hidden.
    if (auto* g = kx_cast<TkxSVGGroup>(copy)) g->Symbol = false;
  }
  // Groups bring their children along as copies. Shapes need no such step: their description came
  // with AssignEntity, and loading the copy builds their entities anew.
  if (Source->GetOwnBlock() && kx_cast<TkxSVGGroup>(copy)) {
    TkxDXFBlock* from = Source->GetOwnBlock();
    for (int32_t i = 0; i < from->GetEntityCount(); ++i) {
      auto* child = kx_cast<TkxSVGContainer>(from->GetEntity(i));
      if (!child) continue;
      TkxSVGContainer* c = copyContainer(child, copy, C, Depth + 1);
      if (!c) {
        // With the budget spent no later child could be copied either, so the loop ends. A child
        // left out for its depth does not stop its neighbours.
        if (SvgCopyBudget <= 0 || SvgPoints.Exceeded) break;
        continue;
      }
      if (copy->AddEntity(c) < 0) delete c;
    }
  }
  // Each child was loaded by its own call, so the group is loaded when its content is complete.
  C->Loads(copy);
  return copy;
}

// What a container holds, counted as the load's total counts it, up to a
// little more than Cap.
int64_t weigh(const TkxSVGContainer* C, int64_t Cap, int32_t Depth = 0) {
  // Looks at what the container holds now. A group with one shape that holds a polyline of 10
  // points weighs 1 + kSvgCopyWeight + 1 + 10. The count ends soon after passing Cap, since the
  // caller just wants to know whether the copy still fits.
  int64_t n = 0;
  if (!C || Depth > 300) return 0;
  for (int32_t i = 0; i < C->GetContentCount() && n <= Cap; ++i) {
    const TkxDXFEntity* e = C->GetContent(i);
    ++n;
    if (auto* c = kx_cast<TkxSVGContainer>(const_cast<TkxDXFEntity*>(e))) {
      // The nested call gets what remains of the cap. If that is negative, its loop does not start
      // and the count ends here.
      n += kSvgCopyWeight + weigh(c, Cap - n - kSvgCopyWeight, Depth + 1);
    } else if (const TFPointList* pts = outlinePoints(e)) {
      n += pts->GetCount();
    } else if (auto* pp = kx_cast<TkxCADPolyPolygon>(const_cast<TkxDXFEntity*>(e))) {
      for (int32_t k = 0; k < pp->GetPolygonCount(); ++k) n += pp->GetLoop(k).GetCount();
    }
  }
  return n;
}

}  // namespace svgentities

// Draws a copy of the target as this element's content, so that the copy inherits its style from
// the use and not from where the target stands. Loading the copy builds the uses inside it in
// turn, which leads back here; useDepth bounds this chain.
void TkxSVGUse::BuildGeometry() {
  if (!Target || !Converter) return;
  // A use that would copy itself or what holds it draws nothing.
  if (Target == this || isAncestor(Target, this)) return;
  if (useDepth >= kSvgMaxUseDepth) {
    SvgPoints.CopiesLeftOut = true;
    return;
  }
  // The copy is counted before it is made: a copy past the load's total
  // is not made at all.
  if (SvgPoints.Limit > 0) {
    const int64_t left = SvgPoints.Left();
    if (kSvgCopyWeight + weigh(Target, left) > left) {
      SvgPoints.Exceeded = true;
      return;
    }
  }
  // The destructor of depth takes the level back on each way out, exceptions included.
  ++useDepth;
  struct TDepth {
    ~TDepth() { --useDepth; }
  } depth;
  // The use itself counts as a level, so the copy nests one deeper than the use does.
  TkxSVGContainer* copy = copyContainer(Target, this, Converter, nesting(this) + 1, true);
  if (!copy) return;
  addToBlock(copy);
}

TFMatrix TkxSVGUse::GetSVGMatrix() const {
  TFMatrix scale = IdentityMatrix;
  // The size of a use has an effect just on targets with a view box or a size of their own, and
  // after the copy was made. The matrix can therefore be different before and after BuildGeometry.
  if (Target && GetHeldCount() > 0 && Width * Height > 0) {
    bool scaled = false;
    const TFlaggedQuad* vb = nullptr;
    if (auto* g = kx_cast<TkxSVGGroup>(Target)) vb = g->GetViewBox();
    if (vb) {
      scaled = true;
    } else if (auto* d = kx_cast<TkxSVGGroupDim>(Target)) {
      // A size of its own: one taken from the viewport around it does not
      // count.
      scaled = d->Width * d->Height > 0 && !d->SizeFromParent;
    }
    if (scaled && vb) {
      scale = SvgViewportMatrix(vb->Flag, vb->C, vb->D, Width, Height);
    } else if (scaled) {
      double w, h;
      {
        // The box of the copy, as a block takes the box of its visible children.
        TFRect b = EmptyFRect;
        for (int32_t i = 0; i < GetHeldCount(); ++i) {
          const TkxDXFEntity* e = GetHeld(i);
          if (!e || !e->GetVisible()) continue;
          TFRect eb;
          e->GetBox(eb);
          UnionFRect(b, eb);
        }
        w = b.Right - b.Left;
        h = b.Top - b.Bottom;
      }
      // Both axes get the smaller factor, so the copy keeps its shape: a box of 20 x 10 in a use
      // of 100 x 100 gives 5 and 10, and 5 is taken. A box without extent on an axis counts as
      // factor 1 there.
      const double sx = std::fabs(w) <= 1e-9 ? 1 : std::fabs(Width / w);
      const double sy = std::fabs(h) <= 1e-9 ? 1 : std::fabs(Height / h);
      const double s = std::min(sx, sy);
      scale.M[0][0] = scale.M[1][1] = scale.M[2][2] = s;
    }
  }
  TFMatrix t = IdentityMatrix;
  t.M[3][0] = X;
  t.M[3][1] = Y;
  // The content is scaled about its own origin, then moved to X, Y, then put through the element's
  // matrix. Moving before scaling would scale the position as well.
  return SvgMultiply(SvgMultiply(scale, t), TkxSVGContainer::GetSVGMatrix());
}

// ---- texts ----

TkxSVGText::TkxSVGText() {
  TsvgProperties& p = Props.Own();
  p.Fill.Color = svgColorByBlock;
  p.FontFamily = "Arial";
  p.FontSize = 12;
  p.FontStyle = 0;
}

void TkxSVGText::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGPoint::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGText>(const_cast<TkxDXFEntity*>(Source))) {
    Text = s->Text;
    HasOffset = s->HasOffset;
    DX = s->DX;
    DY = s->DY;
    Positions = s->Positions;
    Offsets = s->Offsets;
  }
}

namespace svgentities {

// Numeric character references become "\U+" and four hexadecimal digits,
// then the named entities are replaced.
std::string cadText(std::string_view S) {
  // "&#65;" becomes "\U+0041" and "&#x20AC;" becomes "\U+20AC". Named entities come last on
  // purpose: "&amp;#65;" yields its ampersand after this loop and is not taken for a reference by
  // it.
  std::string t = SvgTrim(S);
  std::string r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size();) {
    if (t.compare(i, 2, "&#") == 0) {
      const size_t semi = t.find(';', i);
      // The limit leaves at most eight characters between "&#" and the semicolon, which keeps the
      // number within the range of the conversion. A reference that is longer, malformed or above
      // 0xFFFF is copied as it stands.
      if (semi != std::string::npos && semi - i <= 10) {
        std::string num = t.substr(i + 2, semi - i - 2);
        uint32_t v = 0;
        bool ok = !num.empty();
        if (ok && (num[0] == 'x' || num[0] == 'X')) {
          num.erase(0, 1);
          ok = !num.empty() && num.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
          if (ok) v = uint32_t(std::stoul(num, nullptr, 16));
        } else {
          ok = ok && num.find_first_not_of("0123456789") == std::string::npos;
          if (ok) v = uint32_t(std::stoul(num));
        }
        if (ok && v <= 0xFFFF) {
          char hex[16];
          std::snprintf(hex, sizeof hex, "\\U+%04X", v);
          r += hex;
          i = semi + 1;
          continue;
        }
      }
    }
    r += t[i++];
  }
  return ReplaceXMLEntities(r, true);
}

}  // namespace svgentities

namespace svgentities {

// The glyph cache the loaded text measured itself with, or none.
TkxTextGlyph* textGlyphCache(const TkxDXFText& T) {
  // Looks the cache up and makes none. If the full style is not listed, bold and italic alone are
  // tried, since underline and strike-out do not change the glyphs. Null means that no outlines
  // can be had.
  const TmvExtFont& f = T.GetFont();
  if (f.GetName().empty()) return nullptr;
  TkxContainerOfTextGlyphs& c = TextGlyphs();
  int32_t i = c.IndexOfFont(f.GetName(), f.GetStyle());
  const auto plain = TmvFontStyles(f.GetStyle() & (fsBold | fsItalic));
  if (i < 0 && plain != f.GetStyle()) i = c.IndexOfFont(f.GetName(), plain);
  return i < 0 ? nullptr : c.GetTextGlyph(i);
}

// The string a text shows: its Unicode form when it has one.
const std::string& shownText(const TkxDXFText& T) {
  return T.GetUnicodeText().empty() ? T.GetText() : T.GetUnicodeText();
}

// Starts from EmptyFRect, whose sides are such that the first point sets all four. Callers
// recognise a box that is still empty by Right being less than Left.
void uniteBox(TFRect& Box, const TFPoint& P) {
  Box.Left = std::min(Box.Left, P.X);
  Box.Right = std::max(Box.Right, P.X);
  Box.Bottom = std::min(Box.Bottom, P.Y);
  Box.Top = std::max(Box.Top, P.Y);
}

// UTF-8 sequences, one string a character.
std::vector<std::string> utf8Chars(const std::string& Text) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < Text.size();) {
    // The first byte tells the length: "é" is C3 A9, and C3 asks for two bytes. A stray
    // continuation byte becomes a string of its own, and a sequence cut off at the end gives what
    // is left of it.
    size_t n = 1;
    const auto b = uint8_t(Text[i]);
    if (b >= 0xF0) n = 4;
    else if (b >= 0xE0) n = 3;
    else if (b >= 0xC0) n = 2;
    chars.push_back(Text.substr(i, n));
    i += n;
  }
  return chars;
}

// "\U+XXXX" escapes back to UTF-8, for measuring and outlining.
std::string unescapeCadText(const std::string& S) {
  std::string r;
  r.reserve(S.size());
  for (size_t i = 0; i < S.size();) {
    // Exactly four hexadecimal digits must follow; anything else is copied unchanged. "\U+20AC"
    // becomes the bytes E2 82 AC. Four digits reach 0xFFFF at most, so three bytes are enough.
    if (S.compare(i, 3, "\\U+") == 0 && i + 7 <= S.size() &&
        S.find_first_not_of("0123456789abcdefABCDEF", i + 3) >= i + 7) {
      const auto v = uint32_t(std::stoul(S.substr(i + 3, 4), nullptr, 16));
      if (v < 0x80) {
        r += char(v);
      } else if (v < 0x800) {
        r += char(0xC0 | (v >> 6));
        r += char(0x80 | (v & 0x3F));
      } else {
        r += char(0xE0 | (v >> 12));
        r += char(0x80 | ((v >> 6) & 0x3F));
        r += char(0x80 | (v & 0x3F));
      }
      i += 7;
      continue;
    }
    r += S[i++];
  }
  return r;
}

// The text height of font size 1 in a style's font. The file's font size
// is the em of its font; a text's height is that of the font's reference
// letter, which stands in a ratio of its own to the em in every font (about
// 0.69 in the common sans fonts, 0.73 in DejaVu Sans). Without the face's
// metrics, two thirds.
double unitTextHeight(const TkxDXFStyle* Style) {
  constexpr double plain = 96.0 / 72.0 * 0.5;
  if (!Style || Style->TrueTypeName.empty()) return plain;
  TmvExtFont font;
  // The stored name may be that of a font file: the part before the first dot is used, "arial" of
  // "arial.ttf".
  font.SetName(Style->TrueTypeName.substr(0, Style->TrueTypeName.find('.')));
  font.SetStyle(TmvFontStyles(Style->FontStyle & (kxFontBold | kxFontItalic)));
  TkxTextGlyph* cache = TextGlyphs().GetGlyphCache(font);
  if (!cache) return plain;
  // The scale is worked out before the size factor is read below.
  cache->ComputeFontScale();
  const fontfaces::TkxFaceInfo face = fontfaces::FaceInfo(fontfaces::FaceFor(cache->GetLogFont()));
  const double cell = double(face.WinAscent) + double(face.WinDescent);
  if (!face.Valid || !(face.UnitsPerEm > 0) || !(cell > 0) || !(cache->GetSizeFactor() > 0)) return plain;
  // The reference letter is GlyphFontHeight / size factor high in units of
  // which the cell holds GlyphFontHeight.
  const double h = cell / (cache->GetSizeFactor() * face.UnitsPerEm);
  return std::isfinite(h) && h > 0 ? h : plain;
}

// The text height of a font size (rounded to whole units) in a style's font.
double textHeight(TkxDXFConverter* Converter, const TkxDXFStyle* Style, float FontSize) {
  // A size of 11.6 counts as 12, and the sign is dropped. The SVG converter keeps the unit height
  // for each style, so the font's metrics are looked up once per style and not for every text.
  const double size = std::fabs(std::round(double(FontSize)));
  auto* svg = kx_cast<TkxSVGConverter>(Converter);
  if (!svg) return size * unitTextHeight(Style);
  auto [at, made] = svg->TextHeights.try_emplace(Style, 0.0);
  if (made) at->second = unitTextHeight(Style);
  return size * at->second;
}

std::vector<TkxDXFEntity*> outlinePolylines(const TkxGlyphOutlines& Contours) {
  // Contours of a single point are left out, as they have no line to draw. The caller owns the
  // polylines returned.
  std::vector<TkxDXFEntity*> r;
  for (const auto& c : Contours)
    if (c.size() >= 2) r.push_back(newPolyline(c, false));
  return r;
}

}  // namespace svgentities

void TkxSVGText::BuildGeometry() {
  PieceBox = EmptyFRect;
  // Displayed none, a text draws nothing and takes no room.
  if (!Converter || !IsDisplayed()) return;
  const std::string text = cadText(Text);
  if (text.empty()) return;
  struct TPiece {
    std::string Text;
    TFPoint At;
  };
  std::vector<TPiece> pieces;
  if (Positions.empty() && Offsets.empty()) {
    pieces.push_back({text, {X + DX, Y + DY, 0}});
  } else {
    // Works on copies because the lists are filled up here. A missing position list repeats X, Y,
    // a missing offset list repeats DX, DY, and an offset list that is too short repeats its last
    // entry.
    std::vector<TF2DPoint> pos = Positions, off = Offsets;
    if (pos.empty()) pos.assign(off.size(), TF2DPoint{X, Y});
    if (off.empty()) off.assign(pos.size(), TF2DPoint{DX, DY});
    while (off.size() < pos.size()) off.push_back(off.back());
    const std::vector<std::string> chars = utf8Chars(text);
    for (size_t i = 0; i < chars.size(); ++i) {
      std::string piece = chars[i];
      // The last position takes the rest of the text: "ABCD" with two positions gives "A" at the
      // first and "BCD" at the second. With more positions than characters the surplus is not
      // used.
      const bool last = i + 1 >= pos.size();
      if (last)
        for (size_t k = i + 1; k < chars.size(); ++k) piece += chars[k];
      const size_t k = std::min(i, pos.size() - 1);
      pieces.push_back({piece, {pos[k].X + off[std::min(k, off.size() - 1)].X,
                                pos[k].Y + off[std::min(k, off.size() - 1)].Y, 0}});
      if (last) break;
    }
  }
  const TsvgFill fill = GetFill();
  const int32_t stroke = GetStrokeColor();
  // A text cannot carry a pattern: with such a fill it takes the stroke's colour, or 0 when there
  // is no stroke.
  const int32_t colour = fill.Kind == 0 ? fill.Color : stroke == svgColorNone ? 0 : stroke;
  // A text stroked in another colour than its fill also gets its glyph
  // outlines in the stroke colour; without a fill only the outlines remain.
  const bool outlined =
      fill.Kind == 0 && fill.Color != stroke && stroke != svgColorByBlock && stroke != svgColorNone;
  if (colour == svgColorNone && !outlined) return;
  // The style: the family, with a letter for each style flag.
  uint8_t flags = GetFontStyle();
  const uint8_t deco = GetTextDecoration();
  // The flag's bit is also the index into the letters below. Arial with weight 700 and underline
  // has 0x1 and 0x4 set, so the style is named "Arial_BU". Texts of the same look find the same
  // style by this name.
  if (deco & 1) flags |= 0x4;
  if (deco & 6) flags |= 0x8;
  if (GetFontWeight() >= 600 && GetFontWeight() < 1000) flags |= 0x1;
  std::string styleName = GetFontFamily();
  if (flags) {
    styleName += "_";
    const char letters[] = "BIUSCUD";
    for (int b = 0; b < 7; ++b)
      if (flags & (1 << b)) styleName += letters[b];
  }
  TkxDXFStyle* style = nullptr;
  if (Converter->Styles) style = kx_cast<TkxDXFStyle>(Converter->Styles->FindEntityByName(UpperCase(styleName)));
  if (!style) {
    style = Converter->StyleByName(styleName);
    if (style) {
      std::string file = GetFontFileName(GetFontFamily());
      // The font is set just on a style that was not found under its name. A family without a
      // known file falls back to arial.ttf but keeps its own name in TrueTypeName.
      style->SetPrimaryFont(file.empty() ? std::string("arial.ttf") : file);
      style->TrueTypeName = GetFontFamily();
      style->FontStyle = uint8_t(flags & 3);
      Converter->Loads(style);
    }
  }
  const double height = textHeight(Converter, style, GetFontSize());
  // Underline and strike-out are not part of the style's FontStyle, which keeps bold and italic
  // alone, so they have to be asked for when the outlines are made.
  const int32_t glyphFlags = ((flags & 0x4) ? GlyphUnderline : 0) | ((flags & 0x8) ? GlyphStrikeOut : 0);
  std::vector<TkxDXFText*> texts;
  TkxGlyphOutlines outlines;
  for (const TPiece& p : pieces) {
    auto* t = new TkxDXFText;
    t->SetStyle(style);
    t->SetPoint(p.At);
    t->SetText(p.Text);
    t->SetHeight(height);
    StyleOutline(t);
    // Set after StyleOutline, which has just given the text the stroke's colour.
    t->SetColorCAD(cadColor(colour));
    // Drawn through the flip of the outermost svg element, a backward
    // text turned by half a turn reads normally.
    t->SetBackward(true);
    t->SetRotation(-180);
    // The text has to be loaded before its box, its font and its matrix can be read below.
    Converter->Loads(t);
    TFRect b;
    t->GetBox(b);
    if (b.Right >= b.Left) {
      uniteBox(PieceBox, {b.Left, b.Bottom, 0});
      uniteBox(PieceBox, {b.Right, b.Top, 0});
    }
    if (outlined && t->IsTrueType())
      if (const TkxTextGlyph* cache = textGlyphCache(*t)) {
        // The outlines of all pieces collect in one list; only those added by this piece are new
        // to the box.
        const size_t first = outlines.size();
        GetTextPolylines(cache, std::string(), shownText(*t), nullptr, nullptr, outlines, t->GetMatrix(),
                         glyphFlags);
        for (size_t i = first; i < outlines.size(); ++i)
          for (const TFPoint& q : outlines[i]) uniteBox(PieceBox, q);
      }
    // Here the text was needed just for measuring and for its outlines; without a fill it is not
    // shown itself.
    if (colour == svgColorNone)
      delete t;
    else
      texts.push_back(t);
  }
  const uint8_t anchor = GetTextAnchor();
  if (anchor != 0 && PieceBox.Right >= PieceBox.Left) {
    // All pieces move together by the width they take up as a whole. A box from 10 to 50 moves by
    // 20 for anchor 1 and then lies from -10 to 30, centred on 10; another anchor moves it by the
    // full 40.
    const double shift = (PieceBox.Right - PieceBox.Left) * (anchor == 1 ? 0.5 : 1.0);
    for (TkxDXFText* t : texts) {
      const TFPoint p = t->GetPoint();
      t->SetPoint({p.X - shift, p.Y, p.Z});
      // Loaded a second time because the point has changed since the text was prepared.
      Converter->Loads(t);
    }
    // The outlines were made from the matrix of the unshifted text, so they and the box have to
    // follow by the same amount.
    for (auto& c : outlines)
      for (TFPoint& q : c) q.X -= shift;
    PieceBox.Left -= shift;
    PieceBox.Right -= shift;
  }
  for (TkxDXFText* t : texts) addToBlock(t);
  if (!outlines.empty()) {
    std::vector<TkxDXFEntity*> polylines = outlinePolylines(outlines);
    AddGeometryList(polylines);
  }
}

const TkxClass& TkxSVGTextPath::TargetClass() const { return TkxSVGPath::ClassInfo; }

void TkxSVGTextPath::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGLink::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGTextPath>(const_cast<TkxDXFEntity*>(Source))) Text = s->Text;
}

void TkxSVGTextPath::BuildGeometry() {
  auto* path = kx_cast<TkxSVGPath>(Target);
  if (!path || !Converter) return;
  const std::string text = cadText(Text);
  if (text.empty()) return;
  // The path as one point sequence through its matrix, all subpaths in turn.
  std::vector<TsvgSubpath> subpaths;
  TsvgFlattening flat;
  flat.CircleParts = Converter->NumberOfPartsInCircle;
  flat.SplineParts = Converter->NumberOfPartsInSpline;
  LoadSVGPath(path->Records, flat, subpaths);
  const TFMatrix m = path->GetSVGMatrix();
  std::vector<TFPoint> line;
  for (const TsvgSubpath& s : subpaths)
    for (const TFPoint& p : s.Points) {
      const TFPoint q = SvgTransform(p, m);
      // Points that are not finite would spoil every length measured after them, and repeated
      // points would make segments without a length or direction.
      if (!std::isfinite(q.X) || !std::isfinite(q.Y)) continue;
      if (!line.empty() && std::fabs(q.X - line.back().X) <= 1e-12 && std::fabs(q.Y - line.back().Y) <= 1e-12)
        continue;
      line.push_back(q);
    }
  if (line.empty()) return;
  const int32_t colour = GetFill().Kind == 0 ? GetFill().Color : GetStrokeColor();
  // The text's font: a style of the family and its style letters.
  const uint8_t flags = GetFontStyle();
  // The letters follow a space here, while TkxSVGText joins them with an underscore, so the two
  // have separate styles unless no flag is set.
  std::string styleName = GetFontFamily();
  if (flags) {
    styleName += " ";
    const char letters[] = "BIUSCUD";
    for (int b = 0; b < 7; ++b)
      if (flags & (1 << b)) styleName += letters[b];
  }
  TkxDXFStyle* style = nullptr;
  if (Converter->Styles) style = kx_cast<TkxDXFStyle>(Converter->Styles->FindEntityByName(UpperCase(styleName)));
  if (!style) {
    // The style names the family's face, so that its outlines are found.
    style = Converter->StyleByName(styleName);
    if (style) {
      const std::string file = GetFontFileName(GetFontFamily());
      style->SetPrimaryFont(file.empty() ? std::string("arial.ttf") : file);
      style->TrueTypeName = GetFontFamily();
      style->FontStyle = uint8_t(flags & 3);
      Converter->Loads(style);
    }
  }
  const double height = textHeight(Converter, style, GetFontSize());
  // This text is first of all a probe: once loaded, it tells whether its font has outlines. It is
  // shown itself only if there are none.
  auto* t = new TkxDXFText;
  t->SetStyle(style);
  t->SetPoint(line.front());
  t->SetText(text);
  t->SetHeight(height);
  StyleOutline(t);
  t->SetColorCAD(cadColor(colour == svgColorNone ? 0 : colour));
  t->SetBackward(true);
  t->SetRotation(-180);
  Converter->Loads(t);
  TkxTextGlyph* cache = t->IsTrueType() ? textGlyphCache(*t) : nullptr;
  // The factor from glyph units to drawing units for the text height. It stays 0 without a cache,
  // which leads to the plain text below.
  const double k = cache ? height * cache->GetSizeFactor() / GlyphFontHeight : 0;
  if (!cache || !(k > 0) || !std::isfinite(k)) {
    // Without the font's outlines the text stands at the path's start,
    // turned along its first segment.
    TFPoint b = line.front();
    for (const TFPoint& p : line)
      if (std::hypot(p.X - line.front().X, p.Y - line.front().Y) > 1e-9) {
        b = p;
        break;
      }
    // The half turn is the one each backward text gets. A path running to the right has angle 0
    // and gives -180; one at 45 degrees gives -135.
    t->SetRotation(float(std::atan2(b.Y - line.front().Y, b.X - line.front().X) * 180 / Pi - 180));
    Converter->Loads(t);
    if (colour == svgColorNone)
      delete t;
    else
      addToBlock(t);
    return;
  }
  // The cache was looked up in TextGlyphs and does not belong to the text, so it can still be used
  // after this.
  delete t;
  // Each character starts where the previous one ended, measured along the
  // path, and is turned to the direction of the segment it starts on.
  std::vector<TkxDXFEntity*> polylines;
  size_t seg = 0;      // the segment line[seg] .. line[seg + 1]
  double along = 0;    // the distance of the start from line[seg]
  const std::string shown = unescapeCadText(text);
  for (const std::string& ch : utf8Chars(shown)) {
    // The current start: skip segments that are used up.
    while (seg + 1 < line.size()) {
      const double len = std::hypot(line[seg + 1].X - line[seg].X, line[seg + 1].Y - line[seg].Y);
      if (along < len) break;
      along -= len;
      ++seg;
    }
    // The path has ended: the remaining characters are not drawn.
    if (seg + 1 >= line.size()) break;
    const TFPoint& a = line[seg];
    const TFPoint& b = line[seg + 1];
    const double len = std::hypot(b.X - a.X, b.Y - a.Y);
    const double c = (b.X - a.X) / len, s = (b.Y - a.Y) / len;
    const TFPoint start{a.X + c * along, a.Y + s * along, 0};
    PrepareGlyphs(cache, std::string(), ch, nullptr);
    TFRect box = EmptyFRect;
    GetTextBox(cache, std::string(), ch, box, nullptr, IdentityMatrix);
    // A character with an empty box takes no room, and the next one starts at the same place.
    const double width = box.Right >= box.Left ? (box.Right - box.Left) * k : 0;
    TkxGlyphOutlines glyph;
    GetTextPolylines(cache, std::string(), ch, nullptr, nullptr, glyph, IdentityMatrix, 0);
    // Glyph units have Y up; the path's coordinates have Y down.
    for (auto& contour : glyph)
      for (TFPoint& q : contour) {
        // The glyph is scaled and its Y reversed first, then turned by the segment's direction and
        // moved to the start. Reversing after the turn would turn it the wrong way.
        const double gx = q.X * k, gy = -q.Y * k;
        q = {start.X + gx * c - gy * s, start.Y + gx * s + gy * c, 0};
      }
    for (TkxDXFEntity* e : outlinePolylines(glyph)) polylines.push_back(e);
    along += width;
  }
  if (!polylines.empty()) AddGeometryList(polylines);
}

// ---- images ----

TkxSVGImageEnt::TkxSVGImageEnt() { Props.Own().StrokeColor = 0; }
TkxSVGImageEnt::~TkxSVGImageEnt() = default;

void TkxSVGImageEnt::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGRect::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGImageEnt>(const_cast<TkxDXFEntity*>(Source))) Graphic = s->Graphic;
}

void TkxSVGImageEnt::BuildGeometry() {
  // Without a picture the element is drawn as the rectangle it would cover.
  if (!Graphic || Graphic->Empty()) {
    TkxSVGRect::BuildGeometry();
    return;
  }
  auto* e = new TkxDXFImageEnt;
  e->SetGraphic(*Graphic);
  const double px = Graphic->Width, py = Graphic->Height;
  // The picture hangs on the corner with the larger Y, and its V axis runs towards smaller Y, as
  // the SVG's Y points down. The vectors are the step of one pixel: a picture 200 pixels wide in a
  // width of 100 has a U step of 0.5. The pixel counts are above 0 unless the picture is empty,
  // which was tested before.
  e->Point = {X, Y + Height, 0};
  e->UVector = {Width / px, 0, 0};
  e->VVector = {0, -Height / py, 0};
  e->Size = {px, py, 1};
  StyleOutline(e);
  if (Converter) Converter->Loads(e);
  addToBlock(e);
}

// ---- the style as extended data ----

namespace svgentities {

// Each value follows a 16-bit item that names it.
void svgXdName(TkxCADExtendedData& D, int16_t Name) { D.AddInt16(1070, Name, 1070); }
// Every helper writes exactly one name and one value. SetExtendedData steps through the data in
// twos, so a helper that wrote more or fewer items would shift everything after it.
void svgXdByte(TkxCADExtendedData& D, int16_t Name, uint8_t V) {
  svgXdName(D, Name);
  D.AddByte(1070, V, 1070);
}
void svgXdLong(TkxCADExtendedData& D, int16_t Name, int32_t V) {
  svgXdName(D, Name);
  D.AddLongInt(1071, V, 1071);
}
void svgXdSingle(TkxCADExtendedData& D, int16_t Name, double V) {
  svgXdName(D, Name);
  D.AddSingle(1040, float(V), 1040);
}
void svgXdDouble(TkxCADExtendedData& D, int16_t Name, double V) {
  svgXdName(D, Name);
  D.AddDouble(1040, V, 1040);
}
void svgXdText(TkxCADExtendedData& D, int16_t Name, std::string_view V) {
  svgXdName(D, Name);
  D.AddString(1000, V, 1000);
}
void svgXdPoint2D(TkxCADExtendedData& D, int16_t Name, double X, double Y) {
  svgXdName(D, Name);
  D.AddPoint2D(1010, {X, Y}, 1010);
}
void svgXdPoint(TkxCADExtendedData& D, int16_t Name, const TFPoint& P) {
  svgXdName(D, Name);
  D.AddPoint(1010, P, 1010);
}
void svgXdPoints(TkxCADExtendedData& D, int16_t CountName, int16_t PointName, const std::vector<TF2DPoint>& Points) {
  // The count goes first, and on reading it is the sign to empty the list; the number itself is
  // not used there. The points then follow, each under its own name.
  svgXdLong(D, CountName, int32_t(Points.size()));
  for (const TF2DPoint& p : Points) svgXdPoint2D(D, PointName, p.X, p.Y);
}

// The position of a fill style in the converter's list, -1 when it is none of them.
int32_t fillStyleIndex(const TkxDXFConverter* C, const TkxCADStyleFill* Style) {
  // The index is the place in the order of FillStyles, not an id. It leads back to the same style
  // through fillStyleAt only while the list of that converter holds the same entries.
  auto* s = kx_cast<TkxSVGConverter>(const_cast<TkxDXFConverter*>(C));
  if (!s || !Style) return -1;
  int32_t i = 0;
  for (const auto& [id, f] : s->FillStyles) {
    if (f.get() == Style) return i;
    ++i;
  }
  return -1;
}

TkxCADStyleFill* fillStyleAt(const TkxDXFConverter* C, int32_t Index) {
  auto* s = kx_cast<TkxSVGConverter>(const_cast<TkxDXFConverter*>(C));
  // An index below 0 or past the end gives null, which the reader turns into an empty fill.
  if (!s || Index < 0) return nullptr;
  for (const auto& [id, f] : s->FillStyles)
    if (Index-- == 0) return f.get();
  return nullptr;
}

}  // namespace svgentities

bool TkxSVGContainer::BeginStyleOverrides(TkxCADExtendedData& Data) {
  Data.AddString(1001, "", 1000);
  Data.AddString(1000, "SVG", 1000);
  Data.AddString(1002, "{", 1000);
  // The name 70 and the kind after it mark where the values begin; SetExtendedData looks for this
  // very pair.
  Data.AddInt16(1070, 70, 1070);
  Data.AddInt16(1070, GetSVGKind(), 1070);
  return true;
}

void TkxSVGContainer::EndStyleOverrides(TkxCADExtendedData& Data) { Data.AddString(1002, "}", 1000); }

bool TkxSVGContainer::GetStyleOverrides(TkxCADExtendedData& Data) const {
  auto* self = const_cast<TkxSVGContainer*>(this);
  self->BeginStyleOverrides(Data);
  if (!Id.empty()) svgXdText(Data, 472, Id.str());
  // The flag decides on reading whether the four rows count: rows without it have no effect.
  svgXdByte(Data, 61, OwnMatrix ? 1 : 0);
  if (OwnMatrix)
    for (int r = 0; r < 4; ++r) svgXdPoint(Data, int16_t(10 + r), {OwnMatrix->M[r][0], OwnMatrix->M[r][1], OwnMatrix->M[r][2]});
  // The values the container draws with, inherited ones included, so that
  // the data alone gives the same look.
  const TsvgFill fill = GetFill();
  // A pattern that is not among the converter's styles cannot be named. It is then written as a
  // plain fill with colour 0, as is a pattern without a style.
  const int32_t style = fill.Kind == 1 ? fillStyleIndex(Converter, fill.Style) : -1;
  svgXdByte(Data, 62, style >= 0 ? 1 : 0);
  if (style >= 0)
    svgXdLong(Data, 443, style);
  else
    svgXdLong(Data, 440, fill.Kind == 0 ? fill.Color : 0);
  svgXdByte(Data, 63, 0);
  svgXdByte(Data, 64, Answering(spFontVariant).FontVariant);
  svgXdByte(Data, 65, Answering(spFontStretch).FontStretch);
  svgXdByte(Data, 66, GetTextAnchor());
  svgXdByte(Data, 67, GetTextDecoration());
  svgXdByte(Data, 68, GetLineCap());
  svgXdByte(Data, 69, GetLineJoin());
  svgXdByte(Data, 60, GetDisplay());
  svgXdByte(Data, 71, GetVisibility());
  svgXdLong(Data, 441, GetStrokeColor());
  svgXdLong(Data, 442, GetFontStyle());
  svgXdSingle(Data, 120, GetFillOpacity());
  svgXdSingle(Data, 121, GetFontWeight());
  svgXdSingle(Data, 122, GetFontSize());
  svgXdSingle(Data, 123, GetStrokeWidth());
  svgXdSingle(Data, 124, 4);  // the miter limit the image always draws with
  svgXdSingle(Data, 125, 1);  // stroke opacity is not kept
  svgXdSingle(Data, 126, GetOpacity());
  svgXdSingle(Data, 127, Answering(spDashOffset).DashOffset);
  svgXdText(Data, 470, GetFontFamily());
  if (const TkxDXFLineType* lt = GetDashLineType()) svgXdText(Data, 471, lt->GetName());
  // The values of the element's own class come after the common ones and inside the closing brace,
  // so that the reader's loop reaches them before it stops.
  WriteStyleValues(Data);
  self->EndStyleOverrides(Data);
  return Data.GetCount() > 0;
}

// Takes the element's description from extended data and drops what it had before. Since the
// writer stores inherited values as well, they all become given ones here, and the element no
// longer follows its parents in them. No geometry is built; that takes a new load.
void TkxSVGContainer::SetExtendedData(const TkxCADExtendedData& Data) {
  // The values begin after the kind, which follows the name 70.
  int32_t i = 0;
  const int32_t n = Data.GetCount();
  while (i < n && !(Data.GetDataCode(i) == 1070 && Data.GetDataInt16(i) == 70)) ++i;
  if (i >= n) return;
  i += 2;
  Id.clear();
  OwnMatrix.reset();
  ClearStyleValues();
  // The old fill goes, then an empty one is marked as given if the kind supports fills. The values
  // read below are put into this fresh record.
  Props.Own().Given &= ~spFill;
  if (TsvgProperties* p = Given(spFill)) p->Fill = TsvgFill{};
  bool matrix = false;
  TFMatrix m = IdentityMatrix;
  // Needs a name together with its value; a lone item at the end is not read. The closing brace
  // has another code than 1070 and ends the loop.
  for (; i + 1 < n; i += 2) {
    if (Data.GetDataCode(i) != 1070) break;
    const int16_t name = Data.GetDataInt16(i);
    const int32_t v = i + 1;
    // A property that this kind of element does not support is passed over without an error,
    // because Given returns null for it.
    auto set = [&](uint32_t Bit, auto Apply) {
      if (TsvgProperties* p = Given(Bit)) Apply(*p);
    };
    switch (name) {
      case 472: Id = Data.GetDataString(v); break;
      case 61: matrix = Data.GetDataByte(v) == 1; break;
      case 10: case 11: case 12: case 13: {
        const TFPoint p = Data.GetDataPoint(v);
        m.M[name - 10][0] = p.X;
        m.M[name - 10][1] = p.Y;
        m.M[name - 10][2] = p.Z;
        break;
      }
      case 62: set(spFill, [&](TsvgProperties& p) { p.Fill.Kind = Data.GetDataByte(v) == 1 ? 1 : 0; }); break;
      // The kind from name 62 must have been read before, as the writer's order ensures. An index
      // that no longer leads to a style resets the whole fill, so that no pattern without a style
      // remains.
      case 443: set(spFill, [&](TsvgProperties& p) {
          p.Fill.Style = fillStyleAt(Converter, Data.GetDataLongInt(v));
          if (!p.Fill.Style) p.Fill = TsvgFill{};
        });
        break;
      case 440: set(spFill, [&](TsvgProperties& p) { p.Fill.Color = Data.GetDataLongInt(v); }); break;
      case 63: break;
      case 64: set(spFontVariant, [&](TsvgProperties& p) { p.FontVariant = Data.GetDataByte(v); }); break;
      case 65: set(spFontStretch, [&](TsvgProperties& p) { p.FontStretch = Data.GetDataByte(v); }); break;
      case 66: set(spTextAnchor, [&](TsvgProperties& p) { p.TextAnchor = Data.GetDataByte(v); }); break;
      case 67: set(spTextDecoration, [&](TsvgProperties& p) { p.TextDecoration = Data.GetDataByte(v); }); break;
      case 68: set(spLineCap, [&](TsvgProperties& p) { p.LineCap = Data.GetDataByte(v); }); break;
      case 69: set(spLineJoin, [&](TsvgProperties& p) { p.LineJoin = Data.GetDataByte(v); }); break;
      case 60: set(spDisplay, [&](TsvgProperties& p) { p.Display = Data.GetDataByte(v); }); break;
      case 71: set(spVisibility, [&](TsvgProperties& p) { p.Visibility = Data.GetDataByte(v); }); break;
      case 441: set(spStrokeColor, [&](TsvgProperties& p) { p.StrokeColor = Data.GetDataLongInt(v); }); break;
      case 442: set(spFontStyle, [&](TsvgProperties& p) { p.FontStyle = uint8_t(Data.GetDataLongInt(v) & 0x3F); }); break;
      case 120: set(spFillOpacity, [&](TsvgProperties& p) { p.FillOpacity = Data.GetDataSingle(v); }); break;
      case 121: set(spFontWeight, [&](TsvgProperties& p) { p.FontWeight = Data.GetDataSingle(v); }); break;
      case 122: set(spFontSize, [&](TsvgProperties& p) { p.FontSize = Data.GetDataSingle(v); }); break;
      case 123: set(spStrokeWidth, [&](TsvgProperties& p) { p.StrokeWidth = Data.GetDataSingle(v); }); break;
      case 124: case 125: break;
      case 126: set(spOpacity, [&](TsvgProperties& p) { p.Opacity = Data.GetDataSingle(v); }); break;
      case 127: set(spDashOffset, [&](TsvgProperties& p) { p.DashOffset = Data.GetDataSingle(v); }); break;
      case 470: set(spFontFamily, [&](TsvgProperties& p) { p.FontFamily = Data.GetDataString(v); }); break;
      // The line type is looked up by its name in capitals. If the drawing has none of that name,
      // null is stored and the property still counts as given.
      case 471: {
        TkxDXFLineType* lt = nullptr;
        if (Converter && Converter->LineTypes)
          lt = kx_cast<TkxDXFLineType>(Converter->LineTypes->FindEntityByName(UpperCase(Data.GetDataString(v))));
        set(spDashLineType, [&](TsvgProperties& p) { p.DashLineType = lt; });
        break;
      }
      default: ReadStyleValue(name, Data, v); break;
    }
  }
  if (matrix) SetOwnMatrix(m);
}

// WriteStyleValues and ReadStyleValue of a class belong together and must use the same names. The
// names are reused between classes: 17 is the end of a line, the size of a rectangle and the
// offset of a text. Data can therefore be read back only into an element of the kind that wrote
// it.
void TkxSVGPoint::WriteStyleValues(TkxCADExtendedData& D) const { svgXdPoint2D(D, 16, X, Y); }
bool TkxSVGPoint::ReadStyleValue(int16_t Name, const TkxCADExtendedData& D, int32_t I) {
  if (Name != 16) return false;
  const TF2DPoint p = D.GetDataPoint2D(I);
  X = p.X;
  Y = p.Y;
  return true;
}

void TkxSVGCircle::WriteStyleValues(TkxCADExtendedData& D) const {
  TkxSVGPoint::WriteStyleValues(D);
  svgXdDouble(D, 130, Radius);
}
bool TkxSVGCircle::ReadStyleValue(int16_t Name, const TkxCADExtendedData& D, int32_t I) {
  // A class takes its own names and hands the others to its base, the way WriteStyleValues calls
  // the base for its share. The result tells whether anybody knew the name.
  if (Name != 130) return TkxSVGPoint::ReadStyleValue(Name, D, I);
  Radius = D.GetDataDouble(I);
  return true;
}

void TkxSVGEllipse::WriteStyleValues(TkxCADExtendedData& D) const {
  TkxSVGCircle::WriteStyleValues(D);
  svgXdDouble(D, 131, RadiusY);
}
bool TkxSVGEllipse::ReadStyleValue(int16_t Name, const TkxCADExtendedData& D, int32_t I) {
  if (Name != 131) return TkxSVGCircle::ReadStyleValue(Name, D, I);
  RadiusY = D.GetDataDouble(I);
  return true;
}

void TkxSVGLine::WriteStyleValues(TkxCADExtendedData& D) const {
  TkxSVGPoint::WriteStyleValues(D);
  svgXdPoint2D(D, 17, X2, Y2);
}
bool TkxSVGLine::ReadStyleValue(int16_t Name, const TkxCADExtendedData& D, int32_t I) {
  if (Name != 17) return TkxSVGPoint::ReadStyleValue(Name, D, I);
  const TF2DPoint p = D.GetDataPoint2D(I);
  X2 = p.X;
  Y2 = p.Y;
  return true;
}

void TkxSVGRect::WriteStyleValues(TkxCADExtendedData& D) const {
  TkxSVGPoint::WriteStyleValues(D);
  svgXdPoint2D(D, 17, Width, Height);
  // A radius of 0 is left out, as it is the same as none.
  if (RX != 0) svgXdDouble(D, 130, RX);
  if (RY != 0) svgXdDouble(D, 131, RY);
}
bool TkxSVGRect::ReadStyleValue(int16_t Name, const TkxCADExtendedData& D, int32_t I) {
  switch (Name) {
    case 17: {
      const TF2DPoint p = D.GetDataPoint2D(I);
      Width = p.X;
      Height = p.Y;
      return true;
    }
    case 130: RX = D.GetDataDouble(I); return true;
    case 131: RY = D.GetDataDouble(I); return true;
    default: return TkxSVGPoint::ReadStyleValue(Name, D, I);
  }
}

// Has to run before reading, because ReadStyleValue adds to the points one at a time.
void TkxSVGPoly::ClearStyleValues() {
  Points.clear();
  Closed = false;
}
void TkxSVGPoly::WriteStyleValues(TkxCADExtendedData& D) const {
  svgXdByte(D, 73, Closed ? 1 : 0);
  svgXdPoints(D, 444, 16, Points);
}
bool TkxSVGPoly::ReadStyleValue(int16_t Name, const TkxCADExtendedData& D, int32_t I) {
  switch (Name) {
    case 73: Closed = D.GetDataByte(I) & 1; return true;
    case 444: Points.clear(); return true;
    case 16: Points.push_back(D.GetDataPoint2D(I)); return true;
    default: return false;
  }
}

void TkxSVGPath::ClearStyleValues() { Records.clear(); }
void TkxSVGPath::WriteStyleValues(TkxCADExtendedData& D) const {
  // Each command: its code, then its values as points of two, single
  // values for horizontal and vertical lines, flags and rotation for arcs.
  const size_t n = Records.size();
  for (size_t i = 0; i < n;) {
    const int code = int(Records[i]);
    const bool arc = code == spArc || code == spArc + 1;
    // An arc has its own layout of six values: flags, rotation and two points. For other commands
    // the number comes from SVGPathValueCount.
    const size_t count = arc ? 6 : size_t(SVGPathValueCount(code));
    // An unknown code, or a command whose values are cut off, ends the writing: without a known
    // length the start of the next command cannot be found.
    if (code < 1 || code > 19 || i + 1 + count > n) break;
    svgXdByte(D, 73, uint8_t(code));
    const float* v = &Records[i + 1];
    if (arc) {
      svgXdByte(D, 74, uint8_t(v[0]));
      svgXdSingle(D, 130, v[1]);
      svgXdPoint2D(D, 16, v[2], v[3]);
      svgXdPoint2D(D, 17, v[4], v[5]);
    } else if (count == 1) {
      svgXdSingle(D, 130, v[0]);
    } else {
      // The points of one command get the names 16, 17 and 18 in turn, so a command with six
      // values uses all three and one with two just the first.
      for (size_t k = 0; k + 1 < count; k += 2) svgXdPoint2D(D, int16_t(16 + k / 2), v[k], v[k + 1]);
    }
    i += 1 + count;
  }
}
// The records are rebuilt simply by adding the values in the order in which they arrive, without
// regard to the command. The writer must therefore keep to the order of Records, flags and
// rotation of an arc included.
bool TkxSVGPath::ReadStyleValue(int16_t Name, const TkxCADExtendedData& D, int32_t I) {
  switch (Name) {
    case 73:
    case 74: Records.push_back(float(D.GetDataByte(I))); return true;
    case 130: Records.push_back(D.GetDataSingle(I)); return true;
    case 16:
    case 17:
    case 18: {
      const TF2DPoint p = D.GetDataPoint2D(I);
      Records.push_back(float(p.X));
      Records.push_back(float(p.Y));
      return true;
    }
    default: return false;
  }
}

void TkxSVGGroup::ClearStyleValues() {
  ClipOutlines.reset();
  ViewBox.reset();
  Symbol = false;
}
void TkxSVGGroup::WriteStyleValues(TkxCADExtendedData& D) const {
  // The aspect code is stored plus one, so that 0 can mean "no view box": code 5 is written as 6.
  svgXdByte(D, 72, ViewBox ? uint8_t(ViewBox->Flag + 1) : 0);
  if (ViewBox) {
    svgXdPoint2D(D, 18, ViewBox->A, ViewBox->B);
    svgXdPoint2D(D, 19, ViewBox->C, ViewBox->D);
  }
  svgXdByte(D, 73, Symbol ? 1 : 0);
  if (ClipOutlines && !ClipOutlines->empty()) {
    // The number of outlines is for information: the reader ignores name 448 and starts a new
    // outline at each 444.
    if (ClipOutlines->size() > 1) svgXdLong(D, 448, int32_t(ClipOutlines->size()));
    for (const auto& outline : *ClipOutlines) {
      svgXdLong(D, 444, int32_t(outline.size()));
      for (const TFPoint& p : outline) svgXdPoint2D(D, 14, p.X, p.Y);
    }
  }
}
bool TkxSVGGroup::ReadStyleValue(int16_t Name, const TkxCADExtendedData& D, int32_t I) {
  switch (Name) {
    case 72: {
      const uint8_t code = D.GetDataByte(I);
      if (code == 0) ViewBox.reset();
      else ViewBox = std::make_unique<TFlaggedQuad>(TFlaggedQuad{uint8_t(code - 1), 0, 0, 0, 0});
      return true;
    }
    case 18:
    case 19: {
      if (!ViewBox) return true;
      const TF2DPoint p = D.GetDataPoint2D(I);
      (Name == 18 ? ViewBox->A : ViewBox->C) = p.X;
      (Name == 18 ? ViewBox->B : ViewBox->D) = p.Y;
      if (Name == 19 && !(p.X > 0 && p.Y > 0)) ViewBox.reset();
      return true;
    }
    case 73: Symbol = D.GetDataByte(I) & 1; return true;
    case 448: return true;
    case 444: {
      // A changed copy takes the place of the old list, because copies of this group made by
      // AssignEntity may share it and must not be altered along with it.
      auto outlines = std::make_shared<std::vector<std::vector<TFPoint>>>(ClipOutlines ? *ClipOutlines
                                                                                        : std::vector<std::vector<TFPoint>>{});
      outlines->emplace_back();
      ClipOutlines = outlines;
      return true;
    }
    case 14: {
      // A point that comes before any outline was begun has nowhere to go and is ignored.
      if (!ClipOutlines || ClipOutlines->empty()) return true;
      auto outlines = std::make_shared<std::vector<std::vector<TFPoint>>>(*ClipOutlines);
      const TF2DPoint p = D.GetDataPoint2D(I);
      outlines->back().push_back({p.X, p.Y, 0});
      ClipOutlines = outlines;
      return true;
    }
    default: return false;
  }
}

void TkxSVGGroupDim::WriteStyleValues(TkxCADExtendedData& D) const {
  TkxSVGGroup::WriteStyleValues(D);
  // Whether the pair is written at all carries the flag: reading 16 sets HasPosition and reading
  // 17 sets HasSize, so an explicit position of 0, 0 is kept apart from none.
  if (HasPosition) svgXdPoint2D(D, 16, X, Y);
  if (HasSize) svgXdPoint2D(D, 17, Width, Height);
}
bool TkxSVGGroupDim::ReadStyleValue(int16_t Name, const TkxCADExtendedData& D, int32_t I) {
  if (Name != 16 && Name != 17) return TkxSVGGroup::ReadStyleValue(Name, D, I);
  const TF2DPoint p = D.GetDataPoint2D(I);
  if (Name == 16) {
    X = p.X;
    Y = p.Y;
    HasPosition = true;
  } else {
    Width = p.X;
    Height = p.Y;
    HasSize = true;
  }
  return true;
}

// Just the target's id is stored. Reading it back changes the id and leaves the Target pointer as
// it is.
void TkxSVGLink::WriteStyleValues(TkxCADExtendedData& D) const { svgXdText(D, 473, TargetId); }
bool TkxSVGLink::ReadStyleValue(int16_t Name, const TkxCADExtendedData& D, int32_t I) {
  if (Name != 473) return false;
  TargetId = D.GetDataString(I);
  return true;
}

void TkxSVGText::ClearStyleValues() {
  Text.clear();
  HasOffset = false;
  DX = DY = 0;
  Positions.clear();
  Offsets.clear();
}
void TkxSVGText::WriteStyleValues(TkxCADExtendedData& D) const {
  TkxSVGPoint::WriteStyleValues(D);
  svgXdText(D, 474, Text);
  // An offset is written only when the element has one, and reading it sets HasOffset again. The
  // two lists use different names for their points, 14 and 15, so they cannot be mixed up on
  // reading.
  if (HasOffset) svgXdPoint2D(D, 17, DX, DY);
  if (!Positions.empty()) svgXdPoints(D, 445, 14, Positions);
  if (!Offsets.empty()) svgXdPoints(D, 446, 15, Offsets);
}
bool TkxSVGText::ReadStyleValue(int16_t Name, const TkxCADExtendedData& D, int32_t I) {
  switch (Name) {
    case 474: Text = D.GetDataString(I); return true;
    case 17: {
      const TF2DPoint p = D.GetDataPoint2D(I);
      HasOffset = true;
      DX = p.X;
      DY = p.Y;
      return true;
    }
    case 445: Positions.clear(); return true;
    case 446: Offsets.clear(); return true;
    case 14: Positions.push_back(D.GetDataPoint2D(I)); return true;
    case 15: Offsets.push_back(D.GetDataPoint2D(I)); return true;
    default: return TkxSVGPoint::ReadStyleValue(Name, D, I);
  }
}

void TkxSVGTextPath::WriteStyleValues(TkxCADExtendedData& D) const {
  TkxSVGLink::WriteStyleValues(D);
  svgXdText(D, 474, Text);
}
bool TkxSVGTextPath::ReadStyleValue(int16_t Name, const TkxCADExtendedData& D, int32_t I) {
  if (Name != 474) return TkxSVGLink::ReadStyleValue(Name, D, I);
  Text = D.GetDataString(I);
  return true;
}

}  // namespace kv::cad
