// gzip streams and ZIP members built here with zlib: sound files unpack,
// damaged ones (headers, CRC, lengths, truncation) fail, and bombs stop at
// the output limit.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cad/entities/base/kxzip.h"

namespace c2zip {

using namespace kv::cad;
using Bytes = std::vector<uint8_t>;

// The negative window size makes zlib write bare deflate data without its own header and checksum,
// since gzip and ZIP each bring their own. One call to deflate has to finish the stream, so the
// buffer is sized with deflateBound first. total_out must be read before deflateEnd.
Bytes zipRawDeflate(const std::string& data) {
  z_stream zs{};
  deflateInit2(&zs, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&zs, uLong(data.size())) + 16);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = uInt(data.size());
  zs.next_out = out.data();
  zs.avail_out = uInt(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

uint32_t zipCrc(const std::string& data) {
  return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
}

// Low byte first, as both formats require. Through put32 the value 0x04034B50 becomes the bytes 50
// 4B 03 04.
void put16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
  put16(b, v & 0xffff);
  put16(b, v >> 16);
}
void putText(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }

// Builds a gzip stream by hand so that a test controls each optional field. The bits of flags
// mean: 4 extra field, 8 name, 16 comment, 2 header checksum. The format fixes the order in which
// these fields follow the ten header bytes, so the blocks below must not be swapped.
Bytes gzipOf(const std::string& data, uint8_t flags = 0, const std::string& name = "") {
  Bytes g = {0x1F, 0x8B, 8, flags, 0, 0, 0, 0, 0, 3};
  if (flags & 4) {
    put16(g, 3);
    putText(g, "xyz");
  }
  if (flags & 8) {
    putText(g, name);
    g.push_back(0);
  }
  if (flags & 16) {
    putText(g, "a comment");
    g.push_back(0);
  }
  if (flags & 2) put16(g, 0);
  const Bytes body = zipRawDeflate(data);
  g.insert(g.end(), body.begin(), body.end());
  // The trailer has eight bytes, the checksum and then the length, both of the unpacked data. The
  // damage tests count back from the end on this basis.
  put32(g, zipCrc(data));
  put32(g, uint32_t(data.size()));
  return g;
}

std::string zipText(const Bytes& b) { return std::string(b.begin(), b.end()); }

TEST(KxGZip, UnpacksSoundStreams) {
  const std::string text = "<svg>" + std::string(40000, 'x') + "</svg>";
  const struct {
    uint8_t flags;
    const char* name;
  } cases[] = {{0, ""}, {8, "zeichnung.svg"}, {4 | 8 | 16 | 2, "alle.svg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.flags));
    const Bytes g = gzipOf(text, c.flags, c.name);
    EXPECT_TRUE(IsGZipStream(g));
    Bytes out;
    std::string name = "vorher";
    ASSERT_TRUE(GZipDecompressStream(g, out, name));
    EXPECT_TRUE(zipText(out) == text);
    // The name is only written when the stream carries one; otherwise the caller's text stays as
    // it was.
    EXPECT_EQ(name, (c.flags & 8) ? c.name : "vorher");
  }
  EXPECT_FALSE(IsGZipStream(Bytes{0x1F}));
  EXPECT_FALSE(IsGZipStream(Bytes{0x1F, 0x8C, 8}));
}

// Letters that look random but are the same on each run. They compress poorly, so the packed
// stream stays long enough to be cut in the middle. The start value must not be 0, because the
// shifts and XORs would then yield 0 forever.
std::string zipNoise(size_t n) {
  std::string s;
  uint32_t x = 2463534242u;
  for (size_t i = 0; i < n; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    s += char('a' + x % 26);
  }
  return s;
}

TEST(KxGZip, RejectsDamagedStreams) {
  const std::string text = zipNoise(50000);
  const Bytes sound = gzipOf(text);
  struct Case {
    const char* what;
    Bytes data;
  };
  std::vector<Case> cases;
  // Works on a fresh copy each time, so each case carries exactly one damage.
  auto changed = [&](size_t at, uint8_t value) {
    Bytes b = sound;
    b[at] = value;
    return b;
  };
  cases.push_back({"flags 32", changed(3, 32)});
  cases.push_back({"method 7", changed(2, 7)});
  cases.push_back({"first byte", changed(0, 0x1E)});
  // The last byte is the highest one of the length. For 50000 = 0xC350 it is 0, so 0x7F is certain
  // to be wrong.
  cases.push_back({"wrong length", changed(sound.size() - 1, 0x7F)});
  // Flipping one bit of the lowest checksum byte changes it whatever its value is, which a fixed
  // byte could not guarantee.
  cases.push_back({"wrong CRC", changed(sound.size() - 8, uint8_t(sound[sound.size() - 8] ^ 1))});
  cases.push_back({"short header", Bytes(sound.begin(), sound.begin() + 9)});
  cases.push_back({"cut in the data", Bytes(sound.begin(), sound.begin() + sound.size() / 2)});
  cases.push_back({"cut in the trailer", Bytes(sound.begin(), sound.end() - 3)});
  cases.push_back({"no trailer", Bytes(sound.begin(), sound.end() - 8)});
  Bytes badData = sound;
  // Without optional fields the header is ten bytes long, so index 10 is the first byte of the
  // deflate data.
  badData[10] = 0xFF;  // a reserved block type
  cases.push_back({"bad deflate data", badData});
  // The extra field announces 50 bytes and only two follow.
  Bytes shortExtra = {0x1F, 0x8B, 8, 4, 0, 0, 0, 0, 0, 3, 50, 0, 1, 2};
  cases.push_back({"short extra field", shortExtra});
  // Correctly built, but a stream that unpacks to nothing also counts as a failure.
  cases.push_back({"empty content", gzipOf("")});
  for (const auto& c : cases) {
    Bytes out = {1, 2, 3};
    std::string name, error;
    EXPECT_FALSE(GZipDecompressStream(c.data, out, name, kKxUnpackLimit, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(KxGZip, BombStopsAtTheLimit) {
  const std::string zeros(16 << 20, '\0');
  const Bytes bomb = gzipOf(zeros);
  // Makes sure the input really is small compared with the 16 MiB it unpacks to.
  ASSERT_LT(bomb.size(), 64u << 10);
  Bytes out;
  std::string name, error;
  EXPECT_FALSE(GZipDecompressStream(bomb, out, name, 1 << 20, &error));
  EXPECT_TRUE(out.empty());
  EXPECT_NE(error.find("Größe"), std::string::npos);
  // Output exactly as large as the limit is still accepted.
  EXPECT_TRUE(GZipDecompressStream(bomb, out, name, 16 << 20));
  EXPECT_EQ(out.size(), zeros.size());
}

// Describes one member for zipArchive, including the ways in which its headers may disagree with
// its data. The two extra fields are separate because the local header and the directory may carry
// different ones.
struct ZipMember {
  std::string name;
  std::string data;
  bool stored = false;
  std::string localExtra;
  std::string centralExtra;
  uint32_t declaredSize = 0xffffffff;  // the real size unless set
  bool wrongCrc = false;
};

// Writes the local headers with their data first and collects the directory alongside, then
// appends the directory and the end record. A false size or checksum goes into both headers alike,
// so they contradict the data and not each other.
Bytes zipArchive(const std::vector<ZipMember>& members, const std::string& comment = "") {
  Bytes zip, directory;
  for (const auto& m : members) {
    const Bytes packed = m.stored ? Bytes(m.data.begin(), m.data.end()) : zipRawDeflate(m.data);
    const uint32_t crc = zipCrc(m.data) ^ (m.wrongCrc ? 1u : 0u);
    const uint32_t size = m.declaredSize == 0xffffffff ? uint32_t(m.data.size()) : m.declaredSize;
    // Taken before the local header is written, because the directory must point to the header's
    // first byte.
    const uint32_t offset = uint32_t(zip.size());
    put32(zip, 0x04034B50);
    put16(zip, 20);
    put16(zip, 0);
    put16(zip, m.stored ? 0 : 8);
    put32(zip, 0);
    put32(zip, crc);
    put32(zip, uint32_t(packed.size()));
    put32(zip, size);
    put16(zip, uint32_t(m.name.size()));
    put16(zip, uint32_t(m.localExtra.size()));
    putText(zip, m.name);
    putText(zip, m.localExtra);
    zip.insert(zip.end(), packed.begin(), packed.end());

    put32(directory, 0x02014B50);
    put16(directory, 20);
    put16(directory, 20);
    put16(directory, 0);
    put16(directory, m.stored ? 0 : 8);
    put32(directory, 0);
    put32(directory, crc);
    put32(directory, uint32_t(packed.size()));
    put32(directory, size);
    put16(directory, uint32_t(m.name.size()));
    put16(directory, uint32_t(m.centralExtra.size()));
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 0);
    // A name ending in a slash marks a folder, which gets attribute 0x10. back() requires that no
    // member has an empty name.
    put32(directory, m.name.back() == '/' ? 0x10 : 0x20);
    put32(directory, offset);
    putText(directory, m.name);
    putText(directory, m.centralExtra);
  }
  const uint32_t directoryOffset = uint32_t(zip.size());
  zip.insert(zip.end(), directory.begin(), directory.end());
  put32(zip, 0x06054B50);
  put16(zip, 0);
  put16(zip, 0);
  put16(zip, uint32_t(members.size()));
  put16(zip, uint32_t(members.size()));
  put32(zip, uint32_t(directory.size()));
  put32(zip, directoryOffset);
  put16(zip, uint32_t(comment.size()));
  putText(zip, comment);
  return zip;
}

TEST(KxUnzip, ListsAndExtractsMembers) {
  const std::string plot = "PLOT " + std::string(30000, 'p');
  KxUnzipFile zip;
  // The comment of 1000 bytes moves the end record away from the last 22 bytes, so the reader has
  // to search backwards for it.
  ASSERT_TRUE(zip.LoadFromStream(
      zipArchive({{"liesmich.txt", "stored text", true}, {"daten/", ""}, {"plan.plt", plot}}, std::string(1000, 'c'))));
  ASSERT_EQ(zip.GetEntries().size(), 3u);
  EXPECT_EQ(zip.GetEntryName(0), "liesmich.txt");
  EXPECT_EQ(zip.GetEntryAttributes(1) & 0x10, 0x10u);
  EXPECT_EQ(zip.GetEntryName(2), "plan.plt");
  EXPECT_EQ(zip.GetEntries()[2].Tag, "\x01");

  Bytes out;
  ASSERT_TRUE(zip.ExtractEntry(2, out));
  EXPECT_TRUE(zipText(out) == plot);
  EXPECT_TRUE(zip.LastError().empty());
  EXPECT_EQ(zip.LastCompressedSize, zip.GetEntries()[2].CompressedSize);

  const int refused[] = {0, 3, -1};  // stored, one past the end, negative
  for (int index : refused) {
    // Filled beforehand to show that a failed call also empties the output.
    out = {1};
    EXPECT_FALSE(zip.ExtractEntry(index, out)) << index;
    EXPECT_TRUE(out.empty()) << index;
    EXPECT_FALSE(zip.LastError().empty()) << index;
  }
}

TEST(KxUnzip, DamagedMembersFail) {
  const std::string data(20000, 'd');
  // The local extra field has 12 bytes and the central one has 1, so a reader that took the
  // central length would start 11 bytes too early in the data. The declared sizes miss the true
  // 20000 by one in each direction.
  const struct {
    const char* what;
    ZipMember member;
    bool ok;
  } cases[] = {
      {"sound", {"a", data}, true},
      {"local extra longer than central", {"a", data, false, std::string(12, 'e'), "x"}, true},
      {"wrong CRC", {"a", data, false, "", "", 0xffffffff, true}, false},
      {"declared smaller", {"a", data, false, "", "", 19999}, false},
      {"declared larger", {"a", data, false, "", "", 20001}, false},
  };
  for (const auto& c : cases) {
    KxUnzipFile zip;
    ASSERT_TRUE(zip.LoadFromStream(zipArchive({c.member})));
    Bytes out;
    EXPECT_EQ(zip.ExtractEntry(0, out), c.ok) << c.what;
    if (c.ok) EXPECT_TRUE(zipText(out) == data) << c.what;
  }

  // Damage after loading the directory: the local header and the data.
  Bytes archive = zipArchive({{"a", data}});
  Bytes noLocal = archive;
  // Loading still succeeds afterwards because it relies on the directory; the broken signature
  // only matters on extraction.
  noLocal[0] = 'X';
  // The directory's compressed size reaches beyond the archive.
  Bytes beyond = archive;
  // Without a comment the directory offset starts six bytes before the end. Its two low bytes
  // suffice, as this archive is far smaller than 64 KiB.
  const size_t directory = beyond[beyond.size() - 6] | (beyond[beyond.size() - 5] << 8);
  // The compressed size starts at byte 20 of a directory entry, so this sets its third byte and
  // adds 0x7f0000 = 8323072 to the size.
  beyond[directory + 22] = 0x7f;
  for (const Bytes* damaged : {&noLocal, &beyond}) {
    KxUnzipFile zip;
    ASSERT_TRUE(zip.LoadFromStream(*damaged));
    Bytes out;
    EXPECT_FALSE(zip.ExtractEntry(0, out));
  }
}

TEST(KxUnzip, DirectoryErrorsAndForeignData) {
  KxUnzipFile zip;
  // Data without any end record is not an error: the load returns true and the list stays empty.
  EXPECT_TRUE(zip.LoadFromStream(Bytes{'n', 'o', ' ', 'z', 'i', 'p'}));
  EXPECT_TRUE(zip.GetEntries().empty());
  EXPECT_TRUE(zip.LoadFromStream(Bytes{}));

  const Bytes archive = zipArchive({{"a", "x"}, {"b", "y"}});
  // The end record counts two entries, but the directory is cut short.
  Bytes cut(archive.begin(), archive.begin() + 60);
  // The end record is 22 bytes long when there is no comment. Appended to the first 60 bytes, it
  // announces entries that are no longer there.
  const Bytes end(archive.end() - 22, archive.end());
  Bytes endOnly = cut;
  endOnly.insert(endOnly.end(), end.begin(), end.end());
  Bytes badOffset = archive;
  // Sets the lowest byte of the directory offset, giving 240, while the whole archive has only 184
  // bytes.
  badOffset[badOffset.size() - 6] = 0xF0;
  // Twelve bytes of the end record remain, including its signature, so this counts as damage and
  // not as foreign data.
  Bytes shortEnd(archive.begin(), archive.end() - 10);
  for (const Bytes* damaged : {&endOnly, &badOffset, &shortEnd}) {
    EXPECT_THROW(zip.LoadFromStream(*damaged), EkxUnzipFile);
    EXPECT_TRUE(zip.GetEntries().empty());
  }
}

TEST(KxUnzip, BombStopsAtTheLimit) {
  const std::string zeros(16 << 20, '\0');
  KxUnzipFile zip;
  ASSERT_TRUE(zip.LoadFromStream(zipArchive({{"bombe", zeros}, {"klein", zeros, false, "", "", 1000}})));
  // Set after loading, since the limit applies to extraction.
  zip.MaxOutput = 1 << 20;
  Bytes out;
  EXPECT_FALSE(zip.ExtractEntry(0, out));
  EXPECT_NE(zip.LastError().find("Größe"), std::string::npos);
  // A member declared small that unpacks to more stops at its declared size.
  EXPECT_FALSE(zip.ExtractEntry(1, out));
  EXPECT_TRUE(out.empty());
  zip.MaxOutput = 16 << 20;
  // The same object works again after two failures once the limit equals the member's size.
  EXPECT_TRUE(zip.ExtractEntry(0, out));
  EXPECT_EQ(out.size(), zeros.size());
}

}  // namespace c2zip
