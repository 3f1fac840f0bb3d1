#include "properties/linestyles/stildatei.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "properties/textdateien.h"

namespace kv::properties {

bool stildateilesen(const std::string& pfad, std::string& inhalt) {
  std::error_code ec;
  if (pfad.empty() || !std::filesystem::is_regular_file(pfad, ec)) return false;
  std::ifstream f(pfad, std::ios::binary);
  if (!f) return false;
  inhalt.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

bool stildateischreiben(const std::string& pfad, const std::string& inhalt, std::string* fehler) {
  return !pfad.empty() && dateiersetzen(pfad, inhalt, fehler);
}

}  // namespace kv::properties
