#pragma once
// The text tools' part of the exchange area and the text editor's results.
#include <array>
#include <cstdint>
#include <string>

namespace kv::global {

inline uint8_t Textzeilenabstand{};  // [Einstellung] line spacing of the text tools, percent
inline uint8_t Editorzoom{};  // [Einstellung] display size index of the text editor (0..11)
inline int32_t Textfarbe1{};  // [Einstellung] RGB
inline int32_t Textfarbe2{};  // [Einstellung]
inline uint8_t Textzeilenanzahl{};  // [Werkzeug] lines in Textzeilen/Textformate (1..255)
inline uint16_t Textpixelhoehe{};   // [Werkzeug] font height used for measuring text lines
inline uint16_t Textdrehung{};      // [Werkzeug] escapement of the measuring font, angle x 10
inline std::string Messschrift{};   // [Werkzeug] face of the measuring font
inline uint8_t Texteditorabbruch{};  // [Werkzeug] the text editor was left with "Abbrechen"
inline uint8_t Texttiefe{};          // [Werkzeug] 3D depth of texts, percent
inline uint8_t Texteffekt{};         // [Werkzeug] 3D direction: 0 none, 1..8 for 0° .. 315°
inline uint8_t Textverlauf{};        // [Werkzeug] gradient 0 none, 1 horizontal, 2 vertical; +50 HLS, +100 HLS counter-clockwise
inline uint8_t Infofolie{};          // [Werkzeug] sub-layer of the object edited in a dialog
inline double Editorzoomfaktor = 1.0;  // [Werkzeug] display factor of the text editor
inline uint8_t VerlaufHLS{};                 // [Werkzeug] gradient colours around the HLS circle
inline uint8_t VerlaufGegenuhrzeigersinn{};  // [Werkzeug] ... counter-clockwise
inline uint8_t Farbkreisgegenuhrzeigersinn{};  // [Werkzeug] new gradients of the gradient tools: HLS counter-clockwise

// The text tools: the angle offered to the next flow text or comment, the
// coordinate lines of the leader text with coordinates, and the author of a
// new comment.
inline float aktuellerTextwinkel{};  // [Werkzeug]
inline std::string Koordinatenzeile1{}, Koordinatenzeile2{};  // [Werkzeug]
inline std::string Kommentarbenutzer{};  // [Werkzeug] user name of the comment's author
inline std::string Kommentarkuerzel{};   // [Werkzeug] the author's abbreviation
inline int32_t Kommentarzeile{};         // [Werkzeug] the author's row of the comment user table (0 none)
// The comment user table: rows 1..20 of user name, abbreviation and colour
// (decimal RGB value); travels with the drawing.
inline std::array<std::array<std::string, 3>, 21> Kommentarbenutzertabelle{};  // [Werkzeug]
// After a text tool's cancel the pointer tool becomes current.
inline uint8_t Pfeilaktiviert{};  // [Werkzeug]
// The text properties dialog: the checked state of its seven style boxes and
// whether this use of the dialog has taken its undo copy.
inline uint8_t Textfett{}, Textkursiv{}, Textunterstrichen{}, Textdurchgestrichen{};  // [Werkzeug]
inline uint8_t Texthochgestellt{}, Texttiefgestellt{}, Texthinterlegt{};  // [Werkzeug]
inline uint8_t Textundokopie{};  // [Werkzeug]

}  // namespace kv::global
