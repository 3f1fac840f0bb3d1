#pragma once
// What a Windows device context keeps while a metafile is played: the table
// of recorded GDI objects, the stack of saved levels, mapping mode, window,
// viewport, world transform, and from these the transform from logical units
// to points on the page.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace kv::pdf {

using TColor = platform::Color;

// Affine transform for row vectors: x' = x*m11 + y*m21 + dx, y' = x*m12 + y*m22 + dy.
struct TKPMatrix {
  float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  bool operator==(const TKPMatrix&) const = default;
};
// A x B (first A, then B).
TKPMatrix MultiplyTransform(const TKPMatrix& A, const TKPMatrix& B);

// A whole number computed wide from a record's values, held inside 32 bits
// (what is no number gives 0): a hostile record's values lie anywhere in them.
int32_t HeldInside32(double V);

// The leading 60 bytes of a recorded logical font.
struct TKPLogFont {
  int32_t lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
  uint8_t lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
  uint8_t lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
  char16_t lfFaceName[16] = {};
};
static_assert(sizeof(TKPLogFont) == 60);

// ---------------------------------------------------------------- objects

enum : uint8_t { gdiNone = 0, gdiFont = 1, gdiBrush = 2, gdiPen = 3, gdiPalette = 4 };

class TKPBasicGDIObject {
 public:
  virtual ~TKPBasicGDIObject() = default;
  virtual std::string Describe() const;
  uint8_t Kind = gdiNone;
  int32_t Level = 0;
  int32_t Handle = 0;
  int32_t Serial = 0;

 protected:
  virtual const char* ClassName() const { return "TKPBasicGDIObject"; }
};

class TKPDvFont : public TKPBasicGDIObject {
 public:
  std::string Describe() const override;
  TKPLogFont LogFont;
  std::string FaceName;

 protected:
  const char* ClassName() const override { return "TKPDvFont"; }
};

class TKPDvBrush : public TKPBasicGDIObject {
 public:
  std::string Describe() const override;
  uint8_t Style = 0;
  TColor Color = 0;
  uint32_t Hatch = 0;

 protected:
  const char* ClassName() const override { return "TKPDvBrush"; }
};

class TKPDvPen : public TKPBasicGDIObject {
 public:
  std::string Describe() const override;
  int32_t Width = 0;
  uint8_t Style = 0;
  TColor Color = 0;
  int32_t EndCap = 0;  // 0 round, 1 square, 2 flat
  int32_t Join = 0;    // 0 round, 1 miter, 2 bevel

 protected:
  const char* ClassName() const override { return "TKPDvPen"; }
};

class TKPDvPalette : public TKPBasicGDIObject {
 public:
  int32_t Count = 0;
  std::vector<uint32_t> Entries;

 protected:
  const char* ClassName() const override { return "TKPDvPalette"; }
};

// Colour name as the class library writes colours ("clRed", else "$00BBGGRR").
std::string ColorName(TColor Color);

class TKPGenericDeviceObjects {
 public:
  TKPGenericDeviceObjects();

  // New object of the kind's class; throws std::logic_error
  // "Object was not created" for other kinds.
  int32_t NewObject(uint8_t Kind);
  int32_t AddObject(std::unique_ptr<TKPBasicGDIObject> Object);
  TKPBasicGDIObject* GetObject(int32_t Handle) const;
  int32_t StockObject(int32_t Number) const;
  void ClearUserObjects();
  // Frees a user object; stock objects and handle 0 stay. False when nothing was freed.
  bool DeleteObject(int32_t Handle);

  int32_t StockCount() const { return stockCount_; }
  int32_t Count() const { return int32_t(list_.size()); }

 private:
  int32_t serial_ = 0;
  std::vector<std::unique_ptr<TKPBasicGDIObject>> list_;
  int32_t stockCount_ = 0;
  std::vector<int32_t> free_;
  int32_t level_ = 0;
  std::array<int32_t, 18> stock_{};
};

// ---------------------------------------------------------------- levels

struct TKPDCStackVar {
  TKPMatrix World;
  int32_t MapMode = 1;
  int32_t ViewportOrgX = 0, ViewportOrgY = 0, ViewportExtX = 0, ViewportExtY = 0;
  int32_t WindowOrgX = 0, WindowOrgY = 0, WindowExtX = 0, WindowExtY = 0;
  uint8_t ViewportExtSet = 0;
  int32_t BrushOrgX = 0, BrushOrgY = 0;
  int32_t FontHandle = 0, PenHandle = 0, BrushHandle = 0, PaletteHandle = 0;
  uint8_t AlignBits = 0;      // 20h update position, 4 centre, 10h right, 1 baseline, 2 bottom
  uint8_t TextAlignCopy = 0;  // written by the text output
  TColor TextColor = 0;
  TColor DocColor = 0;  // document device only
  uint8_t DocFlags = 0;
  TColor BkColor = 0xFFFFFF;
  uint8_t BkOpaque = 0;
  uint8_t TextByte = 0;  // text output only
  int32_t TextValues[3] = {0, 0, 0};
  TKPLogFont Font = defaultFont();
  std::string FaceName = "Arial";
  uint8_t TextDrawBytes[3] = {0, 0, 0};  // only while a text is drawn
  int32_t PenWidth = 0;
  uint8_t PenStyle = 0;
  TColor PenColor = 0;
  int32_t PenEndCap = 0, PenJoin = 0;
  uint8_t BrushStyle = 0;
  TColor BrushColor = 0;
  uint32_t BrushHatch = 0;
  uint8_t Winding = 0;
  int32_t ROP2 = 0;
  uint8_t Clockwise = 0;
  float MiterLimit = 10.0f;
  uint32_t TextAlign = 0;
  uint8_t HasItalic = 1, HasBold = 1, FaceNotFound = 0, TraitsValid = 0;
  uint8_t StateChanged = 1, FontMatrixChanged = 0, WorldInUse = 0, SavedAxisUp = 0;

  static TKPLogFont defaultFont();
};

// Copies a level for a save; the text drawing bytes and the document device's
// fields stay, the traits are to be found again.
void AssignState(TKPDCStackVar& Dest, const TKPDCStackVar& Source);

class TKPDeviceContext;

class TKPDCStack {
 public:
  // Saved levels beyond this are refused (a hostile metafile could save without end).
  static constexpr int32_t MaxDepth = 4096;

  explicit TKPDCStack(TKPDeviceContext* Owner = nullptr) : Owner(Owner) { Clear(); }

  TKPDCStackVar& Current();
  int32_t Push();  // 0 when the depth limit is reached
  void Pop(int32_t Count);
  void Clear();
  void Invalidate();
  void SetResolution(int32_t XRes, int32_t YRes);
  void UpdateTransform();
  void DeviceToLogical(int32_t& X, int32_t& Y) const;
  void DeviceToLogicalVector(int32_t& X, int32_t& Y) const;
  const TKPMatrix& FontMatrix();
  int32_t Depth() const { return int32_t(levels_.size()); }

  TKPDeviceContext* Owner;
  TKPMatrix R{0, 0, 0, 0, 0, 0};  // font matrix
  int32_t LogResX = 96, LogResY = 96;
  int32_t DevResX = 96, DevResY = 96;
  bool AxisUp = false;
  TKPMatrix M;  // logical units to points on the page (before the page flip)
  TKPMatrix L;  // logical units to device pixels
  bool Frozen = false;
  TKPMatrix B;  // device pixels to points on the page
  long double ScaleX = 1.0L, ScaleY = 1.0L;
  bool Mirrored = false, Flipped = false, ReducedWindow = false;
  bool TenthUnits = false;  // blit coordinates are tenths of a unit
  int32_t PageOriginX = 0, PageHeight = 0;  // points
  int32_t FrameOriginX = 0, FrameOriginY = 0;
  long double TextScaleX = 1.0L;

 private:
  std::vector<TKPDCStackVar> levels_;
};

// ---------------------------------------------------------------- device

// The device-context part of the metafile device: object table, level stack
// and the device fields they touch. The content device overrides the hooks.
class TKPDeviceContext {
 public:
  TKPDeviceContext();
  virtual ~TKPDeviceContext() = default;

  TKPGenericDeviceObjects Objects;
  TKPDCStack Stack;

  // Device fields read and written by the operations below.
  int32_t ContentDivisor = 1, DefaultContentDivisor = 1;
  int32_t VerticalOrigin = 0;
  int32_t PageFlipOffset = 0;
  bool InForm = false;
  bool TransformDirty = false, TextStateDirty = false;
  bool OpenPolyline = false;
  bool WriterPenChanged = false;  // pen-changed flag of the current writer state
  int32_t SaveCount = 0;
  double TextAngle = 0;
  bool RotationActive = false;
  bool HatchBrushIsSolid = false;  // kpHatchBrushIsSolid
  int32_t JustifyExtra = 0, JustifyCount = 0;

  struct Pt {
    int32_t x = 0, y = 0;
  };

  void SetWindowExt(int32_t X, int32_t Y, Pt* Old = nullptr);
  void SetWindowOrg(int32_t X, int32_t Y, Pt* Old = nullptr);
  void SetViewportExt(int32_t X, int32_t Y, Pt* Old = nullptr);
  void SetViewportOrg(int32_t X, int32_t Y, Pt* Old = nullptr);
  // A zero denominator throws std::domain_error (ends the metafile walk).
  void ScaleViewportExt(int32_t XNum, int32_t XDenom, int32_t YNum, int32_t YDenom, Pt* Old = nullptr);
  void ScaleWindowExt(int32_t XNum, int32_t XDenom, int32_t YNum, int32_t YDenom, Pt* Old = nullptr);
  int32_t SetMapMode(int32_t Mode);
  void SetWorldTransform(float eM11, float eM12, float eM21, float eM22, float eDx, float eDy);
  void ModifyWorldTransform(const TKPMatrix& Transform, int32_t Mode);

  int32_t CreatePen(uint32_t Style, int32_t Width, TColor Color);
  int32_t CreateBrush(uint32_t Style, TColor Color, uint32_t Hatch);
  int32_t CreatePatternBrush(int32_t Pattern, TColor Color);
  int32_t CreatePalette(int32_t Count, const uint32_t* Entries);
  int32_t CreateFont(const TKPLogFont& LogFont);
  int32_t SelectObject(int32_t Handle);
  int32_t SelectPalette(int32_t Handle);

  int32_t SetBkMode(int32_t Mode);
  int32_t SetPolyFillMode(int32_t Mode);
  uint32_t SetTextAlign(uint32_t Flags);
  TColor SetTextColor(TColor Color);
  TColor SetBkColor(TColor Color);
  int32_t SetROP2(int32_t Mode);
  void SetArcDirection(int32_t Dir);
  void SetMiterLimit(float Limit);
  void SetBrushOrg(int32_t X, int32_t Y, Pt* Old = nullptr);
  void SetTextJustification(int32_t Extra, int32_t Count);
  void IntersectClipRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  void AbortPath();
  virtual int32_t SaveDC();
  virtual void RestoreDC(int32_t Relative);

  // FlipY and RelativeY are computed wide and held inside 32 bits: a record's
  // coordinate may lie anywhere in them
  int32_t FlipY(int32_t Y) const;
  double FlipYFloat(double Y) const;
  int32_t RelativeY(int32_t Y) const;

  // Hooks of the content device.
  virtual void FontSelected() {}
  virtual void SetClipRects(int32_t Count, int32_t Left, int32_t Top, int32_t Right,
                            int32_t Bottom, int32_t Mode, const void* Region) {}
  virtual bool EndPath() { return false; }

 protected:
  void changed();
};

void SwapInt(int32_t& A, int32_t& B);
// 64-bit product, quotient truncated towards zero; throws std::domain_error for Denom 0.
int32_t MulDivInt(int32_t Value, int32_t Num, int32_t Denom);

}  // namespace kv::pdf
