/*
 * Records the current layout of a CAD image as a metafile and keeps a loaded image ready for such
 * recordings. LoadMetafilePicture creates and loads the image; the picture's RenderToMetafile
 * lends it a stop poll and a byte limit, then calls the image's own RenderToMetafile, which sizes
 * the target and runs Draw on a recording canvas. Exceptions that end a drawing become a false
 * result there, with flags telling a stop from an oversized recording.
 */
#include "cad/image/kxmetafile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/metafilecanvas.h"

namespace kv::cad {

namespace kxmetafile {

// Nearest integer, ties to even, kept within 32 bits.
int32_t roundEven(double V) {
  // NaN would pass through the clamp, and converting it to an integer is undefined.
  if (!(V == V)) return 0;
  const double lo = std::floor(V), rest = V - lo;
  double r = lo;
  // 2.5 gives 2 and 3.5 gives 4; floor makes this hold below zero too, -2.5 giving -2.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(lo, 2.0) != 0)) r += 1;
  r = std::clamp(r, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max()));
  return int32_t(r);
}

}  // namespace kxmetafile

double kxMetafileMillimetersPerPixel() { return 25.4 / 96.0; }

TkxMetafileTarget kxMetafileTarget(int32_t Width, int32_t Height, double MX, double MY) {
  TkxMetafileTarget t;
  double w = std::max(Width, 0), h = std::max(Height, 0);
  const double aspect = h == 0 ? 1.0 : w / h;
  // In hundredths of a millimetre. At 25.4 / 96 mm per pixel this is 866907, which comes back as
  // 32765 pixels below.
  const double limit = kxmetafile::roundEven(std::min(MX, MY) * 3276500.0);
  if (w > limit || h > limit) {
    // The longer side takes the limit. 2000000 x 1000000 has aspect 2 and becomes 866907 x 433454.
    if (aspect > 1) {
      w = limit;
      h = kxmetafile::roundEven(limit / aspect);
    } else {
      h = limit;
      w = kxmetafile::roundEven(aspect * limit);
    }
  }
  t.Width = int32_t(w);
  t.Height = int32_t(h);
  // MX * 100 is the pixel width in frame units: 21000 / 26.458 gives 794 pixels.
  t.Pixels = platform::Rect{0, 0, MX > 0 ? kxmetafile::roundEven(w / (MX * 100)) : 0,
                            MY > 0 ? kxmetafile::roundEven(h / (MY * 100)) : 0};
  return t;
}

platform::Metafile TkxCADImage::RenderToMetafile(int32_t Width, int32_t Height) {
  const double mm = kxMetafileMillimetersPerPixel();
  const TkxMetafileTarget t = kxMetafileTarget(Width, Height, mm, mm);
  platform::Metafile result;
  {
    platform::MetafileCanvas canvas(result, t.Pixels.right, t.Pixels.bottom);
    canvas.setFrame(platform::Rect{0, 0, t.Width, t.Height});
    // Runs before the canvas is destroyed, also when Draw throws, so the recording is closed and
    // later draws are not taken for metafile ones.
    struct TEnd {
      bool& Flag;
      platform::MetafileCanvas& Canvas;
      ~TEnd() {
        Flag = false;
        Canvas.finish();
      }
    } end{RenderingToMetafile, canvas};
    RenderingToMetafile = true;
    Draw(canvas, t.Pixels);
  }
  return result;
}

// ---- the loaded picture ----

TkxMetafilePicture::TkxMetafilePicture(std::unique_ptr<TkxCADImage> AImage) : FImage(std::move(AImage)) {}

double TkxMetafilePicture::Width() const { return FImage ? FImage->GetWidth() : 0; }

double TkxMetafilePicture::Height() const { return FImage ? FImage->GetHeight() : 0; }

bool TkxMetafilePicture::RenderToMetafile(int32_t AWidth, int32_t AHeight, platform::Metafile& Result,
                                          std::function<bool(uint8_t Percent)> Poll) {
  FStopped = FTooLarge = false;
  if (!FImage) return false;
  // A poll passed by the caller wins over the program-wide one.
  if (!Poll && ImageProcessMessages) Poll = ImageProcessMessages;
  // The poll belongs to this drawing only.
  struct TPoll {
    TkxCADImage& Image;
    // Clears both settings instead of restoring them, so values set on the image beforehand are
    // lost.
    ~TPoll() {
      Image.DrawStopPoll = nullptr;
      Image.MetafileByteLimit = 0;
    }
  } poll{*FImage};
  FImage->DrawStopPoll = std::move(Poll);
  FImage->MetafileByteLimit = PictureMetafileLimit;
  try {
    platform::Metafile m = FImage->RenderToMetafile(AWidth, AHeight);
    // An empty recording fails with both flags false; Result is touched only on success.
    if (m.empty()) return false;
    Result = std::move(m);
    return true;
  } catch (const TkxDrawingStopped&) {
    FStopped = true;
    return false;
  } catch (const TkxDrawingTooLarge&) {
    FTooLarge = true;
    return false;
  } catch (...) {
    return false;
  }
}

std::unique_ptr<TkxMetafilePicture> LoadMetafilePicture(TkxCADImageClass Class, const std::string& FileName) {
  if (!Class) return nullptr;
  std::unique_ptr<TkxCADImage> image = Class();
  if (!image) return nullptr;
  // Load errors pass to the caller, and the unique_ptr frees the image.
  image->LoadFromFile(FileName);
  image->SetConverterOwnsSource(false);
  return std::make_unique<TkxMetafilePicture>(std::move(image));
}

}  // namespace kv::cad
