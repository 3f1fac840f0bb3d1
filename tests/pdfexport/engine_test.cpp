#include "pdf/export/engine.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "platform/image.h"
#include "tests/pdf/pdfpruefung.h"
#include "tests/pdfexport/debugfang.h"

using namespace kv::pdf;

namespace {

struct Motor {
  TKPEngineHandle h;
  std::vector<std::pair<int, std::string>> meldungen;
  Motor() {
    h = KPCreateEngine(0, 0, 0, 1, [this](int kind, int code, const std::string& text) {
      if (kind == 1) meldungen.emplace_back(code, text);
    }, nullptr);
  }
  ~Motor() { KPFreeEngine(h); }
  TKPPDFDeviceEX& d() { return *h->Device; }
  std::string dokument() {
    const int32_t n = KPCommand(h, KPCMD_COPYOUTPUT, 0, nullptr);
    std::string s(size_t(std::max(n, 0)), '\0');
    KPCommand(h, KPCMD_COPYOUTPUT, n, s.data());
    return s;
  }
  void seite(int32_t w, int32_t hh, int32_t res, int32_t rot) {
    TKPPageRecord p;
    p.Width = w;
    p.Height = hh;
    p.XRes = p.YRes = res;
    p.Rotation = rot;
    KPSetPageRecord(h, p);
  }
};

using kv::test::Debugfang;

kv::platform::Image bild(int w, int h, uint32_t farbe) {
  kv::platform::Image b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.setPixel(x, y, farbe);
  return b;
}

// Width and height of every media box, in file order.
std::vector<std::pair<double, double>> mediaBoxen(const std::string& pdf) {
  std::vector<std::pair<double, double>> boxen;
  std::regex re(R"(/MediaBox \[\s*([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s*\])");
  for (std::sregex_iterator i(pdf.begin(), pdf.end(), re), e; i != e; ++i)
    boxen.emplace_back(std::stod((*i)[3]) - std::stod((*i)[1]), std::stod((*i)[4]) - std::stod((*i)[2]));
  return boxen;
}
}  // namespace

TEST(Engine, CreateRejectsLevelAboveThree) {
  EXPECT_EQ(KPCreateEngine(0, 0, 0, 4, nullptr, nullptr), nullptr);
  TKPEngineHandle h = KPCreateEngine(0, 0, 0, 3, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_NE(h->Device, nullptr);
  KPFreeEngine(h);
  KPFreeEngine(nullptr);  // ignored
}

TEST(Engine, NilHandle) {
  EXPECT_EQ(KPCommand(nullptr, KPCMD_VERSION, 0, nullptr), -1);
  EXPECT_FALSE(KPSetStringProperty(nullptr, 1, "x"));
  EXPECT_FALSE(KPSetStringPropertyW(nullptr, 1, u"x"));
  EXPECT_FALSE(KPSetIntProperty(nullptr, 1, 1));
  KPSetPageRecord(nullptr, TKPPageRecord{});
  // the converter switches 33 to 35 act without an engine
  const TKPEngineSwitches alt = EngineSwitches;
  EXPECT_TRUE(KPSetIntProperty(nullptr, 34, 0));
  EXPECT_FALSE(EngineSwitches.TextAlignment);
  EXPECT_TRUE(KPSetIntProperty(nullptr, 33, 1));
  EXPECT_TRUE(EngineSwitches.Switch33);
  EXPECT_FALSE(KPSetIntProperty(nullptr, 36, 1));
  EXPECT_FALSE(EngineSwitches.Switch36);
  EngineSwitches = alt;
}

TEST(Engine, JpegQualityProperty) {
  Motor m;
  struct Fall {
    int32_t wert;
    bool jpeg;
    int32_t qualitaet;
  };
  // each case follows the one before: 9 keeps 100, 0 switches off but keeps the quality
  const Fall faelle[] = {{1, true, 10}, {2, true, 25}, {3, true, 50},  {4, true, 75}, {5, true, 100},
                         {9, true, 100}, {-60, true, 60}, {9, true, 60}, {0, false, 60}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wert);
    EXPECT_TRUE(KPSetIntProperty(m.h, 12, f.wert));
    EXPECT_EQ(m.d().Images.JPEG, f.jpeg);
    EXPECT_EQ(m.d().Images.JPEGQuality, f.qualitaet);
  }
}

TEST(Engine, IntegerPropertiesReachTheDevice) {
  Motor m;
  TKPPDFDeviceEX& d = m.d();
  EXPECT_TRUE(KPSetIntProperty(m.h, 13, kpCompressFlate));
  EXPECT_EQ(d.CompressStreamMethod, kpCompressFlate);
  EXPECT_TRUE(KPSetIntProperty(m.h, 5, 0));  // zero leaves the compression alone
  EXPECT_EQ(d.CompressStreamMethod, kpCompressFlate);
  EXPECT_TRUE(KPSetIntProperty(m.h, 5, 7));
  EXPECT_EQ(d.CompressStreamMethod, kpCompressFastFlate);
  EXPECT_TRUE(KPSetIntProperty(m.h, 22, 150));
  EXPECT_FLOAT_EQ(d.FloatOption22, 1.5f);
  EXPECT_TRUE(KPSetIntProperty(m.h, 26, int32_t(modeBit(kpNeverHighResPDF))));
  EXPECT_EQ(d.Modes, modeBit(kpNeverHighResPDF));
  EXPECT_TRUE(KPSetIntProperty(m.h, 7, 0x1FF));
  EXPECT_EQ(d.Encryption, 0x1FF);
  EXPECT_TRUE(KPSetIntProperty(m.h, 53, 2));
  EXPECT_TRUE(d.Info.UTF8);
  EXPECT_TRUE(KPSetIntProperty(m.h, 11, 1));
  EXPECT_EQ(m.h->ScratchBits, 1);
  const int32_t aufloesung = EngineSwitches.InitialResolution;
  EXPECT_TRUE(KPSetIntProperty(m.h, 54, -5));  // negative: ignored
  EXPECT_EQ(EngineSwitches.InitialResolution, aufloesung);
  for (int32_t id : {0, 16, 17, 23, 38, 49, 57, 1000}) EXPECT_FALSE(KPSetIntProperty(m.h, id, 1)) << id;
}

TEST(Engine, StringProperties) {
  Motor m;
  TKPPDFDeviceEX& d = m.d();
  EXPECT_TRUE(KPSetStringProperty(m.h, 9, "Arial,\"Times New Roman\" Symbol"));
  EXPECT_EQ(d.ExcludedFonts, (std::vector<std::string>{"Arial", "Times New Roman", "Symbol"}));
  EXPECT_TRUE(KPSetStringProperty(m.h, 16, "Firma=Büro\r\nOrt=Köln"));
  EXPECT_EQ(d.Info.ExtraStrings, (std::vector<std::string>{"Firma=Büro", "Ort=Köln"}));
  EXPECT_TRUE(KPSetStringPropertyW(m.h, 1, u"Jürgen Ölmann"));
  EXPECT_EQ(d.Info.Author, "Jürgen Ölmann");
  EXPECT_TRUE(KPSetStringProperty(m.h, 19, "a"));
  EXPECT_TRUE(KPSetStringProperty(m.h, 20, "b"));
  EXPECT_EQ(d.ExtraText[0], "a");
  EXPECT_EQ(d.ExtraText[1], "b");
  for (int32_t id : {0, 8, 22, 100}) EXPECT_FALSE(KPSetStringProperty(m.h, id, "x")) << id;
  // the wide-text routine keeps at most 512 characters
  std::u16string lang(600, u'ä');
  EXPECT_EQ(KPWideToString(lang.c_str()).size(), 512u * 2);
}

TEST(Engine, PixelsToPointsRoundToNearest) {
  Motor m;
  m.seite(2480, 3508, 300, 0);
  EXPECT_EQ(KPPixelToPointX(m.h, 2480), 595);  // 595.2
  EXPECT_EQ(KPPixelToPointY(m.h, 3508), 842);  // 841.92
  EXPECT_EQ(KPMulDiv(5, 1, 2), 3);             // halves away from zero, as the platform's MulDiv
  EXPECT_EQ(KPMulDiv(-5, 1, 2), -3);
  EXPECT_EQ(KPMulDiv(1, 1, 0), -1);
}

TEST(Engine, SimpleCommandsAndUnknownNumbers) {
  Motor m;
  EXPECT_EQ(KPCommand(m.h, KPCMD_VERSION, 0, nullptr), 475);
  for (int32_t n : {4559, 4560, 4561, 4500, 0}) EXPECT_EQ(KPCommand(m.h, n, 0, nullptr), -1) << n;
  EXPECT_EQ(KPCommand(m.h, KPCMD_ERRORSTATE, 0, nullptr), 0);
  m.d().ErrorFlag = true;
  EXPECT_EQ(KPCommand(m.h, KPCMD_ERRORSTATE, 0, nullptr), 1);
  EXPECT_EQ(KPCommand(m.h, KPCMD_SOFTMASKNEXT, 0, nullptr), 0);
  EXPECT_TRUE(m.d().Images.SoftMaskNext);
}

TEST(Engine, ExceptionBecomesResultAndDebugLine) {
  Debugfang fang;
  Motor m;
  m.d().CommandStarted = true;
  TKPBitmapRequest leer;  // nothing to draw
  EXPECT_EQ(KPCommand(m.h, VIZOR_EXBITMAP, 0, &leer), -1);
  ASSERT_EQ(fang.zeilen.size(), 1u);
  EXPECT_EQ(fang.zeilen[0], "Wrong Arguments for VIZOR_EXBITMAP (4549)");
  EXPECT_FALSE(m.d().CommandStarted);
}

TEST(Engine, RotationCodesOfStartPage) {
  const std::pair<int32_t, int32_t> faelle[] = {{1, 90}, {3, 270}, {90, 90}, {180, 180}, {270, 270}, {0, 0}};
  for (auto [code, grad] : faelle) {
    SCOPED_TRACE(code);
    EXPECT_EQ(KPPageRotation(code), grad);
    Motor m;
    ASSERT_EQ(KPCommand(m.h, KPCMD_BEGINDOC, 0, nullptr), 0);
    m.seite(200, 100, 72, code);
    ASSERT_EQ(KPCommand(m.h, KPCMD_STARTPAGE, 0, nullptr), 0);
    ASSERT_NE(m.d().CurrentPage, nullptr);
    EXPECT_EQ(m.d().CurrentPage->Rotation, grad);
  }
}

TEST(Engine, BitmapWithoutPageGetsAPageOfItsOwn) {
  Motor m;
  ASSERT_EQ(KPCommand(m.h, KPCMD_BEGINDOC, 0, nullptr), 0);
  const kv::platform::Image b = bild(100, 200, 0x0000FF);
  struct Fall {
    int32_t w, h;
    double seiteB, seiteH;
  };
  // 100 x 200: a = 2; negative sizes count as not given
  const Fall faelle[] = {{50, 50, 25, 50}, {40, 0, 40, 80}, {0, 30, 15, 30}, {0, 0, 100, 200}, {-10, -10, 100, 200}};
  for (const Fall& f : faelle) {
    TKPBitmapRequest r;
    r.Width = f.w;
    r.Height = f.h;
    r.Bitmap = &b;
    EXPECT_EQ(KPCommand(m.h, VIZOR_EXBITMAP, 0, &r), 0);
    EXPECT_GT(r.ImageNumber, 0);
    EXPECT_EQ(m.d().CurrentPage, nullptr);  // the page is ended again
  }
  ASSERT_EQ(KPCommand(m.h, KPCMD_ENDDOC, 0, nullptr), 0);
  std::vector<std::pair<double, double>> erwartet;
  for (const Fall& f : faelle) erwartet.emplace_back(f.seiteB, f.seiteH);
  EXPECT_EQ(mediaBoxen(m.dokument()), erwartet);
}

TEST(Engine, BitmapRequestsOnAPage) {
  Motor m;
  ASSERT_EQ(KPCommand(m.h, KPCMD_BEGINDOC, 0, nullptr), 0);
  m.seite(300, 300, 72, 0);
  ASSERT_EQ(KPCommand(m.h, KPCMD_STARTPAGE, 0, nullptr), 0);
  const kv::platform::Image b = bild(4, 4, 0x00FF00);
  TKPBitmapRequest r;
  r.Width = r.Height = 10;
  r.Bitmap = &b;
  ASSERT_EQ(KPCommand(m.h, VIZOR_EXBITMAP, 0, &r), 0);
  const int32_t n = r.ImageNumber;
  ASSERT_GT(n, 0);
  // a positive number places the registered image again without a new one
  TKPBitmapRequest wieder;
  wieder.ImageNumber = n;
  wieder.Width = wieder.Height = 20;
  EXPECT_EQ(KPCommand(m.h, VIZOR_EXBITMAP, 0, &wieder), 0);
  EXPECT_EQ(m.d().Images.Count(), 1);
  // an empty bitmap is invalid: -1 and message 2
  const kv::platform::Image leer;
  TKPBitmapRequest ungueltig;
  ungueltig.Bitmap = &leer;
  EXPECT_EQ(KPCommand(m.h, VIZOR_EXBITMAP, 0, &ungueltig), 0);
  EXPECT_EQ(ungueltig.ImageNumber, -1);
  ASSERT_FALSE(m.meldungen.empty());
  EXPECT_EQ(m.meldungen.back().first, 2);
  // raw grey pixels
  const std::vector<uint8_t> grau(16, 0x80);
  TKPBitmapRequest roh;
  roh.RawData = grau.data();
  roh.RawWidth = roh.RawHeight = 4;
  roh.RawBitsPerComponent = 8;
  roh.RawFormat = kpImageRawGray;
  roh.Width = roh.Height = 10;
  EXPECT_EQ(KPCommand(m.h, VIZOR_EXBITMAP, 0, &roh), 0);
  EXPECT_EQ(roh.ImageNumber, 2);
  // a device-independent bitmap, 2 x 2 at 24 bits, bottom-up
  uint8_t kopf[40] = {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0};
  const uint8_t bits[16] = {0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0};
  TKPBitmapRequest dib;
  dib.BitmapHeader = kopf;
  dib.BitmapBits = bits;
  dib.Width = dib.Height = 10;
  EXPECT_EQ(KPCommand(m.h, VIZOR_EXBITMAP, 0, &dib), 0);
  EXPECT_EQ(dib.ImageNumber, 3);
  kopf[14] = 8;  // palette bitmaps are not taken
  TKPBitmapRequest dib8;
  dib8.BitmapHeader = kopf;
  dib8.BitmapBits = bits;
  EXPECT_EQ(KPCommand(m.h, VIZOR_EXBITMAP, 0, &dib8), 0);
  EXPECT_EQ(dib8.ImageNumber, -1);
}

TEST(Engine, SaveWritesTheWholeDocumentOrNothing) {
  Debugfang fang;
  const auto ordner = kv::pdftest::tempOrdner("kvengine");
  ASSERT_FALSE(ordner.empty());
  Motor m;
  ASSERT_EQ(KPCommand(m.h, KPCMD_BEGINDOC, 0, nullptr), 0);
  m.seite(100, 100, 72, 0);
  KPCommand(m.h, KPCMD_STARTPAGE, 0, nullptr);
  KPCommand(m.h, KPCMD_ENDPAGE, 0, nullptr);
  ASSERT_EQ(KPCommand(m.h, KPCMD_ENDDOC, 0, nullptr), 0);
  const std::string inhalt = m.dokument();
  ASSERT_FALSE(inhalt.empty());

  const std::string ziel = (ordner / "a.pdf").string();
  {  // an older, longer file is replaced
    std::ofstream alt(ziel, std::ios::binary);
    alt << std::string(inhalt.size() + 100, 'x');
  }
  std::string name = ziel;
  EXPECT_EQ(KPCommand(m.h, KPCMD_SAVEOUTPUT, 0, name.data()), 0);
  EXPECT_EQ(kv::pdftest::dateiLesen(ziel), inhalt);
  EXPECT_TRUE(kv::pdftest::qpdfpruefen(ziel).ok) << kv::pdftest::qpdfpruefen(ziel).ausgabe;

  // a folder that does not exist: -1, the German reason of the file layer once, no file
  std::string falsch = (ordner / "fehlt" / "b.pdf").string();
  m.meldungen.clear();
  EXPECT_EQ(KPCommand(m.h, KPCMD_SAVEOUTPUT, 0, falsch.data()), -1);
  ASSERT_EQ(m.meldungen.size(), 1u);
  EXPECT_EQ(m.meldungen[0].first, int(kpMsgCannotCreateFile));
  EXPECT_EQ(m.meldungen[0].second, "Die Datei \"" + falsch + "\" kann nicht geschrieben werden. Der Ordner existiert nicht.");
  EXPECT_FALSE(std::filesystem::exists(falsch));
  ASSERT_EQ(fang.zeilen.size(), 1u);
  EXPECT_EQ(fang.zeilen[0], m.meldungen[0].second + " (4538)");
  // nothing but the target was left in the folder
  int dateien = 0;
  for (const auto& e : std::filesystem::directory_iterator(ordner)) {
    (void)e;
    ++dateien;
  }
  EXPECT_EQ(dateien, 1);
  std::filesystem::remove_all(ordner);
}

// A full disk: the reason the file layer gives, in German and once, and no
// file left. The disk is a small memory file system in a mount namespace of
// a child process; where the system allows none the test is skipped.
TEST(Engine, AFullDiskIsNamedInGerman) {
  const auto ordner = kv::pdftest::tempOrdner("kvenginevoll");
  ASSERT_FALSE(ordner.empty());
  const std::filesystem::path klein = ordner / "klein";
  std::filesystem::create_directories(klein);
  int rohr[2];
  ASSERT_EQ(::pipe(rohr), 0);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    ::close(rohr[0]);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", klein.c_str(), "tmpfs", 0, "size=8k") != 0)
      std::_Exit(77);
    // saved from memory, and written straight to the file
    std::string bericht;
    for (const bool direkt : {false, true}) {
      Motor m;
      std::string ziel = (klein / "voll.pdf").string();
      KPSetStringProperty(m.h, 16, ("Beschreibung=" + std::string(40000, 'x')).c_str());
      KPCommand(m.h, KPCMD_BEGINDOC, 0, direkt ? ziel.data() : nullptr);
      m.seite(100, 100, 72, 0);
      KPCommand(m.h, KPCMD_STARTPAGE, 0, nullptr);
      KPCommand(m.h, KPCMD_ENDPAGE, 0, nullptr);
      if (!direkt) m.meldungen.clear();  // only the save's messages
      const int32_t ende = KPCommand(m.h, KPCMD_ENDDOC, 0, nullptr);
      bericht += std::to_string(direkt ? ende : KPCommand(m.h, KPCMD_SAVEOUTPUT, 0, ziel.data())) + "|";
      for (const auto& [code, text] : m.meldungen)
        if (code != 20) bericht += std::to_string(code) + " " + text + "|";
      bericht += "\n";
    }
    for (const auto& e : std::filesystem::directory_iterator(klein)) bericht += "LIEGT:" + e.path().filename().string();
    (void)!::write(rohr[1], bericht.data(), bericht.size());
    std::_Exit(0);
  }
  ::close(rohr[1]);
  std::string bericht;
  char puffer[4096];
  for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) bericht.append(puffer, size_t(n));
  ::close(rohr[0]);
  int status = 0;
  ::waitpid(kind, &status, 0);
  std::filesystem::remove_all(ordner);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace here";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const size_t zeile = bericht.find('\n');
  ASSERT_NE(zeile, std::string::npos) << bericht;
  for (const std::string& fall : {bericht.substr(0, zeile + 1), bericht.substr(zeile + 1)}) {
    // a failed command, one message: code 3 and the German reason
    EXPECT_EQ(fall.rfind("-1|3 Der Datenträger ist voll", 0), 0u) << fall;
    EXPECT_EQ(std::count(fall.begin(), fall.end(), '|'), 2) << fall;
  }
  EXPECT_EQ(bericht.find("LIEGT:"), std::string::npos) << bericht;
}

namespace {

// Navigation and attachment commands, written to a file and read back by qpdf and poppler.
TEST(EngineNavigation, LinksDestinationsOutlineAndFilesThroughTheCommands) {
  if (!kv::pdftest::befehl("qpdf --version").ok) GTEST_SKIP() << "qpdf missing";
  const std::filesystem::path ordner = kv::pdftest::tempOrdner("kvmotornavi");
  const std::string pfad = (ordner / "navi.pdf").string();
  Motor m;
  TKPCommandRecord r;
  r.X = r.Y = 10;
  r.Width = r.Height = 50;
  std::snprintf(r.Text2.data(), r.Text2.size(), "%s", "Ziel");
  // without a page the link is refused inside the command frame
  ASSERT_EQ(KPCommand(m.h, KPCMD_BEGINDOC, 0, const_cast<char*>(pfad.c_str())), 0);
  EXPECT_EQ(KPCommand(m.h, KPCMD_LINKRECT, 0, &r), -1);
  m.seite(600, 800, 150, 0);
  ASSERT_EQ(KPCommand(m.h, KPCMD_STARTPAGE, 0, nullptr), 0);
  EXPECT_EQ(KPCommand(m.h, KPCMD_LINKRECT, 0, &r), 0);
  r.SetName("Übersicht");
  r.Kind = 4;  // taken as 6: a top-level entry ...
  EXPECT_EQ(KPCommand(m.h, KPCMD_OUTLINE, 0, &r), 1);
  const std::string daten = "Lasten\n";
  r.SetName("lasten.txt");
  r.MetafileData = reinterpret_cast<const uint8_t*>(daten.data());
  r.MetafileSize = uint32_t(daten.size());
  EXPECT_EQ(KPCommand(m.h, KPCMD_EMBEDFILE, 0, &r), 0);
  r.MetafileData = nullptr;
  ASSERT_EQ(KPCommand(m.h, KPCMD_ENDPAGE, 0, nullptr), 0);
  ASSERT_EQ(KPCommand(m.h, KPCMD_STARTPAGE, 0, nullptr), 0);
  r.X = 150, r.Y = 300;  // 72, 144 points at 150 dpi
  EXPECT_EQ(KPCommand(m.h, KPCMD_NAMEDDEST, 0, &r), 0);
  r.SetName("Detail");
  r.Kind = 6;
  r.Number = 1;  // ... and one below it
  EXPECT_EQ(KPCommand(m.h, KPCMD_OUTLINE, 0, &r), 2);
  ASSERT_EQ(KPCommand(m.h, KPCMD_ENDPAGE, 0, nullptr), 0);
  ASSERT_EQ(KPCommand(m.h, KPCMD_ENDDOC, 0, nullptr), 0);
  const auto pruefung = kv::pdftest::qpdfpruefen(pfad);
  EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
  const std::string j = kv::pdftest::befehl("qpdf --json " + kv::pdftest::shellQuote(pfad)).ausgabe;
  EXPECT_NE(j.find("\"/Dest\": \"u:Ziel\""), std::string::npos);
  EXPECT_NE(j.find("\"title\": \"Übersicht\""), std::string::npos);
  EXPECT_NE(j.find("\"title\": \"Detail\""), std::string::npos);
  // the caption names the place: the destination of "Ziel" on page 2 (384 - 144 = 240)
  EXPECT_NE(j.find("\"destpageposfrom1\": 2"), std::string::npos);
  const auto liste = kv::pdftest::befehl("pdfdetach -list " + kv::pdftest::shellQuote(pfad));
  EXPECT_NE(liste.ausgabe.find("lasten.txt"), std::string::npos) << liste.ausgabe;
  std::error_code ec;
  std::filesystem::remove_all(ordner, ec);
}

TEST(EngineForms, FieldsActionsThumbnailsAndAreaLinksThroughTheCommands) {
  if (!kv::pdftest::befehl("qpdf --version").ok) GTEST_SKIP() << "qpdf missing";
  const std::filesystem::path ordner = kv::pdftest::tempOrdner("kvmotorform");
  const std::string pfad = (ordner / "form.pdf").string();
  Motor m;
  ASSERT_EQ(KPCommand(m.h, KPCMD_BEGINDOC, 0, const_cast<char*>(pfad.c_str())), 0);
  m.seite(1240, 1754, 150, 0);
  ASSERT_EQ(KPCommand(m.h, KPCMD_STARTPAGE, 0, nullptr), 0);
  struct Feld {
    int32_t art, flags, paramA;
    const char* wert;
    const char* tipp;
  } felder[] = {
      {0, 2, 0, "Wert (rechts) \\ Ende", "Ein Tipp (mit Klammer)"},  // text, right-aligned
      {1, 0, 1, "", ""},                                              // a ticked check box
      {3, 0, 0, "", ""},                                              // a free check box
      {1000, 0, 0, "", "Knopf"},                                      // a push button
  };
  int32_t y = 100;
  for (const Feld& f : felder) {
    TKPCommandRecord r;
    r.Kind = f.art, r.Flags = f.flags, r.ParamA = f.paramA;
    r.X = 150, r.Y = y, r.Width = 300, r.Height = 50;
    r.Text = f.wert;
    std::snprintf(r.Text2.data(), r.Text2.size(), "%s", f.tipp);
    EXPECT_EQ(KPCommand(m.h, KPCMD_FORMFIELD, 0, &r), 0);
    y += 100;
  }
  // actions: two of the same name run when the document opens
  char start1[] = "start=app.alert('eins');", start2[] = "START=app.alert('zwei');", ohne[] = "kein Gleichheitszeichen";
  EXPECT_GT(KPCommand(m.h, KPCMD_DEFINEACTION, 0, start1), 0);
  EXPECT_GT(KPCommand(m.h, KPCMD_DEFINEACTION, 0, start2), 0);
  EXPECT_EQ(KPCommand(m.h, KPCMD_DEFINEACTION, 0, ohne), -1);
  char ereignis[] = "openaction=start";
  EXPECT_EQ(KPCommand(m.h, KPCMD_ACTIONEVENT, 0, ereignis), -1);
  EXPECT_EQ(m.d().Actions.size(), 2u);
  // name/value entries only with argument 101
  char paar[] = "Projekt=Halle 3";
  EXPECT_EQ(KPCommand(m.h, KPCMD_NAMEVALUE, 100, paar), 0);
  EXPECT_TRUE(m.d().ValueTexts.empty());
  EXPECT_EQ(KPCommand(m.h, KPCMD_NAMEVALUE, 101, paar), -1);
  ASSERT_EQ(m.d().ValueTexts.size(), 1u);
  EXPECT_EQ(m.d().ValueTexts[0], "Halle 3");
  EXPECT_EQ(m.d().ValueNames[0].first, "Projekt");
  // the page's own thumbnail
  const kv::platform::Image daumen = bild(40, 56, 0x0000FF);
  EXPECT_EQ(KPCommand(m.h, KPCMD_THUMBNAIL, reinterpret_cast<intptr_t>(&daumen), nullptr), 0);
  // an area link over four corners (pixels at 150 dpi)
  const int16_t ecken[8] = {150, 1000, 450, 1000, 450, 1100, 150, 1100};
  TKPCommandRecord r;
  r.MetafileData = reinterpret_cast<const uint8_t*>(ecken);
  r.MetafileSize = sizeof ecken;
  std::snprintf(r.Text2.data(), r.Text2.size(), "%s", "https://example.org/plan?a=(1)");
  EXPECT_EQ(KPCommand(m.h, KPCMD_AREALINK, 0, &r), 0);
  // a colour profile joins the resources once under its name; without data it is the sRGB profile
  const std::string profil(200, '\x11');
  TKPCommandRecord p;
  p.SetName("Druck Profil");
  p.Kind = 4;
  p.MetafileData = reinterpret_cast<const uint8_t*>(profil.data());
  p.MetafileSize = uint32_t(profil.size());
  EXPECT_EQ(KPCommand(m.h, KPCMD_COLORPROFILE, 0, &p), 0);
  EXPECT_EQ(KPCommand(m.h, KPCMD_COLORPROFILE, 0, &p), 0);
  EXPECT_EQ(m.d().ColorProfiles.size(), 1u);
  TKPCommandRecord srgb;
  srgb.SetName("C1");
  srgb.Kind = 1;
  EXPECT_EQ(KPCommand(m.h, KPCMD_COLORPROFILE, 0, &srgb), 0);
  ASSERT_EQ(m.d().ColorProfiles.size(), 2u);
  EXPECT_EQ(m.d().SrgbOutputProfile, m.d().ColorProfiles[1].get());
  EXPECT_EQ(m.d().CustomOutputProfile, m.d().ColorProfiles[0].get());
  ASSERT_EQ(KPCommand(m.h, KPCMD_ENDPAGE, 0, nullptr), 0);
  ASSERT_EQ(KPCommand(m.h, KPCMD_ENDDOC, 0, nullptr), 0);

  const auto pruefung = kv::pdftest::qpdfpruefen(pfad);
  EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
  const std::string j = kv::pdftest::befehl("qpdf --json " + kv::pdftest::shellQuote(pfad)).ausgabe;
  for (const char* erwartet : {"\"fullname\": \"Field1\"", "\"value\": \"u:Wert (rechts) \\\\ Ende\"",
                               "\"quadding\": 2", "\"alternativename\": \"Ein Tipp (mit Klammer)\"",
                               "\"fullname\": \"Field2\"", "\"value\": \"/Yes\"", "\"fullname\": \"Field4\"",
                               "\"/Thumb\"", "\"/QuadPoints\"", "\"/URI\": \"u:https://example.org/plan?a=(1)\"",
                               "app.alert('eins');", "app.alert('zwei');", "\"/Druck Profil\": [",
                               "\"/ICCBased\"", "\"/Alternate\": \"/DeviceCMYK\"", "\"/N\": 4",
                               "\"/OutputIntents\"", "\"/DestOutputProfile\""})
    EXPECT_NE(j.find(erwartet), std::string::npos) << erwartet;
  // the area link spans its corners in points: 72 72 216 to 120 ... (842 - 480 = 362, 842 - 528 = 314)
  EXPECT_NE(j.find("\"/Rect\": [\n"), std::string::npos);
  const std::string roh = kv::pdftest::dateiLesen(pfad);
  EXPECT_NE(roh.find("/Rect [72 314 216 362]"), std::string::npos);
  EXPECT_NE(roh.find("/OpenAction ["), std::string::npos);
  std::error_code ec;
  std::filesystem::remove_all(ordner, ec);
}

}  // namespace

namespace {

// Dark pixels (all channels below 110) of the picture inside the rectangle.
int dunklePunkte(const kv::platform::Image& b, int l, int t, int r, int u) {
  int n = 0;
  for (int y = std::max(0, t); y < std::min(b.height(), u); ++y)
    for (int x = std::max(0, l); x < std::min(b.width(), r); ++x) {
      const uint32_t p = b.pixel(x, y);
      if ((p & 255) < 110 && ((p >> 8) & 255) < 110 && ((p >> 16) & 255) < 110) ++n;
    }
  return n;
}

}  // namespace

// Names, values and tool tips of command 4550 are text strings of the
// document: umlauts read back in every reader, and in an encrypted document
// they are encrypted like every other string. A text field's value is drawn;
// check boxes show the state they name.
TEST(EngineForms, FieldTextsReadBackWithUmlautsPlainAndEncrypted) {
  if (!kv::pdftest::befehl("qpdf --version").ok || !kv::pdftest::befehl("pdftoppm -v").ok)
    GTEST_SKIP() << "qpdf or poppler missing";
  const std::filesystem::path ordner = kv::pdftest::tempOrdner("kvmotorumlaut");
  for (const bool verschluesselt : {false, true}) {
    const std::string pfad = (ordner / (verschluesselt ? "geheim.pdf" : "offen.pdf")).string();
    Motor m;
    if (verschluesselt) {
      EXPECT_TRUE(KPSetIntProperty(m.h, 7, 1 << kpEncryptFile | 1 << kpEnablePrinting));
      EXPECT_TRUE(KPSetStringProperty(m.h, 11, "geheim"));
      EXPECT_TRUE(KPSetStringProperty(m.h, 10, "Eigentümer"));
    }
    ASSERT_EQ(KPCommand(m.h, KPCMD_BEGINDOC, 0, const_cast<char*>(pfad.c_str())), 0);
    m.seite(1240, 1754, 150, 0);
    ASSERT_EQ(KPCommand(m.h, KPCMD_STARTPAGE, 0, nullptr), 0);
    struct Feld {
      int32_t art, flags, paramA, y;
      const char* wert;
      const char* tipp;
    } felder[] = {
        {0, 0, 0, 100, "Träger HEB 200 (Stütze)", "Größe des Trägers"},  // text, left
        {0, 2, 0, 300, "Öl", "Načrt"},  // text, right; č is 01 0D in UTF-16
        {1, 0, 1, 500, "", "Geprüft"},                                  // a ticked check box
        {3, 0, 0, 700, "", ""},                                         // a free check box
        {1000, 0, 0, 900, "", "Knöpfchen"},                             // a push button
    };
    for (const Feld& f : felder) {
      TKPCommandRecord r;
      r.Kind = f.art, r.Flags = f.flags, r.ParamA = f.paramA;
      r.X = 150, r.Y = f.y, r.Width = 600, r.Height = 80;
      r.Text = f.wert;
      std::snprintf(r.Text2.data(), r.Text2.size(), "%s", f.tipp);
      EXPECT_EQ(KPCommand(m.h, KPCMD_FORMFIELD, 0, &r), 0);
    }
    ASSERT_EQ(KPCommand(m.h, KPCMD_ENDPAGE, 0, nullptr), 0);
    ASSERT_EQ(KPCommand(m.h, KPCMD_ENDDOC, 0, nullptr), 0);

    const std::string passwort = verschluesselt ? " --password=" + kv::pdftest::shellQuote("geheim") : "";
    const auto pruefung = kv::pdftest::befehl("qpdf --check" + passwort + " " + kv::pdftest::shellQuote(pfad));
    EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
    const std::string j =
        kv::pdftest::befehl("qpdf --json" + passwort + " " + kv::pdftest::shellQuote(pfad)).ausgabe;
    for (const char* erwartet :
         {"\"value\": \"u:Träger HEB 200 (Stütze)\"", "\"alternativename\": \"Größe des Trägers\"",
          "\"value\": \"u:Öl\"", "\"alternativename\": \"Geprüft\"", "\"alternativename\": \"Načrt\"", "\"alternativename\": \"Knöpfchen\"",
          "\"fullname\": \"Field1\"", "\"fullname\": \"Field5\"", "\"/DA\": \"u:/Helv 0 Tf 0 g \"",
          "\"/AS\": \"/Yes\"", "\"/AS\": \"/Off\""})
      EXPECT_NE(j.find(erwartet), std::string::npos) << erwartet << (verschluesselt ? " (verschlüsselt)" : "");
    if (verschluesselt) {
      // nothing readable without decrypting
      const std::string roh = kv::pdftest::dateiLesen(pfad);
      EXPECT_EQ(roh.find("Helv 0 Tf"), std::string::npos);
      EXPECT_EQ(roh.find("(Field"), std::string::npos);
    }
    // poppler draws the values and the ticked box, nothing for the free ones, without complaint
    std::string fehler;
    const kv::platform::Image s = kv::pdftest::seiterendern(pfad, 1, 72, &fehler, verschluesselt ? "geheim" : "");
    ASSERT_FALSE(s.empty()) << fehler;
    EXPECT_EQ(fehler.find("Error"), std::string::npos) << fehler;
    auto feldPunkte = [&](int y, int links = 72, int rechts = 360) {
      return dunklePunkte(s, links, y * 72 / 150, rechts, (y + 80) * 72 / 150);
    };
    EXPECT_GT(feldPunkte(100, 72, 216), 60) << "text field, left half";
    EXPECT_GT(feldPunkte(300, 216, 360), 20) << "right-aligned value in the right half";
    EXPECT_EQ(feldPunkte(300, 72, 216), 0) << "nothing in the left half";
    EXPECT_GT(feldPunkte(500), 60) << "ticked box";
    EXPECT_EQ(feldPunkte(700), 0) << "free box";
    EXPECT_EQ(feldPunkte(900), 0) << "push button not pressed";
    // mupdf draws the same
    const auto mu = kv::pdftest::befehl("mutool draw -q -F txt" +
                                        (verschluesselt ? " -p " + kv::pdftest::shellQuote("geheim") : std::string()) +
                                        " -o - " + kv::pdftest::shellQuote(pfad) + " 1");
    if (mu.code != 127) EXPECT_NE(mu.ausgabe.find("Träger HEB 200"), std::string::npos) << mu.ausgabe;
  }
  std::error_code ec;
  std::filesystem::remove_all(ordner, ec);
}
