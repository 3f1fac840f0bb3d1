#pragma once
// Dateien, Ordner, Einstellungen und Textausgabe
#include <array>
#include <cstdint>
#include <string>
#include "platform/logfont.h"

namespace kv::global {

inline std::string Programmpfad{};  // [Lauf] folder of the program, with a trailing backslash; set at start-up
inline uint8_t Symbolgeladen{};  // [Lauf] symbol objects read by the symbol reader wait in the paste buffer
inline uint8_t Importmarkieren{};  // [Lauf] the next pass of the store marks the objects just added (set by the importers)
inline double Importmassstab{};  // [Lauf] scale applied to older drawings when they are imported or converted
inline uint8_t Zwischenablageformat{};  // [Einstellung] mode of the export to the clipboard
inline int8_t Undotiefe{};  // [Einstellung] undo depth setting 100, 50 or 10 steps
// the one font description filled for text output on the drawing area (height, angle, weight,
// italic, underline, face name)
inline platform::LogFont Schriftdaten{};  // [Lauf]
// the font made from Schriftdaten for the drawing area, and the font it replaced in the canvas
// (put back afterwards)
inline platform::FontHandle Schrifthandle{};  // [Lauf]
inline platform::FontHandle Altschrifthandle{};  // [Lauf]
inline uint8_t Angepasstdrucken{};  // [Lauf]
inline uint8_t Auswahldrucken{};  // [Lauf]
inline uint8_t Druckausgabe{};  // [Lauf]
inline uint8_t Druckmeldungenaus{};  // [Lauf]
inline uint8_t Druckmethode{};  // [Einstellung]
inline double Druckversatzx{};  // [Lauf]
inline double Druckversatzy{};  // [Lauf]
inline uint8_t KeineHilfslinien{};  // [Einstellung]
inline uint8_t KeineMarker{};  // [Einstellung]
inline uint8_t Stretchdruck0{};  // [Einstellung]
inline uint8_t Stretchdruck1{};  // [Einstellung]
inline uint8_t Segmentgroesse{};  // [Einstellung]
inline platform::Canvas* Metafilezeichenflaeche = nullptr;  // [Lauf]
inline uint8_t Autosaveaktiv{};  // [Einstellung]
inline int32_t Autosaveintervall{};  // [Einstellung]
inline int32_t Autosavestart{};  // [Einstellung]
inline std::string Autosicherungsdatei{};  // [Lauf]
inline std::string Autosicherungsbackup{};  // [Lauf]
inline uint8_t Autosicherungloeschen{};  // [Lauf]
inline std::string Autostartmakro{};  // [Einstellung]
inline std::array<std::string, 7> Dateiliste{};  // [Einstellung]
inline std::string Letzterzeichnungsordner{};  // [Lauf]
inline std::string Inipfad{};  // [Lauf]
inline std::string Partnerpfad{};  // [Lauf]
inline std::string Symbolpfad{};  // [Lauf]
inline std::string Symbolinfopfad{};  // [Zeichnung]
inline std::string Badsymbolpfad{};  // [Lauf]
inline std::string Mehrfachlinienpfad{};  // [Lauf]
inline std::string Linienmusterdatei{};  // [Lauf]
inline std::string Tempordner{};  // [Lauf]
inline std::string Tempzeichnung{};  // [Lauf]
inline std::string Tempbmp{};  // [Lauf]
inline std::string Temppng{};  // [Lauf]
inline std::string Temptif{};  // [Lauf]
inline std::string Zwischenablagedatei{};  // [Lauf]
inline std::string Fremdzwischenablagedatei{};  // [Lauf]
inline uint8_t Speichernabgebrochen{};  // [Lauf]
inline int32_t Speicherzaehler{};  // [Lauf]
inline uint8_t Symboleinfuegepunkt{};  // [Lauf]
inline uint8_t Symbolplatzieren{};  // [Lauf]
inline float Symbolwinkel{};  // [Lauf]
inline double Tuerbreite{};  // [Einstellung]
inline double Wandstaerke{};  // [Einstellung]
inline int64_t Standardtexthoehe{};  // [Einstellung]
inline std::array<int64_t, 8> Texthoehenwerte{};  // [Einstellung]
inline double Suchdurchmesser{};  // [Lauf]
inline double Suchschrifthoehe{};  // [Lauf]
inline double Suchwinkel{};  // [Lauf]
inline std::string Suchschriftart{};  // [Lauf]
inline std::string Koordinatentextx{};  // [Lauf] at most 23 characters
inline std::string Koordinatentexty{};  // [Lauf]
inline std::string Statusfeld3{};  // [Lauf]
inline std::string Statusfeld4{};  // [Lauf]
inline std::string Statusfeld5{};  // [Lauf]
extern std::array<double, 2049> Polygonx;  // [Lauf]
extern std::array<double, 2049> Polygony;  // [Lauf]
inline int32_t Polygonpunktanzahl{};  // [Lauf]
inline uint8_t Verlaufsflag1{};  // [Lauf]
inline uint8_t Verlaufsflag2{};  // [Lauf]

// The wall tools' name of the wall thickness the settings keep (mm).
inline double& Wandstaerkevorgabe = Wandstaerke;  // [Lauf]

// Configuration backup and recent files.
inline uint8_t Einstellungenschreiben = 1;  // [Lauf] 1: the exit clean-up writes the settings file; 0 after restore and reset
inline uint8_t ringspeichersperre{};        // [Lauf] 1: opened files do not enter the recent-files list (a template on start-up)
// Drag and drop of a symbol onto the main window.
inline std::array<int32_t, 2> Ziehposition{-1, -1};  // [Lauf] last drag position in main-window client pixels
// One-number and one-line input dialogs.
inline double Eingabeminimum{};  // [Lauf]
inline double Eingabemaximum{};  // [Lauf]

// The tributary-area module's current file and its project-data flag; every
// fresh macro run clears both, so the module asks for its project data again.
inline std::string Lasteinzugsdatei{};  // [Lauf]
inline uint8_t Projektdatenerfasst{};  // [Lauf]

}  // namespace kv::global
