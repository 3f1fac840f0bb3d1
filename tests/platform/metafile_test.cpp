#include "platform/metafile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/metafilecanvas.h"
#include "platform/metafileplayer.h"
#include "platform/rastercanvas.h"
#include "platform/wmf.h"
#include "tests/platform/canvas_testbild.h"
#include "tempordner.h"

using namespace kv::platform;

namespace {

constexpr int32_t W = 220, H = 170;

Image weissesBild(int32_t w, int32_t h) {
  Image img(w, h);
  for (int32_t y = 0; y < h; ++y) std::memset(img.scanLine(y), 0xFF, size_t(img.stride()));
  return img;
}

using kvtest::zufallsbild;

// Every kind of operation the recorder writes, on a canvas of W x H.
void szene(Canvas& c) {
  // lines
  c.setPen(Pen{clRed, 1});
  c.moveTo(5, 5);
  c.lineTo(60, 20);
  const Point zug[] = {{10, 30}, {40, 35}, {20, 60}, {70, 50}};
  c.polyline(zug, 4);
  const Point weit[] = {{-40000, 100}, {40000, 112}};  // beyond 16 bits
  c.setPen(Pen{clBlue, 3});
  c.polyline(weit, 2);
  c.setPen(Pen{clGreen, 1, PenStyle::Dash});
  const Point teile[] = {{80, 5}, {150, 10}, {90, 20}, {120, 40}, {160, 25}};
  const int32_t teilzahl[] = {2, 3};
  c.polyPolyline(teile, teilzahl, 2);
  const Point kurve[] = {{165, 5}, {185, 40}, {200, 0}, {215, 30}};
  c.setPen(Pen{clNavy, 2});
  c.polyBezier(kurve, 4);

  // filled shapes
  c.setBrush(Brush{clYellow, BrushStyle::Solid, nullptr});
  c.setPen(Pen{clBlack, 2});
  c.rectangle(10, 70, 50, 100);
  c.setBrush(Brush{clGray, BrushStyle::Solid, nullptr});
  c.floodFill(30, 85, clYellow, FloodFillType::Surface);
  c.floodFill(12, 95, clBlack, FloodFillType::Border);
  c.setBrush(Brush{clAqua, BrushStyle::Cross, nullptr});
  c.setBkMode(BkMode::Transparent);
  c.ellipse(55, 65, 95, 105);
  c.setBkMode(BkMode::Opaque);
  c.setBkColor(clSilver);
  c.setBrush(Brush{clTeal, BrushStyle::FDiagonal, nullptr});
  c.roundRect(100, 60, 140, 90, 12, 8);
  c.setBrush(Brush{clLime, BrushStyle::Solid, nullptr});
  c.setPolyFillMode(FillMode::Winding);
  const Point stern[] = {{150, 50}, {170, 100}, {130, 70}, {175, 70}, {135, 100}};
  c.polygon(stern, 5);
  c.setPolyFillMode(FillMode::Alternate);
  const Point ringe[] = {{180, 50}, {215, 50}, {215, 85}, {180, 85}, {190, 60}, {205, 60}, {205, 75}, {190, 75}};
  const int32_t ringzahl[] = {4, 4};
  c.polyPolygon(ringe, ringzahl, 2);
  c.setPen(Pen{clPurple, 1, PenStyle::DashDot});
  c.arc(5, 105, 45, 135, 45, 105, 5, 135);
  c.setBrush(Brush{clFuchsia, BrushStyle::Solid, nullptr});
  c.chord(50, 105, 90, 135, 90, 120, 50, 105);
  c.pie(95, 105, 135, 135, 135, 135, 95, 105);

  // a geometric pen, the miter limit, XOR
  Pen g{clMaroon, 5, PenStyle::Solid, PenMode::Copy, true, LineJoin::Miter, LineCap::Flat};
  c.setMiterLimit(4.0f);
  c.setPen(g);
  const Point knick[] = {{140, 110}, {160, 140}, {180, 110}};
  c.polyline(knick, 3);
  c.setPen(Pen{clBlue, 1, PenStyle::Solid, PenMode::Xor});
  c.setBrush(Brush{clRed, BrushStyle::Solid, nullptr});
  c.rectangle(30, 80, 120, 120);
  c.setPenMode(PenMode::Not);
  c.lineTo(200, 160);

  // paths
  c.setPen(Pen{clNavy, 1});
  c.setBrush(Brush{clOlive, BrushStyle::Solid, nullptr});
  c.beginPath();
  c.moveTo(185, 95);
  c.lineTo(215, 100);
  c.lineTo(200, 130);
  c.closeFigure();
  c.endPath();
  c.strokeAndFillPath();
  c.beginPath();
  c.ellipse(185, 135, 215, 165);
  c.endPath();
  c.fillPath();
  c.beginPath();
  c.rectangle(150, 145, 180, 165);
  c.endPath();
  c.strokePath();
  c.beginPath();
  c.lineTo(0, 0);
  c.abortPath();

  // clipping and the device state
  c.saveDC();
  c.intersectClipRect(60, 140, 100, 165);
  c.excludeClipRect(70, 145, 80, 150);
  c.setBrush(Brush{clGreen, BrushStyle::Solid, nullptr});
  c.setPen(Pen{clRed, 3});
  c.ellipse(50, 130, 110, 180);
  c.restoreDC(-1);
  c.saveDC();
  Region zwei = Region::fromRect(100, 140, 120, 160);
  zwei.combine(zwei, Region::fromRect(125, 145, 140, 168), CombineMode::Or);
  c.selectClipRegion(&zwei);
  c.setBrush(Brush{clBlue, BrushStyle::Horizontal, nullptr});
  c.rectangle(95, 135, 145, 170);
  c.beginPath();
  c.ellipse(100, 140, 140, 170);
  c.endPath();
  c.selectClipPath(CombineMode::And);
  c.fillRect(Rect{90, 130, 150, 170}, Brush{clYellow, BrushStyle::Solid, nullptr});
  c.restoreDC(1);
  c.saveDC();
  c.saveDC();
  c.setPen(Pen{clAqua, 4});
  c.restoreDC(-2);
  c.lineTo(5, 165);

  // text
  LogFont f;
  f.lfHeight = -14;
  f.lfWeight = FW_NORMAL;
  f.lfFaceName = "Arial";
  const FontHandle schrift = createFontIndirect(f);
  c.selectFont(schrift);
  c.setTextColor(clPurple);
  c.setBkMode(BkMode::Opaque);
  c.setBkColor(clSilver);
  c.textOut(5, 140, "Grüße");
  const int32_t vorschub[] = {9, 12, 7};
  const Rect kasten{60, 2, 100, 18};
  c.extTextOut(62, 3, ETO_OPAQUE | ETO_CLIPPED, &kasten, "ABC", vorschub);
  f.lfEscapement = 450;
  f.lfUnderline = 1;
  c.setFont(f);
  c.setBkMode(BkMode::Transparent);
  c.setTextAlign(TA_BOTTOM | TA_CENTER);
  c.textOut(120, 55, "Maß");
  c.setTextAlign(TA_LEFT | TA_TOP | TA_UPDATECP);
  c.moveTo(20, 150);
  c.textOut(0, 0, "a");
  c.textOut(0, 0, "b");
  c.setTextAlign(0);
  deleteFont(schrift);

  // region fills
  const Point dreieck[] = {{150, 20}, {210, 45}, {160, 55}};
  const Region dr = Region::fromPolygon(dreieck, 3, FillMode::Alternate);
  c.setPenMode(PenMode::Xor);
  c.setBkMode(BkMode::Opaque);
  c.fillRegion(dr, Brush{clRed, BrushStyle::DiagCross, nullptr});
  c.setPenMode(PenMode::Copy);
  c.frameRect(Rect{2, 2, 30, 25}, Brush{clOlive, BrushStyle::Solid, nullptr});

  // pixels
  c.setPixel(W - 1, 0, clRed);
  c.setPixel(0, H - 1, clBlue);

  // blocks
  const Image bild = zufallsbild(20, 16, 7);
  c.stretchDIBits(150, 2, 40, 32, 0, 0, 20, 16, bild, SRCCOPY);   // the whole image
  c.stretchDIBits(190, 2, 20, 16, 5, 4, 10, 8, bild, SRCCOPY);    // a part
  c.stretchDIBits(2, 40, 20, 16, -3, 2, 20, 16, bild, SRCCOPY);   // partly outside the image
  c.setBrush(Brush{clBlue, BrushStyle::Solid, nullptr});
  c.stretchDIBits(25, 40, 20, 16, 0, 0, 20, 16, bild, SRCAND);
  c.bitBlt(45, 2, 12, 10, bild, 4, 3, SRCCOPY);
  c.bitBlt(45, 14, 12, 10, bild, 4, 3, SRCINVERT);
  c.setStretchBltMode(StretchMode::Halftone);
  c.stretchBlt(100, 20, 30, 24, bild, 0, 0, 20, 16, SRCCOPY);
  c.setStretchBltMode(StretchMode::ColorOnColor);
  c.stretchBlt(130, 20, -15, 12, bild, 2, 2, 10, 8, SRCCOPY);
  c.patBlt(70, 25, 20, 10, PATINVERT);
  c.patBlt(70, 40, 20, 10, DSTINVERT);
  c.transparentBlt(5, 60, 20, 16, bild, 0, 0, 20, 16, bild.pixel(3, 3));
  Image maske(20, 16);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 20; ++x) maske.setPixel(x, y, (x + y) % 3 ? clWhite : clBlack);
  const Point raute[3] = {{120, 120}, {140, 110}, {130, 140}};
  c.plgBlt(raute, bild, 0, 0, 20, 16, &maske, 0, 0);
  auto muster = std::make_shared<Image>(zufallsbild(8, 8, 3));
  c.setBrush(Brush{clBlack, BrushStyle::Pattern, muster});
  c.setPen(Pen{clBlack, 1});
  c.rectangle(170, 110, 200, 130);
}

void aufnehmen(Metafile& mf, int32_t w, int32_t h, void (*zeichnen)(Canvas&)) {
  MetafileCanvas rec(mf, w, h);
  EXPECT_EQ(rec.role(), CanvasRole::Metafile);
  zeichnen(rec);
  rec.finish();
}

// Pixels that differ must find their colour within one pixel in the other picture.
int abweichungen(const Image& a, const Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return -1;
  auto nahe = [](const Image& img, int32_t x, int32_t y, Color c) {
    for (int32_t dy = -1; dy <= 1; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx) {
        const int32_t u = x + dx, v = y + dy;
        if (u >= 0 && v >= 0 && u < img.width() && v < img.height() && img.pixel(u, v) == c) return true;
      }
    return false;
  };
  int fehler = 0;
  for (int32_t y = 0; y < a.height(); ++y)
    for (int32_t x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && (!nahe(b, x, y, a.pixel(x, y)) || !nahe(a, x, y, b.pixel(x, y)))) ++fehler;
  return fehler;
}

struct Satz {
  uint32_t typ, groesse, offset;
};

// Walks the bytes as an EMF reader does; fails the test on any inconsistency.
std::vector<Satz> pruefeEmf(const std::vector<uint8_t>& b) {
  std::vector<Satz> out;
  EXPECT_GE(b.size(), 108u);
  if (b.size() < 108) return out;
  EXPECT_EQ(leU32(&b[0]), 1u);
  EXPECT_EQ(leU32(&b[40]), 0x464D4520u);
  EXPECT_EQ(leU32(&b[48]), b.size());
  size_t pos = 0;
  while (pos + 8 <= b.size()) {
    const uint32_t typ = leU32(&b[pos]), groesse = leU32(&b[pos + 4]);
    EXPECT_GE(groesse, 8u);
    EXPECT_EQ(groesse % 4, 0u);
    EXPECT_LE(pos + groesse, b.size());
    if (groesse < 8 || pos + groesse > b.size()) break;
    out.push_back({typ, groesse, uint32_t(pos)});
    pos += groesse;
  }
  EXPECT_EQ(pos, b.size());
  EXPECT_EQ(leU32(&b[52]), out.size());
  if (!out.empty()) EXPECT_EQ(out.back().typ, emr::EOF_);
  return out;
}

}  // namespace

// ------------------------------------------------------------------ recorder and player

TEST(MetafileTest, AufnehmenSpeichernLadenAbspielenGleichtDemDirektenBild) {
  Image direkt = weissesBild(W, H);
  {
    RasterCanvas c(direkt);
    szene(c);
  }
  Metafile mf;
  aufnehmen(mf, W, H, szene);
  ASSERT_FALSE(mf.empty());

  kv::testhilfe::Tempordner ordner;
  const std::string datei = ordner.datei("bild.emf");
  std::string fehler;
  ASSERT_TRUE(mf.saveToFile(datei, &fehler)) << fehler;
  Metafile geladen;
  ASSERT_TRUE(geladen.loadFromFile(datei, &fehler)) << fehler;
  EXPECT_EQ(geladen.bytes(), mf.bytes());
  EXPECT_EQ(geladen.width(), W);
  EXPECT_EQ(geladen.height(), H);

  Image gespielt = weissesBild(W, H);
  {
    RasterCanvas c(gespielt);
    ASSERT_TRUE(playMetafile(c, geladen, Rect{0, 0, W, H}, &fehler)) << fehler;
  }
  EXPECT_EQ(abweichungen(direkt, gespielt), 0);

  // every record type the recorder writes is in the picture
  std::set<uint32_t> typen;
  for (const MetafileRecord& r : geladen.records()) typen.insert(r.type);
  for (uint32_t t : {emr::HEADER, emr::EOF_, emr::MOVETOEX, emr::LINETO, emr::POLYLINE16, emr::POLYLINE,
                     emr::POLYPOLYLINE16, emr::POLYBEZIER16, emr::POLYGON16, emr::POLYPOLYGON16, emr::RECTANGLE,
                     emr::ROUNDRECT, emr::ELLIPSE, emr::ARC, emr::CHORD, emr::PIE, emr::CREATEPEN, emr::EXTCREATEPEN,
                     emr::CREATEBRUSHINDIRECT, emr::CREATEDIBPATTERNBRUSHPT, emr::EXTCREATEFONTINDIRECTW,
                     emr::SELECTOBJECT, emr::DELETEOBJECT, emr::SETROP2, emr::SETBKMODE, emr::SETBKCOLOR,
                     emr::SETTEXTCOLOR, emr::SETTEXTALIGN, emr::SETPOLYFILLMODE, emr::SETMITERLIMIT,
                     emr::SETSTRETCHBLTMODE, emr::BEGINPATH, emr::ENDPATH, emr::CLOSEFIGURE, emr::ABORTPATH,
                     emr::STROKEPATH, emr::FILLPATH, emr::STROKEANDFILLPATH, emr::SELECTCLIPPATH,
                     emr::INTERSECTCLIPRECT, emr::EXCLUDECLIPRECT, emr::EXTSELECTCLIPRGN, emr::SAVEDC,
                     emr::RESTOREDC, emr::EXTTEXTOUTW, emr::SETPIXELV, emr::EXTFLOODFILL, emr::STRETCHDIBITS,
                     emr::BITBLT, emr::STRETCHBLT, emr::TRANSPARENTBLT, emr::PLGBLT})
    EXPECT_TRUE(typen.count(t)) << "Datensatztyp " << t << " fehlt";
}

TEST(MetafileTest, BytesSindEinGueltigesEmfUndWiederholbar) {
  Metafile a, b;
  aufnehmen(a, W, H, szene);
  aufnehmen(b, W, H, szene);
  EXPECT_EQ(a.bytes(), b.bytes());

  const std::vector<Satz> saetze = pruefeEmf(a.bytes());
  const std::vector<uint8_t>& by = a.bytes();
  EXPECT_EQ(saetze.front().typ, emr::HEADER);
  EXPECT_EQ(saetze.front().groesse, 108u);
  // the reference device and the frame of W x H pixels
  EXPECT_EQ(leI32(&by[72]), 1920);
  EXPECT_EQ(leI32(&by[76]), 1080);
  EXPECT_EQ(leI32(&by[80]), 508);
  EXPECT_EQ(leI32(&by[84]), 286);
  EXPECT_EQ(a.frame(), (Rect{0, 0, pixelZuHundertstelMM(W), pixelZuHundertstelMM(H)}));
  EXPECT_EQ(pixelZuHundertstelMM(96), 2540);
  // the object table holds every index used, and no more than the picture ever needs at once
  uint32_t hoechster = 0;
  for (const Satz& s : saetze)
    if (s.typ == emr::CREATEPEN || s.typ == emr::EXTCREATEPEN || s.typ == emr::CREATEBRUSHINDIRECT ||
        s.typ == emr::CREATEDIBPATTERNBRUSHPT || s.typ == emr::EXTCREATEFONTINDIRECTW)
      hoechster = std::max(hoechster, leU32(&by[s.offset + 8]));
  EXPECT_GT(a.header().handles, hoechster);
  // bounds: drawing reaches from corner to corner (the set pixels)
  EXPECT_LE(a.bounds().left, 0);
  EXPECT_GE(a.bounds().right, W - 1);
  // an EXTTEXTOUTW record carries one advance per character
  for (const Satz& s : saetze)
    if (s.typ == emr::EXTTEXTOUTW) {
      const uint32_t n = leU32(&by[s.offset + 44]), offDx = leU32(&by[s.offset + 72]);
      ASSERT_NE(offDx, 0u);
      EXPECT_LE(offDx + 4 * n, s.groesse);
    }
}

TEST(MetafileTest, ObjekteWerdenFreigegebenUndGespeicherteBleiben) {
  Metafile mf;
  {
    MetafileCanvas rec(mf, 100, 100);
    rec.setPen(Pen{clRed, 2});
    rec.lineTo(10, 10);
    rec.saveDC();
    for (int i = 0; i < 500; ++i) {
      rec.setPen(Pen{Color(i * 997), 1});
      rec.lineTo(i % 100, (i * 7) % 100);
    }
    rec.restoreDC(-1);
    rec.lineTo(90, 90);  // the red pen of before: selected again by the restore
  }
  EXPECT_LE(mf.header().handles, 4);
  Image direkt = weissesBild(100, 100), gespielt = weissesBild(100, 100);
  {
    RasterCanvas c(direkt);
    c.setPen(Pen{clRed, 2});
    c.lineTo(10, 10);
    c.saveDC();
    for (int i = 0; i < 500; ++i) {
      c.setPen(Pen{Color(i * 997), 1});
      c.lineTo(i % 100, (i * 7) % 100);
    }
    c.restoreDC(-1);
    c.lineTo(90, 90);
  }
  RasterCanvas c(gespielt);
  ASSERT_TRUE(playMetafile(c, mf, Rect{0, 0, 100, 100}));
  EXPECT_EQ(abweichungen(direkt, gespielt), 0);
}

TEST(MetafileTest, RahmenWirdAufDasZielrechteckAbgebildet) {
  Metafile mf;
  aufnehmen(mf, 40, 30, [](Canvas& c) {
    c.setPen(Pen{clBlack, 1, PenStyle::Clear});
    c.setBrush(Brush{clRed, BrushStyle::Solid, nullptr});
    c.polygon(std::vector<Point>{{10, 10}, {30, 10}, {30, 20}, {10, 20}}.data(), 4);
  });
  struct Fall {
    Rect ziel;
    Rect rot;  // the pixels the red rectangle must cover
  };
  const Fall faelle[] = {
      {{0, 0, 40, 30}, {10, 10, 30, 20}},      // as recorded
      {{50, 20, 90, 50}, {60, 30, 80, 40}},    // moved
      {{0, 0, 80, 60}, {20, 20, 60, 40}},      // twice the size
      {{0, 0, 20, 15}, {5, 5, 15, 10}},        // half
      {{40, 0, 0, 30}, {10, 10, 30, 20}},      // mirrored: the same symmetric place
  };
  for (const Fall& f : faelle) {
    Image img = weissesBild(100, 70);
    RasterCanvas c(img);
    ASSERT_TRUE(playMetafile(c, mf, f.ziel));
    for (int32_t y = 0; y < 70; ++y)
      for (int32_t x = 0; x < 100; ++x) {
        const bool drin = f.rot.contains(x, y);
        EXPECT_EQ(img.pixel(x, y), drin ? clRed : clWhite)
            << "Ziel " << f.ziel.left << "," << f.ziel.top << "," << f.ziel.right << "," << f.ziel.bottom << " bei " << x
            << "," << y;
        if (HasFailure()) return;
      }
  }
}

TEST(MetafileTest, AbspielenLaesstDenZustandDerZeichenflaecheUnveraendert) {
  Metafile mf;
  aufnehmen(mf, 50, 50, [](Canvas& c) {
    c.setPen(Pen{clRed, 3, PenStyle::Solid, PenMode::Xor});
    c.setBrush(Brush{clBlue, BrushStyle::Cross, nullptr});
    c.intersectClipRect(0, 0, 10, 10);
    c.saveDC();
    c.saveDC();
    c.rectangle(0, 0, 20, 20);
    c.restoreDC(-1);  // one level left open on purpose
  });
  Image img = weissesBild(60, 60);
  RasterCanvas c(img);
  c.setPen(Pen{clGreen, 2});
  c.setBrush(Brush{clYellow, BrushStyle::Solid, nullptr});
  c.intersectClipRect(5, 5, 55, 55);
  c.moveTo(7, 8);
  const DeviceState vorher = c.state();
  ASSERT_TRUE(playMetafile(c, mf, Rect{0, 0, 50, 50}));
  EXPECT_EQ(c.pen(), vorher.pen);
  EXPECT_EQ(c.brush(), vorher.brush);
  EXPECT_EQ(c.bkColor(), vorher.bkColor);
  EXPECT_EQ(c.clipBox(), (Rect{5, 5, 55, 55}));
  EXPECT_EQ(c.currentPosition(), (Point{7, 8}));
  // the player's clip stays inside the canvas's clip: nothing outside 5..55
  EXPECT_EQ(img.pixel(4, 4), clWhite);
  c.setPen(Pen{clBlack, 1});
  EXPECT_EQ(c.saveDC(), 1);  // no level of the metafile left behind
}

TEST(MetafileTest, RahmenAusDenGrenzenBeiGroesseNull) {
  Metafile mf;
  aufnehmen(mf, 0, 0, [](Canvas& c) {
    c.setPen(Pen{clBlack, 1, PenStyle::Clear});
    c.setBrush(Brush{clRed, BrushStyle::Solid, nullptr});
    c.polygon(std::vector<Point>{{100, 50}, {140, 50}, {140, 70}, {100, 70}}.data(), 4);
  });
  EXPECT_EQ(mf.bounds(), (Rect{100, 50, 139, 69}));
  EXPECT_EQ(mf.width(), 40);
  EXPECT_EQ(mf.height(), 20);
  Image img = weissesBild(40, 20);
  RasterCanvas c(img);
  ASSERT_TRUE(playMetafile(c, mf, Rect{0, 0, 40, 20}));
  EXPECT_EQ(img.pixel(0, 0), clRed);
  EXPECT_EQ(img.pixel(39, 19), clRed);
}

// ------------------------------------------------------------------ WMF

namespace {

struct WmfBauer {
  std::vector<uint8_t> b;
  uint16_t objekte = 0;
  void w(int32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  }
  void dw(uint32_t v) {
    w(int32_t(v & 0xFFFF));
    w(int32_t(v >> 16));
  }
  void satz(uint16_t funktion, const std::vector<int32_t>& woerter) {
    dw(uint32_t(3 + woerter.size()));
    w(funktion);
    for (int32_t v : woerter) w(v);
  }
  void satzBytes(uint16_t funktion, const std::vector<uint8_t>& daten) {
    dw(uint32_t(3 + (daten.size() + 1) / 2));
    w(funktion);
    b.insert(b.end(), daten.begin(), daten.end());
    if (daten.size() % 2) b.push_back(0);
  }
  // The file: placeable header (bounding box, units per inch) or none.
  std::vector<uint8_t> fertig(bool platzierbar, Rect box, uint16_t zoll) {
    satz(0x0000, {});
    std::vector<uint8_t> kopf;
    auto k16 = [&](int32_t v) {
      kopf.push_back(uint8_t(v));
      kopf.push_back(uint8_t(v >> 8));
    };
    if (platzierbar) {
      k16(0xCDD7);
      k16(0x9AC6);
      k16(0);
      k16(box.left);
      k16(box.top);
      k16(box.right);
      k16(box.bottom);
      k16(zoll);
      k16(0);
      k16(0);
      uint16_t summe = 0;
      for (size_t i = 0; i < 20; i += 2) summe ^= uint16_t(kopf[i] | (kopf[i + 1] << 8));
      k16(summe);
    }
    const uint32_t woerter = uint32_t((18 + b.size()) / 2);
    k16(1);
    k16(9);
    k16(0x0300);
    k16(int32_t(woerter & 0xFFFF));
    k16(int32_t(woerter >> 16));
    k16(objekte);
    k16(0);
    k16(0);
    k16(0);
    kopf.insert(kopf.end(), b.begin(), b.end());
    return kopf;
  }
};

// A 2 x 2 DIB, 24 bits, bottom-up: red, green (top row), blue, white.
std::vector<uint8_t> kleinesDib() {
  std::vector<uint8_t> d;
  auto d32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) d.push_back(uint8_t(v >> (8 * i)));
  };
  d32(40);
  d32(2);
  d32(2);
  d.push_back(1), d.push_back(0), d.push_back(24), d.push_back(0);
  for (int i = 0; i < 6; ++i) d32(0);
  // bottom row: blue, white; top row: red, green (each row padded to 8 bytes)
  for (uint8_t v : {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}) d.push_back(v);
  return d;
}

// The WMF drawing and the same drawing straight on a canvas, one unit one pixel.
std::vector<uint8_t> beispielWmf(bool platzierbar) {
  WmfBauer m;
  m.objekte = 4;
  m.satz(0x020B, {0, 0});      // SetWindowOrg
  m.satz(0x020C, {80, 120});   // SetWindowExt (y, x)
  m.satz(0x02FA, {0, 2, 0, 0x00FF, 0x0000});  // CreatePenIndirect: solid, 2, red
  m.satz(0x02FC, {0, 0x0000, 0x00FF, 0});     // CreateBrushIndirect: solid blue (0x00FF0000)
  m.satz(0x012D, {0});
  m.satz(0x012D, {1});
  m.satz(0x041B, {40, 50, 10, 10});            // Rectangle (bottom, right, top, left)
  m.satz(0x0214, {60, 5});                     // MoveTo (y, x)
  m.satz(0x0213, {75, 100});                   // LineTo
  m.satz(0x0324, {3, 60, 10, 100, 10, 80, 40});  // Polygon
  m.satz(0x0418, {75, 50, 45, 10});            // Ellipse
  m.satz(0x0817, {45, 60, 45, 110, 75, 110, 45, 60});  // Arc
  m.satz(0x0538, {2, 3, 3, 0, 0, 5, 0, 0, 5, 115, 75, 119, 75, 119, 79});  // PolyPolygon
  m.satz(0x0102, {1});                         // SetBkMode transparent
  m.satz(0x0209, {0x8000, 0x0000});            // SetTextColor green
  m.satz(0x01F0, {0});                         // DeleteObject pen: slot 0 free again
  std::vector<uint8_t> font(18 + 6, 0);
  font[0] = uint8_t(-12), font[1] = 0xFF;  // height -12
  font[8] = 144, font[9] = 1;              // weight 400
  std::memcpy(&font[18], "Arial", 5);
  m.satzBytes(0x02FB, font);               // CreateFontIndirect -> slot 0
  m.satz(0x012D, {0});
  m.satzBytes(0x0521, {3, 0, 'W', 0xE4, 'M', 0, 62, 0, 55, 0});  // TextOut "WäM" at (55, 62)
  std::vector<uint8_t> dib = kleinesDib();
  std::vector<uint8_t> stretch;
  for (int32_t v : {0x0020, 0x00CC, 0, 2, 2, 0, 0, 8, 8, 2, 100}) {  // rop, usage, src h, w, y, x, dst h, w, y, x
    stretch.push_back(uint8_t(v));
    stretch.push_back(uint8_t(v >> 8));
  }
  stretch.insert(stretch.end(), dib.begin(), dib.end());
  m.satzBytes(0x0F43, stretch);                // StretchDIB
  return m.fertig(platzierbar, Rect{0, 0, 120, 80}, 96);
}

void beispielDirekt(Canvas& c) {
  c.setPen(Pen{clRed, 2});
  c.setBrush(Brush{clBlue, BrushStyle::Solid, nullptr});
  c.setBkColor(clWhite);
  c.setBkMode(BkMode::Opaque);
  c.rectangle(10, 10, 50, 40);
  c.moveTo(5, 60);
  c.lineTo(100, 75);
  c.polygon(std::vector<Point>{{60, 10}, {100, 10}, {80, 40}}.data(), 3);
  c.ellipse(10, 45, 50, 75);
  c.arc(60, 45, 110, 75, 110, 45, 60, 45);
  const Point pp[] = {{0, 0}, {5, 0}, {0, 5}, {115, 75}, {119, 75}, {119, 79}};
  const int32_t n[] = {3, 3};
  c.polyPolygon(pp, n, 2);
  c.setBkMode(BkMode::Transparent);
  c.setTextColor(clGreen);
  LogFont f;
  f.lfHeight = -12;
  f.lfWeight = 400;
  f.lfFaceName = "Arial";
  c.setFont(f);
  c.textOut(55, 62, "WäM");
  Image dib(2, 2);
  dib.setPixel(0, 0, clRed), dib.setPixel(1, 0, clLime), dib.setPixel(0, 1, clBlue), dib.setPixel(1, 1, clWhite);
  c.stretchDIBits(100, 2, 8, 8, 0, 0, 2, 2, dib, SRCCOPY);
}

}  // namespace

TEST(MetafileTest, WmfWirdUmgewandeltUndGleichGezeichnet) {
  Image direkt = weissesBild(120, 80);
  {
    RasterCanvas c(direkt);
    beispielDirekt(c);
  }
  for (bool platzierbar : {true, false}) {
    SCOPED_TRACE(platzierbar ? "mit Kopf" : "ohne Kopf");
    const std::vector<uint8_t> wmf = beispielWmf(platzierbar);
    ASSERT_TRUE(istWmf(wmf.data(), wmf.size()));
    Metafile mf;
    std::string fehler;
    ASSERT_TRUE(mf.loadFromMemory(wmf, &fehler)) << fehler;
    pruefeEmf(mf.bytes());
    EXPECT_EQ(mf.width(), 120);
    EXPECT_EQ(mf.height(), 80);
    Image gespielt = weissesBild(120, 80);
    RasterCanvas c(gespielt);
    ASSERT_TRUE(playMetafile(c, mf, Rect{0, 0, 120, 80}, &fehler)) << fehler;
    EXPECT_EQ(abweichungen(direkt, gespielt), 0);
    EXPECT_EQ(gespielt.pixel(30, 25), clBlue);    // inside the rectangle
    EXPECT_EQ(gespielt.pixel(10, 10), clRed);     // its border
    EXPECT_EQ(gespielt.pixel(100, 2), clRed);     // the DIB's top row first
    EXPECT_EQ(gespielt.pixel(107, 9), clWhite);
  }
  // a placeable file at 1440 units per inch: 120 x 80 twips are 8 x 5.33 pixels
  WmfBauer m;
  m.satz(0x041B, {80, 120, 0, 0});
  const std::vector<uint8_t> twips = m.fertig(true, Rect{0, 0, 120, 80}, 1440);
  Metafile mf;
  ASSERT_TRUE(mf.loadFromMemory(twips));
  EXPECT_EQ(mf.width(), 8);
  EXPECT_EQ(mf.height(), 5);
}

// ------------------------------------------------------------------ damaged and hostile bytes

namespace {

const std::string kKein = "Die Datei ist kein gültiges Metafile.";
const std::string kUnvollstaendig = "Das Metafile ist unvollständig.";

std::string beschaedigt(int n) { return "Das Metafile ist beschädigt (Datensatz " + std::to_string(n) + ")."; }

std::vector<uint8_t> kleinesEmf() {
  Metafile mf;
  aufnehmen(mf, 30, 20, [](Canvas& c) {
    c.setPen(Pen{clRed, 1});
    c.rectangle(2, 2, 20, 15);
    c.lineTo(29, 19);
  });
  return mf.bytes();
}

void setze32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

}  // namespace

TEST(MetafileTest, BeschaedigteBytesScheiternMitDeutscherMeldung) {
  const std::vector<uint8_t> gut = kleinesEmf();
  const std::vector<Satz> saetze = pruefeEmf(gut);
  ASSERT_GE(saetze.size(), 4u);
  const uint32_t zweiter = saetze[1].offset, dritter = saetze[2].offset;

  struct Fall {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string meldung;
  };
  std::vector<Fall> faelle;
  faelle.push_back({"leer", {}, kKein});
  faelle.push_back({"Text", {'h', 'a', 'l', 'l', 'o', ' ', 'w', 'e', 'l', 't'}, kKein});
  faelle.push_back({"nur der Anfang", std::vector<uint8_t>(gut.begin(), gut.begin() + 60), kUnvollstaendig});
  faelle.push_back({"abgeschnitten", std::vector<uint8_t>(gut.begin(), gut.end() - 12), kUnvollstaendig});
  {
    auto b = gut;
    b[40] = 'X';
    faelle.push_back({"Signatur", b, kKein});
  }
  {
    auto b = gut;
    setze32(b, 48, 0xFFFFFFF0u);
    faelle.push_back({"Bytezahl riesig", b, kUnvollstaendig});
  }
  {
    auto b = gut;
    setze32(b, zweiter + 4, 0);
    faelle.push_back({"Satzgröße null", b, beschaedigt(2)});
  }
  {
    auto b = gut;
    setze32(b, zweiter + 4, 10);
    faelle.push_back({"Satzgröße ungerade", b, beschaedigt(2)});
  }
  {
    auto b = gut;
    setze32(b, dritter + 4, 0x7FFFFFF0u);
    faelle.push_back({"Satzgröße riesig", b, beschaedigt(3)});
  }
  {
    auto b = gut;
    setze32(b, 52, uint32_t(saetze.size() - 1));
    faelle.push_back({"Satzzahl zu klein", b, beschaedigt(int(saetze.size()))});
  }
  {
    auto b = gut;
    setze32(b, 52, 0xFFFFFFFFu);
    faelle.push_back({"Satzzahl riesig", b, beschaedigt(int(saetze.size()))});
  }
  {
    auto b = gut;
    setze32(b, saetze.back().offset, emr::SAVEDC);  // no EOF
    faelle.push_back({"ohne Ende", b, beschaedigt(int(saetze.size()))});
  }
  {
    auto b = gut;
    setze32(b, 4, 7);
    faelle.push_back({"Kopfgröße", b, beschaedigt(1)});
  }
  // WMF
  const std::vector<uint8_t> wmf = beispielWmf(true);
  faelle.push_back({"WMF nur Kopf", std::vector<uint8_t>(wmf.begin(), wmf.begin() + 22), kUnvollstaendig});
  faelle.push_back({"WMF abgeschnitten", std::vector<uint8_t>(wmf.begin(), wmf.end() - 9), kUnvollstaendig});
  {
    auto b = wmf;
    setze32(b, 22 + 18, 0);  // the first record's size
    faelle.push_back({"WMF Satzgröße null", b, beschaedigt(1)});
  }
  {
    auto b = wmf;
    setze32(b, 22 + 18, 0x40000000u);
    faelle.push_back({"WMF Satzgröße riesig", b, kUnvollstaendig});
  }
  {
    auto b = wmf;
    b[22 + 2] = 7;  // header size in words
    faelle.push_back({"WMF Kopf", b, kKein});
  }

  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Metafile mf;
    const std::vector<uint8_t> vorher = gut;
    ASSERT_TRUE(mf.loadFromMemory(vorher));
    std::string fehler;
    EXPECT_FALSE(mf.loadFromMemory(f.bytes.data(), f.bytes.size(), &fehler));
    EXPECT_EQ(fehler, f.meldung);
    EXPECT_EQ(mf.bytes(), gut);  // unchanged
    // the player reads the same bytes without harm
    Image img = weissesBild(30, 20);
    RasterCanvas c(img);
    playEmf(c, f.bytes.data(), f.bytes.size(), Rect{0, 0, 30, 20});
  }
}

TEST(MetafileTest, SpielerUeberstehtFeindlicheDatensaetze) {
  // records whose sizes fit, but whose counts, offsets and objects do not
  EmfWriter w;
  auto satz = [&](uint32_t typ, std::initializer_list<uint32_t> felder) {
    w.begin(typ);
    for (uint32_t v : felder) w.u32(v);
    w.end();
  };
  satz(emr::POLYLINE, {0, 0, 10, 10, 0x7FFFFFFF, 1, 1});                // count beyond the record
  satz(emr::POLYLINE16, {0, 0, 10, 10, 0xFFFFFFFF});
  satz(emr::POLYPOLYGON, {0, 0, 10, 10, 0x40000000, 4, 1, 1, 1, 1});    // parts beyond the record
  satz(emr::POLYPOLYLINE16, {0, 0, 10, 10, 2, 3, 0xFFFFFFFF, 4, 0, 0, 0, 0});  // counts that overflow
  satz(emr::SELECTOBJECT, {60000});                                     // no such object
  satz(emr::SELECTOBJECT, {0x80001234});                                // no such stock object
  satz(emr::CREATEPEN, {0xFFFF, 0, 5, 0, 0});                           // index beyond the table
  satz(emr::EXTTEXTOUTW, {0, 0, 0, 0, 1, 0, 0, 5, 5, 0x7FFFFFFF, 76, 0, 0, 0, 0, 0, 0xFFFFFF00});
  satz(emr::EXTTEXTOUTW, {0, 0, 0, 0, 1, 0, 0, 5, 5, 2, 0xFFFFFFF0, 0, 0, 0, 0, 0, 76});
  satz(emr::STRETCHDIBITS, {0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 80, 40, 120, 0xFFFFFF00, 0, SRCCOPY, 10, 10});
  satz(emr::STRETCHDIBITS, {0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 0xFFFFFFF0, 40, 120, 64, 0, SRCCOPY, 10, 10});
  satz(emr::BITBLT, {0, 0, 0, 0, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, PATCOPY, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  satz(emr::EXTSELECTCLIPRGN, {0xFFFFFF00, 1});
  satz(emr::EXTSELECTCLIPRGN, {48, 5, 32, 1, 0x10000000, 16, 0, 0, 0, 0, 0, 0, 10, 10});
  satz(emr::SETWINDOWEXTEX, {0, 0});
  satz(emr::SCALEWINDOWEXTEX, {1, 0, 1, 0});
  satz(emr::RESTOREDC, {uint32_t(-5)});
  satz(emr::SETWORLDTRANSFORM, {0x7F800000, 0, 0, 0x7F800000, 0, 0});   // infinite
  satz(emr::ELLIPSE, {0x80000000, 0x80000000, 0x7FFFFFFF, 0x7FFFFFFF});
  satz(emr::EXTCREATEFONTINDIRECTW, {1, 0x7FFFFFFF});                   // too short: skipped
  satz(emr::ANGLEARC, {5, 5, 0xFFFFFFFF, 0x7F7FFFFF, 0x7F7FFFFF});
  satz(emr::EXTFLOODFILL, {5, 5, 0, 0});
  satz(0x12345678, {1, 2, 3});                                          // unknown
  w.useHandles(3);
  Metafile mf = w.finish(Rect{0, 0, 1000, 1000});
  ASSERT_FALSE(mf.empty());
  Image img = weissesBild(40, 40);
  RasterCanvas c(img);
  std::string fehler;
  EXPECT_TRUE(playMetafile(c, mf, Rect{0, 0, 40, 40}, &fehler)) << fehler;

  // a damaged record in the middle: those before it are drawn
  Metafile gut;
  aufnehmen(gut, 30, 20, [](Canvas& cc) {
    cc.setPen(Pen{clRed, 1});
    cc.lineTo(29, 0);
    cc.lineTo(29, 19);
  });
  std::vector<uint8_t> b = gut.bytes();
  const std::vector<Satz> saetze = pruefeEmf(b);
  size_t letzteLinie = 0;
  int nummer = 0;
  for (size_t k = 0; k < saetze.size(); ++k)
    if (saetze[k].typ == emr::LINETO) letzteLinie = saetze[k].offset, nummer = int(k) + 1;
  setze32(b, letzteLinie + 4, 0x100000);
  Image halb = weissesBild(30, 20);
  RasterCanvas hc(halb);
  EXPECT_FALSE(playEmf(hc, b.data(), b.size(), Rect{0, 0, 30, 20}, &fehler));
  EXPECT_EQ(fehler, beschaedigt(nummer));
  EXPECT_EQ(halb.pixel(10, 0), clRed);
  EXPECT_EQ(halb.pixel(29, 10), clWhite);
}

TEST(MetafileTest, DibWirdGeprueftGelesen) {
  std::vector<uint8_t> dib = kleinesDib();
  Image img;
  bool vonOben = true;
  ASSERT_TRUE(dibZuBild(dib.data(), 40, dib.data() + 40, dib.size() - 40, img, &vonOben));
  EXPECT_FALSE(vonOben);
  EXPECT_EQ(img.pixel(0, 0), clRed);
  EXPECT_EQ(img.pixel(1, 1), clWhite);
  // bits too short, sizes beyond all reason, an unknown depth
  EXPECT_FALSE(dibZuBild(dib.data(), 40, dib.data() + 40, 15, img));
  auto b = dib;
  setze32(b, 4, 0x7FFFFFFF);
  EXPECT_FALSE(dibZuBild(b.data(), 40, b.data() + 40, b.size() - 40, img));
  b = dib;
  b[14] = 7;
  EXPECT_FALSE(dibZuBild(b.data(), 40, b.data() + 40, b.size() - 40, img));
  // 1 bit with a colour table
  std::vector<uint8_t> mono = dib;
  mono.resize(40);
  mono[14] = 1;
  setze32(mono, 32, 2);
  for (uint32_t v : {0x000000u, 0xFFFFFFu}) mono.insert(mono.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), 0});
  const uint8_t bits[] = {0x40, 0, 0, 0, 0x80, 0, 0, 0};  // bottom row: _X, top row: X_
  ASSERT_TRUE(dibZuBild(mono.data(), mono.size(), bits, sizeof bits, img));
  EXPECT_EQ(img.pixel(0, 0), clWhite);
  EXPECT_EQ(img.pixel(1, 0), clBlack);
  EXPECT_EQ(img.pixel(1, 1), clWhite);
}
