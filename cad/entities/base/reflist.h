#pragma once
// Reference lists: pointer collections that live as long as somebody holds
// one of their interfaces. TkxReferenceList::Create hands out shared
// ownership; the list and its wrapped pointer list go when the last holder
// lets go. The items are plain pointers that the list never owns or frees.
// The drawing databases keep their registry in one (a sorted set of database
// addresses).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "cad/entities/base/kxlists.h"

namespace kv::cad {

// Duplicates rule of a collection: 0 ignore, 1 accept, 2 error. "Error" is
// never raised: a sorted list keeps the equal item it has, an unsorted one
// appends.
inline constexpr uint8_t kxDupIgnore = 0, kxDupAccept = 1, kxDupError = 2;

// Compares two items (negative, 0, positive).
using TkxRefCompareProc = std::function<int(void*, void*)>;

class IkxCollectionBase {
 public:
  virtual ~IkxCollectionBase() = default;
  virtual int GetCount() const = 0;
  virtual void Delete(int Index) = 0;
};

class IkxCollectionBaseSort : public virtual IkxCollectionBase {
 public:
  virtual uint8_t GetDuplicates() const = 0;
  virtual void SetDuplicates(uint8_t Value) = 0;
  virtual bool GetSorted() const = 0;
  // Switching it on sorts the items.
  virtual void SetSorted(bool Value) = 0;
  // An empty procedure restores the default: the unsigned comparison of the
  // pointer values. The list is not sorted again.
  virtual void SetCompareProc(TkxRefCompareProc Proc) = 0;
};

// Turns one item into a point (the point view of a reference list).
using TkxRefPointProc = std::function<TFPoint(void*)>;

class IkxCollectionPointer : public virtual IkxCollectionBaseSort {
 public:
  // Sorted: at its place, or the index of an equal item unless duplicates
  // are accepted. Unsorted: appended, or the index of an equal item when
  // duplicates are ignored.
  virtual int Add(void* Item) = 0;
  virtual int IndexOf(void* Item) const = 0;
  // Null for an index outside the list.
  virtual void* GetItem(int Index) const = 0;
  // Stores the item and clears Sorted.
  virtual void SetItem(int Index, void* Item) = 0;
  virtual TkxRefPointProc GetProc() const = 0;
  virtual void SetProc(TkxRefPointProc Proc) = 0;
  // Deletes an equal item; its former index, or -1.
  virtual int Remove(void* Item) = 0;
};

class TkxReferenceBase : public virtual IkxCollectionBase {
 public:
  ~TkxReferenceBase() override;
  int GetCount() const override;
  void Delete(int Index) override;

 protected:
  TkxReferenceBase();
  bool isIndex(int Index) const { return Index >= 0 && Index < List.GetCount(); }
  // The wrapped pointer list: a new one is unsorted and accepts duplicates.
  TkxList List;
  // The procedures the list calls through its compare and point methods.
  TkxRefCompareProc CompareProc;
  TkxRefPointProc PointProc;
};

class TkxReferenceSort : public TkxReferenceBase, public virtual IkxCollectionBaseSort {
 public:
  uint8_t GetDuplicates() const override;
  void SetDuplicates(uint8_t Value) override;
  bool GetSorted() const override;
  void SetSorted(bool Value) override;
  void SetCompareProc(TkxRefCompareProc Proc) override;
};

class TkxReferenceList final : public TkxReferenceSort,
                               public IkxCollectionPointer,
                               public std::enable_shared_from_this<TkxReferenceList> {
 public:
  // A new list: not sorted, duplicates accepted.
  static std::shared_ptr<IkxCollectionPointer> Create();
  // The point view of a list (no points while no point procedure is set,
  // the zero point outside the list); it shares the list's lifetime.
  static std::shared_ptr<IkxFPointArray> FPointArray(const std::shared_ptr<IkxCollectionPointer>& List);

  int Add(void* Item) override;
  int IndexOf(void* Item) const override;
  void* GetItem(int Index) const override;
  void SetItem(int Index, void* Item) override;
  TkxRefPointProc GetProc() const override;
  void SetProc(TkxRefPointProc Proc) override;
  int Remove(void* Item) override;

 private:
  TkxReferenceList();
  class Points : public IkxFPointArray {
   public:
    explicit Points(const TkxReferenceList& owner) : owner_(owner) {}
    TFPoint GetFPoint(int32_t Index) const override;
    int32_t GetFPointCount() const override;

   private:
    const TkxReferenceList& owner_;
  };
  Points PointView{*this};
};

}  // namespace kv::cad
