#include "app/linienini.h"

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "app/einstellungen_struktur.h"
#include "app/einstellungsdatei.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/benutzerdaten.h"

namespace kv::app {

namespace {

constexpr const char* kVorgabeabstand = "2,00;3,00;4,00;5,00;6,00;7,00;";
// Longest segment taken from the file.
constexpr double kGroessteslaenge = 1e6;

// Reads a segment list over the working values; false (the values unchanged)
// for a value that is no number or no usable length.
bool abstandlesen(const std::string& text, std::array<double, 6>& werte) {
  std::array<double, 6> neu = werte;
  try {
    inilistezuzahlen(text, neu);
  } catch (const core::Konvertierungsfehler&) {
    return false;
  }
  for (double w : neu)
    if (!std::isfinite(w) || w < 0 || w > kGroessteslaenge) return false;
  werte = neu;
  return true;
}

}  // namespace

bool linienstilelesen(const platform::UserData& daten) {
  using namespace kv::global;
  const std::string datei = daten.readPath("Linien.ini");
  if (datei.empty()) {
    Linienstildatei = 0;
    return false;
  }
  Linienstildatei = 1;
  if (!iniversionpruefen(datei, "Linien", "Version", "1.03")) return false;

  const Einstellungen ini(datei);
  const std::vector<std::string> namen = ini.datei().ReadSection("Namen");
  if (namen.empty() || namen.size() > 20) return true;

  // The working values carry over from style to style: a shorter list keeps
  // the later segments of the style before.
  std::array<double, 6> werte{};
  for (size_t i = 1; i <= namen.size(); ++i) {
    const std::string& name = namen[i - 1];
    Linienstilnamen[i] = name;
    if (!abstandlesen(ini.text(name, "Abstand", kVorgabeabstand), werte)) abstandlesen(kVorgabeabstand, werte);
    double summe = 0;
    for (size_t j = 1; j <= 6; ++j) {
      const double segment = std::nearbyint(werte[j - 1]);
      Linienstildaten[i + 11][j] = segment;
      summe += segment;
    }
    Linienmusterlaengen[i + 11].summe = std::nearbyint(summe);
    Linienmusterlaengen[i + 11].anzahl = 6;
    LinienstilDXF[i] = static_cast<uint8_t>(ini.ganzzahl(name, "DXF", 0, 0, 255));
  }
  return true;
}

bool linienstilelesen() { return linienstilelesen(platform::userData()); }

}  // namespace kv::app
