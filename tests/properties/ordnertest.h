// A fresh temporary folder per test, with a program folder and a user folder
// for the style files, and the decimal separator put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/benutzerdaten.h"
#include "tests/ordnertest.h"

namespace kv::testhilfe {

class Stildateitest : public Ordnertest {
 protected:
  using Ordnertest::Ordnertest;
  void SetUp() override {
    Ordnertest::SetUp();
    std::filesystem::create_directories(ordner_ / "programm");
    std::filesystem::create_directories(ordner_ / "benutzer");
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
};

}  // namespace kv::testhilfe
