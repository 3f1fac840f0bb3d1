// The bracing core and the thin-walled cross-section, driven as their dialog
// drives them: points entered with the mouse in the control graphic at the
// zoom the window size gives, snapped onto member ends, the file written
// through the project data and the save dialog and compared byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "modulumgebung.h"
#include "structural/aussteifungskern.h"
#include "structural/systemrahmen.h"

namespace kv::test {
namespace {

using structural::Maustaste;
using structural::TKnotendialog;

class Knotenmodultest : public Modultest {
 protected:
  Globalsicherung feld_;
  // Opens the dialog as the engineering panel does: the module's flag set.
  // The dialog is kept between openings with the thickness typed last: the
  // tests start from the field's first text and put back what was there.
  TKnotendialog& oeffnen(TKnotendialog& d, uint8_t& flagge, int32_t scrollbreite) {
    feld_.sichern(d.Edit1);
    d.Edit1 = d.art().feldvorgabe;
    flagge = 1;
    anschliessen(d, scrollbreite);
    d.FormCreate();
    d.FormShow();
    return d;
  }
  void klick(TKnotendialog& d, std::array<int32_t, 2> p, Maustaste t = Maustaste::Links) {
    d.PaintBox1MouseMove(p[0], p[1]);
    d.PaintBox1MouseDown(t, p[0], p[1]);
  }
  // Live lines on the named layer.
  static int32_t glieder(const std::string& ebene) {
    const uint8_t e = structural::Systemrahmen::ebenesuchen(ebene);
    int32_t n = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::imzeichnungsstand(i) && core::Objektart[i] == core::artLinie && core::liniensatz(i).planteil == e) ++n;
    return n;
  }
  std::string exportieren(TKnotendialog& d, const std::string& name) {
    structural::Quendadaten().Edit2 = "P1";
    structural::Quendadaten().Edit3 = "Decke";
    dateiwahl.antwort = (ordner_ / name).string();
    EXPECT_TRUE(d.Button1Click());
    return lesen(d.Exportdatei);
  }
  static std::string schluss(int material) {
    return wiederholt("0", 8) + std::to_string(material) + ",360,\"\",235,1,#TRUE#,21000,81000,78.5,3\r\n" +
           wiederholt("\"\"", 3) + wiederholt("0", 102) + "0\r\n";
  }
};

struct Kernfall {
  Blattlage lage;
};

class Kernlagen : public Knotenmodultest, public ::testing::WithParamInterface<Kernfall> {};

// Two walls entered as a chain, wherever the sheet lies and at whatever zoom
// the window gives: three nodes, the shared one entered once, and the file
// exactly as the partner reads it.
TEST_P(Kernlagen, WandzugWirdKnotenlisteUndDatei) {
  const Blattlage lage = GetParam().lage;
  blatt(lage);
  auto& d = oeffnen(structural::AKDialog(), global::AKSystemaktiv, lage.scrollbreite);
  EXPECT_FALSE(d.Exportaktiv);
  EXPECT_FALSE(d.Systemloeschensichtbar);
  EXPECT_EQ(global::Bildursprungx, lage.x);
  d.Edit1 = "24";
  d.SpeedButton17Click();
  klick(d, pixel(0, 0, 1000));
  klick(d, pixel(5, 0, 1000));
  // a few pixels beside the end: the snap puts it onto the end
  auto p = pixel(5, 3, 1000);
  klick(d, p);
  klick(d, p, Maustaste::Rechts);
  ASSERT_EQ(d.Tabellenzeilen, 2);
  EXPECT_EQ(glieder("AK-System"), 2);
  EXPECT_TRUE(d.Exportaktiv);
  EXPECT_TRUE(d.Systemloeschensichtbar);
  EXPECT_TRUE(d.Schrittzuruecksichtbar);
  EXPECT_EQ(d.Tabelle[1][5], "24");

  const std::string text = exportieren(d, "Kern.S23");
  EXPECT_EQ(dateiwahl.vorschlag, ordner_.string() + "/P1-Decke.s23");
  EXPECT_EQ(d.Exportdatei, (ordner_ / "Kern.s23").string());
  const std::string erwartet =
      crlf({"\"\",\"P1\",\"19.06.2019\"", "\"Decke\"", "\"\"", "3,2", "1", "0", "0", "2", "5", "0", "3", "5", "3",
            "0", "1", "2", "24", "5", "12000", "1", "2", "3", "24", "3", "7200"}) +
      schluss(3);
  EXPECT_EQ(text, erwartet);
  // nothing else was left in the folder
  int dateien = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(ordner_)) ++dateien;
  EXPECT_EQ(dateien, 1);
}

INSTANTIATE_TEST_SUITE_P(Blatt, Kernlagen,
                         ::testing::Values(Kernfall{{1000, 500, 100, 860}}, Kernfall{{-2500, 1200, 50, 440}},
                                           Kernfall{{30, -700, 200, 1700}}));

// Reopening reads the walls back from the layer: same table, nothing of it
// can be undone, and a new wall can be undone back to where it opened.
TEST_F(Knotenmodultest, WiederoeffnenLiestWaendeZurueck) {
  blatt({1000, 500, 100, 860});
  auto& d = oeffnen(structural::AKDialog(), global::AKSystemaktiv, 860);
  d.Edit1 = "36,5";
  d.SpeedButton6Click();
  klick(d, pixel(1, 1, 1000));
  klick(d, pixel(6, 1, 1000));
  d.Edit1 = "17,5";
  klick(d, pixel(6, 1, 1000));
  klick(d, pixel(6, 4, 1000));
  // the first wall made the system and cannot be undone; the second can
  d.SpeedButton25Click();
  EXPECT_EQ(d.Tabellenzeilen, 1);
  EXPECT_EQ(glieder("AK-System"), 1);
  d.SpeedButton25Click();
  EXPECT_EQ(glieder("AK-System"), 1);
  EXPECT_FALSE(d.Schrittzuruecksichtbar);
  klick(d, pixel(6, 1, 1000));
  klick(d, pixel(6, 4, 1000));
  const auto tabelle = d.Tabelle;
  d.FormClose();
  global::AKSystemaktiv = 0;
  EXPECT_EQ(global::Bildursprungx, -123);

  // another zoom this time: the table does not depend on it
  auto& e = oeffnen(structural::AKDialog(), global::AKSystemaktiv, 440);
  EXPECT_EQ(e.Tabellenzeilen, 2);
  ASSERT_EQ(e.Tabelle.size(), tabelle.size());
  for (size_t r = 1; r < tabelle.size(); ++r)
    for (size_t c = 0; c < 5; ++c) EXPECT_EQ(e.Tabelle[r][c], tabelle[r][c]) << r << "," << c;
  EXPECT_EQ(e.Tabelle[1][5], "36,5");
  EXPECT_EQ(e.Tabelle[2][5], "17,5");
  EXPECT_TRUE(e.Exportaktiv);
  e.SpeedButton25Click();
  EXPECT_EQ(glieder("AK-System"), 2);
  // a wall entered now goes back, and not further
  e.SpeedButton6Click();
  klick(e, pixel(1, 1, 1000));
  klick(e, pixel(1, 4, 1000));
  EXPECT_EQ(glieder("AK-System"), 3);
  e.SpeedButton25Click();
  e.SpeedButton25Click();
  EXPECT_EQ(glieder("AK-System"), 2);
  EXPECT_EQ(e.Tabellenzeilen, 2);
}

// Points entered after zooming in and out still land where the mouse was,
// and the chain's second wall snaps onto the first wall's end.
TEST_F(Knotenmodultest, ZoomUndFangenVerbindenWaende) {
  blatt({1000, 500, 100, 860});
  auto& d = oeffnen(structural::AKDialog(), global::AKSystemaktiv, 860);
  d.SpeedButton2Click();
  d.SpeedButton2Click();
  EXPECT_NE(global::Zoomfaktor, 0.5);
  d.SpeedButton6Click();
  klick(d, pixel(1, 1, 1000));
  klick(d, pixel(6, 1, 1000));
  d.SpeedButton1Click();
  // three pixels off the end: snapped onto it
  auto a = pixel(6, 1, 1000);
  a[0] += 3;
  a[1] -= 2;
  klick(d, a);
  klick(d, pixel(6, 5, 1000));
  ASSERT_EQ(d.Tabellenzeilen, 2);
  EXPECT_EQ(d.Tabelle[2][1], d.Tabelle[1][3]);
  EXPECT_EQ(d.Tabelle[2][2], d.Tabelle[1][4]);
  const auto glieder = d.tabellenglieder();
  EXPECT_NEAR(glieder[0].xa, 1, 0.01);
  EXPECT_NEAR(glieder[1].ye, 5, 0.01);
  // the two walls share a node: 3 nodes, 2 walls
  const std::string text = exportieren(d, "Zoom");
  EXPECT_NE(text.find("\r\n3,2\r\n"), std::string::npos);
  EXPECT_EQ(d.Exportdatei, (ordner_ / "Zoom.s23").string());
}

// The export shift: offsets typed, unreadable offsets, the box unchecked.
TEST_F(Knotenmodultest, VerschiebungZumUrsprung) {
  struct Fall {
    bool verschieben;
    std::string y, z;
    std::string knoten1y, knoten1z;
  };
  const Fall faelle[] = {{true, "0", "0", "0", "0"},   {true, "1", "2", "1", "2"}, {true, "x", "2", "0", "0"},
                         {true, "1,5", "y", "1.5", "0"}, {false, "1", "2", "2", "1"}};
  blatt({1000, 500, 100, 860});
  auto& d = oeffnen(structural::AKDialog(), global::AKSystemaktiv, 860);
  d.Edit1 = "24";
  d.SpeedButton17Click();
  klick(d, pixel(2, 1, 1000));
  klick(d, pixel(7, 1, 1000));
  klick(d, pixel(7, 4, 1000));
  for (const Fall& f : faelle) {
    d.Ursprungverschieben = f.verschieben;
    d.Offset1 = f.y;
    d.Offset2 = f.z;
    const std::string text = exportieren(d, "V.s23");
    EXPECT_NE(text.find("\r\n3,2\r\n1\r\n" + f.knoten1y + "\r\n" + f.knoten1z + "\r\n2\r\n"), std::string::npos)
        << f.y << " " << f.z << " " << f.verschieben;
  }
  d.Offset1 = "abc";
  d.Edit2Exit();
  EXPECT_EQ(d.Offset1, "0");
}

// Thickness field: limits on leaving, a default when unreadable at adding; a
// comma written as a point.
TEST_F(Knotenmodultest, WanddickeGrenzenUndKomma) {
  struct Fall {
    std::string eingabe, gelistet, datei;
  };
  const Fall faelle[] = {{"0", "1", "1"}, {"-5", "1", "1"}, {"5000", "1000", "1000"}, {"abc", "36,5", "36.5"},
                         {"36.5", "36.5", "36.5"}, {"36,5", "36,5", "36.5"}};
  blatt({1000, 500, 100, 860});
  auto& d = oeffnen(structural::AKDialog(), global::AKSystemaktiv, 860);
  d.SpeedButton6Click();
  double y = 1;
  for (const Fall& f : faelle) {
    d.Edit1 = f.eingabe;
    klick(d, pixel(1, y, 1000));
    klick(d, pixel(3, y, 1000));
    y += 1;
  }
  ASSERT_EQ(d.Tabellenzeilen, int32_t(std::size(faelle)));
  const std::string text = exportieren(d, "D.s23");
  for (size_t i = 0; i < std::size(faelle); ++i) {
    EXPECT_EQ(d.Tabelle[i + 1][5], faelle[i].gelistet) << faelle[i].eingabe;
    // wall group: number, nodes, thickness, length 2, area
    const std::string gruppe = std::to_string(i) + "\r\n" + std::to_string(2 * i + 1) + "\r\n" +
                               std::to_string(2 * i + 2) + "\r\n" + faelle[i].datei + "\r\n2\r\n";
    EXPECT_NE(text.find(gruppe), std::string::npos) << faelle[i].eingabe;
  }
  // a wall drawn onto one point adds nothing
  klick(d, pixel(8, 8, 1000));
  klick(d, pixel(8, 8, 1000));
  EXPECT_EQ(d.Tabellenzeilen, int32_t(std::size(faelle)));
}

// More thicknesses than the signed pen byte holds read back unchanged.
TEST_F(Knotenmodultest, VieleDickenBleibenErhalten) {
  blatt({0, 0, 100, 860});
  auto& d = oeffnen(structural::AKDialog(), global::AKSystemaktiv, 860);
  d.SpeedButton6Click();
  for (int k = 0; k < 40; ++k) {
    d.Edit1 = std::to_string(10 + k);
    klick(d, pixel(0.5 + (k % 8) * 4, 1 + (k / 8) * 3, 1000));
    klick(d, pixel(2.5 + (k % 8) * 4, 1 + (k / 8) * 3, 1000));
  }
  ASSERT_EQ(d.Tabellenzeilen, 40);
  d.FormClose();
  auto& e = oeffnen(structural::AKDialog(), global::AKSystemaktiv, 860);
  ASSERT_EQ(e.Tabellenzeilen, 40);
  for (int k = 0; k < 40; ++k) EXPECT_EQ(e.Tabelle[size_t(k + 1)][5], std::to_string(10 + k));
}

// Past the undo depth the store renumbers its steps: "Schritt zurück" still
// stops at the walls that were there when the dialog opened.
TEST_F(Knotenmodultest, SchrittZurueckHaeltUeberDieUndotiefeHinaus) {
  global::Undotiefe = 10;
  blatt({1000, 500, 100, 860});
  auto& d = oeffnen(structural::AKDialog(), global::AKSystemaktiv, 860);
  d.SpeedButton6Click();
  klick(d, pixel(1, 1, 1000));
  klick(d, pixel(2, 1, 1000));
  klick(d, pixel(1, 2, 1000));
  klick(d, pixel(2, 2, 1000));
  d.FormClose();
  auto& e = oeffnen(structural::AKDialog(), global::AKSystemaktiv, 860);
  ASSERT_EQ(e.Tabellenzeilen, 2);
  e.SpeedButton6Click();
  for (int k = 0; k < 30; ++k) {
    klick(e, pixel(1 + k % 10, 3 + k / 10, 1000));
    klick(e, pixel(1.5 + k % 10, 3 + k / 10, 1000));
  }
  for (int k = 0; k < 60; ++k) e.SpeedButton25Click();
  EXPECT_GE(glieder("AK-System"), 2);
  // every step the store still keeps apart goes back: down to the base step
  // into which the oldest steps were merged
  EXPECT_EQ(core::Undoschritt, 1);
  EXPECT_FALSE(e.Schrittzuruecksichtbar);
}

// "System löschen" takes the layer with everything on it, and only it.
TEST_F(Knotenmodultest, SystemLoeschen) {
  blatt({1000, 500, 100, 860});
  global::Planteilname[2] = "Grundriss";
  global::Folienname[2][1] = "Wände";
  auto& d = oeffnen(structural::AKDialog(), global::AKSystemaktiv, 860);
  d.SpeedButton6Click();
  klick(d, pixel(1, 1, 1000));
  klick(d, pixel(6, 1, 1000));
  EXPECT_EQ(structural::Systemrahmen::ebenesuchen("AK-System"), 3);
  d.SpeedButton7Click();
  EXPECT_EQ(structural::Systemrahmen::ebenesuchen("AK-System"), 0);
  EXPECT_EQ(global::Planteilname[2], "Grundriss");
  EXPECT_FALSE(d.Exportaktiv);
  EXPECT_FALSE(d.Systemloeschensichtbar);
  EXPECT_EQ(d.Tabellenzeilen, 0);
  EXPECT_EQ(glieder("AK-System"), 0);
}

// A folder that cannot be written: a German message, no file and no
// leftover.
TEST_F(Knotenmodultest, NichtSchreibbarerOrdner) {
  blatt({1000, 500, 100, 860});
  auto& d = oeffnen(structural::AKDialog(), global::AKSystemaktiv, 860);
  d.SpeedButton6Click();
  klick(d, pixel(1, 1, 1000));
  klick(d, pixel(6, 1, 1000));
  // the target is a folder that holds a file: the rename cannot replace it
  std::filesystem::create_directories(ordner_ / "Ziel.s23");
  std::ofstream(ordner_ / "Ziel.s23" / "drin") << "x";
  dateiwahl.antwort = (ordner_ / "Ziel.s23").string();
  EXPECT_FALSE(d.Button1Click());
  dateiwahl.antwort = (ordner_ / "fehlt" / "X.s23").string();
  EXPECT_FALSE(d.Button1Click());
  ASSERT_EQ(meldungen.shown.size(), 2u);
  EXPECT_EQ(meldungen.shown[0].text, "\"" + (ordner_ / "Ziel.s23").string() + "\" ist ein Ordner und keine Datei.");
  EXPECT_EQ(meldungen.shown[1].text, "Die Datei \"" + (ordner_ / "fehlt" / "X.s23").string() +
                                         "\" kann nicht geschrieben werden. Der Ordner existiert nicht.");
  int eintraege = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(ordner_)) ++eintraege;
  EXPECT_EQ(eintraege, 1);
  EXPECT_TRUE(std::filesystem::is_directory(ordner_ / "Ziel.s23"));
}

// The thin-walled cross-section: millimetres, thickness in mm, no factor
// 100 in the area, material line "1".
TEST_F(Knotenmodultest, DuennwandigerQuerschnittDatei) {
  blatt({250, -40, 1, 860});
  auto& d = oeffnen(structural::DQDialog(), global::DQSystemaktiv, 860);
  d.Edit1 = "8";
  d.SpeedButton17Click();
  klick(d, pixel(0, 0, 1));
  klick(d, pixel(100, 0, 1));
  klick(d, pixel(100, 50, 1));
  ASSERT_EQ(d.Tabellenzeilen, 2);
  const std::string text = exportieren(d, "Q.C13");
  EXPECT_EQ(d.Exportdatei, (ordner_ / "Q.c13").string());
  EXPECT_EQ(dateiwahl.vorschlag, ordner_.string() + "/P1-Decke.c13");
  const std::string erwartet =
      crlf({"\"\",\"P1\",\"19.06.2019\"", "\"Decke\"", "\"\"", "3,2", "1", "0", "0", "2", "100", "0", "3", "100",
            "50", "0", "1", "2", "8", "100", "800", "1", "2", "3", "8", "50", "400"}) +
      schluss(1);
  EXPECT_EQ(text, erwartet);
  // the plate thickness field's limits
  d.Edit1 = "0,05";
  d.Edit1Exit();
  EXPECT_EQ(d.Edit1, "0,1");
  d.Edit1 = "?";
  d.Edit1Exit();
  EXPECT_EQ(d.Edit1, "10");
}

}  // namespace
}  // namespace kv::test
