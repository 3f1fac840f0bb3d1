#pragma once
// Colour gradients (kind 6): closed outlines in the point-list records,
// filled with a transition from a start to an end colour. The gradient type
// is stored packed with two flags in verlaufart: type 1..50 plain (RGB),
// + 50 stepping in HLS, + 150 in HLS counterclockwise round the colour circle.
#include <cstdint>

namespace kv::core {

// Packs a type with the two flags; the counterclockwise flag counts only with the HLS flag.
uint8_t verlaufartpacken(uint8_t art, uint8_t hls, uint8_t gegenuhrzeigersinn);
// Unpacks a stored value into type and flags (0 or 1).
void verlaufartentpacken(uint8_t wert, uint8_t& art, uint8_t& hls, uint8_t& gegenuhrzeigersinn);

// Appends a gradient from the point buffer (pixels, converted to world mm).
// Types 7, 57 and 107 (between two outlines) take Punktanzahl2 points, the
// first Punktanzahl of which are the first outline; other types take
// Punktanzahl points. Empties the point buffer. The caller stamps the entry.
void verlaufanlegen(uint8_t art, int32_t startfarbe, int32_t endfarbe, uint8_t hls, uint8_t gegenuhrzeigersinn);

// Gradient: start and end colour; text or comment: text and background
// colour; other kinds leave the outputs unchanged.
void holeverlaufsfarben(int32_t i, int32_t& farbe1, int32_t& farbe2);
// Gradient: both colours; text (kind 17): the text colour, and the background
// colour only when it differs from the text colour.
void setzeverlaufsfarben(int32_t i, int32_t farbe1, int32_t farbe2);
// The two colours the renderer draws a gradient or a text with: the marking
// colour for a marked entry, silver on an inactive layer or sub-layer.
void holeverlaufszeichenfarben(int32_t i, int32_t& farbe1, int32_t& farbe2);

// Gradients only; other kinds leave the outputs unchanged.
void holeverlaufsart(int32_t i, uint8_t& art, uint8_t& hls, uint8_t& gegenuhrzeigersinn);
void setzeverlaufsart(int32_t i, uint8_t art, uint8_t hls, uint8_t gegenuhrzeigersinn);

}  // namespace kv::core
