#pragma once
// The decisions of dimension-block generation that stand on their own: the
// fit of text and arrows between the arrow tips and the direction of the
// dimension text. The builder itself is in kxdimgeometry.cpp.

#include <cstdint>

namespace kv::cad {

// Fit codes: 1 everything inside, 2 arrows inside and text outside, 3 text
// inside and arrows outside, 4 nothing fits.
enum : int32_t { dfInside = 1, dfArrowsInside = 2, dfTextInside = 3, dfNothingFits = 4 };

// The fit of a dimension whose text is not placed by the user: DimLen is the
// distance of the arrow tips, TextSpan the text's extent along the
// dimension line, Direction the dimension line's direction in degrees
// (0 to 360).
int32_t DimensionFit(double DimLen, double ArrowSize, double TextSpan, double Gap, double Direction);

// The text angle for alignment code Alignment (0 horizontal, 1 along the
// dimension line, 2 horizontal outside) and a dimension-line angle in
// degrees: 0 for alignment 0; otherwise the angle, turned by 180 degrees when
// it lies in (90, 180) or [180, 270] so that the text reads upright.
double NormalizeTextAngle(uint8_t Alignment, double DimAngle);

}  // namespace kv::cad
