#pragma once
// What all settings groups share: the settings file opened by one routine,
// the value forms with their defaults and allowed ranges, and the calling
// pattern (no file name: nothing happens and the routine returns false).
//
// Reading never fails: a missing key, a value of the wrong form (a word for a
// number, binary junk, an empty integer), a number beyond its type or outside
// the range the setting may take gives the key's default. So one damaged
// value costs only itself, never the keys or groups read after it.
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "app/einstellungsdatei.h"
#include "platform/inifile.h"

namespace kv::app {

class Einstellungen {
 public:
  explicit Einstellungen(std::string dateiname) : ini_(std::move(dateiname)) {}

  // ---- reading

  // The text as stored; a missing key gives `vorgabe`.
  std::string text(const std::string& abschnitt, const std::string& schluessel,
                   const std::string& vorgabe = {}) const;
  // A decimal integer in [min, max]; anything else gives `vorgabe`.
  int32_t ganzzahl(const std::string& abschnitt, const std::string& schluessel, int32_t vorgabe,
                   int32_t min = std::numeric_limits<int32_t>::min(),
                   int32_t max = std::numeric_limits<int32_t>::max()) const;
  // Stored as an integer: 0 is false, any other integer true; anything else
  // (a missing key, "true" as a word) gives `vorgabe`.
  bool schalter(const std::string& abschnitt, const std::string& schluessel, bool vorgabe) const;
  // A number with "." or "," as decimal separator, whatever the user's
  // separator is; an empty text is 0. Not a number, not finite or outside
  // [min, max]: `vorgabe`.
  double zahl(const std::string& abschnitt, const std::string& schluessel, double vorgabe,
              double min = std::numeric_limits<double>::lowest(),
              double max = std::numeric_limits<double>::max()) const;
  // The value of a number field with a range: a number beyond [min, max]
  // becomes the nearest one the field takes, so that the field shows what the
  // tool uses; not a number (nor one beyond the double range) gives `vorgabe`.
  double feldzahl(const std::string& abschnitt, const std::string& schluessel, double vorgabe, double min,
                  double max) const;
  // An RGB colour as a decimal integer (red in the low byte); a value outside
  // 0..0xFFFFFF gives `vorgabe`.
  int32_t farbe(const std::string& abschnitt, const std::string& schluessel, int32_t vorgabe) const;

  // ---- writing; false when the value did not reach the file

  bool schreibetext(const std::string& abschnitt, const std::string& schluessel, const std::string& wert);
  // Decimal.
  bool schreibeganzzahl(const std::string& abschnitt, const std::string& schluessel, int32_t wert);
  // "1" or "0".
  bool schreibeschalter(const std::string& abschnitt, const std::string& schluessel, bool wert);
  // General number form (up to 15 significant digits, the user's separator).
  bool schreibezahl(const std::string& abschnitt, const std::string& schluessel, double wert);
  // RGB as a decimal integer; a system colour is resolved to its RGB value.
  bool schreibefarbe(const std::string& abschnitt, const std::string& schluessel, int32_t wert);

  platform::IniFile& datei() { return ini_; }
  const platform::IniFile& datei() const { return ini_; }

 private:
  // The key's number (German or English decimal sign); false where the key
  // is missing or holds no number.
  bool gelesenezahl(const std::string& abschnitt, const std::string& schluessel, double& wert) const;
  platform::IniFile ini_;
};

// The number text of the settings file (general form, the user's separator).
std::string einstellungszahltext(double wert);

// Runs a reader on the settings file named by inidateiname(): false at once
// (nothing read) when there is no name, otherwise true.
template <class Leser>
bool einstellungsgruppelesen(Leser&& leser) {
  const std::string name = inidateiname();
  if (name.empty()) return false;
  Einstellungen ini(name);
  std::forward<Leser>(leser)(static_cast<const Einstellungen&>(ini));
  return true;
}

// Runs a writer on the settings file: false when there is no name; every
// failure while writing is swallowed (the keys written before it stay
// written) and the result is true.
template <class Schreiber>
bool einstellungsgruppeschreiben(Schreiber&& schreiber) {
  const std::string name = inidateiname();
  if (name.empty()) return false;
  try {
    Einstellungen ini(name);
    std::forward<Schreiber>(schreiber)(ini);
  } catch (...) {
  }
  return true;
}

}  // namespace kv::app
