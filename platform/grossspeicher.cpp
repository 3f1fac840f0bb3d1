#include "platform/grossspeicher.h"

#include <sched.h>
#include <sys/mman.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace kv::platform {

namespace {

// Blocks from this size up to Grossgrenze share huge pages: they are cut
// one after the other, in multiples of 64 KB, from a large reserved address
// range, so that a dozen arrays of a megabyte fill seven huge pages, not twelve.
constexpr std::size_t Mittelgrenze = std::size_t(32) << 10;
constexpr std::size_t Einheit = std::size_t(64) << 10;
constexpr std::size_t Einheiten = Grossseite / Einheit;
// Larger blocks are taken from the system on their own.
constexpr std::size_t Grossgrenze = Grossseite - Einheit;

std::size_t aufgerundet(std::size_t bytes) { return (bytes + Grossseite - 1) & ~(Grossseite - 1); }

[[maybe_unused]] void* systemblock(std::size_t groesse);

// Fresh memory costs its first touch: the system clears each page then,
// and on virtual machines the host may first have to give it. A drawing of
// a hundred thousand shapes touches a few hundred megabytes of blocks one
// after the other, so a second thread maps the next few huge pages of the
// shared range while the reader fills the current one. Only past the first
// megabytes, so that small work never starts the thread, and only where the
// process may run on two processors or more; at most Vorlauf bytes are
// mapped before they are asked for. Requests are atomics without a
// lock, so that a process forked while the thread works is not left with a
// held lock (the child merely has no helper).
class Vorbeleger {
 public:
  static constexpr std::size_t Vorlauf = Grossseite;
  static constexpr std::size_t Anlauf = 8 * Grossseite;

  // Asks for [von, bis) to be mapped.
  void erbitten(char* von, char* bis) noexcept {
    if (!gestartet_) {
      gestartet_ = true;
      // with one processor the thread would only take the reader's time
      cpu_set_t kerne;
      CPU_ZERO(&kerne);
      if (::sched_getaffinity(0, sizeof kerne, &kerne) != 0 || CPU_COUNT(&kerne) < 2) ohne_ = true;
      if (ohne_) return;
      try {
        std::thread([this] { arbeiten(); }).detach();
      } catch (...) {
        ohne_ = true;  // no thread: the pages are mapped as they are touched
      }
    }
    if (ohne_) return;
    von_.store(reinterpret_cast<uintptr_t>(von), std::memory_order_relaxed);
    bis_.store(reinterpret_cast<uintptr_t>(bis), std::memory_order_release);
    bis_.notify_one();
  }

 private:
  void arbeiten() noexcept {
    uintptr_t gesehen = 0;
    for (;;) {
      bis_.wait(gesehen, std::memory_order_acquire);
      const uintptr_t bis = bis_.load(std::memory_order_acquire);
      const uintptr_t von = von_.load(std::memory_order_relaxed);
      gesehen = bis;
      if (von < bis) seitenvorbelegen(reinterpret_cast<void*>(von), bis - von);
    }
  }
  bool gestartet_ = false;  // under the blocks' lock
  bool ohne_ = false;       // no helper thread in this process
  std::atomic<uintptr_t> von_{0};
  std::atomic<uintptr_t> bis_{0};
};

// The blocks of middle size. What is given back is given out again (whole
// or split) to the next block that fits and stays with the program.
class Mittelbloecke {
 public:
  void* holen(std::size_t bytes) {
    const std::size_t n = einheiten(bytes);
    std::lock_guard<std::mutex> sperre(m_);
    for (std::size_t k = n; k < Einheiten; ++k)
      if (Frei* f = frei_[k]) {
        frei_[k] = f->naechster;
        if (k > n) ablegen(reinterpret_cast<char*>(f) + n * Einheit, k - n);
        return f;
      }
    if (std::size_t(ende_ - naechster_) < n * Einheit) {
      // a new range: the rest of the old one is given out later as a free block
      for (std::size_t rest = std::size_t(ende_ - naechster_) / Einheit; rest > 0;) {
        const std::size_t stueck = std::min(rest, Einheiten - 1);
        ablegen(naechster_, stueck);
        naechster_ += stueck * Einheit;
        rest -= stueck;
      }
      std::size_t groesse = 0;
      naechster_ = bereichreservieren(groesse);
      ende_ = naechster_ + groesse;
      erbeten_ = naechster_;
    }
    void* p = naechster_;
    naechster_ += n * Einheit;
    gegeben_ += n * Einheit;
    if (gegeben_ >= Vorbeleger::Anlauf && naechster_ + Vorbeleger::Vorlauf / 2 > erbeten_) {
      char* bis = std::min(ende_, naechster_ + Vorbeleger::Vorlauf);
      char* von = std::max(erbeten_, naechster_);
      erbeten_ = bis;
      vorbeleger_.erbitten(von, bis);
    }
    return p;
  }
  void zurueckgeben(void* p, std::size_t bytes) noexcept {
    std::lock_guard<std::mutex> sperre(m_);
    ablegen(static_cast<char*>(p), einheiten(bytes));
  }

 private:
  struct Frei {
    Frei* naechster;
  };
  static std::size_t einheiten(std::size_t bytes) { return (bytes + Einheit - 1) / Einheit; }
  // Address space only: memory is taken as the blocks are touched. Where
  // the system counts address space as memory, smaller ranges are tried.
  static char* bereichreservieren(std::size_t& groesse) {
    for (groesse = std::size_t(1) << 30; groesse >= Grossseite; groesse /= 16) {
      void* m = ::mmap(nullptr, groesse + Grossseite, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (m == MAP_FAILED) continue;
      const uintptr_t anfang = reinterpret_cast<uintptr_t>(m);
      const uintptr_t bereich = (anfang + Grossseite - 1) & ~uintptr_t(Grossseite - 1);
      if (bereich > anfang) ::munmap(m, bereich - anfang);
      const uintptr_t ende = anfang + groesse + Grossseite;
      if (ende > bereich + groesse) ::munmap(reinterpret_cast<void*>(bereich + groesse), ende - (bereich + groesse));
      grossseitenerbitten(reinterpret_cast<void*>(bereich), groesse);
      return reinterpret_cast<char*>(bereich);
    }
    throw std::bad_alloc();
  }
  void ablegen(char* p, std::size_t n) noexcept {
    auto* f = reinterpret_cast<Frei*>(p);
    f->naechster = frei_[n];
    frei_[n] = f;
  }
  std::mutex m_;
  Frei* frei_[Einheiten] = {};  // by size in units, 1 .. Einheiten - 1
  char* naechster_ = nullptr;
  char* ende_ = nullptr;
  char* erbeten_ = nullptr;  // the range is asked to be mapped up to here
  std::size_t gegeben_ = 0;  // bytes ever cut from the ranges
  Vorbeleger vorbeleger_;
};

// Never destroyed: blocks may still be given back while the program ends.
[[maybe_unused]] Mittelbloecke& mittelbloecke() {
  static auto* m = new Mittelbloecke;
  return *m;
}

}  // namespace

void seitenvorbelegen(void* p, std::size_t n) noexcept {
#if defined(MADV_POPULATE_WRITE) && !defined(KV_ADRESSPRUEFUNG)
  constexpr uintptr_t seite = 4096;
  const uintptr_t a = (reinterpret_cast<uintptr_t>(p) + seite - 1) & ~(seite - 1);
  const uintptr_t e = (reinterpret_cast<uintptr_t>(p) + n) & ~(seite - 1);
  if (e > a) ::madvise(reinterpret_cast<void*>(a), e - a, MADV_POPULATE_WRITE);
#else
  (void)p;
  (void)n;
#endif
}

namespace {

// Advice for the whole huge pages inside [p, p + n).
[[maybe_unused]] void grossseitenraten(void* p, std::size_t n, int rat) noexcept {
  const uintptr_t a = (reinterpret_cast<uintptr_t>(p) + Grossseite - 1) & ~uintptr_t(Grossseite - 1);
  const uintptr_t e = (reinterpret_cast<uintptr_t>(p) + n) & ~uintptr_t(Grossseite - 1);
  if (e > a) ::madvise(reinterpret_cast<void*>(a), e - a, rat);
}

}  // namespace

void seitenfreigeben(void* p, std::size_t n) noexcept {
#if defined(MADV_DONTNEED) && !defined(KV_ADRESSPRUEFUNG)
  // Whole huge pages only: a part of one would split it.
  grossseitenraten(p, n, MADV_DONTNEED);
#else
  (void)p;
  (void)n;
#endif
}

void speicherzurueckgeben() noexcept {
#if defined(__GLIBC__) && !defined(KV_ADRESSPRUEFUNG)
  ::malloc_trim(0);
#endif
}

void grossseitenerbitten(void* p, std::size_t n) noexcept {
#if defined(MADV_HUGEPAGE)
  grossseitenraten(p, n, MADV_HUGEPAGE);
#else
  (void)p;
  (void)n;
#endif
}

void* grossspeicherholen(std::size_t bytes) {
#if defined(KV_ADRESSPRUEFUNG)
  // under the address checker every block stays on the checked heap
  return ::operator new(bytes);
#else
  if (bytes < Mittelgrenze) return ::operator new(bytes);
  if (bytes <= Grossgrenze) return mittelbloecke().holen(bytes);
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
#if defined(KV_ADRESSPRUEFUNG)
  ::operator delete(p);
#else
  if (bytes < Mittelgrenze) ::operator delete(p);
  else if (bytes <= Grossgrenze) mittelbloecke().zurueckgeben(p, bytes);
  else ::munmap(p, aufgerundet(bytes));
#endif
}

}  // namespace kv::platform
