// The DXF export's curve mode taken from the save options at start-up: all
// three choices of the options dialog survive a new start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app/fenster.h"
#include "core/global.h"
#include "files/vazemitter.h"
#include "platform/messagebox.h"
#include "tests/app/einstellungstest.h"
#include "tests/testzeichnung.h"

namespace importopts_start {

using namespace kv;

class ImportoptsStart : public testhilfe::Einstellungstest {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  ImportoptsStart() : Einstellungstest("kv_importopts_start") {}
  void SetUp() override {
    Einstellungstest::SetUp();
    if (const char* alt = std::getenv("XDG_CONFIG_HOME")) xdg_ = alt;
    setenv("XDG_CONFIG_HOME", (ordner_ / "konfig").c_str(), 1);
    test::leerezeichnung();
  }
  void TearDown() override {
    if (xdg_) setenv("XDG_CONFIG_HOME", xdg_->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    global::DXFSplinemodus = 1;
    Einstellungstest::TearDown();
  }
  platform::MessageBoxRecorder boxen_;
  std::optional<std::string> xdg_;
};

TEST_F(ImportoptsStart, CurveModeKeepsEveryChoice) {
  const std::pair<const char*, uint8_t> faelle[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"x", 1}};
  for (const auto& [text, modus] : faelle) {
    dateischreiben(std::string("[Speichern]\r\nDXFSplinemodus=") + text + "\r\n");
    global::DXFSplinemodus = 9;
    app::TFenster f;
    f.FormCreate();
    EXPECT_EQ(global::DXFSplinemodus, modus) << text;
  }
}

}  // namespace importopts_start
