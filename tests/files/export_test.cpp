/*
 * Runs the export command from the file dialog to the written files, with the services it calls
 * replaced by recorders. The fixture is its own dialog handler: a test sets antwort and filter,
 * calls the command, and then reads what the replaced services noted. The chosen target reaches
 * those services through the global SaveDialog1.FileName, so the name they see at call time is the
 * thing under test. After a run, whether it wrote, was cancelled or failed, nachdemexport checks
 * that the borrowed globals are back. The two Exportname tests need no fixture, since they check
 * pure calculations of names and sizes.
 */
#include "files/export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "../platform/tempordner.h"
#include "../testzeichnung.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/sichttransformation.h"
#include "files/datenstrom.h"
#include "platform/codepage.h"
#include "platform/fehlendedienste.h"
#include "platform/messagebox.h"
#include "platform/metafile.h"
#include "platform/sicherdatei.h"
#include "render/renderer_dienste.h"
#include "tests/vollerdatentraeger.h"

using namespace kv;

namespace {

// Hands back the file as one string with its line ends, so expected values in the tests spell out
// CR LF.
std::string lesen(const std::string& datei) {
  std::string s;
  files::dateilesen(datei, s);
  return s;
}

// Claims to be available and accepts each start, but launches nothing; the argument lists are kept
// in call order. A test registers its own instance, and TearDown takes the pointer out again.
struct Konverter : platform::Converter {
  Konverter() : Converter("") {}
  bool available() const override { return true; }
  bool start(const std::vector<std::string>& args) override {
    aufrufe.push_back(args);
    return true;
  }
  std::vector<std::vector<std::string>> aufrufe;
};

// The export dialog answers with a name and a filter; the writers are
// stand-ins that note the name they were given.
class Export : public ::testing::Test, public platform::DialogHandler {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Globalsicherung sicherung_;         // and the paths, flags, layer modes and pens set below
  testhilfe::Tempordner ordner;
  platform::MessageBoxRecorder stumm;  // no message box ever waits for a click
  std::string antwort;  // empty: cancel
  // Counted from 1 as in the dialog: 1 DXF, 2 WMF, 3 VAZ, 4 KXZ. The value 0 leaves the index the
  // command itself has set.
  int32_t filter = 1;
  std::string vorschlag, titel;  // the dialog's name and title when it was shown
  std::vector<uint8_t> ebenenflag;  // Nurplanteil, Nurfolie, Systemexportaktiv at each write
  int neugezeichnet = 0;
  std::vector<std::string> vazdateien, gesichert, status;
  // DWGexportaktiv as it stood at each VAZ write; it has to be 1 then and 0 again after the
  // export.
  std::vector<uint8_t> exportflag;
  platform::DialogHandler* vorher = nullptr;
  // Copy of the services as they were before SetUp replaced them, for TearDown to put back.
  files::Exportdienste echt;

  void SetUp() override {
    // Has to run before the assignments below, because it is the values found here that are
    // restored later.
    sicherung_.sichern(global::Programmpfad, global::Systemexportaktiv, global::DWGexportaktiv, global::Beschaeftigt,
                       global::Metafileexportaktiv, core::SaveDialog1.FileName, files::SaveDialog4().FileName,
                       global::Planteilfolie, global::Folienmodus, global::Anzeigemodus, global::Linienanzeige,
                       global::Stiftanzeige, global::Stiftbreite);
    vorher = platform::setDialogHandler(this);
    echt = files::exportdienste();
    auto& d = files::exportdienste();
    // The name is read when the service is called, not when it is set up, so a temporary name put
    // into SaveDialog1 for the write is noted. A small file is really written, which lets a test
    // check that it stays on disk.
    d.vazschreiben = [this] {
      vazdateien.push_back(core::SaveDialog1.FileName);
      exportflag.push_back(global::DWGexportaktiv);
      // One bit per flag: 1 for Nurplanteil, 2 for Nurfolie, 4 for Systemexportaktiv. A system
      // export of the current layer therefore gives 1 + 4 = 5.
      ebenenflag.push_back(uint8_t(global::Nurplanteil | (global::Nurfolie << 1) | (global::Systemexportaktiv << 2)));
      platform::dateisicherschreiben(core::SaveDialog1.FileName, "MB\r\nV 2.00\r\n");
    };
    d.zeichnungsichern = [this] {
      gesichert.push_back(core::SaveDialog1.FileName);
      ebenenflag.push_back(uint8_t(global::Nurplanteil | (global::Nurfolie << 1) | (global::Systemexportaktiv << 2)));
    };
    d.neuzeichnen = [this] { ++neugezeichnet; };
    d.statustext = [this](const std::string& t) { status.push_back(t); };
    global::Programmpfad = ordner.str();
    global::Systemexportaktiv = global::DWGexportaktiv = global::Beschaeftigt = global::Metafileexportaktiv = 0;
    // Stands for the drawing that is open during the export. nachdemexport compares with the same
    // text, so both places change together.
    core::SaveDialog1.FileName = "/zeichnungen/aktuell.kxz";
    files::SaveDialog4().FileName.clear();
    test::leerezeichnung();
    // Matches the creation stamp of 1 that the WMF tests give their line; with a higher stamp the
    // line would count as undone.
    core::Undoschritt = 1;
    global::Planteilfolie.fill(1);
    global::Folienmodus.fill(0);
    global::Anzeigemodus = 0;
    global::Linienanzeige = global::Stiftanzeige = 1;
    global::Stiftbreite.fill(0.25);
  }
  void TearDown() override {
    // The replaced services capture this fixture, so they must be gone before it is destroyed; a
    // later call would otherwise reach a dead object.
    files::exportdienste() = echt;
    platform::setDialogHandler(vorher);
    platform::setDxfConverter(nullptr);
    test::leerezeichnung();
  }
  // The proposed name and the title are noted first, since the answer then overwrites FileName. An
  // empty answer returns false, which is a cancelled dialog, and leaves the dialog data alone.
  bool fileDialog(platform::FileDialog& d) override {
    vorschlag = d.FileName;
    titel = d.Title;
    if (antwort.empty()) return false;
    d.FileName = ordner.datei(antwort);
    if (filter != 0) d.FilterIndex = filter;
    return true;
  }
  bool colorDialog(uint32_t&, const std::string&) override { return false; }
  bool folderDialog(std::string&, const std::string&) override { return false; }

  // Expected after success, cancel and failure alike: the open drawing keeps its name and the
  // three flags are down. Systemexportaktiv is not among them, as some tests set it themselves.
  void nachdemexport() {
    EXPECT_EQ(core::SaveDialog1.FileName, "/zeichnungen/aktuell.kxz");
    EXPECT_EQ(global::DWGexportaktiv, 0);
    EXPECT_EQ(global::Beschaeftigt, 0);
    EXPECT_EQ(global::Metafileexportaktiv, 0);
  }
};

}  // namespace

TEST(Exportname, EndungAusFilterOderGetippt) {
  struct Fall {
    const char* gewaehlt;
    int32_t filter;
    bool system;
    const char* name;
    const char* endung;
  };
  // A typed extension that is known beats the filter, an unknown one is replaced: plan.txt with
  // filter 2 becomes plan.WMF. A typed .dxf or .Wmf keeps its spelling, while .vaz is rewritten as
  // .VAZ. With the system flag the name ends in small .kxz although the reported extension stays
  // .KXZ. A dot in a folder name is no extension.
  for (const Fall& f : {
           Fall{"C:\\Plan\\Haus", 1, false, "C:\\Plan\\Haus.DXF", ".DXF"},
           Fall{"plan.dxf", 2, false, "plan.dxf", ".DXF"},  // the typed extension wins
           Fall{"plan.Wmf", 1, false, "plan.Wmf", ".WMF"},
           Fall{"plan.txt", 2, false, "plan.WMF", ".WMF"},
           Fall{"plan", 3, false, "plan.VAZ", ".VAZ"},
           Fall{"plan.vaz", 3, false, "plan.VAZ", ".VAZ"},
           Fall{"plan", 4, false, "plan.KXZ", ".KXZ"},
           Fall{"plan.dxf", 4, true, "plan.kxz", ".KXZ"},  // a module's system export
           Fall{"plan.KXZ", 1, true, "plan.kxz", ".KXZ"},  // compared exactly
           Fall{"ordner.x/plan", 4, false, "ordner.x/plan.KXZ", ".KXZ"},
       }) {
    // Declared anew for each row, so a value left from the row before cannot make a check pass.
    std::string endung;
    EXPECT_EQ(files::exportname(f.gewaehlt, f.filter, f.system, endung), f.name) << f.gewaehlt;
    EXPECT_EQ(endung, f.endung) << f.gewaehlt;
  }
}

TEST(Exportname, MetafileAbbildung) {
  // A4 portrait.
  files::Metafileabbildung a = files::metafileabbildung(210, 297);
  // The longer side is spread over 32000 units, here 297, and the other side follows: 210 * 32000
  // / 297 = 22626.3, cut to 22626.
  EXPECT_DOUBLE_EQ(a.s, 297.0 / 32000);
  EXPECT_EQ(a.W, 22626);
  EXPECT_EQ(a.H, 32000);
  // The pixel sizes agree with 2.8 per unit: 210 * 2.8 = 588, and 297 * 2.8 = 831.6, which rounds
  // to 832. The frame below is in hundredths, 210 * 100 = 21000.
  EXPECT_EQ(a.vpx, 588);
  EXPECT_EQ(a.vpy, 832);
  EXPECT_EQ(a.rahmenx, 21000);
  EXPECT_EQ(a.rahmeny, 29700);
  // The clipboard's frame of 300 by 100 units with its margins.
  a = files::metafileabbildung(304, 104);
  // Now the width is the longer side and gets the 32000; the height is 104 * 32000 / 304 = 10947.
  EXPECT_EQ(a.W, 32000);
  EXPECT_EQ(a.H, 10947);
  EXPECT_EQ(a.vpx, 851);
  EXPECT_EQ(a.vpy, 291);
}

// The DXF way has three steps: a VAZ file under a temporary name in the program folder, a transfer
// file with the target name, then the converter's start. The umlaut in the folder shows which step
// uses which encoding.
TEST_F(Export, DxfSchreibtVazUndTransferdateiUndStartetDenKonverter) {
  Konverter konverter;
  platform::setDxfConverter(&konverter);
  std::filesystem::create_directories(ordner.datei("Pläne"));
  antwort = "Pläne/Haus";
  filter = 1;
  files::zeichnungexportieren();
  const std::string ziel = ordner.datei("Pläne/Haus.DXF");
  ASSERT_EQ(vazdateien, std::vector<std::string>{ordner.str() + "TMPDXF00.VAZ"});
  EXPECT_EQ(exportflag, std::vector<uint8_t>{1});
  // the transfer file is the converter's and holds the name in the Windows code page
  EXPECT_EQ(lesen(ordner.str() + "dxftransfer.dat"), platform::fromUtf8(ordner.str()) + "Pl\xE4ne/Haus.DXF\r\n0\r\n");
  ASSERT_EQ(konverter.aufrufe.size(), 1u);
  // One single argument, the target with a 0 attached without a space. The name is still UTF-8
  // here, whereas the transfer file holds it in the code page.
  EXPECT_EQ(konverter.aufrufe[0], std::vector<std::string>{ziel + "0"});
  // The empty second text clears the waiting message once the converter has been started.
  EXPECT_EQ(status, (std::vector<std::string>{"Konverter aktiv, bitte warten.", ""}));
  EXPECT_EQ(files::SaveDialog4().FileName, ziel);
  nachdemexport();
  // The next export proposes the name without its extension.
  antwort.clear();
  // Cancelled on purpose: the dialog is shown and records its proposal, but nothing further is
  // exported.
  files::zeichnungexportieren();
  EXPECT_EQ(vorschlag, ordner.datei("Pläne/Haus"));
  nachdemexport();
}

// A folder name the converter's code page cannot hold ("Łódź") is refused in
// German before anything is written; one with umlauts goes through (above).
TEST_F(Export, DxfZielAusserhalbDerCodeseiteWirdAbgelehnt) {
  Konverter konverter;
  platform::setDxfConverter(&konverter);
  platform::MessageBoxRecorder meldungen;
  std::filesystem::create_directories(ordner.datei("Łódź"));
  antwort = "Łódź/Haus";
  filter = 1;
  files::zeichnungexportieren();
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_NE(meldungen.shown[0].text.find(ordner.datei("Łódź/Haus.DXF")), std::string::npos);
  EXPECT_NE(meldungen.shown[0].text.find("nicht verarbeiten"), std::string::npos);
  EXPECT_EQ(meldungen.shown[0].icon, platform::MsgIcon::Warning);
  // The refusal has to come before the first step, so each of the three traces is checked: no VAZ
  // file, no transfer file, no start.
  EXPECT_TRUE(vazdateien.empty());
  EXPECT_FALSE(std::filesystem::exists(ordner.str() + "dxftransfer.dat"));
  EXPECT_TRUE(konverter.aufrufe.empty());
  nachdemexport();
}

// No converter is registered and the program folder holds no export.exe. The lack is reported
// after the VAZ and the transfer file have been written, and both stay.
TEST_F(Export, OhneKonverterMeldungUndVazBleibt) {
  platform::MessageBoxRecorder meldungen;
  antwort = "Haus";
  files::zeichnungexportieren();
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text, "Der DXF-Konverter ist auf diesem System nicht verfügbar.");
  EXPECT_EQ(meldungen.shown[0].icon, platform::MsgIcon::Warning);
  EXPECT_EQ(lesen(ordner.str() + "TMPDXF00.VAZ"), "MB\r\nV 2.00\r\n");
  EXPECT_TRUE(std::filesystem::exists(ordner.str() + "dxftransfer.dat"));
  nachdemexport();
}

// "export.exe" in the program folder is started with the parameter text.
TEST_F(Export, KonverterImProgrammordner) {
  const std::string programm = ordner.str() + "export.exe";
  {
    // The block closes the stream before the script is made executable and started; a file still
    // open for writing may be incomplete or refused by the system. The script writes to aufruf.tmp
    // and renames it, so the name the test waits for appears with its full content.
    std::ofstream f(programm);
    f << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/aufruf.tmp\"\n"
         "mv \"$(dirname \"$0\")/aufruf.tmp\" \"$(dirname \"$0\")/aufruf.txt\"\n";
  }
  ::chmod(programm.c_str(), 0755);
  platform::MessageBoxRecorder meldungen;
  antwort = "Haus";
  files::zeichnungexportieren();
  const std::string aufruf = ordner.str() + "aufruf.txt";
  // the converter runs beside the program: its file is waited for (a minute
  // at most, the machine may be busy)
  for (int i = 0; i < 2400 && !std::filesystem::exists(aufruf); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  // The leading 1 is the argument count, which proves that the path with its attached 0 arrives as
  // one argument.
  EXPECT_EQ(lesen(aufruf), "1|" + ordner.datei("Haus.DXF") + "0");
  EXPECT_TRUE(meldungen.shown.empty());
  nachdemexport();
}

// An exception from the VAZ writer ends as one message with its own text. The converter must not
// start on a missing file, and the globals must come back although the export was left early.
TEST_F(Export, VazFehlerWirdGemeldetOhneKonverterstart) {
  Konverter konverter;
  platform::setDxfConverter(&konverter);
  platform::MessageBoxRecorder meldungen;
  files::exportdienste().vazschreiben = [] {
    throw std::runtime_error("Das Erstellen der Datei TMPDXF00.VAZ ist fehlgeschlagen!");
  };
  antwort = "Haus";
  files::zeichnungexportieren();
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text, "Das Erstellen der Datei TMPDXF00.VAZ ist fehlgeschlagen!");
  EXPECT_TRUE(konverter.aufrufe.empty());
  nachdemexport();
}

// Several exports run in one test without clearing the recorders, so the later counts include the
// earlier exports.
TEST_F(Export, ZeichnungUndVazUnterAnderemNamen) {
  // A module's system export: plan.dxf becomes the drawing plan.kxz.
  global::Systemexportaktiv = 1;
  antwort = "plan.dxf";
  filter = 4;
  files::zeichnungexportieren();
  EXPECT_EQ(gesichert, std::vector<std::string>{ordner.datei("plan.kxz")});
  EXPECT_TRUE(vazdateien.empty());
  // The test raised this flag, not a command, so it is also the test that lowers it.
  global::Systemexportaktiv = 0;
  nachdemexport();
  // Filter 2 with a typed ".dxf" exports DXF.
  antwort = "plan2.dxf";
  filter = 2;
  files::zeichnungexportieren();
  EXPECT_EQ(vazdateien, std::vector<std::string>{ordner.str() + "TMPDXF00.VAZ"});
  // The VAZ choice writes the VAZ file under the chosen name.
  antwort = "plan3";
  filter = 3;
  files::zeichnungexportieren();
  ASSERT_EQ(vazdateien.size(), 2u);
  EXPECT_EQ(vazdateien[1], ordner.datei("plan3.VAZ"));
  EXPECT_EQ(exportflag[1], 1);
  nachdemexport();
  // Cancel writes nothing.
  antwort.clear();
  files::zeichnungexportieren();
  EXPECT_EQ(vazdateien.size(), 2u);
  EXPECT_EQ(gesichert.size(), 1u);
  nachdemexport();
}

TEST_F(Export, WmfDesBlattes) {
  global::Blattx = 1000;
  global::Blatty = 2000;
  global::Blattbreite = 210;
  global::Blatthoehe = 297;
  global::Massstab = 1;
  // The sheet covers 1000 to 1210 by 2000 to 2297, and both ends of the line lie in it.
  // linieanlegen takes screen positions, hence the conversion through pixelx and pixely.
  core::linieanlegen(0, 0, core::pixelx(1010), core::pixely(2010), core::pixelx(1100), core::pixely(2100), 0);  // on the sheet
  core::Erstellstufe[core::Objektanzahl] = 1;
  antwort = "blatt";
  filter = 2;
  files::zeichnungexportieren();
  platform::Metafile m;
  std::string fehler;
  ASSERT_TRUE(m.loadFromFile(ordner.datei("blatt.WMF"), &fehler)) << fehler;
  EXPECT_EQ(m.frame(), (platform::Rect{0, 0, 21000, 29700}));
  // The mapping ahead of the drawing records.
  const auto r = m.records();
  ASSERT_GE(r.size(), 7u);
  // A metafile record starts with its type and its size, four bytes each, so parameter k lies at 8
  // + 4 * k.
  auto feld = [&](size_t i, int k) { return platform::leI32(r[i].data + 8 + 4 * k); };
  EXPECT_EQ(r[1].type, platform::emr::SETMAPMODE);
  EXPECT_EQ(feld(1, 0), 7);  // MM_ISOTROPIC
  EXPECT_EQ(r[3].type, platform::emr::SETWINDOWEXTEX);
  EXPECT_EQ(feld(3, 0), 22626);
  EXPECT_EQ(feld(3, 1), 32000);
  EXPECT_EQ(r[5].type, platform::emr::SETVIEWPORTEXTEX);
  EXPECT_EQ(feld(5, 0), 588);
  EXPECT_EQ(feld(5, 1), 832);
  EXPECT_GT(r.size(), 7u);  // the line was drawn
  EXPECT_TRUE(gesichert.empty());
  nachdemexport();
}

// The commands set title, filter and scope around the export and give them back.
// The sheet's metafile written onto a full disk: the export names the reason
// once, a file written there before keeps its bytes, nothing of the new one
// is left.
TEST_F(Export, WmfAufVollemDatentraeger) {
  global::Blattx = global::Blatty = 0;
  global::Blattbreite = 210;
  global::Blatthoehe = 297;
  global::Massstab = 1;
  core::linieanlegen(0, 0, core::pixelx(10), core::pixely(10), core::pixelx(100), core::pixely(100), 0);
  core::Erstellstufe[core::Objektanzahl] = 1;
  antwort = "ablage/blatt";
  filter = 2;
  const std::string datei = ordner.datei("ablage/blatt.WMF");
  // The explicit length keeps the zero bytes at the front, which would otherwise end the string at
  // once. The empty second value is the case without an older file.
  for (const std::string alt : {std::string("\x01\0\0\0 ein älteres Blatt", 24), std::string()}) {
    SCOPED_TRACE(alt.empty() ? "ohne ältere Datei" : "mit älterer Datei");
    // The helper runs the export on the full volume and adds to the returned text what became of
    // the file. Messages are cleared inside, so the second round does not report those of the
    // first.
    const auto [code, bericht] = testhilfe::aufvollemdatentraeger(datei, alt, [&] {
      stumm.shown.clear();
      files::zeichnungexportieren();
      std::string b;
      for (const auto& m : stumm.shown) b += "Meldung: " + m.text;
      return b;
    });
    if (code == 77) GTEST_SKIP() << "no memory file system here";
    ASSERT_EQ(code, 0) << bericht;
    // The whole report is compared, so a second message would fail just as a missing one would.
    EXPECT_EQ(bericht, "Meldung: Der Datenträger ist voll: Die Datei \"" + datei +
                           "\" konnte nicht gespeichert werden. Eine vorhandene Datei dieses Namens bleibt unverändert." +
                           (alt.empty() ? "|keine Datei" : "|unverändert"));
  }
  nachdemexport();
}

TEST_F(Export, BefehleMitTitelFilterUndUmfang) {
  Konverter konverter;
  platform::setDxfConverter(&konverter);
  antwort = "ebene";
  filter = 0;  // the command's filter stays
  struct Fall {
    std::function<void()> befehl;
    const char* titel;
    uint8_t flags;
    const char* datei;
  };
  for (const Fall& f : {Fall{files::AktuellenPlanteilspeichern1Click, "Aktuelle Ebene exportieren", 1, "TMPDXF00.VAZ"},
                        Fall{files::AktuelleFoliespeichern1Click, "Aktuelle Unterebene exportieren", 2, "TMPDXF00.VAZ"},
                        Fall{files::WMF3Click, "Zeichnung exportieren", 0, ""},
                        Fall{[] { files::systemexportieren("FE-System exportieren"); }, "FE-System exportieren", 5,
                             "ebene.kxz"}}) {
    SCOPED_TRACE(f.titel);
    vazdateien.clear();
    gesichert.clear();
    ebenenflag.clear();
    // Counted against the state before the command, because the counter runs on over the table;
    // this local name hides the fixture's handler pointer.
    const int vorher = neugezeichnet;
    f.befehl();
    EXPECT_EQ(titel, f.titel);
    EXPECT_EQ(files::SaveDialog4().Title, "Zeichnung exportieren");
    EXPECT_EQ(global::Nurplanteil | global::Nurfolie | global::Systemexportaktiv, 0);
    EXPECT_EQ(neugezeichnet, vorher + 1);
    // An empty name marks the WMF command, which goes through neither recorder, so its result is
    // looked up on disk. For the others exactly one write is expected, in whichever list it was
    // noted.
    if (*f.datei) {
      ASSERT_EQ(ebenenflag.size(), 1u);
      EXPECT_EQ(ebenenflag[0], f.flags);
      const std::string geschrieben = vazdateien.empty() ? gesichert.at(0) : vazdateien.at(0);
      EXPECT_EQ(std::filesystem::path(geschrieben).filename(), f.datei);
    } else {
      EXPECT_TRUE(std::filesystem::exists(ordner.datei("ebene.WMF")));
    }
    nachdemexport();
  }
}
