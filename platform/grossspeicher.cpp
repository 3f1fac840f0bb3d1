#include "platform/grossspeicher.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace kv::platform {

namespace {

// From this size on a block is taken from the system on its own.
constexpr std::size_t Grossgrenze = Grossseite / 2;
// Blocks from this size up to Grossgrenze share huge pages: they are cut
// from 2 MB pieces in sizes of powers of two, 64 KB to 1 MB.
constexpr std::size_t Mittelgrenze = std::size_t(32) << 10;
constexpr int Kleinsteklasse = 16, Groesstegklasse = 20;

std::size_t aufgerundet(std::size_t bytes) { return (bytes + Grossseite - 1) & ~(Grossseite - 1); }

[[maybe_unused]] void* systemblock(std::size_t groesse);

// The blocks of middle size. What is given back is given out again to the
// next block of its size and stays with the program.
class Mittelbloecke {
 public:
  void* holen(std::size_t bytes) {
    const int klasse = std::max(Kleinsteklasse, int(std::bit_width(bytes - 1)));
    std::lock_guard<std::mutex> sperre(m_);
    Frei*& frei = frei_[klasse - Kleinsteklasse];
    if (frei) {
      Frei* f = frei;
      frei = f->naechster;
      return f;
    }
    const std::size_t groesse = std::size_t(1) << klasse;
    if (ende_ - naechster_ < std::ptrdiff_t(groesse)) {
      // the rest of the piece goes to the free lists, the largest sizes first
      for (int k = Groesstegklasse; k >= Kleinsteklasse; --k)
        while (ende_ - naechster_ >= std::ptrdiff_t(std::size_t(1) << k)) {
          auto* f = reinterpret_cast<Frei*>(naechster_);
          f->naechster = frei_[k - Kleinsteklasse];
          frei_[k - Kleinsteklasse] = f;
          naechster_ += std::size_t(1) << k;
        }
      naechster_ = static_cast<char*>(systemblock(Grossseite));
      ende_ = naechster_ + Grossseite;
    }
    void* p = naechster_;
    naechster_ += groesse;
    return p;
  }
  void zurueckgeben(void* p, std::size_t bytes) noexcept {
    const int klasse = std::max(Kleinsteklasse, int(std::bit_width(bytes - 1)));
    std::lock_guard<std::mutex> sperre(m_);
    auto* f = static_cast<Frei*>(p);
    f->naechster = frei_[klasse - Kleinsteklasse];
    frei_[klasse - Kleinsteklasse] = f;
  }

 private:
  struct Frei {
    Frei* naechster;
  };
  std::mutex m_;
  Frei* frei_[Groesstegklasse - Kleinsteklasse + 1] = {};
  char* naechster_ = nullptr;
  char* ende_ = nullptr;
};

// Never destroyed: blocks may still be given back while the program ends.
[[maybe_unused]] Mittelbloecke& mittelbloecke() {
  static auto* m = new Mittelbloecke;
  return *m;
}

}  // namespace

void grossseitenerbitten(void* p, std::size_t n) noexcept {
#if defined(MADV_HUGEPAGE)
  const uintptr_t a = (reinterpret_cast<uintptr_t>(p) + Grossseite - 1) & ~uintptr_t(Grossseite - 1);
  const uintptr_t e = (reinterpret_cast<uintptr_t>(p) + n) & ~uintptr_t(Grossseite - 1);
  if (e > a) ::madvise(reinterpret_cast<void*>(a), e - a, MADV_HUGEPAGE);
#else
  (void)p;
  (void)n;
#endif
}

void* grossspeicherholen(std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
  // under the address checker every block stays on the checked heap
  return ::operator new(bytes);
#else
  if (bytes < Mittelgrenze) return ::operator new(bytes);
  if (bytes < Grossgrenze) return mittelbloecke().holen(bytes);
  return systemblock(bytes);
#endif
}

namespace {

void* systemblock(std::size_t bytes) {
  if (bytes > std::size_t(PTRDIFF_MAX) - 2 * Grossseite) throw std::bad_alloc();
  const std::size_t groesse = aufgerundet(bytes);
  // one huge page more, so that the block can start on a huge page
  const std::size_t roh = groesse + Grossseite;
  void* m = ::mmap(nullptr, roh, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t anfang = reinterpret_cast<uintptr_t>(m);
  const uintptr_t block = (anfang + Grossseite - 1) & ~uintptr_t(Grossseite - 1);
  if (block > anfang) ::munmap(m, block - anfang);
  const uintptr_t ende = anfang + roh;
  if (ende > block + groesse) ::munmap(reinterpret_cast<void*>(block + groesse), ende - (block + groesse));
  grossseitenerbitten(reinterpret_cast<void*>(block), groesse);
  return reinterpret_cast<void*>(block);
}

}  // namespace

void grossspeicherfreigeben(void* p, std::size_t bytes) noexcept {
  if (!p) return;
#if defined(__SANITIZE_ADDRESS__)
  ::operator delete(p);
#else
  if (bytes < Mittelgrenze) ::operator delete(p);
  else if (bytes < Grossgrenze) mittelbloecke().zurueckgeben(p, bytes);
  else ::munmap(p, aufgerundet(bytes));
#endif
}

}  // namespace kv::platform
