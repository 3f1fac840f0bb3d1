#pragma once
// The DWG objects of R13 and later that carry pictures, embedded data and
// drawing order, as DXF group pairs for the DXF reader: IMAGE and WIPEOUT
// entities, the image definition IMAGEDEF, the settings RASTERVARIABLES and
// WIPEOUTVARIABLES, OLE2FRAME entities, the graphics of proxy entities and
// the sort tables (SORTENTSTABLE) that give a block its draw order.
//
// Each reader gets the object's streams after its common data (the object
// walk reads that) and writes the pairs of the object's own data. Counts
// are checked against what the object can hold; a reader that meets data
// outside its object returns false, and the walk skips the object.

#include <cstdint>
#include <string>

#include "cad/readers/dwg/dwgbits.h"
#include "cad/readers/dwg/dwgpaare.h"

namespace kv::cad {

// One object's streams as the walk has placed them.
struct TdwgObjektStroeme {
  TdwgBitCursor* Daten = nullptr;    // the main data
  TdwgBitCursor* Handles = nullptr;  // the handle references
  TdwgBitCursor* Texte = nullptr;    // the texts (from R2007 on)
  uint8_t Release = 0;
  uint64_t Handle = 0;
  // The object's size in bytes: no count may ask for more.
  uint64_t Groesse = 0;
  // Where the main data ends, in bits (0: not known).
  uint64_t DatenEnde = 0;

  std::string text();
  uint64_t handle();
};

// IMAGE (Bild) and WIPEOUT: the frame, the clip boundary and, for an image,
// its definition's handle (group 340). Tagged: the object's data is a run
// of group codes and values (a class version that names the class).
bool DwgBildDaten(TdwgObjektStroeme& O, bool Bild, bool Getaggt, TdwgPairs& Paare);
// IMAGEDEF after its object header: the picture's file as group 1.
bool DwgBilddefinitionDaten(TdwgObjektStroeme& O, bool Getaggt, TdwgPairs& Paare);
// RASTERVARIABLES and WIPEOUTVARIABLES after their object headers: the
// frame setting as group 70.
bool DwgRastervariablenDaten(TdwgObjektStroeme& O, TdwgPairs& Paare);
bool DwgAbdeckvariablenDaten(TdwgObjektStroeme& O, TdwgPairs& Paare);
// OLE2FRAME: corners, kind and the embedded data (header, then the
// compound document) as group-310 chunks.
bool DwgOleRahmenDaten(TdwgObjektStroeme& O, TdwgPairs& Paare);
// SORTENTSTABLE after its object header: the block (group 330) and the
// pairs of entity (331) and sort handle (5).
bool DwgSortiertabelleDaten(TdwgObjektStroeme& O, TdwgPairs& Paare);

}  // namespace kv::cad
