// Groups deleted in every way the main window offers, its menu items,
// buttons and keys pressed by name: a plain and a nested group, each as
// grouped, with one member given another pen alone, moved with the move bar,
// rotated and mirrored with their panels; then Entf, the pop-up menu's
// "Löschen" and Strg+X on all (Strg+A) or on the group alone (a window around
// it), "Aktuelle Ebene löschen", "Aktuelle Unterebene löschen" and "Löschen
// aller sichtbaren" circles. After each the live brackets pair,
// the structure check finds nothing, and the lines behind the group are drawn.
// Undo gives back the file of the drawing byte for byte and redo the file after
// the deletion; after a deletion for good (a layer or sub-layer) undo and redo
// of the step before it keep the brackets paired and come back to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/einstellungen_bemassung.h"
#include "app/farbleiste.h"
#include "app/fenster_befehle.h"
#include "app/hauptfenster_form.h"
#include "commands/zeiger.h"
#include "core/ansichten.h"
#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/strukturpruefung.h"
#include "core/undo.h"
#include "edit/auswerten.h"
#include "edit/fenstermarkieren.h"
#include "edit/gruppendialoge.h"
#include "files/datenstrom.h"
#include "files/zeichnungsdatei.h"
#include "files/zwischenablagekopie.h"
#include "layers/ebenen.h"
#include "platform/image.h"
#include "platform/qtanwendung.h"
#include "tools/transformvorschau.h"
#include "tests/commands/befehlstest.h"
#include "tests/globalsicherung.h"
#include "tests/testansichten.h"
#include "tests/testwuerfel.h"
#include "tests/testzeichnung.h"

namespace gruppenloeschen_test {

using namespace kv;
using namespace kv::global;
using platform::MsgResult;

// The live brackets pair: the depth over them never falls below 0 and ends at 0.
::testing::AssertionResult lebendeklammernpaarweise() {
  int32_t tiefe = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (!core::imzeichnungsstand(i)) continue;
    if (core::Objektart[i] == core::artGruppenanfang) ++tiefe;
    if (core::Objektart[i] == core::artGruppenende && --tiefe < 0)
      return ::testing::AssertionFailure() << "live group end without start at entry " << i;
  }
  if (tiefe != 0) return ::testing::AssertionFailure() << tiefe << " live group starts without end";
  return ::testing::AssertionSuccess();
}

// The drawing file as a save writes it.
std::string dateibytes() {
  files::Dateischreiber s;
  files::zeichnungerzeugen(s, "gruppen.kxz");
  return s.daten();
}

class Gruppenloeschen : public testhilfe::Befehlstest {
 protected:
  void SetUp() override {
    Befehlstest::SetUp();
    sicherung_.sichern(Planteilname, Folienname, Planteilfolie, Folienmodus, Folienauswahl, Planteilauswahl,
                       Planteilschutz, Folienschutz, Planteilmassstab, Schriftfeldebene, Massstab, Undotiefe,
                       Zwischenablagedatei, Fremdzwischenablagedatei, Tempzeichnung, Zwischenablageformat,
                       Zwischenablagefehler, Koordinatenwinkel, Drehpunktmodus, Spiegelachse, Linienanzeige,
                       Flaechenanzeige, Polygonanzeige, Anzeigemodus, core::Ansichten, Zeichnungsbreite,
                       Zeichnungshoehe, Teilverschieben, Rahmenanzeige, Bereichsfunktionen, Punktmarkensichtbar,
                       Markierungunterdrueckt, Blattverschieben, Symbolgeladen, Layoutansicht);
    test::zeigerauswahleinstellungen(sicherung_);
    sicherung_.sichern(app::fensteroptionsfelder);
    app::fensteroptionsfelder.CheckBox18 = false;  // groups without the name dialog
    testhilfe::qtAnwendung();
    w_ = std::make_unique<app::Hauptfenster>(f);
    w_->ziele.malen = [] {};
    w_->ziele.anzeigen = [] {};
    w_->ziele.formularaktiv = [](bool) {};
    w_->ziele.anwendungaktiv = [](bool) {};
    f.zeichenflaecheanbinden(nullptr, 400, 300);
    Zwischenablagedatei = (ordner_ / "kxclip.tmp").string();
    Fremdzwischenablagedatei = (ordner_ / "KWclip.TMP").string();
    Tempzeichnung = (ordner_ / "temp.kxz").string();
    Zwischenablageformat = 0;
    Undotiefe = 50;
    Zeichnungsbreite = Zeichnungshoehe = 100000;
    Teilverschieben = Rahmenanzeige = Bereichsfunktionen = Punktmarkensichtbar = 0;
    Markierungunterdrueckt = Blattverschieben = Symbolgeladen = Layoutansicht = 0;
  }
  void TearDown() override {
    w_.reset();
    Markierungaktiv = Einzelobjektaktiv = 0;
    sicht_.sicht.reset();
    Befehlstest::TearDown();
  }

 public:
  // A menu item, button or key of the main window pressed by its name: the
  // handler a unit registered for it, else the window's own command (through
  // the window's route, which also mirrors the controls afterwards).
  static void druecken(const std::string& name) {
    if (app::knopfbefehlausfuehren(name)) return;
    ASSERT_TRUE(core::fensterdienste().knopfklick) << "no route into the window";
    core::fensterdienste().knopfklick(name);
  }
  static void tippen(app::TFenster& f, const char* feld, const std::string& text) {
    f.el(feld).Text = text;
    druecken(feld);
  }
  // What a user types for a length of `pixel` pixels: in the drawing's unit at
  // the active layer's scale, with a decimal comma or point.
  static std::string getippt(double pixel, char trenner) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g",
                  pixel * Zoomfaktor * Einheitenfaktor * Planteilmassstab[aktuellesPlanteil]);
    std::string t = text;
    std::replace(t.begin(), t.end(), '.', trenner);
    return t;
  }

 protected:
  // The world point of a pixel of the drawing area in the case's view.
  double wx(double px) const { return ansicht_->weltx(px); }
  double wy(double py) const { return ansicht_->welty(py); }

  // The colours of the group's first line and of the two lines behind the group.
  static constexpr int32_t Gruppenlinie = 0xFD0000, Linieandereebene = 0x0000FE, Linieandereunterebene = 0x00FE00;

  static int32_t liniemitfarbe(int32_t farbe) {
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::imzeichnungsstand(i) && core::Objektart[i] == core::artLinie && core::liniensatz(i).farbe == farbe)
        return i;
    return 0;
  }

 public:
  // A window around the first group (its members' pixels, a few wider), as
  // the pointer tool's drag marks it: the whole group and nothing else.
  void gruppeimfenster() {
    int32_t i = 1;
    while (i <= core::Objektanzahl && !(core::imzeichnungsstand(i) && core::Objektart[i] == core::artGruppenanfang)) ++i;
    ASSERT_LE(i, core::Objektanzahl);
    double l = 1e9, o = 1e9, r = -1e9, u = -1e9;
    auto punkt = [&](double x, double y) {
      l = std::min(l, core::pixelx(x)), r = std::max(r, core::pixelx(x));
      o = std::min(o, core::pixely(y)), u = std::max(u, core::pixely(y));
    };
    for (int32_t k = i, tiefe = 0; k <= core::Objektanzahl; ++k) {
      if (!core::imzeichnungsstand(k)) continue;
      const uint8_t art = core::Objektart[k];
      if (art == core::artGruppenanfang) ++tiefe;
      if (art == core::artGruppenende && --tiefe == 0) break;
      if (art == core::artLinie) {
        const core::tliniendaten& s = core::liniensatz(k);
        punkt(s.x1, s.y1), punkt(s.x2, s.y2);
      } else if (art == core::artBogen) {
        const core::tbogendaten& b = *core::Bogenliste[core::Objektindex[k]];
        punkt(b.mx - b.rx, b.my - b.ry), punkt(b.mx + b.rx, b.my + b.ry);
      }
    }
    druecken("Toolbutton9");
    edit::fenstermarkieren(l - 4, o - 4, r + 4, u + 4);
    Markierungaktiv = 1;
    edit::markierungauswerten();
    const int32_t e = liniemitfarbe(Gruppenlinie);
    ASSERT_NE(e, 0);
    ASSERT_EQ(core::Markiert[size_t(e)], 1) << "the window does not take the group";
  }

 protected:
  int32_t linie(double px1, double py1, double px2, double py2, uint8_t ebene, uint8_t folie,
                int32_t farbe = 0x0000FF) {
    auto& l = test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie, ebene, folie);
    l.x1 = wx(px1), l.y1 = wy(py1), l.x2 = wx(px2), l.y2 = wy(py2);
    l.linienart = 1;
    l.stift = 1;
    l.farbe = farbe;
    return core::Objektanzahl;
  }
  int32_t kreis(double px, double py, double pr, uint8_t ebene, uint8_t folie) {
    auto& b = test::eintrag(core::Bogenliste, &core::boegentabelleerweitern, core::artBogen, ebene, folie);
    b.mx = wx(px), b.my = wy(py);
    b.rx = b.ry = pr * ansicht_->zoom;
    b.linienart = 1;
    b.stift = 1;
    b.farbe = 0x00FF00;
    return core::Objektanzahl;
  }
  // Groups the entries (whole groups among them as the pick marks them), as
  // the group command without the name dialog does.
  static void gruppieren(const std::vector<int32_t>& eintraege) {
    core::markierungaufheben();
    for (int32_t i : eintraege) core::setzemarkierung(i, 1);
    Markierungaktiv = 1;
    edit::markierungauswerten();
    edit::gruppierenbefehl(false, nullptr);
    core::markierungaufheben();
    Markierungaktiv = 0;
  }
  static std::vector<int32_t> lebendeab(int32_t von) {
    std::vector<int32_t> v;
    for (int32_t i = von; i <= core::Objektanzahl; ++i)
      if (core::imzeichnungsstand(i)) v.push_back(i);
    return v;
  }

  // Layer 1 with the sub-layers "Wände" and "Möbel", layer 2 "Dach". A line
  // on layer 1 / "Wände" first; the group's members (a line, a circle, a
  // second line) on layer 1 / "Möbel", grouped there (nested: the first line
  // and the circle first); then a line on layer 2 and one on layer 1 /
  // "Wände" behind the group: the lines that must stay drawn, the one on
  // layer 2 in a group of its own.
  void zeichnunganlegen(const test::Testansicht& a, bool verschachtelt) {
    test::leerezeichnungimschritt1();
    ansicht_ = &a;
    aktuellesPlanteil = 1;
    aktuelleFolie = 2;
    sicht_.setzen(a);
    for (int l = 0; l <= 3; ++l) {
      Planteilname[size_t(l)].clear();
      for (auto& n : Folienname[size_t(l)]) n.clear();
    }
    Planteilname[1] = "Erdgeschoss";
    Folienname[1][1] = "Wände";
    Folienname[1][2] = "Möbel";
    Planteilname[2] = "Dach";
    Folienname[2][1] = "Sparren";
    Planteilmassstab[2] = a.massstab;
    Planteilfolie.fill(1);
    Planteilfolie[1] = 2;
    Folienmodus.fill(1);
    Planteilschutz.fill(0);
    for (auto& z : Folienschutz) z.fill(0);
    Anzeigemodus = 1;
    Linienanzeige = Flaechenanzeige = Polygonanzeige = 1;
    Koordinatenwinkel = 0;
    linie(20, 20, 120, 20, 1, 1);
    const int32_t a1 = linie(150, 60, 250, 80, 1, 2, Gruppenlinie);
    const int32_t k1 = kreis(200, 120, 20, 1, 2);
    const int32_t a2 = linie(260, 100, 320, 140, 1, 2);
    if (verschachtelt) {
      gruppieren({a1, k1});
      gruppieren(lebendeab(a1));
    } else {
      gruppieren({a1, k1, a2});
    }
    aktuellesPlanteil = 2;
    aktuelleFolie = 1;
    gruppieren({linie(40, 250, 360, 250, 2, 1, Linieandereebene), linie(40, 230, 60, 200, 2, 1)});
    linie(40, 280, 360, 280, 1, 1, Linieandereunterebene);
    core::undoschrittanlegen();  // the line as a tool adds it
    core::Erstellstufe[size_t(core::Objektanzahl)] = core::Undoschritt;
    aktuellesPlanteil = 1;
    aktuelleFolie = 2;
    ASSERT_TRUE(lebendeklammernpaarweise());
  }
  static int32_t lebendegruppen() {
    int32_t n = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      n += core::imzeichnungsstand(i) && core::Objektart[i] == core::artGruppenanfang ? 1 : 0;
    return n;
  }

  // Whether the drawing area, as "Bild neu aufbauen" left it, shows the live
  // line of colour `farbe` wherever it crosses the area; `fehlenderlaubt`: a
  // line no longer in the drawing is let pass.
  ::testing::AssertionResult gezeichnet(int32_t farbe, bool fehlenderlaubt) {
    const int32_t e = liniemitfarbe(farbe);
    if (e == 0 && fehlenderlaubt) return ::testing::AssertionSuccess();
    if (e == 0) return ::testing::AssertionFailure() << "no live line of colour " << farbe;
    const platform::Image& bild = *f.zeichenflaeche().image();
    const uint32_t grund = bild.pixel(bild.width() - 2, 1);
    const core::tliniendaten& l = core::liniensatz(e);
    const double x1 = core::pixelx(l.x1), y1 = core::pixely(l.y1), x2 = core::pixelx(l.x2), y2 = core::pixely(l.y2);
    int32_t innen = 0, sichtbar = 0;
    for (double t = 0.2; t <= 0.8; t += 0.05) {
      const int32_t x = int32_t(std::lround(x1 + t * (x2 - x1))), y = int32_t(std::lround(y1 + t * (y2 - y1)));
      if (x < 2 || y < 2 || x > bild.width() - 3 || y > bild.height() - 3) continue;
      ++innen;
      bool da = false;
      for (int32_t v = y - 1; v <= y + 1; ++v)
        for (int32_t u = x - 1; u <= x + 1; ++u) da = da || bild.pixel(u, v) != grund;
      sichtbar += da ? 1 : 0;
    }
    if (innen < 5) return ::testing::AssertionFailure() << "the line lies outside the drawing area";
    if (sichtbar * 3 < innen * 2)
      return ::testing::AssertionFailure() << "drawn at " << sichtbar << " of " << innen << " points";
    return ::testing::AssertionSuccess();
  }

  // The brackets pair and the structure check neither complains nor changes a stamp.
  void strukturpruefen() {
    EXPECT_TRUE(lebendeklammernpaarweise());
    const std::vector<int8_t> erst(core::Erstellstufe.begin(), core::Erstellstufe.begin() + core::Objektanzahl + 1);
    const std::vector<int8_t> sich(core::Sicherungsstufe.begin(),
                                   core::Sicherungsstufe.begin() + core::Objektanzahl + 1);
    meldungen.shown.clear();
    Beschaeftigt = Dateizugriff = 0;
    core::datenstrukturpruefen();
    EXPECT_TRUE(meldungen.shown.empty()) << meldungen.shown.front().text;
    EXPECT_EQ(std::vector<int8_t>(core::Erstellstufe.begin(), core::Erstellstufe.begin() + core::Objektanzahl + 1),
              erst);
    EXPECT_EQ(
        std::vector<int8_t>(core::Sicherungsstufe.begin(), core::Sicherungsstufe.begin() + core::Objektanzahl + 1),
        sich);
  }
  // That, and the two lines behind the group are drawn.
  // `ebene`, `unterebene`: the line on the other layer or sub-layer has to be
  // in the drawing (else it may have gone with the deletion or an undo).
  void pruefen(const char* wann, bool ebene, bool unterebene) {
    SCOPED_TRACE(wann);
    strukturpruefen();
    f.Bildneuaufbauen1Click();  // "Bild neu aufbauen"
    EXPECT_TRUE(gezeichnet(Linieandereebene, !ebene)) << "the line on the other layer";
    EXPECT_TRUE(gezeichnet(Linieandereunterebene, !unterebene)) << "the line on the other sub-layer";
  }

  std::unique_ptr<app::Hauptfenster> w_;
  test::Globalsicherung sicherung_;
  test::Ansichtshalter sicht_;
  const test::Testansicht* ansicht_ = &test::Standardansicht();
};

// What is done to the group before it is deleted.
struct Vorher {
  const char* name;
  void (*tun)(app::TFenster& f);
};
const Vorher Vorhers[] = {
    {"wie gruppiert", [](app::TFenster&) {}},
    {"ein Mitglied allein mit Stift 7",
     [](app::TFenster& f) {
       Gruppenloeschen::druecken("SichtbareKreise1");
       ASSERT_EQ(Markierungaktiv, 1);
       f.el("ComboBox9").ItemIndex = 7;
       Gruppenloeschen::druecken("ComboBox9");
     }},
    {"mit der Verschiebeleiste verschoben",
     [](app::TFenster& f) {
       Gruppenloeschen::druecken("Alles1");
       Gruppenloeschen::druecken("Toolbutton36");
       Gruppenloeschen::tippen(f, "FSpinEdit12", Gruppenloeschen::getippt(15, ','));
       Gruppenloeschen::tippen(f, "FSpinEdit13", Gruppenloeschen::getippt(10, '.'));
       Gruppenloeschen::druecken("SpeedButton25");
     }},
    {"gedreht",
     [](app::TFenster& f) {
       Gruppenloeschen::druecken("Alles1");
       Gruppenloeschen::druecken("Toolbutton77");
       app::farbleistendienste().bildklick("Image15", 13, 13);  // about the middle
       Gruppenloeschen::tippen(f, "FSpinEdit11", "7,5");
       Gruppenloeschen::druecken("SpeedButton23");
     }},
    {"gespiegelt",
     [](app::TFenster&) {
       Gruppenloeschen::druecken("Alles1");
       Gruppenloeschen::druecken("Toolbutton146");
       app::farbleistendienste().bildklick("Image17", 10, 14);  // the middle horizontal
       Gruppenloeschen::druecken("SpeedButton29");
     }},
};

// How the group is deleted; `endgueltig`: without an undo step of its own.
// Entf, the pop-up menu's "Löschen" and Strg+X take what is marked: all
// (Strg+A) or the group alone (a window around it), in turns over the cases.
struct Loeschung {
  const char* name;
  const char* befehl;  // after the selection; none: the command marks itself
  void (*vorher)();
  bool endgueltig;
  int32_t gruppenbleiben;  // live groups after it with the group alone marked, -1: as many as before
  bool ebenebleibt, unterebenebleibt;  // the lines on the other layer and sub-layer stay
};
const Loeschung Loeschungen[] = {
    {"Entf", "MarkiertenBereich1", nullptr, false, 1, true, true},
    {"Kontextmenü Löschen", "Lschen2", nullptr, false, 1, true, true},
    {"Strg+X", "Ausschneiden1", nullptr, false, 1, true, true},
    {"Löschen aller sichtbaren Kreise", nullptr, [] { Gruppenloeschen::druecken("LoeschenKreise1"); }, false, -1,
     true, true},
    {"Aktuelle Ebene löschen", nullptr,
     [] {
       aktuellesPlanteil = 1;
       Gruppenloeschen::druecken("SpeedButton48");
     },
     true, 1, true, false},
    {"Aktuelle Unterebene löschen", nullptr,
     [] {
       aktuellesPlanteil = 1;
       aktuelleFolie = 2;
       Gruppenloeschen::druecken("SpeedButton51");
     },
     true, 1, true, true},
};

TEST_F(Gruppenloeschen, JedeLoeschungLaesstDieKlammernGepaartUndUndoGibtDieDateiZurueck) {
  int fall = 0;
  for (const bool verschachtelt : {false, true})
    for (const Vorher& v : Vorhers)
      for (const Loeschung& l : Loeschungen) {
        const test::Testansicht& a = test::Testansichten[size_t(fall++) % std::size(test::Testansichten)];
        const bool alles = l.befehl && ((&v - Vorhers) + verschachtelt) % 2 == 0;
        SCOPED_TRACE(std::string(verschachtelt ? "verschachtelt, " : "schlicht, ") + v.name + ", " +
                     (l.befehl ? (alles ? "Strg+A, " : "Fenster um die Gruppe, ") : "") + l.name + ", " + a.name);
        zeichnunganlegen(a, verschachtelt);
        if (HasFatalFailure()) return;
        v.tun(f);
        if (HasFatalFailure()) return;
        core::markierungaufheben();
        Markierungaktiv = 0;
        ASSERT_TRUE(lebendeklammernpaarweise());
        const std::string vorher = dateibytes();
        const int8_t schritt = core::Undoschritt;
        const int32_t gruppen = lebendegruppen();
        meldungen.answers = {MsgResult::Yes};
        if (l.befehl) {
          if (alles)
            druecken("Alles1");
          else
            gruppeimfenster();
          if (HasFatalFailure()) return;
          druecken(l.befehl);
        } else {
          l.vorher();
        }
        EXPECT_EQ(lebendegruppen(), alles ? 0 : l.gruppenbleiben < 0 ? gruppen : l.gruppenbleiben);
        EXPECT_EQ(core::Undoschritt, l.endgueltig ? schritt : schritt + 1);
        pruefen("nach dem Löschen", l.ebenebleibt && !alles, l.unterebenebleibt && !alles);
        const std::string nachher = dateibytes();
        EXPECT_NE(nachher, vorher);
        druecken("ToolButton21");
        if (!l.endgueltig) EXPECT_TRUE(dateibytes() == vorher) << "undo does not give back the file";
        pruefen("nach Undo", !l.endgueltig, !l.endgueltig);
        druecken("ToolButton22");
        EXPECT_TRUE(dateibytes() == nachher) << "redo does not give back the file after the deletion";
        pruefen("nach Redo", l.ebenebleibt && !alles, l.unterebenebleibt && !alles);
      }
}

// A selection that holds a group's start without its end (the end left
// unmarked): the pop-up menu's "Löschen" and Strg+X take the end with the
// start, and undo brings both back, the file byte for byte.
TEST_F(Gruppenloeschen, KontextloeschenUndAusschneidenNehmenDasEndeMitDemAnfang) {
  for (const char* befehl : {"Lschen2", "Ausschneiden1"}) {
    SCOPED_TRACE(befehl);
    zeichnunganlegen(test::Standardansicht(), false);
    if (HasFatalFailure()) return;
    const std::string vorher = dateibytes();
    const int32_t gruppen = lebendegruppen();
    int32_t ende = 0;
    for (int32_t i = 1, tiefe = 0; i <= core::Objektanzahl && ende == 0; ++i) {
      if (!core::imzeichnungsstand(i)) continue;
      if (core::Objektart[i] == core::artGruppenanfang) ++tiefe;
      if (tiefe > 0) core::setzemarkierung(i, 1);
      if (core::Objektart[i] == core::artGruppenende && --tiefe == 0) ende = i;
    }
    ASSERT_NE(ende, 0);
    core::setzemarkierung(ende, 0);
    Markierungaktiv = 1;
    edit::markierungauswerten();
    druecken(befehl);
    EXPECT_EQ(lebendegruppen(), gruppen - 1);
    strukturpruefen();
    druecken("ToolButton21");
    EXPECT_TRUE(dateibytes() == vorher) << "undo does not give back the file";
    strukturpruefen();
  }
}

// A model of the undo history against the program: random commands over a
// drawing of plain and nested groups on two layers and two sub-layers, each
// pressed as the window presses it, every kind of deletion among them. The
// model keeps the file of the drawing after each undo step; undo and redo
// must give back the file the model holds for the step they reach, and a
// command that opens no step changes nothing, but for the deletions for good
// (a layer, a sub-layer), after which the model starts afresh. After every
// command the live brackets pair and the structure check neither complains
// nor changes anything; at the end undo down to the base and redo up to the
// last step meet every file the model still holds.
TEST_F(Gruppenloeschen, ZufaelligeBefehleGegenDasModellDerUndoschritte) {
  using Wuerfel = test::Wuerfel;
  auto auswahl = [](Wuerfel& w) {
    static const char* const arten[] = {"Alles1", "Alles1", "SichtbareKreise1", "SichtbareLinien1"};
    druecken(arten[w.bis(4)]);
  };
  auto ebenen = [] {
    int n = 0;
    while (n < 250 && !Planteilname[size_t(n + 1)].empty()) ++n;
    return n;
  };
  struct Befehl {
    const char* name;
    std::function<void(Wuerfel&)> tun;
    bool endgueltig = false;  // may change the drawing without a step
  };
  const std::vector<Befehl> befehle = {
      {"Stift",
       [&](Wuerfel& w) {
         auswahl(w);
         f.el("ComboBox9").ItemIndex = 1 + w.bis(9);
         druecken("ComboBox9");
       }},
      {"Verschiebeleiste",
       [&](Wuerfel& w) {
         auswahl(w);
         druecken("Toolbutton36");
         tippen(f, "FSpinEdit12", getippt(w.bis(40) - 20, ','));
         tippen(f, "FSpinEdit13", getippt(w.bis(40) - 20, '.'));
         druecken("SpeedButton25");
       }},
      {"Drehen",
       [&](Wuerfel& w) {
         auswahl(w);
         druecken("Toolbutton77");
         app::farbleistendienste().bildklick("Image15", 13, 13);
         tippen(f, "FSpinEdit11", std::to_string(5 + w.bis(40)));
         druecken("SpeedButton23");
       }},
      {"Spiegeln",
       [&](Wuerfel& w) {
         auswahl(w);
         druecken("Toolbutton146");
         const bool senkrecht = w.bis(2) == 1;
         app::farbleistendienste().bildklick("Image17", senkrecht ? 14 : 10, senkrecht ? 10 : 14);
         druecken("SpeedButton29");
       }},
      {"Gruppieren",
       [&](Wuerfel&) {
         druecken("Alles1");
         druecken("Gruppieren2");
       }},
      {"Gruppe auflösen",
       [&](Wuerfel&) {
         druecken("Alles1");
         druecken("Gruppeauflsen2");
       }},
      {"Linie",
       [&](Wuerfel& w) {  // as the line tool adds one, on the active layer and sub-layer
         core::undoschrittanlegen();
         const double y = 20 + w.bis(260);
         linie(30 + w.bis(100), y, 200 + w.bis(150), y, aktuellesPlanteil, aktuelleFolie);
         core::Erstellstufe[size_t(core::Objektanzahl)] = core::Undoschritt;
       }},
      {"Entf",
       [&](Wuerfel& w) {
         auswahl(w);
         druecken("MarkiertenBereich1");
       }},
      {"Kontextmenü Löschen",
       [&](Wuerfel& w) {
         auswahl(w);
         druecken("Lschen2");
       }},
      {"Strg+X",
       [&](Wuerfel& w) {
         auswahl(w);
         druecken("Ausschneiden1");
       }},
      {"Löschen aller sichtbaren", [&](Wuerfel& w) { druecken(w.bis(2) ? "LoeschenKreise1" : "LoeschenLinien1"); }},
      {"Aktuelle Ebene löschen",
       [&](Wuerfel& w) {
         if (ebenen() < 2) return;
         aktuellesPlanteil = uint8_t(1 + w.bis(ebenen()));
         aktuelleFolie = 1;
         druecken("SpeedButton48");
       },
       true},
      {"Aktuelle Unterebene löschen",
       [&](Wuerfel& w) {
         if (ebenen() < 2) return;
         aktuellesPlanteil = uint8_t(1 + w.bis(ebenen()));
         aktuelleFolie = 1;
         if (!Folienname[aktuellesPlanteil][2].empty() && w.bis(2)) aktuelleFolie = 2;
         druecken("SpeedButton51");
       },
       true},
      {"Undo",
       [&](Wuerfel&) {
         if (core::Undo1.Enabled) druecken("ToolButton21");
       }},
      {"Redo",
       [&](Wuerfel&) {
         if (core::Redo1.Enabled) druecken("ToolButton22");
       }},
  };

  for (uint64_t saat = 1; saat <= 16; ++saat) {
    const test::Testansicht& a = test::Testansichten[size_t(saat) % std::size(test::Testansichten)];
    SCOPED_TRACE("Saat " + std::to_string(saat) + ", " + a.name);
    zeichnunganlegen(a, saat % 2 == 0);
    if (HasFatalFailure()) return;
    // a second group on layer 2 and a lone circle on layer 1 / "Wände"
    aktuellesPlanteil = 2;
    aktuelleFolie = 1;
    gruppieren({kreis(60, 200, 25, 2, 1), linie(30, 230, 90, 170, 2, 1)});
    kreis(330, 40, 12, 1, 1);
    core::undoschrittanlegen();
    core::Erstellstufe[size_t(core::Objektanzahl)] = core::Undoschritt;
    ASSERT_TRUE(lebendeklammernpaarweise());

    std::map<int, std::string> modell{{core::Undoschritt, dateibytes()}};
    Wuerfel w{saat * 7919};
    std::string verlauf, bytes = modell.begin()->second;
    for (int k = 0; k < 30; ++k) {
      const Befehl& b = befehle[size_t(w.bis(int32_t(befehle.size())))];
      verlauf += std::string(verlauf.empty() ? "" : ", ") + b.name;
      SCOPED_TRACE(verlauf);
      const int vorher = core::Undoschritt;
      const std::string vorherbytes = bytes;
      meldungen.answers = {MsgResult::Yes};
      b.tun(w);
      core::markierungaufheben();
      Markierungaktiv = 0;
      strukturpruefen();
      const int jetzt = core::Undoschritt;
      bytes = dateibytes();
      if (jetzt > vorher && std::string_view(b.name) != "Redo") {  // new steps: the redo steps above go
        modell.erase(modell.upper_bound(vorher), modell.end());
        modell[jetzt] = bytes;
      } else if (jetzt != vorher) {
        if (modell.count(jetzt)) EXPECT_TRUE(bytes == modell[jetzt]) << "step " << jetzt << " differs from its file";
      } else if (b.endgueltig) {
        if (bytes != vorherbytes) modell = {{jetzt, bytes}};
      } else {
        EXPECT_TRUE(bytes == vorherbytes) << "changed without an undo step";
      }
      if (HasFailure()) return;
    }
    while (core::Undo1.Enabled) {
      druecken("ToolButton21");
      strukturpruefen();
      if (modell.count(core::Undoschritt))
        EXPECT_TRUE(dateibytes() == modell[core::Undoschritt]) << "undo down to step " << int(core::Undoschritt);
    }
    while (core::Redo1.Enabled) {
      druecken("ToolButton22");
      strukturpruefen();
      if (modell.count(core::Undoschritt))
        EXPECT_TRUE(dateibytes() == modell[core::Undoschritt]) << "redo up to step " << int(core::Undoschritt);
    }
    EXPECT_TRUE(dateibytes() == modell.rbegin()->second);
    if (HasFailure()) return;
  }
}

}  // namespace gruppenloeschen_test
