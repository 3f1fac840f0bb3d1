#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/strukturpruefung.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/markierung.h"
#include "core/objektdaten.h"
#include "platform/metafile.h"
#include "core/sichttransformation.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;
using kv::platform::Metafile;

namespace {

// A small valid metafile whose rectangle record `n` tells it apart.
Metafile bild(int32_t n) {
  kv::platform::EmfWriter w;
  w.begin(kv::platform::emr::RECTANGLE);
  w.rect({n, n, n + 10, n + 5});
  w.end();
  w.addBounds({n, n, n + 9, n + 4});
  return w.finish({0, 0, 2000, 1000});
}

class Metafileobjekt : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    kv::test::leerezeichnung(3, 7);
    undozuruecksetzen();
    Undotiefe = 50;
    Funktionscode = 0;
    Undowerkzeugcode = 0;
    Kopierenohneundoschritt = 0;
  }
  void TearDown() override { kv::test::leerezeichnung(); }

  // Adds a metafile from its world corners, handed over as pixels counted
  // from the world origin, as the picture tools hand them.
  static void weltanlegen(int32_t farbe, const Metafile& m, double x1, double y1, double x2, double y2, double x3,
                          double y3) {
    metafileanlegen(farbe, m, pixellaenge(x1), pixellaenge(y1), pixellaenge(x2), pixellaenge(y2), pixellaenge(x3),
                    pixellaenge(y3));
  }
};

TEST_F(Metafileobjekt, AddAndReadBack) {
  Zoomfaktor = 2.5;
  Bildursprungx = 1000;  // no origin for metafiles
  Bildursprungy = 1000;
  Geaendert = 0;
  const Metafile quelle = bild(4);
  ASSERT_FALSE(quelle.empty());
  metafileanlegen(17, quelle, 1, 2, 3, 4, 5, 6);
  ASSERT_EQ(Objektanzahl, 1);
  EXPECT_EQ(Objektart[1], artMetafile);
  EXPECT_EQ(Objektindex[1], 1);
  EXPECT_EQ(Erstellstufe[1], 0);  // the caller stamps
  EXPECT_EQ(Geaendert, 1);
  const tmetafiledaten& s = metafilesatz(1);
  EXPECT_EQ(s.wert, 17);
  EXPECT_EQ(s.planteil, 3);
  EXPECT_EQ(s.folie, 7);
  EXPECT_EQ(s.metafilestrom, quelle.bytes());

  double x1, y1, x2, y2, x3, y3;
  Metafile geladen = bild(99);  // overwritten
  holemetafile(1, x1, y1, x2, y2, x3, y3, geladen);
  EXPECT_EQ(geladen, quelle);
  const double erwartet[6] = {2.5, 5, 7.5, 10, 12.5, 15};
  const double gelesen[6] = {x1, y1, x2, y2, x3, y3};
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(gelesen[k], erwartet[k]) << k;

  setzemetafilelage(1, -1, -2, -3, -4, -5, -6);
  holemetafilelage(1, x1, y1, x2, y2, x3, y3);
  EXPECT_EQ(x1, -1);
  EXPECT_EQ(y2, -4);
  EXPECT_EQ(y3, -6);

  // Layer access and the structure check see the record.
  EXPECT_EQ(holeebene(1), 3);
  EXPECT_EQ(holeunterebene(1), 7);
  setzeebene(1, 9);
  setzeunterebene(1, 8);
  EXPECT_EQ(s.planteil, 9);
  EXPECT_EQ(s.folie, 8);
  EXPECT_TRUE(eintraglesbar(1));
}

TEST_F(Metafileobjekt, DamagedOrEmptyStream) {
  weltanlegen(0, bild(1), 0, 0, 10, 10, 0, 10);
  metafilesatz(1).metafilestrom.resize(20);  // cut off
  Metafile m = bild(2);
  double x1, y1, x2, y2, x3, y3;
  EXPECT_THROW(holemetafile(1, x1, y1, x2, y2, x3, y3, m), std::runtime_error);
  EXPECT_EQ(x2, 10);  // the corners are read all the same

  metafileanlegen(0, Metafile(), 0, 0, 1, 1, 0, 1);
  EXPECT_TRUE(metafilesatz(2).metafilestrom.empty());
  EXPECT_NO_THROW(holemetafile(2, x1, y1, x2, y2, x3, y3, m));
  EXPECT_TRUE(m.empty());
}

TEST_F(Metafileobjekt, CopyHasSameCornersActiveLayerAndOwnStream) {
  Zoomfaktor = 3;  // corners that do not survive a division by 3 exactly
  metafileanlegen(5, bild(3), 0.1, 0.7, 1.3, 2.9, 4.1, 5.3);
  aktuellesPlanteil = 11;
  aktuelleFolie = 12;
  metafilekopieren(1);
  ASSERT_EQ(Objektanzahl, 2);
  EXPECT_EQ(Objektart[2], artMetafile);
  const tmetafiledaten& a = metafilesatz(1);
  const tmetafiledaten& b = metafilesatz(2);
  EXPECT_NE(&a, &b);
  EXPECT_EQ(b.x1, a.x1);
  EXPECT_EQ(b.y1, a.y1);
  EXPECT_EQ(b.x2, a.x2);
  EXPECT_EQ(b.y2, a.y2);
  EXPECT_EQ(b.x3, a.x3);
  EXPECT_EQ(b.y3, a.y3);
  EXPECT_EQ(b.wert, 0);
  EXPECT_EQ(b.planteil, 11);
  EXPECT_EQ(b.folie, 12);
  EXPECT_EQ(b.metafilestrom, a.metafilestrom);
  metafilesatz(1).metafilestrom.clear();
  EXPECT_FALSE(b.metafilestrom.empty());
}

// The undo copy of a metafile is a complete, separate record: it keeps the
// layer and corners of the state before the change, and undo brings it back.
TEST_F(Metafileobjekt, UndoCopyIsDeep) {
  undoschrittanlegen();
  weltanlegen(0, bild(5), 10, 20, 30, 20, 10, 40);
  setzeerstellstempel(1, Undoschritt);
  setzesicherungsstempel(1, 0);
  aktuellesPlanteil = 2;  // a different active layer when the copy is taken
  setzemarkierung(1, 1);
  undokopieanlegen();
  ASSERT_EQ(Objektanzahl, 2);
  ASSERT_EQ(Objektart[2], artMetafile);
  EXPECT_EQ(Erstellstufe[2], -2);
  EXPECT_EQ(Sicherungsstufe[2], 1);
  EXPECT_NE(Objektindex[2], Objektindex[1]);
  const std::vector<uint8_t> vorher = metafilesatz(1).metafilestrom;

  // The command changes the original in place.
  setzemetafilelage(1, 0, 0, 1, 1, 2, 2);
  setzeebene(1, 4);
  metafilesatz(1).metafilestrom.assign(8, 0);
  const tmetafiledaten& kopie = metafilesatz(2);
  EXPECT_EQ(kopie.x1, 10);
  EXPECT_EQ(kopie.y3, 40);
  EXPECT_EQ(kopie.planteil, 3);
  EXPECT_EQ(kopie.folie, 7);
  EXPECT_EQ(kopie.metafilestrom, vorher);

  undoausfuehren();
  EXPECT_FALSE(imzeichnungsstand(1));
  EXPECT_TRUE(imzeichnungsstand(2));

  // A new step after the undo disposes of the changed version and its record.
  const int32_t slot = Objektindex[1];
  undoschrittanlegen();
  EXPECT_EQ(Objektanzahl, 1);
  EXPECT_EQ(Metafileliste[slot], nullptr);
  EXPECT_EQ(metafilesatz(1).metafilestrom, vorher);
}

TEST_F(Metafileobjekt, BoundsAndDisposal) {
  weltanlegen(0, bild(6), 10, 20, 50, 20, 10, 60);  // unrotated: top left, top right, bottom left
  kv::core::grenzenzuruecksetzen();
  kv::core::eintraggrenzenerweitern(1);
  EXPECT_EQ(Rahmenlinks, 10);
  EXPECT_EQ(Rahmenrechts, 50);
  EXPECT_EQ(Rahmenunten, 20);
  EXPECT_EQ(Rahmenoben, 60);

  const int32_t slot = Objektindex[1];
  kv::core::zeichnungleeren();
  EXPECT_EQ(Metafileliste[slot], nullptr);
  metafileanlegen(0, bild(7), 0, 0, 1, 1, 0, 1);
  EXPECT_EQ(Objektindex[1], slot);  // the freed slot is taken again
}

}  // namespace
