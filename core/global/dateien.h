#pragma once
// Dateien, Ordner, Einstellungen und Textausgabe
#include <array>
#include <cstdint>
#include <string>
#include "platform/logfont.h"

namespace kv::global {

inline std::string Programmpfad{};  // folder of the program, with a trailing backslash; set at start-up
inline uint8_t Symbolgeladen{};  // symbol objects read by the symbol reader wait in the paste buffer
inline uint8_t Importmarkieren{};  // the next pass of the store marks the objects just added (set by the importers)
inline double Importmassstab{};  // scale applied to older drawings when they are imported or converted
inline uint8_t Zwischenablageformat{};  // mode of the export to the clipboard
inline int8_t Undotiefe{};  // undo depth setting 100, 50 or 10 steps
// the one font description filled for text output on the drawing area (height, angle, weight,
// italic, underline, face name)
inline platform::LogFont Schriftdaten{};
// the font made from Schriftdaten for the drawing area, and the font it replaced in the canvas
// (put back afterwards)
inline platform::FontHandle Schrifthandle{};
inline platform::FontHandle Altschrifthandle{};
inline uint8_t Angepasstdrucken{};
inline uint8_t Auswahldrucken{};
inline uint8_t Druckausgabe{};
inline uint8_t Druckmeldungenaus{};
inline uint8_t Druckmethode{};
inline double Druckversatzx{};
inline double Druckversatzy{};
inline uint8_t KeineHilfslinien{};
inline uint8_t KeineMarker{};
inline uint8_t Stretchdruck0{};
inline uint8_t Stretchdruck1{};
inline uint8_t Segmentgroesse{};
inline platform::Canvas* Metafilezeichenflaeche = nullptr;
inline uint8_t Autosaveaktiv{};
inline int32_t Autosaveintervall{};
inline int32_t Autosavestart{};
inline std::string Autosicherungsdatei{};
inline std::string Autosicherungsbackup{};
inline uint8_t Autosicherungloeschen{};
inline std::string Autostartmakro{};
inline std::array<std::string, 7> Dateiliste{};
inline std::string Letzterzeichnungsordner{};
inline std::string Inipfad{};
inline std::string Partnerpfad{};
inline std::string Symbolpfad{};
inline std::string Symbolinfopfad{};
inline std::string Badsymbolpfad{};
inline std::string Mehrfachlinienpfad{};
inline std::string Linienmusterdatei{};
inline std::string Tempordner{};
inline std::string Tempzeichnung{};
inline std::string Tempbmp{};
inline std::string Temppng{};
inline std::string Temptif{};
inline std::string Zwischenablagedatei{};
inline std::string Fremdzwischenablagedatei{};
inline uint8_t Speichernabgebrochen{};
inline int32_t Speicherzaehler{};
inline uint8_t Symboleinfuegepunkt{};
inline uint8_t Symbolplatzieren{};
inline float Symbolwinkel{};
inline double Tuerbreite{};
inline double Wandstaerke{};
inline int64_t Standardtexthoehe{};
inline std::array<int64_t, 8> Texthoehenwerte{};
inline double Suchdurchmesser{};
inline double Suchschrifthoehe{};
inline double Suchwinkel{};
inline std::string Suchschriftart{};
inline std::string Koordinatentextx{};  // at most 23 characters
inline std::string Koordinatentexty{};
inline std::string Statusfeld3{};
inline std::string Statusfeld4{};
inline std::string Statusfeld5{};
extern std::array<double, 2049> Polygonx;
extern std::array<double, 2049> Polygony;
inline int32_t Polygonpunktanzahl{};
inline uint8_t Verlaufsflag1{};
inline uint8_t Verlaufsflag2{};

// The wall tools' name of the wall thickness the settings keep (mm).
inline double& Wandstaerkevorgabe = Wandstaerke;

// Configuration backup and recent files.
inline uint8_t Einstellungenschreiben = 1;  // 1: the exit clean-up writes the settings file; 0 after restore and reset
inline uint8_t ringspeichersperre{};        // 1: opened files do not enter the recent-files list (a template on start-up)
// Drag and drop of a symbol onto the main window.
inline std::array<int32_t, 2> Ziehposition{-1, -1};  // last drag position in main-window client pixels
// One-number and one-line input dialogs.
inline double Eingabeminimum{};
inline double Eingabemaximum{};

// The tributary-area module's current file and its project-data flag; every
// fresh macro run clears both, so the module asks for its project data again.
inline std::string Lasteinzugsdatei{};
inline uint8_t Projektdatenerfasst{};

}  // namespace kv::global
