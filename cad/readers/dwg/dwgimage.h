#pragma once
// The picture class of DWG drawings and templates: the first six bytes give
// the release, which chooses the reader. Drawings up to R12 load; a release
// whose reader the library does not have raises EdwgError.
// Drawings of R13 to R2013 load through the object reader.

#include <cstdint>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "cad/image/kxbitmap.h"
#include "cad/image/kximage.h"
#include "cad/readers/dwg/dwg12reader.h"
#include "cad/readers/dwg/dwgpreview.h"

namespace kv::cad {

inline constexpr std::string_view DWGClipboardFormatName = "Brennwald DWG Image";
inline uint16_t DWGClipboardFormat = 0;

// What the version identifier of a file says.
enum class TdwgReaderKind : uint8_t {
  UpToR11,   // "AC1001".."AC1004", "AC2.10", "AC2.21", "AC2.22", "AC1006"
  R12,       // "AC1009"
  R13Later,  // "AC1012" to "AC1027"
};

// The release code of the first six bytes; raises EdwgError "Unsupported old
// DWG version ID: "..."" (before R2.10) or "Unsupported new DWG version ID:
// "..."" (2018 and later) for a release no reader serves, "Not a DWG version
// ID: "..."" for bytes that name no release.
uint8_t DwgReleaseOf(std::string_view FirstBytes);
TdwgReaderKind DwgReaderKindOf(uint8_t Release);
// True for the messages of a release no reader serves (newer than R2013).
bool IsUnsupportedNewDwg(const EdwgError& E);
// True for the messages of a release older than the readers serve (before
// R2.10).
bool IsUnsupportedOldDwg(const EdwgError& E);
// True for a drawing encrypted by a password (refused).
bool IsDwgEncrypted(const EdwgError& E);

// Reads a whole DWG file into the converter.
void LoadDwgFromBytes(TkxDXFConverter& Converter, std::span<const uint8_t> File);

class TkxDWGImage : public TkxImageWithHandles {
 public:
  TkxDWGImage();
  ~TkxDWGImage() override;
  std::string GetClassName() const override { return "TkxDWGImage"; }
  std::unique_ptr<TkxGraphic> CreateNew() const override { return std::make_unique<TkxDWGImage>(); }
  bool IsDWGOrDXF() const override { return true; }
  // An empty stream gives an empty picture. In preview-only mode
  // (DwgPreviewOnlyMode) a drawing of R13 and later that holds a preview
  // loads only that picture.
  void LoadFromStream(std::istream& Stream) override;
  // With a preview picture: it is what the image draws and measures.
  void Assign(const TkxGraphic& Source) override;
  void Draw(platform::Canvas& Canvas, const platform::Rect& R) override;
  bool GetEmpty() const override;
  int32_t GetWidth() const override;
  int32_t GetHeight() const override;
  // The preview picture loaded in preview-only mode, or nullptr.
  const TkxBitmap* GetPreview() const { return Preview.get(); }
  uint16_t ClipboardFormat = 0;

 private:
  std::unique_ptr<TkxBitmap> Preview;
};

// Enters "dwg", "dwt" and "gp2" in the picture registry. Done once at start.
void RegisterDWGImage();

}  // namespace kv::cad
