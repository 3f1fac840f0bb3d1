// Bitmaps of recorded pictures on the document device: a device-independent
// bitmap of a metafile record becomes an image object of the document and is
// placed over its destination rectangle in the picture's own units.
#include <cmath>
#include <cstdint>

#include "pdf/device/dokumentgeraet.h"
#include "platform/metafileplayer.h"

namespace kv::pdf {

namespace {

uint32_t dibLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

int32_t TKPPDFDevice::WriteDIBImage(bool FirstColorNotBlack, int32_t XSrc, float X, float Y, float W, float H,
                                    int32_t YSrc, int32_t WidthSrc, int32_t HeightSrc, int32_t Crop,
                                    const uint8_t* Bits, const uint8_t* BitmapInfo, const uint8_t* ColorTable,
                                    int32_t Rop, int32_t Flags) {
    if (!Bits || !BitmapInfo || !DocumentOpen) return 0;
    // an image named before (escapes 512 and 522) is drawn again without its bits
    if (const int32_t alt = ImageByName(Images.PresetName); alt > 0) {
        Images.PresetName.clear();
        return DrawDIBImage(alt, X, Y, W, H, Flags);
    }
    // sizes of the header's colour table and rows (the walk has checked that they lie in the record)
    const int32_t w = int32_t(dibLe32(BitmapInfo + 4)), h = int32_t(dibLe32(BitmapInfo + 8));
    const uint32_t bpp = uint32_t(BitmapInfo[14]) | uint32_t(BitmapInfo[15]) << 8;
    const uint32_t compression = dibLe32(BitmapInfo + 16), used = dibLe32(BitmapInfo + 32);
    if (w <= 0 || h == 0 || h == INT32_MIN || bpp == 0 || bpp > 32) return 0;
    const uint64_t colours = used ? used : (bpp <= 8 ? (uint64_t(1) << bpp) : 0);
    const uint64_t infoSize = 40 + 4 * colours + (compression == 3 ? 12 : 0);
    const uint64_t bitsSize = ((uint64_t(w) * bpp + 31) / 32) * 4 * uint64_t(std::llabs(int64_t(h)));
    // a bitmap beyond these limits is left out (a hostile record could ask for gigabytes)
    if (infoSize > 1024 || w > 100000 || std::llabs(int64_t(h)) > 100000) return 0;
    platform::Image bild;
    bool topDown = false;
    if (!platform::dibZuBild(BitmapInfo, size_t(infoSize), Bits, size_t(bitsSize), bild, &topDown)) {
        ReportMessage(kpMsgInvalidBitmap, "");
        return 0;
    }
    // the source rectangle, when it is a part of the bitmap
    if (Crop && WidthSrc > 0 && HeightSrc > 0 && (WidthSrc < bild.width() || HeightSrc < bild.height()) &&
        XSrc >= 0 && YSrc >= 0 && int64_t(XSrc) + WidthSrc <= bild.width() &&
        int64_t(YSrc) + HeightSrc <= bild.height()) {
        // rows of a bottom-up bitmap are counted from the bottom
        const int32_t top = topDown ? YSrc : bild.height() - YSrc - HeightSrc;
        platform::Image teil(WidthSrc, HeightSrc);
        for (int32_t y = 0; y < HeightSrc; ++y)
            for (int32_t x = 0; x < WidthSrc; ++x) teil.setPixel(x, y, bild.pixel(XSrc + x, top + y));
        bild = std::move(teil);
    }
    const auto alteFarbe = Images.TransparentColor;
    if (TransparentBitmap) Images.TransparentColor = 0xFFFFFF;
    else if (TransparentBlit) Images.TransparentColor = platform::colorToRGB(TransparentColor) & 0xFFFFFF;
    // a constant alpha of the blend (its third byte), or the transparency of escape 2004
    int32_t alpha = TransparencyAlpha;
    if ((Flags & 8) && !HasModeEx(kpProhibitStretchDIBitsWithMask)) {
        const int32_t a = int32_t((uint32_t(Rop) >> 16) & 0xFF);
        if (a > 0 && a < 254) alpha = a;
    }
    if (alpha >= 0) Images.SetFillAlpha(alpha);
    const int32_t n = Images.RegisterBitmap(&bild, false);
    Images.TransparentColor = alteFarbe;
    // a soft mask not taken (the image was there already) does not pass to the next image
    Images.CurrentSoftMask = nullptr;
    Images.Alpha = -1;
    AliasPresetName(n);
    return DrawDIBImage(n, X, Y, W, H, Flags);
}

int32_t TKPPDFDevice::DrawDIBImage(int32_t n, float X, float Y, float W, float H, int32_t Flags) {
    if (n < 1 || Flags == 6) return n;  // a pattern brush only registers its image
    if (!Images.Image(n)) return 0;
    DrawImageInRect(n, X, Y, W, H);
    return n;
}

}  // namespace kv::pdf
