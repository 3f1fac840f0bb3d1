/*
 * Maps registry access onto one INI file by joining the key and the section to a single INI
 * section name. Calls that take a section send it through abschnitt, which cleans it with pfad and
 * puts key_ in front. The calls that change something first test that ini_ has a file name and
 * return false without one, while the reading calls go to ini_ in either case.
 */
#include "platform/registry.h"

#include <algorithm>

#include "platform/system.h"

namespace kv::platform {

namespace {

// "\" between the parts, none at the ends, no empty parts.
std::string pfad(std::string p) {
  // Unified first, so that the loop below has one separator to test for: "/Kartevo//ING/" ends as
  // "Kartevo\ING".
  std::replace(p.begin(), p.end(), '/', '\\');
  std::string out;
  for (char c : p) {
    if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
    out.push_back(c);
  }
  while (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

}  // namespace

std::string registryFile() {
  // The file name is appended as it stands, so the folder must come with its closing separator.
  const std::string ordner = configFolder();
  return ordner.empty() ? std::string() : ordner + "registry.ini";
}

Registry::Registry(const std::string& key) : Registry(key, registryFile()) {}

// The key is cleaned once here; abschnitt relies on that and joins it unchanged.
Registry::Registry(const std::string& key, const std::string& fileName) : key_(pfad(key)), ini_(fileName) {}

std::string Registry::abschnitt(const std::string& section) const {
  const std::string s = pfad(section);
  // An empty section means the key itself, and an empty key leaves the section alone, so no stray
  // "\" appears at either end.
  if (s.empty()) return key_;
  return key_.empty() ? s : key_ + "\\" + s;
}

std::string Registry::ReadString(const std::string& section, const std::string& name, const std::string& def) const {
  return ini_.ReadString(abschnitt(section), name, def);
}

int32_t Registry::ReadInteger(const std::string& section, const std::string& name, int32_t def) const {
  return ini_.ReadInteger(abschnitt(section), name, def);
}

bool Registry::ReadBool(const std::string& section, const std::string& name, bool def) const {
  return ini_.ReadBool(abschnitt(section), name, def);
}

bool Registry::WriteString(const std::string& section, const std::string& name, const std::string& value) {
  // The test stands first, so without a file nothing reaches ini_ and the caller sees the failure.
  return !ini_.fileName().empty() && ini_.WriteString(abschnitt(section), name, value);
}

bool Registry::WriteInteger(const std::string& section, const std::string& name, int32_t value) {
  return !ini_.fileName().empty() && ini_.WriteInteger(abschnitt(section), name, value);
}

bool Registry::WriteBool(const std::string& section, const std::string& name, bool value) {
  return !ini_.fileName().empty() && ini_.WriteBool(abschnitt(section), name, value);
}

bool Registry::SectionExists(const std::string& section) const { return ini_.SectionExists(abschnitt(section)); }

bool Registry::ValueExists(const std::string& section, const std::string& name) const {
  return ini_.ValueExists(abschnitt(section), name);
}

std::vector<std::string> Registry::ReadSection(const std::string& section) const {
  return ini_.ReadSection(abschnitt(section));
}

bool Registry::EraseSection(const std::string& section) {
  return !ini_.fileName().empty() && ini_.EraseSection(abschnitt(section));
}

bool Registry::DeleteKey(const std::string& section, const std::string& name) {
  return !ini_.fileName().empty() && ini_.DeleteKey(abschnitt(section), name);
}

}  // namespace kv::platform
