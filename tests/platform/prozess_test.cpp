#include "platform/prozess.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <string_view>
#include <thread>

#include "qtanwendung.h"
#include "tempordner.h"

using namespace kv::platform;
using kv::testhilfe::Tempordner;
namespace fs = std::filesystem;

using Args = std::vector<std::string>;

namespace {

bool erscheint(const std::string& datei, int ms) {
  for (int i = 0; i < ms / 10 && !fs::exists(datei); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fs::exists(datei);
}

// A local path as it stands in a file URL: every byte outside the characters
// a URL path may hold as they are (RFC 3986: unreserved, sub-delims, ":", "@",
// "/") percent-encoded, so the expected address holds under any temporary
// folder.
std::string prozentkodiert(const std::string& pfad) {
  static const char* hex = "0123456789ABCDEF";
  static const std::string_view frei = "-._~!$&'()*+,;=:@/";
  std::string r;
  for (const unsigned char c : pfad) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        frei.find(char(c)) != std::string_view::npos) {
      r += char(c);
    } else {
      r += '%';
      r += hex[c >> 4];
      r += hex[c & 15];
    }
  }
  return r;
}

}  // namespace

TEST(Prozess, ParametertextZerlegen) {
  const struct {
    const char* text;
    Args args;
  } faelle[] = {
      {"", {}},
      {" ", {}},
      {"RESET", {"RESET"}},
      {"C:\\Plan\\Haus.DXF0", {"C:\\Plan\\Haus.DXF0"}},
      {"\"/home/a/Neue Zeichnung.vaz\"", {"/home/a/Neue Zeichnung.vaz"}},
      {"  -a   b\tc ", {"-a", "b", "c"}},
      {"\"\" x", {"", "x"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\\\"zitat\\\"", {"\"zitat\""}},
      {"\"ende\\\\\" x", {"ende\\", "x"}},
      {"\"a \"\"b\"\" c\"", {"a \"b\" c"}},
      {"\"offen bis zum Ende", {"offen bis zum Ende"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(splitParameters(f.text), f.args);
  }
}

TEST(Prozess, ProgrammStartenOhneWarten) {
  ASSERT_FALSE(findProgram("true").empty());
  EXPECT_EQ(findProgram("/gibt/es/nicht"), "");
  EXPECT_EQ(findProgram("export.exe"), "");
  EXPECT_EQ(startProgram("/bin/true", {}), StartResult::Started);
  EXPECT_EQ(startProgram("true", {"mit", "Argumenten"}), StartResult::Started);
  EXPECT_EQ(startProgram("/gibt/es/nicht", {}), StartResult::NotFound);
  EXPECT_EQ(startProgram("dwgexport\\vaz2dwg.exe", {"x.vaz"}), StartResult::NotFound);

  // the arguments reach the program one by one, untouched by any shell
  Tempordner t;
  const std::string ziel = t.datei("a b; $(echo x) *");
  EXPECT_EQ(startProgram("touch", {ziel}), StartResult::Started);
  EXPECT_TRUE(erscheint(ziel, 60000));
  EXPECT_EQ(std::distance(fs::directory_iterator(t.str()), fs::directory_iterator()), 1);

  // a file that is no program is not started
  kv::testhilfe::dateischreiben(t.datei("text.txt"), "x");
  EXPECT_EQ(startProgram(t.datei("text.txt"), {}), StartResult::Failed);
}

TEST(Prozess, WartenBisZumEnde) {
  kv::testhilfe::qtAnwendung();
  EXPECT_EQ(runAndWait("/bin/true", {}), WaitResult::Finished);
  EXPECT_EQ(runAndWait("false", {}), WaitResult::Finished);  // the exit code does not count
  EXPECT_EQ(runAndWait("/gibt/es/nicht", {}), WaitResult::NotFound);
  EXPECT_EQ(runAndWait("vud.exe", {}), WaitResult::NotFound);

  // window events go on while waiting
  bool zeitgeber = false;
  QTimer::singleShot(10, [&] { zeitgeber = true; });
  QElapsedTimer uhr;
  uhr.start();
  EXPECT_EQ(runAndWait("sleep", {"0.2"}), WaitResult::Finished);
  EXPECT_GE(uhr.elapsed(), 190);
  EXPECT_TRUE(zeitgeber);
}

TEST(Prozess, AbbrechenLaesstDasProgrammWeiterlaufen) {
  kv::testhilfe::qtAnwendung();
  Tempordner t;
  const std::string marke = t.datei("fertig");
  const std::string weiter = t.datei("weiter");
  int gefragt = 0;
  // the program ends only once the test lets it
  const WaitResult r = runAndWait(
      "sh", {"-c", "while [ ! -e \"$2\" ]; do sleep 0.05; done; touch \"$1\"", "sh", marke, weiter},
      [&] { return ++gefragt >= 2; });
  EXPECT_EQ(r, WaitResult::Aborted);
  EXPECT_EQ(gefragt, 2);
  EXPECT_FALSE(fs::exists(marke));  // the wait ended before the program did
  kv::testhilfe::dateischreiben(weiter, "x");
  EXPECT_TRUE(erscheint(marke, 60000));  // the program has gone on and finished
}

TEST(Prozess, Adressen) {
  EXPECT_TRUE(isWebAddress("http://www.kartevo.de/hilfe"));
  EXPECT_TRUE(isWebAddress("HTTPS://kartevo.de"));
  EXPECT_TRUE(isWebAddress("www.kartevo.de"));
  EXPECT_TRUE(isWebAddress("WWW.kartevo.de"));
  EXPECT_TRUE(isWebAddress("mailto:info@kartevo.de"));
  EXPECT_FALSE(isWebAddress("/home/a/Plan.pdf"));
  EXPECT_FALSE(isWebAddress("C:\\Plan.pdf"));
  EXPECT_FALSE(isWebAddress("Datenblatt.pdf"));

  EXPECT_EQ(documentUrl("www.kartevo.de"), "http://www.kartevo.de");
  EXPECT_EQ(documentUrl("https://kartevo.de/a b"), "https://kartevo.de/a b");
  Tempordner t;
  // a folder and a file with umlauts and a space: the whole path encoded once
  const std::string plaene = t.datei("Pläne");
  fs::create_directories(plaene);
  const std::string blatt = plaene + "/Tür Blatt.pdf";
  kv::testhilfe::dateischreiben(blatt, "%PDF");
  EXPECT_EQ(documentUrl(blatt), "file://" + prozentkodiert(t.str()) + "Pl%C3%A4ne/T%C3%BCr%20Blatt.pdf");
  EXPECT_EQ(documentUrl(t.datei("fehlt.pdf")), "");
  EXPECT_EQ(documentUrl("C:\\Dokumente\\Plan.pdf"), "");
  EXPECT_EQ(openDocument(t.datei("fehlt.pdf")), StartResult::NotFound);
  EXPECT_EQ(shellOpen(t.datei("fehlt.pdf")), StartResult::NotFound);
}
