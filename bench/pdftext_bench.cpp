// A recorded picture of text runs (words and numbers with umlauts, three
// faces, several sizes, colours and alignments, pseudo-random places with a
// fixed seed) written into a PDF with subset TrueType fonts: the writer
// alone, the picture recorded beforehand. The argument is the number of runs
// (10,000, 100,000 and 1,000,000: the cost grows with it in proportion).
// Counters: runs per second, file size, the size of the recorded picture,
// and the share of the time that subsetting the three font programs takes
// (the subsetter alone on the same glyphs).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/pdftextlaeufe.h"
#include "pdf/device/dokumentgeraet.h"
#include "pdf/objects/truetype.h"
#include "platform/codepage.h"
#include "platform/freetypefonts.h"
#include "platform/metafile.h"
#include "platform/metafilecanvas.h"

using namespace kv::pdf;

namespace {

const auto& kSchriften = kv::bench::pdftextlaeufe::Schriften;
const auto& kWoerter = kv::bench::pdftextlaeufe::Woerter;

// Counts the bytes of the finished document without keeping them.
struct Textzaehler : std::streambuf {
  uint64_t bytes = 0;
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<uint64_t>(n);
    return n;
  }
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) ++bytes;
    return traits_type::not_eof(c);
  }
};

struct Textzufall {
  uint32_t s;
  int32_t naechste(int32_t grenze) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<int32_t>(s % static_cast<uint32_t>(grenze));
  }
};

// The picture of the first n runs (a longer picture continues a shorter one);
// the last one made is kept for the next iterations.
const std::vector<uint8_t>& textbild(int64_t n) {
  static int64_t gemacht = -1;
  static std::vector<uint8_t> bytes;
  if (gemacht != n) {
    bytes.clear();
    bytes.shrink_to_fit();
    kv::platform::installFreeTypeFonts();  // the advances of the record are those of the real faces
    kv::platform::Metafile mf;
    {
      kv::platform::MetafileCanvas c(mf, 3508, 2480);
      c.setBkMode(kv::platform::BkMode::Transparent);
      Textzufall z{0x2545F491u};
      const uint32_t ausrichtungen[] = {kv::platform::TA_LEFT | kv::platform::TA_TOP,
                                        kv::platform::TA_RIGHT | kv::platform::TA_BASELINE,
                                        kv::platform::TA_CENTER | kv::platform::TA_BOTTOM};
      for (int64_t i = 0; i < n; ++i) {
        kv::platform::LogFont f;
        f.lfFaceName = kSchriften[z.naechste(3)];
        f.lfHeight = -(10 + z.naechste(30));
        f.lfWeight = z.naechste(4) == 0 ? 700 : 400;
        c.setFont(f);
        c.setTextColor(kv::platform::rgb(uint8_t(z.naechste(4) * 60), 0, uint8_t(z.naechste(3) * 80)));
        c.setTextAlign(ausrichtungen[z.naechste(3)]);
        std::string text = kWoerter[z.naechste(20)];
        if (z.naechste(2)) text += std::string(" ") + kWoerter[z.naechste(20)];
        c.textOut(z.naechste(3400), z.naechste(2400), text);
      }
      c.finish();
    }
    bytes = mf.bytes();
    gemacht = n;
  }
  return bytes;
}

// The subsetter alone on the glyphs of the words, for each face.
double subsetzeit() {
  const auto start = std::chrono::steady_clock::now();
  for (const char* name : kSchriften)
    for (bool fett : {false, true}) {
      const TKPFontList::Face face = TKPFontList::InstalledFace(name, fett, false);
      TKP_TTF_CMAP t;
      if (t.ParseFontTables(face.File) != 0) continue;
      std::vector<uint16_t> zeichen;
      for (const char* w : kWoerter)
        for (char32_t c : kv::platform::utf8ToCodePoints(w)) t.MarkChar(c, -1, false, zeichen);
      std::string out;
      std::vector<uint16_t> neu = t.NewIndex;
      std::vector<uint8_t> benutzt = t.Used;
      SubsetFont(face.File, out, neu, benutzt, false, name);
      benchmark::DoNotOptimize(out.data());
    }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_TextlaeufeAlsPdf(benchmark::State& state) {
  const std::vector<uint8_t>& emf = textbild(state.range(0));
  uint64_t bytes = 0;
  double gesamt = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Textzaehler zaehler;
    if (!kv::bench::pdftextlaeufe::seiteschreiben(zaehler, emf.data(), uint32_t(emf.size()))) {
      state.SkipWithError("document not begun");
      return;
    }
    gesamt += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (zaehler.bytes == 0) {
      state.SkipWithError("document not written");
      return;
    }
    bytes = zaehler.bytes;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["Laeufe/s"] = benchmark::Counter(n * double(state.range(0)), benchmark::Counter::kIsRate);
  state.counters["PDF-Bytes"] = static_cast<double>(bytes);
  state.counters["EMF-Bytes"] = static_cast<double>(emf.size());
  state.counters["Teilmengen-Anteil"] = gesamt > 0 ? subsetzeit() / (gesamt / n) : 0;
}

}  // namespace

BENCHMARK(BM_TextlaeufeAlsPdf)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
