/*
 * Turns dimension records into what a renderer or dialog needs, and back again. bemassunganlegen
 * converts pixel points to world coordinates and copies the new-dimension settings into a fresh
 * record; holebemassung later loads that record into the current-dimension globals and builds its
 * value text, handing over to architektentextbilden for format 4. Results travel mostly through
 * shared globals such as Eingabetext, Masswerttext and Toleranzoben, so each read replaces what
 * the previous one left there. Stored value texts are in drawing millimetres; the layer's scale
 * and Einheitenfaktor are multiplied in on reading and divided out again by setzebemassungstext.
 */
#include "core/bemassung.h"

#include <algorithm>
#include <cmath>

#include "core/benutzereinheiten.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/sichttransformation.h"
#include "core/satzecken.h"
#include "core/zahlformat.h"

namespace kv::core {

using namespace kv::global;

namespace {

constexpr double Pi = 3.14159265358979323846;

bool istkote(uint8_t art) { return art == bemKote || art == bemKote2; }

// A pen of the new-dimension settings outside 0..24 becomes pen 3.
void stiftkorrigieren(uint8_t& stift) {
  if (stift > 24) stift = 3;
}

// For the lifetime of the object Massstab is the scale of the record's layer
// (when that layer has one), and Editiertebemassung keeps its value for the caller.
class Satzmassstab {
 public:
  // Layer 0 counts as layer 1. A layer outside the table, or one whose scale is 0, leaves the
  // current Massstab in force, which also keeps a 0 from the table out of the division in
  // setzebemassungstext.
  explicit Satzmassstab(const tmessdaten& s) : massstab_(Massstab), editiert_(Editiertebemassung) {
    const uint8_t ebene = s.planteil == 0 ? 1 : s.planteil;
    if (ebene < Planteilmassstab.size() && Planteilmassstab[ebene] != 0) Massstab = Planteilmassstab[ebene];
  }
  // Runs on every way out of the enclosing function, so code that needs the layer's scale or a
  // forced Editiertebemassung has to run before that function returns.
  ~Satzmassstab() {
    Massstab = massstab_;
    Editiertebemassung = editiert_;
  }
  // A copy would write the saved values back a second time, at the end of its own life, so copying
  // is ruled out.
  Satzmassstab(const Satzmassstab&) = delete;
  Satzmassstab& operator=(const Satzmassstab&) = delete;

 private:
  double massstab_;
  uint8_t editiert_;
};

// The number of a value text, or false for a text that is no number.
bool zahlvon(const std::string& text, double& wert) {
  try {
    wert = zahlauslesen(text);
    // Infinity and NaN count as no number. wert may already have been overwritten when the result
    // is false, so callers use it only after true.
    return std::isfinite(wert);
  } catch (const Konvertierungsfehler&) {
    return false;
  }
}

// schritte is the number of steps per unit: gerundet(2.34567, 1000) gives 2346 / 1000 = 2.346.
double gerundet(double wert, double schritte) { return std::nearbyint(wert * schritte) / schritte; }

double abstand(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Step 6 of reading: the style fields into the current-dimension settings.
void stilladen(const tmessdaten& s) {
  Toleranzoben = s.toleranzoben;
  Toleranzunten = s.toleranzunten;
  Masspfeilart2 = s.pfeilart;
  Masszahlposition2 = s.textposition;
  Massschriftart2 = s.schriftart;
  Masstexthoehe2 = s.texthoehe;
  Toleranztexthoehe2 = s.toleranzhoehe;
  // While Planteileinheitaktiv is set, the number format and unit display already in force win
  // over those of the record.
  if (!Planteileinheitaktiv) {
    Masszahlformat = s.nachkommastellen;
    Einheitanzeigen = s.einheitanzeigen;
  }
  Massstift2 = s.massstift;
  Hilfsstift2 = s.hilfsstift;
  Masslinienstil2 = s.linienstil < 1 ? 1 : s.linienstil;
  Pfeilgroesse2 = s.pfeilgroesse;
  Pfeilstift2 = s.pfeilstift;
  Massueberstand2 = s.massueberstand;
  Hilfsueberstand2 = s.hilfsueberstand;
  Hilfslaenge2 = s.hilfslaenge;
  Platzmangelrechts2 = s.platzmangelrechts;
  Keinenullen2 = s.keinenullen;
  Ohnemasslinie2 = s.ohnemasslinie;
  Kotendarstellung = s.darstellungsflag;
  Pfeilgefuellt = s.gefuellt;
  ZeichenR = s.zeichenr;
  ZeichenD = s.zeichend;
  ZeichenM = s.zeichenm;
  ZeichenDurchmesser = s.zeichendurchmesser;
  Gradzeichen = s.gradzeichen;
  Toleranzplusminus = s.plusminus;
  Toleranznichthoch = s.nichthochstellen;
  Zeichentilde = s.tilde;
  Dezimalanzeige = s.dezimalenglisch;
  Vortext2 = s.vortext;
  Nachtext2 = s.nachtext;
  Bezugsgroesse2 = s.bezugsgroesse;
  Masstextstil = s.schriftstil;
  Massymbolgroesse = s.symbolgroesse;
}

// Step 6 of the imperial formatter: " k/d" or, when the fraction rounds up to
// a whole unit, nothing (and true).
bool bruchanhaengen(std::string& text, int64_t bruchteil, int64_t nenner) {
  // to the nearest sixteenth (or quarter ...), halves to even
  int64_t k = int64_t(std::nearbyint(double(nenner) * double(bruchteil) / 10000.0));
  // Less than half a step vanishes: 300 of 10000 in sixteenths is 0.48, which rounds to 0, and the
  // text stays as it is.
  if (k < 1) return false;
  // Halving is enough to reduce fully because the callers pass only powers of two as denominator:
  // 5000 in sixteenths is 8/16 and ends as 1/2.
  while (k % 2 == 0 && nenner % 2 == 0) {
    k /= 2;
    nenner /= 2;
  }
  // 9800 in sixteenths rounds to 16/16 and reduces to 1/1; the caller must then add one to its
  // whole number, since nothing is appended here.
  if (k == 1 && nenner == 1) return true;
  text += " " + std::to_string(k) + "/" + std::to_string(nenner);
  return false;
}

}  // namespace

uint8_t holebemassungsart(int32_t i) { return bemassungssatz(i).art; }

void bemassunganlegen(uint8_t art, int32_t farbe, double x1, double y1, double x2, double y2, double x3, double y3,
                      double x4, double y4, double textx, double texty) {
  // Leaves before Massversatz is used up, so a refused dimension keeps the pending text shift,
  // whereas a created one resets it to 0.
  if (x1 == x2 && y1 == y2 && !(istkote(art) && x4 != x1)) return;

  auto* s = satzholen<tmessdaten>();
  if (eintraganlegen(Massliste, &bemassungentabelleerweitern, 1, artBemassung, s) == 0) return;

  dreieckensetzen(*s, weltx(x1), welty(y1), weltx(x2), welty(y2), weltx(x3), welty(y3));
  if (art == bemWinkel) {  // two lengths, not a position
    s->x4 = weltlaenge(x4);
    s->y4 = weltlaenge(y4);
  } else {
    s->x4 = weltx(x4);
    s->y4 = welty(y4);
  }
  // Angle and arc-length dimensions store the shift unconverted; for the other types it is a pixel
  // length and is converted to world size.
  s->versatz = (art == bemWinkel || art == bemBogenlaenge) ? Massversatz : weltlaenge(Massversatz);
  Massversatz = 0;
  if (textx != 0 && texty != 0) {
    s->textx = weltx(textx);
    s->texty = welty(texty);
  }

  // Corrects the settings themselves, not just the record, so later dimensions start with the
  // replaced pen too.
  stiftkorrigieren(Masslinienstift);
  stiftkorrigieren(Hilfslinienstift);
  stiftkorrigieren(Begrenzungsstift);

  s->art = art;
  s->farbe = farbe;
  s->folie = aktuelleFolie;
  s->planteil = aktuellesPlanteil;
  s->masstext = Eingabetext;
  s->toleranzoben = Vorgabetoleranzoben;
  s->toleranzunten = Vorgabetoleranzunten;
  s->pfeilart = Begrenzungsart;
  s->textposition = Masszahlposition;
  s->schriftart = Massschriftart;
  s->texthoehe = Masstexthoehe;
  s->toleranzhoehe = Toleranztexthoehe;
  s->nachkommastellen = Nachkommastellen;
  s->massstift = Masslinienstift;
  s->hilfsstift = Hilfslinienstift;
  s->linienstil = Masslinienstil;
  s->pfeilgroesse = Begrenzungsgroesse;
  s->pfeilstift = Begrenzungsstift;
  s->massueberstand = Masslinienueberstand;
  s->hilfsueberstand = Masshilfslinienueberstand;
  s->hilfslaenge = Masshilfslinienlaenge;
  if (Funktionscode == 312) {  // multiple dimension: each line further out
    // With a counter of 2, a spacing of 7 and a base length of 10 the extension line becomes 24;
    // the counter then moves on, so the next dimension gets 31.
    s->hilfslaenge = float(double(Mehrfachmasszaehler) * Mehrfachmassabstand + double(Masshilfslinienlaenge));
    ++Mehrfachmasszaehler;
  }
  s->platzmangelrechts = Platzmangelrechts;
  s->keinenullen = Keinenullen;
  s->ohnemasslinie = Masszusatzflag;
  if (art >= bemKote)
    s->darstellungsflag = Kotendarstellung1;
  else
    s->darstellungsflag = Massdarstellungflag == 1 ? 1 : 0;
  s->gefuellt = Pfeilgefuellt1;
  s->zeichenr = ZeichenR1;
  s->zeichend = ZeichenD1;
  s->zeichenm = ZeichenM1;
  s->zeichendurchmesser = ZeichenDurchmesser1;
  s->einheitanzeigen = Einheitanzeigen1;
  s->gradzeichen = Gradzeichen1;
  s->plusminus = Toleranzplusminus1;
  s->nichthochstellen = Toleranznichthoch1;
  s->tilde = Zeichentilde1;
  s->dezimalenglisch = Dezimalanzeige1;
  // Reference level and, further down, symbol size are kept for levels only; other types store 0.
  s->bezugsgroesse = istkote(art) ? Bezugsgroesse : 0;
  s->schriftstil = Bemassungsschriftstil;
  s->symbolgroesse = istkote(art) ? Kotensymbolgroesse : 0;
  s->bezugsmodus = 0;

  Massversatz = 0;
  Geaendert = 1;
}

bool bemassungkopieren(int32_t i) {
  const tmessdaten* quelle = Massliste[Objektindex[i]];
  if (!quelle) return false;
  // Taken by value before the append, so the final assignment does not depend on quelle still
  // being valid once the store has grown.
  const tmessdaten kopie = *quelle;
  // The placeholder must not touch the state of a running dimension tool.
  const double versatz = Massversatz;
  const uint16_t zaehler = Mehrfachmasszaehler;
  const uint8_t stifte[3] = {Masslinienstift, Hilfslinienstift, Begrenzungsstift};
  const int32_t vorher = Objektanzahl;
  // The points (1,2) and (3,4) differ on purpose: coinciding points would make bemassunganlegen
  // return without adding an entry.
  bemassunganlegen(0, 0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0);
  Massversatz = versatz;
  Mehrfachmasszaehler = zaehler;
  Masslinienstift = stifte[0];
  Hilfslinienstift = stifte[1];
  Begrenzungsstift = stifte[2];
  // bemassunganlegen returns nothing, so an unchanged entry count is the sign that the append
  // failed.
  if (Objektanzahl == vorher) return false;
  bemassungssatz(Objektanzahl) = kopie;
  return true;
}

void holebemassung(int32_t i, int32_t ursprungx, int32_t ursprungy, double& x1, double& y1, double& x2, double& y2,
                   double& x3, double& y3, double& x4, double& y4, uint8_t& art) {
  const int32_t slot = Objektindex[i];
  if (slot < 1 || slot > Massliste.kapazitaet() || Massliste[slot] == nullptr) {  // damaged entry: nothing to show
    x1 = y1 = x2 = y2 = x3 = y3 = x4 = y4 = 0;
    art = 0;
    return;
  }
  const tmessdaten& s = *Massliste[slot];
  // Must stand before the value text is built, because both the conversion below and
  // architektentextbilden multiply by Massstab.
  Satzmassstab massstab(s);

  viereckenholen(s, x1, y1, x2, y2, x3, y3, x4, y4);
  art = s.art;
  Massversatz = 0;

  // The origin is subtracted only from a position that is set; doing it for 0/0 would turn an
  // automatic position into a seemingly manual one.
  if (s.textx != 0 || s.texty != 0) {
    Masstextpositionx = s.textx - ursprungx;
    Masstextpositiony = s.texty - ursprungy;
  } else {
    Masstextpositionx = 0;
    Masstextpositiony = 0;
  }

  // Makes the stored text of this type count as edited for the rest of this call; massstab puts
  // the caller's flag back at the end.
  if (art == bemStrecke && s.darstellungsflag == 1) Editiertebemassung = 1;

  Eingabetext = s.masstext;
  Masstextgespeichert = s.masstext;
  // Outside raw reading and editing the stored text is dropped, so the measured length is shown.
  // Masstextgespeichert still holds it.
  if (!Bemassungrohwert && !Editiertebemassung) Eingabetext.clear();
  Masstextvorhanden = Eingabetext.empty() ? 0 : 1;

  stilladen(s);

  if (!Eingabetext.empty()) {
    double wert;
    if (zahlvon(Eingabetext, wert)) {
      // Drawing millimetres to display units: a stored 25 at scale 50 with a unit factor of 0.1
      // gives 125, rounded to four decimals.
      Masswerttext = zahlallgemein(gerundet(wert * Einheitenfaktor * Massstab, 10000.0));
      // In architect's notation Eingabetext keeps the stored millimetres, because
      // architektentextbilden applies Massstab itself and would otherwise scale twice.
      if (!(Masszahlformat == 4 && !Bemassungrohwert)) Eingabetext = Masswerttext;
    } else {
      Masswerttext = Eingabetext;  // no number: left for the renderer to refuse
    }
  } else {
    Masswerttext.clear();
  }

  // Has to be settled before architektentextbilden runs, as that fills Eingabetext for measured
  // values as well and they would then pass as edited.
  Masstexteditiert = (!Eingabetext.empty() && Editiertebemassung) ? 1 : 0;

  // Angles have no metre and centimetre notation, so format 4 falls back to 2, which also keeps
  // them out of the call below.
  if ((art == bemWinkel || art == bemWinkel2) && Masszahlformat == 4) Masszahlformat = 2;

  if (Masszahlformat == 4 && !Bemassungrohwert) architektentextbilden(art, x1, y1, x2, y2, x3, y3, x4, y4, s.bezugsmodus);
}

// Works out the value in metres, from the edited text if there is a usable one and otherwise from
// the points, adds the reference for levels, then splits it into whole centimetres and an optional
// raised 5. Eingabetext is both input and output, so a second call would read the finished text as
// a value while Editiertebemassung is set.
void architektentextbilden(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                           double y4, uint8_t bezugsmodus) {
  Toleranztexthoehe2 = Masstexthoehe2 / 4 * 3;

  const bool kote = istkote(art);
  double v = 0;
  bool editiert = false;
  if (!Eingabetext.empty() && Editiertebemassung) {
    double wert;
    if (zahlvon(Eingabetext, wert)) {
      editiert = true;
      // Millimetres on the drawing to real metres, capped at one million: 36.5 at scale 50 gives
      // 1.825.
      v = std::min(wert * Massstab * 0.001, 1000000.0);
    }
  }
  if (!editiert) {
    if (art == bemBogenlaenge) {
      double cx = 0, cy = 0;
      schnittpunktberechnen(x1, y1, x2, y2, x3, y3, x4, y4, cx, cy);
      float a1 = 0, a2 = 0;
      winkelberechnen(cx, cy, x1, y1, a1);
      winkelberechnen(cx, cy, x3, y3, a2);
      double w1 = a1, w2 = a2;
      // Keeps the span positive when the arc passes the zero direction: from 350 to 20 degrees
      // becomes 380 - 350 = 30.
      if (w2 < w1) w2 += 360;
      const double r = abstand(cx, cy, x1, y1);
      // Arc length is the circumference times the share of 360 degrees: 30 degrees at radius 2000
      // give about 1047 mm, or 1.047 m at scale 1.
      v = (w2 - w1) * 2 * Pi * r / 360 * 0.001 * Massstab;
    } else if (art >= bemStrecke1 && art <= bemRadius) {
      double d = abstand(x3, y3, x4, y4);
      const double linie = abstand(x1, y1, x2, y2);
      // The distance between points 3 and 4 counts unless it exceeds the line by more than about a
      // thousandth. For d = 1000, a line of 999.5 keeps 1000, while a line of 990 replaces it.
      if (0.999 * d > linie) d = linie;
      v = d * Massstab * 0.001;
    } else {
      v = abstand(x1, y1, x2, y2) * Massstab * 0.001;
    }
  }
  // Values beyond any drawing (damaged records) are held to a range whose
  // centimetres still count exactly.
  if (!std::isfinite(v)) v = 0;
  v = std::clamp(v, -1e12, 1e12);
  v = gerundet(v, 1000.0);

  // An edited level in mode 1 is shown as entered. Otherwise the reference joins in: with 2500 mm
  // and a distance of 1.2 m the result is 1.3 below the reference point and 3.7 above it.
  if (kote && !(editiert && bezugsmodus == 1)) {
    const double bezug = Bezugsgroesse2 * 0.001;
    if (y2 > y1)  // the marked point lies below the reference point
      v = bezug - v;
    else
      v = v + bezug;
  }

  double c = std::fabs(v) * 100;
  // 1.15 * 100 comes out just under 115 in binary; without this step floor would give 114 and a
  // fraction near 1.
  c = std::nearbyint(c * 1e6) / 1e6;  // no fraction from the binary representation alone
  const double ganz = std::floor(c);
  const double f = c - ganz;
  int64_t zentimeter = int64_t(ganz);
  if (f >= 0.75) ++zentimeter;  // rounds up one centimetre (the magnitude grows)
  // Fractions from a quarter up to three quarters of a centimetre show as a raised 5: 1.824 m is
  // 182.4 cm and reads 1.82 with the 5, 1.822 reads plain 1.82, and 1.828 has already gone up to
  // 1.83. This replaces the record's upper tolerance loaded by stilladen, so the style must be
  // loaded first.
  if (f >= 0.25 && f < 0.75)
    Toleranzoben = "5";
  else
    Toleranzoben.clear();

  std::string text;
  // Levels and values from one metre up read as metres with two decimals, smaller ones as bare
  // centimetres: 0.365 gives 36 plus the raised 5.
  if (std::fabs(v) >= 1 || kote) {
    std::string rest = std::to_string(zentimeter % 100);
    if (rest.size() < 2) rest = "0" + rest;
    text = std::to_string(zentimeter / 100) + dezimaltrennzeichen() + rest;
    if (v < 0) text = "-" + text;
  } else {
    text = std::to_string(zentimeter);
    if (v < 0 && zentimeter != 0) text = "-" + text;
  }
  // Levels carry a sign even at zero, hence the plus for 0 as well.
  if (kote && v >= 0) text = "+" + text;
  Eingabetext = text;
}

void laengebruchtext(std::string& text, int64_t wert) {
  const bool negativ = wert < 0;
  // Negating in unsigned arithmetic also covers the smallest int64_t, whose positive counterpart
  // does not fit the signed type.
  const uint64_t betrag = negativ ? uint64_t(0) - uint64_t(wert) : uint64_t(wert);
  int64_t ganz = int64_t(betrag / 10000);
  int64_t bruchteil = int64_t(betrag % 10000);
  // 29995 has the remainder 9995, 5 short of the next unit, and becomes 3 with no fraction; 20007
  // loses its 7 in the check below and becomes 2.
  if (10000 - bruchteil < 10) {  // within 0.001 of the next unit
    bruchteil = 0;
    ++ganz;
  }
  if (bruchteil < 10) bruchteil = 0;

  int64_t nenner = 4;
  if (Masszahlformat == 1) nenner = 16;
  if (Masszahlformat == 2) nenner = 64;
  if (Masszahlformat == 3) nenner = 256;

  text.clear();
  if (Masseinheit != 6) {
    std::string bruch;
    // 25000 with quarters leaves 5000, which is 2/4 and so 1/2, giving "2 1/2".
    if (bruchteil != 0 && bruchanhaengen(bruch, bruchteil, nenner)) ++ganz;  // rounded up to a whole unit
    if (ganz >= 1) text = std::to_string(ganz);
    text += bruch;
  } else {
    if (ganz >= 1) text = std::to_string(ganz) + "'-";
    if (bruchteil > 0) {
      // 56250 is 5 feet and 6250; times 12 that is 75000, so 7 inches and 5000, which prints as
      // 5'-7 1/2".
      const int64_t zoll = bruchteil * 12;  // inches, fixed point
      int64_t ganzezoll = zoll / 10000;
      const int64_t zollbruch = zoll % 10000;
      std::string bruch;
      if (zollbruch != 0 && bruchanhaengen(bruch, zollbruch, nenner)) ++ganzezoll;
      if (ganzezoll >= 1) text += std::to_string(ganzezoll);
      text += bruch + "\"";
    }
  }
  // Reached by 0 and by lengths so small that their fraction rounded away.
  if (text.empty()) text = "0";
  if (negativ) text = "-" + text;
}

// Copies only the style fields that Bemassungsstil has; points, layer, colour, value text, line
// style and reference level stay with their dimension. A new style field needs a line here and in
// bemassungseigenschaftensetzen, or it is silently not transferred.
void bemassungseigenschaftenholen(int32_t i) {
  if (Objektart[i] != artBemassung) return;
  const tmessdaten& s = bemassungssatz(i);
  Bemassungsstil& p = Bemassungsstilpuffer;
  p.toleranzoben = s.toleranzoben;
  p.toleranzunten = s.toleranzunten;
  p.pfeilart = s.pfeilart;
  p.textposition = s.textposition;
  p.massstift = s.massstift;
  p.hilfsstift = s.hilfsstift;
  p.schriftart = s.schriftart;
  p.texthoehe = s.texthoehe;
  p.toleranzhoehe = s.toleranzhoehe;
  p.nachkommastellen = s.nachkommastellen;
  p.pfeilgroesse = s.pfeilgroesse;
  p.pfeilstift = s.pfeilstift;
  p.massueberstand = s.massueberstand;
  p.hilfsueberstand = s.hilfsueberstand;
  p.hilfslaenge = s.hilfslaenge;
  p.gefuellt = s.gefuellt;
  p.zeichenr = s.zeichenr;
  p.zeichend = s.zeichend;
  p.zeichenm = s.zeichenm;
  p.zeichendurchmesser = s.zeichendurchmesser;
  p.einheitanzeigen = s.einheitanzeigen;
  p.gradzeichen = s.gradzeichen;
  p.plusminus = s.plusminus;
  p.nichthochstellen = s.nichthochstellen;
  p.tilde = s.tilde;
  p.dezimalenglisch = s.dezimalenglisch;
  p.platzmangelrechts = s.platzmangelrechts;
}

void bemassungseigenschaftensetzen(int32_t i) {
  if (Objektart[i] != artBemassung) return;
  const Bemassungsstil& p = Bemassungsstilpuffer;
  // The font name doubles as the mark of a filled buffer, so a style picked up with an empty font
  // name is not applied either.
  if (p.schriftart.empty()) return;  // no dimension's style picked up
  tmessdaten& s = bemassungssatz(i);
  s.toleranzoben = p.toleranzoben;
  s.toleranzunten = p.toleranzunten;
  s.pfeilart = p.pfeilart;
  s.textposition = p.textposition;
  s.massstift = p.massstift;
  s.hilfsstift = p.hilfsstift;
  s.schriftart = p.schriftart;
  s.texthoehe = p.texthoehe;
  s.toleranzhoehe = p.toleranzhoehe;
  s.nachkommastellen = p.nachkommastellen;
  s.pfeilgroesse = p.pfeilgroesse;
  s.pfeilstift = p.pfeilstift;
  s.massueberstand = p.massueberstand;
  s.hilfsueberstand = p.hilfsueberstand;
  s.hilfslaenge = p.hilfslaenge;
  s.gefuellt = p.gefuellt;
  s.zeichenr = p.zeichenr;
  s.zeichend = p.zeichend;
  s.zeichenm = p.zeichenm;
  s.zeichendurchmesser = p.zeichendurchmesser;
  s.einheitanzeigen = p.einheitanzeigen;
  s.gradzeichen = p.gradzeichen;
  s.plusminus = p.plusminus;
  s.nichthochstellen = p.nichthochstellen;
  s.tilde = p.tilde;
  s.dezimalenglisch = p.dezimalenglisch;
  s.platzmangelrechts = p.platzmangelrechts;
}

// The flags stand in the opposite order to the texts, nachflag before vorflag; both are bytes, so
// swapped arguments compile without complaint.
void setzemasszusatztexte(int32_t i, const std::string& vortext, uint8_t nachflag, uint8_t vorflag,
                          const std::string& nachtext) {
  if (Objektart[i] != artBemassung) return;
  tmessdaten& s = bemassungssatz(i);
  s.vortext = vorflag == 1 ? vortext : std::string();
  s.nachtext = nachflag == 1 ? nachtext : std::string();
}

void setzemesstextfarbe(int32_t i, int32_t farbe) {
  if (Objektart[i] != artBemassung) return;
  bemassungssatz(i).hintergrundfarbe = farbe;
}

// For other kinds farbe keeps the caller's value, so it should be preset.
void holemesstextfarbe(int32_t i, int32_t& farbe) {
  if (Objektart[i] != artBemassung) return;
  farbe = bemassungssatz(i).hintergrundfarbe;
}

void setzebezugsgroessenmodus(int32_t i, uint8_t modus) {
  if (Objektart[i] != artBemassung) return;
  bemassungssatz(i).bezugsmodus = modus;
}

void holebezugsgroessenmodus(int32_t i, uint8_t& modus) {
  if (Objektart[i] != artBemassung) return;
  modus = bemassungssatz(i).bezugsmodus;
}

void setzebemassungspunkte(int32_t i, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                           double y4) {
  // The points go on without the weltx/welty conversion that bemassunganlegen applies to its pixel
  // points.
  viereckensetzen(bemassungssatz(i), x1, y1, x2, y2, x3, y3, x4, y4);
}

void setzebemassungstext(int32_t i) {
  tmessdaten& s = bemassungssatz(i);
  // The division below needs the same layer scale that holebemassung multiplied by, otherwise the
  // value would change with each edit.
  Satzmassstab massstab(s);
  s.textx = Masstextpositionx;
  s.texty = Masstextpositiony;
  // An empty or zero entry removes the edited value, and the dimension goes back to showing its
  // measured length.
  if (Masswerttext.empty() || Masswerttext == "0") {
    s.masstext.clear();
  } else {
    double wert;
    // A text that is no number, or a unit or scale of 0, leaves the stored value alone.
    if (zahlvon(Masswerttext, wert)) {
      // Reverses the conversion in holebemassung: 125 with a unit factor of 0.1 and scale 50 is
      // stored as 25.
      const double mm = wert / Einheitenfaktor / Massstab;
      if (std::isfinite(mm)) s.masstext = zahlallgemein(mm);
    }
  }
  s.toleranzoben = Vorgabetoleranzoben;
  s.toleranzunten = Vorgabetoleranzunten;
}

void setzemasslinieausblenden(int32_t i, uint8_t wert) { bemassungssatz(i).ohnemasslinie = wert; }

void setzebemassungsschriftstil(int32_t i, uint8_t stil) { bemassungssatz(i).schriftstil = stil; }

// Takes millimetres; architektentextbilden turns them into metres.
void setzebezugsgroesse(int32_t i, double wert) { bemassungssatz(i).bezugsgroesse = wert; }

void setzekotensymbolgroesse(int32_t i, double wert) { bemassungssatz(i).symbolgroesse = wert; }

}  // namespace kv::core
