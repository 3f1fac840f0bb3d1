#pragma once
// Which line styles the main window's line-style combos offer: the
// line-style dialog's check list over the master list of line styles, and
// its file "Linien2.dat".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::properties {

// The line-style dialog's check list: its items (pictures of the master list,
// no text) and which are ticked.
struct Linienstilauswahlliste {
  std::vector<std::string> Items;
  std::vector<uint8_t> Markiert;
};
inline Linienstilauswahlliste Linienstilauswahl;

struct Linien2ergebnis {
  bool gelesen = false;  // the file held a count; the ticks follow it
  std::string fehler;    // German description of a fault; empty when sound
};

// Reads the text of "Linien2.dat" over `markiert` (one tick per master-list
// entry): every entry off, then line 2 gives the count and each following
// line sets one entry ("1" on, anything else off); entries without a line
// stay off; the reading ends at an entry beyond the list or at the file's
// end. Without a readable count nothing changes (gelesen false).
Linien2ergebnis linien2lesen(std::string_view inhalt, std::vector<uint8_t>& markiert);

// The text of "Linien2.dat" for these ticks: "KXLA", the count, one "1" or
// "0" per entry, lines ended with CR LF.
std::string linien2text(const std::vector<uint8_t>& markiert);

}  // namespace kv::properties
