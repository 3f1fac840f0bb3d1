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
#include "platform/sicherdatei.h"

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

// Well-formed UTF-8 -> UTF-16 code units, without a byte order mark.
std::string inUtf16(std::string_view s, bool le) {
  std::string r;
  r.reserve(2 * s.size());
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

// Whether bytes without a byte order mark are UTF-16 text beyond doubt: an
// even count, no code unit 0 (UTF-32 has them between its letters), no
// unpaired surrogate, no control character but tab and line ends, and the
// "[" or "=" of an INI file among them. Text in the other byte order has no
// ASCII at all.
bool utf16OhneMarke(std::string_view b, bool le) {
  if (b.size() < 2 || b.size() % 2 != 0) return false;
  bool zeichen = false;
  for (size_t i = 0; i < b.size(); i += 2) {
    const uint8_t x = uint8_t(b[i]), y = uint8_t(b[i + 1]);
    const char32_t u = le ? char32_t(x | (y << 8)) : char32_t((x << 8) | y);
    if (u == 0 || (u < 0x20 && u != '\t' && u != '\r' && u != '\n')) return false;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 3 >= b.size()) return false;
      const uint8_t x2 = uint8_t(b[i + 2]), y2 = uint8_t(b[i + 3]);
      const char32_t d = le ? char32_t(x2 | (y2 << 8)) : char32_t((x2 << 8) | y2);
      if (d < 0xDC00 || d > 0xDFFF) return false;
      i += 2;
      continue;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) return false;
    zeichen = zeichen || u == '[' || u == '=';
  }
  return zeichen;
}

// A line of raw bytes and the line end that followed it (empty at the end).
struct Rohzeile {
  std::string_view roh, ende;
};

// The lines of the bytes, cut at CR LF, LF or CR, taken as code units of
// `breite` bytes (1, or 2 for UTF-16 in the given byte order).
std::vector<Rohzeile> zeilenteilen(std::string_view b, size_t breite, bool le) {
  std::vector<Rohzeile> r;
  auto einheit = [&](size_t i) -> char32_t {
    if (breite == 1) return uint8_t(b[i]);
    const uint8_t x = uint8_t(b[i]), y = uint8_t(b[i + 1]);
    return le ? char32_t(x | (y << 8)) : char32_t((x << 8) | y);
  };
  size_t anfang = 0, i = 0;
  while (i + breite <= b.size()) {
    const char32_t u = einheit(i);
    if (u != '\r' && u != '\n') {
      i += breite;
      continue;
    }
    size_t e = i + breite;
    if (u == '\r' && e + breite <= b.size() && einheit(e) == '\n') e += breite;
    r.push_back({b.substr(anfang, i - anfang), b.substr(i, e - i)});
    anfang = i = e;
  }
  if (anfang < b.size()) r.push_back({b.substr(anfang), {}});
  return r;
}

// How a line of a file without a mark reads: plain ASCII; only as
// Windows-1252 (no UTF-8); as UTF-8 with letters a Windows-1252 or Latin
// file holds (what an editor saving UTF-8 gives, rarely a Windows-1252 byte
// pair); as UTF-8 only with letters of other scripts ("Ø½", D8 BD, reads as
// Arabic): the reading the file's other lines make likelier counts.
enum class Lesart : uint8_t { Ascii, Nur1252, Utf8Latein, Utf8Fremd };

Lesart lesart(std::string_view zeile) {
  if (std::all_of(zeile.begin(), zeile.end(), [](char c) { return uint8_t(c) < 0x80; })) return Lesart::Ascii;
  if (!isValidUtf8(zeile)) return Lesart::Nur1252;
  for (size_t i = 0; i < zeile.size();) {
    const size_t n = std::min(laenge(uint8_t(zeile[i])), zeile.size() - i);
    char32_t c = n == 1 ? uint8_t(zeile[i]) : char32_t(uint8_t(zeile[i]) & (0xFF >> (n + 1)));
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (uint8_t(zeile[i + k]) & 0x3F);
    i += n;
    unsigned char b;
    if ((c >= 0x80 && c < 0xA0) || (c >= 0x250 && !byteOf(c, b))) return Lesart::Utf8Fremd;
  }
  return Lesart::Utf8Latein;
}

// Whether UTF-16 code units in the given byte order hold a line end: a
// settings file read as UTF-16 that gives none is not UTF-16 (a Windows-1252
// file whose first line begins with "ÿþ" or "þÿ", the bytes of a mark).
bool utf16zeilenende(std::string_view b, bool le) {
  for (size_t i = 0; i + 1 < b.size(); i += 2) {
    const uint8_t x = uint8_t(b[i]), y = uint8_t(b[i + 1]);
    const char32_t u = le ? char32_t(x | (y << 8)) : char32_t((x << 8) | y);
    if (u == '\r' || u == '\n') return true;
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

// The file a settings file's name stands for: a symbolic link is followed,
// so that the link stays and the file it names is replaced.
std::string dateiziel(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_symlink(name, ec)) {
    fs::path p = fs::canonical(name, ec);
    if (!ec) return p.string();
  }
  return name;
}

// Writes the bytes into a new file beside the target and renames it over the
// target, so that the target is either the old or the new file, never half.
// The temporary file is the safe writer's own (its name a user does not
// give, locked until the rename), so that the removal of leftovers at the
// start takes only those of writers that were killed, by the same rule.
bool dateiErsetzen(const std::string& name, const std::string& inhalt) {
  const std::string ziel = dateiziel(name);
  struct stat alt{};
  const bool vorhanden = ::stat(ziel.c_str(), &alt) == 0;
  std::string temp;
  const int fd = tempdateianlegen(ziel, temp);
  if (fd < 0) return false;
  bool ok = true;
  for (size_t geschrieben = 0; ok && geschrieben < inhalt.size();) {
    ssize_t n = ::write(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else geschrieben += size_t(n);
  }
  if (ok && vorhanden) (void)::fchmod(fd, alt.st_mode & 07777);
  // the lock stays with a second descriptor until the name is the target's
  const int sperre = ::dup(fd);
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), ziel.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  if (sperre >= 0) ::close(sperre);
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
  vorspann_.clear();
  unlesbar_.clear();
  zeilenende_ = "\r\n";
  neigungUtf8_ = false;
  form_ = Form::Einzelbyte;
  if (bytes.substr(0, 4) == std::string_view("\xFF\xFE\0\0", 4) ||
      bytes.substr(0, 4) == std::string_view("\0\0\xFE\xFF", 4)) {
    // UTF-32: not read, and never written over
    form_ = Form::Unlesbar;
  } else if ((bytes.substr(0, 2) == kUtf16le || bytes.substr(0, 2) == kUtf16be) &&
             (utf16zeilenende(bytes.substr(2), bytes.substr(0, 2) == kUtf16le) ||
              utf16OhneMarke(bytes.substr(2), bytes.substr(0, 2) == kUtf16le))) {
    // UTF-16 with its byte order mark: read and written back so. A reading
    // as UTF-16 without a line end (nor the "[" or "=" of a line of one) is
    // none: the two bytes are text ("ÿþ" or "þÿ" in Windows-1252).
    form_ = bytes.substr(0, 2) == kUtf16le ? Form::Utf16le : Form::Utf16be;
  } else if (bytes.substr(0, 3) == kBom) {
    form_ = Form::Utf8;
  } else if (const size_t nullen = size_t(std::count(bytes.begin(), bytes.end(), '\0')); nullen > 0) {
    // NULs: UTF-16 without a mark where that is beyond doubt; with NULs in
    // one byte of eight or more a form this program does not know (UTF-32
    // without a mark has three in four), which is neither read nor written
    // over; a stray NUL in text of one byte a letter costs only its line
    if (utf16OhneMarke(bytes, true)) form_ = Form::Utf16leOhne;
    else if (utf16OhneMarke(bytes, false)) form_ = Form::Utf16beOhne;
    else if (nullen * 8 >= bytes.size()) form_ = Form::Unlesbar;
  }
  if (form_ == Form::Unlesbar) {
    unlesbar_ = std::string(bytes);
    return;
  }
  const bool utf16 = form_ != Form::Einzelbyte && form_ != Form::Utf8;
  const bool le = form_ == Form::Utf16le || form_ == Form::Utf16leOhne;
  if (form_ == Form::Utf16le || form_ == Form::Utf16be) vorspann_ = std::string(bytes.substr(0, 2));
  else if (form_ == Form::Utf8) vorspann_ = std::string(kBom);
  bytes.remove_prefix(vorspann_.size());
  const std::vector<Rohzeile> roh = zeilenteilen(bytes, utf16 ? 2 : 1, le);
  if (!roh.empty() && !roh.front().ende.empty())
    zeilenende_ = utf16 ? ausUtf16(roh.front().ende, le) : std::string(roh.front().ende);

  // Without a mark each line is read on its own, so that a line another
  // editor added costs at most itself: UTF-8 where it is well-formed, any
  // other line Windows-1252; a line that reads both ways and gives letters of
  // another script as UTF-8 reads as the file's other lines do.
  std::vector<Lesart> arten;
  size_t nur1252 = 0, utf8 = 0;
  if (form_ == Form::Einzelbyte) {
    arten.reserve(roh.size());
    for (const Rohzeile& z : roh) {
      arten.push_back(lesart(z.roh));
      nur1252 += arten.back() == Lesart::Nur1252;
      utf8 += arten.back() == Lesart::Utf8Latein || arten.back() == Lesart::Utf8Fremd;
    }
    // a tie reads as UTF-8: a line of another script that is well-formed
    // UTF-8 weighs as much as a line that is Windows-1252 only
    neigungUtf8_ = utf8 > 0 && utf8 >= nur1252;
  }
  zeilen_.reserve(roh.size());
  for (size_t k = 0; k < roh.size(); ++k) {
    const std::string_view r = roh[k].roh;
    std::string text;
    if (utf16) text = ausUtf16(r, le);
    else if (form_ == Form::Utf8) text = utf8Repaired(r);  // a stray byte alone is Windows-1252
    else if (arten[k] == Lesart::Nur1252 || (arten[k] == Lesart::Utf8Fremd && nur1252 > utf8)) text = toUtf8(r);
    else text = std::string(r);
    Zeile& z = zeilen_.emplace_back(std::move(text));
    z.roh = std::string(r);
    z.ende = std::string(roh[k].ende);
    z.eigen = true;
  }
  indexieren();
}

std::string IniDocument::zusammensetzen(Schreibweise weise) const {
  const bool utf16 = form_ != Form::Einzelbyte && form_ != Form::Utf8;
  const bool le = form_ == Form::Utf16le || form_ == Form::Utf16leOhne;
  auto kodiert = [&](const std::string& text) -> std::string {
    if (utf16) return inUtf16(text, le);
    switch (weise) {
      case Schreibweise::Utf8: return text;
      case Schreibweise::Einzelbyte: return fromUtf8(text);
      case Schreibweise::Neu:
      case Schreibweise::Zeilenweise: break;
    }
    // a line the program wrote: in the encoding the file's other lines lean
    // to, Windows-1252 while it fits there
    if (form_ == Form::Utf8 || neigungUtf8_ || !fitsCodePage(text)) return text;
    return fromUtf8(text);
  };
  const bool ganz = weise != Schreibweise::Zeilenweise;  // every line anew
  std::string r = weise == Schreibweise::Utf8 ? std::string(kBom) : vorspann_;
  const std::string ende = kodiert(zeilenende_), cr = kodiert("\r"), lf = kodiert("\n");
  for (size_t k = 0; k < zeilen_.size(); ++k) {
    const Zeile& z = zeilen_[k];
    std::string_view e = !z.ende.empty() ? std::string_view(z.ende)
                         : k + 1 < zeilen_.size() || !z.eigen ? std::string_view(ende)
                                                               : std::string_view();
    // an odd last byte of UTF-16 stays only at the file's end
    const bool ungerade = utf16 && z.roh.size() % 2 != 0 && !e.empty();
    r += z.eigen && !ganz && !ungerade ? z.roh : kodiert(z.text);
    // a lone CR before an empty line that begins with LF (the lines between
    // them deleted, or the empty line new) would make one line end of two
    if (e == cr && k + 1 < zeilen_.size() && zeilen_[k + 1].text.empty()) {
      const Zeile& n = zeilen_[k + 1];
      const std::string_view folgt = !n.ende.empty() ? std::string_view(n.ende) : std::string_view(ende);
      if (folgt.substr(0, lf.size()) == lf) {
        r += cr;
        e = lf;
      }
    }
    r += e;
  }
  return r;
}

bool IniDocument::liestsichgleich(const std::string& bytes, bool gleicheform) const {
  const IniDocument wieder(bytes);
  if (wieder.form_ == Form::Unlesbar || wieder.zeilen_.size() != zeilen_.size()) return false;
  if (gleicheform && wieder.form_ != form_) return false;
  for (size_t k = 0; k < zeilen_.size(); ++k)
    if (wieder.zeilen_[k].text != zeilen_[k].text) return false;
  return true;
}

std::string IniDocument::fileBytes() const {
  if (form_ == Form::Unlesbar) return unlesbar_;
  // Lines read from the file keep their bytes and line ends; lines the
  // program wrote take the file's form.
  if (form_ == Form::Utf8) return zusammensetzen(Schreibweise::Zeilenweise);
  if (form_ != Form::Einzelbyte) {
    std::string r = zusammensetzen(Schreibweise::Zeilenweise);
    if (liestsichgleich(r)) return r;
    // no longer beyond doubt UTF-16 without its mark: with it; as a last
    // resort every line anew
    IniDocument mitmarke(*this);
    const bool le = form_ == Form::Utf16le || form_ == Form::Utf16leOhne;
    mitmarke.form_ = le ? Form::Utf16le : Form::Utf16be;
    mitmarke.vorspann_ = std::string(le ? kUtf16le : kUtf16be);
    r = mitmarke.zusammensetzen(Schreibweise::Zeilenweise);
    if (liestsichgleich(r)) return r;
    return mitmarke.zusammensetzen(Schreibweise::Neu);
  }
  std::string r;
  const bool eigeneBytes = std::any_of(zeilen_.begin(), zeilen_.end(), [](const Zeile& z) {
    return z.eigen && std::any_of(z.roh.begin(), z.roh.end(), [](char c) { return uint8_t(c) >= 0x80; });
  });
  if (!eigeneBytes) {
    // Only ASCII of the file's own: Windows-1252 while every character has a
    // byte there, UTF-8 with a byte order mark otherwise, so that no letter
    // is lost
    const bool passt = std::all_of(zeilen_.begin(), zeilen_.end(), [](const Zeile& z) { return fitsCodePage(z.text); });
    r = zusammensetzen(passt ? Schreibweise::Einzelbyte : Schreibweise::Utf8);
  } else {
    r = zusammensetzen(Schreibweise::Zeilenweise);
  }
  // What is written must read back the same and as single-byte text (a
  // Windows-1252 line that would read as UTF-8, bytes that begin as a byte
  // order mark a reader takes, a line that turns the reading of another):
  // else UTF-8 with the mark, which reads so whatever the lines hold.
  if (liestsichgleich(r, true)) return r;
  return zusammensetzen(Schreibweise::Utf8);
}

bool IniDocument::lesbar() const { return form_ != Form::Unlesbar; }

std::string IniDocument::text() const {
  std::string r;
  for (const Zeile& z : zeilen_) {
    r += z.text;
    r += '\n';
  }
  return r;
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
  if (form_ == Form::Unlesbar || !abschnittGueltig(sec) || !schluesselGueltig(k)) return false;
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
    // The key keeps its spelling (a line that holds the value already keeps
    // its bytes); copies further down would show again once it is deleted.
    Zeile& z = zeilen_[erste];
    if (trim(std::string_view(z.text).substr(z.wertAb)) != wert) {
      z.text = z.name + "=" + wert;
      z.eigen = false;
    }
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
  // a file in a form this program does not know is left as it is
  if (!doc_.lesbar()) return false;
  std::string neu = doc_.fileBytes();
  if (neu == roh_) return true;
  if (!dateiErsetzen(name_, neu)) {
    gelesen_ = false;  // the change did not reach the file: forget it
    return false;
  }
  // the content as the file now holds it: lines written keep their bytes
  // from now on, and the file's form is that of what was written
  doc_.parse(neu);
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

bool IniFile::kodierungerkannt() const { return aktuell().lesbar(); }

bool IniFile::UpdateFile() {
  aktuell();
  return schreiben();
}

void IniFile::Reload() {
  gelesen_ = false;
  roh_.clear();
}

// ------------------------------------------------------------ leftovers

void initempresteentfernen(const std::string& fileName) { liegengebliebenetempentfernen(dateiziel(fileName)); }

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
