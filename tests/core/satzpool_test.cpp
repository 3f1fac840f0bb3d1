#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "core/linien.h"

using kv::core::tliniendaten;

// Records from the pool are aligned for their kind, distinct while alive, keep their values
// and are given out again after they were freed.
TEST(Satzpool, LinienSaetzeAusDemPool) {
  std::vector<tliniendaten*> saetze;
  std::set<tliniendaten*> adressen;
  for (int k = 0; k < 40000; ++k) {  // more than the first chunk
    auto* s = new tliniendaten;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(s) % alignof(tliniendaten), 0u);
    s->x1 = k;
    s->linienart = int16_t(k % 100);
    saetze.push_back(s);
    adressen.insert(s);
  }
  EXPECT_EQ(adressen.size(), saetze.size());
  for (int k = 0; k < 40000; ++k) {
    EXPECT_EQ(saetze[k]->x1, k);
    EXPECT_EQ(saetze[k]->linienart, k % 100);
  }
  for (auto* s : saetze) delete s;
  auto* wieder = new tliniendaten{};
  EXPECT_EQ(adressen.count(wieder), 1u);
  EXPECT_EQ(wieder->x1, 0);  // value-initialised as ever
  delete wieder;
}
