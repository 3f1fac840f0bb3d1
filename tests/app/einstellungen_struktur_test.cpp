// Shared value forms of the settings file: reading with defaults and ranges,
// writing, the number form under either decimal separator, the calling pattern.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/einstellungen_struktur.h"
#include "app/einstellungsdatei.h"
#include "app/kommandozeile.h"
#include "core/zahlformat.h"
#include "platform/graphics.h"
#include "tests/app/einstellungstest.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

class Einstellungsstruktur : public testhilfe::Einstellungstest {
 protected:
  Einstellungsstruktur() : Einstellungstest("kv_estruktur_") {}
};

}  // namespace

TEST_F(Einstellungsstruktur, LesenGibtBeiFremdenWertenDieVorgabe) {
  // One value per key; every form reads each value.
  struct Fall {
    const char* wert;  // nullptr: key missing
    int32_t ganzzahl;  // vorgabe 7, range -100..100
    bool schalter;  // vorgabe true
    double zahl;  // vorgabe 2.5, range 0..1000
    int32_t farbe;  // vorgabe 255
  };
  const std::vector<Fall> faelle = {
      {nullptr, 7, true, 2.5, 255},
      {"12", 12, true, 12, 12},
      {"0", 0, false, 0, 0},
      {" 42 ", 42, true, 42, 42},
      {"-5", -5, true, 2.5, 255},  // below the number and colour ranges
      {"", 7, true, 0, 255},  // an empty number is 0
      {"abc", 7, true, 2.5, 255},
      {"true", 7, true, 2.5, 255},
      {"false", 7, true, 2.5, 255},  // a word is no switch
      {"1,5", 7, true, 1.5, 255},
      {"1.5", 7, true, 1.5, 255},
      {"101", 7, true, 101, 101},  // above the integer range only
      {"99999999999", 7, true, 2.5, 255},  // beyond 32 bits and the number range
      {"1e400", 7, true, 2.5, 255},  // beyond double
      {"NaN", 7, true, 2.5, 255},
      {"16777215", 7, true, 2.5, 16777215},
      {"16777216", 7, true, 2.5, 255},
      {"\x01\x02\xff\xfe", 7, true, 2.5, 255},
      {"12abc", 7, true, 2.5, 255},
      {"0x10", 7, true, 2.5, 255},
  };
  for (char trenner : {',', '.'}) {
    core::setzedezimaltrennzeichen(trenner);
    for (const auto& f : faelle) {
      SCOPED_TRACE(std::string(f.wert ? f.wert : "(fehlt)") + " trenner " + trenner);
      dateischreiben(f.wert ? std::string("[A]\r\nk=") + f.wert + "\r\n" : std::string("[A]\r\nx=1\r\n"));
      const app::Einstellungen ini(datei_);
      EXPECT_EQ(ini.ganzzahl("A", "k", 7, -100, 100), f.ganzzahl);
      EXPECT_EQ(ini.schalter("A", "k", true), f.schalter);
      EXPECT_DOUBLE_EQ(ini.zahl("A", "k", 2.5, 0, 1000), f.zahl);
      EXPECT_EQ(ini.farbe("A", "k", 255), f.farbe);
      // Names are compared without regard to case.
      EXPECT_EQ(ini.farbe("a", "K", 255), f.farbe);
    }
  }
}

TEST_F(Einstellungsstruktur, FehlendeDateiUndMuellDateiGebenVorgaben) {
  using namespace std::string_literals;
  const std::vector<std::string> inhalte = {
      "",  // no file
      "\x00\xff\x01[A\r\n=\r\n[]k=\x00\x00\r\n\xfe\xfe"s,
      "k=5\r\n[A\r\nk=6\r\n",  // keys outside any section, a broken section line
      "[A]\r\n\x00k=5\r\nk\x00=6\r\n"s,  // names with NUL bytes are other names
  };
  for (const auto& inhalt : inhalte) {
    fs::remove(datei_);
    if (!inhalt.empty()) dateischreiben(inhalt);
    const app::Einstellungen ini(datei_);
    EXPECT_EQ(ini.text("A", "k", "vorgabe"), "vorgabe");
    EXPECT_EQ(ini.ganzzahl("A", "k", 3), 3);
    EXPECT_FALSE(ini.schalter("A", "k", false));
    EXPECT_EQ(ini.zahl("A", "k", 1.25), 1.25);
  }
}

TEST_F(Einstellungsstruktur, SchreibformenAufDerPlatte) {
  core::setzedezimaltrennzeichen(',');
  app::Einstellungen ini(datei_);
  EXPECT_TRUE(ini.schreibetext("Ä", "Schlüssel", "Wert mit ü"));
  EXPECT_TRUE(ini.schreibeganzzahl("Ä", "g", -128));
  EXPECT_TRUE(ini.schreibeschalter("Ä", "s1", true));
  EXPECT_TRUE(ini.schreibeschalter("Ä", "s0", false));
  EXPECT_TRUE(ini.schreibezahl("Ä", "z", 2.5));
  EXPECT_TRUE(ini.schreibezahl("Ä", "g15", 1.0 / 3.0));
  EXPECT_TRUE(ini.schreibefarbe("Ä", "f", 65280));
  // A system colour (window) is written as its RGB value.
  EXPECT_TRUE(ini.schreibefarbe("Ä", "sys", static_cast<int32_t>(0xFF000005u)));
  const std::string erwartet = std::string("[\xC4]\r\nSchl\xFCssel=Wert mit \xFC\r\ng=-128\r\ns1=1\r\ns0=0\r\n") +
                               "z=2,5\r\ng15=0,333333333333333\r\nf=65280\r\nsys=" +
                               std::to_string(platform::sysColor(5)) + "\r\n";
  EXPECT_EQ(dateilesen(), erwartet);
}

TEST_F(Einstellungsstruktur, ZahlenLesenUnterJedemTrenner) {
  const std::vector<double> werte = {2.5, -0.001, 1e20, 123456.789, 0.18, 1.5e-7};
  for (char schreiben : {',', '.'})
    for (char lesen : {',', '.'}) {
      core::setzedezimaltrennzeichen(schreiben);
      {
        app::Einstellungen ini(datei_);
        for (size_t i = 0; i < werte.size(); ++i) ini.schreibezahl("Z", "w" + std::to_string(i), werte[i]);
      }
      core::setzedezimaltrennzeichen(lesen);
      const app::Einstellungen ini(datei_);
      for (size_t i = 0; i < werte.size(); ++i)
        EXPECT_DOUBLE_EQ(ini.zahl("Z", "w" + std::to_string(i), 99), werte[i]) << schreiben << lesen << i;
    }
}

TEST_F(Einstellungsstruktur, Aufrufmuster) {
  // The reader sees the settings file of inidateiname().
  dateischreiben("[A]\r\nk=5\r\n");
  int32_t gelesen = 0;
  EXPECT_TRUE(app::einstellungsgruppelesen([&](const app::Einstellungen& ini) { gelesen = ini.ganzzahl("A", "k", 0); }));
  EXPECT_EQ(gelesen, 5);

  // A writer's failure is swallowed; what it wrote before stays written.
  EXPECT_TRUE(app::einstellungsgruppeschreiben([](app::Einstellungen& ini) {
    ini.schreibeganzzahl("B", "vorher", 1);
    throw std::runtime_error("Schreibfehler");
  }));
  EXPECT_EQ(app::Einstellungen(datei_).ganzzahl("B", "vorher", 0), 1);
  EXPECT_EQ(app::Einstellungen(datei_).ganzzahl("A", "k", 0), 5);
}
