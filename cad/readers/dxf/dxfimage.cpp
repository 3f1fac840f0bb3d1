#include "cad/readers/dxf/dxfimage.h"

#include <fstream>
#include <sstream>

#include "cad/entities/kinds/kxxref.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/image/kxpictureformats.h"
#include "cad/readers/dxf/dxfreader.h"
#include "platform/zwischenablage.h"

namespace kv::cad {

namespace dxfimage {

std::unique_ptr<TkxGraphic> createDXFImage() { return std::make_unique<TkxCADdxfImage>(); }

using TXrefReaderFn = bool (*)(const std::string&, TkxDXFConverter&);

// The reader of external references that was set before ours.
TkxXrefDrawingReader& previousXrefReader() {
  static TkxXrefDrawingReader r;
  return r;
}

bool isOurXrefReader() {
  const TXrefReaderFn* f = XrefDrawingReader.target<TXrefReaderFn>();
  return f && *f == &ReadDXFXrefDrawing;
}

void installXrefReader() {
  if (isOurXrefReader()) return;
  previousXrefReader() = XrefDrawingReader;
  XrefDrawingReader = &ReadDXFXrefDrawing;
}

bool hasDXFExtension(const std::string& Path) {
  if (Path.size() < 4) return false;
  std::string ext = Path.substr(Path.size() - 4);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return ext == ".dxf";
}

// The unit's start: the picture registry and the clipboard format. (The
// reference reader is set by RegisterCADdxfImage and by the first DXF
// picture: a hook of another unit may not be built yet at this point.)
const bool dxfUnitStarted = [] {
  DXFClipboardFormat = uint16_t(platform::registerClipboardFormat(std::string(DXFClipboardFormatName)));
  RegisterPictureFormat(DXFFileExtension, DXFFileDescription, &createDXFImage);
  RegisterClipboardPicture(DXFClipboardFormat, &createDXFImage);
  return true;
}();

}  // namespace dxfimage

using namespace dxfimage;

void RegisterCADdxfImage() {
  if (!DXFClipboardFormat)
    DXFClipboardFormat = uint16_t(platform::registerClipboardFormat(std::string(DXFClipboardFormatName)));
  RegisterPictureFormat(DXFFileExtension, DXFFileDescription, &createDXFImage);
  RegisterClipboardPicture(DXFClipboardFormat, &createDXFImage);
  installXrefReader();
}

void UnregisterCADdxfImage() {
  UnregisterPictureClass(&createDXFImage);
  if (isOurXrefReader()) {
    XrefDrawingReader = previousXrefReader();
    previousXrefReader() = nullptr;
  }
}

bool ReadDXFXrefDrawing(const std::string& Path, TkxDXFConverter& Drawing) {
  if (!hasDXFExtension(Path)) {
    const TkxXrefDrawingReader& other = previousXrefReader();
    return other ? other(Path, Drawing) : false;
  }
  std::ifstream f(Path, std::ios::binary);
  if (!f) return false;
  LoadDXFFromStream(Drawing, f);
  return true;
}

TkxCADdxfImage::TkxCADdxfImage() {
  (void)dxfUnitStarted;
  ClipboardFormat = DXFClipboardFormat;
  // References to DXF files in the drawing load through the DXF reader.
  installXrefReader();
}

void TkxCADdxfImage::LoadFromStream(std::istream& Stream) {
  TkxCADImage::LoadFromStream(Stream);
  TkxDXFConverter* C = Converter();
  if (!C) return;
  ProgressText = "Loading file...";
  std::string comment;
  {
    TkxLoadingImageScope scope(this);
    try {
      LoadDXFFromStream(*C, Stream, &comment);
    } catch (...) {
      SetComment(comment);
      throw;
    }
  }
  SetComment(comment);
  ApplyConverterView(C);
  RefreshCurrentLayout();
}

void TkxCADdxfImage::LoadFromClipboardFormat() {
  const std::string data = ClipboardFormat ? platform::clipboardData(ClipboardFormat) : std::string();
  if (data.empty()) throw EkxGraphicFileError("Invalid DXF data");
  std::istringstream s(data);
  LoadFromStream(s);
}

void TkxCADdxfImage::SaveToClipboardFormat() const {
  if (!ClipboardFormat || !Converter() || !Converter()->GetSourceStart()) return;
  std::ostringstream s;
  SaveToStream(s);
  if (!s.str().empty()) platform::clipboardSetData(ClipboardFormat, s.str());
}

void TkxCADdxfImage::LoadFromClipboardText(std::string_view Text) {
  if (Text.empty()) throw EkxGraphicFileError("Invalid DXF data");
  std::istringstream s{std::string(Text)};
  LoadFromStream(s);
}

}  // namespace kv::cad
