// A document of 1,000 pages, each with an outline entry, a named position
// and a link to the next page's position, and ten attachments of 1 MB
// (random bytes of several kinds, read from disk while the file is written).
// Reports the writing time and the process's peak memory; the attachments
// are streamed, so the peak must not grow with their size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pdf/device/dokumentgeraet.h"

using namespace kv::pdf;

namespace {

struct NaviZufall {
  uint32_t s;
  uint32_t naechste() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
};

// Ten files of `groesse` bytes: noise, text-like and sparse data.
std::vector<std::string> anhaengeAnlegen(const std::filesystem::path& ordner, size_t groesse) {
  std::vector<std::string> pfade;
  NaviZufall z{12345};
  // written in pieces, so that making them does not raise the peak measured below
  std::string stueck(64 * 1024, '\0');
  for (int i = 0; i < 10; ++i) {
    const std::string p = (ordner / ("anhang" + std::to_string(i) + ".bin")).string();
    std::ofstream aus(p, std::ios::binary);
    for (size_t fertig = 0; fertig < groesse; fertig += stueck.size()) {
      for (char& c : stueck) {
        const uint32_t r = z.naechste();
        c = i % 3 == 0 ? char(r) : i % 3 == 1 ? char('a' + r % 26) : char(r % 97 == 0 ? r : 0);
      }
      aus.write(stueck.data(), std::streamsize(std::min(stueck.size(), groesse - fertig)));
    }
    pfade.push_back(p);
  }
  return pfade;
}

double spitzeMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

void BM_SeitenMitGliederungUndAnhaengen(benchmark::State& state) {
  const int seiten = int(state.range(0));
  const size_t groesse = size_t(state.range(1)) * 1024 * 1024;
  const std::filesystem::path ordner =
      std::filesystem::temp_directory_path() / ("kvnavibench" + std::to_string(getpid()));
  std::filesystem::create_directories(ordner);
  const std::vector<std::string> anhaenge = anhaengeAnlegen(ordner, groesse);
  const std::string ziel = (ordner / "navi.pdf").string();
  for (auto _ : state) {
    TKPPDFDevice d;
    d.FileName = ziel;
    d.CompressStreamMethod = kpCompressFlate;
    d.BeginDocument(2480, 3508, 0, 300);
    for (int i = 0; i < seiten; ++i) {
      d.OpenPage(2480, 3508, 300, 300, 0);
      d.SetNamedPosition("Seite " + std::to_string(i + 1), 300, 300, true);
      d.LinkRect(300, 3000, 900, 200, "Seite " + std::to_string(i + 2 > seiten ? 1 : i + 2));
      d.AddOutlineNode(std::make_unique<TKPPDFOutlineNode>(&d, u"Blatt " + std::u16string(1, u'A' + char16_t(i % 26)),
                                                           "", 0, 0, 0, 0, 0, 0),
                       i % 10 == 0 ? 6 : 0, 0);
      d.Rectangle(100, 100, 2000, 3000);
      d.ClosePage();
    }
    for (size_t k = 0; k < anhaenge.size(); ++k)
      d.AddAssociatedFileFromFile("Anhang " + std::to_string(k) + ".bin", "Messdaten", "application/octet-stream",
                                  anhaenge[k]);
    d.EndDocument();
  }
  state.counters["Spitze_MB"] = spitzeMB();
  state.counters["Datei_MB"] = double(std::filesystem::file_size(ziel)) / (1024.0 * 1024.0);
  std::error_code ec;
  std::filesystem::remove_all(ordner, ec);
}
// pages, MB per attachment: the peak of 10 MB of attachments must match that of 1 MB
BENCHMARK(BM_SeitenMitGliederungUndAnhaengen)->Args({1000, 1})->Args({1000, 10})->Unit(benchmark::kMillisecond);

}  // namespace
