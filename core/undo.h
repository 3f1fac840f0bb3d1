#pragma once
// Undo and redo by step stamps. Every version of an object that undo or redo
// may need again stays in the store as an entry; its two stamps Erstellstufe
// and Sicherungsstufe say in which steps it belongs to the drawing (an entry
// is part of the drawing when 0 < Erstellstufe <= Undoschritt):
//
//   created in step s                   ( s, 0)
//   deleted in step s                   (-s, c)   c = its creation stamp before
//   copy of the state before step s     (-s, c)
//   changed in place in step s          ( s, -s)
//
// Undo and redo of step s swap the two stamps of every entry that has -s in
// either of them. The counters Undoschritt and Redoschritt live with the store.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kv::core {

// Clears both stamps of every element and both counters and disables the undo
// and redo controls (new drawing).
void undozuruecksetzen();

// Opens a new step: drops the redo steps after an undo, shifts the stamps
// towards 0 when the counter passes the undo depth by 10, and removes the
// entries that can no longer return.
void undoschrittanlegen();

// Undoes the current step / redoes the next one.
void undoausfuehren();
void redoausfuehren();

// Deletes the marked entries so that undo can restore them (opens a step
// unless Loeschenohneundoschritt is 1); a group end goes or stays with its
// start, and groups left empty go with them.
void markierteloeschenundo();

// Copy on write: before the marked entries are changed, a copy of each is
// placed right behind its run of marked entries and holds the state before the
// change. The marked entries keep their numbers. Opens a step unless
// Kopierenohneundoschritt is 1; a drag with the pointer tool (119) takes one
// copy for the whole drag.
void undokopieanlegen();

// Entry numbers a caller keeps across a change that renumbers the entries:
// opening a step after an undo removes the entries of the dropped redo steps
// (the later entries move down), and the undo copy moves every entry behind a
// run of marked entries up by the run's copies. While an Eintragsfolge lives,
// the numbers it names follow their entries, or become 0 when their entry is
// removed. Folgen may nest.
class Eintragsfolge {
 public:
  Eintragsfolge(std::initializer_list<int32_t*> nummern);
  explicit Eintragsfolge(std::vector<int32_t>& nummern);
  ~Eintragsfolge();
  Eintragsfolge(const Eintragsfolge&) = delete;
  Eintragsfolge& operator=(const Eintragsfolge&) = delete;

 private:
  size_t anzahl_;
};

// Entry counts a caller keeps across a change that renumbers the entries, as
// "the entries 1..n were there before": while an Anzahlfolge lives, each count
// it names becomes the number of those entries still there (opening a step
// after an undo removes the entries of the dropped redo steps), plus the undo
// copies placed among them. The entries behind the count stay behind it.
// Folgen may nest.
class Anzahlfolge {
 public:
  Anzahlfolge(std::initializer_list<int32_t*> anzahlen);
  ~Anzahlfolge();
  Anzahlfolge(const Anzahlfolge&) = delete;
  Anzahlfolge& operator=(const Anzahlfolge&) = delete;

 private:
  size_t anzahl_;
};

// Copy on write before a change of the marked entries' places only (move,
// stretch): a plain line keeps only its old end points in the step's position
// list, which undo and redo swap with its record's; every other kind is
// copied as by undokopieanlegen(). The drawing after undo and redo is the
// same as with the whole copy, at a small part of its memory. The caller
// changes nothing of the marked plain lines but their end points x1 y1 x2 y2
// until the next step.
void undolagekopieanlegen();

// Copy on write of the single entry i: marked for the copy, unmarked again
// (unless `markiertlassen`); gives back i's number after the copy, 0 when the
// entry is gone.
int32_t undokopieanlegen(int32_t i, bool markiertlassen = false);

// Removes the entries retired in the base step (-1) or created in dropped
// redo steps (>= Redoschritt).
void undoeintraegebereinigen();

// Drops the redo steps above the step that is being opened.
void redoschritteverwerfen();

// The position lists of the steps: how many line places they hold, and the
// bytes they take (the lists and the marks per line slot).
int64_t undolagenanzahl();
int64_t undolagenbytes();

// Drops every position list (the drawing was cleared).
void undolagenleeren();

// A line record leaves its slot: the position lists forget that slot. Called
// for every line record that is disposed of; cheap while no list names it.
namespace undointern {
inline std::vector<uint8_t> Lagevermerke;  // per line slot: how many lists name it
void lagesatzverwaist(int32_t slot);
}  // namespace undointern
inline void undolinienslotfrei(int32_t slot) {
  if (size_t(slot) < undointern::Lagevermerke.size() && undointern::Lagevermerke[size_t(slot)] != 0)
    undointern::lagesatzverwaist(slot);
}

}  // namespace kv::core
