// Picture files as a drawing's image definitions name them, in any state of
// damage: the first byte picks the file kind, the rest are the file. A
// picture that loads must agree with its pixels, and the image entity must
// turn, reduce, tile and cache it without fault.
#include <cstdint>

#include "cad/entities/kinds/kxrasterimage.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  if (size < 1) return 0;
  TkxPicture picture;
  const bool geladen = picture.LoadFromBytes(data + 1, size - 1, uint8_t(data[0] % 10));
  pruefe(geladen == picture.HasGraphic());
  if (!geladen) return 0;
  const TkxRasterGraphic* g = picture.GetGraphic();
  pruefe(g->GetPixels() && g->GetPixels()->width() == g->Width && g->GetPixels()->height() == g->Height);
  TkxDXFImageEnt bild;
  bild.Size = {double(g->Width), double(g->Height), 1};
  bild.AddClipPoint(-0.5, -0.5);
  bild.AddClipPoint(g->Width - 0.5, g->Height - 0.5);
  bild.SetGraphic(*g);
  pruefe(bild.GetTileCount() >= 1);
  pruefe(bild.RotateBy90(nullptr, 90));
  pruefe(bild.GetPicture()->GetWidth() == g->Height);
  bild.PrepareReducedBitmap(4);
  auto cache = bild.GetGDIPlusImage();
  pruefe(cache && cache->width() == g->Height);
  return 0;
}
