/*
 * Plays the records of an EMF picture on a Canvas and decodes the device-independent bitmaps
 * inside them. playMetafile and playEmf hand the bytes to an Abspieler, whose spielen reads the
 * header, derives the transform from frame to destination, puts the canvas into default state and
 * passes one record after another to datensatz. Coordinates go through the matrix that m() caches;
 * changes of mapping, pen or font only set flags, and the scaled pen or font reaches the canvas
 * just before something is drawn with it. A record too short for its fields is skipped, while a
 * broken chain of records ends playback with an error. What was drawn before such an error stays
 * on the canvas, but the canvas state is restored either way.
 */
#include "platform/metafileplayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/codepage.h"

namespace kv::platform {

namespace {

const char* const kKeinAbspielbaresMetafile = "Die Datei ist kein gültiges Metafile.";

// Returns false so that a caller can store the message and leave in one statement; a null error
// pointer just drops the text.
bool abspielfehler(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

// 2^28 keeps the difference of two clamped coordinates within 2^29, so subtractions such as e.x -
// a.x still fit in int32_t.
constexpr double kGrenze = double(1 << 28);  // device coordinates beyond this are clamped
constexpr int32_t kMaxStift = 32767;
constexpr int32_t kMaxSchrift = 16384;
constexpr int32_t kMaxBlock = 1 << 18;  // largest block transfer side in pixels
// Limits the memory a bitmap header can demand before any pixel is read: 16384 x 8192 is exactly
// 2^27 and still passes.
constexpr uint64_t kMaxPixel = uint64_t(1) << 27;

// A source rectangle of sane size (the canvases scale by it).
bool quelleOk(int32_t sx, int32_t sy, int32_t sw, int32_t sh) {
  // Negative values pass too, since a source extent may be negative; the bound on both sides keeps
  // sums of origin and size far from int32_t overflow.
  auto ok = [](int32_t v) { return v >= -kMaxBlock && v <= kMaxBlock; };
  return ok(sx) && ok(sy) && ok(sw) && ok(sh);
}

// Clamping comes before the cast because converting an out-of-range double to int32_t is
// undefined; NaN and infinity become 0. Halves go upwards, 2.5 to 3 and -2.5 to -2, so shifting a
// shape by whole pixels does not change how its edges round.
int32_t runde(double v) {
  if (!std::isfinite(v)) return 0;
  return int32_t(std::floor(std::clamp(v, -kGrenze, kGrenze) + 0.5));
}

// The member order is that of the six floats in a world transform record, which datensatz relies
// on when it fills the struct by position.
struct Affin {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + c y + e, y' = b x + d y + f
  PointF an(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
  // this after o
  Affin nach(const Affin& o) const {
    // The argument is applied first. With this scaling by 2 and o shifting by 5, e becomes 2 * 5 =
    // 10, so x = 1 gives 2 + 10 = 12, the same as 2 * (1 + 5).
    return Affin{a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.e + c * o.f + e,
                 b * o.e + d * o.f + f};
  }
};

// One slot of the object table. art tells which of the three members counts; selecting a slot
// marked Leer changes nothing.
struct Objekt {
  enum class Art : uint8_t { Leer, Stift, Pinsel, Schrift } art = Art::Leer;
  Pen pen;
  Brush brush;
  LogFont font;
};

// The part of the drawing state that the player tracks itself and copies at SAVEDC. Pen and font
// stay in logical units here, because they must be scaled afresh whenever the mapping changes. The
// canvas saves its own state, such as the clip, alongside.
struct Zustand {
  uint32_t mapMode = 1;  // MM_TEXT
  // Kept as double so that repeated extent scaling does not lose fractions.
  double winOrgX = 0, winOrgY = 0, winExtX = 1, winExtY = 1;
  double vpOrgX = 0, vpOrgY = 0, vpExtX = 1, vpExtY = 1;
  Affin welt;
  PenMode rop2 = PenMode::Copy;
  BkMode bkMode = BkMode::Opaque;
  Color bkColor = clWhite;
  bool uhrzeigersinn = false;  // arc direction
  Pen pen;                     // logical sizes
  Brush brush;
  LogFont font;
  // While this is false, schriftAnwenden leaves the canvas with the stock font that spielen
  // selected.
  bool fontGewaehlt = false;
};

// Plays one picture once: the state, the stack and the flags are not reset for a second run. It
// keeps only a reference to the canvas and a pointer to the bytes, so both must outlive it.
class Abspieler {
 public:
  Abspieler(Canvas& canvas, const uint8_t* data, size_t size, const Rect& dest)
      : c_(canvas), d_(data), n_(size), ziel_(dest) {}

  bool spielen(std::string* error);

 private:
  Canvas& c_;
  const uint8_t* d_;
  size_t n_;
  Rect ziel_;
  MetafileHeader kopf_;
  // Must be set before the first call of m(), which builds it into its cached result.
  Affin rahmen_;  // reference device -> canvas
  Affin gesamt_;  // logical -> canvas
  bool gesamtAlt_ = true;
  Zustand z_;
  // Grows and shrinks in step with the canvas's own saveDC levels made during playback; the two
  // must be changed together.
  std::vector<Zustand> stapel_;
  // Indexed by the EMF handle and sized once from the header's handle count. Records that name
  // index 0 or an index past the end are ignored.
  std::vector<Objekt> objekte_;
  // The clip the canvas had before playback, empty if there was none. Records that set a new clip
  // are cut to it again.
  std::optional<Region> metaClip_;
  // Set when the canvas's pen or font no longer matches z_. Drawing code has to call stiftAnwenden
  // or schriftAnwenden first, or it draws with the old one.
  bool stiftAlt_ = true, schriftAlt_ = true;

  const Affin& m();
  PointF abb(double x, double y) { return m().an(x, y); }
  Point punkt(double x, double y) {
    PointF p = abb(x, y);
    return Point{runde(p.x), runde(p.y)};
  }
  // The length of a logical unit step along x after mapping. It does not change under rotation: a
  // = 0, b = 2 gives 2, just as a = 2, b = 0 does.
  double skalaX() { return std::hypot(m().a, m().b); }
  double skalaY() { return std::hypot(m().c, m().d); }
  // A negative determinant means that the mapping reverses orientation, for example x scaled by 1
  // and y by -1; arcs then run the other way round.
  bool spiegelt() { return m().a * m().d - m().b * m().c < 0; }
  // Reads two corners from 16 bytes. A mirrored mapping can put left beyond right or top beyond
  // bottom, so callers that need them ordered sort them themselves.
  Rect box(const uint8_t* p) {
    Point a = punkt(leI32(p), leI32(p + 4)), b = punkt(leI32(p + 8), leI32(p + 12));
    return Rect{a.x, a.y, b.x, b.y};
  }

  void stiftAnwenden();
  void schriftAnwenden();
  void pinselAnwenden(const Brush& b);
  void stock(uint32_t index);
  // Has to follow every change to the mapping fields of z_. Pen and font are included because
  // their canvas sizes depend on the scale.
  void abbildungGeaendert() {
    gesamtAlt_ = true;
    stiftAlt_ = true;
    schriftAlt_ = true;
  }
  Region regionLesen(const uint8_t* daten, uint32_t groesse, bool logisch, bool& ok);
  void clipNachMeta();

  void datensatz(uint32_t typ, const uint8_t* r, uint32_t groesse);
  void punkte(uint32_t typ, const uint8_t* r, uint32_t groesse, bool kurz);
  void polypunkte(uint32_t typ, const uint8_t* r, uint32_t groesse, bool kurz);
  void polydraw(const uint8_t* r, uint32_t groesse, bool kurz);
  void text(const uint8_t* r, uint32_t groesse, bool breit);
  void block(uint32_t typ, const uint8_t* r, uint32_t groesse);
  void dibBlock(const uint8_t* r, uint32_t groesse);
  void plg(const uint8_t* r, uint32_t groesse);
  bool dib(const uint8_t* r, uint32_t groesse, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits,
           Image& bild, bool* vonOben = nullptr);
};

// Combines world transform, page mapping and frame into one matrix and keeps it until
// abbildungGeaendert. The reference points to gesamt_, so its contents change with the next
// rebuild.
const Affin& Abspieler::m() {
  if (!gesamtAlt_) return gesamt_;
  // page -> reference device
  double sx = 1, sy = 1;
  // Reference pixels per millimetre, which turns the fixed units of modes 2 to 6 into pixels.
  // Their y factors are negative because y grows upwards in those modes.
  const double mmX = kopf_.pixelProHundertstelX() * 100, mmY = kopf_.pixelProHundertstelY() * 100;
  switch (z_.mapMode) {
    case 2: sx = 0.1 * mmX, sy = -0.1 * mmY; break;                     // MM_LOMETRIC
    case 3: sx = 0.01 * mmX, sy = -0.01 * mmY; break;                   // MM_HIMETRIC
    // A hundredth of an inch is 0.254 mm; the next two cases use a thousandth of an inch and
    // 1/1440 inch in the same way.
    case 4: sx = 0.254 * mmX, sy = -0.254 * mmY; break;                 // MM_LOENGLISH
    case 5: sx = 0.0254 * mmX, sy = -0.0254 * mmY; break;               // MM_HIENGLISH
    case 6: sx = 25.4 / 1440 * mmX, sy = -25.4 / 1440 * mmY; break;     // MM_TWIPS
    case 7:                                                             // MM_ISOTROPIC
    case 8: {                                                           // MM_ANISOTROPIC
      // Viewport over window extent: 200 pixels for 100 units makes 2 pixels per unit. The extent
      // records reject 0, and the test here keeps the division defined regardless.
      sx = z_.winExtX != 0 ? z_.vpExtX / z_.winExtX : 1;
      sy = z_.winExtY != 0 ? z_.vpExtY / z_.winExtY : 1;
      if (z_.mapMode == 7) {
        // Isotropic mode takes the smaller magnitude for both axes and keeps each sign, so factors
        // of 2 and -3 become 2 and -2.
        double k = std::min(std::fabs(sx), std::fabs(sy));
        sx = std::copysign(k, sx);
        sy = std::copysign(k, sy);
      }
      break;
    }
    default: break;
  }
  // The offsets place the window origin on the viewport origin. With window origin 10, viewport
  // origin 5 and sx = 2, the offset is 5 - 20 = -15, and x = 10 lands on 20 - 15 = 5.
  Affin seite{sx, 0, 0, sy, z_.vpOrgX - z_.winOrgX * sx, z_.vpOrgY - z_.winOrgY * sy};
  // Read from the inside out: world transform first, then page, then frame. Another order would
  // scale the offsets wrongly.
  gesamt_ = rahmen_.nach(seite.nach(z_.welt));
  gesamtAlt_ = false;
  return gesamt_;
}

// Sends the pen to the canvas if it is out of date, with its width multiplied by the mean of both
// scales: width 3 at scales 2 and 4 becomes 9.
void Abspieler::stiftAnwenden() {
  if (!stiftAlt_) return;
  stiftAlt_ = false;
  Pen p = z_.pen;
  // Width 0 stays 0 at any scale. Other widths end up at 1 or more, so a pen of width 1 at scale
  // 0.25 still draws.
  if (p.width > 0) {
    double w = p.width * (skalaX() + skalaY()) / 2;
    // The upper limit is applied before rounding, so that a huge product cannot overflow the
    // integer conversion.
    p.width = std::clamp(int32_t(std::lround(std::min(w, double(kMaxStift)))), 1, kMaxStift);
  }
  // The raster operation travels inside the pen, which is why SETROP2 marks the pen as out of
  // date.
  p.mode = z_.rop2;
  c_.setPen(p);
}

// Sends the font in canvas pixels if it is out of date. Clearing the flag before the test for a
// selected font loses nothing, since each selection sets it again.
void Abspieler::schriftAnwenden() {
  if (!schriftAlt_) return;
  schriftAlt_ = false;
  if (!z_.fontGewaehlt) return;
  LogFont f = z_.font;
  // 0 stays 0 because it asks for the default size in a LOGFONT. The sign survives because a
  // negative height means character height and a positive one cell height: -12 at scale 1.5
  // becomes -18.
  auto skaliere = [](int32_t v, double s) {
    if (v == 0) return 0;
    double w = std::clamp(std::fabs(double(v)) * s, 1.0, double(kMaxSchrift));
    int32_t r = std::max(1, int32_t(std::lround(w)));
    return v < 0 ? -r : r;
  };
  f.lfHeight = skaliere(f.lfHeight, skalaY());
  f.lfWidth = std::abs(skaliere(f.lfWidth, skalaX()));
  c_.setFont(f);
}

// Sends a brush at once, since it has no size to scale. Background colour and mode go along
// because a hatched brush uses them for the gaps between its lines.
void Abspieler::pinselAnwenden(const Brush& b) {
  c_.setBrush(b);
  c_.setBkColor(z_.bkColor);
  c_.setBkMode(z_.bkMode);
}

// Takes the index without the stock bit. An empty result means that the index names no stock
// brush, which lets stock go on to pens and fonts and lets FILLRGN skip the record.
std::optional<Brush> stockPinsel(uint32_t index) {
  switch (index) {
    case 0: return Brush{clWhite, BrushStyle::Solid, nullptr};
    case 1: return Brush{0xC0C0C0, BrushStyle::Solid, nullptr};
    case 2: return Brush{0x808080, BrushStyle::Solid, nullptr};
    case 3: return Brush{0x404040, BrushStyle::Solid, nullptr};
    case 4: return Brush{clBlack, BrushStyle::Solid, nullptr};
    case 5: return Brush{clBlack, BrushStyle::Clear, nullptr};
    default: return std::nullopt;
  }
}

// Stock objects: brushes 0..5, pens 6..8, fonts 10..17.
void Abspieler::stock(uint32_t index) {
  if (auto b = stockPinsel(index)) {
    z_.brush = *b;
    pinselAnwenden(z_.brush);
    return;
  }
  switch (index) {
    // A width of 0 keeps the white pen out of the scaling in stiftAnwenden.
    case 6: z_.pen = Pen{clWhite, 0}; stiftAlt_ = true; return;
    case 7: z_.pen = Pen{}; stiftAlt_ = true; return;
    case 8: z_.pen = Pen{clBlack, 1, PenStyle::Clear}; stiftAlt_ = true; return;
    // All font indices lead to the same stockFont(). 15 is missing from the list because it is the
    // default palette, not a font.
    case 10: case 11: case 12: case 13: case 14: case 16: case 17:
      if (const LogFont* f = fontDescription(stockFont())) {
        z_.font = *f;
        z_.fontGewaehlt = true;
        schriftAlt_ = true;
      }
      return;
    default: return;
  }
}

// Region data (RGNDATAHEADER and rectangles); logical units or reference
// device units. Rectangles are cut to a little more than the canvas, so that
// building the region costs no more than the canvas's rows.
Region Abspieler::regionLesen(const uint8_t* p, uint32_t groesse, bool logisch, bool& ok) {
  // ok tells a malformed block from a valid region that happens to be empty: it turns true once
  // the header fits, even if no rectangle is left after cutting.
  ok = false;
  if (groesse < 32) return Region{};
  const uint32_t kopf = leU32(p), anzahl = leU32(p + 8);
  // Dividing the remaining bytes by 16 avoids the overflow that anzahl * 16 could have; a block of
  // 48 bytes with a header of 32 allows one rectangle.
  if (kopf < 32 || kopf > groesse || anzahl > (groesse - kopf) / 16) return Region{};
  ok = true;
  // Two extra pixels on each side put the cut edges outside the visible area.
  const int32_t rand = 2;
  const int32_t oben = c_.device().originY;  // a band of a page: its rows from there on
  const Rect k{-rand, oben - rand, std::max(c_.width(), 0) + rand, oben + std::max(c_.height(), 0) + rand};
  std::vector<Point> pts;
  std::vector<int32_t> counts;
  for (uint32_t i = 0; i < anzahl; ++i) {
    const uint8_t* q = p + kopf + 16 * size_t(i);
    double l = leI32(q), t = leI32(q + 4), r = leI32(q + 8), b = leI32(q + 12);
    PointF a, e;
    // Clip regions arrive in reference device units and need only the frame transform; regions to
    // be painted are logical and take the whole mapping.
    if (logisch) {
      a = abb(l, t);
      e = abb(r, b);
    } else {
      a = rahmen_.an(l, t);
      e = rahmen_.an(r, b);
    }
    // Sorting the corners keeps a mirrored rectangle from coming out empty in the intersection
    // below.
    Rect x{runde(std::min(a.x, e.x)), runde(std::min(a.y, e.y)), runde(std::max(a.x, e.x)), runde(std::max(a.y, e.y))};
    x = intersect(x, k);
    if (x.empty()) continue;
    // Each rectangle is listed in the same direction, so with the winding rule overlapping ones
    // unite. The alternate rule would punch holes where two overlap.
    pts.insert(pts.end(), {{x.left, x.top}, {x.right, x.top}, {x.right, x.bottom}, {x.left, x.bottom}});
    counts.push_back(4);
  }
  if (counts.empty()) return Region{};
  return Region::fromPolyPolygon(pts.data(), counts.data(), int32_t(counts.size()), FillMode::Winding);
}

// Called after a record has set or combined the clip, because modes such as Copy or Or could
// otherwise let the picture draw outside the area it was given.
void Abspieler::clipNachMeta() {
  if (metaClip_) c_.selectClipRegion(&*metaClip_, CombineMode::And);
}

bool Abspieler::dib(const uint8_t* r, uint32_t groesse, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits,
                    uint32_t cbBits, Image& bild, bool* vonOben) {
  // Offsets count from the start of the record. The sums are 64-bit, as 0xFFFFFFF0 + 0x20 would
  // wrap to 16 in 32 bits and pass the test.
  if (uint64_t(offBmi) + cbBmi > groesse || uint64_t(offBits) + cbBits > groesse) return false;
  return dibZuBild(r + offBmi, cbBmi, r + offBits, cbBits, bild, vonOben);
}

// ---------------------------------------------------------------- records

void Abspieler::punkte(uint32_t typ, const uint8_t* r, uint32_t groesse, bool kurz) {
  // Handles the records with one point list. Their fixed part is 28 bytes: type, size, bounds (16
  // bytes) and point count.
  if (groesse < 28) return;
  const uint32_t anzahl = leU32(r + 24), breite = kurz ? 4 : 8;
  // The count is checked against the bytes that are there before the vector is allocated; a record
  // of 36 bytes holds one 32-bit point or two 16-bit ones.
  if (anzahl == 0 || anzahl > (groesse - 28) / breite) return;
  std::vector<Point> p(anzahl);
  for (uint32_t i = 0; i < anzahl; ++i) {
    const uint8_t* q = r + 28 + size_t(i) * breite;
    p[i] = kurz ? punkt(leI16(q), leI16(q + 2)) : punkt(leI32(q), leI32(q + 4));
  }
  const int32_t n = int32_t(anzahl);
  stiftAnwenden();
  switch (typ) {
    case emr::POLYBEZIER: c_.polyBezier(p.data(), n); break;
    case emr::POLYGON: c_.polygon(p.data(), n); break;
    case emr::POLYLINE: c_.polyline(p.data(), n); break;
    case emr::POLYLINETO:
      for (const Point& q : p) c_.lineTo(q.x, q.y);
      break;
    case emr::POLYBEZIERTO: {
      // The record leaves out the first control point, because the curve starts at the current
      // position.
      p.insert(p.begin(), c_.currentPosition());
      c_.polyBezier(p.data(), n + 1);
      // Only whole groups of three points form curves. With n = 7 the end is p[6], the sixth
      // recorded point, and the seventh is left over; with n below 3 it is p[0], the position
      // itself.
      const Point ende = p[size_t(1 + (n / 3) * 3) - 1];
      // Outside a path the position is set to the end of the curve for the next record. Inside
      // one, a moveTo would start a new figure and break the outline.
      if (!c_.pathOpen()) c_.moveTo(ende.x, ende.y);
      break;
    }
    default: break;
  }
}

void Abspieler::polypunkte(uint32_t typ, const uint8_t* r, uint32_t groesse, bool kurz) {
  if (groesse < 32) return;
  const uint32_t teile = leU32(r + 24), anzahl = leU32(r + 28), breite = kurz ? 4 : 8;
  if (teile == 0 || teile > (groesse - 32) / 4) return;
  // Cannot go below zero, since the line above has limited teile to the counts that fit.
  const uint64_t rest = groesse - 32 - uint64_t(teile) * 4;
  if (anzahl > rest / breite) return;
  std::vector<int32_t> counts(teile);
  uint64_t summe = 0;
  for (uint32_t i = 0; i < teile; ++i) {
    const uint32_t k = leU32(r + 32 + 4 * size_t(i));
    summe += k;
    // Testing after each addition keeps every count at or below anzahl, so the cast to int32_t
    // cannot turn negative.
    if (summe > anzahl) return;
    counts[i] = int32_t(k);
  }
  // Counts of 3 and 4 need exactly 7 points; on a mismatch the whole record is dropped rather than
  // drawn in part.
  if (summe != anzahl) return;
  std::vector<Point> p(anzahl);
  const uint8_t* basis = r + 32 + 4 * size_t(teile);
  for (uint32_t i = 0; i < anzahl; ++i) {
    const uint8_t* q = basis + size_t(i) * breite;
    p[i] = kurz ? punkt(leI16(q), leI16(q + 2)) : punkt(leI32(q), leI32(q + 4));
  }
  stiftAnwenden();
  if (typ == emr::POLYPOLYGON) c_.polyPolygon(p.data(), counts.data(), int32_t(teile));
  else c_.polyPolyline(p.data(), counts.data(), int32_t(teile));
}

// Plays a mixed list of moves, lines and curves, in which each point has a type byte in a second
// array behind the points.
void Abspieler::polydraw(const uint8_t* r, uint32_t groesse, bool kurz) {
  if (groesse < 28) return;
  const uint32_t anzahl = leU32(r + 24), breite = kurz ? 4 : 8;
  // Each point costs its coordinates plus one type byte, hence breite + 1.
  if (anzahl == 0 || anzahl > (groesse - 28) / (breite + 1)) return;
  const uint8_t* arten = r + 28 + size_t(anzahl) * breite;
  std::vector<Point> p(anzahl);
  for (uint32_t i = 0; i < anzahl; ++i) {
    const uint8_t* q = r + 28 + size_t(i) * breite;
    p[i] = kurz ? punkt(leI16(q), leI16(q + 2)) : punkt(leI32(q), leI32(q + 4));
  }
  stiftAnwenden();
  Point start = c_.currentPosition();
  for (uint32_t i = 0; i < anzahl; ++i) {
    // The closing bit can be combined with a line or curve type, so it is masked out here and
    // tested separately below.
    const uint8_t art = arten[i] & uint8_t(~PT_CLOSEFIGURE);
    if (art == PT_MOVETO) {
      c_.moveTo(p[i].x, p[i].y);
      start = p[i];
    } else if (art == PT_LINETO) {
      c_.lineTo(p[i].x, p[i].y);
    } else if (art == PT_BEZIERTO && i + 2 < anzahl) {
      Point b[4] = {c_.currentPosition(), p[i], p[i + 1], p[i + 2]};
      c_.polyBezier(b, 4);
      // Steps to the third point of the curve, so that the position and the closing bit below are
      // taken from its end point.
      i += 2;
      if (!c_.pathOpen()) c_.moveTo(p[i].x, p[i].y);
    } else {
      // An unknown type, or a curve with fewer than three points left, is skipped together with
      // its closing bit.
      continue;
    }
    if (arten[i] & PT_CLOSEFIGURE) {
      // Without an open path there is no figure to close, so a line back to the last move point
      // does it.
      if (c_.pathOpen()) c_.closeFigure();
      else c_.lineTo(start.x, start.y);
    }
  }
}

// Plays a text record: converts the characters to UTF-8, maps the advances to canvas pixels and
// passes both to extTextOut. The fixed part ends at byte 76.
void Abspieler::text(const uint8_t* r, uint32_t groesse, bool breit) {
  if (groesse < 76) return;
  const int32_t x = leI32(r + 36), y = leI32(r + 40);
  const uint32_t anzahl = leU32(r + 44), offString = leU32(r + 48), optionen = leU32(r + 52);
  const uint32_t offDx = leU32(r + 72);
  if (optionen & 0x10) return;  // glyph indices: no characters to draw
  const uint32_t einheit = breit ? 2 : 1;
  if (anzahl > groesse || uint64_t(offString) + uint64_t(anzahl) * einheit > groesse) return;
  const uint32_t dxBreite = (optionen & 0x2000) ? 8 : 4;  // ETO_PDY: x and y per character
  // Advances that do not fit in the record are left out; the text is then drawn with the spacing
  // of the font.
  const bool mitDx = offDx != 0 && uint64_t(offDx) + uint64_t(anzahl) * dxBreite <= groesse;

  // characters (code points) with their advances in logical units
  std::string utf8;
  // 64-bit because the advances of a surrogate pair are added together.
  std::vector<int64_t> vorschub;
  const uint8_t* s = r + offString;
  for (uint32_t i = 0; i < anzahl; ++i) {
    char32_t cp;
    int64_t dx = mitDx ? leI32(r + offDx + size_t(i) * dxBreite) : 0;
    if (breit) {
      cp = leU16(s + 2 * size_t(i));
      // A surrogate pair becomes one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600. Its advances are summed, so there is one advance per code point and the text
      // after it keeps its place.
      if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < anzahl) {
        const char32_t d = leU16(s + 2 * size_t(i) + 2);
        if (d >= 0xDC00 && d < 0xE000) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (d - 0xDC00);
          ++i;
          if (mitDx) dx += leI32(r + offDx + size_t(i) * dxBreite);
        }
      }
      // A surrogate without its partner has no valid UTF-8 form and becomes the replacement
      // character.
      if (cp >= 0xD800 && cp < 0xE000) cp = 0xFFFD;
    } else {
      cp = codePoint(s[i]);
    }
    appendUtf8(utf8, cp);
    vorschub.push_back(dx);
  }
  // Each NUL is removed together with its advance, so that the advances keep matching the
  // characters.
  while (!utf8.empty() && utf8.back() == '\0' && !vorschub.empty()) {  // a closing NUL is no character
    utf8.pop_back();
    vorschub.pop_back();
  }
  schriftAnwenden();
  std::vector<int32_t> adv;
  if (mitDx) {
    const double sx = skalaX();
    // Rounds the running total and hands on the differences, so errors do not add up. Three
    // advances of 3 at scale 0.5 reach 1.5, 3 and 4.5, rounded 2, 3 and 5, and give 2, 1, 2;
    // rounding each alone would give 6 in all instead of 5.
    double summe = 0;
    int32_t vorher = 0;
    for (int64_t v : vorschub) {
      summe += double(v) * sx;
      const int32_t jetzt = runde(summe);
      adv.push_back(jetzt - vorher);
      vorher = jetzt;
    }
  }
  const Point p = punkt(x, y);
  Rect rechteck;
  const bool mitRechteck = (optionen & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
  // The rectangle is read only if an option uses it, and sorted because the mapping may mirror it.
  if (mitRechteck) {
    Rect b = box(r + 56);
    rechteck = Rect{std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
                    std::max(b.top, b.bottom)};
  }
  c_.extTextOut(p.x, p.y, optionen & (ETO_OPAQUE | ETO_CLIPPED), mitRechteck ? &rechteck : nullptr, utf8,
                mitDx ? adv.data() : nullptr);
}

// EMR_BITBLT, EMR_STRETCHBLT, EMR_TRANSPARENTBLT.
void Abspieler::block(uint32_t typ, const uint8_t* r, uint32_t groesse) {
  // The two larger records carry a source size of their own at bytes 100 and 104; for BITBLT the
  // source has the logical size of the destination.
  const bool gross = typ != emr::BITBLT;
  if (groesse < (gross ? 108u : 100u)) return;
  const int32_t x = leI32(r + 24), y = leI32(r + 28), w = leI32(r + 32), h = leI32(r + 36);
  const uint32_t rop = leU32(r + 40);
  const int32_t sx = leI32(r + 44), sy = leI32(r + 48);
  const uint32_t offBmi = leU32(r + 84), cbBmi = leU32(r + 88), offBits = leU32(r + 92), cbBits = leU32(r + 96);
  const int32_t sw = gross ? leI32(r + 100) : w, sh = gross ? leI32(r + 104) : h;
  // Both corners are mapped and then subtracted, so that neighbouring blocks share an edge without
  // gaps. Adding in double avoids integer overflow of x + w.
  const Point a = punkt(x, y), e = punkt(double(x) + w, double(y) + h);
  const int32_t dw = e.x - a.x, dh = e.y - a.y;
  if (std::abs(dw) > kMaxBlock || std::abs(dh) > kMaxBlock || dw == 0 || dh == 0) return;
  if (!quelleOk(sx, sy, sw, sh)) return;
  // Without a bitmap the record is a pure pattern operation on the destination. patBlt gets a
  // sorted rectangle: corners at 50 and 20 become left 20 and width 30.
  if (offBmi == 0 || cbBmi == 0 || offBits == 0 || cbBits == 0) {
    if (typ == emr::TRANSPARENTBLT) return;
    pinselAnwenden(z_.brush);
    c_.patBlt(std::min(a.x, e.x), std::min(a.y, e.y), std::abs(dw), std::abs(dh), rop);
    return;
  }
  Image bild;
  if (!dib(r, groesse, offBmi, cbBmi, offBits, cbBits, bild)) return;
  if (typ == emr::TRANSPARENTBLT) {
    if (dw < 0 || dh < 0) return;
    // For this record the field read as rop holds the transparent colour.
    c_.transparentBlt(a.x, a.y, dw, dh, bild, sx, sy, sw, sh, rop & 0xFFFFFF);
    return;
  }
  // Other raster operations may combine the brush with the source, so it must be current by then.
  if (rop != SRCCOPY) pinselAnwenden(z_.brush);
  // The plain copy is used only if canvas size and source size agree; the signs count too, so a
  // mirrored destination is stretched.
  if (dw == sw && dh == sh) c_.bitBlt(a.x, a.y, dw, dh, bild, sx, sy, rop);
  else c_.stretchBlt(a.x, a.y, dw, dh, bild, sx, sy, sw, sh, rop);
}

// Plays STRETCHDIBITS. It differs from block in the layout of its fields and in counting source
// rows from the bottom of a bottom-up bitmap.
void Abspieler::dibBlock(const uint8_t* r, uint32_t groesse) {
  if (groesse < 80) return;
  const int32_t x = leI32(r + 24), y = leI32(r + 28), sx = leI32(r + 32), sy = leI32(r + 36);
  const int32_t sw = leI32(r + 40), sh = leI32(r + 44);
  const uint32_t offBmi = leU32(r + 48), cbBmi = leU32(r + 52), offBits = leU32(r + 56), cbBits = leU32(r + 60);
  const uint32_t rop = leU32(r + 68);
  const int32_t w = leI32(r + 72), h = leI32(r + 76);
  const Point a = punkt(x, y), e = punkt(double(x) + w, double(y) + h);
  const int32_t dw = e.x - a.x, dh = e.y - a.y;
  if (std::abs(dw) > kMaxBlock || std::abs(dh) > kMaxBlock || dw == 0 || dh == 0) return;
  if (!quelleOk(sx, sy, sw, sh)) return;
  Image bild;
  bool vonOben = false;
  if (!dib(r, groesse, offBmi, cbBmi, offBits, cbBits, bild, &vonOben)) return;
  // the source origin of a bottom-up bitmap is its lower left corner
  const int64_t syOben = vonOben ? sy : int64_t(bild.height()) - sy - sh;
  // For a bottom-up bitmap of height 100 with sy = 10 and sh = 20, the top row is 100 - 10 - 20 =
  // 70. The value is tested in 64 bits before it is narrowed.
  if (syOben < INT32_MIN || syOben > INT32_MAX) return;
  if (rop != SRCCOPY) pinselAnwenden(z_.brush);
  c_.stretchDIBits(a.x, a.y, dw, dh, sx, int32_t(syOben), sw, sh, bild, rop);
}

void Abspieler::plg(const uint8_t* r, uint32_t groesse) {
  if (groesse < 140) return;
  // Three corners define the destination parallelogram; the two edges from the first corner are
  // limited to kMaxBlock below.
  Point ziel[3];
  for (int i = 0; i < 3; ++i) ziel[i] = punkt(leI32(r + 24 + 8 * i), leI32(r + 28 + 8 * i));
  for (int i = 1; i < 3; ++i)
    if (std::abs(int64_t(ziel[i].x) - ziel[0].x) > kMaxBlock || std::abs(int64_t(ziel[i].y) - ziel[0].y) > kMaxBlock)
      return;
  const int32_t sx = leI32(r + 48), sy = leI32(r + 52), w = leI32(r + 56), h = leI32(r + 60);
  if (!quelleOk(sx, sy, w, h)) return;
  const uint32_t offBmi = leU32(r + 96), cbBmi = leU32(r + 100), offBits = leU32(r + 104), cbBits = leU32(r + 108);
  const int32_t mx = leI32(r + 112), my = leI32(r + 116);
  const uint32_t offBmiM = leU32(r + 124), cbBmiM = leU32(r + 128), offBitsM = leU32(r + 132),
                 cbBitsM = leU32(r + 136);
  Image bild, maske;
  if (!dib(r, groesse, offBmi, cbBmi, offBits, cbBits, bild)) return;
  // The mask is optional: with empty fields or an undecodable bitmap the source is drawn without
  // one.
  const bool mitMaske = offBmiM != 0 && cbBmiM != 0 && dib(r, groesse, offBmiM, cbBmiM, offBitsM, cbBitsM, maske);
  c_.plgBlt(ziel, bild, sx, sy, w, h, mitMaske ? &maske : nullptr, mx, my);
}

// Plays a single record. r points at its type field, so the first parameter is at offset 8.
// spielen has checked that groesse bytes are there; each case still has to check that they cover
// the fields it reads.
void Abspieler::datensatz(uint32_t typ, const uint8_t* r, uint32_t groesse) {
  auto u = [&](uint32_t off) { return leU32(r + off); };
  auto i = [&](uint32_t off) { return leI32(r + off); };
  switch (typ) {
    case emr::POLYBEZIER: case emr::POLYGON: case emr::POLYLINE: case emr::POLYBEZIERTO: case emr::POLYLINETO:
      punkte(typ, r, groesse, false);
      break;
    case emr::POLYBEZIER16: case emr::POLYGON16: case emr::POLYLINE16: case emr::POLYBEZIERTO16:
    case emr::POLYLINETO16:
      // The 16-bit types follow in the same order as the 32-bit ones, so subtracting a constant
      // distance gives the sibling type and punkte needs only one set of cases.
      punkte(typ - (emr::POLYBEZIER16 - emr::POLYBEZIER), r, groesse, true);
      break;
    case emr::POLYPOLYLINE: case emr::POLYPOLYGON: polypunkte(typ, r, groesse, false); break;
    case emr::POLYPOLYLINE16: case emr::POLYPOLYGON16:
      polypunkte(typ - (emr::POLYPOLYLINE16 - emr::POLYPOLYLINE), r, groesse, true);
      break;
    case emr::POLYDRAW: polydraw(r, groesse, false); break;
    case emr::POLYDRAW16: polydraw(r, groesse, true); break;

    case emr::SETWINDOWEXTEX: case emr::SETWINDOWORGEX: case emr::SETVIEWPORTEXTEX: case emr::SETVIEWPORTORGEX: {
      if (groesse < 16) break;
      const double a = i(8), b = i(12);
      if (typ == emr::SETWINDOWEXTEX) {
        // An extent of 0 would make the page mapping undefined, so the old extent stays in force.
        if (a == 0 || b == 0) break;
        z_.winExtX = a, z_.winExtY = b;
      } else if (typ == emr::SETWINDOWORGEX) {
        z_.winOrgX = a, z_.winOrgY = b;
      } else if (typ == emr::SETVIEWPORTEXTEX) {
        if (a == 0 || b == 0) break;
        z_.vpExtX = a, z_.vpExtY = b;
      } else {
        z_.vpOrgX = a, z_.vpOrgY = b;
      }
      abbildungGeaendert();
      break;
    }
    case emr::SCALEVIEWPORTEXTEX: case emr::SCALEWINDOWEXTEX: {
      if (groesse < 24) break;
      const double xn = i(8), xd = i(12), yn = i(16), yd = i(20);
      if (xd == 0 || yd == 0 || xn == 0 || yn == 0) break;
      // References select the pair to change, so both records share the arithmetic; a zero
      // numerator or denominator was rejected above.
      double& ex = typ == emr::SCALEVIEWPORTEXTEX ? z_.vpExtX : z_.winExtX;
      double& ey = typ == emr::SCALEVIEWPORTEXTEX ? z_.vpExtY : z_.winExtY;
      ex = ex * xn / xd;
      ey = ey * yn / yd;
      abbildungGeaendert();
      break;
    }
    case emr::SETMAPMODE:
      if (groesse >= 12 && u(8) >= 1 && u(8) <= 8) {
        z_.mapMode = u(8);
        abbildungGeaendert();
      }
      break;
    case emr::SETWORLDTRANSFORM: case emr::MODIFYWORLDTRANSFORM: {
      if (groesse < (typ == emr::SETWORLDTRANSFORM ? 32u : 36u)) break;
      double v[6];
      bool gut = true;
      for (int k = 0; k < 6; ++k) {
        v[k] = leF32(r + 8 + 4 * k);
        // Rejects NaN, infinity and huge factors, any of which would spoil the coordinates of all
        // later records.
        gut = gut && std::isfinite(v[k]) && std::fabs(v[k]) < 1e9;
      }
      if (!gut) break;
      const Affin x{v[0], v[1], v[2], v[3], v[4], v[5]};
      const uint32_t art = typ == emr::SETWORLDTRANSFORM ? 4 : u(32);
      // Modes 2 and 3 differ in order. With an old transform scaling by 2 and a new one shifting
      // by 5, mode 2 maps 1 to 2 * (1 + 5) = 12 and mode 3 maps it to 2 * 1 + 5 = 7.
      if (art == 1) z_.welt = Affin{};
      else if (art == 2) z_.welt = z_.welt.nach(x);  // x first, then the old transform
      else if (art == 3) z_.welt = x.nach(z_.welt);
      else if (art == 4) z_.welt = x;
      else break;
      abbildungGeaendert();
      break;
    }

    case emr::SETBKMODE:
      if (groesse >= 12 && (u(8) == 1 || u(8) == 2)) {
        // Stored as well as sent, because pinselAnwenden passes the background on again with each
        // brush.
        z_.bkMode = BkMode(u(8));
        c_.setBkMode(z_.bkMode);
      }
      break;
    case emr::SETBKCOLOR:
      if (groesse >= 12) {
        z_.bkColor = u(8) & 0xFFFFFF;
        c_.setBkColor(z_.bkColor);
      }
      break;
    case emr::SETTEXTCOLOR:
      if (groesse >= 12) c_.setTextColor(u(8) & 0xFFFFFF);
      break;
    case emr::SETTEXTALIGN:
      // Keeps the position flag and the bits for horizontal (6) and vertical (24) alignment, and
      // drops the rest.
      if (groesse >= 12) c_.setTextAlign(u(8) & (TA_UPDATECP | 6 | 24));
      break;
    case emr::SETPOLYFILLMODE:
      if (groesse >= 12 && (u(8) == 1 || u(8) == 2)) c_.setPolyFillMode(FillMode(u(8)));
      break;
    case emr::SETSTRETCHBLTMODE:
      if (groesse >= 12 && u(8) >= 1 && u(8) <= 4) c_.setStretchBltMode(StretchMode(u(8)));
      break;
    case emr::SETROP2:
      if (groesse >= 12 && u(8) >= 1 && u(8) <= 16) {
        z_.rop2 = PenMode(u(8));
        stiftAlt_ = true;
      }
      break;
    case emr::SETMITERLIMIT:
      if (groesse >= 12) {
        double v = u(8);
        // A float 10.0 has the bit pattern 0x41200000, over a billion when read as an integer, so
        // such values are read again as a float.
        if (v > 1e6) v = leF32(r + 8);  // some writers store a float
        if (std::isfinite(v) && v >= 1 && v <= 1e6) c_.setMiterLimit(float(v));
      }
      break;
    case emr::SETARCDIRECTION:
      if (groesse >= 12) z_.uhrzeigersinn = u(8) == 2;
      break;

    case emr::SAVEDC:
      // Canvas and player push together, so that RESTOREDC can take the same number of levels from
      // both.
      c_.saveDC();
      stapel_.push_back(z_);
      break;
    case emr::RESTOREDC: {
      if (groesse < 12) break;
      const int32_t tiefe = int32_t(stapel_.size());
      const int32_t rel = i(8);
      // Turns both forms into a number of levels to drop. At depth 3, -1 drops one level, while
      // the absolute level 1 drops 3 - 1 + 1 = 3. Values out of range give 0, so records cannot
      // reach the level that spielen saved.
      const int32_t weg = rel < 0 ? (rel >= -tiefe ? -rel : 0) : (rel >= 1 && rel <= tiefe ? tiefe - rel + 1 : 0);
      if (weg <= 0) break;
      // The count is passed as relative, because the canvas's absolute levels include those saved
      // before playback.
      c_.restoreDC(-weg);
      z_ = stapel_[size_t(tiefe - weg)];
      stapel_.resize(size_t(tiefe - weg));
      // Also marks pen and font, since the canvas may have been saved while a change to them was
      // still waiting to be sent.
      abbildungGeaendert();
      break;
    }

    case emr::CREATEPEN: {
      if (groesse < 28) break;
      const uint32_t index = u(8);
      if (index == 0 || index >= objekte_.size()) break;
      Objekt o;
      o.art = Objekt::Art::Stift;
      const uint32_t stil = u(12) & 0x0F;
      // Styles 0 to 6 are converted by number, the alternating style 8 is drawn dotted and any
      // other one solid.
      o.pen.style = stil <= 6 ? PenStyle(stil) : stil == 8 ? PenStyle::Dot : PenStyle::Solid;
      o.pen.width = std::clamp(i(16), 0, kMaxStift);
      o.pen.color = u(24) & 0xFFFFFF;
      objekte_[index] = o;
      break;
    }
    case emr::EXTCREATEPEN: {
      if (groesse < 52) break;
      const uint32_t index = u(8);
      if (index == 0 || index >= objekte_.size()) break;
      Objekt o;
      o.art = Objekt::Art::Stift;
      const uint32_t stil = u(28);
      const uint32_t art = stil & 0x0F;
      o.pen.style = art <= 6 ? PenStyle(art) : art == 8 ? PenStyle::Dot : PenStyle::Solid;
      if (u(36) == 1) o.pen.style = PenStyle::Clear;  // BS_NULL
      o.pen.width = int32_t(std::min<uint32_t>(u(32), kMaxStift));
      o.pen.color = u(40) & 0xFFFFFF;
      o.pen.geometric = (stil & 0x000F0000) == 0x00010000;
      if (o.pen.geometric) {
        // Cap and join sit in the third and fourth hex digit: a style of 0x00012100 has cap 1 and
        // join 2. Values above 2 count as round.
        const uint32_t ende = (stil >> 8) & 0x0F, ecke = (stil >> 12) & 0x0F;
        o.pen.cap = ende <= 2 ? LineCap(ende) : LineCap::Round;
        o.pen.join = ecke <= 2 ? LineJoin(ecke) : LineJoin::Round;
      }
      objekte_[index] = o;
      break;
    }
    case emr::CREATEBRUSHINDIRECT: {
      if (groesse < 24) break;
      const uint32_t index = u(8);
      if (index == 0 || index >= objekte_.size()) break;
      Objekt o;
      o.art = Objekt::Art::Pinsel;
      const uint32_t stil = u(12), farbe = u(16) & 0xFFFFFF, schraffur = u(20);
      // Ordered by hatch number, 0 for horizontal to 5 for diagonal cross; changing the order
      // changes the patterns. Higher numbers fall back to a solid brush.
      static const BrushStyle schraffuren[6] = {BrushStyle::Horizontal, BrushStyle::Vertical, BrushStyle::FDiagonal,
                                                BrushStyle::BDiagonal,  BrushStyle::Cross,    BrushStyle::DiagCross};
      if (stil == 1) o.brush = Brush{clBlack, BrushStyle::Clear, nullptr};
      else if (stil == 2 && schraffur < 6) o.brush = Brush{farbe, schraffuren[schraffur], nullptr};
      else o.brush = Brush{farbe, BrushStyle::Solid, nullptr};
      objekte_[index] = o;
      break;
    }
    case emr::CREATEDIBPATTERNBRUSHPT: case emr::CREATEMONOBRUSH: {
      if (groesse < 32) break;
      const uint32_t index = u(8);
      if (index == 0 || index >= objekte_.size()) break;
      auto bild = std::make_shared<Image>();
      // The slot is emptied before decoding, so a failed bitmap does not leave the previous object
      // selectable under this handle.
      objekte_[index] = Objekt{};
      if (!dib(r, groesse, u(16), u(20), u(24), u(28), *bild)) break;
      objekte_[index].art = Objekt::Art::Pinsel;
      objekte_[index].brush = Brush{clBlack, BrushStyle::Pattern, bild};
      break;
    }
    case emr::EXTCREATEFONTINDIRECTW: {
      if (groesse < 104) break;
      const uint32_t index = u(8);
      if (index == 0 || index >= objekte_.size()) break;
      Objekt o;
      o.art = Objekt::Art::Schrift;
      LogFont& f = o.font;
      f.lfHeight = std::clamp(i(12), -kMaxSchrift, kMaxSchrift);
      f.lfWidth = std::clamp(i(16), 0, kMaxSchrift);
      // Angles are in tenths of a degree, so 3600 is a full turn; the sign is kept.
      f.lfEscapement = i(20) % 3600;
      f.lfOrientation = i(24) % 3600;
      f.lfWeight = std::clamp(i(28), 0, 1000);
      f.lfItalic = r[32];
      f.lfUnderline = r[33];
      f.lfStrikeOut = r[34];
      f.lfCharSet = r[35];
      f.lfOutPrecision = r[36];
      f.lfClipPrecision = r[37];
      f.lfQuality = r[38];
      f.lfPitchAndFamily = r[39];
      // The name has at most 32 UTF-16 units and may fill them without a closing NUL.
      for (int k = 0; k < 32; ++k) {
        const char32_t z = leU16(r + 40 + 2 * k);
        if (z == 0) break;
        appendUtf8(f.lfFaceName, z >= 0xD800 && z < 0xE000 ? char32_t(0xFFFD) : z);
      }
      objekte_[index] = o;
      break;
    }
    case emr::SELECTOBJECT: {
      if (groesse < 12) break;
      const uint32_t index = u(8);
      if (index & 0x80000000u) {
        stock(index & 0x7FFFFFFF);
        break;
      }
      if (index == 0 || index >= objekte_.size()) break;
      // Selection copies the object into z_, so a later DELETEOBJECT or a reuse of the slot does
      // not affect what is selected.
      const Objekt& o = objekte_[index];
      if (o.art == Objekt::Art::Stift) {
        z_.pen = o.pen;
        stiftAlt_ = true;
      } else if (o.art == Objekt::Art::Pinsel) {
        z_.brush = o.brush;
        pinselAnwenden(z_.brush);
      } else if (o.art == Objekt::Art::Schrift) {
        z_.font = o.font;
        z_.fontGewaehlt = true;
        schriftAlt_ = true;
      }
      break;
    }
    case emr::DELETEOBJECT:
      if (groesse >= 12 && u(8) > 0 && u(8) < objekte_.size()) objekte_[u(8)] = Objekt{};
      break;

    case emr::MOVETOEX:
      if (groesse >= 16) {
        const Point p = punkt(i(8), i(12));
        c_.moveTo(p.x, p.y);
      }
      break;
    case emr::LINETO:
      if (groesse >= 16) {
        const Point p = punkt(i(8), i(12));
        stiftAnwenden();
        c_.lineTo(p.x, p.y);
      }
      break;
    case emr::RECTANGLE: case emr::ELLIPSE:
      if (groesse >= 24) {
        Rect b = box(r + 8);
        stiftAnwenden();
        if (typ == emr::RECTANGLE) {
          // edges far outside the canvas are not seen: bring them nearer, so
          // that an outline is not walked along millions of hidden pixels
          constexpr int64_t rand = 1 << 16;
          // On a canvas 800 wide, an edge at 5,000,000 moves to 800 + 65536 = 66336. std::max
          // keeps the limits in order, which std::clamp requires.
          auto nah = [](int32_t v, int32_t von, int32_t bis) {
            return int32_t(std::clamp<int64_t>(v, von - rand, std::max(bis, von) + rand));
          };
          const int32_t oben = c_.device().originY;
          b = Rect{nah(b.left, 0, c_.width()), nah(b.top, oben, oben + c_.height()), nah(b.right, 0, c_.width()),
                   nah(b.bottom, oben, oben + c_.height())};
          c_.rectangle(b.left, b.top, b.right, b.bottom);
        }
        else c_.ellipse(b.left, b.top, b.right, b.bottom);
      }
      break;
    case emr::ROUNDRECT:
      if (groesse >= 32) {
        const Rect b = box(r + 8);
        stiftAnwenden();
        // Corner sizes are lengths, not positions, so they are scaled without the offsets of the
        // mapping.
        c_.roundRect(b.left, b.top, b.right, b.bottom, runde(i(24) * skalaX()), runde(i(28) * skalaY()));
      }
      break;
    case emr::ARC: case emr::CHORD: case emr::PIE: case emr::ARCTO: {
      if (groesse < 40) break;
      const Rect b = box(r + 8);
      Point s = punkt(i(24), i(28)), e = punkt(i(32), i(36));
      // Clockwise direction and a mirrored mapping each reverse the arc. If just one of them
      // holds, the end points are swapped; if both hold, they cancel out.
      if (z_.uhrzeigersinn != spiegelt()) std::swap(s, e);
      stiftAnwenden();
      if (typ == emr::ARC) {
        c_.arc(b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
      } else if (typ == emr::CHORD) {
        c_.chord(b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
      } else if (typ == emr::PIE) {
        c_.pie(b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
      } else {
        // a line to the start of the arc, the arc, the position at its end
        auto pts = arcPoints(b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
        if (pts.empty()) break;
        // After a swap the computed points run backwards, so the arc as recorded begins at the
        // last one.
        PointF a = z_.uhrzeigersinn != spiegelt() ? pts.back() : pts.front();
        PointF z = z_.uhrzeigersinn != spiegelt() ? pts.front() : pts.back();
        c_.lineTo(runde(a.x), runde(a.y));
        c_.arc(b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
        if (!c_.pathOpen()) c_.moveTo(runde(z.x), runde(z.y));
        else c_.lineTo(runde(z.x), runde(z.y));
      }
      break;
    }
    case emr::ANGLEARC: {
      if (groesse < 28) break;
      const double cx = i(8), cy = i(12), rad = u(16);
      double start = leF32(r + 20), sweep = leF32(r + 24);
      if (!std::isfinite(start) || !std::isfinite(sweep)) break;
      start = std::fmod(start, 360.0);
      sweep = std::clamp(sweep, -720.0, 720.0);
      // Steps of at most 3 degrees: a sweep of 90 takes 30 steps, the limit of 720 takes 240.
      const int schritte = std::clamp(int(std::ceil(std::fabs(sweep) / 3)), 1, 240);
      stiftAnwenden();
      // Step 0 draws the line from the current position to the start of the arc. As each point is
      // mapped on its own, the arc also comes out right under a rotated mapping.
      for (int k = 0; k <= schritte; ++k) {
        const double w = (start + sweep * k / schritte) * 3.14159265358979323846 / 180;
        // The sine is subtracted because angles count counterclockwise while logical y grows
        // downwards in the default mapping.
        const Point p = punkt(cx + rad * std::cos(w), cy - rad * std::sin(w));
        c_.lineTo(p.x, p.y);
      }
      break;
    }
    case emr::SETPIXELV:
      if (groesse >= 20) {
        const Point p = punkt(i(8), i(12));
        c_.setPixel(p.x, p.y, u(16) & 0xFFFFFF);
      }
      break;
    case emr::EXTFLOODFILL:
      if (groesse >= 24) {
        const Point p = punkt(i(8), i(12));
        pinselAnwenden(z_.brush);
        stiftAnwenden();
        c_.floodFill(p.x, p.y, u(16) & 0xFFFFFF, u(20) == 1 ? FloodFillType::Surface : FloodFillType::Border);
      }
      break;

    case emr::BEGINPATH: c_.beginPath(); break;
    case emr::ENDPATH: c_.endPath(); break;
    case emr::CLOSEFIGURE: c_.closeFigure(); break;
    case emr::ABORTPATH: c_.abortPath(); break;
    case emr::STROKEPATH:
      stiftAnwenden();
      c_.strokePath();
      break;
    case emr::FILLPATH:
      stiftAnwenden();
      c_.fillPath();
      break;
    case emr::STROKEANDFILLPATH:
      stiftAnwenden();
      c_.strokeAndFillPath();
      break;
    case emr::SELECTCLIPPATH:
      if (groesse >= 12 && u(8) >= 1 && u(8) <= 5) {
        c_.selectClipPath(CombineMode(u(8)));
        // The mode may have widened or replaced the clip, so the one from before playback is
        // applied again.
        clipNachMeta();
      }
      break;

    // Both records can only shrink the clip, so clipNachMeta is not needed here.
    case emr::INTERSECTCLIPRECT: case emr::EXCLUDECLIPRECT:
      if (groesse >= 24) {
        Rect b = box(r + 8);
        b = Rect{std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
                 std::max(b.top, b.bottom)};
        if (typ == emr::INTERSECTCLIPRECT) c_.intersectClipRect(b.left, b.top, b.right, b.bottom);
        else c_.excludeClipRect(b.left, b.top, b.right, b.bottom);
      }
      break;
    case emr::EXTSELECTCLIPRGN: {
      if (groesse < 16) break;
      const uint32_t laenge = u(8), modus = u(12);
      if (modus < 1 || modus > 5 || laenge > groesse - 16) break;
      // No region data means removing the clip, which makes sense only for Copy. It goes back to
      // the clip from before playback, not to an unclipped canvas.
      if (laenge == 0) {
        if (modus == uint32_t(CombineMode::Copy))
          c_.selectClipRegion(metaClip_ ? &*metaClip_ : nullptr, CombineMode::Copy);
        break;
      }
      bool ok;
      Region reg = regionLesen(r + 16, laenge, false, ok);
      if (!ok) break;
      c_.selectClipRegion(&reg, CombineMode(modus));
      clipNachMeta();
      break;
    }
    case emr::FILLRGN: case emr::PAINTRGN: case emr::INVERTRGN: {
      // FILLRGN has four more bytes before the region data, for the handle of its brush.
      const uint32_t kopf = typ == emr::FILLRGN ? 32 : 28;
      if (groesse < kopf) break;
      const uint32_t laenge = u(24);
      if (laenge > groesse - kopf) break;
      bool ok;
      Region reg = regionLesen(r + kopf, laenge, true, ok);
      if (!ok) break;
      if (typ == emr::INVERTRGN) {
        // An area inverted twice would look unchanged; regionLesen has therefore already merged
        // overlapping rectangles into one region.
        for (const Rect& x : reg.rects()) c_.patBlt(x.left, x.top, x.width(), x.height(), DSTINVERT);
        break;
      }
      // PAINTRGN uses the selected brush. FILLRGN replaces only this local copy, so the selection
      // stays as it was, and a handle that names no brush skips the record.
      Brush b = z_.brush;
      if (typ == emr::FILLRGN) {
        const uint32_t index = u(28);
        if (index & 0x80000000u) {
          if (auto sb = stockPinsel(index & 0x7FFFFFFF)) b = *sb;
          else break;
        } else if (index < objekte_.size() && objekte_[index].art == Objekt::Art::Pinsel) {
          b = objekte_[index].brush;
        } else {
          break;
        }
      }
      c_.fillRegion(reg, b);
      break;
    }

    case emr::BITBLT: case emr::STRETCHBLT: case emr::TRANSPARENTBLT: block(typ, r, groesse); break;
    case emr::STRETCHDIBITS: dibBlock(r, groesse); break;
    case emr::PLGBLT: plg(r, groesse); break;
    case emr::EXTTEXTOUTW: text(r, groesse, true); break;
    case emr::EXTTEXTOUTA: text(r, groesse, false); break;
    default: break;  // unknown or without effect here
  }
}

// Returns true only if EMR_EOF is reached. The order matters: header, frame transform and initial
// clip must be known before saveDC and the first mapped point.
bool Abspieler::spielen(std::string* error) {
  if (!d_ || n_ < 88 || leU32(d_) != emr::HEADER || leU32(d_ + 40) != EMF_SIGNATURE) return abspielfehler(error, kKeinAbspielbaresMetafile);
  // the header's fields (checked loosely: the walk below checks every record)
  kopf_.headerSize = leU32(d_ + 4);
  kopf_.frame = Rect{leI32(d_ + 24), leI32(d_ + 28), leI32(d_ + 32), leI32(d_ + 36)};
  kopf_.bounds = Rect{leI32(d_ + 8), leI32(d_ + 12), leI32(d_ + 16), leI32(d_ + 20)};
  kopf_.bytes = leU32(d_ + 48);
  kopf_.records = leU32(d_ + 52);
  kopf_.handles = leU16(d_ + 56);
  kopf_.devicePx = Size{leI32(d_ + 72), leI32(d_ + 76)};
  kopf_.deviceMM = Size{leI32(d_ + 80), leI32(d_ + 84)};
  if (kopf_.headerSize < 88 || kopf_.headerSize % 4 || kopf_.headerSize > n_)
    return abspielfehler(error, "Das Metafile ist beschädigt (Datensatz 1).");
  // The device size in micrometres is read only if the header is long enough and no pixel format
  // descriptor begins within the first 108 bytes, where it could overlap these fields.
  if (kopf_.headerSize >= 108 && (leU32(d_ + 60) == 0 || leU32(d_ + 64) == 0 || leU32(d_ + 64) >= 108))
    kopf_.deviceMicrometers = Size{leI32(d_ + 100), leI32(d_ + 104)};
  // The smaller of the two lengths ends the walk, so neither a truncated file nor extra bytes
  // behind the picture are read as records.
  const size_t ende = std::min<size_t>(n_, kopf_.bytes);

  // frame -> destination; a frame that is a whole number of reference pixels
  // (within rounding of hundredths of a millimetre) is taken as that number
  auto glatt = [](double v) {
    // 799.97 becomes 800, while 799.9 stays as it is.
    const double g = std::round(v);
    return std::fabs(v - g) < 0.05 ? g : v;
  };
  double fx = kopf_.frame.left * kopf_.pixelProHundertstelX(), fy = kopf_.frame.top * kopf_.pixelProHundertstelY();
  double fw = (double(kopf_.frame.right) - kopf_.frame.left) * kopf_.pixelProHundertstelX();
  double fh = (double(kopf_.frame.bottom) - kopf_.frame.top) * kopf_.pixelProHundertstelY();
  // An empty frame is replaced by the drawing bounds. These include their last pixel, hence the +
  // 1: 0 to 99 is 100 wide.
  if (!(fw > 0 && fh > 0) && kopf_.bounds.right >= kopf_.bounds.left && kopf_.bounds.bottom >= kopf_.bounds.top) {
    fx = kopf_.bounds.left, fy = kopf_.bounds.top;
    fw = double(kopf_.bounds.right) - kopf_.bounds.left + 1;
    fh = double(kopf_.bounds.bottom) - kopf_.bounds.top + 1;
  }
  fx = glatt(fx), fy = glatt(fy), fw = glatt(fw), fh = glatt(fh);
  const double sx = fw > 0 ? ziel_.width() / fw : 1, sy = fh > 0 ? ziel_.height() / fh : 1;
  // Puts the frame's corner on the destination's corner. With frame left 100, scale 0.5 and
  // destination left 10, the offset is 10 - 50 = -40, and x = 100 lands on 50 - 40 = 10.
  rahmen_ = Affin{sx, 0, 0, sy, ziel_.left - fx * sx, ziel_.top - fy * sy};

  objekte_.assign(std::max<size_t>(kopf_.handles, 1), Objekt{});
  // Copied before any record can change the clip.
  if (c_.hasClip()) metaClip_ = c_.state().clip;

  // the window system's defaults
  const int32_t ebene = c_.saveDC();
  c_.setPen(Pen{});
  c_.setBrush(Brush{});
  c_.setBkColor(clWhite);
  c_.setBkMode(BkMode::Opaque);
  c_.setTextColor(clBlack);
  c_.setPolyFillMode(FillMode::Alternate);
  c_.setStretchBltMode(StretchMode::BlackOnWhite);
  c_.setTextAlign(0);
  c_.setMiterLimit(10.0f);
  c_.selectFont(stockFont());
  // A path left open by the caller would otherwise collect the picture's lines.
  if (c_.pathOpen()) c_.abortPath();
  {
    const Point p = punkt(0, 0);
    c_.moveTo(p.x, p.y);
  }

  // records up to EMR_EOF, each within the bytes and the header's count
  bool ok = false;
  size_t pos = kopf_.headerSize;
  // The header counts as record 1; the number appears in the error message.
  uint32_t nummer = 1;
  while (pos < ende) {
    ++nummer;
    if (nummer > kopf_.records || ende - pos < 8) break;
    const uint32_t typ = leU32(d_ + pos), groesse = leU32(d_ + pos + 4);
    // The minimum of 8 also ensures progress, since a size of 0 would keep the loop at the same
    // place. Sizes are multiples of 4 in EMF.
    if (groesse < 8 || groesse % 4 != 0 || groesse > ende - pos) break;
    if (typ == emr::EOF_) {
      ok = true;
      break;
    }
    datensatz(typ, d_ + pos, groesse);
    pos += groesse;
  }
  // Cleaning up comes before the result is examined, so a damaged picture also leaves the caller's
  // state restored.
  if (c_.pathOpen()) c_.abortPath();
  c_.restoreDC(ebene);
  if (!ok) return abspielfehler(error, "Das Metafile ist beschädigt (Datensatz " + std::to_string(nummer) + ").");
  return true;
}

}  // namespace

// Decodes a DIB with 1 to 32 bits per pixel into an Image whose row 0 is the top one. image and
// topDown are written only on success; topDown tells how the rows were stored, which dibBlock
// needs for its source origin.
bool dibZuBild(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize, Image& image,
               bool* topDown) {
  if (!info || !bits || infoSize < 40) return false;
  const uint32_t kopf = leU32(info);
  const int32_t breite = leI32(info + 4), hoehe = leI32(info + 8);
  const uint16_t tiefe = leU16(info + 14);
  const uint32_t kompression = leU32(info + 16);
  uint32_t farben = leU32(info + 32);
  // INT32_MIN is refused because std::abs cannot represent its magnitude.
  if (kopf < 40 || kopf > infoSize || breite <= 0 || hoehe == 0 || hoehe == INT32_MIN) return false;
  // Accepts uncompressed pixels, and bit fields at 16 or 32 bits; run-length and other compressed
  // forms are refused.
  if (kompression != 0 && !(kompression == 3 && (tiefe == 16 || tiefe == 32))) return false;
  if (tiefe != 1 && tiefe != 4 && tiefe != 8 && tiefe != 16 && tiefe != 24 && tiefe != 32) return false;
  const uint32_t h = uint32_t(std::abs(hoehe));
  if (uint64_t(breite) * h > kMaxPixel) return false;
  // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so
  // 16 bytes.
  const uint64_t zeile = ((uint64_t(breite) * tiefe + 31) / 32) * 4;
  if (zeile * h > bitsSize) return false;

  // colour table
  std::vector<Color> tabelle;
  if (tiefe <= 8) {
    const uint32_t maximal = 1u << tiefe;
    if (farben == 0 || farben > maximal) farben = maximal;
    const size_t verfuegbar = (infoSize - kopf) / 4;
    // The table has an entry for every index the pixels can express, because the pixel loop looks
    // colours up without a check; colours not supplied stay black.
    tabelle.resize(maximal, clBlack);
    for (uint32_t k = 0; k < farben && k < verfuegbar; ++k) {
      const uint8_t* q = info + kopf + 4 * size_t(k);
      tabelle[k] = rgb(q[2], q[1], q[0]);
    }
    if (farben > verfuegbar)  // no colours given: a grey ramp
      for (uint32_t k = 0; k < maximal; ++k) {
        // At 4 bits the ramp rises by 17 per entry, from 0 to 255; it also replaces colours
        // already read from an incomplete table.
        const uint8_t g = uint8_t(maximal > 1 ? k * 255 / (maximal - 1) : 0);
        tabelle[k] = rgb(g, g, g);
      }
  }
  // bit fields (only the usual layouts)
  uint32_t maskeR = tiefe == 16 ? 0x7C00 : 0xFF0000, maskeG = tiefe == 16 ? 0x03E0 : 0xFF00,
           maskeB = tiefe == 16 ? 0x001F : 0xFF;
  if (kompression == 3) {
    // Longer headers hold the masks at offset 40; with the 40-byte header they follow directly
    // behind it.
    if (kopf >= 52) {
      maskeR = leU32(info + 40), maskeG = leU32(info + 44), maskeB = leU32(info + 48);
    } else if (infoSize >= kopf + 12) {
      maskeR = leU32(info + kopf), maskeG = leU32(info + kopf + 4), maskeB = leU32(info + kopf + 8);
    } else {
      return false;
    }
    // A zero mask would make the shifting loop in kanal run forever.
    if (maskeR == 0 || maskeG == 0 || maskeB == 0) return false;
  }
  // Shifts a channel down to bit 0 and stretches it to 0..255. With mask 0x7C00, the pixel 0x4000
  // gives 16 of 31, and 16 * 255 / 31 is 131.
  auto kanal = [](uint32_t v, uint32_t maske) -> uint8_t {
    int schieb = 0;
    while (!(maske & 1)) {
      maske >>= 1;
      ++schieb;
    }
    const uint32_t wert = (v >> schieb) & maske;
    return uint8_t(maske ? wert * 255 / maske : 0);
  };

  Image bild(breite, int32_t(h));
  const bool vonOben = hoehe < 0;
  for (uint32_t y = 0; y < h; ++y) {
    const uint8_t* q = bits + zeile * y;
    // Bottom-up bitmaps store the lowest row first: with h = 3 the stored row 0 goes to row 2.
    const int32_t zielY = vonOben ? int32_t(y) : int32_t(h - 1 - y);
    uint8_t* z = bild.scanLine(zielY);
    for (int32_t x = 0; x < breite; ++x) {
      Color c;
      switch (tiefe) {
        // The leftmost pixel is in the highest bit: x = 9 reads bit 6 of byte 1. At 4 bits,
        // likewise, the even pixel is in the upper half of the byte.
        case 1: c = tabelle[(q[x >> 3] >> (7 - (x & 7))) & 1]; break;
        case 4: c = tabelle[(q[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F]; break;
        case 8: c = tabelle[q[x]]; break;
        case 16: {
          const uint32_t v = leU16(q + 2 * size_t(x));
          c = rgb(kanal(v, maskeR), kanal(v, maskeG), kanal(v, maskeB));
          break;
        }
        case 24: c = rgb(q[3 * size_t(x) + 2], q[3 * size_t(x) + 1], q[3 * size_t(x)]); break;
        default: {
          const uint32_t v = leU32(q + 4 * size_t(x));
          c = rgb(kanal(v, maskeR), kanal(v, maskeG), kanal(v, maskeB));
          break;
        }
      }
      // The rows of an Image hold three bytes per pixel in the order blue, green, red.
      z[3 * x] = blueOf(c);
      z[3 * x + 1] = greenOf(c);
      z[3 * x + 2] = redOf(c);
    }
  }
  image = std::move(bild);
  if (topDown) *topDown = vonOben;
  return true;
}

// The bytes are used in place and only during the call.
bool playEmf(Canvas& canvas, const uint8_t* data, size_t size, const Rect& dest, std::string* error) {
  Abspieler a(canvas, data, size, dest);
  return a.spielen(error);
}

bool playMetafile(Canvas& canvas, const Metafile& mf, const Rect& dest, std::string* error) {
  if (mf.empty()) return abspielfehler(error, "Das Metafile ist leer.");
  return playEmf(canvas, mf.bytes().data(), mf.bytes().size(), dest, error);
}

}  // namespace kv::platform
