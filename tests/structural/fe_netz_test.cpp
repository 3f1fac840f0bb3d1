// The FE mesh: region boundaries, element counts and lengths worked out by
// hand for a rectangular plate, an L-shaped plate (through the plate
// decomposition) and a plate with an opening and a point support, under
// several views (zoom, view origin, layer scale). Every element is checked
// independently of the generator against the drawn outlines: its centre and
// corners lie in the plate and outside every opening, and the element areas
// add up to the plate minus the openings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "structural/fe_netz.h"
#include "structural/fe_zerlegung.h"

namespace kv::structural {
namespace {

struct Sicht {
  double zoom;
  double ux, uy;
  double massstab;
};
const Sicht Sichten[] = {{1.0, 0, 0, 100}, {0.37, -250, 130, 50}, {2.5, 1000, -40, 20}};

// A point in metres of the structure as drawing coordinates under a view.
FEPunkt zeichnung(const Sicht& s, double mx, double my) {
  return {s.ux + mx * 1000.0 / s.massstab, s.uy + my * 1000.0 / s.massstab};
}

std::vector<FEPunkt> rechteck(const Sicht& s, double x1, double y1, double x2, double y2) {
  return {zeichnung(s, x1, y1), zeichnung(s, x2, y1), zeichnung(s, x2, y2), zeichnung(s, x1, y2),
          zeichnung(s, x1, y1)};
}

FENetzeingabe eingabe(const Sicht& s) {
  FENetzeingabe e;
  e.zoomfaktor = s.zoom;
  e.ursprungx = s.ux;
  e.ursprungy = s.uy;
  e.massstab = s.massstab;
  e.dicke = 0.2;
  e.faktor = 2.5;
  return e;
}

void platte(FENetzeingabe& e, const std::vector<FEPunkt>& punkte) {
  FEObjekt o;
  o.eintrag = int32_t(e.objekte.size() + 1);
  o.folie = FEFolie::Platte;
  o.art = 3;
  o.farbe = FEFarbePlatte;
  o.linienart = o.linienartreduziert = -1;
  o.punkte = punkte;
  febox(punkte, e.platte);
  e.objekte.push_back(o);
}

void objekt(FENetzeingabe& e, FEFolie folie, uint8_t art, int32_t farbe, std::vector<FEPunkt> punkte) {
  FEObjekt o;
  o.eintrag = int32_t(e.objekte.size() + 1);
  o.folie = folie;
  o.art = art;
  o.farbe = farbe;
  o.linienart = o.linienartreduziert = art == 1 ? 1 : -1;
  o.punkte = std::move(punkte);
  e.objekte.push_back(o);
}

// Even-odd test with the border counted as inside (within 1e-6).
bool imumriss(const std::vector<FEPunkt>& p, double x, double y) {
  const size_t n = p.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const FEPunkt a = p[i], b = p[i + 1];
    const double lx = b.x - a.x, ly = b.y - a.y;
    const double l2 = lx * lx + ly * ly;
    double t = l2 > 0 ? ((x - a.x) * lx + (y - a.y) * ly) / l2 : 0;
    t = std::fmax(0, std::fmin(1, t));
    if (std::hypot(a.x + t * lx - x, a.y + t * ly - y) < 1e-6) return true;
  }
  bool innen = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++)
    if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      innen = !innen;
  return innen;
}

bool strengimumriss(const std::vector<FEPunkt>& p, double x, double y) {
  // inside and not on the border
  if (!imumriss(p, x, y)) return false;
  for (double dx : {-1e-4, 1e-4})
    for (double dy : {-1e-4, 1e-4})
      if (!imumriss(p, x + dx, y + dy)) return false;
  return true;
}

double flaeche(const std::vector<FEPunkt>& p) {
  double a = 0;
  for (size_t i = 0; i + 1 < p.size(); ++i) a += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
  return std::fabs(a) / 2;
}

// The elements of a mesh (drawing coordinates): every grid cell outside the
// opening records; checked against the drawn plate and openings.
void elementepruefen(const FENetzergebnis& n, const std::vector<FEPunkt>& umriss,
                     const std::vector<std::vector<FEPunkt>>& oeffnungen, size_t erwartet) {
  double summe = 0;
  size_t anzahl = 0;
  for (size_t c = 1; c < n.netzx.size(); ++c)
    for (size_t r = 1; r < n.netzy.size(); ++r) {
      bool ausgespart = false;
      for (const auto& a : n.aussparungen)
        if (int(c) >= a[0] && int(c) <= a[1] && int(r) >= a[2] && int(r) <= a[3]) ausgespart = true;
      if (ausgespart) continue;
      const double x1 = n.netzx[c - 1], x2 = n.netzx[c], y1 = n.netzy[r - 1], y2 = n.netzy[r];
      const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
      SCOPED_TRACE("Element Spalte " + std::to_string(c) + " Reihe " + std::to_string(r));
      EXPECT_TRUE(imumriss(umriss, mx, my));
      for (double x : {x1, x2})
        for (double y : {y1, y2}) EXPECT_TRUE(imumriss(umriss, x, y));
      for (const auto& o : oeffnungen) {
        EXPECT_FALSE(strengimumriss(o, mx, my));
        for (double x : {x1, x2})
          for (double y : {y1, y2}) EXPECT_FALSE(strengimumriss(o, x, y));
      }
      summe += std::fabs((x2 - x1) * (y1 - y2));
      ++anzahl;
    }
  EXPECT_EQ(anzahl, erwartet);
  double soll = flaeche(umriss);
  for (const auto& o : oeffnungen) soll -= flaeche(o);
  EXPECT_NEAR(summe, soll, soll * 1e-9);
}

void teilungpruefen(const std::vector<FETeilung>& ist, const std::vector<FETeilung>& soll) {
  ASSERT_EQ(ist.size(), soll.size());
  for (size_t i = 0; i < soll.size(); ++i) {
    SCOPED_TRACE("Zeile " + std::to_string(i + 1));
    EXPECT_DOUBLE_EQ(ist[i].teillaenge, soll[i].teillaenge);
    EXPECT_EQ(ist[i].anzahl, soll[i].anzahl);
    EXPECT_EQ(ist[i].summe, soll[i].summe);
    EXPECT_DOUBLE_EQ(ist[i].elementlaenge, soll[i].elementlaenge);
    EXPECT_DOUBLE_EQ(ist[i].restlaenge, soll[i].restlaenge);
  }
}

// Mesh lines in metres of the structure, from the drawing coordinates.
std::vector<double> inmeter(const std::vector<double>& linien, double ursprung, double massstab) {
  std::vector<double> m;
  for (double v : linien) m.push_back(std::round((v - ursprung) * massstab) / 1000.0);
  return m;
}

void linienpruefen(const std::vector<double>& ist, const std::vector<double>& soll) {
  ASSERT_EQ(ist.size(), soll.size());
  for (size_t i = 0; i < soll.size(); ++i) EXPECT_NEAR(ist[i], soll[i], 0.0011) << "Linie " << i + 1;
}

class FENetzSichten : public ::testing::TestWithParam<Sicht> {};

TEST_P(FENetzSichten, RechteckigePlatte) {
  const Sicht s = GetParam();
  FENetzeingabe e = eingabe(s);
  const auto umriss = rechteck(s, 0, 0, 6, 4);
  platte(e, umriss);
  const FENetzergebnis n = fenetzerzeugen(e);
  ASSERT_TRUE(n.erzeugt()) << n.fehler;
  EXPECT_EQ(n.werte.x, (std::vector<double>{0, 6}));
  EXPECT_EQ(n.werte.y, (std::vector<double>{4, 0}));
  teilungpruefen(n.xteilung, {{6, 12, 12, 0.5, 0}});
  teilungpruefen(n.yteilung, {{4, 8, 8, 0.5, 0}});
  linienpruefen(inmeter(n.netzx, s.ux, s.massstab), {0, .5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6});
  linienpruefen(inmeter(n.netzy, s.uy, s.massstab), {4, 3.5, 3, 2.5, 2, 1.5, 1, .5, 0});
  EXPECT_EQ(n.linien.size(), 13u + 9u);
  // the lines are given in paint-box units: the store multiplies by the zoom
  // and adds the origin, which must land on the plate's edges
  EXPECT_NEAR(n.linien.front().x1 * s.zoom + s.ux, e.platte.links, 1e-6);
  EXPECT_NEAR(n.linien.front().y1 * s.zoom + s.uy, e.platte.oben, 1e-6);
  EXPECT_NEAR(n.linien.front().y2 * s.zoom + s.uy, e.platte.unten, 1e-6);
  EXPECT_NEAR(n.linien.back().x2 * s.zoom + s.ux, e.platte.rechts, 1e-6);
  for (const auto& l : n.linien) EXPECT_EQ(l.farbe, 0);
  EXPECT_TRUE(n.aussparungen.empty() && n.lager.empty());
  elementepruefen(n, umriss, {}, 96);
}

TEST_P(FENetzSichten, LfoermigePlatteUeberDieZerlegung) {
  const Sicht s = GetParam();
  FENetzeingabe e = eingabe(s);
  const std::vector<FEPunkt> umriss = {zeichnung(s, 0, 0), zeichnung(s, 6, 0), zeichnung(s, 6, 4), zeichnung(s, 3, 4),
                                       zeichnung(s, 3, 2), zeichnung(s, 0, 2), zeichnung(s, 0, 0)};
  // the dialog decomposes the clicked outline in paint-box units
  std::vector<FEPunkt> pixel;
  for (const FEPunkt& p : umriss) pixel.push_back({(p.x - s.ux) / s.zoom, (p.y - s.uy) / s.zoom});
  const auto zellen = fezerlegen(pixel, false, 0.001);
  ASSERT_EQ(zellen.size(), 1u);
  const auto zuzeichnung = [&](double px, double py) { return FEPunkt{px * s.zoom + s.ux, py * s.zoom + s.uy}; };
  platte(e, rechteck(s, 0, 0, 6, 4));
  const FEZelle z = zellen[0];
  objekt(e, FEFolie::Aussparungen, 3, FEFarbeAussparung,
         {zuzeichnung(z.x1, z.y1), zuzeichnung(z.x2, z.y1), zuzeichnung(z.x2, z.y2), zuzeichnung(z.x1, z.y2),
          zuzeichnung(z.x1, z.y1)});
  const FENetzergebnis n = fenetzerzeugen(e);
  ASSERT_TRUE(n.erzeugt()) << n.fehler;
  EXPECT_EQ(n.werte.x, (std::vector<double>{0, 3, 6}));
  EXPECT_EQ(n.werte.y, (std::vector<double>{4, 2, 0}));
  teilungpruefen(n.xteilung, {{3, 6, 6, 0.5, 3}, {3, 6, 12, 0.5, 0}});
  teilungpruefen(n.yteilung, {{2, 4, 4, 0.5, 2}, {2, 4, 8, 0.5, 0}});
  EXPECT_EQ(n.netzx.size(), 13u);
  EXPECT_EQ(n.netzy.size(), 9u);
  ASSERT_EQ(n.aussparungen.size(), 1u);
  EXPECT_EQ(n.aussparungen[0], (FEGanzsatz{1, 6, 1, 4, 1}));
  elementepruefen(n, umriss, {}, 72);
}

TEST_P(FENetzSichten, PlatteMitAussparungUndPunktlager) {
  const Sicht s = GetParam();
  FENetzeingabe e = eingabe(s);
  const auto umriss = rechteck(s, 0, 0, 6, 4);
  const auto oeffnung = rechteck(s, 1, 1, 2, 2.5);
  platte(e, umriss);
  objekt(e, FEFolie::Aussparungen, 3, FEFarbeAussparung, oeffnung);
  objekt(e, FEFolie::Punktlager, 2, FEFarbePunktGelenkig, {zeichnung(s, 4.2, 1.3)});
  const FENetzergebnis n = fenetzerzeugen(e);
  ASSERT_TRUE(n.erzeugt()) << n.fehler;
  EXPECT_EQ(n.werte.x, (std::vector<double>{0, 1, 2, 4.2, 6}));
  EXPECT_EQ(n.werte.y, (std::vector<double>{4, 2.5, 1.3, 1, 0}));
  teilungpruefen(n.xteilung, {{1, 2, 2, 0.5, 5}, {1, 2, 4, 0.5, 4}, {2.2, 4, 8, 0.55, 1.8}, {1.8, 4, 12, 0.45, 0}});
  teilungpruefen(n.yteilung, {{1.5, 3, 3, 0.5, 2.5}, {1.2, 2, 5, 0.6, 1.3}, {0.3, 1, 6, 0.3, 1}, {1, 2, 8, 0.5, 0}});
  linienpruefen(inmeter(n.netzx, s.ux, s.massstab), {0, .5, 1, 1.5, 2, 2.55, 3.1, 3.65, 4.2, 4.65, 5.1, 5.55, 6});
  linienpruefen(inmeter(n.netzy, s.uy, s.massstab), {4, 3.5, 3, 2.5, 1.9, 1.3, 1, .5, 0});
  ASSERT_EQ(n.aussparungen.size(), 1u);
  EXPECT_EQ(n.aussparungen[0], (FEGanzsatz{3, 4, 4, 6, 1}));
  ASSERT_EQ(n.lager.size(), 1u);
  EXPECT_EQ(n.lager[0], (FEGanzsatz{1, 6, 9, 9, 3}));
  elementepruefen(n, umriss, {oeffnung}, 90);
}

INSTANTIATE_TEST_SUITE_P(Ansichten, FENetzSichten, ::testing::ValuesIn(Sichten));

TEST(FENetz, LagerUndBereicheAlsSaetze) {
  const Sicht s{0.8, 40, 60, 100};
  FENetzeingabe e = eingabe(s);
  platte(e, rechteck(s, 0, 0, 6, 4));
  objekt(e, FEFolie::Linienlager, 1, FEFarbeLagerEingespannt, {zeichnung(s, 0, 0), zeichnung(s, 6, 0)});
  objekt(e, FEFolie::Linienlager, 1, FEFarbeLagerGelenkig, {zeichnung(s, 3, 4), zeichnung(s, 3, 0)});
  objekt(e, FEFolie::Linienlager, 1, FEFarbeSymmetrieachse, {zeichnung(s, 6, 4), zeichnung(s, 0, 4)});
  // element edges and load points give mesh lines but no support
  objekt(e, FEFolie::Linienlager, 1, FEFarbeElementkante, {zeichnung(s, 0, 2), zeichnung(s, 6, 2)});
  objekt(e, FEFolie::Lastpunkte, 2, FEFarbeLastpunkt, {zeichnung(s, 1, 1)});
  objekt(e, FEFolie::Punktlager, 2, FEFarbePunktEingespannt, {zeichnung(s, 5, 3)});
  e.dickenwerte[3] = 0.3;
  e.bettungswerte[1] = 50000;
  objekt(e, FEFolie::Dickenbereiche, 3, FEWertfarben[3], rechteck(s, 3, 2, 6, 4));
  objekt(e, FEFolie::Bettungsbereiche, 3, FEWertfarben[1], rechteck(s, 0, 0, 1, 1));
  const FENetzergebnis n = fenetzerzeugen(e);
  ASSERT_TRUE(n.erzeugt()) << n.fehler;
  EXPECT_EQ(n.werte.x, (std::vector<double>{0, 1, 3, 5, 6}));
  EXPECT_EQ(n.werte.y, (std::vector<double>{4, 3, 2, 1, 0}));
  // x lines at 0, .5, 1, 1.5, 2, 2.5, 3, ..., 6: line number = 2 x + 1
  // y lines at 4, 3.5, ..., 0: line number = 9 - 2 y
  ASSERT_EQ(n.lager.size(), 4u);
  EXPECT_EQ(n.lager[0], (FEGanzsatz{1, 9, 1, 13, 1}));
  EXPECT_EQ(n.lager[1], (FEGanzsatz{2, 7, 1, 9, 2}));
  EXPECT_EQ(n.lager[2], (FEGanzsatz{1, 1, 1, 13, 4}));
  EXPECT_EQ(n.lager[3], (FEGanzsatz{1, 3, 11, 11, 5}));
  ASSERT_EQ(n.dicken.size(), 1u);
  EXPECT_EQ(n.dicken[0], (FEWertsatz{7, 12, 1, 4, 0.3f}));
  ASSERT_EQ(n.bettungen.size(), 1u);
  EXPECT_EQ(n.bettungen[0], (FEWertsatz{1, 2, 7, 8, 50000.0f}));
}

TEST(FENetz, RundungDerElementanzahl) {
  // 1.3 m / 0.5 m = 2.6 gives 3 elements; 1.25 m / 0.5 m = 2.5 gives 2 (halves to even)
  const Sicht s{1, 0, 0, 100};
  FENetzeingabe e = eingabe(s);
  platte(e, rechteck(s, 0, 0, 1.3, 1.25));
  const FENetzergebnis n = fenetzerzeugen(e);
  ASSERT_TRUE(n.erzeugt());
  teilungpruefen(n.xteilung, {{1.3, 3, 3, 0.4333, 0}});
  teilungpruefen(n.yteilung, {{1.25, 2, 2, 0.625, 0}});
}

// Intervals of exactly a half number of optimal lengths round to the even
// count wherever the plate lies: the metre values of the corners carry the
// binary error of their decimals, which must not tip a half either way.
TEST(FENetz, HalbeElementzahlenWerdenGeradeGerundet) {
  struct Fall {
    double laenge, dicke, faktor;  // interval (m), thickness (m), size factor
    int32_t elemente;
  };
  const Fall faelle[] = {
      {0.6, 0.16, 2.5, 2},   // 1.5
      {1.0, 0.16, 2.5, 2},   // 2.5
      {1.4, 0.16, 2.5, 4},   // 3.5
      {0.2, 0.16, 2.5, 1},   // 0.5 rounds to 0, raised to 1
      {0.3, 0.08, 2.5, 2},   // 1.5 at 0.2 m
      {0.9, 0.24, 2.5, 2},   // 1.5 at 0.6 m
      {1.5, 0.24, 2.5, 2},   // 2.5 at 0.6 m
      {2.1, 0.24, 2.5, 4},   // 3.5 at 0.6 m
      {0.35, 0.1, 1.4, 2},   // 2.5 at 0.14 m
      {2.7, 0.12, 4.5, 5},   // exactly 5
      {0.601, 0.16, 2.5, 2}, // just above a half
      {0.599, 0.16, 2.5, 1}, // just below
  };
  const double ecken[] = {0, 0.1, 0.7, 3.217, 7.3, 12.345, 29.999};
  for (const Sicht& s : Sichten)
    for (const Fall& f : faelle)
      for (double x0 : ecken) {
        FENetzeingabe e = eingabe(s);
        e.dicke = f.dicke;
        e.faktor = f.faktor;
        platte(e, rechteck(s, x0, x0 / 3, x0 + f.laenge, x0 / 3 + f.laenge));
        const FENetzergebnis n = fenetzerzeugen(e);
        ASSERT_TRUE(n.erzeugt()) << n.fehler;
        ASSERT_EQ(n.xteilung.size(), 1u);
        ASSERT_EQ(n.yteilung.size(), 1u);
        EXPECT_EQ(n.xteilung[0].anzahl, f.elemente) << f.laenge << " m bei " << x0 << " m, Zoom " << s.zoom;
        EXPECT_EQ(n.yteilung[0].anzahl, f.elemente) << f.laenge << " m bei " << x0 / 3 << " m, Zoom " << s.zoom;
        EXPECT_EQ(n.netzx.size(), size_t(f.elemente + 1));
      }
}

TEST(FENetz, UngenauigkeitenAusgleichen) {
  const Sicht s{0.5, 0, 0, 100};
  for (bool ausgleichen : {false, true}) {
    SCOPED_TRACE(ausgleichen ? "ausgleichen" : "genau");
    FENetzeingabe e = eingabe(s);
    e.ausgleichen = ausgleichen;
    platte(e, rechteck(s, 0, 0, 6, 4));
    objekt(e, FEFolie::Linienlager, 1, FEFarbeLagerGelenkig, {zeichnung(s, 3, 0), zeichnung(s, 3, 4)});
    objekt(e, FEFolie::Linienlager, 1, FEFarbeLagerGelenkig, {zeichnung(s, 3.03, 0), zeichnung(s, 3.03, 4)});
    const FENetzergebnis n = fenetzerzeugen(e);
    ASSERT_TRUE(n.erzeugt());
    if (ausgleichen) {
      EXPECT_EQ(n.werte.x, (std::vector<double>{0, 3, 6}));
      for (const auto& l : n.linien) EXPECT_EQ(l.farbe, 0);
    } else {
      EXPECT_EQ(n.werte.x, (std::vector<double>{0, 3, 3.03, 6}));
      teilungpruefen(n.xteilung, {{3, 6, 6, 0.5, 3}, {0.03, 1, 7, 0.03, 2.97}, {2.97, 6, 13, 0.495, 0}});
      // the line of the 3 cm region is red, and so is the first of the region after it
      std::vector<double> rote;
      for (size_t i = 0; i < n.netzx.size(); ++i)
        if (n.linien[i].farbe == FEFarbeRot) rote.push_back(n.netzx[i]);
      const auto m = inmeter(rote, 0, 100);
      linienpruefen(m, {3, 3.03});
    }
  }
}

TEST(FENetz, FehlerhafteLagerVerhindernDasNetz) {
  const Sicht s{1.25, 100, 200, 50};
  struct Fall {
    const char* name;
    FEFolie folie;
    uint8_t art;
    std::vector<std::array<double, 2>> punkte;
    bool fehlerhaft;
  };
  const Fall faelle[] = {
      {"schräg", FEFolie::Linienlager, 1, {{0.5, 0.5}, {2, 2}}, true},
      {"Ende außerhalb der Platte", FEFolie::Linienlager, 1, {{3, 0}, {3, 4.5}}, true},
      {"Ende in der Aussparung", FEFolie::Linienlager, 1, {{1.5, 0}, {1.5, 1.5}}, true},
      {"quer über die Aussparung", FEFolie::Linienlager, 1, {{1.5, 0}, {1.5, 4}}, true},
      {"entlang der Aussparungskante", FEFolie::Linienlager, 1, {{1, 0}, {1, 4}}, false},
      {"bis an die Aussparung", FEFolie::Linienlager, 1, {{1.5, 0}, {1.5, 1}}, false},
      {"Punktlager außerhalb", FEFolie::Punktlager, 2, {{7, 2}}, true},
      {"Punktlager in der Aussparung", FEFolie::Punktlager, 2, {{1.5, 1.5}}, true},
      {"Punktlager auf dem Rand", FEFolie::Punktlager, 2, {{6, 4}}, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    FENetzeingabe e = eingabe(s);
    platte(e, rechteck(s, 0, 0, 6, 4));
    objekt(e, FEFolie::Aussparungen, 3, FEFarbeAussparung, rechteck(s, 1, 1, 2, 2.5));
    std::vector<FEPunkt> p;
    for (const auto& q : f.punkte) p.push_back(zeichnung(s, q[0], q[1]));
    objekt(e, f.folie, f.art, f.art == 1 ? FEFarbeLagerGelenkig : FEFarbePunktGelenkig, p);
    const FENetzergebnis n = fenetzerzeugen(e);
    if (f.fehlerhaft) {
      EXPECT_EQ(n.fehlerhaft, std::vector<int32_t>{3});
      EXPECT_FALSE(n.erzeugt());
      EXPECT_TRUE(n.linien.empty());
    } else {
      EXPECT_TRUE(n.erzeugt());
    }
  }
}

TEST(FENetz, OptimaleLaengeNullWirdGemeldet) {
  const Sicht s{1, 0, 0, 100};
  for (double dicke : {0.0, -0.2}) {
    FENetzeingabe e = eingabe(s);
    e.dicke = dicke;
    platte(e, rechteck(s, 0, 0, 6, 4));
    const FENetzergebnis n = fenetzerzeugen(e);
    EXPECT_FALSE(n.erzeugt());
    EXPECT_NE(n.fehler.find("Elementlänge"), std::string::npos);
    EXPECT_TRUE(n.linien.empty());
  }
}

}  // namespace
}  // namespace kv::structural
