#include "files/datenstrom.h"

#include "platform/grossspeicher.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/codepage.h"

namespace kv::files {

namespace {

template <class T>
T lesen(std::string_view daten, size_t& pos) {
  if (daten.size() - pos < sizeof(T)) throw Dateiende();
  T v;
  std::memcpy(&v, daten.data() + pos, sizeof(T));  // little-endian machine
  pos += sizeof(T);
  return v;
}

template <class T>
void schreiben(std::string& daten, T v) {
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  daten.append(b, sizeof(T));
}

}  // namespace

uint8_t Dateileser::byte() { return lesen<uint8_t>(daten_, pos_); }
uint16_t Dateileser::u16() { return lesen<uint16_t>(daten_, pos_); }
uint32_t Dateileser::u32() { return lesen<uint32_t>(daten_, pos_); }
int64_t Dateileser::i64() { return lesen<int64_t>(daten_, pos_); }
float Dateileser::f32() { return lesen<float>(daten_, pos_); }
double Dateileser::f64() { return lesen<double>(daten_, pos_); }

std::string_view Dateileser::bytes(size_t anzahl) {
  if (rest() < anzahl) throw Dateiende();
  std::string_view b = daten_.substr(pos_, anzahl);
  pos_ += anzahl;
  return b;
}

std::string Dateileser::text() {
  const uint8_t n = byte();
  return platform::toUtf8(bytes(n));
}

std::string Dateileser::langtext() {
  const uint16_t n = u16();
  return platform::toUtf8(bytes(n));
}

bool Dateileser::satzende() {
  if (rest() >= 3 && std::memcmp(daten_.data() + pos_, Satzende, 3) == 0) {
    pos_ += 3;
    return true;
  }
  return false;
}

bool Dateileser::satzendesuchen() {
  const size_t p = daten_.find(std::string_view(Satzende, 3), pos_);
  if (p == std::string_view::npos) {
    pos_ = daten_.size();
    return false;
  }
  pos_ = p + 3;
  return true;
}

void Dateischreiber::u16(uint16_t v) { schreiben(daten_, v); }
void Dateischreiber::u32(uint32_t v) { schreiben(daten_, v); }
void Dateischreiber::i64(int64_t v) { schreiben(daten_, v); }
void Dateischreiber::f32(float v) { schreiben(daten_, v); }
void Dateischreiber::f64(double v) { schreiben(daten_, v); }

void Dateischreiber::text(std::string_view utf8) {
  std::string b = platform::fromUtf8(utf8);
  if (b.size() > 255) b.resize(255);
  byte(uint8_t(b.size()));
  daten_.append(b);
}

void Dateischreiber::langtext(std::string_view utf8) {
  std::string b = platform::fromUtf8(utf8);
  if (b.size() > 65535) b.resize(65535);
  u16(uint16_t(b.size()));
  daten_.append(b);
}

namespace {

// The file a name stands for: a symbolic link (also a chain of them, also one
// whose file does not exist yet) is followed to the file it names, so that a
// save replaces that file and leaves the link in place.
std::filesystem::path verknuepfungsziel(const std::filesystem::path& name) {
  namespace fs = std::filesystem;
  fs::path p = name;
  std::error_code ec;
  for (int k = 0; k < 40; ++k) {
    if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
    const fs::path t = fs::read_symlink(p, ec);
    if (ec) break;
    p = t.is_absolute() ? t : p.parent_path() / t;
  }
  return p;
}

// Removes the temporary files "<name>.tmp<number>" of the same file that a
// save broken off (the program killed, the machine off) left behind: those
// whose process is gone, and our own.
void liegengebliebenetempentfernen(const std::filesystem::path& ziel) {
  namespace fs = std::filesystem;
  const std::string praefix = ziel.filename().string() + ".tmp";
  const fs::path ordner = ziel.has_parent_path() ? ziel.parent_path() : fs::path(".");
  std::error_code ec;
  fs::directory_iterator it(ordner, ec);
  if (ec) return;
  for (const fs::directory_entry& e : it) {
    const std::string name = e.path().filename().string();
    if (name.size() <= praefix.size() || name.compare(0, praefix.size(), praefix) != 0) continue;
    const std::string nummer = name.substr(praefix.size());
    if (nummer.size() > 9 || nummer.find_first_not_of("0123456789") != std::string::npos) continue;
    const long pid = std::strtol(nummer.c_str(), nullptr, 10);
    const bool verwaist = pid == long(::getpid()) || pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
    std::error_code fehler;
    if (verwaist && e.is_regular_file(fehler) && !e.is_symlink(fehler)) fs::remove(e.path(), fehler);
  }
}

bool plattevoll(int fehlernummer) { return fehlernummer == ENOSPC || fehlernummer == EDQUOT; }

}  // namespace

bool dateisicherschreiben(const std::string& datei, std::string_view daten, std::string* fehler) {
  namespace fs = std::filesystem;
  auto melden = [&](const std::string& text) {
    if (fehler) *fehler = text;
    return false;
  };
  auto vollmeldung = [&] {
    return melden("Der Datenträger ist voll: Die Datei \"" + datei +
                  "\" konnte nicht gespeichert werden. Eine vorhandene Datei dieses Namens bleibt unverändert.");
  };
  const fs::path ziel = verknuepfungsziel(fs::path(datei));

  // A file without the right to write stays as it is, also its mode.
  struct stat alt {};
  const bool vorhanden = ::stat(ziel.c_str(), &alt) == 0;
  if (vorhanden && S_ISDIR(alt.st_mode)) return melden("\"" + datei + "\" ist ein Ordner und keine Datei.");
  if (vorhanden && ((alt.st_mode & 0222) == 0 || ::access(ziel.c_str(), W_OK) != 0))
    return melden("Die Datei \"" + datei +
                  "\" ist schreibgeschützt und wird nicht überschrieben. Speichern Sie unter einem anderen Namen.");

  liegengebliebenetempentfernen(ziel);
  fs::path temp = ziel;
  temp += ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (plattevoll(errno)) return vollmeldung();
    return melden("Die Datei \"" + datei + "\" kann nicht geschrieben werden.");
  }
  auto abbrechen = [&](int fehlernummer) {
    ::close(fd);
    std::error_code ec;
    fs::remove(temp, ec);
    if (plattevoll(fehlernummer)) return vollmeldung();
    return melden("Beim Schreiben der Datei \"" + datei + "\" ist ein Fehler aufgetreten: " +
                  std::strerror(fehlernummer) + ".");
  };
  size_t geschrieben = 0;
  while (geschrieben < daten.size()) {
    const ssize_t n = ::write(fd, daten.data() + geschrieben, daten.size() - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return abbrechen(n < 0 ? errno : ENOSPC);
    geschrieben += size_t(n);
  }
  // The replaced file keeps its mode; the data is on the disk before the name
  // points to it.
  if (vorhanden) (void)::fchmod(fd, alt.st_mode & 07777);
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return abbrechen(errno);
  if (::close(fd) != 0 && errno != EINTR) {
    const int e = errno;
    std::error_code ec;
    fs::remove(temp, ec);
    return plattevoll(e) ? vollmeldung() : melden("Die Datei \"" + datei + "\" kann nicht geschrieben werden.");
  }
  std::error_code ec;
  fs::rename(temp, ziel, ec);
  if (ec) {
    fs::remove(temp, ec);
    return melden("Die Datei \"" + datei + "\" kann nicht ersetzt werden.");
  }
  // The new name on the disk as well.
  const fs::path ordner = ziel.has_parent_path() ? ziel.parent_path() : fs::path(".");
  const int od = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (od >= 0) {
    (void)::fsync(od);
    ::close(od);
  }
  return true;
}

bool dateilesen(const std::string& datei, std::string& daten, size_t hoechstens) {
  std::ifstream ein(datei, std::ios::binary);
  if (!ein) return false;
  ein.seekg(0, std::ios::end);
  const std::streamoff n = ein.tellg();
  if (n < 0 || uint64_t(n) > hoechstens) return false;
  ein.seekg(0);
  daten.resize(size_t(n));
  ein.read(daten.data(), n);
  return bool(ein) || ein.eof();
}

using platform::Grossseite;
using platform::grossseitenerbitten;

Dateipuffer::~Dateipuffer() { freigeben(); }

void Dateipuffer::freigeben() {
  platform::grossspeicherfreigeben(puffer_, kapazitaet_);
  puffer_ = nullptr;
  kapazitaet_ = 0;
  groesse_ = 0;
  zurueck_ = 0;
}

bool Dateipuffer::lesen(const std::string& datei, size_t hoechstens) {
  freigeben();
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool gut = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 && uint64_t(st.st_size) <= hoechstens;
  const size_t n = gut ? size_t(st.st_size) : 0;
  if (gut && n > 0) {
    // large buffers in huge pages; the memory is not initialised
    try {
      puffer_ = static_cast<char*>(platform::grossspeicherholen(n));
      kapazitaet_ = n;
    } catch (const std::bad_alloc&) {
      gut = false;
    }
    size_t gelesen = 0;
    while (gut && gelesen < n) {
      const ssize_t r = ::read(fd, puffer_ + gelesen, n - gelesen);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;  // the file became shorter: what was read counts
      gelesen += size_t(r);
    }
    groesse_ = gelesen;
  }
  ::close(fd);
  if (!gut) freigeben();
  return gut;
}

void Dateipuffer::gelesenbis(size_t bis) {
#if !defined(KV_ADRESSPRUEFUNG)
  // only a block of its own from the system (a few huge pages at least),
  // never memory of the heap that others share
  if (kapazitaet_ < 4 * platform::Grossseite) return;
  const size_t ende = std::min(bis, groesse_) / platform::Grossseite * platform::Grossseite;
  if (ende <= zurueck_) return;
  (void)::madvise(puffer_ + zurueck_, ende - zurueck_, MADV_DONTNEED);
  zurueck_ = ende;
#else
  (void)bis;
#endif
}

void puffervorbereiten(std::string& puffer, size_t zusaetzlich) {
  const size_t bisher = puffer.capacity();
  puffer.reserve(puffer.size() + zusaetzlich);
  if (puffer.capacity() != bisher && puffer.capacity() >= 2 * Grossseite)
    grossseitenerbitten(puffer.data(), puffer.capacity());
}

}  // namespace kv::files
