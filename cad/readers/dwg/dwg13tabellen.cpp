#include "cad/readers/dwg/dwg13tabellen.h"

namespace kv::cad {

namespace dwg13tabellen {

// Counts read from the file: each item takes at least Bits bits.
bool tabPasst(const TdwgObjektStroeme& O, int64_t N, unsigned Bits) {
  return N >= 0 && uint64_t(N) * Bits <= O.Groesse * 8;
}

// A colour of a table style: from R2004 on the full form; before, a short
// value, which in R2000 files may be 0 with the full form behind it, an
// index below 4096, or a value with the flags of entity colours.
TkxColorCAD stilFarbe(TdwgObjektStroeme& O) {
  TdwgBitCursor& c = *O.Daten;
  if (O.Release >= dwgR2004) return ReadColor(c, O.Release);
  const int32_t v = ReadBS(c) & 0xFFFF;
  if (v == 0 && O.Release == dwgR2000) return ReadTrueColor(c, O.Release);
  if (v < 4096) return TkxColorCAD(0, v);
  return ReadEntityColorFlags(v, c);
}

}  // namespace dwg13tabellen

bool DwgBuchfarbeDaten(TdwgObjektStroeme& O, TdwgBuchfarbe& Farbe) {
  std::string farbe, buch;
  Farbe.Farbe = ReadColor(*O.Daten, O.Release, &farbe, &buch);
  if (O.Daten->PastEnd()) return false;
  Farbe.Name = buch.empty() ? farbe : buch + "$" + farbe;
  return true;
}

void DwgBuchfarbePaare(TdwgPairs& Paare, const TkxColorCAD& Farbe, const std::string& Name) {
  if (Farbe.Kind == 1) {
    Paare.i16(62, ColorIndexOfRGB(Farbe.Value, false, nullptr));
    Paare.i32(420, SwapRedBlue(Farbe.Value) & 0xFFFFFF);
  } else {
    Paare.i16(62, Farbe.Value);
  }
  if (!Name.empty()) Paare.text(430, Name);
}

bool DwgWoerterbuchDaten(TdwgObjektStroeme& O, TdwgWoerterbuch& W) {
  TdwgBitCursor& c = *O.Daten;
  const int32_t n = ReadBL(c);
  // Each entry takes a name (at least two bits) and a handle.
  if (!dwg13tabellen::tabPasst(O, n, 2)) return false;
  if (O.Release == dwgR14) {
    (void)ReadRC(c);
  } else if (O.Release >= dwgR2000) {
    const int32_t klonen = ReadBS(c);
    W.HartBesitzer = ReadRC(c) != 0;
    if (klonen == 256) (void)ReadRC(c);
  }
  std::vector<std::string> namen;
  namen.reserve(std::size_t(n));
  for (int32_t i = 0; i < n && !c.PastEnd(); ++i) namen.push_back(O.text());
  // From R2007 on the names stand in the text stream, which an empty
  // dictionary does not have.
  if (c.PastEnd() || (n > 0 && O.Release >= dwgR2007 && O.Texte && O.Texte->PastEnd())) return false;
  W.Handle = O.Handle;
  for (std::string& name : namen) {
    const uint64_t h = O.handle();
    if (O.Handles->PastEnd()) break;
    // An entry without its object names nothing.
    if (h) W.Eintraege.emplace_back(std::move(name), h);
  }
  return true;
}

void DwgWoerterbuchPaare(TdwgPairs& Paare, const TdwgWoerterbuch& W) {
  Paare.text(0, "DICTIONARY");
  Paare.handle(5, W.Handle);
  if (W.Besitzer) Paare.handle(330, W.Besitzer);
  Paare.text(100, "AcDbDictionary");
  // The root (the dictionary without owner) lists its entries as DXF files
  // do, owner or not: the DXF reader takes the root's entries from there.
  const bool hart = W.HartBesitzer && W.Besitzer != 0;
  if (hart) Paare.i16(280, 1);
  for (const auto& [name, h] : W.Eintraege) {
    Paare.text(3, name);
    Paare.handle(hart ? 360 : 350, h);
  }
}

bool DwgTabellenstilDaten(TdwgObjektStroeme& O, TdwgTabellenstil& S) {
  if (O.Release >= dwgR2010) return true;
  TdwgBitCursor& c = *O.Daten;
  S.Beschreibung = O.text();
  S.Fluss = ReadBS(c);
  S.Flags = ReadBS(c);
  S.RandH = ReadBD(c);
  S.RandV = ReadBD(c);
  S.OhneTitel = ReadB(c);
  S.OhneKopf = ReadB(c);
  for (TdwgTabellenstil::Zelle& z : S.Zellen) {
    z.TextHoehe = ReadBD(c);
    z.Ausrichtung = ReadBS(c);
    z.TextFarbe = dwg13tabellen::stilFarbe(O);
    z.FuellFarbe = dwg13tabellen::stilFarbe(O);
    z.Fuellen = ReadB(c);
    for (std::size_t i = 0; i < 6 && !c.PastEnd(); ++i) {
      z.RandBreite[i] = ReadBS(c);
      z.RandSichtbar[i] = ReadB(c);
      z.RandFarbe[i] = dwg13tabellen::stilFarbe(O);
    }
    if (O.Release >= dwgR2007) {
      (void)ReadBS(c);
      (void)ReadBS(c);
    }
    if (c.PastEnd()) return false;
  }
  // The text styles: the first after the handles up to one of code 5.
  uint8_t code = 0;
  for (int i = 0; i < 4096 && !O.Handles->PastEnd(); ++i) {
    const uint64_t h = ReadHandleRef(*O.Handles, code, O.Handle);
    if (code == 5) {
      S.Zellen[0].TextStil = h;
      break;
    }
  }
  S.Zellen[1].TextStil = O.handle();
  S.Zellen[2].TextStil = O.handle();
  if (O.Handles->PastEnd()) S.Zellen[1].TextStil = S.Zellen[2].TextStil = 0;
  S.Gelesen = true;
  return true;
}

}  // namespace kv::cad
