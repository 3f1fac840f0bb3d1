#include "app/einstellungen_struktur.h"

#include <algorithm>
#include <cmath>

#include "core/benutzereinheiten.h"
#include "core/zahlformat.h"
#include "platform/graphics.h"

namespace kv::app {

std::string Einstellungen::text(const std::string& abschnitt, const std::string& schluessel,
                                const std::string& vorgabe) const {
  return ini_.ReadString(abschnitt, schluessel, vorgabe);
}

int32_t Einstellungen::ganzzahl(const std::string& abschnitt, const std::string& schluessel, int32_t vorgabe,
                                int32_t min, int32_t max) const {
  int32_t wert;
  if (!core::ganzzahlversuchen(ini_.ReadString(abschnitt, schluessel, {}), wert)) return vorgabe;
  return wert < min || wert > max ? vorgabe : wert;
}

bool Einstellungen::schalter(const std::string& abschnitt, const std::string& schluessel, bool vorgabe) const {
  int32_t wert;
  return core::ganzzahlversuchen(ini_.ReadString(abschnitt, schluessel, {}), wert) ? wert != 0 : vorgabe;
}

bool Einstellungen::gelesenezahl(const std::string& abschnitt, const std::string& schluessel, double& wert) const {
  // A unique default tells a missing key from an empty one (which is 0).
  static const std::string fehlt = "\x01" "fehlt" "\x01";
  const std::string t = ini_.ReadString(abschnitt, schluessel, fehlt);
  if (t == fehlt) return false;
  try {
    wert = core::zahlauslesen(t);
  } catch (const core::Konvertierungsfehler&) {
    return false;  // no number, also one beyond the double range ("1e999")
  }
  return !std::isnan(wert);
}

double Einstellungen::zahl(const std::string& abschnitt, const std::string& schluessel, double vorgabe, double min,
                           double max) const {
  double wert;
  if (!gelesenezahl(abschnitt, schluessel, wert) || !std::isfinite(wert) || wert < min || wert > max) return vorgabe;
  return wert;
}

double Einstellungen::feldzahl(const std::string& abschnitt, const std::string& schluessel, double vorgabe,
                               double min, double max) const {
  double wert;
  if (!gelesenezahl(abschnitt, schluessel, wert)) return vorgabe;
  return std::clamp(wert, min, max);
}

int32_t Einstellungen::farbe(const std::string& abschnitt, const std::string& schluessel, int32_t vorgabe) const {
  return ganzzahl(abschnitt, schluessel, vorgabe, 0, 0xFFFFFF);
}

bool Einstellungen::schreibetext(const std::string& abschnitt, const std::string& schluessel,
                                 const std::string& wert) {
  return ini_.WriteString(abschnitt, schluessel, wert);
}

bool Einstellungen::schreibeganzzahl(const std::string& abschnitt, const std::string& schluessel, int32_t wert) {
  return ini_.WriteString(abschnitt, schluessel, std::to_string(wert));
}

bool Einstellungen::schreibeschalter(const std::string& abschnitt, const std::string& schluessel, bool wert) {
  return ini_.WriteString(abschnitt, schluessel, wert ? "1" : "0");
}

bool Einstellungen::schreibezahl(const std::string& abschnitt, const std::string& schluessel, double wert) {
  return ini_.WriteString(abschnitt, schluessel, einstellungszahltext(wert));
}

bool Einstellungen::schreibefarbe(const std::string& abschnitt, const std::string& schluessel, int32_t wert) {
  const auto rgb = platform::colorToRGB(static_cast<platform::Color>(wert));
  return ini_.WriteString(abschnitt, schluessel, std::to_string(rgb));
}

std::string einstellungszahltext(double wert) { return core::zahlallgemein(wert, 15, 0); }

}  // namespace kv::app
