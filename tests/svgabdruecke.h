#pragma once
// Small SVG documents and what the program has always made of them: the
// objects an import into an empty drawing makes (count and hash of their
// records) with the import's report, and the picture the CAD image draws of
// it (hash of the pixels). The import tests and the CAD tests compare
// against these, so that a change of the reader's inner workings keeps every
// outline, colour and order. (A path's outline does not repeat the point
// where one piece ends and the next begins: the import makes no line of
// length 0 there.)
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/image/kximage.h"
#include "cad/readers/svg/svgentities.h"

namespace svgabdruecke {

struct Fall {
  const char* Name;
  std::string Inhalt;
  const char* Zeichnung;  // "objects:hash" of the objects the import made
  const char* Meldung;    // the import's report, each message ending in a line break
  const char* Bild;       // hash of the drawn picture
};

// Every outline of the drawing's model that holds its points as 2D items
// turned into one of 3D items with the same points; how many there were.
inline int umrisseIn3D(kv::cad::TkxCADImage& Bild) {
  using namespace kv::cad;
  int n = 0;
  std::function<void(TkxDXFEntity*)> gehen = [&](TkxDXFEntity* e) {
    if (auto* p = kx_cast<TkxCADPointPolyline>(e)) {
      auto& l = const_cast<TFPointList&>(p->GetPoints());
      if (l.IsFlat()) {
        l.Make3D();
        ++n;
      }
    }
    if (auto* c = kx_cast<TkxSVGContainer>(e))
      for (int32_t i = 0; i < c->GetContentCount(); ++i) gehen(c->GetContent(i));
  };
  TkxDXFLayout* m = Bild.Converter()->GetModelLayout();
  for (int32_t i = 0; i < m->GetEntityCount(); ++i) gehen(m->GetEntity(i));
  return n;
}

inline std::string svg(const std::string& Inhalt, const std::string& Kopf = "viewBox='0 0 200 200'") {
  return "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' " +
         Kopf + ">\n" + Inhalt + "\n</svg>\n";
}

// Spans and groups nested with visibility (inherited, a child visible again
// inside a hidden span or group), display (not inherited: what lies in
// something displayed none stays away, taking no room) and a link inside a
// text (a span of it); and the same letters and lines in flat spans, which
// show what the nested ones show: A, C and D after a hidden B, E and H, the
// frame and a blue line, nothing red.
inline std::string verschachtelteSpannen() {
  return svg("<rect x='1' y='1' width='98' height='38' fill='none' stroke='black'/>"
             "<text x='5' y='15'>A<tspan visibility='hidden'>B<tspan visibility='visible'>C</tspan></tspan>"
             "<a>D</a></text>"
             "<text x='5' y='32'>E<tspan display='none'>F<tspan display='inline'>G</tspan></tspan>H</text>"
             "<g visibility='hidden'><path d='M60 5 h30' stroke='red'/>"
             "<path d='M60 10 h30' stroke='blue' visibility='visible'/></g>"
             "<g display='none'><path d='M60 20 h30' stroke='red' display='inline'/></g>",
             "width='100' height='40'");
}
inline std::string flacheSpannen() {
  return svg("<rect x='1' y='1' width='98' height='38' fill='none' stroke='black'/>"
             "<text x='5' y='15'>A<tspan visibility='hidden'>B</tspan><tspan>C</tspan><tspan>D</tspan></text>"
             "<text x='5' y='32'>E<tspan>H</tspan></text>"
             "<path d='M60 10 h30' stroke='blue'/>",
             "width='100' height='40'");
}

// Texts whose words start in spans: spans nested with and without their own
// x, y, dx and dy, and texts whose first content is a span, a tref, a link
// or a span displayed none (which takes neither room nor the text's place).
// Each word in a colour of its own, at font size 20 in a 300 x 200 drawing
// framed in black. A word's start (X, Y) is its baseline's left end as the
// document places it; X is NaN for a word that continues after the word
// before it.
struct Wort {
  const char* Text;
  uint32_t Farbe;  // 0xRRGGBB
  double X, Y;
};
struct Wortanfaenge {
  const char* Name;
  std::string Inhalt;
  std::vector<Wort> Woerter;
};
inline std::string wortanfangsdokument(const std::string& Inhalt) {
  return svg("<rect x='0.5' y='0.5' width='299' height='199' fill='none' stroke='black'/>" + Inhalt,
             "width='300' height='200' font-family='Arial' font-size='20'");
}
inline const std::vector<Wortanfaenge>& Wortanfangsfaelle() {
  const double weiter = std::numeric_limits<double>::quiet_NaN();
  static const std::vector<Wortanfaenge> f = {
      {"Spannen in Spannen mit eigener Lage",
       "<text x='100' y='40'><tspan x='20' y='60' dy='0' fill='red'><tspan>one</tspan></tspan>"
       "<tspan x='20' y='60' dy='40' fill='lime'><tspan>two</tspan></tspan>"
       "<tspan x='20' y='60' dy='80' fill='blue'> <tspan>three</tspan></tspan></text>",
       {{"one", 0xFF0000, 20, 60}, {"two", 0x00FF00, 20, 100}, {"three", 0x0000FF, 20, 140}}},
      {"Spannen in Spannen, die innere mit eigener Lage",
       "<text x='30' y='50' fill='red'><tspan><tspan>one</tspan></tspan>"
       "<tspan dx='10' dy='40' fill='lime'><tspan>two</tspan></tspan>"
       "<tspan x='200' y='150' fill='blue'><tspan x='150' dy='-20'>three</tspan></tspan></text>",
       {{"one", 0xFF0000, 30, 50}, {"two", 0x00FF00, weiter, 90}, {"three", 0x0000FF, 150, 130}}},
      {"Text beginnt mit einer Spanne",
       "<text x='40' y='70' fill='lime'><tspan fill='red'>one</tspan>"
       "<tspan fill='blue' x='40' dy='60'>two</tspan>end</text>",
       {{"one", 0xFF0000, 40, 70}, {"two", 0x0000FF, 40, 130}, {"end", 0x00FF00, weiter, 130}}},
      {"Text beginnt mit tref",
       "<defs><text id='w'>one</text></defs>"
       "<text x='40' y='70' fill='red'><tref xlink:href='#w'/><tspan fill='blue' dy='60'>two</tspan></text>",
       {{"one", 0xFF0000, 40, 70}, {"two", 0x0000FF, weiter, 130}}},
      {"Text beginnt mit einem Verweis",
       "<text x='40' y='70' fill='red'><a xlink:href='#w'>one</a>"
       "<tspan fill='blue' x='40' dy='60'>two</tspan></text>",
       {{"one", 0xFF0000, 40, 70}, {"two", 0x0000FF, 40, 130}}},
      {"Text beginnt mit einer nicht angezeigten Spanne",
       "<text x='40' y='70' fill='red'><tspan display='none' x='200' y='20'>gone</tspan>"
       "<tspan><tspan>one</tspan></tspan><tspan fill='blue' dy='60'>two</tspan></text>",
       {{"one", 0xFF0000, 40, 70}, {"two", 0x0000FF, weiter, 130}}},
  };
  return f;
}

// Texts anchored at their end or middle whose letters run through spans:
// the anchor moves the whole chunk of text, from one absolute position (x
// or y) to the next, spans included, nested or not; it is the anchor of the
// element that starts the chunk, so an anchor on a span that does not start
// one changes nothing. Each chunk's words in colours of their own, at font
// size 20 in the 300 x 200 drawing of the word starts above.
struct Kette {
  std::vector<std::pair<const char*, uint32_t>> Woerter;  // text, 0xRRGGBB
  char Anker;                                              // 's', 'm' or 'e'
  double X, Y;                                             // the anchor point
};
struct Ankerfall {
  const char* Name;
  std::string Inhalt;
  std::vector<Kette> Ketten;
};
inline const std::vector<Ankerfall>& Ankerfaelle() {
  static const std::vector<Ankerfall> f = {
      {"Ende und Mitte ueber eine Spanne",
       "<text x='150' y='50' text-anchor='end' fill='red'>Ende<tspan fill='blue'>hoch</tspan></text>"
       "<text x='150' y='120' text-anchor='middle' fill='lime'>Mi<tspan fill='fuchsia'>tte</tspan></text>",
       {{{{"Ende", 0xFF0000}, {"hoch", 0x0000FF}}, 'e', 150, 50},
        {{{"Mi", 0x00FF00}, {"tte", 0xFF00FF}}, 'm', 150, 120}}},
      {"verschachtelte Spannen",
       "<text x='280' y='50' text-anchor='end' fill='red'>Au<tspan fill='blue'>ss<tspan fill='lime'>en"
       "</tspan></tspan><tspan fill='fuchsia'>wand</tspan></text>"
       "<text x='150' y='120' text-anchor='middle'><tspan fill='yellow'><tspan fill='teal'>Ge</tspan>"
       "<tspan>schoss</tspan></tspan></text>",
       {{{{"Au", 0xFF0000}, {"ss", 0x0000FF}, {"en", 0x00FF00}, {"wand", 0xFF00FF}}, 'e', 280, 50},
        {{{"Ge", 0x008080}, {"schoss", 0xFFFF00}}, 'm', 150, 120}}},
      {"Kette durch ein absolutes x in einer Spanne geteilt",
       "<text x='250' y='50' text-anchor='end' fill='red'>Anf<tspan x='250' y='110' fill='blue'>Neu"
       "</tspan><tspan fill='lime'>bau</tspan></text>"
       "<text x='120' y='170' text-anchor='middle' fill='fuchsia'>Ost<tspan x='200' fill='teal'>West</tspan></text>",
       {{{{"Anf", 0xFF0000}}, 'e', 250, 50},
        {{{"Neu", 0x0000FF}, {"bau", 0x00FF00}}, 'e', 250, 110},
        {{{"Ost", 0xFF00FF}}, 'm', 120, 170},
        {{{"West", 0x008080}}, 'm', 200, 170}}},
      {"Anker an der Spanne statt am Text",
       "<text x='40' y='50' fill='red'>ab<tspan text-anchor='end' fill='blue'>cd</tspan></text>"
       "<text x='150' y='110' text-anchor='end' fill='lime'>Nord<tspan x='150' y='160' text-anchor='middle' "
       "fill='fuchsia'>Sued</tspan><tspan fill='teal'>ost</tspan></text>",
       {{{{"ab", 0xFF0000}, {"cd", 0x0000FF}}, 's', 40, 50},
        {{{"Nord", 0x00FF00}}, 'e', 150, 110},
        {{{"Sued", 0xFF00FF}, {"ost", 0x008080}}, 'm', 150, 160}}},
  };
  return f;
}

// Random paths as plans bring them: every command of the path data, several
// colours and widths, some filled and some closed.
inline std::string zufallspfade(int Anzahl) {
  const char* const farben[] = {"#000", "red", "#1f77b4", "rgb(44,160,44)", "#ff7f0e", "navy", "#9467bd"};
  std::mt19937 r(4711);
  std::uniform_real_distribution<double> ort(0, 1000), schritt(-40, 40);
  std::string s;
  char b[128];
  for (int i = 0; i < Anzahl; ++i) {
    std::string d;
    std::snprintf(b, sizeof b, "M%.2f %.2f", ort(r), ort(r));
    d += b;
    const int n = 3 + int(r() % 4);
    for (int k = 0; k < n; ++k) {
      switch (r() % 8) {
        case 0: std::snprintf(b, sizeof b, " l%.2f,%.2f", schritt(r), schritt(r)); break;
        case 1:
          std::snprintf(b, sizeof b, " c%.2f %.2f %.2f %.2f %.2f %.2f", schritt(r), schritt(r), schritt(r),
                        schritt(r), schritt(r), schritt(r));
          break;
        case 2: std::snprintf(b, sizeof b, " q%.2f %.2f %.2f %.2f", schritt(r), schritt(r), schritt(r), schritt(r)); break;
        case 3:
          std::snprintf(b, sizeof b, " a%.1f %.1f 30 %d %d %.2f %.2f", 20 + schritt(r) / 8, 15.0, int(r() % 2),
                        int(r() % 2), schritt(r), schritt(r));
          break;
        case 4: std::snprintf(b, sizeof b, " H%.2f V%.2f", ort(r), ort(r)); break;
        case 5: std::snprintf(b, sizeof b, " s%.2f %.2f %.2f %.2f", schritt(r), schritt(r), schritt(r), schritt(r)); break;
        case 6: std::snprintf(b, sizeof b, " t%.2f %.2f z m%.2f %.2f", schritt(r), schritt(r), schritt(r), schritt(r)); break;
        default: std::snprintf(b, sizeof b, " h%.2f v%.2f", schritt(r), schritt(r)); break;
      }
      d += b;
    }
    if (r() % 3 == 0) d += "z";
    s += "<path fill='" + std::string(i % 4 == 0 ? farben[r() % 7] : "none") + "' stroke='" + farben[r() % 7] +
         "' stroke-width='" + std::to_string(1 + r() % 3) + "' d='" + d + "'/>\n";
  }
  return svg(s, "width='1000mm' height='1000mm' viewBox='0 0 1000 1000'");
}

inline const std::vector<Fall>& Faelle() {
  static const std::vector<Fall> f = {
      {"pfadbefehle",
       svg("<path stroke='black' fill='none' d='M10 10 L50 10 l0 30 H80 h10 V120 v-20 Z "
           "M100 100 C120 80 140 120 160 100 S190 120 195 140 Q150 180 120 170 T90 190 "
           "A30 20 15 1 0 40 150 a10 10 0 0 1 -20 0 z'/>"),
       "141:2afb3e84f9c81551",
       "",
       "0af599737e24f72b 29c541237a460625"},
      {"formen",
       svg("<rect x='5' y='5' width='60' height='40' fill='#ffcc00' stroke='navy' stroke-width='2'/>"
           "<rect x='80' y='5' width='60' height='40' rx='8' fill='none' stroke='red'/>"
           "<rect x='150' y='5' width='40' height='40' rx='30' ry='5' fill='green'/>"
           "<circle cx='40' cy='100' r='25' fill='blue' stroke='black'/>"
           "<ellipse cx='120' cy='100' rx='40' ry='15' fill='none' stroke='purple'/>"
           "<line x1='10' y1='150' x2='190' y2='160' stroke='gray' stroke-width='3'/>"
           "<polyline points='10,180 40,170 70,190 100,175' fill='none' stroke='brown'/>"
           "<polygon points='120,170 150,150 180,190' fill='rgba(0,0,255,0.5)' stroke='none'/>"),
       "18:eda6b4f2ed3ed691",
       "Aus der Datei \"formen.svg\" wurden 18 Objekte importiert.\r\n\r\nNicht übernommen wurden (diese Objektarten werden beim Import nicht übertragen):\r\nMehrfachpolygone: 4.\n",
       "e7bb0fd9468727fa 01c88488462c15eb"},
      {"fuellungen",
       svg("<defs><linearGradient id='v' x1='0' y1='0' x2='1' y2='1'><stop offset='0' stop-color='red'/>"
           "<stop offset='1' stop-color='blue'/></linearGradient>"
           "<radialGradient id='r'><stop offset='0%' stop-color='white'/><stop offset='100%' stop-color='green'/>"
           "</radialGradient></defs>"
           "<path d='M10 10 h80 v80 h-80 z M30 30 v40 h40 v-40 z' fill='url(#v)' stroke='black'/>"
           "<path d='M110 10 h80 v80 h-80 z' fill='url(#r)'/>"
           "<path d='M10 110 h80 v80 h-80 z' fill='orange' fill-opacity='0.4' opacity='0.8' stroke='none'/>"
           "<path d='M110 110 l80 0 l-40 70' fill='currentColor' color='teal' stroke='black' "
           "stroke-dasharray='5,3' stroke-linecap='round'/>"),
       "10:83a84286ed8f8e45",
       "Aus der Datei \"fuellungen.svg\" wurden 10 Objekte importiert.\r\n\r\nNicht übernommen wurden (diese Objektarten werden beim Import nicht übertragen):\r\nFüllflächen: 2, Mehrfachpolygone: 2.\n",
       "bdb3474a7530778c 26c187a611f9b727"},
      {"gruppenundverweise",
       svg("<style>.k { stroke: maroon; fill: none } path { stroke-width: 2 }</style>"
           "<defs><g id='stern'><path d='M0 -10 L3 -3 L10 0 L3 3 L0 10 L-3 3 L-10 0 L-3 -3 z'/></g>"
           "<clipPath id='c'><rect x='0' y='0' width='100' height='100'/></clipPath></defs>"
           "<g transform='translate(50 50) rotate(30) scale(1.5)' stroke='blue' fill='yellow'>"
           "<use xlink:href='#stern'/><use xlink:href='#stern' x='20' y='10' fill='red'/>"
           "<g transform='matrix(1 0 0.3 1 10 -20)'><path class='k' d='M0 0 q10 -20 20 0 t20 0'/></g></g>"
           "<g clip-path='url(#c)'><circle cx='100' cy='100' r='40' fill='silver' stroke='black'/></g>"
           "<svg x='120' y='120' width='60' height='60' viewBox='0 0 10 10' preserveAspectRatio='xMidYMid slice'>"
           "<path d='M0 0 L10 10 M10 0 L0 10' stroke='black' vector-effect='non-scaling-stroke'/></svg>"),
       "57:ff5a5034e4645f02",
       "Aus der Datei \"gruppenundverweise.svg\" wurden 57 Objekte importiert.\r\n\r\nNicht übernommen wurden (diese Objektarten werden beim Import nicht übertragen):\r\nMehrfachpolygone: 4.\n",
       "d1b2f9ed336f6c75 11054b10a8e6b410"},
      {"texte",
       svg("<text x='10' y='30' font-size='12' fill='black'>Raum 1 Fläche 12 m²</text>"
           "<text x='10' y='60' font-family='Arial' font-weight='bold' text-anchor='middle' fill='red'>"
           "Mitte<tspan dx='5' fill='blue'>Spanne</tspan></text>"
           "<text x='100' y='100' transform='rotate(-20 100 100)' stroke='green' fill='none' font-size='20'>Umriss</text>"),
       // the texts upright, their tops above the baseline; the middle-anchored
       // text centred as a whole, its span included; the bold text bold, each
       // text as wide as the file lays it out, the font size its font's em
       "1392:b57ed4a9852de3c3",
       "",
       "50500ed0006be45c 2cf8d96ad379dab2"},
      // Of the 23,309 pieces, 41 lie beyond the page's frame and are counted;
      // 8 cross it and come in cut at it.
      {"zufallspfade", zufallspfade(300), "23268:a5b71d7e664e3948",
       "Aus der Datei \"zufallspfade.svg\" wurden 23268 Objekte importiert.\r\n\r\nNicht übernommen wurden (diese Objektarten werden beim Import nicht übertragen):\r\nMehrfachpolygone: 75.\r\n\r\n"
       "41 Teilstücke von Objekten lagen außerhalb des in der Datei gespeicherten Zeichnungsausschnitts und wurden "
       "ausgelassen. 8 Teilstücke reichten über den Zeichnungsausschnitt hinaus und wurden an ihm gekürzt. Mit der "
       "Option \"Cliprahmen ignorieren\" werden diese Objekte ganz übernommen.\n",
       "6bf297faddb9414a b43130c4c2b3eab1"},
  };
  return f;
}

}  // namespace svgabdruecke
