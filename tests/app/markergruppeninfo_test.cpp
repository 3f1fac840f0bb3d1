// The marker and group dialogs through their openers, and the dispatch of
// the command "Information...".
#include <functional>
#include <string>

#include "app/knopfbefehle.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/texte.h"
#include "infotest.h"
#include "properties/info/bogeninformation.h"
#include "properties/info/gruppeninformation.h"
#include "properties/info/infooeffnen.h"
#include "properties/info/linieninformation.h"
#include "properties/info/markerpunkte.h"
#include "tools/pfeilfunktionen.h"

namespace {

using namespace kv;
using namespace kv::global;
using properties::TGruppeninformation;
using properties::TMarkerpunkte;

// Checks what the marker and group dialogs read from and write to the records, and which dialog a
// given entry opens. A marker is a line record with both ends on one point, its size in
// `attribut1` and its symbol in `attribut2`; this helper builds one. The fixtures store a callback
// in the dialog's hook, set the current object and call the opener; the callback edits the form
// and returns true to confirm or false to cancel. The fixture for the command instead records the
// captions of the opened dialogs and cancels them.
core::tliniendaten& testmarker(double x, double y, uint8_t groesse, uint8_t symbol, int16_t stil = 1) {
  auto& l = test::testlinie(x, y, x, y, stil);
  l.attribut1 = groesse;
  l.attribut2 = symbol;
  return l;
}

struct Markerinformation : test::Infoumgebung {
  bool oeffnen(int32_t e, std::function<bool(TMarkerpunkte&)> antwort) {
    aktuellesObjekt = e;
    properties::infoformulare().marker = std::move(antwort);
    return properties::markerinfozeigen();
  }
};

TEST_F(Markerinformation, JedesFeldWirdGeschriebenUndUndoStelltHer) {
  // The form works with positions, the record with bytes. Size position 0 stands for 23 and
  // position 2 for 25; symbol 1 stands for 22 and symbol 5 for 26, while no symbol is stored as 0.
  struct Fall {
    const char* feld;
    std::function<void(TMarkerpunkte&)> aendern;
    std::function<void(const core::tliniendaten&)> pruefen;
  } faelle[] = {
      {"Stift", [](auto& m) { m.stift = 4; }, [](const auto& l) { EXPECT_EQ(l.stift, 4); }},
      {"Farbe", [](auto& m) { m.farbe = 0xABCDEF; }, [](const auto& l) { EXPECT_EQ(l.farbe, 0xABCDEF); }},
      {"Unterebene", [](auto& m) { m.unterebene = 1; }, [](const auto& l) { EXPECT_EQ(l.folie, 2); }},
      {"Größe", [](auto& m) { m.groesse = 2; }, [](const auto& l) { EXPECT_EQ(l.attribut1, 25); }},
      {"Symbol",
       [](auto& m) {
         // Symbol 1 is already set from byte 22, so it has to be cleared before another is chosen.
         m.marker.fill(false);
         m.marker[5] = true;
       },
       [](const auto& l) { EXPECT_EQ(l.attribut2, 26); }},
      {"kein Symbol", [](auto& m) { m.marker.fill(false); }, [](const auto& l) { EXPECT_EQ(l.attribut2, 0); }},
      {"Lage",
       [](auto& m) {
         // Only one point is typed, yet the check reads `y2`: both ends must move together, or the
         // marker would become a line with a length.
         m.x1 = "12";
         m.y1 = "-13";
       },
       [](const auto& l) {
         EXPECT_DOUBLE_EQ(l.x1, 12);
         EXPECT_DOUBLE_EQ(l.y2, 13);
       }},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.feld);
    SetUp();
    testmarker(5, 5, 23, 22);
    const int8_t schritt = core::Undoschritt;
    EXPECT_TRUE(oeffnen(1, [&](TMarkerpunkte& m) {
      EXPECT_EQ(m.Caption, "Markerinformation");
      EXPECT_TRUE(m.marker[1]);
      EXPECT_EQ(m.groesse, 0);
      fall.aendern(m);
      return true;
    }));
    EXPECT_EQ(core::Undoschritt, schritt + 1);
    fall.pruefen(core::liniensatz(lebend(core::artLinie)));
    // The current pen and colour must come out as they were, whatever pen or colour the case gave
    // the marker.
    EXPECT_EQ(Zeichenstift, 2);
    EXPECT_EQ(Zeichenfarbe, 0x010101);
    EXPECT_EQ(Hilfslinienfarbeerlaubt, 0);
    core::undoausfuehren();
    const auto& alt = core::liniensatz(lebend(core::artLinie));
    EXPECT_EQ(alt.attribut1, 23);
    EXPECT_EQ(alt.attribut2, 22);
    EXPECT_EQ(alt.stift, 1);
    EXPECT_EQ(alt.farbe, 0x112233);
    EXPECT_DOUBLE_EQ(alt.x1, 5);
  }
}

TEST_F(Markerinformation, AbbrechenAendertNichts) {
  testmarker(5, 5, 23, 22);
  const int8_t schritt = core::Undoschritt;
  oeffnen(1, [](TMarkerpunkte& m) {
    m.groesse = 2;
    m.farbe = 1;
    return false;
  });
  EXPECT_EQ(core::Undoschritt, schritt);
  EXPECT_EQ(core::liniensatz(1).attribut1, 23);
  EXPECT_EQ(core::liniensatz(1).farbe, 0x112233);
}

TEST_F(Markerinformation, HilfsmarkerBehaeltSeinenStiftAuflagerNimmtIhn) {
  // Style 51 makes this a guide marker. Its dialog accepts pen 7, but the record must keep pen 1.
  testmarker(5, 5, 23, 22, 51);
  oeffnen(1, [](TMarkerpunkte& m) {
    EXPECT_EQ(m.Caption, "Hilfsmarkerinformation");
    m.stift = 7;
    return true;
  });
  EXPECT_EQ(core::liniensatz(lebend(core::artLinie)).stift, 1);
  SetUp();
  // Symbol byte 31 turns the same kind of record into a support, shown as `lager[1]`. Here pen 7
  // is stored and the symbol byte must survive the confirmation.
  testmarker(5, 5, 23, 31);
  oeffnen(1, [](TMarkerpunkte& m) {
    EXPECT_EQ(m.Caption, "Auflagerinformation");
    EXPECT_TRUE(m.lagerknoepfesichtbar);
    EXPECT_TRUE(m.lager[1]);
    m.stift = 7;
    return true;
  });
  const auto& l = core::liniensatz(lebend(core::artLinie));
  EXPECT_EQ(l.stift, 7);
  EXPECT_EQ(l.attribut2, 31);
}

TEST_F(Markerinformation, StapelbetriebAendertNurMarkierteMarker) {
  testmarker(5, 5, 21, 22);
  testmarker(9, 9, 24, 27);
  test::testlinie(0, 0, 10, 0);
  // The plain line is marked too, so the batch run has to tell markers from lines by itself.
  for (int32_t i = 1; i <= 3; ++i) core::setzemarkierung(i, 1);
  const int8_t schritt = core::Undoschritt;
  properties::infoformulare().marker = [](TMarkerpunkte& m) {
    EXPECT_EQ(m.Caption, "Markerpunkte");
    EXPECT_FALSE(m.koordinatensichtbar);
    return true;  // nothing chosen
  };
  properties::markerpunktezeigen();
  EXPECT_EQ(core::Undoschritt, schritt);
  properties::infoformulare().marker = [](TMarkerpunkte& m) {
    // Entering the slider comes before the new size, as it would for a user. The run before this
    // one touched nothing and must not cost an undo step.
    m.TrackBar1Enter();
    m.groesse = 2;
    return true;
  };
  properties::markerpunktezeigen();
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  // Pairs of size and symbol in list order: both sizes become 25 from 21 and 24, the symbols 22
  // and 27 stay, and the line keeps its zeros.
  std::vector<std::pair<int, int>> bytes;
  for (int32_t i = 1; i <= core::Eintraganzahl; ++i)
    if (core::imzeichnungsstand(i)) bytes.emplace_back(core::liniensatz(i).attribut1, core::liniensatz(i).attribut2);
  EXPECT_EQ(bytes, (std::vector<std::pair<int, int>>{{25, 22}, {25, 27}, {0, 0}}));
}

struct Gruppeninformation : test::Infoumgebung {
  // A group 1000 × 500 from (100, 100): its start, one line, its end.
  void gruppe(const std::string& name) {
    auto& g = test::eintrag(core::Gruppenliste, core::gruppentabelleerweitern, core::artGruppenanfang);
    g.x1 = 100, g.y1 = 100, g.x2 = 1100, g.y2 = 600;
    g.name = name;
    test::testlinie(100, 100, 1100, 600);
    // The end of a group has no record of its own, so its entry is filled in by hand with index 0
    // and creation step 1.
    const int32_t i = core::eintragplatzieren();
    core::Objektart[i] = core::artGruppenende;
    core::Objektindex[i] = 0;
    core::Erstellstufe[i] = 1;
    // The marks go to entries 1 to 3 whatever the list holds, so the group has to be the first
    // thing in the drawing.
    for (int32_t k = 1; k <= 3; ++k) core::setzemarkierung(k, 1);
    Markierungaktiv = 1;
  }
  bool oeffnen(std::function<bool(TGruppeninformation&)> antwort) {
    aktuellesObjekt = 1;
    properties::infoformulare().gruppe = std::move(antwort);
    return properties::gruppeninfozeigen();
  }
  // The line runs between opposite corners of the group's box, so its ends show both a move and a
  // scaling. It is looked up on each call because an edit or an undo can change which entry is
  // current.
  static const core::tliniendaten& linie() { return core::liniensatz(lebend(core::artLinie)); }
};

TEST_F(Gruppeninformation, JedesFeldWirdGeschriebenUndUndoStelltHer) {
  struct Fall {
    const char* feld;
    std::function<void(TGruppeninformation&)> aendern;
    std::function<void()> pruefen;
  } faelle[] = {
      {"Name",
       [](auto& f) {
         f.name = "Tür";
         // Assigning a field does not run its handler, so the test calls it as typing would.
         f.NameChange();
       },
       [] {
         EXPECT_EQ(core::holegruppenname(lebend(core::artGruppenanfang)), "Tür");
         EXPECT_DOUBLE_EQ(linie().x1, 100);  // the move is by zero
       }},
      {"Lage",
       [](auto& f) {
         f.x1 = "150";
         f.y1 = "-120";
         f.x1Change();
       },
       [] {
         EXPECT_DOUBLE_EQ(linie().x1, 150);
         EXPECT_DOUBLE_EQ(linie().y1, 120);
       }},
      {"Breite proportional",
       [](auto& f) {
         // Follows the order of a user's input: enter, type, change, leave. Width 1000 to 2000 is
         // a factor of 2, so height 500 becomes 1000. The corner (100, 100) stays put, which puts
         // the far end at (2100, 1100).
         f.breiteEnter();
         f.breite = "2000";
         f.breiteChange();
         f.breiteExit();
         EXPECT_EQ(f.hoehe, "1000.000");
       },
       [] {
         EXPECT_DOUBLE_EQ(linie().x1, 100);
         EXPECT_DOUBLE_EQ(linie().x2, 2100);
         EXPECT_DOUBLE_EQ(linie().y2, 1100);
       }},
      {"Breite allein",
       [](auto& f) {
         // With the proportions released only the width changes, so `y2` stays at 600.
         f.proportionen = false;
         f.breite = "2000";
         f.breiteChange();
       },
       [] {
         EXPECT_DOUBLE_EQ(linie().x2, 2100);
         EXPECT_DOUBLE_EQ(linie().y2, 600);
       }},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.feld);
    SetUp();
    gruppe("Fenster");
    const int8_t schritt = core::Undoschritt;
    EXPECT_TRUE(oeffnen([&](TGruppeninformation& f) {
      EXPECT_EQ(f.breite, "1000");
      EXPECT_EQ(f.hoehe, "500");
      EXPECT_FALSE(f.geaendert);
      fall.aendern(f);
      return true;
    }));
    // Name, move and scaling each have to fit into a single step, since one undo below must bring
    // back both the name and the geometry.
    EXPECT_EQ(core::Undoschritt, schritt + 1);
    fall.pruefen();
    core::undoausfuehren();
    EXPECT_EQ(core::holegruppenname(lebend(core::artGruppenanfang)), "Fenster");
    EXPECT_DOUBLE_EQ(linie().x1, 100);
    EXPECT_DOUBLE_EQ(linie().x2, 1100);
    EXPECT_DOUBLE_EQ(linie().y2, 600);
  }
}

TEST_F(Gruppeninformation, AbbrechenUndUnveraendertesOkAendernNichts) {
  gruppe("Fenster");
  const int8_t schritt = core::Undoschritt;
  oeffnen([](TGruppeninformation& f) {
    f.breite = "5";
    f.breiteChange();
    return false;
  });
  EXPECT_EQ(core::Undoschritt, schritt);
  // Cancelling keeps the geometry but still drops the selection and the marks.
  EXPECT_EQ(Markierungaktiv, 0);
  EXPECT_EQ(core::holemarkierung(1), 0);
  // The cancelled dialog cleared the marks; this call sets them on entries 1 to 3 again before
  // entry 1 is opened once more.
  gruppe("Fenster");
  oeffnen([](TGruppeninformation&) { return true; });
  EXPECT_EQ(core::Undoschritt, schritt);
  EXPECT_DOUBLE_EQ(linie().x2, 1100);
}

TEST_F(Gruppeninformation, MauerlinienHeissenWandUndBleiben) {
  gruppe("Mauerlinien");
  oeffnen([](TGruppeninformation& f) {
    EXPECT_EQ(f.name, "Wand");
    EXPECT_FALSE(f.nameaktiv);
    // Moving the group confirms a real change while the name field shows "Wand". That display name
    // must not be written over the stored "Mauerlinien".
    f.x1 = "101";
    f.x1Change();
    return true;
  });
  EXPECT_EQ(core::holegruppenname(lebend(core::artGruppenanfang)), "Mauerlinien");
  SetUp();
  // A group really named "Wand" can be renamed, unlike the one above that is only shown that way.
  // The extra option becomes active once the name differs from "Wand".
  gruppe("Wand");
  oeffnen([](TGruppeninformation& f) {
    EXPECT_TRUE(f.nameaktiv);
    EXPECT_FALSE(f.zusatzaktiv);
    f.name = "Wand 2";
    f.NameChange();
    EXPECT_TRUE(f.zusatzaktiv);
    return false;
  });
}

// ---- the command "Information..." ----

struct Informationsbefehl : test::Infoumgebung {
  std::vector<std::string> geoeffnet;
  void SetUp() override {
    test::Infoumgebung::SetUp();
    auto& f = properties::infoformulare();
    // The comma expression records the caption and then yields false, so each dialog is cancelled
    // and the entries stay as built for the next call.
    f.linie = [this](properties::TLinieninformation& l) { return geoeffnet.push_back(l.Caption), false; };
    f.bogen = [this](properties::TBogeninformation& b) { return geoeffnet.push_back(b.Caption), false; };
    f.marker = [this](TMarkerpunkte& m) { return geoeffnet.push_back(m.Caption), false; };
    f.gruppe = [this](TGruppeninformation& g) { return geoeffnet.push_back(g.Caption), false; };
  }
  // Returns the first caption recorded, or an empty string if no dialog opened. Clearing the list
  // first keeps an earlier call's caption from being returned.
  std::string befehl(int32_t e) {
    geoeffnet.clear();
    aktuellesObjekt = e;
    app::informationzeigen();
    return geoeffnet.empty() ? "" : geoeffnet.front();
  }
};

TEST_F(Informationsbefehl, OeffnetDenDialogNachArt) {
  test::testlinie(0, 0, 10, 0);                            // 1
  testmarker(5, 5, 21, 22);                                // 2
  testmarker(5, 5, 31, 30);                                // 3: support byte only for the pick
  test::testlinie(0, 0, 10, 0, 55);                        // 4
  test::testbogen(0, 0, 10, 10, 0, 90, 0);                 // 5
  test::testbogen(0, 0, 10, 10, 0, 90, 0).linienart = 55;  // 6
  test::eintrag(core::Linienliste, core::linientabelleerweitern, core::artWandumriss);  // 7
  // Entry 0 means that no object is current, so nothing may open.
  EXPECT_EQ(befehl(0), "");
  EXPECT_EQ(befehl(1), "Linieninformation");
  EXPECT_EQ(befehl(2), "Markerinformation");
  EXPECT_EQ(befehl(3), "Linieninformation");
  EXPECT_EQ(befehl(4), "Hilfslinieninformation");
  EXPECT_EQ(befehl(5), "Bogeninformation");
  EXPECT_EQ(befehl(6), "Bogeninformation");  // the guide variant only from the pick
  // The wall outline shares the line table with entry 1 but has another kind, and the kind
  // decides: no dialog opens.
  EXPECT_EQ(befehl(7), "");
  EXPECT_EQ(Objektbearbeitung, 0);
}

}  // namespace

namespace {

TEST_F(Informationsbefehl, DieZeigerhakenUndDerMenuebefehlSindEingerichtet) {
  // Puts the openers into the pointer tool's hooks and registers the menu command; both ways used
  // below depend on it.
  app::infobefehleinstallieren();
  test::testbogen(0, 0, 10, 10, 0, 90, 0).linienart = 55;
  aktuellesObjekt = 1;
  geoeffnet.clear();
  tools::pfeildienste().hilfsboegeninfozeigen();
  // Comparing the whole list also proves that exactly one dialog opened. The same arc with style
  // 55 gets the guide caption through the hook and the ordinary one through the command.
  EXPECT_EQ(geoeffnet, std::vector<std::string>{"Hilfsbogeninformation"});
  geoeffnet.clear();
  // Set again so that the command does not depend on what the first dialog left as the current
  // object.
  aktuellesObjekt = 1;
  EXPECT_TRUE(app::knopfbefehlausfuehren("Information1"));
  EXPECT_EQ(geoeffnet, std::vector<std::string>{"Bogeninformation"});
}

}  // namespace
