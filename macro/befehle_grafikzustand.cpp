// Pen, line style, colours, fill, border, transparency and font settings of
// macros, and the pen search FINDPEN.
#include <cmath>
#include <exception>
#include <initializer_list>
#include <string>

#include "core/global.h"
#include "core/hauptfenster.h"
#include "files/stiftsuche.h"
#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"
#include "macro/makrodienste.h"
#include "macro/makrofehler.h"
#include "macro/makrozustand.h"
#include "render/verlaufrenderer.h"

namespace kv::macro {

using namespace kv::global;

namespace {

// The main window's selectors show item `eintrag`.
void auswahlzeigen(std::initializer_list<const char*> namen, int32_t eintrag) {
  core::Steuerelemente* el = core::hauptfensterelemente();
  if (!el) return;
  for (const char* name : namen) (*el)(name).ItemIndex = eintrag;
}

void stiftwaehlen(int32_t stift) {
  Zeichenstift = int8_t(stift);
  auswahlzeigen({"ComboBox9", "ComboBox4", "ComboBox3", "ComboBox10"}, stift);
}

void linienstilwaehlen(int32_t stil) {
  Zeichenlinienstil = int16_t(stil);
  auswahlzeigen({"ComboBox6", "ComboBox7", "ComboBox11", "ComboBox20"}, stil - 1);
}

bool gueltigerlinienstil(int32_t n) {
  return (n >= 1 && n <= 31) || (n >= 51 && n <= 55) || (n >= 61 && n <= 65) || (n >= 71 && n <= 124);
}

uint8_t byteoperand(int32_t n, int32_t i) { return uint8_t(ganzzahloperand(n, i) & 0xFF); }

int32_t rgb(uint8_t r, uint8_t g, uint8_t b) { return int32_t(r) + 256 * int32_t(g) + 65536 * int32_t(b); }

// Drawing and area colour become `farbe`; the colour panels follow.
void farbesetzen(int32_t farbe) {
  Zeichenfarbe = farbe;
  Zweitfarbe = farbe;
  const auto& anzeigen = makrodienste().farbenanzeigen;
  if (anzeigen) anzeigen();
}

// Reads three colour components (low bytes) into a colour; false after
// reporting error 5. The operands are taken off either way.
bool rgboperanden(const std::string& wort, int32_t& farbe) {
  bool gut = true;
  try {
    farbe = rgb(byteoperand(3, 0), byteoperand(3, 1), byteoperand(3, 2));
  } catch (const std::exception&) {
    gut = false;
  }
  nimm(3);
  if (!gut) psfehler(5, laufenderBefehl);
  return gut;
}

// Takes the one operand of a setting word off the stack: true with its value;
// for a text that is no number false after error 5, and the word then sets
// its default.
template <class T, class Lesen>
bool einoperand(T& wert, Lesen lesen) {
  try {
    wert = lesen();
  } catch (const std::exception&) {
    nimm(1);
    psfehler(5, laufenderBefehl);
    return false;
  }
  nimm(1);
  return true;
}
int32_t ersteganzzahl() { return ganzzahloperand(1, 0); }
double erstezahl() { return zahloperand(1, 0); }

void SETPEN(const std::string& wort) {
  if (!genugoperanden(1)) return;
  int32_t n = 0;
  if (!einoperand(n, ersteganzzahl)) {
    stiftwaehlen(1);
    return;
  }
  const int32_t stift = n & 0xFF;
  if (stift < 25) stiftwaehlen(stift);
}

void SETDASH(const std::string& wort) {
  if (!genugoperanden(1)) return;
  int32_t n = 0;
  if (!einoperand(n, ersteganzzahl)) {
    makrozustand().makrolinienstil = 1;
    linienstilwaehlen(1);
    return;
  }
  makrozustand().makrolinienstil = int16_t(n);
  if (gueltigerlinienstil(n)) linienstilwaehlen(n);
}

// The transparency byte as the program's own fill dialogs store it: 0 is
// opaque and 1 the clearest; percentages outside 0..100 are held there.
void SETTRANS(const std::string& wort) {
  if (!genugoperanden(1)) return;
  int32_t p = 0;
  if (!einoperand(p, ersteganzzahl)) {
    makrozustand().transparenz = 0;
    return;
  }
  if (p < 0) p = 0;
  if (p > 100) p = 100;
  makrozustand().transparenz = uint8_t(int32_t(std::nearbyint(256 - 2.55 * p)) & 0xFF);
}

void SETFONT(const std::string&) {
  if (!genugoperanden(1)) return;
  makrozustand().schriftart = operand(1, 0);
  nimm(1);
}

void TEXTROTATE(const std::string& wort) {
  if (!genugoperanden(1)) return;
  double a = 0;
  const bool gut = einoperand(a, erstezahl);
  makrozustand().textwinkel = (!gut || a < -360 || a > 360) ? 0.0f : float(a);
}

void SCALEFONT(const std::string& wort) {
  if (!genugoperanden(1)) return;
  double h = 0;
  const bool gut = einoperand(h, erstezahl);
  makrozustand().texthoehe = (!gut || h < 0.01 || h > 1000) ? 3.5f : float(h);
}

void RGBCOLOR(const std::string& wort) {
  if (!genugoperanden(3)) return;
  int32_t farbe = 0;
  if (rgboperanden(wort, farbe)) farbesetzen(farbe);
}

void CMYCOLOR(const std::string& wort) {
  if (!genugoperanden(3)) return;
  int32_t farbe = 0;
  bool gut = true;
  try {
    farbe = rgb(uint8_t(255 - byteoperand(3, 0)), uint8_t(255 - byteoperand(3, 1)), uint8_t(255 - byteoperand(3, 2)));
  } catch (const std::exception&) {
    gut = false;
  }
  nimm(3);
  if (!gut) {
    psfehler(5, laufenderBefehl);
    return;
  }
  farbesetzen(farbe);
}

void HLSCOLOR(const std::string& wort) {
  if (!genugoperanden(3)) return;
  uint8_t r = 0, g = 0, b = 0;
  bool gut = true;
  try {
    const int32_t h = ganzzahloperand(3, 0);
    const int32_t l = ganzzahloperand(3, 1);
    const int32_t s = ganzzahloperand(3, 2);
    render::hlszurgb(uint16_t(h), uint8_t(int32_t(std::nearbyint(l * 2.55)) & 0xFF),
                     uint8_t(int32_t(std::nearbyint(s * 2.55)) & 0xFF), r, g, b);
  } catch (const std::exception&) {
    gut = false;
  }
  nimm(3);
  if (!gut) {
    psfehler(5, laufenderBefehl);
    return;
  }
  farbesetzen(rgb(r, g, b));
}

void SETGRAY(const std::string& wort) {
  if (!genugoperanden(1)) return;
  int32_t g = 0;
  try {
    g = ganzzahloperand(1, 0);
  } catch (const std::exception&) {
    nimm(1);
    psfehler(5, laufenderBefehl);
    return;
  }
  nimm(1);
  const uint8_t k = uint8_t(int32_t(std::nearbyint(255 - 2.55 * g)) & 0xFF);
  farbesetzen(rgb(k, k, k));
}

void SETMULTICOLOR(const std::string& wort) {
  if (!genugoperanden(1)) return;
  auto& z = makrozustand();
  int32_t f = 0;
  try {
    f = ganzzahloperand(1, 0);
  } catch (const std::exception&) {
    f = 0;
  }
  nimm(1);
  if (f == 0) {
    z.zweifarbig = false;
    return;
  }
  if (!genugoperanden(3)) return;
  int32_t farbe = 0;
  if (!rgboperanden(wort, farbe)) return;
  z.zweitlinienfarbe = farbe;
  z.zweifarbig = true;
}

void SETDIALOGCOLOR(const std::string& wort) {
  if (!genugoperanden(3)) return;
  int32_t farbe = 0;
  if (rgboperanden(wort, farbe)) makrozustand().dialogfarbe = farbe;
}

void SETBORDERCOLOR(const std::string& wort) {
  if (!genugoperanden(3)) return;
  int32_t farbe = 0;
  if (rgboperanden(wort, farbe)) makrozustand().randfarbe = farbe;
}

void SETBORDER(const std::string&) {
  if (!genugoperanden(1)) return;
  makrozustand().mitrand = operand(1, 0) != "0";
  nimm(1);
}

void SETPATTERN(const std::string&) {
  if (!genugoperanden(1)) return;
  const std::string& name = operand(1, 0);
  makrozustand().schraffur = (name == " " || name == "0") ? std::string() : name;
  nimm(1);
}

void FINDPEN(const std::string& wort) {
  if (!genugoperanden(1)) return;
  try {
    const double breite = zahloperand(1, 0);
    ergebnis(1, ganzzahltext(files::naechsterstift(breite)));
  } catch (const std::exception&) {
    ergebnis(1, "0");
    psfehler(5, laufenderBefehl);
  }
}

}  // namespace

void grafikzustandbefehleinstallieren() {
  befehlregistrieren("SETPEN", SETPEN);
  befehlregistrieren("SETDASH", SETDASH);
  befehlregistrieren("SETTRANS", SETTRANS);
  befehlregistrieren("SETFONT", SETFONT);
  befehlregistrieren("TEXTROTATE", TEXTROTATE);
  befehlregistrieren("SCALEFONT", SCALEFONT);
  befehlregistrieren("RGBCOLOR", RGBCOLOR);
  befehlregistrieren("CMYCOLOR", CMYCOLOR);
  befehlregistrieren("HLSCOLOR", HLSCOLOR);
  befehlregistrieren("SETGRAY", SETGRAY);
  befehlregistrieren("SETMULTICOLOR", SETMULTICOLOR);
  befehlregistrieren("SETDIALOGCOLOR", SETDIALOGCOLOR);
  befehlregistrieren("SETBORDERCOLOR", SETBORDERCOLOR);
  befehlregistrieren("SETBORDER", SETBORDER);
  befehlregistrieren("SETPATTERN", SETPATTERN);
  befehlregistrieren("FINDPEN", FINDPEN);
}

}  // namespace kv::macro
