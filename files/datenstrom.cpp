/*
 * Turns file bytes into typed values and back, and brings whole files into memory. Numbers wider
 * than a byte pass through one template for reading and one for writing, so their layout is
 * decided in one place. A caller loads a file with dateilesen or a Dateipuffer, lays a Dateileser
 * over the bytes and reads forward; the buffer must outlive the reader and the views it hands out.
 * After gelesenbis the front of a large buffer must not be read again.
 */
#include "files/datenstrom.h"

#include "platform/grossspeicher.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <new>
#include <string_view>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/codepage.h"

namespace kv::files {

namespace {

template <class T>
T lesen(std::string_view daten, size_t& pos) {
  // pos_ never exceeds the size, so the subtraction cannot wrap; the throw comes before pos_
  // moves.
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
  // No copy: the view points into the reader's data and ends with it.
  std::string_view b = daten_.substr(pos_, anzahl);
  pos_ += anzahl;
  return b;
}

std::string Dateileser::text() {
  // When the text itself is cut short, the length byte is already consumed as Dateiende flies.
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
  // Cut after the conversion, so that the limit counts file bytes and the length byte matches what
  // follows.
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
  // The old content goes first, so a failed read leaves an empty buffer and not the former file.
  freigeben();
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // Folders, pipes and devices are refused: the size must be known before the buffer is taken.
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
  // Rounded down to whole huge pages, so the page the reader stands in stays: 3.5 pages become 3.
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
  // Asked for only after a new allocation; from two huge pages on, a buffer holds one whole
  // aligned page wherever it starts.
  if (puffer.capacity() != bisher && puffer.capacity() >= 2 * Grossseite)
    grossseitenerbitten(puffer.data(), puffer.capacity());
}

}  // namespace kv::files
