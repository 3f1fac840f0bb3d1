/*
 * Turns drawing calls into EMF records instead of pixels. A typical call such as polygon() writes
 * records for any pen, brush or mode that differs from gesetzt_, adds the drawn area to the
 * picture bounds, then writes the figure itself. gesetzt_ mirrors what a player has selected at
 * this point, gespeichert_ keeps a copy for each saved level, and belegt_ marks the object numbers
 * in use. Position, path and clipping are passed on to the base class even when nothing is
 * recorded. finish(), also called by the destructor, chooses the frame and fills the target, which
 * must outlive the canvas.
 */
#include "platform/metafilecanvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "platform/fontprovider.h"

namespace kv::platform {

namespace {

// The top bit marks a stock object. It needs no create record, has no entry in belegt_, and
// freigeben() never deletes it.
constexpr uint32_t kStock = 0x80000000u;
constexpr uint32_t WHITE_BRUSH = kStock | 0, NULL_BRUSH = kStock | 5, BLACK_PEN = kStock | 7,
                   NULL_PEN = kStock | 8;
constexpr uint32_t PS_GEOMETRIC = 0x00010000;
constexpr uint32_t BS_SOLID = 0, BS_HATCHED = 2;

// Tells whether the 16-bit form of a record can hold the points, at 4 bytes a point instead of 8.
// One coordinate outside the range forces the long form for the whole figure.
bool passt16(const Point* p, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (p[i].x < INT16_MIN || p[i].x > INT16_MAX || p[i].y < INT16_MIN || p[i].y > INT16_MAX) return false;
  return true;
}

// Inclusive bounds. Without points the result is 0, 0, -1, -1, which addBounds() ignores.
Rect punktRect(const Point* p, int32_t n) {
  Rect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (int32_t i = 0; i < n; ++i) {
    r.left = std::min(r.left, p[i].x);
    r.top = std::min(r.top, p[i].y);
    r.right = std::max(r.right, p[i].x);
    r.bottom = std::max(r.bottom, p[i].y);
  }
  if (n <= 0) r = Rect{0, 0, -1, -1};
  return r;
}

// Empty rectangles stay empty. The sums are made in 64 bits and clamped, since edges near the
// int32_t limits would overflow.
Rect erweitert(Rect r, int32_t d) {
  if (r.right < r.left || r.bottom < r.top || d <= 0) return r;
  auto sat = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  return Rect{sat(int64_t(r.left) - d), sat(int64_t(r.top) - d), sat(int64_t(r.right) + d),
              sat(int64_t(r.bottom) + d)};
}

// Rounds outwards so that no point falls outside: 1.2 to 3.7 gives 1 to 4. Clamping comes before
// the cast, because converting a double that does not fit is undefined.
Rect rundRect(const PointF* p, size_t n) {
  if (n == 0) return Rect{0, 0, -1, -1};
  double l = p[0].x, t = p[0].y, r = l, b = t;
  for (size_t i = 1; i < n; ++i) {
    l = std::min(l, p[i].x);
    t = std::min(t, p[i].y);
    r = std::max(r, p[i].x);
    b = std::max(b, p[i].y);
  }
  auto c = [](double v) { return int32_t(std::clamp(v, -2e9, 2e9)); };
  return Rect{c(std::floor(l)), c(std::floor(t)), c(std::ceil(r)), c(std::ceil(b))};
}

// Bits 16 to 23 of a raster operation are its truth table. If the upper four equal the lower four,
// the pattern makes no difference. PATCOPY has F0 there, and F differs from 0; SRCCOPY has CC, and
// C equals C, so it needs no brush.
bool nutztMuster(Rop3 rop) { return (((rop >> 4) ^ rop) & 0x0F0000) != 0; }
// The same test for the source, whose cases lie two bits apart: CC changes under that shift, F0
// does not.
bool nutztQuelle(Rop3 rop) { return (((rop >> 2) ^ rop) & 0x330000) != 0; }

// Written out case by case so that the hatch numbers in the file do not depend on the order of
// BrushStyle.
uint32_t schraffur(BrushStyle s) {
  switch (s) {
    case BrushStyle::Horizontal: return 0;
    case BrushStyle::Vertical: return 1;
    case BrushStyle::FDiagonal: return 2;
    case BrushStyle::BDiagonal: return 3;
    case BrushStyle::Cross: return 4;
    case BrushStyle::DiagCross: return 5;
    default: return 0;
  }
}

// The part of a pen the window system's pen object holds.
Pen gdiStift(const Pen& p) {
  Pen g;
  // The pen mode goes out in a SETROP2 record of its own. Fixing it here lets pens that differ
  // only in mode share one object.
  g.mode = PenMode::Copy;
  g.style = p.style;
  // All clear pens become the same value, so a colour or width that nobody sees does not cause a
  // new record.
  if (p.style == PenStyle::Clear) return Pen{clBlack, 1, PenStyle::Clear};
  g.color = colorToRGB(p.color);
  g.width = p.width;
  g.geometric = p.geometric;
  // Join and cap are kept only where a record can carry them. EMR_CREATEPEN has no field for them,
  // so for plain pens a difference there must not count.
  if (p.geometric) {
    g.join = p.join;
    g.cap = p.cap;
  }
  return g;
}

// Reduces a brush to what its record will hold. A pattern brush loses its colour, and one without
// an image falls back to a solid brush in its own colour.
Brush gdiPinsel(const Brush& b) {
  Brush g;
  g.style = b.style;
  if (b.style == BrushStyle::Clear) return Brush{clBlack, BrushStyle::Clear, nullptr};
  if (b.style == BrushStyle::Pattern) {
    if (b.pattern && !b.pattern->empty()) return Brush{clBlack, BrushStyle::Pattern, b.pattern};
    g.style = BrushStyle::Solid;
  }
  g.color = colorToRGB(b.color);
  return g;
}

// A field added to LogFont must be compared here too, or a change to it alone will not produce a
// new font object.
bool fontGleich(const LogFont& a, const LogFont& b) {
  return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
         a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
         a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
         a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily && a.lfFaceName == b.lfFaceName;
}

std::u16string zuUtf16(const std::u32string& cps) {
  std::u16string s;
  for (char32_t c : cps) {
    if (c >= 0x10000 && c <= 0x10FFFF) {
      // U+1F600 leaves 0xF600 after the subtraction; its upper bits 0x3D and lower bits 0x200 give
      // D83D DE00.
      c -= 0x10000;
      s += char16_t(0xD800 + (c >> 10));
      s += char16_t(0xDC00 + (c & 0x3FF));
    } else {
      s += char16_t(c > 0x10FFFF ? 0xFFFD : c);
    }
  }
  return s;
}

// 24-bit DIB of the part (x0, y0, w, h) of an image: BITMAPINFOHEADER, then
// the rows (bottom row first, or top row first with a negative height).
uint32_t dibZeilenbreite(int32_t w) { return uint32_t(((w * 3) + 3) & ~3); }

// Writes the 40 bytes of a BITMAPINFOHEADER. When `farben` is not 0, the caller must write that
// many palette entries right after it and before the pixels.
void dibKopf(EmfWriter& w, int32_t breite, int32_t hoehe, uint16_t bits, uint32_t datengroesse,
             uint32_t farben) {
  w.u32(40);
  w.i32(breite);
  w.i32(hoehe);
  w.u16(1);
  w.u16(bits);
  w.u32(0);  // BI_RGB
  w.u32(datengroesse);
  w.i32(3780);  // 96 dpi
  w.i32(3780);
  w.u32(farben);
  w.u32(0);
}

void dibZeilen(EmfWriter& w, const Image& img, int32_t x0, int32_t y0, int32_t bw, int32_t bh, bool vonOben) {
  const uint32_t zb = dibZeilenbreite(bw);
  // Rows are padded to 4 bytes: 5 pixels take 15 bytes and are stored as 16. Only the pixel bytes
  // are overwritten below, so the padding stays 0.
  std::vector<uint8_t> zeile(zb, 0);
  for (int32_t k = 0; k < bh; ++k) {
    int32_t y = vonOben ? y0 + k : y0 + bh - 1 - k;
    std::copy_n(img.scanLine(y) + size_t(x0) * 3, size_t(bw) * 3, zeile.begin());
    w.raw(zeile.data(), zeile.size());
  }
}

// A monochrome DIB (bottom-up): bit 1 (white) where the image is not black.
void maskeSchreiben(EmfWriter& w, const Image& m) {
  // One bit a pixel, padded to 32 bits: a width of 33 takes 8 bytes.
  const uint32_t zb = uint32_t(((m.width() + 31) / 32) * 4);
  std::vector<uint8_t> zeile(zb);
  for (int32_t k = m.height() - 1; k >= 0; --k) {
    // Bits are only ever set below, so the reused row has to be cleared first.
    std::fill(zeile.begin(), zeile.end(), 0);
    // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the second byte.
    for (int32_t x = 0; x < m.width(); ++x)
      if (m.pixel(x, k) != 0) zeile[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    w.raw(zeile.data(), zeile.size());
  }
}

// The six floats of a transform: a 2 x 2 unit matrix, then a shift of 0, 0.
void identitaet(EmfWriter& w) {
  for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) w.f32(f);
}

}  // namespace

MetafileCanvas::MetafileCanvas(Metafile& target, int32_t width, int32_t height)
    : ziel_(target), breite_(std::max(width, 0)), hoehe_(std::max(height, 0)) {
  setRole(CanvasRole::Metafile);
  DeviceInfo d;
  // A side of 0 means that the size is not known. The device then gets the reference size, while
  // finish() takes the frame from what was drawn.
  d.width = breite_ > 0 ? breite_ : kReferenzBreitePx;
  d.height = hoehe_ > 0 ? hoehe_ : kReferenzHoehePx;
  d.dpiX = d.dpiY = 96;
  setDevice(d);
  belegt_.push_back(true);  // index 0 is the metafile itself
  // Starting with stock objects means that there is nothing to delete when the first pen and brush
  // replace them.
  gesetzt_.penObjekt = BLACK_PEN;
  gesetzt_.pen = gdiStift(Pen{});
  gesetzt_.brushObjekt = WHITE_BRUSH;
  gesetzt_.brush = gdiPinsel(Brush{});
  // Players do not agree on the default pen and brush of a picture (the PDF
  // writer starts with a black brush): the first pen and brush are always
  // written, so no figure depends on a default.
  gesetzt_.pen.color = 0xFFFFFFFFu;
  gesetzt_.brush.color = 0xFFFFFFFFu;
}

MetafileCanvas::~MetafileCanvas() { finish(); }

// Runs once, so the destructor does nothing after an explicit call. A frame from setFrame() wins,
// then the size given to the constructor, then the drawn bounds.
void MetafileCanvas::finish() {
  if (fertig_) return;
  fertig_ = true;
  Rect rahmen;
  if (hatRahmenVorgabe_) {
    rahmen = rahmenVorgabe_;
  } else if (breite_ > 0 && hoehe_ > 0) {
    // 960 x 540 pixels give a frame of 25400 x 14288. One scale serves both directions, as the
    // reference pixels are square.
    rahmen = Rect{0, 0, pixelZuHundertstelMM(breite_), pixelZuHundertstelMM(hoehe_)};
  } else if (w_.hasBounds()) {
    // The bounds include their last pixel, so the frame's right and bottom edges lie one pixel
    // further.
    const Rect& b = w_.bounds();
    rahmen = Rect{pixelZuHundertstelMM(b.left), pixelZuHundertstelMM(b.top), pixelZuHundertstelMM(b.right + 1),
                  pixelZuHundertstelMM(b.bottom + 1)};
  }
  ziel_ = w_.finish(rahmen);
}

// ---------------------------------------------------------------- objects and state

uint32_t MetafileCanvas::neuesObjekt() {
  // Takes the lowest free number, which keeps the player's object table small. Index 0 is never
  // free, as the constructor marks it taken.
  for (size_t i = 1; i < belegt_.size(); ++i)
    if (!belegt_[i]) {
      belegt_[i] = true;
      w_.useHandles(uint32_t(i));
      return uint32_t(i);
    }
  belegt_.push_back(true);
  w_.useHandles(uint32_t(belegt_.size() - 1));
  return uint32_t(belegt_.size() - 1);
}

// Deletes an object only when neither the current nor any saved state has it selected, because a
// later RESTOREDC would bring it back. An object kept for that reason is offered again by
// restoreDC(). Stock objects and numbers that are already free are skipped, so calling twice does
// no harm.
void MetafileCanvas::freigeben(uint32_t objekt) {
  if (objekt == 0 || (objekt & kStock) || objekt >= belegt_.size() || !belegt_[objekt]) return;
  auto benutzt = [objekt](const Gesetzt& g) {
    return g.penObjekt == objekt || g.brushObjekt == objekt || g.fontObjekt == objekt;
  };
  if (benutzt(gesetzt_)) return;
  for (const Gesetzt& g : gespeichert_)
    if (benutzt(g)) return;
  w_.begin(emr::DELETEOBJECT);
  w_.u32(objekt);
  w_.end();
  belegt_[objekt] = false;
}

// Selects the new object before releasing the old one. `slot` is a field of gesetzt_ and must be
// overwritten first, or freigeben() would find the old object still in use and keep it.
void MetafileCanvas::waehle(uint32_t& slot, uint32_t objekt) {
  w_.begin(emr::SELECTOBJECT);
  w_.u32(objekt);
  w_.end();
  uint32_t alt = slot;
  slot = objekt;
  freigeben(alt);
}

void MetafileCanvas::stiftSetzen(const Pen& pen) {
  Pen g = gdiStift(pen);
  if (g == gesetzt_.pen) return;
  uint32_t objekt;
  if (g.style == PenStyle::Clear) {
    objekt = NULL_PEN;
  } else if (!g.geometric) {
    // The old pen still holds its number at this point. With pens alone, the first gets 1, the
    // second 2, then 1 is deleted and the third gets 1 again.
    objekt = neuesObjekt();
    w_.begin(emr::CREATEPEN);
    w_.u32(objekt);
    w_.u32(uint32_t(g.style));
    w_.i32(g.width);  // POINTL: x is the width
    w_.i32(0);
    w_.u32(g.color);
    w_.end();
  } else {
    objekt = neuesObjekt();
    w_.begin(emr::EXTCREATEPEN);
    w_.u32(objekt);
    w_.u32(0);  // no bitmap
    w_.u32(0);
    w_.u32(0);
    w_.u32(0);
    // Style, cap and join share one field: style in the low bits, cap from bit 8, join from bit
    // 12. The enum values go in unchanged, so they must keep the numbers that the file format
    // uses.
    w_.u32(uint32_t(g.style) | PS_GEOMETRIC | (uint32_t(g.cap) << 8) | (uint32_t(g.join) << 12));
    w_.u32(uint32_t(g.width));
    w_.u32(BS_SOLID);
    w_.u32(g.color);
    w_.u32(0);  // hatch
    w_.u32(0);  // no style entries
    w_.end();
  }
  gesetzt_.pen = g;
  waehle(gesetzt_.penObjekt, objekt);
}

void MetafileCanvas::pinselSetzen(const Brush& brush) {
  Brush g = gdiPinsel(brush);
  if (g == gesetzt_.brush) return;
  uint32_t objekt;
  if (g.style == BrushStyle::Clear) {
    objekt = NULL_BRUSH;
  } else if (g.style == BrushStyle::Pattern) {
    const Image& bild = *g.pattern;
    objekt = neuesObjekt();
    const uint32_t daten = dibZeilenbreite(bild.width()) * uint32_t(bild.height());
    w_.begin(emr::CREATEDIBPATTERNBRUSHPT);
    w_.u32(objekt);
    w_.u32(0);   // DIB_RGB_COLORS
    // Six fields of 4 bytes follow type and size, so the bitmap header starts at 32 and the pixels
    // start 40 bytes later. An added field would shift both.
    w_.u32(32);  // offBmi
    w_.u32(40);
    w_.u32(72);  // offBits
    w_.u32(daten);
    dibKopf(w_, bild.width(), bild.height(), 24, daten, 0);
    dibZeilen(w_, bild, 0, 0, bild.width(), bild.height(), false);
    w_.end();
  } else {
    objekt = neuesObjekt();
    w_.begin(emr::CREATEBRUSHINDIRECT);
    w_.u32(objekt);
    w_.u32(g.style == BrushStyle::Solid ? BS_SOLID : BS_HATCHED);
    w_.u32(g.color);
    w_.u32(g.style == BrushStyle::Solid ? 0 : schraffur(g.style));
    w_.end();
  }
  gesetzt_.brush = g;
  waehle(gesetzt_.brushObjekt, objekt);
}

void MetafileCanvas::ropSetzen(PenMode rop) {
  if (rop == gesetzt_.rop2) return;
  w_.begin(emr::SETROP2);
  w_.u32(uint32_t(rop));
  w_.end();
  gesetzt_.rop2 = rop;
}

// Background mode and colour show in text and also in the gaps of hatched brushes and dashed pens,
// so shapes and text both come through here.
void MetafileCanvas::hintergrundSetzen() {
  if (bkMode() != gesetzt_.bkMode) {
    w_.begin(emr::SETBKMODE);
    w_.u32(uint32_t(bkMode()));
    w_.end();
    gesetzt_.bkMode = bkMode();
  }
  Color bk = colorToRGB(bkColor());
  if (bk != gesetzt_.bkColor) {
    w_.begin(emr::SETBKCOLOR);
    w_.u32(bk);
    w_.end();
    gesetzt_.bkColor = bk;
  }
}

void MetafileCanvas::fuellmodusSetzen() {
  if (polyFillMode() == gesetzt_.fillMode) return;
  w_.begin(emr::SETPOLYFILLMODE);
  w_.u32(uint32_t(polyFillMode()));
  w_.end();
  gesetzt_.fillMode = polyFillMode();
}

// The flags say which objects the next record draws with, so an unused pen or brush is not
// written. With both false, as for bitmaps, only raster mode and background are brought up to
// date. This must run before the figure's begin(), because these are records of their own and
// records cannot nest.
void MetafileCanvas::zustandSchreiben(bool stift, bool pinsel) {
  if (stift) stiftSetzen(pen());
  if (pinsel) pinselSetzen(brush());
  ropSetzen(pen().mode);
  hintergrundSetzen();
  if (pinsel) fuellmodusSetzen();
  if (stift && pen().geometric && miterLimit() != gesetzt_.miterLimit) {
    w_.begin(emr::SETMITERLIMIT);
    // The record takes a whole number, so 10.4 is written as 10. The clamp keeps the value within
    // what lround() can return.
    w_.u32(uint32_t(std::lround(std::clamp(miterLimit(), 0.0f, 1e6f))));
    w_.end();
    gesetzt_.miterLimit = miterLimit();
  }
}

void MetafileCanvas::textzustandSchreiben() {
  // No default font is assumed: the first text writes its font whatever gesetzt_ holds.
  if (!gesetzt_.fontGesetzt || !fontGleich(font(), gesetzt_.font)) {
    const LogFont& f = font();
    uint32_t objekt = neuesObjekt();
    w_.begin(emr::EXTCREATEFONTINDIRECTW);
    w_.u32(objekt);
    w_.i32(f.lfHeight);
    w_.i32(f.lfWidth);
    w_.i32(f.lfEscapement);
    w_.i32(f.lfOrientation);
    w_.i32(f.lfWeight);
    for (uint8_t b : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                      f.lfQuality, f.lfPitchAndFamily})
      w_.u8(b);
    std::u16string name = zuUtf16(utf8ToCodePoints(f.lfFaceName));
    // The field holds 32 units of 2 bytes. Cutting at 31 leaves the last one 0 as the end mark.
    if (name.size() > 31) name.resize(31);
    uint8_t feld[64] = {};
    for (size_t i = 0; i < name.size(); ++i) feld[2 * i] = uint8_t(name[i]), feld[2 * i + 1] = uint8_t(name[i] >> 8);
    w_.raw(feld, sizeof feld);
    // the rest of the extended description (full name, style, script, panose): empty
    w_.zeros(128 + 64 + 24 + 12);
    w_.end();
    gesetzt_.font = f;
    gesetzt_.fontGesetzt = true;
    waehle(gesetzt_.fontObjekt, objekt);
  }
  Color tc = colorToRGB(textColor());
  if (tc != gesetzt_.textColor) {
    w_.begin(emr::SETTEXTCOLOR);
    w_.u32(tc);
    w_.end();
    gesetzt_.textColor = tc;
  }
  if (textAlign() != gesetzt_.textAlign) {
    w_.begin(emr::SETTEXTALIGN);
    w_.u32(textAlign());
    w_.end();
    gesetzt_.textAlign = textAlign();
  }
  hintergrundSetzen();
}

// ---------------------------------------------------------------- record helpers

void MetafileCanvas::grenzen(const Rect& r) {
  if (fensterX_ > 0 && fensterY_ > 0) {  // logical units -> reference pixels
    // With a window of 2000 and a viewport of 200, a coordinate of 505 becomes 50. floor() also
    // rounds negative values downwards, where a cast would go towards 0.
    auto x = [&](int32_t v) { return int32_t(std::floor(double(v) * viewportX_ / fensterX_)); };
    auto y = [&](int32_t v) { return int32_t(std::floor(double(v) * viewportY_ / fensterY_)); };
    w_.addBounds(Rect{x(r.left), y(r.top), x(r.right), y(r.bottom)});
    return;
  }
  w_.addBounds(r);
}

void MetafileCanvas::punktgrenzen(const Point* points, int32_t count, bool stift) {
  Rect r = punktRect(points, count);
  if (stift && pen().style != PenStyle::Clear) {
    // Half the pen width, rounded up, is added on every side: 1 for widths 1 and 2, 2 for widths 3
    // and 4. Width 0 counts as 1.
    r = erweitert(r, (std::max(pen().width, 1) + 1) / 2);
  } else if (stift) {  // a fill alone leaves out the right and bottom edge
    r.right = std::max(r.left, r.right - 1);
    r.bottom = std::max(r.top, r.bottom - 1);
  }
  grenzen(r);
}

// Takes the corners in any order. Right and bottom are exclusive, so 10 to 20 covers 10 to 19;
// punktgrenzen() then makes it 9 to 20 for a pen of width 1, or 10 to 18 with no pen. A box
// without width or height still counts as one pixel.
void MetafileCanvas::boxgrenzen(int32_t l, int32_t t, int32_t r, int32_t b, bool stift) {
  Point p[2] = {{std::min(l, r), std::min(t, b)}, {std::max(l, r) - 1, std::max(t, b) - 1}};
  if (p[1].x < p[0].x) p[1].x = p[0].x;
  if (p[1].y < p[0].y) p[1].y = p[0].y;
  punktgrenzen(p, 2, stift);
}

void MetafileCanvas::ohneFeld(uint32_t typ) {
  w_.begin(typ);
  w_.end();
}

void MetafileCanvas::mitGrenzen(uint32_t typ, const Rect& g) {
  w_.begin(typ);
  w_.rect(g);
  w_.end();
}

// The rectangle in the record covers the bare points in logical units. Pen width and mapping go
// only into the picture bounds, which the caller adds through punktgrenzen() or grenzen().
void MetafileCanvas::poly(uint32_t typ32, uint32_t typ16, const Point* points, int32_t count) {
  const bool kurz = passt16(points, count);
  w_.begin(kurz ? typ16 : typ32);
  w_.rect(punktRect(points, count));
  w_.u32(uint32_t(count));
  for (int32_t i = 0; i < count; ++i) {
    if (kurz) {
      w_.u16(uint16_t(int16_t(points[i].x)));
      w_.u16(uint16_t(int16_t(points[i].y)));
    } else {
      w_.i32(points[i].x);
      w_.i32(points[i].y);
    }
  }
  w_.end();
}

void MetafileCanvas::polypoly(uint32_t typ32, uint32_t typ16, const Point* points, const int32_t* counts,
                              int32_t teile) {
  // `points` holds the figures end to end. The sum must fit int32_t and no count may be negative;
  // mehrfachfigur() checks this, and flaechenFuellen() passes only fours.
  int64_t summe = 0;
  for (int32_t i = 0; i < teile; ++i) summe += counts[i];
  const int32_t n = int32_t(summe);
  const bool kurz = passt16(points, n);
  w_.begin(kurz ? typ16 : typ32);
  w_.rect(punktRect(points, n));
  w_.u32(uint32_t(teile));
  w_.u32(uint32_t(n));
  for (int32_t i = 0; i < teile; ++i) w_.u32(uint32_t(counts[i]));
  for (int32_t i = 0; i < n; ++i) {
    if (kurz) {
      w_.u16(uint16_t(int16_t(points[i].x)));
      w_.u16(uint16_t(int16_t(points[i].y)));
    } else {
      w_.i32(points[i].x);
      w_.i32(points[i].y);
    }
  }
  w_.end();
}

void MetafileCanvas::box(uint32_t typ, int32_t l, int32_t t, int32_t r, int32_t b) {
  w_.begin(typ);
  w_.rect(Rect{l, t, r, b});
  w_.end();
}

// The two extra points need not lie on the ellipse: they give the directions from its centre in
// which the arc starts and ends.
void MetafileCanvas::boxArc(uint32_t typ, int32_t l, int32_t t, int32_t r, int32_t b, int32_t xs, int32_t ys,
                            int32_t xe, int32_t ye) {
  w_.begin(typ);
  w_.rect(Rect{l, t, r, b});
  w_.i32(xs);
  w_.i32(ys);
  w_.i32(xe);
  w_.i32(ye);
  w_.end();
}

// EMR_BITBLT, EMR_STRETCHBLT and EMR_TRANSPARENTBLT (the last two with the
// source size at the end). The source goes in as a bottom-up 24-bit DIB, cut
// to the part that is used when that part lies inside the image.
void MetafileCanvas::blt(uint32_t typ, int32_t x, int32_t y, int32_t w, int32_t h, const Image* src, int32_t sx,
                         int32_t sy, int32_t sw, int32_t sh, uint32_t ropOderFarbe) {
  const bool gross = typ != emr::BITBLT;
  // Size of the fixed fields, and so the offset of the bitmap header: 100 bytes for EMR_BITBLT, 8
  // more where the source size follows.
  const uint32_t kopf = gross ? 108 : 100;
  int32_t x0 = 0, y0 = 0, bw = 0, bh = 0;
  if (src) {
    // Cutting saves space: 10 x 10 pixels from a 100 x 100 image store 320 bytes instead of 30000.
    // The origin becomes 0, 0 because the stored bitmap now starts at the part. A mirrored or
    // overhanging source keeps the whole image and its own coordinates. The sums are 64-bit so
    // that large offsets cannot wrap past the test.
    if (sw > 0 && sh > 0 && sx >= 0 && sy >= 0 && int64_t(sx) + sw <= src->width() &&
        int64_t(sy) + sh <= src->height()) {
      x0 = sx, y0 = sy, bw = sw, bh = sh;
      sx = sy = 0;
    } else {
      bw = src->width(), bh = src->height();
    }
  }
  const uint32_t daten = src ? dibZeilenbreite(bw) * uint32_t(bh) : 0;
  Rect g{x, y, int32_t(std::clamp<int64_t>(int64_t(x) + w, INT32_MIN, INT32_MAX)),
         int32_t(std::clamp<int64_t>(int64_t(y) + h, INT32_MIN, INT32_MAX))};
  // Negative sizes mirror the picture, so the edges are sorted before the exclusive ones are moved
  // in by one: x = 100 with w = -20 covers 80 to 99.
  g = Rect{std::min(g.left, g.right), std::min(g.top, g.bottom), std::max(g.left, g.right) - 1,
           std::max(g.top, g.bottom) - 1};
  grenzen(g);
  w_.begin(typ);
  w_.rect(g);
  w_.i32(x);
  w_.i32(y);
  w_.i32(w);
  w_.i32(h);
  w_.u32(ropOderFarbe);
  w_.i32(sx);
  w_.i32(sy);
  identitaet(w_);
  w_.u32(0);  // background colour of the source
  w_.u32(0);  // DIB_RGB_COLORS
  // Offsets count from the start of the record. Without a source, offsets and sizes are all 0 and
  // no bitmap follows.
  w_.u32(src ? kopf : 0);
  w_.u32(src ? 40 : 0);
  w_.u32(src ? kopf + 40 : 0);
  w_.u32(daten);
  if (gross) {
    w_.i32(sw);
    w_.i32(sh);
  }
  if (src) {
    dibKopf(w_, bw, bh, 24, daten, 0);
    dibZeilen(w_, *src, x0, y0, bw, bh, false);
  }
  w_.end();
}

void MetafileCanvas::musterBlt(int32_t x, int32_t y, int32_t w, int32_t h, Rop3 rop) {
  blt(emr::BITBLT, x, y, w, h, nullptr, 0, 0, 0, 0, rop);
}

// ---------------------------------------------------------------- device state

int32_t MetafileCanvas::saveDC() {
  if (aktiv()) ohneFeld(emr::SAVEDC);
  // Pushed even when nothing is recorded, so that this stack keeps the same depth as the one of
  // the base class.
  gespeichert_.push_back(gesetzt_);
  return Canvas::saveDC();
}

bool MetafileCanvas::restoreDC(int32_t level) {
  const int32_t n = int32_t(gespeichert_.size());
  // Negative levels count back from the newest, positive ones from the oldest. With three saved
  // states, -1 means state 3 and 1 means state 1; the record has the relative form, -1 and -3.
  // Level 0 and levels that do not exist change nothing and return false.
  const int32_t ziel = level < 0 ? n + 1 + level : level;
  if (ziel < 1 || ziel > n) return false;
  if (aktiv()) {
    w_.begin(emr::RESTOREDC);
    w_.i32(-(n - ziel + 1));
    w_.end();
  }
  // The dropped states, the current one included, may hold the last use of an object. They are set
  // aside so that freigeben() can run after gesetzt_ and gespeichert_ have their new content,
  // which it checks, and after RESTOREDC has deselected the objects in the player.
  std::vector<Gesetzt> weg(gespeichert_.begin() + (ziel - 1), gespeichert_.end());
  weg.push_back(gesetzt_);
  gesetzt_ = gespeichert_[size_t(ziel - 1)];
  gespeichert_.resize(size_t(ziel - 1));
  if (aktiv())
    for (const Gesetzt& g : weg) {
      freigeben(g.penObjekt);
      freigeben(g.brushObjekt);
      freigeben(g.fontObjekt);
    }
  return Canvas::restoreDC(level);
}

int MetafileCanvas::selectClipRegion(const Region* region, CombineMode mode) {
  if (aktiv()) {
    // A null region in copy mode removes the clipping, written as a record with 0 bytes of region
    // data. In other modes a null region writes nothing.
    if (!region) {
      if (mode == CombineMode::Copy) {
        w_.begin(emr::EXTSELECTCLIPRGN);
        w_.u32(0);
        w_.u32(uint32_t(CombineMode::Copy));
        w_.end();
      }
    } else if (region->kind() == SIMPLEREGION && (mode == CombineMode::And || mode == CombineMode::Diff)) {
      // A single rectangle that is intersected or cut out has a shorter record of its own.
      w_.begin(mode == CombineMode::And ? emr::INTERSECTCLIPRECT : emr::EXCLUDECLIPRECT);
      w_.rect(region->bounds());
      w_.end();
    } else {
      const std::vector<Rect> rechtecke = region->rects();
      const Rect b = region->bounds();
      w_.begin(emr::EXTSELECTCLIPRGN);
      // A header of 32 bytes and 16 for each rectangle: three rectangles make 80.
      w_.u32(uint32_t(32 + 16 * rechtecke.size()));
      w_.u32(uint32_t(mode));
      w_.u32(32);  // RGNDATAHEADER
      w_.u32(1);   // RDH_RECTANGLES
      w_.u32(uint32_t(rechtecke.size()));
      w_.u32(uint32_t(16 * rechtecke.size()));
      w_.rect(b);
      for (const Rect& r : rechtecke) w_.rect(r);
      w_.end();
    }
  }
  return Canvas::selectClipRegion(region, mode);
}

// ---------------------------------------------------------------- lines and shapes

void MetafileCanvas::moveTo(int32_t x, int32_t y) {
  if (aktiv()) {
    w_.begin(emr::MOVETOEX);
    w_.i32(x);
    w_.i32(y);
    w_.end();
  }
  Canvas::moveTo(x, y);
}

void MetafileCanvas::lineTo(int32_t x, int32_t y) {
  if (aktiv()) {
    zustandSchreiben(true, false);
    // The line starts at the current position, so its bounds are taken before the position moves
    // to the end point below.
    Point p[2] = {currentPosition(), {x, y}};
    punktgrenzen(p, 2, true);
    w_.begin(emr::LINETO);
    w_.i32(x);
    w_.i32(y);
    w_.end();
  }
  if (!pathLineTo(x, y)) mutableState().position = {x, y};
}

void MetafileCanvas::polyline(const Point* points, int32_t count) {
  if (!points || count < 1) return;
  if (aktiv()) {
    zustandSchreiben(true, false);
    punktgrenzen(points, count, true);
    poly(emr::POLYLINE, emr::POLYLINE16, points, count);
  }
  // Called whether or not a record was written, so that the path kept by the base class does not
  // miss any points.
  pathPolyline(points, count, false);
}

void MetafileCanvas::polyPolyline(const Point* points, const int32_t* counts, int32_t polylines) {
  mehrfachfigur(emr::POLYPOLYLINE, emr::POLYPOLYLINE16, points, counts, polylines, false);
}

void MetafileCanvas::polyBezier(const Point* points, int32_t count) {
  if (!points || count < 1) return;
  if (aktiv()) {
    zustandSchreiben(true, false);
    // A Bezier curve never leaves the hull of its control points, so these bounds can be too large
    // but not too small.
    punktgrenzen(points, count, true);
    poly(emr::POLYBEZIER, emr::POLYBEZIER16, points, count);
  }
  pathPolyBezier(points, count);
}

void MetafileCanvas::polygon(const Point* points, int32_t count) {
  if (!points || count < 1) return;
  if (aktiv()) {
    zustandSchreiben(true, true);
    punktgrenzen(points, count, true);
    poly(emr::POLYGON, emr::POLYGON16, points, count);
  }
  pathPolyline(points, count, true);
}

void MetafileCanvas::polyPolygon(const Point* points, const int32_t* counts, int32_t polygons) {
  mehrfachfigur(emr::POLYPOLYGON, emr::POLYPOLYGON16, points, counts, polygons, true);
}

// Common part of polyPolyline() and polyPolygon(). One negative count rejects the whole call
// before anything is written; only closed figures need the brush.
void MetafileCanvas::mehrfachfigur(uint32_t typ32, uint32_t typ16, const Point* points, const int32_t* counts,
                                   int32_t figuren, bool geschlossen) {
  if (!points || !counts || figuren < 1) return;
  int64_t n = 0;
  for (int32_t i = 0; i < figuren; ++i) {
    if (counts[i] < 0) return;
    n += counts[i];
  }
  // At up to 8 bytes a point, this keeps the point data of one record below 2 GB and makes the
  // casts to int32_t exact.
  if (n > INT32_MAX / 8) return;
  if (aktiv()) {
    zustandSchreiben(true, geschlossen);
    punktgrenzen(points, int32_t(n), true);
    polypoly(typ32, typ16, points, counts, figuren);
  }
  const Point* p = points;
  for (int32_t i = 0; i < figuren; ++i) {
    pathPolyline(p, counts[i], geschlossen);
    p += counts[i];
  }
}

void MetafileCanvas::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (aktiv()) {
    // The other box shapes follow the same order: state records, picture bounds, the shape's
    // record, then the path.
    zustandSchreiben(true, true);
    boxgrenzen(left, top, right, bottom, true);
    box(emr::RECTANGLE, left, top, right, bottom);
  }
  pathRectangle(left, top, right, bottom);
}

void MetafileCanvas::roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                               int32_t cornerHeight) {
  if (aktiv()) {
    zustandSchreiben(true, true);
    boxgrenzen(left, top, right, bottom, true);
    w_.begin(emr::ROUNDRECT);
    w_.rect(Rect{left, top, right, bottom});
    w_.i32(cornerWidth);
    w_.i32(cornerHeight);
    w_.end();
  }
  pathRoundRect(left, top, right, bottom, cornerWidth, cornerHeight);
}

void MetafileCanvas::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (aktiv()) {
    zustandSchreiben(true, true);
    boxgrenzen(left, top, right, bottom, true);
    box(emr::ELLIPSE, left, top, right, bottom);
  }
  pathEllipse(left, top, right, bottom);
}

void MetafileCanvas::arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
                         int32_t xEnd, int32_t yEnd) {
  if (aktiv()) {
    zustandSchreiben(true, false);
    // The bounds cover the box of the whole ellipse, even if the arc shows only a part of it.
    boxgrenzen(left, top, right, bottom, true);
    boxArc(emr::ARC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
  }
  pathArc(ArcKind::Open, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

void MetafileCanvas::chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart,
                           int32_t yStart, int32_t xEnd, int32_t yEnd) {
  if (aktiv()) {
    zustandSchreiben(true, true);
    boxgrenzen(left, top, right, bottom, true);
    boxArc(emr::CHORD, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
  }
  pathArc(ArcKind::Chord, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

void MetafileCanvas::pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
                         int32_t xEnd, int32_t yEnd) {
  if (aktiv()) {
    zustandSchreiben(true, true);
    boxgrenzen(left, top, right, bottom, true);
    boxArc(emr::PIE, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
  }
  pathArc(ArcKind::Pie, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

// Fills of rectangles and regions ignore the pen mode: they are written as
// one poly-polygon of the rectangles with the null pen in copy mode (a
// polygon covers the same pixels as the rectangles it is made of).
void MetafileCanvas::flaechenFuellen(const std::vector<Rect>& rechtecke, const Brush& brush) {
  std::vector<Point> punkte;
  std::vector<int32_t> anzahl;
  punkte.reserve(rechtecke.size() * 4);
  Rect g{0, 0, -1, -1};
  for (const Rect& r : rechtecke) {
    if (r.empty()) continue;
    punkte.push_back({r.left, r.top});
    punkte.push_back({r.right, r.top});
    punkte.push_back({r.right, r.bottom});
    punkte.push_back({r.left, r.bottom});
    anzahl.push_back(4);
    // Turned into inclusive edges for the bounds, while the polygon points above keep the
    // exclusive right and bottom.
    Rect i{r.left, r.top, r.right - 1, r.bottom - 1};
    g = anzahl.size() == 1 ? i : Rect{std::min(g.left, i.left), std::min(g.top, i.top), std::max(g.right, i.right),
                                      std::max(g.bottom, i.bottom)};
  }
  if (anzahl.empty()) return;
  // Pen, brush and mode are set directly here instead of through zustandSchreiben(), which would
  // take those of the canvas. gesetzt_ records the change, so the next shape sees the difference
  // and selects its own again.
  Pen ohne = pen();
  ohne.style = PenStyle::Clear;
  stiftSetzen(ohne);
  pinselSetzen(brush);
  ropSetzen(PenMode::Copy);
  hintergrundSetzen();
  grenzen(g);
  polypoly(emr::POLYPOLYGON, emr::POLYPOLYGON16, punkte.data(), anzahl.data(), int32_t(anzahl.size()));
}

void MetafileCanvas::fillRect(const Rect& r, const Brush& brush) {
  if (!aktiv()) return;
  flaechenFuellen({Rect{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                        std::max(r.top, r.bottom)}},
                  brush);
}

void MetafileCanvas::frameRect(const Rect& r, const Brush& brush) {
  if (!aktiv()) return;
  const Rect b{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
               std::max(r.top, r.bottom)};
  if (b.empty()) return;
  // The four strips must not overlap, since areas covered twice stay unpainted in alternate fill
  // mode. For 0, 0, 10, 5 these are rows 0 and 4 over the full width, then columns 0 and 9 for
  // rows 1 to 3. Flat or narrow frames leave out the strips that would coincide.
  std::vector<Rect> teile{Rect{b.left, b.top, b.right, b.top + 1}};
  if (b.height() > 1) teile.push_back(Rect{b.left, b.bottom - 1, b.right, b.bottom});
  if (b.height() > 2) {
    teile.push_back(Rect{b.left, b.top + 1, b.left + 1, b.bottom - 1});
    if (b.width() > 1) teile.push_back(Rect{b.right - 1, b.top + 1, b.right, b.bottom - 1});
  }
  flaechenFuellen(teile, brush);
}

void MetafileCanvas::fillRegion(const Region& region, const Brush& brush) {
  if (!aktiv() || region.empty()) return;
  flaechenFuellen(region.rects(), brush);
}

// ---------------------------------------------------------------- paths

void MetafileCanvas::beginPath() {
  // A player rebuilds the path from the records between BEGINPATH and ENDPATH. The base class
  // collects the same path, which is used here to work out bounds.
  if (aktiv()) ohneFeld(emr::BEGINPATH);
  Canvas::beginPath();
}

void MetafileCanvas::endPath() {
  if (aktiv()) ohneFeld(emr::ENDPATH);
  Canvas::endPath();
}

void MetafileCanvas::abortPath() {
  if (aktiv()) ohneFeld(emr::ABORTPATH);
  Canvas::abortPath();
}

void MetafileCanvas::closeFigure() {
  if (aktiv()) ohneFeld(emr::CLOSEFIGURE);
  Canvas::closeFigure();
}

void MetafileCanvas::strokePath() {
  if (pathOpen()) return;
  // The path is taken before the check, so it is used up even when nothing is recorded.
  Path p = takePath();
  if (!aktiv()) return;
  zustandSchreiben(true, false);
  // The record gets the bounds of the path alone; the picture bounds also allow for half the pen
  // width.
  Rect g = rundRect(p.points.data(), p.points.size());
  grenzen(erweitert(g, (std::max(pen().width, 1) + 1) / 2));
  mitGrenzen(emr::STROKEPATH, g);
}

void MetafileCanvas::fillPath() {
  if (pathOpen()) return;
  Path p = takePath();
  if (!aktiv()) return;
  zustandSchreiben(false, true);
  Rect g = rundRect(p.points.data(), p.points.size());
  grenzen(g);
  mitGrenzen(emr::FILLPATH, g);
}

void MetafileCanvas::strokeAndFillPath() {
  if (pathOpen()) return;
  Path p = takePath();
  if (!aktiv()) return;
  zustandSchreiben(true, true);
  Rect g = rundRect(p.points.data(), p.points.size());
  grenzen(erweitert(g, (std::max(pen().width, 1) + 1) / 2));
  mitGrenzen(emr::STROKEANDFILLPATH, g);
}

int MetafileCanvas::selectClipPath(CombineMode mode) {
  if (pathOpen()) return REGION_ERROR;
  if (aktiv()) {
    // The fill mode decides which parts of the path count as inside, so it has to be in the file
    // before the clipping is made.
    fuellmodusSetzen();
    w_.begin(emr::SELECTCLIPPATH);
    w_.u32(uint32_t(mode));
    w_.end();
  }
  return Canvas::selectClipPath(mode);
}

// ---------------------------------------------------------------- text

namespace {

// The text cell and end point of a run as layoutText places them, without
// the glyph outlines: a run outside a path needs no flattened contours, and
// a page of many runs spent half its time making them.
TextLayout zelleOhneUmrisse(const LogFont& font, uint32_t align, int32_t x, int32_t y, const std::u32string& cps,
                            const int32_t* adv) {
  TextLayout L;
  const FontMetrics m = fontProvider().metrics(font);
  int32_t total = 0;
  // `adv` must hold one advance for every code point; extTextOut() makes sure of that.
  for (size_t i = 0; i < cps.size(); ++i) total += adv[i];
  double hx = 0;
  // Two bits of the alignment are horizontal and two vertical. hx and vy move from the given point
  // to the left end of the base line: for right-aligned text 50 wide, hx is -50, and for top
  // alignment vy is the ascent.
  const uint32_t h = align & 6;
  if (h == TA_RIGHT) hx = -total;
  else if (h == TA_CENTER) hx = -(total / 2);
  double vy = 0;
  const uint32_t v = align & 24;
  if (v == TA_TOP) vy = m.ascent;
  else if (v == TA_BOTTOM) vy = -m.descent;
  // (ux, uy) runs along the base line, (nx, ny) from it towards the descent. y grows downwards,
  // hence the minus: at 900 tenths the text runs along (0, -1), straight up.
  const double a = font.lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
  double ux = std::cos(a), uy = -std::sin(a), nx = std::sin(a), ny = std::cos(a);
  // The cosine of 90 degrees comes out as about 6e-17, not 0. Left alone, such a rest could make
  // rundRect() round a cell out by a whole pixel.
  auto snap = [](double& w) {
    if (std::fabs(w) < 1e-12) w = 0;
    else if (std::fabs(w - 1) < 1e-12) w = 1;
    else if (std::fabs(w + 1) < 1e-12) w = -1;
  };
  for (double* w : {&ux, &uy, &nx, &ny}) snap(*w);
  auto map = [&](double lx, double ly) {
    lx += hx;
    ly += vy;
    return PointF{x + lx * ux + ly * nx, y + lx * uy + ly * ny};
  };
  // The corners go round the cell from the left end of its ascent edge. Rotated text gives a
  // slanted cell, of which the caller takes the upright bounds.
  L.cell[0] = map(0, -m.ascent);
  L.cell[1] = map(total, -m.ascent);
  L.cell[2] = map(total, m.descent);
  L.cell[3] = map(0, m.descent);
  // -vy cancels the vertical shift, so the end point lies on the line through the given point,
  // whatever the vertical alignment.
  L.end = map(total, -vy);
  return L;
}

}  // namespace

void MetafileCanvas::extTextOut(int32_t x, int32_t y, uint32_t options, const Rect* rect, const std::string& text,
                                const int32_t* advances) {
  const bool updateCP = (textAlign() & TA_UPDATECP) != 0;
  const Point position = currentPosition();
  const std::u32string cps = utf8ToCodePoints(text);
  std::vector<int32_t> adv;
  // `advances` must have one entry for each code point, not for each byte of the UTF-8 text.
  if (advances) adv.assign(advances, advances + cps.size());
  else adv = charAdvances(text);
  // Brings the list to one advance for each code point whatever its source; missing ones count as
  // 0.
  adv.resize(cps.size(), 0);
  const int32_t lx = updateCP ? position.x : x, ly = updateCP ? position.y : y;
  TextLayout L = pathOpen() ? layoutText(font(), textAlign(), lx, ly, text, adv.data())
                            : zelleOhneUmrisse(font(), textAlign(), lx, ly, cps, adv.data());
  // Moves the position even when nothing is recorded, since the next run with TA_UPDATECP starts
  // there.
  if (updateCP) mutableState().position = {int32_t(std::lround(L.end.x)), int32_t(std::lround(L.end.y))};
  // Inside a path the outlines join the base class path. The text record is still written below,
  // so that a player can add the text to its own path.
  if (pathOpen()) {
    for (const auto& c : L.contours) {
      mutablePath().moveTo(c[0]);
      for (size_t i = 1; i < c.size(); ++i) mutablePath().lineTo(c[i]);
      mutablePath().closeFigure();
    }
  }
  if (!aktiv()) return;
  textzustandSchreiben();
  // Only these two options are written, and both refer to the rectangle, so without one they are
  // dropped.
  options &= ETO_OPAQUE | ETO_CLIPPED;
  if (!rect) options = 0;
  Rect g = rundRect(L.cell, 4);
  if (rect && (options & ETO_OPAQUE)) g = unite(g, Rect{rect->left, rect->top, rect->right - 1, rect->bottom - 1});
  grenzen(g);

  // UTF-16 with one advance per unit (the second unit of a pair gets 0)
  std::u16string s;
  std::vector<int32_t> dx;
  for (size_t i = 0; i < cps.size(); ++i) {
    std::u16string e = zuUtf16(std::u32string(1, cps[i]));
    for (size_t k = 0; k < e.size(); ++k) {
      s += e[k];
      dx.push_back(k == 0 ? adv[i] : 0);
    }
  }
  // Length of the fixed fields; the text follows directly. Adding a field above the text means
  // changing this number.
  const uint32_t offString = 76;
  // Has to match what pad4() adds below, because the offset of the advances is built from it:
  // three units take 6 bytes, padded to 8, so the advances start at 84.
  const uint32_t textBytes = uint32_t((s.size() * 2 + 3) & ~size_t(3));
  w_.begin(emr::EXTTEXTOUTW);
  w_.rect(g);
  w_.u32(1);  // GM_COMPATIBLE
  // Hundredths of a millimetre per reference pixel, about 26.46 in both directions.
  w_.f32(float(kReferenzBreiteMikrometer / 10.0 / kReferenzBreitePx));
  w_.f32(float(kReferenzHoeheMikrometer / 10.0 / kReferenzHoehePx));
  // The point is written as passed in. With TA_UPDATECP a player starts at its own current
  // position instead.
  w_.i32(x);
  w_.i32(y);
  w_.u32(uint32_t(s.size()));
  w_.u32(offString);
  w_.u32(options);
  w_.rect(rect ? *rect : Rect{0, 0, -1, -1});
  w_.u32(s.empty() ? 0 : offString + textBytes);
  for (char16_t c : s) w_.u16(uint16_t(c));
  w_.pad4();
  for (int32_t d : dx) w_.i32(d);
  w_.end();
}

// ---------------------------------------------------------------- pixels and blocks

Color MetafileCanvas::pixel(int32_t, int32_t) const { return CLR_INVALID; }

void MetafileCanvas::setPixel(int32_t x, int32_t y, Color c) {
  // No state is written first, as the record carries its own colour.
  if (!aktiv()) return;
  grenzen(Rect{x, y, x, y});
  w_.begin(emr::SETPIXELV);
  w_.i32(x);
  w_.i32(y);
  w_.u32(colorToRGB(c));
  w_.end();
}

bool MetafileCanvas::floodFill(int32_t x, int32_t y, Color color, FloodFillType type) {
  if (!aktiv()) return false;
  // Only the brush matters here. No bounds are added: how far the fill reaches depends on the
  // pixels around the point, which a recorder does not have.
  zustandSchreiben(false, true);
  w_.begin(emr::EXTFLOODFILL);
  w_.i32(x);
  w_.i32(y);
  w_.u32(colorToRGB(color));
  w_.u32(uint32_t(type));
  w_.end();
  return true;
}

void MetafileCanvas::bitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx, int32_t sy,
                            Rop3 rop) {
  if (!aktiv() || w <= 0 || h <= 0) return;
  if (nutztMuster(rop)) pinselSetzen(brush());
  zustandSchreiben(false, false);
  const bool quelle = nutztQuelle(rop) && !src.empty();
  // An operation that needs a source cannot be written without one. One that ignores the source,
  // such as PATCOPY, is recorded without a bitmap.
  if (nutztQuelle(rop) && src.empty()) return;
  blt(emr::BITBLT, x, y, w, h, quelle ? &src : nullptr, sx, sy, w, h, rop);
}

void MetafileCanvas::stretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx,
                                int32_t sy, int32_t sw, int32_t sh, Rop3 rop) {
  if (!aktiv() || w == 0 || h == 0 || sw == 0 || sh == 0 || src.empty()) return;
  if (nutztMuster(rop)) pinselSetzen(brush());
  zustandSchreiben(false, false);
  // Written only by the two stretching calls, as nothing else uses this mode.
  if (stretchBltMode() != gesetzt_.stretchMode) {
    w_.begin(emr::SETSTRETCHBLTMODE);
    w_.u32(uint32_t(stretchBltMode()));
    w_.end();
    gesetzt_.stretchMode = stretchBltMode();
  }
  blt(emr::STRETCHBLT, x, y, w, h, &src, sx, sy, sw, sh, rop);
}

// EMR_STRETCHDIBITS: a bottom-up DIB of the used part when that lies inside
// the image (source origin 0, 0), else the whole image top-down with the
// source rectangle as given.
void MetafileCanvas::stretchDIBits(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t sw,
                                   int32_t sh, const Image& src, Rop3 rop) {
  if (!aktiv() || w == 0 || h == 0 || sw == 0 || sh == 0 || src.empty()) return;
  if (nutztMuster(rop)) pinselSetzen(brush());
  zustandSchreiben(false, false);
  if (stretchBltMode() != gesetzt_.stretchMode) {
    w_.begin(emr::SETSTRETCHBLTMODE);
    w_.u32(uint32_t(stretchBltMode()));
    w_.end();
    gesetzt_.stretchMode = stretchBltMode();
  }
  // When the part lies inside the image, only its rows are stored: x0, y0 pick them out, and the
  // source origin in the record becomes 0, 0.
  const bool teil = sw > 0 && sh > 0 && sx >= 0 && sy >= 0 && int64_t(sx) + sw <= src.width() &&
                    int64_t(sy) + sh <= src.height();
  const int32_t x0 = teil ? sx : 0, y0 = teil ? sy : 0;
  const int32_t bw = teil ? sw : src.width(), bh = teil ? sh : src.height();
  const uint32_t daten = dibZeilenbreite(bw) * uint32_t(bh);
  Rect g{std::min(x, x + w), std::min(y, y + h), std::max(x, x + w) - 1, std::max(y, y + h) - 1};
  grenzen(g);
  w_.begin(emr::STRETCHDIBITS);
  w_.rect(g);
  w_.i32(x);
  w_.i32(y);
  w_.i32(teil ? 0 : sx);
  w_.i32(teil ? 0 : sy);
  w_.i32(sw);
  w_.i32(sh);
  // The fixed fields end at 80, where the 40-byte bitmap header starts; the pixels follow at 120.
  w_.u32(80);
  w_.u32(40);
  w_.u32(120);
  w_.u32(daten);
  w_.u32(0);  // DIB_RGB_COLORS
  w_.u32(rop);
  w_.i32(w);
  w_.i32(h);
  // The sign of the height and the last argument of dibZeilen() must agree, or the picture would
  // be stored upside down.
  dibKopf(w_, bw, teil ? bh : -bh, 24, daten, 0);
  dibZeilen(w_, src, x0, y0, bw, bh, !teil);
  w_.end();
}

void MetafileCanvas::plgBlt(const Point dest[3], const Image& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                            const Image* mask, int32_t mx, int32_t my) {
  if (!aktiv() || !dest || w <= 0 || h <= 0 || src.empty()) return;
  // An empty mask is treated like none, so the sizes and offsets of the mask become 0.
  if (mask && mask->empty()) mask = nullptr;
  const uint32_t daten = dibZeilenbreite(src.width()) * uint32_t(src.height());
  const uint32_t maskeZeile = mask ? uint32_t(((mask->width() + 31) / 32) * 4) : 0;
  const uint32_t maskeDaten = mask ? maskeZeile * uint32_t(mask->height()) : 0;
  // Three corners define the parallelogram, and the fourth is the second plus the third minus the
  // first: (0, 0), (10, 2), (3, 8) give (13, 10).
  Point ecken[4] = {dest[0], dest[1], dest[2],
                    {dest[1].x + dest[2].x - dest[0].x, dest[1].y + dest[2].y - dest[0].y}};
  Rect g = punktRect(ecken, 4);
  grenzen(g);
  // The record holds 140 bytes of fixed fields, the source header of 40, its pixels, then the
  // mask. The writes below have to keep this order.
  const uint32_t offMaske = 140 + 40 + daten;
  w_.begin(emr::PLGBLT);
  w_.rect(g);
  for (int i = 0; i < 3; ++i) {
    w_.i32(dest[i].x);
    w_.i32(dest[i].y);
  }
  w_.i32(sx);
  w_.i32(sy);
  w_.i32(w);
  w_.i32(h);
  identitaet(w_);
  w_.u32(0);
  w_.u32(0);
  w_.u32(140);
  w_.u32(40);
  w_.u32(180);
  w_.u32(daten);
  w_.i32(mask ? mx : 0);
  w_.i32(mask ? my : 0);
  w_.u32(0);
  w_.u32(mask ? offMaske : 0);
  // A 40-byte header and two palette entries of 4 bytes, which is why the mask bits start 48 bytes
  // further on.
  w_.u32(mask ? 48 : 0);
  w_.u32(mask ? offMaske + 48 : 0);
  w_.u32(maskeDaten);
  dibKopf(w_, src.width(), src.height(), 24, daten, 0);
  dibZeilen(w_, src, 0, 0, src.width(), src.height(), false);
  if (mask) {
    dibKopf(w_, mask->width(), mask->height(), 1, maskeDaten, 2);
    // Palette of the mask: bit 0 is black, bit 1 white, as maskeSchreiben() sets them.
    w_.u32(0x000000);
    w_.u32(0xFFFFFF);
    maskeSchreiben(w_, *mask);
  }
  w_.end();
}

void MetafileCanvas::patBlt(int32_t x, int32_t y, int32_t w, int32_t h, Rop3 rop) {
  if (!aktiv() || w == 0 || h == 0) return;
  // An operation such as BLACKNESS has no use for a brush, so none is written for it.
  if (nutztMuster(rop)) pinselSetzen(brush());
  zustandSchreiben(false, false);
  musterBlt(x, y, w, h, rop);
}

void MetafileCanvas::transparentBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx,
                                    int32_t sy, int32_t sw, int32_t sh, Color key) {
  if (!aktiv() || w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || src.empty()) return;
  // The key colour goes into the field where the other blits have their raster operation. No pen,
  // brush or mode record is needed.
  blt(emr::TRANSPARENTBLT, x, y, w, h, &src, sx, sy, sw, sh, colorToRGB(key));
}

}  // namespace kv::platform

namespace kv::platform {

// ---------------------------------------------------------------- mapping and frame

void MetafileCanvas::setAnisotropicMapping(int32_t wx, int32_t wy, int32_t vx, int32_t vy) {
  // From here on grenzen() scales logical coordinates by viewport / window, so this belongs before
  // the first drawing call: bounds added earlier were taken as pixels. A size of 0 or less is
  // ignored, which keeps the division valid.
  if (!aktiv() || wx <= 0 || wy <= 0 || vx <= 0 || vy <= 0) return;
  fensterX_ = wx;
  fensterY_ = wy;
  viewportX_ = vx;
  viewportY_ = vy;
  w_.begin(emr::SETMAPMODE);
  w_.u32(8);  // MM_ANISOTROPIC
  w_.end();
  w_.begin(emr::SETWINDOWEXTEX);
  w_.i32(wx);
  w_.i32(wy);
  w_.end();
  w_.begin(emr::SETVIEWPORTEXTEX);
  w_.i32(vx);
  w_.i32(vy);
  w_.end();
  w_.begin(emr::SETWINDOWORGEX);
  w_.i32(0);
  w_.i32(0);
  w_.end();
  w_.begin(emr::SETVIEWPORTORGEX);
  w_.i32(0);
  w_.i32(0);
  w_.end();
}

// Only stored here and used by finish(), so it must be called before that; the last call counts.
void MetafileCanvas::setFrame(const Rect& hundredthsMM) {
  rahmenVorgabe_ = hundredthsMM;
  hatRahmenVorgabe_ = true;
}

}  // namespace kv::platform
