#pragma once
// Shared set-up of the undo and transform benchmarks.
#include <cstdint>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "tests/testzeichnung.h"

namespace kv::bench {

// A drawing of n lines (k,0)-(k+1,1) created in a fresh undo step, with an
// undo depth of 50 and no tool active; `jedelinie(k)` is called right after
// line k is added (it is then the last entry).
template <class Jedelinie>
void linienimundoschritt(int32_t n, Jedelinie jedelinie) {
  using namespace kv::core;
  kv::test::leerezeichnung();
  undozuruecksetzen();
  kv::global::Undotiefe = 50;
  kv::global::Funktionscode = 0;
  undoschrittanlegen();
  for (int32_t k = 0; k < n; ++k) {
    linieanlegen(0, 0, k, 0, k + 1, 1, 0);
    setzeerstellstempel(Objektanzahl, Undoschritt);
    setzesicherungsstempel(Objektanzahl, 0);
    jedelinie(k);
  }
}

}  // namespace kv::bench
