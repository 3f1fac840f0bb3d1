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

// Records given back in a scattered order (as an undo clean-up leaves them)
// are given out again last first, however many there are, so that a drawing
// built after the clean-up takes the same places as ever.
TEST(Satzpool, ZurueckgegebeneSaetzeKommenZuletztZuerstWieder) {
  std::vector<tliniendaten*> saetze;
  for (int k = 0; k < 20000; ++k) saetze.push_back(new tliniendaten);
  std::vector<tliniendaten*> zurueck;
  for (int k = 0; k < 20000; ++k) zurueck.push_back(saetze[std::size_t(k) * 7919 % 20000]);
  for (auto* s : zurueck) delete s;
  for (std::size_t k = zurueck.size(); k-- > 0;) {
    auto* s = new tliniendaten{};
    ASSERT_EQ(s, zurueck[k]) << k;
    EXPECT_EQ(s->x1, 0);
  }
  for (auto* s : zurueck) delete s;
}
