#pragma once
// A file written onto a full or a read-only disk, for the tests of the
// writers: a small memory file system mounted over a folder in a mount
// namespace of a child process (eigenerprozess.h), an older file put there
// first, the rest of the disk taken by a filler file (or the disk then
// mounted read-only). The child must not paint with Qt's raster
// engine (a forked copy of a process that has painted waits for the painting
// threads it does not have).
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "tests/eigenerprozess.h"

namespace kv::testhilfe {

// The disk under the folder: full (a filler file takes the rest) or mounted
// read-only after the older file was put there.
enum class Datentraeger { voll, schreibgeschuetzt };

// Runs `schreiben` (which writes `datei` and gives back its own report) in a
// child process in which the folder of `datei` is a full (or read-only) memory
// file system holding `alt` in `datei` (no file when `alt` is empty). The
// report is the writer's, then for every other file left in the folder
// "|übrig: " and its name, then "|unverändert" or "|verändert" (with an older
// file) or "|keine Datei" or "|angelegt" (without one). Code 77: no such mount
// here.
template <class Schreiben>
std::pair<int, std::string> aufdatentraeger(const std::filesystem::path& datei, const std::string& alt, Datentraeger art,
                                            Schreiben&& schreiben) {
  namespace fs = std::filesystem;
  const fs::path ordner = datei.parent_path();
  fs::create_directories(ordner);
  return imkindprozess([&](int& ende) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", ordner.c_str(), "tmpfs", 0, "size=64k") != 0) {
      ende = 77;
      return std::string();
    }
    if (!alt.empty()) std::ofstream(datei, std::ios::binary) << alt;
    const fs::path fueller = ordner / "fueller";
    if (art == Datentraeger::voll) {
      const int fd = ::open(fueller.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const std::string block(4096, 'x');
      while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
      }
      if (fd >= 0) ::close(fd);
    } else if (::mount(nullptr, ordner.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      ende = 77;
      return std::string();
    }
    std::string bericht = schreiben();
    for (const auto& e : fs::directory_iterator(ordner))
      if (e.path() != fueller && e.path() != datei) bericht += "|übrig: " + e.path().filename().string();
    if (alt.empty()) {
      bericht += fs::exists(datei) ? "|angelegt" : "|keine Datei";
    } else {
      std::ifstream ein(datei, std::ios::binary);
      const std::string jetzt{std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
      bericht += jetzt == alt ? "|unverändert" : "|verändert";
    }
    return bericht;
  });
}

template <class Schreiben>
std::pair<int, std::string> aufvollemdatentraeger(const std::filesystem::path& datei, const std::string& alt,
                                                  Schreiben&& schreiben) {
  return aufdatentraeger(datei, alt, Datentraeger::voll, std::forward<Schreiben>(schreiben));
}

}  // namespace kv::testhilfe
