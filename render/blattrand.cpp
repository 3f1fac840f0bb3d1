#include "render/blattrand.h"

#include <algorithm>
#include <cmath>

#include "core/global.h"
#include "render/drucken.h"

namespace kv::render {

namespace {

int32_t randrund(double v) { return int32_t(std::nearbyint(v)); }

}  // namespace

std::vector<double> faltpositionen(double lang) {
  if (lang >= 320 && lang < 430) return {125, 230};
  // 430 itself takes the marks of the larger sheets
  if (lang >= 430 && lang < 610) return {210, 402};
  if (lang >= 610 && lang < 950) return {210, 400, lang - 190, (400 + lang - 190) / 2};
  if (lang >= 950 && lang < 1330) return {210, 400, 590, 780, lang - 190, (780 + lang - 190) / 2};
  return {};
}

std::vector<Randlinie> blattrandlinien(double W, double H, int32_t blattbreite, int32_t blatthoehe,
                                       bool heftrandlinks, double m, double faltbreite) {
  std::vector<Randlinie> l;
  // outer edge
  l.push_back({m, m, W - m, m});
  l.push_back({W - m, m, W - m, H - m});
  l.push_back({W - m, H - m, m, H - m});
  l.push_back({m, H - m, m, m});

  // inner frame with the filing margin at the left or at the top
  const bool klein = blattbreite < 300 && blatthoehe < 300;
  const bool s = klein && blatthoehe <= blattbreite && heftrandlinks;
  const int bedingungen = int(W > H) + int(klein) + int(s);
  const double links = bedingungen % 2 == 1 ? 20 : 5;
  const double oben = bedingungen % 2 == 1 ? 5 : 20;
  l.push_back({links, oben, W - 5, oben});
  l.push_back({W - 5, oben, W - 5, H - 5});
  l.push_back({W - 5, H - 5, links, H - 5});
  l.push_back({links, H - 5, links, oben});

  if (W == H) return l;
  const bool quer = H < W;
  const double lang = quer ? W : H;
  for (double p : faltpositionen(lang)) {
    if (quer) {
      l.push_back({p, m, p, 5});
      l.push_back({p, H - m, p, H - 5});
    } else {
      l.push_back({m, p, 5, p});
      l.push_back({W - m, p, W - 5, p});
    }
  }
  const double kurz = quer ? H : W;
  if (kurz > 300) {
    if (quer) {
      for (double y = H - 297; y >= 0; y -= 297) {
        l.push_back({m, y, 5, y});
        l.push_back({W - m, y, W - 5, y});
      }
    } else {
      const double S = faltbreite > 0 ? faltbreite : W;
      for (double x = S - 297; x >= 0; x -= 297) {
        l.push_back({x, m, x, 5});
        l.push_back({x, H - m, x, H - 5});
      }
    }
  }
  return l;
}

void druckblattrandzeichnen(platform::Canvas& leinwand) {
  using namespace kv::global;
  if (Blattrandanzeige != 1) return;
  const double f = Druckfaktor;
  if (!(f > 0)) return;
  const int32_t stift = randrund(0.25 / f);
  const double m = stift / 2.0 * f;  // half the pen, in mm
  const double W = Zeichnungsbreite, H = Zeichnungshoehe;

  // portrait sheets in a single row of pages fold by the paper's height
  double faltbreite = 0;
  const int32_t dpi = leinwand.deviceCaps(platform::LOGPIXELSX);
  if (Seitenzeilen == 1 && dpi > 0) {
    const double papierhoehe = double(leinwand.deviceCaps(platform::PHYSICALHEIGHT)) / dpi * 25.4;
    if (W + 50 > papierhoehe) faltbreite = papierhoehe;
  }

  const int32_t randx = randrund(Druckrandx / f), randy = randrund(Druckrandy / f);
  auto px = [&](double p) { return randrund(p / f) - Seitenversatzx - randx; };
  auto py = [&](double p) { return randrund(p / f) - Seitenversatzy - randy; };

  leinwand.setPen(platform::Pen{platform::clBlack, std::max(stift, 1)});
  for (const Randlinie& r : blattrandlinien(W, H, Blattbreite, Blatthoehe, Heftrandlinks != 0, m, faltbreite)) {
    leinwand.moveTo(px(r.x1), py(r.y1));
    leinwand.lineTo(px(r.x2), py(r.y2));
  }
}

}  // namespace kv::render
