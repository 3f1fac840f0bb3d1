#include "properties/linestyles/stildatei.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kv::properties {

bool stildateilesen(const std::string& pfad, std::string& inhalt) {
  std::error_code ec;
  if (pfad.empty() || !std::filesystem::is_regular_file(pfad, ec)) return false;
  std::ifstream f(pfad, std::ios::binary);
  if (!f) return false;
  inhalt.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

bool stildateischreiben(const std::string& pfad, const std::string& inhalt) {
  if (pfad.empty()) return false;
  const std::string temp = pfad + ".tmp";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(inhalt.data(), std::streamsize(inhalt.size()));
    f.flush();
    if (!f) {
      f.close();
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, pfad, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace kv::properties
