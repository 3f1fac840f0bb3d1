/*
 * Implements the value objects that carry a single field of a model object as a number, text,
 * colour or point, together with the shared tables that track them and look up their classes. Type
 * names, checked casts and virtual construction all work from static class descriptors, which are
 * linked to their parents and compared by address. Constructing a value object normally enters it
 * in the list of live objects, and its destructor takes it out again. A property search builds a
 * fresh property list, takes the match out of it and lets the rest be freed with the list. The
 * tables live in one Registries instance that is built, with the standard classes already entered,
 * at the first call that needs it.
 */
#include "cad/entities/model/kxproperties.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <map>

#include "cad/entities/base/kxstrings.h"

namespace kv::cad {

// Walks the parent chain from this class upwards, so a class also inherits from itself.
// Descriptors are compared by address, which works because a class has a single static ClassInfo.
bool TkxClass::InheritsFrom(const TkxClass& Other) const {
  for (const TkxClass* c = this; c; c = c->Parent)
    if (c == &Other) return true;
  return false;
}

// Gives null for an abstract class, whose descriptor has no Create function.
std::unique_ptr<TkxObject> CreateObject(const TkxClass& Class) {
  return std::unique_ptr<TkxObject>(Class.Create ? Class.Create() : nullptr);
}

// ---- colour records ----

TkxColorCAD DefaultColorCAD() { return TkxColorCAD(0, clByLayer); }

namespace {
bool parseInt(std::string_view S, int64_t& V, int Base) {
  while (!S.empty() && S.front() == ' ') S.remove_prefix(1);
  while (!S.empty() && S.back() == ' ') S.remove_suffix(1);
  bool neg = false;
  if (!S.empty() && (S.front() == '-' || S.front() == '+')) {
    neg = S.front() == '-';
    S.remove_prefix(1);
  }
  // A text of blanks or a lone sign ends here, with V untouched.
  if (S.empty()) return false;
  uint64_t u = 0;
  // The sign was taken off above and from_chars accepts none for an unsigned type, so "--5" fails.
  // The end pointer must reach the end of the text, which rejects "12a".
  auto r = std::from_chars(S.data(), S.data() + S.size(), u, Base);
  if (r.ec != std::errc() || r.ptr != S.data() + S.size()) return false;
  V = neg ? -int64_t(u) : int64_t(u);
  return true;
}
// A text as a 32-bit integer as the run-time library reads it: decimal, or
// hexadecimal after "$" or "0x".
bool textToInt32(std::string_view S, int32_t& V) {
  // Leading blanks go here so that the prefix can be recognised; parseInt removes the trailing
  // ones.
  std::string_view t = S;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  int64_t v = 0;
  bool ok;
  // Hexadecimal covers the whole unsigned 32-bit range, while decimal is held to the signed range.
  // A minus after the prefix gives a negative v and is refused by v >= 0.
  if (!t.empty() && t.front() == '$') ok = parseInt(t.substr(1), v, 16) && v <= 0xFFFFFFFFLL && v >= 0;
  else if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
    ok = parseInt(t.substr(2), v, 16) && v <= 0xFFFFFFFFLL && v >= 0;
  else ok = parseInt(t, v, 10) && v >= INT32_MIN && v <= INT32_MAX;
  if (!ok) return false;
  // Going through uint32_t keeps the bit pattern of large hexadecimal values: "$FFFFFFFF" is read
  // as 4294967295 and stored as -1.
  V = int32_t(uint32_t(v));
  return true;
}
}  // namespace

// Splits "kind;value" or "kind;value;name" at the first two semicolons, so further semicolons stay
// in the name. For example "1;$FF00;A;B" gives kind 1, value 65280 and book name "A;B". Without
// any semicolon the text is refused.
bool TryStrToColorCAD(std::string_view S, TkxColorCAD& C) {
  std::size_t p1 = S.find(';');
  if (p1 == std::string_view::npos) return false;
  std::size_t p2 = S.find(';', p1 + 1);
  std::string_view kind = S.substr(0, p1);
  std::string_view value = S.substr(p1 + 1, p2 == std::string_view::npos ? std::string_view::npos : p2 - p1 - 1);
  std::string_view name = p2 == std::string_view::npos ? std::string_view() : S.substr(p2 + 1);
  int32_t k = 0, v = 0;
  // Both numbers are parsed before C is written, so a failure in either leaves the record as it
  // was.
  if (!textToInt32(kind, k) || !textToInt32(value, v)) return false;
  // An out-of-range kind is clamped and not refused: "7;5" is stored as kind 1.
  C.Kind = uint8_t(std::clamp(k, 0, 1));
  C.Value = v;
  C.SetBookName(name);
  return true;
}

// The order of the tests matters. RGB and negative values pass through unchanged, and the special
// indices 0 and 7 are caught before the palette could answer for them. The test against clByLayer
// also bounds the array index, so only 1 to 255 without 7 reaches AciPalette; 300 counts as
// BYLAYER.
int32_t ColorCADToInt(const TkxColorCAD& C) {
  if (C.Kind == 1) return C.Value;
  int32_t i = C.Value;
  if (i < 0) return i;
  if (i == clByBlock) return clByBlockCAD;
  if (i == clForeground) return clForegroundCAD;
  if (i >= clByLayer) return clByLayerCAD;
  return int32_t(AciPalette[std::size_t(i)]);
}


// ---- registries ----

namespace {
// The state shared by the whole module. Objects holds the live objects in order of creation, Types
// maps lower-case type names to classes, and Finalizing tells destructors that freeAll is running.
struct Registries {
  std::vector<TkxObject*> Objects;
  std::map<std::string, const TkxClass*> Types;
  std::vector<std::pair<const TkxClass*, uint8_t>> Infos;  // sorted by class
  bool Finalizing = false;
  ~Registries() { freeAll(); }
  void freeAll() {
    // While this is set, destructors leave Objects alone. The loop takes each pointer out itself,
    // before the delete.
    Finalizing = true;
    while (!Objects.empty()) {
      TkxObject* o = Objects.back();
      Objects.pop_back();
      delete o;
    }
    Finalizing = false;
  }
};
// Declared ahead of its definition at the end, because the functions below need it while its
// initial tables refer to the class descriptors.
Registries& registries();

void enlist(TkxObject* O) { registries().Objects.push_back(O); }
// Searches from the back, where recently created objects are found soonest, and keeps the order of
// the others. An object that is not listed is ignored; the destructor of a TkxIndex depends on
// this, since its constructor has already removed it.
void delist(TkxObject* O) {
  auto& v = registries().Objects;
  for (std::size_t i = v.size(); i-- > 0;)
    if (v[i] == O) {
      v.erase(v.begin() + std::ptrdiff_t(i));
      return;
    }
}

// Changes only A to Z and leaves other bytes alone, whatever the locale. Keys of the type table
// are both stored and looked up through this function, which makes the lookup ignore case.
std::string lowerAscii(std::string_view S) {
  std::string s(S);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}
}  // namespace

int32_t GlobalObjectCount() { return int32_t(registries().Objects.size()); }
void FreeGlobalObjects() { registries().freeAll(); }

// A second class with the same type name replaces the first one in the table.
void RegisterPropertyType(const TkxClass& Class) {
  registries().Types[lowerAscii(TkxObject::GetTypeNameOf(Class))] = &Class;
}

const TkxClass* FindPropertyType(std::string_view TypeName) {
  auto& t = registries().Types;
  auto it = t.find(lowerAscii(TypeName));
  return it == t.end() ? nullptr : it->second;
}

// Keeps the entries ordered by descriptor address; std::less gives a total order even for
// unrelated pointers. An entry for a class already present goes behind the existing one, so
// GetObjectInfoIdentifier goes on returning the identifier that was added first.
void AddObjectInfo(const TkxClass& Class, uint8_t Identifier) {
  auto& v = registries().Infos;
  auto it = std::upper_bound(v.begin(), v.end(), &Class,
                             [](const TkxClass* c, const auto& e) { return std::less<>()(c, e.first); });
  v.insert(it, {&Class, Identifier});
}

uint8_t GetObjectInfoIdentifier(const TkxClass& Class) {
  for (auto& e : registries().Infos)
    if (e.first == &Class) return e.second;
  return 0;
}

// ---- classes ----

const TkxClass TkxObject::ClassInfo{"TkxObject", nullptr, nullptr};
KX_CLASS_DEF_ABSTRACT(TkxAtomObject, TkxObject)
KX_CLASS_DEF(TkxListAutoDeleted, TkxObject)
KX_CLASS_DEF(TkxListObject, TkxObject)
KX_CLASS_DEF(TkxValidateData, TkxAtomObject)
KX_CLASS_DEF(TkxFPoint, TkxValidateData)
KX_CLASS_DEF(TkxF2DPoint, TkxValidateData)
KX_CLASS_DEF(TkxDouble, TkxAtomObject)
KX_CLASS_DEF(TkxInteger, TkxAtomObject)
KX_CLASS_DEF(TkxIndex, TkxInteger)
KX_CLASS_DEF(TkxBoolean, TkxAtomObject)
KX_CLASS_DEF(TkxString, TkxAtomObject)
KX_CLASS_DEF(TkxCADColor, TkxAtomObject)
KX_CLASS_DEF(TkxUInt64, TkxAtomObject)
KX_CLASS_DEF_ABSTRACT(TkxEnumObject, TkxAtomObject)
KX_CLASS_DEF(TkxSizeMode, TkxEnumObject)
KX_CLASS_DEF(TkxFPointList, TkxListObject)
KX_CLASS_DEF(TkxSingleValueList, TkxListObject)
KX_CLASS_DEF(TkxBoundaryData, TkxListObject)
#define KX_NAMED_PROPERTY_DEF(Cls, Base) KX_CLASS_DEF(Cls, Base)
KX_NAMED_PROPERTIES(KX_NAMED_PROPERTY_DEF)

std::string TkxObject::GetTypeNameOf(const TkxClass& Class) {
  if (Class.TypeName) return Class.TypeName;
  std::string_view n = Class.Name;
  auto starts = [&](std::string_view p) { return n.substr(0, p.size()) == p; };
  // Value classes must be tested before the longer prefixes below: TkxCADColor becomes "CADColor"
  // here, whereas the next test would cut it to "Color".
  if (Class.InheritsFrom(TkxAtomObject::ClassInfo)) return std::string(starts("Tkx") ? n.substr(3) : n);
  if (starts("TkxDXF") || starts("TkxCAD")) return std::string(n.substr(6));
  if (Class.InheritsFrom(TkxListObject::ClassInfo)) {
    // Among list objects only a "Tkx2D" prefix is replaced, by "h"; the others keep their full
    // name, so TkxKnots stays "TkxKnots".
    if (starts("Tkx2D")) return "h" + std::string(n.substr(5));
    return std::string(n);
  }
  return std::string(starts("Tkx") ? n.substr(3) : n);
}

TkxAtomObject::TkxAtomObject() { enlist(this); }
TkxAtomObject::~TkxAtomObject() {
  if (!registries().Finalizing) delist(this);
}

TkxListAutoDeleted::TkxListAutoDeleted() { enlist(this); }
// Deletes the owned items only; entries made by AddReference belong to someone else.
TkxListAutoDeleted::~TkxListAutoDeleted() {
  if (!registries().Finalizing) delist(this);
  for (auto& e : Items)
    if (e.Owned) delete e.Object;
}
void TkxListAutoDeleted::Add(std::unique_ptr<TkxObject> Item) {
  if (Item) Items.push_back({Item.release(), true});
}
void TkxListAutoDeleted::AddReference(TkxObject* Item) {
  if (Item) Items.push_back({Item, false});
}
std::unique_ptr<TkxObject> TkxListAutoDeleted::Extract(int32_t I) {
  Entry e = Items[std::size_t(I)];
  Items.erase(Items.begin() + I);
  return std::unique_ptr<TkxObject>(e.Owned ? e.Object : nullptr);
}
// Matches the exact class, not descendants. It runs backwards so that an erase does not shift
// entries still to be visited.
void TkxListAutoDeleted::RemoveByClass(const TkxClass& Class) {
  // Owned objects taken out are left to the object registry.
  for (std::size_t i = Items.size(); i-- > 0;)
    if (Items[i].Object->IsExactly(Class)) Items.erase(Items.begin() + std::ptrdiff_t(i));
}

// ---- list objects ----

std::unique_ptr<TkxListAutoDeleted> TkxListObject::CreatePropertyList() const {
  // The base class has no properties and returns an empty list, not null. The finders below use
  // the result unchecked, so an override must return a list too.
  return std::make_unique<TkxListAutoDeleted>();
}

namespace {
// An owned item has to leave the list before the finder returns, because the finder's local list
// then frees whatever it still owns.
std::unique_ptr<TkxObject> takeFound(TkxListAutoDeleted& L, int32_t I) {
  if (L.OwnsItem(I)) return L.Extract(I);
  return nullptr;  // a published object the caller does not own
}
}  // namespace

// The first match ends the search even if the list does not own it, so null can mean a published
// reference as well as no match. Descendants do not count: a TkxIndex is not found when TkxInteger
// is asked for.
std::unique_ptr<TkxObject> TkxListObject::FindPropertyByClass(const TkxClass& Class) const {
  auto l = CreatePropertyList();
  for (int32_t i = 0; i < l->GetCount(); ++i)
    if (l->GetItem(i)->IsExactly(Class)) return takeFound(*l, i);
  return nullptr;
}

std::unique_ptr<TkxObject> TkxListObject::FindPropertyByName(std::string_view Name) const {
  auto l = CreatePropertyList();
  for (int32_t i = 0; i < l->GetCount(); ++i)
    if (CompareStringsCase(l->GetItem(i)->GetTypeName(), Name, false) == 0) return takeFound(*l, i);
  return nullptr;
}

// Hands out a copy of the pointers, so changing the returned vector leaves Boundaries as it is;
// the objects themselves are not copied. With no boundaries set the result is an empty vector, not
// null.
std::unique_ptr<std::vector<TkxObject*>> TkxBoundaryData::CreateChildList() const {
  auto l = std::make_unique<std::vector<TkxObject*>>();
  if (Boundaries) *l = *Boundaries;
  return l;
}

// ---- value objects ----

namespace {
std::string floatText(double V) { return FloatToStrWithSeparator(V, '.'); }
// Writes V only after the whole text has converted, so the setters that pass in their own field
// keep the old value on failure.
bool textToFloat(std::string_view S, double& V) {
  int err = 0;
  std::string_view t = S;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (t.empty()) return false;
  double v = ValDot(t, err);
  if (err != 0) return false;
  V = v;
  return true;
}
}  // namespace

std::string TkxDouble::GetValueAsString() const { return floatText(Value); }
bool TkxDouble::SetValueAsString(std::string_view S) { return textToFloat(S, Value); }
// The cast accepts any class derived from TkxDouble, so a TkxRadius and a TkxWidth of the same
// value are equal. The other value classes compare in the same way.
bool TkxDouble::IsEqual(const TkxObject& Other) const {
  auto o = kx_cast<TkxDouble>(&Other);
  return o && o->Value == Value;
}

std::string TkxInteger::GetValueAsString() const { return std::to_string(Value); }
bool TkxInteger::SetValueAsString(std::string_view S) {
  int32_t v = 0;
  // Bad text raises an exception here, whereas TkxDouble returns false; callers that set
  // properties generically must be ready for both. Value is unchanged when it throws.
  if (!textToInt32(S, v)) throw EkxConvertError("'" + std::string(S) + "' is not a valid integer value");
  Value = v;
  return true;
}
bool TkxInteger::IsEqual(const TkxObject& Other) const {
  auto o = kx_cast<TkxInteger>(&Other);
  return o && o->Value == Value;
}

TkxIndex::TkxIndex() {
  // The base constructor has already listed the object, so it is taken out again here.
  delist(this);
  // -1 lies outside 0..MaxIndex, so it marks an index that has not been set.
  Value = -1;
}
bool TkxIndex::SetValueAsString(std::string_view S) {
  int32_t v = 0;
  if (!textToInt32(S, v)) throw EkxConvertError("'" + std::string(S) + "' is not a valid integer value");
  // A number out of range is dropped and the call still returns true: with MaxIndex 4, "5" leaves
  // Value as it was. True therefore means that the text was an integer, not that it was stored.
  if (v >= 0 && v <= MaxIndex) Value = v;
  return true;
}

// Only these exact spellings are accepted; "true" returns false and leaves Value alone.
bool TkxBoolean::SetValueAsString(std::string_view S) {
  if (S == "True") Value = true;
  else if (S == "False") Value = false;
  else return false;
  return true;
}
bool TkxBoolean::IsEqual(const TkxObject& Other) const {
  auto o = kx_cast<TkxBoolean>(&Other);
  return o && o->Value == Value;
}

bool TkxString::IsEqual(const TkxObject& Other) const {
  auto o = kx_cast<TkxString>(&Other);
  return o && o->Value == Value;
}

bool TkxCADColor::SetValueAsString(std::string_view S) { return TryStrToColorCAD(S, Value); }
bool TkxCADColor::IsEqual(const TkxObject& Other) const {
  auto o = kx_cast<TkxCADColor>(&Other);
  // The book name takes no part in the comparison.
  return o && o->Value.Kind == Value.Kind && o->Value.Value == Value.Value;
}

std::string TkxUInt64::GetValueAsString() const {
  // Sixteen hexadecimal digits and the terminator fit. The text is upper case without leading
  // zeros, so 255 gives "FF".
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(Value));
  return buf;
}
bool TkxUInt64::IsEqual(const TkxObject& Other) const {
  auto o = kx_cast<TkxUInt64>(&Other);
  return o && o->Value == Value;
}

namespace {
constexpr std::string_view sizeModeNames[4] = {"Actual", "Maximum", "Custom", "Same"};
}
std::string TkxSizeMode::GetValueAsString() const {
  // Value is a public byte that can hold anything, so the check keeps the array access in range;
  // an unknown mode gives an empty text.
  return Value < 4 ? std::string(sizeModeNames[Value]) : std::string();
}
bool TkxSizeMode::SetValueAsString(std::string_view S) {
  for (uint8_t i = 0; i < 4; ++i)
    if (CompareStringsCase(sizeModeNames[i], S, false) == 0) {
      Value = i;
      return true;
    }
  return false;
}
bool TkxSizeMode::IsEqual(const TkxObject& Other) const {
  auto o = kx_cast<TkxSizeMode>(&Other);
  return o && o->Value == Value;
}

std::string TkxFPoint::GetValueAsString() const {
  return floatText(Point.X) + ", " + floatText(Point.Y) + ", " + floatText(Point.Z);
}
// Reads one number and writes it to every coordinate present in Mask. With Mask 5, "2.5" sets X
// and Z and leaves Y alone. With no bit set nothing is stored and the result is false.
bool TkxFPoint::SetValueAsString(std::string_view S) {
  double v = 0;
  if (!textToFloat(S, v)) return false;
  if (Mask & 1) Point.X = v;
  if (Mask & 2) Point.Y = v;
  if (Mask & 4) Point.Z = v;
  return (Mask & 7) != 0;
}
bool TkxFPoint::IsEqual(const TkxObject& Other) const {
  auto o = kx_cast<TkxFPoint>(&Other);
  // Compares with a tolerance of 1e-9 and ignores Mask, while TkxF2DPoint below compares exactly.
  return o && IsEqualFPoints(o->Point, Point, 1e-9);
}
// Reading a coordinate whose bit is missing throws, so GetPoint, which reads all three, needs a
// full Mask. MergeInto is the way to use a partial point.
double TkxFPoint::GetX() const {
  if (!(Mask & 1)) throw EkxNoSetValue();
  return Point.X;
}
double TkxFPoint::GetY() const {
  if (!(Mask & 2)) throw EkxNoSetValue();
  return Point.Y;
}
double TkxFPoint::GetZ() const {
  if (!(Mask & 4)) throw EkxNoSetValue();
  return Point.Z;
}
void TkxFPoint::MergeInto(const TFPoint& Source, TFPoint& Result) const {
  // The copy comes first so that missing coordinates keep the source's values. With Mask 2 and
  // Point (0, 5, 0), a source of (1, 2, 3) gives (1, 5, 3).
  Result = Source;
  if (Mask & 1) Result.X = Point.X;
  if (Mask & 2) Result.Y = Point.Y;
  if (Mask & 4) Result.Z = Point.Z;
}

std::string TkxF2DPoint::GetValueAsString() const { return floatText(Point.X) + ", " + floatText(Point.Y); }
bool TkxF2DPoint::SetValueAsString(std::string_view S) {
  double v = 0;
  if (!textToFloat(S, v)) return false;
  if (Mask & 1) Point.X = v;
  if (Mask & 2) Point.Y = v;
  return (Mask & 3) != 0;
}
bool TkxF2DPoint::IsEqual(const TkxObject& Other) const {
  auto o = kx_cast<TkxF2DPoint>(&Other);
  return o && o->Point.X == Point.X && o->Point.Y == Point.Y;
}
TF2DPoint TkxF2DPoint::GetPoint() const {
  // Both bits must be set; a point with only X or only Y throws.
  if ((Mask & 3) != 3) throw EkxNoSetValue();
  return Point;
}

// ---- the registries, built once ----

namespace {
Registries& registries() {
  // The initialiser runs once, at the first call, so the tables are filled before any caller sees
  // them.
  static Registries* r = [] {
    static Registries reg;
    for (auto& [c, id] : std::initializer_list<std::pair<const TkxClass*, uint8_t>>{
             {&TkxSizeMode::ClassInfo, 1},      {&TkxIntWidth::ClassInfo, 2},      {&TkxIntHeight::ClassInfo, 3},
             {&TkxSaveRatio::ClassInfo, 4},     {&TkxPixelFormat::ClassInfo, 5},   {&TkxHorDPU::ClassInfo, 6},
             {&TkxVertDPU::ClassInfo, 7},       {&TkxDPURatio::ClassInfo, 8},      {&TkxSpecUnitInMM::ClassInfo, 9},
             {&TkxSpecUnitInInch::ClassInfo, 10}, {&TkxImageIndex::ClassInfo, 11}, {&TkxUsable::ClassInfo, 12},
             {&TkxJpegQuality::ClassInfo, 15},  {&TkxTrancparent::ClassInfo, 16}}) {
      // Repeats the insertion of AddObjectInfo instead of calling it, because that function calls
      // registries() and would re-enter this unfinished initialisation.
      auto it = std::upper_bound(reg.Infos.begin(), reg.Infos.end(), c,
                                 [](const TkxClass* a, const auto& e) { return std::less<>()(a, e.first); });
      reg.Infos.insert(it, {c, id});
    }
    // Only the classes listed here can be found by type name from the start. Others, such as
    // TkxAngle or TkxRotation, need RegisterPropertyType first.
    for (const TkxClass* c : {
             &TkxBasePoint::ClassInfo,   &TkxCenterPoint::ClassInfo,  &TkxElevation::ClassInfo,
             &TkxExtrusion::ClassInfo,   &TkxOffset::ClassInfo,       &TkxMajorPoint::ClassInfo,
             &TkxEndPoint::ClassInfo,    &TkxStartPoint::ClassInfo,   &TkxPoint1::ClassInfo,
             &TkxPoint2::ClassInfo,      &TkxPoint3::ClassInfo,       &TkxRadPt::ClassInfo,
             &TkxCount::ClassInfo,       &TkxDegree::ClassInfo,       &TkxIndex::ClassInfo,
             &TkxBlockName::ClassInfo,   &TkxLayerName::ClassInfo,    &TkxName::ClassInfo,
             &TkxTextValue::ClassInfo,   &TkxTag::ClassInfo,          &TkxValue::ClassInfo,
             &TkxRadius::ClassInfo,      &TkxWidth::ClassInfo,        &TkxHeight::ClassInfo,
             &TkxEndAngle::ClassInfo,    &TkxStartAngle::ClassInfo,   &TkxEndParam::ClassInfo,
             &TkxStartParam::ClassInfo,  &TkxLength::ClassInfo,       &TkxArea::ClassInfo,
             &TkxCircleLength::ClassInfo, &TkxLineTypeScale::ClassInfo, &TkxBulge::ClassInfo,
             &TkxStartWidth::ClassInfo,  &TkxEndWidth::ClassInfo,     &TkxRatio::ClassInfo,
             &TkxHandle::ClassInfo,      &TkxStartTangentVector::ClassInfo, &TkxEndTangentVector::ClassInfo,
             &TkxScale::ClassInfo,       &TkxPatternScale::ClassInfo, &TkxArrowSize::ClassInfo,
             &TkxArrowType::ClassInfo,   &TkxDimScaleOverall::ClassInfo, &TkxCADColor::ClassInfo,
             &TkxControlPoints::ClassInfo, &TkxFitPoints::ClassInfo,  &TkxKnots::ClassInfo,
             &TkxWeights::ClassInfo,     &TkxStart::ClassInfo,        &TkxTurns::ClassInfo,
             &TkxTurnHeight::ClassInfo,  &TkxColumnCount::ClassInfo,  &TkxRowCount::ClassInfo,
             &TkxColSpacing::ClassInfo,  &TkxRowSpacing::ClassInfo,   &TkxClockwise::ClassInfo,
             &TkxSolidFill::ClassInfo,   &TkxFileName::ClassInfo,     &TkxHatchName::ClassInfo,
             &TkxJustification::ClassInfo, &TkxBoundaryData::ClassInfo})
      reg.Types[lowerAscii(TkxObject::GetTypeNameOf(*c))] = c;
    return &reg;
  }();
  return *r;
}
}  // namespace

}  // namespace kv::cad
