#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tempordner.h"

using namespace kv::platform;
using kv::testhilfe::dateiinhalt;
using kv::testhilfe::Tempordner;

namespace {

class Konfigordner {
 public:
  explicit Konfigordner(const std::string& ordner) {
    if (const char* alt = std::getenv("XDG_CONFIG_HOME")) alt_ = alt;
    setenv("XDG_CONFIG_HOME", ordner.c_str(), 1);
  }
  ~Konfigordner() {
    if (alt_) setenv("XDG_CONFIG_HOME", alt_->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
  }

 private:
  std::optional<std::string> alt_;
};

}  // namespace

TEST(Registry, HinUndZurueck) {
  Tempordner t;
  Konfigordner k(t.str() + "cfg");
  EXPECT_EQ(registryFile(), t.str() + "cfg/kartevo/registry.ini");

  Registry reg;
  EXPECT_EQ(reg.key(), "Kartevo");
  EXPECT_EQ(reg.ReadString("Schraffur", "Kennzahl", "999999"), "999999");  // nothing stored yet
  EXPECT_TRUE(reg.WriteString("Schraffur", "Kennzahl", "12345678"));
  EXPECT_TRUE(reg.WriteString("ING", "Pfad", "/opt/quenda-Statik/ing/"));
  EXPECT_EQ(dateiinhalt(registryFile()),
            "[Kartevo\\Schraffur]\r\nKennzahl=12345678\r\n\r\n"
            "[Kartevo\\ING]\r\nPfad=/opt/quenda-Statik/ing/\r\n");
  EXPECT_TRUE(reg.WriteInteger("Fenster", "Left", -4));
  EXPECT_TRUE(reg.WriteBool("Fenster", "Maximal", true));
  EXPECT_TRUE(reg.WriteString("Ebenenmanager", "Modus", "<"));

  // another object sees every value at once, names without regard to case
  const Registry zweite("kartevo");
  EXPECT_EQ(zweite.ReadString("schraffur", "KENNZAHL", "999999"), "12345678");
  EXPECT_EQ(zweite.ReadString("ING", "Pfad", ""), "/opt/quenda-Statik/ing/");
  EXPECT_EQ(zweite.ReadInteger("Fenster", "Left", 0), -4);
  EXPECT_TRUE(zweite.ReadBool("Fenster", "Maximal", false));
  EXPECT_EQ(zweite.ReadInteger("Ebenenmanager", "Modus", 7), 7);  // no number: the default
  EXPECT_EQ(zweite.ReadSection("Fenster"), (std::vector<std::string>{"Left", "Maximal"}));
  EXPECT_TRUE(zweite.ValueExists("fenster", "left"));
  EXPECT_FALSE(zweite.SectionExists("projektmanager"));

  // a key below the product key, with one section per symbol file
  Registry symbole("Kartevo\\Symbolinformationen");
  EXPECT_TRUE(symbole.WriteString("Tür 80", "N", "Drehflügeltür"));
  EXPECT_EQ(Registry("Kartevo/Symbolinformationen/").ReadString("tür 80", "N", ""), "Drehflügeltür");
  EXPECT_EQ(reg.ReadString("Symbolinformationen\\Tür 80", "N", ""), "Drehflügeltür");
  EXPECT_EQ(Registry("Andere").ReadString("ING", "Pfad", "leer"), "leer");  // another key

  EXPECT_TRUE(reg.DeleteKey("ING", "Pfad"));
  EXPECT_EQ(zweite.ReadString("ING", "Pfad", "weg"), "weg");
  EXPECT_TRUE(reg.EraseSection("Fenster"));
  EXPECT_FALSE(zweite.SectionExists("Fenster"));
}

TEST(Registry, NichtSchreibbar) {
  Tempordner t;
  // a folder where the file should be: no write succeeds, not even for root
  std::filesystem::create_directories(t.str() + "registry.ini");
  Registry reg("Kartevo", t.str() + "registry.ini");
  EXPECT_FALSE(reg.WriteString("ING", "Pfad", "x"));
  EXPECT_FALSE(reg.WriteInteger("Fenster", "Left", 1));
  EXPECT_EQ(reg.ReadString("ING", "Pfad", "vorgabe"), "vorgabe");
  // without a configuration folder there is no file name
  Registry ohne("Kartevo", "");
  EXPECT_FALSE(ohne.WriteString("ING", "Pfad", "x"));
  EXPECT_EQ(ohne.ReadString("ING", "Pfad", "vorgabe"), "vorgabe");
}
