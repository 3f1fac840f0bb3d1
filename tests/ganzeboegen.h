#pragma once
// Whole circles and ellipses from any start, as turns, scales and mirrors of
// a circle leave their angles (the end a float step beside start + 360), and
// arcs close to a turn that are not whole: what each comes back as once a
// file format has carried it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <vector>

#include "core/kurven.h"
#include "core/objektspeicher.h"

namespace kv::test {

struct Ganzerbogen {
  float von, bis, drehung;
  bool ganz;  // a whole turn, to come back with a sweep of exactly 360
};

inline constexpr Ganzerbogen Ganzeboegen[] = {
    {331.162323f, 691.162354f, 0, true},    // the end a float step beyond start + 360
    {331.162323f, 691.162354f, 30, true},   // the same turned
    {208.837677f, 568.837646f, 135, true},  // a float step short of it
    {28.837646f, 388.837677f, 0, true},
    {200.5f, 560.5f, 0, true},              // a turn that floats hold exactly
    {-200.5f, 159.500015f, 60, true},       // from a negative start
    {0, 360, 0, true},
    {331.162323f, 331.2f, 0, false},        // a short arc near the start
    {331.162323f, 691.0f, 15, false},       // just short of a turn
};

// Adds the arcs of the table, ellipses 2 by 1 at a distance of 3 one from the
// next, their angles stored as they stand; centre, radii and places in world units.
template <class Bogenanlegen>
void ganzeboegenanlegen(Bogenanlegen anlegen) {
  int k = 0;
  for (const Ganzerbogen& b : Ganzeboegen) {
    anlegen(100.0 + 3 * k++, 200.0, 2.0, 1.0);
    core::setzebogenwinkel(core::Objektanzahl, b.von, b.bis, b.drehung);
  }
}

// The arcs from entry `ab` on, as read back, against the table: whole ones
// with a sweep of exactly 360 and their start within a float step of the
// end, the others with the angles as written.
inline void ganzeboegenpruefen(int32_t ab, const char* weg) {
  std::vector<int32_t> boegen;
  for (int32_t i = ab; i <= core::Objektanzahl; ++i)
    if (core::holeobjektart(i) == core::artBogen && core::imzeichnungsstand(i)) boegen.push_back(i);
  ASSERT_EQ(boegen.size(), std::size(Ganzeboegen)) << weg;
  for (size_t n = 0; n < boegen.size(); ++n) {
    const Ganzerbogen& b = Ganzeboegen[n];
    double mx, my, rx, ry;
    float s, e, d;
    core::holebogen(boegen[n], mx, my, rx, ry, s, e, d);
    SCOPED_TRACE(::testing::Message() << weg << ": " << std::setprecision(9) << b.von << "° – " << b.bis
                                      << "°, zurück " << s << "° – " << e << "°");
    EXPECT_EQ(d, b.drehung);
    if (b.ganz) {
      const double schritt = double(std::nextafter(std::fabs(b.bis), INFINITY)) - std::fabs(b.bis);
      EXPECT_EQ(double(e) - double(s), 360.0);
      EXPECT_LE(std::fabs(double(s) - b.von), schritt);
    } else {
      EXPECT_EQ(s, b.von);
      EXPECT_EQ(e, b.bis);
    }
  }
}

}  // namespace kv::test
