/*
 * Checks how the import dialog reads a drawing's version code, when it asks the user about that
 * code, and which points its clip frame lets through. The version tests write small files to the
 * temp directory and pass their paths to the dialog. Answers are queued in a message box recorder,
 * and the outcome is read back from globals, which outlive a single test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "import/cadimport.h"
#include "platform/messagebox.h"

namespace importcore_version {

using kv::import::TDWG2007Dialog;

// The unnamed stream is closed at the end of its statement, so the content is on disk before the
// path is returned. The same name overwrites the earlier file.
std::string versionsdatei(const std::string& name, const std::string& inhalt) {
  const auto pfad = std::filesystem::temp_directory_path() / ("kv_importcore_" + name);
  std::ofstream(pfad, std::ios::binary) << inhalt;
  return pfad.string();
}

TEST(ImportcoreVersion, ReadsTheFourCharactersAfterAC) {
  EXPECT_EQ(TDWG2007Dialog::dwgversion(versionsdatei("v1.dwg", "AC1015\0\0abc")), "1015");
  EXPECT_EQ(TDWG2007Dialog::dwgversion(versionsdatei("v2.dxf", "  0\nSECTION\n  9\n$ACADVER\n  1\nAC1032\n")), "1032");
  // Without "AC1" the characters from the second byte are taken; a short file
  // repeats its last byte.
  EXPECT_EQ(TDWG2007Dialog::dwgversion(versionsdatei("v3.plt", "IN;")), "N;;;");
  // An empty file gives four NUL characters, while a file that cannot be opened gives an empty
  // string.
  EXPECT_EQ(TDWG2007Dialog::dwgversion(versionsdatei("v4.plt", "")), std::string(4, '\0'));
  EXPECT_EQ(TDWG2007Dialog::dwgversion("/nicht/vorhanden.dwg"), "");
}

TEST(ImportcoreVersion, AsksAboutUnknownAndNewVariants) {
  struct Fall {
    const char* inhalt;
    bool fragt;
    bool neu;
  };
  const Fall faelle[] = {{"AC1015", false, false}, {"AC1027", false, false}, {"AC1032", true, true},
                         {"AC1099", true, false}, {"IN;PU0,0;", true, false}};
  for (const auto& f : faelle) {
    kv::platform::MessageBoxRecorder boxen;
    boxen.answers.push_back(kv::platform::MsgResult::No);
    // The refusal flag is global, so a No from the previous case would otherwise still be set.
    kv::global::Importabgelehnt = 0;
    TDWG2007Dialog dialog;
    dialog.checkdwgversion(versionsdatei("frage.dwg", f.inhalt));
    // Must be an ASSERT: shown[0] is read below.
    ASSERT_EQ(boxen.shown.size(), f.fragt ? 1u : 0u) << f.inhalt;
    EXPECT_EQ(kv::global::Importabgelehnt, f.fragt ? 1 : 0) << f.inhalt;
    if (f.fragt)
      EXPECT_EQ(boxen.shown[0].text.find(f.neu ? "AutoCAD 2018 oder neuer" : "unbekannten Formatvariante") !=
                    std::string::npos,
                true);
  }
  // Yes lets the import go on; a missing file asks nothing.
  kv::platform::MessageBoxRecorder boxen;
  boxen.answers.push_back(kv::platform::MsgResult::Yes);
  TDWG2007Dialog dialog;
  dialog.checkdwgversion(versionsdatei("ja.dwg", "AC1032"));
  // The loop's last case left the flag at 1 and nothing here resets it, so 0 also proves that a
  // new dialog or its check clears it.
  EXPECT_EQ(kv::global::Importabgelehnt, 0);
  dialog.checkdwgversion("/nicht/vorhanden.dwg");
  EXPECT_EQ(boxen.shown.size(), 1u);
}

TEST(ImportcoreVersion, FormatsWithoutAnAutoCADVersionAskNothing) {
  // Plot files, metafiles and SVG drawings have no version to check: the
  // question would stop a good import.
  for (const char* name : {"ohne.plt", "ohne.cgm", "ohne.svg", "ohne.SVGZ"}) {
    kv::platform::MessageBoxRecorder boxen;
    boxen.answers.push_back(kv::platform::MsgResult::No);
    kv::global::Importabgelehnt = 0;
    TDWG2007Dialog dialog;
    // The content is the same for all four names, so only the extension can decide, in either
    // case.
    dialog.checkdwgversion(versionsdatei(name, "<svg xmlns=\"http://www.w3.org/2000/svg\"><line x2=\"1\"/></svg>"));
    EXPECT_TRUE(boxen.shown.empty()) << name;
    EXPECT_EQ(kv::global::Importabgelehnt, 0) << name;
  }
}

TEST(ImportcoreRahmen, BoundsAreInsideAndTheOptionLetsEverythingPass) {
  TDWG2007Dialog dialog;
  // Left, bottom, right, top: x runs from 0 to 20, y from -10 to 5.
  dialog.Importrahmen() = {0, -10, 20, 5};
  struct Fall {
    double x, y;
    bool innen;
  };
  for (const Fall& f : {Fall{0, -10, true}, Fall{20, 5, true}, Fall{10, 0, true}, Fall{-0.001, 0, false},
                        Fall{20.001, 0, false}, Fall{10, -10.5, false}, Fall{10, 5.5, false}}) {
    kv::global::Cliprahmenignorieren = 0;
    EXPECT_EQ(dialog.inviewport(f.x, f.y), f.innen) << f.x << ", " << f.y;
    kv::global::Cliprahmenignorieren = 1;
    EXPECT_TRUE(dialog.inviewport(f.x, f.y));
  }
  kv::global::Cliprahmenignorieren = 0;
}

}  // namespace importcore_version
