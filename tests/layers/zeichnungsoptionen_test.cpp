/*
 * Exercises the drawing options form, which edits sheet format, scale and unit, and its reduced
 * variant for a single sheet. Handlers such as RadioGroup1Click change the globals while the form
 * is open, so leaving takes two steps: Button1Click or Button2Click chooses OK or cancel, then
 * FormClose finishes. After OK the tests look for rescaled objects, a centred sheet and the
 * settings passed to the hook; after cancel, for the old values.
 */
#include "layers/drawing/zeichnungsoptionen.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/attribute.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/zahlformat.h"
#include "testzeichnung.h"

using namespace kv;
using namespace kv::core;
using namespace kv::global;
namespace ly = kv::layers;

namespace {

class Zeichnungsoptionen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The separator is global and the expected texts such as "0.297" need a point; the old one is
    // read before it is replaced and put back in TearDown.
    trenner_ = dezimaltrennzeichen();
    setzedezimaltrennzeichen('.');
    kv::test::leerezeichnungimschritt1();
    // 0 means that a layer has no scale of its own and follows Massstab.
    Planteilmassstab.fill(0);
    Blattbreite = 297;
    Blatthoehe = 210;
    Massstab = 100;
    einheit(3);
    Blattrandanzeige = 1;
    Blattoptionenmodus = 0;
    Blattvomdrucker = 0;
    Blattseitenverhaeltnis = 0;
    Zeichnungsbreite = Zeichnungshoehe = 10000;
    Blattanzahl = 1;
    aktuellesBlatt = 1;
    Bezugspunktx = 100;
    Bezugspunkty = 200;
    aktuellesPlanteil = 1;
    // A fresh form for each test. The hooks come afterwards because this assignment would
    // overwrite them.
    d = ly::TProjektoptionen();
    d.einstellungenschreiben = [this](const ly::Projektoptionswerte& w) { geschrieben = w; };
    d.vollbild = [this] { ++vollbilder; };
  }
  void TearDown() override { setzedezimaltrennzeichen(trenner_); }
  // Sets code, factor and text together from the table, so the three always match. An unlisted
  // code leaves all of them as they were.
  static void einheit(uint8_t code) {
    for (const auto& e : ly::Einheiten)
      if (e.code == code) {
        Masseinheit = e.code;
        Einheitenfaktor = e.faktor;
        Einheitentext = e.text;
      }
  }
  // Adds a horizontal line of length 10 at y = 200, the height of the reference point, so that
  // rescaling changes only its x values.
  static tliniendaten& linie(double x, uint8_t ebene) {
    auto& l = kv::test::eintrag(Linienliste, linientabelleerweitern, artLinie, ebene, 1);
    l.x1 = x, l.y1 = 200, l.x2 = x + 10, l.y2 = 200;
    l.linienart = 1;
    return l;
  }
  ly::TProjektoptionen d;
  // Stays empty until the form hands over its settings, which lets a test tell "not written" from
  // any written value.
  std::optional<ly::Projektoptionswerte> geschrieben;
  int vollbilder = 0;
  char trenner_ = '.';
};

TEST_F(Zeichnungsoptionen, ShowingChoosesFormatScaleAndUnitOfTheDrawing) {
  d.FormShow();
  EXPECT_EQ(d.Caption, "Zeichnungsoptionen");
  EXPECT_EQ(d.Format, ly::fmA4quer);
  EXPECT_EQ(d.Massstabknopf, 6);
  EXPECT_FALSE(d.edit1Enabled);
  // The row is not the unit code: row 2 belongs to code 3.
  EXPECT_EQ(d.RadioGroup1, 2);
  EXPECT_EQ(d.Label4, "m");
  // 297 mm times the factor 0.001 for metres.
  EXPECT_EQ(d.edit2, "0.297");
  EXPECT_EQ(d.edit3, "0.21");
  EXPECT_EQ(d.Spinunten, 0);
  EXPECT_EQ(d.Spinoben, 3);
  EXPECT_FALSE(d.GroessenEnabled);
  EXPECT_FALSE(d.Namensgruppesichtbar);
}

TEST_F(Zeichnungsoptionen, FormatsAreRecognisedByTheirSize) {
  // The sheet border takes part in the match: 148 x 210 is A5 with it but a free format without
  // it.
  struct Fall {
    int32_t breite, hoehe;
    uint8_t blattrand;
    int32_t format;
  };
  const Fall faelle[] = {
      {148, 210, 1, ly::fmA5hoch},  {148, 210, 0, ly::fmBeliebig}, {210, 148, 1, ly::fmA5quer},
      {1189, 841, 0, ly::fmA0quer}, {400, 300, 1, ly::fmBeliebig}, {201, 277, 1, ly::fmDrucker},
  };
  // a printer page of 2400 x 3300 pixels at 300 dpi: 201 x 277 mm (2 mm less)
  d.druckerseite = [](int32_t& b, int32_t& h, int32_t& dpi) {
    // 2400 / 300 * 25.4 = 203.2 and 3300 / 300 * 25.4 = 279.4; less 2 mm each, that leaves 201 and
    // 277.
    b = 2400, h = 3300, dpi = 300;
    return true;
  };
  for (const Fall& f : faelle) {
    Blattbreite = f.breite;
    Blatthoehe = f.hoehe;
    Blattrandanzeige = f.blattrand;
    d.FormShow();
    EXPECT_EQ(d.Format, f.format) << f.breite << " x " << f.hoehe;
    EXPECT_EQ(d.GroessenEnabled, f.format == ly::fmBeliebig);
    EXPECT_EQ(Blattbreite, f.breite);
  }
  // The last case left the printer format chosen, and OK records that in Blattvomdrucker.
  d.Button1Click();
  EXPECT_EQ(Blattvomdrucker, 1);
  // a failing printer counts as no page
  d.druckerseite = [](int32_t&, int32_t&, int32_t&) -> bool { throw std::runtime_error("kein Drucker"); };
  d.FormShow();
  EXPECT_EQ(d.Format, ly::fmBeliebig);
}

TEST_F(Zeichnungsoptionen, ProportionalSizesAndClampedFields) {
  // In this unit the fields show the sheet's millimetres unscaled.
  einheit(1);
  Blattbreite = 210;
  Blatthoehe = 297;
  d.FormShow();
  d.Formatklick(ly::fmBeliebig);
  d.SpeedButton31 = true;
  d.edit2Enter();
  // Width doubles from 210 to 420, so the locked ratio takes the height from 297 to 594.
  d.edit2 = "420";
  d.edit2Change();
  EXPECT_EQ(d.edit3, "594");
  d.Edit2Exit();
  EXPECT_EQ(Blattbreite, 420);
  EXPECT_EQ(Blatthoehe, 594);
  EXPECT_EQ(Blattseitenverhaeltnis, 0);

  d.SpeedButton31 = false;
  // With the ratio unlocked, each field meets its own limit: 20 rises to 50, and 3500 below drops
  // to 3000.
  d.edit2 = "20";
  d.Edit2Exit();
  EXPECT_EQ(Blattbreite, 50);
  EXPECT_EQ(d.edit2, "50");
  d.edit3 = "3500";
  d.Edit3Exit();
  EXPECT_EQ(Blatthoehe, 3000);
}

TEST_F(Zeichnungsoptionen, ScaleFieldAndCancelRestoreTheOldValues) {
  d.FormShow();
  d.Massstabklick(ly::Beliebigerzeichnungsmassstab);
  EXPECT_TRUE(d.edit1Enabled);
  d.edit1 = "0";
  d.Edit1Exit();
  EXPECT_EQ(Massstab, 1);
  EXPECT_EQ(d.edit1, "1");
  d.edit1 = "5000000";
  // The upper limit already acts while typing, without leaving the field.
  d.Edit1Change();
  EXPECT_EQ(Massstab, 1000000);
  EXPECT_EQ(d.edit1, "1000000");
  d.RadioGroup1Click(6);  // Feet
  EXPECT_EQ(Masseinheit, 6);
  EXPECT_EQ(Einheitentext, "ft");
  EXPECT_EQ(d.Label4, "Feet");
  // Scale and unit have reached the globals by now, so cancelling has to bring back all four old
  // values.
  d.Button2Click();
  d.FormClose();
  EXPECT_FALSE(d.ModalResultOK);
  EXPECT_EQ(Masseinheit, 3);
  EXPECT_EQ(Einheitenfaktor, 0.001);
  EXPECT_EQ(Einheitentext, "m");
  EXPECT_EQ(Massstab, 100);
  EXPECT_EQ(Bewegungssperre, 1);
  EXPECT_FALSE(geschrieben);
}

TEST_F(Zeichnungsoptionen, NewScaleRescalesTheLayersThatFollowIt) {
  Planteilmassstab[2] = 20;
  linie(150, 1);  // follows the drawing scale
  linie(150, 2);  // own scale 1:20
  Abrundungsradius = 10;
  d.FormShow();
  // From 1:100 to 1:50 the factor is 2: x1 = 100 + (150 - 100) * 2 = 200 and x2 = 100 + (160 -
  // 100) * 2 = 220.
  d.Massstabklick(4);  // 1:50
  d.Button1Click();
  d.FormClose();
  EXPECT_TRUE(d.ModalResultOK);
  // doubled about the reference point (100, 200)
  const tliniendaten& a = *Linienliste[Objektindex[1]];
  EXPECT_DOUBLE_EQ(a.x1, 200);
  EXPECT_DOUBLE_EQ(a.x2, 220);
  EXPECT_DOUBLE_EQ(a.y1, 200);
  const tliniendaten& b = *Linienliste[Objektindex[2]];
  EXPECT_DOUBLE_EQ(b.x1, 150);
  EXPECT_DOUBLE_EQ(Abrundungsradius, 20);
  EXPECT_EQ(Massstabwechsel, 0);
  EXPECT_EQ(Markierungaktiv, 0);
  ASSERT_TRUE(geschrieben);
  EXPECT_EQ(geschrieben->Massstab, 50);
  EXPECT_EQ(geschrieben->Breite, 297);
  EXPECT_EQ(geschrieben->Einheitentext, "m");
  // the sheet sits in the middle of the plane and is shown whole
  EXPECT_EQ(Blattx, 4852);  // 5000 - 148.5, the half to the even neighbour
  EXPECT_EQ(Blatty, 4895);
  EXPECT_EQ(Blattdaten[1][0], 4852);
  EXPECT_EQ(vollbilder, 1);

  // the same scale again moves nothing
  d.FormShow();
  // Old and new scale are both 50, so the line stays put, yet the full view is requested again.
  d.Button1Click();
  d.FormClose();
  EXPECT_DOUBLE_EQ(Linienliste[Objektindex[1]]->x1, 200);
  EXPECT_EQ(vollbilder, 2);
}

TEST_F(Zeichnungsoptionen, SheetModeEditsNameAndFormatOnly) {
  Blattoptionenmodus = 1;
  // Recognisable values, to show that this mode leaves the stored sheet alone.
  Blattdaten[1] = {1, 2, 3, 4};
  d.Edit4 = "Blatt 2";
  d.FormShow();
  EXPECT_EQ(d.Caption, "Blattoptionen");
  EXPECT_FALSE(d.Massstabgruppesichtbar);
  EXPECT_FALSE(d.Einheitengruppesichtbar);
  EXPECT_TRUE(d.Namensgruppesichtbar);
  d.Formatklick(ly::fmA3hoch);
  d.Button1Click();
  d.FormClose();
  ASSERT_TRUE(geschrieben);
  EXPECT_EQ(geschrieben->Breite, 297);
  EXPECT_EQ(geschrieben->Hoehe, 420);
  // A3 upright is 297 x 420: 5000 - 148.5 rounds to 4852, and 5000 - 210 = 4790.
  EXPECT_EQ(Blattx, 4852);
  EXPECT_EQ(Blatty, 4790);
  EXPECT_EQ(Blattdaten[1][0], 1);  // the caller stores the sheet
  EXPECT_EQ(vollbilder, 1);
}

}  // namespace
