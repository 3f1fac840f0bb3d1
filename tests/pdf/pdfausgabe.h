#pragma once
// A document output writing into memory, for the tests of the PDF objects.
#include <sstream>
#include <string>

#include "pdf/objects/objekte.h"

namespace kv::testhilfe {

struct Pdfausgabe : kv::pdf::TKPPDFOutput {
  std::stringstream mem;
  int invalidiert = 0;  // calls of InvalidateDrawingState
  Pdfausgabe() {
    OutputStream = &mem;
    OutputIsCallers = true;
    OutputInMemory = true;
    DocumentOpen = true;
  }
  std::string text() const { return mem.str(); }
  void InvalidateDrawingState() override { ++invalidiert; }
};

}  // namespace kv::testhilfe
