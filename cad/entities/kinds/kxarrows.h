#pragma once
// Standard drawing content made on demand: the geometry of the standard
// dimension arrowheads (drawn for unit size, tip at the origin, pointing
// along +X; the dimension scales the block by its arrow size) and a set of
// standard line types.

#include <cstdint>
#include <string_view>

#include "cad/entities/base/kxdefs.h"

namespace kv::cad {

class TkxDXFBlock;
class TkxDXFConverter;
class TkxDXFEntity;
class TkxDXFLineType;
class TkxLines;

// Appends the entities of arrow kind Type to Block; unknown kinds give the
// closed filled arrow. Every entity is drawn BYBLOCK (colour and weight).
void CreateArrowBlockEntities(TkxDXFConverter& Converter, TkxDXFBlock& Block, uint8_t Type);

// Adds the standard line types (each name prefixed) that the drawing does
// not have yet; with WithShapes also the shape line types (unprefixed) and a
// text style for their shape file. PatternFlag goes into every new pattern.
void AddDefaultLineTypes(TkxDXFConverter& Converter, std::string_view Prefix, bool WithShapes, bool PatternFlag);

// The shape file of the shape line types.
inline constexpr std::string_view DefaultShapeFileName = "kxShapes.shx";

// ---- the building steps ----
// Announces the entity, adds it to the block, makes it BYBLOCK and finishes it.
void AddArrowEntity(TkxDXFConverter& Converter, TkxDXFBlock& Block, TkxDXFEntity* Entity);
void AddArrowLine(TkxDXFConverter& Converter, TkxDXFBlock& Block, const TFPoint& P1, const TFPoint& P2);
void AddArrowCircle(TkxDXFConverter& Converter, TkxDXFBlock& Block, const TFPoint& Center, double Radius);
// Angles in degrees.
void AddArrowArc(TkxDXFConverter& Converter, TkxDXFBlock& Block, const TFPoint& Center, double Radius,
                 double StartAngle, double EndAngle);
// Corners in SOLID order.
void AddArrowSolid(TkxDXFConverter& Converter, TkxDXFBlock& Block, const TFPoint& P1, const TFPoint& P2,
                   const TFPoint& P3, const TFPoint& P4);
// A closed two-vertex LWPOLYLINE of constant width.
void AddArrowPolyline(TkxDXFConverter& Converter, TkxDXFBlock& Block, double Width, const TFPoint& P1, double Bulge1,
                      const TFPoint& P2, double Bulge2);

// ---- line-type steps ----
// Null when the drawing has a line type of that name, else a new entry of
// that name (not yet in the table).
TkxDXFLineType* NewLineTypeIfAbsent(TkxDXFConverter& Converter, std::string_view Name);
// A plain element of length X * 0.03.
void AddLineTypeDash(TkxLines& Pattern, double X);
// A shape element; lengths, offsets and scale times 0.03, rotation in degrees.
void AddLineTypeShape(TkxLines& Pattern, uint8_t Flags, void* Style, uint16_t ShapeNumber, double OffsetY,
                      double OffsetX, double Scale, double Rotation, double Length);
// Registers the line type with the drawing and adds it to the LTYPE table;
// the entry is freed when the table refuses it.
void AddLineTypeToTable(TkxDXFConverter& Converter, TkxDXFLineType* LineType);

}  // namespace kv::cad
