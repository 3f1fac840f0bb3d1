#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cad/acis/kxmeshbuilder.h"
#include "cad/acis/kxsatparser.h"
#include "cad/entities/kinds/kxacis.h"
#include "cad/entities/model/kxconverter.h"

using namespace kv::cad;

namespace cad_acis_bench {

// SAT text of one body with N faces in one shell: plates of random size
// and place (every third with a square hole) and, every fourth face, the
// side of a cylinder of random radius between its two circles.
std::string satBody(int32_t N, uint32_t Seed) {
  std::mt19937 rnd(Seed);
  std::uniform_real_distribution<double> pos(-1000, 1000), size(1, 50);
  std::vector<std::string> rec;
  auto reserve = [&] {
    rec.emplace_back();
    return int(rec.size()) - 1;
  };
  auto add = [&](const std::string& s) {
    rec.push_back(s);
    return int(rec.size()) - 1;
  };
  auto p = [](int i) { return "$" + std::to_string(i); };
  auto num = [](double v) { return std::to_string(v); };
  const int body = reserve(), lump = reserve(), shell = reserve();
  std::vector<int> faces;
  for (int32_t i = 0; i < N; ++i) faces.push_back(reserve());
  rec[std::size_t(body)] = "body $-1 -1 $-1 " + p(lump) + " $-1 $-1 #";
  rec[std::size_t(lump)] = "lump $-1 -1 $-1 $-1 " + p(shell) + " " + p(body) + " #";
  rec[std::size_t(shell)] = "shell $-1 -1 $-1 $-1 $-1 " + p(faces[0]) + " $-1 " + p(lump) + " #";
  // A loop through the points; Curve gives each edge's curve record.
  auto loop = [&](int face, int next, const std::vector<std::array<double, 3>>& pts, auto curve, bool shared) {
    const int n = int(pts.size());
    const int lp = reserve();
    std::vector<int> co(static_cast<std::size_t>(n)), ed(co), vx(co);
    for (auto& c : co) c = reserve();
    for (auto& e : ed) e = reserve();
    for (auto& v : vx) v = reserve();
    for (int i = 0; i < n; ++i) {
      const auto& q = pts[std::size_t(i)];
      const int pt = add("point $-1 -1 $-1 " + num(q[0]) + " " + num(q[1]) + " " + num(q[2]) + " #");
      rec[std::size_t(vx[std::size_t(i)])] = "vertex $-1 -1 $-1 " + p(ed[std::size_t(i)]) + " " + p(pt) + " #";
    }
    for (int i = 0; i < n; ++i) {
      const int c = curve(i);
      const int a = vx[std::size_t(i)], b = shared ? a : vx[std::size_t((i + 1) % n)];
      rec[std::size_t(ed[std::size_t(i)])] = "edge $-1 -1 $-1 " + p(a) + " 0 " + p(b) + " 1 " + p(co[std::size_t(i)]) +
                                             " " + p(c) + " forward @7 unknown #";
      rec[std::size_t(co[std::size_t(i)])] = "coedge $-1 -1 $-1 " + p(co[std::size_t((i + 1) % n)]) + " " +
                                             p(co[std::size_t((i + n - 1) % n)]) + " $-1 " + p(ed[std::size_t(i)]) +
                                             " forward " + p(lp) + " $-1 #";
    }
    rec[std::size_t(lp)] = "loop $-1 -1 $-1 " + p(next) + " " + p(co[0]) + " " + p(face) + " #";
    return lp;
  };
  for (int32_t i = 0; i < N; ++i) {
    const int face = faces[std::size_t(i)], next = i + 1 < N ? faces[std::size_t(i) + 1] : -1;
    const double x = pos(rnd), y = pos(rnd), z = pos(rnd), s = size(rnd);
    int first, surf;
    if (i % 4 == 3) {
      surf = add("cone-surface $-1 -1 $-1 " + num(x) + " " + num(y) + " " + num(z) + " 0 0 1 " + num(s) +
                 " 0 0 1 I I 0 1 " + num(s) + " forward I I I I #");
      auto circle = [&](double h, int nextLoop, bool rev) {
        const int c = add("ellipse-curve $-1 -1 $-1 " + num(x) + " " + num(y) + " " + num(z + h) + " 0 0 1 " + num(s) +
                          " 0 0 1 I I #");
        const int lp = loop(face, nextLoop, {{x + s, y, z + h}}, [&](int) { return c; }, true);
        if (rev) {
          std::string& co = rec[std::size_t(lp) + 1];
          co.replace(co.find("forward"), 7, "reversed");
        }
        return lp;
      };
      const int top = circle(s, -1, true);
      first = circle(0, top, false);
    } else {
      surf = add("plane-surface $-1 -1 $-1 " + num(x) + " " + num(y) + " " + num(z) + " 0 0 1 1 0 0 forward_v I I I I #");
      auto ring = [&](double x0, double y0, double w, int nextLoop, bool hole) {
        std::vector<std::array<double, 3>> r{{x0, y0, z}, {x0 + w, y0, z}, {x0 + w, y0 + w, z}, {x0, y0 + w, z}};
        if (hole) std::swap(r[1], r[3]);
        return loop(face, nextLoop, r,
                    [&](int k) {
                      const auto& a = r[std::size_t(k)];
                      const auto& b = r[std::size_t(k + 1) % 4];
                      const double dx = b[0] - a[0], dy = b[1] - a[1], l = std::hypot(dx, dy);
                      return add("straight-curve $-1 -1 $-1 " + num(a[0]) + " " + num(a[1]) + " " + num(a[2]) + " " +
                                 num(dx / l) + " " + num(dy / l) + " 0 I I #");
                    },
                    false);
      };
      const int hole = i % 3 == 0 ? ring(x + s / 4, y + s / 4, s / 2, -1, true) : -1;
      first = ring(x, y, s, hole, false);
    }
    rec[std::size_t(face)] =
        "face $-1 -1 $-1 " + p(next) + " " + p(first) + " " + p(shell) + " $-1 " + p(surf) + " forward single #";
  }
  std::string out = "700 0 1 0\n@7 Kartevo\n1 9.9999999999999995e-007 1e-010\n";
  for (const auto& r : rec) out += r + "\n";
  return out + "End-of-ACIS-data\n";
}

// Parsing alone: faces per second.
void BM_CadSatParse(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  const std::string text = satBody(n, 11);
  for (auto _ : state) {
    TkxSATParser parser;
    TkxBrepRoot root;
    benchmark::DoNotOptimize(parser.ParseText(text, {}, root));
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_CadSatParse)->Arg(1000)->Arg(3000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

// What loading a solid costs: parsing, meshing every face and making the
// outlines in their blocks.
void BM_CadSolidParseAndMesh(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  const std::string text = satBody(n, 11);
  InstallACIS();
  for (auto _ : state) {
    TkxDXFConverter conv;
    TkxDXF3dSolid solid;
    solid.SetModelerData(text);
    solid.Loaded(&conv);
    benchmark::DoNotOptimize(solid.GetFaceList());
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_CadSolidParseAndMesh)->Arg(1000)->Arg(3000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace cad_acis_bench
