// Text of foreign drawings through the CAD library's string helpers: code-page
// conversion of arbitrary bytes, number and handle text, case folding, and the
// name lists filled from the lines. Nothing may read past the input; every
// name entered in a sorted list must be found again.
#include <cstdint>
#include <string>
#include <string_view>

#include "cad/entities/base/codepages.h"
#include "cad/entities/base/kxstringlist.h"
#include "cad/entities/base/kxstrings.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  const std::string_view eingabe = kv::fuzz::alstext(data, size);

  static const int kCodePages[] = {0, 874, 932, 936, 949, 950, 1250, 1251, 1252, 1255, 1257, 65001, 1200, 437};
  const int cp = kCodePages[size % (sizeof kCodePages / sizeof kCodePages[0])];
  std::string wide;
  if (AnsiToWideByCodePage(cp, eingabe, wide)) pruefe(wide.size() >= eingabe.size());
  StrToWideCodePage(eingabe, cp);
  if (size >= 2) DoubleByteToWideChar(data[0], data[1], data[size - 1] % 6);
  CodePageFromName(eingabe);
  int id = 0;
  GetCodePageByName(eingabe, id);

  pruefe(LowerCase(eingabe).size() == eingabe.size());
  pruefe(UpperCase(eingabe).size() == eingabe.size());
  // Comparing without regard to case agrees with comparing the lower-cased texts.
  const std::string_view links = eingabe.substr(0, size / 2), rechts = eingabe.substr(size / 2);
  const int c = CompareText(links, rechts);
  const int l = LowerCase(links).compare(LowerCase(rechts));
  pruefe((c < 0) == (l < 0) && (c == 0) == (l == 0));
  pruefe(CompareText(rechts, links) == -c);
  int fehler = 0;
  ValDot(eingabe, fehler);
  pruefe(fehler >= 0 && std::size_t(fehler) <= eingabe.size() + 1);
  StrToFloatDef(eingabe, 0);
  StrToFloatWithSeparator(eingabe, ',');
  HexToInt64Def(eingabe, -1);
  GetDimArrowType(eingabe, 0);
  ExtractBetween(eingabe, '(', ')', size % 2 == 0);
  std::string kopie(eingabe);
  DeleteSubStrings(kopie, "  ", " ", std::string::npos);
  ReplaceAlternating(kopie, "\\L", "<", ">");
  for (std::size_t ab = 0; ab <= eingabe.size() + 1; ab += 1 + eingabe.size() / 8) {
    PosFrom("a", eingabe, ab);
    PosFromEx("ab", eingabe, ab);
    CharPosFrom('=', eingabe, ab);
  }

  TkxStringListNamed namen;
  namen.SetTextStr(eingabe);
  for (int i = 0; i < namen.Count(); ++i) {
    const std::string& e = namen.Get(i);
    if (e.find('=') == std::string::npos) continue;
    const std::string name = namen.Names(i);
    const int gefunden = namen.IndexOfName(name);
    pruefe(gefunden >= 0 && namen.Names(gefunden) == name);
  }
  TkxStringList teile;
  teile.SetLineBreak(";");
  teile.SetTextStr(eingabe);
  if (!eingabe.empty() && eingabe.back() == ';') {
    TkxStringList wieder;
    wieder.SetLineBreak(";");
    wieder.SetTextStr(teile.GetTextStr());
    pruefe(wieder.Count() == teile.Count());
  }
  return 0;
}
