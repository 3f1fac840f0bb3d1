// The text tools: new texts, leader texts, repeated texts, backgrounds and
// comments, each one undo step; the rubber bands leave nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/attribute.h"
#include "core/bemassung.h"
#include "edit/objektsuche.h"
#include "core/hauptfenster.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "properties/texts/texteditor.h"
#include "properties/texts/textzeilen.h"
#include "tools/text_unit.h"
#include "werkzeugtest.h"

namespace kv::tools {
namespace {

using namespace kv::global;

// The editor as the user would leave it: the text typed (one paragraph per
// line), "&OK" or "A&bbrechen"; what it was shown with is recorded.
struct Texteditorattrappe {
  properties::Texteditorlogik ed;
  std::string eingabe = "Hallo";
  bool ok = true;
  std::vector<Editormodus> modi;
  std::vector<std::string> gezeigt;  // the content when shown
  std::vector<float> winkel;
  // settings the user changes in the editor
  float neuerwinkel = -1;
  bool umbruch = false;
};

struct Textumgebung : test::Werkzeugumgebung {
  Texteditorattrappe editor;
  Textvorgaben vorgaben;
  int repaints = 0;
  std::vector<std::string> fragen;
  std::string kuerzel = "AB";
  std::string benutzer = "anna";
  bool unten = false;

  Textumgebung() {
    grundstand.sichern(Cursorbegrenzung, Fangenaktiv, Hinweispfeil, Hinweisstift, Hinweisstil, Kommentaranzeige,
                       Koordinatenwinkel, Laengenraster, Pfeilaktiviert, Rasteraktiv, Texteffekt, Textfarbe1,
                       Textfarbe2, Texttiefe, Textverlauf, Textzeilenabstand, Winkelraster, aktuellerTextwinkel);
    auto& h = core::hauptfenster();
    h.figurzeichnen = [this] { ++repaints; };
    auto& d = textdienste();
    d = Textdienste{};
    d.editor = [this] { return &editor.ed; };
    d.editorzeigen = [this](Editormodus m) {
      auto& e = editor;
      e.modi.push_back(m);
      e.winkel.push_back(e.ed.textwinkel);
      e.ed.anzeigen();
      e.gezeigt.push_back(e.ed.inhalt.klartext());
      if (!e.ok) {
        e.ed.abbrechen();
        return false;
      }
      if (!e.eingabe.empty()) e.ed.inhalt = properties::klartextlesen(e.eingabe);
      if (e.neuerwinkel >= 0) e.ed.textwinkel = e.neuerwinkel;
      e.ed.wortumbruch = e.umbruch;
      e.ed.ok();
      return true;
    };
    d.vorgaben = [this] { return vorgaben; };
    d.vorgabensetzen = [this](const Textvorgaben& v) { vorgaben = v; };
    d.eingabe = [this](const std::string& titel, const std::string& frage) {
      fragen.push_back(titel + "|" + frage);
      return kuerzel;
    };
    d.benutzername = [this] { return benutzer; };
    d.datum = [] { return std::string("13.12.2026"); };
    d.uhrzeit = [] { return std::string("10:30:00"); };
    d.einfuegepunktunten = [this] { return unten; };
    Zoomfaktor = 2;
    Bildursprungx = 100;
    Bildursprungy = 50;
    Fangenaktiv = 0;
    Rasteraktiv = Winkelraster = Laengenraster = 0;
    Cursorbegrenzung = 0;
    Koordinatenwinkel = 0;
    aktuellerTextwinkel = 0;
    Textfarbe1 = 0x0000FF;
    Textfarbe2 = 0x00FF00;
    Textzeilenabstand = 100;
    Textverlauf = Texteffekt = Texttiefe = 0;
    Kommentaranzeige = 1;
    Pfeilaktiviert = 0;
    for (auto& z : Kommentarbenutzertabelle) z = {};
    Hinweisstift = 3;
    Hinweisstil = 1;
    Hinweispfeil = 4;
  }
  ~Textumgebung() {
    core::hauptfenster().figurzeichnen = nullptr;
    textdienste() = Textdienste{};
    Zoomfaktor = 1;
    Bildursprungx = Bildursprungy = 0;
    Funktionscode = 0;
  }

  static void werkzeug(uint16_t code) {
    Funktionscode = code;
    stufenzuruecksetzen();
    ankerloeschen();
  }
  // Move and click at one point, through the main window's mouse dispatch.
  void klick(int32_t x, int32_t y) { klicken(x, y); }
  // The entries of the drawing of one kind, in order.
  static std::vector<int32_t> eintraege(uint8_t art) {
    std::vector<int32_t> v;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::imzeichnungsstand(i) && core::Objektart[size_t(i)] == art) v.push_back(i);
    return v;
  }
};

TEST(Textwerkzeuge, FliesstextEinUndoschrittAmKlickpunkt) {
  Textumgebung u;
  Textumgebung::werkzeug(500);
  aktuellerTextwinkel = 30;
  u.vorgaben.schrift = "Verdana";
  u.vorgaben.hoehe = "5,005";
  u.editor.eingabe = "Hallo\nWelt";
  const int8_t schritt = core::Undoschritt;
  u.klick(40, 60);

  ASSERT_EQ(u.editor.modi.size(), 1u);
  EXPECT_EQ(u.editor.modi[0], Editormodus::neuertext);
  EXPECT_FLOAT_EQ(u.editor.winkel[0], 30);
  EXPECT_EQ(u.editor.ed.TextName, "Verdana");
  EXPECT_FLOAT_EQ(u.editor.ed.TextHoehe(), 5.01f);  // rounded to 0.01
  const auto texte = Textumgebung::eintraege(core::artText);
  ASSERT_EQ(texte.size(), 1u);
  const auto& t = core::textsatz(texte[0]);
  EXPECT_DOUBLE_EQ(t.x, 40 * 2 + 100);
  EXPECT_DOUBLE_EQ(t.y, 60 * 2 + 50);
  EXPECT_EQ(t.zeilenanzahl, 2);
  EXPECT_EQ(t.schriftart, "Verdana");
  EXPECT_FLOAT_EQ(t.winkel, 30);
  EXPECT_EQ(t.farbe, 0x0000FF);
  EXPECT_EQ(t.ausrichtung, 4);  // without word wrap: free lines
  EXPECT_GT(t.rahmenbreite, 0);
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  EXPECT_EQ(core::holeerstellstempel(texte[0]), core::Undoschritt);
  EXPECT_EQ(Klick1, 1);  // one click, one text
  EXPECT_EQ(u.vorgaben.absatzformat, "4");

  core::undoausfuehren();
  EXPECT_TRUE(Textumgebung::eintraege(core::artText).empty());
}

// The default height from the settings or the text panel's box, checked as
// the float the editor keeps: beyond the editor's 1000 it is 1000, what is no
// height gives the default 3.5; the new text has that height, never inf.
TEST(Textwerkzeuge, VorgabehoeheAusserhalbDesBereichs) {
  const struct {
    const char* hoehe;
    float erwartet;
  } faelle[] = {{"1e300", 1000}, {"1e39", 1000}, {"1000,004", 1000}, {"999,994", 999.99f},
                {"-2", 3.5f},    {"abc", 3.5f},   {"nan", 3.5f},       {"", 3.5f}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.hoehe);
    Textumgebung u;
    Textumgebung::werkzeug(500);
    u.vorgaben.hoehe = f.hoehe;
    u.editor.eingabe = "Hallo";
    u.klick(40, 60);
    ASSERT_EQ(u.editor.modi.size(), 1u);
    EXPECT_FLOAT_EQ(u.editor.ed.TextHoehe(), f.erwartet);
    const auto texte = Textumgebung::eintraege(core::artText);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_FLOAT_EQ(core::textsatz(texte[0]).texthoehe, f.erwartet);
    core::undoausfuehren();
  }
}

TEST(Textwerkzeuge, AbgebrochenerEditorLegtNichtsAn) {
  for (uint16_t code : {500, 502, 504, 507, 508}) {
    SCOPED_TRACE(code);
    Textumgebung u;
    Textumgebung::werkzeug(code);
    u.editor.ok = false;
    const int8_t schritt = core::Undoschritt;
    for (int k = 0; k < 3 && !u.editor.modi.size(); ++k) u.klick(20 + 30 * k, 40 + 10 * k);
    EXPECT_EQ(u.editor.modi.size(), 1u);
    EXPECT_EQ(core::Objektanzahl, 0);
    EXPECT_EQ(core::Undoschritt, schritt);
    EXPECT_EQ(Klick1, 1);
  }
}

TEST(Textwerkzeuge, GetippterPunktLiegtWieDerKlickAufDemselbenPixel) {
  Textumgebung u;
  Textumgebung::werkzeug(500);
  u.klick(70, 80);
  // the coordinate panel's OK: the point is set, the click entry follows
  Punkt1x = 70;
  Punkt1y = 80;
  Tastaturklick = 1;
  text_klick1(70, 80);
  // a typed point between the pixels is kept as typed
  Punkt1x = 70.25;
  Punkt1y = 80.5;
  text_klick1(70, 81);
  Tastaturklick = 0;
  const auto texte = Textumgebung::eintraege(core::artText);
  ASSERT_EQ(texte.size(), 3u);
  EXPECT_DOUBLE_EQ(core::textsatz(texte[0]).x, core::textsatz(texte[1]).x);
  EXPECT_DOUBLE_EQ(core::textsatz(texte[0]).y, core::textsatz(texte[1]).y);
  EXPECT_DOUBLE_EQ(core::textsatz(texte[2]).x, 70.25 * 2 + 100);
  EXPECT_DOUBLE_EQ(core::textsatz(texte[2]).y, 80.5 * 2 + 50);
  // three texts, three undo steps
  EXPECT_NE(core::holeerstellstempel(texte[0]), core::holeerstellstempel(texte[1]));
  EXPECT_NE(core::holeerstellstempel(texte[1]), core::holeerstellstempel(texte[2]));
}

TEST(Textwerkzeuge, ZweiPunkteGebenDenWinkel) {
  struct Fall {
    uint16_t code;
    int32_t x2, y2;
    float winkel;
  };
  for (const Fall& f : {Fall{502, 90, 50, 0}, Fall{503, 90, 50, 90}, Fall{502, 40, 10, 90}, Fall{503, 40, 10, 180},
                        Fall{503, 40, 90, 360}, Fall{503, 90, 100, 45}}) {
    SCOPED_TRACE(f.code);
    Textumgebung u;
    Textumgebung::werkzeug(f.code);
    aktuellerTextwinkel = 12;
    u.klick(40, 50);
    EXPECT_EQ(Klick2, 1);
    EXPECT_TRUE(u.editor.modi.empty());
    u.klick(f.x2, f.y2);
    ASSERT_EQ(u.editor.winkel.size(), 1u);
    EXPECT_NEAR(u.editor.winkel[0], f.winkel, 1e-3);
    const auto texte = Textumgebung::eintraege(core::artText);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_DOUBLE_EQ(core::textsatz(texte[0]).x, 40 * 2 + 100);  // at the first point
    EXPECT_FLOAT_EQ(aktuellerTextwinkel, 12);
    EXPECT_EQ(aktuellestufe(), 1);
  }
}

TEST(Textwerkzeuge, HinweistextMitLeiterInEinemSchritt) {
  for (bool rechts : {true, false}) {
    SCOPED_TRACE(rechts);
    Textumgebung u;
    Textumgebung::werkzeug(504);
    u.editor.eingabe = "Stütze\nStahl";
    const int8_t schritt = core::Undoschritt;
    u.klick(50, 150);
    u.klick(100, 100);
    const int32_t x3 = rechts ? 200 : 20;
    u.klick(x3, 130);
    EXPECT_EQ(core::Undoschritt, schritt + 1);
    const auto texte = Textumgebung::eintraege(core::artText);
    const auto linien = Textumgebung::eintraege(core::artLinie);
    ASSERT_EQ(texte.size(), 1u);
    ASSERT_EQ(linien.size(), 2u);
    EXPECT_FLOAT_EQ(u.editor.winkel[0], 0);
    const auto& t = core::textsatz(texte[0]);
    EXPECT_EQ(t.ausrichtung, 4);
    // the text ends at the third point when it lies right of the knee, else starts there
    const double ende = rechts ? t.x + t.rahmenbreite : t.x;
    EXPECT_NEAR(ende, x3 * 2 + 100, 0.1);
    // the block stands on the horizontal line
    EXPECT_NEAR(t.y, (100 - 3.5 * 1.1 * 1.38 / 2 - 3.5 * 1.38 / 2) * 2 + 50, 1e-3);
    double x1, y1, x2, y2;
    core::holelinie(linien[0], x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, 50 * 2 + 100);
    EXPECT_DOUBLE_EQ(y2, 100 * 2 + 50);
    EXPECT_EQ(Objektattribut1, 4);  // the arrow at the start
    EXPECT_EQ(core::holeobjektstift(linien[0]), 3);
    core::holelinie(linien[1], x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x2, x3 * 2 + 100);
    EXPECT_DOUBLE_EQ(y2, y1);  // horizontal
    EXPECT_EQ(Zeichenstift, 1);  // the drawing pen is back
    EXPECT_EQ(aktuellestufe(), 1);
    core::undoausfuehren();
    EXPECT_EQ(Textumgebung::eintraege(core::artText).size() + Textumgebung::eintraege(core::artLinie).size(), 0u);
  }
}

TEST(Textwerkzeuge, KoordinatentextUndSeineZeilen) {
  Textumgebung u;
  Einheitentext = "m";
  Einheitenfaktor = 0.001;
  Massstab = 100;
  Planteilmassstab.fill(0);  // every layer at the drawing's 1:100
  Nachkommastellen = 2;
  Masseinheit = 3;
  Dezimalanzeige = 0;
  Bezugspunktx = 100;
  Bezugspunkty = 250;
  koordinatentextbilden(50, 100);  // world (200, 250)
  EXPECT_EQ(Koordinatenzeile1, "X: 10.00 m");
  EXPECT_EQ(Koordinatenzeile2, "Y: 0.00 m");  // never "-0.00"
  koordinatentextbilden(0, 150);  // world (100, 350): below the reference point
  EXPECT_EQ(Koordinatenzeile2, "Y: -10.00 m");
  Nachkommastellen = 4;
  koordinatentextbilden(0, 0);
  EXPECT_EQ(Koordinatenzeile1, "X: 0.00 m");
  // a rotated coordinate system turns the point back about the reference point
  Koordinatenwinkel = 90;
  koordinatentextbilden(50, 100);  // 100 right of the reference point
  EXPECT_EQ(Koordinatenzeile1, "X: 0.00 m");
  EXPECT_EQ(Koordinatenzeile2, "Y: -10.00 m");
  Koordinatenwinkel = 0;

  // the leader text with coordinates shows them in the editor
  Nachkommastellen = 1;
  Textumgebung::werkzeug(507);
  u.editor.eingabe.clear();  // taken as shown
  u.klick(50, 100);
  u.klick(80, 70);
  u.klick(120, 70);
  ASSERT_EQ(u.editor.gezeigt.size(), 1u);
  EXPECT_EQ(u.editor.gezeigt[0], "X: 10.0 m\nY: 0.0 m");
  const auto texte = Textumgebung::eintraege(core::artText);
  ASSERT_EQ(texte.size(), 1u);
  EXPECT_EQ(core::textsatz(texte[0]).zeilenanzahl, 2);
  // the first line above the horizontal line, the second below it
  EXPECT_NEAR(core::textsatz(texte[0]).y, (70 - 3.5 * 1.1 * 1.38 / 2) * 2 + 50, 1e-3);
  Einheitenfaktor = 1;
  Massstab = 1;
  Bezugspunktx = Bezugspunkty = 0;
}

// With the date and time the start leaves (the local time of the system) a
// new comment begins with the author's mark and the moment of the click.
TEST(Textwerkzeuge, KommentarMitDatumUndUhrzeitDesProgramms) {
  Textumgebung u;
  textdienste().datum = nullptr;
  textdienste().uhrzeit = nullptr;
  Textumgebung::werkzeug(508);
  auto ortszeit = [] {
    const std::time_t t = std::time(nullptr);
    std::tm z{};
    localtime_r(&t, &z);
    char b[32];
    std::strftime(b, sizeof b, "%d.%m.%Y  %H:%M:%S", &z);
    return std::string(b);
  };
  const std::string vorher = ortszeit();
  u.klick(30, 30);
  const std::string nachher = ortszeit();
  ASSERT_EQ(u.editor.gezeigt.size(), 1u);
  const std::string& kopf = u.editor.gezeigt[0];
  ASSERT_EQ(kopf.size(), std::string("AB ").size() + vorher.size() + 1) << kopf;
  EXPECT_EQ(kopf.substr(0, 3), "AB ");
  EXPECT_EQ(kopf.back(), '\n');
  const std::string zeit = kopf.substr(3, vorher.size());
  // the moment lies between the two readings (the same day, or either one across midnight)
  if (vorher.substr(0, 10) == nachher.substr(0, 10)) {
    EXPECT_GE(zeit, vorher);
    EXPECT_LE(zeit, nachher);
  } else {
    EXPECT_TRUE(zeit.substr(0, 10) == vorher.substr(0, 10) || zeit.substr(0, 10) == nachher.substr(0, 10)) << zeit;
  }
}

TEST(Textwerkzeuge, KommentarAutorenUndKuerzel) {
  Textumgebung u;
  Textumgebung::werkzeug(508);
  Kommentarbenutzertabelle[1] = {"bernd", "BB", "123"};
  u.klick(30, 30);
  // a new user gets the next free row, is asked once and takes its colour
  ASSERT_EQ(u.fragen.size(), 1u);
  EXPECT_EQ(u.fragen[0], "Kürzel für Kommentare|Bitte geben sie ihr Kürzel für Kommentare ein");
  EXPECT_EQ(Kommentarbenutzertabelle[2][0], "anna");
  EXPECT_EQ(Kommentarbenutzertabelle[2][1], "AB");
  EXPECT_EQ(Kommentarbenutzertabelle[2][2], std::to_string(64 | (224 << 8) | (16 << 16)));
  ASSERT_EQ(u.editor.modi.size(), 1u);
  EXPECT_EQ(u.editor.modi[0], Editormodus::kommentareinfuegen);
  EXPECT_EQ(u.editor.gezeigt[0], "AB 13.12.2026  10:30:00\n");
  auto k = Textumgebung::eintraege(core::artKommentar);
  ASSERT_EQ(k.size(), 1u);
  const auto& s = core::textsatz(k[0]);
  EXPECT_EQ(s.benutzer, 2);
  EXPECT_EQ(s.farbe, 64 | (224 << 8) | (16 << 16));
  EXPECT_EQ(s.hintergrundfarbe, 0xE0FFFF);
  EXPECT_EQ(properties::codezeichenlesen(s.formate[1], 0) & properties::Attributhintergrund,
            properties::Attributhintergrund);
  EXPECT_EQ(Textfarbe1, 0x0000FF);  // the text colour is back

  // the same user again: not asked
  u.klick(60, 60);
  EXPECT_EQ(u.fragen.size(), 1u);
  EXPECT_EQ(Textumgebung::eintraege(core::artKommentar).size(), 2u);

  // rows 10 to 20 share one colour; with all rows taken nobody is asked
  for (int z = 3; z <= 20; ++z) Kommentarbenutzertabelle[size_t(z)] = {};
  for (int z = 3; z <= 9; ++z) Kommentarbenutzertabelle[size_t(z)] = {"x" + std::to_string(z), "", "0"};
  u.benutzer = "zehn";
  u.klick(90, 90);
  EXPECT_EQ(Kommentarbenutzertabelle[10][2], std::to_string(255 | (128 << 8) | (128 << 16)));
  for (int z = 11; z <= 20; ++z) Kommentarbenutzertabelle[size_t(z)] = {"y" + std::to_string(z), "", "0"};
  u.benutzer = "fremd";
  const size_t gefragt = u.fragen.size();
  u.klick(120, 90);
  EXPECT_EQ(u.fragen.size(), gefragt);
  k = Textumgebung::eintraege(core::artKommentar);
  ASSERT_EQ(k.size(), 4u);
  EXPECT_EQ(core::textsatz(k.back()).benutzer, 0);
  EXPECT_EQ(core::textsatz(k.back()).farbe, 0x0000FF);
}

TEST(Textwerkzeuge, KommentareWerdenEingeschaltet) {
  Textumgebung u;
  Kommentaranzeige = 0;
  int haken = 0;
  textdienste().kommentaremenue = [&] { ++haken; };
  Textumgebung::werkzeug(508);
  u.klick(30, 30);
  EXPECT_EQ(Kommentaranzeige, 1);
  EXPECT_EQ(haken, 1);
}

TEST(Textwerkzeuge, HinterlegenTrifftTexteNichtKommentare) {
  Textumgebung u;
  Textumgebung::werkzeug(500);
  u.klick(40, 40);
  Textumgebung::werkzeug(508);
  Kommentarbenutzertabelle[1] = {"anna", "AB", "255"};
  u.klick(40, 200);
  const int32_t kommentar = Textumgebung::eintraege(core::artKommentar).at(0);
  const auto kommentarvorher = core::textsatz(kommentar).formate[1];
  const int32_t anzahl = core::Objektanzahl;
  test::zeigerauswahleinstellungen(u.grundstand);
  Textanzeige = 1;
  Textfarbe2 = 0x3366CC;

  // a click on the comment finds nothing
  Textumgebung::werkzeug(505);
  const int8_t schritt = core::Undoschritt;
  u.klick(42, 202);
  EXPECT_EQ(core::Undoschritt, schritt);
  EXPECT_EQ(core::Objektanzahl, anzahl);

  u.klick(42, 42);
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  const auto& t = core::textsatz(Textumgebung::eintraege(core::artText).at(0));
  EXPECT_EQ(t.hintergrundfarbe, 0x3366CC);
  for (char c : t.formate[1]) EXPECT_TRUE(properties::codezeichenlesen(std::string(1, c)) & 16);
  EXPECT_EQ(core::textsatz(Textumgebung::eintraege(core::artKommentar).at(0)).formate[1], kommentarvorher);
  core::undoausfuehren();
  const auto texte = Textumgebung::eintraege(core::artText);
  ASSERT_EQ(texte.size(), 1u);
  EXPECT_FALSE(properties::codezeichenlesen(core::textsatz(texte[0]).formate[1], 0) & 16);
}

// After an undo the background's step drops an entry in front of the text:
// the background still goes behind the clicked text, not the one after it.
TEST(Textwerkzeuge, HinterlegenNachEinemUndo) {
  Textumgebung u;
  Textfarbe2 = 0x111111;
  core::linieanlegen(0, 0, 10, 300, 200, 300, 0);
  const int32_t linie = core::Objektanzahl;
  core::setzeerstellstempel(linie, core::Undoschritt);
  Textumgebung::werkzeug(500);
  u.klick(40, 40);
  u.editor.eingabe = "Zweiter";
  u.klick(40, 160);
  test::zeigerauswahleinstellungen(u.grundstand);
  Textanzeige = 1;
  Textfarbe2 = 0x3366CC;
  test::geaendertundzurueckgenommen(linie);
  Textumgebung::werkzeug(505);
  u.klick(42, 42);
  const auto texte = Textumgebung::eintraege(core::artText);
  ASSERT_EQ(texte.size(), 2u);
  EXPECT_EQ(core::textsatz(texte[0]).hintergrundfarbe, 0x3366CC);
  EXPECT_NE(core::textsatz(texte[1]).hintergrundfarbe, 0x3366CC);
  EXPECT_FALSE(properties::codezeichenlesen(core::textsatz(texte[1]).formate[1], 0) & 16);
  EXPECT_EQ(Textumgebung::eintraege(core::artLinie).size(), 1u);
  core::undoausfuehren();
  EXPECT_FALSE(properties::codezeichenlesen(core::textsatz(Textumgebung::eintraege(core::artText).at(0)).formate[1], 0) & 16);
}

TEST(Textwerkzeuge, HinterlegenEinerBemassung) {
  Textumgebung u;
  Zoomfaktor = 1;
  Bildursprungx = Bildursprungy = 0;
  test::zeigerauswahleinstellungen(u.grundstand);
  Bemassungsanzeige = 1;
  auto& m = test::eintrag(core::Massliste, core::bemassungentabelleerweitern, core::artBemassung);
  m.art = core::bemStrecke;
  m.x1 = 100, m.y1 = 150, m.x2 = 300, m.y2 = 150;
  m.x3 = 100, m.y3 = 140, m.x4 = 300, m.y4 = 140;
  m.texthoehe = 5;
  m.schriftart = "Arial";
  m.schriftstil = 2;
  const int32_t mass = core::Objektanzahl;
  // a pixel on the value text
  int32_t px = -1, py = -1;
  for (int32_t y = 100; y < 200 && px < 0; ++y)
    for (int32_t x = 150; x < 250 && px < 0; ++x) {
      int32_t treffer = 0;
      edit::bemassungstextanwaehlen(x, y, treffer, 0);
      if (treffer == mass) px = x, py = y;
    }
  ASSERT_GE(px, 0);
  Textumgebung::werkzeug(505);
  const int8_t schritt = core::Undoschritt;
  u.klick(px, py);
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  const auto masse = Textumgebung::eintraege(core::artBemassung);
  ASSERT_EQ(masse.size(), 1u);
  EXPECT_EQ(core::bemassungssatz(masse[0]).schriftstil, 2 + 16);
  // a second time: the flag is there already
  u.klick(px, py);
  EXPECT_EQ(core::bemassungssatz(Textumgebung::eintraege(core::artBemassung).at(0)).schriftstil, 2 + 16);
}

TEST(Textwerkzeuge, WiederholenNimmtDenLetztenText) {
  Textumgebung u;
  // nothing to repeat after a cancelled editor
  Textumgebung::werkzeug(500);
  u.editor.ok = false;
  u.klick(40, 40);
  Textumgebung::werkzeug(506);
  u.klick(50, 50);
  EXPECT_EQ(core::Objektanzahl, 0);

  Textumgebung::werkzeug(500);
  u.editor.ok = true;
  u.editor.eingabe = "eins\nzwei";
  u.editor.neuerwinkel = 90;
  u.klick(40, 40);
  Textumgebung::werkzeug(506);
  u.klick(60, 70);
  u.unten = true;
  u.klick(60, 70);
  EXPECT_EQ(u.editor.modi.size(), 2u);  // the repeats show no editor
  const auto texte = Textumgebung::eintraege(core::artText);
  ASSERT_EQ(texte.size(), 3u);
  for (int32_t t : texte) EXPECT_EQ(core::textsatz(t).zeilenanzahl, 2);
  EXPECT_DOUBLE_EQ(core::textsatz(texte[1]).x, 60 * 2 + 100);
  EXPECT_DOUBLE_EQ(core::textsatz(texte[1]).y, 70 * 2 + 50);
  // "Einfügepunkt unten": the point moves up by the block height, here to the left (90°)
  const double h = 3.5 * 1.38 * (1 + 1.1) / 2;
  EXPECT_NEAR(core::textsatz(texte[2]).x, (60 - h) * 2 + 100, 1e-6);
  EXPECT_NEAR(core::textsatz(texte[2]).y, 70 * 2 + 50, 1e-6);
  EXPECT_NE(core::holeerstellstempel(texte[1]), core::holeerstellstempel(texte[2]));
}

TEST(Textwerkzeuge, GummibaenderVerschwindenSpurlos) {
  for (uint16_t code : {504, 507}) {
    SCOPED_TRACE(code);
    Textumgebung u;
    Textumgebung::werkzeug(code);
    u.klick(50, 150);
    text_bewegung2(120, 100);
    text_bewegung2(130, 90);
    EXPECT_GT(u.gesetztepixel(), 0);
    text_clr();
    EXPECT_EQ(u.gesetztepixel(), 0);
    text_bewegung2(100, 100);
    text_abbruch();
    EXPECT_EQ(u.gesetztepixel(), 0);
    EXPECT_EQ(aktuellestufe(), 1);
    // after the knee (its first segment now drawn solid): the leader's
    // preview goes with clr and with cancel
    u.klick(50, 150);
    u.klick(100, 100);
    const int64_t solide = u.gesetztepixel();
    EXPECT_GT(solide, 0);
    text_bewegung3(200, 100);
    text_bewegung3(210, 100);
    text_clr();
    EXPECT_EQ(u.gesetztepixel(), solide);
    text_bewegung3(20, 100);
    text_abbruch();
    EXPECT_EQ(u.gesetztepixel(), solide);
    EXPECT_EQ(aktuellestufe(), 1);
    EXPECT_EQ(Klick3, 0);
  }
}

TEST(Textwerkzeuge, AbbruchKehrtZumZeigerZurueck) {
  Textumgebung u;
  int zeiger = 0;
  textdienste().pfeilaktiv = [&] { ++zeiger; };
  Textumgebung::werkzeug(502);
  u.klick(10, 10);
  text_abbruch();
  EXPECT_EQ(zeiger, 0);
  Pfeilaktiviert = 1;
  text_abbruch();
  EXPECT_EQ(zeiger, 1);
}

TEST(Textwerkzeuge, BearbeitenVerschiebtAufDieGewaehlteUnterebene) {
  Textumgebung u;
  Textumgebung::werkzeug(500);
  u.klick(40, 40);
  const int32_t text = Textumgebung::eintraege(core::artText).at(0);
  Textfarbe1 = 0x010203;
  u.editor.eingabe = "geändert";
  textdienste().editorzeigen = [&](Editormodus m) {
    u.editor.modi.push_back(m);
    u.editor.ed.anzeigen();
    u.editor.ed.inhalt = properties::klartextlesen(u.editor.eingabe);
    u.editor.ed.EbenenBox = 3;
    u.editor.ed.farbe1 = 0x777777;
    u.editor.ed.ok();
    return true;
  };
  Textobjekt = text;
  textbearbeitenstarten();
  EXPECT_EQ(u.editor.modi.back(), Editormodus::texteditieren);
  EXPECT_EQ(Funktionscode, 100);
  EXPECT_EQ(core::textsatz(text).zeilen[1], "geändert");
  EXPECT_EQ(core::textsatz(text).folie, 3);
  EXPECT_EQ(aktuelleFolie, 3);
  EXPECT_EQ(Textfarbe1, 0x010203);  // the settings for new texts stay
  EXPECT_EQ(core::Markiert[size_t(text)], 0);
}

}  // namespace
}  // namespace kv::tools
