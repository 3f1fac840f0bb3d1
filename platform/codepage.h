#pragma once
// Single-byte code pages <-> UTF-8. Texts inside the program are UTF-8; files,
// settings and drawings hold single-byte text (Windows-1252). Each code page is
// one table of 256 code points; further code pages are further tables.
#include <string>
#include <string_view>

namespace kv::platform {

enum class CodePage {
  Windows1252,
  Latin1,  // ISO 8859-1
  Dos437,
  Dos850,
  Dos852,
  Dos866,
  Windows1250,
  Windows1251,
  Windows1253,
  Windows1254,
  Windows1255,
  Windows1256,
  Windows1257,
  Windows1258,
};

// The code page of a Windows code page number (1252, 437, 28591 ...); false for
// a number without a table here.
bool codePageFromNumber(int number, CodePage& cp);

// Single-byte text -> UTF-8. Every byte has a character, so nothing is lost:
// bytes the code page leaves unassigned become the control character of the
// same number (0x81 -> U+0081).
std::string toUtf8(std::string_view bytes, CodePage cp = CodePage::Windows1252);

// UTF-8 -> single-byte text. A character the code page cannot hold becomes "?",
// so does every byte of malformed UTF-8 (overlong forms, surrogates, cut-off
// sequences).
std::string fromUtf8(std::string_view utf8, CodePage cp = CodePage::Windows1252);

// Whether a UTF-8 text goes into the code page and comes back unchanged: no
// character the code page lacks, no malformed UTF-8. A file name that does not
// must not be written into a file of that code page, where it would name
// another file.
bool fitsCodePage(std::string_view utf8, CodePage cp = CodePage::Windows1252);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// cut-off sequences); plain ASCII is.
bool isValidUtf8(std::string_view bytes);

// Text that is mostly UTF-8: well-formed sequences stay as they are, every
// other byte is taken as a character of the code page.
std::string utf8Repaired(std::string_view bytes, CodePage cp = CodePage::Windows1252);

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t c);

// Code point of one byte in the code page.
char32_t codePoint(unsigned char byte, CodePage cp = CodePage::Windows1252);

// Windows-874 (Thai), which the fonts' Thai character set uses: the code point
// of a byte, 0 for a byte the page leaves open.
char32_t thaiCodePoint(unsigned char byte);

// Byte of a code point in the code page; false when the code page has none.
bool byteOf(char32_t cp32, unsigned char& byte, CodePage cp = CodePage::Windows1252);

}  // namespace kv::platform
