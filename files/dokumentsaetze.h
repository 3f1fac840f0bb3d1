#pragma once
// The document part of the drawing file: the header with its fixed blocks
// (sheet, pens, preview, freehand options, line-style tables, layers,
// settings) and the tagged records that carry document state (views, sheets,
// drawing information, protection, palette, textures, hatches, line styles,
// module options ...) or the current attributes of the following objects
// (colour, pen, line style, layer ...). The reading loop and the writer that
// put them together are in files/zeichnungsdatei.h.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/einstellungen.h"
#include "core/ansichten.h"
#include "core/global/texte.h"
#include "files/datenstrom.h"
#include "render/linienrenderer.h"
#include "files/objektsaetze.h"
#include "platform/image.h"

namespace kv::files {

// ------------------------------------------------------------ document state
// State the drawing carries that no other unit keeps yet.

// Views 1..60 in the full layout (core/ansichten.h; empty = the slot has
// never been filled).
using core::Ansichtsgroesse;
constexpr size_t Ansichtkompaktgroesse = 4328;
inline auto& Ansichtsspeicher = core::Ansichten;
namespace ansicht = core::ansicht;

// Compact layout (layers and sub-layers 1..64) from the full one and back.
std::string ansichtkompakt(const std::string& voll);
std::string ansichtvoll(const std::string& kompakt);

// Options of the structural modules, stored and written back unchanged.
struct TFEOptionen {
  std::array<double, 10> a{}, b{};
  uint16_t c = 0, d = 0;
  double e = 0, f = 0;
};
inline TFEOptionen FEoptionen{};
inline std::array<double, 5> BQoptionen{};
inline std::array<double, 3> LEoptionen{};
// The byte in front of the scale pens (record ">").
inline uint8_t Massstabstiftbyte{};

// Record "g" carries per complex pattern its name, the fixed-section flag and
// the fixed section length (a 32-bit float); record "h" per simple pattern its
// name and values, then the 20 DXF choices. They go straight into the
// pattern tables.
inline auto& Linienstilbyte = global::Festeabschnittslaenge;
inline auto& Linienstilbyte2 = global::LinienstilDXF;

// Macro system variables of ".A11" drawings: rows 49..108 of the macro
// editor's variable grid, column 1.
inline std::array<std::string, 109> Makrovariablen{};
// The info grid: the comment user table (rows 1..20 of user name,
// abbreviation and colour), record '2' of the drawing.
inline auto& Infogitter = global::Kommentarbenutzertabelle;

// The drawing's texture pictures: names, as they are written again, and the
// file bytes they came with ("X": PNG, "x": JPEG).
struct Zeichnungstextur {
  std::string name;
  bool jpeg = false;
  std::string daten;
};
// The names of the texture pictures, one list for drawings and symbols alike:
// position k names render::Texturliste[k] (the drawing's textures first, then
// those a symbol brought).
inline std::vector<std::string> bildtexturnamen;
inline std::vector<Zeichnungstextur> Texturdaten;

// ------------------------------------------------------------ reading

// The reader's working state of one load.
struct Ladezustand {
  std::string magie;
  uint16_t version = 0;
  bool kw2 = false;        // a KW1.00 file stored version 2
  bool satzenden = false;  // the magic closes blocks and records with the sentinel
  bool einfuegen = false;
  bool a11 = false;        // the file name ends in ".A11"
  bool beschaedigt = false;
  bool stiftproblem = false;
  std::array<uint8_t, 25> stiftzuordnung{};
  int32_t ebenenversatz = 0;
  int32_t ansichtsindex = 0;
  int32_t letzteansicht = 0;  // the view read last (record "5")
  uint8_t dateimerker = 0;
  bool kotengelesen = false;  // a "&" record was read
  double kotensymbolgroesse = 4;
  bool schraffurengeaendert = false;
};

// One of the six known magics.
bool bekanntemagie(const std::string& magie);
// The magic closes blocks and records with the sentinel.
bool sentinelmagie(const std::string& magie);

// Header fields 2..8 (version, layout view, sheet, pens, preview). The magic
// is read already. Throws Dateiende.
void kopflesen(Dateileser& l, Ladezustand& z);
// Freehand block (version > 0) and the line-style tables (versions 1, 2).
void freihandblocklesen(Dateileser& l, Ladezustand& z);
// Line-style names (versions 1, 2).
void linienstilnamenlesen(Dateileser& l, Ladezustand& z);
void ebenenblocklesen(Dateileser& l, Ladezustand& z);
void einstellungsblocklesen(Dateileser& l, Ladezustand& z);

// Reads the body of a document record or of one of the general state records
// C, -, P, S, s, H, E, N, m and the stray sentinel "{" (the tag is read
// already); the object records and their prefix records are objektsatzlesen's.
// False when `kennung` is none of them. Throws Dateiende; a wrong
// sentinel sets z.beschaedigt.
bool dokumentsatzlesen(uint8_t kennung, Dateileser& l, Ladezustand& z);

// Line-style renumbering of records "S" and "s" for older versions.
int16_t linienstilumnummerieren(int16_t stil, const Ladezustand& z);

// ------------------------------------------------------------ writing

struct Schreibzustand {
  bool nurplanteil = false;
  bool nurfolie = false;
  bool a11 = false;
  bool vieleebenen = false;  // a layer or sub-layer above 64 is in use
};

// Header (magic, version, layout view, sheet, pens); the preview block is
// written by the caller.
void kopfschreiben(Dateischreiber& s);
// The preview block: count and BMP bytes (none when empty), then the sentinel.
void vorschauschreiben(Dateischreiber& s, const std::string& bmp);
void freihandblockschreiben(Dateischreiber& s);
void ebenenblockschreiben(Dateischreiber& s, Schreibzustand& z);
void einstellungsblockschreiben(Dateischreiber& s);
// The document records in file order, up to "2".
void dokumentsaetzeschreiben(Dateischreiber& s, Schreibzustand& z);

// ------------------------------------------------------------ preview

// A 24-bit Windows BMP file of the image, and back (false for anything that
// is not a plain uncompressed 24-bit BMP).
std::string bmpkodieren(const platform::Image& bild);
bool bmpdekodieren(std::string_view daten, platform::Image& bild);

}  // namespace kv::files
