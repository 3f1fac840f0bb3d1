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
#include <string_view>
#include <utility>
#include <vector>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/readers/dwg/dwg13reader.h"
#include "cad/readers/dwg/dwgimage.h"
#include "cad/readers/dxf/dxfimage.h"
#include "cad/readers/dxf/dxfreader.h"
#include "frischerprozess.h"
#include "platform/freetypefonts.h"
#include "tests/cad/c12_dwgbau.h"

namespace cad_dwglesen_bench {

using namespace kv::cad;
using c12_dwgbau::frame;
using c12_dwgbau::karteAnhaengen;
using c12_dwgbau::TObjBits;
using c12_dwgbau::TObjekt;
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
  // One object, framed by the test drawings' own framing: its size, its
  // common data, its own bits and its handles.
  auto objekt = [&](TObjekt&& O) {
    karte.emplace_back(O.Handle, f.size());
    const std::vector<uint8_t> r = frame(O);
    f.insert(f.end(), r.begin(), r.end());
  };
  for (int i = 0; i < 5; ++i) {
    TObjekt o;
    o.Handle = 0x10 + uint64_t(i);
    o.Type = 51;
    o.Owner = 2;
    o.Daten.t(ansi(ebenen[i])).b(false).bs(0).b(false).bs(16).bs(i + 1);
    o.Handles.h(5, 0).h(5, 0).h(5, 0);
    objekt(std::move(o));
  }
  for (const char* raum : {"*Model_Space", "*Paper_Space"}) {
    TObjekt o;
    o.Handle = raum[1] == 'M' ? 0x1F : 0x20;
    o.Type = 49;
    o.Owner = 1;
    o.Daten.t(raum).b(false).bs(0).b(false).b(false).b(false).b(false).b(false).b(true).bd(0).bd(0).bd(0).t("").rc(0).t("").bl(0);
    o.Handles.h(5, 0).h(3, 0).h(4, 0).h(4, 0).h(3, 0).h(5, 0);
    objekt(std::move(o));
  }
  uint64_t handle = 0x100;
  for (const Element& e : v) {
    TObjekt o;
    o.Entity = true;
    o.Layer = 0x10 + uint64_t(e.Ebene);
    TObjBits& d = o.Daten;
    int typ = 19;
    if (e.Art == 0) {
      d.b(true).rd(e.X).dd(e.X2).rd(e.Y).dd(e.Y2).b(true).b(true);
    } else if (e.Art == 3) {
      typ = 1;
      // Elevation, alignment point, oblique, rotation, width factor,
      // generation and both alignments at their defaults.
      d.rc(0xFF).rd(e.X).rd(e.Y).b(true).b(true).rd(2.5).t(e.Text);
      o.Handles.h(5, 0);
    } else {
      typ = e.Art == 1 ? 18 : 17;
      d.bd(e.X).bd(e.Y).bd(0).bd(e.Radius).b(true).b(true);
      if (e.Art == 2) d.bd(e.Anfang).bd(e.Ende);
    }
    o.Handle = handle++;
    o.Type = typ;
    objekt(std::move(o));
  }
  karteAnhaengen(f, karte);
  f[25 + 9] = 1;
  return z;
}

int64_t modellEntitaeten(TkxDXFConverter& c) {
  TkxDXFBlock* m = c.GetLayoutBlock(c.GetModelLayout());
  return m ? m->GetEntityCount() : 0;
}

// Reads one generated drawing again and again in this process: entities
// per second and the size of the file read.
template <class Laden>
void erzeugtLesen(benchmark::State& state, std::size_t bytes, Laden laden) {
  int64_t n = 0;
  for (auto _ : state) {
    TkxDXFConverter c;
    laden(c);
    n += modellEntitaeten(c);
  }
  state.counters["Entitaeten/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
  state.counters["Bytes"] = double(bytes);
}

void BM_DwgR12Erzeugt(benchmark::State& state) {
  const Zwilling z = erzeugen(int(state.range(0)));
  erzeugtLesen(state, z.Dwg.size(), [&z](TkxDXFConverter& c) { LoadDwgFromBytes(c, z.Dwg); });
}
BENCHMARK(BM_DwgR12Erzeugt)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DxfZwillingErzeugt(benchmark::State& state) {
  const Zwilling z = erzeugen(int(state.range(0)));
  erzeugtLesen(state, z.Dxf.size(), [&z](TkxDXFConverter& c) { LoadDXFFromText(c, z.Dxf); });
}
BENCHMARK(BM_DxfZwillingErzeugt)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DwgR2000Erzeugt(benchmark::State& state) {
  const Zwilling z = erzeugen2000(int(state.range(0)));
  erzeugtLesen(state, z.Dwg.size(), [&z](TkxDXFConverter& c) { LoadDwgFromBytes(c, z.Dwg); });
}
BENCHMARK(BM_DwgR2000Erzeugt)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// What the program has done before its user can open a drawing: the first
// text of its window loaded the system's font configuration (Qt and our
// fonts share it), which a process without a window loads at the first text
// of the drawing instead (8 to 12 ms here, whatever the file's format).
void wieNachProgrammstart() { kv::platform::fontConfiguration(); }

// A drawing file opened as the import opens it: the picture of its format
// reads the file and makes its entities. The picture is not freed: the
// child ends after the timed work.
bool dateiOeffnen(const fs::path& Datei, bool Dxf, int64_t Mindestens) {
  TkxCADImage* bild = Dxf ? static_cast<TkxCADImage*>(new TkxCADdxfImage) : new TkxDWGImage;
  try {
    bild->LoadFromFile(Datei.string());
  } catch (const std::exception&) {
    return false;
  }
  return bild->Converter() && modellEntitaeten(*bild->Converter()) >= Mindestens;
}

// The generated drawing of N objects and its twin as files in the temporary
// folder of the benchmark process `Prozess`.
std::pair<fs::path, fs::path> erzeugtDateinamen(int64_t Prozess, int64_t N) {
  const std::string stamm =
      (fs::temp_directory_path() / ("kartevo-bench-" + std::to_string(Prozess) + "-" + std::to_string(N))).string();
  return {fs::path(stamm + ".dwg"), fs::path(stamm + ".dxf")};
}

// Those files, written once per size by this process and removed when it
// ends.
void erzeugtDateienSchreiben(int N) {
  struct Dateien {
    std::vector<std::pair<fs::path, fs::path>> paare;
    std::vector<int> groessen;
    ~Dateien() {
      std::error_code f;
      for (const auto& p : paare) fs::remove(p.first, f), fs::remove(p.second, f);
    }
  };
  static Dateien d;
  if (std::find(d.groessen.begin(), d.groessen.end(), N) != d.groessen.end()) return;
  const auto p = erzeugtDateinamen(::getpid(), N);
  const Zwilling z = erzeugen2000(N);
  std::ofstream(p.first, std::ios::binary).write(reinterpret_cast<const char*>(z.Dwg.data()), std::streamsize(z.Dwg.size()));
  std::ofstream(p.second, std::ios::binary).write(z.Dxf.data(), std::streamsize(z.Dxf.size()));
  d.paare.push_back(p);
  d.groessen.push_back(N);
}

// The file the work of a process started anew opens (set before the timed
// work).
fs::path& zuOeffnen() {
  static fs::path p;
  return p;
}

// One load of the generated drawing of N objects, as DWG or as its twin,
// from the file its parent (the benchmark process) wrote, in a process
// started anew (the work's number: N * 2, + 1 for the twin).
const bool erzeugtOeffnenAngemeldet = kv::bench::neuerprozessarbeit(
    "ErzeugtOeffnen",
    [](int64_t Zahl) {
      const auto p = erzeugtDateinamen(::getppid(), Zahl / 2);
      zuOeffnen() = Zahl % 2 ? p.second : p.first;
      wieNachProgrammstart();
    },
    [](int64_t Zahl) { return dateiOeffnen(zuOeffnen(), Zahl % 2 != 0, Zahl / 2); });

kv::bench::Messung erzeugtFrischLaden(int N, bool Dxf) {
  erzeugtDateienSchreiben(N);
  return kv::bench::imneuenprozess("ErzeugtOeffnen", int64_t(N) * 2 + (Dxf ? 1 : 0));
}

// What the user waits for: one load in a process started anew, the
// drawing's file as R2000 DWG (argument 0) or as its DXF twin (1); the
// counters are entities per second and the memory the load added at its
// peak, per entity.
void BM_ErzeugtFrisch(benchmark::State& state) {
  const bool dxf = state.range(0) != 0;
  const int n = int(state.range(1));
  int64_t gelesen = 0;
  double sekunden = 0, spitze = 0;
  for (auto _ : state) {
    const kv::bench::Messung m = erzeugtFrischLaden(n, dxf);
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

// What the user waits for with a real drawing: each sample DWG that loads
// (argument 0: its place in the sorted list of pairs) and its DXF twin
// (argument 1: 1), each opened in a process started anew. The label names
// the file and its size; the counter the memory the load added at its peak.
// Every pair of the folder is measured, so that the load of a DWG can be
// seen to take no longer than that of its twin at every size.
std::vector<uint8_t> kopfBytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::vector<uint8_t> b(6);
  f.read(reinterpret_cast<char*>(b.data()), std::streamsize(b.size()));
  b.resize(std::size_t(f.gcount()));
  return b;
}

// The pairs, sorted; only the first bytes of each file are read (in every
// process of this program, where the benchmarks are registered).
std::vector<std::pair<fs::path, fs::path>> beispielPaare() {
  std::vector<std::pair<fs::path, fs::path>> r;
  const fs::path ordner = beispielOrdner();
  std::error_code f;
  if (ordner.empty()) return r;
  for (auto it = fs::recursive_directory_iterator(ordner, f); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path().extension() != ".dwg") continue;
    fs::path zwilling = it->path();
    zwilling.replace_extension(".dxf");
    if (!fs::exists(zwilling)) continue;
    // Only the releases the readers take.
    const std::vector<uint8_t> kopf = kopfBytes(it->path());
    try {
      if (kopf.size() < 6) continue;
      const uint8_t release = DwgReleaseOf(std::string_view(reinterpret_cast<const char*>(kopf.data()), 6));
      if (DwgReaderKindOf(release) == TdwgReaderKind::R13Later && !Dwg13Reads(release)) continue;
    } catch (const EdwgError&) {
      continue;
    }
    r.emplace_back(it->path(), zwilling);
  }
  std::sort(r.begin(), r.end());
  return r;
}

// One load of a sample file, DWG or DXF, opened in a process of the program
// started anew, as it stands after its start (the work's number: the pair's
// place * 2, + 1 for the twin).
const bool beispielOeffnenAngemeldet = kv::bench::neuerprozessarbeit(
    "BeispielOeffnen",
    [](int64_t Zahl) {
      const auto paare = beispielPaare();
      if (Zahl >= 0 && std::size_t(Zahl / 2) < paare.size())
        zuOeffnen() = Zahl % 2 ? paare[std::size_t(Zahl / 2)].second : paare[std::size_t(Zahl / 2)].first;
      wieNachProgrammstart();
    },
    [](int64_t Zahl) { return !zuOeffnen().empty() && dateiOeffnen(zuOeffnen(), Zahl % 2 != 0, 0); });

kv::bench::Messung beispielFrischLaden(std::size_t Nr, bool Dxf) {
  return kv::bench::imneuenprozess("BeispielOeffnen", int64_t(Nr) * 2 + (Dxf ? 1 : 0));
}

// The pair the benchmark's first argument numbers, or null (reported).
const std::pair<fs::path, fs::path>* beispielPaar(benchmark::State& State,
                                                 const std::vector<std::pair<fs::path, fs::path>>& Paare) {
  const std::size_t nr = std::size_t(State.range(0));
  if (nr < Paare.size()) return &Paare[nr];
  State.SkipWithError("no such sample here");
  return nullptr;
}

void BM_BeispielFrisch(benchmark::State& state) {
  const auto paare = beispielPaare();
  const auto* paar = beispielPaar(state, paare);
  if (!paar) return;
  const bool dxf = state.range(1) != 0;
  const fs::path datei = dxf ? paar->second : paar->first;
  double spitze = 0;
  for (auto _ : state) {
    const kv::bench::Messung m = beispielFrischLaden(std::size_t(state.range(0)), dxf);
    if (!m.ok) {
      state.SkipWithError("the drawing did not load");
      break;
    }
    state.SetIterationTime(m.sekunden);
    spitze = std::max(spitze, m.spitzemib - m.startmib);
  }
  state.counters["SpitzeMiB"] = spitze;
  state.SetLabel((datei.parent_path().filename() / datei.filename()).generic_string() + " " +
                 std::to_string(fs::file_size(datei) / 1024) + " KiB");
}
// Each pair of the folder, the DWG file beside its twin (one run that
// reports the missing folder where there is none).
void jedesBeispielPaar(benchmark::internal::Benchmark* b) {
  const std::size_t n = std::max<std::size_t>(beispielPaare().size(), 1);
  for (std::size_t i = 0; i < n; ++i)
    for (int dxf : {0, 1}) b->Args({int64_t(i), dxf});
}
BENCHMARK(BM_BeispielFrisch)
    ->Apply(jedesBeispielPaar)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The comparison as the user makes it on a busy machine: a DWG and its DXF
// twin loaded in turn, each in a process started anew, the first of the two
// changing each round, so that whatever else the machine does falls on both
// alike; the rounds are even in number, so that each side goes first as
// often as the other. A first pair is not counted: the first load after the
// benchmark's start took up to twice as long as the others, and it always
// fell on the DWG. The time is the DWG's; the counters are the medians of
// both and of the rounds' ratios DWG / DXF (under 1: the DWG loads faster).
template <class L>
void imWechsel(benchmark::State& state, L&& laden) {
  std::vector<double> dwg, dxf, verhaeltnis, dwgFehler, dxfFehler, dwgSpitze, dxfSpitze, dwgCpu, dxfCpu, dwgSys, dxfSys, dwgThread, dxfThread;
  laden(false);
  laden(true);
  for (auto _ : state) {
    const bool dxfZuerst = dwg.size() % 2 != 0;
    kv::bench::Messung a = laden(dxfZuerst);
    kv::bench::Messung b = laden(!dxfZuerst);
    if (dxfZuerst) std::swap(a, b);
    if (!a.ok || !b.ok) {
      state.SkipWithError("the drawing did not load");
      return;
    }
    state.SetIterationTime(a.sekunden);
    dwg.push_back(a.sekunden);
    dxf.push_back(b.sekunden);
    verhaeltnis.push_back(a.sekunden / b.sekunden);
    dwgFehler.push_back(a.seitenfehler);
    dxfFehler.push_back(b.seitenfehler);
    dwgSpitze.push_back(a.spitzemib - a.startmib);
    dxfSpitze.push_back(b.spitzemib - b.startmib);
    dwgCpu.push_back(a.cpusekunden);
    dxfCpu.push_back(b.cpusekunden);
    dwgThread.push_back(a.threadsekunden);
    dxfThread.push_back(b.threadsekunden);
    dwgSys.push_back(a.systemsekunden);
    dxfSys.push_back(b.systemsekunden);
  }
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  };
  state.counters["DWG-ms"] = median(dwg) * 1e3;
  state.counters["DXF-ms"] = median(dxf) * 1e3;
  state.counters["DWG/DXF"] = median(verhaeltnis);
  // The best round of each side: the load's own cost, where the machine
  // added least (fresh memory the host is slow to give, other guests); the
  // medians above hold what it added.
  auto kleinster = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); };
  state.counters["DWG-Bestzeit-ms"] = kleinster(dwg) * 1e3;
  state.counters["DXF-Bestzeit-ms"] = kleinster(dxf) * 1e3;
  state.counters["Bestzeiten-DWG/DXF"] = kleinster(dxf) > 0 ? kleinster(dwg) / kleinster(dxf) : 0.0;
  // What each side touched: its page faults and the memory it added at its
  // peak, MiB.
  state.counters["DWG-Seitenfehler"] = median(dwgFehler);
  state.counters["DXF-Seitenfehler"] = median(dxfFehler);
  state.counters["DWG-MiB"] = median(dwgSpitze);
  state.counters["DXF-MiB"] = median(dxfSpitze);
  // Processor time of every thread: more than the time where work runs
  // beside the reader, which a busy machine takes away.
  state.counters["DWG-CPU-ms"] = median(dwgCpu) * 1e3;
  state.counters["DXF-CPU-ms"] = median(dxfCpu) * 1e3;
  // That of the reading thread alone: what the user waits for, without the
  // helper that maps fresh memory beside it.
  state.counters["DWG-Lesethread-ms"] = median(dwgThread) * 1e3;
  state.counters["DXF-Lesethread-ms"] = median(dxfThread) * 1e3;
  state.counters["DWG-System-ms"] = median(dwgSys) * 1e3;
  state.counters["DXF-System-ms"] = median(dxfSys) * 1e3;
}

void BM_BeispielPaarFrisch(benchmark::State& state) {
  const auto paare = beispielPaare();
  const auto* paar = beispielPaar(state, paare);
  if (!paar) return;
  imWechsel(state, [&](bool dxf) { return beispielFrischLaden(std::size_t(state.range(0)), dxf); });
  state.SetLabel((paar->first.parent_path().filename() / paar->first.filename()).generic_string());
}
// The generated drawing of N objects as R2000 DWG and as its DXF twin, in
// turn (see imWechsel), each opened in a process started anew.
void BM_ErzeugtPaarFrisch(benchmark::State& state) {
  const int n = int(state.range(0));
  imWechsel(state, [&](bool dxf) { return erzeugtFrischLaden(n, dxf); });
}
BENCHMARK(BM_ErzeugtPaarFrisch)->Arg(10000)->Iterations(16)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ErzeugtPaarFrisch)->Arg(100000)->Iterations(22)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ErzeugtPaarFrisch)->Arg(1000000)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

void jedesPaar(benchmark::internal::Benchmark* b) {
  const std::size_t n = std::max<std::size_t>(beispielPaare().size(), 1);
  for (std::size_t i = 0; i < n; ++i) b->Arg(int64_t(i));
}
BENCHMARK(BM_BeispielPaarFrisch)->Apply(jedesPaar)->UseManualTime()->Iterations(22)->Unit(benchmark::kMillisecond);

}  // namespace cad_dwglesen_bench
