// Bitmap and PNG bytes as a drawing or a clipboard brings them, read into the
// CAD side's raster picture. A picture that loads must survive a quarter
// turn and come back unchanged from the BMP file it writes; damaged bytes
// must be refused with an error, never a crash.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#include "cad/image/kxbitmap.h"
#include "cad/image/kxgraphicconv.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TkxRasterBitmap plain;
  try {
    std::istringstream in(bytes);
    plain.LoadFromStream(in);
  } catch (const EkxGraphicFileError&) {
    return 0;
  }
  // Large pictures only cost time here.
  if (int64_t(plain.GetWidth()) * plain.GetHeight() > (int64_t(1) << 20)) return 0;
  TkxBitmap b;
  b.Assign(plain);
  pruefe(b.GetWidth() == std::min(plain.GetWidth(), 65535));
  const int32_t angle = size > 0 ? int32_t(data[size - 1]) * 90 - 180 : 90;
  b.Rotate(angle);
  b.Rotate(-angle);
  pruefe(b.ToImage() == plain.Pixels || plain.GetWidth() > 65535 || plain.GetHeight() > 65535);
  std::ostringstream out;
  b.SaveToStream(out);
  TkxBitmap back;
  std::istringstream again(out.str());
  back.LoadFromStream(again);
  pruefe(back.ToImage() == b.ToImage());
  return 0;
}
