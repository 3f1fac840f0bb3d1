#include "cad/readers/dxf/dxfhatches.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "cad/entities/kinds/kxboundary.h"
#include "cad/entities/kinds/kxhatch.h"
#include "cad/readers/dxf/dxfshared.h"

namespace kv::cad {

namespace dxfhatches {

using dxfshared::make;

// A dash count only reserves room; the dashes themselves come one by one.
constexpr int32_t MaxReservedDashes = 1024;

}  // namespace dxfhatches

using namespace dxfhatches;

void RegisterDXFHatchReaders() {
  static const bool done = [] {
    RegisterDXFObject("HATCH", &TkxCADHatch::ClassInfo, &make<TdxfHatch>);
    RegisterDXFObject("MPOLYGON", &TkxCADMPolygon::ClassInfo, &make<TdxfHatch>);
    return true;
  }();
  (void)done;
}

TkxCADCurvePolygon* TdxfHatch::area() const { return kx_cast<TkxCADCurvePolygon>(Entity); }

bool TdxfHatch::isMPolygon() const { return kx_cast<TkxCADMPolygon>(Entity) != nullptr; }

Tkx2DCurve* TdxfHatch::currentEdge() const {
  TkxCADCurvePolygon* a = area();
  if (!a || !Path) return nullptr;
  Tkx2DBoundaryList* last = a->GetLastBoundary();
  if (!last || last->GetCount() == 0) return nullptr;
  return last->GetCurve(last->GetCount() - 1);
}

TkxHatchPatternLine* TdxfHatch::lastPatternLine() const {
  auto* h = kx_cast<TkxCADHatch>(Entity);
  if (!h || h->PatternLines.empty()) return nullptr;
  return h->PatternLines.back().get();
}

void TdxfHatch::newEdge(TdxfReader& R, int32_t Kind) {
  TkxCADCurvePolygon* a = area();
  if (!a) return;
  if (!Path) Path = a->AddBoundary(PathFlags);
  if (!Path) return;
  Tkx2DCurve* edge = nullptr;
  if (isMPolygon()) {
    auto* p = new Tkx2DPolyline;
    p->SetClosed(true);
    edge = p;
  } else {
    FitDataState = -2;
    switch (Kind) {
      case 0: edge = new Tkx2DPolyline; break;
      case 1:
        if (PathFlags & 2) edge = new Tkx2DPolyline;
        else edge = new Tkx2DLine;
        break;
      case 2: edge = new Tkx2DArc; break;
      case 3: edge = new Tkx2DEllipse; break;
      case 4:
        edge = new Tkx2DSpline;
        if (R.GetConverter().GetHeadVarStruct().Version > 8) FitDataState = -1;
        break;
      default: break;
    }
  }
  if (edge) Path->AddCurve(edge);
}

void TdxfHatch::ReadProperty(TdxfReader& R) {
  TdxfEntity::ReadProperty(R);
  TkxCADCurvePolygon* a = area();
  if (!a) return;
  const int32_t c = R.Code;
  const bool mpolygon = isMPolygon();
  Tkx2DCurve* edge = currentEdge();
  auto* hatch = kx_cast<TkxCADHatch>(a);
  switch (c) {
    case 10:
    case 20:
    case 30: {
      if (PathCount == 0) {
        if (c == 30) a->SetElevation({0, 0, R.GetFloat()});
        break;
      }
      if (!edge || c == 30) break;
      const double v = R.GetFloat();
      if (auto* p = kx_cast<Tkx2DPolyline>(edge)) {
        if (c == 10) p->AddVertex({v, 0});
        else if (TF2DPoint* last = p->GetLastVertex()) last->Y = v;
      } else if (auto* s = kx_cast<Tkx2DSpline>(edge)) {
        if (c == 10) s->AddControlPoint({v, 0});
        else if (TF2DPoint* last = s->GetLastControlPoint()) last->Y = v;
      } else if (auto* arc = kx_cast<Tkx2DArc>(edge)) {
        (c == 10 ? arc->Center.X : arc->Center.Y) = v;
      } else if (auto* l = kx_cast<Tkx2DLine>(edge)) {
        (c == 10 ? l->StartPoint.X : l->StartPoint.Y) = v;
      }
      break;
    }
    case 11:
    case 21: {
      if (mpolygon || !edge) break;
      const double v = R.GetFloat();
      if (auto* e = kx_cast<Tkx2DEllipse>(edge)) (c == 11 ? e->MajorPoint.X : e->MajorPoint.Y) = v;
      else if (auto* l = kx_cast<Tkx2DLine>(edge)) (c == 11 ? l->EndPoint.X : l->EndPoint.Y) = v;
      break;
    }
    case 40:
      if (!edge) break;
      if (auto* arc = kx_cast<Tkx2DArc>(edge)) arc->Radius = R.GetFloat();
      else if (auto* s = kx_cast<Tkx2DSpline>(edge)) s->AddKnot(float(R.GetFloat()));
      break;
    case 41:
      if (hatch) hatch->PatternScale = R.GetFloat();
      break;
    case 42:
      if (!edge) break;
      if (auto* p = kx_cast<Tkx2DPolyline>(edge)) p->AddBulge(float(R.GetFloat()));
      else if (auto* s = kx_cast<Tkx2DSpline>(edge)) s->AddWeight(float(R.GetFloat()));
      break;
    case 43:
    case 44:
    case 45:
    case 46:
      if (TkxHatchPatternLine* l = lastPatternLine()) {
        const double v = R.GetFloat();
        if (c == 43) l->BasePoint.X = v;
        else if (c == 44) l->BasePoint.Y = v;
        else if (c == 45) l->Offset.X = v;
        else l->Offset.Y = v;
      }
      break;
    case 49:
      if (TkxHatchPatternLine* l = lastPatternLine()) {
        if (!l->Dashes) l->Dashes = std::make_unique<TkxDoubleList>();
        l->Dashes->Add(R.GetFloat());
      }
      break;
    case 50:
    case 51:
      if (auto* arc = kx_cast<Tkx2DArc>(edge)) (c == 50 ? arc->StartParam : arc->EndParam) = R.GetFloat();
      break;
    case 52:
      if (hatch) hatch->PatternAngle = R.GetFloat();
      break;
    case 53:
      if (hatch) {
        auto l = std::make_unique<TkxHatchPatternLine>();
        l->Angle = R.GetFloat();
        hatch->PatternLines.push_back(std::move(l));
      }
      break;
    case 63:
      if (mpolygon) {
        a->SetFillColor(TkxColorCAD(0, R.GetInteger()));
      } else {
        a->SetGradientColor(int32_t(RGBColorsRead) + IndexColorsRead, TkxColorCAD(0, R.GetInteger()));
        if (IndexColorsRead < 255) ++IndexColorsRead;
      }
      break;
    case 72: newEdge(R, R.GetInteger()); break;
    case 73:
      if (mpolygon || !edge) break;
      if (auto* p = kx_cast<Tkx2DPolyline>(edge)) p->SetClosed(R.GetInteger() == 1);
      else if (auto* s = kx_cast<Tkx2DSpline>(edge)) s->SetRational(R.GetInteger() == 1);
      else if (auto* arc = kx_cast<Tkx2DArc>(edge)) arc->SetCounterClockWise(R.GetInteger() == 1);
      break;
    case 74:
      if (mpolygon || !edge) break;
      if (auto* s = kx_cast<Tkx2DSpline>(edge)) s->SetPeriodic(R.GetInteger() == 1);
      break;
    case 79:
      if (TkxHatchPatternLine* l = lastPatternLine()) {
        l->DashCount = R.GetInteger();
        l->HasDashes = l->DashCount > 0;
        if (l->DashCount > 0) {
          l->Dashes = std::make_unique<TkxDoubleList>();
          l->Dashes->SetCapacity(std::min(l->DashCount, MaxReservedDashes));
        }
      }
      break;
    case 91: PathCount = R.GetInteger(); break;
    case 92:
      PathFlags = R.GetInteger();
      Path = nullptr;
      break;
    case 93: EdgeCount = R.GetInteger(); break;
    case 94:
      if (mpolygon || !edge) break;
      if (auto* s = kx_cast<Tkx2DSpline>(edge)) s->SetDegree(R.GetInteger());
      break;
    case 97:
      if (FitDataState == -1) FitDataState = R.GetInteger();
      else Path = nullptr;
      break;
    case 421:
      if (!mpolygon) {
        a->SetGradientColor(RGBColorsRead, TkxColorCAD(1, SwapRedBlue(R.GetInteger())));
        if (RGBColorsRead < 255) ++RGBColorsRead;
      }
      break;
    case 450: NoGradient = R.GetInteger() == 0; break;
    case 460: a->SetGradientAngle(R.GetFloat() * 180.0 / M_PI); break;
    case 461: a->GradientCentered = std::fabs(R.GetFloat()) < 1e-6; break;
    case 470: a->SetGradientName(NoGradient ? std::string() : R.GetString()); break;
    default: break;
  }
}

void TdxfHatch::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  TkxCADCurvePolygon* a = area();
  if (!a) return;
  a->SetExtrusion(Extrusion);
  if (isMPolygon()) {
    a->SetOffset({Points[1].X, Points[1].Y});
    a->SetSolidFill(Int(71) & 1);
  }
  a->SetPatternName(Texts[1]);
  if (!isMPolygon() && kx_cast<TkxCADHatch>(a) && (Int(70) & 1)) {
    // A solid hatch is a plain curve polygon with the hatch's paths.
    auto* solid = new TkxCADCurvePolygon;
    solid->AssignWithHandle(a);
    TkxDXFEntity* old = Entity;
    const bool owned = OwnsEntity;
    Entity = solid;
    OwnsEntity = true;
    Path = nullptr;
    R.NotifyCreated(solid);
    if (owned) R.FreeEntity(old);
  }
}

}  // namespace kv::cad
