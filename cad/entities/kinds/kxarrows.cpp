/*
 * Builds the contents of the standard arrowhead blocks and adds standard line types to a drawing.
 * CreateArrowBlockEntities picks the geometry by kind; small helpers make one entity apiece and
 * pass it to AddArrowEntity, which settles ownership, colour, weight and loading. A hook set
 * during static initialisation lets the dimension styles reach this code without calling it by
 * name. AddDefaultLineTypes runs through two tables: for a name the drawing lacks it makes an
 * entry, fills its pattern and only then gives it to the LTYPE table. Shape patterns also need a
 * text style for the shape file, which is found or made once per call.
 */
#include "cad/entities/kinds/kxarrows.h"

#include <memory>
#include <string>
#include <vector>

#include "cad/entities/base/kxdimvars.h"
#include "cad/entities/base/kxlinetype.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxdimstyles.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

namespace kxarrows {

// Half the base of the closed and open arrowheads: at length 1 the base is 1/3 wide.
constexpr double S = 1.0 / 6.0;
// Half the opening angle of akOpen30, whose two strokes enclose 30 degrees.
constexpr double T15 = 0.26794919;  // tan 15 degrees
// Half the base of the datum triangle. With a height of 1 that makes the triangle equilateral,
// with sides of about 1.155.
constexpr double T30 = 0.57735027;  // tan 30 degrees
// Scales the lengths, offsets and sizes of the shape line types. The plain line types don't go
// through it.
constexpr double LineTypeUnit = 0.03;

TFPoint pt(double X, double Y) { return {X, Y, 0}; }

// Standard arrow blocks made by the dimension styles get their geometry here.
const bool HookInstalled = [] {
  // The initialiser is run for this assignment; the bool merely gives it a place to run. Kind is
  // cut to eight bits before it selects an arrow.
  ArrowBlockGeometry = [](TkxDXFBlock& Block, int32_t Kind, TkxDXFConverter& Converter) {
    CreateArrowBlockEntities(Converter, Block, uint8_t(Kind));
  };
  return true;
}();

}  // namespace kxarrows

using kxarrows::pt;

// Takes ownership of Entity. After a refusal the object is gone, so a caller must set its geometry
// beforehand and not touch the pointer afterwards.
void AddArrowEntity(TkxDXFConverter& Converter, TkxDXFBlock& Block, TkxDXFEntity* Entity) {
  if (!Entity) return;
  Converter.DoCreateEntity(Entity);
  if (Block.AddEntity(Entity) < 0) {
    delete Entity;
    return;
  }
  Entity->SetColorCAD(TkxColorCAD(0, 0));
  Entity->SetLineWeight(lwByBlock);
  // Comes last, so that the entity is finished with its geometry, colour and weight in place and
  // already inside the block.
  Entity->FinishLoading(&Converter);
}

void AddArrowLine(TkxDXFConverter& Converter, TkxDXFBlock& Block, const TFPoint& P1, const TFPoint& P2) {
  auto* l = new TkxDXFLine();
  l->Point = P1;
  l->Point1 = P2;
  AddArrowEntity(Converter, Block, l);
}

void AddArrowCircle(TkxDXFConverter& Converter, TkxDXFBlock& Block, const TFPoint& Center, double Radius) {
  auto* c = new TkxDXFCircle();
  c->Point = Center;
  c->SetRadius(Radius);
  AddArrowEntity(Converter, Block, c);
}

void AddArrowArc(TkxDXFConverter& Converter, TkxDXFBlock& Block, const TFPoint& Center, double Radius,
                 double StartAngle, double EndAngle) {
  auto* a = new TkxDXFArc();
  a->Point = Center;
  a->SetRadius(Radius);
  a->SetStartAngle(StartAngle);
  a->SetEndAngle(EndAngle);
  AddArrowEntity(Converter, Block, a);
}

void AddArrowSolid(TkxDXFConverter& Converter, TkxDXFBlock& Block, const TFPoint& P1, const TFPoint& P2,
                   const TFPoint& P3, const TFPoint& P4) {
  auto* s = new TkxDXFSolid();
  s->Point = P1;
  s->Point1 = P2;
  s->Point2 = P3;
  s->Point3 = P4;
  AddArrowEntity(Converter, Block, s);
}

namespace kxarrows {
TkxDXFVertex* addArrowVertex(TkxDXFPolyline& Poly, const TFPoint& P, double Bulge) {
  auto* v = new TkxDXFVertex();
  v->Point = P;
  // The bulge is written even when it is zero, unlike in AddVertexToPolyline.
  v->Bulge = Bulge;
  if (Poly.AddEntity(v) < 0) {
    delete v;
    return nullptr;
  }
  return v;
}
}  // namespace kxarrows

void AddArrowPolyline(TkxDXFConverter& Converter, TkxDXFBlock& Block, double Width, const TFPoint& P1, double Bulge1,
                      const TFPoint& P2, double Bulge2) {
  auto* p = new TkxDXFLWPolyline();
  // Closing gives the polyline a second segment from P2 back to P1, which is the one Bulge2 bends.
  p->SetClosed(true);
  p->ConstantWidth = Width;
  // Both vertices go in before AddArrowEntity, because that call finishes loading the polyline.
  kxarrows::addArrowVertex(*p, P1, Bulge1);
  kxarrows::addArrowVertex(*p, P2, Bulge2);
  AddArrowEntity(Converter, Block, p);
}

void CreateArrowBlockEntities(TkxDXFConverter& Converter, TkxDXFBlock& Block, uint8_t Type) {
  using kxarrows::S;
  using kxarrows::T15;
  using kxarrows::T30;
  auto line = [&](double X1, double Y1, double X2, double Y2) {
    AddArrowLine(Converter, Block, pt(X1, Y1), pt(X2, Y2));
  };
  auto closedBlank = [&] {
    line(-1, S, 0, 0);
    line(0, 0, -1, -S);
    line(-1, S, -1, -S);
  };
  switch (Type) {
    case akClosedBlank: closedBlank(); break;
    case akClosed:
      closedBlank();
      line(0, 0, -1, 0);
      break;
    case akDot:
      // A bulge of 1 is a half circle, so the two segments form a circle of radius 0.25. The width
      // of 0.5 covers 0.25 to either side of it, which fills a disc of radius 0.5; the tail starts
      // at that rim.
      AddArrowPolyline(Converter, Block, 0.5, pt(-0.25, 0), 1, pt(0.25, 0), 1);
      line(-0.5, 0, -1, 0);
      break;
    // With zero bulges the closed polyline runs out and back on the same diagonal, giving one
    // thick stroke.
    case akArchTick: AddArrowPolyline(Converter, Block, 0.15, pt(-0.5, -0.5), 0, pt(0.5, 0.5), 0); break;
    case akOblique: line(-0.5, -0.5, 0.5, 0.5); break;
    case akOpen:
      line(-1, S, 0, 0);
      line(0, 0, -1, -S);
      line(0, 0, -1, 0);
      break;
    case akOrigin:
      AddArrowCircle(Converter, Block, pt(0, 0), 0.5);
      // The line starts at the centre and crosses the circle, whereas akDotBlank below starts its
      // line at the rim.
      line(0, 0, -1, 0);
      break;
    case akOrigin2:
      AddArrowCircle(Converter, Block, pt(0, 0), 0.5);
      AddArrowCircle(Converter, Block, pt(0, 0), 0.25);
      line(-0.5, 0, -1, 0);
      break;
    case akOpen90:
      line(-0.5, 0.5, 0, 0);
      line(0, 0, -0.5, -0.5);
      line(0, 0, -1, 0);
      break;
    case akOpen30:
      line(-1, T15, 0, 0);
      line(0, 0, -1, -T15);
      line(0, 0, -1, 0);
      break;
    // Made like akDot, but the circle has radius 0.0625, so the width carries the disc out to
    // 0.0625 + 0.25 = 0.3125.
    case akDotSmall: AddArrowPolyline(Converter, Block, 0.5, pt(-0.0625, 0), 1, pt(0.0625, 0), 1); break;
    case akDotBlank:
      AddArrowCircle(Converter, Block, pt(0, 0), 0.5);
      line(-0.5, 0, -1, 0);
      break;
    case akSmall: AddArrowCircle(Converter, Block, pt(0, 0), 0.25); break;
    case akBoxBlank:
      line(-0.5, -0.5, 0.5, -0.5);
      line(0.5, -0.5, 0.5, 0.5);
      line(0.5, 0.5, -0.5, 0.5);
      line(-0.5, 0.5, -0.5, -0.5);
      line(-0.5, 0, -1, 0);
      break;
    case akBoxFilled:
      // SOLID corners go in zigzag order: top left, top right, bottom left, bottom right. Listing
      // them around the outline would give a bow tie.
      AddArrowSolid(Converter, Block, pt(-0.5, 0.5), pt(0.5, 0.5), pt(-0.5, -0.5), pt(0.5, -0.5));
      line(-0.5, 0, -1, 0);
      break;
    case akDatumBlank:
      line(0, T30, -1, 0);
      line(-1, 0, 0, -T30);
      line(0, -T30, 0, T30);
      break;
    // Repeating the third corner as the fourth turns the solid into a triangle.
    case akDatumFilled: AddArrowSolid(Converter, Block, pt(0, T30), pt(-1, 0), pt(0, -T30), pt(0, -T30)); break;
    case akIntegral:
      // The arc runs from about (0.35, 0.35) to just beside the origin. The second has the negated
      // centre and angles 180 degrees further on, so it is the same arc turned half round the
      // origin, and the two make an S-like curve.
      AddArrowArc(Converter, Block, pt(0.44488802, -0.09133463), 0.45416667, 102, 168);
      AddArrowArc(Converter, Block, pt(-0.44488802, 0.09133463), 0.45416667, 282, 348);
      break;
    // Needs its own case: without it the default would draw a filled arrow in a block that has to
    // stay empty.
    case akNoArrow: break;
    default:
      // The first and third corners coincide, which leaves a filled triangle with its tip at the
      // origin. The line after it adds a tail from -1 to -2.
      AddArrowSolid(Converter, Block, pt(-1, S), pt(0, 0), pt(-1, S), pt(-1, -S));
      line(-1, 0, -2, 0);
      break;
  }
}

// ---- line types ----

TkxDXFLineType* NewLineTypeIfAbsent(TkxDXFConverter& Converter, std::string_view Name) {
  if (Converter.LineTypeByName(Name)) return nullptr;
  auto* lt = new TkxDXFLineType();
  Converter.DoCreateEntity(lt);
  lt->SetConverter(&Converter);
  lt->SetName(Name);
  return lt;
}

void AddLineTypeDash(TkxLines& Pattern, double X) { Pattern.AddDash(X * kxarrows::LineTypeUnit); }

void AddLineTypeShape(TkxLines& Pattern, uint8_t Flags, void* Style, uint16_t ShapeNumber, double OffsetY,
                      double OffsetX, double Scale, double Rotation, double Length) {
  constexpr double u = kxarrows::LineTypeUnit;
  auto* e = new TkxLTypeElement;
  e->Flags = Flags;
  e->Style = Style;
  e->ShapeNumber = ShapeNumber;
  e->OffsetY = OffsetY * u;
  e->OffsetX = OffsetX * u;
  e->Scale = Scale * u;
  // The one measure that isn't scaled, since it is an angle.
  e->Rotation = Rotation;
  e->Length = Length * u;
  Pattern.AddElement(e);
}

void AddLineTypeToTable(TkxDXFConverter& Converter, TkxDXFLineType* LineType) {
  if (!LineType) return;
  TkxDXFEntity* table = Converter.EnsureSection(skLType);
  // Takes ownership in either case. Loads is called only for an entry the table accepted, so it
  // never sees one that is about to be deleted.
  if (!table || table->AddEntity(LineType) < 0) {
    delete LineType;
    return;
  }
  Converter.Loads(LineType);
}

namespace kxarrows {

struct TPlainLineType {
  std::string_view Name;
  // Positive values are dashes, negative ones gaps and zero a dot: {1.2, -0.3, 0, -0.3} is dash,
  // gap, dot, gap and repeats every 1.8 units.
  std::vector<double> Elements;
};

// One element of a shape line type: a plain length (Shape 0) or a shape.
struct TShapeStep {
  double Length;
  uint16_t Shape = 0;
  double Y = 0, X = 0, Scale = 0, Rotation = 0;
};
constexpr double G = -0.01;  // the small gap
constexpr TShapeStep D(double L) { return {L}; }
// Y comes before X, as in AddLineTypeShape. Swapping them in a table row compiles but moves the
// shape.
constexpr TShapeStep Sh(uint16_t N, double Y, double X, double Sc, double Rot, double L) {
  return {L, N, Y, X, Sc, Rot};
}

struct TShapeLineType {
  std::string_view Name;
  std::vector<TShapeStep> Steps;
};

TkxDXFStyle* findOrMakeShapeStyle(TkxDXFConverter& Converter) {
  TkxDXFEntity* table = Converter.GetSection(skStyle);
  // Without a style section the lookup of STANDARD comes first, and the section is asked for again
  // only if that style is found. Otherwise there is no table to add to and the result is null.
  if (!table) table = Converter.StyleByName("STANDARD") ? Converter.GetSection(skStyle) : nullptr;
  if (!table) return nullptr;
  // Matches by font file and not by name, because the style made below has an empty name. This is
  // how a later call finds it again.
  for (int32_t i = 0; i < table->GetEntityCount(); ++i)
    if (TkxDXFStyle* s = AsTextStyle(table->GetEntity(i));
        s && CompareStringsCase(s->GetFontFileName(), DefaultShapeFileName, false) == 0)
      return s;
  auto* s = new TkxDXFStyle();
  Converter.DoCreateEntity(s);
  s->SetConverter(&Converter);
  s->SetName("");
  // In a DXF STYLE entry bit 1 marks a shape file instead of a text font; the other flags are
  // kept.
  s->SetTableFlags(s->GetTableFlags() | 1u);
  s->SetPrimaryFont(DefaultShapeFileName);
  if (table->AddEntity(s) < 0) {
    delete s;
    return nullptr;
  }
  Converter.Loads(s);
  return s;
}

}  // namespace kxarrows

void AddDefaultLineTypes(TkxDXFConverter& Converter, std::string_view Prefix, bool WithShapes, bool PatternFlag) {
  using kxarrows::D;
  using kxarrows::G;
  using kxarrows::Sh;
  static const kxarrows::TPlainLineType plain[] = {
      {"CONTINUOUS", {}},
      {"CENTER", {1.25, -0.25, 0.25, -0.25}},
      {"ISO dash", {1.2, -0.3}},
      {"ISO dot", {0, -0.3}},
      {"ISO dash dot", {1.2, -0.3, 0, -0.3}},
      {"ISO dash double-dot", {1.2, -0.3, 0, -0.3, 0, -0.3}},
      {"ISO dash triple-dot", {1.2, -0.3, 0, -0.3, 0, -0.3, 0, -0.3}},
      {"ISO dash long gaps", {1.2, -1.8}},
  };
  for (const auto& t : plain) {
    std::string name = std::string(Prefix) + std::string(t.Name);
    TkxDXFLineType* lt = NewLineTypeIfAbsent(Converter, name);
    // A line type the drawing already has keeps its own pattern.
    if (!lt) continue;
    TkxLines& lines = *lt->GetLines();
    // These lengths are final, so they go straight to the pattern and not through AddLineTypeDash,
    // which would shrink them by 0.03.
    for (double e : t.Elements) lines.AddDash(e);
    lines.SetFlag(PatternFlag);
    AddLineTypeToTable(Converter, lt);
  }
  if (!WithShapes) return;
  // One style serves the whole table. It is looked up before the loop, so it can be created even
  // if the drawing already has these line types.
  TkxDXFStyle* style = kxarrows::findOrMakeShapeStyle(Converter);
  // Values are in units of 0.03. In BETON the dash of 120 becomes 3.6, and shape 2 gets offsets Y
  // -0.3 and X -0.5415, scale 0.15 and length -0.0003.
  static const kxarrows::TShapeLineType shaped[] = {
      {"BETON", {D(120), Sh(2, -10, -18.05, 5, 0, -0.01), D(-0.1)}},
      {"DEREV", {D(15), D(G), D(15), D(G), D(15), D(G), D(15), Sh(2, -14, -18.05, 7, 0, -0.01), D(G)}},
      {"ELcable", {D(6), Sh(3, -5, 4, 5, 90, -8), D(-1), Sh(3, 5, -4, 5, 270, 25), D(-8), D(25)}},
      {"VELcable",
       {D(8), Sh(3, -5, 4, 5, 90, -8), Sh(3, -5, 4, 5, 90, -5), D(-1), Sh(3, 5, -4, 5, 270, 25),
        Sh(3, 5, -4, 5, 270, -5), D(-8), D(25)}},
      {"TFcable", {D(8.1), Sh(5, 0, 16.55, 2, 0, -8.05), D(-1.04), D(25.1)}},
      {"KAMEN", {D(90), Sh(4, 0, 0, 9, 0, -0.01), D(-18)}},
      {"KAMDER",
       {D(20), Sh(4, 0, 0, 9, 0, -0.01), D(-18), D(40), Sh(2, -10, -7.05, 5, 0, -0.01), D(40),
        Sh(2, -10, -7.05, 5, 0, -0.01), D(G)}},
      {"KAMSET", {D(40), Sh(4, 0, 0, 9, 0, -0.01), D(-18), D(90), Sh(11, 8, -55.01, 4, 0, -1), D(G)}},
      {"KOLPROV", {D(60), Sh(10, -8, 0, 4, 0, -20), D(-20)}},
      {"MET", {D(80), Sh(5, 0, 0, 8, 0, -0.01), D(-16)}},
      {"METSET", {D(40), Sh(5, 0, 0, 9, 0, -0.01), D(-18), D(90), Sh(11, 8, -55.01, 4, 0, -1), D(G)}},
      {"OTKOS", {D(24), Sh(9, -36, -8.005, 6, 0, -0.01), D(-0.1)}},
      {"SETKA", {D(22), D(G), D(22), D(G), D(22), D(G), D(22), Sh(11, 8, -76.01, 4, 0, -0.01), D(G)}},
      {"OBR", {D(30), Sh(13, 0, 1, 5, 0, -0.01), D(-0.1)}},
      {"STRELA", {D(250), Sh(8, 0, 1, 5, 0, -1), D(-50)}},
      {"STRELA10", {D(50), Sh(8, 0, 1, 5, 0, -1), D(-50), D(150), D(-0.1), D(150), D(-0.1)}},
      {"LVoltageTL", {Sh(13, -8.333, -16.667, 8.333, 90, 100), Sh(13, 8.333, 16.667, 8.333, 270, 1533.333)}},
      {"HVoltageTL",
       {Sh(13, -8.333, -16.667, 8.333, 90, 100), Sh(13, -8.333, -16.667, 8.333, 90, 25),
        Sh(13, 8.333, 16.667, 8.333, 270, 1483.333), Sh(13, 8.333, 16.667, 8.333, 270, 25)}},
  };
  for (const auto& t : shaped) {
    TkxDXFLineType* lt = NewLineTypeIfAbsent(Converter, t.Name);
    if (!lt) continue;
    TkxLines& lines = *lt->GetLines();
    for (const auto& s : t.Steps) {
      if (s.Shape == 0)
        AddLineTypeDash(lines, s.Length);
      else
        AddLineTypeShape(lines, TkxLTypeElement::flagShape, style, s.Shape, s.Y, s.X, s.Scale, s.Rotation,
                         s.Length);
    }
    lines.SetFlag(PatternFlag);
    AddLineTypeToTable(Converter, lt);
  }
}

}  // namespace kv::cad
