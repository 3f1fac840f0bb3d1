#pragma once
// Stifte, Farben, Linienstile, Schraffuren und Texturen
#include <array>
#include <cstdint>
#include <string>

namespace kv::global {

inline int32_t Zeichenfarbe{};  // [Zeichnung] colour given to new objects
inline int32_t Zweitfarbe{};  // [Einstellung] secondary colour ("Sekundärfarbe") given to new areas and gradients
inline int8_t Zeichenstift{};  // [Zeichnung] pen number given to new objects (pens 1..24)
inline int16_t Zeichenlinienstil{};  // [Zeichnung] line style given to new objects (codes: the line style codes of the Overview)
inline uint8_t Zeichenzweifarbig{};  // [Werkzeug] the "2farbig" setting: new lines and shapes are two-coloured
extern std::array<double, 256> Stiftbreite;  // [Zeichnung] pen widths in millimetres; pens 1..24 are edited ("Stiftbreiten") and kept in the settings file
inline std::array<int32_t, 25> Stiftfarbe{};  // [Einstellung] pen colours; pens 1..24 are edited and kept in the settings file
inline uint8_t Normstiftschalter{};  // [Werkzeug] 1 = standard pens: pens 1..8 carry the DIN widths and are not edited
inline uint8_t Stiftanzeige{};  // [Werkzeug] objects are drawn with their pen widths and colours (menu item "Stiftbrei&ten && Farben")
inline uint8_t Schraffuranzeige{};  // [Werkzeug] hatches are drawn
inline uint8_t Transparenz{};  // [Werkzeug] fills and bitmaps are drawn transparent
inline int32_t Editfarbe{};  // [Zeichnung] colour of edited dimension numbers; stored in the drawing
inline std::string Schraffurpfad{};  // [Zeichnung] folder of the standard hatch files
inline std::string Schraffurkennung{};  // [Zeichnung] suffix added in brackets to hatch names when hatch files are looked up
inline int32_t Blinkfarbe{};  // [Einstellung]
inline uint8_t Editfarbedrucken{};  // [Einstellung]
inline uint8_t Farbeausgegraut{};  // [Werkzeug]
inline uint8_t Farbehervorgehoben{};  // [Werkzeug]
inline uint8_t Fuellart{};  // [Werkzeug]
inline uint8_t Fuellartmodus{};  // [Werkzeug]
inline uint8_t Hilfslinienfarbeerlaubt{};  // [Werkzeug]
extern std::array<std::array<uint16_t, 13>, 125> Linienmustercodes;  // [Werkzeug] [91..124][1..12]
inline auto& Zusatzlinienmuster = Linienmustercodes;  // [Werkzeug] the extra patterns 91..124 by their section codes
// Names of the line patterns: 0..19 complex patterns 1..20, 20..39 simple
// patterns 1..20.
inline std::array<std::string, 40> Linienmusternamen{};  // [Zeichnung]
inline uint8_t Linienstilanzeige{};  // [Werkzeug]
extern std::array<std::array<double, 13>, 125> Linienstildaten;  // [Zeichnung] [Linienstil][1..12] Segmentlängen
inline std::array<std::array<uint8_t, 13>, 32> Linienstilflags{};  // [Zeichnung] [12..31][1..12] Elementflags
inline int32_t Massfarbe{};  // [Zeichnung]
inline int32_t Masshintergrundfarbe{};  // [Werkzeug]
inline std::array<int32_t, 46> Palettenfarben{};  // [Zeichnung] [1..45] the colour bar
inline uint8_t Schraffurmusteraktiv{};  // [Werkzeug]
inline uint8_t Texturanzeige{};  // [Werkzeug]
inline int16_t Texturdrehung{};  // [Werkzeug]
inline uint8_t Texturgrenze{};  // [Einstellung]
inline std::string Texturpfad{};  // [Werkzeug]
inline uint8_t Texturskalierung{};  // [Werkzeug]
inline uint8_t Neutexturskalierung{};  // [Werkzeug]
inline uint8_t Transparenzvorhanden{};  // [Werkzeug]
inline std::string Zeichnungsschraffurpfad{};  // [Zeichnung]

// One button of the quick-access window: a named combination of pen, line
// style, colours, line ends and fill switch. Kept byte for byte as the file
// "standard.ksm" holds it (220 bytes).
#pragma pack(push, 1)
struct Stiftkombination {
  uint8_t stift = 0;        // entry of the pen combo (0 = "Haarlinie")
  uint8_t linienstil = 0;   // entry of the "Aktueller Linienstil" combo
  uint8_t frei1[2] = {};
  int32_t linienfarbe = 0;
  int32_t flaechenfarbe = 0;
  uint8_t linienanfang = 0;  // entry of "Aktueller Linienanfang"
  uint8_t linienende = 0;    // entry of "Aktuelles Linienende"
  uint8_t endengroesse = 0;  // track bar "Größe der Linienenden"
  uint8_t belegt = 0;        // 1 once the slot has been defined
  uint8_t fuellen = 0;       // fill switch of closed shapes
  uint8_t namenslaenge = 0;  // the name: length byte and up to 200 characters
  char name[200] = {};
  uint8_t frei2[2] = {};
};
#pragma pack(pop)
static_assert(sizeof(Stiftkombination) == 220);
inline std::array<Stiftkombination, 25> Stiftkombinationen{};  // [Werkzeug] [1..24], slot n for button n
// Left, top, client width, client height of the quick-access window; a top of
// 0 means it has never been placed.
inline std::array<int32_t, 4> Schnellzugriffposition{};  // [Werkzeug]

// Pens given to new walls, doors, windows, niches, parapets, door swings and
// insulation (numbers of the pen table), and the line styles of walls,
// niches, doors and windows; the wall tools read them, the settings keep them.
inline int8_t Wandstift{};  // [Einstellung]
inline int8_t Tuerstift{};  // [Einstellung]
inline int8_t Fensterstift{};  // [Einstellung]
inline int8_t Nischenstift{};  // [Einstellung]
inline int8_t Daemmungstift{};  // [Einstellung]
inline int8_t Bruestungsstift{};  // [Einstellung]
inline int8_t Tuerbogenstift{};  // [Einstellung]
inline int16_t Wandstil{};  // [Einstellung]
inline int16_t Nischenstil{};  // [Einstellung]
inline int16_t Tuerstil{};  // [Einstellung]
inline int16_t Fensterstil{};  // [Einstellung]

// The leader of the leader texts: pen, line style and line-start marker.
inline int8_t Hinweisstift{};  // [Einstellung]
inline int16_t Hinweisstil{};  // [Einstellung]
inline uint8_t Hinweispfeil{};  // [Einstellung] arrow kind of leader notes

}  // namespace kv::global

// ---- colour panel of the main window ----
namespace kv::global {
inline int32_t Bemassungsfarbe{};        // [Werkzeug] colour of new dimension objects (line swatch in the dimension group)
// The command-state update shows or hides the swatches by these while objects are marked.
inline uint8_t Primaerfarbesichtbar{1};  // [Werkzeug]
inline uint8_t Sekundaerfarbesichtbar{1};  // [Werkzeug]
// Line swatch enabled, area swatch enabled, text mode, dimension mode: [0] as
// last computed, [1] as last applied to the panel.
inline std::array<std::array<uint8_t, 4>, 2> Farbfeldzustand{};  // [Werkzeug]
inline int32_t Fuellmodus{};  // [Werkzeug] "Füllmodus": 0 single colour, 1 hatch, 2 texture, 3 transparent
}  // namespace kv::global
