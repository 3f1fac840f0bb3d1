// The fill settings a new area takes: hatch, border, transparency and the
// texture with the drawing's texture table.
#include "tools/flaechenfuellung.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fuellattribute.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "flaechen_umgebung.h"
#include "properties/hatches/schraffureditor.h"

namespace kv::tools {
namespace {

using namespace kv::global;
using core::Objektanzahl;

// A rectangle area from (10, 10) to (60, 40); returns its entry.
int32_t rechteck(test::Flaechenumgebung& u) {
  u.werkzeug(16);
  u.setzen(10, 10);
  u.setzen(60, 40);
  return Objektanzahl;
}

TEST(Flaechenfuellung, TransparenzNachReglerstellung) {
  const std::pair<int32_t, uint8_t> tabelle[] = {{0, 0},   {2, 230},  {6, 180}, {10, 128},
                                                 {14, 78}, {18, 26}, {19, 14}, {20, 1}};
  for (const auto& [stellung, wert] : tabelle) EXPECT_EQ(transparenzbyte(stellung), wert) << stellung;

  // Only the fill mode "transparent" stores it.
  test::Flaechenumgebung u;
  u.el("TrackBar1").Position = 10;
  Fuellartmodus = 3;
  EXPECT_EQ(core::polygonsatz(rechteck(u)).transparenz, 128);
  u.el("TrackBar1").Position = 20;
  EXPECT_EQ(core::polygonsatz(rechteck(u)).transparenz, 1);
  Fuellartmodus = 0;
  EXPECT_EQ(core::polygonsatz(rechteck(u)).transparenz, 0);
}

TEST(Flaechenfuellung, SchraffurUndRandNachFuellart) {
  struct Fall {
    uint8_t fuellart;
    const char* drehfeld;
    bool schraffur;
    float drehung;
    uint8_t rand;
  };
  const Fall faelle[] = {
      {1, "30", false, 0, 0},     // solid
      {4, "30", false, 0, 1},     // solid with border
      {2, "12,5", true, 12.5f, 1},  // hatch with border
      {3, "abc", true, 0, 0},     // hatch; an unreadable angle gives 0
  };
  properties::schraffur_dlg().Schraffurobjekt.bezeichnung = "ANSI31";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(int(f.fuellart));
    test::Flaechenumgebung u;
    Fuellart = f.fuellart;
    u.el("SpinEdit4").Text = f.drehfeld;
    const core::Tpolygondaten& s = core::polygonsatz(rechteck(u));
    EXPECT_EQ(s.schraffur.empty(), !f.schraffur);
    if (f.schraffur) EXPECT_NE(s.schraffur.find("ANSI31"), std::string::npos);
    EXPECT_FLOAT_EQ(s.schraffurdrehung, f.drehung);
    EXPECT_EQ(s.mitrand, f.rand);
    EXPECT_EQ(s.textur, 0);
    EXPECT_EQ(s.texturdrehung, 0);
  }
}

TEST(Flaechenfuellung, TexturenWachsenDieTabelleNurFuerNeueNamen) {
  test::Flaechenumgebung u;
  auto bild = std::make_shared<platform::Image>(4, 3);
  bild->setPixel(1, 1, 0xFF8040);
  int bildabrufe = 0;
  properties::texturdialogdienste().texturbild = [&](size_t) {
    ++bildabrufe;
    return std::shared_ptr<const platform::Image>(bild);
  };
  auto& liste = u.el("texturListBox");
  liste.Items = {"/texturen/a/Brick.png", "/texturen/b/brick.jpg", "/texturen/a/stone.png"};
  Fuellart = 6;
  Texturdrehung = 90;
  Texturfaktor = 50;

  liste.ItemIndex = 0;
  const core::Tpolygondaten& a = core::polygonsatz(rechteck(u));
  EXPECT_EQ(a.textur, 1);
  EXPECT_EQ(a.texturdrehung, 90);
  EXPECT_EQ(a.texturskalierung, 50);
  EXPECT_EQ(a.mitrand, 1);
  EXPECT_EQ(files::bildtexturnamen, (std::vector<std::string>{"BRICK.PNG"}));
  ASSERT_EQ(render::Texturliste.size(), 1u);
  EXPECT_EQ(render::Texturliste[0]->width(), 4);
  EXPECT_EQ(render::Texturliste[0]->pixel(1, 1) & 0xFFFFFF, 0xFF8040u);
  EXPECT_EQ(Texturanzahl, 1);

  // The same name from another folder and with another extension: the same texture.
  liste.ItemIndex = 1;
  EXPECT_EQ(core::polygonsatz(rechteck(u)).textur, 1);
  EXPECT_EQ(files::bildtexturnamen.size(), 1u);
  EXPECT_EQ(Texturanzahl, 1);

  liste.ItemIndex = 2;
  Fuellart = 5;
  const core::Tpolygondaten& c = core::polygonsatz(rechteck(u));
  EXPECT_EQ(c.textur, 2);
  EXPECT_EQ(c.mitrand, 0);
  EXPECT_EQ(files::bildtexturnamen.back(), "STONE.PNG");
  EXPECT_EQ(render::Texturliste.size(), 2u);
  EXPECT_EQ(Texturanzahl, 2);

  // Without a chosen picture the area gets no texture and the table stays.
  liste.ItemIndex = -1;
  EXPECT_EQ(core::polygonsatz(rechteck(u)).textur, 0);
  liste.ItemIndex = 7;
  EXPECT_EQ(core::polygonsatz(rechteck(u)).textur, 0);
  EXPECT_EQ(Texturanzahl, 2);
  EXPECT_GE(bildabrufe, 3);

  // A circle takes the texture as well.
  liste.ItemIndex = 2;
  u.werkzeug(17);
  u.setzen(100, 100);
  u.setzen(130, 100);
  EXPECT_EQ(core::bogensatz(Objektanzahl).textur, 2);
}

TEST(Flaechenfuellung, LinienstilWirdNurFuerDieFlaecheNegiert) {
  for (const int16_t stil : {int16_t(0), int16_t(1), int16_t(7)}) {
    test::Flaechenumgebung u;
    Zeichenlinienstil = stil;
    const int32_t n = rechteck(u);
    EXPECT_EQ(core::polygonsatz(n).linienart, -stil);
    EXPECT_EQ(core::polygonsatz(n).anzahl, 5);  // closed
    EXPECT_EQ(Zeichenlinienstil, stil);
  }
}

}  // namespace
}  // namespace kv::tools
