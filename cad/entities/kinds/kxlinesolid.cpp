#include "cad/entities/kinds/kxlinesolid.h"

#include <cmath>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxocs.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFLine, TkxKindsPenLine)
KX_CLASS_DEF(TkxDXFSolid, TkxDXFLine)
KX_CLASS_DEF(TkxDXFTrace, TkxDXFSolid)
KX_CLASS_DEF_NAMED(TkxDXF3dFace, TkxDXFSolid, "3DFACE")

namespace {
TFPoint raisedZ(const TFPoint& P, double T) { return {P.X, P.Y, P.Z + T}; }
}  // namespace

void TkxDXFLine::AddThicknessToBox(TFRect& Box) const {
  if (GetThickness() == 0) return;
  ExpandFRect(Box, raisedZ(Point, GetThickness()));
  ExpandFRect(Box, raisedZ(Point1, GetThickness()));
}

void TkxDXFLine::GetBox(TFRect& Box) const {
  SetBadRect(Box);
  ExpandFRect(Box, Point);
  ExpandFRect(Box, Point1);
  AddThicknessToBox(Box);
}

bool TkxDXFLine::EnumPoints(bool AllCorners, const std::function<void(const TFPoint&)>& Proc) const {
  if (GetThickness() != 0) return TkxKindsPenLine::EnumPoints(AllCorners, Proc);
  Proc(Point);
  Proc(Point1);
  return true;
}

void TkxDXFLine::AssignEntity(const TkxDXFEntity* Source) {
  TkxKindsPenLine::AssignEntity(Source);
  if (auto* s = dynamic_cast<const TkxDXFLine*>(Source)) Point1 = s->Point1;
}

double TkxDXFLine::GetLength() const {
  const double d = DistanceFPointSqr(Point, Point1);
  return d <= 1e-9 ? 0 : std::sqrt(d);
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFLine::CreatePropertyList() const {
  auto l = TkxKindsPenLine::CreatePropertyList();
  l->Add(std::make_unique<TkxPoint1>(Point1));
  l->Add(std::make_unique<TkxLength>(GetLength()));
  return l;
}

bool TkxDXFLine::ApplyProperty(TkxObject& Prop) {
  if (auto* p = kx_cast<TkxPoint1>(&Prop)) {
    p->MergeInto(Point1, Point1);
    return true;
  }
  return TkxKindsPenLine::ApplyProperty(Prop);
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFSolid::CreatePropertyList() const {
  auto l = TkxDXFLine::CreatePropertyList();
  l->Add(std::make_unique<TkxPoint2>(Point2));
  l->Add(std::make_unique<TkxPoint3>(Point3));
  return l;
}

bool TkxDXFSolid::ApplyProperty(TkxObject& Prop) {
  if (auto* p = kx_cast<TkxPoint2>(&Prop)) {
    p->MergeInto(Point2, Point2);
    return true;
  }
  if (auto* p = kx_cast<TkxPoint3>(&Prop)) {
    p->MergeInto(Point3, Point3);
    return true;
  }
  return TkxDXFLine::ApplyProperty(Prop);
}

TkxDXFSolid::~TkxDXFSolid() = default;

void TkxDXFSolid::GetCorners(std::array<TFPoint, 4>& C) const {
  if (Outline)
    C = *Outline;
  else
    C = {Point, Point1, Point3, Point2};
}

void TkxDXFSolid::GetBox(TFRect& Box) const {
  if (!Outline) {
    TkxDXFLine::GetBox(Box);
    ExpandFRect(Box, Point2);
    ExpandFRect(Box, Point3);
    if (GetThickness() != 0) {
      ExpandFRect(Box, raisedZ(Point2, GetThickness()));
      ExpandFRect(Box, raisedZ(Point3, GetThickness()));
    }
    return;
  }
  SetBadRect(Box);
  for (const auto& p : *Outline) {
    ExpandFRect(Box, p);
    if (GetThickness() != 0) ExpandFRect(Box, raisedZ(p, GetThickness()));
  }
}

bool TkxDXFSolid::EnumPoints(bool AllCorners, const std::function<void(const TFPoint&)>& Proc) const {
  if (Outline) {
    for (const auto& p : *Outline) Proc(p);
    return true;
  }
  const bool r = TkxDXFLine::EnumPoints(AllCorners, Proc);
  Proc(Point3);
  Proc(Point2);
  return r;
}

void TkxDXFSolid::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFLine::AssignEntity(Source);
  if (auto* s = dynamic_cast<const TkxDXFSolid*>(Source)) {
    Point2 = s->Point2;
    Point3 = s->Point3;
  }
  Outline.reset();
}

void TkxDXFSolid::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFLine::Loaded(AConverter);
  if (!HasExtrusion()) {
    Outline.reset();
    return;
  }
  if (!Outline) Outline = std::make_unique<std::array<TFPoint, 4>>();
  const TFPoint n = GetExtrusion();
  const TFPoint src[4] = {Point, Point1, Point3, Point2};
  for (int i = 0; i < 4; ++i) CopyPointOCSToWCS(src[i], n, (*Outline)[i]);
}

}  // namespace kv::cad
