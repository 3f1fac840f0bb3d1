#include "cad/readers/dxf/dxfentities.h"

#include <algorithm>
#include <cmath>

#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxhelix.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxsplines.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/readers/dxf/dxfacis.h"
#include "cad/readers/dxf/dxfblocks.h"
#include "cad/readers/dxf/dxfshared.h"
#include "cad/readers/dxf/dxftexts.h"

namespace kv::cad {

namespace dxfentities {

using dxfshared::make;



}  // namespace dxfentities

using namespace dxfentities;

float DXFSingle(double V) {
  if (std::isnan(V)) return 0.0f;
  return float(std::clamp(V, -3.4e38, 3.4e38));
}

void RegisterDXFEntityReaders() {
  static const bool done = [] {
    RegisterDXFObject("VERTEX", &TkxDXFVertex::ClassInfo, &make<TdxfVertex>);
    RegisterDXFObject("LINE", &TkxDXFLine::ClassInfo, &make<TdxfLine>);
    RegisterDXFObject("3DLINE", &TkxDXFLine::ClassInfo, &make<TdxfLine>);
    RegisterDXFObject("SOLID", &TkxDXFSolid::ClassInfo, &make<TdxfSolid>);
    RegisterDXFObject("TRACE", &TkxDXFTrace::ClassInfo, &make<TdxfTrace>);
    RegisterDXFObject("3DFACE", &TkxDXF3dFace::ClassInfo, &make<TdxfFace>);
    RegisterDXFObject("POINT", &TkxDXFPoint::ClassInfo, &make<TdxfPoint>);
    RegisterDXFObject("CIRCLE", &TkxDXFCircle::ClassInfo, &make<TdxfCircle>);
    RegisterDXFObject("ARC", &TkxDXFArc::ClassInfo, &make<TdxfArc>);
    RegisterDXFObject("ELLIPSE", &TkxDXFEllipse::ClassInfo, &make<TdxfEllipse>);
    RegisterDXFObject("POLYLINE", &TkxDXFPolyline::ClassInfo, &make<TdxfPolyLine>);
    RegisterDXFObject("LWPOLYLINE", &TkxDXFLWPolyline::ClassInfo, &make<TdxfLWPline>);
    RegisterDXFObject("SPLINE", &TkxDXFSpline::ClassInfo, &make<TdxfSpline>);
    RegisterDXFObject("HELIX", &TkxCADHelix::ClassInfo, &make<TdxfHelix>);
    RegisterDXFTextReaders();
    RegisterDXFBlockReaders();
    RegisterDXFACISReaders();
    return true;
  }();
  (void)done;
}

// ---------------------------------------------------------------- lines

void TdxfLine::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* l = kx_cast<TkxDXFLine>(Entity);
  if (!l) return;
  l->SetPoint(Points[0]);
  l->Point1 = Points[1];
  l->SetExtrusion(Extrusion);
  l->SetThickness(Thickness);
}

void TdxfSolid::Apply(TdxfReader& R) {
  TdxfLine::Apply(R);
  if (auto* s = kx_cast<TkxDXFSolid>(Entity)) {
    s->SetPoint2(Points[2]);
    s->SetPoint3(Points[3]);
  }
}

void TdxfFace::Apply(TdxfReader& R) {
  TdxfSolid::Apply(R);
  if (auto* f = kx_cast<TkxDXF3dFace>(Entity)) f->InvisibleEdges = Int(70);
}

void TdxfPoint::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* p = kx_cast<TkxDXFPoint>(Entity);
  if (!p) return;
  p->SetPoint(Points[0]);
  p->SetExtrusion(Extrusion);
  p->SetThickness(Thickness);
}

// ---------------------------------------------------------------- curves

void TdxfBasePolyLine::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* p = kx_cast<TkxCADBasePolyline>(Entity);
  if (!p) return;
  p->SetExtrusion(Extrusion);
  p->SetThickness(Thickness);
  p->SetLineTypeScale(Float(48));
  p->SetFlags32(uint32_t(Int(70)));
  p->SetClosed(Int(70) & 1);
}

void TdxfCircle::Apply(TdxfReader& R) {
  TdxfBasePolyLine::Apply(R);
  auto* c = kx_cast<TkxDXFCircle>(Entity);
  if (!c) return;
  c->SetPoint(Points[0]);
  c->SetRadius(Float(40) > 1e-9 ? Float(40) : 1.0);
}

void TdxfArc::Apply(TdxfReader& R) {
  TdxfCircle::Apply(R);
  if (auto* a = kx_cast<TkxDXFArc>(Entity)) {
    a->SetStartAngle(Float(50));
    a->SetEndAngle(Float(51));
  }
}

void TdxfEllipse::Apply(TdxfReader& R) {
  Floats[50 - 40] = Float(41) * (180.0 / 3.14159265358979323846);
  Floats[51 - 40] = Float(42) * (180.0 / 3.14159265358979323846);
  TdxfArc::Apply(R);
  if (auto* e = kx_cast<TkxDXFEllipse>(Entity)) {
    e->SetMajorAxis(Points[1]);
    e->SetRatio(Float(40));
  }
}

// ---------------------------------------------------------------- polylines

void TdxfPolyLine::Apply(TdxfReader& R) {
  TdxfBasePolyLine::Apply(R);
  if (auto* p = kx_cast<TkxDXFPolyline>(Entity)) {
    p->StartWidth = DXFSingle(Float(40));
    p->EndWidth = DXFSingle(Float(41));
    p->ConstantWidth = DXFSingle(Float(43));
    if (Int(73) != 0) Ints[71 - 60] = Int(73);
    if (Int(74) != 0) Ints[72 - 60] = Int(74);
    p->MCount = Int(71);
    p->NCount = Int(72);
  }
  ApplyFinish(R);
}

void TdxfPolyLine::ApplyFinish(TdxfReader&) {
  if (auto* p = kx_cast<TkxCADBasePolyline>(Entity)) p->SetElevation(Points[0].Z);
}

void TdxfLWPline::addVertex() {
  VertexPending = 0;
  auto* p = kx_cast<TkxDXFPolyline>(Entity);
  if (p) {
    auto* v = new TkxDXFVertex;
    v->Point = TFPoint{Points[0].X, Points[0].Y, Elevation};
    v->StartWidth = Float(40);
    v->EndWidth = Float(41);
    v->Bulge = Float(42);
    if (p->AddEntity(v) < 0) delete v;
  }
  Floats[40 - 40] = Floats[41 - 40] = Floats[42 - 40] = 0;
}

void TdxfLWPline::ReadProperty(TdxfReader& R) {
  if (R.Code == 10) {
    if (VertexPending) addVertex();
    VertexPending = 1;
  }
  TdxfPolyLine::ReadProperty(R);
}

void TdxfLWPline::Apply(TdxfReader& R) {
  if (VertexPending) addVertex();
  TdxfPolyLine::Apply(R);
  ReadsChildren = false;
}

void TdxfLWPline::ApplyFinish(TdxfReader&) {
  if (auto* p = kx_cast<TkxCADBasePolyline>(Entity)) p->SetElevation(Elevation);
}

void TdxfVertex::ReadProperty(TdxfReader& R) {
  const int32_t c = R.Code;
  if (c >= 71 && c <= 74) {
    if (auto* v = kx_cast<TkxDXFVertex>(Entity)) v->EnsureFaceRecord()[c - 71] = R.GetInteger();
    return;
  }
  TdxfEntity::ReadProperty(R);
}

void TdxfVertex::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  ReadsChildren = false;
  auto* v = kx_cast<TkxDXFVertex>(Entity);
  if (!v) return;
  v->Point = Points[0];
  v->StartWidth = Float(40);
  v->EndWidth = Float(41);
  v->Bulge = Float(42);
  v->Flags = uint8_t(Int(70) & 0xFF);
}

// ---------------------------------------------------------------- splines

void TdxfSpline::addPendingPoints() {
  auto* s = kx_cast<TkxDXFSpline>(Entity);
  if (ControlPointPending && s) s->ControlPoints.Add(Points[0]);
  if (FitPointPending && s) s->FitPoints.Add(Points[1]);
  ControlPointPending = FitPointPending = 0;
}

void TdxfSpline::ReadProperty(TdxfReader& R) {
  auto* s = kx_cast<TkxDXFSpline>(Entity);
  switch (R.Code) {
    case 10:
      if (ControlPointPending && s) s->ControlPoints.Add(Points[0]);
      ControlPointPending = 1;
      break;
    case 11:
      if (FitPointPending && s) s->FitPoints.Add(Points[1]);
      FitPointPending = 1;
      break;
    case 40:
      if (s) s->AddKnot(DXFSingle(R.GetFloat()));
      break;
    case 41:
      if (s) s->AddWeight(DXFSingle(R.GetFloat()));
      break;
    default: break;
  }
  TdxfEntity::ReadProperty(R);
}

void TdxfSpline::Apply(TdxfReader& R) {
  addPendingPoints();
  TdxfBasePolyLine::Apply(R);
  if (auto* s = kx_cast<TkxDXFSpline>(Entity)) {
    s->StartTangent = Points[2];
    s->EndTangent = Points[3];
  }
  ApplyFinish(R);
}

void TdxfSpline::ApplyFinish(TdxfReader&) {
  if (auto* s = kx_cast<TkxDXFSpline>(Entity)) s->SetDegree(uint8_t(Int(71)));
}

void TdxfHelix::ReadProperty(TdxfReader& R) {
  if (R.Code == 100 && R.GetString() == "AcDbHelix") {
    addPendingPoints();
    InHelixPart = 1;
  }
  if (InHelixPart) {
    ControlPointPending = FitPointPending = 0;
    auto* h = kx_cast<TkxCADHelix>(Entity);
    if (R.Code == 40) {
      if (h) h->Radius = R.GetFloat();
      return;
    }
    if (R.Code == 290) {
      if (h) h->Clockwise = R.GetInteger() == 0;
      return;
    }
  }
  TdxfSpline::ReadProperty(R);
}

void TdxfHelix::Apply(TdxfReader& R) {
  // The axis point and the start point of the helix part are no spline points.
  if (InHelixPart) ControlPointPending = FitPointPending = 0;
  TdxfSpline::Apply(R);
  if (auto* h = kx_cast<TkxCADHelix>(Entity)) {
    h->SetPoint(Points[0]);
    h->StartPoint = Points[1];
    h->Turns = Float(41);
    h->TurnHeight = Float(42);
  }
}

}  // namespace kv::cad
