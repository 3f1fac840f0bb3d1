// The SVG reader's bounds on what a small document may make: the total of
// points of a load (use fan-out, long path data), flattening to the output's
// tolerance, fills painted at the output's resolution on a metafile,
// content nested up to the XML reader's limit, and the notes about what was
// left out. The limits are lowered for the tests, the fixtures small.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxpolypolygon.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/image/kxmetafile.h"
#include "cad/readers/svg/svgentities.h"
#include "cad/readers/svg/svgimage.h"
#include "cad/readers/svg/svgpath.h"
#include "cad/readers/svg/svgreader.h"
#include "platform/metafile.h"
#include "platform/metafileplayer.h"
#include "platform/rastercanvas.h"

namespace c11s_svggrenzen {

using namespace kv::cad;
namespace fs = std::filesystem;

// The point limit of every load lowered while the object lives.
struct Punktgrenze {
  int64_t Alt = SvgPointLimit;
  explicit Punktgrenze(int64_t N) { SvgPointLimit = N; }
  ~Punktgrenze() { SvgPointLimit = Alt; }
};

std::string svg(const std::string& Inhalt, const std::string& Kopf = "width='100' height='100'") {
  return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' " + Kopf + ">" + Inhalt +
         "</svg>";
}

// Levels of two uses of the level below, over a path of Punkte points:
// 2^Ebenen copies of it.
std::string auffaecherung(int Ebenen, int Punkte) {
  std::string d = "M0 0";
  for (int i = 1; i < Punkte; ++i) d += " L" + std::to_string(i % 100) + " " + std::to_string(i / 100);
  std::string s = "<defs><path id='p0' stroke='black' fill='none' d='" + d + "'/>";
  for (int k = 1; k <= Ebenen; ++k) {
    const std::string unten = k == 1 ? "p0" : "g" + std::to_string(k - 1);
    s += "<g id='g" + std::to_string(k) + "'><use xlink:href='#" + unten + "'/><use xlink:href='#" + unten +
         "' x='1'/></g>";
  }
  return svg(s + "</defs><use xlink:href='#" + (Ebenen == 0 ? std::string("p0") : "g" + std::to_string(Ebenen)) +
             "'/>");
}

// Points of every outline the model holds, walked through the own blocks.
int64_t punkte(const TkxDXFEntity* E, int Tiefe = 0) {
  if (Tiefe > 400) return 0;
  if (auto* c = kx_cast<TkxSVGContainer>(const_cast<TkxDXFEntity*>(E))) {
    int64_t n = 0;
    for (int32_t i = 0; i < c->GetContentCount(); ++i) n += punkte(c->GetContent(i), Tiefe + 1);
    return n;
  }
  if (auto* p = kx_cast<TkxCADBasePolyline>(const_cast<TkxDXFEntity*>(E))) return p->GetPointCount();
  return 0;
}

// Containers (groups, uses, shapes and their copies) the model holds.
int64_t behaelter(const TkxDXFEntity* E, int Tiefe = 0) {
  auto* c = kx_cast<TkxSVGContainer>(const_cast<TkxDXFEntity*>(E));
  if (!c || Tiefe > 400) return 0;
  int64_t n = 1;
  for (int32_t i = 0; i < c->GetContentCount(); ++i) n += behaelter(c->GetContent(i), Tiefe + 1);
  return n;
}

struct Ergebnis {
  std::string Fehler;
  int64_t Punkte = 0;
  int64_t Behaelter = 0;
  std::vector<std::string> Ausgelassen;
};

Ergebnis laden(const std::string& Text) {
  Ergebnis e;
  TkxSVGConverter c;
  try {
    LoadSVGFromText(c, Text);
  } catch (const EsvgLoadError& x) {
    e.Fehler = x.what();
  } catch (const EsvgParsedError& x) {
    e.Fehler = x.what();
  }
  if (TkxDXFLayout* m = c.GetModelLayout())
    for (int32_t i = 0; i < m->GetEntityCount(); ++i) {
      e.Punkte += punkte(m->GetEntity(i));
      e.Behaelter += behaelter(m->GetEntity(i));
    }
  e.Ausgelassen = c.LoadReport.LeftOutMessages;
  return e;
}

std::string datei(const std::string& Name, const std::string& Inhalt) {
  const fs::path p = fs::temp_directory_path() / ("c11s_svggrenzen_" + Name);
  std::ofstream(p, std::ios::binary) << Inhalt;
  return p.string();
}

TEST(SvgGrenzen, DieSummeDerPunkteBeschraenktJedeLadung) {
  Punktgrenze grenze(40000);
  const int64_t eine = laden(auffaecherung(0, 200)).Punkte;
  ASSERT_GE(eine, 200);
  std::string boegen = "M0 0";
  for (int i = 0; i < 2000; ++i) boegen += " a1e9 1e9 0 1 1 1 1";
  const struct {
    const char* Was;
    std::string Dokument;
    bool Abgelehnt;
  } faelle[] = {
      {"16 Kopien von 200 Punkten", auffaecherung(4, 200), false},
      {"1024 Kopien von 200 Punkten", auffaecherung(10, 200), true},
      {"2^18 Kopien (die Kopiergrenze)", auffaecherung(18, 20), true},
      {"512 Kopien eines Pfades von 2 Punkten", auffaecherung(9, 2), true},
      {"Bögen vom Radius 1e9", svg("<path stroke='black' d='" + boegen + "'/>"), true},
      {"viele kleine Pfade", svg([] {
         std::string s;
         for (int i = 0; i < 6000; ++i) s += "<path stroke='red' d='M0 0 L1 1 L2 0'/>";
         return s;
       }()),
       true},
      // each element read again for a pattern that takes the content of
      // another counts, though empty groups make nothing
      {"200 Muster mit dem Inhalt eines Musters von 300 leeren Gruppen", svg([] {
         std::string s = "<defs><pattern id='m' patternUnits='userSpaceOnUse' width='10' height='10'>";
         for (int i = 0; i < 300; ++i) s += "<g/>";
         s += "<circle cx='5' cy='5' r='2' fill='lime'/></pattern>";
         for (int i = 0; i < 200; ++i) s += "<pattern id='m" + std::to_string(i) + "' xlink:href='#m'/>";
         return s + "</defs><rect width='100' height='100' fill='url(#m7)'/>";
       }()),
       true},
  };
  for (const auto& f : faelle) {
    const Ergebnis e = laden(f.Dokument);
    EXPECT_EQ(!e.Fehler.empty(), f.Abgelehnt) << f.Was << ": " << e.Fehler;
    if (f.Abgelehnt) {
      EXPECT_NE(e.Fehler.find("zu umfangreich"), std::string::npos) << f.Was;
      EXPECT_NE(e.Fehler.find("40.000 Punkte"), std::string::npos) << e.Fehler;
    } else {
      EXPECT_EQ(e.Punkte, 16 * eine) << f.Was;
    }
    // Nothing much past the limit was made on the way: points, and copies
    // of containers, each of which holds the memory of many points.
    EXPECT_LT(e.Punkte, 2 * 40000) << f.Was;
    EXPECT_LT(e.Behaelter, 40000 / 4) << f.Was;
  }
}

TEST(SvgGrenzen, DieGrenzeGiltAufJedemWegDerDatei) {
  // The picture and the preview read through the picture class, the import
  // too; each ends with a German message.
  Punktgrenze grenze(20000);
  const std::string name = datei("faecher.svg", auffaecherung(12, 200));
  TkxSVGImage bild;
  bild.ProgressEnabled = false;
  try {
    bild.LoadFromFile(name);
    ADD_FAILURE() << "geladen";
  } catch (const EsvgLoadError& e) {
    EXPECT_NE(std::string(e.what()).find("zu umfangreich"), std::string::npos);
  }
  EXPECT_THROW(LoadSVGPicture(name), EsvgLoadError);
}

TEST(SvgGrenzen, KurvenFolgenDerToleranzDerAusgabe) {
  struct Fall {
    const char* Daten;
    double Toleranz;
    size_t Hoechstens, Mindestens;
  };
  const Fall faelle[] = {
      // A tiny arc needs few segments, a large one the arc setting's.
      {"M0 0 A0.1 0.1 0 0 1 0.2 0", 0.05, 4, 2},
      {"M0 0 A100 100 0 0 1 200 0", 0.05, 49, 30},
      {"M0 0 A10 10 0 0 1 20 0", 0.05, 20, 10},
      {"M0 0 a1e9 1e9 0 1 1 1 1", 0.05, 49, 20},
      // Curves: few segments when flat at the output's scale.
      {"M0 0 C0 0.01 0.01 0.01 0.01 0", 0.05, 3, 2},
      {"M0 0 Q0.01 0.01 0.02 0", 0.05, 3, 2},
      {"M0 0 C0 100 100 100 100 0", 0.05, 40, 20},
      {"M0 0 Q50 100 100 0", 0.05, 40, 15},
      // Without a tolerance the settings alone count.
      {"M0 0 Q1e30 1e30 2e30 0", 0, 40, 20},
  };
  for (const Fall& f : faelle) {
    TsvgPathRecords r;
    ParseSVGPathData(f.Daten, r);
    TsvgFlattening s;
    s.Tolerance = f.Toleranz;
    std::vector<TsvgSubpath> out;
    LoadSVGPath(r, s, out);
    ASSERT_EQ(out.size(), 1u) << f.Daten;
    EXPECT_LE(out[0].Points.size(), f.Hoechstens) << f.Daten;
    EXPECT_GE(out[0].Points.size(), f.Mindestens) << f.Daten;
    // Every chord stays within the tolerance of the curve: its middle lies
    // close to the circle.
    if (std::string(f.Daten) == "M0 0 A10 10 0 0 1 20 0")
      for (size_t i = 1; i < out[0].Points.size(); ++i) {
        const TFPoint& a = out[0].Points[i - 1];
        const TFPoint& b = out[0].Points[i];
        const double mx = (a.X + b.X) / 2 - 10, my = (a.Y + b.Y) / 2;
        EXPECT_LT(10 - std::hypot(mx, my), 0.05 + 1e-9);
      }
  }
  // A limit of points stops the loader and says so.
  std::string viele = "M0 0";
  for (int i = 0; i < 100; ++i) viele += " A5 5 0 0 1 " + std::to_string(10 * i + 10) + " 0";
  TsvgPathRecords r;
  ParseSVGPathData(viele, r);
  TsvgFlattening s;
  s.MaxPoints = 500;
  std::vector<TsvgSubpath> out;
  LoadSVGPath(r, s, out);
  EXPECT_TRUE(s.Truncated);
  size_t n = 0;
  for (const auto& p : out) n += p.Points.size();
  EXPECT_LE(n, 600u);
}

TEST(SvgGrenzen, VerlaeufeUndMusterAlsBildBleibenKlein) {
  // As "SVG als Bild" places them: 800,000 units along the longer side.
  const std::string verlauf = datei(
      "verlauf.svg",
      svg("<defs><linearGradient id='g'><stop offset='0' stop-color='white'/><stop offset='1' stop-color='blue'/>"
          "</linearGradient><radialGradient id='r'><stop offset='0' stop-color='red'/><stop offset='1' "
          "stop-color='yellow'/></radialGradient></defs><rect fill='url(#g)' width='100' height='100'/>"
          "<rect fill='url(#r)' x='100' width='100' height='100'/>",
          "width='200' height='100'"));
  const std::string muster = datei(
      "muster.svg",
      svg("<defs><pattern id='p' width='.25' height='.25'><rect width='25' height='25' fill='skyblue'/></pattern>"
          "</defs><rect fill='url(#p)' stroke='black' width='200' height='200'/>",
          "width='200' height='200'"));
  for (const std::string& name : {verlauf, muster}) {
    std::unique_ptr<TkxMetafilePicture> p = LoadSVGPicture(name);
    ASSERT_NE(p, nullptr);
    kv::platform::Metafile mf;
    ASSERT_TRUE(p->RenderToMetafile(800000, int32_t(800000 * p->Height() / p->Width()), mf)) << name;
    EXPECT_LT(mf.bytes().size(), size_t(64) << 20) << name;
    // The picture still shows the fill's colours where the fill lies.
    kv::platform::Image gezeigt(100, int32_t(100 * p->Height() / p->Width()));
    {
      kv::platform::RasterCanvas c(gezeigt);
      c.fillRect({0, 0, gezeigt.width(), gezeigt.height()}, kv::platform::Brush{kv::platform::Color(0x808080)});
      ASSERT_TRUE(kv::platform::playMetafile(c, mf, {0, 0, gezeigt.width(), gezeigt.height()}));
    }
    int32_t grau = 0;
    for (int32_t y = 0; y < gezeigt.height(); ++y)
      for (int32_t x = 0; x < gezeigt.width(); ++x) grau += gezeigt.pixel(x, y) == kv::platform::Color(0x808080);
    EXPECT_LT(grau, gezeigt.width() * gezeigt.height() / 4) << name;
  }
}

TEST(SvgGrenzen, TiefeGruppenBehaltenIhrenInhalt) {
  // Up to the XML reader's limit the content is drawn: a red square inside
  // groups nested this deep.
  for (int tiefe : {150, 199, 230, 250}) {
    std::string s;
    for (int i = 0; i < tiefe; ++i) s += "<g>";
    s += "<rect width='100' height='100' fill='red'/>";
    for (int i = 0; i < tiefe; ++i) s += "</g>";
    const std::string name = datei("tief.svg", svg(s));
    TkxSVGImage bild;
    bild.ProgressEnabled = false;
    bild.LoadFromFile(name);
    kv::platform::Image ziel(32, 32);
    {
      kv::platform::RasterCanvas c(ziel);
      c.fillRect({0, 0, 32, 32}, kv::platform::Brush{kv::platform::Color(0xFFFFFF)});
      bild.Draw(c, kv::platform::Rect{0, 0, 32, 32});
    }
    EXPECT_EQ(ziel.pixel(16, 16), kv::platform::Color(0x0000FF)) << tiefe;
  }
}

TEST(SvgGrenzen, AusgelasseneKopienWerdenGenannt) {
  // A chain of uses deeper than the copy depth: the drawing loads, and what
  // it left out is named.
  std::string kette = "<defs><g id='u0'><rect width='1' height='1' fill='red'/></g>";
  for (int i = 1; i <= 30; ++i)
    kette += "<g id='u" + std::to_string(i) + "'><use xlink:href='#u" + std::to_string(i - 1) + "'/></g>";
  kette += "</defs><use xlink:href='#u30'/><rect width='5' height='5' fill='blue'/>";
  const Ergebnis e = laden(svg(kette));
  EXPECT_EQ(e.Fehler, "");
  ASSERT_EQ(e.Ausgelassen.size(), 1u);
  EXPECT_NE(e.Ausgelassen[0].find("use-Elemente"), std::string::npos) << e.Ausgelassen[0];
  // A plain use leaves nothing out.
  const Ergebnis g = laden(svg("<defs><g id='a'><rect width='1' height='1'/></g></defs><use xlink:href='#a'/>"));
  EXPECT_TRUE(g.Ausgelassen.empty());
}

// The outermost svg element of a loaded model and the first path below it.
struct SvgUndPfad {
  TkxSVGGroupDim* Svg = nullptr;
  TkxSVGPath* Pfad = nullptr;
};
SvgUndPfad svgUndPfad(TkxSVGConverter& C) {
  SvgUndPfad r;
  TkxDXFLayout* m = C.GetModelLayout();
  for (int32_t i = 0; m && i < m->GetEntityCount() && !r.Svg; ++i)
    r.Svg = kx_cast<TkxSVGGroupDim>(m->GetEntity(i));
  for (int32_t i = 0; r.Svg && i < r.Svg->GetContentCount() && !r.Pfad; ++i)
    r.Pfad = kx_cast<TkxSVGPath>(r.Svg->GetContent(i));
  return r;
}
std::vector<TFPoint> umrisspunkte(const TkxSVGPath& P) {
  std::vector<TFPoint> r;
  for (int32_t i = 0; i < P.GetContentCount(); ++i)
    if (auto* l = kx_cast<TkxCADBasePolyline>(P.GetContent(i)))
      for (int32_t k = 0; k < l->GetPointCount(); ++k) r.push_back(l->GetPoints().GetPoint(k));
  return r;
}

TEST(SvgGrenzen, EinSpaeterGeaendertesSvgElementZaehltBeimNeuaufbau) {
  // Curves flattened to the output's tolerance through the scale of the svg
  // element above them: a path rebuilt after the element's size, view box
  // or matrix changed is flattened as in a document that had them so.
  const std::string pfad = "<path stroke='black' fill='none' d='M0 0 A40 40 0 0 1 80 0 C0 50 80 50 0 0'/>";
  const std::string vorher = "width='4' height='4' viewBox='0 0 100 100'";
  const struct {
    const char* Was;
    std::string Nachher;
    void (*Uebernehmen)(TkxSVGGroupDim& Ziel, const TkxSVGGroupDim& Von);
  } faelle[] = {
      {"Größe", "width='400' height='400' viewBox='0 0 100 100'",
       [](TkxSVGGroupDim& z, const TkxSVGGroupDim& v) { z.Width = v.Width, z.Height = v.Height; }},
      {"Blickfeld", "width='4' height='4' viewBox='0 0 1 1'",
       [](TkxSVGGroupDim& z, const TkxSVGGroupDim& v) { z.SetViewBox(*v.GetViewBox()); }},
      {"Matrix", "width='4' height='4' viewBox='0 0 100 100' transform='scale(30)'",
       [](TkxSVGGroupDim& z, const TkxSVGGroupDim& v) { z.SetOwnMatrix(v.GetSVGMatrixOwn()); }},
  };
  for (const auto& f : faelle) {
    // The changed document first: the element read last is the one changed.
    TkxSVGConverter nachher, vor;
    LoadSVGFromText(nachher, svg(pfad, f.Nachher));
    LoadSVGFromText(vor, svg(pfad, vorher));
    const SvgUndPfad n = svgUndPfad(nachher), a = svgUndPfad(vor);
    ASSERT_TRUE(n.Svg && n.Pfad && a.Svg && a.Pfad) << f.Was;
    const std::vector<TFPoint> erwartet = umrisspunkte(*n.Pfad);
    ASSERT_NE(umrisspunkte(*a.Pfad).size(), erwartet.size()) << f.Was;
    f.Uebernehmen(*a.Svg, *n.Svg);
    a.Pfad->Loaded(&vor);
    const std::vector<TFPoint> neu = umrisspunkte(*a.Pfad);
    ASSERT_EQ(neu.size(), erwartet.size()) << f.Was;
    for (size_t i = 0; i < neu.size(); ++i) {
      EXPECT_EQ(neu[i].X, erwartet[i].X) << f.Was << " " << i;
      EXPECT_EQ(neu[i].Y, erwartet[i].Y) << f.Was << " " << i;
    }
  }
}

}  // namespace c11s_svggrenzen
