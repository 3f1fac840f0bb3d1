/*
 * Turns the data of image, image definition, frame setting, OLE frame and sort table objects into
 * DXF group pairs. Each reader pulls its fields in stored order from the cursors in
 * TdwgObjektStroeme: main data, texts and handles. A field that is not wanted is still read, since
 * the next one begins where it ends. Pairs are appended only after the last check for running past
 * the end, so a reader that returns false leaves Paare as it was.
 */
#include "cad/readers/dwg/dwg13bilder.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace kv::cad {

namespace dwg13bilder {

// Counts read from the file: each item takes at least Bits bits.
bool passt(const TdwgObjektStroeme& O, int64_t N, unsigned Bits) {
  // Called before a count sizes a buffer or drives a loop. With 128 bits an item, 4 items need 512
  // bits, so an object of 64 bytes just passes. The widening to 64 bits keeps the product of a
  // 32-bit count from overflowing.
  return N >= 0 && uint64_t(N) * Bits <= O.Groesse * 8;
}

// The tagged form runs up to the end of the object's data, known from
// R2007 on; before, it does not run at all.
bool vorEnde(const TdwgObjektStroeme& O) {
  return O.Release >= dwgR2007 && O.DatenEnde > 0 && O.Daten->Pos < O.DatenEnde && !O.Daten->PastEnd();
}

// Copies bytewise because the offsets are not aligned for a double. A header too short for the
// value, or a NaN or infinity in it, gives 0.
double kopfDouble(const std::vector<uint8_t>& K, std::size_t At) {
  double d = 0;
  if (At + 8 <= K.size()) std::memcpy(&d, K.data() + At, 8);
  return std::isfinite(d) ? d : 0.0;
}

}  // namespace dwg13bilder



// From R2007 on this moves the text cursor and leaves Daten where it is; before, the string lies
// between the other data fields.
std::string TdwgObjektStroeme::text() { return Release >= dwgR2007 ? ReadTU(*Texte) : ReadT(*Daten); }

// Takes the next reference from the handle cursor, resolved against the object's own handle; calls
// must follow the stored order.
uint64_t TdwgObjektStroeme::handle() {
  uint8_t code = 0;
  return ReadHandleRef(*Handles, code, Handle);
}

// Bild says whether a definition handle is read at the end, Getaggt which of the two layouts the
// data has.
bool DwgBildDaten(TdwgObjektStroeme& O, bool Bild, bool Getaggt, TdwgPairs& Paare) {
  TdwgBitCursor& c = *O.Daten;
  TdwgPairs& o = Paare;
  if (!Getaggt) {
    const TFPoint ort = Read3BD(c), u = Read3BD(c), v = Read3BD(c), groesse = Read2RD(c);
    const int anzeige = ReadBS(c);
    const bool beschnitten = ReadB(c);
    AdvanceBits(c, 24);  // brightness, contrast, fade
    if (O.Release >= dwgR2010) (void)ReadB(c);  // clip mode
    const int art = ReadBS(c);
    std::vector<TFPoint> rand;
    if (art == 1) {
      rand.push_back(Read2RD(c));
      rand.push_back(Read2RD(c));
    } else if (art == 2) {
      const int32_t n = ReadBL(c);
      // A vertex is two raw doubles, hence 128 bits.
      if (!dwg13bilder::passt(O, n, 128)) return false;
      for (int32_t i = 0; i < n && !c.PastEnd(); ++i) rand.push_back(Read2RD(c));
    }
    if (c.PastEnd()) return false;
    o.punkt(10, ort);
    o.punkt(11, u);
    o.punkt(12, v);
    o.punkt2(13, groesse.X, groesse.Y);
    o.i16(70, anzeige);
    o.i16(280, beschnitten ? 1 : 0);
    o.i16(71, art & 0xFF);
    o.i32(91, int32_t(rand.size()));
    for (const TFPoint& p : rand) o.punkt2(14, p.X, p.Y);
  } else {
    // Pairs of a code and its value: the frame, then the clip vertices
    // that code 91 announced.
    AdvanceBits(c, 103);
    // Starts at 1 so that the loop runs until code 91 sets the real count. With 91 giving 4, four
    // vertices bring it down to 0 and end the loop; a code 0 ends it too, which is why code starts
    // at -1.
    int32_t erwartet = 1;
    int code = -1;
    TdwgPairs p, rand;
    int32_t ecken = 0;
    while (dwg13bilder::vorEnde(O) && erwartet != 0 && code != 0) {
      code = ReadBS(c);
      switch (code) {
        case 10:
        case 11:
        case 12: p.punkt(code, Read3BD(c)); break;
        case 13: {
          // Stored with three coordinates here; the third is read to stay in step and then
          // dropped, as with the vertices.
          const TFPoint g = Read3BD(c);
          p.punkt2(13, g.X, g.Y);
          break;
        }
        case 14: {
          const TFPoint e = Read3BD(c);
          rand.punkt2(14, e.X, e.Y);
          ++ecken;
          --erwartet;
          break;
        }
        case 70: p.i16(70, ReadBS(c)); break;
        case 71: p.i16(71, ReadBS(c) & 0xFF); break;
        case 91: erwartet = ReadBL(c); break;
        case 100:
          (void)O.text();
          (void)O.text();
          break;
        case 280: p.i16(280, ReadBS(c) == 1 ? 1 : 0); break;
        case 281:
        case 282:
        case 283: (void)ReadBS(c); break;
        case 290:
          if (O.Release >= dwgR2010) (void)ReadB(c);
          break;
        default: break;
      }
    }
    if (c.PastEnd()) return false;
    // The vertices were gathered apart because their count must precede them. It is the number
    // read, not the number announced.
    o.s += p.s;
    o.i32(91, ecken);
    o.s += rand.s;
  }
  // A null reference writes no 340 pair, and the image still counts as read.
  if (Bild)
    if (const uint64_t def = O.handle()) o.handle(340, def);
  return true;
}

// Only the path reaches the pairs. In the tagged form a repeated code 1 replaces the earlier path.
bool DwgBilddefinitionDaten(TdwgObjektStroeme& O, bool Getaggt, TdwgPairs& Paare) {
  TdwgBitCursor& c = *O.Daten;
  std::string pfad;
  if (!Getaggt) {
    (void)Read2RD(c);
    pfad = O.text();
  } else {
    AdvanceBits(c, 103);
    int code = -1;
    while (dwg13bilder::vorEnde(O) && code != 0) {
      code = ReadBS(c);
      switch (code) {
        case 1: pfad = O.text(); break;
        case 10:
        case 11: (void)Read3BD(c); break;
        case 90: (void)ReadBL(c); break;
        case 100:
          (void)O.text();
          (void)O.text();
          break;
        case 280:
        case 281: (void)ReadBS(c); break;
        default: break;
      }
    }
  }
  if (c.PastEnd()) return false;
  Paare.text(1, pfad);
  return true;
}

bool DwgRastervariablenDaten(TdwgObjektStroeme& O, TdwgPairs& Paare) {
  TdwgBitCursor& c = *O.Daten;
  (void)ReadBL(c);
  const int rahmen = ReadBS(c);
  if (c.PastEnd()) return false;
  // Only 1 switches the frame on; 2, for instance, becomes 0.
  Paare.i16(70, rahmen == 1 ? 1 : 0);
  return true;
}

bool DwgAbdeckvariablenDaten(TdwgObjektStroeme& O, TdwgPairs& Paare) {
  TdwgBitCursor& c = *O.Daten;
  const int32_t rahmen = ReadBL(c);
  if (c.PastEnd()) return false;
  // Here every value but 0 becomes 1, unlike the raster variables.
  Paare.i16(70, rahmen == 0 ? 0 : 1);
  return true;
}

bool DwgOleRahmenDaten(TdwgObjektStroeme& O, TdwgPairs& Paare) {
  TdwgBitCursor& c = *O.Daten;
  (void)ReadBS(c);  // flags
  if (O.Release >= dwgR2000) (void)ReadBS(c);  // mode
  const int32_t laenge = ReadBL(c);
  // Must come before the buffers below, whose sizes derive from this length. A length of 5000
  // splits into 128 header bytes and 4872 of document; one of 100 leaves the document empty.
  if (!dwg13bilder::passt(O, laenge, 8) || c.PastEnd()) return false;
  // A header of 128 bytes (the corners, the object's kind), then the
  // embedded compound document.
  std::vector<uint8_t> kopf(std::size_t(std::min<int32_t>(laenge, 128)));
  ReadRawBytes(c, kopf.data(), kopf.size());
  std::vector<uint8_t> daten(std::size_t(laenge) - kopf.size());
  ReadRawBytes(c, daten.data(), daten.size());
  if (O.Release >= dwgR2000) (void)ReadRC(c);
  if (c.PastEnd()) return false;
  const TFPoint oben{dwg13bilder::kopfDouble(kopf, 2), dwg13bilder::kopfDouble(kopf, 10), dwg13bilder::kopfDouble(kopf, 18)};
  const TFPoint unten{dwg13bilder::kopfDouble(kopf, 50), dwg13bilder::kopfDouble(kopf, 58), dwg13bilder::kopfDouble(kopf, 66)};
  Paare.i16(70, 2);
  Paare.punkt(10, oben);
  Paare.punkt(11, unten);
  // A header too short to hold this byte gives 2.
  Paare.i16(71, kopf.size() > 120 ? kopf[120] : 2);
  Paare.i16(72, 0);
  Paare.binaer(310, std::string_view(reinterpret_cast<const char*>(kopf.data()), kopf.size()));
  Paare.binaer(310, std::string_view(reinterpret_cast<const char*>(daten.data()), daten.size()));
  return true;
}

// Pairs each entity with the handle it is sorted by. The two come from different cursors, so they
// match only by their position in the sequence.
bool DwgSortiertabelleDaten(TdwgObjektStroeme& O, TdwgPairs& Paare) {
  TdwgBitCursor& c = *O.Daten;
  TdwgBitCursor& h = *O.Handles;
  const int32_t n = ReadBL(c);
  if (!dwg13bilder::passt(O, n, 8) || c.PastEnd()) return false;
  std::vector<std::pair<uint64_t, uint64_t>> paare;
  uint64_t block = 0;
  // Reads from the main data, where the sort handles lie, and not from the handle cursor that
  // O.handle() uses.
  auto sortierHandle = [&]() {
    uint8_t code = 0;
    return ReadHandleRef(c, code, O.Handle);
  };
  // All sort handles are read first, then the block and the entities. Running out of handles here
  // makes the whole table fail at the check below.
  if (O.Release < dwgR2007) {
    std::vector<uint64_t> sortiert;
    for (int32_t i = 0; i < n && !c.PastEnd(); ++i) sortiert.push_back(sortierHandle());
    block = O.handle();
    for (uint64_t s : sortiert) {
      if (h.PastEnd()) break;
      paare.emplace_back(O.handle(), s);
    }
  } else {
    // The block first, then each entry's sort handle from the main data and
    // its entity from the handles, while the handles last.
    const uint64_t ende = O.Groesse * 8;
    block = O.handle();
    // Reaching the end of the handles before n entries just ends the loop, and the shorter table
    // is kept.
    for (int32_t i = 0; i < n && h.Pos + 4 < ende && !c.PastEnd(); ++i) {
      const uint64_t s = sortierHandle();
      paare.emplace_back(O.handle(), s);
    }
  }
  if (c.PastEnd() || h.PastEnd()) return false;
  Paare.text(100, "AcDbSortentsTable");
  Paare.handle(330, block);
  for (const auto& [e, s] : paare) {
    Paare.handle(331, e);
    Paare.handle(5, s);
  }
  return true;
}

}  // namespace kv::cad
