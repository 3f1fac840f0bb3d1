#pragma once
// The text tool buttons and the commands of texts, comments, text
// properties, symbol information and the parts list: each registered by
// component name.
#include <cstdint>
#include <string>

namespace kv::app {

// The text tool buttons' hints and codes.
struct Textknopf {
  const char* name;
  const char* hinweis;
  uint16_t code;
};
extern const Textknopf Textknoepfe[8];

// The button with this name: clears the rubber band, sets the tool code and
// starts the function; "Text wiederholen" shows the two insertion-point
// buttons, the others hide them. False for a name that is no text button.
bool textknopfgedrueckt(const std::string& name);

// "&Texteigenschaften...": the dialog over the marked texts; on OK the
// marks go, the frame is cleared and the drawing repainted.
void texteigenschaftenaendern();

// Registers the buttons and commands, and hands the text tools, the pointer
// tool and the editor the services they need of the main window.
void textknoepferegistrieren();

// The editor window and the one-line input behind the text tools' services
// (textknoepfe_form.cpp).
void texteditordiensteinstallieren();

}  // namespace kv::app
