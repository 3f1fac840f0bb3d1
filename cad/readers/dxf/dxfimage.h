#pragma once
// The picture class of DXF files (text and binary): a CAD image whose
// database the DXF reader fills.

#include <cstdint>
#include <istream>
#include <memory>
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
  std::unique_ptr<TkxGraphic> CreateNew() const override { return std::make_unique<TkxCADdxfImage>(); }
  bool IsDWGOrDXF() const override { return true; }
  // Reads the DXF file from the stream's position to its end. A damaged file
  // raises EDxfReadError; what was read before the damage stays loaded.
  void LoadFromStream(std::istream& Stream) override;
  // DXF text as the clipboard holds it; whoever reads the clipboard hands
  // its text over here. Empty text raises EkxGraphicFileError
  // "Invalid DXF data".
  void LoadFromClipboardText(std::string_view Text);
  // The DXF text the clipboard holds under the picture's format; raises
  // EkxGraphicFileError "Invalid DXF data" when the format is not the
  // picture's or the clipboard holds none.
  void LoadFromClipboardFormat() override;
  // Places the bytes the picture was loaded from on the clipboard under its
  // format; nothing when the database no longer holds them.
  void SaveToClipboardFormat() const override;

  uint16_t ClipboardFormat = 0;
};

// Enters the DXF picture in the picture registry (extension "dxf", "AutoCAD
// DXF"), registers its clipboard format and lets external references to
// DXF files load through the DXF reader. Done once; the unit does it when
// the program starts, the program may call it again.
void RegisterCADdxfImage();
void UnregisterCADdxfImage();
// The reader of external references to DXF files (a path ending in ".dxf");
// any other file goes to the reader that was there before.
bool ReadDXFXrefDrawing(const std::string& Path, TkxDXFConverter& Drawing);

}  // namespace kv::cad
