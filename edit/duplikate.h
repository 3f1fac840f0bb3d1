#pragma once
// "Löschen aller doppelten": finds duplicated lines, circles and ellipses,
// polygons, and line entries that share one record; marks the duplicates,
// asks and deletes them as one undo step.
//
// Of a set of equal objects the one with the highest entry number stays. The
// entries are walked from the last one down; an entry that is still unmarked
// marks every unmarked entry below it that duplicates it. Candidates are found
// by sorting the entries by a geometric key (cells joined with their
// neighbours where a tolerance applies); only entries of one group are
// compared, so the search does not compare every pair.
#include <cstdint>
#include <functional>
#include <string>

namespace kv::edit {

// The options dialog "Doppelte Linien löschen" as plain state.
struct TDuplikate {
  std::string Caption = "Doppelte Linien löschen";
  // "Doppelte Linien suchen": 0 "in der gesamten Zeichnung", 1 "in der
  // aktuellen Ebene", 2 "in der aktuellen Unterebene".
  int32_t RadioGroup1 = 0;
  // "Nur bei identischen Parametern löschen"
  bool CheckBox1 = true;
  std::string RadioGroup1Caption = "Doppelte Linien suchen";

  void BitBtn1Click();  // "&OK": Duplikatesuche 1
  void BitBtn2Click();  // "A&bbrechen" and the close box: Duplikatesuche 0
  static constexpr int32_t Hilfethema = 10210;
};
inline TDuplikate Duplikate;
// 1 when the dialog was confirmed.
inline uint8_t Duplikatesuche = 0;

enum class Duplikatart : uint8_t { linien, kreise, polygone, objekte };

// The search alone: marks the duplicates among the live, unmarked entries of
// the scope (`bereich` as RadioGroup1; ignored for `objekte`) and returns how
// many it marked. Flags the entries that take part in Markiertkopie.
// `fortschritt` (may be empty) gets the percentage whenever it changes.
int32_t duplikatemarkieren(Duplikatart art, int32_t bereich, bool identisch,
                           const std::function<void(int32_t prozent)>& fortschritt = {});

// The menu commands: unmark, search with the dialog's options, report, ask
// and on "Ja" delete the duplicates (one undo step) and repaint.
void doppeltelinien();
// The menu command with the dialog first: the dialog made anew (whole
// drawing, identical parameters only) with the captions of the kind, shown
// by `zeigen` (modal; the window calls BitBtn1Click or BitBtn2Click), and
// the search run only when it was confirmed.
void duplikatebefehl(Duplikatart art, const std::function<void(TDuplikate&)>& zeigen);
void doppeltekreise();
void doppeltepolygone();
void doppelteobjekte();

}  // namespace kv::edit
