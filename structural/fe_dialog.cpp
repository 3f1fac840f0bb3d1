/*
 * Runs the input of a slab system, from the first click to the exported file. Clicks gather in
 * Punkt1, Punkt2 and Punkte, are tested against the plate and become drawing objects on the
 * module's layers. The plate has to come first, because Systemplanteil is 0 without it and
 * checkplatte then refuses every point. New geometry drops the existing mesh, so the tables, Netz
 * and the export button must be filled again by Button4Click before Button1Click exports. The
 * drawing core reads pen, line style and point list from globals, which the creating methods set
 * and, for pen and style, put back.
 */
#include "structural/fe_dialog.h"

#include <cmath>
#include <stdexcept>

#include "core/attribute.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/sichtbarkeit_dienste.h"
#include "core/textzuzahl.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "edit/eingabefenster.h"
#include "platform/codepage.h"
#include "platform/messagebox.h"
#include "structural/fe_zerlegung.h"
#include "structural/statikdaten.h"
#include "structural/zeichnungswerte.h"
#include "core/sichttransformation.h"

namespace kv::structural {

using namespace kv::global;

namespace {

Modulbeschreibung febeschreibung() {
  Modulbeschreibung m;
  m.kuerzel = "FE";
  m.caption = "FE-Eingabe";
  m.systemebene = "FE-System";
  // The drawing methods below repeat these layer names as literals in gliedbeginnen and
  // setsublayer, so a rename has to be made in both places.
  m.folien = {"FE-Platte", "FE-Aussparungen", "FE-Linienlager", "FE-Punktlager", "FE-Lastpunkte",
              "FE-Dickenbereiche", "FE-Bettungsbereiche", "FE-Netz"};
  m.vorherebene = &FEPlanteil;
  m.endung = "s15";
  m.filter = "FE-Eingabedatei (*.S15)|*.S15";
  m.titel = "Speichern als FE-Eingabedatei";
  m.exporttitel = "FE-System exportieren";
  m.escabbrechen = false;
  return m;
}

// Must directly follow the creation of an object, since the callers pass core::Objektanzahl as the
// index of the object just made.
void festempeln(int32_t eintrag) {
  core::setzeerstellstempel(eintrag, core::Undoschritt);
  core::setzesicherungsstempel(eintrag, 0);
}

double fefeldzahl(const std::string& text, double sonst) {
  try {
    return core::textzuzahl(text);
  } catch (...) {
    return sonst;
  }
}

}  // namespace

TFEDialog::TFEDialog() : Systemrahmen(febeschreibung()) {}

// The limits follow the kind of value: 0 to 5 m for a thickness, 1 to 10000000 kN/m³ for bedding.
// bereichanlegen tests the result again and also refuses a thickness of 0.
edit::TEingabefenster fewertfenster(bool dicke, const std::string& vorgabe) {
  edit::TEingabefenster f;
  f.Caption = dicke ? "Dickenbereiche" : "Bettungsziffer eingeben";
  f.Label1 = dicke ? "Dicke:" : "Bettungsziffer c = ";
  f.Label2 = dicke ? "m" : "kN/m³";
  f.Eingabeuntergrenze = dicke ? 0 : 1;
  f.Eingabeobergrenze = dicke ? 5 : 10000000;
  f.Edit1 = vorgabe;
  return f;
}

TFEDialog& FEDialog() {
  static TFEDialog d;
  return d;
}

// Falls back to the global scale while there is no system or when its level has a scale of 0.
double TFEDialog::ebenenmassstab() const {
  const uint8_t e = Systemplanteil;
  const double s = e ? Planteilmassstab[e] : 0;
  return s != 0 ? s : Massstab;
}

// The factor 0.001 and the scale turn drawing lengths into metres: a box 200 wide at scale 50
// gives 200 * 0.001 * 50 = 10. Platte and Systemplanteil must be set before the call.
void TFEDialog::ausdehnungzeigen() {
  const double s = ebenenmassstab();
  Edit1 = core::zahlallgemein(ferunden((Platte.rechts - Platte.links) * 0.001 * s, 4));
  Edit2 = core::zahlallgemein(ferunden((Platte.oben - Platte.unten) * 0.001 * s, 4));
}

std::string TFEDialog::feldhinweis(bool dicke, int index) {
  return core::zahlallgemein(feWert(dicke, index)) + (dicke ? " m" : " kN/m³");
}

void TFEDialog::FormShow() {
  core::FEDialog.Visible = true;
  core::FEDialog.RadioButton1 = RadioButton1;
  core::FEDialog.RadioButton2 = !RadioButton1;
  const double ks = feBettungsziffer();
  // A stored value outside 0.1 to 10000000 is replaced by 0 before the field shows it.
  if (ks < 0.1 || ks > 10000000) feBettungsziffersetzen(0);
  Edit6 = core::zahlallgemein(feBettungsziffer());
  Edit3 = core::zahlallgemein(fePlattendicke());
  xtabelle.clear();
  ytabelle.clear();
  XRichtung = true;
  Netz = FENetzergebnis{};
  Button1Aktiv = false;
  // unlike the other modules, a mode chosen in the last run stays chosen
  const int32_t modus = Eingabemodus;
  // The base method runs between saving and restoring, so these three values outlast whatever it
  // does to them.
  const uint8_t erst = Erstpunkt, gummi = Gummiband;
  Systemrahmen::FormShow();
  Eingabemodus = modus;
  Erstpunkt = erst;
  Gummiband = gummi;
  Dickenfelder.fill(false);
  Bettungsfelder.fill(false);
  const uint8_t ebene = fesystemebene();
  if (ebene) {
    // Has to precede netzloeschen and ausdehnungzeigen, which both work on Systemplanteil.
    Systemplanteil = ebene;
    Folien = fefolien(ebene);
    if (Folien[size_t(FEFolie::Netz)]) {
      // a mesh never survives the reopening: it is made again before an export
      const int32_t schritt = core::Undoschritt;
      core::undoschrittanlegen();
      netzloeschen();
      // The limit moves only when undoschrittanlegen really opened a new step.
      if (core::Undoschritt > schritt) Undogrenze = core::Undoschritt;
    }
    feplattenbox(ebene, Platte);
    ausdehnungzeigen();
    Plattenknopf = false;
    Modusknoepfe = true;
    Button4Aktiv = true;
    // The value slots count from 1 to at most 10, so index 0 of the field arrays stands for no
    // value.
    for (int i = 1; i <= feWertanzahl(true); ++i) Dickenfelder[size_t(i)] = true;
    for (int i = 1; i <= feWertanzahl(false); ++i) Bettungsfelder[size_t(i)] = true;
  } else {
    // Without a system only the plate can be drawn: its button is on, the other modes and the mesh
    // button are off, and values left from an earlier system are cleared.
    Plattenknopf = true;
    Modusknoepfe = false;
    Button4Aktiv = false;
    feWerteleeren();
    Folien = {};
    Edit1.clear();
    Edit2.clear();
  }
}

void TFEDialog::FormClose() {
  Systemrahmen::FormClose();
  core::FEDialog.Visible = false;
}

// Shows one row of value fields and hides the other. A field appears only when its slot holds a
// value other than 0.
void TFEDialog::feldersichtbar(bool dicke) {
  // the other row's mode ends with its row
  if (Eingabemodus == (dicke ? 4 : 3)) Eingabemodus = 0;
  RadioButton1 = dicke;
  core::FEDialog.RadioButton1 = dicke;
  core::FEDialog.RadioButton2 = !dicke;
  for (int i = 1; i <= 10; ++i) {
    (dicke ? Bettungsfelder : Dickenfelder)[size_t(i)] = false;
    (dicke ? Dickenfelder : Bettungsfelder)[size_t(i)] = feWert(dicke, i) != 0;
  }
  neuzeichnen();
  Ankerx = Ankery = -1;
}

void TFEDialog::RadioButton1Click() { feldersichtbar(true); }
void TFEDialog::RadioButton2Click() { feldersichtbar(false); }

void TFEDialog::SpeedButton27Click() {
  platform::messageBox(
      "Lastpunkte erzeugen Knotenpunkte im Netz, an denen im FEM-Programm Lasten unabhängig von Auflagern definiert "
      "werden können.",
      platform::MsgIcon::Information, platform::MsgButtons::OK);
}

void TFEDialog::Button2Click() {
  // A text that is no number counts as 0 for the bedding and as 0.2 for the thickness, so leaving
  // the dialog never fails on these fields.
  feBettungsziffersetzen(fefeldzahl(Edit6, 0));
  fePlattendickesetzen(fefeldzahl(Edit3, 0.2));
  Systemrahmen::Button2Click();
}

// Starts each mode at its first click; points of a half-finished input are dropped.
void TFEDialog::modus(int32_t m) {
  Eingabemodus = m;
  Erstpunkt = 1;
  Gummiband = 0;
  Punkte.clear();
  if (m == 1) Ankerx = Ankery = -1;
}

// Returns to the state before the first click but keeps Eingabemodus, so the next object of the
// same kind can be drawn at once.
void TFEDialog::klickzuruecksetzen() {
  neuzeichnen();
  Ankerx = Ankery = -1;
  Erstpunkt = 1;
  Gummiband = 0;
  Punkt1x = Punkt1y = 0;
  Punkte.clear();
}

std::vector<FEBox> TFEDialog::aussparungsboxen() const {
  std::vector<FEBox> boxen;
  for (const FEObjekt& o : fesystemobjekte(Systemplanteil)) {
    FEBox b;
    if (o.folie == FEFolie::Aussparungen && o.art == 3 && febox(o.punkte, b)) boxen.push_back(b);
  }
  return boxen;
}

// Openings are handed over only for modes above 4, the lines and points. For openings and value
// areas the list stays empty.
bool TFEDialog::checkplatte(double x, double y) const {
  if (Systemplanteil == 0) return false;
  return feaufplatte_eingabe(Platte, Eingabemodus > 4 ? aussparungsboxen() : std::vector<FEBox>{}, Eingabemodus, x,
                             y, Zoomfaktor, Bildursprungx, Bildursprungy);
}

// Moves Punkt2 so that the side runs along the longer extent: from (0,0) to (10,3) it ends at
// (10,0). With equal extents the side becomes vertical, so (5,5) turns into (0,5).
void TFEDialog::achsparallel() {
  if (std::fabs(Punkt2x - Punkt1x) > std::fabs(Punkt2y - Punkt1y))
    Punkt2y = Punkt1y;
  else
    Punkt2x = Punkt1x;
}

void TFEDialog::netzloeschen() {
  // Leaves early when there is no mesh, so the callers need not test for one.
  if (Systemplanteil == 0 || fefolien(Systemplanteil)[size_t(FEFolie::Netz)] == 0) return;
  fenetzloeschen(Systemplanteil);
  Netz = FENetzergebnis{};
  // Tables and export button go together with the mesh; otherwise an export could combine old
  // divisions with new geometry.
  xtabelle.clear();
  ytabelle.clear();
  Button1Aktiv = false;
}

// Erstpunkt = 1 waits for the first click, Gummiband = 1 for the following ones. Modes 1 and 2
// collect outline corners until the right button closes them in abbrechen, 3 and 4 need two
// corners, 5, 6, 7 and 11 two line ends, and 8 to 10 a single click.
void TFEDialog::PaintBox1MouseDown(Maustaste taste, int32_t X, int32_t Y) {
  if (taste == Maustaste::Rechts) {
    abbrechen();
    return;
  }
  if (taste != Maustaste::Links || Eingabemodus <= 0) return;
  const int32_t m = Eingabemodus;
  if (Erstpunkt == 1) {
    if (m == 1 || m == 2) {
      Punkte = {{Punkt1x, Punkt1y}};
      // The plate's own first point cannot be tested, since checkplatte returns false as long as
      // no plate exists.
      if (m == 1 || checkplatte(Punkt1x, Punkt1y)) {
        Gummiband = 1;
        Erstpunkt = 0;
      }
    } else if (m == 3 || m == 4 || m == 5 || m == 6 || m == 7 || m == 11) {
      if (checkplatte(Punkt1x, Punkt1y)) {
        Punkte = {{Punkt1x, Punkt1y}};
        Gummiband = 1;
        Erstpunkt = 0;
      }
    } else if (m >= 8 && m <= 10) {
      if (checkplatte(X, Y)) {
        netzloeschen();
        punktanlegen();
        klickzuruecksetzen();
      }
    }
    return;
  }
  if (Gummiband != 1) return;
  if (m == 1 || m == 2) {
    // Aligning comes before the test, so the point tested is the point stored.
    achsparallel();
    if (m == 2 && !checkplatte(Punkt2x, Punkt2y)) return;
    Punkte.push_back({Punkt2x, Punkt2y});
    // The end of this side is the start of the next, which achsparallel measures from.
    Punkt1x = Punkt2x;
    Punkt1y = Punkt2y;
  } else if (m == 3 || m == 4) {
    if (!checkplatte(Punkt2x, Punkt2y)) return;
    bereichanlegen();
    klickzuruecksetzen();
  } else if (m == 5 || m == 6 || m == 7 || m == 11) {
    achsparallel();
    if (!checkplatte(Punkt1x, Punkt1y) || !checkplatte(Punkt2x, Punkt2y)) return;
    netzloeschen();
    // Two clicks on the same spot make no line, but the input is reset all the same.
    if (Punkt1x != Punkt2x || Punkt1y != Punkt2y) linieanlegen();
    klickzuruecksetzen();
  }
}

void TFEDialog::linieanlegen() {
  gliedbeginnen("FE-Linienlager");
  // Read again after gliedbeginnen, so that Folien also knows a layer that did not exist before.
  Folien = fefolien(Systemplanteil);
  const int16_t stil = Zeichenlinienstil;
  const int8_t stift = Zeichenstift;
  Zeichenlinienstil = 1;
  Zeichenstift = 6;
  // All four line kinds share one layer, so only the colour tells supports, symmetry axis and
  // element edge apart.
  const int32_t farbe = Eingabemodus == 5   ? FEFarbeLagerEingespannt
                        : Eingabemodus == 6 ? FEFarbeLagerGelenkig
                        : Eingabemodus == 7 ? FEFarbeSymmetrieachse
                                            : FEFarbeElementkante;
  core::linieanlegen(farbe, 0, Punkt1x, Punkt1y, Punkt2x, Punkt2y, 0);
  festempeln(core::Objektanzahl);
  Schrittzuruecksichtbar = true;
  Zeichenlinienstil = stil;
  Zeichenstift = stift;
}

void TFEDialog::punktanlegen() {
  const int16_t stil = Zeichenlinienstil;
  const int8_t stift = Zeichenstift;
  gliedbeginnen(Eingabemodus == 10 ? "FE-Lastpunkte" : "FE-Punktlager");
  Folien = fefolien(Systemplanteil);
  // Modes 8 and 9 share the point support layer and differ in colour, pen and radius; load points
  // have a layer of their own.
  Zeichenstift = Eingabemodus == 8 ? 4 : 1;
  Zeichenlinienstil = -1;
  const double radius = Eingabemodus == 8 ? 1.0 : 1.2;
  const int32_t farbe = Eingabemodus == 8   ? FEFarbePunktEingespannt
                        : Eingabemodus == 9 ? FEFarbePunktGelenkig
                                            : FEFarbeLastpunkt;
  core::bogenanlegen(farbe, 0, Punkt1x, Punkt1y, core::pixellaenge(radius), core::pixellaenge(radius), 0, 360, 0, 0);
  festempeln(core::Objektanzahl);
  Schrittzuruecksichtbar = true;
  Zeichenlinienstil = stil;
  Zeichenstift = stift;
}

// Makes a thickness area (mode 3) or bedding area (mode 4) from the rectangle between Punkt1 and
// Punkt2. The mesh is dropped first, so it is gone even when the value is then refused.
void TFEDialog::bereichanlegen() {
  netzloeschen();
  const bool dicke = Eingabemodus == 3;
  const std::string vorgabe = dicke ? (Letztedicke != 0 ? core::zahlallgemein(Letztedicke) : Edit3)
                                    : core::zahlallgemein(Letztebettung);
  // Without a callback the value is 0, which both range tests below refuse, so no area is made.
  double w = wertabfragen ? wertabfragen(dicke, vorgabe) : 0;
  if (dicke) {
    // The plate thickness is taken from its field first, because an area as thick as the plate
    // itself is not stored.
    const double t = fefeldzahl(Edit3, fePlattendicke());
    if (t >= 0 && t <= 5) fePlattendickesetzen(t);
    if (!(w > 0 && w <= 5) || w == fePlattendicke()) return;
    Letztedicke = w;
  } else {
    if (!(w >= 1 && w <= 10000000)) return;
    Letztebettung = w;
  }
  // Equal values share a slot and thereby a colour. With 0.3 and 0.4 in use, entering 0.4 takes
  // slot 2 and entering 0.5 opens slot 3; an eleventh different value is refused.
  const int32_t anzahl = feWertanzahl(dicke);
  int index = 0;
  for (int i = 1; i <= anzahl; ++i)
    if (feWert(dicke, i) == w) index = i;
  if (index == 0) {
    if (anzahl >= 10) {
      platform::messageBox(dicke ? "Es sind bereits zehn verschiedene Dicken vergeben."
                                 : "Es sind bereits zehn verschiedene Bettungsziffern vergeben.",
                           platform::MsgIcon::Warning, platform::MsgButtons::OK);
      return;
    }
    index = anzahl + 1;
    feWertanzahlsetzen(dicke, index);
    feWertsetzen(dicke, index, w);
  }
  (dicke ? Dickenfelder : Bettungsfelder)[size_t(index)] = true;
  gliedbeginnen(dicke ? "FE-Dickenbereiche" : "FE-Bettungsbereiche");
  Folien = fefolien(Systemplanteil);
  const int16_t stil = Zeichenlinienstil;
  const int8_t stift = Zeichenstift;
  Zeichenstift = dicke ? 1 : 4;
  Zeichenlinienstil = -1;
  // A closed rectangle of five points, the first one repeated at the end. The core's point arrays
  // are filled from index 1.
  const double xs[] = {Punkt1x, Punkt2x, Punkt2x, Punkt1x, Punkt1x}, ys[] = {Punkt1y, Punkt1y, Punkt2y, Punkt2y, Punkt1y};
  for (int k = 0; k < 5; ++k) {
    core::Punktx[size_t(k + 1)] = xs[k];
    core::Punkty[size_t(k + 1)] = ys[k];
  }
  core::Punktanzahl = 5;
  core::polygonanlegen(FEWertfarben[size_t(index)], 0);
  festempeln(core::Objektanzahl);
  Schrittzuruecksichtbar = true;
  Zeichenlinienstil = stil;
  Zeichenstift = stift;
}

// Closes the outline in Punkte. It must not be empty, which abbrechen ensures by asking for at
// least three points.
void TFEDialog::umrissschliessen() {
  auto& p = Punkte;
  const auto gleich = [](const std::array<double, 2>& a, const std::array<double, 2>& b) {
    return a[0] == b[0] && a[1] == b[1];
  };
  // The current cursor position, aligned to the axes, serves as the last corner unless the outline
  // already ends where it began.
  if (!gleich(p.back(), p.front())) {
    achsparallel();
    p.push_back({Punkt2x, Punkt2y});
  }
  if (gleich(p.back(), p.front()) || p.size() < 3) return;
  const size_t n = p.size();
  double x = 0, y = 0;
  // The first and last side are extended to their crossing, which replaces both end points. For
  // (1,1), (10,1), (10,5), (4,5), (4,3) the last side x = 4 meets the first side y = 1 at (4,1),
  // so the first corner moves there.
  core::schnittpunktberechnen(p[0][0], p[0][1], p[1][0], p[1][1], p[n - 2][0], p[n - 2][1], p[n - 1][0], p[n - 1][1],
                              x, y);
  if (x != 0 && y != 0) {
    p.front() = {x, y};
    p.back() = {x, y};
    return;
  }
  // the last side runs parallel to the first: it ends on the perpendicular
  // through the first point
  const double qx = p[0][0] != p[1][0] ? p[0][0] : p[0][0] + 100;
  const double qy = p[0][0] != p[1][0] ? p[0][1] + 100 : p[0][1];
  // For (1,1), (10,1), (10,5), (3,5) the perpendicular x = 1 meets the last side y = 5 at (1,5).
  // Adding the first point again then closes a rectangle of five points.
  core::schnittpunktberechnen(p[0][0], p[0][1], qx, qy, p[n - 2][0], p[n - 2][1], p[n - 1][0], p[n - 1][1], x, y);
  p.back() = {x, y};
  p.push_back(p.front());
}

// Up to five points, a closed rectangle, are stored unchanged. A longer outline is split by
// fezerlegen: a plate is stored as its bounding box with the cells as openings in it, an opening
// as the cells themselves.
void TFEDialog::polygonespeichern(const std::vector<std::array<double, 2>>& punkte, bool platte) {
  gliedbeginnen(platte ? "FE-Platte" : "FE-Aussparungen");
  const int16_t stil = Zeichenlinienstil;
  const int8_t stift = Zeichenstift;
  Zeichenstift = 0;
  Zeichenlinienstil = -1;
  const int32_t einfuegeposition = core::Objektanzahl;
  int32_t gespeichert = 0;
  const auto speichern = [&](const std::vector<std::array<double, 2>>& q, int32_t farbe) {
    size_t k = 0;
    for (const auto& a : q) {
      if (k + 1 >= core::Punktx.size()) break;
      ++k;
      core::Punktx[k] = a[0];
      core::Punkty[k] = a[1];
    }
    core::Punktanzahl = uint16_t(k);
    // Objektanzahl serves here as the position for the next object: 0 for the plate, and 1 for the
    // first opening, behind the plate. It does not hold the real count again until the end of the
    // method.
    core::Objektanzahl = (platte ? 0 : 1) + gespeichert;
    core::polygonanlegen(farbe, 0);
    ++gespeichert;
    festempeln(core::Objektanzahl);
  };
  std::vector<FEPunkt> fp;
  for (const auto& a : punkte) fp.push_back({a[0], a[1]});
  const double toleranz = CheckBox1 ? 0.05 : 0.001;
  if (platte) {
    FEBox b;
    febox(fp, b);
    // The points are in drawing coordinates, while Platte is kept in world coordinates, so each
    // edge is converted.
    Platte = {core::weltx(b.links), core::weltx(b.rechts), core::welty(b.unten), core::welty(b.oben)};
    if (punkte.size() <= 5) {
      speichern(punkte, FEFarbePlatte);
    } else {
      speichern({{b.links, b.unten}, {b.rechts, b.unten}, {b.rechts, b.oben}, {b.links, b.oben}}, FEFarbePlatte);
      setsublayer("FE-Aussparungen");
      for (const FEZelle& z : fezerlegen(fp, false, toleranz))
        speichern({{z.x1, z.y1}, {z.x2, z.y1}, {z.x2, z.y2}, {z.x1, z.y2}}, FEFarbeAussparung);
    }
    // Must precede ausdehnungzeigen, which takes the scale from this level.
    Systemplanteil = aktuellesPlanteil;
    ausdehnungzeigen();
    Button4Aktiv = true;
    Modusknoepfe = true;
  } else {
    netzloeschen();
    if (punkte.size() <= 5) {
      speichern(punkte, FEFarbeAussparung);
    } else {
      for (const FEZelle& z : fezerlegen(fp, true, toleranz))
        speichern({{z.x1, z.y1}, {z.x2, z.y1}, {z.x2, z.y2}, {z.x1, z.y2}}, FEFarbeAussparung);
    }
    Schrittzuruecksichtbar = true;
  }
  // Puts the count back and adds the new objects: 20 before and 3 stored give 23.
  core::Objektanzahl = einfuegeposition + gespeichert;
  Folien = fefolien(Systemplanteil);
  Zeichenlinienstil = stil;
  Zeichenstift = stift;
}

void TFEDialog::abbrechen() {
  // With fewer than three points there is no area to close, and the input is simply dropped.
  if ((Eingabemodus == 1 || Eingabemodus == 2) && Gummiband == 1 && Punkte.size() >= 3) {
    umrissschliessen();
    polygonespeichern(Punkte, Eingabemodus == 1);
  }
  // The extents are filled when the plate is stored, so filled fields in mode 1 mean that it
  // exists. The mode then ends, whereas mode 2 stays on for further openings.
  const bool plattefertig = Eingabemodus == 1 && !Edit1.empty() && !Edit2.empty();
  klickzuruecksetzen();
  if (plattefertig) {
    Eingabemodus = 0;
    Plattenknopf = false;
    systemzustand(true);
  }
}

// Once the base method has run, buttons, fields, tables and mesh return to the state without a
// system, as FormShow sets it up when it finds none.
void TFEDialog::SpeedButton7Click() {
  Systemrahmen::SpeedButton7Click();
  Folien = {};
  Plattenknopf = true;
  Modusknoepfe = false;
  Button4Aktiv = false;
  Button1Aktiv = false;
  feWerteleeren();
  Dickenfelder.fill(false);
  Bettungsfelder.fill(false);
  Edit1.clear();
  Edit2.clear();
  xtabelle.clear();
  ytabelle.clear();
  Netz = FENetzergebnis{};
  Platte = FEBox{};
}

void TFEDialog::Edit4Enter() {
  int32_t p = 0;
  // A zoom text that is no whole number counts as 100.
  Zoomvorher = core::ganzzahlversuchen(Zoomtext, p) ? p : 100;
}

void TFEDialog::Edit6Exit() { feBettungsziffersetzen(fefeldzahl(Edit6, 0)); }

void TFEDialog::Button4Click() {
  FENetzeingabe e;
  e.zoomfaktor = Zoomfaktor;
  e.ursprungx = Bildursprungx;
  e.ursprungy = Bildursprungy;
  e.massstab = ebenenmassstab();
  e.ausgleichen = CheckBox1;
  // The slots keep their numbers 1 to 10, so a value is found under the same index as in the
  // dialog.
  for (int i = 1; i <= 10; ++i) {
    e.dickenwerte[size_t(i)] = feWert(true, i);
    e.bettungswerte[size_t(i)] = feWert(false, i);
  }
  try {
    e.dicke = core::textzuzahl(Edit3);
    e.faktor = core::textzuzahl(Edit5);
  } catch (...) {
    platform::messageBox("Plattendicke und Elementgröße müssen Zahlen sein.", platform::MsgIcon::Error,
                         platform::MsgButtons::OK);
    // Leaves before Netz is replaced, so an existing mesh and its tables stay usable.
    return;
  }
  Netz = fenetzgenerieren(Systemplanteil, e);
  // The old tables go before the result is looked at; only the branch with a generated mesh fills
  // them and enables the export.
  xtabelle.clear();
  ytabelle.clear();
  Button1Aktiv = false;
  // Faulty objects come before the general error text. They are deleted only after a Yes, and in
  // either case the mesh has to be generated again.
  if (!Netz.fehlerhaft.empty()) {
    neuzeichnen();
    if (platform::messageBox(FEFehlerfrage, platform::MsgIcon::Warning, platform::MsgButtons::YesNo) ==
        platform::MsgResult::Yes) {
      core::markierteloeschenundo();
      neuzeichnen();
    }
  } else if (!Netz.fehler.empty()) {
    platform::messageBox(Netz.fehler, platform::MsgIcon::Error, platform::MsgButtons::OK);
  } else if (Netz.erzeugt()) {
    for (const FETeilung& t : Netz.xteilung) xtabelle.push_back(fezeilentexte(t));
    for (const FETeilung& t : Netz.yteilung) ytabelle.push_back(fezeilentexte(t));
    Folien = fefolien(Systemplanteil);
    Button1Aktiv = true;
    neuzeichnen();
  }
  Schrittzuruecksichtbar = false;
  // Applies to every outcome of the generation, including a failed one.
  Undogrenze = core::Undoschritt;
}

bool TFEDialog::Button1Click() {
  if (!Button1Aktiv) return false;
  return partnerexport([this] {
    FEDateieingabe e;
    e.lx = Edit1;
    e.ly = Edit2;
    e.dicke = Edit3;
    e.bettungsziffer = Edit6;
    e.xtabelle = xtabelle;
    e.ytabelle = ytabelle;
    // These ranges come from the mesh and not from the drawing; they fit the tables because
    // netzloeschen empties both together.
    e.aussparungen = Netz.aussparungen;
    e.dicken = Netz.dicken;
    e.lager = Netz.lager;
    e.bettungen = Netz.bettungen;
    // The order must follow the members of FEProjektangaben. The first four are all strings, so
    // the compiler would not notice a swap.
    e.projekt = {Statikprojekt, Statikposition, Statikdatum, Statikbemerkung, Statikprojektnummer};
    std::string bytes, fehler;
    double dicke = fePlattendicke();
    // Leaves the export callback by exception, with the German message as its text.
    if (!fedateitext(e, bytes, fehler, &dicke)) throw std::runtime_error(fehler);
    // The field values are stored only after the text was made without error.
    fePlattendickesetzen(dicke);
    feBettungsziffersetzen(fefeldzahl(Edit6, 0));
    // fedateitext delivers code-page bytes, while the callback hands its text back as UTF-8.
    return platform::toUtf8(bytes);
  });
}

}  // namespace kv::structural
