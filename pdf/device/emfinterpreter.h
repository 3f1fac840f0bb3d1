#pragma once
// The metafile walk of the drawing devices: an enhanced metafile held in
// memory becomes calls of the device's drawing operations. The device-context
// state (objects, levels, mapping) is the base class; the content device
// overrides the drawing operations.
//
// Hostile data: every field is read only inside its record and inside the
// data; arrays that do not fit their record are not drawn; a record that runs
// past the data (or is shorter than its own type and size) ends the walk.
#include <cstdint>
#include <string>
#include <vector>

#include "pdf/device/geraetekontext.h"
#include "pdf/objects/rechteck.h"

namespace kv::pdf {

enum TKPDevModes : uint32_t {
  kpNoBITBLTFillRect, kpNeverFill, kpWhiteBrushIsTransparent, kpExactTextPositioning,
  kpNoTextRectClipping, kpClipRectSupport, kpDontStackWorldModifications, kpDontAdjustTextSpacing,
  kpDontCropBitmaps, kpAllowTransparentBit, kpAlwaysHighResPDF, kpNeverHighResPDF,
  kpUseFontWidthArgument, kpNoTextScaling, kpMetaIsDOTNETEMF, kpInputIsWMFData,
  kpHatchBrushIsSolid, kpTestIfWeHaveCID, kpTextAsGlyphs, kpDisableAutoGlyphs,
  kpUseOldFontSubsetting, kpSimulateBoldFonts, kpConvertColorsToCMYK, kpWriteToUnicodeCMAP,
  kpDetailedGradients, kpOutlineNumberDetection, kpNoAutoTagsForPDFA, kpArabicAlwaysAsOutline,
  kpHebrewAlwaysAsOutline, kpNoOutlinesForASIANInPDFA, kpDontSimulateItalicFonts,
  kpPreserveBookmarkNames
};
constexpr uint32_t modeBit(TKPDevModes m) { return 1u << uint32_t(m); }

// Further device options (16 bits, in ModesEx).
enum TKPDeviceModesEx : uint16_t {
  kpDontRecreateClipLevel, kpWriteNeedAppearances, kpProhibitStretchDIBitsWithMask,
  kpDontSearchForImageDuplicates, kpDontDetectHorizontalDistortion, kpPrintTextWordByWord,
  kpThaiAlwaysAsOutline, kpMoveTopAlignedTextToBaseline, kpDisableRotationAlignCorrection,
  kpRenderTextInPathAsGlyph, kpDontWriteOutlineCountProperty, kpConvertColorsToGray
};
constexpr uint16_t modeBitEx(TKPDeviceModesEx m) { return uint16_t(1u << uint32_t(m)); }


class TKPGenericDevice : public TKPDeviceContext {
 public:
  TKPGenericDevice();
  ~TKPGenericDevice() override = default;

  // Device fields of the walk.
  int32_t DeviceResX = 72, DeviceResY = 72;  // units per inch of the callers' coordinates
  uint32_t Modes = 0;
  uint16_t ModesEx = 0;
  bool TransparentBlit = false;
  TColor TransparentColor = 0xFFFFFF;
  bool PathPending = false;  // a figure or clip waits for its paint step
  bool LastWasLine = false;
  bool EMFError = false;
  bool Abort = false;        // stops the walk before the next record
  double TimeStamp = 0;      // days since 30.12.1899, shown in the overrun line
  uint8_t PathKind = 0;
  int32_t PathDepth = 0;     // open path brackets
  std::string LastDebugLine;

  void SetModes(uint32_t NewModes) { Modes = NewModes; }
  bool HasMode(TKPDevModes m) const { return (Modes & modeBit(m)) != 0; }
  void SetModesEx(uint16_t NewModes) { ModesEx = NewModes; }
  bool HasModeEx(TKPDeviceModesEx m) const { return (ModesEx & modeBitEx(m)) != 0; }

  // Interprets a metafile; the result is that of BeginMetafile. Throws
  // std::runtime_error "This is not a valid EMF-File" for other data.
  bool PlayEMF(const uint8_t* Data, uint32_t Size, int32_t X, int32_t Y, int32_t Width,
               int32_t Height, bool MeasureOnly, int32_t XRes, int32_t YRes);

  static TKPRect MakeRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
    return {Left, Top, Right, Bottom};
  }

  // ---- operations of the drawing devices
  virtual bool BeginMetafile(int32_t Width, int32_t Height, int32_t XRes, int32_t YRes) {
    return false;
  }
  virtual void EndMetafile(bool Started) {}
  virtual void FlushPending() {}
  virtual int32_t WriteDIBImage(bool FirstColorNotBlack, int32_t Unused, float ScaleX, float ScaleY,
                                float Width, float Height, int32_t Reserved, int32_t BitsWidth,
                                int32_t BitsHeight, int32_t Reserved2, const uint8_t* Bits,
                                const uint8_t* BitmapInfo, const uint8_t* ColorTable,
                                int32_t Reserved3, int32_t Flags) {
    return 0;
  }
  virtual void PolyBezier(const Pt* Points, int32_t Count, bool FromCurrent) = 0;
  virtual void Polygon(const Pt* Points, int32_t Count) = 0;
  virtual void Polyline(const Pt* Points, int32_t Count, bool FromCurrent, bool Prepare,
                        bool Paint) = 0;
  virtual void SetPixel(int32_t X, int32_t Y, TColor Color) = 0;
  virtual void MoveTo(int32_t X, int32_t Y, Pt* OldPoint) = 0;
  virtual void PopClipState() = 0;
  virtual void PushClipState() = 0;
  virtual void AngleArc(int32_t X, int32_t Y, uint32_t Radius, float StartAngle,
                        float SweepAngle) = 0;
  virtual void Ellipse(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, bool Filled) = 0;
  virtual void Rectangle(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) = 0;
  virtual void FillRectColor(int32_t X, int32_t Y, int32_t Width, int32_t Height, TColor Color) = 0;
  virtual void RoundRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                         int32_t CornerWidth, int32_t CornerHeight) = 0;
  virtual void Arc(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t XStart,
                   int32_t YStart, int32_t XEnd, int32_t YEnd, bool ArcTo) = 0;
  virtual void Chord(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t XStart,
                     int32_t YStart, int32_t XEnd, int32_t YEnd) = 0;
  virtual void Pie(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t XStart,
                   int32_t YStart, int32_t XEnd, int32_t YEnd) = 0;
  virtual void LineTo(int32_t X, int32_t Y) = 0;
  virtual void PolyDraw(const Pt* Points, const uint8_t* Types, int32_t Count) = 0;
  virtual void BeginPath(uint8_t Kind);
  bool EndPath() override;
  virtual void PaintPath(bool Stroke, bool Fill) = 0;
  virtual void CloseFigure() {}
  virtual void SelectClipPath(int32_t Mode) = 0;
  // SetClipRects is the hook of the device-context base.
  virtual void Comment(uint32_t Size, const uint8_t* Data) = 0;
  virtual void PaintRegion(uint32_t Size, const uint8_t* RegionData) {}
  virtual void PatBlt(int32_t X, int32_t Y, int32_t Width, int32_t Height, uint32_t Rop) = 0;
  virtual void StretchDIBits(int32_t XDest, int32_t YDest, int32_t WidthDest, int32_t HeightDest,
                             int32_t XSrc, int32_t YSrc, int32_t WidthSrc, int32_t HeightSrc,
                             const uint8_t* Bits, const uint8_t* BitmapInfo, uint32_t Usage,
                             uint32_t Rop, bool Alpha) = 0;
  // Exactly one of WideText and AnsiText is given; Dx may be none.
  virtual void ExtTextOut(int32_t X, int32_t Y, uint32_t Options, const TKPRect* Rect,
                          const char16_t* WideText, const char* AnsiText, int32_t Count,
                          const int32_t* Dx) = 0;
  // Where the debug lines go (standard error unless overridden).
  virtual void DebugOutput(const std::string& Line);

 protected:
  // Per walk.
  const uint8_t* data_ = nullptr;
  uint32_t size_ = 0;
  uint32_t recordCount_ = 0;
  std::vector<int32_t> handleMap_;
  std::vector<Pt> points_;
  bool clipPushed_ = false;

  int32_t HandleToObject(uint32_t Index) const;

 private:
  struct Record {
    const uint8_t* p = nullptr;
    uint32_t type = 0, size = 0;
    uint32_t offset = 0;  // from the start of the data
    bool fits(uint32_t off, uint64_t len) const { return uint64_t(off) + len <= size; }
    uint32_t u32(uint32_t off) const;
    int32_t i32(uint32_t off) const { return int32_t(u32(off)); }
    float f32(uint32_t off) const;
  };
  void dispatch(const Record& r);
  bool readPoints(const Record& r, uint32_t off, uint32_t count, bool small);
  void polyPoly(const Record& r, bool small, bool polygons);
  void bitmapBlt(const Record& r);
  void gradientFill(const Record& r);
  void dibPatternBrush(const Record& r);
  void clipLookAhead(uint32_t nextOffset, uint32_t nextIndex);
  bool isNullPen();
};

// The colour halfway (Value of 0..100) from A to B, per channel, truncated.
TColor BlendColor(TColor A, TColor B, int32_t Value);

}  // namespace kv::pdf
