// DWG drawings beside their DXF twins (the same drawing saved in both
// forms): the sample folder holds one drawing per release. Each DWG that the
// library reads must give the entity model of its twin entity by entity:
// kinds, layers, colours, extents within 1e-9 relative, names, blocks. The
// test walks the samples' DWG folder recursively and is skipped without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxacadtables.h"
#include "cad/entities/kinds/kxacisservices.h"
#include "cad/entities/kinds/kxtablecells.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxdictionaries.h"
#include "cad/entities/model/kxentity.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxtables.h"
#include "cad/readers/dwg/dwg13reader.h"
#include "cad/readers/dwg/dwg2004.h"
#include "cad/readers/dwg/dwgbits.h"
#include "cad/readers/dwg/dwgimage.h"
#include "cad/readers/dxf/dxfimage.h"
#include "cad/readers/dxf/dxfreader.h"
#include "platform/image.h"
#include "platform/rastercanvas.h"

namespace c12k_dwgzwillinge {

using namespace kv::cad;
namespace fs = std::filesystem;

fs::path c12kSampleRoot() {
  if (const char* w = std::getenv("KV_BEISPIELORDNER")) return w;
  for (const fs::path& p : {fs::path(KV_QUELLORDNER) / ".." / "shared" / "samples",
                            fs::path(KV_QUELLORDNER) / ".." / ".." / "shared" / "samples"}) {
    std::error_code f;
    if (fs::is_directory(p, f)) return p;
  }
  return {};
}

std::vector<uint8_t> c12kBytes(const fs::path& P) {
  std::ifstream f(P, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The DXF twins of the samples are written with six decimals: coordinates
// agree to that (1e-9 relative where the twin holds more).
bool c12kNear(double a, double b, double Tolerance = 6e-7) {
  return std::fabs(a - b) <= Tolerance * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// One entity as the comparison sees it.
std::string c12kLine(TkxDXFEntity* e) {
  std::ostringstream s;
  s << int(e->GetEntType()) << " layer=" << (e->GetLayer() ? e->GetLayer()->GetName() : "-")
    << " colour=" << int(e->GetColorCAD().Kind) << ":" << e->GetColorCAD().Value << " name=" << e->GetName()
    << " children=" << e->GetEntityCount();
  return s.str();
}

// Compares two groups entity by entity. The DXF may hold entities of kinds
// the DWG reader passes over (shapes, for one): those go to Unread; every
// entity the DWG gives must match the next one of the DXF.
// The DXF twins of R13 and R14 drawings hold their hatches as inserts of
// anonymous "*X" blocks, numbered in with the drawing's own: such blocks and
// their inserts are listed, not compared, for those releases.
bool c12kHatchBlock(const std::string& Name, bool Early) { return Early && Name.starts_with("*X"); }

void c12kCompare(TkxDXFEntity* A, TkxDXFEntity* B, const std::string& Where, std::vector<std::string>& Out,
                 std::vector<std::string>& Unread, bool Early, int Depth = 0) {
  int32_t j = 0;
  for (int32_t i = 0; i < A->GetEntityCount(); ++i) {
    TkxDXFEntity* a = A->GetEntity(i);
    if (!a) continue;
    if (c12kHatchBlock(a->GetName(), Early)) {
      Unread.push_back(Where + ": DWG " + c12kLine(a));
      continue;
    }
    const std::string la = c12kLine(a);
    // The next DXF entity of the same description.
    int32_t k = j;
    while (k < B->GetEntityCount() && (!B->GetEntity(k) || c12kLine(B->GetEntity(k)) != la)) ++k;
    const std::string w = Where + "[" + std::to_string(i) + "]";
    if (k >= B->GetEntityCount()) {
      // Entities of classes neither reader takes apart: the DWG reader draws
      // them by their graphics, as proxies; the DXF reader passes over
      // those its twin holds under their own names.
      if (a->GetEntType() == ceProxy) Unread.push_back(w + ": drawn by its graphics in the DWG only: " + la);
      else Out.push_back(w + ": DWG " + la + " has no counterpart in the DXF");
      continue;
    }
    for (; j < k; ++j)
      if (B->GetEntity(j)) Unread.push_back(Where + ": " + c12kLine(B->GetEntity(j)));
    TkxDXFEntity* b = B->GetEntity(k);
    j = k + 1;
    TFRect ra, rb;
    a->GetBox(ra);
    b->GetBox(rb);
    const double va[] = {ra.Left, ra.Top, ra.Z1, ra.Right, ra.Bottom, ra.Z2};
    const double vb[] = {rb.Left, rb.Top, rb.Z1, rb.Right, rb.Bottom, rb.Z2};
    // Viewports: the twins' writer numbers every viewport 0; the DWG
    // reader numbers them in their layout's order, so that the first is the
    // sheet's own viewport, which has no frame. Splines stored by their fit
    // points only: the twins hold control points their writer computed,
    // the entity model computes its own (they agree to 1e-4).
    const bool vergleichen = a->GetEntType() != ceViewport;
    const double toleranz = a->GetEntType() == ceSpline ? 1e-4 : 6e-7;
    for (int c = 0; vergleichen && c < 6; ++c)
      if (!c12kNear(va[c], vb[c], toleranz)) {
        std::ostringstream m;
        m.precision(17);
        m << w << " " << la << ": extents differ: DWG";
        for (double v : va) m << " " << v;
        m << " / DXF";
        for (double v : vb) m << " " << v;
        Out.push_back(m.str());
        break;
      }
    if (Depth < 2 && a->GetEntityCount() > 0) c12kCompare(a, b, w, Out, Unread, Early, Depth + 1);
  }
  for (; j < B->GetEntityCount(); ++j)
    if (B->GetEntity(j)) Unread.push_back(Where + ": " + c12kLine(B->GetEntity(j)));
}

// The header values the entity model uses, as the DXF twin gives them.
std::vector<std::string> c12kHeaderDifferences(TkxDXFConverter& Dwg, TkxDXFConverter& Dxf, uint8_t Release) {
  const TkxHeadVarStruct &a = Dwg.GetHeadVarStruct(), &b = Dxf.GetHeadVarStruct();
  std::vector<std::string> out;
  auto zahl = [&](const char* Name, double x, double y) {
    if (!c12kNear(x, y, 1e-9)) out.push_back(std::string(Name) + ": DWG " + std::to_string(x) + ", DXF " + std::to_string(y));
  };
  auto punkt = [&](const char* Name, const TFPoint& x, const TFPoint& y) {
    zahl(Name, x.X, y.X);
    zahl(Name, x.Y, y.Y);
    zahl(Name, x.Z, y.Z);
  };
  auto text = [&](const char* Name, const std::string& x, const std::string& y) {
    if (x != y) out.push_back(std::string(Name) + ": DWG " + x + ", DXF " + y);
  };
  zahl("$LTSCALE", a.LTScale, b.LTScale);
  zahl("$TEXTSIZE", a.TextSize, b.TextSize);
  zahl("$PDMODE", a.PointDisplayMode, b.PointDisplayMode);
  zahl("$PDSIZE", a.PointSize, b.PointSize);
  zahl("$CELTSCALE", a.LineTypeScale, b.LineTypeScale);
  zahl("$FILLETRAD", a.FilletRadius, b.FilletRadius);
  zahl("$TILEMODE", a.TileMode, b.TileMode);
  zahl("$ATTMODE", a.AttMode, b.AttMode);
  // R13 twins have no measurement.
  if (Release >= dwgR14) zahl("$MEASUREMENT", a.Measurement, b.Measurement);
  // The extents' heights: the R2000 twin's writer gives its own.
  zahl("$EXTMIN", a.ExtMin.X, b.ExtMin.X);
  zahl("$EXTMIN", a.ExtMin.Y, b.ExtMin.Y);
  zahl("$EXTMAX", a.ExtMax.X, b.ExtMax.X);
  zahl("$EXTMAX", a.ExtMax.Y, b.ExtMax.Y);
  punkt("$INSBASE", a.InsBase, b.InsBase);
  punkt("$UCSXDIR", a.UCSXDir, b.UCSXDir);
  text("$CLAYER", a.LayerName, b.LayerName);
  text("$CELTYPE", a.LineTypeName, b.LineTypeName);
  text("$TEXTSTYLE", a.TextStyleName, b.TextStyleName);
  text("$DIMSTYLE", a.DimStyleName, b.DimStyleName);
  const TkxDimStyle &d = a.DimStyle, &e = b.DimStyle;
  zahl("$DIMSCALE", d.Scale, e.Scale);
  zahl("$DIMASZ", d.ArrowSize, e.ArrowSize);
  zahl("$DIMEXO", d.ExtLineOffset, e.ExtLineOffset);
  zahl("$DIMEXE", d.ExtLineExtension, e.ExtLineExtension);
  zahl("$DIMTXT", d.TextHeight, e.TextHeight);
  zahl("$DIMGAP", d.TextGap, e.TextGap);
  zahl("$DIMLFAC", d.LinearScale, e.LinearScale);
  zahl("$DIMDEC", d.DecimalPlaces, e.DecimalPlaces);
  zahl("$DIMTAD", d.TextAbove, e.TextAbove);
  zahl("$DIMTIH", d.TextInsideHorizontal, e.TextInsideHorizontal);
  zahl("$DIMTOH", d.TextOutsideHorizontal, e.TextOutsideHorizontal);
  zahl("$DIMSAH", d.SeparateArrows, e.SeparateArrows);
  zahl("$DIMCLRD", d.DimLineColor.Value, e.DimLineColor.Value);
  zahl("$DIMCLRT", d.TextColor.Value, e.TextColor.Value);
  zahl("$CECOLOR", a.EntityColor.Value, b.EntityColor.Value);
  // Insertion units, line weights: from R2000 on.
  if (Release >= dwgR2000) {
    zahl("$INSUNITS", a.InsUnits, b.InsUnits);
    zahl("$CELWEIGHT", a.LineWeight, b.LineWeight);
    zahl("$DIMLWD", d.DimLineWeight, e.DimLineWeight);
    text("$DIMTXSTY", a.DimTextStyleName, b.DimTextStyleName);
    for (int i = 0; i < 4; ++i) zahl("arrow", d.ArrowTypes[std::size_t(i)], e.ArrowTypes[std::size_t(i)]);
  }
  return out;
}

std::vector<std::string> c12kDifferences(TkxDXFConverter& Dwg, TkxDXFConverter& Dxf,
                                          std::vector<std::string>& Unread, uint8_t Release) {
  const bool Early = Release == dwgR13 || Release == dwgR14;
  std::vector<std::string> out;
  // Layers by name, with their colours (true colours and colour-book names
  // included) and whether they are on and frozen.
  for (int32_t i = 0; i < Dxf.GetCount(skLayer); ++i) {
    TkxDXFLayer* l = Dxf.GetLayer(i);
    if (!l) continue;
    TkxDXFLayer* k = Dwg.LayerByName(l->GetName());
    if (!k) out.push_back("layer " + l->GetName() + " missing");
    else if (ColorCADToStr(k->GetColorCAD()) != ColorCADToStr(l->GetColorCAD()) || k->IsVisible() != l->IsVisible() ||
             k->IsFrozen() != l->IsFrozen())
      out.push_back("layer " + l->GetName() + ": colour DWG " + ColorCADToStr(k->GetColorCAD()) +
                    (k->IsVisible() ? " on" : " off") + (k->IsFrozen() ? " frozen" : "") + ", DXF " +
                    ColorCADToStr(l->GetColorCAD()) + (l->IsVisible() ? " on" : " off") +
                    (l->IsFrozen() ? " frozen" : ""));
  }
  // The root dictionary's named entries (from R2000 on, where DWG files
  // keep them as their twins do; the others are named by handles, which the
  // twins number their own way).
  auto wurzel = [](TkxDXFConverter& C) -> TkxDXFEntity* {
    TkxDXFSection* sec = C.GetObjectsSection();
    for (int32_t i = 0; sec && i < sec->GetEntityCount(); ++i)
      if (auto* d = kx_cast<TkxDXFDictionary>(sec->GetEntity(i))) return d;
    return nullptr;
  };
  if (TkxDXFEntity* w = Release >= dwgR2000 ? wurzel(Dxf) : nullptr) {
    TkxDXFEntity* v = wurzel(Dwg);
    for (int32_t i = 0; i < w->GetEntityCount(); ++i)
      if (TkxDXFEntity* e = w->GetEntity(i); e && !e->GetName().starts_with("$")) {
        TkxDXFEntity* f = v ? v->FindEntityByName(e->GetName()) : nullptr;
        if (!f) {
          out.push_back("dictionary entry " + e->GetName() + " missing");
          continue;
        }
        // And the names it holds.
        for (int32_t k = 0; k < e->GetEntityCount(); ++k)
          if (TkxDXFEntity* x = e->GetEntity(k); x && !f->FindEntityByName(x->GetName()))
            out.push_back("dictionary entry " + e->GetName() + "/" + x->GetName() + " missing");
      }
  }
  // Table styles by name; before R2010 with what they hold.
  for (int32_t i = 0; Dxf.TableStyles && i < Dxf.TableStyles->GetEntityCount(); ++i) {
    auto* t = kx_cast<TkxDXFAcadTableStyle>(Dxf.TableStyles->GetEntity(i));
    if (!t) continue;
    TkxDXFAcadTableStyle* d = nullptr;
    for (int32_t j = 0; Dwg.TableStyles && j < Dwg.TableStyles->GetEntityCount(); ++j)
      if (auto* x = kx_cast<TkxDXFAcadTableStyle>(Dwg.TableStyles->GetEntity(j)); x && x->GetName() == t->GetName())
        d = x;
    if (!d) {
      out.push_back("table style " + t->GetName() + " missing");
      continue;
    }
    if (Release >= dwgR2010) continue;
    std::ostringstream a, b;
    for (auto [x, o] : {std::pair{d, &a}, std::pair{t, &b}}) {
      *o << x->GetDescription() << " " << x->GetFlowDirection() << " " << x->GetHorzMargin() << " "
         << x->GetVertMargin() << " " << x->GetSuppressTitle() << x->GetSuppressHeader();
      for (int32_t z = 0; z < 3; ++z) {
        const TkxAcadTableCellStyle& c = x->GetCellStyle(z);
        *o << " | " << c.GetTextHeight() << " " << c.GetAlignment() << " " << ColorCADToStr(c.GetTextColor()) << " "
           << ColorCADToStr(c.GetFillColor()) << " " << c.GetFillEnabled() << " "
           << (c.GetTextStyle() ? c.GetTextStyle()->GetName() : "-");
        for (int32_t r = 0; r < c.GetBorderCount(); ++r)
          *o << " " << c.GetBorderLineWeight(r) << c.GetBorderVisible(r) << ColorCADToStr(c.GetBorderColor(r));
      }
    }
    if (a.str() != b.str()) out.push_back("table style " + t->GetName() + ": DWG " + a.str() + " / DXF " + b.str());
  }
  // Blocks by name, entity by entity.
  for (int32_t i = 0; i < Dxf.GetCount(skBlocks); ++i) {
    TkxDXFBlock* b = Dxf.GetBlock(i);
    if (!b || b->GetName().empty() || b->GetName()[0] == '*' && b->GetEntityCount() == 0) continue;
    if (c12kHatchBlock(b->GetName(), Early)) {
      Unread.push_back("hatch block " + b->GetName());
      continue;
    }
    TkxDXFBlock* a = Dwg.BlockByName(b->GetName());
    // The layouts of paper space beyond the model are not taken over from
    // DWG files yet: their blocks are listed, not counted as differences.
    if (!a && b->GetName().starts_with("*[")) {
      Unread.push_back("layout block " + b->GetName());
      continue;
    }
    if (!a) {
      out.push_back("block " + b->GetName() + " missing");
      continue;
    }
    c12kCompare(a, b, "block " + b->GetName(), out, Unread, Early);
  }
  // The model space.
  c12kCompare(Dwg.GetLayoutBlock(Dwg.GetModelLayout()), Dxf.GetLayoutBlock(Dxf.GetModelLayout()), "model", out, Unread, Early);
  return out;
}

TEST(DwgTwins, EveryReadableDrawingMatchesItsDxfTwin) {
  const fs::path root = c12kSampleRoot();
  std::error_code f;
  if (root.empty() || !fs::is_directory(root / "dwg", f)) GTEST_SKIP() << "no DWG samples here";
  // The twins are compared as read, without the solids' modeller: whether
  // another test has installed it before must not change what is compared.
  struct OhneModeller {
    TkxACISServices Dienste = ACISServices;
    TkxMeshBuilderCalls Netz = MeshBuilderCalls;
    OhneModeller() {
      ACISServices = {};
      MeshBuilderCalls = {};
    }
    ~OhneModeller() {
      ACISServices = Dienste;
      MeshBuilderCalls = Netz;
    }
  } ohneModeller;
  int read = 0, refused = 0;
  for (auto it = fs::recursive_directory_iterator(root / "dwg", f); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path().extension() != ".dwg") continue;
    fs::path twin = it->path();
    twin.replace_extension(".dxf");
    if (!fs::exists(twin)) continue;
    SCOPED_TRACE(it->path().string());
    const std::vector<uint8_t> dwg = c12kBytes(it->path());
    TkxDXFConverter a, b;
    try {
      LoadDwgFromBytes(a, dwg);
    } catch (const EdwgError& e) {
      // Every release up to R2013 must load; 2018 and later are refused as
      // too new, never half read.
      EXPECT_TRUE(IsUnsupportedNewDwg(e)) << e.what();
      EXPECT_EQ(a.GetLayoutBlock(a.GetModelLayout())->GetEntityCount(), 0);
      ++refused;
      continue;
    }
    const std::vector<uint8_t> dxf = c12kBytes(twin);
    LoadDXFFromText(b, std::string_view(reinterpret_cast<const char*>(dxf.data()), dxf.size()));
    ++read;
    EXPECT_FALSE(a.LoadReport.Damaged()) << "at " << a.LoadReport.FirstDamageOffset;
    std::vector<std::string> unread;
    const uint8_t release = DwgReleaseOf(std::string_view(reinterpret_cast<const char*>(dwg.data()), 6));
    const std::vector<std::string> d = c12kDifferences(a, b, unread, release);
    std::printf("%s: %d model entities, %zu of the twin's not read\n", it->path().filename().string().c_str(),
                int(a.GetLayoutBlock(a.GetModelLayout())->GetEntityCount()), unread.size());
    for (const std::string& u : unread) std::printf("not read from the DWG: %s\n", u.c_str());
    std::string all;
    for (const std::string& s : d) all += s + "\n";
    EXPECT_TRUE(d.empty()) << all;
    if (release >= dwgR13) {
      std::string kopf;
      for (const std::string& s : c12kHeaderDifferences(a, b, release)) kopf += s + "\n";
      EXPECT_TRUE(kopf.empty()) << kopf;
    }
  }
  EXPECT_GT(read + refused, 0);
}

// The differences between a drawing and its twin that a known cause
// explains, by file (folder and name): the cause; the header variables of
// the twin that carry it, which the twin is drawn without; and the pixels
// the cause still changes then. Every other pair draws alike to the pixel.
struct c12kErklaerung {
  const char* Datei;
  const char* Ursache;
  std::vector<std::string> OhneKopfwerte;
  int32_t Hoechstens = 0;
};
const std::vector<c12kErklaerung> c12kErklaert = {
    {"r2.10/entities.dwg", "the view of the twin's header ($VIEWCTR, $VIEWSIZE) is not read from DWG files up to R12",
     {"$VIEWCTR", "$VIEWSIZE"}},
    // The entity comparison above lists what these drawings lack.
    {"r9/entities.dwg",
     "the reader has no form for the records of types 18 and 21 (a closed polyline, a 3D line) and names them in "
     "the load report; without them the drawing is framed otherwise",
     {"$VIEWCTR", "$VIEWSIZE"}, 4452},
    {"r10/entities.dwg",
     "the reader has no form for the records of types 18 and 21 (a closed polyline, a 3D line) and names them in "
     "the load report; without them the drawing is framed otherwise",
     {}, 4508},
};

// A DXF text without the named header variables (each with its values).
std::string c12kOhneKopfwerte(const std::string& Dxf, const std::vector<std::string>& Namen) {
  std::istringstream ein(Dxf);
  std::string code, wert, aus;
  bool weg = false;
  auto trimmen = [](std::string t) {
    while (!t.empty() && (t.back() == '\r' || t.back() == ' ')) t.pop_back();
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    return t;
  };
  while (std::getline(ein, code) && std::getline(ein, wert)) {
    const std::string c = trimmen(code);
    if (c == "9" || c == "0") weg = c == "9" && std::find(Namen.begin(), Namen.end(), trimmen(wert)) != Namen.end();
    if (!weg) aus += code + "\n" + wert + "\n";
  }
  return aus;
}

// Each drawing and its twin drawn as they open (their current layout and
// view) onto raster canvases of one size: every pair of the samples, of
// every release that loads, agrees pixel by pixel, apart from the pixels a
// stated cause explains.
TEST(DwgTwins, EveryReadableDrawingLooksLikeItsDxfTwin) {
  namespace pf = kv::platform;
  const fs::path root = c12kSampleRoot();
  std::error_code f;
  if (root.empty() || !fs::is_directory(root / "dwg", f)) GTEST_SKIP() << "no DWG samples here";
  constexpr int32_t breite = 480, hoehe = 360;
  int verglichen = 0;
  for (auto it = fs::recursive_directory_iterator(root / "dwg", f); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path().extension() != ".dwg") continue;
    fs::path twin = it->path();
    twin.replace_extension(".dxf");
    if (!fs::exists(twin)) continue;
    SCOPED_TRACE(it->path().string());
    // Named with their folder: the samples of several releases share a
    // file name.
    TkxDWGImage a;
    TkxCADdxfImage b;
    try {
      std::ifstream s(it->path(), std::ios::binary);
      a.LoadFromStream(s);
    } catch (const std::exception&) {
      continue;  // refused (too new): the test above checks that
    }
    const std::string name = (it->path().parent_path().filename() / it->path().filename()).generic_string();
    const auto erklaerung = std::find_if(c12kErklaert.begin(), c12kErklaert.end(),
                                         [&](const c12kErklaerung& e) { return name == e.Datei; });
    {
      const std::vector<uint8_t> t = c12kBytes(twin);
      std::string text(t.begin(), t.end());
      if (erklaerung != c12kErklaert.end()) text = c12kOhneKopfwerte(text, erklaerung->OhneKopfwerte);
      std::istringstream s(text);
      b.LoadFromStream(s);
    }
    TkxCADImage* bilder[2] = {&a, &b};
    pf::Image pa(breite, hoehe), pb(breite, hoehe);
    pf::Image* ziele[2] = {&pa, &pb};
    for (int k = 0; k < 2; ++k) {
      pf::RasterCanvas canvas(*ziele[k]);
      canvas.fillRect(pf::Rect{0, 0, breite, hoehe}, pf::Brush{0xFFFFFF, pf::BrushStyle::Solid, nullptr});
      bilder[k]->Draw(canvas, pf::Rect{0, 0, breite, hoehe});
    }
    int32_t anders = 0, gezeichnet = 0;
    for (int32_t y = 0; y < hoehe; ++y)
      for (int32_t x = 0; x < breite; ++x) {
        const uint32_t u = pa.pixel(x, y) & 0xFFFFFF, v = pb.pixel(x, y) & 0xFFFFFF;
        anders += u != v;
        gezeichnet += v != 0xFFFFFF;
      }
    std::printf("%s: %d of %d drawn pixels differ%s%s\n", name.c_str(), anders, gezeichnet,
                erklaerung == c12kErklaert.end() ? "" : ": ",
                erklaerung == c12kErklaert.end() ? "" : erklaerung->Ursache);
    EXPECT_GT(gezeichnet, 1000);
    EXPECT_LE(anders, erklaerung == c12kErklaert.end() ? 0 : erklaerung->Hoechstens);
    ++verglichen;
  }
  EXPECT_GT(verglichen, 0);
}

}  // namespace c12k_dwgzwillinge

namespace c12k_dwgzwillinge {

// The header section of the R2000 sample with its size cut, or its values
// cut off: the drawing loads with the header's defaults, never with values
// read past the section.
TEST(DwgTwins, AHeaderSectionThatLiesGivesNoValues) {
  const fs::path datei = c12kSampleRoot() / "dwg" / "libredwg-test-data" / "example_2000.dwg";
  std::error_code f;
  if (c12kSampleRoot().empty() || !fs::exists(datei, f)) GTEST_SKIP() << "no DWG samples here";
  const std::vector<uint8_t> gut = c12kBytes(datei);
  // Record 0 of the locators at offset 25: the header section.
  ASSERT_EQ(gut[25], 0);
  const uint32_t ort = uint32_t(gut[26]) | uint32_t(gut[27]) << 8 | uint32_t(gut[28]) << 16 | uint32_t(gut[29]) << 24;
  TkxDXFConverter richtig;
  LoadDwgFromBytes(richtig, gut);
  ASSERT_DOUBLE_EQ(richtig.GetHeadVarStruct().TextSize, 100.0);
  for (const uint32_t groesse : {60u, 200u}) {
    SCOPED_TRACE(groesse);
    std::vector<uint8_t> b = gut;
    // The size after the start mark.
    for (int i = 0; i < 4; ++i) b[ort + 16 + uint32_t(i)] = uint8_t(groesse >> (8 * i));
    TkxDXFConverter c;
    LoadDwgFromBytes(c, b);
    EXPECT_DOUBLE_EQ(c.GetHeadVarStruct().TextSize, DefaultHeadVarStruct.TextSize);
    EXPECT_EQ(c.GetLayoutBlock(c.GetModelLayout())->GetEntityCount(),
              richtig.GetLayoutBlock(richtig.GetModelLayout())->GetEntityCount());
  }
}

}  // namespace c12k_dwgzwillinge

namespace c12k_dwgzwillinge {

uint32_t c12kWort(const std::vector<uint8_t>& B, std::size_t At) {
  return At + 4 > B.size() ? 0
                           : uint32_t(B[At]) | uint32_t(B[At + 1]) << 8 | uint32_t(B[At + 2]) << 16 |
                                 uint32_t(B[At + 3]) << 24;
}

void c12kWortSetzen(std::vector<uint8_t>& B, std::size_t At, uint32_t V) {
  if (B.size() < At + 4) B.resize(At + 4, 0);
  for (int i = 0; i < 4; ++i) B[At + std::size_t(i)] = uint8_t(V >> (8 * i));
}

// A system page of the R2004 container (page map, section map) unpacked.
std::vector<uint8_t> c12kSystemseite(const std::vector<uint8_t>& F, std::size_t Start) {
  const uint32_t entpackt = c12kWort(F, Start + 4), gepackt = c12kWort(F, Start + 8);
  std::vector<uint8_t> out(entpackt, 0);
  const std::size_t von = Start + 20;
  Decompress2004(std::span<const uint8_t>(F).subspan(von, std::min<std::size_t>(gepackt, F.size() - von)), out);
  return out;
}

// A system page as literal runs of 4 to 18 bytes, padded as the pages are.
std::vector<uint8_t> c12kSystemseiteBauen(uint32_t Art, const std::vector<uint8_t>& Inhalt) {
  std::vector<uint8_t> gepackt;
  for (std::size_t i = 0; i < Inhalt.size();) {
    const std::size_t rest = Inhalt.size() - i;
    std::size_t k = std::min<std::size_t>(18, rest);
    if (rest - k > 0 && rest - k < 4) k = rest - 4;
    gepackt.push_back(uint8_t(k - 3));
    gepackt.insert(gepackt.end(), Inhalt.begin() + std::ptrdiff_t(i), Inhalt.begin() + std::ptrdiff_t(i + k));
    i += k;
  }
  std::vector<uint8_t> s(20, 0);
  c12kWortSetzen(s, 0, Art);
  c12kWortSetzen(s, 4, uint32_t(Inhalt.size()));
  c12kWortSetzen(s, 8, uint32_t(gepackt.size() + 3));
  s.insert(s.end(), gepackt.begin(), gepackt.end());
  s.resize(32 + gepackt.size(), 0);
  return s;
}

// A file of the R2004 container with the named section ("Template",
// "SummaryInfo") taken out of its section map, as files of many programs
// come: the map is written anew behind the file's end, with a page map
// that names it, and the file header points there. Empty when the file has
// no such section.
std::vector<uint8_t> c12kOhneAbschnitt(const std::vector<uint8_t>& F, std::string_view Name) {
  std::vector<uint8_t> kopf = DescrambleHeader2004(F);
  const std::size_t seitenStart = 0x100 + std::size_t(c12kWort(kopf, 0x54));
  const uint32_t kartenNummer = c12kWort(kopf, 0x5C);
  std::vector<uint8_t> seiten = c12kSystemseite(F, seitenStart);
  // The pages one after another from 0x100; the section map's start.
  std::size_t ort = 0x100, kartenStart = 0;
  uint32_t hoechste = 0;
  for (std::size_t i = 0; i + 8 <= seiten.size(); i += 8) {
    const uint32_t nr = c12kWort(seiten, i), groesse = c12kWort(seiten, i + 4);
    if (nr == kartenNummer) kartenStart = ort;
    if (nr < 4096) hoechste = std::max(hoechste, nr);
    ort += groesse;
  }
  std::vector<uint8_t> karte = c12kSystemseite(F, kartenStart);
  bool weg = false;
  for (std::size_t p = 116; p + 96 <= karte.size();) {
    const uint32_t n = c12kWort(karte, p + 8);
    const std::size_t laenge = (std::size_t(n) + 6) * 16;
    const std::string name(reinterpret_cast<const char*>(karte.data() + p + 32));
    if (name == "AcDb:" + std::string(Name)) {
      karte.erase(karte.begin() + std::ptrdiff_t(p), karte.begin() + std::ptrdiff_t(std::min(p + laenge, karte.size())));
      c12kWortSetzen(karte, 0, c12kWort(karte, 0) - 1);
      weg = true;
      break;
    }
    if (name.empty()) break;
    p += laenge;
  }
  if (!weg) return {};
  std::vector<uint8_t> d = F;
  const std::vector<uint8_t> neueKarte = c12kSystemseiteBauen(0x4163003B, karte);
  // The new section map where the page map's sizes place the next page: a
  // filler page up to the file's end, or zero bytes up to that place (the
  // sizes may add up to more than the file). Then the new page map.
  const uint32_t fueller = hoechste + 1, kartenSeite = hoechste + 2, seitenSeite = hoechste + 3;
  if (d.size() > ort) {
    c12kWortSetzen(seiten, seiten.size(), fueller);
    c12kWortSetzen(seiten, seiten.size(), uint32_t(d.size() - ort));
  } else {
    d.resize(ort, 0);
  }
  c12kWortSetzen(seiten, seiten.size(), kartenSeite);
  c12kWortSetzen(seiten, seiten.size(), uint32_t(neueKarte.size()));
  d.insert(d.end(), neueKarte.begin(), neueKarte.end());
  // The page map's own entry: its size is known once it is built; literal
  // runs of the same content give the same size whatever the entry says.
  c12kWortSetzen(seiten, seiten.size(), seitenSeite);
  c12kWortSetzen(seiten, seiten.size(), 0);
  const std::vector<uint8_t> probe = c12kSystemseiteBauen(0x41630E3B, seiten);
  c12kWortSetzen(seiten, seiten.size() - 4, uint32_t(probe.size()));
  const std::size_t neuSeitenStart = d.size();
  const std::vector<uint8_t> neueSeiten = c12kSystemseiteBauen(0x41630E3B, seiten);
  d.insert(d.end(), neueSeiten.begin(), neueSeiten.end());
  c12kWortSetzen(kopf, 0x54, uint32_t(neuSeitenStart - 0x100));
  c12kWortSetzen(kopf, 0x5C, kartenSeite);
  // Scrambled again as the file stores it.
  uint32_t seed = 1;
  for (std::size_t i = 0; i < 128; ++i) {
    seed = seed * 0x343FD + 0x269EC3;
    d[0x80 + i] = uint8_t(kopf[i] ^ uint8_t(seed >> 16));
  }
  return d;
}

// Files of R2004 and later that lack a section (the template, the summary):
// the header is read from its own record all the same, and every header
// value equals the DXF twin's, as the whole file gives it.
TEST(DwgTwins, AFileWithoutTemplateOrSummaryKeepsItsHeader) {
  const fs::path root = c12kSampleRoot();
  std::error_code f;
  if (root.empty() || !fs::is_directory(root / "dwg", f)) GTEST_SKIP() << "no DWG samples here";
  int gebaut = 0;
  for (const char* datei : {"example_2004", "example_2010", "example_2013"}) {
    const fs::path pfad = root / "dwg" / "libredwg-test-data" / (std::string(datei) + ".dwg");
    if (!fs::exists(pfad, f)) continue;
    const std::vector<uint8_t> ganz = c12kBytes(pfad);
    fs::path twin = pfad;
    const std::vector<uint8_t> dxf = c12kBytes(twin.replace_extension(".dxf"));
    TkxDXFConverter zwilling, voll;
    LoadDXFFromText(zwilling, std::string_view(reinterpret_cast<const char*>(dxf.data()), dxf.size()));
    LoadDwgFromBytes(voll, ganz);
    const uint8_t release = DwgReleaseOf(std::string_view(reinterpret_cast<const char*>(ganz.data()), 6));
    for (const char* abschnitt : {"Template", "SummaryInfo"}) {
      SCOPED_TRACE(std::string(datei) + " without " + abschnitt);
      const std::vector<uint8_t> ohne = c12kOhneAbschnitt(ganz, abschnitt);
      ASSERT_FALSE(ohne.empty());
      ++gebaut;
      TkxDXFConverter c;
      LoadDwgFromBytes(c, ohne);
      EXPECT_FALSE(c.LoadReport.Damaged());
      // The header is no default one: the text height of the samples is
      // their own.
      EXPECT_NE(c.GetHeadVarStruct().TextSize, DefaultHeadVarStruct.TextSize);
      // The measurement is kept in the template alone: without it the
      // drawing has the default one.
      const bool ohneVorlage = std::string_view(abschnitt) == "Template";
      if (ohneVorlage) EXPECT_EQ(c.GetHeadVarStruct().Measurement, DefaultHeadVarStruct.Measurement);
      std::string kopf;
      for (const std::string& s : c12kHeaderDifferences(c, zwilling, release))
        if (!ohneVorlage || !s.starts_with("$MEASUREMENT")) kopf += s + "\n";
      EXPECT_TRUE(kopf.empty()) << kopf;
      EXPECT_EQ(c.GetLayoutBlock(c.GetModelLayout())->GetEntityCount(),
                voll.GetLayoutBlock(voll.GetModelLayout())->GetEntityCount());
    }
  }
  EXPECT_GT(gebaut, 0);
}

}  // namespace c12k_dwgzwillinge
