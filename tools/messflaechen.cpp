// Area measuring (code 313): the corners of a polygon or of a rectangle are
// clicked, the area (and on request the perimeter and the living area less a
// plaster strip) is measured, and a last click places the label as a text.
#include "tools/messflaechen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/clipping.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/trigonometrie.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "platform/canvas.h"
#include "snap/fangen.h"
#include "snap/wertetexte.h"
#include "tools/messgemeinsam.h"
#include "core/sichttransformation.h"

namespace kv::tools {

using namespace kv::global;
using core::Punktanzahl;
using core::Punktx;
using core::Punkty;

namespace {

void messfadenkreuz(double px, double py) {
  const auto& f = core::hauptfenster().fadenkreuzzeichnen;
  if (f) f(px, py);
}

void flaechenkoordinatenzeigen() {
  const auto& f = core::hauptfenster().koordinaten;
  if (f) f();
}

// The second stage's figure for the anchor (world units): the cross-hair,
// then the polyline of the corners continued to the anchor, or the
// rectangle from the first corner to it.
void flaechenzweitestufezeichnen() {
  // a world anchor may lie left of or above the origin
  if (!ankergesetzt()) return;
  const double ax = messen::pixelx(Ankerx), ay = messen::pixely(Ankery);
  messfadenkreuz(ax, ay);
  platform::Canvas* c = gummibandleinwand();
  if (!c) return;
  std::vector<platform::Point> p;
  if (Rechteckmodus == 1) {
    const int32_t x1 = messen::ganz(Punktx[1]), y1 = messen::ganz(Punkty[1]), x2 = messen::ganz(ax), y2 = messen::ganz(ay);
    p = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  } else {
    const int32_t n = std::clamp<int32_t>(Punktanzahl, 0, core::Punktpuffergroesse - 1);
    p.reserve(size_t(n) + 1);
    for (int32_t k = 1; k <= n; ++k) p.push_back({messen::ganz(Punktx[k]), messen::ganz(Punkty[k])});
    p.push_back({messen::ganz(ax), messen::ganz(ay)});
  }
  if (p.size() >= 2) c->polyline(p.data(), int32_t(p.size()));
}

// The fifth stage's figure for the anchor (pixels): the cross-hair and the
// horizontal box of the label's extent with its corner there.
void fuenftestufezeichnen() {
  if (!ankersichtbar()) return;
  messfadenkreuz(Ankerx, Ankery);
  platform::Canvas* c = gummibandleinwand();
  if (!c) return;
  const int32_t x = messen::ganz(Ankerx), y = messen::ganz(Ankery);
  const int32_t b = Textbreite, h = Texthoehe;
  const platform::Point p[5] = {{x, y}, {x + b, y}, {x + b, y + h}, {x, y + h}, {x, y}};
  c->polyline(p, 5);
}

// The number of a fixed-point value rounded to n decimals (0 to 3).
int64_t stellenrunden(int64_t a, int n) {
  const double f = std::pow(10.0, n);
  return snap::festrunden(double(snap::festrunden(double(a) * f / 10000.0)) / f * 10000.0);
}

std::string zahltext(int64_t a) { return core::zahlallgemein((long double)a / 10000.0L); }

// Architect style: two decimals always shown.
std::string architektenzahl(int64_t a) {
  std::string t = zahltext(a);
  if (a % 10000 == 0)
    t += std::string(1, core::dezimaltrennzeichen()) + "00";
  else if (a % 1000 == 0)
    t += "0";
  return t;
}

bool architektenstil() { return Nachkommastellen == 4; }

// An area value (display units squared) as text with its unit.
std::string flaecheeinheitentext(int64_t a) {
  if (architektenstil()) {
    if (Einheitenfaktor != 0.001 && Einheitenfaktor != 0)
      a = snap::festrunden(double(a) / (Einheitenfaktor * Einheitenfaktor) * 0.000001);
    a = stellenrunden(a, 2);
    return architektenzahl(a) + " m²";
  }
  if (Nachkommastellen <= 3) a = stellenrunden(a, Nachkommastellen);
  return zahltext(a) + " " + Einheitentext + "²";
}

std::string textmessen(const std::string& text) {
  const std::string gemerkt = Eingabetext;
  Eingabetext = text;
  snap::textausdehnungmessen();
  Eingabetext = gemerkt;
  return text;
}

double zahlausfeld(const std::string& text, double vorgabe) {
  std::string t = text;
  std::replace(t.begin(), t.end(), ',', '.');
  long double w = 0;
  if (!core::zahlversuchen(t, w, '.') || !std::isfinite(double(w))) return vorgabe;
  return double(w);
}

// The label: one text of one to three lines at the clicked pixel point.
void beschriftunganlegen() {
  const Flaechenwahl wahl = flaechenwahl();
  core::undoschrittanlegen();
  Eingabetext.clear();

  std::vector<std::string> zeilen;
  if (wahl.umfang || wahl.putzabzug) {
    zeilen.push_back("F: " + Flaechentext);
    if (wahl.umfang) zeilen.push_back("U: " + Umfangtext);
    if (wahl.putzabzug) zeilen.push_back("WFl: " + Wohnflaechentext);
  } else {
    zeilen.push_back(Flaechentext);
  }
  for (size_t k = 0; k < zeilen.size(); ++k) {
    Textzeilen[k + 1] = zeilen[k];
    Textformate[k + 1].assign(1, '0');
  }

  // the longer of the first two lines, one digit wider
  const bool zweite = zeilen.size() > 1 && core::zeichenanzahl(zeilen[1]) >= core::zeichenanzahl(zeilen[0]);
  std::string laengste;
  laengste.reserve(zeilen[zweite ? 1 : 0].size() + 1);
  laengste.append(zeilen[zweite ? 1 : 0]).push_back('1');
  textmessen(laengste);

  const int32_t vorher = core::Objektanzahl;
  core::textanlegen(Massschriftart, int32_t(zeilen.size()), Messpunkt5x, Messpunkt5y,
                    float(core::weltlaenge(double(Textbreite))), Masstexthoehe, 0, 4, Messfunktionsfarbe, 0, 0, 0, 0,
                    100);
  if (angelegt(vorher)) objektfertig(core::Objektanzahl, true);
}

}  // namespace

Flaechenwahl flaechenwahl() {
  Flaechenwahl w;
  core::Steuerelemente* el = core::hauptfensterelemente();
  if (!el) return w;
  if (const core::Steuerelement* k = el->finden("CheckBox17")) w.umfang = k->Checked;
  if (const core::Steuerelement* k = el->finden("CheckBox26")) w.putzabzug = k->Checked;
  if (const core::Steuerelement* k = el->finden("FSpinEdit21"))
    w.putzstaerke = std::clamp(zahlausfeld(k->Text, 2), 0.0, 20.0);
  return w;
}

std::string flaechenzahltext(int64_t a, bool zusatztexte) {
  std::string text = flaecheeinheitentext(a);
  if (zusatztexte) {
    if (Vortextaktiv == 1) text = Vortext + " " + text;
    if (Nachtextaktiv == 1) text += " " + Nachtext;
  }
  return text;
}

std::string umfangzahltext(int64_t u) {
  if (architektenstil()) {
    if (Einheitenfaktor != 0.001 && Einheitenfaktor != 0) u = snap::festrunden(double(u) / Einheitenfaktor * 0.001);
    u = stellenrunden(u, 2);
    return architektenzahl(u) + " m";
  }
  if (Nachkommastellen <= 3) u = stellenrunden(u, Nachkommastellen);
  return zahltext(u) + " " + Einheitentext;
}

void flaechemessen() {
  const Flaechenwahl wahl = flaechenwahl();
  const int32_t n = std::clamp<int32_t>(Punktanzahl, 0, core::Punktpuffergroesse - 1);
  for (int32_t k = 1; k <= n; ++k) {
    Punktx[k] = core::weltlaenge(Punktx[k]);
    Punkty[k] = core::weltlaenge(Punkty[k]);
  }
  const int64_t a0 = snap::festrunden(core::polygonflaeche(0, n) * 10000.0);
  Flaechentext = textmessen(flaechenzahltext(a0, !wahl.umfang));
  int32_t breite = Textbreite;

  int64_t u0 = 0;
  Umfangtext.clear();
  Wohnflaechentext.clear();
  if (wahl.umfang || wahl.putzabzug) {
    u0 = snap::festrunden(core::polygonumfang(0, n, true) * 10000.0);
    Umfangtext = textmessen(umfangzahltext(u0));
    breite = std::max(breite, Textbreite);
  }
  Textbreite = breite;
  if (wahl.putzabzug) {
    int64_t t = snap::festrunden(wahl.putzstaerke * 10.0 * 10000.0);
    t = snap::festrunden(double(t) * Einheitenfaktor);
    // area − perimeter × thickness + 4 × thickness², in wide arithmetic: the
    // fixed-point products of a large plan leave the 64-bit range
    const long double w = ((long double)a0 * 10000.0L - (long double)u0 * t + 4.0L * t * t) / 10000.0L;
    Wohnflaechentext = flaecheeinheitentext(snap::festrunden(double(w)));
  }

  Klick1 = Klick2 = Klick3 = Klick4 = 0;
  Klick5 = 1;
  ankerloeschen();
}

void flaechenmodusausbild(int32_t bild) { Rechteckmodus = bild == 24 ? 1 : 0; }

int32_t flaechenmodusumschalten() {
  Rechteckmodus = Rechteckmodus == 1 ? 0 : 1;
  return Rechteckmodus == 1 ? 24 : 1;
}

bool flaechenmessen_beenden() {
  if (Klick2 != 1) return false;
  flaechenzweitestufezeichnen();
  ankerloeschen();
  flaechemessen();
  return true;
}

void flaechenmessen_klick(int stufe, int32_t X, int32_t Y) {
  switch (stufe) {
    case 1:
      // P1 is in world units already; the buffer holds pixels.
      Punktanzahl = 1;
      Punktx[1] = messen::pixelx(Messpunktx);
      Punkty[1] = messen::pixely(Messpunkty);
      break;
    case 2: {
      // The click point as the move handler takes it (snapped or typed), in
      // world units; the rubber band goes before the corner list changes.
      flaechenmessen_bewegung(2, X, Y);
      flaechenzweitestufezeichnen();
      ankerloeschen();
      gummibandleinwand();
      const double px = messen::pixelx(Anfangspunktx), py = messen::pixely(Anfangspunkty);
      if (Rechteckmodus == 1) {
        const double x1 = Punktx[1], y1 = Punkty[1];
        Punktx[2] = px, Punkty[2] = y1;
        Punktx[3] = px, Punkty[3] = py;
        Punktx[4] = x1, Punkty[4] = py;
        Punktx[5] = x1, Punkty[5] = y1;
        Punktanzahl = 5;
        flaechemessen();
      } else {
        if (Punktanzahl >= core::Punktpuffergroesse - 1) return;  // the buffer is full: the corner is ignored
        Messpunktx = Anfangspunktx;
        Messpunkty = Anfangspunkty;
        ++Punktanzahl;
        Punktx[Punktanzahl] = px;
        Punkty[Punktanzahl] = py;
      }
      break;
    }
    case 5:
      fuenftestufezeichnen();
      stufenzuruecksetzen();
      if (platform::Canvas* c = gummibandleinwand()) c->setPenMode(platform::PenMode::Copy);
      ankerloeschen();
      beschriftunganlegen();
      break;
    default:
      break;
  }
}

void flaechenmessen_bewegung(int stufe, int32_t X, int32_t Y) {
  if (stufe == 2) {
    Mausbewegt = 1;
    if (Punktfixiert != 1) snap::fangpunktsuchen(X, Y, Anfangspunktx, Anfangspunkty);
    Anfangspunktx = weltx(Anfangspunktx);
    Anfangspunkty = welty(Anfangspunkty);
    flaechenzweitestufezeichnen();
    ankersetzen(Anfangspunktx, Anfangspunkty);
    flaechenzweitestufezeichnen();
    flaechenkoordinatenzeigen();
  } else if (stufe == 5) {
    if (platform::Canvas* c = gummibandleinwand()) c->setPenMode(platform::PenMode::Xor);
    if (Punktfixiert != 1) snap::fangpunktsuchen(X, Y, Messpunkt5x, Messpunkt5y);
    fuenftestufezeichnen();
    ankersetzen(Messpunkt5x, Messpunkt5y);
    fuenftestufezeichnen();
    flaechenkoordinatenzeigen();
  }
}

void flaechenmessen_gummiband(int stufe) {
  if (stufe == 2)
    flaechenzweitestufezeichnen();
  else if (stufe == 5)
    fuenftestufezeichnen();
}

}  // namespace kv::tools
