#include "cad/readers/dxf/dxfimage.h"

#include <sstream>

#include "cad/entities/model/kxconverter.h"
#include "cad/readers/dxf/dxfreader.h"

namespace kv::cad {

TkxCADdxfImage::TkxCADdxfImage() { ClipboardFormat = DXFClipboardFormat; }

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

void TkxCADdxfImage::LoadFromClipboardText(std::string_view Text) {
  if (Text.empty()) throw EkxGraphicFileError("Invalid DXF data");
  std::istringstream s{std::string(Text)};
  LoadFromStream(s);
}

}  // namespace kv::cad
