/*
 * Independent helpers for drawing pictures, without state shared between calls. Loading and
 * measuring report failure by their result instead of an exception, and the reduction works on a
 * copy, leaving the source graphic as it was.
 */
#include "cad/entities/kinds/kxpictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "cad/entities/base/kxangles.h"
#include "cad/entities/kinds/kxpolypolygon.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "platform/bildschirm.h"

namespace kv::cad {

namespace kxpictures {

bool fileExists(const std::string& Path) {
  // With the error code, an unreadable path counts as missing instead of throwing.
  std::error_code ec;
  return !Path.empty() && std::filesystem::is_regular_file(Path, ec);
}

// Whether the direction from A to B is along an axis.
bool alongAxis(const TFPoint& A, const TFPoint& B) {
  const double a = GetAngleOfVector(A, B, 0, 1e-9, 1, 1);
  return FloatMod(a, 90) == 0;
}

}  // namespace kxpictures

bool LoadPictureFromFile(TkxPicture& Picture, const std::string& Path) {
  std::string path = Path;
  if (!kxpictures::fileExists(path)) {
    const std::size_t p = Path.find_last_of("/\\");
    if (p != std::string::npos) path = Path.substr(p + 1);
  }
  try {
    Picture.LoadFromFile(path);
  } catch (...) {
    // Drops whatever the picture held before, so that a failed load cannot pass for success
    // through an old graphic.
    Picture.SetGraphic(nullptr);
  }
  return Picture.HasGraphic();
}

int32_t HimetricToPixels(int32_t Value, int32_t PixelsPerInch) {
  // 2540 units make one inch: 1000 at 96 pixels per inch is 37.8, giving 38.
  return int32_t(std::llround(double(Value) * double(PixelsPerInch) / 2540.0));
}

bool GetPictureSizeInPixels(const TkxOleObject* Object, uint32_t Aspect, int32_t& Width, int32_t& Height) {
  if (!Object) return false;
  int32_t w = 0, h = 0;
  if (!Object->GetExtent(Aspect, w, h)) return false;
  const platform::ScreenMetrics m = platform::screenMetrics();
  Width = HimetricToPixels(w, m.pixelsPerInchX);
  Height = HimetricToPixels(h, m.pixelsPerInchY);
  return true;
}

std::unique_ptr<TkxRasterGraphic> MakeReducedBitmap(const TkxRasterGraphic& Graphic, int32_t Factor) {
  if (Graphic.Empty()) return nullptr;
  const int32_t f = Factor == 4 ? 4 : 8;
  int32_t w = std::max(Graphic.Width / f, 1), h = std::max(Graphic.Height / f, 1);
  // At factor 8, 80000 x 40000 becomes 10000 x 5000 and then 4096 x 2048. The products are 64-bit
  // so they cannot overflow, and the lower bound of 1 keeps very narrow pictures from vanishing.
  if (const int32_t longer = std::max(w, h); longer > 4096) {
    w = std::max(int32_t(int64_t(w) * 4096 / longer), 1);
    h = std::max(int32_t(int64_t(h) * 4096 / longer), 1);
  }
  return Graphic.Scaled(TkxGraphicKind::Bitmap, w, h, Graphic.PixelFormat);
}

int32_t GetImageClipKind(const TkxDXFImageEnt& Image, int32_t Request) {
  if (Image.GetImageDef()) return 0;
  if (Request == -1) return 1;
  const TFPoint p = Image.GetPoint();
  if (!kxpictures::alongAxis(p, Image.GetUCorner())) return 2;
  // Both edges have to lie along an axis: a level U edge with a slanted V edge still gives 2.
  return kxpictures::alongAxis(p, Image.GetVCorner()) && Request == 1 ? 1 : 2;
}

bool IsGradientPolygonFlagged(const TkxDXFEntity* Entity) {
  auto* g = kx_cast<TkxCADGradientPolygon>(Entity);
  return g && g->GradientType != 0;
}

}  // namespace kv::cad
