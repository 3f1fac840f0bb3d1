#pragma once
// Fixed message texts, prompts, progress captions and name prefixes, loaded
// once at start-up (before the first form is created) into texts of their own.
// Each keeps its string-table number.
#include <cstdint>
#include <string>

namespace kv::core {

inline std::string Speichernfragetext;         // 60000
inline std::string Folienverschiebefrage;      // 60001
inline std::string Druckfragetext1;            // 60003, then the page count and 60004
inline std::string Druckfragetext2;            // 60004
inline std::string Loeschfragetext1;           // 60007, then 60008 or 60009, then 60010
inline std::string Loeschfrageunterebene;      // 60008
inline std::string Loeschfrageebene;           // 60009
inline std::string Loeschfragetext2;           // 60010
inline std::string Schraffurloeschfrage;       // 60011
inline std::string Unterebeneselektierentitel;  // 60031
inline std::string Planteilpraefix;            // 60042, default layer names
inline std::string Folienpraefix;              // 60043, default sub-layer names
inline std::string Stifttext;                  // 60044
inline std::string Haarlinientext;             // 60045
inline std::string Laengetext;                 // 60048, measure labels of the status line
inline std::string Winkeltext;                 // 60049
inline std::string Breitetext;                 // 60050
inline std::string Hoehetext;                  // 60051
inline std::string Abstandtext;                // 60052
inline std::string Radiustext;                 // 60054
inline std::string Anfangswinkeltext;          // 60055
inline std::string Endwinkeltext;              // 60056
inline std::string Objektetext;                // 60057, suffix of the object count
inline std::string Rotationskopietitel;        // 60062
inline std::string Radialkopietitel;           // 60063
inline std::string Linearkopiefortschritt;     // 60073, progress captions
inline std::string Matrixkopiefortschritt;     // 60074
inline std::string Radialkopiefortschritt;     // 60075
inline std::string Rotationskopiefortschritt;  // 60076
inline std::string Oeffnenfortschritt;         // 60077
inline std::string Speichernfortschritt;       // 60078
inline std::string Importfortschritt;          // 60082
inline std::string Exportfortschritt;          // 60083
inline std::string Vektorisierertitel;         // 60084
inline std::string Bildoptimierentext;         // 60085
inline std::string Vektorenerzeugentext;       // 60087
inline std::string Konvertertext;              // 60090
inline std::string Parallelfehlertext;         // 60100
inline std::string Ladefehlertext;             // 60103
inline std::string Austauschfehlertext;        // 60104
inline std::string Dateifehlertext;            // 60105
inline std::string Programmendetext;           // 60106
inline std::string Bildspeicherfehlertext;     // 64003
inline std::string Palettenfehlertext;         // 64004

// The program's version and edition, as the title bar and the About box show it.
inline constexpr const char* Programmversion = "14.0 Professionell";

// The window captions: the prefix to which the open and save commands append
// the file name, and the caption of a new, unnamed drawing.
inline std::string Programmtitel;
inline std::string Neuzeichnungstitel;

// The text of a string-table number; empty for a number that has no text.
std::string systemtext(int32_t nummer);

// Loads every text above and sets the two captions.
void systemtexteladen();

// Releases the texts (program end).
void systemtextefreigeben();

}  // namespace kv::core
