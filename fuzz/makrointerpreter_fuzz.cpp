// Fuzz target: arbitrary programs through the macro interpreter. The input
// is split into items (blanks separate, "(...)" is a string item, a word
// ending in "#" a label); the run gets a step budget and a small stack
// limit. Nothing may crash or hang, and the machine's counters stay in range.
#include <cstdint>
#include <string>
#include <vector>

#include "core/global.h"
#include "fuzz/fuzzpruefung.h"
#include "macro/ausfuehren.h"
#include "macro/makrofehler.h"
#include "macro/makrolauf.h"
#include "macro/maschine.h"

namespace {

std::vector<std::string> zerlegen(std::string_view text) {
  std::vector<std::string> items;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      ++i;
      continue;
    }
    if (c == '(') {
      int tiefe = 1;
      size_t k = i + 1;
      while (k < text.size() && tiefe > 0) {
        if (text[k] == '(') ++tiefe;
        if (text[k] == ')') --tiefe;
        ++k;
      }
      const size_t ende = tiefe == 0 ? k - 1 : k;
      items.push_back(std::string(kv::macro::Zeichenkettenkennung) + std::string(text.substr(i + 1, ende - i - 1)));
      i = k;
      continue;
    }
    size_t k = i;
    while (k < text.size() && text[k] != ' ' && text[k] != '\n' && text[k] != '\r' && text[k] != '\t') ++k;
    items.emplace_back(text.substr(i, k - i));
    i = k;
  }
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::macro;
  if (size > 20000) return 0;
  static const bool vorbereitet = [] {
    befehlsfamilieninstallieren();
    // nothing outside the process: no programs started, no files written
    for (const char* wort : {"RUNFILE", "FILEOPEN", "FILEWRITE"}) befehlregistrieren(wort, nullptr);
    Stapelgrenze = 100000;
    Schrittbudget = 50000;
    kv::global::Massstab = 1;
    kv::global::Einheitenfaktor = 1;
    return true;
  }();
  (void)vorbereitet;

  std::vector<std::string> items = zerlegen(kv::fuzz::alstext(data, size));
  Programmlaenge = int32_t(items.size());
  items.push_back("#");
  items.push_back("#");
  Programm = std::move(items);
  Makrodatei.clear();
  kv::global::Makropfad.clear();
  kv::global::Programmpfad.clear();
  kv::global::Funktionscode = 100;
  kv::global::Makrowartet = 0;
  Makroabbruch = 0;
  interpreter();

  kv::fuzz::pruefe(Stackzeiger >= 0 && Stackzeiger <= Stapelgrenze);
  kv::fuzz::pruefe(Schleifentiefe >= 0 && Schleifentiefe <= Steuerstapelgroesse);
  kv::fuzz::pruefe(Aufruftiefe >= 0 && Aufruftiefe <= Steuerstapelgroesse);
  kv::fuzz::pruefe(Labelanzahl >= 0 && Labelanzahl <= Steuerstapelgroesse);
  kv::fuzz::pruefe(Variablenanzahl >= 112 || Makroabbruch == 1 || Variablenanzahl == 0);
  return 0;
}
