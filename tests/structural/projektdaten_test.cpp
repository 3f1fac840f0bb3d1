// The partner project data: what closing the form stores, with the project
// table empty and with projects in it.
#include <gtest/gtest.h>

#include "core/global.h"
#include "macro/maschine.h"
#include "modulumgebung.h"
#include "structural/projektdaten.h"
#include "structural/statikdaten.h"

namespace kv::test {
namespace {

// Checks that closing the project data form carries its fields into the global values and into the
// numbered macro variables. Each test fills the form object shared through Quendadaten, triggers a
// button or close handler and then reads both targets. The base class SetUp must run first, since
// it resets that form and sets the decimal comma.
class Projektdatentest : public Modultest {
 protected:
  void SetUp() override {
    Modultest::SetUp();
    macro::frischerlauf();
    global::Programmpfad = "/opt/kartevo/";
  }
  void TearDown() override {
    // The base fixture does not save the project list, so it is emptied here. One blank entry
    // stays because projects are counted from 1.
    global::Statikprojektliste.assign(1, {});
    global::Statikprojektanzahl = 0;
    Modultest::TearDown();
  }
  static std::string zeile(int z) { return macro::Variablen[size_t(z)].wert; }
};

TEST_F(Projektdatentest, LeereProjekttabelle) {
  auto& q = structural::Quendadaten();
  q.Edit2 = "P1";
  q.Edit3 = "Decke";
  q.Edit1 = "/daten/statik/";
  // the close box stores exactly as the button does
  structural::Quendadaten().FormCloseQuery();
  EXPECT_EQ(global::Statikprojekt, "");
  EXPECT_EQ(global::Statikposition, "P1");
  EXPECT_EQ(global::Statikbemerkung, "Decke");
  EXPECT_EQ(global::Statikdatum, "19.06.2019");
  EXPECT_EQ(global::Statikpfad, "/daten/statik/");
  // Pairs of variable number and expected text; without a project the name is empty and the
  // numeric settings read "0".
  const std::pair<int, std::string> erwartet[] = {{49, ""},   {50, "0"},  {51, ""},  {55, "0"}, {57, "0"},
                                                  {59, "0"},  {63, "0"},  {64, "/opt/kartevo/Logo.jpg"},
                                                  {65, "P1"}, {66, "19.06.2019"}, {67, "Decke"},
                                                  {68, "/daten/statik/"}, {73, "1"}, {84, "0"}};
  for (const auto& [z, w] : erwartet) EXPECT_EQ(zeile(z), w) << z;
  // Names and values share one numbering, so these two checks tie the numbers used above to their
  // names.
  EXPECT_EQ(macro::systemvariablennamen()[49], "qs_projektname");
  EXPECT_EQ(macro::systemvariablennamen()[84], "qs_norm");
}

TEST_F(Projektdatentest, ProjektwahlUndAktuellesProjekt) {
  // Three entries for two projects: entry 0 stays blank.
  global::Statikprojektliste.assign(3, {});
  global::Statikprojektliste[1].name = "Halle";
  global::Statikprojektliste[1].ordner = "/p/halle/";
  global::Statikprojektliste[2].name = "Brücke";
  global::Statikprojektliste[2].ordner = "/p/bruecke/";
  global::Statikprojektliste[2].fett = {true, false};
  global::Statikprojektliste[2].schriftgroesse = {10, 12};
  global::Statikprojektliste[2].normnummer = 4;
  global::Statikprojektanzahl = 2;
  global::Statikprojektaktuell = "Brücke";
  global::Lasteinzugsdatei = "/alt/Decke.lez";
  auto& q = structural::Quendadaten();
  EXPECT_EQ(q.projektliste(), (std::vector<std::string>{"Halle", "Brücke"}));
  // Finds the current project by name. The combo box counts from 0 and the list from 1, so index 1
  // is project 2, "Brücke".
  q.SpeedButton2Click();
  EXPECT_EQ(q.ComboBox1index, 1);
  EXPECT_EQ(q.Edit1, "/p/bruecke/");
  q.ComboBox1index = 0;
  q.ComboBox1Change();
  EXPECT_EQ(global::Statikprojektnummer, 1);
  // Changing the project swaps only the folder; the file name Decke.lez is kept.
  EXPECT_EQ(global::Lasteinzugsdatei, "/p/halle/Decke.lez");
  q.ComboBox1index = 1;
  q.ComboBox1Change();
  q.SpeedButton1Click();
  EXPECT_EQ(global::Statikprojekt, "Brücke");
  // A set flag is stored as "-1", a cleared one as "0".
  EXPECT_EQ(zeile(59), "-1");
  EXPECT_EQ(zeile(60), "0");
  // The font size 10 is not stored as it stands but converted, and written with the decimal comma.
  EXPECT_EQ(zeile(57), "3,5");
  EXPECT_EQ(zeile(84), "4");
  q.SpeedButton3Click();
  EXPECT_EQ(q.Edit4, structural::heutigesdatum());
  // Ten characters means that day and month keep their leading zeros.
  EXPECT_EQ(q.Edit4.size(), 10u);
}

}  // namespace
}  // namespace kv::test
