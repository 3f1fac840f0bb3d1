#pragma once
// What the information dialogs of every object kind share: the state an
// opener hands to its dialog, the mapping between the entries of the
// dialogs' line-style lists and line-style codes, the confirm frame that
// rewrites the shown object as one undo step, and the hooks through which
// the dialogs are shown (the Qt forms install them; tests answer them).
#include <cstdint>
#include <functional>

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
}  // namespace kv::global

namespace kv::properties {

// The line-style list of the dialogs: entry e of the master list <-> code.
int32_t infostilcode(int32_t eintrag);
// The entry of a code (sign removed); -1 when no entry stands for it.
int32_t infostileintrag(int32_t code);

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
// confirmed. Empty hooks: the dialog is not shown (false).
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

}  // namespace kv::properties
