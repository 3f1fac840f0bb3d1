// The input-file reader on arbitrary bytes: it may refuse them with its
// exception, but must never read outside them nor hang; what it accepts is
// taken further (page import of every page, copy with the ranges left out).
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "pdf/objects/eingabedatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::pdf;
  TKPInputFile f;
  try {
    f.Read(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const EKPPDFError&) {
    return 0;
  }
  // what was accepted must hold together
  if (f.Root == 0 || f.Pages == 0 || f.ObjectOffset(f.Root) <= 0) std::abort();
  for (size_t n = 0; n < f.Offsets.size(); ++n)
    if (f.Offsets[n] < 0 || f.Offsets[n] >= f.Size()) std::abort();
  for (const uint32_t p : f.PageObjects) {
    try {
      const TKPInputPage s = f.ImportPage(p, true);
      if (s.Resources.empty()) std::abort();
    } catch (const EKPPDFError&) {
    }
  }
  std::ostringstream out;
  const TKPInputCopy c = f.CopyTo(out);
  const std::string text = out.str();
  if (int64_t(text.size()) != c.Written) std::abort();
  for (size_t n = 1; n < c.Offsets.size(); ++n) {
    // a kept object starts with the byte it started with in the input,
    // a replaced one with its empty object
    if (c.Offsets[n] <= 0) continue;
    if (c.Offsets[n] >= c.Written) std::abort();
    const std::string leer = std::to_string(n) + " 0 obj\r<< >>\rendobj\r";
    if (text.compare(size_t(c.Offsets[n]), leer.size(), leer) != 0 &&
        text[size_t(c.Offsets[n])] != f.Bytes()[size_t(f.Offsets[n])])
      std::abort();
  }
  return 0;
}
