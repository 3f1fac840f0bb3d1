#pragma once
// The CAD image: the picture through which the program holds one foreign
// CAD drawing. It owns (or shares) one drawing database and keeps the view
// state with which the database is drawn: the current layout, the extents
// with the border around them, the picture size in pixels, the view matrix,
// colours and switches of the renderer.
//
// Every format has its image class, derived from TkxCADImage (through
// TkxImageWithHandles or TkxVectorImage). Its LoadFromStream follows one
// protocol:
//   1. TkxCADImage::LoadFromStream (the base step);
//   2. a TkxLoadingImageScope names the image, the reader fills Converter();
//   3. ApplyConverterView(Converter());
//   4. RefreshCurrentLayout().
//
// Creation: a class that overrides CreateConverter or GetConverterParams
// calls RecreateConverter() in its constructor (the base constructor can
// only reach the base versions). CreateCADImage<T>() and TkxCADImageClass
// stand for "create through a class reference".

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <optional>

#include "cad/entities/base/kxdefs.h"
#include "cad/image/kxgraphic.h"
#include "platform/region.h"

namespace kv::platform {
class Metafile;
}

namespace kv::cad {

class TkxDXFConverter;
class TkxDXFLayout;
class TkxDXFEntity;
class TkxLines;
class TkxDXFInsert;
class TkxRenderer;
class TkxRasterGraphic;
struct TkxConverterParams;

// Border kinds: a fixed margin in drawing units, or one relative to the box.
enum : uint8_t { bkAbsolute = 0, bkRelative = 1 };

// View codes of GetExtentsForView.
enum : int32_t { vcXZ = 1, vcYZ = 2 };

class TkxCADImage : public TkxGraphic {
 public:
  TkxCADImage();
  ~TkxCADImage() override;

  std::string GetClassName() const override { return "TkxCADImage"; }

  // ---- the picture ----
  // From another CAD image: share its database and copy its view settings;
  // any other source raises EkxGraphicAssignError.
  void Assign(const TkxGraphic& Source) override;
  // Draws the current layout so that the extents fill R (nothing without a
  // current layout).
  void Draw(platform::Canvas& Canvas, const platform::Rect& R) override;
  bool GetEmpty() const override { return false; }
  int32_t GetWidth() const override;
  int32_t GetHeight() const override;
  void SetWidth(int32_t) override {}
  void SetHeight(int32_t) override {}
  // The 216-colour palette (0x00BBGGRR values).
  const std::array<uint32_t, 216>& GetPalette() const;

  // ---- loading and saving ----
  // Loads the file with the file's folder as the current directory; the
  // previous directory is restored afterwards and, on failure, the
  // database's source bytes are released before the error is passed on.
  void LoadFromFile(const std::string& FileName) override;
  // The base step of every format's LoadFromStream: changes nothing.
  void LoadFromStream(std::istream& Stream) override;
  // The bytes of the file as it was read, when the database still holds
  // them; nothing otherwise.
  void SaveToStream(std::ostream& Stream) const override;
  // Copies the database's view matrix into the model layout and takes the
  // extents again.
  void ApplyConverterView(TkxDXFConverter* AConverter);
  // Finishes the loaded entities and selects the current layout again
  // (layout 0 when none is current).
  void RefreshCurrentLayout();
  void CheckActiveViewHeight();
  void SetConverterOwnsSource(bool Flag);
  // The same: false releases the file's bytes.
  void ReleaseSource(bool Flag) { SetConverterOwnsSource(Flag); }

  // ---- layouts and view ----
  int32_t GetLayoutsCount() const;
  TkxDXFLayout* LayoutAt(int32_t Index) const;
  void SelectLayout(TkxDXFLayout* Layout);
  TkxDXFLayout* GetCurrentLayout() const { return CurrentLayout; }
  void SetKeepSize(bool Flag);
  bool GetKeepSize() const { return KeepSize; }
  void SetStretch(bool Flag);
  bool GetStretch() const { return Stretch; }
  void SetBackgroundColor(int32_t Color);
  int32_t GetBackgroundColor() const { return BackgroundColor; }
  int32_t GetBackgroundGray() const { return BackgroundGray; }
  void SetDefaultColor(int32_t Color);
  int32_t GetDefaultColor() const { return DefaultColor; }
  void SetLineWeightsShown(bool Flag);
  bool GetLineWeightsShown() const { return LineWeightsShown; }
  void SetBorderSize(double Value) { BorderSize = Value; }
  double GetBorderSize() const { return BorderSize; }
  void SetBorderType(uint8_t Value) { BorderType = Value; }
  uint8_t GetBorderType() const { return BorderType; }

  // Extents in drawing units (Y up, border included).
  const TFRect& GetExtentsBox() const { return ExtentsBox; }
  double GetExtLeft() const { return ExtLeft; }
  double GetExtRight() const { return ExtRight; }
  double GetExtTop() const { return ExtTop; }
  double GetExtBottom() const { return ExtBottom; }
  double GetExtZ1() const { return ExtZ1; }
  double GetExtZ2() const { return ExtZ2; }
  const TFPoint& GetCenter() const { return Center; }
  const TFPoint& GetViewCenter() const { return ViewCenter; }
  double GetPixelFactor() const { return PixelFactor; }
  const TFMatrix& GetViewMatrix() const { return ViewMatrix; }
  void SetViewMatrix(const TFMatrix& M) { ViewMatrix = M; }
  // Stores the pictures of raster images placed at a quarter turn already
  // turned (kxiterator.cpp).
  void RotateImages();

  // ---- database ----
  TkxDXFConverter* Converter() const { return FConverter; }
  const std::string& GetFileName() const { return FileName; }
  const std::string& GetComment() const { return Comment; }
  void SetComment(const std::string& Value) { Comment = Value; }
  bool IsLoading() const { return Loading; }
  int32_t GetUpdateCount() const { return UpdateCount; }
  uint8_t ImageQuality = 1;
  bool ProgressEnabled = true;
  std::string ProgressText;
  // Asked by Draw about four times a second (by ImageTickCount) with the
  // per cent of the expanded entities drawn; true ends the drawing with
  // TkxDrawingStopped. Empty: a drawing runs to its end.
  std::function<bool(uint8_t Percent)> DrawStopPoll;
  // Bytes a metafile recorded by Draw may hold, looked at as often as
  // DrawStopPoll; past them the drawing ends with TkxDrawingTooLarge.
  // 0: no limit.
  size_t MetafileByteLimit = 0;
  // Told by DoViewChanged.
  std::function<void(TkxCADImage& Sender)> OnViewChanged;
  // The paper switches of the renderer (InitDrawOptions sets them).
  bool PaperShown = true;
  bool PaperOutlineShown = true;
  bool PaperInModelShown = false;
  // Without it Draw fills the target rectangle with the background first.
  bool Transparent = false;

  // ---- virtual operations ----
  virtual void ApplyEntityPenWidth(TkxDXFEntity* Entity);
  // A database built from GetConverterParams; the caller owns it.
  virtual TkxDXFConverter* CreateConverter();
  // Draws one entity while Draw walks the layout; for block-like entities a
  // non-zero result enters their children.
  virtual int32_t DrawEntity(TkxDXFEntity* Entity);
  // Called after an entity's children; 0.
  virtual int32_t DrawEntityEnd(TkxDXFEntity* Entity);
  // Per cent = done * 100 / total, passed to Progress.
  virtual void DoProgress(TkxProgressStage Stage, int64_t Done, int64_t Total);
  // Draws a raster image entity: its picture clipped by its clip boundary,
  // then its frame (when the drawing shows image frames).
  virtual void DrawRasterImage(TkxDXFEntity* Entity);
  // Stretches one picture (or its reduced copy) into Dest, device pixels,
  // with the picture's raster operation; a monochrome picture on a black
  // background is inverted there. Format images may draw small pictures
  // their own way.
  virtual void DrawRasterGraphic(TkxDXFEntity* Entity, const TkxRasterGraphic& Graphic, const platform::Rect& Dest);
  // The current layout's box, the X (code 1) or Y (code 2) range exchanged
  // with the Z range.
  virtual TFRect GetExtentsForView(int32_t ViewCode) const;
  virtual bool IsDWGOrDXF() const { return false; }
  virtual bool IsTextMirrored(TkxDXFEntity* Text) const;
  virtual void GetConverterParams(TkxConverterParams& Params) const;
  virtual int32_t GetIsMetric();
  // 1 alternate, 2 winding.
  virtual int32_t GetPolyFillMode() const { return 1; }
  virtual void ScaleLineWeight(double& Weight) const;
  virtual double GetLineWeightFactor() const;
  virtual void UpdatePlotSettings(bool OnlyMissing) { (void)OnlyMissing; }
  virtual void SetExtents(const TFRect& Box);
  virtual void SetIsMetric(int32_t Value) { IsMetric = Value; }
  // Region (device pixels) intersected with the canvas's clip becomes the
  // clip; the previous clip comes back unless DiscardPrevious (none when the
  // canvas had none).
  virtual std::optional<platform::Region> SetClipRegion(TkxDXFEntity* Entity, const platform::Region& Region,
                                                        bool DiscardPrevious);
  virtual TFPoint PointToDrawing(const TFPoint& P) const { return P; }
  // The colour an entity is drawn with through Insert (null at layout level).
  virtual int32_t GetEntityColor(TkxDXFEntity* Entity, TkxDXFInsert* Insert) const;
  virtual TFPoint PointFromDrawing(const TFPoint& P) const { return P; }
  // 0 no database, 1 inches, 2 millimetres.
  virtual int32_t GetUnits() const;
  virtual void InitDrawOptions();
  virtual void StopLoading();

  // ---- raster images and OLE frames (while Draw runs) ----
  void DrawImageEntity(TkxDXFEntity* Entity);
  void DrawPicture(TkxDXFEntity* Entity);
  void DrawOleFrame(TkxDXFEntity* Entity);
  // The stretch mode of the canvas being drawn on (platform::StretchMode
  // values); 0 outside Draw.
  void SetStretchMode(int32_t Mode);
  int32_t GetStretchMode() const;

  // ---- metafiles ----
  // Draws the current layout into a new metafile whose frame is Width x
  // Height hundredths of a millimetre (both cut to the largest picture the
  // reference device can draw, keeping their proportion). Raises what Draw
  // raises; the image is left as it was.
  platform::Metafile RenderToMetafile(int32_t Width, int32_t Height);

  // ---- update counting ----
  void DoBeginUpdate();
  // At 0 the extents are taken again from the current layout.
  void DoEndUpdate();
  void DoViewChanged();

 protected:
  // Replaces the database by a new one from the class's CreateConverter.
  void RecreateConverter();
  void Progress(TkxProgressStage Stage, uint8_t Percent, const std::string& Message) override;
  // Takes the extents again from the current layout's box.
  void TakeLayoutBox();
  void RecomputeSize();

  // The drawing state the renderer works with.
  TFMatrix ViewMatrix = IdentityMatrix;
  TFMatrix SavedViewMatrix = IdentityMatrix;
  double ViewXScale = 1.0;
  double ViewYScale = 1.0;
  double ViewRotation = 0.0;
  double MillimetersPerPixel = 0.0;
  // The smooth painter (kxfillpaint.h) stands in for the window system's
  // GDI+: fills carry their transparency and gradients their kinds.
  bool GdiPlusAvailable = true;
  // Set while the target canvas records a metafile.
  bool RenderingToMetafile = false;
  // The drawing state of a running Draw; null between draws.
  TkxRenderer* Renderer = nullptr;
  friend class TkxRenderer;

 private:
  void adoptConverter(TkxDXFConverter* C);
  void releaseConverter();
  void linkProgress();
  void reportReading(TkxProgressStage Stage);
  // Draw's poll after Drawn of Total entities; throws TkxDrawingStopped.
  void pollDrawing(int64_t Drawn, int64_t Total, uint32_t& LastSlice);

  TkxDXFConverter* FConverter = nullptr;
  TkxDXFLayout* CurrentLayout = nullptr;
  std::string FileName;
  std::string Comment;
  double ExtLeft = 0, ExtRight = 0, ExtTop = 0, ExtBottom = 0, ExtZ1 = 0, ExtZ2 = 0;
  TFRect ExtentsBox{0, 0, 0, 0, 0, 0};
  TFPoint Center{0, 0, 0};
  TFPoint ViewCenter{0, 0, 0};
  double BorderSize = 0.125;
  uint8_t BorderType = bkRelative;
  bool KeepSize = false;
  bool Stretch = true;
  double PixelFactor = 1.0;
  int32_t BackgroundColor = 0xFFFFFF;
  int32_t BackgroundGray = 0xFFFFFF;
  int32_t DefaultColor = 0;
  bool LineWeightsShown = true;
  uint32_t LastProgressTick = 0xFFFFFFFF;
  int32_t UpdateCount = 0;
  bool Loading = false;
  int32_t IsMetric = -1;
  // The database's progress callbacks reach this image through it; it goes
  // with the image, so a shared database never calls a destroyed image.
  std::shared_ptr<TkxCADImage*> Self;
};

// Drawings whose objects carry handles (the DWG and DXF images).
class TkxImageWithHandles : public TkxCADImage {
 public:
  TkxImageWithHandles();
  std::string GetClassName() const override { return "TkxImageWithHandles"; }
  void GetConverterParams(TkxConverterParams& Params) const override;
};

// Plot and vector formats.
class TkxVectorImage : public TkxCADImage {
 public:
  TkxVectorImage();
  std::string GetClassName() const override { return "TkxVectorImage"; }
  void ScaleLineWeight(double& Weight) const override { (void)Weight; }
  double GetLineWeightFactor() const override { return 1.0; }
  // Each layout's plot settings (only those without a paper size when
  // OnlyMissing) are filled from the layout's box.
  void UpdatePlotSettings(bool OnlyMissing) override;
  void InitDrawOptions() override;
};

// "Create through a class reference".
using TkxCADImageClass = std::unique_ptr<TkxCADImage> (*)();
template <class T>
std::unique_ptr<TkxCADImage> CreateCADImage() {
  return std::make_unique<T>();
}

// The image a reader on this thread is filling; null outside a load.
TkxCADImage* ImageBeingLoaded();
// Names the image being loaded for its lifetime (also when the read throws).
class TkxLoadingImageScope {
 public:
  explicit TkxLoadingImageScope(TkxCADImage* Image);
  ~TkxLoadingImageScope();
  TkxLoadingImageScope(const TkxLoadingImageScope&) = delete;
  TkxLoadingImageScope& operator=(const TkxLoadingImageScope&) = delete;

 private:
  TkxCADImage* Previous;
};

// The line pattern of entities without one (a solid line).
const TkxLines& DefaultLinePattern();
// Lets the window process pending messages and show how far the drawing of
// a metafile picture (TkxMetafilePicture) has come, in per cent; true when
// the user asked to stop it (Esc). Empty: nothing to do, nothing stops.
inline std::function<bool(uint8_t Percent)> ImageProcessMessages;
// Thrown out of Draw when the drawing's poll (DrawStopPoll) says stop.
struct TkxDrawingStopped {};
// Thrown out of Draw when the metafile recorded passes MetafileByteLimit.
struct TkxDrawingTooLarge {};
// Milliseconds of a monotonic clock; replaceable for the progress slices.
inline std::function<uint32_t()> ImageTickCount;
// Program-wide factor of line weights.
inline double ImageLineWeightFactor = 1.0;
// Sends rotated, mirrored and transparent raster images through the
// parallelogram drawing of the canvas; off: only axis-parallel pictures are
// stretched, the others show their outline.
inline bool ImageRasterParallelogram = true;

}  // namespace kv::cad
