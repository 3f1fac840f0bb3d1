/*
 * Fills the global pattern tables with defaults, reads and writes them as line-based KLM text, and
 * converts style codes to table rows and list entries. Loading works in layers, each overwriting
 * the one before: built-in values, then "Linien.ini", then "standard.klm". Simple pattern k uses
 * row 11 + k of the dash tables, and complex pattern k the same row of the flag table.
 * Linienmusternamen holds the complex names at 0 to 19 and the simple ones at 20 to 39. klmlesen
 * and klmtext must keep the same line order, since the text carries no field names.
 */
#include "properties/linestyles/linienmuster.h"

#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "core/einstellungen.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/benutzerdaten.h"
#include "properties/textdateien.h"
#include "properties/linestyles/linien_unit.h"
#include "properties/linestyles/linienini.h"
#include "properties/linestyles/stildatei.h"
#include "render/linienrenderer.h"

namespace kv::properties {

using namespace kv::global;

namespace {

// Built-in dash patterns of the codes 2..9, in multiples of the pen width.
const std::array<std::vector<double>, 10> kEingebaut = {{
    {},
    {},
    {8, 6},
    {4, 3},
    {0, 4},
    {12, 9},
    {4, 3, 1, 3},
    {8, 6, 1, 6},
    {4, 6, 1, 6, 1, 6},
    {8, 9, 1, 9, 1, 9},
}};

// The lines of a text, each without its line end (LF or CR LF).
class Zeilen {
 public:
  explicit Zeilen(std::string_view t) : text_(t) {}
  bool naechste(std::string& zeile) {
    if (!naechstezeile(text_, pos_, zeile)) return false;
    // Counts only lines really read, so the error texts name the last line that was there.
    ++nummer_;
    return true;
  }
  int nummer() const { return nummer_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int nummer_ = 0;
};

// A decimal number with "," or "." as separator; false for anything else
// (an empty line too) and for values that are not finite doubles.
bool zahllesen(const std::string& text, double& wert) {
  if (text.empty()) return false;
  std::string t = text;
  for (char& c : t)
    if (c == ',') c = '.';
  long double w;
  if (!core::zahlversuchen(t, w, '.')) return false;
  // A long double may be finite and still exceed the double range, hence the test after narrowing;
  // wert is written only on success.
  if (!std::isfinite(double(w))) return false;
  wert = double(w);
  return true;
}

// A decimal integer (blanks around it allowed, optional sign).
bool ganzzahllesen(const std::string& text, int32_t& wert) { return core::ganzzahlversuchen(text, wert); }

// The value of the line's leading digits (0 without any), as its low byte.
uint8_t fuehrendeziffern(const std::string& text) {
  uint32_t wert = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // Masking at each digit prevents overflow and still gives the value modulo 256: "300" becomes
    // 44, and "12x" gives 12.
    wert = (wert * 10 + uint32_t(c - '0')) & 0xFF;
  }
  return uint8_t(wert);
}

bool istfalse(const std::string& text) {
  if (text.size() != 5) return false;
  static const char* gross = "FALSE";
  for (size_t i = 0; i < 5; ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != gross[i]) return false;
  return true;
}

// The shortest general form that reads back as the same value.
std::string kurzform(double wert, bool einfach) {
  // Tries one digit more each time until the text reads back equal; 17 digits are enough for every
  // double. For section lengths the comparison is made as float, so 0.1f ends at one digit instead
  // of spelling out its double expansion.
  for (int stellen = 1; stellen <= 17; ++stellen) {
    const std::string s = core::zahlallgemein(wert, stellen);
    double zurueck;
    if (!zahllesen(s, zurueck)) continue;
    if (einfach ? float(zurueck) == float(wert) : zurueck == wert) return s;
  }
  return core::zahlallgemein(wert, 17);
}

std::string einzeilig(std::string text) {
  // A line break inside a name would shift every line after it when the text is read back.
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

std::string ende(const Zeilen& z) {
  return "Die Linienmusterdatei ist unvollständig: sie endet nach Zeile " + std::to_string(z.nummer()) + ".";
}

std::string keinezahl(const Zeilen& z, const std::string& zeile) {
  // A long line is shown by its first 40 bytes and an ellipsis.
  std::string gezeigt = zeile;
  if (gezeigt.size() > 40) {
    gezeigt.resize(40);
    gezeigt += "…";
  }
  return "Die Linienmusterdatei ist beschädigt: Zeile " + std::to_string(z.nummer()) + " („" + gezeigt +
         "“) enthält keine gültige Zahl.";
}

}  // namespace

int32_t linienstilzeile(int32_t code) {
  if (code >= 2 && code <= 9) return code;
  // Code 75 gives row 16, the row of simple pattern 5; 0 means the code has no dash row.
  if (code >= 71 && code <= 90) return code - 59;
  return 0;
}

void linienmusterzuruecksetzen() {
  Zeichenlinienstil = 1;
  for (int32_t code = 2; code <= 9; ++code) {
    const auto& werte = kEingebaut[size_t(code)];
    double summe = 0;
    for (size_t j = 1; j <= 12; ++j) {
      // The places behind a short pattern are zeroed so that no older values remain. Code 6 gets
      // 4, 3, 1, 3, then eight zeros, with sum 11 and count 4.
      const double w = j <= werte.size() ? werte[j - 1] : 0;
      Linienstildaten[size_t(code)][j] = w;
      summe += w;
    }
    Linienstilperiode[size_t(code)] = {summe, double(werte.size())};
  }
  for (size_t k = 1; k <= 20; ++k) {
    for (size_t j = 1; j <= 12; ++j) Linienstildaten[11 + k][j] = j <= 6 ? 2 : 0;
    // Six values of 2 make the sum 12; sum and count must match the row above.
    Linienstilperiode[11 + k] = {12, 6};
    Selbstdefiniertnamen[k] = "Selbstdefiniert " + std::to_string(k);
  }
}

namespace {

void namenundkomplexezuruecksetzen() {
  for (size_t k = 1; k <= 20; ++k) {
    Linienmusternamen[k - 1] = "Komplexes Muster " + std::to_string(k);
    Linienmusternamen[19 + k] = "Einfaches Muster " + std::to_string(k);
    Festeabschnittslaenge[k] = 0;
    Abschnittslaenge[k] = 1.0f;
    for (size_t j = 1; j <= 12; ++j) Linienstilflags[11 + k][j] = 0;
  }
}

}  // namespace

void linienmusterladen(const platform::UserData& daten) {
  // The defaults come first because a missing or rejected "Linien.ini" leaves the tables as they
  // are. The pictures are rendered last, from the final values, and only if the dialog already
  // exists.
  linienmusterzuruecksetzen();
  linieninilesen(daten);
  namenundkomplexezuruecksetzen();
  const std::string datei = daten.readPath("standard.klm");
  if (!datei.empty()) klmdateilesen(datei, Klmmodus::Start);
  if (linien_form) linien_form->RenderLines();
}

void linienmusterladen() { linienmusterladen(platform::userData()); }

Klmergebnis klmlesen(std::string_view inhalt, Klmmodus modus) {
  Klmergebnis erg;
  Zeilen z(inhalt);
  std::string zeile;
  if (!z.naechste(zeile) || zeile != "KLM") {
    erg.fehler = "Die Datei ist keine Linienmusterdatei: die erste Zeile lautet nicht „KLM“.";
    return erg;
  }
  erg.kopf = true;

  // Complex patterns: name, fixed-length flag, length, twelve element codes.
  for (size_t k = 1; k <= 20; ++k) {
    std::string name, flag, laenge;
    if (!z.naechste(name) || !z.naechste(flag) || !z.naechste(laenge)) {
      erg.fehler = ende(z);
      return erg;
    }
    double l;
    // Only lengths a 32-bit float holds (up to the rounding bound of its largest value).
    const bool lzahl = zahllesen(laenge, l) && std::fabs(l) <= 3.4028235677973366e38;
    // Only Klmmodus::Laden stops at an unusable length; otherwise the pattern keeps its present
    // length and the rest of it is still taken.
    if (!lzahl && modus == Klmmodus::Laden) {
      erg.fehler = keinezahl(z, laenge);
      return erg;
    }
    std::array<uint8_t, 12> codes{};
    for (auto& c : codes) {
      if (!z.naechste(zeile)) {
        erg.fehler = ende(z);
        return erg;
      }
      c = fuehrendeziffern(zeile);
    }
    // The tables change only once all lines of this pattern are read; patterns before a later
    // fault stay taken over, so callers must look at the result.
    Linienmusternamen[k - 1] = name;
    // Anything but "FALSE" in upper or lower case, even an empty line, means a fixed length.
    Festeabschnittslaenge[k] = istfalse(flag) ? 0 : 1;
    if (lzahl) Abschnittslaenge[k] = float(l);
    for (size_t j = 1; j <= 12; ++j) Linienstilflags[11 + k][j] = codes[j - 1];
  }

  // Simple patterns: name, sum, count, twelve values.
  for (size_t k = 1; k <= 20; ++k) {
    std::string name;
    std::array<double, 14> werte{};
    if (!z.naechste(name)) {
      erg.fehler = ende(z);
      return erg;
    }
    for (double& w : werte) {
      if (!z.naechste(zeile)) {
        erg.fehler = ende(z);
        return erg;
      }
      if (!zahllesen(zeile, w)) {
        erg.fehler = keinezahl(z, zeile);
        return erg;
      }
    }
    Linienmusternamen[19 + k] = name;
    Linienstilperiode[11 + k] = {werte[0], werte[1]};
    // Sum and count occupy werte[0] and werte[1], so value j stands at j + 1. The sum is taken
    // from the file and not added up again.
    for (size_t j = 1; j <= 12; ++j) Linienstildaten[11 + k][j] = werte[j + 1];
  }

  // DXF choices of the simple patterns.
  for (size_t k = 1; k <= 20; ++k) {
    int32_t w;
    if (!z.naechste(zeile)) {
      erg.fehler = ende(z);
      return erg;
    }
    if (!ganzzahllesen(zeile, w)) {
      erg.fehler = keinezahl(z, zeile);
      return erg;
    }
    // Keeps the low byte: 300 is stored as 44, -1 as 255.
    LinienstilDXF[k] = uint8_t(w & 0xFF);
  }
  erg.vollstaendig = true;
  return erg;
}

Klmergebnis klmdateilesen(const std::string& pfad, Klmmodus modus) {
  std::string inhalt;
  if (!stildateilesen(pfad, inhalt)) {
    Klmergebnis erg;
    erg.fehler = "Die Linienmusterdatei „" + pfad + "“ kann nicht gelesen werden.";
    return erg;
  }
  return klmlesen(inhalt, modus);
}

std::string klmtext() {
  std::string t;
  auto zeile = [&t](const std::string& s) {
    t += s;
    t += "\r\n";
  };
  zeile("KLM");
  // Each pattern of either kind takes 15 lines, so the whole text has 1 + 300 + 300 + 20 = 621
  // lines.
  for (size_t k = 1; k <= 20; ++k) {
    zeile(einzeilig(Linienmusternamen[k - 1]));
    zeile(Festeabschnittslaenge[k] != 0 ? "TRUE" : "FALSE");
    zeile(kurzform(Abschnittslaenge[k], true));
    for (size_t j = 1; j <= 12; ++j) zeile(std::to_string(Linienstilflags[11 + k][j]));
  }
  for (size_t k = 1; k <= 20; ++k) {
    zeile(einzeilig(Linienmusternamen[19 + k]));
    zeile(kurzform(Linienstilperiode[11 + k].summe, false));
    zeile(kurzform(Linienstilperiode[11 + k].anzahl, false));
    for (size_t j = 1; j <= 12; ++j) zeile(kurzform(Linienstildaten[11 + k][j], false));
  }
  for (size_t k = 1; k <= 20; ++k) zeile(std::to_string(LinienstilDXF[k]));
  return t;
}

bool klmdateischreiben(const std::string& pfad, std::string* fehler) {
  return stildateischreiben(pfad, klmtext(), fehler);
}

int32_t linienstilcode(int32_t eintrag) {
  if (eintrag < 0) return 0;
  if (eintrag <= 30) return eintrag + 1;
  // Entries 31 to 79 stand for codes 71 to 119, entries 80 and 81 for 41 and 42, and entry 82 goes
  // on with 120.
  if (eintrag <= 79) return eintrag + 40;
  if (eintrag == 80) return 41;
  if (eintrag == 81) return 42;
  return eintrag + 38;
}

int32_t linienstileintrag(int32_t code) {
  if (code <= 0) return -1;
  if (code <= 31) return code - 1;
  // Must precede the general range below, which would turn code 41 into entry 1 instead of 80.
  // Codes produced by linienstilcode lead back to their entry, such as 75 to 35.
  if (code == 41 || code == 42) return code + 39;
  if (code <= 119) return code >= 40 ? code - 40 : -1;
  return code - 38;
}

}  // namespace kv::properties
