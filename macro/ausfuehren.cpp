/*
 * Maps command words to function pointers and runs them against the shared macro stack. Each call
 * of ausfuehren makes sure the families are registered, sets the running word and the command
 * scale for the body, and turns an escaping exception into an error. Bodies use the operand
 * helpers below, which all count from Stackzeiger, the number of occupied rows.
 */
#include "macro/ausfuehren.h"

#include <cmath>
#include <exception>
#include <unordered_map>

#include "core/global.h"
#include "core/zahlformat.h"
#include "core/textzuzahl.h"
#include "macro/befehlsfamilien.h"
#include "macro/makrofehler.h"
#include "macro/maschine.h"

namespace kv::macro {

namespace {

std::unordered_map<std::string, Befehlskoerper>& koerper() {
  // Created on first use, so registering does not depend on the initialization order of other
  // globals.
  static std::unordered_map<std::string, Befehlskoerper> k;
  return k;
}

}  // namespace

void befehlregistrieren(std::string_view wort, Befehlskoerper k) { koerper()[std::string(wort)] = k; }

Befehlskoerper befehlskoerper(std::string_view grosswort) {
  auto& k = koerper();
  auto it = k.find(std::string(grosswort));
  return it == k.end() ? nullptr : it->second;
}

void befehlsfamilieninstallieren() {
  static bool installiert = false;
  if (installiert) return;
  installiert = true;
  steuerbefehleinstallieren();
  laufbefehleinstallieren();
  rechenbefehleinstallieren();
  stapelbefehleinstallieren();
  textbefehleinstallieren();
  dateibefehleinstallieren();
  grafikzustandbefehleinstallieren();
  seitenbefehleinstallieren();
  pfadbefehleinstallieren();
  textausgabebefehleinstallieren();
  interaktionsbefehleinstallieren();
  abfragebefehleinstallieren();
  datenmaskenbefehleinstallieren();
  dialogbefehleinstallieren();
  dialogbilderbefehleinstallieren();
}

double befehlsmassstabberechnen() {
  using namespace kv::global;
  const double s = aktuellesPlanteil < Planteilmassstab.size() ? Planteilmassstab[aktuellesPlanteil] : 0.0;
  // A layer index beyond the list also ends here with 0 and gets the drawing scale.
  return s == 0 ? Massstab : s;
}

void ausfuehren(const std::string& wort) {
  befehlsfamilieninstallieren();
  std::string gross = grossbuchstaben(wort);
  laufenderBefehl = gross;
  Befehlsmassstab = befehlsmassstabberechnen();
  Befehlsendeauslassen = false;
  if (Befehlskoerper k = befehlskoerper(gross)) {
    try {
      k(wort);
    } catch (...) {
      // Stack changes made before the exception stay; the word is still stored as the last command
      // below unless the body set Befehlsendeauslassen.
      psfehler(13, gross);
    }
  }
  if (!Befehlsendeauslassen) letzterBefehl = gross;
  Befehlsendeauslassen = false;
  laufenderBefehl.clear();
}

bool genugoperanden(int32_t n) {
  if (Stackzeiger >= n) return true;
  psfehler(1, laufenderBefehl);
  return false;
}

// With Stackzeiger = 5 and n = 2, i = 0 is row 3 and i = 1 is row 4, the top.
std::string& operand(int32_t n, int32_t i) { return stapelzeile(Stackzeiger - n + i); }

double zahloperand(int32_t n, int32_t i) { return core::textzuzahl(operand(n, i)); }

int32_t ganzzahloperand(int32_t n, int32_t i) { return core::standardganzzahl(operand(n, i)); }

void nimm(int32_t n, bool leeren) {
  for (int32_t k = 0; k < n && Stackzeiger > 0; ++k) {
    --Stackzeiger;
    if (leeren) stapelzeile(Stackzeiger).clear();
  }
}

void ergebnis(int32_t n, std::string text, bool leeren) {
  if (n <= 0) {
    push(std::move(text));
    return;
  }
  // With Stackzeiger = 5 and n = 3 this leaves 3 entries, and the result overwrites row 2, where
  // the deepest operand was. The text is passed by value, so blanking the rows cannot damage it.
  nimm(n - 1, leeren);
  stapelzeile(Stackzeiger - 1) = std::move(text);
}

std::string zahltext(double wert) {
  // Infinity and NaN have no text a later command could read back as a number; thrown from a body,
  // this ends as error 13 unless the body catches it.
  if (!std::isfinite(wert)) throw core::Konvertierungsfehler("Zahl außerhalb des Bereichs");
  return core::zahlallgemein(wert, 15, 0);
}

std::string ganzzahltext(int64_t wert) { return std::to_string(wert); }

}  // namespace kv::macro
