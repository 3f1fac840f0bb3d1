// The symbol writer: the marked objects as a symbol file.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/texte.h"
#include "core/undo.h"
#include "edit/gruppebilden.h"
#include "edit/auswerten.h"
#include "files/datenstrom.h"
#include "files/dateiflags.h"
#include "files/dokumentsaetze.h"
#include "files/objektsaetze_intern.h"
#include "files/symbol_intern.h"
#include "files/symboldatei.h"
#include "platform/png.h"
#include "platform/rastercanvas.h"
#include "platform/sicherdatei.h"
#include "render/fuellung.h"
#include "render/renderer.h"

namespace kv::files {

using namespace kv::global;
using namespace kv::core;

namespace {

// Equal edges pass, so a single point or a level line still counts as a usable frame; only
// reversed edges fail.
bool rahmenbrauchbar() { return Rahmenlinks <= Rahmenrechts && Rahmenunten <= Rahmenoben; }

// The same condition selects the entries in the writing loop of symboldatenerzeugen(), so scaling
// touches just the entries that are exported.
bool vorschaueintrag(int32_t i) { return Markiert[i] != 0 && imzeichnungsstand(i); }

// Scales the geometry of the marked entries about the origin. Used with
// powers of two only, so that scaling back restores every value exactly.
void vorschauskalieren(double f) {
  const float ff = float(f);
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (!vorschaueintrag(i)) continue;
    const int32_t slot = Objektindex[i];
    switch (Objektart[i]) {
      case artLinie:
      case artWandlinie:
      case artWandumriss:
        if (tliniendaten* s = Linienliste[slot]) {
          s->x1 *= f, s->y1 *= f, s->x2 *= f, s->y2 *= f;
        }
        break;
      case artBogen:
        if (tbogendaten* s = Bogenliste[slot]) {
          // Centre and radii are lengths and scale; the angles of the arc stay as they are.
          s->mx *= f, s->my *= f, s->rx *= f, s->ry *= f;
        }
        break;
      case artPolygon:
      case artSpline:
      case artVerlauf:
        if (Tpolygondaten* s = Polygonliste[slot]) {
          for (double& x : s->punktex) x *= f;
          for (double& y : s->punktey) y *= f;
        }
        break;
      case artBezier:
        if (Tbezierdaten* s = Bezierliste[slot]) {
          for (double* v : {&s->x1, &s->y1, &s->x2, &s->y2, &s->x3, &s->y3, &s->x4, &s->y4}) *v *= f;
        }
        break;
      case artBemassung:
        if (tmessdaten* s = Massliste[slot]) {
          // For angle dimensions x4 and y4 are two lengths instead of a point. Scaling about the
          // origin is right for both meanings.
          for (double* v : {&s->x1, &s->y1, &s->x2, &s->y2, &s->x3, &s->y3, &s->x4, &s->y4, &s->textx, &s->texty})
            *v *= f;
        }
        break;
      case artText:
      case artKommentar:
        if (Tfliestextdaten* s = Textliste[slot]) {
          s->x *= f, s->y *= f;
          s->rahmenbreite *= ff, s->breite2 *= ff, s->texthoehe *= ff;
        }
        break;
      case artGruppenanfang:
        if (tgruppendaten* s = Gruppenliste[slot]) {
          s->x1 *= f, s->y1 *= f, s->x2 *= f, s->y2 *= f;
        }
        break;
      case artBitmap:
      case artFuellung:
        if (tbitmapdaten* s = Bitmapliste[slot]) {
          for (double* v : {&s->x1, &s->y1, &s->x2, &s->y2, &s->x3, &s->y3}) *v *= f;
        }
        break;
      case artMetafile:
        if (tmetafiledaten* s = Metafileliste[slot]) {
          for (double* v : {&s->x1, &s->y1, &s->x2, &s->y2, &s->x3, &s->y3}) *v *= f;
        }
        break;
      default: break;
    }
  }
}

void rahmenverbreitern() {
  if (Rahmenrechts - Rahmenlinks == 0 && Rahmenoben - Rahmenunten == 0) {
    Rahmenrechts += 1;
    Rahmenoben += 1;
  }
}

// The 64 x 64 preview of the marked entries. The entries are drawn at about
// 128 units across; the store is given back exactly as it was.
platform::Image vorschau() {
  platform::Image bild(64, 64);
  platform::RasterCanvas leinwand(bild, platform::CanvasRole::SymbolPreview);
  leinwand.setPen(platform::Pen{platform::clWhite, 1, platform::PenStyle::Solid, platform::PenMode::Copy});
  leinwand.setBrushColor(platform::clWhite);
  leinwand.setBrushStyle(platform::BrushStyle::Solid);
  leinwand.rectangle(0, 0, 64, 64);
  // Without a usable frame the preview stays plain white, and the geometry has not been touched
  // yet.
  if (!rahmenbrauchbar()) return bild;

  rahmenverbreitern();
  const double groesste = std::max(std::fabs(Rahmenrechts - Rahmenlinks), std::fabs(Rahmenoben - Rahmenunten));
  // Rounding the exponent gives the nearest power of two on the logarithmic scale. An extent of
  // 1000 gives log2(0.128) = -2.97, so -3, a factor of 1/8 and a drawn extent of 125. The clamp
  // bounds the factor for extremely small or large extents.
  const int exponent = std::clamp(int(std::lround(std::log2(128.0 / groesste))), -60, 60);
  const double faktor = std::ldexp(1.0, exponent);
  bool skaliert = false;
  try {
    vorschauskalieren(faktor);
    skaliert = true;
  } catch (...) {
  }
  // The zoom below is taken from the frame, which has to follow the scaled geometry. Evaluating it
  // anew also drops the earlier widening, so a single point needs it a second time.
  edit::markierungauswerten();
  rahmenverbreitern();
  // Units per pixel, taken from the longer side so that both fit into 56 of the 64 pixels. An
  // extent of 125 gives about 2.23.
  const double zoom = std::max((Rahmenoben - Rahmenunten) / 56.0, (Rahmenrechts - Rahmenlinks) / 56.0);
  // Drawing may change the global zoom factor, so it is kept here and put back on both the normal
  // and the exception path.
  const double zoomfaktor = Zoomfaktor;
  Symbolvorschauaktiv = 1;
  try {
    render::objektbereichzeichnen(leinwand, 0, Objektanzahl, int32_t(std::lround(Rahmenlinks - 2)),
                                  int32_t(std::lround(Rahmenunten - 2)), 62, 62, 0, 0, 64, 64, zoom, Massstab);
  } catch (...) {
    // The same clean-up as after a successful drawing, in the same order, before the exception
    // goes on to the caller.
    Symbolvorschauaktiv = 0;
    Zoomfaktor = zoomfaktor;
    if (skaliert) vorschauskalieren(1.0 / faktor);
    edit::markierungauswerten();
    throw;
  }
  Symbolvorschauaktiv = 0;
  Zoomfaktor = zoomfaktor;
  if (skaliert) vorschauskalieren(1.0 / faktor);
  // The frame must describe the unscaled geometry again, because symboldatenerzeugen() takes the
  // reference point from it right after the preview.
  edit::markierungauswerten();
  return bild;
}

std::string grossbuchstaben(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// True when, rounded to whole units, corner 2 lies level with corner 1 and corner 3 lies straight
// above or below it. Heights of 10.2 and 10.4 count as level, 10.4 and 10.6 do not.
bool achsenparallel(double x1, double y1, double x2, double y2, double x3, double y3) {
  return std::nearbyint(y2) == std::nearbyint(y1) && std::nearbyint(x3) == std::nearbyint(x1);
}

// Turns entries into records of one symbol file. Colour, pen, line style and similar settings are
// written as records of their own only when they change, so the object has to remember what the
// stream last said. One instance therefore serves exactly one file, and entries must be passed in
// their final order.
class Symbolschreiber {
 public:
  Symbolschreiber(bool zweifarbig, double bezugx, double bezugy) : xiv_(zweifarbig), bx_(bezugx), by_(bezugy) {}

  // The caller writes the header and the closing record into the same buffer, before and after the
  // entries.
  Dateischreiber& s() { return s_; }

  // Picks the record by object kind. For the kinds looked up directly in a list, an empty slot
  // writes nothing.
  void eintrag(int32_t i) {
    const int32_t slot = Objektindex[i];
    switch (Objektart[i]) {
      case artLinie:
      case artWandlinie:
      case artWandumriss:
        if (const tliniendaten* l = Linienliste[slot]) linie(Objektart[i], *l);
        break;
      case artBogen:
        if (const tbogendaten* b = Bogenliste[slot]) bogen(*b);
        break;
      case artPolygon:
      case artSpline:
        if (const Tpolygondaten* p = Polygonliste[slot]) punktliste(Objektart[i] == artSpline, *p);
        break;
      case artVerlauf:
        if (const Tpolygondaten* p = Polygonliste[slot]) verlauf(*p);
        break;
      case artBezier:
        if (const Tbezierdaten* b = Bezierliste[slot]) bezier(*b);
        break;
      case artBitmap:
      case artFuellung: bitmap(i); break;
      case artMetafile:
        if (const tmetafiledaten* m = Metafileliste[slot]) metafile(*m);
        break;
      case artBemassung:
        if (const tmessdaten* m = Massliste[slot]) bemassung(*m);
        break;
      case artText:
        if (const Tfliestextdaten* t = Textliste[slot]) text(*t);
        break;
      case artGruppenanfang:
        if (const tgruppendaten* g = Gruppenliste[slot]) {
          s_.byte('G');
          punkt(g->x1, g->y1);
          punkt(g->x2, g->y2);
          s_.text(g->name);
        }
        break;
      case artGruppenende: s_.byte('Y'); break;
      default: break;  // comments and other kinds are not part of symbols
    }
  }

 private:
  Dateischreiber s_;
  bool xiv_;
  double bx_, by_;
  // The settings last written to the stream. Those starting at 0 need no record until an entry
  // differs: with second colour 0 and switch 0 no '-' record appears.
  int32_t farbe_ = -1, fuellfarbe_ = 0;
  uint8_t fuellschalter_ = 0;
  int32_t stift_ = 127, stil_ = 127;
  uint8_t q1_ = 0, q2_ = 0, p1_ = 0, p2_ = 0;
  float schraffurdrehung_ = 0;
  int16_t texturdrehung_ = 0;
  // Names of the textures already written, in file order; the position plus one is the number that
  // area records refer to.
  std::vector<std::string> texturen_;

  // Coordinates are stored relative to the reference point. With the reference at 100/50, the
  // point 130/70 is written as 30/20. Lengths must not go through here.
  void punkt(double x, double y) {
    s_.f64(x - bx_);
    s_.f64(y - by_);
  }

  // Three entries coloured red, red, blue produce two 'C' records, the second just before the blue
  // entry.
  void farbe(int32_t f) {
    if (f != farbe_) {
      s_.byte('C');
      s_.i32(f);
      farbe_ = f;
    }
  }
  // Written only in the two-colour format; in the other format a differing second colour leaves no
  // '-' record.
  void zweitfarbe(int32_t f, uint8_t schalter) {
    if (xiv_ && (f != fuellfarbe_ || schalter != fuellschalter_)) {
      s_.byte('-');
      s_.i32(f);
      s_.byte(schalter);
      fuellfarbe_ = f;
      fuellschalter_ = schalter;
    }
  }
  void stiftundstil(int8_t stift, int16_t stil) {
    if (stift != stift_) {
      s_.byte('P');
      s_.s8(stift);
      stift_ = stift;
    }
    if (stil != stil_) {
      s_.byte('S');
      s_.i16(stil);
      stil_ = stil;
    }
  }
  template <class Satz>
  void attribute(const Satz& satz) {
    farbe(satz.farbe);
    zweitfarbe(satz.farbe2, satz.zweifarbig);
    stiftundstil(satz.stift, satz.linienart);
  }

  // The texture's number in the file (0 = none); its record is written the
  // first time it is used.
  uint16_t textur(int16_t nummer) {
    // Texture numbers start at 1 while the list starts at 0. Numbers outside the list and empty
    // list places give 0, and the area is written without a texture.
    if (nummer <= 0 || size_t(nummer) > render::Texturliste.size() || !render::Texturliste[size_t(nummer - 1)])
      return 0;
    std::string name = size_t(nummer) <= bildtexturnamen.size() ? bildtexturnamen[size_t(nummer - 1)] : std::string();
    // A texture without a name gets one from its number, such as "Textur7.png", which also makes
    // it a PNG below.
    if (name.empty()) name = "Textur" + std::to_string(nummer) + ".png";
    // The name is the key: a texture whose name is already in the file reuses that record's
    // number, and no picture is encoded again.
    for (size_t k = 0; k < texturen_.size(); ++k)
      if (texturen_[k] == name) return uint16_t(k + 1);
    // The number is stored in 16 bits and 0 means none, which leaves 65535 usable numbers.
    if (texturen_.size() >= 65535) return 0;
    const platform::Image& bild = *render::Texturliste[size_t(nummer - 1)];
    // The ending of the name decides the encoding, in either letter case. The record letter must
    // agree with it: 'x' for JPEG, 'X' for PNG.
    const bool jpeg = name.size() >= 4 && grossbuchstaben(name.substr(name.size() - 4)) == ".JPG";
    std::string daten;
    if (jpeg) {
      daten = symbol::jpegkodieren(bild);
    } else {
      const std::vector<uint8_t> png = platform::pngEncode(bild, 9);
      daten.assign(png.begin(), png.end());
    }
    // Checked before the first byte of the record, so a failed encoding leaves no partial record
    // and no entry in the name list.
    if (daten.empty()) return 0;
    s_.byte(jpeg ? 'x' : 'X');
    s_.text(name);
    s_.i32(int32_t(daten.size()));
    s_.bytes(daten);
    texturen_.push_back(name);
    return uint16_t(texturen_.size());
  }

  // Texture record, hatch and texture rotation in front of an area record;
  // returns the texture's number in the file.
  template <class Satz>
  uint16_t flaechenvorlauf(const Satz& satz) {
    // A new texture writes a complete record here, so this has to happen before the shape's own
    // letter goes out; afterwards it would land in the middle of the shape record.
    const uint16_t nummer = textur(satz.textur);
    if (satz.schraffurdrehung != schraffurdrehung_) {
      s_.byte('w');
      s_.f32(satz.schraffurdrehung);
      schraffurdrehung_ = satz.schraffurdrehung;
    }
    if (satz.texturdrehung != texturdrehung_) {
      s_.byte('y');
      s_.i16(satz.texturdrehung);
      s_.satzende();
      texturdrehung_ = satz.texturdrehung;
    }
    return nummer;
  }
  template <class Satz>
  void flaeche(const Satz& satz, uint16_t nummer) {
    // Closes the gap left by flaechenvorlauf(): the number returned there is stored inside the
    // shape record, after the geometry.
    s_.text(satz.schraffur);
    s_.byte(satz.mitrand);
    s_.i32(satz.farbe2);
    s_.u16(nummer);
    s_.byte(satz.texturskalierung);
  }
  template <class Satz>
  static bool mitflaeche(const Satz& satz) {
    // One of hatch, border or texture is enough to make an area.
    return !satz.schraffur.empty() || satz.mitrand != 0 || satz.textur != 0;
  }

  void linie(uint8_t art, const tliniendaten& l) {
    attribute(l);
    if (art == artLinie) {
      // Only plain lines carry these two attributes. Wall lines and wall outlines neither write
      // nor change the remembered pair, so a later plain line still compares with the last one
      // written.
      if (l.attribut1 != q1_ || l.attribut2 != q2_) {
        s_.byte('q');
        s_.byte(l.attribut1);
        s_.byte(l.attribut2);
        q1_ = l.attribut1;
        q2_ = l.attribut2;
      }
      s_.byte('L');
    } else {
      s_.byte(art == artWandumriss ? 'W' : 'O');
    }
    punkt(l.x1, l.y1);
    punkt(l.x2, l.y2);
  }

  void bogen(const tbogendaten& b) {
    attribute(b);
    // An arc is written as an area only if its line style is negative and it has something to fill
    // with. The lower-case letter announces the additional area block after the geometry.
    const bool gefuellt = b.linienart < 0 && mitflaeche(b);
    const uint16_t nummer = gefuellt ? flaechenvorlauf(b) : 0;
    s_.byte(gefuellt ? 'b' : 'B');
    punkt(b.mx, b.my);
    // Radii are lengths and are written without the reference point being subtracted.
    s_.f64(b.rx);
    s_.f64(b.ry);
    s_.f32(b.startwinkel);
    s_.f32(b.endwinkel);
    s_.f32(b.drehung);
    if (gefuellt) flaeche(b, nummer);
    s_.byte(b.transparenz);
  }

  void bezier(const Tbezierdaten& b) {
    attribute(b);
    const bool gefuellt = b.linienart < 0 && mitflaeche(b);
    // The area settings go out before the record letter, as for arcs.
    const uint16_t nummer = gefuellt ? flaechenvorlauf(b) : 0;
    s_.byte(gefuellt ? 'k' : 'K');
    punkt(b.x1, b.y1);
    punkt(b.x2, b.y2);
    punkt(b.x3, b.y3);
    punkt(b.x4, b.y4);
    if (gefuellt) flaeche(b, nummer);
    s_.byte(b.transparenz);
  }

  void punkte(const Tpolygondaten& p, uint16_t n) {
    for (uint16_t k = 0; k < n; ++k) punkt(p.punktex[k], p.punktey[k]);
  }
  // The smallest of the stored count and the two list lengths, so punkte() stays inside both
  // lists. A count of 5 with only 4 x values writes 4 points, and the count in the record is 4
  // too.
  static uint16_t punktanzahl(const Tpolygondaten& p) {
    return uint16_t(std::min<size_t>({p.anzahl, p.punktex.size(), p.punktey.size()}));
  }

  void punktliste(bool spline, const Tpolygondaten& p) {
    attribute(p);
    // Splines need a negative line style to be filled, as arcs do; a polygon is filled whatever
    // its line style.
    const bool gefuellt = spline ? (p.linienart < 0 && mitflaeche(p)) : mitflaeche(p);
    const uint16_t nummer = gefuellt ? flaechenvorlauf(p) : 0;
    // The pair belongs to polygons only and must stand between the texture and rotation records
    // and the shape's letter.
    if (!spline && (p.attribut1 != p1_ || p.attribut2 != p2_)) {
      s_.byte('9');
      s_.byte(p.attribut1);
      s_.byte(p.attribut2);
      p1_ = p.attribut1;
      p2_ = p.attribut2;
    }
    s_.byte(spline ? (gefuellt ? 'a' : 'A') : (gefuellt ? 'f' : 'F'));
    const uint16_t n = punktanzahl(p);
    s_.u16(n);
    punkte(p, n);
    if (gefuellt) flaeche(p, nummer);
    s_.byte(p.transparenz);
    s_.i32(p.kennwert);
    s_.byte(p.kennbyte);
    if (spline) s_.byte(p.splinedefinition);
  }

  void verlauf(const Tpolygondaten& p) {
    // Gradients set colour, pen and style directly instead of using attribute(), so no second
    // colour record is written for them.
    farbe(p.farbe);
    stiftundstil(p.stift, p.linienart);
    s_.byte('V');
    const uint16_t n = punktanzahl(p);
    s_.u16(n);
    s_.byte(p.verlaufart);
    // Code 157 holds two outlines as well; its first count is followed by the
    // sentinel after the record, by which the reader tells it from the older
    // records of code 157 without the count.
    const bool mitsatzende = p.verlaufart == 157;
    // These four codes carry the count of their first outline in front of the colours; with other
    // codes the field is absent.
    if (p.verlaufart == 7 || p.verlaufart == 57 || p.verlaufart == 107 || mitsatzende) s_.u16(p.anzahl2);
    s_.i32(p.farbe);
    s_.i32(p.verlauffarbe);
    punkte(p, n);
    s_.byte(p.transparenz);
    if (mitsatzende) s_.satzende();
  }

  void bitmap(int32_t i) {
    double x1, y1, x2, y2, x3, y3;
    uint8_t maske = 0;
    platform::Image bild;
    holebitmap(i, x1, y1, x2, y2, x3, y3, maske, bild);
    // Width and height are stored in 16 bits each. The check stands before the first byte, so a
    // skipped picture leaves no trace in the stream.
    if (bild.empty() || bild.width() > 65535 || bild.height() > 65535) return;  // no pixel block holds it
    const bool gerade = achsenparallel(x1, y1, x2, y2, x3, y3);
    s_.byte(gerade ? 'I' : 0xD6);
    punkt(x1, y1);
    if (gerade) {
      // For an upright picture two opposite corners suffice, and the second is put together from
      // the other two: 0/0, 40/0 and 0/30 are stored as 0/0 and 40/30. A turned picture needs all
      // three.
      punkt(x2, y3);
    } else {
      punkt(x2, y2);
      punkt(x3, y3);
    }
    s_.u16(uint16_t(bild.width()));
    s_.u16(uint16_t(bild.height()));
    s_.bytes(symbol::pixelblock(bild));
    s_.byte(maske);
    // Fillings share the bitmap record; this byte tells them apart.
    s_.byte(Objektart[i] == artFuellung ? 1 : 0);
    const tbitmapdaten& satz = bitmapsatz(i);
    if (Objektart[i] == artBitmap && satz.hatmaske == 1 && !satz.maskenstrom.empty()) {
      platform::Image maskenbild;
      // The mask is kept as PNG but written as BMP. A mask that cannot be decoded ends the whole
      // export with an exception, so no symbol data is returned.
      if (!platform::pngDecode(satz.maskenstrom.data(), satz.maskenstrom.size(), maskenbild))
        throw std::runtime_error("Die Maske einer Bitmap ist defekt.");
      const std::string bmp = intern::bmpbilden(maskenbild);
      s_.satzende();
      s_.byte(0xDC);
      s_.i32(int32_t(bmp.size()));
      s_.bytes(bmp);
    }
  }

  void metafile(const tmetafiledaten& m) {
    // The same choice of two or three corners as for bitmaps, followed by the metafile bytes
    // unchanged behind their length.
    const bool gerade = achsenparallel(m.x1, m.y1, m.x2, m.y2, m.x3, m.y3);
    s_.byte(gerade ? 'J' : 'j');
    punkt(m.x1, m.y1);
    if (gerade) {
      punkt(m.x2, m.y3);
    } else {
      punkt(m.x2, m.y2);
      punkt(m.x3, m.y3);
    }
    s_.i32(int32_t(m.metafilestrom.size()));
    s_.bytes(std::string_view(reinterpret_cast<const char*>(m.metafilestrom.data()), m.metafilestrom.size()));
  }

  void bemassung(const tmessdaten& m) {
    farbe(m.farbe);
    s_.byte(0xE4);
    s_.byte(m.zeichenm);
    s_.byte('l');
    s_.byte(m.massstift);
    s_.byte(m.hilfsstift);
    s_.byte('M');
    punkt(m.x1, m.y1);
    punkt(m.x2, m.y2);
    punkt(m.x3, m.y3);
    // Subtracting the reference point would falsify lengths: with a reference x of 100, a length
    // of 5 would become -95.
    if (m.art == bemWinkel) {  // two lengths
      s_.f64(m.x4);
      s_.f64(m.y4);
    } else {
      punkt(m.x4, m.y4);
    }
    s_.byte(m.art);
    // A text position of 0/0 must stay 0/0 in the file. Passed through punkt() with the reference
    // at 100/50 it would turn into -100/-50.
    if (m.textx != 0 || m.texty != 0) {
      punkt(m.textx, m.texty);
    } else {
      s_.f64(0);
      s_.f64(0);
    }
    s_.text(m.masstext);
    s_.byte(m.pfeilart);
    s_.byte(m.textposition);
    s_.text(m.schriftart);
    s_.f32(m.texthoehe);
    s_.byte(m.nachkommastellen);
    s_.f32(m.pfeilgroesse);
    s_.byte(m.pfeilstift);
    s_.f32(m.massueberstand);
    s_.f32(m.hilfsueberstand);
    s_.f32(m.hilfslaenge);
    s_.byte(m.keinenullen);
    s_.byte(m.ohnemasslinie);
    s_.byte(m.darstellungsflag);
    s_.text(m.vortext);
    s_.text(m.nachtext);
    s_.f64(m.bezugsgroesse);
    s_.byte(m.schriftstil);
    s_.text(m.toleranzoben);
    s_.text(m.toleranzunten);
    s_.f64(m.symbolgroesse);
    s_.byte(m.linienstil);
    s_.byte(m.bezugsmodus);
  }

  void text(const Tfliestextdaten& t) {
    farbe(t.farbe);
    // Background, styles and line spacing go into a record of their own, ended by the sentinel,
    // ahead of the text record.
    s_.byte('d');
    s_.i32(t.hintergrundfarbe);
    s_.byte(t.stil1);
    s_.byte(t.stil2);
    s_.byte(t.benutzer);
    s_.byte(t.zeilenabstand);
    s_.satzende();
    s_.byte('D');
    punkt(t.x, t.y);
    s_.f32(t.texthoehe);
    // When both widths have the same size, the signed one is written so that its sign survives:
    // -80 with a frame width of 80 gives -80, while -50 gives 80.
    s_.f32(std::fabs(t.breite2) == t.rahmenbreite ? t.breite2 : t.rahmenbreite);
    s_.f32(t.winkel);
    s_.byte(t.ausrichtung);
    s_.byte(t.zeilenanzahl);
    s_.text(t.schriftart);
    // Lines and formats are counted from 1, so both lists must reach index `zeilenanzahl`; element
    // 0 is not written.
    for (size_t n = 1; n <= t.zeilenanzahl; ++n) {
      s_.text(t.zeilen[n]);
      s_.text(t.formate[n]);
    }
  }
};

// Clears Dateivorgang however the writer ends.
struct Dateivorgangwaechter {
  // A plain flag, not a counter: with two nested guards, the end of the inner one would clear it
  // for both.
  Dateivorgangwaechter() { Dateivorgang = 1; }
  ~Dateivorgangwaechter() { Dateivorgang = 0; }
};

}  // namespace

std::string symboldatenerzeugen() {
  Dateivorgangwaechter waechter;
  const std::string& datei = SaveDialog2.FileName;
  const size_t trenner = datei.find_last_of("/\\");
  // The file name without its folders becomes the group name, for example "/plan/tuer.sym" gives
  // "TUER.SYM". It is set ahead of the grouping step below.
  neuerGruppenname = grossbuchstaben(trenner == std::string::npos ? datei : datei.substr(trenner + 1));
  if (Zwischenablagekopie == 0) {
    // The undo copy is made before grouping so that it holds the state without the new group. A
    // clipboard copy skips both steps and leaves the drawing ungrouped.
    undokopieanlegen();
    edit::gruppebilden();
  }
  // Grouping can change the marking, so it is evaluated again before the group count and the frame
  // are used.
  edit::markierungauswerten();

  const bool zweifarbig = zweifarbigmarkiert();
  // Bit 0 tells that groups are marked, bit 1 that only proportional scaling is wanted; both
  // together give 3.
  const uint8_t flags = uint8_t((Markiertgruppen > 0 ? 1 : 0) | (Nurproportional != 0 ? 2 : 0));
  Symbolimage = vorschau();
  // Read after vorschau(), which leaves the frame freshly evaluated. The lower left corner becomes
  // the symbol's origin; without a usable frame the coordinates stay unshifted.
  const double bezugx = rahmenbrauchbar() ? Rahmenlinks : 0;
  const double bezugy = rahmenbrauchbar() ? Rahmenunten : 0;

  Symbolschreiber schreiber(zweifarbig, bezugx, bezugy);
  Dateischreiber& s = schreiber.s();
  // Magic and writer must get the same two-colour decision, because '-' records appear only in the
  // format announced here.
  const std::string_view magie = symbolmagie(zweifarbig ? Symbolversion::XIV : Symbolversion::v900);
  s.byte(uint8_t(magie.size()));
  s.bytes(magie);
  const std::string bmp = intern::bmpbilden(Symbolimage);
  s.i32(int32_t(bmp.size()));
  s.bytes(bmp);
  s.byte(flags);
  // The pen count, which must match the number of widths the loop writes after it.
  s.byte(24);
  for (int p = 1; p <= 24; ++p) s.f64(Stiftbreite[size_t(p)]);
  // Styles 12 to 31 with 12 flags each make 240 bytes, with no count in front.
  for (int k = 12; k <= 31; ++k)
    for (int m = 1; m <= 12; ++m) s.byte(Linienstilflags[size_t(k)][size_t(m)]);
  // A scale of 0 for the current plan part falls back to the general scale.
  const double ebenenmassstab = Planteilmassstab[aktuellesPlanteil];
  s.f64(ebenenmassstab != 0 ? ebenenmassstab : Massstab);
  // Entries go out in list order, so the records between a group's start and end keep their place.
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (Markiert[i] != 0 && imzeichnungsstand(i)) schreiber.eintrag(i);
  s.byte('Z');
  // Moves the buffer out instead of copying it; the writer ends here and is not used again.
  return std::move(s.daten());
}

// The data is built completely in memory first, so an exception while building it leaves the
// target file untouched. A failed write is passed on as an exception with its message.
void symbolspeichern() {
  const std::string daten = symboldatenerzeugen();
  // Created only now because symboldatenerzeugen() has already cleared the flag with its own guard
  // on returning.
  Dateivorgangwaechter waechter;
  std::string fehler;
  if (!platform::dateisicherschreiben(SaveDialog2.FileName, daten, &fehler)) throw std::runtime_error(fehler);
}

}  // namespace kv::files
