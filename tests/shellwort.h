#pragma once
// A file name as one word of a shell command (std::system, popen): in single
// quotes, a quote inside closed, escaped and opened again, so that a name
// with a space, an umlaut or a quote stays one word as it is.
#include <string>

namespace kv::testhilfe {

inline std::string shellwort(const std::string& name) {
  std::string wort = "'";
  for (const char c : name) {
    if (c == '\'')
      wort += "'\\''";
    else
      wort += c;
  }
  return wort + "'";
}

}  // namespace kv::testhilfe
