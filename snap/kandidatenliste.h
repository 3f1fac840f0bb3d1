#pragma once
// The entries a snap search may take points from, as a list: the candidate
// pass over the store writes every entry's candidate byte and, beside it,
// the numbers of the entries whose byte it set to 1, in entry order. While
// the search runs, its later passes walk this list instead of the whole
// store (a byte those passes set back to 0 is still read). Outside a search
// the list is not valid and the passes walk the store.
#include <cstdint>
#include <vector>

namespace kv::snap {

struct Fangkandidaten {
  std::vector<int32_t> eintraege;
  bool gueltig = false;
};

inline Fangkandidaten& fangkandidaten() {
  static Fangkandidaten liste;
  return liste;
}

// Marks the list valid for the lifetime of the guard.
class Fangkandidatengueltig {
 public:
  Fangkandidatengueltig() { fangkandidaten().gueltig = true; }
  ~Fangkandidatengueltig() { fangkandidaten().gueltig = false; }
  Fangkandidatengueltig(const Fangkandidatengueltig&) = delete;
  Fangkandidatengueltig& operator=(const Fangkandidatengueltig&) = delete;
};

}  // namespace kv::snap
