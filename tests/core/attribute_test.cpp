/*
 * Checks the rules for reading and writing layer, sub-layer, line style, pen and colour of drawing
 * entries, across lines, walls, curves, texts, groups and bitmaps. The fixture fills an empty
 * drawing with a fixed sequence of entries whose positions match the enum, so a test addresses an
 * entry by its enum name. Tests go through the setters and getters, but write straight into a
 * record where a setter would refuse the value or where the stored value itself matters. Many
 * results depend on global switches as well as on the entry, so the fixture puts these into a
 * neutral state before and after a test. Within a test, switches and stored values often carry
 * over from one step to the next, so the order of steps matters.
 */
#include <gtest/gtest.h>

#include "core/attribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/gruppieren.h"
#include "core/objektdaten.h"
#include "platform/image.h"
#include "core/sichtbarkeit_dienste.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;

namespace {

// One entry of every kind with a record of this issue, plus a group end.
enum Eintrag : int32_t {
  // The values are the positions in the object store, counted from 1. They hold only while SetUp
  // creates the entries in exactly this order, so a new kind needs its creation call at the
  // matching place.
  eLinie = 1,
  eWand11,
  eWand12,
  eBogen,
  ePolygon,
  eSpline,
  eBezier,
  eText,
  eKommentar,
  eGruppe,
  eGruppenende,
  eBitmap,
  eFuellung,
  eAnzahl = eFuellung
};

class Attribute : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Globalsicherung module_;           // the module flags the switches turn off
  void SetUp() override {
    // The flags must be saved before alleschalteraus sets them to 0, otherwise the zeros would be
    // what is saved.
    module_.sichern(HLSystemaktiv, DSSystemaktiv, AKSystemaktiv, DQSystemaktiv, SWSystemaktiv, FKSystemaktiv,
                    BQSystemaktiv, LESystemaktiv);
    // The four numbers are the active layer 7, sub-layer 8, pen 4 and line style 2. New entries
    // take them over, and the tests expect them as starting values.
    kv::test::leerezeichnung(7, 8, 4, 2);
    Funktionscode = 0;
    alleschalteraus();

    linieanlegen(100, 0, 0, 0, 1, 1, 0);
    wandlinie11anlegen(100, 0, 0, 1, 1);
    wandlinie12anlegen(100, 0, 0, 1, 1);
    bogenanlegen(100, 0, 0, 0, 5, 5, 0, 360, 0, 0);
    // The points of a polygon are not arguments: polygonanlegen takes them from the global arrays,
    // which count from 1. The spline below uses the same two points.
    Punktanzahl = 2;
    Punktx[1] = 0;
    Punktx[2] = 1;
    polygonanlegen(100, 0);
    Punktanzahl = 2;
    splineanlegen(100, 0);
    bezieranlegen(100, 0, 0, 0, 1, 1, 2, 2, 3, 3, 0);
    // The text and the comment entry both take their content from this one global line.
    Textzeilen[1] = "x";
    Textformate[1] = "0";
    textanlegen("Arial", 1, 0, 0, 10, 2, 0, 0, 100, 0, 0, 0, 0, 0);
    kommentaranlegen("Arial", 1, 0, 0, 10, 2, 0, 0, 100, 0, 0, 0, 0, 0);
    kv::core::gruppenanfanganfuegen();
    kv::core::gruppenendeanfuegen();
    kv::platform::Image b(2, 1);
    // One white and one coloured pixel, because recolouring a filling treats the two differently.
    b.setPixel(0, 0, 0xFFFFFF);
    b.setPixel(1, 0, 0x000080);
    bitmapanlegen(0, b, 0, 0, 1, 1, 0, 1, 0);
    // This switch is all that separates the filling from the plain bitmap; the two creation calls
    // are identical.
    Fuellungschalter = 1;
    bitmapanlegen(0, b, 0, 0, 1, 1, 0, 1, 0);
    // If a creation call added no entry or more than one, the later enum names would point at the
    // wrong entries. Stopping here avoids misleading failures in the tests.
    ASSERT_EQ(Objektanzahl, eAnzahl);
  }
  void TearDown() override {
    kv::core::zeichnungleeren();
    alleschalteraus();
    Funktionscode = 0;
    // The pen colour table is cleared here because alleschalteraus does not touch it and one test
    // writes colours into it.
    Stiftfarbe = {};
  }
  static void alleschalteraus() {
    Objektbearbeitung = 0;
    Bildaufbauaktiv = 0;
    Linienstilanzeige = 0;
    Hilfslinienfarbeerlaubt = 0;
    // Neutral is 1 here, not 0: with 0 the drawing colour comes from the pen table instead of the
    // entry.
    Stiftanzeige = 1;
    // Mode 3 leaves marked entries in their own colour; 0 to 2 would replace it with a highlight
    // colour.
    Markierfarbmodus = 3;
    Markierungunterdrueckt = 0;
    Rahmenanzeige = 0;
    Blinkzeichnen = 0;
    Graustufenebenen = 0;
    Graustufenfolien = 0;
    Graustufenebenendruck = 0;
    Graustufenfoliendruck = 0;
    Druckausgabe = 0;
    DWGexportaktiv = 0;
    LESystemaktiv = 0;
    HLSystemaktiv = 0;
    DSSystemaktiv = AKSystemaktiv = DQSystemaktiv = SWSystemaktiv = FKSystemaktiv = BQSystemaktiv = 0;
    Neuzeichnenaktiv = 0;
    kv::core::FEDialog.Visible = false;
    // Sub-layer names influence greying: a named second sub-layer makes a layer count as divided,
    // and certain names exempt entries from grey. Leftover names would change later results.
    for (auto& ebene : Folienname)
      for (auto& s : ebene) s.clear();
    Planteilfolie = {};
  }
};

TEST_F(Attribute, LayerAndSubLayerOfEveryKind) {
  for (int32_t i = 1; i <= eAnzahl; ++i) {
    SCOPED_TRACE(i);
    // A group end ignores both setters, so the values 99 and 98 must not show up when reading.
    if (i == eGruppenende) {
      setzeebene(i, 99);
      setzeunterebene(i, 98);
      EXPECT_EQ(holeebene(i), 7);  // the active settings
      EXPECT_EQ(holeunterebene(i), 8);
      continue;
    }
    EXPECT_EQ(holeebene(i), 7);
    EXPECT_EQ(holeunterebene(i), 8);
    // Different offsets per field and a different sum per entry expose a mixed-up field or record.
    // The Bezier curve, entry 7, gets layer 27 and sub-layer 47.
    setzeebene(i, 20 + i);
    setzeunterebene(i, 40 + i);
    EXPECT_EQ(holeebene(i), 20 + i);
    EXPECT_EQ(holeunterebene(i), 40 + i);
    setzeebene(i, 0);  // a stored 0 reads 1
    setzeunterebene(i, 0);
    EXPECT_EQ(holeebene(i), 1);
    EXPECT_EQ(holeunterebene(i), 1);
  }
  // The records really hold 0; turning it into 1 happens on reading, not on storing.
  EXPECT_EQ(liniensatz(eLinie).planteil, 0);
  EXPECT_EQ(bitmapsatz(eFuellung).folie, 0);
}

TEST_F(Attribute, LineStyleRules) {
  // kinds without a style read 1
  for (int32_t i : {eText, eKommentar, eGruppe, eGruppenende, eBitmap, eFuellung}) {
    EXPECT_EQ(holelinienart(i), 1) << i;
    EXPECT_EQ(holelinienartreduziert(i), 1) << i;
    setzelinienart(i, 5);
  }
  // lines: guide lines keep their style, negative styles are not stored
  setzelinienart(eLinie, 7);
  EXPECT_EQ(holelinienart(eLinie), 7);
  setzelinienart(eLinie, -3);
  EXPECT_EQ(holelinienart(eLinie), 7);
  // Zero is still accepted for these lines; the refusal starts below it.
  setzelinienart(eWand12, 0);
  EXPECT_EQ(holelinienart(eWand12), 0);
  liniensatz(eWand11).linienart = 55;
  EXPECT_TRUE(isthilfslinie(eWand11));
  setzelinienart(eWand11, 3);
  EXPECT_EQ(holelinienart(eWand11), 55);

  // closed shapes: filled styles are replaced only under the tools 120 and 140
  struct Fall {
    uint16_t werkzeug;
    int16_t vorher, neu, danach;
  };
  // With tool 0 a stored -2 or 0 survives the new style 3, while tools 120 and 140 let 3 replace
  // -2. The last row shows that a positive style can be changed to a negative one, which a plain
  // line refuses.
  const Fall faelle[] = {{0, -2, 3, -2}, {120, -2, 3, 3}, {140, -2, 3, 3}, {0, 0, 3, 0}, {0, 4, -1, -1}};
  for (int32_t i : {eBogen, ePolygon, eSpline, eBezier}) {
    for (const Fall& f : faelle) {
      SCOPED_TRACE(::testing::Message() << i << " " << f.werkzeug << " " << f.vorher);
      Funktionscode = f.werkzeug;
      Objektbearbeitung = 0;
      if (i == eBogen) bogensatz(i).linienart = f.vorher;
      // Polygon and spline share one record type, so both are prepared through polygonsatz.
      if (i == ePolygon || i == eSpline) polygonsatz(i).linienart = f.vorher;
      if (i == eBezier) beziersatz(i).linienart = f.vorher;
      setzelinienart(i, f.neu);
      EXPECT_EQ(holelinienart(i), f.danach);
    }
  }
}

TEST_F(Attribute, EditedStyleCodesReadNearerToZero) {
  struct Fall {
    int16_t gespeichert, bearbeitet;
  };
  // In these cases 70 to 99, and codes from 170 on, read 39 lower while editing: 89 gives 50 and
  // 170 gives 131. Codes such as 69, 100 and 169 stay as they are, and negative codes mirror this,
  // so -89 gives -50.
  const Fall faelle[] = {{89, 50},   {70, 31},   {99, 60},   {100, 100}, {169, 169}, {170, 131},
                         {-89, -50}, {-169, -169}, {-170, -131}, {69, 69},  {1, 1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.gespeichert);
    liniensatz(eLinie).linienart = f.gespeichert;
    Objektbearbeitung = 1;
    EXPECT_EQ(holelinienart(eLinie), f.bearbeitet);
    Bildaufbauaktiv = 1;  // the renderer reads the stored code
    EXPECT_EQ(holelinienart(eLinie), f.gespeichert);
    Bildaufbauaktiv = 0;
    Objektbearbeitung = 0;
    EXPECT_EQ(holelinienart(eLinie), f.gespeichert);
  }
}

TEST_F(Attribute, ReducedStyle) {
  struct Fall {
    int16_t gespeichert, reduziert;
  };
  // With the style display off, 50 and 69 pass through while 7, 70 and 120 fall back to 1. A
  // negative style keeps its sign and becomes -1, and 0 becomes 1. With the display on, the stored
  // code is returned unchanged.
  const Fall faelle[] = {{-5, -1}, {0, 1}, {1, 1}, {7, 1}, {50, 50}, {69, 69}, {70, 1}, {120, 1}};
  for (const Fall& f : faelle) {
    polygonsatz(ePolygon).linienart = f.gespeichert;
    Linienstilanzeige = 0;
    EXPECT_EQ(holelinienartreduziert(ePolygon), f.reduziert) << f.gespeichert;
    Linienstilanzeige = 1;
    EXPECT_EQ(holelinienartreduziert(ePolygon), f.gespeichert);
  }
}

TEST_F(Attribute, PenRules) {
  for (int32_t i : {eLinie, eWand11, eWand12, eBogen, ePolygon, eSpline, eBezier}) {
    EXPECT_EQ(holeobjektstift(i), 4) << i;
    setzeobjektstift(i, 9);
    EXPECT_EQ(holeobjektstift(i), 9) << i;
  }
  for (int32_t i : {eText, eGruppe, eGruppenende, eBitmap}) {
    setzeobjektstift(i, 9);
    EXPECT_EQ(holeobjektstift(i), 1) << i;
  }
  // a negative pen of a closed shape is kept and reads as its absolute value
  bogensatz(eBogen).stift = -5;
  setzeobjektstift(eBogen, 7);
  EXPECT_EQ(bogensatz(eBogen).stift, -5);
  EXPECT_EQ(holeobjektstift(eBogen), 5);
  // -128 has no positive counterpart in a signed byte, so the absolute value is capped at 127.
  bogensatz(eBogen).stift = -128;
  EXPECT_EQ(holeobjektstift(eBogen), 127);
  // guide lines keep their pen
  liniensatz(eLinie).linienart = 55;
  setzeobjektstift(eLinie, 2);
  // The 9 comes from the first loop of this test; the attempt to set 2 has no effect.
  EXPECT_EQ(holeobjektstift(eLinie), 9);
}

TEST_F(Attribute, ColourSetters) {
  for (int32_t i : {eLinie, eWand11, eWand12, eBogen, ePolygon, eSpline, eBezier, eText, eKommentar}) {
    setzefarbe(i, 0x123456);
    // Starting from -1 reveals a getter that leaves its output untouched.
    int32_t f = -1;
    holefarbe(i, f);
    EXPECT_EQ(f, 0x123456) << i;
  }
  // guide lines: only while allowed, and never through setzefarbemitfuellung
  liniensatz(eLinie).linienart = 55;
  setzefarbe(eLinie, 1);
  EXPECT_EQ(liniensatz(eLinie).farbe, 0x123456);
  Hilfslinienfarbeerlaubt = 1;
  // The permission is already on here, yet this setter still refuses the guide line; only
  // setzefarbe below gets through.
  setzefarbemitfuellung(eLinie, 2);
  EXPECT_EQ(liniensatz(eLinie).farbe, 0x123456);
  setzefarbe(eLinie, 3);
  EXPECT_EQ(liniensatz(eLinie).farbe, 3);
  setzefarbemitfuellung(eBogen, 4);
  EXPECT_EQ(bogensatz(eBogen).farbe, 4);

  // kinds without colour answer nothing
  int32_t f = -7;
  holefarbe(eGruppe, f);
  EXPECT_EQ(f, -7);
  holefarbe(eBitmap, f);
  EXPECT_EQ(f, -7);
}

TEST_F(Attribute, FillColourRecoloursAllButWhite) {
  kv::platform::Image vorher, nachher;
  uint8_t m;
  holebitmapbild(eBitmap, vorher, m);
  setzefarbemitfuellung(eFuellung, 0x00FF00);
  setzefarbemitfuellung(eBitmap, 0x00FF00);  // a plain bitmap keeps its image
  holebitmapbild(eFuellung, nachher, m);
  EXPECT_EQ(nachher.pixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(nachher.pixel(1, 0), 0x00FF00u);
  kv::platform::Image bitmap;
  holebitmapbild(eBitmap, bitmap, m);
  EXPECT_EQ(bitmap, vorher);
}

TEST_F(Attribute, SecondColour) {
  for (int32_t i = 1; i <= eAnzahl; ++i) setzezweitfarbe(i, 1, 77);
  EXPECT_EQ(liniensatz(eLinie).zweifarbig, 1);
  EXPECT_EQ(liniensatz(eWand12).farbe2, 77);
  EXPECT_EQ(liniensatz(eWand11).zweifarbig, 0);  // wall lines of kind 11 have none
  EXPECT_EQ(bogensatz(eBogen).farbe2, 77);
  EXPECT_EQ(polygonsatz(eSpline).zweifarbig, 1);
  EXPECT_EQ(beziersatz(eBezier).zweifarbig, 1);

  EXPECT_FALSE(zweifarbigmarkiert());  // nothing marked
  // A marked text does not count, since it has no second colour; the marked Bezier curve does.
  Markiert[eText] = 1;
  EXPECT_FALSE(zweifarbigmarkiert());
  Markiert[eBezier] = 1;
  EXPECT_TRUE(zweifarbigmarkiert());

  int32_t f = 0;
  fuellschalter = 0;
  // Besides the colour, holefarbe reports the second colour through the globals fuellschalter and
  // Objektfuellfarbe. Reading the text afterwards must reset the switch, or the curve's fill would
  // carry over.
  holefarbe(eBezier, f);
  EXPECT_EQ(fuellschalter, 1);
  EXPECT_EQ(Objektfuellfarbe, 77);
  holefarbe(eText, f);
  EXPECT_EQ(fuellschalter, 0);
}

TEST_F(Attribute, StoreEmptySettersDoNothing) {
  Objektanzahl = 0;  // the entries stay in the arrays, the drawing counts as empty
  setzeunterebene(eLinie, 99);
  setzelinienart(eLinie, 9);
  setzeobjektstift(eLinie, 9);
  setzefarbe(eLinie, 9);
  Objektanzahl = eAnzahl;
  // The expected values are those from SetUp, so the 99 and the 9s never reached the record.
  EXPECT_EQ(liniensatz(eLinie).folie, 8);
  EXPECT_EQ(liniensatz(eLinie).linienart, 2);
  EXPECT_EQ(liniensatz(eLinie).stift, 4);
  EXPECT_EQ(liniensatz(eLinie).farbe, 100);
}

TEST_F(Attribute, DrawingColourMarks) {
  Markiert[eLinie] = 1;
  struct Fall {
    uint8_t modus;
    int32_t farbe;
  };
  // Colours hold red in the lowest byte: 255 is red, 32768 a dark green and 16711680 blue. Mode 3
  // returns the entry's own 100.
  const Fall faelle[] = {{0, 255}, {1, 32768}, {2, 16711680}, {3, 100}};
  for (const Fall& f : faelle) {
    Markierfarbmodus = f.modus;
    int32_t farbe = 0;
    holezeichenfarbe(eLinie, farbe);
    EXPECT_EQ(farbe, f.farbe) << int(f.modus);
    EXPECT_EQ(Farbehervorgehoben, f.modus < 3 ? 1 : 0);
  }
  Markierfarbmodus = 1;
  int32_t farbe = 0;
  Markierungunterdrueckt = 1;
  holezeichenfarbe(eLinie, farbe);
  EXPECT_EQ(farbe, 100);
  Markierungunterdrueckt = 0;
  // the second mark counts only while the dragged frame is shown
  Rahmenmarkiert[eBogen] = 1;
  holezeichenfarbe(eBogen, farbe);
  EXPECT_EQ(farbe, 100);
  // From here the switches stay on, so each further step must win over the previous ones: frame
  // mark, then blink colour, then the red of the FE module.
  Rahmenanzeige = 1;
  holezeichenfarbe(eBogen, farbe);
  EXPECT_EQ(farbe, 32768);
  // the blink timer's colour wins
  Blinkzeichnen = 1;
  Blinkfarbe = 0xABCDEF;
  holezeichenfarbe(eBogen, farbe);
  EXPECT_EQ(farbe, 0xABCDEF);
  // the FE module shows marked entries red, whatever else is set
  kv::core::FEDialog.Visible = true;
  holezeichenfarbe(eLinie, farbe);
  EXPECT_EQ(farbe, 255);
  // the tributary-area module does so for the own colour
  LESystemaktiv = 1;
  // The variable is cleared inside the call because it still holds 255 from the check before,
  // which would hide a getter that writes nothing.
  holefarbe(eLinie, farbe = 0);
  EXPECT_EQ(farbe, 255);
}

TEST_F(Attribute, DrawingColourFromPenTable) {
  // With 0 the colour follows the pen: the polygon has pen 4 from SetUp and so shows the fourth
  // table entry.
  Stiftanzeige = 0;
  Stiftfarbe[4] = 0x0000AA;
  int32_t farbe = 0;
  holezeichenfarbe(ePolygon, farbe);
  EXPECT_EQ(farbe, 0x0000AA);
  Funktionscode = 120;  // apply properties, outside a repaint: own colour
  holezeichenfarbe(ePolygon, farbe);
  EXPECT_EQ(farbe, 100);
  // During a repaint the pen table applies again, even with tool 120 still active.
  Neuzeichnenaktiv = 1;
  holezeichenfarbe(ePolygon, farbe);
  EXPECT_EQ(farbe, 0x0000AA);
  Funktionscode = 0;
  Neuzeichnenaktiv = 0;
  // An active HL module also switches back to the entry's own colour, without any tool involved.
  HLSystemaktiv = 1;
  holezeichenfarbe(ePolygon, farbe);
  EXPECT_EQ(farbe, 100);
  HLSystemaktiv = 0;
  // texts have no pen: pen 1
  Stiftfarbe[1] = 0x00BB00;
  holezeichenfarbe(eText, farbe);
  EXPECT_EQ(farbe, 0x00BB00);
  // a pen outside the pen table keeps the entry's own colour
  polygonsatz(ePolygon).stift = 101;
  holezeichenfarbe(ePolygon, farbe);
  EXPECT_EQ(farbe, 100);
}

TEST_F(Attribute, GreyForInactiveLayersAndSubLayers) {
  liniensatz(eLinie).farbe = 255;  // red: grey 191 + 21
  // The same grey of 212 in all three colour bytes.
  const int32_t grau = 212 | (212 << 8) | (212 << 16);
  struct Fall {
    uint8_t ebenen, folien, druck, ebenendruck, planteil, folie, zweitefoliebenannt;
    int32_t farbe;
  };
  const Fall faelle[] = {
      {1, 0, 0, 0, 3, 8, 0, grau},  // other layer
      {1, 0, 0, 0, 7, 8, 0, 255},   // active layer
      {0, 0, 0, 0, 3, 8, 0, 255},   // greying off
      {1, 0, 1, 0, 3, 8, 0, 255},   // printing without greying for print
      {1, 0, 1, 1, 3, 8, 0, grau},
      {0, 1, 0, 0, 7, 2, 1, grau},  // active layer, other sub-layer
      {0, 1, 0, 0, 7, 8, 1, 255},   // active sub-layer
      {0, 1, 0, 0, 7, 2, 0, 255},   // layer not divided into sub-layers
      {0, 1, 0, 0, 3, 6, 1, grau},  // other layer, not its remembered sub-layer
      {0, 1, 0, 0, 3, 5, 1, 255},   // other layer, its remembered sub-layer
  };
  Stiftanzeige = 1;
  // Layer 3 remembers sub-layer 5. With sub-layer greying on and the layer divided, an entry on
  // 3/6 turns grey while one on 3/5 keeps its colour.
  Planteilfolie[3] = 5;
  for (const Fall& f : faelle) {
    // The pointer difference gives the row number in the table, counted from 0.
    SCOPED_TRACE(&f - faelle);
    Graustufenebenen = f.ebenen;
    Graustufenfolien = f.folien;
    Druckausgabe = f.druck;
    Graustufenebenendruck = f.ebenendruck;
    // A name on the second sub-layer is what makes the layer count as divided; without it,
    // sub-layer greying has no effect.
    Folienname[f.planteil][2] = f.zweitefoliebenannt ? "Ausbau" : "";
    setzeebene(eLinie, f.planteil);
    setzeunterebene(eLinie, f.folie);
    int32_t farbe = 0;
    holezeichenfarbe(eLinie, farbe);
    EXPECT_EQ(farbe, f.farbe);
    EXPECT_EQ(Farbeausgegraut, f.farbe == grau ? 1 : 0);
    DWGexportaktiv = 1;  // the DWG export never greys
    holezeichenfarbe(eLinie, farbe);
    EXPECT_EQ(farbe, 255);
    DWGexportaktiv = 0;
    Folienname[f.planteil][2].clear();
  }
  // holefarbe greys only while printing with greying for print
  Graustufenebenen = 1;
  setzeebene(eLinie, 3);
  int32_t farbe = 0;
  // On screen holefarbe returns the plain 255 although layer greying is on and layer 3 is not
  // active.
  Druckausgabe = 0;
  holefarbe(eLinie, farbe);
  EXPECT_EQ(farbe, 255);
  Druckausgabe = 1;
  Graustufenebenendruck = 1;
  holefarbe(eLinie, farbe);
  EXPECT_EQ(farbe, grau);
}

TEST_F(Attribute, StructuralSubLayersKeepTheirColour) {
  Graustufenebenen = 1;
  setzeebene(ePolygon, 3);
  setzeunterebene(ePolygon, 2);
  Folienname[3][2] = "FE-Platte";
  int32_t farbe = 0;
  holezeichenfarbe(ePolygon, farbe);
  EXPECT_NE(farbe, 100);  // greyed while the module is closed
  kv::core::FEDialog.Visible = true;
  holezeichenfarbe(ePolygon, farbe);
  EXPECT_EQ(farbe, 100);
  // The FE dialog is closed again so that only the HL name and its module flag can explain the
  // kept colour.
  kv::core::FEDialog.Visible = false;
  Folienname[3][2] = "HL-Waende";
  HLSystemaktiv = 1;
  holezeichenfarbe(ePolygon, farbe);
  EXPECT_EQ(farbe, 100);
}

}  // namespace
