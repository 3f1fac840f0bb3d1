// Embedded texts and shapes of complex line types: the line type asks for
// them through LinesHooks; the text kinds make them here.

#include <memory>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxlinetype.h"
#include "cad/entities/kinds/kxattribs.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/fonts/kxglyphs.h"

namespace kv::cad {

namespace {

// The outlines of a placed text: shape-font strokes when the drawing draws
// texts through shape fonts (kind 1), else TrueType glyph contours from the
// shared glyph caches (kind 2); 0 when there are none.
uint8_t lineTypeTextOutlines(TkxDXFConverter* C, TkxDXFText& T, TkxGlyphOutlines& Outlines) {
  if (C && C->TextOption && !T.IsTrueType()) {
    T.GetOutlines(&Outlines, C->GetCodePage(), nullptr, nullptr, nullptr);
    if (!Outlines.empty()) return 1;
  }
  Outlines.clear();
  TkxContainerOfTextGlyphs& glyphs = TextGlyphs();
  const int32_t i = glyphs.IndexOfFont(T.GetFont().GetName(), T.GetFont().GetStyle());
  const TkxTextGlyph* cache = i < 0 ? nullptr : glyphs.GetTextGlyph(i);
  if (!cache) return 0;
  GetTextPolylines(cache, T.GetText(), T.GetUnicodeText(), nullptr, nullptr, Outlines, T.GetMatrix(), 0);
  return Outlines.empty() ? 0 : 2;
}

void lineTypeElementOutlines(void* Converter, const TkxLTypeElement& E, TkxLTypeOutlineResult& R) {
  std::unique_ptr<TkxDXFText> t;
  if (E.Flags & TkxLTypeElement::flagText) {
    t = std::make_unique<TkxDXFText>();
  } else if ((E.Flags & TkxLTypeElement::flagShape) && E.Style) {
    auto s = std::make_unique<TkxDXFShape>();
    s->SetShapeNumber(E.ShapeNumber);
    t = std::move(s);
  } else {
    return;
  }
  t->SetPoint({E.OffsetX, E.OffsetY, 0});
  t->SetHeight(E.Scale);
  t->SetRotation(float(E.Rotation));
  t->SetText(E.Text);
  t->SetStyle(static_cast<TkxDXFStyle*>(E.Style));
  auto* c = static_cast<TkxDXFConverter*>(Converter);
  if (c) c->Loads(t.get());
  t->GetBox(R.Box);
  if (IsBadRect(R.Box)) return;
  R.Kind = lineTypeTextOutlines(c, *t, R.Outlines);
  if (R.Kind == 0) R.Outlines.clear();
}

}  // namespace

void InstallLineTypeTextHooks() { LinesHooks.ElementOutlines = lineTypeElementOutlines; }

}  // namespace kv::cad
