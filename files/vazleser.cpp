/*
 * Reads a VAZ exchange file into the drawing, either replacing its content or, when Zeichnensperre
 * is 1, merging it into one free layer. mbaladen fetches the bytes; mbaladenausdaten saves the
 * global state that the read disturbs, runs a Vazleser and restores that state. The Vazleser takes
 * header, layers, dimension values and records strictly in file order, because a value is known
 * only by its line position. Attribute records set globals such as the current colour, and the
 * shape records after them pass these to the core adders. A line that does not convert throws
 * Vazfehler, which lesen turns into the clean-up in fehlschlag.
 */
#include "files/vazleser.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "core/fenster_dienste.h"
#include "core/bemassung.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/gruppieren.h"
#include "core/objektdaten.h"
#include "edit/verschieben.h"
#include "files/datenstrom.h"
#include "files/ladeabbruch.h"
#include "files/objektsaetze_intern.h"
#include "files/vazformat.h"
#include "layers/ebenen.h"
#include "core/projektdaten.h"
#include "platform/codepage.h"
#include "platform/ereignisse.h"
#include "platform/messagebox.h"
#include "platform/png.h"
#include "platform/system.h"
#include "render/renderer_dienste.h"

namespace kv::files {

using namespace kv::global;
using namespace kv::core;

// One shared instance, built at the first call, so its hooks can be set before a read. bmpladen
// may stay empty; bildlesen then decodes bitmaps with bmpausdaten.
Vazleserdienste& vazleserdienste() {
  static Vazleserdienste d;
  return d;
}

namespace {

// A line that does not convert, or a picture that does not load: the read
// ends with the error message.
struct Vazfehler : std::runtime_error {
  Vazfehler() : std::runtime_error("VAZ") {}
};

// Shown only while Austauschfehlertext is empty.
constexpr const char* Austauschfehlertextvorgabe =
    "Die gewählte Austauschdatei ist fehlerhaft und kann nicht verwendet werden.";

// Largest picture file read for an "I" record.
constexpr size_t Bilddateimaximum = size_t(1) << 28;

// The first set of the dimension style, as the "M" record sets it.
struct Bemassungsvorgabe {
  uint8_t begrenzungsart, zahlposition;
  std::string schriftart;
  float texthoehe;
  uint8_t nachkommastellen;
  float begrenzungsgroesse;
  uint8_t gefuellt;
  float masslinienueberstand, hilfslinienlaenge, hilfslinienueberstand;

  static Bemassungsvorgabe holen() {
    // The values fill the fields in their order of declaration, so a change to one list needs the
    // same change in the other.
    return {Begrenzungsart,       Masszahlposition,      Massschriftart,         Masstexthoehe,
            Nachkommastellen,     Begrenzungsgroesse,    Pfeilgefuellt1,         Masslinienueberstand,
            Masshilfslinienlaenge, Masshilfslinienueberstand};
  }
  // Counterpart of holen. A field left out here would keep the value of the last "M" record after
  // the load.
  void setzen() const {
    Begrenzungsart = begrenzungsart;
    Masszahlposition = zahlposition;
    Massschriftart = schriftart;
    Masstexthoehe = texthoehe;
    Nachkommastellen = nachkommastellen;
    Begrenzungsgroesse = begrenzungsgroesse;
    Pfeilgefuellt1 = gefuellt;
    Masslinienueberstand = masslinienueberstand;
    Masshilfslinienlaenge = hilfslinienlaenge;
    Masshilfslinienueberstand = hilfslinienueberstand;
  }
};

// Rounds to the nearest integer with halves to the even neighbour: 209.5 gives 210, 210.5 gives
// 210 as well. The result must fit into 32 bits.
int32_t rundengerade(double v) {
  double r = std::floor(v);
  const double rest = v - r;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  return int32_t(r);
}

// Changes ASCII letters only and leaves the bytes of other UTF-8 characters alone, which is enough
// for comparing file extensions.
std::string grossbuchstaben(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

// A Windows bitmap file.
bool bmpausdaten(std::string_view daten, platform::Image& bild) {
  // Data that ends too early raises Dateiende; turned into false here, it takes the same path in
  // bildlesen as a picture that does not decode.
  try {
    Dateileser leser(daten);
    return intern::bmplesen(leser, bild);
  } catch (const Dateiende&) {
    return false;
  }
}

// ---- progress in the main window ----

void statuszeigen(const std::string& text) {
  render::statusanzeige = text;
  core::dienstaufrufen(render::fortschrittgeaendert);
}

void fortschrittzeigen(bool sichtbar, int32_t position) {
  // Without a main window only the progress hook below is called.
  if (core::Steuerelemente* el = core::hauptfensterelemente()) {
    auto& g = (*el)("Fortschrittsanzeige");
    g.Visible = sichtbar;
    g.Position = position;
  }
  core::dienstaufrufen(render::fortschrittgeaendert);
}

void zaehlerzeigen(bool sichtbar, const std::string& text) {
  core::Steuerelemente* el = core::hauptfensterelemente();
  if (!el) return;
  auto& l = (*el)("Label16");
  l.Visible = sichtbar;
  l.Caption = text;
}

std::string objektetext() { return Objektetext.empty() ? std::string(" Objekte") : Objektetext; }

// ---- the reader ----

class Vazleser {
 public:
  // The members take Zeichnensperre and Objektanzahl at construction, so both must be settled
  // before the reader is built. zoom is the factor in force before the caller set it to 1. The
  // bytes are only viewed and must outlive the reader.
  Vazleser(std::string_view daten, double zoom) : z_(daten), zoom_(zoom) {}
  void lesen();
  // The drawing was closed after a failed read.
  bool geschlossen() const { return geschlossen_; }
  // The open groups were reported in the count label.
  bool defekt() const { return defekt_; }

 private:
  // Lines.
  std::string_view roh() { return z_.roh(); }
  // Cannot fail: past the end it returns an empty string, so a loop over text lines has to test
  // for the end itself.
  std::string text() { return z_.text(); }
  // Like the other value readers below, this consumes exactly one line and throws when it does not
  // convert. Past the end the lines are empty and do not convert either, so a file cut short in
  // its numbers ends the read.
  double zahl() {
    double w;
    if (!vazzahllesen(roh(), w)) throw Vazfehler();
    return w;
  }
  float winkel() { return float(zahl()); }
  int32_t ganz() {
    int32_t w;
    if (!vazganzzahllesen(roh(), w)) throw Vazfehler();
    return w;
  }
  int32_t ganzanfang() {
    int32_t w;
    if (!vazganzzahlanfang(roh(), w)) throw Vazfehler();
    return w;
  }
  bool boolwert() {
    bool w;
    if (!vazboollesen(roh(), w)) throw Vazfehler();
    return w;
  }
  // A point count: the points are read (each checked), at most
  // Punktpuffergroesse of them are kept in the point buffer.
  void punktelesen(int32_t n) {
    // The point buffer counts from 1, hence the increment before storing. Points beyond the buffer
    // are still consumed, because the next record letter is found only by position: n = 3 takes
    // six lines in any case. A count of zero or less reads nothing and leaves Punktanzahl at 0.
    int32_t behalten = 0;
    for (int32_t k = 1; k <= n; ++k) {
      const double x = zahl();
      const double y = zahl();
      if (behalten < Punktpuffergroesse) {
        ++behalten;
        Punktx[behalten] = x;
        Punkty[behalten] = y;
      }
    }
    Punktanzahl = uint16_t(behalten);
  }

  // Parts of the read.
  void kopflesen();
  void planteilelesen();
  void folienlesen(int32_t planteil, bool zusammenfuehren);
  void bemassunglesen();
  void satzlesen(char buchstabe);
  void fuellunglesen(std::string& schraffur, uint8_t& rand, int32_t& randfarbe, uint8_t& transparenz);
  void flaechenattribute(int32_t vorher, bool gefuellt, const std::string& schraffur, uint8_t rand,
                         int32_t randfarbe, uint8_t transparenz, bool mitschraffur);
  void geschlossenefigur(char buchstabe);
  void textlesen();
  void einzeiltextlesen();
  void bemassungssatzlesen();
  void bildlesen();
  void nachspannlesen();
  void fehlschlag();

  Vazzeilenleser z_;
  double zoom_;  // Zoomfaktor before the read
  bool geschlossen_ = false;
  bool defekt_ = false;
  // Fixed for the whole read, so a later change of Zeichnensperre cannot switch the mode halfway.
  bool zusammenfuehren_ = Zeichnensperre == 1;
  // Slot of the import layer when merging, found by lesen; stays 0 when the drawing is replaced.
  int32_t k0_ = 0;
  // Second line of the file. It is compared in textlesen and bemassungssatzlesen, where the
  // versions differ.
  std::string version_;
  int64_t schraffurdrehung_ = 0;  // MBAschraffurdrehung
  int32_t gruppentiefe_ = 0;      // MBAgruppentiefe
  // Start of the last line read as a record letter, for the error message; still empty when the
  // header fails.
  std::string letzterbuchstabe_;
  // lesen takes this anew after opening the undo step; the value set here serves a failure before
  // that point.
  int32_t n0_ = Objektanzahl;  // N0: entries before the first record
  bool gelesen_ = false;          // the records reached "Z"
  // The import layer was named (a failed merge removes it again).
  bool importplanteilangelegt_ = false;
};

void Vazleser::kopflesen() {
  version_ = std::string(roh());
  roh();  // "Blattformat"
  const int32_t breite = ganz();
  const int32_t hoehe = ganz();
  const int32_t altbreite = Blattbreite, althoehe = Blatthoehe;
  if (!zusammenfuehren_) {
    Blattbreite = breite;
    Blatthoehe = hoehe;
    // Centres the sheet in the drawing area: with a drawing width of 1000 and a sheet width of 420
    // this gives 500 - 210 = 290, and the reference point lies 20 further in, at 310.
    Blattx = rundengerade(Zeichnungsbreite / 2.0 - Blattbreite / 2.0);
    Blatty = rundengerade(Zeichnungshoehe / 2.0 - Blatthoehe / 2.0);
    Bezugspunktx = Blattx + 20.0;
    Bezugspunkty = double(Blatty) + Blatthoehe - 20.0;
    Bezugspunktvorgabex = Bezugspunktx;
    Bezugspunktvorgabey = Bezugspunkty;
  } else {
    // Merging only ever enlarges the sheet, and its position and the reference point stay as they
    // are.
    Blattbreite = std::max(Blattbreite, breite);
    Blatthoehe = std::max(Blatthoehe, hoehe);
  }
  Bildursprungx = 0;
  Bildursprungy = 0;
  if (Blattbreite != altbreite || Blatthoehe != althoehe)
    core::dienstaufrufen(core::hauptfenster().druckbereichermitteln);

  roh();  // "Stifte"
  const int32_t stifte = ganz();
  // Skips as many width lines as the file announces, not a fixed number, so that the next line
  // read is the layer keyword. The widths themselves are not taken over.
  z_.ueberspringen(stifte);
  roh();  // "Planteile"
  // Done before the new list is read; otherwise old names would remain behind the end of a shorter
  // list. When merging, the existing layers must keep theirs.
  if (!zusammenfuehren_) layers::ebenennamenloeschen();
}

// Sub-layer entries of one layer entry. In replace mode they become the
// sub-layers of layer `planteil`; when merging every listed sub-layer j marks
// sub-layer j of the import layer.
void Vazleser::folienlesen(int32_t planteil, bool zusammenfuehren) {
  // An entry may lack its selection line. A line that is no selection value is therefore held and
  // used as the next name: "Wand", "Dach", "0" gives Wand, selected by default, and Dach, not
  // selected. The closing empty line can be caught in the same way; it is then held and ends the
  // list in the next round.
  std::string gehalten;
  bool haltend = false;
  for (int32_t j = 1; j <= VAZmaxfolien; ++j) {
    std::string name = haltend ? gehalten : text();
    haltend = false;
    if (name.empty()) return;
    const std::string_view flag = roh();
    bool ausgewaehlt = true;
    bool flagda = vazfolienflag(flag);
    if (flagda) {
      int32_t v = 0;
      vazganzzahllesen(flag, v);
      ausgewaehlt = v != 0;
    } else {
      gehalten = platform::toUtf8(flag);
      haltend = true;
    }
    if (!zusammenfuehren) {
      Folienname[planteil][j] = name;
      Folienauswahl[planteil][j] = ausgewaehlt ? 1 : 0;
    } else if (flagda) {
      // The name from the file is dropped, since the sub-layers of several file layers fall on the
      // same slots; slot 3 is called "Layer 3". An entry without a selection line marks nothing
      // when merging.
      Folienauswahl[planteil][j] = 1;
      Folienname[planteil][j] = "Layer " + std::to_string(j);
    }
  }
  // After a full list the closing empty line; a held line already is it.
  if (!haltend) roh();
}

void Vazleser::planteilelesen() {
  const int32_t modus = ganz();
  if (modus >= 0 && modus <= 2) {
    Anzeigemodus = uint8_t(modus);
    static const char* const knoepfe[] = {"SpeedButton74", "SpeedButton75", "SpeedButton76"};
    // Switches the view through the button's own service; a mode outside 0 to 2 leaves the view
    // unchanged, though its line is consumed.
    core::dienstaufrufen(core::fensterdienste().knopfklick, std::string(knoepfe[modus]));
  }
  if (!zusammenfuehren_) {
    int32_t i = 1;
    for (; i <= VAZmaxplanteile; ++i) {
      std::string name = text();
      if (name.empty()) break;
      Planteilname[i] = name;
      Planteilauswahl[i] = boolwert() ? 1 : 0;
      Planteilmassstab[i] = zahl();
      const int32_t foliemodus = ganz();
      const int32_t folie = ganz();
      // Values out of range fall back to 1 before the cast, so that a number such as 257 cannot
      // wrap into a valid-looking byte.
      Folienmodus[i] = uint8_t(foliemodus >= 0 && foliemodus <= 2 ? foliemodus : 1);
      Planteilfolie[i] = uint8_t(folie >= 1 && folie <= VAZmaxfolien ? folie : 1);
      folienlesen(i, false);
    }
    // A list that ends early has consumed its closing empty line at the break; only a full list
    // still has that line ahead.
    if (i > VAZmaxplanteile) roh();
  } else {
    Planteilname[k0_] = Importplanteilname;
    Planteilauswahl[k0_] = 1;
    // From here on fehlschlag has a layer to remove.
    importplanteilangelegt_ = true;
    int32_t i = 1;
    for (; i <= VAZmaxplanteile; ++i) {
      std::string name = text();
      if (name.empty()) break;
      // Selected, scale, sub-layer view mode and active sub-layer: the file's values for these are
      // not used when merging, but their lines must be passed to reach the sub-layer list.
      z_.ueberspringen(4);
      Planteilfolie[k0_] = 1;
      folienlesen(k0_, true);
    }
    if (i > VAZmaxplanteile) roh();
    Folienmodus[k0_] = 1;
  }

  roh();  // active layer: the reader activates layer 1 (merging: the import layer)
  auto& d = vazleserdienste();
  if (!zusammenfuehren_) {
    aktuellesPlanteil = 1;
    // Both branches consume this one line, the active sub-layer; the replace branch uses it, the
    // merge branch drops it.
    const int32_t folie = ganz();
    aktuelleFolie = uint8_t(folie >= 1 && folie <= VAZmaxfolien ? folie : 1);
  } else {
    aktuellesPlanteil = uint8_t(k0_);
    aktuelleFolie = 1;
    roh();
  }
  core::dienstaufrufen(d.planteilaktivieren, aktuellesPlanteil);
  core::dienstaufrufen(d.folieaktivieren, aktuelleFolie);
}

// Has no merge branch: the values replace those of the open drawing in both modes. They are not
// part of Bemassungsvorgabe, so they stay in force after the load.
void Vazleser::bemassunglesen() {
  roh();  // "Bemassung"
  const int32_t einheit = ganz();
  const double faktor = zahl();
  if (einheit >= 1 && einheit <= 8) Masseinheit = uint8_t(einheit);
  Einheitenfaktor = faktor;
  static const char* const texte[] = {"", "mm", "cm", "m", nullptr, "in", "ft", "yd", nullptr};
  // The table is indexed by the unit code. Codes 4 and 8 have no text in it and leave
  // Einheitentext as it was.
  if (einheit >= 1 && einheit <= 8 && texte[einheit]) Einheitentext = texte[einheit];
  Toleranzplusminus = boolwert() ? 1 : 0;
  Toleranznichthoch = boolwert() ? 1 : 0;
  Zeichentilde = boolwert() ? 1 : 0;
  Massstab = zahl();
  if (Massstab == 0) Massstab = 100;
  // Needs the layer list to be read already. A layer scale equal to the drawing's is stored as 0:
  // with Massstab 50 a layer of 50 becomes 0, while one of 100 keeps its value.
  for (int32_t i = 1; i <= VAZmaxplanteile; ++i)
    if (Planteilmassstab[i] == Massstab) Planteilmassstab[i] = 0;
  Einheitanzeigen = boolwert() ? 1 : 0;
  Dezimalanzeige = boolwert() ? 1 : 0;
  ZeichenR = boolwert() ? 1 : 0;
  ZeichenD = boolwert() ? 1 : 0;
  ZeichenDurchmesser = boolwert() ? 1 : 0;
  Gradzeichen = boolwert() ? 1 : 0;
}

void Vazleser::fuellunglesen(std::string& schraffur, uint8_t& rand, int32_t& randfarbe, uint8_t& transparenz) {
  vazfuellzeilelesen(roh(), schraffur, transparenz);
  rand = boolwert() ? 1 : 0;
  randfarbe = ganz();
}

// Area attributes of the shape just added (when it was added).
void Vazleser::flaechenattribute(int32_t vorher, bool gefuellt, const std::string& schraffur, uint8_t rand,
                                 int32_t randfarbe, uint8_t transparenz, bool mitschraffur) {
  // When the adder added nothing, the last entry is an older object, and its attributes would be
  // overwritten.
  if (Objektanzahl <= vorher) return;
  const int32_t i = Objektanzahl;
  // False only for an unfilled Bézier curve; texture and transparency are reset for that one too.
  if (mitschraffur) {
    setzerand(i, gefuellt ? rand : 0);
    setzerandfarbe(i, gefuellt ? randfarbe : 0);
    setzeschraffur(i, gefuellt ? schraffur : std::string());
    setzeschraffurdrehung(i, float(schraffurdrehung_));
  }
  setzetextur(i, 0, 0, 0);
  setzetransparenz(i, gefuellt ? transparenz : 0);
}

// Reads the whole record before anything is added, so a bad line throws without leaving a
// half-described shape. The geometry comes first, then, for the lower-case letters, the fill
// lines; the adder runs next, and flaechenattribute completes the new entry.
void Vazleser::geschlossenefigur(char b) {
  const bool gefuellt = b == 'a' || b == 'b' || b == 'f' || b == 'k';
  const char art = char(b & ~0x20);  // upper case
  const int32_t vorher = Objektanzahl;
  double w[8] = {};
  int32_t n = 0;
  if (art == 'B') {
    Punkt1x = zahl();
    Punkt1y = zahl();
    Deltax = zahl();
    Deltay = zahl();
    Winkel1 = winkel();
    Winkel2 = winkel();
    Winkel3 = winkel();
  } else if (art == 'K') {
    for (double& v : w) v = zahl();
    Punkt1x = w[0], Punkt1y = w[1], Punkt2x = w[2], Punkt2y = w[3];
    Punkt3x = w[4], Punkt3y = w[5], Punkt4x = w[6], Punkt4y = w[7];
  } else {
    n = ganzanfang();
    punktelesen(n);
  }
  std::string schraffur;
  uint8_t rand = 0, transparenz = 0;
  int32_t randfarbe = 0;
  if (gefuellt) fuellunglesen(schraffur, rand, randfarbe, transparenz);

  const int16_t stil = Zeichenlinienstil;
  // Filled shapes are added with line style -1; the style set by the last "S" record comes back
  // below for the shapes that follow.
  if (gefuellt) Zeichenlinienstil = -1;
  // A point list without points adds nothing.
  const bool leer = (art == 'F' || art == 'A') && Punktanzahl == 0;
  // Kept before the adder runs, so that the transfer of the full list does not depend on what the
  // adder leaves in Punktanzahl.
  const int32_t gelesen = Punktanzahl;
  // The zero character matches no case. The lines of an empty shape are consumed by now, so the
  // next record is still found.
  switch (leer ? '\0' : art) {
    case 'B':
      bogenanlegen(Zeichenfarbe, 0, Punkt1x, Punkt1y, Deltax, Deltay, Winkel1, Winkel2, Winkel3, 0);
      break;
    case 'K':
      // The file holds the points as holebezier gives them, and the adder
      // takes them in that same order.
      bezieranlegen(Zeichenfarbe, 0, Punkt1x, Punkt1y, Punkt2x, Punkt2y, Punkt3x, Punkt3y, Punkt4x, Punkt4y, 0);
      break;
    case 'F':
      polygonanlegen(Zeichenfarbe, 0);
      break;
    case 'A':
      splineanlegen(Zeichenfarbe, 0);
      break;
  }
  if ((art == 'F' || art == 'A') && Objektanzahl > vorher) vollelisteuebernehmen(Objektanzahl, gelesen);
  // Only the low byte comes back, read as signed: -1 stays -1, while 200 would come back as -56.
  Zeichenlinienstil = int16_t(int8_t(uint8_t(stil & 0xFF)));
  // Unfilled Bézier curves keep the adder's hatch and border values.
  flaechenattribute(vorher, gefuellt, schraffur, rand, randfarbe, transparenz, art != 'K' || gefuellt);
  // Leaves no stale count for code that uses the point buffer next.
  Punktanzahl = 0;
}

void Vazleser::textlesen() {
  const double x = zahl();
  const double y = zahl();
  Punkt1x = x;
  Punkt1y = y;
  const double hoehe = zahl();
  const double breite = zahl();
  const double w = zahl();
  const std::string schrift = text();
  int32_t ausrichtung = ganz();
  if (ausrichtung == 0) ausrichtung = 4;
  const int32_t n = ganz();
  const bool parameter = version_ == VAZparameterversion;
  int32_t gespeichert = 0;
  // A text line is normally followed by its format line. Lines beyond VAZmaxtextzeilen are read
  // but not stored, to keep the position. Since text() does not fail at the end, the ueberende
  // test inside the loop is what stops a count larger than the file.
  for (int32_t k = 1; k <= n; ++k) {
    std::string zeile = text();
    std::string format;
    // In this version an empty line stands for a blank text line: it is stored as a space with a
    // line break and the format "0", and two further lines belong to it.
    if (parameter && zeile.empty()) {
      zeile = " \r";
      format = '0';
      z_.ueberspringen(2);
    } else {
      format = text();
      // An empty format line before the last text line marks a line break, and the real format
      // follows: "Haus", "", "0000" is stored as "Haus" plus the break character with the format
      // "0000".
      if (k < n && format.empty()) {
        zeile += '\r';
        format = text();
      }
    }
    if (z_.ueberende()) throw Vazfehler();  // the text ran past the end of the file
    if (k <= VAZmaxtextzeilen) {
      Textzeilen[k] = std::move(zeile);
      Textformate[k] = std::move(format);
      gespeichert = k;
    }
  }
  if (gespeichert < 1) return;  // a text without lines adds nothing
  // The file gives the height before the width, the adder takes the width first.
  textanlegen(schrift, gespeichert, x, y, float(breite), float(hoehe), float(w), uint8_t(ausrichtung), Zeichenfarbe,
              0, 0, 0, 0, 0);
}

void Vazleser::einzeiltextlesen() {
  const double x = zahl();
  const double y = zahl();
  Punkt1x = x;
  Punkt1y = y;
  const double hoehe = zahl();
  // Unused values must still be consumed, and they must convert, or the read fails here.
  zahl();  // not used
  const double w = zahl();
  for (int k = 0; k < 6; ++k) boolwert();  // not used
  const std::string zeile = text();
  const std::string schrift = text();
  Textzeilen[1] = zeile;
  // One "0" per character (not per UTF-8 byte).
  size_t zeichen = 0;
  // UTF-8 continuation bytes have the top bits 10 and are not counted: "Tür" has four bytes but
  // three characters, so its format is "000".
  for (unsigned char c : zeile)
    if ((c & 0xC0) != 0x80) ++zeichen;
  Textformate[1] = std::string(zeichen, '0');
  // The record carries no width factor: the one of the converter's one-line texts.
  textanlegen(schrift, 1, x, y, 1000.0f, float(hoehe), float(w), 4, Zeichenfarbe, 0, 0, 0, 0, 0);
}

void Vazleser::bemassungssatzlesen() {
  double p[8];
  for (double& v : p) v = zahl();
  Punkt1x = p[0], Punkt1y = p[1], Punkt2x = p[2], Punkt2y = p[3];
  Punkt3x = p[4], Punkt3y = p[5], Punkt4x = p[6], Punkt4y = p[7];
  const double d12 = std::hypot(Punkt2x - Punkt1x, Punkt2y - Punkt1y);
  const double d34 = std::hypot(Punkt4x - Punkt3x, Punkt4y - Punkt3y);
  // Straightens a second point pair that is slightly off when the first is exactly vertical or
  // horizontal. With (0,0) and (0,50) against (10,0) and (10.5,50) the lengths differ, and the
  // fourth point moves to x = 10. Slanted pairs are left as read.
  if (d12 != d34) {
    if (Punkt1x == Punkt2x)
      Punkt4x = Punkt3x;
    else if (Punkt1y == Punkt2y)
      Punkt4y = Punkt3y;
  }
  const int32_t art = ganz();
  Masstextpositionx = zahl();
  Masstextpositiony = zahl();
  Eingabetext = text();
  // The line is there in any version, but its text is kept only for VAZversion.
  if (version_ != VAZversion) Eingabetext.clear();
  // From here the record overwrites the global dimension style; mbaladenausdaten puts the earlier
  // values back after the read.
  Begrenzungsart = uint8_t(ganz());
  Masszahlposition = uint8_t(ganz());
  Massschriftart = text();
  Masstexthoehe = float(zahl());
  Nachkommastellen = uint8_t(ganz());
  Begrenzungsgroesse = float(zahl());
  Pfeilgefuellt1 = uint8_t(ganz());
  Masslinienueberstand = float(zahl());
  Masshilfslinienlaenge = float(zahl());
  Masshilfslinienueberstand = float(zahl());
  // Tested only after all lines are consumed, so an unknown type costs this one dimension and the
  // next record still starts in the right place.
  if (art < 1 || art > bemWinkel2) return;  // no dimension type of the program
  bemassunganlegen(uint8_t(art), Zeichenfarbe, Punkt1x, Punkt1y, Punkt2x, Punkt2y, Punkt3x, Punkt3y, Punkt4x,
                   Punkt4y, Masstextpositionx, Masstextpositiony);
}

void Vazleser::bildlesen() {
  Punkt1x = zahl();
  Punkt1y = zahl();
  Punkt2x = zahl();
  Punkt2y = zahl();
  // The file holds two opposite corners, the adder takes three. From (10,20) and (60,90) come the
  // points (10,20), (60,20) and (10,90). Punkt3y must take the old Punkt2y before that is
  // overwritten.
  Punkt3x = Punkt1x;
  Punkt3y = Punkt2y;
  Punkt2y = Punkt1y;
  const std::string name = text();
  // A missing name or file merely leaves the picture out; a file that is found but cannot be read
  // or decoded ends the whole read.
  if (name.empty()) return;
  namespace fs = std::filesystem;
  std::error_code fehler;
  std::string pfad = platform::fromWindowsPath(name);
  // Passing the error code keeps a failing file system query from throwing; it counts as not
  // found.
  if (!fs::is_regular_file(fs::path(pfad), fehler)) {
    // Second try: the bare file name in the folder of the exchange file chosen in the open dialog,
    // because the stored path may belong to another computer.
    const std::string kurz = fs::path(pfad).filename().string();
    const std::string ordner = fs::path(platform::fromWindowsPath(core::Tinfo.OpenDAZDialog1.FileName))
                                   .parent_path()
                                   .string();
    pfad = kurz.empty() ? std::string() : platform::findFileNoCase(ordner.empty() ? "." : ordner, kurz);
    if (pfad.empty() || !fs::is_regular_file(fs::path(pfad), fehler)) return;
  }
  std::string daten;
  if (!dateilesen(pfad, daten, Bilddateimaximum)) throw Vazfehler();
  platform::Image bild;
  // The extension alone decides: ".png" in any letter case is decoded as PNG, everything else is
  // treated as a bitmap.
  const std::string endung = grossbuchstaben(fs::path(pfad).extension().string());
  bool geladen;
  if (endung == ".PNG")
    geladen = platform::pngDecode(reinterpret_cast<const uint8_t*>(daten.data()), daten.size(), bild);
  else if (vazleserdienste().bmpladen)
    geladen = vazleserdienste().bmpladen(pfad, bild);
  else
    geladen = bmpausdaten(daten, bild);
  if (!geladen) throw Vazfehler();
  bitmapanlegen(0, std::move(bild), Punkt1x, Punkt1y, Punkt2x, Punkt2y, Punkt3x, Punkt3y, 0);
}

void Vazleser::satzlesen(char b) {
  switch (b) {
    case 'A': case 'a': case 'B': case 'b': case 'F': case 'f': case 'K': case 'k':
      geschlossenefigur(b);
      break;
    case 'C': {
      // One letter carries two attributes, told apart by the sign: 7 sets colour 7, -45 sets a
      // hatch rotation of 45. The negation runs in 64 bits because the smallest 32-bit value has
      // no positive counterpart.
      const int32_t n = ganzanfang();
      if (n >= 0)
        Zeichenfarbe = n;
      else if (n == VAZschraffurnull)
        schraffurdrehung_ = 0;
      else
        schraffurdrehung_ = -int64_t(n);
      break;
    }
    case 'D':
      textlesen();
      break;
    case 'E': {
      const int32_t n = ganzanfang();
      // Ignored when merging, where the sub-layer is set by the "H" record instead.
      if (!zusammenfuehren_ && n >= 0 && n <= VAZmaxfolien) aktuelleFolie = uint8_t(n);
      break;
    }
    case 'H': {
      const int32_t n = ganzanfang();
      if (n >= 0 && n <= VAZmaxplanteile) {
        // When merging, the file's layers become sub-layers of the import layer: a record for
        // layer 3 selects sub-layer 3, and aktuellesPlanteil stays at the import layer.
        if (zusammenfuehren_)
          aktuelleFolie = uint8_t(n);
        else
          aktuellesPlanteil = uint8_t(n);
      }
      break;
    }
    case 'G':
      Rahmenlinks = zahl();
      Rahmenunten = zahl();
      Rahmenrechts = zahl();
      Rahmenoben = zahl();
      neuerGruppenname = text();
      core::gruppenanfanganfuegen();
      ++gruppentiefe_;
      break;
    case 'I':
      bildlesen();
      break;
    case 'L': case 'R': case 'W': case 'O': {
      Punkt1x = zahl();
      Punkt1y = zahl();
      Punkt2x = zahl();
      Punkt2y = zahl();
      const int32_t vorher = Objektanzahl;
      linieanlegen(Zeichenfarbe, 0, Punkt1x, Punkt1y, Punkt2x, Punkt2y, 0);
      // Only an object really added may change its kind; "L" keeps the kind the adder gave it.
      if (Objektanzahl > vorher) {
        if (b == 'W') setzeobjektart(Objektanzahl, artWandumriss);
        if (b == 'O') setzeobjektart(Objektanzahl, artWandlinie);
        if (b == 'R') setzeobjektart(Objektanzahl, artLinie);
      }
      break;
    }
    case 'M':
      bemassungssatzlesen();
      break;
    case 'P':
      // Reverses vazstiftcode, and accepts the unsigned form as well: 255 and -1 both give pen -1.
      Zeichenstift = int8_t(uint8_t(ganzanfang() & 0xFF));
      break;
    case 'S':
      Zeichenlinienstil = int16_t(ganzanfang());
      break;
    case 'T':
      einzeiltextlesen();
      break;
    case 'V': {
      const int32_t n = ganzanfang();
      ganz();  // not used
      Objektfarbe = ganz();
      Objektfuellfarbe = ganz();
      punktelesen(n);
      break;
    }
    case 'X':
    case 'Y':
      if (b == 'X') text();  // the symbol's name is not used
      // A group end without an open group would break the bracket structure.
      if (gruppentiefe_ <= 0) break;
      --gruppentiefe_;
      core::gruppenendeanfuegen();
      gruppengrenzenvomende(Objektanzahl);
      break;
    default:
      break;
  }
}

void Vazleser::nachspannlesen() {
  auto& z = core::Projektdaten.Zellen;
  auto zeilen = [&](int zeile) {
    // Cell of several lines: a count, then that many lines, joined by CR LF. The test for the end
    // stops a count larger than the file, since text() would go on giving empty lines.
    const int32_t n = ganz();
    std::string wert;
    for (int32_t k = 0; k < n && !z_.amende(); ++k) {
      if (k > 0) wert += "\r\n";
      wert += text();
    }
    z[zeile][1] = wert;
  };
  // The rows follow the order of the file and must not be rearranged. Single-line cells past the
  // end just become empty, but the counts for rows 8, 18 and 27 must be present; without them the
  // read fails although all records were taken.
  for (int r = 0; r <= 7; ++r) z[r][1] = text();
  zeilen(8);
  z[9][1] = text();
  for (int r = 10; r <= 17; ++r) z[r][1] = text();
  zeilen(18);
  for (int r = 19; r <= 26; ++r) z[r][1] = text();
  zeilen(27);
}

void Vazleser::lesen() {
  // Any other first line ends the read quietly: no message, no Ladefehler, and the drawing is
  // untouched.
  if (roh() != VAZkennung) return;
  if (zusammenfuehren_) {
    // Takes the first layer without a name. If none is free, k0_ ends one above VAZmaxplanteile,
    // which is tested inside the try block so that the failure gets the usual message.
    k0_ = 1;
    while (k0_ <= VAZmaxplanteile && !Planteilname[k0_].empty()) ++k0_;
  }
  try {
    if (k0_ > VAZmaxplanteile) throw Vazfehler();  // no free layer for the import
    kopflesen();
    planteilelesen();
    bemassunglesen();

    if (!zusammenfuehren_) {
      // A replaced drawing starts a fresh undo history, and this has to happen before the new step
      // is opened.
      Undoschritt = 0;
      Redoschritt = 0;
    }
    undoschrittanlegen();
    // N0 after the new step: opening it may have removed entries that no
    // step can bring back (replace mode: all of the old drawing's).
    n0_ = Objektanzahl;
    if (zusammenfuehren_) Importanfang = n0_;

    roh();  // "***Daten***"
    // The records switch layer and sub-layer as they go; the pair chosen from the header is
    // restored after the loop.
    const uint8_t folie = aktuelleFolie, planteil = aktuellesPlanteil;
    Folgendesverwerfen = 0;
    Allesverwerfen = 0;
    // When merging, this is the import layer; when replacing, it is 0 until the first "H" record.
    aktuellesPlanteil = uint8_t(k0_);

    // Starts at a value no percentage takes, so the first pass shows the progress.
    int64_t gezeigt = -1;
    const size_t groesse = std::max<size_t>(z_.groesse(), 1);
    for (;;) {
      const int64_t p = std::llround(double(z_.position()) / double(groesse) * 100.0);
      // Runs only when the whole percentage changes: position 5000 of 20000 bytes gives 25. Window
      // messages are handled here, so this is also where the user can act during a long read.
      if (p != gezeigt && Folgendesverwerfen == 0 && Allesverwerfen == 0) {
        gezeigt = p;
        fortschrittzeigen(true, int32_t(p));
        zaehlerzeigen(true, std::to_string(Objektanzahl) + objektetext());
        platform::processMessages();
        ladenabbruchpruefen();
      }
      if (z_.amende()) throw Vazfehler();  // the records end without "Z"
      const std::string_view zeile = roh();
      letzterbuchstabe_ = platform::toUtf8(zeile.substr(0, 64));
      // A record letter must stand alone on its line. Other lines are passed over one by one until
      // a known letter comes.
      const char b = zeile.size() == 1 ? zeile[0] : '\0';
      if (b == 'Z') {
        gelesen_ = true;
        break;
      }
      if (b != '\0' && vazsatzbekannt(b)) satzlesen(b);
      // Ties the newest entry to the current undo step. Attribute records add nothing, so they
      // only stamp the same entry again; the comparison keeps entries from before the read out of
      // it.
      if (Objektanzahl > n0_) {
        setzeerstellstempel(Objektanzahl, Undoschritt);
        setzesicherungsstempel(Objektanzahl, 0);
      }
      // A discard waits until all groups are closed, so what was read so far keeps a complete
      // bracket structure.
      if ((Folgendesverwerfen != 0 || Allesverwerfen != 0) && gruppentiefe_ == 0) break;
    }

    // Title-block lines can only follow a "Z"; after a discard the position is somewhere among the
    // records.
    if (gelesen_ && !z_.amende()) nachspannlesen();

    aktuelleFolie = folie;
    aktuellesPlanteil = planteil;
    if (gruppentiefe_ != 0) {
      zaehlerzeigen(true, "Datei defekt!!!  " + std::to_string(gruppentiefe_));
      defekt_ = true;
      // Close the groups left open, so that the bracket structure holds.
      for (; gruppentiefe_ > 0; --gruppentiefe_) {
        core::gruppenendeanfuegen();
        if (Objektanzahl > n0_) {
          setzeerstellstempel(Objektanzahl, Undoschritt);
          setzesicherungsstempel(Objektanzahl, 0);
        }
        gruppengrenzenvomende(Objektanzahl);
      }
    }
  } catch (const Vazfehler&) {
    // Leaves before the move and the marking below, which are meant for a complete read.
    fehlschlag();
    return;
  }

  // Move the objects read onto the sheet (only they: marks the drawing had
  // before stay out of it), then leave nothing marked.
  for (int32_t i = 1; i <= Objektanzahl; ++i) setzemarkierung(i, i > n0_ ? 1 : 0);
  edit::eingelesenesverschieben(double(Blattx), double(Blatty));
  core::markierungaufheben();
}

void Vazleser::fehlschlag() {
  // Tells the caller that the load failed.
  Ladefehler = 1;
  const std::string text = Austauschfehlertext.empty() ? std::string(Austauschfehlertextvorgabe) : Austauschfehlertext;
  platform::messageBox(text + " CodeFeld: " + letzterbuchstabe_, platform::MsgIcon::Error, platform::MsgButtons::OK);
  if (!zusammenfuehren_) {
    Geaendert = 0;
    // The earlier factor returns before the closing hook runs; geschlossen_ then keeps
    // mbaladenausdaten from setting it again over whatever that hook left.
    Zoomfaktor = zoom_;
    geschlossen_ = true;
    core::dienstaufrufen(vazleserdienste().zeichnungschliessen);
    return;
  }
  // Merging: the open drawing stays; what was read of the file is taken out
  // again and the import layer removed.
  for (int32_t i = n0_ + 1; i <= Objektanzahl; ++i) {
    setzeerstellstempel(i, 0);
    setzesicherungsstempel(i, 0);
  }
  // Without a named import layer there is nothing to clear, and k0_ may then lie outside the
  // tables, as when no layer was free.
  if (importplanteilangelegt_ && k0_ >= 1 && k0_ <= VAZmaxplanteile) {
    Planteilname[k0_].clear();
    for (int32_t j = 1; j <= VAZmaxfolien; ++j) {
      Folienname[k0_][j].clear();
      Folienauswahl[k0_][j] = 0;
    }
  }
}

}  // namespace

// Saves the globals, prepares the display, reads, then restores in a fixed frame. Colour, line
// style, pen and dimension style are put back because the records use them as working storage;
// sheet, layers and the header's dimension values are results and stay.
void mbaladenausdaten(std::string_view daten) {
  // Step 1: remember what the read changes only for a while.
  const uint8_t masslinienstil = Masslinienstil, masszusatzflag = Masszusatzflag;
  Masslinienstil = 1;
  Masszusatzflag = 0;
  Ladevorgang = 1;
  // the window takes no input while it is set: not left set on any way out
  struct Ladeende {
    ~Ladeende() { Ladevorgang = 0; }
  } ladeende;
  const int32_t farbe = Zeichenfarbe;
  const int16_t linienstil = Zeichenlinienstil;
  const int8_t stift = Zeichenstift;
  const Bemassungsvorgabe vorgabe = Bemassungsvorgabe::holen();
  // The store's adders take pixels (value × Zoomfaktor); reading with a
  // factor of 1 puts the file's millimetres in unchanged.
  const double zoom = Zoomfaktor;
  Zoomfaktor = 1;
  // lesen sets this again once the undo step is open; the value here covers a read that ends
  // before that.
  if (Zeichnensperre == 1) Importanfang = Objektanzahl;
  // A discard chosen while an earlier file was read does not reach this one,
  // also when this one turns out not to be an exchange file.
  Ladefehler = 0;
  Folgendesverwerfen = 0;
  Allesverwerfen = 0;
  ladenabbruchvorbereiten();
  statuszeigen(Importfortschritt.empty() ? std::string("  Importieren...") : Importfortschritt);
  fortschrittzeigen(true, 0);
  std::string zaehler(1, '0');
  zaehler += objektetext();
  zaehlerzeigen(true, zaehler);

  Vazleser leser(daten, zoom);
  leser.lesen();

  if (!leser.geschlossen()) Zoomfaktor = zoom;
  Zeichenfarbe = farbe;
  // Restored from its signed low byte, as in geschlossenefigur.
  Zeichenlinienstil = int16_t(int8_t(uint8_t(linienstil & 0xFF)));
  Zeichenstift = stift;
  vorgabe.setzen();

  statuszeigen("");
  fortschrittzeigen(false, 0);
  // The count label goes, unless it reports open groups.
  if (core::Steuerelemente* el = core::hauptfensterelemente(); el && !leser.defekt()) (*el)("Label16").Visible = false;
  // Discarding everything is reported to the caller like a failed load; Folgendesverwerfen alone
  // is not.
  if (Allesverwerfen == 1) Ladefehler = 1;
  Ladevorgang = 0;
  Masslinienstil = masslinienstil;
  Masszusatzflag = masszusatzflag;
}

// A file that cannot be read sets Ladefehler and shows the message before any drawing state is
// changed. Here the message carries no record letter, since nothing was parsed.
void mbaladen(const std::string& datei) {
  std::string daten;
  if (!dateilesen(datei, daten)) {
    Ladefehler = 1;
    const std::string text = Austauschfehlertext.empty() ? std::string(Austauschfehlertextvorgabe) : Austauschfehlertext;
    platform::messageBox(text, platform::MsgIcon::Error, platform::MsgButtons::OK);
    return;
  }
  mbaladenausdaten(daten);
}

}  // namespace kv::files
