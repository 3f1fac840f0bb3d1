// Image XObjects of the document device: bitmaps, raw pixels and
// pre-formatted data become image streams, registered in the document's
// image list (number n = position + 1, resource name "kpt" + n) and placed on
// pages with "q ... cm /name Do Q".
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/objects/ressourcen.h"
#include "pdf/objects/stroeme.h"
#include "platform/image.h"

namespace kv::pdf {

// Format codes of pre-formatted image data.
enum TKPImageFormat : int32_t {
    kpImageJPEGRGB = 2,
    kpImageCCITTG4 = 3,
    kpImageCCITTG3 = 4,
    kpImageCCITTG3_2D = 5,
    kpImageJPEGCMYK = 6,
    kpImageJPEGGray = 7,
    kpImageRawRGB = 8,
    kpImageRawCMYK = 9,
    kpImageRawGray = 10,
};

// One image stream with what de-duplication compares.
class TKPImageStream : public TKPPDFStream {
public:
    explicit TKPImageStream(TKPPDFOutput* owner) : TKPPDFStream(owner) {}
    const char* ClassName() const override { return "TKPImageStream"; }
    std::string ImageName;   // resource name
    std::string DictText;    // dictionary text before /Length (starts with a line feed)
    int32_t Width = 0, Height = 0;
    uint64_t DataSize = 0;
    uint32_t SizeKey = 0;    // width * 65536 + height
    std::array<uint8_t, 16> Digest{};
    bool HasDigest = false;
    TKPImageStream* SoftMask = nullptr;
    // forms
    bool IsForm = false;
    bool ImportedPage = false;               // an imported page of the input file
    int32_t PointWidth = 0, PointHeight = 0;  // size in points, 0 when unknown
    TKPImageStream* Next = nullptr;           // further object drawn together with this one
    void WriteDictionaryKeys() override;
};

// The device's image side. Streams are written as soon as they are
// registered; the list keeps them (without data) for references and sizes.
class TKPImages {
public:
    explicit TKPImages(TKPPDFOutput* owner, ResourceTable* resources = nullptr);
    ~TKPImages();

    TKPPDFOutput* const Owner;
    ResourceTable* Resources;  // the shared resource object, when there is one

    // --- state ---
    std::map<std::string, int32_t> NameToImage;  // upper-cased names
    bool SoftMaskNext = false;                    // next registered image becomes the soft mask
    TKPImageStream* CurrentSoftMask = nullptr;
    int32_t Alpha = -1;                           // alpha of the current soft mask, -1 none
    std::string PresetName;                       // name for the next image (escape)
    bool JPEG = false;
    int32_t JPEGQuality = 25;
    std::optional<uint32_t> TransparentColor;     // 0x00BBGGRR of the drawing state
    bool AllowTransparentBit = false;             // kpAllowTransparentBit
    bool WhiteBrushIsTransparent = false;         // kpWhiteBrushIsTransparent
    bool DontSearchForImageDuplicates = false;    // kpDontSearchForImageDuplicates
    bool PDFA = false;

    // optional image-file loader: (name, stream) -> image number or -1
    std::function<int32_t(const std::string&, std::istream*)> Loader;
    // closes pending text or path output before an image is drawn
    std::function<void()> OnCloseOutput;
    // page thumbnail: filled rectangle (x, y, w, h, colour 0x00BBGGRR)
    std::function<void(double, double, double, double, uint32_t)> OnThumbnailRect;

    // A 24-bit bitmap (nullptr or empty: message 2, -1). With `workers` > 0
    // a deflated bitmap is compressed on a worker thread and written later
    // (the bytes stay the same); at most `workers` such bitmaps wait. With
    // `pieceThreads` > 0 a large bitmap is deflated in pieces on that many
    // threads (see ZCompressParallel: the bytes do not depend on the number);
    // 0 deflates it in one piece.
    // With `palette` a deflated bitmap of at most 256 colours is written as
    // an image of indices into a table of its colours (of 4 bits for up to
    // 16): the same pixels in a third of the bytes or fewer.
    int32_t RegisterBitmap(const platform::Image* bitmap, bool forceLossless, size_t workers = 0,
                           size_t pieceThreads = 0, bool palette = false);
    // A 24-bit picture of width x height pixels made in bands, top first:
    // band(row) gives the bitmap whose first row is the picture's row `row`
    // (its rows past the picture's end are not used); after the last band,
    // band(height) says that no band is needed any more (before the stream
    // is written: the caller may give the bitmap's memory back). The stream is byte
    // for byte the one RegisterBitmap gives for the whole picture with the
    // same `pieceThreads`, `palette` and no workers, but the picture is never
    // held as a whole: the pieces a band completes are deflated before the
    // next band is made (straight from the band's rows), or, as indices
    // and with more than one thread, while the next band is made.
    using BandSource = std::function<const platform::Image*(int32_t row)>;
    int32_t RegisterBands(int32_t width, int32_t height, const BandSource& band, size_t pieceThreads,
                          bool palette = false);
    // The same as a written stream that is not entered in the list (thumbnails).
    std::unique_ptr<TKPImageStream> BitmapStream(const platform::Image* bitmap, bool forceLossless);
    // Raw rows: 24 (RGB) or 8 (grey) bits per pixel.
    int32_t RegisterRaw(const void* data, int32_t bytesPerRow, int32_t width, int32_t height, uint32_t key,
                        int32_t bitsPerPixel);
    // Pre-formatted data; a bitmap supplies width and height.
    int32_t RegisterPreformatted(const platform::Image* bitmap, const void* data, size_t length, int32_t format,
                                 int32_t width, int32_t height);
    int32_t RegisterFile(const std::string& name, std::istream* stream);
    // A stream under its own name (forms, imported pages); the list owns it.
    // The stream is not written here. Returns its number.
    int32_t RegisterNamed(std::unique_ptr<TKPImageStream> stream);
    // Number of the first entry whose name matches case-insensitively, 0 for none.
    int32_t FindByName(const std::string& name) const;
    // The number the next registered entry gets.
    int32_t NextNumber() const { return nextNumber(); }

    bool ImageSize(int32_t n, int32_t& width, int32_t& height) const;
    TKPImageStream* Image(int32_t n) const;
    int32_t Count() const { return static_cast<int32_t>(list_.size()); }

    // Content text placing image n; empty when nothing is drawn.
    // flipped: the drawing state's y axis is flipped; clipPath: current clip path text.
    std::string DrawImage(int32_t n, bool clip, float x, float y, float w, float h, double pageHeight,
                          bool flipped = false, std::string_view clipPath = {});

    void SetFillAlpha(int32_t alpha);

private:
    std::vector<std::unique_ptr<TKPImageStream>> owned_;
    std::vector<TKPImageStream*> list_;  // index n - 1
    std::map<std::string, int32_t> firstByName_;  // upper-cased resource name -> first entry

    // A new image stream of w x h pixels: its dictionary's head in d, with
    // the soft mask set before it, if any.
    std::unique_ptr<TKPImageStream> newStream(int32_t number, int32_t w, int32_t h, std::string& d);
    // Eight bits of RGB, and the transparent colour as a colour key.
    void rgbColours(std::string& d) const;
    std::unique_ptr<TKPImageStream> bitmapToStream(const platform::Image& bitmap, bool forceLossless,
                                                    int32_t number, size_t workers = 0,
                                                    size_t pieceThreads = 0, bool palette = false);
    std::unique_ptr<TKPImageStream> bandsToStream(int32_t width, int32_t height, const BandSource& band,
                                                   int32_t number, size_t pieceThreads, bool palette);
    int32_t enter(std::unique_ptr<TKPImageStream> stream, const std::string& ownName);
    int32_t nextNumber() const;
    std::array<uint8_t, 16> digest(const void* data, size_t size, const uint32_t* key) const;
    int32_t findDuplicate(uint64_t size, uint32_t sizeKey, const std::array<uint8_t, 16>& d, bool compareMask) const;
    std::string takeName(int32_t number);
};

}  // namespace kv::pdf
