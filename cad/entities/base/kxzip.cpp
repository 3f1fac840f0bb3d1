#include "cad/entities/base/kxzip.h"

#include <zlib.h>

#include <algorithm>
#include <sstream>
#include <cstring>

namespace kv::cad {

struct KxInflateContext {
  z_stream zs{};
  bool initialised = false;
  std::vector<uint8_t> copy;
  size_t readPos = 0;  // bytes of the copy handed to zlib so far
  int Status = 0;      // 0 running, 1 stream end, -1 or -3 error
  bool AtEnd = false;
  uint32_t CRC = 0;
  uint64_t Total = 0;
};

namespace {

uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

const char* const kTooLarge = "Die entpackten Daten überschreiten die zulässige Größe.";
const char* const kDamaged = "Die gepackten Daten sind beschädigt oder unvollständig.";

// Reads from the archive copy and raises when the data runs short.
struct ArchiveReader {
  const std::vector<uint8_t>& data;
  size_t pos = 0;
  const uint8_t* take(size_t n) {
    if (pos > data.size() || data.size() - pos < n) throw EkxUnzipFile("Cannot unpack stream");
    const uint8_t* p = data.data() + pos;
    pos += n;
    return p;
  }
};

struct InflateCloser {
  KxInflateContext*& c;
  ~InflateCloser() { CloseInflate(c); }
};

}  // namespace

KxInflateContext* OpenInflate(std::span<const uint8_t> source, size_t headerSize) {
  if (source.empty() || headerSize >= source.size()) return nullptr;
  auto c = std::make_unique<KxInflateContext>();
  c->copy.assign(source.begin(), source.end());
  if (inflateInit2(&c->zs, -15) != Z_OK) return nullptr;
  c->initialised = true;
  c->readPos = headerSize;
  c->CRC = uint32_t(crc32(0L, Z_NULL, 0));
  return c.release();
}

int ReadInflate(KxInflateContext* c, uint8_t* buffer, int count, bool checkTrailer) {
  if (!c) return -2;
  if (c->Status == 1) return 0;
  if (c->Status < 0) return -1;
  if (count <= 0) return 0;
  c->zs.next_out = buffer;
  c->zs.avail_out = uInt(count);
  while (c->zs.avail_out > 0 && c->Status == 0 && !c->AtEnd) {
    if (c->zs.avail_in == 0) {
      const size_t n = std::min(kKxInflateBufferSize, c->copy.size() - c->readPos);
      if (n == 0) {
        c->AtEnd = true;
        break;
      }
      c->zs.next_in = c->copy.data() + c->readPos;
      c->zs.avail_in = uInt(n);
      c->readPos += n;
    }
    const int r = inflate(&c->zs, Z_NO_FLUSH);
    if (r == Z_OK)
      c->Status = 0;
    else if (r == Z_STREAM_END)
      c->Status = 1;
    else if (r == Z_DATA_ERROR)
      c->Status = -3;
    else
      c->Status = -1;
  }
  const size_t produced = size_t(count) - c->zs.avail_out;
  const uint32_t crc = uint32_t(crc32(c->CRC, buffer, uInt(produced)));
  // Input used up before the stream's end: the data is truncated.
  if (c->Status == 0 && c->AtEnd) c->Status = -3;
  if (c->Status == 1 && checkTrailer) {
    const size_t at = c->readPos - c->zs.avail_in;
    if (c->copy.size() - at < 8) {
      c->Status = -3;
    } else {
      const uint8_t* t = c->copy.data() + at;
      if (u32(t) != crc || u32(t + 4) != uint32_t(c->Total + produced)) c->Status = -3;
    }
  }
  c->CRC = crc;
  c->Total += produced;
  if (produced == 0 && c->Status < 0) return -1;
  return int(produced);
}

void CloseInflate(KxInflateContext*& context, bool endInflate) {
  if (!context) return;
  if (context->initialised) inflateEnd(&context->zs);
  delete context;
  context = nullptr;
}

bool IsGZipStream(std::span<const uint8_t> source) {
  return source.size() >= 2 && source[0] == 0x1F && source[1] == 0x8B;
}

bool GZipDecompressStream(std::span<const uint8_t> source, std::vector<uint8_t>& dest, std::string& fileName,
                          size_t maxOutput, std::string* error) {
  auto fail = [&](const char* message) {
    if (error) *error = message;
    return false;
  };
  if (error) error->clear();
  const char* const notGzip = "Die Daten sind kein gzip-Strom.";
  if (source.size() < 10) return fail(notGzip);
  if (source[0] != 0x1F || source[1] != 0x8B || source[2] != 8 || source[3] >= 32) return fail(notGzip);
  const uint8_t flags = source[3];
  size_t pos = 10;
  if (flags & 4) {
    if (source.size() - pos < 2) return fail(kDamaged);
    const size_t len = u16(source.data() + pos);
    pos += 2;
    if (source.size() - pos < len) return fail(kDamaged);
    pos += len;
  }
  if (flags & 8) {
    fileName.clear();
    while (pos < source.size() && source[pos] != 0) fileName += char(source[pos++]);
    if (pos < source.size()) ++pos;
  }
  if (flags & 16) {
    while (pos < source.size() && source[pos] != 0) ++pos;
    if (pos < source.size()) ++pos;
  }
  if (flags & 2) {
    if (source.size() - pos < 2) return fail(kDamaged);
    pos += 2;
  }
  KxInflateContext* c = OpenInflate(source, pos);
  if (!c) return fail(kDamaged);
  InflateCloser closer{c};
  dest.clear();
  std::vector<uint8_t> block(kKxInflateBufferSize);
  int last = 0;
  for (;;) {
    last = ReadInflate(c, block.data(), int(block.size()), true);
    if (last <= 0) break;
    if (dest.size() + size_t(last) > maxOutput) {
      dest.clear();
      return fail(kTooLarge);
    }
    dest.insert(dest.end(), block.begin(), block.begin() + last);
  }
  if (last != 0 || dest.empty()) {
    dest.clear();
    return fail(kDamaged);
  }
  return true;
}

// ---- ZIP archives

KxUnzipFile::KxUnzipFile() = default;

KxUnzipFile::~KxUnzipFile() { Entries.clear(); }

void KxUnzipFile::ClearEntries() { Entries.clear(); }

std::string KxUnzipFile::GetEntryName(int index) const {
  return index >= 0 && size_t(index) < Entries.size() ? Entries[size_t(index)].FileName : std::string();
}

uint32_t KxUnzipFile::GetEntryAttributes(int index) const {
  return index >= 0 && size_t(index) < Entries.size() ? Entries[size_t(index)].ExternalAttributes : 0;
}

size_t KxUnzipFile::FindEndRecord() const {
  if (Archive.size() < 4) return 0;
  const size_t lowest = Archive.size() > 65535 ? Archive.size() - 65535 : 0;
  for (size_t at = Archive.size() - 4;; --at) {
    if (Archive[at] == 0x50 && Archive[at + 1] == 0x4B && Archive[at + 2] == 0x05 && Archive[at + 3] == 0x06)
      return at;
    if (at == lowest) break;
  }
  return 0;
}

bool KxUnzipFile::ReadDirectory() {
  try {
    ClearEntries();
    uint16_t count = 0;
    uint32_t directory = 0;
    if (const size_t end = FindEndRecord()) {
      ArchiveReader r{Archive, end};
      const uint8_t* rec = r.take(22);
      count = u16(rec + 8);
      directory = u32(rec + 16);
    }
    ArchiveReader r{Archive, directory};
    for (int i = 0; i < count; ++i) {
      KxZIPLocalFileInfo& e = Entries.emplace_back();
      const uint8_t* h = r.take(46);
      if (u32(h) != 0x02014B50) throw EkxUnzipFile("Cannot unpack stream");
      const uint16_t nameLength = u16(h + 28), extraLength = u16(h + 30), commentLength = u16(h + 32);
      const uint8_t* name = r.take(nameLength);
      e.FileName.assign(reinterpret_cast<const char*>(name), nameLength);
      e.Method = u16(h + 10);
      e.LocalHeaderOffset = u32(h + 42);
      e.DataOffset = e.LocalHeaderOffset + 30 + nameLength + extraLength;
      e.CRC32 = u32(h + 16);
      e.CompressedSize = u32(h + 20);
      e.UncompressedSize = u32(h + 24);
      e.ExternalAttributes = u32(h + 38);
      EntryRead(i, e, h);
      r.take(size_t(extraLength) + commentLength);
    }
    DirectoryRead(true);
    return true;
  } catch (...) {
    DirectoryRead(false);
    return false;
  }
}

bool KxUnzipFile::LoadFromStream(std::span<const uint8_t> stream) {
  Archive.assign(stream.begin(), stream.end());
  if (!ReadDirectory()) {
    Archive.clear();
    Archive.shrink_to_fit();
    ClearEntries();
    throw EkxUnzipFile("Cannot unpack stream");
  }
  return true;
}

bool KxUnzipFile::fail(std::vector<uint8_t>& dest, const char* message) {
  dest.clear();
  lastError_ = message;
  return false;
}

bool KxUnzipFile::ExtractEntry(int index, std::vector<uint8_t>& dest) {
  lastError_.clear();
  if (index < 0 || size_t(index) >= Entries.size()) return fail(dest, "Diesen Eintrag gibt es im ZIP-Archiv nicht.");
  const KxZIPLocalFileInfo& e = Entries[size_t(index)];
  if (e.Method == 0) return fail(dest, "Ungepackt gespeicherte Einträge eines ZIP-Archivs werden nicht gelesen.");
  if (e.UncompressedSize > MaxOutput) return fail(dest, kTooLarge);
  // The data follows the member's own local header, whose extra field may
  // differ in length from the one in the central directory.
  const uint64_t local = e.LocalHeaderOffset;
  if (local > Archive.size() || Archive.size() - local < 30) return fail(dest, kDamaged);
  const uint8_t* h = Archive.data() + local;
  if (u32(h) != 0x04034B50) return fail(dest, kDamaged);
  const uint64_t data = local + 30 + u16(h + 26) + u16(h + 28);
  LastCompressedSize = e.CompressedSize;
  if (data > Archive.size() || Archive.size() - data < e.CompressedSize) return fail(dest, kDamaged);
  KxInflateContext* c = OpenInflate(std::span<const uint8_t>(Archive.data() + data, e.CompressedSize), 0);
  if (!c) return fail(dest, kDamaged);
  InflateCloser closer{c};
  dest.clear();
  std::vector<uint8_t> block(kKxInflateBufferSize);
  int last = 0;
  for (;;) {
    last = ReadInflate(c, block.data(), int(block.size()), false);
    if (last <= 0) break;
    // A member that unpacks to more than its directory entry says is damaged
    // or hostile; either way no more of it is kept.
    if (dest.size() + size_t(last) > e.UncompressedSize) return fail(dest, kDamaged);
    dest.insert(dest.end(), block.begin(), block.begin() + last);
  }
  if (last != 0 || dest.empty() || dest.size() != e.UncompressedSize) return fail(dest, kDamaged);
  if (uint32_t(crc32(0L, dest.data(), uInt(dest.size()))) != e.CRC32) return fail(dest, kDamaged);
  return true;
}

std::string ReadRestOfStream(std::istream& Stream) {
  std::string bytes;
  const std::istream::pos_type at = Stream.tellg();
  Stream.seekg(0, std::ios::end);
  const std::istream::pos_type end = Stream.tellg();
  if (at != std::istream::pos_type(-1) && end != std::istream::pos_type(-1) && end >= at) {
    Stream.seekg(at);
    bytes.resize(std::size_t(end - at));
    Stream.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(std::max<std::streamsize>(Stream.gcount(), 0)));
  } else {
    Stream.clear();
    if (at != std::istream::pos_type(-1)) Stream.seekg(at);
    std::ostringstream all;
    all << Stream.rdbuf();
    bytes = std::move(all).str();
  }
  return bytes;
}

}  // namespace kv::cad
