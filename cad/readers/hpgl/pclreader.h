#pragma once
// The PCL companion of the plot-file reader: escape sequences switch between
// PCL and HP-GL/2, PJL lines go back to the plot-file reader, and raster
// rows (PCL and RTL) are collected, decompressed and turned into one raster
// picture per raster block. Everything else of PCL (fonts, text, macros,
// cursor moves by rows and columns) is skipped.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "cad/entities/base/kxdefs.h"

namespace kv::cad {

class TkxHPGLReader;

// Rows longer than this are cut.
inline constexpr std::size_t PCLMaxRowBytes = 32768;
// The raster of one block never holds more bytes than this; rows beyond it
// are dropped, so that lying counts cannot claim unbounded memory.
inline constexpr std::size_t PCLMaxRasterBytes = std::size_t(128) << 20;
inline constexpr std::size_t PCLMaxRows = 65535;
// The pixels of all raster pictures of one file together (each becomes a
// picture of four bytes a pixel): rows beyond it are dropped and the load
// report says so. Tests lower it.
inline std::size_t PCLMaxFilePixels = std::size_t(1) << 25;
// A raster picture is never wider or higher than the larger of the page and
// an A0 sheet at the raster's resolution (a printer cuts it there too).
inline constexpr double PCLLargestSheetMm = 1189;

// Decodes one row of raster data by its compression mode into Out (which
// holds the seed row, the previous row, for the delta modes). Modes 4 and 5
// make several rows and are handled by the reader; other modes give false.
bool PCLDecodeRow(int32_t Mode, const uint8_t* Data, std::size_t Size, std::vector<uint8_t>& Out);

class TpclReader {
 public:
  explicit TpclReader(TkxHPGLReader& Owner);
  ~TpclReader();

  // After an ESC byte of the plot file.
  void Escape();
  // Turns the collected rows into a raster picture; nothing without rows.
  void MakePicture();

  int32_t RasterOp = 252;
  int32_t Compression = 0;
  int32_t RasterWidth = 0, RasterHeight = 0;
  uint8_t PixelEncoding = 1, BitsPerIndex = 1;
  // Entries as 0x00BBGGRR.
  std::array<int32_t, 256> Palette{};
  int32_t PaletteCount = 2;
  double CursorX = 0, CursorY = 0;
  int32_t StartMode = 0;
  int32_t DestWidth = 0, DestHeight = 0;

  // The rows collected (null: a blank row).
  const std::vector<std::unique_ptr<std::vector<uint8_t>>>& Rows() const { return RowList; }

 private:
  struct SavedState;
  void percent();
  void parameterized(uint8_t Family);
  void action(uint8_t Family, uint8_t Group, uint8_t Letter, int64_t IntValue, double Value, bool Signed);
  void rasterData(std::size_t N, bool EndsRow);
  // False when the raster is full and the row was dropped.
  bool appendRow(std::vector<uint8_t> Row);
  void appendBlank(std::size_t Count);
  const std::vector<uint8_t>* seedRow() const;
  void simpleColour(int32_t V);
  void configureImageData(std::size_t N);
  int32_t planes() const;

  TkxHPGLReader& R;
  std::vector<std::unique_ptr<std::vector<uint8_t>>> RowList;
  std::size_t Widest = 0;
  std::size_t TotalBytes = 0;
  // Pixels of the pictures made so far in this file.
  std::size_t PixelsMade = 0;
  bool CutNoted = false;
  int32_t PlaneInRow = 0;
  std::array<uint8_t, 3> Defining{};
  bool InEscape = false;
  bool CursorKept = false;
  std::vector<SavedState> Stack;
};

}  // namespace kv::cad
