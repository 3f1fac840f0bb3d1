#pragma once
// Line patterns: the pattern tables of the global state (built-in dash
// patterns, 20 complex and 20 simple patterns), the pattern file ".klm" with
// the standard file "standard.klm", and the master list of line styles by
// which list entries and line-style codes are turned into each other.
//
// Rows of Linienstilperiode and Linienstildaten: the built-in dash pattern of
// code c (2..9) is row c, simple pattern k (1..20, code 70 + k) is row 11 + k,
// as the drawing files keep them.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::platform {
class UserData;
}

namespace kv::properties {

// Row of Linienstilperiode / Linienstildaten of a dash-pattern code (2..9,
// 71..90); 0 for other codes.
int32_t linienstilzeile(int32_t code);

// Resets the pattern tables: current style 1, built-in dash patterns 2..9,
// simple patterns 2 mm dash and gap six times with their default names
// "Selbstdefiniert 1".., names "Komplexes Muster 1".. and "Einfaches Muster
// 1".., complex patterns empty with pen-dependent sections of 1 mm.
void linienmusterzuruecksetzen();

// The reset, "Linien.ini", then "standard.klm" when the program folder holds
// it (silently, as far as it is sound), then the line-style dialog's
// previews.
void linienmusterladen();
void linienmusterladen(const platform::UserData& daten);

// How a pattern file is read: at start-up a length that is no number keeps
// the default; when the user loads a file it ends the reading.
enum class Klmmodus { Start, Laden };

struct Klmergebnis {
  bool kopf = false;     // the header "KLM" was found
  bool vollstaendig = false;  // every line was sound
  std::string fehler;    // German description of the first fault; empty when sound
};

// Reads the text of a pattern file into the tables. Reading stops at the
// first damaged value; what was read before stays, the rest keeps its
// values. A pattern is taken only when its whole block could be read.
Klmergebnis klmlesen(std::string_view inhalt, Klmmodus modus);
// Reads a pattern file (read-only); a missing file gives fehler.
Klmergebnis klmdateilesen(const std::string& pfad, Klmmodus modus);

// The pattern file of the tables: "KLM", 20 complex blocks, 20 simple
// blocks, 20 DXF choices, one value per line with CR LF; numbers in the
// shortest decimal form with the user's decimal separator.
std::string klmtext();
// Writes it through the safe writer; false on error, with the German message
// in `fehler`.
bool klmdateischreiben(const std::string& pfad, std::string* fehler = nullptr);

// Master list of line styles: the code of entry i, and the entry of code c
// (c above 0; -1 otherwise).
int32_t linienstilcode(int32_t eintrag);
int32_t linienstileintrag(int32_t code);

}  // namespace kv::properties
