// Pictures and paint boxes in macro dialogs (IMAGE, IMAGEBUTTON,
// IMAGELISTBOX, PAINTBOX, PBCLEAR), the paint section (BEGINPAINT,
// ENDPAINT) and PICTURE, which puts a picture file into the drawing.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/benutzereinheiten.h"
#include "core/global.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/textzuzahl.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "edit/auswerten.h"
#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"
#include "macro/dialogbilder.h"
#include "macro/makrodialog.h"
#include "macro/makrodienste.h"
#include "macro/makrofehler.h"
#include "macro/maschine.h"
#include "platform/bilddateien.h"
#include "render/renderer.h"

namespace fs = std::filesystem;

namespace kv::macro {

namespace {

using A = Elementart;
using platform::Point;

int32_t bildganzzahl(const std::string& t) { return core::standardganzzahl(t); }

bool istinnerhalb(const fs::path& datei, const std::string& ordnertext) {
  if (ordnertext.empty()) return false;
  std::error_code f;
  const fs::path ordner = fs::weakly_canonical(fs::path(ordnertext), f);
  if (f || ordner.empty()) return false;
  auto o = ordner.begin(), d = datei.begin();
  for (; o != ordner.end(); ++o, ++d) {
    if (o->empty()) continue;  // the trailing separator
    if (d == datei.end() || *o != *d) return false;
  }
  return true;
}

std::string schraegstriche(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

// The checks of the element commands: operands, open dialog, no live dialog.
bool bildelementpruefen(int32_t n) {
  if (!genugoperanden(n)) return false;
  if (!Dialogoffen || !Makrodialog) {
    psfehler(8, laufenderBefehl);
    return false;
  }
  if (Livedialog) {
    psfehler(35, laufenderBefehl);
    return false;
  }
  return true;
}

Dialogelement bildelement(A art, int32_t links, int32_t oben, int32_t breite, int32_t hoehe) {
  Dialogelement e;
  e.art = art;
  e.links = links;
  e.oben = oben;
  e.breite = breite;
  e.hoehe = hoehe;
  return e;
}

// IMAGE and IMAGEBUTTON: the element is built first, then its file is loaded.
void bildmitdatei(A art) {
  if (!bildelementpruefen(6)) return;
  const std::string name = operand(6, 0);
  const int32_t links = bildganzzahl(operand(6, 1)), oben = bildganzzahl(operand(6, 2));
  const int32_t breite = bildganzzahl(operand(6, 3)), hoehe = bildganzzahl(operand(6, 4));
  const int32_t modus = bildganzzahl(operand(6, 5));
  nimm(6);
  Dialogelement e = bildelement(art, links, oben, breite, hoehe);
  e.text = name;
  if (art == A::image)
    e.bildmodus = modus >= 0 && modus <= 3 ? modus : 0;
  else
    e.bildmodus = modus == 1 ? 1 : 0;
  const int32_t i = elementanfuegen(std::move(e));
  if (art == A::image) letzteElementart = "image";
  std::string angezeigt;
  const std::string datei = makrobilddatei(global::Makropfad, name, angezeigt);
  std::error_code f;
  if (datei.empty() || !fs::is_regular_file(datei, f)) {
    psfehler(6, angezeigt);
    return;
  }
  elementbildladen(Makrodialog->elemente[size_t(i)], datei);
}

void IMAGE(const std::string&) { bildmitdatei(A::image); }
void IMAGEBUTTON(const std::string&) { bildmitdatei(A::imagebutton); }

void IMAGELISTBOX(const std::string&) {
  constexpr int32_t fest = 7;
  if (!genugoperanden(fest)) return;
  const int32_t n = std::max(bildganzzahl(operand(fest, fest - 1)), 0);
  if (!bildelementpruefen(fest + n)) return;
  int32_t f[fest - 1];
  for (int32_t k = 0; k < fest - 1; ++k) f[k] = bildganzzahl(operand(fest, k));
  nimm(fest);
  Dialogelement e = bildelement(A::listbox, f[2], f[3], f[0], f[1]);
  e.eintraghoehe = std::max(f[4], 1);
  e.bildliste = true;
  e.tag = f[5];
  for (int32_t k = 0; k < n; ++k) {
    e.eintraege.push_back(stapelzeile(Stackzeiger - 1));
    nimm(1);
  }
  e.auswahl = e.eintraege.empty() ? 0 : 1;
  const int32_t i = elementanfuegen(std::move(e));
  // the container's font in black, in engineering runs too
  Dialogelement& neu = Makrodialog->elemente[size_t(i)];
  const int32_t c = neu.container;
  neu.schrift = c >= 0 ? Makrodialog->elemente[size_t(c)].schrift : Makrodialog->schrift;
  neu.schrift.farbe = 0;
  letzteElementart = "listbox";
}

void PAINTBOX(const std::string&) {
  if (!bildelementpruefen(4)) return;
  const int32_t links = bildganzzahl(operand(4, 0)), oben = bildganzzahl(operand(4, 1));
  const int32_t breite = bildganzzahl(operand(4, 2)), hoehe = bildganzzahl(operand(4, 3));
  nimm(4);
  const int32_t i = elementanfuegen(bildelement(A::paintbox, links, oben, breite, hoehe));
  Dialogelement& e = Makrodialog->elemente[size_t(i)];
  e.sichtbar = true;
  malflaecheleeren(e);
  letzteElementart = "paintbox";
}

void PBCLEAR(const std::string&) {
  if (!genugoperanden(1)) return;
  if (!Dialogoffen || !Makrodialog) {
    psfehler(8, laufenderBefehl);
    return;
  }
  const int32_t n = bildganzzahl(operand(1, 0));
  nimm(1);
  // a number that names no paint box clears nothing
  if (Dialogelement* e = Makrodialog->element(A::paintbox, n)) malflaecheleeren(*e);
}

void BEGINPAINT(const std::string&) {
  core::undoschrittanlegen();
  Undoschrittoffen = 1;
  Makrogruppeoffen = 1;
  Malbeginn = core::Objektanzahl + 1;
  Malmodus = 1;
}

// Renders the paint section's entries into paint box e, fitted to its size.
void inmalflaechezeichnen(Dialogelement& e) {
  e.malstift = platform::clRed;
  const int32_t w = std::max(e.breite, 1), h = std::max(e.hoehe, 1);
  for (int32_t i = std::max(Malbeginn, 1); i <= Malende; ++i) core::setzemarkierung(i, 1);
  edit::markierungauswerten();
  const double links = global::Rahmenlinks, unten = global::Rahmenunten;
  const double z = malzoom(links, unten, global::Rahmenrechts, global::Rahmenoben, w, h);
  core::markierungaufheben();
  if (!e.bild || e.bild->width() != w || e.bild->height() != h) malflaecheleeren(e);
  if (Malende >= Malbeginn && std::isfinite(z) && z > 0) {
    Malleinwand leinwand(*e.bild, e.malliste);
    platform::Pen stift = leinwand.pen();
    stift.color = e.malstift;
    leinwand.setPen(stift);
    render::objektbereichzeichnen(leinwand, Malbeginn, Malende, int32_t(std::lround(links - 1)),
                                  int32_t(std::lround(unten - 1)), w, h, 0, 0, w, h, z, global::Massstab);
  }
  edit::markierungauswerten();
  core::markierungaufheben();
  Makrogruppeoffen = 0;
  core::undoausfuehren();
  // the next object opens a step of its own
  Undoschrittoffen = 0;
}

void ENDPAINT(const std::string&) {
  if (!genugoperanden(1)) return;
  const int32_t n = bildganzzahl(operand(1, 0));
  nimm(1);
  if (n > 0 && (!Dialogoffen || !Makrodialog)) {
    Malbeginn = 0;
    psfehler(8, laufenderBefehl);
    return;
  }
  Malende = core::Objektanzahl;
  if (n == 0) {
    global::Rahmensichtbar = 0;
    if (makrodienste().neuzeichnen) makrodienste().neuzeichnen();
  } else if (n > 0) {
    // a number that names no paint box paints nothing, but the section closes
    if (Dialogelement* e = Makrodialog->element(A::paintbox, n)) inmalflaechezeichnen(*e);
  }
  Malmodus = 0;
  Malbeginn = 0;
}

void PICTURE(const std::string&) {
  if (!genugoperanden(6)) return;
  const std::string name = operand(6, 0);
  double x = 0, y = 0;
  core::textzukoordinaten(operand(6, 1), operand(6, 2), x, y);
  const double teiler = global::Einheitenfaktor * Befehlsmassstab;
  const double breite = core::textzuzahl(operand(6, 3)) / teiler;
  const double hoehe = core::textzuzahl(operand(6, 4)) / teiler;
  nimm(6);
  std::string angezeigt;
  const std::string datei = bildbefehldatei(name, angezeigt);
  std::error_code f;
  if (datei.empty() || !fs::is_regular_file(datei, f)) {
    psfehler(6, angezeigt);
    return;
  }
  if (makrodienste().makrobitmap) makrodienste().makrobitmap(datei, x, y, breite, hoehe);
}

}  // namespace

std::string makrobilddatei(const std::string& ordner, const std::string& name, std::string& angezeigt) {
  angezeigt = ordner + name;
  if (name.empty() || name.find('\0') != std::string::npos) return {};
  std::error_code f;
  const fs::path roh = fs::path(schraegstriche(ordner)) / fs::path(schraegstriche(name));
  angezeigt = roh.string();
  const fs::path pfad = fs::weakly_canonical(roh, f);
  if (f) return {};
  // only pictures in the macro folder or the program folder (and below)
  if (!istinnerhalb(pfad, global::Makropfad) && !istinnerhalb(pfad, global::Programmpfad)) return {};
  return pfad.string();
}

std::string bildbefehldatei(const std::string& name, std::string& angezeigt) {
  if (name.find(':') == std::string::npos && name.find('\\') == std::string::npos)
    return makrobilddatei(global::Programmpfad, name, angezeigt);
  return makrobilddatei(std::string(), name, angezeigt);
}

bool elementbildladen(Dialogelement& e, const std::string& datei) {
  platform::Bilddatei gelesen;
  std::string fehler;
  if (!platform::bilddateilesen(datei, gelesen, fehler)) return false;
  // in place, so that a window showing the element shows the new picture
  if (e.bild)
    *e.bild = std::move(gelesen.bild);
  else
    e.bild = std::make_shared<platform::Image>(std::move(gelesen.bild));
  return true;
}

Malleinwand::Malleinwand(platform::Image& bild, std::vector<Malbefehl>& liste)
    : platform::RasterCanvas(bild), liste_(liste) {}

void Malleinwand::aufnehmen(Malbefehl::Art art, std::vector<Point> punkte, std::string text) {
  if (pathOpen()) return;  // goes into the path, drawn when it is stroked
  Malbefehl b;
  b.art = art;
  b.punkte = std::move(punkte);
  b.stift = pen().color;
  b.pinsel = brush().color;
  b.text = std::move(text);
  liste_.push_back(std::move(b));
}

void Malleinwand::lineTo(int32_t x, int32_t y) {
  aufnehmen(Malbefehl::Art::linie, {state().position, Point{x, y}});
  RasterCanvas::lineTo(x, y);
}

void Malleinwand::polyline(const Point* punkte, int32_t anzahl) {
  if (anzahl > 0) aufnehmen(Malbefehl::Art::linie, std::vector<Point>(punkte, punkte + anzahl));
  RasterCanvas::polyline(punkte, anzahl);
}

void Malleinwand::polyPolyline(const Point* punkte, const int32_t* anzahlen, int32_t linien) {
  const Point* p = punkte;
  for (int32_t k = 0; k < linien; ++k) {
    if (anzahlen[k] > 0) aufnehmen(Malbefehl::Art::linie, std::vector<Point>(p, p + anzahlen[k]));
    p += std::max(anzahlen[k], 0);
  }
  RasterCanvas::polyPolyline(punkte, anzahlen, linien);
}

void Malleinwand::polygon(const Point* punkte, int32_t anzahl) {
  if (anzahl > 0) aufnehmen(Malbefehl::Art::polygon, std::vector<Point>(punkte, punkte + anzahl));
  RasterCanvas::polygon(punkte, anzahl);
}

void Malleinwand::polyPolygon(const Point* punkte, const int32_t* anzahlen, int32_t polygone) {
  const Point* p = punkte;
  for (int32_t k = 0; k < polygone; ++k) {
    if (anzahlen[k] > 0) aufnehmen(Malbefehl::Art::polygon, std::vector<Point>(p, p + anzahlen[k]));
    p += std::max(anzahlen[k], 0);
  }
  RasterCanvas::polyPolygon(punkte, anzahlen, polygone);
}

void Malleinwand::rectangle(int32_t links, int32_t oben, int32_t rechts, int32_t unten) {
  aufnehmen(Malbefehl::Art::polygon, {{links, oben}, {rechts, oben}, {rechts, unten}, {links, unten}});
  RasterCanvas::rectangle(links, oben, rechts, unten);
}

void Malleinwand::ellipse(int32_t links, int32_t oben, int32_t rechts, int32_t unten) {
  aufnehmen(Malbefehl::Art::ellipse, {{links, oben}, {rechts, unten}});
  RasterCanvas::ellipse(links, oben, rechts, unten);
}

void Malleinwand::fillRect(const platform::Rect& r, const platform::Brush& pinsel) {
  Malbefehl b;
  b.art = Malbefehl::Art::fuellen;
  b.punkte = {{r.left, r.top}, {r.right, r.bottom}};
  b.stift = pen().color;
  b.pinsel = pinsel.color;
  liste_.push_back(std::move(b));
  RasterCanvas::fillRect(r, pinsel);
}

void Malleinwand::extTextOut(int32_t x, int32_t y, uint32_t optionen, const platform::Rect* rect,
                             const std::string& text, const int32_t* vorschuebe) {
  aufnehmen(Malbefehl::Art::text, {{x, y}}, text);
  RasterCanvas::extTextOut(x, y, optionen, rect, text, vorschuebe);
}

void malflaecheleeren(Dialogelement& e) {
  const int32_t w = std::max(e.breite, 0), h = std::max(e.hoehe, 0);
  if (!e.bild || e.bild->width() != w || e.bild->height() != h) e.bild = std::make_shared<platform::Image>(w, h);
  e.malliste.clear();
  Malleinwand leinwand(*e.bild, e.malliste);
  platform::Brush weiss;
  weiss.color = platform::clWhite;
  weiss.style = platform::BrushStyle::Solid;
  leinwand.setBrush(weiss);
  platform::Pen stift;
  stift.color = platform::clWhite;
  leinwand.setPen(stift);
  e.malstift = platform::clWhite;
  leinwand.fillRect(platform::Rect{0, 0, w, h}, weiss);
}

void bildlisteneintragzeichnen(platform::Canvas& leinwand, const platform::Rect& r, const std::string& text,
                               bool ausgewaehlt) {
  platform::Brush grund;
  grund.color = platform::colorToRGB(ausgewaehlt ? platform::clHighlight : platform::clBtnFace);
  grund.style = platform::BrushStyle::Solid;
  leinwand.setBrush(grund);
  platform::Pen stift;
  stift.color = platform::clBlue;
  stift.mode = platform::PenMode::Copy;
  leinwand.setPen(stift);
  leinwand.fillRect(r, grund);
  if (text.empty()) return;
  std::string angezeigt;
  const std::string datei = makrobilddatei(global::Makropfad, text, angezeigt);
  std::error_code f;
  if (datei.empty() || !fs::is_regular_file(datei, f)) return;
  // entries are bitmap files
  std::ifstream ein(datei, std::ios::binary);
  std::vector<uint8_t> daten((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  platform::Bilddatei bild;
  std::string fehler;
  if (!platform::bilddekodieren(platform::Bildart::BMP, daten.data(), daten.size(), bild, fehler)) return;
  leinwand.draw(r.left + 6, r.top + 6, bild.bild);
}

double malzoom(double links, double unten, double rechts, double oben, int32_t w, int32_t h) {
  const double sy = (oben - unten + 2) / std::max(h, 1);
  const double sx = (rechts - links + 2) / std::max(w, 1);
  return sy > sx ? sy : sx;
}

void dialogbilderbefehleinstallieren() {
  befehlregistrieren("IMAGE", IMAGE);
  befehlregistrieren("IMAGEBUTTON", IMAGEBUTTON);
  befehlregistrieren("IMAGELISTBOX", IMAGELISTBOX);
  befehlregistrieren("PAINTBOX", PAINTBOX);
  befehlregistrieren("PBCLEAR", PBCLEAR);
  befehlregistrieren("BEGINPAINT", BEGINPAINT);
  befehlregistrieren("ENDPAINT", ENDPAINT);
  befehlregistrieren("PICTURE", PICTURE);
}

}  // namespace kv::macro
