#pragma once
// The window of the symbol information "Symbolinformationen" over the
// program's Symbolinfologik (symbolinfo()).
#include <cstdint>
#include <functional>

namespace kv::properties {

// Shows the dialog modally for Symbolinfoname; `hilfe` shows a help topic.
// True after "&OK".
bool symbolinfozeigen(const std::function<void(int32_t thema)>& hilfe = {});

}  // namespace kv::properties
