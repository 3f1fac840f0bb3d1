#pragma once
// Operations on the slots of the saved views (core/ansichten.h): clearing and
// exchanging slots, and keeping the views' per-layer bytes in step when layers
// or sub-layers are deleted or exchanged and when the whole drawing moves.
#include <cstdint>

#include "core/ansichten.h"

namespace kv::layers {

// A byte of view n's record (0 for a record never filled) and setting it
// (the record is filled to its full size first).
uint8_t ansichtsbyte(int32_t n, size_t offset);
void setzeansichtsbyte(int32_t n, size_t offset, uint8_t wert);
double ansichtszoom(int32_t n);

// The slot is named, and it is a defined view (named, zoom not 0).
bool ansichtbenannt(int32_t n);
bool ansichtdefiniert(int32_t n);

// TProjektmanager.ansichtloeschen: empties the name and sets the zoom to 0.
void ansichtloeschen(uint8_t n);
// TProjektmanager.tauschen: the records, names and sheets of a and b change places.
void tauschen(uint8_t a, uint8_t b);

// Layer c was deleted: in every view 1..60 the layer's selection flag, its
// 250 sub-layer selection flags, its remembered sub-layer and its sub-layer
// view mode move down from c + 1..250 to c..249 (slot 250 keeps its bytes).
void ansichtenebenegeloescht(uint8_t c);
// Sub-layer f of layer c was deleted: the sub-layer selection flags of layer
// c move down from f + 1..250 to f..249.
void ansichtenunterebenegeloescht(uint8_t c, uint8_t f);
// Layers a and b were exchanged: every view exchanges their bytes and follows
// with its current layer.
void ansichtenebenengetauscht(uint8_t a, uint8_t b);
// Sub-layers a and b of layer c were exchanged.
void ansichtenunterebenengetauscht(uint8_t c, uint8_t a, uint8_t b);
// The whole drawing moved by (dx, dy): the origin of every named view 1..60
// moves with it (rounded to whole units).
void ansichtenursprungverschieben(double dx, double dy);

}  // namespace kv::layers
