#pragma once
// The container of DWG files of R2007: the file header and the system pages
// (page map, section map) are protected by Reed-Solomon codes over GF(256),
// interleaved over several blocks, and compressed with a compression of
// their own; data pages may be coded too. The decoder rebuilds the file in
// memory in the section layout of R2000 files (88 header bytes with six
// section locator records, then the sections), so that one section reader
// serves every release.
//
// Damaged files: a header or system page that the code cannot correct
// raises EkxRSCoderError; a data page that cannot be corrected is left as
// zeros and its section read as far as it goes. Every page address, size
// and count is bounded by the file, no page expands beyond its stated size,
// and no section grows beyond 64 times the file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cad/readers/dwg/dwg12reader.h"
#include "cad/readers/dwg/dwg2004.h"

namespace kv::cad {

// A Reed-Solomon block that cannot be corrected, or a coder set up wrongly.
class EkxRSCoderError : public EdwgError {
 public:
  using EdwgError::EdwgError;
};

// Decoder of Reed-Solomon codes of length 255 over GF(2^8); byte i of a
// block is the coefficient of x^i, the code's roots are alpha^1 to
// alpha^2t.
class TkxRSCoder {
 public:
  // Poly: the coefficients of x^0..x^7 of the primitive polynomial (x^8 is
  // implied); SymbolSize must be 8 and T (the symbol errors corrected) at
  // most 8, else EkxRSCoderError.
  void Init(uint8_t Poly, int SymbolSize, int T);
  // Data bytes per block: 255 - 2t.
  int GetDataSize() const { return K; }
  int GetErrorCount() const { return Tt; }
  // Corrects the 255 bytes in place; gives the number of bytes corrected,
  // or a negative value when the block cannot be corrected.
  int DecodeBlock(uint8_t* Block) const;
  // Which of Count interleaved blocks (at most 16) have no error: byte i of
  // block b lies at Blocks[b + i * Stride]. Clean[b] is set for each.
  void CheckInterleaved(const uint8_t* Blocks, std::size_t Stride, std::size_t Count, bool* Clean) const;
  // The field's arithmetic (for building test blocks).
  uint8_t Mul(uint8_t A, uint8_t B) const;
  uint8_t Power(int E) const { return Exp[((E % 255) + 255) % 255]; }

 private:
  uint8_t Exp[512] = {};
  int16_t Log[256] = {};
  // Each byte times alpha^(j+1), by j: the syndromes' steps.
  uint8_t MulRoot[16][256] = {};
  int Tt = 0, K = 255;
};

// The coder of the file header and the system pages (x^8+x^6+x^5+x^3+1,
// eight errors) and the coder of data pages (x^8+x^4+x^3+x^2+1, two errors).
const TkxRSCoder& HeaderCoder2007();
const TkxRSCoder& DataCoder2007();

// De-interleaves Blocks blocks from Input (block j takes the bytes j, j +
// Blocks, j + 2 Blocks, ...), corrects each and appends its data bytes to
// the output, at most OutputSize in all. Input too short for a whole block
// ends the decoding there. A block that cannot be corrected raises
// EkxRSCoderError.
std::vector<uint8_t> DecodeInterleaved2007(std::span<const uint8_t> Input, std::size_t Blocks,
                                           const TkxRSCoder& Coder, std::size_t OutputSize);

// The page compression of R2007. Writes at most Output.size() bytes, reads
// at most Input.size(); gives the number of bytes written. A back reference
// before the start of the output ends the page there.
std::size_t Decompress2007(std::span<const uint8_t> Input, std::span<uint8_t> Output);

// The literal order of the compression: Length bytes from Source to Dest.
void CopyLiterals2007(const uint8_t* Source, uint8_t* Dest, std::size_t Length);

// The file header once decoded and decompressed (0x110 bytes), from the
// file's bytes 0x80 on. Raises EkxRSCoderError for a header the code cannot
// correct, EdwgError for one whose compressed size is impossible.
std::vector<uint8_t> DecodeHeader2007(std::span<const uint8_t> File);

// One section found in the section map.
struct Tdwg2007Section {
  std::string Name;
  uint64_t DataSize = 0;
  uint64_t Encoding = 0;
  struct Page {
    uint64_t Offset = 0, Size = 0;
    int64_t Id = 0;
    uint64_t Uncompressed = 0, Compressed = 0;
  };
  std::vector<Page> Pages;
};

// The sections of a decoded section map, in map order. MaxPageId bounds the
// page counts.
std::vector<Tdwg2007Section> FindSections2007(std::span<const uint8_t> SectionMap, int64_t MaxPageId);

// The whole decoder: the rebuilt image with six section records ("Header",
// "Classes", "Handles", "AcDbObjects", "SummaryInfo", "Template"). Raises
// EdwgError (EkxRSCoderError for uncorrectable header and system pages) for
// a file whose header or maps cannot be used. DamagedPages, when given,
// counts the data pages lost.
TdwgBild DecodeContainer2007(std::span<const uint8_t> File, int* DamagedPages = nullptr);

}  // namespace kv::cad
