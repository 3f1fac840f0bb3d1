#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/einstellungen.h"
#include "layers/ebenen.h"
#include "render/linienrenderer.h"
#include "core/schraffurnamen.h"
#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/texte.h"
#include "core/gruppieren.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "files/datenstrom.h"
#include "files/dokumentsaetze.h"
#include "files/ladeabbruch.h"
#include "files/zeichnungsdatei.h"
#include "core/ansichten.h"
#include "core/projektdaten.h"
#include "layers/drawing/zeichnungsinformationen.h"
#include "platform/benutzerdaten.h"
#include "platform/ereignisse.h"
#include "platform/messagebox.h"
#include "platform/sicherdatei.h"
#include "dokumentgrundstand.h"
#include "ganzeboegen.h"
#include "testzeichnung.h"

using namespace kv;
using namespace kv::files;
using namespace kv::global;

namespace {

// Clears everything the drawing file carries.
void dokumentleeren() {
  for (int e = 1; e <= 250; ++e) {
    Planteilname[e].clear();
    Planteilauswahl[e] = 0;
    Planteilmassstab[e] = 0;
    Folienmodus[e] = 0;
    Planteilfolie[e] = 0;
    Planteilschutz[e] = 0;
    // the sub-layers 1 .. 250 through plain pointers: the test is built
    // without optimisation and runs this for every cut of a file
    std::string* namen = Folienname[e].data();
    for (int f = 1; f <= 250; ++f)
      if (!namen[f].empty()) namen[f].clear();
    std::fill(Folienauswahl[e].data() + 1, Folienauswahl[e].data() + 251, uint8_t(0));
    std::fill(Folienschutz[e].data() + 1, Folienschutz[e].data() + 251, uint8_t(0));
  }
  for (auto& a : Ansichtsspeicher) a.clear();
  core::ansichtenloeschen();
  for (auto& z : core::Projektdaten.Zellen) z[1].clear();
  Blattanzahl = 0;
  Palettenfarben.fill(0);
  Planteileingeklappt.fill(0);
  Schriftfeldebene.fill(0);
  Planteileinheit.fill(0);
  FEoptionen = {};
  BQoptionen = {};
  LEoptionen = {};
  kv::files::bildtexturnamen.clear();
  Texturdaten.clear();
  core::bildschraffurnamen.clear();
  for (int k = 1; k <= 20; ++k) Linienstilnamen[k].clear();
  Linienmusternamen.fill("");
  Abschnittslaenge.fill(0);
  Zeichnungeinfuegen = 0;
  Ladefehler = Allesverwerfen = Folgendesverwerfen = 0;
  Nurplanteil = Nurfolie = 0;
  Notsicherungaktiv = 0;
  escgedrueckt = [] { return false; };
  ladenabbruchzeigen = nullptr;
}

// A drawing with a bit of everything in its document state.
void beispieldokument() {
  dokumentleeren();
  Zeichnungsbreite = 10000;
  Zeichnungshoehe = 10000;
  Layoutansicht = 1;
  Blattbreite = 420;
  Blatthoehe = 297;
  Stiftbreite.fill(0);
  for (int p = 1; p <= 24; ++p) Stiftbreite[p] = 0.1 * p;
  for (int p = 101; p <= 199; ++p) Stiftbreite[p] = 0.01 * p;
  Anzeigemodus = 2;
  Planteilname[1] = "Grundriss";
  Planteilname[2] = "Möbel";
  Planteilname[3] = "Text";
  Planteilauswahl[2] = 1;
  Planteilmassstab[2] = 50;
  Folienmodus[1] = 1;
  Planteilfolie[1] = 2;
  Folienname[1][1] = "Wände";
  Folienname[1][2] = "Türen";
  Folienauswahl[1][2] = 1;
  Folienname[2][1] = "Stühle";
  Folienname[3][1] = "Beschriftung";
  aktuellesPlanteil = 1;
  aktuelleFolie = 2;
  Masseinheit = 3;
  Einheitenfaktor = 0.001;
  Massstab = 50;
  Toleranzplusminus1 = 1;
  ZeichenR1 = 1;
  Gradzeichen1 = 1;
  Begrenzungsstift = 4;
  Masslinienueberstand = 1.5f;
  Masshilfslinienlaenge = -1;
  Masshilfslinienueberstand = 2.5f;
  Begrenzungsgroesse = 1.25f;
  Massymbolgroesse = 7;
  Masslinienstift = 2;
  Masstexthoehe = 3.5f;
  Massschriftart = "Arial";
  Waagerechtemasszahl = 1;
  core::freihandfelder.freihandart_radiogrp = 0;
  core::freihandfelder.faktor_val = 4;
  core::freihandfelder.ausl_val = 9;
  core::freihandfelder.ueb_val = 12.5;
  core::freihandfelder.CheckBox1 = false;
  Editfarbe = 0x123456;
  Heftrandlinks = 1;
  Kotensymbolgroesse = 5.5;
  // Two views, one free slot between them.
  for (int v : {1, 3}) {
    std::string daten(Ansichtsgroesse, '\0');
    const double zoom = 0.25 * v;
    std::memcpy(daten.data() + ansicht::Zoom, &zoom, 8);
    daten[ansicht::ebene(2)] = 1;
    daten[ansicht::folie(1, 2)] = 1;
    daten[ansicht::AktivesPlanteil] = 1;
    daten[ansicht::AktivesBlatt] = 2;
    daten[ansicht::Linienstile] = 0;
    Ansichtsspeicher[v] = daten;
    core::Ansichtsnamen[v] = "Ansicht " + std::to_string(v);
  }
  Blattanzahl = 2;
  Blattname[1] = "Blatt 1";
  Blattdaten[1] = {10, 20, 420, 297};
  Blattname[2] = "Detail";
  Blattdaten[2] = {500, 20, 210, 297};
  aktuellesBlatt = 2;
  core::Projektdaten.Zellen[0][1] = "Bauherr Müller";
  core::Projektdaten.Zellen[46][1] = "letzte Zeile";
  Planteilschutz[3] = 1;
  Folienschutz[1][2] = 1;
  Folienschutz[200][7] = 1;
  Palettenfarben[1] = 0xFF;
  Palettenfarben[44] = 0xABCDEF;
  Bezugspunktx = 12.5;
  Bezugspunkty = -3;
  Bezugspunktvorgabex = 1;
  Bezugspunktvorgabey = 2;
  Rasterwinkel = 15;
  Koordinatenwinkel = 30;
  Linienmusternamen[0] = "Strich";
  Linienstilbyte[1] = 7;
  Abschnittslaenge[1] = 2.5f;
  Linienstilflags[12][3] = 1;
  Linienmusternamen[39] = "Punkt";
  Linienmusterlaengen[31].summe = 8;
  Linienmusterlaengen[31].anzahl = 2;
  Linienstildaten[31][1] = 5;
  Linienstildaten[31][2] = 3;
  Linienstilbyte2[5] = 9;
  FEoptionen.a[0] = 1.5;
  FEoptionen.c = 7;
  FEoptionen.f = -2;
  Massstabstiftbyte = 3;
  BQoptionen[4] = 8;
  LEoptionen[1] = 0.75;
  Planteileingeklappt[2] = 1;
  Schriftfeldebene[3] = 1;
  Planteileinheit[2] = 5;
  Infogitter[1][0] = "Info";
  Infogitter[20][2] = "Ende";
  Makrovariablen[49] = "Position 1";
}

std::string erzeugen(const std::string& ziel = "test.kxz") {
  Dateischreiber s;
  zeichnungerzeugen(s, ziel);
  return s.daten();
}

void laden(const std::string& daten, const std::string& name = "test.kxz") { zeichnungladendaten(daten, name); }

// The drawing written, the document and the drawing emptied, the undo reset
// and the bytes read in again: what was written.
std::string gespeichertundgeoeffnet() {
  const std::string a = erzeugen();
  dokumentleeren();
  kv::test::leerezeichnung();
  core::undozuruecksetzen();
  laden(a);
  return a;
}

class Zeichnungsdatei : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Dokumentgrundstand dokument_;      // and the document state the example and the reads set
  kv::test::Globalsicherung anzeige_;          // and the display settings and undo depth the tests set
  void SetUp() override {
    anzeige_.sichern(Linienanzeige, Stiftanzeige, Markierfarbmodus, Undotiefe);
    kv::test::leerezeichnung();
    core::undozuruecksetzen();
    Undotiefe = 50;
    beispieldokument();
  }
  void TearDown() override {
    dokumentleeren();
    kv::test::leerezeichnung();
  }
  platform::MessageBoxRecorder meldungen;
};

// ------------------------------------------------------------ round trips

TEST_F(Zeichnungsdatei, DokumentZurueckGelesenGibtDieselbenBytes) {
  const std::string a = erzeugen();
  dokumentleeren();
  Blattbreite = Blatthoehe = 0;
  Stiftbreite.fill(0);
  laden(a);
  ASSERT_EQ(Ladefehler, 0);
  EXPECT_TRUE(meldungen.shown.empty());
  // A sample of what came back.
  EXPECT_EQ(Blattbreite, 420);
  EXPECT_EQ(Blattx, 5000 - 210);
  EXPECT_DOUBLE_EQ(Stiftbreite[7], 0.7);
  EXPECT_EQ(Planteilname[2], "Möbel");
  EXPECT_EQ(Folienname[1][2], "Türen");
  EXPECT_DOUBLE_EQ(Planteilmassstab[2], 50);
  EXPECT_EQ(aktuellesPlanteil, 1);
  EXPECT_EQ(aktuelleFolie, 2);
  // The views fill the slots in file order.
  EXPECT_EQ(core::Ansichtsnamen[2], "Ansicht 3");
  EXPECT_TRUE(core::Ansichtsnamen[3].empty());
  EXPECT_EQ(Blattname[2], "Detail");
  EXPECT_EQ(aktuellesBlatt, 2);
  EXPECT_EQ(core::Projektdaten.Zellen[0][1], "Bauherr Müller");
  EXPECT_EQ(Folienschutz[200][7], 1);
  EXPECT_EQ(Palettenfarben[44], 0xABCDEF);
  EXPECT_DOUBLE_EQ(Kotensymbolgroesse, 5.5);
  EXPECT_EQ(Abschnittslaenge[1], 2.5f);
  EXPECT_EQ(Infogitter[20][2], "Ende");
  EXPECT_EQ(core::freihandfelder.freihandart_radiogrp, 0);
  EXPECT_EQ(core::freihandfelder.ueb_val, 12.5);
  EXPECT_EQ(erzeugen(), a);
}

TEST_F(Zeichnungsdatei, VieleEbenenSchreibenAnsichtenVoll) {
  for (int e = 4; e <= 70; ++e) Planteilname[e] = "E" + std::to_string(e);
  Ansichtsspeicher[1][ansicht::ebene(70)] = 1;
  Ansichtsspeicher[1][63285] = 9;  // not interpreted, kept
  const std::string a = erzeugen();
  EXPECT_NE(a.find(std::string("4\x09" "Ansicht 1", 11)), std::string::npos);
  dokumentleeren();
  laden(a);
  EXPECT_EQ(Planteilname[70], "E70");
  EXPECT_EQ(Ansichtsspeicher[1][ansicht::ebene(70)], 1);
  EXPECT_EQ(erzeugen(), a);
}

TEST_F(Zeichnungsdatei, A11DateiTraegtMakrovariablen) {
  const std::string a = erzeugen("system.a11");
  EXPECT_EQ(erzeugen("system.kxz").size() + 1 + 60 + 10 + 3, a.size());  // "[", 60 lengths, the texts, sentinel
  dokumentleeren();
  laden(a, "system.A11");
  EXPECT_EQ(Makrovariablen[49], "Position 1");
  EXPECT_EQ(Makrovariablen[57], "3");  // an empty value takes its default
  EXPECT_EQ(Makrovariablen[100], "210");
}

TEST_F(Zeichnungsdatei, SpeichernUndLadenUeberDatei) {
  const auto ordner = std::filesystem::temp_directory_path() / "kv_zeichnungsdatei_test";
  std::filesystem::create_directories(ordner);
  const std::string datei = (ordner / "plan.kxz").string();
  core::SaveDialog1.FileName = datei;
  kv::files::zeichnungspeichern();
  EXPECT_TRUE(zeichnungsdateigueltig(datei));
  std::string vorher;
  ASSERT_TRUE(dateilesen(datei, vorher));
  dokumentleeren();
  zeichnungladen(datei);
  EXPECT_EQ(Ladefehler, 0);
  EXPECT_EQ(Planteilname[1], "Grundriss");
  // The preview is a 168 x 168 BMP on white.
  Dateileser l(vorher);
  l.ueberspringen(9 + 2 + 1 + 2 + 2 + 1 + 24 * 8);
  const int32_t laenge = l.i32();
  platform::Image bild;
  ASSERT_TRUE(bmpdekodieren(l.bytes(size_t(laenge)), bild));
  EXPECT_EQ(bild.width(), 168);
  EXPECT_EQ(bild.pixel(0, 0), 0xFFFFFFu);
  // A folder that does not exist: the message, nothing written.
  meldungen.shown.clear();
  core::SaveDialog1.FileName = (ordner / "fehlt" / "plan.kxz").string();
  kv::files::zeichnungspeichern();
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text, "Das Erstellen der Datei " + core::SaveDialog1.FileName +
                                         " ist fehlgeschlagen!\r\n\r\nDie Datei \"" + core::SaveDialog1.FileName +
                                         "\" kann nicht geschrieben werden. Der Ordner existiert nicht.");
  std::filesystem::remove_all(ordner);
}

// What saves killed midway left goes when the drawing is opened or saved:
// the temporary files of the writer's own form whose writer is gone, of the
// drawing and of its autosave copy (beside the drawing and in the autosave
// folder). A running save's file, a user's files named like the temporary
// files of older versions (however old) and another drawing's stay.
TEST_F(Zeichnungsdatei, LiegengebliebeneTempdateienGehenBeimOeffnenUndSpeichern) {
  namespace fs = std::filesystem;
  const fs::path ordner = fs::temp_directory_path() / ("kv_zeichnungsdatei_reste ä " + std::to_string(::getpid()));
  const fs::path kopien = ordner / "Kopien";
  fs::create_directories(kopien);
  Autosaveverzeichnis = 1;
  Autosavepfad = kopien.string();
  const std::string datei = (ordner / "plan.kxz").string();
  core::SaveDialog1.FileName = datei;
  kv::files::zeichnungspeichern();
  ASSERT_TRUE(zeichnungsdateigueltig(datei));
  const std::string tot = "kartevo-99999999-AbCdEfGhIjKl.tmp";  // no such process
  const std::string lebend = "kartevo-" + std::to_string(::getpid()) + "-LebendLebend.tmp";
  const std::vector<fs::path> bleiben = {
      ordner / "plan.kxz.tmp1",         ordner / "plan.kxz.tmp2026",         ordner / "plan.kxz.tmp20261217",
      ordner / "plan.kxz.tmp-kurz",     ordner / "plan.kxz.tmp-Dezember2026", ordner / "plan.kxz.bak",
      ordner / "plan_autosave.KXZ.tmp2026", kopien / "plan_autosave.KXZ.tmp1", ordner / ("plan.kxz." + tot + ".txt"),
      ordner / ("anderer.kxz." + tot),  kopien / ("anderer_autosave.KXZ." + tot)};
  // killed saves of the drawing and of its autosave copy, beside it and in the autosave folder
  const std::vector<fs::path> weg = {ordner / ("plan.kxz." + tot), ordner / ("plan_autosave.KXZ." + tot),
                                     kopien / ("plan_autosave.KXZ." + tot)};
  // saves at work meanwhile (another window, its autosave) hold the lock on their files
  const std::vector<fs::path> laufend = {ordner / ("plan.kxz." + lebend), ordner / ("plan_autosave.KXZ." + lebend)};
  const struct {
    const char* name;
    std::function<void()> befehl;
  } faelle[] = {
      {"öffnen", [&] { zeichnungladen(datei); }},
      {"speichern", [&] { kv::files::zeichnungspeichern(); }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    for (const fs::path& p : bleiben) {
      std::ofstream(p) << "eigen";
      fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    for (const fs::path& p : weg) std::ofstream(p) << std::string(100000, 'x');
    std::vector<int> sperren;
    for (const fs::path& p : laufend) {
      const int fd = ::open(p.c_str(), O_RDWR | O_CREAT, 0644);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::flock(fd, LOCK_EX), 0);
      sperren.push_back(fd);
    }
    core::SaveDialog1.FileName = datei;
    f.befehl();
    EXPECT_EQ(Ladefehler, 0);
    for (const fs::path& p : bleiben) {
      std::ifstream ein(p);
      const std::string text((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
      EXPECT_EQ(text, "eigen") << p;
    }
    for (const fs::path& p : weg) EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : laufend) EXPECT_TRUE(fs::exists(p)) << p;
    for (const int fd : sperren) ::close(fd);
    for (const fs::path& p : laufend) fs::remove(p);
  }
  EXPECT_TRUE(zeichnungsdateigueltig(datei));
  fs::remove_all(ordner);
}

// The hatch definitions a drawing carries: saved from where the hatch lookup
// finds them (the shipped hatch in the program folder, the drawing's own in
// the user's), and written on loading into the user's folder, where the
// lookup finds them, whatever the working folder is.
TEST_F(Zeichnungsdatei, SchraffurdefinitionenUnabhaengigVomArbeitsordner) {
  const auto basis = std::filesystem::temp_directory_path() / ("kv_schraffur seitendatei ä " + std::to_string(::getpid()));
  std::filesystem::remove_all(basis);
  const auto programm = basis / "Programm", benutzer = basis / "Benutzer", anderswo = basis / "anderswo";
  for (const auto& o : {programm / "Schraffuren" / "Standard", benutzer / "Schraffuren" / "Zeichnung", anderswo})
    std::filesystem::create_directories(o);
  kv::test::Globalsicherung pfade;
  pfade.sichern(Schraffurpfad, Zeichnungsschraffurpfad, Schraffurkennung);
  const platform::UserData vorher = platform::userData();
  const auto arbeitsordner = std::filesystem::current_path();
  platform::userData() = platform::UserData(programm.string(), benutzer.string());
  std::filesystem::current_path(anderswo);
  Schraffurpfad = "Schraffuren/Standard/";
  Zeichnungsschraffurpfad = "Schraffuren/Zeichnung/";
  Schraffurkennung = "10000001";
  const std::string beton = "Beton-Definition 45 1.5", eigen = "Eigene Definition 0 3 30 2";
  ASSERT_TRUE(platform::dateisicherschreiben((programm / "Schraffuren/Standard/Beton()10000001.KSC").string(), beton));
  ASSERT_TRUE(platform::dateisicherschreiben((benutzer / "Schraffuren/Zeichnung/Eigen()77.KSC").string(), eigen));
  core::bildschraffurnamen = {"Beton()10000001", "Eigen()77"};

  Dateischreiber s;
  zeichnungerzeugen(s, "plan.kxz");
  const std::string bytes = s.daten();
  EXPECT_NE(bytes.find(beton), std::string::npos);
  EXPECT_NE(bytes.find(eigen), std::string::npos);

  // loaded where neither is at hand: the drawing's own comes back to the
  // user's folder, nothing goes to the working folder
  std::filesystem::remove_all(benutzer);
  std::filesystem::remove_all(programm);
  dokumentleeren();
  zeichnungladendaten(bytes, "plan.kxz");
  EXPECT_EQ(Ladefehler, 0);
  std::string gelesen;
  EXPECT_TRUE(dateilesen((benutzer / "Schraffuren/Zeichnung/Eigen()77.KSC").string(), gelesen));
  EXPECT_EQ(gelesen, eigen);
  EXPECT_EQ(platform::userData().readPath("Schraffuren/Zeichnung/Eigen()77.KSC"),
            (benutzer / "Schraffuren/Zeichnung/Eigen()77.KSC").string());
  EXPECT_TRUE(dateilesen((benutzer / "Schraffuren/Standard/Beton()10000001.KSC").string(), gelesen));
  EXPECT_EQ(gelesen, beton);
  EXPECT_TRUE(std::filesystem::is_empty(anderswo));

  std::filesystem::current_path(arbeitsordner);
  platform::userData() = vorher;
  std::filesystem::remove_all(basis);
}

// The emergency copy goes to the disk piece by piece while it is assembled:
// the file holds the same bytes as the whole assembly in memory, over many
// pieces; a folder that does not exist gives the message and no file.
TEST_F(Zeichnungsdatei, NotsicherungStueckweiseMitDenselbenBytes) {
  core::Undoschritt = 1;
  for (int32_t k = 0; k < 30000; ++k) {  // some 1,2 MB: several pieces
    core::linieanlegen(k % 5, 0, k * 0.5, -k, k + 3.25, 7, 0);
    core::setzeerstellstempel(core::Objektanzahl, 1);
  }
  const auto ordner = std::filesystem::temp_directory_path() / "kv_notsicherung_stueckweise";
  std::filesystem::create_directories(ordner);
  Notsicherungaktiv = 1;
  const std::string soll = erzeugen();
  ASSERT_GT(soll.size(), 4 * Dateischreiber::Abgabestueck);
  const std::string datei = (ordner / "Notsicherung.kxz").string();
  core::SaveDialog1.FileName = datei;
  kv::files::zeichnungspeichern();
  std::string ist;
  ASSERT_TRUE(dateilesen(datei, ist));
  EXPECT_TRUE(ist == soll) << "the emergency copy differs from the assembly";
  EXPECT_TRUE(meldungen.shown.empty());
  core::SaveDialog1.FileName = (ordner / "fehlt" / "Notsicherung.kxz").string();
  kv::files::zeichnungspeichern();
  Notsicherungaktiv = 0;
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text, "Das Erstellen der Datei " + core::SaveDialog1.FileName +
                                         " ist fehlgeschlagen!\r\n\r\nDie Datei \"" + core::SaveDialog1.FileName +
                                         "\" kann nicht geschrieben werden. Der Ordner existiert nicht.");
  EXPECT_FALSE(std::filesystem::exists(ordner / "fehlt"));
  std::filesystem::remove_all(ordner);
}

// ------------------------------------------------------------ objects and state records

// Bytes of the object section: behind the document records, before "Z".
std::string objektteil(const std::string& mit, const std::string& ohne) {
  return mit.substr(ohne.size() - 2, mit.size() - ohne.size());
}

TEST_F(Zeichnungsdatei, ZustandssaetzeNurBeiAenderung) {
  const std::string leer = erzeugen();
  core::Undoschritt = 1;
  Zeichenstift = 3;
  Zeichenlinienstil = 150;
  Zeichenfarbe = 0x0000FF;
  aktuellesPlanteil = 2;
  aktuelleFolie = 1;
  for (int k = 0; k < 2; ++k) {
    core::linieanlegen(0xFF, 0, k, 0, k + 1, 1, 0);
    core::setzeerstellstempel(core::Objektanzahl, 1);
  }
  const std::string teil = objektteil(erzeugen(), leer);
  Dateischreiber e;
  e.byte('C');
  e.i32(0xFF);
  e.byte('-');
  e.i32(0);
  e.byte(0);
  e.satzende();
  e.byte('H');
  e.byte(2);
  e.byte('E');
  e.byte(1);
  e.byte('P');
  e.s8(3);
  e.byte('s');
  e.i16(150);
  ASSERT_GE(teil.size(), e.groesse());
  EXPECT_EQ(teil.substr(0, e.groesse()), e.daten());
  // The second line with the same attributes brings no state record.
  EXPECT_EQ(teil.find("C\xFF", 1), std::string::npos);
}

TEST_F(Zeichnungsdatei, NurLebendeEintraegeAusserBeiDerNotsicherung) {
  const std::string leer = erzeugen();
  core::Undoschritt = 1;
  core::linieanlegen(0x11, 0, 0, 0, 1, 1, 0);
  core::setzeerstellstempel(core::Objektanzahl, 2);  // undone
  EXPECT_EQ(erzeugen().size(), leer.size());
  Notsicherungaktiv = 1;
  const std::string ohne = erzeugen();
  core::Undoschritt = 0;  // the emergency save at step 0 takes every entry
  const std::string mit = erzeugen();
  ASSERT_GT(mit.size(), ohne.size());
  EXPECT_EQ(objektteil(mit, ohne).substr(0, 5), std::string("C\x11\0\0\0", 5));
}

TEST_F(Zeichnungsdatei, NurAktuelleEbeneLaesstDokumentsaetzeWeg) {
  Nurplanteil = 1;
  aktuellesPlanteil = 2;
  const std::string a = erzeugen();
  dokumentleeren();
  laden(a);
  EXPECT_EQ(Planteilname[1], "Möbel");  // the active layer as the file's first
  EXPECT_TRUE(Planteilname[2].empty());
  EXPECT_TRUE(core::Ansichtsnamen[1].empty());
  EXPECT_EQ(Blattanzahl, 0);
}

// A small drawing of several kinds inside a group, created in step 1.
void objekteanlegen() {
  core::Undoschritt = 1;
  auto stempel = [] { core::setzeerstellstempel(core::Objektanzahl, 1); };
  Rahmenlinks = 0, Rahmenunten = 0, Rahmenrechts = 50, Rahmenoben = 50;
  neuerGruppenname = "Tisch";
  core::gruppenanfanganfuegen();
  stempel();
  Zeichenstift = 2;
  core::linieanlegen(0xFF, 0, 1, 2, 3, 4, 0);
  stempel();
  Zeichenlinienstil = 150;
  core::bogenanlegen(0xFF00, 0, 10, 10, 3, 2, 0, 270, 15, 0);
  stempel();
  for (int p = 1; p <= 4; ++p) {
    core::Punktx[p] = p;
    core::Punkty[p] = p % 2;
  }
  core::Punktanzahl = 4;
  aktuellesPlanteil = 2;
  core::polygonanlegen(0xFF0000, 0);
  stempel();
  aktuellesPlanteil = 1;
  core::gruppenendeanfuegen();
  stempel();
  core::gruppengrenzenvomende(core::Objektanzahl);  // the frame the reader computes again
  Textzeilen[1] = "Grüße";
  Textformate[1] = "00000";
  core::textanlegen("Arial", 1, 5, 5, 20, 3.5f, 0, 0, 0, 0xFFFFFF, 0, 0, 0, 100);
  stempel();
}

TEST_F(Zeichnungsdatei, ObjekteZurueckGelesenGebenDieselbenBytes) {
  objekteanlegen();
  const int32_t anzahl = core::Objektanzahl;
  const std::string a = gespeichertundgeoeffnet();
  EXPECT_EQ(Ladefehler, 0);
  EXPECT_TRUE(meldungen.shown.empty());
  ASSERT_EQ(core::Objektanzahl, anzahl);
  EXPECT_EQ(core::Objektart[1], core::artGruppenanfang);
  EXPECT_EQ(core::holeebene(4), 2);
  EXPECT_EQ(core::holelinienart(3), 150);
  const std::string b = erzeugen();
  EXPECT_EQ(b.size(), a.size());
  size_t k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  auto hex = [](const std::string& t, size_t von) {
    std::string h;
    for (size_t j = von; j < std::min(t.size(), von + 24); ++j) {
      char b[4];
      std::snprintf(b, sizeof b, "%02x ", uint8_t(t[j]));
      h += b;
    }
    return h;
  };
  EXPECT_EQ(k, a.size()) << "first difference at " << k << " of " << a.size() << "\n" << hex(a, k - 8) << "\n"
                         << hex(b, k - 8);
}

// Whole circles and ellipses from any start come back whole from a drawing
// saved and opened, their start and sweep kept, also where the end was
// stored a float step beside start + 360; arcs near a turn keep their angles.
TEST_F(Zeichnungsdatei, GanzeBoegenBleibenGanz) {
  core::Undoschritt = 1;
  test::ganzeboegenanlegen([](double x, double y, double rx, double ry) {
    core::bogenanlegen(0x40, 0, core::pixelx(x), core::pixely(y), core::pixellaenge(rx), core::pixellaenge(ry), 0, 90,
                       0, 0);
    core::setzeerstellstempel(core::Objektanzahl, 1);
  });
  gespeichertundgeoeffnet();
  EXPECT_EQ(Ladefehler, 0);
  test::ganzeboegenpruefen(1, "gespeichert und geöffnet");
}

// A file of many megabytes gives the pages of the entries read back to the
// system while it opens: every entry must still come back as written, also
// past a damaged entry after the pages before it went back.
TEST_F(Zeichnungsdatei, GrosseDateiKommtGanzZurueck) {
  core::Undoschritt = 1;
  const std::string ohne = erzeugen();
  const int32_t n = 400000;  // some 14 MB of line records
  for (int32_t k = 0; k < n; ++k) {
    core::linieanlegen(k % 7, 0, k * 0.25, 1000.0 - k, k + 10.5, k * 0.5, 0);
    core::setzeerstellstempel(core::Objektanzahl, 1);
  }
  const std::string a = erzeugen();
  ASSERT_GT(a.size(), size_t(12) << 20);
  // the line records, one after the other, all of one length after a state
  // record the first one brings
  const size_t ende = ohne.size() - 2 + objektteil(a, ohne).size(), satz = objektteil(a, ohne).size() / size_t(n);
  ASSERT_LT(objektteil(a, ohne).size() - satz * size_t(n), satz);
  const auto ordner = std::filesystem::temp_directory_path() / "kv_grossedatei_test";
  std::filesystem::create_directories(ordner);
  const std::string datei = (ordner / "gross.kxz").string();
  auto oeffnen = [&](const std::string& bytes) {
    EXPECT_TRUE(platform::dateisicherschreiben(datei, bytes));
    dokumentleeren();
    kv::test::leerezeichnung();
    core::undozuruecksetzen();
    zeichnungladen(datei);
    EXPECT_EQ(Ladefehler, 0);
  };
  oeffnen(a);
  EXPECT_EQ(core::Objektanzahl, n);
  EXPECT_TRUE(erzeugen() == a) << "the drawing written again differs from the file";
  // A record near the end, far behind the pages given back, gets a tag of
  // no record: it alone is skipped, the records after it come back.
  const size_t stelle = ende - 1000 * satz;
  std::string b = a;
  b[stelle] = char(1);
  oeffnen(b);
  EXPECT_EQ(ladebericht().uebersprungen, 1);
  EXPECT_EQ(core::Objektanzahl, n - 1);
  std::string ohnesatz = a;
  ohnesatz.erase(stelle, satz);
  EXPECT_TRUE(erzeugen() == ohnesatz) << "the records around the damaged one differ";
  meldungen.shown.clear();
  std::filesystem::remove_all(ordner);
}

// What the writer writes comes back when the file opens: lines far out of the
// sheet (survey coordinates) and point lists as long as the store holds them.
TEST_F(Zeichnungsdatei, FerneLinienUndLangePunktlistenKommenGanzZurueck) {
  core::Undoschritt = 1;
  auto stempel = [] { core::setzeerstellstempel(core::Objektanzahl, 1); };
  const double fern[][4] = {{0, 2e7, 1e9, -3e7}, {-1.5e8, 5, 3, 9999999.5}, {12, 34, 56, 78}};
  for (const auto& l : fern) {
    core::linieanlegen(0xFF, 0, 0, 0, 1, 1, 0);
    core::setzelinie(core::Objektanzahl, l[0], l[1], l[2], l[3]);  // world values as they stand
    stempel();
  }
  constexpr int32_t n = core::Punktpuffergroesse;  // 32768
  for (int32_t k = 1; k <= n; ++k) {
    core::Punktx[size_t(k)] = k;
    core::Punkty[size_t(k)] = (k * 7919) % 1000;
  }
  core::Punktanzahl = 3;
  core::polygonanlegen(0xFF0000, 0);
  stempel();
  const int32_t polygon = core::Objektanzahl;
  core::setzepolygonpunkte(polygon, n);
  core::Punktanzahl = 3;
  core::splineanlegen(0xFF00, 0);
  stempel();
  core::setzepolygonpunkte(core::Objektanzahl, n);
  ASSERT_EQ(core::holepolygonpunkte(polygon), n);

  const std::string a = gespeichertundgeoeffnet();
  EXPECT_EQ(Ladefehler, 0);
  ASSERT_EQ(core::Objektanzahl, 5);
  for (int32_t i = 1; i <= 3; ++i) {
    double x1, y1, x2, y2;
    core::holelinie(i, x1, y1, x2, y2);
    EXPECT_EQ(x1, fern[i - 1][0]);
    EXPECT_EQ(y1, fern[i - 1][1]);
    EXPECT_EQ(x2, fern[i - 1][2]);
    EXPECT_EQ(y2, fern[i - 1][3]);
  }
  for (int32_t i : {4, 5}) {
    ASSERT_EQ(core::holepolygonpunkte(i), n) << i;
    EXPECT_EQ(core::Punktx[size_t(n)], n);
    EXPECT_EQ(core::Punkty[size_t(n)], (n * 7919) % 1000);
  }
  EXPECT_EQ(erzeugen(), a);
}

// FNV-1a over the bytes: a short fingerprint of a whole file.
uint64_t fingerabdruck(std::string_view b) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : b) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

// The file of a drawing with a bit of everything, preview included, byte for
// byte as the program has always written it (size and fingerprint of those
// bytes).
TEST_F(Zeichnungsdatei, BytesWieBisher) {
  // The drawing the fingerprint was taken of is built and saved in a view at
  // zoom 1, origin 0, where only "Möbel" has a scale of its own.
  Zoomfaktor = 1;
  Bildursprungx = Bildursprungy = 0;
  Planteilmassstab.fill(0);
  Planteilmassstab[2] = 50;
  // line style flags other tests leave behind
  for (auto& z : Linienstilflags) z.fill(0);
  Linienstilflags[12][3] = 1;
  // and the preview drawn as it was then: lines and pens as a fresh start
  // has them, marked objects in red
  Linienanzeige = 0;
  Stiftanzeige = 0;
  Markierfarbmodus = 0;
  objekteanlegen();
  const std::string a = erzeugen();
  EXPECT_EQ(a.size(), 166054u);
  EXPECT_EQ(fingerabdruck(a), 15968340574026423564ull);
}

TEST_F(Zeichnungsdatei, OffeneGruppenWerdenRepariert) {
  Notsicherungaktiv = 1;
  const std::string a = erzeugen();
  Notsicherungaktiv = 0;
  Dateischreiber g;
  for (int k = 0; k < 2; ++k) {
    g.byte('G');
    for (int j = 0; j < 4; ++j) g.f64(j);
    g.text("offen");
    g.satzende();
    g.byte('L');
    for (int j = 0; j < 4; ++j) g.f64(j);
    g.satzende();
  }
  g.byte('Z');
  const std::string daten = a.substr(0, a.size() - 2) + g.daten();
  laden(daten);
  ASSERT_EQ(meldungen.shown.size(), 2u);
  EXPECT_EQ(meldungen.shown[0].text, "Es sind defekte Gruppen enthalten!\rAnzahl: 2");
  EXPECT_EQ(meldungen.shown[1].text, "Es wird versucht, die Zeichnung zu reparieren!");
  EXPECT_EQ(Ladefehler, 0);
  ASSERT_EQ(core::Objektanzahl, 6);
  EXPECT_EQ(core::Objektart[5], core::artGruppenende);
  EXPECT_EQ(core::Objektart[6], core::artGruppenende);
  // An ".A11" drawing takes the objects without the group brackets.
  meldungen.shown.clear();
  kv::test::leerezeichnung();
  core::undozuruecksetzen();
  laden(daten, "system.a11");
  EXPECT_TRUE(meldungen.shown.empty());
  EXPECT_EQ(core::Objektanzahl, 2);
  EXPECT_EQ(core::Objektart[1], core::artLinie);
}

// ------------------------------------------------------------ older files

// A hand-built file: header up to the pens, then what `rest` adds.
struct Handdatei {
  Dateischreiber w;
  explicit Handdatei(const std::string& magie, int version = -1, bool layout = true) {
    w.byte(uint8_t(magie.size()));
    w.bytes(magie);
    w.nullen(2);
    if (version >= 0) w.u16(uint16_t(version));
    if (layout) w.byte(0);
    w.u16(210);
    w.u16(297);
    w.byte(2);
    w.f64(0.25);
    w.f64(0.5);
  }
  void ebenen(bool sentinel) {
    w.byte(1);
    w.text("Alt");
    w.byte(1);
    w.f64(0);
    w.byte(0);
    w.byte(1);
    w.text("LE-Bewehrungspunkte");
    w.byte(1);
    w.byte(0);
    w.byte(0);
    w.byte(1);
    w.byte(1);
    if (sentinel) w.satzende();
  }
  void einstellungen(bool stil, bool sentinel, bool v8 = false) {
    w.byte(1);
    w.f64(1);
    w.nullen(3);
    w.f64(100);
    w.nullen(2);
    w.nullen(6);
    if (stil) {
      w.byte(1);
      for (int k = 0; k < 4; ++k) w.f32(1);
      w.f64(3);
      w.byte(1);
      w.f32(2.5f);
      w.text("Courier");
      if (v8) w.byte(1);
    }
    if (sentinel) w.satzende();
  }
};

TEST_F(Zeichnungsdatei, AeltereMagienWerdenGelesen) {
  struct Fall {
    const char* magie;
    int version;
    bool layout, vorschau, freihand, stil, sentinel;
  };
  const Fall faelle[] = {
      {"Vorlix", -1, false, true, false, false, false}, {"vOrlix", -1, true, false, false, false, false},
      {"vO1.01", -1, true, false, false, true, false},  {"vO1.02", 0, true, false, false, true, false},
      {"KW1.00", 3, true, true, true, true, true},       {"ZEI.01", 11, true, true, true, true, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.magie);
    dokumentleeren();
    Handdatei d(f.magie, f.version, f.layout);
    if (f.vorschau) d.w.satzende();
    if (f.freihand) {
      d.w.nullen(1 + 4 + 4 + 8 + 1);
      d.w.satzende();
    }
    d.ebenen(f.sentinel);
    d.einstellungen(f.stil, f.sentinel, f.version > 7);
    d.w.byte('C');
    d.w.i32(0x00FF00);
    d.w.byte('Z');
    laden(d.w.daten());
    EXPECT_EQ(Ladefehler, 0);
    EXPECT_TRUE(meldungen.shown.empty());
    EXPECT_EQ(Blatthoehe, 297);
    EXPECT_DOUBLE_EQ(Stiftbreite[2], 0.5);
    EXPECT_EQ(Planteilname[1], "Alt");
    EXPECT_EQ(Folienname[1][1], "LE-Lager");
    EXPECT_DOUBLE_EQ(Massstab, 100);
    if (f.stil) EXPECT_EQ(Massschriftart, "Courier");  // the drawing's dimension style stays
  }
}

TEST_F(Zeichnungsdatei, LinienstileAelterVersionenWerdenUmnummeriert) {
  struct Fall {
    const char* magie;
    uint16_t version;
    int16_t gelesen, erwartet;
  };
  const Fall faelle[] = {
      {"ZEI.01", 11, 150, 150}, {"ZEI.01", 8, 150, 50},  {"ZEI.01", 5, 20, 79},
      {"ZEI.01", 5, -20, -79},  {"ZEI.01", 5, 32, -9},  {"KW1.00", 2, 95, 95},   {"KW1.00", 1, 95, -5},
      {"ZEI.01", 8, 99, 27},    {"KW1.00", 2, 99, 127},
  };
  for (const Fall& f : faelle) {
    Ladezustand z;
    z.magie = f.magie;
    z.version = f.version;
    if (std::string(f.magie) == "KW1.00" && f.version == 2) {
      z.version = 1;
      z.kw2 = true;
    }
    EXPECT_EQ(linienstilumnummerieren(f.gelesen, z), f.erwartet) << f.magie << " " << f.version << " " << f.gelesen;
  }
}

// ------------------------------------------------------------ damaged and hostile files

TEST_F(Zeichnungsdatei, FremdeMagieAendertNichts) {
  for (const std::string daten : {std::string("\x06ZEI.02\0\0", 9), std::string("\x06ZEI"), std::string(),
                                  std::string("\x09ZEI.01xyz", 10)}) {
    meldungen.shown.clear();
    beispieldokument();
    laden(daten);
    EXPECT_EQ(Ladefehler, 1);
    EXPECT_EQ(Allesverwerfen, 1);
    ASSERT_EQ(meldungen.shown.size(), 1u);
    EXPECT_EQ(meldungen.shown[0].text, "Datei enthält keine gültige Zeichnung oder ist defekt!");
    EXPECT_EQ(Planteilname[2], "Möbel");
    EXPECT_EQ(core::Ansichtsnamen[1], "Ansicht 1");
  }
}

TEST_F(Zeichnungsdatei, MagieMitBeliebigenLetztenBytes) {
  std::string a = erzeugen();
  a[7] = 'x';
  a[8] = char(0xFF);
  dokumentleeren();
  laden(a);
  EXPECT_EQ(Ladefehler, 0);
  EXPECT_EQ(Planteilname[1], "Grundriss");
}

TEST_F(Zeichnungsdatei, AbgeschnittenAnJederStelle) {
  core::Undoschritt = 1;
  core::linieanlegen(0xFF, 0, 0, 0, 1, 1, 0);
  core::setzeerstellstempel(core::Objektanzahl, 1);
  Notsicherungaktiv = 1;  // no preview: a small file
  const std::string a = erzeugen();
  Notsicherungaktiv = 0;
  for (size_t n = 0; n <= a.size(); n += (n < 2000 ? 1 : 97)) {
    dokumentleeren();
    kv::test::leerezeichnung();
    laden(a.substr(0, n));
    ASSERT_EQ(Dateivorgang, 0);
    ASSERT_EQ(Ladevorgang, 0);
  }
}

TEST_F(Zeichnungsdatei, LuegendeAnzahlenUndFehlendeSentinel) {
  Notsicherungaktiv = 1;
  const std::string a = erzeugen();
  Notsicherungaktiv = 0;
  const size_t z = a.size() - 2;  // "Z" and the empty printer name
  struct Fall {
    const char* name;
    std::string satz;
  };
  Dateischreiber blatt;  // sheets: a count far beyond the bytes
  blatt.byte('u');
  blatt.i32(0x7FFFFFFF);
  blatt.satzende();
  Dateischreiber textur;  // a picture longer than the file
  textur.byte('X');
  textur.text("a.png");
  textur.i32(1 << 30);
  textur.satzende();
  Dateischreiber schraffur;  // a hatch over the limit
  schraffur.byte('=');
  schraffur.text("S");
  schraffur.i32(40000);
  schraffur.satzende();
  Dateischreiber ohnesentinel;  // "&" without its sentinel
  ohnesentinel.byte('&');
  ohnesentinel.i32(0x777777);
  ohnesentinel.byte(0);
  ohnesentinel.f64(9);
  Dateischreiber unbekannt;  // a tag outside the format, then its sentinel
  unbekannt.byte('!');
  unbekannt.bytes("xyz");
  unbekannt.satzende();
  Dateischreiber danach;  // sound records; the last must still be read
  for (double v : {1.0, 42.0}) {
    danach.byte(']');
    danach.f64(v);
    danach.f64(0);
    danach.f64(0);
    danach.satzende();
  }
  for (const auto* satz : {&blatt, &textur, &schraffur, &ohnesentinel, &unbekannt}) {
    meldungen.shown.clear();
    dokumentleeren();
    std::string daten = a.substr(0, z) + satz->daten() + danach.daten() + "Z";
    laden(daten);
    EXPECT_EQ(Ladefehler, 0);
    EXPECT_TRUE(meldungen.shown.empty());
    EXPECT_EQ(Planteilname[1], "Grundriss");
    EXPECT_EQ(Blattanzahl, 2);
    EXPECT_DOUBLE_EQ(LEoptionen[0], 42);
    EXPECT_NE(Editfarbe, 0x777777);
    EXPECT_TRUE(kv::files::bildtexturnamen.empty());
  }
  // Without "Z" the load takes what is there.
  dokumentleeren();
  laden(a.substr(0, z));
  EXPECT_EQ(Ladefehler, 0);
  EXPECT_EQ(Planteilname[1], "Grundriss");
}

// Files whose layer block or "H" and "E" records name layer or sub-layer 251
// to 255, beyond the 250 entries of the tables: the first two in the layer
// block's active layer and sub-layer, the other two in "E" (and "H").
TEST_F(Zeichnungsdatei, EbenennummernJenseitsDerTabellen) {
  const std::string vorlix(
      "\x06VorlixZ)\x01\x18\x00\x00\x10\x00\x00\x00\x8a\x8a\x8a?\x00\x00\x00\x00\x00\x00{|}"
      "G\x00\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x00\x00\x00\x00\x00@\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x00\x00\x00\x00\x00\x00\x00{|}C\xff\x00\x00\x00-\x00\x00\x00\x00\x00xyzP\x02S\x01",
      88);
  const std::string ende("\x01\x00\x00\x00\x03\x40\x00\x00\x00\x00\x00\x00\x59\x4c\x00\x7c\x00\x00", 18);
  const std::string dateien[] = {
      std::string("\x06vOrlix\x00\x00\x00\x00\x2f\x00\x2f\x00\x2f\x00\xff\x00\x2f", 20),
      std::string("\x06vOrlix\x00\x00\x00\x00\x2f\x00\x2f\x00\x2f\x00\x01\xff\x2f", 20),
      vorlix + std::string("H\x02" "E\xff", 4) + ende,
      vorlix + std::string("H\xff" "E\xff", 4) + ende,
  };
  for (const std::string& daten : dateien) {
    dokumentleeren();
    kv::test::leerezeichnung(3, 4);
    laden(daten);
    EXPECT_EQ(Dateivorgang, 0);
    EXPECT_EQ(aktuellesPlanteil, 1);
    EXPECT_EQ(aktuelleFolie, 1);
  }

  // Objects after such records land on layer 1 and sub-layer 1.
  beispieldokument();
  Notsicherungaktiv = 1;
  const std::string a = erzeugen();
  Notsicherungaktiv = 0;
  struct Fall {
    uint8_t ebene, folie, ebenejetzt, foliejetzt;
  };
  const Fall faelle[] = {{3, 1, 3, 1}, {255, 255, 1, 1}, {1, 251, 1, 1}, {251, 2, 1, 2}, {0, 0, 1, 1}};
  for (const Fall& f : faelle) {
    dokumentleeren();
    kv::test::leerezeichnung();
    Dateischreiber d;
    d.byte('H');
    d.byte(f.ebene);
    d.byte('E');
    d.byte(f.folie);
    d.byte('L');
    for (int j = 0; j < 4; ++j) d.f64(j);
    d.satzende();
    d.byte('Z');
    laden(a.substr(0, a.size() - 2) + d.daten());
    ASSERT_EQ(core::Objektanzahl, 1);
    EXPECT_EQ(core::holeebene(1), f.ebenejetzt) << int(f.ebene);
    EXPECT_EQ(core::holeunterebene(1), f.foliejetzt) << int(f.folie);
  }
}

TEST_F(Zeichnungsdatei, StiftbreitenAusserhalbEineMeldung) {
  Stiftbreite[3] = 12.5;
  Stiftbreite[4] = -1;
  const std::string a = erzeugen();
  laden(a);
  EXPECT_DOUBLE_EQ(Stiftbreite[3], 1.0);
  EXPECT_DOUBLE_EQ(Stiftbreite[4], 1.0);
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text,
            "Es gab Probleme beim Laden der Stiftbreiten.\rBitte Überprüfen Sie diese unter Optionen/Stiftbreiten.");
}

TEST_F(Zeichnungsdatei, KleineSaetze) {
  Notsicherungaktiv = 1;
  const std::string a = erzeugen();
  Notsicherungaktiv = 0;
  const std::string kopf = a.substr(0, a.size() - 2);
  // "N" with a byte other than 0 or 1 is one byte long; "Z" may end the file.
  Dateischreiber n;
  n.byte('N');
  n.byte(']');
  n.f64(7);
  n.f64(0);
  n.f64(0);
  n.satzende();
  n.byte('Z');
  laden(kopf + n.daten());
  EXPECT_EQ(Ladefehler, 0);
  EXPECT_DOUBLE_EQ(LEoptionen[0], 7);
  // "6" without its third value.
  Dateischreiber s;
  s.byte('6');
  s.f64(2);
  s.byte(1);
  s.byte('Z');
  laden(kopf + s.daten());
  EXPECT_EQ(Ladefehler, 0);
  EXPECT_DOUBLE_EQ(Kotensymbolgroesse, 5.5);  // from the "&" record
}

TEST_F(Zeichnungsdatei, EinfuegenHaengtEbenenAn) {
  const std::string a = erzeugen();
  for (int e = 1; e <= 5; ++e) Planteilname[e] = "Vorhanden " + std::to_string(e);
  core::Ansichtsnamen[1] = "Eigene";
  Bezugspunktx = 77;
  Stiftbreite[3] = 0.6;
  Zeichnungeinfuegen = 1;
  laden(a);
  Zeichnungeinfuegen = 0;
  EXPECT_EQ(Layeranzahl, 5);
  EXPECT_EQ(Planteilname[5], "Vorhanden 5");
  EXPECT_EQ(Planteilname[6], "Grundriss");
  EXPECT_EQ(Planteilname[8], "Text");
  EXPECT_EQ(Folienname[6][2], "Türen");
  EXPECT_EQ(core::Ansichtsnamen[1], "Eigene");
  EXPECT_DOUBLE_EQ(Bezugspunktx, 77);
  EXPECT_DOUBLE_EQ(Stiftbreite[3], 0.6);
  EXPECT_EQ(Planteilschutz[8], 1);
}

// The example drawing followed by 500 short entries before its end: long
// enough for the load to take many progress steps.
std::string langezeichnung() {
  Notsicherungaktiv = 1;
  const std::string a = erzeugen();
  Notsicherungaktiv = 0;
  std::string daten = a.substr(0, a.size() - 2);
  for (int k = 0; k < 500; ++k) daten += std::string("C\x01\x00\x00\x00", 5);
  daten += "Z";
  return daten;
}

// The question whether to stop the load, counted in `gefragt` and answered
// "Weiterladen".
std::function<void()> weiterladen(int& gefragt) {
  return [&gefragt] {
    ++gefragt;
    TLadenabbruch().Button2Click();  // "Weiterladen"
  };
}

TEST_F(Zeichnungsdatei, EscFragtUndHaeltAn) {
  const std::string daten = langezeichnung();
  int gefragt = 0;
  escgedrueckt = [] { return true; };
  ladenabbruchzeigen = weiterladen(gefragt);
  laden(daten);
  EXPECT_GT(gefragt, 1);  // asked again at the next step
  EXPECT_EQ(Ladefehler, 0);
  EXPECT_FALSE(ladebericht().abgebrochen);  // read to its end
  gefragt = 0;
  ladenabbruchzeigen = [&] {
    ++gefragt;
    TLadenabbruch().Button3Click();  // "Alles verwerfen"
  };
  laden(daten);
  EXPECT_EQ(gefragt, 1);
  EXPECT_EQ(Ladefehler, 1);
  EXPECT_EQ(Allesverwerfen, 1);
  ladenabbruchzeigen = [] { TLadenabbruch().Button1Click(); };
  laden(daten);
  EXPECT_EQ(Ladefehler, 0);
  EXPECT_EQ(Folgendesverwerfen, 1);
  // the rest of the file is not in the drawing: the report says so, as no
  // fault of the file
  EXPECT_TRUE(ladebericht().abgebrochen);
  EXPECT_FALSE(ladebericht().unvollstaendig());
}

// The key as the window system reports it: an Esc pressed and let go between
// two progress steps (both in the messages of one step) asks as well; one
// pressed and let go before the load does not.
TEST_F(Zeichnungsdatei, EscZwischenZweiSchrittenFragtEinesVorherNicht) {
  const std::string daten = langezeichnung();
  escgedrueckt = nullptr;  // the platform's key table
  platform::KeyStateTable& tasten = platform::keyStates();
  auto tippen = [&] {
    tasten.press(platform::vk::ESCAPE);
    tasten.release(platform::vk::ESCAPE);
  };
  int gefragt = 0;
  ladenabbruchzeigen = weiterladen(gefragt);
  struct Zurueck {
    ~Zurueck() {
      dateianzeige().nachrichten = nullptr;
      platform::asyncKeyState(platform::vk::ESCAPE);
    }
  } zurueck;
  tippen();
  laden(daten);
  EXPECT_EQ(gefragt, 0);
  int schritt = 0;
  dateianzeige().nachrichten = [&] {
    if (++schritt == 10) tippen();
  };
  laden(daten);
  EXPECT_GT(schritt, 10);
  EXPECT_EQ(gefragt, 1);
  EXPECT_FALSE(ladebericht().abgebrochen);
}

}  // namespace

namespace {

// The drawing information of the dialog comes back from the drawing file row
// by row (rows 0..46; the rows the program works out itself are not stored).
TEST_F(Zeichnungsdatei, ZeichnungsinformationenUeberlebenSchreibenUndLesen) {
  layers::TProjektdaten d;
  d.heute = [] { return std::string("24.12.2026"); };
  d.init();
  d.clear();
  d.FormShow();
  d.Edit9 = "Bauherr Müller";
  d.ComboBox1 = "Firma";
  d.Edit16 = "Erste Zeile\r\nZweite Zeile\r\n";
  d.Edit1 = "Wohnhaus Süd";
  d.Edit8 = std::string(300, 'x');
  d.Edit17.Text = "Zeichnerin Öztürk";
  d.ComboBox2 = "Frau";
  d.Edit24 = "Bemerkung";
  d.Aenderungen[0].Name.Text = "Änderer";
  d.Aenderungen[0].Anrede = "Herr";
  d.Button1Click();
  core::Projektdaten.Zellen[10][1] = "01.02.2026";
  core::Projektdaten.Zellen[11][1] = "plan.kxz";
  core::Projektdaten.Zellen[47][1] = "3";
  std::array<std::string, 47> vorher;
  for (size_t r = 0; r < vorher.size(); ++r) vorher[r] = core::Projektdaten.Zellen[r][1];

  const std::string a = erzeugen();
  d.clear();
  core::Projektdaten.Zellen[47][1].clear();
  laden(a);
  ASSERT_EQ(Ladefehler, 0);
  for (size_t r = 0; r < vorher.size(); ++r) EXPECT_EQ(core::Projektdaten.Zellen[r][1], vorher[r]) << r;
  EXPECT_EQ(core::Projektdaten.Zellen[37][1], "24.12.2026");
  // the next showing offers the second change entry
  d.FormShow();
  EXPECT_FALSE(d.Aenderungen[0].Name.Enabled);
  EXPECT_TRUE(d.Aenderungen[1].Visible);
}

}  // namespace
