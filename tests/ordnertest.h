// A fresh temporary folder per test, and the decimal separator put back
// afterwards.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "core/zahlformat.h"

namespace kv::testhilfe {

// A fresh folder "<kennung><pid>_<test name>" below the temp folder; keeps the
// decimal separator of the test's start.
class Ordnertest : public ::testing::Test {
 protected:
  explicit Ordnertest(std::string kennung) : kennung_(std::move(kennung)) {}
  void SetUp() override {
    trenner_ = core::dezimaltrennzeichen();
    ordner_ = std::filesystem::temp_directory_path() /
              (kennung_ + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(ordner_);
    std::filesystem::create_directories(ordner_);
  }
  void TearDown() override {
    core::setzedezimaltrennzeichen(trenner_);
    std::filesystem::remove_all(ordner_);
  }
  std::filesystem::path ordner_;
  char trenner_ = '.';

 private:
  std::string kennung_;
};

}  // namespace kv::testhilfe
