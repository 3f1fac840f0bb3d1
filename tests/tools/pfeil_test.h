#pragma once
// Set-up of the pointer tool tests: the tool environment with the pointer
// current, nothing snapped; the mouse goes through the main window's
// dispatch.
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
    u.grundstand.sichern(Bereichsfunktionen, Markierungunterdrueckt, Punktmarkensichtbar, objektpunktanzahl);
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

  // The mouse at pixels of the drawing area, through the main window's
  // dispatch: the press where the mouse came to rest, a move (with the
  // button held once pressed), the release; a click; a drag from one point
  // to another.
  void druecken(int32_t x, int32_t y) {
    u.bewegen(x, y);
    u.druecken(x, y);
    gedrueckt = true;
  }
  void bewegen(int32_t x, int32_t y) { u.bewegen(x, y, gedrueckt ? u.tastenbeim(app::Maustaste::mbLeft) : 0); }
  void loslassen(int32_t x, int32_t y) {
    u.loslassen(x, y);
    gedrueckt = false;
  }
  void klick(int32_t x, int32_t y) {
    druecken(x, y);
    loslassen(x, y);
  }
  void ziehen(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    druecken(x1, y1);
    bewegen(x2, y2);
    loslassen(x2, y2);
  }
  bool gedrueckt = false;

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
