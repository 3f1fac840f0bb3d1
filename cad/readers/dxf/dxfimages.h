#pragma once
// The DXF readers of the objects that carry pictures, embedded data or
// foreign drawings: IMAGE and WIPEOUT with the image definition IMAGEDEF
// and the settings objects WIPEOUTVARIABLES and RASTERVARIABLES; OLEFRAME
// and OLE2FRAME; ACAD_PROXY_ENTITY and MESH, which become proxy entities
// drawn by their proxy graphics. Embedded bytes come as group-310 texts of
// hexadecimal digits, two a byte.
//
// An IMAGE names its definition by handle (group 340); the definition
// usually follows in the OBJECTS section and hands its picture to every
// image that waits for it.

#include <cstdint>
#include <string>
#include <vector>

#include "cad/readers/dxf/dxfreader.h"

namespace kv::cad {

void RegisterDXFImageReaders();

// Hexadecimal digits, two a byte (an invalid pair gives 0, an odd last
// digit is dropped), appended to Bytes up to Limit bytes in all.
void AppendDXFHexBytes(std::string_view Hex, std::vector<uint8_t>& Bytes, std::size_t Limit);

class TdxfWipeout : public TdxfEntity {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;
};

class TdxfImageEnt : public TdxfWipeout {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  uint64_t ImageDefHandle = 0;
};

// Added to the drawing's image definitions, not to the section it stands
// in; the images waiting for it get its picture.
class TdxfImageDef : public TdxfEntity {
 public:
  void Apply(TdxfReader& R) override;
};

class TdxfWipeoutVars : public TdxfObject {
 public:
  void ReadProperty(TdxfReader& R) override;
};

class TdxfRasterVariables : public TdxfEntity {
 public:
  void ReadProperty(TdxfReader& R) override;
};

class TdxfOLE : public TdxfEntity {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  std::vector<uint8_t> Compound, Header;
  bool InCompound = false;
};

class TdxfProxy : public TdxfEntity {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  std::vector<uint8_t> Graphics;
};

}  // namespace kv::cad
