#pragma once
// File names: the extension by which the readers tell the kinds apart.
#include <string>

namespace kv::files {

// The extension of the file part in upper case with its dot; empty when none.
std::string endunggross(const std::string& datei);

}  // namespace kv::files
