#pragma once
// Raster pictures placed in a drawing. TkxDXFImageDef names an image file
// and owns the decoded picture (the drawing's IMAGEDEF object, kept in the
// IMAGEDEFS table). TkxDXFImageEnt, the IMAGE entity, places a picture by an
// insertion point and two pixel vectors, clipped by a rectangle or polygon
// in pixel units; it shares its definition's picture or owns one given
// directly, and keeps a reduced copy for huge pictures, a drawing cache and
// the tiling of pictures too large to draw in one piece.
//
// The clip boundary is kept as a point list here; the frame outline is
// built from it as the wipeout frame of a poly-polygon is (insertion point,
// U and V vectors, size in pixels, clip kind 1 rectangle or 2 polygon).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/entities/base/kxlists.h"
#include "cad/entities/model/kxpens.h"
#include "cad/entities/kinds/kxpolypolygon.h"
#include "cad/entities/kinds/kxrasterpicture.h"

namespace kv::cad {

class TkxDXFImageDef : public TkxDXFObjectEntity {
  KX_CLASS_DECL(TkxDXFImageDef)
  TkxDXFImageDef();
  ~TkxDXFImageDef() override;

  // Loads the picture from the file name, never from a web address: the
  // stored path first, then the bare file name in the current folder.
  // Failures leave the picture empty.
  void Loaded(TkxDXFConverter* AConverter) override;
  // The file name without folder and extension; the base name when empty.
  std::string GetEntName() const override;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  // The file name; the picture is not copied.
  void AssignEntity(const TkxDXFEntity* Source) override;

  TkxPicture* GetPicture() const { return Picture.get(); }
  const std::string& GetFileName() const { return FileName; }
  void SetFileName(std::string_view Name) { FileName = Name; }

 private:
  std::unique_ptr<TkxPicture> Picture;
  std::string FileName;
};

class TkxDXFImageEnt : public TkxCADWipeout {
  KX_CLASS_DECL(TkxDXFImageEnt)
  TkxDXFImageEnt();
  ~TkxDXFImageEnt() override;

  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  uint8_t GetEntType() const override { return ceImageEnt; }
  // Tiles in a draw group only for a picture given directly (no definition)
  // and cut into more than one tile.
  bool HasDrawGroup() const override;
  bool DrawGroupOwnsEntities() const override { return true; }
  void FreeDrawGroup() override;
  // One placeholder point per tile, when a converter is given.
  bool FillDrawGroup(TkxDXFConverter* AConverter) override;
  // Drops the caches, passes transparency to the picture, then the
  // polyline's step (frame outline and box).
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  // With a picture: "IMAGEENT 640 x 480".
  std::string GetEntName() const override;
  // Insertion point, U corner, V corner, opposite corner; false.
  bool EnumPoints(bool AllCorners, const std::function<void(const TFPoint&)>& Proc) const override;
  bool IsSolidLine() const override { return false; }
  // The outline's box grown by the insertion point and the three corners.
  void UpdateBox() override;

  // ---- picture settings (the readers call these) ----
  void SetImageDef(TkxDXFImageDef* Def);
  TkxDXFImageDef* GetImageDef() const { return ImageDef; }
  void SetGraphic(const TkxRasterGraphic& Graphic);
  TkxPicture* GetPicture() const { return Picture; }
  bool IsOwnPicture() const;
  void SetMonochrome(bool V) { ImageFlags = uint8_t(V ? ImageFlags | 1 : ImageFlags & ~1); }
  bool IsMonochrome() const { return ImageFlags & 1; }
  void UpdateMonochrome();
  // Bit 3 of the display flags.
  void SetTransparency(bool V) { setFlag(dfTransparency, V); }
  bool GetTransparency() const { return PolyFlags & dfTransparency; }
  void SetTransparentColor(int32_t C) { TransparentColor = C; }
  int32_t GetTransparentColor() const { return TransparentColor; }
  // 0xFFFFFF, or the top-left pixel of the definition's graphic (when a
  // definition is given) or of Graphic.
  void UpdateTransparentColor(const TkxRasterGraphic* Graphic, const TkxDXFImageDef* Def);
  // Turns picture and frame by whole quarter turns about the frame's
  // centre; false for an angle below a quarter turn (modulo a full turn).
  bool RotateBy90(TkxDXFConverter* AConverter, double Angle);

  // ---- drawing support ----
  // The pixels to draw, built once until the next Loaded; null when the
  // picture has none.
  std::shared_ptr<const platform::Image> GetGDIPlusImage();
  void FreeGDIPlusImage() { DrawImage.reset(); }
  void PrepareReducedBitmap(int32_t Factor);
  const TkxRasterGraphic* GetReducedBitmap() const { return Reduced.get(); }
  int32_t GetReductionFactor() const { return ReductionFactor; }
  // Makes the picture's graphic the CAD side's bitmap.
  virtual void ConvertToSgBitmap();
  virtual bool UseStreamForGDIPlus() const { return false; }
  int32_t GetTileCount() const;

 private:
  // Display flag: transparency on.
  static constexpr uint32_t dfTransparency = 8;


  void dropPicture();
  void freeDrawGroupNow();

  uint8_t ImageFlags = 0;
  TkxPicture* Picture = nullptr;
  std::unique_ptr<TkxPicture> OwnPicture;
  TkxDXFImageDef* ImageDef = nullptr;
  // A definition made by ApplyProperty belongs to the image.
  std::unique_ptr<TkxDXFImageDef> OwnImageDef;
  int32_t TransparentColor = 0xFFFFFF;
  std::unique_ptr<TkxRasterGraphic> Reduced;
  int32_t ReductionFactor = 0;
  std::shared_ptr<const platform::Image> DrawImage;
};

}  // namespace kv::cad
