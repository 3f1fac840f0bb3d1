#pragma once
// Fill styles of SVG drawings and the areas filled with them. A style is a
// plain object: a linear or radial gradient with colour stops, or a pattern
// of entities tiled over the area. TkxCADFill is a curve polygon that refers
// to a style; it caches the area tiled with its pattern as a bitmap and can
// turn itself into a raster image entity for its draw group.
//
// Rendering a pattern or a fill needs the CAD image, which lives above the
// entity model: it is reached through the two hooks below. Without them a
// pattern tile stays white and a fill makes no image entity.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "cad/entities/base/kxlists.h"
#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/kinds/kxrasterpicture.h"
#include "platform/image.h"

namespace kv::cad {

class TkxCADStylePattern;
class TkxCADFill;
class TkxDXFImageEnt;

// A bitmap with an optional transparent colour (0x00BBGGRR).
struct TkxTileBitmap {
  platform::Image Image;
  bool Transparent = false;
  uint32_t TransparentColor = 0xFFFFFF;
};

// Draws the pattern's items through ContentToPixels (content coordinates
// to Target's pixels) into Target (already white and sized), through a
// temporary CAD image of ImageClass (null: the plain CAD image).
using PatternRenderer = void(const TkxCADStylePattern& Pattern, platform::Image& Target,
                             const TFMatrix& ContentToPixels, const TkxClass* ImageClass);
inline std::function<PatternRenderer> PatternRenderHook;
// Renders the fill alone into a metafile of Width x Height units; null when
// it cannot.
inline std::function<std::unique_ptr<TkxRasterGraphic>(TkxCADFill& Fill, int32_t Width, int32_t Height)>
    FillMetafileHook;

class TkxCADStyleFill {
 public:
  enum : uint8_t { sfOwned = 1, sfBoundingBoxUnits = 2, sfLinear = 4, sfContentUnits = 32 };

  TkxCADStyleFill() = default;
  TkxCADStyleFill(const TkxCADStyleFill&) = delete;
  TkxCADStyleFill& operator=(const TkxCADStyleFill&) = delete;
  virtual ~TkxCADStyleFill();

  // Any style may be the reference of a plain one.
  virtual void SetReference(TkxCADStyleFill* Style) { Reference = Style; }
  // A new empty style of the same class.
  virtual std::unique_ptr<TkxCADStyleFill> Create() const { return std::make_unique<TkxCADStyleFill>(); }
  // Flags, reference, matrix and the five values; only from a fill style.
  virtual void Assign(const TkxCADStyleFill& Source);
  virtual void Prepare() {}

  TkxCADStyleFill* GetReference() const { return Reference; }
  TFMatrix GetMatrix() const { return Matrix ? *Matrix : IdentityMatrix; }
  // A matrix bitwise equal to the identity is not stored.
  void SetMatrix(const TFMatrix& M);
  bool HasMatrix() const { return Matrix != nullptr; }
  bool GetOwned() const { return StyleFlags & sfOwned; }
  void SetOwned(bool V) { setFlag(sfOwned, V); }
  bool GetBoundingBoxUnits() const { return StyleFlags & sfBoundingBoxUnits; }
  void SetBoundingBoxUnits(bool V) { setFlag(sfBoundingBoxUnits, V); }
  double GetStartX() const { return X1; }
  double GetStartY() const { return Y1; }
  double GetEndX() const { return X2; }
  double GetEndY() const { return Y2; }
  double GetRadius() const { return Radius; }
  void SetStartX(double V) { X1 = V; }
  void SetStartY(double V) { Y1 = V; }
  void SetEndX(double V) { X2 = V; }
  void SetEndY(double V) { Y2 = V; }
  void SetRadius(double V) { Radius = V; }
  TFPoint GetStartPoint() const { return {X1, Y1, 0}; }
  TFPoint GetEndPoint() const { return {X2, Y2, 0}; }

  uint8_t StyleFlags = 0;

 protected:
  void setFlag(uint8_t Bit, bool V) { StyleFlags = uint8_t(V ? StyleFlags | Bit : StyleFlags & ~Bit); }

  TkxCADStyleFill* Reference = nullptr;
  std::unique_ptr<TFMatrix> Matrix;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Radius = 0;
};

class TkxCADStyleGradient : public TkxCADStyleFill {
 public:
  ~TkxCADStyleGradient() override;
  // Only a gradient; anything else clears the reference.
  void SetReference(TkxCADStyleFill* Style) override;
  std::unique_ptr<TkxCADStyleFill> Create() const override { return std::make_unique<TkxCADStyleGradient>(); }
  void Assign(const TkxCADStyleFill& Source) override;
  void Prepare() override { NormalizeStops(); }

  bool IsLinear() const { return StyleFlags & sfLinear; }
  void SetLinear(bool V) { setFlag(sfLinear, V); }
  void AddStop(uint32_t Color, double Offset);
  int32_t GetStopCount() const { return Stops ? Stops->GetCount() / 2 : 0; }
  uint32_t GetStopColor(int32_t Index) const;
  float GetStopOffset(int32_t Index) const { return Stops->GetItem(Index * 2 + 1); }
  // Sorted by offset, offsets in per cent 0..100, with stops at 0 and 100.
  void NormalizeStops();
  // Positions 0..1 and colours of the own stops, else of the nearest
  // referenced gradient with stops; radial gradients list the colours from
  // the outside in. Nothing without stops.
  void GetStops(std::vector<float>& Positions, std::vector<uint32_t>& Colors) const;

 private:
  // Colour bits, then offset, per stop.
  std::unique_ptr<TkxSingleList> Stops;
};

class TkxCADStylePattern : public TkxCADStyleFill {
 public:
  static constexpr int32_t MaxBitmapSide = 4096;

  TkxCADStylePattern() { restamp(); }
  ~TkxCADStylePattern() override;
  // Only a pattern; anything else clears the reference.
  void SetReference(TkxCADStyleFill* Style) override;
  std::unique_ptr<TkxCADStyleFill> Create() const override { return std::make_unique<TkxCADStylePattern>(); }
  // Also the items, each a new entity of its class; not the boxes.
  void Assign(const TkxCADStyleFill& Source) override;

  // The pattern owns the entity; returns its index.
  int32_t AddItem(TkxDXFEntity* Entity);
  int32_t GetCount() const { return int32_t(Items.size()); }
  TkxDXFEntity* GetItem(int32_t Index) const { return Items[std::size_t(Index)]; }
  void SetContentUnits(bool V) { setFlag(sfContentUnits, V); }
  bool GetContentUnits() const { return StyleFlags & sfContentUnits; }
  // Kept when width and height are positive, else dropped.
  void SetViewBox(const TFlaggedQuad& Box);
  const TFlaggedQuad* GetViewBox() const { return ViewBox.get(); }
  // The view box, else the items' box.
  TFRect GetBox() const;
  // Content coordinates to tile coordinates: the tile spans (0, 0) to
  // (TileW, TileH) from its origin, in the units of the filled area, whose
  // box is BoxW x BoxH; y runs the same way in both. A view box is fitted
  // into the tile by its aspect code; without one the content keeps the
  // area's units, or with content units takes the box's size as its unit.
  TFMatrix ContentMatrix(double TileW, double TileH, double BoxW, double BoxH) const;
  // Every item loaded by the converter; the items' box anew.
  void LoadItems(TkxDXFConverter* Converter);
  void Iterate(TkxDXFConverter* Converter, const TkxIterateProc& Proc, const TkxIterateProc& FinishProc);
  // The pattern drawn through ContentToPixels over a new bitmap, each side
  // cut to 4096 pixels, white transparent.
  std::unique_ptr<TkxTileBitmap> CreateBitmap(int32_t Width, int32_t Height, const TFMatrix& ContentToPixels,
                                              const TkxClass* ImageClass) const;
  // The same without the size cut and the transparency.
  void Render(platform::Image& Target, int32_t Width, int32_t Height, const TFMatrix& ContentToPixels,
              const TkxClass* ImageClass) const;

  TFRect PatternBox = EmptyFRect;

  // A number no other pattern, and no earlier state of this one, has had:
  // new whenever the items change (added, assigned, loaded). What is drawn
  // of the pattern may be kept under it.
  uint64_t GetStamp() const { return Stamp; }

 private:
  void freeItems();
  void restamp();
  std::vector<TkxDXFEntity*> Items;
  std::unique_ptr<TFlaggedQuad> ViewBox;
  uint64_t Stamp = 0;
};

class TkxCADFill : public TkxCADCurvePolygon {
  KX_CLASS_DECL(TkxCADFill)
  static constexpr int32_t MaxTileSide = 4095;
  static constexpr double PictureSize = 4096000;

  TkxCADFill() = default;
  ~TkxCADFill() override;

  bool HasDrawGroup() const override { return true; }
  bool DrawGroupOwnsEntities() const override { return true; }
  // Gradient type 10 with a style, else 0; then the area's loading.
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  bool FillDrawGroup(TkxDXFConverter* AConverter) override;

  TkxCADStyleFill* GetStyle() const { return Style; }
  // A style with the owned flag is copied, any other shared.
  void SetStyle(TkxCADStyleFill* AStyle);
  bool IsFlag0Clear() const { return !(FillFlags & 1); }
  void SetDrawStyle(bool V) { FillFlags = uint8_t(V ? FillFlags & ~1 : FillFlags | 1); }
  // The area tiled with the pattern for this world-to-device matrix; false
  // (no bitmap kept) when the area or a tile exceeds 4095 pixels.
  bool PreparePatternBitmap(const TFMatrix& M, const TkxClass* ImageClass);
  // The same into Target, which the fill does not keep (a painter of
  // thousands of fills holds one such bitmap at a time); with KeepSameSize
  // a Target of the area's size counts as drawn already.
  bool DrawPatternBitmap(const TFMatrix& M, const TkxClass* ImageClass, TkxTileBitmap& Target,
                         bool KeepSameSize = false);
  const TkxTileBitmap* GetTileBitmap() const { return TileBitmap.get(); }
  // Device rectangle of the cached bitmap: bitmap pixel (x, y) shows device
  // pixel (DeviceLeft + x, DeviceTop + y).
  int32_t DeviceLeft = 0, DeviceTop = 0;
  // A raster image entity covering the fill's box, or null.
  TkxDXFImageEnt* CreateImageEntity(TkxDXFConverter* AConverter);

  uint8_t FillFlags = 0;

 private:
  void dropStyle();
  TkxCADStyleFill* Style = nullptr;
  bool OwnsStyle = false;
  std::unique_ptr<TkxTileBitmap> TileBitmap;
};

}  // namespace kv::cad
