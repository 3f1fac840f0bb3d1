#pragma once
// The picture class of Computer Graphics Metafiles (binary and clear-text
// encoding): every picture of the file becomes a layout whose block holds
// the picture's insert; the insert carries the VDC extent as its clip box
// and the metric scale, and its block holds the background and everything
// the picture draws.

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cad/image/kximage.h"

namespace kv::cad {

inline constexpr std::string_view CGMFileExtension = "cgm";
inline constexpr std::string_view CGMFileDescription = "CGM image";
inline constexpr std::string_view CGMClipboardFormatName = "Brennwald CGM Image";
inline uint16_t CGMClipboardFormat = 0;
// The cells of all cell and tile arrays of one file together (each cell
// becomes a pixel of four bytes): arrays beyond it are left out and the
// load report says so. Tests lower it.
inline int64_t CGMMaxFileCells = int64_t(1) << 24;

// Character sets of a metafile: designation and code page (0 unknown).
using TkxCGMCharacterSets = std::vector<std::pair<std::string, int32_t>>;

class TkxCGMImage : public TkxVectorImage {
 public:
  TkxCGMImage();
  std::string GetClassName() const override { return "TkxCGMImage"; }
  std::unique_ptr<TkxGraphic> CreateNew() const override { return std::make_unique<TkxCGMImage>(); }
  // Reads the whole file; damaged content ends the read and keeps what was
  // built, nothing is raised for it.
  void LoadFromStream(std::istream& Stream) override;
  void StopLoading() override;
  // Pens wider than a pixel take the entity's line cap and join, with a
  // mitre limit of 10.
  void ApplyEntityPenWidth(TkxDXFEntity* Entity) override;
  // Small colour pictures (at most 32 x 32, such as cell arrays) are
  // stretched colour on colour, so their cells keep sharp edges.
  void DrawRasterGraphic(TkxDXFEntity* Entity, const TkxRasterGraphic& Graphic, const platform::Rect& Dest) override;

  uint16_t ClipboardFormat = 0;
  // Set by StopLoading; the read ends before the next element.
  bool StopFlag = false;
  // The character-set list of the last load.
  TkxCGMCharacterSets CharacterSets;
};

// Reads metafile bytes into a drawing database (its tables made).
void LoadCGMFromBytes(TkxDXFConverter& Converter, std::string Bytes, const bool* Stop = nullptr,
                      TkxCGMCharacterSets* CharacterSets = nullptr);

void RegisterCGMImage();
void UnregisterCGMImage();

}  // namespace kv::cad
