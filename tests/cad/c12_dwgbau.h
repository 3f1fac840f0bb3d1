#pragma once
// DWG drawings of R2000 built bit by bit for the reader tests: the bit-coded
// values, objects framed with their common data, the object map, the class
// section, and a small plan (two layers, a door block, a wall line, a
// circle and the door inserted) to add objects to.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxentity.h"
#include "cad/entities/model/kxlayouts.h"

namespace c12_dwgbau {

using namespace kv::cad;

// Bits most significant first, and the bit-coded forms of the files.
struct TObjBits {
  std::vector<uint8_t> Bytes;
  uint64_t N = 0;
  TObjBits& bits(uint64_t V, unsigned Count) {
    for (unsigned i = Count; i-- > 0;) {
      if (N % 8 == 0) Bytes.push_back(0);
      if ((V >> i) & 1) Bytes.back() |= uint8_t(0x80 >> (N % 8));
      ++N;
    }
    return *this;
  }
  TObjBits& b(bool V) { return bits(V ? 1 : 0, 1); }
  TObjBits& bb(unsigned V) { return bits(V, 2); }
  TObjBits& rc(uint8_t V) { return bits(V, 8); }
  TObjBits& rs(uint16_t V) { return rc(uint8_t(V)).rc(uint8_t(V >> 8)); }
  TObjBits& rl(uint32_t V) { return rs(uint16_t(V)).rs(uint16_t(V >> 16)); }
  TObjBits& rd(double D) {
    uint64_t u;
    std::memcpy(&u, &D, 8);
    for (int i = 0; i < 8; ++i) rc(uint8_t(u >> (8 * i)));
    return *this;
  }
  TObjBits& bs(int V) {
    if (V == 0) return bb(2);
    if (V == 256) return bb(3);
    if (V > 0 && V < 256) return bb(1).rc(uint8_t(V));
    return bb(0).rs(uint16_t(V));
  }
  TObjBits& bl(uint32_t V) {
    if (V == 0) return bb(2);
    if (V < 256) return bb(1).rc(uint8_t(V));
    return bb(0).rl(V);
  }
  TObjBits& bd(double D) {
    if (D == 1.0) return bb(1);
    if (D == 0.0) return bb(2);
    return bb(0).rd(D);
  }
  TObjBits& dd(double D) { return bb(3).rd(D); }
  TObjBits& pt3(double X, double Y, double Z) { return bd(X).bd(Y).bd(Z); }
  TObjBits& t(const std::string& S) {
    bs(int(S.size()));
    for (char c : S) rc(uint8_t(c));
    return *this;
  }
  // A text of R2007 and later: its length, then UTF-16 units.
  TObjBits& tu(const std::string& S) {
    bs(int(S.size()));
    for (char c : S) rs(uint8_t(c));
    return *this;
  }
  // A handle reference: code, then the value's bytes, big-endian.
  TObjBits& h(unsigned Code, uint64_t V) {
    uint8_t n = 0;
    for (uint64_t x = V; x; x >>= 8) ++n;
    bits(Code, 4).bits(n, 4);
    for (int i = n; i-- > 0;) rc(uint8_t(V >> (8 * i)));
    return *this;
  }
};

// One object: its main bits and its handle bits; the object's size in bits
// (where its handles start) is filled in when it is framed.
struct TObjekt {
  uint64_t Handle = 0;
  int Type = 0;
  TObjBits Daten, Handles;
  bool Entity = false;
  int Mode = 2;
  uint64_t Owner = 0;
  uint64_t Layer = 0x10;
  uint8_t LayerCode = 5;  // the kind of reference that names the layer
  int Colour = 256;
  // From R2004 on: a named colour (DBCOLOR) the entity's colour word names
  // with its bit 14.
  uint64_t Buch = 0;
  // Hostile: a stated size in bytes instead of the real one.
  int32_t SizeOverride = -1;
  // Extended data: one block of the application XApp (none when 0); a
  // stated size instead of the real one.
  uint64_t XApp = 0;
  TObjBits XDaten;
  int XSizeOverride = -1;
  // The entity's graphics (a proxy's drawing commands), none when empty.
  std::vector<uint8_t> Grafik;
  // An entity's links in the chain of its block: none (the next entity is
  // the following handle) when Naechstes is 0; up to R2000 the previous and
  // the next entity, from R2004 on only the next.
  uint64_t Vorheriges = 0, Naechstes = 0;
  // From R2007 on: the object's texts, kept in a stream of their own.
  TObjBits Texte;
  // An entity's invisibility value and line-weight index.
  int Unsichtbar = 0;
  uint8_t Linienstaerke = 29;
};

// The start every object frame shares: type, a place for the size in
// bits (filled in once known; its bit position is returned), the handle.
inline std::size_t kopfanfang(TObjBits& kopf, const TObjekt& O) {
  kopf.bs(O.Type);
  const std::size_t rlAt = kopf.N;
  kopf.rl(0);
  kopf.h(0, O.Handle);
  return rlAt;
}

// An object's bytes as the file holds them: its size in bytes (the given
// one, which a hostile case may set apart from the real), the bytes, a CRC
// that is not read.
inline std::vector<uint8_t> gerahmt(const TObjBits& kopf, uint32_t groesse) {
  std::vector<uint8_t> r;
  r.push_back(uint8_t(groesse & 0xFF));
  r.push_back(uint8_t((groesse >> 8) & 0x7F));
  r.insert(r.end(), kopf.Bytes.begin(), kopf.Bytes.end());
  r.push_back(0);  // CRC, not read
  r.push_back(0);
  return r;
}

inline std::vector<uint8_t> frame(const TObjekt& O) {
  // The main data: type, size in bits, handle, no extended data, then for
  // entities the common data; the class's own bits follow.
  TObjBits kopf;
  const std::size_t rlAt = kopfanfang(kopf, O);
  if (O.XApp) {
    kopf.bs(O.XSizeOverride >= 0 ? O.XSizeOverride : int(O.XDaten.Bytes.size())).h(5, O.XApp);
    for (uint8_t x : O.XDaten.Bytes) kopf.rc(x);
  }
  kopf.bs(0);
  if (O.Entity) {
    kopf.b(!O.Grafik.empty());
    if (!O.Grafik.empty()) {
      kopf.rl(uint32_t(O.Grafik.size()));
      for (uint8_t x : O.Grafik) kopf.rc(x);
    }
    kopf.bb(unsigned(O.Mode)).bl(0).b(O.Naechstes == 0).bs(O.Colour).bd(1.0).bb(0).bb(0);
    kopf.bs(O.Unsichtbar).rc(O.Linienstaerke);
  } else {
    kopf.bl(0);
  }
  for (uint64_t i = 0; i < O.Daten.N; ++i) kopf.bits((O.Daten.Bytes[i / 8] >> (7 - i % 8)) & 1, 1);
  const uint64_t handleStart = kopf.N;
  // The size in bits, written into its place.
  TObjBits rl;
  rl.rl(uint32_t(handleStart));
  for (unsigned i = 0; i < 32; ++i) {
    const bool bit = (rl.Bytes[i / 8] >> (7 - i % 8)) & 1;
    const uint64_t at = rlAt + i;
    if (bit) kopf.Bytes[at / 8] |= uint8_t(0x80 >> (at % 8));
  }
  TObjBits handles;
  if (O.Entity) {
    if (O.Mode == 0) handles.h(4, O.Owner);
    handles.h(3, 0);        // extended dictionary
    if (O.Naechstes) handles.h(4, O.Vorheriges).h(4, O.Naechstes);
    handles.h(O.LayerCode, O.Layer);  // layer
  } else {
    handles.h(4, O.Owner);
    handles.h(3, 0);
  }
  for (uint64_t i = 0; i < O.Handles.N; ++i) handles.bits((O.Handles.Bytes[i / 8] >> (7 - i % 8)) & 1, 1);
  for (uint64_t i = 0; i < handles.N; ++i) kopf.bits((handles.Bytes[i / 8] >> (7 - i % 8)) & 1, 1);
  return gerahmt(kopf, O.SizeOverride >= 0 ? uint32_t(O.SizeOverride) : uint32_t(kopf.Bytes.size()));
}

// A modular char of the object map.
inline void mcUnsigned(std::vector<uint8_t>& B, uint64_t V) {
  do {
    uint8_t x = V & 0x7F;
    V >>= 7;
    if (V) x |= 0x80;
    B.push_back(x);
  } while (V);
}
inline void mcSigned(std::vector<uint8_t>& B, int64_t V) {
  const bool neg = V < 0;
  uint64_t u = uint64_t(neg ? -V : V);
  while (u >= 0x40) {
    B.push_back(uint8_t(0x80 | (u & 0x7F)));
    u >>= 7;
  }
  B.push_back(uint8_t(u | (neg ? 0x40 : 0)));
}

// Appends the object map to the R2000 file F: sections of at most 2,000
// bytes, each counting its handles and places from nothing, then the empty
// section that ends the map; the header's map record points at it.
template <class Ort>
inline void karteAnhaengen(std::vector<uint8_t>& f, const std::vector<std::pair<uint64_t, Ort>>& karte) {
  const std::size_t kartenOrt = f.size();
  for (std::size_t i = 0; i < karte.size() || i == 0;) {
    std::vector<uint8_t> paare;
    uint64_t h = 0;
    int64_t ort = 0;
    for (; i < karte.size() && paare.size() < 2000; ++i) {
      mcUnsigned(paare, karte[i].first - h);
      mcSigned(paare, int64_t(karte[i].second) - ort);
      h = karte[i].first;
      ort = int64_t(karte[i].second);
    }
    const uint16_t n = uint16_t(paare.size() + 2);
    f.push_back(uint8_t(n >> 8));
    f.push_back(uint8_t(n));
    f.insert(f.end(), paare.begin(), paare.end());
    f.push_back(0);
    f.push_back(0);
    if (i >= karte.size()) break;
  }
  f.insert(f.end(), {0, 2, 0, 0});
  const uint32_t groesse = uint32_t(f.size() - kartenOrt);
  uint8_t* rec = f.data() + 25 + 2 * 9;
  rec[0] = 2;
  for (int i = 0; i < 4; ++i) rec[1 + i] = uint8_t(kartenOrt >> (8 * i));
  for (int i = 0; i < 4; ++i) rec[5 + i] = uint8_t(groesse >> (8 * i));
}

struct TZeichnung {
  std::vector<TObjekt> Objekte;
  // Hostile: extra map entries (handle, location) added as they stand.
  std::vector<std::pair<uint64_t, int64_t>> ExtraMap;

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> f(25 + 3 * 9, 0);
    std::memcpy(f.data(), "AC1015", 6);
    f[19] = 30;
    f[21] = 3;
    std::vector<std::pair<uint64_t, int64_t>> karte;
    for (const TObjekt& o : Objekte) {
      karte.emplace_back(o.Handle, int64_t(f.size()));
      const std::vector<uint8_t> b = frame(o);
      f.insert(f.end(), b.begin(), b.end());
    }
    for (const auto& e : ExtraMap) karte.push_back(e);
    std::sort(karte.begin(), karte.end());
    karteAnhaengen(f, karte);
    f[25] = 0;
    f[25 + 9] = 1;
    return f;
  }
};

constexpr uint64_t hControl = 0x1, hLayer0 = 0x10, hWand = 0x11, hModel = 0x1F, hPaper = 0x20, hTuer = 0x21;

inline TObjekt layer(uint64_t H, const std::string& Name, int Colour) {
  TObjekt o;
  o.Handle = H;
  o.Type = 51;
  o.Owner = 0x2;
  o.Daten.t(Name).b(false).bs(0).b(false).bs(16).bs(Colour);
  o.Handles.h(5, 0).h(5, 0).h(5, 0);
  return o;
}

inline TObjekt blockHeader(uint64_t H, const std::string& Name, uint64_t First, uint64_t Last, uint64_t Block,
                    uint64_t End) {
  TObjekt o;
  o.Handle = H;
  o.Type = 49;
  o.Owner = hControl;
  o.Daten.t(Name).b(false).bs(0).b(false);
  o.Daten.b(Name.starts_with("*U")).b(false).b(false).b(false).b(true).pt3(0, 0, 0).t("").rc(0).t("").bl(0);
  o.Handles.h(5, 0).h(3, Block).h(4, First).h(4, Last).h(3, End).h(5, 0);
  return o;
}

inline TObjekt entity(uint64_t H, int Type, uint64_t Owner, uint64_t Layer = hLayer0, int Colour = 256) {
  TObjekt o;
  o.Handle = H;
  o.Type = Type;
  o.Entity = true;
  o.Mode = Owner == hModel ? 2 : 0;
  o.Owner = Owner;
  o.Layer = Layer;
  o.Colour = Colour;
  return o;
}

inline TObjekt line(uint64_t H, uint64_t Owner, double X1, double Y1, double X2, double Y2, uint64_t Layer = hLayer0,
             int Colour = 256) {
  TObjekt o = entity(H, 19, Owner, Layer, Colour);
  o.Daten.b(true).rd(X1).dd(X2).rd(Y1).dd(Y2).b(true).b(true);
  return o;
}

inline TObjekt circle(uint64_t H, uint64_t Owner, double X, double Y, double R) {
  TObjekt o = entity(H, 18, Owner);
  o.Daten.pt3(X, Y, 0).bd(R).b(true).b(true);
  return o;
}

inline TObjekt insert(uint64_t H, uint64_t Owner, uint64_t Block, double X, double Y, double Rotation) {
  TObjekt o = entity(H, 7, Owner);
  o.Daten.pt3(X, Y, 0).bb(3).bd(Rotation).pt3(0, 0, 1).b(false);
  o.Handles.h(5, Block);
  return o;
}

// A plan: two layers, a door block of two lines, in the model a wall line
// in red on layer "Wand", a circle and the door inserted turned by 90°.
inline TZeichnung plan() {
  TZeichnung z;
  TObjekt control;
  control.Handle = hControl;
  control.Type = 48;
  control.Daten.bl(1);
  control.Handles.h(4, hTuer).h(3, hModel).h(3, hPaper);
  z.Objekte.push_back(control);
  z.Objekte.push_back(layer(hLayer0, "0", 7));
  z.Objekte.push_back(layer(hWand, "Wand", 3));
  z.Objekte.push_back(blockHeader(hModel, "*Model_Space", 0x40, 0x42, 0x30, 0x31));
  z.Objekte.push_back(blockHeader(hPaper, "*Paper_Space", 0, 0, 0x32, 0x33));
  z.Objekte.push_back(blockHeader(hTuer, "Tuer", 0x50, 0x51, 0x34, 0x35));
  for (uint64_t h : {0x30, 0x32, 0x34}) {
    TObjekt b = entity(h, 4, h == 0x30 ? hModel : h == 0x32 ? hPaper : hTuer);
    b.Daten.t("");
    z.Objekte.push_back(b);
    z.Objekte.push_back(entity(h + 1, 5, b.Owner));
  }
  z.Objekte.push_back(line(0x40, hModel, 0, 0, 5000, 0, hWand, 1));
  z.Objekte.push_back(circle(0x41, hModel, 2500, 1000, 250));
  z.Objekte.push_back(insert(0x42, hModel, hTuer, 1000, 0, std::acos(0.0)));
  z.Objekte.push_back(line(0x50, hTuer, 0, 0, 900, 0));
  z.Objekte.push_back(line(0x51, hTuer, 0, 0, 0, 900));
  return z;
}


inline TkxDXFBlock* modelOf(TkxDXFConverter& C) { return C.GetLayoutBlock(C.GetModelLayout()); }

inline TkxDXFEntity* nachHandle(TkxDXFBlock* B, uint64_t H) {
  for (int32_t i = 0; i < B->GetEntityCount(); ++i)
    if (B->GetEntity(i)->GetHandle() == H) return B->GetEntity(i);
  return nullptr;
}

// A class section naming the classes (number, DXF name) added to a drawing.
inline std::vector<uint8_t> mitKlassen(std::vector<uint8_t> f, const std::vector<std::pair<int, std::string>>& Klassen) {
  TObjBits k;
  for (const auto& [nr, name] : Klassen) k.bs(nr).bs(0).t("ObjectDBX Classes").t("AcDb").t(name).b(false).bs(498);
  std::vector<uint8_t> abschnitt = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5,
                                    0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
  const uint32_t n = uint32_t(k.Bytes.size());
  for (int i = 0; i < 4; ++i) abschnitt.push_back(uint8_t(n >> (8 * i)));
  abschnitt.insert(abschnitt.end(), k.Bytes.begin(), k.Bytes.end());
  abschnitt.resize(abschnitt.size() + 20, 0);
  const std::size_t ort = f.size();
  f.insert(f.end(), abschnitt.begin(), abschnitt.end());
  uint8_t* rec = f.data() + 25 + 9;
  rec[0] = 1;
  for (int i = 0; i < 4; ++i) rec[1 + i] = uint8_t(ort >> (8 * i));
  for (int i = 0; i < 4; ++i) rec[5 + i] = uint8_t(abschnitt.size() >> (8 * i));
  return f;
}

}  // namespace c12_dwgbau
