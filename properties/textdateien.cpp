#include "properties/textdateien.h"

#include "platform/sicherdatei.h"

namespace kv::properties {

bool dateiersetzen(const std::string& pfad, const std::string& inhalt) {
  return platform::dateisicherschreiben(pfad, inhalt);
}

}  // namespace kv::properties
