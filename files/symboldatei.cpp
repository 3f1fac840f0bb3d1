// Symbol files: versions and header, pattern matching, and the reader that
// appends a symbol to the drawing.
#include "files/symboldatei.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>

#include "core/fenster_dienste.h"
#include "core/bemassung.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/systemtexte.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/verlauf.h"
#include "core/gruppieren.h"
#include "edit/markieren.h"
#include "core/objektdaten.h"
#include "files/datenstrom.h"
#include "files/dokumentsaetze.h"
#include "files/ladeabbruch.h"
#include "files/objektsaetze_intern.h"
#include "files/stiftsuche.h"
#include "files/symbol_intern.h"
#include "platform/canvas.h"
#include "platform/messagebox.h"
#include "platform/metafile.h"
#include "platform/png.h"
#include "render/fuellung.h"
#include "core/sichttransformation.h"

namespace kv::files {

using namespace kv::global;
using core::Objektanzahl;

namespace {

// The index of an entry is the numeric value of its Symbolversion: symbolversionerkennen casts a
// found index to the enum and symbolmagie indexes with the enum. Table and enum must therefore
// keep the same order, and a new version needs an entry in both.
constexpr std::string_view Magien[] = {
    "",           "Vorlix Detail", "kweber Detail", "FMW97 2D SYMBOL", "KartevoSymbol", "Kartevo300Sym",
    "Kartevo400Sym", "Kartevo450Sym", "Kartevo500Sym", "Kartevo550Sym", "Kartevo600Sym", "Kartevo650Sym",
    "Kartevo800Sym", "Kartevo850Sym", "Kartevo900Sym", "KartevoXIVSym",
};

// The detour through unsigned char is needed because std::toupper is undefined for negative
// values, which plain char can give for umlauts in a file name.
std::string symbolgrossbuchstaben(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// The width of the header follows from the extension alone. The path is cut off first, so that a
// dot in a folder name does not count: "a.b/teil.kxs" gives ".KXS" and 14, "x.sy2/teil" gives 0.
// laden treats 0 as an unknown format.
size_t symbolkopfbreite(const std::string& datei) {
  const size_t trenner = datei.find_last_of("/\\");
  const std::string name = trenner == std::string::npos ? datei : datei.substr(trenner + 1);
  const size_t punkt = name.rfind('.');
  if (punkt == std::string::npos) return 0;
  const std::string endung = symbolgrossbuchstaben(name.substr(punkt));
  if (endung == ".KXS" || endung == ".DET" || endung == ".TMP" || endung == ".SY1") return 14;
  if (endung == ".SY2") return 16;
  return 0;
}

// The header is a length byte followed by that many characters. "Kartevo400Sym" has 13 characters,
// so byte 0 must be 13 and at least 14 bytes must be there; "FMW97 2D SYMBOL" has 15 and only fits
// the 16-byte header of .SY2. The search starts at 1, since entry 0 belongs to unbekannt.
Symbolversion symbolversionerkennen(std::string_view kopf) {
  if (kopf.empty()) return Symbolversion::unbekannt;
  const size_t laenge = uint8_t(kopf[0]);
  for (size_t v = 1; v < std::size(Magien); ++v)
    if (Magien[v].size() == laenge && kopf.size() >= laenge + 1 && kopf.substr(1, laenge) == Magien[v])
      return Symbolversion(v);
  return Symbolversion::unbekannt;
}

std::string_view symbolmagie(Symbolversion version) { return Magien[size_t(version)]; }

// Gives for each file pattern 1 to 20 the number of the program pattern to use, or 0 if none fits;
// index 0 is unused. Three passes run from strict to loose, and each leaves alone what an earlier
// one has assigned. Several file patterns may end at the same program pattern.
std::array<uint8_t, 21> musterzuordnen(const Mustertabelle& datei, const Mustertabelle& programm) {
  std::array<uint8_t, 21> zuordnung{};
  // exact
  for (int j = 1; j <= 20; ++j)
    for (int k = 1; k <= 20; ++k)
      if (datei[j] == programm[k]) {
        // Stopping at the first hit makes the lowest number win when the program holds the same
        // pattern twice.
        zuordnung[j] = uint8_t(k);
        break;
      }
  // shifted; the pass ends after the first pattern that found a match
  for (int j = 1; j <= 20; ++j) {
    if (zuordnung[j] != 0) continue;
    for (int k = 1; k <= 20; ++k)
      for (int r = 1; r <= 11; ++r) {
        bool gleich = true;
        // Compares with the program pattern rotated by r bytes: for r = 1, file byte 0 meets
        // program byte 1 and file byte 11 meets program byte 0. r = 0 is left out because the
        // exact pass has covered it.
        for (int m = 0; m < 12 && gleich; ++m) gleich = datei[j][m] == programm[k][(m + r) % 12];
        // The search goes on after a hit, so here the highest matching k wins, unlike in the exact
        // pass.
        if (gleich) zuordnung[j] = uint8_t(k);
      }
    // Later file patterns that are only shifted fall through to the byte counts. A rotation has
    // the same counts there and reaches the highest possible score, but a lower-numbered program
    // pattern with an equal score is preferred.
    if (zuordnung[j] != 0) break;
  }
  // similar byte counts
  for (int j = 1; j <= 20; ++j) {
    if (zuordnung[j] != 0) continue;
    std::array<uint8_t, 256> a{};
    for (uint8_t b : datei[j]) ++a[b];
    int beste = 0;
    for (int k = 1; k <= 20; ++k) {
      std::array<uint8_t, 256> b{};
      for (uint8_t x : programm[k]) ++b[x];
      // Each byte value found in both patterns scores 3 if it occurs equally often and 1 if not.
      // Ten FF and two 00 against eight FF and four 00 gives 2; against another pattern with ten
      // FF and two 00 it gives 6.
      int wert = 0;
      for (int v = 0; v < 256; ++v)
        if (a[v] != 0 && b[v] != 0) wert += a[v] == b[v] ? 3 : 1;
      // The strict comparison keeps the lowest k on a tie, and a score of 0 leaves the pattern
      // unassigned.
      if (wert > beste) {
        beste = wert;
        zuordnung[j] = uint8_t(k);
      }
    }
  }
  return zuordnung;
}

// Program pattern k is line style 11 + k, so 1 to 20 stand for styles 12 to 31. The "S" record
// relies on the same offset of 11. The source rows count their bytes from 1, hence m + 1.
Mustertabelle programmmuster() {
  Mustertabelle t{};
  for (int k = 1; k <= 20; ++k)
    for (int m = 0; m < 12; ++m) t[k][m] = Linienstilflags[size_t(11 + k)][size_t(m + 1)];
  return t;
}

namespace {

// Kept from one load to the next (nothing else reads them).
std::array<uint8_t, 25> Stiftzuordnung{};
std::array<uint8_t, 21> Musterzuordnung{};
std::vector<int32_t> Texturzuordnung;  // texture record k (from 1) at k-1; -1 = not taken
struct Textvorsatz {
  int32_t hintergrund = 0;
  uint8_t stil[4] = {0, 0, 0, 0};
};
// Filled by a "d" record and used by every "D" text that follows, until the next "d" replaces it.
Textvorsatz Letztervorsatz;

// Limit for the texture records taken in one load. Records beyond it are still consumed, so that
// the next tag is found, and texturnummer returns 0 for their numbers.
constexpr size_t Hoechstetexturen = 32000;

// What a load changes of the shared state and gives back at its end.
struct Gesichertezustaende {
  // The member initialisers copy the globals when the object is created, so it has to exist before
  // the load changes the first of them.
  int32_t farbe = Zeichenfarbe;
  int16_t linienstil = Zeichenlinienstil;
  int8_t stift = Zeichenstift;
  int32_t kennwert = Objektkennwert;
  uint8_t kennbyte = Objektkennbyte;
  int32_t fuellfarbe = Objektfuellfarbe;
  uint8_t fuellschalt = fuellschalter;
  uint8_t dateizugriff = Dateizugriff;
  uint8_t fuellung = Fuellungschalter;
  std::string gruppenname = neuerGruppenname;
  // the first set of dimension settings
  uint8_t begrenzungsart = Begrenzungsart, zahlposition = Masszahlposition, nachkomma = Nachkommastellen;
  std::string schriftart = Massschriftart;
  float texthoehe = Masstexthoehe, begrenzungsgroesse = Begrenzungsgroesse;
  uint8_t begrenzungsstift = Begrenzungsstift, masslinienstift = Masslinienstift, hilfslinienstift = Hilfslinienstift;
  float ueberstand = Masslinienueberstand, hilfsueberstand = Masshilfslinienueberstand,
        hilfslaenge = Masshilfslinienlaenge;
  uint8_t keinenullen = Keinenullen, zusatzflag = Masszusatzflag, kotendarstellung = Kotendarstellung1;
  uint8_t masslinienstil = Masslinienstil, zeichenm = ZeichenM1, schriftstil = Bemassungsschriftstil;
  uint8_t darstellungsflag = Massdarstellungflag;
  std::string eingabetext = Eingabetext, toleranzoben = Vorgabetoleranzoben, toleranzunten = Vorgabetoleranzunten;
  double bezugsgroesse = Bezugsgroesse, kotensymbol = Kotensymbolgroesse;

  // Counterpart of the initialisers above. A setting added to the struct must also be written back
  // here, or the values of the last record stay in force after the load.
  void zurueckgeben() const {
    Zeichenfarbe = farbe;
    Zeichenlinienstil = linienstil;
    Zeichenstift = stift;
    Objektkennwert = kennwert;
    Objektkennbyte = kennbyte;
    Objektfuellfarbe = fuellfarbe;
    fuellschalter = fuellschalt;
    Dateizugriff = dateizugriff;
    Fuellungschalter = fuellung;
    neuerGruppenname = gruppenname;
    Begrenzungsart = begrenzungsart;
    Masszahlposition = zahlposition;
    Nachkommastellen = nachkomma;
    Massschriftart = schriftart;
    Masstexthoehe = texthoehe;
    Begrenzungsgroesse = begrenzungsgroesse;
    Begrenzungsstift = begrenzungsstift;
    Masslinienstift = masslinienstift;
    Hilfslinienstift = hilfslinienstift;
    Masslinienueberstand = ueberstand;
    Masshilfslinienueberstand = hilfsueberstand;
    Masshilfslinienlaenge = hilfslaenge;
    Keinenullen = keinenullen;
    Masszusatzflag = zusatzflag;
    Kotendarstellung1 = kotendarstellung;
    Masslinienstil = masslinienstil;
    ZeichenM1 = zeichenm;
    Bemassungsschriftstil = schriftstil;
    Massdarstellungflag = darstellungsflag;
    Eingabetext = eingabetext;
    Vorgabetoleranzoben = toleranzoben;
    Vorgabetoleranzunten = toleranzunten;
    Bezugsgroesse = bezugsgroesse;
    Kotensymbolgroesse = kotensymbol;
  }
};

// A record could not be used: the load stops.
struct Symbolfehler : std::runtime_error {
  Symbolfehler() : std::runtime_error("defekte Symboldatei") {}
};

// Reads the file as a stream of one-byte tags. Attribute records only change the current colour,
// pen, style and similar state; geometry records then create objects from that state, so the order
// in the file matters. Records carry no total length: each handler must consume exactly its fields
// for the given version, or everything after it is misread. laden positions the reader behind the
// header, then calls vorspann once and saetze after it.
class Symbolleser {
 public:
  Symbolleser(std::string_view daten, Symbolversion version) : l_(daten), v_(version) {}

  // Number of the first object this load added, 0 while there is none; laden makes it the current
  // object.
  int32_t ersterneuer = 0;
  // Group starts without an end so far. "G" raises it, gruppeschliessen lowers it, and laden
  // closes whatever remains.
  int32_t offenegruppen = 0;

  Dateileser& leser() { return l_; }

  // Reads what stands between header and records and fills the pen and pattern mappings. It must
  // run before saetze, because the "P" and "S" records look their numbers up there.
  void vorspann() {
    if (v_ == Symbolversion::kweberdetail || eigen()) {
      const int32_t laenge = l_.i32();
      // A negative length would turn into a huge value in the cast to size_t.
      if (laenge < 0) throw Symbolfehler();
      // The block is followed by one more byte: a length of 500 moves the position on by 501.
      l_.ueberspringen(size_t(laenge) + 1);
    }
    Stiftzuordnung.fill(0);
    const uint8_t stifte = l_.byte();
    for (int p = 1; p <= stifte; ++p) {
      const double breite = l_.f64();
      // Widths beyond the 24th are read as well, though not kept, because the fields behind them
      // would otherwise be misread.
      if (p <= 24) Stiftzuordnung[size_t(p)] = naechsterstift(breite);
    }
    // Files before v400 hold no pattern table. The mapping computed for them has no effect, since
    // the "S" record consults it only from v400 on.
    Mustertabelle datei{};
    if (ab(Symbolversion::v400))
      for (int k = 1; k <= 20; ++k)
        for (int m = 0; m < 12; ++m) datei[k][m] = l_.byte();
    Musterzuordnung = musterzuordnen(datei, programmmuster());
    Importmassstab = l_.f64();
    if (Importmassstab == 0) Importmassstab = 100;
  }

  // Reads records until "Z" or the end of the data.
  void saetze(int32_t n0) {
    while (!l_.amende()) {
      const uint8_t kennung = l_.byte();
      if (kennung == 'Z') break;
      satz(kennung);
      // n0 is the object count before the load, so attribute records at the start of the file do
      // not stamp an object that was already in the drawing. Once something has been added, the
      // newest object is stamped again after each record, with the same undo step.
      if (Objektanzahl > n0) {
        core::setzeerstellstempel(Objektanzahl, core::Undoschritt);
        core::setzesicherungsstempel(Objektanzahl, 0);
        if (ersterneuer == 0) ersterneuer = Objektanzahl;
      }
    }
  }

  // Sets the stamps itself, because laden also calls it after saetze has ended, when no loop is
  // left to do it. The limits are worked out last, when the end record is in the store.
  void gruppeschliessen() {
    --offenegruppen;
    core::gruppenendeanfuegen();
    const int32_t i = Objektanzahl;
    core::setzeerstellstempel(i, core::Undoschritt);
    core::setzesicherungsstempel(i, 0);
    core::setzemarkierung(i, 1);
    core::gruppengrenzenvomende(i);
  }

 private:
  Dateileser l_;
  Symbolversion v_;
  // state of the attribute records
  uint8_t q1_ = 0, q2_ = 0, p1_ = 0, p2_ = 0;  // "q" and "9"
  // Both rotations stay in force for all later areas until the next "w" or "y" record.
  float schraffurdrehung_ = 0;
  int16_t texturdrehung_ = 0;
  // Object number of the bitmap read last, 0 if it was not created; a mask record refers to it.
  int32_t letztesbitmap_ = 0;

  // Version checks compare enum positions, so the enum must stay in ascending order of the file
  // versions.
  bool eigen() const { return v_ >= Symbolversion::Symbol; }
  bool ab(Symbolversion v) const { return v_ >= v; }
  // World units to the adders' pixels; the read runs at zoom 1 and origin 0,
  // where they are the same value.
  static double px(double welt) { return core::pixellaenge(welt); }
  // Arc angles from a damaged file: huge values are brought near one turn
  // (the store counts them down by whole turns), non-numbers become 0.
  static float winkel(float a) {
    if (!std::isfinite(a)) return 0;
    // Anything below two turns passes unchanged: 500 stays 500, 1000 becomes 280 and -800 becomes
    // -80.
    return std::fabs(a) >= 720 ? std::fmod(a, 360.0f) : a;
  }

  void markieren() {
    if (Objektanzahl > 0) core::setzemarkierung(Objektanzahl, 1);
  }
  // True when the last record added an entry.
  struct Neu {
    // Must be created before the call that adds the object. An adder may decline to create one,
    // and the setters that follow would then change the previous object.
    int32_t vorher = Objektanzahl;
    bool da() const { return Objektanzahl > vorher; }
  };

  // Points into the point buffer (as many as it holds); returns the count kept.
  int32_t punktelesen(uint32_t n) {
    // A point takes 16 bytes. Checking the whole block first stops a damaged count before any
    // point is stored, and the 64-bit product cannot wrap around for a 32-bit n.
    if (uint64_t(n) * 16 > l_.rest()) throw Dateiende();
    int32_t behalten = 0;
    for (uint32_t k = 1; k <= n; ++k) {
      const double x = l_.f64(), y = l_.f64();
      // Points that do not fit are still read, to keep the position right. The buffer is filled
      // from index 1.
      if (int32_t(k) <= core::Punktpuffergroesse) {
        core::Punktx[k] = px(x);
        core::Punkty[k] = px(y);
        behalten = int32_t(k);
      }
    }
    return behalten;
  }

  struct Flaeche {
    std::string schraffur;
    uint8_t rand = 0;
    int32_t randfarbe = 0;
    int16_t textur = 0;
    uint8_t skalierung = 0;
    uint8_t transparenz = 0;
  };

  // Turns the texture number of the file into that of the program, both counted from 1, with 0 for
  // no texture. If the second texture record landed at list index 4, file number 2 becomes 5.
  // Records that were not taken and numbers out of range give 0.
  int16_t texturnummer(uint16_t t) const {
    if (t == 0 || t > Texturzuordnung.size() || Texturzuordnung[t - 1] < 0) return 0;
    return int16_t(Texturzuordnung[t - 1] + 1);
  }

  // Hatch name, border, border colour and (own versions) texture.
  void flaechelesen(Flaeche& f) {
    f.schraffur = l_.text();
    f.rand = l_.byte();
    f.randfarbe = l_.i32();
    if (eigen()) {
      f.textur = texturnummer(l_.u16());
      f.skalierung = l_.byte();
    }
  }
  void transparenzlesen(Flaeche& f) {
    if (eigen()) f.transparenz = l_.byte();
  }
  // "Alpha" followed by a number: the older way of storing transparency.
  static void alphapruefen(Flaeche& f) {
    // A name starting with "Alpha" is never kept as a hatch. "Alpha128" sets transparency 128 and
    // replaces a value read before; if the rest is not entirely a number, as in "Alpha12x", the
    // transparency becomes 0.
    if (f.schraffur.rfind("Alpha", 0) != 0) return;
    const std::string zahl = f.schraffur.substr(5);
    int32_t wert = 0;
    auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
    f.transparenz = (fehler == std::errc() && ende == zahl.data() + zahl.size() && !zahl.empty()) ? uint8_t(wert) : 0;
    f.schraffur.clear();
  }
  void hintergrundlesen() {
    Objektkennwert = l_.i32();
    Objektkennbyte = l_.byte();
  }

  // The two rotations come from the last "w" and "y" records, not from the area's own record.
  void flaechesetzen(int32_t i, const Flaeche& f) {
    core::setzeschraffur(i, f.schraffur);
    core::setzeschraffurdrehung(i, schraffurdrehung_);
    core::setzerand(i, f.rand);
    core::setzetextur(i, f.textur, texturdrehung_, f.skalierung);
    core::setzetransparenz(i, f.transparenz);
  }

  // Dispatches one record whose tag has already been read. Attribute tags are handled in place,
  // while tags that create objects go to their own methods.
  void satz(uint8_t kennung) {
    switch (kennung) {
      case 'C': Zeichenfarbe = l_.i32(); break;
      case '-':
        Objektfuellfarbe = l_.i32();
        fuellschalter = l_.byte();
        break;
      case 'P': {
        const int8_t p = l_.s8();
        // Pens 1 to 24 are replaced by the program's pen that vorspann found for their width.
        // Numbers outside that range, or without a mapping, are kept as stored.
        Zeichenstift = (p >= 1 && p <= 24 && Stiftzuordnung[size_t(p)] != 0) ? int8_t(Stiftzuordnung[size_t(p)]) : p;
        break;
      }
      case 'S': {
        // The style grew from one signed byte to two bytes with v450; reading the wrong width
        // would shift all later records.
        int16_t s = ab(Symbolversion::v450) ? l_.i16() : int16_t(l_.s8());
        // Styles 12 to 31 are the patterns 1 to 20 of the file. If pattern 3 was matched to
        // program pattern 7, style 14 becomes 18.
        if (ab(Symbolversion::v400)) {
          if (s >= 12 && s <= 31 && Musterzuordnung[size_t(s - 11)] != 0) s = int16_t(11 + Musterzuordnung[size_t(s - 11)]);
        } else if (s >= 12 && s <= 32) {
          // Without a pattern table the old styles move to a fixed range instead: 12 becomes 71
          // and 32 becomes 91.
          s = int16_t(s + 59);
        }
        Zeichenlinienstil = s;
        break;
      }
      case 'q':
        q1_ = l_.byte();
        q2_ = l_.byte();
        break;
      case '9':
        p1_ = l_.byte();
        p2_ = l_.byte();
        break;
      case 'w': schraffurdrehung_ = l_.f32(); break;
      case 'y': texturdrehung_ = l_.i16(); break;
      case 'd':
        Letztervorsatz.hintergrund = l_.i32();
        for (uint8_t& b : Letztervorsatz.stil) b = l_.byte();
        break;
      case 'l':
        Masslinienstift = l_.byte();
        Hilfslinienstift = l_.byte();
        break;
      case 0xE4: ZeichenM1 = l_.byte(); break;
      case 'X':
      case 'x': textur(kennung == 'x'); break;
      case 'L':
      case 'R':
      case 'W':
      case 'O': linie(kennung); break;
      case 'K':
      case 'k': bezier(kennung == 'k'); break;
      case 'F':
      case 'f': polygon(kennung == 'f'); break;
      case 'A':
      case 'a': spline(kennung == 'a'); break;
      case 'B':
      case 'b': bogen(kennung == 'b'); break;
      case 'I': bitmap(false); break;
      case 0xD6: bitmap(true); break;
      case 0xDC: maske(); break;
      case 'J': metafile(false); break;
      case 'j': metafile(true); break;
      case 'V': verlauf(); break;
      case 'M': bemassung(); break;
      case 'T': alttext(); break;
      case 'D': text(); break;
      case 'G': gruppenanfang(); break;
      case 'Y':
        // An end tag without an open group is ignored, so that no group end is appended without
        // its start.
        if (offenegruppen > 0) gruppeschliessen();
        break;
      default: break;  // unknown tags (the sentinel bytes among them) are one byte long
    }
  }

  void textur(bool jpeg) {
    std::string name = l_.text();
    const int32_t groesse = l_.i32();
    if (groesse < 0) throw Symbolfehler();
    // The image bytes are consumed before any of the returns below, so the reader stands at the
    // next tag whatever becomes of the texture.
    const std::string_view daten = l_.bytes(size_t(groesse));
    if (Texturzuordnung.size() >= Hoechstetexturen) return;  // read past, not taken
    // The last four characters are taken to be the extension: "holz.bmp" is looked up and stored
    // as "holz.PNG".
    if (!jpeg && name.size() >= 4) name = name.substr(0, name.size() - 4) + ".PNG";
    platform::Image bild;
    const bool gut = jpeg ? symbol::jpegdekodieren(daten, bild)
                          : platform::pngDecode(reinterpret_cast<const uint8_t*>(daten.data()), daten.size(), bild);
    if (!gut) throw Symbolfehler();
    // An image of unsuitable width still gets an entry, marked -1. Without it the numbers of all
    // later texture records would be off by one.
    if (bild.width() > 1024 || bild.width() < 8) {
      Texturzuordnung.push_back(-1);
      return;
    }
    auto& namen = bildtexturnamen;
    int32_t gefunden = -1;
    // A texture already known by name is reused and the image just decoded is dropped. With
    // duplicate names the last one wins, as the loop does not stop.
    for (size_t k = 0; k < namen.size(); ++k)
      if (namen[k] == name) gefunden = int32_t(k);
    if (gefunden < 0) {
      // Names and images are parallel lists. Bringing the image list to the length of the names
      // first makes both new entries land at the same index.
      render::Texturliste.resize(namen.size());
      namen.push_back(name);
      render::Texturliste.push_back(std::make_shared<const platform::Image>(std::move(bild)));
      gefunden = int32_t(namen.size()) - 1;
    }
    Texturzuordnung.push_back(gefunden);
  }

  void linie(uint8_t kennung) {
    // The fields are read into locals first because the order in which function arguments are
    // evaluated is not fixed, whereas the declarators of one declaration run from left to right.
    const double x1 = l_.f64(), y1 = l_.f64(), x2 = l_.f64(), y2 = l_.f64();
    Neu neu;
    core::linieanlegen(Zeichenfarbe, Objektfuellfarbe, px(x1), px(y1), px(x2), px(y2), fuellschalter);
    if (!neu.da()) return;
    markieren();
    // The four tags share one layout and differ only in what is set afterwards; "R" stays a plain
    // line.
    if (kennung == 'L') core::setzemarker(Objektanzahl, q1_, q2_);
    if (kennung == 'W') core::setzeobjektart(Objektanzahl, core::artWandumriss);
    if (kennung == 'O') core::setzeobjektart(Objektanzahl, core::artWandlinie);
  }

  void bezier(bool gefuellt) {
    double p[8];
    for (double& v : p) v = l_.f64();
    Flaeche f;
    if (gefuellt) flaechelesen(f);
    transparenzlesen(f);
    alphapruefen(f);
    Neu neu;
    core::bezieranlegen(Zeichenfarbe, Objektfuellfarbe, px(p[0]), px(p[1]), px(p[2]), px(p[3]), px(p[4]), px(p[5]),
                        px(p[6]), px(p[7]), fuellschalter);
    if (!neu.da()) return;
    const int32_t i = Objektanzahl;
    markieren();
    if (!gefuellt) f = Flaeche{"", 0, 0, 0, 0, f.transparenz};
    flaechesetzen(i, f);
    core::setzerandfarbe(i, f.randfarbe);
  }

  // "F", "f", "A", "a" share their layout up to the spline definition.
  void punktliste(bool gefuellt, bool istspline) {
    const uint16_t n = l_.u16();
    const int32_t behalten = punktelesen(n);
    Flaeche f;
    if (gefuellt) {
      flaechelesen(f);
      // Version v650 stores the background only for filled polygons, and ahead of the
      // transparency. From v800 on, all four forms have it, behind the transparency.
      if (v_ == Symbolversion::v650 && !istspline) hintergrundlesen();
    }
    transparenzlesen(f);
    if (ab(Symbolversion::v800)) hintergrundlesen();
    uint8_t definition = 0;
    if (istspline && ab(Symbolversion::v450)) definition = l_.byte();
    alphapruefen(f);
    // The adders take their points from the shared buffer and this count. It goes back to 0 right
    // after the call, so that the points are not picked up again.
    core::Punktanzahl = uint16_t(behalten);
    Neu neu;
    if (istspline)
      core::splineanlegen(Zeichenfarbe, fuellschalter);
    else
      core::polygonanlegen(Zeichenfarbe, fuellschalter);
    core::Punktanzahl = 0;
    if (!neu.da()) return;
    const int32_t i = Objektanzahl;
    core::vollelisteuebernehmen(i, behalten);
    if (istspline) markieren();
    core::setzerandfarbe(i, fuellschalter == 1 ? Objektfuellfarbe : 0);
    if (!gefuellt) f = Flaeche{"", 0, 0, 0, 0, f.transparenz};
    flaechesetzen(i, f);
    if (istspline) {
      core::setzesplinedefinition(i, definition);
    } else {
      markieren();
      core::polygonmarkersetzen(i, p1_, p2_);
    }
  }
  void polygon(bool gefuellt) { punktliste(gefuellt, false); }
  void spline(bool gefuellt) { punktliste(gefuellt, true); }

  void bogen(bool gefuellt) {
    const double mx = l_.f64(), my = l_.f64(), rx = l_.f64(), ry = l_.f64();
    const float a1 = winkel(l_.f32()), a2 = winkel(l_.f32()), dreh = winkel(l_.f32());
    Flaeche f;
    if (gefuellt) flaechelesen(f);
    transparenzlesen(f);
    alphapruefen(f);
    Neu neu;
    // For a filled arc the second colour is the current fill colour when fuellschalter is 1, and
    // otherwise the border colour from the record.
    if (gefuellt)
      core::bogenanlegenerweitert(Zeichenfarbe, f.rand, px(mx), px(my), px(rx), px(ry), a1, a2, dreh,
                                  fuellschalter == 1 ? Objektfuellfarbe : f.randfarbe, f.textur, f.skalierung,
                                  texturdrehung_, f.schraffur, schraffurdrehung_, f.transparenz, fuellschalter);
    else
      core::bogenanlegenerweitert(Zeichenfarbe, 0, px(mx), px(my), px(rx), px(ry), a1, a2, dreh, Objektfuellfarbe, 0,
                                  0, 0, "", schraffurdrehung_, f.transparenz, fuellschalter);
    if (neu.da()) markieren();
  }

  void bitmap(bool gedreht) {
    double p[6];
    if (gedreht) {
      for (double& v : p) v = l_.f64();
    } else {
      const double x1 = l_.f64(), y1 = l_.f64(), x2 = l_.f64(), y2 = l_.f64();
      // The adder wants three corners, while the upright form stores only two opposite ones. (0,0)
      // and (40,30) become (0,0), (40,0) and (0,30).
      p[0] = x1, p[1] = y1, p[2] = x2, p[3] = y1, p[4] = x1, p[5] = y2;
    }
    const uint16_t w = l_.u16(), h = l_.u16();
    // Three bytes per pixel without padding: 5 by 4 pixels take 15 bytes per row and 60 in all.
    const size_t zeile = size_t(w) * 3;
    // Rows longer than the older programs wrote (65,001 bytes for "I", 32,768
    // for the rotated form) are read as well; the size is bounded by the file.
    const std::string_view block = l_.bytes(zeile * h);
    uint8_t maske = 0, fuellung = 0;
    // The rotated form has no mask byte in v450, although the upright form of the same version
    // does.
    if (eigen() && !(gedreht && v_ == Symbolversion::v450)) maske = l_.byte();
    if (ab(Symbolversion::v400)) fuellung = l_.byte();
    // Cleared before the early return, so that a mask following a skipped bitmap is not attached
    // to an older one.
    letztesbitmap_ = 0;
    if (w == 0 || h == 0) return;
    platform::Image bild;
    symbol::pixelblocklesen(block, w, h, bild);
    // The switch holds only for the one call below and goes to 0 after it; laden gives the user's
    // value back at the end.
    Fuellungschalter = fuellung == 1 ? 1 : 0;
    Neu neu;
    core::bitmapanlegen(0, std::move(bild), px(p[0]), px(p[1]), px(p[2]), px(p[3]), px(p[4]), px(p[5]), maske);
    Fuellungschalter = 0;
    if (!neu.da()) return;
    letztesbitmap_ = Objektanzahl;
    markieren();
  }

  void maske() {
    const int32_t groesse = l_.i32();
    if (groesse < 0) throw Symbolfehler();
    const std::string_view daten = l_.bytes(size_t(groesse));
    platform::Image bild;
    // The mask is decoded through a reader of its own, limited to its bytes, so the position in
    // the symbol file stays behind the record however much the decoder reads.
    Dateileser bmp(daten);
    if (!intern::bmplesen(bmp, bild)) throw Symbolfehler();
    // The record is read and checked in any case, but applied only if the last bitmap was created
    // and that number still belongs to a bitmap.
    if (letztesbitmap_ > 0 && letztesbitmap_ <= Objektanzahl &&
        core::holeobjektart(letztesbitmap_) == core::artBitmap)
      core::setzebitmapmaske(letztesbitmap_, &bild);
  }

  void metafile(bool gedreht) {
    double p[6];
    if (gedreht) {
      for (double& v : p) v = l_.f64();
    } else {
      const double x1 = l_.f64(), y1 = l_.f64(), x2 = l_.f64(), y2 = l_.f64();
      p[0] = x1, p[1] = y1, p[2] = x2, p[3] = y1, p[4] = x1, p[5] = y2;
    }
    const int32_t groesse = l_.i32();
    if (groesse < 0) throw Symbolfehler();
    const std::string_view daten = l_.bytes(size_t(groesse));
    platform::Metafile mf;
    mf.loadFromMemory(reinterpret_cast<const uint8_t*>(daten.data()), daten.size());  // a broken one stays empty
    Neu neu;
    core::metafileanlegen(0, std::move(mf), px(p[0]), px(p[1]), px(p[2]), px(p[3]), px(p[4]), px(p[5]));
    if (neu.da()) markieren();
  }

  // Code 157 (two outlines, HLS the other way round) was written without the
  // first outline's count, so that it came back as one outline. It is written
  // with the count now and the sentinel after the record; a record holds the
  // count when that sentinel follows its n points at the length with the
  // count. An older record would need the three bytes of the sentinel two
  // bytes into the record after it, where no record puts them.
  bool verlaufmitersteranzahl(uint8_t code, uint16_t n) {
    if (code == 7 || code == 57 || code == 107) return true;
    if (code != 157) return false;
    const size_t hier = l_.position();
    // Length of the rest of the record if the count is there: count 2, two colours of 4 each, 16
    // per point, and the transparency byte in own versions. Four points there give 2 + 8 + 64 + 1
    // = 75; the 3 added below are the sentinel.
    const size_t laenge = 2 + 4 + 4 + size_t(n) * 16 + (eigen() ? 1 : 0);
    if (l_.rest() < laenge + 3) return false;
    // This only looks ahead: the position is put back before returning, since verlauf goes on
    // reading from here.
    l_.setzen(hier + laenge);
    const bool ende = l_.satzende();
    l_.setzen(hier);
    return ende;
  }

  void verlauf() {
    const uint16_t n = l_.u16();
    const uint8_t code = l_.byte();
    // Without a stored count the first outline covers all points, so there is no second one.
    uint16_t m = n;
    const bool zweiumrisse = verlaufmitersteranzahl(code, n);
    if (zweiumrisse) m = l_.u16();
    const int32_t farbe1 = l_.i32(), farbe2 = l_.i32();
    const int32_t behalten = punktelesen(n);
    uint8_t transparenz = 0;
    if (eigen()) transparenz = l_.byte();
    uint8_t art = 0, hls = 0, ggs = 0;
    core::verlaufartentpacken(code, art, hls, ggs);
    // The first count ends the first outline and the second one is the total: m = 10 and n = 25
    // give 10 and 25. The minimum keeps the first outline within the points that were really kept.
    core::Punktanzahl = uint16_t(std::min<int32_t>(m, behalten));
    core::Punktanzahl2 = uint16_t(behalten);
    Neu neu;
    core::verlaufanlegen(art, farbe1, farbe2, hls, ggs);
    core::Punktanzahl = 0;
    core::Punktanzahl2 = 0;
    if (!neu.da()) return;
    core::setzetransparenz(Objektanzahl, transparenz);
    markieren();
  }

  // The settings of the dimension travel through the shared dimension globals, which are
  // overwritten here before the object is created. Most of them stay changed until laden restores
  // the user's settings at its end.
  void bemassung() {
    double p[8];
    for (double& v : p) v = l_.f64();
    const uint8_t art = l_.byte();
    const double tx = l_.f64(), ty = l_.f64();
    Eingabetext = l_.text();
    Begrenzungsart = l_.byte();
    Masszahlposition = l_.byte();
    Massschriftart = l_.text();
    if (Massschriftart.empty()) Massschriftart = "Arial";
    Masstexthoehe = l_.f32();
    Nachkommastellen = l_.byte();
    Begrenzungsgroesse = l_.f32();
    Begrenzungsstift = l_.byte();
    Masslinienueberstand = l_.f32();
    Masshilfslinienueberstand = l_.f32();
    Masshilfslinienlaenge = l_.f32();
    // For files before v500 these three keep the values in force when the load began.
    if (ab(Symbolversion::v500)) {
      Keinenullen = l_.byte();
      Masszusatzflag = l_.byte();
      Kotendarstellung1 = l_.byte();
    }
    std::string vortext, nachtext;
    if (ab(Symbolversion::v450)) {
      vortext = l_.text();
      nachtext = l_.text();
    }
    // Unlike the three settings above, these are cleared first, so that a file before v600 does
    // not take over what the user has set.
    Bezugsgroesse = 0;
    Bemassungsschriftstil = 0;
    Vorgabetoleranzoben.clear();
    Vorgabetoleranzunten.clear();
    if (ab(Symbolversion::v600)) {
      Bezugsgroesse = l_.f64();
      Bemassungsschriftstil = l_.byte();
      Vorgabetoleranzoben = l_.text();
      Vorgabetoleranzunten = l_.text();
    }
    // Put back right after the object is created, because the size read here is meant for this
    // dimension alone.
    const double symbolgroesse = Kotensymbolgroesse;
    Kotensymbolgroesse = ab(Symbolversion::v650) ? l_.f64() : 0;
    Masslinienstil = ab(Symbolversion::v800) ? l_.byte() : 1;
    uint8_t bezugsmodus = 0;
    const bool mitbezugsmodus = ab(Symbolversion::v850);
    if (mitbezugsmodus) bezugsmodus = l_.byte();

    // Set just for the call below and cleared after it; it is 1 only for a dimension of the kind
    // bemStrecke while Kotendarstellung1 is 1.
    Massdarstellungflag = (Kotendarstellung1 == 1 && art == core::bemStrecke) ? 1 : 0;
    // The fourth point of an angle dimension holds two lengths.
    const double x4 = px(p[6]);
    const double y4 = px(p[7]);
    Neu neu;
    core::bemassunganlegen(art, Zeichenfarbe, px(p[0]), px(p[1]), px(p[2]), px(p[3]), px(p[4]), px(p[5]), x4, y4,
                           px(tx), px(ty));
    Massdarstellungflag = 0;
    Kotensymbolgroesse = symbolgroesse;
    if (!neu.da()) return;
    const int32_t i = Objektanzahl;
    core::setzemasszusatztexte(i, vortext, 1, 1, nachtext);
    core::setzemesstextfarbe(i, Massfarbe);
    // Older files do not store the mode, so the object then keeps what it was created with.
    if (mitbezugsmodus) core::setzebezugsgroessenmodus(i, bezugsmodus);
    markieren();
  }

  void alttext() {
    const double x = l_.f64(), y = l_.f64();
    const float hoehe = l_.f32();
    // Read and dropped, like the six bytes further down; both are needed to reach the text that
    // follows.
    l_.f32();
    const float winkel = l_.f32();
    l_.ueberspringen(6);
    const std::string zeile = l_.text();
    const std::string schrift = l_.text();
    // The adder takes its lines from the shared text arrays, so the first line is borrowed and put
    // back after the call.
    const std::string z1 = Textzeilen[1], f1 = Textformate[1];
    Textzeilen[1] = zeile;
    // The old record has no format string. One "0" is supplied per character, so "Tor" gets "000".
    Textformate[1] = std::string(zeile.size(), '0');
    Neu neu;
    core::textanlegen(schrift, 1, px(x), px(y), 0, hoehe, winkel, 4, Zeichenfarbe, 0, 0, 0, 0, 0);
    Textzeilen[1] = z1;
    Textformate[1] = f1;
    if (neu.da()) markieren();
  }

  void text() {
    const double x = l_.f64(), y = l_.f64();
    const float hoehe = l_.f32(), breite = l_.f32(), winkel = l_.f32();
    const uint8_t ausrichtung = l_.byte();
    const uint8_t zeilen = l_.byte();
    const std::string schrift = l_.text();
    std::vector<std::string> alt(size_t(zeilen) * 2);
    for (size_t n = 1; n <= zeilen; ++n) {
      alt[2 * (n - 1)] = std::move(Textzeilen[n]);
      alt[2 * (n - 1) + 1] = std::move(Textformate[n]);
    }
    // Runs on both ways out. If the data ends in the middle of the lines, the shared arrays are
    // put back before the exception goes on to laden.
    auto zurueck = [&] {
      for (size_t n = 1; n <= zeilen; ++n) {
        Textzeilen[n] = std::move(alt[2 * (n - 1)]);
        Textformate[n] = std::move(alt[2 * (n - 1) + 1]);
      }
    };
    try {
      for (size_t n = 1; n <= zeilen; ++n) {
        Textzeilen[n] = l_.text();
        Textformate[n] = l_.text();
      }
      Neu neu;
      const Textvorsatz& v = Letztervorsatz;
      core::textanlegen(schrift, zeilen, px(x), px(y), breite, hoehe, winkel, ausrichtung, Zeichenfarbe,
                        v.hintergrund, v.stil[0], v.stil[1], v.stil[2], v.stil[3]);
      if (neu.da()) markieren();
    } catch (...) {
      zurueck();
      throw;
    }
    zurueck();
  }

  void gruppenanfang() {
    // Frame and name are handed over in globals, so they must be set before the group start is
    // appended.
    Rahmenlinks = l_.f64();
    Rahmenunten = l_.f64();
    Rahmenrechts = l_.f64();
    Rahmenoben = l_.f64();
    neuerGruppenname = l_.text();
    Neu neu;
    core::gruppenanfanganfuegen();
    if (!neu.da()) return;
    // Only a start that was really appended counts as open; this count decides how many ends laden
    // adds.
    ++offenegruppen;
    markieren();
  }
};

// The hook goes first if one is set; otherwise the text is drawn on the canvas, and without a
// canvas it is dropped.
void hinweiszeichnen(int32_t x, int32_t y, const std::string& text) {
  const auto& flaeche = core::hauptfenster().zeichenflaeche;
  if (zeichenflaechenhinweis) {
    zeichenflaechenhinweis(x, y, text);
  } else if (platform::Canvas* leinwand = flaeche ? flaeche() : nullptr) {
    leinwand->textOut(x, y, text);
  }
}

// Runs a whole load: saves the shared state, switches to zoom 1, opens an undo step, reads the
// records, closes open groups and restores everything. A null daten means that the file could not
// be read; it takes the same path, so that the clean-up and the error message are the same.
Symbolergebnis laden(const std::string& dateiname, const std::string_view* daten) {
  const Gesichertezustaende gesichert;
  Objektkennwert = 0;
  Objektkennbyte = 0;
  if (Markierungaktiv != 0 || Einzelobjektaktiv != 0) {
    // The loaded objects are marked as they are added, so an earlier selection would mix with
    // them.
    core::markierungaufheben();
    core::dienstaufrufen(edit::rahmenloeschen);
  }
  Texturzuordnung.clear();
  Dateivorgang = 1;
  Ladevorgang = 1;
  // cleared on every way out: the main window takes no input while they are set
  struct Vorgangsende {
    ~Vorgangsende() {
      Ladevorgang = 0;
      Dateivorgang = 0;
    }
  } vorgangsende;
  Dateizugriff = 1;
  Ladefehler = 0;
  // The adders take pixels: at zoom 1 and origin 0 those are the file's
  // world values, which then reach the records unchanged.
  const int32_t ursprungx = Bildursprungx, ursprungy = Bildursprungy;
  const double zoom = Zoomfaktor;
  Bildursprungx = 0;
  Bildursprungy = 0;
  Zoomfaktor = 1;
  // Must come before the first object is added, because the new objects are stamped with the
  // current undo step.
  core::undoschrittanlegen();
  const int32_t n0 = Objektanzahl;

  Symbolergebnis ergebnis = Symbolergebnis::fehler;
  std::unique_ptr<Symbolleser> leser;
  try {
    if (!daten) throw Symbolfehler();
    const size_t breite = symbolkopfbreite(dateiname);
    Symbolversion version = Symbolversion::unbekannt;
    if (breite > 0) {
      std::string kopf(daten->substr(0, breite));
      // A file shorter than its header is filled up with zero bytes, so that the version check
      // gets the full width.
      kopf.resize(breite, '\0');
      version = symbolversionerkennen(kopf);
    }
    if (version == Symbolversion::unbekannt) {
      hinweiszeichnen(10, 10, "Falsches Dateiformat");
      ergebnis = Symbolergebnis::unbekanntesformat;
    } else {
      leser = std::make_unique<Symbolleser>(*daten, version);
      leser->leser().setzen(breite);
      leser->vorspann();
      // Fill colour and fill switch start at 0, so objects ahead of the first "-" record do not
      // take over the user's fill.
      Objektfuellfarbe = 0;
      fuellschalter = 0;
      leser->saetze(n0);
      ergebnis = Symbolergebnis::geladen;
    }
  } catch (const std::exception&) {
    // Objects added before the failure are not removed here; they stay stamped with the undo step
    // of this load.
    ergebnis = Symbolergebnis::fehler;
  }
  // Groups left open are closed (also after a failure, so that the store
  // keeps its brackets paired).
  if (leser) {
    // Closing a group may throw too, and that must not skip the restoring of origin, zoom and
    // settings below.
    try {
      while (leser->offenegruppen > 0) leser->gruppeschliessen();
    } catch (const std::exception&) {
    }
  }
  Bildursprungx = ursprungx;
  Bildursprungy = ursprungy;
  Zoomfaktor = zoom;
  Ladevorgang = 0;
  // An unknown format also takes this branch; there is no reader then, and the current object
  // becomes 0.
  if (ergebnis != Symbolergebnis::fehler) {
    Symbolgeladen = 1;
    aktuellesObjekt = leser ? leser->ersterneuer : 0;
  } else {
    Ladefehler = 1;
  }
  // Has to wait until the last group is closed, since the records up to then work with the
  // settings of the file.
  gesichert.zurueckgeben();
  // Cleared before the message box opens, not only when vorgangsende runs at the return.
  Dateivorgang = 0;
  if (ergebnis == Symbolergebnis::fehler) {
    // A more precise text left in Ladefehlertext takes precedence over the general one.
    const std::string text = core::Ladefehlertext.empty()
                                 ? "Die gewählte Datei ist defekt und kann nicht verwendet werden."
                                 : core::Ladefehlertext;
    platform::messageBox(text, platform::MsgIcon::Error, platform::MsgButtons::OK);
  }
  return ergebnis;
}

}  // namespace

// Loads from memory, but the name still matters: its extension decides the width of the header.
Symbolergebnis symbolausdatenladen(const std::string& dateiname, std::string_view daten) {
  return laden(dateiname, &daten);
}

void symbolladen() {
  const std::string datei = core::Tinfo.OpenDialog2.FileName;
  std::string daten;
  if (dateilesen(datei, daten)) {
    const std::string_view ansicht(daten);
    laden(datei, &ansicht);
  } else {
    // Goes through laden even without data, so that a file that cannot be read gives the usual
    // error message.
    laden(datei, nullptr);
  }
}

// Hooks the loader into the window services, so that callers reach it without depending on this
// module.
void symboldateiinstallieren() { core::fensterdienste().symbolladen = [] { symbolladen(); }; }

}  // namespace kv::files
