#pragma once
// The small text files of the dialogs: their lines one after the other, and
// writing them whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace kv::properties {

// The line of `text` that starts at `pos`, without its line end (LF or CR LF);
// `pos` moves past the line end. False when `pos` is at the end of the text.
inline bool naechstezeile(std::string_view text, size_t& pos, std::string_view& zeile) {
  if (pos >= text.size()) return false;
  size_t e = text.find('\n', pos);
  if (e == std::string_view::npos) e = text.size();
  zeile = text.substr(pos, e - pos);
  if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
  pos = e + 1;
  return true;
}

inline bool naechstezeile(std::string_view text, size_t& pos, std::string& zeile) {
  std::string_view z;
  if (!naechstezeile(text, pos, z)) return false;
  zeile.assign(z);
  return true;
}

// Writes the file through the safe writer (a temporary file beside it, on
// the disk before it takes the name), so that a failed write leaves the old
// file whole; false on any error, with the German message in `fehler`.
bool dateiersetzen(const std::string& pfad, const std::string& inhalt, std::string* fehler = nullptr);

}  // namespace kv::properties
