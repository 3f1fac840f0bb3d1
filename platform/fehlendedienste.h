#pragma once
// Services that Windows offers and this system does not, or only in part:
// scanning (TWAIN), the help viewer, the external converter programs
// "export.exe" (DXF) and "vaz2dwg.exe" (DWG), the PDF page renderer and the
// mesh builder. Each is one interface; the default tells the user in German
// that the service is missing (the mesh builder silently answers -1, as a
// missing library does). The help viewer is there: its default knows no
// help pages and says so when a topic is asked for.
// A real back end is put in with the set function; nullptr restores the default.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

namespace kv::platform {

// The defaults' messages.
extern const char* const kKeineHilfeseite;   // "Zu diesem Thema gibt es keine Hilfeseite."
extern const char* const kDxfKonverterFehlt;
extern const char* const kDwgKonverterFehlt;
extern const char* const kPdfFehlt;

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // True: the viewer is there (the default too).
  virtual bool available() const;
  virtual void setHelpFile(const std::string& fileName);
  const std::string& helpFile() const { return helpFile_; }
  // Shows the topic of a help context number; false when it could not (the
  // default has no pages: it tells the user so, once per request).
  virtual bool showTopic(int32_t context);

 private:
  std::string helpFile_;
};
HelpViewer& helpViewer();
HelpViewer* setHelpViewer(HelpViewer* viewer);

// An external converter: started with its arguments, not waited for.
class Converter {
 public:
  explicit Converter(const char* missingMessage) : meldung_(missingMessage) {}
  virtual ~Converter() = default;
  virtual bool available() const;
  virtual bool start(const std::vector<std::string>& args);

 private:
  const char* meldung_;
};
Converter& dxfConverter();  // in place of "export.exe"
Converter& dwgConverter();  // in place of "dwgexport\vaz2dwg.exe"
Converter* setDxfConverter(Converter* c);
Converter* setDwgConverter(Converter* c);

class PdfRenderer {
 public:
  virtual ~PdfRenderer() = default;
  virtual bool available() const;
  virtual bool open(const std::string& fileName);
  virtual int32_t pageCount() const;
  // Page `index` (from 0) at `dpi` dots per inch.
  virtual bool renderPage(int32_t index, int32_t dpi, Image& image);
};
PdfRenderer& pdfRenderer();
PdfRenderer* setPdfRenderer(PdfRenderer* r);

// The mesh builder's entries ("kxInitContext", "kxBeginWire", ...) by name,
// with the context and the records of the call.
class MeshBuilder {
 public:
  virtual ~MeshBuilder() = default;
  virtual bool isAvailable() const;
  // The entry's answer; -1 when the entry is missing or the call fails.
  virtual int32_t call(const std::string& entry, void* context, const void* first = nullptr,
                       const void* second = nullptr);
};
MeshBuilder& meshBuilder();
MeshBuilder* setMeshBuilder(MeshBuilder* m);

}  // namespace kv::platform
