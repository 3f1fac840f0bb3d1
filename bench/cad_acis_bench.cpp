#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cadzeichnen.h"

#include "cad/acis/kxbrepmesh.h"
#include "cad/acis/kxmeshbuilder.h"
#include "cad/acis/kxsatparser.h"
#include "cad/entities/kinds/kxacis.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/image/kximage.h"

using namespace kv::cad;

namespace cad_acis_bench {

// SAT text of one body with N faces in one shell: plates of random size
// and place (every third with a square hole) and, every fourth face, the
// side of a cylinder of random radius between its two circles; with Mixed,
// of every eight faces one more is a sphere's cap above a circle and one a
// torus's outer band between two circles.
std::string satBody(int32_t N, uint32_t Seed, bool Mixed = false) {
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
    // A circle about the Z axis through (x, y) at height Z0 and of radius R,
    // its coedge against its edge when Rev.
    auto circleAt = [&](double Z0, double R, int nextLoop, bool rev) {
      const int c = add("ellipse-curve $-1 -1 $-1 " + num(x) + " " + num(y) + " " + num(Z0) + " 0 0 1 " + num(R) +
                        " 0 0 1 I I #");
      const int lp = loop(face, nextLoop, {{x + R, y, Z0}}, [&](int) { return c; }, true);
      if (rev) {
        std::string& co = rec[std::size_t(lp) + 1];
        co.replace(co.find("forward"), 7, "reversed");
      }
      return lp;
    };
    if (Mixed && i % 8 == 1) {
      // The cap of a sphere above 30 degrees of latitude.
      surf = add("sphere-surface $-1 -1 $-1 " + num(x) + " " + num(y) + " " + num(z) + " " + num(s) +
                 " 1 0 0 0 0 1 forward_v I I I I #");
      first = circleAt(z + s / 2, s * std::sqrt(3.0) / 2, -1, false);
    } else if (Mixed && i % 8 == 5) {
      // A torus (radii 2 s and s / 2) between 60 degrees above and below.
      surf = add("torus-surface $-1 -1 $-1 " + num(x) + " " + num(y) + " " + num(z) + " 0 0 1 " + num(2 * s) + " " +
                 num(s / 2) + " 1 0 0 forward_v I I I I #");
      const double h = s / 2 * std::sqrt(3.0) / 2, r = 2 * s + s / 4;
      const int top = circleAt(z + h, r, -1, true);
      first = circleAt(z - h, r, top, false);
    } else if (i % 4 == 3) {
      surf = add("cone-surface $-1 -1 $-1 " + num(x) + " " + num(y) + " " + num(z) + " 0 0 1 " + num(s) +
                 " 0 0 1 I I 0 1 " + num(s) + " forward I I I I #");
      const int top = circleAt(z + s, s, -1, true);
      first = circleAt(z, s, top, false);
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

// Range 0: faces; range 1: 1 for the mix with spheres and tori.
void satArgs(benchmark::internal::Benchmark* b) {
  for (int mixed : {0, 1})
    for (int n : {1000, 3000, 10000}) b->Args({n, mixed});
}

// Parsing alone: faces per second.
void BM_CadSatParse(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  const std::string text = satBody(n, 11, state.range(1) != 0);
  for (auto _ : state) {
    TkxSATParser parser;
    TkxBrepRoot root;
    benchmark::DoNotOptimize(parser.ParseText(text, {}, root));
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_CadSatParse)->Apply(satArgs)->Unit(benchmark::kMillisecond);

// The mesher alone over a parsed body: every face meshed in its parameters
// (without the area, as loading does).
void BM_CadSolidMeshFaces(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  TkxSATParser parser;
  TkxBrepRoot root;
  parser.ParseText(satBody(n, 11, state.range(1) != 0), {}, root);
  int64_t triangles = 0;
  for (auto _ : state) {
    triangles = 0;
    for (const auto& face : root.Bodies.at(0).Lumps.at(0).Shells.at(0).Faces) {
      TkxFaceMesh mesh;
      if (MeshBrepFace(*face, mesh, BrepMeshStep, false)) triangles += int64_t(mesh.Triangles.size());
    }
    benchmark::DoNotOptimize(triangles);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["Dreiecke"] = double(triangles);
}
BENCHMARK(BM_CadSolidMeshFaces)->Apply(satArgs)->Unit(benchmark::kMillisecond);

// What loading a solid costs: parsing, meshing every face and making its
// polyface mesh in its blocks.
void BM_CadSolidParseAndMesh(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  const std::string text = satBody(n, 11, state.range(1) != 0);
  InstallACIS();
  for (auto _ : state) {
    TkxDXFConverter conv;
    TkxDXF3dSolid solid;
    solid.SetModelerData(text);
    solid.Loaded(&conv);
    benchmark::DoNotOptimize(solid.GetFaceList());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CadSolidParseAndMesh)->Apply(satArgs)->Unit(benchmark::kMillisecond);

// Loading with meshing switched off: parsing and the wire frame's lines,
// elliptic arcs and splines.
void BM_CadSolidParseWireFrame(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  const std::string text = satBody(n, 11, state.range(1) != 0);
  InstallACIS();
  SwitchMeshingOff(true);
  for (auto _ : state) {
    TkxDXFConverter conv;
    TkxDXF3dSolid solid;
    solid.SetModelerData(text);
    solid.Loaded(&conv);
    benchmark::DoNotOptimize(solid.GetEntityCount());
  }
  SwitchMeshingOff(false);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CadSolidParseWireFrame)->Apply(satArgs)->Unit(benchmark::kMillisecond);

// A loaded solid drawn onto a full-HD canvas, as a repaint does, after its
// extents (the boxes of its meshes) are taken once.
void BM_CadSolidDraw(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  InstallACIS();
  TkxCADImage image;
  TkxDXFConverter& conv = *image.Converter();
  auto* solid = new TkxDXF3dSolid();
  solid->SetModelerData(satBody(n, 11, state.range(1) != 0));
  solid->SetColorCAD(TkxColorCAD(0, 3));
  conv.GetLayoutBlock(conv.GetModelLayout())->AddEntity(solid);
  conv.Loads(solid);
  image.RefreshCurrentLayout();
  kv::bench::cadbildzeichnen(state, image, n);
}
BENCHMARK(BM_CadSolidDraw)->Apply(satArgs)->Unit(benchmark::kMillisecond);

}  // namespace cad_acis_bench
