#pragma once
// Reading and writing the small style files (line patterns, line-style
// selection, quick-access pens) whole.
#include <string>

namespace kv::properties {

// The whole file; false when it cannot be opened or read.
bool stildateilesen(const std::string& pfad, std::string& inhalt);
// Writes a temporary file beside the target and renames it over the target,
// so that a failed write leaves the old file whole; false on any error, with
// the German message in `fehler` (an empty name is refused without one).
bool stildateischreiben(const std::string& pfad, const std::string& inhalt, std::string* fehler = nullptr);

}  // namespace kv::properties
