#pragma once
// Anzeigeschalter und Markierung
#include <array>
#include <cstdint>
#include <string>

namespace kv::global {

inline uint8_t Linienanzeige{};  // [Ansicht] lines are drawn (always 1 once the visibility buttons are set up)
inline uint8_t Flaechenanzeige{};  // [Ansicht] filled areas are drawn
inline uint8_t Textanzeige{};  // [Ansicht] texts are drawn
inline uint8_t Bitmapanzeige{};  // [Ansicht] bitmaps and metafiles are drawn
inline uint8_t Verlaufanzeige{};  // [Ansicht] colour gradients are drawn
inline uint8_t Hilfslinienanzeige{};  // [Ansicht] construction lines (guide lines) are drawn
inline uint8_t Markerpunktanzeige{};  // [Ansicht] marker points are drawn
inline uint8_t Kommentaranzeige{};  // [Einstellung] comment entries are drawn
inline uint8_t Platzhalteranzeige{};  // [Einstellung] title-block placeholders are shown instead of their values
inline uint8_t Polygonanzeige{};  // [Einstellung] Bézier curves and splines are drawn and can be hit
inline uint8_t Symbolanzeige{};  // [Einstellung] symbol details are drawn
inline uint8_t Markierfarbmodus{};  // [Einstellung] colour of marked objects: 0 red, 1 green, 2 blue, 3 their own colours (default 3)
inline uint8_t Markierungunterdrueckt{};  // [Ansicht] marked objects are drawn in their own colours for the moment
inline uint8_t Blinkphase{};  // [Ansicht] phase of the blinking display of marked objects: 1 drawn with the white pen mode, 0 normal
// the dragged selection frame stays shown, and objects inside it count as marked (menu item
// "Aufgezogenen Rahmen an&zeigen", hidden)
inline uint8_t Rahmenanzeige{};  // [Ansicht]
inline std::array<double, 4> AufgezogenerRahmen{};  // [Ansicht] the frame last dragged with the pointer tool: minimum x, minimum y, maximum x, maximum y
inline uint8_t Beschleunigteanzeige{};  // [Ansicht] freehand strokes use the faster curve mode
inline uint8_t& Freihandbeschleunigt = Beschleunigteanzeige;  // [Ansicht] the name the freehand options use
inline uint8_t Bildaufbauzeitanzeige{};  // [Ansicht]
inline uint8_t Blinkstopp{};  // [Ansicht]
inline uint8_t Blinkzeichnen{};  // [Einstellung]
inline uint8_t Groessenangaben{};  // [Einstellung]
inline uint8_t Koordinatenanzeige{};  // [Einstellung]
inline uint8_t Mittelpunktmarkierung{};  // [Einstellung]
inline uint8_t Nullpunktanzeige{};  // [Einstellung]
inline uint8_t Randanzeige{};  // [Ansicht]
inline uint8_t Rahmengezeichnet{};  // [Ansicht]
inline uint8_t Rahmenohnehilfsgeraden{};  // [Einstellung]
inline uint8_t Zeichenfarbmodus{};  // [Einstellung]
inline uint8_t Markierungaktiv{};  // [Zeichnung]
inline int32_t Markiertanzahl{};  // [Ansicht]
inline int32_t Markiertgruppen{};  // [Ansicht]
inline uint8_t Markiertflaeche{};  // [Ansicht]
inline uint8_t Markiertschraffur{};  // [Ansicht]
inline uint8_t Markiertverlauf{};  // [Ansicht]
inline uint8_t Nurproportional{};  // [Ansicht]
inline uint8_t Drehsperre{};  // [Ansicht]
inline uint8_t Transformsperre{};  // [Ansicht]
inline uint8_t Markierungdrucken{};  // [Ansicht]
inline uint8_t Auswahlaktivefolie{};  // [Einstellung]
inline uint8_t Auswahlsichtbareebenen{};  // [Einstellung]
inline uint8_t Auswahlsichtbarefolien{};  // [Einstellung]
inline uint8_t Auswahlbereichausnahme{};  // [Einstellung]
inline uint8_t Polygonauswahlerweitern{};  // [Ansicht]
inline uint8_t Teilverschieben{};  // [Ansicht]
inline uint8_t Bereichsfunktionen{};  // [Ansicht]
inline uint8_t Hilfslinienverschiebbar{};  // [Einstellung] "verschiebbare Hilfslinien": guide lines move with the marked objects
inline uint8_t Unterebeneverschieben{};  // [Ansicht] 1 after "Aktuelle Unterebene verschieben", 0 after "Aktuelle Ebene verschieben"
inline uint8_t Klickpunktfarbmodus{};  // [Einstellung] colour mode of the click marker ("Darstellung", "Referenzpunkt")
inline uint8_t Optimierterbildaufbau{};  // [Einstellung] "Optimierter Bildaufbau" ("Darstellung", "optimiert")

}  // namespace kv::global
