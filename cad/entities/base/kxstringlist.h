#pragma once
// String lists for names, name=value pairs and split text.
//
// TPlainStringList is the general list: strings with one object pointer each,
// optionally sorted, with a duplicate rule, names ("abc" of "abc=12") and
// change notifications. Its sorting, its Find and the duplicate test of Add
// ignore case. The layers above add case sensitivity (V6), a name-value
// separator (V7) and a line break of their own for the text form plus a
// sorted name search (V2005). TkxStringList and TkxStringListNamed are the
// lists the library creates:
//   TkxStringList       unsorted, case-insensitive, duplicates accepted
//   TkxStringListNamed  sorted, case-sensitive, duplicates ignored
//
// Text is UTF-8 (see kxstrings.h for the case rules).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kv::cad {

enum class TDuplicates { dupIgnore, dupAccept, dupError };

// Raised for a duplicate under dupError and for an insert into a sorted list.
class EStringListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TPlainStringList {
 public:
  TPlainStringList() = default;
  virtual ~TPlainStringList() = default;
  TPlainStringList(const TPlainStringList&) = delete;
  TPlainStringList& operator=(const TPlainStringList&) = delete;

  int Count() const { return int(Items.size()); }
  const std::string& Get(int Index) const { return Items.at(std::size_t(Index)).Text; }
  void* GetObject(int Index) const { return Items.at(std::size_t(Index)).Object; }
  void Put(int Index, std::string_view S);
  void PutObject(int Index, void* Object);

  // Sorted: at its sorted place, Duplicates deciding about an equal entry
  // (its index is returned when ignored). Unsorted: at the end.
  int Add(std::string_view S) { return AddObject(S, nullptr); }
  int AddObject(std::string_view S, void* Object);
  // Only for unsorted lists.
  void Insert(int Index, std::string_view S, void* Object = nullptr);
  void Delete(int Index);
  void Clear();

  int IndexOf(std::string_view S) const;
  // Index of the first entry whose name is Name (without regard to case).
  virtual int IndexOfName(std::string_view Name) const;
  // The text before the first "=" of an entry; empty when there is none.
  std::string Names(int Index) const;
  // Binary search over a sorted list without regard to case; Index is the
  // place of S (the first of equal ones under dupAccept) or where it would go.
  // Sorted lists are ordered by name, then by value.
  bool Find(std::string_view S, int& Index) const;
  void Sort();

  bool GetSorted() const { return Sorted; }
  void SetSorted(bool Value);
  TDuplicates GetDuplicates() const { return Duplicates; }
  void SetDuplicates(TDuplicates Value) { Duplicates = Value; }

  // Every entry followed by a carriage return + line feed.
  virtual std::string GetTextStr() const;
  // The lines of Text, ended by a carriage return, a line feed or both.
  virtual void SetTextStr(std::string_view Text);
  std::string Text() const { return GetTextStr(); }

  void BeginUpdate();
  void EndUpdate();
  // Strings and objects of Source, appended after clearing.
  virtual void Assign(const TPlainStringList& Source);

  // Called after every change outside BeginUpdate/EndUpdate and once at the
  // end of an update.
  std::function<void()> OnChange;

 protected:
  void Changed();
  // Where S goes in the sorted order.
  int SortedPlace(std::string_view S) const;
  void AppendFrom(const TPlainStringList& Source);

  struct Entry {
    std::string Text;
    void* Object = nullptr;
  };
  std::vector<Entry> Items;
  bool Sorted = false;
  TDuplicates Duplicates = TDuplicates::dupAccept;
  int UpdateCount = 0;
  bool ChangedInUpdate = false;
};

// Case sensitivity of the name search.
class TkxStringListV6 : public TPlainStringList {
 public:
  // The case-sensitive comparison when CaseSensitive, else the one without
  // regard to case.
  virtual int CompareStrings(std::string_view S1, std::string_view S2) const;
  bool GetCaseSensitive() const { return CaseSensitive; }
  // A new value re-sorts a sorted list.
  void SetCaseSensitive(bool Value);
  void Assign(const TPlainStringList& Source) override;

 protected:
  uint8_t V6Defined = 0;
  char Delimiter = ',';
  char QuoteChar = '"';
  bool CaseSensitive = false;
};

// The separator of name=value pairs and the value of an entry by index.
class TkxStringListV7 : public TkxStringListV6 {
 public:
  TkxStringListV7();
  char GetNameValueSeparator();
  void SetNameValueSeparator(char C);
  // The text after the entry's name and one more character; empty for an
  // index outside the list.
  std::string GetValueFromIndex(int Index) const;
  void Assign(const TPlainStringList& Source) override;

 protected:
  static constexpr uint8_t kSeparatorDefined = 4;
  uint8_t V7Defined = 0;
  char NameValueSeparator = '=';
};

// A line break of its own for the text form and a sorted name search.
class TkxStringListV2005 : public TkxStringListV7 {
 public:
  // Sorted, case-sensitive, duplicates ignored, separator "=".
  TkxStringListV2005();
  const std::string& GetLineBreak();
  void SetLineBreak(std::string_view S);
  // All entries, each followed by the line break.
  std::string GetTextStr() const override;
  // The pieces of Text between line breaks (no empty entry after a final
  // one); with the default line break, carriage return, line feed and their
  // pair all end a line.
  void SetTextStr(std::string_view Text) override;
  // Search by name with CompareStrings; Index is the first entry of that
  // name, or where it would go. Only entries with "=" have a name.
  bool FindName(std::string_view Name, int& Index) const;
  // Sorted: FindName; unsorted: the linear search.
  int IndexOfName(std::string_view Name) const override;

 protected:
  struct NurV7 {};
  explicit TkxStringListV2005(NurV7) {}
  static constexpr uint8_t kLineBreakDefined = 8;
  uint8_t V2005Defined = 0;
  std::string LineBreak = "\r\n";
};

// Unsorted, case-insensitive, duplicates accepted.
class TkxStringList : public TkxStringListV2005 {
 public:
  TkxStringList() : TkxStringListV2005(NurV7{}) {}

 protected:
  struct Voll {};
  explicit TkxStringList(Voll) : TkxStringListV2005() {}
};

// Sorted, case-sensitive, duplicates ignored.
class TkxStringListNamed : public TkxStringList {
 public:
  TkxStringListNamed() : TkxStringList(Voll{}) {}
};

// Adds Name + separator + Value with Obj; the index of the entry.
int AddNameValuePair(TkxStringListV7& List, std::string_view Name, std::string_view Value, void* Obj = nullptr);
// Deletes every empty entry; the number deleted.
int DeleteEmptyStrings(TPlainStringList& List);

}  // namespace kv::cad
