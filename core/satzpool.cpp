#include "core/satzpool.h"

#include "platform/grossspeicher.h"

namespace kv::core {

void* satzblockholen(std::size_t groesse) {
  groesse = (groesse + Satzblockgroesse - 1) / Satzblockgroesse * Satzblockgroesse;
  return platform::grossspeicherholen(groesse);
}

}  // namespace kv::core
