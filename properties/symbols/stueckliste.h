#pragma once
// The parts list "Stückliste": the symbols or named groups of the drawing
// counted in a table of twelve columns ("Anzahl", the name, the ten values
// of an input mask), saved as an HTML page or a CSV file. The state and the
// handlers without a window; the form (stueckliste_form) shows the grid, and
// the macro language reads it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv::properties {

constexpr int Stuecklistenspalten = 12;
using Stuecklistenzeile = std::array<std::string, Stuecklistenspalten>;

enum class Stuecklistenformat : uint8_t { html, csv };

class Stuecklistenlogik {
 public:
  // The attribute folder (Symbolinfopfad when empty).
  std::string ordner;
  // The grid: row 0 the headers, then the list rows, then one empty row.
  std::vector<Stuecklistenzeile> zeilen{Stuecklistenzeile{}, Stuecklistenzeile{}};
  // The scope list: "Alle Symbole", "Alle benannten Gruppen", the masks.
  std::vector<std::string> bereiche;
  int32_t bereich = 0;
  bool nursichtbare = false;  // "nur sichtbare zählen"
  int32_t sichtbarespalten = 2;
  std::string status;         // the status bar
  // The visibility test of "nur sichtbare zählen" (the renderer's, for the drawing area).
  std::function<bool(int32_t eintrag)> sichtbar;

  // FormShow: the scope list, the remembered scope, the headers, the list.
  void FormShow();
  // ComboBox1Change: headers by scope, then the list.
  void ComboBox1Change();
  // stuecklistefuellen.
  void fuellen();
  // FormClose: remembers the scope.
  void FormClose();
  // The number of list rows.
  int32_t listenzeilen() const { return int32_t(zeilen.size()) - 2; }
  // Column widths for a grid `breite` pixels wide (FormResize).
  std::vector<int32_t> spaltenbreiten(int32_t breite) const;

  // The file as written: HTML (ISO-8859-1) or CSV; `zeichnung` is the
  // drawing's file name for the page title.
  std::string html(const std::string& zeichnung) const;
  std::string csv() const;
  // The name with the extension of the format (".htm" or ".csv" unless it has it in any case).
  static std::string dateiname(const std::string& gewaehlt, Stuecklistenformat format);
  // Writes the file through the safe writer; false when it cannot be written
  // (a file that was there stays as it was), `fehler` then says why in German.
  bool speichern(const std::string& datei, Stuecklistenformat format, const std::string& zeichnung,
                 std::string* fehler = nullptr) const;
};

// Text escaped for an HTML cell; text for a CSV field (quoted when it holds
// ";", a double quote or a line break). Both in UTF-8.
std::string htmltext(const std::string& text);
std::string csvfeld(const std::string& text);

// The parts list of the program (made on first use).
Stuecklistenlogik& stueckliste();

}  // namespace kv::properties
