// The window "Speichern als PDF": the name its save dialog proposes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

#include "app/pdfexport_form.h"
#include "dateiwahl.h"
#include "core/dienste.h"
#include "core/global.h"
#include "pdf/export/pdfexport.h"
#include "platform/filedialog.h"
#include "platform/qtanwendung.h"
#include "testzeichnung.h"

namespace {

using namespace kv;

// Opens the window and presses "&OK", which asks for the file name.
void mitOkZeigen() {
  bool gesehen = false;
  QTimer takt;
  QObject::connect(&takt, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    takt.stop();
    gesehen = true;
    for (QPushButton* k : w->findChildren<QPushButton*>())
      if (k->text() == QStringLiteral("&OK")) return k->click();
    ADD_FAILURE() << "no OK button";
    if (auto* dlg = qobject_cast<QDialog*>(w)) dlg->done(QDialog::Rejected);
  });
  takt.start(5);
  app::AlsPDFspeichern1Click(nullptr);
  EXPECT_TRUE(gesehen);
}

TEST(PdfexportForm, SpeicherdialogSchlaegtDenZeichnungsnamenVor) {
  kv::test::Zeichnungsgrundstand grundstand;
  testhilfe::qtAnwendung();
  test::leerezeichnung();
  global::Blattanzahl = 1;
  global::aktuellesBlatt = 1;  // ticked when the window shows
  global::Blattbreite = 210;
  global::Blatthoehe = 297;
  test::Dateiwahl dialog;  // notes the proposals, cancels
  test::Globalsicherung sicherung;
  sicherung.sichern(global::Blattanzahl, global::aktuellesBlatt, global::Blattbreite, global::Blatthoehe,
                    pdf::pdfexport.RadioButton1Checked, pdf::pdfexport.RadioButton2Checked,
                    pdf::pdfexport.SaveDialog1.FileName, core::SaveDialog1.FileName);
  // sheets are saved: the current one is ticked, so that OK goes on to the save dialog
  pdf::pdfexport.RadioButton1Checked = true;
  pdf::pdfexport.RadioButton2Checked = false;
  pdf::pdfexport.SaveDialog1.FileName.clear();

  core::SaveDialog1.FileName = "/p/Haus.kxz";
  mitOkZeigen();
  core::SaveDialog1.FileName.clear();
  pdf::pdfexport.SaveDialog1.FileName.clear();
  mitOkZeigen();
  // A name chosen before stays the proposal.
  pdf::pdfexport.SaveDialog1.FileName = "/q/Ansicht.pdf";
  core::SaveDialog1.FileName = "/p/Haus.kxz";
  mitOkZeigen();
  EXPECT_EQ(dialog.vorschlaege, (std::vector<std::string>{"/p/Haus.pdf", "Neue Zeichnung.pdf", "/q/Ansicht.pdf"}));

  core::SaveDialog1.FileName.clear();
  pdf::pdfexport.SaveDialog1.FileName.clear();
  test::leerezeichnung();
}

}  // namespace
