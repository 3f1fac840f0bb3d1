#pragma once

// Corner points of the records (fields x1, y1 .. xN, yN): conversion of new
// points to world units, and copying a record's corners in and out.

#include "core/sichttransformation.h"

namespace kv::core {

// Three corners (placed pictures: top-left, top-right, bottom-left).
template <class Satz>
void dreieckenholen(const Satz& s, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3) {
  x1 = s.x1;
  y1 = s.y1;
  x2 = s.x2;
  y2 = s.y2;
  x3 = s.x3;
  y3 = s.y3;
}

template <class Satz>
void dreieckensetzen(Satz& s, double x1, double y1, double x2, double y2, double x3, double y3) {
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
  s.x3 = x3;
  s.y3 = y3;
}

// Four points (Bézier curves, dimensions).
template <class Satz>
void viereckenholen(const Satz& s, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
                    double& x4, double& y4) {
  dreieckenholen(s, x1, y1, x2, y2, x3, y3);
  x4 = s.x4;
  y4 = s.y4;
}

template <class Satz>
void viereckensetzen(Satz& s, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4) {
  dreieckensetzen(s, x1, y1, x2, y2, x3, y3);
  s.x4 = x4;
  s.y4 = y4;
}

}  // namespace kv::core
