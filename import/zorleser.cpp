/*
 * Turns the bytes of a drawing or symbol file into entries of the object store. Both kinds start
 * with an identifying text line and further text lines, after which the body is a run of binary
 * records, each led by an opcode byte. Some records only set state (colour, pen, layer, font,
 * rotation) in globals or reader members, and later shape records use it, so the order of the file
 * matters. Shapes with many points pass through the shared buffer Punktx/Punkty, filled from index
 * 1. The header has to be read before the body, since it supplies the fonts and, for drawings, the
 * sheet corner by which the new entries are moved at the end.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "core/bemassung.h"
#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/gruppieren.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "core/texte.h"
#include "core/trigonometrie.h"
#include "core/undo.h"
#include "core/verlauf.h"
#include "edit/auswahl_dienste.h"
#include "edit/auswerten.h"
#include "edit/markieren.h"
#include "edit/verschieben.h"
#include "files/datenstrom.h"
#include "files/ladeabbruch.h"
#include "import/vorgaenger.h"
#include "import/vorgaengerhilfen.h"
#include "layers/ebenendienste.h"
#include "layers/ebenenschalten.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/ereignisse.h"

namespace kv::import {

using namespace kv::global;
using namespace kv::core;
using namespace kv::import::vorgaenger;

namespace {

// The fonts of the last file read; they stay until the next one.
std::array<std::string, 256>& dvgschriften() {
  // 256 places, so that a one-byte index from a file or a caller fits without a check.
  static std::array<std::string, 256> s;
  return s;
}

// A file font by the name before its full stop.
std::string dvgschriftersetzen(const std::string& n) {
  static const std::pair<const char*, const char*> tabelle[] = {
      {"STANDARD", "Arial"},        {"ANTIQUA", "Times New Roman"}, {"CASUAL", "Times New Roman"},
      {"CELTIC", "Times New Roman"}, {"CHICAGO", "Arial"},          {"DRAFT", "Courier New"},
      {"GREEK", "Symbol"},          {"HELVETIC", "Arial"},          {"KLARDON", "Times New Roman"},
      {"LUBALIN", "Times New Roman"}, {"QUADRATA", "Times New Roman"}, {"REVUE", "Arial"},
      {"SCRIPT", "Times New Roman"}, {"TEXAS", "Times New Roman"},  {"TIMES", "Times New Roman"},
      {"FUTURA", "Arial"}};
  // Names are compared exactly, capitals included. A name that is not in the table is kept and
  // used as the font name itself.
  for (const auto& [datei, schrift] : tabelle)
    if (n == datei) return schrift;
  return n;
}

// Rounded to a whole number; beyond the range of 64 bits (no real value
// of a file) it stays at the range's end.
int64_t dvgrunden(double v) {
  // Just below 2^63, so both the value and its negative fit the integer. The negated comparisons
  // also catch NaN, which ends up at the lower limit. In the default rounding mode halves go to
  // the even neighbour: 2.5 gives 2, 3.5 gives 4.
  constexpr double grenze = 9.2e18;
  if (!(v > -grenze)) return -int64_t(grenze);
  if (!(v < grenze)) return int64_t(grenze);
  return int64_t(std::nearbyint(v));
}

// The sheets of the codes 0..5 and 12..16: short side, long side in mm.
bool dvgblattcode(int64_t code, int32_t& kurz, int32_t& lang) {
  static const int32_t tabelle[17][2] = {{841, 1189}, {594, 841}, {420, 594}, {297, 420}, {210, 297}, {148, 210},
                                         {0, 0},      {0, 0},     {0, 0},     {0, 0},     {0, 0},     {0, 0},
                                         {216, 279},  {279, 432}, {432, 559}, {559, 864}, {864, 1118}};
  // The range is tested before the table is indexed. Rows of 0, 0 stand for codes without a sheet;
  // for them, as for codes out of range, the two results stay untouched.
  if (code < 0 || code > 16 || tabelle[code][0] == 0) return false;
  kurz = tabelle[code][0];
  lang = tabelle[code][1];
  return true;
}

// Reads one file from front to back: text lines through zeile and zahl, then the body through
// datenlesen, which hands each opcode to opcode(). It keeps views of the caller's bytes, which
// must outlive it.
class Dvgleser {
 public:
  explicit Dvgleser(std::string_view daten) : d_(daten), roh_(reinterpret_cast<const uint8_t*>(daten.data())) {}

  // A text line: up to the carriage return, without line feeds and double
  // quotes; the byte after the carriage return is skipped. With `hoechstens`
  // a longer run counts as no line (false).
  bool zeile(std::string& text, size_t hoechstens = 0);
  std::string zeile() {
    std::string t;
    zeile(t);
    return t;
  }
  double zahl();
  void schriftenlesen();
  void datenlesen(bool symbol);
  files::Dateileser& daten() { return d_; }
  uint8_t letzteropcode() const { return vorher_; }

 private:
  // Three bytes, lowest first, as a signed number. The quick path must advance the reader by the
  // same 3 bytes that the byte-wise path takes.
  double koordinate() {
    uint32_t a, b, c;
    if (d_.rest() >= 3) {
      // most of a body is coordinates: taken straight from the bytes
      const uint8_t* p = roh_ + d_.position();
      a = p[0];
      b = p[1];
      c = p[2];
      d_.setzen(d_.position() + 3);
    } else {
      a = d_.byte();
      b = d_.byte();
      c = d_.byte();
    }
    int32_t v = int32_t(a | (b << 8) | (c << 16));
    // Sign extension from 24 bits: FF FF FF is 16777215 and becomes -1, so the reach is about
    // ±8388.6 mm.
    if (v >= (1 << 23)) v -= 1 << 24;
    return v;  // micrometres
  }
  double mm() { return koordinate() / 1000.0; }
  // Highest byte first, the opposite of koordinate(), and signed: FF FE gives -2. Reading into
  // separate declarators fixes the order of the two bytes, which operands of one expression would
  // not.
  int32_t wort() {
    const uint32_t a = d_.byte(), b = d_.byte();
    return int16_t(uint16_t((a << 8) | b));
  }
  // Red lands in the lowest byte: 255, 0, 0 gives 255 and 0, 0, 255 gives 16711680.
  int32_t farbe() {
    const int32_t r = d_.byte(), g = d_.byte(), b = d_.byte();
    return r + 256 * g + 65536 * b;
  }
  // The file stores the count less one, lowest byte first, and a third byte that is skipped: 4, 0
  // means 5 points. 65535 wraps round to 0 points.
  uint32_t anzahl() {
    const uint32_t a = d_.byte(), b = d_.byte();
    d_.byte();
    return (a + 256 * b + 1) % 65536;
  }
  // n points into the point buffer; `auslassen` leaves the 5th and the 10th out.
  void punktelesen(uint32_t n, bool auslassen);
  void opcode(uint8_t op);
  void bemassung(uint8_t art, double p1x, double p1y, double p2x, double p2y, double p3x, double p3y, double p4x);
  void textanlegen_();
  void gruppenende();

  files::Dateileser d_;
  const uint8_t* roh_;  // the bytes d_ reads
  // Set for symbols: their new entries are marked and stay at the file's own coordinates.
  bool symbol_ = false;
  float texthoehe_ = 3.5f, textwinkel_ = 0;
  int32_t drehung_ = 0;  // tenths of a degree
  bool fett_ = false, kursiv_ = false, unterstrichen_ = false;
  std::string schrift_;
  // The opcode before the current one, updated after the record is done; the 'W' record depends on
  // it.
  uint8_t vorher_ = 0;
  // sammeln_ is on between the start of a text (200 with the code 100) and its 201; anfangoffen_
  // says that the first character, which gives place and colour, is still to come.
  bool sammeln_ = false, anfangoffen_ = false;
  std::string gesammelt_;
  int32_t textfarbe_ = 0;
  double textx_ = 0, texty_ = 0;
  // Groups begun and not yet ended; datenlesen closes the rest when the body ends or breaks off.
  int32_t gruppen_ = 0;
};

bool Dvgleser::zeile(std::string& text, size_t hoechstens) {
  text.clear();
  size_t gelesen = 0;
  for (;;) {
    // The limit counts bytes taken from the file, dropped ones included, so a binary file without
    // a carriage return is given up after 64 bytes instead of being searched to its end.
    if (hoechstens && gelesen >= hoechstens) return false;
    if (d_.amende()) {
      if (hoechstens) return false;
      throw files::Dateiende();
    }
    const char c = char(d_.byte());
    ++gelesen;
    if (c == 13) break;
    if (c == 10 || c == 34) continue;
    text += c;
  }
  // The skipped byte is normally the line feed; a last line that ends with the carriage return
  // alone is accepted too.
  if (!d_.amende()) d_.byte();
  text = platform::toUtf8(text);
  return true;
}

double Dvgleser::zahl() {
  const std::string t = zeile();
  size_t a = t.find_first_not_of(" \t");
  size_t e = t.find_last_not_of(" \t");
  std::string_view s = a == std::string::npos ? std::string_view() : std::string_view(t).substr(a, e - a + 1);
  // from_chars does not take a leading plus sign, so it is removed first.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  double v = 0;
  const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole line must be used up: "12 mm" or "1,5" is refused rather than read as 12 or 1.
  // from_chars itself would accept "inf" and "nan", hence the test for a finite value.
  if (s.empty() || fehler != std::errc() || ende != s.data() + s.size() || !std::isfinite(v))
    unmoeglich("Die Zeile \"" + t.substr(0, 40) + "\" des Dateikopfs ist keine Zahl.");
  return v;
}

void Dvgleser::schriftenlesen() {
  const double anzahl = zahl();
  if (!(std::fabs(anzahl) < 65536)) unmoeglich("Die Datei nennt eine unmögliche Anzahl von Schriften.");
  // The count is taken modulo 256: 300 reads 44 names. A negative one stays negative and reads
  // none. Places beyond the count keep the names of the file before.
  const int64_t n = dvgrunden(anzahl) % 256;
  auto& s = dvgschriften();
  for (int64_t i = 0; i < n; ++i) {
    const std::string name = zeile();
    const size_t punkt = name.find('.');
    // "HELVETIC.X" is looked up as "HELVETIC" and becomes Arial; a name without a full stop is
    // stored as an empty string.
    s[size_t(i)] = dvgschriftersetzen(punkt == std::string::npos ? std::string() : name.substr(0, punkt));
  }
}

// These coordinates have 32 bits, unlike those of koordinate(). Points beyond the buffer are still
// read and then dropped, because the next record starts only after the last of them. With
// `auslassen`, 12 points in the file leave 10.
void Dvgleser::punktelesen(uint32_t n, bool auslassen) {
  constexpr uint32_t Hoechstens = uint32_t(Punktpuffergroesse) - 1;
  uint32_t behalten = 0;
  for (uint32_t k = 1; k <= n; ++k) {
    const double x = int32_t(d_.u32()) / 1000.0;
    const double y = int32_t(d_.u32()) / 1000.0;
    if (auslassen && (k == 5 || k == 10)) continue;
    if (behalten < Hoechstens) {
      ++behalten;
      Punktx[behalten] = x;
      Punkty[behalten] = y;
    }
  }
  Punktanzahl = uint16_t(behalten);
}

void Dvgleser::textanlegen_() {
  const int stil = (fett_ ? 1 : 0) + (kursiv_ ? 2 : 0) + (unterstrichen_ ? 4 : 0);
  Textzeilen[1] = gesammelt_;
  // One format character for each byte of the UTF-8 text, so both strings have the same length.
  // Bold and underlined give 1 + 4, the character '5'.
  Textformate[1] = std::string(gesammelt_.size(), char('0' + stil));
  const int32_t vorher = Objektanzahl;
  textanlegen(schrift_, 1, textx_, texty_, 0, texthoehe_, textwinkel_, 0, textfarbe_, 0, 0, 0, 0, 0);
  // The count tells whether an entry was added at all. The measuring comes while Textzeilen[1] and
  // Textformate[1] still hold this text.
  if (Objektanzahl > vorher) textbreitesetzen(Objektanzahl, texthoehe_, textwinkel_);
}

void Dvgleser::gruppenende() {
  core::gruppenendeanfuegen();
  // Stamps the last entry here as well, because ends added by datenlesen after its loop no longer
  // pass the stamping there.
  neuestempeln(Objektanzahl - 1, symbol_);
  gruppengrenzenvomende(Objektanzahl);
}

// The measured points ordered; their direction in degrees.
float dvgmasswinkel(double& p1x, double& p1y, double& p2x, double& p2y) {
  // The points are swapped in the caller's variables too, so the dimension is drawn from left to
  // right, and a vertical one from the larger y to the smaller.
  if (p2x < p1x) {
    std::swap(p1x, p2x);
    std::swap(p1y, p2y);
  }
  if (p1x == p2x && p2y > p1y) std::swap(p1y, p2y);
  const double dx = p2x - p1x, dy = p2y - p1y;
  // A line from 0, 0 to 10, 10 has 45 here and becomes 135; one from 0, 10 to 10, 0 becomes 225.
  // For two equal points this is 0 / 0, and the last two tests replace the NaN: the result is 180.
  double w = std::atan(std::fabs(dy) / std::fabs(dx)) * 180.0 / M_PI;
  if (p1x < p2x && p1y < p2y) w = 180 - w;
  if (p1x < p2x && p1y > p2y) w = w + 180;
  if (dx == 0) w = 270;
  if (dy == 0) w = 180;
  return float(w);
}

void Dvgleser::bemassung(uint8_t art, double p1x, double p1y, double p2x, double p2y, double p3x, double p3y,
                         double p4x) {
  const float w = dvgmasswinkel(p1x, p1y, p2x, p2y);
  Winkel1 = w;
  // Undoes the division in mm(), so the raw number of the file serves as the distance in
  // millimetres: a raw 10 arrives as 0.01 and is 10 again.
  const double d = p4x * 1000;
  const int32_t f = Zeichenfarbe;
  switch (art) {
    case 0:
    case 1: {
      // The dimension line is the measured line shifted at right angles to it. For a level line w
      // is 180, so d = 10 shifts it by +10 in y for kind 0 and by -10 for kind 1.
      const double s = (art == 0 ? -d : d);
      const double sx = s * core::sinusgrad(w), sy = s * core::cosinusgrad(w);
      bemassunganlegen(1, f, p1x + sx, p1y + sy, p2x + sx, p2y + sy, p1x, p1y, p2x, p2y, 0, 0);
      break;
    }
    case 2:
      bemassunganlegen(5, f, p1x, p1y, p2x, p2y, p1x, p1y, p2x, p2y, 0, 0);
      break;
    case 5:
      bemassunganlegen(6, f, p1x, p1y, p2x, p2y, p1x, p1y, p2x, p2y, 0, 0);
      break;
    case 6:
      // The third point gives only the height of the dimension line here; in kind 7 it gives only
      // its x.
      bemassunganlegen(3, f, p1x, p3y, p2x, p3y, p1x, p1y, p2x, p2y, 0, 0);
      break;
    case 7:
      bemassunganlegen(3, f, p3x, p1y, p3x, p2y, p1x, p1y, p2x, p2y, 0, 0);
      break;
    case 10: {
      float w1 = 0, w2 = 0;
      winkelberechnengedreht(p3x, p3y, p1x, p1y, w1);
      winkelberechnengedreht(p3x, p3y, p2x, p2y, w2);
      // Makes the second angle follow the first: 350 and 20 become 350 and 380, a span of 30. With
      // 10 and 300 the span is 290, so the arms change places and the smaller angle of 70 is
      // measured.
      if (w2 < w1) w2 += 360;
      if (w2 - w1 > 180)
        bemassunganlegen(14, f, p3x, p3y, p2x, p2y, p1x, p1y, p3x + p4x, p3y, 0, 0);
      else
        bemassunganlegen(14, f, p3x, p3y, p1x, p1y, p2x, p2y, p3x + p4x, p3y, 0, 0);
      break;
    }
    case 11:
    case 12: {
      // The leader ends 10 mm further out, on the side away from the middle of the points: with x
      // values 0 and 20, a third point at 30 gives 40, one at 5 gives -5.
      const double x4 = (p1x + p2x) / 2 < p3x ? p3x + 10 : p3x - 10;
      bemassunganlegen(art == 11 ? 8 : 7, f, p1x, p1y, p2x, p2y, p3x, p3y, x4, p3y, 0, 0);
      break;
    }
    default:
      break;
  }
}

// Each case must take exactly the bytes of its record, also for values that are not used, or the
// next byte taken as an opcode is a wrong one. An unknown opcode takes nothing beyond itself.
void Dvgleser::opcode(uint8_t op) {
  switch (op) {
    case 1: case 108: {
      const uint8_t s = d_.byte();
      if (op == 108) d_.ueberspringen(3);
      // 17 to 19 are bold, italic and both; 20 is underlined, and 21 to 23 are those three again
      // with the underline.
      fett_ = s == 17 || s == 19 || s == 21 || s == 23;
      kursiv_ = s == 18 || s == 19 || s == 22 || s == 23;
      unterstrichen_ = s >= 20 && s <= 23;
      break;
    }
    case 2: {
      const uint32_t a = d_.byte(), b = d_.byte();
      int32_t w = int32_t((a << 8) | b) - 180;
      // The result is a full turn or more for most words: 270 gives 90 and then 450, the same
      // direction. Users of the angle have to allow for that.
      if (w < 360) w += 360;
      textwinkel_ = float(w);
      break;
    }
    case 3:
      d_.byte();
      break;
    case 4:
      schrift_ = dvgschriften()[d_.byte()];
      break;
    case 5: {
      const uint32_t a = d_.byte(), b = d_.byte(), c = d_.byte();
      // Unsigned, highest byte first, in thousandths: 00 0D AC is 3500 and gives 3.5.
      texthoehe_ = float(double((a << 16) | (b << 8) | c) / 1000.0);
      break;
    }
    case 'E': {
      const uint8_t e = d_.byte();
      // 0 and values above 250 name no layer: the active one stays.
      if (e >= 1 && e <= 250) aktuellesPlanteil = e;
      break;
    }
    case 'S': {
      const uint8_t s = d_.byte();
      // The file counts line styles from 0, the program from 1. Values from 9 up leave the current
      // style as it is.
      if (s < 9) Zeichenlinienstil = int16_t(s + 1);
      break;
    }
    case 'B': {
      const uint8_t p = d_.byte();
      Zeichenstift = int8_t(p < 9 ? p : 0);
      break;
    }
    case 21: case 26:
      d_.byte();
      break;
    case 'G':
      d_.ueberspringen(2);
      break;
    case 'W': {
      const int32_t v = wort();
      const int32_t alt = drehung_;
      drehung_ = 10 * v;
      // Of two 'W' records in a row the first supplies the tenths: 5 sets 50, and a following 30
      // sets 300 + 5 = 305, which is 30.5 degrees.
      if (vorher_ == 'W') drehung_ += int32_t(std::nearbyint(alt / 10.0));
      break;
    }
    case 'd':
      Zeichenfarbe = farbe();
      break;
    case 'L': case 'F': case '#': {
      const double x1 = mm(), y1 = mm(), x2 = mm(), y2 = mm();
      // 'F' and '#' carry one more coordinate than 'L'; it is read and dropped.
      if (op != 'L') koordinate();
      linieanlegen(Zeichenfarbe, 0, x1, y1, x2, y2, 0);
      break;
    }
    case 'T': {
      const double x = mm(), y = mm();
      const char c = char(d_.byte());
      // A text comes one character per record, each with its own place. Only the first place is
      // kept, as the start of the whole line. Outside a collected text the record has no effect.
      if (anfangoffen_) {
        textx_ = x;
        texty_ = y;
        textfarbe_ = Zeichenfarbe;
        anfangoffen_ = false;
      }
      if (sammeln_ && gesammelt_.size() < 4096) gesammelt_ += platform::toUtf8(std::string(1, c));
      break;
    }
    case 'm':
      mm();
      mm();
      d_.ueberspringen(7);
      break;
    case 'K': case 22: {
      const double cx = mm(), cy = mm(), rx = mm(), ry = mm();
      const int32_t a1 = wort(), a2 = wort();
      // The file's angles run the other way round, so start and end change roles: 0 and 900 become
      // 2700 to 3600, that is 270 to 360 degrees. An end below the start gets full turns added:
      // 2700 and 900 give 2700 to 4500.
      const int32_t s = 3600 - a2;
      int32_t e = 3600 - a1;
      while (e < s) e += 3600;
      const int16_t stil = Zeichenlinienstil;
      // The adder gets the style through the global, so the negated value is set for this one
      // entry and put back straight after; otherwise later lines would inherit it.
      if (op == 22) Zeichenlinienstil = int16_t(-stil);
      const int32_t vorher = Objektanzahl;
      bogenanlegen(Zeichenfarbe, 0, cx, cy, rx, ry, float(s / 10.0), float(e / 10.0), float(drehung_ / 10.0), 0);
      Zeichenlinienstil = stil;
      if (Objektanzahl > vorher) flaechenattributeleeren(Objektanzahl);
      break;
    }
    case 'g': case 'e': case 'f': {
      // Four coordinates ahead of the count are passed over; the shape is built from its points
      // alone.
      for (int k = 0; k < 4; ++k) koordinate();
      punktelesen(anzahl(), false);
      const int16_t stil = Zeichenlinienstil;
      if (op != 'e') Zeichenlinienstil = int16_t(-stil);
      const int32_t vorher = Objektanzahl;
      if (op == 'g')
        polygonanlegen(Zeichenfarbe, 0);
      else
        splineanlegen(Zeichenfarbe, 0);
      Punktanzahl = 0;
      Zeichenlinienstil = stil;
      if (Objektanzahl > vorher) flaechenattributeleeren(Objektanzahl);
      break;
    }
    case 'M': {
      const double p1x = mm(), p1y = mm(), p2x = mm(), p2y = mm();
      const double k = koordinate();
      const double p3x = mm(), p3y = mm(), p4x = mm();
      // Only the low four bits of the raw number choose the kind: 26 gives 10, the angle. Kinds
      // without a case in bemassung add nothing.
      bemassung(uint8_t(dvgrunden(k) & 15), p1x, p1y, p2x, p2y, p3x, p3y, p4x);
      break;
    }
    case 6: {
      const double p1x = mm(), p1y = mm(), p2x = mm(), p2y = mm(), p3x = mm(), p3y = mm();
      // The third point of the record goes between the other two in the buffer, so the curve runs
      // from the first point by way of the third to the second.
      Punktx[1] = p1x;
      Punkty[1] = p1y;
      Punktx[2] = p3x;
      Punkty[2] = p3y;
      Punktx[3] = p2x;
      Punkty[3] = p2y;
      Punktanzahl = 3;
      const int32_t vorher = Objektanzahl;
      splineanlegen(Zeichenfarbe, 0);
      Punktanzahl = 0;
      if (Objektanzahl > vorher) flaechenattributeleeren(Objektanzahl);
      break;
    }
    case 'i': case 'j': case 'k': case 'n': case 'o': {
      for (int k = 0; k < 4; ++k) koordinate();
      const uint32_t n = anzahl();
      // One more coordinate stands between the count and the colour and has to be passed over.
      koordinate();
      const int32_t c = farbe();
      punktelesen(n, op == 'j');
      const uint8_t art = op == 'i' ? 1 : op == 'j' ? 2 : op == 'k' ? 6 : op == 'n' ? 3 : 4;
      // Sets the second count to match the first for the adder; both are cleared afterwards so
      // that no later command finds leftover points.
      Punktanzahl2 = Punktanzahl;
      const int32_t vorher = Objektanzahl;
      verlaufanlegen(art, c, Zeichenfarbe, 0, 0);
      Punktanzahl = 0;
      Punktanzahl2 = 0;
      if (Objektanzahl > vorher) flaechenattributeleeren(Objektanzahl);
      break;
    }
    case 200: {
      const double l = mm(), u = mm(), r = mm(), o = mm();
      const double k = koordinate();
      neuerGruppenname.clear();
      Rahmenlinks = l;
      Rahmenunten = u;
      Rahmenrechts = r;
      Rahmenoben = o;
      // Both branches take 9 bytes: a name padded with zero bytes, or three coordinates. The raw
      // number is compared, not millimetres.
      if (k == 500) {
        std::string name(d_.bytes(9));
        name = name.substr(0, name.find('\0'));
        neuerGruppenname = platform::toUtf8(name);
      } else {
        for (int j = 0; j < 3; ++j) koordinate();
      }
      if (k == 100) {
        sammeln_ = true;
        anfangoffen_ = true;
        gesammelt_.clear();
      } else {
        // The frame and the name are set above, before the group's start entry is added.
        core::gruppenanfanganfuegen();
        ++gruppen_;
      }
      break;
    }
    case 201:
      if (sammeln_) {
        textanlegen_();
        sammeln_ = false;
        anfangoffen_ = false;
        gesammelt_.clear();
      } else if (gruppen_ > 0) {  // a group end without a start would break the bracket structure
        --gruppen_;
        gruppenende();
      }
      break;
    default:
      break;
  }
}

void Dvgleser::datenlesen(bool symbol) {
  symbol_ = symbol;
  const int32_t anfang = Objektanzahl;
  if (!symbol) {
    Bildursprungx = 0;
    Bildursprungy = 0;
  }
  // Memory for the entries of a large body, taken at once: a line record
  // (the smallest that adds an entry, but for group ends) takes 13 bytes.
  if (d_.rest() >= (size_t(1) << 20))
    core::objektspeichervorhalten(int32_t(std::min<size_t>(d_.rest() / 13, size_t(1) << 26)));
  try {
    uint32_t takt = 0;
    while (!d_.amende()) {
      // Every 4096 records the window gets to handle its messages.
      if ((++takt & 0xFFF) == 0) platform::processMessages();
      const uint8_t op = d_.byte();
      const int32_t vorher = Objektanzahl;
      opcode(op);
      // Done after every record, so that entries already read carry their stamps if a later record
      // breaks off.
      neuestempeln(vorher, symbol);
      vorher_ = op;
    }
  } catch (...) {
    // A body that breaks off keeps what was read: open groups are closed and the entries moved to
    // the sheet just as after a full read, then the error goes on to the caller for its message.
    for (; gruppen_ > 0; --gruppen_) gruppenende();
    if (!symbol) {
      for (int32_t i = anfang + 1; i <= Objektanzahl; ++i) edit::eintragverschieben(i, Blattx, Blatty, false);
      core::markierungaufheben();
    }
    throw;
  }
  for (; gruppen_ > 0; --gruppen_) gruppenende();
  if (!symbol) {
    aktuelleFolie = 1;
    core::dienstaufrufen(edit::auswahldienste().ebenenanzeige);
    // Body coordinates are relative to the sheet's corner. Only what was read
    // moves: a drawing it was inserted into stays where it is.
    for (int32_t i = anfang + 1; i <= Objektanzahl; ++i) edit::eintragverschieben(i, Blattx, Blatty, false);
    core::markierungaufheben();
  }
}

// The sheet, scale, unit, pens and layers of a ZOR header; false when the
// header ends the file early (N1 negative).
bool dvgkopflesen(Dvgleser& l) {
  l.zeile();
  l.schriftenlesen();
  // The file adds 100 to its sheet codes: 104 is code 4, 210 × 297 mm.
  const int64_t code = dvgrunden(l.zahl()) - 100;
  const int64_t ausrichtung = dvgrunden(l.zahl());
  int32_t kurz = 0, lang = 0;
  if (!dvgblattcode(code, kurz, lang)) {
    if (code < 0) unmoeglich("Die Datei nennt ein unbekanntes Blattformat (" + std::to_string(code) + ").");
    // A code from 0 up without a table row is followed by two more lines, the long side first. For
    // a known sheet these lines do not exist and must not be read.
    const double a = l.zahl(), b = l.zahl();
    if (!(a > 0 && a < 100000 && b > 0 && b < 100000))
      unmoeglich("Die Datei nennt ein unmögliches Blattformat.");
    lang = int32_t(dvgrunden(a));
    kurz = int32_t(dvgrunden(b));
  }
  double m[4];
  for (double& r : m) {
    r = l.zahl();
    if (std::fabs(r) > 100000) unmoeglich("Die Datei nennt unmögliche Blattränder.");
  }
  const int32_t m1 = int32_t(dvgrunden(m[0])), m2 = int32_t(dvgrunden(m[1])), m3 = int32_t(dvgrunden(m[2])),
                m4 = int32_t(dvgrunden(m[3]));
  // An orientation of 0 lays the long side across. The third and fourth margins always reduce the
  // width, the first two the height: 210 × 297 with margins of 10 gives 277 × 190.
  const int32_t breite = ausrichtung == 0 ? lang - m3 - m4 : kurz - m3 - m4;
  const int32_t hoehe = ausrichtung == 0 ? kurz - m1 - m2 : lang - m1 - m2;
  if (breite <= 0 || hoehe <= 0)
    unmoeglich("Das Blattformat der Datei ist ungültig (" + std::to_string(breite) + " × " + std::to_string(hoehe) +
               " mm).");
  Blattbreite = breite;
  Blatthoehe = hoehe;
  // Centres the sheet in the drawing plane. datenlesen later moves the new entries by this corner,
  // so it must be set before the body is read.
  Blattx = int32_t(dvgrunden(Zeichnungsbreite / 2.0 - Blattbreite / 2.0));
  Blatty = int32_t(dvgrunden(Zeichnungshoehe / 2.0 - Blatthoehe / 2.0));
  layers::setblatt();
  Bezugspunktx = Blattx + 20.0;
  Bezugspunkty = double(Blatty) + Blatthoehe - 20.0;
  Bezugspunktvorgabex = Bezugspunktx;
  Bezugspunktvorgabey = Bezugspunkty;
  Bildursprungx = 0;
  Bildursprungy = 0;

  // The sheet is already set at this point, while scale, unit, pens and layers stay as they were;
  // the caller then reads no body and starts no undo step.
  if (l.zahl() < 0) return false;  // N1
  l.zahl();
  const double n3 = l.zahl();
  Massstab = n3 * 1000000;
  l.zeile();
  l.zahl();
  // Indexed by the file's unit code 0 to 11; 2 and 3 share a unit, as do 6 and 7. Any other code
  // leaves the current unit.
  static const int8_t einheiten[] = {1, 2, 3, 3, 5, 6, 7, 7, 0, 4, 8, 9};
  const int64_t n5 = dvgrunden(l.zahl());
  if (n5 >= 0 && n5 <= 11) Masseinheit = uint8_t(einheiten[n5]);
  l.zahl();
  l.zahl();
  const double n8 = l.zahl();
  double w[14];
  // The 14 lines are read whatever n8 says, because the layer part follows them in either case.
  for (double& v : w) v = l.zahl();
  if (n8 == 8) {
    for (int k = 0; k < 8; ++k) {
      if (w[k] < 0 || w[k] > 1e6) unmoeglich("Die Datei enthält eine unmögliche Stiftbreite.");
      // Widths come in thousandths of a millimetre, 250 for 0.25; the pens count from 1.
      Stiftbreite[size_t(k + 1)] = w[k] / 1000;
    }
    if (w[8] == 123456789) {
      Massstrichstaerke = Massstrichstaerke2 = w[9] / 1000;
      Masstexthoehe2 = float(w[10] / 1000);
      Toleranztexthoehe2 = float(w[11] / 1000);
    } else {
      Massstrichstaerke = Massstrichstaerke2 = 0.35;
      Masstexthoehe2 = 3.5f;
      Toleranztexthoehe2 = 2.5f;
    }
  } else {
    Stiftbreite[1] = 0.25;
    Stiftbreite[2] = 0.35;
    Stiftbreite[3] = 0.5;
    Stiftbreite[4] = 0.7;
  }

  // Layers: the file's names are not used.
  l.zeile();
  aktuelleFolie = 1;
  Anzeigemodus = 1;
  core::dienstaufrufen(core::fensterdienste().knopfklick, std::string("SpeedButton75"));
  files::Dateileser& d = l.daten();
  // Each of the 250 names runs up to a byte 255. Passing over them leaves the reader on the first
  // opcode of the body.
  for (int i = 1; i <= 250; ++i)
    while (d.byte() != 255) {
    }
  for (size_t i = 1; i <= 250; ++i) {
    Planteilname[i] = core::Planteilpraefix + std::to_string(i);
    Planteilmassstab[i] = 0;
    Folienname[i][1] = core::Folienpraefix + "1";
    Planteilfolie[i] = 1;
  }
  core::dienstaufrufen(layers::ebenendienste().ebenenlistefuellen);
  core::dienstaufrufen(layers::ebenendienste().unterebenenlistefuellen);
  return true;
}

// Throws the stored exception again to choose the text by its type. It knows two types; another
// one would leave the function, so callers use it in the handlers of these two.
std::string dvgfehlertext(const char* art, const std::exception_ptr& e, size_t position, int32_t gelesen) {
  try {
    std::rethrow_exception(e);
  } catch (const files::Dateiende&) {
    return std::string("Die ") + art + " ist unvollständig: sie endet mitten in einem Datensatz (Byte " +
           std::to_string(position) + "). " + gelesentext(gelesen);
  } catch (const Vorgaengerfehler& f) {
    return std::string("Die ") + art + " kann nicht gelesen werden. " + f.grund;
  }
}

}  // namespace

const std::string& dvgschrift(uint8_t index) { return dvgschriften()[index]; }

void dvgausdaten(std::string_view daten) {
  Ladefehler = 0;
  Allesverwerfen = 0;
  Dvgleser l(daten);
  std::string magie;
  if (!l.zeile(magie, 64) || (magie != "Formenwerker ZOR" && magie != "Formenwerker 2.0 ZOR")) {
    // Nothing of the drawing changes.
    fehlermelden(Keinezeichnungtext);
    Ladefehler = 1;
    Allesverwerfen = 1;
    return;
  }
  // Made only after the file kind is accepted, since its destructor sets the view origin to 0, 0
  // and a refused file must change nothing.
  Zeichenzustand zustand;
  const uint8_t masslinienstil = Masslinienstil;
  // The dimension line style is 0 while the body is read and comes back below, after the handlers.
  Masslinienstil = 0;
  int32_t anfang = Objektanzahl;
  anzeigebeginnen("  Zeichnung öffnen... ");
  try {
    if (dvgkopflesen(l)) {
      // A drawing read into another keeps that one's steps: starting them
      // again would let the new step remove all of its entries.
      if (Zeichnungeinfuegen == 0) {
        Undoschritt = 0;
        Redoschritt = 0;
      }
      undoschrittanlegen();
      anfang = Objektanzahl;  // after the entries the step removed
      l.datenlesen(false);
    }
  } catch (const files::Dateiende&) {
    Ladefehler = 1;
    fehlermelden(dvgfehlertext("ZOR-Datei", std::current_exception(), l.daten().position(), Objektanzahl - anfang));
    Allesverwerfen = 1;
  } catch (const Vorgaengerfehler&) {
    Ladefehler = 1;
    fehlermelden(dvgfehlertext("ZOR-Datei", std::current_exception(), l.daten().position(), Objektanzahl - anfang));
    Allesverwerfen = 1;
  }
  Punktanzahl = 0;
  Masslinienstil = masslinienstil;
  anzeigebeenden();
}

void dvgimport() {
  const std::string datei = core::Tinfo.OpenDAZDialog1.FileName;
  files::Dateipuffer puffer;
  if (!puffer.lesen(platform::fromWindowsPath(datei))) {
    Ladefehler = 1;
    fehlermelden("Die Datei " + datei + " kann nicht gelesen werden.");
    Allesverwerfen = 1;
    return;
  }
  dvgausdaten(puffer.daten());
}

void designsymbolausdaten(std::string_view daten) {
  Zeichenzustand zustand(true);
  // Old marks must go first: the box worked out at the end is that of the marked entries, which
  // should be the symbol's alone.
  core::markierungaufheben();
  core::dienstaufrufen(edit::rahmenloeschen);
  undoschrittanlegen();
  Dvgleser l(daten);
  std::string magie;
  if (!l.zeile(magie, 64) || magie != "ZUVIRI ZUZUDA") return;
  const int32_t anfang = Objektanzahl;
  try {
    l.schriftenlesen();
    // Eight header numbers are passed over; the ninth is the symbol's scale. They still have to be
    // valid numbers, or the read stops.
    for (int k = 0; k < 8; ++k) l.zahl();
    Importmassstab = l.zahl();
    l.datenlesen(true);
  } catch (const files::Dateiende&) {
    fehlermelden(dvgfehlertext("Symboldatei", std::current_exception(), l.daten().position(), Objektanzahl - anfang));
  } catch (const Vorgaengerfehler&) {
    fehlermelden(dvgfehlertext("Symboldatei", std::current_exception(), l.daten().position(), Objektanzahl - anfang));
  }
  Punktanzahl = 0;
  if (Objektanzahl == anfang) return;
  // Group records overwrite the Rahmen values while the body is read, so the box is worked out
  // anew here. This also runs after an error, so a symbol read in part is moved to the origin too.
  edit::markierungauswerten();
  const double dx = -Rahmenlinks, dy = -Rahmenunten;
  edit::eingelesenesverschieben(dx, dy);
}

void designsymbolladen() {
  files::Dateipuffer puffer;
  if (!puffer.lesen(platform::fromWindowsPath(core::Tinfo.OpenDialog2.FileName))) return;
  designsymbolausdaten(puffer.daten());
}

}  // namespace kv::import
