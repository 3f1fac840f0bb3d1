/*
 * Shared helper functions of the entity model for dash patterns, boxes, points, numbers, handles,
 * name look-ups and text codes. The one piece of state is a pointer to a replacement list, which
 * SetTextReplacements installs and ReplaceSpecialTextCodes reads on each call. The two entity
 * comparators dereference both arguments, while the functions that search a group or swap or reset
 * handles accept null.
 */
#include "cad/entities/model/kxresolve.h"

#include <cmath>
#include <filesystem>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxlinetype.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/base/kxstringlist.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/entities/model/kxentity.h"
#include "cad/entities/model/kxpens.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

namespace kxresolve {

// Not owned here: start-up points it at a list it holds and sets it back to null before freeing
// that list.
TkxStringList* textReplacements = nullptr;

}  // namespace kxresolve

// ---- line styles ----

uint8_t ClassifyLineStyle(const TkxDXFEntity* E) {
  if (!E || E->GetEntType() == ceHatch || !kx_cast<TkxDXFPenLine>(E)) return lsContinuous;
  const TkxLines* lines = E->GetLines();
  if (!lines || lines->IsSolid()) return lsContinuous;
  const float e0 = float(lines->GetElement(0)->Length);
  const float e1 = float(lines->GetElement(1)->Length);
  // The zero test comes first so that the division never sees a zero first element. Lengths 1,
  // -0.25, 0, -0.25 give a ratio of 0.25, which is not above the limit, so the pattern is dashed;
  // the third element's ratio of 0 then makes it dash-dot.
  uint8_t kind = (e0 == 0 || std::fabs(e1 / e0) > 0.25f) ? lsDotted : lsDashed;
  if (kind == lsDashed && lines->GetCount() >= 3) {
    const float e2 = float(lines->GetElement(2)->Length);
    if (std::fabs(e2 / e0) <= 0.125f) kind = lsDashDot;
  }
  return kind;
}

// ---- boxes and points ----

void UnionFRect(TFRect& Box, const TFRect& Other) {
  if (IsBadRect(Other)) return;
  ExpandFRect(Box, {Other.Left, Other.Top, Other.Z1});
  ExpandFRect(Box, {Other.Right, Other.Bottom, Other.Z2});
}

void OffsetFRect(TFRect& Box, double DX, double DY, double DZ) {
  Box.Left += DX;
  Box.Right += DX;
  Box.Top += DY;
  Box.Bottom += DY;
  Box.Z1 += DZ;
  Box.Z2 += DZ;
}

void NormalizeFRect(TFRect& Box) {
  if (Box.Left > Box.Right) std::swap(Box.Left, Box.Right);
  if (Box.Bottom > Box.Top) std::swap(Box.Bottom, Box.Top);
}

void SetUnitFRect(TFRect& Box) { Box = {0, 1, 0, 1, 0, 0}; }

int32_t TransformedBoxRelation(const TFRect& Box, const TFRect& Other, const TFMatrix& M) {
  if (IsBadRect(Box) || IsBadRect(Other)) return -1;
  const TFPoint a = TransformPointByMatrix({Box.Left, Box.Top, Box.Z1}, M);
  const TFPoint b = TransformPointByMatrix({Box.Right, Box.Bottom, Box.Z2}, M);
  TFRect t{a.X, a.Y, a.Z, b.X, b.Y, b.Z};
  // A mirroring matrix can swap the corners: scaling X by -1 turns Left 0 and Right 2 into 0 and
  // -2, which are put back in order here.
  NormalizeFRect(t);
  return CompareFRects(Other, t);
}

bool PointsDiffer(const TFPoint& A, const TFPoint& B) {
  // Written as a negation so that a NaN coordinate, which fails each of these comparisons, counts
  // as different.
  return !(std::fabs(A.X - B.X) < 1e-6 && std::fabs(A.Y - B.Y) < 1e-6 && std::fabs(A.Z - B.Z) < 1e-6);
}

bool IsNonZeroFPoint(const TFPoint& P) { return P.X != 0 || P.Y != 0 || P.Z != 0; }

TFPoint AddOrSubFPoints(const TFPoint& A, const TFPoint& B, bool Add) {
  if (Add) return {A.X + B.X, A.Y + B.Y, A.Z + B.Z};
  return {A.X - B.X, A.Y - B.Y, A.Z - B.Z};
}

void MapOCSToWCS(TFPoint& P, const TFPoint& Extrusion) { PointOCSToWCS(P, Extrusion); }

// ---- numbers ----

float ClampToSingle(double V) {
  // Just under the largest float, so the cast stays in range. Infinities are held to it too, and
  // NaN, which fails the first test, becomes 0.
  constexpr double limit = 3.4e38;
  if (std::fabs(V) < limit) return float(V);
  if (std::isnan(V)) return 0.0f;
  return float(V < 0 ? -limit : limit);
}

// Within -1..1 the root is the sine of the angle, so 0.5 gives about 1.047. The absolute value
// keeps the root real when rounding pushes X just past 1, which yields a tiny angle instead of
// NaN.
double ArcCosSafe(double X) { return std::atan2(std::sqrt(std::fabs(1 - X * X)), X); }

double NormalizeTextAngle(double Angle, int32_t Count) {
  if (Count <= 0) return 0;
  // The ranges expect an angle already within 0..360: 135 becomes 315, 180 becomes 0 and 270
  // becomes 90, while 90 itself stays.
  if (Angle > 90 && Angle < 180) return Angle + 180;
  if (Angle >= 180 && Angle <= 270) return Angle - 180;
  return Angle;
}

// ---- handles and entities ----

int32_t CompareHandles(uint64_t A, uint64_t B) {
  if (A == B) return 0;
  const auto highA = int32_t(uint32_t(A >> 32)), highB = int32_t(uint32_t(B >> 32));
  // The sign is the reverse of a usual three-way comparison: for 5 and 9 the upper halves are
  // equal and the lower ones give 1.
  if (highA != highB) return highA < highB ? 1 : -1;
  return uint32_t(A) < uint32_t(B) ? 1 : -1;
}

int32_t CompareEntitiesByHandle(const TkxDXFEntity* A, const TkxDXFEntity* B) {
  // The second handle first: sorting then orders by ascending handle.
  return CompareHandles(B->GetHandle(), A->GetHandle());
}

int32_t CompareEntitiesByElevation(const TkxDXFEntity* A, const TkxDXFEntity* B) {
  TFRect a, b;
  A->GetBox(a);
  B->GetBox(b);
  // The sum is twice the middle height, so a box from 0 to 2 ties with a flat one at 1.
  const double x = (a.Z1 + a.Z2) - (b.Z1 + b.Z2);
  if (x > 1e-6) return 1;
  if (x < -1e-6) return -1;
  return 0;
}

bool FindEntityIndexByName(const TkxDXFEntity* Group, std::string_view Name, bool CaseSensitive, int32_t& Index) {
  Index = -1;
  if (!Group) return false;
  for (int32_t i = Group->GetEntityCount(); i-- > 0;) {
    const TkxDXFEntity* e = Group->GetEntity(i);
    if (!e) continue;
    // This compares the entity name, not the GetName text that TkxDXFGroup::IndexOfName uses.
    const std::string n = e->GetEntName();
    if (CaseSensitive ? n == Name : CompareText(n, Name) == 0) {
      Index = i;
      return true;
    }
  }
  return false;
}

bool FindEntityIndexByHandle(const TkxDXFEntity* Group, uint64_t Handle, int32_t& Index) {
  Index = Group ? Group->IndexOfHandle(Handle) : -1;
  return Index >= 0;
}

void SwapEntityHandles(TkxDXFEntity* A, TkxDXFEntity* B) {
  if (!A || !B) return;
  const uint64_t h = A->GetHandle();
  A->SetHandle(B->GetHandle());
  B->SetHandle(h);
}

void ResetHandlesRecursive(TkxDXFEntity* Table) {
  if (!Table) return;
  // Depth first with an explicit stack: deep block nesting cannot exhaust
  // the call stack.
  std::vector<TkxDXFEntity*> stack{Table};
  while (!stack.empty()) {
    TkxDXFEntity* e = stack.back();
    stack.pop_back();
    e->SetHandle(0);
    // Pushed from last to first so that the first child is popped next. The children must form a
    // tree, since a cycle would keep the loop running.
    for (int32_t i = e->GetEntityCount(); i-- > 0;)
      if (TkxDXFEntity* c = e->GetEntity(i)) stack.push_back(c);
  }
}

// ---- names, texts and files ----

int32_t IndexOfString(std::string_view S, const std::vector<std::string>& Strings) {
  for (std::size_t i = 0; i < Strings.size(); ++i)
    if (Strings[i] == S) return int32_t(i);
  return -1;
}

bool NormalizeSpecialLineTypeName(std::string& Name) {
  if (Name.empty()) return false;
  for (const char* special : {"BYLAYER", "CONTINUOUS", "BYBLOCK"})
    if (CompareText(Name, special) == 0) {
      Name = special;
      return true;
    }
  return false;
}

int32_t PosOfWideChar(char32_t C, std::u32string_view S) {
  const std::size_t p = S.find(C);
  return p == std::u32string_view::npos ? 0 : int32_t(p + 1);
}

bool IsURLString(std::string_view S) { return S.rfind("http://", 0) == 0 || S.rfind("www.", 0) == 0; }

bool IsLocalFile(const std::string& Path) {
  if (Path.rfind("//", 0) == 0 || Path.rfind("\\\\", 0) == 0) return false;
  std::error_code ec;
  // With an error code, exists returns false on a file system error instead of throwing.
  return std::filesystem::exists(std::filesystem::u8path(Path), ec);
}

bool IsFileNameUnlisted(const std::vector<std::string>* Names, std::string_view Path) {
  if (!Names || Names->empty()) return true;
  const std::size_t slash = Path.find_last_of("/\\:");
  const std::string_view name = slash == std::string_view::npos ? Path : Path.substr(slash + 1);
  for (const std::string& n : *Names)
    if (n == name) return false;
  return true;
}

TkxStringList* TextReplacements() { return kxresolve::textReplacements; }
void SetTextReplacements(TkxStringList* List) { kxresolve::textReplacements = List; }

namespace kxresolve {

// Replaces every occurrence of From (ASCII letters without regard to case),
// in one pass.
void replaceAllText(std::string& S, std::string_view From, std::string_view To) {
  // An empty From would match everywhere without moving i forward, and the loop would never end.
  if (From.empty() || S.size() < From.size()) return;
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
  auto matchesAt = [&](std::size_t i) {
    for (std::size_t k = 0; k < From.size(); ++k)
      if (upper(S[i + k]) != upper(From[k])) return false;
    return true;
  };
  std::string result;
  result.reserve(S.size());
  std::size_t i = 0;
  while (i < S.size()) {
    if (S.size() - i >= From.size() && matchesAt(i)) {
      // The inserted text is not scanned again, so a replacement that contains From cannot repeat
      // itself.
      result += To;
      i += From.size();
    } else {
      result += S[i++];
    }
  }
  S = std::move(result);
}

}  // namespace kxresolve

std::string ReplaceSpecialTextCodes(std::string_view Text) {
  std::string s(Text);
  // Entries run in list order, each on the result of the one before, and ahead of the built-in
  // codes. An entry for %%d therefore wins over the degree sign, and a value containing %%p still
  // has it turned into the plus-minus sign.
  if (TkxStringList* l = kxresolve::textReplacements)
    for (int i = 0; i < l->Count(); ++i) kxresolve::replaceAllText(s, l->Names(i), l->GetValueFromIndex(i));
  kxresolve::replaceAllText(s, "%%d", "\u00B0");
  kxresolve::replaceAllText(s, "%%p", "\u00B1");
  kxresolve::replaceAllText(s, "%%c", "\\U+2205");
  return s;
}

}  // namespace kv::cad
