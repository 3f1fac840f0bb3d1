/*
 * Divides a slab drawn from areas, axis-parallel lines and points into a grid of rectangular
 * elements and describes its supports and areas by grid line numbers. fenetzerzeugen collects the
 * coordinates of the usable objects in two sorted lists in metres, and feteilen cuts each interval
 * between neighbours into equal elements. The resulting lines go out in paint-box units and, as
 * netzx and netzy, in drawing units. Only when these two are complete can fenaechstelinie turn
 * positions into line numbers. Lines or points that do not fit the plate end the run before any
 * grid line is made.
 */
#include "structural/fe_netz.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace kv::structural {

// The position is the value index: fewertindex finds it from an area's colour, and it then picks
// the entry in dickenwerte or bettungswerte. Reordering the colours would give existing areas
// other values. Index 0 stands for no value.
const std::array<int32_t, 11> FEWertfarben = {
    0,
    ferg(0, 128, 0),
    ferg(0, 128, 128),
    ferg(128, 0, 0),
    ferg(128, 0, 128),
    ferg(128, 128, 0),
    ferg(192, 192, 192),
    ferg(128, 128, 128),
    ferg(0, 0, 255),
    ferg(0, 255, 255),
    ferg(255, 0, 0),
};

int fewertindex(int32_t farbe) {
  for (int i = 1; i <= 10; ++i)
    if (FEWertfarben[size_t(i)] == farbe) return i;
  return 0;
}

namespace {

struct FEFoliennamen {
  FEFolie folie;
  const char* name;
};
constexpr FEFoliennamen FEFolienliste[] = {
    {FEFolie::Platte, "FE-Platte"},
    {FEFolie::Aussparungen, "FE-Aussparungen"},
    {FEFolie::Linienlager, "FE-Linienlager"},
    {FEFolie::Punktlager, "FE-Punktlager"},
    {FEFolie::Lastpunkte, "FE-Lastpunkte"},
    {FEFolie::Dickenbereiche, "FE-Dickenbereiche"},
    {FEFolie::Bettungsbereiche, "FE-Bettungsbereiche"},
    {FEFolie::Netz, "FE-Netz"},
};

// Nearest integer, halves to the even one (the rounding of the whole module).
double fegerade(double wert) { return std::nearbyint(wert); }

// Drawing value to metres of the real structure: whole millimetres measured
// from the view origin.
double fezumeter(double wert, double ursprung, double massstab) {
  return fegerade((wert - ursprung) * massstab) / 1000.0;
}

double feklemmen(double wert, double a, double b) { return std::min(std::max(wert, a), b); }

}  // namespace

const char* fefolienname(FEFolie folie) {
  for (const auto& f : FEFolienliste)
    if (f.folie == folie) return f.name;
  return "";
}

FEFolie fefolie(const std::string& name) {
  for (const auto& f : FEFolienliste)
    if (name == f.name) return f.folie;
  return FEFolie::Keine;
}

double ferunden(double wert, int stellen) {
  const double faktor = std::pow(10.0, stellen);
  return fegerade(wert * faktor) / faktor;
}

bool febox(const std::vector<FEPunkt>& punkte, FEBox& box) {
  if (punkte.empty()) return false;
  box.links = box.unten = std::numeric_limits<double>::infinity();
  box.rechts = box.oben = -std::numeric_limits<double>::infinity();
  for (const FEPunkt& p : punkte) {
    box.links = std::min(box.links, p.x);
    box.rechts = std::max(box.rechts, p.x);
    box.unten = std::min(box.unten, p.y);
    box.oben = std::max(box.oben, p.y);
  }
  return true;
}

bool feaufplatte_netz(const FEBox& platte, const std::vector<FEBox>& aussparungen, double x, double y) {
  // Half a drawing unit outside the plate still counts as on it. The condition is negated so that
  // a NaN coordinate is rejected too. For openings the comparison is strict: a point on the edge
  // of an opening is on the plate.
  if (!(x >= platte.links - 0.5 && x <= platte.rechts + 0.5 && y >= platte.unten - 0.5 && y <= platte.oben + 0.5))
    return false;
  for (const FEBox& a : aussparungen)
    if (x > a.links && x < a.rechts && y > a.unten && y < a.oben) return false;
  return true;
}

// Finds lines that pass right across an opening although both ends are on the plate, which the end
// point test cannot see. With an opening from y = 2 to 4, a vertical line through it from 1 to 5
// is refused; one along the opening's edge is accepted.
bool fenichtueberaussparung(const std::vector<FEBox>& aussparungen, double x1, double y1, double x2, double y2) {
  for (const FEBox& a : aussparungen) {
    if (x1 == x2 && x1 > a.links && x1 < a.rechts) {
      if ((y1 <= a.unten && y2 >= a.oben) || (y2 <= a.unten && y1 >= a.oben)) return false;
    }
    if (y1 == y2 && y1 > a.unten && y1 < a.oben) {
      if ((x1 <= a.links && x2 >= a.rechts) || (x2 <= a.links && x1 >= a.rechts)) return false;
    }
  }
  return true;
}

// The first of several close values wins, so the order of the calls matters. At a tolerance of
// 0.05, 3.03 is dropped when 3.00 is present, while 3.06 is added. x is kept ascending and y
// descending, so that y lines count from the top.
void FEWertliste::hinzufuegen(double wx, double wy, double toleranz) {
  const auto einfuegen = [toleranz](std::vector<double>& liste, double wert, bool aufsteigend) {
    for (double w : liste)
      if (std::fabs(wert - w) < toleranz) return;
    auto stelle = std::find_if(liste.begin(), liste.end(),
                               [&](double w) { return aufsteigend ? w > wert : w < wert; });
    liste.insert(stelle, wert);
  };
  einfuegen(x, wx, true);
  einfuegen(y, wy, false);
}

// Line numbers start at 1; 0 means that the list is empty or no line is nearer than 1,000,000. At
// equal distances the earlier line wins: 150 between lines at 100 and 200 gives the one at 100 in
// an ascending list.
int32_t fenaechstelinie(const std::vector<double>& linien, double v) {
  int32_t beste = 0;
  double abstand = 1000000.0;
  for (size_t i = 0; i < linien.size(); ++i) {
    const double d = std::fabs(v - linien[i]);
    if (d < abstand) {
      abstand = d;
      beste = int32_t(i + 1);
    }
  }
  return beste;
}

const char* const FEFehlerfrage =
    "Das System enthält fehlerhafte Elemente (rot markiert). Sollen diese Elemente gelöscht werden?";

namespace {

// The number of elements of an interval: length / optimal length rounded,
// halves to even. Both are taken in whole nanometres first, so that a length
// of exactly one and a half optimal lengths is a half wherever the interval
// lies (0.6 m at 0.4 m gives 2 elements, not 1 here and 2 there); the
// metre values carry the binary error of their decimals.
int32_t feelementzahl(double laenge, double opt) {
  constexpr double Nano = 1e9;
  // The limits keep both values inside int64, leave room for 2 * r below, and make o at least 1,
  // so that the division cannot be by zero.
  if (std::fabs(laenge) * Nano < 4e18 && opt * Nano < 4e18 && opt * Nano >= 0.5) {
    const int64_t l = std::llround(laenge * Nano), o = std::llround(opt * Nano);
    int64_t q = l / o, r = l % o;
    if (r < 0) r += o, --q;  // floor, for a length below zero
    // One metre at 0.4 m: q is 2 with half an optimal length left over, and as 2 is even it stays
    // 2.
    if (2 * r > o || (2 * r == o && q % 2 != 0)) ++q;
    return int32_t(std::clamp<int64_t>(q, 0, std::numeric_limits<int32_t>::max()));
  }
  const double k = fegerade(laenge / opt);
  return std::isfinite(k) && k >= 0 && k < 2e9 ? int32_t(k) : 1;
}

// One direction of the division: the table rows and the lines at the
// values `werte` (metres, in the order of the list), `vorzeichen` +1 for x
// (ascending), -1 for y (descending).
void feteilen(const std::vector<double>& werte, double opt, double vorzeichen, std::vector<FETeilung>& tabelle,
              std::vector<double>& stellen, std::vector<bool>& rot) {
  const size_t n = werte.size();
  if (n < 2) return;
  double rest = (werte[n - 1] - werte[0]) * vorzeichen;
  int32_t summe = 0;
  bool zeichenrot = false;
  for (size_t r = 0; r + 1 < n; ++r) {
    const double laenge = (werte[r + 1] - werte[r]) * vorzeichen;
    int32_t k = feelementzahl(laenge, opt);
    // A stretch of up to half the optimal length rounds to 0; it still gets one element, and the
    // division below needs a count above zero.
    if (k == 0) k = 1;
    const double e = laenge / k;
    summe += k;
    rest -= laenge;
    tabelle.push_back({ferunden(laenge, 4), k, summe, ferunden(e, 4), ferunden(rest, 4)});
    double wert = werte[r];
    // An interval leaves its end line to the next one, and only the last adds it. Values 0, 1 and
    // 3 at 0.5 m give 2 and 4 elements: lines at 0 and 0.5, then five from 1 to 3, so 7 lines for
    // 6 elements.
    const int32_t anzahl = k + (r + 2 == n ? 1 : 0);
    for (int32_t i = 0; i < anzahl; ++i) {
      // a line takes the colour the previous one left, and turns red itself
      // when its elements are shorter than 5 cm
      stellen.push_back(wert);
      rot.push_back(zeichenrot || e < 0.05);
      // Kept beyond the end of the interval, so the line that closes a short element is red even
      // though the next interval begins with it.
      zeichenrot = e < 0.05;
      if (i < k) wert += e * vorzeichen;
    }
  }
}

}  // namespace

FENetzergebnis fenetzerzeugen(const FENetzeingabe& e) {
  FENetzergebnis erg;
  if (e.objekte.empty()) return erg;
  const double opt = e.faktor * e.dicke;
  if (!(opt > 0) || !std::isfinite(opt)) {
    erg.fehler =
        "Die optimale Elementlänge ist nicht größer als 0: Plattendicke und Elementgröße müssen größer als 0 sein.";
    return erg;
  }
  if (!(e.zoomfaktor > 0) || !(e.massstab > 0)) {
    erg.fehler = "Zoomfaktor und Maßstab der Systemebene müssen größer als 0 sein.";
    return erg;
  }
  const FEBox& pl = e.platte;
  // All openings have to be known before the first line or point is checked, whatever the order of
  // the objects.
  std::vector<FEBox> aussparungen;
  for (const FEObjekt& o : e.objekte) {
    FEBox b;
    if (o.folie == FEFolie::Aussparungen && o.art == 3 && febox(o.punkte, b)) aussparungen.push_back(b);
  }

  const double toleranz = e.ausgleichen ? 0.05 : 0.001;
  const auto hinzu = [&](double x, double y) {
    erg.werte.hinzufuegen(fezumeter(x, e.ursprungx, e.massstab), fezumeter(y, e.ursprungy, e.massstab), toleranz);
  };
  const auto geklemmt = [&](double x, double y) {
    hinzu(feklemmen(x, pl.links, pl.rechts), feklemmen(y, pl.unten, pl.oben));
  };

  for (const FEObjekt& o : e.objekte) {
    if (o.folie == FEFolie::Keine || o.folie == FEFolie::Netz) continue;
    if (o.art == 3) {
      if (o.punkte.size() < 2) continue;
      for (const FEPunkt& p : o.punkte) {
        if (o.folie == FEFolie::Platte)
          hinzu(p.x, p.y);
        else
          geklemmt(p.x, p.y);
      }
    } else if (o.art == 1 && o.linienartreduziert == 1 && o.punkte.size() >= 2) {
      const FEPunkt a = o.punkte[0], b = o.punkte[1];
      // A line is slanted when its ends differ by more than 0.5 in both directions: 300 by 0.4
      // passes, 300 by 2 does not.
      const bool fehler = !feaufplatte_netz(pl, aussparungen, a.x, a.y) ||
                          !feaufplatte_netz(pl, aussparungen, b.x, b.y) ||
                          (std::fabs(a.x - b.x) > 0.5 && std::fabs(a.y - b.y) > 0.5) ||
                          !fenichtueberaussparung(aussparungen, a.x, a.y, b.x, b.y);
      if (fehler) {
        erg.fehlerhaft.push_back(o.eintrag);
      } else {
        geklemmt(a.x, a.y);
        geklemmt(b.x, b.y);
      }
    } else if (o.art == 2 && !o.punkte.empty()) {
      const FEPunkt m = o.punkte[0];
      if (!feaufplatte_netz(pl, aussparungen, m.x, m.y))
        erg.fehlerhaft.push_back(o.eintrag);
      else
        geklemmt(m.x, m.y);
    }
  }
  // Tested after the loop, so that the caller gets all faulty entries at once. No division, lines
  // or records are made then.
  if (!erg.fehlerhaft.empty()) return erg;

  // The division and the lines. Metres go back to paint-box units as
  // m / zoom / s x 1000, which the store turns into drawing units.
  const auto zupixel = [&](double meter) { return meter / e.zoomfaktor / e.massstab * 1000.0; };
  // Reverses fezumeter: the zoom cancels out and the origin is added. At scale 50, zoom 2 and
  // origin 100, 2.5 m is 25 in paint-box units and 150 in drawing units.
  const auto zuzeichnungx = [&](double meter) { return zupixel(meter) * e.zoomfaktor + e.ursprungx; };
  const auto zuzeichnungy = [&](double meter) { return zupixel(meter) * e.zoomfaktor + e.ursprungy; };
  const std::vector<double>& xw = erg.werte.x;
  const std::vector<double>& yw = erg.werte.y;
  std::vector<double> stellen;
  std::vector<bool> rot;
  if (xw.size() > 1) {
    feteilen(xw, opt, 1.0, erg.xteilung, stellen, rot);
    const double oben = yw.front(), unten = yw.back();
    for (size_t i = 0; i < stellen.size(); ++i) {
      erg.linien.push_back({zupixel(stellen[i]), zupixel(oben), zupixel(stellen[i]), zupixel(unten), rot[i] ? FEFarbeRot : 0});
      erg.netzx.push_back(ferunden(zuzeichnungx(stellen[i]), 4));
    }
  }
  stellen.clear();
  rot.clear();
  if (yw.size() > 1) {
    feteilen(yw, opt, -1.0, erg.yteilung, stellen, rot);
    const double links = xw.front(), rechts = xw.back();
    for (size_t i = 0; i < stellen.size(); ++i) {
      erg.linien.push_back({zupixel(links), zupixel(stellen[i]), zupixel(rechts), zupixel(stellen[i]), rot[i] ? FEFarbeRot : 0});
      erg.netzy.push_back(ferunden(zuzeichnungy(stellen[i]), 4));
    }
  }

  // The system as records of line numbers.
  for (const FEObjekt& o : e.objekte) {
    const bool lagerfolie =
        o.folie == FEFolie::Punktlager || o.folie == FEFolie::Linienlager || o.folie == FEFolie::Lastpunkte;
    if (lagerfolie && o.art == 1 && o.linienart == 1 && o.farbe != FEFarbeElementkante && o.punkte.size() >= 2) {
      const double x1 = ferunden(o.punkte[0].x, 3), y1 = ferunden(o.punkte[0].y, 3);
      const double x2 = ferunden(o.punkte[1].x, 3), y2 = ferunden(o.punkte[1].y, 3);
      const int16_t typ = o.farbe == FEFarbeLagerEingespannt ? 1 : o.farbe == FEFarbeLagerGelenkig ? 2 : 4;
      // Ends at least 0.5 apart in x make a horizontal record: 1, the y line, then the first and
      // last x line. Otherwise it is 2, the x line and the range of y lines. The swap puts the
      // smaller number first however the line was drawn.
      if (std::fabs(x1 - x2) >= 0.5) {
        int32_t a = fenaechstelinie(erg.netzx, x1), b = fenaechstelinie(erg.netzx, x2);
        if (a > b) std::swap(a, b);
        erg.lager.push_back({1, int16_t(fenaechstelinie(erg.netzy, y1)), int16_t(a), int16_t(b), typ});
      } else {
        int32_t a = fenaechstelinie(erg.netzy, y1), b = fenaechstelinie(erg.netzy, y2);
        if (a > b) std::swap(a, b);
        erg.lager.push_back({2, int16_t(fenaechstelinie(erg.netzx, x1)), int16_t(a), int16_t(b), typ});
      }
    } else if (lagerfolie && o.art == 2 && o.farbe != FEFarbeLastpunkt && !o.punkte.empty()) {
      const int16_t ix = int16_t(fenaechstelinie(erg.netzx, ferunden(o.punkte[0].x, 2)));
      const int16_t iy = int16_t(fenaechstelinie(erg.netzy, ferunden(o.punkte[0].y, 2)));
      erg.lager.push_back({1, iy, ix, ix, int16_t(o.farbe == 0 ? 5 : 3)});
    } else if (o.art == 3 && (o.folie == FEFolie::Dickenbereiche || o.folie == FEFolie::Bettungsbereiche ||
                              o.folie == FEFolie::Aussparungen)) {
      FEBox b;
      if (!febox(o.punkte, b)) continue;
      const int32_t c1 = fenaechstelinie(erg.netzx, ferunden(b.links, 2));
      const int32_t c2 = fenaechstelinie(erg.netzx, ferunden(b.rechts, 2)) - 1;
      const int32_t r1 = fenaechstelinie(erg.netzy, ferunden(b.oben, 2));
      const int32_t r2 = fenaechstelinie(erg.netzy, ferunden(b.unten, 2)) - 1;
      if (o.folie == FEFolie::Aussparungen) {
        erg.aussparungen.push_back({int16_t(c1), int16_t(c2), int16_t(r1), int16_t(r2), 1});
      } else {
        // a colour that matches no value gives the value 0
        const int i = fewertindex(o.farbe);
        const auto& werte = o.folie == FEFolie::Dickenbereiche ? e.dickenwerte : e.bettungswerte;
        const float wert = i > 0 ? float(werte[size_t(i)]) : 0.0f;
        (o.folie == FEFolie::Dickenbereiche ? erg.dicken : erg.bettungen)
            .push_back({float(c1), float(c2), float(r1), float(r2), wert});
      }
    }
  }
  return erg;
}

}  // namespace kv::structural
