// Text words: joining, character codes, variables named by built texts,
// fixed decimals, substrings, search, length and the number test. Positions
// count characters (not bytes of the UTF-8 form), from 1.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/zahlformat.h"
#include "core/textzuzahl.h"
#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"
#include "macro/makrofehler.h"
#include "macro/maschine.h"
#include "platform/codepage.h"

namespace kv::macro {

namespace {

// Byte offsets of the characters of a UTF-8 text, with the length as the
// last entry; a byte that starts no well-formed sequence counts as one
// character.
std::vector<size_t> zeichengrenzen(const std::string& s) {
  std::vector<size_t> g;
  size_t i = 0;
  while (i < s.size()) {
    g.push_back(i);
    const auto c = static_cast<unsigned char>(s[i]);
    size_t laenge = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + laenge > s.size()) laenge = 1;
    for (size_t k = 1; k < laenge; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        laenge = 1;
        break;
      }
    i += laenge;
  }
  g.push_back(s.size());
  return g;
}

int64_t zeichenanzahl(const std::string& s) { return int64_t(zeichengrenzen(s).size()) - 1; }

// Characters von..von+anzahl-1 (from 1), as the substring words cut them:
// a start below 1 counts as 1, the range is cut at the end.
std::string teiltext(const std::string& s, int64_t von, int64_t anzahl) {
  const auto g = zeichengrenzen(s);
  const int64_t laenge = int64_t(g.size()) - 1;
  if (von < 1) von = 1;
  if (anzahl <= 0 || von > laenge) return {};
  const int64_t bis = std::min(laenge, von - 1 + anzahl);
  return s.substr(g[size_t(von - 1)], g[size_t(bis)] - g[size_t(von - 1)]);
}

void stradd(const std::string&) {
  if (!genugoperanden(2)) return;
  ergebnis(2, operand(2, 0) + operand(2, 1));
}

void straddv(const std::string&) {
  if (!genugoperanden(2)) return;
  std::string text = operand(2, 0) + operand(2, 1);
  for (int32_t i = 0; i < Variablenanzahl && size_t(i) < Variablen.size(); ++i)
    if (kleinbuchstaben(text) == Variablen[size_t(i)].name) text = Variablen[size_t(i)].wert;
  ergebnis(2, std::move(text));
}

void straddasc(const std::string&) {
  if (!genugoperanden(2)) return;
  const int32_t code = ganzzahloperand(2, 1);
  if (code < 0 || code > 255) throw core::Konvertierungsfehler("Zeichencode außerhalb 0..255");
  std::string text = operand(2, 0);
  platform::appendUtf8(text, platform::codePoint(static_cast<unsigned char>(code)));
  ergebnis(2, std::move(text));
}

void format(const std::string&) {
  if (!genugoperanden(2)) return;
  try {
    const double x = zahloperand(2, 0);
    const double n = std::nearbyint(zahloperand(2, 1));
    nimm(1);
    const int nachkomma = n < 0 ? 0 : n > 18 ? 18 : int(n);
    std::string s = core::zahlfest(x, 18, nachkomma, '.');
    const char trenner = core::zahlallgemein(9.9, 15, 0).find(',') != std::string::npos ? ',' : '.';
    if (trenner == ',') {
      if (auto p = s.find('.'); p != std::string::npos) s[p] = ',';
    }
    ergebnis(1, std::move(s));
  } catch (const std::exception&) {
    psfehler(99, laufenderBefehl);
  }
}

void istext(const std::string&) {
  if (!genugoperanden(1)) return;
  const std::string& a = operand(1, 0);
  bool zahl = !a.empty();
  if (zahl) {
    try {
      (void)core::textzuzahl(a);
    } catch (const std::exception&) {
      zahl = false;
    }
  }
  ergebnis(1, wahrheitstext(!zahl));
}

// LEFTSTR, MIDSTR, RIGHTSTR: n operands, the text deepest; a position or count
// that is no integer leaves the text as the result.
template <typename F>
void ausschnitt(int32_t n, F schneiden) {
  if (!genugoperanden(n)) return;
  std::vector<int32_t> zahlen;
  try {
    for (int32_t i = 1; i < n; ++i) zahlen.push_back(ganzzahloperand(n, i));
  } catch (const core::Konvertierungsfehler&) {
    nimm(n - 1);
    return;
  }
  ergebnis(n, schneiden(operand(n, 0), zahlen));
}

void pos(const std::string&) {
  if (!genugoperanden(2)) return;
  const std::string& s = operand(2, 0);
  const std::string& t = operand(2, 1);
  int64_t stelle = 0;
  if (!t.empty()) {
    const auto p = s.find(t);
    if (p != std::string::npos) stelle = zeichenanzahl(s.substr(0, p)) + 1;
  }
  ergebnis(2, ganzzahltext(stelle));
}

void length(const std::string&) {
  if (!genugoperanden(1)) return;
  ergebnis(1, ganzzahltext(zeichenanzahl(operand(1, 0))));
}

}  // namespace

void textbefehleinstallieren() {
  befehlregistrieren("STRADD", stradd);
  befehlregistrieren("STRADDV", straddv);
  befehlregistrieren("STRADDASC", straddasc);
  befehlregistrieren("FORMAT", format);
  befehlregistrieren("ISTEXT", istext);
  befehlregistrieren("LEFTSTR", [](const std::string&) {
    ausschnitt(2, [](const std::string& s, const std::vector<int32_t>& z) { return teiltext(s, 1, z[0]); });
  });
  befehlregistrieren("MIDSTR", [](const std::string&) {
    ausschnitt(3, [](const std::string& s, const std::vector<int32_t>& z) { return teiltext(s, z[0], z[1]); });
  });
  befehlregistrieren("RIGHTSTR", [](const std::string&) {
    ausschnitt(2, [](const std::string& s, const std::vector<int32_t>& z) {
      return teiltext(s, zeichenanzahl(s) - z[0] + 1, z[0]);
    });
  });
  befehlregistrieren("POS", pos);
  befehlregistrieren("LENGTH", length);
}

}  // namespace kv::macro
