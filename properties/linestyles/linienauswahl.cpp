/*
 * Turns the ticks of the offered line styles into text and back; the reader fills the list it is
 * handed and keeps its length, so a file made for a shorter or longer master list can still be
 * read.
 */
#include "properties/linestyles/linienauswahl.h"

#include "core/zahlformat.h"
#include "properties/textdateien.h"

namespace kv::properties {

Linien2ergebnis linien2lesen(std::string_view inhalt, std::vector<uint8_t>& markiert) {
  Linien2ergebnis erg;
  size_t pos = 0;
  std::string zeile;
  int32_t anzahl = 0;
  if (!naechstezeile(inhalt, pos, zeile) || !naechstezeile(inhalt, pos, zeile) ||
      !core::ganzzahlversuchen(zeile, anzahl) || anzahl < 0) {
    erg.fehler = "Die Linienstilauswahl „Linien2.dat“ ist beschädigt; es werden alle Linienstile angeboten.";
    return erg;
  }
  erg.gelesen = true;
  markiert.assign(markiert.size(), 0);
  for (int32_t k = 0; k < anzahl; ++k) {
    // For three entries, a count of 5 stops here at k = 3, while a count of 2 leaves the third
    // off.
    if (size_t(k) >= markiert.size()) break;
    if (!naechstezeile(inhalt, pos, zeile)) break;
    markiert[size_t(k)] = zeile == "1" ? 1 : 0;
  }
  return erg;
}

std::string linien2text(const std::vector<uint8_t>& markiert) {
  std::string t = "KXLA\r\n" + std::to_string(markiert.size()) + "\r\n";
  for (uint8_t m : markiert) t += m ? "1\r\n" : "0\r\n";
  return t;
}

}  // namespace kv::properties
