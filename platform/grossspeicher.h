#pragma once
// Memory for the program's large arrays (the object store's per-entry arrays
// and record tables, bitmaps, file buffers). Blocks of a megabyte or more
// come straight from the system, aligned to a huge page and marked for huge
// pages, so that filling them costs one page fault per 2 MB instead of one
// per 4 KB (on virtual machines a small-page fault costs microseconds).
// Smaller blocks come from the ordinary heap.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

// Set when the program is built with the address checker (gcc names it one
// way, clang the other): large and pooled memory then stays on the checked
// heap, block by block, so that the checker sees every access.
#if defined(__SANITIZE_ADDRESS__)
#define KV_ADRESSPRUEFUNG 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_ADRESSPRUEFUNG 1
#endif
#endif

namespace kv::platform {

inline constexpr std::size_t Grossseite = std::size_t(2) << 20;  // one huge page

// The start of the huge page that holds p.
inline const char* grossseitenanfang(const char* p) noexcept {
  return p - reinterpret_cast<std::uintptr_t>(p) % Grossseite;
}

// A block of `bytes` bytes, not initialised; throws std::bad_alloc.
void* grossspeicherholen(std::size_t bytes);
// Gives back a block of grossspeicherholen with the size it was asked for.
void grossspeicherfreigeben(void* p, std::size_t bytes) noexcept;
// Asks for huge pages for the whole huge pages inside [p, p + n) of memory
// not yet touched (a hint; ignored where the system has none).
void grossseitenerbitten(void* p, std::size_t n) noexcept;
// Maps the pages of [p, p + n) of memory not yet touched in one go, so that
// filling it costs no page fault per page (a hint; ignored where the system
// cannot).
void seitenvorbelegen(void* p, std::size_t n) noexcept;

// Gives the pages of the whole huge pages inside [p, p + n) back to the
// system while the block stays allocated: what they held is not needed
// again (a later touch finds zeros). Their memory can serve what is filled
// next without the system handing out fresh memory (a hint; ignored where
// the system cannot).
void seitenfreigeben(void* p, std::size_t n) noexcept;

// Gives the free memory of the general heap back to the system (after much
// of it was freed while other memory is in use); a hint.
void speicherzurueckgeben() noexcept;

// Allocator of containers that may grow large.
template <class T>
struct Grossallokator {
  using value_type = T;
  Grossallokator() noexcept = default;
  template <class U>
  Grossallokator(const Grossallokator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(grossspeicherholen(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { grossspeicherfreigeben(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Grossallokator<U>&) const noexcept {
    return true;
  }
};

// A vector that may grow large.
template <class T>
using Grossfeld = std::vector<T, Grossallokator<T>>;

}  // namespace kv::platform
