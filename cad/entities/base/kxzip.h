#pragma once
// gzip streams and members of ZIP archives, unpacked into memory through
// zlib's raw inflate. Every unpacking is bounded: output beyond a limit (given
// by the caller, else kKxUnpackLimit) ends it with an error, so that a small
// hostile file cannot claim unbounded memory.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv::cad {

inline constexpr size_t kKxUnpackLimit = size_t(256) << 20;
inline constexpr size_t kKxInflateBufferSize = 16384;

class EkxUnzipFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct KxInflateContext;

// A reader of raw deflate data over a copy of source, starting at headerSize;
// null when there is nothing to read or zlib cannot start.
KxInflateContext* OpenInflate(std::span<const uint8_t> source, size_t headerSize);
// Up to count bytes of output: the number produced, 0 after the end, -1 after
// an error (damaged or truncated data, or a gzip trailer that does not match
// when checkTrailer is set), -2 without a context.
int ReadInflate(KxInflateContext* context, uint8_t* buffer, int count, bool checkTrailer);
// Releases the reader and sets context to null. The zlib state is always
// released; endInflate is kept for callers that name it.
void CloseInflate(KxInflateContext*& context, bool endInflate = true);

// Whether the data begins with the gzip signature 1F 8B (false when shorter).
bool IsGZipStream(std::span<const uint8_t> source);
// The rest of a stream in one piece, its size taken first where the stream
// can tell it (the readers then look at the bytes for a gzip header).
std::string ReadRestOfStream(std::istream& Stream);
// Unpacks a gzip stream into dest; fileName receives the stored name when the
// header has one. False for a damaged or truncated stream, for one that
// unpacks to nothing, and for one whose output passes maxOutput; error (when
// given) then receives the reason in German.
bool GZipDecompressStream(std::span<const uint8_t> source, std::vector<uint8_t>& dest, std::string& fileName,
                          size_t maxOutput = kKxUnpackLimit, std::string* error = nullptr);

struct KxZIPLocalFileInfo {
  std::string FileName;
  std::string Tag = std::string(1, '\x01');
  uint16_t Method = 0;
  uint32_t DataOffset = 0;  // as the central directory gives it
  uint32_t CRC32 = 0;
  uint32_t CompressedSize = 0;
  uint32_t UncompressedSize = 0;
  uint32_t ExternalAttributes = 0;
  uint32_t LocalHeaderOffset = 0;
};

class KxUnzipFile {
 public:
  KxUnzipFile();
  virtual ~KxUnzipFile();
  KxUnzipFile(const KxUnzipFile&) = delete;
  KxUnzipFile& operator=(const KxUnzipFile&) = delete;

  virtual void ClearEntries();
  virtual void EntryRead(int index, KxZIPLocalFileInfo& entry, const uint8_t* centralHeader) {}
  virtual void DirectoryRead(bool success) {}

  // Reads the archive's directory. Data without an end record loads with no
  // entries; a damaged directory raises EkxUnzipFile.
  bool LoadFromStream(std::span<const uint8_t> stream);
  const std::vector<KxZIPLocalFileInfo>& GetEntries() const { return Entries; }
  std::string GetEntryName(int index) const;
  uint32_t GetEntryAttributes(int index) const;
  // Unpacks one deflated member into dest; false (dest empty) when the index
  // is out of range, the member is stored or damaged, or it passes MaxOutput.
  bool ExtractEntry(int index, std::vector<uint8_t>& dest);
  // Why the last extraction failed, in German; empty after success.
  const std::string& LastError() const { return lastError_; }

  size_t MaxOutput = kKxUnpackLimit;
  uint32_t LastCompressedSize = 0;

 protected:
  std::vector<uint8_t> Archive;
  std::vector<KxZIPLocalFileInfo> Entries;

 private:
  size_t FindEndRecord() const;
  bool ReadDirectory();
  bool fail(std::vector<uint8_t>& dest, const char* message);

  std::string lastError_;
};

}  // namespace kv::cad
