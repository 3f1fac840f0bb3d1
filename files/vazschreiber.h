#pragma once
// The VAZ writer: the drawing as the intermediate file of the DXF and DWG
// converters (and as a plain VAZ file), written to SaveDialog1's file name.
#include <string>

#include "files/vazformat.h"

namespace kv::files {

// Writes the whole file into `aus` (header, pens, layers, dimension style,
// the records of every live entry, "Z"). The drawing stays unchanged.
void mbaschreiben(Vazschreiber& aus);

// mbaschreiben into the file named by SaveDialog1 (through a temporary file
// renamed over the target); raises std::runtime_error when it cannot be written.
void mbaspeichern();

// Layer and sub-layer names of a full export: umlauts, "ß" and "/" replaced.
std::string vazebenenname(std::string name);

}  // namespace kv::files
