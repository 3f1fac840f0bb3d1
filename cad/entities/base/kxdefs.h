#pragma once
// Shared definitions of the CAD library: point, box and matrix records, the
// shared constants and name tables, builders for points and boxes, number
// comparisons with a tolerance, freeing helpers and the DWG version decoder.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::cad {

// A point or vector in drawing units, Y up.
struct TFPoint {
  double X, Y, Z;
};

struct TF2DPoint {
  double X, Y;
};

// An integer point of the drawing surface.
struct TPoint {
  int32_t X, Y;
};

struct TFLine {
  TFPoint Point1, Point2;
};

// Left, Top, Z1 is the corner with the smallest X, largest Y and smallest Z;
// Right, Bottom, Z2 the opposite one.
struct TFRect {
  double Left, Top, Z1, Right, Bottom, Z2;
};

struct TF2DRect {
  double Left, Top, Right, Bottom;
};

struct TSmallRect {
  int32_t Left, Top, Right, Bottom;
};

// Rows 0 to 2 are the images of the X, Y and Z axes, row 3 the translation.
// A point is a row vector: P' = X*M[0] + Y*M[1] + Z*M[2] + M[3].
struct TFMatrix {
  double M[4][3];
};

#pragma pack(push, 1)
// The SVG reader's view box: a flag byte, then four doubles right behind it.
struct TFlaggedQuad {
  uint8_t Flag;
  double A, B, C, D;
};
#pragma pack(pop)
static_assert(sizeof(TFlaggedQuad) == 33);
static_assert(sizeof(TFPoint) == 24 && sizeof(TF2DPoint) == 16 && sizeof(TFMatrix) == 96);

// ---- shared numeric constants ----
inline constexpr TFMatrix IdentityMatrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}};
inline constexpr TFMatrix MirrorYMatrix{{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, 0}}};
inline constexpr TFPoint ZeroFPoint{0, 0, 0};
inline constexpr TF2DPoint ZeroF2DPoint{0, 0};
inline constexpr TFPoint UnitFPoint{1, 1, 1};
inline constexpr TFPoint XAxisFPoint{1, 0, 0};
inline constexpr TFPoint YAxisFPoint{0, 1, 0};
inline constexpr TFPoint ZAxisFPoint{0, 0, 1};
inline constexpr TFPoint DefaultExtrusion{0, 0, 1};
inline constexpr double UnsetCoordinate = -93823560581120.0;
inline constexpr TFPoint UnsetFPoint{UnsetCoordinate, UnsetCoordinate, 0};
inline constexpr TFRect EmptyFRect{1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
inline constexpr TF2DRect EmptyF2DRect{1e20, -1e20, -1e20, 1e20};
inline constexpr TSmallRect EmptySmallRect{32767, 32767, -32767, -32767};
inline constexpr TSmallRect EmptyLargeRect{134217727, 134217727, -134217727, -134217727};
inline constexpr long double RadToDeg = 57.29577951308232L;
inline constexpr long double DegToRad = 0.017453292519943295L;
inline constexpr double Epsilon16 = 1.52587890625e-05;
inline constexpr double Epsilon32 = 2.3283064365386963e-10;
inline constexpr double Pi = 3.14159265358979323846;

// Upper bound on the dash or line elements one pattern generation produces;
// a caller may lower it for one operation and restore it afterwards.
inline int32_t MaxPatternRepeats = 8000;

// Segments per full circle and per spline span.
inline constexpr int32_t CirclePartsSetting = 48;
inline constexpr int32_t SplinePartsSetting = 24;

// The AutoCAD Color Index palette, colour values 0x00BBGGRR.
extern const std::array<uint32_t, 256> AciPalette;

// ---- shared name tables ----
extern const std::array<std::string_view, 12> NamedObjectDictionaryNames;
extern const std::array<std::string_view, 22> ArrowBlockNames;
extern const std::array<std::string_view, 9> GradientNames;
extern const std::array<std::string_view, 4> LineWeightModeNames;
extern const std::array<std::string_view, 3> ApplicationMarkers;
extern const std::array<std::string_view, 4> AcisCurveKinds;
extern const std::array<std::string_view, 5> AcisSurfaceKinds;
extern const std::array<std::string_view, 3> AcisProceduralCurveKinds;
extern const std::array<std::string_view, 2> AcisProceduralSurfaceKinds;
extern const std::array<std::string_view, 3> AcisClosureNames;
extern const std::array<std::string_view, 4> AcisClosureNamesWithUnknown;
extern const std::array<std::string_view, 3> AcisSplineKinds;
extern const std::array<std::string_view, 4> AcisSingularityNames;
inline constexpr std::string_view BinaryAcisSignature = "ACIS BinaryFile";
inline constexpr std::string_view DefaultTextFont = "simplex.shx";

// ---- message texts of the readers and the hatch code ----
namespace messages {
inline constexpr std::string_view LoadingEntities = "Loading entities...";
inline constexpr std::string_view LoadingFile = "Loading file...";
inline constexpr std::string_view FileAnalysing = "Performing file analysing";
inline constexpr std::string_view FileCleaning = "Performing file cleaning";
inline constexpr std::string_view Page = "Page";
inline constexpr std::string_view BlockSizeError = "Block size error";
inline constexpr std::string_view RSDecoderError = "RS decoder error. DWG file is corrupted!";
inline constexpr std::string_view TooManyErrors = "The number of errors cannot be more than %d";
inline constexpr std::string_view Unknown = "UNKNOWN";
inline constexpr std::string_view UnsupportedNewVersion = "Unsupported new DWG version ID:";
inline constexpr std::string_view UnsupportedOldVersion = "Unsupported old DWG version ID:";
inline constexpr std::string_view NotDwgVersionID = "Not a DWG version ID:";
inline constexpr std::string_view HatchMemoryLimit = "Hatch Memory Limit";
inline constexpr std::string_view HeaderCorrupted = "DWG file header is corrupted";
inline constexpr std::string_view DecompressError = "Unexpected error has occurred while DWG file decompressing";
inline constexpr std::string_view Header2007Error = "Error in DWG 2007 header";
inline constexpr std::string_view DwgCorrupted = "DWG is corrupted";
inline constexpr std::string_view DataSegmentNotInitialized = "Data segment file in not initialized";
inline constexpr std::string_view IndexesHeaderError = "Indexes header read error";
inline constexpr std::string_view SegmentIndexInvalid = "Segment index is invalid";
inline constexpr std::string_view UnsupportedCompiler = "Unsupported compiler version for DWG %s";
inline constexpr std::string_view EncryptedByPassword = "Encrypted by password";
inline constexpr std::string_view SatBinaryError = "Error SAT binary code";
inline constexpr std::string_view CameraStyleUnsupported = "Selected Camera Style is not supported";
inline constexpr std::string_view GLBitmapError = "Cannot create GLBitmap";
inline constexpr std::string_view Triangles = "%d triangle(s)";
inline constexpr std::string_view MeshBuilderMissing = "MeshBuilder.dll Cannot be loaded!";
inline constexpr std::string_view CreatorSignature = "Kartevo CAD import (kartevo.de)";
inline constexpr std::string_view MakerAddress = "kartevo.de";
}  // namespace messages

// ---- building points and boxes ----
constexpr TFPoint MakeFPoint(double X, double Y, double Z = 0) { return {X, Y, Z}; }
TFPoint* NewFPoint(double X, double Y, double Z);  // the caller deletes it
constexpr TF2DPoint MakeF2DPoint(double X, double Y) { return {X, Y}; }
constexpr TF2DPoint FPointToF2DPoint(const TFPoint& P) { return {P.X, P.Y}; }
constexpr TFPoint F2DPointToFPoint(const TF2DPoint& P) { return {P.X, P.Y, 0}; }
constexpr TF2DPoint PointToF2DPoint(const TPoint& P) { return {double(P.X), double(P.Y)}; }
constexpr TFRect MakeFRect(double Left, double Top, double Z1, double Right, double Bottom, double Z2) {
  return {Left, Top, Z1, Right, Bottom, Z2};
}
constexpr TFRect MakeFRect2D(double Left, double Top, double Right, double Bottom) {
  return {Left, Top, 0, Right, Bottom, 0};
}
constexpr TF2DRect MakeF2DRect(double Left, double Top, double Right, double Bottom) {
  return {Left, Top, Right, Bottom};
}
constexpr TFLine MakeFLine(const TFPoint& P1, const TFPoint& P2) { return {P1, P2}; }
TFlaggedQuad MakeFlaggedQuad(double A, double B, double C, double D);
inline void SetBadRect(TFRect& R) { R = EmptyFRect; }

// ---- numbers with tolerance ----
// The distance of two points, or 0 when the squared distance is at most Eps.
double DistanceFPoint(const TFPoint& P1, const TFPoint& P2, double Eps);
bool SameValueEps(double A, double B, double Eps);
bool SameValueEpsExt(long double A, long double B, long double Eps);
// |X| <= Eps; an Eps of 0 means 1e-9.
bool IsZeroTol(double X, double Eps);
bool IsEqualFPoints(const TFPoint& P1, const TFPoint& P2, double Eps);
void ExpandInt64Range(int64_t& Min, int64_t& Max, int64_t Value);
// Direction angle from P1 to P2 in [0, full turn); Unit 0 degrees, 1 radians.
double AngleOfVector(const TFPoint& P1, const TFPoint& P2, int Unit, double Eps, int SignX, int SignY);

// ---- freeing helpers (a null pointer is left alone) ----
template <class T>
void FreeObjectAndNil(T*& Obj) {
  if (Obj) {
    T* o = Obj;
    Obj = nullptr;
    delete o;
  }
}
template <class T>
void FreeMemAndNil(T*& P) {
  if (P) {
    delete P;
    P = nullptr;
  }
}
// Destroys every object the list holds, then clears it (ClearList) or only
// empties it keeping its capacity.
template <class T>
void ClearObjectList(std::vector<T*>* List, bool ClearList) {
  if (!List) return;
  for (T* o : *List) delete o;
  List->clear();
  if (ClearList) List->shrink_to_fit();
}
template <class T>
void FreeMemListItems(std::vector<T*>* List, bool ClearList) {
  ClearObjectList(List, ClearList);
}
// For a list of lists: from the last item down, releases every item of each
// inner list and the inner list itself, then clears the outer list.
template <class T>
void FreeNestedListItems(std::vector<std::vector<T*>*>* List, bool ClearList) {
  if (!List) return;
  for (auto i = List->size(); i-- > 0;) {
    auto* inner = (*List)[i];
    if (!inner) continue;
    for (auto j = inner->size(); j-- > 0;) delete (*inner)[j];
    delete inner;
  }
  List->clear();
  if (ClearList) List->shrink_to_fit();
}
template <class T>
void FreeListItemsAndNil(std::vector<T*>*& List) {
  ClearObjectList(List, true);
  FreeObjectAndNil(List);
}
template <class T>
void FreeMemListAndNil(std::vector<T*>*& List) {
  FreeMemListItems(List, true);
  FreeObjectAndNil(List);
}
template <class T>
void FreeNestedListAndNil(std::vector<std::vector<T*>*>*& List) {
  FreeNestedListItems(List, true);
  FreeObjectAndNil(List);
}
// Mode 1 appends Source's pointers to Dest, any other mode replaces Dest's.
template <class T>
void CopyListItems(std::vector<T*>& Dest, const std::vector<T*>& Source, int Mode) {
  if (Mode != 1) Dest.clear();
  Dest.insert(Dest.end(), Source.begin(), Source.end());
}

// ---- other routines ----
int32_t GetCirclePartsCount();
int32_t GetSplinePartsCount();
// Appends "\" unless the path is empty or already ends with one.
std::string AddTrailingBackslash(const std::string& Path);
std::u16string UpperCaseWide(const std::u16string& S);
inline void SwapInts(int32_t& A, int32_t& B) {
  int32_t t = A;
  A = B;
  B = t;
}
inline void SwapPointers(void*& A, void*& B) {
  void* t = A;
  A = B;
  B = t;
}
// 0 for 0, 1 for 1, 2 for anything else.
inline uint8_t IntToEnum3(int32_t N) { return N == 0 ? 0 : N == 1 ? 1 : 2; }
inline uint8_t IntToPlotRotation(int32_t N) { return N <= 3 ? uint8_t(N) : 0; }
// Decodes the version string at the start of a DWG file: 0 recognised (then
// Version is written), 1 not a version string, 2 an unknown old version, 3 an
// unknown newer version, 255 failure.
int32_t GetACADVersion(std::string_view S, uint8_t& Version);

}  // namespace kv::cad
