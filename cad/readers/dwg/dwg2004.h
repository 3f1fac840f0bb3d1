#pragma once
// The container of DWG files from R2004 on: a scrambled file header, pages
// (some compressed) and the page and section maps that describe them. The
// decoder rebuilds the file in memory in the section layout of R2000 files
// (88 header bytes with five section locator records, then the sections),
// so that one section reader serves every release.
//
// Damaged files: every page address, size and count is bounded by the file,
// a page never expands beyond its stated size, and a section never grows
// beyond the size its description states (and never beyond 64 times the
// file). What cannot be found stays empty.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/grossspeicher.h"

namespace kv::cad {

// The page compression: an LZ77 variant. Writes at most Output.size() bytes
// and reads at most Input.size(); gives the number of bytes written. A back
// reference before the start of the output ends the page there.
std::size_t Decompress2004(std::span<const uint8_t> Input, std::span<uint8_t> Output);

// The file header as stored at offsets 0x80 to 0xFF, descrambled (a valid
// file's begins with "AcFssFcAJMB" and a zero byte). Short files give zeros
// for what is missing.
std::vector<uint8_t> DescrambleHeader2004(std::span<const uint8_t> File);

// One section found in the section map.
struct Tdwg2004Section {
  std::string_view Name;
  uint32_t Size = 0;
  struct Page {
    uint32_t Number = 0;
    uint32_t DataSize = 0;
  };
  std::vector<Page> Pages;
};

// The sections of a decompressed section map, in map order; the walk ends
// at an empty name or the end of the map.
std::vector<Tdwg2004Section> FindSections2004(std::span<const uint8_t> SectionMap);

// A rebuilt image of the sections, in the memory of large arrays (on huge
// pages: fresh memory of small pages costs a fault per 4 KB).
using TdwgBild = platform::Grossfeld<uint8_t>;

// The whole decoder: the rebuilt image, or an empty vector when the file
// holds no readable page map. CheckPages (the files of R2010 and later): a
// section with a page whose header is not that of a data page is dropped
// (the reader then reports the loss), not read from whatever lies there.
// The image holds six records, the sixth the template (which ends with the
// measurement); with DataStorage (R2013 drawings) a seventh, the data
// storage ("AcDsPrototype_1b").
TdwgBild DecodeContainer2004(std::span<const uint8_t> File, bool CheckPages = false, bool DataStorage = false);

// The fixed fields of a descrambled file header of R2010 and later: false
// for a header that is not one.
bool HeaderValid2010(std::span<const uint8_t> Header);

// A data page's header word 0 once descrambled (the key is the page's file
// address).
inline constexpr uint32_t dwg2004DataPageType = 0x4163043B;

// Number and size limit of one page of section data.
inline constexpr uint32_t dwg2004PageSize = 0x7400;

}  // namespace kv::cad
