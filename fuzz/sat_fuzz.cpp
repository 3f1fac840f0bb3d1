// SAT text of solids, plain or in the stored DXF encoding: parsed into the
// B-rep tree, every face meshed, and the same data through a solid entity
// with the mesher (its polyface meshes' indices checked) and as a region
// with its wire frame. Curved faces are meshed coarser than in the program
// (half a radian a step), so that a whole sphere costs little per input.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cad/acis/kxbrepmesh.h"
#include "cad/acis/kxmeshbuilder.h"
#include "cad/acis/kxsatparser.h"
#include "cad/entities/kinds/kxacis.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

namespace {

// Every polyface mesh under the entity (through inserts and their blocks)
// names only vertices it has.
void pruefeFlaechennetze(kv::cad::TkxDXFEntity* E, int Tiefe) {
  using namespace kv::cad;
  if (!E || Tiefe > 16) return;
  if (auto* p = kx_cast<TkxDXFPolyline>(E); p && p->IsPolyFaceMesh())
    for (int32_t k : *p->GetFaceList()) pruefe(k == 0 || (std::abs(k) >= 1 && std::abs(k) <= p->GetPointCount()));
  for (int32_t i = 0; i < E->GetEntityCount(); ++i) pruefeFlaechennetze(E->GetEntity(i), Tiefe + 1);
  if (auto* ins = kx_cast<TkxDXFInsert>(E)) pruefeFlaechennetze(ins->GetBlock(), Tiefe + 1);
}

}  // namespace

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
          if (MeshBrepFace(*f, m, 0.5))
            for (const auto& t : m.Triangles)
              pruefe(t.A >= 0 && t.B >= 0 && t.C >= 0 && std::size_t(t.A) < m.Vertices.size() &&
                     std::size_t(t.B) < m.Vertices.size() && std::size_t(t.C) < m.Vertices.size());
        }
  InstallACIS();
  SetMeshAngleStep(0.5);
  TkxDXFConverter converter;
  TkxDXF3dSolid solid;
  solid.SetModelerData(text);
  solid.Loaded(&converter);
  pruefeFlaechennetze(&solid, 0);
  TkxDXFRegion region;
  region.SetModelerData(text);
  region.Loaded(&converter);
  pruefe(MeshingEnabled());
  return 0;
}
