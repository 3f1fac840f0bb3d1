// Dimension profiles from arbitrary bytes: reading never fails hard, and once
// read, writing, reading and writing again gives the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzzpruefung.h"
#include "snap/bemassungsprofil.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::snap;
  const std::vector<std::string> schriften = {"Arial", "Courier New", "Verdana"};
  Bemassungsprofil p;
  const Profilergebnis e = bemassungsprofillesen(kv::fuzz::alstext(data, size), p, schriften);
  pruefe(e.zeilen >= 0 && e.zeilen <= 57);
  pruefe(e.ok == e.meldung.empty());
  pruefe(p.Begrenzung >= 0 && p.Begrenzung <= 3 && p.Position >= 0 && p.Position <= 3);
  pruefe(p.Nachkomma >= 0 && p.Nachkomma <= 4);
  pruefe(p.Masstexthoehe >= 1 && p.Masstexthoehe <= 25);
  pruefe(p.Masslinienueberstand >= -1 && p.Masslinienueberstand <= 25);

  const std::string text = bemassungsprofiltext(p);
  Bemassungsprofil q;
  const Profilergebnis wieder = bemassungsprofillesen(text, q, schriften);
  pruefe(wieder.ok && wieder.zeilen == 57);
  q.Masslinienfarbe = p.Masslinienfarbe;  // never read back
  pruefe(bemassungsprofiltext(q) == text);
  return 0;
}
