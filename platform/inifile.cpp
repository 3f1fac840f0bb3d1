#include "platform/inifile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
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

// Lower case of the Windows-1252 letters, for comparing names.
constexpr std::array<unsigned char, 256> makeFold() {
  std::array<unsigned char, 256> f{};
  for (unsigned i = 0; i < 256; ++i) f[i] = uint8_t(i);
  for (unsigned i = 'A'; i <= 'Z'; ++i) f[i] = uint8_t(i + 32);
  for (unsigned i = 0xC0; i <= 0xDE; ++i)
    if (i != 0xD7) f[i] = uint8_t(i + 32);
  f[0x8A] = 0x9A;  // Š
  f[0x8C] = 0x9C;  // Œ
  f[0x8E] = 0x9E;  // Ž
  f[0x9F] = 0xFF;  // Ÿ
  return f;
}
constexpr auto kFold = makeFold();

bool gleich(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (kFold[uint8_t(a[i])] != kFold[uint8_t(b[i])]) return false;
  return true;
}

std::string gefaltet(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = char(kFold[uint8_t(c)]);
  return r;
}

bool leerzeichen(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && leerzeichen(s.front())) s.remove_prefix(1);
  while (!s.empty() && leerzeichen(s.back())) s.remove_suffix(1);
  return s;
}

// API name (UTF-8) -> the name as stored (Windows-1252, trimmed).
std::string dateiname(const std::string& utf8) { return std::string(trim(fromUtf8(utf8))); }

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
  std::string umgewandelt;
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {  // saved as UTF-8 by some editor
    umgewandelt = fromUtf8(bytes.substr(3));
    bytes = umgewandelt;
  }
  zeilen_.clear();
  size_t i = 0;
  while (i < bytes.size()) {
    size_t ende = bytes.find_first_of("\r\n", i);
    if (ende == std::string_view::npos) ende = bytes.size();
    zeilen_.emplace_back(std::string(bytes.substr(i, ende - i)));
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
  return r;
}

void IniDocument::indexieren() {
  for (Zeile& z : zeilen_) {
    z.art = Art::Sonstige;
    z.name.clear();
    z.wertAb = 0;
    std::string_view t = trim(z.text);
    if (t.empty() || t.front() == ';') continue;
    if (t.front() == '[') {
      size_t zu = t.find(']');
      if (zu == std::string_view::npos) continue;
      z.art = Art::Abschnitt;
      z.name = std::string(trim(t.substr(1, zu - 1)));
      continue;
    }
    size_t gl = z.text.find('=');
    if (gl == std::string::npos) continue;
    std::string_view name = trim(std::string_view(z.text).substr(0, gl));
    if (name.empty()) continue;
    z.art = Art::Schluessel;
    z.name = std::string(name);
    z.wertAb = gl + 1;
  }
}

std::vector<size_t> IniDocument::schluesselzeilen(const std::string& sec) const {
  std::vector<size_t> r;
  bool drin = false;
  for (size_t i = 0; i < zeilen_.size(); ++i) {
    const Zeile& z = zeilen_[i];
    if (z.art == Art::Abschnitt) drin = gleich(z.name, sec);
    else if (drin && z.art == Art::Schluessel) r.push_back(i);
  }
  return r;
}

size_t IniDocument::schluesselzeile(const std::string& sec, const std::string& key) const {
  bool drin = false;
  for (size_t i = 0; i < zeilen_.size(); ++i) {
    const Zeile& z = zeilen_[i];
    if (z.art == Art::Abschnitt) drin = gleich(z.name, sec);
    else if (drin && z.art == Art::Schluessel && gleich(z.name, key)) return i;
  }
  return std::string::npos;
}

bool IniDocument::value(const std::string& section, const std::string& key, std::string& result) const {
  size_t i = schluesselzeile(dateiname(section), dateiname(key));
  if (i == std::string::npos) return false;
  const Zeile& z = zeilen_[i];
  result = toUtf8(trim(std::string_view(z.text).substr(z.wertAb)));
  return true;
}

bool IniDocument::setValue(const std::string& section, const std::string& key, const std::string& value) {
  const std::string sec = dateiname(section), k = dateiname(key);
  if (!abschnittGueltig(sec) || !schluesselGueltig(k)) return false;
  std::string wert = fromUtf8(value);
  for (char& c : wert)
    if (c == '\r' || c == '\n') c = ' ';

  std::vector<size_t> vorhanden = schluesselzeilen(sec);
  size_t erste = std::string::npos;
  std::vector<size_t> weitere;
  for (size_t i : vorhanden) {
    if (!gleich(zeilen_[i].name, k)) continue;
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
    if (zeilen_[i].art == Art::Abschnitt && gleich(zeilen_[i].name, sec)) {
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
  return !schluesselzeilen(dateiname(section)).empty();
}

std::vector<std::string> IniDocument::keys(const std::string& section) const {
  std::vector<std::string> r;
  std::unordered_set<std::string> gesehen;
  for (size_t i : schluesselzeilen(dateiname(section)))
    if (gesehen.insert(gefaltet(zeilen_[i].name)).second) r.push_back(toUtf8(zeilen_[i].name));
  return r;
}

std::vector<std::pair<std::string, std::string>> IniDocument::values(const std::string& section) const {
  std::vector<std::pair<std::string, std::string>> r;
  std::unordered_set<std::string> gesehen;
  for (size_t i : schluesselzeilen(dateiname(section))) {
    const Zeile& z = zeilen_[i];
    if (gesehen.insert(gefaltet(z.name)).second)
      r.emplace_back(toUtf8(z.name), toUtf8(trim(std::string_view(z.text).substr(z.wertAb))));
  }
  return r;
}

void IniDocument::eraseSection(const std::string& section) {
  const std::string sec = dateiname(section);
  std::vector<Zeile> rest;
  rest.reserve(zeilen_.size());
  bool drin = false;
  for (Zeile& z : zeilen_) {
    if (z.art == Art::Abschnitt) drin = gleich(z.name, sec);
    if (!drin) rest.push_back(std::move(z));
  }
  zeilen_ = std::move(rest);
  indexieren();
}

void IniDocument::deleteKey(const std::string& section, const std::string& key) {
  const std::string k = dateiname(key);
  std::vector<size_t> weg;
  for (size_t i : schluesselzeilen(dateiname(section)))
    if (gleich(zeilen_[i].name, k)) weg.push_back(i);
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
  if (gleich(v, "true")) return true;
  if (gleich(v, "false")) return false;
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
