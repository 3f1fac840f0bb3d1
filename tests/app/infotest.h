#pragma once
// The fixture of the information dialog tests: a drawing in undo step 1 at
// scale 1 in millimetres, the real operations installed, drawing recorded,
// and the dialogs answered by the test instead of being shown.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/infobefehle.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "edit/transformzeichnung.h"
#include "properties/info/infodialoge.h"

namespace kv::test {

struct Infoumgebung : ::testing::Test {
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Auswahlstand auswahlstand_;  // and the selection the tests make
  std::vector<std::pair<int32_t, uint8_t>> gezeichnet;  // entry, Blinkphase
  std::vector<std::string> meldungen;                   // error messages shown
  // The tables the tests fill, given back afterwards.
  std::array<std::string, 251> planteilnamen = global::Planteilname;
  std::array<std::string, 251> folien = global::Folienname[1];
  std::array<double, 256> stiftbreiten = global::Stiftbreite;
  void SetUp() override {
    using namespace kv::global;
    transformgrundzustand();
    core::setzedezimaltrennzeichen('.');
    app::infobearbeitunginstallieren();
    meldungen.clear();
    properties::infobearbeitung().fehlermeldung = [this](const std::string& t) { meldungen.push_back(t); };
    core::hauptfenster().objektzeichnen = [this](int32_t i, uint8_t) { gezeichnet.emplace_back(i, Blinkphase); };
    Einheitenfaktor = 1;
    Einheitentext = "mm";
    Massstab = 1;
    Planteilmassstab.fill(0);
    Bezugspunktx = Bezugspunkty = 0;
    Zeichnungsbreite = 10000;
    Zeichnungshoehe = 10000;
    Zeichenstift = 2;
    Zeichenlinienstil = 1;
    Zeichenfarbe = 0x010101;
    aktuellesPlanteil = 1;
    aktuelleFolie = 1;
    Planteilname[1] = "Ebene 1";
    for (int f = 1; f <= 4; ++f) Folienname[1][size_t(f)] = "Folie " + std::to_string(f);
    Objektbearbeitung = 0;
    Hilfslinienmodus = 0;
    Gruppenauswahltiefe = 0;
  }
  void TearDown() override {
    core::hauptfenster().objektzeichnen = nullptr;
    properties::infoformulare() = {};
    properties::infobearbeitung() = {};
    global::Planteilname = planteilnamen;
    global::Folienname[1] = folien;
    global::Stiftbreite = stiftbreiten;
    global::Objektbearbeitung = 0;
    global::Funktionscode = 0;
  }
  // The live entry of a kind (the first).
  static int32_t lebend(uint8_t art) {
    for (int32_t i = 1; i <= core::Eintraganzahl; ++i)
      if (core::imzeichnungsstand(i) && core::Objektart[i] == art) return i;
    return 0;
  }
  static int32_t lebendeanzahl() {
    int32_t n = 0;
    for (int32_t i = 1; i <= core::Eintraganzahl; ++i) n += core::imzeichnungsstand(i) ? 1 : 0;
    return n;
  }
};

}  // namespace kv::test
