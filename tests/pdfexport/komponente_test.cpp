/*
 * Drives the PDF printer component through its public calls and checks what a caller can observe:
 * settings, exception texts, numbered error callbacks, the engine pointer and the files left on
 * disk. A document runs from BeginDoc through StartPage and EndPage for its pages to EndDoc, and
 * an engine exists only between a successful BeginDoc and EndDoc. Wrong use and a failed start
 * arrive as an exception, while failures in writing a begun document arrive through OnError and
 * EngineError. Files go into a temporary folder that is removed with the test.
 */
#include "pdf/export/komponente.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/metafile.h"
#include "platform/metafilecanvas.h"
#include "tests/pdf/pdfpruefung.h"
#include "tests/pdfexport/debugfang.h"

using namespace kv::pdf;
namespace fs = std::filesystem;

namespace {

// Gives back the text of the EKPPDFError that f throws. Without an exception the result is empty,
// so comparing it with an expected text also fails when nothing was thrown. Exceptions of other
// types pass through to the test.
template <class F>
std::string fehlertext(F&& f) {
  try {
    f();
  } catch (const EKPPDFError& e) {
    return e.what();
  }
  return {};
}

using kv::test::Debugfang;

// Declared before the printer in the tests, so the printer is destroyed first and the folder goes
// last. Removal uses the error_code overload because a destructor must not throw.
struct Ordner {
  fs::path pfad = kv::pdftest::tempOrdner("kvkomp");
  ~Ordner() {
    std::error_code ec;
    fs::remove_all(pfad, ec);
  }
  std::string datei(const std::string& name) const { return (pfad / name).string(); }
};

}  // namespace

TEST(PDFKomponente, DefaultsAndInfoAssign) {
  TKPPDFPrinter p;
  EXPECT_EQ(p.Modes(), modeBit(kpClipRectSupport) | modeBit(kpArabicAlwaysAsOutline));
  EXPECT_EQ(p.PreselectedCJK(), 128);
  EXPECT_FALSE(p.Info().Producer.empty());
  EXPECT_NE(p.Info().CreationDate, 0);
  EXPECT_EQ(p.Engine(), nullptr);

  TKPPDFExportInfo quelle;
  quelle.Author = "A";
  quelle.Title = "T";
  quelle.Subject = "S";
  quelle.Keywords = "K";
  quelle.Producer = "P";
  quelle.CreationDate = 1;
  quelle.ModDate = 2;
  quelle.Strings = {"x=y"};
  quelle.CopyrightNotice = "C";  // not copied
  p.SetInfo(quelle);
  EXPECT_EQ(p.Info().Author, "A");
  EXPECT_EQ(p.Info().Title, "T");
  EXPECT_EQ(p.Info().Subject, "S");
  EXPECT_EQ(p.Info().Keywords, "K");
  EXPECT_EQ(p.Info().Producer, "P");
  EXPECT_EQ(p.Info().CreationDate, 1);
  EXPECT_EQ(p.Info().ModDate, 2);
  EXPECT_EQ(p.Info().Strings, quelle.Strings);
  EXPECT_TRUE(p.Info().CopyrightNotice.empty());
  // Assigning from null must leave the fields as they were.
  p.Info().Assign(nullptr);
  EXPECT_EQ(p.Info().Author, "A");
}

TEST(PDFKomponente, HighResModesStayExclusive) {
  const uint32_t immer = modeBit(kpAlwaysHighResPDF), nie = modeBit(kpNeverHighResPDF);
  const uint32_t clip = modeBit(kpClipRectSupport);
  struct Fall {
    uint32_t vorher, neu, ergebnis;
  };
  const Fall faelle[] = {
      {0, immer | nie, nie},                // neither before: only "never" remains
      {immer, immer | nie, nie},            // "never" switched on last
      {nie, immer | nie, immer},            // "always" switched on last
      {clip, clip | immer, clip | immer},   // one alone is kept
      {nie, clip | nie, clip | nie},
  };
  for (const Fall& f : faelle) {
    TKPPDFPrinter p;
    // This first call replaces the default modes as a whole. In the first case it clears
    // kpClipRectSupport and kpArabicAlwaysAsOutline, which is why the expected result is the
    // "never" bit alone. The second call then settles the conflict by looking at which bit is new.
    p.SetModes(f.vorher);
    p.SetModes(f.neu);
    EXPECT_EQ(p.Modes(), f.ergebnis) << f.vorher << " -> " << f.neu;
  }
}

TEST(PDFKomponente, PdfaLevelAEmbedsFonts) {
  struct Fall {
    TKPPDFAMode modus;
    TKPPDFFontMode vorher, nachher;
  };
  const Fall faelle[] = {
      {kpdfaLevelA, kpUseTrueTypeFonts, kpEmbedTrueTypeFonts},
      {kpdfaLevelA, kpEmbedSymbolTrueTypeFonts, kpEmbedTrueTypeFonts},
      {kpdfaLevelA, kpUseBase14Type1Fonts, kpEmbedTrueTypeFonts},
      {kpdfaLevelA, kpEmbedSubsetTrueType_UsedChar, kpEmbedSubsetTrueType_UsedChar},
      {kpdfaLevelB, kpUseBase14Type1Fonts, kpUseBase14Type1Fonts},
  };
  for (const Fall& f : faelle) {
    TKPPDFPrinter p;
    // The font mode has to be set first, since SetPDFAMode is what adjusts it. Level A raises
    // modes that do not embed all TrueType fonts to kpEmbedTrueTypeFonts but keeps the subset
    // mode; level B changes nothing here.
    p.FontMode = f.vorher;
    p.SetPDFAMode(f.modus);
    EXPECT_EQ(p.FontMode, f.nachher) << int(f.modus) << " " << int(f.vorher);
    EXPECT_EQ(p.PDFAMode(), f.modus);
  }
}

TEST(PDFKomponente, WrongUseRaises) {
  TKPPDFPrinter p;
  int ereignisse = 0;
  // Both events share one counter. The final value of 2 comes from the single real EndDoc; the
  // EndDoc without a document and the refused BeginDoc must add nothing.
  p.BeforeEndDoc = p.AfterEndDoc = [&](TKPCustomPDFExport*) { ++ereignisse; };
  p.EndDoc();  // without BeginDoc: nothing
  EXPECT_EQ(ereignisse, 0);
  EXPECT_EQ(fehlertext([&] { p.StartPage(100, 100, 72, 72, 0); }),
            "StartPage is only allowed within StartDoc and EndDoc!");
  EXPECT_EQ(fehlertext([&] { p.Canvas(); }), "StartPage() is required!");
  EXPECT_EQ(p.DrawBitmap(0, 0, 10, 10, nullptr), 0);
  // A refused BeginDoc must leave neither an engine nor an open document, because the same printer
  // is started properly further down.
  EXPECT_EQ(fehlertext([&] { p.BeginDoc(); }), "No filename or InMemoryMode was specified!");
  EXPECT_EQ(p.Engine(), nullptr);
  EXPECT_FALSE(p.InDocument());

  p.InMemoryMode = true;
  p.BeginDoc();
  ASSERT_NE(p.Engine(), nullptr);
  EXPECT_EQ(fehlertext([&] { p.Canvas(); }), "StartPage() is required!");
  // settings with effect reach the living engine at once
  p.SetJPEGQuality(kpJPEG_75);
  EXPECT_EQ(p.Engine()->Device->Images.JPEGQuality, 75);
  p.SetModes(modeBit(kpNeverHighResPDF));
  EXPECT_EQ(p.Engine()->Device->Modes, modeBit(kpNeverHighResPDF));
  p.EndDoc();
  EXPECT_EQ(p.Engine(), nullptr);
  EXPECT_EQ(ereignisse, 2);
}

TEST(PDFKomponente, StartFailureLeavesNoEngine) {
  Debugfang fang;
  Ordner o;
  TKPPDFPrinter p;
  // The subfolder is never created, so opening the file fails already in BeginDoc. The failure
  // must show in three places: the exception, one OnError call with number 3, and one debug line
  // naming the path.
  p.Filename = o.datei("fehlt/x.pdf");  // the device opens the file itself
  std::vector<int> meldungen;
  p.OnError = [&](TKPCustomPDFExport*, int32_t n, const std::string&) { meldungen.push_back(n); };
  EXPECT_EQ(fehlertext([&] { p.BeginDoc(); }), "Cannot start PDF Document!");
  EXPECT_TRUE(p.StartFailed());
  EXPECT_EQ(p.Engine(), nullptr);
  EXPECT_FALSE(p.InDocument());
  EXPECT_EQ(meldungen, std::vector<int>{3});
  EXPECT_EQ(fang.zeilen, std::vector<std::string>{"Cannot create file " + p.Filename + " (4533)"});
}

TEST(PDFKomponente, PageMetafileSizeAndDebugDump) {
  Ordner o;
  TKPPDFPrinter p;
  p.InMemoryMode = true;
  p.DebugMode = true;
  p.DebugMetafilePath = o.pfad.string();
  std::vector<std::pair<int, std::string>> meldungen;
  p.OnError = [&](TKPCustomPDFExport*, int32_t n, const std::string& t) { meldungen.emplace_back(n, t); };
  p.BeginDoc();
  p.StartPage(2480, 3508, 300, 300, 0);
  kv::platform::Canvas* c = p.Canvas();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(p.Canvas(), c);  // created once per page
  c->moveTo(0, 0);
  c->lineTo(2480, 3508);
  p.EndPage();
  p.EndDoc();
  const std::string datei = o.datei("Page1.EMF");
  // The notice about the dump comes through OnError too, with number 0. Exactly one entry
  // therefore also means that no real error was reported.
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(meldungen[0], std::make_pair(0, "Wrote debug file:" + datei));
  kv::platform::Metafile mf;
  ASSERT_TRUE(mf.loadFromFile(datei));
  // The size is in hundredths of a millimetre: 2480 pixels * 2540 / 300 dpi = 20997.33, cut to
  // 20997, and 3508 * 2540 / 300 = 29701.07, cut to 29701.
  EXPECT_EQ(mf.mmWidth(), 20997);
  EXPECT_EQ(mf.mmHeight(), 29701);
}

TEST(PDFKomponente, DocumentEndToEnd) {
  Ordner o;
  TKPPDFPrinter p;
  const std::string ziel = o.datei("Export.pdf");
  p.Filename = ziel;
  p.InMemoryMode = true;
  p.CompressStreamMethod = kpCompressFlate;
  p.AutoLaunch = true;
  std::vector<std::string> geoeffnet;
  p.OnLaunch = [&](const std::string& n) { geoeffnet.push_back(n); };
  std::vector<std::string> fehler;
  p.OnError = [&](TKPCustomPDFExport*, int32_t n, const std::string& t) {
    fehler.push_back(std::to_string(n) + " " + t);
  };
  int seitenstarts = 0;
  p.OnInternStartPage = [&](TKPCustomPDFExport*) { ++seitenstarts; };

  p.BeginDoc();
  // a page of 6 x 4 inches at 100 dpi
  p.StartPage(600, 400, 100, 100, 0);
  kv::platform::Image rot(30, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) rot.setPixel(x, y, 0x0000FF);
  // The 30 x 20 image is stretched tenfold to 300 x 200, the upper left quarter of the page.
  EXPECT_GT(p.DrawBitmap(0, 0, 300, 200, &rot), 0);
  kv::platform::Canvas* c = p.Canvas();
  kv::platform::Pen stift;
  stift.color = 0;
  stift.width = 5;
  c->setPen(stift);
  c->moveTo(100, 300);
  c->lineTo(500, 300);
  p.EndPage();
  EXPECT_FALSE(fs::exists(ziel));  // built in memory until EndDoc
  p.EndDoc();

  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(fehler.empty()) << fehler.front();
  EXPECT_EQ(seitenstarts, 1);
  EXPECT_FALSE(p.EngineError());
  ASSERT_TRUE(fs::exists(ziel));
  const auto pruefung = kv::pdftest::qpdfpruefen(ziel);
  EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
  EXPECT_EQ(geoeffnet, std::vector<std::string>{ziel});

  std::string ausgabe;
  // Rendering at the page's own 100 dpi makes page units and pixels coincide, so the points probed
  // below can be read straight from the drawing calls. The line at y = 300 is 5 wide and reaches
  // only two or three pixels to each side, which leaves y = 320 white.
  const kv::platform::Image seite = kv::pdftest::seiterendern(ziel, 1, 100, &ausgabe);
  ASSERT_FALSE(seite.empty()) << ausgabe;
  ASSERT_EQ(seite.width(), 600);
  ASSERT_EQ(seite.height(), 400);
  EXPECT_TRUE(kv::pdftest::farbeNahe(seite.pixel(150, 100), 0x0000FF));  // the image
  EXPECT_TRUE(kv::pdftest::farbeNahe(seite.pixel(300, 300), 0x000000));  // the line
  EXPECT_TRUE(kv::pdftest::farbeNahe(seite.pixel(300, 320), 0xFFFFFF));  // below it
  EXPECT_TRUE(kv::pdftest::farbeNahe(seite.pixel(450, 100), 0xFFFFFF));  // beside the image
  EXPECT_TRUE(kv::pdftest::farbeNahe(seite.pixel(50, 300), 0xFFFFFF));   // before the line starts
}

TEST(PDFKomponente, FailedSaveLeavesNoFileAndReports) {
  Debugfang fang;
  Ordner o;
  TKPPDFPrinter p;
  // With InMemoryMode the missing subfolder does not disturb BeginDoc or the page; it is noticed
  // only when EndDoc saves. EndDoc then reports instead of throwing, must not launch anything, and
  // EngineError stays readable after the engine is gone.
  const std::string ziel = o.datei("fehlt/Export.pdf");
  p.Filename = ziel;
  p.InMemoryMode = true;
  p.AutoLaunch = true;
  int geoeffnet = 0;
  p.OnLaunch = [&](const std::string&) { ++geoeffnet; };
  std::vector<int> meldungen;
  p.OnError = [&](TKPCustomPDFExport*, int32_t n, const std::string&) { meldungen.push_back(n); };
  p.BeginDoc();
  p.StartPage(100, 100, 72, 72, 0);
  p.EndPage();
  p.EndDoc();
  EXPECT_TRUE(p.EngineError());
  EXPECT_EQ(meldungen, std::vector<int>{3});
  EXPECT_FALSE(fs::exists(ziel));
  EXPECT_EQ(geoeffnet, 0);
  EXPECT_EQ(fang.zeilen.size(), 1u);
  EXPECT_FALSE(p.InDocument());
  EXPECT_EQ(p.Engine(), nullptr);
}

// Written straight to its file (not in memory), a document that cannot be
// written whole (the file may grow no further) says so once through the error
// callback, in German, and counts as an engine error; no file is left. The
// limit lets the document begin and stops it at the first page's end (a few
// kilobytes free), at a later page's end or while it is ended; the caller
// goes on with its pages as a drawing's export does, and the page after a
// failed page end starts without a word.
TEST(PDFKomponente, AFailedWriteAtTheEndOfADirectFileIsReported) {
  Debugfang fang;
  Ordner o;
  // pages of lines strewn about, whose content no compression makes small:
  // it is written when the page ends
  auto schreiben = [&](TKPPDFPrinter& p) {
    // A fixed start value, set anew in each call, makes every run draw the same lines. The limits
    // taken from the trial run therefore hit the later runs at the same places. It must not be
    // zero, or the shifts would yield only zeros.
    uint32_t z = 0x9E3779B9u;
    auto zufall = [&z](int bis) {
      z ^= z << 13, z ^= z >> 17, z ^= z << 5;
      return int(z % uint32_t(bis));
    };
    p.BeginDoc();
    for (int seite = 0; seite < 3; ++seite) {
      p.StartPage(2000, 2000, 72, 72, 0);
      kv::platform::Canvas* c = p.Canvas();
      for (int i = 0; i < 2000; ++i) {
        c->moveTo(zufall(2000), zufall(2000));
        c->lineTo(zufall(2000), zufall(2000));
      }
      p.EndPage();
    }
    p.EndDoc();
  };
  size_t groesse = 0;
  {
    // A trial run without a limit measures the whole file. It is deleted again because the folder
    // must be empty at the end of each case.
    TKPPDFPrinter p;
    p.Filename = o.datei("ganz.pdf");
    schreiben(p);
    groesse = size_t(fs::file_size(p.Filename));
    fs::remove(p.Filename);
  }
  ASSERT_GT(groesse, 60000u);
  struct Fall {
    const char* name;
    size_t grenze;
  } faelle[] = {
      {"the first page's end", 6000},
      {"the second page's end", groesse / 2},
      {"the last bytes at the end", groesse - 200},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    TKPPDFPrinter p;
    const std::string ziel = o.datei("halb.pdf");
    p.Filename = ziel;
    p.InMemoryMode = false;
    std::vector<std::pair<int32_t, std::string>> meldungen;
    p.OnError = [&](TKPCustomPDFExport*, int32_t n, const std::string& t) { meldungen.emplace_back(n, t); };
    rlimit alt{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error the component can report. It must be ignored before the limit
    // is lowered.
    auto* altesSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit grenze = alt;
    // Only the soft limit is lowered, so the old value can be restored without privileges. The
    // limit holds for every file the process writes, hence it is lifted before the checks.
    grenze.rlim_cur = rlim_t(f.grenze);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &grenze), 0);
    schreiben(p);
    ::setrlimit(RLIMIT_FSIZE, &alt);
    // Restored only after the limit is lifted, so no write can meet the limit with the default
    // signal action.
    std::signal(SIGXFSZ, altesSignal);
    EXPECT_TRUE(p.EngineError());
    const std::vector<std::pair<int32_t, std::string>> erwartet{
        {3, "Die Datei \"" + ziel + "\" kann nicht geschrieben werden."}};
    EXPECT_EQ(meldungen, erwartet);
    EXPECT_TRUE(fs::is_empty(o.pfad));
  }
}

TEST(PDFKomponente, WatermarkFormIsMadeOncePerSource) {
  TKPPDFPrinter p;
  p.InMemoryMode = true;
  kv::platform::Metafile zeichen;
  {
    kv::platform::MetafileCanvas mc(zeichen, 100, 100);
    mc.moveTo(0, 0);
    mc.lineTo(50, 50);
  }
  std::vector<int32_t> anfragen;
  p.OnWatermarkRequest = [&](TKPCustomPDFExport*, int32_t seite, const kv::platform::Metafile*& h, std::string&) {
    anfragen.push_back(seite);
    // Both pages get the same metafile address, which makes them one source.
    h = &zeichen;
  };
  p.BeginDoc();
  for (int i = 0; i < 2; ++i) {
    p.StartPage(200, 200, 72, 72, 0);
    p.EndPage();
  }
  // The forms are looked up before EndDoc, which drops the engine. The callback is asked for each
  // page, 1 and 2, yet only XWPT0 may exist; a second form would appear as XWPT1.
  ASSERT_NE(p.Engine(), nullptr);
  EXPECT_NE(p.Engine()->Device->FindNamedObject("XWPT0"), nullptr);
  EXPECT_EQ(p.Engine()->Device->FindNamedObject("XWPT1"), nullptr);
  p.EndDoc();
  EXPECT_EQ(anfragen, (std::vector<int32_t>{1, 2}));
}
