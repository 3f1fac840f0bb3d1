#pragma once
// The window of the parts list "Stückliste" over the program's
// Stuecklistenlogik (stueckliste()); shown modeless.
#include <cstdint>
#include <functional>

namespace kv::properties {

// Shows the window (made on first use), restores it when minimised, brings
// it to the front and fills the list. `bereich` >= 0 preselects that scope
// (entry 0 when the list is shorter). `hilfe` shows a help topic.
void stuecklistezeigen(int32_t bereich = -1, const std::function<void(int32_t thema)>& hilfe = {});

}  // namespace kv::properties
