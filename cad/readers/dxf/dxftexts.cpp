#include "cad/readers/dxf/dxftexts.h"

#include "cad/entities/kinds/kxattribs.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/readers/dxf/dxfentities.h"
#include "cad/readers/dxf/dxfshared.h"

namespace kv::cad {

namespace dxftexts {

using dxfshared::make;

using dxfshared::trim;

// "^ " stands for a caret of its own.
std::string plainCarets(std::string s) {
  std::size_t at = 0;
  while ((at = s.find("^ ", at)) != std::string::npos) {
    s.erase(at + 1, 1);
    ++at;
  }
  return s;
}

void presetTextDefaults(TdxfEntity& E) {
  E.Points[1] = TFPoint{DXFUnsetCoordinate, DXFUnsetCoordinate, 0};
  E.Floats[41 - 40] = 1.0;
}

TkxDXFStyle* styleOf(TdxfReader& R, const std::string& Name) {
  return R.GetConverter().StyleByName(trim(Name));
}

}  // namespace dxftexts

using namespace dxftexts;

void RegisterDXFTextReaders() {
  RegisterDXFObject("TEXT", &TkxDXFText::ClassInfo, &make<TdxfText>);
  RegisterDXFObject("ATTDEF", &TkxDXFAttdef::ClassInfo, &make<TdxfAttdef>);
  RegisterDXFObject("ATTRIB", &TkxDXFAttrib::ClassInfo, &make<TdxfAttdef>);
  RegisterDXFObject("MTEXT", &TkxDXFMText::ClassInfo, &make<TdxfMText>);
  RegisterDXFObject("SHAPE", &TkxDXFShape::ClassInfo, &make<TdxfShape>);
}

TdxfText::TdxfText() { presetTextDefaults(*this); }

void TdxfText::ReadProperty(TdxfReader& R) {
  if (EmbeddedObjectGroup(R)) return;
  if (R.Code == 1) Texts[0] = plainCarets(R.GetString());
  else TdxfEntity::ReadProperty(R);
}

void TdxfText::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* t = kx_cast<TkxDXFText>(Entity);
  if (!t) return;
  t->SetText(Texts[0]);
  if (TkxDXFStyle* s = styleOf(R, Texts[6])) t->SetStyle(s);
  t->SetPoint(Points[0]);
  t->SetPoint1(Points[1]);
  t->SetExtrusion(Extrusion);
  t->SetHeight(Float(40));
  t->SetWidthFactor(Float(41));
  t->SetRotation(DXFSingle(Float(50)));
  t->SetObliqueAngle(Float(51));
  t->SetGenerationFlags(uint8_t(Int(71)));
  t->SetHAlign(uint8_t(Int(72) & 0xFF));
  t->SetVAlign(uint8_t(Int(73) & 0xFF));
}

void TdxfAttdef::Apply(TdxfReader& R) {
  Ints[73 - 60] = Int(74);
  TdxfText::Apply(R);
  auto* a = kx_cast<TkxDXFAttdef>(Entity);
  if (!a) return;
  a->SetValue(Texts[0]);
  a->SetTag(trim(Texts[1]));
  a->SetAttributeFlags(uint8_t(Int(70) & 0xFF));
}

TdxfMText::TdxfMText() {
  Points[1] = TFPoint{DXFUnsetCoordinate, DXFUnsetCoordinate, 0};
  Floats[44 - 40] = 1.0;
  Ints[73 - 60] = 1;
}

void TdxfMText::ReadProperty(TdxfReader& R) {
  if (EmbeddedObjectGroup(R)) return;
  if (R.Code == 1) Last = R.GetString();
  else if (R.Code == 3) Leading += R.GetString();
  else TdxfEntity::ReadProperty(R);
}

void TdxfMText::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* m = kx_cast<TkxDXFMText>(Entity);
  if (!m) return;
  m->SetAngle(DXFSingle(Float(50)));
  m->SetContents(Leading + Last);
  m->SetStyle(styleOf(R, Texts[6]));
  m->SetPoint(Points[0]);
  m->SetDirection(Points[1]);
  m->SetExtrusion(Extrusion);
  m->SetTextHeight(Float(40));
  m->SetRectWidth(DXFSingle(Float(41)));
  m->SetAttachment(uint8_t(Int(71)));
  m->SetLineSpacingFactor(DXFSingle(Float(44)));
  m->SetLineSpacingStyle(uint8_t(Int(73)));
}

TdxfShape::TdxfShape() { presetTextDefaults(*this); }

void TdxfShape::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* s = kx_cast<TkxDXFShape>(Entity);
  if (!s) return;
  s->SetShapeName(trim(Texts[1]));
  s->SetPoint(Points[0]);
  s->SetExtrusion(Extrusion);
  s->SetHeight(Float(40));
  s->SetWidthFactor(Float(41));
  s->SetRotation(DXFSingle(Float(50)));
  s->SetObliqueAngle(Float(51));
}

}  // namespace kv::cad
