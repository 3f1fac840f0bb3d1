#pragma once
// Dimension records (kind 7) and the dimension entries: creation from the
// points of a measuring or dimensioning tool, reading a record into the
// current-dimension settings (with the value text), the setters of single
// fields, and the dimension part of the property transfer.
#include <cstdint>
#include <string>

#include "core/objektspeicher.h"
#include "core/satzpool.h"

// The new-dimension settings of the dimension-style dialog that the shared
// state does not hold yet; bemassunganlegen copies them into each new record.
namespace kv::global {

inline uint8_t Begrenzungsart{};               // terminator: 0 "Pfeil", 1 "Schrägstrich", 2 "Kreis", 3 "ohne"
inline float Begrenzungsgroesse{};            // terminator size in mm
inline uint8_t Pfeilgefuellt1{};              // "gefüllt zeichnen"
inline uint8_t Begrenzungsstift{};            // pen of the terminators ("Maßbegrenzungen")
inline uint8_t Masslinienstift{};             // pen of the dimension lines
inline uint8_t Hilfslinienstift{};            // pen of the extension lines
inline uint8_t Platzmangelrechts{};           // "bei Platzmangel nach rechts"
inline uint8_t Keinenullen{};                 // "Keine Nullen anhängen"
inline std::string Vorgabetoleranzoben{};     // "obere Toleranzangabe"
inline std::string Vorgabetoleranzunten{};    // "untere Toleranzangabe"
inline uint8_t Toleranzplusminus1{};          // "Zeichen ± vor einzeiligen Toleranzen"
inline uint8_t Toleranznichthoch1{};          // "einzeilige Toleranzangaben nicht hochstellen"
inline uint8_t Zeichentilde1{};               // "Zeichen ~ vor der Maßzahl"
inline uint8_t Einheitanzeigen1{};            // "Maßeinheit anzeigen"
inline uint8_t Dezimalanzeige1{};             // "Dezimaldarstellung englischer Einheiten"
inline uint8_t ZeichenR1{};                   // "R" before radii
inline uint8_t ZeichenD1{};                   // "D" before diameters
inline uint8_t ZeichenDurchmesser1{};         // "Ø" before diameters
inline uint8_t ZeichenM1{};                   // "M" before the number
inline uint8_t Gradzeichen1{};                // "Gradzeichen bei Winkelbemaßung"
inline float Toleranztexthoehe{};             // "Toleranztexthöhe" in mm
inline uint8_t Bemassungsschriftstil{};       // bits 1 bold, 2 italic, 4 underline, 16 background
inline float Masslinienueberstand{};          // "Überstand der Maßlinien" in mm
inline float Masshilfslinienlaenge{};         // "Länge der Maßhilfslinien" in mm; -1 = down to the measured point
inline float Masshilfslinienueberstand{};     // "Überstand der Maßhilfslinien" in mm
inline double Bezugsgroesse{};                // "Bezugsgröße" of level dimensions in mm
inline uint8_t Kotendarstellung1{};           // level mark 0 "als Dreieck", 1 "als Fadenkreuz"

}  // namespace kv::global

namespace kv::core {

// Dimension types (Bemassungsart).
enum Bemassungsarten : uint8_t {
  bemStrecke1 = 1,          // "Streckenbemaßung" (imports)
  bemStrecke = 2,           // "Streckenbemaßung" (tools)
  bemHorizontal = 3,        // "Horizontale Abstandsbemaßung"
  bemVertikal = 4,          // "Vertikale Abstandsbemaßung"
  bemDurchmesser = 5,       // "Durchmesserbemaßung"
  bemRadius = 6,            // "Radienbemaßung"
  bemPfeilStrecke = 7,      // "Maßpfeil für Strecken"
  bemPfeilRadius = 8,       // "Maßpfeil für Radien"
  bemPfeilDurchmesser = 9,  // "Maßpfeil für Durchmesser"
  bemWinkel = 10,           // "Winkelbemaßung" (fourth point: two lengths)
  bemBogenlaenge = 11,      // "Bogenlängenbemaßung"
  bemKote = 12,             // "Kotenbemaßung"
  bemKote2 = 13,            // "Kotenbemaßung" (filled mark)
  bemWinkel2 = 14,          // "Winkelbemaßung" (four positions)
};

// A dimension with its own copy of the style it was made with. Coordinates
// are world millimetres, style lengths paper millimetres.
struct tmessdaten {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
  double versatz = 0;             // text shift given at creation (kept, not read)
  double textx = 0, texty = 0;    // manual text position; both 0 = automatic
  uint8_t art = 0;                // dimension type
  int32_t farbe = 0;
  uint8_t folie = 0;
  uint8_t planteil = 0;
  std::string masstext;           // edited value in drawing mm; empty = measured value
  std::string toleranzoben;
  std::string toleranzunten;
  uint8_t pfeilart = 0;           // 0 arrow, 1 slash, 2 circle, 3 none
  uint8_t textposition = 0;       // 0 above, 1 on, 2 below the line
  std::string schriftart;
  float texthoehe = 0;
  float toleranzhoehe = 0;
  uint8_t nachkommastellen = 0;   // 0..3 decimals, 4 architect's notation
  uint8_t massstift = 0;
  uint8_t hilfsstift = 0;
  uint8_t linienstil = 0;
  float pfeilgroesse = 0;
  uint8_t pfeilstift = 0;
  float massueberstand = 0;
  float hilfsueberstand = 0;
  float hilfslaenge = 0;          // -1 = down to the measured point
  uint8_t platzmangelrechts = 0;
  uint8_t keinenullen = 0;
  uint8_t ohnemasslinie = 0;
  uint8_t darstellungsflag = 0;   // levels: 0 triangle, 1 cross-hair; others: 1 = stored text always shown
  uint8_t gefuellt = 0;
  uint8_t zeichenr = 0;
  uint8_t zeichend = 0;
  uint8_t zeichenm = 0;
  uint8_t zeichendurchmesser = 0;
  uint8_t einheitanzeigen = 0;
  uint8_t gradzeichen = 0;
  uint8_t plusminus = 0;
  uint8_t nichthochstellen = 0;
  uint8_t tilde = 0;
  uint8_t dezimalenglisch = 0;
  std::string vortext;
  std::string nachtext;
  double bezugsgroesse = 0;       // reference level in mm
  uint8_t schriftstil = 0;        // bits 1 bold, 2 italic, 4 underline, 16 background
  double symbolgroesse = 0;       // level mark size in mm
  uint8_t bezugsmodus = 0;        // 0 = an edited level gets the reference added, 1 = shown as entered
  int32_t hintergrundfarbe = 0;   // background of the value text (style bit 16)

  friend bool operator==(const tmessdaten&, const tmessdaten&) = default;
  KV_SATZPOOL(tmessdaten)
};

// The record of a dimension entry.
inline tmessdaten& bemassungssatz(int32_t i) { return *Massliste[Objektindex[i]]; }

// The dimension type of dimension entry i.
uint8_t holebemassungsart(int32_t i);

// Appends a dimension of type `art` from drawing-area pixel points (text
// position: both not 0 = manual) with the new-dimension settings. Nothing is
// added when the first two points coincide, except a level whose fourth
// point's x differs from the first's.
void bemassunganlegen(uint8_t art, int32_t farbe, double x1, double y1, double x2, double y2, double x3, double y3,
                      double x4, double y4, double textx, double texty);

// Appends a complete copy of dimension entry i (a placeholder dimension whose
// record is then overwritten); false when the store could not grow.
bool bemassungkopieren(int32_t i);

// Reads dimension entry i: its points and type, its style into the
// current-dimension settings, and its value text into Eingabetext (stored
// value in display units, or the architect's notation). The origin is
// subtracted from a manual text position. An entry whose record is missing
// gives type 0 and zero points and changes nothing else.
void holebemassung(int32_t i, int32_t ursprungx, int32_t ursprungy, double& x1, double& y1, double& x2, double& y2,
                   double& x3, double& y3, double& x4, double& y4, uint8_t& art);

// Architect's notation of the value (metres with centimetres, a raised "5"
// in Toleranzoben for half centimetres) into Eingabetext; the dimension's
// style must be loaded (holebemassung does it).
void architektentextbilden(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                           double y4, uint8_t bezugsmodus);

// The length formatter of imperial units: whole units and a reduced fraction
// (feet: feet "'-" inches, fraction and the inch mark). `wert` is the length
// in display units times 10000.
void laengebruchtext(std::string& text, int64_t wert);

// Style part of the property transfer.
struct Bemassungsstil {
  std::string toleranzoben, toleranzunten;
  uint8_t pfeilart = 0, textposition = 0, massstift = 0, hilfsstift = 0;
  std::string schriftart;  // not empty when a dimension's style is held
  float texthoehe = 0, toleranzhoehe = 0;
  uint8_t nachkommastellen = 0;
  float pfeilgroesse = 0;
  uint8_t pfeilstift = 0;
  float massueberstand = 0, hilfsueberstand = 0, hilfslaenge = 0;
  uint8_t gefuellt = 0, zeichenr = 0, zeichend = 0, zeichenm = 0, zeichendurchmesser = 0, einheitanzeigen = 0,
          gradzeichen = 0, plusminus = 0, nichthochstellen = 0, tilde = 0, dezimalenglisch = 0;
  uint8_t platzmangelrechts = 0;
};
inline Bemassungsstil Bemassungsstilpuffer;

// Copy the style between dimension entry i and Bemassungsstilpuffer; other
// kinds are left alone, and nothing is applied while the buffer holds no style.
void bemassungseigenschaftenholen(int32_t i);
void bemassungseigenschaftensetzen(int32_t i);

// Texts before and after the number: each set when its flag is 1, else cleared. Kind 7 only.
void setzemasszusatztexte(int32_t i, const std::string& vortext, uint8_t nachflag, uint8_t vorflag,
                          const std::string& nachtext);
// Background colour of the value text. Kind 7 only.
void setzemesstextfarbe(int32_t i, int32_t farbe);
void holemesstextfarbe(int32_t i, int32_t& farbe);
// Reference mode of a level. Kind 7 only.
void setzebezugsgroessenmodus(int32_t i, uint8_t modus);
void holebezugsgroessenmodus(int32_t i, uint8_t& modus);

// The setters below do not test the kind: callers pass dimension entries.
void setzebemassungspunkte(int32_t i, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                           double y4);
// Text position from Masstextpositionx/y, the stored value from Masswerttext
// (display units back to drawing mm), the tolerances from the dialog's texts.
void setzebemassungstext(int32_t i);
void setzemasslinieausblenden(int32_t i, uint8_t wert);
void setzebemassungsschriftstil(int32_t i, uint8_t stil);
void setzebezugsgroesse(int32_t i, double wert);
void setzekotensymbolgroesse(int32_t i, double wert);

}  // namespace kv::core
