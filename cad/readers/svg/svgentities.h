#pragma once
// The SVG entities: every SVG element that draws or groups becomes a block
// reference (TkxSVGContainer, a TkxDXFInsert) whose matrix carries the
// element's transform. A group refers to a block of its own that holds its
// children; a shape holds the few ordinary CAD entities it draws itself
// (polylines, circles, ellipses, fills, texts, raster images, styled from
// its inherited properties), without a block: a drawing holds many shapes.
//
// Properties cascade: a property that the container's record does not mark
// as given is taken from the parent container, up to the outermost svg
// element, which has every property set.

#include <atomic>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cad/entities/kinds/kxinserts.h"
#include "cad/readers/svg/svgpath.h"
#include "cad/readers/svg/svgvalues.h"

namespace kv::cad {

class TkxCADExtendedData;
class TkxCADStyleFill;
class TkxDXFLineType;
class TkxRasterGraphic;

// Property bits of the "given" word.
enum : uint32_t {
  spDisplay = 0x1, spFill = 0x2, spFillRule = 0x4, spFillOpacity = 0x8, spTextAnchor = 0x10, spFontFamily = 0x20,
  spFontStyle = 0x40, spFontVariant = 0x80, spFontWeight = 0x100, spFontStretch = 0x200, spFontSize = 0x400,
  spStrokeColor = 0x800, spStrokeWidth = 0x1000, spLineCap = 0x2000, spLineJoin = 0x4000, spNonScaling = 0x8000,
  spMiterLimit = 0x10000, spDashLineType = 0x20000, spDashOffset = 0x40000, spStrokeOpacity = 0x80000,
  spVisibility = 0x100000, spOpacity = 0x200000, spTextDecoration = 0x400000, spColor = 0x800000,
};

// Record kinds: 1 pen and brush, 2 font, 3 full.
enum : uint8_t { srPenBrush = 1, srFont = 2, srFull = 3 };
uint32_t SupportedSVGProperties(uint8_t RecordKind);

// A fill: kind 0 a colour, kind 1 a fill style of the converter.
struct TsvgFill {
  uint8_t Kind = 0;
  int32_t Color = 0;
  TkxCADStyleFill* Style = nullptr;
};

// A font family name. Most containers never set one and those that do
// share a few names: the text is held once and shared by the copies, so
// that a container's record stays small. "Arial" unless set.
class TsvgFontFamily {
 public:
  TsvgFontFamily() = default;
  TsvgFontFamily(std::string_view Name) { *this = Name; }
  TsvgFontFamily& operator=(std::string_view Name) {
    if (Name == "Arial")
      Text.reset();
    else
      Text = std::make_shared<const std::string>(Name);
    return *this;
  }
  TsvgFontFamily& operator=(const char* Name) { return *this = std::string_view(Name); }
  TsvgFontFamily& operator=(const std::string& Name) { return *this = std::string_view(Name); }
  std::string str() const { return Text ? *Text : std::string("Arial"); }
  operator std::string() const { return str(); }
  bool operator==(std::string_view Name) const { return std::string_view(Text ? *Text : "Arial") == Name; }
  // The same for every copy of one name's text (null for "Arial").
  const void* Identity() const { return Text.get(); }

 private:
  std::shared_ptr<const std::string> Text;
};

// An element's id: most shapes have none.
using TsvgId = TkxSeltenerText;

// The values of a container's own properties; the fields are ordered by
// their size, as every shape holds a record.
struct TsvgProperties {
  uint32_t Given = 0;
  uint32_t Supported = 0;
  float FontSize = 12;
  float Opacity = 1;
  TsvgFill Fill;
  float FillOpacity = 1;
  int32_t StrokeColor = svgColorNone;
  int32_t Color = 0;  // the "color" property, black unless given
  float DashOffset = 0;
  TkxDXFLineType* DashLineType = nullptr;
  double StrokeWidth = 1;
  TsvgFontFamily FontFamily;
  float FontWeight = 0;
  uint8_t Display = 0;
  uint8_t NonScaling = 0;
  uint8_t Visibility = 0;
  uint8_t LineCap = 0;
  uint8_t LineJoin = 0;
  uint8_t FontStretch = 0;
  uint8_t FontStyle = 0;
  uint8_t FontVariant = 0;
  uint8_t TextAnchor = 0;
  uint8_t TextDecoration = 0;
};

// A container's own property values, in a record that containers with the
// same values share: a drawing's shapes mostly repeat a few styles, and a
// record each would cost every shape its size. A shared record is never
// written: Own() first gives the container a record of its own (copy on
// write). The reader shares the records of equal values (TsvgPropertiesPool).
class TsvgPropertiesRef {
 public:
  TsvgPropertiesRef() : R(new Record) {}
  TsvgPropertiesRef(const TsvgPropertiesRef& Other) noexcept : R(Other.R) { ++R->Refs; }
  TsvgPropertiesRef& operator=(const TsvgPropertiesRef& Other) noexcept {
    TsvgPropertiesRef keep(Other);
    std::swap(R, keep.R);
    return *this;
  }
  ~TsvgPropertiesRef() {
    if (--R->Refs == 0) delete R;
  }
  const TsvgProperties& operator*() const { return R->Values; }
  const TsvgProperties* operator->() const { return &R->Values; }
  // The values to write: the container's own record.
  TsvgProperties& Own() {
    if (R->Refs > 1) *this = TsvgPropertiesRef(R->Values);
    return R->Values;
  }
  bool SharesWith(const TsvgPropertiesRef& Other) const { return R == Other.R; }

 private:
  struct Record {
    Record() = default;
    explicit Record(const TsvgProperties& V) : Values(V) {}
    TsvgProperties Values;
    std::atomic<int32_t> Refs{1};
  };
  explicit TsvgPropertiesRef(const TsvgProperties& V) : R(new Record(V)) {}
  Record* R;
};

// The records of one load, by their values: a container whose values equal
// those of one met before takes that record (Share).
class TsvgPropertiesPool {
 public:
  void Share(TsvgPropertiesRef& Props);

 private:
  std::unordered_map<std::string_view, TsvgPropertiesRef> Records;
  std::deque<std::string> Keys;  // the texts the keys of Records view
};

// The SVG entity kinds (also the CSS type selectors' kind names).
enum : uint8_t {
  skContainer = 1, skGroup, skGroupDim, skEntity, skPoint, skCircle, skEllipse, skLine, skLink, skPolyline, skRect,
  skPath, skText, skTextPath, skUse, skImage,
};
std::string_view SVGKindName(uint8_t Kind);

// Fill transparency: the colour with (1 - alpha) * 255 in its high byte.
int32_t SVGFillTransparency(int32_t Color, double Alpha);

class TkxSVGContainer : public TkxDXFInsert {
  KX_CLASS_DECL(TkxSVGContainer)
  TkxSVGContainer();
  ~TkxSVGContainer() override;

  uint16_t GetEntTypeEx() const override { return uint16_t(GetSVGKind() * 256 + 2); }
  void ResetMatrix() override { Matrix = GetSVGMatrix(); }
  // The line weight lies in the container itself (by block unless set):
  // every container has one, and the pen's record of rare values would
  // cost each shape an object more.
  double GetLineWeight() const override { return OwnLineWeight; }
  void SetLineWeight(double V) override { OwnLineWeight = V; }
  void Loaded(TkxDXFConverter* AConverter) override;
  // The own block is kept; properties, matrix and id are copied.
  void AssignEntity(const TkxDXFEntity* Source) override;

  virtual uint8_t GetSVGKind() const { return skContainer; }
  virtual uint8_t GetRecordKind() const { return srFull; }
  virtual void ClearGeometry() {}
  virtual void BuildGeometry() {}
  virtual TFMatrix GetSVGMatrix() const { return OwnMatrix ? *OwnMatrix : IdentityMatrix; }
  // Images never get fill entities.
  virtual bool TakesFill() const { return true; }

  // The style as extended data: "SVG", the kind, then each value after a
  // 16-bit item that names it; the class's own values follow the style.
  bool BeginStyleOverrides(TkxCADExtendedData& Data) override;
  void EndStyleOverrides(TkxCADExtendedData& Data) override;
  bool GetStyleOverrides(TkxCADExtendedData& Data) const override;
  // Reads such data back: id, matrix and fill start cleared, every named
  // value goes through its setter, names of the class go to ReadStyleValue.
  void SetExtendedData(const TkxCADExtendedData& Data) override;
  virtual void WriteStyleValues(TkxCADExtendedData& Data) const {}
  // Empties the lists the class's values are appended to.
  virtual void ClearStyleValues() {}
  // The value item at Index, named Name; false when the class does not know it.
  virtual bool ReadStyleValue(int16_t Name, const TkxCADExtendedData& Data, int32_t Index) { return false; }

  // Styles one outline, loads it and its fill; keeps it unless the stroke is none.
  void AddGeometry(TkxDXFEntity* Outline);
  // Several outlines with one common fill, placed before everything else.
  void AddGeometryList(std::vector<TkxDXFEntity*>& Outlines);
  void StyleOutline(TkxDXFEntity* Outline) const;

  // ---- properties, inherited ----
  const TsvgProperties& Answering(uint32_t Bit) const;
  uint8_t GetDisplay() const { return Answering(spDisplay).Display; }
  uint8_t GetVisibility() const { return Answering(spVisibility).Visibility; }
  TsvgFill GetFill() const {
    TsvgFill f = Answering(spFill).Fill;
    if (f.Kind == 0 && f.Color == svgColorCurrent) f.Color = GetColor();
    return f;
  }
  int32_t GetColor() const { return Answering(spColor).Color; }
  float GetFillOpacity() const { return Answering(spFillOpacity).FillOpacity; }
  std::string GetFontFamily() const { return Answering(spFontFamily).FontFamily.str(); }
  float GetFontSize() const { return Answering(spFontSize).FontSize; }
  uint8_t GetFontStyle() const { return Answering(spFontStyle).FontStyle; }
  float GetFontWeight() const { return Answering(spFontWeight).FontWeight; }
  int32_t GetStrokeColor() const {
    const int32_t c = Answering(spStrokeColor).StrokeColor;
    return c == svgColorCurrent ? GetColor() : c;
  }
  double GetStrokeWidth() const { return Answering(spStrokeWidth).StrokeWidth; }
  TkxDXFLineType* GetDashLineType() const { return Answering(spDashLineType).DashLineType; }
  uint8_t GetLineCap() const { return Answering(spLineCap).LineCap; }
  uint8_t GetLineJoin() const { return Answering(spLineJoin).LineJoin; }
  uint8_t GetTextAnchor() const { return Answering(spTextAnchor).TextAnchor; }
  uint8_t GetTextDecoration() const { return Answering(spTextDecoration).TextDecoration; }
  uint8_t GetNonScaling() const { return Answering(spNonScaling).NonScaling; }
  float GetOpacity() const { return Answering(spOpacity).Opacity; }
  // Not displayed "none", by itself or by a container around it: display is
  // not inherited, and no child undoes the none of its container.
  bool IsDisplayed() const;
  // Visible (visibility is inherited, and a child may be visible in a
  // hidden container) and displayed.
  bool IsDrawn() const { return GetVisibility() == 0 && IsDisplayed(); }
  // Marks the property given (when the record holds it); the caller stores.
  TsvgProperties* Given(uint32_t Bit);

  // A group's block of its children; null for a shape.
  virtual TkxDXFBlock* GetOwnBlock() const { return nullptr; }
  // What the container places: a group's children, or what a shape holds
  // (its outlines, fills, texts, picture, or the copy a use shows).
  int32_t GetContentCount() const;
  TkxDXFEntity* GetContent(int32_t Index) const;
  void SetOwnMatrix(const TFMatrix& M);
  bool HasOwnMatrix() const { return OwnMatrix != nullptr; }
  TFMatrix GetSVGMatrixOwn() const { return OwnMatrix ? *OwnMatrix : IdentityMatrix; }

  TkxSVGContainer* ParentContainer = nullptr;
  TsvgId Id;
  TsvgPropertiesRef Props;

 protected:
  std::unique_ptr<TFMatrix> OwnMatrix;
  double OwnLineWeight = lwByBlock;
  // The fill of Outlines; Kept: the outlines are held after it.
  void fillStep(std::vector<TkxDXFEntity*>& Outlines, bool AtStart, bool Kept);
  void addToBlock(TkxDXFEntity* E, bool AtStart = false);
};

// A leaf: refuses children; holds what it draws (HoldsEntities), freed
// before each build.
class TkxSVGEntity : public TkxSVGContainer {
  KX_CLASS_DECL(TkxSVGEntity)
  ~TkxSVGEntity() override;
  uint8_t GetSVGKind() const override { return skEntity; }
  int32_t AddEntity(TkxDXFEntity*) override { return -1; }
  void ClearGeometry() override;
  bool HoldsEntities() const override { return true; }
  int32_t GetHeldCount() const override { return Items ? int32_t(header().Count) : 0; }
  TkxDXFEntity* GetHeld(int32_t Index) const override {
    return Index >= 0 && Index < GetHeldCount() ? Items[Index + 1] : nullptr;
  }
  // Takes the entity at Index (0 .. the count).
  void Hold(int32_t Index, TkxDXFEntity* Entity);

 private:
  // Items[0] holds the count and the room; the entities follow. Cut from
  // the slabs of the lists' items, at the size of a few.
  struct THeader {
    uint32_t Count;
    uint32_t Room;
  };
  static_assert(sizeof(THeader) == sizeof(TkxDXFEntity*));
  const THeader& header() const { return *reinterpret_cast<const THeader*>(Items); }
  THeader& header() { return *reinterpret_cast<THeader*>(Items); }
  TkxDXFEntity** Items = nullptr;
};

class TkxSVGPoint : public TkxSVGEntity {
  KX_CLASS_DECL(TkxSVGPoint)
  uint8_t GetSVGKind() const override { return skPoint; }
  uint8_t GetRecordKind() const override { return srPenBrush; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  void BuildGeometry() override;
  void WriteStyleValues(TkxCADExtendedData& Data) const override;
  bool ReadStyleValue(int16_t Name, const TkxCADExtendedData& Data, int32_t Index) override;
  double X = 0, Y = 0;
};

class TkxSVGCircle : public TkxSVGPoint {
  KX_CLASS_DECL(TkxSVGCircle)
  uint8_t GetSVGKind() const override { return skCircle; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  void BuildGeometry() override;
  void WriteStyleValues(TkxCADExtendedData& Data) const override;
  bool ReadStyleValue(int16_t Name, const TkxCADExtendedData& Data, int32_t Index) override;
  double Radius = 0;
};

class TkxSVGEllipse : public TkxSVGCircle {
  KX_CLASS_DECL(TkxSVGEllipse)
  uint8_t GetSVGKind() const override { return skEllipse; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  void BuildGeometry() override;
  void WriteStyleValues(TkxCADExtendedData& Data) const override;
  bool ReadStyleValue(int16_t Name, const TkxCADExtendedData& Data, int32_t Index) override;
  double RadiusY = 0;
};

class TkxSVGLine : public TkxSVGPoint {
  KX_CLASS_DECL(TkxSVGLine)
  uint8_t GetSVGKind() const override { return skLine; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  void BuildGeometry() override;
  void WriteStyleValues(TkxCADExtendedData& Data) const override;
  bool ReadStyleValue(int16_t Name, const TkxCADExtendedData& Data, int32_t Index) override;
  double X2 = 0, Y2 = 0;
};

class TkxSVGRect : public TkxSVGPoint {
  KX_CLASS_DECL(TkxSVGRect)
  uint8_t GetSVGKind() const override { return skRect; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  void BuildGeometry() override;
  void WriteStyleValues(TkxCADExtendedData& Data) const override;
  bool ReadStyleValue(int16_t Name, const TkxCADExtendedData& Data, int32_t Index) override;
  double Width = 0, Height = 0;
  // 0: absent.
  double RX = 0, RY = 0;
};

class TkxSVGPoly : public TkxSVGEntity {
  KX_CLASS_DECL(TkxSVGPoly)
  uint8_t GetSVGKind() const override { return skPolyline; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  void BuildGeometry() override;
  void ClearStyleValues() override;
  void WriteStyleValues(TkxCADExtendedData& Data) const override;
  bool ReadStyleValue(int16_t Name, const TkxCADExtendedData& Data, int32_t Index) override;
  std::vector<TF2DPoint> Points;
  bool Closed = false;
};

class TkxSVGPath : public TkxSVGEntity {
  KX_CLASS_DECL(TkxSVGPath)
  uint8_t GetSVGKind() const override { return skPath; }
  uint8_t GetRecordKind() const override { return srPenBrush; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  void BuildGeometry() override;
  void ClearStyleValues() override;
  void WriteStyleValues(TkxCADExtendedData& Data) const override;
  bool ReadStyleValue(int16_t Name, const TkxCADExtendedData& Data, int32_t Index) override;
  TsvgPathRecords Records;
};

// A group: children live in its own block.
class TkxSVGGroup : public TkxSVGContainer {
  KX_CLASS_DECL(TkxSVGGroup)
  TkxSVGGroup();
  ~TkxSVGGroup() override;
  TkxDXFBlock* GetOwnBlock() const override { return OwnBlock; }
  uint8_t GetSVGKind() const override { return skGroup; }
  int32_t AddEntity(TkxDXFEntity* Entity) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  void BuildGeometry() override;
  void ClearStyleValues() override;
  void WriteStyleValues(TkxCADExtendedData& Data) const override;
  bool ReadStyleValue(int16_t Name, const TkxCADExtendedData& Data, int32_t Index) override;
  TFMatrix GetSVGMatrix() const override;
  // What the group can show: with a clip rectangle that rectangle, with
  // clip outlines the part of its content inside their box; content cut
  // away there does not widen it.
  void GetBox(TFRect& ABox) const override;
  // The rectangle the group clips its content to, in the coordinates of its
  // content (those its matrix maps): its view box; false without one.
  virtual bool GetClipRect(TFRect& R) const;
  void SetViewBox(const TFlaggedQuad& Box);
  const TFlaggedQuad* GetViewBox() const { return ViewBox.get(); }
  // The clip outlines in the group's own coordinates (shared with the
  // converter's clip-path list, or owned for pattern tiles).
  std::shared_ptr<const std::vector<std::vector<TFPoint>>> ClipOutlines;
  TFRect ClipBox = EmptyFRect;
  // A symbol stays invisible.
  bool Symbol = false;

 protected:
  std::unique_ptr<TFlaggedQuad> ViewBox;
  TkxDXFBlock* OwnBlock = nullptr;
};

// The svg element: a group with a position and a size.
class TkxSVGGroupDim : public TkxSVGGroup {
  KX_CLASS_DECL(TkxSVGGroupDim)
  uint8_t GetSVGKind() const override { return skGroupDim; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  TFMatrix GetSVGMatrix() const override;
  // With a size, its viewport (x, y, width, height), however much of the
  // view box the aspect ratio fits into it ("slice" cuts the view box,
  // "meet" leaves room beside it); the outermost element without a view box
  // keeps all of its content, and the outermost one whose width or height is
  // given in per cent shows its view box (the page takes the view box's
  // shape, as SVG viewers size such a drawing: per cent of no window).
  bool GetClipRect(TFRect& R) const override;
  void WriteStyleValues(TkxCADExtendedData& Data) const override;
  bool ReadStyleValue(int16_t Name, const TkxCADExtendedData& Data, int32_t Index) override;
  bool HasPosition = false, HasSize = false;
  // The width or the height was given in per cent (of the viewport around).
  bool SizeInPercent = false;
  // A nested element without a width or a height: that side is all of the
  // viewport around it.
  bool SizeFromParent = false;
  double X = 0, Y = 0, Width = 0, Height = 0;
};

// A reference to another container by id.
class TkxSVGLink : public TkxSVGEntity {
  KX_CLASS_DECL(TkxSVGLink)
  uint8_t GetSVGKind() const override { return skLink; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  // The class a target must have.
  virtual const TkxClass& TargetClass() const;
  void WriteStyleValues(TkxCADExtendedData& Data) const override;
  bool ReadStyleValue(int16_t Name, const TkxCADExtendedData& Data, int32_t Index) override;
  std::string TargetId;
  TkxSVGContainer* Target = nullptr;
};

class TkxSVGUse : public TkxSVGLink {
  KX_CLASS_DECL(TkxSVGUse)
  uint8_t GetSVGKind() const override { return skUse; }
  uint8_t GetRecordKind() const override { return srPenBrush; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  void BuildGeometry() override;
  TFMatrix GetSVGMatrix() const override;
  double X = 0, Y = 0, Width = 0, Height = 0;
};

// One text, or its characters placed one by one.
class TkxSVGText : public TkxSVGPoint {
  KX_CLASS_DECL(TkxSVGText)
  TkxSVGText();
  uint8_t GetSVGKind() const override { return skText; }
  uint8_t GetRecordKind() const override { return srFont; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  void BuildGeometry() override;
  void ClearStyleValues() override;
  void WriteStyleValues(TkxCADExtendedData& Data) const override;
  bool ReadStyleValue(int16_t Name, const TkxCADExtendedData& Data, int32_t Index) override;
  std::string Text;
  bool HasOffset = false;
  double DX = 0, DY = 0;
  std::vector<TF2DPoint> Positions, Offsets;
  // The united box of the pieces, in the text's own coordinates.
  TFRect PieceBox = EmptyFRect;
  // A piece of a text with spans that starts a chunk: the chunk's anchor
  // (0 start, 1 middle, 2 end); 0xFF for a piece that continues one.
  uint8_t ChunkAnchor = 0xFF;
};

class TkxSVGTextPath : public TkxSVGLink {
  KX_CLASS_DECL(TkxSVGTextPath)
  uint8_t GetSVGKind() const override { return skTextPath; }
  uint8_t GetRecordKind() const override { return srFont; }
  const TkxClass& TargetClass() const override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  void BuildGeometry() override;
  void WriteStyleValues(TkxCADExtendedData& Data) const override;
  bool ReadStyleValue(int16_t Name, const TkxCADExtendedData& Data, int32_t Index) override;
  std::string Text;
};

class TkxSVGImageEnt : public TkxSVGRect {
  KX_CLASS_DECL(TkxSVGImageEnt)
  TkxSVGImageEnt();
  ~TkxSVGImageEnt() override;
  uint8_t GetSVGKind() const override { return skImage; }
  bool TakesFill() const override { return false; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  void BuildGeometry() override;
  std::shared_ptr<const TkxRasterGraphic> Graphic;
};

// Limits on what a document may make the reader build.
inline constexpr int32_t kSvgMaxUseDepth = 24;
// Containers nest at most this deep (the entity model walks inserts a little
// deeper); copies that would nest deeper are left out.
inline constexpr int32_t kSvgMaxNesting = 300;
inline constexpr int64_t kSvgMaxCopies = 1 << 18;
// A copy of a container (what a use shows) counts in the load's total as
// this many points: its objects take the memory of about so many points,
// so that copies of outlines of a point or two are not nearly free.
inline constexpr int64_t kSvgCopyWeight = 16;
// What one load may make in all, counted in points: each point of an
// outline or a fill and each other entity (texts, circles, the containers
// themselves) one. Far more than any real drawing holds; a load that would
// make more stops and is refused. The limit is a variable so that tests can
// lower it.
inline constexpr int64_t kSvgMaxPoints = 10'000'000;
inline int64_t SvgPointLimit = kSvgMaxPoints;

// The count of the load at work on this thread (no limit outside a load).
struct TsvgPointBudget {
  int64_t Limit = 0;
  int64_t Made = 0;
  bool Exceeded = false;
  // What was left out: copies past the copy limit or the copy depth, and
  // elements that would nest deeper than the drawing is walked.
  bool CopiesLeftOut = false;
  int64_t TooDeep = 0;
  // What may still be made.
  int64_t Left() const { return Limit <= 0 ? std::numeric_limits<int64_t>::max() : Made >= Limit ? 0 : Limit - Made; }
  // Counts what was made; false once the total is past the limit.
  bool Spend(int64_t N) {
    Made += N;
    if (Limit > 0 && Made > Limit) Exceeded = true;
    return !Exceeded;
  }
};
extern thread_local TsvgPointBudget SvgPoints;

// How far a flattened curve may stray from the true one, in units of the
// drawing (the outermost svg element's user units).
inline constexpr double kSvgFlatTolerance = 0.05;

}  // namespace kv::cad
