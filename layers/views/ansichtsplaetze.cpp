#include "layers/views/ansichtsplaetze.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace kv::layers {

namespace {

Ansichtsdatensatz& satz(int32_t n) {
  Ansichtsdatensatz& a = Ansichten[size_t(n)];
  if (a.size() < Ansichtsgroesse) a.resize(Ansichtsgroesse, '\0');
  return a;
}

int32_t platzint(const Ansichtsdatensatz& a, size_t o) {
  int32_t v;
  std::memcpy(&v, a.data() + o, 4);
  return v;
}

void platzintschreiben(Ansichtsdatensatz& a, size_t o, int32_t v) { std::memcpy(a.data() + o, &v, 4); }

// Rounds to the nearest whole number, halves to the even neighbour.
int32_t platzrunden(double v) { return int32_t(std::nearbyint(v)); }

void tauschebyte(Ansichtsdatensatz& s, size_t a, size_t b) { std::swap(s[a], s[b]); }

}  // namespace

uint8_t ansichtsbyte(int32_t n, size_t offset) {
  const Ansichtsdatensatz& a = Ansichten[size_t(n)];
  return offset < a.size() ? uint8_t(a[offset]) : 0;
}

void setzeansichtsbyte(int32_t n, size_t offset, uint8_t wert) { satz(n)[offset] = char(wert); }

double ansichtszoom(int32_t n) {
  const Ansichtsdatensatz& a = Ansichten[size_t(n)];
  if (a.size() < ansicht::Zoom + 8) return 0;
  double z;
  std::memcpy(&z, a.data() + ansicht::Zoom, 8);
  return z;
}

bool ansichtbenannt(int32_t n) { return !Ansichtsnamen[size_t(n)].empty(); }
bool ansichtdefiniert(int32_t n) { return ansichtbenannt(n) && ansichtszoom(n) != 0; }

void ansichtloeschen(uint8_t n) {
  if (n > Ansichtenmax) return;
  Ansichtsnamen[n].clear();
  Ansichtsdatensatz& a = Ansichten[n];
  if (a.size() >= ansicht::Zoom + 8) std::memset(a.data() + ansicht::Zoom, 0, 8);
}

void tauschen(uint8_t a, uint8_t b) {
  if (a > Ansichtenmax || b > Ansichtenmax) return;
  std::swap(Ansichten[a], Ansichten[b]);
  std::swap(Ansichtsnamen[a], Ansichtsnamen[b]);
  std::swap(Ansichtsblatt[a], Ansichtsblatt[b]);
}

void ansichtenebenegeloescht(uint8_t c) {
  if (c < 1) return;
  for (int v = 1; v <= Ansichtenmax; ++v) {
    if (Ansichten[size_t(v)].empty()) continue;  // nothing but zeros to move
    Ansichtsdatensatz& s = satz(v);
    for (int j = c; j <= 249; ++j) {
      s[ansicht::ebene(j)] = s[ansicht::ebene(j + 1)];
      std::memcpy(s.data() + ansicht::folie(j, 1), s.data() + ansicht::folie(j + 1, 1), 250);
      s[ansicht::planteilfolie(j)] = s[ansicht::planteilfolie(j + 1)];
      s[ansicht::folienmodus(j)] = s[ansicht::folienmodus(j + 1)];
    }
  }
}

void ansichtenunterebenegeloescht(uint8_t c, uint8_t f) {
  if (c < 1 || f < 1) return;
  for (int v = 1; v <= Ansichtenmax; ++v) {
    if (Ansichten[size_t(v)].empty()) continue;
    Ansichtsdatensatz& s = satz(v);
    for (int j = f; j <= 249; ++j) s[ansicht::folie(c, j)] = s[ansicht::folie(c, j + 1)];
  }
}

void ansichtenebenengetauscht(uint8_t a, uint8_t b) {
  if (a < 1 || b < 1 || a == b) return;
  for (int v = 1; v <= Ansichtenmax; ++v) {
    if (Ansichten[size_t(v)].empty()) continue;
    Ansichtsdatensatz& s = satz(v);
    tauschebyte(s, ansicht::ebene(a), ansicht::ebene(b));
    for (int k = 1; k <= 250; ++k) tauschebyte(s, ansicht::folie(a, k), ansicht::folie(b, k));
    tauschebyte(s, ansicht::planteilfolie(a), ansicht::planteilfolie(b));
    tauschebyte(s, ansicht::folienmodus(a), ansicht::folienmodus(b));
    const uint8_t aktiv = uint8_t(s[ansicht::AktivesPlanteil]);
    if (aktiv == a)
      s[ansicht::AktivesPlanteil] = char(b);
    else if (aktiv == b)
      s[ansicht::AktivesPlanteil] = char(a);
  }
}

void ansichtenunterebenengetauscht(uint8_t c, uint8_t a, uint8_t b) {
  if (c < 1 || a < 1 || b < 1 || a == b) return;
  for (int v = 1; v <= Ansichtenmax; ++v) {
    if (Ansichten[size_t(v)].empty()) continue;
    Ansichtsdatensatz& s = satz(v);
    tauschebyte(s, ansicht::folie(c, a), ansicht::folie(c, b));
    const uint8_t gemerkt = uint8_t(s[ansicht::planteilfolie(c)]);
    uint8_t neu = 0;
    if (gemerkt == b)
      neu = a;
    else if (gemerkt == a)
      neu = b;
    if (neu == 0) continue;
    s[ansicht::planteilfolie(c)] = char(neu);
    if (uint8_t(s[ansicht::AktivesPlanteil]) == c) s[ansicht::AktiveFolie] = char(neu);
  }
}

void ansichtenursprungverschieben(double dx, double dy) {
  for (int v = 1; v <= Ansichtenmax; ++v) {
    if (!ansichtbenannt(v)) continue;
    Ansichtsdatensatz& s = satz(v);
    platzintschreiben(s, ansicht::Ursprungx, platzrunden(platzint(s, ansicht::Ursprungx) + dx));
    platzintschreiben(s, ansicht::Ursprungy, platzrunden(platzint(s, ansicht::Ursprungy) + dy));
  }
}

}  // namespace kv::layers
