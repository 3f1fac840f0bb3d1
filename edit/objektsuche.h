#pragma once
// Finders for the tools: the one object of a kind under a drawing-area pixel
// point. None marks anything; a miss gives 0. Each honours the selection
// filter; `unbeschraenkt` lets it ignore fixing, protection and scope for
// the one search (Auswahlunbeschraenkt is 0 again afterwards).
#include <cstdint>

namespace kv::edit {

// Texts (kind 17) and dimension value texts whose frame holds the point; of
// several the lowest-numbered.
void textanwaehlen(int32_t x, int32_t y, int32_t& ergebnis, uint8_t unbeschraenkt);
void bemassungstextanwaehlen(int32_t x, int32_t y, int32_t& ergebnis, uint8_t unbeschraenkt);
// The topmost Bézier curve or spline passing near the point (within half
// its pen width while pen widths are shown, plus one pixel).
void kurveanwaehlen(int32_t x, int32_t y, int32_t& ergebnis, uint8_t unbeschraenkt);
// The topmost polygon (kind 3) holding the point.
void polygonanwaehlen(uint8_t unbeschraenkt, int32_t& ergebnis, double x, double y);

// The nearest line (kinds 1, 12) within Fangradius; with `erweitert` 1 also
// polygon edges (their number into Liniensegment) and construction lines.
void liniesuchen(int32_t x, int32_t y, int32_t& ergebnis, uint8_t erweitert);
// The nearest line of kind 1 other than `ausgenommen`.
void andereliniesuchen(int32_t x, int32_t y, int32_t& ergebnis, int32_t ausgenommen);
// An arc, circle or ellipse under the point; a filled one when the point
// lies inside it.
void bogenanwaehlen(int32_t x, int32_t y, int32_t& ergebnis, uint8_t erweitert);
// The topmost bitmap (kind 16) / metafile (kind 38) holding the point.
void bitmapsuchen(int32_t x, int32_t y, int32_t& ergebnis);
void metafilesuchen(int32_t x, int32_t y, int32_t& ergebnis);
// The wall outline line (kind 12) under the point and the parallel outline
// line of the same wall (0 when none).
void wandliniensuchen(int32_t x, int32_t y, int32_t& partner, int32_t& erstelinie);
// For three world points the wall line (kind 11) of layer `ebene` at or
// nearest to each, none of the six excluded entries.
void wandlinienanpunkten(uint8_t ebene, const int32_t (&ausgenommen)[6], const double (&px)[3],
                         const double (&py)[3], int32_t (&ergebnis)[3]);

}  // namespace kv::edit
