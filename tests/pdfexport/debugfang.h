#pragma once
// Catches the debug lines of the PDF engine's command frame while it lives.
#include <string>
#include <vector>

#include "pdf/export/engine.h"

namespace kv::test {

struct Debugfang {
  std::vector<std::string> zeilen;
  Debugfang() {
    pdf::EngineDebugOutput = [this](const std::string& z) { zeilen.push_back(z); };
  }
  ~Debugfang() { pdf::EngineDebugOutput = nullptr; }
};

}  // namespace kv::test
