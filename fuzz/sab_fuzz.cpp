// Binary ACIS data: converted to text (which never grows beyond a bounded
// multiple of the data) and the text parsed and meshed (curved faces half a
// radian a step, coarser than in the program, so that a whole sphere costs
// little per input).
#include <cstdint>
#include <string>

#include "cad/acis/kxbrepmesh.h"
#include "cad/acis/kxsatbin.h"
#include "cad/acis/kxsatparser.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  if (size > (1u << 20)) return 0;
  // The signature in front, so that every input reaches the converter.
  std::string bytes = "ACIS BinaryFile";
  bytes.append(reinterpret_cast<const char*>(data), size);
  TkxSATBinToTxtConv conv(bytes.data(), bytes.size());
  if (!conv.Convert(char(127), '#')) {
    pruefe(conv.GetText().empty());
    return 0;
  }
  const std::string text = conv.GetText();
  // Each byte gives at most a few characters ("reversed" and a separator).
  pruefe(text.size() <= 32 * bytes.size() + 64);
  TkxSATParser parser;
  TkxBrepRoot root;
  parser.ParseText(text, {char(127), '#', true}, root);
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
  return 0;
}
