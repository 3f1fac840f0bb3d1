#pragma once
// Storage for the many small records of one kind (a drawing holds up to
// millions of lines, and the undo copy doubles them): records come from
// large chunks of memory and go back to a free list of their kind, which
// gives them out again first, so that making and dropping them costs no
// general allocation and the records of a drawing lie close together. A
// chunk is taken from the system in one piece (in huge pages where the
// system offers them) and its pages are touched only as its records are
// given out, so that a new drawing pays few page faults and a small one
// little memory. Chunks stay with the program for the next records (also at
// the end of the program, when the system takes them back). Each thread
// keeps its own list. Under the address checker every record is allocated on
// its own, so that misuse is still found.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/grossspeicher.h"

namespace kv::core {

// A chunk of `groesse` bytes (a multiple of Satzblockgroesse) for record
// storage, aligned to Satzblockgroesse, not initialised; throws
// std::bad_alloc. Chunks are never given back.
void* satzblockholen(std::size_t groesse);
inline constexpr std::size_t Satzblockgroesse = std::size_t(2) << 20;  // one huge page

template <std::size_t Groesse, std::size_t Ausrichtung = alignof(std::max_align_t)>
class Satzpool {
 public:
  static void* holen() {
#if defined(KV_ADRESSPRUEFUNG)
    return ::operator new(Groesse);
#else
    Liste& l = liste();
    if (l.anzahl) {
      // given-back records lie spread over the memory: their places are kept
      // in a row, so that the records a few ahead are asked for now and
      // taking many in a row does not wait on each in turn
      if (l.anzahl > Vorlauf) __builtin_prefetch(l.stapel[l.anzahl - 1 - Vorlauf], 1);
      return l.stapel[--l.anzahl];
    }
    if (Knoten* k = l.frei) {
      l.frei = k->naechster;
      return k;
    }
    if (l.naechster == l.ende) blockanlegen(l);
    void* p = l.naechster;
    l.naechster += Platz;
    return p;
#endif
  }
  static void zurueckgeben(void* p) noexcept {
    if (!p) return;
#if defined(KV_ADRESSPRUEFUNG)
    ::operator delete(p);
#else
    Liste& l = liste();
    if (l.anzahl < l.platz || stapelwachsen(l)) {
      l.stapel[l.anzahl++] = p;
      return;
    }
    // no memory for a longer row: the record keeps the link itself
    Knoten* k = static_cast<Knoten*>(p);
    k->naechster = l.frei;
    l.frei = k;
#endif
  }

 private:
  struct Knoten {
    Knoten* naechster;
  };
  static_assert(Groesse >= sizeof(Knoten));
  static_assert(Ausrichtung <= Satzblockgroesse);
  // a free record holds the link to the next one
  static constexpr std::size_t Schritt = Ausrichtung < alignof(Knoten) ? alignof(Knoten) : Ausrichtung;
  static constexpr std::size_t Platz = (Groesse + Schritt - 1) / Schritt * Schritt;
  // Chunks grow from one huge page to 16, so that a small drawing takes
  // little and a large one few chunks.
  static constexpr std::size_t Kleinsterblock = Satzblockgroesse;
  static constexpr std::size_t Groessterblock = 16 * Satzblockgroesse;
  // Nothing to destroy: records may still be given back while the program ends.
  // Records given back are given out again last first, from the row of
  // their places; only when the row cannot grow do they link themselves.
  struct Liste {
    void** stapel;        // places of records given back
    std::size_t anzahl;   // how many of them
    std::size_t platz;    // room in the row
    Knoten* frei;         // records given back beyond the row
    char* naechster;      // the next never used record of the newest chunk
    char* ende;           // where no whole record fits any more
    std::size_t naechstegroesse;
  };
  // how many records ahead a record given out again is asked for
  static constexpr std::size_t Vorlauf = 8;
  static Liste& liste() {
    thread_local Liste l{nullptr, 0, 0, nullptr, nullptr, nullptr, Kleinsterblock};
    return l;
  }
  static bool stapelwachsen(Liste& l) noexcept {
    const std::size_t neu = l.platz ? 2 * l.platz : 4096;
    void** s = static_cast<void**>(std::malloc(neu * sizeof(void*)));
    if (!s) return false;
    if (l.anzahl) std::memcpy(s, l.stapel, l.anzahl * sizeof(void*));
    std::free(l.stapel);
    l.stapel = s;
    l.platz = neu;
    return true;
  }
  static void blockanlegen(Liste& l) {
    const std::size_t groesse = l.naechstegroesse;
    char* b = static_cast<char*>(satzblockholen(groesse));
    l.naechster = b;
    l.ende = b + groesse / Platz * Platz;
    if (l.naechstegroesse < Groessterblock) l.naechstegroesse *= 2;
  }
};

}  // namespace kv::core

// In a record's class: its objects come from the pool of its size and
// alignment, packed without gaps (a line record takes 72 bytes, not 80).
#define KV_SATZPOOL(Typ)                                                                         \
  static void* operator new(std::size_t n) {                                                     \
    return n == sizeof(Typ) ? ::kv::core::Satzpool<sizeof(Typ), alignof(Typ)>::holen()          \
                            : ::operator new(n);                                                 \
  }                                                                                              \
  static void operator delete(void* p, std::size_t n) noexcept {                                 \
    if (n == sizeof(Typ))                                                                        \
      ::kv::core::Satzpool<sizeof(Typ), alignof(Typ)>::zurueckgeben(p);                          \
    else                                                                                         \
      ::operator delete(p);                                                                      \
  }
