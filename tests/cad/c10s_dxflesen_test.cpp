#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "c9_dxfpaare.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"
#include "cad/readers/dxf/dxfimage.h"
#include "cad/readers/dxf/dxfreader.h"
#include "platform/rastercanvas.h"

namespace c10s_dxflesen {

using namespace kv::cad;
using c9_dxfpaare::Pairs;

// A drawing larger than the reader's blocks: lines with values of varying
// length, so that pairs straddle every block boundary, and one text longer
// than a whole block (with Linien 6000; a handful fit a small block).
Pairs lesenGross(int Linien = 6000) {
  Pairs p{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"},
          {0, "LAYER"}, {2, "Wände"}, {70, "0"}, {62, "3"}, {0, "ENDTAB"}, {0, "ENDSEC"},
          {0, "SECTION"}, {2, "ENTITIES"}};
  for (int i = 0; i < Linien; ++i) {
    if (i == 2500) {
      std::string lang(700000, 'x');  // longer than a block
      for (std::size_t k = 0; k < lang.size(); k += 997) lang[k] = char('A' + k % 26);
      p.insert(p.end(), {{0, "TEXT"}, {5, "FFFF0"}, {8, "Wände"}, {10, "1.5"}, {20, "2.5"}, {40, "0.5"}, {1, lang}});
    }
    const std::string n = std::to_string(i);
    p.insert(p.end(), {{0, i % 7 ? "LINE" : "TEXT"}, {5, std::to_string(0x100 + i)}, {8, i % 3 ? "Wände" : "0"},
                       {10, n + "." + std::string(std::size_t(i % 11), '5')}, {20, "-" + n}, {30, "0"},
                       {11, std::to_string(i * 0.25)}, {21, "1e" + std::to_string(i % 5)}, {40, "2.5"},
                       {1, std::string(std::size_t(i % 37), 'a') + n}});
  }
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  return p;
}

std::string lesenText(const Pairs& P, const char* Eol, bool LeereZeilen) {
  std::string s;
  int k = 0;
  for (const auto& [c, v] : P) {
    s += std::to_string(c) + Eol + v + Eol;
    if (LeereZeilen && ++k % 5 == 0) s += Eol;
  }
  return s;
}

// What a load left: each entity of the model with its data, and the error.
std::string lesenAbbild(TkxDXFConverter& C, const std::string& Fehler) {
  std::ostringstream o;
  o.precision(17);
  o << "Fehler: " << Fehler << "\n";
  TkxDXFLayout* model = C.GetModelLayout();
  for (int32_t i = 0; model && i < model->GetEntityCount(); ++i) {
    TkxDXFEntity* e = model->GetEntity(i);
    o << e->GetEntName().substr(0, 16) << ' ' << std::hex << e->GetHandle() << std::dec << ' '
      << (e->GetLayer() ? e->GetLayer()->GetName() : "-");
    if (auto* v = kx_cast<TkxDXFCustomVertex>(e)) o << " P " << v->GetPoint().X << ',' << v->GetPoint().Y;
    if (auto* l = kx_cast<TkxDXFLine>(e)) o << " Q " << l->Point1.X << ',' << l->Point1.Y;
    if (auto* t = kx_cast<TkxDXFText>(e)) o << " T " << t->GetText().size() << ':' << t->GetText().substr(0, 12);
    o << '\n';
  }
  return o.str();
}

// Empty when both loads left the same; else the first line where they part.
std::string lesenUnterschied(const std::string& A, const std::string& B) {
  std::istringstream a(A), b(B);
  std::string x, y;
  for (int zeile = 1;; ++zeile) {
    const bool ha = bool(std::getline(a, x)), hb = bool(std::getline(b, y));
    if (!ha && !hb) return {};
    if (ha != hb || x != y)
      return "line " + std::to_string(zeile) + ": '" + x.substr(0, 120) + "' / '" + y.substr(0, 120) + "'";
  }
}

// What a load by `Laden` (given the converter) left, a read error noted.
template <class L>
std::string lesenMit(L&& Laden) {
  TkxDXFConverter c;
  std::string fehler;
  try {
    Laden(c);
  } catch (const EDxfReadError& e) {
    fehler = "ja";
  }
  return lesenAbbild(c, fehler);
}

// The file read block by block, as the pictures read it.
std::string lesenStueckweise(const std::string& Daten) {
  return lesenMit([&](TkxDXFConverter& c) {
    std::istringstream in(Daten);
    LoadDXFFromStream(c, in);
  });
}

// A stream that tells a third of its length: a file that grows while it
// is read.
class ZuKurzGemeldet : public std::stringbuf {
 public:
  explicit ZuKurzGemeldet(const std::string& Daten) : std::stringbuf(Daten, std::ios::in), Laenge(Daten.size()) {}

 protected:
  pos_type seekoff(off_type Abstand, std::ios_base::seekdir Von, std::ios_base::openmode Art) override {
    if (Von == std::ios_base::end && Abstand == 0) return pos_type(off_type(Laenge / 3));
    return std::stringbuf::seekoff(Abstand, Von, Art);
  }

 private:
  std::size_t Laenge;
};

// The file read from a stream that tells too little of its length.
std::string lesenKurzGemeldet(const std::string& Daten) {
  return lesenMit([&](TkxDXFConverter& c) {
    ZuKurzGemeldet puffer(Daten);
    std::istream in(&puffer);
    LoadDXFFromStream(c, in);
  });
}

// The file read in place from memory.
std::string lesenAusText(const std::string& Daten) {
  return lesenMit([&](TkxDXFConverter& c) { LoadDXFFromText(c, Daten); });
}

// The file read from a copy of the whole of it.
std::string lesenAusKopie(const std::string& Daten) {
  return lesenMit([&](TkxDXFConverter& c) {
    std::istringstream in(Daten);
    const int32_t breite = IsBinaryDXF(in);
    EXPECT_TRUE(c.LoadSourceFromStream(in));
    std::unique_ptr<TdxfReader> r =
        breite ? std::make_unique<TdxfBinReader>(c, breite) : std::make_unique<TdxfReader>(c);
    r->Read();
  });
}

// Whatever way the file comes, block by block (from a stream that tells its
// length, or too little of it), in place from memory or from a copy of the
// whole: a file larger than a block and one far smaller give the same.
TEST(C10sDxfLesen, ReadingBlockByBlockGivesWhatTheWholeFileGives) {
  const Pairs p = lesenGross(), klein = lesenGross(40);
  struct Fall {
    const char* Name;
    std::string Daten;
    bool Gross;
  };
  const std::vector<Fall> faelle{{"LF", lesenText(p, "\n", false), true},
                                 {"CR LF with empty lines", lesenText(p, "\r\n", true), true},
                                 {"CR", lesenText(p, "\r", false), true},
                                 {"binary", c9_dxfpaare::dxfPairsBinary(p), true},
                                 {"small LF", lesenText(klein, "\n", false), false},
                                 {"small binary", c9_dxfpaare::dxfPairsBinary(klein), false}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    if (f.Gross) ASSERT_GT(f.Daten.size(), 1000000u);
    else ASSERT_LT(f.Daten.size(), 20000u);
    const std::string stueckweise = lesenStueckweise(f.Daten);
    EXPECT_EQ(lesenUnterschied(stueckweise, lesenAusKopie(f.Daten)), "");
    EXPECT_EQ(lesenUnterschied(lesenKurzGemeldet(f.Daten), stueckweise), "");
    EXPECT_EQ(lesenUnterschied(lesenAusText(f.Daten), stueckweise), "");
    if (f.Gross) {
      EXPECT_NE(stueckweise.find("ffff0 Wände P 1.5,2.5 T 700000:A"), std::string::npos);
      EXPECT_NE(stueckweise.find("LINE 6254 Wände Q 1499.5,1000"), std::string::npos);
    } else {
      EXPECT_NE(stueckweise.find("LINE 294 Wände Q 9.5,1000"), std::string::npos);
    }
  }
}

TEST(C10sDxfLesen, AFileCutAnywhereKeepsWhatCameBeforeTheCut) {
  const Pairs p = lesenGross();
  for (const std::string& ganz : {lesenText(p, "\r\n", false), c9_dxfpaare::dxfPairsBinary(p)}) {
    // Cuts inside the first block, on its edge, inside the long text and
    // in the middle of a number near the end.
    for (std::size_t schnitt : {std::size_t(100000), std::size_t(262144), std::size_t(262145), std::size_t(278527),
                                std::size_t(600000), ganz.size() - 40, ganz.size() - 3}) {
      SCOPED_TRACE(schnitt);
      const std::string teil = ganz.substr(0, schnitt);
      EXPECT_EQ(lesenUnterschied(lesenStueckweise(teil), lesenAusKopie(teil)), "");
    }
  }
}

TEST(C10sDxfLesen, ProgressCountsInTheFileWhileReadingBlockByBlock) {
  const std::string daten = lesenText(lesenGross(), "\n", false);
  TkxDXFConverter c;
  std::size_t letzte = 0, zurueck = 0;
  int64_t gesamt = 0;
  c.OnCreateEntity = [&](TkxDXFEntity*) {
    if (c.GetState() != csLoading) return;
    const std::size_t pos = c.GetSourcePosition();
    if (pos < letzte) ++zurueck;
    letzte = pos;
    gesamt = c.GetProgressTotal();
  };
  std::istringstream in(daten);
  LoadDXFFromStream(c, in);
  EXPECT_EQ(zurueck, 0u) << "the position never goes back at a block boundary";
  EXPECT_GT(letzte, daten.size() - 1000);
  EXPECT_LE(letzte, daten.size() + 1);
  EXPECT_EQ(gesamt, int64_t(daten.size()));
  EXPECT_EQ(c.GetSourcePosition(), 0u) << "after the load the reader holds no position";
}

// With a clock that moves a quarter slice a reading, and with the program's
// own (the system's), where how many steps pass depends on the time taken:
// the reports begin and end the load and the steps between never go back.
TEST(C10sDxfLesen, APictureReportsItsProgressWhileReading) {
  const std::string daten = lesenText(lesenGross(), "\n", false);
  for (const bool testuhr : {true, false}) {
    SCOPED_TRACE(testuhr ? "Testuhr" : "Uhr des Programms");
    uint32_t jetzt = 0;
    ImageTickCount = nullptr;
    if (testuhr) ImageTickCount = [&] { return jetzt += 0x40; };
    std::vector<std::pair<TkxProgressStage, int>> berichte;
    TkxCADdxfImage image;
    image.OnProgress = [&](TkxGraphic&, TkxProgressStage S, uint8_t P, const std::string&) {
      berichte.push_back({S, int(P)});
    };
    std::istringstream in(daten);
    image.LoadFromStream(in);
    ImageTickCount = nullptr;
    int laufend = 0, zuletzt = -1;
    bool steigend = true;
    for (const auto& [stufe, prozent] : berichte)
      if (stufe == TkxProgressStage::Running) {
        ++laufend;
        steigend = steigend && prozent >= zuletzt;
        zuletzt = prozent;
      }
    ASSERT_GE(berichte.size(), 2u);
    EXPECT_EQ(berichte.front().first, TkxProgressStage::Starting);
    EXPECT_EQ(berichte.back().first, TkxProgressStage::Ending);
    EXPECT_TRUE(steigend);
    EXPECT_LE(zuletzt, 100);
    if (!testuhr) continue;
    EXPECT_GT(laufend, 10) << "the reader reports once per object, the picture once per slice of time";
    EXPECT_GE(zuletzt, 90);
  }
}

TEST(C10sDxfLesen, EntitiesFindTheirLayerAndLineTypeWhateverTheSpelling) {
  // Entities name their layer before and after the table has it, in several
  // spellings; the names are looked up once, the answers must not change.
  const Pairs p{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "LINE"}, {8, "Ebene"}, {6, "continuous"},
                {0, "ENDBLK"}, {0, "ENDSEC"},
                {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "EBENE"}, {62, "5"},
                {0, "ENDTAB"}, {0, "ENDSEC"},
                {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "ebene"}, {0, "LINE"}, {8, "Ebene"}, {6, "ByBlock"},
                {0, "LINE"}, {8, "0"}, {6, " BYLAYER "}, {0, "ENDSEC"}, {0, "EOF"}};
  TkxDXFConverter c;
  LoadDXFFromText(c, c9_dxfpaare::dxfPairsText(p));
  TkxDXFBlock* b = c.BlockByName("B");
  TkxDXFLayout* model = c.GetModelLayout();
  ASSERT_TRUE(b && b->GetEntityCount() == 1 && model && model->GetEntityCount() == 3);
  TkxDXFLayer* ebene = b->GetEntity(0)->GetLayer();
  ASSERT_NE(ebene, nullptr);
  EXPECT_EQ(ebene->GetColorCAD().Value, 5) << "the layer an entity made is the one the table filled";
  EXPECT_EQ(model->GetEntity(0)->GetLayer(), ebene);
  EXPECT_EQ(model->GetEntity(1)->GetLayer(), ebene);
  EXPECT_EQ(model->GetEntity(2)->GetLayer(), c.LayerByName("0"));
  EXPECT_EQ(b->GetEntity(0)->GetLineType(), c.LineTypeByName("CONTINUOUS"));
  EXPECT_EQ(model->GetEntity(0)->GetLineType(), c.LineTypeByName("BYLAYER"));
  EXPECT_EQ(model->GetEntity(1)->GetLineType(), c.LineTypeByName("BYBLOCK"));
  EXPECT_EQ(model->GetEntity(2)->GetLineType(), c.LineTypeByName("BYLAYER"));
  EXPECT_NE(c.LineTypeByName("BYBLOCK"), c.LineTypeByName("BYLAYER"));
}

// The longest stroke a line of 100 units draws on a layer with a dash
// pattern of 10 units: without a line type of its own (BYLAYER, Fall 0) or
// with CONTINUOUS (Fall 1).
int32_t lesenStrichPixel(int32_t Fall) {
  TkxCADdxfImage image;
  TkxDXFConverter& c = *image.Converter();
  auto* strich = kx_cast<TkxDXFLineType>(c.FindOrCreateTableEntry("STRICH", skLType));
  strich->GetLines()->AddDash(10.0);
  strich->GetLines()->AddDash(-10.0);
  strich->Loaded(&c);
  TkxDXFLayer* ebene = c.LayerByName("Gestrichelt");
  ebene->SetLineType(strich);
  TkxDXFLayout* model = c.GetModelLayout();
  auto* l = new TkxDXFLine();
  l->SetPoint({0, 0, 0});
  l->Point1 = {100, 0, 0};
  l->SetLayer(ebene);
  l->SetColorCAD(TkxColorCAD(0, 1));
  if (Fall == 1) l->SetLineType(kx_cast<TkxDXFLineType>(c.FindOrCreateTableEntry("CONTINUOUS", skLType)));
  model->AddEntity(l);
  c.Loads(l);
  // A point far off gives the drawing its height.
  auto* p = new TkxDXFPoint();
  p->SetPoint({0, 50, 0});
  model->AddEntity(p);
  c.Loads(p);
  image.RefreshCurrentLayout();
  kv::platform::Image bits(220, 120);
  kv::platform::RasterCanvas canvas(bits);
  image.Draw(canvas, kv::platform::Rect{0, 0, 220, 120});
  const uint32_t leer = bits.pixel(0, 0);  // the background in the border
  int32_t laengste = 0;
  for (int32_t y = 0; y < 120; ++y)
    for (int32_t x = 0, lauf = 0; x < 220; ++x) {
      lauf = bits.pixel(x, y) != leer ? lauf + 1 : 0;
      laengste = std::max(laengste, lauf);
    }
  return laengste;
}

TEST(C10sDxfLesen, LinesWithoutALineTypeOfTheirOwnDrawWithTheirLayersPattern) {
  EXPECT_GT(lesenStrichPixel(1), 150) << "a line type of its own: drawn solid";
  EXPECT_LT(lesenStrichPixel(0), 40) << "BYLAYER takes the layer's dashes";
}

TEST(C10sDxfLesen, NumbersReadAsTheirTextIsRounded) {
  // Short numbers are computed from their digits, long ones from their
  // text: both must give the double nearest to the text.
  const std::vector<std::string> zahlen{
      "0.1", "0.3", "-2.675", "4.35", "1e22", "1e23", "123456789012345", "1234567890123456", "9007199254740993",
      "0.000123456789012345", "1.7976931348623157e308", "4.9e-324", "2.2250738585072014E-308", "0.1e-22",
      "33333.333333333333", "7.0000000000000001", "1000000000000000000000000", "-0.000000000000000000000001",
      "3.14159265358979323846", "12345.678901234e-5"};
  std::string text = c9_dxfpaare::dxfPairsText({{0, "SECTION"}, {2, "ENTITIES"}});
  for (const std::string& z : zahlen) text += c9_dxfpaare::dxfPairsText({{0, "POINT"}, {10, z}, {20, "0"}});
  text += c9_dxfpaare::dxfPairsText({{0, "ENDSEC"}, {0, "EOF"}});
  TkxDXFConverter c;
  LoadDXFFromText(c, text);
  TkxDXFLayout* model = c.GetModelLayout();
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->GetEntityCount(), int32_t(zahlen.size()));
  for (std::size_t i = 0; i < zahlen.size(); ++i) {
    double erwartet = 0;
    std::from_chars(zahlen[i].data(), zahlen[i].data() + zahlen[i].size(), erwartet);
    auto* p = kx_cast<TkxDXFCustomVertex>(model->GetEntity(int32_t(i)));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetPoint().X, erwartet) << zahlen[i];
  }
}

// Symbol tables of many entries read in linear time: the name index of a
// table is built a few times for the whole table, not once an entry. Text
// styles, dimension styles and styles that give a second name in group 2
// (the last one counts); every entry is found under its name afterwards.
TEST(C10sDxfLesen, ManyTableEntriesBuildTheNameIndexAFewTimes) {
  struct Fall {
    const char* Name;
    const char* Table;
    bool SecondName;
  } faelle[] = {{"text styles", "STYLE", false}, {"dimension styles", "DIMSTYLE", false},
                {"second names", "STYLE", true}};
  constexpr int Anzahl = 3000;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Pairs p{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, f.Table}, {70, std::to_string(Anzahl)}};
    for (int i = 0; i < Anzahl; ++i) {
      const std::string name = "S" + std::to_string((i * 7919) % Anzahl);
      p.push_back({0, f.Table});
      p.push_back({2, f.SecondName ? "Vorlaeufig" : name});
      if (f.SecondName) p.push_back({2, name});
      p.push_back({70, "0"});
      p.push_back({40, "0.0"});
      p.push_back({41, "1.0"});
    }
    p.insert(p.end(), {{0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}});
    TkxDXFConverter c;
    LoadDXFFromText(c, c9_dxfpaare::dxfPairsText(p));
    const TkxDXFTable* t = std::string(f.Table) == "STYLE" ? c.Styles : c.DimStyles;
    ASSERT_NE(t, nullptr);
    EXPECT_GE(t->GetEntityCount(), Anzahl);
    EXPECT_LE(t->IndexBuilds(), 4u);
    for (int i = 0; i < Anzahl; i += 97) {
      const TkxDXFEntity* e = t->FindEntityByName("s" + std::to_string(i));
      ASSERT_NE(e, nullptr) << i;
      EXPECT_EQ(e->GetName(), "S" + std::to_string(i));
    }
  }
}

// An entry read again under the same name in other letter case (a file may
// repeat its entries as "s1", "S1", ...) takes over the entry already there
// and keeps the table's index: the index is keyed without case, so such a
// renaming must not make every later look-up build it anew.
TEST(C10sDxfLesen, EntriesRepeatedInOtherCaseKeepTheNameIndex) {
  constexpr int Anzahl = 2000, Runden = 4;
  for (const char* table : {"STYLE", "LAYER"}) {
    SCOPED_TRACE(table);
    Pairs p{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, table}, {70, std::to_string(Anzahl)}};
    for (int r = 0; r < Runden; ++r)
      for (int i = 0; i < Anzahl; ++i) {
        p.push_back({0, table});
        p.push_back({2, (r % 2 ? "s" : "S") + std::to_string(i)});
        p.push_back({70, "0"});
      }
    p.insert(p.end(), {{0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}});
    TkxDXFConverter c;
    LoadDXFFromText(c, c9_dxfpaare::dxfPairsText(p));
    const TkxDXFTable* t = std::string(table) == "STYLE" ? c.Styles : c.Layers;
    ASSERT_NE(t, nullptr);
    EXPECT_LE(t->IndexBuilds(), 4u);
    for (int i = 0; i < Anzahl; i += 97) EXPECT_NE(t->FindEntityByName("S" + std::to_string(i)), nullptr) << i;
  }
}

}  // namespace c10s_dxflesen

namespace c10s_dxflesen {

// Texts in the drawing's code page, the same bytes on entity after entity
// and between them others (plain ASCII, another name, an escape): the
// binary file reads every one as its text twin does, each decoded once
// right.
TEST(C10sDxfLesen, RepeatedCodePageTextsReadInBinaryAsInText) {
  const std::string waende = "W\xE4nde", moebel = "M\xF6" "bel";
  Pairs p{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"},
          {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}};
  const std::vector<std::pair<std::string, std::string>> folge{
      {waende, waende}, {waende, "Stra\xDF" "e"}, {"0", "plain"}, {moebel, waende},
      {waende, "A\\U+00DF" "C"}, {moebel, "A\\U+00DF" "C"}, {waende, moebel}};
  for (std::size_t i = 0; i < folge.size(); ++i)
    p.insert(p.end(), {{0, "TEXT"}, {5, std::to_string(0x200 + i)}, {8, folge[i].first}, {10, "1"}, {20, "2"},
                       {40, "2.5"}, {1, folge[i].second}});
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  const std::string binaer = lesenStueckweise(c9_dxfpaare::dxfPairsBinary(p));
  EXPECT_EQ(lesenUnterschied(binaer, lesenStueckweise(lesenText(p, "\n", false))), "");
  // Each text with its layer and its text in UTF-8.
  for (const char* zeile :
       {"512 Wände P 1,2 T 6:Wände", "513 Wände P 1,2 T 7:Straße", "514 0 P 1,2 T 5:plain", "515 Möbel P 1,2 T 6:Wände",
        "516 Wände P 1,2 T 4:AßC", "517 Möbel P 1,2 T 4:AßC", "518 Wände P 1,2 T 6:Möbel"})
    EXPECT_NE(binaer.find(zeile), std::string::npos) << zeile << "\n" << binaer;
}

}  // namespace c10s_dxflesen
