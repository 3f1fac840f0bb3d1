#pragma once
// Bemaßungsstil
#include <array>
#include <cstdint>
#include <string>

namespace kv::global {

inline uint8_t Nachkommastellen{};  // [Zeichnung] decimal places of dimension numbers: 0 none, 1, 2 or 3 places, 4 "architektengerechte Darstellung"
// number format of the length formatter: 0..3 decimals, 4 architect style (copied from
// Nachkommastellen before formatting)
inline uint8_t Masszahlformat{};  // [Werkzeug]
inline uint8_t Dezimalanzeige{};  // [Zeichnung] imperial lengths (Masseinheit 5 and above) are also shown as decimals
inline uint8_t Einheitanzeigen{};  // [Zeichnung] the unit text is appended to dimension numbers ("Maßeinheit anzeigen")
inline uint8_t Masszahlposition{};  // [Zeichnung] position of the number: 0 above, 1 on, 2 below the dimension line (first and second set)
inline uint8_t Masszahlposition2{};  // [Werkzeug]
inline float Masstexthoehe{};  // [Zeichnung] text height of dimension numbers (second set default 3.5)
inline float Masstexthoehe2{};  // [Einstellung]
inline std::string Massschriftart{};  // [Zeichnung] font of dimension texts (default "Arial")
inline uint8_t Masstextstil{};  // [Werkzeug] font-style bits of dimension texts: 1 bold, 2 italic, 4 underline, 16 background
inline uint8_t Masslinienstil{};  // [Zeichnung] line style of dimension lines
inline uint8_t Masspfeilart2{};  // [Werkzeug] terminator of dimension lines: 0 arrow, 1 slash, 2 circle, 3 none
inline float Pfeilgroesse2{};  // [Einstellung] size of the terminators in millimetres
inline uint8_t Pfeilgefuellt{};  // [Einstellung] arrowheads and level marks are drawn filled
inline double Massstrichstaerke{};  // [Einstellung] line-width values of the second set (default 0.35 each)
inline double Massstrichstaerke2{};  // [Einstellung]
inline double Masslaenge1{};  // [Einstellung] geometry lengths of the second set
inline double Masslaenge2{};  // [Einstellung]
inline double Massymbolgroesse{};  // [Zeichnung] size of a dimension symbol (0 selects the plain form)
inline uint8_t Kotendarstellung{};  // [Werkzeug] level marks: 0 as a triangle, 1 as a cross-hair
inline double Kotensymbolgroesse{};  // [Zeichnung] size of the level-mark symbol in millimetres, 0.01..100 (4 when a loaded value lies outside)
inline double Masstextpositionx{};  // [Werkzeug] manually placed position of the dimension text; 0 and 0 = automatic
inline double Masstextpositiony{};  // [Werkzeug]
inline uint8_t Massdarstellungflag{};  // [Zeichnung] flag bytes copied into new dimension records
inline uint8_t Masszusatzflag{};  // [Zeichnung]
inline double Massversatz{};  // [Werkzeug] value copied into new dimension records
// upper (or single) tolerance text of the dimension being drawn; "±" is put in front of a single
// one when Toleranzplusminus is 1
inline std::string Toleranzoben{};  // [Werkzeug]
inline uint8_t Toleranzplusminus{};  // [Zeichnung] "Zeichen ± vor einzeiligen Toleranzen"; "einzeilige Toleranzangaben nicht hochstellen"
inline uint8_t Toleranznichthoch{};  // [Zeichnung]
inline float Toleranztexthoehe2{};  // [Werkzeug] tolerance text height (default 2.5)
inline uint8_t Gradzeichen{};  // [Zeichnung] "Gradzeichen bei Winkelbemaßung"; "D" or "Ø" before diameters; "R" before radii; "~" before the number
inline uint8_t ZeichenD{};  // [Zeichnung]
inline uint8_t ZeichenDurchmesser{};  // [Zeichnung]
inline uint8_t ZeichenR{};  // [Zeichnung]
inline uint8_t Zeichentilde{};  // [Zeichnung]
inline uint8_t Bemassungsanzeige{};  // [Werkzeug] dimensions are drawn
inline uint8_t Bemassungrohwert{};  // [Werkzeug]
inline double Bemassungsmassstab{};  // [Werkzeug]
inline std::string Bemassungsprofildatei{};  // [Werkzeug]
inline uint8_t Bemassungsprofilladen{};  // [Werkzeug] a macro loads a dimension profile into the style dialog and confirms it
inline double Bezugsgroesse2{};  // [Werkzeug]
inline uint8_t Bezugsgroessenmodus{};  // [Werkzeug]
inline uint8_t Editiertebemassung{};  // [Einstellung]
inline float Hilfslaenge2{};  // [Werkzeug]
inline uint8_t Hilfsstift2{};  // [Werkzeug]
inline float Hilfsueberstand2{};  // [Werkzeug]
inline uint8_t Keinenullen2{};  // [Werkzeug]
inline std::string Massschriftart2{};  // [Werkzeug]
inline uint8_t Massstift2{};  // [Werkzeug]
inline uint8_t Masstexteditiert{};  // [Werkzeug]
inline uint8_t Masstextvorhanden{};  // [Werkzeug]
inline std::string Masstextgespeichert{};  // [Werkzeug]
inline float Massueberstand2{};  // [Werkzeug]
inline uint8_t Masslinienstil2{};  // [Werkzeug]
inline std::string Masswerttext{};  // [Werkzeug]
inline double Mehrfachmassabstand{};  // [Einstellung]
inline uint16_t Mehrfachmasszaehler{};  // [Werkzeug]
inline std::string Nachtext{};  // [Einstellung]
inline std::string Nachtext2{};  // [Werkzeug]
inline std::string Vortext{};  // [Einstellung]
inline std::string Vortext2{};  // [Werkzeug]
inline uint8_t Ohnemasslinie2{};  // [Werkzeug]
inline uint8_t Platzmangelrechts2{};  // [Werkzeug]
inline uint8_t Pfeilstift2{};  // [Werkzeug]
inline std::string Toleranzunten{};  // [Werkzeug]
inline uint8_t Waagerechtemasszahl{};  // [Zeichnung]
inline uint8_t ZeichenM{};  // [Einstellung]
inline uint8_t Texthoehenmassstabsabhaengig{};  // [Werkzeug] "Texthöhen maßstabsabhängig": text heights follow a change of scale

}  // namespace kv::global
