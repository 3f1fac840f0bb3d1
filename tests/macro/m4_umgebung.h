#pragma once
// The drawing commands of macros driven without an interpreter: an empty
// drawing in undo step 1 at zoom 1, display unit mm at scale 1, reference
// point 0,0, no rotation, a fresh drawing state, and the drawn entries
// recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/steuerelemente.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "layers/ebenendienste.h"
#include "macro/ausfuehren.h"
#include "macro/makrodienste.h"
#include "macro/makrofehler.h"
#include "macro/makrozustand.h"
#include "macro/maschine.h"
#include "testzeichnung.h"

namespace kv::macro::m4 {

struct Makrozeichnung : ::testing::Test {
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Globalsicherung sicherung_;         // and the scale, machine and colours set below
  core::Steuerelemente el;
  std::vector<int32_t> gezeichnet;
  char trenner = '.';

  void SetUp() override {
    using namespace kv::global;
    sicherung_.sichern(Massstab, Bezugspunktx, Bezugspunkty, Koordinatenwinkel, Zeichenfarbe, Zweitfarbe,
                       Stackzeiger, Makroabbruch, Letzterfehlercode, Undoschrittoffen, Makrogruppeoffen,
                       Befehlsmassstab);
    trenner = core::dezimaltrennzeichen();
    core::setzedezimaltrennzeichen('.');
    test::leerezeichnung(4, 7, 3, 2);
    core::undozuruecksetzen();
    core::Undoschritt = core::Redoschritt = 1;
    core::hauptfenster().elemente = [this] { return &el; };
    makrodienste().objektzeichnen = [this](int32_t i) { gezeichnet.push_back(i); };
    Einheitenfaktor = 1;
    Massstab = 1;
    Planteilmassstab.fill(0);
    Befehlsmassstab = 1;  // what a command works out from the scale above
    Bezugspunktx = Bezugspunkty = 0;
    Koordinatenwinkel = 0;
    Zeichenfarbe = 0x112233;
    Zweitfarbe = 0x445566;
    Stackzeiger = 0;
    Makroabbruch = 0;
    Letzterfehlercode = 0;
    Undoschrittoffen = 0;
    Makrogruppeoffen = 0;
    makrozustand() = Makrozustand{};
    makrozustandzuruecksetzen();
  }
  void TearDown() override {
    core::setzedezimaltrennzeichen(trenner);
    core::hauptfenster().elemente = nullptr;
    makrodienste() = Makrodienste{};
    layers::ebenendienste() = layers::Ebenendienste{};
  }

  // Pushes the operands and runs the word.
  void lauf(std::initializer_list<std::string> operanden, const std::string& wort) {
    for (const auto& o : operanden) push(o);
    ausfuehren(wort);
  }
  // The stack's entries, deepest first.
  std::vector<std::string> stapel() const { return {Stack.begin(), Stack.begin() + Stackzeiger}; }
  int32_t neue() const { return core::Objektanzahl; }
};

}  // namespace kv::macro::m4
