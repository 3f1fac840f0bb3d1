#pragma once
// What the dimension routines share: the terminator of dimension lines, the
// value text built from a measured value, the fonts and text colours of the
// text groups, the pixel sizes and pens derived from the current-dimension
// settings (loaded by holebemassung). The routines themselves live in
// linearbemassung, masspfeile, winkelbemassung and kotenbemassung.
#include <cstdint>
#include <string>

#include "platform/canvas.h"

namespace kv::render {

// One terminator at (x, y): 0 arrow (tip at the point, body of length
// `groesse` in direction `winkel`, half as wide), 1 slash, 2 circle of
// diameter `groesse`, anything else nothing. The caller sets pen and brush
// colour first; `gefuellt` 1 fills arrow and circle.
void massbegrenzungzeichnen(platform::Canvas& leinwand, uint8_t art, uint8_t gefuellt, float groesse, float winkel,
                            int32_t x, int32_t y);

}  // namespace kv::render

// Pieces shared by the dimension routines only.
namespace kv::render::mass {

struct Vektor {
  double x = 0, y = 0;
};
inline Vektor operator+(Vektor a, Vektor b) { return {a.x + b.x, a.y + b.y}; }
inline Vektor operator-(Vektor a, Vektor b) { return {a.x - b.x, a.y - b.y}; }
inline Vektor operator*(Vektor a, double k) { return {a.x * k, a.y * k}; }
inline Vektor operator*(double k, Vektor a) { return {a.x * k, a.y * k}; }
inline Vektor vektor(platform::Point p) { return {double(p.x), double(p.y)}; }

// Whole pixels, halves to even; NaN gives 0, huge values are held.
int32_t runden(double wert);
inline platform::Point punkt(Vektor v) { return {runden(v.x), runden(v.y)}; }
inline platform::Point punkt(double x, double y) { return {runden(x), runden(y)}; }

// Unit vector of direction `winkel` (degrees) on the screen: (cos, -sin).
Vektor richtung(double winkel);
// Direction angle from a to b in [0, 360) as seen on the screen; 0 for equal
// points. (The plain angle: no ellipse scaling of the drawing tools.)
double richtungswinkel(Vektor a, Vektor b);
double abstand(Vektor a, Vektor b);

// The colour of the dimension: white during the blink phase.
int32_t blinkfarbe(int32_t farbe);

// Sizes in pixels (sign kept) and pen widths of the current dimension.
struct Masspixel {
  float A = 0;   // terminator size
  float UM = 0;  // overshoot of the dimension line
  float UH = 0;  // overshoot of the extension lines
  float LH = 0;  // length of the extension lines (negative: to the measured point)
  int32_t wM = 1, wH = 1, wB = 1;  // dimension, extension and terminator pen
};
Masspixel masspixel(uint8_t stift, double zoom);
// round(Stiftbreite[stift] / zoom), 1 while pens are not shown.
int32_t stiftbreitegerundet(uint8_t stift, double zoom);

// Before terminators: pen width of the terminator pen (pens shown), or its
// pen colour (pens not shown, outside the blink phase); brush colour.
void begrenzungsstiftsetzen(platform::Canvas& leinwand, int32_t farbe, int32_t wB);

// A plain stroke from a to b with the current pen (last pixel left out).
void strich(platform::Canvas& leinwand, platform::Point a, platform::Point b);
// A line of the dimension: styled through the line renderer with `stift`
// when Masslinienstil2 is above 1, else plain.
void masslinie(platform::Canvas& leinwand, uint8_t stift, platform::Point a, platform::Point b, int32_t farbe);

// ------------------------------------------------------------------ texts

// A value in display units as a fixed-point count (value * 10000).
int64_t festkomma(double wert);
// The number text of a fixed-point count with `stellen` decimals: shortest
// form with Keinenullen2, else fixed with "."; imperial units without
// decimal display through laengebruchtext when `bruch` is set.
std::string zahltext(int64_t n, uint8_t stellen, bool bruch);
// The number of a prepared value text (the user's separator, or ".");
// raises core::Konvertierungsfehler for anything else.
double zahlaustext(const std::string& text);
// The decimal separator of a number text made the system's.
void trennzeichenanpassen(std::string& text);
// Masszahlformat above 4: centimetres (format - 5, Masseinheit 2,
// Einheitenfaktor 0.1).
void zentimeterumstellen();
// Prefixes in front of the number: "~", "R" (radius), "D" and "Ø"
// (diameter), "M" (with `mitm`), Vortext2 and a blank.
std::string praefixe(const std::string& text, bool radius, bool durchmesser, bool mitm);
// "º" and the after-text of the angle types.
std::string winkelzusatz(std::string text);
// The after-text: unit (when shown and not architect's) and Nachtext2.
std::string nachtextbilden();
// Drawn only when neither empty nor a lone blank.
inline bool nachtextzeigen(const std::string& t) { return !t.empty() && t != " "; }

// A single upper tolerance gets "±" with Toleranzplusminus (changes it).
void toleranzregel();
// The upper tolerance is raised: two lines, or one without Toleranznichthoch.
bool toleranzhochgestellt();

// Colour of the value text: the edit colour for edited numbers (not on
// printer and print band unless Editfarbedrucken), else `farbe`. `linear`
// adds the two conditions of the linear types (greyed, opening heights).
int32_t masstextfarbe(const platform::Canvas& leinwand, int32_t farbe, bool linear, uint8_t art);

// Pixel height of a dimension font: mm * 1.38 / zoom rounded, at least 1.
int32_t schriftpixelhoehe(float mm, double zoom);

// One text group: its font (face Massschriftart2, style Masstextstil,
// turned by `winkel` degrees) selected for the group's lifetime, the
// background by style bit 16; afterwards the previous font again, the
// font deleted and the brush solid.
class Masstextgruppe {
 public:
  Masstextgruppe(platform::Canvas& leinwand, float hoehemm, double zoom, double winkel);
  ~Masstextgruppe();
  Masstextgruppe(const Masstextgruppe&) = delete;
  Masstextgruppe& operator=(const Masstextgruppe&) = delete;

  int32_t pixelhoehe() const { return pixelhoehe_; }
  // Taller than 3 pixels (the texts that are left out otherwise).
  bool lesbar() const { return pixelhoehe_ > 3; }
  int32_t breite(const std::string& text) const;
  int32_t hoehe(const std::string& text) const;
  // The text with its top-left corner at p in colour `farbe`.
  void ausgeben(platform::Point p, const std::string& text, int32_t farbe);

 private:
  platform::Canvas& leinwand_;
  int32_t pixelhoehe_ = 1;
  platform::FontHandle schrift_ = 0;
  platform::FontHandle alt_ = 0;
};

}  // namespace kv::render::mass
