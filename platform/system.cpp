#include "platform/system.h"

#include <pwd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace kv::platform {

namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string p) {
  if (!p.empty() && p.back() != '/') p.push_back('/');
  return p;
}

std::string envVar(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string homeFolder() {
  std::string home = envVar("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

// $variable when it holds an absolute path (relative ones are to be ignored),
// else the home folder plus the fallback; then "kartevo/", created when missing.
std::string userFolder(const char* variable, const char* fallback) {
  std::string base = envVar(variable);
  if (base.empty() || base.front() != '/') {
    std::string home = homeFolder();
    if (home.empty()) return {};
    base = withSlash(home) + fallback;
  }
  std::string folder = withSlash(base) + "kartevo/";
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder;
}

// Lower case of the letters Windows-1252 knows (ASCII, Latin-1, Š Œ Ž Ÿ);
// malformed bytes stay as they are.
std::string foldCase(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char b0 = uint8_t(s[i]);
    if (b0 < 0x80) {
      out.push_back(char(b0 >= 'A' && b0 <= 'Z' ? b0 + 32 : b0));
      ++i;
      continue;
    }
    if ((b0 == 0xC3 || b0 == 0xC5) && i + 1 < s.size() && (uint8_t(s[i + 1]) & 0xC0) == 0x80) {
      char32_t c = ((b0 & 0x1F) << 6) | (uint8_t(s[i + 1]) & 0x3F);
      if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
      else if (c == 0x160 || c == 0x152 || c == 0x17D) c += 1;
      else if (c == 0x178) c = 0xFF;
      out.push_back(char(0xC0 | (c >> 6)));
      out.push_back(char(0x80 | (c & 0x3F)));
      i += 2;
      continue;
    }
    out.push_back(char(b0));
    ++i;
  }
  return out;
}

}  // namespace

std::string programFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return withSlash(exe.parent_path().string());
}

std::string configFolder() { return userFolder("XDG_CONFIG_HOME", ".config"); }

std::string dataFolder() { return userFolder("XDG_DATA_HOME", ".local/share"); }

std::string tempFolder() {
  std::string t = envVar("TMPDIR");
  if (t.empty()) t = "/tmp";
  return withSlash(t);
}

std::string userName() {
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
  return envVar("USER");
}

uint32_t tickCount() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
  return uint32_t(ms);
}

bool folderWritable(const std::string& folder) {
  if (folder.empty()) return false;
  std::string muster = withSlash(folder) + ".kartevo-schreibtest-XXXXXX";
  std::vector<char> name(muster.begin(), muster.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return false;
  close(fd);
  unlink(name.data());
  return true;
}

std::string findFileNoCase(const std::string& folder, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  const std::string dir = withSlash(folder.empty() ? std::string(".") : folder);
  std::error_code ec;
  if (fs::is_regular_file(dir + name, ec)) return dir + name;
  const std::string gesucht = foldCase(name);
  std::vector<std::string> treffer;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string n = it->path().filename().string();
    std::error_code ec2;
    if (foldCase(n) == gesucht && it->is_regular_file(ec2)) treffer.push_back(n);
  }
  if (treffer.empty()) return {};
  std::sort(treffer.begin(), treffer.end());  // the same choice on every call
  return dir + treffer.front();
}

std::string fromWindowsPath(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

bool installGermanTranslations() {
  auto* anwendung = QCoreApplication::instance();
  if (!anwendung) return false;
  // One translator per application, owned by it.
  static QPointer<QTranslator> geladen;
  if (geladen && geladen->parent() == anwendung) return true;
  auto* uebersetzer = new QTranslator(anwendung);
  const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!uebersetzer->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                         ordner) ||
      !QCoreApplication::installTranslator(uebersetzer)) {
    delete uebersetzer;
    return false;
  }
  geladen = uebersetzer;
  return true;
}

}  // namespace kv::platform
