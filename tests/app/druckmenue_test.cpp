// "Datei > Drucken..." in the main window on the PDF file printer (what a
// machine without printers has): the menu item runs the command, the job
// asks for its file and, for a sheet larger than the paper, whether to print
// that many pages; the file is written or, where it cannot be, the file of
// that name stays and the reason is named.
#include <gtest/gtest.h>

#include <QAction>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/fenster.h"
#include "app/hauptfenster_form.h"
#include "app/programm.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "platform/drucker.h"
#include "platform/image.h"
#include "platform/messagebox.h"
#include "platform/qtanwendung.h"
#include "tests/app/einstellungstest.h"
#include "tests/dateilesen.h"
#include "tests/dateiwahl.h"
#include "tests/eigenerprozess.h"
#include "tests/pdf/pdfpruefung.h"
#include "tests/testzeichnung.h"

using namespace kv;
using namespace kv::global;
namespace fs = std::filesystem;

namespace {

class Druckmenue : public testhilfe::Einstellungstest {
 protected:
  test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  Druckmenue() : Einstellungstest("kvdruckmenue") {}
  void SetUp() override {
    Einstellungstest::SetUp();
    testhilfe::qtAnwendung();
    test::leerezeichnung();
    Blattanzahl = 1;
    aktuellesBlatt = 1;
    Blattrandanzeige = 1;
    Druckmethode = 0;
    Druckrandaktiv = 0;
    Massstab = 1;
    Zeichnungsbreite = 5000;
    Zeichnungshoehe = 4000;
    blatt(210, 297);
    app::Fenster = &f_;
    fenster_ = std::make_unique<app::Hauptfenster>(f_);
    fenster_->ziele.malen = [] {};
    ASSERT_TRUE(platform::druckerwaehlen(platform::PDFDateidruckername));
    app::druckeninstallieren();
  }
  void TearDown() override {
    fenster_.reset();
    app::Fenster = nullptr;
    platform::keindruckerwaehlen();
    test::leerezeichnung();
    Einstellungstest::TearDown();
  }
  static void blatt(int32_t breite, int32_t hoehe) {
    Blattx = Blatty = 0;
    Blattbreite = breite;
    Blatthoehe = hoehe;
    Blattdaten[1] = {0, 0, breite, hoehe};
  }
  // A black line in world millimetres (made in the standard view).
  static void linie(double x1, double y1, double x2, double y2) {
    core::linieanlegen(0, 0, core::pixelx(x1), core::pixely(y1), core::pixelx(x2), core::pixely(y2), 0);
    core::Erstellstufe[core::Objektanzahl] = 1;
  }
  // "Datei > Drucken..." chosen as a user chooses it, the file `datei` named
  // in the job's file dialog.
  void drucken(const fs::path& datei) {
    test::Dateiwahl wahl;
    wahl.antwort = datei.string();
    QAction* eintrag = fenster_->aktion("Drucken1");
    ASSERT_NE(eintrag, nullptr);
    eintrag->trigger();
    EXPECT_EQ(wahl.aufrufe, 1);
  }
  static int pdfseiten(const fs::path& datei) {
    const std::string info = pdftest::pdfinfo(datei.string()).ausgabe;
    const auto p = info.find("Pages:");
    return p == std::string::npos ? 0 : std::stoi(info.substr(p + 6));
  }
  // Dark pixels of page `nr`, rendered coarsely without smoothing.
  static int dunklepixel(const fs::path& datei, int nr) {
    const platform::Image bild = pdftest::seiterendern(datei.string(), nr, 30, nullptr, {}, "-aa no -aaVector no");
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
      for (int x = 0; x < bild.width(); ++x) {
        const platform::Color c = bild.pixel(x, y);
        n += platform::redOf(c) < 128 && platform::greenOf(c) < 128 && platform::blueOf(c) < 128;
      }
    return n;
  }

  app::TFenster f_;
  std::unique_ptr<app::Hauptfenster> fenster_;
};

// A sheet larger than the paper goes on as many pages as it needs, and the
// question names the count that is printed: an A3 sheet on the A4 paper of
// the PDF file printer takes two pages in either orientation (no page for
// the fraction of a millimetre by which it exceeds two pages of the paper,
// where only its edge lies), a sheet 5 mm wider takes a third. Every page
// shows a part of the sheet's frame.
TEST_F(Druckmenue, SovieleSeitenWieGefragtUndKeineLeere) {
  const struct {
    const char* name;
    int32_t breite, hoehe;
    int seiten;
  } faelle[] = {
      {"A4 hoch", 210, 297, 1},
      {"A3 quer", 420, 297, 2},
      {"A3 hoch", 297, 420, 2},
      {"A2 quer", 594, 420, 4},
      {"5 mm breiter als A3", 425, 297, 3},
  };
  const fs::path datei = ordner_ / "plan.pdf";
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    test::leerezeichnung();
    blatt(fall.breite, fall.hoehe);
    linie(20, fall.hoehe / 2.0, fall.breite - 20, fall.hoehe / 2.0);
    fs::remove(datei);
    platform::MessageBoxRecorder meldungen;
    drucken(datei);
    int gefragt = 1;
    for (const auto& m : meldungen.shown) {
      const std::string vorn = "Kartevo wird jetzt ";
      ASSERT_EQ(m.text.rfind(vorn, 0), 0u) << m.text;
      gefragt = std::stoi(m.text.substr(vorn.size()));
      EXPECT_EQ(m.text, vorn + std::to_string(gefragt) + " Seiten drucken. Wollen Sie das wirklich?");
    }
    EXPECT_EQ(meldungen.shown.size(), fall.seiten > 1 ? 1u : 0u);
    EXPECT_EQ(gefragt, fall.seiten);
    ASSERT_EQ(pdfseiten(datei), fall.seiten);
    for (int nr = 1; nr <= fall.seiten; ++nr) EXPECT_GT(dunklepixel(datei, nr), 0) << "Seite " << nr;
  }
}

// Where the file cannot be written, the print says why, once, and the file
// of that name stays as it was, nothing of the new one beside it: a full
// disk (a small memory file system, filled, in a mount namespace of a child
// process) with an older print there and without one, and a read-only
// folder (a read-only mount there, or a folder without write permission for
// a user who is not root).
TEST_F(Druckmenue, NichtGeschriebenBleibtDieAlteDateiUndSagtWarum) {
  const fs::path ordner = ordner_ / "ablage";
  const fs::path datei = ordner / "plan.pdf";
  const struct {
    const char* name;
    bool voll;  // a full disk, else a read-only folder
    bool alt;   // an older print lies there
    std::string erwartet;
  } faelle[] = {
      {"voller Datenträger mit älterer Datei", true, true,
       "Der Datenträger ist voll: Die Datei \"" + datei.string() + "\" konnte nicht gespeichert werden."},
      {"voller Datenträger ohne Datei", true, false,
       "Der Datenträger ist voll: Die Datei \"" + datei.string() + "\" konnte nicht gespeichert werden."},
      {"schreibgeschützter Ordner", false, true,
       "Der Ordner \"" + ordner.string() + "\" ist schreibgeschützt: Die Datei \"" + datei.string() +
           "\" kann dort nicht gespeichert werden."},
  };
  linie(20, 20, 190, 20);
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    fs::create_directories(ordner);
    const auto [code, bericht] = testhilfe::imkindprozess([&](int& ende) {
      const bool root = ::geteuid() == 0;
      bool bereit = true;
      if (fall.voll)
        bereit = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                 ::mount("tmpfs", ordner.c_str(), "tmpfs", 0, "size=64k") == 0;
      if (!bereit) {
        ende = 77;
        return std::string();
      }
      std::string alt;
      if (fall.alt) {
        drucken(datei);  // the older print, complete
        alt = test::dateiLesen(datei);
        if (pdfseiten(datei) != 1) return std::string("ältere Datei fehlt");
      }
      if (fall.voll) {
        // the rest of the disk taken
        const int fd = ::open((ordner / "fueller").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string block(4096, 'x');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
        }
        if (fd >= 0) ::close(fd);
      } else if (root) {
        bereit = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                 ::mount(ordner.c_str(), ordner.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                 ::mount(nullptr, ordner.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
      } else {
        bereit = ::chmod(ordner.c_str(), 0555) == 0;
      }
      if (!bereit) {
        ende = 77;
        return std::string();
      }
      platform::MessageBoxRecorder meldungen;
      drucken(datei);
      std::string b;
      for (const auto& m : meldungen.shown) b += "Meldung: " + m.text + "|";
      for (const auto& e : fs::directory_iterator(ordner))
        if (e.path().filename() != "fueller" && e.path().filename() != "plan.pdf")
          b += "übrig: " + e.path().filename().string() + "|";
      if (fall.alt) b += test::dateiLesen(datei) == alt ? "unverändert" : "verändert";
      else b += fs::exists(datei) ? "angelegt" : "keine Datei";
      if (!fall.voll && !root) (void)::chmod(ordner.c_str(), 0755);
      return b;
    });
    if (code == 77) GTEST_SKIP() << "no such folder here";
    ASSERT_EQ(code, 0) << bericht;
    EXPECT_EQ(bericht.rfind("Meldung: " + fall.erwartet, 0), 0u) << bericht;
    EXPECT_EQ(bericht.find("Meldung: ", 1), std::string::npos) << bericht;  // said once
    EXPECT_EQ(bericht.find("übrig: "), std::string::npos) << bericht;     // no part of the new file left
    EXPECT_TRUE(bericht.ends_with(fall.alt ? "|unverändert" : "|keine Datei")) << bericht;
    fs::remove_all(ordner);
  }
}

}  // namespace
