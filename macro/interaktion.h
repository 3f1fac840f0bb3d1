#pragma once
// What the interaction commands of a running macro need of the program: the
// function-key state, the data-input dialog, the picture window, the hint
// panel and the clock. The program fills the hooks at start-up
// (interaktion_form.cpp and the main window); tests put scripts in their
// place. Message boxes go through platform::messageBox.
#include <cstdint>
#include <functional>
#include <string>

namespace kv::macro {

struct Interaktionsdienste {
  // Whether function key Fn (2..12) is down now or was pressed since the last
  // test of that key.
  std::function<bool(int32_t n)> funktionstaste;
  // The data-input dialog "Dateneingabe": shows the prompt, returns the text
  // of its edit (whatever closed it).
  std::function<std::string(const std::string& frage)> dateneingabe;
  // The picture window: caption and an existing picture file; shows it
  // modally. Returns false when the picture cannot be loaded.
  std::function<bool(const std::string& titel, const std::string& bilddatei)> bildfenster;
  // Width of a text in the hint panel's label, in pixels.
  std::function<int32_t(const std::string& text)> hinweistextbreite;
  // Puts the text into the hint panel, gives the panel the width and shows it.
  std::function<void(const std::string& text, int32_t breite)> hinweiszeigen;
  // A shown live dialog stays on top (true) or is normal for a message (false).
  std::function<void(bool oben)> dialogobenhalten;
  // Milliseconds since the system started; today's date in the short date
  // format; the time in the long time format.
  std::function<int64_t()> millisekunden;
  std::function<std::string()> datum;
  std::function<std::string()> uhrzeit;
};
Interaktionsdienste& interaktionsdienste();

// The width of the hint panel for a text: label width + 16 pixels.
int32_t hinweisbreite(const std::string& text);

// The pick anchor of GETCURSORPLUS/GETCURSORMOVE in screen pixels.
inline int32_t Makroankerx = 0, Makroankery = 0;

}  // namespace kv::macro
