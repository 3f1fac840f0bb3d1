#pragma once
// R2007 DWG containers built from hand-made bytes for the reader tests:
// Reed-Solomon coding with interleaving, the page compression (one literal
// run, then matches of zeros), and whole containers (coded header, page map,
// section map, plain, compressed and coded data pages) from named sections;
// and drawings of R2007 in them, whose objects and classes keep their texts
// in a stream of their own.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cad/readers/dwg/dwg2007.h"
#include "c12_dwgbau.h"
#include "c12_dwgbau2004.h"

namespace c12_dwgbau2007 {

using namespace kv::cad;
using Bytes = std::vector<uint8_t>;

// A code word with the data in bytes 0..k-1 and the parity after it: the
// systematic word with its data at the top, turned round by 2t places
// (the code is cyclic).
inline Bytes rsKodieren(const TkxRSCoder& c, const Bytes& Daten) {
  const int zweiT = 255 - c.GetDataSize();
  // g(x) = (x + a^1) ... (x + a^2t), coefficients from x^0.
  std::vector<uint8_t> g{1};
  for (int j = 1; j <= zweiT; ++j) {
    std::vector<uint8_t> n(g.size() + 1, 0);
    for (std::size_t i = 0; i < g.size(); ++i) {
      n[i + 1] ^= g[i];
      n[i] ^= c.Mul(g[i], c.Power(j));
    }
    g = n;
  }
  // Remainder of x^2t d(x) by g.
  std::vector<uint8_t> w(255, 0);
  for (int i = 0; i < c.GetDataSize(); ++i) w[std::size_t(i + zweiT)] = i < int(Daten.size()) ? Daten[std::size_t(i)] : 0;
  std::vector<uint8_t> rest = w;
  for (int i = 254; i >= zweiT; --i) {
    const uint8_t f = rest[std::size_t(i)];
    if (!f) continue;
    for (int k = 0; k <= zweiT; ++k) rest[std::size_t(i - zweiT + k)] ^= c.Mul(f, g[std::size_t(k)]);
  }
  for (int i = 0; i < zweiT; ++i) w[std::size_t(i)] = rest[std::size_t(i)];
  Bytes block(255);
  for (int i = 0; i < 255; ++i) block[std::size_t((i - zweiT + 255) % 255)] = w[std::size_t(i)];
  return block;
}

// Data split into blocks of k bytes, each coded, the blocks interleaved.
inline Bytes rsVerschraenken(const TkxRSCoder& c, const Bytes& Daten, std::size_t Bloecke) {
  const std::size_t k = std::size_t(c.GetDataSize());
  Bytes out(255 * Bloecke, 0);
  for (std::size_t j = 0; j < Bloecke; ++j) {
    Bytes teil(k, 0);
    for (std::size_t i = 0; i < k && j * k + i < Daten.size(); ++i) teil[i] = Daten[j * k + i];
    const Bytes b = rsKodieren(c, teil);
    for (std::size_t i = 0; i < 255; ++i) out[j + i * Bloecke] = b[i];
  }
  return out;
}

// Stored bytes that the literal order turns into Daten.
inline Bytes literalOrdnen(const Bytes& Daten) {
  Bytes s(Daten.size());
  std::size_t basis = 0;
  while (basis < Daten.size()) {
    const std::size_t n = std::min<std::size_t>(32, Daten.size() - basis);
    // Full 32-byte groups, then the rest as one piece.
    const std::size_t teil = Daten.size() - basis >= 32 ? 32 : n;
    uint8_t id[32], ab[32];
    for (int i = 0; i < 32; ++i) id[i] = uint8_t(i);
    CopyLiterals2007(id, ab, teil);
    for (std::size_t d = 0; d < teil; ++d) s[basis + ab[d]] = Daten[basis + d];
    basis += teil;
  }
  return s;
}

// Compressed: one literal run up to the last non-zero byte (and one zero
// more), then matches of zeros from one byte back.
inline Bytes packen(const Bytes& Daten) {
  std::size_t z = Daten.size();
  while (z > 0 && Daten[z - 1] == 0) --z;
  std::size_t l = std::min(Daten.size(), std::max<std::size_t>(z + 1, 8));
  Bytes out;
  if (l < 0x17) {
    out.push_back(uint8_t(l - 8));
  } else {
    out.push_back(0x0F);
    std::size_t r = l - 0x17;
    if (r < 0xFF) {
      out.push_back(uint8_t(r));
    } else {
      out.push_back(0xFF);
      r -= 0xFF;
      while (r >= 0xFFFF) {
        out.insert(out.end(), {0xFF, 0xFF});
        r -= 0xFFFF;
      }
      out.insert(out.end(), {uint8_t(r), uint8_t(r >> 8)});
    }
  }
  const Bytes lit = literalOrdnen(Bytes(Daten.begin(), Daten.begin() + std::ptrdiff_t(l)));
  out.insert(out.end(), lit.begin(), lit.end());
  for (std::size_t rest = Daten.size() - l; rest > 0;) {
    const std::size_t n = std::min<std::size_t>(rest, 255);
    out.insert(out.end(), {uint8_t(0x20 | (n & 7)), 0x01, 0x00, uint8_t(n & 0xF8)});
    rest -= n;
  }
  return out;
}

inline Bytes folge(std::size_t n, uint8_t start = 1) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = uint8_t(start + i * 7 + i / 251);
  return b;
}

inline void le64(Bytes& b, std::size_t at, uint64_t v) {
  if (b.size() < at + 8) b.resize(at + 8, 0);
  for (int i = 0; i < 8; ++i) b[at + std::size_t(i)] = uint8_t(v >> (8 * i));
}

struct Seite {
  Bytes Daten;          // what the page gives
  bool Packen = false;  // compressed
};
struct Abschnitt {
  std::string Name;
  uint64_t Kodierung = 1;  // 4: Reed-Solomon coded pages
  std::vector<Seite> Seiten;
};

struct Datei2007 {
  Bytes b;
  std::size_t kopfGepackt = 0;
  // File places of the data pages, in section order.
  std::vector<std::size_t> seitenOrt;
  uint64_t seitenKarteOrt = 0;
};

// A system page: compressed, then coded over interleaved header blocks.
inline Bytes systemSeite(const Bytes& Daten, uint64_t& Gepackt) {
  const Bytes p = packen(Daten);
  Gepackt = p.size();
  const std::size_t a = (p.size() + 7) & ~std::size_t(7);
  const std::size_t h = (a + 238) / 239;
  Bytes out = rsVerschraenken(HeaderCoder2007(), p, h);
  out.resize((out.size() + 255) & ~std::size_t(255), 0);
  return out;
}

inline Datei2007 baue(const std::vector<Abschnitt>& Abschnitte, int64_t ZusatzSeitenId = 0) {
  Datei2007 d;
  d.b.assign(0x480, 0);
  std::memcpy(d.b.data(), "AC1021", 6);
  d.b[19] = 30;
  // Data pages first (ids from 2), then the section map (id 1), then the
  // page map (last id).
  std::vector<std::pair<uint64_t, int64_t>> karte;  // size, id
  Bytes abschnittKarte;
  int64_t id = 2;
  Bytes seiten;
  std::vector<std::vector<Bytes>> beschreibungen;
  for (const Abschnitt& a : Abschnitte) {
    Bytes desc(64, 0);
    uint64_t groesse = 0;
    for (const Seite& s : a.Seiten) groesse += s.Daten.size();
    le64(desc, 0, groesse);
    le64(desc, 8, 0x7400);
    le64(desc, 32, (a.Name.size() + 1) * 2);
    le64(desc, 48, a.Kodierung);
    le64(desc, 56, a.Seiten.size());
    for (char ch : a.Name) desc.insert(desc.end(), {uint8_t(ch), 0});
    desc.insert(desc.end(), {0, 0});
    uint64_t offset = 0;
    for (const Seite& s : a.Seiten) {
      Bytes gespeichert = s.Packen ? packen(s.Daten) : s.Daten;
      const uint64_t gepackt = gespeichert.size();
      if (a.Kodierung == 4) {
        const std::size_t al = (gespeichert.size() + 7) & ~std::size_t(7);
        gespeichert = rsVerschraenken(DataCoder2007(), gespeichert, (al + 250) / 251);
      }
      gespeichert.resize((gespeichert.size() + 31) & ~std::size_t(31), 0);
      Bytes pd(56, 0);
      le64(pd, 0, offset);
      le64(pd, 8, gespeichert.size());
      le64(pd, 16, uint64_t(id));
      le64(pd, 24, s.Daten.size());
      le64(pd, 32, gepackt);
      desc.insert(desc.end(), pd.begin(), pd.end());
      offset += s.Daten.size();
      d.seitenOrt.push_back(0x480 + seiten.size());
      seiten.insert(seiten.end(), gespeichert.begin(), gespeichert.end());
      karte.push_back({gespeichert.size(), id++});
    }
    abschnittKarte.insert(abschnittKarte.end(), desc.begin(), desc.end());
  }
  uint64_t smGepackt = 0, pmGepackt = 0;
  const Bytes sm = systemSeite(abschnittKarte, smGepackt);
  // The section map stands after the data pages.
  const uint64_t smOrt = seiten.size();
  karte.push_back({sm.size(), 1});
  if (ZusatzSeitenId) karte.push_back({32, ZusatzSeitenId});
  const int64_t pmId = id;
  karte.push_back({0, pmId});
  Bytes pmDaten;
  for (const auto& [g, i] : karte) {
    le64(pmDaten, pmDaten.size(), g);
    le64(pmDaten, pmDaten.size(), uint64_t(i));
  }
  const Bytes pm = systemSeite(pmDaten, pmGepackt);
  const uint64_t pmOrt = smOrt + sm.size() + (ZusatzSeitenId ? 32 : 0);
  d.b.insert(d.b.end(), seiten.begin(), seiten.end());
  d.b.insert(d.b.end(), sm.begin(), sm.end());
  if (ZusatzSeitenId) d.b.resize(d.b.size() + 32, 0);
  d.b.insert(d.b.end(), pm.begin(), pm.end());
  d.seitenKarteOrt = pmOrt;
  (void)smOrt;

  Bytes kopf(0x110, 0);
  le64(kopf, 0x00, 0x70);
  le64(kopf, 0x08, d.b.size());
  le64(kopf, 0x18, 1);
  le64(kopf, 0x38, pmOrt);
  le64(kopf, 0x50, pmGepackt);
  le64(kopf, 0x58, pmDaten.size());
  le64(kopf, 0x68, uint64_t(pmId));
  le64(kopf, 0xB0, smGepackt);
  le64(kopf, 0xC0, 1);
  le64(kopf, 0xC8, abschnittKarte.size());
  le64(kopf, 0xD8, 1);
  const Bytes kp = packen(kopf);
  d.kopfGepackt = kp.size();
  Bytes roh(32, 0);
  for (int i = 0; i < 4; ++i) roh[24 + std::size_t(i)] = uint8_t(kp.size() >> (8 * i));
  roh.insert(roh.end(), kp.begin(), kp.end());
  const Bytes kodiert = rsVerschraenken(HeaderCoder2007(), roh, 3);
  std::memcpy(d.b.data() + 0x80, kodiert.data(), kodiert.size());
  return d;
}


// ------------------------------------------------------------ R2007 drawings

using c12_dwgbau::TObjBits;
using c12_dwgbau::TObjekt;

// The texts after the main data: their bits, their size in bits and a set
// flag; or only a clear flag when there are none. The handles start after.
inline void b7Texte(TObjBits& Ziel, const TObjBits& Texte) {
  if (Texte.N == 0) {
    Ziel.b(false);
    return;
  }
  c12_dwgbau2004::b4Bits(Ziel, Texte);
  Ziel.rs(uint16_t(Texte.N)).b(true);
}

inline void b7Groesse(TObjBits& Ziel, std::size_t At) {
  TObjBits g;
  g.rl(uint32_t(Ziel.N));
  for (unsigned i = 0; i < 32; ++i)
    if ((g.Bytes[i / 8] >> (7 - i % 8)) & 1) Ziel.Bytes[(At + i) / 8] |= uint8_t(0x80 >> ((At + i) % 8));
}

// One object as R2007 frames it: type, size in bits, handle, no extended
// data; entities without graphics or links, colour by index, line type,
// material and plot style by layer; the own bits, the texts; then the
// handles (owner for objects and owned entities, layer for entities).
inline Bytes b7Rahmen(const TObjekt& O) {
  TObjBits kopf;
  const std::size_t rlAt = c12_dwgbau::kopfanfang(kopf, O);
  kopf.bs(0);
  if (O.Entity) {
    kopf.b(false).bb(unsigned(O.Mode)).bl(0).b(true);
    kopf.bs(O.Colour).bd(1.0).bb(0).bb(0).rc(0).bb(0).bs(0).rc(29);
  } else {
    kopf.bl(0).b(true);
  }
  c12_dwgbau2004::b4Bits(kopf, O.Daten);
  b7Texte(kopf, O.Texte);
  b7Groesse(kopf, rlAt);
  TObjBits handles;
  if (!O.Entity || O.Mode == 0) handles.h(4, O.Owner);
  if (O.Entity) handles.h(5, O.Layer);
  c12_dwgbau2004::b4Bits(handles, O.Handles);
  c12_dwgbau2004::b4Bits(kopf, handles);
  return c12_dwgbau::gerahmt(kopf, uint32_t(kopf.Bytes.size()));
}

struct TKlasse2007 {
  int Nummer;
  std::string Klasse, DxfName;
  int Art = 498;  // 498 entities, 499 objects
};

// A block header of R2007 listing the entities it owns.
inline TObjekt b7BlockKopf(uint64_t H, const std::string& Name, const std::vector<uint64_t>& Liste) {
  TObjekt o;
  o.Handle = H;
  o.Type = 49;
  o.Owner = 0x1;
  o.Texte.tu(Name).tu("").tu("");
  o.Daten.bs(0).b(false).b(false).b(false).b(false).b(true).bl(uint32_t(Liste.size())).pt3(0, 0, 0).rc(0).bl(0);
  o.Handles.h(5, 0).h(3, 0);
  for (uint64_t e : Liste) o.Handles.h(4, e);
  o.Handles.h(3, 0).h(5, 0);
  return o;
}

struct TZeichnung2007 {
  std::vector<TObjekt> Objekte;
  std::vector<TKlasse2007> Klassen;

  Bytes klassenAbschnitt() const {
    TObjBits k, texte;
    k.rl(0).bs(int(500 + Klassen.size())).rc(0).rc(0).b(true);
    for (const TKlasse2007& c : Klassen) {
      k.bs(c.Nummer).bs(0).b(false).bs(c.Art).bl(0).bs(0).bs(0).bs(0).bs(0);
      texte.tu("ObjectDBX Classes").tu(c.Klasse).tu(c.DxfName);
    }
    b7Texte(k, texte);
    b7Groesse(k, 0);
    Bytes a = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5, 0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
    c12_dwgbau2004::b4Wort(a, 16, uint32_t(k.Bytes.size()));
    a.insert(a.end(), k.Bytes.begin(), k.Bytes.end());
    a.resize(a.size() + 20 + 8, 0);
    return a;
  }

  Bytes bytes() const {
    c12_dwgbau2004::TZeichnung2004 z;
    z.Objekte = Objekte;
    const auto [obj, karte] = z.objekteUndKarte(&b7Rahmen);
    return baue({{"AcDb:Header", 1, {{Bytes(64, 0), false}}},
                 {"AcDb:Classes", 1, {{klassenAbschnitt(), false}}},
                 {"AcDb:Handles", 1, {{karte, false}}},
                 {"AcDb:AcDbObjects", 1, {{obj, false}}}})
        .b;
  }
};

}  // namespace c12_dwgbau2007
