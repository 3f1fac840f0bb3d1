#include "cad/readers/dwg/dwgimage.h"

#include <exception>
#include <iterator>
#include <sstream>
#include <vector>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/image/kxgraphicconv.h"
#include "cad/image/kxpictureformats.h"
#include "cad/readers/dwg/dwg13reader.h"
#include "cad/readers/dwg/dwgbits.h"
#include "platform/grossspeicher.h"
#include "platform/system.h"
#include "platform/zwischenablage.h"

namespace kv::cad {

namespace dwgimage {

std::unique_ptr<TkxGraphic> createDWGImage() { return std::make_unique<TkxDWGImage>(); }

void registerFormats() {
  if (!DWGClipboardFormat)
    DWGClipboardFormat = uint16_t(platform::registerClipboardFormat(std::string(DWGClipboardFormatName)));
  RegisterPictureFormat("dwg", "AutoCAD DWG", &createDWGImage);
  RegisterPictureFormat("dwt", "AutoCAD DWT", &createDWGImage);
  RegisterPictureFormat("gp2", "AutoCAD DWG", &createDWGImage);
  RegisterClipboardPicture(DWGClipboardFormat, &createDWGImage);
}

const bool dwgUnitStarted = [] {
  registerFormats();
  return true;
}();

}  // namespace dwgimage

uint8_t DwgReleaseOf(std::string_view FirstBytes) {
  const std::string id(FirstBytes.substr(0, 6));
  uint8_t v = 0;
  const int32_t r = GetACADVersion(id, v);
  if (r == 0) return v;
  const std::string suffix = " \"" + id + "\"";
  // The releases before R2.10 name themselves "AC1.2", "AC1.40", "AC1.50"
  // (and the first "MC0.0"); other bytes name no release at all.
  if (r == 2 || id.starts_with("AC1.") || id.starts_with("MC0."))
    throw EdwgError(std::string(messages::UnsupportedOldVersion) + suffix);
  if (r == 1) throw EdwgError(std::string(messages::NotDwgVersionID) + suffix);
  throw EdwgError(std::string(messages::UnsupportedNewVersion) + suffix);
}

TdwgReaderKind DwgReaderKindOf(uint8_t Release) {
  if (Release < dwgR12) return TdwgReaderKind::UpToR11;
  if (Release == dwgR12) return TdwgReaderKind::R12;
  return TdwgReaderKind::R13Later;
}

bool IsUnsupportedNewDwg(const EdwgError& E) {
  return std::string_view(E.what()).starts_with(messages::UnsupportedNewVersion);
}

bool IsUnsupportedOldDwg(const EdwgError& E) {
  return std::string_view(E.what()).starts_with(messages::UnsupportedOldVersion);
}

bool IsDwgEncrypted(const EdwgError& E) { return std::string_view(E.what()) == messages::EncryptedByPassword; }

void LoadDwgFromBytes(TkxDXFConverter& Converter, std::span<const uint8_t> File) {
  if (File.size() < 6) throw EdwgError(std::string(messages::HeaderCorrupted));
  const uint8_t release =
      DwgReleaseOf(std::string_view(reinterpret_cast<const char*>(File.data()), 6));
  Converter.GetHeadVarStruct().Version = release;
  if (DwgReaderKindOf(release) == TdwgReaderKind::R13Later) {
    LoadDwg13(Converter, File, release);
    return;
  }
  LoadDwg12(Converter, File, release);
}

TkxDWGImage::TkxDWGImage() {
  (void)dwgimage::dwgUnitStarted;
  ClipboardFormat = DWGClipboardFormat;
}

TkxDWGImage::~TkxDWGImage() = default;

void TkxDWGImage::LoadFromStream(std::istream& Stream) {
  TkxCADImage::LoadFromStream(Stream);
  TkxDXFConverter* C = Converter();
  if (!C) return;
  ProgressText = std::string(messages::LoadingFile);
  // The file in the memory of large arrays (on huge pages: fresh memory of
  // small pages costs a fault per 4 KB, more than reading the file).
  const auto bytes = platform::streamBytes<platform::Grossfeld<uint8_t>>(Stream);
  Preview.reset();
  if (DwgPreviewOnlyMode && bytes.size() >= 6 &&
      DwgReleaseOf(std::string_view(reinterpret_cast<const char*>(bytes.data()), 6)) >= dwgR13) {
    // The bitmap of the older releases, else the PNG picture of 2013 files.
    std::vector<uint8_t> datei = DwgPreviewBitmap(bytes);
    const bool png = datei.empty();
    if (png) datei = DwgPreviewPng(bytes);
    if (!datei.empty()) {
      // A picture that cannot be decoded is dropped; the drawing loads.
      auto bild = std::make_unique<TkxBitmap>();
      try {
        std::istringstream s(std::string(reinterpret_cast<const char*>(datei.data()), datei.size()));
        if (png) {
          TkxRasterBitmap r;
          r.LoadFromStream(s);
          bild->Assign(r);
        } else {
          bild->LoadFromStream(s);
        }
      } catch (const std::exception&) {
        bild.reset();
      }
      if (bild && !bild->GetEmpty()) {
        Preview = std::move(bild);
        return;
      }
    }
  }
  {
    TkxLoadingImageScope scope(this);
    if (!bytes.empty()) LoadDwgFromBytes(*C, bytes);
  }
  ApplyConverterView(C);
  RefreshCurrentLayout();
}

void TkxDWGImage::Assign(const TkxGraphic& Source) {
  if (const auto* d = dynamic_cast<const TkxDWGImage*>(&Source); d && d->Preview) {
    Preview = std::make_unique<TkxBitmap>();
    Preview->Assign(*d->Preview);
    return;
  }
  Preview.reset();
  TkxImageWithHandles::Assign(Source);
}

void TkxDWGImage::Draw(platform::Canvas& Canvas, const platform::Rect& R) {
  if (Preview) return Preview->Draw(Canvas, R);
  TkxImageWithHandles::Draw(Canvas, R);
}

bool TkxDWGImage::GetEmpty() const { return !Preview && TkxImageWithHandles::GetEmpty(); }

int32_t TkxDWGImage::GetWidth() const { return Preview ? Preview->GetWidth() : TkxImageWithHandles::GetWidth(); }

int32_t TkxDWGImage::GetHeight() const { return Preview ? Preview->GetHeight() : TkxImageWithHandles::GetHeight(); }

void RegisterDWGImage() {
  dwgimage::registerFormats();
  RegisterDWGSurfaceRecord();
}

}  // namespace kv::cad
