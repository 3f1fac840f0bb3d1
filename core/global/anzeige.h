#pragma once
// Anzeigeschalter und Markierung
#include <array>
#include <cstdint>
#include <string>

namespace kv::global {

inline uint8_t Linienanzeige{};  // lines are drawn (always 1 once the visibility buttons are set up)
inline uint8_t Flaechenanzeige{};  // filled areas are drawn
inline uint8_t Textanzeige{};  // texts are drawn
inline uint8_t Bitmapanzeige{};  // bitmaps and metafiles are drawn
inline uint8_t Verlaufanzeige{};  // colour gradients are drawn
inline uint8_t Hilfslinienanzeige{};  // construction lines (guide lines) are drawn
inline uint8_t Markerpunktanzeige{};  // marker points are drawn
inline uint8_t Kommentaranzeige{};  // comment entries are drawn
inline uint8_t Platzhalteranzeige{};  // title-block placeholders are shown instead of their values
inline uint8_t Polygonanzeige{};  // Bézier curves and splines are drawn and can be hit
inline uint8_t Symbolanzeige{};  // symbol details are drawn
inline uint8_t Markierfarbmodus{};  // colour of marked objects: 0 red, 1 green, 2 blue, 3 their own colours (default 3)
inline uint8_t Markierungunterdrueckt{};  // marked objects are drawn in their own colours for the moment
inline uint8_t Blinkphase{};  // phase of the blinking display of marked objects: 1 drawn with the white pen mode, 0 normal
// the dragged selection frame stays shown, and objects inside it count as marked (menu item
// "Aufgezogenen Rahmen an&zeigen", hidden)
inline uint8_t Rahmenanzeige{};
inline std::array<double, 4> AufgezogenerRahmen{};  // the frame last dragged with the pointer tool: minimum x, minimum y, maximum x, maximum y
inline uint8_t Beschleunigteanzeige{};  // freehand strokes use the faster curve mode
inline uint8_t& Freihandbeschleunigt = Beschleunigteanzeige;  // the name the freehand options use
inline uint8_t Bildaufbauzeitanzeige{};
inline uint8_t Blinkstopp{};
inline uint8_t Blinkzeichnen{};
inline uint8_t Groessenangaben{};
inline uint8_t Koordinatenanzeige{};
inline uint8_t Mittelpunktmarkierung{};
inline uint8_t Nullpunktanzeige{};
inline uint8_t Randanzeige{};
inline uint8_t Rahmengezeichnet{};
inline uint8_t Rahmenohnehilfsgeraden{};
inline uint8_t Zeichenfarbmodus{};
inline uint8_t Markierungaktiv{};
inline int32_t Markiertanzahl{};
inline int32_t Markiertgruppen{};
inline uint8_t Markiertflaeche{};
inline uint8_t Markiertschraffur{};
inline uint8_t Markiertverlauf{};
inline uint8_t Nurproportional{};
inline uint8_t Drehsperre{};
inline uint8_t Transformsperre{};
inline uint8_t Markierungdrucken{};
inline uint8_t Auswahlaktivefolie{};
inline uint8_t Auswahlsichtbareebenen{};
inline uint8_t Auswahlsichtbarefolien{};
inline uint8_t Auswahlbereichausnahme{};
inline uint8_t Polygonauswahlerweitern{};
inline uint8_t Teilverschieben{};
inline uint8_t Bereichsfunktionen{};
inline uint8_t Hilfslinienverschiebbar{};  // "verschiebbare Hilfslinien": guide lines move with the marked objects
inline uint8_t Unterebeneverschieben{};  // 1 after "Aktuelle Unterebene verschieben", 0 after "Aktuelle Ebene verschieben"
inline uint8_t Klickpunktfarbmodus{};  // colour mode of the click marker ("Darstellung", "Referenzpunkt")
inline uint8_t Optimierterbildaufbau{};  // "Optimierter Bildaufbau" ("Darstellung", "optimiert")

}  // namespace kv::global
