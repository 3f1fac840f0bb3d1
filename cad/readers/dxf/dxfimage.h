#pragma once
// The picture class of DXF files (text and binary): a CAD image whose
// database the DXF reader fills.

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "cad/image/kximage.h"

namespace kv::cad {

// The file extension and description the program lists DXF files under.
inline constexpr std::string_view DXFFileExtension = "dxf";
inline constexpr std::string_view DXFFileDescription = "AutoCAD DXF";
// The clipboard format name of DXF pictures.
inline constexpr std::string_view DXFClipboardFormatName = "Brennwald DXF Image";
// The number the clipboard gives that name; 0 until a clipboard registers it.
inline uint16_t DXFClipboardFormat = 0;

class TkxCADdxfImage : public TkxImageWithHandles {
 public:
  TkxCADdxfImage();
  std::string GetClassName() const override { return "TkxCADdxfImage"; }
  bool IsDWGOrDXF() const override { return true; }
  // Reads the DXF file from the stream's position to its end. A damaged file
  // raises EDxfReadError; what was read before the damage stays loaded.
  void LoadFromStream(std::istream& Stream) override;
  // DXF text as the clipboard holds it; whoever reads the clipboard hands
  // its text over here. Empty text raises EkxGraphicFileError
  // "Invalid DXF data".
  void LoadFromClipboardText(std::string_view Text);

  uint16_t ClipboardFormat = 0;
};

}  // namespace kv::cad
