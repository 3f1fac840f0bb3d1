/*
 * Checks the line style mapping and the texture list that the application supplies for hatches.
 * The first test installs the services and reads them back from the editor's shared table. The
 * second builds a temporary program folder, points the global user data and texture path at it,
 * and only then refreshes the list.
 */
#include "app/schraffurdienste.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/fenster_befehle.h"
#include "core/global.h"
#include "files/bildexport.h"
#include "platform/benutzerdaten.h"
#include "platform/system.h"
#include "properties/hatches/schraffureditor.h"

namespace fs = std::filesystem;

TEST(Schraffurdienste, LineStylePositionsAndCodesMatchBothWays) {
  kv::app::schraffurdiensteinstallieren();
  const auto& d = kv::properties::schraffureditordienste();
  ASSERT_TRUE(d.linienstilcode && d.linienstilposition);
  for (int32_t code : {1, 2, 9, 10, 11, 12, 31, 41, 42, 71, 90, 91, 119, 120, 124}) {
    // Getting every code back also means that no two of them share a position.
    EXPECT_EQ(d.linienstilcode(d.linienstilposition(code)), code) << code;
    EXPECT_EQ(d.linienstilposition(code), kv::app::linienstilindex(code)) << code;
  }
}

TEST(Schraffurdienste, TextureListTakesPicturesEightTo1024PixelsWide) {
  const fs::path basis = fs::path(kv::platform::tempFolder()) / "kv_texturen_test";
  fs::remove_all(basis);
  fs::create_directories(basis / "p" / "Texturen");
  fs::create_directories(basis / "u");
  const auto bmp = [&](const std::string& name, int32_t breite) {
    kv::platform::Image b(breite, 8);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the list is read.
    const auto bytes = kv::files::bmpkodieren(b, 24);
    std::ofstream(basis / "p" / "Texturen" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  };
  bmp("Holz.BMP", 64);
  bmp("schmal.bmp", 4);
  bmp("Kies.jpg", 8);  // a BMP under another extension is read by its content
  std::ofstream(basis / "p" / "Texturen" / "liesmich.txt") << "kein Bild";
  std::ofstream(basis / "p" / "Texturen" / "kaputt.png") << "kein Bild";
  auto alt = kv::platform::userData();
  kv::platform::userData() = kv::platform::UserData((basis / "p").string(), (basis / "u").string());
  kv::global::Texturpfad = "Texturen/";
  kv::app::refreshtexturen();
  const auto& bilder = kv::app::texturbitmaps();
  // Two of five files remain: width 4 is below the minimum of 8, and the two text files hold no
  // picture.
  ASSERT_EQ(bilder.size(), 2u);
  EXPECT_EQ(bilder[0]->width(), 64);
  EXPECT_EQ(bilder[1]->width(), 8);
  kv::platform::userData() = alt;
  fs::remove_all(basis);
}
