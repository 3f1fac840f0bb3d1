#pragma once
// The content device: turns the drawing state into PDF content-stream
// operators. It keeps a mirror of the PDF graphics-state stack (q/Q) so that
// colours, widths, dashes and the matrix are written only when they change.
#include <array>
#include <map>
#include <cstdint>
#include <string>
#include <vector>

#include "pdf/device/emfinterpreter.h"
#include "pdf/device/geraetekontext.h"
#include "pdf/device/inhaltspuffer.h"

namespace kv::pdf {

class TKPPDFStream;

struct TKPClipRect {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;  // page units
  uint8_t IsPath = 0;                              // written as a path instead of "re"
};

// One level of the mirror of the PDF graphics-state stack.
struct TKPWriterStackVar {
  TColor FillColor = 0;
  int32_t FillKind = 0;  // 0 plain, 1 pattern, 3 none, hatch + 1 for a hatch
  TColor StrokeColor = 0;
  long double LineWidth = 0;
  uint8_t DashStyle = 0;
  int32_t LineCap = 0;
  int32_t ClipCount = 0;  // at most 10
  std::array<TKPClipRect, 10> Clips{};
  int32_t LineJoin = 0;
  uint8_t PatternKeep = 0;  // 2: a pattern fill is not ended by a null brush
  TKPMatrix Matrix;         // transformation in effect
  uint8_t PenChanged = 1, BrushChanged = 1, TextChanged = 1;
  std::string FontName = "Arial";
};

// Device to logical units (a vector without the offset) like the DC stack's
// conversions, for any matrix: a broken one (not finite, not invertible)
// leaves the values, results beyond 32 bits are clamped.
void DeviceToLogicalChecked(const TKPDCStack& S, int32_t& X, int32_t& Y, bool Vector);

// A right-to-left run (Hebrew, Arabic) in the order its glyphs stand on the
// page; each advance moves with its character (a surrogate pair stays one).
void SichtbareReihenfolge(std::u16string& Text, std::vector<int32_t>& Dx);

// Process-wide switches of the content converter, set through the command
// layer's integer properties 33 to 37 and 54 to 56; the text output reads them.
struct TKPEngineSwitches {
  bool Switch33 = false;
  bool TextAlignment = true;  // 34
  bool Switch35 = false;
  bool Switch36 = false;
  bool Switch37 = false;
  int32_t InitialResolution = 0;  // 54: 0 = not set
  bool Flag55 = false;
  bool NoItalicSimulation = false;  // 56: italics of faces without an italic are never slanted
};
inline TKPEngineSwitches EngineSwitches;

class TKPGenericPSDevice : public TKPGenericDevice {
 public:
  TKPGenericPSDevice();
  ~TKPGenericPSDevice() override = default;

  // Colour records of the colour writer.
  TKPColorRecord TextColorRec, StrokeColorRec, FillColorRec;
  bool DashWritten = false;      // a non-solid dash array is in effect
  TKPBufferOwner BufferOwner;    // tint and colour conversion read by the buffer
  TKPPDFDeviceWorkBuffer Buffer; // owned work buffer
  bool OutputOpen = false;
  std::string PendingResourceName;
  uint8_t PendingPaint = 0;  // 0 none, 1 stroke, 2 fill, 3 both, 4 clip
  std::string FallbackFaceName = "Arial Narrow";
  uint8_t FontMode = 0;  // 6: every font a Type 3 font unless kpTextAsGlyphs
  TKPPDFStream* OutputStream = nullptr;  // not owned
  int32_t OutputMode = 0;                // 0 nothing open, 1 text object, 2 path
  bool InvertedClip = false;
  bool OperatorWritten = false;
  int32_t CurrentX = 0, CurrentY = 0;
  int32_t AdvanceX = 0, AdvanceY = 0;
  int32_t MoveToX = 0, MoveToY = 0;  // start of the current figure
  bool MoveToPending = false;     // the next continued figure writes "m" first
  bool CurrentPointKnown = false;
  bool MoveToKnown = false;       // MoveToX/Y hold a figure start
  int32_t DefaultCJKCharset = 134;
  std::vector<std::string> Type3FontNames;
  bool SlantedText = false;
  int32_t Type3Level = 0;
  double ContentScale = 1.0;
  bool FigureOpen = false;        // the current figure is to be closed with "h"
  bool GraphicsStateEmitted = false;
  bool PaintSuppressed = false;
  bool HasType3Builder = false;

  // ---- virtual operations
  virtual void Reset();
  void FlushPending() override;
  virtual void BeginPathOutput(bool NoClip);
  void PushClipState() override;
  void PopClipState() override;
  virtual void RecordType3Text(const TKPLogFont&, int32_t, int32_t, int32_t, int32_t, int32_t,
                               int32_t) {}
  virtual bool UseType3For(const std::string& FaceName) const;
  virtual bool StartOutput(TKPPDFStream* Stream);
  virtual void EndOutput();
  virtual bool EnsureOutput() { return OutputOpen; }
  virtual void SelectPenBrush(bool Stroke, bool Fill, TKPPDFDeviceWorkBuffer* Buf);
  virtual void SelectTextState(TKPPDFDeviceWorkBuffer*, double) {}
  virtual bool TextToType3(int32_t A, int32_t B, int32_t C, int32_t D, int32_t E, int32_t F);
  virtual int32_t GetAvgWidth() { return 10; }
  virtual int32_t Reserved52(int32_t, int32_t, int32_t, int32_t) { return 1; }
  virtual void SetPatternFill(TKPPDFDeviceWorkBuffer*, int32_t, int32_t, TColor) {}
  virtual double TextWidth(const char*, int32_t, double) { return 100.0; }
  virtual bool IsSymbolFont() { return false; }
  virtual double TextWidthW(const char16_t*, int32_t, double) { return 100.0; }
  virtual void GetFontMetrics(int32_t& Ascent, int32_t& CellHeight, double) {
    Ascent = 10;
    CellHeight = 10;
  }
  virtual bool Reserved64() { return false; }
  virtual int32_t CharToGlyph(int32_t, int32_t Glyph, int32_t&) { return Glyph; }
  // ---- text slots answered by the document device (the font of the current level)
  virtual void MarkUsedText(const char*, int32_t) {}
  virtual void MarkUsedTextW(const char16_t*, int32_t) {}
  // Wide text to the single-byte codes of the current font.
  virtual std::string WideToText(const char16_t* Text, int32_t Count);
  virtual bool CurrentFontIsCid() { return false; }
  virtual bool FontHasGlyph(char32_t) { return true; }
  // CID of a character of a composite font; Width in and out (thousandths of the em).
  virtual int32_t MapCID(uint32_t Code, int32_t& Width) { return int32_t(Code); }
  virtual int32_t EffectiveCidFontMode() const { return 0; }
  // Glyph-procedure fonts: the number of the current font (0: not such a
  // font) and the codes and parts of a text's glyphs.
  virtual int32_t CurrentType3Font() { return 0; }
  virtual bool FontHasItalicFace() { return true; }
  // Symbol faces are drawn as glyph-procedure fonts (a document option, never in PDF/A).
  virtual bool SymbolFacesAsGlyphs() const { return false; }
  virtual bool FontHasBoldFace() { return true; }
  // Requests a metafile carries in private comments: text escapes (kind
  // below 3000, with a rectangle and a text) and data escapes.
  virtual void TextEscape(int32_t Code, const TKPRect& Rect, const std::string& Text) {}
  // Web addresses and bookmark names of a run as links over its box
  // (logical units); true when the run is only a link and is not written.
  virtual bool AutoLink(const std::u16string& Text, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) { return false; }
  // A drawn box (logical units) for a page thumbnail that is drawn by hand.
  virtual void ThumbnailRect(int32_t X, int32_t Y, int32_t Width, int32_t Height, TColor Color) {}
  virtual void WriteMarkedContent(int32_t Code, const TKPRect& Rect, const uint8_t* Data, uint32_t Size) {}
  virtual void MapType3(const char16_t* Text, int32_t Count, std::vector<uint8_t>& Codes,
                        std::vector<int32_t>& Parts) {}
  // Advance width (thousandths of the em) and ascent, descent, cell of the
  // level's font (thousandths of the em); false without a font.
  virtual bool FontMetrics1000(int32_t& Ascent, int32_t& Descent, int32_t& Cell, int32_t& AvgWidth) {
    return false;
  }

  // ---- faces: the styles a face offers (schriftmerkmale.cpp)
  // Classifies the current level's face once per selection: has-italic,
  // has-bold and face-not-found, from a cache that lives with the device.
  void FontSelected() override;
  // Bit 0 an italic exists, bit 1 a bold one, bit 2 the face is not installed.
  virtual uint32_t EnumerateFaceTraits(const std::string& Face);
  std::map<std::string, uint32_t> FaceTraits;  // lower-case face -> traits
  int32_t FaceEnumerations = 0;                 // faces asked of the system so far

  // ---- text output
  // Writes one run as glyph outlines (filled paths); false when nothing was drawn.
  // A small run that is not right-aligned takes the face's own advances: the
  // record's whole-unit advances are too coarse below 20 units. KeepAdvances
  // holds the record's (glyph-index runs, glyphs placed among a text run's).
  // A surrogate pair is one character at the advances of both its units, unless
  // the run holds glyph indices.
  bool TextAsOutline(int32_t X, int32_t Y, const std::u16string& Text, const int32_t* Dx, double Size,
                     bool KeepAdvances = false, bool GlyphIndices = false);
  bool WordByWord = false;         // split runs into words
  bool ExactTextEscape = false;    // exact positioning by escape
  int32_t ForcedCharset = 0;       // replaces the font's character set when 1 or more
  double CharSpacing = 0, WordSpacing = 0, HorizontalScaling = 0;  // of the run being written
  bool SubRun = false;
  // last font state written into the text object
  int32_t WrittenFont = 0;
  double WrittenSize = -1, WrittenTc = 0, WrittenTw = 0, WrittenTz = 100;
  TColor WrittenTextColor = 0xFFFFFFFF;
  int32_t WrittenRender = 0;  // text rendering mode written (2: bold simulated)

  // ---- drawing operations of the metafile walk
  void MoveTo(int32_t X, int32_t Y, Pt* OldPoint) override;
  void LineTo(int32_t X, int32_t Y) override;
  void Polyline(const Pt* Points, int32_t Count, bool FromCurrent, bool Prepare,
                bool Paint) override;
  void Polygon(const Pt* Points, int32_t Count) override;
  void PolyBezier(const Pt* Points, int32_t Count, bool FromCurrent) override;
  void SetPixel(int32_t X, int32_t Y, TColor Color) override;
  void Rectangle(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) override;
  void BeginPath(uint8_t Kind) override;
  void PaintPath(bool Stroke, bool Fill) override;
  void CloseFigure() override;
  void SelectClipPath(int32_t Mode) override;
  void SetClipRects(int32_t Count, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                    int32_t Mode, const void* Region) override;
  int32_t SaveDC() override;
  void RestoreDC(int32_t Relative) override;
  // Curved figures as Bézier segments, fills and blits (boegen.cpp).
  void AngleArc(int32_t X, int32_t Y, uint32_t Radius, float StartAngle, float SweepAngle) override;
  void Ellipse(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, bool Filled) override;
  void FillRectColor(int32_t X, int32_t Y, int32_t Width, int32_t Height, TColor Color) override;
  // A rectangle filled with a colour at fractional coordinates (no brush pattern).
  void FillRectColorF(TColor Color, float X, float Y, float Width, float Height);
  void RoundRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t CornerWidth,
                 int32_t CornerHeight) override;
  void Arc(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t XStart, int32_t YStart,
           int32_t XEnd, int32_t YEnd, bool ArcTo) override;
  void Chord(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t XStart,
             int32_t YStart, int32_t XEnd, int32_t YEnd) override;
  void Pie(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t XStart, int32_t YStart,
           int32_t XEnd, int32_t YEnd) override;
  void PolyDraw(const Pt* Points, const uint8_t* Types, int32_t Count) override;
  void Comment(uint32_t Size, const uint8_t* Data) override;
  void PatBlt(int32_t X, int32_t Y, int32_t Width, int32_t Height, uint32_t Rop) override;
  void StretchDIBits(int32_t XDest, int32_t YDest, int32_t WidthDest, int32_t HeightDest,
                     int32_t XSrc, int32_t YSrc, int32_t WidthSrc, int32_t HeightSrc,
                     const uint8_t* Bits, const uint8_t* BitmapInfo, uint32_t Usage, uint32_t Rop,
                     bool Alpha) override;
  void ExtTextOut(int32_t X, int32_t Y, uint32_t Options, const TKPRect* Rect,
                  const char16_t* WideText, const char* AnsiText, int32_t Count,
                  const int32_t* Dx) override;

  // Arc approximation shared by the curved figures: one segment of at most a
  // quarter turn appended to Points (x, y, ... in page coordinates; the first
  // call also appends the start point); false and ArcError on a
  // floating-point fault.
  bool AddArcSegment(std::vector<double>& Points, double CX, double CY, double RX, double RY, double Start,
                     double Sweep);
  // The arc of the box between two radial points in the DC's arc direction.
  std::vector<double> ComputeArcPoints(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                                       int32_t XStart, int32_t YStart, int32_t XEnd, int32_t YEnd);
  bool ArcError = false;
  bool TransparentBitmap = false;  // white of the bitmap being drawn is transparent

  // Pen (and brush) state before a figure; nothing inside a path bracket.
  void SelectFigureState(bool Pen, bool Brush);
  // Writes the pending "m" of the current point; true when it did.
  bool WritePendingMoveTo();
  // Records a clip rectangle in the top writer state and writes its "re".
  void AddClipRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);

  // ---- mirror stack
  TKPWriterStackVar& CurrentWriterState();
  void PushWriterState();
  bool PopWriterState();
  int32_t WriterDepth() const { return int32_t(writer_.size()); }

  // ---- content operators
  void BeginText(int32_t& X, int32_t& Y, int32_t OffsetX, int32_t OffsetY);
  void EndText();
  void FinishPath();
  void PaintShape(bool Stroke, bool Fill);
  void PaintPending();
  void WritePaintOperator(bool Stroke, bool Fill, bool Clip);
  void WriteTransform(bool NoClip);
  double TextHScale() const;
  void WriteDash(TKPPDFDeviceWorkBuffer* Buf);
  Pt LogicalToPagePoint(int32_t X, int32_t Y);

  // Content written so far (not yet handed to the stream).
  std::string BufferText() const { return Buffer.GetText(); }

 protected:
  // X and an already flipped Y as integers, then Op.
  void writeIntPoint(int32_t X, int32_t PageY, const char* Op);
  const TKPMatrix& currentTransform();
  // Logical units per point of the current transform.
  double unitsPerPoint();
  double dashUnit(double u);

 private:
  std::vector<TKPWriterStackVar> writer_;
  bool clipInDeviceUnits_ = false;  // AddClipRect gets a region's rectangles
};

}  // namespace kv::pdf
