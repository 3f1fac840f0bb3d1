// The legacy hatch store "schraffur.ini" of arbitrary bytes: every listed
// hatch (and an unlisted name) reads with defaults or is refused with a
// reason; a hatch read from it is written as a ".ksc" file that reads back to
// the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/zahlformat.h"
#include "fuzz/fuzzpruefung.h"
#include "platform/inifile.h"
#include "properties/hatches/schraffurdateien.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::properties;
  kv::core::setzedezimaltrennzeichen(',');
  const kv::platform::IniDocument ini(kv::fuzz::alstext(data, size));
  auto namen = ini.keys("Schraffur-Namen");
  namen.push_back("nicht gelistet");
  if (namen.size() > 64) namen.resize(64);
  for (const std::string& name : namen) {
    TMBSchraffur s;
    std::string fehler;
    if (!schraffuraussinilesen(ini, name, s, fehler)) {
      pruefe(!fehler.empty());
      continue;
    }
    pruefe(s.bezeichnung == name || s.bezeichnung == "Windows-Standard 1");
    const std::string text = kscschreiben(s);
    TMBSchraffur wieder;
    pruefe(ksclesen(text, wieder, fehler));
    pruefe(kscschreiben(wieder) == text);
  }
  return 0;
}
