#pragma once
// Pictures and paint boxes of macro dialogs: picture files named by macros,
// the paint section (BEGINPAINT ... ENDPAINT) and the paint boxes' display
// lists. A paint box keeps its pixels and, for the window and the tests, the
// list of what was painted into it in box coordinates.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"

namespace kv::macro {

struct Dialogelement;

// One painting step of a paint box, in box pixels (y downward).
struct Malbefehl {
  enum class Art : uint8_t { fuellen, linie, polygon, ellipse, text };
  Art art = Art::linie;
  std::vector<platform::Point> punkte;  // fuellen, ellipse: two corners
  platform::Color stift = platform::clBlack;
  platform::Color pinsel = platform::clWhite;
  std::string text;
  bool operator==(const Malbefehl&) const = default;
};

// The paint section: first and last entry of the objects painted in it. The
// first entry is the renderer's start entry, so repaints during the section
// show only its objects.
inline int32_t& Malbeginn = render::Makrozeichenstart;
inline int32_t Malende = 0;
// 1 from BEGINPAINT to ENDPAINT (or the next full repaint): the new objects
// are not drawn on the drawing area one by one.
inline uint8_t Malmodus = 0;

// The file a macro means by `name` in `ordner`, when it lies inside the macro
// folder or the program folder; empty for names that climb out of them.
// Backslashes count as folder separators. `angezeigt` is the full name for
// messages either way.
std::string makrobilddatei(const std::string& ordner, const std::string& name, std::string& angezeigt);

// PICTURE: a bare name (no ":" and no "\") lies in the program folder, any
// other name is taken as it stands.
std::string bildbefehldatei(const std::string& name, std::string& angezeigt);

// Loads a picture into the element; false when the file cannot be read.
bool elementbildladen(Dialogelement& e, const std::string& datei);

// A canvas over the paint box's pixels that also records what is drawn.
class Malleinwand : public platform::RasterCanvas {
 public:
  Malleinwand(platform::Image& bild, std::vector<Malbefehl>& liste);
  void lineTo(int32_t x, int32_t y) override;
  void polyline(const platform::Point* punkte, int32_t anzahl) override;
  void polyPolyline(const platform::Point* punkte, const int32_t* anzahlen, int32_t linien) override;
  void polygon(const platform::Point* punkte, int32_t anzahl) override;
  void polyPolygon(const platform::Point* punkte, const int32_t* anzahlen, int32_t polygone) override;
  void rectangle(int32_t links, int32_t oben, int32_t rechts, int32_t unten) override;
  void ellipse(int32_t links, int32_t oben, int32_t rechts, int32_t unten) override;
  void fillRect(const platform::Rect& r, const platform::Brush& pinsel) override;
  void extTextOut(int32_t x, int32_t y, uint32_t optionen, const platform::Rect* rect, const std::string& text,
                  const int32_t* vorschuebe) override;

 private:
  void aufnehmen(Malbefehl::Art art, std::vector<platform::Point> punkte, std::string text = {});
  std::vector<Malbefehl>& liste_;
};

// Fills paint box `e` white (white solid brush, white pen) over its whole size.
void malflaecheleeren(Dialogelement& e);

// Draws entry `text` of an image list box into rectangle r: the highlight
// colour behind the selected entry, the button face behind the others, and
// the bitmap file the entry names in the macro folder 6 pixels from the
// rectangle's corner (nothing when it is missing or unreadable).
void bildlisteneintragzeichnen(platform::Canvas& leinwand, const platform::Rect& r, const std::string& text,
                               bool ausgewaehlt);

// The zoom (world units per pixel) that fits the bounds enlarged by one unit
// on every side into a box of w x h pixels.
double malzoom(double links, double unten, double rechts, double oben, int32_t w, int32_t h);

}  // namespace kv::macro
