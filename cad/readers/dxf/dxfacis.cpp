#include "cad/readers/dxf/dxfacis.h"

#include "cad/entities/kinds/kxacis.h"

namespace kv::cad {

namespace dxfacis {

TdxfObject* makeACIS() { return new TdxfACIS; }

// ACIS data beyond this is not taken (a damaged file must not fill the memory).
constexpr std::size_t kMaxModelerData = std::size_t(256) << 20;

}  // namespace dxfacis

void TdxfACIS::ReadProperty(TdxfReader& R) {
  if (R.Code == 1 || R.Code == 3) {
    const std::string s = R.GetString();
    if (ModelerData.size() + s.size() <= dxfacis::kMaxModelerData) ModelerData += s;
    return;
  }
  TdxfPenLine::ReadProperty(R);
}

void TdxfACIS::Apply(TdxfReader& R) {
  TdxfPenLine::Apply(R);
  if (auto* e = kx_cast<TkxDXFACISEntity>(Entity)) {
    e->SetModelerData(ModelerData);
    e->SetExtrusion(Extrusion);
  }
}

void RegisterDXFACISReaders() {
  static const bool done = [] {
    RegisterDXFObject("REGION", &TkxDXFRegion::ClassInfo, &dxfacis::makeACIS);
    RegisterDXFObject("3DSOLID", &TkxDXF3dSolid::ClassInfo, &dxfacis::makeACIS);
    RegisterDXFObject("BODY", &TkxDXFBody::ClassInfo, &dxfacis::makeACIS);
    RegisterDXFObject("SURFACE", &TkxDXFRegion::ClassInfo, &dxfacis::makeACIS);
    RegisterDXFObject("PLANESURFACE", &TkxDXFRegion::ClassInfo, &dxfacis::makeACIS);
    return true;
  }();
  (void)done;
}

}  // namespace kv::cad
