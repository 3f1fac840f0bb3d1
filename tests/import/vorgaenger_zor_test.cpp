// The ZOR reader and the ZUVIRI ZUZUDA symbols: header, opcodes, damaged and
// hostile files.
#include <gtest/gtest.h>

#include "core/undo.h"
#include "import/vorgaenger.h"
#include "vorgaenger_dateien.h"

namespace {

using namespace kv;
using namespace vorgaenger_test;

class ZorLeser : public Vorgaenger {
 protected:
  void lesen(const std::string& body, const Zorkopf& k = {}) { import::dvgausdaten(zorkopf(k) + body); }
  std::vector<std::string> aufdemblatt(int32_t ab = 1) const { return eintraege(ab, global::Blattx, global::Blatty); }
};

TEST_F(ZorLeser, JederOpcodeErgibtSeinObjekt) {
  struct Fall {
    const char* name;
    Zor satz;
    std::vector<std::string> erwartet;
  };
  const std::string f = " f1193046";
  std::vector<Fall> faelle;
  faelle.push_back({"line from the sheet's corner", Zor().op('L').k(0).k(0).k(10000).k(0), {"L1 (0,0)(10,0)" + f + " s2 p3 e1"}});
  faelle.push_back({"coordinates in two's complement",
                    Zor().op('L').k(-1).k(-8388608).k(8388607).k(0), {"L1 (-0.001,-8388.61)(8388.61,0)" + f + " s2 p3 e1"}});
  faelle.push_back({"colour, style, pen, layer",
                    Zor().op('d').farbe(1, 2, 3).op('S').b(3).op('B').b(5).op('E').b(7).op('L').k(0).k(0).k(1000).k(0),
                    {"L1 (0,0)(1,0) f197121 s4 p5 e7"}});
  faelle.push_back({"style 9, pen 9 and layer 0",
                    Zor().op('S').b(9).op('B').b(9).op('E').b(0).op('F').k(0).k(0).k(1000).k(0).k(77),
                    {"L1 (0,0)(1,0)" + f + " s2 p0 e1"}});
  faelle.push_back({"'#' line", Zor().op('#').k(0).k(0).k(0).k(2000).k(5), {"L1 (0,0)(0,2)" + f + " s2 p3 e1"}});
  faelle.push_back({"arc 0..900", Zor().op('K').k(50000).k(50000).k(10000).k(5000).wort(0).wort(900),
                    {"B (50,50) r10,5 w270,360 d0 s2"}});
  faelle.push_back({"arc 900..0", Zor().op('K').k(0).k(0).k(10000).k(10000).wort(900).wort(0),
                    {"B (0,0) r10,10 w0,270 d0 s2"}});  // 360..630, kept as 0..270
  faelle.push_back({"filled arc, two rotations", Zor().op('W').wort(5).op('W').wort(12).op(22).k(0).k(0).k(1000).k(1000).wort(0).wort(3600),
                    {"B (0,0) r1,1 w0,360 d12.5 s-2"}});
  faelle.push_back({"one rotation", Zor().op('W').wort(12).op('K').k(0).k(0).k(1000).k(1000).wort(0).wort(3600),
                    {"B (0,0) r1,1 w0,360 d12 s2"}});
  faelle.push_back({"polygon, filled", Zor().op('g').k(0).k(0).k(0).k(0).anzahl(3).punkt(0, 0).punkt(10000, 0).punkt(0, 10000),
                    {"F n4 (0,0)(10,0)(0,10)(0,0) s-2" + f}});
  faelle.push_back({"spline", Zor().op('e').k(0).k(0).k(0).k(0).anzahl(3).punkt(0, 0).punkt(5000, 5000).punkt(10000, 0),
                    {"A n3 (0,0)(5,5)(10,0) s2" + f}});
  faelle.push_back({"filled spline", Zor().op('f').k(0).k(0).k(0).k(0).anzahl(3).punkt(0, 0).punkt(5000, 5000).punkt(10000, 0),
                    {"A n3 (0,0)(5,5)(10,0) s-2" + f}});
  faelle.push_back({"spline through three points", Zor().op(6).k(0).k(0).k(10000).k(0).k(5000).k(3000),
                    {"A n3 (0,0)(5,3)(10,0) s2" + f}});
  Zor j;
  j.op('j').k(0).k(0).k(0).k(0).anzahl(12).k(0).farbe(255, 0, 0);
  for (int i = 1; i <= 12; ++i) j.punkt(i * 1000, 0);
  faelle.push_back({"'j' gradient leaves out its 5th and 10th point", j, {"V n10 (1,0)(2,0)(3,0)(4,0) s0 f255 v2,1193046"}});
  faelle.push_back({"'i' gradient", Zor().op('i').k(0).k(0).k(0).k(0).anzahl(3).k(0).farbe(0, 255, 0).punkt(0, 0).punkt(1000, 0).punkt(0, 1000),
                    {"V n3 (0,0)(1,0)(0,1) s0 f65280 v1,1193046"}});
  auto mass = [](int art, int p4x) {
    return Zor().op('M').k(0).k(0).k(20000).k(0).k(art).k(5000).k(10000).k(p4x);
  };
  faelle.push_back({"dimension kind 0", mass(0, 5), {"M1 (0,5)(20,5)(0,0)(20,0)"}});
  faelle.push_back({"dimension kind 1", mass(1, 5), {"M1 (0,-5)(20,-5)(0,0)(20,0)"}});
  faelle.push_back({"dimension kind 2", mass(2, 0), {"M5 (0,0)(20,0)(0,0)(20,0)"}});
  faelle.push_back({"dimension kind 5", mass(5, 0), {"M6 (0,0)(20,0)(0,0)(20,0)"}});
  faelle.push_back({"dimension kind 6", mass(6, 0), {"M3 (0,10)(20,10)(0,0)(20,0)"}});
  faelle.push_back({"dimension kind 7", Zor().op('M').k(0).k(0).k(20000).k(8000).k(7).k(5000).k(10000).k(0),
                    {"M3 (5,0)(5,8)(0,0)(20,8)"}});
  faelle.push_back({"dimension kind 11", mass(11, 0), {"M8 (0,0)(20,0)(5,10)(-5,10)"}});
  faelle.push_back({"dimension kind 12", mass(12 + 16, 0), {"M7 (0,0)(20,0)(5,10)(-5,10)"}});
  faelle.push_back({"dimension kind 3 makes nothing", mass(3, 0), {}});
  faelle.push_back({"angle dimension", Zor().op('M').k(10000).k(0).k(0).k(10000).k(10).k(0).k(0).k(5000),
                    {"M14 (0,0)(0,10)(10,0)(5,0)"}});
  faelle.push_back({"collected text",
                    Zor().op(4).b(1).op(5).b(0).b(0x09).b(0xC4).op(1).b(19).op(2).wort(270).op('d').farbe(0, 0, 1)
                        .op(200).k(0).k(0).k(0).k(0).k(100).k(0).k(0).k(0)
                        .op('T').k(3000).k(4000).b('A').op('d').farbe(9, 9, 9).op('T').k(5000).k(4000).b(0xFC).op(201),
                    {"T (3,4) \"Aü\" Courier New h2.5 w450 f3"}});
  faelle.push_back({"named group",
                    Zor().op(200).k(0).k(0).k(1000).k(1000).k(500).roh("Fenster12").op('L').k(0).k(0).k(1000).k(0).op(201),
                    {"G", "L1 (0,0)(1,0)" + f + " s2 p3 e1", "Y"}});
  faelle.push_back({"group end without a start", Zor().op(201).op('L').k(0).k(0).k(1000).k(0),
                    {"L1 (0,0)(1,0)" + f + " s2 p3 e1"}});
  faelle.push_back({"group left open is closed", Zor().op(200).k(0).k(0).k(1000).k(1000).k(0).k(0).k(0).k(0),
                    {"G", "Y"}});
  faelle.push_back({"records without objects and unknown opcodes",
                    Zor().op(3).b(80).op(21).b(1).op(26).b(1).op('G').b(1).b(2).op(108).roh("abcd").op('m').k(1).k(2).roh("1234567")
                        .op(250).op(0).op('L').k(0).k(0).k(1000).k(0),
                    {"L1 (0,0)(1,0)" + f + " s2 p3 e1"}});

  for (auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    SetUp();
    boxen.shown.clear();
    lesen(fall.satz.d);
    EXPECT_EQ(global::Ladefehler, 0);
    EXPECT_TRUE(texte().empty()) << (texte().empty() ? "" : texte()[0]);
    EXPECT_EQ(aufdemblatt(), fall.erwartet);
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
      EXPECT_EQ(core::Erstellstufe[i], core::Undoschritt);
      EXPECT_EQ(core::Markiert[i], 0);
    }
    EXPECT_EQ(core::Undoschritt, 1);
    EXPECT_EQ(global::Zeichenfarbe, 0x123456);
    EXPECT_EQ(global::Zeichenlinienstil, 2);
  }
}

TEST_F(ZorLeser, KopfSetztBlattMassstabEinheitStifteUndEbenen) {
  struct Fall {
    const char* name;
    Zorkopf kopf;
    int32_t breite, hoehe;
  };
  Zorkopf quer;
  quer.ausrichtung = "0";
  Zorkopf eigen;
  eigen.blattcode = "117";
  eigen.eigeneGroesse = {"500", "300"};
  eigen.ausrichtung = "0";
  Zorkopf us;
  us.blattcode = "112";
  const Fall faelle[] = {{"A4 upright", {}, 190, 277},
                         {"A4 across", quer, 277, 190},
                         {"custom size", eigen, 480, 280},
                         {"US letter", us, 196, 259}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    lesen("", f.kopf);
    EXPECT_EQ(global::Ladefehler, 0);
    EXPECT_EQ(global::Blattbreite, f.breite);
    EXPECT_EQ(global::Blatthoehe, f.hoehe);
    EXPECT_NEAR(global::Massstab, 50, 1e-9);
    EXPECT_EQ(global::Masseinheit, 2);
    EXPECT_DOUBLE_EQ(global::Stiftbreite[1], 0.1);
    EXPECT_DOUBLE_EQ(global::Stiftbreite[8], 0.8);
    EXPECT_DOUBLE_EQ(global::Massstrichstaerke, 0.18);
    EXPECT_FLOAT_EQ(global::Masstexthoehe2, 2.5f);
    EXPECT_FLOAT_EQ(global::Toleranztexthoehe2, 1.8f);
    EXPECT_EQ(global::Planteilname[1], "Ebene 1");
    EXPECT_EQ(global::Planteilname[250], "Ebene 250");
    EXPECT_EQ(global::Folienname[250][1], "Unterebene 1");
    EXPECT_EQ(import::dvgschrift(0), "Arial");
    EXPECT_EQ(import::dvgschrift(1), "Courier New");
    EXPECT_EQ(import::dvgschrift(2), "Eigene");
    EXPECT_EQ(import::dvgschrift(3), "");
  }
  // Another marker: the dimension values of the program.
  SetUp();
  Zorkopf marke;
  marke.vierzehn[8] = "1";
  lesen("", marke);
  EXPECT_DOUBLE_EQ(global::Massstrichstaerke2, 0.35);
  EXPECT_FLOAT_EQ(global::Masstexthoehe2, 3.5f);
  EXPECT_FLOAT_EQ(global::Toleranztexthoehe2, 2.5f);
  // Four pens only.
  SetUp();
  global::Stiftbreite[5] = 0.9;
  Zorkopf vier;
  vier.stiftanzahl = "4";
  vier.n5 = "10";
  lesen("", vier);
  EXPECT_DOUBLE_EQ(global::Stiftbreite[4], 0.7);
  EXPECT_DOUBLE_EQ(global::Stiftbreite[5], 0.9);
  EXPECT_EQ(global::Masseinheit, 8);
  // N1 negative: the sheet is set, nothing else is read.
  SetUp();
  Zorkopf kurz;
  kurz.n1 = "-1";
  global::Planteilname[1] = "bleibt";
  import::dvgausdaten(zorkopf(kurz) + "garbage");
  EXPECT_EQ(global::Ladefehler, 0);
  EXPECT_EQ(global::Blattbreite, 190);
  EXPECT_EQ(global::Planteilname[1], "bleibt");
  EXPECT_EQ(core::Objektanzahl, 0);
}

TEST_F(ZorLeser, FremdeUndBeschaedigteDateien) {
  struct Fall {
    const char* name;
    std::string daten;
    const char* meldung;  // part of the one message shown
  };
  Zorkopf v2;
  v2.magie = "Formenwerker 2.0 ZOR";
  Zorkopf keinezahl;
  keinezahl.blattcode = "A4";
  Zorkopf minus;
  minus.blattcode = "50";
  Zorkopf riesig;
  riesig.blattcode = "117";
  riesig.eigeneGroesse = {"1e300", "5"};
  Zorkopf schriftenzahl;
  schriftenzahl.schriften = {};
  Zorkopf riesigecodes;
  riesigecodes.blattcode = "-1e30";
  const Fall faelle[] = {
      {"version 2.0 is read", zorkopf(v2), nullptr},
      {"another first line", "Formenwerker DAZ\r\n" + zorkopf().substr(18), "Datei enthält keine gültige Zeichnung oder ist defekt!"},
      {"binary file", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "Datei enthält keine gültige Zeichnung oder ist defekt!"},
      {"no line end at all", std::string(100000, 'x'), "Datei enthält keine gültige Zeichnung oder ist defekt!"},
      {"a number line that is no number", zorkopf(keinezahl), "keine Zahl"},
      {"an unknown sheet code", zorkopf(minus), "Blattformat"},
      {"an absurd custom sheet", zorkopf(riesig), "Blattformat"},
      {"a sheet code beyond 64 bits", zorkopf(riesigecodes), "Blattformat"},
      {"a font count beyond every range",
       [&] {
         std::string d = zorkopf(schriftenzahl);
         const size_t z = d.find("\r\n0\r\n");
         return d.replace(z, 5, "\r\n1e76\r\n");
       }(),
       "Anzahl von Schriften"},
      {"cut inside a line record", zorkopf() + Zor().op('L').k(0).k(0).d, "unvollständig"},
      {"a point count beyond the file", zorkopf() + Zor().op('g').k(0).k(0).k(0).k(0).anzahl(65535).punkt(1, 1).d, "unvollständig"},
      {"layer block without its end bytes", zorkopf().substr(0, zorkopf().size() - 200), "unvollständig"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    boxen.shown.clear();
    import::dvgausdaten(f.daten);
    if (!f.meldung) {
      EXPECT_EQ(global::Ladefehler, 0);
      EXPECT_TRUE(texte().empty());
      continue;
    }
    EXPECT_EQ(global::Ladefehler, 1);
    ASSERT_EQ(texte().size(), 1u);
    EXPECT_NE(texte()[0].find(f.meldung), std::string::npos) << texte()[0];
    EXPECT_EQ(global::Allesverwerfen, 1);
    EXPECT_EQ(global::Zeichenfarbe, 0x123456);
  }
}

// Cut after every byte of a body with every opcode: a message, the objects
// read so far on the sheet, the group brackets whole.
TEST_F(ZorLeser, AbgeschnittenNachJedemByte) {
  Zor z;
  z.op(200).k(0).k(0).k(1).k(1).k(0).k(0).k(0).k(0).op('L').k(0).k(0).k(1000).k(0).op('K').k(0).k(0).k(1000).k(1000)
      .wort(0).wort(900).op('g').k(0).k(0).k(0).k(0).anzahl(2).punkt(0, 0).punkt(1000, 1000)
      .op('i').k(0).k(0).k(0).k(0).anzahl(2).k(0).farbe(1, 2, 3).punkt(0, 0).punkt(1000, 1000)
      .op('M').k(0).k(0).k(9000).k(0).k(0).k(1000).k(1000).k(1).op(6).k(0).k(0).k(1000).k(0).k(500).k(500)
      .op(200).k(0).k(0).k(0).k(0).k(100).k(0).k(0).k(0).op('T').k(0).k(0).b('x').op(201).op(201);
  const std::string kopf = zorkopf();
  const std::string ganz = kopf + z.d;
  for (size_t laenge = kopf.size(); laenge < ganz.size(); ++laenge) {
    SetUp();
    boxen.shown.clear();
    import::dvgausdaten(std::string_view(ganz).substr(0, laenge));
    EXPECT_TRUE(gruppenganz()) << laenge;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) ASSERT_EQ(core::Markiert[i], 0);
  }
  SetUp();
  boxen.shown.clear();
  import::dvgausdaten(ganz);
  EXPECT_TRUE(texte().empty());
  EXPECT_EQ(aufdemblatt().size(), 9u);
}

// Inserting into an open drawing: what the drawing held stays where it was,
// only the file's objects move onto the sheet.
TEST_F(ZorLeser, EinfuegenLaesstDieOffeneZeichnungStehen) {
  global::Zoomfaktor = 2.5;
  core::linieanlegen(7, 0, 1, 2, 3, 4, 0);
  core::setzeerstellstempel(1, core::Undoschritt);
  double x1, y1, x2, y2;
  core::holelinie(1, x1, y1, x2, y2);
  lesen(Zor().op('L').k(0).k(0).k(1000).k(0).d);
  double a1, b1, a2, b2;
  core::holelinie(1, a1, b1, a2, b2);
  EXPECT_EQ(std::vector<double>({a1, b1, a2, b2}), std::vector<double>({x1, y1, x2, y2}));
  EXPECT_EQ(eintrag(core::Objektanzahl, global::Blattx, global::Blatty), "L1 (0,0)(1,0) f1193046 s2 p3 e1");
  EXPECT_DOUBLE_EQ(global::Zoomfaktor, 2.5);
}

class Symbolleser : public Vorgaenger {};

TEST_F(Symbolleser, SymbolLiegtMarkiertAmUrsprung) {
  global::Zoomfaktor = 0.5;
  global::Bildursprungx = 300;
  core::linieanlegen(7, 0, 1, 2, 3, 4, 0);
  core::setzeerstellstempel(1, core::Undoschritt);
  const int8_t schritt = core::Undoschritt;
  const std::string datei = symbolkopf() + Zor().op('L').k(100000).k(80000).k(150000).k(80000)
                                                .op('K').k(125000).k(90000).k(5000).k(5000).wort(0).wort(3600).d;
  import::designsymbolausdaten(datei);
  EXPECT_TRUE(texte().empty());
  EXPECT_DOUBLE_EQ(global::Importmassstab, 50);
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  EXPECT_EQ(core::Markiert[1], 0);
  EXPECT_EQ(eintraege(2), (std::vector<std::string>{"L1 (0,0)(50,0) f1193046 s2 p3 e1", "B (25,10) r5,5 w0,360 d0 s2"}));
  EXPECT_EQ(core::Markiert[2], 1);
  EXPECT_EQ(core::Markiert[3], 1);
  EXPECT_EQ(global::Bildursprungx, 300);
  EXPECT_DOUBLE_EQ(global::Zoomfaktor, 0.5);
  // One undo takes the whole symbol away.
  core::undoausfuehren();
  EXPECT_EQ(eintraege(1).size(), 1u);
}

TEST_F(Symbolleser, FremdeDateiFuegtNichtsHinzuOhneMeldung) {
  for (const std::string& d : {symbolkopf("ZUVIRI ZUZUDAX"), std::string("\x01\x02\x03"), std::string()}) {
    SetUp();
    boxen.shown.clear();
    import::designsymbolausdaten(d + "L");
    EXPECT_EQ(core::Objektanzahl, 0);
    EXPECT_TRUE(texte().empty());
  }
}

}  // namespace
