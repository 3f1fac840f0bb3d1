#pragma once
// Shared set-up of the structural module tests: an empty drawing in undo
// step 1 with one ordinary layer, a sheet away from the world origin, a
// drawing scale, the snap on end points, a raster canvas as the dialog's
// paint box, a temporary project folder and the file dialog answered.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../dateiwahl.h"
#include "../dokumentgrundstand.h"
#include "../ordnertest.h"
#include "../testzeichnung.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "files/dokumentsaetze.h"
#include "platform/image.h"
#include "platform/messagebox.h"
#include "platform/rastercanvas.h"
#include "structural/projektdaten.h"
#include "structural/statikdaten.h"
#include "structural/systemrahmen.h"

namespace kv::test {

struct Blattlage {
  int32_t x, y;       // the sheet's corner in world millimetres
  double massstab;    // drawing scale 1 : massstab
  int32_t scrollbreite;  // client width of the paint box's scroll box
};

class Modultest : public testhilfe::Ordnertest {
 protected:
  Modultest() : Ordnertest("kv_statik") {}
  void SetUp() override {
    Ordnertest::SetUp();
    // the German number format: tables show "2,5", files hold "2.5"
    core::setzedezimaltrennzeichen(',');
    using namespace kv::global;
    sicherung_.sichern(Objektbearbeitung, Fangendpunkte, Fangmittelpunkte, Fangquadrantenpunkte,
                       Fangschnittlinielinie, Fangschnittliniekreis, Fangschnittkreiskreis, Fangschnittliniepolygon,
                       Fangschnittpolygonpolygon, Fangkanten, Fangradius, Fangenaktiv, Fangaktiveunterebene,
                       Fangsichtbareunterebenen, Fangsichtbareebenen, Rasteraktiv, Funktionscode, Undotiefe,
                       Statikpfad, Statikprojektanzahl, Statikprojektnummer, structural::Quendadaten(),
                       AKSystemaktiv, DQSystemaktiv, SWSystemaktiv, FKSystemaktiv, BQSystemaktiv);
    leerezeichnungimschritt1();
    // the structural values of an empty drawing
    files::FEoptionen = {};
    files::BQoptionen = {};
    for (auto& n : Planteilname) n.clear();
    for (auto& e : Folienname)
      for (auto& n : e) n.clear();
    Planteilname[1] = "Ebene 1";
    Folienname[1][1] = "Unterebene 1";
    Planteilfolie.fill(0);
    Planteilfolie[1] = 1;
    Planteilmassstab.fill(0);
    Koordinatenwinkel = 0;
    Objektbearbeitung = 0;
    Fangendpunkte = 1;
    Fangmittelpunkte = Fangquadrantenpunkte = Fangschnittlinielinie = Fangschnittliniekreis = 0;
    Fangschnittkreiskreis = Fangschnittliniepolygon = Fangschnittpolygonpolygon = Fangkanten = 0;
    Fangradius = 5;
    Fangenaktiv = 1;
    Fangaktiveunterebene = 1;
    Fangsichtbareunterebenen = Fangsichtbareebenen = 0;
    Anzeigemodus = 0;
    Rasteraktiv = 0;
    // the engineering panel runs every module with the line tool's code
    Funktionscode = 1;
    Undotiefe = 100;
    Statikpfad = ordner_.string();
    Statikprojektanzahl = 0;
    Statikprojektnummer = 0;
    structural::Quendadaten() = structural::TQuendadaten{};
    structural::Quendadaten().Edit1 = ordner_.string();
    bild = std::make_unique<platform::Image>(1200, 1000);
    leinwand = std::make_unique<platform::RasterCanvas>(*bild, platform::CanvasRole::Preview);
  }
  void TearDown() override {
    using namespace kv::global;
    AKSystemaktiv = DQSystemaktiv = SWSystemaktiv = FKSystemaktiv = BQSystemaktiv = 0;
    Ordnertest::TearDown();
  }

  void blatt(const Blattlage& b) {
    using namespace kv::global;
    Blattx = b.x;
    Blatty = b.y;
    Blattbreite = 420;
    Blatthoehe = 297;
    Blattanzahl = 1;
    Blattdaten[1] = {Blattx, Blatty, Blattbreite, Blatthoehe};
    Massstab = b.massstab;
    Bildursprungx = -123;
    Bildursprungy = 77;
    Zoomfaktor = 3.5;
  }

  // The dialogs are made once and kept: what a test or a form sets in one
  // (the paint box, the screen's resolution, the zoom, the snap buttons)
  // goes again when the test goes.
  void dialogsichern(structural::Systemrahmen& d) {
    sicherung_.sichern(d.leinwand, d.neuzeichnenanfordern, d.scrollen, d.Scrollbreite, d.Scrollhoehe, d.Bildschirmdpi,
                       d.Pixelmm, d.Zoomtext, d.Fangknopf, d.Fangradiusindex, d.Ursprungverschieben, d.Offset1,
                       d.Offset2);
  }

  // Connects a dialog's paint box to the raster canvas, on a screen of 72
  // dots per inch.
  void anschliessen(structural::Systemrahmen& d, int32_t scrollbreite) {
    dialogsichern(d);
    d.Bildschirmdpi = 72;
    d.leinwand = [this]() -> platform::Canvas* { return leinwand.get(); };
    d.neuzeichnenanfordern = [this, &d] { d.PaintBox1Paint(*leinwand); };
    d.scrollen = nullptr;
    d.Scrollbreite = scrollbreite;
    d.Scrollhoehe = 600;
  }

  // The paint-box pixel of a point given in module units (metres or
  // millimetres at the drawing scale) from the sheet's top-left corner.
  static std::array<int32_t, 2> pixel(double ux, double uy, double einheitmm, double abwaertsy = 1) {
    using namespace kv::global;
    const double s = Massstab;
    const double wx = Blattx + ux * einheitmm / s;
    const double wy = abwaertsy > 0 ? Blatty + uy * einheitmm / s : Blatty + Blatthoehe - uy * einheitmm / s;
    return {int32_t(std::lround((wx - Bildursprungx) / Zoomfaktor)), int32_t(std::lround((wy - Bildursprungy) / Zoomfaktor))};
  }

  static std::string lesen(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // Lines joined with CR LF.
  static std::string crlf(std::initializer_list<std::string> zeilen) {
    std::string t;
    for (const auto& z : zeilen) t += z + "\r\n";
    return t;
  }
  static std::string wiederholt(const std::string& z, int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += z + "\r\n";
    return t;
  }

  // the drawing, its tables and sheet, and the settings set above, put back
  // when the test goes
  Dokumentgrundstand dokument_;
  Globalsicherung sicherung_;
  std::unique_ptr<platform::Image> bild;
  std::unique_ptr<platform::RasterCanvas> leinwand;
  Dateiwahl dateiwahl;
  platform::MessageBoxRecorder meldungen;
};

}  // namespace kv::test
