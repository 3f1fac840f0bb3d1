// Loading the settings at start-up: every group from one file, the values
// set around the readers, the section "Architektur", a full round trip of all
// groups through the file, and damaged files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "app/einstellungen_bemassung.h"
#include "app/einstellungen_ordner.h"
#include "app/einstellungen_stifte.h"
#include "app/einstellungen_werkzeuge.h"
#include "app/einstellungen_zeichnung.h"
#include "app/einstellungenladen.h"
#include "app/einstellungsdatei.h"
#include "app/kommandozeile.h"
#include "app/speicheroptionen.h"
#include "app/werkzeuggruppen_optionen.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/steuerelemente.h"
#include "core/zahlformat.h"
#include "files/zahltext.h"
#include "platform/inifile.h"
#include "tests/app/einstellungstest.h"
#include "tests/tools/werkzeugtest.h"
#include "tools/werkzeugfunktionen.h"

using namespace kv;
using namespace kv::global;
namespace fs = std::filesystem;

namespace {

// Runs the start-up readers and the option writers against an INI file of its own and compares the
// program's global state before and after. The settings live in globals and in panel field
// structs, so every test starts and ends with zuruecksetzen. allesladen and allesschreiben are the
// two directions of the whole file: the first fills the globals and the members below, the second
// writes from them. zustand turns the result into a map of numbers, so that two loads can be
// compared by name. Which file is used follows from nutzer_, which some tests switch between two
// loads.
class Einstellungenladen : public testhilfe::Einstellungstest {
 protected:
  Einstellungenladen() : Einstellungstest("kv_eladen_") {}
  void SetUp() override {
    Einstellungstest::SetUp();
    zuruecksetzen();
  }
  void TearDown() override {
    zuruecksetzen();
    Einstellungstest::TearDown();
  }
  // Covers only what is listed here. Globals such as Bemassungsstil or Stiftbreite and the members
  // such as projekt_ keep their values, so a test that loads twice depends on the readers
  // overwriting them, also when the file is missing.
  static void zuruecksetzen() {
    app::ladefelder = {};
    app::fensteroptionsfelder = {};
    app::dateifelder = {};
    app::zeichnungfelder = {};
    app::konstruktionsfelder = {};
    app::hilfslinienfelder = {};
    core::freihandfelder = {};
    // The pen round trip checks CheckBox33 after loading; a true left over from an earlier load
    // would let that check pass without the file.
    app::stiftfelder.CheckBox32 = app::stiftfelder.CheckBox33 = false;
    for (auto& d : Dateiliste) d.clear();
    Symbolordner.clear();
    Texturordner.clear();
    // The sheet corner and the reference point are worked out from these four sizes, so the
    // numbers 4852, 4895, 4872 and 5085 in the first test hold only with them.
    Zeichnungsbreite = Zeichnungshoehe = 10000;
    Blattbreite = 297;
    Blatthoehe = 210;
  }

  // Start-up (phases 9 and 10) and the dialogs that read their groups.
  void allesladen() {
    // Has to come first: it sets two of the construction fields to 45 and 50, and a later reader
    // in this list brings back the values from the file. The round trip checks this with 33 and
    // 12.
    app::einstellungenladen();
    // The counts 9 here and 15 in the next call are the sizes of fangen_ and sichtbar_; the array,
    // its reader and its writer must change together.
    app::fensteroptionenlesen("FangenButtons", fangen_, 9);
    app::knoepfelesen("SichtbarButtons", sichtbar_, 15);
    app::projektoptionenlesen(projekt_);
    app::speicheroptionenlesen(speichern_);
    app::druckoptionenlesen();
    app::graueinstellungenlesen(grau_[0], grau_[1], grau_[2], grau_[3]);
    app::freihandoptionenlesen(freihand_);
    app::bildoptionenlesen(bild_);
    app::importeinheitlesen(import_);
    app::ebeneaktivierenlesen();
  }

  // What the clean-up writes at exit, in its order, and what the dialogs write.
  void allesschreiben() {
    app::fensteroptionenschreiben("FangenButtons", fangen_, 9);
    // The values go in by position, and the division stands before the angle. The round trip uses
    // 25 and 30 for them, so that swapping the two would show.
    app::hilfslinienoptionenschreiben(
        {Hilfslinienstil, Hilfslinienverschiebbar != 0, Hilfslinienfarbe, Hilfslinienteilung, Hilfslinienwinkel});
    app::werkzeugoptionenschreiben({Abrundungsradius, Fasenlaenge, Blinkmodus, Blinkfarbe, 0});
    app::stifteinstellungenschreiben("SichtbarButtons", sichtbar_, 15);
    // The file list counts from 1: the span skips element 0 and covers Dateiliste[1] to
    // Dateiliste[6].
    app::dateilisteschreiben(std::span<const std::string>(Dateiliste.data() + 1, 6), 6);
    app::zeichenhilfenschreiben(app::zeichenhilfenausglobalen());
    auto& s = Symbolbibliotheken;
    auto& t = Texturbibliotheken;
    // The libraries are passed from 5 down to 1, textures before symbols, and element 0 of both
    // arrays is left out. The arguments are alike in kind, so a wrong order shows only in the
    // round trip, which sets symbol library 3 and texture library 1.
    app::standardpfadeschreiben(Zeichnungsordner, Importordner, t[5], t[4], t[3], t[2], t[1], Texturordner, s[5],
                                s[4], s[3], s[2], s[1], Symbolordner, Bitmapordner);
    app::graueinstellungenschreiben(grau_[0], grau_[1], grau_[2], grau_[3]);
    app::undoschritteschreiben(Undotiefe);
    // Takes no arguments: the wall, door and window sizes come from their globals and the hatching
    // from ladefelder, so these must be set before the call.
    app::architekturspeichern();
    // Dialogs: "als &Standard" and "&OK".
    app::stifteschreiben(Stiftbreite, 255, Stiftfarbe, 24, Normstiftbreiten);
    app::darstellungschreiben();
    app::vermassungsoptionenschreiben(Bemassungsstil);
    app::zwischenablageoptionschreiben();
    app::projektoptionenschreiben(projekt_);
    app::speicheroptionenschreiben(speichern_);
    app::freihandoptionenschreiben(freihand_);
    app::bildoptionenschreiben(bild_);
    app::importeinheitschreiben(import_);
    app::ebeneaktivierenschreiben();
  }

  // The numbers of the state the readers fill (texts left out: damaged
  // files may hold any text).
  std::map<std::string, double> zustand() const {
    // Switches, whole numbers and floating-point values are all held as double, so that one loop
    // can compare them; a switch becomes 0 or 1.
    std::map<std::string, double> z;
    // Assigns by name, so a name used twice would silently replace the first value and drop it
    // from the comparison. Array elements therefore get their index as a suffix, for example
    // "Fangen0".
    auto b = [&](const std::string& n, double w) { z[n] = w; };
    const auto& v = Bemassungsstil;
    b("Architektengerecht", v.Architektengerecht);
    b("Masslinienueberstand", v.Masslinienueberstand);
    b("Masslinienstift", v.Masslinienstift);
    b("Hilfslinienlaenge", v.Hilfslinienlaenge);
    b("Begrenzungsgroesse", v.Begrenzungsgroesse);
    b("Symbollaenge", v.Symbollaenge);
    b("Texthoehe", v.Texthoehe);
    b("tth", v.tth);
    b("EditFarbe", v.EditFarbe);
    b("Masslinienabstand", v.Masslinienabstand);
    b("flags", v.flags);
    b("tol", v.tol);
    b("mlabstand", v.mlabstand);
    b("kotengroesse", v.kotengroesse);
    b("Nachkommastellen", Nachkommastellen);
    b("Fensterhoehe", Fensterhoehe);
    b("Messtexthoehe", Messtexthoehe);
    b("Vortextschalter", Vortextschalter);
    b("Zwischenablageformat", Zwischenablageformat);
    b("Stiftbreite5", Stiftbreite[5]);
    b("Stiftfarbe12", Stiftfarbe[12]);
    b("Zeichenstift", Zeichenstift);
    b("Koordinatenanzeige", Koordinatenanzeige);
    b("Rasterabstandx", Rasterabstandx);
    b("Fangradius", Fangradius);
    b("Zeichenfarbe", Zeichenfarbe);
    b("Abrundungsradius", Abrundungsradius);
    b("Blinkfarbe", Blinkfarbe);
    b("Hilfslinienstil", Hilfslinienstil);
    b("Hilfslinienfarbe", Hilfslinienfarbe);
    b("Hilfslinienwinkel", Hilfslinienwinkel);
    b("Hilfslinienteilung", Hilfslinienteilung);
    // Runs from 1 to 6, as the multiple lines are counted from 1: a list "4;" in the file ends up
    // in Mehrfachlinienstift[1].
    for (size_t i = 1; i <= 6; ++i) {
      b("Mehrfachlinienzeigen" + std::to_string(i), Mehrfachlinienzeigen[i]);
      b("Mehrfachlinienabstand" + std::to_string(i), Mehrfachlinienabstand[i]);
      b("Mehrfachlinienstift" + std::to_string(i), Mehrfachlinienstift[i]);
      b("Mehrfachlinienstil" + std::to_string(i), Mehrfachlinienstil[i]);
      b("Mehrfachlinienfarbe" + std::to_string(i), Mehrfachlinienfarbe[i]);
    }
    b("Wandstaerke", Wandstaerke);
    b("Tuerbreite", Tuerbreite);
    b("Fensterbreite", Fensterbreite);
    b("schraffiert", app::ladefelder.schraffiert);
    for (size_t i = 0; i < fangen_.size(); ++i) b("Fangen" + std::to_string(i), fangen_[i]);
    for (size_t i = 0; i < sichtbar_.size(); ++i) b("Sichtbar" + std::to_string(i), sichtbar_[i]);
    const auto& f = app::fensteroptionsfelder;
    b("FSpinEdit21", f.FSpinEdit21);
    b("mauszoom", f.mauszoom);
    b("Detailpanel", f.Detailpanel);
    b("Editorzoom", Editorzoom);
    b("Textfarbe1", Textfarbe1);
    b("Textfarbe2", Textfarbe2);
    b("Schutznichtzeichnen", Schutznichtzeichnen);
    b("KeineMarker", KeineMarker);
    b("Druckmethode", Druckmethode);
    b("Segmentgroesse", Segmentgroesse);
    b("Texturgrenze", Texturgrenze);
    b("KeineHilfslinien", KeineHilfslinien);
    b("PDFoptimieren", PDFoptimieren);
    b("Blattbreite", projekt_.Blattbreite);
    b("Massstab", projekt_.Massstab);
    b("Alle", speichern_.Alle);
    b("Automatischspeichern", speichern_.Automatischspeichern);
    b("grau0", grau_[0]);
    b("Ueberstandrelativ", freihand_.Ueberstandrelativ);
    b("Auslenkung", freihand_.Auslenkung);
    b("Relativ", freihand_.Relativ);
    b("Bildbreite", bild_.Breite);
    b("Bildformat", bild_.Format);
    b("Importindex", import_.Index);
    b("Importfaktor", import_.Faktor);
    b("Importfilter", app::dateifelder.Importfilter);
    return z;
  }

  // These members take the groups whose readers fill an object passed by the caller instead of a
  // global. The writers get the same members, so a round trip goes through them as it does through
  // the globals.
  std::array<uint8_t, 9> fangen_{};
  std::array<uint8_t, 15> sichtbar_{};
  app::TProjektopt projekt_;
  app::TSpeicherOptionen speichern_;
  std::array<uint8_t, 4> grau_{};
  app::TFreihandOpt freihand_;
  core::TBildSpeichernOpt bild_;
  app::TImportEinheitOpt import_;
};

}  // namespace

TEST_F(Einstellungenladen, OhneDateiDieVorgabenUndStartwerte) {
  // These values differ from the expected defaults on purpose: the load has to overwrite them
  // although there is no file, not merely leave them alone.
  Zwischenablageformat = 2;
  Pfeilgefuellt = 1;
  Konstruktionswinkel = Konstruktionsteilung = 0;
  app::einstellungenladen();
  EXPECT_EQ(Zwischenablageformat, 0);
  EXPECT_EQ(Masseinheit, 3);
  EXPECT_EQ(Einheitentext, "m");
  EXPECT_EQ(Einheitenfaktor, 0.001);
  EXPECT_EQ(Massstrichstaerke, 0.35);
  EXPECT_EQ(Massstrichstaerke2, 0.35);
  EXPECT_EQ(Masstexthoehe2, 3.5f);
  EXPECT_EQ(Masslaenge1, 2);
  EXPECT_EQ(Masslaenge2, 0);
  EXPECT_EQ(Pfeilgefuellt, 0);
  EXPECT_EQ(Pfeilgroesse2, 2.5f);
  EXPECT_EQ(Nachkommastellen, 4);
  EXPECT_EQ(Massschriftart, "Arial");
  EXPECT_EQ(Normstiftbreiten, 1);
  EXPECT_EQ(Stiftbreite[1], 0.18);
  EXPECT_EQ(Linealmassstab, 1);
  EXPECT_EQ(Fangsuche, 1);
  EXPECT_EQ(Linealplatzierung, 1);
  EXPECT_EQ(Koordinatenwinkel, 0);
  EXPECT_EQ(Polygonanzeige, 1);
  EXPECT_EQ(Kurvensegmentmodus, 1);
  EXPECT_EQ(Texthoehenwerte, (std::array<int64_t, 8>{18000, 25000, 35000, 50000, 70000, 100000, 140000, 200000}));
  EXPECT_EQ(Standardtexthoehe, 35000);
  EXPECT_EQ(Blinkzeichnen, 0);
  EXPECT_EQ(Textzeilenabstand, 100);
  // The guide lines from their defaults; the second pair fixed at 45 and 50.
  EXPECT_EQ(Hilfslinienwinkel, 45);
  EXPECT_EQ(Hilfslinienteilung, 50);
  EXPECT_EQ(Konstruktionswinkel, 45);
  EXPECT_EQ(Konstruktionsteilung, 50);
  EXPECT_EQ(app::hilfslinienfelder.FSpinEdit1, 45);
  EXPECT_EQ(app::hilfslinienfelder.FSpinEdit2, 50);
  EXPECT_EQ(app::konstruktionsfelder.FSpinEdit6, 45);
  EXPECT_EQ(app::konstruktionsfelder.FSpinEdit7, 50);
  // A plane of 10,000 by 10,000 and a sheet of 297 by 210: the corner at
  // 4852 (4851.5 rounds to even), 4895; the reference point 20 mm inside.
  EXPECT_EQ(Blattx, 4852);
  EXPECT_EQ(Blatty, 4895);
  EXPECT_EQ(Bezugspunktx, 4872);
  // In y the 20 mm are taken off the far edge: 4895 + 210 - 20 = 5085. In x they are added to the
  // corner: 4852 + 20 = 4872.
  EXPECT_EQ(Bezugspunkty, 5085);
  EXPECT_EQ(Bezugspunktvorgabex, 4872);
  EXPECT_EQ(Bezugspunktvorgabey, 5085);
  // "Architektur" missing: 365, 1010 and 1260 mm, hatched.
  EXPECT_EQ(Wandstaerke, 365);
  EXPECT_EQ(Tuerbreite, 1010);
  EXPECT_EQ(Fensterbreite, 1260);
  // The field shows centimetres while the global holds millimetres, so 365 mm appears as "36.5".
  EXPECT_EQ(app::ladefelder.Wandstaerkefeld, "36.5");
  EXPECT_TRUE(app::ladefelder.schraffiert);
  // Without a path in the file a hint shows its stock text. Hint n belongs to symbol library n +
  // 1; the texture libraries follow from index 5.
  EXPECT_EQ(app::ladefelder.Bibliothekshinweise[0], "Erste Symbolbibliothek");
}

TEST_F(Einstellungenladen, AlleGruppenAusEinerDatei) {
  // One file with a value off its default in every group start-up reads.
  schreiben("Standardpfade", "Bibliothek_2", "/bib/zwei/");
  schreiben("Standardpfade", "Texturen", "/texturen/");
  schreiben("Standardpfade", "Texturen_5", "/texturen/fuenf/");
  // 255 sets all eight bits. Seven of the switches stay on and are added up to 7 below; the
  // eighth, Pfeilgefuellt, ends at 0.
  schreiben("Vermassung", "flags", "255");
  // 6 is binary 110: the lowest bit, Toleranzplusminus, stays off, and Toleranznichthoch and
  // Zeichentilde are on.
  schreiben("Vermassung", "tol", "6");
  schreiben("Vermassung", "Font:", "Courier New");
  schreiben("Vermassung", "&architektengerechte Darstellung", "2");
  // The file must really exist, because loading drops list entries whose file is gone. The
  // temporary stream closes at the end of the statement.
  std::ofstream(ordner_ / "a.kxz") << "x";
  schreiben("Dateien", "Datei1", (ordner_ / "a.kxz").string());
  schreiben("Clipboard", "Clipboardexport", "2");
  schreiben("Darstellung", "Objekte", "1");
  schreiben("Stiftbreiten", "Normbreite", "0");
  // Written with a comma here and with a point for the fillet radius below; the readers have to
  // accept both.
  schreiben("Stiftbreiten", "StiftBreite3", "0,4");
  schreiben("Zeichenhilfen", "WinkelRaster", "1");
  // a3 and a1 are set but a2 is not. The expected {false, true, true} therefore also checks that
  // a2 is on when its key is missing.
  schreiben("Zeichenhilfen", "a3", "1");
  schreiben("Zeichenhilfen", "a1", "0");
  schreiben("Zeichenhilfen", "Fangradius", "12");
  schreiben("Werkzeugeinstellungen", "Abrundungsradius:", "12.5");
  schreiben("Werkzeugeinstellungen", "Blinkmodus", "1");
  schreiben("Hilfslinien", "Winkel", "30");
  // Has no effect on the construction field after einstellungenladen alone, which leaves it at 45.
  schreiben("Hilfslinien", "kwinkel", "60");
  schreiben("Mehrfachlinien", "Stift", "4;");
  // In centimetres: 24 becomes a wall of 240 mm.
  schreiben("Architektur", "Wand", "24");
  schreiben("Architektur", "Schraffur", "0");
  int texturen = 0;
  // Counts the calls; exactly one is expected for the whole load. The lambda refers to a local
  // variable but is stored in a global, so nothing may load again after the test body until
  // TearDown has reset ladefelder.
  app::ladefelder.refreshtexturen = [&] { ++texturen; };

  app::einstellungenladen();

  EXPECT_EQ(Symbolbibliotheken[2], "/bib/zwei/");
  EXPECT_EQ(app::ladefelder.Bibliothekshinweise[1], "/bib/zwei/");
  EXPECT_EQ(app::ladefelder.Bibliothekshinweise[2], "Dritte Symbolbibliothek");
  // Index 9 is the fifth texture library: five symbol libraries come first, then 5 + 4.
  EXPECT_EQ(app::ladefelder.Bibliothekshinweise[9], "/texturen/fuenf/");
  EXPECT_EQ(texturen, 1);
  // All eight switches, but the filled terminators are reset afterwards.
  EXPECT_EQ(Einheitanzeigen + Dezimalanzeige + ZeichenR + ZeichenD + ZeichenDurchmesser + Gradzeichen + ZeichenM, 7);
  EXPECT_EQ(Pfeilgefuellt, 0);
  EXPECT_EQ(Toleranzplusminus, 0);
  EXPECT_EQ(Toleranznichthoch, 1);
  EXPECT_EQ(Zeichentilde, 1);
  EXPECT_EQ(Massschriftart, "Courier New");
  // The number of decimals comes from the key "&architektengerechte Darstellung", set to 2 above;
  // without it the result would be 4.
  EXPECT_EQ(Nachkommastellen, 2);
  EXPECT_EQ(Dateiliste[1], (ordner_ / "a.kxz").string());
  EXPECT_EQ(Zwischenablageformat, 2);
  EXPECT_EQ(Zeichenfarbmodus, 1);
  EXPECT_EQ(Normstiftbreiten, 0);  // set before the pen reader, which has the last word
  EXPECT_EQ(Stiftbreite[3], 0.4);
  EXPECT_EQ(Winkelrasteraktiv, 1);
  EXPECT_TRUE(app::ladefelder.Winkelraster);
  EXPECT_EQ(app::ladefelder.Auswahlknoepfe, (std::array<bool, 3>{false, true, true}));
  EXPECT_EQ(Fangradius, 12);
  EXPECT_EQ(Abrundungsradius, 12.5);
  EXPECT_EQ(Blinkmodus, 1);
  EXPECT_EQ(Hilfslinienwinkel, 30);
  EXPECT_EQ(app::hilfslinienfelder.FSpinEdit1, 30);
  EXPECT_EQ(app::konstruktionsfelder.FSpinEdit6, 45);  // read again only in phase 10
  EXPECT_EQ(Mehrfachlinienstift[1], 4);
  EXPECT_EQ(Wandstaerke, 240);
  EXPECT_FALSE(app::ladefelder.schraffiert);
}

TEST_F(Einstellungenladen, Architektur) {
  struct Fall {
    const char* wert;
    double mm;
    const char* feld;
  };
  // Texts in centimetres, the expected millimetres and the expected field text. A valid text stays
  // in the field as typed, with its own separator. Words, negative numbers and numbers too large
  // for a double give the default, 365 mm and "36.5". Nothing is reset between the cases, so
  // "dick" after "17.5" must actively replace 175 with 365.
  const std::vector<Fall> faelle = {
      {"24", 240, "24"},      {"17,5", 175, "17,5"}, {"17.5", 175, "17.5"},
      {"dick", 365, "36.5"},  {"-3", 365, "36.5"},   {"1e999", 365, "36.5"},
      {"", 0, ""},  // an empty text is 0
  };
  // The results are the same under either separator: reading accepts both, and the default text
  // keeps its point even when the program is set to a comma.
  for (const char trenner : {',', '.'}) {
    core::setzedezimaltrennzeichen(trenner);
    for (const auto& fall : faelle) {
      SCOPED_TRACE(std::string(fall.wert) + " " + trenner);
      schreiben("Architektur", "Wand", fall.wert);
      app::einstellungenladen();
      EXPECT_EQ(Wandstaerke, fall.mm);
      EXPECT_EQ(app::ladefelder.Wandstaerkefeld, fall.feld);
    }
  }
  // Written back in centimetres, in the shortest form.
  core::setzedezimaltrennzeichen(',');
  Wandstaerke = 175;
  Tuerbreite = 885;
  // A tenth of a millimetre more than a field of whole millimetres would need: 1135.5 mm is 113.55
  // cm and must be written as "113,55", without extra digits from the division.
  Fensterbreite = 1135.5;
  app::ladefelder.schraffiert = false;
  app::architekturspeichern();
  const platform::IniFile ini(datei_);
  // The default "" makes a missing key fail the comparison, and the raw text shows the separator,
  // which a number that has been read back would hide.
  EXPECT_EQ(ini.ReadString("Architektur", "Wand", ""), "17,5");
  EXPECT_EQ(ini.ReadString("Architektur", "Tür", ""), "88,5");
  EXPECT_EQ(ini.ReadString("Architektur", "Fenster", ""), "113,55");
  EXPECT_EQ(ini.ReadString("Architektur", "Schraffur", ""), "0");
}

TEST_F(Einstellungenladen, DateilisteOhneGeloeschteDateien) {
  std::array<std::string, 6> namen;
  for (size_t i = 0; i < 6; ++i) {
    namen[i] = (ordner_ / ("z" + std::to_string(i) + ".kxz")).string();
    std::ofstream(namen[i]) << "x";
  }
  // Written while all six files exist. If this failed, the checks on the remaining entries would
  // say nothing, so the test stops here.
  ASSERT_TRUE(app::dateilisteschreiben(namen, 6));
  // Two gaps that are not next to each other: the remaining files must close up and keep their
  // order. namen counts from 0 and Dateiliste from 1, so z0, z2, z4 and z5 land in places 1 to 4,
  // and places 5 and 6 are empty.
  fs::remove(namen[1]);
  fs::remove(namen[3]);
  app::einstellungenladen();
  EXPECT_EQ(Dateiliste[1], namen[0]);
  EXPECT_EQ(Dateiliste[2], namen[2]);
  EXPECT_EQ(Dateiliste[3], namen[4]);
  EXPECT_EQ(Dateiliste[4], namen[5]);
  EXPECT_EQ(Dateiliste[5], "");
  EXPECT_EQ(Dateiliste[6], "");
}

TEST_F(Einstellungenladen, AlleGruppenHinUndZurueck) {
  const std::string andere = (ordner_ / "andere.kxz").string();
  std::ofstream(andere) << "x";
  // One row for each group: setze puts values into the state that allesschreiben writes, pruefe
  // says whether they are back after allesladen. A new row needs at least one value that differs
  // from the default, otherwise pruefe holds without the file and the two checks with EXPECT_FALSE
  // fail.
  struct Zeile {
    const char* name;
    std::function<void()> setze;
    std::function<bool()> pruefe;
  };
  const std::vector<Zeile> tabelle = {
      {"Standardpfade",
       [] {
         Zeichnungsordner = "/zeichnungen/";
         Symbolordner = "/symbole/";
         Symbolbibliotheken[3] = "/bib3/";
         Texturbibliotheken[1] = "/tex1/";
         Makropfad = "/makros/";
         Autostartmakro = "start.psq";
       },
       [] {
         // Autostartmakroentfernen1 is not set by setze; the load has to switch it on when the
         // file names a start macro.
         return Zeichnungsordner == "/zeichnungen/" && Symbolordner == "/symbole/" &&
                Symbolbibliotheken[3] == "/bib3/" && Texturbibliotheken[1] == "/tex1/" && Makropfad == "/makros/" &&
                Autostartmakro == "start.psq" && app::dateifelder.Autostartmakroentfernen1;
       }},
      {"Vermassung",
       [] {
         Bemassungsstil.Architektengerecht = 3;
         Bemassungsstil.Masslinienueberstand = 2.25f;
         Bemassungsstil.Font = "Verdana";
         // 0x41 has two bits set, 64 and 1. They must come back as Einheitanzeigen and ZeichenM,
         // while ZeichenR stays 0.
         Bemassungsstil.flags = 0x41;
         Bemassungsstil.tol1 = "+1";
         Bemassungsstil.kotengroesse = 8;
         Messtexthoehe = 20;
         Vortext = "ca.";
       },
       [] {
         // Checks the style and the separate globals the load fills from it: the 3 in
         // Architektengerecht must also arrive in Nachkommastellen, and kotengroesse in
         // Kotensymbolgroesse.
         return Bemassungsstil.Architektengerecht == 3 && Nachkommastellen == 3 &&
                Bemassungsstil.Masslinienueberstand == 2.25f && Massschriftart == "Verdana" && ZeichenM == 1 &&
                Einheitanzeigen == 1 && ZeichenR == 0 && Bemassungsstil.tol1 == "+1" && Kotensymbolgroesse == 8 &&
                Messtexthoehe == 20 && Vortext == "ca.";
       }},
      {"Dateien", [&] { Dateiliste[1] = andere; }, [&] { return Dateiliste[1] == andere; }},
      {"Clipboard", [] { Zwischenablageformat = 1; }, [] { return Zwischenablageformat == 1; }},
      {"Darstellung", [] { Markierfarbmodus = 1; }, [] { return Markierfarbmodus == 1; }},
      {"Stifte",
       [] {
         Stiftbreite[5] = 0.6;
         Stiftfarbe[12] = 0x123456;
         Wandstift = 7;
         // Set in one box and looked for in the other: the writer takes CheckBox32, and the load
         // fills CheckBox33.
         app::stiftfelder.CheckBox32 = true;
       },
       [] { return Stiftbreite[5] == 0.6 && Stiftfarbe[12] == 0x123456 && Wandstift == 7 && app::stiftfelder.CheckBox33; }},
      {"Zeichenhilfen",
       [] {
         Koordinatenanzeige = 2;
         Rasterabstandx = 25;
         Winkelrasteraktiv = 1;
         Auswahlsichtbareebenen = 1;
         Fangradius = 12;
         Zeichenfarbe = 0x112233;
       },
       [] {
         // Two values return in other places than they were set: Winkelrasteraktiv in
         // ladefelder.Winkelraster and Auswahlsichtbareebenen in the third selection button.
         return Koordinatenanzeige == 2 && Rasterabstandx == 25 && app::ladefelder.Winkelraster &&
                app::ladefelder.Auswahlknoepfe[2] && Fangradius == 12 && Zeichenfarbe == 0x112233;
       }},
      {"Werkzeugeinstellungen",
       [] {
         Abrundungsradius = 7.5;
         Fasenlaenge = 3;
         Blinkmodus = 1;
         Blinkfarbe = 255;
       },
       [] { return Abrundungsradius == 7.5 && Fasenlaenge == 3 && Blinkmodus == 1 && Blinkfarbe == 255; }},
      {"Hilfslinien",
       [] {
         Hilfslinienstil = 2;
         Hilfslinienverschiebbar = 0;
         Hilfslinienfarbe = 0xFF;
         Hilfslinienwinkel = 30;
         Hilfslinienteilung = 25;
         // By position these are FSpinEdit3, FSpinEdit5, FSpinEdit6 and FSpinEdit7.
         app::konstruktionsfelder = {4, 6, 33, 12};
       },
       [] {
         // The construction fields come back although start-up sets two of them to 45 and 50.
         return Hilfslinienstil == 2 && Hilfslinienverschiebbar == 0 && Hilfslinienfarbe == 0xFF &&
                app::hilfslinienfelder.FSpinEdit1 == 30 && app::hilfslinienfelder.FSpinEdit2 == 25 &&
                app::konstruktionsfelder.FSpinEdit3 == 4 && app::konstruktionsfelder.FSpinEdit5 == 6 &&
                app::konstruktionsfelder.FSpinEdit6 == 33 && app::konstruktionsfelder.FSpinEdit7 == 12 &&
                Konstruktionswinkel == 45;
       }},
      {"Architektur",
       [] {
         Wandstaerke = 240;
         Tuerbreite = 885;
         Fensterbreite = 1135.5;
         app::ladefelder.schraffiert = false;
       },
       [] { return Wandstaerke == 240 && Tuerbreite == 885 && Fensterbreite == 1135.5 && !app::ladefelder.schraffiert; }},
      {"FangenButtons und Fensteroptionen",
       [this] {
         // Ones at the first, fourth and last place, so that a shifted, reversed or shortened list
         // would be noticed.
         fangen_ = {1, 0, 0, 1, 0, 0, 0, 0, 1};
         app::fensteroptionsfelder.DefFontName = "Arial Narrow";
         app::fensteroptionsfelder.FSpinEdit21 = 1.5;
         app::fensteroptionsfelder.mauszoom = 1;
         app::fensteroptionsfelder.CheckBox18 = false;
         // The width is not set here; with the panel switched on, the load must give a
         // Detailpanelbreite of 113.
         app::fensteroptionsfelder.Detailpanel = true;
         Editorzoom = 9;
         Textfarbe1 = 0x0000FF;
         Fensterhoehe = 1250;
         KeineMarker = 1;
         KeineHilfslinien = 1;
         Schutznichtzeichnen = 1;
         app::zeichnungfelder.CheckBox11 = true;
         app::zeichnungfelder.RadioGroup3 = 2;
       },
       [this] {
         const auto& f = app::fensteroptionsfelder;
         return fangen_ == std::array<uint8_t, 9>{1, 0, 0, 1, 0, 0, 0, 0, 1} && f.DefFontName == "Arial Narrow" &&
                f.FSpinEdit21 == 1.5 && f.mauszoom == 1 && !f.CheckBox18 && f.Detailpanel &&
                f.Detailpanelbreite == 113 && Editorzoom == 9 && Textfarbe1 == 0x0000FF && Fensterhoehe == 1250 &&
                KeineMarker == 1 && KeineHilfslinien == 1 && Schutznichtzeichnen == 1 &&
                app::zeichnungfelder.CheckBox11 && app::zeichnungfelder.RadioGroup3 == 2;
       }},
      {"SichtbarButtons", [this] { sichtbar_.fill(1), sichtbar_[4] = 0, sichtbar_[14] = 0; },
       [this] { return sichtbar_[4] == 0 && sichtbar_[14] == 0 && sichtbar_[0] == 1; }},
      {"Projektoptionen", [this] { projekt_ = {420, 297, 2, "cm", 0.1, 50}; },
       [this] {
         return projekt_.Blattbreite == 420 && projekt_.Blatthoehe == 297 && projekt_.Einheit == 2 &&
                projekt_.Einheitenname == "cm" && projekt_.Faktor == 0.1 && projekt_.Massstab == 50;
       }},
      {"Speichern",
       [this] {
         speichern_.Alle = 300000;
         speichern_.Sicherheitskopie = false;
         speichern_.Autosavepfad = "/auto/";
       },
       [this] { return speichern_.Alle == 300000 && !speichern_.Sicherheitskopie && speichern_.Autosavepfad == "/auto/"; }},
      {"Graueinstellungen", [this] { grau_ = {1, 0, 1, 0}; },
       [this] { return grau_ == std::array<uint8_t, 4>{1, 0, 1, 0}; }},
      {"FreihandLinien", [this] { freihand_ = {4, 1.5, 12, 2, true, false}; },
       [this] {
         // The members stand in the order of the initialiser above, so 4 is the relative and 1.5
         // the absolute overhang.
         return freihand_.Ueberstandrelativ == 4 && freihand_.Ueberstandabsolut == 1.5 && freihand_.Auslenkung == 12 &&
                freihand_.Faktor == 2 && freihand_.Relativ && !freihand_.Beschleunigt;
       }},
      {"BitmapSpeichern", [this] { bild_ = {800, 600, 3, 2, 1, 1, true, 4}; },
       [this] { return bild_.Breite == 800 && bild_.Hoehe == 600 && bild_.Format == 2 && bild_.AlsBlatt && bild_.DPI == 4; }},
      {"Import-Einheit", [this] { import_ = {2, 0.0254}; },
       [this] { return import_.Index == 2 && import_.Faktor == 0.0254; }},
      {"Ebene aktivieren", [] { app::TPlanteilaktivieren = {2, false, false}; },
       [] { return app::TPlanteilaktivieren.Objekttransfer == 2 && !app::TPlanteilaktivieren.Skalieren; }},
  };

  // Without a file nothing of the table holds.
  nutzer_ = "leer";
  allesladen();
  // Shows that each check can fail at all; only then does the last loop prove that the values came
  // from the file.
  for (const auto& z : tabelle) EXPECT_FALSE(z.pruefe()) << z.name;

  // Written under a decimal comma ...
  core::setzedezimaltrennzeichen(',');
  // Sets the state in memory only. It has to follow the first load, which would otherwise
  // overwrite the values, and come before allesschreiben.
  for (const auto& z : tabelle) z.setze();
  nutzer_ = "voll";
  allesschreiben();
  // The undo depth has no row in the table, so its key is looked up directly in the file.
  EXPECT_EQ(platform::IniFile(app::inidateiname()).ReadString("Undoschritte", "Anzahl", ""),
            std::to_string(int(Undotiefe)));

  // ... the defaults again from the empty file ...
  nutzer_ = "leer";
  // Clears the values just set from memory. Without this pass through the defaults, the last step
  // could succeed on leftovers even if nothing had been written.
  zuruecksetzen();
  allesladen();
  for (const auto& z : tabelle) EXPECT_FALSE(z.pruefe()) << z.name;

  // ... and everything back under a decimal point.
  core::setzedezimaltrennzeichen('.');
  nutzer_ = "voll";
  allesladen();
  for (const auto& z : tabelle) EXPECT_TRUE(z.pruefe()) << z.name;
}

TEST_F(Einstellungenladen, BeschaedigteDateiGibtDieVorgaben) {
  // The defaults: every group read from a missing file.
  nutzer_ = "leer";
  allesladen();
  const auto vorgaben = zustand();

  // Every key that the program writes, each with the same damaged value.
  nutzer_ = "voll";
  // Writes the defaults just loaded, which gives a complete file with the keys of every written
  // group. Only the keys matter, as each value is replaced below.
  allesschreiben();
  app::mehrfachlinienlesen();  // not written by the program: add its keys by hand
  for (const char* s : {"darstellen", "Abstand", "Stift", "Stil", "Farbe"}) schreiben("Mehrfachlinien", s, "1;");
  // Binary, so that the line ends stay "\r\n"; the splitting below searches for exactly these two
  // characters.
  std::ifstream ein(app::inidateiname(), std::ios::binary);
  const std::string geschrieben{std::istreambuf_iterator<char>(ein), {}};
  ein.close();
  // Each stands for another kind of damage: plain text, a number beyond double, twenty digits
  // beyond 64-bit integers with either sign, control and non-ASCII bytes, not-a-number,
  // hexadecimal notation and a broken list.
  const std::vector<std::string> fremd = {
      "abc", "1e999", "99999999999999999999", "-99999999999999999999", "\x01\x02\xfe\xff", "NaN", "0x10", "1;x;;"};
  // Fields that pull a huge number to the end of their range instead of falling back to the
  // default, with their lowest and highest value.
  const std::map<std::string, std::pair<double, double>> feldbereiche = {
      {"Abrundungsradius", {0.01, 1000}},
      {"FSpinEdit21", {0, 20}},
      {"Hilfslinienteilung", {0, 100}},
      {"Hilfslinienwinkel", {-360, 360}},
  };
  for (const auto& wert : fremd) {
    SCOPED_TRACE(wert);
    std::string kaputt;
    int ersetzt = 0;
    size_t a = 0;
    while (a < geschrieben.size()) {
      // A last line without a line end runs to the end of the text; a = e + 2 then lies past the
      // size and ends the loop.
      size_t e = geschrieben.find("\r\n", a);
      if (e == std::string::npos) e = geschrieben.size();
      std::string zeile = geschrieben.substr(a, e - a);
      const size_t gleich = zeile.find('=');
      // Section headings, empty lines and lines without "=" are copied unchanged, so the readers
      // still find every section and key and meet only bad values.
      if (!zeile.empty() && zeile[0] != '[' && gleich != std::string::npos) {
        zeile = zeile.substr(0, gleich + 1) + wert;
        ++ersetzt;
      }
      kaputt += zeile + "\r\n";
      a = e + 2;
    }
    // If hardly anything had been replaced, the comparison below would pass on an undamaged file
    // and show nothing.
    ASSERT_GT(ersetzt, 400);  // the pen table alone has 281 keys
    std::ofstream(app::inidateiname(), std::ios::binary) << kaputt;
    zuruecksetzen();
    allesladen();
    const auto gelesen = zustand();
    for (const auto& [name, w] : vorgaben) {
      // a huge number in a field with a range: the field's nearest end
      const auto bereich = feldbereiche.find(name);
      // True only for the two twenty-digit numbers, which consist of nines and perhaps a minus
      // sign. "1e999" is also too large but contains other characters, so the default is expected
      // for it.
      const bool gross = wert.size() > 10 && wert.find_first_not_of("-9") == std::string::npos;
      // For example Hilfslinienwinkel gives -360 for the negative number and 360 for the positive
      // one, but its default for "abc". A field without a range gives its default in every case.
      const double soll = bereich != feldbereiche.end() && gross
                              ? (wert[0] == '-' ? bereich->second.first : bereich->second.second)
                              : w;
      // A NaN that got through would fail here too, since it is equal to nothing, not even to
      // itself.
      EXPECT_EQ(gelesen.at(name), soll) << name;
    }
  }

  // Binary junk, a huge line and a file that is no INI file at all.
  std::string muell;
  // Unsigned multiplication wraps at 32 bits and the top byte is kept, which gives scattered but
  // repeatable bytes: 0, 158, 60 and so on. A failure can thus be reproduced.
  for (int i = 0; i < 100000; ++i) muell += char((i * 2654435761u) >> 24);
  // The second text is a megabyte of "[" without a line end, the third a valid key with 65536
  // digits. No range is applied here: all values must be the defaults.
  for (const std::string& inhalt : {muell, std::string(1 << 20, '['), "[Vermassung]\r\nflags=" + std::string(1 << 16, '9')}) {
    std::ofstream(app::inidateiname(), std::ios::binary) << inhalt;
    zuruecksetzen();
    allesladen();
    const auto gelesen = zustand();
    for (const auto& [name, w] : vorgaben) EXPECT_EQ(gelesen.at(name), w) << name;
  }
}

// The fillet radius is one value from the settings file to the arc: read at
// start-up, shown in the tool panel in the display unit at the layer's scale,
// taken back from the panel by the fillet.
namespace {

// Plays the part of the main window for the fillet tool: el_ holds the panel controls, and klick
// passes points on as mouse clicks. Scale, unit and snapping are globals, so SetUp and TearDown
// put them into a known state.
class Abrundungsradiustest : public testhilfe::Einstellungstest {
 protected:
  Abrundungsradiustest() : Einstellungstest("kv_abrunden_") {}
  void SetUp() override {
    Einstellungstest::SetUp();
    test::zeigerauswahleinstellungen();
    // The main window keeps this function beyond the test, while el_ ends with the fixture;
    // TearDown must therefore remove it again.
    core::hauptfenster().elemente = [this] { return &el_; };
    // With snapping, grids and search tolerance off, the clicked coordinates are meant to reach
    // the tool unchanged.
    Fangenaktiv = Rasteraktiv = Winkelraster = Laengenraster = 0;
    Suchtoleranzaktiv = 0;
    Koordinatenwinkel = 0;
    Abrundvariante = 0;
    Planteilmassstab.fill(0);
  }
  void TearDown() override {
    core::hauptfenster().elemente = nullptr;
    Funktionscode = 0;
    // The test leaves a scale of 100 and a unit factor of 0.001 behind; both go back to 1 so that
    // later tests in the same program do not calculate with them.
    Einheitenfaktor = 1;
    Massstab = 1;
    Einstellungstest::TearDown();
  }
  static void klick(int32_t x, int32_t y) {
    // The branch follows the tool's own state and not a count of calls: while Klick1 is 1 the
    // point is a first click, otherwise a second. The point globals are set before the handler
    // runs.
    if (Klick1 == 1) {
      Punkt1x = x, Punkt1y = y;
      tools::werkzeug_klick1(x, y);
    } else {
      Punkt2x = x, Punkt2y = y;
      tools::werkzeug_klick2(x, y);
    }
  }
  test::Werkzeugumgebung u_;
  core::Steuerelemente el_;
};

}  // namespace

TEST_F(Abrundungsradiustest, AusDenEinstellungenInsFeldUndInDenBogen) {
  struct Fall {
    // The panel shows radius times scale times unit factor: 7.5 * 50 * 0.1 = 37.5 and 7.5 * 100 *
    // 0.001 = 0.75.
    double massstab, einheit;  // layer scale, display units per mm
    const char* feld;          // what the panel shows
  } faelle[] = {{1, 1, "7.5"}, {50, 0.1, "37.5"}, {100, 0.001, "0.75"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.feld);
    schreiben("Werkzeugeinstellungen", "Abrundungsradius:", "7.5");
    // Cleared so that the 7.5 can only come from the file and not from the previous case.
    Abrundungsradius = 0;
    app::einstellungenladen();
    Massstab = f.massstab;
    // Must follow the load, which sets the unit factor itself, to 0.001 when the file says nothing
    // else, and must precede the filling of the panel, which converts with it.
    Einheitenfaktor = f.einheit;
    app::initabrundenpanel(el_);
    // Compared as numbers, so the decimal separator and the exact spelling in the panel do not
    // matter.
    EXPECT_DOUBLE_EQ(files::textzuzahlstreng(el_("FSpinEdit9").Text), std::stod(f.feld));

    test::leerezeichnungimschritt1();
    Planteilmassstab.fill(0);  // every layer at the drawing's scale
    // Set once more after the new drawing, so that the fillet converts the panel text back with
    // the same factor that was used to fill it.
    Einheitenfaktor = f.einheit;
    // A horizontal line at y = 100 and a vertical one at x = 150, which cross at (150, 100).
    core::linieanlegen(0, 0, 50, 100, 250, 100, 0);
    // Objektanzahl is the number of the object just created, so this has to follow each line
    // directly, before the next one is added.
    core::Erstellstufe[core::Objektanzahl] = 1;
    core::linieanlegen(0, 0, 150, 50, 150, 250, 0);
    core::Erstellstufe[core::Objektanzahl] = 1;
    Funktionscode = 102;
    tools::stufenzuruecksetzen();
    // Each click lies exactly on one line and well away from the crossing: the first on the
    // horizontal to its left, the second on the vertical at y = 200.
    klick(80, 100);
    klick(150, 200);
    // Stops here if object 2 is not an arc, because holebogen below reads it as one.
    ASSERT_EQ(core::holeobjektart(2), core::artBogen);
    double mx, my, rx, ry;
    float s, e, d;
    core::holebogen(2, mx, my, rx, ry, s, e, d);
    // The radius is back in drawing millimetres whatever the panel showed: 37.5 / (50 * 0.1) =
    // 7.5. The small tolerance allows for rounding on the way through the text.
    EXPECT_NEAR(rx, 7.5, 1e-9);
    EXPECT_NEAR(Abrundungsradius, 7.5, 1e-9);
  }
}
