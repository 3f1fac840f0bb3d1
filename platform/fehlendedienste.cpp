#include "platform/fehlendedienste.h"

#include "platform/messagebox.h"

namespace kv::platform {

const char* const kKeineHilfeseite = "Zu diesem Thema gibt es keine Hilfeseite.";
const char* const kDxfKonverterFehlt = "Der DXF-Konverter ist auf diesem System nicht verfügbar.";
const char* const kDwgKonverterFehlt = "Der DWG-Konverter ist auf diesem System nicht verfügbar.";
const char* const kPdfFehlt = "PDF-Seiten können auf diesem System nicht dargestellt werden.";

namespace {

// The installed service, or the default when none is.
template <class T>
struct Platz {
  constexpr explicit Platz(T* standard) : standard_(standard), aktuell_(standard) {}
  T& get() { return *aktuell_; }
  // The slot never owns what it is given: a replacement must outlive its use here, and nothing is
  // deleted on a change. The result is the object used until now, never null, so passing it back
  // later undoes the change. From the start, set(&a) returns the default, and set(nullptr) then
  // returns &a.
  T* set(T* neu) {
    T* vorher = aktuell_;
    aktuell_ = neu ? neu : standard_;
    return vorher;
  }
  T* standard_;
  T* aktuell_;
};

HelpViewer standardHilfe;
Converter standardDxf(kDxfKonverterFehlt);
Converter standardDwg(kDwgKonverterFehlt);
PdfRenderer standardPdf;
MeshBuilder standardNetz;

Platz<HelpViewer> hilfe(&standardHilfe);
Platz<Converter> dxf(&standardDxf);
Platz<Converter> dwg(&standardDwg);
Platz<PdfRenderer> pdf(&standardPdf);
Platz<MeshBuilder> netz(&standardNetz);

}  // namespace

bool HelpViewer::available() const { return true; }
void HelpViewer::setHelpFile(const std::string& fileName) { helpFile_ = fileName; }
bool HelpViewer::showTopic(int32_t) {
  messageBox(kKeineHilfeseite, MsgIcon::Information, MsgButtons::OK);
  return false;
}
HelpViewer& helpViewer() { return hilfe.get(); }
HelpViewer* setHelpViewer(HelpViewer* viewer) { return hilfe.set(viewer); }

bool Converter::available() const { return false; }
// The arguments are ignored; the text given at construction lets one class serve both converters.
bool Converter::start(const std::vector<std::string>&) {
  messageBox(meldung_, MsgIcon::Warning, MsgButtons::OK);
  return false;
}
Converter& dxfConverter() { return dxf.get(); }
Converter& dwgConverter() { return dwg.get(); }
Converter* setDxfConverter(Converter* c) { return dxf.set(c); }
Converter* setDwgConverter(Converter* c) { return dwg.set(c); }

bool PdfRenderer::available() const { return false; }
bool PdfRenderer::open(const std::string&) {
  messageBox(kPdfFehlt, MsgIcon::Warning, MsgButtons::OK);
  return false;
}
int32_t PdfRenderer::pageCount() const { return 0; }
// The image is left untouched, so the caller must check the result before using it.
bool PdfRenderer::renderPage(int32_t, int32_t, Image&) { return false; }
PdfRenderer& pdfRenderer() { return pdf.get(); }
PdfRenderer* setPdfRenderer(PdfRenderer* r) { return pdf.set(r); }

bool MeshBuilder::isAvailable() const { return false; }
int32_t MeshBuilder::call(const std::string&, void*, const void*, const void*) { return -1; }
MeshBuilder& meshBuilder() { return netz.get(); }
MeshBuilder* setMeshBuilder(MeshBuilder* m) { return netz.set(m); }

}  // namespace kv::platform
