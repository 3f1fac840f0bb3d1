// Stand-in driver for builds without libFuzzer: one program for every fuzz
// target. `fuzz_replay <target> [--runden <n>] <folder or file>...` feeds every
// file of the given folders (or files) to the target's entry point, then a
// fixed run of generated inputs derived from them (20,000 unless n is given),
// so that each build exercises the target. While the seeds run,
// kv::fuzz::Saatlauf is set (fuzzpruefung.h); a drawing target whose seeds
// with something to draw drew no ink at all fails.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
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
    std::fprintf(stderr, "usage: fuzz_replay <target> [--runden <n>] <folder or file>...; targets:");
    for (const KvFuzzZiel* z = kvFuzzZiele; z->name; ++z) std::fprintf(stderr, " %s", z->name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  int runden = 20000;
  int erstes = 2;
  if (argc > 3 && std::string_view(argv[2]) == "--runden") {
    runden = std::atoi(argv[3]);
    erstes = 4;
  }
  std::vector<std::vector<uint8_t>> seeds;
  for (int a = erstes; a < argc; ++a) {
    std::filesystem::path p(argv[a]);
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) {
      for (auto& e : std::filesystem::recursive_directory_iterator(p, ec))
        if (e.is_regular_file()) {
          std::ifstream f(e.path(), std::ios::binary);
          seeds.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        }
    } else if (std::filesystem::is_regular_file(p, ec)) {
      std::ifstream f(p, std::ios::binary);
      seeds.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
  }
  if (seeds.empty()) seeds.push_back({});
  kv::fuzz::Saatlauf = true;
  for (auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
  kv::fuzz::Saatlauf = false;
  if (kv::fuzz::Saatenmitobjekten > 0) {
    std::printf("%d of %d seeds with something to draw drew ink\n", kv::fuzz::Saatenmittinte,
                kv::fuzz::Saatenmitobjekten);
    if (kv::fuzz::Saatenmittinte == 0) return 1;
  }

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
