#include "cad/readers/dxf/dxfpicture.h"

#include "cad/readers/dxf/dxfimage.h"

namespace kv::cad {

std::unique_ptr<TkxMetafilePicture> LoadDXFPicture(const std::string& FileName) {
  return LoadMetafilePicture(&CreateCADImage<TkxCADdxfImage>, FileName);
}

}  // namespace kv::cad
