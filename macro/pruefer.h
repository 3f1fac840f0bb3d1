#pragma once
// The source checker: splits the lines of a macro source into program items
// (numbers, names, command words, string items, labels) and tells the editor
// how to colour each line. It checks no syntax beyond the splitting; nesting
// and balance problems show up when the macro runs.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::macro {

// How a piece of a line is shown.
enum class Farbklasse : uint8_t {
  Normal,        // regular, black
  Befehl,        // a command word: bold
  Klammer,       // the parentheses of a string literal: bold
  Zeichenkette,  // the text of a string literal: blue (0, 0, 255)
  Kommentar,     // a comment up to the line end: silver (192, 192, 192)
};

// One coloured piece, in bytes of the line. Pieces not listed are regular black.
struct Einfaerbung {
  size_t anfang = 0;
  size_t laenge = 0;
  Farbklasse klasse = Farbklasse::Normal;
  bool operator==(const Einfaerbung&) const = default;
};

// Splits one line: the items it adds (when `elemente` is given) and its
// colouring (when `faerbung` is given). Tabs count as blanks; a string literal
// "(...)" gives one item Zeichenkettenkennung + its text; "%" starts a comment.
void zeilepruefen(std::string_view zeile, std::vector<std::string>* elemente, std::vector<Einfaerbung>* faerbung);

// The lines of a source text ("\n" or "\r\n" line ends). A text ending in a
// line break has no empty last line.
std::vector<std::string> quelltextzeilen(std::string_view text);

// The checker of one editor: the source as it was at the end of the last
// check (`puffer`), so that the incremental pass colours changed lines only.
class Quelltextpruefer {
 public:
  // Colours line `zeile` of the source (filled by the editor's view).
  std::function<void(int32_t zeile, const std::vector<Einfaerbung>& faerbung)> zeileeinfaerben;
  // The editor's status line (" Compiliere Quelltext: 40%", cleared at the end).
  std::function<void(const std::string& text)> statusanzeigen;
  // A short pause that lets the window repaint.
  std::function<void(int32_t ms)> pause;

  // The whole source: with `kompilieren` every line goes into Programm (which
  // then ends with two end marks; Programmlaenge counts the items before
  // them), with `hervorheben` lines are coloured. Both on: every line is
  // coloured and Programm holds only the two end marks. Highlighting alone
  // colours only the lines that differ from the last check.
  void pruefen(const std::vector<std::string>& zeilen, bool kompilieren, bool hervorheben);

  const std::vector<std::string>& puffer() const { return puffer_; }
  void pufferleeren() { puffer_.clear(); }
  // True while a line is being coloured.
  bool Pruefungaktiv = false;

 private:
  std::vector<std::string> puffer_;
};

}  // namespace kv::macro
