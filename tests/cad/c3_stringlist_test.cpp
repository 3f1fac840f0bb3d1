/*
 * Tests two string lists with "name=value" entries, one sorted and case-sensitive from the start,
 * the other in insertion order and ignoring case. Settings steer everything after them: sorting
 * decides where Add puts an entry, the duplicate mode whether it is kept, skipped or refused with
 * an exception, and the line break how text is split and joined. Change notifications are counted
 * through OnChange, which must fire once for a whole text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/entities/base/kxstringlist.h"

namespace c3_stringlist_test {

using namespace kv::cad;

std::vector<std::string> eintraegeVon(const TPlainStringList& l) {
  std::vector<std::string> v;
  for (int i = 0; i < l.Count(); ++i) v.push_back(l.Get(i));
  return v;
}

using Liste = std::vector<std::string>;

TEST(KxStringList, NamedListIsSortedCaseSensitiveWithoutDuplicates) {
  TkxStringListNamed l;
  l.Add("b=2");
  l.Add("a=1");
  EXPECT_EQ(eintraegeVon(l), (Liste{"a=1", "b=2"}));
  EXPECT_EQ(l.IndexOfName("b"), 1);
  EXPECT_EQ(l.IndexOfName("B"), -1);
  EXPECT_EQ(l.Add("a=1"), 0);
  EXPECT_EQ(l.Add("A=1"), 0);  // the duplicate test ignores case
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.GetValueFromIndex(1), "2");
}

TEST(KxStringList, NameSearchFindsEveryNameOfASortedList) {
  // Names followed by characters that sort before "=" ("a1" and "a b" after
  // "a" by name, before it by whole text), case variants, entries without "=".
  TkxStringListNamed l;
  for (const char* e : {"a1=x", "a=y", "a b=z", "B=1", "b=2", "ab", "ab=3", "0=null", "=leer", "z"}) l.Add(e);
  struct Fall {
    const char* name;
    const char* eintrag;
  };
  // A null entry means the name must not be found. "z" is in the list but has no "=", so it is no
  // name.
  const Fall faelle[] = {{"a", "a=y"},   {"a1", "a1=x"}, {"a b", "a b=z"}, {"B", "B=1"},   {"b", "b=2"},
                         {"ab", "ab=3"}, {"0", "0=null"}, {"", "=leer"},   {"z", nullptr}, {"c", nullptr},
                         {"A", nullptr}};
  for (const Fall& f : faelle) {
    int i = l.IndexOfName(f.name);
    if (!f.eintrag) {
      EXPECT_EQ(i, -1) << f.name;
      continue;
    }
    ASSERT_GE(i, 0) << f.name;
    EXPECT_EQ(l.Get(i), f.eintrag) << f.name;
  }
  // The change sorts the list again; the name search relies on that order and must still hit.
  l.SetCaseSensitive(false);
  EXPECT_EQ(l.Get(l.IndexOfName("A")), "a=y");
  EXPECT_EQ(l.IndexOf("AB"), l.IndexOf("ab"));
  EXPECT_GE(l.IndexOf("Z"), 0);
}

TEST(KxStringList, AcceptedDuplicatesAreFoundFromTheFirst) {
  TkxStringListNamed l;
  l.SetDuplicates(TDuplicates::dupAccept);
  // Sorted, these are j=0, k=1, k=2, k=3, l=9. The search must return 1, the first of the three,
  // and "kk" would go to 4, before l=9.
  for (const char* e : {"k=3", "k=1", "j=0", "k=2", "l=9"}) l.Add(e);
  int i = -1;
  ASSERT_TRUE(l.FindName("k", i));
  EXPECT_EQ(l.Get(i), "k=1");
  EXPECT_EQ(l.Get(i - 1), "j=0");
  EXPECT_FALSE(l.FindName("kk", i));
  EXPECT_EQ(i, 4);  // where it would go

  l.SetDuplicates(TDuplicates::dupError);
  // Differs from "k=1" only in case and still counts as a duplicate.
  EXPECT_THROW(l.Add("K=1"), EStringListError);
}

TEST(KxStringList, PlainListKeepsInsertionOrder) {
  TkxStringList l;
  EXPECT_FALSE(l.GetSorted());
  EXPECT_FALSE(l.GetCaseSensitive());
  l.Add("z=1");
  l.Add("A=2");
  l.Add("z=1");
  EXPECT_EQ(eintraegeVon(l), (Liste{"z=1", "A=2", "z=1"}));
  EXPECT_EQ(l.IndexOfName("a"), 1);  // linear, ignoring case
  EXPECT_EQ(l.IndexOfName("q"), -1);
  l.Add("ohne");
  // The value starts one character after the name, where the separator would be. With an empty
  // name that drops the first letter.
  EXPECT_EQ(l.GetValueFromIndex(3), "hne");  // no "=": the name is empty
  EXPECT_EQ(l.GetValueFromIndex(-1), "");
  EXPECT_EQ(l.GetValueFromIndex(4), "");
  l.Add("x=");
  EXPECT_EQ(l.GetValueFromIndex(4), "");
  EXPECT_EQ(l.GetNameValueSeparator(), '=');
  l.SetNameValueSeparator(':');
  EXPECT_EQ(AddNameValuePair(l, "farbe", "rot"), 5);
  EXPECT_EQ(l.Get(5), "farbe:rot");
}

TEST(KxStringList, CaseChangeSortsAgainOnlyWhenItChanges) {
  TkxStringListNamed l;
  l.Add("b");
  l.Add("a");
  int meldungen = 0;
  // Attached after the additions, so only the case changes are counted. The named list already
  // respects case, hence no call for the first one.
  l.OnChange = [&] { ++meldungen; };
  l.SetCaseSensitive(true);
  EXPECT_EQ(meldungen, 0);
  l.SetCaseSensitive(false);
  EXPECT_EQ(meldungen, 1);
  l.SetCaseSensitive(false);
  EXPECT_EQ(meldungen, 1);
  EXPECT_EQ(eintraegeVon(l), (Liste{"a", "b"}));
}

TEST(KxStringList, TextWithOwnLineBreak) {
  struct Fall {
    std::string trenner, text;
    Liste eintraege;
  };
  // A break at the end closes the last entry and opens no new one: "a;b;" has two entries and ";"
  // a single empty one. With "\r\n" a lone CR or LF also ends a line, so "\n\r" counts as two
  // breaks.
  const Fall faelle[] = {
      {";", "a;;b", {"a", "", "b"}},
      {";", "a;b;", {"a", "b"}},
      {";", ";", {""}},
      {"::", "a::b:c", {"a", "b:c"}},
      {"\r\n", "a\r\nb\nc\rd\r\n\r\ne", {"a", "b", "c", "d", "", "e"}},
      {"\r\n", "a\n\rb", {"a", "", "b"}},
      {";", "", {}},
      {"", "a\nb", {"a", "b"}},  // an empty line break splits lines
  };
  for (const Fall& f : faelle) {
    TkxStringList l;
    l.SetLineBreak(f.trenner);
    // Must be gone afterwards, since setting the text replaces the content.
    l.Add("alt");
    l.SetTextStr(f.text);
    EXPECT_EQ(eintraegeVon(l), f.eintraege) << f.text;
  }

  TkxStringList l;
  l.SetLineBreak(";");
  l.Add("a");
  l.Add("b");
  EXPECT_EQ(l.GetTextStr(), "a;b;");
  l.SetTextStr(l.GetTextStr());
  EXPECT_EQ(eintraegeVon(l), (Liste{"a", "b"}));
  TkxStringList standard;
  standard.Add("x");
  EXPECT_EQ(standard.GetLineBreak(), "\r\n");
  EXPECT_EQ(standard.Text(), "x\r\n");
}

TEST(KxStringList, SettingTextNotifiesOnce) {
  TkxStringList l;
  int meldungen = 0;
  l.OnChange = [&] { ++meldungen; };
  l.SetTextStr("a\nb\nc");
  EXPECT_EQ(meldungen, 1);
  l.SetDuplicates(TDuplicates::dupError);
  l.SetSorted(true);
  meldungen = 0;
  EXPECT_THROW(l.SetTextStr("a\na"), EStringListError);
  EXPECT_EQ(meldungen, 1);  // the update ended although the text failed
  // A normal notification here shows that the failed update has not left the list locked.
  l.Add("q");
  EXPECT_EQ(meldungen, 2);
}

TEST(KxStringList, AssignCopiesSettingsOnlyBetweenOwnLists) {
  TPlainStringList plain;
  plain.Add("b=2");
  plain.Add("a=1");
  int x = 0;
  // The object belongs to "b=2", which sorting moves to 1; the object must move along with it.
  plain.PutObject(0, &x);

  TkxStringListNamed ziel;
  ziel.SetLineBreak(";");
  ziel.Assign(plain);
  EXPECT_EQ(eintraegeVon(ziel), (Liste{"a=1", "b=2"}));
  EXPECT_EQ(ziel.GetObject(1), &x);
  // A plain list carries no such settings, so the target keeps its own.
  EXPECT_TRUE(ziel.GetCaseSensitive());
  EXPECT_EQ(ziel.GetLineBreak(), ";");

  TkxStringList quelle;
  quelle.SetNameValueSeparator(':');
  quelle.Add("z");
  TkxStringListNamed ziel2;
  ziel2.Assign(quelle);
  EXPECT_FALSE(ziel2.GetCaseSensitive());  // taken from the source
  EXPECT_EQ(ziel2.GetNameValueSeparator(), ':');
  EXPECT_EQ(eintraegeVon(ziel2), (Liste{"z"}));
  // Assigning a list to itself must not clear it before copying.
  ziel2.Assign(ziel2);
  EXPECT_EQ(ziel2.Count(), 1);
}

TEST(KxStringList, DeleteEmptyStringsAndRanges) {
  TkxStringList l;
  // Gives "", "a", "", "b"; the final break adds no fifth entry.
  l.SetTextStr("\na\n\nb\n");
  EXPECT_EQ(DeleteEmptyStrings(l), 2);
  EXPECT_EQ(eintraegeVon(l), (Liste{"a", "b"}));
  EXPECT_THROW(l.Delete(2), EStringListError);
  EXPECT_THROW(l.Get(-1), std::out_of_range);
  TkxStringListNamed sortiert;
  // A sorted list chooses the place itself, so a given position is refused.
  EXPECT_THROW(sortiert.Insert(0, "x"), EStringListError);
}

}  // namespace c3_stringlist_test
