// The printing services the main window gets over the current printer.
#include <gtest/gtest.h>

#include "app/fenster_leben.h"
#include "app/fenster_zustand.h"
#include "app/programm.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "platform/drucker.h"
#include "platform/messagebox.h"
#include "platform/qtanwendung.h"
#include "render/drucken.h"
#include "testzeichnung.h"

using namespace kv::global;
using kv::platform::MessageBoxRecorder;

namespace {

class Druckdienste : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    kv::testhilfe::qtAnwendung();
    kv::test::leerezeichnung();
    Blattanzahl = 1;
    aktuellesBlatt = 1;
    Blattx = Blatty = 0;
    Blattbreite = 210;
    Blatthoehe = 297;
    Blattdaten[1] = {0, 0, 210, 297};
    Zeichnungsbreite = 5000;
    Zeichnungshoehe = 4000;
  }
  void TearDown() override {
    kv::platform::keindruckerwaehlen();
    kv::test::leerezeichnung();
  }
};

TEST_F(Druckdienste, NoPrinterEndsQuietlyAndTheServicesReportNone) {
  kv::platform::keindruckerwaehlen();
  kv::app::druckeninstallieren();
  kv::core::linieanlegen(0, 0, 20, 20, 100, 20, 0);
  kv::core::Erstellstufe[kv::core::Objektanzahl] = 1;
  MessageBoxRecorder meldungen;
  Massstab = 3;
  kv::render::blattdrucken(1, 1);
  EXPECT_TRUE(meldungen.shown.empty());
  EXPECT_EQ(Druckjobaktiv, 0);
  EXPECT_EQ(Massstab, 3);
  EXPECT_EQ(Zeichnungsbreite, 5000);

  EXPECT_FALSE(kv::app::zustandsdienste().druckerseite());
  int32_t b = 0, h = 0, dx = 0, dy = 0;
  EXPECT_FALSE(kv::app::lebenshooks().druckerseite(b, h, dx, dy));
  EXPECT_EQ(kv::core::fensterdienste().druckername(), "");
  int32_t bereich = 0, von = 1, bis = 1;
  EXPECT_FALSE(kv::core::fensterdienste().druckdialog(bereich, von, bis));
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text, kv::platform::Keindruckermeldung);
}

// The PDF file printer (what a machine without printers has): the print
// dialog lets the job go on with every sheet, and the main window names it.
TEST_F(Druckdienste, PdfFilePrinterPassesThePrintDialog) {
  ASSERT_TRUE(kv::platform::druckerwaehlen(kv::platform::PDFDateidruckername));
  kv::app::druckeninstallieren();
  MessageBoxRecorder meldungen;
  int32_t bereich = 2, von = 1, bis = 1;
  EXPECT_TRUE(kv::core::fensterdienste().druckdialog(bereich, von, bis));
  EXPECT_EQ(bereich, 0);
  EXPECT_EQ(kv::core::fensterdienste().druckername(), kv::platform::PDFDateidruckername);
  EXPECT_TRUE(meldungen.shown.empty());
}

}  // namespace
