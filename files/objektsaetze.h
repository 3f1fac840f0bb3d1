#pragma once
// The object records of the drawing file: one tagged record per drawing
// object (lines, wall lines, 3-D lines, Bézier curves, polygons, splines,
// arcs, gradients, dimensions, texts, groups, bitmaps, metafiles ...), read
// into the object store and written from it. The framing around them
// (header, document blocks, document records, end tag) is the drawing
// reader's and writer's (files/zeichnungsdatei.h).
//
// Division of work with the reading loop:
//  - The loop reads the tag and handles the document records and the general
//    state records C, -, P, S, s, H, E, N, m and the stray sentinel `{`; they
//    set the current attributes (Zeichenfarbe, Objektfuellfarbe, fuellschalter,
//    Zeichenstift, Zeichenlinienstil, aktuellesPlanteil, aktuelleFolie), which
//    the object records take over.
//  - objektsatzlesen handles the object records and the state records that
//    only prefix objects: q, 9, w, y, %, d, ü, 8, 7, #, 6, l, ä, Ä. Their
//    values live in the Lesekontext (never in the user's settings), so a load
//    leaves the dimension style and the text attributes as they were.
//  - The entry an object record added gets its creation stamp (Undoschritt)
//    and saved stamp 0 here already; the loop gives it the file mark.
//
// Division of work with the writing loop: objektsatzschreiben writes every
// byte of one entry: its state records (N, C, -, H, E, P, S/s, each only when
// it differs from the last one written), its prefix records, the object
// record and its closing sentinel. The loop walks the entries, counts
// failures (an exception leaves the bytes written so far in the stream) and
// writes the framing.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "files/datenstrom.h"

namespace kv::files {

// What the record layouts depend on while reading, and the state that the
// prefix records hand to the following objects. One context per file.
struct Lesekontext {
  std::string magie;        // "ZEI.01", "KW1.00", "vO1.02", ...
  uint16_t version = 0;     // 0 for magics without a version field
  bool satzenden = false;   // the magic closes records with the sentinel
  bool einfuegen = false;   // the file is inserted into the current drawing
  bool kw100 = false;       // a KW1.00 file that stored version 2 (read as 1)
  bool a11 = false;         // ".A11" file: G and Y are not records there
  std::string ordner;       // folder of the drawing (PNG side files of old bitmap records)
  int32_t texturanzahl = 0; // texture pictures read so far (records X and x)

  // State of the following objects (prefix records).
  std::array<uint8_t, 2> linienmarker{};    // q: marker bytes of L and 3
  std::array<uint8_t, 2> polygonmarker{};   // 9: marker bytes of F and f
  float schraffurdrehung = 0;               // w
  int16_t texturdrehung = 0;                // y
  int32_t wandhintergrund = 0;              // %: wall background colour of polygons and splines
  uint8_t wandschalter = 0;                 // %: its switch
  int32_t texthintergrund = 0;              // d: background colour of the next text
  std::array<uint8_t, 4> textstil{};        // d: Textattribut1..3, Textprozent
  std::string vortext, nachtext;            // ü: cleared by the next dimension
  uint8_t bezugsmodus = 0;                  // 8
  // Dimension settings of the records 7, #, 6, l, ä, Ä; unset = the current setting.
  std::optional<uint8_t> masslinienstil;    // 7
  int32_t massfarbe = 0xFFFFFF;             // #: background colour of dimension texts
  std::optional<double> bezugsgroesse;      // 6
  std::optional<uint8_t> masstextstil;      // 6
  double kotensymbolgroesse = 4.0;          // 6
  std::optional<uint8_t> masslinienstift;   // l
  std::optional<uint8_t> hilfslinienstift;  // l
  std::optional<uint8_t> zeichenm;          // ä
  std::optional<uint8_t> platzmangelrechts; // Ä

  // Kept across records.
  int32_t offenegruppen = 0;  // group starts minus group ends; 0 after a sound file
  int32_t letztesbild = 0;    // entry added by the record just before (for Ü), 0 = none

  // Result of the last call.
  bool beschaedigt = false;   // damaged: nothing added, the stream is back at the body's start
  int32_t angelegt = 0;       // entry added, 0 = none
};

// What the writer passes along, and what it wrote last.
struct Schreibkontext {
  uint16_t version = 11;
  bool nurplanteil = false;   // only the active layer (Nurplanteil)
  bool nurfolie = false;      // only the active sub-layer (Nurfolie)
  bool notsicherung = false;  // emergency save: at undo step 0 every entry is written
  // Writes the symbol records (t, v) in front of the start of a named group.
  std::function<void(const std::string& gruppenname, Dateischreiber&)> symbolsaetze;

  // Last values written (unset = none yet).
  uint8_t dateimerker = 0;
  std::optional<int32_t> farbe;
  std::optional<std::pair<int32_t, uint8_t>> zweitfarbe;
  uint8_t ebene = 0, unterebene = 0;
  std::optional<int8_t> stift;
  std::optional<int16_t> linienstil;
  std::array<uint8_t, 2> linienmarker{};
  std::array<uint8_t, 2> polygonmarker{};
  float schraffurdrehung = 0;
  int16_t texturdrehung = 0;
  int32_t wandhintergrund = 0;
  uint8_t wandschalter = 0;
  std::optional<uint8_t> masslinienstil;
  std::optional<std::array<double, 3>> massstil;  // reference value, text style bits, symbol size
  // Pair that the colour getter leaves for kinds without a second colour.
  int32_t objektfuellfarbe = 0;
};

// Reads the body of the record with tag `kennung` (the tag byte is read
// already). Object records add their object to the store; prefix records
// set the context. False when `kennung` is none of these (the caller handles
// document and general state records). A body whose sentinel is wrong sets
// `kontext.beschaedigt` and leaves the stream at the start of the body.
// Throws Dateiende when the bytes end inside the record (nothing is added,
// the stream is back at the start of the body).
bool objektsatzlesen(char kennung, Dateileser& leser, Lesekontext& kontext);

// Writes entry `eintrag` of the store with its state and prefix records;
// nothing for entries that are not written (not in the drawing's current
// undo state, other layers in the restricted modes).
void objektsatzschreiben(int32_t eintrag, Dateischreiber& schreiber, Schreibkontext& kontext);

}  // namespace kv::files
