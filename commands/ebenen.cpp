#include "commands/bearbeiten.h"
namespace kv::commands {
void ebenenbefehleinstallieren() {}
}
