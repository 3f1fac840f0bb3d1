#include "cad/readers/dxf/dxfimages.h"

#include <algorithm>
#include <cstring>

#include "cad/entities/kinds/kxpolypolygon.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"
#include "cad/readers/dxf/dxfproxygraphics.h"

namespace kv::cad {

namespace dxfimages {

template <class R>
TdxfObject* neuerBildLeser() {
  return new R;
}

int hexWert(char C) {
  return C >= '0' && C <= '9' ? C - '0' : C >= 'A' && C <= 'F' ? C - 'A' + 10 : C >= 'a' && C <= 'f' ? C - 'a' + 10 : -1;
}

// Embedded data beyond this is not taken: a damaged file must not fill the
// memory.
constexpr std::size_t kMaxEmbedded = std::size_t(256) << 20;

// The proxies read wait under this key until the end of the read (an
// entity freed meanwhile leaves an empty place).
constexpr uint64_t ProxyKey = 0x9B0C700000000001ull;

void resolveProxies(TdxfReader& R) {
  std::vector<TkxDXFEntity*> proxies;
  for (TkxDXFEntity* e : R.WaitingList(ProxyKey))
    if (e) proxies.push_back(e);
  ResolveProxyAttributes(R.GetConverter(), proxies);
}

}  // namespace dxfimages

using namespace dxfimages;

void AppendDXFHexBytes(std::string_view Hex, std::vector<uint8_t>& Bytes, std::size_t Limit) {
  if (Bytes.size() >= Limit || Bytes.size() + Hex.size() / 2 > Limit) return;
  // The data comes a line at a time: the buffer grows by half its size at
  // least, so that a frame of many lines is copied a few times, not once a
  // line.
  if (const std::size_t n = Bytes.size() + Hex.size() / 2; n > Bytes.capacity())
    Bytes.reserve(std::min(Limit, std::max(n, Bytes.capacity() + Bytes.capacity() / 2)));
  for (std::size_t i = 0; i + 1 < Hex.size(); i += 2) {
    const int a = hexWert(Hex[i]), b = hexWert(Hex[i + 1]);
    Bytes.push_back(uint8_t(a < 0 || b < 0 ? 0 : a * 16 + b));
  }
}

void RegisterDXFImageReaders() {
  static const bool done = [] {
    RegisterDXFObject("WIPEOUT", &TkxCADWipeout::ClassInfo, &neuerBildLeser<TdxfWipeout>);
    RegisterDXFObject("IMAGE", &TkxDXFImageEnt::ClassInfo, &neuerBildLeser<TdxfImageEnt>);
    RegisterDXFObject("IMAGEDEF", &TkxDXFImageDef::ClassInfo, &neuerBildLeser<TdxfImageDef>);
    RegisterDXFObject("WIPEOUTVARIABLES", nullptr, &neuerBildLeser<TdxfWipeoutVars>);
    RegisterDXFObject("RASTERVARIABLES", &TkxCADRasterVariables::ClassInfo, &neuerBildLeser<TdxfRasterVariables>);
    RegisterDXFObject("OLEFRAME", &TkxDXFOle2Frame::ClassInfo, &neuerBildLeser<TdxfOLE>);
    RegisterDXFObject("OLE2FRAME", &TkxDXFOle2Frame::ClassInfo, &neuerBildLeser<TdxfOLE>);
    RegisterDXFObject("ACAD_PROXY_ENTITY", &TkxDXFProxy::ClassInfo, &neuerBildLeser<TdxfProxy>);
    RegisterDXFObject("MESH", &TkxDXFProxy::ClassInfo, &neuerBildLeser<TdxfProxy>);
    return true;
  }();
  (void)done;
}

// ---------------------------------------------------------------- WIPEOUT, IMAGE

void TdxfWipeout::ReadProperty(TdxfReader& R) {
  TdxfEntity::ReadProperty(R);
  auto* w = kx_cast<TkxCADWipeout>(Entity);
  if (!w) return;
  switch (R.Code) {
    // Each clip vertex is complete with its Y (group 24).
    case 24:
      // Never more vertices than the data could describe (16 bytes each).
      if (w->ClipPoints.size() < (std::size_t(1) << 24)) w->AddClipPoint(Points[4].X, Points[4].Y);
      break;
    case 280: w->ClipEnabled = R.GetInteger() != 0 ? 1 : 0; break;
    default: break;
  }
}

void TdxfWipeout::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* w = kx_cast<TkxCADWipeout>(Entity);
  if (!w) return;
  w->SetDisplayFlags(uint8_t(Int(70)));
  w->ClipType = uint8_t(Int(71) & 0xFF);
  w->Point = Points[0];
  w->UVector = Points[1];
  w->VVector = Points[2];
  w->Size = Points[3];
}

void TdxfImageEnt::ReadProperty(TdxfReader& R) {
  switch (R.Code) {
    case 340:
      ImageDefHandle = R.GetHandle();
      if (Entity && ImageDefHandle) R.AddWaiting(Entity, ImageDefHandle);
      return;
    case 310: return;  // a preview of the picture, not used
    default: TdxfWipeout::ReadProperty(R);
  }
}

void TdxfImageEnt::Apply(TdxfReader& R) {
  TdxfWipeout::Apply(R);
  auto* img = kx_cast<TkxDXFImageEnt>(Entity);
  if (!img || !ImageDefHandle) return;
  // A definition read before the image (it stands in a block read after
  // the objects) is taken at once.
  if (TkxDXFEntity* defs = R.GetConverter().GetSection(skImageDefs))
    for (int32_t i = 0; i < defs->GetEntityCount(); ++i)
      if (auto* d = kx_cast<TkxDXFImageDef>(defs->GetEntity(i)); d && d->GetHandle() == ImageDefHandle) {
        img->SetImageDef(d);
        break;
      }
}

// ---------------------------------------------------------------- IMAGEDEF

void TdxfImageDef::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* def = kx_cast<TkxDXFImageDef>(Entity);
  if (!def) return;
  def->SetFileName(Texts[0]);
  TkxDXFConverter& C = R.GetConverter();
  TkxDXFEntity* defs = C.GetSection(skImageDefs);
  if (!defs || defs->AddEntity(def) < 0) return;
  // The drawing's list holds it; the section it stands in does not.
  DetachEntity();
  C.Loads(def);
  if (!Handle) return;
  const TkxReactors waiting = R.WaitingList(Handle);
  for (TkxDXFEntity* e : waiting)
    if (auto* img = kx_cast<TkxDXFImageEnt>(e)) {
      img->SetImageDef(def);
      C.Loads(img);
    }
}

// ---------------------------------------------------------------- settings objects

void TdxfWipeoutVars::ReadProperty(TdxfReader& R) {
  if (R.Code == 70) R.GetConverter().HideWipeoutFrames = R.GetInteger() == 0;
  else TdxfObject::ReadProperty(R);
}

void TdxfRasterVariables::ReadProperty(TdxfReader& R) {
  auto* v = kx_cast<TkxCADRasterVariables>(Entity);
  if (!v || R.Code < 70 || R.Code > 72) return TdxfEntity::ReadProperty(R);
  const int32_t x = R.GetInteger();
  if (R.Code == 70) v->ImageFrame = int16_t(x == 1 ? 1 : 0);
  else if (R.Code == 71) v->ImageQuality = int16_t(x == 1 ? 1 : 0);
  else v->Units = int16_t(x);
}

// ---------------------------------------------------------------- OLEFRAME, OLE2FRAME

void TdxfOLE::ReadProperty(TdxfReader& R) {
  if (R.Code != 310) return TdxfEntity::ReadProperty(R);
  const std::string hex = R.GetString();
  // The compound document begins with its signature; what comes before it
  // is the frame's header.
  if (!InCompound && hex.size() >= 4 && (hex.compare(0, 4, "D0CF") == 0 || hex.compare(0, 4, "d0cf") == 0))
    InCompound = true;
  AppendDXFHexBytes(hex, InCompound ? Compound : Header, kMaxEmbedded);
}

void TdxfOLE::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* f = kx_cast<TkxDXFOle2Frame>(Entity);
  if (!f) return;
  auto kopfDouble = [&](std::size_t At) {
    double d = 0;
    if (At + 8 <= Header.size()) std::memcpy(&d, Header.data() + At, 8);
    return std::isfinite(d) ? d : 0.0;
  };
  auto kopfPunkt = [&](std::size_t At) { return TFPoint{kopfDouble(At), kopfDouble(At + 8), kopfDouble(At + 16)}; };
  // Header byte 120 is the object's kind, as in the frame's DWG form.
  auto kopfArt = [&]() {
    if (Header.size() > 120 && Header[120] >= TkxDXFOle2Frame::otLink && Header[120] <= TkxDXFOle2Frame::otStatic)
      f->ObjectType = Header[120];
  };
  if (Int(70) > 1) {
    f->SetPoint(Points[0]);
    f->SetPoint1(Points[1]);
    if (const uint8_t art = uint8_t(Int(71) & 0xFF); art >= TkxDXFOle2Frame::otLink && art <= TkxDXFOle2Frame::otStatic)
      f->ObjectType = art;
    f->TileMode = Int(72);
    kopfArt();
  } else if (!Header.empty()) {
    f->SetPoint(kopfPunkt(2));
    f->SetPoint1(kopfPunkt(50));
    uint32_t kachel = 0;
    if (Header.size() >= 106) std::memcpy(&kachel, Header.data() + 102, 4);
    f->TileMode = int32_t(kachel ^ 1u);
    kopfArt();
  }
  f->OleData.assign(Compound.begin(), Compound.end());
}

// ---------------------------------------------------------------- proxies

void TdxfProxy::ReadProperty(TdxfReader& R) {
  if (R.Code == 310) AppendDXFHexBytes(R.GetString(), Graphics, kMaxEmbedded);
  else TdxfEntity::ReadProperty(R);
}

void TdxfProxy::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* p = kx_cast<TkxDXFProxy>(Entity);
  if (!p || Graphics.empty()) return;
  ReadProxyGraphics(Graphics.data(), Graphics.size(), *p, R.Utf8Texts ? 65001 : R.CodePage);
  // The first proxy leaves the step that resolves them all at the end.
  if (R.WaitingList(ProxyKey).empty()) R.EndOfWalkSteps.push_back(&resolveProxies);
  R.AddWaiting(p, ProxyKey);
}

}  // namespace kv::cad
