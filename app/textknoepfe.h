#pragma once
// The commands of texts, comments, text
// properties, symbol information and the parts list: each registered by
// component name.
#include <cstdint>
#include <string>

namespace kv::app {

// "&Texteigenschaften...": the dialog over the marked texts; on OK the
// marks go, the frame is cleared and the drawing repainted.
void texteigenschaftenaendern();

// Registers the commands and the insertion-point buttons, and hands the text tools, the pointer
// tool and the editor the services they need of the main window.
void textknoepferegistrieren();

// The editor window and the one-line input behind the text tools' services
// (textknoepfe_form.cpp).
void texteditordiensteinstallieren();

}  // namespace kv::app
