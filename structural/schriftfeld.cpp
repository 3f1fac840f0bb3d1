/*
 * Draws the title block and footer of a sheet as ordinary drawing objects, controlled by the
 * print-form variables. schriftfeldzeichnen first reads and checks the settings, then opens one
 * undo step, places frame, logo and texts through the helpers, and finally publishes in
 * Schriftfeldunten and Fusszeileoben where the free area between header and footer lies. The
 * helpers take coordinates relative to the sheet origin Blattx/Blatty, create each object through
 * the pixel-based core functions and then overwrite its stored points with the exact values.
 */
#include "structural/schriftfeld.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/textzuzahl.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "macro/makrodienste.h"
#include "macro/maschine.h"
#include "platform/messagebox.h"
#include "platform/system.h"
#include "structural/statikdaten.h"
#include "core/sichttransformation.h"

namespace kv::structural {

using namespace kv::global;

namespace {

// Ties a new object to the current undo step, so the step has to be opened before anything is
// drawn.
void stempeln(int32_t n) {
  core::setzeerstellstempel(n, core::Undoschritt);
  core::setzesicherungsstempel(n, 0);
}

// Counts characters, not bytes: UTF-8 continuation bytes have the bit pattern 10xxxxxx and are
// skipped, so "für" gives 3 although it takes 4 bytes.
size_t zeichenzahl(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void textanlegenintern(const std::string& text, const std::string& schriftart, double x, double y, double breite,
                       double groesse, uint8_t ausrichtung, uint8_t format, int32_t farbe) {
  Textzeilen[1] = text;
  // The format string needs one code per character, hence the character count instead of the byte
  // length. Text lines are numbered from 1.
  Textformate[1] = std::string(zeichenzahl(text), formatzeichen(format));
  Textzeilenanzahl = 1;
  const float rahmen = float(std::lround(breite));
  core::textanlegen(schriftart, 1, core::pixelx(x + Blattx), core::pixely(y + Blatty), rahmen, float(groesse), 0,
                    ausrichtung, farbe, 0xFFFFFF, 0, 0, 0, 0);
  const int32_t n = core::Objektanzahl;
  // The newest object is the text only if the creation succeeded; without this check another
  // object's record would be overwritten.
  if (core::Objektart[n] != core::artText) return;
  auto& s = core::textsatz(n);
  s.x = x + Blattx;
  s.y = y + Blatty;
  stempeln(n);
}

// The value of a print-form variable by its fixed row.
std::string druckwert(const std::string& name) {
  // A value found by name in the macro machine comes first; otherwise the position of the name in
  // the system variable list gives the row in Variablen. An unknown name or a row beyond the table
  // yields an empty text.
  std::string wert;
  if (macro::variablenwert(name, wert)) return wert;
  const auto& namen = macro::systemvariablennamen();
  for (size_t z = 0; z < namen.size(); ++z)
    if (namen[z] == name) return z < macro::Variablen.size() ? macro::Variablen[z].wert : std::string();
  return {};
}

struct Unlesbar {
  std::string text;
};

uint8_t ganzwert(const std::string& name) {
  const std::string text = druckwert(name);
  int32_t v = 0;
  if (!core::ganzzahlversuchen(text, v)) throw Unlesbar{text};
  // Only the low byte is kept: a flag stored as "-1" becomes 255 and still counts as set in the
  // tests against zero, while 256 would become 0.
  return uint8_t(v & 0xFF);
}

double zahlwert(const std::string& name) {
  try {
    return core::textzuzahl(druckwert(name));
  } catch (const core::Konvertierungsfehler&) {
    // Turned into the same exception as in ganzwert, so that the caller handles both kinds of
    // unreadable value in one place.
    throw Unlesbar{druckwert(name)};
  }
}

}  // namespace

// One character per code: 0 to 9 give the digits, 10 gives "A" (character 65) and 15 gives "F".
char formatzeichen(uint8_t code) { return code <= 9 ? char('0' + code) : char(code + 55); }

void schriftfeldlinie(int32_t farbe, uint8_t stift, double x1, double y1, double x2, double y2, int16_t linienstil) {
  // The core takes pen and line style from the global drawing settings, so the user's values are
  // kept here and put back at the end.
  const int32_t f = Zeichenfarbe;
  const int8_t st = Zeichenstift;
  const int16_t ls = Zeichenlinienstil;
  Zeichenfarbe = farbe;
  Zeichenstift = int8_t(stift);
  Zeichenlinienstil = linienstil;
  core::linieanlegen(farbe, 0, core::pixelx(x1 + Blattx), core::pixely(y1 + Blatty), core::pixelx(x2 + Blattx),
                     core::pixely(y2 + Blatty), 0);
  const int32_t n = core::Objektanzahl;
  // The pixel positions above are only good enough for creating the line; the exact sheet
  // coordinates replace them here.
  core::setzelinie(n, x1 + Blattx, y1 + Blatty, x2 + Blattx, y2 + Blatty);
  stempeln(n);
  Zeichenfarbe = f;
  Zeichenstift = st;
  Zeichenlinienstil = ls;
}

void schriftfeldrechteck(int32_t fuellfarbe, int32_t randfarbe, double x1, double y1, double x2, double y2,
                         uint8_t mitrand) {
  const int8_t st = Zeichenstift;
  const int16_t ls = Zeichenlinienstil;
  const int32_t fm = Fuellmodus;
  Zeichenstift = 2;
  Zeichenlinienstil = -1;
  Fuellmodus = 1;
  // A closed ring: the fifth point repeats the first. The shared point arrays are filled from
  // index 1, the object's own record from 0.
  const double px[5] = {x1, x2, x2, x1, x1}, py[5] = {y1, y1, y2, y2, y1};
  for (int k = 0; k < 5; ++k) {
    core::Punktx[size_t(k + 1)] = core::pixelx(px[k] + Blattx);
    core::Punkty[size_t(k + 1)] = core::pixely(py[k] + Blatty);
  }
  core::Punktanzahl = 5;
  core::polygonanlegen(fuellfarbe, 0);
  const int32_t n = core::Objektanzahl;
  if (core::Objektart[n] == core::artPolygon) {
    auto& s = core::polygonsatz(n);
    for (int k = 0; k < 5 && size_t(k) < s.punktex.size(); ++k) {
      s.punktex[size_t(k)] = px[k] + Blattx;
      s.punktey[size_t(k)] = py[k] + Blatty;
    }
    core::setzerand(n, mitrand);
    core::setzerandfarbe(n, randfarbe);
    core::setzetransparenz(n, 0);
    stempeln(n);
  }
  Zeichenstift = st;
  Zeichenlinienstil = ls;
  Fuellmodus = fm;
}

void schriftfeldtext(const std::string& text, const std::string& schriftart, double x, double y, double groesse,
                     uint8_t format, int32_t farbe) {
  // The width is estimated at 0.65 of the font size per character: 10 characters of size 2.6 give
  // 16.9, which textanlegenintern rounds to a frame of 17.
  textanlegenintern(text, schriftart, x, y, double(zeichenzahl(text)) * groesse * 0.65, groesse, 4, format, farbe);
}

void schriftfeldtext2(const std::string& text, const std::string& schriftart, double x, double y, double breite,
                      double groesse, uint8_t format, int32_t farbe) {
  textanlegenintern(text, schriftart, x, y, breite, groesse, 2, format, farbe);
}

void schriftfeldlogo(const std::string& datei, double x, double y, double breite, double hoehe) {
  try {
    std::error_code ec;
    const std::string pfad = platform::fromWindowsPath(datei);
    if (datei.empty() || !std::filesystem::is_regular_file(pfad, ec)) return;
    auto& d = macro::makrodienste();
    // The bitmap service is optional; when none is installed, the logo is left out without a
    // message.
    if (d.makrobitmap) d.makrobitmap(pfad, x + Blattx, y + Blatty, breite, hoehe);
  } catch (...) {
    // a picture that cannot be placed is left out
  }
}

bool schriftfeldzeichnen(const std::string& name, const std::string& version) {
  uint8_t kopf = 0, grafik = 0, programm = 0, fett1, kursiv1, unter1, fett2, kursiv2, unter2, fuss;
  double groesse1 = 0, groesse2 = 0;
  // All mandatory settings are read before the undo step is opened, so an unreadable one ends the
  // call with a message and leaves the drawing unchanged.
  try {
    kopf = ganzwert("qs_seitenkopf");
    grafik = ganzwert("qs_grafikdruck");
    programm = ganzwert("qs_programmdruck");
    groesse1 = zahlwert("qs_schriftgroesse1");
    groesse2 = zahlwert("qs_schriftgroesse2");
    fett1 = ganzwert("qs_fett1");
    kursiv1 = ganzwert("qs_kursiv1");
    unter1 = ganzwert("qs_unterstrichen1");
    fett2 = ganzwert("qs_fett2");
    kursiv2 = ganzwert("qs_kursiv2");
    unter2 = ganzwert("qs_unterstrichen2");
    fuss = ganzwert("qs_fusszeile");
  } catch (const Unlesbar& u) {
    platform::messageBox("„" + u.text + "“ ist kein gültiger ganzzahliger Wert.", platform::MsgIcon::Error,
                         platform::MsgButtons::OK);
    return false;
  }
  uint8_t projektzeile = 0;
  // Unlike the settings above, this one may be unreadable: the project line is then omitted and no
  // message appears.
  try {
    projektzeile = ganzwert("qs_ppinkopf");
  } catch (const Unlesbar&) {
    projektzeile = 0;
  }
  const std::string logo = druckwert("qs_kopflogo");
  const double W = Blattbreite, H = Blatthoehe, R = W - 9;
  const bool rahmen = kopf < 5;
  // Without a frame there is nothing for the project line to hang from: it
  // is left out as well.
  const bool mitprojekt = projektzeile == 1 && rahmen;

  // Has to precede the first object, since stempeln marks each one with the current step.
  core::undoschrittanlegen();
  if (rahmen) {
    // Kinds 1 and 3 get a grey shadow 2 units wide along the bottom and right edges; it starts at
    // 23, or at 28 when the project line extends the frame.
    if (kopf == 1 || kopf == 3) {
      const double unten = mitprojekt ? 30 : 25;
      const int32_t grau = 0x808080;
      schriftfeldrechteck(grau, grau, 22, mitprojekt ? 28 : 23, R, unten, 0);
      schriftfeldrechteck(grau, grau, R, 8, W - 7, unten, 0);
    }
    schriftfeldlinie(0, 2, 20, 5, R, 5, 0);
    schriftfeldlinie(0, 2, R, 5, R, 23, 0);
    schriftfeldlinie(0, 2, R, 23, 20, 23, 0);
    schriftfeldlinie(0, 2, 20, 23, 20, 5, 0);
    if (mitprojekt) {
      schriftfeldlinie(0, 2, 20, 23, 20, 28, 0);
      schriftfeldlinie(0, 2, 20, 28, R, 28, 0);
      schriftfeldlinie(0, 2, R, 28, R, 23, 0);
    }
  }
  double x = 23;
  if (grafik != 0) {
    schriftfeldlogo(logo, 23, 6, 15, 15);
    x = 40;
  }
  if (programm != 0) schriftfeldtext(name + " - (V." + version + ")", "Arial", x, 6, 2.6, 1, 0);
  schriftfeldtext("$Blattname", "Arial", W - 34, 6, 2.6, 0, 0);
  schriftfeldtext("$ProjDatum", "Arial", W - 34, 16, 2.6, 0, 0);
  // With the program line at height 6, the two header texts move down to 12 and 18; otherwise they
  // start at 6 and 13.
  const double y1 = programm == 1 ? 12 : 6, y2 = programm == 1 ? 18 : 13;
  // The style is a sum of bits: 1 bold, 2 italic, 4 underlined. Bold and underlined give 5, which
  // formatzeichen turns into "5".
  schriftfeldtext(druckwert("qs_seitenkopftext1"), druckwert("qs_schriftart1"), x, y1, groesse1 / 1.35,
                  uint8_t((fett1 ? 1 : 0) + (kursiv1 ? 2 : 0) + (unter1 ? 4 : 0)), 0);
  schriftfeldtext(druckwert("qs_seitenkopftext2"), druckwert("qs_schriftart2"), x, y2, groesse2 / 1.35,
                  uint8_t((fett2 ? 1 : 0) + (kursiv2 ? 2 : 0) + (unter2 ? 4 : 0)), 0);
  if (mitprojekt)
    schriftfeldtext("Projekt: " + druckwert("qs_projektname") + "     Position: " + druckwert("qs_position"), "Arial",
                    23, 23.5, 2.6, 0, 0);
  if (!rahmen)
    Schriftfeldunten = 0;
  else if (kopf == 1 || kopf == 3)
    Schriftfeldunten = std::max(28.0, mitprojekt ? 30.0 : 25.0);
  else
    Schriftfeldunten = 28;
  // Without a footer the free area reaches down to the sheet's edge: a height of 297 gives 297,
  // and 278 with the footer.
  Fusszeileoben = fuss != 0 ? H - 19 : H;
  if (fuss != 0) {
    schriftfeldlinie(0, 2, 20, H - 13, R, H - 13, 0);
    schriftfeldlinie(0, 2, R, H - 13, R, H - 19, 0);
    schriftfeldlinie(0, 2, R, H - 19, 20, H - 19, 0);
    schriftfeldlinie(0, 2, 20, H - 19, 20, H - 13, 0);
    schriftfeldtext("Projekt: " + druckwert("qs_projektname"), "Arial", 23, H - 17.5, 2, 0, 0);
    schriftfeldtext("Position: " + druckwert("qs_position"), "Arial", W - 62, H - 17.5, 2, 0, 0);
  }
  return true;
}

}  // namespace kv::structural
