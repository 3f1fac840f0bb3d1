#pragma once
// Numbers as texts: the user's decimal separator, the standard conversions
// (text -> number with that separator only) and the general and fixed number
// formats. Nothing here depends on the C locale.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kv::core {

// Raised by the standard conversions for a text that is no number.
class Konvertierungsfehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user's decimal separator ("," or "."), taken from the environment's
// number locale on first use.
char dezimaltrennzeichen();
// Sets it (start-up, tests).
void setzedezimaltrennzeichen(char trenner);

// A number field's text as the number routines take it: "," or "." typed or
// shown becomes the user's separator.
std::string zahleingabe(std::string text);

// Standard conversion of a decimal number: blanks around it, an optional
// sign, digits with at most one separator `trenner` (at least one digit),
// an optional exponent "E"/"e" with sign and digits. False for anything else
// and for values beyond the extended range.
bool zahlversuchen(std::string_view text, long double& wert, char trenner);
inline bool zahlversuchen(std::string_view text, long double& wert) {
  return zahlversuchen(text, wert, dezimaltrennzeichen());
}
// The same, raising Konvertierungsfehler. Values beyond the double range fail too.
double standardzahl(std::string_view text);

// Standard conversion of an integer (leading blanks, sign, decimal digits,
// 32-bit range); raises Konvertierungsfehler.
bool ganzzahlversuchen(std::string_view text, int32_t& wert);
int32_t standardganzzahl(std::string_view text);

// General format: at most `stellen` significant digits, trailing zeros
// dropped; plain notation from 0.00001 up to `stellen` digits before the
// point, scientific otherwise ("1,5E20", "1E-07" with `exponentstellen` 2).
std::string zahlallgemein(long double wert, int stellen, int exponentstellen, char trenner);
inline std::string zahlallgemein(long double wert, int stellen = 15, int exponentstellen = 0) {
  return zahlallgemein(wert, stellen, exponentstellen, dezimaltrennzeichen());
}

// Fixed format: `nachkomma` decimals, the value held to `stellen`
// significant digits (zeros fill up); a value with more than `stellen`
// digits before the point falls back to the general format.
std::string zahlfest(long double wert, int stellen, int nachkomma, char trenner);
inline std::string zahlfest(long double wert, int stellen, int nachkomma) {
  return zahlfest(wert, stellen, nachkomma, dezimaltrennzeichen());
}

}  // namespace kv::core
