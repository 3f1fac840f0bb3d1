// Faults met with DXF files of other programs, one row each: the file's
// entities, what the drawing must hold afterwards (arcs, polygons, lines and
// texts in world coordinates) and what the import must report as left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/image/kximage.h"
#include "cad/image/kxmetafile.h"
#include "cad/readers/dxf/dxfpicture.h"
#include "importcore_dxf.h"
#include "platform/metafile.h"
#include "render/renderer_dienste.h"
#include "tests/blaetterdxf.h"
#include "tests/oledxf.h"

namespace importcore_faelle {

using namespace kv;
using namespace importcore_hilfe;

std::string z(double v) { return std::to_string(v); }

Paare blockvon(const std::string& name, const Paare& inhalt) {
  return Paare{{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {3, name}} + inhalt +
         Paare{{0, "ENDBLK"}, {8, "0"}};
}

Paare einfuegen(const std::string& name, double x, double y, const Paare& mehr = {}) {
  return Paare{{0, "INSERT"}, {8, "0"}, {2, name}, {10, z(x)}, {20, z(y)}, {30, "0"}} + mehr;
}

// Seen from below: the entity's plane is mirrored in x.
const Paare vonunten{{210, "0"}, {220, "0"}, {230, "-1"}};

Paare ellipse(double cx, double cy, double ax, double ay, double verhaeltnis, double t1, double t2,
              const Paare& mehr = {}) {
  return Paare{{0, "ELLIPSE"}, {8, "0"}, {10, z(cx)}, {20, z(cy)}, {30, "0"}, {11, z(ax)}, {21, z(ay)},
               {31, "0"},      {40, z(verhaeltnis)}, {41, z(t1 * M_PI / 180)}, {42, z(t2 * M_PI / 180)}} +
         mehr;
}

Paare linievon(double x1, double y1, double x2, double y2) { return linie("0", x1, y1, 0, x2, y2, 0); }

// A hatch over a square: filled solid (a solid fill) or with a pattern of lines.
Paare schraffur(bool voll) {
  Paare p{{0, "HATCH"}, {8, "0"},   {10, "0"},   {20, "0"},  {30, "0"},  {210, "0"},
          {220, "0"},   {230, "1"}, {2, voll ? "SOLID" : "ANSI31"}, {70, voll ? "1" : "0"}, {71, "0"}, {91, "1"},
          {92, "2"},    {72, "0"},  {73, "1"},   {93, "4"},  {10, "0"},  {20, "0"},
          {10, "10"},   {20, "0"},  {10, "10"},  {20, "10"}, {10, "0"},  {20, "10"},
          {97, "0"},    {75, "0"},  {76, "1"}};
  if (!voll) p = p + Paare{{52, "0"}, {41, "1"}, {77, "0"}, {78, "1"}, {53, "45"}, {43, "0"}, {44, "0"}, {45, "-0.088"},
                           {46, "0.088"}, {79, "0"}};
  return p + Paare{{98, "0"}};
}
const Paare band{{0, "TRACE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"},
                 {12, "0"},    {22, "1"}, {32, "0"}, {13, "1"}, {23, "1"}, {33, "0"}};

struct Bogen {
  double mx, my, rx, ry;
  float start, ende, drehung;
};
using Punkte = std::vector<std::pair<double, double>>;

struct Fall {
  const char* fehler;
  Paare entitaeten;
  Paare bloecke;
  import::Importstatus status;
  std::vector<Bogen> boegen = {};
  std::vector<Punkte> polygone = {};  // the points of each polygon, the closing one included
  std::vector<Punkte> linien = {};    // start and end of each line
  std::vector<std::string> texte = {};
  std::map<std::string, int64_t> ausgelassen = {};
  std::vector<std::string> selbsteinfuegend = {};
  std::vector<Punkte> splines = {};  // the points each spline is made through
  std::vector<double> texthoehen = {};  // the height of each text, when given
};

// A TEXT of height 2.5 at a point; aligned (72 = 3) up to a second point.
Paare textvon(double x, double y, const std::string& wert, const Paare& mehr = {}) {
  return Paare{{0, "TEXT"}, {8, "0"}, {10, z(x)}, {20, z(y)}, {30, "0"}, {40, "2.5"}, {1, wert}} + mehr;
}
Paare ausgerichtetbis(double x, double y) { return {{72, "3"}, {11, z(x)}, {21, z(y)}, {31, "0"}}; }

double flaeche(const Punkte& p) {
  double a = 0;
  for (size_t i = 0; i + 1 < p.size(); ++i) a += p[i].first * p[i + 1].second - p[i + 1].first * p[i].second;
  return a / 2;
}

// The arrowheads of a dimension the library builds: its default arrow is a
// solid triangle written with its first corner twice.
const Paare bemassung{{0, "DIMENSION"}, {8, "0"},  {10, "0"},  {20, "5"},  {30, "0"},  {11, "5"},
                      {21, "5"},        {31, "0"}, {70, "32"}, {1, ""},    {13, "0"},  {23, "0"},
                      {33, "0"},        {14, "10"}, {24, "0"}, {34, "0"}};

Paare faecher(int stufen, int je) {
  Paare b;
  for (int s = 0; s < stufen; ++s) {
    Paare inhalt;
    if (s + 1 < stufen) {
      for (int k = 0; k < je; ++k) inhalt = inhalt + einfuegen("S" + std::to_string(s + 1), k, 0);
    } else {
      inhalt = linievon(0, 0, 1, 0);
    }
    b = b + blockvon("S" + std::to_string(s), inhalt);
  }
  return b;
}

const Fall faelle[] = {
    {"an arc seen from below is mirrored, not dropped",
     Paare{{0, "ARC"}, {8, "0"}, {10, "10"}, {20, "5"}, {30, "0"}, {40, "2"}, {50, "0"}, {51, "90"}} + vonunten,
     {}, import::Importstatus::importiert, {{-10, -5, 2, 2, 90, 180, 0}}},
    {"a circle seen from below has its centre mirrored",
     Paare{{0, "CIRCLE"}, {8, "0"}, {10, "10"}, {20, "5"}, {30, "0"}, {40, "3"}} + vonunten, {},
     import::Importstatus::importiert, {{-10, -5, 3, 3, 0, 360, 0}}},
    {"an elliptic arc seen from below runs the other way round its centre (given in world coordinates)",
     ellipse(10, 5, 4, 0, 0.5, 0, 90, vonunten), {}, import::Importstatus::importiert,
     {{10, -5, 4, 2, 270, 360, 0}}},
    {"a solid seen from below is mirrored",
     Paare{{0, "SOLID"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "10"}, {21, "0"}, {31, "0"},
           {12, "0"},    {22, "5"}, {32, "0"}, {13, "10"}, {23, "5"}, {33, "0"}} +
         vonunten,
     {}, import::Importstatus::importiert, {}, {{{0, 0}, {-10, 0}, {-10, -5}, {0, -5}, {0, 0}}}},
    {"an elliptic arc through parameter 0 keeps its sweep", ellipse(0, 0, 10, 0, 0.5, 300, 60), {},
     import::Importstatus::importiert, {{0, 0, 10, 5, 300, 420, 0}}},
    {"the copies of a turned multiple insert lie along its turned axes",
     einfuegen("M", 0, 0, {{50, "90"}, {70, "2"}, {71, "1"}, {44, "10"}, {45, "0"}}), blockvon("M", linievon(0, 0, 1, 0)),
     import::Importstatus::importiert, {}, {}, {{{0, 0}, {0, -1}}, {{0, -10}, {0, -11}}}},
    {"an elliptic arc whose centre lies outside the drawing's extents is kept",
     ellipse(0, 0, 100, 0, 0.5, 0, 10), {}, import::Importstatus::importiert, {{0, 0, 100, 50, 0, 10, 0}}},
    {"a spline whose control point lies outside the drawing's extents is kept",
     Paare{{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "2"}, {72, "6"}, {73, "3"}, {74, "0"}, {40, "0"}, {40, "0"},
           {40, "0"},     {40, "1"}, {40, "1"}, {40, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {10, "50"}, {20, "100"},
           {30, "0"},     {10, "100"}, {20, "0"}, {30, "0"}},
     {}, import::Importstatus::importiert, {}, {}, {}, {}, {}, {}, {{{0, 0}, {50, -100}, {100, 0}}}},
    {"an inserted block's attribute definition draws nothing, its attribute its value",
     einfuegen("R", 10, 10, {{66, "1"}}) +
         Paare{{0, "ATTRIB"}, {8, "0"}, {10, "10"}, {20, "11"}, {30, "0"}, {40, "0.5"}, {1, "R 1.07"}, {2, "NR"},
               {70, "0"}} +
         Paare{{0, "SEQEND"}, {8, "0"}} + einfuegen("R", 30, 10),
     blockvon("R", Paare{{0, "ATTDEF"}, {8, "0"}, {10, "0"}, {20, "1"}, {30, "0"}, {40, "0.5"}, {1, ""},
                         {3, "Nummer"}, {2, "NR"}, {70, "0"}} +
                       Paare{{0, "ATTDEF"}, {8, "0"}, {10, "0"}, {20, "2"}, {30, "0"}, {40, "0.5"}, {1, "frei"},
                             {3, "Frage"}, {2, "TAG-NORMAL"}, {70, "0"}}),
     import::Importstatus::importiert, {}, {}, {}, {"R 1.07"}},
    {"kinds that are not converted are reported with their counts",
     linievon(0, 0, 10, 0) + schraffur(true) + schraffur(false) + schraffur(false) + band, {},
     import::Importstatus::importiert, {}, {}, {{{0, 0}, {10, 0}}}, {},
     {{"Füllflächen", 1}, {"Schraffuren", 2}, {"Bänder (TRACE)", 1}}},
    {"a file of nothing but kinds that are not converted is refused with them named", schraffur(true), {},
     import::Importstatus::nurausgelassenes},
    {"a text without letters outside the drawing's extents draws nothing: the clip frame took nothing away",
     linievon(0, 0, 10, 0) + textvon(50, 50, "") + textvon(60, 60, "   "), {}, import::Importstatus::importiert, {},
     {}, {{{0, 0}, {10, 0}}}},
    {"an aligned text whose two points coincide keeps the file's height",
     textvon(0, 0, "AB", ausgerichtetbis(0, 0)), {}, import::Importstatus::importiert, {}, {}, {}, {"AB"}, {}, {},
     {}, {2.5}},
    {"a block inserting itself is reported", einfuegen("A", 0, 0),
     blockvon("A", linievon(0, 0, 5, 0) + einfuegen("A", 1, 1)), import::Importstatus::importiert, {}, {},
     {{{0, 0}, {5, 0}}}, {}, {}, {"A"}},
    {"blocks inserting each other into billions of entities are refused before anything is made",
     einfuegen("S0", 0, 0), faecher(16, 4), import::Importstatus::zugross},
};

using ImportcoreFaelle = ImportcoreDXF;

TEST_F(ImportcoreFaelle, EachFaultOfForeignFilesIsMended) {
  for (const Fall& f : faelle) {
    SetUp();
    boxen.shown.clear();
    const auto e = importiere("fall.dxf", dxfdatei(f.entitaeten, {}, f.bloecke));
    ASSERT_EQ(e.Status, f.status) << f.fehler << "\n" << e.Fehlermeldung;

    const auto b = eintraege(core::artBogen);
    ASSERT_EQ(b.size(), f.boegen.size()) << f.fehler;
    for (size_t k = 0; k < b.size(); ++k) {
      const auto& s = core::bogensatz(b[k]);
      const Bogen& soll = f.boegen[k];
      EXPECT_NEAR(s.mx, soll.mx, 1e-6) << f.fehler;
      EXPECT_NEAR(s.my, soll.my, 1e-6) << f.fehler;
      EXPECT_NEAR(s.rx, soll.rx, 1e-6) << f.fehler;
      EXPECT_NEAR(s.ry, soll.ry, 1e-6) << f.fehler;
      EXPECT_NEAR(s.startwinkel, soll.start, 1e-3) << f.fehler;
      EXPECT_NEAR(s.endwinkel, soll.ende, 1e-3) << f.fehler;
      EXPECT_NEAR(std::fmod(s.drehung + 360, 180), std::fmod(soll.drehung + 360, 180), 1e-3) << f.fehler;
    }
    const auto p = eintraege(core::artPolygon);
    ASSERT_EQ(p.size(), f.polygone.size()) << f.fehler;
    for (size_t k = 0; k < p.size(); ++k) {
      const auto& s = core::polygonsatz(p[k]);
      Punkte ist;
      for (int i = 0; i < s.anzahl; ++i) ist.push_back({s.punktex[i], s.punktey[i]});
      ASSERT_EQ(ist.size(), f.polygone[k].size()) << f.fehler;
      for (size_t i = 0; i < ist.size(); ++i) {
        EXPECT_NEAR(ist[i].first, f.polygone[k][i].first, 1e-9) << f.fehler << " point " << i;
        EXPECT_NEAR(ist[i].second, f.polygone[k][i].second, 1e-9) << f.fehler << " point " << i;
      }
    }
    const auto l = eintraege(core::artLinie);
    ASSERT_EQ(l.size(), f.linien.size()) << f.fehler;
    for (size_t k = 0; k < l.size(); ++k) {
      const auto& s = core::liniensatz(l[k]);
      // The import draws a line either way round.
      const Punkte ist{{s.x1, s.y1}, {s.x2, s.y2}}, umgekehrt{{s.x2, s.y2}, {s.x1, s.y1}};
      auto nah = [](const Punkte& a, const Punkte& b) {
        for (size_t i = 0; i < 2; ++i)
          if (std::fabs(a[i].first - b[i].first) > 1e-9 || std::fabs(a[i].second - b[i].second) > 1e-9) return false;
        return true;
      };
      EXPECT_TRUE(nah(ist, f.linien[k]) || nah(umgekehrt, f.linien[k]))
          << f.fehler << ": (" << s.x1 << ", " << s.y1 << ") - (" << s.x2 << ", " << s.y2 << ")";
    }
    const auto sp = eintraege(core::artSpline);
    ASSERT_EQ(sp.size(), f.splines.size()) << f.fehler;
    for (size_t k = 0; k < sp.size(); ++k) {
      const auto& s = core::polygonsatz(sp[k]);
      Punkte ist;
      for (int i = 0; i < s.anzahl; ++i) ist.push_back({s.punktex[i], s.punktey[i]});
      EXPECT_EQ(ist, f.splines[k]) << f.fehler;
    }
    std::vector<std::string> texte;
    for (int32_t i : eintraege(core::artText)) texte.push_back(core::textsatz(i).zeilen[1]);
    EXPECT_EQ(texte, f.texte) << f.fehler;
    if (!f.texthoehen.empty()) {
      std::vector<double> hoehen;
      for (int32_t i : eintraege(core::artText)) hoehen.push_back(core::textsatz(i).texthoehe);
      ASSERT_EQ(hoehen.size(), f.texthoehen.size()) << f.fehler;
      for (size_t k = 0; k < hoehen.size(); ++k) EXPECT_NEAR(hoehen[k], f.texthoehen[k], 1e-6) << f.fehler;
    }

    EXPECT_EQ(e.Bericht.ausgelassen, f.ausgelassen) << f.fehler;
    EXPECT_EQ(e.Bericht.selbsteinfuegend, f.selbsteinfuegend) << f.fehler;
    const bool gemeldet = !f.ausgelassen.empty() || !f.selbsteinfuegend.empty();
    if (f.status == import::Importstatus::importiert) {
      // Status line and message say what was left out; nothing is said when nothing was.
      EXPECT_EQ(render::statusanzeige, e.Bericht.statuszeile(e.Objekte)) << f.fehler;
      ASSERT_EQ(boxen.shown.size(), gemeldet ? 1u : 0u) << f.fehler;
      for (const auto& [art, n] : f.ausgelassen) {
        const std::string stueck = art + ": " + std::to_string(n);
        EXPECT_NE(boxen.shown[0].text.find(stueck), std::string::npos) << f.fehler << "\n" << boxen.shown[0].text;
        EXPECT_NE(render::statusanzeige.find(stueck), std::string::npos) << f.fehler;
      }
      for (const auto& s : f.selbsteinfuegend)
        EXPECT_NE(boxen.shown[0].text.find("\"" + s + "\" fügt sich selbst ein"), std::string::npos) << f.fehler;
    } else {
      // Refused before anything was made: no layer, one message saying why.
      EXPECT_EQ(core::Objektanzahl, 0) << f.fehler;
      EXPECT_TRUE(global::Planteilname[2].empty()) << f.fehler;
      ASSERT_EQ(boxen.shown.size(), 1u) << f.fehler;
      EXPECT_EQ(boxen.shown[0].text, e.Fehlermeldung) << f.fehler;
      EXPECT_NE(e.Fehlermeldung.find("fall.dxf"), std::string::npos) << f.fehler;
    }
  }
}

TEST_F(ImportcoreFaelle, TheArrowheadsOfABuiltDimensionHaveArea) {
  global::Cliprahmenignorieren = 1;
  const auto e = importiere("mass.dxf", dxfdatei(bemassung));
  ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
  const auto p = eintraege(core::artPolygon);
  ASSERT_EQ(p.size(), 2u) << "one arrowhead at each end";
  for (int32_t i : p) {
    const auto& s = core::polygonsatz(i);
    Punkte pt;
    for (int k = 0; k < s.anzahl; ++k) pt.push_back({s.punktex[k], s.punktey[k]});
    // The default arrow: 0.18 long, a sixth of its length to either side.
    EXPECT_NEAR(std::fabs(flaeche(pt)), 0.18 * 0.18 / 6, 1e-9) << "entry " << i;
  }
}

TEST_F(ImportcoreFaelle, TheMessageOfARefusedFileNamesWhatItHolds) {
  const auto nur = importiere("schraffur.dxf", dxfdatei(schraffur(false) + band));
  ASSERT_EQ(nur.Status, import::Importstatus::nurausgelassenes);
  EXPECT_NE(nur.Fehlermeldung.find("Schraffuren: 1"), std::string::npos) << nur.Fehlermeldung;
  EXPECT_NE(nur.Fehlermeldung.find("Bänder (TRACE): 1"), std::string::npos) << nur.Fehlermeldung;
  EXPECT_EQ(nur.Fehlermeldung.find("keine Zeichnungsobjekte"), std::string::npos) << nur.Fehlermeldung;

  SetUp();
  const auto gross = importiere("faecher.dxf", dxfdatei(einfuegen("S0", 0, 0), {}, faecher(16, 4)));
  ASSERT_EQ(gross.Status, import::Importstatus::zugross);
  EXPECT_NE(gross.Fehlermeldung.find(std::to_string(uint64_t(1) << 30)), std::string::npos)
      << "4 to the 15th lines: " << gross.Fehlermeldung;
  EXPECT_NE(gross.Fehlermeldung.find("50 Millionen"), std::string::npos) << gross.Fehlermeldung;
}

// A file cut off before its entities (inside a table, after the header,
// before the entities) holds no drawing object; the import and "DXF/DWG als
// Bild" say that it is damaged or cut off and where, as a cut among its
// entities is said; a sound file without entities says only that it holds
// none.
TEST_F(ImportcoreFaelle, AFileCutOffBeforeItsEntitiesSaysSo) {
  const std::string heil = dxfdatei({}, {"Wand", "Achse"});
  const std::size_t tabellen = heil.find("\n0\nSECTION\n2\nTABLES\n");
  const std::size_t ebene = heil.find("\n2\nAchse\n");
  const std::size_t eintraege = heil.find("\n0\nSECTION\n2\nENTITIES\n");
  ASSERT_NE(tabellen, std::string::npos);
  ASSERT_NE(ebene, std::string::npos);
  ASSERT_NE(eintraege, std::string::npos);
  const struct {
    const char* datei;
    std::string inhalt;
    const char* meldung;  // what the message says beside the file's name
    bool beschaedigt;
  } faelle[] = {
      {"inderebene.dxf", heil.substr(0, ebene + 1), "Der Schaden beginnt in Zeile", true},
      {"nachdemkopf.dxf", heil.substr(0, tabellen + 1), "Der Schaden beginnt in Zeile 10.", true},
      {"vordeneintraegen.dxf", heil.substr(0, eintraege + 1), "Der Schaden beginnt in Zeile", true},
      {"ohneeintraege.dxf", heil, "enthält keine Zeichnungsobjekte.", false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.datei);
    SetUp();
    boxen.shown.clear();
    const auto e = importiere(f.datei, f.inhalt);
    ASSERT_EQ(e.Status, import::Importstatus::nichtlesbar) << e.Fehlermeldung;
    EXPECT_EQ(core::Objektanzahl, 0);
    EXPECT_NE(e.Fehlermeldung.find(std::string("\"") + f.datei + "\""), std::string::npos) << e.Fehlermeldung;
    EXPECT_NE(e.Fehlermeldung.find(f.meldung), std::string::npos) << e.Fehlermeldung;
    EXPECT_EQ(e.Fehlermeldung.find("beschädigt oder abgeschnitten") != std::string::npos, f.beschaedigt)
        << e.Fehlermeldung;

    std::unique_ptr<cad::TkxMetafilePicture> bild = cad::LoadDXFPicture(schreiben(f.datei, f.inhalt));
    ASSERT_NE(bild, nullptr);
    EXPECT_EQ(import::leeremeldung(f.datei, import::lesehinweise(bild->Image())), e.Fehlermeldung);
  }
}

// A file damaged in the middle (a line where a group code belongs) is read
// on past the damage, and the import says that it is damaged and what was read.
TEST_F(ImportcoreFaelle, ADamagedFileSaysSoAndWhatWasRead) {
  const std::string heil = dxfdatei(linie("0", 0, 0, 0, 10, 0, 0) + linie("0", 0, 5, 0, 10, 5, 0));
  // before the second line
  const std::size_t stelle = heil.find("\n0\nLINE\n", heil.find("\n0\nLINE\n") + 1);
  ASSERT_NE(stelle, std::string::npos);
  std::string kaputt = heil;
  kaputt.insert(stelle + 1, "Rest einer Zeile\n");

  const auto e = importiere("kaputt.dxf", kaputt);
  ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
  EXPECT_EQ(eintraege(core::artLinie).size(), 2u);
  EXPECT_TRUE(e.Bericht.beschaedigt);
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_NE(boxen.shown[0].text.find("beschädigt"), std::string::npos) << boxen.shown[0].text;
  EXPECT_NE(boxen.shown[0].text.find("gelesen wurden 2 Zeichnungsobjekte"), std::string::npos)
      << boxen.shown[0].text;

  SetUp();
  boxen.shown.clear();
  const auto h = importiere("heil.dxf", heil);
  ASSERT_EQ(h.Status, import::Importstatus::importiert) << h.Fehlermeldung;
  EXPECT_FALSE(h.Bericht.beschaedigt);
  EXPECT_TRUE(boxen.shown.empty());
}

// A count of one takes the singular: in the status line and the message of
// an import, and in what a damaged file says was read.
TEST_F(ImportcoreFaelle, OneObjectIsNamedInTheSingular) {
  const struct {
    int anzahl;
    const char* status;
    const char* meldung;
    const char* gelesen;
  } faelle[] = {
      {1, "1 Objekt importiert", "wurde 1 Objekt importiert.", "gelesen wurde 1 Zeichnungsobjekt"},
      {2, "2 Objekte importiert", "wurden 2 Objekte importiert.", "gelesen wurden 2 Zeichnungsobjekte"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.anzahl);
    SetUp();
    boxen.shown.clear();
    Paare linien;
    for (int k = 0; k < f.anzahl; ++k) linien = linien + linie("0", 0, 5.0 * k, 0, 10, 5.0 * k, 0);
    // a line of rubbish after the last line: the file is read in part
    std::string datei = dxfdatei(linien);
    const std::size_t ende = datei.find("\n0\nENDSEC", datei.rfind("\n0\nLINE\n"));
    ASSERT_NE(ende, std::string::npos);
    datei.insert(ende + 1, "Rest einer Zeile\n");
    const auto e = importiere("teil.dxf", datei);
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    ASSERT_EQ(e.Objekte, f.anzahl);
    EXPECT_EQ(e.Bericht.statuszeile(e.Objekte).substr(0, std::string(f.status).size()), f.status);
    ASSERT_EQ(boxen.shown.size(), 1u);
    EXPECT_NE(boxen.shown[0].text.find(f.meldung), std::string::npos) << boxen.shown[0].text;
    EXPECT_NE(boxen.shown[0].text.find(f.gelesen), std::string::npos) << boxen.shown[0].text;
  }
}

TEST_F(ImportcoreFaelle, APictureFileNotFoundIsSaidOnceAfterTheImport) {
  // Two images share one definition whose file does not exist: the lines come
  // over, and the message names the missing picture once.
  const Paare bild = {{0, "IMAGE"}, {5, "40"}, {8, "0"}, {10, "100"}, {20, "100"}, {30, "0"}, {11, "50"},
                      {21, "0"},    {31, "0"},  {12, "0"}, {22, "50"},  {32, "0"},   {13, "2"},  {23, "2"},
                      {340, "60"},  {70, "7"},  {280, "1"}, {71, "1"}};
  Paare zweites = bild;
  zweites[1].second = "41";
  std::string text = dxfdatei(linie("0", 0, 0, 0, 10, 0, 0) + bild + zweites);
  const std::size_t ende = text.rfind("\n0\nEOF");
  ASSERT_NE(ende, std::string::npos);
  text.insert(ende, "\n0\nSECTION\n2\nOBJECTS\n0\nIMAGEDEF\n5\n60\n1\nkartevo_fehlt/grundriss.png\n0\nENDSEC");

  const auto e = importiere("bild.dxf", text);
  ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
  EXPECT_EQ(eintraege(core::artLinie).size(), 1u);
  ASSERT_EQ(e.Bericht.hinweise.size(), 1u);
  EXPECT_NE(e.Bericht.hinweise[0].find("grundriss.png"), std::string::npos) << e.Bericht.hinweise[0];
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_NE(boxen.shown[0].text.find("Hinweise beim Lesen:"), std::string::npos) << boxen.shown[0].text;
  EXPECT_NE(boxen.shown[0].text.find(e.Bericht.hinweise[0]), std::string::npos) << boxen.shown[0].text;
  EXPECT_NE(render::statusanzeige.find("1 Hinweis"), std::string::npos) << render::statusanzeige;
}

}  // namespace importcore_faelle

namespace importcore_faelle {

// Every kind a file holds and the import does not bring over is named with
// its count: kinds the reader passes over (rays, construction lines,
// underlays), a helix, points while "Punkte importieren" is off, and the
// pieces of polylines and lines the Z filter drops, named with the option.
// A file holding nothing else is refused with that list, never as empty.
TEST_F(ImportcoreFaelle, EveryKindLeftOutIsNamedWithItsCount) {
  const Paare strahl{{0, "RAY"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"}};
  const Paare xline{{0, "XLINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "0"}, {21, "1"}, {31, "0"}};
  const Paare unterlage{{0, "PDFUNDERLAY"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {41, "1"}, {42, "1"}, {43, "1"}};
  const Paare helix{{0, "HELIX"}, {8, "0"}, {100, "AcDbEntity"}, {100, "AcDbSpline"}, {70, "0"}, {71, "3"}, {72, "8"},
                    {73, "4"}, {40, "0"}, {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"},
                    {40, "1"}, {10, "1"}, {20, "0"}, {30, "0"}, {10, "1"}, {20, "1"}, {30, "0.3"}, {10, "-1"},
                    {20, "1"}, {30, "0.6"}, {10, "-1"}, {20, "0"}, {30, "1"}, {100, "AcDbHelix"}, {90, "29"},
                    {91, "63"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"}, {12, "0"},
                    {22, "0"}, {32, "1"}, {40, "1"}, {41, "1"}, {42, "1"}, {290, "1"}, {280, "1"}};
  const Paare punkt{{0, "POINT"}, {8, "0"}, {10, "3"}, {20, "4"}, {30, "0"}};
  // A 3D polyline rising from vertex to vertex, and a line rising.
  auto ecke = [](double x, double zz) {
    return Paare{{0, "VERTEX"}, {8, "0"}, {10, z(x)}, {20, "0"}, {30, z(zz)}, {70, "32"}};
  };
  const Paare polylinie3d = Paare{{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "8"}} +
                            ecke(0, 0) + ecke(1, 1) + ecke(2, 2) + Paare{{0, "SEQEND"}, {8, "0"}};
  const Paare schraeg = linie("0", 0, 0, 0, 5, 5, 5);
  struct Fall {
    const char* datei;
    Paare inhalt;
    uint8_t punkte, zfilteraus;
    import::Importstatus status;
    std::map<std::string, int64_t> ausgelassen;
    int linien;
  };
  const std::string punkteaus = import::auslassungpunkte, polylinien = import::auslassungpolylinien3d,
                    linien3d = import::auslassunglinien3d;
  const Fall faelle[] = {
      {"strahl.dxf", strahl + strahl, 0, 0, import::Importstatus::nurausgelassenes, {{"Strahlen", 2}}, 0},
      {"konstruktion.dxf", xline, 0, 0, import::Importstatus::nurausgelassenes, {{"Konstruktionslinien", 1}}, 0},
      {"unterlage.dxf", unterlage, 0, 0, import::Importstatus::nurausgelassenes, {{"Unterlagen", 1}}, 0},
      {"helix.dxf", helix, 0, 0, import::Importstatus::nurausgelassenes, {{"Helixkurven", 1}}, 0},
      {"punkte.dxf", punkt + punkt, 0, 0, import::Importstatus::nurausgelassenes, {{punkteaus, 2}}, 0},
      {"punkte.dxf", punkt + punkt, 1, 0, import::Importstatus::importiert, {}, 2},
      {"gemischt.dxf", linievon(0, 0, 1, 1) + strahl + xline + punkt, 0, 0, import::Importstatus::importiert,
       {{"Strahlen", 1}, {"Konstruktionslinien", 1}, {punkteaus, 1}}, 1},
      {"polylinie3d.dxf", polylinie3d + schraeg, 0, 0, import::Importstatus::importiert,
       {{polylinien, 1}, {linien3d, 1}}, 0},
      {"polylinie3d.dxf", polylinie3d + schraeg, 0, 1, import::Importstatus::importiert, {}, 3},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.datei) + " points " + std::to_string(f.punkte) + " z " + std::to_string(f.zfilteraus));
    SetUp();
    boxen.shown.clear();
    global::Punkteimportieren = f.punkte;
    global::Zfilteraus = f.zfilteraus;
    global::Cliprahmenignorieren = 1;
    const auto e = importiere(f.datei, dxfdatei(f.inhalt));
    ASSERT_EQ(e.Status, f.status) << e.Fehlermeldung;
    ASSERT_EQ(boxen.shown.size(), f.ausgelassen.empty() ? 0u : 1u);
    if (f.status == import::Importstatus::nurausgelassenes) {
      EXPECT_EQ(e.Fehlermeldung.find("keine Zeichnungsobjekte"), std::string::npos) << e.Fehlermeldung;
      for (const auto& [art, n] : f.ausgelassen)
        EXPECT_NE(e.Fehlermeldung.find(art + ": " + std::to_string(n)), std::string::npos) << e.Fehlermeldung;
      continue;
    }
    EXPECT_EQ(e.Bericht.ausgelassen, f.ausgelassen);
    EXPECT_EQ(int(eintraege(core::artLinie).size()), f.linien);
    if (!f.ausgelassen.empty())
      EXPECT_NE(boxen.shown[0].text.find("Nicht übernommen wurden"), std::string::npos) << boxen.shown[0].text;
  }
  global::Punkteimportieren = global::Zfilteraus = 0;
}

// A drawing whose model space is empty while its sheets hold objects: the
// import of the model space says which layouts hold them.
TEST_F(ImportcoreFaelle, AnEmptyModelSpaceNamesTheLayoutsThatHoldObjects) {
  Paare p{{0, "SECTION"}, {2, "HEADER"},       {9, "$ACADVER"},     {1, "AC1018"},       {0, "ENDSEC"},
          {0, "SECTION"}, {2, "TABLES"},       {0, "TABLE"},        {2, "BLOCK_RECORD"}, {0, "BLOCK_RECORD"},
          {5, "1F"},      {2, "*Model_Space"}, {0, "BLOCK_RECORD"}, {5, "1B"},           {2, "*Paper_Space"},
          {0, "ENDTAB"},  {0, "ENDSEC"},       {0, "SECTION"},      {2, "OBJECTS"},      {0, "LAYOUT"},
          {5, "1E"},      {330, "1B"},         {100, "AcDbLayout"}, {1, "Blatt 1"},      {0, "ENDSEC"},
          {0, "SECTION"}, {2, "ENTITIES"}};
  p = p + Paare{{0, "LINE"}, {8, "P"}, {67, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "5"}, {21, "5"}, {31, "0"}} +
      Paare{{0, "ENDSEC"}, {0, "EOF"}};
  global::Cliprahmenignorieren = 1;
  const auto e = importiere("nurblatt.dxf", dxftext(p));
  ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
  EXPECT_EQ(e.Objekte, 0);
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_NE(boxen.shown[0].text.find("Der Modellbereich enthält keine Objekte. Objekte enthält das Layout \"Blatt 1\""),
            std::string::npos)
      << boxen.shown[0].text;
  EXPECT_NE(e.Bericht.statuszeile(0).find("Modellbereich leer"), std::string::npos);
}

}  // namespace importcore_faelle

namespace importcore_faelle {

// The OLE frames of a drawing's model space.
std::vector<cad::TkxDXFOle2Frame*> olerahmen(cad::TkxCADImage& bild) {
  std::vector<cad::TkxDXFOle2Frame*> r;
  cad::TkxDXFConverter* k = bild.Converter();
  cad::TkxDXFLayout* modell = k ? k->GetModelLayout() : nullptr;
  for (int32_t i = 0; modell && i < modell->GetEntityCount(); ++i)
    if (auto* f = cad::kx_cast<cad::TkxDXFOle2Frame>(modell->GetEntity(i))) r.push_back(f);
  return r;
}

// An OLE frame whose embedded document fills megabytes of group-310 lines
// arrives whole: in the drawing the import reads (which names the frame as
// left out and takes the line beside it) and in the one "DXF/DWG als Bild"
// reads and draws.
TEST_F(ImportcoreFaelle, AnOleFrameOfMegabytesArrivesWhole) {
  const std::vector<uint8_t> dokument = test::oledokument(std::size_t(3) << 20);
  const std::string datei = schreiben("ole.dxf", test::oledxf(dokument));
  const std::string erwartet(dokument.begin(), dokument.end());
  global::Cliprahmenignorieren = 1;
  const auto e = import::DWG2007Importdialog().importieren(datei);
  ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
  EXPECT_EQ(e.Bericht.ausgelassen, (std::map<std::string, int64_t>{{"OLE-Objekte", 1}}));
  EXPECT_EQ(eintraege(core::artLinie).size(), 1u);
  ASSERT_NE(import::DWG2007Importdialog().Importbild, nullptr);
  const auto imimport = olerahmen(*import::DWG2007Importdialog().Importbild);
  ASSERT_EQ(imimport.size(), 1u);
  EXPECT_EQ(imimport[0]->OleData.size(), erwartet.size());
  EXPECT_TRUE(imimport[0]->OleData == erwartet);
  import::DWG2007Importdialog().Importbild.reset();

  std::unique_ptr<cad::TkxMetafilePicture> bild = cad::LoadDXFPicture(datei);
  ASSERT_NE(bild, nullptr);
  const auto imbild = olerahmen(bild->Image());
  ASSERT_EQ(imbild.size(), 1u);
  EXPECT_EQ(imbild[0]->OleData.size(), erwartet.size());
  EXPECT_TRUE(imbild[0]->OleData == erwartet);
  platform::Metafile mf;
  EXPECT_TRUE(bild->RenderToMetafile(400, 100, mf));
  EXPECT_FALSE(mf.empty());
}

// Whether each layout of the drawing that draws from a block has one of its
// own, held by the drawing's blocks.
void jedesblattmiteigenemblock(cad::TkxCADImage& bild) {
  cad::TkxDXFConverter* k = bild.Converter();
  ASSERT_NE(k, nullptr);
  std::vector<cad::TkxDXFBlock*> bloecke;
  for (int32_t i = 0; i < k->GetLayoutsCount(); ++i)
    if (cad::TkxDXFBlock* b = k->GetLayout(i)->GetBlock()) {
      EXPECT_EQ(std::count(bloecke.begin(), bloecke.end(), b), 0) << k->GetLayout(i)->GetName();
      EXPECT_GE(k->GetSection(cad::skBlocks)->IndexOfEntity(b), 0) << k->GetLayout(i)->GetName();
      bloecke.push_back(b);
    }
}

// A damaged drawing whose layouts claim one sheet's block again imports its
// model space, with the clip frame and without, and "DXF/DWG als Bild" draws
// it; each layout left draws from a block of its own.
TEST_F(ImportcoreFaelle, LayoutsClaimingOneBlockTwiceImportTheModelSpace) {
  for (const uint8_t ohnerahmen : {0, 1}) {
    SCOPED_TRACE(int(ohnerahmen));
    SetUp();
    global::Cliprahmenignorieren = ohnerahmen;
    const auto e = importiere("blaetter.dxf", test::blaetterdxf());
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    EXPECT_EQ(eintraege(core::artLinie).size(), 1u);
    ASSERT_NE(import::DWG2007Importdialog().Importbild, nullptr);
    jedesblattmiteigenemblock(*import::DWG2007Importdialog().Importbild);
  }
  import::DWG2007Importdialog().Importbild.reset();

  std::unique_ptr<cad::TkxMetafilePicture> bild = cad::LoadDXFPicture(schreiben("blaetter.dxf", test::blaetterdxf()));
  ASSERT_NE(bild, nullptr);
  jedesblattmiteigenemblock(bild->Image());
  EXPECT_EQ(bild->Image().GetCurrentLayout(), bild->Image().Converter()->GetModelLayout());
  platform::Metafile mf;
  EXPECT_TRUE(bild->RenderToMetafile(400, 100, mf));
  EXPECT_FALSE(mf.empty());
}

}  // namespace importcore_faelle
