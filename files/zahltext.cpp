/*
 * Converts booleans to and from integer text and reads decimals strictly, leaving the parsing to
 * core.
 */
#include "files/zahltext.h"

#include "core/zahlformat.h"

namespace kv::files {

std::string boolzutext(bool wert) { return wert ? "-1" : "0"; }

// Comparing with zero makes "1" count as true just like the "-1" from boolzutext.
bool textzubool(const std::string& text) { return core::standardganzzahl(text) != 0; }

double textzuzahlstreng(const std::string& text) {
  if (text.empty()) throw core::Konvertierungsfehler("'' ist kein gültiger Gleitkommawert");
  return core::textzuzahl(text);
}

}  // namespace kv::files
