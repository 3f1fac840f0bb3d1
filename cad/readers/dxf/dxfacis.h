#pragma once
// The DXF readers of REGION, 3DSOLID and BODY (SURFACE and PLANESURFACE
// become regions): the ACIS data of groups 1 and 3, joined in file order,
// becomes the entity's modeler data.

#include <string>

#include "cad/readers/dxf/dxfentities.h"

namespace kv::cad {

class TdxfACIS : public TdxfPenLine {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  std::string ModelerData;
};

// Newer files keep the binary ACIS data of their solids apart, in the
// records of the ACDSDATA section: group 320 names the solid's handle, the
// record whose group 2 is "ASM_Data" carries the data as group-310 chunks
// of hexadecimal digits. The solid gets the data and is parsed again.
class TdxfACDSRecord : public TdxfObject {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  uint64_t Solid = 0;
  bool IsASMData = false;
  std::string Bytes;
};

void RegisterDXFACISReaders();

}  // namespace kv::cad
