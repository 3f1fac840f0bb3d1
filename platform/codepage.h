#pragma once
// Single-byte code pages <-> UTF-8. Texts inside the program are UTF-8; files,
// settings and drawings hold single-byte text (Windows-1252). Each code page is
// one table of 256 code points; further code pages are further tables.
#include <string>
#include <string_view>

namespace kv::platform {

enum class CodePage { Windows1252 };

// Single-byte text -> UTF-8. Every byte has a character, so nothing is lost:
// bytes the code page leaves unassigned become the control character of the
// same number (0x81 -> U+0081).
std::string toUtf8(std::string_view bytes, CodePage cp = CodePage::Windows1252);

// UTF-8 -> single-byte text. A character the code page cannot hold becomes "?",
// so does every byte of malformed UTF-8 (overlong forms, surrogates, cut-off
// sequences).
std::string fromUtf8(std::string_view utf8, CodePage cp = CodePage::Windows1252);

// Code point of one byte in the code page.
char32_t codePoint(unsigned char byte, CodePage cp = CodePage::Windows1252);

// Byte of a code point in the code page; false when the code page has none.
bool byteOf(char32_t cp32, unsigned char& byte, CodePage cp = CodePage::Windows1252);

}  // namespace kv::platform
