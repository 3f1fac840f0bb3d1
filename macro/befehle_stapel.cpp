// Stack words: they rearrange the operand stack without reading the entries,
// except EXCH with the marker "\VAR", which reads a variable named at run time.
#include <cmath>

#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"
#include "macro/makrofehler.h"
#include "macro/maschine.h"

namespace kv::macro {

namespace {

void clear(const std::string&) {
  for (int32_t i = 0; i <= Stackzeiger; ++i) stapelzeile(i).clear();
  Stackzeiger = 0;
}

void dup(const std::string&) {
  if (!genugoperanden(1)) return;
  push(operand(1, 0));
}

void multidup(const std::string&) {
  if (!genugoperanden(1)) return;
  const double k = std::trunc(zahloperand(1, 0));
  nimm(1);
  if (k <= 0) return;
  if (double(Stackzeiger) < k) {
    psfehler(1, laufenderBefehl);
    return;
  }
  const int32_t anzahl = int32_t(k);
  for (int32_t i = 0; i < anzahl; ++i) push(stapelzeile(Stackzeiger - anzahl));
}

void pop(const std::string&) {
  if (!genugoperanden(1)) return;
  nimm(1);
}

void exch(const std::string&) {
  if (!genugoperanden(2)) return;
  std::string& a = operand(2, 0);
  std::string& b = operand(2, 1);
  if (grossbuchstaben(b) == "\\VAR") {
    const std::string name = kleinbuchstaben(a);
    int32_t zeile = -1;
    for (int32_t i = 0; i < Variablenanzahl && size_t(i) < Variablen.size(); ++i)
      if (Variablen[size_t(i)].name == name) zeile = i;
    if (zeile >= 0) a = Variablen[size_t(zeile)].wert;
    nimm(1, false);
    return;
  }
  std::swap(a, b);
}

}  // namespace

void stapelbefehleinstallieren() {
  befehlregistrieren("CLEAR", clear);
  befehlregistrieren("DUP", dup);
  befehlregistrieren("MULTIDUP", multidup);
  befehlregistrieren("POP", pop);
  befehlregistrieren("EXCH", exch);
}

}  // namespace kv::macro
