#include "cad/readers/dxf/dxfobjectreaders.h"

#include "cad/readers/dxf/dxfhatches.h"

namespace kv::cad {

void RegisterDXFObjectReaders() {
  RegisterDXFHatchReaders();
}

}  // namespace kv::cad
