// Opening the predecessor's drawings: FVG and ZOR files of random crossing
// lines in seven colours on 20 layers, each opened in a fresh process as the
// user's open command does: the file's bytes are read as opening reads them
// (compare "laden/linien" of the program's own drawing files, measured the
// same way).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "files/datenstrom.h"
#include "files/ladeabbruch.h"
#include "frischerprozess.h"
#include "a1linien.h"
#include "import/vorgaenger.h"
#include "platform/messagebox.h"
#include "tests/testzeichnung.h"

using namespace kv;

namespace {

// Writes a fixed run of header fields, then one L record of four doubles per line; E and C records
// come ahead of every fiftieth line only, so the reader mostly meets plain lines.
std::string fvgzeichnung(int32_t n) {
  files::Dateischreiber w;
  // The literal is split because \x03F would be read as one hex escape. The explicit length 9
  // keeps the five zero bytes, which a length taken from the C string would drop.
  w.bytes(std::string("\x03" "FVG\0\0\0\0\0", 9));
  w.text("Bench");
  for (uint16_t v : {841, 594}) w.u16(v);
  w.byte(0);
  for (int i = 0; i < 4; ++i) w.u16(0);
  w.byte(8);
  for (int i = 0; i < 8; ++i) w.f64(0.25);
  w.u16(bench::A1ebenen);
  for (int i = 1; i <= bench::A1ebenen; ++i) {
    w.text("Ebene " + std::to_string(i));
    w.u16(0);
  }
  w.byte(1);
  w.nullen(74);
  w.byte(1);
  w.f64(1);
  w.nullen(6);
  w.f64(100);
  w.nullen(8);
  for (int i = 0; i < 7; ++i) w.f64(1);
  w.nullen(2);
  bench::Zufall z;
  for (int32_t k = 0; k < n; ++k) {
    if (k % 50 == 0) {
      w.byte('E');
      w.byte(uint8_t(1 + (k / 50) % bench::A1ebenen));
      w.byte('C');
      w.i32(bench::A1farben[(k / 50) % 7]);
    }
    const double x = z.naechste() * bench::A1breite, y = z.naechste() * bench::A1hoehe;
    w.byte('L');
    w.f64(x);
    w.f64(y);
    w.f64(x + (z.naechste() - 0.5) * 40);
    w.f64(y + (z.naechste() - 0.5) * 40);
  }
  w.byte('Z');
  return w.daten();
}

// The low 24 bits, lowest byte first: 1000 (0x3E8) gives E8 03 00. Negative values keep their
// two's complement form, so -5000 gives 78 EC FF; values outside -8388608 to 8388607 would wrap.
std::string zordrei(int32_t um) {
  const uint32_t u = uint32_t(um) & 0xFFFFFF;
  return {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF)};
}

std::string zorzeichnung(int32_t n) {
  std::string d = "Formenwerker ZOR\r\nBench\r\n1\r\nSTANDARD.FNT\r\n100\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0.0001\r\n"
                  "frei\r\n0\r\n0\r\n0\r\n0\r\n8\r\n";
  for (int i = 0; i < 14; ++i) d += "250\r\n";
  d += "250\r\n";
  for (int i = 1; i <= 250; ++i) d += "E" + std::to_string(i) + "\xff";
  bench::Zufall z;
  // A line takes 13 bytes (the letter and four coordinates of three), and the six bytes of E and d
  // fall on every fiftieth line, so 14 per line is enough without regrowing.
  d.reserve(d.size() + size_t(n) * 14);
  for (int32_t k = 0; k < n; ++k) {
    if (k % 50 == 0) {
      const int32_t f = bench::A1farben[(k / 50) % 7];
      d += 'E';
      d += char(1 + (k / 50) % bench::A1ebenen);
      d += 'd';
      d += char(f & 0xFF);
      d += char((f >> 8) & 0xFF);
      d += char((f >> 16) & 0xFF);
    }
    const double x = z.naechste() * bench::A1breite, y = z.naechste() * bench::A1hoehe;
    d += 'L';
    // Coordinates are stored as whole thousandths, cut towards zero: 12.3456 becomes 12345.
    d += zordrei(int32_t(x * 1000));
    d += zordrei(int32_t(y * 1000));
    d += zordrei(int32_t((x + (z.naechste() - 0.5) * 40) * 1000));
    d += zordrei(int32_t((y + (z.naechste() - 0.5) * 40) * 1000));
  }
  return d;
}

// The file's bytes as the open command holds them.
void vorgaengerdatei(const std::string& inhalt, files::Dateipuffer& puffer) {
  const std::string datei =
      (std::filesystem::temp_directory_path() / ("kv_bench_vorgaenger_" + std::to_string(::getpid()))).string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read back.
  std::ofstream(datei, std::ios::binary).write(inhalt.data(), std::streamsize(inhalt.size()));
  puffer.lesen(datei);
  std::filesystem::remove(datei);
}

void vorgaengeroeffnen(benchmark::State& state, bool fvg) {
  const int32_t n = int32_t(state.range(0));
  files::Dateipuffer puffer;
  vorgaengerdatei(fvg ? fvgzeichnung(n) : zorzeichnung(n), puffer);
  // Only a view: puffer must outlive the loop, as every round reads from it.
  const std::string_view daten = puffer.daten();
  double cpus = 0;
  for (auto _ : state) {
    // The open command has emptied the drawing before the reader starts.
    const bench::Messung m = bench::imfrischenprozess([] {
      test::leerezeichnung();
      core::undozuruecksetzen();
      global::Zeichnungsbreite = global::Zeichnungshoehe = 10000;
    }, [&] {
      platform::MessageBoxRecorder meldungen;
      if (fvg)
        import::fvgausdaten(daten, "");
      else
        import::dvgausdaten(daten);
      // The count can be compared with n directly because the setup step emptied the drawing; a
      // reader that stops early or drops a line fails the round.
      return global::Ladefehler == 0 && core::Objektanzahl == n;
    });
    if (!m.ok) {
      state.SkipWithError("the drawing was not read whole");
      break;
    }
    // Needed by UseManualTime below: only the seconds measured in the fresh process count, not the
    // cost of starting it.
    state.SetIterationTime(m.sekunden);
    cpus += m.cpusekunden;
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(daten.size()));
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
  // kAvgIterations divides the sum by the rounds: 0.6 s over three rounds shows as 200 ms.
  state.counters["CPU-ms"] = benchmark::Counter(cpus * 1000, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK_CAPTURE(vorgaengeroeffnen, fvg, true)
    ->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vorgaengeroeffnen, zor, false)
    ->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
