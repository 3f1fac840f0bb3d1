// Reading DWG drawings beside their DXF twins into the entity model: the
// sample drawings of the shared samples folder (one per release, where the
// folder is there; up to R12 and R13 to 2013 apart), and generated
// drawings of growing size with lines, circles, arcs and texts on several
// layers at random coordinates, written once as DWG (R12, and R2000 in the
// object format) and once as DXF text. Entities per second are the
// counters; the generated sizes show how the cost grows with the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/readers/dwg/dwg13reader.h"
#include "cad/readers/dwg/dwgimage.h"
#include "cad/readers/dxf/dxfreader.h"
#include "frischerprozess.h"

namespace cad_dwglesen_bench {

using namespace kv::cad;
namespace fs = std::filesystem;

std::vector<uint8_t> dateiBytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

fs::path beispielOrdner() {
  if (const char* w = std::getenv("KV_BEISPIELORDNER")) return fs::path(w) / "dwg";
  const fs::path hier = fs::path(__FILE__).parent_path();
  for (const fs::path& p : {hier / ".." / ".." / "shared" / "samples" / "dwg", hier / ".." / "shared" / "samples" / "dwg"}) {
    std::error_code f;
    if (fs::is_directory(p, f)) return p;
  }
  return {};
}

// A generated drawing with N entities and its DXF text twin: lines,
// circles, arcs and texts in turn, on five layers, at random places.
struct Zwilling {
  std::vector<uint8_t> Dwg;
  std::string Dxf;
};

struct Element {
  int Art = 0;  // 0 line, 1 circle, 2 arc, 3 text
  int Ebene = 0;
  double X = 0, Y = 0, X2 = 0, Y2 = 0, Radius = 0, Anfang = 0, Ende = 0;
  std::string Text;
};

const char* const ebenen[] = {"0", "Wände", "Achsen", "Text", "Möbel"};

// The layer names in the Windows code page, as DWG files hold them.
std::string ansi(const std::string& n) {
  std::string a;
  for (std::size_t i = 0; i < n.size(); ++i)
    if (uint8_t(n[i]) == 0xC3) a += char(uint8_t(n[++i]) + 0x40);
    else a += n[i];
  return a;
}

std::vector<Element> elemente(int N) {
  std::mt19937 zufall(4711);
  std::uniform_real_distribution<double> xy(-5000.0, 5000.0), r(0.5, 200.0), w(0.0, 6.28);
  std::vector<Element> v(static_cast<std::size_t>(N));
  for (int i = 0; i < N; ++i) {
    Element& e = v[std::size_t(i)];
    e.Ebene = i % 5;
    e.Art = i % 4;
    e.X = xy(zufall), e.Y = xy(zufall);
    if (e.Art == 0) {
      e.X2 = xy(zufall), e.Y2 = xy(zufall);
    } else if (e.Art == 3) {
      e.Text = "Raum " + std::to_string(i);
    } else {
      e.Radius = r(zufall);
      if (e.Art == 2) e.Anfang = w(zufall), e.Ende = w(zufall);
    }
  }
  return v;
}

std::string dxfText(const std::vector<Element>& v) {
  std::string d =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n"
      "0\nTABLE\n2\nLAYER\n70\n5\n";
  for (int i = 0; i < 5; ++i)
    d += std::string("0\nLAYER\n2\n") + ebenen[i] + "\n70\n0\n62\n" + std::to_string(i + 1) + "\n6\nCONTINUOUS\n";
  d += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  char zahl[64];
  auto f = [&](int code, double x) {
    std::snprintf(zahl, sizeof zahl, "%d\n%.15g\n", code, x);
    d += zahl;
  };
  for (const Element& e : v) {
    const char* name = e.Art == 0 ? "LINE" : e.Art == 1 ? "CIRCLE" : e.Art == 2 ? "ARC" : "TEXT";
    d += std::string("0\n") + name + "\n8\n" + ebenen[e.Ebene] + "\n";
    f(10, e.X), f(20, e.Y), f(30, 0);
    if (e.Art == 0) {
      f(11, e.X2), f(21, e.Y2), f(31, 0);
    } else if (e.Art == 3) {
      f(40, 2.5);
      d += "1\n" + e.Text + "\n";
    } else {
      f(40, e.Radius);
      if (e.Art == 2) f(50, e.Anfang * 57.29577951308232), f(51, e.Ende * 57.29577951308232);
    }
  }
  d += "0\nENDSEC\n0\nEOF\n";
  return d;
}

// R12: the header, the layer table and the entity records.
Zwilling erzeugen(int N) {
  const std::vector<Element> v = elemente(N);
  Zwilling z;
  z.Dxf = dxfText(v);
  std::vector<uint8_t>& b = z.Dwg;
  b.assign(0x100, 0);
  std::memcpy(b.data(), "AC1009", 6);
  auto rc = [&](int x) { b.push_back(uint8_t(x)); };
  auto rs = [&](int x) { rc(x & 0xFF), rc((x >> 8) & 0xFF); };
  auto rd = [&](double d) {
    uint8_t x[8];
    std::memcpy(x, &d, 8);
    b.insert(b.end(), x, x + 8);
  };
  auto setRL = [&](std::size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = uint8_t(x >> (8 * i));
  };
  const std::size_t lay = b.size();
  for (int k = 0; k < 5; ++k) {
    rc(0);
    std::string n = ansi(ebenen[k]);
    n.resize(34, '\0');
    b.insert(b.end(), n.begin(), n.end());
    rs(1 + k);
    rs(0);
  }
  b.resize(b.size() + 32, 0);
  b[0x36] = 39;
  b[0x38] = 5;
  setRL(0x3C, uint32_t(lay));
  const std::size_t ent = b.size();
  for (const Element& e : v) {
    const std::size_t p = b.size();
    rc(e.Art == 0 ? 1 : e.Art == 1 ? 3 : e.Art == 2 ? 8 : 7);
    rc(4);
    rs(0);
    rs(e.Ebene);
    rs(0);
    if (e.Art != 0) rd(0.0);  // elevation (lines read none in R12)
    rd(e.X), rd(e.Y);
    if (e.Art == 0) {
      rd(e.X2), rd(e.Y2);
    } else if (e.Art == 3) {
      rd(2.5);
      rs(int(e.Text.size()));
      b.insert(b.end(), e.Text.begin(), e.Text.end());
    } else {
      rd(e.Radius);
      if (e.Art == 2) rd(e.Anfang), rd(e.Ende);
    }
    const std::size_t len = b.size() - p;
    b[p + 2] = uint8_t(len), b[p + 3] = uint8_t(len >> 8);
  }
  setRL(0x14, uint32_t(ent));
  setRL(0x18, uint32_t(b.size()));
  setRL(0x1C, uint32_t(b.size()));
  setRL(0x24, uint32_t(b.size()));
  return z;
}

// Bits most significant first, in the bit-coded forms of the object format.
struct Bits {
  std::vector<uint8_t> B;
  uint64_t N = 0;
  Bits& bits(uint64_t V, unsigned Anzahl) {
    for (unsigned i = Anzahl; i-- > 0;) {
      if (N % 8 == 0) B.push_back(0);
      if ((V >> i) & 1) B.back() |= uint8_t(0x80 >> (N % 8));
      ++N;
    }
    return *this;
  }
  Bits& b(bool V) { return bits(V ? 1 : 0, 1); }
  Bits& bb(unsigned V) { return bits(V, 2); }
  Bits& rc(uint8_t V) { return bits(V, 8); }
  Bits& rs(uint16_t V) { return rc(uint8_t(V)).rc(uint8_t(V >> 8)); }
  Bits& rl(uint32_t V) { return rs(uint16_t(V)).rs(uint16_t(V >> 16)); }
  Bits& rd(double D) {
    uint64_t u;
    std::memcpy(&u, &D, 8);
    for (int i = 0; i < 8; ++i) rc(uint8_t(u >> (8 * i)));
    return *this;
  }
  Bits& bs(int V) {
    if (V == 0) return bb(2);
    if (V == 256) return bb(3);
    if (V > 0 && V < 256) return bb(1).rc(uint8_t(V));
    return bb(0).rs(uint16_t(V));
  }
  Bits& bl(uint32_t V) { return V == 0 ? bb(2) : V < 256 ? bb(1).rc(uint8_t(V)) : bb(0).rl(V); }
  Bits& bd(double D) { return D == 1.0 ? bb(1) : D == 0.0 ? bb(2) : bb(0).rd(D); }
  Bits& dd(double D) { return bb(3).rd(D); }
  Bits& t(const std::string& S) {
    bs(int(S.size()));
    for (char c : S) rc(uint8_t(c));
    return *this;
  }
  Bits& h(unsigned Code, uint64_t V) {
    uint8_t n = 0;
    for (uint64_t x = V; x; x >>= 8) ++n;
    bits(Code, 4).bits(n, 4);
    for (int i = n; i-- > 0;) rc(uint8_t(V >> (8 * i)));
    return *this;
  }
  Bits& an(const Bits& O) {
    for (uint64_t i = 0; i < O.N; ++i) bits((O.B[i / 8] >> (7 - i % 8)) & 1, 1);
    return *this;
  }
};

// R2000: five layers, model and paper space, the entities in model space,
// each object framed with its size and common data, and the object map.
Zwilling erzeugen2000(int N) {
  const std::vector<Element> v = elemente(N);
  Zwilling z;
  z.Dxf = dxfText(v);
  std::vector<uint8_t>& f = z.Dwg;
  f.assign(25 + 3 * 9, 0);
  std::memcpy(f.data(), "AC1015", 6);
  f[19] = 30;
  f[21] = 3;
  std::vector<std::pair<uint64_t, uint64_t>> karte;
  // One object: type, size in bits up to the handles, handle, no extended
  // data, the common data of entities or objects, its own bits, its handles.
  auto objekt = [&](uint64_t Handle, int Typ, bool Entitaet, const Bits& Daten, const Bits& Handles) {
    Bits k;
    k.bs(Typ);
    const uint64_t rlAt = k.N;
    k.rl(0).h(0, Handle).bs(0);
    if (Entitaet) k.b(false).bb(2).bl(0).b(true).bs(256).bd(1.0).bb(0).bb(0).bs(0).rc(29);
    else k.bl(0);
    k.an(Daten);
    const uint32_t bitGroesse = uint32_t(k.N);
    for (unsigned i = 0; i < 32; ++i) {
      const unsigned wert = (bitGroesse >> (8 * (i / 8) + 7 - i % 8)) & 1;
      if (wert) k.B[(rlAt + i) / 8] |= uint8_t(0x80 >> ((rlAt + i) % 8));
    }
    k.an(Handles);
    karte.emplace_back(Handle, f.size());
    const std::size_t n = k.B.size();
    f.push_back(uint8_t(n & 0xFF));
    f.push_back(uint8_t((n >> 8) & 0x7F));
    f.insert(f.end(), k.B.begin(), k.B.end());
    f.push_back(0);
    f.push_back(0);
  };
  for (int i = 0; i < 5; ++i) {
    Bits d, h;
    d.t(ansi(ebenen[i])).b(false).bs(0).b(false).bs(16).bs(i + 1);
    h.h(4, 2).h(3, 0).h(5, 0).h(5, 0).h(5, 0);
    objekt(0x10 + uint64_t(i), 51, false, d, h);
  }
  for (const char* raum : {"*Model_Space", "*Paper_Space"}) {
    Bits d, h;
    d.t(raum).b(false).bs(0).b(false).b(false).b(false).b(false).b(false).b(true).bd(0).bd(0).bd(0).t("").rc(0).t("").bl(0);
    h.h(4, 1).h(3, 0).h(5, 0).h(3, 0).h(4, 0).h(4, 0).h(3, 0).h(5, 0);
    objekt(raum[1] == 'M' ? 0x1F : 0x20, 49, false, d, h);
  }
  uint64_t handle = 0x100;
  for (const Element& e : v) {
    Bits d, h;
    h.h(3, 0).h(5, 0x10 + uint64_t(e.Ebene));
    int typ = 19;
    if (e.Art == 0) {
      d.b(true).rd(e.X).dd(e.X2).rd(e.Y).dd(e.Y2).b(true).b(true);
    } else if (e.Art == 3) {
      typ = 1;
      // Elevation, alignment point, oblique, rotation, width factor,
      // generation and both alignments at their defaults.
      d.rc(0xFF).rd(e.X).rd(e.Y).b(true).b(true).rd(2.5).t(e.Text);
      h.h(5, 0);
    } else {
      typ = e.Art == 1 ? 18 : 17;
      d.bd(e.X).bd(e.Y).bd(0).bd(e.Radius).b(true).b(true);
      if (e.Art == 2) d.bd(e.Anfang).bd(e.Ende);
    }
    objekt(handle++, typ, true, d, h);
  }
  // The object map in sections of at most 2,000 bytes, each counting its
  // handles and places from nothing.
  const std::size_t kartenOrt = f.size();
  auto mcU = [](std::vector<uint8_t>& B, uint64_t V) {
    do {
      uint8_t x = V & 0x7F;
      V >>= 7;
      if (V) x |= 0x80;
      B.push_back(x);
    } while (V);
  };
  auto mcS = [](std::vector<uint8_t>& B, int64_t V) {
    const bool neg = V < 0;
    uint64_t u = uint64_t(neg ? -V : V);
    while (u >= 0x40) {
      B.push_back(uint8_t(0x80 | (u & 0x7F)));
      u >>= 7;
    }
    B.push_back(uint8_t(u | (neg ? 0x40 : 0)));
  };
  for (std::size_t i = 0; i < karte.size();) {
    std::vector<uint8_t> paare;
    uint64_t hv = 0;
    int64_t ort = 0;
    for (; i < karte.size() && paare.size() < 2000; ++i) {
      mcU(paare, karte[i].first - hv);
      mcS(paare, int64_t(karte[i].second) - ort);
      hv = karte[i].first;
      ort = int64_t(karte[i].second);
    }
    const uint16_t n = uint16_t(paare.size() + 2);
    f.push_back(uint8_t(n >> 8));
    f.push_back(uint8_t(n));
    f.insert(f.end(), paare.begin(), paare.end());
    f.push_back(0);
    f.push_back(0);
  }
  f.insert(f.end(), {0, 2, 0, 0});
  const uint32_t groesse = uint32_t(f.size() - kartenOrt);
  uint8_t* rec = f.data() + 25 + 2 * 9;
  rec[0] = 2;
  for (int i = 0; i < 4; ++i) rec[1 + i] = uint8_t(kartenOrt >> (8 * i));
  for (int i = 0; i < 4; ++i) rec[5 + i] = uint8_t(groesse >> (8 * i));
  f[25 + 9] = 1;
  return z;
}

int64_t modellEntitaeten(TkxDXFConverter& c) {
  TkxDXFBlock* m = c.GetLayoutBlock(c.GetModelLayout());
  return m ? m->GetEntityCount() : 0;
}

void BM_DwgR12Erzeugt(benchmark::State& state) {
  const Zwilling z = erzeugen(int(state.range(0)));
  int64_t n = 0;
  for (auto _ : state) {
    TkxDXFConverter c;
    LoadDwgFromBytes(c, z.Dwg);
    n += modellEntitaeten(c);
  }
  state.counters["Entitaeten/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
  state.counters["Bytes"] = double(z.Dwg.size());
}
BENCHMARK(BM_DwgR12Erzeugt)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DxfZwillingErzeugt(benchmark::State& state) {
  const Zwilling z = erzeugen(int(state.range(0)));
  int64_t n = 0;
  for (auto _ : state) {
    TkxDXFConverter c;
    LoadDXFFromText(c, z.Dxf);
    n += modellEntitaeten(c);
  }
  state.counters["Entitaeten/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
  state.counters["Bytes"] = double(z.Dxf.size());
}
BENCHMARK(BM_DxfZwillingErzeugt)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DwgR2000Erzeugt(benchmark::State& state) {
  const Zwilling z = erzeugen2000(int(state.range(0)));
  int64_t n = 0;
  for (auto _ : state) {
    TkxDXFConverter c;
    LoadDwgFromBytes(c, z.Dwg);
    n += modellEntitaeten(c);
  }
  state.counters["Entitaeten/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
  state.counters["Bytes"] = double(z.Dwg.size());
}
BENCHMARK(BM_DwgR2000Erzeugt)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// What the user waits for: one load in a fresh process, the drawing (held
// in memory first) as R2000 DWG (argument 0) or as its DXF twin (1); the
// counters are entities per second and the memory the load added at its
// peak, per entity.
void BM_ErzeugtFrisch(benchmark::State& state) {
  const bool dxf = state.range(0) != 0;
  const int n = int(state.range(1));
  int64_t gelesen = 0;
  double sekunden = 0, spitze = 0;
  for (auto _ : state) {
    Zwilling z;
    const kv::bench::Messung m = kv::bench::imfrischenprozess([&] { z = erzeugen2000(n); }, [&] {
      auto* c = new TkxDXFConverter;
      if (dxf) LoadDXFFromText(*c, z.Dxf);
      else LoadDwgFromBytes(*c, z.Dwg);
      // The child ends without freeing, as the timed read ends here.
      return modellEntitaeten(*c) == n;
    });
    if (!m.ok) {
      state.SkipWithError("the drawing did not give back every entity");
      break;
    }
    state.SetIterationTime(m.sekunden);
    sekunden += m.sekunden;
    gelesen += n;
    spitze = std::max(spitze, (m.spitzemib - m.startmib) * 1024.0 * 1024.0 / double(n));
  }
  state.counters["Entitaeten/s"] = sekunden > 0 ? double(gelesen) / sekunden : 0;
  state.counters["SpitzeBytesProEntitaet"] = spitze;
  state.SetLabel(dxf ? "DXF-Zwilling" : "DWG R2000");
}
BENCHMARK(BM_ErzeugtFrisch)
    ->ArgsProduct({{0, 1}, {10000, 100000, 1000000}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The sample drawings that load, each beside its twin: argument 0 the DWG
// files up to R12, 1 their DXF twins, 2 the DWG files of R13 to 2013 (the
// object format), 3 their DXF twins.
void BM_DwgBeispiele(benchmark::State& state) {
  const fs::path ordner = beispielOrdner();
  if (ordner.empty()) {
    state.SkipWithError("no DWG samples here");
    return;
  }
  const bool dxf = state.range(0) % 2 != 0;
  const bool objektformat = state.range(0) >= 2;
  std::vector<std::vector<uint8_t>> dateien;
  std::error_code f;
  for (auto it = fs::recursive_directory_iterator(ordner, f); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path().extension() != ".dwg") continue;
    fs::path zwilling = it->path();
    zwilling.replace_extension(".dxf");
    if (!fs::exists(zwilling)) continue;
    std::vector<uint8_t> dwg = dateiBytes(it->path());
    // Only the releases that load, of the group asked for.
    try {
      if (dwg.size() < 6) continue;
      const uint8_t release = DwgReleaseOf(std::string_view(reinterpret_cast<const char*>(dwg.data()), 6));
      const bool spaet = DwgReaderKindOf(release) == TdwgReaderKind::R13Later;
      if (spaet != objektformat || (spaet && !Dwg13Reads(release))) continue;
    } catch (const EdwgError&) {
      continue;
    }
    dateien.push_back(dxf ? dateiBytes(zwilling) : std::move(dwg));
  }
  int64_t n = 0;
  for (auto _ : state)
    for (const std::vector<uint8_t>& d : dateien) {
      TkxDXFConverter c;
      if (dxf) LoadDXFFromText(c, std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
      else LoadDwgFromBytes(c, d);
      n += modellEntitaeten(c);
    }
  state.counters["Entitaeten/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
  state.SetLabel(std::string(dxf ? "DXF-Zwillinge" : "DWG") + (objektformat ? " R13 bis 2013" : " bis R12"));
}
BENCHMARK(BM_DwgBeispiele)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace cad_dwglesen_bench
