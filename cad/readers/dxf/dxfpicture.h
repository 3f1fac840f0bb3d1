#pragma once
// A DXF file loaded as a picture that is drawn into metafiles: what the
// program's "DXF as picture" import asks of the CAD library.

#include <memory>
#include <string>

#include "cad/image/kxmetafile.h"

namespace kv::cad {

// Loads the DXF file into a DXF image; passes on what loading raises (the
// file cannot be opened, a damaged file).
std::unique_ptr<TkxMetafilePicture> LoadDXFPicture(const std::string& FileName);

}  // namespace kv::cad
