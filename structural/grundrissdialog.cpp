/*
 * Lets the user draw a base figure and then walls with the mouse, stores both as drawing objects
 * and keeps the tables for the partner file in step. Eingabemodus selects the input: 1 is a
 * polygon, 3 a rectangle, 2 and 4 are walls; 0 ignores left clicks. Erstpunkt and Gummiband tell
 * whether a click starts or continues a figure. The base figure must exist before walls, since
 * Umriss supplies both the wall-end test and the origin of the wall coordinates. Tables are read
 * back from the drawing, and dateitext passes them to gedateitext.
 */
#include "structural/grundrissdialog.h"

#include <cmath>
#include <stdexcept>

#include "core/attribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "structural/statikdaten.h"

namespace kv::structural {

using namespace kv::global;

namespace {

constexpr int32_t GEFarbeGrundfigur = ferg(255, 255, 192);
constexpr int32_t GEFarbeWand = ferg(64, 64, 64);

Modulbeschreibung gebeschreibung(GEModus modus) {
  Modulbeschreibung m;
  m.kuerzel = "GE";
  const bool hl = modus == GEModus::HLast;
  m.caption = hl ? "Grundrisseingabe H-Last-Programm" : "Grundrisseingabe Deckenscheibe-Holz";
  m.systemebene = hl ? "HL-System" : "DS-System";
  m.folien = hl ? std::vector<std::string>{"HL-Grundriss", "HL-Waende"} : std::vector<std::string>{"DS-Platte", "DS-Waende"};
  m.flagge = hl ? &HLSystemaktiv : &DSSystemaktiv;
  m.vorherebene = &HLPlanteil;
  m.endung = hl ? "a03" : "h17";
  m.filter = hl ? "Dateien für H-Lastverteilung (*.a03)|*.a03" : "Dateien für Deckenscheibe-Holz (*.h17)|*.h17";
  m.titel = hl ? "Speichern als Datei H-Lastverteilung" : "Speichern als Datei Deckenscheibe-Holz";
  m.exporttitel = hl ? "HL-System exportieren" : "DS-System exportieren";
  m.escabbrechen = false;
  return m;
}

// Ties a newly created object to the current undo step and resets its backup stamp; call it with
// the object's index right after creating it.
void gestempeln(int32_t eintrag) {
  core::setzeerstellstempel(eintrag, core::Undoschritt);
  core::setzesicherungsstempel(eintrag, 0);
}

}  // namespace

TGEDialog::TGEDialog() : Systemrahmen(gebeschreibung(GEModus::HLast)) { modussetzen(GEModus::HLast); }

TGEDialog& GEDialog() {
  static TGEDialog d;
  return d;
}

// Swaps the module description along with the texts and button states, so the base class works
// with the layer and file names of the new mode. FormShow resets the outline itself.
void TGEDialog::modussetzen(GEModus modus) {
  Modus = modus;
  modul_ = gebeschreibung(modus);
  tabelleleeren();
  const bool hl = modus == GEModus::HLast;
  Caption = modul_.caption;
  Label1 = hl ? "Grundrissbreite bx" : "Scheibenlänge bx";
  Label2 = hl ? "Grundrisshöhe by" : "Scheibenhöhe by";
  Button1Caption = hl ? "Speichern als Datei H-Lastverteilung (*.a03)" : "Speichern als Datei Deckenscheibe Holz (*.h17)";
  Grundfigurknopf = true;
  Waendeknopf = false;
}

double TGEDialog::ebenenmassstab() const {
  const uint8_t e = Systemplanteil ? Systemplanteil : ebenesuchen(modul_.systemebene);
  const double s = e ? Planteilmassstab[e] : 0;
  // A layer that is not found, or one whose stored scale is 0, falls back to the drawing's scale;
  // a zero would collapse all metre values to 0.
  return s != 0 ? s : Massstab;
}

// Starting a mode discards a half-drawn figure: the next left click counts as a first point again.
void TGEDialog::modus(int32_t m) {
  Eingabemodus = m;
  Erstpunkt = 1;
  Gummiband = 0;
  Ankerx = Ankery = -1;
  Punkte.clear();
}

void TGEDialog::FormShow() {
  Umrisszeilen = 0;
  Rtabelle.clear();
  Umriss = GEUmriss{};
  Edit1.clear();
  Edit2.clear();
  // The outline state is cleared before this call, so whatever the base class reads in through
  // tabelleaufbauen is not wiped afterwards.
  Systemrahmen::FormShow();
  // Read after the base call. With a system already present only walls can be added; otherwise the
  // base figure has to come first.
  const bool vorhanden = Systemloeschensichtbar;
  Grundfigurknopf = !vorhanden;
  Waendeknopf = vorhanden;
}

// Rebuilds Umriss, the two size texts and Rtabelle from the stored polygon. The loop runs down to
// object 1 and each match replaces the previous one, so the polygon with the lowest index wins.
void TGEDialog::umrisslesen(uint8_t ebene, uint8_t folie) {
  Rtabelle.clear();
  Umrisszeilen = 0;
  const double s = ebenenmassstab();
  for (int32_t i = core::Objektanzahl; i >= 1; --i) {
    if (!core::imzeichnungsstand(i) || core::Objektart[i] != core::artPolygon) continue;
    if (core::holeebene(i) != ebene || core::holeunterebene(i) != folie) continue;
    const int32_t n = core::holepolygonpunkte(i);
    std::vector<GEPunkt> punkte;
    // holepolygonpunkte delivers the points in the shared arrays, counted from 1; they are copied
    // out because other code uses the same arrays.
    for (int32_t k = 1; k <= n; ++k) punkte.push_back({core::Punktx[size_t(k)], core::Punkty[size_t(k)]});
    Umriss = geumriss(punkte, s);
    Edit1 = gemetertext(gebreite(Umriss));
    Edit2 = gemetertext(gehoehe(Umriss));
    Rtabelle.clear();
    Umrisszeilen = 0;
    for (const GEPunkt& p : punkte) {
      const GEPunkt l = gelokal(Umriss, p.x, p.y);
      ++Umrisszeilen;
      Rtabelle.push_back({std::to_string(Umrisszeilen), gemetertext(l.x), gemetertext(l.y)});
    }
    // The closing point is recognised by its metre texts, so ends that agree to the thousandth
    // count as one corner. Five rows of a closed rectangle become four, and the numbering stays
    // unbroken.
    if (Rtabelle.size() > 1 && Rtabelle.front()[1] == Rtabelle.back()[1] && Rtabelle.front()[2] == Rtabelle.back()[2]) {
      Rtabelle.pop_back();
      --Umrisszeilen;
    }
  }
}

void TGEDialog::tabelleaufbauen(uint8_t ebene, uint8_t folie) {
  tabelleleeren();
  Tabellenzeilen = 0;
  // Must run before the wall loop, because gelokal measures the walls from the origin of the
  // Umriss read here.
  umrisslesen(ebene, folie);
  for (int32_t i = core::Objektanzahl; i >= 1; --i) {
    if (!core::imzeichnungsstand(i) || core::Objektart[i] != core::artLinie) continue;
    // A wall is any line on the system layer that does not lie on the outline's own sublayer.
    if (core::holeebene(i) != ebene || core::holeunterebene(i) == folie) continue;
    double x1, y1, x2, y2;
    core::holelinie(i, x1, y1, x2, y2);
    const GEPunkt a = gelokal(Umriss, x1, y1), b = gelokal(Umriss, x2, y2);
    zeileanhaengen({std::to_string(Tabellenzeilen + 1), gemetertext(a.x), gemetertext(a.y), gemetertext(b.x),
                    gemetertext(b.y)});
  }
}

bool TGEDialog::checkplatte(double x, double y) const {
  return gewandende(Modus, Umriss, x, y, Zoomfaktor, Bildursprungx, Bildursprungy);
}

// Stores the closed or open point list as the base figure, reads it back and switches the dialog
// from base figure to walls. The pen settings are global, so they are saved and restored around
// the drawing call.
void TGEDialog::grundfigurspeichern(const std::vector<std::array<double, 2>>& punkte, int32_t farbe, int8_t stift,
                                    const std::string& folie) {
  gliedbeginnen(folie);
  // Taken after gliedbeginnen, so that umrisslesen below searches the layer and sublayer the
  // figure was put on.
  const uint8_t ebene = aktuellesPlanteil, unterebene = aktuelleFolie;
  const int16_t linienstil = Zeichenlinienstil;
  const int8_t altstift = Zeichenstift;
  Zeichenlinienstil = -1;
  Zeichenstift = stift;
  size_t k = 0;
  for (const auto& p : punkte) {
    // Slot 0 of the point arrays stays unused, so an array of 5 takes 4 points; surplus points are
    // dropped rather than written past the end.
    if (k + 1 >= core::Punktx.size()) break;
    ++k;
    core::Punktx[k] = p[0];
    core::Punkty[k] = p[1];
  }
  core::Punktanzahl = uint16_t(k);
  // at the front of the drawing order, drawn below everything else
  const int32_t vorher = core::Objektanzahl;
  core::Objektanzahl = 0;
  core::polygonanlegen(farbe, 0);
  core::Objektanzahl = vorher + 1;
  gestempeln(1);
  Zeichenlinienstil = linienstil;
  Zeichenstift = altstift;
  Schrittzuruecksichtbar = true;
  // Reading the stored polygon back makes the table and Umriss match the drawing rather than the
  // raw clicks.
  umrisslesen(ebene, unterebene);
  systemzustand(true);
  Grundfigurknopf = false;
  Waendeknopf = true;
  Eingabemodus = 0;
}

// Draws the wall from Punkt1 to Punkt2 and appends its table row. The caller has already checked
// both ends and ruled out zero length.
void TGEDialog::wandhinzufuegen() {
  gliedbeginnen(wandfolie());
  const int16_t linienstil = Zeichenlinienstil;
  const int8_t stift = Zeichenstift;
  Zeichenlinienstil = 1;
  Zeichenstift = 6;
  core::linieanlegen(GEFarbeWand, 0, Punkt1x, Punkt1y, Punkt2x, Punkt2y, 0);
  gestempeln(core::Objektanzahl);
  Zeichenlinienstil = linienstil;
  Zeichenstift = stift;
  Schrittzuruecksichtbar = true;
  double x1, y1, x2, y2;
  // The new line is the last object; its stored coordinates, not the clicked ones, go into the
  // table, as they do in tabelleaufbauen.
  core::holelinie(core::Objektanzahl, x1, y1, x2, y2);
  const GEPunkt a = gelokal(Umriss, x1, y1), b = gelokal(Umriss, x2, y2);
  zeileanhaengen({std::to_string(Tabellenzeilen + 1), gemetertext(a.x), gemetertext(a.y), gemetertext(b.x),
                  gemetertext(b.y)});
}

void TGEDialog::PaintBox1MouseDown(Maustaste taste, int32_t, int32_t) {
  if (taste == Maustaste::Rechts) {
    abbrechen();
    return;
  }
  if (taste != Maustaste::Links || Eingabemodus <= 0) return;
  platform::Canvas* l = leinwand ? leinwand() : nullptr;
  if (Erstpunkt == 1) {
    if (Eingabemodus == 1 || Eingabemodus == 3) Punkte = {{Punkt1x, Punkt1y}};
    // A wall that starts outside the permitted area is ignored, and Erstpunkt stays 1, so the next
    // click tries again. Base figures may start anywhere.
    if (Eingabemodus == 1 || Eingabemodus == 3 || checkplatte(Punkt1x, Punkt1y)) {
      if (l) startparameter(*l);
      Gummiband = 1;
      Erstpunkt = 0;
    }
    return;
  }
  if (Gummiband != 1) return;
  if (Eingabemodus == 1) {
    // A second click on the same spot adds no corner. Otherwise the new corner becomes the start
    // of the next edge, and the polygon stays open until abbrechen.
    if (Punkte.empty() || Punkte.back()[0] != Punkt2x || Punkte.back()[1] != Punkt2y) {
      Punkte.push_back({Punkt2x, Punkt2y});
      Punkt1x = Punkt2x;
      Punkt1y = Punkt2y;
    }
    return;
  }
  if (Eingabemodus == 2 || Eingabemodus == 4) {
    // A forbidden end leaves the first point and the rubber band in place, so the user can pick
    // another end.
    if (!checkplatte(Punkt2x, Punkt2y)) return;
    if (Punkt1x != Punkt2x || Punkt1y != Punkt2y) wandhinzufuegen();
  } else if (Eingabemodus == 3) {
    const double x1 = Punkt1x, y1 = Punkt1y, x2 = Punkt2x, y2 = Punkt2y;
    grundfigurspeichern({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}, GEFarbeGrundfigur, 1, grundfolie());
  }
  Systemrahmen::abbrechen();
}

// For an open polygon, cancelling means finishing: the figure is stored if it has enough corners,
// and then the base class ends the input.
void TGEDialog::abbrechen() {
  if (Eingabemodus == 1 && Gummiband == 1 && !Punkte.empty()) {
    const auto erst = Punkte.front(), letzt = Punkte.back();
    // The current pointer position becomes the last corner, unless it repeats the previous one or
    // the outline is already closed. After clicks at A and B, a right click at C gives the
    // triangle A, B, C.
    if ((letzt[0] != erst[0] || letzt[1] != erst[1]) && (Punkt2x != letzt[0] || Punkt2y != letzt[1]))
      Punkte.push_back({Punkt2x, Punkt2y});
    // an outline needs three corners (the closing click on the first corner not counted)
    size_t ecken = Punkte.size();
    // Clicks at A, B and A again hold three points but two corners, so nothing is stored.
    if (ecken > 1 && Punkte.back() == Punkte.front()) --ecken;
    if (ecken >= 3) grundfigurspeichern(Punkte, GEFarbeGrundfigur, 0, grundfolie());
  }
  Systemrahmen::abbrechen();
}

// The polygon is redrawn from its first corner with a moving last edge, the rectangle from its
// fixed corner; walls use the base class's line.
void TGEDialog::gummibandzeichnen(platform::Canvas& l, double x, double y) {
  const auto r = [](double v) { return int32_t(std::lround(v)); };
  if (Eingabemodus == 1 && !Punkte.empty()) {
    l.moveTo(r(Punkte[0][0]), r(Punkte[0][1]));
    for (size_t k = 1; k < Punkte.size(); ++k) l.lineTo(r(Punkte[k][0]), r(Punkte[k][1]));
    l.lineTo(r(x), r(y));
  } else if (Eingabemodus == 3) {
    l.moveTo(r(Punkt1x), r(Punkt1y));
    l.lineTo(r(x), r(Punkt1y));
    l.lineTo(r(x), r(y));
    l.lineTo(r(Punkt1x), r(y));
    l.lineTo(r(Punkt1x), r(Punkt1y));
  } else {
    Systemrahmen::gummibandzeichnen(l, x, y);
  }
}

// Returns to the state without a system, so a base figure must be drawn again before walls.
void TGEDialog::SpeedButton7Click() {
  Systemrahmen::SpeedButton7Click();
  Edit1.clear();
  Edit2.clear();
  Grundfigurknopf = true;
  Waendeknopf = false;
  Umrisszeilen = 0;
  Rtabelle.clear();
  Umriss = GEUmriss{};
  Eingabemodus = 0;
}

bool TGEDialog::dateitext(std::string& text, std::string& fehler) const {
  GEDateieingabe e;
  e.modus = Modus;
  // Row 0 and column 0 are skipped, as the wall cells start at index 1 in both; a short row is
  // filled up with empty texts. Rtabelle has no such leading row and is read from 0.
  for (size_t r = 1; r < Tabelle.size(); ++r) {
    const auto& z = Tabelle[r];
    e.waende.push_back({z.size() > 1 ? z[1] : "", z.size() > 2 ? z[2] : "", z.size() > 3 ? z[3] : "",
                        z.size() > 4 ? z[4] : ""});
  }
  for (int32_t r = 0; r < Umrisszeilen && size_t(r) < Rtabelle.size(); ++r)
    e.umriss.push_back({Rtabelle[size_t(r)][1], Rtabelle[size_t(r)][2]});
  e.bx = Edit1;
  e.by = Edit2;
  e.projekt = {Statikprojekt, Statikposition, Statikdatum, Statikbemerkung, Statikprojektnummer};
  std::string bytes;
  if (!gedateitext(e, bytes, fehler)) return false;
  // gedateitext converts the project data to the code page, so its result is turned back into
  // UTF-8 here.
  text = platform::toUtf8(bytes);
  return true;
}

bool TGEDialog::Button1Click() {
  return partnerexport([this] {
    std::string text, fehler;
    // The exception carries the German message out of the callback, which can otherwise return
    // only the file text.
    if (!dateitext(text, fehler)) throw std::runtime_error(fehler);
    return text;
  });
}

}  // namespace kv::structural
