#pragma once
// The picture class of SVG drawings and of gzip-compressed SVGZ drawings: a
// CAD image whose database the SVG reader fills.

#include <cstdint>
#include <istream>
#include <optional>
#include <vector>
#include <memory>
#include <string>
#include <string_view>

#include "cad/image/kximage.h"
#include "cad/image/kxmetafile.h"

namespace kv::cad {

inline constexpr std::string_view SVGFileExtension = "svg";
inline constexpr std::string_view SVGZFileExtension = "svgz";
inline constexpr std::string_view SVGFileDescription = "SVG image";
inline constexpr std::string_view SVGClipboardFormatName = "Brennwald SVG Image";
// The number the clipboard gives that name; 0 until a clipboard registers it.
inline uint16_t SVGClipboardFormat = 0;

class TkxSVGImage : public TkxVectorImage {
 public:
  TkxSVGImage();
  std::string GetClassName() const override { return "TkxSVGImage"; }
  std::unique_ptr<TkxGraphic> CreateNew() const override { return std::make_unique<TkxSVGImage>(); }
  TkxDXFConverter* CreateConverter() override;
  // Reads the drawing (SVG, or SVGZ by the gzip signature) from the stream's
  // position to its end. A damaged drawing raises EsvgParsedError or
  // EsvgLoadError with a German message; what was built stays loaded.
  void LoadFromStream(std::istream& Stream) override;
  // Areas are filled by the winding rule.
  int32_t GetPolyFillMode() const override { return 2; }
  void Draw(platform::Canvas& Canvas, const platform::Rect& R) override;
  // Stroke widths are drawing units: they scale with the view and the
  // transforms (unless the stroke does not scale); wide pens take the
  // element's line cap and join.
  void ApplyEntityPenWidth(TkxDXFEntity* Entity) override;
  // A group with clip outlines or a view box draws its content clipped to
  // them; the clip before comes back after the group.
  int32_t DrawEntity(TkxDXFEntity* Entity) override;
  int32_t DrawEntityEnd(TkxDXFEntity* Entity) override;
  // An entity without a colour of its own takes the first colour given up
  // its chain of containers (black when none is); white is drawn in the
  // background colour, black in the default colour.
  int32_t GetEntityColor(TkxDXFEntity* Entity, TkxDXFInsert* Insert) const override;
  // Texts are drawn through the flip of the outermost svg element: a text
  // counts as mirrored when, in the matrix it is drawn with, its X axis
  // points left or its Y axis points up on the device.
  bool IsTextMirrored(TkxDXFEntity* Text) const override;

  uint16_t ClipboardFormat = 0;

 private:
  struct TClipSave {
    TkxDXFEntity* Group = nullptr;
    std::optional<platform::Region> Previous;
  };
  std::vector<TClipSave> ClipStack;
};

// Enters the picture class for "svg" and "svgz" and the clipboard format.
// Done once when the program starts; may be called again.
void RegisterSVGImage();
void UnregisterSVGImage();

// Loads the SVG or SVGZ file into an SVG image drawn as a metafile; passes
// on what loading raises.
std::unique_ptr<TkxMetafilePicture> LoadSVGPicture(const std::string& FileName);

}  // namespace kv::cad
