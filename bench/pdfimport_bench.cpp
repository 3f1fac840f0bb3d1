// Importing one A1 page of a PDF file at 300 dpi, as the user waits for it:
// "PDF-Datei importieren" opens the file and shows page 1 at 50 dpi, then the
// user chooses "300 DPI" (7,016 × 9,933 pixels). The page is written once by
// the program's PDF writer: 20,000 lines of six colours and widths at
// pseudo-random places (fixed seed), crossing each other, 300 filled
// rectangles and 100 filled ellipses. The work runs in a fresh process,
// which also reports its peak memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/frischerprozess.h"
#include "import/pdfimport.h"
#include "pdf/export/komponente.h"
#include "platform/canvas.h"

namespace {

constexpr int32_t kA1breite = 7016, kA1hoehe = 9933, kA1dpi = 300;

struct A1zufall {
  uint32_t s;
  int32_t naechste(int32_t grenze) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<int32_t>(s % static_cast<uint32_t>(grenze));
  }
};

// The file of the A1 page, removed when the program ends.
struct A1datei {
  std::string name;
  ~A1datei() {
    if (!name.empty()) std::filesystem::remove(name);
  }
};

// The A1 page, written at the first call; empty when it could not be written.
const std::string& a1seite() {
  static const A1datei datei{[] {
    const std::string name =
        (std::filesystem::temp_directory_path() / ("kv_pdfimport_a1_" + std::to_string(::getpid()) + ".pdf")).string();
    std::ofstream aus(name, std::ios::binary);
    kv::pdf::TKPPDFPrinter p;
    p.InMemoryMode = true;
    p.CompressStreamMethod = kv::pdf::kpCompressFlate;
    p.OutputStream = &aus;
    p.BeginDoc();
    p.StartPage(kA1breite, kA1hoehe, kA1dpi, kA1dpi, 0);
    kv::platform::Canvas* c = p.Canvas();
    const uint32_t farben[6] = {0x000000, 0x0000C0, 0x00A000, 0xC00000, 0x0080FF, 0x808080};
    A1zufall z{0x2545F491u};
    for (int i = 0; i < 20000; ++i) {
      kv::platform::Pen stift;
      stift.color = farben[i % 6];
      stift.width = 1 + (i % 5);
      c->setPen(stift);
      c->moveTo(z.naechste(kA1breite), z.naechste(kA1hoehe));
      c->lineTo(z.naechste(kA1breite), z.naechste(kA1hoehe));
    }
    for (int i = 0; i < 400; ++i) {
      kv::platform::Brush pinsel;
      pinsel.color = farben[(i + 1) % 6];
      const int32_t x = z.naechste(kA1breite - 600), y = z.naechste(kA1hoehe - 600);
      const int32_t w = 20 + z.naechste(580), h = 20 + z.naechste(580);
      if (i < 300) {
        c->fillRect({x, y, x + w, y + h}, pinsel);
      } else {
        c->setBrush(pinsel);
        c->ellipse(x, y, x + w, y + h);
      }
    }
    p.EndPage();
    p.EndDoc();
    return p.EngineError() ? std::string() : name;
  }()};
  return datei.name;
}

void BM_PdfseiteA1mit300dpi(benchmark::State& state) {
  const std::string& datei = a1seite();
  if (datei.empty()) {
    state.SkipWithError("A1 page not written");
    return;
  }
  kv::bench::Messung m;
  for (auto _ : state) {
    m = kv::bench::imfrischenprozess([] {},
                                     [&] {
                                       kv::import::Tpdfimport dialog;
                                       dialog.Grenzen.bandpixel = state.range(0);
                                       std::string fehler;
                                       if (!dialog.FormShow(datei, fehler)) return false;
                                       dialog.RadioGroup1Click(4);
                                       return dialog.r == 300 && dialog.Image1.width() == kA1breite &&
                                              dialog.Image1.height() == kA1hoehe;
                                     });
    if (!m.ok) {
      state.SkipWithError("page not rendered at 300 dpi");
      return;
    }
    state.SetIterationTime(m.sekunden);
  }
  state.counters["s"] = m.sekunden;
  state.counters["MPixel/s"] = double(kA1breite) * kA1hoehe / 1e6 / m.sekunden;
  state.counters["SpitzeMiB"] = m.spitzemib;
  state.counters["PDF-KiB"] = double(std::filesystem::file_size(datei)) / 1024.0;
}

}  // namespace

// The argument is the pixels of one band (16 million is the program's; 100
// million renders the page at once, at the cost of a second page-sized buffer).
BENCHMARK(BM_PdfseiteA1mit300dpi)
    ->Arg(16'000'000)
    ->Arg(100'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
