// Shared fixture of the settings tests: a settings file next to a program
// file in a temporary folder per test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/einstellungsdatei.h"
#include "app/kommandozeile.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/inifile.h"
#include "tests/globalsicherung.h"
#include "tests/ordnertest.h"

namespace kv::testhilfe {

// The program file "kartevo.exe" in the folder, user `nutzer_` ("test"), no
// command line; `datei_` is the settings file these give.
class Einstellungstest : public Ordnertest {
 protected:
  using Ordnertest::Ordnertest;
  void SetUp() override {
    // the pen table every settings file carries goes back as it was
    stiftsicherung_.sichern(global::Stiftbreite, global::Stiftfarbe, global::Normstiftschalter);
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
  kv::test::Globalsicherung stiftsicherung_;
};

}  // namespace kv::testhilfe
