// The object walk of DWG files of R13 and later on drawings built bit by
// bit: the classes a drawing declares choose the reader of their objects
// by their names in any case, an entity's layer is taken only from the
// kind of reference that names one, and the layers of R13 and R14 are on,
// off, frozen and locked as their flags say.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxentity.h"
#include "cad/entities/model/kxtables.h"
#include "cad/readers/dwg/dwgimage.h"
#include "c12_dwgbau.h"
#include "c12_dwgbau2004.h"
#include "c12_dwgbau2007.h"

namespace c12w_dwglauf {

using namespace kv::cad;
using namespace c12_dwgbau;

TObjekt& objektMit(TZeichnung& Z, uint64_t Handle) {
  for (TObjekt& o : Z.Objekte)
    if (o.Handle == Handle) return o;
  throw std::runtime_error("no such object");
}

TEST(DwgWalk, TheLayerIsNamedOnlyByAHardPointer) {
  // The wall line (0x40) lies on layer "Wand" when the reference is a hard
  // pointer; a soft pointer or an owner reference names no layer.
  struct Fall {
    uint8_t Code;
    const char* Layer;
  } const faelle[] = {{5, "Wand"}, {4, "0"}, {3, "0"}, {2, "0"}};
  for (const Fall& k : faelle) {
    SCOPED_TRACE(int(k.Code));
    TZeichnung z = plan();
    objektMit(z, 0x40).LayerCode = k.Code;
    TkxDXFConverter c;
    LoadDwgFromBytes(c, z.bytes());
    EXPECT_FALSE(c.LoadReport.Damaged());
    TkxDXFEntity* e = nachHandle(modelOf(c), 0x40);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->GetLayer(), nullptr);
    EXPECT_EQ(e->GetLayer()->GetName(), k.Layer);
    // The rest of the entity is read all the same.
    EXPECT_EQ(e->GetColorCAD().Value, 1);
    TFRect r;
    e->GetBox(r);
    EXPECT_NEAR(r.Right, 5000, 1e-9);
  }
}

TEST(DwgWalk, ABlockReferenceClassIsReadAsAnInsertWhateverItsCase) {
  for (const char* name : {"ACIDBLOCKREFERENCE", "AcIdBlockReference", "acidblockreference"}) {
    SCOPED_TRACE(name);
    TZeichnung z = plan();
    TObjekt t = entity(0x43, 500, hModel);
    t.Daten.pt3(700, 800, 0).bb(3).bd(0).pt3(0, 0, 1).b(false);
    t.Handles.h(5, hTuer);
    z.Objekte.push_back(t);
    TkxDXFConverter c;
    LoadDwgFromBytes(c, mitKlassen(z.bytes(), {{500, name}}));
    EXPECT_FALSE(c.LoadReport.Damaged());
    TkxDXFEntity* e = nachHandle(modelOf(c), 0x43);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetEntType(), ceInsert);
    EXPECT_EQ(e->GetName(), "Tuer");
    TFRect box;
    e->GetBox(box);
    EXPECT_NEAR(box.Left, 700, 1e-9);
    EXPECT_NEAR(box.Right, 1600, 1e-9);
  }
}

// The bit after the reactor count says whether the entity stores links in
// the chain of its block. Up to R2000 they are the previous and the next
// entity, and the chain gives the order; from R2004 on only the next
// follows, right after the reactors, and the block's list gives the order.
// Either way the handles after the links (the layer) are read in place.
TEST(DwgWalk, TheBitAfterTheReactorCountSaysWhetherLinksFollow) {
  {
    SCOPED_TRACE("R2000");
    TZeichnung z = plan();
    // Wall line, insert, circle: the chain, not the handles, gives the order.
    objektMit(z, 0x40).Naechstes = 0x42;
    objektMit(z, 0x42).Vorheriges = 0x40;
    objektMit(z, 0x42).Naechstes = 0x41;
    TkxDXFConverter c;
    LoadDwgFromBytes(c, z.bytes());
    EXPECT_FALSE(c.LoadReport.Damaged());
    TkxDXFBlock* m = modelOf(c);
    ASSERT_EQ(m->GetEntityCount(), 3);
    EXPECT_EQ(m->GetEntity(0)->GetHandle(), 0x40u);
    EXPECT_EQ(m->GetEntity(1)->GetHandle(), 0x42u);
    EXPECT_EQ(m->GetEntity(2)->GetHandle(), 0x41u);
    EXPECT_EQ(m->GetEntity(0)->GetLayer()->GetName(), "Wand");
    EXPECT_EQ(m->GetEntity(1)->GetName(), "Tuer");
  }
  for (const uint64_t naechstes : {uint64_t(0), uint64_t(0x45), uint64_t(0x1234)}) {
    SCOPED_TRACE("R2004, next " + std::to_string(naechstes));
    using namespace c12_dwgbau2004;
    std::vector<TObjekt> linien;
    for (uint64_t h : {0x45, 0x46}) {
      TObjekt l = line(h, b4Model, 0, double(h), 100, double(h), 0x11);
      l.Naechstes = h == 0x45 ? naechstes : 0;
      linien.push_back(l);
    }
    TZeichnung2004 z = b4Plan(linien);
    z.Objekte.push_back(b4Layer(0x11, "Wand", 0xC3000003));
    TkxDXFConverter c;
    LoadDwgFromBytes(c, z.bytes());
    EXPECT_FALSE(c.LoadReport.Damaged());
    TkxDXFBlock* m = modelOf(c);
    ASSERT_EQ(m->GetEntityCount(), 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(m->GetEntity(i)->GetHandle(), 0x45u + i);
      ASSERT_NE(m->GetEntity(i)->GetLayer(), nullptr);
      EXPECT_EQ(m->GetEntity(i)->GetLayer()->GetName(), "Wand");
      TFRect r;
      m->GetEntity(i)->GetBox(r);
      EXPECT_NEAR(r.Right, 100, 1e-9);
    }
  }
}

// An object whose frame or whose own data is damaged is passed over: the
// objects after it, in the walk and in the chain, still load, and the load
// report says the drawing is damaged.
TEST(DwgWalk, ADamagedObjectInTheMiddleIsSkippedAndTheObjectsAfterItLoad) {
  struct Fall {
    const char* Was;
    void (*Verderben)(TZeichnung&);
  } const faelle[] = {
      {"frame cut short", [](TZeichnung& z) { objektMit(z, 0x41).SizeOverride = 4; }},
      {"a count past the data",
       [](TZeichnung& z) {
         TObjekt& o = objektMit(z, 0x41);
         o = entity(0x41, 77, hModel);
         o.Daten.bs(0).bl(0x7FFFFFF0);
       }},
      {"extended data past the object", [](TZeichnung& z) {
         TObjekt& o = objektMit(z, 0x41);
         o.XApp = 0x2;
         o.XDaten.rc(0);
         o.XSizeOverride = 30000;
       }},
  };
  for (const Fall& k : faelle) {
    SCOPED_TRACE(k.Was);
    TZeichnung z = plan();
    k.Verderben(z);
    TkxDXFConverter c;
    LoadDwgFromBytes(c, z.bytes());
    EXPECT_TRUE(c.LoadReport.Damaged());
    TkxDXFBlock* m = modelOf(c);
    EXPECT_EQ(nachHandle(m, 0x41), nullptr);
    ASSERT_NE(nachHandle(m, 0x40), nullptr);
    TkxDXFEntity* tuer = nachHandle(m, 0x42);
    ASSERT_NE(tuer, nullptr);
    EXPECT_EQ(tuer->GetName(), "Tuer");
    TkxDXFBlock* b = c.BlockByName("Tuer");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetEntityCount(), 2);
  }
}

// R2007 stores objects of some classes with the proxy types 498 and 499.
// Such an object names its class by the second of its own texts (in any
// case); a class the reader knows reads the object as its own. A name the
// classes do not have leaves an entity a proxy and passes an object over.
TEST(DwgWalk, AnR2007ObjectStoredAsAProxyIsReadByTheClassItNames) {
  using namespace c12_dwgbau2007;
  struct Fall {
    int Typ;
    const char* Klasse;
    int Art;  // what the object becomes: a polyline, a proxy, nothing
  } const faelle[] = {
      {498, "AcDbPolyline", ceLWPolyline}, {498, "ACDBPOLYLINE", ceLWPolyline}, {498, "AcDbUnbekannt", ceProxy},
      {499, "AcDbUnbekannt", ceNone},      {500, "", ceLWPolyline},
  };
  for (const Fall& k : faelle) {
    SCOPED_TRACE(std::to_string(k.Typ) + " " + k.Klasse);
    TZeichnung2007 z;
    z.Klassen = {{500, "AcDbPolyline", "LWPOLYLINE"}, {501, "AcDbDictionary", "DICTIONARY", 499}};
    z.Objekte.push_back(b7BlockKopf(0x1F, "*Model_Space", {0x40, 0x41, 0x42}));
    z.Objekte.push_back(b7BlockKopf(0x20, "*Paper_Space", {}));
    z.Objekte.push_back(line(0x40, 0x1F, 0, 0, 5000, 0));
    TObjekt p = entity(0x41, k.Typ, 0x1F);
    if (k.Typ != 500) p.Texte.tu("ObjectDBX Classes").tu(k.Klasse);
    p.Daten.bs(0).bl(3).rd(0).rd(0).dd(100).dd(0).dd(100).dd(50);
    z.Objekte.push_back(p);
    z.Objekte.push_back(circle(0x42, 0x1F, 20, 30, 5));
    TkxDXFConverter c;
    LoadDwgFromBytes(c, z.bytes());
    EXPECT_FALSE(c.LoadReport.Damaged());
    TkxDXFBlock* m = modelOf(c);
    ASSERT_NE(nachHandle(m, 0x40), nullptr);
    ASSERT_NE(nachHandle(m, 0x42), nullptr);
    TkxDXFEntity* e = nachHandle(m, 0x41);
    if (k.Art == ceNone) {
      EXPECT_EQ(e, nullptr);
      continue;
    }
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetEntType(), k.Art);
    if (k.Art == ceLWPolyline) {
      TFRect r;
      e->GetBox(r);
      EXPECT_NEAR(r.Right, 100, 1e-9);
      EXPECT_NEAR(r.Top, 50, 1e-9);
    }
  }
}

// An entity is hidden only by an invisibility value of 1; its line weight
// comes from the table of weights by index, with "by layer" for the unused
// indexes 24 to 29, "by block" and "default" for 30 and 31, and the default
// for indexes past the table.
TEST(DwgWalk, InvisibilityAndLineWeightOfEntities) {
  struct Fall {
    int Unsichtbar;
    uint8_t Index;
    bool Sichtbar;
    double Staerke;
  } const faelle[] = {{0, 7, true, 0.25}, {1, 0, false, 0}, {3, 23, true, 2.11}, {0, 24, true, lwByLayer},
                      {0, 30, true, lwByBlock}, {0, 31, true, lwDefault}, {0, 40, true, lwDefault}};
  for (const Fall& k : faelle) {
    SCOPED_TRACE(std::to_string(k.Unsichtbar) + " " + std::to_string(k.Index));
    TZeichnung z = plan();
    objektMit(z, 0x41).Unsichtbar = k.Unsichtbar;
    objektMit(z, 0x41).Linienstaerke = k.Index;
    TkxDXFConverter c;
    LoadDwgFromBytes(c, z.bytes());
    EXPECT_FALSE(c.LoadReport.Damaged());
    TkxDXFEntity* e = nachHandle(modelOf(c), 0x41);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetVisible(), k.Sichtbar);
    EXPECT_NEAR(e->GetLineWeight(), k.Staerke, 1e-12);
  }
}

// A layer of R13 or R14: its four flags (frozen, off, frozen in new
// viewports, locked) stand as single bits before its colour.
struct Ebene14 {
  uint64_t Handle;
  std::string Name;
  bool Gefroren, Aus, NeuGefroren, Gesperrt;
  int Farbe;
};

// The object of such a layer: type, handle, no extended data, the size in
// bits up to the handles, no reactors, the entry's name and flags, the
// layer's own bits; then the handles (owner, extended dictionary,
// external-reference block, line type).
std::vector<uint8_t> ebene14Objekt(const Ebene14& E) {
  TObjBits vorn;
  vorn.bs(51).h(0, E.Handle).bs(0);
  TObjBits rest;
  rest.bl(0).t(E.Name).b(false).bs(0).b(false);
  rest.b(E.Gefroren).b(E.Aus).b(E.NeuGefroren).b(E.Gesperrt).bs(E.Farbe);
  TObjBits o = vorn;
  o.rl(uint32_t(vorn.N + 32 + rest.N));
  for (uint64_t i = 0; i < rest.N; ++i) o.bits((rest.Bytes[i / 8] >> (7 - i % 8)) & 1, 1);
  o.h(4, 0x2).h(3, 0).h(5, 0).h(5, 0);
  std::vector<uint8_t> r{uint8_t(o.Bytes.size() & 0xFF), uint8_t((o.Bytes.size() >> 8) & 0x7F)};
  r.insert(r.end(), o.Bytes.begin(), o.Bytes.end());
  r.push_back(0);  // CRC, not read
  r.push_back(0);
  return r;
}

// A file of the release (AC1012 or AC1014) holding only layers: the
// section records (header and classes empty), the objects, the object map.
std::vector<uint8_t> ebenen14Datei(const char* Kennung, const std::vector<Ebene14>& Ebenen) {
  std::vector<uint8_t> f(25 + 3 * 9, 0);
  std::memcpy(f.data(), Kennung, 6);
  f[19] = 30;
  f[21] = 3;
  f[25] = 0;
  f[25 + 9] = 1;
  std::vector<uint8_t> paare;
  uint64_t h = 0;
  int64_t ort = 0;
  for (const Ebene14& e : Ebenen) {
    mcUnsigned(paare, e.Handle - h);
    mcSigned(paare, int64_t(f.size()) - ort);
    h = e.Handle;
    ort = int64_t(f.size());
    const std::vector<uint8_t> b = ebene14Objekt(e);
    f.insert(f.end(), b.begin(), b.end());
  }
  const std::size_t kartenOrt = f.size();
  const uint16_t n = uint16_t(paare.size() + 2);
  f.push_back(uint8_t(n >> 8));
  f.push_back(uint8_t(n));
  f.insert(f.end(), paare.begin(), paare.end());
  for (uint8_t x : {0, 0, 0, 2, 0, 0}) f.push_back(x);  // CRC, then an empty map section
  const uint32_t groesse = uint32_t(f.size() - kartenOrt);
  uint8_t* rec = f.data() + 25 + 2 * 9;
  rec[0] = 2;
  for (int i = 0; i < 4; ++i) rec[1 + i] = uint8_t(kartenOrt >> (8 * i));
  for (int i = 0; i < 4; ++i) rec[5 + i] = uint8_t(groesse >> (8 * i));
  return f;
}

TEST(DwgWalk, LayersOfR13AndR14AreOnOffFrozenAndLockedAsTheirFlagsSay) {
  const std::vector<Ebene14> ebenen = {
      {0x10, "0", false, false, false, false, 7},
      {0x11, "An", false, false, false, false, 3},
      {0x12, "Aus", false, true, false, false, 5},
      {0x13, "Gefroren", true, false, false, false, 1},
      {0x14, "Gesperrt", false, false, false, true, 2},
      {0x15, "AusUndGesperrt", false, true, true, true, 4},
  };
  for (const char* kennung : {"AC1012", "AC1014"}) {
    SCOPED_TRACE(kennung);
    TkxDXFConverter c;
    LoadDwgFromBytes(c, ebenen14Datei(kennung, ebenen));
    EXPECT_FALSE(c.LoadReport.Damaged());
    for (const Ebene14& e : ebenen) {
      SCOPED_TRACE(e.Name);
      TkxDXFLayer* l = c.LayerByName(e.Name);
      ASSERT_NE(l, nullptr);
      EXPECT_EQ(l->IsVisible(), !e.Aus);
      EXPECT_EQ(l->IsFrozen(), e.Gefroren);
      // The flags as DXF keeps them: 2 frozen in new viewports, 4 locked.
      EXPECT_EQ(l->GetLayerFlags() & 6, (e.NeuGefroren ? 2 : 0) | (e.Gesperrt ? 4 : 0));
      EXPECT_EQ(l->GetColorCAD().Value, e.Farbe);
    }
  }
}

}  // namespace c12w_dwglauf
