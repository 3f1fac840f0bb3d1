/*
 * Names a saved view entry, guards its view direction against a zero vector and copies one entry's
 * view settings to another.
 */
#include "cad/entities/model/kxvport.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFVport, TkxDXFNamedEntity)

std::string TkxDXFVport::GetEntName() const {
  return GetRawName().empty() ? TkxDXFNamedEntity::GetEntName() : GetRawName();
}

void TkxDXFVport::SetViewDirection(const TFPoint& P) {
  // Just an exact zero is replaced and nothing is scaled to unit length: (0, 0, 5) stays as given.
  ViewDirection = (P.X == 0 && P.Y == 0 && P.Z == 0) ? TFPoint{0, 0, 1} : P;
}

void TkxDXFVport::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFNamedEntity::AssignEntity(Source);
  auto* s = kx_cast<TkxDXFVport>(Source);
  // The base part is already copied here, so a source of another type still passes that on.
  if (!s || s == this) return;
  CircleZoom = s->CircleZoom;
  AspectRatio = s->AspectRatio;
  ViewCenter = s->ViewCenter;
  ViewDirection = s->ViewDirection;
  ViewHeight = s->ViewHeight;
  ViewTarget = s->ViewTarget;
  TwistAngle = s->TwistAngle;
  UCSOrigin = s->UCSOrigin;
  UCSYAxis = s->UCSYAxis;
  UCSXAxis = s->UCSXAxis;
  UCSPerViewport = s->UCSPerViewport;
}

}  // namespace kv::cad
