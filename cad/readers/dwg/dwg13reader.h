#pragma once
// The reader of DWG files from R13 on (the object format): the section
// locators, the classes, the object map and the objects themselves. Files
// from R2004 on are first rebuilt in memory by their container decoder in
// the layout of an R2000 file, so that one object walk serves all; from
// R2007 on each object keeps its texts and handles in streams of their own.
//
// Each object is framed by its size, type and handle; the table entries
// (layers, line types, text styles, dimension styles, block headers) are
// read first, then every entity with its common data (layer, colour, line
// type, line weight, owner) and its own data. Entities are placed by their
// owners: model space, paper space, a block, or a polyline or insert whose
// vertices and attributes they are, in the order of the entity chain. Like
// the reader of older drawings, the result reaches the entity model as DXF
// group pairs, so that a DWG file and its DXF twin take one path.
//
// Damaged and hostile files: every read is bounded by its object; an object
// whose size leads outside the file, whose type has no reader or whose
// class number lies past the class table is skipped and counted; owner
// chains that loop and blocks that insert themselves are cut; nothing is
// read twice. A file without a usable object map raises EdwgError.

#include <cstdint>
#include <span>
#include <string>

#include "cad/readers/dwg/dwg12reader.h"

namespace kv::cad {

struct Tdwg13Result {
  int32_t Objects = 0;   // objects in the object map
  int32_t Entities = 0;  // entities handed on
  int32_t Skipped = 0;   // objects without a reader or with damaged data
  bool Damaged = false;  // an object lay outside the file or its data was cut off
  int64_t DamageOffset = -1;
};

// The object image of a file of R13 to R2013 as binary DXF group pairs.
// Release: the release code (one that Dwg13Reads). Raises EdwgError for a
// file whose section locators or object map cannot be used.
std::string Dwg13ToDXF(std::span<const uint8_t> File, uint8_t Release, Tdwg13Result* Result = nullptr);
// Reads the file into the converter.
Tdwg13Result LoadDwg13(TkxDXFConverter& Converter, std::span<const uint8_t> File, uint8_t Release);

// Enters the record a surface reaches the entity model by into the DXF
// reader's table (once; the picture registration does it at start, a load
// again for callers without it).
void RegisterDWGSurfaceRecord();

// The releases this reader serves: R13 to R2013. The containers of R2004
// and later are rebuilt in memory first (R2010 and R2013 share R2004's,
// R2007 has one of its own).
inline bool Dwg13Reads(uint8_t Release) { return Release >= 4 && Release <= 10; }

}  // namespace kv::cad
