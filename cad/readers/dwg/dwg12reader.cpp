#include "cad/readers/dwg/dwg12reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/readers/dwg/dwgpaare.h"
#include "cad/readers/dxf/dxfreader.h"
#include "platform/grossspeicher.h"

namespace kv::cad {

namespace dwg12 {

// A record that leads outside its section.
struct Schaden {
  std::size_t at;
};

// What a record's reader gives instead of the next position when a field
// runs past the record: the record is dropped.
constexpr std::size_t Verwerfen = SIZE_MAX;

// Bounded little-endian reads over the file.
class Bytes {
 public:
  Bytes(std::span<const uint8_t> f) : d(f.data()), n(f.size()) {}
  std::size_t size() const { return n; }
  bool passt(std::size_t at, std::size_t k) const {
    const std::size_t g = std::min(n, grenze);
    return at <= g && g - at >= k;
  }
  void need(std::size_t at, std::size_t k) const {
    if (!passt(at, k)) throw Schaden{at};
  }
  // Reads end here (the end of the record being read).
  std::size_t grenze = SIZE_MAX;
  uint8_t rc(std::size_t& p) const {
    need(p, 1);
    return d[p++];
  }
  int16_t rs(std::size_t& p) const {
    need(p, 2);
    const int16_t v = int16_t(uint16_t(d[p] | (d[p + 1] << 8)));
    p += 2;
    return v;
  }
  int32_t rl(std::size_t& p) const {
    need(p, 4);
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(d[p + i]) << (8 * i);
    p += 4;
    return int32_t(v);
  }
  double rd(std::size_t& p) const {
    need(p, 8);
    double v;
    std::memcpy(&v, d + p, 8);
    p += 8;
    if (!std::isfinite(v) || std::fabs(v) > 1e101) return 0.0;
    return v;
  }
  // T: an RS length and the bytes, of which 256 at most are kept.
  std::string t(std::size_t& p) const {
    const int n2 = rs(p);
    if (n2 <= 0) return {};
    need(p, std::size_t(n2));
    std::string s(reinterpret_cast<const char*>(d + p), std::size_t(std::min(n2, 256)));
    p += std::size_t(n2);
    return s;
  }
  // A fixed name field, ending at its first zero byte.
  std::string name(std::size_t& p, std::size_t len) const {
    need(p, len);
    std::string s(reinterpret_cast<const char*>(d + p), len);
    p += len;
    return s.substr(0, s.find('\0'));
  }

 private:
  const uint8_t* d;
  std::size_t n;
};

struct Tabelle {
  int entrySize = 0, count = 0;
  uint32_t addr = 0;
};

struct Blocksatz {
  std::string name;
  uint8_t flags = 0;
  uint32_t addr = 0;
};

constexpr double grad = 180.0 / std::numbers::pi;

// The store of this reader's pairs. Its code lies with the reader's: it runs
// once when a small file is opened, in a program whose code is not yet in
// memory, where the store shared with the later releases' reader has its
// code among theirs (a fault for each page first touched).
class Puffer {
 public:
  Puffer() = default;
  Puffer(Puffer&& a) noexcept : d(std::exchange(a.d, nullptr)), n(std::exchange(a.n, 0)), cap(std::exchange(a.cap, 0)) {}
  Puffer& operator=(Puffer&& a) noexcept {
    if (this != &a) {
      freigeben();
      d = std::exchange(a.d, nullptr);
      n = std::exchange(a.n, 0);
      cap = std::exchange(a.cap, 0);
    }
    return *this;
  }
  ~Puffer() { freigeben(); }
  std::size_t size() const { return n; }
  const char* data() const { return d; }
  std::string_view view() const { return {d, n}; }
  void reserve(std::size_t k) {
    if (k <= cap) return;
    // Large stores lie on huge pages, as the shared store's.
    char* neu = platform::Grossallokator<char>().allocate(k);
    const std::size_t belegt = n;
    if (belegt) std::memcpy(neu, d, belegt);
    freigeben();
    d = neu;
    n = belegt;
    cap = k;
  }
  void append(const char* p, std::size_t k) {
    // an empty piece (a record that gave no pairs) may come without a store
    if (k == 0) return;
    if (cap - n < k) reserve(std::max(n + k, 2 * cap + 256));
    std::memcpy(d + n, p, k);
    n += k;
  }
  void append(std::string_view v) { append(v.data(), v.size()); }
  Puffer& operator+=(char c) {
    append(&c, 1);
    return *this;
  }
  Puffer& operator+=(std::string_view v) {
    append(v);
    return *this;
  }
  // Drops what lies behind k (k not beyond the size).
  void kuerzen(std::size_t k) { n = std::min(n, k); }

 private:
  void freigeben() {
    if (d) platform::Grossallokator<char>().deallocate(d, cap);
    d = nullptr;
    n = cap = 0;
  }
  char* d = nullptr;
  std::size_t n = 0, cap = 0;
};

using Paare = TdwgPaare<Puffer>;

class Leser {
 public:
  Leser(std::span<const uint8_t> f, uint8_t v) : b(f), version(v) {}

  Puffer lesen(Tdwg12Result& r) {
    std::size_t p = 0x14;
    if (b.size() < 0x54) throw EdwgError(std::string(messages::HeaderCorrupted));
    entStart = uint32_t(b.rl(p));
    entEnd = uint32_t(b.rl(p));
    blkStart = uint32_t(b.rl(p));
    p = 0x24;
    blkEnd = uint32_t(b.rl(p));
    if (blkEnd == 0) blkEnd = uint32_t(std::min<std::size_t>(b.size(), UINT32_MAX));
    if (entStart > b.size() || entEnd < entStart) throw EdwgError(std::string(messages::HeaderCorrupted));
    // A section that ends behind the file's end was cut off: what is left
    // of it is read, and the drawing says it is damaged.
    if (entEnd > b.size() || blkEnd > b.size() || blkStart > b.size()) schaden(b.size());
    entEnd = uint32_t(std::min<std::size_t>(entEnd, b.size()));
    blkEnd = uint32_t(std::min<std::size_t>(blkEnd, b.size()));
    blockTab = tabelle(0x2C);
    layerTab = tabelle(0x36);
    ltypeTab = tabelle(0x4A);
    if (version >= 1 && b.size() >= 0x50A) vportTab = tabelle(0x500);

    // Tables first: the records refer to them by index.
    tabelleLesen(blockTab, [&](std::size_t p2, uint8_t fl, std::string nm) {
      Blocksatz s;
      s.addr = uint32_t(b.rl(p2)) & 0x3FFFFFFF;
      if (!nm.empty() && nm[0] == '$' && (nm == "$MODEL_SPACE" || nm == "$PAPER_SPACE")) nm[0] = '*';
      const std::size_t nr = bloecke.size();
      if (fl & 128) nm = "*U" + std::to_string(nr);
      else if (fl & 1) nm += std::to_string(nr);
      s.name = nm;
      s.flags = fl;
      bloecke.push_back(s);
    });
    tabelleLesen(ltypeTab, [&](std::size_t p2, uint8_t fl, std::string nm) {
      p2 += 49;
      int n = b.rc(p2);
      n = std::min(n, 12);
      std::vector<double> v;
      for (int i = 0; i <= n; ++i) v.push_back(b.rd(p2));
      linientypen.push_back(nm);
      tab.text(0, "LTYPE");
      tab.text(2, nm);
      tab.i16(70, fl & 0x40);
      tab.text(3, "");
      tab.i16(72, 65);
      tab.i16(73, n);
      tab.real(40, v[0]);
      for (int i = 1; i <= n; ++i) tab.real(49, v[std::size_t(i)]);
    }, "LTYPE");
    tabelleLesen(layerTab, [&](std::size_t p2, uint8_t fl, std::string nm) {
      const int farbe = b.rs(p2);
      const int lt = b.rs(p2);
      ebenen.push_back(nm);
      tab.text(0, "LAYER");
      tab.text(2, nm);
      tab.i16(70, fl & 0x47);
      tab.i16(62, farbe == 0 ? 7 : farbe);
      tab.text(6, lt >= 0 && std::size_t(lt) < linientypen.size() ? linientypen[std::size_t(lt)] : "CONTINUOUS");
    }, "LAYER");
    tabelleLesen(vportTab, [&](std::size_t p2, uint8_t fl, std::string nm) {
      b.need(p2, 147);
      std::size_t q = p2 + 32;
      const double tx = b.rd(q), ty = b.rd(q), tz = b.rd(q);
      const double dx = b.rd(q), dy = b.rd(q), dz = b.rd(q);
      const double twist = b.rd(q), height = b.rd(q), cx = b.rd(q), cy = b.rd(q);
      q = p2 + 112;
      const double aspect = b.rd(q);
      tab.text(0, "VPORT");
      tab.text(2, nm);
      tab.i16(70, fl & 0x40);
      tab.real(10, 0);
      tab.real(20, 0);
      tab.real(11, 1);
      tab.real(21, 1);
      tab.real(12, cx);
      tab.real(22, cy);
      tab.punkt(16, dx, dy, dz);
      tab.punkt(17, tx, ty, tz);
      tab.real(40, height);
      tab.real(41, aspect);
      tab.real(51, twist * grad);
    }, "VPORT");

    // The blocks section: each BLOCK record finds its block record by its
    // offset from the start of the section.
    // A block of the table whose records lie behind the file's end was cut
    // off with it.
    for (const Blocksatz& s : bloecke)
      if (uint64_t(blkStart) + s.addr >= b.size()) schaden(b.size());

    // The pairs of a file mostly take less room than its records: the store
    // seldom has to grow.
    aus.s.reserve(b.size() + 4096);
    aus.s.append("AutoCAD Binary DXF\r\n\x1a", 21);
    aus.s += '\0';
    aus.text(0, "SECTION");
    aus.text(2, "HEADER");
    aus.text(9, "$ACADVER");
    aus.text(1, "AC1009");
    aus.text(9, "$DWGCODEPAGE");
    aus.text(3, "ANSI_1252");
    aus.text(0, "ENDSEC");
    aus.text(0, "SECTION");
    aus.text(2, "TABLES");
    tabellenSchreiben();
    aus.text(0, "ENDSEC");
    // The sections' records go straight behind.
    aus.text(0, "SECTION");
    aus.text(2, "BLOCKS");
    abschnitt(blkStart, blkEnd, true, r);
    aus.text(0, "ENDSEC");
    aus.text(0, "SECTION");
    aus.text(2, "ENTITIES");
    abschnitt(entStart, entEnd, false, r);
    aus.text(0, "ENDSEC");
    aus.text(0, "EOF");
    r.Records = records;
    r.Skipped = skipped;
    r.SkippedKinds.assign(unbekannt.begin(), unbekannt.end());
    r.UnreadKinds.assign(unlesbar.begin(), unlesbar.end());
    r.Damaged = damaged;
    r.DamageOffset = damageAt;
    return std::move(aus.s);
  }

 private:
  Bytes b;
  uint8_t version;
  uint32_t entStart = 0, entEnd = 0, blkStart = 0, blkEnd = 0;
  Tabelle blockTab, layerTab, ltypeTab, vportTab;
  std::vector<Blocksatz> bloecke;
  std::vector<std::string> ebenen, linientypen;
  std::vector<double> hoehen{0.0};
  // The table entries as they are read; the pairs of the whole drawing.
  Paare tab, aus;
  std::string tabellenNamen[3];
  std::string tabellenInhalt[3];
  int32_t records = 0, skipped = 0;
  // Records passed over, by their type code; those of a known kind that
  // could not be read also by themselves.
  std::map<int, int32_t> unbekannt, unlesbar;
  bool damaged = false;
  int64_t damageAt = -1;

  Tabelle tabelle(std::size_t at) {
    Tabelle t;
    t.entrySize = uint16_t(b.rs(at));
    t.count = uint16_t(b.rs(at));
    at += 2;
    t.addr = uint32_t(b.rl(at));
    return t;
  }

  template <class F>
  void tabelleLesen(const Tabelle& t, F&& eintrag, const char* dxfName = nullptr) {
    const std::size_t vorher = tab.s.size();
    const uint64_t ende64 = uint64_t(t.addr) + uint64_t(t.entrySize) * uint64_t(t.count);
    // Entries behind the file's end were cut off.
    if (t.entrySize > 0 && t.count > 0 && ende64 > b.size()) schaden(b.size());
    if (t.entrySize > 0 && t.count > 0 && t.addr < b.size()) {
      const std::size_t ende = std::size_t(std::min<uint64_t>(ende64, b.size()));
      const std::size_t nameLen = version >= 3 ? 34 : 32;
      for (std::size_t p = t.addr; ende >= 32 && p < ende - 32 && p + std::size_t(t.entrySize) <= b.size();
           p += std::size_t(t.entrySize)) {
        try {
          std::size_t q = p;
          const uint8_t fl = b.rc(q);
          std::string nm = b.name(q, nameLen);
          eintrag(q, fl, std::move(nm));
        } catch (const Schaden& s) {
          schaden(s.at);
          break;
        }
      }
    }
    if (dxfName) {
      const int k = dxfName[1] == 'T' ? 0 : dxfName[1] == 'A' ? 1 : 2;
      tabellenNamen[k] = dxfName;
      tabellenInhalt[k] = tab.s.view().substr(vorher);
      tab.s.kuerzen(vorher);
    }
  }

  void tabellenSchreiben() {
    const char* reihenfolge[] = {"VPORT", "LTYPE", "LAYER"};
    for (const char* n : reihenfolge) {
      const int k = n[1] == 'T' ? 0 : n[1] == 'A' ? 1 : 2;
      aus.text(0, "TABLE");
      aus.text(2, n);
      aus.i16(70, 0);
      aus.s += tabellenInhalt[k];
      aus.text(0, "ENDTAB");
    }
  }

  void schaden(std::size_t at) {
    if (!damaged) damageAt = int64_t(at);
    damaged = true;
  }

  // Reads one section's records from start to end.
  void abschnitt(uint32_t start, uint32_t ende, bool bloeckeAbschnitt, Tdwg12Result&) {
    std::size_t p = start;
    try {
      while (p < ende) {
        const std::size_t vorher = p;
        if (bloeckeAbschnitt) {
          p = blockLesen(p, ende);
        } else {
          uint8_t typ = 0;
          p = satz(p, ende, aus, typ, false);
        }
        if (p <= vorher) break;
      }
    } catch (const Schaden& s) {
      schaden(s.at);
    }
  }

  // A BLOCK record with its children up to the end-of-block record.
  std::size_t blockLesen(std::size_t p, std::size_t ende) {
    std::size_t q = p;
    const uint8_t typ = b.rc(q);
    const uint32_t off = uint32_t(p - blkStart);
    const Blocksatz* bs = nullptr;
    for (const Blocksatz& s : bloecke)
      if (s.addr == off) bs = &s;
    if (typ != 12 || !bs) {
      uint8_t t2 = 0;
      Paare weg;
      return satz(p, ende, weg, t2, true);
    }
    uint8_t t2 = 0;
    Paare kopf;
    aktuellerBlock = bs;
    p = satz(p, ende, kopf, t2, true);
    aus.s += kopf.s.view();
    // The children up to type 13. A block whose end-of-block record the
    // section does not reach was cut off.
    bool beendet = false;
    while (p < ende) {
      const std::size_t vorher = p;
      uint8_t t = 0;
      p = satz(p, ende, aus, t, true);
      beendet = t == 13;
      if (t == 13 || p <= vorher) break;
    }
    if (!beendet) schaden(p);
    aus.text(0, "ENDBLK");
    aus.text(8, "0");
    aktuellerBlock = nullptr;
    return p;
  }

  const Blocksatz* aktuellerBlock = nullptr;
  // Nesting of polylines and inserts with attributes; a file cannot nest
  // them, a damaged one must not run the stack out.
  int tiefe = 0;

  const std::string* ebene(int i) const {
    return i >= 0 && std::size_t(i) < ebenen.size() ? &ebenen[std::size_t(i)] : nullptr;
  }

  // Reads one record at p into out (with its children: vertices, attributes)
  // and gives the position of the next. Typ receives its type code.
  std::size_t satz(std::size_t p, std::size_t ende, Paare& out, uint8_t& typ, bool imBlock) {
    std::size_t q = p;
    typ = b.rc(q);
    const uint8_t fl = b.rc(q);
    int laenge = uint16_t(b.rs(q));
    if (laenge == 0) laenge = 8;
    const std::size_t naechster = p + std::size_t(laenge);
    if (naechster > ende || laenge < 4) {
      // Sections of R11 and later end in 32 bytes that are no record.
      if (ende - p <= 32) return ende;
      throw Schaden{p};
    }
    // An erased record (its type with the high bit set) stays in the file
    // but is no part of the drawing: not read, not named as left out.
    if (typ & 0x80) return naechster;
    ++records;
    if (typ == 13 || typ == 17) return naechster;
    const bool bekannt = (typ >= 1 && typ <= 3) || typ == 7 || typ == 8 || typ == 9 || typ == 11 || typ == 12 ||
                         (typ >= 14 && typ <= 16) || typ == 19 || typ == 20 || typ == 22 || typ == 23 ||
                         typ == 24;
    if (!bekannt) {
      ++skipped;
      ++unbekannt[typ & 0x7F];
      return naechster;
    }
    // The record's fields are read within its length: a field that would
    // run past it drops the record (the file holds a form this reader does
    // not know), not the section.
    struct Grenze {
      Bytes& b;
      std::size_t alt;
      ~Grenze() { b.grenze = alt; }
    } grenze{b, b.grenze};
    b.grenze = naechster;
    const std::size_t ausgabeVorher = out.s.size();
    const std::size_t hoehenVorher = hoehen.size();
    try {
      const std::size_t weiter = satzInhalt(p, q, naechster, out, typ, fl, imBlock);
      if (weiter != Verwerfen) return weiter;
    } catch (const Schaden& sch) {
      // Damage behind the record (among its children) ends the section.
      if (sch.at >= naechster) throw;
    }
    out.s.kuerzen(ausgabeVorher);
    hoehen.resize(hoehenVorher);
    ++skipped;
    ++unbekannt[typ & 0x7F];
    ++unlesbar[typ & 0x7F];
    return naechster;
  }

  std::size_t satzInhalt(std::size_t p, std::size_t q, std::size_t naechster, Paare& out, uint8_t typ, uint8_t fl,
                         bool imBlock) {
    (void)p;
    // Common data.
    const int ebenenNr = b.rs(q);
    const int opt = uint16_t(b.rs(q));
    const uint8_t extra = (fl & 64) ? b.rc(q) : 0;
    if (extra & 2) {
      const int n = uint16_t(b.rs(q));
      b.need(q, std::size_t(n));
      q += std::size_t(n);
    }
    int farbe = -1;
    if (fl & 1) farbe = b.rc(q);
    int lt = -1;
    if (fl & 2) lt = version >= 3 ? b.rs(q) : b.rc(q);
    bool hoehe = false;
    const bool linieOderPunkt = typ == 1 || typ == 2;
    if ((fl & 4) && typ != 22 && (!linieOderPunkt || version == 0)) {
      hoehen.push_back(b.rd(q));
      hoehe = true;
    }
    double dicke = 0;
    if (fl & 8) dicke = b.rd(q);
    std::string handle;
    if (fl & 32) {
      const int n = b.rc(q);
      static const char hex[] = "0123456789ABCDEF";
      bool fuehrend = true;
      for (int i = 0; i < n; ++i) {
        const uint8_t x = b.rc(q);
        for (int s = 4; s >= 0; s -= 4) {
          const int z = (x >> s) & 15;
          if (fuehrend && z == 0) continue;
          fuehrend = false;
          handle += hex[z];
        }
      }
    }
    bool papier = false;
    if (extra & 4) {
      (void)b.rs(q);
      papier = !imBlock;
    }
    const double z = hoehen.back();
    auto gemeinsam = [&](const char* name) {
      out.text(0, name);
      if (!handle.empty()) out.text(5, handle);
      if (papier) out.i16(67, 1);
      const std::string* e = ebene(ebenenNr);
      out.text(8, e ? *e : "0");
      if (lt >= 0 && std::size_t(lt) < linientypen.size()) out.text(6, linientypen[std::size_t(lt)]);
      else if (fl & 2) out.text(6, "BYLAYER");
      if (farbe >= 0) out.i16(62, farbe);
      if (fl & 8) out.real(39, dicke);
    };
    auto p2 = [&](int c) {
      const double x = b.rd(q), y = b.rd(q);
      out.punkt(c, x, y, z);
    };
    auto p3 = [&](int c) {
      const double x = b.rd(q), y = b.rd(q), zz = b.rd(q);
      out.punkt(c, x, y, zz);
    };
    auto extrusion = [&] { p3(210); };
    std::size_t weiter = naechster;
    switch (typ) {
      case 1:  // LINE
        gemeinsam("LINE");
        if ((fl & 4) || version == 0) {
          p2(10);
          p2(11);
        } else {
          p3(10);
          p3(11);
        }
        if (opt & 1) extrusion();
        break;
      case 2:  // POINT
        gemeinsam("POINT");
        // As with lines: flag 4 (and every file of the oldest releases)
        // means a point at the elevation, else a 3D point.
        if ((fl & 4) || version == 0) p2(10);
        else p3(10);
        if (opt & 1) extrusion();
        break;
      case 3:
      case 8: {  // CIRCLE, ARC
        gemeinsam(typ == 3 ? "CIRCLE" : "ARC");
        p2(10);
        out.real(40, b.rd(q));
        if (typ == 8) {
          out.real(50, b.rd(q) * grad);
          out.real(51, b.rd(q) * grad);
        }
        if (opt & 1) extrusion();
        break;
      }
      case 9:
      case 11:  // TRACE, SOLID
        gemeinsam(typ == 9 ? "TRACE" : "SOLID");
        p2(10);
        p2(11);
        p2(12);
        p2(13);
        if (opt & 1) extrusion();
        break;
      case 22: {  // 3DFACE
        gemeinsam("3DFACE");
        for (int k = 0; k < 4; ++k) {
          const double x = b.rd(q), y = b.rd(q);
          const bool mitZ = version == 0 ? (opt & (1 << k)) != 0 : !(fl & 4);
          out.punkt(10 + k, x, y, mitZ ? b.rd(q) : 0.0);
        }
        break;
      }
      case 7: {  // TEXT
        gemeinsam("TEXT");
        p2(10);
        out.real(40, b.rd(q));
        out.text(1, b.t(q));
        if (opt & 1) out.real(50, b.rd(q) * grad);
        if (opt & 2) out.real(41, b.rd(q));
        if (opt & 4) out.real(51, b.rd(q) * grad);
        if (opt & 8) b.rc(q);
        if (opt & 16) out.i16(71, b.rc(q));
        if (opt & 32) out.i16(72, b.rc(q));
        if (opt & 64) p2(11);
        if ((opt & 128) && version >= 1) extrusion();
        if (opt & 256) out.i16(73, b.rc(q));
        break;
      }
      case 15:
      case 16: {  // ATTDEF, ATTRIB
        gemeinsam(typ == 15 ? "ATTDEF" : "ATTRIB");
        p2(10);
        out.real(40, b.rd(q));
        if (typ == 15) {
          out.text(1, b.t(q));
          out.text(3, b.t(q));
          out.text(2, b.t(q));
        } else {
          out.text(1, b.t(q));
          out.text(2, b.t(q));
        }
        out.i16(70, b.rc(q));
        if (opt & 1) b.rc(q);
        if (opt & 2) out.real(50, b.rd(q) * grad);
        if (opt & 4) out.real(41, b.rd(q));
        if (opt & 8) b.need(q, 8), q += 8;
        if (opt & 16) b.rc(q);
        if (opt & 32) b.rc(q);
        if (opt & 64) out.i16(72, b.rc(q));
        if (opt & 128) p2(11);
        if ((opt & 256) && version >= 1) extrusion();
        break;
      }
      case 12: {  // BLOCK (only as the head of a block)
        if (!aktuellerBlock) break;
        out.text(0, "BLOCK");
        out.text(8, "0");
        out.text(2, aktuellerBlock->name);
        int flags = (aktuellerBlock->flags & 1) ? 1 : 0;
        std::string pfad;
        const double x = b.rd(q), y = b.rd(q);
        if ((opt & 6) == 4) (void)b.t(q);
        else if (opt & 2) {
          pfad = b.t(q);
          flags |= 4;
        }
        out.i16(70, flags);
        out.punkt(10, x, y, z);
        out.text(3, aktuellerBlock->name);
        if (!pfad.empty()) out.text(1, pfad);
        break;
      }
      case 14:
      case 23: {  // INSERT, DIMENSION
        const int blockNr = b.rs(q);
        const std::string* blockName =
            blockNr >= 0 && std::size_t(blockNr) < bloecke.size() ? &bloecke[std::size_t(blockNr)].name : nullptr;
        if (typ == 23) {
          gemeinsam("DIMENSION");
          if (blockName) out.text(2, *blockName);
          b.need(q, 40);
          q += 40;
          int o = opt;
          if (o & 1) p2(10);
          if (version < 3) o &= ~1;
          if ((o & 3) == 2) out.i16(70, b.rc(q));
          if (o & 4) {
            // A user text running past the record drops it, as every such
            // field does; the dimensions of the oldest releases meet this
            // often, so it is found without an exception.
            std::size_t t = q;
            const int laenge = b.rs(t);
            if (laenge > 0 && t < naechster && !b.passt(t, std::size_t(laenge))) return Verwerfen;
            out.text(1, b.t(q));
          }
          break;
        }
        gemeinsam("INSERT");
        if (fl & 128) out.i16(66, 1);
        if (blockName) out.text(2, *blockName);
        p2(10);
        double sx = 1, sy = 1, sz = 1;
        if (opt & 1) sx = b.rd(q);
        if (opt & 2) sy = b.rd(q);
        if (opt & 4) out.real(50, b.rd(q) * grad);
        if (opt & 8) sz = b.rd(q);
        if (opt & 256) extrusion();
        if (opt & 16) out.i16(70, b.rs(q));
        if (opt & 32) out.i16(71, b.rs(q));
        if (opt & 64) out.real(44, b.rd(q));
        if (opt & 128) out.real(45, b.rd(q));
        out.real(41, sx);
        out.real(42, sy);
        out.real(43, sz);
        if (fl & 128) weiter = kinderAusserhalb(naechster, imBlock ? blkEnd : entEnd, out, imBlock);
        break;
      }
      case 19: {  // POLYLINE
        gemeinsam("POLYLINE");
        out.i16(66, 1);
        out.punkt(10, 0, 0, z);
        if (opt & 1) out.i16(70, b.rc(q));
        if (opt & 2) out.real(40, b.rd(q));
        if (opt & 4) out.real(41, b.rd(q));
        if (opt & 8) extrusion();
        if (opt & 16) out.i16(71, b.rs(q));
        if (opt & 32) out.i16(72, b.rs(q));
        if (opt & 64) {
          out.i16(73, b.rs(q));
          out.i16(74, b.rs(q));
        }
        weiter = kinderAusserhalb(naechster, imBlock ? blkEnd : entEnd, out, imBlock);
        break;
      }
      case 20: {  // VERTEX (only as the child of a polyline)
        if (tiefe == 0) break;
        gemeinsam("VERTEX");
        if (!(opt & 32)) p2(10);
        else out.punkt(10, 0, 0, z);
        double w1 = 0, w2 = 0;
        if (opt & 1) w1 = b.rd(q);
        if (opt & 2) w2 = b.rd(q);
        if (opt & 4) out.real(42, b.rd(q));
        int vf = 0;
        if (opt & 8) vf = b.rc(q);
        if (vf >= 64) w1 = w2 = 0;
        if (opt & 1) out.real(40, w1);
        if (opt & 2) out.real(41, w2);
        out.i16(70, vf);
        if (vf == 128) {
          out.i16(71, b.rs(q));
          out.i16(72, b.rs(q));
          out.i16(73, b.rs(q));
          if (opt & 256) out.i16(74, b.rs(q));
        }
        break;
      }
      case 24: {  // VIEWPORT
        gemeinsam("VIEWPORT");
        p3(10);
        out.real(40, b.rd(q));
        out.real(41, b.rd(q));
        out.i16(69, b.rs(q));
        break;
      }
      default: break;
    }
    if (hoehe && hoehen.size() > 1) hoehen.pop_back();
    return weiter;
  }

  // The children lie behind the record: its limit does not hold for them.
  std::size_t kinderAusserhalb(std::size_t p, std::size_t ende, Paare& out, bool imBlock) {
    const std::size_t alt = b.grenze;
    b.grenze = SIZE_MAX;
    struct Zurueck {
      Bytes& b;
      std::size_t alt;
      ~Zurueck() { b.grenze = alt; }
    } z{b, alt};
    return kinder(p, ende, out, imBlock);
  }

  // The children of a polyline or an insert up to the closing record
  // (type 17), which becomes SEQEND.
  std::size_t kinder(std::size_t p, std::size_t ende, Paare& out, bool imBlock) {
    if (tiefe >= 2) return p;
    ++tiefe;
    struct Tiefe {
      int& t;
      ~Tiefe() { --t; }
    } tiefeZurueck{tiefe};
    while (p < ende) {
      const std::size_t vorher = p;
      uint8_t t = 0;
      p = satz(p, ende, out, t, imBlock);
      if (t == 17 || p <= vorher) break;
    }
    out.text(0, "SEQEND");
    out.text(8, "0");
    return p;
  }
};

}  // namespace dwg12

namespace {

// The object name of an entity record's type, as the DXF form names the
// kind; a type that no release up to R12 gives a kind keeps its number.
std::string dwg12Art(int Typ) {
  static constexpr const char* namen[25] = {nullptr,    "LINE",     "POINT",  "CIRCLE", "SHAPE",  "REPEAT",  "ENDREP",
                                            "TEXT",     "ARC",      "TRACE",  "LOAD",   "SOLID",  "BLOCK",   "ENDBLK",
                                            "INSERT",   "ATTDEF",   "ATTRIB", "SEQEND", nullptr,  "POLYLINE", "VERTEX",
                                            "3DLINE",   "3DFACE",   "DIMENSION", "VIEWPORT"};
  if (Typ > 0 && Typ < 25 && namen[Typ]) return namen[Typ];
  return "DWG-Satzart " + std::to_string(Typ);
}

dwg12::Puffer dwg12Paare(std::span<const uint8_t> File, uint8_t Release, Tdwg12Result& Result) {
  dwg12::Leser l(File, Release);
  try {
    return l.lesen(Result);
  } catch (const dwg12::Schaden&) {
    throw EdwgError(std::string(messages::HeaderCorrupted));
  }
}

}  // namespace

std::string Dwg12ToDXF(std::span<const uint8_t> File, uint8_t Release, Tdwg12Result* Result) {
  Tdwg12Result r;
  const dwg12::Puffer s = dwg12Paare(File, Release, r);
  if (Result) *Result = r;
  return std::string(s.view());
}

Tdwg12Result LoadDwg12(TkxDXFConverter& Converter, std::span<const uint8_t> File, uint8_t Release) {
  Tdwg12Result r;
  const dwg12::Puffer dxf = dwg12Paare(File, Release, r);
  LoadDXFFromText(Converter, dxf.view());
  Converter.GetHeadVarStruct().Version = Release;
  // The records passed over are named by their kind, as a DXF file names
  // it: the drawing lacks them. Those of a kind the drawing takes could not
  // be read: they are no kind left out, and are named apart.
  std::map<int, int32_t> unlesbar(r.UnreadKinds.begin(), r.UnreadKinds.end());
  for (const auto& [typ, n] : r.SkippedKinds) {
    const auto u = unlesbar.find(typ);
    const int32_t k = u == unlesbar.end() ? 0 : std::min(u->second, n);
    if (n > k) Converter.LoadReport.EntitiesPassedOver.emplace_back(dwg12Art(typ), n - k);
    if (k > 0) Converter.LoadReport.RecordsUnread.emplace_back(dwg12Art(typ), k);
  }
  if (r.Damaged) {
    Converter.LoadReport.CutOff = true;
    Converter.LoadReport.NoteDamage(0, r.DamageOffset);
  }
  return r;
}

}  // namespace kv::cad
