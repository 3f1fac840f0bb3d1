/*
 * Makes the app layer's tool group installation callable from kv::commands.
 */
#include "app/werkzeuggruppen.h"
#include "commands/befehle.h"

namespace kv::commands {

void werkzeuggruppeninstallieren() { app::werkzeuggruppeninstallieren(); }

}  // namespace kv::commands
