#pragma once
// Rich text: our own reader and writer for the part of RTF the text editor
// produces and common RTF files use: fonts, sizes, bold, italic, underline,
// strike-out, colours, background (highlight), raised and lowered text,
// paragraph alignment, paragraphs, \'hh code-page escapes and \uN.
//
// The reader takes any bytes: unknown and ignorable destinations are skipped,
// unbalanced braces, deep nesting, huge numbers and cut-off escapes are
// tolerated. The writer is deterministic: writing what was read from its own
// output gives the same bytes.
#include <string>
#include <string_view>

#include "properties/texts/textdokument.h"

namespace kv::properties {

// False (with a German message) only when the bytes are no RTF at all.
bool rtflesen(std::string_view rtf, Textdokument& dok, std::string* fehler = nullptr);
std::string rtfschreiben(const Textdokument& dok);

// Whether bytes look like RTF ("{\rtf").
bool istrtf(std::string_view daten);

}  // namespace kv::properties
