#pragma once
// The object store: the drawing's entries 1..Objektanzahl as parallel per-entry
// arrays, and one table of record pointers per kind group.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/grossspeicher.h"

namespace kv::core {

// Records of the kinds; each kind's header defines its record.
struct tliniendaten;
struct tbogendaten;
struct Tpolygondaten;
struct Tbezierdaten;
struct tmessdaten;
struct tgruppendaten;
struct Tfliestextdaten;
struct tbitmapdaten;
struct tmetafiledaten;

// Object kinds (values of Objektart).
enum Objektarten : uint8_t {
  artLinie = 1,
  artBogen = 2,
  artPolygon = 3,
  artBezier = 4,
  artSpline = 5,
  artVerlauf = 6,
  artBemassung = 7,
  artGruppenanfang = 8,
  artGruppenende = 9,
  artWandlinie = 11,
  artWandumriss = 12,
  artBitmap = 16,
  artText = 17,
  artKommentar = 18,
  artMetafile = 38,
  artFuellung = 39,
};

// Counters.
inline int32_t Objektanzahl = 0;       // entries that form the drawing
inline int32_t Eintraganzahl = 0;      // entries that hold values
inline int32_t Eintragkapazitaet = 0;  // allocated length; arrays hold one element more
// The highest entry number placed since the last reset. Entries above it
// (but for the one spare behind it) have never held values, so that the
// reset clears no more than this.
inline int32_t Eintraghoechststand = 0;

// Undo steps (signed bytes; see undo.h).
inline int8_t Undoschritt = 0;
inline int8_t Redoschritt = 0;

// An array of the store that must move to grow takes this many times its
// memory ahead: the growth of a large drawing then copies little (each move
// touches the old and the new memory), and what is not filled stays address
// space, without memory behind it.
inline constexpr size_t Wachstumsfaktor = 8;

// Per-entry arrays, indices 0..Eintragkapazitaet; element 0 is no object.
// They may grow to millions of entries: their memory comes in huge pages.
template <class T>
using Eintragsfeld = platform::Grossfeld<T>;
inline Eintragsfeld<uint8_t> Objektart;
inline Eintragsfeld<int32_t> Objektindex;
inline Eintragsfeld<uint8_t> Markiert;
inline Eintragsfeld<int8_t> Erstellstufe;
inline Eintragsfeld<int8_t> Sicherungsstufe;
inline Eintragsfeld<uint8_t> Markiertkopie;
inline Eintragsfeld<uint8_t> Rahmenmarkiert;
inline Eintragsfeld<uint8_t> Eintragsbyte;
inline Eintragsfeld<uint8_t> Zeichenbyte;
inline Eintragsfeld<uint8_t> Fangkandidat;
inline Eintragsfeld<uint8_t> Naehekandidat;
inline Eintragsfeld<uint8_t> Markiertkopie2;

// A record table: slots 0..kapazitaet(), slot 0 unused, an empty slot is
// nullptr. It remembers a slot below which every slot is taken, so that the
// search for the first free slot does not walk the full table on every add.
template <class T>
class Satztabelle {
 public:
  T* operator[](int32_t slot) const { return slots_[slot]; }
  int32_t kapazitaet() const { return slots_.empty() ? 0 : int32_t(slots_.size()) - 1; }
  // Grows by `schritt` nil slots, keeping the contents (throws std::bad_alloc).
  // Memory is taken ahead as for the per-entry arrays (Wachstumsfaktor).
  void erweitern(int32_t schritt) {
    const size_t neu = size_t(kapazitaet()) + size_t(schritt) + 1;
    if (neu > slots_.capacity()) slots_.reserve(std::max(neu, slots_.capacity() * Wachstumsfaktor));
    slots_.resize(neu, nullptr);
  }
  // Takes memory for `kapazitaet` slots ahead, so that growing up to there
  // moves nothing (the capacity the table shows is unchanged; throws std::bad_alloc).
  void vorhalten(int32_t kapazitaet) { slots_.reserve(size_t(kapazitaet) + 1); }
  // Drops every slot; the records must have been disposed of before.
  void leeren() {
    platform::Grossfeld<T*>().swap(slots_);
    ersterfreier_ = 1;
    hoechster_ = 0;
  }
  // Empties every slot but keeps the table's size, clearing only the slots
  // that were ever taken; the records must have been disposed of before.
  void slotsleeren() {
    if (!slots_.empty()) std::fill(slots_.begin(), slots_.begin() + std::min(hoechster_, kapazitaet()) + 1, nullptr);
    ersterfreier_ = 1;
    hoechster_ = 0;
  }
  // The first nil slot from `start` on, or 0 when the table is full from there.
  int32_t freiersuchen(int32_t start) const {
    int32_t kap = kapazitaet();
    int32_t s = start < ersterfreier_ ? ersterfreier_ : start;
    while (s <= kap && slots_[s] != nullptr) ++s;
    // A walk that began at the remembered slot passed only taken slots.
    if (start <= ersterfreier_) ersterfreier_ = s;
    return s <= kap ? s : 0;
  }
  // Stores a record in a free slot.
  void belegen(int32_t slot, T* satz) {
    slots_[slot] = satz;
    if (slot == ersterfreier_) ++ersterfreier_;
    if (slot > hoechster_) hoechster_ = slot;
  }
  // Takes the record out of its slot (the caller disposes of it).
  T* entnehmen(int32_t slot) {
    T* satz = slots_[slot];
    slots_[slot] = nullptr;
    if (slot < ersterfreier_) ersterfreier_ = slot;
    return satz;
  }

 private:
  platform::Grossfeld<T*> slots_;
  mutable int32_t ersterfreier_ = 1;  // every slot below it is taken
  int32_t hoechster_ = 0;             // no slot above it has been taken since the table was emptied
};

inline Satztabelle<tliniendaten> Linienliste;
inline Satztabelle<tbogendaten> Bogenliste;
inline Satztabelle<Tbezierdaten> Bezierliste;
inline Satztabelle<Tpolygondaten> Polygonliste;
inline Satztabelle<tmessdaten> Massliste;
inline Satztabelle<tgruppendaten> Gruppenliste;
inline Satztabelle<Tfliestextdaten> Textliste;
inline Satztabelle<tbitmapdaten> Bitmapliste;
inline Satztabelle<tmetafiledaten> Metafileliste;

// Growth steps of the tables.
constexpr int32_t Eintragschritt = 65535;
constexpr int32_t Linienschritt = 32767;
constexpr int32_t Boegenschritt = 8191;
constexpr int32_t Bezierschritt = 2047;
constexpr int32_t Tabellenschritt = 1023;

// Per-entry accessors; the entry number is not checked.
inline uint8_t holeobjektart(int32_t i) { return Objektart[i]; }
inline void setzeobjektart(int32_t i, uint8_t art) { Objektart[i] = art; }
inline int8_t holeerstellstempel(int32_t i) { return Erstellstufe[i]; }
inline void setzeerstellstempel(int32_t i, int8_t stufe) { Erstellstufe[i] = stufe; }
inline int8_t holesicherungsstempel(int32_t i) { return Sicherungsstufe[i]; }
inline void setzesicherungsstempel(int32_t i, int8_t stufe) { Sicherungsstufe[i] = stufe; }
inline uint8_t holemarkierung(int32_t i) { return Markiert[i]; }
void setzemarkierung(int32_t i, uint8_t wert);
inline uint8_t holemarkierung2(int32_t i) { return Rahmenmarkiert[i]; }
inline void setzemarkierung2(int32_t i, uint8_t wert) { Rahmenmarkiert[i] = wert; }
inline uint8_t holedateimerker(int32_t i) { return Eintragsbyte[i]; }
inline void setzedateimerker(int32_t i, uint8_t wert) { Eintragsbyte[i] = wert; }
inline void setzezeichenmerker(int32_t i, uint8_t wert) { Zeichenbyte[i] = wert; }
inline uint8_t holesnapkandidat(int32_t i) { return Fangkandidat[i]; }
inline void setzesnapkandidat(int32_t i, uint8_t wert) { Fangkandidat[i] = wert; }

// Moves all per-entry values of entry `von` to `nach`.
void eintragumziehen(int32_t von, int32_t nach);
// An element that holds no entry: every per-entry value 0.
void eintragleeren(int32_t i);

// True when the entry is part of the drawing in the current undo step.
inline bool imzeichnungsstand(int32_t i) {
  int8_t s = Erstellstufe[i];
  return s > 0 && s <= Undoschritt;
}

// True when the world point lies strictly inside the frame last dragged with the pointer tool.
bool punktimrahmen(double x, double y);

// Growth of the per-entry arrays and of the record tables. A failed
// allocation ends in the emergency save.
void objektlisteerweitern();
void linientabelleerweitern();
void boegentabelleerweitern();
void beziertabelleerweitern();
void punktlistentabelleerweitern();
void textetabelleerweitern();
void bemassungentabelleerweitern();
void gruppentabelleerweitern();
void bitmaptabelleerweitern();
void metafiletabelleerweitern();

// Takes memory ahead for about `eintraege` more entries, as many of them
// lines, before a large drawing is read: the per-entry arrays and the line
// table then grow without moving their contents (and without holding old and
// new arrays at once). What the system refuses is left to the ordinary growth.
void objektspeichervorhalten(int32_t eintraege);

// Resets the store after the drawing was cleared: the per-entry arrays and
// the record tables at their first capacities, all zero and empty. Arrays and
// tables still at their first capacity keep their memory and clear only what
// was used, so that resetting a small drawing costs little.
void objektspeicherzuruecksetzen();

// The adding protocol shared by every adder: finds the first free slot of
// `tabelle` from `start` on (growing the table with `erweitern` while needed),
// places a new entry of kind `art` at Objektanzahl+1 (moving the entries above
// up when Objektanzahl < Eintraganzahl), stores `satz` in the slot and sets
// Objektindex and Geaendert. Returns the slot, or 0 when an allocation failed
// (the emergency save has run then and `satz` is disposed of).
template <class T>
int32_t eintraganlegen(Satztabelle<T>& tabelle, void (*erweitern)(), int32_t start, uint8_t art, T* satz);

// A new, empty record for an adder. A failed allocation ends in the emergency
// save, as a failed growth of the tables does, and gives nullptr (which
// eintraganlegen answers with 0).
template <class T>
T* satzholen();

// Start slot of the line and arc adders: the slot of the entry before the last
// one when that entry is of kind `art`, else 1.
int32_t suchstart(uint8_t art);

// Makes room for a new entry at Objektanzahl+1 (moving the entries above it
// up) and returns its number, or 0 when the arrays could not grow.
int32_t eintragplatzieren();

}  // namespace kv::core

#include "core/objektspeicher_impl.h"
