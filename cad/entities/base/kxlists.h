#pragma once
// Typed lists of the CAD library: growable arrays of fixed-size plain items in
// one contiguous block, optionally kept sorted by a replaceable compare method,
// with binary search, insertion, deletion and rotation by item index.
//
// Indices are not checked: reading or writing item I needs 0 <= I < Count,
// inserting 0 <= I <= Count; GetFirst and GetLast need a non-empty list.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "cad/entities/base/kxcomparer.h"
#include "cad/entities/base/kxdefs.h"

namespace kv::cad {

// Objects that are freed by their owner only, never through an interface.
class TkxInterfacedObject {
 public:
  virtual ~TkxInterfacedObject() = default;
};

// A list readable as points (polygons of the segment tests).
class IkxFPointArray {
 public:
  virtual TFPoint GetFPoint(int32_t Index) const = 0;
  virtual int32_t GetFPointCount() const = 0;

 protected:
  ~IkxFPointArray() = default;
};

// Item-type codes and their sizes; the top bit of a code is ignored.
int32_t ItemSizeOfType(uint8_t Code);

class TkxBaseList : public TkxInterfacedObject {
 public:
  // A compare method: a function and the data it is called with, given two
  // item addresses (or, for TkxList, two stored pointer values).
  using TkxCompareCode = int32_t (*)(const void* Data, const void* Item1, const void* Item2);
  struct TkxCompareMethod {
    TkxCompareCode Code = nullptr;
    const void* Data = nullptr;
  };
  enum : uint8_t { dupIgnore = 0, dupAccept = 1, dupError = 2 };

  TkxBaseList();
  TkxBaseList(const TkxBaseList&) = delete;
  TkxBaseList& operator=(const TkxBaseList&) = delete;
  ~TkxBaseList() override;

  // A list of class L, then Assign(Source).
  template <class L>
  static std::unique_ptr<L> CreateCopy(const TkxBaseList& Source) {
    auto l = std::make_unique<L>();
    l->Assign(Source);
    return l;
  }
  // A list of class L with ACount items and room for max(ACount, ACapacity).
  template <class L>
  static std::unique_ptr<L> CreateSized(int32_t ACount, int32_t ACapacity) {
    auto l = std::make_unique<L>();
    l->SetCapacity(ACount > ACapacity ? ACount : ACapacity);
    l->DoSetCount(ACount);
    l->InitItems();
    return l;
  }

  virtual int32_t Compare(const void* Item1, const void* Item2) const;
  virtual void InitItems();
  virtual uint8_t GetItemType() const;
  virtual void DoSetCount(int32_t N);
  virtual TkxCompareMethod GetDefaultCompareProc() const;
  virtual void SetSorted(bool Value);
  virtual void Assign(const TkxBaseList& Source);
  virtual void Clear(bool ReleaseMemory = false);
  // Only for lists of pointer items. Mode 1 appends, any other replaces.
  virtual bool CopyFromArray(const std::vector<void*>& Source, int Mode);
  virtual bool CopyToTList(std::vector<void*>& Dest, int Mode) const;
  virtual void QuickSort(int32_t L, int32_t R, int32_t Threshold);

  int32_t GetCount() const { return Count; }
  int32_t GetCapacity() const { return Capacity; }
  bool GetSorted() const { return Sorted; }
  uint8_t GetDuplicates() const { return Duplicates; }
  void SetDuplicates(uint8_t Value) { Duplicates = Value; }
  // A null code installs the default method; the list is not re-sorted.
  void SetCompareProc(TkxCompareCode Code, const void* Data);
  void SetCount(int32_t N);
  void SetCapacity(int32_t N);
  void IncCount(int32_t N) { DoSetCount(Count + N); }
  void Grow() { IncCount(1); }
  void* GetItemPtr(int32_t Index) { return static_cast<char*>(Items) + std::ptrdiff_t(Index) * ItemSize; }
  const void* GetItemPtr(int32_t Index) const {
    return static_cast<const char*>(Items) + std::ptrdiff_t(Index) * ItemSize;
  }
  int32_t GetItemSize() const { return ItemSizeOfType(GetItemType()); }
  // The items from now on lie in the slabs of list items (kxzellen.h), not
  // on the general heap: for lists that live as long as their entity, of
  // which a drawing holds many. Only while the list holds no memory.
  void ItemsInZellen();

  int32_t Add(const void* ItemAddress);
  void Insert(int32_t Index, const void* ItemAddress);
  void Delete(int32_t Index) { DeleteRange(Index, 1); }
  void DeleteRange(int32_t Index, int32_t N);
  bool Find(const void* ItemAddress, int32_t& Index) const;
  int32_t IndexOf(const void* ItemAddress) const;
  int32_t Remove(const void* ItemAddress);
  bool IsEqual(const TkxBaseList* Other, TkxCompareCode CompareCode = nullptr,
               const void* CompareData = nullptr) const;
  void AppendArray(const void* Address, int32_t N);
  void AppendList(const TkxBaseList& Other);
  void Sort(int32_t Threshold = 13) { QuickSort(0, Count - 1, Threshold); }
  void RotateRight(int32_t N);
  void RotateLeft(int32_t N);

 protected:
  // Every constructor of a list class ends with this: the item size and the
  // default compare method of the class just built.
  void InitList();

  TkxCompareMethod CompareProc;
  bool Sorted = false;
  bool InZellen = false;
  uint8_t Duplicates = dupAccept;
  int32_t Count = 0;
  int32_t Capacity = 0;
  int32_t ItemSize = 4;
  void* Items = nullptr;

 private:
  void exchange(int32_t I, int32_t J, void* Temp);
  void selectionSort(int32_t L, int32_t R, void* Temp);
};

// Typed access shared by the lists of plain values.
template <class T, uint8_t Code>
class TkxTypedList : public TkxBaseList {
 public:
  TkxTypedList() { InitList(); }
  uint8_t GetItemType() const override { return Code; }
  T GetItem(int32_t Index) const { return static_cast<const T*>(Items)[Index]; }
  // Ignored while the list is sorted.
  void SetItem(int32_t Index, const T& Value) {
    if (!Sorted) static_cast<T*>(Items)[Index] = Value;
  }
  int32_t Add(const T& Value) {
    T v = Value;
    return TkxBaseList::Add(&v);
  }
  void Insert(int32_t Index, const T& Value) {
    T v = Value;
    TkxBaseList::Insert(Index, &v);
  }
  int32_t IndexOf(const T& Value) const { return TkxBaseList::IndexOf(&Value); }
  T GetFirst() const { return GetItem(0); }
  T GetLast() const { return GetItem(Count - 1); }
  T* GetList() { return static_cast<T*>(Items); }
  const T* GetList() const { return static_cast<const T*>(Items); }
};

class TkxSingleList : public TkxTypedList<float, 5> {
 public:
  TkxSingleList() { InitList(); }
  TkxCompareMethod GetDefaultCompareProc() const override;
};

class TkxDoubleList : public TkxTypedList<double, 4> {
 public:
  TkxDoubleList() { InitList(); }
  TkxCompareMethod GetDefaultCompareProc() const override;
};

class TkxInt64List : public TkxTypedList<int64_t, 7> {
 public:
  TkxInt64List() { InitList(); }
  TkxCompareMethod GetDefaultCompareProc() const override;
  // Keeps one zeroed slot.
  void InitItems() override;
};

class TkxIntegerList : public TkxTypedList<int32_t, 8> {
 public:
  TkxIntegerList() { InitList(); }
  TkxCompareMethod GetDefaultCompareProc() const override;
  void SetFirst(int32_t Value) {
    if (!Sorted) GetList()[0] = Value;
  }
};

// A list of 3D points. It may be flat: its items are then 2D points (16
// bytes instead of 24) and every point reads with Z 0, for the many outlines
// of a drawing that lie in the plane. A flat list is made by
// AssignPointsFlat (or as a copy of a flat list); a point written with
// another Z turns it into a list of 3D items first. A flat list has no 3D
// items to hand out: Get3DList gives null for it, and GetList is not offered.
class TFPointList : public TkxTypedList<TFPoint, 2>, public IkxFPointArray {
 public:
  TFPointList() { InitList(); }
  // Item type 3 (2D points) while flat.
  uint8_t GetItemType() const override { return IsFlat() ? 3 : 2; }
  TkxCompareMethod GetDefaultCompareProc() const override;
  // Releasing the memory ends the flat form.
  void Clear(bool ReleaseMemory = false) override;
  // The copy takes the source's form.
  void Assign(const TkxBaseList& Source) override;

  bool IsFlat() const { return ItemSize == int32_t(sizeof(TF2DPoint)); }
  // Replaces the points by N points; kept flat when every Z is 0 (and the
  // list is not sorted), else as 3D items.
  void AssignPointsFlat(const TFPoint* Points, int32_t N);
  // The same with the points of Source.
  void AssignPointsFlat(const TFPointList& Source);
  // Replaces the points by N points at Z 0, kept flat unless the list is
  // sorted (the same list AssignPointsFlat makes of them at Z 0).
  void AssignPoints2D(const TF2DPoint* Points, int32_t N);
  // Turns a flat list into one of 3D items with the same points.
  void Make3D();

  TFPoint GetPoint(int32_t Index) const {
    if (IsFlat()) {
      const TF2DPoint p = static_cast<const TF2DPoint*>(Items)[Index];
      return {p.X, p.Y, 0};
    }
    return static_cast<const TFPoint*>(Items)[Index];
  }
  TFPoint GetItem(int32_t Index) const { return GetPoint(Index); }
  TFPoint GetFirst() const { return GetPoint(0); }
  TFPoint GetLast() const { return GetPoint(Count - 1); }
  // Ignored while the list is sorted.
  void SetPoint(int32_t Index, const TFPoint& P);
  void SetItem(int32_t Index, const TFPoint& P) { SetPoint(Index, P); }
  void SetLast(const TFPoint& P) { SetPoint(Count - 1, P); }
  int32_t Add(const TFPoint& P);
  void Insert(int32_t Index, const TFPoint& P);
  int32_t IndexOf(const TFPoint& P) const;
  void AppendPoints(const TFPoint* Points, int32_t N);
  void AppendPoints(const std::vector<TFPoint>& Points) { AppendPoints(Points.data(), int32_t(Points.size())); }
  // Appends the points of Other, whatever the form of either list.
  void AppendList(const TFPointList& Other);
  // The 3D items in one block; null while the list is flat.
  const TFPoint* Get3DList() const { return IsFlat() ? nullptr : static_cast<const TFPoint*>(Items); }
  // The 2D items of a flat list in one block; null for a 3D one.
  const TF2DPoint* Get2DList() const { return IsFlat() ? static_cast<const TF2DPoint*>(Items) : nullptr; }
  // The items in one block, for writing in place: a flat list is made 3D first.
  TFPoint* Make3DList() {
    Make3D();
    return static_cast<TFPoint*>(Items);
  }
  TFPoint* GetList() = delete;
  const TFPoint* GetList() const = delete;
  TFPoint GetFPoint(int32_t Index) const override { return GetPoint(Index); }
  int32_t GetFPointCount() const override { return Count; }

 private:
  // A point that the flat form holds as it is.
  static bool lies2D(const TFPoint& P) { return P.Z == 0 && !std::signbit(P.Z); }
  void setFlat(bool Flat);
};

class TF2DPointList : public TkxTypedList<TF2DPoint, 3>, public IkxFPointArray {
 public:
  TF2DPointList() { InitList(); }
  TkxCompareMethod GetDefaultCompareProc() const override;
  TF2DPoint GetPoint(int32_t Index) const { return GetItem(Index); }
  void SetPoint(int32_t Index, const TF2DPoint& P) { SetItem(Index, P); }
  TFPoint GetFPoint(int32_t Index) const override {
    TF2DPoint p = GetItem(Index);
    return {p.X, p.Y, 0};
  }
  int32_t GetFPointCount() const override { return Count; }
};

class TkxPointerList : public TkxBaseList, public IkxFPointArray {
 public:
  // Converts one item into a point: called with Data, the item and the result.
  using TkxPointProcCode = void (*)(const void* Data, void* Item, TFPoint& Result);
  struct TkxPointProc {
    TkxPointProcCode Code = nullptr;
    const void* Data = nullptr;
  };

  TkxPointerList() { InitList(); }
  uint8_t GetItemType() const override { return 9; }
  TkxCompareMethod GetDefaultCompareProc() const override;
  void QuickSort(int32_t L, int32_t R, int32_t Threshold) override;

  int32_t Add(void* Item) { return TkxBaseList::Add(&Item); }
  void* GetItem(int32_t Index) const { return static_cast<void* const*>(Items)[Index]; }
  // Stores the pointer and clears Sorted.
  void SetItem(int32_t Index, void* Item) {
    Sorted = false;
    static_cast<void**>(Items)[Index] = Item;
  }
  int32_t IndexOf(void* Item) const { return TkxBaseList::IndexOf(&Item); }
  int32_t Remove(void* Item) { return TkxBaseList::Remove(&Item); }
  void** GetList() { return static_cast<void**>(Items); }
  TkxPointProc GetProc() const { return PointProc; }
  void SetProc(TkxPointProc Proc) { PointProc = Proc; }
  TFPoint GetFPoint(int32_t Index) const override;
  int32_t GetFPointCount() const override { return PointProc.Code ? Count : 0; }

 protected:
  TkxPointProc PointProc;
};

// A pointer list compared by the stored pointer values; starts with room for four.
class TkxList : public TkxPointerList {
 public:
  TkxList();
  TkxCompareMethod GetDefaultCompareProc() const override;
  int32_t Compare(const void* Item1, const void* Item2) const override;
};

// Reverses the order of the items.
void ReverseList(TkxBaseList& List);
// Mode 1 releases every item with std::free, mode 2 deletes every item as a
// TkxInterfacedObject, any other mode releases nothing; then Clear.
void ClearPointerList(TkxPointerList& List, int Mode, bool ReleaseMemory);

}  // namespace kv::cad
