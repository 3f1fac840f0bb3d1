#include "properties/linestyles/linienini.h"

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/benutzereinheiten.h"
#include "core/einstellungen.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/benutzerdaten.h"
#include "platform/inifile.h"
#include "render/linienrenderer.h"

namespace kv::properties {

namespace {

constexpr const char* kVorgabeabstand = "2,00;3,00;4,00;5,00;6,00;7,00;";
// Longest value taken from the file.
constexpr double kGroessteslaenge = 1e6;

// The entries of a ";"-terminated list; a last single character without ";"
// is no entry, as the settings lists have always been read.
std::vector<std::string> listenstuecke(const std::string& text) {
  std::vector<std::string> stuecke;
  size_t a = 0;
  while (text.size() - a > 1) {
    const size_t p = text.find(';', a);
    if (p == std::string::npos) {
      stuecke.push_back(text.substr(a));
      break;
    }
    stuecke.push_back(text.substr(a, p - a));
    a = p + 1;
  }
  return stuecke;
}

// Reads a value list over the working values; false (the values unchanged)
// for an entry that is no number or no usable length.
bool abstandlesen(const std::string& text, std::array<double, 6>& werte) {
  std::array<double, 6> neu = werte;
  size_t i = 0;
  try {
    for (const std::string& s : listenstuecke(text)) {
      if (i >= neu.size()) break;
      neu[i++] = core::zahlauslesen(s);
    }
  } catch (const core::Konvertierungsfehler&) {
    return false;
  }
  for (double w : neu)
    if (!std::isfinite(w) || w < 0 || w > kGroessteslaenge) return false;
  werte = neu;
  return true;
}

std::string wert(const platform::IniDocument& ini, const std::string& abschnitt, const std::string& schluessel,
                 const std::string& vorgabe) {
  std::string w;
  return ini.value(abschnitt, schluessel, w) ? w : vorgabe;
}

}  // namespace

bool linieninilesen(std::string_view inhalt) {
  using namespace kv::global;
  const platform::IniDocument ini(inhalt);
  if (wert(ini, "Linien", "Version", "keine Version") != "1.03") return false;

  const std::vector<std::string> namen = ini.keys("Namen");
  if (namen.empty() || namen.size() > 20) return true;

  // The working values carry over from pattern to pattern: a shorter list
  // keeps the later values of the pattern before.
  std::array<double, 6> werte{};
  for (size_t i = 1; i <= namen.size(); ++i) {
    const std::string& name = namen[i - 1];
    Selbstdefiniertnamen[i] = name;
    if (!abstandlesen(wert(ini, name, "Abstand", kVorgabeabstand), werte)) abstandlesen(kVorgabeabstand, werte);
    double summe = 0;
    for (size_t j = 1; j <= 6; ++j) {
      const double wertj = std::nearbyint(werte[j - 1]);
      Linienstildaten[i + 11][j] = wertj;
      summe += wertj;
    }
    Linienstilperiode[i + 11].summe = std::nearbyint(summe);
    Linienstilperiode[i + 11].anzahl = 6;
    int32_t dxf = 0;
    if (!core::ganzzahlversuchen(wert(ini, name, "DXF", "0"), dxf) || dxf < 0 || dxf > 255) dxf = 0;
    LinienstilDXF[i] = static_cast<uint8_t>(dxf);
  }
  return true;
}

bool linieninilesen(const platform::UserData& daten) {
  using namespace kv::global;
  const std::string datei = daten.readPath("Linien.ini");
  if (datei.empty()) {
    Linienstildatei = 0;
    return false;
  }
  Linienstildatei = 1;
  std::ifstream f(datei, std::ios::binary);
  const std::string inhalt((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return linieninilesen(inhalt);
}

bool linieninilesen() { return linieninilesen(platform::userData()); }

}  // namespace kv::properties
