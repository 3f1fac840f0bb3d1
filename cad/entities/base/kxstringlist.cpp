/*
 * Keeps strings with an object pointer each, either in the order given or sorted by name and then
 * value. Each change of the entries ends in Changed, which calls OnChange at once or, between
 * BeginUpdate and EndUpdate, leaves one call for the end. Sorting and insertion use ordnung, while
 * Find uses the coarser ohneFall; the two must agree, or the binary searches miss entries. The
 * derived lists add settings, copy them in their own Assign and pass the entries on to AppendFrom.
 */
#include "cad/entities/base/kxstringlist.h"

#include <algorithm>

#include "cad/entities/base/kxstrings.h"

namespace kv::cad {

namespace {

// Ends an update also when the work inside throws.
class Aktualisierung {
 public:
  explicit Aktualisierung(TPlainStringList& liste) : liste_(liste) { liste_.BeginUpdate(); }
  // OnChange may run from here. Destructors do not let exceptions out by default, so a handler
  // that throws at this point ends the program.
  ~Aktualisierung() { liste_.EndUpdate(); }
  Aktualisierung(const Aktualisierung&) = delete;
  Aktualisierung& operator=(const Aktualisierung&) = delete;

 private:
  TPlainStringList& liste_;
};

// Gives an empty name both for "abc" and for "=12"; code that must tell them apart uses teilen or
// looks for "=" itself.
std::string_view nameVon(std::string_view eintrag) {
  std::size_t p = eintrag.find('=');
  return p == std::string_view::npos ? std::string_view() : eintrag.substr(0, p);
}

// Sorted lists are kept in the order of their names: an entry is split at its
// first "=" into the part before it, whether there is one, and the rest.
// Ordering the whole text instead would put "a1=x" before "a=x" ("1" comes
// before "=") while the name "a" comes before "a1", and a search by name
// would miss entries. The parts are compared without regard to case first,
// so a search that ignores case finds its way, then by their bytes.
struct Teile {
  std::string_view vorn;
  bool gleich;
  std::string_view rest;
};

// Just the first "=" splits: "a=b=c" gives "a" and "b=c". Without "=" the whole text is the front
// part, unlike in nameVon.
Teile teilen(std::string_view eintrag) {
  std::size_t p = eintrag.find('=');
  if (p == std::string_view::npos) return {eintrag, false, {}};
  return {eintrag.substr(0, p), true, eintrag.substr(p + 1)};
}

int ohneFall(std::string_view a, std::string_view b) {
  Teile x = teilen(a), y = teilen(b);
  if (int c = CompareText(x.vorn, y.vorn)) return c;
  // An entry without "=" comes before those with the same name and one: "a", then "a=", then
  // "a=1".
  if (x.gleich != y.gleich) return x.gleich ? 1 : -1;
  return CompareText(x.rest, y.rest);
}

// Refines ohneFall and never contradicts it, so a list sorted by this order is also sorted for
// Find. The byte comparison gives entries that differ in case alone a fixed order.
int ordnung(std::string_view a, std::string_view b) {
  if (int c = ohneFall(a, b)) return c;
  Teile x = teilen(a), y = teilen(b);
  if (int c = x.vorn.compare(y.vorn)) return c;
  return x.rest.compare(y.rest);
}

// Lines ended by a carriage return, a line feed or the pair.
template <typename Hinzu>
void zeilenTeilen(std::string_view text, Hinzu hinzu) {
  std::size_t p = 0;
  while (p < text.size()) {
    std::size_t ende = text.find_first_of("\r\n", p);
    if (ende == std::string_view::npos) ende = text.size();
    hinzu(text.substr(p, ende - p));
    p = ende;
    // Takes at most one of each, in this order: "a\r\n\r\nb" gives "a", an empty line and "b". A
    // break at the very end adds no empty line.
    if (p < text.size() && text[p] == '\r') ++p;
    if (p < text.size() && text[p] == '\n') ++p;
  }
}

}  // namespace

// --- TPlainStringList -------------------------------------------------------

void TPlainStringList::Changed() {
  if (UpdateCount > 0) {
    ChangedInUpdate = true;
    return;
  }
  if (OnChange) OnChange();
}

void TPlainStringList::BeginUpdate() { ++UpdateCount; }

void TPlainStringList::EndUpdate() {
  // An EndUpdate without its BeginUpdate is ignored, so the count never falls below 0.
  if (UpdateCount == 0) return;
  if (--UpdateCount == 0 && ChangedInUpdate) {
    // Reset before the call: a handler that runs an update of its own would otherwise find the
    // flag still set and be called again without end.
    ChangedInUpdate = false;
    if (OnChange) OnChange();
  }
}

void TPlainStringList::Put(int Index, std::string_view S) {
  // A new text in place could break the sorted order that Find needs. PutObject has no such check
  // because the object plays no part in the order.
  if (Sorted) throw EStringListError("Operation auf sortierter Liste nicht erlaubt");
  Items.at(std::size_t(Index)).Text = std::string(S);
  Changed();
}

void TPlainStringList::PutObject(int Index, void* Object) {
  Items.at(std::size_t(Index)).Object = Object;
  Changed();
}

int TPlainStringList::SortedPlace(std::string_view S) const {
  // The first place whose entry is not below S, so a new entry goes in front of entries with the
  // same bytes.
  auto it = std::lower_bound(Items.begin(), Items.end(), S,
                             [](const Entry& e, std::string_view s) { return ordnung(e.Text, s) < 0; });
  return int(it - Items.begin());
}

int TPlainStringList::AddObject(std::string_view S, void* Object) {
  std::size_t stelle = Items.size();
  if (Sorted) {
    int gefunden = 0;
    // Find ignores case, so under dupIgnore "ABC" is a duplicate of "abc": the old entry stays as
    // it is and the new Object is dropped. An unsorted list never looks at Duplicates.
    if (Find(S, gefunden)) {
      if (Duplicates == TDuplicates::dupIgnore) return gefunden;
      if (Duplicates == TDuplicates::dupError) throw EStringListError("Doppelte Einträge nicht erlaubt");
    }
    // The index from Find will not do here, since it does not order "ABC" and "abc" by their
    // bytes.
    stelle = std::size_t(SortedPlace(S));
  }
  Items.insert(Items.begin() + std::ptrdiff_t(stelle), Entry{std::string(S), Object});
  Changed();
  return int(stelle);
}

void TPlainStringList::Insert(int Index, std::string_view S, void* Object) {
  if (Sorted) throw EStringListError("Operation auf sortierter Liste nicht erlaubt");
  if (Index < 0 || Index > Count()) throw EStringListError("Listenindex außerhalb des gültigen Bereichs");
  Items.insert(Items.begin() + Index, Entry{std::string(S), Object});
  Changed();
}

void TPlainStringList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) throw EStringListError("Listenindex außerhalb des gültigen Bereichs");
  Items.erase(Items.begin() + Index);
  Changed();
}

void TPlainStringList::Clear() {
  if (Items.empty()) return;
  Items.clear();
  Changed();
}

int TPlainStringList::IndexOf(std::string_view S) const {
  if (Sorted) {
    int i = 0;
    return Find(S, i) ? i : -1;
  }
  for (std::size_t i = 0; i < Items.size(); ++i)
    if (CompareText(Items[i].Text, S) == 0) return int(i);
  return -1;
}

int TPlainStringList::IndexOfName(std::string_view Name) const {
  for (std::size_t i = 0; i < Items.size(); ++i) {
    std::size_t p = Items[i].Text.find('=');
    // Entries without "=" are passed over, so an empty Name finds "=12" but not "abc".
    if (p != std::string::npos && CompareText(std::string_view(Items[i].Text).substr(0, p), Name) == 0)
      return int(i);
  }
  return -1;
}

std::string TPlainStringList::Names(int Index) const { return std::string(nameVon(Get(Index))); }

// Needs a list in sorted order and does not check for it.
bool TPlainStringList::Find(std::string_view S, int& Index) const {
  int l = 0, h = Count() - 1;
  bool gefunden = false;
  while (l <= h) {
    int m = l + (h - l) / 2;
    int c = ohneFall(Items[std::size_t(m)].Text, S);
    if (c < 0) {
      l = m + 1;
    } else {
      h = m - 1;
      if (c == 0) {
        gefunden = true;
        // Ends the search at this hit, since h is now m - 1. Under dupAccept it goes on to the
        // left instead: in a, b, b, c a search for b hits index 1, then sees a, and stops with
        // Index 1.
        if (Duplicates != TDuplicates::dupAccept) l = m;
      }
    }
  }
  Index = l;
  return gefunden;
}

void TPlainStringList::Sort() {
  if (Items.size() < 2) return;
  // Stable, so entries with the same text but different objects keep their order.
  std::stable_sort(Items.begin(), Items.end(),
                   [](const Entry& a, const Entry& b) { return ordnung(a.Text, b.Text) < 0; });
  Changed();
}

void TPlainStringList::SetSorted(bool Value) {
  if (Sorted == Value) return;
  // Entries that are already duplicates stay, whatever Duplicates says; the rule acts on later
  // additions. Switching sorting off leaves the order as it is.
  if (Value) Sort();
  Sorted = Value;
}

std::string TPlainStringList::GetTextStr() const {
  std::string text;
  for (const Entry& e : Items) text.append(e.Text).append("\r\n");
  return text;
}

void TPlainStringList::SetTextStr(std::string_view Text) {
  Aktualisierung a(*this);
  // Text must not point into an entry of this list, because the entries are gone before it is
  // read.
  Clear();
  zeilenTeilen(Text, [this](std::string_view zeile) { Add(zeile); });
}

void TPlainStringList::AppendFrom(const TPlainStringList& Source) {
  // Goes through AddObject, so the sorting and duplicate rule of the receiving list decide, not
  // those of Source.
  for (const Entry& e : Source.Items) AddObject(e.Text, e.Object);
}

void TPlainStringList::Assign(const TPlainStringList& Source) {
  // Clearing would empty Source as well if it were this list.
  if (&Source == this) return;
  Aktualisierung a(*this);
  Clear();
  AppendFrom(Source);
}

// --- TkxStringListV6 --------------------------------------------------------

int TkxStringListV6::CompareStrings(std::string_view S1, std::string_view S2) const {
  return CompareStringsCase(S1, S2, CaseSensitive);
}

void TkxStringListV6::SetCaseSensitive(bool Value) {
  if (Value == CaseSensitive) return;
  CaseSensitive = Value;
  if (Sorted) Sort();
}

void TkxStringListV6::Assign(const TPlainStringList& Source) {
  if (&Source == this) return;
  const auto* v6 = dynamic_cast<const TkxStringListV6*>(&Source);
  // A source without these settings hands over its entries alone. Sorted and Duplicates are not
  // copied in either case.
  if (!v6) {
    TPlainStringList::Assign(Source);
    return;
  }
  Aktualisierung a(*this);
  Clear();
  V6Defined = v6->V6Defined;
  Delimiter = v6->Delimiter;
  QuoteChar = v6->QuoteChar;
  CaseSensitive = v6->CaseSensitive;
  AppendFrom(Source);
}

// --- TkxStringListV7 --------------------------------------------------------

TkxStringListV7::TkxStringListV7() { GetNameValueSeparator(); }

char TkxStringListV7::GetNameValueSeparator() {
  // NameValueSeparator already holds "=" at the start, so the bit, not the value, tells whether it
  // was set.
  if (!(V7Defined & kSeparatorDefined)) SetNameValueSeparator('=');
  return NameValueSeparator;
}

void TkxStringListV7::SetNameValueSeparator(char C) {
  if (C == NameValueSeparator && (V7Defined & kSeparatorDefined)) return;
  V7Defined |= kSeparatorDefined;
  NameValueSeparator = C;
}

std::string TkxStringListV7::GetValueFromIndex(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  const std::string& text = Get(Index);
  // In "abc=12" the name has 3 characters, so the value starts at 4 and is "12"; "abc=" gives 4
  // for a size of 4 and so an empty value.
  std::size_t ab = nameVon(text).size() + 1;
  return ab >= text.size() ? std::string() : text.substr(ab);
}

void TkxStringListV7::Assign(const TPlainStringList& Source) {
  if (&Source == this) return;
  const auto* v7 = dynamic_cast<const TkxStringListV7*>(&Source);
  if (!v7) {
    TkxStringListV6::Assign(Source);
    return;
  }
  Aktualisierung a(*this);
  Clear();
  NameValueSeparator = v7->NameValueSeparator;
  // The inner Assign opens an update of its own; the outer one holds OnChange back until both are
  // done.
  TkxStringListV6::Assign(Source);
}

// --- TkxStringListV2005 -----------------------------------------------------

TkxStringListV2005::TkxStringListV2005() {
  SetSorted(true);
  SetCaseSensitive(true);
  SetDuplicates(TDuplicates::dupIgnore);
  SetNameValueSeparator('=');
}

const std::string& TkxStringListV2005::GetLineBreak() {
  if (!(V2005Defined & kLineBreakDefined)) SetLineBreak("\r\n");
  return LineBreak;
}

void TkxStringListV2005::SetLineBreak(std::string_view S) {
  if (S == LineBreak && (V2005Defined & kLineBreakDefined)) return;
  V2005Defined |= kLineBreakDefined;
  LineBreak = std::string(S);
}

std::string TkxStringListV2005::GetTextStr() const {
  std::size_t laenge = 0;
  for (const Entry& e : Items) laenge += e.Text.size() + LineBreak.size();
  std::string text;
  text.reserve(laenge);
  for (const Entry& e : Items) text.append(e.Text).append(LineBreak);
  return text;
}

void TkxStringListV2005::SetTextStr(std::string_view Text) {
  Aktualisierung a(*this);
  Clear();
  if (Text.empty()) return;
  if (LineBreak == "\r\n" || LineBreak.empty()) {
    // An empty line break would never move on; it splits as lines do.
    zeilenTeilen(Text, [this](std::string_view zeile) { Add(zeile); });
    return;
  }
  std::size_t p = 0;
  while (p < Text.size()) {
    std::size_t ende = Text.find(LineBreak, p);
    if (ende == std::string_view::npos) ende = Text.size();
    Add(Text.substr(p, ende - p));
    // Steps over the whole break. With ";" the text "a;;b;" gives "a", an empty entry and "b", and
    // the loop ends with p at the end of the text.
    p = ende == Text.size() ? ende : ende + LineBreak.size();
  }
}

bool TkxStringListV2005::FindName(std::string_view Name, int& Index) const {
  // The first entry whose name is not below Name without regard to case;
  // the entries of that name in any case follow it.
  int l = 0, h = Count() - 1;
  while (l <= h) {
    int m = l + (h - l) / 2;
    if (CompareText(teilen(Items[std::size_t(m)].Text).vorn, Name) < 0)
      l = m + 1;
    else
      h = m - 1;
  }
  Index = l;
  for (int i = l; i < Count(); ++i) {
    Teile t = teilen(Items[std::size_t(i)].Text);
    if (CompareText(t.vorn, Name) != 0) break;
    // "a" without "=" stands before "a=1" and must be passed over. Entries whose names differ in
    // case lie mixed by value: in "ABC=1", "abc=2" a case-sensitive search for "abc" passes index
    // 0 and returns 1.
    if (t.gleich && CompareStrings(t.vorn, Name) == 0) {
      Index = i;
      return true;
    }
  }
  return false;
}

int TkxStringListV2005::IndexOfName(std::string_view Name) const {
  // The linear search ignores case even when CaseSensitive is set.
  if (!Sorted) return TPlainStringList::IndexOfName(Name);
  int i = 0;
  return FindName(Name, i) ? i : -1;
}

// --- helpers ------------------------------------------------------------------

int AddNameValuePair(TkxStringListV7& List, std::string_view Name, std::string_view Value, void* Obj) {
  std::string eintrag(Name);
  eintrag += List.GetNameValueSeparator();
  eintrag.append(Value);
  // On a sorted list the whole entry decides about duplicates, so "a=1" and "a=2" can both stay;
  // when an equal entry is ignored, Obj is dropped and the old index returned.
  return List.AddObject(eintrag, Obj);
}

int DeleteEmptyStrings(TPlainStringList& List) {
  int geloescht = 0;
  // Runs backwards so that a deletion does not shift entries still to be looked at.
  for (int i = List.Count() - 1; i >= 0; --i)
    if (List.Get(i).empty()) {
      List.Delete(i);
      ++geloescht;
    }
  return geloescht;
}

}  // namespace kv::cad
