/*
 * Passes its arguments on to the platform's safe file writer and returns its result.
 */
#include "properties/textdateien.h"

#include "platform/sicherdatei.h"

namespace kv::properties {

bool dateiersetzen(const std::string& pfad, const std::string& inhalt, std::string* fehler) {
  return platform::dateisicherschreiben(pfad, inhalt, fehler);
}

}  // namespace kv::properties
