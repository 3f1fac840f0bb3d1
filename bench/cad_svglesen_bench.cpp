// SVG drawings as plans and site maps arrive: 100,000 paths of random
// lines, curves and arcs in several colours and widths (about 20 MB), and
// 10,000 texts. Reading into the entity model (MB/s, entities/s), the path
// data alone, and drawing the read drawing onto a full-HD canvas.
#include <benchmark/benchmark.h>

#include "cadzeichnen.h"
#include "frischerprozess.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
#include <random>
#include <string>
#include <vector>

#include "cad/entities/model/kxlayouts.h"
#include "cad/readers/svg/svgimage.h"
#include "cad/readers/svg/svgpath.h"
#include "cad/readers/svg/svgreader.h"
#include "cad/readers/svg/svgvalues.h"

using namespace kv::cad;

namespace cad_svglesen_bench {

const char* const Farben[] = {"#000", "red", "#1f77b4", "rgb(44,160,44)", "#ff7f0e", "navy", "#9467bd"};

// The "d" text of one random path: a move, then a mix of commands whose
// points wander over a 10,000 unit square, so that paths cross.
std::string pfad(std::mt19937& r) {
  std::uniform_real_distribution<double> ort(0, 10000), schritt(-80, 80);
  char b[96];
  std::string d;
  std::snprintf(b, sizeof b, "M%.2f %.2f", ort(r), ort(r));
  d += b;
  const int n = 3 + int(r() % 4);
  for (int i = 0; i < n; ++i) {
    switch (r() % 5) {
      case 0: std::snprintf(b, sizeof b, " l%.2f,%.2f", schritt(r), schritt(r)); break;
      case 1:
        std::snprintf(b, sizeof b, " c%.2f %.2f %.2f %.2f %.2f %.2f", schritt(r), schritt(r), schritt(r), schritt(r),
                      schritt(r), schritt(r));
        break;
      case 2: std::snprintf(b, sizeof b, " q%.2f %.2f %.2f %.2f", schritt(r), schritt(r), schritt(r), schritt(r)); break;
      case 3: std::snprintf(b, sizeof b, " a%.1f %.1f 0 %d %d %.2f %.2f", 20 + schritt(r) / 8, 30.0, int(r() % 2), int(r() % 2), schritt(r), schritt(r)); break;
      default: std::snprintf(b, sizeof b, " h%.2f v%.2f", schritt(r), schritt(r)); break;
    }
    d += b;
  }
  if (r() % 3 == 0) d += "z";
  return d;
}

// A file of Pfade random paths (the same for the same count).
std::string pfaddatei(int64_t Pfade) {
  const std::string n =
      (std::filesystem::temp_directory_path() / ("kartevo_bench_pfade_" + std::to_string(Pfade) + ".svg")).string();
  if (std::filesystem::exists(n)) return n;
  {
    std::mt19937 r(4711);
    std::ofstream f(n + ".neu", std::ios::binary);
    f << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000mm\" height=\"1000mm\" "
         "viewBox=\"0 0 10000 10000\">\n";
    for (int64_t i = 0; i < Pfade; ++i) {
      const char* farbe = Farben[r() % 7];
      f << "<path fill=\"" << (i % 4 == 0 ? farbe : "none") << "\" stroke=\"" << Farben[r() % 7]
        << "\" stroke-width=\"" << 1 + int(r() % 3) << "\" d=\"" << pfad(r) << "\"/>\n";
    }
    f << "</svg>\n";
  }
  std::filesystem::rename(n + ".neu", n);
  return n;
}

const std::string& pfaddatei() {
  static const std::string name = pfaddatei(100000);
  return name;
}

const std::string& textdatei() {
  static const std::string name = [] {
    const std::string n = (std::filesystem::temp_directory_path() / "kartevo_bench_texte.svg").string();
    std::mt19937 r(815);
    std::uniform_real_distribution<double> ort(0, 10000);
    std::ofstream f(n, std::ios::binary);
    f << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10000 10000\">\n";
    for (int i = 0; i < 10000; ++i)
      f << "<text x=\"" << ort(r) << "\" y=\"" << ort(r) << "\" font-size=\"" << 8 + int(r() % 30) << "\" fill=\""
        << Farben[r() % 7] << "\"" << (i % 5 == 0 ? " font-weight=\"bold\"" : "") << ">Raum " << i
        << " Fläche " << r() % 1000 << " m²</text>\n";
    f << "</svg>\n";
    return n;
  }();
  return name;
}

int64_t entitaeten(TkxCADImage& image) {
  TkxDXFLayout* m = image.Converter() ? image.Converter()->GetModelLayout() : nullptr;
  int64_t n = 0;
  for (int32_t i = 0; m && i < m->GetEntityCount(); ++i)
    if (auto* g = kx_cast<TkxSVGContainer>(m->GetEntity(i))) n += g->GetContentCount();
  return n;
}

void lesen(benchmark::State& state, const std::string& name, int64_t elemente) {
  const double bytes = double(std::filesystem::file_size(name));
  int64_t n = 0;
  for (auto _ : state) {
    auto image = std::make_unique<TkxSVGImage>();
    image->ProgressEnabled = false;
    image->LoadFromFile(name);
    state.PauseTiming();
    n = entitaeten(*image);
    image.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(double(state.iterations()) * bytes));
  state.SetItemsProcessed(int64_t(state.iterations()) * elemente);
  state.counters["Elemente"] = double(n);
  state.counters["MB"] = bytes / 1e6;
}

void BM_CadSvgLesenPfade(benchmark::State& state) { lesen(state, pfaddatei(), 100000); }
BENCHMARK(BM_CadSvgLesenPfade)->Unit(benchmark::kMillisecond)->Iterations(2);

// As the user waits for it: the file read in a process of its own (no heap
// warmed by earlier rounds), for several sizes, so that time and peak memory
// show how they grow with the drawing.
bool pfadelesenkind(int64_t Pfade) {
  auto* image = new TkxSVGImage;
  image->ProgressEnabled = false;
  image->LoadFromFile(pfaddatei(Pfade));
  kv::bench::bericht() = double(entitaeten(*image));
  // The child ends without freeing, as the timed read ends here.
  return kv::bench::bericht() > 0;
}
[[maybe_unused]] const bool pfadelesenkindbereit = kv::bench::neuerprozessarbeit(
    "BM_CadSvgLesenPfadeKind", [](int64_t Pfade) { (void)pfaddatei(Pfade); }, &pfadelesenkind);

void BM_CadSvgLesenPfadeFrisch(benchmark::State& state) {
  const int64_t n = state.range(0);
  const double bytes = double(std::filesystem::file_size(pfaddatei(n)));
  double spitze = 0, zuwachs = 0, cpus = 0, elemente = 0;
  for (auto _ : state) {
    const kv::bench::Messung m = kv::bench::imneuenprozess("BM_CadSvgLesenPfadeKind", n);
    if (!m.ok) {
      state.SkipWithError("the drawing was not read");
      break;
    }
    state.SetIterationTime(m.sekunden);
    spitze = std::max(spitze, m.spitzemib);
    zuwachs = std::max(zuwachs, m.spitzemib - m.startmib);
    cpus += m.cpusekunden;
    elemente = m.wert;
  }
  state.SetBytesProcessed(int64_t(double(state.iterations()) * bytes));
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
  state.counters["MB"] = bytes / 1e6;
  state.counters["Spitze-MiB"] = spitze;
  // What the read itself added to the process's resident memory.
  state.counters["Zuwachs-MiB"] = zuwachs;
  state.counters["Elemente"] = elemente;
  state.counters["CPU-ms"] = benchmark::Counter(cpus * 1000, benchmark::Counter::kAvgIterations);
}
// About 137,000 such paths would make more points than the reader's total
// and are refused; 125,000 is near the largest size read.
BENCHMARK(BM_CadSvgLesenPfadeFrisch)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Arg(125000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_CadSvgLesenTexte(benchmark::State& state) { lesen(state, textdatei(), 10000); }
BENCHMARK(BM_CadSvgLesenTexte)->Unit(benchmark::kMillisecond)->Iterations(3);

// One text of many spans, as a label list exported in one piece brings it:
// each span a word of its own colour, some bold. Reading grows with the
// spans, not with their square.
const std::string& spannendatei(int64_t Spannen) {
  static std::map<int64_t, std::string> namen;
  std::string& n = namen[Spannen];
  if (!n.empty()) return n;
  n = (std::filesystem::temp_directory_path() / ("kartevo_bench_spannen_" + std::to_string(Spannen) + ".svg"))
          .string();
  std::ofstream f(n, std::ios::binary);
  f << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10000 10000\">\n<text x=\"10\" y=\"20\" "
       "font-family=\"Arial\" font-size=\"12\">";
  for (int64_t i = 0; i < Spannen; ++i)
    f << "<tspan fill=\"" << Farben[i % 7] << "\"" << (i % 5 == 0 ? " font-weight=\"bold\"" : "") << ">w" << i
      << "</tspan>";
  f << "</text>\n</svg>\n";
  return n;
}

void BM_CadSvgLesenSpannen(benchmark::State& state) { lesen(state, spannendatei(state.range(0)), state.range(0)); }
BENCHMARK(BM_CadSvgLesenSpannen)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond)->Iterations(2);

// One text whose every span starts a chunk of its own (its x and y), as a
// table of labels exported in one piece brings it, the text anchored in the
// middle or at the end: each chunk moves by its width once its pieces are
// measured. Reading grows with the spans, as for chunks anchored at their
// start.
const std::string& abschnittdatei(int64_t Spannen, bool Ende) {
  static std::map<std::pair<int64_t, bool>, std::string> namen;
  std::string& n = namen[{Spannen, Ende}];
  if (!n.empty()) return n;
  n = (std::filesystem::temp_directory_path() /
       ("kartevo_bench_abschnitte_" + std::to_string(Spannen) + (Ende ? "_ende" : "_mitte") + ".svg"))
          .string();
  std::ofstream f(n, std::ios::binary);
  f << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10000 10000\">\n<text font-family=\"Arial\" "
       "font-size=\"8\" text-anchor=\"" << (Ende ? "end" : "middle") << "\">";
  for (int64_t i = 0; i < Spannen; ++i)
    f << "<tspan x=\"" << 50 + (i % 100) * 99 << "\" y=\"" << 10 + (i / 100) % 1000 * 10 << "\" fill=\""
      << Farben[i % 7] << "\">w" << i << "</tspan>";
  f << "</text>\n</svg>\n";
  return n;
}

void BM_CadSvgLesenAbschnitte(benchmark::State& state) {
  lesen(state, abschnittdatei(state.range(0), state.range(1) != 0), state.range(0));
}
BENCHMARK(BM_CadSvgLesenAbschnitte)
    ->ArgNames({"Spannen", "Ende"})
    ->Args({20000, 0})
    ->Args({80000, 0})
    ->Args({20000, 1})
    ->Args({80000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The path data alone: scanner and loader over every "d" text of the file.
void BM_CadSvgPfaddaten(benchmark::State& state) {
  std::mt19937 r(4711);
  std::vector<std::string> d;
  size_t bytes = 0;
  for (int i = 0; i < 100000; ++i) {
    d.push_back(pfad(r));
    bytes += d.back().size();
  }
  for (auto _ : state) {
    size_t punkte = 0;
    TsvgPathRecords rec;
    std::vector<TsvgSubpath> out;
    for (const std::string& s : d) {
      rec.clear();
      out.clear();
      ParseSVGPathData(s, rec);
      LoadSVGPath(rec, {}, out);
      for (const auto& p : out) punkte += p.Points.size();
    }
    benchmark::DoNotOptimize(punkte);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.SetItemsProcessed(int64_t(state.iterations()) * 100000);
}
BENCHMARK(BM_CadSvgPfaddaten)->Unit(benchmark::kMillisecond);

// A font-family value of nothing but quotes, as only a hostile file writes
// it, against one of as many letters: the quotes around the name are taken
// off in time that grows with the value, as the letters are read (the
// complexity fit says how the time grows; both lines lie alike).
void familien(benchmark::State& state, char Zeichen) {
  const std::string wert(size_t(state.range(0)), Zeichen);
  for (auto _ : state) benchmark::DoNotOptimize(SVGFontFamilies(wert));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
void BM_CadSvgSchriftfamilieAnfuehrungszeichen(benchmark::State& state) { familien(state, '\''); }
BENCHMARK(BM_CadSvgSchriftfamilieAnfuehrungszeichen)
    ->RangeMultiplier(4)
    ->Range(5000, 320000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
void BM_CadSvgSchriftfamilieBuchstaben(benchmark::State& state) { familien(state, 'a'); }
BENCHMARK(BM_CadSvgSchriftfamilieBuchstaben)
    ->RangeMultiplier(4)
    ->Range(5000, 320000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

void zeichnen(benchmark::State& state, const std::string& name, int64_t elemente) {
  TkxSVGImage image;
  image.ProgressEnabled = false;
  image.LoadFromFile(name);
  kv::bench::cadbildzeichnen(state, image, elemente);
}

void BM_CadSvgZeichnenPfade(benchmark::State& state) { zeichnen(state, pfaddatei(), 100000); }
BENCHMARK(BM_CadSvgZeichnenPfade)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CadSvgZeichnenTexte(benchmark::State& state) { zeichnen(state, textdatei(), 10000); }
BENCHMARK(BM_CadSvgZeichnenTexte)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace cad_svglesen_bench
