#pragma once
// Paper-space viewports (VIEWPORT entities): a rectangle on a paper-space
// layout through which model space is shown at a scale, with its own view
// direction, twist, clipping and layers frozen in it. Walking an active
// viewport walks the model layout with the viewport's matrix multiplied into
// the walk state and the drawing clipped to the viewport's rectangle.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "cad/entities/base/kxlists.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxpens.h"

namespace kv::cad {

class TkxDXFViewport : public TkxDXFPenEntity, public IkxNumberedViewport {
  KX_CLASS_DECL(TkxDXFViewport)
  TkxDXFViewport() = default;
  ~TkxDXFViewport() override = default;

  uint8_t GetEntType() const override { return ceViewport; }
  // The paper-space rectangle while the viewport is active or off (Status
  // 0); the empty box otherwise.
  void GetBox(TFRect& ABox) const override;
  // Box, frame rectangle and matrix; a viewport of the model-space block is
  // switched off and loses its frame and box.
  void Loaded(TkxDXFConverter* AConverter) override;
  // Box and FrameRect are left for Loaded to compute.
  void AssignEntity(const TkxDXFEntity* Source) override;
  // An active viewport: itself, then the model layout through its matrix,
  // clipped to its rectangle, with its frozen layers marked.
  int32_t Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc, const TkxIterateProc& FinishProc) override;
  // The "MVIEW" section of ACAD extended data.
  bool BeginStyleOverrides(TkxCADExtendedData& Data) override;
  void EndStyleOverrides(TkxCADExtendedData& Data) override;
  bool GetStyleOverrides(TkxCADExtendedData& Data) const override;

  // Numbering by the block or table that receives the viewport.
  int32_t GetViewportNumber() const override { return Index; }
  void SetViewportNumber(int32_t N) override { Index = N; }
  void SetViewportOwner(TkxDXFEntity* AOwner) override { Owner = AOwner; }

  void SetPSpaceCenter(const TFPoint& P) { PSpaceCenter = P; }
  void SetPSpaceWidth(double V) { PSpaceWidth = V; }
  void SetPSpaceHeight(double V) { PSpaceHeight = V; }
  void SetMSpaceCenter(const TFPoint& P) { MSpaceCenter = P; }
  // Adds X and Y; Z stays.
  void OffsetMSpaceCenter(const TFPoint& P) {
    MSpaceCenter.X += P.X;
    MSpaceCenter.Y += P.Y;
  }
  void SetViewDirection(const TFPoint& P) { ViewDirection = P; }
  void SetViewTarget(const TFPoint& P) { ViewTarget = P; }
  // An angle beyond a float's range is taken round the circle first; one that
  // is no number turns nothing.
  void SetTwistAngle(double V) { TwistAngle = std::isfinite(V) ? float(std::fmod(V, 360.0)) : 0.0f; }
  void SetFrontClip(double V) { FrontClip = float(V); }
  void SetBackClip(double V) { BackClip = float(V); }
  // Links the boundary and marks the clipping as non-rectangular.
  void SetClipBoundary(TkxDXFEntity* E) {
    ClipBoundary = E;
    StatusFlags |= 0x10000;
  }
  TFPoint GetViewDirection() const { return ViewDirection; }
  TFPoint GetViewTarget() const { return ViewTarget; }
  TFPoint GetMSpaceCenter() const { return MSpaceCenter; }
  double GetTwistAngle() const { return TwistAngle; }
  double GetFrontClip() const { return FrontClip; }
  double GetBackClip() const { return BackClip; }
  uint8_t GetFrameFlag() const { return FrameFlag; }
  // Always 0 for a viewport of the model-space block.
  void SetFrameFlag(uint8_t V);
  void SetOff(bool Off);
  bool InModelSpaceBlock() const;
  bool IsOff() const { return (StatusFlags & 0x20000) || InModelSpaceBlock(); }
  bool IsDrawn() const { return FrameFlag || !IsOff(); }
  // Shows model space.
  bool IsActive() const;
  // The linked boundary, or the entity found by ClipBoundaryHandle.
  TkxDXFEntity* ResolveClipBoundary(TkxDXFConverter* AConverter);
  // The boundary when it can clip: a polyline of more than two points or a
  // region with at least one child; else null (clip to FrameRect).
  TkxDXFEntity* GetClipBoundary(TkxDXFConverter* AConverter);
  // Model space to paper space.
  TFMatrix BuildMatrix();
  const TFMatrix& GetMatrix() const { return Matrix; }
  const TFRect& GetFrameRect() const { return FrameRect; }
  TkxDXFEntity* GetOwner() const { return Owner; }
  int32_t GetIndex() const { return Index; }
  bool IsBusy() const { return Busy; }

  float BackClip = 0;
  TFRect Box = EmptyFRect;
  TkxDXFEntity* ClipBoundary = nullptr;
  int64_t ClipBoundaryHandle = 0;
  // 0x10000 non-rectangular clipping, 0x20000 off; the other bits as read.
  uint32_t StatusFlags = 0;
  float FrontClip = 0;
  TkxInt64List FrozenLayers;
  TFMatrix Matrix{};
  TFPoint MSpaceCenter{0, 0, 0};
  double ViewHeight = 0;
  int32_t Index = -1;
  TkxDXFEntity* Owner = nullptr;
  TFPoint PSpaceCenter{0, 0, 0};
  double PSpaceHeight = 0;
  double PSpaceWidth = 0;
  TFRect FrameRect = EmptyFRect;
  // 0 off, -1 on but not active, positive: on and active (stacking order).
  int32_t Status = 1;
  int32_t ViewportID = 1;
  TFPoint ViewDirection{0, 0, 1};
  TFPoint ViewTarget{0, 0, 0};
  float TwistAngle = 0;  // degrees
  // The application of the extended-data group a reader is reading.
  std::string XDataAppName = "Ostravelinde";
  uint8_t FrameFlag = 1;
  uint8_t Busy = 0;

 private:
  bool inModelSpaceBlock(const TkxDXFConverter* C) const;
};

}  // namespace kv::cad
