// Selecting by criterion.
#include "edit/auswerten.h"
#include "edit/kriterienauswahl.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/dienste.h"
#include "core/fuellattribute.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/markierung.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "edit/auswahlfilter.h"
#include "edit/gruppebilden.h"
#include "edit/gruppenklammern.h"
#include "edit/markieren.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

using Kriterium = bool (*)(int32_t);

bool imstand(int32_t i) { return imzeichnungsstand(i); }
uint8_t art(int32_t i) { return Objektart[i]; }
int16_t stil(int32_t i) { return holelinienart(i); }
bool ausserhilfsstil(int16_t s) { return s < 50 || s > 70; }
bool hilfsstil(int16_t s) { return s >= 50 && s <= 70; }
bool formart(uint8_t a) { return a == artBogen || a == artBezier || a == artSpline || a == artPolygon; }

bool hatsatz(int32_t i) {
  const int32_t slot = Objektindex[i];
  switch (art(i)) {
    case artLinie: case artWandlinie: case artWandumriss: return Linienliste[slot] != nullptr;
    case artBogen: return Bogenliste[slot] != nullptr;
    case artPolygon: case artSpline: case artVerlauf: return Polygonliste[slot] != nullptr;
    case artBezier: return Bezierliste[slot] != nullptr;
    case artBemassung: return Massliste[slot] != nullptr;
    case artGruppenanfang: return Gruppenliste[slot] != nullptr;
    case artText: case artKommentar: return Textliste[slot] != nullptr;
    case artBitmap: case artFuellung: return Bitmapliste[slot] != nullptr;
    case artMetafile: return Metafileliste[slot] != nullptr;
    default: return true;
  }
}

bool hilfslinie(int32_t i) { return (art(i) == artLinie || art(i) == artBogen) && hilfsstil(stil(i)); }
bool markerpunkt(int32_t i) { return art(i) == artLinie && istmarkerpunkt(i); }
bool einfachelinie(int32_t i) { return art(i) == artLinie && !istmarkerpunkt(i); }
bool flaechenform(int32_t i) { return formart(art(i)) && stil(i) < 0; }
bool schraffiert(int32_t i) {
  std::string name;
  holeschraffur(i, name);
  return !name.empty();
}
bool texturiert(int32_t i) {
  int16_t nummer = 0, drehung = 0;
  uint8_t skalierung = 0;
  holetextur(i, nummer, drehung, skalierung);
  return nummer != 0;
}
bool freihand(int32_t i) {
  if (art(i) != artPolygon && art(i) != artSpline) return false;
  const Tpolygondaten& s = polygonsatz(i);
  return s.kennwert == 555999 && s.kennbyte == 0;
}
bool transparent(int32_t i) {
  const uint8_t a = art(i);
  if (!formart(a) && a != artVerlauf) return false;  // bitmap records carry no transparency byte
  uint8_t t = 0;
  holetransparenz(i, t);
  return t != 0;
}
bool hoehenkote(int32_t i) {
  if (art(i) != artBemassung) return false;
  const uint8_t b = holebemassungsart(i);
  return b == 12 || b == 13;
}

// The rows' criteria.
bool k_hilfslinien(int32_t i) { return hilfslinie(i); }
bool k_linien(int32_t i) { return einfachelinie(i) && ausserhilfsstil(stil(i)); }
bool k_linien_ab(int32_t i) { return einfachelinie(i) && stil(i) < 50; }
bool k_marker(int32_t i) { return markerpunkt(i) && ausserhilfsstil(stil(i)); }
bool k_marker_ab(int32_t i) { return markerpunkt(i) && stil(i) < 50; }
bool k_kreise(int32_t i) { return art(i) == artBogen; }
bool k_kreise_nur(int32_t i) { return art(i) == artBogen && ausserhilfsstil(stil(i)); }
bool k_kurven(int32_t i) { return art(i) == artSpline || art(i) == artBezier; }
bool k_polygone(int32_t i) { return art(i) == artPolygon; }
bool k_freihand(int32_t i) { return freihand(i); }
bool k_texte(int32_t i) { return art(i) == artText; }
bool k_kommentare(int32_t i) { return art(i) == artKommentar; }
bool k_bemassungen(int32_t i) { return art(i) == artBemassung; }
bool k_koten(int32_t i) { return hoehenkote(i); }
bool k_bitmaps(int32_t i) { return art(i) == artBitmap; }
bool k_fuellungen(int32_t i) { return art(i) == artFuellung; }
bool k_metafiles(int32_t i) { return art(i) == artMetafile; }
bool k_verlaeufe(int32_t i) { return art(i) == artVerlauf; }
bool k_schraffuren(int32_t i) { return flaechenform(i) && schraffiert(i); }
bool k_schraffuren_ab(int32_t i) { return formart(art(i)) && schraffiert(i); }
bool k_schraffuren_nur(int32_t i) { return k_schraffuren(i) || (formart(art(i)) && stil(i) >= 0); }
bool k_texturen(int32_t i) { return flaechenform(i) && texturiert(i); }
bool k_transparenzen(int32_t i) { return transparent(i); }
bool k_flaechen(int32_t i) { return flaechenform(i) && !schraffiert(i); }

// The drawing scale of the active layer.
double massstab() {
  const double s = Planteilmassstab[aktuellesPlanteil];
  return s == 0 ? Massstab : s;
}

// Which comparison holds: 0 smaller, 1 equal, 2 greater.
uint8_t vergleich(double wert, double soll, bool toleranz) {
  const bool gleich = toleranz ? std::fabs(wert - soll) < 0.00001 : wert == soll;
  if (gleich) return 1;
  return wert < soll ? 0 : 2;
}

bool k_farbe(int32_t i) {
  switch (art(i)) {
    case artGruppenanfang: case artGruppenende: case artVerlauf: case artBitmap: case artFuellung: case artMetafile:
      return false;
    default: break;
  }
  // An entry without a colour of its own never has the current one.
  int32_t farbe = ~Zeichenfarbe;
  holefarbe(i, farbe);
  return farbe == Zeichenfarbe;
}
bool strichart(uint8_t a) { return a == artLinie || a == artBogen || a == artSpline || a == artBezier; }
bool k_stift(int32_t i) {
  const int16_t s = stil(i);
  return strichart(art(i)) && s >= 0 && s <= 49 && holeobjektstift(i) == Zeichenstift;
}
bool k_linienstil(int32_t i) {
  const int16_t s = stil(i);
  return strichart(art(i)) && ((s >= 0 && s <= 49) || s > 70) && s == Zeichenlinienstil;
}
int32_t bildindex(const std::function<int32_t()>& f, int32_t vorgabe) { return f ? f() : vorgabe; }
bool k_markertyp(int32_t i) {
  return markerpunkt(i) && ausserhilfsstil(stil(i)) &&
         liniensatz(i).attribut2 == bildindex(Markerpunktbildindex, 31) - 10;
}
bool k_hilfsmarkertyp(int32_t i) {
  return markerpunkt(i) && hilfsstil(stil(i)) && liniensatz(i).attribut2 == bildindex(Hilfsmarkerbildindex, 13) + 8;
}
bool k_winkel(int32_t i) {
  if (art(i) != artLinie) return false;
  double x1, y1, x2, y2;
  holelinie(i, x1, y1, x2, y2);
  float w = 0;
  winkelberechnengedreht(x1, y1, x2, y2, w);
  const float d = std::fabs(w - float(Suchwinkel));
  return d == 0.0f || d == 180.0f;
}
bool k_laenge(int32_t i) {
  if (art(i) != artLinie) return false;
  double x1, y1, x2, y2;
  holelinie(i, x1, y1, x2, y2);
  const double l = std::hypot(x2 - x1, y2 - y1) * Einheitenfaktor * massstab();
  return vergleich(l, Suchlaenge, true) == Suchvergleich;
}
bool k_durchmesser(int32_t i) {
  if (art(i) != artBogen) return false;
  const tbogendaten& b = bogensatz(i);
  if (b.rx != b.ry) return false;
  return vergleich(2 * b.rx * Einheitenfaktor * massstab(), Suchdurchmesser, true) == Suchvergleich;
}
struct Textformat {
  std::string schriftart;
  float hoehe = 0;
};
Textformat textformat(int32_t i) {
  Textformat t;
  float breite = 0, winkel = 0;
  uint8_t ausrichtung = 0, s1 = 0, s2 = 0, benutzer = 0, abstand = 0;
  holetextformat(i, t.schriftart, t.hoehe, breite, winkel, ausrichtung, s1, s2, benutzer, abstand);
  return t;
}
bool k_schriftgroesse(int32_t i) {
  return art(i) == artText && vergleich(textformat(i).hoehe, Suchschriftgroesse, false) == Suchvergleich;
}
bool k_schriftart(int32_t i) { return art(i) == artText && textformat(i).schriftart == Suchschriftart; }

// The three families.
void markieren(Kriterium k, bool ohnewandgruppen = false) {
  Markierungaktiv = 0;
  const int32_t n = Objektanzahl;
  if (n == 0) return;
  markierungaufheben();
  dienstaufrufen(rahmenloeschen);
  bool wand = false;
  for (int32_t i = 1; i <= n; ++i) {
    if (!imstand(i) || !hatsatz(i)) continue;
    if (ohnewandgruppen) {
      if (art(i) == artGruppenanfang && holegruppenname(i) == "Mauerlinien")
        wand = true;
      else if (art(i) == artGruppenende)
        wand = false;
      if (wand) continue;
    }
    if (k(i) && objektwaehlbar(i, 0)) {
      Markiert[i] = 1;
      Markierungaktiv = 1;
    }
  }
}

void abwaehlen(Kriterium k) {
  const int32_t n = Objektanzahl;
  if (n == 0) return;
  dienstaufrufen(rahmenloeschen);
  for (int32_t i = 1; i <= n; ++i)
    if (imstand(i) && hatsatz(i) && k(i) && objektwaehlbar(i, 0)) Markiert[i] = 0;
}

void behalten(Kriterium k) {
  const int32_t n = Objektanzahl;
  if (n == 0) return;
  dienstaufrufen(rahmenloeschen);
  for (int32_t i = 1; i <= n; ++i)
    if (!hatsatz(i) || !k(i)) Markiert[i] = 0;
}

// Applies `f` to every live entry of the group starting at `anfang` (its
// brackets included, counting live brackets) and returns its end.
template <class F>
int32_t gruppedurchlaufen(int32_t anfang, F&& f) {
  int32_t tiefe = 0;
  int32_t k = anfang;
  for (; k <= Objektanzahl; ++k) {
    if (!imstand(k)) continue;
    f(k);
    if (art(k) == artGruppenanfang) ++tiefe;
    if (art(k) == artGruppenende && --tiefe == 0) break;
  }
  return std::min(k, Objektanzahl);
}

std::string namegetrimmt(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool symbolname(int32_t i) {
  std::string name = holegruppenname(i);
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  for (const char* e : {".SYM", ".SY2", ".KXS", ".DET"})
    if (name.find(e) != std::string::npos) return true;
  return false;
}

// The symbol groups on depth 0 whose start is selectable get mark v.
bool symbolesetzen(uint8_t v) {
  bool gesetzt = false;
  int32_t tiefe = 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (!imstand(i)) continue;
    if (art(i) == artGruppenanfang) {
      if (tiefe == 0 && hatsatz(i) && symbolname(i) && objektwaehlbar(i, 0)) {
        i = gruppedurchlaufen(i, [v](int32_t k) { Markiert[k] = v; });
        gesetzt = true;
      } else {
        ++tiefe;
      }
    } else if (art(i) == artGruppenende && tiefe > 0) {
      --tiefe;
    }
  }
  return gesetzt;
}

}  // namespace

// ---- select family ----
void hilfslinienmarkieren() { markieren(k_hilfslinien); }
void linienmarkieren() { markieren(k_linien); }
void markerpunktemarkieren() { markieren(k_marker); }
void kreisemarkieren() { markieren(k_kreise); }
void kurvenmarkieren() { markieren(k_kurven); }
void polygonemarkieren() { markieren(k_polygone); }
void freihandobjektemarkieren() { markieren(k_freihand); }
void textemarkieren() { markieren(k_texte); }
void kommentaremarkieren() { markieren(k_kommentare); }
void bemassungenmarkieren() { markieren(k_bemassungen); }
void hoehenkotenmarkieren() { markieren(k_koten); }
void bitmapsmarkieren() { markieren(k_bitmaps); }
void fuellungenmarkieren() { markieren(k_fuellungen); }
void metafilesmarkieren() { markieren(k_metafiles); }
void verlaeufemarkieren() { markieren(k_verlaeufe); }
void schraffurenmarkieren() { markieren(k_schraffuren, true); }
void texturenmarkieren() { markieren(k_texturen); }
void transparenzenmarkieren() { markieren(k_transparenzen, true); }
void flaechenmarkieren() { markieren(k_flaechen, true); }
void farbemarkieren() { markieren(k_farbe); }
void stiftmarkieren() { markieren(k_stift); }
void linienstilmarkieren() { markieren(k_linienstil); }
void markertypmarkieren() { markieren(k_markertyp); }
void hilfsmarkertypmarkieren() { markieren(k_hilfsmarkertyp); }
void winkelmarkieren() { markieren(k_winkel); }
void laengemarkieren() { markieren(k_laenge); }
void durchmessermarkieren() { markieren(k_durchmesser); }
void schriftgroessemarkieren() { markieren(k_schriftgroesse); }
void schriftartmarkieren() { markieren(k_schriftart); }

void symbolemarkieren() {
  Markierungaktiv = 0;
  if (Objektanzahl == 0) return;
  markierungaufheben();
  dienstaufrufen(rahmenloeschen);
  if (Symbolanzeige == 1 && symbolesetzen(1)) Markierungaktiv = 1;
}

// ---- deselect family ----
void hilfslinienabwaehlen() { abwaehlen(k_hilfslinien); }
void linienabwaehlen() { abwaehlen(k_linien_ab); }
void markerpunkteabwaehlen() { abwaehlen(k_marker_ab); }
void kreiseabwaehlen() { abwaehlen(k_kreise); }
void kurvenabwaehlen() { abwaehlen(k_kurven); }
void polygoneabwaehlen() { abwaehlen(k_polygone); }
void freihandobjekteabwaehlen() { abwaehlen(k_freihand); }
void texteabwaehlen() { abwaehlen(k_texte); }
void kommentareabwaehlen() { abwaehlen(k_kommentare); }
void bemassungenabwaehlen() { abwaehlen(k_bemassungen); }
void hoehenkotenabwaehlen() { abwaehlen(k_koten); }
void bitmapsabwaehlen() { abwaehlen(k_bitmaps); }
void fuellungenabwaehlen() { abwaehlen(k_fuellungen); }
void metafilesabwaehlen() { abwaehlen(k_metafiles); }
void verlaeufeabwaehlen() { abwaehlen(k_verlaeufe); }
void schraffurenabwaehlen() { abwaehlen(k_schraffuren_ab); }
void texturenabwaehlen() { abwaehlen(k_texturen); }
void transparenzenabwaehlen() { abwaehlen(k_transparenzen); }
void flaechenabwaehlen() { abwaehlen(k_flaechen); }

void symboleabwaehlen() {
  if (Objektanzahl == 0) return;
  dienstaufrufen(rahmenloeschen);
  if (Symbolanzeige == 1) symbolesetzen(0);
}

void gruppenachnamenabwaehlen(const std::string& name) {
  const int32_t n = Objektanzahl;
  if (n == 0) return;
  dienstaufrufen(rahmenloeschen);
  const std::string gesucht = namegetrimmt(name);
  // Depth of live brackets; while `bis` >= 0 the entries belong to a matched
  // group that closes when the depth falls back to `bis`.
  int32_t tiefe = 0, bis = -1;
  for (int32_t i = 1; i <= n; ++i) {
    if (!imstand(i)) continue;
    if (art(i) == artGruppenanfang) {
      if (bis < 0 && hatsatz(i) && namegetrimmt(holegruppenname(i)) == gesucht && objektwaehlbar(i, 0)) bis = tiefe;
      ++tiefe;
    }
    if (bis >= 0) Markiert[i] = 0;
    if (art(i) == artGruppenende) {
      if (tiefe > 0) --tiefe;
      if (tiefe == bis) bis = -1;
    }
  }
}

// ---- keep-only family ----
void nurhilfslinienbehalten() { behalten(k_hilfslinien); }
void nurlinienbehalten() { behalten(k_linien); }
void nurmarkerpunktebehalten() { behalten(k_marker); }
void nurkreisebehalten() { behalten(k_kreise_nur); }
void nurkurvenbehalten() { behalten(k_kurven); }
void nurpolygonebehalten() { behalten(k_polygone); }
void nurfreihandobjektebehalten() { behalten(k_freihand); }
void nurtextebehalten() { behalten(k_texte); }
void nurkommentarebehalten() { behalten(k_kommentare); }
void nurbemassungenbehalten() { behalten(k_bemassungen); }
void nurhoehenkotenbehalten() { behalten(k_koten); }
void nurbitmapsbehalten() { behalten(k_bitmaps); }
void nurfuellungenbehalten() { behalten(k_fuellungen); }
void nurmetafilesbehalten() { behalten(k_metafiles); }
void nurverlaeufebehalten() { behalten(k_verlaeufe); }
void nurschraffurenbehalten() { behalten(k_schraffuren_nur); }
void nurtexturenbehalten() { behalten(k_texturen); }
void nurtransparenzenbehalten() { behalten(k_transparenzen); }
void nurflaechenbehalten() { behalten(k_flaechen); }

void nurgruppenachnamenbehalten(const std::string& name) {
  const int32_t n = Objektanzahl;
  if (n == 0) return;
  dienstaufrufen(rahmenloeschen);
  const std::string gesucht = namegetrimmt(name);
  int32_t tiefe = 0;
  for (int32_t i = 1; i <= n; ++i) {
    if (imstand(i) && art(i) == artGruppenanfang && tiefe == 0 && hatsatz(i) &&
        namegetrimmt(holegruppenname(i)) == gesucht && objektwaehlbar(i, 1)) {
      // The group keeps its marks; dead entries inside it stay as they are.
      int32_t t = 0;
      for (; i <= n; ++i) {
        if (!imstand(i)) continue;
        if (art(i) == artGruppenanfang) ++t;
        if (art(i) == artGruppenende && --t == 0) break;
      }
      continue;
    }
    Markiert[i] = 0;
    if (!imstand(i)) continue;
    if (art(i) == artGruppenanfang) ++tiefe;
    if (art(i) == artGruppenende && tiefe > 0) --tiefe;
  }
}

// ---- relatives ----
void auswahlumkehren() {
  dienstaufrufen(rahmenloeschen);
  const int32_t n = Objektanzahl;
  for (int32_t i = 1; i <= n; ++i) {
    if (!imstand(i) || !objektwaehlbar(i, 0)) continue;
    if (art(i) == artGruppenende) continue;
    if (art(i) == artGruppenanfang)
      i = gruppedurchlaufen(i, [](int32_t k) { Markiert[k] = Markiert[k] ? 0 : 1; });
    else
      Markiert[i] = Markiert[i] ? 0 : 1;
    Markierungaktiv = 1;
  }
}

void letzteselementmarkieren() {
  const int32_t n = Objektanzahl;
  if (n <= 0) return;
  markierungaufheben();
  dienstaufrufen(rahmenloeschen);
  Markiert[n] = 1;
  if (art(n) == artGruppenende) {
    int32_t anfang = 0;
    umgebendegruppemarkieren(n, 1, anfang, 1);
  }
}

void markiertefixieren() {
  for (int32_t i = 1; i <= Eintraganzahl; ++i)
    if (Markiert[i]) Eintragsbyte[i] = 1;
}

void fixierungaufheben() {
  for (int32_t i = 1; i <= Eintraganzahl; ++i) Eintragsbyte[i] = 0;
}

void lasteinzugsgruppebilden(int32_t n, uint8_t k, int32_t c, double& x, double& y) {
  Markierungaktiv = 0;
  if (Objektanzahl == 0) return;
  markierungaufheben();
  dienstaufrufen(rahmenloeschen);
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (!imstand(i) || art(i) != artPolygon || !hatsatz(i)) continue;
    if (int32_t(holeobjektstift(i)) != 50 + int32_t(k)) continue;
    Tpolygondaten& s = polygonsatz(i);
    s.stift = 1;
    s.farbe = c;
    Markiert[i] = 1;
  }
  markierungauswerten();
  x = (Rahmenlinks + Rahmenrechts) / 2;
  y = (Rahmenunten + Rahmenoben) / 2;
  neuerGruppenname = "Lasteinzugsfläche " + std::to_string(n);
  Importmarkieren = 1;
  gruppebilden();
  // With nothing to group the flag would stay for the next import.
  Importmarkieren = 0;
  markierungaufheben();
}

}  // namespace kv::edit
