#include "cad/readers/dxf/dxfobjectreaders.h"

#include "cad/readers/dxf/dxfacadtables.h"
#include "cad/readers/dxf/dxfdimensions.h"
#include "cad/readers/dxf/dxfhatches.h"
#include "cad/readers/dxf/dxfimages.h"
#include "cad/readers/dxf/dxflayouts.h"
#include "cad/readers/dxf/dxfobjects.h"

namespace kv::cad {

void RegisterDXFObjectReaders() {
  RegisterDXFDimensionReaders();
  RegisterDXFHatchReaders();
  RegisterDXFDictionaryReaders();
  RegisterDXFLayoutReaders();
  RegisterDXFAcadTableReaders();
  RegisterDXFImageReaders();
}

}  // namespace kv::cad
