#include "render/trigonometrie.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/global.h"
#include "render/schrift.h"

namespace kv::render {

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;
// Beyond this magnitude the sine of the processor gives up; such angles read 0.
constexpr long double Trigonometriegrenze = 9223372036854775808.0L;  // 2^63

// Degrees to radians. The product is formed in extended precision and kept as a
// double, so 90 degrees gives cos = 6.1e-17, not 0 (callers rely on the usual
// double values).
double bogenmass(float winkel) { return static_cast<double>(static_cast<long double>(winkel) * (Pi / 180.0L)); }

// Format code character of a text: "0".."9" give 0..9, other characters their
// code minus 55 ("A" = 10); results below 10 that are no digits and above 128 give 0.
int32_t formatcodelesen(const std::string& formate, size_t pos) {
  if (pos >= formate.size()) return 0;
  const unsigned char c = static_cast<unsigned char>(formate[pos]);
  if (c >= '0' && c <= '9') return c - '0';
  const int32_t wert = static_cast<int32_t>(c) - 55;
  if (wert < 10 || wert > 128) return 0;
  return wert;
}

// Length in bytes of the UTF-8 character that starts with byte c.
size_t zeichenlaenge(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 1;  // stray continuation byte: one character of its own
}

size_t zeichenanzahl(const std::string& text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); i += zeichenlaenge(static_cast<unsigned char>(text[i]))) ++n;
  return n;
}

Textmessung standardmessung() {
  Textmessung m;
  m.breite = [](platform::Canvas*, const platform::LogFont& schrift, const std::string& text) {
    return standardtextbreite(schrift, text);
  };
  m.textfarbe = [](platform::Canvas*, int32_t) {};
  return m;
}

Textmessung& installiertemessung() {
  static Textmessung messung = standardmessung();
  return messung;
}

}  // namespace

double sinusgrad(float winkel) {
  const long double b = static_cast<long double>(bogenmass(winkel));
  if (std::fabs(b) >= Trigonometriegrenze) return 0.0;
  return static_cast<double>(std::sin(b));
}

double cosinusgrad(float winkel) {
  const long double b = static_cast<long double>(bogenmass(winkel));
  if (std::fabs(b) >= Trigonometriegrenze) return 0.0;
  return static_cast<double>(std::cos(b));
}

Textmessung& textmessung() { return installiertemessung(); }

void textmessungzuruecksetzen() { installiertemessung() = standardmessung(); }

int32_t standardtextbreite(const platform::LogFont& schrift, const std::string& text) {
  const double h = std::fabs(static_cast<double>(schrift.lfHeight));
  const double vorschub = std::nearbyint(h * (schrift.lfWeight >= platform::FW_BOLD ? 0.6 : 0.5));
  return static_cast<int32_t>(vorschub * static_cast<double>(zeichenanzahl(text)));
}

int32_t textzeilenbreite(platform::Canvas* leinwand, int32_t zeile, const std::string& schriftname,
                         int32_t hoehe, int32_t escapement) {
  if (zeile < 1 || zeile >= static_cast<int32_t>(global::Textzeilen.size())) return 0;
  const std::string& text = global::Textzeilen[zeile];
  const std::string& formate = global::Textformate[zeile];
  Textmessung& messung = textmessung();

  // measured at 20 times the height for precision
  const int32_t h = hoehe * 20;
  double summe = 0;
  std::string lauf;
  int32_t format = -1;  // none yet: the first character starts a run
  platform::LogFont schrift{};
  size_t zeichen = 0;  // index of the character, also into the format string
  for (size_t i = 0; i < text.size(); ++zeichen) {
    const size_t laenge = std::min(zeichenlaenge(static_cast<unsigned char>(text[i])), text.size() - i);
    const int32_t bits = formatcodelesen(formate, zeichen);
    if (bits != format) {
      if (!lauf.empty()) summe += messung.breite(leinwand, schrift, lauf);
      logfontfuellen(h, 0, escapement, (bits & 1) ? 1 : 0, (bits & 2) ? 1 : 0, (bits & 4) ? 1 : 0,
                     (bits & 8) ? 1 : 0, schriftname);
      schrift = global::Schriftdaten;
      messung.textfarbe(leinwand, global::Objektfarbe);
      lauf.clear();
      format = bits;
    }
    if (text[i] != '\r') lauf.append(text, i, laenge);
    i += laenge;
  }
  if (!lauf.empty()) summe += messung.breite(leinwand, schrift, lauf);
  return static_cast<int32_t>(std::nearbyint(summe / 20.0));
}

}  // namespace kv::render
