#pragma once
// The small shared routines of the entity model: the class of an entity's
// dash pattern, the record for drawing circles, arcs and ellipses natively,
// comparators, box and point helpers, name look-ups and the replacement of
// special text codes. The resolution of colours, layers and line weights
// through inserts is in kinds/kxattributes.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxgraphics.h"

namespace kv::cad {

class TkxDXFEntity;
class TkxDXFLayer;
class TkxStringList;

// ---- line styles ----

// Classes of dash patterns.
enum : uint8_t { lsContinuous = 0, lsDashed = 1, lsDotted = 2, lsDashDot = 3 };
uint8_t ClassifyLineStyle(const TkxDXFEntity* E);

// What a circle, arc or ellipse needs to be drawn natively. Angles in
// radians 0..2 pi about Center.
struct TkxArcDrawParams {
  TFRect Box;
  TFPoint Center;
  TFPoint EndPoint;
  TFPoint StartPoint;
  double StartAngle;
  double EndAngle;
  double RadiusX;
  double RadiusY;
  uint8_t Valid;
};

// ---- boxes and points ----

// Grows Box by both corners of Other unless Other is bad.
void UnionFRect(TFRect& Box, const TFRect& Other);
void OffsetFRect(TFRect& Box, double DX, double DY, double DZ);
// Left <= Right and Bottom <= Top afterwards.
void NormalizeFRect(TFRect& Box);
// Left 0, Top 1, Z1 0, Right 1, Bottom 0, Z2 0.
void SetUnitFRect(TFRect& Box);
// -1 when either box is bad or they are disjoint; 1 when Box transformed by
// M lies inside Other; 0 for a partial overlap.
int32_t TransformedBoxRelation(const TFRect& Box, const TFRect& Other, const TFMatrix& M);
// True unless all coordinate differences are below 1e-6.
bool PointsDiffer(const TFPoint& A, const TFPoint& B);
bool IsNonZeroFPoint(const TFPoint& P);
// A + B when Add, else A - B.
TFPoint AddOrSubFPoints(const TFPoint& A, const TFPoint& B, bool Add);
void MapOCSToWCS(TFPoint& P, const TFPoint& Extrusion);

// ---- numbers ----

// The value as a float, held to +-3.4e38.
float ClampToSingle(double V);
// Arc cosine that accepts values slightly outside -1..1.
double ArcCosSafe(double X);
// Degrees; 0 when Count <= 0. Angles between 90 and 270 are turned by 180 so
// that a text stays readable.
double NormalizeTextAngle(double Angle, int32_t Count);
inline uint8_t SelectByte(uint8_t IfClear, uint8_t IfSet, bool Flag) { return Flag ? IfSet : IfClear; }

// ---- handles and entities ----

// 0 when equal; the higher 32 bits decide first (signed), then the lower
// ones (unsigned): 1 when the first handle is smaller, else -1.
int32_t CompareHandles(uint64_t A, uint64_t B);
// Sort callbacks for lists of entities: ascending handle; elevation (sum of
// the box's two Z values) with a tolerance of 1e-6.
int32_t CompareEntitiesByHandle(const TkxDXFEntity* A, const TkxDXFEntity* B);
int32_t CompareEntitiesByElevation(const TkxDXFEntity* A, const TkxDXFEntity* B);
// Searches the children from the last; Index -1 when absent.
bool FindEntityIndexByName(const TkxDXFEntity* Group, std::string_view Name, bool CaseSensitive, int32_t& Index);
bool FindEntityIndexByHandle(const TkxDXFEntity* Group, uint64_t Handle, int32_t& Index);
void SwapEntityHandles(TkxDXFEntity* A, TkxDXFEntity* B);
// The handle of the table and of all its descendants set to 0.
void ResetHandlesRecursive(TkxDXFEntity* Table);

// ---- names, texts and files ----

// Index of a name (case-sensitive), -1 when absent.
int32_t IndexOfString(std::string_view S, const std::vector<std::string>& Strings);
// "bylayer", "Continuous", "ByBlock" ... become "BYLAYER", "CONTINUOUS",
// "BYBLOCK"; true then.
bool NormalizeSpecialLineTypeName(std::string& Name);
// 1-based position of the first C in S, 0 when absent.
int32_t PosOfWideChar(char32_t C, std::u32string_view S);
bool IsURLString(std::string_view S);
// False for network paths ("//", two backslashes); otherwise whether the file exists.
bool IsLocalFile(const std::string& Path);
// True when Names is null or empty or none of its entries equals the file
// name part of Path.
bool IsFileNameUnlisted(const std::vector<std::string>* Names, std::string_view Path);
// The process-wide name=value list that ReplaceSpecialTextCodes applies;
// null outside the entity model's start-up.
TkxStringList* TextReplacements();
void SetTextReplacements(TkxStringList* List);
// Applies the replacement list (case-blind), then "%%d" degree sign,
// "%%p" plus-minus sign, "%%c" the diameter code "\U+2205".
std::string ReplaceSpecialTextCodes(std::string_view Text);

}  // namespace kv::cad
