#pragma once
// A CAD image drawn into a metafile of a requested size in hundredths of a
// millimetre, and a loaded drawing kept for that purpose: what the program's
// picture insertion needs of a foreign CAD file.
//
// The metafile's logical units are the pixels of the platform's fixed
// reference device (platform/metafile.h), which stands in for the screen:
// its millimetres per pixel give the target rectangle the drawing fills and
// the largest side a picture may have (32,765 of its pixels).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cad/image/kximage.h"
#include "platform/metafile.h"

namespace kv::cad {

// The metafile size and target rectangle for a request of Width x Height
// hundredths of a millimetre on a device of MX x MY millimetres per pixel.
struct TkxMetafileTarget {
  int32_t Width = 0;   // hundredths of a millimetre, after the limit
  int32_t Height = 0;
  platform::Rect Pixels;  // (0, 0, width in pixels, height in pixels)
};
// A side above the limit (32,765 device pixels in hundredths of a
// millimetre, rounded) is cut to it, the other side kept in proportion
// (height 0 counts as a square); rounding goes to the nearest, ties to
// even. Negative sides count as 0.
TkxMetafileTarget kxMetafileTarget(int32_t Width, int32_t Height, double MX, double MY);
// Millimetres per pixel of the reference device metafiles are recorded on.
double kxMetafileMillimetersPerPixel();

// The bytes a picture's metafile may hold: a drawing of some twenty million
// lines; the picture is kept whole in the drawing, so more is refused.
inline size_t PictureMetafileLimit = size_t(1) << 30;

// A loaded foreign drawing that is drawn into metafiles.
class TkxMetafilePicture {
 public:
  explicit TkxMetafilePicture(std::unique_ptr<TkxCADImage> AImage);

  // The picture's size in pixels (the image's GetWidth and GetHeight).
  double Width() const;
  double Height() const;
  // The current layout drawn into Result, a metafile of Width x Height
  // hundredths of a millimetre; false (Result untouched) when drawing fails
  // or is stopped. The drawing asks Poll (the per cent drawn; true stops
  // it) about four times a second; without one it asks ImageProcessMessages.
  bool RenderToMetafile(int32_t AWidth, int32_t AHeight, platform::Metafile& Result,
                        std::function<bool(uint8_t Percent)> Poll = {});
  // The last RenderToMetafile was stopped by its poll, or its metafile
  // would have passed PictureMetafileLimit.
  bool Stopped() const { return FStopped; }
  bool TooLarge() const { return FTooLarge; }
  TkxCADImage& Image() { return *FImage; }

 private:
  std::unique_ptr<TkxCADImage> FImage;
  bool FStopped = false;
  bool FTooLarge = false;
};

// Creates an image of the class and loads the file into it; the image
// keeps no copy of the file's bytes. Passes on what loading raises.
std::unique_ptr<TkxMetafilePicture> LoadMetafilePicture(TkxCADImageClass Class, const std::string& FileName);

}  // namespace kv::cad
