// The MTEXT entity: its own block of laid-out pieces, placed like an insert.
#include "cad/entities/kinds/kxmtext.h"

#include <cmath>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFMText, TkxDXFInsert)

namespace {

// Builds an MTEXT that takes the place, style and look of a single-line text but shows Contents.
// The caller owns the result, which holds no pieces until it is loaded.
TkxDXFEntity* kxmtextMakeTextProxy(const TkxDXFText& T, const std::string& Contents) {
  auto* m = new TkxDXFMText();
  m->SetVisible(T.GetVisible());
  m->SetStyle(T.GetStyle());
  // With no style, or with a factor equal to the style's, the scale keeps its default.
  if (T.GetStyle() && float(T.GetWidthFactor()) != T.GetStyle()->WidthFactor)
    m->SetScale({T.GetWidthFactor(), 1, 1});
  m->SetPoint(T.GetPoint());
  m->SetExtrusion(T.GetExtrusion());
  m->SetAngle(T.GetRotation());
  m->SetColorCAD(T.GetColorCAD());
  m->TextHeight = T.GetHeight();
  m->Attachment = 10;
  m->SetLayer(T.GetLayer());
  m->SetLineWeight(T.GetLineWeight());
  m->Contents = Contents;
  return m;
}

// The variable exists only for its initializer, which installs the hook during static
// initialization, without an explicit call.
[[maybe_unused]] const bool kxmtextHooksInstalled = (InstallMTextHooks(), true);

TFPoint kxmtextCross(const TFPoint& A, const TFPoint& B) {
  return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}

}  // namespace

void InstallMTextHooks() { MakeTextProxy = kxmtextMakeTextProxy; }

TkxDXFMText::TkxDXFMText() : OwnBlock(std::make_unique<TkxDXFBlock>()) { SetBlock(OwnBlock.get()); }

TkxDXFMText::~TkxDXFMText() {
  // The base destructors run after this body, so the block is unbound before it is freed and they
  // find no dangling pointer.
  SetBlock(nullptr);
  OwnBlock.reset();
}

// Brings the private block back after a base copy and empties it; the pieces return with the next
// Loaded.
void TkxDXFMText::rebindOwnBlock() {
  SetBlock(OwnBlock.get());
  OwnBlock->Clear(true);
  OwnBlock->SetLoaded(false);
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFMText::CreatePropertyList() const {
  auto l = TkxDXFInsert::CreatePropertyList();
  for (int32_t i = l->GetCount(); i-- > 0;)
    if (kx_cast<TkxScale>(l->GetItem(i))) l->Extract(i);
  l->Add(std::make_unique<TkxHeight>(TextHeight));
  if (Style) l->AddReference(Style);
  l->Add(std::make_unique<TkxWidth>(double(RectWidth)));
  l->Add(std::make_unique<TkxTextValue>(Contents));
  return l;
}

bool TkxDXFMText::ApplyProperty(TkxObject& Prop) {
  // The insert gets the first try, so only what it declines is compared below. Values are merely
  // stored here; pieces and box follow at the next Loaded.
  if (TkxDXFInsert::ApplyProperty(Prop)) return true;
  if (auto* h = kx_cast<TkxHeight>(&Prop)) {
    TextHeight = h->Value;
    return true;
  }
  if (auto* w = kx_cast<TkxWidth>(&Prop)) {
    RectWidth = float(w->Value);
    return true;
  }
  if (auto* t = kx_cast<TkxTextValue>(&Prop)) {
    Contents = t->Value;
    return true;
  }
  return false;
}

std::string TkxDXFMText::GetEntName() const { return TkxDXFInsert::GetEntName() + " " + Contents; }

void TkxDXFMText::SetAngle(float A) {
  TkxDXFInsert::SetAngle(A);
  // Loaded prefers a stored direction to the angle, so a direction left in place would override
  // the new angle.
  Direction = UnsetFPoint;
}

// Lays the text out into the private block without emptying it first; Loaded does that before
// calling.
bool TkxDXFMText::ParseContents(TkxDXFConverter* AConverter, std::vector<TkxDXFEntity*>* FrameList,
                                double FrameGap, const TkxColorCAD& FrameColor) {
  TkxMTextLayout layout(AConverter);
  layout.FrameSegments = FrameList;
  layout.FrameGap = FrameGap;
  layout.FrameColor = FrameColor;
  return layout.Parse(*this, *OwnBlock);
}

// The height the vertical attachments measure: from the block's top, where
// the first line's top lies (y = 0), down to the baseline of its last line.
// The lines are placed by the font's line metrics and the line spacing, so
// the height is the same whatever letters the text holds; the box of the
// glyphs is not (descenders, brackets). Without a plain piece (stacks only)
// or in a layout that runs upwards, the box's height.
double TkxDXFMText::lineBlockHeight(const TkxDXFConverter* AConverter, const TFRect& BlockBox) const {
  const double inkHeight = BlockBox.Top - BlockBox.Bottom;
  if (AConverter && !AConverter->NoMirror) return inkHeight;
  double lowest = 0;
  bool found = false;
  for (int32_t i = 0; i < OwnBlock->GetEntityCount(); ++i) {
    const auto* p = kx_cast<TkxDXFText>(OwnBlock->GetEntity(i));
    if (!p || !p->IsMTextPiece() || !p->GetPieceInfo() || p->IsBlank()) continue;
    const uint8_t kind = MTextPieceRecord(*p).StackKind;
    if (kind != 0 && kind != 4) continue;
    const double y = p->GetOrigin().Y;
    // A NaN taken as the first value would stick, since no later comparison with it is true.
    if (!std::isfinite(y)) continue;
    if (!found || y < lowest) lowest = y;
    found = true;
  }
  // Baselines at -2.5 and -6.5 give a height of 6.5. A lowest baseline at or above 0 gives no
  // usable height, so the box decides.
  if (!found || !(-lowest > 0)) return inkHeight;
  return -lowest;
}

void TkxDXFMText::Loaded(TkxDXFConverter* AConverter) {
  // Bypasses the insert's own load step, because box, base point and matrix are worked out below.
  TkxDXFCustomVertex::Loaded(AConverter);
  if (GetBlock() != OwnBlock.get()) SetBlock(OwnBlock.get());
  if (!Style && AConverter) Style = AConverter->StyleByName("STANDARD");
  OwnBlock->Clear(true);
  OwnBlock->SetLoaded(false);
  Box = EmptyFRect;
  BlockBase = {0, 0, 0};
  // When parsing fails, the box stays empty and the base point zero, and the matrix is not
  // recomputed.
  if (!ParseContents(AConverter, nullptr, 0, TkxColorCAD())) return;
  OwnBlock->SetLoaded(false);
  OwnBlock->FinishLoading(AConverter);
  OwnBlock->PendingIndex = -1;

  TFRect b;
  OwnBlock->GetBox(b);
  double w = b.Right - b.Left;
  // Alignment uses the wider of frame and text: text 7 wide in a frame of 10 is centred at 5,
  // while text 12 wide sticks out of the frame and is centred at 6.
  if (RectWidth > w) w = RectWidth;
  const double h = lineBlockHeight(AConverter, b);
  switch (Attachment) {
    case 2: case 5: case 8: BlockBase.X = w / 2; break;
    case 3: case 6: case 9: BlockBase.X = w; break;
    default: break;
  }
  // The block extends downwards from y = 0, hence the negative values: h = 6 gives -3 for the
  // middle row and -6 for the bottom row. Attachment 10, used by the text proxy, gives -h when h
  // equals TextHeight, which puts a single line's baseline on the insertion point.
  switch (Attachment) {
    case 4: case 5: case 6: BlockBase.Y = -h / 2; break;
    case 7: case 8: case 9: BlockBase.Y = -h; break;
    case 10: BlockBase.Y = -h / 2 - TextHeight / 2; break;
    default: break;
  }
  BoxConverter = nullptr;
  if (!GetLayer() && AConverter) SetLayer(AConverter->LayerByName("0"));

  // The x axis: the rotation about the extrusion, or the stored direction.
  TFPoint axis = Extrusion;
  double angle = Angle;
  if (HasDirection() && !(Direction.X == Extrusion.X && Direction.Y == Extrusion.Y && Direction.Z == Extrusion.Z)) {
    // The double product is the part of the extrusion perpendicular to the direction, so the text
    // plane contains the direction: (1, 0, 0) with extrusion (0, 0, 1) gives (0, 0, 1). Parallel
    // vectors give zero, and then extrusion and angle stay in force.
    const TFPoint a = kxmtextCross(Direction, kxmtextCross(Extrusion, Direction));
    if (a.X != 0 || a.Y != 0 || a.Z != 0) {
      axis = a;
      TFPoint d = Direction;
      PointWCSToOCS(d, axis);
      angle = std::atan2(d.Y, d.X) * 180 / M_PI;
    }
  }
  Box = b;
  // The order matters: the base point moves to the origin first, where scaling and rotation leave
  // it fixed, and the last step carries it exactly onto Point.
  TFMatrix m = MakeTranslateMatrix({-BlockBase.X, -BlockBase.Y, -BlockBase.Z});
  m = ScaleMatrix(m, Scale);
  m = MultiplyMatrices(m, MakeExtrusionRotationMatrix(axis, angle));
  m = MultiplyMatrices(m, MakeTranslateMatrix(Point));
  Matrix = m;
  if (!IsBadRect(Box)) TransformRect(Box, Matrix);
}

void TkxDXFMText::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFInsert::AssignEntity(Source);
  // Comes before the type check, so the private block is bound again whatever kind of entity the
  // source is.
  rebindOwnBlock();
  auto* s = kx_cast<TkxDXFMText>(Source);
  if (!s || s == this) return;
  Attachment = s->Attachment;
  TextHeight = s->TextHeight;
  Direction = s->Direction;
  LineSpacingFactor = s->LineSpacingFactor;
  RectWidth = s->RectWidth;
  Style = s->Style;
  LineSpacingStyle = s->LineSpacingStyle;
  Contents = s->Contents;
  SetLineWeight(s->GetLineWeight());
  TableCellText = s->TableCellText;
}

}  // namespace kv::cad
