#pragma once
// Storage for the many small records of one kind (a drawing holds up to
// millions of lines, and the undo copy doubles them): records come from
// blocks of a few thousand and go back to a free list of their kind, so that
// making and dropping them costs no general allocation and the records of a
// drawing lie close together. Blocks stay with the program for the next
// records (also at the end of the program, when the system takes them back).
// Each thread keeps its own list. Under the address checker every record is
// allocated on its own, so that misuse is still found.
#include <cstddef>
#include <new>

namespace kv::core {

template <std::size_t Groesse>
class Satzpool {
 public:
  static void* holen() {
#if defined(__SANITIZE_ADDRESS__)
    return ::operator new(Groesse);
#else
    Liste& l = liste();
    if (!l.frei) blockanlegen(l);
    Knoten* k = l.frei;
    l.frei = k->naechster;
    return k;
#endif
  }
  static void zurueckgeben(void* p) noexcept {
    if (!p) return;
#if defined(__SANITIZE_ADDRESS__)
    ::operator delete(p);
#else
    Liste& l = liste();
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
  static constexpr std::size_t Ausrichtung = alignof(std::max_align_t);
  static constexpr std::size_t Platz = (Groesse + Ausrichtung - 1) / Ausrichtung * Ausrichtung;
  static constexpr std::size_t Blockgroesse = 4096;
  // Nothing to destroy: records may still be given back while the program ends.
  struct Liste {
    Knoten* frei;
  };
  static Liste& liste() {
    thread_local Liste l{nullptr};
    return l;
  }
  static void blockanlegen(Liste& l) {
    char* b = static_cast<char*>(::operator new(Platz * Blockgroesse));
    for (std::size_t k = Blockgroesse; k-- > 0;) {
      Knoten* n = reinterpret_cast<Knoten*>(b + k * Platz);
      n->naechster = l.frei;
      l.frei = n;
    }
  }
};

}  // namespace kv::core

// In a record's class: its objects come from the pool of its size.
#define KV_SATZPOOL(Typ)                                                                         \
  static void* operator new(std::size_t n) {                                                     \
    return n == sizeof(Typ) ? ::kv::core::Satzpool<sizeof(Typ)>::holen() : ::operator new(n);    \
  }                                                                                              \
  static void operator delete(void* p, std::size_t n) noexcept {                                 \
    if (n == sizeof(Typ))                                                                        \
      ::kv::core::Satzpool<sizeof(Typ)>::zurueckgeben(p);                                        \
    else                                                                                         \
      ::operator delete(p);                                                                      \
  }
