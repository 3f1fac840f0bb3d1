// The open dialog's preview: the picture read from a drawing's header, and
// the drawing information.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/global.h"
#include "files/datenstrom.h"
#include "files/oeffnendialog.h"
#include "files/zeichnungsdatei.h"
#include "platform/filedialog.h"
#include "tests/testzeichnung.h"
#include "tests/app/apptesthilfen.h"

using namespace kv;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// The header up to the preview: magic field, version, layout view, sheet, pens.
std::string kopf(const std::string& kennung = "ZEI.01", int stifte = 24) {
  files::Dateischreiber s;
  s.byte(uint8_t(kennung.size()));
  s.bytes(kennung);
  s.nullen(8 - kennung.size());
  s.u16(11);
  s.byte(0);
  s.u16(297);
  s.u16(210);
  s.byte(uint8_t(stifte));
  for (int i = 0; i < stifte; ++i) s.f64(0.25);
  return s.daten();
}

std::string mitvorschau(const std::string& k, const std::string& bild) {
  files::Dateischreiber s;
  s.bytes(k);
  s.i32(int32_t(bild.size()));
  s.bytes(bild);
  s.satzende();
  s.bytes("weitere Saetze");
  return s.daten();
}

class Oeffnendialogvorschau : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    ordner_ = fs::temp_directory_path() /
              ("kvvorschau" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
  }
  void TearDown() override { fs::remove_all(ordner_); }
  std::string datei(const std::string& name, const std::string& inhalt) const {
    const std::string p = (ordner_ / name).string();
    std::ofstream(p, std::ios::binary) << inhalt;
    return p;
  }
  fs::path ordner_;
};

const std::string Bild = "BM\x36\0\0\0 ein kleines Bild"s;

TEST_F(Oeffnendialogvorschau, BildAusDemKopf) {
  struct Fall {
    const char* name;
    std::string inhalt;
    bool vorschau;
  };
  files::Dateischreiber ohne;
  ohne.bytes(kopf());
  ohne.satzende();
  files::Dateischreiber luegt;
  luegt.bytes(kopf());
  luegt.i32(0x7fffffff);
  luegt.bytes("BM");
  files::Dateischreiber negativ;
  negativ.bytes(kopf());
  negativ.i32(-5);
  negativ.bytes("BM....");
  const std::string ganz = mitvorschau(kopf(), Bild);
  const Fall faelle[] = {
      {"a.kxz", ganz, true},
      {"a.KXZ", mitvorschau(kopf("KW1.00"), Bild), true},
      {"a.bak", ganz, true},
      {"a.A11", mitvorschau(kopf("ZEI.01", 3), Bild), true},
      {"a.fvg", ganz, false},  // no preview for other kinds
      {"a.zor", ganz, false},
      {"b.kxz", ohne.daten(), false},  // the sentinel right after the pens
      {"c.kxz", mitvorschau(kopf("Vorlix"), Bild), false},
      {"d.kxz", ganz.substr(0, ganz.size() - 20), false},  // cut short
      {"e.kxz", luegt.daten(), false},
      {"f.kxz", negativ.daten(), false},
      {"g.kxz", kopf().substr(0, 12), false},
      {"h.kxz", "", false},
  };
  for (const Fall& fall : faelle) {
    const std::string p = datei(fall.name, fall.inhalt);
    const std::optional<std::string> bild = files::vorschaulesen(p);
    EXPECT_EQ(bild.has_value(), fall.vorschau) << fall.name;
    if (bild && fall.vorschau) EXPECT_EQ(*bild, Bild) << fall.name;
  }
  EXPECT_FALSE(files::vorschaulesen((ordner_ / "fehlt.kxz").string()));
}

TEST_F(Oeffnendialogvorschau, BildEinerGeschriebenenZeichnung) {
  test::leerezeichnung();
  files::Dateischreiber s;
  files::zeichnungerzeugen(s, (ordner_ / "plan.kxz").string());
  const std::string p = datei("plan.kxz", s.daten());
  const std::optional<std::string> bild = files::vorschaulesen(p);
  ASSERT_TRUE(bild);
  EXPECT_EQ(bild->substr(0, 2), "BM");
  test::leerezeichnung();
}

TEST_F(Oeffnendialogvorschau, PanelFolgtDerAuswahl) {
  files::TOpenDAZDialog d;
  d.Dateiwechsel(datei("a.kxz", mitvorschau(kopf(), Bild)));
  EXPECT_TRUE(d.Bildsichtbar);
  EXPECT_EQ(d.Vorschaubild, Bild);
  EXPECT_TRUE(d.Panelcaption.empty());
  for (const std::string& p : {datei("b.fvg", mitvorschau(kopf(), Bild)), (ordner_ / "fehlt.kxz").string()}) {
    d.Dateiwechsel(p);
    EXPECT_FALSE(d.Bildsichtbar) << p;
    EXPECT_TRUE(d.Vorschaubild.empty());
    EXPECT_EQ(d.Panelcaption, "Kein Vorschaubild");
  }
}

TEST_F(Oeffnendialogvorschau, JedesOeffnenOhneVorauswahl) {
  files::TOpenDAZDialog d;
  std::vector<std::string> vorschlaege;
  d.anzeige = [&](files::TOpenDAZDialog& dialog) {
    vorschlaege.push_back(dialog.FileName);
    EXPECT_FALSE(dialog.Bildsichtbar);
    EXPECT_TRUE(dialog.Panelcaption.empty());
    EXPECT_FALSE(dialog.Informationsknopfsichtbar);
    dialog.Dateiwechsel("/nirgends.kxz");
    dialog.FileName = "/gewaehlt.kxz";
    return true;
  };
  EXPECT_TRUE(d.Execute());
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(vorschlaege, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(d.FileName, "/gewaehlt.kxz");
}

TEST_F(Oeffnendialogvorschau, Zeichnungsinformationen) {
  std::vector<std::string> felder(35);
  felder[0] = "Bauherr Müller";
  felder[10] = "$ProjDatum";  // a variable name is not listed
  felder[11] = "haus.kxz";
  felder[34] = "01.02.2026";
  files::Dateischreiber s;
  s.bytes(kopf());
  s.bytes("{x|}");  // a "{" that starts no block
  s.satzende();
  s.byte('p');
  for (const std::string& f : felder) s.langtext(f);
  const std::string ganz = s.daten();
  const std::vector<std::string> erwartet = {"Name des Auftraggebers: Bauherr Müller",
                                             "Dateiname bei der Erstellung: haus.kxz",
                                             "Letzte Änderung am: 01.02.2026"};
  EXPECT_EQ(files::zeichnungsinformationenlesen(datei("a.kxz", ganz)), erwartet);
  // Cut short: what is there is listed.
  EXPECT_EQ(files::zeichnungsinformationenlesen(datei("b.kxz", ganz.substr(0, ganz.size() - 12))),
            std::vector<std::string>(erwartet.begin(), erwartet.begin() + 2));
  // No block, another magic.
  EXPECT_TRUE(files::zeichnungsinformationenlesen(datei("c.kxz", kopf() + "{|}q")).empty());
  std::string fremd = ganz;
  fremd[1] = 'X';
  EXPECT_TRUE(files::zeichnungsinformationenlesen(datei("d.kxz", fremd)).empty());
}

}  // namespace

// ---- the Qt dialog with its panel ---------------------------------------------

#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "app/oeffnendialog_form.h"
#include "tests/platform/qtanwendung.h"

namespace {

using kv::test::ammodalendialog;

std::string bmpbild() {
  QImage bild(8, 8, QImage::Format_RGB888);
  bild.fill(Qt::red);
  QByteArray bytes;
  QBuffer puffer(&bytes);
  puffer.open(QIODevice::WriteOnly);
  bild.save(&puffer, "BMP");
  return bytes.toStdString();
}

TEST_F(Oeffnendialogvorschau, QtDialogZeigtVorschauUndGibtDieWahl) {
  testhilfe::qtAnwendung();
  const std::string mit = datei("mit.kxz", mitvorschau(kopf(), bmpbild()));
  const std::string ohne = datei("ohne.fvg", mitvorschau(kopf(), bmpbild()));
  files::TOpenDAZDialog d;
  d.Filter = "Kartevo Zeichnungen (*.KXZ)|*.kxz|FVG-Dateien  (*.FVG)|*.fvg";
  d.FilterIndex = 2;
  d.InitialDir = ordner_.string();
  d.anzeige = app::oeffnendialogzeigen;
  QTimer takt;
  bool gesehen = false;
  ammodalendialog(
      [&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        auto* bild = w->findChild<QLabel*>("Vorschaubild");
        auto* status = w->findChild<QLabel*>("Panelcaption");
        auto* knopf = w->findChild<QPushButton*>("PrevievDataButton");
        ASSERT_TRUE(bild && status && knopf);
        EXPECT_FALSE(knopf->isVisible());
        emit dlg->currentChanged(QString::fromStdString(mit));
        EXPECT_FALSE(bild->pixmap().isNull());
        EXPECT_TRUE(status->text().isEmpty());
        emit dlg->currentChanged(QString::fromStdString(ohne));
        EXPECT_TRUE(bild->pixmap().isNull());
        EXPECT_EQ(status->text().toStdString(), "Kein Vorschaubild");
        gesehen = true;
        EXPECT_TRUE(dlg->selectedNameFilter().startsWith("FVG-Dateien"));  // the choice it was given
        dlg->selectFile(QString::fromStdString(ohne));
        static_cast<QDialog*>(dlg)->accept();  // as the "Öffnen" button
      },
      takt);
  ASSERT_TRUE(d.Execute());
  EXPECT_TRUE(gesehen);
  EXPECT_EQ(d.FileName, ohne);
  EXPECT_EQ(d.FilterIndex, 2);
}

}  // namespace
