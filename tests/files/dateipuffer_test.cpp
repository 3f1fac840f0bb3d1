#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/datenstrom.h"

namespace fs = std::filesystem;
using kv::files::Dateipuffer;

namespace {

std::string dateischreiben(const std::string& name, const std::string& inhalt) {
  const std::string pfad = (fs::temp_directory_path() / name).string();
  std::ofstream(pfad, std::ios::binary).write(inhalt.data(), std::streamsize(inhalt.size()));
  return pfad;
}

// Files read whole: small, empty and larger than a huge page (with a byte
// pattern that shows a shifted or missing piece); missing files, folders and
// files above the limit are refused.
TEST(Dateipuffer, LiestGanzeDateienUndWeistAndereAb) {
  std::string gross(5 * 1024 * 1024 + 17, '\0');
  for (size_t k = 0; k < gross.size(); ++k) gross[k] = char((k * 131 + k / 4099) & 0xFF);
  struct Fall {
    std::string name, inhalt;
  };
  const Fall faelle[] = {{"kv_puffer_klein.bin", std::string("ab\0cd", 5)},
                         {"kv_puffer_leer.bin", ""},
                         {"kv_puffer_gross.bin", gross}};
  for (const Fall& f : faelle) {
    const std::string pfad = dateischreiben(f.name, f.inhalt);
    Dateipuffer p;
    ASSERT_TRUE(p.lesen(pfad)) << f.name;
    EXPECT_EQ(p.daten().size(), f.inhalt.size()) << f.name;
    EXPECT_TRUE(p.daten() == f.inhalt) << f.name;
    fs::remove(pfad);
  }

  Dateipuffer p;
  const std::string pfad = dateischreiben("kv_puffer_grenze.bin", "0123456789");
  EXPECT_FALSE(p.lesen(pfad, 9));
  EXPECT_TRUE(p.daten().empty());
  EXPECT_TRUE(p.lesen(pfad, 10));
  EXPECT_EQ(p.daten(), "0123456789");
  // a second read replaces the first
  EXPECT_FALSE(p.lesen((fs::temp_directory_path() / "kv_puffer_fehlt.bin").string()));
  EXPECT_TRUE(p.daten().empty());
  EXPECT_FALSE(p.lesen(fs::temp_directory_path().string()));
  fs::remove(pfad);
}

}  // namespace
