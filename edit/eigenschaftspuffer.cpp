#include "edit/eigenschaftspuffer.h"

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/verlauf.h"

namespace kv::edit {

using namespace kv::core;

void objekteigenschaftenholen(int32_t i) {
  Eigenschaften& p = Eigenschaftspuffer;
  p.schraffur.clear();
  p.schriftart.clear();
  Bemassungsstilpuffer.schriftart.clear();
  p.texturnummer = 0;
  p.schraffurdrehung = 0;
  p.farbe1 = -1;
  p.farbe2 = -1;

  holefarbe(i, p.farbe);
  p.fuellschalter = global::fuellschalter;
  p.fuellfarbe = global::Objektfuellfarbe;
  p.stift = holeobjektstift(i);
  p.linienart = holelinienart(i);
  holetextur(i, p.texturnummer, p.texturdrehung, p.texturskalierung);
  holeschraffur(i, p.schraffur);
  holeschraffurdrehung(i, p.schraffurdrehung);
  holerand(i, p.mitrand);
  holerandfarbe(i, p.randfarbe);
  holetransparenz(i, p.transparenz);
  if (Objektart[size_t(i)] == artLinie) {
    double x1, y1, x2, y2;
    holelinie(i, x1, y1, x2, y2);
    p.attribut1 = global::Objektattribut1;
    p.attribut2 = global::Objektattribut2;
  }
  holeverlaufsfarben(i, p.farbe1, p.farbe2);
  holetextformat(i, p.schriftart, p.texthoehe, p.rahmenbreite, p.winkel, p.ausrichtung, p.stil1, p.stil2, p.benutzer,
                 p.zeilenabstand);
  bemassungseigenschaftenholen(i);
}

void objekteigenschaftensetzen(int32_t i) {
  const Eigenschaften& p = Eigenschaftspuffer;
  setzefarbemitfuellung(i, p.farbe);
  setzeobjektstift(i, p.stift);
  setzetextur(i, p.texturnummer, p.texturdrehung, p.texturskalierung);
  setzeschraffur(i, p.schraffur);
  setzeschraffurdrehung(i, p.schraffurdrehung);
  setzelinienart(i, p.linienart);
  if (Objektart[size_t(i)] == artLinie) setzemarker(i, p.attribut1, p.attribut2);
  setzezweitfarbe(i, p.fuellschalter, p.fuellfarbe);
  setzerand(i, p.mitrand);
  setzerandfarbe(i, p.randfarbe);
  setzetransparenz(i, p.transparenz);
  // A source without the two colours (neither gradient nor text) leaves a
  // target's own instead of passing the colours of an earlier source.
  if (p.farbe1 >= 0 && p.farbe2 >= 0) setzeverlaufsfarben(i, p.farbe1, p.farbe2);
  if (!p.schriftart.empty())
    setzetextformat(i, p.schriftart, p.texthoehe, p.rahmenbreite, p.winkel, p.ausrichtung, p.stil1, p.stil2,
                    p.benutzer, p.zeilenabstand);
  if (!Bemassungsstilpuffer.schriftart.empty()) bemassungseigenschaftensetzen(i);
}

}  // namespace kv::edit
