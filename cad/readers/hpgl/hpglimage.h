#pragma once
// The picture class of plot files (HP-GL/2, PCL and RTL, also wrapped in PJL
// and spooler headers, inside ZIP archives or gzip files, or as UTF-16
// text) and its drawing database, which starts with the 17 plotter line
// types and the text style of labels.

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "cad/entities/model/kxconverter.h"
#include "cad/image/kximage.h"

namespace kv::cad {

class TkxHPGLReader;

// The file extensions plot files are listed under, in their order.
inline constexpr std::array<std::string_view, 18> HPGLFileExtensions = {
    "pcl", "plt", "hgl", "hg", "hpg", "plo", "hp", "hpp", "hp1", "hp2", "hp3", "hpgl", "hpgl2", "gl", "gl2", "prn",
    "spl", "rtl"};
inline constexpr std::string_view HPGLFileDescription = "HPGL/2 image";
inline constexpr std::string_view HPGLClipboardFormatName = "Brennwald HPGL Image";
inline uint16_t HPGLClipboardFormat = 0;

// Whether the extension (without its dot, any case) is one of a plot file.
bool IsHPGLFileExtension(std::string_view Extension);

class TkxHPGLConverter : public TkxDXFConverter {
  KX_CLASS_DECL(TkxHPGLConverter)
  TkxHPGLConverter();
  // The read ends at the next byte test.
  void StopLoading() override;

  // The line types of LT -8 to 8.
  std::array<TkxDXFLineType*, 17> PlotLineTypes{};
  // The reader loading into the database, while it reads.
  TkxHPGLReader* Reader = nullptr;
};

class TkxHPGLImage : public TkxVectorImage {
 public:
  TkxHPGLImage();
  std::string GetClassName() const override { return "TkxHPGLImage"; }
  std::unique_ptr<TkxGraphic> CreateNew() const override { return std::make_unique<TkxHPGLImage>(); }
  void Assign(const TkxGraphic& Source) override;
  // Reads the plot file from the stream's position to its end.
  void LoadFromStream(std::istream& Stream) override;
  TkxDXFConverter* CreateConverter() override;
  void SetExtents(const TFRect& Box) override;
  TFPoint PointToDrawing(const TFPoint& P) const override;
  TFPoint PointFromDrawing(const TFPoint& P) const override;
  int32_t GetUnits() const override { return 2; }
  void InitDrawOptions() override;
  void StopLoading() override;
  // Plot pen widths follow the view's scale: the weight times the length
  // of the view's Y axis and the device's millimetres per pixel, unlimited.
  void ScaleLineWeight(double& Weight) const override;

  TFPoint PlotSize{8128, 10160, 0};
  int32_t PageWidth = 21000;   // hundredths of a millimetre
  int32_t PageHeight = 29200;
  uint16_t ClipboardFormat = 0;
};

// Reads plot-file bytes into a drawing database (the text as the image
// prepares it: ZIP, gzip, UTF-16 and spooler headers undone).
void LoadHPGLFromBytes(TkxHPGLConverter& Converter, std::string Bytes, TFPoint* PlotSize = nullptr);

void RegisterHPGLImage();
void UnregisterHPGLImage();

}  // namespace kv::cad
