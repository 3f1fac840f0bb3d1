// SVG path data of any kind: every command with too few, too many and
// absurd values, numbers the scanner cannot read, arcs with any radii and
// flags. The records keep whole commands only, and the loader makes finite
// point lists without endless loops.
#include <cmath>
#include <cstdint>
#include <vector>

#include "cad/readers/svg/svgpath.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  TsvgPathRecords r;
  ParseSVGPathData(kv::fuzz::alstext(data, size), r);
  // Every record is a known code with its full set of values.
  for (size_t i = 0; i < r.size();) {
    const int code = int(r[i]);
    pruefe(code >= 1 && code <= 19);
    i += 1 + size_t(SVGPathValueCount(code));
    pruefe(i <= r.size());
  }
  std::vector<TsvgSubpath> out;
  LoadSVGPath(r, {}, out);
  size_t punkte = 0;
  for (const TsvgSubpath& s : out) {
    pruefe(!s.Points.empty());
    punkte += s.Points.size();
  }
  pruefe(punkte <= (r.size() + 1) * 300);
  return 0;
}
