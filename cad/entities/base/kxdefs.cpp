/*
 * Provides the library's colour palette and name tables together with the small numeric and text
 * routines other parts build on. The palette is computed once at program start from hue and
 * brightness; the name tables are constant views of literals. The tolerance functions differ in
 * what they measure: a squared length, an absolute difference or one that grows with the values,
 * so they are not interchangeable. AngleOfVector is the direction routine behind the arc code, and
 * GetACADVersion maps a file's version string to a small number.
 */
#include "cad/entities/base/kxdefs.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cwctype>
#include <locale.h>

namespace kv::cad {

namespace {

// The palette's hue rows: 24 hues 15 degrees apart, each in five brightness
// levels, a full and a pale shade per level.
uint32_t aciFarbe(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

// Each channel is full within 60 degrees of its own hue (0, 120 or 240) and falls evenly to
// nothing at 120 degrees away. At 90 degrees red is 0.5, green 1 and blue 0.
double farbanteil(double grad, int kanal) {
  // share of red (kanal 0), green (1) or blue (2) at a hue angle
  double h = std::fmod(grad - kanal * 120.0 + 360.0, 360.0);
  if (h <= 60 || h >= 300) return 1.0;
  if (h < 120) return 1.0 - (h - 60) / 60.0;
  if (h > 240) return (h - 240) / 60.0;
  return 0.0;
}

// Entries 0 to 9 are fixed colours, 10 to 249 the hue rows and 250 to 255 greys; together they
// fill the whole array.
std::array<uint32_t, 256> baueAciPalette() {
  std::array<uint32_t, 256> p{};
  p[0] = aciFarbe(0, 0, 0);
  p[1] = aciFarbe(255, 0, 0);
  p[2] = aciFarbe(255, 255, 0);
  p[3] = aciFarbe(0, 255, 0);
  p[4] = aciFarbe(0, 255, 255);
  p[5] = aciFarbe(0, 0, 255);
  p[6] = aciFarbe(255, 0, 255);
  p[7] = aciFarbe(255, 255, 255);
  p[8] = aciFarbe(128, 128, 128);
  p[9] = aciFarbe(192, 192, 192);
  const int helligkeit[5] = {255, 204, 153, 127, 76};
  for (int hue = 0; hue < 24; ++hue) {
    double f[3] = {farbanteil(hue * 15.0, 0), farbanteil(hue * 15.0, 1), farbanteil(hue * 15.0, 2)};
    for (int stufe = 0; stufe < 5; ++stufe) {
      double v = helligkeit[stufe];
      // Hue 3 at level 1 gives index 42: at 45 degrees the shares are 1, 0.75 and 0, and with v =
      // 204 the colour is (204, 153, 0).
      int index = 10 + hue * 10 + stufe * 2;
      p[index] = aciFarbe(int(v * f[0]), int(v * f[1]), int(v * f[2]));
      // The pale shade is halfway between the full shade and a grey of the same brightness. Index
      // 43 is (204, 178, 102), as fractions are cut off.
      p[index + 1] = aciFarbe(int(v / 2 * (1 + f[0])), int(v / 2 * (1 + f[1])), int(v / 2 * (1 + f[2])));
    }
  }
  const int grau[6] = {51, 80, 105, 130, 190, 255};
  for (int i = 0; i < 6; ++i) p[250 + i] = aciFarbe(grau[i], grau[i], grau[i]);
  return p;
}

}  // namespace

// The table is filled during start-up, so initialisers of globals in other source files must not
// rely on it being ready.
const std::array<uint32_t, 256> AciPalette = baueAciPalette();

const std::array<std::string_view, 12> NamedObjectDictionaryNames = {
    "DICTIONARY (NAMED OBJECTS)", "ACAD_GROUP", "ACAD_MATERIAL", "ACAD_MLINESTYLE",
    "ACAD_LAYOUT", "ACAD_SCALELIST", "AcDbVariableDictionary", "ACAD_MLEADERSTYLE",
    "ACAD_WIPEOUT_VARS", "DWGPROPS", "ACAD_IMAGE_DICT", "ACAD_IMAGE_VARS"};
const std::array<std::string_view, 22> ArrowBlockNames = {
    "", "_CLOSEDFILLED", "_CLOSEDBLANK", "_CLOSED", "_DOT", "_ARCHTICK", "_OBLIQUE", "_OPEN",
    "_ORIGIN", "_ORIGIN2", "_OPEN90", "_OPEN30", "_DOTSMALL", "_DOTBLANK", "_SMALL", "_BOXBLANK",
    "_BOXFILLED", "_DATUMBLANK", "_DATUMFILLED", "_INTEGRAL", "_USERARROW", "_NONE"};
// LINEAR has no inverted partner, so the distance from a name to its INV form is 5 for the first
// three but 4 for SPHERICAL.
const std::array<std::string_view, 9> GradientNames = {
    "CURVED", "CYLINDER", "HEMISPHERICAL", "LINEAR", "SPHERICAL",
    "INVCURVED", "INVCYLINDER", "INVHEMISPHERICAL", "INVSPHERICAL"};
const std::array<std::string_view, 4> LineWeightModeNames = {"Actual", "Maximum", "Custom", "Same"};
const std::array<std::string_view, 3> ApplicationMarkers = {"", "BTI", "SVG"};
const std::array<std::string_view, 4> AcisCurveKinds = {"ellipse-curve", "intcurve-curve", "straight-curve", "helix"};
const std::array<std::string_view, 5> AcisSurfaceKinds = {"cone-surface", "plane-surface", "torus-surface",
                                                          "sphere-surface", "spline-surface"};
const std::array<std::string_view, 3> AcisProceduralCurveKinds = {"exactcur", "surfintcur", "int_int_cur"};
const std::array<std::string_view, 2> AcisProceduralSurfaceKinds = {"exactsur", "sweepsur"};
const std::array<std::string_view, 3> AcisClosureNames = {"open", "closed", "periodic"};
// The first three names match AcisClosureNames in order, so an index below 3 means the same in
// both tables.
const std::array<std::string_view, 4> AcisClosureNamesWithUnknown = {"open", "closed", "periodic", "unknown"};
const std::array<std::string_view, 3> AcisSplineKinds = {"nullbs", "nurbs", "nubs"};
const std::array<std::string_view, 4> AcisSingularityNames = {"none", "low", "high", "both"};

TFPoint* NewFPoint(double X, double Y, double Z) { return new TFPoint{X, Y, Z}; }

TFlaggedQuad MakeFlaggedQuad(double A, double B, double C, double D) { return {0, A, B, C, D}; }

double DistanceFPoint(const TFPoint& P1, const TFPoint& P2, double Eps) {
  // in doubles: the square of a length just at the tolerance must not exceed it
  double dx = P2.X - P1.X, dy = P2.Y - P1.Y, dz = P2.Z - P1.Z;
  double q = dx * dx + dy * dy + dz * dz;
  // Eps is held against the square: with 1e-9, lengths up to about 3.2e-5 count as 0.
  if (q <= Eps) return 0;
  return std::sqrt(q);
}

bool SameValueEps(double A, double B, double Eps) {
  // The tolerance is absolute for values up to 1 and grows with the smaller one beyond that: an
  // Eps of 1e-9 allows 1e-3 at a million.
  return std::fabs(A - B) <= std::max(Eps, Eps * std::min(std::fabs(A), std::fabs(B)));
}

bool SameValueEpsExt(long double A, long double B, long double Eps) {
  return std::fabs(A - B) <= std::max(Eps, Eps * std::min(std::fabs(A), std::fabs(B)));
}

bool IsZeroTol(double X, double Eps) {
  if (Eps == 0) Eps = 1e-9;
  return std::fabs(X) <= Eps;
}

bool IsEqualFPoints(const TFPoint& P1, const TFPoint& P2, double Eps) {
  // Each axis is tested by itself, so the points may lie further apart than Eps along a diagonal.
  return IsZeroTol(P1.X - P2.X, Eps) && IsZeroTol(P1.Y - P2.Y, Eps) && IsZeroTol(P1.Z - P2.Z, Eps);
}

void ExpandInt64Range(int64_t& Min, int64_t& Max, int64_t Value) {
  // Both tests must run for each value: when the range starts out inverted, the first value has to
  // set Min and Max alike.
  if (Value < Min) Min = Value;
  if (Value > Max) Max = Value;
}

double AngleOfVector(const TFPoint& P1, const TFPoint& P2, int Unit, double Eps, int SignX, int SignY) {
  const bool rad = Unit == 1;
  const long double factor = rad ? 1.0L : RadToDeg;
  const long double half = rad ? Pi : 180.0L;
  const long double quarter = half / 2;
  const long double full = half * 2;
  long double dx = (long double)(P2.X - P1.X) * SignX;
  long double dy = (long double)(P2.Y - P1.Y) * SignY;
  // A vertical direction would divide by zero below. A zero vector also ends here and yields a
  // quarter turn.
  if (std::fabs(dx) <= Eps) return double(dy >= 0 ? quarter : half + quarter);
  long double a = std::atan(std::fabs(dy) / std::fabs(dx)) * factor;
  if (dx >= 0 && dy >= 0) return double(a);
  if (dx >= 0) {
    long double r = full - a;
    // A direction just below the X axis would otherwise come out as a full turn. The tolerance
    // grows with the value, about 3.6e-7 in degrees, so 359.9999999 already becomes 0.
    if (r > full || SameValueEpsExt(r, full, 1e-9L)) r = 0;
    return double(r);
  }
  if (dy >= 0) return double(half - a);
  return double(half + a);
}

// A setting below 5 is replaced by the default, so a circle never has fewer than five segments.
int32_t GetCirclePartsCount() { return CirclePartsSetting >= 5 ? CirclePartsSetting : 48; }
int32_t GetSplinePartsCount() { return SplinePartsSetting >= 5 ? SplinePartsSetting : 24; }

std::string AddTrailingBackslash(const std::string& Path) {
  if (Path.empty() || Path.back() == '\\') return Path;
  return Path + '\\';
}

std::u16string UpperCaseWide(const std::u16string& S) {
  // The locale is created on the first call and kept for the life of the process. If that fails,
  // the conversion below follows the program's current locale.
  static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  std::u16string r(S);
  for (auto& c : r) {
    // surrogate halves stay as they are
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    wint_t u = utf8 ? towupper_l(c, utf8) : towupper(c);
    // A capital that does not fit into 16 bits is dropped and the character kept; the length of
    // the text never changes.
    if (u <= 0xFFFF) c = char16_t(u);
  }
  return r;
}

int32_t GetACADVersion(std::string_view S, uint8_t& Version) {
  if (S.size() < 4) return 1;
  std::string_view prefix = S.substr(0, 4);
  const bool ac10 = prefix == "AC10";
  if (!ac10 && prefix != "AC2.") return 1;
  if (S.size() < 6) return 1;
  // The low four bits of an ASCII digit are its value: in AC1015, '1' and '5' give 15, which
  // becomes Version 6.
  const int n = (S[4] & 0x0F) * 10 + (S[5] & 0x0F);
  if (!ac10) {
    // The AC2. strings have their own numbers, so 21 here is an early format and not the 21 of
    // AC1021, which gives 8.
    if (n == 10 || n == 21 || n == 22) {
      Version = 0;
      return 0;
    }
    return 2;
  }
  int v;
  switch (n) {
    case 1: case 2: case 3: case 4: v = 0; break;
    case 6: v = 1; break;
    case 9: v = 3; break;
    case 12: v = 4; break;
    case 13: case 14: v = 5; break;
    case 15: v = 6; break;
    case 18: v = 7; break;
    case 21: v = 8; break;
    case 24: v = 9; break;
    case 27: v = 10; break;
    // Unlisted numbers other than 0 are reported as newer, for example 32. Version is left
    // untouched on this path.
    default: return n == 0 ? 2 : 3;
  }
  Version = uint8_t(v);
  return 0;
}

}  // namespace kv::cad
