/*
 * Carries settings between dimension entries and a profile, in both directions. A profile holds
 * the values and an accompanying set of flags says which of them to take, so that a mixed
 * selection keeps the values in which it differs. Several writers read their input from globals
 * such as the drawing colour or the current sub-layer; these are set for the call and put back
 * afterwards. The undo state is taken once, before the first change, and the angewendet flag
 * carries that fact from call to call.
 */
#include "edit/vermassungzuweisen.h"

#include <cmath>
#include <exception>
#include <vector>
#include <functional>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/benutzereinheiten.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/attributzuweisung.h"
#include "edit/auswerten.h"
#include "edit/ebenenwechsel.h"
#include "snap/vermassung.h"

namespace kv::edit {

using namespace kv::global;
using core::tmessdaten;

namespace {

bool kote(uint8_t art) { return art == core::bemKote || art == core::bemKote2; }

bool winkel(uint8_t art) { return art == core::bemWinkel || art == core::bemWinkel2; }

bool strecke(uint8_t art) { return art == core::bemStrecke || art == core::bemStrecke1; }

// Dimension entry i with its record.
bool bemassungda(int32_t i) {
  // Tests number, kind, slot and record in this order, so no table is read with an index out of
  // range. The functions for a single dimension call this before bemassungssatz.
  if (i < 1 || i > core::Objektanzahl || core::holeobjektart(i) != core::artBemassung) return false;
  const int32_t slot = core::Objektindex[i];
  return slot >= 1 && slot <= core::Massliste.kapazitaet() && core::Massliste[slot] != nullptr;
}

// Restores a global when it goes out of scope.
template <class T>
struct Merker {
  // A reference to the global and a copy of its value at construction. The destructor writes the
  // copy back on each way out of the block, exceptions included.
  T& ziel;
  T wert;
  explicit Merker(T& z) : ziel(z), wert(z) {}
  ~Merker() { ziel = wert; }
};

// 3.14159 becomes 3.14; halves round away from zero.
float zweistellen(double w) { return float(std::round(w * 100) / 100); }

// Every marked dimension entry with a record.
void markiertebemassungen(const std::function<void(int32_t, tmessdaten&)>& f) {
  // The end is fixed before the walk, so the function passed in must not insert or remove entries.
  const int32_t n = std::min(core::Objektanzahl, core::Eintraganzahl);
  for (int32_t i = 1; i <= n; ++i) {
    if (core::holemarkierung(i) != 1 || core::holeobjektart(i) != core::artBemassung) continue;
    const int32_t slot = core::Objektindex[i];
    if (slot < 1 || slot > core::Massliste.kapazitaet() || core::Massliste[slot] == nullptr) continue;
    // The record is passed by reference, so what the function writes goes straight into the
    // drawing.
    f(i, core::bemassungssatz(i));
  }
}

// Without nehmen the old value stays; wert matters only when the flag is set.
void schalter(uint8_t& ziel, bool nehmen, bool wert) {
  if (nehmen) ziel = wert ? 1 : 0;
}

// A negative index, as for "no choice", leaves the pen alone, and the upper limit keeps the
// conversion to a byte from wrapping.
void stift(uint8_t& ziel, int32_t index) {
  if (index >= 0 && index <= 255) ziel = uint8_t(index);
}

}  // namespace

void bemassungseinstellungenzuweisen(const snap::Bemassungsprofil& p, const Vermassungsuebernahme& u, bool position,
                                     bool nachkomma, bool begrenzung) {
  markiertebemassungen([&](int32_t, tmessdaten& m) {
    // A dimension whose textposition is above 1 is changed only when a single object is edited.
    // Position 3 means placed by hand and passes the test, but changes nothing.
    if (position && p.Position >= 0 && p.Position <= 3 && (m.textposition <= 1 || u.Einzelobjekt)) {
      if (p.Position <= 2) {
        m.textposition = uint8_t(p.Position);
        m.textx = 0;  // automatic again
        m.texty = 0;
      }
    }
    // Value 4 selects the architect's notation, which also empties the tolerances further down.
    if (nachkomma && p.Nachkomma >= 0 && p.Nachkomma <= 4) m.nachkommastellen = uint8_t(p.Nachkomma);
    if (begrenzung && p.Begrenzung >= 0 && p.Begrenzung <= 3) m.pfeilart = uint8_t(p.Begrenzung);

    schalter(m.gefuellt, u.Gefuellt, p.Gefuellt);
    schalter(m.zeichenr, u.ZeichenR, p.ZeichenR);
    schalter(m.zeichend, u.ZeichenD, p.ZeichenD);
    schalter(m.zeichenm, u.ZeichenM, p.ZeichenM);
    schalter(m.zeichendurchmesser, u.ZeichenDurchmesser, p.ZeichenDurchmesser);
    schalter(m.einheitanzeigen, u.Einheitanzeigen, p.Einheitanzeigen);
    schalter(m.gradzeichen, u.Gradzeichen, p.Gradzeichen);
    schalter(m.plusminus, u.Toleranzplusminus, p.Toleranzplusminus);
    schalter(m.nichthochstellen, u.Toleranznichthoch, p.Toleranznichthoch);
    schalter(m.tilde, u.Tilde, p.Tilde);
    schalter(m.dezimalenglisch, u.Dezimalenglisch, p.Dezimalenglisch);
    schalter(m.keinenullen, u.Keinenullen, p.Keinenullen);
    // the flag byte means the level symbol only for levels
    if (kote(m.art) && (p.Kotendarstellung == 0 || p.Kotendarstellung == 1))
      m.darstellungsflag = uint8_t(p.Kotendarstellung);

    stift(m.massstift, p.Masslinienstift);
    stift(m.hilfsstift, p.Hilfslinienstift);
    stift(m.pfeilstift, p.Begrenzungsstift);
    // A negative index means no choice. The result of the lookup is checked again before it goes
    // into a byte.
    if (p.Linienstilindex >= 0) {
      const int stil = snap::linienstilausindex(p.Linienstilindex);
      if (stil >= 0 && stil <= 255) m.linienstil = uint8_t(stil);
    }
    if (!p.Schriftart.empty()) m.schriftart = p.Schriftart;

    if (u.Masslinienueberstand) m.massueberstand = float(p.Masslinienueberstand);
    if (u.Begrenzungsgroesse) m.pfeilgroesse = float(p.Begrenzungsgroesse);
    if (u.Hilfslinienueberstand) m.hilfsueberstand = float(p.Hilfslinienueberstand);
    if (u.Hilfslinienlaenge) m.hilfslaenge = float(p.Hilfslinienlaenge);
    if (u.Masstexthoehe) m.texthoehe = zweistellen(p.Masstexthoehe);
    if (u.Toleranztexthoehe) m.toleranzhoehe = zweistellen(p.Toleranztexthoehe);
    // x4 is the symbol size in this type alone; in others it is a coordinate and must not be
    // overwritten.
    if (u.Winkelsymbolgroesse && m.art == core::bemWinkel) m.x4 = p.Winkelsymbolgroesse;
    // the architect's notation has no tolerances
    const bool architekt = p.Nachkomma == 4;
    if (u.Toleranzoben) m.toleranzoben = architekt ? std::string() : p.Toleranzoben;
    if (u.Toleranzunten) m.toleranzunten = architekt ? std::string() : p.Toleranzunten;

    // This value has no flag and is written to each marked dimension.
    m.platzmangelrechts = p.Platzmangelrechts ? 1 : 0;
  });
}

void bemassungszusatztextezuweisen(const snap::Bemassungsprofil& p, const Vermassungsuebernahme& u) {
  markiertebemassungen([&](int32_t, tmessdaten& m) {
    // Two switches act here: the one in u decides whether the text is written at all, the one in p
    // whether it gets the profile's text or is emptied.
    if (u.Vortextaktiv) m.vortext = p.Vortextaktiv ? p.Vortext : std::string();
    if (u.Nachtextaktiv) m.nachtext = p.Nachtextaktiv ? p.Nachtext : std::string();
  });
}

void vermassunguebertragen(const snap::Bemassungsprofil& p, const Vermassungsuebernahme& u, bool& angewendet) {
  // The first call takes the undo copy and sets the flag; later calls with the same flag add their
  // changes to that step.
  if (!angewendet && core::Objektanzahl > 0) {
    core::undokopieanlegen();
    angewendet = true;
  }
  // Negative values stand for no choice and switch off the three settings that have no flag in u.
  bemassungseinstellungenzuweisen(p, u, p.Position >= 0, p.Nachkomma >= 0, p.Begrenzung >= 0);
  bemassungszusatztextezuweisen(p, u);

  // the writers below take their values from the style of new dimensions,
  // which stays as it was
  const uint8_t stil = Bemassungsschriftstil;
  const double bezug = Bezugsgroesse, symbol = Kotensymbolgroesse;
  // The style is a bit set: 1 bold, 2 italic, 4 underlined, 16 background. Bold and underlined
  // together give 5.
  Bemassungsschriftstil = uint8_t((p.Fett ? 1 : 0) | (p.Kursiv ? 2 : 0) | (p.Unterstrichen ? 4 : 0) |
                                  (p.Hintergrund ? 16 : 0));
  bemassungsschriftstilzuweisen(u.Fett, u.Kursiv, u.Unterstrichen, u.Hintergrund);
  if (u.Bezugsgroesse) {
    // The profile holds the reference value in user units and the record holds it divided by the
    // factor: 1500 at factor 1000 is stored as 1.5. A factor of 0 counts as 1.
    Bezugsgroesse = p.Bezugsgroesse / (Einheitenfaktor != 0 ? Einheitenfaktor : 1);
    bezugsgroessezuweisen();
  }
  if (u.Kotensymbolgroesse) {
    Kotensymbolgroesse = p.Kotensymbolgroesse;
    kotensymbolgroessezuweisen();
  }
  // Must come after the writers above, which read these three globals.
  Bemassungsschriftstil = stil;
  Bezugsgroesse = bezug;
  Kotensymbolgroesse = symbol;

  markierungauswerten();
}

int32_t bemassungsunterschiede(Vermassungsuebernahme& u) {
  // The comparisons below can only turn a flag from true to false, so these starting values are
  // what a selection of one dimension reports.
  u = {};
  const tmessdaten* erste = nullptr;
  const tmessdaten* erstekote = nullptr;
  const tmessdaten* erstewinkel = nullptr;
  int32_t anzahl = 0;
  markiertebemassungen([&](int32_t, tmessdaten& m) {
    ++anzahl;
    if (kote(m.art)) {
      if (!erstekote) erstekote = &m;
      // Levels are compared with the first level and not with the first dimension, which may be of
      // another type. The first level is compared with itself.
      u.Bezugsgroesse = u.Bezugsgroesse && m.bezugsgroesse == erstekote->bezugsgroesse;
      u.Kotensymbolgroesse = u.Kotensymbolgroesse && m.symbolgroesse == erstekote->symbolgroesse;
    }
    if (m.art == core::bemWinkel) {
      if (!erstewinkel) erstewinkel = &m;
      u.Winkelsymbolgroesse = u.Winkelsymbolgroesse && m.x4 == erstewinkel->x4;
    }
    // The first dimension serves as the measure for the rest. This return comes after the level
    // and angle parts, so that they see the first dimension as well.
    if (!erste) {
      erste = &m;
      return;
    }
    const tmessdaten& e = *erste;
    // Once false, a flag stays false: heights of 2.5, 3 and 2.5 end as different although the last
    // equals the first.
    auto gleich = [](bool& nehmen, auto a, auto b) { nehmen = nehmen && a == b; };
    gleich(u.Masslinienueberstand, m.massueberstand, e.massueberstand);
    gleich(u.Begrenzungsgroesse, m.pfeilgroesse, e.pfeilgroesse);
    gleich(u.Hilfslinienueberstand, m.hilfsueberstand, e.hilfsueberstand);
    gleich(u.Hilfslinienlaenge, m.hilfslaenge, e.hilfslaenge);
    gleich(u.Masstexthoehe, m.texthoehe, e.texthoehe);
    gleich(u.Toleranztexthoehe, m.toleranzhoehe, e.toleranzhoehe);
    gleich(u.Toleranzoben, m.toleranzoben, e.toleranzoben);
    gleich(u.Toleranzunten, m.toleranzunten, e.toleranzunten);
    gleich(u.Gefuellt, m.gefuellt, e.gefuellt);
    gleich(u.ZeichenR, m.zeichenr, e.zeichenr);
    gleich(u.ZeichenD, m.zeichend, e.zeichend);
    gleich(u.ZeichenM, m.zeichenm, e.zeichenm);
    gleich(u.ZeichenDurchmesser, m.zeichendurchmesser, e.zeichendurchmesser);
    gleich(u.Einheitanzeigen, m.einheitanzeigen, e.einheitanzeigen);
    gleich(u.Gradzeichen, m.gradzeichen, e.gradzeichen);
    gleich(u.Toleranzplusminus, m.plusminus, e.plusminus);
    gleich(u.Toleranznichthoch, m.nichthochstellen, e.nichthochstellen);
    gleich(u.Tilde, m.tilde, e.tilde);
    gleich(u.Dezimalenglisch, m.dezimalenglisch, e.dezimalenglisch);
    gleich(u.Keinenullen, m.keinenullen, e.keinenullen);
    gleich(u.Vortextaktiv, m.vortext, e.vortext);
    gleich(u.Nachtextaktiv, m.nachtext, e.nachtext);
    // Each style bit is compared by itself, so a difference in italics does not hide that all are
    // bold.
    gleich(u.Fett, m.schriftstil & 1, e.schriftstil & 1);
    gleich(u.Kursiv, m.schriftstil & 2, e.schriftstil & 2);
    gleich(u.Unterstrichen, m.schriftstil & 4, e.schriftstil & 4);
    gleich(u.Hintergrund, m.schriftstil & 16, e.schriftstil & 16);
  });
  // With a count of 0 nothing was compared and u still has its starting values.
  return anzahl;
}

snap::Bemassungsprofil bemassungsprofilvon(int32_t i) {
  // The current style fills what the record does not supply, such as the level values of a
  // dimension that is no level. It is also the answer when i is no dimension.
  snap::Bemassungsprofil p = snap::vermassungstilzeigen();
  if (i < 1 || i > core::Objektanzahl || core::holeobjektart(i) != core::artBemassung) return p;
  const int32_t slot = core::Objektindex[i];
  if (slot < 1 || slot > core::Massliste.kapazitaet() || core::Massliste[slot] == nullptr) return p;
  const tmessdaten& m = core::bemassungssatz(i);
  // -1 marks a value outside the known choices; bemassungseinstellungenzuweisen skips negative
  // values, so such a value survives being read and written back.
  p.Begrenzung = m.pfeilart <= 3 ? m.pfeilart : -1;
  // Any position other than 0/0 was set by hand and is shown as 3, whatever textposition says.
  p.Position = (m.textx != 0 || m.texty != 0) ? 3 : (m.textposition <= 2 ? m.textposition : -1);
  p.Nachkomma = m.nachkommastellen <= 4 ? m.nachkommastellen : -1;
  p.Toleranzplusminus = m.plusminus != 0;
  p.Toleranznichthoch = m.nichthochstellen != 0;
  p.Gefuellt = m.gefuellt != 0;
  p.ZeichenR = m.zeichenr != 0;
  p.ZeichenD = m.zeichend != 0;
  p.ZeichenDurchmesser = m.zeichendurchmesser != 0;
  p.ZeichenM = m.zeichenm != 0;
  p.Gradzeichen = m.gradzeichen != 0;
  p.Einheitanzeigen = m.einheitanzeigen != 0;
  p.Tilde = m.tilde != 0;
  p.Dezimalenglisch = m.dezimalenglisch != 0;
  p.Keinenullen = m.keinenullen != 0;
  p.Platzmangelrechts = m.platzmangelrechts != 0;
  p.Masslinienueberstand = m.massueberstand;
  p.Hilfslinienlaenge = m.hilfslaenge;
  p.Hilfslinienueberstand = m.hilfsueberstand;
  p.Begrenzungsgroesse = m.pfeilgroesse;
  if (m.art == core::bemWinkel) p.Winkelsymbolgroesse = m.x4;
  p.Masstexthoehe = m.texthoehe;
  p.Toleranztexthoehe = m.toleranzhoehe;
  p.Toleranzoben = m.toleranzoben;
  p.Toleranzunten = m.toleranzunten;
  p.Begrenzungsstift = m.pfeilstift;
  p.Hilfslinienstift = m.hilfsstift;
  p.Masslinienstift = m.massstift;
  p.Linienstilindex = snap::linienstilindex(m.linienstil);
  // A record without a font name keeps the font of the current style in the profile.
  if (!m.schriftart.empty()) p.Schriftart = m.schriftart;
  p.Vortextaktiv = !m.vortext.empty();
  p.Vortext = m.vortext;
  p.Nachtextaktiv = !m.nachtext.empty();
  p.Nachtext = m.nachtext;
  if (kote(m.art)) {
    p.Kotendarstellung = m.darstellungsflag <= 1 ? m.darstellungsflag : -1;
    p.Kotensymbolgroesse = m.symbolgroesse;
    // The inverse of the division in vermassunguebertragen, with the same rule for a factor of 0.
    p.Bezugsgroesse = m.bezugsgroesse * (Einheitenfaktor != 0 ? Einheitenfaktor : 1);
  }
  p.Fett = (m.schriftstil & 1) != 0;
  p.Kursiv = (m.schriftstil & 2) != 0;
  p.Unterstrichen = (m.schriftstil & 4) != 0;
  p.Hintergrund = (m.schriftstil & 16) != 0;
  return p;
}

Bemassungsinformation bemassunginformationvon(int32_t i) {
  Bemassungsinformation b;
  if (!bemassungda(i)) return b;
  {
    double x[8];
    uint8_t art = 0;
    // The points and the type read here are not used further; what counts below is the global
    // Masswerttext as it stands after this call.
    core::holebemassung(i, 0, 0, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], art);
  }
  const tmessdaten& m = core::bemassungssatz(i);
  b.farbe = m.farbe;
  b.unterebene = core::holeunterebene(i);
  b.manuell = m.textx != 0 || m.texty != 0;
  // The coordinate texts are filled for a hand-placed text and otherwise keep their initial state.
  if (b.manuell) core::koordinatenzutext(m.textx, m.texty, b.textx, b.texty);
  b.kote = kote(m.art);
  b.mitbezug = m.bezugsmodus == 0;
  b.wert = Masswerttext;
  b.ohnemasslinie = m.ohnemasslinie != 0;
  b.hintergrundfarbe = m.hintergrundfarbe;
  return b;
}

bool bemassunginformationschreiben(int32_t i, const snap::Bemassungsprofil& p, const Vermassungsuebernahme& u,
                                   const Bemassungsinformation& b, bool& angewendet) {
  if (!bemassungda(i)) return false;
  // A copy and not a reference, because the steps below change the record while the old position
  // and type are still needed.
  const tmessdaten vorher = core::bemassungssatz(i);

  // The manual text position. An angle dimension's legs hang on it, so it
  // stays; texts that are no coordinates keep the stored position, and
  // unchanged texts keep it exactly.
  double tx = vorher.textx, ty = vorher.texty;
  if (!winkel(vorher.art)) {
    const bool warmanuell = vorher.textx != 0 || vorher.texty != 0;
    if (!b.manuell) {
      // 0/0 returns the text to automatic placement.
      tx = ty = 0;
    } else {
      std::string altx, alty;
      if (warmanuell) core::koordinatenzutext(vorher.textx, vorher.texty, altx, alty);
      // Texts are compared, not numbers: a stored 1.23456 shown as 1.23 would otherwise come back
      // as 1.23 although nobody edited it.
      if (!warmanuell || altx != b.textx || alty != b.texty) {
        try {
          // Read into locals first, so that an exception halfway through leaves tx and ty at the
          // stored position.
          double x = 0, y = 0;
          core::textzukoordinaten(b.textx, b.texty, x, y);
          tx = x;
          ty = y;
        } catch (const std::exception&) {
        }
      }
    }
  }

  // Only the dimension shown takes the values; the marks come back after.
  const int32_t anzahl = core::Objektanzahl;
  // Entries count from 1, hence the extra element.
  std::vector<uint8_t> marken(size_t(anzahl) + 1, 0);
  for (int32_t k = 1; k <= anzahl; ++k) {
    marken[size_t(k)] = core::holemarkierung(k);
    core::setzemarkierung(k, k == i ? 1 : 0);
  }
  vermassunguebertragen(p, u, angewendet);

  {
    // everything below belongs to the undo step just taken
    Merker<uint8_t> bearbeitung(Objektbearbeitung);
    // Set while the writers run so that they join the existing undo step; the Merker above puts
    // the old value back at the end of the block.
    Objektbearbeitung = 1;
    Merker<double> posx(Masstextpositionx), posy(Masstextpositiony);
    Merker<std::string> wert(Masswerttext), oben(Vorgabetoleranzoben), unten(Vorgabetoleranzunten);

    // Fetched again, since vermassunguebertragen may have taken an undo copy and has already
    // written the new settings.
    const tmessdaten& m = core::bemassungssatz(i);
    Masstextpositionx = tx;
    Masstextpositiony = ty;
    Masswerttext = b.wert;
    // Taken from the record just written, so setting the text works with the new tolerances and
    // not with the defaults for new dimensions.
    Vorgabetoleranzoben = m.toleranzoben;
    Vorgabetoleranzunten = m.toleranzunten;
    core::setzebemassungstext(i);
    // Hiding the dimension line applies to the two distance types, the reference mode below to
    // levels; other types skip both calls.
    if (strecke(m.art)) core::setzemasslinieausblenden(i, b.ohnemasslinie ? 1 : 0);
    if (kote(m.art)) core::setzebezugsgroessenmodus(i, b.mitbezug ? 0 : 1);
    core::setzemesstextfarbe(i, b.hintergrundfarbe);

    Merker<int32_t> farbe(Zeichenfarbe);
    // farbezuweisen gives the marked entries the current drawing colour, and here just entry i is
    // marked.
    Zeichenfarbe = b.farbe;
    farbezuweisen();
    // Sub-layer 0 means no sub-layer was given, and the dimension stays where it is.
    if (b.unterebene >= 1) {
      Merker<uint8_t> folie(aktuelleFolie);
      aktuelleFolie = b.unterebene;
      aufunterebeneverschieben();
    }
  }

  // the undo copy stands right behind the dimension and moved the entries
  // after it on
  const int32_t verschoben = core::Objektanzahl - anzahl;
  for (int32_t k = 1; k <= anzahl; ++k) {
    const int32_t neu = k <= i ? k : k + verschoben;
    if (neu <= core::Objektanzahl) core::setzemarkierung(neu, marken[size_t(k)]);
  }
  // The inserted entries right behind i must not stay marked, or the next command would change
  // them too.
  for (int32_t k = 1; k <= verschoben; ++k) core::setzemarkierung(i + k, 0);
  markierungauswerten();
  return true;
}

void editfarbeuebernehmen(int32_t farbe, bool drucken, bool angewendet) {
  if (farbe != Editfarbe) {
    Editfarbe = farbe;
    // A new colour is remembered even without a selection, but assigned only when something is
    // marked or a single object is being edited.
    if (core::Objektanzahl > 0 && (Markierungaktiv == 1 || Einzelobjektaktiv == 1)) {
      Merker<uint8_t> bearbeitung(Objektbearbeitung);
      // Once an undo step has been taken, the colour change belongs to it.
      if (angewendet) Objektbearbeitung = 1;
      farbezuweisen();
    }
  }
  // Written even when the colour itself did not change.
  Editfarbedrucken = drucken ? 1 : 0;
}

}  // namespace kv::edit
