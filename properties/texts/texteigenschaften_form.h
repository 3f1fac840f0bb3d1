#pragma once
// The window of the text properties "Texteigenschaften" over
// Texteigenschaftenlogik.
#include <cstdint>
#include <functional>

namespace kv::properties {

class Texteigenschaftenlogik;

// Shows the dialog modally (centred, on top). `nachuebertragen` runs after
// each "&Übertragen" (marks evaluated, repaint), `hilfe` shows a help topic.
// True after "&OK" (the changes are applied then).
bool texteigenschaftenzeigen(Texteigenschaftenlogik& logik, const std::function<void()>& nachuebertragen,
                             const std::function<void(int32_t thema)>& hilfe);

}  // namespace kv::properties
