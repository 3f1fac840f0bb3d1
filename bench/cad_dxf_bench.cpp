#include <benchmark/benchmark.h>

#include <istream>
#include <memory>
#include <streambuf>
#include <string>

#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/readers/dxf/dxfentities.h"
#include "cad/readers/dxf/dxfreader.h"
#include "bench/heapbelegt.h"

using namespace kv::cad;

namespace cad_dxf_bench {

// A DXF text of about Bytes bytes: header, tables (line types, layers,
// styles, a dimension style) and LINE entities on ten layers.
std::string makeDrawing(std::size_t Bytes) {
  std::string s;
  s.reserve(Bytes + 4096);
  s += "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1252\n9\n$INSUNITS\n70\n4\n"
       "9\n$EXTMIN\n10\n0.0\n20\n0.0\n30\n0.0\n9\n$EXTMAX\n10\n1000.0\n20\n1000.0\n30\n0.0\n0\nENDSEC\n";
  s += "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n70\n2\n"
       "0\nLTYPE\n2\nCONTINUOUS\n70\n0\n3\nSolid\n72\n65\n73\n0\n40\n0.0\n"
       "0\nLTYPE\n2\nDASHED\n70\n0\n3\n__ __\n72\n65\n73\n2\n40\n0.75\n49\n0.5\n74\n0\n49\n-0.25\n74\n0\n0\nENDTAB\n";
  s += "0\nTABLE\n2\nLAYER\n70\n10\n";
  for (int i = 0; i < 10; ++i)
    s += "0\nLAYER\n2\nEbene" + std::to_string(i) + "\n70\n0\n62\n" + std::to_string(i + 1) + "\n6\n" +
         (i % 2 ? "DASHED" : "CONTINUOUS") + "\n";
  s += "0\nENDTAB\n0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n5\n11\n2\nSTANDARD\n70\n0\n40\n0.0\n41\n1.0\n3\ntxt\n"
       "0\nENDTAB\n0\nTABLE\n2\nDIMSTYLE\n70\n1\n0\nDIMSTYLE\n105\n27\n2\nSTANDARD\n70\n0\n41\n2.5\n140\n2.5\n"
       "340\n11\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  const std::string tail = "0\nENDSEC\n0\nEOF\n";
  for (uint64_t i = 0; s.size() + tail.size() < Bytes; ++i) {
    char buf[256];
    const int n = std::snprintf(buf, sizeof buf,
                                "0\nLINE\n5\n%llX\n8\nEbene%d\n62\n256\n10\n%.4f\n20\n%.4f\n30\n0.0\n11\n%.4f\n21\n"
                                "%.4f\n31\n0.0\n",
                                static_cast<unsigned long long>(0x100 + i), int(i % 10), double(i % 1000),
                                double(i / 1000), double(i % 1000) + 0.5, double(i / 1000) + 0.25);
    s.append(buf, std::size_t(n));
  }
  s += tail;
  return s;
}

// The drawing's bytes read in place, seekable (the binary test looks ahead).
struct Bytes : std::streambuf {
  explicit Bytes(const std::string& S) {
    char* b = const_cast<char*>(S.data());
    setg(b, b, b + S.size());
  }
  pos_type seekoff(off_type Off, std::ios_base::seekdir Dir, std::ios_base::openmode) override {
    char* base = eback();
    char* at = Dir == std::ios_base::beg ? base + Off : Dir == std::ios_base::cur ? gptr() + Off : egptr() + Off;
    if (at < base || at > egptr()) return pos_type(off_type(-1));
    setg(base, at, egptr());
    return pos_type(at - base);
  }
  pos_type seekpos(pos_type Pos, std::ios_base::openmode Mode) override {
    return seekoff(off_type(Pos), std::ios_base::beg, Mode);
  }
};

TdxfObject* makeEntityReader() { return new TdxfEntity; }
TdxfObject* makeLineReader() { return new TdxfLine; }

// Reads the drawing; Arg 0 the size in MB, Arg 1: 0 the LINEs are skipped
// (no reader of their own), 1 they become entities with their common data.
void BM_CadDxfLesen(benchmark::State& state) {
  const std::size_t size = std::size_t(state.range(0)) << 20;
  const bool read = state.range(1) != 0;
  {
    // The first reader registers the entity readers; this one comes after.
    TkxDXFConverter c;
    TdxfReader r(c);
  }
  RegisterDXFObject("LINE", read ? &TkxDXFLine::ClassInfo : nullptr, &makeEntityReader);
  static std::string drawing;
  static std::size_t drawingSize = 0;
  if (drawingSize != size) {
    drawing = makeDrawing(size);
    drawingSize = size;
  }
  int32_t entities = 0;
  for (auto _ : state) {
    auto c = std::make_unique<TkxDXFConverter>();
    Bytes buf(drawing);
    std::istream in(&buf);
    LoadDXFFromStream(*c, in);
    entities = c->GetModelLayout() ? c->GetModelLayout()->GetEntityCount() : 0;
    state.PauseTiming();
    c.reset();
    state.ResumeTiming();
  }
  // Later benchmarks of the run read LINEs with their own reader again.
  RegisterDXFObject("LINE", &TkxDXFLine::ClassInfo, &makeLineReader);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(drawing.size()));
  state.counters["Linien"] = entities;
}
BENCHMARK(BM_CadDxfLesen)
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// A drawing of Count LINE entities on ten layers, about 170 bytes each.
std::string makeLines(std::size_t Count) {
  std::string s = makeDrawing(0);
  s.resize(s.size() - std::string("0\nENDSEC\n0\nEOF\n").size());
  s.reserve(s.size() + Count * 176 + 64);
  for (uint64_t i = 0; i < Count; ++i) {
    char buf[256];
    const int n = std::snprintf(buf, sizeof buf,
                                "0\nLINE\n5\n%llX\n330\n1F\n100\nAcDbEntity\n8\nEbene%d\n6\nByLayer\n62\n256\n370\n-1\n100\nAcDbLine\n"
                                "39\n0.0\n10\n%.6f\n20\n"
                                "%.6f\n30\n0.0\n11\n%.6f\n21\n%.6f\n31\n0.0\n",
                                static_cast<unsigned long long>(0x100 + i), int(i % 10), double(i % 1000) + 0.125,
                                double(i / 1000) + 0.5, double(i % 1000) + 0.625, double(i / 1000) + 0.75);
    s.append(buf, std::size_t(n));
  }
  s += "0\nENDSEC\n0\nEOF\n";
  return s;
}

// Reads Arg 0 thousand LINE entities with their own reader into real line
// entities; reports the heap bytes the drawing holds per line.
void BM_CadDxfLinien(benchmark::State& state) {
  const std::size_t count = std::size_t(state.range(0)) * 1000;
  RegisterDXFObject("LINE", &TkxDXFLine::ClassInfo, &makeLineReader);
  const std::string drawing = makeLines(count);
  int32_t entities = 0;
  double bytesPerLine = 0;
  for (auto _ : state) {
    const std::size_t before = heapbelegt();
    auto c = std::make_unique<TkxDXFConverter>();
    Bytes buf(drawing);
    std::istream in(&buf);
    LoadDXFFromStream(*c, in);
    state.PauseTiming();
    entities = c->GetModelLayout() ? c->GetModelLayout()->GetEntityCount() : 0;
    bytesPerLine = double(heapbelegt() - before) / double(count ? count : 1);
    c.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(drawing.size()));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(count));
  state.counters["Linien"] = entities;
  state.counters["MB"] = double(drawing.size()) / 1e6;
  state.counters["BytesProLinie"] = bytesPerLine;
}
BENCHMARK(BM_CadDxfLinien)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace cad_dxf_bench
