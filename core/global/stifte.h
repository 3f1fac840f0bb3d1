#pragma once
// Stifte, Farben, Linienstile, Schraffuren und Texturen
#include <array>
#include <cstdint>
#include <string>

namespace kv::global {

inline int32_t Zeichenfarbe{};  // colour given to new objects
inline int32_t Zweitfarbe{};  // secondary colour ("Sekundärfarbe") given to new areas and gradients
inline int8_t Zeichenstift{};  // pen number given to new objects (pens 1..24)
inline int16_t Zeichenlinienstil{};  // line style given to new objects (codes: the line style codes of the Overview)
inline uint8_t Zeichenzweifarbig{};  // the "2farbig" setting: new lines and shapes are two-coloured
extern std::array<double, 256> Stiftbreite;  // pen widths in millimetres; pens 1..24 are edited ("Stiftbreiten") and kept in the settings file
inline std::array<int32_t, 25> Stiftfarbe{};  // pen colours; pens 1..24 are edited and kept in the settings file
inline uint8_t Normstiftschalter{};  // 1 = standard pens: pens 1..8 carry the DIN widths and are not edited
inline uint8_t Stiftanzeige{};  // objects are drawn with their pen widths and colours (menu item "Stiftbrei&ten && Farben")
inline uint8_t Schraffuranzeige{};  // hatches are drawn
inline uint8_t Transparenz{};  // fills and bitmaps are drawn transparent
inline int32_t Editfarbe{};  // colour of edited dimension numbers; stored in the drawing
inline std::string Schraffurpfad{};  // folder of the standard hatch files
inline std::string Schraffurkennung{};  // suffix added in brackets to hatch names when hatch files are looked up
inline int32_t Blinkfarbe{};
inline uint8_t Editfarbedrucken{};
inline uint8_t Farbeausgegraut{};
inline uint8_t Farbehervorgehoben{};
inline uint8_t Fuellart{};
inline uint8_t Fuellartmodus{};
inline uint8_t Hilfslinienfarbeerlaubt{};
extern std::array<std::array<uint16_t, 13>, 125> Linienmustercodes;  // [91..124][1..12]
inline auto& Zusatzlinienmuster = Linienmustercodes;  // the extra patterns 91..124 by their section codes
// Names of the line patterns: 0..19 complex patterns 1..20, 20..39 simple
// patterns 1..20.
inline std::array<std::string, 40> Linienmusternamen{};
inline uint8_t Linienstilanzeige{};
extern std::array<std::array<double, 13>, 125> Linienstildaten;  // [Linienstil][1..12] Segmentlängen
inline std::array<std::array<uint8_t, 13>, 32> Linienstilflags{};  // [12..31][1..12] Elementflags
inline int32_t Massfarbe{};
inline int32_t Masshintergrundfarbe{};
inline std::array<int32_t, 46> Palettenfarben{};  // [1..45] the colour bar
inline uint8_t Schraffurmusteraktiv{};
inline uint8_t Texturanzeige{};
inline int16_t Texturdrehung{};
inline uint8_t Texturgrenze{};
inline std::string Texturpfad{};
inline uint8_t Texturskalierung{};
inline uint8_t Neutexturskalierung{};
inline uint8_t Transparenzvorhanden{};
inline std::string Zeichnungsschraffurpfad{};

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
inline std::array<Stiftkombination, 25> Stiftkombinationen{};  // [1..24], slot n for button n
// Left, top, client width, client height of the quick-access window; a top of
// 0 means it has never been placed.
inline std::array<int32_t, 4> Schnellzugriffposition{};

// Pens given to new walls, doors, windows, niches, parapets, door swings and
// insulation (numbers of the pen table), and the line styles of walls,
// niches, doors and windows; the wall tools read them, the settings keep them.
inline int8_t Wandstift{};
inline int8_t Tuerstift{};
inline int8_t Fensterstift{};
inline int8_t Nischenstift{};
inline int8_t Daemmungstift{};
inline int8_t Bruestungsstift{};
inline int8_t Tuerbogenstift{};
inline int16_t Wandstil{};
inline int16_t Nischenstil{};
inline int16_t Tuerstil{};
inline int16_t Fensterstil{};

// The leader of the leader texts: pen, line style and line-start marker.
inline int8_t Hinweisstift{};
inline int16_t Hinweisstil{};
inline uint8_t Hinweispfeil{};  // arrow kind of leader notes

}  // namespace kv::global

// ---- colour panel of the main window ----
namespace kv::global {
inline int32_t Bemassungsfarbe{};        // colour of new dimension objects (line swatch in the dimension group)
// The command-state update shows or hides the swatches by these while objects are marked.
inline uint8_t Primaerfarbesichtbar{1};
inline uint8_t Sekundaerfarbesichtbar{1};
// Line swatch enabled, area swatch enabled, text mode, dimension mode: [0] as
// last computed, [1] as last applied to the panel.
inline std::array<std::array<uint8_t, 4>, 2> Farbfeldzustand{};
inline int32_t Fuellmodus{};  // "Füllmodus": 0 single colour, 1 hatch, 2 texture, 3 transparent
}  // namespace kv::global
