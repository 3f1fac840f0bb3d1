// The SVG reader on small documents: what each element makes in the entity
// model, where it lies in the drawing (the walk through the SVG entities
// with their matrices) and in which colour, the style cascade, groups, use,
// symbols, texts, gradients, clip paths and pictures, and hostile documents.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cad/entities/base/kxxmlparser.h"
#include "cad/entities/base/kxzip.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxfills.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxpolypolygon.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/model/kxextdata.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxtables.h"
#include "cad/fonts/kxfontfaces.h"
#include "cad/fonts/kxglyphs.h"
#include "cad/readers/svg/svgimage.h"
#include "cad/readers/svg/svgreader.h"
#include "cadbildpunkte.h"
#include "svgabdruecke.h"
#include "platform/rastercanvas.h"
#include "shellwort.h"

namespace c11s_svglesen {

using namespace kv::cad;

// One drawn entity as the drawing shows it: its kind, colour (0x00BBGGRR,
// or -1 for by block), line weight and points in drawing coordinates.
struct Teil {
  std::string Art;
  int32_t Farbe = 0;
  double Strich = 0;
  std::vector<TFPoint> Punkte;
  std::string Text;
  bool Sichtbar = true;
  const TkxDXFEntity* Objekt = nullptr;
};

int32_t farbe(const TkxDXFEntity* e) {
  const TkxColorCAD c = e->GetColorCAD();
  if (c.Kind == 0 && c.Value == 0) return -1;
  return c.Kind == 1 ? c.Value : ColorCADToRGB(c, nullptr);
}

void sammeln(const TkxDXFEntity* E, const TFMatrix& M, bool Sichtbar, std::vector<Teil>& Out, int Tiefe = 0) {
  ASSERT_LT(Tiefe, 400);
  if (auto* c = kx_cast<TkxSVGContainer>(const_cast<TkxDXFEntity*>(E))) {
    const TFMatrix m = SvgMultiply(c->GetMatrix(), M);
    const bool s = Sichtbar && c->GetVisible();
    for (int32_t i = 0; i < c->GetContentCount(); ++i) sammeln(c->GetContent(i), m, s, Out, Tiefe + 1);
    return;
  }
  Teil t;
  t.Objekt = E;
  t.Farbe = farbe(E);
  t.Strich = E->GetLineWeight();
  t.Sichtbar = Sichtbar && E->GetVisible();
  if (auto* x = kx_cast<TkxDXFText>(const_cast<TkxDXFEntity*>(E))) {
    t.Art = "Text";
    t.Text = x->GetText();
    t.Punkte.push_back(SvgTransform(x->GetPoint(), M));
  } else if (auto* pp = kx_cast<TkxCADFill>(const_cast<TkxDXFEntity*>(E))) {
    t.Art = "Verlauf";
    (void)pp;
  } else if (auto* pp = kx_cast<TkxCADPolyPolygon>(const_cast<TkxDXFEntity*>(E))) {
    t.Art = "Fläche";
    for (int32_t k = 0; k < pp->GetPolygonCount(); ++k)
      for (const TF2DPoint p : pp->GetLoop(k)) t.Punkte.push_back(SvgTransform({p.X, p.Y, 0}, M));
  } else if (auto* im = kx_cast<TkxDXFImageEnt>(const_cast<TkxDXFEntity*>(E))) {
    t.Art = "Bild";
    t.Punkte.push_back(SvgTransform(im->Point, M));
  } else if (auto* p = kx_cast<TkxCADBasePolyline>(const_cast<TkxDXFEntity*>(E))) {
    t.Art = kx_cast<TkxDXFCircle>(const_cast<TkxDXFEntity*>(E)) ? "Kreis" : "Linie";
    for (int32_t i = 0; i < p->GetPointCount(); ++i) t.Punkte.push_back(SvgTransform(p->GetPoints().GetPoint(i), M));
  } else {
    t.Art = E->GetEntName();
  }
  Out.push_back(t);
}

struct Geladen {
  TkxSVGConverter C;
  std::string Fehler;
  std::vector<Teil> Teile;
};

std::unique_ptr<Geladen> laden(const std::string& Svg, const std::string& Ordner = {}) {
  auto g = std::make_unique<Geladen>();
  try {
    LoadSVGFromText(g->C, Svg, Ordner);
  } catch (const std::exception& e) {
    g->Fehler = e.what();
  }
  TkxDXFLayout* model = g->C.GetModelLayout();
  for (int32_t i = 0; model && i < model->GetEntityCount(); ++i)
    sammeln(model->GetEntity(i), IdentityMatrix, true, g->Teile);
  return g;
}

std::string svg(const std::string& Inhalt, const std::string& Kopf = "") {
  return "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" " + Kopf + ">" + Inhalt + "</svg>";
}

std::vector<const Teil*> art(const Geladen& G, const std::string& A) {
  std::vector<const Teil*> r;
  for (const Teil& t : G.Teile)
    if (t.Art == A) r.push_back(&t);
  return r;
}

TFRect kasten(const Teil& T) {
  TFRect b{1e300, -1e300, 0, -1e300, 1e300, 0};
  for (const TFPoint& p : T.Punkte) {
    b.Left = std::min(b.Left, p.X);
    b.Right = std::max(b.Right, p.X);
    b.Top = std::max(b.Top, p.Y);
    b.Bottom = std::min(b.Bottom, p.Y);
  }
  return b;
}

void erwarteKasten(const Teil& T, double L, double B, double R, double O, const std::string& was) {
  const TFRect b = kasten(T);
  EXPECT_NEAR(b.Left, L, 1e-6) << was;
  EXPECT_NEAR(b.Bottom, B, 1e-6) << was;
  EXPECT_NEAR(b.Right, R, 1e-6) << was;
  EXPECT_NEAR(b.Top, O, 1e-6) << was;
}

std::vector<uint8_t> GZipTestData(const std::string& Data) {
  z_stream zs{};
  deflateInit2(&zs, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
  std::vector<uint8_t> out(deflateBound(&zs, uLong(Data.size())) + 32);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data.data()));
  zs.avail_in = uInt(Data.size());
  zs.next_out = out.data();
  zs.avail_out = uInt(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

constexpr int32_t Rot = 0x0000FF, Blau = 0xFF0000, Gruen = 0x008000;

TEST(SvgLesen, LeererTextUndLeeresDokument) {
  auto a = laden("");
  EXPECT_EQ(a->Fehler, "");
  EXPECT_TRUE(a->Teile.empty());
  auto b = laden(svg(""));
  EXPECT_EQ(b->Fehler, "");
  EXPECT_TRUE(b->Teile.empty());
}

TEST(SvgLesen, FormenWerdenFlaechenUndUmrisse) {
  // The outermost svg element turns Y up.
  auto g = laden(svg("<rect x='10' y='20' width='30' height='40' fill='red'/>"
                     "<rect x='0' y='0' width='5' height='5' fill='none' stroke='blue' stroke-width='2'/>"
                     "<circle cx='50' cy='50' r='10' fill='#00f' stroke='green'/>"
                     "<ellipse cx='0' cy='0' rx='0' ry='4'/>"
                     "<line x1='0' y1='0' x2='10' y2='0' stroke='none' fill='red'/>"
                     "<line x1='0' y1='0' x2='10' y2='0' stroke='none' fill='none'/>"
                     "<polyline points='0,0 10,0 10,10 5' stroke='red' fill='none'/>"
                     "<polygon points='1,1 1,1 1,1' fill='red' stroke='blue'/>"));
  ASSERT_EQ(g->Fehler, "");
  auto flaechen = art(*g, "Fläche");
  ASSERT_EQ(flaechen.size(), 3u);
  erwarteKasten(*flaechen[0], 10, -60, 40, -20, "rotes Rechteck");
  EXPECT_EQ(flaechen[0]->Farbe, Rot);
  EXPECT_EQ(flaechen[1]->Farbe, Blau);
  // Three equal points: a single point, closed again.
  EXPECT_EQ(flaechen[2]->Punkte.size(), 1u);
  auto linien = art(*g, "Linie");
  ASSERT_EQ(linien.size(), 4u);
  erwarteKasten(*linien[0], 0, -5, 5, 0, "blaues Rechteck");
  EXPECT_EQ(linien[0]->Farbe, Blau);
  EXPECT_EQ(linien[0]->Strich, 2);
  // A line without stroke takes its fill colour and weight 1.
  EXPECT_EQ(linien[1]->Farbe, Rot);
  EXPECT_EQ(linien[1]->Strich, 1);
  EXPECT_EQ(linien[2]->Punkte.size(), 3u);
  auto kreise = art(*g, "Kreis");
  ASSERT_EQ(kreise.size(), 1u);
  EXPECT_EQ(kreise[0]->Farbe, Gruen);
  erwarteKasten(*kreise[0], 40, -60, 60, -40, "Kreis");
  // The fill lies in the block before its outline.
  EXPECT_LT(flaechen[1] - &g->Teile[0], kreise[0] - &g->Teile[0]);
}

// An element's attributes read the same wherever they stand among others
// the reader does not know: the first few are coded once, later ones each
// time. The path's id lets a use element copy it.
TEST(SvgLesen, AttributeGeltenAnJederStelle) {
  auto element = [](int Vorher, const std::string& Art) {
    std::string fremde;
    for (int i = 0; i < Vorher; ++i) fremde += " data-f" + std::to_string(i) + "='x'";
    return "<path" + fremde + " ID='p' stroke='red' stroke-width='3' fill='none' d='M0 0 L10 0 L10 5'" + Art +
           " data-z='y'/><use href='#p' x='20'/>";
  };
  const auto gewohnt = laden(svg(element(0, "")));
  ASSERT_EQ(gewohnt->Fehler, "");
  ASSERT_EQ(gewohnt->Teile.size(), 2u);
  for (const int vorher : {1, 3, 4, 5, 7, 8, 12}) {
    SCOPED_TRACE(vorher);
    const auto g = laden(svg(element(vorher, "")));
    ASSERT_EQ(g->Fehler, "");
    ASSERT_EQ(g->Teile.size(), gewohnt->Teile.size());
    for (size_t i = 0; i < g->Teile.size(); ++i) {
      EXPECT_EQ(g->Teile[i].Art, gewohnt->Teile[i].Art);
      EXPECT_EQ(g->Teile[i].Farbe, gewohnt->Teile[i].Farbe);
      EXPECT_EQ(g->Teile[i].Strich, gewohnt->Teile[i].Strich);
      EXPECT_EQ(g->Teile[i].Punkte.size(), gewohnt->Teile[i].Punkte.size());
      for (size_t k = 0; k < g->Teile[i].Punkte.size() && k < gewohnt->Teile[i].Punkte.size(); ++k) {
        EXPECT_EQ(g->Teile[i].Punkte[k].X, gewohnt->Teile[i].Punkte[k].X);
        EXPECT_EQ(g->Teile[i].Punkte[k].Y, gewohnt->Teile[i].Punkte[k].Y);
      }
    }
  }
  EXPECT_EQ(gewohnt->Teile[0].Farbe, 0x0000FF);
  EXPECT_EQ(gewohnt->Teile[1].Punkte.at(0).X, gewohnt->Teile[0].Punkte.at(0).X + 20);
}

TEST(SvgLesen, RundeEckenTragenBoegen) {
  auto g = laden(svg("<rect width='20' height='10' rx='5' stroke='red' fill='none'/>"));
  auto l = art(*g, "Linie");
  ASSERT_EQ(l.size(), 1u);
  auto* p = kx_cast<TkxDXFPolyline>(const_cast<TkxDXFEntity*>(l[0]->Objekt));
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->GetVertexCount(), 8);
  for (int k : {1, 3, 5, 7}) EXPECT_NEAR(p->GetVertex(k)->Bulge, std::sqrt(2.0) - 1, 1e-9) << k;
  EXPECT_EQ(p->GetVertex(0)->Bulge, 0);
}

TEST(SvgLesen, KaskadeVonAttributStilblattUndStil) {
  const char* regeln =
      "<style>circle { fill: blue } polygon { fill: green } .a { stroke: red } .a { fill: red } "
      "rect.warn { fill: green } /* fill: black */ #x { fill: yellow }</style>";
  const struct {
    const char* Element;
    int32_t Fuellung;
  } faelle[] = {
      {"<circle r='1' cx='5' cy='5'/>", Blau},
      {"<circle r='1' cx='5' cy='5' fill='red'/>", Rot},
      {"<rect width='1' height='1' style='fill:red' fill='blue'/>", Blau},
      {"<rect width='1' height='1' fill='blue' style='fill:red'/>", Rot},
      {"<rect width='1' height='1' class='warn'/>", Gruen},
      {"<rect width='1' height='1' class='a'/>", Rot},
      {"<polygon points='0,0 1,0 1,1'/>", 0},
      {"<rect width='1' height='1' id='x'/>", 0},
      {"<g fill='red'><rect width='1' height='1'/></g>", Rot},
      {"<g fill='red'><rect width='1' height='1' fill='inherit'/></g>", Rot},
      {"<g fill='red'><g style='fill:blue'><rect width='1' height='1'/></g></g>", Blau},
  };
  for (const auto& f : faelle) {
    auto g = laden(svg(std::string(regeln) + f.Element));
    auto fl = art(*g, "Fläche");
    ASSERT_EQ(fl.size(), 1u) << f.Element;
    EXPECT_EQ(fl[0]->Farbe, f.Fuellung) << f.Element;
  }
  // Two rules of one selector: the one whose line sorts first (the fill).
  auto g = laden(svg(std::string(regeln) + "<rect width='1' height='1' class='a'/>"));
  EXPECT_TRUE(art(*g, "Linie").empty());
}

TEST(SvgLesen, AktuelleFarbeAusDerFarbeigenschaft) {
  const struct {
    const char* Element;
    int32_t Fuellung;
  } faelle[] = {
      {"<rect width='1' height='1' fill='currentColor'/>", 0},
      {"<rect width='1' height='1' fill='currentColor' color='red'/>", Rot},
      {"<rect width='1' height='1' style='fill:currentColor;color:#0000ff'/>", Blau},
      {"<g color='blue'><rect width='1' height='1' fill='currentColor'/></g>", Blau},
      {"<g color='blue' fill='currentColor'><rect width='1' height='1' color='red'/></g>", Rot},
      {"<g color='red'><rect width='1' height='1' color='currentColor' fill='currentColor'/></g>", Rot},
      {"<g color='red'><rect width='1' height='1' color='inherit' fill='CurrentColor'/></g>", Rot},
  };
  for (const auto& f : faelle) {
    auto g = laden(svg(f.Element));
    auto fl = art(*g, "Fläche");
    ASSERT_EQ(fl.size(), 1u) << f.Element;
    EXPECT_EQ(fl[0]->Farbe, f.Fuellung) << f.Element;
  }
  auto g = laden(svg("<g color='green'><line x1='0' y1='0' x2='5' y2='0' stroke='currentColor'/></g>"));
  auto li = art(*g, "Linie");
  ASSERT_EQ(li.size(), 1u);
  EXPECT_EQ(li[0]->Farbe, Gruen) << "strokes take the colour too";
}

TEST(SvgLesen, DeckkraftUndSichtbarkeit) {
  auto g = laden(svg("<rect width='1' height='1' fill='red' fill-opacity='0.5' opacity='0.5'/>"
                     "<rect width='1' height='1' fill='red' fill-opacity='0'/>"
                     "<g display='none'><rect width='1' height='1' stroke='red'/></g>"
                     "<g><rect width='1' height='1' stroke='red' visibility='hidden'/>"
                     "<rect width='1' height='1' stroke='blue' fill='none'/></g>"));
  auto fl = art(*g, "Fläche");
  ASSERT_EQ(fl.size(), 1u);
  EXPECT_EQ(uint32_t(fl[0]->Objekt->GetColorCAD().Value) >> 24, 191u);
  auto li = art(*g, "Linie");
  ASSERT_EQ(li.size(), 3u);
  EXPECT_FALSE(li[0]->Sichtbar);
  EXPECT_FALSE(li[1]->Sichtbar);
  EXPECT_TRUE(li[2]->Sichtbar);
}

// The picture "DXF/DWG als Bild" makes of spans and groups nested with
// visibility, display and a link is the one of the same letters and lines
// in flat spans, pixel for pixel.
TEST(SvgLesen, VerschachtelteSpannenZeichnenWasSieZeigenWieFlache) {
  const std::string verschachtelt = svgabdruecke::verschachtelteSpannen(), flach = svgabdruecke::flacheSpannen();
  std::vector<uint32_t> bilder[2];
  for (int k = 0; k < 2; ++k) {
    const std::filesystem::path datei =
        std::filesystem::temp_directory_path() / (k == 0 ? "c11s_svglesen_verschachtelt.svg" : "c11s_svglesen_flach.svg");
    std::ofstream(datei, std::ios::binary) << (k == 0 ? verschachtelt : flach);
    std::unique_ptr<TkxMetafilePicture> bild = LoadSVGPicture(datei.string());
    ASSERT_NE(bild, nullptr);
    bilder[k] = cadbildpunkte::bildpunkte(*bild, 400000, 160000);
    ASSERT_EQ(bilder[k].size(), 400u * 160u);
    std::filesystem::remove(datei);
  }
  EXPECT_TRUE(bilder[0] == bilder[1]);
  // The blue line is drawn, nothing red (colours as 0x00BBGGRR).
  const auto farbig = [&](auto passt) { return std::count_if(bilder[0].begin(), bilder[0].end(), passt); };
  EXPECT_GT(farbig([](uint32_t p) { return (p & 0xFF) < 64 && (p >> 8 & 0xFF) < 64 && (p >> 16 & 0xFF) > 192; }), 0);
  EXPECT_EQ(farbig([](uint32_t p) { return (p & 0xFF) > 192 && (p >> 8 & 0xFF) < 64 && (p >> 16 & 0xFF) < 64; }), 0);
}

TEST(SvgLesen, StrichelungenWerdenLinientypen) {
  auto g = laden(svg("<path d='M0 0 H10' stroke='red' stroke-dasharray='5,3,2'/>"
                     "<path d='M0 0 H10' stroke='red' stroke-dasharray='4 1'/>"
                     "<path d='M0 0 H10' stroke='red' stroke-dasharray='none'/>"));
  TkxDXFLineType* a = g->C.LineTypeByName("SVGType1");
  TkxDXFLineType* b = g->C.LineTypeByName("SVGType2");
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->GetLines()->GetCount(), 2);
  auto li = art(*g, "Linie");
  ASSERT_EQ(li.size(), 3u);
  EXPECT_EQ(li[0]->Objekt->GetLineType(), a);
  EXPECT_EQ(li[1]->Objekt->GetLineType(), b);
  EXPECT_NE(li[2]->Objekt->GetLineType(), a);
}

TEST(SvgLesen, VerschachtelteTransformationen) {
  auto g = laden(svg("<g transform='translate(100,0)'><g transform='scale(2)'>"
                     "<rect x='1' y='1' width='1' height='1' fill='red' transform='rotate(90)'/></g></g>"));
  auto fl = art(*g, "Fläche");
  ASSERT_EQ(fl.size(), 1u);
  // rotate(90) maps (1..2, 1..2) to (-2..-1, 1..2); scale 2, move 100, flip Y.
  erwarteKasten(*fl[0], 96, -4, 98, -2, "verschachtelt");
}

TEST(SvgLesen, GroesseUndBlickfeldDesSvgElements) {
  auto g = laden(svg("<rect x='10' y='10' width='80' height='80' fill='red'/>",
                     "width='50mm' height='50mm' viewBox='10 10 100 100'"));
  auto fl = art(*g, "Fläche");
  ASSERT_EQ(fl.size(), 1u);
  const double s = 50 * 96 / 25.4 / 100;
  erwarteKasten(*fl[0], 0, -80 * s, 80 * s, 0, "viewBox");
  // Per cent lengths are measured against the outermost size.
  auto p = laden(svg("<rect width='50%' height='10%' fill='red'/>", "width='200' height='100'"));
  auto f2 = art(*p, "Fläche");
  ASSERT_EQ(f2.size(), 1u);
  erwarteKasten(*f2[0], 0, -10, 100, 0, "Prozent");
}

TEST(SvgLesen, SeitenverhaeltnisDesBlickfelds) {
  // A square view box in a viewport twice as wide as high (and the other
  // way round): each align and meet or slice places the square elsewhere.
  const struct {
    const char* Wert;
    bool Hoch;
    double Links, Unten, Rechts, Oben;
  } faelle[] = {
      {"", false, 50, -100, 150, 0},                 // xMidYMid meet
      {"xMinYMin meet", false, 0, -100, 100, 0},
      {"xMaxYMax", false, 100, -100, 200, 0},
      {"xMidYMid slice", false, 0, -150, 200, 50},
      {"xMinYMax slice", false, 0, -100, 200, 100},
      {"none", false, 0, -100, 200, 0},
      {"xMidYMax meet", true, 0, -200, 100, -100},
      {"xMinYMin slice", true, 0, -200, 200, 0},
      {"xMaxYMid slice", true, -100, -200, 100, 0},
      {"xMinYMid", true, 0, -150, 100, -50},
  };
  for (const auto& f : faelle) {
    const std::string kopf = std::string(f.Hoch ? "width='100' height='200'" : "width='200' height='100'") +
                             " viewBox='0 0 10 10' preserveAspectRatio='" + f.Wert + "'";
    auto g = laden(svg("<rect width='10' height='10' fill='red'/>", kopf));
    auto fl = art(*g, "Fläche");
    ASSERT_EQ(fl.size(), 1u) << f.Wert;
    erwarteKasten(*fl[0], f.Links, f.Unten, f.Rechts, f.Oben, f.Wert);
  }
  // A symbol's own align places its content inside the use's box.
  auto g = laden(svg("<defs><symbol id='s' viewBox='0 0 10 10' preserveAspectRatio='xMaxYMid meet'>"
                     "<rect width='10' height='10' fill='red'/></symbol></defs>"
                     "<use href='#s' x='100' y='0' width='40' height='20'/>"));
  auto fl = art(*g, "Fläche");
  ASSERT_EQ(fl.size(), 1u);
  erwarteKasten(*fl[0], 120, -20, 140, 0, "use");
}

TEST(SvgLesen, UseVonSymbolMitBlickfeld) {
  auto g = laden(svg("<defs><symbol id='s' viewBox='0 0 10 10'><rect width='10' height='10'/></symbol></defs>"
                     "<use href='#s' x='100' y='0' width='20' height='40' fill='red'/>"
                     "<use xlink:href='#spaeter' fill='blue'/>"
                     "<use/>"
                     "<rect id='spaeter' x='1' y='1' width='1' height='1' fill='green'/>"));
  ASSERT_EQ(g->Fehler, "");
  auto fl = art(*g, "Fläche");
  ASSERT_EQ(fl.size(), 3u);
  // The smaller factor (2) at the use's position, centred in the use's
  // 20 x 40 box by default; the use's fill applies to content without its own.
  erwarteKasten(*fl[0], 100, -30, 120, -10, "Symbol");
  EXPECT_EQ(fl[0]->Farbe, Rot);
  // The later target is found by the resolving pass; its own fill stays.
  EXPECT_EQ(fl[1]->Farbe, Gruen);
  erwarteKasten(*fl[1], 1, -2, 2, -1, "spaeter");
  EXPECT_EQ(fl[2]->Farbe, Gruen);
}

TEST(SvgLesen, SymbolOhneUseUndSwitch) {
  auto g = laden(svg("<symbol id='s'><rect width='10' height='10' fill='red'/></symbol>"
                     "<switch><rect width='1' height='1' fill='blue'/><rect width='2' height='2' fill='red'/></switch>"
                     "<title>Titel<rect width='3' height='3' fill='red'/></title>"));
  auto fl = art(*g, "Fläche");
  ASSERT_EQ(fl.size(), 2u);
  EXPECT_FALSE(fl[0]->Sichtbar);
  EXPECT_TRUE(fl[1]->Sichtbar);
  EXPECT_EQ(fl[1]->Farbe, Blau);
}

TEST(SvgLesen, TexteUndSpannen) {
  auto g = laden(svg("<text x='10 20 30' y='5' fill='red'>abcd</text>"
                     "<text x='1' y='2'></text>"
                     "<text x='0' y='50' font-family=\"'Times New Roman', serif\" fill='none'>weg</text>"
                     "<text x='5' y='60'>&#65;&#x41;</text>"));
  auto t = art(*g, "Text");
  ASSERT_EQ(t.size(), 4u);
  const char* texte[] = {"a", "b", "cd"};
  const double xs[] = {10, 20, 30};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t[size_t(i)]->Text, texte[i]);
    EXPECT_NEAR(t[size_t(i)]->Punkte[0].X, xs[i], 1e-9);
    EXPECT_NEAR(t[size_t(i)]->Punkte[0].Y, -5, 1e-9);
    EXPECT_EQ(t[size_t(i)]->Farbe, Rot);
  }
  EXPECT_EQ(t[3]->Text, "\\U+0041\\U+0041");
}

// The family fontconfig's own tool matches for a name (as a renderer that
// hands the name to fontconfig draws it); empty without the tool.
// The family of the installed face a CAD text is drawn in.
std::string gezeichneteschrift(const TkxDXFText& T) {
  TkxTextGlyph* cache = TextGlyphs().GetGlyphCache(T.GetFont());
  if (!cache) return {};
  return fontfaces::FaceInfo(fontfaces::FaceFor(cache->GetLogFont())).Family;
}

// The font family as a file names it: a family of several words stays
// whole, as a value, quoted in either quote, in a style attribute, in a
// class rule, inherited, before other families and generic ones. The text's
// font is the first family of the list that is installed (a face name that
// stands for an installed family counts); a generic family is the family the
// system takes for it, as fontconfig matches it; a family that is not
// installed and has none after it stays and is drawn in the standard font.
// The Bitstream Vera families are drawn in their DejaVu twins; a name
// longer than a text's font name holds becomes the twin's name.
TEST(SvgLesen, SchriftfamilieGanz) {
  const struct {
    std::string Text;  // the text element, or what holds it
    const char* Familie;  // "fc:" and a name: the family fontconfig matches for it
    const char* Gezeichnet;  // the family of the face the texts are drawn in
  } faelle[] = {
      {"<text font-family='DejaVu Sans'>A</text>", "DejaVu Sans", "DejaVu Sans"},
      {"<text font-family=\"'DejaVu Sans'\">A</text>", "DejaVu Sans", "DejaVu Sans"},
      {"<text font-family='\"Liberation Serif\"'>A</text>", "Liberation Serif", "Liberation Serif"},
      {"<text font-family=\"'Times New Roman', Times, serif\">A</text>", "Times New Roman", "Liberation Serif"},
      {"<text font-family='  Bitstream Vera Sans , Arial'>A</text>", "Bitstream Vera Sans", "DejaVu Sans"},
      {"<text font-family='Liberation Serif,serif'>A</text>", "Liberation Serif", "Liberation Serif"},
      {"<text font-family='sans-serif'>A</text>", "fc:sans-serif", "fc:sans-serif"},
      {"<text font-family=\"'Weg, Plan'\">A</text>", "Weg, Plan", "Liberation Sans"},
      {"<text font-family=\"'Weg, Plan', Arial\">A</text>", "Arial", "Liberation Sans"},
      {"<text font-family='&quot;DejaVu Sans&quot;, serif'>A</text>", "DejaVu Sans", "DejaVu Sans"},
      {"<text style=\"font-family:'Times New Roman';fill:red\">A</text>", "Times New Roman", "Liberation Serif"},
      {"<text style='fill:red; font-family: DejaVu Sans Mono '>A</text>", "DejaVu Sans Mono", "DejaVu Sans Mono"},
      {"<text style='font-family:\"Liberation Serif\", serif'>A</text>", "Liberation Serif", "Liberation Serif"},
      {"<g font-family='Times New Roman'><text>A</text></g>", "Times New Roman", "Liberation Serif"},
      {"<style>.t { font-family: \"DejaVu Sans\", sans-serif }</style><text class='t'>A</text>", "DejaVu Sans",
       "DejaVu Sans"},
      {"<text font-family='DejaVu Sans'>A<tspan font-family='Liberation Serif'>B</tspan></text>",
       "DejaVu Sans|Liberation Serif", "DejaVu Sans|Liberation Serif"},
      // generic families alone, in any case, and after families not installed
      {"<text font-family='serif'>A</text>", "fc:serif", "fc:serif"},
      {"<text font-family=' MONOSPACE '>A</text>", "fc:monospace", "fc:monospace"},
      {"<text font-family='Gibt es nicht, serif'>A</text>", "fc:serif", "fc:serif"},
      {"<text style=\"font-family:'Gibt es nicht', 'Auch nicht', monospace\">A</text>", "fc:monospace",
       "fc:monospace"},
      {"<text font-family='Gibt es nicht, Liberation Serif, sans-serif'>A</text>", "Liberation Serif",
       "Liberation Serif"},
      {"<g font-family='Gibt es nicht, serif'><text>A<tspan font-family='sans-serif'>B</tspan></text></g>",
       "fc:serif|fc:sans-serif", "fc:serif|fc:sans-serif"},
      {"<text font-family='Gibt es nicht, Auch nicht'>A</text>", "Gibt es nicht", "Liberation Sans"},
      // the Bitstream Vera families in their metric twins
      {"<text font-family='Bitstream Vera Sans'>A</text>", "Bitstream Vera Sans", "DejaVu Sans"},
      {"<text font-family=\"'Bitstream Vera Serif', serif\">A</text>", "Bitstream Vera Serif", "DejaVu Serif"},
      {"<text style='font-family:Bitstream Vera Sans Mono'>A</text>", "DejaVu Sans Mono", "DejaVu Sans Mono"},
  };
  // "fc:serif|fc:sans-serif" with fontconfig's names in place
  const auto erwartet = [](const std::string& Liste) {
    std::string r, rest = Liste;
    while (!rest.empty()) {
      const size_t bar = rest.find('|');
      std::string teil = rest.substr(0, bar);
      rest = bar == std::string::npos ? std::string() : rest.substr(bar + 1);
      if (teil.rfind("fc:", 0) == 0) teil = kv::testhilfe::fcfamilie(teil.substr(3));
      r += (r.empty() ? "" : "|") + teil;
    }
    return r;
  };
  const bool fc = !kv::testhilfe::fcfamilie("serif").empty();
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Text);
    if (!fc && std::string(f.Familie).find("fc:") != std::string::npos) continue;
    auto g = laden(svg(f.Text));
    ASSERT_EQ(g->Fehler, "");
    std::string familien, gezeichnet;
    for (const Teil* t : art(*g, "Text")) {
      const auto* x = kx_cast<TkxDXFText>(const_cast<TkxDXFEntity*>(t->Objekt));
      ASSERT_NE(x, nullptr);
      familien += (familien.empty() ? "" : "|") + x->GetFont().GetName();
      gezeichnet += (gezeichnet.empty() ? "" : "|") + gezeichneteschrift(*x);
    }
    EXPECT_EQ(familien, erwartet(f.Familie));
    EXPECT_EQ(gezeichnet, erwartet(f.Gezeichnet));
  }
}

// A character reference without a number is no reference: its characters
// stay in the text, in a text alone as in one with spans, and the rest of
// the drawing is read.
TEST(SvgLesen, LeereZeichenreferenzBleibtText) {
  const struct {
    const char* Inhalt;
    std::vector<std::string> Texte;
  } faelle[] = {
      {"<text x='5' y='60'>A&#;B</text>", {"A&#;B"}},
      {"<text x='5' y='60'>A&#;B<tspan dy='5'>C</tspan></text>", {"A&#;B", "C"}},
      {"<text x='5' y='60'>&#x;&#65;<tspan>&#;</tspan></text>", {"&#x;\\U+0041", "&#;"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Inhalt);
    auto g = laden(svg(std::string(f.Inhalt) + "<rect width='10' height='10' fill='red'/>"));
    EXPECT_EQ(g->Fehler, "");
    std::vector<std::string> texte;
    for (const Teil* t : art(*g, "Text")) texte.push_back(t->Text);
    EXPECT_EQ(texte, f.Texte);
    EXPECT_EQ(art(*g, "Fläche").size(), 1u);
  }
}

// A text stroked in another colour than its fill gets its glyph outlines in
// the stroke colour: beside its CAD text, or alone when it has no fill.
TEST(SvgLesen, GlyphenumrisseBeiAbweichendemStrich) {
  struct Fall {
    const char* Attribute;
    bool Text;       // a CAD text in the fill colour
    bool Umrisse;    // glyph outlines in the stroke colour
    int32_t Strich;  // the outlines' colour
  } faelle[] = {
      {"fill='red' stroke='blue'", true, true, Blau},
      {"fill='none' stroke='blue'", false, true, Blau},
      {"fill='red' stroke='red'", true, false, 0},
      {"fill='red'", true, false, 0},
      {"fill='none' stroke='none'", false, false, 0},
  };
  for (const Fall& f : faelle) {
    for (const double zoom : {1.0, 3.0}) {
      const std::string was = std::string(f.Attribute) + " zoom " + std::to_string(zoom);
      auto g = laden(svg("<g transform='translate(40 10) scale(" + std::to_string(zoom) +
                         ")'><text x='10' y='50' font-family='DejaVu Sans' font-size='40' " + f.Attribute +
                         ">HI</text></g>"));
      auto texte = art(*g, "Text");
      auto linien = art(*g, "Linie");
      ASSERT_EQ(texte.size(), f.Text ? 1u : 0u) << was;
      if (f.Text) EXPECT_EQ(texte[0]->Farbe, Rot) << was;
      if (!f.Umrisse) {
        EXPECT_TRUE(linien.empty()) << was;
        continue;
      }
      // H and I: one contour each, all in the stroke colour, standing on the
      // base line from the text's start to the right.
      ASSERT_EQ(linien.size(), 2u) << was;
      TFRect b{1e300, -1e300, 0, -1e300, 1e300, 0};
      for (const Teil* l : linien) {
        EXPECT_EQ(l->Farbe, f.Strich) << was;
        const TFRect k = kasten(*l);
        b.Left = std::min(b.Left, k.Left);
        b.Right = std::max(b.Right, k.Right);
        b.Top = std::max(b.Top, k.Top);
        b.Bottom = std::min(b.Bottom, k.Bottom);
      }
      const double hoehe = 40 * 96.0 / 72 * 0.5 * zoom;
      EXPECT_NEAR(b.Bottom, -(10 + 50 * zoom), 0.02 * hoehe) << was;
      EXPECT_GT(b.Top - b.Bottom, 0.5 * hoehe) << was;
      EXPECT_LT(b.Top - b.Bottom, 1.5 * hoehe) << was;
      EXPECT_GT(b.Left, 40 + 10 * zoom) << was;
      EXPECT_LT(b.Left, 40 + 10 * zoom + 0.3 * hoehe) << was;
      // The filled text stands on the same glyphs.
      if (f.Text) EXPECT_NEAR(texte[0]->Punkte[0].Y, -(10 + 50 * zoom), 1e-6) << was;
      // The fill of the outlines follows the fill colour.
      EXPECT_EQ(art(*g, "Fläche").size(), f.Text ? 1u : 0u) << was;
    }
  }
}

// Text on a path: each character starts where the previous one ended,
// measured along the path, turned with the segment it starts on; what does
// not fit is left out.
TEST(SvgLesen, TextLaeuftEntlangDesPfades) {
  const std::string pfad = "<defs><path id='p' d='M10 10 H60 V200' transform='translate(5 0)'/></defs>";
  auto g = laden(svg(pfad + "<text font-family='DejaVu Sans' font-size='30' fill='green'>"
                            "<textPath xlink:href='#p'>IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII</textPath></text>"
                            "<text><textPath xlink:href='#r'>X</textPath></text><rect id='r' width='1' height='1'/>"));
  auto linien = art(*g, "Linie");
  ASSERT_GT(linien.size(), 4u);
  // 40 characters do not fit on a path 240 long.
  EXPECT_LT(linien.size(), 40u);
  double vorher = -1;
  int waagrecht = 0, senkrecht = 0;
  for (const Teil* l : linien) {
    EXPECT_EQ(l->Farbe, Gruen);
    const TFRect k = kasten(*l);
    const double breite = k.Right - k.Left, hoehe = k.Top - k.Bottom;
    // Drawing coordinates: the path runs from (15, -10) to (65, -10) and
    // down to (65, -200).
    double weg;
    if (breite < hoehe) {
      ++waagrecht;
      // Upright on the first segment, above it.
      EXPECT_NEAR(k.Bottom, -10, 0.5);
      EXPECT_GT(k.Left, 15 - 1e-6);
      weg = k.Left - 15;
    } else {
      ++senkrecht;
      // Turned a quarter down the second segment, the glyph to its right.
      EXPECT_NEAR(k.Left, 65, 0.5);
      weg = 50 + (-10 - k.Top);
    }
    EXPECT_GT(weg, vorher);
    vorher = weg;
  }
  EXPECT_GT(waagrecht, 1);
  EXPECT_GT(senkrecht, 1);
  // No CAD text is left besides the outlines; the path to the rect builds nothing.
  EXPECT_TRUE(art(*g, "Text").empty());
}

// Every SVG container writes its style and its own values as extended data.
// A fresh container of the same class that reads them back, loaded on its
// own, draws the same: the data carries the inherited style too.
TEST(SvgLesen, StilUeberErweiterteDatenHinUndZurueck) {
  auto g = laden(svg(
      "<defs><linearGradient id='v'><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/>"
      "</linearGradient><clipPath id='k'><rect width='50' height='40'/><circle cx='60' cy='0' r='5'/></clipPath>"
      "<path id='p' d='M0 0 L100 10'/><symbol id='s' viewBox='0 0 10 5'><rect width='4' height='2'/></symbol></defs>"
      "<g id='gruppe' transform='translate(5 6) rotate(30)' fill='#00ff00' stroke='blue' stroke-width='3' "
      "stroke-dasharray='5,3' clip-path='url(#k)'>"
      "<rect x='1' y='2' width='30' height='20' rx='4' stroke-linecap='round' stroke-linejoin='bevel' opacity='0.5'/>"
      "<circle cx='5' cy='6' r='7' fill='url(#v)'/>"
      "<ellipse cx='5' cy='6' rx='7' ry='3' fill-opacity='0.25' display='none'/>"
      "<line x1='1' y1='2' x2='3' y2='4' visibility='hidden'/>"
      "<polygon points='0,0 10,0 10,10'/><polyline points='0,0 10,0 10,10 20 5' fill='none'/>"
      "<path d='M1 2 l3 4 H5 v6 h1 V2 C1 2 3 4 5 6 s1 2 3 4 Q1 2 3 4 t5 6 A5 6 30 1 0 20 20 a2 3 0 0 1 4 4 Z m 1 1 z'/>"
      "<text x='1 2 3' y='4' dx='0.5' font-family='DejaVu Sans' font-size='20' font-style='italic' "
      "font-weight='bold' text-anchor='middle' text-decoration='underline' stroke='red'>abcd</text>"
      "<text font-family='DejaVu Sans'><textPath xlink:href='#p'>Weg</textPath></text></g>"
      "<svg x='3' y='4' width='100' height='50' viewBox='0 0 10 5'><rect width='1' height='1'/></svg>"
      "<use xlink:href='#s' x='7' width='20' height='10'/>"));
  ASSERT_EQ(g->Fehler, "");
  std::vector<TkxSVGContainer*> alle;
  std::function<void(TkxDXFEntity*)> sammle = [&](TkxDXFEntity* E) {
    auto* c = kx_cast<TkxSVGContainer>(E);
    if (!c) return;
    alle.push_back(c);
    if (kx_cast<TkxSVGGroup>(c))
      for (int32_t i = 0; i < c->GetOwnBlock()->GetEntityCount(); ++i) sammle(c->GetOwnBlock()->GetEntity(i));
  };
  TkxDXFLayout* model = g->C.GetModelLayout();
  for (int32_t i = 0; i < model->GetEntityCount(); ++i) sammle(model->GetEntity(i));
  std::set<uint8_t> arten;
  for (TkxSVGContainer* c : alle) {
    const std::string was = std::string(SVGKindName(c->GetSVGKind())) + " " + c->Id.str();
    arten.insert(c->GetSVGKind());
    TkxCADExtendedData daten;
    ASSERT_TRUE(c->GetStyleOverrides(daten)) << was;
    ASSERT_GT(daten.GetCount(), 6) << was;
    EXPECT_EQ(daten.GetDataString(1), "SVG") << was;
    EXPECT_EQ(daten.GetDataString(2), "{") << was;
    EXPECT_EQ(daten.GetDataInt16(3), 70) << was;
    EXPECT_EQ(daten.GetDataInt16(4), c->GetSVGKind()) << was;
    EXPECT_EQ(daten.GetDataString(daten.GetCount() - 1), "}") << was;

    std::unique_ptr<TkxSVGContainer> kopie(static_cast<TkxSVGContainer*>(c->GetClass().Create()));
    kopie->SetConverter(&g->C);
    kopie->SetExtendedData(daten);
    EXPECT_EQ(kopie->Id, c->Id) << was;
    ASSERT_EQ(kopie->HasOwnMatrix(), c->HasOwnMatrix()) << was;
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(kopie->GetSVGMatrixOwn().M[r][k], c->GetSVGMatrixOwn().M[r][k], 1e-9) << was;
    if (auto* gr = kx_cast<TkxSVGGroup>(c)) {
      auto* kg = kx_cast<TkxSVGGroup>(kopie.get());
      EXPECT_EQ(kg->Symbol, gr->Symbol) << was;
      ASSERT_EQ(kg->GetViewBox() != nullptr, gr->GetViewBox() != nullptr) << was;
      if (gr->GetViewBox()) {
        EXPECT_EQ(kg->GetViewBox()->Flag, gr->GetViewBox()->Flag) << was;
        EXPECT_EQ(kg->GetViewBox()->C, gr->GetViewBox()->C) << was;
        EXPECT_EQ(kg->GetViewBox()->D, gr->GetViewBox()->D) << was;
      }
      ASSERT_EQ(kg->ClipOutlines != nullptr, gr->ClipOutlines != nullptr) << was;
      if (gr->ClipOutlines) {
        ASSERT_EQ(kg->ClipOutlines->size(), gr->ClipOutlines->size()) << was;
        for (size_t i = 0; i < gr->ClipOutlines->size(); ++i) {
          ASSERT_EQ((*kg->ClipOutlines)[i].size(), (*gr->ClipOutlines)[i].size()) << was;
          for (size_t k = 0; k < (*gr->ClipOutlines)[i].size(); ++k)
            EXPECT_NEAR((*kg->ClipOutlines)[i][k].X, (*gr->ClipOutlines)[i][k].X, 1e-9) << was;
        }
      }
      continue;
    }
    if (auto* l = kx_cast<TkxSVGLink>(c)) {
      EXPECT_EQ(kx_cast<TkxSVGLink>(kopie.get())->TargetId, l->TargetId) << was;
      kx_cast<TkxSVGLink>(kopie.get())->Target = l->Target;
      if (kx_cast<TkxSVGUse>(c)) continue;  // its copy of the target is the reader's work
    }
    // The copy, loaded on its own, draws what the original draws.
    g->C.Loads(kopie.get());
    std::vector<Teil> vorher, nachher;
    sammeln(c, IdentityMatrix, true, vorher);
    sammeln(kopie.get(), IdentityMatrix, true, nachher);
    ASSERT_FALSE(vorher.empty()) << was;
    ASSERT_EQ(nachher.size(), vorher.size()) << was;
    for (size_t i = 0; i < vorher.size(); ++i) {
      EXPECT_EQ(nachher[i].Art, vorher[i].Art) << was;
      EXPECT_EQ(nachher[i].Farbe, vorher[i].Farbe) << was << " " << vorher[i].Art;
      EXPECT_EQ(nachher[i].Strich, vorher[i].Strich) << was;
      EXPECT_EQ(nachher[i].Sichtbar, vorher[i].Sichtbar) << was;
      EXPECT_EQ(nachher[i].Text, vorher[i].Text) << was;
      const TkxDXFLineType* ltn = nachher[i].Objekt->GetLineType();
      const TkxDXFLineType* ltv = vorher[i].Objekt->GetLineType();
      // A text's record holds no dash pattern: its copy cannot carry one.
      if (SupportedSVGProperties(c->GetRecordKind()) & spDashLineType)
        EXPECT_EQ(ltn ? ltn->GetName() : "", ltv ? ltv->GetName() : "") << was << " " << vorher[i].Art;
      ASSERT_EQ(nachher[i].Punkte.size(), vorher[i].Punkte.size()) << was;
      for (size_t k = 0; k < vorher[i].Punkte.size(); ++k) {
        EXPECT_NEAR(nachher[i].Punkte[k].X, vorher[i].Punkte[k].X, 1e-4) << was;
        EXPECT_NEAR(nachher[i].Punkte[k].Y, vorher[i].Punkte[k].Y, 1e-4) << was;
      }
    }
  }
  // Every kind of the document went through.
  for (uint8_t k : {skGroup, skGroupDim, skCircle, skEllipse, skLine, skRect, skPolyline, skPath, skText, skTextPath, skUse})
    EXPECT_TRUE(arten.count(k)) << int(k);
}

// Shapes of equal style share one record of values; a change to one of them
// (a value set, a style read back from extended data) must leave the others
// as they were, in their values and in what they draw.
TEST(SvgLesen, GleicheStileTeilenIhrenSatzOhneEinanderZuAendern) {
  auto g = laden(svg(
      "<path d='M0 0 L10 0' stroke='red' stroke-width='2'/><path d='M0 5 L10 5' stroke='red' stroke-width='2'/>"
      "<path d='M0 9 L10 9' stroke='red' stroke-width='2'/><path d='M0 20 L10 20' stroke='blue' stroke-width='2'/>",
      "viewBox='0 0 40 40'"));
  ASSERT_EQ(g->Fehler, "");
  auto* wurzel = kx_cast<TkxSVGContainer>(g->C.GetModelLayout()->GetEntity(0));
  ASSERT_NE(wurzel, nullptr);
  std::vector<TkxSVGContainer*> p;
  for (int32_t i = 0; i < wurzel->GetContentCount(); ++i)
    if (auto* c = kx_cast<TkxSVGPath>(wurzel->GetContent(i))) p.push_back(c);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_TRUE(p[0]->Props.SharesWith(p[1]->Props));
  EXPECT_TRUE(p[1]->Props.SharesWith(p[2]->Props));
  EXPECT_FALSE(p[0]->Props.SharesWith(p[3]->Props));
  auto gezeichnet = [](const TkxSVGContainer* c) {
    std::vector<Teil> t;
    sammeln(c, IdentityMatrix, true, t);
    std::vector<std::pair<int32_t, double>> r;
    for (const Teil& x : t) r.emplace_back(x.Farbe, x.Strich);
    return r;
  };
  const auto rotVorher = gezeichnet(p[2]);
  ASSERT_FALSE(rotVorher.empty());
  const int32_t rot = p[2]->GetStrokeColor();

  TsvgProperties* w = p[0]->Given(spStrokeWidth);
  ASSERT_NE(w, nullptr);
  w->StrokeWidth = 7;
  EXPECT_EQ(p[0]->GetStrokeWidth(), 7);
  EXPECT_EQ(p[1]->GetStrokeWidth(), 2);
  EXPECT_EQ(p[2]->GetStrokeWidth(), 2);
  EXPECT_FALSE(p[0]->Props.SharesWith(p[1]->Props));

  TkxCADExtendedData blau;
  ASSERT_TRUE(p[3]->GetStyleOverrides(blau));
  p[1]->SetExtendedData(blau);
  g->C.Loads(p[1]);
  EXPECT_EQ(p[1]->GetStrokeColor(), p[3]->GetStrokeColor());
  EXPECT_NE(p[1]->GetStrokeColor(), rot);
  EXPECT_EQ(p[2]->GetStrokeColor(), rot);
  EXPECT_EQ(p[2]->GetStrokeWidth(), 2);
  EXPECT_EQ(gezeichnet(p[2]), rotVorher);
  EXPECT_NE(gezeichnet(p[1]), rotVorher);
}

TEST(SvgLesen, VerlaufMitTransformUndVerweiskette) {
  auto g = laden(svg("<defs><linearGradient id='basis'><stop offset='0' stop-color='red'/>"
                     "<stop offset='100%' stop-color='blue' stop-opacity='0.5'/></linearGradient>"
                     "<linearGradient id='kind' xlink:href='#basis' x1='0.2' gradientTransform='rotate(45)'/>"
                     "<radialGradient id='rund' cx='20%'><stop offset='0.5'/><stop/></radialGradient></defs>"
                     "<circle cx='5' cy='5' r='5' fill='url(#kind)'/>"
                     "<rect width='1' height='1' fill='url(#fehlt)'/>"));
  ASSERT_EQ(g->Fehler, "");
  auto kind = dynamic_cast<TkxCADStyleGradient*>(g->C.FillStyles.at("kind").get());
  ASSERT_NE(kind, nullptr);
  EXPECT_NEAR(kind->GetStartX(), 20, 1e-9);
  EXPECT_NEAR(kind->GetEndX(), 100, 1e-9);
  EXPECT_TRUE(kind->HasMatrix());
  EXPECT_EQ(kind->GetStopCount(), 0);
  std::vector<float> pos;
  std::vector<uint32_t> farben;
  kind->GetStops(pos, farben);
  ASSERT_EQ(farben.size(), 2u);
  EXPECT_EQ(farben[0] & 0xFFFFFF, uint32_t(Rot));
  EXPECT_EQ(farben[1] >> 24, 127u);
  auto rund = dynamic_cast<TkxCADStyleGradient*>(g->C.FillStyles.at("rund").get());
  ASSERT_NE(rund, nullptr);
  EXPECT_NEAR(rund->GetStartX(), 20, 1e-9);
  EXPECT_NEAR(rund->GetEndX(), 20, 1e-9);
  EXPECT_NEAR(rund->GetStopOffset(rund->GetStopCount() - 1), 100, 1e-6);
  auto v = art(*g, "Verlauf");
  ASSERT_EQ(v.size(), 1u);
  auto* fill = kx_cast<TkxCADFill>(const_cast<TkxDXFEntity*>(v[0]->Objekt));
  EXPECT_EQ(fill->GetStyle(), kind);
  // An unknown id fills black.
  auto fl = art(*g, "Fläche");
  ASSERT_EQ(fl.size(), 1u);
  EXPECT_EQ(fl[0]->Farbe, 0);
}

TEST(SvgLesen, ZuschneidepfadeJeGruppe) {
  auto g = laden(svg("<clipPath id='k'><rect width='10' height='10' transform='scale(5)'/>"
                     "<circle cx='20' cy='0' r='5'/><text>x</text></clipPath>"
                     "<clipPath id='nurtext'><text>x</text></clipPath>"
                     "<g clip-path='url(#k)'><rect width='100' height='100' fill='red'/></g>"
                     "<g clip-path='url(#nurtext)'><rect width='1' height='1'/></g>"
                     "<path clip-path='url(#k)' d='M0 0 H5'/>"));
  ASSERT_EQ(g->Fehler, "");
  ASSERT_EQ(g->C.ClipPaths.count("k"), 1u);
  EXPECT_EQ(g->C.ClipPaths.count("nurtext"), 0u);
  const auto& umrisse = *g->C.ClipPaths.find("k")->second;
  ASSERT_EQ(umrisse.size(), 2u);
  // The rect's own transform does not apply.
  double maxX = 0;
  for (const TFPoint& p : umrisse[0]) maxX = std::max(maxX, p.X);
  EXPECT_NEAR(maxX, 10, 1e-9);
  TkxDXFLayout* m = g->C.GetModelLayout();
  auto* gruppe = kx_cast<TkxSVGGroup>(m->GetEntity(0));
  ASSERT_NE(gruppe, nullptr);
  auto* erste = kx_cast<TkxSVGGroup>(gruppe->GetOwnBlock()->GetEntity(0));
  auto* zweite = kx_cast<TkxSVGGroup>(gruppe->GetOwnBlock()->GetEntity(1));
  ASSERT_TRUE(erste && zweite);
  EXPECT_TRUE(erste->ClipOutlines);
  EXPECT_FALSE(zweite->ClipOutlines);
}

// The picture is as large as what it shows: a document clips its content
// to its view box, a group to its clip path, and what runs past them (a
// long title, a shape half outside) does not widen the picture. A document
// without a view box clips nothing and keeps its content's box.
TEST(SvgLesen, DasBildIstSoGrossWieWasEsZeigt) {
  const std::string titel =
      "<text x='120' y='40' font-family='DejaVu Sans' font-size='24'>Ein Titel weit über den Rand hinaus</text>";
  const struct {
    const char* Name;
    std::string Svg;
    double Links, Unten, Rechts, Oben;  // the drawing's box, Y up
    bool Genau = true;                  // else: the right edge lies beyond Rechts
  } faelle[] = {
      {"Text über den rechten Rand",
       svg("<rect x='10' y='10' width='100' height='50' fill='red'/>" + titel,
           "width='200' height='100' viewBox='0 0 200 100'"),
       0, -100, 200, 0},
      {"Kreis über die linke obere Ecke, Blickfeld verschoben und skaliert",
       svg("<circle cx='0' cy='0' r='40' fill='blue'/><rect x='20' y='20' width='10' height='10'/>",
           "width='400' height='200' viewBox='-10 -10 200 100'"),
       0, -200, 400, 0},
      {"inneres svg mit Blickfeld",
       svg("<rect width='300' height='20' fill='red'/>"
           "<svg x='50' y='30' width='40' height='40' viewBox='0 0 10 10'>"
           "<rect x='-20' y='-20' width='100' height='100' fill='green'/></svg>"),
       0, -70, 300, 0},
      {"Gruppe mit Zuschneidepfad",
       svg("<clipPath id='k'><rect x='100' y='30' width='300' height='200'/></clipPath>"
           "<g clip-path='url(#k)'><rect width='1000' height='1000' fill='red'/>" + titel + "</g>"),
       100, -230, 400, -30},
      {"ohne Blickfeld bleibt der Text", svg("<rect width='100' height='50' fill='red'/>" + titel,
                                             "width='200' height='100'"),
       0, -50, 200, 0, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    TkxSVGImage bild;
    bild.ProgressEnabled = false;
    std::istringstream in(f.Svg);
    bild.LoadFromStream(in);
    ASSERT_NE(bild.GetCurrentLayout(), nullptr);
    TFRect b;
    bild.GetCurrentLayout()->GetBox(b);
    EXPECT_NEAR(b.Left, f.Links, 1e-6);
    EXPECT_NEAR(b.Bottom, f.Unten, 1e-6);
    EXPECT_NEAR(b.Top, f.Oben, 1e-6);
    if (!f.Genau) {
      EXPECT_GT(b.Right, f.Rechts + 50);
      continue;
    }
    EXPECT_NEAR(b.Right, f.Rechts, 1e-6);
    // The picture keeps the proportion of what it shows.
    EXPECT_NEAR(double(bild.GetWidth()) / bild.GetHeight(), (f.Rechts - f.Links) / (f.Oben - f.Unten), 0.02);
  }
}

TEST(SvgLesen, EingebetteteUndVerlinkteBilder) {
  namespace fs = std::filesystem;
  const fs::path ordner = fs::temp_directory_path() / "c11s_svgbilder";
  fs::create_directories(ordner / "unten");
  // A PNG of one pixel, inline and as files inside and outside the folder.
  const std::string b64 =
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";
  std::string png;
  DecodeBase64(b64, nullptr, &png);
  std::ofstream(ordner / "bild.png", std::ios::binary) << png;
  std::ofstream(fs::temp_directory_path() / "c11s_draussen.png", std::ios::binary) << png;
  auto g = laden(svg("<image x='0' y='0' width='20' height='10' href='data:image/png;base64," + b64 + "'/>"
                     "<image width='20' height='10' href='data:image/png;base64,AAAA'/>"
                     "<image width='4' height='4' href='bild.png'/>"
                     "<image width='4' height='4' href='unten/../bild.png'/>"
                     "<image width='4' height='4' href='../c11s_draussen.png' stroke='red'/>"
                     "<image width='4' height='4' href='http://example.org/bild.png' stroke='red'/>"
                     "<image width='4' height='4' href='data:image/png;base64,' stroke='red'/>"
                     "<image width='4' height='4'/>"),
                 ordner.string());
  ASSERT_EQ(g->Fehler, "");
  auto bilder = art(*g, "Bild");
  ASSERT_EQ(bilder.size(), 3u);
  EXPECT_NEAR(bilder[0]->Punkte[0].Y, -10, 1e-9);
  // A picture outside the document's folder, a web address and empty data
  // give only the frame (drawn since a stroke is set).
  EXPECT_EQ(art(*g, "Linie").size(), 3u);
}

// A document with many pictures keeps them as plain bitmaps: from the
// 1024th picture on, all pictures so far and every later one are converted;
// with fewer nothing is converted. Drawn, each keeps its pixels.
TEST(SvgLesen, VieleBilderWerdenBitmaps) {
  const std::string rot =
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC";
  for (const int anzahl : {1023, 1024, 1030}) {
    std::string inhalt;
    for (int i = 0; i < anzahl; ++i)
      inhalt += "<image x='" + std::to_string(i % 40) + "' y='" + std::to_string(i / 40) +
                "' width='1' height='1' href='data:image/png;base64," + rot + "'/>";
    auto g = laden(svg(inhalt));
    ASSERT_EQ(g->Fehler, "");
    auto bilder = art(*g, "Bild");
    ASSERT_EQ(bilder.size(), size_t(anzahl));
    int32_t bitmaps = 0;
    for (const Teil* b : bilder) {
      auto* e = kx_cast<TkxDXFImageEnt>(const_cast<TkxDXFEntity*>(b->Objekt));
      const TkxRasterGraphic* gr = e && e->GetPicture() ? e->GetPicture()->GetGraphic() : nullptr;
      ASSERT_TRUE(gr && gr->GetPixels());
      EXPECT_EQ(gr->GetPixels()->pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
      bitmaps += gr->IsBitmap();
    }
    EXPECT_EQ(bitmaps, anzahl < 1024 ? 0 : anzahl) << anzahl;
  }
}

// What a hostile document makes is bounded; that it is read in bounded time
// shows the test's time limit (a document that hangs ends the run there), not
// a clock in the test, which a busy machine runs past.
TEST(SvgLesen, FeindlicheDokumenteBleibenBegrenzt) {
  std::string tief;
  for (int i = 0; i < 5000; ++i) tief += "<g>";
  tief += "<rect width='1' height='1'/>";
  const std::string lol =
      "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
      "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'><!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'>"
      "<!ENTITY e '&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;'><!ENTITY f '&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;'>"
      "<!ENTITY g '&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;'><!ENTITY h '&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;'>"
      "<!ENTITY i '&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;'>]><svg><text>&i;</text></svg>";
  std::string viele = "<defs><g id='u0'><rect width='1' height='1' fill='red'/></g>";
  for (int i = 1; i < 12; ++i) {
    viele += "<g id='u" + std::to_string(i) + "'>";
    for (int k = 0; k < 10; ++k) viele += "<use href='#u" + std::to_string(i - 1) + "'/>";
    viele += "</g>";
  }
  viele += "</defs><use href='#u11'/>";
  // Fehler: 0 loads, 1 refused, 2 either (bounded both ways).
  const struct {
    std::string Dokument;
    int Fehler;
  } faelle[] = {
      {svg("<use id='u' href='#u'/>"), 0},
      {svg("<g id='v'><rect width='1' height='1'/><use href='#v'/></g>"), 0},
      {svg("<use id='p' href='#q'/><use id='q' href='#p'/>"), 0},
      // A pattern that is dropped takes the ids of its content along.
      {svg("<pattern><rect id='r' width='1' height='1'/></pattern><use href='#r'/><use href='#spaet'/>"
           "<pattern id='x' width='0' height='0'><g id='spaet'/></pattern>"),
       0},
      {svg(tief), 1},
      {lol, 2},
      {svg(viele), 0},
      {svg("<rect width='1e308' height='1e308' fill='red'/>", "viewBox='0 0 1e-300 1e308' width='1e308'"), 0},
      {svg("<image width='4' height='4' href='data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAf"
           "FcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg'/>"),
       0},
      {svg("<path d='M0 0 A1e38 1e38 0 1 1 1e38 1e38 C1e38 -1e38 nan 5 7 8 Z'/>"), 0},
  };
  for (const auto& f : faelle) {
    auto g = laden(f.Dokument);
    if (f.Fehler != 2) EXPECT_EQ(!g->Fehler.empty(), f.Fehler == 1) << f.Dokument.substr(0, 120) << " " << g->Fehler;
    for (const Teil& t : g->Teile) EXPECT_LT(t.Text.size(), 1000000u);
    EXPECT_LT(g->Teile.size(), 300000u);
    EXPECT_EQ(g->Fehler.find("Parsing"), std::string::npos);
  }
}

TEST(SvgLesen, SvgzUndFehlerhafteDokumente) {
  const std::string plain = "<svg><rect width='2' height='2' fill='red'/></svg>";
  std::vector<uint8_t> gz = GZipTestData(plain);
  auto g = laden(std::string(gz.begin(), gz.end()));
  EXPECT_EQ(g->Fehler, "");
  EXPECT_EQ(art(*g, "Fläche").size(), 1u);
  std::string kaputt(gz.begin(), gz.begin() + 12);
  auto k = laden(kaputt);
  EXPECT_NE(k->Fehler.find("SVGZ"), std::string::npos);
  auto h = laden(svg("<rect width='1' height='1' fill='#12345z'/>"));
  EXPECT_NE(h->Fehler.find("ungültigen Wert"), std::string::npos);
}

// The text may go once parsed (the image frees it then, so that text and
// drawing do not lie in memory together): the reader never reads it again,
// not for style sheets, ids, use, gradients, texts nor for an SVGZ's
// unpacked text. The text is overwritten when the reader lets it go; the
// drawing must be the one read without that.
TEST(SvgLesen, DerTextGehtNachDemParsen) {
  const std::string dokument = svg(
      "<style>.a{fill:blue;stroke:red}</style><defs><linearGradient id='v'><stop offset='0' stop-color='red'/>"
      "<stop offset='1' stop-color='blue'/></linearGradient><path id='p' d='M0 0 C5 10 15 10 20 0'/></defs>"
      "<g transform='translate(3,4)'><rect class='a' x='1' y='2' width='8' height='5'/>"
      "<use href='#p' x='2' stroke='green'/><rect width='4' height='4' fill='url(#v)'/>"
      "<text x='5' y='6' font-family='Courier New'>Raum<tspan dx='2'>1</tspan></text>"
      "<polygon points='0,0 10,0 5,8' fill='red'/></g>",
      "viewBox='0 0 50 50'");
  auto vergleich = [](const Geladen& A, const Geladen& B) {
    ASSERT_EQ(A.Teile.size(), B.Teile.size());
    for (size_t i = 0; i < A.Teile.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(A.Teile[i].Art, B.Teile[i].Art);
      EXPECT_EQ(A.Teile[i].Farbe, B.Teile[i].Farbe);
      EXPECT_EQ(A.Teile[i].Text, B.Teile[i].Text);
      ASSERT_EQ(A.Teile[i].Punkte.size(), B.Teile[i].Punkte.size());
      for (size_t k = 0; k < A.Teile[i].Punkte.size(); ++k) {
        EXPECT_EQ(A.Teile[i].Punkte[k].X, B.Teile[i].Punkte[k].X);
        EXPECT_EQ(A.Teile[i].Punkte[k].Y, B.Teile[i].Punkte[k].Y);
      }
    }
  };
  const auto gz = GZipTestData(dokument);
  for (const std::string& quelle : {dokument, std::string(gz.begin(), gz.end())}) {
    SCOPED_TRACE(quelle.size());
    auto erwartet = laden(quelle);
    ASSERT_EQ(erwartet->Fehler, "");
    ASSERT_GE(art(*erwartet, "Linie").size(), 2u);
    ASSERT_GE(art(*erwartet, "Text").size(), 1u);
    std::string text = quelle;
    int aufrufe = 0;
    Geladen g;
    LoadSVGFromText(g.C, text, {}, {}, [&] {
      ++aufrufe;
      std::fill(text.begin(), text.end(), 'x');
    });
    EXPECT_EQ(aufrufe, 1);
    TkxDXFLayout* model = g.C.GetModelLayout();
    for (int32_t i = 0; model && i < model->GetEntityCount(); ++i)
      sammeln(model->GetEntity(i), IdentityMatrix, true, g.Teile);
    vergleich(*erwartet, g);
  }
}

// Containers are by block in weight and outlines have their stroke's
// weight, whatever default weight the program gives new entities, use
// copies and copied outlines included; neither holds a pen record for its
// weight. The drawing has the parts read under the usual default.
TEST(SvgLesen, BehaelterUndUmrisseTragenIhreStrichstaerkeSelbst) {
  const std::string dokument =
      svg("<defs><g id='z'><path d='M0 0 L10 0' stroke='red' stroke-width='2'/></g></defs>"
          "<g><use href='#z' y='5'/><rect width='4' height='3' stroke='blue'/></g>");
  auto erwartet = laden(dokument);
  ASSERT_EQ(erwartet->Fehler, "");
  const double vorher = DefaultLineWeight;
  struct Zurueck {
    double W;
    ~Zurueck() { DefaultLineWeight = W; }
  } zurueck{vorher};
  DefaultLineWeight = 0.18;
  auto g = laden(dokument);
  ASSERT_EQ(g->Fehler, "");
  int behaelter = 0, umrisse = 0;
  std::function<void(const TkxDXFEntity*)> pruefen = [&](const TkxDXFEntity* E) {
    auto* ent = const_cast<TkxDXFEntity*>(E);
    if (auto* u = kx_cast<TkxCADPointPolyline>(ent)) {
      ++umrisse;
      EXPECT_FALSE(u->HasPenExtra());
      TkxCADPointPolyline kopie;
      kopie.AssignEntity(u);
      EXPECT_EQ(kopie.GetLineWeight(), u->GetLineWeight());
      EXPECT_FALSE(kopie.HasPenExtra());
    }
    auto* c = kx_cast<TkxSVGContainer>(ent);
    if (!c) return;
    ++behaelter;
    EXPECT_EQ(c->GetLineWeight(), lwByBlock);
    EXPECT_FALSE(c->HasPenExtra());
    for (int32_t i = 0; i < c->GetContentCount(); ++i) pruefen(c->GetContent(i));
  };
  TkxDXFLayout* model = g->C.GetModelLayout();
  for (int32_t i = 0; i < model->GetEntityCount(); ++i) pruefen(model->GetEntity(i));
  EXPECT_GE(behaelter, 5);
  EXPECT_EQ(umrisse, 2);
  ASSERT_EQ(g->Teile.size(), erwartet->Teile.size());
  for (size_t i = 0; i < g->Teile.size(); ++i) {
    EXPECT_EQ(g->Teile[i].Art, erwartet->Teile[i].Art);
    EXPECT_EQ(g->Teile[i].Punkte.size(), erwartet->Teile[i].Punkte.size());
    if (g->Teile[i].Art == "Linie") EXPECT_EQ(g->Teile[i].Strich, erwartet->Teile[i].Strich);
  }
  // A polyline of another kind copied into one: its weight comes along.
  TkxDXFLWPolyline fremd;
  fremd.SetLineWeight(0.35);
  TkxCADPointPolyline kopie;
  kopie.AssignEntity(&fremd);
  EXPECT_EQ(kopie.GetLineWeight(), 0.35);
  EXPECT_FALSE(kopie.HasPenExtra());
}

TEST(SvgLesen, HtmlHuelleUndBildKlasse) {
  auto g = laden("<html><body><svg><rect width='1' height='1' fill='red'/></svg></body></html>");
  auto fl = art(*g, "Fläche");
  ASSERT_EQ(fl.size(), 1u);
  EXPECT_NEAR(kasten(*fl[0]).Top, 0, 1e-9);
  TkxSVGImage bild;
  bild.ProgressEnabled = false;
  std::istringstream in(svg("<rect width='100' height='50' fill='red'/>"));
  bild.LoadFromStream(in);
  // Loading reports its progress from start to end.
  TkxSVGImage gross;
  std::vector<int> stufen;
  gross.OnProgress = [&](TkxGraphic&, TkxProgressStage s, uint8_t, const std::string&) { stufen.push_back(int(s)); };
  std::string viele;
  for (int i = 0; i < 500; ++i) viele += "<rect x='" + std::to_string(i) + "' width='1' height='1' fill='red'/>";
  std::istringstream in2(svg(viele));
  gross.LoadFromStream(in2);
  ASSERT_FALSE(stufen.empty());
  EXPECT_EQ(stufen.front(), 0);
  EXPECT_EQ(stufen.back(), 2);
  kv::platform::Image ziel(40, 20);
  kv::platform::RasterCanvas c(ziel);
  bild.Draw(c, kv::platform::Rect{0, 0, 40, 20});
  int rot = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      const uint32_t p = ziel.pixel(x, y);
      if ((p & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && ((p >> 16) & 0xFF) < 60) ++rot;
    }
  EXPECT_GT(rot, 200);
}

// A stream that cannot tell its size or seek, handing out its text in
// small pieces, as a pipe or an archive member does.
class C11sStueckweise : public std::streambuf {
 public:
  explicit C11sStueckweise(std::string T) : Text(std::move(T)) {}

 protected:
  int_type underflow() override {
    if (Pos >= Text.size()) return traits_type::eof();
    const std::size_t n = std::min<std::size_t>(777, Text.size() - Pos);
    char* p = Text.data() + Pos;
    setg(p, p, p + n);
    Pos += n;
    return traits_type::to_int_type(*p);
  }

 private:
  std::string Text;
  std::size_t Pos = 0;
};

// The picture reads the whole rest of its stream, whether the stream can
// tell its size or not and wherever it stands: a document far larger than
// one block of reading gives every shape.
TEST(SvgLesen, DasBildLiestDenGanzenStrom) {
  std::string rechtecke;
  for (int i = 0; i < 3000; ++i) rechtecke += "<rect x='" + std::to_string(i) + "' width='1' height='1' fill='red'/>";
  const std::string dokument = svg(rechtecke);
  ASSERT_GT(dokument.size(), 100000u);
  auto formen = [](TkxSVGImage& bild) {
    int64_t n = 0;
    TkxDXFLayout* m = bild.Converter() ? bild.Converter()->GetModelLayout() : nullptr;
    for (int32_t i = 0; m && i < m->GetEntityCount(); ++i)
      if (auto* g = kx_cast<TkxSVGContainer>(m->GetEntity(i))) n += g->GetContentCount();
    return n;
  };
  const std::string vorspann = "Kopf einer Sammeldatei\n";
  for (const int fall : {0, 1, 2}) {
    SCOPED_TRACE(fall);
    TkxSVGImage bild;
    bild.ProgressEnabled = false;
    if (fall == 0) {
      std::istringstream in(dokument);
      bild.LoadFromStream(in);
    } else if (fall == 1) {
      // the stream stands behind a header read by its owner
      std::istringstream in(vorspann + dokument);
      in.seekg(std::streamoff(vorspann.size()));
      bild.LoadFromStream(in);
    } else {
      C11sStueckweise puffer(dokument);
      std::istream in(&puffer);
      bild.LoadFromStream(in);
    }
    EXPECT_EQ(formen(bild), 3000);
  }
}

// The picture's colours: an element without a colour of its own takes the
// first one given up its containers; white is drawn in the background
// colour, black in the default colour.
class C11sBild : public TkxSVGImage {
 public:
  mutable std::vector<bool> Gespiegelt;
  bool IsTextMirrored(TkxDXFEntity* Text) const override {
    const bool m = TkxSVGImage::IsTextMirrored(Text);
    Gespiegelt.push_back(m);
    return m;
  }
};

TEST(SvgLesen, BildFarbenUndGespiegelteTexte) {
  struct Fall {
    const char* Inhalt;
    int32_t Hintergrund, Vorgabe;
    uint32_t Erwartet;  // the pixel in the middle of the square, 0x00BBGGRR
  } faelle[] = {
      {"<rect width='10' height='10' fill='#00ff00'/>", 0xFFFFFF, 0x000000, 0x00FF00},
      {"<rect width='10' height='10' fill='white'/>", 0xFF0000, 0x000000, 0xFF0000},
      {"<rect width='10' height='10' fill='black'/>", 0xFFFFFF, 0x0000FF, 0x0000FF},
      {"<g fill='#00ff00'><g><rect width='10' height='10'/></g></g>", 0xFFFFFF, 0x000000, 0x00FF00},
  };
  for (const Fall& f : faelle) {
    for (const int groesse : {20, 60}) {
      TkxSVGImage bild;
      bild.SetBackgroundColor(f.Hintergrund);
      bild.SetDefaultColor(f.Vorgabe);
      std::istringstream in(svg(f.Inhalt));
      bild.LoadFromStream(in);
      kv::platform::Image ziel(groesse, groesse);
      kv::platform::RasterCanvas c(ziel);
      c.fillRect(kv::platform::Rect{0, 0, groesse, groesse},
                 kv::platform::Brush{0x808080, kv::platform::BrushStyle::Solid});
      bild.Draw(c, kv::platform::Rect{0, 0, groesse, groesse});
      EXPECT_EQ(ziel.pixel(groesse / 2, groesse / 2) & 0xFFFFFF, f.Erwartet) << f.Inhalt << " " << groesse;
    }
  }
  // A text drawn as written counts as not mirrored; one turned over by its
  // transform does.
  C11sBild bild;
  std::istringstream in(svg("<rect width='100' height='60' fill='none' stroke='black'/>"
                            "<text x='10' y='20' font-family='DejaVu Sans' font-size='12'>AB</text>"
                            "<text transform='translate(90 0) scale(-1 1)' x='10' y='50' font-family='DejaVu Sans' "
                            "font-size='12'>AB</text>"));
  bild.LoadFromStream(in);
  kv::platform::Image ziel(200, 120);
  kv::platform::RasterCanvas c(ziel);
  bild.Draw(c, kv::platform::Rect{0, 0, 200, 120});
  ASSERT_EQ(bild.Gespiegelt.size(), 2u);
  EXPECT_FALSE(bild.Gespiegelt[0]);
  EXPECT_TRUE(bild.Gespiegelt[1]);
}

// A filled shape with a stroke: its fill reads the points of the outline
// beside it, where one without a stroke holds them itself. Both must give
// the same area, point for point (repeated points dropped, closed by the
// first point), and draw the same pixels at any size and view origin. A
// copy of such a fill keeps its points when the outline changes.
TEST(SvgLesen, FuellungLiestDieUmrisspunkteWieIhreKopie) {
  const char* const formen[] = {
      "<path d='M0 0 L10 0 L10 10 Z'/>",
      // open: the fill closes it with the first point
      "<path d='M0 0 L10 0 L10 10'/>",
      // repeated points, and a last point on the first
      "<path d='M0 0 L10 0 L10 0 L10 10 L10 10 L0 0'/>",
      "<path d='M5 5 L5 5 L5 5'/>",
      // curves and arcs, whose points join with repeats
      "<path d='M0 0 C5 10 10 10 15 0 A5 5 0 0 1 25 0 Q30 10 35 0 h-5 v-8z'/>",
      "<path d='M0 0 L10 0 L10 10 Z M20 20 L30 20 L30 30 M40 40'/>",
      "<rect x='2' y='3' width='8' height='5'/>",
      "<polygon points='1,1 1,1 1,1'/>",
      "<polygon points='0,0 12,0 12,0 6,9'/>",
  };
  auto alleUmrisse = [](const std::vector<Teil>& T, bool Sichtbar) {
    for (const Teil& t : T)
      if (t.Art == "Linie") const_cast<TkxDXFEntity*>(t.Objekt)->SetVisible(Sichtbar);
  };
  auto einlesen = [](TkxSVGImage& Bild, const std::string& Dokument) {
    std::vector<Teil> teile;
    std::istringstream in(Dokument);
    Bild.LoadFromStream(in);
    TkxDXFLayout* m = Bild.Converter() ? Bild.Converter()->GetModelLayout() : nullptr;
    for (int32_t i = 0; m && i < m->GetEntityCount(); ++i) sammeln(m->GetEntity(i), IdentityMatrix, true, teile);
    return teile;
  };
  for (const char* form : formen) {
    SCOPED_TRACE(form);
    auto dokument = [&](const char* Strich) {
      return svg(std::string("<g transform='translate(3 4) rotate(30) scale(1.5)' fill='red' stroke='") + Strich +
                     "'>" + form + "</g>",
                 "viewBox='-10 -10 60 60'");
    };
    TkxSVGImage mit, ohne;
    const std::vector<Teil> a = einlesen(mit, dokument("blue")), b = einlesen(ohne, dokument("none"));
    std::vector<const Teil*> fa, fb;
    for (const Teil& t : a)
      if (t.Art == "Fläche") fa.push_back(&t);
    for (const Teil& t : b)
      if (t.Art == "Fläche") fb.push_back(&t);
    ASSERT_EQ(fa.size(), 1u);
    ASSERT_EQ(fb.size(), 1u);
    ASSERT_EQ(fa[0]->Punkte.size(), fb[0]->Punkte.size());
    for (size_t i = 0; i < fa[0]->Punkte.size(); ++i) {
      EXPECT_EQ(fa[0]->Punkte[i].X, fb[0]->Punkte[i].X) << i;
      EXPECT_EQ(fa[0]->Punkte[i].Y, fb[0]->Punkte[i].Y) << i;
    }
    auto* flaeche = kx_cast<TkxCADPolyPolygon>(const_cast<TkxDXFEntity*>(fa[0]->Objekt));
    ASSERT_NE(flaeche, nullptr);
    TFRect ka, kb;
    flaeche->GetBox(ka);
    fb[0]->Objekt->GetBox(kb);
    EXPECT_EQ(ka.Left, kb.Left);
    EXPECT_EQ(ka.Right, kb.Right);
    EXPECT_EQ(ka.Top, kb.Top);
    EXPECT_EQ(ka.Bottom, kb.Bottom);

    // Without its stroke on view the shape draws as the one without stroke.
    alleUmrisse(a, false);
    for (const int groesse : {37, 90})
      for (const int ursprung : {0, 7}) {
        auto zeichnen = [&](TkxSVGImage& Bild) {
          kv::platform::Image ziel(groesse + ursprung, groesse + ursprung);
          kv::platform::RasterCanvas c(ziel);
          c.fillRect(kv::platform::Rect{0, 0, groesse + ursprung, groesse + ursprung},
                     kv::platform::Brush{0x808080, kv::platform::BrushStyle::Solid});
          Bild.Draw(c, kv::platform::Rect{ursprung, ursprung, groesse + ursprung, groesse + ursprung});
          return ziel;
        };
        const kv::platform::Image za = zeichnen(mit), zb = zeichnen(ohne);
        int gefuellt = 0;
        for (int32_t y = 0; y < za.height(); ++y)
          for (int32_t x = 0; x < za.width(); ++x) gefuellt += (za.pixel(x, y) & 0xFFFFFF) != 0x808080u;
        EXPECT_TRUE(za == zb) << groesse << " " << ursprung;
        if (fa[0]->Punkte.size() > 3) EXPECT_GT(gefuellt, 0) << groesse << " " << ursprung;
      }
    alleUmrisse(a, true);

    // A copy holds the points: the outline moved afterwards leaves it.
    TkxCADPolyPolygon kopie;
    kopie.AssignEntity(flaeche);
    for (const Teil& t : a)
      if (auto* u = kx_cast<TkxCADPointPolyline>(const_cast<TkxDXFEntity*>(t.Objekt))) u->SetPoints({{99, 99, 0}});
    std::vector<TF2DPoint> gelesen;
    for (int32_t k = 0; k < kopie.GetPolygonCount(); ++k)
      for (const TF2DPoint p : kopie.GetLoop(k)) gelesen.push_back(p);
    std::vector<TF2DPoint> vorher;
    auto* eigene = kx_cast<TkxCADPolyPolygon>(const_cast<TkxDXFEntity*>(fb[0]->Objekt));
    for (int32_t k = 0; k < eigene->GetPolygonCount(); ++k)
      for (const TF2DPoint p : eigene->GetLoop(k)) vorher.push_back(p);
    ASSERT_EQ(gelesen.size(), vorher.size());
    for (size_t i = 0; i < gelesen.size(); ++i) {
      EXPECT_EQ(gelesen[i].X, vorher[i].X) << i;
      EXPECT_EQ(gelesen[i].Y, vorher[i].Y) << i;
    }
  }
}

}  // namespace c11s_svglesen

namespace c11s_svglesen {

// Squares filled with one pattern: its tile is drawn once for all of them at
// one scale (its content walked once), again at another scale, and again
// when its content changes; what is drawn from the kept tile equals what was
// drawn afresh; the fills keep no bitmap of their own. The walks are
// counted by an item added to the pattern.
TEST(SvgLesen, MusterWirdJeMassstabEinmalGezeichnet) {
  struct Zaehler : TkxDXFEntity {
    int& N;
    explicit Zaehler(int& AN) : N(AN) {}
    int32_t Iterate(TkxDXFConverter*, const TkxIterateProc&, const TkxIterateProc&) override {
      ++N;
      return 0;
    }
  };
  std::string inhalt =
      "<defs><pattern id='p' patternUnits='userSpaceOnUse' width='10' height='10'>"
      "<circle cx='5' cy='5' r='3' fill='teal'/></pattern></defs>";
  for (int i = 0; i < 60; ++i)
    inhalt += "<rect x='" + std::to_string(i % 10 * 25) + "' y='" + std::to_string(i / 10 * 25) +
              "' width='20' height='20' fill='url(#p)'/>";
  TkxSVGImage bild;
  bild.ProgressEnabled = false;
  std::istringstream in(svg(inhalt, "width='250' height='150' viewBox='0 0 250 150'"));
  bild.LoadFromStream(in);
  auto* conv = dynamic_cast<TkxSVGConverter*>(bild.Converter());
  ASSERT_NE(conv, nullptr);
  const auto it = conv->FillStyles.find("p");
  ASSERT_NE(it, conv->FillStyles.end());
  auto* muster = dynamic_cast<TkxCADStylePattern*>(it->second.get());
  ASSERT_NE(muster, nullptr);
  int gezeichnet = 0;
  muster->AddItem(new Zaehler(gezeichnet));
  const auto zeichnen = [&bild](int W, int H) {
    kv::platform::Image bits(W, H);
    for (int y = 0; y < H; ++y) std::memset(bits.scanLine(y), 0xFF, size_t(W) * 3);  // white
    kv::platform::RasterCanvas c(bits);
    bild.Draw(c, kv::platform::Rect{0, 0, W, H});
    return bits;
  };
  const kv::platform::Image erstes = zeichnen(500, 300);
  EXPECT_EQ(gezeichnet, 1);
  int teal = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 500; ++x) teal += erstes.pixel(x, y) == 0x808000;
  EXPECT_GT(teal, 60 * 4 * 50);  // four circles in each square
  EXPECT_TRUE(zeichnen(500, 300) == erstes);
  EXPECT_EQ(gezeichnet, 1);
  (void)zeichnen(1000, 600);
  EXPECT_EQ(gezeichnet, 2);
  muster->AddItem(new Zaehler(gezeichnet));
  (void)zeichnen(500, 300);
  EXPECT_EQ(gezeichnet, 4);  // the new content: both items walked once
  // No fill keeps a bitmap of its area after it was drawn.
  int fuellungen = 0;
  std::function<void(TkxDXFEntity*)> gehen = [&](TkxDXFEntity* e) {
    if (auto* f = kx_cast<TkxCADFill>(e)) {
      ++fuellungen;
      EXPECT_EQ(f->GetTileBitmap(), nullptr);
    }
    if (auto* c = kx_cast<TkxSVGContainer>(e))
      for (int32_t i = 0; i < c->GetContentCount(); ++i) gehen(c->GetContent(i));
  };
  TkxDXFLayout* m = bild.Converter()->GetModelLayout();
  for (int32_t i = 0; i < m->GetEntityCount(); ++i) gehen(m->GetEntity(i));
  EXPECT_EQ(fuellungen, 60);
}

}  // namespace c11s_svglesen
