#pragma once
// Numbers and booleans as one-line texts, whichever decimal separator the
// writing machine used.
#include <string>

#include "core/textzuzahl.h"

namespace kv::files {

// "-1" for true, "0" for false.
std::string boolzutext(bool wert);
// The text as decimal integer, non-zero is true; raises
// core::Konvertierungsfehler for a text that is no integer (also "").
bool textzubool(const std::string& text);
// Like textzuzahl, but the empty text fails with core::Konvertierungsfehler
// as every other text that is no number.
double textzuzahlstreng(const std::string& text);

}  // namespace kv::files
