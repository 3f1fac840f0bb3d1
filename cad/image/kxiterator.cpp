// The entity pass over all layouts of a CAD image and the processor that
// turns the pictures of raster images placed at a quarter turn.

#include "cad/image/kxiterator.h"

#include <cmath>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxentity.h"
#include "cad/image/kximage.h"

namespace kv::cad {

namespace kxiterator {

// In degrees. It absorbs the rounding left by atan2 and by the matrices, both at the 360 wrap and
// when an angle is compared with a whole quarter turn.
constexpr double kAngleTolerance = 1e-9;

// The direction of V in degrees, 0 up to 360, counter-clockwise from +X.
double angleOf(const TFPoint& V) {
  double a = std::atan2(V.Y, V.X) * 180 / M_PI;
  // Only NaN coordinates get here; a zero vector already gives 0 from atan2.
  if (!std::isfinite(a)) return 0;
  if (a < 0) a += 360;
  // A vector a hair below +X, such as (1, -1e-13), comes out just under 360 and is folded to 0.
  // Otherwise it would count as four quarter turns instead of none.
  if (std::fabs(a - 360) < kAngleTolerance) a = 0;
  return a;
}

TFPoint difference(const TFPoint& A, const TFPoint& B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }

}  // namespace kxiterator

// ---- processor ----

TkxIteratorProc::~TkxIteratorProc() = default;

int32_t TkxIteratorProc::ProcessEntity(TkxDXFEntity*) { return 1; }

int32_t TkxIteratorProc::ProcessEnd(TkxDXFEntity*) { return 1; }

TkxDXFConverter* TkxIteratorProc::GetConverter() const { return Iterator ? Iterator->GetConverter() : nullptr; }

// Points into the iterator's own State, not at a copy, so the value changes as the walk moves on;
// copy it to keep it.
const TFMatrix* TkxIteratorProc::GetMatrix() const { return Iterator ? &Iterator->GetState().Matrix : nullptr; }

TFPoint TkxIteratorProc::TransformPoint(const TFPoint& P) const {
  const TFMatrix* m = GetMatrix();
  return m ? TransformPointByMatrix(P, *m) : P;
}

// ---- iterator ----

TkxIteratorBase::TkxIteratorBase(TkxIteratorProc* Processor) : Processor(Processor) {
  if (Processor) Processor->Iterator = this;
}

TkxIteratorBase::~TkxIteratorBase() {
  // A later iterator may have taken the processor over, and its link must survive this destructor.
  if (Processor && Processor->Iterator == this) Processor->Iterator = nullptr;
}

void TkxIteratorBase::BeginIterate(TkxCADImage& Image) {
  Converter = Image.Converter();
  PreviousState = Converter ? Converter->IterateState : nullptr;
  if (Converter) Converter->IterateState = &State;
}

void TkxIteratorBase::EndIterate(TkxCADImage&) {
  if (Converter) Converter->IterateState = PreviousState;
  PreviousState = nullptr;
}

TFMatrix TkxIteratorBase::GetInitialMatrix() const { return IdentityMatrix; }

bool TkxIteratorBase::Iterate(TkxGraphic* Image) {
  auto* image = dynamic_cast<TkxCADImage*>(Image);
  if (!image || !Processor) return false;
  BeginIterate(*image);
  // Restores the walk record even when a processor throws; without it the database would keep a
  // pointer to the State of an iterator that may already be gone.
  struct TEnd {
    TkxIteratorBase& Self;
    TkxCADImage& Image;
    ~TEnd() { Self.EndIterate(Image); }
  } end{*this, *image};
  if (!Converter) return true;
  TkxIteratorProc* proc = Processor;
  for (int32_t i = 0; i < image->GetLayoutsCount(); ++i) {
    TkxDXFLayout* layout = image->LayoutAt(i);
    if (!layout) continue;
    // Each layout is walked with the matrix it is drawn with.
    State = TkxIterateState{};
    // State is reset in place, so the database's pointer to it stays good while nothing of the
    // previous layout's walk carries over.
    State.Matrix = MultiplyMatrices(layout->GetMatrix(), GetInitialMatrix());
    State.IsRotated = IsNotSimpleMatrix(State.Matrix, false);
    WalkLayoutEntities(
        layout, Converter, [proc](TkxDXFEntity* E) { return proc->ProcessEntity(E); },
        [proc](TkxDXFEntity* E) { return proc->ProcessEnd(E); });
  }
  return true;
}

// ---- turning raster pictures ----

int32_t TkxRotateImage::ProcessEntity(TkxDXFEntity* Entity) {
  // Everything but raster images takes the base result 1, so block references are entered and the
  // images inside them are reached too.
  if (!Entity || (Entity->GetEntType() & 0x7F) != ceImageEnt) return TkxIteratorProc::ProcessEntity(Entity);
  auto* image = kx_cast<TkxDXFImageEnt>(Entity);
  if (!image) return 1;
  // All three points go through the matrix before subtracting, so shifts cancel while turns and
  // mirroring of enclosing blocks count.
  const TFPoint p = TransformPoint(image->GetPoint());
  double aU = kxiterator::angleOf(kxiterator::difference(TransformPoint(image->GetUCorner()), p));
  double aV = kxiterator::angleOf(kxiterator::difference(TransformPoint(image->GetVCorner()), p));
  if (std::fabs(aU) < kxiterator::kAngleTolerance) aU = 0;
  if (std::fabs(aV - 90) < kxiterator::kAngleTolerance) aV = 90;
  if (aU == 0 && aV == 90) return 1;
  const double quarters = aU / 90;
  // Times 90 turns the deviation back into degrees. With U at 90, quarters is 1 and the picture is
  // turned by 270; with U at 45 the deviation is 45 and the image stays.
  if (std::fabs(quarters - std::round(quarters)) * 90 < kxiterator::kAngleTolerance)
    image->RotateBy90(GetConverter(), 360 - aU);
  return 1;
}

void TkxCADImage::RotateImages() {
  TkxRotateImage rotate;
  // Declared after the processor, so it is destroyed first and can still clear the processor's
  // link.
  TkxIteratorBase iterator(&rotate);
  iterator.Iterate(this);
}

}  // namespace kv::cad
