// DWG drawings of R2000 built bit by bit: the object map, the block table,
// layers, block headers and entities reach the entity model through the
// image's loader; hostile object data (sizes past the file, types without a
// reader, class numbers past the class table, owners that point to
// themselves, a block that inserts itself, object maps that lie) is skipped
// or refused, never read out of bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxattribs.h"
#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/kinds/kxleaders.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxmlines.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxvport.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxentity.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxtables.h"
#include "cad/readers/dwg/dwg13reader.h"
#include "cad/readers/dwg/dwgbits.h"
#include "cad/readers/dwg/dwgimage.h"
#include "c12_dwgbau.h"

namespace c12o_dwgobjekte {

using namespace kv::cad;
using namespace c12_dwgbau;

TZeichnung ausstattung();


TEST(DwgObjects, AnR2000PlanLoadsWithLayersBlocksAndEntities) {
  const std::vector<uint8_t> f = plan().bytes();
  TkxDXFConverter c;
  LoadDwgFromBytes(c, f);
  EXPECT_FALSE(c.LoadReport.Damaged());
  ASSERT_NE(c.LayerByName("Wand"), nullptr);
  TkxDXFBlock* m = modelOf(c);
  ASSERT_EQ(m->GetEntityCount(), 3);
  struct Erwartet {
    uint8_t Kind;
    const char* Layer;
    double Left, Top, Right, Bottom;
  } const erwartet[] = {
      {ceLine, "Wand", 0, 0, 5000, 0},
      {ceCircle, "0", 2250, 1250, 2750, 750},
      {ceInsert, "0", 100, 900, 1000, 0},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TkxDXFEntity* e = m->GetEntity(i);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetEntType(), erwartet[i].Kind);
    ASSERT_NE(e->GetLayer(), nullptr);
    EXPECT_EQ(e->GetLayer()->GetName(), erwartet[i].Layer);
    TFRect r;
    e->GetBox(r);
    EXPECT_NEAR(r.Left, erwartet[i].Left, 1e-6);
    EXPECT_NEAR(r.Top, erwartet[i].Top, 1e-6);
    EXPECT_NEAR(r.Right, erwartet[i].Right, 1e-6);
    EXPECT_NEAR(r.Bottom, erwartet[i].Bottom, 1e-6);
  }
  // The wall line is red by its own colour; the block holds both lines.
  EXPECT_EQ(m->GetEntity(0)->GetColorCAD().Value, 1);
  TkxDXFBlock* tuer = c.BlockByName("Tuer");
  ASSERT_NE(tuer, nullptr);
  EXPECT_EQ(tuer->GetEntityCount(), 2);
  EXPECT_EQ(m->GetEntity(2)->GetName(), "Tuer");
}

// The lines at places `ab` .. `ab + n` of a block: handles from `handleAb`
// on, line i from x = `richtung` * i up to y = `obenAb` + i, on `layer`
// when one is named.
void linienPruefen(TkxDXFBlock* b, int ab, int n, uint64_t handleAb, double richtung, double obenAb,
                   const char* layer = nullptr) {
  ASSERT_GE(b->GetEntityCount(), ab + n);
  for (int i = 0; i < n; ++i) {
    TkxDXFEntity* e = b->GetEntity(ab + i);
    ASSERT_EQ(e->GetHandle(), handleAb + uint64_t(i)) << i;
    TFRect r;
    e->GetBox(r);
    ASSERT_EQ(r.Left, richtung * i) << i;
    ASSERT_EQ(r.Top, obenAb + i) << i;
    if (layer) ASSERT_EQ(e->GetLayer()->GetName(), layer) << i;
  }
}

// A drawing whose records take more room than the DXF reader reads at once,
// with lines in model space and in paper space: read where its records lie,
// every entity arrives once, in its order, with its own coordinates.
void grosseZeichnungPruefen(int modell, int papier) {
  // The paper-space lines' handles follow those of model space.
  const uint64_t papierAb = std::max<uint64_t>(0x8000, 0x1000 + uint64_t(modell) + 0x100);
  TZeichnung z = plan();
  for (int i = 0; i < modell; ++i) z.Objekte.push_back(line(0x1000 + uint64_t(i), hModel, i, 0, i, 1000 + i, hWand));
  for (int i = 0; i < papier; ++i) {
    TObjekt o = line(papierAb + uint64_t(i), hPaper, -i, 0, -i, 500 + i);
    o.Mode = 1;
    z.Objekte.push_back(o);
  }
  const std::vector<uint8_t> f = z.bytes();
  TkxDXFConverter c;
  LoadDwgFromBytes(c, f);
  EXPECT_FALSE(c.LoadReport.Damaged());
  // More than the DXF reader's block of 256 KiB.
  ASSERT_GT(Dwg13ToDXF(f, DwgReleaseOf(std::string_view(reinterpret_cast<const char*>(f.data()), 6))).size(),
            std::size_t(1) << 18);
  // The plan's three entities first (their chain), then the lines.
  TkxDXFBlock* m = modelOf(c);
  ASSERT_EQ(m->GetEntityCount(), 3 + modell);
  EXPECT_EQ(m->GetEntity(0)->GetHandle(), 0x40u);
  EXPECT_EQ(m->GetEntity(2)->GetEntType(), ceInsert);
  linienPruefen(m, 3, modell, 0x1000, 1, 1000, "Wand");
  // Paper space: its own layout, its lines in their order.
  TkxDXFBlock* p = nullptr;
  for (int32_t k = 0; k < c.GetLayoutsCount(); ++k)
    if (c.GetLayout(k) != c.GetModelLayout() && c.GetLayoutBlock(c.GetLayout(k))) p = c.GetLayoutBlock(c.GetLayout(k));
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->GetEntityCount(), papier);
  linienPruefen(p, 0, papier, papierAb, -1, 500);
}

TEST(DwgObjects, ALargeDrawingArrivesWholeAndInOrder) { grosseZeichnungPruefen(4000, 300); }

// So many objects that the reader frames each again where it reads it
// instead of keeping its frame.
TEST(DwgObjects, AVeryLargeDrawingArrivesWholeAndInOrder) { grosseZeichnungPruefen(70000, 300); }

// The records of a large block lie after those of the model in the store
// of records, but the block is read first (the blocks come before the
// entities): the store is given back behind the reader only where no
// record still to come lies, so that the model's lines, read last, arrive
// whole, and so do the block's.
TEST(DwgObjects, ALargeBlockReadBeforeTheModelWhoseRecordsFollowItsOwnArrivesWhole) {
  constexpr int modell = 60000, imBlock = 60000;
  constexpr uint64_t blockAb = 0x100000;
  TZeichnung z = plan();
  std::erase_if(z.Objekte, [](const TObjekt& o) { return o.Handle == 0x50 || o.Handle == 0x51; });
  for (TObjekt& o : z.Objekte)
    if (o.Handle == hTuer) o = blockHeader(hTuer, "Tuer", blockAb, blockAb + imBlock - 1, 0x34, 0x35);
  for (int i = 0; i < modell; ++i) z.Objekte.push_back(line(0x1000 + uint64_t(i), hModel, i, 0, i, 1000 + i, hWand));
  for (int i = 0; i < imBlock; ++i) z.Objekte.push_back(line(blockAb + uint64_t(i), hTuer, -i, 0, -i, 700 + i));
  const std::vector<uint8_t> f = z.bytes();
  TkxDXFConverter c;
  LoadDwgFromBytes(c, f);
  EXPECT_FALSE(c.LoadReport.Damaged());
  TkxDXFBlock* m = modelOf(c);
  ASSERT_EQ(m->GetEntityCount(), 3 + modell);
  linienPruefen(m, 3, modell, 0x1000, 1, 1000, "Wand");
  TkxDXFBlock* tuer = c.BlockByName("Tuer");
  ASSERT_NE(tuer, nullptr);
  ASSERT_EQ(tuer->GetEntityCount(), imBlock);
  linienPruefen(tuer, 0, imBlock, blockAb, -1, 700);
}

// The heights of lines, circles and points arrive as the file holds them,
// also where the image leaves a Z of +0 out: -0 stays -0, a height that is
// no number becomes 0.
TEST(DwgObjects, HeightsOfLinesCirclesAndPointsArriveAsHeld) {
  const double unendlich = std::numeric_limits<double>::infinity();
  const double keineZahl = std::numeric_limits<double>::quiet_NaN();
  struct Fall {
    double Z, Erwartet;
  };
  const Fall faelle[] = {{0.0, 0.0}, {-0.0, -0.0}, {12.5, 12.5}, {-3.0, -3.0}, {keineZahl, 0.0}, {unendlich, 0.0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Z);
    TZeichnung z = plan();
    TObjekt l = entity(0x43, 19, hModel);
    l.Daten.b(false).rd(10).dd(20).rd(30).dd(40).rd(f.Z).dd(f.Z == 12.5 ? 0.0 : f.Z).b(true).b(true);
    z.Objekte.push_back(l);
    TObjekt k = entity(0x44, 18, hModel);
    k.Daten.bd(50).bd(60).bb(0).rd(f.Z).bd(7).b(true).b(true);  // the height in full
    z.Objekte.push_back(k);
    TObjekt p = entity(0x45, 27, hModel);
    p.Daten.bd(70).bd(80).bb(0).rd(f.Z).b(true).b(true).bd(0);
    z.Objekte.push_back(p);
    TkxDXFConverter c;
    LoadDwgFromBytes(c, z.bytes());
    EXPECT_FALSE(c.LoadReport.Damaged());
    auto hoehe = [&](uint64_t h) {
      auto* v = kx_cast<TkxDXFPenLine>(nachHandle(modelOf(c), h));
      return v ? v->GetPoint().Z : 99.0;
    };
    for (const uint64_t h : {0x43, 0x44, 0x45}) {
      SCOPED_TRACE(h);
      const double w = hoehe(h);
      EXPECT_EQ(w, f.Erwartet);
      EXPECT_EQ(std::signbit(w), std::signbit(f.Erwartet));
    }
    auto* linie = kx_cast<TkxDXFLine>(nachHandle(modelOf(c), 0x43));
    ASSERT_NE(linie, nullptr);
    EXPECT_EQ(linie->GetPoint().X, 10);
    EXPECT_EQ(linie->GetPoint().Y, 30);
    EXPECT_EQ(linie->Point1.X, 20);
    EXPECT_EQ(linie->Point1.Y, 40);
    EXPECT_EQ(linie->Point1.Z, f.Z == 12.5 ? 0.0 : f.Erwartet);
  }
}

// An object map that names an entity under the handle of another as well:
// the entity is read once, at the first place the map names it (the other
// entity of that handle is lost), and the entities keep the order they
// were read in, whether the handles of the map lie close together or far
// apart.
TEST(DwgObjects, AnEntityTheMapNamesTwiceIsReadOnceAtItsFirstPlace) {
  constexpr int linien = 10;
  struct TFall {
    const char* What;
    std::vector<std::pair<uint64_t, int>> Extra;  // a handle of the map and the line it leads to
    std::vector<int> Order;                       // the lines of model space after the plan's
  } const faelle[] = {
      {"under the handle of an earlier line", {{0x1002, 7}}, {0, 1, 7, 3, 4, 5, 6, 8, 9}},
      {"under a handle far beyond the others", {{0x7FFFFFFF, 5}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"both", {{0x1002, 7}, {0x7FFFFFFF, 5}}, {0, 1, 7, 3, 4, 5, 6, 8, 9}},
  };
  for (const TFall& k : faelle) {
    SCOPED_TRACE(k.What);
    TZeichnung z = plan();
    const std::size_t erste = z.Objekte.size();
    for (int i = 0; i < linien; ++i) z.Objekte.push_back(line(0x1000 + uint64_t(i), hModel, i, 0, i, 100 + i));
    // Where each line lies: after the file header, the objects one after
    // the other.
    std::vector<int64_t> orte;
    int64_t ort = 25 + 3 * 9;
    for (const TObjekt& o : z.Objekte) {
      orte.push_back(ort);
      ort += int64_t(frame(o).size());
    }
    for (const auto& [handle, linie] : k.Extra) z.ExtraMap.emplace_back(handle, orte[erste + std::size_t(linie)]);
    TkxDXFConverter c;
    LoadDwgFromBytes(c, z.bytes());
    TkxDXFBlock* m = modelOf(c);
    ASSERT_EQ(m->GetEntityCount(), 3 + int32_t(k.Order.size()));
    for (std::size_t i = 0; i < k.Order.size(); ++i) {
      TkxDXFEntity* e = m->GetEntity(3 + int32_t(i));
      EXPECT_EQ(e->GetHandle(), 0x1000u + uint64_t(k.Order[i])) << i;
      TFRect r;
      e->GetBox(r);
      EXPECT_EQ(r.Left, k.Order[i]) << i;
      EXPECT_EQ(r.Top, 100 + k.Order[i]) << i;
    }
  }
}

// Each case spoils one object of the plan; the rest of the drawing loads.
struct THostile {
  const char* What;
  void (*Spoil)(TZeichnung&);
  int ModelEntities;  // what the model still holds
};

const THostile hostileCases[] = {
    {"object size past the end of the file",
     [](TZeichnung& z) { z.Objekte[z.Objekte.size() - 5].SizeOverride = 0x7000; }, 2},
    {"type code without reader",
     [](TZeichnung& z) { z.Objekte[z.Objekte.size() - 4].Type = 75; }, 2},
    {"class number past the class table",
     [](TZeichnung& z) { z.Objekte[z.Objekte.size() - 4].Type = 520; }, 2},
    {"owner handle pointing to itself",
     [](TZeichnung& z) {
       TObjekt& o = z.Objekte[z.Objekte.size() - 4];
       o.Mode = 0;
       o.Owner = o.Handle;
     },
     2},
    {"block that inserts itself",
     [](TZeichnung& z) { z.Objekte.push_back(insert(0x52, hTuer, hTuer, 0, 0, 0)); }, 3},
    {"insert of a handle that is no block",
     [](TZeichnung& z) { z.Objekte[z.Objekte.size() - 3] = insert(0x42, hModel, 0x41, 0, 0, 0); }, 2},
    {"map entries outside the file and twice for one handle",
     [](TZeichnung& z) {
       z.ExtraMap.emplace_back(0x60, 1 << 30);
       z.ExtraMap.emplace_back(0x61, -5);
       z.ExtraMap.emplace_back(0x41, 30);
     },
     3},
};

TEST(DwgObjects, HostileObjectsAreSkippedAndTheRestLoads) {
  for (const THostile& k : hostileCases) {
    SCOPED_TRACE(k.What);
    TZeichnung z = plan();
    k.Spoil(z);
    TkxDXFConverter c;
    LoadDwgFromBytes(c, z.bytes());
    EXPECT_EQ(modelOf(c)->GetEntityCount(), k.ModelEntities);
    EXPECT_NE(c.LayerByName("Wand"), nullptr);
  }
}

// Cut anywhere or any byte changed: a German message or a partial load,
// never a crash (the sanitizer builds catch reads out of bounds).
TEST(DwgObjects, CutAnywhereOrAnyByteChanged) {
  for (const std::vector<uint8_t>& f : {plan().bytes(), ausstattung().bytes()}) {
  for (std::size_t n = 0; n < f.size(); n += 3) {
    std::vector<uint8_t> cut(f.begin(), f.begin() + std::ptrdiff_t(n));
    TkxDXFConverter c;
    try {
      LoadDwgFromBytes(c, cut);
    } catch (const EdwgError&) {
    }
  }
  for (std::size_t i = 6; i < f.size(); ++i)
    for (uint8_t x : {uint8_t(0xFF), uint8_t(0x80), uint8_t(0x01)}) {
      std::vector<uint8_t> g = f;
      g[i] ^= x;
      TkxDXFConverter c;
      try {
        LoadDwgFromBytes(c, g);
      } catch (const EdwgError&) {
      }
    }
  }
}

TEST(DwgObjects, AFileWithoutObjectMapIsRefused) {
  std::vector<uint8_t> f = plan().bytes();
  // The map's locator points beyond the file.
  f[25 + 2 * 9 + 4] = 0x7F;
  TkxDXFConverter c;
  EXPECT_THROW(LoadDwgFromBytes(c, f), EdwgError);
  EXPECT_EQ(modelOf(c)->GetEntityCount(), 0);
  // No locator records at all.
  std::vector<uint8_t> g = plan().bytes();
  g[21] = 0;
  TkxDXFConverter d;
  EXPECT_THROW(LoadDwgFromBytes(d, g), EdwgError);
}


// ---------------------------------------------------------------- the fittings of a drawing
// Registered applications, a text style that is a shape file, a line-type
// table, a multiline style, the active viewport; in the model a leader with
// style overrides in its extended data, a shape and a multiline.

constexpr uint64_t hAppAcad = 0x70, hAppKv = 0x71, hFormen = 0x72, hLtListe = 0x73, hStrich = 0x74, hDoppel = 0x75,
                   hAktiv = 0x76;

TObjekt tabellenEintrag(uint64_t H, int Type, const std::string& Name) {
  TObjekt o;
  o.Handle = H;
  o.Type = Type;
  o.Owner = 0x3;
  o.Daten.t(Name).b(false).bs(0).b(false);
  return o;
}

// A text of extended data as R2000 stores it: short length, code page, bytes.
TObjBits& xText(TObjBits& B, const std::string& S) {
  B.rc(0).rs(uint16_t(S.size())).rc(30);
  for (char c : S) B.rc(uint8_t(c));
  return B;
}

TObjekt leaderMitPfeil(uint64_t H, double Pfeil) {
  TObjekt o = entity(H, 45, hModel);
  o.Daten.b(false).bs(3).bs(0).bl(2).pt3(0, 0, 0).pt3(1000, 500, 0);
  o.Daten.pt3(0, 0, 0).pt3(0, 0, 1).pt3(1, 0, 0).pt3(0, 0, 0).pt3(0, 0, 0);
  o.Daten.bd(0).bd(0).b(false).b(true).bs(0).bits(0, 2);
  o.Handles.h(5, 0).h(5, 0);
  o.XApp = hAppAcad;
  xText(o.XDaten, "DSTYLE");
  o.XDaten.rc(2).rc(0).rc(70).rs(41).rc(40).rd(Pfeil).rc(2).rc(1);
  return o;
}

TZeichnung ausstattung() {
  TZeichnung z = plan();
  for (auto [h, n] : {std::pair{hAppAcad, "ACAD"}, std::pair{hAppKv, "KARTEVO"}}) {
    TObjekt a = tabellenEintrag(h, 67, n);
    a.Daten.rc(0);
    z.Objekte.push_back(a);
  }
  TObjekt stil = tabellenEintrag(hFormen, 53, "FORMEN");
  stil.Daten.b(false).b(true).bd(0).bd(1).bd(0).rc(0).bd(0).t("ltypeshp.shx").t("");
  z.Objekte.push_back(stil);
  TObjekt strich = tabellenEintrag(hStrich, 57, "DASHED");
  strich.Daten.t("__ __").bd(10).rc(65).rc(0);
  z.Objekte.push_back(strich);
  TObjekt liste;
  liste.Handle = hLtListe;
  liste.Type = 56;
  liste.Daten.bs(1);
  liste.Handles.h(2, hStrich).h(3, 0x7F);
  z.Objekte.push_back(liste);
  // Two lines and a fill; the file's flag 2 is DXF's fill flag 1. The third
  // line names a place past the line-type table.
  TObjekt ml;
  ml.Handle = hDoppel;
  ml.Type = 73;
  ml.Owner = 0x3;
  ml.Daten.t("Doppel").t("zwei Linien").bs(2).bs(3).bd(std::acos(0.0)).bd(std::acos(0.0)).rc(3);
  ml.Daten.bd(0.5).bs(1).bs(32767).bd(-0.5).bs(5).bs(0).bd(0).bs(2).bs(9);
  z.Objekte.push_back(ml);
  TObjekt vp = tabellenEintrag(hAktiv, 65, "*Active");
  vp.Daten.bd(500).bd(1000).rd(250).rd(100).pt3(0, 0, 0).pt3(0, 0, 1).bd(0).bd(0).bd(0).bd(0).bits(0, 4).bits(0, 8);
  vp.Daten.rd(0).rd(0).rd(1).rd(1).b(false).bs(100).bits(0, 4).rd(10).rd(10).bits(0, 2).bs(0).bd(0);
  vp.Daten.rd(0).rd(0).rd(10).rd(10).b(false).b(true).pt3(0, 0, 0).pt3(1, 0, 0).pt3(0, 1, 0);
  z.Objekte.push_back(vp);
  z.Objekte.push_back(leaderMitPfeil(0x43, 5.0));
  TObjekt form = entity(0x44, 33, hModel);
  form.Daten.pt3(100, 200, 0).bd(25).bd(0).bd(1).bd(0).bd(0).bs(131).pt3(0, 0, 1);
  form.Handles.h(5, hFormen);
  z.Objekte.push_back(form);
  TObjekt mline = entity(0x45, 47, hModel);
  mline.Daten.bd(2).rc(1).pt3(0, 1000, 0).pt3(0, 0, 1).bs(1).rc(2).bs(2);
  for (double x : {0.0, 3000.0}) {
    mline.Daten.pt3(x, 1000, 0).pt3(1, 0, 0).pt3(0, 1, 0);
    for (int k = 0; k < 2; ++k) mline.Daten.bs(2).bd(0).bd(0).bs(0);
  }
  mline.Handles.h(5, hDoppel);
  z.Objekte.push_back(mline);
  return z;
}


TEST(DwgObjects, ShapesMultilinesViewportsAndLeaderOverridesLoad) {
  TkxDXFConverter c;
  LoadDwgFromBytes(c, ausstattung().bytes());
  EXPECT_FALSE(c.LoadReport.Damaged());
  TkxDXFBlock* m = modelOf(c);
  EXPECT_EQ(m->GetEntityCount(), 6);

  // The leader's arrow size comes from the overrides of its extended data.
  auto* leader = kx_cast<TkxDXFLeader>(nachHandle(m, 0x43));
  ASSERT_NE(leader, nullptr);
  EXPECT_NEAR(leader->GetArrowSize(), 5.0, 1e-12);

  // The shape keeps its number and its shape file.
  auto* form = kx_cast<TkxDXFShape>(nachHandle(m, 0x44));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetShapeNumber(), 131);
  ASSERT_NE(form->GetStyle(), nullptr);
  EXPECT_EQ(form->GetStyle()->GetName(), "FORMEN");
  EXPECT_NEAR(form->GetPoint().X, 100, 1e-12);

  // The multiline: its style with the line types by their table places.
  auto* ml = kx_cast<TkxCADMLine>(nachHandle(m, 0x45));
  ASSERT_NE(ml, nullptr);
  EXPECT_EQ(ml->GetVertexCount(), 2);
  EXPECT_DOUBLE_EQ(ml->GetMLineScale(), 2.0);
  EXPECT_NEAR(ml->GetVertex(1)->Position.X, 3000, 1e-12);
  TkxMLineStyle* stil = ml->GetStyle();
  ASSERT_NE(stil, nullptr);
  EXPECT_EQ(stil->GetName(), "Doppel");
  EXPECT_TRUE(stil->IsFillOn());
  ASSERT_EQ(stil->GetEntityCount(), 3);
  struct Linie {
    double Abstand;
    int Farbe;
    const char* Linientyp;
  } const linien[] = {{0.5, 1, "BYLAYER"}, {-0.5, 5, "DASHED"}, {0, 2, "BYLAYER"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TkxMLineEntry* e = stil->GetEntry(i);
    EXPECT_EQ(e->GetColorCAD().Value, linien[i].Farbe);
    ASSERT_NE(e->GetLineType(), nullptr);
    EXPECT_EQ(e->GetLineType()->GetName(), linien[i].Linientyp);
  }

  // The active viewport: height, aspect ratio (width / height), centre.
  TkxDXFVport* vp = c.GetActiveVPort();
  ASSERT_NE(vp, nullptr);
  EXPECT_DOUBLE_EQ(vp->GetViewHeight(), 500);
  EXPECT_DOUBLE_EQ(vp->AspectRatio, 2);
  EXPECT_DOUBLE_EQ(vp->ViewCenter.X, 250);
  EXPECT_DOUBLE_EQ(vp->ViewCenter.Y, 100);
}

// A text keeps its style by name: the drawing's standard style, another
// style, and a handle of no style (the standard one) alike, each text
// after another of another style.
TEST(DwgObjects, TextsKeepTheirStyles) {
  TZeichnung z = plan();
  const uint64_t hStandard = 0x60, hNorm = 0x61;
  for (auto [h, n] : {std::pair{hStandard, "STANDARD"}, std::pair{hNorm, "Norm"}}) {
    TObjekt stil = tabellenEintrag(h, 53, n);
    stil.Daten.b(false).b(false).bd(0).bd(1).bd(0).rc(0).bd(2.5).t("txt.shx").t("");
    z.Objekte.push_back(stil);
  }
  struct Fall {
    uint64_t Handle, Stil;
    const char* Erwartet;
  };
  const Fall faelle[] = {{0x43, hStandard, "STANDARD"}, {0x44, hNorm, "Norm"}, {0x45, 0x7E, "STANDARD"},
                         {0x46, hNorm, "Norm"},         {0x47, hStandard, "STANDARD"}};
  for (const Fall& f : faelle) {
    TObjekt t = entity(f.Handle, 1, hModel);
    t.Daten.rc(0xFF).rd(10).rd(20).b(true).b(true).rd(2.5).t("Raum");
    t.Handles.h(5, f.Stil);
    z.Objekte.push_back(t);
  }
  TkxDXFConverter c;
  LoadDwgFromBytes(c, z.bytes());
  EXPECT_FALSE(c.LoadReport.Damaged());
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Handle);
    auto* t = kx_cast<TkxDXFText>(nachHandle(modelOf(c), f.Handle));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetText(), "Raum");
    ASSERT_NE(t->GetStyle(), nullptr);
    EXPECT_EQ(t->GetStyle()->GetName(), f.Erwartet);
  }
}

// Extended data that lies: the entity loads, what can be read of the data
// is kept, nothing is read outside the object.
TEST(DwgObjects, DamagedExtendedDataKeepsTheEntity) {
  struct Fall {
    const char* What;
    void (*Spoil)(TObjekt&);
    double Pfeil;  // the arrow size the leader ends with (0: the style's)
  } const faelle[] = {
      {"application without registration", [](TObjekt& o) { o.XApp = 0x99; }, 0},
      {"last item cut off by the block's end",
       [](TObjekt& o) { o.XDaten.Bytes.resize(o.XDaten.Bytes.size() - 6); }, 0},
      {"unknown item codes before the overrides",
       [](TObjekt& o) {
         TObjBits b;
         b.rc(99).rc(98);
         for (uint8_t x : o.XDaten.Bytes) b.rc(x);
         o.XDaten = b;
       },
       5.0},
      {"block size past the object", [](TObjekt& o) { o.XSizeOverride = 4000; }, -1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.What);
    TZeichnung z = ausstattung();
    for (TObjekt& o : z.Objekte)
      if (o.Handle == 0x43) f.Spoil(o);
    TkxDXFConverter c;
    LoadDwgFromBytes(c, z.bytes());
    auto* leader = kx_cast<TkxDXFLeader>(nachHandle(modelOf(c), 0x43));
    if (f.Pfeil < 0) {
      // An object whose data leads outside itself is skipped.
      EXPECT_EQ(leader, nullptr);
      EXPECT_TRUE(c.LoadReport.Damaged());
      continue;
    }
    ASSERT_NE(leader, nullptr);
    if (f.Pfeil > 0) EXPECT_NEAR(leader->GetArrowSize(), f.Pfeil, 1e-12);
    else EXPECT_NE(leader->GetArrowSize(), 5.0);
  }
}

TEST(DwgObjects, APasswordProtectedDrawingIsRefused) {
  std::vector<uint8_t> f = plan().bytes();
  std::memcpy(f.data(), "AC1018", 6);
  f[24] = 1;
  TkxDXFConverter c;
  try {
    LoadDwgFromBytes(c, f);
    ADD_FAILURE() << "loaded";
  } catch (const EdwgError& e) {
    EXPECT_TRUE(IsDwgEncrypted(e)) << e.what();
  }
}


// Regions and solids: modeler data in counted blocks or in blocks of 1024
// bytes up to its end marker becomes the encrypted text of a DXF file (a
// caret written as DXF writes it); binary data is handed to the entity, not
// the pairs; an object without the data marker loads without data.
TEST(DwgObjects, ModelerDataOfRegionsAndSolids) {
  const std::string sat = "mnjoo mh m mk ni ^*+0 |";
  auto mitText = [&](TObjekt& o) {
    o.Daten.bb(1).rc(64).bd(0);
    // Two blocks, the text split between them, its spaces stored as tabs;
    // a tab becomes a space and a line end is dropped.
    const std::size_t h = sat.size() / 2;
    for (const std::string& teil : {sat.substr(0, h), sat.substr(h)}) {
      o.Daten.bl(uint32_t(teil.size() + 1));
      for (char ch : teil) o.Daten.rc(uint8_t(ch == ' ' ? 9 : ch));
      o.Daten.rc(10);
    }
    o.Daten.bl(0);
  };
  // Blocks without counts: the last one ends with the object's data, the
  // text ends at its end marker (in its encrypted form).
  std::string marke;
  for (char ch : std::string("End-of-ACIS-data")) marke += char(159 - ch);
  std::string markeWieDxf;
  for (char ch : marke) markeWieDxf += ch == '^' ? std::string("^ ") : std::string(1, ch);
  const std::string inBloecken = "mnjoo mh m mk ni ^ *+0 |" + marke;
  auto mitBloecken = [&](TObjekt& o) {
    o.Daten.bb(0).rc(64).bd(0);
    for (char ch : inBloecken + "zzzz") o.Daten.rc(uint8_t(ch));
  };
  auto mitBinaer = [&](TObjekt& o) {
    o.Daten.bb(0).rc(64).bd(0);
    for (char ch : std::string("ACIS BinaryFile") + std::string(1500, '\x07')) o.Daten.rc(uint8_t(ch));
  };
  struct Fall {
    const char* What;
    int Type;
    std::function<void(TObjekt&)> Daten;
    std::string Erwartet;  // the text in the pairs ("" none)
  } const faelle[] = {
      {"region as counted text", 37, mitText, "mnjoo mh m mk ni ^ *+0 |"},
      {"solid as text in blocks", 38, mitBloecken, "mnjoo mh m mk ni ^  *+0 |" + markeWieDxf},
      {"solid in binary form", 38, mitBinaer, ""},
      {"body without data marker", 39, [](TObjekt& o) { o.Daten.bb(1).rc(7); }, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.What);
    TZeichnung z = plan();
    TObjekt o = entity(0x43, f.Type, hModel);
    f.Daten(o);
    z.Objekte.push_back(o);
    const std::vector<uint8_t> bytes = z.bytes();
    Tdwg13Result r;
    const std::string dxf = Dwg13ToDXF(bytes, dwgR2000, &r);
    EXPECT_EQ(r.Entities, 6);  // with the door's two lines
    EXPECT_FALSE(r.Damaged);
    if (!f.Erwartet.empty()) EXPECT_NE(dxf.find(f.Erwartet + '\0'), std::string::npos);
    EXPECT_EQ(dxf.find("zzzz"), std::string::npos);
    EXPECT_EQ(dxf.find("BinaryFile"), std::string::npos);
    TkxDXFConverter c;
    LoadDwgFromBytes(c, bytes);
    EXPECT_EQ(modelOf(c)->GetEntityCount(), 4);
  }
}


// Entities of classes: a table of R2000 is drawn as the insert of its
// anonymous block; a multi-polygon keeps its closed paths and its fill
// colour.
TEST(DwgObjects, TablesAndMultiPolygonsByTheirClasses) {
  TZeichnung z = plan();
  TObjekt t = entity(0x43, 500, hModel);
  t.Daten.pt3(700, 800, 0);
  t.Handles.h(5, hTuer);
  z.Objekte.push_back(t);
  TObjekt mp = entity(0x44, 501, hModel);
  mp.Daten.bl(1).bd(0).pt3(0, 0, 1).t("").b(true).bl(2);
  for (double d : {100.0, 40.0}) {
    mp.Daten.b(true).b(false).bl(4);
    for (auto [x, y] : {std::pair{0.0, 0.0}, std::pair{d, 0.0}, std::pair{d, d}, std::pair{0.0, d}}) mp.Daten.rd(x).rd(y);
  }
  mp.Daten.bs(0).bs(3).rd(1).rd(0);
  z.Objekte.push_back(mp);
  TkxDXFConverter c;
  LoadDwgFromBytes(c, mitKlassen(z.bytes(), {{500, "ACAD_TABLE"}, {501, "MPOLYGON"}}));
  EXPECT_FALSE(c.LoadReport.Damaged());
  TkxDXFBlock* m = modelOf(c);
  ASSERT_EQ(m->GetEntityCount(), 5);
  TkxDXFEntity* e = nachHandle(m, 0x43);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetName(), "Tuer");
  TFRect box;
  e->GetBox(box);
  EXPECT_NEAR(box.Left, 700, 1e-9);
  EXPECT_NEAR(box.Right, 1600, 1e-9);
  auto* p = kx_cast<TkxCADMPolygon>(nachHandle(m, 0x44));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetBoundaryCount(), 2);
  ASSERT_NE(p->GetLastBoundary(), nullptr);
  EXPECT_EQ(p->GetLastBoundary()->Flags, 7);
  EXPECT_TRUE(p->GetSolidFill());
  EXPECT_EQ(p->GetFillColor().Value, 3);
  // Its X direction (1, 0) does not move it.
  p->GetBox(box);
  EXPECT_NEAR(box.Right, 100, 1e-9);
}

}  // namespace c12o_dwgobjekte
