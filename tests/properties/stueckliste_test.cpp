// The parts list: counting symbols and named groups by scope, the mask
// columns, and the HTML and CSV files of a small drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "properties/symbols/stueckliste.h"
#include "properties/symbols/symbolattribute.h"
#include "testzeichnung.h"
#include "tests/ordnertest.h"
#include "tests/vollerdatentraeger.h"

namespace kv::properties {
namespace {

namespace g = kv::global;

std::string dateilesen(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

class Stuecklistentest : public testhilfe::Ordnertest {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  Stuecklistentest() : Ordnertest("kv_stueckliste") {}
  void SetUp() override {
    Ordnertest::SetUp();
    pfad = ordner_.string() + "/";
    test::leerezeichnungimschritt1();
    g::Stuecklistenauswahl = 0;
    liste.ordner = pfad;
  }
  void TearDown() override {
    test::leerezeichnung();
    Ordnertest::TearDown();
  }
  // A group start of that name (created in `schritt`) and, after `inhalt`, its end.
  static void gruppe(const std::string& name, const std::function<void()>& inhalt = {}, int8_t schritt = 1) {
    auto& s = test::eintrag(core::Gruppenliste, core::gruppentabelleerweitern, core::artGruppenanfang);
    s.name = name;
    core::Erstellstufe[size_t(core::Objektanzahl)] = schritt;
    if (inhalt) inhalt();
    const int32_t i = core::eintragplatzieren();
    core::Objektart[size_t(i)] = core::artGruppenende;
    core::Objektindex[size_t(i)] = 0;
    core::Erstellstufe[size_t(i)] = schritt;
  }
  // The rows below the header: count and name.
  std::vector<std::string> liste_() const {
    std::vector<std::string> v;
    for (int32_t r = 1; r <= liste.listenzeilen(); ++r) v.push_back(liste.zeilen[size_t(r)][0] + " " + liste.zeilen[size_t(r)][1]);
    return v;
  }
  // The small drawing: a house with a room with a table, two more tables
  // (one removed by undo), a chair and a shelf.
  void zeichnung() {
    gruppe("Haus", [] { gruppe("Raum", [] { gruppe("Tisch.kxs"); }); });
    gruppe("Tisch.kxs");
    gruppe("Tisch.kxs", {}, 2);  // undone: not in the drawing
    gruppe("Stuhl <B>.DET");
    gruppe("");
    gruppe("Regal.KXS");
    Feldtexte maske{"Bezeichnung", "Preis", "Notiz"};
    ASSERT_TRUE(maskeschreiben(pfad, "Möbel", maske));
    Feldtexte werte{"Tisch \"Eiche\"; rund", "120 €", "<b>fett</b> & Co. für Küche"};
    const std::string m = "Möbel", s = "Standard";
    ASSERT_TRUE(symbolattributeschreiben(pfad, "Tisch.kxs", standardbeschriftungen(), &werte, &m));
    ASSERT_TRUE(symbolattributeschreiben(pfad, "Regal.KXS", standardbeschriftungen(), &werte, &s));
  }
  std::string pfad;
  Stuecklistenlogik liste;
};

TEST_F(Stuecklistentest, BereicheZaehlen) {
  zeichnung();
  liste.FormShow();
  EXPECT_EQ(liste.bereiche, (std::vector<std::string>{"Alle Symbole", "Alle benannten Gruppen", "Möbel"}));
  EXPECT_EQ(liste.zeilen[0][1], "Dateiname");
  EXPECT_EQ(liste_(), (std::vector<std::string>{"2 Tisch.kxs", "1 Stuhl <B>.DET", "1 Regal.KXS"}));
  EXPECT_EQ(liste.zeilen.back(), Stuecklistenzeile{});

  liste.bereich = 1;
  liste.ComboBox1Change();
  EXPECT_EQ(liste.zeilen[0][1], "Gruppenname");
  EXPECT_EQ(liste_(), (std::vector<std::string>{"1 Haus", "1 => Raum", "1 ==> Tisch.kxs", "1 Tisch.kxs",
                                                "1 Stuhl <B>.DET", "1 Regal.KXS"}));
  EXPECT_EQ(liste.sichtbarespalten, 2);

  // a mask: its labels as headers, only the groups of that mask with their values
  liste.bereich = 2;
  liste.ComboBox1Change();
  EXPECT_EQ(liste.sichtbarespalten, 5);
  EXPECT_EQ(liste.zeilen[0][4], "Notiz");
  EXPECT_EQ(liste_(), (std::vector<std::string>{"2 Tisch.kxs"}));
  EXPECT_EQ(liste.zeilen[1][3], "120 €");
  const auto b = liste.spaltenbreiten(500);
  EXPECT_EQ(b, (std::vector<int32_t>{99, 99, 99, 99, 99, 0, 0, 0, 0, 0, 0, 0}));

  // the scope is remembered when the window closes
  liste.FormClose();
  EXPECT_EQ(g::Stuecklistenauswahl, 2);
  liste.FormShow();
  EXPECT_EQ(liste.bereich, 2);
  g::Stuecklistenauswahl = 7;
  liste.FormShow();
  EXPECT_EQ(liste.bereich, 0);
}

TEST_F(Stuecklistentest, NurSichtbareUndRueckgaengig) {
  zeichnung();
  liste.FormShow();
  liste.nursichtbare = true;
  liste.sichtbar = [](int32_t i) {
    return core::Objektart[size_t(i)] != core::artGruppenanfang || core::holegruppenname(i) != "Stuhl <B>.DET";
  };
  liste.fuellen();
  EXPECT_EQ(liste_(), (std::vector<std::string>{"2 Tisch.kxs", "1 Regal.KXS"}));
  liste.nursichtbare = false;
  core::Undoschritt = 2;
  liste.fuellen();
  EXPECT_EQ(liste_().front(), "3 Tisch.kxs");
}

TEST_F(Stuecklistentest, LeereZeichnung) {
  liste.FormShow();
  EXPECT_EQ(liste.listenzeilen(), 0);
  EXPECT_EQ(liste.csv(), "Anzahl;Dateiname\r\n");
  EXPECT_NE(liste.html("").find("  <tr>\r\n    <td>Anzahl&nbsp;</td>\r\n    <td>Dateiname&nbsp;</td>\r\n  </tr>\r\n</table>"),
            std::string::npos);
}

TEST_F(Stuecklistentest, HtmlUndCsvWieErwartet) {
  zeichnung();
  g::Stuecklistenauswahl = 2;
  liste.FormShow();
  const std::filesystem::path erwartet = std::filesystem::path(KV_QUELLORDNER) / "tests/properties/stueckliste";
  ASSERT_TRUE(liste.speichern(pfad + "liste.htm", Stuecklistenformat::html, "/plaene/plan.kxz"));
  ASSERT_TRUE(liste.speichern(pfad + "liste.csv", Stuecklistenformat::csv, "/plaene/plan.kxz"));
  EXPECT_EQ(dateilesen(pfad + "liste.htm"), dateilesen(erwartet / "maske.htm"));
  EXPECT_EQ(dateilesen(pfad + "liste.csv"), dateilesen(erwartet / "maske.csv"));
  EXPECT_FALSE(liste.speichern(pfad + "fehlt/liste.csv", Stuecklistenformat::csv, ""));
}

// Saving onto a full disk: false with the reason, a list saved there before
// keeps its bytes, nothing of the new one is left.
TEST_F(Stuecklistentest, VollerDatentraegerBehaeltDieAlteDatei) {
  zeichnung();
  liste.FormShow();
  const std::filesystem::path datei = ordner_ / "ablage" / "liste.htm";
  for (const std::string alt : {"<html>die ältere Liste</html>\r\n", ""}) {
    SCOPED_TRACE(alt.empty() ? "ohne ältere Datei" : "mit älterer Datei");
    const auto [code, bericht] = testhilfe::aufvollemdatentraeger(datei, alt, [&] {
      std::string fehler;
      const bool gut = liste.speichern(datei.string(), Stuecklistenformat::html, "/plaene/plan.kxz", &fehler);
      return (gut ? "gespeichert" : "nicht gespeichert") + std::string("|") + fehler;
    });
    if (code == 77) GTEST_SKIP() << "no memory file system here";
    ASSERT_EQ(code, 0) << bericht;
    EXPECT_EQ(bericht, "nicht gespeichert|Der Datenträger ist voll: Die Datei \"" + datei.string() +
                           "\" konnte nicht gespeichert werden. Eine vorhandene Datei dieses Namens bleibt unverändert." +
                           (alt.empty() ? "|keine Datei" : "|unverändert"));
  }
}

TEST(Stuecklistentexte, MaskierungJeFormat) {
  struct Fall {
    const char* text;
    const char* html;
    const char* csv;
  };
  for (const Fall& f : {Fall{"a<b>&c", "a&lt;b&gt;&amp;c", "a<b>&c"}, Fall{"Maß; \"x\"", "Maß; &quot;x&quot;", "\"Maß; \"\"x\"\"\""},
                        Fall{"zwei\nZeilen", "zwei<br>Zeilen", "\"zwei\nZeilen\""}, Fall{"Ω", "&#937;", "Ω"},
                        Fall{"", "", ""}}) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(htmltext(f.text), f.html);
    EXPECT_EQ(csvfeld(f.text), f.csv);
  }
}

TEST(Stuecklistentexte, DateiendungJeFormat) {
  using F = Stuecklistenformat;
  EXPECT_EQ(Stuecklistenlogik::dateiname("/a/liste.txt", F::html), "/a/liste.htm");
  EXPECT_EQ(Stuecklistenlogik::dateiname("/a/liste", F::html), "/a/liste.htm");
  EXPECT_EQ(Stuecklistenlogik::dateiname("/a/liste.HTM", F::html), "/a/liste.HTM");
  EXPECT_EQ(Stuecklistenlogik::dateiname("/a/liste.htm", F::csv), "/a/liste.csv");
  EXPECT_EQ(Stuecklistenlogik::dateiname("/a/liste.Csv", F::csv), "/a/liste.Csv");
}

}  // namespace
}  // namespace kv::properties
