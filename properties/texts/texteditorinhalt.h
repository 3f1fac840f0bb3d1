#pragma once
// The editor's content in the rich-text document of its control and back.
#include "platform/richtext.h"
#include "properties/texts/texteditor.h"

namespace kv::properties {

void inhaltsetzen(platform::RichTextDocument& dok, const Textdokument& inhalt);
Textdokument inhaltlesen(const platform::RichTextDocument& dok);
// The display lines of the document at `breite` pixels (0: no wrapping).
Umbruchfunktion umbruchvon(const platform::RichTextDocument& dok, double breite);

}  // namespace kv::properties
