#pragma once
// Attribute resolution: the layer, colour and line weight an entity is
// drawn with when the walk sees it through a chain of inserts (BYLAYER,
// BYBLOCK, layer "0" inside a block, the special negative line weights).
// The image and the import call these for each entity of the walk, with the
// innermost insert the entity is drawn through (null at the top level).

#include <cstdint>

namespace kv::cad {

class TkxDXFEntity;
class TkxDXFInsert;
class TkxDXFLayer;

// The host drawing's layer for an entity of an external reference; through
// an insert, layer "0" (or none) gives way to the insert's effective layer.
// May be null.
TkxDXFLayer* ResolveEntityLayer(const TkxDXFEntity* E, const TkxDXFInsert* I);
// The 32-bit colour value (RGB, or clForegroundCAD for index 7 and for what
// stays unresolved). BYLAYER or BYBLOCK come back only when an insert is
// given and no layer is found.
int32_t ResolveEntityColor(const TkxDXFEntity* E, const TkxDXFInsert* I);
// The line weight in mm; 0 when nothing specific applies.
double ResolveEntityLineWeight(const TkxDXFEntity* E, const TkxDXFInsert* I);

// For an insert (or a kind derived from it) without a block: looks the
// block up by the remembered name; a dimension that still has none builds
// its own (its ResolveBlock). True when it has a block afterwards; false at
// once for anything else, for an insert that has its block and for one
// outside a drawing.
bool ResolveInsertBlock(TkxDXFEntity* E);

}  // namespace kv::cad
