#include "platform/grossspeicher.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <set>
#include <vector>

namespace grossspeicher {

using namespace kv::platform;

// Every size class: small blocks from the heap, middle ones cut from shared
// huge pages, large ones from the system. Blocks held at once never overlap,
// and each keeps what was written into it.
TEST(Grossspeicher, BloeckeAllerGroessenUeberlappenNichtUndBehaltenIhrenInhalt) {
  const std::vector<size_t> groessen = {1,          1000,           32767,     32768,      65536,
                                        65537,      300000,         524289,    1048576,    Grossseite - 65536,
                                        Grossseite - 65535, Grossseite - 1, Grossseite, Grossseite + 1, 5 * Grossseite + 17};
  struct Block {
    uint8_t* p;
    size_t n;
  };
  std::vector<Block> bloecke;
  for (int runde = 0; runde < 3; ++runde)
    for (size_t n : groessen) {
      auto* p = static_cast<uint8_t*>(grossspeicherholen(n));
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u) << n;
      std::memset(p, int(bloecke.size() & 0xFF), n);
      bloecke.push_back({p, n});
    }
  std::vector<std::pair<uintptr_t, uintptr_t>> bereiche;
  for (size_t k = 0; k < bloecke.size(); ++k) {
    const Block& b = bloecke[k];
    EXPECT_EQ(b.p[0], uint8_t(k & 0xFF));
    EXPECT_EQ(b.p[b.n - 1], uint8_t(k & 0xFF));
    bereiche.emplace_back(reinterpret_cast<uintptr_t>(b.p), reinterpret_cast<uintptr_t>(b.p) + b.n);
  }
  std::sort(bereiche.begin(), bereiche.end());
  for (size_t k = 1; k < bereiche.size(); ++k) EXPECT_LE(bereiche[k - 1].second, bereiche[k].first);
  for (const Block& b : bloecke) grossspeicherfreigeben(b.p, b.n);
}

// A given-back middle block is given out again to the next block of its
// size, so that a drawing emptied and filled again takes no new memory.
TEST(Grossspeicher, MittlererBlockWirdWiederverwendet) {
#if defined(KV_ADRESSPRUEFUNG)
  GTEST_SKIP() << "under the address checker every block is on its own";
#else
  void* a = grossspeicherholen(200000);
  grossspeicherfreigeben(a, 200000);
  void* b = grossspeicherholen(200000);
  EXPECT_EQ(a, b);
  grossspeicherfreigeben(b, 200000);
  void* gross = grossspeicherholen(3 * Grossseite);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(gross) % Grossseite, 0u);
  grossspeicherfreigeben(gross, 3 * Grossseite);
#endif
}

// A vector growing from a few elements to millions passes every size class
// and keeps its elements.
TEST(Grossspeicher, FeldWaechstDurchAlleKlassen) {
  Grossfeld<int32_t> feld;
  for (int32_t k = 0; k < 3000000; ++k) feld.push_back(k);
  int64_t summe = std::accumulate(feld.begin(), feld.end(), int64_t(0));
  EXPECT_EQ(summe, int64_t(3000000) * 2999999 / 2);
  feld.resize(10);
  feld.shrink_to_fit();
  EXPECT_EQ(feld[9], 9);
  Grossfeld<uint8_t> kopie(5000000, 7);
  Grossfeld<uint8_t> zweite = kopie;
  EXPECT_EQ(zweite, kopie);
}

// Middle blocks of every size, many megabytes of them, as a large drawing
// takes them while its pages are mapped ahead by the helper thread: each
// keeps what was written into it, also when written at once after taking.
// A process forked meanwhile (as the benchmarks and death tests do) goes on
// taking blocks and is not held by a lock of the thread it lacks.
void bloeckeFuellenUndPruefen(size_t Megabytes, uint8_t Saat) {
  struct Block {
    uint8_t* p;
    size_t n;
  };
  std::vector<Block> bloecke;
  size_t summe = 0;
  for (size_t k = 0; summe < (Megabytes << 20); ++k) {
    const size_t n = 32768 + (k * 40503) % (Grossseite - 2 * 65536);
    auto* p = static_cast<uint8_t*>(grossspeicherholen(n));
    for (size_t i = 0; i < n; i += 4096) p[i] = uint8_t(Saat + k + i / 4096);
    p[n - 1] = uint8_t(Saat + k);
    bloecke.push_back({p, n});
    summe += n;
  }
  for (size_t k = 0; k < bloecke.size(); ++k) {
    const Block& b = bloecke[k];
    for (size_t i = 0; i < b.n; i += 4096) ASSERT_EQ(b.p[i], uint8_t(Saat + k + i / 4096)) << k << " " << i;
    ASSERT_EQ(b.p[b.n - 1], uint8_t(Saat + k)) << k;
  }
  for (const Block& b : bloecke) grossspeicherfreigeben(b.p, b.n);
}

TEST(Grossspeicher, VorausGelegteSeitenBehaltenDenInhaltAuchNachEinerGabelung) {
  bloeckeFuellenUndPruefen(48, 1);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    ::alarm(60);  // a child held by a lock ends instead of hanging the test
    bloeckeFuellenUndPruefen(32, 2);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  bloeckeFuellenUndPruefen(32, 3);
  int stand = 0;
  ASSERT_EQ(::waitpid(kind, &stand, 0), kind);
  EXPECT_TRUE(WIFEXITED(stand)) << "the forked process did not end by itself";
  EXPECT_EQ(WEXITSTATUS(stand), 0);
}

}  // namespace grossspeicher
