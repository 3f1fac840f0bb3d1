#include "core/zahlformat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>

namespace kv::core {

namespace {

char Trenner = 0;

char trennerausumgebung() {
  try {
    char c = std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    return c == ',' ? ',' : '.';
  } catch (...) {
    return '.';
  }
}

bool istdezimalziffer(char c) { return c >= '0' && c <= '9'; }

// Keeps the first `behalten` digits, rounding half away from zero; trailing
// zeros dropped. An empty result means zero.
void ziffernrunden(std::string& ziffern, int& exponent, int behalten) {
  if (behalten < 0) {
    ziffern.clear();
    return;
  }
  if (int(ziffern.size()) > behalten) {
    const bool auf = ziffern[size_t(behalten)] >= '5';
    ziffern.resize(size_t(behalten));
    if (auf) {
      int i = behalten - 1;
      while (i >= 0 && ziffern[size_t(i)] == '9') ziffern[size_t(i--)] = '0';
      if (i >= 0) {
        ++ziffern[size_t(i)];
      } else {
        ziffern = "1" + ziffern;
        ++exponent;
      }
    }
  }
  while (!ziffern.empty() && ziffern.back() == '0') ziffern.pop_back();
}

// Decimal digits of |wert| (finite, non-zero): 18 significant digits of
// the binary value, then rounded half away from zero to `stellen` digits;
// `exponent` is the decimal exponent of the first digit.
// A value that a double holds exactly gets its digits from the double's
// conversion: the same correctly rounded digits, without the formatted
// printing the extended type's conversion goes through.
void ziffernundexponent(long double wert, int stellen, std::string& ziffern, int& exponent) {
  char puffer[160];
  const long double betrag = std::fabs(wert);
  const double doppelt = static_cast<double>(betrag);
  auto r = static_cast<long double>(doppelt) == betrag
               ? std::to_chars(puffer, puffer + sizeof puffer, doppelt, std::chars_format::scientific, 17)
               : std::to_chars(puffer, puffer + sizeof puffer, betrag, std::chars_format::scientific, 17);
  std::string_view s(puffer, r.ptr - puffer);
  auto e = s.find('e');
  ziffern.clear();
  for (char c : s.substr(0, e))
    if (istdezimalziffer(c)) ziffern += c;
  exponent = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), exponent);
  ziffernrunden(ziffern, exponent, stellen);
}

}  // namespace

char dezimaltrennzeichen() {
  if (!Trenner) Trenner = trennerausumgebung();
  return Trenner;
}

void setzedezimaltrennzeichen(char trenner) { Trenner = trenner; }

std::string zahleingabe(std::string text) {
  const char trenner = dezimaltrennzeichen();
  for (char& c : text)
    if (c == ',' || c == '.') c = trenner;
  return text;
}

bool zahlversuchen(std::string_view text, long double& wert, char trenner) {
  size_t a = 0, b = text.size();
  while (a < b && text[a] == ' ') ++a;
  while (b > a && text[b - 1] == ' ') --b;
  std::string norm;
  size_t i = a;
  if (i < b && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') norm += '-';
    ++i;
  }
  int ziffern = 0;
  bool punkt = false;
  for (; i < b; ++i) {
    char c = text[i];
    if (istdezimalziffer(c)) {
      norm += c;
      ++ziffern;
    } else if (c == trenner && !punkt) {
      norm += '.';
      punkt = true;
    } else {
      break;
    }
  }
  if (ziffern == 0) return false;
  if (i < b && (text[i] == 'E' || text[i] == 'e')) {
    norm += 'e';
    ++i;
    if (i < b && (text[i] == '+' || text[i] == '-')) norm += text[i++];
    int expziffern = 0;
    for (; i < b && istdezimalziffer(text[i]); ++i, ++expziffern) norm += text[i];
    if (expziffern == 0) return false;
  }
  if (i != b) return false;
  long double v = 0;
  auto r = std::from_chars(norm.data(), norm.data() + norm.size(), v);
  if (r.ptr != norm.data() + norm.size()) return false;
  if (r.ec == std::errc::result_out_of_range) {
    // Too small for the type: reads as zero; too large: no number.
    size_t e = norm.find('e');
    if (e == std::string::npos || norm[e + 1] != '-') return false;
    v = 0;
  } else if (r.ec != std::errc()) {
    return false;
  }
  if (!std::isfinite(v)) return false;
  wert = v;
  return true;
}

double standardzahl(std::string_view text) {
  long double v;
  if (!zahlversuchen(text, v) || std::fabs(v) > std::numeric_limits<double>::max())
    throw Konvertierungsfehler("'" + std::string(text) + "' ist kein gültiger Gleitkommawert");
  return double(v);
}

bool ganzzahlversuchen(std::string_view text, int32_t& wert) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negativ = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativ = text[i++] == '-';
  if (i == text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (!istdezimalziffer(text[i])) return false;
    v = v * 10 + (text[i] - '0');
    if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (negativ) v = -v;
  if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return false;
  wert = int32_t(v);
  return true;
}

int32_t standardganzzahl(std::string_view text) {
  int32_t v;
  if (!ganzzahlversuchen(text, v))
    throw Konvertierungsfehler("'" + std::string(text) + "' ist kein gültiger ganzzahliger Wert");
  return v;
}

std::string zahlallgemein(long double wert, int stellen, int exponentstellen, char trenner) {
  if (std::isnan(wert)) return "NAN";
  if (std::isinf(wert)) return wert > 0 ? "INF" : "-INF";
  if (wert == 0) return "0";
  if (stellen < 1) stellen = 1;
  if (stellen > 18) stellen = 18;
  std::string ziffern;
  int e;
  ziffernundexponent(wert, stellen, ziffern, e);
  std::string s = wert < 0 ? "-" : "";
  const int n = int(ziffern.size());
  if (e >= -5 && e < stellen) {
    if (e >= 0) {
      for (int k = 0; k <= e; ++k) s += k < n ? ziffern[k] : '0';
      if (n > e + 1) s += trenner + ziffern.substr(e + 1);
    } else {
      s += '0';
      s += trenner;
      s.append(-e - 1, '0');
      s += ziffern;
    }
  } else {
    s += ziffern[0];
    if (n > 1) s += trenner + ziffern.substr(1);
    s += 'E';
    if (e < 0) s += '-';
    std::string ex = std::to_string(std::abs(e));
    if (int(ex.size()) < exponentstellen) ex = std::string(exponentstellen - ex.size(), '0') + ex;
    s += ex;
  }
  return s;
}

std::string zahlfest(long double wert, int stellen, int nachkomma, char trenner) {
  if (!std::isfinite(wert)) return zahlallgemein(wert, stellen, 0, trenner);
  if (stellen < 1) stellen = 1;
  if (stellen > 18) stellen = 18;
  if (nachkomma < 0) nachkomma = 0;
  if (nachkomma > 18) nachkomma = 18;
  std::string ziffern;
  int e = 0;
  if (wert != 0) {
    ziffernundexponent(wert, stellen, ziffern, e);
    if (e >= stellen) return zahlallgemein(wert, stellen, 0, trenner);
    ziffernrunden(ziffern, e, e + 1 + nachkomma);
  }
  // Digit at decimal position p (0 = units, -1 = first decimal ...).
  auto ziffer = [&](int p) {
    const int k = e - p;
    return (k >= 0 && k < int(ziffern.size())) ? ziffern[size_t(k)] : '0';
  };
  std::string s = (wert < 0 && !ziffern.empty()) ? "-" : "";
  for (int p = std::max(e, 0); p >= 0; --p) s += ziffer(p);
  if (nachkomma > 0) {
    s += trenner;
    for (int p = -1; p >= -nachkomma; --p) s += ziffer(p);
  }
  return s;
}

}  // namespace kv::core
