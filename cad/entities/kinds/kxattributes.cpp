#include "cad/entities/kinds/kxattributes.h"

#include "cad/entities/base/kxgraphics.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxentity.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

namespace kxattributes {

// A layer that gives its own values: present and not named "0".
bool isNamedLayer(const TkxDXFLayer* L) { return L && L->GetName() != "0"; }
bool isSpecialColor(int32_t C) { return C == clByLayerCAD || C == clByBlockCAD; }

const TkxDXFInsert* ownerOf(const TkxDXFInsert* I) { return I ? I->OwnerInsert : nullptr; }

// The chain of inserts is finite; the bound keeps a damaged (circular) one
// from looping.
constexpr int maxChain = 1024;

}  // namespace kxattributes


// ---- resolution ----

TkxDXFLayer* ResolveEntityLayer(const TkxDXFEntity* E, const TkxDXFInsert* I) {
  if (!E) return nullptr;
  TkxDXFLayer* l = E->GetLayer();
  if (l)
    if (TkxDXFLayer* host = l->GetHostLayer()) l = host;
  if (!I) return l;
  if (kxattributes::isNamedLayer(l)) return l;
  return TkxDXFInsert::GetEffectiveLayer(I);
}

int32_t ResolveEntityColor(const TkxDXFEntity* E, const TkxDXFInsert* I) {
  if (!E) return clForegroundCAD;
  int32_t c = E->GetColorRGB();
  if (c < 0) c = clForegroundCAD;
  TkxDXFLayer* l = nullptr;
  if (I && kxattributes::isSpecialColor(c)) {
    l = ResolveEntityLayer(E, I);
    if (!l) return c;
    if (c == clByLayerCAD && kxattributes::isNamedLayer(l)) c = l->GetColorRGB();
    if (kxattributes::isSpecialColor(c)) {
      // Climb the chain of inserts: BYBLOCK takes the insert's colour,
      // BYLAYER the insert's own layer unless that is layer "0".
      TkxDXFLayer* k = nullptr;
      int guard = 0;
      for (const TkxDXFInsert* j = I; j && guard < kxattributes::maxChain; j = kxattributes::ownerOf(j), ++guard) {
        if (c == clByBlockCAD) c = j->GetColorRGB();
        k = ResolveEntityLayer(j, nullptr);
        if (c == clByLayerCAD && kxattributes::isNamedLayer(k)) c = k->GetColorRGB();
        if (!kxattributes::isSpecialColor(c)) break;
      }
      if (k && c == clByLayerCAD) c = k->GetColorRGB();
    }
  } else {
    l = E->GetLayer();
    if (!l) c = clForegroundCAD;
  }
  if (c == clByLayerCAD && l) c = l->GetColorRGB();
  if (kxattributes::isSpecialColor(c)) c = clForegroundCAD;
  return c;
}

double ResolveEntityLineWeight(const TkxDXFEntity* E, const TkxDXFInsert* I) {
  if (!E) return 0;
  double w = E->GetLineWeight();
  if (w >= 0) return w;
  if (w < lwByBlock) w = 0;
  const TkxDXFLayer* l = E->GetLayer();
  if (!l) return w;
  if (w < 0 && w != lwByBlock && w != lwDefault) w = lwByLayer;
  if (w == lwByLayer && kxattributes::isNamedLayer(l)) w = l->GetLineWeight();
  if (w == lwByLayer || w == lwByBlock) {
    if (I) {
      if (w == lwByLayer && kxattributes::isNamedLayer(l)) {
        w = l->GetLineWeight();
      } else {
        int guard = 0;
        for (const TkxDXFInsert* j = I; j && (w == lwByLayer || w == lwByBlock) && guard < kxattributes::maxChain;
             j = kxattributes::ownerOf(j), ++guard) {
          if (w == lwByBlock) w = j->GetLineWeight();
          if (w == lwByLayer && kxattributes::isNamedLayer(j->GetLayer())) w = j->GetLayer()->GetLineWeight();
        }
      }
    } else if (w == lwByLayer) {
      w = l->GetLineWeight();
    }
  }
  if (w == lwByLayer) w = l->GetLineWeight();
  if (w == lwByLayer || w == lwByBlock || w == lwDefault) w = 0;
  return w;
}

bool ResolveInsertBlock(TkxDXFEntity* E) {
  auto* insert = kx_cast<TkxDXFInsert>(E);
  if (!insert || insert->GetBlock()) return false;
  if (TkxDXFConverter* c = insert->GetConverter()) insert->ResolveBlock(*c);
  return insert->GetBlock() != nullptr;
}

}  // namespace kv::cad
