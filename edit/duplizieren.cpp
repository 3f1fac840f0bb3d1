/*
 * Copies the marked entries to the end of the drawing as an all-or-nothing run. The sources are
 * collected first, the entry table is grown, and a scope object moves the entries kept above the
 * drawing out of the way while one copy per source is appended. When memory runs out, that scope
 * closes its gap first, and only then are the appended copies removed. Both steps work on the
 * shared counters Objektanzahl and Eintraganzahl, so their order matters.
 */
#include "edit/duplizieren.h"

#include <new>
#include <vector>

#include "core/global.h"
#include "core/gruppieren.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "edit/satzzugriff.h"
#include "platform/messagebox.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

const char* const Speichermeldung =
    "Nicht genügend Arbeitsspeicher für die Kopien.\nDie Zeichnung bleibt unverändert.";

namespace {

// Entries kept above the drawing (undo copies, a block being inserted) are
// moved up once by the number of copies to come, so that every copy is a
// plain append instead of moving them all again; `freigeben` moves them down
// over the copies that were not made.
class Anhaengeplatz {
 public:
  // With 10 drawing entries, 13 entries in all and 4 copies to come, 13..11 move to 17..15, slots
  // 11..14 are emptied and Eintraganzahl drops to 10. The table must already have room for the
  // moved entries.
  explicit Anhaengeplatz(int32_t kopien) : n_(Objektanzahl), e_(Eintraganzahl), m_(kopien) {
    if (e_ > n_) {
      // Runs from the top down, because with fewer copies than kept entries the target ranges
      // overlap and an upward run would overwrite entries not yet moved.
      for (int32_t i = e_; i > n_; --i) eintragumziehen(i, i + m_);
      for (int32_t i = n_ + 1; i <= n_ + m_; ++i) eintragleeren(i);
      Eintraganzahl = n_;
      if (e_ + m_ > Eintraghoechststand) Eintraghoechststand = e_ + m_;
      verschoben_ = true;
    }
  }
  // Also runs while bad_alloc unwinds, so the table has no gap when the catch block starts.
  // Continuing the example with 3 of 4 copies made, 15..17 move down to 14..16, slot 17 is emptied
  // and Eintraganzahl becomes 16.
  ~Anhaengeplatz() {
    if (!verschoben_) return;
    const int32_t gemacht = Objektanzahl - n_;
    const int32_t luecke = m_ - gemacht;
    for (int32_t i = n_ + 1 + m_; i <= e_ + m_; ++i) eintragumziehen(i, i - luecke);
    for (int32_t i = e_ + gemacht + 1; i <= e_ + m_; ++i) eintragleeren(i);
    Eintraganzahl = e_ + gemacht;
  }
  Anhaengeplatz(const Anhaengeplatz&) = delete;
  Anhaengeplatz& operator=(const Anhaengeplatz&) = delete;

 private:
  int32_t n_, e_, m_;
  bool verschoben_ = false;
};

// Gives null for an entry without a record; the helpers below accept that, so the cases need no
// check of their own.
template <class T>
T* kopievon(const Satztabelle<T>& tabelle, int32_t i) {
  T* q = satzvon(tabelle, i);
  return q ? new T(*q) : nullptr;
}

template <class T>
bool anhaengen(Satztabelle<T>& tabelle, void (*erweitern)(), uint8_t art, T* satz) {
  if (!satz) return false;
  return eintraganlegen(tabelle, erweitern, 1, art, satz) != 0;
}

template <class T>
void ebenesetzen(T* s) {
  if (!s || Duplizierenaufebene != 1) return;
  s->planteil = aktuellesPlanteil;
  s->folie = Duplikatunterebene;
}

// Appends the copy of entry i; false when nothing was appended.
bool kopieanhaengen(int32_t i) {
  const uint8_t art = Objektart[i];
  switch (art) {
    case artLinie:
    case artWandlinie:
    case artWandumriss: {
      auto* s = kopievon(Linienliste, i);
      ebenesetzen(s);
      return anhaengen(Linienliste, &linientabelleerweitern, art, s);
    }
    case artBogen: {
      auto* s = kopievon(Bogenliste, i);
      ebenesetzen(s);
      return anhaengen(Bogenliste, &boegentabelleerweitern, art, s);
    }
    case artBezier: {
      auto* s = kopievon(Bezierliste, i);
      ebenesetzen(s);
      return anhaengen(Bezierliste, &beziertabelleerweitern, art, s);
    }
    case artPolygon:
    case artSpline:
    case artVerlauf: {
      auto* s = kopievon(Polygonliste, i);
      if (s && art == artSpline && s->linienart >= 0) {
        // An open spline is not filled: its copy gets no hatch, border or texture.
        s->schraffur.clear();
        s->schraffurdrehung = 0;
        s->mitrand = 0;
        s->textur = 0;
        s->texturskalierung = 0;
        s->texturdrehung = 0;
      }
      ebenesetzen(s);
      return anhaengen(Polygonliste, &punktlistentabelleerweitern, art, s);
    }
    case artBemassung: {
      auto* s = kopievon(Massliste, i);
      ebenesetzen(s);
      return anhaengen(Massliste, &bemassungentabelleerweitern, art, s);
    }
    case artText:
    case artKommentar: {
      auto* s = kopievon(Textliste, i);
      ebenesetzen(s);
      return anhaengen(Textliste, &textetabelleerweitern, art, s);
    }
    case artGruppenanfang: {
      auto* s = kopievon(Gruppenliste, i);
      ebenesetzen(s);
      return anhaengen(Gruppenliste, &gruppentabelleerweitern, art, s);
    }
    case artGruppenende: {
      // No record is copied here, so success is read from whether Objektanzahl grew.
      const int32_t vorher = Objektanzahl;
      core::gruppenendeanfuegen();
      return Objektanzahl != vorher;
    }
    case artBitmap:
    case artFuellung: {
      auto* s = kopievon(Bitmapliste, i);
      if (!s) return false;
      s->bildkopie = platform::Image();  // the copy decodes its image on first use
      s->bildkopiegueltig = 0;
      ebenesetzen(s);
      return anhaengen(Bitmapliste, &bitmaptabelleerweitern, art, s);
    }
    case artMetafile: {
      auto* s = kopievon(Metafileliste, i);
      ebenesetzen(s);
      return anhaengen(Metafileliste, &metafiletabelleerweitern, art, s);
    }
    default:
      return false;
  }
}

}  // namespace

// Does nothing when `anzahl` is negative or not below Objektanzahl. With `anzahl` 10, 13 drawing
// entries and 16 in all, 11..13 are freed, 14..16 move to 11..13 and Eintraganzahl becomes 13.
void angehaengteentfernen(int32_t anzahl) {
  if (anzahl < 0 || anzahl >= Objektanzahl) return;
  const int32_t weg = Objektanzahl - anzahl;
  for (int32_t i = anzahl + 1; i <= Objektanzahl; ++i) {
    objektdatenfreigeben(i);
    eintragleeren(i);
  }
  // Ascending order ensures that each target slot has already been emptied or moved on.
  for (int32_t i = Objektanzahl + 1; i <= Eintraganzahl; ++i) {
    eintragumziehen(i, i - weg);
    eintragleeren(i);
  }
  Objektanzahl = anzahl;
  Eintraganzahl -= weg;
}

// Returns 0 when nothing is marked. The result can be smaller than the number of marks, since a
// source that yields no copy is skipped.
int32_t markiertedupliziereneinmal() {
  const int32_t farbe = Zeichenfarbe;
  const int16_t linienstil = Zeichenlinienstil;
  const int8_t stift = Zeichenstift;
  const int32_t n = Objektanzahl;
  std::vector<int32_t> quellen;
  int32_t ergebnis = -1;
  try {
    // The numbers are gathered up front because the copies get marks too; sources lie at or below
    // n and are not moved by the run.
    for (int32_t i = 1; i <= n; ++i)
      if (Markiert[i] == 1) quellen.push_back(i);
    const int32_t m = int32_t(quellen.size());
    if (m == 0) return 0;
    // Summed in 64 bits so the check itself cannot overflow; entries kept for undo count towards
    // the limit.
    if (int64_t(Eintraganzahl) + m > Eintragsgrenze) return -1;
    // Growing happens before anything is moved. With 16 entries and 4 copies the loop runs until
    // the capacity is at least 22; a call that adds nothing ends the run instead of looping
    // forever.
    while (Eintragkapazitaet <= Eintraganzahl + m + 1) {
      const int32_t vorher = Eintragkapazitaet;
      objektlisteerweitern();
      if (Eintragkapazitaet == vorher) return -1;
    }
    {
      // The inner block ends the gap's lifetime before the marks and the result are dealt with.
      Anhaengeplatz platz(m);
      for (int32_t q : quellen) {
        if (!kopieanhaengen(q)) continue;
        const int32_t k = Objektanzahl;
        Markiert[k] = 1;
        Erstellstufe[k] = Undoschritt;
        Sicherungsstufe[k] = 0;
      }
    }
    // Done only after the whole run, so a failure on the way finds every source still marked.
    for (int32_t q : quellen) Markiert[q] = 0;
    ergebnis = Objektanzahl - n;
  } catch (const std::bad_alloc&) {
    // Take back what this run appended; the sources keep their marks.
    angehaengteentfernen(n);
    ergebnis = -1;
  }
  Zeichenfarbe = farbe;
  Zeichenlinienstil = linienstil;
  Zeichenstift = stift;
  if (ergebnis > 0) Undowerkzeugcode = -1;
  return ergebnis;
}

void markierteduplizieren() {
  if (markiertedupliziereneinmal() < 0)
    platform::messageBox(Speichermeldung, platform::MsgIcon::Error, platform::MsgButtons::OK);
}

// An index outside 1..Eintraganzahl, another kind or a missing record returns silently; only an
// exception leads to the message. Entries kept above the drawing are accepted as sources.
void bitmapobjektkopieren(int32_t i) {
  try {
    if (i < 1 || i > Eintraganzahl || (Objektart[i] != artBitmap && Objektart[i] != artFuellung)) return;
    auto* s = satzvon(Bitmapliste, i);
    if (!s) return;
    auto* k = new tbitmapdaten(*s);
    k->bildkopie = platform::Image();
    k->bildkopiegueltig = 0;
    eintraganlegen(Bitmapliste, &bitmaptabelleerweitern, 1, Objektart[i], k);
  } catch (...) {
    platform::messageBox("Ein Fehler ist aufgetreten", platform::MsgIcon::Confirmation, platform::MsgButtons::OK);
  }
}

}  // namespace kv::edit
