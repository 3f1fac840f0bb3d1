#pragma once
// Shared set-up of the store tests and benchmarks: an empty drawing in the
// standard view of the tests, and records added straight through the adding
// protocol.
#include <cstdint>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/objektdaten.h"
#include "core/texte.h"
#include "core/undo.h"
#include "globalsicherung.h"
#include "testansichten.h"

namespace kv::test {

// Frees every record, resets the store to its first capacities, sets the
// attributes new objects get and the standard view (Standardansicht: its
// zoom and origin, its scale for every layer, its display unit).
inline void leerezeichnung(uint8_t planteil = 1, uint8_t folie = 1, int8_t stift = 1, int16_t linienstil = 1) {
  kv::core::zeichnungleeren();
  kv::core::objektspeicherzuruecksetzen();
  const Testansicht& a = Standardansicht();
  kv::global::Zoomfaktor = a.zoom;
  kv::global::Bildursprungx = a.ursprungx;
  kv::global::Bildursprungy = a.ursprungy;
  kv::global::Zeichenlinienstil = linienstil;
  kv::global::Zeichenstift = stift;
  kv::global::aktuellesPlanteil = planteil;
  kv::global::aktuelleFolie = folie;
  kv::global::Planteilmassstab.fill(a.massstab);
  kv::global::Masseinheit = a.einheit;
  kv::global::Einheitenfaktor = a.faktor;
  kv::global::Einheitentext = a.einheitentext;
}

// The globals an empty drawing sets, kept when made and put back when gone:
// a fixture that calls leerezeichnung holds one as a member, so that the next
// test starts from what was there before.
struct Zeichnungsgrundstand : Globalsicherung {
  Zeichnungsgrundstand() {
    using namespace kv::global;
    sichern(Zoomfaktor, Bildursprungx, Bildursprungy, Zeichenlinienstil, Zeichenstift, aktuellesPlanteil,
            aktuelleFolie, Planteilmassstab, Masseinheit, Einheitenfaktor, Einheitentext);
  }
};

// The selection: marking on and the count of marked objects, the single
// object with its handles, the current and second object. A fixture whose
// tests mark or pick holds one, so that the next test does not start with a
// selection it never made.
struct Auswahlstand : Globalsicherung {
  Auswahlstand() {
    using namespace kv::global;
    sichern(Markierungaktiv, Markiertanzahl, Einzelobjektaktiv, aktuellesObjekt, zweitesObjekt, objektpunktanzahl);
  }
};

// An empty drawing as above, with the undo history cleared and undo (and
// redo) step 1 current.
inline void leerezeichnungimschritt1() {
  leerezeichnung();
  kv::core::undozuruecksetzen();
  kv::core::Undoschritt = kv::core::Redoschritt = 1;
}

// An empty drawing in step 1 holding one marked text "Hallo" (Arial,
// 3.5 high), as the text dialogs find it.
inline void markiertertext() {
  leerezeichnungimschritt1();
  kv::global::Textzeilen[1] = "Hallo";
  kv::global::Textformate[1] = "00000";
  kv::core::textanlegen("Arial", 1, 10, 10, 30, 3.5f, 0, 4, 0, 0, 0, 0, 0, 100);
  kv::core::setzeerstellstempel(1, 1);
  kv::core::setzemarkierung(1, 1);
}

// The pointer tool (capture radius 5) in a drawing where every layer and
// sub-layer is shown, sub-layer 1 active on each layer, the selection limited
// to the active sub-layer, lines shown and marked objects in their own colours.
inline void zeigerauswahleinstellungen() {
  using namespace kv::global;
  Funktionscode = 100;
  Fangradius = 5;
  Anzeigemodus = 1;
  Auswahlaktivefolie = 1;
  Linienanzeige = 1;
  Planteilfolie.fill(1);
  Folienmodus.fill(1);
  Markierfarbmodus = 3;
}
// The same, the globals it sets kept in `s` first.
inline void zeigerauswahleinstellungen(Globalsicherung& s) {
  using namespace kv::global;
  s.sichern(Funktionscode, Fangradius, Anzeigemodus, Auswahlaktivefolie, Linienanzeige, Planteilfolie, Folienmodus,
            Markierfarbmodus);
  zeigerauswahleinstellungen();
}

// Adds an entry of kind `art` with a fresh record on the given layer and
// sub-layer, created in step 1; returns the record for filling in.
template <class T>
T& eintrag(kv::core::Satztabelle<T>& tabelle, void (*erweitern)(), kv::core::Objektarten art, uint8_t ebene = 1,
           uint8_t folie = 1) {
  auto* s = new T;
  s->planteil = ebene;
  s->folie = folie;
  kv::core::eintraganlegen(tabelle, erweitern, 1, art, s);
  kv::core::Erstellstufe[kv::core::Objektanzahl] = 1;
  return *s;
}

// Ready for the first click of a tool through the mouse dispatch: no stage
// pending, no key or mouse button held, nothing marked, no busy state, no
// layer or sheet protected, no symbol being dragged in from the symbol list.
inline void klickbereit() {
  using namespace kv::global;
  Symbolziehen.clear();
  Klick1 = 1;
  Klick2 = Klick3 = Klick4 = Klick5 = 0;
  Ankerx = Ankery = -1;
  Bereit = 1;
  Beschaeftigt = Punktfixiert = Tastaturklick = 0;
  Bewegungssperre = Druckjobaktiv = Makrobefehlaktiv = Dateizugriff = 0;
  Freihandaktiv = Panaktiv = 0;
  Kontextmenuklick = Uebersichtklick = 0;
  Markierungaktiv = Einzelobjektaktiv = 0;
  aktuellesObjekt = 0;
  Umschalttaste = Strgtaste = Alttaste = 0;
  Planteilschutz.fill(0);
  for (auto& z : Folienschutz) z.fill(0);
}

}  // namespace kv::test
