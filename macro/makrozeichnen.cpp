#include "macro/makrozeichnen.h"

namespace kv::macro {

void makrozuwelt(double x, double y, double& weltx, double& welty) {
  weltx = x;
  welty = y;
}
void weltzumakro(double weltx, double welty, double& x, double& y) {
  x = weltx;
  y = welty;
}
double makrolaengezuwelt(double laenge) { return laenge; }
double weltlaengezumakro(double mm) { return mm; }
void makromoveto(double, double) {}
void makrolineto(double, double) {}

}  // namespace kv::macro
