#include "cad/readers/dxf/dxfacis.h"

#include "cad/entities/kinds/kxacis.h"

namespace kv::cad {

namespace dxfacis {

TdxfObject* makeACIS() { return new TdxfACIS; }
TdxfObject* makeRecord() { return new TdxfACDSRecord; }

int hexDigit(char C) {
  return C >= '0' && C <= '9' ? C - '0' : C >= 'A' && C <= 'F' ? C - 'A' + 10 : C >= 'a' && C <= 'f' ? C - 'a' + 10 : -1;
}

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

void TdxfACDSRecord::ReadProperty(TdxfReader& R) {
  switch (R.Code) {
    case 320:
      Solid = R.GetHandle();
      return;
    case 2:
      if (R.GetString() == "ASM_Data") IsASMData = true;
      return;
    case 310: {
      if (!IsASMData) return;
      const std::string hex = R.GetString();
      if (Bytes.size() + hex.size() / 2 > dxfacis::kMaxModelerData) return;
      // Two digits a byte; an invalid pair gives 0, an odd last digit is dropped.
      for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int a = dxfacis::hexDigit(hex[i]), b = dxfacis::hexDigit(hex[i + 1]);
        Bytes += char(a < 0 || b < 0 ? 0 : a * 16 + b);
      }
      return;
    }
    default:
      TdxfObject::ReadProperty(R);
  }
}

void TdxfACDSRecord::Apply(TdxfReader& R) {
  if (!IsASMData || Bytes.empty() || !Solid) return;
  auto* e = kx_cast<TkxDXFACISEntity>(R.EntryByHandle(Solid));
  if (!e || !e->GetModelerData().empty()) return;
  e->LoadModelerDataFromBuffer(Bytes.data(), Bytes.size(), 0);
  if (!e->GetModelerData().empty()) e->Loaded(&R.GetConverter());
}

void RegisterDXFACISReaders() {
  static const bool done = [] {
    RegisterDXFObject("REGION", &TkxDXFRegion::ClassInfo, &dxfacis::makeACIS);
    RegisterDXFObject("3DSOLID", &TkxDXF3dSolid::ClassInfo, &dxfacis::makeACIS);
    RegisterDXFObject("BODY", &TkxDXFBody::ClassInfo, &dxfacis::makeACIS);
    RegisterDXFObject("SURFACE", &TkxDXFRegion::ClassInfo, &dxfacis::makeACIS);
    RegisterDXFObject("PLANESURFACE", &TkxDXFRegion::ClassInfo, &dxfacis::makeACIS);
    RegisterDXFObject("ACDSRECORD", nullptr, &dxfacis::makeRecord);
    return true;
  }();
  (void)done;
}

}  // namespace kv::cad
