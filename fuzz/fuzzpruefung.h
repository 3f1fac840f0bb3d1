// What the fuzz targets share: a failed check ends the run at once, so that
// the fuzzer keeps the input, the replay of the seeds is told apart, the
// input bytes are read as text, and a target whose reader reads files hands
// the input over in a file of the process.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace kv::fuzz {

inline void pruefe(bool ok) {
  if (!ok) std::abort();
}

// True while the replay program feeds the seeds of the corpus, false for the
// inputs it makes from them and under libFuzzer. A target that draws counts
// there the seeds with something to draw and those of them that drew ink
// (saattinte); the replay fails when there were such seeds and none drew
// any.
inline bool Saatlauf = false;
inline int Saatenmitobjekten = 0, Saatenmittinte = 0;
inline void saattinte(bool objekte, bool tinte) {
  if (!Saatlauf || !objekte) return;
  ++Saatenmitobjekten;
  Saatenmittinte += tinte ? 1 : 0;
}

inline std::string_view alstext(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The files eingabedatei handed out; kept alive to the end (the clean-up at
// exit still needs them).
inline std::set<std::string>& eingabedateien() {
  static auto* const dateien = new std::set<std::string>;
  return *dateien;
}

// The file "<name>_<process><endung>" that takes each input: in memory where
// there is such a folder (/dev/shm), otherwise in the temporary folder;
// removed when the process ends.
inline std::string eingabedatei(const std::string& name, const std::string& endung) {
  std::error_code ec;
  const std::filesystem::path ordner = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
  std::string datei = (ordner / (name + "_" + std::to_string(::getpid()) + endung)).string();
  if (eingabedateien().empty())
    std::atexit([] {
      for (const std::string& d : eingabedateien()) std::remove(d.c_str());
    });
  eingabedateien().insert(datei);
  return datei;
}

}  // namespace kv::fuzz
