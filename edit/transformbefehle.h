#pragma once
// The edit commands of the main window that transform the marked objects:
// each records the undo state first, transforms, and evaluates the
// selection; the main window repaints afterwards. Nothing happens while
// nothing is marked.
#include <cstdint>

namespace kv::edit {

// "D&uplizieren": one undo step, the copies become the marked entries.
void duplizierenbefehl();

// The align commands: 1 "&Links", 2 "&Oben", 3 "&Rechts", 4 "&Unten",
// 5 "&Horizontal zentriert", 6 "&Vertikal zentriert"; 7 "Um den
// &Mittelpunkt zentriert" (5, then 6, in one undo step).
void ausrichtenbefehl(uint8_t art);

// Rotates the marked objects by `winkel` about the centre of their frame
// ("Drehen um 90 Grad", "Drehen um -90 Grad"), hatches included.
void drehenbefehl(double winkel);

// Mirrors the marked objects about the vertical (senkrecht) or horizontal
// line through the centre of their frame ("Horizontal Spiegeln", "Vertikal Spiegeln").
void spiegelnbefehl(bool senkrecht);

// Scales the marked objects by (fx, fy) about the world point (px, py);
// false (with the message "Ungültiger Skalierungsfaktor.") for a factor of
// 0 or one that is not a finite number. Takes no undo step: the caller does.
bool skalierenum(double fx, double fy, double px, double py);

}  // namespace kv::edit

namespace kv::edit {

// The targets of duplicating onto layers and sub-layers.
enum Duplizierziel : uint8_t {
  aufalleebenen = 0,               // "Duplizieren auf alle Ebenen"
  aufunterebenenderaktiven = 1,    // "Duplizieren auf alle Unterebenen" > "der aktiven Ebene"
  aufunterebenendersichtbaren = 2, // ... > "aller sichtbaren Ebenen"
  aufunterebenenaller = 3,         // ... > "aller Ebenen"
};

// Duplicates the marked objects once onto every target of `ziel`, all
// copies in one undo step; the active layer and sub-layer are as before
// afterwards. Onto all layers, each named layer but the active one gets the
// copies on its sub-layer named like the active sub-layer (made in the first
// free sub-layer slot when it has none; a layer without a free slot is
// skipped). A run whose copies would not fit makes none and shows
// Speichermeldung. Returns the number of targets served.
int32_t duplizierenaufebenen(uint8_t ziel);

}  // namespace kv::edit
