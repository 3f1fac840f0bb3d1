// DWG objects that name and style, built bit by bit: the dictionaries that
// name table styles and page setups, the table styles themselves, the page
// setups saved apart from the layouts, and (in drawings of R2004) the named
// colours of colour books on entities and layers; the same colours from a
// DXF file. Hostile dictionaries are skipped, the drawing loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxacadtables.h"
#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/kinds/kxmlines.h"
#include "cad/entities/kinds/kxtablecells.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxdictionaries.h"
#include "cad/entities/model/kxentity.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxplotsettings.h"
#include "cad/entities/model/kxtables.h"
#include "cad/readers/dwg/dwgimage.h"
#include "cad/readers/dxf/dxfreader.h"
#include "c12_dwgbau.h"
#include "c12_dwgbau2004.h"

namespace c12t_dwgtabellen {

using namespace kv::cad;
using namespace c12_dwgbau;

TObjekt tabObjekt(uint64_t H, int Type, uint64_t Owner) {
  TObjekt o;
  o.Handle = H;
  o.Type = Type;
  o.Owner = Owner;
  return o;
}

// A dictionary of R2000: count, cloning flag, hard-owner flag, names; the
// entries' handles follow the common handles.
TObjekt tabWoerterbuch(uint64_t H, uint64_t Owner, const std::vector<std::pair<std::string, uint64_t>>& Eintraege) {
  TObjekt o = tabObjekt(H, 42, Owner);
  o.Daten.bl(uint32_t(Eintraege.size())).bs(1).rc(0);
  for (const auto& e : Eintraege) o.Daten.t(e.first);
  for (const auto& e : Eintraege) o.Handles.h(2, e.second);
  return o;
}

TObjekt tabSchrift(uint64_t H, const std::string& Name) {
  TObjekt o = tabObjekt(H, 53, 0x3);
  o.Daten.t(Name).b(false).bs(0).b(false).b(false).b(false).bd(0).bd(1).bd(0).rc(0).bd(2.5).t("arial.ttf").t("");
  return o;
}

// A table style: title suppressed, margins 1.5 and 2; the cell styles data,
// header and title with text heights 2.5, 3.5 and 5, text colours 1 to 3,
// the header filled in colour 8, every border 0.25 mm in colour 4, the
// title's bottom border hidden.
TObjekt tabStil(uint64_t H, uint64_t Owner, int Klasse, uint64_t Schrift) {
  TObjekt o = tabObjekt(H, Klasse, Owner);
  o.Daten.t("Tabelle mit Raster").bs(1).bs(0).bd(1.5).bd(2.0).b(true).b(false);
  const double hoehen[3] = {2.5, 3.5, 5.0};
  for (int z = 0; z < 3; ++z) {
    o.Daten.bd(hoehen[z]).bs(z == 2 ? 2 : 5).bs(1 + z).bs(8).b(z == 1);
    for (int r = 0; r < 6; ++r) o.Daten.bs(25).b(!(z == 2 && r == 1)).bs(4);
  }
  o.Handles.h(5, Schrift).h(5, Schrift).h(5, 0);
  return o;
}

// A page setup of R2000: name, printer, flags, margins, paper, and the rest
// of the plot settings.
TObjekt tabSeite(uint64_t H, uint64_t Owner, int Klasse) {
  TObjekt o = tabObjekt(H, Klasse, Owner);
  o.Daten.t("A3 quer").t("Drucker").bs(688).bd(5).bd(6).bd(7).bd(8).bd(420).bd(297).t("ISO_A3");
  o.Daten.bd(0).bd(0).bs(1).bs(1).bs(5).bd(0).bd(0).bd(0).bd(0).t("").bd(1).bd(50).t("").bs(0).bd(1).bd(0).bd(0);
  return o;
}

TkxDXFAcadTableStyle* tabStilNamens(TkxDXFConverter& C, const std::string& Name) {
  TkxDXFTable* t = C.TableStyles;
  if (!t) return nullptr;
  for (int32_t i = 0; i < t->GetEntityCount(); ++i)
    if (auto* s = kx_cast<TkxDXFAcadTableStyle>(t->GetEntity(i)); s && s->GetName() == Name) return s;
  return nullptr;
}

TkxDXFDictionary* tabWurzel(TkxDXFConverter& C) {
  TkxDXFSection* sec = C.GetObjectsSection();
  for (int32_t i = 0; sec && i < sec->GetEntityCount(); ++i)
    if (auto* d = kx_cast<TkxDXFDictionary>(sec->GetEntity(i))) return d;
  return nullptr;
}

// The plan with a root dictionary naming a table style (through the
// dictionary "ACAD_TABLESTYLE") and a page setup (through
// "ACAD_PLOTSETTINGS"), the objects listed in the order Reihenfolge gives.
TZeichnung tabPlan(bool WurzelZuletzt) {
  TZeichnung z = plan();
  std::vector<TObjekt> neu;
  neu.push_back(tabWoerterbuch(0xC, 0, {{"ACAD_TABLESTYLE", 0x60}, {"ACAD_PLOTSETTINGS", 0x62}}));
  neu.push_back(tabWoerterbuch(0x60, 0xC, {{"Raster", 0x61}}));
  neu.push_back(tabStil(0x61, 0x60, 500, 0x70));
  neu.push_back(tabWoerterbuch(0x62, 0xC, {{"A3 quer", 0x63}}));
  neu.push_back(tabSeite(0x63, 0x62, 501));
  neu.push_back(tabSchrift(0x70, "Schrift"));
  // The handles decide the order of the map; a root with a high handle
  // comes last.
  if (WurzelZuletzt) neu[0].Handle = 0x90, neu[1].Owner = neu[3].Owner = 0x90;
  for (TObjekt& o : neu) z.Objekte.push_back(o);
  return z;
}

TEST(DwgNamedObjects, DictionariesNameTableStylesAndPageSetups) {
  for (bool zuletzt : {false, true}) {
    SCOPED_TRACE(zuletzt ? "root dictionary last" : "root dictionary first");
    TkxDXFConverter c;
    LoadDwgFromBytes(c, mitKlassen(tabPlan(zuletzt).bytes(), {{500, "TABLESTYLE"}, {501, "PLOTSETTINGS"}}));
    EXPECT_FALSE(c.LoadReport.Damaged());
    EXPECT_EQ(modelOf(c)->GetEntityCount(), 3) << "the drawing itself loads as before";

    TkxDXFAcadTableStyle* s = tabStilNamens(c, "Raster");
    ASSERT_NE(s, nullptr) << "named by its dictionary entry";
    EXPECT_EQ(s->GetDescription(), "Tabelle mit Raster");
    EXPECT_EQ(s->GetFlowDirection(), 1);
    EXPECT_DOUBLE_EQ(s->GetHorzMargin(), 1.5);
    EXPECT_DOUBLE_EQ(s->GetVertMargin(), 2.0);
    EXPECT_TRUE(s->GetSuppressTitle());
    EXPECT_FALSE(s->GetSuppressHeader());
    const double hoehen[3] = {2.5, 3.5, 5.0};
    for (int z = 0; z < 3; ++z) {
      SCOPED_TRACE(z);
      const TkxAcadTableCellStyle& cs = s->GetCellStyle(z);
      EXPECT_DOUBLE_EQ(cs.GetTextHeight(), hoehen[z]);
      EXPECT_EQ(cs.GetAlignment(), z == 2 ? 2 : 5);
      EXPECT_EQ(cs.GetTextColor().Value, 1 + z);
      EXPECT_EQ(cs.GetFillColor().Value, 8);
      EXPECT_EQ(cs.GetFillEnabled(), z == 1);
      for (int b = 0; b < 6; ++b) EXPECT_EQ(cs.GetBorderColor(b).Value, 4) << "border " << b;
      EXPECT_NEAR(cs.GetBorderLineWeight(0), 0.25, 1e-9);
      EXPECT_EQ(cs.GetBorderVisible(1), z != 2);
      if (z < 2) {
        ASSERT_NE(cs.GetTextStyle(), nullptr);
        EXPECT_EQ(cs.GetTextStyle()->GetName(), "Schrift");
      }
    }

    TkxDXFDictionary* root = tabWurzel(c);
    ASSERT_NE(root, nullptr);
    TkxDXFEntity* liste = root->FindEntityByName("ACAD_PLOTSETTINGS");
    ASSERT_NE(liste, nullptr);
    auto* item = kx_cast<TkxDXFOwneredItem>(liste->FindEntityByName("A3 quer"));
    ASSERT_NE(item, nullptr);
    auto* ps = kx_cast<TkxDXFPlotSettings>(item->GetOwner());
    ASSERT_NE(ps, nullptr) << "the page setup is the entry's object";
    EXPECT_EQ(ps->GetData()->PrinterName, "Drucker");
    EXPECT_EQ(ps->GetData()->PaperSizeName, "ISO_A3");
    EXPECT_EQ(ps->GetData()->PaperWidth, 420);
    EXPECT_EQ(ps->GetData()->DenominatorOfCustomScale, 50);
  }
}

// Dictionaries and table styles that lie: a count past the object, names
// cut off, an entry that names the dictionary itself, one that names
// nothing; a table style cut off in its cell styles, one without handles.
// Each is skipped or keeps what it could read; the drawing loads.
TEST(DwgNamedObjects, HostileDictionariesAndTableStylesAreSkipped) {
  struct Fall {
    const char* Name;
    uint64_t Handle;
    std::function<void(TObjekt&)> Aendern;
    int32_t Stile;
  };
  const std::vector<Fall> faelle = {
      {"count past the object", 0xC, [](TObjekt& o) { o.Daten = TObjBits(); o.Daten.bl(0x7FFFFFF0).bs(1).rc(0).t("X"); }, 1},
      {"names cut off", 0xC, [](TObjekt& o) { o.Daten = TObjBits(); o.Daten.bl(40).bs(1).rc(0).t("ACAD_TABLESTYLE"); }, 1},
      {"entry names itself", 0xC, [](TObjekt& o) { o.Handles = TObjBits(); o.Handles.h(2, 0xC).h(2, 0xC); }, 1},
      {"entry names nothing", 0xC, [](TObjekt& o) { o.Handles = TObjBits(); o.Handles.h(2, 0).h(2, 0x62); }, 1},
      {"owned by its own entry", 0xC, [](TObjekt& o) { o.Owner = 0xC; }, 1},
      {"style cut off", 0x61, [](TObjekt& o) { o.Daten = TObjBits(); o.Daten.t("kurz").bs(0).bs(0).bd(1); }, 0},
      {"style without handles", 0x61, [](TObjekt& o) { o.Handles = TObjBits(); }, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    TZeichnung z = tabPlan(false);
    for (TObjekt& o : z.Objekte)
      if (o.Handle == f.Handle) f.Aendern(o);
    TkxDXFConverter c;
    LoadDwgFromBytes(c, mitKlassen(z.bytes(), {{500, "TABLESTYLE"}, {501, "PLOTSETTINGS"}}));
    EXPECT_EQ(modelOf(c)->GetEntityCount(), 3);
    // The style is there, under its dictionary's name or one of its own.
    EXPECT_EQ(c.TableStyles ? c.TableStyles->GetEntityCount() : 0, f.Stile);
  }
}

// What the DXF twin of a drawing holds, the DWG gives too: the root
// dictionary's entries when the root owns its entries (a hard owner, whose
// entries DXF files list like any root's), and the text colours of a table
// style in the full colour form, "no colour" (the method byte 0xC8) among
// them, which DXF files write as index 257.
TEST(DwgNamedObjects, RootEntriesAndTableStyleColoursAsTheDxfTwinHasThem) {
  struct Fall {
    const char* Name;
    bool HartBesitzer;
    uint32_t Farbe;  // the text colour of every cell style, full form
    const char* Dxf62;
    uint8_t Art;
    int32_t Wert;
  };
  const Fall faelle[] = {
      {"no colour", false, 0xC8000000, "257", 0, 257},
      {"by block, the root a hard owner", true, 0xC1000000, "0", 0, 0},
      {"by layer", false, 0xC0000000, "256", 0, 256},
      {"an index", true, 0xC3000005, "5", 0, 5},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    TZeichnung z = tabPlan(false);
    for (TObjekt& o : z.Objekte) {
      if (o.Handle == 0xC && f.HartBesitzer) {
        o.Daten = TObjBits();
        o.Daten.bl(2).bs(1).rc(1).t("ACAD_TABLESTYLE").t("ACAD_PLOTSETTINGS");
      }
      if (o.Handle != 0x61) continue;
      // An R2000 colour of 0 is followed by the full form.
      o.Daten = TObjBits();
      o.Daten.t("Farben").bs(0).bs(0).bd(1.5).bd(1.5).b(false).b(false);
      for (int c = 0; c < 3; ++c) {
        o.Daten.bd(2.5).bs(1).bs(0).bl(f.Farbe).rc(0).bs(7).b(false);
        for (int r = 0; r < 6; ++r) o.Daten.bs(25).b(true).bs(4);
      }
    }
    TkxDXFConverter dwg;
    LoadDwgFromBytes(dwg, mitKlassen(z.bytes(), {{500, "TABLESTYLE"}, {501, "PLOTSETTINGS"}}));
    EXPECT_FALSE(dwg.LoadReport.Damaged());
    TkxDXFDictionary* root = tabWurzel(dwg);
    ASSERT_NE(root, nullptr);
    for (const char* n : {"ACAD_TABLESTYLE", "ACAD_PLOTSETTINGS"}) EXPECT_NE(root->FindEntityByName(n), nullptr) << n;

    std::string dxf = "0\nSECTION\n2\nOBJECTS\n0\nTABLESTYLE\n5\n61\n100\nAcDbTableStyle\n3\nFarben\n";
    for (int c = 0; c < 3; ++c) dxf += std::string("7\nStandard\n140\n2.5\n62\n") + f.Dxf62 + "\n63\n7\n";
    dxf += "0\nENDSEC\n0\nEOF\n";
    TkxDXFConverter zwilling;
    LoadDXFFromText(zwilling, dxf);
    ASSERT_NE(zwilling.TableStyles, nullptr);
    ASSERT_EQ(zwilling.TableStyles->GetEntityCount(), 1);
    auto* t = kx_cast<TkxDXFAcadTableStyle>(zwilling.TableStyles->GetEntity(0));
    TkxDXFAcadTableStyle* s = tabStilNamens(dwg, "Raster");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(t, nullptr);
    for (int c = 0; c < 3; ++c) {
      SCOPED_TRACE(c);
      const TkxColorCAD a = s->GetCellStyle(c).GetTextColor(), b = t->GetCellStyle(c).GetTextColor();
      EXPECT_EQ(a.Kind, f.Art);
      EXPECT_EQ(a.Value, f.Wert);
      EXPECT_EQ(a.Kind, b.Kind) << "as the DXF twin";
      EXPECT_EQ(a.Value, b.Value) << "as the DXF twin";
      EXPECT_EQ(s->GetCellStyle(c).GetFillColor().Value, 7) << "the colours after it are read in their places";
      EXPECT_EQ(s->GetCellStyle(c).GetBorderColor(5).Value, 4);
    }
  }
}

// ---------------------------------------------------------------- colours

// A named colour of R2004: its value in the full form with the colour's
// and the book's name.
TObjekt tabBuchfarbe(uint64_t H, uint32_t Wert, const std::string& Farbe, const std::string& Buch) {
  TObjekt o = tabObjekt(H, 500, 0x5);
  o.Daten.bs(0).bl(Wert).rc(uint8_t((Farbe.empty() ? 0 : 1) | (Buch.empty() ? 0 : 2)));
  if (!Farbe.empty()) o.Daten.t(Farbe);
  if (!Buch.empty()) o.Daten.t(Buch);
  return o;
}

// Lines in named colours (a true colour and an indexed one), a line whose
// colour word names an object that is no colour, a line in a plain index
// colour; a layer in a named colour, a layer in a true colour; a multiline
// style whose fill and element are true colours.
TEST(DwgNamedObjects, ColoursOfColourBooksReachEntitiesAndLayers) {
  using namespace c12_dwgbau2004;
  std::vector<TObjekt> linien;
  auto linie = [&](uint64_t H, int Farbe, uint64_t Buch, uint64_t Layer = b4Layer0) {
    TObjekt l = c12_dwgbau::line(H, b4Model, 0, double(H), 1000, double(H), Layer, Farbe);
    l.Buch = Buch;
    linien.push_back(l);
  };
  linie(0x40, 1, 0x50);
  linie(0x41, 5, 0x51);
  linie(0x42, 2, 0x12);
  linie(0x43, 3, 0);
  linie(0x44, 256, 0, 0x11);
  TZeichnung2004 z = b4Plan(linien);
  z.Klassen = {{500, "DBCOLOR"}, {501, "MLINESTYLE"}};
  z.Objekte.push_back(tabBuchfarbe(0x50, 0xC2C1876B, "RAL 3020", "RAL CLASSIC"));
  z.Objekte.push_back(tabBuchfarbe(0x51, 0xC3000005, "Blau", ""));
  z.Objekte.push_back(b4Layer(0x11, "Wand", 0xC2C1876B, "RAL 3020", "RAL CLASSIC"));
  z.Objekte.push_back(b4Layer(0x12, "Glas", 0xC2203040));
  TObjekt ml = tabObjekt(0x60, 73, 0x5);
  ml.Daten.t("Fenster").t("").bs(0).bs(0).bl(0xC2102030).rc(0).bd(0).bd(0).rc(1).bd(0.5).bs(0).bl(0xC2405060).rc(0).bs(32767);
  z.Objekte.push_back(ml);

  TkxDXFConverter c;
  LoadDwgFromBytes(c, z.bytes());
  EXPECT_FALSE(c.LoadReport.Damaged());
  TkxDXFBlock* m = c12_dwgbau::modelOf(c);
  ASSERT_EQ(m->GetEntityCount(), 5);
  struct Erwartet {
    uint64_t Handle;
    uint8_t Kind;
    int32_t Value;
    const char* Name;
  };
  // True colours as 0x00BBGGRR.
  const Erwartet erwartet[] = {
      {0x40, 1, 0x6B87C1, "RAL CLASSIC$RAL 3020"},
      {0x41, 0, 5, "Blau"},
      {0x42, 0, 2, ""},  // names a layer: the colour word's own index
      {0x43, 0, 3, ""},
      {0x44, 0, 256, ""},
  };
  for (const Erwartet& e : erwartet) {
    SCOPED_TRACE(e.Handle);
    TkxDXFEntity* l = c12_dwgbau::nachHandle(m, e.Handle);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->GetColorCAD().Kind, e.Kind);
    EXPECT_EQ(l->GetColorCAD().Value, e.Value);
    EXPECT_EQ(l->GetColorCAD().GetBookName(), e.Name);
  }
  TkxDXFLayer* wand = c.LayerByName("Wand");
  ASSERT_NE(wand, nullptr);
  EXPECT_EQ(wand->GetColorCAD().Kind, 1);
  EXPECT_EQ(wand->GetColorCAD().Value, 0x6B87C1);
  EXPECT_EQ(wand->GetColorCAD().GetBookName(), "RAL CLASSIC$RAL 3020");
  TkxDXFLayer* glas = c.LayerByName("Glas");
  ASSERT_NE(glas, nullptr);
  EXPECT_EQ(glas->GetColorCAD().Kind, 1);
  EXPECT_EQ(glas->GetColorCAD().Value, 0x403020) << "red stays red";
  EXPECT_TRUE(glas->IsVisible());
  ASSERT_NE(c12_dwgbau::nachHandle(m, 0x44)->GetLayer(), nullptr);
  EXPECT_EQ(c12_dwgbau::nachHandle(m, 0x44)->GetLayer(), wand) << "by layer: drawn in the layer's colour";

  TkxMLineStyle* stil = nullptr;
  TkxDXFEntity* stile = c.GetSection(skMLineStyles);
  for (int32_t i = 0; stile && i < stile->GetEntityCount(); ++i)
    if (auto* x = kx_cast<TkxMLineStyle>(stile->GetEntity(i)); x && x->GetName() == "Fenster") stil = x;
  ASSERT_NE(stil, nullptr);
  EXPECT_EQ(stil->GetColorCAD().Kind, 1);
  EXPECT_EQ(stil->GetColorCAD().Value, 0x302010) << "fill colour: red and blue not swapped";
}

// Gradient hatches of R2004: the first two colours are the gradient's, true
// colours as they are (red and blue in their places), an index colour as
// its index; a third colour is read past. A solid square path of side 10.
TEST(DwgNamedObjects, GradientHatchesKeepTheirColours) {
  using namespace c12_dwgbau2004;
  struct Fall {
    const char* Name;
    uint32_t Erste, Zweite;
    uint8_t Art0, Art1;
    int32_t Wert0, Wert1;
  };
  const Fall faelle[] = {
      {"two true colours", 0xC2FF8000, 0xC20000FF, 1, 1, 0x0080FF, 0xFF0000},
      {"two index colours", 0xC3000003, 0xC3000005, 0, 0, 3, 5},
      // The index colour by its RGB value (index 3 is green).
      {"an index and a true colour", 0xC3000003, 0xC2102030, 1, 1, 0x00FF00, 0x302010},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    TObjekt h = c12_dwgbau::entity(0x40, 78, b4Model);
    h.Daten.bl(1).bl(0).bd(0.5).bd(0).bl(0).bd(0).bl(3);
    for (uint32_t w : {f.Erste, f.Zweite, 0xC3000005u}) h.Daten.bd(0).bs(0).bl(w).rc(0);
    h.Daten.t("LINEAR").bd(0).pt3(0, 0, 1).t("SOLID").b(true).b(false).bl(1);
    h.Daten.bl(2).b(false).b(true).bl(4);
    for (auto [x, y] : {std::pair{0.0, 0.0}, std::pair{10.0, 0.0}, std::pair{10.0, 10.0}, std::pair{0.0, 10.0}})
      h.Daten.rd(x).rd(y);
    h.Daten.bl(0).bs(0).bs(1).bl(0);
    TkxDXFConverter c;
    LoadDwgFromBytes(c, b4Plan({h}).bytes());
    EXPECT_FALSE(c.LoadReport.Damaged());
    auto* g = kx_cast<TkxCADGradientPolygon>(c12_dwgbau::nachHandle(c12_dwgbau::modelOf(c), 0x40));
    ASSERT_NE(g, nullptr);
    EXPECT_NEAR(g->GetGradientAngle(), 0.5 * 180 / 3.141592653589793, 1e-9);
    EXPECT_EQ(g->GetGradientColor(0).Kind, f.Art0);
    EXPECT_EQ(g->GetGradientColor(0).Value, f.Wert0);
    EXPECT_EQ(g->GetGradientColor(1).Kind, f.Art1);
    EXPECT_EQ(g->GetGradientColor(1).Value, f.Wert1);
    TFRect r;
    g->GetBox(r);
    EXPECT_NEAR(r.Right, 10, 1e-9);
  }
}

// A multi-polygon of R2004 filled in a true colour keeps the nearest index
// (it holds indexes only), not "by layer".
TEST(DwgNamedObjects, AMultiPolygonInATrueColourKeepsTheNearestIndex) {
  using namespace c12_dwgbau2004;
  TObjekt mp = c12_dwgbau::entity(0x40, 500, b4Model);
  mp.Daten.bl(1).bl(0).bl(0).bd(0).bd(0).bl(0).bd(0).bl(0).t("").bd(0).pt3(0, 0, 1).t("").b(true).bl(1);
  mp.Daten.b(true).b(false).bl(3);
  for (auto [x, y] : {std::pair{0.0, 0.0}, std::pair{10.0, 0.0}, std::pair{0.0, 10.0}}) mp.Daten.rd(x).rd(y);
  mp.Daten.bs(0).bs(0).bl(0xC2FF0000).rc(0).rd(1).rd(0);
  TZeichnung2004 z = b4Plan({mp});
  z.Klassen = {{500, "MPOLYGON"}};
  TkxDXFConverter c;
  LoadDwgFromBytes(c, z.bytes());
  auto* p = kx_cast<TkxCADMPolygon>(c12_dwgbau::nachHandle(c12_dwgbau::modelOf(c), 0x40));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetFillColor().Kind, 0);
  EXPECT_EQ(p->GetFillColor().Value, 1) << "pure red is index 1";
}

// A DXF file gives the same: group 430 names the colour of an entity and of
// a layer, beside its true colour (420) or its index (62).
TEST(DxfNamedColours, Group430NamesTheColour) {
  const std::string dxf =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nWand\n70\n0\n62\n1\n420\n12683115\n"
      "430\nRAL CLASSIC$RAL 3020\n0\nENDTAB\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n"
      "0\nLINE\n5\n40\n8\nWand\n62\n1\n420\n12683115\n430\nRAL CLASSIC$RAL 3020\n10\n0\n20\n0\n11\n1\n21\n0\n"
      "0\nLINE\n5\n41\n8\n0\n62\n5\n430\nBlau\n10\n0\n20\n1\n11\n1\n21\n1\n"
      "0\nLINE\n5\n42\n8\n0\n62\n3\n10\n0\n20\n2\n11\n1\n21\n2\n"
      "0\nENDSEC\n0\nEOF\n";
  TkxDXFConverter c;
  LoadDXFFromText(c, dxf);
  TkxDXFBlock* m = c12_dwgbau::modelOf(c);
  ASSERT_EQ(m->GetEntityCount(), 3);
  const TkxColorCAD a = c12_dwgbau::nachHandle(m, 0x40)->GetColorCAD();
  EXPECT_EQ(a.Kind, 1);
  EXPECT_EQ(a.Value, 0x6B87C1);
  EXPECT_EQ(a.GetBookName(), "RAL CLASSIC$RAL 3020");
  const TkxColorCAD b = c12_dwgbau::nachHandle(m, 0x41)->GetColorCAD();
  EXPECT_EQ(b.Kind, 0);
  EXPECT_EQ(b.Value, 5);
  EXPECT_EQ(b.GetBookName(), "Blau");
  EXPECT_EQ(c12_dwgbau::nachHandle(m, 0x42)->GetColorCAD().GetBookName(), "");
  TkxDXFLayer* wand = c.LayerByName("Wand");
  ASSERT_NE(wand, nullptr);
  EXPECT_EQ(wand->GetColorCAD().GetBookName(), "RAL CLASSIC$RAL 3020");
  EXPECT_EQ(wand->GetColorCAD().Value, 0x6B87C1);
}

// The border colours of a DXF table style: groups 64 to 69, two of which
// (66 and 67) elsewhere say "children follow" and "paper space".
TEST(DxfTableStyles, EveryBorderKeepsItsColour) {
  std::string dxf = "0\nSECTION\n2\nOBJECTS\n0\nTABLESTYLE\n5\n40\n100\nAcDbTableStyle\n3\nRahmen\n7\nStandard\n";
  for (int b = 0; b < 6; ++b) dxf += std::to_string(64 + b) + "\n" + std::to_string(b + 1) + "\n";
  dxf += "0\nENDSEC\n0\nEOF\n";
  TkxDXFConverter c;
  LoadDXFFromText(c, dxf);
  ASSERT_NE(c.TableStyles, nullptr);
  ASSERT_EQ(c.TableStyles->GetEntityCount(), 1);
  auto* s = kx_cast<TkxDXFAcadTableStyle>(c.TableStyles->GetEntity(0));
  ASSERT_NE(s, nullptr);
  for (int b = 0; b < 6; ++b) EXPECT_EQ(s->GetCellStyle(0).GetBorderColor(b).Value, b + 1) << "border " << b;
}

}  // namespace c12t_dwgtabellen
