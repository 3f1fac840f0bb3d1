/*
 * Turns a multiline's style and vertices into drawable geometry held in the multiline's own block.
 * The link between the two is an index: style element e is drawn from parameter list e of each
 * vertex, so the lists must be in the order of the style's elements. Loaded walks both, generates
 * the polylines, has buildFill add the fill, and then lets the insert's load step work on the
 * finished block. Changes to the style or the vertices reach that block only at the next Loaded.
 * Elements and vertices are owned here, while styles and line types are only pointed to.
 */
#include "cad/entities/kinds/kxmlines.h"

#include "cad/entities/kinds/kxpolypolygon.h"

#include <algorithm>

#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

KX_CLASS_DEF(TkxMLineEntry, TkxDXFEntity)
KX_CLASS_DEF(TkxMLineStyle, TkxDXFPenTableItem)
KX_CLASS_DEF(TkxMVertex, TkxDXFEntity)
KX_CLASS_DEF(TkxCADMLine, TkxDXFInsert)

const TkxClass& MLineStyleClass() { return TkxMLineStyle::ClassInfo; }

// ---- styles ----

TkxMLineStyle::~TkxMLineStyle() = default;

TkxMLineEntry* TkxMLineStyle::GetEntry(int32_t Index) const {
  return Index >= 0 && Index < int32_t(Elements.size()) ? Elements[std::size_t(Index)].get() : nullptr;
}

// The style owns the new element. The returned pointer survives later additions, because the
// vector moves its unique_ptrs and not the elements themselves.
TkxMLineEntry* TkxMLineStyle::AddEntry(const TkxColorCAD& Colour, TkxDXFLineType* LineType, double Offset) {
  auto e = std::make_unique<TkxMLineEntry>();
  e->Colour = Colour;
  e->LineType = LineType;
  e->Offset = Offset;
  Elements.push_back(std::move(e));
  return Elements.back().get();
}

// Ownership passes only when the result is true; after false the caller still has to free the
// entity. An index equal to the element count appends.
bool TkxMLineStyle::InsertEntity(int32_t Index, TkxDXFEntity* Entity) {
  auto* e = kx_cast<TkxMLineEntry>(Entity);
  if (!e || Index < 0 || Index > int32_t(Elements.size())) return false;
  Elements.insert(Elements.begin() + Index, std::unique_ptr<TkxMLineEntry>(e));
  return true;
}

void TkxMLineStyle::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFPenTableItem::AssignEntity(Source);
  auto* s = kx_cast<TkxMLineStyle>(Source);
  // Copying from itself must stop here, or Elements.clear() would destroy the elements about to be
  // read.
  if (!s || s == this) return;
  Flags = s->Flags;
  Elements.clear();
  Elements.reserve(s->Elements.size());
  for (const auto& e : s->Elements) AddEntry(e->Colour, e->LineType, e->Offset);
}

// ---- vertices ----

TkxMVertex::~TkxMVertex() = default;

int32_t TkxMVertex::GetParamCount(int32_t Element) const {
  return Element >= 0 && Element < int32_t(ParamLists.size()) ? ParamLists[std::size_t(Element)]->GetCount() : 0;
}

// GetParamCount gives 0 for an unknown element, so this one test covers both indices and
// ParamLists is not touched out of range.
float TkxMVertex::GetParam(int32_t Element, int32_t Index) const {
  if (Index < 0 || Index >= GetParamCount(Element)) return 0;
  return ParamLists[std::size_t(Element)]->GetItem(Index);
}

// The lists are filled as a stream: values go to the last list until NewParamList opens the next.
// AddParam(1), NewParamList(), AddParam(2) leaves {1, 0} and {2}.
void TkxMVertex::AddParam(float V) {
  if (ParamLists.empty()) ParamLists.push_back(std::make_unique<TkxSingleList>());
  ParamLists.back()->Add(V);
}

// Two values are the least that draw anything: Loaded reads {0.5, 0} as offset 0.5 with one point
// at distance 0, but finds no point in {0.5}. Only the last list is padded, so the final one needs
// this call of its own, as no NewParamList follows it.
void TkxMVertex::CompleteParams() {
  if (ParamLists.empty()) return;
  while (ParamLists.back()->GetCount() < 2) ParamLists.back()->Add(0.0f);
}

// On a vertex without lists this simply makes the first one. Called twice in a row, it pads the
// empty list to {0, 0}, which then counts as an element of its own.
void TkxMVertex::NewParamList() {
  CompleteParams();
  ParamLists.push_back(std::make_unique<TkxSingleList>());
}

void TkxMVertex::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFEntity::AssignEntity(Source);
  auto* s = kx_cast<TkxMVertex>(Source);
  if (!s || s == this) return;
  Position = s->Position;
  Direction = s->Direction;
  Miter = s->Miter;
  ParamLists.clear();
  ParamLists.reserve(s->ParamLists.size());
  for (const auto& l : s->ParamLists) {
    auto c = std::make_unique<TkxSingleList>();
    c->Assign(*l);
    ParamLists.push_back(std::move(c));
  }
}

// ---- multilines ----

TkxCADMLine::TkxCADMLine() : OwnBlock(std::make_unique<TkxDXFBlock>()) { SetBlock(OwnBlock.get()); }

TkxCADMLine::~TkxCADMLine() {
  OwnBlock.reset();  // lets go of this multiline first
  Vertices.clear();
}

TkxMVertex* TkxCADMLine::GetVertex(int32_t Index) const {
  return Index >= 0 && Index < int32_t(Vertices.size()) ? Vertices[std::size_t(Index)].get() : nullptr;
}

// The caller owns the returned vector but not the vertices in it; the pointers hold only while the
// multiline keeps those vertices.
std::unique_ptr<std::vector<TkxObject*>> TkxCADMLine::CreateChildList() const {
  auto l = std::make_unique<std::vector<TkxObject*>>();
  l->reserve(Vertices.size());
  for (const auto& v : Vertices) l->push_back(v.get());
  return l;
}

// As with the style's elements, the vertex belongs to the multiline only after true.
bool TkxCADMLine::InsertEntity(int32_t Index, TkxDXFEntity* Entity) {
  auto* v = kx_cast<TkxMVertex>(Entity);
  if (!v || Index < 0 || Index > int32_t(Vertices.size())) return false;
  Vertices.insert(Vertices.begin() + Index, std::unique_ptr<TkxMVertex>(v));
  return true;
}

void TkxCADMLine::SetEntity(int32_t Index, TkxDXFEntity* Entity) {
  auto* v = kx_cast<TkxMVertex>(Entity);
  if (!v || Index < 0 || Index >= int32_t(Vertices.size())) return;
  // Resetting a unique_ptr to the pointer it already holds would free the vertex and leave the
  // slot dangling.
  if (Vertices[std::size_t(Index)].get() == v) return;
  Vertices[std::size_t(Index)].reset(v);
}

TkxDXFEntity* TkxCADMLine::ExtractEntity(int32_t Index) {
  if (Index < 0 || Index >= int32_t(Vertices.size())) return nullptr;
  // Released before the slot is erased, so the vertex outlives the erase and the caller becomes
  // its owner.
  TkxMVertex* v = Vertices[std::size_t(Index)].release();
  Vertices.erase(Vertices.begin() + Index);
  return v;
}

int32_t TkxCADMLine::IndexOfEntity(const TkxDXFEntity* Entity) const {
  for (std::size_t i = 0; i < Vertices.size(); ++i)
    if (Vertices[i].get() == Entity) return int32_t(i);
  return -1;
}

std::unique_ptr<TkxListAutoDeleted> TkxCADMLine::CreatePropertyList() const {
  auto l = TkxDXFInsert::CreatePropertyList();
  // Runs backwards, so taking an item out does not shift those still to be visited. Block name,
  // angle and scale are dropped because the block is private and generated; ApplyProperty refuses
  // the same three.
  for (int32_t i = l->GetCount(); i-- > 0;) {
    TkxObject* o = l->GetItem(i);
    if (!o) continue;
    const TkxClass* c = &o->GetClass();
    if (c == &TkxBlockName::ClassInfo || c == &TkxAngle::ClassInfo || c == &TkxScale::ClassInfo) l->Extract(i);
  }
  l->Add(std::make_unique<TkxJustification>(Justification));
  return l;
}

bool TkxCADMLine::ApplyProperty(TkxObject& Prop) {
  if (kx_cast<TkxBlockName>(&Prop) || kx_cast<TkxAngle>(&Prop) || kx_cast<TkxScale>(&Prop)) return false;
  if (auto* j = kx_cast<TkxJustification>(&Prop)) {
    // Checked before narrowing to uint8_t, where 256 would otherwise turn into 0.
    if (j->Value < 0 || j->Value > 2) return false;
    Justification = uint8_t(j->Value);
    return true;
  }
  return TkxDXFInsert::ApplyProperty(Prop);
}

// Without a style nothing happens at all: the block keeps its earlier content and the insert's
// load step is not run.
void TkxCADMLine::Loaded(TkxDXFConverter* AConverter) {
  if (!Style) return;
  if (AConverter)
    if (auto* lt = static_cast<TkxDXFLineType*>(AConverter->FindOrCreateTableEntry("BYBLOCK", skLType)))
      SetLineType(lt);
  SetColorCAD(TkxColorCAD(0, 0));
  // Bound again in case a copy or a reader took the block away.
  SetBlock(OwnBlock.get());
  // Block and ring are emptied first, so loading again replaces the geometry instead of adding to
  // it.
  OwnBlock->Clear(true);
  FillRing.Clear();

  const bool closed = Flags & mfClosed;
  TkxDXFPolyline* current = nullptr;
  // The block owns the polyline from the start; current only points to the one being filled. Each
  // start needs a finish after its last vertex, since FinishLoading has to see all the points.
  auto start = [&](const TkxMLineEntry& e) {
    auto* p = new TkxDXFPolyline();
    OwnBlock->AddEntity(p);
    p->SetColorCAD(e.Colour);
    p->SetLineType(e.LineType);
    p->SetLayer(GetLayer());
    p->SetExtrusion(GetExtrusion());
    p->SetLineTypeScale(GetLineTypeScale());
    p->SetLineWeight(GetLineWeight());
    p->SetClosed(closed);
    p->SetFlags32(p->GetFlags32() | TkxCADBasePolyline::pfContinuous | TkxCADBasePolyline::pf3D);
    current = p;
  };
  auto finish = [&] {
    if (current) current->FinishLoading(AConverter);
    current = nullptr;
  };
  for (int32_t e = 0, ne = Style->GetEntityCount(); e < ne; ++e) {
    const TkxMLineEntry& entry = *Style->GetEntry(e);
    start(entry);
    for (const auto& vp : Vertices) {
      const TkxMVertex& v = *vp;
      // The number of distances after the offset. A vertex with no list for this element gives -1
      // and an offset-only list gives 0, so in both cases the loop below adds no point.
      const int32_t k = v.GetParamCount(e) - 1;
      const double m = v.GetParam(e, 0);
      const TFPoint p0{v.Position.X + m * v.Miter.X, v.Position.Y + m * v.Miter.Y, v.Position.Z + m * v.Miter.Z};
      // With {0.5, 0, 4, 6}, k is 3: the points at 0 and 4 go to the current polyline, which ends
      // there, and the point at 6 opens a new one that the next vertex continues. The stretch from
      // 4 to 6 stays a gap.
      for (int32_t j = 1; j <= k; ++j) {
        const double d = v.GetParam(e, j);
        auto* vertex = new TkxDXFVertex();
        vertex->Point = {p0.X + d * v.Direction.X, p0.Y + d * v.Direction.Y, p0.Z + d * v.Direction.Z};
        current->AddEntity(vertex);
        // Each further pair of parameters is one more piece of the element.
        if (j % 2 == 0 && j < k) {
          finish();
          start(entry);
        }
      }
    }
    finish();
  }
  if (Style->IsFillOn()) buildFill(AConverter);
  TkxDXFInsert::Loaded(AConverter);
}

void TkxCADMLine::buildFill(TkxDXFConverter* AConverter) {
  // The ring runs along the largest offset forwards and back along the
  // smallest; vertices without parameters add nothing.
  std::vector<TF2DPoint> hiSide, loSide;
  hiSide.reserve(Vertices.size());
  loSide.reserve(Vertices.size());
  for (const auto& vp : Vertices) {
    const TkxMVertex& v = *vp;
    if (v.GetParamListCount() == 0) continue;
    // The seeds lie beyond ordinary offsets, so the first list replaces both; the check above
    // ensures there is at least one.
    double hi = -1e30, lo = 1e30;
    for (int32_t e = 0, n = v.GetParamListCount(); e < n; ++e) {
      const double f = v.GetParam(e, 0);
      hi = std::max(hi, f);
      lo = std::min(lo, f);
    }
    hiSide.push_back({v.Position.X + hi * v.Miter.X, v.Position.Y + hi * v.Miter.Y});
    loSide.push_back({v.Position.X + lo * v.Miter.X, v.Position.Y + lo * v.Miter.Y});
  }
  // For vertices at x = 0 and 10 with miter (0, 1) and offsets 0.5 and -0.5, the ring is (0, 0.5),
  // (10, 0.5), (10, -0.5), (0, -0.5). Adding the second side unreversed would make the outline
  // cross itself.
  for (const TF2DPoint& p : hiSide) FillRing.Add(p);
  for (auto it = loSide.rbegin(); it != loSide.rend(); ++it) FillRing.Add(*it);
  if (FillRing.GetCount() == 0) return;
  // The fill: one area bounded by the ring, the block's first entity.
  auto* fill = new TkxCADPolyPolygon();
  TF2DPointList* loop = fill->AddPolygon();
  for (int32_t i = 0; i < FillRing.GetCount(); ++i) loop->Add(FillRing.GetPoint(i));
  fill->SetColorCAD(Style->GetColorCAD());
  fill->SetLayer(GetLayer());
  // Index 0 puts the fill ahead of the polylines already in the block. If the block refuses it, it
  // is still owned here and must be freed.
  if (!OwnBlock->InsertEntity(0, fill)) {
    delete fill;
    return;
  }
  fill->FinishLoading(AConverter);
}

void TkxCADMLine::AssignEntity(const TkxDXFEntity* Source) {
  {
    // The multiline stays bound to its own block, also when the copy throws.
    struct TRebind {
      TkxCADMLine* Self;
      ~TRebind() { Self->SetBlock(Self->OwnBlock.get()); }
    } rebind{this};
    SetBlock(nullptr);
    TkxDXFInsert::AssignEntity(Source);
  }
  // Done for every source, also one that is not a multiline, as the block in use is the private
  // one.
  BlockName.clear();
  auto* s = kx_cast<TkxCADMLine>(Source);
  if (!s || s == this) return;
  Scale = s->Scale;
  // Both multilines then point to the same style, while the vertices below are copied one by one.
  // The generated polylines are not copied; Loaded makes them anew.
  Style = s->Style;
  Flags = s->Flags;
  Justification = s->Justification;
  Vertices.clear();
  Vertices.reserve(s->Vertices.size());
  for (const auto& v : s->Vertices) {
    auto c = std::make_unique<TkxMVertex>();
    c->AssignEntity(v.get());
    Vertices.push_back(std::move(c));
  }
}

}  // namespace kv::cad
