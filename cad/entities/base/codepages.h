#pragma once
// Code pages of foreign drawings: the registry of character-set names (DXF and
// DWG headers, XML and SVG encoding declarations) with their Windows code-page
// numbers, and byte-wise conversion of 8-bit text of the common Windows code
// pages.
//
// Text inside the library is UTF-8. An "8-bit" text is a byte string in a
// named code page; a "wide" result is UTF-8.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kv::cad {

// Names and aliases of character sets with their code-page numbers. Both
// lists ignore case; a name is entered once, with the number of its first
// registration.
class TCodePageIdTable {
 public:
  TCodePageIdTable() = default;

  // Enters Name with Id and each alias not yet known; does nothing when Name
  // is empty or already known as a name or an alias.
  void AddCodePage(int Id, std::string_view Name, const std::vector<std::string_view>& Aliases);
  bool IsKnown(std::string_view Name) const;
  // Number of Name, looked up in the names first, then in the aliases; -1
  // when absent.
  int GetCodePageId(std::string_view Name) const;
  // Applies the built-in registrations in their order.
  void FillTable();

  std::size_t NameCount() const { return Names.size(); }
  std::size_t AliasCount() const { return Aliases.size(); }

 private:
  struct KeinGrossKlein {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::map<std::string, int, KeinGrossKlein> Names;
  std::map<std::string, int, KeinGrossKlein> Aliases;
};

// The table filled with the built-in registrations (made on first use,
// read-only afterwards).
const TCodePageIdTable& CodePageTable();

// Id := number of Name in the global table or -1; returns whether it was found.
bool GetCodePageByName(std::string_view Name, int& Id);

// Code page of a header-style name: ANSI_1252 -> 1252, DOS850 -> 850,
// ISO-8859-2 -> 28592, a few names by themselves (JOHAB, GB2312, KSC5601,
// BIG5, ASCII, UTF-16, MAC-ROMAN); 0 when not recognised.
int CodePageFromName(std::string_view Name);

// Wide := Text converted byte by byte through the table of CodePage (874 and
// 1250 to 1257); bytes the code page leaves unassigned become U+0000. For any
// other code page Wide is empty and the result is false.
bool AnsiToWideByCodePage(int CodePage, std::string_view Text, std::string& Wide);

}  // namespace kv::cad
