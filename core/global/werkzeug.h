#pragma once
// Aktuelles Werkzeug, Eingabe und aktuelles Objekt (Austauschbereich)
#include <array>
#include <cstdint>
#include <string>

namespace kv::global {

// code of the active tool or function (0 none, 100 pointer); the drawing area's mouse handlers
// route it to the tool units
inline uint16_t Funktionscode{};  // [Werkzeug]
// click stage: the active tool expects its first, second, third, fourth or fifth click (the fifth
// only for the measuring tools); at most one is 1; the mouse-down handler tests them in this order
inline uint8_t Klick1{};  // [Werkzeug]
inline uint8_t Klick2{};  // [Werkzeug]
inline uint8_t Klick3{};  // [Werkzeug]
inline uint8_t Klick4{};  // [Werkzeug]
inline uint8_t Klick5{};  // [Werkzeug]
// the active tool's work points (first to fourth click, or points of the current object), held in
// drawing-area pixels and converted along on every zoom and scroll
inline double Punkt1x{};  // [Werkzeug]
inline double Punkt1y{};  // [Werkzeug]
inline double Punkt2x{};  // [Werkzeug]
inline double Punkt2y{};  // [Werkzeug]
inline double Punkt3x{};  // [Werkzeug]
inline double Punkt3y{};  // [Werkzeug]
inline double Punkt4x{};  // [Werkzeug]
inline double Punkt4y{};  // [Werkzeug]
inline double Ankerx{};  // [Einstellung] world point of the rubber band's anchor (first click or centre); −1 and −1 mean none
inline double Ankery{};  // [Einstellung]
inline double Deltax{};  // [Werkzeug] difference between the current point and the anchor or centre
inline double Deltay{};  // [Werkzeug]
inline double Abstand{};  // [Einstellung] distance from the anchor or centre to the current point (√(Deltax² + Deltay²))
inline double Kreismittex{};  // [Werkzeug] centre of the circle through three points computed by the construction routines
inline double Kreismittey{};  // [Werkzeug]
inline double Eingabepunktx{};  // [Werkzeug] point derived from the coordinate-entry panel, passed to the tool as its click point
inline double Eingabepunkty{};  // [Werkzeug]
inline std::array<uint8_t, 6> Punktfest{};  // [Einstellung] per point group of the coordinate-entry panel: the point is fixed
inline uint8_t Punktfixiert{};  // [Werkzeug] the point now being entered is fixed (copied from Punktfest); the move handlers then do not snap the cursor
inline uint8_t Tastaturklick{};  // [Werkzeug] 1 while the coordinate-entry panel feeds a typed point to the tool's click handler
inline uint8_t Gummibandaktiv{};  // [Werkzeug] a rubber-band figure is drawn by inversion on the drawing area and must be erased before the next one
inline uint8_t Cursorbegrenzung{};  // [Werkzeug] the mouse cursor is confined to the drawing area
inline std::array<int32_t, 2> Cursorposition{};  // [Werkzeug] mouse cursor position in screen pixels, x then y
inline std::array<int32_t, 4> Cursorrahmen{};  // [Werkzeug] the drawing area's rectangle in screen pixels (left, top, right, bottom) for confining the cursor
inline uint8_t Strgtaste{};  // [Werkzeug] the Ctrl or the Shift key is held (set on key-down, cleared on key-up)
inline uint8_t Umschalttaste{};  // [Werkzeug]
inline std::string Makropfad{};  // [Einstellung] folder of the macro files
inline std::string Eingabetext{};  // [Werkzeug] text returned by the one-field input form (empty after "Abbrechen")
inline uint8_t Alttaste{};  // [Werkzeug]
inline int16_t Einfuegebezug{};  // [Werkzeug]
inline uint8_t Einfuegenziehen{};  // [Werkzeug]
inline double Einfuegepunktx{};  // [Werkzeug]
inline double Einfuegepunkty{};  // [Werkzeug]
inline uint8_t Fadenkreuzan{};  // [Einstellung]
inline uint8_t& Fadenkreuzanzeige = Fadenkreuzan;  // [Werkzeug] the same switch under the name the window timers use
inline uint8_t Fadenkreuzfarbmodus{};  // [Einstellung]
inline uint8_t Gruppeneinzelwahl{};  // [Einstellung]
inline double Hilfspunkt1x{};  // [Werkzeug]
inline double Hilfspunkt1y{};  // [Werkzeug]
inline double Hilfspunkt2x{};  // [Werkzeug]
inline double Hilfspunkt2y{};  // [Werkzeug]
inline uint8_t Klickpunktanzeige{};  // [Einstellung]
inline double Konstruktionswinkel{};  // [Einstellung]
inline double Konstruktionsteilung{};  // [Einstellung] percent, "Teilungsverhältnis:" of the middle lines
inline double Parallelabstand{};       // [Werkzeug] the last fixed distance of the parallels (display unit ÷ Einheitenfaktor)
inline double Konzentrischabstand{};   // [Werkzeug] the last fixed distance of the concentric guide arcs (world)
inline float Hilfslinienwinkel{};      // [Einstellung] degrees, "Winkel zur Referenzlinie:" of the angled guide line
inline float Hilfslinienteilung{};     // [Einstellung] percent, "Teilungsverhältnis:" of the middle guide lines
inline std::array<int32_t, 12> Letzteswerkzeug{};  // [Werkzeug]
inline uint8_t Makrobefehlaktiv{};  // [Werkzeug]
inline uint8_t Makroboxmodus{};  // [Werkzeug]
inline uint8_t Makrolinienmodus{};  // [Werkzeug]
inline uint8_t Makrorahmenmodus{};  // [Werkzeug]
inline uint8_t Makrorechteckmodus{};  // [Werkzeug]
inline std::array<double, 4> Makrorechteck{};  // [Werkzeug]
inline uint8_t Makrostill{};  // [Werkzeug]
inline uint8_t Makrozeichenblock{};  // [Werkzeug]
inline uint8_t Mausknopfwert{};  // [Werkzeug]
inline uint8_t Messziehen{};  // [Werkzeug]
inline uint8_t Nachklickbewegt{};  // [Werkzeug]
inline std::string Symbolziehen{};  // [Werkzeug]
inline uint16_t Trefferanzahl{};  // [Werkzeug]
inline uint16_t Werkzeugauswahlanzahl{};  // [Werkzeug]
inline uint8_t Wiederholbewegung{};  // [Werkzeug]
inline uint8_t Zahlfeldaktiv{};  // [Werkzeug]
inline std::array<double, 19> Zahlfeldwerte{};  // [Werkzeug]
inline int32_t aktuellesObjekt{};  // [Werkzeug] entry number of the current (picked) object; 0 = none; cleared by unmarking all
inline int32_t zweitesObjekt{};  // [Werkzeug] entry number of the second object picked by the modify tools (trim, fillet, chamfer); 0 = none
inline int32_t Objektfarbe{};  // [Werkzeug] colour of the object just read
// two-colour flag of the object just read; the outline renderers draw the outline solid in
// Objektfuellfarbe first and clear it
inline uint8_t fuellschalter{};  // [Werkzeug]
inline int32_t Objektfuellfarbe{};  // [Zeichnung] second colour of the object just read (the two-colour outline's first, solid colour)
inline int16_t Objektlinienstil{};  // [Werkzeug] line style of the object just read (negative: filled closed shape)
inline int8_t Objektstift{};  // [Werkzeug] pen of the object just read
inline uint8_t Objektplanteil{};  // [Werkzeug] layer and sub-layer of the object just read
inline uint8_t Objektfolie{};  // [Werkzeug]
inline uint8_t Objektattribut1{};  // [Werkzeug] the two subtype bytes of the object just read (marker points 21..29, line ends; )
inline uint8_t Objektattribut2{};  // [Werkzeug]
// angles in degrees: Winkel1 a point's angle about a centre as computed by the geometry routines,
// Winkel2 and Winkel3 the start and end angle of the arc just read (the bounds of the on-arc test)
inline float Winkel1{};  // [Werkzeug]
inline float Winkel2{};  // [Werkzeug]
inline float Winkel3{};  // [Werkzeug]
extern std::array<std::string, 257> Textzeilen;  // [Werkzeug] [1..256]  // the lines of the current text object and their per-character format strings
extern std::array<std::string, 257> Textformate;  // [Werkzeug]
inline int32_t Textobjekt{};  // [Werkzeug] entry number of the text object in the text editor
inline int32_t Textgroesse{};  // [Werkzeug] font size in points for new texts
inline uint8_t Textattribut1{};  // [Werkzeug] the text-properties bytes of the current text; a Textprozent of 0 reads as 100
inline uint8_t Textattribut2{};  // [Werkzeug]
inline uint8_t Textattribut3{};  // [Werkzeug]
inline uint8_t Textprozent{};  // [Werkzeug]
inline std::string Gruppenname{};  // [Werkzeug] name of the current group
inline std::string neuerGruppenname{};  // [Werkzeug] name given to the next group ("unbenannte Gruppe" by default)
inline uint8_t Splinedefinition{};  // [Werkzeug] definition of the spline being read or drawn: 0 by control points, 1 through the points
inline uint8_t Objektbearbeitung{};  // [Werkzeug] a property dialog edits the current object; getters and setters then act on it and an undo copy is taken first
inline int32_t Bitmapobjekt{};  // [Werkzeug]
inline uint8_t Objektkennbyte{};  // [Werkzeug]
inline int32_t Objektkennwert{};  // [Werkzeug]
inline int32_t Objektpunktnummer{};  // [Werkzeug]
inline int32_t objektpunktanzahl{};  // [Werkzeug]
inline float Schraffurdrehung{};  // [Werkzeug]
inline uint8_t Textausrichtung{};  // [Werkzeug]
inline float Winkel4{};  // [Werkzeug]
inline float Winkel5{};  // [Werkzeug]
inline float Winkel6{};  // [Werkzeug]
inline uint8_t Zeichenattribut1{};  // [Werkzeug]
inline uint8_t Zeichenattribut2{};  // [Werkzeug]
inline double Abstand2{};  // [Werkzeug]
inline int32_t Mausx{};  // [Werkzeug] last mouse pixel over the drawing area
inline int32_t Mausy{};  // [Werkzeug]
// Line-end markers of new lines (tools 1, 7, 42, 8, 43, 53): marker type in
// the low five bits, size in the upper three.
inline uint8_t Linienanfang{};  // [Werkzeug]
inline uint8_t Linienende{};  // [Werkzeug]
// Remembered lengths of the tools in world units; a layer change converts
// them so that their real values stay the same.
inline double Fasenlaenge{};  // [Einstellung] chamfer length, mm (the fillet radius is Abrundungsradius)
inline double Konstruktionsabstand{};  // [Werkzeug] distance of the construction tools
inline double Konstruktionsabstand2{};  // [Werkzeug] second distance of the construction tools

// Results of the multiple-copy dialogs (drawing units; a count of 0 makes no copy).
inline int32_t Linearanzahl{};  // [Werkzeug]
inline double Linearabstandx{};  // [Werkzeug]
inline double Linearabstandy{};  // [Werkzeug]
inline int32_t Matrixanzahlx{};  // [Werkzeug]
inline int32_t Matrixanzahly{};  // [Werkzeug]
inline double Matrixabstandx{};  // [Werkzeug]
inline double Matrixabstandy{};  // [Werkzeug]
inline int32_t Radialanzahl{};  // [Werkzeug] 1..1000, else 0
inline float Radialwinkel{};  // [Werkzeug] degrees per copy, 0..360

// Shared by the tool units.
inline double Vorpunktx{};  // [Werkzeug] the previous click point of the running figure (pixels); the snap search reads it
inline double Vorpunkty{};  // [Werkzeug]
inline uint8_t Abbruchlaeuft{};  // [Werkzeug] 1 while the running function is cancelled from outside: pending figures are dropped
inline int32_t Eckenzahl = 6;  // [Werkzeug] corners of the regular polygon, prongs of the star (3..99)
inline uint8_t Flaechensplinedefinition{};  // [Werkzeug] spline areas: 0 by control points, 1 through the points

// Options of the open-figure tools.
inline uint8_t Splineart{};  // [Werkzeug] kind of the line spline: 0 by control points, 1 through the points
inline uint8_t Hilfsgeraden{};  // [Werkzeug] 1 = guide lines are infinite ("Hilfsgeraden"), 0 = segments ("Hilfstrecken")
inline uint8_t Mehrfachlinienmodus{};  // [Werkzeug] the line or polyline tool draws multiple parallel lines
inline uint8_t Mehrfachgeschlossen{};  // [Werkzeug] the multiple polyline is closed
inline std::array<uint8_t, 6> Mehrfachdarstellen{};  // [Einstellung] parallel line i is drawn; index 0 is the base line itself
inline std::array<double, 6> Mehrfachabstand{};  // [Einstellung] offset of parallel line i in real units of the layer (index 0 unused)
inline std::array<uint8_t, 6> Mehrfachstift{};  // [Einstellung] pen, line style and colour of each of the six lines
inline std::array<uint8_t, 6> Mehrfachstil{};  // [Einstellung]
inline std::array<int32_t, 6> Mehrfachfarbe{};  // [Einstellung]
inline std::array<double, 6> Mehrfachanfangx{};  // [Werkzeug] [1..5] first corner of each parallel of a closed multiple polyline
inline std::array<double, 6> Mehrfachanfangy{};  // [Werkzeug]

// Guide lines, markers, coordinate-system rotation and the macro's point
// requests.
inline int32_t Hilfslinienstil{};  // [Einstellung] style index of the guide-line panel ("Hilfslinienstil", entries "1".."5" = 0..4)
inline int32_t Hilfslinienfarbe{};  // [Einstellung] RGB of guide lines and guide markers
inline uint8_t Rastermitdrehen{};  // [Werkzeug] 1: "Raster und Koordinatensystem drehen" turns the grid with the coordinate system
inline uint8_t Makroloeschen{};  // [Werkzeug] the frame-mode request deletes the marked objects instead of moving them
// Reference of the frame-mode move: 0 centre of the marked frame, 1 left-bottom,
// 2 right-bottom, 3 left-top, 4 right-top, 5 Makrobezugspunktx/Makrobezugspunkty.
inline uint8_t Makroverschiebebezug{};  // [Werkzeug]
inline double Makrobezugspunktx{};  // [Werkzeug] world units
inline double Makrobezugspunkty{};  // [Werkzeug]
inline uint8_t Cursorliniewaehlen{};  // [Werkzeug] a point request also picks the nearest line
inline uint8_t Cursorbogenwaehlen{};  // [Werkzeug] ... the arc or circle under the point
inline uint8_t Cursorgruppewaehlen{};  // [Werkzeug] ... the group under the point
inline uint8_t Cursorergebnis{};  // [Werkzeug] 1 a point was clicked, 2 cancelled (right button, Esc, abort button), 3 middle button
inline int32_t Cursorobjekt{};  // [Werkzeug] the entry the request picked, 0 none

// Side of a new wall relative to the clicked line: 0 the axis ("Mitte"),
// 1 face B, the wall to its right ("Links"), 2 face A, the wall to its left
// ("Rechts").
inline uint8_t Mauerseite{};  // [Werkzeug]
// The modify tools (trim, fillet, chamfer). The variants are set by the tool
// buttons before the tool starts.
inline uint8_t Trimmvariante{};       // [Einstellung] line trim: 0 the first line only, 1 both
inline uint8_t Kreistrimmvariante{};  // [Einstellung] circle trim: 0 the first circle, 1 both
inline uint8_t Abrundvariante{};      // [Einstellung] fillet: 0 no line trimmed, 1 the first, 2 both
inline uint8_t Fasenvariante{};       // [Einstellung] chamfer: the same
inline uint8_t Mehrfachtrimmen{};     // [Werkzeug] 1 while the line trim collects several lines
// One collected line of the multiple trim: its entry number, the world point
// of its pick and the zoom at the time of the pick.
struct Trimmeintrag {
  double nummer = 0, x = 0, y = 0, zoom = 0;
};
inline std::array<Trimmeintrag, 1001> Trimmliste{};  // [Werkzeug] [1..1000]
// The number of collected lines; the main window reads it under its older name.
inline uint16_t& Trimmanzahl = Werkzeugauswahlanzahl;  // [Werkzeug]

}  // namespace kv::global

namespace kv::global {
// The hole tool: index (1-based) of the polygon vertex the bridge starts at,
// and the hole outline in pixels, point 1 being that vertex ([1..359]).
inline int32_t Lochecke{};  // [Werkzeug]
inline int32_t Lochpunktanzahl{};  // [Werkzeug]
inline std::array<double, 360> Lochpunktx{}, Lochpunkty{};  // [Werkzeug]
}  // namespace kv::global

namespace kv::global {
// The mode variables of the tool buttons under the names the panels use;
// each is the tool's own switch.
inline uint8_t& Mehrfachlinie = Mehrfachlinienmodus;  // [Werkzeug]
inline uint8_t& Mehrfachpolygongeschlossen = Mehrfachgeschlossen;  // [Werkzeug]
inline uint8_t& Liniensplineart = Splineart;  // [Werkzeug]
inline uint8_t& Flaechensplineart = Flaechensplinedefinition;  // [Werkzeug]
inline uint8_t& Trimmenbeide = Trimmvariante;  // [Werkzeug]
inline uint8_t& Trimmenmehrfach = Mehrfachtrimmen;  // [Werkzeug]
inline uint8_t& Fasentrimmung = Fasenvariante;  // [Werkzeug]
inline uint8_t& Abrundentrimmung = Abrundvariante;  // [Werkzeug]
inline uint8_t& Kreistrimmenbeide = Kreistrimmvariante;  // [Werkzeug]
inline uint8_t& Rasterwinkelmitdrehen = Rastermitdrehen;  // [Werkzeug]
inline uint8_t& Hilfslinienart = Hilfsgeraden;  // [Werkzeug] 0 "Hilfstrecken", 1 "Hilfsgeraden"
inline uint8_t Zoomart{};        // [Werkzeug] 0 dragged window, 1 window centred on the click, 2 enlarge, 3 reduce
inline uint8_t Zoomstart{};      // [Werkzeug] 1 while a zoom button runs the function start
inline uint8_t Ursprungstart{};  // [Werkzeug] 1 while an origin button runs the function start
inline uint8_t Flaechenmessart{};  // [Werkzeug] 1 while the area-measuring button shows its second glyph
inline double Breitenfaktor = 1;   // [Werkzeug] width factor of the architecture panel ("ComboBox22")
// A macro waits for a click in the drawing area (with Funktionscode 39).
inline uint8_t Makrowartet{};  // [Werkzeug]
// The macro folder as it was before a run from outside the editor.
inline std::string gesicherterMakropfad{};  // [Werkzeug]
inline uint8_t Makrodialogaktiv{};  // [Werkzeug] 1 while a macro dialog exists; the drawing area then ignores mouse moves
// The engineering panel's quiet macro run is the quiet-run flag Makrostill under
// the macro language's name.
inline uint8_t& stilleAusfuehrung = Makrostill;  // [Werkzeug]
}  // namespace kv::global
