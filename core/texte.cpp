/*
 * Creates, reads and changes the records behind text, comment, group and bitmap entries of the
 * drawing. An entry number leads through Objektindex to a slot in the table of its kind, so apart
 * from a few functions that test the kind first, the caller must pass an entry of the right one.
 * Text lines travel through shared global arrays: the caller fills them before creating or
 * rewriting a text, and the line readers fill them from the record. Group bounds are gathered in
 * global frame variables by walking back from the group's end. Images are held as PNG streams, and
 * the decoded picture is kept in the record until the image is replaced.
 */
#include "core/texte.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "core/dienste.h"
#include "core/global.h"
#include "core/sichttransformation.h"
#include "core/satzecken.h"
#include "core/markierung.h"
#include "core/objektdaten.h"
#include "core/projektdaten.h"
#include "platform/png.h"
#include "core/trigonometrie.h"

namespace kv::core {

using namespace kv::global;

namespace {

// A bit of the number a format character stands for, not of the character itself: plain '0' with
// this bit added is 16, written as 'G'.
constexpr int32_t Hintergrundbit = 16;
// Line n is element n of a Zeilenfeld, whose last element is 255, and the record keeps the count
// in a uint8_t; a higher limit would break both.
constexpr int32_t Hoechstzeilen = 255;

// UTF-8: number of characters.
size_t codepunktanzahl(const std::string& s) {
  // Bytes of the form 10xxxxxx continue a character and are skipped, so "ü" (two bytes) counts as
  // one. Format strings hold one byte per character, which is why they are measured against this
  // count and not against size().
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Format code characters: 0..9 as digits, larger numbers as the character number + 55.
char codezeichenbilden(int32_t zahl) {
  // 10 becomes 'A' and 35 becomes 'Z'.
  if (zahl >= 0 && zahl <= 9) return char('0' + zahl);
  return char(zahl + 55);
}

// The inverse of codezeichenbilden: 'G' is 71, less 55 gives 16. The cast to unsigned keeps bytes
// above 127 from turning negative. Characters that stand for no code, such as ':' (58 - 55 = 3),
// read as 0, which is plain.
int32_t codezeichenlesen(char zeichen) {
  unsigned char c = static_cast<unsigned char>(zeichen);
  if (c >= '0' && c <= '9') return c - '0';
  int32_t wert = int32_t(c) - 55;
  if (wert < 10 || wert > 128) return 0;
  return wert;
}

// Cleans line n of the exchange area: the first carriage return goes, the
// format string takes the line's length.
void zeilebereinigen(std::string& zeile, std::string& format) {
  size_t cr = zeile.find('\r');
  if (cr != std::string::npos) {
    // The text is indexed by bytes and the format by characters, so the position has to be
    // converted: in "ü\rab" the carriage return is byte 2 but character 1.
    size_t k = codepunktanzahl(zeile.substr(0, cr));  // character position of the carriage return
    if (cr + 1 == zeile.size()) {
      zeile.pop_back();
      if (!format.empty()) format.pop_back();
    } else {
      zeile.erase(cr, 1);
      if (k < format.size()) format.erase(k, 1);
    }
  }
  // Measured after the removal, so that both strings end up with one code per character: surplus
  // codes are cut off and missing ones are filled with '0'.
  size_t laenge = codepunktanzahl(zeile);
  if (format.size() > laenge)
    format.resize(laenge);
  else if (format.size() < laenge)
    format.append(laenge - format.size(), '0');
}

// A negative count becomes 0, so the line loops do not run; the upper limit keeps the index inside
// Zeilenfeld.
int32_t zeilenbegrenzen(int32_t n) { return std::clamp<int32_t>(n, 0, Hoechstzeilen); }

// Fills the fields that creating and rewriting a text have in common. zeilenanzahl must already be
// limited, since the cast to uint8_t would turn 256 into 0. Position, lines, folie and planteil
// are left to the caller, so rewriting a text does not move it to the current layer.
void textsatzfuellen(Tfliestextdaten& s, const std::string& schriftart, int32_t zeilenanzahl, float breite,
                     float hoehe, float winkel, uint8_t ausrichtung, int32_t farbe, int32_t hintergrundfarbe,
                     uint8_t stil1, uint8_t stil2, uint8_t benutzer, uint8_t zeilenabstand) {
  s.schriftart = schriftart;
  s.zeilenanzahl = uint8_t(zeilenanzahl);
  s.rahmenbreite = std::fabs(breite);
  s.breite2 = breite;
  s.texthoehe = hoehe;
  s.winkel = winkel;
  s.ausrichtung = ausrichtung;
  s.farbe = farbe;
  s.hintergrundfarbe = hintergrundfarbe;
  s.stil1 = stil1;
  s.stil2 = stil2;
  s.benutzer = benutzer;
  s.zeilenabstand = zeilenabstand;
}

void textneu(uint8_t art, const std::string& schriftart, int32_t zeilenanzahl, double x, double y, float breite,
             float hoehe, float winkel, uint8_t ausrichtung, int32_t farbe, int32_t hintergrundfarbe, uint8_t stil1,
             uint8_t stil2, uint8_t benutzer, uint8_t zeilenabstand) {
  auto* s = satzholen<Tfliestextdaten>();
  // Without an entry nothing is filled in, and the exchange lines stay uncleaned.
  if (eintraganlegen(Textliste, &textetabelleerweitern, 1, art, s) == 0) return;
  zeilenanzahl = zeilenbegrenzen(zeilenanzahl);
  s->x = core::weltx(x);
  s->y = core::welty(y);
  for (int32_t n = 1; n <= zeilenanzahl; ++n) {
    // Cleans the global exchange arrays in place, so the caller finds the cleaned lines there
    // afterwards.
    zeilebereinigen(Textzeilen[n], Textformate[n]);
    s->zeilen[n] = Textzeilen[n];
    s->formate[n] = Textformate[n];
  }
  textsatzfuellen(*s, schriftart, zeilenanzahl, breite, hoehe, winkel, ausrichtung, farbe, hintergrundfarbe, stil1,
                  stil2, benutzer, zeilenabstand);
  s->folie = aktuelleFolie;
  s->planteil = aktuellesPlanteil;
}

bool istext(int32_t i) { return Objektart[i] == artText || Objektart[i] == artKommentar; }

// A template so that one body serves both pairs of line buffers.
template <class Ziel>
void zeilenkopieren(int32_t i, double& x, double& y, int32_t& zeilenanzahl, Ziel& zeilen, Ziel& formate) {
  // The reference must stay const: the const operator[] gives an empty string for lines never
  // written, while the other one would enlarge the record's storage to 256 elements in the loop
  // below.
  const Tfliestextdaten& s = textsatz(i);
  x = s.x;
  y = s.y;
  zeilenanzahl = s.zeilenanzahl;
  // Runs over all 255 lines and not just zeilenanzahl, so that no line of a longer text read
  // earlier stays in the buffers.
  for (int32_t n = 1; n <= Hoechstzeilen; ++n) {
    zeilen[n] = s.zeilen[n];
    formate[n] = s.formate[n];
  }
}

std::string heute() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Day, month and a four-digit year take ten characters plus the terminator.
  char puffer[16];
  std::strftime(puffer, sizeof puffer, "%d.%m.%Y", &tm);
  return puffer;
}

// The bitmap's PNG decoded into `bild`; throws when the data are damaged.
void pngdekodieren(const std::vector<uint8_t>& strom, platform::Image& bild) {
  // The decoder's own message is passed on; the fixed text stands in when it leaves none.
  std::string fehler;
  if (!platform::pngDecode(strom.data(), strom.size(), bild, &fehler))
    throw std::runtime_error(fehler.empty() ? "Das Bild kann nicht gelesen werden." : fehler);
}

}  // namespace

// ---- Texts ----

void textanlegen(const std::string& schriftart, int32_t zeilenanzahl, double x, double y, float breite, float hoehe,
                 float winkel, uint8_t ausrichtung, int32_t farbe, int32_t hintergrundfarbe, uint8_t stil1,
                 uint8_t stil2, uint8_t benutzer, uint8_t zeilenabstand) {
  textneu(artText, schriftart, zeilenanzahl, x, y, breite, hoehe, winkel, ausrichtung, farbe, hintergrundfarbe,
          stil1, stil2, benutzer, zeilenabstand);
}

void kommentaranlegen(const std::string& schriftart, int32_t zeilenanzahl, double x, double y, float breite,
                      float hoehe, float winkel, uint8_t ausrichtung, int32_t farbe, int32_t hintergrundfarbe,
                      uint8_t stil1, uint8_t stil2, uint8_t benutzer, uint8_t zeilenabstand) {
  textneu(artKommentar, schriftart, zeilenanzahl, x, y, breite, hoehe, winkel, ausrichtung, farbe, hintergrundfarbe,
          stil1, stil2, benutzer, zeilenabstand);
}

void setzetext(int32_t i, const std::string& schriftart, double x, double y, float breite, float hoehe, float winkel,
               int32_t zeilenanzahl, uint8_t ausrichtung, int32_t farbe, int32_t hintergrundfarbe, uint8_t stil1,
               uint8_t stil2, uint8_t benutzer, uint8_t zeilenabstand) {
  Tfliestextdaten& s = textsatz(i);
  zeilenanzahl = zeilenbegrenzen(zeilenanzahl);
  s.x = weltlaenge(x);
  s.y = weltlaenge(y);
  // Only lines up to the new count are overwritten. Going from five lines to three leaves elements
  // 4 and 5 in the record, so zeilenanzahl decides which lines belong to the text.
  for (int32_t n = 1; n <= zeilenanzahl; ++n) {
    s.zeilen[n] = Textzeilen[n];
    s.formate[n] = Textformate[n];
  }
  textsatzfuellen(s, schriftart, zeilenanzahl, breite, hoehe, winkel, ausrichtung, farbe, hintergrundfarbe, stil1,
                  stil2, benutzer, zeilenabstand);
}

void holetextzeilen(int32_t i, double& x, double& y, int32_t& zeilenanzahl) {
  zeilenkopieren(i, x, y, zeilenanzahl, Textzeilen, Textformate);
}

void holetextzeilen2(int32_t i, double& x, double& y, int32_t& zeilenanzahl) {
  zeilenkopieren(i, x, y, zeilenanzahl, Textzeilen2, Textformate2);
}

void holetextformat(int32_t i, std::string& schriftart, float& hoehe, float& rahmenbreite, float& winkel,
                    uint8_t& ausrichtung, uint8_t& stil1, uint8_t& stil2, uint8_t& benutzer, uint8_t& zeilenabstand) {
  // For another kind, Objektindex is a slot in a different table, and textsatz would pick an
  // unrelated record.
  if (!istext(i)) return;
  const Tfliestextdaten& s = textsatz(i);
  schriftart = s.schriftart;
  hoehe = s.texthoehe;
  rahmenbreite = s.rahmenbreite;
  winkel = s.winkel;
  ausrichtung = s.ausrichtung;
  stil1 = s.stil1;
  stil2 = s.stil2;
  benutzer = s.benutzer;
  zeilenabstand = s.zeilenabstand == 0 ? 100 : s.zeilenabstand;
}

void setzetextformat(int32_t i, const std::string& schriftart, float hoehe, float rahmenbreite, float winkel,
                     uint8_t ausrichtung, uint8_t stil1, uint8_t stil2, uint8_t benutzer, uint8_t zeilenabstand) {
  if (!istext(i)) return;
  Tfliestextdaten& s = textsatz(i);
  s.schriftart = schriftart;
  s.texthoehe = hoehe;
  // Only the frame width changes here and in setzetextbreite; breite2 keeps the signed value from
  // the last creation or full rewrite.
  s.rahmenbreite = std::fabs(rahmenbreite);
  s.winkel = winkel;
  s.ausrichtung = ausrichtung;
  s.stil1 = stil1;
  s.stil2 = stil2;
  s.benutzer = benutzer;
  s.zeilenabstand = zeilenabstand;
}

void setzetextbreite(int32_t i, float breite) { textsatz(i).rahmenbreite = std::fabs(breite); }

// Corner 1 is the stored position, corner 2 lies along the width, corner 4 along the height and
// corner 3 opposite corner 1. At angle 0 the width runs towards +x and the height towards +y; at
// 90 degrees the width runs towards -y and the height towards +x.
void holetextrahmen(int32_t i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3, double& x4,
                    double& y4) {
  const Tfliestextdaten& s = textsatz(i);
  double h = s.texthoehe;
  double w = s.rahmenbreite;
  // A title-block placeholder is as wide as the text that replaces it.
  const std::string& erste = s.zeilen[1];
  if (!erste.empty()) {
    // The first row whose placeholder equals the whole first line wins; a line that merely
    // contains a placeholder keeps the stored frame width.
    for (int r = 0; r <= 48; ++r) {
      const auto& zeile = core::Projektdaten.Zellen[r];
      if (zeile[0].empty() || erste != zeile[0]) continue;
      std::string ersatz = zeile[0];
      // With the display switched on, the date row yields today's date and the other rows their
      // second cell. Otherwise the placeholder itself is measured, which still replaces the stored
      // width.
      if (Platzhalteranzeige == 1) ersatz = r == core::Projektdatumzeile ? heute() : zeile[1];
      // Estimates the width from the number of characters: a ten-character date at height 5 gives
      // 10 * 5 * 1.38 * 0.6 = 41.4.
      w = double(codepunktanzahl(ersatz)) * h * 1.38 * 0.6;
      break;
    }
  }
  double p = s.zeilenabstand == 0 ? 100.0 : double(s.zeilenabstand);
  // Two lines at height 5 and 100 percent spacing give 5 * 1.38 * 1.1 * 2 = 15.18; at 150 percent
  // it is 22.77.
  double hoehe = h * 1.38 * 1.1 * double(s.zeilenanzahl) * p / 100.0;
  double sa = core::sinusgrad(s.winkel);
  double ca = core::cosinusgrad(s.winkel);
  x1 = s.x;
  y1 = s.y;
  x2 = s.x + w * ca;
  y2 = s.y - w * sa;
  x3 = x2 + hoehe * sa;
  y3 = y2 + hoehe * ca;
  x4 = s.x + hoehe * sa;
  y4 = s.y + hoehe * ca;
}

void texthinterlegen(int32_t i, uint8_t an, int32_t hintergrundfarbe) {
  Tfliestextdaten& s = textsatz(i);
  for (size_t n = 1; n < s.formate.size(); ++n) {
    // The cast picks the const operator[]. Testing through the other one would make each text
    // allocate all 256 format strings just to find them empty.
    if (static_cast<const Zeilenfeld&>(s.formate)[n].empty()) continue;
    for (char& c : s.formate[n]) {
      int32_t bits = codezeichenlesen(c);
      // The other bits survive: '3' becomes 3 | 16 = 19, written 'J', and clearing turns 'J' back
      // into '3'. Any value of an other than 1 clears.
      bits = an == 1 ? (bits | Hintergrundbit) : (bits & ~Hintergrundbit);
      c = codezeichenbilden(bits);
    }
  }
  s.hintergrundfarbe = hintergrundfarbe;
}

// ---- Groups ----

void holegruppe(int32_t i, double& x1, double& y1, double& x2, double& y2) {
  const tgruppendaten& s = gruppensatz(i);
  x1 = s.x1;
  y1 = s.y1;
  x2 = s.x2;
  y2 = s.y2;
  Gruppenname = s.name;
}

std::string holegruppenname(int32_t i) { return gruppensatz(i).name; }

void setzegruppenname(int32_t i, const std::string& name) { gruppensatz(i).name = name; }

// Walks the live entries once, counting the bracket depth, and remembers the mark of the outermost
// start only. A marked line in a nested group therefore counts as covered when the outer start is
// marked, whatever the mark of the inner start. The brackets themselves never trigger the result.
bool gruppenteilweisemarkiert() {
  int32_t tiefe = 0;
  bool startmarkiert = false;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (!imzeichnungsstand(i)) continue;
    uint8_t art = Objektart[i];
    if (art == artGruppenanfang) {
      if (tiefe == 0) startmarkiert = Markiert[i] != 0;
      ++tiefe;
    } else if (art == artGruppenende) {
      // An end without an open group is ignored, so the depth cannot become negative and hide the
      // members of later groups.
      if (tiefe > 0) --tiefe;
    } else if (tiefe > 0 && Markiert[i] != 0 && !startmarkiert) {
      return true;
    }
  }
  return false;
}

void gruppengrenzenvomende(int32_t a) {
  // Both flags are cleared at the end, even when a is out of range. Gruppeneinlesen thus holds for
  // one call and has to be set again before the next.
  Gruppenbearbeitung = 1;
  if (a >= 1 && a <= Eintraganzahl) {
    if (Gruppeneinlesen) {
      // The reader wants the members marked: unmark all, mark every visited
      // entry (brackets and retired entries too) and evaluate the marks.
      core::markierungaufheben();
      // Depth 1 stands for the group that entry a closes; a itself is not visited. Marking comes
      // before the live test and the depth count, so the group's own start is marked as well.
      int32_t tiefe = 1;
      for (int32_t i = a - 1; i >= 1 && tiefe > 0; --i) {
        Markiert[i] = 1;
        // Retired entries are marked but must not change the depth, or a retired bracket would end
        // the walk in the wrong place.
        if (!imzeichnungsstand(i)) continue;
        if (Objektart[i] == artGruppenanfang)
          --tiefe;
        else if (Objektart[i] == artGruppenende)
          ++tiefe;
      }
      dienstaufrufen(markierungauswertendienst);
    } else {
      // The bounds of the live members, found by walking back to the group
      // start; the marks stay as they are. Only the group is visited, so that
      // the readers can close many groups without walking the whole drawing each time.
      core::grenzenzuruecksetzen();
      // With start, line, start, arc, end, end as entries 1 to 6 and a = 6, the depth goes to 2 at
      // entry 5, back to 1 at 3 and to 0 at 1; the arc and the line have widened the bounds on the
      // way.
      int32_t tiefe = 1;
      int32_t anfang = 0;
      for (int32_t i = a - 1; i >= 1; --i) {
        if (!imzeichnungsstand(i)) continue;
        uint8_t art = Objektart[i];
        if (art == artGruppenanfang) {
          if (--tiefe == 0) {
            anfang = i;
            break;
          }
        } else if (art == artGruppenende) {
          ++tiefe;
        } else {
          core::eintraggrenzenerweitern(i);
        }
      }
      // Without a live start anfang stays 0 and no record is touched.
      tgruppendaten* g = anfang > 0 ? Gruppenliste[Objektindex[anfang]] : nullptr;
      if (g) {
        g->x1 = Rahmenlinks;
        g->y1 = Rahmenunten;
        g->x2 = Rahmenrechts;
        g->y2 = Rahmenoben;
      }
    }
  }
  Gruppenbearbeitung = 0;
  Gruppeneinlesen = 0;
}

// ---- Bitmaps and fills ----

namespace {

// Creates the entry with corners and layer but without image data; the caller must add the stream.
// Returns nullptr when no entry could be made.
tbitmapdaten* bitmapeintrag(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3,
                            uint8_t maskeaktiv) {
  auto* s = satzholen<tbitmapdaten>();
  if (eintraganlegen(Bitmapliste, &bitmaptabelleerweitern, 1, art, s) == 0) return nullptr;
  s->x1 = weltlaenge(x1);
  s->y1 = weltlaenge(y1);
  s->x2 = weltlaenge(x2);
  s->y2 = weltlaenge(y2);
  s->x3 = weltlaenge(x3);
  s->y3 = weltlaenge(y3);
  s->folie = aktuelleFolie;
  s->planteil = aktuellesPlanteil;
  s->maskeaktiv = maskeaktiv;
  return s;
}

}  // namespace

void bitmapanlegen(int32_t, platform::Image bild, double x1, double y1, double x2, double y2, double x3, double y3,
                   uint8_t maskeaktiv) {
  uint8_t art = (Funktionscode == 141 || Fuellungschalter == 1) ? artFuellung : artBitmap;
  // Cleared before the entry is made, so the switch is used up even if that fails and cannot turn
  // the next bitmap into a fill.
  Fuellungschalter = 0;
  // Encoding comes before the entry is created, so an exception here leaves no entry without an
  // image.
  std::vector<uint8_t> strom = platform::pngEncode(bild, 1);
  tbitmapdaten* s = bitmapeintrag(art, x1, y1, x2, y2, x3, y3, maskeaktiv);
  if (!s) return;
  s->bildstrom = std::move(strom);
}

// Takes the stream over without decoding it; damaged data show up as an exception when the image
// is first fetched. The caller has to reset Fuellungschalter, or following images become fills
// too.
void bitmapausstromanlegen(int32_t, std::vector<uint8_t> strom, double x1, double y1, double x2, double y2,
                           double x3, double y3, uint8_t maskeaktiv) {
  uint8_t art = Fuellungschalter != 0 ? artFuellung : artBitmap;
  tbitmapdaten* s = bitmapeintrag(art, x1, y1, x2, y2, x3, y3, maskeaktiv);
  if (!s) return;
  s->bildstrom = std::move(strom);
}

void holebitmap(int32_t i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
                uint8_t& maskeaktiv, platform::Image& bild) {
  tbitmapdaten& s = bitmapsatz(i);
  // The corners and the mask byte are already set when decoding throws; the kept copy is then
  // still marked invalid.
  holebitmapvoll(i, x1, y1, x2, y2, x3, y3, maskeaktiv);
  if (s.bildkopiegueltig == 1) {
    bild = s.bildkopie;
    return;
  }
  pngdekodieren(s.bildstrom, bild);
  s.bildkopie = bild;
  s.bildkopiegueltig = 1;
}

void holebitmapbild(int32_t i, platform::Image& bild, uint8_t& maskeaktiv) {
  tbitmapdaten& s = bitmapsatz(i);
  maskeaktiv = s.maskeaktiv;
  if (s.bildkopiegueltig == 1) {
    bild = s.bildkopie;
    return;
  }
  pngdekodieren(s.bildstrom, bild);
  // An empty picture is not kept, so the next call decodes the stream again.
  if (!bild.empty()) {
    s.bildkopie = bild;
    s.bildkopiegueltig = 1;
  }
}

void holebitmapvoll(int32_t i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
                    uint8_t& maskeaktiv) {
  holebitmaplage(i, x1, y1, x2, y2, x3, y3);
  maskeaktiv = bitmapsatz(i).maskeaktiv;
}

void holebitmaplage(int32_t i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3) {
  dreieckenholen(bitmapsatz(i), x1, y1, x2, y2, x3, y3);
}

void setzebitmaplage(int32_t i, double x1, double y1, double x2, double y2, double x3, double y3) {
  dreieckensetzen(bitmapsatz(i), x1, y1, x2, y2, x3, y3);
}

void setzebitmap(int32_t i, platform::Image bild) {
  tbitmapdaten& s = bitmapsatz(i);
  s.bildstrom = platform::pngEncode(bild, 9);
  s.bildkopie = platform::Image();
  // Without this the getters would go on returning the previous picture from bildkopie. The mask
  // is not affected.
  s.bildkopiegueltig = 0;
}

bool bitmaphatmaske(int32_t i) {
  // The kind is tested first, so the record is read only for bitmap entries; a fill gives false
  // whatever its flags say.
  return Objektart[i] == artBitmap && bitmapsatz(i).hatmaske == 1 && Maskenaus == 0;
}

platform::Image holebitmapmaske(int32_t i) {
  platform::Image maske;
  const tbitmapdaten& s = bitmapsatz(i);
  // Decoded anew on each call; unlike the image, no decoded mask is kept in the record.
  if (!s.maskenstrom.empty()) pngdekodieren(s.maskenstrom, maske);
  return maske;
}

uint8_t holebitmapmaskenstrom(int32_t i, std::vector<uint8_t>& strom) {
  const tbitmapdaten& s = bitmapsatz(i);
  strom = s.maskenstrom;
  return s.hatmaske;
}

void setzebitmapmaske(int32_t i, const platform::Image* maske) {
  tbitmapdaten& s = bitmapsatz(i);
  if (maske) {
    s.maskenstrom = platform::pngEncode(*maske, 9);
    s.hatmaske = 1;
    s.maskeaktiv = 1;
  } else {
    // The mask stream stays in the record, so hatmaske and not the stream tells whether a mask is
    // set.
    s.hatmaske = 0;
    s.maskeaktiv = 0;
  }
}

void setzebitmapmaskenflag(int32_t i, uint8_t wert) { bitmapsatz(i).maskeaktiv = wert; }

}  // namespace kv::core
