/*
 * Maps the window system's numbered special folders to folders of an XDG-style desktop. A number
 * becomes a name first, and the name picks the source: the font configuration for the fonts,
 * environment variables and the home folder for the others. Whatever the source, the result must
 * exist as a folder before it is returned with a trailing slash.
 */
#include "cad/fonts/kxshellapi.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "cad/fonts/kxfonttable.h"
#include "platform/freetypefonts.h"

namespace kv::cad {

namespace kxshellapi {

std::string withSlash(std::string P) {
  if (!P.empty() && P.back() != '/') P += '/';
  return P;
}

std::string env(const char* Name) {
  const char* v = std::getenv(Name);
  return v ? std::string(v) : std::string();
}

// A folder under the home folder, or the XDG variable when it is set.
std::string homeFolder(const char* Variable, const char* Relative) {
  // The variable's value is taken as it is, without the relative part. With neither it nor HOME
  // set the result is empty, which GetSpecialFolder reports as failure.
  std::string v = Variable ? env(Variable) : std::string();
  if (!v.empty()) return v;
  std::string home = env("HOME");
  if (home.empty()) return {};
  return Relative && *Relative ? withSlash(home) + Relative : home;
}

// True when the folder or one below it holds a TrueType file (".ttf" in
// any case); the walk stops at the first.
bool holdsTrueTypeFile(const std::string& Folder) {
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(Folder, std::filesystem::directory_options::skip_permission_denied,
                                                   ec);
  for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // An error here does not end the walk, since increment sets ec anew before the loop tests it.
    if (it->is_regular_file(ec) && GetFontFileType(it->path().filename().string()) == fftTTF) return true;
  }
  return false;
}

std::string fontsFolder() {
  std::vector<std::string> dirs;
  if (FcConfig* config = platform::fontConfiguration()) {
    // The list must be released with FcStrListDone, so the names are copied out first.
    if (FcStrList* list = FcConfigGetFontDirs(config)) {
      while (FcChar8* d = FcStrListNext(list)) dirs.push_back(reinterpret_cast<const char*>(d));
      FcStrListDone(list);
    }
  }
  // Font folders nest; the outermost with TrueType files is the one.
  for (const std::string& d : dirs)
    if (DirectoryExists(d) && holdsTrueTypeFile(d)) return withSlash(d);
  return {};
}

}  // namespace kxshellapi

using namespace kxshellapi;

std::string_view SpecialFolderName(int32_t Folder) {
  switch (Folder) {
    case 2: return "Programs";
    case 4:
    case 27: return "PrintHood";
    case 5: return "Personal";
    case 6: return "Favorites";
    case 7: return "Startup";
    case 8: return "Recent";
    case 9: return "SendTo";
    case 11: return "Start Menu";
    case 19: return "NetHood";
    case 20: return "Fonts";
    case 21: return "Templates";
    case 26: return "AppData";
    case 32: return "Cache";
    case 33: return "Cookies";
    case 34: return "History";
    // An unlisted number such as 3 therefore also ends up as the desktop folder in
    // GetSpecialFolder.
    default: return "Desktop";
  }
}

bool GetSpecialFolder(int32_t Folder, std::string& Path) {
  // Cleared first, so a failed call leaves an empty path and not the caller's old one. Names
  // without a branch below, such as "Recent", fail too.
  Path.clear();
  const std::string_view name = SpecialFolderName(Folder);
  std::string p;
  if (name == "Fonts") p = fontsFolder();
  else if (name == "Personal") p = homeFolder(nullptr, "");
  else if (name == "AppData") p = homeFolder("XDG_CONFIG_HOME", ".config");
  else if (name == "Cache") p = homeFolder("XDG_CACHE_HOME", ".cache");
  else if (name == "Templates") p = homeFolder(nullptr, "Templates");
  else if (name == "Desktop") p = homeFolder(nullptr, "Desktop");
  else return false;  // no such folder here
  if (p.empty() || !DirectoryExists(p)) return false;
  Path = withSlash(p);
  return true;
}

bool DirectoryExists(const std::string& Path) {
  std::error_code ec;
  return !Path.empty() && std::filesystem::is_directory(Path, ec);
}

std::string ReadFontsFolder() {
  std::string path;
  return GetSpecialFolder(sfFonts, path) ? path : std::string();
}

}  // namespace kv::cad
