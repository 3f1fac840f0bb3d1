/*
 * Gives a test a directory of its own to write in, and helpers that read and write whole files as
 * unchanged bytes. Paths taken from a Tempordner are valid only while the object lives.
 */
#pragma once
// A fresh folder under the test's temporary folder, removed again at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kv::testhilfe {

class Tempordner {
 public:
  Tempordner() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    static int zaehler = 0;
    // The process id separates parallel runs and the counter separates objects within one process:
    // the second one, made in test Abc of process 4711, is kv_Abc_4711_2.
    pfad_ = std::filesystem::path(testing::TempDir()) /
            ("kv_" + std::string(info ? info->name() : "test") + "_" + std::to_string(getpid()) + "_" +
             std::to_string(++zaehler));
    std::filesystem::remove_all(pfad_);
    std::filesystem::create_directories(pfad_);
  }
  ~Tempordner() {
    std::error_code ec;
    // A test may have taken away the owner's rights, without which the entries could not be
    // deleted.
    std::filesystem::permissions(pfad_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(pfad_, ec);
  }
  Tempordner(const Tempordner&) = delete;
  Tempordner& operator=(const Tempordner&) = delete;

  // Folder name with a trailing "/".
  std::string str() const { return pfad_.string() + "/"; }
  std::string datei(const std::string& name) const { return (pfad_ / name).string(); }

 private:
  std::filesystem::path pfad_;
};

// A file that cannot be opened gives "", just like an empty one.
inline std::string dateiinhalt(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void dateischreiben(const std::string& name, const std::string& inhalt) {
  std::ofstream f(name, std::ios::binary | std::ios::trunc);
  f.write(inhalt.data(), std::streamsize(inhalt.size()));
}

}  // namespace kv::testhilfe
