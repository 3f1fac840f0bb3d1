// Text records of a recorded picture from arbitrary bytes, played into a PDF
// document with subset TrueType fonts, with composite fonts and with the
// predefined CJK fonts of documents without embedded fonts: lying counts,
// offsets and spacing arrays, odd fonts and alignments must give a finished
// document or a clean refusal, never a crash; form-field commands and link
// escapes of the comments as well, and the data escapes with their images,
// attachments and structure.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "pdf/device/dokumentgeraet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::pdf;
  // the composite-font run on the extended device: its comments also make form fields
  for (uint8_t mode : {uint8_t(kpEmbedSubsetTrueType_UsedChar), uint8_t(kpEmbedCIDFonts)}) {
    TKPPDFDeviceEX ex;
    TKPPDFDevice plain;
    TKPPDFDevice& d = mode == kpEmbedCIDFonts ? static_cast<TKPPDFDevice&>(ex) : plain;
    d.FontMode = mode;
    try {
      if (!d.BeginDocument(595, 842, 0, 72)) return 0;
      d.OpenPage(595, 842, 72, 72, 0);
      d.PlayMetafile(data, uint32_t(size), false, 0, 0, 0, 0, 96, 96);
      d.EndDocument();
    } catch (const std::exception&) {
      // refused: the document device reports and stops
    }
  }
  // without embedded fonts and with composite fonts: CJK runs in the predefined fonts
  try {
    TKPPDFDevice d;
    d.FontMode = kpUseTrueTypeFonts;
    d.CidFontMode = kpCIDUnicode;
    if (d.BeginDocument(595, 842, 0, 72)) {
      d.OpenPage(595, 842, 72, 72, 0);
      d.PlayMetafile(data, uint32_t(size), false, 0, 0, 0, 0, 96, 96);
      d.EndDocument();
    }
  } catch (const std::exception&) {
  }
  return 0;
}
