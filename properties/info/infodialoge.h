#pragma once
// What the information dialogs of every object kind share: the state an
// opener hands to its dialog, the mapping between the entries of the
// dialogs' line-style lists and line-style codes, the confirm frame that
// rewrites the shown object as one undo step, and the hooks through which
// the dialogs are shown (the Qt forms install them; tests answer them).
#include <cstdint>
#include <functional>
#include <string>

#include "core/global/texte.h"  // Infofolie, the shown object's sub-layer

namespace kv::global {
inline int8_t Infostift{};            // pen of the shown object
inline int16_t Infolinienstil{};      // its line style as holelinienart gives it (negative: filled)
inline uint8_t Infoplanteil{};        // its layer
inline uint8_t Infolinienanfang{};    // Objektattribut1 for the line-end lists
inline uint8_t Infolinienende{};      // Objektattribut2
inline double Infoz1{}, Infoz2{};     // z of a shown line's end points
inline uint8_t AKSystemlinie{};       // the shown line is a structural wall
inline uint8_t DQSystemlinie{};       // the shown line is a structural plate
inline uint8_t Hilfslinienmodus{};    // the line or arc dialog shows a guide object
inline int16_t Infotexturdrehung{};   // texture rotation as read, degrees
inline int16_t Texturdrehungneu{};    // texture rotation as chosen, a multiple of 90
inline float Infoschraffurdrehung{};  // hatch rotation, degrees
inline double Seitenverhaeltnis{};    // width to height of a shown picture or group
inline uint8_t Lastflaechengruppe{};  // the shown group is a load area
// The shown object's style code as it lies in the record (sign included).
// Infolinienstil is read while Objektbearbeitung is 1, when the getter moves
// some codes toward 0; the style lists select their entry by this one.
inline int16_t Infostilcode{};
}  // namespace kv::global

namespace kv::properties {

// The line-style list of the dialogs: entry e of the master list <-> code.
int32_t infostilcode(int32_t eintrag);
// The entry of a code (sign removed); -1 when no entry stands for it.
int32_t infostileintrag(int32_t code);
// The style code of entry e as stored, whatever Objektbearbeitung is.
int16_t infogespeicherterstil(int32_t e);

// The operations of the layers above that the dialogs call; app/ installs
// them at start-up. A missing hook does nothing.
struct Infobearbeitung {
  // The attribute operations on the marked entries (Zeichenstift,
  // Zeichenlinienstil, Zeichenfarbe, aktuelleFolie).
  std::function<void()> stiftzuweisen, linienstilzuweisen, farbezuweisen, aufunterebeneverschieben;
  // The main window's delete command on the marked entries.
  std::function<void()> markiertesloeschen;
  // Evaluates the marks (bounds, counts, command state).
  std::function<void()> markierungauswerten;
  // Marks: every live entry of a layer; everything; the group enclosing
  // entry e at nesting depth d (e itself stays as it is).
  std::function<void(uint8_t ebene)> ebenemarkieren;
  std::function<void()> allesmarkieren;
  std::function<void(int32_t e, int32_t d)> umgebendegruppemarkieren;
  // The marked entries: scaled about the origin, moved, turned about a point
  // (hatch angles stay).
  std::function<void(double fx, double fy)> objekteskalieren;
  std::function<void(double dx, double dy)> objekteverschieben;
  std::function<void(double cx, double cy, double winkel)> objektedrehen;
  // The bounds of the group starting at entry e afresh.
  std::function<void(int32_t e)> gruppengrenzenaktualisieren;
  // Help topic.
  std::function<void(int32_t thema)> hilfe;
  // The openers' frame: drops one pending mouse message of the main window;
  // erases the dotted selection frame.
  std::function<void()> mausmeldungenverwerfen, rahmenloeschen;
  // The shared colour dialog preset with `farbe`; true when a colour was chosen.
  std::function<bool(int32_t& farbe)> farbwahl;
  // The hatch editor (its chosen hatch becomes the shared current hatch);
  // the texture dialog on the texture choice Texturnummer, modal.
  std::function<void()> schraffureditor, texturdialog;
  // An error message with an OK button.
  std::function<void(const std::string& text)> fehlermeldung;
  // The symbol information dialog for a group or symbol name, modal.
  std::function<void(const std::string& name)> symbolinformation;
};
Infobearbeitung& infobearbeitung();

// A click on a colour field: the shared colour dialog preset with `farbe`;
// the chosen colour is taken only when the user confirms. True then.
bool infofarbewaehlen(int32_t& farbe);

// The "Schraffur... / Textur..." button of a closed shape's dialog: the
// hatch editor with the shape's hatch `schraffur` loaded (none: as it is),
// or the texture dialog (a shape without texture starts with texture 1 at
// 100 %). True when the drawing has textures afterwards (the OK button may
// then be enabled); false after the hatch editor.
bool infoflaechewaehlen(bool textur, const std::string& schraffur);
// The name of the hatch of entry `eintrag`; empty when it has none.
std::string infoschraffurname(int32_t eintrag);

// The confirm frame. The constructor saves Zeichenstift, Zeichenlinienstil,
// Zeichenfarbe and aktuelleFolie, highlights the entry once, marks only it,
// makes it aktuellesObjekt and takes the undo snapshot; eintrag() is the
// entry's index afterwards. The setters move one choice into the drawing
// settings and apply it to the marked entry (no further snapshot, since
// Objektbearbeitung is 1). abschliessen() clears the mark, draws the entry,
// restores the four settings and sets Rahmensichtbar to 0; the destructor
// calls it when it has not run.
class Infobestaetigung {
 public:
  explicit Infobestaetigung(int32_t eintrag);
  ~Infobestaetigung();
  Infobestaetigung(const Infobestaetigung&) = delete;
  Infobestaetigung& operator=(const Infobestaetigung&) = delete;

  int32_t eintrag() const { return eintrag_; }
  void stift(int8_t stift);
  void linienstil(int16_t stil);
  void farbe(int32_t farbe);
  void folie(uint8_t folie);
  void abschliessen();

 private:
  int32_t eintrag_;
  int8_t stift_;
  int16_t linienstil_;
  int32_t farbe_;
  uint8_t folie_;
  bool fertig_ = false;
};

// The dialogs' logic classes, each declared in its own header.
class TLinieninformation;
class TBogeninformation;
class TPolygoninformation;
class TBezierinformation;
class TBitmapinformation;
class TVerlaufinformation;
class TMarkerpunkte;
class TGruppeninformation;

// Shows a dialog modally over its prepared logic; true when it was
// confirmed. Empty hooks: the dialog is not shown (false). The openers of
// the line, arc, marker and group dialogs run the logic's OK handler after
// a confirmed return (the window only carries its fields into the logic);
// "Löschen" is run by the window after its modal loop.
struct Infoformulare {
  std::function<bool(TLinieninformation&)> linie;
  std::function<bool(TBogeninformation&)> bogen;
  std::function<bool(TPolygoninformation&)> polygon;
  std::function<bool(TBezierinformation&)> bezier;
  std::function<bool(TBitmapinformation&)> bitmap;
  std::function<bool(TVerlaufinformation&)> verlauf;
  std::function<bool(TMarkerpunkte&)> marker;
  std::function<bool(TGruppeninformation&)> gruppe;
};
Infoformulare& infoformulare();

// While the gradient dialog is shown its preview box is the target of the
// main window's preview: this repaints the box with the dialog's colours and
// gives true; false (or empty) while no gradient dialog is shown.
std::function<bool()>& verlaufinfovorschau();

}  // namespace kv::properties
