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

void RegisterDXFACISReaders();

}  // namespace kv::cad
