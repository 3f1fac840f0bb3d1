/*
 * Checks, holds and builds the bytes of enhanced metafiles. A load takes over data only after
 * parseEmf() has walked the whole chain of records, and WMF input is converted into a temporary
 * object first, so a failed load changes nothing. bytes_ and header_ belong together: sizes come
 * from the header, while records() walks the bytes again. EmfWriter works the other way: it
 * appends records behind reserved header space, and finish() fills that space in and sends the
 * result through the same parseEmf().
 */
#include "platform/metafile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/codepage.h"
#include "platform/sicherdatei.h"
#include "platform/system.h"
#include "platform/wmf.h"

namespace kv::platform {

namespace {

const char* const kKeinMetafile = "Die Datei ist kein gültiges Metafile.";
const char* const kUnvollstaendig = "Das Metafile ist unvollständig.";

// Record numbers in messages count from 1, which is the header.
std::string beschaedigt(uint32_t datensatz) {
  return "Das Metafile ist beschädigt (Datensatz " + std::to_string(datensatz) + ").";
}

// Returns false in every case, so that a check can report and leave in one statement. A null
// `error` drops the text.
bool fehler(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

Rect leseRect(const uint8_t* p) { return Rect{leI32(p), leI32(p + 4), leI32(p + 8), leI32(p + 12)}; }

// UTF-16LE code units to UTF-8; unpaired surrogates become U+FFFD.
std::string utf16ZuUtf8(const uint8_t* p, size_t einheiten) {
  std::string out;
  auto put = [&](char32_t c) { appendUtf8(out, c); };
  for (size_t i = 0; i < einheiten; ++i) {
    char32_t c = leU16(p + 2 * i);
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < einheiten) {
      char32_t d = leU16(p + 2 * i + 2);
      if (d >= 0xDC00 && d < 0xE000) {
        // Each half of the pair carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
        put(0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00));
        ++i;
        continue;
      }
    }
    if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;
    put(c);
  }
  return out;
}

}  // namespace

// The bits are copied with memcpy because reading an integer through a float pointer would break
// the aliasing rules.
float leF32(const uint8_t* p) {
  uint32_t u = leU32(p);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// One pixel is 50800 / 1920 = 26.458 units, rounded to the nearest whole one: 96 px give 2540, 100
// px give 2646.
int32_t pixelZuHundertstelMM(int32_t px) {
  return int32_t(std::llround(double(px) * (kReferenzBreiteMikrometer / 10.0) / kReferenzBreitePx));
}

// 1000 units are 37.795 px, so 38. A value made by pixelZuHundertstelMM() comes back as the same
// pixel count, since its rounding error is far below half a pixel.
int32_t hundertstelMMZuPixel(int32_t mm100) {
  return int32_t(std::llround(double(mm100) * kReferenzBreitePx / (kReferenzBreiteMikrometer / 10.0)));
}

// Uses the finest size the header offers: micrometres, then whole millimetres, then the reference
// device. Zero or negative sizes fall through, so the result is positive and can be divided by.
double MetafileHeader::pixelProHundertstelX() const {
  if (deviceMicrometers.cx > 0 && devicePx.cx > 0) return devicePx.cx / (deviceMicrometers.cx / 10.0);
  if (deviceMM.cx > 0 && devicePx.cx > 0) return devicePx.cx / (deviceMM.cx * 100.0);
  return kReferenzBreitePx / (kReferenzBreiteMikrometer / 10.0);
}

// The order matters more here than for the width: 1080 px over 285.75 mm give 0.037795, over the
// rounded 286 mm only 0.037762.
double MetafileHeader::pixelProHundertstelY() const {
  if (deviceMicrometers.cy > 0 && devicePx.cy > 0) return devicePx.cy / (deviceMicrometers.cy / 10.0);
  if (deviceMM.cy > 0 && devicePx.cy > 0) return devicePx.cy / (deviceMM.cy * 100.0);
  return kReferenzHoehePx / (kReferenzHoeheMikrometer / 10.0);
}

// ---------------------------------------------------------------- parsing

bool parseEmf(const uint8_t* data, size_t size, MetafileHeader& header, std::string* error) {
  if (!data || size < 8 || leU32(data) != emr::HEADER) return fehler(error, kKeinMetafile);
  // 88 bytes is the shortest header. A shorter block counts as cut off, unless the signature can
  // already be read and is wrong.
  if (size < 88) return fehler(error, size >= 44 && leU32(data + 40) != EMF_SIGNATURE ? kKeinMetafile : kUnvollstaendig);
  if (leU32(data + 40) != EMF_SIGNATURE) return fehler(error, kKeinMetafile);
  MetafileHeader h;
  h.headerSize = leU32(data + 4);
  if (h.headerSize < 88 || h.headerSize % 4 != 0) return fehler(error, beschaedigt(1));
  h.bounds = leseRect(data + 8);
  h.frame = leseRect(data + 24);
  h.version = leU32(data + 44);
  h.bytes = leU32(data + 48);
  h.records = leU32(data + 52);
  h.handles = leU16(data + 56);
  // More bytes than the header claims are accepted here; loadFromMemory() keeps only the first
  // h.bytes of them.
  if (h.bytes > size) return fehler(error, kUnvollstaendig);
  if (h.headerSize > h.bytes) return fehler(error, h.headerSize > size ? kUnvollstaendig : beschaedigt(1));
  if (h.records < 2) return fehler(error, beschaedigt(1));
  const uint32_t nDesc = leU32(data + 60), offDesc = leU32(data + 64);
  h.devicePx = Size{leI32(data + 72), leI32(data + 76)};
  h.deviceMM = Size{leI32(data + 80), leI32(data + 84)};
  const bool ohneText = nDesc == 0 || offDesc == 0;
  // A description may start before offset 108. The header is then long enough for the second
  // extension without having one, and these 8 bytes would be text.
  if (h.headerSize >= 108 && (ohneText || offDesc >= 108))
    h.deviceMicrometers = Size{leI32(data + 100), leI32(data + 104)};
  // nDesc counts 16-bit units, so it is compared with half the room left. Doubling nDesc instead
  // could overflow.
  if (!ohneText && offDesc >= 88 && offDesc <= h.headerSize && nDesc <= (h.headerSize - offDesc) / 2) {
    std::string text = utf16ZuUtf8(data + offDesc, nDesc);
    while (!text.empty() && text.back() == '\0') text.pop_back();
    std::string lesbar;
    for (char c : text) {
      if (c == '\0') lesbar += "; ";
      else lesbar += c;
    }
    h.description = lesbar;
  }

  // the chain of records
  size_t pos = h.headerSize;
  // Starts at 1 for the header, so it doubles as the record number in the messages.
  uint32_t anzahl = 1;
  bool eof = false;
  while (pos < h.bytes) {
    ++anzahl;
    // Eight bytes must be left before type and size may be read.
    if (anzahl > h.records || h.bytes - pos < 8) return fehler(error, beschaedigt(anzahl));
    const uint32_t typ = leU32(data + pos), groesse = leU32(data + pos + 4);
    // A size of at least 8 makes sure that the loop moves on. It is compared with the bytes left,
    // because pos + groesse might wrap.
    if (groesse < 8 || groesse % 4 != 0 || groesse > h.bytes - pos) return fehler(error, beschaedigt(anzahl));
    if (typ == emr::HEADER) return fehler(error, beschaedigt(anzahl));
    pos += groesse;
    if (typ == emr::EOF_) {
      eof = true;
      break;
    }
  }
  if (!eof) return fehler(error, beschaedigt(anzahl));
  // EMR_EOF has to end exactly at the stated size and be the last record of the stated count.
  if (pos != h.bytes || anzahl != h.records) return fehler(error, beschaedigt(anzahl));

  // a frame of nothing: take the bounds
  if (h.frame.right <= h.frame.left || h.frame.bottom <= h.frame.top) {
    // Bounds are inclusive, hence the + 1 on the right and bottom: pixels 0 to 95 on the reference
    // device give a frame of 0 to 2540. The sum is made in double so that INT32_MAX does not
    // overflow. Empty bounds leave the frame as it was read.
    if (h.bounds.right >= h.bounds.left && h.bounds.bottom >= h.bounds.top) {
      const double fx = h.pixelProHundertstelX(), fy = h.pixelProHundertstelY();
      h.frame = Rect{int32_t(std::lround(h.bounds.left / fx)), int32_t(std::lround(h.bounds.top / fy)),
                     int32_t(std::lround((double(h.bounds.right) + 1) / fx)),
                     int32_t(std::lround((double(h.bounds.bottom) + 1) / fy))};
    }
  }
  // The caller's header is written only now, after the last check.
  header = h;
  return true;
}

// ---------------------------------------------------------------- Metafile

bool Metafile::loadFromMemory(const uint8_t* data, size_t size, std::string* error) {
  if (!data || size == 0) return fehler(error, kKeinMetafile);
  if (size >= 4 && leU32(data) == emr::HEADER) {
    MetafileHeader h;
    if (!parseEmf(data, size, h, error)) return false;
    // Copies the stated size, not the size passed in, which drops whatever follows EMR_EOF.
    bytes_.assign(data, data + h.bytes);
    header_ = h;
    return true;
  }
  if (istWmf(data, size)) {
    Metafile mf;
    if (!wmfToMetafile(data, size, mf, error)) return false;
    *this = std::move(mf);
    return true;
  }
  return fehler(error, kKeinMetafile);
}

bool Metafile::loadFromFile(const std::string& fileName, std::string* error) {
  std::ifstream f(fileName, std::ios::binary);
  if (!f) return fehler(error, "Die Datei \u201E" + fileName + "\u201C kann nicht gelesen werden.");
  std::vector<uint8_t> inhalt = streamBytes(f);
  // bad() tells a real read error from the normal end of the file.
  if (f.bad()) return fehler(error, "Die Datei \u201E" + fileName + "\u201C kann nicht gelesen werden.");
  return loadFromMemory(inhalt.data(), inhalt.size(), error);
}

bool Metafile::saveToFile(const std::string& fileName, std::string* error) const {
  std::string grund;
  if (dateisicherschreiben(fileName,
                           std::string_view(reinterpret_cast<const char*>(bytes_.data()), bytes_.size()), &grund))
    return true;
  return fehler(error, grund.empty() ? "Die Datei \u201E" + fileName + "\u201C kann nicht geschrieben werden." : grund);
}

void Metafile::clear() {
  bytes_.clear();
  header_ = MetafileHeader{};
}

// A moved-from vector has no promised content, so clear() makes it empty for certain and resets
// the header with it.
std::vector<uint8_t> Metafile::takeBytes() {
  std::vector<uint8_t> b = std::move(bytes_);
  clear();
  return b;
}

double Metafile::frameLeftPx() const { return header_.frame.left * header_.pixelProHundertstelX(); }
double Metafile::frameTopPx() const { return header_.frame.top * header_.pixelProHundertstelY(); }
double Metafile::frameWidthPx() const { return mmWidth() * header_.pixelProHundertstelX(); }
double Metafile::frameHeightPx() const { return mmHeight() * header_.pixelProHundertstelY(); }
int32_t Metafile::width() const { return empty() ? 0 : int32_t(std::lround(frameWidthPx())); }
int32_t Metafile::height() const { return empty() ? 0 : int32_t(std::lround(frameHeightPx())); }

// The data pointers lead into bytes_ and are valid only until this metafile is changed or
// destroyed.
std::vector<MetafileRecord> Metafile::records() const {
  std::vector<MetafileRecord> out;
  if (bytes_.empty()) return out;
  out.reserve(header_.records);
  size_t pos = 0;
  while (pos + 8 <= bytes_.size()) {
    MetafileRecord r{leU32(&bytes_[pos]), leU32(&bytes_[pos + 4]), &bytes_[pos]};
    if (r.size < 8 || r.size > bytes_.size() - pos) break;
    out.push_back(r);
    pos += r.size;
  }
  return out;
}

// ---------------------------------------------------------------- EmfWriter

EmfWriter::EmfWriter() { out_.assign(EMF_HEADER_SIZE, 0); }

// The size is written as 0 and filled in by end(). start_ marks this record for offset(), pad4()
// and patch32(), so a record must be ended before the next begins.
void EmfWriter::begin(uint32_t type) {
  start_ = out_.size();
  u32(type);
  u32(0);
}

// (a field is appended at once: byte by byte, the growing record cost half the
// time of a page of text runs)
void EmfWriter::u16(uint16_t v) {
  const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
  out_.insert(out_.end(), b, b + 2);
}

// Shifts split the value, so the output is little-endian on any machine.
void EmfWriter::u32(uint32_t v) {
  const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  out_.insert(out_.end(), b, b + 4);
}

void EmfWriter::zeros(size_t n) { out_.resize(out_.size() + n, 0); }

void EmfWriter::f32(float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  u32(u);
}

void EmfWriter::rect(const Rect& r) {
  i32(r.left);
  i32(r.top);
  i32(r.right);
  i32(r.bottom);
}

void EmfWriter::raw(const void* data, size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  out_.insert(out_.end(), p, p + size);
}

void EmfWriter::pad4() {
  while ((out_.size() - start_) % 4) out_.push_back(0);
}

// Overwrites four bytes that the current record must already contain; nothing is appended.
void EmfWriter::patch32(uint32_t offsetInRecord, uint32_t v) {
  for (int i = 0; i < 4; ++i) out_[start_ + offsetInRecord + size_t(i)] = uint8_t(v >> (8 * i));
}

// Padding comes before the size is taken, because the size includes it: 10 bytes of record are
// stored as 12.
void EmfWriter::end() {
  pad4();
  patch32(4, uint32_t(out_.size() - start_));
  ++records_;
}

// Edges are inclusive: right == left is one pixel wide, right < left is empty and ignored.
void EmfWriter::addBounds(const Rect& r) {
  if (r.right < r.left || r.bottom < r.top) return;
  if (!hasBounds_) {
    bounds_ = r;
    hasBounds_ = true;
    return;
  }
  bounds_.left = std::min(bounds_.left, r.left);
  bounds_.top = std::min(bounds_.top, r.top);
  bounds_.right = std::max(bounds_.right, r.right);
  bounds_.bottom = std::max(bounds_.bottom, r.bottom);
}

// The header wants the number of table entries, which is the highest index plus one: index 3 needs
// 4. The cap keeps it within the 16-bit field.
void EmfWriter::useHandles(uint32_t index) { handles_ = std::max(handles_, std::min<uint32_t>(index + 1, 0xFFFF)); }

// Must be called between records. EMR_EOF goes in first, so that size and record count are final
// when the header is put together from 27 fields of 4 bytes, exactly the 108 bytes reserved at the
// front.
Metafile EmfWriter::finish(const Rect& frame) {
  begin(emr::EOF_);
  u32(0);   // palette entries
  u32(16);  // their offset
  u32(20);  // size of this record
  end();
  start_ = 0;
  std::vector<uint8_t> kopf;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) kopf.push_back(uint8_t(v >> (8 * i)));
  };
  auto putRect = [&](const Rect& r) {
    put32(uint32_t(r.left));
    put32(uint32_t(r.top));
    put32(uint32_t(r.right));
    put32(uint32_t(r.bottom));
  };
  put32(emr::HEADER);
  put32(EMF_HEADER_SIZE);
  putRect(hasBounds_ ? bounds_ : Rect{0, 0, -1, -1});
  putRect(frame);
  put32(EMF_SIGNATURE);
  put32(EMF_VERSION);
  put32(uint32_t(out_.size()));
  put32(records_);
  put32(handles_ & 0xFFFF);  // handles, reserved
  put32(0);                  // description: none
  put32(0);
  put32(0);  // palette entries
  put32(kReferenzBreitePx);
  put32(kReferenzHoehePx);
  put32(kReferenzBreiteMM);
  put32(kReferenzHoeheMM);
  put32(0);  // pixel format: none
  put32(0);
  put32(0);  // no OpenGL
  put32(kReferenzBreiteMikrometer);
  put32(kReferenzHoeheMikrometer);
  std::copy(kopf.begin(), kopf.end(), out_.begin());
  Metafile mf;
  std::string ignoriert;
  // The bytes are handed over only when they pass the check; otherwise the caller gets an empty
  // metafile.
  if (parseEmf(out_.data(), out_.size(), mf.header_, &ignoriert)) mf.bytes_ = std::move(out_);
  // The reserved header space and the counters are set up again, so the writer can start another
  // metafile.
  out_.assign(EMF_HEADER_SIZE, 0);
  records_ = 1;
  handles_ = 1;
  bounds_ = Rect{0, 0, -1, -1};
  hasBounds_ = false;
  return mf;
}

}  // namespace kv::platform
