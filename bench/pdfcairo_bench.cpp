// Text runs on one page as the user waits for them: the runs drawn on the
// metafile canvas and the recording written into a PDF with subset TrueType
// fonts, side by side with cairo writing the same runs (same words, faces,
// sizes, colours and places from the same seed) into its PDF surface. Both
// start from nothing in every iteration. The argument is the number of runs
// (10,000, 100,000 and 1,000,000: the cost grows with it in proportion).
// Counters: runs per second, the bytes of the document and those of its
// embedded font programs.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <regex>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/pdftextlaeufe.h"
#include "pdf/device/dokumentgeraet.h"
#include "platform/freetypefonts.h"
#include "platform/metafile.h"
#include "platform/metafilecanvas.h"

using namespace kv::pdf;

namespace {

const auto& kCairoSchriften = kv::bench::pdftextlaeufe::Schriften;
const auto& kCairoWoerter = kv::bench::pdftextlaeufe::Woerter;

// Keeps the document, as cairo's stream function does.
struct CairoZaehler : std::streambuf {
  std::string bytes;
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    bytes.append(s, size_t(n));
    return n;
  }
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) bytes += char(c);
    return traits_type::not_eof(c);
  }
};

// The bytes of the embedded TrueType programs as they lie in the file
// (compressed): the /Length of every stream a /FontFile2 names.
double schriftBytes(const std::string& pdf) {
  auto objekt = [&](const std::string& n) -> size_t {
    const std::regex kopf("(^|[\\r\\n])" + n + " 0 obj");
    std::smatch m;
    return std::regex_search(pdf, m, kopf) ? size_t(m.position(0) + m.length(0)) : std::string::npos;
  };
  double summe = 0;
  const std::regex verweis("/FontFile2\\s+(\\d+)\\s+0\\s+R");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), verweis); it != std::sregex_iterator(); ++it) {
    const size_t o = objekt((*it)[1].str());
    if (o == std::string::npos) continue;
    std::smatch l;
    const std::string kopf = pdf.substr(o, 400);
    if (!std::regex_search(kopf, l, std::regex("/Length\\s+(\\d+)(\\s+0\\s+R)?"))) continue;
    if (l[2].matched) {
      const size_t w = objekt(l[1].str());
      if (w != std::string::npos) summe += std::strtod(pdf.c_str() + w, nullptr);
    } else {
      summe += std::stod(l[1].str());
    }
  }
  return summe;
}

// One run: face, size in pixels at 300 dpi, bold, colour, alignment, place, text.
struct Lauf {
  int schrift, groesse;
  bool fett;
  uint8_t rot, blau;
  int ausrichtung;
  int32_t x, y;
  std::string text;
};

// The first n runs of the sequence (a longer page continues a shorter one).
std::vector<Lauf> laeufe(int64_t n) {
  std::vector<Lauf> v;
  v.reserve(size_t(n));
  {
    uint32_t s = 0x2545F491u;
    auto naechste = [&s](int32_t grenze) {
      s ^= s << 13;
      s ^= s >> 17;
      s ^= s << 5;
      return static_cast<int32_t>(s % static_cast<uint32_t>(grenze));
    };
    for (int64_t i = 0; i < n; ++i) {
      Lauf r;
      r.schrift = naechste(3);
      r.groesse = 10 + naechste(30);
      r.fett = naechste(4) == 0;
      r.rot = uint8_t(naechste(4) * 60);
      r.blau = uint8_t(naechste(3) * 80);
      r.ausrichtung = naechste(3);
      r.text = kCairoWoerter[naechste(20)];
      if (naechste(2)) r.text += std::string(" ") + kCairoWoerter[naechste(20)];
      r.x = naechste(3400);
      r.y = naechste(2400);
      v.push_back(std::move(r));
    }
  }
  return v;
}

void BM_TextlaeufeKartevo(benchmark::State& state) {
  kv::platform::installFreeTypeFonts();
  const std::vector<Lauf> l = laeufe(state.range(0));
  std::string pdf;
  for (auto _ : state) {
    kv::platform::Metafile mf;
    {
      kv::platform::MetafileCanvas c(mf, 3508, 2480);
      c.setBkMode(kv::platform::BkMode::Transparent);
      const uint32_t ausrichtungen[] = {kv::platform::TA_LEFT | kv::platform::TA_TOP,
                                        kv::platform::TA_RIGHT | kv::platform::TA_BASELINE,
                                        kv::platform::TA_CENTER | kv::platform::TA_BOTTOM};
      for (const Lauf& r : l) {
        kv::platform::LogFont f;
        f.lfFaceName = kCairoSchriften[r.schrift];
        f.lfHeight = -r.groesse;
        f.lfWeight = r.fett ? 700 : 400;
        c.setFont(f);
        c.setTextColor(kv::platform::rgb(r.rot, 0, r.blau));
        c.setTextAlign(ausrichtungen[r.ausrichtung]);
        c.textOut(r.x, r.y, r.text);
      }
      c.finish();
    }
    CairoZaehler zaehler;
    if (!kv::bench::pdftextlaeufe::seiteschreiben(zaehler, mf.bytes().data(), uint32_t(mf.bytes().size()))) {
      state.SkipWithError("document not begun");
      return;
    }
    pdf = std::move(zaehler.bytes);
  }
  state.counters["Laeufe/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * double(l.size()), benchmark::Counter::kIsRate);
  state.counters["PDF-Bytes"] = static_cast<double>(pdf.size());
  state.counters["Schrift-Bytes"] = schriftBytes(pdf);
}

cairo_status_t cairoZaehlen(void* ziel, const unsigned char* daten, unsigned int n) {
  static_cast<std::string*>(ziel)->append(reinterpret_cast<const char*>(daten), n);
  return CAIRO_STATUS_SUCCESS;
}

void BM_TextlaeufeCairo(benchmark::State& state) {
  const std::vector<Lauf> l = laeufe(state.range(0));
  std::string pdf;
  const double s = 72.0 / 300.0;
  for (auto _ : state) {
    pdf.clear();
    cairo_surface_t* flaeche = cairo_pdf_surface_create_for_stream(cairoZaehlen, &pdf, 3508 * s, 2480 * s);
    cairo_t* cr = cairo_create(flaeche);
    for (const Lauf& r : l) {
      cairo_select_font_face(cr, kCairoSchriften[r.schrift], CAIRO_FONT_SLANT_NORMAL,
                             r.fett ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
      cairo_set_font_size(cr, r.groesse * s);
      cairo_set_source_rgb(cr, r.rot / 255.0, 0, r.blau / 255.0);
      cairo_move_to(cr, r.x * s, r.y * s);
      cairo_show_text(cr, r.text.c_str());
    }
    cairo_destroy(cr);
    cairo_surface_finish(flaeche);
    cairo_surface_destroy(flaeche);
  }
  state.counters["Laeufe/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * double(l.size()), benchmark::Counter::kIsRate);
  state.counters["PDF-Bytes"] = static_cast<double>(pdf.size());
  state.counters["Schrift-Bytes"] = schriftBytes(pdf);
}

}  // namespace

BENCHMARK(BM_TextlaeufeKartevo)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TextlaeufeCairo)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
