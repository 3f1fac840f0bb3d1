// The selection, Edit menu, pop-up menu and undo commands, each run through
// the command table on a small drawing without a window: marks, tool code,
// switches and undo depth afterwards.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/auswahlbefehle.h"
#include "app/befehlsrahmen.h"
#include "app/fenster.h"
#include "app/hauptfenster_form.h"
#include "app/knopfbefehle.h"
#include "app/menues_form.h"
#include "commands/bearbeiten.h"
#include "commands/befehle.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "core/texte.h"
#include "platform/image.h"
#include "platform/messagebox.h"
#include "tests/eigenerprozess.h"
#include "tests/platform/qtanwendung.h"
#include "tests/dateiwahl.h"
#include "tests/testzeichnung.h"
#include "edit/kriterienauswahl.h"
#include "tools/pfeilfunktionen.h"

using namespace kv;
using namespace kv::global;

namespace {

class Bearbeitungsbefehle : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Globalsicherung stand_;            // and the selection and run state set here and by the tests
  Bearbeitungsbefehle() {
    stand_.sichern(Undotiefe, app::Fenster, Zeichnungsbreite, Zeichnungshoehe, Markierungaktiv, Einzelobjektaktiv,
                   Punktmarkensichtbar, Teilverschieben, Rahmenanzeige, Kontextmenuklick, Fixierungaus,
                   Auswahlsichtbarefolien, Auswahlsichtbareebenen, Hilfslinienanzeige, Planteilname, Beschaeftigt,
                   aktuellesObjekt);
    test::zeigerauswahleinstellungen(stand_);
  }
  void SetUp() override {
    commands::befehleinstallieren();
    test::leerezeichnungimschritt1();
    test::zeigerauswahleinstellungen();
    Undotiefe = 50;
    app::Fenster = &f;
    f.zeichenflaechengroesse(200, 150);
    Zeichnungsbreite = Zeichnungshoehe = 10000;
    Markierungaktiv = 0;
    Einzelobjektaktiv = 0;
    Punktmarkensichtbar = 0;
    Teilverschieben = 0;
    Rahmenanzeige = 0;
    Kontextmenuklick = 0;
    Fixierungaus = 0;
    Auswahlaktivefolie = 1;
    Auswahlsichtbarefolien = 0;
    Auswahlsichtbareebenen = 0;
    Hilfslinienanzeige = 1;
    Planteilname[1] = "Grundriss";
    Planteilname[2] = "Möbel";
    // layer 1 sub-layer 1: a line and a guide line; layer 1 sub-layer 2 and
    // layer 2: a line each
    a = linie(1, 1);
    hilfslinie = linie(1, 1, 60);
    b = linie(1, 2);
    c = linie(2, 1);
  }
  void TearDown() override {
    core::fensterdienste().hilfemodus = nullptr;
    core::fensterdienste().hilfemodusaus = nullptr;
    tools::pfeildienste() = {};
    app::Fenster = nullptr;
    test::leerezeichnung();
  }
  static int32_t linie(uint8_t ebene, uint8_t folie, int16_t stil = 1) {
    auto& l = test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie, ebene, folie);
    l.linienart = stil;
    l.x1 = 10, l.y1 = 10 + core::Objektanzahl, l.x2 = 50, l.y2 = 20;
    return core::Objektanzahl;
  }
  static void ausfuehren(const std::string& name) { ASSERT_TRUE(app::knopfbefehlausfuehren(name)) << name; }
  static std::vector<int32_t> markiert() {
    std::vector<int32_t> m;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::imzeichnungsstand(i) && core::Markiert[i] == 1) m.push_back(i);
    return m;
  }
  static int32_t lebende() {
    int32_t n = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) n += core::imzeichnungsstand(i) ? 1 : 0;
    return n;
  }
  static void markieren(std::initializer_list<int32_t> eintraege) {
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) core::Markiert[i] = 0;
    for (int32_t i : eintraege) core::Markiert[i] = 1;
    Markierungaktiv = 1;
  }

  app::TFenster f;
  int32_t a = 0, hilfslinie = 0, b = 0, c = 0;
};

TEST_F(Bearbeitungsbefehle, Auswahlmenue) {
  struct Fall {
    const char* befehl;
    std::vector<int32_t> vorher, nachher;
  } faelle[] = {
      // the active layer is added to the marks, its guide lines stay unmarked
      {"AktiverPlanteil1", {c}, {a, b, c}},
      {"SpeedButton46", {}, {a, b}},
      // the active sub-layer replaces the marks, by layer alone
      {"AktiveEbene2", {c}, {a, hilfslinie}},
      {"SpeedButton49", {b}, {a, hilfslinie}},
      {"Auswahlaufheben1", {a, c}, {}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.befehl);
    markieren({});
    for (int32_t i : fall.vorher) core::Markiert[i] = 1;
    Markierungaktiv = fall.vorher.empty() ? 0 : 1;
    Funktionscode = 1;
    ausfuehren(fall.befehl);
    EXPECT_EQ(markiert(), fall.nachher);
    EXPECT_EQ(Funktionscode, 100);  // the pointer tool afterwards
  }
}

TEST_F(Bearbeitungsbefehle, AuswahlbereichKnoepfe) {
  struct {
    const char* knopf;
    uint8_t* schalter;
  } knoepfe[] = {{"SpeedButton82", &Auswahlaktivefolie},
                 {"SpeedButton83", &Auswahlsichtbarefolien},
                 {"SpeedButton84", &Auswahlsichtbareebenen}};
  for (const auto& k : knoepfe) {
    SCOPED_TRACE(k.knopf);
    for (bool unten : {true, false, true}) {
      f.el(k.knopf).Down = unten;
      ausfuehren(k.knopf);
      EXPECT_EQ(*k.schalter, unten ? 1 : 0);
    }
  }
}

TEST_F(Bearbeitungsbefehle, Bearbeitenmenue) {
  ASSERT_NE(app::menueeintrag("MitKopie1"), nullptr);
  EXPECT_EQ(app::menueeintrag("MitKopie1")->eltern, "Spiegeln1");
  EXPECT_EQ(app::menueeintrag("VerschiebenteilmarkierterObjekte1")->kurzwahl, "Strg+F4");

  markieren({a});
  ausfuehren("MitKopie1");
  EXPECT_EQ(Funktionscode, 602);
  ausfuehren("OhneKopie1");
  EXPECT_EQ(Funktionscode, 601);

  ausfuehren("VerschiebenteilmarkierterObjekte1");
  EXPECT_EQ(Teilverschieben, 1);
  EXPECT_EQ(Rahmenanzeige, 1);
  EXPECT_TRUE(f.el("VerschiebenteilmarkierterObjekte1").Checked);
  EXPECT_TRUE(f.el("Rahmenheraustrennen1").Enabled);
  ausfuehren("VerschiebenteilmarkierterObjekte1");
  EXPECT_EQ(Teilverschieben, 0);
  EXPECT_EQ(Rahmenanzeige, 0);
  EXPECT_FALSE(f.el("VerschiebenteilmarkierterObjekte1").Checked);
  EXPECT_FALSE(f.el("Rahmenheraustrennen1").Enabled);
}

// Fixing is no undo step; the fixed objects do not stay marked, so that no
// following command moves or deletes them.
TEST_F(Bearbeitungsbefehle, FixierenHebtDieMarkierungAuf) {
  markieren({a, b});
  Einzelobjektaktiv = 1;
  Punktmarkensichtbar = 1;
  const int32_t schritt = core::Undoschritt;
  ausfuehren("Fixieren1");
  EXPECT_EQ(core::Eintragsbyte[a], 1);
  EXPECT_EQ(core::Eintragsbyte[b], 1);
  EXPECT_EQ(core::Eintragsbyte[c], 0);
  EXPECT_TRUE(markiert().empty());
  EXPECT_EQ(Markierungaktiv, 0);
  EXPECT_EQ(Einzelobjektaktiv, 0);
  EXPECT_EQ(Punktmarkensichtbar, 0);
  EXPECT_EQ(core::Undoschritt, schritt);
}

TEST_F(Bearbeitungsbefehle, KontextmenueLoeschenUndDuplizieren) {
  markieren({a, c});
  Kontextmenuklick = 1;
  ausfuehren("Lschen2");
  EXPECT_EQ(Kontextmenuklick, 0);
  EXPECT_EQ(lebende(), 2);
  ausfuehren("ToolButton21");  // one step back brings both again
  EXPECT_EQ(lebende(), 4);
  ausfuehren("ToolButton22");
  EXPECT_EQ(lebende(), 2);
  ausfuehren("Undo1");
  EXPECT_EQ(lebende(), 4);
  ausfuehren("Redo1");
  EXPECT_EQ(lebende(), 2);
  ausfuehren("Undo1");

  markieren({b});
  Kontextmenuklick = 1;
  ausfuehren("Duplizieren2");
  EXPECT_EQ(Kontextmenuklick, 0);
  EXPECT_EQ(lebende(), 5);
  EXPECT_EQ(markiert().size(), 1u);
  EXPECT_NE(markiert()[0], b);  // the copy is marked
  ausfuehren("Undo1");
  EXPECT_EQ(lebende(), 4);

  for (const char* befehl : {"SpiegelnmitKopie1", "SpiegelnohneKopie1"}) {
    Kontextmenuklick = 1;
    ausfuehren(befehl);
    EXPECT_EQ(Kontextmenuklick, 0) << befehl;
  }
}

TEST_F(Bearbeitungsbefehle, UndotiefeUndHilfemodus) {
  struct {
    int32_t position;
    int8_t tiefe;
  } stellungen[] = {{2, 50}, {1, 100}, {3, 10}};
  for (const auto& s : stellungen) {
    f.el("TrackBar2").Position = s.position;
    ausfuehren("TrackBar2");
    EXPECT_EQ(Undotiefe, s.tiefe);
  }

  // help mode: the menu command only shows its topic and ends help mode
  bool hilfe = true;
  core::fensterdienste().hilfemodus = [&] { return hilfe; };
  core::fensterdienste().hilfemodusaus = [&] { hilfe = false; };
  markieren({a});
  ausfuehren("Auswahlaufheben1");
  EXPECT_EQ(markiert(), std::vector<int32_t>{a});
  EXPECT_FALSE(hilfe);
  // a tool-bar button keeps help mode on
  hilfe = true;
  ausfuehren("ToolButton21");
  EXPECT_TRUE(hilfe);
  EXPECT_EQ(Hilfekontext, 10201);
}

// "Bitmap exportieren..." chosen in the real window's pop-up menu over the
// picked object, as a user chooses it; false when the menu did not offer it.
bool bitmapexportierenimmenue(app::TFenster& f, app::Hauptfenster& w) {
  bool angeboten = false;
  QTimer::singleShot(0, &w, [&] {
    QMenu* m = w.offeneskontextmenu();
    if (!m) return;
    QAction* a = w.aktion("Bitmapexportieren1");
    angeboten = a && a->isVisible() && m->actions().contains(a);
    if (angeboten) a->trigger();
    m->close();
  });
  f.kontextmenuanpassen();
  f.ansicht.kontextmenu("Kontextmenu", 60, 60);
  return angeboten;
}

// The first bytes of a file; empty when there is none.
std::string dateianfang(const std::filesystem::path& p, size_t n) {
  std::ifstream ein(p, std::ios::binary);
  std::string s(n, '\0');
  ein.read(s.data(), std::streamsize(n));
  s.resize(size_t(ein.gcount()));
  return s;
}

// "Bitmap exportieren...": the picture of the picked bitmap in the format of
// the chosen name's extension, JPEG for a name without one (the dialog's
// filter); another extension is refused with a word, other kinds offer no
// export. The folder has a dot in its name, as temporary folders often do:
// the next proposal is the last name without its own extension, the folder
// whole.
TEST_F(Bearbeitungsbefehle, BitmapExportieren) {
  namespace fs = std::filesystem;
  platform::Image bild(4, 3);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 4; ++x) bild.setPixel(x, y, platform::rgb(200, 10, 10));
  core::bitmapanlegen(0, bild, 0, 0, 40, 0, 0, 30, 0);
  const int32_t bitmap = core::Objektanzahl;
  const fs::path ordner = fs::temp_directory_path() / "Haus.2024";
  fs::remove_all(ordner);
  fs::create_directories(ordner);
  testhilfe::qtAnwendung();
  app::Hauptfenster w(f);
  w.ziele.malen = [] {};
  test::Dateiwahl wahl;
  platform::MessageBoxRecorder meldungen;
  struct {
    int32_t eintrag;
    const char* name;       // as chosen in the dialog
    const char* datei;      // the file written; nullptr: none
    const char* kopf;       // its first bytes
    const char* vorschlag;  // the next dialog's proposal in the folder
    const char* meldung;    // a part of the message; nullptr: none
  } faelle[] = {
      {bitmap, "bild.jpg", "bild.jpg", "\xFF\xD8", "bild", nullptr},
      {bitmap, "plan.v2.BMP", "plan.v2.BMP", "BM", "plan.v2", nullptr},
      {bitmap, "ohne", "ohne.JPG", "\xFF\xD8", "ohne", nullptr},
      {bitmap, "bild.png", nullptr, "", "bild", "bild.png\" wurde nicht geschrieben: Bitmaps werden als JPEG"},
      {a, "linie.bmp", nullptr, "", "bild", nullptr},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    aktuellesObjekt = fall.eintrag;
    wahl.antwort = (ordner / fall.name).string();
    meldungen.shown.clear();
    Beschaeftigt = 1;
    EXPECT_EQ(bitmapexportierenimmenue(f, w), fall.eintrag == bitmap);
    if (fall.eintrag != bitmap) {
      ausfuehren("Bitmapexportieren1");  // the command itself refuses another kind
      EXPECT_EQ(Beschaeftigt, 1);
    } else {
      EXPECT_EQ(Beschaeftigt, 0);
      EXPECT_EQ(wahl.titel, "Als Bild oder fürs Web speichern");
    }
    std::vector<std::string> dateien;
    for (const auto& e : fs::directory_iterator(ordner)) dateien.push_back(e.path().filename().string());
    if (fall.datei) {
      EXPECT_EQ(dateien, std::vector<std::string>{fall.datei});
      EXPECT_EQ(dateianfang(ordner / fall.datei, 2), fall.kopf);
    } else {
      EXPECT_TRUE(dateien.empty());
    }
    ASSERT_EQ(meldungen.shown.size(), fall.meldung ? 1u : 0u);
    if (fall.meldung)
      EXPECT_NE(meldungen.shown[0].text.find(fall.meldung), std::string::npos) << meldungen.shown[0].text;
    for (const auto& e : fs::directory_iterator(ordner)) fs::remove(e.path());
    // the next proposal
    wahl.antwort.clear();
    if (fall.eintrag == bitmap) {
      EXPECT_TRUE(bitmapexportierenimmenue(f, w));
      EXPECT_EQ(wahl.vorschlag, (ordner / fall.vorschlag).string());
    }
  }
  aktuellesObjekt = 0;
  fs::remove_all(ordner);
}


// "Bitmap exportieren..." where the picture cannot be written says so in
// German with the reason, and leaves no half file: a read-only folder (a
// read-only mount in a namespace of a child process, or a folder without
// write permission for a user who is not root) and a full disk (a small
// memory file system there).
TEST_F(Bearbeitungsbefehle, BitmapExportierenSagtWarumNicht) {
  namespace fs = std::filesystem;
  platform::Image bild(200, 150);  // 90 kB as a BMP: more than the small disk holds
  for (int32_t y = 0; y < 150; ++y)
    for (int32_t x = 0; x < 200; ++x) bild.setPixel(x, y, platform::rgb(uint8_t(x), uint8_t(y), 99));
  core::bitmapanlegen(0, bild, 0, 0, 40, 0, 0, 30, 0);
  const int32_t bitmap = core::Objektanzahl;
  const fs::path ordner = fs::temp_directory_path() / "Haus.2024";
  fs::remove_all(ordner);
  const struct {
    const char* name;
    bool voll;  // a full disk, else a read-only folder
    std::string erwartet;
  } faelle[] = {
      {"schreibgeschützter Ordner", false,
       "Der Ordner \"" + ordner.string() + "\" ist schreibgeschützt: Die Datei \"" + (ordner / "bild.bmp").string() +
           "\" kann dort nicht gespeichert werden."},
      {"voller Datenträger", true,
       "Der Datenträger ist voll: Die Datei \"" + (ordner / "bild.bmp").string() +
           "\" konnte nicht gespeichert werden."},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    fs::create_directories(ordner);
    const auto [code, bericht] = testhilfe::imkindprozess([&](int& ende) {
      const bool root = ::geteuid() == 0;
      bool bereit;
      if (fall.voll)
        bereit = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                 ::mount("tmpfs", ordner.c_str(), "tmpfs", 0, "size=64k") == 0;
      else if (root)
        bereit = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                 ::mount(ordner.c_str(), ordner.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                 ::mount(nullptr, ordner.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
      else
        bereit = ::chmod(ordner.c_str(), 0555) == 0;
      if (!bereit) {
        ende = 77;
        return std::string();
      }
      test::Dateiwahl wahl;
      wahl.antwort = (ordner / "bild.bmp").string();
      platform::MessageBoxRecorder meldungen;
      aktuellesObjekt = bitmap;
      app::knopfbefehlausfuehren("Bitmapexportieren1");
      std::string b;
      for (const auto& m : meldungen.shown) b += m.text + "|";
      for (const auto& e : fs::directory_iterator(ordner)) b += "übrig: " + e.path().filename().string() + "|";
      if (!fall.voll && !root) (void)::chmod(ordner.c_str(), 0755);
      return b;
    });
    if (code == 77) GTEST_SKIP() << "no such folder here";
    ASSERT_EQ(code, 0);
    EXPECT_EQ(bericht.rfind(fall.erwartet, 0), 0u) << bericht;
    EXPECT_EQ(bericht.find("übrig: "), std::string::npos) << bericht;  // nothing, not even a part, is left
    fs::remove_all(ordner);
  }
}

// "D&uplizieren" in the vertex-editing tool doubles the vertex being edited
// instead of copying objects; no undo step.
TEST_F(Bearbeitungsbefehle, DuplizierenImPunkteditieren) {
  core::Punktanzahl = 3;
  const double px[] = {0, 0, 40, 40}, py[] = {0, 0, 0, 30};
  for (int k = 1; k <= 3; ++k) core::Punktx[size_t(k)] = px[k], core::Punkty[size_t(k)] = py[k];
  core::polygonanlegen(0, 0);
  const int32_t polygon = core::Objektanzahl;
  for (int k = 1; k <= 3; ++k) core::objektpunkteX[size_t(k)] = px[k], core::objektpunkteY[size_t(k)] = py[k];
  objektpunktanzahl = 3;
  core::Punktanzahl = 3;
  aktuellesObjekt = polygon;
  Griffindex = 2;
  Funktionscode = 606;
  Klick1 = 1;
  Klick2 = 0;
  const int32_t vorher = lebende(), schritt = core::Undoschritt;
  ausfuehren("Duplizieren1");
  EXPECT_EQ(objektpunktanzahl, 4);
  EXPECT_EQ(core::Punktanzahl, 4);
  const double erwartetx[] = {0, 0, 40, 40, 40}, erwartety[] = {0, 0, 0, 0, 30};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(core::objektpunkteX[size_t(k)], erwartetx[k]) << k;
    EXPECT_EQ(core::objektpunkteY[size_t(k)], erwartety[k]) << k;
  }
  EXPECT_EQ(Klick1, 0);
  EXPECT_EQ(Klick2, 1);
  EXPECT_EQ(lebende(), vorher);
  EXPECT_EQ(core::Undoschritt, schritt);

  // a line in the same tool: the marked objects are copied as usual
  aktuellesObjekt = a;
  markieren({a});
  ausfuehren("Duplizieren1");
  EXPECT_EQ(lebende(), vorher + 1);
  aktuellesObjekt = 0;
  Griffindex = 0;
}

// "Löschen aller sichtbaren" > "&Linien": neither guide lines nor fixed
// lines nor lines of other layers go; one undo step brings the rest back.
TEST_F(Bearbeitungsbefehle, LoeschenAllerSichtbarenLinien) {
  core::Eintragsbyte[b] = 1;  // fixed
  Auswahlsichtbarefolien = 1;
  Ankerx = 20;
  Ankery = 30;
  app::loeschenallersichtbaren(f, edit::linienmarkieren);
  EXPECT_FALSE(core::imzeichnungsstand(a));
  EXPECT_TRUE(core::imzeichnungsstand(hilfslinie));
  EXPECT_TRUE(core::imzeichnungsstand(b));
  EXPECT_TRUE(core::imzeichnungsstand(c));  // another layer: outside the selection scope
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(Ankery, -1);
  core::undoausfuehren();
  EXPECT_EQ(lebende(), 4);
}

}  // namespace
