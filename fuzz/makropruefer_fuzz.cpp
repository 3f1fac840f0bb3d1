// Macro sources and compiled macro files of arbitrary bytes: compiling never
// fails badly and always ends in the two end marks; colouring stays inside
// its line; a ".MAK" file is either refused with a message or read, written
// and read again to the same items; a source file is read or refused.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzzpruefung.h"
#include "macro/makrodateien.h"
#include "macro/maschine.h"
#include "macro/pruefer.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::macro;
  const std::string_view eingabe = kv::fuzz::alstext(data, size);

  const std::vector<std::string> zeilen = quelltextzeilen(eingabe);
  Quelltextpruefer pruefer;
  pruefer.zeileeinfaerben = [&](int32_t z, const std::vector<Einfaerbung>& farben) {
    pruefe(z >= 0 && size_t(z) < zeilen.size());
    size_t bis = 0;
    for (const Einfaerbung& f : farben) {
      pruefe(f.laenge > 0 && f.anfang >= bis);
      bis = f.anfang + f.laenge;
      pruefe(bis <= zeilen[size_t(z)].size());
    }
  };
  pruefer.pruefen(zeilen, true, false);
  pruefe(Programm.size() >= 2 && Programm[Programm.size() - 1] == "#" && Programm[Programm.size() - 2] == "#");
  pruefe(Programmlaenge == int32_t(Programm.size()) - 2);
  pruefer.pruefen(zeilen, true, true);
  pruefe(Programm.size() == 2);

  std::vector<std::string> programm;
  std::string fehler;
  if (makrotextlesen(eingabe, "fuzz.MAK", programm, fehler)) {
    const std::string bytes = textdateibytes(programm);
    std::vector<std::string> wieder;
    pruefe(makrotextlesen(bytes, "fuzz.MAK", wieder, fehler));
    pruefe(wieder == programm);
    pruefe(textdateibytes(wieder) == bytes);
  } else {
    pruefe(!fehler.empty());
  }

  std::string text;
  fehler.clear();
  if (!quelltextausbytes(eingabe, "fuzz.PSQ", text, fehler)) pruefe(!fehler.empty());
  return 0;
}
