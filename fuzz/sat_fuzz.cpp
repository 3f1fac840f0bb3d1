// SAT text of solids, plain or in the stored DXF encoding: parsed into the
// B-rep tree, every face meshed, and the same data through a solid entity
// with the mesher and as a region with its wire frame.
#include <cstdint>
#include <string>

#include "cad/acis/kxbrepmesh.h"
#include "cad/acis/kxmeshbuilder.h"
#include "cad/acis/kxsatparser.h"
#include "cad/entities/kinds/kxacis.h"
#include "cad/entities/model/kxconverter.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  if (size > (1u << 20)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  TkxSATParser parser;
  TkxBrepRoot root;
  const bool ok = parser.ParseText(text, {}, root);
  // A refusal always says why.
  pruefe(ok || !parser.GetMessages().empty());
  for (const auto& b : root.Bodies)
    for (const auto& l : b.Lumps)
      for (const auto& s : l.Shells)
        for (const auto& f : s.Faces) {
          TkxFaceMesh m;
          if (MeshBrepFace(*f, m))
            for (const auto& t : m.Triangles)
              pruefe(t.A >= 0 && t.B >= 0 && t.C >= 0 && std::size_t(t.A) < m.Vertices.size() &&
                     std::size_t(t.B) < m.Vertices.size() && std::size_t(t.C) < m.Vertices.size());
        }
  InstallACIS();
  TkxDXFConverter converter;
  TkxDXF3dSolid solid;
  solid.SetModelerData(text);
  solid.Loaded(&converter);
  TkxDXFRegion region;
  region.SetModelerData(text);
  region.Loaded(&converter);
  pruefe(MeshingEnabled());
  return 0;
}
