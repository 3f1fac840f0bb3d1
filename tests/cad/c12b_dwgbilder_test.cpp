// DWG drawings of R2000 built bit by bit with pictures and what goes with
// them: an image with its definition and a rectangular clip, a wipeout with
// a polygonal clip, the raster and wipeout settings, an OLE frame; proxy
// entities drawn by their graphics (also from a DXF file, and from the R14
// sample) and surfaces drawn the same way; a sort table that changes the draw order. Lying counts and sizes
// are bounded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxhelix.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxpolypolygon.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/model/kxtables.h"
#include "cad/readers/dwg/dwg13reader.h"
#include "cad/readers/dwg/dwgimage.h"
#include "cad/readers/dxf/dxfreader.h"
#include "c12_dwgbau.h"
#include "platform/codepage.h"
#include "c9_dxfpaare.h"

namespace c12b_dwgbilder {

using namespace kv::cad;
using namespace c12_dwgbau;
namespace fs = std::filesystem;

constexpr uint64_t hBild = 0x43, hAbdeckung = 0x44, hOle = 0x45, hDef = 0x60, hRaster = 0x61, hAbdeckVars = 0x62;

// A 2 x 2 picture as a 24-bit BMP file.
std::vector<uint8_t> c12bBmp() {
  std::vector<uint8_t> b(54 + 16, 0);
  auto put32 = [&](std::size_t At, uint32_t V) {
    for (int i = 0; i < 4; ++i) b[At + i] = uint8_t(V >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, uint32_t(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);
  put32(22, 2);
  b[26] = 1;
  b[28] = 24;
  put32(34, 16);
  for (std::size_t i = 54; i < b.size(); ++i) b[i] = uint8_t(i * 37);
  return b;
}

struct C12bOrdner {
  fs::path Dir;
  C12bOrdner() {
    Dir = fs::temp_directory_path() / ("c12b_" + std::to_string(std::random_device{}()));
    fs::create_directories(Dir);
  }
  ~C12bOrdner() {
    std::error_code e;
    fs::remove_all(Dir, e);
  }
};

// An object (not an entity) of a class, owned by the named objects.
TObjekt objekt(uint64_t H, int Type) {
  TObjekt o;
  o.Handle = H;
  o.Type = Type;
  o.Owner = 0xC;
  return o;
}

// The OLE frame's 128 header bytes: the upper-left corner at 2, the
// lower-right at 50, the object's kind at 120.
std::vector<uint8_t> oleKopf(double X1, double Y1, double X2, double Y2, uint8_t Art) {
  std::vector<uint8_t> k(128, 0);
  const double d[6] = {X1, Y1, 0, X2, Y2, 0};
  std::memcpy(k.data() + 2, d, 24);
  std::memcpy(k.data() + 50, d + 3, 24);
  k[120] = Art;
  return k;
}

// The plan with an image of 2 x 2 pixels of 50 units (clipped to its
// rectangle), a wipeout clipped to a triangle, an OLE frame, the image's
// definition naming Datei, raster settings hiding image frames and wipeout
// settings hiding wipeout frames.
std::vector<uint8_t> bilderPlan(const std::string& Datei, std::size_t OleNutzdaten = 6, int OleTyp = 74) {
  TZeichnung z = plan();
  TObjekt bild = entity(hBild, 500, hModel);
  bild.Daten.bl(0).pt3(100, 100, 0).pt3(50, 0, 0).pt3(0, 50, 0).rd(2).rd(2).bs(7).b(true).rc(50).rc(50).rc(0);
  bild.Daten.bs(1).rd(-0.5).rd(-0.5).rd(1.5).rd(1.5);
  bild.Handles.h(5, hDef).h(3, 0);
  z.Objekte.push_back(bild);
  TObjekt abdeckung = entity(hAbdeckung, 503, hModel);
  abdeckung.Daten.bl(0).pt3(300, 100, 0).pt3(1, 0, 0).pt3(0, 1, 0).rd(100).rd(100).bs(7).b(true).rc(0).rc(0).rc(0);
  abdeckung.Daten.bs(2).bl(3).rd(-0.5).rd(-0.5).rd(99.5).rd(-0.5).rd(49.5).rd(99.5);
  z.Objekte.push_back(abdeckung);
  TObjekt ole = entity(hOle, OleTyp, hModel);
  const std::vector<uint8_t> kopf = oleKopf(10, 80, 60, 40, 2);
  std::vector<uint8_t> nutz = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1};
  nutz.resize(OleNutzdaten, 0x42);
  ole.Daten.bs(1).bs(0).bl(uint32_t(kopf.size() + nutz.size()));
  for (uint8_t x : kopf) ole.Daten.rc(x);
  for (uint8_t x : nutz) ole.Daten.rc(x);
  ole.Daten.rc(0);
  z.Objekte.push_back(ole);
  TObjekt def = objekt(hDef, 501);
  def.Daten.bl(0).rd(2).rd(2).t(Datei);
  z.Objekte.push_back(def);
  TObjekt raster = objekt(hRaster, 502);
  raster.Daten.bl(0).bs(0);
  z.Objekte.push_back(raster);
  TObjekt vars = objekt(hAbdeckVars, 504);
  vars.Daten.bl(0);
  z.Objekte.push_back(vars);
  return mitKlassen(z.bytes(), {{500, "IMAGE"}, {501, "IMAGEDEF"}, {502, "RASTERVARIABLES"}, {503, "WIPEOUT"},
                                {504, "WIPEOUTVARIABLES"}, {505, "SORTENTSTABLE"}, {506, "Ole2Frame"}});
}

TEST(DwgPictures, ImagesWipeoutsAndOleFramesLoadWithTheirSettings) {
  C12bOrdner ordner;
  // a folder with an umlaut: the drawing (code page 1252) holds its name in that code page
  fs::create_directories(ordner.Dir / "Pläne");
  const fs::path datei = ordner.Dir / "Pläne" / "foto.bmp";
  {
    const std::vector<uint8_t> b = c12bBmp();
    std::ofstream(datei, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  TkxDXFConverter c;
  LoadDwgFromBytes(c, bilderPlan(kv::platform::fromUtf8(datei.string())));
  EXPECT_FALSE(c.LoadReport.Damaged());
  EXPECT_TRUE(c.LoadReport.PictureMessages.empty());
  TkxDXFBlock* m = modelOf(c);
  EXPECT_EQ(m->GetEntityCount(), 6);

  // The image: its frame of 2 x 2 pixels of 50 units, clipped to its
  // rectangle (two corners), its picture from the definition's file.
  auto* bild = kx_cast<TkxDXFImageEnt>(nachHandle(m, hBild));
  ASSERT_NE(bild, nullptr);
  EXPECT_EQ(bild->GetClipPointCount(), 2);
  EXPECT_EQ(bild->ClipType, 1);
  EXPECT_EQ(bild->ClipEnabled, 1);
  TFRect r;
  bild->GetBox(r);
  EXPECT_NEAR(r.Left, 100, 1e-9);
  EXPECT_NEAR(r.Right, 200, 1e-9);
  EXPECT_NEAR(r.Top, 200, 1e-9);
  ASSERT_NE(bild->GetImageDef(), nullptr);
  EXPECT_EQ(bild->GetImageDef()->GetFileName(), datei.string());
  ASSERT_NE(bild->GetPicture(), nullptr);
  EXPECT_TRUE(bild->GetPicture()->HasGraphic());
  EXPECT_EQ(c.GetSection(skImageDefs)->GetEntityCount(), 1);
  // Image frames hidden by the raster settings, wipeout frames by theirs.
  EXPECT_EQ(c.GetImageFrame(), 0);
  EXPECT_TRUE(c.HideWipeoutFrames);

  // The wipeout: a triangle in its pixel frame.
  auto* abdeckung = kx_cast<TkxCADWipeout>(nachHandle(m, hAbdeckung));
  ASSERT_NE(abdeckung, nullptr);
  EXPECT_EQ(abdeckung->GetEntType(), ceWipeout);
  EXPECT_EQ(abdeckung->GetClipPointCount(), 3);
  abdeckung->GetBox(r);
  EXPECT_NEAR(r.Left, 300, 1e-9);
  EXPECT_NEAR(r.Right, 400, 1e-9);

  // The OLE frame: corners and kind from its header, the compound document
  // as its data.
  auto* ole = kx_cast<TkxDXFOle2Frame>(nachHandle(m, hOle));
  ASSERT_NE(ole, nullptr);
  EXPECT_NEAR(ole->GetPoint().X, 10, 1e-12);
  EXPECT_NEAR(ole->GetPoint().Y, 80, 1e-12);
  EXPECT_NEAR(ole->Point1.X, 60, 1e-12);
  EXPECT_NEAR(ole->Point1.Y, 40, 1e-12);
  EXPECT_EQ(ole->ObjectType, TkxDXFOle2Frame::otEmbedded);
  EXPECT_EQ(ole->OleData.size(), 6u);
  EXPECT_TRUE(ole->HasCompoundSignature());
}

// An OLE frame is read as one by its fixed type and by the number of its
// class alike.
TEST(DwgPictures, AnOleFrameIsReadByItsTypeAndByItsClass) {
  for (const int typ : {74, 506}) {
    SCOPED_TRACE(typ);
    TkxDXFConverter c;
    LoadDwgFromBytes(c, bilderPlan("", 6, typ));
    EXPECT_FALSE(c.LoadReport.Damaged());
    auto* ole = kx_cast<TkxDXFOle2Frame>(nachHandle(modelOf(c), hOle));
    ASSERT_NE(ole, nullptr);
    EXPECT_NEAR(ole->GetPoint().Y, 80, 1e-12);
    EXPECT_NEAR(ole->Point1.X, 60, 1e-12);
    EXPECT_EQ(ole->OleData.size(), 6u);
  }
}

// A picture whose file is missing is reported in German and the image keeps
// its frame; an OLE frame of 128 bytes has no data.
TEST(DwgPictures, AMissingPictureIsReportedAndAnEmptyOleFrameHasNoData) {
  C12bOrdner ordner;
  const std::string fehlt = (ordner.Dir / "fehlt.png").string();
  TkxDXFConverter c;
  LoadDwgFromBytes(c, bilderPlan(kv::platform::fromUtf8(fehlt), 0));
  EXPECT_FALSE(c.LoadReport.Damaged());
  ASSERT_EQ(c.LoadReport.PictureMessages.size(), 1u);
  EXPECT_NE(c.LoadReport.PictureMessages[0].find(fehlt), std::string::npos);
  EXPECT_NE(c.LoadReport.PictureMessages[0].find("nicht gefunden"), std::string::npos);
  auto* bild = kx_cast<TkxDXFImageEnt>(nachHandle(modelOf(c), hBild));
  ASSERT_NE(bild, nullptr);
  EXPECT_EQ(bild->GetPicture(), nullptr);
  auto* ole = kx_cast<TkxDXFOle2Frame>(nachHandle(modelOf(c), hOle));
  ASSERT_NE(ole, nullptr);
  EXPECT_TRUE(ole->OleData.empty());
  EXPECT_NEAR(ole->Point1.X, 60, 1e-12);
}

// ---------------------------------------------------------------- proxy graphics

// A command list: each command with its size (head included) and kind.
struct C12bGrafik {
  std::vector<uint8_t> B;
  int32_t Anzahl = 0;
  std::vector<uint8_t> Befehl;
  C12bGrafik& rl(int32_t V) {
    for (int i = 0; i < 4; ++i) Befehl.push_back(uint8_t(uint32_t(V) >> (8 * i)));
    return *this;
  }
  C12bGrafik& rd(double D) {
    uint8_t x[8];
    std::memcpy(x, &D, 8);
    Befehl.insert(Befehl.end(), x, x + 8);
    return *this;
  }
  C12bGrafik& p3(double X, double Y, double Z = 0) { return rd(X).rd(Y).rd(Z); }
  C12bGrafik& bytes(const std::string& S) {
    Befehl.insert(Befehl.end(), S.begin(), S.end());
    return *this;
  }
  // Ends the command of that kind; a stated size instead of the real one.
  C12bGrafik& ende(int32_t Typ, int64_t Groesse = -1) {
    std::vector<uint8_t> c = std::move(Befehl);
    Befehl.clear();
    rl(int32_t(Groesse >= 0 ? Groesse : int64_t(c.size()) + 8)).rl(Typ);
    B.insert(B.end(), Befehl.begin(), Befehl.end());
    B.insert(B.end(), c.begin(), c.end());
    Befehl.clear();
    ++Anzahl;
    return *this;
  }
  std::vector<uint8_t> daten(int32_t AnzahlAngabe = -1) const {
    std::vector<uint8_t> d;
    auto put = [&](uint32_t V) {
      for (int i = 0; i < 4; ++i) d.push_back(uint8_t(V >> (8 * i)));
    };
    put(uint32_t(B.size() + 8));
    put(uint32_t(AnzahlAngabe >= 0 ? AnzahlAngabe : Anzahl));
    d.insert(d.end(), B.begin(), B.end());
    return d;
  }
};

// Layer 1 (the first but "0" by handle: "Wand"), colour 3, a polyline of two
// points, a command of a kind not read, then moved by 1000: a filled
// triangle and a text whose stored length is -1 (the transform stays for
// the rest: there is no pop).
C12bGrafik proxyGrafik() {
  C12bGrafik g;
  g.rl(1).ende(16);
  g.rl(3).ende(14);
  g.rl(2).p3(0, 0).p3(100, 0).ende(6);
  g.rl(7).rl(7).rl(7).ende(99);
  for (double x : {1.0, 0.0, 0.0, 1000.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0}) g.rd(x);
  g.ende(29);
  g.rl(1).ende(20);
  g.rl(3).p3(0, 0).p3(100, 0).p3(0, 100).ende(7);
  g.p3(10, 20).p3(0, 0, 1).p3(1, 0, 0).bytes(std::string("T\xFCr\0", 4)).rl(-1).rl(0).rd(2.5).rd(1).rd(0);
  g.p3(1, 0, 0).rl(0).bytes(std::string("romans.shx\0", 11)).ende(11);
  return g;
}

void pruefeProxy(TkxDXFEntity* E, const char* LayerEins) {
  auto* p = kx_cast<TkxDXFProxy>(E);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->GetEntityCount(), 3);
  auto* linie = kx_cast<TkxDXFLine>(p->GetEntity(0));
  ASSERT_NE(linie, nullptr);
  EXPECT_NEAR(linie->Point1.X, 100, 1e-12);
  ASSERT_NE(linie->GetLayer(), nullptr);
  EXPECT_EQ(linie->GetLayer()->GetName(), LayerEins);
  EXPECT_EQ(linie->GetColorCAD().Value, 3);
  auto* flaeche = kx_cast<TkxCADPolyPolygon>(p->GetEntity(1));
  ASSERT_NE(flaeche, nullptr);
  TFRect r;
  flaeche->GetBox(r);
  EXPECT_NEAR(r.Left, 1000, 1e-9);
  EXPECT_NEAR(r.Right, 1100, 1e-9);
  auto* text = kx_cast<TkxDXFText>(p->GetEntity(2));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "T\xC3\xBCr");
  EXPECT_NEAR(text->Point.X, 1010, 1e-9);
  EXPECT_NEAR(text->GetHeight(), 2.5, 1e-12);
  p->GetBox(r);
  EXPECT_NEAR(r.Left, 0, 1e-9);
  EXPECT_GE(r.Right, 1100 - 1e-9);
}

TEST(DwgPictures, AProxyIsDrawnByItsGraphics) {
  TZeichnung z = plan();
  TObjekt proxy = entity(0x43, 498, hModel);
  proxy.Grafik = proxyGrafik().daten();
  z.Objekte.push_back(proxy);
  TkxDXFConverter c;
  LoadDwgFromBytes(c, z.bytes());
  EXPECT_FALSE(c.LoadReport.Damaged());
  pruefeProxy(nachHandle(modelOf(c), 0x43), "Wand");
}

// A surface of the class the drawing names (in any case) is a surface
// entity drawn by its graphics; its own data, whatever it holds, is passed
// over, and the entity after it is read as usual.
TEST(DwgPictures, ASurfaceIsASurfaceEntityDrawnByItsGraphics) {
  for (const char* name : {"SURFACE", "Surface"}) {
    SCOPED_TRACE(name);
    TZeichnung z = plan();
    TObjekt flaeche = entity(0x43, 501, hModel);
    flaeche.Grafik = proxyGrafik().daten();
    flaeche.Daten.bs(12).bits(0x5A5A5A, 24).bd(3.25);
    z.Objekte.push_back(flaeche);
    z.Objekte.push_back(line(0x44, hModel, 7, 8, 9, 10));
    TkxDXFConverter c;
    LoadDwgFromBytes(c, mitKlassen(z.bytes(), {{500, "IMAGE"}, {501, name}}));
    EXPECT_FALSE(c.LoadReport.Damaged());
    TkxDXFEntity* e = nachHandle(modelOf(c), 0x43);
    ASSERT_NE(e, nullptr);
    EXPECT_NE(kx_cast<TkxDXFSurface>(e), nullptr);
    EXPECT_EQ(e->GetEntType(), ceSurface);
    pruefeProxy(e, "Wand");
    auto* l = kx_cast<TkxDXFLine>(nachHandle(modelOf(c), 0x44));
    ASSERT_NE(l, nullptr);
    EXPECT_NEAR(l->Point1.X, 9, 1e-12);
  }
}

// The same graphics as a DXF proxy's group-310 chunks of hexadecimal digits.
TEST(DwgPictures, ADxfProxyIsDrawnByItsGraphics) {
  const std::vector<uint8_t> d = proxyGrafik().daten();
  static const char ziffern[] = "0123456789ABCDEF";
  c9_dxfpaare::Pairs p = {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {5, "10"}, {2, "0"},
                          {70, "0"}, {62, "7"}, {0, "LAYER"}, {5, "12"}, {2, "Zweite"}, {70, "0"}, {62, "7"},
                          {0, "LAYER"}, {5, "11"}, {2, "Erste"}, {70, "0"}, {62, "7"}, {0, "ENDTAB"}, {0, "ENDSEC"},
                          {0, "SECTION"}, {2, "ENTITIES"}, {0, "ACAD_PROXY_ENTITY"}, {5, "43"}, {8, "0"},
                          {90, "498"}, {92, std::to_string(d.size())}};
  for (std::size_t i = 0; i < d.size(); i += 100) {
    std::string hex;
    for (std::size_t k = i; k < std::min(d.size(), i + 100); ++k) {
      hex += ziffern[d[k] >> 4];
      hex += ziffern[d[k] & 15];
    }
    p.emplace_back(310, hex);
  }
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  TkxDXFConverter c;
  LoadDXFFromText(c, c9_dxfpaare::dxfPairsText(p));
  // Layer 1 is the first after "0" in handle order.
  pruefeProxy(nachHandle(c.GetLayoutBlock(c.GetModelLayout()), 0x43), "Erste");
}

// Lying sizes and counts: the list ends or the command is passed over,
// nothing is read outside the data, the proxy keeps what came before.
TEST(DwgPictures, HostileProxyGraphicsAreBounded) {
  struct Fall {
    const char* What;
    std::vector<uint8_t> Daten;
    int Kinder;
  };
  auto linie = [] {
    C12bGrafik g;
    g.rl(2).p3(0, 0).p3(100, 0).ende(6);
    return g;
  };
  C12bGrafik zuGross = linie();
  zuGross.rl(2).p3(0, 0).p3(1, 1).ende(6, 1 << 30);
  C12bGrafik zuKlein = linie();
  zuKlein.rl(2).ende(6, 4);
  C12bGrafik vieleEcken = linie();
  vieleEcken.rl(0x7FFFFFFF).p3(0, 0).ende(7);
  C12bGrafik netz = linie();
  netz.rl(0x10000).rl(0x10000).p3(0, 0).ende(8);
  C12bGrafik schale = linie();
  schale.rl(3).p3(0, 0).p3(1, 0).p3(0, 1).rl(1 << 28).rl(3).rl(1).rl(2).rl(3).ende(9);
  const std::vector<uint8_t> ganz = linie().daten();
  C12bGrafik stapel = linie();
  for (int i = 0; i < 200; ++i) {
    for (double x : {1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0}) stapel.rd(x);
    stapel.ende(29);
  }
  const Fall faelle[] = {
      {"command size past the data", zuGross.daten(), 1},
      {"command size below its head", zuKlein.daten(), 1},
      {"polygon count past the data", vieleEcken.daten(), 1},
      {"mesh of 2^32 vertices", netz.daten(), 1},
      {"shell face list past the data", schale.daten(), 1},
      {"command count past the data", linie().daten(0x7FFFFFFF), 1},
      {"pushes without end", stapel.daten(), 1},
      {"cut inside the first command", std::vector<uint8_t>(ganz.begin(), ganz.begin() + 30), 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.What);
    TZeichnung z = plan();
    TObjekt proxy = entity(0x43, 498, hModel);
    proxy.Grafik = f.Daten;
    z.Objekte.push_back(proxy);
    TkxDXFConverter c;
    LoadDwgFromBytes(c, z.bytes());
    TkxDXFEntity* p = nachHandle(modelOf(c), 0x43);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetEntityCount(), f.Kinder);
  }
}

// Meshes and shells of proxy graphics become polygon meshes and polyface
// meshes, moved by the transform in force: a mesh of 3 rows of 2, a shell
// of a square, a triangle with a hidden edge and a hexagon (laid out as two
// faces whose shared edge is hidden), and a face that names a vertex
// beyond the shell (dropped). A mesh of one row stays a polyline; a filled
// shell gives filled faces.
TEST(DwgPictures, MeshesAndShellsOfProxiesAreMeshes) {
  C12bGrafik g;
  for (double x : {1.0, 0.0, 0.0, 500.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0}) g.rd(x);
  g.ende(29);
  g.rl(3).rl(2);
  for (int z = 0; z < 3; ++z)
    for (int s = 0; s < 2; ++s) g.p3(s * 10.0, z * 10.0, z == 1 ? 5.0 : 0.0);
  g.ende(8);
  const std::pair<double, double> ecken[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {20, 0}, {30, 5}, {20, 10}};
  g.rl(7);
  for (auto [x, y] : ecken) g.p3(x, y);
  const std::vector<int32_t> flaechen = {4, 1, 2, 3, 4, 3, 2, -5, 3, 6, 1, 2, 5, 6, 7, 3, 4, 3, 1, 9, 2};
  g.rl(int32_t(flaechen.size()));
  for (int32_t f : flaechen) g.rl(f);
  g.ende(9);
  g.rl(1).rl(3).p3(0, 0).p3(5, 0).p3(9, 0).ende(8);
  g.rl(1).ende(20);
  g.rl(3).p3(0, 0).p3(1, 0).p3(0, 1).rl(4).rl(3).rl(1).rl(2).rl(3).ende(9);

  TZeichnung z = plan();
  TObjekt proxy = entity(0x43, 498, hModel);
  proxy.Grafik = g.daten();
  z.Objekte.push_back(proxy);
  TkxDXFConverter c;
  LoadDwgFromBytes(c, z.bytes());
  TkxDXFEntity* p = nachHandle(modelOf(c), 0x43);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->GetEntityCount(), 4);

  auto* netz = kx_cast<TkxDXFPolyline>(p->GetEntity(0));
  ASSERT_NE(netz, nullptr);
  EXPECT_TRUE(netz->IsPolygonMesh());
  EXPECT_EQ(netz->MCount, 3);
  EXPECT_EQ(netz->NCount, 2);
  ASSERT_EQ(netz->GetVertexCount(), 6);
  EXPECT_NEAR(netz->GetVertex(3)->Point.X, 510, 1e-9) << "row 1, column 1, moved";
  EXPECT_NEAR(netz->GetVertex(3)->Point.Z, 5, 1e-9);

  auto* schale = kx_cast<TkxDXFPolyline>(p->GetEntity(1));
  ASSERT_NE(schale, nullptr);
  EXPECT_TRUE(schale->IsPolyFaceMesh());
  EXPECT_EQ(schale->MCount, 7);
  ASSERT_NE(schale->GetFaceList(), nullptr);
  // Square; triangle; hexagon as two quadrangles; the face naming vertex 9
  // keeps its three good vertices.
  const std::vector<int32_t> erwartet = {1, 2, 3, 4, 2, -5, 3, 0, 1, 2, 5, -6, -1, 6, 7, 3, 3, 1, 2, 0};
  EXPECT_EQ(*schale->GetFaceList(), erwartet);
  EXPECT_EQ(schale->NCount, 5);
  TFRect r;
  schale->GetBox(r);
  EXPECT_NEAR(r.Left, 500, 1e-9);
  EXPECT_NEAR(r.Right, 530, 1e-9);

  EXPECT_NE(kx_cast<TkxDXFPolyline>(p->GetEntity(2)), nullptr);
  EXPECT_FALSE(kx_cast<TkxDXFPolyline>(p->GetEntity(2))->IsPolygonMesh()) << "one row: a polyline";
  EXPECT_NE(kx_cast<TkxCADPolyPolygon>(p->GetEntity(3)), nullptr) << "filled shell";
}

// The R14 sample holds a proxy entity: from the DWG it has the children of
// its twin's proxy, kind by kind, in the same places.
TEST(DwgPictures, TheProxyOfTheR14SampleMatchesItsTwin) {
  fs::path ordner;
  for (const fs::path& p : {fs::path(KV_QUELLORDNER) / ".." / "shared" / "samples",
                            fs::path(KV_QUELLORDNER) / ".." / ".." / "shared" / "samples"}) {
    std::error_code f;
    if (fs::is_directory(p, f)) ordner = p / "dwg" / "libredwg-test-data";
  }
  if (ordner.empty() || !fs::exists(ordner / "example_r14.dwg")) GTEST_SKIP() << "no DWG samples here";
  auto lesen = [](const fs::path& P) {
    std::ifstream f(P, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  };
  TkxDXFConverter a, b;
  const std::string dwg = lesen(ordner / "example_r14.dwg");
  LoadDwgFromBytes(a, std::vector<uint8_t>(dwg.begin(), dwg.end()));
  LoadDXFFromText(b, lesen(ordner / "example_r14.dxf"));
  auto proxy = [](TkxDXFConverter& C) -> TkxDXFEntity* {
    TkxDXFBlock* m = C.GetLayoutBlock(C.GetModelLayout());
    for (int32_t i = 0; i < m->GetEntityCount(); ++i)
      if (m->GetEntity(i)->GetEntType() == ceProxy) return m->GetEntity(i);
    return nullptr;
  };
  TkxDXFEntity* pb = proxy(b);
  ASSERT_NE(pb, nullptr);
  TkxDXFEntity* pa = nachHandle(a.GetLayoutBlock(a.GetModelLayout()), pb->GetHandle());
  ASSERT_NE(pa, nullptr);
  EXPECT_EQ(pa->GetEntType(), ceProxy);
  ASSERT_GT(pb->GetEntityCount(), 0);
  ASSERT_EQ(pa->GetEntityCount(), pb->GetEntityCount());
  for (int32_t i = 0; i < pa->GetEntityCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pa->GetEntity(i)->GetEntType(), pb->GetEntity(i)->GetEntType());
    auto layer = [](TkxDXFEntity* E) { return E->GetLayer() ? E->GetLayer()->GetName() : std::string("-"); };
    EXPECT_EQ(layer(pa->GetEntity(i)), layer(pb->GetEntity(i)));
    EXPECT_EQ(pa->GetEntity(i)->GetColorCAD().Value, pb->GetEntity(i)->GetColorCAD().Value);
    TFRect ra, rb;
    pa->GetEntity(i)->GetBox(ra);
    pb->GetEntity(i)->GetBox(rb);
    EXPECT_NEAR(ra.Left, rb.Left, 1e-6 * std::max(1.0, std::fabs(rb.Left)));
    EXPECT_NEAR(ra.Right, rb.Right, 1e-6 * std::max(1.0, std::fabs(rb.Right)));
    EXPECT_NEAR(ra.Top, rb.Top, 1e-6 * std::max(1.0, std::fabs(rb.Top)));
  }
}

// ---------------------------------------------------------------- DXF pictures

// Images, a wipeout and OLE frames of a DXF file. The image's definition
// follows in the OBJECTS section (or is missing); one OLE frame has its
// corners in groups 10 and 11 and its first chunk begins the compound
// document, the other (version 1) has them in its header chunk.
TEST(DxfPictures, ImagesGetTheirDefinitionLaterAndOleFramesTheirCorners) {
  C12bOrdner ordner;
  const fs::path datei = ordner.Dir / "foto.bmp";
  {
    const std::vector<uint8_t> b = c12bBmp();
    std::ofstream(datei, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  static const char ziffern[] = "0123456789ABCDEF";
  auto hex = [](const std::vector<uint8_t>& B) {
    std::string h;
    for (uint8_t x : B) {
      h += ziffern[x >> 4];
      h += ziffern[x & 15];
    }
    return h;
  };
  for (bool mitDefinition : {true, false}) {
    SCOPED_TRACE(mitDefinition ? "with its definition" : "without");
    c9_dxfpaare::Pairs p = {
        {0, "SECTION"}, {2, "ENTITIES"},
        {0, "IMAGE"}, {5, "40"}, {8, "0"}, {10, "100"}, {20, "100"}, {30, "0"}, {11, "50"}, {21, "0"}, {31, "0"},
        {12, "0"}, {22, "50"}, {32, "0"}, {13, "2"}, {23, "2"}, {340, "60"}, {70, "7"}, {280, "1"}, {71, "1"},
        {91, "2"}, {14, "-0.5"}, {24, "-0.5"}, {14, "1.5"}, {24, "1.5"},
        {0, "WIPEOUT"}, {5, "41"}, {8, "0"}, {10, "300"}, {20, "100"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"},
        {12, "0"}, {22, "1"}, {32, "0"}, {13, "100"}, {23, "100"}, {70, "7"}, {280, "1"}, {71, "2"}, {91, "3"},
        {14, "-0.5"}, {24, "-0.5"}, {14, "99.5"}, {24, "-0.5"}, {14, "49.5"}, {24, "99.5"},
        {0, "OLE2FRAME"}, {5, "42"}, {8, "0"}, {70, "2"}, {10, "10"}, {20, "80"}, {30, "0"}, {11, "60"}, {21, "40"},
        {31, "0"}, {71, "3"}, {72, "0"}, {310, "D0CF11E0A1B1"}, {310, "4242"},
        {0, "OLE2FRAME"}, {5, "44"}, {8, "0"}, {70, "1"}, {310, hex(oleKopf(-20, 90, 30, 10, 1))},
        {310, "D0CF11E0A1B1"},
        {0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"},
        {0, "RASTERVARIABLES"}, {5, "61"}, {70, "0"}, {71, "1"}, {72, "1"},
        {0, "WIPEOUTVARIABLES"}, {5, "62"}, {70, "0"}};
    if (mitDefinition) p.insert(p.end(), {{0, "IMAGEDEF"}, {5, "60"}, {1, datei.string()}});
    p.insert(p.end(), {{0, "ENDSEC"}, {0, "EOF"}});
    TkxDXFConverter c;
    LoadDXFFromText(c, c9_dxfpaare::dxfPairsText(p));
    TkxDXFBlock* m = modelOf(c);
    ASSERT_EQ(m->GetEntityCount(), 4);
    auto* bild = kx_cast<TkxDXFImageEnt>(nachHandle(m, 0x40));
    ASSERT_NE(bild, nullptr);
    EXPECT_EQ(bild->GetClipPointCount(), 2);
    TFRect r;
    bild->GetBox(r);
    EXPECT_NEAR(r.Left, 100, 1e-9);
    EXPECT_NEAR(r.Right, 200, 1e-9);
    EXPECT_EQ(bild->GetImageDef() != nullptr, mitDefinition);
    EXPECT_EQ(bild->GetPicture() != nullptr && bild->GetPicture()->HasGraphic(), mitDefinition);
    EXPECT_TRUE(c.LoadReport.PictureMessages.empty());
    auto* abdeckung = kx_cast<TkxCADWipeout>(nachHandle(m, 0x41));
    ASSERT_NE(abdeckung, nullptr);
    EXPECT_EQ(abdeckung->GetClipPointCount(), 3);
    EXPECT_EQ(c.GetImageFrame(), 0);
    EXPECT_TRUE(c.HideWipeoutFrames);
    struct Rahmen {
      uint64_t Handle;
      double X1, Y1, X2, Y2;
      uint8_t Art;
    } const rahmen[] = {{0x42, 10, 80, 60, 40, TkxDXFOle2Frame::otStatic}, {0x44, -20, 90, 30, 10, TkxDXFOle2Frame::otLink}};
    for (const Rahmen& f : rahmen) {
      auto* ole = kx_cast<TkxDXFOle2Frame>(nachHandle(m, f.Handle));
      ASSERT_NE(ole, nullptr);
      EXPECT_NEAR(ole->GetPoint().X, f.X1, 1e-12);
      EXPECT_NEAR(ole->GetPoint().Y, f.Y1, 1e-12);
      EXPECT_NEAR(ole->Point1.X, f.X2, 1e-12);
      EXPECT_NEAR(ole->Point1.Y, f.Y2, 1e-12);
      EXPECT_EQ(ole->ObjectType, f.Art);
      EXPECT_TRUE(ole->HasCompoundSignature());
    }
    EXPECT_EQ(kx_cast<TkxDXFOle2Frame>(nachHandle(m, 0x42))->OleData.size(), 8u);
  }
}

// ---------------------------------------------------------------- draw order

// A sort table of the model: the wall line gets a later sort handle than
// the circle, so the circle is drawn first.
TEST(DwgPictures, ASortTableGivesTheDrawOrder) {
  for (bool mitTabelle : {false, true}) {
    SCOPED_TRACE(mitTabelle ? "with the sort table" : "without");
    TZeichnung z = plan();
    if (mitTabelle) {
      TObjekt t = objekt(0x63, 505);
      t.Daten.bl(2).h(0, 0x90).h(0, 0x80);
      t.Handles.h(4, hModel).h(5, 0x40).h(5, 0x41);
      z.Objekte.push_back(t);
    }
    TkxDXFConverter c;
    LoadDwgFromBytes(c, mitKlassen(z.bytes(), {{505, "SORTENTSTABLE"}}));
    EXPECT_FALSE(c.LoadReport.Damaged());
    TkxDXFBlock* m = modelOf(c);
    int linie = -1, kreis = -1;
    for (int32_t i = 0; i < m->GetEntityCount(); ++i) {
      if (m->GetEntity(i)->GetHandle() == 0x40) linie = i;
      if (m->GetEntity(i)->GetHandle() == 0x41) kreis = i;
    }
    ASSERT_GE(linie, 0);
    ASSERT_GE(kreis, 0);
    EXPECT_EQ(kreis < linie, mitTabelle);
  }
}

// Counts past the object and data cut off: the object is skipped, the
// rest of the drawing loads.
TEST(DwgPictures, HostileImagesAndSortTablesAreSkipped) {
  struct Fall {
    const char* What;
    int Type;
    std::function<void(TObjekt&)> Daten;
  } const faelle[] = {
      {"image with 2^31 clip vertices", 500,
       [](TObjekt& o) { o.Daten.bl(0).pt3(0, 0, 0).pt3(1, 0, 0).pt3(0, 1, 0).rd(2).rd(2).bs(7).b(true).rc(0).rc(0).rc(0).bs(2).bl(0x7FFFFFFF); }},
      {"OLE frame longer than its object", 74, [](TObjekt& o) { o.Daten.bs(1).bs(0).bl(100000).rc(1); }},
      {"sort table of 2^31 entries", 505, [](TObjekt& o) { o.Daten.bl(0x7FFFFFFF); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.What);
    TZeichnung z = plan();
    TObjekt o = f.Type == 505 ? objekt(0x43, f.Type) : entity(0x43, f.Type, hModel);
    f.Daten(o);
    z.Objekte.push_back(o);
    TkxDXFConverter c;
    LoadDwgFromBytes(c, mitKlassen(z.bytes(), {{500, "IMAGE"}, {505, "SORTENTSTABLE"}}));
    EXPECT_EQ(modelOf(c)->GetEntityCount(), 3);
    EXPECT_EQ(nachHandle(modelOf(c), 0x43), nullptr);
  }
}

}  // namespace c12b_dwgbilder
