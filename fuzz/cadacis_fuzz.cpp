// ACIS modeler data as DWG files hand it over: any bytes. Binary data goes
// to the converter (absent here) and is dropped; text is kept unchanged.
#include <cstdint>
#include <string>

#include "cad/entities/base/kxstrings.h"
#include "cad/entities/kinds/kxacis.h"
#include "cad/entities/model/kxconverter.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  TkxDXFConverter converter;
  TkxDXF3dSolid solid;
  solid.LoadModelerDataFromBuffer(data, size, size > 0 ? data[0] : 0);
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (IsACISBinaryData(data, size)) pruefe(solid.GetModelerData().empty());
  else pruefe(solid.GetModelerData() == text);
  pruefe(solid.LoadedFromStream == (solid.GetModelerData().empty() ? 0 : 1));
  solid.Loaded(&converter);
  pruefe(solid.GetBrepRoot() && solid.GetBrepRoot()->Bodies.empty());
  solid.BuildMeshes(0, {});
  pruefe(solid.GetFaceList() && solid.GetFaceList()->empty());
  return 0;
}
