/*
 * Writes one drawing attribute at a time (pen, line style, colours, transparency, text and
 * dimension settings) into the records of the marked entries. An operation takes its value from
 * the global drawing settings or from its parameters, walks the marks through markierte, and finds
 * the record in the list that fits the entry's kind; a missing record is skipped. Most operations
 * take an undo copy before the walk, so that it holds the old values. Many finish with
 * zuweisungsabschluss, which clears the anchor and sets the selection frame anew.
 */
#include "edit/attributzuweisung.h"

#include <cmath>
#include <utility>

#include "core/attribute.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/undo.h"
#include "edit/auswahl_dienste.h"
#include "edit/satzzugriff.h"
#include "render/linienrenderer.h"
#include "core/sichttransformation.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

// Undo copy before the walk: `immer` for the operations that always take one,
// else only while no dialog edits the object.
void undokopie(bool immer) {
  if (Objektanzahl > 0 && (immer || Objektbearbeitung == 0)) undokopieanlegen();
}

// Calls f(i) for every marked entry 1..N.
template <class F>
void markierte(F&& f) {
  const int32_t n = Objektanzahl;
  for (int32_t i = 1; i <= n; ++i)
    if (Markiert[size_t(i)] == 1) f(i);
}

// Calls f(record) with the closed-shape record (arc, polygon, spline, Bézier curve) of entry i.
template <class F>
void geschlossenerSatz(int32_t i, F&& f) {
  // The three lists hold different record types, so f must be generic and may use only fields that
  // all of them have. Gradients (artVerlauf) are not covered although their records lie in
  // Polygonliste; callers that want them handle them beforehand.
  switch (Objektart[size_t(i)]) {
    case artBogen:
      if (auto* s = satzvon(Bogenliste, i)) f(*s);
      break;
    case artPolygon:
    case artSpline:
      if (auto* s = satzvon(Polygonliste, i)) f(*s);
      break;
    case artBezier:
      if (auto* s = satzvon(Bezierliste, i)) f(*s);
      break;
    default:
      break;
  }
}

bool zweifarbigeLinie(uint8_t art) { return art == artLinie || art == artWandumriss; }
// Wall lines take pen, style and colour like the others, but zweifarbigeLinie leaves them out, so
// they get no second colour.
bool istLinie(uint8_t art) { return art == artLinie || art == artWandlinie || art == artWandumriss; }

}  // namespace

void zuweisungsabschluss() {
  // One coordinate of 0 or more is enough to count as a set anchor. Both go back to -1 after the
  // crosshair call, so a second call does not draw it again.
  if (Ankerx >= 0 || Ankery >= 0) {
    dienstaufrufen(auswahldienste().fadenkreuzzeichnen, std::nearbyint(Ankerx), std::nearbyint(Ankery));
    Ankerx = -1;
    Ankery = -1;
  }
  // Widened before rounding: the bounds of nothing marked lie far out, and the
  // rounded value is held at the ends of the pixel range.
  Auswahlrahmen = {render::pixelrunden(core::pixellaenge(Rahmenlinks) - 10),
                   render::pixelrunden(core::pixellaenge(Rahmenunten) - 10),
                   render::pixelrunden(core::pixellaenge(Rahmenrechts) + 10),
                   render::pixelrunden(core::pixellaenge(Rahmenoben) + 10)};
  // The frame comes from the bounds as they stand, not from the marks: bounds at pixels 100 and
  // 200 give 90 and 210.
  Rahmensichtbar = 1;
}

void stiftzuweisen() {
  undokopie(false);
  const int8_t stift = Zeichenstift;
  markierte([&](int32_t i) {
    const uint8_t art = Objektart[size_t(i)];
    if (istLinie(art)) {
      // Guide lines keep their pen.
      if (auto* s = satzvon(Linienliste, i); s && !hilfslinienstil(s->linienart)) s->stift = stift;
      return;
    }
    geschlossenerSatz(i, [&](auto& s) {
      if (art == artBogen && hilfslinienstil(s.linienart)) return;
      // A negative pen in a closed shape is kept: with Zeichenstift 3, a pen of 0 becomes 3 but -1
      // stays -1.
      if (s.stift >= 0) s.stift = stift;
    });
  });
  zuweisungsabschluss();
}

void linienstilzuweisen() {
  undokopie(false);
  const int16_t stil = Zeichenlinienstil;
  // Under function code 120 the style is written exactly as it stands, to guide lines and filled
  // shapes too, without the sign handling below.
  const bool wortgetreu = Funktionscode == 120;
  markierte([&](int32_t i) {
    const uint8_t art = Objektart[size_t(i)];
    if (istLinie(art)) {
      if (auto* s = satzvon(Linienliste, i); s && (wortgetreu || !hilfslinienstil(s->linienart))) s->linienart = stil;
      return;
    }
    geschlossenerSatz(i, [&](auto& s) {
      if (wortgetreu) {
        s.linienart = stil;
        return;
      }
      // A guide arc keeps its style, as a guide line does: negating it would
      // turn a construction circle into a filled disc.
      if (art == artBogen && hilfslinienstil(s.linienart)) return;
      // The sign tells outline from fill, so only the magnitude changes: with style 3, a record of
      // 2 becomes 3 and one of -1 becomes -3.
      s.linienart = s.linienart > 0 ? stil : int16_t(-stil);
    });
  });
  zuweisungsabschluss();
}

void farbezuweisen() {
  undokopie(false);
  const int32_t farbe = Zeichenfarbe;
  const bool farbleiste = Funktionscode == 901;
  markierte([&](int32_t i) {
    switch (Objektart[size_t(i)]) {
      case artLinie:
      case artWandlinie:
      case artWandumriss:
        if (auto* s = satzvon(Linienliste, i)) s->farbe = farbe;
        return;
      case artBemassung:
        if (auto* s = satzvon(Massliste, i)) s->farbe = farbe;
        return;
      case artText:
      case artKommentar:
        if (auto* s = satzvon(Textliste, i)) s->farbe = farbe;
        return;
      default:
        geschlossenerSatz(i, [&](auto& s) {
          // In a filled shape farbe is the fill, so code 901 recolours farbe2 and leaves the fill
          // alone. A shape of style 1 or more gets farbe under either code.
          if (farbleiste && s.linienart < 1)
            s.farbe2 = farbe;
          else
            s.farbe = farbe;
        });
    }
  });
  zuweisungsabschluss();
}

void fuellfarbezuweisen(int32_t farbe) {
  undokopie(false);
  markierte([&](int32_t i) {
    if (Objektart[size_t(i)] == artFuellung) {
      // The lookup only proves that the record exists; the colour is set through the entry number.
      if (satzvon(Bitmapliste, i)) setzefarbemitfuellung(i, farbe);
      return;
    }
    geschlossenerSatz(i, [&](auto& s) {
      if (s.linienart < 0) s.farbe = farbe;
    });
  });
  zuweisungsabschluss();
}

void zweitfarbezuweisen(int32_t farbe) {
  markierte([&](int32_t i) {
    if (zweifarbigeLinie(Objektart[size_t(i)])) {
      // Only records already flagged as two-coloured take the colour, so zweifarbigzuweisen has to
      // run first when the flag is to change as well.
      if (auto* s = satzvon(Linienliste, i); s && s->zweifarbig == 1) s->farbe2 = farbe;
      return;
    }
    geschlossenerSatz(i, [&](auto& s) {
      if (s.zweifarbig == 1) s.farbe2 = farbe;
    });
  });
  zuweisungsabschluss();
}

void farbentauschen() {
  undokopie(false);
  markierte([&](int32_t i) {
    const uint8_t art = Objektart[size_t(i)];
    if (art == artLinie) {
      if (auto* s = satzvon(Linienliste, i); s && s->zweifarbig == 1) std::swap(s->farbe, s->farbe2);
      return;
    }
    // A gradient keeps its second colour in verlauffarbe and always uses both, so no flag is
    // asked.
    if (art == artVerlauf) {
      if (auto* s = satzvon(Polygonliste, i)) std::swap(s->farbe, s->verlauffarbe);
      return;
    }
    geschlossenerSatz(i, [&](auto& s) {
      // farbe2 counts in a filled shape only with a border and in an outline only when
      // two-coloured; otherwise a swap would bring up a colour not in use.
      const bool tauschen = s.linienart < 0 ? s.mitrand == 1 : s.zweifarbig == 1;
      if (tauschen) std::swap(s.farbe, s.farbe2);
    });
  });
  zuweisungsabschluss();
}

void zweifarbigzuweisen() {
  // Reset even when nothing is marked.
  fuellschalter = 0;
  const uint8_t wert = Zeichenzweifarbig;
  markierte([&](int32_t i) {
    if (zweifarbigeLinie(Objektart[size_t(i)])) {
      if (auto* s = satzvon(Linienliste, i)) s->zweifarbig = wert;
      return;
    }
    geschlossenerSatz(i, [&](auto& s) { s.zweifarbig = wert; });
  });
}

void verlaufsfarbenzuweisen(int32_t farbe1, int32_t farbe2) {
  undokopie(false);
  markierte([&](int32_t i) {
    const uint8_t art = Objektart[size_t(i)];
    if (art == artVerlauf) {
      if (auto* s = satzvon(Polygonliste, i)) {
        // A negative colour means leave unchanged: (-1, 255) sets only the second colour. For
        // texts the pair is text colour and background.
        if (farbe1 >= 0) s->farbe = farbe1;
        if (farbe2 >= 0) s->verlauffarbe = farbe2;
      }
    } else if (art == artText) {
      if (auto* s = satzvon(Textliste, i)) {
        if (farbe1 >= 0) s->farbe = farbe1;
        if (farbe2 >= 0) s->hintergrundfarbe = farbe2;
      }
    }
  });
}

void transparenzzuweisen(uint8_t transparenz) {
  undokopie(true);
  markierte([&](int32_t i) {
    if (Objektart[size_t(i)] == artVerlauf) {
      if (auto* s = satzvon(Polygonliste, i)) s->transparenz = transparenz;
      return;
    }
    geschlossenerSatz(i, [&](auto& s) { s.transparenz = transparenz; });
  });
  zuweisungsabschluss();
}

namespace {

// The marked polygons (kind 3) with their records.
template <class F>
void polygone(F&& f) {
  markierte([&](int32_t i) {
    // Splines share Polygonliste, so the kind must be tested before the record is fetched.
    if (Objektart[size_t(i)] != artPolygon) return;
    if (auto* s = satzvon(Polygonliste, i)) f(*s);
  });
}

// What marks a freehand line in the record's background colour.
constexpr int32_t Freihandkennung = 555999;

}  // namespace

void hintergrundzuweisen(uint8_t mithintergrund) {
  undokopie(true);
  polygone([&](Tpolygondaten& s) { s.kennbyte = mithintergrund != 0 ? 1 : 0; });
}

void hintergrundfarbezuweisen(int32_t farbe) {
  undokopie(true);
  polygone([&](Tpolygondaten& s) {
    // The field holds either the background colour or the freehand mark; overwriting the mark
    // would turn a freehand line into an ordinary polygon.
    if (s.kennwert != Freihandkennung) s.kennwert = farbe;
  });
}

namespace {
template <class F>
void texte(F&& f) {
  markierte([&](int32_t i) {
    const uint8_t art = Objektart[size_t(i)];
    if (art != artText && art != artKommentar) return;
    if (auto* s = satzvon(Textliste, i)) f(*s);
  });
}

template <class F>
void hoehenkoten(F&& f) {
  markierte([&](int32_t i) {
    if (Objektart[size_t(i)] != artBemassung) return;
    // Other dimension kinds share the list and must not be touched, hence the test on art.
    if (auto* s = satzvon(Massliste, i); s && (s->art == 12 || s->art == 13)) f(*s);
  });
}
}  // namespace

void textausrichtungzuweisen() {
  undokopie(true);
  const uint8_t ausrichtung = Textausrichtung;
  texte([&](Tfliestextdaten& s) { s.ausrichtung = ausrichtung; });
}

void zeilenabstandzuweisen(int16_t prozent) {
  undokopie(true);
  // Only the low byte is stored: 150 stays 150, while 300 would become 44.
  const auto wert = uint8_t(uint16_t(prozent) & 0xFF);
  texte([&](Tfliestextdaten& s) { s.zeilenabstand = wert; });
}

void bezugsgroessezuweisen() {
  const double wert = Bezugsgroesse;
  hoehenkoten([&](tmessdaten& s) { s.bezugsgroesse = wert; });
}

void kotensymbolgroessezuweisen() {
  const double wert = Kotensymbolgroesse;
  hoehenkoten([&](tmessdaten& s) { s.symbolgroesse = wert; });
}

void bemassungsschriftstilzuweisen(uint8_t fett, uint8_t kursiv, uint8_t unterstrichen, uint8_t hintergrund) {
  const uint8_t neu = Bemassungsschriftstil;
  const int32_t hintergrundfarbe = Masshintergrundfarbe;
  markierte([&](int32_t i) {
    if (Objektart[size_t(i)] != artBemassung) return;
    auto* s = satzvon(Massliste, i);
    if (!s) return;
    // Each style bit comes from the new setting when its parameter is 1, else from the record.
    // With record 5, new style 2 and only kursiv at 1, the result is 1 + 2 + 4 = 7.
    auto bit = [&](uint8_t nehmen, uint8_t maske) { return uint8_t((nehmen == 1 ? neu : s->schriftstil) & maske); };
    s->schriftstil = uint8_t(bit(fett, 1) | bit(kursiv, 2) | bit(unterstrichen, 4) | bit(hintergrund, 16));
    // The colour follows the parameter, not the resulting bit, so it is also written when the
    // background is switched off.
    if (hintergrund == 1) s->hintergrundfarbe = hintergrundfarbe;
  });
}

}  // namespace kv::edit
