/*
 * Loads a text or comment object into the editor, has the caller show it, and writes the result
 * back to the object. Lines and formats travel through global arrays that count from 1, while the
 * editor counts from 0. The global text settings carry the object's values during the edit and are
 * restored on return. The undo copy is opened before the object is written, and the number it
 * returns is the one to use from then on.
 */
#include "properties/texts/textbearbeiten.h"

#include <algorithm>
#include <cmath>

#include "core/attribute.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/verlauf.h"
#include "properties/texts/textzeilen.h"
#include "core/sichttransformation.h"

namespace kv::properties {

namespace g = kv::global;

namespace {

// The text settings an edit passes on through the globals.
struct Textwerte {
  // Filled by position in aktuell() and in textbearbeiten(), so a change of order here must be
  // made there too.
  int32_t farbe1, farbe2;
  uint8_t abstand, tiefe, effekt, verlauf, ausrichtung;

  static Textwerte aktuell() {
    return {g::Textfarbe1, g::Textfarbe2, g::Textzeilenabstand, g::Texttiefe,
            g::Texteffekt, g::Textverlauf, g::Textausrichtung};
  }
  void setzen() const {
    g::Textfarbe1 = farbe1;
    g::Textfarbe2 = farbe2;
    g::Textzeilenabstand = abstand;
    g::Texttiefe = tiefe;
    g::Texteffekt = effekt;
    g::Textverlauf = verlauf;
    g::Textausrichtung = ausrichtung;
  }
};

}  // namespace

bool textbearbeiten(int32_t i, Texteditorlogik& ed, const std::function<bool()>& zeigen,
                    const std::function<Umbruchfunktion()>& umbruch, int32_t zeilenbreite) {
  if (i < 1 || i > core::Objektanzahl) return false;
  const uint8_t art = core::Objektart[static_cast<size_t>(i)];
  if (art != core::artText && art != core::artKommentar) return false;

  // editing never changes the settings for new texts
  struct Gesichert {
    // Taken before the object's values go into the globals; the destructor restores it on each
    // later return, cancelling included.
    Textwerte alt = Textwerte::aktuell();
    ~Gesichert() { alt.setzen(); }
  } gesichert;

  std::string schrift;
  float hoehe = 0, breite = 0, winkel = 0;
  uint8_t ausrichtung = 0, verlauf = 0, effekt = 0, tiefe = 0, abstand = 100;
  core::holetextformat(i, schrift, hoehe, breite, winkel, ausrichtung, verlauf, effekt, tiefe, abstand);
  for (size_t z = 1; z <= 255; ++z) {
    g::Textzeilen[z].clear();
    g::Textformate[z].clear();
  }
  double x = 0, y = 0;
  int32_t anzahl = 0;
  core::holetextzeilen(i, x, y, anzahl);
  anzahl = std::clamp(anzahl, 0, 255);
  int32_t farbe1 = 0, farbe2 = 0;
  core::holeverlaufsfarben(i, farbe1, farbe2);
  // setzetext() further down takes colours, spacing, depth, effect and gradient from these
  // globals, so they must hold the object's values before the editor is shown.
  Textwerte{farbe1, farbe2, abstand, tiefe, effekt, verlauf, ausrichtung}.setzen();
  g::Infofolie = core::holeunterebene(i);

  ed.TextSizeFaktor = 2.76;
  ed.TextName = schrift;
  ed.setTextHoehe(hoehe);
  ed.setTextFormat(ausrichtung);
  ed.TextFarbe = farbe1;
  ed.textwinkel = winkel;
  ed.clear();
  for (int32_t z = 1; z <= anzahl; ++z) {
    ed.SetLine(z - 1, g::Textzeilen[static_cast<size_t>(z)]);
    ed.SetStyle(z - 1, g::Textformate[static_cast<size_t>(z)]);
  }
  // For alignments above 3 the stored width is not shown; the caller's zeilenbreite stands in.
  ed.SpinEdit3 = ausrichtung > 3 ? zeilenbreite : static_cast<int32_t>(std::nearbyint(breite));
  ed.SpinEdit1 = abstand;
  // Cancelling leaves here, before an undo step is opened.
  if (!zeigen()) return false;
  if (ed.Connected) ed.StoreText(umbruch ? umbruch() : Umbruchfunktion{});

  if (ed.LineCount() == 1 && ed.Line(0).empty()) {
    // a text left empty goes, so that undo brings it back
    core::setzemarkierung(i, 1);
    g::Markierungaktiv = 1;
    core::markierteloeschenundo();
    return true;
  }

  i = core::undokopieanlegen(i, true);  // opening the step may renumber the text
  if (i == 0) return false;
  if (ed.LineCount() > 0) {
    // Lines past 255 are dropped, the highest index this code uses in the global arrays.
    anzahl = std::min(ed.LineCount(), 255);
    for (int32_t z = 1; z <= anzahl; ++z) {
      g::Textzeilen[static_cast<size_t>(z)] = ed.Line(z - 1);
      g::Textformate[static_cast<size_t>(z)] = ed.Style(z - 1);
    }
  }
  const float neuehoehe = ed.TextHoehe();
  // Tenfold, matching the division by 10 below: a height of 12 gives 12 * 1.38 * 10 = 165.6,
  // rounded to 166. The clamp keeps the cast to 16 bits in range.
  g::Textpixelhoehe = static_cast<uint16_t>(std::clamp<double>(std::nearbyint(neuehoehe * 1.38 * 10), 0, 65535));
  g::Messschrift = ed.TextName;
  g::Textdrehung = 0;
  float neuebreite = static_cast<float>(ed.SpinEdit3);
  uint8_t neueausrichtung = static_cast<uint8_t>(ed.TextFormat());
  // Without word wrap the widest line sets the width, so a measured 1234 becomes 123.4, and the
  // alignment chosen in the editor gives way to 4.
  if (!ed.wortumbruch) {
    int32_t breitest = 0;
    for (int32_t z = 1; z <= anzahl; ++z)
      breitest = std::max(breitest, formatiertetextbreite(g::Textzeilen[static_cast<size_t>(z)],
                                                          g::Textformate[static_cast<size_t>(z)]));
    neuebreite = static_cast<float>(breitest) / 10.0f;
    neueausrichtung = 4;
  }
  // the position stays: the setter takes it in pixels, the record gets the
  // world point itself, not its pixels multiplied back
  core::setzetext(i, ed.TextName, core::pixellaenge(x), core::pixellaenge(y), neuebreite, neuehoehe, ed.textwinkel,
                  anzahl, neueausrichtung, g::Textfarbe1, g::Textfarbe2, g::Textverlauf, g::Texteffekt, g::Texttiefe,
                  g::Textzeilenabstand);
  core::textsatz(i).x = x;
  core::textsatz(i).y = y;
  core::setzemarkierung(i, 0);
  return true;
}

}  // namespace kv::properties
