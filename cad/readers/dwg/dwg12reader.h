#pragma once
// The reader of DWG files up to R12 (the record format before R13): the
// header, the block, layer, line-type and viewport tables, the blocks
// section and the entity section. Each record is read with its common data
// (layer, colour, line type, elevation, thickness, handle, paper space) and
// handed to the DXF side of the library as its group pairs, so that a DWG
// file and its DXF twin build the same entity model through one path.
//
// Damaged files: every read is bounded by the file; a record whose length
// leads outside its section ends that section, and what was read before
// stays loaded (the load report notes the damage). A file whose header does
// not hold a usable entity section raises EdwgError.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kv::cad {

class TkxDXFConverter;

// The failure of a DWG load; the message is the library's English text, the
// program shows its own German one.
class EdwgError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Tdwg12Result {
  int32_t Records = 0;      // entity records read (both sections)
  int32_t Skipped = 0;      // records of kinds without reader, passed over
  // The records passed over by type code, with their counts.
  std::vector<std::pair<int, int32_t>> SkippedKinds;
  // Of these, the records of a kind the reader knows whose fields could not
  // be read (damaged, or in a form it does not know), by type code.
  std::vector<std::pair<int, int32_t>> UnreadKinds;
  bool Damaged = false;     // a section ended early on a damaged record
  int64_t DamageOffset = -1;
};

// The file's records as binary DXF group pairs (an R12 DXF file). Release:
// 0 (up to R10), 1 ("AC1006") or 3 (R12, "AC1009").
std::string Dwg12ToDXF(std::span<const uint8_t> File, uint8_t Release, Tdwg12Result* Result = nullptr);
// Reads the file into the converter.
Tdwg12Result LoadDwg12(TkxDXFConverter& Converter, std::span<const uint8_t> File, uint8_t Release);

}  // namespace kv::cad
