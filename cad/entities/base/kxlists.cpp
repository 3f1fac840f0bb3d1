/*
 * Keeps items of one fixed size as raw bytes in a single growing block and sorts, searches and
 * edits them through a replaceable compare method. The base class does all the work by item size;
 * the derived lists supply the item type and comparer. Searching is linear until the list is
 * marked sorted, then binary, so edits must either keep the order or drop the mark. Point lists
 * can also store only X and Y while every Z is 0, and switch the whole block to 3D when a point
 * needs it. Item size, capacity and block belong together: the size may change only while no block
 * is held.
 */
#include "cad/entities/base/kxlists.h"

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "cad/entities/base/kxzellen.h"
#include "platform/grossspeicher.h"

namespace kv::cad {

namespace {

// Indexed by the item type code. An entry larger than Posten would overrun the stack copies in
// Add, Insert, QuickSort and ReverseList.
const int32_t itemSizes[11] = {4, 4, 24, 16, 8, 4, 8, 8, 4, int32_t(sizeof(void*)), 16};

// Adapters from the comparers to compare methods.
template <int32_t (*F)(const void*, const void*)>
int32_t ueberAdressen(const void*, const void* a, const void* b) {
  return F(a, b);
}
// TkxList::Compare hands over the stored pointers themselves, not the addresses of their slots.
int32_t zeigerwerte(const void*, const void* a, const void* b) { return TkxTypeComparer::CmpPointer(a, b); }

// A buffer of one or more items, released on every exit.
struct Puffer {
  // malloc(0) may return null, which would look like a lack of memory.
  explicit Puffer(std::size_t bytes) : p(std::malloc(bytes ? bytes : 1)) {
    if (!p) throw std::bad_alloc();
  }
  ~Puffer() { std::free(p); }
  Puffer(const Puffer&) = delete;
  Puffer& operator=(const Puffer&) = delete;
  void* p;
};

// Room for one item of any type on the stack.
struct Posten {
  alignas(std::max_align_t) unsigned char p[32];
};
static_assert(sizeof(TFPoint) <= sizeof(Posten));

}  // namespace

int32_t ItemSizeOfType(uint8_t Code) {
  // The top bit is masked off before the lookup; a code outside the table counts as 4 bytes.
  Code &= 0x7F;
  return Code < 11 ? itemSizes[Code] : 4;
}

// Virtual calls in a constructor reach only this class, so InitList sets type 0 here. A derived
// list has to call InitList again in its own constructor, as TkxList does, before it takes memory.
TkxBaseList::TkxBaseList() { InitList(); }

TkxBaseList::~TkxBaseList() {
  // The block goes back to the allocator it came from, with the byte size it was requested with.
  // Objects behind stored pointers are not released.
  if (InZellen)
    ListenspeicherFreigeben(Items, std::size_t(Capacity) * std::size_t(ItemSize));
  else
    std::free(Items);
}

void TkxBaseList::ItemsInZellen() {
  // Ignored once a block exists, since that block would later be returned to the wrong allocator.
  if (!Items) InZellen = true;
}

void TkxBaseList::InitList() {
  ItemSize = ItemSizeOfType(GetItemType());
  CompareProc = GetDefaultCompareProc();
}

int32_t TkxBaseList::Compare(const void* Item1, const void* Item2) const {
  return CompareProc.Code(CompareProc.Data, Item1, Item2);
}

void TkxBaseList::InitItems() {}

uint8_t TkxBaseList::GetItemType() const { return 0; }

void TkxBaseList::DoSetCount(int32_t N) { SetCount(N); }

TkxBaseList::TkxCompareMethod TkxBaseList::GetDefaultCompareProc() const {
  return {&ueberAdressen<TkxTypeComparer::CmpPointer>, nullptr};
}

void TkxBaseList::SetSorted(bool Value) {
  // Sorting happens only on the change to sorted; switching off just drops the mark and leaves the
  // order.
  if (Value != Sorted && Value) Sort(13);
  Sorted = Value;
}

// A list of another item type is ignored. Items are copied as bytes, so pointer lists share their
// objects afterwards.
void TkxBaseList::Assign(const TkxBaseList& Source) {
  if (&Source == this || Source.GetItemType() != GetItemType()) return;
  DoSetCount(Source.Count);
  SetSorted(Source.Sorted);
  Duplicates = Source.Duplicates;
  if (Source.Count > 0) std::memcpy(Items, Source.Items, std::size_t(Source.Count) * ItemSize);
}

void TkxBaseList::Clear(bool ReleaseMemory) {
  DoSetCount(0);
  if (ReleaseMemory) SetCapacity(0);
}

bool TkxBaseList::CopyFromArray(const std::vector<void*>& Source, int Mode) {
  if (GetItemType() != 9) return false;
  const int32_t n = int32_t(Source.size());
  // Mode 1 appends, other modes replace. An empty Source returns false, but in a replacing mode
  // the list has been emptied by then.
  const int32_t start = Mode == 1 ? Count : 0;
  DoSetCount(start + n);
  if (!Items || n <= 0) return false;
  std::memcpy(GetItemPtr(start), Source.data(), std::size_t(n) * ItemSize);
  if (Sorted) Sort(13);
  return true;
}

bool TkxBaseList::CopyToTList(std::vector<void*>& Dest, int Mode) const {
  if (GetItemType() != 9) return false;
  // With nothing to copy, Dest keeps its contents whatever the mode.
  if (!Items || Count <= 0) return false;
  const auto* first = static_cast<void* const*>(Items);
  if (Mode != 1) Dest.clear();
  Dest.insert(Dest.end(), first, first + Count);
  return true;
}

void TkxBaseList::exchange(int32_t I, int32_t J, void* Temp) {
  std::memcpy(Temp, GetItemPtr(I), ItemSize);
  std::memmove(GetItemPtr(I), GetItemPtr(J), ItemSize);
  std::memcpy(GetItemPtr(J), Temp, ItemSize);
}

void TkxBaseList::selectionSort(int32_t L, int32_t R, void* Temp) {
  for (int32_t i = L; i < R; ++i) {
    int32_t kleinstes = i;
    for (int32_t j = i + 1; j <= R; ++j)
      if (Compare(GetItemPtr(j), GetItemPtr(kleinstes)) < 0) kleinstes = j;
    exchange(i, kleinstes, Temp);
  }
}

void TkxBaseList::QuickSort(int32_t L, int32_t R, int32_t Threshold) {
  if (L >= R) return;
  Posten tausch, pivot;
  // The smaller part is sorted by recursion and the larger one by the loop,
  // so the depth stays logarithmic; the parts are disjoint, so the result is
  // the same as sorting them in order.
  while (L < R) {
    // A part of at most Threshold items is left to the selection sort; with 13 that covers L = 0,
    // R = 12.
    if (R - L <= Threshold - 1) {
      selectionSort(L, R, tausch.p);
      return;
    }
    // The pivot is copied because the swaps below may move it, and the sum is formed in 64 bits
    // because L + R can overflow.
    std::memcpy(pivot.p, GetItemPtr(int32_t((int64_t(L) + R) / 2)), ItemSize);
    int32_t i = L, j = R;
    do {
      // the bounds only matter for a compare method that contradicts itself
      while (i < R && Compare(GetItemPtr(i), pivot.p) < 0) ++i;
      while (j > L && Compare(pivot.p, GetItemPtr(j)) < 0) --j;
      // Both indices move on even when i equals j; otherwise the loop would not end.
      if (i <= j) {
        exchange(i, j, tausch.p);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - L < R - i) {
      QuickSort(L, j, Threshold);
      L = i;
    } else {
      QuickSort(i, R, Threshold);
      R = j;
    }
  }
}

// A null Code restores the default. Nothing is sorted again, so on a sorted list the new method
// has to agree with the present order or Find goes astray.
void TkxBaseList::SetCompareProc(TkxCompareCode Code, const void* Data) {
  if (!Code)
    CompareProc = GetDefaultCompareProc();
  else
    CompareProc = {Code, Data};
}

void TkxBaseList::SetCount(int32_t N) {
  if (N < 0) N = 0;
  if (N > Count && N > Capacity) {
    // Spare room keeps repeated adding from reallocating each time: N = 5 reserves 9, N = 10
    // reserves 26 and N = 100 reserves 125.
    int64_t delta = N > 64 ? N / 4 : N > 8 ? 16 : 4;
    int64_t neu = int64_t(N) + delta;
    if (neu > INT32_MAX) neu = INT32_MAX;
    SetCapacity(int32_t(neu));
  }
  // Shrinking keeps the block, and growing again within it brings back the old bytes; only newly
  // reserved room is zeroed.
  Count = N;
}

void TkxBaseList::SetCapacity(int32_t N) {
  if (N < 0) N = 0;
  if (N == Capacity) return;
  const std::size_t alt = std::size_t(Capacity) * std::size_t(ItemSize);
  if (N == 0) {
    if (InZellen)
      ListenspeicherFreigeben(Items, alt);
    else
      std::free(Items);
    Items = nullptr;
  } else {
    const std::size_t bytes = std::size_t(N) * std::size_t(ItemSize);
    void* neu = InZellen ? ListenspeicherAendern(Items, alt, bytes) : std::realloc(Items, bytes);
    // Items and Capacity are still unchanged here, so a failed realloc leaves the list usable.
    if (!neu) throw std::bad_alloc();
    Items = neu;
    // A large list (the points of a long polyline of arcs) is filled in
    // huge pages: one page fault per 2 MB instead of one per 4 KB.
    if (bytes >= platform::Grossseite) platform::grossseitenerbitten(Items, bytes);
    // Items that SetCount adds in new room therefore start as zero bytes.
    if (N > Capacity)
      std::memset(static_cast<char*>(Items) + std::size_t(Capacity) * ItemSize, 0,
                  std::size_t(N - Capacity) * ItemSize);
  }
  Capacity = N;
  // A smaller capacity cuts off the items behind it.
  if (Count > N) Count = N;
}

int32_t TkxBaseList::Add(const void* ItemAddress) {
  // The item may lie in this list's own block, which growing moves.
  Posten kopie;
  std::memcpy(kopie.p, ItemAddress, ItemSize);
  if (Sorted) {
    int32_t index;
    // Unless duplicates are accepted, the index of the equal item already present is returned and
    // nothing is added.
    if (Find(kopie.p, index) && Duplicates != dupAccept) return index;
    Insert(index, kopie.p);
    // Insert drops the mark because its position is usually the caller's choice; this index came
    // from Find and keeps the order.
    Sorted = true;
    return index;
  }
  if (Duplicates == dupIgnore) {
    // On an unsorted list this searches from the front on every call, so filling a long list with
    // dupIgnore takes quadratic time.
    int32_t index = IndexOf(kopie.p);
    if (index >= 0) return index;
  }
  Grow();
  std::memcpy(GetItemPtr(Count - 1), kopie.p, ItemSize);
  return Count - 1;
}

// Index is not checked and must lie between 0 and Count; Count appends.
void TkxBaseList::Insert(int32_t Index, const void* ItemAddress) {
  Posten kopie;
  std::memcpy(kopie.p, ItemAddress, ItemSize);
  Sorted = false;
  Grow();
  if (Count - 1 > Index)
    std::memmove(GetItemPtr(Index + 1), GetItemPtr(Index), std::size_t(Count - 1 - Index) * ItemSize);
  std::memcpy(GetItemPtr(Index), kopie.p, ItemSize);
}

void TkxBaseList::DeleteRange(int32_t Index, int32_t N) {
  if (Index < 0 || Index >= Count || N <= 0) return;
  // Compared as a difference because Index + N could overflow.
  if (N > Count - Index) N = Count - Index;
  const int32_t hinten = Count - Index - N;
  if (hinten > 0) std::memmove(GetItemPtr(Index), GetItemPtr(Index + N), std::size_t(hinten) * ItemSize);
  SetCount(Count - N);
}

// Index gets the position of a hit, or the place where the item would have to be inserted: Count
// when unsorted, the first larger item when sorted.
bool TkxBaseList::Find(const void* ItemAddress, int32_t& Index) const {
  if (!Sorted) {
    for (int32_t i = 0; i < Count; ++i)
      if (Compare(GetItemPtr(i), ItemAddress) == 0) {
        Index = i;
        return true;
      }
    Index = Count;
    return false;
  }
  bool gefunden = false;
  int32_t low = 0, high = Count - 1;
  while (low <= high) {
    // The unsigned sum of two int32_t values cannot overflow.
    int32_t mid = int32_t((uint32_t(low) + uint32_t(high)) >> 1);
    int32_t c = Compare(GetItemPtr(mid), ItemAddress);
    if (c < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
      if (c == 0) {
        gefunden = true;
        // Setting low ends the search at this hit. With dupAccept it goes on to the left and finds
        // the first equal item: for 20 in 10, 20, 20, 30 the result is 1.
        if (Duplicates != dupAccept) low = mid;
      }
    }
  }
  Index = low;
  return gefunden;
}

int32_t TkxBaseList::IndexOf(const void* ItemAddress) const {
  int32_t index;
  return Find(ItemAddress, index) ? index : -1;
}

// Among equal items in a list that accepts duplicates, the first one goes. The result is the index
// it had, or -1.
int32_t TkxBaseList::Remove(const void* ItemAddress) {
  int32_t index;
  if (!Find(ItemAddress, index)) return -1;
  Delete(index);
  return index;
}

// Compares position by position, so the same items in another order are not equal. CompareCode
// replaces the list's own method and receives item addresses.
bool TkxBaseList::IsEqual(const TkxBaseList* Other, TkxCompareCode CompareCode, const void* CompareData) const {
  if (!Other || Other->Count != Count || Other->GetItemType() != GetItemType()) return false;
  for (int32_t i = 0; i < Count; ++i) {
    int32_t c = CompareCode ? CompareCode(CompareData, GetItemPtr(i), Other->GetItemPtr(i))
                            : Compare(GetItemPtr(i), Other->GetItemPtr(i));
    if (c != 0) return false;
  }
  return true;
}

void TkxBaseList::AppendArray(const void* Address, int32_t N) {
  // A sorted list takes no appended block, because its order would be lost.
  if (Sorted || N <= 0 || !Address) return;
  const std::size_t bytes = std::size_t(N) * ItemSize;
  // Items of this very list must be saved before the block moves.
  const char* a = static_cast<const char*>(Address);
  const char* block = static_cast<const char*>(Items);
  const bool eigene = Items && a >= block && a < block + std::size_t(Capacity) * ItemSize;
  std::unique_ptr<Puffer> kopie;
  if (eigene) {
    kopie = std::make_unique<Puffer>(bytes);
    std::memcpy(kopie->p, Address, bytes);
    Address = kopie->p;
  }
  const int32_t alt = Count;
  DoSetCount(Count + N);
  std::memcpy(GetItemPtr(alt), Address, bytes);
}

void TkxBaseList::AppendList(const TkxBaseList& Other) {
  if (Other.GetItemType() == GetItemType()) AppendArray(Other.Items, Other.Count);
}

// The last N items move to the front: 1, 2, 3, 4, 5 turned by 2 becomes 4, 5, 1, 2, 3. Only the
// wrapped items need a buffer, and full turns are dropped.
void TkxBaseList::RotateRight(int32_t N) {
  if (N < 0 || Count == 0) return;
  const int32_t k = N % Count;
  if (k == 0) return;
  Puffer temp(std::size_t(k) * ItemSize);
  std::memcpy(temp.p, GetItemPtr(Count - k), std::size_t(k) * ItemSize);
  std::memmove(GetItemPtr(k), GetItemPtr(0), std::size_t(Count - k) * ItemSize);
  std::memcpy(GetItemPtr(0), temp.p, std::size_t(k) * ItemSize);
}

void TkxBaseList::RotateLeft(int32_t N) {
  if (Count == 0) return;
  // turning left by N is turning right by the rest of a full turn
  const int32_t k = ((N % Count) + Count) % Count;
  RotateRight(Count - k);
}

// ---- typed lists ----

TkxBaseList::TkxCompareMethod TkxSingleList::GetDefaultCompareProc() const {
  return {&ueberAdressen<TkxPointerTypeComparer::CmpSingle>, nullptr};
}
TkxBaseList::TkxCompareMethod TkxDoubleList::GetDefaultCompareProc() const {
  return {&ueberAdressen<TkxPointerTypeComparer::CmpDouble>, nullptr};
}
TkxBaseList::TkxCompareMethod TkxInt64List::GetDefaultCompareProc() const {
  return {&ueberAdressen<TkxPointerTypeComparer::CmpInt64>, nullptr};
}
void TkxInt64List::InitItems() {
  // SetCapacity returns early when the capacity is already 1, so the item is cleared explicitly.
  SetCapacity(1);
  std::memset(Items, 0, ItemSize);
}
TkxBaseList::TkxCompareMethod TkxIntegerList::GetDefaultCompareProc() const {
  return {&ueberAdressen<TkxPointerTypeComparer::CmpInteger>, nullptr};
}
TkxBaseList::TkxCompareMethod TFPointList::GetDefaultCompareProc() const {
  if (IsFlat()) return {&ueberAdressen<TkxPointerTypeComparer::CmpF2DPoint>, nullptr};
  return {&ueberAdressen<TkxPointerTypeComparer::CmpFPoint>, nullptr};
}

// ---- point lists, flat or 3D ----

void TFPointList::setFlat(bool Flat) {
  // Only while the list holds no memory: the block's size follows the item size.
  ItemSize = Flat ? int32_t(sizeof(TF2DPoint)) : int32_t(sizeof(TFPoint));
  // The comparer depends on the layout and is chosen after ItemSize is set. This also replaces one
  // set through SetCompareProc.
  CompareProc = GetDefaultCompareProc();
}

void TFPointList::Clear(bool ReleaseMemory) {
  TkxBaseList::Clear(ReleaseMemory);
  // The layout can return to 3D only when the block is gone; a plain Clear keeps both.
  if (ReleaseMemory && IsFlat()) setFlat(false);
}

void TFPointList::Assign(const TkxBaseList& Source) {
  if (&Source == this) return;
  if (auto* s = dynamic_cast<const TFPointList*>(&Source); s && s->IsFlat() != IsFlat()) {
    // The base class copies bytes and needs the same item size on both sides, so the source's
    // layout is taken over first.
    Clear(true);
    setFlat(s->IsFlat());
  }
  TkxBaseList::Assign(Source);
}

void TFPointList::AssignPointsFlat(const TFPoint* Points, int32_t N) {
  if (!Points || N < 0) N = 0;
  // Every Z is 0 (not -0, not NaN) when no bit of any of them is set.
  uint64_t zbits = 0;
  for (int32_t i = 0; i < N; ++i) {
    uint64_t b;
    std::memcpy(&b, &Points[i].Z, sizeof b);
    zbits |= b;
  }
  const bool flat = !Sorted && zbits == 0;
  // This frees the block before Points is copied, so Points must not point into this list.
  Clear(true);
  if (N == 0) return;
  setFlat(flat);
  SetCapacity(N);
  if (!flat) {
    AppendArray(Points, N);
    return;
  }
  auto* q = static_cast<TF2DPoint*>(Items);
  for (int32_t i = 0; i < N; ++i) q[i] = {Points[i].X, Points[i].Y};
  Count = N;
}

void TFPointList::AssignPoints2D(const TF2DPoint* Points, int32_t N) {
  if (!Points || N < 0) N = 0;
  if (Sorted) {
    std::vector<TFPoint> p(static_cast<std::size_t>(N));
    for (int32_t i = 0; i < N; ++i) p[std::size_t(i)] = {Points[i].X, Points[i].Y, 0};
    AssignPointsFlat(p.data(), N);
    return;
  }
  Clear(true);
  if (N == 0) return;
  setFlat(true);
  SetCapacity(N);
  std::memcpy(Items, Points, std::size_t(N) * sizeof(TF2DPoint));
  Count = N;
}

void TFPointList::AssignPointsFlat(const TFPointList& Source) {
  if (&Source == this) return;
  const int32_t n = Source.Count;
  bool flat = !Sorted;
  // One point that does not fit the flat layout settles it, and the loop stops.
  for (int32_t i = 0; i < n && flat; ++i) flat = lies2D(Source.GetPoint(i));
  Clear(true);
  if (n == 0) return;
  setFlat(flat);
  SetCapacity(n);
  Count = n;
  for (int32_t i = 0; i < n; ++i) SetPoint(i, Source.GetPoint(i));
}

void TFPointList::Make3D() {
  if (!IsFlat()) return;
  void* alt = Items;
  const int32_t kapazitaet = Capacity;
  // Taken while the items are still 2D, since the old block has to be released with its old size.
  const std::size_t altBytes = std::size_t(Capacity) * sizeof(TF2DPoint);
  // The new block first: when it cannot be had, the list stays as it was.
  Items = nullptr;
  Capacity = 0;
  setFlat(false);
  try {
    SetCapacity(kapazitaet);
  } catch (...) {
    // Block, capacity and item size go back together, so that they match again.
    Items = alt;
    Capacity = kapazitaet;
    setFlat(true);
    throw;
  }
  const auto* von = static_cast<const TF2DPoint*>(alt);
  auto* nach = static_cast<TFPoint*>(Items);
  for (int32_t i = 0; i < Count; ++i) nach[i] = {von[i].X, von[i].Y, 0};
  if (!alt) return;
  if (InZellen)
    ListenspeicherFreigeben(alt, altBytes);
  else
    std::free(alt);
}

void TFPointList::SetPoint(int32_t Index, const TFPoint& P) {
  // Overwriting an item could break the order, so a sorted list ignores the call.
  if (Sorted) return;
  if (IsFlat()) {
    if (lies2D(P)) {
      static_cast<TF2DPoint*>(Items)[Index] = {P.X, P.Y};
      return;
    }
    // One point with a height converts the whole list; the write below then uses the new block.
    Make3D();
  }
  static_cast<TFPoint*>(Items)[Index] = P;
}

int32_t TFPointList::Add(const TFPoint& P) {
  // Converting first makes the item handed to the base class match the current item size.
  if (IsFlat() && !lies2D(P)) Make3D();
  if (IsFlat()) {
    const TF2DPoint q{P.X, P.Y};
    return TkxBaseList::Add(&q);
  }
  const TFPoint v = P;
  return TkxBaseList::Add(&v);
}

void TFPointList::Insert(int32_t Index, const TFPoint& P) {
  if (IsFlat() && !lies2D(P)) Make3D();
  if (IsFlat()) {
    const TF2DPoint q{P.X, P.Y};
    TkxBaseList::Insert(Index, &q);
    return;
  }
  const TFPoint v = P;
  TkxBaseList::Insert(Index, &v);
}

int32_t TFPointList::IndexOf(const TFPoint& P) const {
  // The flat comparer would look at X and Y only and match a point at another height.
  if (!IsFlat()) return TkxBaseList::IndexOf(&P);
  // Compared as 3D points, Z 0 for each of the list.
  for (int32_t i = 0; i < Count; ++i) {
    const TFPoint q = GetPoint(i);
    if (TkxPointerTypeComparer::CmpFPoint(&q, &P) == 0) return i;
  }
  return -1;
}

void TFPointList::AppendPoints(const TFPoint* Points, int32_t N) {
  if (Sorted || N <= 0 || !Points) return;
  if (IsFlat())
    for (int32_t i = 0; i < N && IsFlat(); ++i)
      if (!lies2D(Points[i])) Make3D();
  if (!IsFlat()) {
    AppendArray(Points, N);
    return;
  }
  const int32_t start = Count;
  SetCount(start + N);
  auto* q = static_cast<TF2DPoint*>(Items) + start;
  for (int32_t i = 0; i < N; ++i) q[i] = {Points[i].X, Points[i].Y};
}

void TFPointList::AppendList(const TFPointList& Other) {
  if (Sorted || Other.Count <= 0) return;
  // With equal layouts the bytes can be copied as a block, even when Other is this list.
  if (Other.IsFlat() == IsFlat()) {
    AppendArray(Other.Items, Other.Count);
    return;
  }
  if (IsFlat()) {
    // 3D points into a flat list: as long as each has Z 0 the list stays flat.
    for (int32_t i = 0; i < Other.Count && IsFlat(); ++i)
      if (!lies2D(Other.GetPoint(i))) Make3D();
  }
  const int32_t start = Count, n = Other.Count;
  SetCount(start + n);
  for (int32_t i = 0; i < n; ++i) SetPoint(start + i, Other.GetPoint(i));
}
TkxBaseList::TkxCompareMethod TF2DPointList::GetDefaultCompareProc() const {
  return {&ueberAdressen<TkxPointerTypeComparer::CmpF2DPoint>, nullptr};
}
TkxBaseList::TkxCompareMethod TkxPointerList::GetDefaultCompareProc() const {
  return {&ueberAdressen<TkxPointerTypeComparer::CmpPointer>, nullptr};
}

void TkxPointerList::QuickSort(int32_t L, int32_t R, int32_t Threshold) {
  // Find relies on this mark, so an outside caller has to pass the range of the whole list.
  Sorted = true;
  TkxBaseList::QuickSort(L, R, Threshold);
}

TFPoint TkxPointerList::GetFPoint(int32_t Index) const {
  TFPoint p{0, 0, 0};
  // Without a PointProc the origin is returned.
  if (PointProc.Code) PointProc.Code(PointProc.Data, GetItem(Index), p);
  return p;
}

TkxList::TkxList() {
  // Needed again here so that this class's item type and comparer apply, and before SetCapacity,
  // which multiplies by the item size.
  InitList();
  SetSorted(false);
  Duplicates = dupAccept;
  SetCapacity(4);
}

TkxBaseList::TkxCompareMethod TkxList::GetDefaultCompareProc() const { return {&zeigerwerte, nullptr}; }

// Unlike in the other lists, a compare method set here receives the stored pointers, not their
// addresses.
int32_t TkxList::Compare(const void* Item1, const void* Item2) const {
  void* a;
  void* b;
  std::memcpy(&a, Item1, sizeof a);
  std::memcpy(&b, Item2, sizeof b);
  return CompareProc.Code(CompareProc.Data, a, b);
}

void ReverseList(TkxBaseList& List) {
  const int32_t n = List.GetCount();
  if (n == 0) return;
  const int32_t size = List.GetItemSize();
  Posten temp;
  for (int32_t i = 0; i <= (n - 1) / 2; ++i) {
    void* a = List.GetItemPtr(i);
    void* b = List.GetItemPtr(n - 1 - i);
    // With an odd count the middle item meets itself: for n = 5 that is i = 2.
    if (a == b) continue;
    std::memcpy(temp.p, a, size);
    std::memcpy(a, b, size);
    std::memcpy(b, temp.p, size);
  }
}

// Mode 1 frees each item, mode 2 deletes it as a TkxInterfacedObject, and other modes leave the
// objects alone. Null items do no harm, but an object listed twice would be released twice.
void ClearPointerList(TkxPointerList& List, int Mode, bool ReleaseMemory) {
  for (int32_t i = 0; i < List.GetCount(); ++i) {
    void* item = List.GetItem(i);
    if (Mode == 1)
      std::free(item);
    else if (Mode == 2)
      delete static_cast<TkxInterfacedObject*>(item);
  }
  List.Clear(ReleaseMemory);
}

}  // namespace kv::cad
