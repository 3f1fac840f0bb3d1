#include "render/schraffur.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "render/linienrenderer.h"
#include "render/renderer.h"
#include "core/trigonometrie.h"

namespace kv::render {

namespace {

// The outline being hatched (copy of the point buffer) and the crossings of
// one hatch line; kept between calls so that drawing does not allocate.
std::vector<double> Schraffurumrissx, Schraffurumrissy;
std::vector<std::pair<double, double>> Schnittpunkte;

bool dwgexport() { return global::DWGexportaktiv == 1 || global::DWGexportmodus == 1; }

constexpr int32_t Silber = 0xC0C0C0;

}  // namespace

TMBSchraffur::TMBSchraffur() : bezeichnung("<Keine Angaben>") {
  constexpr uint32_t winkel[7] = {0, 0, 45, 90, 135, 30, 30};
  for (int f = 1; f <= 6; ++f) familien[f].richtung = winkel[f];
}

void TMBSchraffur::zuruecksetzen(const std::string& name) {
  bezeichnung = name;
  masstab = 0;
  constexpr uint32_t winkel[7] = {0, 0, 45, 90, 135, 30, 60};
  constexpr uint8_t stifte[7] = {0, 0, 1, 2, 3, 3, 3};
  for (int f = 1; f <= 6; ++f) {
    familien[f].richtung = winkel[f];
    for (int j = 1; j <= 5; ++j) familien[f].linien[j] = Schraffurlinie{0, 5.0, 0, stifte[f]};
  }
}

bool TMBSchraffur::speichern() { return schraffurdateischreiben && schraffurdateischreiben(*this); }

void TMBSchraffur::loeschen(const std::string& name) const {
  if (schraffurdateiloeschen) schraffurdateiloeschen(name);
}

bool TMBSchraffur::ausiniladen(const std::string& name) {
  if (!schraffuriniladen) return false;
  TMBSchraffur gelesen = *this;
  if (!schraffuriniladen(gelesen, name)) return false;
  *this = std::move(gelesen);
  return true;
}

bool TMBSchraffur::laden(const std::string& name) {
  if (!schraffurdateilesen) return false;
  TMBSchraffur gelesen = *this;
  if (!schraffurdateilesen(gelesen, name)) return false;
  *this = std::move(gelesen);
  bezeichnung = name;
  return true;
}

void schraffurzeichnen(platform::Canvas& leinwand, const TMBSchraffur& schraffur, int32_t, int32_t, int32_t, int32_t,
                       uint16_t n, int32_t farbe) {
  double massstab = global::Objektmassstab;
  if (massstab == 0) massstab = global::Massstab;
  if (!(massstab > 0) || !std::isfinite(massstab)) massstab = 1;

  // The hatch list and the symbol image show their samples at 4 pixels per mm;
  // the DWG export writes drawing units.
  double zoom = core::Bildaufbauzoom;
  if (&leinwand == Schraffurlistenleinwand || leinwand.role() == platform::CanvasRole::SymbolPreview) zoom = 0.25;
  if (dwgexport()) zoom = 1.0;
  if (!(zoom > 0) || !std::isfinite(zoom)) return;

  Schraffurumrissx.assign(core::Punktx.begin() + 1, core::Punktx.begin() + 1 + n);
  Schraffurumrissy.assign(core::Punkty.begin() + 1, core::Punkty.begin() + 1 + n);

  // The hatch editor's preview may show one family alone.
  const int32_t einzeln = &leinwand == Schraffurvorschauleinwand ? Schraffurvorschaufamilie : 0;

  for (int f = 1; f <= 6; ++f) {
    if (einzeln != 0 && f != einzeln) continue;
    const Schraffurfamilie& familie = schraffur.familien[f];
    double periode = 0;
    bool aktiv = false;
    for (int j = 1; j <= 5; ++j)
      if (familie.linien[j].aktiv != 0) {
        periode += familie.linien[j].abstand;
        aktiv = true;
      }
    if (!aktiv) continue;
    if (schraffur.masstab == 1) periode /= massstab;
    // A period that is not positive would never advance (hand-edited files).
    if (!(periode > 0) || !std::isfinite(periode)) continue;
    double versatz = 0;
    for (int j = 1; j <= 5; ++j) {
      const Schraffurlinie& linie = familie.linien[j];
      if (linie.aktiv != 1) continue;
      versatz += linie.abstand;
      const double o = schraffur.masstab == 1 ? versatz / massstab : versatz;
      linienscharzeichnen(leinwand, static_cast<int8_t>(linie.stift), static_cast<double>(familie.richtung),
                          periode / zoom, o / zoom, farbe, static_cast<int16_t>(linie.art + 1));
    }
  }
}

void linienscharzeichnen(platform::Canvas& leinwand, int8_t stift, double winkel, double periode, double versatz,
                         int32_t farbe, int16_t linienart) {
  if (!(periode > 0) || !std::isfinite(periode) || !std::isfinite(versatz)) return;
  const size_t n = Schraffurumrissx.size();
  if (n < 2) return;

  // Laid out from the page's corner: a band of a page continues the lines
  // of the band above.
  const Seitenflaeche seite = seitenflaeche();
  const double eckex[5] = {0, seite.links, seite.rechts, seite.rechts, seite.links};
  const double eckey[5] = {0, seite.oben, seite.oben, seite.unten, seite.unten};

  // Angles of hand-edited files may be any whole number; the direction is
  // taken modulo 360 so that the sine and cosine stay exact.
  winkel = std::fmod(winkel, 360.0);
  if (winkel < 0) winkel += 360.0;
  const float t = static_cast<float>(360.0 - winkel);
  const double c = core::cosinusgrad(t), s = core::sinusgrad(t);

  // Corners with the smallest and largest projection on the lines' normal.
  auto projektion = [&](double x, double y) { return c * y - s * x; };
  int kmin = 1, kmax = 1;
  for (int k = 2; k <= 4; ++k) {
    if (projektion(eckex[k], eckey[k]) < projektion(eckex[kmin], eckey[kmin])) kmin = k;
    if (projektion(eckex[k], eckey[k]) > projektion(eckex[kmax], eckey[kmax])) kmax = k;
  }
  const double pmin = projektion(eckex[kmin], eckey[kmin]);
  const double laenge = projektion(eckex[kmax], eckey[kmax]) - pmin;
  const double ende = laenge - periode / 2;

  // Lines outside the outline's own projection cannot cross it: start just
  // before its first and stop just after its last.
  double umrissmin = projektion(Schraffurumrissx[0], Schraffurumrissy[0]), umrissmax = umrissmin;
  for (size_t i = 1; i < n; ++i) {
    const double p = projektion(Schraffurumrissx[i], Schraffurumrissy[i]);
    umrissmin = std::min(umrissmin, p);
    umrissmax = std::max(umrissmax, p);
  }
  double kanfang = std::floor((umrissmin - pmin - versatz) / periode) - 1;
  if (!(kanfang > 0)) kanfang = 0;
  if (kanfang > 1e15) return;  // beyond the target in any case
  const double kletzte = std::ceil((umrissmax - pmin - versatz) / periode) + 1;

  // Steep lines are sorted along y, the others along x.
  const double richtung = std::fmod(std::fmod(winkel, 180.0) + 180.0, 180.0);
  const bool nachy = richtung > 45 && richtung < 135;

  // Colour and pen of the strokes.
  int8_t zeichenstift = stift;
  int32_t zeichenfarbe = farbe;
  if (global::Schraffurmusteraktiv == 1) {
    zeichenstift = 0;
  } else if (global::Stiftanzeige == 0 && (global::Markierungaktiv == 0 || global::Markierfarbmodus == 3) &&
             farbe != Silber && stift >= 0 && stift < static_cast<int>(global::Stiftfarbe.size())) {
    zeichenfarbe = global::Stiftfarbe[static_cast<size_t>(stift)];
  }
  const bool schreiben = dwgexport();

  for (double k = kanfang; k <= kletzte; k += 1) {
    const double pos = versatz + k * periode;
    if (k > 0 && !(pos < ende)) break;
    const double qx = eckex[kmin] - s * pos, qy = eckey[kmin] + c * pos;

    Schnittpunkte.clear();
    for (size_t i = 0; i + 1 < n; ++i) {
      const double xi = Schraffurumrissx[i], yi = Schraffurumrissy[i];
      const double dx = Schraffurumrissx[i + 1] - xi, dy = Schraffurumrissy[i + 1] - yi;
      const double nenner = c * dy - s * dx;
      if (std::fabs(nenner) <= 1.05e-15) continue;
      const double u = (c * (qy - yi) - s * (qx - xi)) / nenner;
      if (u >= 0 && u < 1) Schnittpunkte.emplace_back(xi + u * dx, yi + u * dy);
    }
    if (Schnittpunkte.empty()) continue;
    if (Schnittpunkte.size() > 2) {
      if (nachy)
        std::stable_sort(Schnittpunkte.begin(), Schnittpunkte.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
      else
        std::stable_sort(Schnittpunkte.begin(), Schnittpunkte.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    for (size_t i = 0; i + 1 < Schnittpunkte.size(); i += 2) {
      const auto& a = Schnittpunkte[i];
      const auto& b = Schnittpunkte[i + 1];
      if (schreiben) {
        if (schraffurstrichschreiben)
          schraffurstrichschreiben(zeichenstift, linienart, a.first, a.second, b.first, b.second, zeichenfarbe);
      } else {
        linienzeichnen(leinwand, zeichenstift, pixelrunden(a.first), pixelrunden(a.second), pixelrunden(b.first),
                       pixelrunden(b.second), linienart, zeichenfarbe);
      }
    }
  }
}

}  // namespace kv::render
