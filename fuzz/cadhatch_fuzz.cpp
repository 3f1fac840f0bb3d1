// Hatches as a drawing brings them: boundary paths of lines, arcs,
// ellipses, polylines with bulges and splines, pattern lines with dashes,
// fill kinds, angles and scales, with any numbers (not-a-number, infinite,
// huge and tiny among them). Loading must end, keep the pattern output in
// pairs and within the memory limit, and close every loop.
#include <cmath>
#include <cstdint>
#include <limits>

#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/model/kxconverter.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

namespace {

// A read past the end gives 0 and leaves Pos alone, so even a short input builds a complete hatch:
// empty data makes one path with no edges, no pattern lines and no options.
struct Leser {
  const uint8_t* Data;
  size_t Size;
  size_t Pos = 0;
  uint8_t byte() { return Pos < Size ? Data[Pos++] : 0; }
  // One byte usually makes one number, so small inputs reach the extreme values quickly. Ordinary
  // bytes are signed quarters from -32 to 31.75: 0x06 gives 1.5, 0xF9 gives -1.75. Only 0xFA takes
  // a second byte.
  double zahl() {
    const uint8_t b = byte();
    switch (b) {
      case 0xFF: return std::numeric_limits<double>::quiet_NaN();
      case 0xFE: return std::numeric_limits<double>::infinity();
      case 0xFD: return -std::numeric_limits<double>::infinity();
      case 0xFC: return 1e300;
      case 0xFB: return 1e-300;
      case 0xFA: return 1e6 + byte();
      default: return double(int8_t(b)) / 4.0;
    }
  }
  kv::cad::TF2DPoint punkt() {
    const double x = zahl();
    return {x, zahl()};
  }
};

kv::cad::Tkx2DCurve* kante(Leser& L) {
  using namespace kv::cad;
  switch (L.byte() % 5) {
    case 0: {
      auto* l = new Tkx2DLine();
      l->SetStartPoint(L.punkt());
      l->SetEndPoint(L.punkt());
      return l;
    }
    case 1:
    case 2: {
      // Reads the kind byte again, as two cases share this branch: 6 gives an arc, 7 an ellipse.
      // Pos is at least 1 here, because exhausted data yields 0 and lands in case 0.
      Tkx2DArc* a = L.Data[L.Pos - 1] % 5 == 1 ? new Tkx2DArc() : new Tkx2DEllipse();
      a->Center = L.punkt();
      a->Radius = L.zahl();
      // The factor stretches ordinary numbers to -384 to 381, in steps of 3.
      a->StartParam = L.zahl() * 12;
      a->EndParam = L.zahl() * 12;
      a->Flags = L.byte() & 3;
      if (auto* e = kx_cast<Tkx2DEllipse>(a)) e->MajorPoint = L.punkt();
      return a;
    }
    case 3: {
      auto* p = new Tkx2DPolyline();
      const int n = L.byte() % 9;
      for (int i = 0; i < n; ++i) {
        p->AddVertex(L.punkt());
        // Bulges are optional per vertex, so the polyline may hold fewer bulges than vertices.
        if (L.byte() & 1) p->AddBulge(L.zahl() / 8);
      }
      p->SetClosed(L.byte() & 1);
      return p;
    }
    default: {
      auto* s = new Tkx2DSpline();
      s->SetDegree(L.byte() % 11);
      s->SetRational(L.byte() & 1);
      // The three counts are drawn independently of each other and of the degree, so mismatched
      // splines occur too.
      const int n = L.byte() % 9, k = L.byte() % 14, w = L.byte() % 9;
      for (int i = 0; i < n; ++i) s->AddControlPoint(L.punkt());
      double knot = 0;
      // Steps of 0 to 2 keep the knots from descending but allow repeated ones.
      for (int i = 0; i < k; ++i) s->AddKnot(knot += (L.byte() % 3));
      for (int i = 0; i < w; ++i) s->AddWeight(1 + (L.byte() % 4));
      return s;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  Leser l{data, size};
  TkxDXFConverter conv;
  TkxCADHatch h;
  const int pfade = 1 + l.byte() % 4;
  for (int p = 0; p < pfade; ++p) {
    auto* b = h.AddBoundary(l.byte());
    const int kanten = l.byte() % 7;
    for (int k = 0; k < kanten; ++k) b->AddCurve(kante(l));
  }
  const int muster = l.byte() % 4;
  for (int m = 0; m < muster; ++m) {
    auto* r = h.AddPatternLine({l.zahl(), l.zahl(), 0}, 0, l.zahl() * 12);
    r->Offset = {l.zahl(), l.zahl(), 0};
    std::vector<double> striche;
    const int n = l.byte() % 6;
    for (int i = 0; i < n; ++i) striche.push_back(l.zahl());
    r->SetDashes(striche);
  }
  const uint8_t art = l.byte();
  // The style comes from the whole byte, flag bits included: 0x10 gives style 6. A clear flag
  // leaves the hatch's own setting.
  if (art & 0x10) h.SetHatchStyle(uint8_t(art % 10));
  if (art & 0x20) h.SetPatternScale(l.zahl());
  if (art & 0x40) h.SetPatternAngle(l.zahl() * 12);
  h.Loaded(&conv);

  const TFPointList& aus = h.GetPatternOutput();
  pruefe(aus.GetCount() % 2 == 0);
  pruefe(aus.GetCount() <= 2 * HatchPointLimit);
  for (int32_t i = 0; i < h.GetPolygonCount(); ++i) {
    const TF2DPointList* p = h.GetPolygon(i);
    pruefe(p != nullptr);
    // An empty polygon has no first or last point to compare.
    if (p->GetCount() == 0) continue;
    // Equal infinite ends pass as well, since their difference is not a number and both
    // comparisons are false.
    const TF2DPoint a = p->GetFirst(), z = p->GetLast();
    // Closed, unless a coordinate is not a number.
    pruefe(!(std::fabs(a.X - z.X) > 1e-9 || std::fabs(a.Y - z.Y) > 1e-9));
  }
  // A copy loads again.
  TkxCADHatch kopie;
  kopie.AssignEntity(&h);
  kopie.Loaded(&conv);
  pruefe(kopie.GetPatternOutput().GetCount() % 2 == 0);
  return 0;
}
