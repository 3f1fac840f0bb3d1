// Each shape of an SVG drawing holds the outlines and fills it draws itself
// and is culled by the box of what it holds, placed through its transform
// (and through the transform of a use that copies it). A small view of the
// drawing, zoomed and moved so that shapes reach over its edges, shows the
// same pixels as the whole picture drawn at the same zoom.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "cad/readers/svg/svgimage.h"
#include "platform/rastercanvas.h"

namespace c11s_svgformen {

using namespace kv::cad;

// Shapes with transforms of their own, in groups and copied by use, with
// strokes and fills; several lie near the places where the views below end.
const char* const Dokument =
    "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='200' height='200' "
    "viewBox='0 0 200 200'>"
    "<defs><path id='haken' d='M0 0 l12 18 l30 -40' fill='none' stroke='navy' stroke-width='3'/>"
    "<rect id='feld' width='30' height='14' fill='orange' stroke='black'/></defs>"
    "<path d='M10 10 C60 -10 90 60 140 20 S190 70 170 110 Z' fill='#9ecae1' stroke='red' stroke-width='2'/>"
    "<rect x='20' y='60' width='50' height='30' rx='6' transform='rotate(25 45 75)' fill='green' stroke='none'/>"
    "<circle cx='120' cy='120' r='28' transform='scale(1.2 0.7)' fill='none' stroke='purple' stroke-width='4'/>"
    "<ellipse cx='60' cy='160' rx='45' ry='12' transform='skewX(20)' fill='yellow' stroke='black'/>"
    "<g transform='translate(100 140) rotate(-15)'>"
    "<polyline points='0,0 20,25 40,-5 60,30' fill='none' stroke='brown' stroke-width='2'/>"
    "<polygon points='70,0 95,20 75,40' fill='teal'/></g>"
    "<use xlink:href='#haken' x='150' y='60'/>"
    "<use xlink:href='#haken' transform='translate(40 120) scale(1.5) rotate(40)'/>"
    "<use xlink:href='#feld' x='95' y='85' transform='rotate(-30 110 92)'/>"
    "<line x1='5' y1='195' x2='195' y2='130' stroke='gray' stroke-width='2'/>"
    "</svg>";

kv::platform::Image zeichnen(int Breite, int Hoehe, const kv::platform::Rect& Ort) {
  TkxSVGImage bild;
  bild.ProgressEnabled = false;
  std::istringstream in(Dokument);
  bild.LoadFromStream(in);
  kv::platform::Image ziel(Breite, Hoehe);
  kv::platform::RasterCanvas c(ziel);
  bild.Draw(c, Ort);
  return ziel;
}

TEST(SvgFormen, EineTeilansichtZeigtDieFormenWieDasGanzeBild) {
  struct Ansicht {
    int Seite;  // the whole picture's side at this zoom
    int X, Y;   // where the view's corner lies in it
  };
  const Ansicht ansichten[] = {{400, 130, 90}, {400, 230, 250}, {1000, 330, 420}, {1000, 700, 45}};
  constexpr int Breite = 160, Hoehe = 120;
  for (const Ansicht& a : ansichten) {
    SCOPED_TRACE(testing::Message() << a.Seite << " at " << a.X << "," << a.Y);
    const kv::platform::Image ganz = zeichnen(a.Seite, a.Seite, kv::platform::Rect{0, 0, a.Seite, a.Seite});
    const kv::platform::Image teil =
        zeichnen(Breite, Hoehe, kv::platform::Rect{-a.X, -a.Y, a.Seite - a.X, a.Seite - a.Y});
    int verschieden = 0, gezeichnet = 0;
    for (int y = 0; y < Hoehe; ++y)
      for (int x = 0; x < Breite; ++x) {
        const uint32_t p = teil.pixel(x, y) & 0xFFFFFF;
        if (p != 0xFFFFFF) ++gezeichnet;
        if (p != (ganz.pixel(x + a.X, y + a.Y) & 0xFFFFFF)) ++verschieden;
      }
    EXPECT_GT(gezeichnet, Breite * Hoehe / 20);
    EXPECT_EQ(verschieden, 0);
  }
}

}  // namespace c11s_svgformen
