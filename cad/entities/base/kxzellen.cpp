#include "cad/entities/base/kxzellen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <mutex>
#include <thread>
#include <new>

#include "platform/grossspeicher.h"

namespace kv::cad {

namespace {

// Cells are sized to 8 bytes, so that a line of 120 bytes takes 120. A cell
// lies on 16 bytes when its size is a multiple of 16 (the head is), as an
// object that needs 16 has such a size; on 8 otherwise. Above 512 bytes
// cells grow by 64 bytes, so that a few dozen sizes cover blocks up to 4 KB.
constexpr std::size_t Schritt = 8;
constexpr std::size_t KleinGrenze = 512;
constexpr std::size_t GrosserSchritt = 64;
static_assert(ZellenGroesstesObjekt > KleinGrenze && (ZellenGroesstesObjekt - KleinGrenze) % GrosserSchritt == 0);

[[maybe_unused]] std::size_t klasseVon(std::size_t Bytes) {
  if (Bytes <= KleinGrenze) return (Bytes + Schritt - 1) / Schritt;
  return KleinGrenze / Schritt + (Bytes - KleinGrenze + GrosserSchritt - 1) / GrosserSchritt;
}

[[maybe_unused]] std::size_t zellenBytes(std::size_t Klasse) {
  if (Klasse <= KleinGrenze / Schritt) return Klasse * Schritt;
  return KleinGrenze + (Klasse - KleinGrenze / Schritt) * GrosserSchritt;
}

#if !defined(KV_ADRESSPRUEFUNG)

constexpr std::size_t PlattenBytes = std::size_t(64) << 10;
constexpr std::size_t Klassen = KleinGrenze / Schritt + (ZellenGroesstesObjekt - KleinGrenze) / GrosserSchritt + 1;

// The head of a slab, at its start; the cells follow it. A slab with a free
// cell is listed in its size's ring of slabs with room.
struct Platte {
  Platte* Vor = nullptr;
  Platte* Nach = nullptr;
  void* Frei = nullptr;    // freed cells, each holding the next
  char* Neu = nullptr;     // the first cell never given out
  char* Ende = nullptr;
  uint32_t Lebend = 0;
  uint32_t Klasse = 0;
  uint32_t Zelle = 0;      // bytes of a cell
  bool Gelistet = false;
};
constexpr std::size_t KopfBytes = (sizeof(Platte) + 15) / 16 * 16;
static_assert(KopfBytes <= 128);

struct Groessenklasse {
  Platte* MitPlatz = nullptr;  // slabs with a free cell, most recently freed into first
  Platte* Reserve = nullptr;   // one empty slab kept
};

// The lock of the slabs: held for the few instructions of taking or giving
// back a cell, and seldom wanted by two threads at once. The system's mutex
// costs a call and more each time, and a drawing takes millions of cells.
class Kurzsperre {
 public:
  void lock() noexcept {
    while (Belegt.test_and_set(std::memory_order_acquire))
      while (Belegt.test(std::memory_order_relaxed)) std::this_thread::yield();
  }
  void unlock() noexcept { Belegt.clear(std::memory_order_release); }

 private:
  std::atomic_flag Belegt = ATOMIC_FLAG_INIT;
};

class Zellen {
 public:
  void* holen(std::size_t k) {
    std::lock_guard<Kurzsperre> sperre(M);
    Groessenklasse& g = G[k];
    Platte* p = g.MitPlatz;
    if (!p) p = neuePlatte(g, k);
    void* z;
    if (p->Frei) {
      z = p->Frei;
      p->Frei = *static_cast<void**>(z);
    } else {
      z = p->Neu;
      p->Neu += p->Zelle;
    }
    ++p->Lebend;
    ++Objekte;
    if (!p->Frei && std::size_t(p->Ende - p->Neu) < p->Zelle) austragen(g, p);
    return z;
  }

  void freigeben(void* z) noexcept {
    auto* p = reinterpret_cast<Platte*>(reinterpret_cast<uintptr_t>(z) & ~uintptr_t(PlattenBytes - 1));
    std::lock_guard<Kurzsperre> sperre(M);
    Groessenklasse& g = G[p->Klasse];
    *static_cast<void**>(z) = p->Frei;
    p->Frei = z;
    --p->Lebend;
    --Objekte;
    if (p->Lebend == 0) {
      if (p->Gelistet) austragen(g, p);
      if (!g.Reserve) {
        g.Reserve = p;
      } else {
        --Platten;
        platform::grossspeicherfreigeben(p, PlattenBytes);
      }
      return;
    }
    if (!p->Gelistet) eintragen(g, p);
  }

  TkxZellenStand stand() {
    std::lock_guard<Kurzsperre> sperre(M);
    return {Objekte, Platten};
  }

 private:
  Platte* neuePlatte(Groessenklasse& g, std::size_t k) {
    Platte* p = g.Reserve;
    if (p) {
      g.Reserve = nullptr;
    } else {
      void* roh = platform::grossspeicherholen(PlattenBytes);
      if (reinterpret_cast<uintptr_t>(roh) & (PlattenBytes - 1)) {
        // the large-array memory cuts blocks of this size on 64 KB bounds
        platform::grossspeicherfreigeben(roh, PlattenBytes);
        throw std::bad_alloc();
      }
      p = static_cast<Platte*>(roh);
      ++Platten;
    }
    *p = Platte{};
    p->Klasse = uint32_t(k);
    p->Zelle = uint32_t(zellenBytes(k));
    p->Neu = reinterpret_cast<char*>(p) + KopfBytes;
    p->Ende = reinterpret_cast<char*>(p) + PlattenBytes;
    eintragen(g, p);
    return p;
  }
  static void eintragen(Groessenklasse& g, Platte* p) noexcept {
    p->Vor = nullptr;
    p->Nach = g.MitPlatz;
    if (g.MitPlatz) g.MitPlatz->Vor = p;
    g.MitPlatz = p;
    p->Gelistet = true;
  }
  static void austragen(Groessenklasse& g, Platte* p) noexcept {
    if (p->Vor) p->Vor->Nach = p->Nach;
    else g.MitPlatz = p->Nach;
    if (p->Nach) p->Nach->Vor = p->Vor;
    p->Vor = p->Nach = nullptr;
    p->Gelistet = false;
  }

  Kurzsperre M;
  Groessenklasse G[Klassen];
  std::size_t Objekte = 0;
  std::size_t Platten = 0;
};

// Never destroyed: entities of static drawings may be freed while the
// program ends.
Zellen& zellen() {
  static auto* z = new Zellen;
  return *z;
}

// The items of lists, apart from the entities so that each count stays
// its own.
Zellen& listenzellen() {
  static auto* z = new Zellen;
  return *z;
}

#endif

}  // namespace

void* ZelleHolen(std::size_t Bytes) {
#if defined(KV_ADRESSPRUEFUNG)
  return ::operator new(Bytes);
#else
  if (Bytes == 0 || Bytes > ZellenGroesstesObjekt) return ::operator new(Bytes);
  return zellen().holen(klasseVon(Bytes));
#endif
}

void ZelleFreigeben(void* P, std::size_t Bytes) noexcept {
  if (!P) return;
#if defined(KV_ADRESSPRUEFUNG)
  ::operator delete(P);
#else
  if (Bytes == 0 || Bytes > ZellenGroesstesObjekt) ::operator delete(P);
  else zellen().freigeben(P);
#endif
}

void* ListenspeicherAendern(void* P, std::size_t Alt, std::size_t Neu) {
  auto heap = [](void* Q, std::size_t N) {
    void* r = std::realloc(Q, N);
    if (!r) throw std::bad_alloc();
    return r;
  };
#if defined(KV_ADRESSPRUEFUNG)
  (void)Alt;
  return heap(P, Neu);
#else
  const bool neuZelle = Neu > 0 && Neu <= ZellenGroesstesObjekt;
  if (!P) return neuZelle ? listenzellen().holen(klasseVon(Neu)) : heap(nullptr, Neu);
  const bool altZelle = Alt > 0 && Alt <= ZellenGroesstesObjekt;
  if (!altZelle && !neuZelle) return heap(P, Neu);
  if (altZelle && neuZelle && klasseVon(Alt) == klasseVon(Neu)) return P;
  void* q = neuZelle ? listenzellen().holen(klasseVon(Neu)) : heap(nullptr, Neu);
  std::memcpy(q, P, std::min(Alt, Neu));
  ListenspeicherFreigeben(P, Alt);
  return q;
#endif
}

void ListenspeicherFreigeben(void* P, std::size_t Bytes) noexcept {
  if (!P) return;
#if defined(KV_ADRESSPRUEFUNG)
  (void)Bytes;
  std::free(P);
#else
  if (Bytes > 0 && Bytes <= ZellenGroesstesObjekt) listenzellen().freigeben(P);
  else std::free(P);
#endif
}

TkxZellenStand ZellenStand() {
#if defined(KV_ADRESSPRUEFUNG)
  return {};
#else
  return zellen().stand();
#endif
}

}  // namespace kv::cad
