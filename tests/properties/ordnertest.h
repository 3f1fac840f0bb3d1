// A fresh temporary folder per test, with a program folder and a user folder
// for the style files, and the decimal separator put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "core/zahlformat.h"
#include "platform/benutzerdaten.h"

namespace kv::testhilfe {

class Stildateitest : public ::testing::Test {
 protected:
  explicit Stildateitest(std::string kennung) : kennung_(std::move(kennung)) {}
  void SetUp() override {
    trenner_ = core::dezimaltrennzeichen();
    ordner_ = std::filesystem::temp_directory_path() /
              (kennung_ + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(ordner_);
    std::filesystem::create_directories(ordner_ / "programm");
    std::filesystem::create_directories(ordner_ / "benutzer");
  }
  void TearDown() override {
    core::setzedezimaltrennzeichen(trenner_);
    std::filesystem::remove_all(ordner_);
  }
  platform::UserData daten() const {
    return platform::UserData((ordner_ / "programm").string(), (ordner_ / "benutzer").string());
  }
  // A file in the program folder.
  void mitliefern(const std::string& name, const std::string& inhalt) const {
    std::ofstream(ordner_ / "programm" / name, std::ios::binary) << inhalt;
  }
  static std::string lesen(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }

  std::string kennung_;
  std::filesystem::path ordner_;
  char trenner_ = ',';
};

}  // namespace kv::testhilfe
