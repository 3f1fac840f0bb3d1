// Stand-in driver for builds without libFuzzer: one program for every fuzz
// target. `fuzz_replay <target> [--runden <n>] [--tinte <list>] <folder or
// file>...` feeds every file of the given folders (or files) to the target's
// entry point, then a fixed run of generated inputs derived from them (20,000
// unless n is given), so that each build exercises the target. While the
// seeds run, kv::fuzz::Saatlauf is set (fuzzpruefung.h); a drawing target
// whose seeds with something to draw drew no ink at all fails, and so does
// one where a seed named in the list (one file name a line, '#' starts a
// comment) had nothing to draw or drew no ink in one of its drawings.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzzpruefung.h"

// The table of targets, made by the build (see kv_fuzzreplay).
struct KvFuzzZiel {
  const char* name;
  int (*eingabe)(const uint8_t*, size_t);
};
extern const KvFuzzZiel kvFuzzZiele[];

int main(int argc, char** argv) {
  int (*LLVMFuzzerTestOneInput)(const uint8_t*, size_t) = nullptr;
  for (const KvFuzzZiel* z = kvFuzzZiele; argc > 1 && z->name; ++z)
    if (std::string_view(z->name) == argv[1]) LLVMFuzzerTestOneInput = z->eingabe;
  if (!LLVMFuzzerTestOneInput) {
    std::fprintf(stderr, "usage: fuzz_replay <target> [--runden <n>] [--tinte <list>] <folder or file>...; targets:");
    for (const KvFuzzZiel* z = kvFuzzZiele; z->name; ++z) std::fprintf(stderr, " %s", z->name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  int runden = 20000;
  int erstes = 2;
  std::set<std::string> mittinte;  // the seeds that must draw ink
  for (bool weiter = true; weiter;) {
    weiter = false;
    if (argc > erstes + 1 && std::string_view(argv[erstes]) == "--runden") {
      runden = std::atoi(argv[erstes + 1]);
      erstes += 2;
      weiter = true;
    } else if (argc > erstes + 1 && std::string_view(argv[erstes]) == "--tinte") {
      std::ifstream liste(argv[erstes + 1]);
      if (!liste) {
        std::fprintf(stderr, "fuzz_replay: cannot read %s\n", argv[erstes + 1]);
        return 2;
      }
      for (std::string zeile; std::getline(liste, zeile);) {
        zeile = zeile.substr(0, zeile.find('#'));
        while (!zeile.empty() && std::isspace(uint8_t(zeile.back()))) zeile.pop_back();
        if (!zeile.empty()) mittinte.insert(zeile);
      }
      erstes += 2;
      weiter = true;
    }
  }
  std::vector<std::vector<uint8_t>> seeds;
  std::vector<std::string> namen;
  for (int a = erstes; a < argc; ++a) {
    std::filesystem::path p(argv[a]);
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) {
      for (auto& e : std::filesystem::recursive_directory_iterator(p, ec))
        if (e.is_regular_file()) {
          std::ifstream f(e.path(), std::ios::binary);
          seeds.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
          namen.push_back(e.path().filename().string());
        }
    } else if (std::filesystem::is_regular_file(p, ec)) {
      std::ifstream f(p, std::ios::binary);
      seeds.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
      namen.push_back(p.filename().string());
    }
  }
  if (seeds.empty()) seeds.push_back({});
  kv::fuzz::Saatlauf = true;
  int fehlend = 0;
  for (size_t k = 0; k < seeds.size(); ++k) {
    const int objekte = kv::fuzz::Saatenmitobjekten, tinte = kv::fuzz::Saatenmittinte;
    LLVMFuzzerTestOneInput(seeds[k].data(), seeds[k].size());
    if (k < namen.size() && mittinte.erase(namen[k])) {
      const int gezeichnet = kv::fuzz::Saatenmitobjekten - objekte, mit = kv::fuzz::Saatenmittinte - tinte;
      if (gezeichnet == 0 || mit < gezeichnet) {
        std::fprintf(stderr, "seed %s drew ink in %d of %d drawings with something to draw; it must draw ink\n",
                     namen[k].c_str(), mit, gezeichnet);
        ++fehlend;
      }
    }
  }
  kv::fuzz::Saatlauf = false;
  for (const std::string& n : mittinte) {
    std::fprintf(stderr, "seed %s, which must draw ink, is not among the seeds\n", n.c_str());
    ++fehlend;
  }
  if (kv::fuzz::Saatenmitobjekten > 0) {
    std::printf("%d of %d seeds with something to draw drew ink\n", kv::fuzz::Saatenmittinte,
                kv::fuzz::Saatenmitobjekten);
    if (kv::fuzz::Saatenmittinte == 0) return 1;
  }
  if (fehlend > 0) return 1;

  std::mt19937 rng(12345);
  size_t runs = 0;
  for (int round = 0; round < runden; ++round) {
    std::vector<uint8_t> in = seeds[rng() % seeds.size()];
    int edits = 1 + rng() % 8;
    for (int e = 0; e < edits; ++e) {
      switch (rng() % 4) {
        case 0: if (!in.empty()) in[rng() % in.size()] = uint8_t(rng()); break;
        case 1: in.insert(in.begin() + (in.empty() ? 0 : rng() % (in.size() + 1)), uint8_t(rng())); break;
        case 2: if (!in.empty()) in.erase(in.begin() + rng() % in.size()); break;
        case 3: if (!in.empty() && in.size() < 4096) { size_t at = rng() % in.size(); in.insert(in.begin() + at, in.begin(), in.begin() + (in.size() - at < 64 ? in.size() - at : 64)); } break;
      }
    }
    LLVMFuzzerTestOneInput(in.data(), in.size());
    ++runs;
  }
  std::printf("%zu seeds, %zu generated inputs, no failure\n", seeds.size(), runs);
  return 0;
}
