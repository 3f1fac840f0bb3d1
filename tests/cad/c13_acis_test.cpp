// ACIS solids: SAT text and binary data into the B-rep tree, the faces'
// meshes, the entities the solids become, damaged data and the DXF files
// of the sample folder that hold solids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cad/acis/kxbrepmesh.h"
#include "cad/acis/kxmeshbuilder.h"
#include "cad/acis/kxsatbin.h"
#include "cad/acis/kxsatparser.h"
#include "cad/acis/kxwireframe.h"
#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxsplines.h"
#include "cad/entities/kinds/kxacis.h"
#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/image/kximage.h"
#include "cad/readers/dwg/dwgimage.h"
#include "cad/readers/dxf/dxfreader.h"
#include "platform/rastercanvas.h"

namespace c13_acis {

using namespace kv::cad;
namespace fs = std::filesystem;
constexpr double kPi = 3.14159265358979323846;

// ---- SAT texts written record by record ----

// Records are written with the fields of the shorter layout; the writer puts
// in front what the layout needs (attribute pointer, and in the longer one
// the history number and a further pointer).
struct C13Sat {
  bool Long = true;
  std::vector<std::pair<std::string, std::string>> R;
  int reserve() {
    R.emplace_back();
    return int(R.size()) - 1;
  }
  int add(const std::string& T, const std::string& F) {
    R.emplace_back(T, F);
    return int(R.size()) - 1;
  }
  void set(int I, const std::string& T, const std::string& F) { R[std::size_t(I)] = {T, F}; }
  std::string prefix(const std::string& T) const {
    if (T == "transform") return Long ? "$-1 -1 " : "$-1 ";
    return Long ? "$-1 -1 $-1 " : "$-1 ";
  }
  std::string text() const {
    std::string s = Long ? "700 0 1 0\n@33 Kartevo tests ACIS 7.0 NT 0 \n1 9.9999999999999995e-007 1e-010\n"
                         : "400 0 1 0\n13 Kartevo tests 8 ACIS 4.0 NT 0 \n1 9.9999999999999995e-007 1e-010\n";
    for (const auto& [t, f] : R) s += t + " " + prefix(t) + f + " #\n";
    return s + "End-of-ACIS-data\n";
  }
};

std::string p3(const TFPoint& P) {
  std::ostringstream s;
  s.precision(17);
  s << P.X << " " << P.Y << " " << P.Z;
  return s.str();
}
std::string ptr(int I) { return "$" + std::to_string(I); }
double c13Dist(const TFPoint& A, const TFPoint& B) { return std::sqrt(DistanceFPointSqr(A, B)); }


// One loop of a face: vertices at the points, edge i from point i to i+1
// with the curve that Curve(i) adds (its record index).
int c13Loop(C13Sat& S, int Face, int Next, const std::vector<TFPoint>& Pts, const std::function<int(int)>& Curve,
            bool SharedVertex = false) {
  const int n = int(Pts.size());
  const int loop = S.reserve();
  std::vector<int> co(static_cast<std::size_t>(n)), ed(co), vx(co);
  for (int i = 0; i < n; ++i) co[std::size_t(i)] = S.reserve();
  for (int i = 0; i < n; ++i) ed[std::size_t(i)] = S.reserve();
  for (int i = 0; i < n; ++i) vx[std::size_t(i)] = S.reserve();
  for (int i = 0; i < n; ++i) {
    const int pt = S.add("point", p3(Pts[std::size_t(i)]));
    S.set(vx[std::size_t(i)], "vertex", ptr(ed[std::size_t(i)]) + " " + ptr(pt));
  }
  for (int i = 0; i < n; ++i) {
    const int curve = Curve(i);
    const int a = vx[std::size_t(i)], b = SharedVertex ? a : vx[std::size_t((i + 1) % n)];
    const std::string params = S.Long ? " 0 " : " ";
    S.set(ed[std::size_t(i)], "edge",
          ptr(a) + params + ptr(b) + (S.Long ? " 1 " : " ") + ptr(co[std::size_t(i)]) + " " + ptr(curve) + " forward" +
              (S.Long ? " @7 unknown" : ""));
    S.set(co[std::size_t(i)], "coedge",
          ptr(co[std::size_t((i + 1) % n)]) + " " + ptr(co[std::size_t((i + n - 1) % n)]) + " $-1 " +
              ptr(ed[std::size_t(i)]) + " forward " + ptr(loop) + " $-1");
  }
  S.set(loop, "loop", ptr(Next) + " " + ptr(co[0]) + " " + ptr(Face));
  return loop;
}

int c13Straight(C13Sat& S, const TFPoint& A, const TFPoint& B) {
  TFPoint d{B.X - A.X, B.Y - A.Y, B.Z - A.Z};
  const double l = std::sqrt(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
  return S.add("straight-curve", p3(A) + " " + p3({d.X / l, d.Y / l, d.Z / l}) + " I I");
}

// A body of faces: each face function gets the face record, the next face
// and the shell and returns after adding the face's records.
using C13FaceMaker = std::function<void(C13Sat&, int Face, int Next, int Shell)>;
std::string c13Body(const std::vector<C13FaceMaker>& Faces, bool Long = true, const std::string& Transform = "") {
  C13Sat s;
  s.Long = Long;
  const int body = s.reserve(), lump = s.reserve(), shell = s.reserve();
  std::vector<int> faces;
  for (std::size_t i = 0; i < Faces.size(); ++i) faces.push_back(s.reserve());
  int tr = -1;
  if (!Transform.empty()) tr = s.add("transform", Transform);
  s.set(body, "body", ptr(lump) + " $-1 " + ptr(tr));
  s.set(lump, "lump", "$-1 " + ptr(shell) + " " + ptr(body));
  s.set(shell, "shell", "$-1 $-1 " + ptr(faces.empty() ? -1 : faces[0]) + " $-1 " + ptr(lump));
  for (std::size_t i = 0; i < Faces.size(); ++i)
    Faces[i](s, faces[i], i + 1 < faces.size() ? faces[i + 1] : -1, shell);
  return s.text();
}

// A face of the surface record (type and data) over a polygon, with
// polygon holes, all edges straight.
C13FaceMaker c13PolygonFace(std::string Type, std::string Data, std::vector<TFPoint> Outer,
                            std::vector<std::vector<TFPoint>> Holes) {
  return [=](C13Sat& s, int face, int next, int shell) {
    const int surf = s.add(Type, Data);
    std::vector<std::vector<TFPoint>> rings{Outer};
    rings.insert(rings.end(), Holes.begin(), Holes.end());
    int nextLoop = -1, first = -1;
    for (int k = int(rings.size()) - 1; k >= 0; --k) {
      const auto& r = rings[std::size_t(k)];
      first = c13Loop(s, face, nextLoop, r, [&](int i) { return c13Straight(s, r[std::size_t(i)], r[std::size_t(i + 1) % r.size()]); });
      nextLoop = first;
    }
    s.set(face, "face", ptr(next) + " " + ptr(first) + " " + ptr(shell) + " $-1 " + ptr(surf) + " forward single");
  };
}

// A plane face over a polygon, with polygon holes.
C13FaceMaker c13PlaneFace(std::vector<TFPoint> Outer, std::vector<std::vector<TFPoint>> Holes = {},
                          std::string Normal = "0 0 1") {
  return c13PolygonFace("plane-surface", "0 0 0 " + Normal + " 1 0 0 forward_v I I I I", Outer, Holes);
}

// A full circle of radius R at height Z as one loop of one edge.
int c13CircleLoop(C13Sat& S, int Face, int Next, double R, double Z, bool Reversed) {
  const int curve = S.add("ellipse-curve", "0 0 " + std::to_string(Z) + " 0 0 1 " + std::to_string(R) + " 0 0 1 I I");
  const int loop = c13Loop(S, Face, Next, {{R, 0, Z}}, [&](int) { return curve; }, true);
  if (Reversed) {
    // The only coedge runs against its edge.
    auto& co = S.R[std::size_t(loop + 1)].second;
    co.replace(co.find("forward"), 7, "reversed");
  }
  return loop;
}

// The side of a cylinder (or a cone: radius R0 at Z0, R1 at Z1).
C13FaceMaker c13ConeFace(double R0, double Z0, double R1, double Z1) {
  return [=](C13Sat& s, int face, int next, int shell) {
    const double dz = Z1 - Z0, dr = R1 - R0, l = std::hypot(dz, dr);
    std::ostringstream f;
    f.precision(17);
    f << "0 0 " << Z0 << " 0 0 1 " << R0 << " 0 0 1 I I " << dr / l << " " << dz / l << " " << R0 << " forward I I I I";
    const int surf = s.add("cone-surface", f.str());
    const int top = c13CircleLoop(s, face, -1, R1, Z1, true);
    const int bottom = c13CircleLoop(s, face, top, R0, Z0, false);
    s.set(face, "face", ptr(next) + " " + ptr(bottom) + " " + ptr(shell) + " $-1 " + ptr(surf) + " forward single");
  };
}

// A disc of radius R at height Z.
C13FaceMaker c13DiscFace(double R, double Z) {
  return [=](C13Sat& s, int face, int next, int shell) {
    const int surf = s.add("plane-surface", "0 0 " + std::to_string(Z) + " 0 0 1 1 0 0 forward_v I I I I");
    const int loop = c13CircleLoop(s, face, -1, R, Z, false);
    s.set(face, "face", ptr(next) + " " + ptr(loop) + " " + ptr(shell) + " $-1 " + ptr(surf) + " forward single");
  };
}

// A face without loops on a closed surface.
C13FaceMaker c13ClosedFace(std::string Type, std::string Data) {
  return [=](C13Sat& s, int face, int next, int shell) {
    const int surf = s.add(Type, Data);
    s.set(face, "face", ptr(next) + " $-1 " + ptr(shell) + " $-1 " + ptr(surf) + " forward single");
  };
}

// A bilinear spline patch over the unit square at Z = 1.
C13FaceMaker c13SplinePatch() {
  return [](C13Sat& s, int face, int next, int shell) {
    const int surf = s.add("spline-surface",
                           "forward { exactsur full nubs 1 1 both open open none none 2 2 0 1 1 1 0 1 1 1 "
                           "0 0 1 0 1 1 1 0 1 1 1 1 0 0 0 } I I I I");
    const std::vector<TFPoint> r{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    const int loop = c13Loop(s, face, -1, r, [&](int i) { return c13Straight(s, r[std::size_t(i)], r[std::size_t(i + 1) % 4]); });
    s.set(face, "face", ptr(next) + " " + ptr(loop) + " " + ptr(shell) + " $-1 " + ptr(surf) + " forward single");
  };
}

// A plane face between a straight edge and an exact B-spline edge.
C13FaceMaker c13SplineEdgeFace() {
  return [](C13Sat& s, int face, int next, int shell) {
    const int surf = s.add("plane-surface", "0 0 0 0 0 1 1 0 0 forward_v I I I I");
    const std::vector<TFPoint> r{{0, 0, 0}, {10, 0, 0}};
    const int loop = c13Loop(s, face, -1, r, [&](int i) {
      if (i == 0)
        return s.add("intcurve-curve",
                     "forward { exactcur full nubs 2 open 2 0 2 10 2 0 0 0 5 -5 0 10 0 0 0 } I I I I F 0 F 10");
      return c13Straight(s, r[1], r[0]);
    });
    s.set(face, "face", ptr(next) + " " + ptr(loop) + " " + ptr(shell) + " $-1 " + ptr(surf) + " forward single");
  };
}

// The tree in short: per face its surface kind and per loop the kinds of
// its edges' curves.
std::string c13Tree(const TkxBrepRoot& Root) {
  std::string s;
  for (const auto& b : Root.Bodies) {
    s += "B";
    for (const auto& l : b.Lumps) {
      s += "L";
      for (const auto& sh : l.Shells) {
        s += "S";
        for (const auto& f : sh.Faces) {
          s += " " + std::to_string(f->Surface ? f->Surface->GetGeometryKind() : 0) + ":";
          for (const auto& lp : f->Loops) {
            s += "[";
            for (const auto& co : lp.Coedges)
              for (const auto& e : co.Edges) s += std::to_string(e.Curve ? e.Curve->GetGeometryKind() : 0) + ",";
            s += "]";
          }
        }
      }
    }
  }
  return s;
}

const std::vector<TFPoint> c13Square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
const std::vector<TFPoint> c13Hole{{3, 3, 0}, {3, 7, 0}, {7, 7, 0}, {7, 3, 0}};

struct C13Case {
  const char* Name;
  std::string Text;
  std::string Tree;
};

std::vector<C13Case> c13Cases() {
  return {
      {"plate, shorter layout", c13Body({c13PlaneFace(c13Square)}, false), "BLS 4:[11,11,11,11,]"},
      {"plate with a hole", c13Body({c13PlaneFace(c13Square, {c13Hole})}), "BLS 4:[11,11,11,11,][11,11,11,11,]"},
      {"closed cylinder", c13Body({c13ConeFace(2, 0, 2, 5), c13DiscFace(2, 0), c13DiscFace(2, 5)}),
       "BLS 3:[8,][8,] 4:[8,] 4:[8,]"},
      {"sphere", c13Body({c13ClosedFace("sphere-surface", "1 2 3 1.5 1 0 0 0 0 1 forward_v I I I I")}), "BLS 5:"},
      {"torus", c13Body({c13ClosedFace("torus-surface", "0 0 0 0 0 1 5 1 1 0 0 forward_v I I I I")}), "BLS 6:"},
      {"spline patch", c13Body({c13SplinePatch()}), "BLS 7:[11,11,11,11,]"},
      {"spline edge", c13Body({c13SplineEdgeFace()}), "BLS 4:[9,11,]"},
  };
}

TEST(C13Sat, TextsOfEachKindGiveTheirTrees) {
  for (const C13Case& c : c13Cases()) {
    TkxSATParser parser;
    TkxBrepRoot root;
    EXPECT_TRUE(parser.ParseText(c.Text, {}, root)) << c.Name;
    EXPECT_EQ(c13Tree(root), c.Tree) << c.Name;
    EXPECT_TRUE(parser.GetMessages().empty()) << c.Name << ": " << (parser.GetMessages().empty() ? "" : parser.GetMessages()[0]);
  }
}

TEST(C13Sat, GeometryIsReadFieldByField) {
  TkxSATParser parser;
  TkxBrepRoot root;
  ASSERT_TRUE(parser.ParseText(c13Body({c13ConeFace(2, 0, 1, 2), c13SplineEdgeFace(), c13SplinePatch()}, true,
                                       "1 0 0 0 1 0 0 0 1 5 6 7 2 no_rotate no_reflect no_shear"),
                               {}, root));
  ASSERT_EQ(root.Bodies.size(), 1u);
  const TkxBrepBody& body = root.Bodies[0];
  EXPECT_EQ(body.Matrix[3][0], 5);
  EXPECT_EQ(body.Matrix[3][2], 7);
  EXPECT_EQ(body.Scale, 2);
  const auto& faces = body.Lumps[0].Shells[0].Faces;
  ASSERT_EQ(faces.size(), 3u);
  const auto& cone = static_cast<const TkxBrepConeSurface&>(*faces[0]->Surface);
  EXPECT_NEAR(cone.SinHalfAngle, -1 / std::sqrt(5.0), 1e-15);
  EXPECT_NEAR(cone.CosHalfAngle, 2 / std::sqrt(5.0), 1e-15);
  EXPECT_EQ(cone.Base.MajorAxis.X, 2);
  EXPECT_EQ(cone.Base.RangeStart, BrepNoRangeStart);
  // The bottom circle first; the top circle's coedge runs against its edge.
  EXPECT_FALSE(faces[0]->Loops[0].Coedges[0].Reversed);
  EXPECT_TRUE(faces[0]->Loops[1].Coedges[0].Reversed);
  const TkxBrepEdge& circle = faces[0]->Loops[0].Coedges[0].Edges[0];
  EXPECT_EQ(circle.StartPoint.X, 2);
  EXPECT_EQ(circle.RangeStart, 0);
  EXPECT_EQ(circle.RangeEnd, 1);
  const auto& exact = static_cast<const TkxBrepExactCurve&>(*faces[1]->Loops[0].Coedges[0].Edges[0].Curve);
  EXPECT_EQ(exact.Spline.Degree, 2);
  EXPECT_EQ(exact.Spline.KnotVector(), (std::vector<double>{0, 0, 10, 10}));
  ASSERT_EQ(exact.Spline.ControlPoints.size(), 3u);
  EXPECT_EQ(exact.Spline.ControlPoints[1].Y, -5);
  const TFPoint mid = EvalBs3Curve(exact.Spline, 5);
  EXPECT_NEAR(mid.X, 5, 1e-12);
  EXPECT_NEAR(mid.Y, -2.5, 1e-12);
  ASSERT_TRUE(faces[2]->Surface);
  const auto& patch = static_cast<const TkxBrepExactSplineSurface&>(*faces[2]->Surface);
  EXPECT_EQ(patch.UCount, 2);
  EXPECT_EQ(patch.VCount, 2);
  EXPECT_EQ(patch.ControlPoints[3].X, 1);
}

// ---- binary data ----

// Encodes SAT records as binary ACIS data: integers, doubles, pointers,
// senses, braces, strings and the record end, each behind its tag.
std::string c13Sab(const std::string& Sat) {
  std::string out = "ACIS BinaryFile";
  out += std::string("\x15\x00\x00\x00", 4);
  auto put = [&](uint8_t tag, const void* p, std::size_t n) {
    out += char(tag);
    out.append(static_cast<const char*>(p), n);
  };
  std::istringstream in(Sat);
  std::string line;
  bool bodyMet = false;
  while (std::getline(in, line)) {
    if (!bodyMet && line.rfind("body ", 0) != 0) continue;
    bodyMet = true;
    if (line.rfind("End-of", 0) == 0) break;
    std::istringstream t(line);
    std::string tok;
    bool first = true;
    while (t >> tok) {
      if (first) {
        first = false;
        const auto dash = tok.find('-');
        if (dash != std::string::npos) {
          const std::string a = tok.substr(0, dash), b = tok.substr(dash + 1);
          out += char(14);
          out += char(a.size());
          out += a;
          out += char(13);
          out += char(b.size());
          out += b;
        } else {
          out += char(13);
          out += char(tok.size());
          out += tok;
        }
        continue;
      }
      if (tok == "#") {
        out += char(17);
      } else if (tok[0] == '$') {
        const int32_t v = std::stoi(tok.substr(1));
        put(12, &v, 4);
      } else if (tok == "forward" || tok == "reversed") {
        out += char(tok == "forward" ? 11 : 10);
      } else if (tok == "{" || tok == "}") {
        out += char(tok == "{" ? 15 : 16);
      } else if (tok[0] == '@') {
        std::string s;
        t >> s;
        out += char(7);
        out += char(s.size());
        out += s;
      } else {
        char* end = nullptr;
        const double d = std::strtod(tok.c_str(), &end);
        if (end && *end == 0) {
          if (tok.find_first_of(".eE") == std::string::npos && std::fabs(d) < 2e9) {
            const int32_t v = int32_t(d);
            put(4, &v, 4);
          } else {
            put(6, &d, 8);
          }
        } else {
          out += char(7);
          out += char(tok.size());
          out += tok;
        }
      }
    }
  }
  return out;
}

TEST(C13Sab, RecordsBecomeTextLines) {
  // body, $-1 and the record end; then a compound name and an enumeration.
  std::string data = "ACIS BinaryFile";
  data += std::string("\x0d\x04" "body" "\x0c\xff\xff\xff\xff\x11", 12);
  data += std::string("\x0e\x08" "intcurve" "\x0d\x05" "curve" "\x15\x00\x00\x00\x00" "\x15\x02\x00\x00\x00\x11", 28);
  data += std::string("\x0e\x04" "cone" "\x0d\x07" "surface" "\x15\x00\x00\x00\x00" "\x63\x00" "\x11", 23);
  TkxSATBinToTxtConv conv(data.data(), data.size());
  ASSERT_TRUE(conv.Convert(' ', '#'));
  EXPECT_EQ(conv.GetLines(), (std::vector<std::string>{"ACIS File Header", "body $-1 # ",
                                                       "intcurve-curve full periodic # ", "cone-surface open # "}));
  // Newer modelers sign with "ASM".
  const std::string asmData = "ASM BinaryFile4" + data.substr(15);
  TkxSATBinToTxtConv newer(asmData.data(), asmData.size());
  ASSERT_TRUE(newer.Convert(' ', '#'));
  EXPECT_EQ(newer.GetLines(), conv.GetLines());
  // Without a body, or without the signature, nothing comes out.
  std::string none = "ACIS BinaryFile" + std::string("\x0d\x04" "lump\x11", 7);
  TkxSATBinToTxtConv noBody(none.data(), none.size());
  EXPECT_FALSE(noBody.Convert());
  EXPECT_EQ(noBody.GetText(), "");
  const std::string text = "body $-1 #";
  TkxSATBinToTxtConv notBinary(text.data(), text.size());
  EXPECT_FALSE(notBinary.HasData());
  EXPECT_FALSE(notBinary.Convert());
}

TEST(C13Sab, BinaryAndTextOfTheSameBodyGiveTheSameTree) {
  for (const C13Case& c : c13Cases()) {
    const std::string sab = c13Sab(c.Text);
    TkxSATBinToTxtConv conv(sab.data(), sab.size());
    ASSERT_TRUE(conv.Convert(char(127), '#')) << c.Name;
    TkxSATParser fromText, fromBinary;
    TkxBrepRoot a, b;
    ASSERT_TRUE(fromText.ParseText(c.Text, {}, a)) << c.Name;
    ASSERT_TRUE(fromBinary.ParseText(conv.GetText(), {char(127), '#', true}, b)) << c.Name << "\n" << conv.GetText();
    EXPECT_EQ(c13Tree(b), c13Tree(a)) << c.Name;
    TkxFaceMesh ma, mb;
    const auto& fa = a.Bodies[0].Lumps[0].Shells[0].Faces;
    const auto& fb = b.Bodies[0].Lumps[0].Shells[0].Faces;
    ASSERT_EQ(fa.size(), fb.size());
    for (std::size_t i = 0; i < fa.size(); ++i) {
      ASSERT_EQ(MeshBrepFace(*fa[i], ma), MeshBrepFace(*fb[i], mb)) << c.Name;
      EXPECT_EQ(ma.Triangles.size(), mb.Triangles.size()) << c.Name;
      EXPECT_NEAR(ma.SurfaceArea, mb.SurfaceArea, 1e-9) << c.Name;
    }
  }
}

// ---- meshes ----

const TkxBrepFace& c13OnlyFace(const TkxBrepRoot& R, std::size_t I = 0) { return *R.Bodies[0].Lumps[0].Shells[0].Faces[I]; }

TEST(C13Mesh, PlaneFacesAreExact) {
  struct Row {
    const char* Name;
    std::string Text;
    std::size_t Vertices, Triangles;
    double Area;
  };
  const std::vector<Row> rows{
      {"square", c13Body({c13PlaneFace(c13Square)}), 4, 2, 100},
      {"square with a hole", c13Body({c13PlaneFace(c13Square, {c13Hole})}), 8, 8, 84},
      {"L shape", c13Body({c13PlaneFace({{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}})}), 6, 4, 6},
      {"two holes", c13Body({c13PlaneFace(c13Square, {{{1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}},
                                                      {{6, 6, 0}, {6, 9, 0}, {9, 9, 0}, {9, 6, 0}}})}),
       12, 14, 90},
  };
  for (const Row& r : rows) {
    TkxSATParser parser;
    TkxBrepRoot root;
    ASSERT_TRUE(parser.ParseText(r.Text, {}, root)) << r.Name;
    TkxFaceMesh mesh;
    ASSERT_TRUE(MeshBrepFace(c13OnlyFace(root), mesh)) << r.Name;
    EXPECT_EQ(mesh.Vertices.size(), r.Vertices) << r.Name;
    EXPECT_EQ(mesh.Triangles.size(), r.Triangles) << r.Name;
    EXPECT_NEAR(mesh.FlatArea(), r.Area, 1e-6) << r.Name;
    EXPECT_NEAR(mesh.SurfaceArea, r.Area, 1e-6) << r.Name;
  }
}

TEST(C13Mesh, CurvedFacesFollowTheirSurfaces) {
  struct Row {
    const char* Name;
    std::string Text;
    std::size_t Face;
    double Area;
    std::function<double(const TFPoint&)> Off;  // distance from the surface
  };
  const double r = 2, h = 5;
  const std::vector<Row> rows{
      {"cylinder side", c13Body({c13ConeFace(r, 0, r, h)}), 0, 2 * kPi * r * h,
       [&](const TFPoint& p) { return std::fabs(std::hypot(p.X, p.Y) - r) + (p.Z < -1e-9 || p.Z > h + 1e-9 ? 1 : 0); }},
      {"cone frustum", c13Body({c13ConeFace(2, 0, 1, 2)}), 0, kPi * 3 * std::sqrt(5.0),
       [](const TFPoint& p) { return std::fabs(std::hypot(p.X, p.Y) - (2 - p.Z / 2)); }},
      {"sphere", c13Body({c13ClosedFace("sphere-surface", "1 2 3 1.5 1 0 0 0 0 1 forward_v I I I I")}), 0,
       4 * kPi * 1.5 * 1.5, [](const TFPoint& p) { return std::fabs(std::hypot(p.X - 1, p.Y - 2, p.Z - 3) - 1.5); }},
      {"torus", c13Body({c13ClosedFace("torus-surface", "0 0 0 0 0 1 5 1 1 0 0 forward_v I I I I")}), 0,
       4 * kPi * kPi * 5, [](const TFPoint& p) { return std::fabs(std::hypot(std::hypot(p.X, p.Y) - 5, p.Z) - 1); }},
  };
  for (const Row& row : rows) {
    TkxSATParser parser;
    TkxBrepRoot root;
    ASSERT_TRUE(parser.ParseText(row.Text, {}, root)) << row.Name;
    TkxFaceMesh mesh;
    ASSERT_TRUE(MeshBrepFace(c13OnlyFace(root, row.Face), mesh)) << row.Name;
    EXPECT_NEAR(mesh.SurfaceArea, row.Area, 1e-6) << row.Name;
    // The flat triangles stay close to the surface.
    EXPECT_NEAR(mesh.FlatArea(), row.Area, row.Area * 0.01) << row.Name;
    double worst = 0;
    for (const TFPoint& p : mesh.Vertices) worst = std::max(worst, row.Off(p));
    EXPECT_LT(worst, 1e-9) << row.Name;
  }
  // Finer steps give more triangles and a flat area closer to the surface.
  TkxSATParser parser;
  TkxBrepRoot root;
  ASSERT_TRUE(parser.ParseText(c13Body({c13ConeFace(r, 0, r, h)}), {}, root));
  TkxFaceMesh coarse, fine;
  ASSERT_TRUE(MeshBrepFace(c13OnlyFace(root), coarse, 0.5));
  ASSERT_TRUE(MeshBrepFace(c13OnlyFace(root), fine, 0.05));
  EXPECT_GT(fine.Triangles.size(), coarse.Triangles.size());
  EXPECT_LT(std::fabs(fine.FlatArea() - 2 * kPi * r * h), std::fabs(coarse.FlatArea() - 2 * kPi * r * h));
  EXPECT_NEAR(coarse.SurfaceArea, fine.SurfaceArea, 1e-6);
}

TEST(C13Mesh, DiscsSplinesAndSplineEdges) {
  TkxSATParser parser;
  TkxBrepRoot root;
  ASSERT_TRUE(parser.ParseText(c13Body({c13DiscFace(2, 0), c13SplinePatch(), c13SplineEdgeFace()}), {}, root));
  TkxFaceMesh disc, patch, lens;
  ASSERT_TRUE(MeshBrepFace(c13OnlyFace(root, 0), disc));
  // A polygon inside the circle, its corners on it.
  EXPECT_LT(disc.FlatArea(), kPi * 4);
  EXPECT_GT(disc.FlatArea(), kPi * 4 * 0.99);
  for (const TFPoint& p : disc.Vertices) EXPECT_NEAR(std::hypot(p.X, p.Y), 2, 1e-9);
  ASSERT_TRUE(MeshBrepFace(c13OnlyFace(root, 1), patch));
  EXPECT_EQ(patch.Vertices.size(), 4u);
  EXPECT_EQ(patch.Triangles.size(), 2u);
  EXPECT_NEAR(patch.FlatArea(), 1, 1e-12);
  // Between the parabola y = -x (10 - x) / 10 ... / 2 and the axis:
  // two thirds of the chord times the depth 2.5.
  ASSERT_TRUE(MeshBrepFace(c13OnlyFace(root, 2), lens));
  EXPECT_NEAR(lens.FlatArea(), 2.0 / 3 * 10 * 2.5, 0.05);
}

// A spline of fewer control points than its degree + 1 (degree 3, two
// points, knots 0 0 10 10) has no span to evaluate: it stands as the chord
// of its edge, and nothing reads past its knots.
TEST(C13Mesh, SplineOfTooFewControlPointsIsItsChord) {
  const std::string curve = "forward { exactcur full nubs 3 open 2 0 2 10 2 0 0 0 0 10 0 0 0 } I I I I F 0 F 10";
  const std::vector<TFPoint> r{{0, 0, 0}, {10, 0, 0}, {5, 5, 0}};
  const C13FaceMaker triangle = [&](C13Sat& s, int face, int next, int shell) {
    const int surf = s.add("plane-surface", "0 0 0 0 0 1 1 0 0 forward_v I I I I");
    const int loop = c13Loop(s, face, -1, r, [&](int i) {
      if (i == 0) return s.add("intcurve-curve", curve);
      return c13Straight(s, r[std::size_t(i)], r[std::size_t(i + 1) % 3]);
    });
    s.set(face, "face", ptr(next) + " " + ptr(loop) + " " + ptr(shell) + " $-1 " + ptr(surf) + " forward single");
  };
  TkxSATParser parser;
  TkxBrepRoot root;
  ASSERT_TRUE(parser.ParseText(c13Body({triangle}), {}, root));
  const TkxBrepFace& face = c13OnlyFace(root, 0);
  const auto& exact = static_cast<const TkxBrepExactCurve&>(*face.Loops[0].Coedges[0].Edges[0].Curve);
  ASSERT_EQ(exact.Spline.Degree, 3);
  ASSERT_EQ(exact.Spline.ControlPoints.size(), 2u);
  for (double t : {0.0, 5.0, 10.0}) {
    const TFPoint p = EvalBs3Curve(exact.Spline, t);
    EXPECT_EQ(p.X, 0) << t;
    EXPECT_EQ(p.Y, 0) << t;
  }
  const std::vector<TFPoint> edge = SampleEdge(face.Loops[0].Coedges[0].Edges[0], 0.5);
  ASSERT_EQ(edge.size(), 2u);
  EXPECT_EQ(edge.back().X, 10);
  TkxFaceMesh mesh;
  ASSERT_TRUE(MeshBrepFace(face, mesh));
  EXPECT_NEAR(mesh.FlatArea(), 25, 1e-9);
}

// The bilinear patch of c13SplinePatch: the unit square at Z = 1.
const char* const c13FlatPatch =
    "forward { exactsur full nubs 1 1 both open open none none 2 2 0 1 1 1 0 1 1 1 "
    "0 0 1 0 1 1 1 0 1 1 1 1 0 0 0 } I I I I";

TEST(C13Mesh, SplineFacesAreMeshedInTheirParameters) {
  const double r = 3, h = 2, w = std::sqrt(0.5);
  // A quarter of a cylinder as a rational patch (quadratic around, linear
  // along the axis), and z = x * x over the unit square (quadratic in x).
  std::ostringstream quarter;
  quarter.precision(17);
  quarter << "forward { exactsur full nurbs 2 1 both open open none none 2 2 0 2 1 2 0 1 1 1 ";
  for (const auto& [x, y, wt] : {std::tuple{r, 0.0, 1.0}, std::tuple{r, r, w}, std::tuple{0.0, r, 1.0}})
    for (double z : {0.0, h}) quarter << x << " " << y << " " << z << " " << wt << " ";
  quarter << "0 } I I I I";
  const std::string parabola = "forward { exactsur full nubs 2 1 both open open none none 2 2 0 2 1 2 0 1 1 1 "
                               "0 0 0 0 1 0 0.5 0 0 0.5 1 0 1 0 1 1 1 1 0 } I I I I";
  const std::string swept = "forward { sweepsur full 0 nubs 1 open 2 0 1 1 1 0 0 0 1 0 0 nubs 1 open 2 0 1 1 1 "
                            "0 0 0 0 1 0 " + parabola.substr(parabola.find("nubs 2 1"));
  struct Row {
    const char* Name;
    C13FaceMaker Face;
    double Area;
    std::function<double(const TFPoint&)> Off;  // distance from the surface
  };
  const std::vector<Row> rows{
      {"quarter cylinder", c13ClosedFace("spline-surface", quarter.str()), kPi / 2 * r * h,
       [&](const TFPoint& p) { return std::fabs(std::hypot(p.X, p.Y) - r) + (p.X < -1e-9 || p.Y < -1e-9 ? 1 : 0); }},
      {"parabolic sheet", c13ClosedFace("spline-surface", parabola), std::sqrt(5.0) / 2 + std::asinh(2.0) / 4,
       [](const TFPoint& p) { return std::fabs(p.Z - p.X * p.X); }},
      // The same sheet as a swept surface: its profile and path curves come
      // before the B-spline surface that stands for it.
      {"swept sheet", c13ClosedFace("spline-surface", swept), std::sqrt(5.0) / 2 + std::asinh(2.0) / 4,
       [](const TFPoint& p) { return std::fabs(p.Z - p.X * p.X); }},
      {"flat patch with a hole",
       c13PolygonFace("spline-surface", c13FlatPatch, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
                      {{{0.25, 0.25, 1}, {0.25, 0.5, 1}, {0.5, 0.5, 1}, {0.5, 0.25, 1}}}),
       1 - 1.0 / 16, [](const TFPoint& p) { return std::fabs(p.Z - 1); }},
  };
  for (const Row& row : rows) {
    TkxSATParser parser;
    TkxBrepRoot root;
    ASSERT_TRUE(parser.ParseText(c13Body({row.Face}), {}, root)) << row.Name;
    TkxFaceMesh mesh;
    ASSERT_TRUE(MeshBrepFace(c13OnlyFace(root), mesh)) << row.Name;
    EXPECT_NEAR(mesh.SurfaceArea, row.Area, 1e-6) << row.Name;
    EXPECT_NEAR(mesh.FlatArea(), row.Area, row.Area * 0.01) << row.Name;
    double worst = 0;
    for (const TFPoint& p : mesh.Vertices) worst = std::max(worst, row.Off(p));
    EXPECT_LT(worst, 1e-9) << row.Name;
  }
  // The curved patch follows its surface: far more than the two triangles
  // of its corners, and the flat triangles' area below the surface's.
  TkxSATParser parser;
  TkxBrepRoot root;
  ASSERT_TRUE(parser.ParseText(c13Body({c13ClosedFace("spline-surface", quarter.str())}), {}, root));
  TkxFaceMesh mesh;
  ASSERT_TRUE(MeshBrepFace(c13OnlyFace(root), mesh));
  EXPECT_GE(mesh.Triangles.size(), 16u);
  EXPECT_LT(mesh.FlatArea(), kPi / 2 * r * h);
}

// ---- the entities ----

// The ACIS services and the mesh builder installed for the length of a test,
// the tables as they were put back after it.
struct C13Installed {
  C13Installed() : services(ACISServices), calls(MeshBuilderCalls) { InstallACIS(); }
  ~C13Installed() {
    ACISServices = services;
    MeshBuilderCalls = calls;
  }
  C13Installed(const C13Installed&) = delete;
  C13Installed& operator=(const C13Installed&) = delete;
  TkxACISServices services;
  TkxMeshBuilderCalls calls;
};

int c13Count(TkxDXFEntity* E, uint8_t Type) {
  if (!E) return 0;
  int n = E->GetEntType() == Type ? 1 : 0;
  for (int32_t i = 0; i < E->GetEntityCount(); ++i) n += c13Count(E->GetEntity(i), Type);
  if (auto* ins = kx_cast<TkxDXFInsert>(E))
    if (ins->GetBlock())
      for (int32_t i = 0; i < ins->GetBlock()->GetEntityCount(); ++i) n += c13Count(ins->GetBlock()->GetEntity(i), Type);
  return n;
}

TEST(C13Entities, SolidsBecomeMeshesInBlocksRegionsWireFrames) {
  C13Installed installed;
  TkxDXFConverter conv;
  TkxDXF3dSolid solid;
  solid.SetModelerData(c13Body({c13PlaneFace(c13Square, {c13Hole}),
                                c13PlaneFace({{0, 0, 0}, {10, 0, 0}, {10, 0, 5}, {0, 0, 5}}, {}, "0 -1 0")}));
  solid.SetColorCAD(TkxColorCAD(0, 3));
  solid.Loaded(&conv);
  ASSERT_TRUE(solid.GetFaceList());
  EXPECT_EQ(solid.GetFaceList()->size(), 2u);
  // One shell block with two face blocks, each an index face holding its
  // face as one polyface mesh: the triangles over shared vertices, each
  // edge drawn once (a plate with a hole has V + F edges, a plate V + F - 1).
  ASSERT_EQ(solid.GetEntityCount(), 1);
  auto* shellInsert = kx_cast<TkxDXFInsert>(solid.GetEntity(0));
  ASSERT_TRUE(shellInsert && shellInsert->GetBlock());
  EXPECT_EQ(shellInsert->GetBlock()->GetName().rfind("kxBrepBlock_", 0), 0u);
  EXPECT_EQ(shellInsert->GetBlock()->GetEntityCount(), 2);
  EXPECT_EQ(shellInsert->GetColorCAD().Value, 3);
  struct Expected {
    int Vertices, Triangles, Edges;
  };
  const Expected expected[] = {{8, 8, 16}, {4, 2, 5}};
  for (int k = 0; k < 2; ++k) {
    auto* faceInsert = kx_cast<TkxDXFInsert>(shellInsert->GetBlock()->GetEntity(k));
    ASSERT_TRUE(faceInsert && faceInsert->GetBlock());
    auto* indexFace = kx_cast<TkxDXFACISIndexFace>(faceInsert->GetBlock()->GetEntity(0));
    ASSERT_TRUE(indexFace);
    EXPECT_EQ(indexFace->Index, k);
    EXPECT_EQ(indexFace->Owner, &solid);
    ASSERT_EQ(indexFace->GetEntityCount(), 1) << k;
    auto* mesh = kx_cast<TkxDXFPolyline>(indexFace->GetEntity(0));
    ASSERT_TRUE(mesh) << k;
    EXPECT_EQ(mesh->GetColorCAD().Value, 0);  // BYBLOCK inside blocks
    ASSERT_TRUE(mesh->IsPolyFaceMesh()) << k;
    const Expected& e = expected[k];
    EXPECT_EQ(mesh->GetPointCount(), e.Vertices) << k;
    EXPECT_EQ(mesh->MCount, e.Vertices) << k;
    EXPECT_EQ(mesh->NCount, e.Triangles) << k;
    const std::vector<int32_t>& faces = *mesh->GetFaceList();
    ASSERT_EQ(faces.size(), std::size_t(4 * e.Triangles)) << k;
    int shown = 0;
    std::set<std::pair<int32_t, int32_t>> edges;
    for (std::size_t f = 0; f < faces.size(); f += 4) {
      EXPECT_EQ(faces[f + 3], 0);
      for (std::size_t i = 0; i < 3; ++i) {
        const int32_t a = std::abs(faces[f + i]), b = std::abs(faces[f + (i + 1) % 3]);
        ASSERT_TRUE(a >= 1 && a <= e.Vertices) << k;
        edges.insert({std::min(a, b), std::max(a, b)});
        shown += faces[f + i] > 0 ? 1 : 0;
      }
    }
    EXPECT_EQ(int(edges.size()), e.Edges) << k;
    EXPECT_EQ(shown, e.Edges) << k;
    TFRect box;
    mesh->GetBox(box);
    EXPECT_NEAR(box.Right - box.Left, 10, 1e-9) << k;
  }

  // The same data as a region: the wire frame, each loop whole (the edge
  // the two faces share in both), each loop after an empty entity.
  TkxDXFRegion region;
  region.SetModelerData(solid.GetModelerData());
  region.Loaded(&conv);
  EXPECT_EQ(c13Count(&region, ceLine), 8 + 4);
  EXPECT_EQ(c13Count(&region, ceNone), 3);
  EXPECT_EQ(c13Count(&region, ceInsert), 0);
  EXPECT_TRUE(MeshingEnabled());
}

TEST(C13Entities, TheBodysPlacementMovesTheMesh) {
  C13Installed installed;
  TkxDXFConverter conv;
  TkxDXF3dSolid solid;
  // Turned a quarter about Z, scaled by 2, moved by (100, 0, 0).
  solid.SetModelerData(c13Body({c13PlaneFace(c13Square)}, true, "0 1 0 -1 0 0 0 0 1 100 0 0 2 rotate no_reflect no_shear"));
  solid.Loaded(&conv);
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  std::function<void(TkxDXFEntity*)> walk = [&](TkxDXFEntity* e) {
    if (auto* p = kx_cast<TkxDXFPolyline>(e))
      for (int32_t i = 0; i < p->GetPointCount(); ++i) {
        const TFPoint q = p->GetPoints().GetPoint(i);
        minX = std::min(minX, q.X), maxX = std::max(maxX, q.X), minY = std::min(minY, q.Y), maxY = std::max(maxY, q.Y);
      }
    for (int32_t i = 0; i < e->GetEntityCount(); ++i) walk(e->GetEntity(i));
    if (auto* ins = kx_cast<TkxDXFInsert>(e); ins && ins->GetBlock()) walk(ins->GetBlock());
  };
  walk(&solid);
  EXPECT_NEAR(minX, 80, 1e-9);
  EXPECT_NEAR(maxX, 100, 1e-9);
  EXPECT_NEAR(minY, 0, 1e-9);
  EXPECT_NEAR(maxY, 20, 1e-9);
}

TEST(C13Entities, SegmentsJoinIntoPolylinesAndFarOnesAreDropped) {
  TkxDXFConverter conv;
  TkxDXF3dSolid target;
  TkxSatCreatorEntity creator(&conv, &target);
  AddMeshSegment({0, 0, 0}, {1, 0, 0}, &creator);
  ASSERT_EQ(target.GetEntityCount(), 1);
  EXPECT_TRUE(kx_cast<TkxDXFLine>(target.GetEntity(0)));
  AddMeshSegment({1, 0, 0}, {1, 1, 0}, &creator);
  ASSERT_EQ(target.GetEntityCount(), 1);
  auto* poly = kx_cast<TkxDXFPolyline>(target.GetEntity(0));
  ASSERT_TRUE(poly);
  EXPECT_EQ(poly->GetVertexCount(), 3);
  AddMeshSegment({1e10, 0, 0}, {2e10, 0, 0}, &creator);
  AddMeshSegment({0, std::nan(""), 0}, {2, 0, 0}, &creator);
  AddMeshSegment({5, 5, 0}, {6, 6, 0}, &creator);
  EXPECT_EQ(target.GetEntityCount(), 2);
}

TEST(C13Entities, FaceMeshesLeaveOutTrianglesTheyCannotDraw) {
  const double nan = std::nan("");
  // Four good vertices, one not finite, one beyond 9e9.
  const std::vector<TFPoint> v{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {nan, 0, 0}, {2e10, 0, 0}};
  struct Row {
    const char* Name;
    std::vector<TkxMeshTriangle> Triangles;
    int Faces;  // -1: no mesh made
  };
  const std::vector<Row> rows{
      {"two good triangles", {{0, 1, 2}, {0, 2, 3}}, 2},
      {"an index past the vertices", {{0, 1, 2}, {0, 2, 6}}, 1},
      {"a negative index", {{0, 1, 2}, {-1, 2, 3}}, 1},
      {"a vertex not finite", {{0, 1, 2}, {0, 4, 3}}, 1},
      {"a vertex far away", {{0, 1, 2}, {0, 5, 3}}, 1},
      {"a corner twice", {{0, 1, 2}, {0, 0, 3}}, 1},
      {"nothing drawable", {{0, 4, 5}, {7, 8, 9}}, -1},
  };
  for (const Row& r : rows) {
    TkxDXFConverter conv;
    TkxDXF3dSolid target;
    TkxSatCreatorEntity creator(&conv, &target);
    AddFaceMesh(v, r.Triangles, &creator);
    if (r.Faces < 0) {
      EXPECT_EQ(target.GetEntityCount(), 0) << r.Name;
      continue;
    }
    ASSERT_EQ(target.GetEntityCount(), 1) << r.Name;
    auto* mesh = kx_cast<TkxDXFPolyline>(target.GetEntity(0));
    ASSERT_TRUE(mesh) << r.Name;
    conv.Loads(mesh);
    EXPECT_EQ(mesh->NCount, r.Faces) << r.Name;
    ASSERT_TRUE(mesh->GetFaceList()) << r.Name;
    // The diagonal of the two good triangles is drawn by one of them.
    int shown = 0;
    for (int32_t k : *mesh->GetFaceList()) shown += k > 0 ? 1 : 0;
    EXPECT_EQ(shown, r.Faces == 2 ? 5 : 3) << r.Name;
    // Vertices left out do not widen the extents.
    TFRect box;
    mesh->GetBox(box);
    EXPECT_EQ(box.Left, 0) << r.Name;
    EXPECT_EQ(box.Right, 1) << r.Name;
    EXPECT_EQ(box.Bottom, 0) << r.Name;
    EXPECT_EQ(box.Top, 1) << r.Name;
    // A copy (an insert exploded, a block copied) keeps the mesh.
    std::unique_ptr<TkxObject> copy = CreateObject(mesh->GetClass());
    auto* twin = kx_cast<TkxDXFPolyline>(copy.get());
    ASSERT_TRUE(twin) << r.Name;
    twin->AssignEntity(mesh);
    conv.Loads(twin);
    ASSERT_TRUE(twin->IsPolyFaceMesh()) << r.Name;
    EXPECT_EQ(*twin->GetFaceList(), *mesh->GetFaceList()) << r.Name;
    ASSERT_EQ(twin->GetPointCount(), mesh->GetPointCount()) << r.Name;
    for (int32_t i = 0; i < mesh->GetPointCount(); ++i)
      EXPECT_EQ(c13Dist(twin->GetPoints().GetPoint(i), mesh->GetPoints().GetPoint(i)), 0) << r.Name;
  }
}

// The square of the drawing from (Left, Bottom) with side Size, drawn on
// 120 x 120 pixels over grey.
template <class Bild>
kv::platform::Image C13Square(Bild& image, double Left, double Bottom, double Size) {
  image.Show(TFRect{Left, Bottom + Size, 0, Left + Size, Bottom, 0});
  kv::platform::Image bits{120, 120};
  kv::platform::RasterCanvas canvas{bits};
  canvas.fillRect(kv::platform::Rect{0, 0, 120, 120}, kv::platform::Brush{0x808080, kv::platform::BrushStyle::Solid});
  image.Draw(canvas, kv::platform::Rect{0, 0, 120, 120});
  return bits;
}

// Whether a blue curve passes within a pixel of (X, Y) in such a square.
bool C13BlueNear(const kv::platform::Image& bits, double Left, double Bottom, double Size, double X, double Y) {
  const double scale = 120 / Size;
  const int32_t px = int32_t(std::lround((X - Left) * scale)), py = int32_t(std::lround((Bottom + Size - Y) * scale));
  for (int32_t dy = -1; dy <= 1; ++dy)
    for (int32_t dx = -1; dx <= 1; ++dx)
      if (bits.pixel(std::clamp(px + dx, 0, 119), std::clamp(py + dy, 0, 119)) == 0x0000FFu) return true;
  return false;
}

// A solid in the model space of an image whose view the test sets.
class C13Image : public TkxCADImage {
 public:
  C13Image() {
    SetBorderType(bkAbsolute);
    SetBorderSize(0);
  }
  TkxDXFConverter& Conv() { return *Converter(); }
  void Show(const TFRect& View) {
    RefreshCurrentLayout();
    SelectLayout(LayoutAt(0));
    SetExtents(View);
  }
};

TEST(C13Entities, MeshesAreDrawnAtEveryZoom) {
  C13Installed installed;
  C13Image image;
  TkxDXFConverter& conv = image.Conv();
  auto* solid = new TkxDXF3dSolid();
  solid->SetModelerData(c13Body({c13PlaneFace({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}})}));
  solid->SetColorCAD(TkxColorCAD(1, 0x0000FF));
  conv.GetModelLayout()->AddEntity(solid);
  conv.Loads(solid);
  // Which diagonal the two triangles share: (100, 0)-(0, 100) or the other.
  bool anti = false;
  std::function<void(TkxDXFEntity*)> find = [&](TkxDXFEntity* e) {
    if (auto* p = kx_cast<TkxDXFPolyline>(e); p && p->IsPolyFaceMesh()) {
      const auto& f = *p->GetFaceList();
      for (std::size_t k = 0; k < 3; ++k) {
        const TFPoint a = p->GetPoints().GetPoint(std::abs(f[k]) - 1), b = p->GetPoints().GetPoint(std::abs(f[(k + 1) % 3]) - 1);
        if (std::fabs(a.X - b.X) == 100 && std::fabs(a.Y - b.Y) == 100) anti = (a.X + a.Y == 100);
      }
    }
    for (int32_t i = 0; i < e->GetEntityCount(); ++i) find(e->GetEntity(i));
    if (auto* ins = kx_cast<TkxDXFInsert>(e); ins && ins->GetBlock()) find(ins->GetBlock());
  };
  find(solid);
  TFRect box;
  solid->GetBox(box);
  EXPECT_NEAR(box.Left, 0, 1e-9);
  EXPECT_NEAR(box.Right, 100, 1e-9);
  EXPECT_NEAR(box.Top, 100, 1e-9);
  // The whole plate at one pixel a unit, and its middle at six pixels a
  // unit with the view's origin moved to (40, 40).
  struct View {
    const char* Name;
    double Left, Bottom, Size;  // a square of the drawing on 120 x 120 pixels
    std::vector<std::pair<double, double>> Drawn, Empty;
  };
  const double d1 = anti ? 75 : 25, d2 = anti ? 25 : 75;  // the diagonal at x = 25: y = d1
  const std::vector<View> views{
      {"whole", -10, -10, 120, {{50, 0}, {100, 50}, {50, 100}, {0, 50}, {50, 50}, {25, d1}}, {{25, d2}, {60, 20}, {105, 50}}},
      {"middle", 40, 40, 20, {{50, 50}, {45, anti ? 55 : 45}, {55, anti ? 45 : 55}}, {{45, anti ? 45 : 55}, {50, 43}, {57, 50}}},
  };
  for (const View& v : views) {
    const kv::platform::Image bits = C13Square(image, v.Left, v.Bottom, v.Size);
    const double scale = 120 / v.Size;
    auto at = [&](double X, double Y) {
      return bits.pixel(std::clamp(int32_t(std::lround((X - v.Left) * scale)), 0, 119),
                        std::clamp(int32_t(std::lround((v.Bottom + v.Size - Y) * scale)), 0, 119));
    };
    for (const auto& [x, y] : v.Drawn) EXPECT_EQ(at(x, y), 0x0000FFu) << v.Name << " " << x << "," << y;
    for (const auto& [x, y] : v.Empty) EXPECT_EQ(at(x, y), 0xFFFFFFu) << v.Name << " " << x << "," << y;
  }
}

// ---- the wire frame ----

// An edge of a wire-frame loop: from A to B along its curve (Curve adds its
// record), stored backwards (its vertices swapped, its sense and its
// coedge's sense reversed) when Backwards.
struct C13WireEdge {
  TFPoint A, B;
  std::function<int(C13Sat&)> Curve;
  bool Backwards = false;
};

// A plane face (normal given) with one loop of these edges, in this order.
C13FaceMaker c13WireFace(std::vector<C13WireEdge> Edges, std::string Normal = "0 0 1") {
  return [=](C13Sat& s, int face, int next, int shell) {
    const int surf = s.add("plane-surface", "0 0 0 " + Normal + " 1 0 0 forward_v I I I I");
    const int n = int(Edges.size());
    const int loop = s.reserve();
    std::vector<int> co(static_cast<std::size_t>(n)), ed(co), vx(co);
    for (auto& c : co) c = s.reserve();
    for (auto& e : ed) e = s.reserve();
    for (int i = 0; i < n; ++i) {
      const int pt = s.add("point", p3(Edges[std::size_t(i)].A));
      vx[std::size_t(i)] = s.add("vertex", ptr(ed[std::size_t(i)]) + " " + ptr(pt));
    }
    for (int i = 0; i < n; ++i) {
      const C13WireEdge& e = Edges[std::size_t(i)];
      const int curve = e.Curve(s);
      int a = vx[std::size_t(i)], b = vx[std::size_t((i + 1) % n)];
      if (e.Backwards) std::swap(a, b);
      const char* sense = e.Backwards ? " reversed" : " forward";
      s.set(ed[std::size_t(i)], "edge",
            ptr(a) + " 0 " + ptr(b) + " 1 " + ptr(co[std::size_t(i)]) + " " + ptr(curve) + sense + " @7 unknown");
      s.set(co[std::size_t(i)], "coedge",
            ptr(co[std::size_t((i + 1) % n)]) + " " + ptr(co[std::size_t((i + n - 1) % n)]) + " $-1 " +
                ptr(ed[std::size_t(i)]) + sense + " " + ptr(loop) + " $-1");
    }
    s.set(loop, "loop", "$-1 " + ptr(co[0]) + " " + ptr(face));
    s.set(face, "face", ptr(next) + " " + ptr(loop) + " " + ptr(shell) + " $-1 " + ptr(surf) + " forward single");
  };
}

// The loop of the wire-frame tests, anticlockwise at Z = 0: a line along
// the X axis, a half circle about (10, 5) through (15, 5), the first half
// of a quadratic spline from (10, 10) over (10, 14) to (5, 14) (the curve
// goes on to (-10, 10)), and a line back to the origin.
std::vector<C13WireEdge> c13WireLoop(bool ArcBackwards) {
  return {
      {{0, 0, 0}, {10, 0, 0}, [](C13Sat& s) { return c13Straight(s, {0, 0, 0}, {10, 0, 0}); }},
      {{10, 0, 0}, {10, 10, 0}, [](C13Sat& s) { return s.add("ellipse-curve", "10 5 0 0 0 1 5 0 0 1 I I"); }, ArcBackwards},
      {{10, 10, 0}, {5, 14, 0},
       [](C13Sat& s) {
         return s.add("intcurve-curve",
                      "forward { exactcur full nubs 2 open 3 0 2 1 1 2 2 10 10 0 10 14 0 0 14 0 -10 10 0 0 } I I I I");
       }},
      {{5, 14, 0}, {0, 0, 0}, [](C13Sat& s) { return c13Straight(s, {5, 14, 0}, {0, 0, 0}); }},
  };
}

// The points an entity of the wire frame runs through, in its coedge's
// direction (flag bit 8: backwards).
std::vector<TFPoint> c13WirePoints(TkxDXFEntity* E) {
  std::vector<TFPoint> pts;
  if (auto* l = kx_cast<TkxDXFLine>(E); l && E->GetEntType() == ceLine) {
    pts = {l->GetPoint(), l->Point1};
  } else if (auto* p = kx_cast<TkxCADBasePolyline>(E)) {
    for (int32_t i = 0; i < p->GetPointCount(); ++i) pts.push_back(p->GetPoints().GetPoint(i));
    if (p->GetFlags32() & 8) std::reverse(pts.begin(), pts.end());
  }
  return pts;
}

TEST(C13Wire, EdgesBecomeLinesEllipsesAndSplinesInLoopOrder) {
  C13Installed installed;
  struct Case {
    const char* Name;
    bool ArcBackwards;
    std::string Transform;
    std::function<TFPoint(const TFPoint&)> Place;  // what the transform does to a point
  };
  const std::vector<Case> cases{
      {"plain", false, "", [](const TFPoint& P) { return P; }},
      {"arc stored backwards", true, "", [](const TFPoint& P) { return P; }},
      // A quarter turn about Z, twice the size, moved by (100, 0, 0).
      {"placed", false, "0 1 0 -1 0 0 0 0 1 100 0 0 2 rotate no_reflect no_shear",
       [](const TFPoint& P) { return TFPoint{100 - 2 * P.Y, 2 * P.X, 2 * P.Z}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TkxDXFConverter conv;
    TkxDXFRegion region;
    region.SetModelerData(c13Body({c13WireFace(c13WireLoop(c.ArcBackwards))}, true, c.Transform));
    region.SetColorCAD(TkxColorCAD(0, 5));
    region.Loaded(&conv);
    // The loop's mark, then its four edges in loop order.
    ASSERT_EQ(region.GetEntityCount(), 5);
    EXPECT_EQ(region.GetEntity(0)->GetEntType(), ceNone);
    const uint8_t kinds[] = {ceLine, ceEllipse, ceSpline, ceLine};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(region.GetEntity(k + 1)->GetEntType(), kinds[k]) << k;
      EXPECT_EQ(region.GetEntity(k + 1)->GetColorCAD().Value, 5) << k;
    }
    auto* line = kx_cast<TkxDXFLine>(region.GetEntity(1));
    ASSERT_TRUE(line);
    EXPECT_LT(c13Dist(line->GetPoint(), c.Place({0, 0, 0})), 1e-9);
    EXPECT_LT(c13Dist(line->Point1, c.Place({10, 0, 0})), 1e-9);

    // The half circle: its centre and axes placed, from -90 to 90 degrees.
    auto* arc = kx_cast<TkxDXFEllipse>(region.GetEntity(2));
    ASSERT_TRUE(arc);
    const TFPoint centre = c.Place({10, 5, 0}), origin = c.Place({0, 0, 0});
    const TFPoint major = c.Place({5, 0, 0});
    EXPECT_LT(c13Dist(arc->GetPoint(), centre), 1e-9);
    EXPECT_LT(c13Dist(arc->GetMajorAxis(), {major.X - origin.X, major.Y - origin.Y, major.Z - origin.Z}), 1e-9);
    EXPECT_NEAR(arc->GetRatio(), 1, 1e-12);
    EXPECT_NEAR(std::fmod(arc->GetEndAngle() - arc->GetStartAngle() + 720, 360), 180, 1e-9);
    const std::vector<TFPoint> arcPts = c13WirePoints(arc);
    ASSERT_GE(arcPts.size(), 3u);
    const double r = c13Dist(c.Place({10, 0, 0}), centre);
    for (const TFPoint& p : arcPts) EXPECT_NEAR(c13Dist(p, centre), r, 1e-9);
    // Through (15, 5): its middle lies right of the centre before placing.
    const TFPoint mid = arcPts[arcPts.size() / 2], right = c.Place({15, 5, 0});
    EXPECT_LT(c13Dist(mid, right), r * 0.2);

    // The spline's first half: the Bezier span (10, 10), (10, 14), (5, 14).
    auto* spline = kx_cast<TkxDXFSpline>(region.GetEntity(3));
    ASSERT_TRUE(spline);
    EXPECT_EQ(spline->GetDegree(), 2);
    ASSERT_EQ(spline->GetControlPointCount(), 3);
    const TFPoint cps[] = {{10, 10, 0}, {10, 14, 0}, {5, 14, 0}};
    for (int k = 0; k < 3; ++k) {
      TFPoint q;
      spline->GetControlPoint(k, q);
      EXPECT_LT(c13Dist(q, c.Place(cps[k])), 1e-9) << k;
    }
    ASSERT_EQ(spline->GetKnotCount(), 6);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(spline->Knots.GetItem(k), k < 3 ? 0.0f : 1.0f) << k;

    // Read back as the outline of a region: each entity starts where the one
    // before ends, and the last ends at the first one's start.
    std::vector<TFPoint> chain;
    for (int k = 1; k <= 4; ++k) {
      const std::vector<TFPoint> pts = c13WirePoints(region.GetEntity(k));
      ASSERT_GE(pts.size(), 2u) << k;
      if (!chain.empty()) EXPECT_LT(c13Dist(chain.back(), pts.front()), 1e-6) << k;
      chain.insert(chain.end(), pts.begin(), pts.end());
    }
    EXPECT_LT(c13Dist(chain.back(), chain.front()), 1e-6);
  }
}

TEST(C13Wire, ArcsOutsideThePlanKeepTheirPlane) {
  C13Installed installed;
  // A half circle in the plane Y = 0, about (5, 0, 0) up through (5, 0, 5).
  const std::vector<C13WireEdge> loop{
      {{0, 0, 0}, {10, 0, 0}, [](C13Sat& s) { return c13Straight(s, {0, 0, 0}, {10, 0, 0}); }},
      {{10, 0, 0}, {0, 0, 0}, [](C13Sat& s) { return s.add("ellipse-curve", "5 0 0 0 -1 0 5 0 0 1 I I"); }},
  };
  TkxDXFConverter conv;
  TkxDXFRegion region;
  region.SetModelerData(c13Body({c13WireFace(loop, "0 -1 0")}));
  region.Loaded(&conv);
  ASSERT_EQ(region.GetEntityCount(), 3);
  auto* arc = kx_cast<TkxDXFEllipse>(region.GetEntity(2));
  ASSERT_TRUE(arc);
  const std::vector<TFPoint> pts = c13WirePoints(arc);
  ASSERT_GE(pts.size(), 5u);
  double top = -1;
  for (const TFPoint& p : pts) {
    EXPECT_NEAR(p.Y, 0, 1e-9);
    EXPECT_NEAR(c13Dist(p, {5, 0, 0}), 5, 1e-9);
    EXPECT_GE(p.Z, -1e-9);
    top = std::max(top, p.Z);
  }
  EXPECT_GT(top, 4.9);
  EXPECT_LT(c13Dist(pts.front(), {10, 0, 0}), 1e-9);
  EXPECT_LT(c13Dist(pts.back(), {0, 0, 0}), 1e-9);
}

TEST(C13Wire, AnArcAcrossTheLeftSideIsNotTurnedIntoItsRest) {
  C13Installed installed;
  // From 170 to 190 degrees on a circle of radius 10 (newer data, as text):
  // the arc is the short one through (-10, 0), not the other 340 degrees.
  const double a = 170 * kPi / 180, b = 190 * kPi / 180;
  const TFPoint p{10 * std::cos(a), 10 * std::sin(a), 0}, q{10 * std::cos(b), 10 * std::sin(b), 0};
  const std::vector<C13WireEdge> loop{
      {p, q, [](C13Sat& s) { return s.add("ellipse-curve", "0 0 0 0 0 1 10 0 0 1 I I"); }},
      {q, p, [=](C13Sat& s) { return c13Straight(s, q, p); }},
  };
  TkxDXFConverter conv;
  TkxDXFRegion region;
  region.SetModelerData(c13Body({c13WireFace(loop)}));
  region.Loaded(&conv);
  ASSERT_EQ(region.GetEntityCount(), 3);
  auto* arc = kx_cast<TkxDXFEllipse>(region.GetEntity(1));
  ASSERT_TRUE(arc);
  EXPECT_NEAR(std::fmod(arc->GetStartAngle() + 360, 360), 170, 1e-9);
  EXPECT_NEAR(arc->GetEndAngle() - arc->GetStartAngle(), 20, 1e-9);
  TFRect box;
  arc->GetBox(box);
  EXPECT_NEAR(box.Left, -10, 1e-2);
  EXPECT_LT(box.Right, -9.8);
}

TEST(C13Wire, WireFrameIsDrawnAtEveryZoomWithItsExtents) {
  C13Installed installed;
  // Solids with meshing switched off: the wire frame is what the user sees.
  SwitchMeshingOff(true);
  struct MeshingBack {
    ~MeshingBack() { SwitchMeshingOff(false); }
  } back;
  C13Image image;
  TkxDXFConverter& conv = image.Conv();
  auto* solid = new TkxDXF3dSolid();
  solid->SetModelerData(c13Body({c13WireFace(c13WireLoop(false))}));
  solid->SetColorCAD(TkxColorCAD(1, 0x0000FF));
  conv.GetModelLayout()->AddEntity(solid);
  conv.Loads(solid);
  EXPECT_EQ(c13Count(solid, ceEllipse), 1);
  EXPECT_EQ(c13Count(solid, ceSpline), 1);
  EXPECT_EQ(c13Count(solid, ceInsert), 0);
  EXPECT_TRUE(solid->GetFaceList() && solid->GetFaceList()->empty());
  TFRect box;
  solid->GetBox(box);
  EXPECT_NEAR(box.Left, 0, 1e-9);
  EXPECT_NEAR(box.Bottom, 0, 1e-9);
  EXPECT_NEAR(box.Top, 14, 1e-6);
  EXPECT_GT(box.Right, 14.9);
  EXPECT_LE(box.Right, 15 + 1e-9);
  struct View {
    const char* Name;
    double Left, Bottom, Size;  // a square of the drawing on 120 x 120 pixels
    std::vector<std::pair<double, double>> Drawn, Empty;
  };
  // (8.75, 13): the spline's piece; (-1.25, 13): the rest of its curve,
  // which the edge does not use; (15, 5): the arc's outermost point.
  const std::vector<View> views{
      {"whole", -5, -5, 25, {{5, 0}, {15, 5}, {8.75, 13}, {2.5, 7}}, {{-1.25, 13}, {5, 5}, {12, 12}}},
      {"spline", 6, 10, 6, {{8.75, 13}, {10, 10.2}}, {{7.5, 12}, {9.5, 14}}},
  };
  for (const View& v : views) {
    const kv::platform::Image bits = C13Square(image, v.Left, v.Bottom, v.Size);
    auto near = [&](double X, double Y) { return C13BlueNear(bits, v.Left, v.Bottom, v.Size, X, Y); };
    for (const auto& [x, y] : v.Drawn) EXPECT_TRUE(near(x, y)) << v.Name << " " << x << "," << y;
    for (const auto& [x, y] : v.Empty) EXPECT_FALSE(near(x, y)) << v.Name << " " << x << "," << y;
  }
  // Switched on again, the next solid of the same data is meshed.
  SwitchMeshingOff(false);
  TkxDXF3dSolid meshed;
  meshed.SetModelerData(solid->GetModelerData());
  meshed.Loaded(&conv);
  ASSERT_TRUE(meshed.GetFaceList());
  EXPECT_EQ(meshed.GetFaceList()->size(), 1u);
  EXPECT_EQ(c13Count(&meshed, ceEllipse), 0);
}

// A B-spline curve from a whole clamped knot vector (its first and last
// knot dropped, as the data stores it).
TkxBrepBs3Curve c13Curve(int Degree, const std::vector<double>& Full, std::vector<TFPoint> Points,
                         std::vector<double> Weights = {}) {
  TkxBrepBs3Curve c;
  c.Degree = Degree;
  for (std::size_t i = 1; i + 1 < Full.size(); ++i) {
    if (!c.Knots.empty() && c.Knots.back() == Full[i]) {
      ++c.Multiplicities.back();
    } else {
      c.Knots.push_back(Full[i]);
      c.Multiplicities.push_back(1);
    }
  }
  c.ControlPoints = std::move(Points);
  c.Weights = std::move(Weights);
  return c;
}

TEST(C13Wire, CutSplinesFollowTheirCurve) {
  const double h = std::sqrt(0.5);
  struct Row {
    const char* Name;
    TkxBrepBs3Curve Curve;
    double T0, T1;
  };
  const std::vector<Row> rows{
      {"cubic across two inner knots",
       c13Curve(3, {0, 0, 0, 0, 1, 2.5, 4, 4, 4, 4}, {{0, 0, 0}, {1, 3, 0}, {3, 4, 1}, {5, 1, 2}, {7, 2, 0}, {9, 0, 0}}),
       0.4, 3.1},
      {"cubic inside one span", c13Curve(3, {0, 0, 0, 0, 1, 2.5, 4, 4, 4, 4}, {{0, 0, 0}, {1, 3, 0}, {3, 4, 1}, {5, 1, 2}, {7, 2, 0}, {9, 0, 0}}),
       1.2, 2.2},
      {"from an inner knot to the end", c13Curve(2, {0, 0, 0, 1, 2, 2, 2}, {{10, 10, 0}, {10, 14, 0}, {0, 14, 0}, {-10, 10, 0}}),
       1, 2},
      // A rational quarter circle of radius 3: every point stays on it.
      {"rational quarter circle", c13Curve(2, {0, 0, 0, 1, 1, 1}, {{3, 0, 0}, {3, 3, 0}, {0, 3, 0}}, {1, h, 1}), 0.25, 0.8},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    TkxBs3Piece piece;
    ASSERT_TRUE(CutBs3Curve(r.Curve, r.T0, r.T1, piece));
    EXPECT_EQ(piece.Knots.size(), piece.ControlPoints.size() + std::size_t(piece.Degree) + 1);
    EXPECT_EQ(piece.Weights.empty(), r.Curve.Weights.empty());
    const TkxBrepBs3Curve cut = c13Curve(piece.Degree, piece.Knots, piece.ControlPoints, piece.Weights);
    for (int i = 0; i <= 20; ++i) {
      const double s = i / 20.0;
      const TFPoint a = EvalBs3Curve(cut, s), b = EvalBs3Curve(r.Curve, r.T0 + s * (r.T1 - r.T0));
      EXPECT_LT(c13Dist(a, b), 1e-9) << s;
      if (!r.Curve.Weights.empty()) EXPECT_NEAR(c13Dist(a, {0, 0, 0}), 3, 1e-9) << s;
    }
    // A point of the curve gives back its parameter.
    const double t = (r.T0 + r.T1) / 2;
    EXPECT_NEAR(Bs3CurveParameter(r.Curve, EvalBs3Curve(r.Curve, t)), t, 1e-7);
  }
  // Reversed or empty ranges and curves without knots are refused.
  TkxBs3Piece piece;
  EXPECT_FALSE(CutBs3Curve(rows[0].Curve, 2, 1, piece));
  EXPECT_FALSE(CutBs3Curve(rows[0].Curve, 1, 1, piece));
  EXPECT_FALSE(CutBs3Curve(c13Curve(3, {}, {{0, 0, 0}, {1, 1, 1}}), 0, 1, piece));
}

// ---- damaged data ----

TEST(C13Damage, HostileDataIsRefusedWithAGermanMessage) {
  const std::string good = c13Body({c13PlaneFace(c13Square)});
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
  };
  // The second coedge's next pointer runs back to itself.
  std::string cycle = good;
  {
    const auto a = cycle.find("coedge");
    const auto b = cycle.find("coedge", a + 1);
    const auto c = cycle.find("$", cycle.find("$-1 ", b) + 8);
    const auto e = cycle.find(' ', c);
    const auto third = cycle.find("coedge", b + 1);
    (void)third;
    // Count the record index of the second coedge: records are one a line.
    const int line = int(std::count(cycle.begin(), cycle.begin() + std::ptrdiff_t(b), '\n')) - 3;
    cycle.replace(c, e - c, "$" + std::to_string(line));
  }
  struct Row {
    const char* Name;
    std::string Text;
    const char* Message;  // a part of the first message
  };
  const std::vector<Row> rows{
      {"cut off", good.substr(0, good.size() / 2), "Verweis"},
      {"pointer to no record", replaced("lump $-1 -1 $-1 $-1 $2", "lump $-1 -1 $-1 $-1 $999"), "zeigt auf keinen Datensatz"},
      {"wrong record type", replaced("lump $-1 -1 $-1 $-1 $2", "lump $-1 -1 $-1 $-1 $0"), "Hülle erwartet"},
      {"coedge cycle", cycle, "Zyklus"},
      {"no body", "400 0 1 0\nlump $-1 $1 #\n", "kein Körper"},
      {"empty", "", "keine Daten"},
  };
  for (const Row& r : rows) {
    TkxSATParser parser;
    TkxBrepRoot root;
    EXPECT_FALSE(parser.ParseText(r.Text, {}, root)) << r.Name;
    ASSERT_FALSE(parser.GetMessages().empty()) << r.Name;
    EXPECT_NE(parser.GetMessages()[0].find(r.Message), std::string::npos) << r.Name << ": " << parser.GetMessages()[0];
  }
}

TEST(C13Damage, BadSplinesAreSkippedAndTheFaceKeptWithoutSurface) {
  const std::string good = c13Body({c13SplineEdgeFace(), c13SplinePatch()});
  struct Row {
    const char* Name;
    std::string From, To;
  };
  const std::vector<Row> rows{
      {"zero knots", "nubs 2 open 2 0 2 10 2", "nubs 2 open 0 0 2 10 2"},
      {"absurd degree", "nubs 2 open 2", "nubs 2000000000 open 2"},
      {"huge knot count", "nubs 2 open 2 0 2", "nubs 2 open 2000000000 0 2"},
      {"huge multiplicity", "nubs 2 open 2 0 2 10 2", "nubs 2 open 2 0 2 10 2000000000"},
      {"huge surface counts", "none none 2 2", "none none 2000000000 2000000000"},
      {"multiplicity beyond 32 bits", "nubs 2 open 2 0 2 10 2", "nubs 2 open 2 0 2 10 1e30"},
      {"surface multiplicity beyond 32 bits", "none none 2 2 0 1 1 1", "none none 2 2 0 1e30 1 1"},
  };
  for (const Row& r : rows) {
    std::string text = good;
    const auto at = text.find(r.From);
    ASSERT_NE(at, std::string::npos) << r.Name;
    text.replace(at, r.From.size(), r.To);
    TkxSATParser parser;
    TkxBrepRoot root;
    EXPECT_TRUE(parser.ParseText(text, {}, root)) << r.Name;
    ASSERT_FALSE(parser.GetMessages().empty()) << r.Name;
    EXPECT_NE(parser.GetMessages()[0].find("übergangen"), std::string::npos) << r.Name;
    ASSERT_EQ(root.Bodies.size(), 1u) << r.Name;
    EXPECT_EQ(root.Bodies[0].Lumps[0].Shells[0].Faces.size(), 2u) << r.Name;
  }
}

TEST(C13Damage, BinaryDataCutAnywhereNeverFails) {
  const std::string sab = c13Sab(c13Body({c13ConeFace(2, 0, 2, 5), c13DiscFace(2, 0)}));
  for (std::size_t n = 16; n <= sab.size(); n += 7) {
    TkxSATBinToTxtConv conv(sab.data(), n);
    if (!conv.Convert(char(127), '#')) continue;
    TkxSATParser parser;
    TkxBrepRoot root;
    parser.ParseText(conv.GetText(), {char(127), '#', true}, root);
    for (const auto& b : root.Bodies)
      for (const auto& l : b.Lumps)
        for (const auto& s : l.Shells)
          for (const auto& f : s.Faces) {
            TkxFaceMesh m;
            MeshBrepFace(*f, m);
          }
  }
}

// ---- the stored text of DXF files ----

TEST(C13Stored, DxfEncodingIsDecodedWithCapitalsAndCarets) {
  // Each character but the blank stored as 159 minus it; a caret as "^ ".
  std::string plain = c13Body({c13ConeFace(2, 0, 2, 5)}, false);
  std::string stored;
  for (char ch : plain) {
    if (ch == '\n') continue;
    if (ch == ' ') {
      stored += ' ';
      continue;
    }
    const char e = char(159 - static_cast<unsigned char>(ch));
    stored += e;
    if (e == '^') stored += ' ';
  }
  TkxSATParser a, b;
  TkxBrepRoot ra, rb;
  ASSERT_TRUE(a.ParseText(plain, {}, ra));
  ASSERT_TRUE(b.ParseText(stored, {}, rb)) << (b.GetMessages().empty() ? "" : b.GetMessages()[0]);
  EXPECT_EQ(c13Tree(rb), c13Tree(ra));
  EXPECT_EQ(b.GetVersion(), 400);
  EXPECT_FALSE(b.HasLongLayout());
}

// ---- the sample drawings ----

fs::path c13SampleRoot() {
  if (const char* w = std::getenv("KV_BEISPIELORDNER")) return w;
  for (const fs::path& p : {fs::path(KV_QUELLORDNER) / ".." / "shared" / "samples",
                            fs::path(KV_QUELLORDNER) / ".." / ".." / "shared" / "samples"}) {
    std::error_code f;
    if (fs::is_directory(p, f)) return p;
  }
  return {};
}

void c13Solids(TkxDXFEntity* E, std::vector<TkxDXFACISEntity*>& Out) {
  if (!E) return;
  if (auto* a = kx_cast<TkxDXFACISEntity>(E)) Out.push_back(a);
  for (int32_t i = 0; i < E->GetEntityCount(); ++i) c13Solids(E->GetEntity(i), Out);
}

TEST(C13Samples, SolidsOfTheSampleDrawingsParseAndMesh) {
  C13Installed installed;
  const fs::path root = c13SampleRoot();
  if (root.empty()) GTEST_SKIP() << "no sample folder";
  int files = 0, withFaces = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::path p = it->path();
    std::string ext = p.extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".dxf" || !it->is_regular_file(ec) || it->file_size(ec) > (64u << 20)) continue;
    std::ifstream f(p, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    if (text.find("\n3DSOLID") == std::string::npos && text.find("\nREGION") == std::string::npos &&
        text.find("\nBODY") == std::string::npos)
      continue;
    TkxDXFConverter conv;
    ASSERT_NO_THROW(LoadDXFFromText(conv, text)) << p;
    std::vector<TkxDXFACISEntity*> solids;
    c13Solids(conv.GetLayoutBlock(conv.GetModelLayout()), solids);
    for (int32_t b = 0; b < conv.GetCount(skBlocks); ++b) c13Solids(conv.GetBlock(b), solids);
    ++files;
    for (TkxDXFACISEntity* s : solids) {
      if (s->GetModelerData().empty()) continue;  // data kept in a separate section
      ASSERT_TRUE(s->GetBrepRoot()) << p;
      if (s->GetBrepRoot()->FaceCount() == 0) continue;
      ++withFaces;
      // A solid shows as meshes, a region as its wire frame.
      EXPECT_GT(s->GetEntityCount(), 0) << p << " " << s->GetEntName();
      if (kx_cast<TkxDXF3dSolid>(s)) {
        EXPECT_GT(s->GetFaceList()->size(), 0u) << p;
        EXPECT_GT(c13Count(s, cePolyline), 0) << p;
      }
    }
    EXPECT_TRUE(conv.LoadReport.SolidMessages.empty()) << p << ": " << conv.LoadReport.SolidMessages.front();
  }
  if (files == 0) GTEST_SKIP() << "no drawing with solids";
  EXPECT_GT(withFaces, 0);
}

}  // namespace c13_acis

namespace c13_acis {

// One drawing saved by each version: its solid and region, kept in the
// entities (up to 2010) or apart from them (2013 on: in the DWG's data
// storage and the DXF's ACDSDATA section, as binary data of the newer
// modeler). The DXF and the DWG of a version give each of them the same faces.
TEST(C13Samples, SolidsOfEveryVersionGetTheirFacesFromBothFiles) {
  C13Installed installed;
  const fs::path dir = c13SampleRoot() / "dwg" / "libredwg-test-data";
  std::error_code ec;
  if (!fs::exists(dir / "example_2013.dwg", ec)) GTEST_SKIP() << "no DWG samples here";
  auto bytes = [](const fs::path& P) {
    std::ifstream f(P, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  };
  // The solid: eight plane faces, two of them with two loops; the region:
  // one plane face of four straight edges, drawn as its wire frame.
  struct Row {
    uint64_t Handle;
    uint8_t Type;
    int32_t Faces;
  };
  // The 2018 DWG is not read yet: its DXF stands alone.
  for (const char* version : {"r14", "2000", "2004", "2007", "2010", "2013", "2018"}) {
    const std::string stem = std::string("example_") + version;
    const bool withDwg = std::string(version) != "2018";
    if (!fs::exists(dir / (stem + ".dwg"), ec) || !fs::exists(dir / (stem + ".dxf"), ec)) continue;
    TkxDXFConverter fromDxf, fromDwg;
    LoadDXFFromText(fromDxf, bytes(dir / (stem + ".dxf")));
    if (withDwg) {
      const std::string dwg = bytes(dir / (stem + ".dwg"));
      LoadDwgFromBytes(fromDwg, std::vector<uint8_t>(dwg.begin(), dwg.end()));
    }
    for (const Row r : {Row{0x2E1, ce3dSolid, 8}, Row{0x37D, ceRegion, 1}}) {
      std::string trees[2];
      int k = 0;
      for (TkxDXFConverter* conv : {&fromDxf, &fromDwg}) {
        if (conv == &fromDwg && !withDwg) {
          trees[1] = trees[0];
          break;
        }
        SCOPED_TRACE(stem + " " + std::to_string(r.Handle) + (k ? " DWG" : " DXF"));
        auto* e = kx_cast<TkxDXFACISEntity>(conv->EntityByHandle(r.Handle));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->GetEntType(), r.Type);
        ASSERT_FALSE(e->GetModelerData().empty());
        ASSERT_TRUE(e->GetBrepRoot());
        EXPECT_EQ(e->GetBrepRoot()->FaceCount(), r.Faces);
        if (r.Type == ce3dSolid) {
          ASSERT_TRUE(e->GetFaceList());
          EXPECT_EQ(int32_t(e->GetFaceList()->size()), r.Faces);
        } else {
          EXPECT_EQ(c13Count(e, ceLine), 4);
          // Binary data marks a finite bound by its true value: each line of
          // the region runs from 0 to its length.
          if (stem == "example_2013" || stem == "example_2018") {
            for (const auto& co : e->GetBrepRoot()->Bodies.at(0).Lumps.at(0).Shells.at(0).Faces.at(0)->Loops.at(0).Coedges) {
              const TkxBrepEdge& edge = co.Edges.at(0);
              auto* line = dynamic_cast<const TkxBrepStraightCurve*>(edge.Curve.get());
              ASSERT_TRUE(line);
              EXPECT_EQ(line->RangeStart, 0);
              EXPECT_NEAR(line->RangeEnd, c13Dist(edge.StartPoint, edge.EndPoint), 1e-6);
            }
          }
        }
        EXPECT_TRUE(conv->LoadReport.SolidMessages.empty()) << conv->LoadReport.SolidMessages.front();
        trees[k++] = c13Tree(*e->GetBrepRoot());
      }
      EXPECT_EQ(trees[0], trees[1]) << stem;
    }
  }
}

}  // namespace c13_acis

namespace c13_acis {

// ---- rational cubic splines ----

// A circle arc of 120 degrees as one rational cubic segment: the quadratic
// arc (weights 1, cos 60, 1) raised by one degree, its weights scaled to
// 3, 2, 2, 3 (exact in the single precision the entity keeps).
std::vector<TFPoint> c13ArcThird(const TFPoint& C, double R, double FromDeg) {
  const double a = FromDeg * kPi / 180, m = a + kPi / 3, b = a + 2 * kPi / 3;
  const TFPoint p0{C.X + R * std::cos(a), C.Y + R * std::sin(a), C.Z};
  const TFPoint p1{C.X + 2 * R * std::cos(m), C.Y + 2 * R * std::sin(m), C.Z};
  const TFPoint p2{C.X + R * std::cos(b), C.Y + R * std::sin(b), C.Z};
  return {p0, {(p0.X + p1.X) / 2, (p0.Y + p1.Y) / 2, C.Z}, {(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2, C.Z}, p2};
}

// DXF text of a rational cubic SPLINE from its knots, points and weights.
std::string c13SplineDxf(const std::vector<double>& Knots, const std::vector<TFPoint>& Pts, const std::vector<double>& W) {
  std::ostringstream s;
  s.precision(17);
  s << "0\nSPLINE\n8\n0\n100\nAcDbSpline\n70\n12\n71\n3\n72\n" << Knots.size() << "\n73\n" << Pts.size() << "\n74\n0\n";
  for (double k : Knots) s << "40\n" << k << "\n";
  for (double w : W) s << "41\n" << w << "\n";
  for (const TFPoint& p : Pts) s << "10\n" << p.X << "\n20\n" << p.Y << "\n30\n" << p.Z << "\n";
  return s.str();
}

TEST(C13Spline, RationalCubicsAreDrawnOnTheirCirclesAtEveryZoom) {
  // A whole circle of radius 100 about the origin in three segments, and an
  // arc of radius 50 about (300, 0) from 0 to 120 degrees.
  std::vector<TFPoint> circle;
  for (int k = 0; k < 3; ++k) {
    const std::vector<TFPoint> third = c13ArcThird({0, 0, 0}, 100, 120.0 * k);
    circle.insert(circle.end(), third.begin() + (k ? 1 : 0), third.end());
  }
  const std::string dxf = "0\nSECTION\n2\nENTITIES\n" +
                          c13SplineDxf({0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3}, circle, {3, 2, 2, 3, 2, 2, 3, 2, 2, 3}) +
                          c13SplineDxf({0, 0, 0, 0, 1, 1, 1, 1}, c13ArcThird({300, 0, 0}, 50, 0), {3, 2, 2, 3}) +
                          "0\nENDSEC\n0\nEOF\n";
  C13Image image;
  TkxDXFConverter& conv = image.Conv();
  LoadDXFFromText(conv, dxf);
  TkxDXFLayout* model = conv.GetModelLayout();
  ASSERT_EQ(model->GetEntityCount(), 2);
  const TFPoint centres[] = {{0, 0, 0}, {300, 0, 0}};
  const double radii[] = {100, 50};
  for (int e = 0; e < 2; ++e) {
    auto* s = kx_cast<TkxDXFSpline>(model->GetEntity(e));
    ASSERT_TRUE(s);
    s->SetColorCAD(TkxColorCAD(1, 0x0000FF));
    // Flag 8 marks a plane curve here, not a reversed one.
    std::vector<TFPoint> pts;
    for (int32_t i = 0; i < s->GetPointCount(); ++i) pts.push_back(s->GetPoints().GetPoint(i));
    ASSERT_GT(pts.size(), 20u) << e;
    for (const TFPoint& p : pts) EXPECT_NEAR(c13Dist(p, centres[e]), radii[e], 1e-9 * radii[e]) << e;
    // The arc ends where it should and passes through its middle at 60 degrees.
    if (e == 1) {
      EXPECT_LT(c13Dist(pts.front(), {350, 0, 0}), 1e-9);
      EXPECT_LT(c13Dist(pts.back(), {275, 50 * std::sin(2 * kPi / 3), 0}), 1e-9);
    }
  }
  TFRect box;
  model->GetEntity(0)->GetBox(box);
  EXPECT_NEAR(box.Left, -100, 0.5);
  EXPECT_NEAR(box.Right, 100, 1e-6);
  EXPECT_NEAR(box.Top, 100, 0.5);

  struct View {
    const char* Name;
    double Left, Bottom, Size;  // a square of the drawing on 120 x 120 pixels
  };
  // The circle's points at these angles must be drawn; close up, the place
  // where its control points without their weights would put the curve (6 %
  // further out at 60 degrees) stays empty, and so does the centre.
  for (const View& v : {View{"whole", -120, -120, 480}, View{"close", 40, 78, 20}}) {
    const kv::platform::Image bits = C13Square(image, v.Left, v.Bottom, v.Size);
    auto near = [&](double X, double Y) { return C13BlueNear(bits, v.Left, v.Bottom, v.Size, X, Y); };
    const double angles[] = {55, 60, 65};
    for (double deg : angles) {
      const double a = deg * kPi / 180;
      EXPECT_TRUE(near(100 * std::cos(a), 100 * std::sin(a))) << v.Name << " " << deg;
    }
    if (v.Size < 100) {
      EXPECT_FALSE(near(106.25 * std::cos(kPi / 3), 106.25 * std::sin(kPi / 3))) << v.Name;
    } else {
      EXPECT_FALSE(near(0, 0)) << v.Name;
      EXPECT_TRUE(near(300 + 50 * std::cos(kPi / 3), 50 * std::sin(kPi / 3))) << v.Name;
    }
  }
}

TEST(C13Spline, HatchEdgesOfRationalCubicsFollowTheirCircle) {
  // A solid hatch bounded by one spline edge: the circle of radius 10 about
  // (5, 5) as three rational cubic segments.
  std::vector<TFPoint> circle;
  for (int k = 0; k < 3; ++k) {
    const std::vector<TFPoint> third = c13ArcThird({5, 5, 0}, 10, 120.0 * k);
    circle.insert(circle.end(), third.begin() + (k ? 1 : 0), third.end());
  }
  const double knots[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3};
  const double weights[] = {3, 2, 2, 3, 2, 2, 3, 2, 2, 3};
  std::ostringstream s;
  s.precision(17);
  s << "0\nSECTION\n2\nENTITIES\n0\nHATCH\n8\n0\n100\nAcDbHatch\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n1\n93\n1\n"
    << "72\n4\n94\n3\n73\n1\n74\n0\n95\n14\n96\n10\n";
  for (double k : knots) s << "40\n" << k << "\n";
  for (std::size_t i = 0; i < circle.size(); ++i)
    s << "10\n" << circle[i].X << "\n20\n" << circle[i].Y << "\n42\n" << weights[i] << "\n";
  s << "97\n0\n75\n0\n76\n1\n98\n0\n0\nENDSEC\n0\nEOF\n";
  TkxDXFConverter conv;
  LoadDXFFromText(conv, s.str());
  ASSERT_EQ(conv.GetModelLayout()->GetEntityCount(), 1);
  // A solid fill is read as a curve polygon.
  auto* h = kx_cast<TkxCADCurvePolygon>(conv.GetModelLayout()->GetEntity(0));
  ASSERT_TRUE(h);
  ASSERT_EQ(h->GetPolygonCount(), 1);
  const TF2DPointList* outline = h->GetPolygon(0);
  ASSERT_GT(outline->GetCount(), 20);
  for (int32_t i = 0; i < outline->GetCount(); ++i) {
    const TF2DPoint p = outline->GetPoint(i);
    EXPECT_NEAR(std::hypot(p.X - 5, p.Y - 5), 10, 1e-9) << i;
  }
}

TEST(C13Spline, TheWireFrameKeepsRationalCubicEdgesAsSplines) {
  C13Installed installed;
  // A region bounded by a 120-degree arc of radius 10 given as a rational
  // cubic, closed by its chord.
  const std::vector<TFPoint> arc = c13ArcThird({0, 0, 0}, 10, 0);
  std::string data = "forward { exactcur full nurbs 3 open 2 0 3 1 3 ";
  const double w[] = {3, 2, 2, 3};
  for (int k = 0; k < 4; ++k) data += p3(arc[std::size_t(k)]) + " " + std::to_string(int(w[k])) + " ";
  data += "0 } I I I I";
  const std::vector<C13WireEdge> loop{
      {arc[0], arc[3], [&](C13Sat& s) { return s.add("intcurve-curve", data); }},
      {arc[3], arc[0], [&](C13Sat& s) { return c13Straight(s, arc[3], arc[0]); }},
  };
  TkxDXFConverter conv;
  TkxDXFRegion region;
  region.SetModelerData(c13Body({c13WireFace(loop)}));
  region.Loaded(&conv);
  EXPECT_TRUE(conv.LoadReport.SolidMessages.empty());
  ASSERT_EQ(region.GetEntityCount(), 3);
  auto* s = kx_cast<TkxDXFSpline>(region.GetEntity(1));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetEntType(), ceSpline);
  EXPECT_EQ(s->GetDegree(), 3);
  EXPECT_TRUE(s->GetRational());
  const std::vector<TFPoint> pts = c13WirePoints(s);
  ASSERT_GT(pts.size(), 10u);
  for (const TFPoint& p : pts) EXPECT_NEAR(c13Dist(p, {0, 0, 0}), 10, 1e-9);
  EXPECT_LT(c13Dist(pts.front(), arc[0]), 1e-9);
  EXPECT_LT(c13Dist(pts.back(), arc[3]), 1e-9);
}

}  // namespace c13_acis

namespace c13_acis {

// Non-rational points of parameter curves and of exact curves that are not
// periodic may carry a fourth number after their coordinates: it is passed
// over, so that the points stay (0, 0, 0), (5, -5, 0) and (10, 0, 0).
TEST(C13Sat, TheExtraNumberOfNonRationalSplinePointsIsPassedOver) {
  struct Row {
    const char* Name;
    std::string Curve;
  };
  const std::vector<Row> rows{
      {"exact curve with extra numbers", "exactcur full nubs 2 open 2 0 2 10 2 0 0 0 7 5 -5 0 7 10 0 0 7 0"},
      {"parameter curve with extra numbers", "parcur full nubs 2 open 2 0 2 10 2 0 0 0 1 5 -5 0 1 10 0 0 1 0"},
      {"exact curve of plain triples", "exactcur full nubs 2 open 2 0 2 10 2 0 0 0 5 -5 0 10 0 0 0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    const C13FaceMaker face = [&](C13Sat& s, int f, int next, int shell) {
      const int surf = s.add("plane-surface", "0 0 0 0 0 1 1 0 0 forward_v I I I I");
      const std::vector<TFPoint> pts{{0, 0, 0}, {10, 0, 0}};
      const int loop = c13Loop(s, f, -1, pts, [&](int i) {
        if (i == 0) return s.add("intcurve-curve", "forward { " + r.Curve + " } I I I I F 0 F 10");
        return c13Straight(s, pts[1], pts[0]);
      });
      s.set(f, "face", ptr(next) + " " + ptr(loop) + " " + ptr(shell) + " $-1 " + ptr(surf) + " forward single");
    };
    TkxSATParser parser;
    TkxBrepRoot root;
    ASSERT_TRUE(parser.ParseText(c13Body({face}), {}, root));
    const auto& edge = root.Bodies.at(0).Lumps.at(0).Shells.at(0).Faces.at(0)->Loops.at(0).Coedges.at(0).Edges.at(0);
    auto* exact = dynamic_cast<const TkxBrepExactCurve*>(edge.Curve.get());
    ASSERT_TRUE(exact);
    const std::vector<TFPoint> want{{0, 0, 0}, {5, -5, 0}, {10, 0, 0}};
    ASSERT_EQ(exact->Spline.ControlPoints.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_LT(c13Dist(exact->Spline.ControlPoints[k], want[k]), 1e-12) << k;
    EXPECT_TRUE(exact->Spline.Weights.empty());
  }
}

}  // namespace c13_acis
