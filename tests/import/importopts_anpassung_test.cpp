// The dialog "Import anpassen": the sizes on the sheet and in reality for a
// box and a factor, the factor field (presets, own value, clamping,
// formulas), what OK and Cancel leave behind, the import-unit default and the
// preview's rectangles for drawings large, small and without extent.
#include <gtest/gtest.h>

#include "core/global.h"
#include "core/zahlformat.h"
#include "import/importanpassung.h"
#include "platform/rastercanvas.h"

namespace importopts_anpassung {

using namespace kv::global;
using kv::import::Timportformat;

class ImportoptsAnpassung : public ::testing::Test {
 protected:
  void SetUp() override {
    trenner_ = kv::core::dezimaltrennzeichen();
    kv::core::setzedezimaltrennzeichen(',');
    massstab_ = Massstab;
    faktor_ = Einheitenfaktor;
    text_ = Einheitentext;
    ebene_ = aktuellesPlanteil;
    breite_ = Blattbreite;
    hoehe_ = Blatthoehe;
    Rahmenlinks = 100;
    Rahmenrechts = 10100;
    Rahmenunten = -200;
    Rahmenoben = 4800;
    Massstab = 100;
    Einheitenfaktor = 1;
    Einheitentext = "mm";
    aktuellesPlanteil = 3;
    Planteilmassstab[3] = 50;
    Blattbreite = 297;
    Blatthoehe = 210;
    Importfaktor = 1;
    auto& d = kv::import::importanpassungsdienste();
    d.einheitlesen = [this](int32_t& index, double& faktor) {
      ++gelesen;
      index = 5;
      faktor = 99;
      return true;
    };
    d.einheitschreiben = [this](int32_t index, double faktor) {
      geschrieben.emplace_back(index, faktor);
      return true;
    };
  }
  void TearDown() override {
    kv::import::importanpassungsdienste() = {};
    kv::core::setzedezimaltrennzeichen(trenner_);
    Massstab = massstab_;
    Einheitenfaktor = faktor_;
    Einheitentext = text_;
    aktuellesPlanteil = ebene_;
    Planteilmassstab[3] = 0;
    Blattbreite = breite_;
    Blatthoehe = hoehe_;
    Importfaktor = 1;
  }
  int gelesen = 0;
  std::vector<std::pair<int32_t, double>> geschrieben;

 private:
  char trenner_ = ',';
  double massstab_ = 0, faktor_ = 0;
  std::string text_;
  uint8_t ebene_ = 0;
  int32_t breite_ = 0, hoehe_ = 0;
};

TEST_F(ImportoptsAnpassung, SizesFollowPresetFactorAndScale) {
  Timportformat d;
  d.FormShow();
  EXPECT_EQ(d.w, 10000);
  EXPECT_EQ(d.h, 5000);
  EXPECT_TRUE(d.RadioButton[3].Checked);
  EXPECT_TRUE(d.edit2.ReadOnly);
  EXPECT_EQ(d.Planmass.Text, "100");
  EXPECT_EQ(d.breite_einheit.Caption, "mm");
  EXPECT_EQ(d.aushoehe_einheit.Caption, "mm");
  struct Fall {
    int32_t knopf;
    const char *blattbreite, *blatthoehe, *realbreite, *realhoehe;
  };
  const Fall faelle[] = {
      {0, "10,000", "5,000", "1000,000", "500,000"},
      {3, "10000,000", "5000,000", "1000000,000", "500000,000"},
      {6, "10000000,000", "5000000,000", "1000000000,000", "500000000,000"},
  };
  for (const Fall& f : faelle) {
    d.RadioButtonClick(f.knopf);
    EXPECT_EQ(d.Edit3.Text, f.blattbreite) << f.knopf;
    EXPECT_EQ(d.Edit4.Text, f.blatthoehe) << f.knopf;
    EXPECT_EQ(d.RealWidth.Text, f.realbreite) << f.knopf;
    EXPECT_EQ(d.RealHeight.Text, f.realhoehe) << f.knopf;
  }
  // The scale changes the sizes in reality only; the display unit enters both.
  d.RadioButtonClick(0);
  d.Planmass.Text = "20";
  d.planmassChange();
  EXPECT_EQ(d.Edit3.Text, "10,000");
  EXPECT_EQ(d.RealWidth.Text, "200,000");
  Einheitenfaktor = 0.1;
  d.FormShow();  // each showing starts again at "1"
  EXPECT_TRUE(d.RadioButton[3].Checked);
  EXPECT_EQ(d.f, 1);
  EXPECT_EQ(d.Edit3.Text, "1000,000");
}

TEST_F(ImportoptsAnpassung, OwnFactorIsClampedAndFormulasAreEvaluated) {
  Timportformat d;
  d.FormShow();
  d.RadioButtonClick(7);
  EXPECT_FALSE(d.edit2.ReadOnly);
  EXPECT_EQ(d.edit2.Color, kv::platform::clWindow);
  struct Fall {
    const char* eingabe;
    double faktor;
  };
  const Fall faelle[] = {{"0", 0.0001}, {"2*5", 10}, {"2,5", 2.5}, {"1e9", 100000}, {"abc", 0.0001}};
  for (const Fall& f : faelle) {
    d.edit2.Text = f.eingabe;
    d.edit2Exit();
    EXPECT_NEAR(d.f, f.faktor, f.faktor * 1e-6) << f.eingabe;
    EXPECT_GE(d.f, 0.00001) << f.eingabe;
  }
  // Typing 0 changes nothing until the field is left.
  d.edit2.Text = "4";
  d.edit2Change();
  EXPECT_EQ(d.f, 4);
  d.edit2.Text = "0";
  d.edit2Change();
  EXPECT_EQ(d.f, 4);
  // A preset locks the field again.
  d.RadioButtonClick(2);
  EXPECT_TRUE(d.edit2.ReadOnly);
  EXPECT_EQ(d.edit2.Color, kv::platform::clBtnFace);
  EXPECT_DOUBLE_EQ(d.f, 0.1);
}

TEST_F(ImportoptsAnpassung, OkAndCancelLeaveFactorAndLayerScale) {
  Timportformat d;
  d.FormShow();
  EXPECT_EQ(gelesen, 1);
  d.BitBtn1Click();  // unchanged: factor 1
  EXPECT_EQ(Importfaktor, 1);
  EXPECT_EQ(Planteilmassstab[3], 100);
  ASSERT_EQ(geschrieben.size(), 1u);
  EXPECT_EQ(geschrieben[0], std::make_pair(3, 1.0));

  d.FormShow();
  EXPECT_EQ(gelesen, 1);  // the default is read at the first showing only
  d.RadioButtonClick(0);
  d.Planmass.Text = "250";
  d.Cancel_BtnClick();
  EXPECT_EQ(Importfaktor, 1);
  EXPECT_EQ(Planteilmassstab[3], 100);
  EXPECT_EQ(geschrieben.size(), 1u);

  // Confirmed with a formula still in the field (Enter, the field not left):
  // the formula counts, not the field's minimum.
  d.FormShow();
  d.RadioButtonClick(7);
  d.edit2.Text = "3*4";
  d.edit2Change();
  d.Planmass.Text = "25*2";
  d.BitBtn1Click();
  EXPECT_DOUBLE_EQ(Importfaktor, 12);
  EXPECT_EQ(Planteilmassstab[3], 50);
  EXPECT_EQ(geschrieben.back(), std::make_pair(7, 12.0));

  // The presets give their exact value.
  d.FormShow();
  d.RadioButtonClick(0);
  d.BitBtn1Click();
  EXPECT_EQ(Importfaktor, 0.001);
}

TEST(ImportoptsVorschau, RectanglesForLargeSmallAndEmptyDrawings) {
  using kv::import::vorschauberechnen;
  // A drawing larger than the sheet sets the scale; the sheet lies on the
  // same base line.
  auto r = vorschauberechnen(1000, 500, 1, 297, 210, 265);
  ASSERT_TRUE(r.gueltig);
  EXPECT_EQ(r.links, 5);
  EXPECT_EQ(r.rechts, 260);
  EXPECT_EQ(r.unten, 132);  // 5 + 500 × 0.255 = 132.5, rounded to even
  EXPECT_EQ(r.oben, 4);     // 132 − 127.5
  EXPECT_EQ(r.blattunten, r.unten);
  EXPECT_EQ(r.blattrechts, 81);  // 297 × 0.255 + 5 = 80.7
  // A drawing far smaller than the sheet is still drawn 5 pixels wide.
  r = vorschauberechnen(1, 1, 1, 297, 210, 265);
  ASSERT_TRUE(r.gueltig);
  EXPECT_EQ(r.rechts - r.links, 5);
  EXPECT_EQ(r.unten - r.oben, 5);
  // A wide flat drawing is not shrunk to 5 pixels for its missing height.
  r = vorschauberechnen(1000, 0, 1, 297, 210, 265);
  EXPECT_EQ(r.rechts - r.links, 255);
  EXPECT_EQ(r.oben, r.unten);
  // No width: no division by it; a tiny width with a large height stays
  // within a range every canvas takes.
  r = vorschauberechnen(0, 100, 1, 297, 210, 265);
  EXPECT_TRUE(r.gueltig);
  EXPECT_EQ(r.rechts, r.links);
  r = vorschauberechnen(1e-12, 1000, 1, 297, 210, 265);
  EXPECT_TRUE(r.gueltig);
  EXPECT_GE(r.oben, -10000000);
  // Nothing to measure against: only the background.
  EXPECT_FALSE(vorschauberechnen(0, 0, 1, 0, 0, 265).gueltig);
  EXPECT_FALSE(vorschauberechnen(1e308, 1e308, 1e10, 297, 210, 265).gueltig);
}

TEST_F(ImportoptsAnpassung, PreviewPaintsSheetAndDrawing) {
  // A drawing smaller than the sheet: the sheet sets the scale.
  Rahmenrechts = 300;
  Rahmenoben = -100;
  Timportformat d;
  d.FormShow();
  kv::platform::Image bild(kv::import::Vorschaubreite, kv::import::Vorschauhoehe);
  kv::platform::RasterCanvas canvas(bild);
  d.vorschauPaint(canvas, bild.width(), bild.height());
  int rot = 0, schwarz = 0, weiss = 0;
  for (int32_t y = 0; y < bild.height(); ++y)
    for (int32_t x = 0; x < bild.width(); ++x) {
      const uint32_t p = bild.pixel(x, y);
      rot += p == kv::platform::clRed;
      schwarz += p == kv::platform::clBlack;
      weiss += p == kv::platform::clWhite;
    }
  EXPECT_GT(rot, 255);      // the outline and its diagonals
  EXPECT_GT(schwarz, 100);  // the sheet's frame
  EXPECT_GT(weiss, bild.width() * bild.height() / 2);
}

}  // namespace importopts_anpassung
