#pragma once
// Scaling the marked entries.
namespace kv::edit {

// Scales the coordinates of the marked entries by fx, fy about the world
// origin. While Massstabwechsel is set dimension text heights follow too.
void objekteskalieren(double fx, double fy);

// Scales every marked entry by (scale of its own layer, 0 read as Massstab)
// / neuermassstab about the active sheet's corner (Blattx, Blatty).
void ebeneskalieren(double neuermassstab);

}  // namespace kv::edit
