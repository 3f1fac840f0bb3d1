/*
 * Converts between program values and the single text lines of a VAZ file, in both directions. The
 * writing helpers turn a value into line text, which Vazschreiber appends with CR LF; the reading
 * helpers parse one line and report a failed conversion through their result. Vazzeilenleser walks
 * over bytes it does not own, so these must outlive it, and its raw lines are views into them.
 */
#include "files/vazformat.h"

#include <cmath>
#include <limits>

#include "core/zahlformat.h"
#include "files/zahltext.h"
#include "platform/codepage.h"

namespace kv::files {

// Must list the same letters as Vazsatz; the reader passes over a record letter that is missing
// here.
bool vazsatzbekannt(char buchstabe) {
  switch (buchstabe) {
    case 'C': case 'E': case 'H': case 'P': case 'S': case 'L': case 'R':
    case 'W': case 'O': case 'I': case 'B': case 'b': case 'F': case 'f':
    case 'A': case 'a': case 'K': case 'k': case 'M': case 'D': case 'T':
    case 'G': case 'Y': case 'X': case 'V': case 'Z':
      return true;
    default:
      return false;
  }
}

// ------------------------------------------------------------------ writing

std::string vazzahltext(double wert) { return core::zahlallgemein(wert, 15, 0); }

double vazrunden(double wert) {
  if (!std::isfinite(wert)) return wert;
  const double v = wert * VAZkoordinatenfaktor;
  if (!std::isfinite(v) || std::fabs(v) >= 4503599627370496.0) return wert;  // no fraction left
  double r = std::floor(v);
  const double rest = v - r;
  // Halves go to the even neighbour: a scaled 2.5 stays 2, 3.5 becomes 4, and -2.5 has floor -3,
  // which is odd, so it becomes -2.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  return r / VAZkoordinatenfaktor;
}

std::string vazkoordinatentext(double wert) { return vazzahltext(vazrunden(wert)); }

std::string vazganzzahltext(int64_t wert) { return std::to_string(wert); }

std::string vazbooltext(bool wert) { return boolzutext(wert); }

// A plain 0 would be read back as colour 0, hence the special code; 45 becomes -45. The rotation
// must not be negative, or its code would read as a colour.
int32_t vazschraffurcode(int32_t drehung) { return drehung == 0 ? VAZschraffurnull : -drehung; }

std::string vazalphatext(uint8_t transparenz) {
  return std::string(VAZalpha) + std::to_string(unsigned(transparenz));
}

void Vazschreiber::zeile(std::string_view utf8) {
  daten_ += platform::fromUtf8(utf8);
  daten_ += VAZzeilenende;
}

void Vazschreiber::rohzeile(std::string_view ascii) {
  daten_ += ascii;
  daten_ += VAZzeilenende;
}

// ------------------------------------------------------------------ reading

bool vazzahllesen(std::string_view zeile, double& wert) {
  if (zeile.empty()) return false;
  const char trenner = core::dezimaltrennzeichen();
  const char fremd = trenner == ',' ? '.' : ',';
  std::string t(zeile);
  if (auto p = t.find(fremd); p != std::string::npos) t[p] = trenner;
  long double v;
  // Checked in the wider type, so a number beyond the double range fails instead of turning
  // infinite in the cast.
  if (!core::zahlversuchen(t, v, trenner) || !std::isfinite(v) ||
      std::fabs(v) > std::numeric_limits<double>::max())
    return false;
  wert = double(v);
  return true;
}

bool vazganzzahllesen(std::string_view zeile, int32_t& wert) {
  return core::ganzzahlversuchen(zeile, wert);
}

bool vazganzzahlanfang(std::string_view zeile, int32_t& wert) {
  size_t i = 0;
  while (i < zeile.size() && (zeile[i] == ' ' || zeile[i] == '\t')) ++i;
  bool negativ = false;
  if (i < zeile.size() && (zeile[i] == '+' || zeile[i] == '-')) negativ = zeile[i++] == '-';
  const size_t anfang = i;
  int64_t v = 0;
  for (; i < zeile.size() && zeile[i] >= '0' && zeile[i] <= '9'; ++i) {
    v = v * 10 + (zeile[i] - '0');
    // One above the int32 maximum is let through so that -2147483648 still converts; leaving early
    // also keeps v from overflowing on long digit runs.
    if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (i == anfang) return false;
  if (negativ) v = -v;
  // Refuses 2147483648 without a minus sign.
  if (v > std::numeric_limits<int32_t>::max()) return false;
  wert = int32_t(v);
  return true;
}

bool vazboollesen(std::string_view zeile, bool& wert) {
  int32_t v;
  if (!vazganzzahllesen(zeile, v)) return false;
  wert = v != 0;
  return true;
}

void vazfuellzeilelesen(std::string_view zeile, std::string& schraffurname, uint8_t& transparenz) {
  transparenz = 0;
  if (zeile.substr(0, VAZalpha.size()) == VAZalpha) {
    schraffurname.clear();
    int32_t v;
    if (core::ganzzahlversuchen(zeile.substr(VAZalpha.size()), v)) transparenz = uint8_t(v);
    return;
  }
  schraffurname = platform::toUtf8(zeile);
}

std::string_view Vazzeilenleser::roh() {
  if (pos_ >= daten_.size()) {
    ueberende_ = true;
    return {};
  }
  const size_t anfang = pos_;
  size_t i = pos_;
  const size_t n = daten_.size();
  while (i < n && daten_[i] != '\r' && daten_[i] != '\n') ++i;
  size_t laenge = i - anfang;
  if (i < n) {
    pos_ = i + 1;
    // CR LF counts as one line end; otherwise each such pair would yield an extra empty line.
    if (daten_[i] == '\r' && pos_ < n && daten_[pos_] == '\n') ++pos_;
  } else {
    pos_ = n;
  }
  // Cuts only the returned view; pos_ already stands behind the whole line.
  if (laenge > maxzeilenlaenge) laenge = maxzeilenlaenge;
  return daten_.substr(anfang, laenge);
}

std::string Vazzeilenleser::text() { return platform::toUtf8(roh()); }

// Stops before asking past the end, so skipping never sets ueberende_.
void Vazzeilenleser::ueberspringen(int64_t anzahl) {
  for (int64_t k = 0; k < anzahl && !amende(); ++k) roh();
}

}  // namespace kv::files
