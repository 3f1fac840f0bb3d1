#include <gtest/gtest.h>

#include <string>

#include "core/schraffurnamen.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/sichtbarkeit.h"
#include "core/sichtbarkeit_dienste.h"
#include "core/sichttransformation.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;
using kv::core::Leinwandrolle;

namespace {

using kv::test::eintrag;

constexpr int32_t Rot = 0x0000FF, Gruen = 0x008000, Blau = 0xFF0000, Silber = 0xC0C0C0;

class Fuellattribute : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    kv::test::leerezeichnung();
    Undoschritt = 1;
    Planteilfolie.fill(1);
    Folienmodus.fill(0);
    for (auto& z : Folienname)
      for (auto& n : z) n.clear();
    Anzeigemodus = Allesichtbarmodus = 0;
    Makrorahmenmodus = Nurmarkierte = Markierungdrucken = Metafileexportaktiv = Nurplanteil = Nurfolie = 0;
    Markierungaktiv = 0;
    Polygonanzeige = Bitmapanzeige = Verlaufanzeige = Flaechenanzeige = Linienanzeige = Schraffuranzeige = 1;
    Symbolanzeige = 1;
    Transparenz = 1;
    Transparenzvorhanden = 0;
    Maskenaus = 0;
    Markierfarbmodus = 3;
    Markierungunterdrueckt = Symbolvorschauaktiv = DWGexportaktiv = 0;
    Rahmenanzeige = 0;
    Stiftanzeige = 1;
    Funktionscode = 0;
    Neuzeichnenaktiv = 0;
    Graustufenebenen = Graustufenfolien = Graustufenebenendruck = Graustufenfoliendruck = Druckausgabe = 0;
    HLSystemaktiv = DSSystemaktiv = 0;
    kv::core::FEDialog = kv::core::TFEDialogstand{};
    Objektbearbeitung = 0;
    Blinkzeichnen = 0;
    kv::core::CheckBox10 = false;
    kv::core::Bildaufbauzoom = 1;
    kv::core::Bildaufbaubreite = 1000;
    kv::core::Bildaufbauhoehe = 1000;
    kv::core::bildschraffurnamen.clear();
  }

  // One entry of each kind that this unit serves or refuses.
  int32_t neu(Objektarten art, uint8_t ebene = 1, uint8_t folie = 1) {
    switch (art) {
      case artBogen: eintrag(Bogenliste, &boegentabelleerweitern, art, ebene, folie); break;
      case artPolygon:
      case artSpline:
      case artVerlauf: eintrag(Polygonliste, &punktlistentabelleerweitern, art, ebene, folie); break;
      case artBezier: eintrag(Bezierliste, &beziertabelleerweitern, art, ebene, folie); break;
      case artText: eintrag(Textliste, &textetabelleerweitern, art, ebene, folie); break;
      case artBitmap:
      case artFuellung: eintrag(Bitmapliste, &bitmaptabelleerweitern, art, ebene, folie); break;
      default: eintrag(Linienliste, &linientabelleerweitern, artLinie, ebene, folie).linienart = 1; break;
    }
    return Objektanzahl;
  }
};

constexpr Objektarten Formen[] = {artBogen, artPolygon, artSpline, artBezier};

TEST_F(Fuellattribute, ClosedShapesKeepEveryAttribute) {
  for (Objektarten art : Formen) {
    int32_t i = neu(art);
    setzeschraffur(i, "Beton");
    setzeschraffurdrehung(i, 45.5f);
    setzerand(i, 1);
    setzerandfarbe(i, 0x123456);
    setzetextur(i, 7, 30, 80);
    setzetransparenz(i, 128);
    std::string name;
    float drehung = 0;
    uint8_t rand = 0, skal = 0, tr = 0;
    int32_t farbe = 0;
    int16_t nummer = 0, tdrehung = 0;
    holeschraffur(i, name);
    holeschraffurdrehung(i, drehung);
    holerand(i, rand);
    holerandfarbe(i, farbe);
    holetextur(i, nummer, tdrehung, skal);
    holetransparenz(i, tr);
    EXPECT_EQ(name, "Beton") << int(art);
    EXPECT_TRUE(hatschraffur(i));
    EXPECT_EQ(drehung, 45.5f);
    EXPECT_EQ(rand, 1);
    EXPECT_EQ(farbe, 0x123456);
    EXPECT_EQ(nummer, 7);
    EXPECT_EQ(tdrehung, 30);
    EXPECT_EQ(skal, 80);
    EXPECT_EQ(tr, 128);
  }
}

TEST_F(Fuellattribute, OtherKindsAreLeftAloneAndAnswerZeroWhereDue) {
  // Gradients take only the transparency.
  int32_t v = neu(artVerlauf);
  setzeschraffur(v, "Beton");
  setzerand(v, 1);
  setzerandfarbe(v, 99);
  setzetextur(v, 3, 4, 50);
  setzetransparenz(v, 77);
  const Tpolygondaten& p = polygonsatz(v);
  EXPECT_TRUE(p.schraffur.empty());
  EXPECT_EQ(p.mitrand, 0);
  EXPECT_EQ(p.farbe2, 0);
  EXPECT_EQ(p.textur, 0);
  uint8_t tr = 0;
  holetransparenz(v, tr);
  EXPECT_EQ(tr, 77);

  for (Objektarten art : {artLinie, artText, artBitmap}) {
    int32_t i = neu(art);
    setzeschraffur(i, "Beton");
    setzetransparenz(i, 50);
    std::string name = "unverändert";
    float drehung = 1.5f;
    uint8_t rand = 9, t = 9, skal = 9;
    int32_t farbe = 9;
    int16_t nummer = 9, tdrehung = 9;
    holeschraffur(i, name);
    holeschraffurdrehung(i, drehung);
    holetextur(i, nummer, tdrehung, skal);
    holerand(i, rand);
    holerandfarbe(i, farbe);
    holetransparenz(i, t);
    EXPECT_EQ(name, "unverändert") << int(art);
    EXPECT_EQ(drehung, 1.5f);
    EXPECT_EQ(nummer, 9);
    EXPECT_EQ(skal, 9);
    EXPECT_EQ(rand, 0);
    EXPECT_EQ(farbe, 0);
    EXPECT_EQ(t, 0);
    EXPECT_FALSE(hatschraffur(i));
  }
  EXPECT_TRUE(kv::core::bildschraffurnamen.empty());
}

TEST_F(Fuellattribute, TextureKeepsNumberAndScaleOnNegativeOrZero) {
  int32_t i = neu(artPolygon);
  int16_t nummer = 0, drehung = 0;
  uint8_t skal = 0;
  holetextur(i, nummer, drehung, skal);
  EXPECT_EQ(skal, 100);  // a stored 0 reads as 100 %
  setzetextur(i, 12, 90, 150);
  setzetextur(i, -1, 45, 0);
  holetextur(i, nummer, drehung, skal);
  EXPECT_EQ(nummer, 12);
  EXPECT_EQ(drehung, 45);
  EXPECT_EQ(skal, 150);
  setzetextur(i, 0, -30, 1);  // number 0 removes the texture
  holetextur(i, nummer, drehung, skal);
  EXPECT_EQ(nummer, 0);
  EXPECT_EQ(drehung, -30);
  EXPECT_EQ(skal, 1);
}

TEST_F(Fuellattribute, TransparencyByteAndPercentage) {
  int32_t i = neu(artBezier);
  for (auto [gesetzt, gelesen] : {std::pair<uint8_t, uint8_t>{0, 0}, {1, 1}, {254, 254}, {255, 0}}) {
    setzetransparenz(i, gesetzt);
    uint8_t t = 99;
    holetransparenz(i, t);
    EXPECT_EQ(t, gelesen) << int(gesetzt);
  }
  EXPECT_EQ(transparenzprozent(0), 0);
  EXPECT_EQ(transparenzprozent(1), 100);
  EXPECT_EQ(transparenzprozent(128), 50);
  EXPECT_EQ(transparenzausprozent(100), 1);
  EXPECT_EQ(transparenzausprozent(0), 0);  // not 256: stays opaque
  EXPECT_EQ(transparenzausprozent(-5), 0);
  EXPECT_EQ(transparenzausprozent(250), 1);
  for (int32_t p = 1; p <= 100; ++p) EXPECT_EQ(transparenzprozent(transparenzausprozent(p)), p) << p;
}

TEST_F(Fuellattribute, HatchNamesAreMadeFileSafeAndListedOnce) {
  struct Fall {
    const char* roh;
    const char* sicher;
  };
  for (Fall f : {Fall{"Ziegel 1/2", "Ziegel 1-2"}, Fall{"a\\b?c", "a-b-c"}, Fall{"Stahl.2*3", "Stahl_2x3"},
                 Fall{"Beton.KSC", "Beton.KSC"}, Fall{"beton.ksc", "beton_ksc"}, Fall{"Dämmung", "Dämmung"}}) {
    std::string n = f.roh;
    kv::core::clrschraffurbezeichnung(n);
    EXPECT_EQ(n, f.sicher) << f.roh;
  }
  int32_t a = neu(artPolygon), b = neu(artBogen);
  setzeschraffur(a, "Ziegel 1/2");
  setzeschraffur(b, "Ziegel 1/2");
  setzeschraffur(b, "");  // removing a hatch lists nothing
  std::string name;
  holeschraffur(a, name);
  EXPECT_EQ(name, "Ziegel 1-2");
  EXPECT_FALSE(hatschraffur(b));
  EXPECT_EQ(kv::core::bildschraffurnamen, (std::vector<std::string>{"Ziegel 1-2"}));
}

TEST_F(Fuellattribute, BorderColourMarking) {
  int32_t i = neu(artPolygon);
  polygonsatz(i).farbe2 = 0x445566;
  Markiert[i] = 1;
  struct Fall {
    uint8_t modus;
    int32_t farbe;
  };
  for (Fall f : {Fall{0, Rot}, Fall{1, Gruen}, Fall{2, Blau}, Fall{3, 0x445566}}) {
    Markierfarbmodus = f.modus;
    int32_t farbe = -1;
    holerandzeichenfarbe(i, farbe);
    EXPECT_EQ(farbe, f.farbe) << int(f.modus);
  }
  Markierfarbmodus = 0;
  for (uint8_t* aus : {&Markierungunterdrueckt, &Symbolvorschauaktiv, &DWGexportaktiv}) {
    *aus = 1;
    int32_t farbe = -1;
    holerandzeichenfarbe(i, farbe);
    EXPECT_EQ(farbe, 0x445566);
    *aus = 0;
  }
  // The frame mark counts while the dragged frame is shown.
  Markiert[i] = 0;
  Rahmenmarkiert[i] = 1;
  int32_t farbe = -1;
  holerandzeichenfarbe(i, farbe);
  EXPECT_EQ(farbe, 0x445566);
  Rahmenanzeige = 1;
  holerandzeichenfarbe(i, farbe);
  EXPECT_EQ(farbe, Rot);
  // A marked entry of another kind is left alone.
  int32_t l = neu(artLinie);
  Markiert[l] = 1;
  farbe = -1;
  holerandzeichenfarbe(l, farbe);
  EXPECT_EQ(farbe, -1);
}

TEST_F(Fuellattribute, BorderColourFromPenOrOwnColour) {
  int32_t i = neu(artBogen);
  bogensatz(i).farbe2 = 0x445566;
  bogensatz(i).stift = -3;  // kept pen, reads as 3
  Stiftfarbe[3] = 0x00AA00;
  int32_t farbe = 0;
  Stiftanzeige = 0;
  holerandzeichenfarbe(i, farbe);
  EXPECT_EQ(farbe, 0x00AA00);
  Funktionscode = 120;  // applying properties, outside a repaint
  holerandzeichenfarbe(i, farbe);
  EXPECT_EQ(farbe, 0x445566);
  Neuzeichnenaktiv = 1;
  holerandzeichenfarbe(i, farbe);
  EXPECT_EQ(farbe, 0x00AA00);
  // A pen beyond the pen table keeps the border colour instead of reading past the table.
  bogensatz(i).stift = 101;
  holerandzeichenfarbe(i, farbe);
  EXPECT_EQ(farbe, 0x445566);
}

TEST_F(Fuellattribute, BorderColourGreyDisplay) {
  Folienname[2][1] = "Bestand";
  Folienname[2][2] = "FE-Platte";
  Folienname[1][1] = "Entwurf";
  int32_t anderesPlanteil = neu(artPolygon, 2, 1);
  int32_t fePlatte = neu(artPolygon, 2, 2);
  int32_t andereFolie = neu(artPolygon, 1, 2);
  int32_t aktiv = neu(artPolygon, 1, 1);
  int32_t ohneFolien = neu(artPolygon, 3, 1);  // layer 3 has no named sub-layers
  for (int32_t i = 1; i <= Objektanzahl; ++i) polygonsatz(i).farbe2 = 0x445566;
  auto farbe = [](int32_t i) {
    int32_t f = -1;
    holerandzeichenfarbe(i, f);
    return f;
  };

  Graustufenebenen = 1;
  EXPECT_EQ(farbe(anderesPlanteil), Silber);
  EXPECT_EQ(farbe(fePlatte), Silber);
  EXPECT_EQ(farbe(ohneFolien), Silber);
  EXPECT_EQ(farbe(andereFolie), 0x445566);
  kv::core::FEDialog.Visible = true;  // the FE module's own sub-layers keep their colour
  EXPECT_EQ(farbe(fePlatte), 0x445566);
  kv::core::FEDialog.Visible = false;

  Graustufenebenen = 0;
  Graustufenfolien = 1;
  EXPECT_EQ(farbe(andereFolie), Silber);
  EXPECT_EQ(farbe(anderesPlanteil), Silber);
  EXPECT_EQ(farbe(aktiv), 0x445566);
  EXPECT_EQ(farbe(ohneFolien), 0x445566);

  // While printing, greying needs its print switch.
  Druckausgabe = 1;
  EXPECT_EQ(farbe(andereFolie), 0x445566);
  Graustufenfoliendruck = 1;
  EXPECT_EQ(farbe(andereFolie), Silber);
}

TEST_F(Fuellattribute, TransparencyCheckOfTheDrawing) {
  int32_t opak = neu(artPolygon);
  int32_t voll = neu(artBogen);
  setzetransparenz(voll, 255);  // reads as opaque
  transparenzpruefen(Leinwandrolle::Zeichenpuffer);
  EXPECT_EQ(Transparenzvorhanden, 0);

  int32_t verborgen = neu(artSpline, 9);  // on a hidden layer
  setzetransparenz(verborgen, 100);
  transparenzpruefen(Leinwandrolle::Zeichenpuffer);
  EXPECT_EQ(Transparenzvorhanden, 0);

  int32_t verlauf = neu(artVerlauf);
  setzetransparenz(verlauf, 1);
  transparenzpruefen(Leinwandrolle::Zeichenpuffer);
  EXPECT_EQ(Transparenzvorhanden, 1);
  transparenzpruefendruck(Leinwandrolle::Drucker);
  EXPECT_EQ(Transparenzvorhanden, 1);

  Transparenz = 0;  // switched off: the drawing counts as opaque
  transparenzpruefen(Leinwandrolle::Zeichenpuffer);
  EXPECT_EQ(Transparenzvorhanden, 0);
  (void)opak;
}

TEST_F(Fuellattribute, TransparencyCheckOfBitmapMasks) {
  int32_t bild = neu(artBitmap);
  bitmapsatz(bild).maskeaktiv = 1;  // mask in use but none stored
  transparenzpruefen(Leinwandrolle::Zeichenpuffer);
  EXPECT_EQ(Transparenzvorhanden, 1);
  transparenzpruefendruck(Leinwandrolle::Drucker);
  EXPECT_EQ(Transparenzvorhanden, 0);
  bitmapsatz(bild).hatmaske = 1;
  transparenzpruefendruck(Leinwandrolle::Drucker);
  EXPECT_EQ(Transparenzvorhanden, 1);
  Maskenaus = 1;
  transparenzpruefendruck(Leinwandrolle::Drucker);
  EXPECT_EQ(Transparenzvorhanden, 0);
}

TEST_F(Fuellattribute, TransparencyCheckLeavesTheGroupStateOfAPass) {
  // A group left open by the walk (it stops at the first transparent entry)
  // must not change the state of a running render pass, and a pass's state
  // must not hide entries from the walk.
  int32_t g = neu(artPolygon);
  (void)g;
  auto& gs = eintrag(Gruppenliste, &gruppentabelleerweitern, artGruppenanfang);
  gs.x1 = weltx(10);  // in sight: pixels 10 to 20 of the view
  gs.y1 = welty(10);
  gs.x2 = weltx(20);
  gs.y2 = welty(20);
  int32_t innen = neu(artPolygon);
  setzetransparenz(innen, 10);
  kv::core::Gruppentiefe = 2;
  kv::core::Gruppesichtbar = 0;
  transparenzpruefen(Leinwandrolle::Zeichenpuffer);
  EXPECT_EQ(Transparenzvorhanden, 1);
  EXPECT_EQ(kv::core::Gruppentiefe, 2);
  EXPECT_EQ(kv::core::Gruppesichtbar, 0);
}

}  // namespace
