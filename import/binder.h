#pragma once
// Glued-laminated timber beams: the ".d15" file of the beam-design program,
// the side-view outline of the six beam shapes and the dimensioned drawing
// with the beam's side area and volume.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::import {

// The beam's parameters in the units of the file (lengths in m or cm, angles
// in degrees).
struct Binderdaten {
  int32_t typ = 0;  // 1..6
  double L = 0, KL = 0, KR = 0;  // m
  double e = 0;
  double b = 0, ha = 0, hap = 0;  // cm
  double alphao = 0, alphau = 0;  // degrees
  double R = 0;                   // m
  double lwa = 0;                 // cm
  double t = 0;
  double hKrL = 0, hKrR = 0, AL = 0, AR = 0;  // cm
  bool endhoehevorgeben = false;        // "Höhe Binder an Kragarmende vorgeben"
  bool waagerechtabschneiden = false;   // "Kragarme vom Auflagerrand waagerecht abschneide(n)"
  bool firstkeil = false;
  int32_t ersatzsystem = 0;
};

// Reads the text of a ".d15" file into `d`. False with the German reason in
// `fehler` at the first field that does not convert; the fields before it
// are kept in `d`.
bool binderdateilesen(std::string_view text, Binderdaten& d, std::string& fehler);

// A point of the model frame: millimetres, x to the right, y upwards, the
// origin at mid-span on the underside line at the supports.
struct Binderpunkt {
  double x = 0, y = 0;
};

// The outline and the construction points of a beam, in millimetres.
struct Binderumriss {
  std::vector<Binderpunkt> punkte;  // closed polygon, first point not repeated
  double xA = 0, xB = 0, xSl = 0, xSr = 0, xIl = 0, xIr = 0;
  double yTL = 0, yTR = 0;
  Binderpunkt EL, ER, Ul, Ur, T1, T2;
  Binderpunkt oben, unten;  // the apex points the right depth dimension measures between
  // Arcs: centre, radius, angles (degrees, counter-clockwise) of the arc objects.
  struct Bogen {
    Binderpunkt mitte;
    double radius = 0;
    float von = 0, bis = 0;
  };
  std::vector<Bogen> boegen;
};

// The parameters in millimetres (the lengths converted from m and cm).
struct Bindermasse {
  int32_t typ = 0;
  double L, KL, KR, ha, hap, ao, au, R, lwa, hKrL, hKrR, AL, AR;
  bool vorgeben, abschneiden;
};
Bindermasse bindermasse(const Binderdaten& d);

// The outline of the beam; false with the German reason when the parameters
// describe no beam that can be drawn (a shape outside 1..6, lengths or
// angles out of any reasonable range, chords that never meet).
bool binderumriss(const Bindermasse& m, Binderumriss& u, std::string& fehler);

// The quantities of the texts: side area in m² from the outline's area in
// square millimetres, volume in m³ with the beam's width b in cm.
std::string binderflaechentext(double flaeche_m2);
std::string bindervolumentext(double volumen_m3);

// "Importieren": the open dialog for a ".d15" file, then the read. True when
// a file was read.
bool BSimportieren();
// "Zeichnung erzeugen": the beam of the last successful import as marked
// drawing objects at the active sheet's corner; nothing after a cancelled or
// failed import.
void BSzeichnungerzeugen();
// The drawing of `d`; false (with the German message shown) when it describes
// no beam that can be drawn.
bool binderzeichnen(const Binderdaten& d);

}  // namespace kv::import
