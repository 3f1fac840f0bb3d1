#include "properties/textdateien.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kv::properties {

bool dateiersetzen(const std::string& pfad, const std::string& inhalt) {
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
