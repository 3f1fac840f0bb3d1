#pragma once
// The text tools: flow texts (500, aligned to two points 502 and 503), leader
// texts (504, with the coordinates of the first point 507), a filled
// background for a picked text or dimension (505), the last text repeated
// (506) and comments (508); and the editing of an existing text or comment.
// The creating tools open the text editor modally and make one text object
// (plus the two leader lines) in one undo step. Points are drawing-area
// pixels; the object store turns them into drawing coordinates.
#include <cstdint>
#include <functional>
#include <string>

#include "tools/werkzeugrahmen.h"

namespace kv::properties {
class Texteditorlogik;
}

namespace kv::tools {

// The defaults for new texts the main window keeps as texts (settings
// section "Texteinstellungen"): the text panel's font and height, and the
// editor's line width, line spacing and paragraph format.
struct Textvorgaben {
  std::string schrift = "Arial";
  std::string hoehe = "3,5";
  std::string zeilenbreite = "150";
  std::string zeilenabstand = "100";
  std::string absatzformat = "4";
};

// How the editor is shown.
enum class Editormodus : uint8_t {
  neuertext,            // "Texteditor", the sub-layer box hidden
  texteditieren,        // "Texteditor", the sub-layer box shown
  kommentareinfuegen,   // "Kommentar einfügen", effects and text-kind buttons hidden
  kommentarbearbeiten,  // "Kommentar bearbeiten", the same controls hidden
};

// What the unit needs of the main window and the editor window. Each missing
// hook does nothing (or gives nullptr, an empty text, false).
struct Textdienste {
  // The editor's logic (lines, codes, settings) and its window.
  std::function<properties::Texteditorlogik*()> editor;
  // Sets caption and controls for the mode, shows the editor modally and
  // returns true after "&OK" (its lines are then stored in the logic).
  std::function<bool(Editormodus modus)> editorzeigen;
  // The main window's text defaults, read and written back.
  std::function<Textvorgaben()> vorgaben;
  std::function<void(const Textvorgaben&)> vorgabensetzen;
  // The one-line input dialog (caption, question); the answer.
  std::function<std::string(const std::string& titel, const std::string& frage)> eingabe;
  // The user name of the session.
  std::function<std::string()> benutzername;
  // The current date in the short and the time in the long format.
  std::function<std::string()> datum, uhrzeit;
  // The radio button "Einfügepunkt unten" is checked.
  std::function<bool()> einfuegepunktunten;
  // The menu item "Kommentare" checked after comments were switched on.
  std::function<void()> kommentaremenue;
  // Removes the main window's conflicting menu shortcuts while editing.
  std::function<void()> menuaus;
  // Makes the pointer tool current.
  std::function<void()> pfeilaktiv;
};
Textdienste& textdienste();

// The least and the largest height of a new text: the editor keeps heights
// with two decimals, and a text of height 0 draws nothing.
inline constexpr float kKleinsteTexthoehe = 0.01f;
inline constexpr float kGroessteTexthoehe = 1000.0f;

// The height a new text takes from the default height text (the text panel's
// box, the setting "DefTextHeigth"), as the editor keeps it: a number from
// 0.01 to 1000 (a larger one is 1000, as in the editor's own field, a smaller
// one 0.01), with two decimals; false for a text that is no such number
// (negative, not finite).
bool texthoeheausvorgabe(const std::string& text, float& hoehe);

// The colour of the author in row `zeile` (1..20) of the comment user table.
int32_t autorfarbe(int32_t zeile);

// The unit's entries.
Einheiteneintraege text_eintraege();
void text_klick1(int32_t X, int32_t Y);
void text_klick2(int32_t X, int32_t Y);
void text_klick3(int32_t X, int32_t Y);
void text_bewegung1(int32_t X, int32_t Y);
void text_bewegung2(int32_t X, int32_t Y);
void text_bewegung3(int32_t X, int32_t Y);
void text_abbruch();
void text_clr();

// The two coordinate lines "X: …" and "Y: …" of a pixel point into
// Koordinatenzeile1 and Koordinatenzeile2.
void koordinatentextbilden(double px, double py);

// Editing the text (comment) Textobjekt in the editor: the object's lines and
// settings go into the editor, its result replaces them in place with one
// undo copy; a text left with one empty line is deleted (undoable). The
// settings for new texts stay as they were.
void textbearbeitenstarten();
void kommentarbearbeitenstarten();
void textbearbeitenbeginnen(Editormodus modus = Editormodus::texteditieren);

}  // namespace kv::tools
