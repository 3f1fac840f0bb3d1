#include "core/satzpool.h"

#include <cstdlib>

#include <sys/mman.h>

namespace kv::core {

void* satzblockholen(std::size_t groesse) {
  groesse = (groesse + Satzblockgroesse - 1) / Satzblockgroesse * Satzblockgroesse;
  void* p = std::aligned_alloc(Satzblockgroesse, groesse);
  if (!p) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
  // A hint: one page fault per huge page instead of one per small page.
  ::madvise(p, groesse, MADV_HUGEPAGE);
#endif
  return p;
}

}  // namespace kv::core
