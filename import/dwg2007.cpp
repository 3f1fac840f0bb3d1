/*
 * Reads the version mark at the head of a CAD file and asks the user about one that is not in the
 * known list. The answer stays in global::Importabgelehnt for the caller to check.
 */
#include "import/dwg2007.h"

#include <fstream>

#include "cad/image/kximage.h"
#include "platform/messagebox.h"

namespace kv::import {

TDWG2007Dialog::TDWG2007Dialog() = default;
// Defined here, where the image header is included: the unique_ptr member needs the complete type
// to delete it.
TDWG2007Dialog::~TDWG2007Dialog() = default;

TDWG2007Dialog& DWG2007Importdialog() {
  static TDWG2007Dialog dialog;
  return dialog;
}

std::string TDWG2007Dialog::dwgversion(const std::string& Dateiname) {
  std::ifstream datei(Dateiname, std::ios::binary);
  if (!datei) return {};
  // Reading past the end of a short file leaves its last byte (0 for an
  // empty file) in the rest of the 512 characters.
  std::string kopf(512, '\0');
  char letztes = 0;
  for (auto& c : kopf) {
    char b;
    if (datei.get(b)) letztes = b;
    c = letztes;
  }
  // The digit 1 belongs to the result: "AC1032" at position 0 gives "1032". A match starts at 509
  // at the latest, so ac + 2 stays within the 512 characters.
  const auto ac = kopf.find("AC1");
  return ac == std::string::npos ? kopf.substr(1, 4) : kopf.substr(ac + 2, 4);
}

void TDWG2007Dialog::checkdwgversion(const std::string& Dateiname) {
  // Cleared first, so an earlier refusal does not carry over to a file that is known or cannot be
  // opened.
  global::Importabgelehnt = 0;
  std::ifstream probe(Dateiname, std::ios::binary);
  if (!probe) return;
  probe.close();
  const std::string v = dwgversion(Dateiname);
  static const char* const bekannt[] = {"1.50", "2.10", "1002", "1003", "1004", "1006", "1009",
                                        "1012", "1014", "1015", "1018", "1021", "1024", "1027"};
  for (const char* b : bekannt)
    if (v == b) return;
  const std::string frage =
      v == "1032" ? "Diese Datei liegt im Format von AutoCAD 2018 oder neuer vor und kann wahrscheinlich nicht "
                    "importiert werden.\r\nSoll ein Import trotzden versucht werden?"
                  : "Diese Datei liegt in einer unbekannten Formatvariante vor und kann wahscheinlich nicht "
                    "importiert werden.\r\nSoll ein Import trotzden versucht werden?";
  if (platform::messageBox(frage, platform::MsgIcon::Information, platform::MsgButtons::YesNo) ==
      platform::MsgResult::No)
    global::Importabgelehnt = 1;
}

std::vector<std::string> TDWG2007Dialog::Blaetter() const { return {}; }

Importergebnis TDWG2007Dialog::importieren(const std::string& Dateiname) { return {}; }

}  // namespace kv::import
