// The program's messages with a count: a count of one takes the singular
// (noun, verb and pronoun), none and two the plural.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cad/readers/svg/svgreader.h"
#include "files/zeichnungsdatei.h"
#include "import/cadimport.h"
#include "import/dateikonverter.h"
#include "import/importbericht.h"
#include "import/vorgaengerhilfen.h"
#include "raster/vektorisierer.h"

namespace {

using namespace kv;

// One row of the table. `text` builds the whole message for a count, while `einzeln` and `mehrere`
// are only fragments that the test searches for in it.
struct Meldung {
  const char* name;
  std::function<std::string(int64_t)> text;
  const char* einzeln;  // what a count of one says
  // The leading space stands where the number ends, so one fragment serves none and two alike. An
  // empty string switches the plural checks off for the row.
  const char* mehrere;  // what any other count says
  // With false, only the search for the plural at n = 0 is dropped; the singular stays forbidden
  // there.
  bool nullnennt = true;  // a count of none is said (not left out)
};

// Twenty notes are the base, so `weitere` is the count beyond them: 1 makes 21 notes and must give
// "… und 1 weiterer." The fixed 3 objects keep the rest of the message in the plural.
std::string mithinweisen(int64_t weitere) {
  import::Importbericht b;
  for (int64_t i = 0; i < 20 + weitere; ++i) b.hinweise.push_back("Hinweis " + std::to_string(i));
  return b.meldung("plan.dxf", 3);
}

std::string konvertiert(int64_t gut) {
  // The round brackets choose the constructor of count and value: `gut` copies of one entry, and
  // an empty list for 0.
  std::vector<import::Konverterdatei> dateien(size_t(gut), import::Konverterdatei{"a.fvg", "a.kxz", {}, {}});
  return import::TDateikonverter::bericht(dateien);
}

const std::vector<Meldung>& meldungen() {
  // Built once, on the first call, and handed out by reference. The casts in the rows lose
  // nothing, as the test passes only 0, 1 and 2.
  static const std::vector<Meldung> t = {
      {"Fortschritt des Imports", [](int64_t n) { return import::importiertbisher(n); }, "1 Objekt importiert",
       " Objekte importiert"},
      {"Statuszeile nach dem Import", [](int64_t n) { return import::Importbericht{}.statuszeile(int32_t(n)); },
       "1 Objekt importiert", " Objekte importiert"},
      {"Meldung nach dem Import", [](int64_t n) { return import::Importbericht{}.meldung("plan.dxf", int32_t(n)); },
       "wurde 1 Objekt importiert.", " Objekte importiert."},
      {"abgebrochener Import", [](int64_t n) { return import::importabbruchmeldung(false, n); },
       "Das bis dahin übernommene Objekt bleibt in der Zeichnung; \"Rückgängig\" entfernt es.", ""},
      {"Hinweise über zwanzig", mithinweisen, "… und 1 weiterer.", " weitere.", false},
      {"Dateien im Konverter", [](int64_t n) { return import::TDateikonverter::dateienanzahl(size_t(n)); }, "1 Datei",
       " Dateien"},
      {"Bericht des Konverters", konvertiert, "1 Datei wurde konvertiert.", " Dateien wurden konvertiert."},
      {"gelesene Objekte einer alten Zeichnung", [](int64_t n) { return import::vorgaenger::gelesentext(int32_t(n)); },
       "Gelesen wurde 1 Objekt.", " Objekte."},
      {"unvollständig gespeichert", [](int64_t n) { return files::unvollstaendiggespeichert(n); },
       "1 Objekt konnte nicht gespeichert werden!", " Objekte konnten nicht gespeichert werden!"},
      {"Vektoren beim Vektorisieren", [](int64_t n) { return raster::vektorenanzahl(n); }, "1 Vektor", " Vektoren"},
      {"zu tief kopierte SVG-Elemente", [](int64_t n) { return cad::SvgDeepCopiesNote(n); },
       "1 kopiertes Element der SVG-Zeichnung wurde ausgelassen: es läge",
       " kopierte Elemente der SVG-Zeichnung wurden ausgelassen: sie lägen"},
  };
  return t;
}

TEST(Anzahltexte, EinsInDerEinzahlSonstMehrzahl) {
  for (const Meldung& m : meldungen()) {
    // 0 and 2 both take the else branch below, so none is held to the plural just as two is.
    for (int64_t n : {0, 1, 2}) {
      SCOPED_TRACE(std::string(m.name) + " mit " + std::to_string(n));
      const std::string text = m.text(n);
      if (n == 1) {
        EXPECT_NE(text.find(m.einzeln), std::string::npos) << text;
        // The check for an empty fragment is needed because find("") succeeds at position 0 in
        // every text, which would fail this expectation.
        if (*m.mehrere) EXPECT_EQ(text.find(m.mehrere), std::string::npos) << text;
      } else {
        EXPECT_EQ(text.find(m.einzeln), std::string::npos) << text;
        // For exactly twenty notes (n = 0) nothing is left over to count, so that row expects no
        // plural here.
        if (*m.mehrere && (n != 0 || m.nullnennt)) EXPECT_NE(text.find(m.mehrere), std::string::npos) << text;
      }
      // no count of one with a plural noun, no "1 weitere" and the like
      for (const char* falsch : {"1 Objekte", "1 Dateien", "1 Vektoren", "1 weitere.", "1 kopierte "})
        EXPECT_EQ(text.find(falsch), std::string::npos) << text;
    }
  }
}

// A cancelled import that took nothing over says so instead of counting none.
TEST(Anzahltexte, AbgebrochenerImportOhneObjekte) {
  const std::string text = import::importabbruchmeldung(false, 0);
  EXPECT_NE(text.find("Der Import wurde abgebrochen."), std::string::npos);
  EXPECT_NE(text.find("Die Zeichnung bleibt, wie sie war."), std::string::npos);
  EXPECT_EQ(text.find("0 Objekte"), std::string::npos);
  // The table row for this message leaves its plural empty; here the plural is checked with its
  // number, for a count of 2 and the first argument true.
  EXPECT_NE(import::importabbruchmeldung(true, 2).find("Die bis dahin übernommenen 2 Objekte bleiben"),
            std::string::npos);
}

}  // namespace
