#pragma once
// Little-endian byte streams of the program's binary files (drawings,
// symbols, clipboard copies): a reader over bytes in memory that never reads
// past their end, and a writer that collects bytes. Texts are UTF-8 inside
// and Windows-1252 in the file.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kv::files {

// Reading ran past the end of the bytes (a truncated or lying file).
struct Dateiende : std::runtime_error {
  Dateiende() : std::runtime_error("Unerwartetes Dateiende") {}
};

// The record sentinel "{|}".
inline constexpr char Satzende[3] = {'{', '|', '}'};

class Dateileser {
 public:
  Dateileser() = default;
  explicit Dateileser(std::string_view daten) : daten_(daten) {}

  size_t position() const { return pos_; }
  size_t groesse() const { return daten_.size(); }
  size_t rest() const { return daten_.size() - pos_; }
  bool amende() const { return pos_ >= daten_.size(); }
  // Moves to an absolute position (at most the end).
  void setzen(size_t position) { pos_ = position < daten_.size() ? position : daten_.size(); }

  // Each read throws Dateiende when the bytes do not reach.
  uint8_t byte();
  int8_t s8() { return int8_t(byte()); }
  uint16_t u16();
  int16_t i16() { return int16_t(u16()); }
  uint32_t u32();
  int32_t i32() { return int32_t(u32()); }
  int64_t i64();
  float f32();
  double f64();
  bool flag() { return byte() != 0; }
  // `anzahl` raw bytes.
  std::string_view bytes(size_t anzahl);
  void ueberspringen(size_t anzahl) { bytes(anzahl); }
  // Counted string: a length byte, then the text (Windows-1252 -> UTF-8).
  std::string text();
  // Long counted string: a u16 length, then the text.
  std::string langtext();
  // The next three bytes are the sentinel (they are consumed); false
  // otherwise (the position is left where it was).
  bool satzende();
  // Advances to just behind the next sentinel from the current position;
  // false (position at the end) when there is none.
  bool satzendesuchen();

 private:
  std::string_view daten_;
  size_t pos_ = 0;
};

class Dateischreiber {
 public:
  // With a sink the bytes go out piece by piece while they are written:
  // `abgeben` hands what has collected to the sink once it reaches
  // Abgabestueck bytes (with `alles` whatever there is) and starts afresh, so
  // that a large file never lies in memory as a whole. The writer calls it
  // between records.
  static constexpr size_t Abgabestueck = size_t(1) << 18;
  void abfluss(std::function<void(std::string_view)> senke) { senke_ = std::move(senke); }
  bool hatabfluss() const { return bool(senke_); }
  void abgeben(bool alles = false) {
    if (senke_ && !daten_.empty() && (alles || daten_.size() >= Abgabestueck)) {
      senke_(daten_);
      daten_.clear();
    }
  }

  void byte(uint8_t v) { daten_.push_back(char(v)); }
  void s8(int8_t v) { byte(uint8_t(v)); }
  void u16(uint16_t v);
  void i16(int16_t v) { u16(uint16_t(v)); }
  void u32(uint32_t v);
  void i32(int32_t v) { u32(uint32_t(v)); }
  void i64(int64_t v);
  void f32(float v);
  void f64(double v);
  void flag(bool v) { byte(v ? 1 : 0); }
  void bytes(std::string_view b) { daten_.append(b); }
  void nullen(size_t anzahl) { daten_.append(anzahl, '\0'); }
  // Counted string (UTF-8 -> Windows-1252), cut to 255 bytes.
  void text(std::string_view utf8);
  // Long counted string, cut to 65535 bytes.
  void langtext(std::string_view utf8);
  void satzende() { daten_.append(Satzende, 3); }

  const std::string& daten() const { return daten_; }
  std::string& daten() { return daten_; }
  size_t groesse() const { return daten_.size(); }

 private:
  std::string daten_;
  std::function<void(std::string_view)> senke_;
};

// Reads a whole file; false when it cannot be opened or read. Files larger
// than `hoechstens` bytes are refused.
bool dateilesen(const std::string& datei, std::string& daten, size_t hoechstens = size_t(1) << 31);

// A whole file in memory, read straight into a buffer of the file's size
// (not zero-filled before; large buffers in huge pages where the system
// offers them), for the readers of large files.
class Dateipuffer {
 public:
  Dateipuffer() = default;
  ~Dateipuffer();
  Dateipuffer(const Dateipuffer&) = delete;
  Dateipuffer& operator=(const Dateipuffer&) = delete;
  // False when the file cannot be opened or read, or is larger than `hoechstens`.
  bool lesen(const std::string& datei, size_t hoechstens = size_t(1) << 31);
  std::string_view daten() const { return {puffer_, groesse_}; }
  // The reader is past `bis` and reads nothing before it any more: the whole
  // huge pages before it go back to the system (a large file's buffer does
  // not stay beside all it was read into). Those bytes read as zeros after.
  void gelesenbis(size_t bis);

 private:
  void freigeben();
  char* puffer_ = nullptr;
  size_t groesse_ = 0;
  size_t kapazitaet_ = 0;  // what was taken, for giving it back
  size_t zurueck_ = 0;     // the bytes from the start already given back
};

// Reserves room for `zusaetzlich` more bytes in a buffer that is about to be
// filled (large ones in huge pages where the system offers them), so that
// it does not grow step by step.
void puffervorbereiten(std::string& puffer, size_t zusaetzlich);

}  // namespace kv::files
