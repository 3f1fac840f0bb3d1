// Reading DWG drawings beside their DXF twins into the entity model: the
// sample drawings of the shared samples folder (one per release, where the
// folder is there; up to R12 and R13 to R2004 apart), and generated R12
// drawings of growing size with lines, circles, arcs and texts on several
// layers at random coordinates, written once as DWG and once as DXF text. Entities per second are the
// counters; the generated sizes show how the cost grows with the file.
#include <benchmark/benchmark.h>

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

// A generated R12 drawing with N entities and its DXF text twin.
struct Zwilling {
  std::vector<uint8_t> Dwg;
  std::string Dxf;
};

Zwilling erzeugen(int N) {
  std::mt19937 zufall(4711);
  std::uniform_real_distribution<double> xy(-5000.0, 5000.0), r(0.5, 200.0), w(0.0, 6.28);
  Zwilling z;
  std::vector<uint8_t>& b = z.Dwg;
  b.assign(0x100, 0);
  std::memcpy(b.data(), "AC1009", 6);
  auto rc = [&](int v) { b.push_back(uint8_t(v)); };
  auto rs = [&](int v) { rc(v & 0xFF), rc((v >> 8) & 0xFF); };
  auto rd = [&](double d) {
    uint8_t x[8];
    std::memcpy(x, &d, 8);
    b.insert(b.end(), x, x + 8);
  };
  auto setRL = [&](std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = uint8_t(v >> (8 * i));
  };
  const char* ebenen[] = {"0", "Wände", "Achsen", "Text", "Möbel"};
  const std::size_t lay = b.size();
  for (int k = 0; k < 5; ++k) {
    rc(0);
    std::string n(ebenen[k]);
    // The DWG holds the names in the Windows code page.
    std::string ansi;
    for (std::size_t i = 0; i < n.size(); ++i)
      if (uint8_t(n[i]) == 0xC3) ansi += char(uint8_t(n[++i]) + 0x40);
      else ansi += n[i];
    ansi.resize(34, '\0');
    b.insert(b.end(), ansi.begin(), ansi.end());
    rs(1 + k);
    rs(0);
  }
  b.resize(b.size() + 32, 0);
  b[0x36] = 39;
  b[0x38] = 5;
  setRL(0x3C, uint32_t(lay));
  std::string& d = z.Dxf;
  d = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n"
      "0\nTABLE\n2\nLAYER\n70\n5\n";
  for (int i = 0; i < 5; ++i)
    d += std::string("0\nLAYER\n2\n") + ebenen[i] + "\n70\n0\n62\n" + std::to_string(i + 1) + "\n6\nCONTINUOUS\n";
  d += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  const std::size_t ent = b.size();
  char zahl[64];
  auto f = [&](int code, double v) {
    std::snprintf(zahl, sizeof zahl, "%d\n%.15g\n", code, v);
    d += zahl;
  };
  for (int i = 0; i < N; ++i) {
    const int ebene = i % 5;
    const std::size_t p = b.size();
    const int art = i % 4;
    const double x = xy(zufall), y = xy(zufall);
    const char* name = art == 0 ? "LINE" : art == 1 ? "CIRCLE" : art == 2 ? "ARC" : "TEXT";
    d += std::string("0\n") + name + "\n8\n" + ebenen[ebene] + "\n";
    rc(art == 0 ? 1 : art == 1 ? 3 : art == 2 ? 8 : 7);
    rc(4);
    rs(0);
    rs(ebene);
    rs(0);
    if (art != 0) rd(0.0);  // elevation (lines read none in R12)
    rd(x), rd(y);
    f(10, x), f(20, y), f(30, 0);
    if (art == 0) {
      const double x2 = xy(zufall), y2 = xy(zufall);
      rd(x2), rd(y2);
      f(11, x2), f(21, y2), f(31, 0);
    } else if (art == 3) {
      rd(2.5);
      const std::string t = "Raum " + std::to_string(i);
      rs(int(t.size()));
      b.insert(b.end(), t.begin(), t.end());
      f(40, 2.5);
      d += "1\n" + t + "\n";
    } else {
      const double rad = r(zufall);
      rd(rad);
      f(40, rad);
      if (art == 2) {
        const double a = w(zufall), e = w(zufall);
        rd(a), rd(e);
        f(50, a * 57.29577951308232), f(51, e * 57.29577951308232);
      }
    }
    const std::size_t len = b.size() - p;
    b[p + 2] = uint8_t(len), b[p + 3] = uint8_t(len >> 8);
  }
  d += "0\nENDSEC\n0\nEOF\n";
  setRL(0x14, uint32_t(ent));
  setRL(0x18, uint32_t(b.size()));
  setRL(0x1C, uint32_t(b.size()));
  setRL(0x24, uint32_t(b.size()));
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
BENCHMARK(BM_DxfZwillingErzeugt)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The sample drawings that load, each beside its twin: argument 0 the DWG
// files up to R12, 1 their DXF twins, 2 the DWG files of R13 to R2004 (the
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
  state.SetLabel(std::string(dxf ? "DXF-Zwillinge" : "DWG") + (objektformat ? " R13 bis 2004" : " bis R12"));
}
BENCHMARK(BM_DwgBeispiele)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace cad_dwglesen_bench
