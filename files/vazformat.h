#pragma once
// The VAZ exchange format: a line-oriented text file (Windows-1252, every
// line ends with CR LF, one value per line). Record letters, keywords, the
// value forms and the helpers that the VAZ reader and the VAZ writer share.
//
// File layout, in this order:
//   "MB", "V 2.00", "Blattformat", sheet width, sheet height
//   "Stifte", "24", 24 pen widths
//   "Planteile", view mode, layer entries, "" (end of layers), active layer,
//       active sub-layer; a layer entry: name, selected, scale, sub-layer
//       view mode, active sub-layer, per sub-layer name + selected, ""
//   "Bemassung", unit code, unit factor, 11 further style values
//   "***Daten***", records (a letter line, then its value lines) up to "Z"
//   optionally the title-block values after "Z" (read only)
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::files {

// ---------------------------------------------------------------- keywords

inline constexpr std::string_view VAZkennung = "MB";          // line 1
inline constexpr std::string_view VAZversion = "V 2.00";      // line 2 as written
inline constexpr std::string_view VAZparameterversion = "***Parameter***";  // older line 2
inline constexpr std::string_view VAZblattformat = "Blattformat";
inline constexpr std::string_view VAZstifte = "Stifte";
inline constexpr std::string_view VAZplanteile = "Planteile";
inline constexpr std::string_view VAZbemassung = "Bemassung";
inline constexpr std::string_view VAZdaten = "***Daten***";
inline constexpr std::string_view VAZalpha = "Alpha";         // first fill line: "Alpha" + byte
inline constexpr std::string_view VAZzeilenende = "\r\n";

inline constexpr int VAZstiftanzahl = 24;       // pen widths in the pen block
inline constexpr int VAZmaxplanteile = 250;     // layers in the layer list
inline constexpr int VAZmaxfolien = 250;        // sub-layers of one layer
inline constexpr int VAZmaxtextzeilen = 255;    // lines of a "D" text
inline constexpr int32_t VAZschraffurnull = -360;  // "C" value: hatch rotation 0
// Coordinates, lengths and angles of object records are held to 1/1000000.
inline constexpr double VAZkoordinatenfaktor = 1000000.0;

// ----------------------------------------------------------------- records

// Record letters (the line before the record's value lines).
enum class Vazsatz : char {
  // attribute records: one integer line
  Farbe = 'C',          // n >= 0 colour; -360 hatch rotation 0; other n < 0 hatch rotation -n
  Folie = 'E',          // sub-layer (number in the file's list of the current layer)
  Planteil = 'H',       // layer (number in the file's layer list)
  Stift = 'P',          // pen as signed 8-bit value
  Linienstil = 'S',     // line style
  // objects
  Linie = 'L',          // (x1,y1) (x2,y2)
  Linie2 = 'R',         // as 'L' (read only)
  Wand12 = 'W',         // as 'L', wall line of kind 12
  Wand11 = 'O',         // as 'L', wall line of kind 11
  Bild = 'I',           // (x1,y1) (x2,y2) file name (read only)
  Bogen = 'B',          // (cx,cy) rx ry a1 a2 a3
  Bogengefuellt = 'b',  // as 'B' + fill lines
  Polygon = 'F',        // n, n points
  Polygongefuellt = 'f',
  Spline = 'A',         // n, n points
  Splinegefuellt = 'a',
  Bezier = 'K',         // 4 points in the order of holebezier
  Beziergefuellt = 'k',
  Bemassung = 'M',      // dimension (read only)
  Text = 'D',           // text with n lines
  Einzeiltext = 'T',    // one-line text (read only)
  Gruppenanfang = 'G',  // left bottom right top name (read only)
  Gruppenende = 'Y',    // (read only)
  Symbolende = 'X',     // symbol name (read only)
  Verlauf = 'V',        // n, value, colour 1, colour 2, n points (read only)
  Ende = 'Z',
};

// True for the letter of a record the format knows.
bool vazsatzbekannt(char buchstabe);
// The record letter as its line.
inline std::string_view vazsatzzeile(Vazsatz s) {
  static constexpr char buchstaben[] = "CEHPSLRWOIBbFfAaKkMDTGYXVZ";
  const std::string_view alle(buchstaben, sizeof(buchstaben) - 1);
  return alle.substr(alle.find(static_cast<char>(s)), 1);
}

// ---------------------------------------------------- value forms (writing)

// Number as the program formats floating-point values: up to 15 significant
// digits, trailing zeros and separator dropped, the user's decimal separator,
// scientific form ("1E-6") below 0.00001 or beyond 15 integer digits.
// Header values (pen widths, scales, unit factor) are written so.
std::string vazzahltext(double wert);
// The value held to 1/1000000 (halves to the even neighbour).
double vazrunden(double wert);
// A coordinate, length or angle of an object record: vazzahltext(vazrunden(w)).
std::string vazkoordinatentext(double wert);
// Integer line.
std::string vazganzzahltext(int64_t wert);
// Boolean line: "-1" true, "0" false.
std::string vazbooltext(bool wert);
// "C" value of a hatch rotation in degrees (0 -> -360, d -> -d).
int32_t vazschraffurcode(int32_t drehung);
// "P" value of a pen: the pen byte as signed 8-bit number.
inline int32_t vazstiftcode(uint8_t stift) { return static_cast<int8_t>(stift); }
// First fill line for a transparency byte: "Alpha" + byte ("Alpha128").
std::string vazalphatext(uint8_t transparenz);

// Collects the lines of a VAZ file: UTF-8 text in, Windows-1252 bytes with
// CR LF out.
class Vazschreiber {
 public:
  // A string line (UTF-8; converted to Windows-1252).
  void zeile(std::string_view utf8);
  // A line taken as it stands (ASCII: numbers, keywords).
  void rohzeile(std::string_view ascii);
  void satz(Vazsatz s) { rohzeile(vazsatzzeile(s)); }
  void ganzzahl(int64_t wert) { rohzeile(vazganzzahltext(wert)); }
  void boolwert(bool wert) { rohzeile(vazbooltext(wert)); }
  // Header number, not rounded.
  void zahl(double wert) { rohzeile(vazzahltext(wert)); }
  // Object coordinate, length or angle (rounded to 1/1000000).
  void koordinate(double wert) { rohzeile(vazkoordinatentext(wert)); }
  void punkt(double x, double y) {
    koordinate(x);
    koordinate(y);
  }

  const std::string& bytes() const { return daten_; }
  std::string& bytes() { return daten_; }

 private:
  std::string daten_;
};

// ---------------------------------------------------- value forms (reading)
// Each returns false for a line that does not convert (the empty line too);
// the reader then stops with its error message.

// Number with "," or "." as decimal separator (first foreign separator is
// replaced by the user's one, then the standard conversion).
bool vazzahllesen(std::string_view zeile, double& wert);
// Integer filling the whole line.
bool vazganzzahllesen(std::string_view zeile, int32_t& wert);
// Integer at the start of the line (blanks before it allowed); the rest of
// the line is ignored. Attribute values and the point counts of "F", "f",
// "A", "a", "V".
bool vazganzzahlanfang(std::string_view zeile, int32_t& wert);
// Boolean: any integer, non-zero is true.
bool vazboollesen(std::string_view zeile, bool& wert);
// First fill line: "Alpha" + byte gives a transparency and no hatch name
// (an unconvertible byte gives 0); anything else is the hatch name.
void vazfuellzeilelesen(std::string_view zeile, std::string& schraffurname, uint8_t& transparenz);
// The sub-layer selection line: true for "0", "1" and "-1".
inline bool vazfolienflag(std::string_view zeile) {
  return zeile == "0" || zeile == "1" || zeile == "-1";
}

// Reads a VAZ file line by line from bytes in memory. A line ends at CR LF,
// at LF or at a lone CR. Lines longer than maxzeilenlaenge are cut there (the
// rest of the line is skipped). Past the end every line is empty.
class Vazzeilenleser {
 public:
  static constexpr size_t maxzeilenlaenge = 65536;

  explicit Vazzeilenleser(std::string_view daten) : daten_(daten) {}

  // The next line as raw bytes (valid until the next call); empty past the end.
  std::string_view roh();
  // The next line as UTF-8 text.
  std::string text();
  // Skips `anzahl` lines (stops at the end).
  void ueberspringen(int64_t anzahl);

  size_t position() const { return pos_; }
  size_t groesse() const { return daten_.size(); }
  bool amende() const { return pos_ >= daten_.size(); }
  // A line was asked for after the end.
  bool ueberende() const { return ueberende_; }

 private:
  std::string_view daten_;
  size_t pos_ = 0;
  bool ueberende_ = false;
};

}  // namespace kv::files
