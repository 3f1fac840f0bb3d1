#pragma once
// A file name as one word of a shell command (std::system, popen): in single
// quotes, a quote inside closed, escaped and opened again, so that a name
// with a space, an umlaut or a quote stays one word as it is.
#include <cstdio>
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

// The family fontconfig gives for a name (what `fc-match` prints), "" where
// the command is not there.
inline std::string fcfamilie(const std::string& name) {
  const std::string aufruf = "fc-match -f '%{family[0]}' " + shellwort(name) + " 2>/dev/null";
  std::string out;
  if (FILE* f = popen(aufruf.c_str(), "r")) {
    char puffer[256];
    size_t n;
    while ((n = fread(puffer, 1, sizeof puffer, f)) > 0) out.append(puffer, n);
    pclose(f);
  }
  return out;
}

}  // namespace kv::testhilfe
