#pragma once
// The DWG objects of R13 and later that name and style rather than draw:
// the named colours of colour books (DBCOLOR), the dictionaries that name
// the drawing's objects (DICTIONARY) and the table styles (TABLESTYLE).
// (Page setups saved apart from the layouts, PLOTSETTINGS, share the
// layouts' reader in dwg13reader.cpp.)
//
// Each reader gets the object's streams after its common object data (the
// object walk reads that, the owner handle included) and gives what it read;
// the walk writes the DXF group pairs, since the names of the text styles
// and the order of the OBJECTS section are its own. Counts are checked
// against what the object can hold; a reader that meets data outside its
// object returns false, and the walk skips the object.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cad/entities/base/kxgraphics.h"
#include "cad/readers/dwg/dwg13bilder.h"
#include "cad/readers/dwg/dwgpaare.h"

namespace kv::cad {

// A named colour: its value and, as DXF writes it in group 430, the book's
// name, "$" and the colour's name ("RAL CLASSIC$RAL 1000").
struct TdwgBuchfarbe {
  TkxColorCAD Farbe;
  std::string Name;
};
bool DwgBuchfarbeDaten(TdwgObjektStroeme& O, TdwgBuchfarbe& Farbe);

// The groups of a colour with its book: 62 (the index, the nearest one for
// a true colour), 420 (a true colour as 0x00RRGGBB) and 430 (the name).
void DwgBuchfarbePaare(TdwgPairs& Paare, const TkxColorCAD& Farbe, const std::string& Name);

// A dictionary: its entries by name and handle, in their order. A hard
// owner owns its entries (DXF writes them as group 360, else 350; the root
// lists them as 350 all the same).
struct TdwgWoerterbuch {
  uint64_t Handle = 0;
  uint64_t Besitzer = 0;
  bool HartBesitzer = false;
  std::vector<std::pair<std::string, uint64_t>> Eintraege;
};
bool DwgWoerterbuchDaten(TdwgObjektStroeme& O, TdwgWoerterbuch& W);
// The dictionary as a DXF DICTIONARY object.
void DwgWoerterbuchPaare(TdwgPairs& Paare, const TdwgWoerterbuch& W);

// A table style (before R2010; later files store it in another form, and
// only the object itself is given, named by its dictionary).
struct TdwgTabellenstil {
  struct Zelle {
    double TextHoehe = 0;
    int Ausrichtung = 0;
    TkxColorCAD TextFarbe{0, 0}, FuellFarbe{0, 7};
    bool Fuellen = false;
    std::array<int, 6> RandBreite{-2, -2, -2, -2, -2, -2};
    std::array<bool, 6> RandSichtbar{true, true, true, true, true, true};
    std::array<TkxColorCAD, 6> RandFarbe{};
    uint64_t TextStil = 0;
  };
  bool Gelesen = false;  // false: the later form, nothing read
  std::string Beschreibung;
  int Fluss = 0, Flags = 0;
  double RandH = 0, RandV = 0;
  bool OhneTitel = false, OhneKopf = false;
  std::array<Zelle, 3> Zellen{};
};
bool DwgTabellenstilDaten(TdwgObjektStroeme& O, TdwgTabellenstil& S);

}  // namespace kv::cad
