#pragma once
// Picture helpers of the entity drawing: loading a picture file, the size
// of an OLE object in screen pixels, reduced previews of large raster
// pictures, the clip kind of a raster image, and the gradient test of areas.

#include <cstdint>
#include <memory>
#include <string>

#include "cad/entities/kinds/kxrasterpicture.h"

namespace kv::cad {

class TkxDXFEntity;
class TkxDXFImageEnt;
class TkxOleObject;

// The picture from the path, else from the bare file name in the current
// folder; any failure leaves it empty. True when it holds a graphic.
bool LoadPictureFromFile(TkxPicture& Picture, const std::string& Path);
// The object's extent for the drawing aspect (0.01 mm) in screen pixels;
// false for no object or when it gives none.
bool GetPictureSizeInPixels(const TkxOleObject* Object, uint32_t Aspect, int32_t& Width, int32_t& Height);
// 0.01 mm to screen pixels at that resolution, rounded.
int32_t HimetricToPixels(int32_t Value, int32_t PixelsPerInch);
// The graphic drawn into a new bitmap of 1/4 (Factor 4) or 1/8 (any other
// factor) of its size, both sides scaled down together so that neither
// exceeds 4096; null for an empty graphic.
std::unique_ptr<TkxRasterGraphic> MakeReducedBitmap(const TkxRasterGraphic& Graphic, int32_t Factor);
// 0 with an image definition; else 1 for the request -1; else 2 when the
// frame is turned off the axes; else 1 for the request 1, otherwise 2.
int32_t GetImageClipKind(const TkxDXFImageEnt& Image, int32_t Request);
// A gradient polygon (or area built on one) with a gradient kind set.
bool IsGradientPolygonFlagged(const TkxDXFEntity* Entity);

}  // namespace kv::cad
