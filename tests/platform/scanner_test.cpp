// Scanning through SANE's own "test" device, set up in a private SANE
// configuration folder: a page arrives as a picture, and a missing
// device end the transfer with their outcomes. Without the test device (a
// SANE without its test backend) the cases are skipped.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/bilddateien.h"
#include "platform/scanner.h"

namespace kv::platform {
namespace scanner_test {

// SANE keeps the configuration folder of its first start for the whole
// process, so one folder serves every case.
std::filesystem::path saneordner() {
  static const std::filesystem::path p = [] {
    const std::filesystem::path q =
        std::filesystem::path(testing::TempDir()) / ("kv_sane_" + std::to_string(getpid()));
    std::filesystem::create_directories(q);
    std::ofstream(q / "dll.conf") << "test\n";
    // the test device's settings (it has no defaults of its own): one device,
    // a grey solid black page of 20 x 10 mm at 50 dpi
    std::ofstream(q / "test.conf") << "number_of_devices 1\nmode Gray\ndepth 8\nhand-scanner false\n"
                                      "three-pass false\nthree-pass-order RGB\nresolution_min 1.0\n"
                                      "resolution_max 1200.0\nresolution_quant 1.0\nresolution 50.0\n"
                                      "test-picture \"Solid black\"\ninvert-endianess false\nread-limit false\n"
                                      "read-limit-size 1\nread-delay false\nread-delay-duration 1000\n"
                                      "read-status-code \"Default\"\nfuzzy-parameters false\nppl-loss 0\n"
                                      "non-blocking false\nselect-fd false\nenable-test-options false\n"
                                      "geometry_min 0.0\ngeometry_max 200.0\ngeometry_quant 1.0\n"
                                      "tl_x 0.0\ntl_y 0.0\nbr_x 20.0\nbr_y 10.0\n";
    return q;
  }();
  return p;
}

class Scannertest : public ::testing::Test {
 protected:
  static void TearDownTestSuite() {
    std::error_code f;
    std::filesystem::remove_all(saneordner(), f);
  }
  void SetUp() override {
    const char* alt = std::getenv("SANE_CONFIG_DIR");
    hatte_ = alt != nullptr;
    if (alt) alt_ = alt;
    setenv("SANE_CONFIG_DIR", saneordner().string().c_str(), 1);
    ASSERT_TRUE(scanner.laden());
    quellen = scanner.quellen();
    if (quellen.empty()) GTEST_SKIP() << "SANE zeigt kein Testgerät (Backend \"test\" fehlt)";
  }
  void TearDown() override {
    scanner.entladen();
    if (hatte_)
      setenv("SANE_CONFIG_DIR", alt_.c_str(), 1);
    else
      unsetenv("SANE_CONFIG_DIR");
  }

  Scanner scanner;
  std::vector<Scanquelle> quellen;

 private:
  bool hatte_ = false;
  std::string alt_;
};

TEST_F(Scannertest, EineSeiteKommtAlsBild) {
  const Scanquelle& q = quellen.front();
  EXPECT_EQ(q.name.rfind("test", 0), 0u) << q.name;
  EXPECT_FALSE(q.anzeigename().empty());
  Image bild;
  std::string fehler;
  ASSERT_EQ(scanner.scannen(q.name, bild, fehler), Scanergebnis::bild) << fehler;
  EXPECT_TRUE(fehler.empty());
  ASSERT_FALSE(bild.empty());
  EXPECT_EQ(bild.width(), 39);  // 20 x 10 mm at 50 dpi
  EXPECT_EQ(bild.height(), 19);
  for (int32_t y = 0; y < bild.height(); ++y)
    for (int32_t x = 0; x < bild.width(); ++x) ASSERT_EQ(bild.pixel(x, y), 0u) << x << "," << y;
}

// A cancel in the middle of a page is not tried here: the test device ends
// its reader thread by cancelling it, which can leave the memory allocator's
// lock taken and the whole test program hanging.
TEST_F(Scannertest, FehlerIstKeinBild) {
  Image bild(2, 2);
  const Image vorher = bild;
  std::string fehler;
  EXPECT_EQ(scanner.scannen("gibtsnicht:7", bild, fehler), Scanergebnis::fehler);
  EXPECT_FALSE(fehler.empty());
  EXPECT_EQ(bild, vorher);
  // after a failure the device takes the next page
  ASSERT_EQ(scanner.scannen(quellen.front().name, bild, fehler), Scanergebnis::bild) << fehler;
  EXPECT_FALSE(bild.empty());
}

TEST(Scannerohneladen, GibtNichtsUndFehlerZurueck) {
  Scanner s;
  EXPECT_TRUE(s.quellen().empty());
  Image bild;
  std::string fehler;
  EXPECT_EQ(s.scannen("test:0", bild, fehler), Scanergebnis::fehler);
  EXPECT_FALSE(fehler.empty());
  EXPECT_EQ(scanquellewaehlen({}), -1);
}

}  // namespace scanner_test
}  // namespace kv::platform
