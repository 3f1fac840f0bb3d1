/*
 * Finds and creates files in two folders, the user's and the program's, whose names are the only
 * state kept. A relative name is cut into parts, and each part is matched against the directory
 * entries without regard to case, one folder level after the other. Reading takes the user's file
 * before the shipped one; writing builds the folders in the user folder and first copies the
 * shipped file there. Nothing found is remembered between calls, and an empty result stands for a
 * name that was not found or not accepted.
 */
#include "platform/benutzerdaten.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>

#include "platform/filedialog.h"
#include "platform/sicherdatei.h"
#include "platform/system.h"

namespace kv::platform {

namespace fs = std::filesystem;

namespace {

std::string mitSchraegstrich(std::string p) {
  if (!p.empty() && p.back() != '/') p.push_back('/');
  return p;
}

QString qtgefaltet(const std::string& s) { return QString::fromStdString(s).toCaseFolded(); }

// A name cut at "/", without empty parts and ".": "a//./b/" gives "a" and "b". The leading "/" is
// lost in the parts, so absolut keeps it.
struct Name {
  bool absolut = false;
  std::vector<std::string> teile;
};

// The parts of a name (none for the folder itself); nothing for ".." or a drive letter.
std::optional<Name> zerlegen(const std::string& name) {
  const std::string p = fromWindowsPath(name);
  if (p.size() >= 2 && p[1] == ':') return std::nullopt;
  Name n;
  n.absolut = !p.empty() && p.front() == '/';
  size_t start = 0;
  // The test with <= lets the last part through when p ends in "/" or is empty: that part is empty
  // and dropped below, and start then passes p.size().
  while (start <= p.size()) {
    size_t ende = p.find('/', start);
    if (ende == std::string::npos) ende = p.size();
    std::string teil = p.substr(start, ende - start);
    // Refused rather than resolved, because the parts are appended to a base folder and this one
    // would step out of it. Only a whole part counts: "a..b" passes.
    if (teil == "..") return std::nullopt;
    if (!teil.empty() && teil != ".") n.teile.push_back(std::move(teil));
    start = ende + 1;
  }
  return n;
}

bool istOrdner(const std::string& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool istDatei(const std::string& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The entry of `ordner` (with "/") named `teil` without regard to case, of the
// kind wanted; the exact spelling first, else the first in sorted order.
std::string eintrag(const std::string& ordner, const std::string& teil, bool datei) {
  const auto passt = [datei](const std::string& p) { return datei ? istDatei(p) : istOrdner(p); };
  if (passt(ordner + teil)) return teil;
  const QString gesucht = qtgefaltet(teil);
  std::vector<std::string> treffer;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    std::string n = it->path().filename().string();
    if (qtgefaltet(n) == gesucht && passt(ordner + n)) treffer.push_back(std::move(n));
  }
  if (treffer.empty()) return {};
  // Directory order is not defined, so sorting keeps the choice the same from call to call: of
  // "MAUER.KSC" and "Mauer.ksc", bytewise order takes the first.
  std::sort(treffer.begin(), treffer.end());
  return treffer.front();
}

// The folder below `basis` named by the first `anzahl` parts, or empty.
std::string ordnerSuchen(const std::string& basis, const std::vector<std::string>& teile, size_t anzahl) {
  if (basis.empty()) return {};
  std::string pfad = mitSchraegstrich(basis);
  if (!istOrdner(pfad)) return {};
  for (size_t i = 0; i < anzahl; ++i) {
    const std::string e = eintrag(pfad, teile[i], false);
    if (e.empty()) return {};
    // The spelling found on disk is appended, not the one asked for, since the next level is
    // opened through this path.
    pfad += e + "/";
  }
  return pfad;
}

std::string dateiSuchen(const std::string& basis, const std::vector<std::string>& teile) {
  // teile must hold at least one part, or size() - 1 would wrap; readPath and writePath turn an
  // empty list away first.
  const std::string ordner = ordnerSuchen(basis, teile, teile.size() - 1);
  if (ordner.empty()) return {};
  const std::string e = eintrag(ordner, teile.back(), true);
  return e.empty() ? std::string() : ordner + e;
}

// Copies a shipped file through the safe writer: the copy is whole or absent.
bool kopieren(const std::string& geliefert, const std::string& ziel, std::string* fehler) {
  std::ifstream ein(geliefert, std::ios::binary);
  Sicherdatei aus(ziel);
  if (!ein) {
    if (fehler) *fehler = "Die Datei \"" + geliefert + "\" kann nicht gelesen werden.";
    return false;
  }
  std::vector<char> puffer(1 << 16);
  // The last read comes back short and sets eof, but its bytes are still written: 100000 bytes go
  // out as 65536 and 34464.
  while (aus.gut() && ein) {
    ein.read(puffer.data(), std::streamsize(puffer.size()));
    aus.schreiben(std::string_view(puffer.data(), size_t(ein.gcount())));
  }
  if (ein.bad()) {
    if (fehler) *fehler = "Die Datei \"" + geliefert + "\" kann nicht gelesen werden.";
    return false;
  }
  if (aus.gut() && aus.abschliessen()) return true;
  if (fehler) *fehler = aus.fehler();
  return false;
}

}  // namespace

UserData::UserData(std::string programFolder, std::string userFolder)
    : programm_(mitSchraegstrich(std::move(programFolder))), benutzer_(mitSchraegstrich(std::move(userFolder))) {}

std::string UserData::readPath(const std::string& name) const {
  const auto n = zerlegen(name);
  if (!n || n->teile.empty()) return {};
  if (n->absolut) {
    const std::string p = fromWindowsPath(name);
    return istDatei(p) ? p : std::string();
  }
  // The user's copy is his, whatever it holds: the program copies a shipped
  // file whole or not at all, so a copy shorter than the shipped file is one
  // the user (through a command of the program) made so.
  const std::string eigen = dateiSuchen(benutzer_, n->teile);
  return eigen.empty() ? dateiSuchen(programm_, n->teile) : eigen;
}

std::string UserData::writeFolder(const std::string& folder) const {
  const auto n = zerlegen(folder);
  if (!n || (n->absolut && n->teile.empty())) return {};
  if (n->absolut) {
    const std::string p = mitSchraegstrich(fromWindowsPath(folder));
    std::error_code ec;
    fs::create_directories(p, ec);
    return istOrdner(p) ? p : std::string();
  }
  if (benutzer_.empty()) return {};
  std::error_code ec;
  fs::create_directories(benutzer_, ec);
  std::string pfad = benutzer_;
  // Walks the shipped tree beside the user's and becomes empty at the first part without a
  // counterpart there. With a shipped "Schraffuren", the name "schraffuren/neu" makes
  // "Schraffuren/neu" where the user has neither.
  std::string geliefert = istOrdner(programm_) ? programm_ : std::string();
  for (const std::string& teil : n->teile) {
    std::string e = eintrag(pfad, teil, false);
    std::string vorbild;
    if (!geliefert.empty()) {
      vorbild = eintrag(geliefert, teil, false);
      geliefert = vorbild.empty() ? std::string() : geliefert + vorbild + "/";
    }
    if (e.empty()) {
      // a new folder takes the spelling of the shipped one
      e = vorbild.empty() ? teil : vorbild;
      fs::create_directory(pfad + e, ec);
      if (!istOrdner(pfad + e)) return {};
    }
    pfad += e + "/";
  }
  return pfad;
}

std::string UserData::writePath(const std::string& name, std::string* fehler) const {
  const auto n = zerlegen(name);
  if (!n || n->teile.empty()) return {};
  // An absolute name is handed back without a look at the disk: no folder is made and nothing is
  // copied.
  if (n->absolut) return fromWindowsPath(name);
  std::string ordnername;
  for (size_t i = 0; i + 1 < n->teile.size(); ++i) ordnername += n->teile[i] + "/";
  const std::string ordner = writeFolder(ordnername);
  if (ordner.empty()) {
    if (fehler) *fehler = "Der Ordner \"" + benutzer_ + ordnername + "\" kann nicht angelegt werden.";
    return {};
  }
  const std::string eigen = eintrag(ordner, n->teile.back(), true);
  if (!eigen.empty()) return ordner + eigen;
  const std::string geliefert = dateiSuchen(programm_, n->teile);
  // Neither folder has the file: the name returned does not exist yet and keeps the spelling asked
  // for.
  if (geliefert.empty()) return ordner + n->teile.back();
  const std::string ziel = ordner + fs::path(geliefert).filename().string();
  std::error_code ec;
  if (fs::equivalent(geliefert, ziel, ec)) return ziel;  // the user folder is the program folder
  if (!kopieren(geliefert, ziel, fehler)) return {};
  // shipped files are often read-only; the user's copy is to be written
  fs::permissions(ziel, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  return ziel;
}

std::vector<std::string> UserData::listFiles(const std::string& folder, const std::string& mask) const {
  const auto n = zerlegen(folder);
  if (!n) return {};
  const std::vector<std::string>& teile = n->teile;
  // "/" as the base sends an absolute folder through the same look-up part by part, so its case
  // does not matter here either.
  const std::vector<std::string> basen =
      n->absolut ? std::vector<std::string>{"/"} : std::vector<std::string>{benutzer_, programm_};
  std::map<QString, std::string> namen;  // folded name -> spelling
  for (const std::string& basis : basen) {
    const std::string ordner = ordnerSuchen(basis, teile, teile.size());
    if (ordner.empty()) continue;
    std::error_code ec;
    for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
      std::string datei = it->path().filename().string();
      if (!istDatei(ordner + datei) || !maskMatches(datei, mask)) continue;
      // The key is built before the string is moved: std::move is only a cast, and the move itself
      // happens inside emplace.
      namen.emplace(qtgefaltet(datei), std::move(datei));  // the user's come first and stay
    }
  }
  std::vector<std::string> ergebnis;
  ergebnis.reserve(namen.size());
  for (auto& [schluessel, datei] : namen) ergebnis.push_back(std::move(datei));
  return ergebnis;
}

UserData& userData() {
  // Built once, at the first call; the fallback folder is made only then and only when
  // dataFolder() is empty.
  static UserData daten(programFolder(), [] {
    std::string d = dataFolder();
    if (d.empty()) {
      d = tempFolder() + "kartevo/";
      std::error_code ec;
      fs::create_directories(d, ec);
    }
    return d;
  }());
  return daten;
}

}  // namespace kv::platform
