#pragma once
// How many entities the walk of a layout hands to the conversion once every
// insert is expanded into its block, counted through the blocks without
// walking them: a few blocks inserting each other several times make
// billions of entities out of a small file, which the import refuses before
// it starts. The count also tells which kinds the conversion leaves out and
// which blocks insert themselves.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kv::cad {
class TkxDXFGroup;
}

namespace kv::import {

// More entities than this the import does not make out of one file: far more
// than any real drawing holds, far fewer than a runaway expansion reaches.
// The limit is a variable so that the fuzz targets can lower it: a file
// of a few KB whose blocks fan out into millions of objects is imported in
// linear time, but under the sanitizers that time is long.
inline constexpr uint64_t Expansionshoechstwert = 50'000'000;
inline uint64_t Expansionsgrenze = Expansionshoechstwert;

struct Ausdehnung {
  uint64_t entitaeten = 0;  // entities handed to the conversion (saturating)
  uint64_t umsetzbar = 0;   // of them, of a kind the conversion makes something of
  // Kinds the conversion makes nothing of, by type code, with their counts.
  std::map<uint8_t, uint64_t> ausgelassen;
  // Blocks met again inside themselves (the walk does not enter them again).
  std::vector<std::string> selbsteinfuegend;
};

// Counts the expansion of a group of entities (a layout's block or any
// block); inserts are expanded as the walk expands them, multiple inserts by
// their copies.
Ausdehnung ausdehnungzaehlen(cad::TkxDXFGroup* gruppe);

// Whether the conversion makes a drawing object of this kind at all.
bool umsetzbareart(uint8_t typcode);

// The German message for a file whose expansion passes the limit.
std::string expansionsmeldung(const std::string& Dateiname, uint64_t entitaeten);

}  // namespace kv::import
