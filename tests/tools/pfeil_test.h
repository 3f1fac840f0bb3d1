#pragma once
// Set-up of the pointer tool tests: the tool environment with the pointer
// current, nothing snapped, and the mouse driven as the input dispatch drives
// it (the press goes to the first stage, moves and the release to the stage
// that is current).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/auswahl_dienste.h"
#include "tools/pfeilfunktionen.h"
#include "werkzeugtest.h"

namespace kv::test {

class Pfeiltest : public ::testing::Test {
 protected:
  Werkzeugumgebung u;

  void SetUp() override {
    using namespace kv::global;
    u.grundstand.sichern(Hilfslinienanzeige, Markerpunktanzeige, Kommentaranzeige, Textanzeige, Bemassungsanzeige,
                         Bitmapanzeige, Verlaufanzeige, Polygonanzeige, Flaechenanzeige, Schraffuranzeige,
                         Fangenaktiv, Rasteraktiv, Umschalttaste, Strgtaste, Alttaste, Rahmenanzeige, Layoutansicht,
                         Blattverschieben);
    zeigerauswahleinstellungen(u.grundstand);
    Hilfslinienanzeige = Markerpunktanzeige = Kommentaranzeige = Textanzeige = Bemassungsanzeige = 1;
    Bitmapanzeige = Verlaufanzeige = Polygonanzeige = Flaechenanzeige = Schraffuranzeige = 1;
    Fangenaktiv = 0;
    Rasteraktiv = 0;
    Umschalttaste = Strgtaste = Alttaste = 0;
    Markierungaktiv = Einzelobjektaktiv = Punktmarkensichtbar = 0;
    Bereichsfunktionen = Markierungunterdrueckt = 0;
    Rahmenanzeige = 0;
    Layoutansicht = 0;
    Blattverschieben = 0;
    objektpunktanzahl = 0;
    aktuellesObjekt = 0;
  }
  void TearDown() override {
    tools::pfeildienste() = tools::Pfeildienste{};
    edit::auswahldienste() = edit::Auswahldienste{};
    kv::global::Funktionscode = 0;
  }

  // The input dispatch: the press is snapped into the point of the stage,
  // then the click entry of that stage runs.
  static void druecken(int32_t x, int32_t y) {
    using namespace kv::global;
    if (Klick1 == 1) {
      Punkt1x = x, Punkt1y = y;
      tools::pfeil_klick1(x, y);
    } else {
      Punkt2x = x, Punkt2y = y;
      tools::pfeil_klick2(x, y);
    }
  }
  static void bewegen(int32_t x, int32_t y) {
    if (kv::global::Klick1 == 1)
      tools::pfeil_bewegung1(x, y);
    else
      tools::pfeil_bewegung2(x, y);
  }
  // The release completes codes 100, 606 and 107 at stage 2.
  static void loslassen(int32_t x, int32_t y) {
    using namespace kv::global;
    if (Klick2 == 1 && (Funktionscode == 100 || Funktionscode == 606 || Funktionscode == 107))
      tools::pfeil_klick2(x, y);
  }
  static void klick(int32_t x, int32_t y) {
    druecken(x, y);
    loslassen(x, y);
  }
  static void ziehen(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    druecken(x1, y1);
    bewegen(x2, y2);
    loslassen(x2, y2);
  }

  // A new entry of the drawing, in step 1.
  static int32_t fertig() {
    const int32_t n = core::Objektanzahl;
    core::setzeerstellstempel(n, 1);
    core::setzesicherungsstempel(n, 0);
    return n;
  }
  static int32_t linie(double x1, double y1, double x2, double y2) {
    core::linieanlegen(0, 0, x1, y1, x2, y2, 0);
    return fertig();
  }
  static int32_t polygon(const std::vector<std::pair<double, double>>& p, bool spline = false) {
    core::Punktanzahl = uint16_t(p.size());
    for (size_t k = 0; k < p.size(); ++k) {
      core::Punktx[k + 1] = p[k].first;
      core::Punkty[k + 1] = p[k].second;
    }
    if (spline)
      core::splineanlegen(0, 0);
    else
      core::polygonanlegen(0, 0);
    return fertig();
  }
  static std::vector<int32_t> markierte() {
    std::vector<int32_t> m;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::Markiert[i]) m.push_back(i);
    return m;
  }
};

}  // namespace kv::test
