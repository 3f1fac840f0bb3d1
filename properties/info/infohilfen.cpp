#include "properties/info/infohilfen.h"

#include <algorithm>
#include <cmath>

#include "core/benutzereinheiten.h"
#include "core/global.h"
#include "core/zahlfelder.h"
#include "core/zahlformat.h"
#include "core/dienste.h"
#include "properties/info/infodialoge.h"

namespace kv::properties {

using namespace kv::global;

bool zahl(const std::string& text, double& wert) {
  std::string t = text;
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.empty()) return false;
  long double v = 0;
  if (core::zahlversuchen(t, v, '.') || core::zahlversuchen(t, v, ',')) {
    if (!std::isfinite(double(v))) return false;
    wert = double(v);
    return true;
  }
  return false;
}

void umwandlungsfehler(const std::string& text) {
  core::dienstaufrufen(infobearbeitung().fehlermeldung, "'" + text + "' ist kein gültiger Gleitkommawert");
}

bool zahlodermeldung(const std::string& text, double& wert) {
  if (zahl(text, wert)) return true;
  umwandlungsfehler(text);
  return false;
}

double spinwert(const std::string& text, double unten, double oben) {
  double v;
  if (!zahl(text, v)) return unten;
  if (unten != 0 || oben != 0) v = std::clamp(v, unten, oben);
  return v;
}

std::string ztext(double z) {
  if (!(std::fabs(z) > 1e-6) || !std::isfinite(z)) return {};
  std::string t;
  try {
    core::laengeformatieren(z, t);
  } catch (...) {
    return {};
  }
  return t;
}

std::vector<std::string> unterebenenliste() {
  std::vector<std::string> namen;
  const uint8_t ebene = aktuellesPlanteil;
  for (int32_t f = 1; f <= 250; ++f) {
    if (Folienname[ebene][size_t(f)].empty()) break;
    namen.push_back(Folienname[ebene][size_t(f)]);
  }
  return namen;
}

}  // namespace kv::properties
