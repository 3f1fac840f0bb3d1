// Object records of the drawing file: dispatch, the prefix records, the
// writer's state records, and the records of lines, curves and closed shapes.
#include "files/objektsaetze.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/schraffurnamen.h"
#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/verlauf.h"
#include "files/objektsaetze_intern.h"
#include "files/zeichnungsdatei.h"

namespace kv::files {

using namespace kv::core;
using namespace kv::global;

namespace intern {

// While an object of this type lives, zoom is 1 and the origin is 0, so the adders work on the
// file's coordinates without the view's zoom and offset. The readers create it only after the
// record is closed, just before the adder runs.
Weltkoordinaten::Weltkoordinaten() : zoom_(Zoomfaktor), x_(Bildursprungx), y_(Bildursprungy), z_(Bildursprungz) {
  Zoomfaktor = 1;
  Bildursprungx = 0;
  Bildursprungy = 0;
  Bildursprungz = 0;
}

// Gives the view back on every way out of the reader, early returns and exceptions included.
Weltkoordinaten::~Weltkoordinaten() {
  Zoomfaktor = zoom_;
  Bildursprungx = x_;
  Bildursprungy = y_;
  Bildursprungz = z_;
}

// Finds out whether an adder made an entry by comparing Objektanzahl with the count taken before
// the call. An unchanged count gives 0, and the callers must then set no attributes. Otherwise the
// last entry is stamped with the current undo step and reported in kontext.angelegt.
int32_t Satz::angelegt(int32_t vorher) {
  if (Objektanzahl <= vorher) return 0;
  const int32_t i = Objektanzahl;
  setzeerstellstempel(i, Undoschritt);
  setzesicherungsstempel(i, 0);
  kontext.angelegt = i;
  return i;
}

bool istzei(const Lesekontext& k) { return k.magie == "ZEI.01"; }
// Decides whether a transparency byte follows in line-like curves, polygons, splines and arcs. The
// gradient record does not use this test but looks at the version alone.
bool mittransparenz(const Lesekontext& k) { return k.version >= 4 || k.kw100; }

}  // namespace intern

using intern::Satz;

namespace {

// ---------------------------------------------------------------- reading

// The line records the reader takes: every line with finite end points. The
// writer writes every line of the drawing, also those far out (a site plan in
// survey coordinates), so that what was saved is what opens again.
bool imlinienbereich(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// Reads a point count and the points into the point buffer; points beyond
// the buffer are read and dropped. Returns the count kept.
int32_t punktelesen(Satz& satz, bool* keinezahl = nullptr) {
  Dateileser& l = satz.leser;
  // A point takes 16 bytes, two f64 values.
  const size_t n = satz.anzahl(l.u16(), 16);
  const size_t behalten = std::min<size_t>(n, Punktpuffergroesse);
  // The buffer is filled from index 1. The loop runs over all n points, also those that are not
  // kept, because the fields after the list would otherwise be read from the wrong position.
  for (size_t k = 1; k <= n; ++k) {
    const double x = l.f64(), y = l.f64();
    // Looks for NaN only, and also in points that are dropped; an infinite coordinate does not set
    // the mark.
    if (keinezahl && (std::isnan(x) || std::isnan(y))) *keinezahl = true;
    if (k <= behalten) {
      Punktx[k] = x;
      Punkty[k] = y;
    }
  }
  return int32_t(behalten);
}

// A point list of the full buffer's length: the adders take one point less
// (room for a closing point), but a list of that length is what the store
// holds and the writer wrote; it comes back whole, as read.
void volleliste(int32_t i, int32_t n) {
  // Acts only on counts above Punktlistenmaximum; shorter lists are left as the adder stored them.
  if (n > Punktlistenmaximum && n <= Punktpuffergroesse) setzepolygonpunkte(i, n);
}

// Area attributes of k, f, a, b.
struct Flaeche {
  std::string schraffur;
  uint8_t rand = 0;
  int32_t randfarbe = 0;
  uint16_t textur = 0;
  uint8_t skalierung = 0;
};

std::string schraffurmitkennung(std::string name) {
  // A name without "()" gets "()" and Schraffurkennung appended, so "Name" becomes "Name()"
  // followed by the mark. An empty name stays empty, since that means no hatch.
  if (!name.empty() && name.find("()") == std::string::npos) name += "()" + Schraffurkennung;
  return name;
}

// Reads the hatch name, border switch and border colour, and for "ZEI.01" files also texture and
// scaling. flaecheschreiben writes the same order, so both have to change together. With
// erstbereinigen the name is cleaned before the mark is appended, otherwise after it; only the
// Bezier reader asks for the first.
Flaeche flaechelesen(Satz& satz, bool erstbereinigen) {
  Dateileser& l = satz.leser;
  Flaeche f;
  f.schraffur = l.text();
  if (erstbereinigen) {
    if (!f.schraffur.empty()) core::clrschraffurbezeichnung(f.schraffur);
    f.schraffur = schraffurmitkennung(f.schraffur);
  } else {
    f.schraffur = schraffurmitkennung(f.schraffur);
    core::clrschraffurbezeichnung(f.schraffur);
  }
  f.rand = l.byte();
  f.randfarbe = l.i32();
  if (intern::istzei(satz.kontext)) {
    f.textur = l.u16();
    f.skalierung = l.byte();
    // A number beyond the file's textures becomes 0, which hatflaeche counts as no texture.
    if (f.textur > satz.kontext.texturanzahl) f.textur = 0;
  }
  return f;
}

// Old files: a filled style of -99..-1 carries no hatch; -100 and below
// stand for the style 100 higher (for this object only: the caller holds a
// Merker of Zeichenlinienstil).
void altenstilanwenden(const Lesekontext& k, Flaeche& f, std::optional<intern::Merker<int16_t>>& stil) {
  // Applies only below version 9 and without kw100; in other files a negative style is left as it
  // is. Style -5 clears the hatch and stays -5, while style -103 keeps the hatch and becomes -3.
  if (k.version >= 9 || k.kw100) return;
  if (Zeichenlinienstil >= -99 && Zeichenlinienstil <= -1) {
    f.schraffur.clear();
  } else if (Zeichenlinienstil <= -100) {
    // The old style has to be saved before the next line changes it. The optional belongs to the
    // caller, so the changed style lasts until the object has been added.
    stil.emplace(Zeichenlinienstil);
    Zeichenlinienstil = int16_t(Zeichenlinienstil + 100);
  }
}

// Reads the five line tags, of which only '3' carries a height after each point. The tag then
// decides the kind of object and whether the marker pair applies.
void linielesen(uint8_t tag, Satz& satz) {
  Dateileser& l = satz.leser;
  const bool hoehen = tag == '3';
  double x1 = l.f64(), y1 = l.f64(), z1 = 0;
  if (hoehen) z1 = l.f64();
  double x2 = l.f64(), y2 = l.f64(), z2 = 0;
  if (hoehen) z2 = l.f64();
  // Closing comes before anything is added, so a record that is refused here leaves the drawing
  // unchanged. The other shape readers keep the same order.
  if (!satz.schliessen()) return;
  if (!imlinienbereich(x1, y1) || !imlinienbereich(x2, y2)) {
    // The record was read completely, so only this line is lost and counted; reading goes on with
    // the next record.
    ++ladebericht().ungueltig;
    return;
  }

  intern::Weltkoordinaten welt;
  const int32_t vorher = Objektanzahl;
  if (hoehen)
    linie3danlegen(Zeichenfarbe, x1, y1, z1, x2, y2, z2);
  else
    linieanlegen(Zeichenfarbe, Objektfuellfarbe, x1, y1, x2, y2, fuellschalter);
  const int32_t i = satz.angelegt(vorher);
  if (i == 0) return;
  switch (tag) {
    // R, W and O get their kind from the tag and take no markers. For the other tags the pair from
    // the last 'q' record is set.
    case 'R': setzeobjektart(i, artLinie); break;
    case 'W': setzeobjektart(i, artWandumriss); break;
    case 'O': setzeobjektart(i, artWandlinie); break;
    case '3': {
      // The record carries no second colour: the line takes the current pair.
      tliniendaten& s = liniensatz(i);
      s.farbe2 = Objektfuellfarbe;
      s.zweifarbig = fuellschalter;
      setzemarker(i, satz.kontext.linienmarker[0], satz.kontext.linienmarker[1]);
      break;
    }
    default: setzemarker(i, satz.kontext.linienmarker[0], satz.kontext.linienmarker[1]); break;
  }
}

// Reads 'K' and 'k', which share the eight coordinates. The area attributes of 'k' stand between
// the coordinates and the transparency byte.
void bezierlesen(uint8_t tag, Satz& satz) {
  Dateileser& l = satz.leser;
  double p[8];
  for (double& v : p) v = l.f64();
  Flaeche f;
  const bool flaeche = tag == 'k';
  if (flaeche) f = flaechelesen(satz, true);
  uint8_t transparenz = intern::mittransparenz(satz.kontext) ? l.byte() : 0;
  if (!satz.schliessen()) return;

  std::optional<intern::Merker<int16_t>> stil;
  // Must stand before the adder call, which runs under the current Zeichenlinienstil, and after
  // closing, so that a refused record does not touch the style.
  if (flaeche) altenstilanwenden(satz.kontext, f, stil);
  intern::Weltkoordinaten welt;
  const int32_t vorher = Objektanzahl;
  // File order A, B, C, D is the store's p1, p4, p2, p3.
  bezieranlegen(Zeichenfarbe, Objektfuellfarbe, p[0], p[1], p[4], p[5], p[6], p[7], p[2], p[3], fuellschalter);
  const int32_t i = satz.angelegt(vorher);
  if (i == 0) return;
  const Lesekontext& k = satz.kontext;
  if (flaeche) {
    setzeschraffur(i, f.schraffur);
    setzeschraffurdrehung(i, k.schraffurdrehung);
    setzerand(i, f.rand);
    setzerandfarbe(i, f.randfarbe);
    setzetransparenz(i, transparenz);
    setzetextur(i, int16_t(f.textur), k.texturdrehung, f.skalierung);
  } else {
    // Hatch, border and texture are set to none explicitly, so that a plain curve does not depend
    // on what the adder put there.
    setzeschraffur(i, "");
    setzeschraffurdrehung(i, k.schraffurdrehung);
    setzerand(i, 0);
    setzetextur(i, 0, 0, 0);
    // The second colour is the border colour: a two-coloured curve keeps the current one.
    setzerandfarbe(i, fuellschalter == 1 ? Objektfuellfarbe : 0);
    setzetransparenz(i, transparenz);
  }
}

// Reads 'F' and 'f'. The points go through the global buffer Punktx and Punkty, from which the
// adder takes Punktanzahl of them, so no other reader may run in between.
void polygonlesen(uint8_t tag, Satz& satz) {
  Dateileser& l = satz.leser;
  const bool flaeche = tag == 'f';
  bool keinezahl = false;
  const int32_t n = punktelesen(satz, flaeche ? &keinezahl : nullptr);
  Flaeche f;
  if (flaeche) f = flaechelesen(satz, false);
  const uint8_t transparenz = intern::mittransparenz(satz.kontext) ? l.byte() : 0;
  if (!satz.schliessen()) return;
  // One NaN among the points discards the whole area. The test follows closing, so the reader
  // already stands behind the record.
  if (keinezahl) {
    ++ladebericht().ungueltig;
    return;
  }

  const Lesekontext& k = satz.kontext;
  std::optional<intern::Merker<int16_t>> stil;
  if (flaeche) altenstilanwenden(k, f, stil);
  intern::Weltkoordinaten welt;
  const int32_t vorher = Objektanzahl;
  Punktanzahl = uint16_t(n);
  polygonanlegen(Zeichenfarbe, fuellschalter);
  const int32_t i = satz.angelegt(vorher);
  if (i == 0) return;
  volleliste(i, n);
  Tpolygondaten& s = polygonsatz(i);
  // The pair comes from the last '%' record and holds for every following polygon and spline until
  // another '%' changes it.
  s.kennwert = k.wandhintergrund;
  s.kennbyte = k.wandschalter;
  // For 'F' this colour stays. For 'f' the border colour from the record replaces it a few lines
  // below.
  if (fuellschalter == 1) setzerandfarbe(i, Objektfuellfarbe);
  if (flaeche) {
    setzeschraffur(i, f.schraffur);
    setzeschraffurdrehung(i, k.schraffurdrehung);
    setzerand(i, f.rand);
    setzerandfarbe(i, f.randfarbe);
    setzetextur(i, int16_t(f.textur), k.texturdrehung, f.skalierung);
  } else {
    setzeschraffur(i, "");
    setzeschraffurdrehung(i, k.schraffurdrehung);
    setzerand(i, 0);
    setzetextur(i, 0, 0, 0);
  }
  setzetransparenz(i, transparenz);
  setzemarker(i, k.polygonmarker[0], k.polygonmarker[1]);
}

void splinelesen(uint8_t tag, Satz& satz) {
  Dateileser& l = satz.leser;
  const bool flaeche = tag == 'a';
  const int32_t n = punktelesen(satz);
  Flaeche f;
  if (flaeche) f = flaechelesen(satz, false);
  const uint8_t transparenz = intern::mittransparenz(satz.kontext) ? l.byte() : 0;
  // The definition byte exists from version 7 on and comes last, after the transparency; older
  // files get 0.
  const uint8_t definition = satz.kontext.version >= 7 ? l.byte() : 0;
  if (!satz.schliessen()) return;
  // Fewer than three points make no spline. The record is already closed, so it is passed over
  // without an entry and without being counted as invalid.
  if (n < 3) return;

  const Lesekontext& k = satz.kontext;
  std::optional<intern::Merker<int16_t>> stil;
  if (flaeche) altenstilanwenden(k, f, stil);
  intern::Weltkoordinaten welt;
  const int32_t vorher = Objektanzahl;
  Punktanzahl = uint16_t(n);
  if (flaeche)
    splineanlegenerweitert(Zeichenfarbe, definition, f.rand, fuellschalter == 1 ? Objektfuellfarbe : f.randfarbe,
                           int16_t(f.textur), f.skalierung, k.texturdrehung, f.schraffur, k.schraffurdrehung,
                           transparenz, fuellschalter);
  else
    splineanlegenerweitert(Zeichenfarbe, definition, 0, fuellschalter == 1 ? Objektfuellfarbe : 0, 0, 0, 0, "",
                           k.schraffurdrehung, transparenz, fuellschalter);
  // The adder has used the count; clearing it keeps it from reaching a later command that works
  // with the same buffer.
  Punktanzahl = 0;
  const int32_t i = satz.angelegt(vorher);
  if (i == 0) return;
  volleliste(i, n);
  Tpolygondaten& s = polygonsatz(i);
  s.kennwert = k.wandhintergrund;
  s.kennbyte = k.wandschalter;
  if (!f.schraffur.empty()) setzeschraffur(i, f.schraffur);  // lists the hatch name
}

// Reads 'B' and 'b': centre and radii as f64, then the two angles and the rotation as f32. With
// fuellschalter 0 the area form takes the border colour from the record, otherwise the current
// second colour.
void bogenlesen(uint8_t tag, Satz& satz) {
  Dateileser& l = satz.leser;
  const bool flaeche = tag == 'b';
  const double mx = l.f64(), my = l.f64(), rx = l.f64(), ry = l.f64();
  const float start = l.f32(), ende = l.f32(), drehung = l.f32();
  Flaeche f;
  if (flaeche) f = flaechelesen(satz, false);
  const uint8_t transparenz = intern::mittransparenz(satz.kontext) ? l.byte() : 0;
  if (!satz.schliessen()) return;

  const Lesekontext& k = satz.kontext;
  std::optional<intern::Merker<int16_t>> stil;
  if (flaeche) altenstilanwenden(k, f, stil);
  intern::Weltkoordinaten welt;
  const int32_t vorher = Objektanzahl;
  if (flaeche)
    bogenanlegenerweitert(Zeichenfarbe, f.rand, mx, my, rx, ry, start, ende, drehung,
                          fuellschalter == 0 ? f.randfarbe : Objektfuellfarbe, int16_t(f.textur), f.skalierung,
                          k.texturdrehung, f.schraffur, k.schraffurdrehung, transparenz, fuellschalter);
  else
    bogenanlegenerweitert(Zeichenfarbe, 0, mx, my, rx, ry, start, ende, drehung, Objektfuellfarbe, 0, 0, 0, "",
                          k.schraffurdrehung, transparenz, fuellschalter);
  const int32_t i = satz.angelegt(vorher);
  if (i != 0 && !f.schraffur.empty()) setzeschraffur(i, f.schraffur);  // lists the hatch name
}

// Packed gradient codes whose record holds the first outline's count. verlaufschreiben uses the
// same test, and code 157 is handled beside it in both places.
bool zweiumrisscode(uint8_t t) { return t == 7 || t == 57 || t == 107; }

// Code 157 (two outlines, HLS the other way round) was written without the
// first outline's count, so that it came back as one outline. It is written
// with the count now; a record holds it when its sentinel follows the n
// points at the length with the count. An older record can never pass that
// test: two bytes after the start of its sentinel stands the sentinel's "}".
bool verlaufmitersteranzahl(Satz& satz, uint8_t t, uint16_t n) {
  if (zweiumrisscode(t)) return true;
  // Without sentinels in the file there is nothing to test, so code 157 is then read as having no
  // first count.
  if (t != 157 || !satz.kontext.satzenden) return false;
  Dateileser& l = satz.leser;
  const size_t hier = l.position();
  // Counted from behind the code byte: first count 2, two colours 4 each, the points, and the
  // transparency from version 4 on. With n = 4 in such a file this is 2 + 4 + 4 + 64 + 1 = 75, and
  // with the 3 bytes of the sentinel at least 78 must be left.
  const size_t laenge = 2 + 4 + 4 + size_t(n) * 16 + (satz.kontext.version >= 4 ? 1 : 0);
  if (l.rest() < laenge + 3) return false;
  l.setzen(hier + laenge);
  const bool ende = l.satzende();
  // The test only looks ahead. The position goes back whatever the answer, because verlauflesen
  // still has to read these bytes.
  l.setzen(hier);
  return ende;
}

// Reads the total count, the code, the first outline's count where there is one, both colours, the
// points and the transparency. The count comes before the colours, so its presence must be settled
// before anything further is read.
void verlauflesen(Satz& satz) {
  Dateileser& l = satz.leser;
  const uint16_t n = l.u16();
  const uint8_t t = l.byte();
  const bool mitm = verlaufmitersteranzahl(satz, t, n);
  const uint16_t m = mitm ? l.u16() : 0;
  const int32_t start = l.i32(), ende = l.i32();
  satz.anzahl(n, 16);
  const size_t behalten = std::min<size_t>(n, Punktpuffergroesse);
  for (size_t k = 1; k <= n; ++k) {
    const double x = l.f64(), y = l.f64();
    if (k <= behalten) {
      Punktx[k] = x;
      Punkty[k] = y;
    }
  }
  // The same version test stands in the length computed by verlaufmitersteranzahl; if one changes,
  // the other must follow.
  const uint8_t transparenz = satz.kontext.version >= 4 ? l.byte() : 0;
  if (!satz.schliessen()) return;

  intern::Weltkoordinaten welt;
  // The adder takes the first outline's count in Punktanzahl and the total in Punktanzahl2.
  if (mitm) {
    // The first count is limited to the points kept, so the first outline cannot be longer than
    // the whole list. With m = 10 and 8 points kept, both counts become 8.
    Punktanzahl = uint16_t(std::min<size_t>(m, behalten));
    Punktanzahl2 = uint16_t(behalten);
  } else {
    Punktanzahl = uint16_t(behalten);
    Punktanzahl2 = uint16_t(behalten);  // an older code 157 carries no first count
  }
  uint8_t art, hls, ggs;
  verlaufartentpacken(t, art, hls, ggs);
  const int32_t vorher = Objektanzahl;
  verlaufanlegen(art, start, ende, hls, ggs);
  // Reset so that the total does not carry over to a later use of the buffer.
  Punktanzahl2 = 0;
  const int32_t i = satz.angelegt(vorher);
  if (i != 0) setzetransparenz(i, transparenz);
}

// Prefix records: only the context changes.
bool vorsatzlesen(uint8_t tag, Satz& satz) {
  Dateileser& l = satz.leser;
  Lesekontext& k = satz.kontext;
  switch (tag) {
    case 'q': {
      // Both bytes are read before the pair is set. If the file ends between them, Dateiende
      // leaves the context with the old pair instead of half a new one.
      const uint8_t a = l.byte(), b = l.byte();
      k.linienmarker = {a, b};
      return true;
    }
    case '9': {
      const uint8_t a = l.byte(), b = l.byte();
      k.polygonmarker = {a, b};
      return true;
    }
    case 'w': k.schraffurdrehung = l.f32(); return true;
    case 'y': k.texturdrehung = l.i16(); return true;
    case '%': {
      const int32_t farbe = l.i32();
      const uint8_t schalter = l.byte();
      k.wandhintergrund = farbe;
      k.wandschalter = schalter;
      return true;
    }
    case 'd': {
      const int32_t farbe = l.i32();
      std::array<uint8_t, 4> stil;
      for (uint8_t& b : stil) b = l.byte();
      if (!satz.schliessen()) return true;
      k.texthintergrund = farbe;
      k.textstil = stil;
      return true;
    }
    case 0xFC: {  // ü
      // The two texts are held back in the same way, so they change together or not at all.
      std::string vor = l.text();
      std::string nach = l.text();
      k.vortext = std::move(vor);
      k.nachtext = std::move(nach);
      return true;
    }
    case '8': k.bezugsmodus = l.byte(); return true;
    case '7': k.masslinienstil = l.byte(); return true;
    case '#': {
      const int32_t farbe = l.i32();
      if (!satz.immerschliessen()) return true;
      k.massfarbe = farbe;
      return true;
    }
    case '6': {
      const double bezug = l.f64();
      const uint8_t stil = l.byte();
      k.bezugsgroesse = bezug;
      k.masstextstil = stil;
      // Older writers leave the symbol size out.
      const size_t vor = l.position();
      // The size counts as present only if 8 bytes are left and the value lies in 0.01 to 100.
      // Otherwise the bytes belong to what follows, the position goes back and the size is 4.0.
      // The negated form of the test also turns away NaN.
      double groesse = l.rest() >= 8 ? l.f64() : 0.0;
      if (!(groesse >= 0.01 && groesse <= 100)) {
        l.setzen(vor);
        groesse = 4.0;
      }
      k.kotensymbolgroesse = groesse;
      return true;
    }
    case 'l': {
      const uint8_t mass = l.byte(), hilfs = l.byte();
      if (!satz.schliessen()) return true;
      k.masslinienstift = mass;
      k.hilfslinienstift = hilfs;
      return true;
    }
    case 0xE4: {  // ä
      const uint8_t m = l.byte();
      if (!satz.schliessen()) return true;
      k.zeichenm = m;
      return true;
    }
    case 0xC4: k.platzmangelrechts = l.byte(); return true;  // Ä
    default: return false;
  }
}

// ---------------------------------------------------------------- writing

int32_t eigenefarbe(int32_t i, uint8_t art, const Schreibkontext& k, std::pair<int32_t, uint8_t>& paar) {
  paar = {k.objektfuellfarbe, 0};
  switch (art) {
    case artLinie:
    case artWandlinie:
    case artWandumriss: {
      const tliniendaten& s = liniensatz(i);
      paar = {s.farbe2, s.zweifarbig};
      return s.farbe;
    }
    case artBogen: {
      const tbogendaten& s = bogensatz(i);
      paar = {s.farbe2, s.zweifarbig};
      return s.farbe;
    }
    case artBezier: {
      const Tbezierdaten& s = beziersatz(i);
      paar = {s.farbe2, s.zweifarbig};
      return s.farbe;
    }
    case artPolygon:
    case artSpline:
    case artVerlauf: {
      const Tpolygondaten& s = polygonsatz(i);
      paar = {s.farbe2, s.zweifarbig};
      return s.farbe;
    }
    case artText:
    case artKommentar: return textsatz(i).farbe;
    case artBemassung: return bemassungssatz(i).farbe;
    // Kinds without a colour of their own repeat the last one written, so they cause no 'C' record
    // once a colour is in the file.
    default: return k.farbe.value_or(0);
  }
}

// The stored pen (negative = kept by the pen command); dimensions their line pen.
int8_t stiftvon(int32_t i, uint8_t art) {
  switch (art) {
    case artLinie:
    case artWandlinie:
    case artWandumriss: return liniensatz(i).stift;
    case artBogen: return bogensatz(i).stift;
    case artBezier: return beziersatz(i).stift;
    case artPolygon:
    case artSpline: return polygonsatz(i).stift;
    case artBemassung: return holeobjektstift(i);
    // Gradients, texts, pictures and groups report pen 1, so a 'P' record is written for them when
    // the last pen was another one. linienstilvon does the same for the style.
    default: return 1;
  }
}

int16_t linienstilvon(int32_t i, uint8_t art) {
  switch (art) {
    case artLinie:
    case artWandlinie:
    case artWandumriss: return liniensatz(i).linienart;
    case artBogen: return bogensatz(i).linienart;
    case artBezier: return beziersatz(i).linienart;
    case artPolygon:
    case artSpline: return polygonsatz(i).linienart;
    default: return 1;
  }
}

// Writes only the states that differ from the last ones written and notes them in k. The reader
// keeps a state until it is changed, so k must always match what is in the file; a record written
// without updating k would give later entries wrong attributes.
void zustandschreiben(int32_t i, uint8_t art, Dateischreiber& s, Schreibkontext& k) {
  const uint8_t merker = holedateimerker(i) != 0 ? 1 : 0;
  if (merker != k.dateimerker) {
    s.byte('N');
    s.byte(merker);
    k.dateimerker = merker;
  }
  std::pair<int32_t, uint8_t> paar;
  const int32_t farbe = eigenefarbe(i, art, k, paar);
  // k.farbe is empty until a colour has been written, so the first entry writes its colour
  // whatever the value, 0 included.
  if (k.farbe != farbe) {
    s.byte('C');
    s.i32(farbe);
    k.farbe = farbe;
  }
  // Remembered as the second colour for following entries that have none of their own.
  k.objektfuellfarbe = paar.first;
  if (k.zweitfarbe != paar) {
    s.byte('-');
    s.i32(paar.first);
    s.byte(paar.second);
    s.satzende();
    k.zweitfarbe = paar;
  }
  // An exported layer or sub-layer is written as layer 0, and the sub-layer becomes 0 only with
  // nurfolie. An entry on layer 5, sub-layer 2 is thus filed under 0 and 2 with nurplanteil, and
  // under 0 and 0 with nurfolie.
  const uint8_t ebene = (k.nurplanteil || k.nurfolie) ? 0 : holeebene(i);
  if (ebene != k.ebene) {
    s.byte('H');
    s.byte(ebene);
    k.ebene = ebene;
  }
  const uint8_t folie = k.nurfolie ? 0 : holeunterebene(i);
  if (folie != k.unterebene) {
    s.byte('E');
    s.byte(folie);
    k.unterebene = folie;
  }
  const int8_t stift = stiftvon(i, art);
  if (k.stift != stift) {
    s.byte('P');
    s.s8(stift);
    k.stift = stift;
  }
  const int16_t stil = linienstilvon(i, art);
  if (k.linienstil != stil) {
    // Styles from -127 to 127 take the one-byte form 'S', others the two-byte form 's'. So -103
    // goes out as 'S', while 200 and also -128 go out as 's'.
    if (stil > -128 && stil < 128) {
      s.byte('S');
      s.s8(int8_t(stil));
    } else {
      s.byte('s');
      s.i16(stil);
    }
    k.linienstil = stil;
  }
}

// Writes a marker prefix only when the pair differs from the last one written. The reader applies
// the last pair to each following shape, so a return to (0, 0) has to be written as well.
void markerschreiben(char tag, std::array<uint8_t, 2> wert, std::array<uint8_t, 2>& letzter, Dateischreiber& s) {
  if (wert == letzter) return;
  s.byte(uint8_t(tag));
  s.byte(wert[0]);
  s.byte(wert[1]);
  s.satzende();
  letzter = wert;
}

template <class Form>
bool hatflaeche(const Form& f) {
  // Chooses between the small tag with area attributes and the capital one without. A rotation
  // alone does not count, since it means nothing without a hatch or texture.
  return !f.schraffur.empty() || f.mitrand != 0 || f.textur != 0;
}

// w and y in front of an area-attribute record.
template <class Form>
void drehungenschreiben(const Form& f, Dateischreiber& s, Schreibkontext& k) {
  // The rotations are records of their own with their own sentinel, so they must be complete
  // before the tag byte of the shape is written.
  if (f.schraffurdrehung != k.schraffurdrehung) {
    s.byte('w');
    s.f32(f.schraffurdrehung);
    s.satzende();
    k.schraffurdrehung = f.schraffurdrehung;
  }
  if (f.texturdrehung != k.texturdrehung) {
    s.byte('y');
    s.i16(f.texturdrehung);
    s.satzende();
    k.texturdrehung = f.texturdrehung;
  }
}

void wandhintergrundschreiben(const Tpolygondaten& p, Dateischreiber& s, Schreibkontext& k) {
  if (p.kennwert == k.wandhintergrund && p.kennbyte == k.wandschalter) return;
  s.byte('%');
  s.i32(p.kennwert);
  s.byte(p.kennbyte);
  s.satzende();
  k.wandhintergrund = p.kennwert;
  k.wandschalter = p.kennbyte;
}

template <class Form>
void flaecheschreiben(const Form& f, Dateischreiber& s) {
  s.text(f.schraffur);
  s.byte(f.mitrand);
  // The second colour doubles as the border colour, in the file as in the store.
  s.i32(f.farbe2);
  s.u16(uint16_t(f.textur));
  s.byte(f.texturskalierung);
}

void punkteschreiben(const Tpolygondaten& p, Dateischreiber& s) {
  // The smallest of the stored count and the two list lengths is used, so the loop stays inside
  // both lists and the count written matches the points that follow.
  const uint16_t n = uint16_t(std::min<size_t>({p.anzahl, p.punktex.size(), p.punktey.size()}));
  s.u16(n);
  for (uint16_t k = 0; k < n; ++k) {
    s.f64(p.punktex[k]);
    s.f64(p.punktey[k]);
  }
}

void linieschreiben(int32_t i, uint8_t art, Dateischreiber& s, Schreibkontext& k) {
  const tliniendaten& l = liniensatz(i);
  // Wall lines go out with their end points only, without markers or heights.
  if (art == artWandumriss || art == artWandlinie) {
    s.byte(art == artWandumriss ? 'W' : 'O');
    s.f64(l.x1);
    s.f64(l.y1);
    s.f64(l.x2);
    s.f64(l.y2);
    return;
  }
  double x1, y1, z1, x2, y2, z2;
  holelinie3d(i, x1, y1, z1, x2, y2, z2);
  markerschreiben('q', {l.attribut1, l.attribut2}, k.linienmarker, s);
  // The long form is used as soon as one end has a height. A line with both heights 0 goes out as
  // 'L' with 32 bytes of coordinates instead of 48.
  const bool hoehen = z1 != 0 || z2 != 0;
  s.byte(hoehen ? '3' : 'L');
  s.f64(x1);
  s.f64(y1);
  if (hoehen) s.f64(z1);
  s.f64(x2);
  s.f64(y2);
  if (hoehen) s.f64(z2);
}

void bogenschreiben(int32_t i, Dateischreiber& s, Schreibkontext& k) {
  const tbogendaten& b = bogensatz(i);
  const bool flaeche = hatflaeche(b);
  if (flaeche) drehungenschreiben(b, s, k);
  s.byte(flaeche ? 'b' : 'B');
  s.f64(b.mx);
  s.f64(b.my);
  s.f64(b.rx);
  s.f64(b.ry);
  s.f32(b.startwinkel);
  s.f32(b.endwinkel);
  s.f32(b.drehung);
  if (flaeche) flaecheschreiben(b, s);
  // Written for every arc, with or without area attributes, and last in the record, where
  // bogenlesen expects it.
  s.byte(b.transparenz);
}

void bezierschreiben(int32_t i, Dateischreiber& s, Schreibkontext& k) {
  const Tbezierdaten& b = beziersatz(i);
  const bool flaeche = hatflaeche(b);
  if (flaeche) drehungenschreiben(b, s, k);
  s.byte(flaeche ? 'k' : 'K');
  // The start and end points come first, then the two control points; bezierlesen sorts them back
  // into the store's order.
  for (double v : {b.x1, b.y1, b.x4, b.y4, b.x2, b.y2, b.x3, b.y3}) s.f64(v);
  if (flaeche) flaecheschreiben(b, s);
  s.byte(b.transparenz);
}

void punktlisteschreiben(int32_t i, uint8_t art, Dateischreiber& s, Schreibkontext& k) {
  const Tpolygondaten& p = polygonsatz(i);
  const bool flaeche = hatflaeche(p);
  // Splines have no marker prefix, and splinelesen sets no markers.
  if (art == artPolygon) markerschreiben('9', {p.attribut1, p.attribut2}, k.polygonmarker, s);
  // The wall background travels in front of every polygon and spline, so
  // that a shape without area attributes does not take over the pair of the
  // shape before it.
  wandhintergrundschreiben(p, s, k);
  if (flaeche) drehungenschreiben(p, s, k);
  if (art == artPolygon)
    s.byte(flaeche ? 'f' : 'F');
  else
    s.byte(flaeche ? 'a' : 'A');
  punkteschreiben(p, s);
  if (flaeche) flaecheschreiben(p, s);
  s.byte(p.transparenz);
  // Follows the transparency as the record's last byte, as splinelesen reads it from version 7 on.
  if (art == artSpline) s.byte(p.splinedefinition);
}

void verlaufschreiben(int32_t i, Dateischreiber& s) {
  const Tpolygondaten& p = polygonsatz(i);
  uint8_t art = 0, hls = 0, ggs = 0;
  verlaufartentpacken(p.verlaufart, art, hls, ggs);
  const uint8_t t = verlaufartpacken(art, hls, ggs);
  const uint16_t n = uint16_t(std::min<size_t>({p.anzahl, p.punktex.size(), p.punktey.size()}));
  s.byte('V');
  s.u16(n);
  s.byte(t);
  // Must cover the same codes as verlaufmitersteranzahl: 7, 57, 107 and 157. A count written for
  // another code would be read as the start of the first colour.
  if (zweiumrisscode(t) || t == 157) s.u16(p.anzahl2);
  s.i32(p.farbe);
  s.i32(p.verlauffarbe);
  for (uint16_t k = 0; k < n; ++k) {
    s.f64(p.punktex[k]);
    s.f64(p.punktey[k]);
  }
  s.byte(p.transparenz);
}

}  // namespace

// Reads one record whose tag has already been taken. True means the tag was known, not that an
// object was made; that is told by kontext.angelegt, which stays 0 for prefix records and refused
// shapes.
bool objektsatzlesen(char kennung, Dateileser& leser, Lesekontext& kontext) {
  const uint8_t tag = uint8_t(kennung);
  kontext.beschaedigt = false;
  kontext.angelegt = 0;
  Satz satz(leser, kontext);
  const int32_t letztesbild = kontext.letztesbild;
  // Cleared before the dispatch, so that an Ü record can refer only to a picture directly in front
  // of it. For an unknown tag the old value is put back below.
  if (tag != 0xDC) kontext.letztesbild = 0;  // Ü belongs to the record just before
  try {
    switch (tag) {
      case 'L':
      case 'R':
      case 'W':
      case 'O':
      case '3': linielesen(tag, satz); return true;
      case 'K':
      case 'k': bezierlesen(tag, satz); return true;
      case 'F':
      case 'f': polygonlesen(tag, satz); return true;
      case 'A':
      case 'a': splinelesen(tag, satz); return true;
      case 'B':
      case 'b': bogenlesen(tag, satz); return true;
      case 'V': verlauflesen(satz); return true;
      default:
        if (vorsatzlesen(tag, satz)) return true;
        if (intern::weiterensatzlesen(tag, satz)) return true;
        kontext.letztesbild = letztesbild;  // not a record of ours
        return false;
    }
  } catch (const Dateiende&) {
    // When the file ends inside a record, the position goes back to the record's start and the
    // point counts are cleared, so no half-read list remains in use. The exception is passed on,
    // and beschaedigt tells the caller what happened.
    leser.setzen(satz.start);
    kontext.beschaedigt = true;
    kontext.angelegt = 0;
    Punktanzahl = 0;
    Punktanzahl2 = 0;
    throw;
  }
}

void objektsatzschreiben(int32_t eintrag, Dateischreiber& schreiber, Schreibkontext& kontext) {
  const int32_t i = eintrag;
  if (i < 1 || i > Eintraganzahl) return;
  // Entries outside the current state of the drawing are left out, except in an emergency save
  // while Undoschritt is 0.
  if (!imzeichnungsstand(i) && !(kontext.notsicherung && Undoschritt == 0)) return;
  const uint8_t art = Objektart[i];
  if (art != artGruppenende) {
    // A partial export takes entries of the active layer, and with nurfolie also only those of the
    // active sub-layer. Group ends are not put to this test.
    if ((kontext.nurplanteil || kontext.nurfolie) && holeebene(i) != aktuellesPlanteil) return;
    if (kontext.nurfolie && holeunterebene(i) != aktuelleFolie) return;
  }
  // Entries whose record is missing are not written.
  switch (art) {
    case artLinie:
    case artWandlinie:
    case artWandumriss:
      if (!Linienliste[Objektindex[i]]) return;
      break;
    case artBogen:
      if (!Bogenliste[Objektindex[i]]) return;
      break;
    case artBezier:
      if (!Bezierliste[Objektindex[i]]) return;
      break;
    case artPolygon:
    case artSpline:
    case artVerlauf:
      if (!Polygonliste[Objektindex[i]]) return;
      break;
    case artBemassung:
      if (!Massliste[Objektindex[i]]) return;
      break;
    case artText:
    case artKommentar:
      if (!Textliste[Objektindex[i]]) return;
      break;
    case artGruppenanfang:
      if (!Gruppenliste[Objektindex[i]]) return;
      break;
    case artBitmap:
    case artFuellung:
      if (!Bitmapliste[Objektindex[i]]) return;
      break;
    case artMetafile:
      if (!Metafileliste[Objektindex[i]]) return;
      break;
    case artGruppenende: break;
    default: return;  // no record of the file
  }

  // Stands after all the checks, so an entry that is left out writes no state records and does not
  // change the context.
  zustandschreiben(i, art, schreiber, kontext);
  switch (art) {
    case artLinie:
    case artWandlinie:
    case artWandumriss: linieschreiben(i, art, schreiber, kontext); break;
    case artBogen: bogenschreiben(i, schreiber, kontext); break;
    case artBezier: bezierschreiben(i, schreiber, kontext); break;
    case artPolygon:
    case artSpline: punktlisteschreiben(i, art, schreiber, kontext); break;
    case artVerlauf: verlaufschreiben(i, schreiber); break;
    default: intern::weiterenschreiben(i, art, schreiber, kontext); break;
  }
  // Closes the object's own record; the prefix records before it have already written their
  // sentinels where they carry one.
  schreiber.satzende();
}

}  // namespace kv::files
