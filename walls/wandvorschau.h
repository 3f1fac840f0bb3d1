#pragma once
// Shared by the wall tools' previews and their openings.
namespace kv::walls {

// An opening of length l (drawing units) that starts at the foot F on face A
// of the picked wall and runs along e = (−c_y, c_x), moved along the face so
// that it lies within A1–A2 (an opening longer than the face ends at A2):
// its start S.
void oeffnungplatzieren(double fx, double fy, double l, double& sx, double& sy);

}  // namespace kv::walls
