#pragma once
// The per-user registry as the program uses it: a key ("Kartevo") with
// sections and named string values. All keys live in one INI file,
// "registry.ini" in the user's configuration folder; a section of a key is
// the INI section "<key>\<section>" (for example "[Kartevo\ING]" with the
// value "Pfad"). Names are compared without regard to case, as in the registry;
// every write goes to the file at once.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/inifile.h"

namespace kv::platform {

// configFolder() + "registry.ini"; empty when there is no configuration folder.
std::string registryFile();

class Registry {
 public:
  // A key below the user's root: "Kartevo", or a path such as
  // "Kartevo\Symbolinformationen" ("/" is taken as "\").
  explicit Registry(const std::string& key = "Kartevo");
  Registry(const std::string& key, const std::string& fileName);

  const std::string& key() const { return key_; }
  const std::string& fileName() const { return ini_.fileName(); }

  std::string ReadString(const std::string& section, const std::string& name, const std::string& def) const;
  int32_t ReadInteger(const std::string& section, const std::string& name, int32_t def) const;
  bool ReadBool(const std::string& section, const std::string& name, bool def) const;

  bool WriteString(const std::string& section, const std::string& name, const std::string& value);
  bool WriteInteger(const std::string& section, const std::string& name, int32_t value);
  bool WriteBool(const std::string& section, const std::string& name, bool value);

  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& name) const;
  std::vector<std::string> ReadSection(const std::string& section) const;  // value names
  bool EraseSection(const std::string& section);
  bool DeleteKey(const std::string& section, const std::string& name);

 private:
  std::string abschnitt(const std::string& section) const;
  std::string key_;
  IniFile ini_;
};

}  // namespace kv::platform
