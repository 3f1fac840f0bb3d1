#include "platform/zwischenablageordner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/system.h"

namespace kv::platform {

namespace {

std::string ohneSchraegstrich(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// Creates the folder (mode 0700) when missing; then checks it.
bool bereitstellen(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return privateFolderUsable(folder);
}

// The runtime folder itself is only checked: ours, a real folder, not
// writable by others.
bool laufzeitordnerbrauchbar(const std::string& folder) {
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 022) == 0;
}

}  // namespace

bool privateFolderUsable(const std::string& folder) {
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), st.st_mode & 0700) != 0) return false;
  return true;
}

std::string clipFolder() {
  if (const char* laufzeit = std::getenv("XDG_RUNTIME_DIR"); laufzeit && *laufzeit == '/') {
    const std::string basis = ohneSchraegstrich(laufzeit);
    if (laufzeitordnerbrauchbar(basis)) {
      const std::string ordner = basis + "/kartevo";
      if (bereitstellen(ordner)) return ordner + "/";
    }
  }
  const std::string temp = ohneSchraegstrich(tempFolder());
  const std::string ordner = temp + "/kartevo-" + std::to_string(::geteuid());
  if (bereitstellen(ordner)) return ordner + "/";
  // someone else holds that name: a folder of this run only
  std::string muster = temp + "/kartevo-XXXXXX";
  std::vector<char> name(muster.begin(), muster.end());
  name.push_back('\0');
  if (::mkdtemp(name.data())) return std::string(name.data()) + "/";
  return temp + "/";
}

}  // namespace kv::platform
