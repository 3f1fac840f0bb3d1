/*
 * Implements attribute definitions, attributes and shapes as variants of the text entity, so
 * drawing ends up in the text code. They differ in what they put into Text: a definition shows its
 * tag, or its default value inside an insert; an attribute shows its value; a shape shows one
 * character that stands for its number. Shapes share a font list kept in the converter, and their
 * Loaded must run before they have a box and a matrix.
 */
#include "cad/entities/kinds/kxattribs.h"

#include <cmath>
#include <memory>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/fonts/kxshxfonts.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFAttdef, TkxDXFText)
KX_CLASS_DEF(TkxDXFAttrib, TkxDXFAttdef)
KX_CLASS_DEF(TkxDXFShape, TkxDXFText)

namespace kxattribs {

bool InsideInsert(const TkxDXFConverter* C) { return C && C->IterateState && C->IterateState->CurrentInsert; }

TkxSHXFontList* ShapeFontsOf(TkxDXFConverter& C) {
  // Made on first use and kept in the converter, so later shapes reuse the list.
  if (!C.SHXFonts) C.SHXFonts = std::make_shared<TkxSHXFontList>(C.SHXSearchPath, GlobalDefaultSHXFont);
  return C.SHXFonts.get();
}

}  // namespace kxattribs

// ---- definitions ----

void TkxDXFAttdef::SetTag(std::string_view S) {
  SetText(S);
  // Read back from Text, so Tag equals what SetText stored and not necessarily S itself.
  Tag = Text;
}

bool TkxDXFAttdef::SetValueAsString(std::string_view S) {
  Value = S;
  return true;
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFAttdef::CreatePropertyList() const {
  auto l = TkxDXFText::CreatePropertyList();
  // Runs backwards because extracting an item shifts those after it. The exact class comparison
  // leaves derived kinds in the list; tag and value take the place of the plain text.
  for (int32_t i = l->GetCount(); i-- > 0;)
    if (TkxObject* o = l->GetItem(i); o && &o->GetClass() == &TkxTextValue::ClassInfo) l->Extract(i);
  l->Add(std::make_unique<TkxTag>(Tag));
  l->Add(std::make_unique<TkxValue>(Value));
  l->Add(std::make_unique<TkxFlags>(AttributeFlags));
  return l;
}

bool TkxDXFAttdef::ApplyProperty(TkxObject& Prop) {
  if (TkxDXFText::ApplyProperty(Prop)) return true;
  if (auto* t = kx_cast<TkxTag>(&Prop)) {
    SetTag(t->Value);
    return true;
  }
  if (auto* v = kx_cast<TkxValue>(&Prop)) {
    SetValue(v->Value);
    return true;
  }
  return false;
}

int32_t TkxDXFAttdef::Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc,
                              const TkxIterateProc& FinishProc) {
  // Attributes inherit this method, so the exact class is tested: the insert rules apply to
  // definitions, while attributes are merely checked for visibility.
  if (&GetClass() == &TkxDXFAttdef::ClassInfo) {
    const bool inside = kxattribs::InsideInsert(AConverter);
    // In an insert only constant and preset definitions that need no
    // verification and are visible are drawn (with their default value).
    if (inside && (AttributeFlags == 0 || (AttributeFlags & (afInvisible | afVerify)))) return 0;
    // Good for one walk. It is tested after the insert rules, so a definition they reject doesn't
    // use it up.
    if (SkipOnce) {
      SkipOnce = 0;
      return 0;
    }
    if (inside && Text != Value) {
      // The old Unicode text must go too, and Loaded rebuilds the layout for the new text. Text
      // keeps the value, so the next walk in an insert finds them equal and skips this.
      Text = Value;
      UnicodeText.clear();
      Loaded(AConverter);
    }
  } else if (IsInvisible()) {
    return 0;
  }
  return TkxDXFText::Iterate(AConverter, Proc, FinishProc);
}

void TkxDXFAttdef::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFText::AssignEntity(Source);
  auto* s = kx_cast<TkxDXFAttdef>(Source);
  if (!s) return;
  AttributeFlags = s->AttributeFlags;
  SkipOnce = 0;
  const std::string tag = s->Tag, value = s->Value;  // the source may be this entity
  SetTag(tag);
  SetValue(value);
}

std::string TkxDXFAttdef::GetEntName() const {
  std::string n = TkxDXFText::GetEntName();
  const std::size_t blank = n.find(' ');
  // Puts the tag behind the first blank: with tag T, "X abc" becomes "X T = abc". A name without a
  // blank stays unchanged.
  if (blank != std::string::npos) n.insert(blank + 1, Tag + " = ");
  return n;
}

// ---- attributes ----

void TkxDXFAttrib::SetValue(std::string_view S) {
  SetText(S);
  Value = Text;
}

bool TkxDXFAttrib::SetValueAsString(std::string_view S) {
  SetValue(S);
  return true;
}

// ---- shapes ----

TkxDXFShape::TkxDXFShape() {
  FontName.clear();
  SetTrueType(false);
}

std::string TkxDXFShape::GetShapeFontFile() const {
  if (Style) return UpperCase(Style->GetFontFileName());
  return TkxDXFText::GetShapeFontFile();
}

void TkxDXFShape::Loaded(TkxDXFConverter* AConverter) {
  // Goes past TkxDXFText::Loaded, since the layout of a shape is worked out here.
  TkxDXFCustomVertex::Loaded(AConverter);
  MTextProxy.reset();
  // Reset before the early returns, so a shape without converter, font or outlines ends with an
  // empty box.
  Box = EmptyFRect;
  Origin = Point;
  Matrix = IdentityMatrix;
  if (ObliqueAngle != 0) {
    const double t = std::tan(ObliqueAngle * M_PI / 180);
    // Row 1 is the image of the Y axis, so its X part slants the shape: at 45 degrees (0, 1) moves
    // to (1, 1).
    if (std::isfinite(t)) Matrix.M[1][0] = t;
  }
  if (!AConverter) return;
  TkxDXFConverter& c = *AConverter;

  std::string file = Style ? UpperCase(Style->GetFontFileName()) : std::string();
  int number = ShapeNumber;
  std::string name = ShapeName;
  if (FindShape(kxattribs::ShapeFontsOf(c), number, name, file)) {
    ShapeNumber = uint16_t(number);
    ShapeName = name;
  }
  SetShapeFontFile(file);
  if (ShapeNumber != 0) {
    // The number becomes a one-character text, so the text outline code can draw the shape: 65
    // turns into "A".
    Text.assign(1, char(ShapeNumber & 0xFF));
    UnicodeText.clear();
  }
  DrawText = Text;
  DrawTextW.clear();
  if (FontName.empty()) return;

  const int32_t codePage = c.GetCodePage();
  TkxShapeMetrics m{};
  std::vector<TkxOutlinePoint> points;
  getShapeOutlines(c, codePage, m, points);
  if (points.empty()) return;
  TkxShapeMetrics measured{};
  measureShapeText(c, codePage, measured);
  Box = {measured[4], measured[7], 0, measured[6], measured[5], 0};
  // The leftmost matrix acts first: slant, size, rotation with extrusion, then the move to Origin.
  // Scaling after the rotation would stretch along the wrong axis, and moving earlier would scale
  // and turn the position as well.
  Matrix = MultiplyMatrices(Matrix, MakeScaleMatrixXYZ(Height * WidthFactor, Height, 1));
  Matrix = MultiplyMatrices(Matrix, MakeExtrusionRotationMatrix(GetExtrusion(), Rotation));
  Matrix = MultiplyMatrices(Matrix, MakeTranslateMatrix(Origin));
  TransformRect(Box, Matrix);
}

void TkxDXFShape::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFText::AssignEntity(Source);
  if (auto* s = kx_cast<TkxDXFShape>(Source)) {
    ShapeName = s->ShapeName;
    ShapeNumber = s->ShapeNumber;
  }
}

}  // namespace kv::cad
