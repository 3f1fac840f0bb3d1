/*
 * Stores typed values as small heap blocks in an ordered list and reads them back with conversion
 * between kinds. The typed adders pack a value into a block and pass it to AddItem, which appends
 * it or, in a sorted list, inserts it by code. Getters and setters find their item through itemAt,
 * which takes an index or a code depending on the find-by-code flag, and numeric and point getters
 * then convert in read. The sorted flag promises that Items is ordered by code, because
 * IndexOfCode switches to a binary search on it. Block layouts follow the type byte, so type and
 * block must change together.
 */
#include "cad/entities/model/kxextdata.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace kv::cad {

namespace {
// The byte count for a fixed-size kind must equal the size of the C++ type that blockOf stores and
// read copies, since Assign copies exactly this many bytes. Bit 7 of the type byte is masked out
// before the kind is looked up. Zero does not mean an unknown size alone: the point setters use it
// to refuse strings and chunks.
std::size_t blockSize(uint8_t Type) {
  switch (Type & 0x7F) {
    case xdByte: return 1;
    case xdInt16: return 2;
    case xdInteger:
    case xdLongInt:
    case xdSingle: return 4;
    case xdInt64:
    case xdDouble: return 8;
    case xdPoint2D: return 16;
    case xdPoint: return 24;
    default: return 0;  // strings and chunks: sized by their content
  }
}

// Copies the raw bytes of the value, so T must be trivially copyable. Readers use memcpy on the
// block as well and never depend on its alignment.
template <class T>
std::unique_ptr<uint8_t[]> blockOf(const T& V) {
  auto b = std::make_unique<uint8_t[]>(sizeof(T));
  std::memcpy(b.get(), &V, sizeof(T));
  return b;
}

// The length prefix counts bytes and there is no terminator: "AB" takes six bytes, the length 2
// and the two characters. The cut comes before the prefix is written, so a 300-byte text is stored
// with length 250 in a block of 254 bytes.
std::unique_ptr<uint8_t[]> stringBlock(std::string_view S) {
  if (S.size() > MaxExtendedString) S = S.substr(0, MaxExtendedString);
  if (S.empty()) return nullptr;
  auto b = std::make_unique<uint8_t[]>(4 + S.size());
  uint32_t n = uint32_t(S.size());
  std::memcpy(b.get(), &n, 4);
  std::memcpy(b.get() + 4, S.data(), S.size());
  return b;
}
}  // namespace

// Sorting is stable, so items that share a code keep the order in which they were added, which
// matters for runs of points. Clearing the flag leaves the items where they are; it only makes
// later additions go to the end and searches run linearly.
void TkxCADExtendedData::SetSortedByCode(uint8_t Value) {
  Flags = uint8_t((Flags & ~2) | (Value ? 2 : 0));
  if (Value)
    std::stable_sort(Items.begin(), Items.end(), [](const auto& A, const auto& B) { return A->Code < B->Code; });
}

// The block must already have the layout that Type calls for, as nothing is checked here. The list
// takes ownership of it.
int32_t TkxCADExtendedData::AddItem(int16_t Code, uint8_t Type, uint16_t ValueGroup,
                                    std::unique_ptr<uint8_t[]> Value) {
  auto item = std::make_unique<Item>(Item{Type, Code, ValueGroup, std::move(Value)});
  if (GetSortedByCode()) {
    // The upper bound places a new item behind those with the same code. With codes 10, 20, 20, 30
    // a new 20 gets index 3, and the items from there on move up by one, so indices kept by a
    // caller may be out of date.
    auto it = std::upper_bound(Items.begin(), Items.end(), Code,
                               [](int16_t C, const std::unique_ptr<Item>& I) { return C < I->Code; });
    return int32_t(Items.insert(it, std::move(item)) - Items.begin());
  }
  Items.push_back(std::move(item));
  return int32_t(Items.size()) - 1;
}

int32_t TkxCADExtendedData::AddByte(int16_t C, uint8_t V, uint16_t G) { return AddItem(C, xdByte, G, blockOf(V)); }
int32_t TkxCADExtendedData::AddInt16(int16_t C, int16_t V, uint16_t G) { return AddItem(C, xdInt16, G, blockOf(V)); }
int32_t TkxCADExtendedData::AddInteger(int16_t C, int32_t V, uint16_t G) {
  return AddItem(C, xdInteger, G, blockOf(V));
}
int32_t TkxCADExtendedData::AddLongInt(int16_t C, int32_t V, uint16_t G) {
  return AddItem(C, xdLongInt, G, blockOf(V));
}
int32_t TkxCADExtendedData::AddInt64(int16_t C, uint64_t V, uint16_t G) { return AddItem(C, xdInt64, G, blockOf(V)); }
int32_t TkxCADExtendedData::AddSingle(int16_t C, float V, uint16_t G) { return AddItem(C, xdSingle, G, blockOf(V)); }
int32_t TkxCADExtendedData::AddDouble(int16_t C, double V, uint16_t G) { return AddItem(C, xdDouble, G, blockOf(V)); }
int32_t TkxCADExtendedData::AddString(int16_t C, std::string_view V, uint16_t G) {
  return AddItem(C, xdString, G, stringBlock(V));
}
int32_t TkxCADExtendedData::AddPoint2D(int16_t C, const TF2DPoint& V, uint16_t G) {
  return AddItem(C, xdPoint2D, G, blockOf(V));
}
int32_t TkxCADExtendedData::AddPoint(int16_t C, const TFPoint& V, uint16_t G) {
  return AddItem(C, xdPoint, G, blockOf(V));
}
// Length 0 still stores a block of one byte, unlike an empty string, which has none. The largest
// chunk is 255 bytes in a block of 256.
int32_t TkxCADExtendedData::AddBinaryData(int16_t C, uint8_t Length, uint16_t G, const void* Source) {
  auto b = std::make_unique<uint8_t[]>(1 + std::size_t(Length));
  b[0] = Length;
  if (Source) std::memcpy(b.get() + 1, Source, Length);
  else std::memset(b.get() + 1, 0, Length);
  return AddItem(C, xdBinary, G, std::move(b));
}
int32_t TkxCADExtendedData::AddPointList(int16_t CountCode, int16_t PointCode, const std::vector<TFPoint>* Points) {
  if (!Points || Points->empty()) return -1;
  // The points share one code, so even a sorted list keeps them in the order of the vector.
  int32_t r = AddLongInt(CountCode, int32_t(Points->size()), 1071);
  for (const TFPoint& p : *Points) AddPoint(PointCode, p, 1010);
  return r;
}
int32_t TkxCADExtendedData::AddPoint2DList(int16_t CountCode, int16_t PointCode,
                                           const std::vector<TF2DPoint>* Points) {
  if (!Points || Points->empty()) return -1;
  int32_t r = AddLongInt(CountCode, int32_t(Points->size()), 1071);
  for (const TF2DPoint& p : *Points) AddPoint2D(PointCode, p, 1010);
  return r;
}

// Both branches give the first item of a run of equal codes: the lower bound in a sorted list, the
// first hit of the scan otherwise.
int32_t TkxCADExtendedData::IndexOfCode(int16_t Code) const {
  if (GetSortedByCode()) {
    auto it = std::lower_bound(Items.begin(), Items.end(), Code,
                               [](const std::unique_ptr<Item>& I, int16_t C) { return I->Code < C; });
    return it != Items.end() && (*it)->Code == Code ? int32_t(it - Items.begin()) : -1;
  }
  for (std::size_t i = 0; i < Items.size(); ++i)
    if (Items[i]->Code == Code) return int32_t(i);
  return -1;
}

// Index is written on a miss too, with -1.
bool TkxCADExtendedData::FindCode(int16_t Code, int32_t* Index) const {
  int32_t i = IndexOfCode(Code);
  if (Index) *Index = i;
  return i >= 0;
}

// The single lookup behind the getters and setters that take an index or a code. Null covers a bad
// index and a missing code alike. Items are held by pointer, so an Item stays at its address when
// others are added.
TkxCADExtendedData::Item* TkxCADExtendedData::itemAt(int32_t IndexOrCode) const {
  int32_t i = IndexOrCode;
  if (GetFindByCode()) {
    // The range is tested before the cast, which would otherwise wrap: 65537 would become code 1
    // and find the wrong item.
    if (IndexOrCode < INT16_MIN || IndexOrCode > INT16_MAX) return nullptr;
    i = IndexOfCode(int16_t(IndexOrCode));
  }
  if (i < 0 || i >= int32_t(Items.size())) return nullptr;
  return Items[std::size_t(i)].get();
}

namespace {
// The value of a numeric item as a double; false for other kinds.
bool numericValue(const TkxCADExtendedData::Item& It, double& V) {
  const uint8_t* b = It.Value.get();
  if (!b) return false;
  auto get = [b](auto T) {
    decltype(T) v;
    std::memcpy(&v, b, sizeof v);
    return v;
  };
  switch (It.Type & 0x7F) {
    case xdByte: V = b[0]; return true;
    case xdInt16: V = get(int16_t()); return true;
    case xdInteger:
    case xdLongInt: V = get(int32_t()); return true;
    // A double holds 53 bits exactly, so a larger 64-bit value is rounded when it is read as
    // another numeric kind.
    case xdInt64: V = double(get(uint64_t())); return true;
    case xdSingle: V = get(float()); return true;
    case xdDouble: V = get(double()); return true;
    default: return false;
  }
}
}  // namespace

// An item of another kind is converted: numbers to numbers, points to points
// (Z 0 for a 2D point); anything else reads as zero.
template <class T>
T TkxCADExtendedData::read(int32_t IndexOrCode, uint8_t Kind) const {
  T v{};
  const Item* it = itemAt(IndexOrCode);
  if (!it || !it->Value) return v;
  uint8_t t = it->Type & 0x7F;
  // The same kind is copied bit for bit, which keeps a 64-bit value exact instead of passing it
  // through a double.
  if (t == Kind) {
    std::memcpy(&v, it->Value.get(), sizeof(T));
    return v;
  }
  if constexpr (std::is_same_v<T, TFPoint> || std::is_same_v<T, TF2DPoint>) {
    // The smaller size wins. A 3D read of a 2D item copies 16 bytes and keeps the zero Z of v; a
    // 2D read of a 3D item copies X and Y and drops Z.
    if (t == xdPoint || t == xdPoint2D) std::memcpy(&v, it->Value.get(), std::min(sizeof(T), blockSize(t)));
  } else if constexpr (std::is_same_v<T, uint64_t>) {
    if (t == xdInt64) std::memcpy(&v, it->Value.get(), 8);
    else if (double d; numericValue(*it, d)) v = uint64_t(int64_t(d));
  } else {
    if (double d; numericValue(*it, d)) v = T(d);
  }
  return v;
}

uint8_t TkxCADExtendedData::GetDataType(int32_t I) const {
  const Item* it = itemAt(I);
  return it ? it->Type : 0;
}
// Ignores the find-by-code flag, so a loop over the indices works in either mode. 0xFFFF is 65535
// as an int32_t and can't be a stored code, which is 16-bit signed; 0 for a bad index can be one.
int32_t TkxCADExtendedData::GetDataCode(int32_t Index) const {
  if (Items.empty()) return 0xFFFF;
  if (Index < 0 || Index >= int32_t(Items.size())) return 0;
  return Items[std::size_t(Index)]->Code;
}
uint16_t TkxCADExtendedData::GetDataGroupCode(int32_t I) const {
  const Item* it = itemAt(I);
  return it ? it->ValueGroup : 0;
}
// The pointer refers to the item's own block and dies when SetDataString or ChangeType replaces
// that block, or when the list is cleared.
const uint8_t* TkxCADExtendedData::GetData(int32_t I) const {
  const Item* it = itemAt(I);
  return it ? it->Value.get() : nullptr;
}
const TkxCADExtendedData::Item* TkxCADExtendedData::GetItem(int32_t I) const { return itemAt(I); }
uint8_t TkxCADExtendedData::GetDataByte(int32_t I) const { return read<uint8_t>(I, xdByte); }
int16_t TkxCADExtendedData::GetDataInt16(int32_t I) const { return read<int16_t>(I, xdInt16); }
int32_t TkxCADExtendedData::GetDataInteger(int32_t I) const { return read<int32_t>(I, xdInteger); }
int32_t TkxCADExtendedData::GetDataLongInt(int32_t I) const { return read<int32_t>(I, xdLongInt); }
uint64_t TkxCADExtendedData::GetDataInt64(int32_t I) const { return read<uint64_t>(I, xdInt64); }
float TkxCADExtendedData::GetDataSingle(int32_t I) const { return read<float>(I, xdSingle); }
double TkxCADExtendedData::GetDataDouble(int32_t I) const { return read<double>(I, xdDouble); }
TF2DPoint TkxCADExtendedData::GetDataPoint2D(int32_t I) const { return read<TF2DPoint>(I, xdPoint2D); }
TFPoint TkxCADExtendedData::GetDataPoint(int32_t I) const { return read<TFPoint>(I, xdPoint); }

// Numbers are not turned into text: an item that is not a string reads as empty.
std::string TkxCADExtendedData::GetDataString(int32_t I) const {
  const Item* it = itemAt(I);
  if (!it || !it->Value || (it->Type & 0x7F) != xdString) return {};
  uint32_t n = 0;
  std::memcpy(&n, it->Value.get(), 4);
  return std::string(reinterpret_cast<const char*>(it->Value.get() + 4), n);
}

// Turns an item of whatever kind into a string, keeping its code, value group and place in the
// list.
void TkxCADExtendedData::SetDataString(int32_t I, std::string_view Value) {
  Item* it = itemAt(I);
  if (!it) return;
  it->Type = xdString;
  it->Value = stringBlock(Value);
}
// The size test admits only a 3D point item; a 2D block of 16 bytes would be overrun by 24.
void TkxCADExtendedData::SetDataPoint(int32_t I, const TFPoint& Value) {
  Item* it = itemAt(I);
  if (it && blockSize(it->Type) >= sizeof(TFPoint)) std::memcpy(it->Value.get(), &Value, sizeof Value);
}
// A 3D point item passes the test too: its X and Y are replaced and its Z stays.
void TkxCADExtendedData::SetDataPoint2D(int32_t I, const TF2DPoint& Value) {
  Item* it = itemAt(I);
  if (it && blockSize(it->Type) >= sizeof(TF2DPoint)) std::memcpy(it->Value.get(), &Value, sizeof Value);
}

void TkxCADExtendedData::ChangeType(int32_t Index, uint8_t Type) {
  if (Index < 0 || Index >= int32_t(Items.size())) return;
  Item& it = *Items[std::size_t(Index)];
  // An equal type keeps the value. Otherwise the old block is dropped without conversion, and
  // strings and chunks start with a null block.
  if (it.Type == Type) return;
  it.Type = Type;
  std::size_t n = blockSize(Type);
  it.Value = n ? std::make_unique<uint8_t[]>(n) : nullptr;  // zero-filled
}

void TkxCADExtendedData::Clear() { Items.clear(); }

// Makes a deep copy. The self test must come first, since Clear would empty the source. Flags are
// taken over before the items are added, so a sorted copy is built by sorted insertion, and equal
// codes keep their order.
void TkxCADExtendedData::Assign(const TkxCADExtendedData& Source) {
  if (&Source == this) return;
  Clear();
  Flags = Source.Flags;
  for (const auto& s : Source.Items) {
    uint8_t t = s->Type & 0x7F;
    switch (t) {
      case xdString: {
        uint32_t n = 0;
        std::string v;
        if (s->Value) {
          std::memcpy(&n, s->Value.get(), 4);
          v.assign(reinterpret_cast<const char*>(s->Value.get() + 4), n);
        }
        AddString(s->Code, v, s->ValueGroup);
        break;
      }
      case xdBinary:
        // The stored length byte becomes the Length argument, and the data starts one byte later.
        // The copy is given value group 1004 regardless of the source item's group.
        AddBinaryData(s->Code, s->Value ? s->Value[0] : 0, 1004, s->Value ? s->Value.get() + 1 : nullptr);
        break;
      default: {
        std::size_t n = blockSize(t);
        std::unique_ptr<uint8_t[]> b;
        if (n) {
          b = std::make_unique<uint8_t[]>(n);
          if (s->Value) std::memcpy(b.get(), s->Value.get(), n);
        }
        AddItem(s->Code, t, s->ValueGroup, std::move(b));
        break;
      }
    }
  }
}

}  // namespace kv::cad
