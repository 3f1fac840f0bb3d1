#pragma once
// Symbol files (".KXS" and the older ".DET", ".TMP", ".SY1", ".SY2"): a set of
// drawing objects with a small preview, the pen widths and complex line
// patterns they were drawn with and their scale. The reader appends a symbol
// to the drawing, marked, in one undo step; the writer stores the marked
// objects.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dienste.h"
#include "files/dateiflags.h"  // Zwischenablagekopie: the writer neither groups nor takes an undo copy
#include "platform/image.h"

namespace kv::files {

// The versions, in the order of the own versions (predecessors first).
enum class Symbolversion : uint8_t {
  unbekannt,
  Vorlixdetail,  // "Vorlix Detail"
  kweberdetail,  // "kweber Detail"
  FMW97,         // "FMW97 2D SYMBOL"
  Symbol,        // "KartevoSymbol"
  v300,
  v400,
  v450,
  v500,
  v550,
  v600,
  v650,
  v800,
  v850,
  v900,
  XIV,  // "KartevoXIVSym"
};

// Width of the header field by the file name's extension (any case): 14 for
// ".KXS", ".DET", ".TMP", ".SY1", 16 for ".SY2", 0 for any other name.
size_t symbolkopfbreite(const std::string& datei);
// The version whose magic the header field holds (length byte and text).
Symbolversion symbolversionerkennen(std::string_view kopffeld);
// The magic of a version, without its length byte.
std::string_view symbolmagie(Symbolversion version);

// Complex line patterns: 12 bytes each; index 1..20 used.
using Linienmuster = std::array<uint8_t, 12>;
using Mustertabelle = std::array<Linienmuster, 21>;
// For each of the file's patterns 1..20 the program pattern 1..20 that
// matches it (exact, then shifted, then by similarity), 0 for none.
std::array<uint8_t, 21> musterzuordnen(const Mustertabelle& datei, const Mustertabelle& programm);
// The program's 20 complex patterns (Linienstilflags).
Mustertabelle programmmuster();

enum class Symbolergebnis : uint8_t { geladen, unbekanntesformat, fehler };

// The load with the bytes of a file given (the name only decides the header
// width). Everything but reading the file as symbolladen does.
Symbolergebnis symbolausdatenladen(const std::string& dateiname, std::string_view daten);
// Reads the file named in the "Symbol laden" dialog into the drawing.
void symbolladen();

// The symbol file of the marked objects (what symbolspeichern writes), with
// the preview and grouping steps.
std::string symboldatenerzeugen();
// Writes the marked objects to the file named in the "Symbol speichern"
// dialog. Throws std::runtime_error when the file cannot be written.
void symbolspeichern();

// The "Symbol speichern" dialog of the shared dialog form.
inline core::Dateidialog SaveDialog2;
// The main window's symbol picture: the last written preview (64 x 64).
inline platform::Image Symbolimage;
// Shows a short note on the drawing area at pixel (x, y) (default: the main
// window's drawing area when there is one).
inline std::function<void(int32_t x, int32_t y, const std::string& text)> zeichenflaechenhinweis;

// Installs the symbol reader as the main window's service.
void symboldateiinstallieren();

}  // namespace kv::files
