#pragma once
// The vectoriser: the marked bitmap is analysed, turned into direction
// vectors, the vectors are merged and transferred as line objects.
//
// The computing core (counting, the two extractors, the merge passes) works
// on a plain image and a vector list, so that it runs without the object
// store; progress goes through the progress window's hooks (bitmapstatus())
// and an abort request is read from global::Abbruchwunsch.
#include <cstdint>
#include <functional>
#include <string>
#include <string>
#include <vector>

#include "platform/image.h"

namespace kv::raster {

// A straight run of pixels of one colour. Pixel columns and rows count from
// 0 at the top left; coordinates are kept in 32 bits so that images wider or
// higher than 65535 pixels keep their places.
struct Vektor {
  int32_t startx = 0, starty = 0;
  int32_t endx = 0, endy = 0;
  uint8_t richtung = 0;  // 1 horizontal, 2 vertical, 3 falling (x and y grow), 4 rising-left (x falls, y grows)
  int32_t laenge = 0;    // whole part of the distance of the end pixels; 0 from the area extractor
  int32_t farbe = 0;     // RGB, red in the low byte
  uint8_t geloescht = 0;  // merged into another vector
};
using Vektorliste = std::vector<Vektor>;

// What the vectoriser shows on the main window; the main window fills these
// at start-up, without it nothing is shown.
struct Vektorisiererdienste {
  std::function<void(const std::string& text, bool sichtbar)> statustext;  // the status bar's text
  // The status bar's gauge; while it is shown this also processes pending messages.
  std::function<void(int32_t prozent, bool sichtbar)> fortschrittsanzeige;
  std::function<void(const std::string& text, bool sichtbar)> label16;     // the label beside the gauge
  std::function<void(bool an)> zeitgeber;  // Timer1, Timer2 and Timer6 on or off
  std::function<void(int32_t cursor)> zeichenflaechencursor;  // platform::CursorId
  std::function<void()> zeichenflaecheneuzeichnen;
};
Vektorisiererdienste& vektorisiererdienste();

// --- the computing core ---------------------------------------------------

// Two colours are alike when red, green and blue each differ by at most 23.
bool farbenaehnlich(uint32_t c1, uint32_t c2);
// The sum of the absolute differences of red, green and blue.
int32_t farbabstand(uint32_t c1, uint32_t c2);

// Counts the pixels that are not white, row by row with progress; stops after
// the row in which Abbruchwunsch became set and returns -1 then.
int64_t nichtweissepixelzaehlen(const platform::Image& bild);
// More than a quarter of the pixels coloured: the image is vectorised as an area.
bool flaechenbild(int64_t nichtweiss, const platform::Image& bild);

// Line-art extraction: every pixel not yet covered starts the longest straight
// run of its colour (rows and columns from 1 on). Replaces the list.
void linienvektorenerzeugen(const platform::Image& bild, Vektorliste& liste);
// Area extraction: smoothing, horizontal runs, then vertical runs of alike
// colours (rows and columns from 2 on); stops after the row in which
// Abbruchwunsch became set, keeping what it found. Replaces the list.
void flaechenvektorenerzeugen(const platform::Image& bild, Vektorliste& liste);

// The count of the vectors made so far, as the progress shows it.
std::string vektorenanzahl(int64_t vektoren);

// The eight merge passes over the list; returns the number of vectors merged
// into others. The
// first pass clears Abbruchwunsch, an abort ends the passes early.
int32_t vektorphasen(Vektorliste& liste);

// --- with the object store -------------------------------------------------

// Turns the vectors that are not merged into lines of one new undo step,
// placed and scaled by the placement of bitmap entry `bitmap`; empties the
// list. Returns the number of lines made.
int32_t vektorenuebertragen(Vektorliste& liste, int32_t bitmap);
// The merge passes, then the transfer onto markierteBitmap.
void vektorenoptimieren(Vektorliste& liste);

// The two extractors on markierteBitmap, each ending with vektorenoptimieren.
void bitmaplinienvektorisieren();
void bitmapflaechenvektorisieren();

// "In &Vektoren umwandeln" on the marked bitmap.
void bitmapanalysieren();

}  // namespace kv::raster
