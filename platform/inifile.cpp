#include "platform/inifile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "platform/codepage.h"

namespace kv::platform {

namespace {

// Lower case of one character for comparing names: the letters of
// Windows-1252 and of the Latin Extended-A block ("Ł" and "ł" are one name).
char32_t klein(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  if (c < 0x100) return c >= 0xC0 && c <= 0xDE && c != 0xD7 ? c + 32 : c;
  if (c == 0x178) return 0xFF;  // Ÿ
  if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 1 ? c + 1 : c;
  return c;
}

// The UTF-8 length of a sequence that starts with byte b (the text is well-formed).
size_t laenge(unsigned char b) { return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4; }

// The name as compared: each letter in lower case.
std::string gefaltet(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t n = std::min(laenge(uint8_t(s[i])), s.size() - i);
    if (n == 1) {
      r.push_back(char(klein(uint8_t(s[i]))));
      ++i;
      continue;
    }
    char32_t c = uint8_t(s[i]) & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (uint8_t(s[i + k]) & 0x3F);
    if (c < 0x180) appendUtf8(r, klein(c));
    else r.append(s.substr(i, n));
    i += n;
  }
  return r;
}

bool leerzeichen(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && leerzeichen(s.front())) s.remove_prefix(1);
  while (!s.empty() && leerzeichen(s.back())) s.remove_suffix(1);
  return s;
}

// Text from a caller as it is kept: well-formed UTF-8; a malformed byte
// becomes "?".
std::string wohlgeformt(const std::string& utf8) { return isValidUtf8(utf8) ? utf8 : toUtf8(fromUtf8(utf8)); }

// API name -> the name as stored (trimmed).
std::string dateiname(const std::string& utf8) { return std::string(trim(wohlgeformt(utf8))); }

constexpr std::string_view kBom = "\xEF\xBB\xBF";

constexpr std::string_view kUtf16le = "\xFF\xFE";
constexpr std::string_view kUtf16be = "\xFE\xFF";

// UTF-16 text -> UTF-8; an unpaired surrogate and an odd last byte become U+FFFD.
std::string ausUtf16(std::string_view b, bool le) {
  std::string r;
  r.reserve(b.size());
  auto einheit = [&](size_t i) -> char32_t {
    const uint8_t x = uint8_t(b[i]), y = uint8_t(b[i + 1]);
    return le ? char32_t(x | (y << 8)) : char32_t((x << 8) | y);
  };
  size_t i = 0;
  for (; i + 1 < b.size(); i += 2) {
    const char32_t c = einheit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < b.size()) {
      const char32_t d = einheit(i + 2);
      if (d >= 0xDC00 && d <= 0xDFFF) {
        appendUtf8(r, 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00));
        i += 2;
        continue;
      }
    }
    appendUtf8(r, c >= 0xD800 && c <= 0xDFFF ? char32_t(0xFFFD) : c);
  }
  if (i < b.size()) appendUtf8(r, 0xFFFD);
  return r;
}

// Well-formed UTF-8 -> UTF-16 with its byte order mark.
std::string inUtf16(std::string_view s, bool le) {
  std::string r(le ? kUtf16le : kUtf16be);
  r.reserve(2 * s.size() + 2);
  auto einheit = [&](char32_t u) {
    const char hoch = char(u >> 8), tief = char(u & 0xFF);
    r += le ? tief : hoch;
    r += le ? hoch : tief;
  };
  for (size_t i = 0; i < s.size();) {
    const size_t n = std::min(laenge(uint8_t(s[i])), s.size() - i);
    char32_t c = n == 1 ? uint8_t(s[i]) : char32_t(uint8_t(s[i]) & (0xFF >> (n + 1)));
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (uint8_t(s[i + k]) & 0x3F);
    i += n;
    if (c >= 0x10000) {
      einheit(0xD800 + ((c - 0x10000) >> 10));
      einheit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      einheit(c);
    }
  }
  return r;
}

// Whether a line of single-byte text with a byte beyond ASCII is well-formed
// UTF-8, so that a reader would take it for UTF-8.
bool zeileLiestSichAlsUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    size_t ende = bytes.find_first_of("\r\n", i);
    if (ende == std::string_view::npos) ende = bytes.size();
    const std::string_view zeile = bytes.substr(i, ende - i);
    if (std::any_of(zeile.begin(), zeile.end(), [](char c) { return uint8_t(c) >= 0x80; }) && isValidUtf8(zeile))
      return true;
    i = ende + 1;
  }
  return false;
}

bool abschnittGueltig(std::string_view s) {
  return !s.empty() && s.find_first_of("]\r\n") == std::string_view::npos;
}

bool schluesselGueltig(std::string_view k) {
  return !k.empty() && k.front() != '[' && k.front() != ';' && k.find_first_of("=\r\n") == std::string_view::npos;
}

bool leer(const std::string& zeile) { return trim(zeile).empty(); }

enum class Lesen { Ok, Fehlt, Fehler };

Lesen dateiLesen(const std::string& name, std::string& inhalt) {
  inhalt.clear();
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Lesen::Fehlt : Lesen::Fehler;
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Lesen::Fehler;
  }
  char puffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      inhalt.clear();
      return Lesen::Fehler;
    }
    if (n == 0) break;
    inhalt.append(puffer, size_t(n));
  }
  ::close(fd);
  return Lesen::Ok;
}

// Writes the bytes into a new file beside the target and renames it over the
// target, so that the target is either the old or the new file, never half.
bool dateiErsetzen(const std::string& name, const std::string& inhalt) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string ziel = name;
  if (fs::is_symlink(ziel, ec)) {  // replace the file the link points to, not the link
    fs::path p = fs::canonical(ziel, ec);
    if (!ec) ziel = p.string();
  }
  struct stat alt{};
  const bool vorhanden = ::stat(ziel.c_str(), &alt) == 0;

  static unsigned zaehler = 0;
  std::string temp;
  int fd = -1;
  for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
    temp = ziel + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(++zaehler);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  // held until the rename: the removal of leftovers leaves a locked file alone
  (void)::flock(fd, LOCK_EX);
  bool ok = true;
  for (size_t geschrieben = 0; ok && geschrieben < inhalt.size();) {
    ssize_t n = ::write(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else geschrieben += size_t(n);
  }
  if (ok && vorhanden) (void)::fchmod(fd, alt.st_mode & 07777);
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), ziel.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool ganzzahl(std::string_view s, int32_t& ergebnis) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), ergebnis);
  return ec == std::errc() && p == s.data() + s.size();
}

bool kommazahl(std::string_view s, double& ergebnis) {
  std::string t(trim(s));
  if (auto k = t.find(','); k != std::string::npos) t[k] = '.';
  std::string_view v = t;
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty() || v.front() == '+') return false;
  double d;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
  if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(d)) return false;
  ergebnis = d;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- IniDocument

void IniDocument::parse(std::string_view bytes) {
  zeilen_.clear();
  form_ = Form::Einzelbyte;
  std::string umgewandelt;
  if (bytes.size() >= 2 && (bytes.substr(0, 2) == kUtf16le || bytes.substr(0, 2) == kUtf16be)) {
    // UTF-16 with its byte order mark: taken whole and written back so
    form_ = bytes.substr(0, 2) == kUtf16le ? Form::Utf16le : Form::Utf16be;
    umgewandelt = ausUtf16(bytes.substr(2), form_ == Form::Utf16le);
    bytes = umgewandelt;
  } else if (bytes.substr(0, 3) == kBom) {
    form_ = Form::Utf8;
    bytes.remove_prefix(3);
  }
  size_t i = 0;
  while (i < bytes.size()) {
    size_t ende = bytes.find_first_of("\r\n", i);
    if (ende == std::string_view::npos) ende = bytes.size();
    const std::string_view zeile = bytes.substr(i, ende - i);
    // The encoding line by line, so that a line another editor added costs at
    // most itself: well-formed UTF-8 is UTF-8, any other line Windows-1252;
    // in a file marked as UTF-8 a stray byte alone is Windows-1252.
    if (form_ == Form::Utf8) zeilen_.emplace_back(utf8Repaired(zeile));
    else if (isValidUtf8(zeile)) zeilen_.emplace_back(std::string(zeile));
    else zeilen_.emplace_back(toUtf8(zeile));
    i = ende;
    if (i < bytes.size() && bytes[i] == '\r') {  // CR LF, or a lone CR
      ++i;
      if (i < bytes.size() && bytes[i] == '\n') ++i;
    } else if (i < bytes.size()) {
      ++i;  // LF
    }
  }
  indexieren();
}

std::string IniDocument::fileBytes() const {
  std::string r;
  size_t n = 0;
  for (const Zeile& z : zeilen_) n += z.text.size() + 2;
  r.reserve(n);
  for (const Zeile& z : zeilen_) {
    r += z.text;
    r += "\r\n";
  }
  if (form_ == Form::Utf16le || form_ == Form::Utf16be) return inUtf16(r, form_ == Form::Utf16le);
  // Windows-1252 while every character has a byte there and no line of those
  // bytes reads back as UTF-8 (nor the file starts as a byte order mark);
  // UTF-8 with a byte order mark otherwise, so that no letter is lost
  if (std::all_of(r.begin(), r.end(), [](char c) { return uint8_t(c) < 0x80; })) return r;
  std::string einzeln = fromUtf8(r);
  if (toUtf8(einzeln) == r && !zeileLiestSichAlsUtf8(einzeln) && einzeln.substr(0, 3) != kBom) return einzeln;
  return std::string(kBom) + r;
}

void IniDocument::indexieren() {
  for (Zeile& z : zeilen_) {
    z.art = Art::Sonstige;
    z.name.clear();
    z.faltung.clear();
    z.wertAb = 0;
    std::string_view t = trim(z.text);
    if (t.empty() || t.front() == ';') continue;
    if (t.front() == '[') {
      size_t zu = t.find(']');
      if (zu == std::string_view::npos) continue;
      z.art = Art::Abschnitt;
      z.name = std::string(trim(t.substr(1, zu - 1)));
      z.faltung = gefaltet(z.name);
      continue;
    }
    size_t gl = z.text.find('=');
    if (gl == std::string::npos) continue;
    std::string_view name = trim(std::string_view(z.text).substr(0, gl));
    if (name.empty()) continue;
    z.art = Art::Schluessel;
    z.name = std::string(name);
    z.faltung = gefaltet(z.name);
    z.wertAb = gl + 1;
  }
}

std::vector<size_t> IniDocument::schluesselzeilen(const std::string& sec) const {
  std::vector<size_t> r;
  bool drin = false;
  for (size_t i = 0; i < zeilen_.size(); ++i) {
    const Zeile& z = zeilen_[i];
    if (z.art == Art::Abschnitt) drin = z.faltung == sec;
    else if (drin && z.art == Art::Schluessel) r.push_back(i);
  }
  return r;
}

size_t IniDocument::schluesselzeile(const std::string& sec, const std::string& key) const {
  bool drin = false;
  for (size_t i = 0; i < zeilen_.size(); ++i) {
    const Zeile& z = zeilen_[i];
    if (z.art == Art::Abschnitt) drin = z.faltung == sec;
    else if (drin && z.art == Art::Schluessel && z.faltung == key) return i;
  }
  return std::string::npos;
}

bool IniDocument::value(const std::string& section, const std::string& key, std::string& result) const {
  size_t i = schluesselzeile(gefaltet(dateiname(section)), gefaltet(dateiname(key)));
  if (i == std::string::npos) return false;
  const Zeile& z = zeilen_[i];
  result = std::string(trim(std::string_view(z.text).substr(z.wertAb)));
  return true;
}

bool IniDocument::setValue(const std::string& section, const std::string& key, const std::string& value) {
  const std::string sec = dateiname(section), k = dateiname(key);
  if (!abschnittGueltig(sec) || !schluesselGueltig(k)) return false;
  std::string wert = wohlgeformt(value);
  for (char& c : wert)
    if (c == '\r' || c == '\n') c = ' ';

  const std::string secf = gefaltet(sec), kf = gefaltet(k);
  std::vector<size_t> vorhanden = schluesselzeilen(secf);
  size_t erste = std::string::npos;
  std::vector<size_t> weitere;
  for (size_t i : vorhanden) {
    if (zeilen_[i].faltung != kf) continue;
    if (erste == std::string::npos) erste = i;
    else weitere.push_back(i);
  }
  if (erste != std::string::npos) {
    // The key keeps its spelling; copies further down would show again once it is deleted.
    zeilen_[erste].text = zeilen_[erste].name + "=" + wert;
    for (auto it = weitere.rbegin(); it != weitere.rend(); ++it) zeilen_.erase(zeilen_.begin() + ptrdiff_t(*it));
    indexieren();
    return true;
  }
  // New key: after the last non-empty line of the section's first occurrence.
  size_t kopf = std::string::npos;
  for (size_t i = 0; i < zeilen_.size(); ++i)
    if (zeilen_[i].art == Art::Abschnitt && zeilen_[i].faltung == secf) {
      kopf = i;
      break;
    }
  if (kopf != std::string::npos) {
    size_t nach = kopf;
    for (size_t i = kopf + 1; i < zeilen_.size() && zeilen_[i].art != Art::Abschnitt; ++i)
      if (!leer(zeilen_[i].text)) nach = i;
    zeilen_.insert(zeilen_.begin() + ptrdiff_t(nach + 1), Zeile{k + "=" + wert});
  } else {
    if (!zeilen_.empty() && !leer(zeilen_.back().text)) zeilen_.push_back(Zeile{});
    zeilen_.push_back(Zeile{"[" + sec + "]"});
    zeilen_.push_back(Zeile{k + "=" + wert});
  }
  indexieren();
  return true;
}

bool IniDocument::hasKeys(const std::string& section) const {
  return !schluesselzeilen(gefaltet(dateiname(section))).empty();
}

std::vector<std::string> IniDocument::keys(const std::string& section) const {
  std::vector<std::string> r;
  std::unordered_set<std::string> gesehen;
  for (size_t i : schluesselzeilen(gefaltet(dateiname(section))))
    if (gesehen.insert(zeilen_[i].faltung).second) r.push_back(zeilen_[i].name);
  return r;
}

std::vector<std::pair<std::string, std::string>> IniDocument::values(const std::string& section) const {
  std::vector<std::pair<std::string, std::string>> r;
  std::unordered_set<std::string> gesehen;
  for (size_t i : schluesselzeilen(gefaltet(dateiname(section)))) {
    const Zeile& z = zeilen_[i];
    if (gesehen.insert(z.faltung).second) r.emplace_back(z.name, std::string(trim(std::string_view(z.text).substr(z.wertAb))));
  }
  return r;
}

void IniDocument::eraseSection(const std::string& section) {
  const std::string sec = gefaltet(dateiname(section));
  std::vector<Zeile> rest;
  rest.reserve(zeilen_.size());
  bool drin = false;
  for (Zeile& z : zeilen_) {
    if (z.art == Art::Abschnitt) drin = z.faltung == sec;
    if (!drin) rest.push_back(std::move(z));
  }
  zeilen_ = std::move(rest);
  indexieren();
}

void IniDocument::deleteKey(const std::string& section, const std::string& key) {
  const std::string k = gefaltet(dateiname(key));
  std::vector<size_t> weg;
  for (size_t i : schluesselzeilen(gefaltet(dateiname(section))))
    if (zeilen_[i].faltung == k) weg.push_back(i);
  for (auto it = weg.rbegin(); it != weg.rend(); ++it) zeilen_.erase(zeilen_.begin() + ptrdiff_t(*it));
  if (!weg.empty()) indexieren();
}

// -------------------------------------------------------------------- IniFile

IniFile::IniFile(std::string fileName) : name_(std::move(fileName)) {}

const IniDocument& IniFile::aktuell() const {
  std::string inhalt;
  // A missing or unreadable file reads as an empty one; an unreadable one is
  // not written either, or its content would be lost.
  lesefehler_ = dateiLesen(name_, inhalt) == Lesen::Fehler;
  if (!gelesen_ || inhalt != roh_) {
    doc_.parse(inhalt);
    roh_ = std::move(inhalt);
    gelesen_ = true;
  }
  return doc_;
}

bool IniFile::schreiben() {
  if (lesefehler_) {
    gelesen_ = false;
    return false;
  }
  std::string neu = doc_.fileBytes();
  if (neu == roh_) return true;
  if (!dateiErsetzen(name_, neu)) {
    gelesen_ = false;  // the change did not reach the file: forget it
    return false;
  }
  roh_ = std::move(neu);
  return true;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
  std::string v;
  return aktuell().value(section, key, v) ? v : def;
}

int32_t IniFile::ReadInteger(const std::string& section, const std::string& key, int32_t def) const {
  std::string v;
  int32_t r;
  return aktuell().value(section, key, v) && ganzzahl(v, r) ? r : def;
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  std::string v;
  if (!aktuell().value(section, key, v)) return def;
  int32_t r;
  if (ganzzahl(v, r)) return r != 0;
  if (gefaltet(v) == "true") return true;
  if (gefaltet(v) == "false") return false;
  return def;
}

double IniFile::ReadFloat(const std::string& section, const std::string& key, double def) const {
  std::string v;
  double r;
  return aktuell().value(section, key, v) && kommazahl(v, r) ? r : def;
}

bool IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  aktuell();
  if (!doc_.setValue(section, key, value)) return false;
  return schreiben();
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteFloat(const std::string& section, const std::string& key, double value, char decimalSeparator) {
  return WriteString(section, key, formatFloat(value, decimalSeparator));
}

bool IniFile::SectionExists(const std::string& section) const { return aktuell().hasKeys(section); }

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
  std::string v;
  return aktuell().value(section, key, v);
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const { return aktuell().keys(section); }

std::vector<std::pair<std::string, std::string>> IniFile::ReadSectionValues(const std::string& section) const {
  return aktuell().values(section);
}

bool IniFile::EraseSection(const std::string& section) {
  aktuell();
  doc_.eraseSection(section);
  return schreiben();
}

bool IniFile::DeleteKey(const std::string& section, const std::string& key) {
  aktuell();
  doc_.deleteKey(section, key);
  return schreiben();
}

bool IniFile::UpdateFile() {
  aktuell();
  return schreiben();
}

void IniFile::Reload() {
  gelesen_ = false;
  roh_.clear();
}

// ------------------------------------------------------------ leftovers

void initempresteentfernen(const std::string& fileName) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path ziel(fileName);
  if (fs::is_symlink(ziel, ec)) {  // the temporary files lie beside the file the link names
    fs::path p = fs::canonical(ziel, ec);
    if (!ec) ziel = p;
  }
  const std::string praefix = ziel.filename().string() + ".tmp";
  const fs::path ordner = ziel.has_parent_path() ? ziel.parent_path() : fs::path(".");
  fs::directory_iterator it(ordner, ec);
  if (ec) return;
  for (const fs::directory_entry& e : it) {
    const std::string name = e.path().filename().string();
    if (name.size() <= praefix.size() || name.compare(0, praefix.size(), praefix) != 0) continue;
    // "<process id>_<counter>", nothing else
    const std::string_view rest = std::string_view(name).substr(praefix.size());
    const size_t strich = rest.find('_');
    if (strich == 0 || strich == std::string_view::npos || strich + 1 == rest.size() || strich > 9 ||
        rest.find_first_not_of("0123456789", strich + 1) != std::string_view::npos ||
        rest.substr(0, strich).find_first_not_of("0123456789") != std::string_view::npos)
      continue;
    const long pid = std::strtol(std::string(rest.substr(0, strich)).c_str(), nullptr, 10);
    // a writer that still lives may be at work (also this program's own)
    if (pid <= 0 || pid == long(::getpid()) || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
    const int fd = ::open(e.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st{}, jetzt{};
    // not locked by a writer (of another process view), and still under this name
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(e.path().c_str(), &jetzt) == 0 && jetzt.st_dev == st.st_dev && jetzt.st_ino == st.st_ino)
      (void)::unlink(e.path().c_str());
    ::close(fd);
  }
}

// ------------------------------------------------------------- number format

std::string formatFloat(double value, char decimalSeparator) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
  if (value == 0) return "0";
  // 15 significant digits: d.dddddddddddddd E x
  char puffer[40];
  std::snprintf(puffer, sizeof puffer, "%.14e", std::fabs(value));
  std::string mantisse;
  for (const char* p = puffer; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') mantisse.push_back(*p);
  const int exponent = std::atoi(std::strchr(puffer, 'e') + 1);
  while (mantisse.size() > 1 && mantisse.back() == '0') mantisse.pop_back();

  std::string r = value < 0 ? "-" : "";
  if (exponent >= 15 || exponent < -5) {
    r += mantisse[0];
    if (mantisse.size() > 1) {
      r += decimalSeparator;
      r += mantisse.substr(1);
    }
    r += 'E';
    r += std::to_string(exponent);
  } else if (exponent >= 0) {
    const size_t vorn = size_t(exponent) + 1;
    if (mantisse.size() <= vorn) {
      r += mantisse + std::string(vorn - mantisse.size(), '0');
    } else {
      r += mantisse.substr(0, vorn);
      r += decimalSeparator;
      r += mantisse.substr(vorn);
    }
  } else {
    r += "0";
    r += decimalSeparator;
    r += std::string(size_t(-exponent - 1), '0') + mantisse;
  }
  return r;
}

}  // namespace kv::platform
