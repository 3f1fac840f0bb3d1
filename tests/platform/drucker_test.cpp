// The printer layer on Qt's PDF printer, and the state without a printer.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/drucker.h"
#include "dateiwahl.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "qtanwendung.h"

using namespace kv::platform;

namespace {

std::string ausgabe(const std::string& befehl) {
  std::string text;
  if (FILE* p = popen(befehl.c_str(), "r")) {
    char puffer[512];
    while (fgets(puffer, sizeof puffer, p)) text += puffer;
    pclose(p);
  }
  return text;
}

using kv::test::Dateiwahl;

class Drucker : public ::testing::Test {
 protected:
  void SetUp() override {
    kv::testhilfe::qtAnwendung();
    datei_ = (std::filesystem::temp_directory_path() / ("drucker_" + std::to_string(::getpid()) + ".pdf")).string();
    std::filesystem::remove(datei_);
  }
  void TearDown() override {
    keindruckerwaehlen();
    std::filesystem::remove(datei_);
  }
  std::string datei_;
};

TEST_F(Drucker, PdfPrinterPageMetricsFollowTheOrientation) {
  pdfdruckerwaehlen(datei_, 300, 210, 297, 5);
  ASSERT_TRUE(druckervorhanden());
  EXPECT_NE(druckername().find("PDF"), std::string::npos);
  EXPECT_FALSE(druckerquerformat());
  auto m = druckerseitenmasse();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->dpix, 300);
  EXPECT_NEAR(m->papierbreite, 2480, 2);  // 210 mm at 300 dpi
  EXPECT_NEAR(m->papierhoehe, 3508, 2);
  EXPECT_NEAR(m->versatzx, 59, 1);        // 5 mm
  EXPECT_NEAR(m->versatzy, 59, 1);
  EXPECT_EQ(m->breite + 2 * m->versatzx, m->papierbreite);
  EXPECT_NEAR(m->breitemm, 200, 0.5);
  EXPECT_NEAR(m->papierhoehemm, 297, 0.5);

  setzedruckerquerformat(true);
  EXPECT_TRUE(druckerquerformat());
  auto q = druckerseitenmasse();
  ASSERT_TRUE(q);
  EXPECT_EQ(q->papierbreite, m->papierhoehe);
  EXPECT_EQ(q->papierhoehe, m->papierbreite);
  EXPECT_EQ(q->breite, m->hoehe);
}

TEST_F(Drucker, JobWritesItsPagesInTheChosenOrientation) {
  pdfdruckerwaehlen(datei_, 72, 210, 297, 0);
  setzedruckerquerformat(true);
  {
    Druckauftrag auftrag("Kartevo");
    ASSERT_TRUE(auftrag.aktiv());
    EXPECT_EQ(auftrag.leinwand().width(), 842);
    EXPECT_EQ(auftrag.leinwand().height(), 595);
    auftrag.leinwand().moveTo(10, 10);
    auftrag.leinwand().lineTo(100, 10);
    EXPECT_TRUE(auftrag.neueseite());
    EXPECT_TRUE(auftrag.neueseite());
    EXPECT_TRUE(auftrag.beenden());
    EXPECT_FALSE(auftrag.neueseite());
  }
  const std::string info = ausgabe("pdfinfo '" + datei_ + "'");
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  EXPECT_NE(info.find("842 x 595 pts"), std::string::npos) << info;
}

TEST_F(Drucker, WithoutPrinterNothingStartsAndTheDialogsSaySo) {
  keindruckerwaehlen();
  EXPECT_FALSE(druckervorhanden());
  EXPECT_EQ(druckername(), "");
  EXPECT_FALSE(druckerseitenmasse());
  EXPECT_FALSE(druckerquerformat());
  setzedruckerquerformat(true);  // nothing to turn
  EXPECT_EQ(druckerindex(), -1);
  Druckauftrag auftrag("Kartevo");
  EXPECT_FALSE(auftrag.aktiv());
  EXPECT_FALSE(auftrag.neueseite());
  EXPECT_FALSE(auftrag.beenden());

  MessageBoxRecorder meldungen;
  int32_t bereich = 0, von = 1, bis = 1;
  EXPECT_FALSE(druckdialog(bereich, von, bis, false, 1, 0));
  EXPECT_FALSE(druckereinrichtendialog());
  ASSERT_EQ(meldungen.shown.size(), 2u);
  EXPECT_EQ(meldungen.shown[0].text, Keindruckermeldung);
  EXPECT_FALSE(std::filesystem::exists(datei_));
}

TEST_F(Drucker, UnknownSystemPrinterLeavesTheCurrentOne) {
  pdfdruckerwaehlen(datei_, 72, 210, 297, 0);
  EXPECT_FALSE(druckerwaehlen("Kein solcher Drucker"));
  EXPECT_TRUE(druckervorhanden());
  EXPECT_NE(druckername().find("PDF"), std::string::npos);
}

// Without a system printer there is still the PDF file printer: it is in
// the list and the default then, so that a sheet can be printed on any
// machine.
TEST_F(Drucker, PdfFilePrinterIsAlwaysInTheList) {
  standarddruckerwaehlen();
  const std::vector<std::string> namen = druckerliste();
  ASSERT_FALSE(namen.empty());
  EXPECT_EQ(namen.back(), PDFDateidruckername);
  EXPECT_TRUE(druckervorhanden());
  if (namen.size() == 1) {  // no system printer
    EXPECT_EQ(druckername(), PDFDateidruckername);
    EXPECT_EQ(druckerindex(), 0);
  }
  keindruckerwaehlen();
  EXPECT_TRUE(druckerwaehlen(PDFDateidruckername));  // as the stored printer name chooses it
  EXPECT_EQ(druckername(), PDFDateidruckername);
  EXPECT_EQ(druckerindex(), int(namen.size()) - 1);
  auto m = druckerseitenmasse();
  ASSERT_TRUE(m);
  EXPECT_NEAR(m->papierbreitemm, 210, 0.5);  // A4, nothing unprintable
  EXPECT_NEAR(m->papierhoehemm, 297, 0.5);
  EXPECT_EQ(m->versatzx, 0);
}

// A job on the PDF file printer asks for its file, starting from the name
// the print path proposes; cancelled, nothing is printed. The print dialog
// has nothing to ask on it and lets the job go on for all pages.
TEST_F(Drucker, PdfFilePrinterAsksForTheFileOfEachJob) {
  ASSERT_TRUE(druckerwaehlen(PDFDateidruckername));
  Dateiwahl wahl;
  MessageBoxRecorder meldungen;
  int32_t bereich = 2, von = 2, bis = 3;
  EXPECT_TRUE(druckdialog(bereich, von, bis, true, 1, 3));
  EXPECT_EQ(bereich, 0);
  EXPECT_EQ(wahl.aufrufe, 0);

  const std::string vorschlag = datei_ + ".vorschlag.pdf";
  {
    Druckauftrag auftrag("Kartevo", vorschlag);  // cancelled
    EXPECT_FALSE(auftrag.aktiv());
    EXPECT_FALSE(auftrag.beenden());
  }
  EXPECT_EQ(wahl.aufrufe, 1);
  EXPECT_EQ(wahl.titel, PDFDateidruckername);
  EXPECT_EQ(wahl.vorschlag, vorschlag);
  EXPECT_FALSE(std::filesystem::exists(vorschlag));

  wahl.antwort = datei_;
  {
    Druckauftrag auftrag("Kartevo", vorschlag);
    ASSERT_TRUE(auftrag.aktiv());
    auftrag.leinwand().moveTo(10, 10);
    auftrag.leinwand().lineTo(1000, 10);
    EXPECT_TRUE(auftrag.beenden());
  }
  EXPECT_EQ(wahl.aufrufe, 2);
  const std::string info = ausgabe("pdfinfo '" + datei_ + "'");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  size_t dateien = 0;  // no temporary file left beside it
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(datei_).parent_path()))
    dateien += e.path().string().rfind(datei_, 0) == 0;
  EXPECT_EQ(dateien, 1u);
  EXPECT_TRUE(meldungen.shown.empty());

  // a file that cannot be made: said so, no job
  wahl.antwort = datei_ + ".fehlt/plan.pdf";
  {
    Druckauftrag auftrag("Kartevo");
    EXPECT_FALSE(auftrag.aktiv());
  }
  EXPECT_EQ(wahl.vorschlag, datei_);  // the last job's file
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text,
            "Die Datei \"" + wahl.antwort + "\" kann nicht geschrieben werden. Der Ordner existiert nicht.");
}

}  // namespace
