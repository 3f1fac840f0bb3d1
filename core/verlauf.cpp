/*
 * Creates gradient entries from the collected points and reads or changes the colours and type of
 * existing ones. The gradient type and its two flags share one byte in the record, so creation,
 * type access and the test for two outlines go through the same packing pair. The colour functions
 * also accept text entries, whose text and background colours stand in for the two gradient
 * colours. The drawing colours build on the stored ones but let marking and greying override them.
 * Getters leave their output arguments untouched when the entry has no suitable record, so callers
 * set defaults first.
 */
#include "core/verlauf.h"

#include <algorithm>

#include "core/attribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/sichttransformation.h"

namespace kv::core {

using namespace kv::global;

namespace {

constexpr int32_t Silber = 0xC0C0C0;  // RGB 192, 192, 192
// Red sits in the lowest byte; the index is Markierfarbmodus, 0 to 2.
constexpr int32_t Markierfarben[3] = {0x0000FF, 0x008000, 0xFF0000};  // red, green, blue

// The record of a gradient entry, nullptr for other kinds or a missing record.
Tpolygondaten* verlaufsatz(int32_t i) {
  if (Objektart[i] != artVerlauf) return nullptr;
  return Polygonliste[Objektindex[i]];
}

Tfliestextdaten* textsatzvon(int32_t i) {
  if (Objektart[i] != artText && Objektart[i] != artKommentar) return nullptr;
  return Textliste[Objektindex[i]];
}

// Gradients between two outlines: type 7 with any flags (and the code 107
// that the drawing files use as well).
bool zweiumrisse(uint8_t gepackt) {
  // The code 107 needs its own test because it unpacks to type 57 with hls set, not to type 7.
  uint8_t art, hls, ggs;
  verlaufartentpacken(gepackt, art, hls, ggs);
  return art == 7 || gepackt == 107;
}

}  // namespace

// Type 7 gives 7 plain, 57 with hls and 157 with both flags; the direction is dropped when hls is
// not 1. Types must lie in 1 to 50 to survive the round trip, since type 0 with hls gives 50,
// which reads back as plain type 50.
uint8_t verlaufartpacken(uint8_t art, uint8_t hls, uint8_t gegenuhrzeigersinn) {
  int32_t wert = art;
  if (hls == 1) {
    wert += 50;
    if (gegenuhrzeigersinn == 1) wert += 100;
  }
  return uint8_t(wert);
}

void verlaufartentpacken(uint8_t wert, uint8_t& art, uint8_t& hls, uint8_t& gegenuhrzeigersinn) {
  if (wert <= 50) {
    art = wert;
    hls = 0;
    gegenuhrzeigersinn = 0;
  } else if (wert <= 150) {
    art = uint8_t(wert - 50);
    hls = 1;
    gegenuhrzeigersinn = 0;
  } else {
    art = uint8_t(wert - 150);
    hls = 1;
    gegenuhrzeigersinn = 1;
  }
}

void verlaufanlegen(uint8_t art, int32_t startfarbe, int32_t endfarbe, uint8_t hls, uint8_t gegenuhrzeigersinn) {
  const uint8_t gepackt = verlaufartpacken(art, hls, gegenuhrzeigersinn);
  auto* s = satzholen<Tpolygondaten>();
  if (eintraganlegen(Polygonliste, &punktlistentabelleerweitern, 1, artVerlauf, s) != 0) {
    int32_t n = Punktanzahl;
    int32_t erster = 0;
    if (zweiumrisse(gepackt)) {
      // Punktanzahl2 is the total over both outlines and Punktanzahl the end of the first: with 9
      // and 4, the record gets anzahl 9 and anzahl2 4. A single outline keeps anzahl2 at 0.
      n = Punktanzahl2;
      erster = Punktanzahl;
    }
    n = std::min(n, Punktlistenmaximum);
    s->punktex.assign(size_t(n) + 1, 0.0);
    s->punktey.assign(size_t(n) + 1, 0.0);
    for (int32_t k = 1; k <= n; ++k) {
      // The collected points count from 1, the record's from 0, which leaves one spare zero
      // element at its end.
      s->punktex[k - 1] = core::weltx(Punktx[k]);
      s->punktey[k - 1] = core::welty(Punkty[k]);
    }
    s->anzahl = uint16_t(n);
    s->anzahl2 = uint16_t(std::min(erster, n));  // the first outline lies inside the list
    s->farbe = startfarbe;
    s->verlauffarbe = endfarbe;
    s->verlaufart = gepackt;
    s->folie = aktuelleFolie;
    s->planteil = aktuellesPlanteil;
    s->transparenz = 0;
    Geaendert = 1;
  }
  // The collected points are used up even when no entry could be created.
  Punktanzahl = 0;
}

void holeverlaufsfarben(int32_t i, int32_t& farbe1, int32_t& farbe2) {
  if (const Tpolygondaten* s = verlaufsatz(i)) {
    farbe1 = s->farbe;
    farbe2 = s->verlauffarbe;
  } else if (const Tfliestextdaten* t = textsatzvon(i)) {
    farbe1 = t->farbe;
    farbe2 = t->hintergrundfarbe;
  }
}

void setzeverlaufsfarben(int32_t i, int32_t farbe1, int32_t farbe2) {
  if (Tpolygondaten* s = verlaufsatz(i)) {
    s->farbe = farbe1;
    s->verlauffarbe = farbe2;
  } else if (Objektart[i] == artText) {
    Tfliestextdaten* t = Textliste[Objektindex[i]];
    if (!t) return;
    t->farbe = farbe1;
    // Equal colours change only the text colour and keep the old background.
    if (farbe2 != farbe1) t->hintergrundfarbe = farbe2;
  }
}

void holeverlaufszeichenfarben(int32_t i, int32_t& farbe1, int32_t& farbe2) {
  const bool markiert = Markiert[i] != 0 || (Rahmenmarkiert[i] != 0 && Rahmenanzeige != 0);
  // Marking wins over greying, and the bound on the mode keeps the table index in range.
  if (markiert && Markierungunterdrueckt == 0 && Markierfarbmodus <= 2) {
    farbe1 = farbe2 = Markierfarben[Markierfarbmodus];
    return;
  }
  holeverlaufsfarben(i, farbe1, farbe2);

  const bool ebenengrau = Graustufenebenen != 0 && (Druckausgabe == 0 || Graustufenebenendruck != 0);
  const bool foliengrau = Graustufenfolien != 0 && (Druckausgabe == 0 || Graustufenfoliendruck != 0);
  if (!ebenengrau && !foliengrau) return;
  const uint8_t ebene = holeebene(i), folie = holeunterebene(i);
  bool grau = ebene != aktuellesPlanteil && Graustufenebenen != 0;
  if (!Folienname[ebene][1].empty() && Graustufenfolien != 0 && (ebene != aktuellesPlanteil || folie != aktuelleFolie))
    grau = true;
  if (grau) farbe1 = farbe2 = Silber;
}

void holeverlaufsart(int32_t i, uint8_t& art, uint8_t& hls, uint8_t& gegenuhrzeigersinn) {
  if (const Tpolygondaten* s = verlaufsatz(i)) verlaufartentpacken(s->verlaufart, art, hls, gegenuhrzeigersinn);
}

void setzeverlaufsart(int32_t i, uint8_t art, uint8_t hls, uint8_t gegenuhrzeigersinn) {
  if (Tpolygondaten* s = verlaufsatz(i)) s->verlaufart = verlaufartpacken(art, hls, gegenuhrzeigersinn);
}

}  // namespace kv::core
