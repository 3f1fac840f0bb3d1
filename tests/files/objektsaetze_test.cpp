/*
 * Writes drawing objects as file records, reads them back and compares the two states, then feeds
 * the reader records built by hand for old versions and for damage. abbild turns an entry into
 * text, schreiben produces the bytes and einlesen plays the outer loop that hands object tags to
 * objektsatzlesen. The object store and the drawing attributes are global, so a case has to start
 * with speicherleeren and set what it depends on. Lesekontext carries what one record leaves for
 * the next, such as open groups or texts for the next dimension, so unrelated inputs mostly get a
 * new one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/bemassung.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/verlauf.h"
#include "core/gruppieren.h"
#include "core/objektdaten.h"
#include "files/datenstrom.h"
#include "files/objektsaetze.h"
#include "platform/metafile.h"
#include "platform/png.h"
#include "core/trigonometrie.h"
#include "dokumentgrundstand.h"

using namespace kv::core;
using namespace kv::global;
using kv::files::Dateiende;
using kv::files::Dateileser;
using kv::files::Dateischreiber;
using kv::files::Lesekontext;
using kv::files::Schreibkontext;

namespace {

// Entries are cleared before the store is reset, and both steps return to 1, since reading a
// metafile raises the undo step. Drawing attributes such as the colour or Fuellungschalter are not
// touched.
void speicherleeren() {
  if (Eintraganzahl > 0) kv::core::zeichnungleeren();
  objektspeicherzuruecksetzen();
  Undoschritt = 1;
  Redoschritt = 1;
}

// Every field of an entry's record, floats as exact hex.
std::string abbild(int32_t i) {
  // Hex floats show each bit, so a value that was rounded on its way through the file differs in
  // the text. What is not printed here is not compared by the round trip, so a new field of a
  // record has to be added.
  std::ostringstream o;
  o << std::hexfloat << "art " << int(Objektart[i]) << ": ";
  // Shared by polygon, spline and gradient, which use the same record. The points in the record
  // count from 0, unlike the global Punktx, which is filled from 1.
  auto pl = [&](const Tpolygondaten& s) {
    o << s.anzahl << " " << s.anzahl2;
    for (int k = 0; k < s.anzahl; ++k) o << " (" << s.punktex[k] << "," << s.punktey[k] << ")";
    o << " " << s.farbe << " " << s.verlauffarbe << " " << int(s.verlaufart) << " " << int(s.folie) << " "
      << int(s.planteil) << " " << int(s.stift) << " " << s.linienart << " [" << s.schraffur << "] "
      << s.schraffurdrehung << " " << int(s.mitrand) << " " << s.farbe2 << " " << s.textur << " "
      << int(s.texturskalierung) << " " << s.texturdrehung << " " << int(s.transparenz) << " "
      << int(s.splinedefinition) << " " << s.kennwert << " " << int(s.kennbyte) << " " << int(s.attribut1) << " "
      << int(s.attribut2) << " " << int(s.zweifarbig);
  };
  switch (Objektart[i]) {
    case artLinie:
    case artWandlinie:
    case artWandumriss: {
      const tliniendaten& s = liniensatz(i);
      o << s.x1 << " " << s.y1 << " " << s.z1 << " " << s.x2 << " " << s.y2 << " " << s.z2 << " " << s.farbe << " "
        << s.linienart << " " << int(s.stift) << " " << int(s.attribut1) << " " << int(s.attribut2) << " "
        << int(s.folie) << " " << int(s.planteil) << " " << s.farbe2 << " " << int(s.zweifarbig);
      break;
    }
    case artBogen: {
      const tbogendaten& s = bogensatz(i);
      o << s.mx << " " << s.my << " " << s.rx << " " << s.ry << " " << s.startwinkel << " " << s.endwinkel << " "
        << s.drehung << " " << s.linienart << " " << int(s.stift) << " " << s.farbe << " " << int(s.folie) << " "
        << int(s.planteil) << " [" << s.schraffur << "] " << s.schraffurdrehung << " " << int(s.mitrand) << " "
        << s.farbe2 << " " << s.textur << " " << int(s.texturskalierung) << " " << s.texturdrehung << " "
        << int(s.transparenz) << " " << int(s.zweifarbig);
      break;
    }
    case artBezier: {
      const Tbezierdaten& s = beziersatz(i);
      o << s.x1 << " " << s.y1 << " " << s.x2 << " " << s.y2 << " " << s.x3 << " " << s.y3 << " " << s.x4 << " "
        << s.y4 << " " << s.linienart << " " << int(s.stift) << " " << s.farbe << " " << int(s.folie) << " "
        << int(s.planteil) << " [" << s.schraffur << "] " << s.schraffurdrehung << " " << int(s.mitrand) << " "
        << s.farbe2 << " " << s.textur << " " << int(s.texturskalierung) << " " << s.texturdrehung << " "
        << int(s.transparenz) << " " << int(s.zweifarbig);
      break;
    }
    case artPolygon:
    case artSpline:
    case artVerlauf: pl(polygonsatz(i)); break;
    case artBemassung: {
      const tmessdaten& s = bemassungssatz(i);
      o << s.x1 << " " << s.y1 << " " << s.x2 << " " << s.y2 << " " << s.x3 << " " << s.y3 << " " << s.x4 << " "
        << s.y4 << " " << s.textx << " " << s.texty << " " << int(s.art) << " " << s.farbe << " " << int(s.folie)
        << int(s.planteil) << " [" << s.masstext << "|" << s.toleranzoben << "|" << s.toleranzunten << "|"
        << s.schriftart << "|" << s.vortext << "|" << s.nachtext << "] " << int(s.pfeilart) << int(s.textposition)
        << " " << s.texthoehe << " " << s.toleranzhoehe << " " << int(s.nachkommastellen) << " " << int(s.massstift)
        << " " << int(s.hilfsstift) << " " << int(s.linienstil) << " " << s.pfeilgroesse << " "
        << int(s.pfeilstift) << " " << s.massueberstand << " " << s.hilfsueberstand << " " << s.hilfslaenge << " "
        << int(s.platzmangelrechts) << int(s.keinenullen) << int(s.ohnemasslinie) << int(s.darstellungsflag)
        << int(s.gefuellt) << int(s.zeichenr) << int(s.zeichend) << int(s.zeichenm) << int(s.zeichendurchmesser)
        << int(s.einheitanzeigen) << int(s.gradzeichen) << int(s.plusminus) << int(s.nichthochstellen)
        << int(s.tilde) << int(s.dezimalenglisch) << " " << s.bezugsgroesse << " " << int(s.schriftstil) << " "
        << s.symbolgroesse << " " << int(s.bezugsmodus) << " " << s.hintergrundfarbe << " " << s.versatz;
      break;
    }
    case artText:
    case artKommentar: {
      const Tfliestextdaten& s = textsatz(i);
      o << s.x << " " << s.y << " " << int(s.zeilenanzahl);
      // Text lines and their formats count from 1; entries beyond zeilenanzahl are ignored.
      for (int z = 1; z <= s.zeilenanzahl; ++z) o << " [" << s.zeilen[z] << "|" << s.formate[z] << "]";
      o << " " << s.rahmenbreite << " " << int(s.ausrichtung) << " " << s.schriftart << " " << s.texthoehe << " "
        << s.breite2 << " " << s.winkel << " " << s.farbe << " " << s.hintergrundfarbe << " " << int(s.stil1)
        << int(s.stil2) << " " << int(s.benutzer) << " " << int(s.zeilenabstand) << " " << int(s.folie) << " "
        << int(s.planteil);
      break;
    }
    case artGruppenanfang: {
      const tgruppendaten& s = gruppensatz(i);
      o << s.x1 << " " << s.y1 << " " << s.x2 << " " << s.y2 << " " << int(s.folie) << int(s.planteil) << " "
        << s.name;
      break;
    }
    case artBitmap:
    case artFuellung: {
      const tbitmapdaten& s = bitmapsatz(i);
      // Picture and mask appear as hashes, which keeps a failure readable. The hashes are compared
      // within one run and must not be written down as expected values.
      o << s.x1 << " " << s.y1 << " " << s.x2 << " " << s.y2 << " " << s.x3 << " " << s.y3 << " "
        << s.bildstrom.size() << " " << std::hash<std::string>()(std::string(s.bildstrom.begin(), s.bildstrom.end()))
        << " " << std::hash<std::string>()(std::string(s.maskenstrom.begin(), s.maskenstrom.end())) << " "
        << int(s.hatmaske) << int(s.maskeaktiv) << " " << int(s.folie) << int(s.planteil);
      break;
    }
    case artMetafile: {
      const tmetafiledaten& s = metafilesatz(i);
      // For the metafile's content the length alone is compared, not the bytes; the later
      // comparison of the written files covers those.
      o << s.x1 << " " << s.y1 << " " << s.x2 << " " << s.y2 << " " << s.x3 << " " << s.y3 << " "
        << s.metafilestrom.size() << " " << int(s.folie) << int(s.planteil);
      break;
    }
    // Other kinds, such as the end of a group, show their kind number and nothing more.
    default: break;
  }
  return o.str();
}

// Comparing two such lists also checks the number of entries and their order in the store.
std::vector<std::string> abbilder() {
  std::vector<std::string> v;
  for (int32_t i = 1; i <= Objektanzahl; ++i) v.push_back(abbild(i));
  return v;
}

// One context serves all entries, because it remembers the attributes last written; a new one per
// entry would repeat the state records before each object. Entries that count as undone add
// nothing.
std::string schreiben() {
  Dateischreiber s;
  Schreibkontext k;
  for (int32_t i = 1; i <= Objektanzahl; ++i) kv::files::objektsatzschreiben(i, s, k);
  return s.daten();
}

// Version 11 with sentinels is the normal case. Five textures are known, so number 2 from
// flaechefuellen is valid and the 9 used further down is not.
Lesekontext zeikontext(uint16_t version = 11) {
  Lesekontext k;
  k.magie = "ZEI.01";
  k.version = version;
  k.satzenden = true;
  k.texturanzahl = 5;
  return k;
}

// The reading loop's share: general state records and stray sentinels.
// Stops at Dateiende (returns false then).
bool einlesen(const std::string& daten, Lesekontext& k, int* beschaedigt = nullptr) {
  // Returns false just when the data ends inside a record. Damage does not change the result but
  // is counted in beschaedigt, so a test that cares must pass the counter. Objects completed
  // before the end stay in the store.
  Dateileser l(daten);
  try {
  while (!l.amende()) {
    const uint8_t tag = l.byte();
    switch (tag) {
      case 'C': Zeichenfarbe = l.i32(); continue;
      case '-':
        // Eight bytes follow the tag: four for the colour, one for the switch and three that are
        // skipped.
        Objektfuellfarbe = l.i32();
        fuellschalter = l.byte();
        l.ueberspringen(3);
        continue;
      case 'P': Zeichenstift = l.s8(); continue;
      case 'S': Zeichenlinienstil = l.s8(); continue;
      // Same attribute as S but with 16 bits, needed for styles such as 150, which a signed byte
      // with its limit of 127 cannot hold.
      case 's': Zeichenlinienstil = l.i16(); continue;
      case 'H': aktuellesPlanteil = l.byte(); continue;
      case 'E': aktuelleFolie = l.byte(); continue;
      case 'N': l.byte(); continue;
      // State records leave their closing sentinel unread. It arrives here as a tag of its own,
      // and the other two of its three characters are skipped.
      case '{': l.ueberspringen(2); continue;
      default: break;
    }
    if (!kv::files::objektsatzlesen(char(tag), l, k)) k.beschaedigt = true;  // a tag outside the format
    if (k.beschaedigt) {
      if (beschaedigt) ++*beschaedigt;
      // The reader has gone back to the start of the damaged body, so the search runs from there
      // to the next sentinel. Without one there is nowhere to continue and the loop ends.
      if (!l.satzendesuchen()) break;
    }
  }
  } catch (const Dateiende&) {
    return false;
  }
  return true;
}

// Each pixel depends on its position and the seed: one step right adds 31, one step down 17, and
// the result is cut to 24 bits. Pictures with different seeds can therefore be told apart, and a
// swapped row or column shows.
kv::platform::Image testbild(int w, int h, uint32_t saat) {
  kv::platform::Image b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.setPixel(x, y, (saat * 2654435761u + uint32_t(x * 31 + y * 17)) & 0xFFFFFF);
  return b;
}

// A minimal metafile with a single harmless record, enough for loadFromMemory to accept it.
std::vector<uint8_t> testemf() {
  kv::platform::EmfWriter w;
  w.begin(kv::platform::emr::SETBKMODE);
  w.u32(1);
  w.end();
  return w.finish(kv::platform::Rect{0, 0, 2000, 1000}).bytes();
}

class Objektsaetze : public ::testing::Test {
 protected:
  kv::test::Dokumentgrundstand dokument_;  // puts back the view, attributes and hatch names the records set
  kv::test::Globalsicherung sicherung_;
  void SetUp() override {
    // Saved before the assignments below change them.
    sicherung_.sichern(Funktionscode, Fuellungschalter, Schraffurkennung, fuellschalter, neuerGruppenname);
    speicherleeren();
    Zoomfaktor = 0.3;  // world/zoom*zoom would not give the stored values back
    Bildursprungx = 70;
    Bildursprungy = -40;
    Funktionscode = 0;
    Fuellungschalter = 0;
    // The digits come back at the end of the expected hatch names, where a name without an
    // identifier gets one.
    Schraffurkennung = "12345678";
    Zeichenfarbe = 0x102030;
    Zeichenstift = 3;
    Zeichenlinienstil = 1;
    aktuellesPlanteil = 1;
    aktuelleFolie = 1;
    Objektfuellfarbe = 0;
    fuellschalter = 0;
    // Reading a group must leave this default name in place, which the group test checks.
    neuerGruppenname = "unbenannte Gruppe";
  }
  void TearDown() override { speicherleeren(); }
  // The entry just added, with the attributes a drawing gives it.
  static int32_t neu() {
    const int32_t i = Objektanzahl;
    setzeerstellstempel(i, Undoschritt);
    setzesicherungsstempel(i, 0);
    return i;
  }
};

// Builders of one entry (or a group) per kind, each with unusual values in
// every field the file carries.
struct Fall {
  // The name is more than a label: bauen looks cases up by it, and some tests treat single cases
  // differently by name. A renamed case has to be followed there.
  const char* name;
  std::function<void()> bauen;
};

// Works on each record type that has these fields. An outline gets style 150, which needs the
// 16-bit record, and keeps its hatch and texture defaults; a filled area gets the negative style
// -3. The hatch name already carries its identifier, so reading it back adds nothing.
void flaechefuellen(auto& s, bool flaeche) {
  if (flaeche) {
    s.schraffur = "Ziegel()12345678";
    s.mitrand = 1;
    s.textur = 2;
    s.texturskalierung = 40;
    s.texturdrehung = -15;
    s.schraffurdrehung = 12.5f;
  }
  s.farbe2 = 0x00AA55;
  s.zweifarbig = 1;
  s.transparenz = 77;
  s.stift = -5;
  s.linienart = flaeche ? -3 : 150;
  s.folie = 2;
  s.planteil = 3;
}

// The list is built once, but the builders work on the global store when they are called. They
// expect it to be empty and leave the stamps to the caller.
const std::vector<Fall>& faelle() {
  static const std::vector<Fall> f = {
      {"Linie",
       [] {
         linieanlegen(1, 2, 0, 0, 1, 1, 0);
         tliniendaten& s = liniensatz(Objektanzahl);
         // Drops what linieanlegen filled in, so the heights are zero and the values below are the
         // complete record.
         s = {};
         s.x1 = 1.0 / 3;
         s.y1 = -99999.125;
         s.x2 = 1e7;
         s.y2 = 0.1;
         s.farbe = 0xABCDEF;
         // The largest style that still fits the signed byte of an S record.
         s.linienart = 127;
         s.stift = -7;
         s.attribut1 = 22;
         s.attribut2 = 5;
         s.folie = 4;
         s.planteil = 9;
         s.farbe2 = 0x123456;
         s.zweifarbig = 1;
       }},
      {"Linie3d",
       [] {
         linieanlegen(1, 2, 0, 0, 1, 1, 0);
         tliniendaten& s = liniensatz(Objektanzahl);
         // Both heights differ from zero, so six coordinates have to survive instead of four.
         s.x1 = 0.7;
         s.y1 = 0.9;
         s.z1 = 3.25;
         s.x2 = -4.1;
         s.y2 = 8.3;
         s.z2 = -1e5;
         s.farbe2 = 7;
         s.zweifarbig = 1;
         s.attribut1 = 1;
         s.linienart = 60;
       }},
      {"Wandlinien",
       [] {
         wandlinie11anlegen(5, 0, 0, 10, 0);
         liniensatz(Objektanzahl).x2 = 10.0 / 7;
         wandlinie12anlegen(6, 1, 1, 2, 2);
         liniensatz(Objektanzahl).y1 = 1.0 / 9;
       }},
      {"Bogen",
       [] {
         bogenanlegen(1, 2, 10, 10, 5, 3, 30, 120, 15, 0);
         bogensatz(Objektanzahl).mx = 1.0 / 7;
         flaechefuellen(bogensatz(Objektanzahl), false);
       }},
      {"Bogenflaeche",
       [] {
         bogenanlegen(1, 2, 10, 10, 5, 3, 0, 360, 0, 0);
         flaechefuellen(bogensatz(Objektanzahl), true);
       }},
      {"Bezier",
       [] {
         bezieranlegen(1, 2, 1.0 / 3, 2, 3, 4, 5, 6, 7, 8, 0);
         flaechefuellen(beziersatz(Objektanzahl), false);
       }},
      {"Bezierflaeche",
       [] {
         bezieranlegen(1, 2, 1, 2, 3, 4, 5, 6, 7, 1.0 / 11, 0);
         flaechefuellen(beziersatz(Objektanzahl), true);
       }},
      {"Polygon",
       [] {
         // The points are handed over in globals counted from 1, which the creating function takes
         // in; count and points must be set before the call.
         Punktanzahl = 4;
         for (int k = 1; k <= 4; ++k) Punktx[k] = k / 3.0, Punkty[k] = k * k / 7.0;
         polygonanlegen(9, 0);
         Tpolygondaten& s = polygonsatz(Objektanzahl);
         flaechefuellen(s, false);
         s.attribut1 = 3;
         s.attribut2 = 4;
         s.kennwert = 555999;
         s.kennbyte = 0;
       }},
      {"Polygonflaeche",
       [] {
         Punktanzahl = 4;  // a filled polygon is closed
         // The expression k % 4 + 1 gives 2, 3, 4, 1, and the last point is then replaced by the
         // first, so x runs 2, 3, 4, 2 and the outline is closed.
         for (int k = 1; k <= 4; ++k) Punktx[k] = k % 4 + 1, Punkty[k] = 1.0 / (k % 4 + 1);
         Punktx[4] = Punktx[1];
         Punkty[4] = Punkty[1];
         polygonanlegen(9, 0);
         Tpolygondaten& s = polygonsatz(Objektanzahl);
         flaechefuellen(s, true);
         s.kennwert = 0x00FF00;
         s.kennbyte = 1;
       }},
      {"Spline",
       [] {
         Punktanzahl = 5;
         for (int k = 1; k <= 5; ++k) Punktx[k] = k * 1.1, Punkty[k] = 1.0 / k;
         splineanlegen(9, 0);
         Tpolygondaten& s = polygonsatz(Objektanzahl);
         flaechefuellen(s, false);
         s.splinedefinition = 1;
       }},
      {"Splineflaeche",
       [] {
         Punktanzahl = 3;
         for (int k = 1; k <= 3; ++k) Punktx[k] = k * 2.0, Punkty[k] = k / 3.0;
         splineanlegen(9, 0);
         Tpolygondaten& s = polygonsatz(Objektanzahl);
         flaechefuellen(s, true);
         s.kennwert = 0x0000FF;
         s.kennbyte = 1;
       }},
      {"Verlauf",
       [] {
         Punktanzahl = 4;
         for (int k = 1; k <= 4; ++k) Punktx[k] = k / 9.0, Punkty[k] = -k;
         verlaufanlegen(3, 0x0000FF, 0xFF0000, 1, 0);
         polygonsatz(Objektanzahl).transparenz = 200;
       }},
      {"Verlaufzweiumrisse",
       [] {
         Punktanzahl = 2;
         Punktanzahl2 = 5;
         for (int k = 1; k <= 5; ++k) Punktx[k] = k / 9.0, Punkty[k] = k;
         verlaufanlegen(7, 0x00FF00, 0x0000FF, 1, 0);
       }},
      {"Bemassung",
       [] {
         // The text and the font are taken from the globals when the dimension is created; the
         // remaining fields are set directly in its record.
         Eingabetext = "123,4";
         Massschriftart = "Times";
         bemassunganlegen(bemHorizontal, 0x3344, 0, 0, 10, 0, 0, 5, 10, 5, 3, 4);
         tmessdaten& s = bemassungssatz(Objektanzahl);
         s.x1 = 1.0 / 3;
         s.toleranzoben = "+0,1";
         s.toleranzunten = "-0,2";
         s.vortext = "ca.";
         s.nachtext = "mm";
         s.pfeilart = 2;
         s.textposition = 1;
         s.texthoehe = 3.5f;
         s.toleranzhoehe = 2.5f;
         s.nachkommastellen = 2;
         s.massstift = 4;
         s.hilfsstift = 5;
         s.linienstil = 3;
         s.pfeilgroesse = 2.25f;
         s.pfeilstift = 6;
         s.massueberstand = 1.5f;
         s.hilfsueberstand = 2.5f;
         s.hilfslaenge = -1;
         s.platzmangelrechts = 1;
         s.keinenullen = 1;
         s.ohnemasslinie = 1;
         s.gefuellt = 1;
         s.zeichenr = 1;
         s.zeichendurchmesser = 1;
         s.zeichenm = 1;
         s.gradzeichen = 1;
         s.tilde = 1;
         s.schriftstil = 5;
         s.hintergrundfarbe = 0x00FFEE;
         s.folie = 2;
         s.planteil = 2;
         // Emptied again, or a later case that creates a dimension would take over this text.
         Eingabetext.clear();
       }},
      {"Kote",
       [] {
         // A level takes its symbol size, reference and display from globals, so these are set
         // before it is created.
         Kotensymbolgroesse = 6.5;
         Bezugsgroesse = 1250.5;
         Kotendarstellung1 = 1;
         Massschriftart = "Arial";
         bemassunganlegen(bemKote, 0x3344, 0, 0, 0, 10, 0, 0, 7, 0, 0, 0);
         tmessdaten& s = bemassungssatz(Objektanzahl);
         s.bezugsmodus = 1;
         s.linienstil = Masslinienstil;  // a level writes no dimension line style
         Kotendarstellung1 = 0;
       }},
      {"Texte",
       [] {
         Textzeilen[1] = "Größe: 3 m²";
         Textformate[1] = "0123456789A";
         // An empty line between two filled ones has to keep its place. The third line tests a
         // length of 255 for both text and format.
         Textzeilen[2] = "";
         Textformate[2] = "";
         Textzeilen[3] = std::string(255, 'x');
         Textformate[3] = std::string(255, '1');
         textanlegen("Courier New", 3, 10.0 / 3, 2, 55.5f, 3.5f, 30, 2, 0x112233, 0x445566, 1, 2, 3, 0);
         Textzeilen[1] = "Notiz";
         Textformate[1] = "00000";
         kommentaranlegen("Arial", 1, 1, 2, 0, 2.5f, 0, 0, 0x777777, 0, 0, 0, 7, 150);
       }},
      {"Gruppe",
       [] {
         neuerGruppenname = "Tür 1";
         // Start, member and end go into the store in this order. The bounds come last, as they
         // are worked out from the end mark back over the members.
         kv::core::gruppenanfanganfuegen();
         Erstellstufe[Objektanzahl] = Undoschritt;
         linieanlegen(1, 0, 1, 2, 3, 4, 0);
         Erstellstufe[Objektanzahl] = Undoschritt;
         kv::core::gruppenendeanfuegen();
         Erstellstufe[Objektanzahl] = Undoschritt;
         gruppengrenzenvomende(Objektanzahl);
       }},
      {"Bitmaps",
       [] {
         Fuellungschalter = 0;
         bitmapausstromanlegen(0, kv::platform::pngEncode(testbild(5, 3, 1), 1), 1, 2, 11, 2, 1, 9, 0);
         // Switched on for the second picture only and lowered again afterwards, because
         // speicherleeren would not reset it for the next case.
         Fuellungschalter = 1;
         bitmapausstromanlegen(0, kv::platform::pngEncode(testbild(2, 2, 2), 1), 0, 0, 3, 1, -1, 3, 1);
         Fuellungschalter = 0;
       }},
      {"Bitmapmaske",
       [] {
         bitmapausstromanlegen(0, kv::platform::pngEncode(testbild(3, 4, 3), 1), 1, 1, 4, 1, 1, 5, 0);
         // The mask has the same 3 by 4 pixels as its picture, with another seed so that the two
         // streams differ.
         kv::platform::Image maske = testbild(3, 4, 9);
         setzebitmapmaske(Objektanzahl, &maske);
         setzebitmapmaskenflag(Objektanzahl, 0);  // mask present but switched off
       }},
      {"Metafile",
       [] {
         kv::platform::Metafile m;
         const std::vector<uint8_t> emf = testemf();
         ASSERT_TRUE(m.loadFromMemory(emf));
         metafileanlegen(0, m, 1, 1, 1.0 / 3, 5, 2, 9);
       }},
  };
  return f;
}

// Builds the named case and stamps its entries.
void bauen(const std::string& name) {
  // Adds to whatever the store holds. An unknown name builds nothing and reports nothing, so a
  // test should check its result.
  for (const Fall& f : faelle())
    if (name == f.name) f.bauen();
  for (int32_t i = 1; i <= Objektanzahl; ++i) Erstellstufe[i] = Undoschritt;
}

// Three comparisons per kind: the entries after reading equal those before, the view is untouched,
// and writing again gives the same bytes. The last one also catches fields that abbild does not
// show.
TEST_F(Objektsaetze, JedeArtUeberstehtSchreibenUndLesen) {
  for (const Fall& fall : faelle()) {
    SCOPED_TRACE(fall.name);
    speicherleeren();
    // Built at zoom 1 and origin 0, where screen and world positions agree, and read below at 0.3
    // with a shifted origin. A reader that went through screen positions would return other
    // numbers.
    Zoomfaktor = 1;
    Bildursprungx = Bildursprungy = 0;
    fall.bauen();
    for (int32_t i = 1; i <= Objektanzahl; ++i) {
      setzeerstellstempel(i, Undoschritt);
      setzesicherungsstempel(i, 0);
    }
    // Taken before the store is emptied; from then on the bytes are the only source of the
    // objects.
    const std::vector<std::string> vorher = abbilder();
    const std::string bytes = schreiben();
    ASSERT_FALSE(bytes.empty());

    speicherleeren();
    Zoomfaktor = 0.3;
    Bildursprungx = 70;
    Bildursprungy = -40;
    const int8_t schritt = Undoschritt;
    Lesekontext k = zeikontext();
    int beschaedigt = 0;
    ASSERT_TRUE(einlesen(bytes, k, &beschaedigt));
    EXPECT_EQ(beschaedigt, 0);
    EXPECT_EQ(abbilder(), vorher);
    EXPECT_EQ(Zoomfaktor, 0.3);
    EXPECT_EQ(Bildursprungx, 70);
    // A metafile opens an undo step of its own, so here the step goes from 1 to 2; the other kinds
    // stay in the current step.
    EXPECT_EQ(Undoschritt, std::string(fall.name) == "Metafile" ? schritt + 1 : schritt);
    for (int32_t i = 1; i <= Objektanzahl; ++i) {
      EXPECT_EQ(Erstellstufe[i], Undoschritt);
      EXPECT_EQ(Sicherungsstufe[i], 0);
    }
    // A group that was opened by its record must also have been closed by one.
    EXPECT_EQ(k.offenegruppen, 0);
    EXPECT_EQ(schreiben(), bytes);
  }
}

// Dimensions are created from the global input settings. The settings here differ from the record,
// for example Verdana against its Times, so a reader that left the record's values behind would be
// noticed.
TEST_F(Objektsaetze, GespeicherteEinstellungenBleibenNachDemLesen) {
  bauen("Bemassung");
  Eingabetext = "Eingabe";
  Massschriftart = "Verdana";
  Masslinienstift = 2;
  Kotensymbolgroesse = 3;
  Masshilfslinienlaenge = 7;
  const std::string bytes = schreiben();
  speicherleeren();
  Lesekontext k = zeikontext();
  ASSERT_TRUE(einlesen(bytes, k));
  ASSERT_EQ(Objektanzahl, 1);
  EXPECT_EQ(Eingabetext, "Eingabe");
  EXPECT_EQ(Massschriftart, "Verdana");
  EXPECT_EQ(Masslinienstift, 2);
  EXPECT_EQ(Kotensymbolgroesse, 3);
  EXPECT_EQ(Masshilfslinienlaenge, 7);
}

// ------------------------------------------------------------ hand-built bodies

std::string satz(std::initializer_list<std::function<void(Dateischreiber&)>> teile) {
  // Runs the parts in order on one writer, so a record reads in the test as its sequence of
  // fields.
  Dateischreiber s;
  for (const auto& t : teile) t(s);
  return s.daten();
}

auto tag(uint8_t t) {
  return [t](Dateischreiber& s) { s.byte(t); };
}
// The closure copies the initializer list but not the numbers behind it, and those live until the
// end of the full expression. Use the result directly inside satz and do not store it in a
// variable; the same holds for bytes.
auto f64s(std::initializer_list<double> v) {
  return [v](Dateischreiber& s) {
    for (double d : v) s.f64(d);
  };
}
auto bytes(std::initializer_list<uint8_t> v) {
  return [v](Dateischreiber& s) {
    for (uint8_t d : v) s.byte(d);
  };
}
auto ende() {
  return [](Dateischreiber& s) { s.satzende(); };
}

TEST_F(Objektsaetze, LinienbereichUndKinds) {
  struct {
    uint8_t tag;
    double x, y;
    bool angelegt;
    uint8_t art;
  } faelle[] = {
      // what the writer wrote is read back, however far out; only a point
      // that is no number is no line
      {'L', 1, 10000000.0, true, artLinie},
      {'L', 100000000.0, 0, true, artLinie},
      {'L', 5, -9999999.9, true, artLinie},
      {'L', 3e12, -4e11, true, artLinie},
      {'L', std::nan(""), 0, false, 0},
      {'L', 1, HUGE_VAL, false, 0},
      {'R', 1, 2, true, artLinie},
      {'W', 1, 2, true, artWandumriss},
      {'O', 1, 2, true, artWandlinie},
      {'O', -1e9, 2, true, artWandlinie},
  };
  for (const auto& f : faelle) {
    speicherleeren();
    Lesekontext k = zeikontext();
    // The markers wait in the context for a line: an L takes 7 as its first attribute, while the
    // other line kinds leave the attribute at 0.
    k.linienmarker = {7, 8};
    // True also for the rows that create nothing: a point that is not finite drops the object, but
    // the record is still consumed to its end.
    EXPECT_TRUE(einlesen(satz({tag(f.tag), f64s({0, 0, f.x, f.y}), ende()}), k));
    ASSERT_EQ(Objektanzahl, f.angelegt ? 1 : 0) << f.tag << " " << f.x << " " << f.y;
    if (f.angelegt) {
      EXPECT_EQ(Objektart[1], f.art);
      EXPECT_EQ(liniensatz(1).attribut1, f.tag == 'L' ? 7 : 0);
      EXPECT_EQ(Erstellstufe[1], Undoschritt);
    }
  }
  // Heights are not range-checked.
  speicherleeren();
  Lesekontext k = zeikontext();
  // Only that the line is accepted is checked here, with heights of 1e12 in both directions.
  EXPECT_TRUE(einlesen(satz({tag('3'), f64s({1, 2, 1e12, 3, 4, -1e12}), ende()}), k));
  EXPECT_EQ(Objektanzahl, 1);
}

TEST_F(Objektsaetze, FalschesSatzendeLaesstNichtsAnUndStehtAmKoerperanfang) {
  for (uint8_t t : {'L', 'G', 'Y', 'd', '#'}) {
    speicherleeren();
    Lesekontext k = zeikontext();
    // Without an open group the Y record would be dropped anyway, and the check would pass for the
    // wrong reason.
    k.offenegruppen = 1;
    std::string daten = satz({f64s({1, 2, 3, 4}), bytes({0, 'x', 'y', 'z'})});
    Dateileser l(daten);
    // True means the tag is known, not that the record was good; damage is reported separately in
    // the context.
    EXPECT_TRUE(kv::files::objektsatzlesen(char(t), l, k));
    EXPECT_TRUE(k.beschaedigt) << t;
    // Back at the start of the body, so the calling loop can look for the next sentinel without
    // skipping one.
    EXPECT_EQ(l.position(), 0u);
    EXPECT_EQ(Objektanzahl, 0);
  }
}

TEST_F(Objektsaetze, VersionsgrenzenDerFlaechen) {
  // K: transparency from version 4 or with the KW1.00 flag.
  struct {
    const char* magie;
    uint16_t version;
    bool kw;
    bool transparenz;
  } k_faelle[] = {{"ZEI.01", 3, false, false}, {"ZEI.01", 4, false, true}, {"KW1.00", 1, true, true}};
  for (const auto& f : k_faelle) {
    speicherleeren();
    Lesekontext k = zeikontext(f.version);
    k.magie = f.magie;
    k.kw100 = f.kw;
    // In the file the end points come first and the control points after them: 3,4 becomes x4,y4
    // and 5,6 becomes x2,y2. The transparency byte is added below where the version has it; a
    // wrong guess about it would shift the sentinel by one byte.
    std::string d = satz({tag('K'), f64s({1, 2, 3, 4, 5, 6, 7, 8})});
    if (f.transparenz) d += char(99);
    d += "{|}";
    EXPECT_TRUE(einlesen(d, k));
    ASSERT_EQ(Objektanzahl, 1);
    const Tbezierdaten& b = beziersatz(1);
    EXPECT_EQ(b.transparenz, f.transparenz ? 99 : 0);
    EXPECT_EQ(b.x4, 3);  // file point B is the curve's end
    EXPECT_EQ(b.x2, 5);
    EXPECT_EQ(b.farbe2, 0);  // one-coloured: no second colour
  }
  // A spline of version 6 has no definition byte; of version 7 it has.
  for (uint16_t v : {6, 7}) {
    speicherleeren();
    Lesekontext k = zeikontext(v);
    // The 5 is the transparency in both versions. Version 7 has one more byte behind it, and in
    // version 6 the sentinel follows at once.
    std::string d = satz({tag('A'), [](Dateischreiber& s) { s.u16(3); }, f64s({0, 0, 1, 1, 2, 0}), bytes({5})});
    if (v == 7) d += char(1);
    d += "{|}";
    EXPECT_TRUE(einlesen(d, k));
    ASSERT_EQ(Objektanzahl, 1);
    EXPECT_EQ(polygonsatz(1).splinedefinition, v == 7 ? 1 : 0);
    EXPECT_EQ(polygonsatz(1).transparenz, 5);
  }
  // Two points make no spline, but the record is consumed.
  speicherleeren();
  Lesekontext k = zeikontext();
  // The line behind the short spline is the proof: it can only be read if the spline's record was
  // consumed exactly.
  EXPECT_TRUE(einlesen(satz({tag('A'), [](Dateischreiber& s) { s.u16(2); }, f64s({0, 0, 1, 1}), bytes({0, 0}),
                             ende(), tag('L'), f64s({0, 0, 1, 1}), ende()}),
                       k));
  ASSERT_EQ(Objektanzahl, 1);
  EXPECT_EQ(Objektart[1], artLinie);
}

TEST_F(Objektsaetze, SchraffurnamenUndAlteFlaechenstile) {
  // Builds a filled triangle with a hatch name, a flag and a second colour. The texture number and
  // its scale exist in ZEI.01 records alone and are left out for the other format.
  auto fsatz = [](const std::string& name, bool zei) {
    return satz({tag('f'), [](Dateischreiber& s) { s.u16(3); }, f64s({0, 0, 1, 0, 1, 1}),
                 [name](Dateischreiber& s) { s.text(name); }, bytes({1}), [](Dateischreiber& s) { s.i32(0x55); },
                 [zei](Dateischreiber& s) {
                   if (zei) {
                     s.u16(9);  // above the textures read: none
                     s.byte(50);
                   }
                 },
                 bytes({0}), ende()});
  };
  // A name without an identifier gets "()12345678" attached, one that has its own keeps it, and a
  // dot becomes an underscore. In KW1.00 the style decides about the hatch: -50 drops the name,
  // while -150 keeps it and is stored as -50. ZEI.01 keeps the name at -50 as well.
  struct {
    const char* magie;
    uint16_t version;
    int16_t stil;
    std::string name;
    std::string erwartet;
    int16_t erwartetstil;
  } faelle[] = {
      {"ZEI.01", 11, -1, "Kies (fein)", "Kies (fein)()12345678", -1},
      {"ZEI.01", 11, -1, "Beton()87654321", "Beton()87654321", -1},
      {"ZEI.01", 11, -1, "a.b", "a_b()12345678", -1},
      {"KW1.00", 8, -50, "Sand", "", -50},
      {"KW1.00", 8, -150, "Sand", "Sand()12345678", -50},
      {"ZEI.01", 9, -50, "Sand", "Sand()12345678", -50},
  };
  for (const auto& f : faelle) {
    speicherleeren();
    Lesekontext k = zeikontext(f.version);
    k.magie = f.magie;
    // Set directly, in place of the style record that would come before the polygon in a file.
    Zeichenlinienstil = f.stil;
    EXPECT_TRUE(einlesen(fsatz(f.name, std::string(f.magie) == "ZEI.01"), k));
    ASSERT_EQ(Objektanzahl, 1);
    const Tpolygondaten& p = polygonsatz(1);
    EXPECT_EQ(p.schraffur, f.erwartet) << f.name;
    EXPECT_EQ(p.linienart, f.erwartetstil);
    EXPECT_EQ(p.textur, 0);
    EXPECT_EQ(p.farbe2, 0x55);
    EXPECT_EQ(Zeichenlinienstil, f.stil);  // for this object only
  }
  // A coordinate that is not a number drops f and its markers.
  speicherleeren();
  Lesekontext k = zeikontext();
  k.polygonmarker = {1, 2};
  EXPECT_TRUE(einlesen(satz({tag('f'), [](Dateischreiber& s) { s.u16(1); }, f64s({std::nan(""), 0}),
                             [](Dateischreiber& s) { s.text(""); }, bytes({0, 0, 0, 0, 0, 0, 0, 0, 0}), ende()}),
                       k));
  EXPECT_EQ(Objektanzahl, 0);
}

TEST_F(Objektsaetze, ZweifarbigePolygoneUndBoegen) {
  Objektfuellfarbe = 0xCAFE;
  // The switch matters for the polygon only: it takes the second colour when the switch is 1 and
  // gets 0 otherwise. The arc takes the colour in both rounds.
  for (uint8_t flag : {0, 1}) {
    speicherleeren();
    fuellschalter = flag;
    Lesekontext k = zeikontext();
    EXPECT_TRUE(einlesen(satz({tag('F'), [](Dateischreiber& s) { s.u16(2); }, f64s({0, 0, 1, 1}), bytes({0}),
                               ende(), tag('B'), f64s({0, 0, 2, 1}), [](Dateischreiber& s) {
                                 s.f32(0);
                                 s.f32(90);
                                 s.f32(0);
                               },
                               bytes({0}), ende()}),
                         k));
    ASSERT_EQ(Objektanzahl, 2);
    EXPECT_EQ(polygonsatz(1).farbe2, flag ? 0xCAFE : 0);
    EXPECT_EQ(bogensatz(2).farbe2, 0xCAFE);
  }
  fuellschalter = 0;
}

TEST_F(Objektsaetze, VerlaufsCodesUndTransparenz) {
  struct {
    // Code 157 occurs with and without a second count in versions 3 and 11, so the version alone
    // does not tell the reader which layout it has.
    uint8_t code;
    uint16_t version;
    bool zweiteanzahl;
  } faelle[] = {{57, 11, true}, {157, 11, false}, {157, 11, true}, {157, 3, false},
                {157, 3, true},  {3, 3, false},    {107, 4, true}};
  for (const auto& f : faelle) {
    speicherleeren();
    Objektfuellfarbe = 0x99;
    Lesekontext k = zeikontext(f.version);
    Dateischreiber s;
    s.byte('V');
    s.u16(4);
    s.byte(f.code);
    // When present it stands between the code and the two colours, so misjudging it would shift
    // everything behind it by two bytes.
    if (f.zweiteanzahl) s.u16(2);
    s.i32(1);
    s.i32(2);
    for (double d : {0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0, 1.0}) s.f64(d);
    if (f.version >= 4) s.byte(33);
    s.satzende();
    EXPECT_TRUE(einlesen(s.daten(), k));
    ASSERT_EQ(Objektanzahl, 1) << int(f.code);
    const Tpolygondaten& p = polygonsatz(1);
    EXPECT_EQ(p.anzahl, 4);
    EXPECT_EQ(p.verlaufart, f.code);
    // A code 157 written before it carried the first count reads as one outline.
    EXPECT_EQ(p.anzahl2, f.zweiteanzahl ? 2 : f.code == 157 ? 4 : p.anzahl2) << int(f.code) << " " << f.version;
    EXPECT_EQ(Objektanzahl, 1);
    EXPECT_EQ(p.transparenz, f.version >= 4 ? 33 : 0);
    // The record has two colours of its own; reading them must not change the fill colour that
    // later objects use.
    EXPECT_EQ(Objektfuellfarbe, 0x99);
  }
}

TEST_F(Objektsaetze, BogenDerVersion3PrueftDasSatzende) {
  Lesekontext k = zeikontext(3);
  std::string d = satz({tag('B'), f64s({0, 0, 2, 1}), [](Dateischreiber& s) {
                          s.f32(0);
                          s.f32(90);
                          s.f32(0);
                        }});
  std::string gut = d + "{|}";
  EXPECT_TRUE(einlesen(gut, k));
  EXPECT_EQ(Objektanzahl, 1);
  int beschaedigt = 0;
  // The extra byte stands where the sentinel should begin. The record counts as damaged, and the
  // one entry in the store is still the arc from the good record.
  EXPECT_TRUE(einlesen(d + char(0) + "{|}", k, &beschaedigt));  // a transparency byte is not part of version 3
  EXPECT_EQ(beschaedigt, 1);
  EXPECT_EQ(Objektanzahl, 1);
}

// A dimension record up to the ten flags.
std::string esatz(uint8_t art, bool weitere) {
  // The geometry is fixed and all flags are 1, so a test can see which of them are taken over for
  // a given kind. weitere adds the three bytes that follow the ten flags in newer versions.
  Dateischreiber s;
  s.byte('e');
  for (double d : {0.0, 0.0, 10.0, 0.0, 0.0, 5.0, 10.0, 5.0}) s.f64(d);
  s.byte(art);
  s.f64(0);
  s.f64(0);
  s.text("");
  s.byte(0);
  s.byte(0);
  s.text("");
  s.f32(3.5f);
  s.byte(2);
  s.f32(2);
  s.byte(1);
  s.f32(1);
  s.f32(1);
  s.f32(1);
  s.text("");
  s.text("");
  s.f32(2);
  for (int n = 0; n < 10; ++n) s.byte(1);
  if (weitere) {
    s.byte(1);
    s.byte(1);
    s.byte(1);
  }
  s.satzende();
  return s.daten();
}

TEST_F(Objektsaetze, BemassungenUndIhreVorsaetze) {
  // Version 7 ends after the ten flags.
  Lesekontext k7 = zeikontext(7);
  EXPECT_TRUE(einlesen(esatz(bemStrecke, false), k7));
  ASSERT_EQ(Objektanzahl, 1);
  // The record has no byte for these two fields in version 7, so they must be 0 and not be taken
  // from what follows.
  EXPECT_EQ(bemassungssatz(1).keinenullen, 0);
  EXPECT_EQ(bemassungssatz(1).darstellungsflag, 0);
  // The font name in the record is empty, and the dimension falls back to Arial.
  EXPECT_EQ(bemassungssatz(1).schriftart, "Arial");
  EXPECT_EQ(bemassungssatz(1).gefuellt, 1);

  // ü texts go to the next dimension only; 8 to levels only.
  speicherleeren();
  Lesekontext k = zeikontext();
  std::string d = satz({tag(0xFC), [](Dateischreiber& s) {
                          s.text("ca.");
                          s.text("m");
                        },
                        ende(), tag('8'), bytes({1}), ende()});
  // Three dimensions of different kinds follow one set of preceding records. The first has to use
  // them up, so the second must show no trace of them.
  d += esatz(bemKote, true) + esatz(bemHorizontal, true) + esatz(bemStrecke, true);
  EXPECT_TRUE(einlesen(d, k));
  ASSERT_EQ(Objektanzahl, 3);
  EXPECT_EQ(bemassungssatz(1).vortext, "ca.");
  EXPECT_EQ(bemassungssatz(1).nachtext, "m");
  EXPECT_EQ(bemassungssatz(1).bezugsmodus, 1);
  EXPECT_EQ(bemassungssatz(1).darstellungsflag, 1);
  EXPECT_EQ(bemassungssatz(2).vortext, "");
  EXPECT_EQ(bemassungssatz(2).bezugsmodus, 0);
  // The record carries the same flag bytes as its neighbours, but the horizontal dimension does
  // not take this one over; the level and the distance do.
  EXPECT_EQ(bemassungssatz(2).darstellungsflag, 0);
  EXPECT_EQ(bemassungssatz(3).darstellungsflag, 1);  // a distance shown with its stored text
  EXPECT_EQ(Massdarstellungflag, 0);

  // 6 of an older writer: no symbol size.
  speicherleeren();
  Lesekontext k6 = zeikontext();
  // This record ends after the reference size and the font style. The symbol size it lacks becomes
  // 4.
  EXPECT_TRUE(einlesen(satz({tag('6'), f64s({100}), bytes({16}), ende()}) + esatz(bemKote, true), k6));
  ASSERT_EQ(Objektanzahl, 1);
  EXPECT_EQ(bemassungssatz(1).symbolgroesse, 4.0);
  EXPECT_EQ(bemassungssatz(1).bezugsgroesse, 100);
  EXPECT_EQ(bemassungssatz(1).schriftstil, 16);
}

TEST_F(Objektsaetze, TexteNachVersion) {
  for (uint16_t v : {4, 5}) {
    speicherleeren();
    Lesekontext k = zeikontext(v);
    k.texthintergrund = 0x10;
    // The third value arrives as the text's benutzer field. Style and background come from the
    // context because the D record does not hold them.
    k.textstil = {1, 2, 3, 0};
    Dateischreiber s;
    s.byte('D');
    s.f64(1);
    s.f64(2);
    s.f32(3);
    s.f32(40);
    s.f32(0);
    s.byte(0);
    s.byte(1);
    s.text("Arial");
    s.text("Hallo");
    s.text("01234");
    s.satzende();
    EXPECT_TRUE(einlesen(s.daten(), k));
    ASSERT_EQ(Objektanzahl, 1);
    // The file holds alignment 0. From version 5 on it is used, before that the reader sets 4
    // whatever the byte says.
    EXPECT_EQ(textsatz(1).ausrichtung, v < 5 ? 4 : 0);
    EXPECT_EQ(textsatz(1).hintergrundfarbe, 0x10);
    EXPECT_EQ(textsatz(1).benutzer, 3);
    EXPECT_EQ(textsatz(1).farbe, Zeichenfarbe);
  }
  // The single-line text of older files: alignment 4, frame as measured.
  speicherleeren();
  Lesekontext k = zeikontext(2);
  Dateischreiber s;
  s.byte('T');
  s.f64(1);
  s.f64(2);
  s.f32(2.5f);
  // A frame width that must not be used: the expected width is measured from the text at the end.
  s.f32(999);
  s.f32(10.4f);
  s.nullen(6);
  s.text("Hallo");
  s.text("Arial");
  s.satzende();
  EXPECT_TRUE(einlesen(s.daten(), k));
  ASSERT_EQ(Objektanzahl, 1);
  EXPECT_EQ(textsatz(1).ausrichtung, 4);
  EXPECT_EQ(textsatz(1).formate[1], "00000");
  Textzeilen[1] = "Hallo";
  Textformate[1] = "00000";
  // Measures the same line again through the global buffer, as the reader's result depends on the
  // installed font and cannot be written down as a number.
  const int32_t w = kv::core::textzeilenbreite(nullptr, 1, "Arial", 345, 100);
  EXPECT_GT(w, 0);
  EXPECT_EQ(textsatz(1).rahmenbreite, float(std::nearbyint(w / 100.0)));
}

TEST_F(Objektsaetze, GruppenklammernZaehlen) {
  Lesekontext k = zeikontext();
  const std::string g = satz({tag('G'), f64s({0, 0, 1, 1}), [](Dateischreiber& s) { s.text(""); }, ende()});
  const std::string y = satz({tag('Y'), ende()});
  // The first Y finds no group, G opens one, the next Y closes it and the last finds none again.
  // Two entries remain, the start and the end.
  EXPECT_TRUE(einlesen(y + g + y + y, k));
  EXPECT_EQ(Objektanzahl, 2);  // the first and last Y have no open group
  EXPECT_EQ(k.offenegruppen, 0);
  EXPECT_EQ(neuerGruppenname, "unbenannte Gruppe");

  Lesekontext a11 = zeikontext();
  a11.a11 = true;
  // The tag is passed separately, so the data must start behind it. With a11 set the G is not an
  // object tag at all, and the answer is false.
  Dateileser l(g.substr(1));
  EXPECT_FALSE(kv::files::objektsatzlesen('G', l, a11));
}

// The layout grows with the version: from 3 on one more byte precedes the sentinel, and from 6 on
// a fill flag with a sentinel of its own follows. A current picture therefore ends in two
// sentinels with one byte between them.
std::string bildsatz(uint16_t version, bool fuell, std::string png) {
  Dateischreiber s;
  s.byte('I');
  for (double d : {0.0, 0.0, 4.0, 3.0}) s.f64(d);
  s.i32(int32_t(png.size()));
  s.bytes(png);
  if (version >= 3) s.byte(0);
  s.satzende();
  if (version >= 6) {
    s.byte(fuell ? 1 : 0);
    s.satzende();
  }
  return s.daten();
}

std::string pngtext(const kv::platform::Image& b) {
  std::vector<uint8_t> p = kv::platform::pngEncode(b, 1);
  return std::string(p.begin(), p.end());
}

TEST_F(Objektsaetze, BitmapsNachVersion) {
  const std::string png = pngtext(testbild(2, 2, 5));
  struct {
    uint16_t version;
    bool fuell;
    uint8_t art;
  } faelle[] = {{2, false, artBitmap}, {5, true, artBitmap}, {6, true, artFuellung}, {6, false, artBitmap}};
  // In version 5 the wish for a fill is not in the bytes, so the entry is an ordinary bitmap; from
  // version 6 the flag decides.
  for (const auto& f : faelle) {
    speicherleeren();
    Lesekontext k = zeikontext(f.version);
    EXPECT_TRUE(einlesen(bildsatz(f.version, f.fuell, png), k));
    ASSERT_EQ(Objektanzahl, 1);
    EXPECT_EQ(Objektart[1], f.art);
    EXPECT_EQ(bitmapsatz(1).y2, 0);  // P2 level with P1
    EXPECT_EQ(bitmapsatz(1).x3, 0);
  }
  // Old uncompressed rows, bottom row first.
  speicherleeren();
  Lesekontext k = zeikontext(1);
  Dateischreiber s;
  s.byte('i');
  for (double d : {0.0, 0.0, 4.0, 3.0}) s.f64(d);
  s.u16(1);
  s.u16(2);
  // One pixel wide and two rows high, three bytes each. The first row in the file is the lower
  // one, so 01 02 03 ends up at y = 1.
  s.bytes(std::string("\x01\x02\x03\x04\x05\x06", 6));
  s.satzende();
  EXPECT_TRUE(einlesen(s.daten(), k));
  ASSERT_EQ(Objektanzahl, 1);
  kv::platform::Image b;
  uint8_t m;
  holebitmapbild(1, b, m);
  EXPECT_EQ(b.pixel(0, 1), 0x010203u);
  EXPECT_EQ(b.pixel(0, 0), 0x040506u);
}

TEST_F(Objektsaetze, MaskeNurFuerDieBitmapDirektDavor) {
  // Bitmap, mask: set. Bitmap, damaged bitmap, mask: the older bitmap keeps no mask.
  bauen("Bitmapmaske");
  const std::string mitmaske = schreiben();
  const size_t u = mitmaske.find(char(0xDC));
  ASSERT_NE(u, std::string::npos);
  // From the tag to the end, so the mask record can be placed behind other pictures.
  const std::string maske = mitmaske.substr(u);

  speicherleeren();
  const std::string png = pngtext(testbild(2, 2, 5));
  std::string kaputt = bildsatz(11, false, png);
  // The record ends in sentinel, flag and sentinel, 3 + 1 + 3 bytes. The fifth byte from the end
  // is thus the closing brace of the first sentinel.
  kaputt[kaputt.size() - 5] = 'X';  // the first sentinel is wrong
  Lesekontext k = zeikontext();
  int beschaedigt = 0;
  // Cutting four bytes removes the flag and the intact second sentinel, so the mask directly
  // follows the broken picture. It must not go to the good picture further ahead.
  EXPECT_TRUE(einlesen(bildsatz(11, false, png) + kaputt.substr(0, kaputt.size() - 4) + maske, k, &beschaedigt));
  EXPECT_GE(beschaedigt, 1);
  ASSERT_EQ(Objektanzahl, 1);
  EXPECT_EQ(bitmapsatz(1).hatmaske, 0);
}

TEST_F(Objektsaetze, JedesMetafileOeffnetEinenUndoschritt) {
  bauen("Metafile");
  const std::string eins = schreiben();
  speicherleeren();
  const int8_t vorher = Undoschritt;
  Lesekontext k = zeikontext();
  // Three records raise the step from 1 to 4, and the last entry carries the last step.
  EXPECT_TRUE(einlesen(eins + eins + eins, k));
  ASSERT_EQ(Objektanzahl, 3);
  EXPECT_EQ(Undoschritt, vorher + 3);
  EXPECT_EQ(Erstellstufe[3], Undoschritt);
  // Bytes that are no metafile make the record damaged.
  speicherleeren();
  Lesekontext k2 = zeikontext();
  int beschaedigt = 0;
  // The length of 4 is correct and the bytes are there, so it is the content that is rejected. The
  // record is damaged and opens no entry.
  EXPECT_TRUE(einlesen(satz({tag('J'), f64s({0, 0, 1, 1}), [](Dateischreiber& s) {
                               s.i32(4);
                               s.bytes("abcd");
                             },
                             ende()}),
                       k2, &beschaedigt));
  EXPECT_EQ(beschaedigt, 1);
  EXPECT_EQ(Objektanzahl, 0);
}

TEST_F(Objektsaetze, SchreiberZustandssaetzeNurBeiAenderung) {
  linieanlegen(5, 0, 0, 0, 1, 1, 0);
  Erstellstufe[1] = 1;
  linieanlegen(5, 0, 2, 2, 3, 3, 0);
  Erstellstufe[2] = 1;
  liniensatz(2).linienart = 150;
  linieanlegen(5, 0, 2, 2, 3, 3, 0);
  Erstellstufe[3] = 2;  // undone: not written
  const std::string b = schreiben();
  Dateileser l(b);
  std::string tags;
  // C - H E P S L ... s L: count the state tags.
  EXPECT_EQ(b.substr(0, 1), "C");
  // Counts bytes, not records: the same value inside a coordinate or colour would be counted too.
  // Other numbers in this test may therefore change the result.
  EXPECT_EQ(std::count(b.begin(), b.end(), 'L'), 2);
  EXPECT_NE(b.find('s'), std::string::npos);  // style 150 needs the i16 record
  EXPECT_EQ(std::count(b.begin(), b.end(), 'P'), 1);

  // Restricted mode: only the active layer, and no H record.
  speicherleeren();
  // A new line takes the layer that is active when it is created. One line lands on layer 2 and
  // one on layer 1, and layer 1 is active while writing, so just the second is written.
  aktuellesPlanteil = 2;
  linieanlegen(5, 0, 0, 0, 1, 1, 0);
  Erstellstufe[1] = 1;
  aktuellesPlanteil = 1;
  linieanlegen(5, 0, 0, 0, 1, 1, 0);
  Erstellstufe[2] = 1;
  Dateischreiber s;
  Schreibkontext k;
  k.nurplanteil = true;
  for (int32_t i = 1; i <= 2; ++i) kv::files::objektsatzschreiben(i, s, k);
  EXPECT_EQ(s.daten().find('H'), std::string::npos);
  EXPECT_EQ(std::count(s.daten().begin(), s.daten().end(), 'L'), 1);
}

// ------------------------------------------------------------ hostile bodies

TEST_F(Objektsaetze, AbgeschnitteneSaetzeLassenNichtsAn) {
  // Each record is cut at successive lengths and read into an empty store. No cut may leave a
  // half-built object behind.
  for (const Fall& fall : faelle()) {
    const std::string name = fall.name;
    // These cases write more than one object, and a cut behind the first one would rightly leave
    // it in the store.
    if (name == "Gruppe" || name == "Wandlinien" || name == "Texte" || name == "Bitmaps") continue;
    SCOPED_TRACE(name);
    speicherleeren();
    fall.bauen();
    for (int32_t i = 1; i <= Objektanzahl; ++i) Erstellstufe[i] = Undoschritt;
    const std::string bytes = schreiben();
    // Runs from the empty input to the length minus two; with 10 bytes that is 0 to 8.
    for (size_t n = 0; n + 1 < bytes.size(); ++n) {
      speicherleeren();
      Lesekontext k = zeikontext();
      einlesen(bytes.substr(0, n), k);
      // A mask cut off leaves its bitmap.
      const size_t maske = bytes.find(std::string("{|}\0{|}\xDC", 8));
      // The pattern covers both sentinels of the picture and the mask's tag, 3 + 1 + 3 + 1 bytes.
      // At a cut of maske + 7 the picture is complete and remains as one entry; with anything
      // shorter there is none.
      const int32_t erwartet = (name == "Bitmapmaske" && n >= maske + 7) ? 1 : 0;
      ASSERT_EQ(Objektanzahl, erwartet) << "cut at " << n;
    }
  }
}

TEST_F(Objektsaetze, LuegendeAnzahlenWerfenDateiende) {
  // Each body promises far more than it holds, or a negative length. The 65535 points, for
  // instance, would need over a million bytes where 16 follow.
  const std::vector<std::string> bodies = {
      satz({[](Dateischreiber& s) { s.u16(65535); }, f64s({1, 2})}),                       // F: points
      satz({f64s({0, 0, 1, 1}), [](Dateischreiber& s) { s.i32(0x7FFFFFFF); }}),             // I: PNG bytes
      satz({f64s({0, 0, 1, 1}), [](Dateischreiber& s) { s.i32(-5); }}),                     // J: negative
      satz({f64s({0, 0, 1, 1}), [](Dateischreiber& s) { s.u16(10000); s.u16(60000); }}),  // i: rows
      satz({[](Dateischreiber& s) {
        s.i32(100);
        s.bytes("BM");
        s.u32(0xFFFFFFF0u);
      }}),  // Ü: BMP length
  };
  // In the same order as the bodies above, since the index pairs them.
  const char tags[] = {'F', 'I', 'J', 'i', char(0xDC)};
  for (size_t n = 0; n < bodies.size(); ++n) {
    speicherleeren();
    Lesekontext k = zeikontext();
    k.letztesbild = 0;
    Dateileser l(bodies[n]);
    EXPECT_THROW(kv::files::objektsatzlesen(tags[n], l, k), Dateiende) << n;
    // Also when the reader throws, the position is back at the start of the body and the store is
    // unchanged.
    EXPECT_EQ(l.position(), 0u);
    EXPECT_EQ(Objektanzahl, 0);
  }
  // A row longer than the format's row buffer is a damaged record.
  speicherleeren();
  Lesekontext k = zeikontext();
  const std::string breit = satz({f64s({0, 0, 1, 1}), [](Dateischreiber& s) { s.u16(20000); s.u16(1); }});
  Dateileser l(breit);
  // A row here would take 20000 * 3 = 60000 bytes. That is reported as damage and not as the end
  // of the data, although the rows are missing too, so the width is checked first.
  EXPECT_TRUE(kv::files::objektsatzlesen('i', l, k));
  EXPECT_TRUE(k.beschaedigt);
}

}  // namespace
