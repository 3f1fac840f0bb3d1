// Shared fixtures of the settings tests: a temporary folder per test, the
// decimal separator put back afterwards, and a settings file next to a
// program file in that folder.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/einstellungsdatei.h"
#include "app/kommandozeile.h"
#include "core/zahlformat.h"
#include "platform/inifile.h"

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

// The program file "kartevo.exe" in the folder, user `nutzer_` ("test"), no
// command line; `datei_` is the settings file these give.
class Einstellungstest : public Ordnertest {
 protected:
  using Ordnertest::Ordnertest;
  void SetUp() override {
    Ordnertest::SetUp();
    app::programmdateisetzen((ordner_ / "kartevo.exe").string());
    nutzer_ = "test";
    app::benutzernamequelle = [this] { return nutzer_; };
    app::kommandozeilesetzen(std::vector<std::string>{});
    app::inidateinamezuruecksetzen();
    datei_ = app::inidateiname();
  }
  void TearDown() override {
    app::programmdateisetzen("");
    app::benutzernamequelle = nullptr;
    app::inidateinamezuruecksetzen();
    Ordnertest::TearDown();
  }
  void schreiben(const std::string& abschnitt, const std::string& schluessel, const std::string& wert) const {
    platform::IniFile(datei_).WriteString(abschnitt, schluessel, wert);
  }
  void dateischreiben(const std::string& inhalt) const { std::ofstream(datei_, std::ios::binary) << inhalt; }
  std::string dateilesen() const {
    std::ifstream f(datei_, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  std::string datei_;
  std::string nutzer_;
};

}  // namespace kv::testhilfe
