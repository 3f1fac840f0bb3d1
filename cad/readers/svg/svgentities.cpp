#include "cad/readers/svg/svgentities.h"

#include <algorithm>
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
#include "cad/fonts/kxfonttable.h"

namespace kv::cad {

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

namespace svgentities {

// Names of the own blocks: unique for the life of the program.
uint64_t& blockCounter() {
  static uint64_t n = 0x1000;
  return n;
}

// How deep use elements copy their targets at this moment, and how many
// copies the load may still make.
thread_local int32_t useDepth = 0;

TkxColorCAD cadColor(int32_t c) {
  if (c == svgColorNone || c == clByLayerCAD || c == svgColorByBlock) return IntToColorCAD(c);
  return MakeColorCAD(1, c & 0xFFFFFF);
}

TkxDXFLWPolyline* newPolyline(const std::vector<TFPoint>& pts, bool closed) {
  auto* p = new TkxDXFLWPolyline;
  for (const TFPoint& q : pts) {
    auto* v = new TkxDXFVertex;
    v->Point = q;
    if (p->AddEntity(v) < 0) delete v;
  }
  p->SetClosed(closed);
  return p;
}

// The flattened points of an outline (polyline kinds only).
const TFPointList* outlinePoints(const TkxDXFEntity* e) {
  auto* p = kx_cast<TkxCADBasePolyline>(const_cast<TkxDXFEntity*>(e));
  return p ? &p->GetPoints() : nullptr;
}

bool isPointOrLine(const TkxDXFEntity* e) { return e->GetEntType() == cePoint || e->GetEntType() == ceLine; }

bool isAncestor(const TkxSVGContainer* a, const TkxSVGContainer* of) {
  for (const TkxSVGContainer* c = of; c; c = c->ParentContainer)
    if (c == a) return true;
  return false;
}

}  // namespace svgentities

using namespace svgentities;

thread_local int64_t SvgCopyBudget = kSvgMaxCopies;

uint32_t SupportedSVGProperties(uint8_t RecordKind) {
  const uint32_t base = 0xB08401;
  const uint32_t penBrush = base | 0x6780A;
  switch (RecordKind) {
    case srPenBrush: return penBrush;
    case srFont: return base | 0x401FF2;
    default: return penBrush | 0x4007F0;
  }
}

std::string_view SVGKindName(uint8_t Kind) {
  static const char* const names[] = {"",     "container", "group", "groupdim", "entity",   "point",
                                      "circle", "ellipse", "line",  "link",     "polyline", "rect",
                                      "path", "text",      "textpath", "use",   "image"};
  return Kind <= 16 ? names[Kind] : "";
}

int32_t SVGFillTransparency(int32_t Color, double Alpha) {
  if (Alpha <= 0) return (Color & 0xFFFFFF) | int32_t(0xFF000000u);
  if (Alpha >= 1) return Color;
  return (Color & 0xFFFFFF) | int32_t(uint32_t(std::floor((1 - Alpha) * 255)) << 24);
}

// ---- container ----

TkxSVGContainer::TkxSVGContainer() {
  SetLineWeight(lwByBlock);
  SetColorCAD(MakeColorCAD(0, clByBlock));
  Props.StrokeColor = svgColorByBlock;
  Props.StrokeWidth = -2;
  Props.Fill.Color = svgColorByBlock;
  OwnBlock = new TkxDXFBlock;
}

TkxSVGContainer::~TkxSVGContainer() {
  if (Block) SetBlock(nullptr);
  delete OwnBlock;
}

TsvgProperties* TkxSVGContainer::Given(uint32_t Bit) {
  if (!Props.Supported) Props.Supported = SupportedSVGProperties(GetRecordKind());
  if (!(Props.Supported & Bit)) return nullptr;
  Props.Given |= Bit;
  return &Props;
}

const TsvgProperties& TkxSVGContainer::Answering(uint32_t Bit) const {
  const TkxSVGContainer* c = this;
  while (c->ParentContainer && !(c->Props.Given & Bit)) c = c->ParentContainer;
  return c->Props;
}

void TkxSVGContainer::SetOwnMatrix(const TFMatrix& M) {
  if (IsIdentityMatrix(M))
    OwnMatrix.reset();
  else
    OwnMatrix = std::make_unique<TFMatrix>(M);
}

void TkxSVGContainer::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFBlock* own = OwnBlock;
  TkxDXFBlock* referred = Block;
  TkxDXFInsert::AssignEntity(Source);
  if (Block != referred) SetBlock(referred);
  OwnBlock = own;
  auto* s = kx_cast<TkxSVGContainer>(const_cast<TkxDXFEntity*>(Source));
  if (!s) return;
  Id = s->Id;
  ParentContainer = s->ParentContainer;
  Props = s->Props;
  OwnMatrix = s->OwnMatrix ? std::make_unique<TFMatrix>(*s->OwnMatrix) : nullptr;
}

void TkxSVGContainer::Loaded(TkxDXFConverter* AConverter) {
  SetConverter(AConverter);
  Point = {0, 0, 0};
  Scale = {1, 1, 1};
  Angle = 0;
  if (OwnBlock && AConverter) {
    if (OwnBlock->GetName().empty()) {
      char name[32];
      std::snprintf(name, sizeof name, "*IB-%llX", static_cast<unsigned long long>(blockCounter()++));
      OwnBlock->Name = name;
    }
    OwnBlock->SetLoaded(false);
    ClearGeometry();
    BuildGeometry();
    OwnBlock->SetLoaded(false);
    AConverter->Loads(OwnBlock);
    if (Block != OwnBlock) SetBlock(OwnBlock);
  }
  TkxDXFInsert::Loaded(AConverter);
}

void TkxSVGContainer::addToBlock(TkxDXFEntity* E, bool AtStart) {
  OwnBlock->SetLoaded(false);
  if (!OwnBlock->InsertEntity(AtStart ? 0 : OwnBlock->GetEntityCount(), E)) delete E;
}

void TkxSVGContainer::StyleOutline(TkxDXFEntity* Outline) const {
  Outline->SetColorCAD(cadColor(GetStrokeColor()));
  Outline->SetLayer(GetLayer());
  Outline->SetLineWeight(GetStrokeWidth());
  if (TkxDXFLineType* lt = GetDashLineType()) Outline->SetLineType(lt);
  Outline->SetLineTypeScale(GetLineTypeScale());
  Outline->SetVisible(IsDrawn() && GetOpacity() > 0);
}

void TkxSVGContainer::fillStep(std::vector<TkxDXFEntity*>& Outlines, bool AtStart) {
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
      const TFPoint a = pts->GetPoint(0), z = pts->GetPoint(pts->GetCount() - 1);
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
  const double alpha = double(GetOpacity()) * GetFillOpacity();
  // A fill that lets nothing through paints nothing.
  if (alpha <= 0) return;
  auto* pp = new TkxCADPolyPolygon;
  bool any = false;
  for (TkxDXFEntity* o : Outlines) {
    if (isPointOrLine(o)) {
      if (GetStrokeColor() == svgColorByBlock) o->SetColorCAD(cadColor(fill.Color));
      continue;
    }
    const TFPointList* pts = outlinePoints(o);
    if (!pts || pts->GetCount() == 0) continue;
    auto l = std::make_unique<TF2DPointList>();
    TF2DPoint last{1e300, 1e300};
    for (int32_t i = 0; i < pts->GetCount(); ++i) {
      const TFPoint p = pts->GetPoint(i);
      if (l->GetCount() > 0 && std::fabs(p.X - last.X) <= 1e-9 && std::fabs(p.Y - last.Y) <= 1e-9) continue;
      last = {p.X, p.Y};
      l->Add(last);
    }
    const TF2DPoint first = l->GetPoint(0);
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
  pp->SetColorCAD(fill.Color == svgColorByBlock ? cadColor(c) : MakeColorCAD(1, c));
  Converter->Loads(pp);
  addToBlock(pp, AtStart);
}

void TkxSVGContainer::AddGeometry(TkxDXFEntity* Outline) {
  if (!Outline) return;
  StyleOutline(Outline);
  if (Converter) Converter->Loads(Outline);
  std::vector<TkxDXFEntity*> one{Outline};
  fillStep(one, false);
  if (GetStrokeColor() == svgColorNone)
    delete Outline;
  else
    addToBlock(Outline);
}

void TkxSVGContainer::AddGeometryList(std::vector<TkxDXFEntity*>& Outlines) {
  for (TkxDXFEntity* o : Outlines) {
    StyleOutline(o);
    if (Converter) Converter->Loads(o);
  }
  fillStep(Outlines, true);
  const bool none = GetStrokeColor() == svgColorNone;
  for (TkxDXFEntity* o : Outlines) {
    if (none)
      delete o;
    else
      addToBlock(o);
  }
  Outlines.clear();
}

// ---- leaves and shapes ----

void TkxSVGEntity::ClearGeometry() {
  OwnBlock->SetLoaded(false);
  OwnBlock->Clear(true);
}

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
  if (!(Radius > 0) || !(RadiusY > 0)) return;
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
  if (RX == 0 && RY == 0) {
    AddGeometry(newPolyline({{x, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}, {x + w, y, 0}}, true));
    return;
  }
  const double rx = RX != 0 ? RX : RY, ry = RY != 0 ? RY : RX;
  const std::vector<TFPoint> pts{{x + rx, y, 0},     {x + w - rx, y, 0}, {x + w, y + ry, 0}, {x + w, y + h - ry, 0},
                                 {x + w - rx, y + h, 0}, {x + rx, y + h, 0}, {x, y + h - ry, 0}, {x, y + ry, 0}};
  TkxDXFLWPolyline* p = newPolyline(pts, true);
  for (int k = 1; k < 8; k += 2) {
    const TFPoint& a = pts[size_t(k)];
    const TFPoint& b = pts[size_t((k + 1) % 8)];
    const double half = std::hypot(b.X - a.X, b.Y - a.Y) / 2;
    double bulge = 0;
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
  std::vector<TsvgSubpath> subpaths;
  TsvgFlattening f;
  if (Converter) {
    f.CircleParts = Converter->NumberOfPartsInCircle;
    f.SplineParts = Converter->NumberOfPartsInSpline;
  }
  LoadSVGPath(Records, f, subpaths);
  std::vector<TkxDXFEntity*> outlines;
  outlines.reserve(subpaths.size());
  for (const TsvgSubpath& s : subpaths) outlines.push_back(newPolyline(s.Points, s.Closed));
  if (!outlines.empty()) AddGeometryList(outlines);
}

// ---- groups ----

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
    ClipOutlines = s->ClipOutlines;
    ClipBox = s->ClipBox;
    Symbol = s->Symbol;
    ViewBox = s->ViewBox ? std::make_unique<TFlaggedQuad>(*s->ViewBox) : nullptr;
  }
}

void TkxSVGGroup::SetViewBox(const TFlaggedQuad& Box) {
  if (Box.C > 0 && Box.D > 0)
    ViewBox = std::make_unique<TFlaggedQuad>(Box);
  else
    ViewBox.reset();
}

void TkxSVGGroup::BuildGeometry() {
  OwnBlock->SetLoaded(false);
  SetVisible(!Symbol && IsDrawn());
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

TFMatrix TkxSVGGroup::GetSVGMatrix() const {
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
  const int ax = (align - 1) % 3, ay = (align - 1) / 3;  // 0 start, 1 middle, 2 end
  m.M[3][0] = (std::fabs(Width) - std::fabs(W) * s) * ax / 2;
  m.M[3][1] = (std::fabs(Height) - std::fabs(H) * s) * ay / 2;
  return m;
}

TFMatrix TkxSVGGroupDim::GetSVGMatrix() const {
  // A size scales the content only together with a view box: without one
  // the content keeps its own units, as in every SVG viewer.
  TFMatrix scale = IdentityMatrix;
  if (HasSize && ViewBox) scale = SvgViewportMatrix(ViewBox->Flag, ViewBox->C, ViewBox->D, Width, Height);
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

// ---- links and use ----

void TkxSVGLink::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGEntity::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGLink>(const_cast<TkxDXFEntity*>(Source))) {
    TargetId = s->TargetId;
    Target = s->Target;
  }
}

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

// A copy of Source with its content, placed under Parent; null when the
// budget of copies is spent.
TkxSVGContainer* copyContainer(const TkxSVGContainer* Source, TkxSVGContainer* Parent, TkxDXFConverter* C) {
  if (SvgCopyBudget <= 0) return nullptr;
  --SvgCopyBudget;
  auto* copy = static_cast<TkxSVGContainer*>(Source->GetClass().Create());
  copy->AssignEntity(Source);
  copy->ParentContainer = Parent;
  if (Source->GetOwnBlock() && kx_cast<TkxSVGGroup>(copy)) {
    TkxDXFBlock* from = Source->GetOwnBlock();
    for (int32_t i = 0; i < from->GetEntityCount(); ++i) {
      auto* child = kx_cast<TkxSVGContainer>(from->GetEntity(i));
      if (!child) continue;
      TkxSVGContainer* c = copyContainer(child, copy, C);
      if (!c) break;
      if (copy->AddEntity(c) < 0) delete c;
    }
  }
  C->Loads(copy);
  return copy;
}

}  // namespace svgentities

void TkxSVGUse::BuildGeometry() {
  if (!Target || !Converter) return;
  // A use that would copy itself or what holds it draws nothing.
  if (Target == this || isAncestor(Target, this) || useDepth >= kSvgMaxUseDepth) return;
  ++useDepth;
  struct TDepth {
    ~TDepth() { --useDepth; }
  } depth;
  TkxSVGContainer* copy = copyContainer(Target, this, Converter);
  if (!copy) return;
  copy->SetVisible(true);
  if (auto* g = kx_cast<TkxSVGGroup>(copy)) g->Symbol = false;
  // The copy is loaded once more now that it is visible.
  Converter->Loads(copy);
  addToBlock(copy);
}

TFMatrix TkxSVGUse::GetSVGMatrix() const {
  TFMatrix scale = IdentityMatrix;
  if (Target && OwnBlock->GetEntityCount() > 0 && Width * Height > 0) {
    bool scaled = false;
    const TFlaggedQuad* vb = nullptr;
    if (auto* g = kx_cast<TkxSVGGroup>(Target)) vb = g->GetViewBox();
    if (vb) {
      scaled = true;
    } else if (auto* d = kx_cast<TkxSVGGroupDim>(Target)) {
      scaled = d->Width * d->Height > 0;
    }
    if (scaled && vb) {
      scale = SvgViewportMatrix(vb->Flag, vb->C, vb->D, Width, Height);
    } else if (scaled) {
      double w, h;
      {
        TFRect b;
        OwnBlock->GetBox(b);
        w = b.Right - b.Left;
        h = b.Top - b.Bottom;
      }
      const double sx = std::fabs(w) <= 1e-9 ? 1 : std::fabs(Width / w);
      const double sy = std::fabs(h) <= 1e-9 ? 1 : std::fabs(Height / h);
      const double s = std::min(sx, sy);
      scale.M[0][0] = scale.M[1][1] = scale.M[2][2] = s;
    }
  }
  TFMatrix t = IdentityMatrix;
  t.M[3][0] = X;
  t.M[3][1] = Y;
  return SvgMultiply(SvgMultiply(scale, t), TkxSVGContainer::GetSVGMatrix());
}

// ---- texts ----

TkxSVGText::TkxSVGText() {
  Props.Fill.Color = svgColorByBlock;
  Props.FontFamily = "Arial";
  Props.FontSize = 12;
  Props.FontStyle = 0;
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
  std::string t = SvgTrim(S);
  std::string r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size();) {
    if (t.compare(i, 2, "&#") == 0) {
      const size_t semi = t.find(';', i);
      if (semi != std::string::npos && semi - i <= 10) {
        std::string num = t.substr(i + 2, semi - i - 2);
        uint32_t v = 0;
        bool ok = !num.empty();
        if (ok && (num[0] == 'x' || num[0] == 'X')) {
          num.erase(0, 1);
          ok = !num.empty() && num.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
          if (ok) v = uint32_t(std::stoul(num, nullptr, 16));
        } else {
          ok = num.find_first_not_of("0123456789") == std::string::npos;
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

void TkxSVGText::BuildGeometry() {
  PieceBox = EmptyFRect;
  if (!Converter) return;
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
    std::vector<TF2DPoint> pos = Positions, off = Offsets;
    if (pos.empty()) pos.assign(off.size(), TF2DPoint{X, Y});
    if (off.empty()) off.assign(pos.size(), TF2DPoint{DX, DY});
    while (off.size() < pos.size()) off.push_back(off.back());
    // Characters are UTF-8 sequences.
    std::vector<std::string> chars;
    for (size_t i = 0; i < text.size();) {
      size_t n = 1;
      const auto b = uint8_t(text[i]);
      if (b >= 0xF0) n = 4;
      else if (b >= 0xE0) n = 3;
      else if (b >= 0xC0) n = 2;
      chars.push_back(text.substr(i, n));
      i += n;
    }
    for (size_t i = 0; i < chars.size(); ++i) {
      std::string piece = chars[i];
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
  const int32_t colour = fill.Kind == 0 ? fill.Color : stroke == svgColorNone ? 0 : stroke;
  if (colour == svgColorNone) return;
  // The style: the family, with a letter for each style flag.
  uint8_t flags = GetFontStyle();
  const uint8_t deco = GetTextDecoration();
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
      style->SetPrimaryFont(file.empty() ? std::string("arial.ttf") : file);
      style->TrueTypeName = GetFontFamily();
      style->FontStyle = uint8_t(flags & 3);
      Converter->Loads(style);
    }
  }
  const double height = std::fabs(std::round(double(GetFontSize())) * 96.0 / 72.0 * 0.5);
  std::vector<TkxDXFText*> texts;
  for (const TPiece& p : pieces) {
    auto* t = new TkxDXFText;
    t->SetStyle(style);
    t->SetPoint(p.At);
    t->SetText(p.Text);
    t->SetHeight(height);
    StyleOutline(t);
    t->SetColorCAD(cadColor(colour));
    // Drawn through the flip of the outermost svg element, a backward
    // text turned by half a turn reads normally.
    t->SetBackward(true);
    t->SetRotation(-180);
    Converter->Loads(t);
    TFRect b;
    t->GetBox(b);
    if (b.Right >= b.Left) {
      PieceBox.Left = std::min(PieceBox.Left, b.Left);
      PieceBox.Right = std::max(PieceBox.Right, b.Right);
      PieceBox.Bottom = std::min(PieceBox.Bottom, b.Bottom);
      PieceBox.Top = std::max(PieceBox.Top, b.Top);
    }
    texts.push_back(t);
  }
  const uint8_t anchor = GetTextAnchor();
  if (anchor != 0 && PieceBox.Right >= PieceBox.Left) {
    const double shift = (PieceBox.Right - PieceBox.Left) * (anchor == 1 ? 0.5 : 1.0);
    for (TkxDXFText* t : texts) {
      const TFPoint p = t->GetPoint();
      t->SetPoint({p.X - shift, p.Y, p.Z});
      Converter->Loads(t);
    }
    PieceBox.Left -= shift;
    PieceBox.Right -= shift;
  }
  for (TkxDXFText* t : texts) addToBlock(t);
}

const TkxClass& TkxSVGTextPath::TargetClass() const { return TkxSVGPath::ClassInfo; }

void TkxSVGTextPath::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGLink::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGTextPath>(const_cast<TkxDXFEntity*>(Source))) Text = s->Text;
}

void TkxSVGTextPath::BuildGeometry() {
  // The text starts at the beginning of its path, turned along the path's
  // first segment.
  auto* path = kx_cast<TkxSVGPath>(Target);
  if (!path || !Converter || SvgTrim(Text).empty()) return;
  std::vector<TsvgSubpath> subpaths;
  LoadSVGPath(path->Records, {}, subpaths);
  if (subpaths.empty() || subpaths[0].Points.empty()) return;
  const TFMatrix m = path->GetSVGMatrix();
  const auto& pts = subpaths[0].Points;
  const TFPoint a = SvgTransform(pts[0], m);
  TFPoint b = a;
  for (const TFPoint& p : pts) {
    b = SvgTransform(p, m);
    if (std::hypot(b.X - a.X, b.Y - a.Y) > 1e-9) break;
  }
  const int32_t colour = GetFill().Kind == 0 ? GetFill().Color : GetStrokeColor();
  if (colour == svgColorNone) return;
  auto* t = new TkxDXFText;
  t->SetStyle(Converter->StyleByName(GetFontFamily()));
  t->SetPoint(a);
  t->SetText(cadText(Text));
  t->SetHeight(std::fabs(std::round(double(GetFontSize())) * 96.0 / 72.0 * 0.5));
  StyleOutline(t);
  t->SetColorCAD(cadColor(colour));
  t->SetBackward(true);
  t->SetRotation(float(std::atan2(b.Y - a.Y, b.X - a.X) * 180 / Pi - 180));
  Converter->Loads(t);
  addToBlock(t);
}

// ---- images ----

TkxSVGImageEnt::TkxSVGImageEnt() { Props.StrokeColor = 0; }
TkxSVGImageEnt::~TkxSVGImageEnt() = default;

void TkxSVGImageEnt::AssignEntity(const TkxDXFEntity* Source) {
  TkxSVGRect::AssignEntity(Source);
  if (auto* s = kx_cast<TkxSVGImageEnt>(const_cast<TkxDXFEntity*>(Source))) Graphic = s->Graphic;
}

void TkxSVGImageEnt::BuildGeometry() {
  if (!Graphic || Graphic->Empty()) {
    TkxSVGRect::BuildGeometry();
    return;
  }
  auto* e = new TkxDXFImageEnt;
  e->SetGraphic(*Graphic);
  const double px = Graphic->Width, py = Graphic->Height;
  e->Point = {X, Y + Height, 0};
  e->UVector = {Width / px, 0, 0};
  e->VVector = {0, -Height / py, 0};
  e->Size = {px, py, 1};
  StyleOutline(e);
  if (Converter) Converter->Loads(e);
  addToBlock(e);
}

}  // namespace kv::cad
