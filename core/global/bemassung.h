#pragma once
// Bemaßungsstil
#include <array>
#include <cstdint>
#include <string>

namespace kv::global {

inline uint8_t Nachkommastellen{};  // decimal places of dimension numbers: 0 none, 1, 2 or 3 places, 4 "architektengerechte Darstellung"
// number format of the length formatter: 0..3 decimals, 4 architect style (copied from
// Nachkommastellen before formatting)
inline uint8_t Masszahlformat{};
inline uint8_t Dezimalanzeige{};  // imperial lengths (Masseinheit 5 and above) are also shown as decimals
inline uint8_t Einheitanzeigen{};  // the unit text is appended to dimension numbers ("Maßeinheit anzeigen")
inline uint8_t Masszahlposition{};  // position of the number: 0 above, 1 on, 2 below the dimension line (first and second set)
inline uint8_t Masszahlposition2{};
inline float Masstexthoehe{};  // text height of dimension numbers (second set default 3.5)
inline float Masstexthoehe2{};
inline std::string Massschriftart{};  // font of dimension texts (default "Arial")
inline uint8_t Masstextstil{};  // font-style bits of dimension texts: 1 bold, 2 italic, 4 underline, 16 background
inline uint8_t Masslinienstil{};  // line style of dimension lines
inline uint8_t Masspfeilart2{};  // terminator of dimension lines: 0 arrow, 1 slash, 2 circle, 3 none
inline float Pfeilgroesse2{};  // size of the terminators in millimetres
inline uint8_t Pfeilgefuellt{};  // arrowheads and level marks are drawn filled
inline double Massstrichstaerke{};  // line-width values of the second set (default 0.35 each)
inline double Massstrichstaerke2{};
inline double Masslaenge1{};  // geometry lengths of the second set
inline double Masslaenge2{};
inline double Massymbolgroesse{};  // size of a dimension symbol (0 selects the plain form)
inline uint8_t Kotendarstellung{};  // level marks: 0 as a triangle, 1 as a cross-hair
inline double Kotensymbolgroesse{};  // size of the level-mark symbol in millimetres, 0.01..100 (4 when a loaded value lies outside)
inline double Masstextpositionx{};  // manually placed position of the dimension text; 0 and 0 = automatic
inline double Masstextpositiony{};
inline uint8_t Massdarstellungflag{};  // flag bytes copied into new dimension records
inline uint8_t Masszusatzflag{};
inline double Massversatz{};  // value copied into new dimension records
// upper (or single) tolerance text of the dimension being drawn; "±" is put in front of a single
// one when Toleranzplusminus is 1
inline std::string Toleranzoben{};
inline uint8_t Toleranzplusminus{};  // "Zeichen ± vor einzeiligen Toleranzen"; "einzeilige Toleranzangaben nicht hochstellen"
inline uint8_t Toleranznichthoch{};
inline float Toleranztexthoehe2{};  // tolerance text height (default 2.5)
inline uint8_t Gradzeichen{};  // "Gradzeichen bei Winkelbemaßung"; "D" or "Ø" before diameters; "R" before radii; "~" before the number
inline uint8_t ZeichenD{};
inline uint8_t ZeichenDurchmesser{};
inline uint8_t ZeichenR{};
inline uint8_t Zeichentilde{};
inline uint8_t Bemassungsanzeige{};  // dimensions are drawn
inline uint8_t Bemassungrohwert{};
inline double Bemassungsmassstab{};
inline std::string Bemassungsprofildatei{};
inline uint8_t Bemassungsprofilladen{};  // a macro loads a dimension profile into the style dialog and confirms it
inline double Bezugsgroesse2{};
inline uint8_t Bezugsgroessenmodus{};
inline uint8_t Editiertebemassung{};
inline float Hilfslaenge2{};
inline uint8_t Hilfsstift2{};
inline float Hilfsueberstand2{};
inline uint8_t Keinenullen2{};
inline std::string Massschriftart2{};
inline uint8_t Massstift2{};
inline uint8_t Masstexteditiert{};
inline uint8_t Masstextvorhanden{};
inline std::string Masstextgespeichert{};
inline float Massueberstand2{};
inline uint8_t Masslinienstil2{};
inline std::string Masswerttext{};
inline double Mehrfachmassabstand{};
inline uint16_t Mehrfachmasszaehler{};
inline std::string Nachtext{};
inline std::string Nachtext2{};
inline std::string Vortext{};
inline std::string Vortext2{};
inline uint8_t Ohnemasslinie2{};
inline uint8_t Platzmangelrechts2{};
inline uint8_t Pfeilstift2{};
inline std::string Toleranzunten{};
inline uint8_t Waagerechtemasszahl{};
inline uint8_t ZeichenM{};
inline uint8_t Texthoehenmassstabsabhaengig{};  // "Texthöhen maßstabsabhängig": text heights follow a change of scale

}  // namespace kv::global
