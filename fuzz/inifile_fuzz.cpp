// INI parsing of arbitrary bytes: reading never fails, the written form reads
// back the same (an unchanged document gives the bytes it was read from), a
// form not known is neither read nor written over, and a written key is found
// again.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzzpruefung.h"
#include "platform/inifile.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::platform;
  const std::string_view eingabe = kv::fuzz::alstext(data, size);
  IniDocument doc(eingabe);
  if (!doc.lesbar()) {
    pruefe(doc.text().empty() && doc.fileBytes() == eingabe);
    pruefe(!doc.setValue("Allgemein", "Schlüssel)", "v"));
    pruefe(doc.fileBytes() == eingabe);
    return 0;
  }

  std::string wert;
  for (const char* abschnitt : {"Allgemein", "allgemein", "A", "[", "", " ", "Größe"}) {
    const auto schluessel = doc.keys(abschnitt);
    const auto werte = doc.values(abschnitt);
    pruefe(schluessel.size() == werte.size());
    pruefe(doc.hasKeys(abschnitt) == !schluessel.empty());
    for (size_t i = 0; i < werte.size(); ++i) {
      pruefe(werte[i].first == schluessel[i]);
      pruefe(doc.value(abschnitt, schluessel[i], wert) && wert == werte[i].second);
    }
  }

  // the written form is stable, in either encoding, and reads back the same
  const std::string text = doc.fileBytes();
  pruefe(text == eingabe);
  const IniDocument gelesen(text);
  pruefe(gelesen.lesbar() && gelesen.text() == doc.text());
  pruefe(gelesen.fileBytes() == text);

  // a key written into the content is found again, and gone after deleting
  std::string neu(1, 'v');
  neu += std::to_string(size);
  pruefe(doc.setValue("Allgemein", "Schlüssel)", neu));
  pruefe(doc.value("ALLGEMEIN", "schlüssel)", wert) && wert == neu);
  IniDocument wieder(doc.fileBytes());
  pruefe(wieder.text() == doc.text());
  pruefe(wieder.value("allgemein", "Schlüssel)", wert) && wert == neu);
  wieder.deleteKey("Allgemein", "Schlüssel)");
  pruefe(!wieder.value("Allgemein", "Schlüssel)", wert));
  wieder.eraseSection("Allgemein");
  pruefe(!wieder.hasKeys("Allgemein"));
  return 0;
}
