#pragma once
// The views every view-dependent test runs through. A user zooms, scrolls,
// gives a layer its own scale and works in metres or inches: a conversion
// that mixes up directions, forgets the origin or the layer scale agrees with
// the right one only at zoom 1, origin 0, scale 1 and millimetres, so that
// view is the last of the table and no fixture's default.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/global.h"

namespace kv::test {

struct Testansicht {
  const char* name;
  double zoom;                   // Zoomfaktor: drawing units per pixel
  int32_t ursprungx, ursprungy;  // world point at the drawing area's top left
  double massstab;               // the active layer's own scale 1 : n
  uint8_t einheit;               // the drawing's display unit (Masseinheit)
  double faktor;                 // its display units per millimetre (Einheitenfaktor)
  std::string_view einheitentext;

  // world coordinates of a pixel of the drawing area, worked out here on
  // their own, not with the program's conversion
  double weltx(double px) const { return px * zoom + ursprungx; }
  double welty(double py) const { return py * zoom + ursprungy; }
};

inline const Testansicht Testansichten[] = {
    {"Zoom 2,5, Ursprung -300/200, 1:50, m", 2.5, -300, 200, 50, 3, 0.001, "m"},
    {"Zoom 0,4, Ursprung 1000/-400, 1:100, cm", 0.4, 1000, -400, 100, 2, 0.1, "cm"},
    {"Zoom 0,05, Ursprung 390/290, 1:1, Inch", 0.05, 390, 290, 1, 5, 0.03937, "Inch"},
    {"Zoom 1, Ursprung 0/0, 1:1, mm", 1, 0, 0, 1, 1, 1, "mm"},
};

// The view fixtures start in: none of zoom 1, origin 0, scale 1, millimetres.
inline const Testansicht& Standardansicht() { return Testansichten[0]; }

inline std::ostream& operator<<(std::ostream& o, const Testansicht& a) { return o << a.name; }

// For parameterised tests: INSTANTIATE_TEST_SUITE_P(Ansichten, X,
// ::testing::ValuesIn(kv::test::Testansichten), kv::test::ansichtsname).
template <class Info>
std::string ansichtsname(const Info& info) {
  return "Ansicht" + std::to_string(info.index);
}

// Puts a view's zoom, origin, scale of the active layer and unit into the
// globals without keeping the old ones: for a drawing emptied again inside
// the scope of an Ansichtsetzen, which puts everything back at its end.
inline void ansichtanwenden(const Testansicht& a) {
  global::Zoomfaktor = a.zoom;
  global::Bildursprungx = a.ursprungx;
  global::Bildursprungy = a.ursprungy;
  global::Planteilmassstab[global::aktuellesPlanteil] = a.massstab;
  global::Masseinheit = a.einheit;
  global::Einheitenfaktor = a.faktor;
  global::Einheitentext = a.einheitentext;
}

// Sets a view as the zoom commands, the layer's scale field and the drawing
// options' unit choice leave it, and puts everything back at the end of the
// scope. The layer is the active one when the view is set.
class Ansichtsetzen {
 public:
  explicit Ansichtsetzen(const Testansicht& a)
      : zoom_(global::Zoomfaktor),
        x_(global::Bildursprungx),
        y_(global::Bildursprungy),
        ebene_(global::aktuellesPlanteil),
        massstab_(global::Planteilmassstab[ebene_]),
        einheit_(global::Masseinheit),
        faktor_(global::Einheitenfaktor),
        text_(global::Einheitentext) {
    global::Zoomfaktor = a.zoom;
    global::Bildursprungx = a.ursprungx;
    global::Bildursprungy = a.ursprungy;
    global::Planteilmassstab[ebene_] = a.massstab;
    global::Masseinheit = a.einheit;
    global::Einheitenfaktor = a.faktor;
    global::Einheitentext = a.einheitentext;
  }
  ~Ansichtsetzen() {
    global::Zoomfaktor = zoom_;
    global::Bildursprungx = x_;
    global::Bildursprungy = y_;
    global::Planteilmassstab[ebene_] = massstab_;
    global::Masseinheit = einheit_;
    global::Einheitenfaktor = faktor_;
    global::Einheitentext = text_;
  }
  Ansichtsetzen(const Ansichtsetzen&) = delete;
  Ansichtsetzen& operator=(const Ansichtsetzen&) = delete;

 private:
  double zoom_;
  int32_t x_, y_;
  std::size_t ebene_;
  double massstab_;
  decltype(global::Masseinheit) einheit_;
  double faktor_;
  std::string text_;
};

// A fixture's view: set anew for each case, put back when the test ends.
struct Ansichtshalter {
  std::optional<Ansichtsetzen> sicht;
  void setzen(const Testansicht& a) {
    sicht.reset();
    sicht.emplace(a);
  }
};

}  // namespace kv::test
