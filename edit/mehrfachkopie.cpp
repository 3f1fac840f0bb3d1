/*
 * Repeats the marked entries along a line, in a grid or around a point. The dialogs turn typed
 * values into global counts, distances and angles; the commands read these, open an undo step, run
 * the copy routine and evaluate the marks again. Each round appends duplicates behind Objektanzahl
 * and then moves or turns just that new range. The duplicates carry the marks into the next round,
 * so a constant step adds up. A failed run is cut back to the old Objektanzahl, while a run
 * stopped by the user keeps what it has made.
 */
#include "edit/auswerten.h"
#include "edit/mehrfachkopie.h"

#include <algorithm>
#include <cmath>

#include "core/dienste.h"
#include "core/global.h"
#include "core/markierung.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/trigonometrie.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "edit/drehen.h"
#include "edit/duplizieren.h"
#include "edit/verschieben.h"
#include "platform/ereignisse.h"
#include "platform/messagebox.h"
#include "render/renderer_dienste.h"
#include "core/sichttransformation.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

// The main window's status panel and progress gauge during a copy run; the
// gauge is hidden again on every way out.
class Fortschritt {
 public:
  explicit Fortschritt(const char* text) {
    render::statusanzeige = text;
    render::Fortschrittsanzeige2.Position = 0;
    render::Fortschrittsanzeige2.Visible = true;
    dienstaufrufen(render::fortschrittgeaendert);
  }
  // As a destructor this also covers the early returns after a failed round.
  ~Fortschritt() {
    render::Fortschrittsanzeige2.Visible = false;
    dienstaufrufen(render::fortschrittgeaendert);
  }
  // Shows the percentage when it changed and lets the window handle its
  // events (the user may ask to stop).
  void zeigen(int32_t prozent) {
    prozent = std::clamp(prozent, 0, 100);
    // An unchanged percentage also skips the event handling, so a long run does not pump the queue
    // for every copy. The start value -1 lets even 0 through the first time.
    if (prozent == letzter_) return;
    letzter_ = prozent;
    render::Fortschrittsanzeige2.Position = prozent;
    dienstaufrufen(render::fortschrittgeaendert);
    platform::processMessages();
  }
  // A copied object would hide the gauge when it is destroyed, while the run is still going on.
  Fortschritt(const Fortschritt&) = delete;
  Fortschritt& operator=(const Fortschritt&) = delete;

 private:
  int32_t letzter_ = -1;
};

// Rounded to whole per cent: 2 of 3 gives 67. A total of 0 gives 0 instead of a division by zero.
int32_t prozent(double teil, double ganzes) { return ganzes > 0 ? int32_t(std::nearbyint(teil / ganzes * 100)) : 0; }

int32_t markiertezahl() {
  int32_t m = 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i) m += Markiert[i] == 1;
  return m;
}

// Whether `kopien` rounds of the marked entries stay within Eintragsgrenze.
bool platzfuer(int64_t runden) {
  // The product needs 64 bits: a 99 by 99 grid takes 9999 rounds, and with 300000 marked entries
  // that is 2999700000, beyond int32_t. Eintraganzahl is the base because entries above
  // Objektanzahl take up room too.
  const int64_t m = markiertezahl();
  return int64_t(Eintraganzahl) + runden * m <= Eintragsgrenze;
}

// Takes a failed run back: the copies go, the source objects are marked as before.
bool abbrechenmitmeldung(int32_t anfang) {
  // Expects that the caller has saved the marks and that anfang is Objektanzahl from before the
  // first round. If the room check fails, nothing has been appended yet and only the marks are
  // restored.
  angehaengteentfernen(anfang);
  markierungwiederherstellen();
  platform::messageBox(Speichermeldung, platform::MsgIcon::Error, platform::MsgButtons::OK);
  return false;
}

// Keeps NaN and infinity out of the coordinates, where a move could not be reversed by moving
// back.
bool endlich(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// One round: copies the marked entries and moves the copies; false when memory ran out.
bool runde(double dx, double dy) {
  // Has to be read before duplicating, because it is the only border between the old entries and
  // the new copies.
  const int32_t vorher = Objektanzahl;
  if (markiertedupliziereneinmal() < 0) return false;
  bereichverschieben(vorher + 1, Objektanzahl, dx, dy);
  return true;
}

}  // namespace

bool linearkopieren(int32_t anzahl, double dx, double dy) {
  // All refusals come before the marks are saved or anything is appended, so false without a
  // message means the drawing is unchanged.
  if (anzahl <= 0 || !endlich(dx, dy) || markiertezahl() == 0) return false;
  const int32_t anfang = Objektanzahl;
  markierungsichern();
  if (!platzfuer(anzahl)) return abbrechenmitmeldung(anfang);
  // A stop request left over from earlier would otherwise end this run after its first round.
  Abbruchwunsch = 0;
  Fortschritt f("  Mehrfachkopie Linear");
  for (int32_t k = 1; k <= anzahl; ++k) {
    f.zeigen(prozent(k, anzahl));
    if (!runde(dx, dy)) return abbrechenmitmeldung(anfang);
    // Tested after the round, so a stop requested during zeigen still lets that round finish.
    // Stopping at k = 3 of 10 leaves three complete copies, and the run counts as successful.
    if (Abbruchwunsch == 1) break;
  }
  markierungwiederherstellen();
  return true;
}

// The counts are copies in addition to the source, so 0 in one direction gives a single row or
// column. The grid axes are turned by Koordinatenwinkel; without an angle the steps are plain dx
// and dy.
bool matrixkopieren(int32_t anzahlx, int32_t anzahly, double dx, double dy) {
  if (anzahlx < 0 || anzahly < 0 || (anzahlx == 0 && anzahly == 0) || !endlich(dx, dy) || markiertezahl() == 0)
    return false;
  const int32_t anfang = Objektanzahl;
  markierungsichern();
  // The full grid less the source itself: 3 and 2 give 4 * 3 - 1 = 11 rounds, namely 3 in the
  // source's row and 1 + 3 in each of the two others.
  if (!platzfuer((int64_t(anzahlx) + 1) * (int64_t(anzahly) + 1) - 1)) return abbrechenmitmeldung(anfang);
  const double a = Koordinatenwinkel;
  double sa = 0, ca = 1;
  if (a != 0) core::sinuskosinusgrad(float(a), sa, ca);
  Abbruchwunsch = 0;
  Fortschritt f("  Mehrfachkopie Matrix");
  for (int32_t r = 0; r <= anzahly; ++r) {
    // Saved per row and restored at its end, so that every row starts from the source entries and
    // not from the last column's copies.
    markierungsichern();
    if (r > 0) {
      // The row offset is measured from the source and therefore multiplied by r, whereas the
      // column step below is measured from the previous copy. With dx 10 and dy 20, row 2 starts
      // at (0, 40) and goes on to (10, 40) and (20, 40).
      const bool ok = a != 0 ? runde(r * dy * sa, r * dy * ca) : runde(0, r * dy);
      if (!ok) return abbrechenmitmeldung(anfang);
    }
    for (int32_t c = 1; c <= anzahlx; ++c) {
      if (anzahlx > 0 && anzahly > 0) f.zeigen(prozent(double(r) * anzahlx + c, double(anzahlx) * anzahly));
      const bool ok = a != 0 ? runde(dx * ca, -dx * sa) : runde(dx, 0);
      if (!ok) return abbrechenmitmeldung(anfang);
      if (Abbruchwunsch == 1) break;
    }
    // Reached after a stop as well, which is why the inner loop only breaks and the rows are left
    // one line later.
    markierungwiederherstellen();
    if (Abbruchwunsch == 1) break;
  }
  return true;
}

bool radialkopieren(uint8_t rotation, double a, double b) {
  const int32_t anzahl = Radialanzahl;
  // Written as a negated comparison so that a NaN angle is refused along with zero and negative
  // ones.
  if (anzahl <= 0 || !(Radialwinkel > 0) || !endlich(a, b) || markiertezahl() == 0) return false;
  const int32_t anfang = Objektanzahl;
  markierungsichern();
  if (!platzfuer(anzahl)) return abbrechenmitmeldung(anfang);
  const double t = double(Radialwinkel) + double(Koordinatenwinkel);
  double st, ct;
  core::sinuskosinusgrad(float(t), st, ct);
  Abbruchwunsch = 0;
  Fortschritt f(rotation == 1 ? "  Mehrfachkopie Rotation" : "  Mehrfachkopie radial");
  for (int32_t k = 1; k <= anzahl; ++k) {
    f.zeigen(prozent(k, anzahl));
    const int32_t vorher = Objektanzahl;
    if (markiertedupliziereneinmal() < 0) return abbrechenmitmeldung(anfang);
    if (rotation == 1) {
      // Turns the copies themselves about (a, b); the other branch only carries their centre round
      // the circle and keeps their orientation.
      objektedrehenbereich(vorher + 1, Objektanzahl, 0, a, b, t);
    } else {
      // The centre of the copies' frame, from the copies alone.
      grenzenzuruecksetzen();
      for (int32_t i = vorher + 1; i <= Objektanzahl; ++i)
        if (Markiert[i] == 1) eintraggrenzenerweitern(i);
      // When no copy has widened the frame it is still inverted, left beyond right, and there is
      // no centre to move from.
      if (Rahmenlinks <= Rahmenrechts && Rahmenunten <= Rahmenoben) {
        const double u = (Rahmenlinks + Rahmenrechts) / 2, v = (Rahmenunten + Rahmenoben) / 2;
        // Target of the turned centre minus the centre itself, as bereichverschieben takes a
        // displacement. With a = b = 0, centre (10, 0) and 90 degrees the target is (0, -10), so
        // the move is (-10, -10); as y grows downwards, this turns counterclockwise on the screen.
        bereichverschieben(vorher + 1, Objektanzahl, a + (u - a) * ct + (v - b) * st - u,
                           b + (v - b) * ct - (u - a) * st - v);
      }
    }
    if (Abbruchwunsch == 1) break;
  }
  markierungwiederherstellen();
  return true;
}

// ---- commands ----

void linearbefehl() {
  // Returns before the undo step is opened, so a command with nothing to copy leaves no empty step
  // behind.
  if (Linearanzahl <= 0 || markiertezahl() == 0) return;
  double dx = Linearabstandx, dy = Linearabstandy;
  const double a = Koordinatenwinkel;
  if (a != 0) {
    double s, c;
    core::sinuskosinusgrad(float(a), s, c);
    // Both results need both old values, so they are kept before dx is overwritten. At 90 degrees
    // a distance of (1, 0) becomes (0, -1).
    const double x = dx, y = dy;
    dx = x * c + y * s;
    dy = -x * s + y * c;
  }
  undoschrittanlegen();
  linearkopieren(Linearanzahl, dx, dy);
  markierungauswerten();
}

void matrixbefehl() {
  if ((Matrixanzahlx <= 0 && Matrixanzahly <= 0) || markiertezahl() == 0) return;
  undoschrittanlegen();
  // matrixkopieren refuses negative counts, so one is raised to 0 here and the other direction is
  // still copied.
  matrixkopieren(std::max(Matrixanzahlx, 0), std::max(Matrixanzahly, 0), Matrixabstandx, Matrixabstandy);
  markierungauswerten();
}

void radialbefehl(uint8_t rotation) {
  // Holds the code of the running command and returns to 100 at the end, even when the conditions
  // below prevent any copying.
  Funktionscode = rotation == 1 ? 605 : 604;
  if (Radialanzahl > 0 && Radialwinkel > 0 && markiertezahl() > 0) {
    struct Wartecursor {
      Wartecursor() { dienstaufrufen(wartecursor, uint8_t(1)); }
      ~Wartecursor() { dienstaufrufen(wartecursor, uint8_t(0)); }
    } cursor;
    undoschrittanlegen();
    double a = 0, b = 0;
    switch (zirkulardialog.RadioGroup1) {
      case 0:
        // The frame read next has to belong to the present selection, so the marks are evaluated
        // first.
        markierungauswerten();
        a = (Rahmenlinks + Rahmenrechts) / 2;
        b = (Rahmenunten + Rahmenoben) / 2;
        break;
      case 1:
        a = core::weltlaenge(Eingabepunktx);
        b = core::weltlaenge(Eingabepunkty);
        break;
      default:
        a = Bezugspunktx;
        b = Bezugspunkty;
        break;
    }
    radialkopieren(rotation, a, b);
    markierungauswerten();
    if (Punktmarkensichtbar == 1) Markierungaktiv = 0;
    Klick2 = 0;
    Klick1 = 1;
  }
  Funktionscode = 100;
}

// ---- dialogs ----

double aktuellermassstab() {
  // The active layer's own scale wins; a value of 0, or a layer number outside the table, falls
  // back to Massstab.
  const double eigener = aktuellesPlanteil < Planteilmassstab.size() ? Planteilmassstab[aktuellesPlanteil] : 0.0;
  return eigener != 0 ? eigener : Massstab;
}

std::string dialogzahl(double wert) { return zahlallgemein(wert, 15); }

namespace {

// What the dialogs remember for their next showing while the program runs.
struct Lineargemerkt {
  double x = 0, y = 0;
} lineargemerkt;
struct Matrixgemerkt {
  int32_t nx = 1, ny = 1;
  double x = 0, y = 0;
} matrixgemerkt;
struct Zirkulargemerkt {
  int32_t anzahl = 0;
  double winkel = 0;
  bool vollkreis = false;
  int32_t radio = 1;
} zirkulargemerkt;

double klemmen(double v, double unten, double oben) {
  // Checked first because std::clamp would hand a NaN through unchanged.
  if (!std::isfinite(v)) return 0;
  return std::clamp(v, unten, oben);
}

// A typed displacement in drawing units; NaN when the scale or the unit make none.
double inzeichnungseinheiten(double wert) {
  // With scale 100 and factor 1, a typed 500 becomes 5. A scale or factor of 0 gives infinity or
  // NaN, and callers need to test only for NaN.
  const double d = wert / aktuellermassstab() / Einheitenfaktor;
  return std::isfinite(d) ? d : std::nan("");
}

double verschiebungsgrenze() { return 1000 * Einheitenfaktor * Massstab; }

}  // namespace

void TLineardialog::FormShow() {
  const double s = aktuellermassstab();
  MinValue = std::nearbyint(-1000 * Einheitenfaktor * s);
  MaxValue = std::nearbyint(1000 * Einheitenfaktor * s);
  Label4 = Label5 = Einheitentext;
  // The count comes from the global value, not from lineargemerkt; the 0 left by a cancel
  // therefore shows as 1.
  edit1 = std::clamp(Linearanzahl, 1, 99);
  edit2 = lineargemerkt.x;
  edit3 = lineargemerkt.y;
  ok = false;
}

void TLineardialog::edit1Exit() { edit1 = std::clamp(edit1, 1, 99); }
// The absolute values keep the lower bound below the upper one, which std::clamp requires, even if
// the limit came out negative.
void TLineardialog::edit2Exit() { edit2 = klemmen(edit2, -std::fabs(verschiebungsgrenze()), std::fabs(verschiebungsgrenze())); }
void TLineardialog::edit3Exit() { edit3 = klemmen(edit3, -std::fabs(verschiebungsgrenze()), std::fabs(verschiebungsgrenze())); }

void TLineardialog::BitBtn1Click() {
  edit1 = std::clamp(edit1, 1, 99);
  // Both distances are converted before any result is stored. If either fails, the count is set to
  // 0, which makes linearbefehl return at once, and ok keeps the false from FormShow.
  const double x = inzeichnungseinheiten(edit2), y = inzeichnungseinheiten(edit3);
  if (std::isnan(x) || std::isnan(y)) {
    Linearanzahl = 0;
    return;
  }
  Linearanzahl = edit1;
  Linearabstandx = x;
  // Zero is handled apart so that it does not turn into negative zero.
  Linearabstandy = y == 0 ? 0 : -y;  // typed upwards, the drawing's y grows downwards
  lineargemerkt.x = edit2;
  lineargemerkt.y = edit3;
  ok = true;
}

void TLineardialog::BitBtn2Click() {
  // The remembered distances stay as they were, so a cancel discards only this showing's input.
  Linearanzahl = 0;
  ok = false;
}

void TLineardialog::Button1Click() { dienstaufrufen(mehrfachkopiehilfe, 515); }

void Tmatrixdialog::FormShow() {
  const double s = aktuellermassstab();
  MinValue = std::nearbyint(-1000 * Einheitenfaktor * s);
  MaxValue = std::nearbyint(1000 * Einheitenfaktor * s);
  Label5 = Label6 = Einheitentext;
  edit1 = matrixgemerkt.nx;
  edit2 = matrixgemerkt.x;
  edit3 = matrixgemerkt.ny;
  edit4 = matrixgemerkt.y;
  ok = false;
}

void Tmatrixdialog::edit1Exit() { edit1 = std::clamp(edit1, 0, 99); }
void Tmatrixdialog::edit2Exit() { edit2 = klemmen(edit2, -std::fabs(verschiebungsgrenze()), std::fabs(verschiebungsgrenze())); }
void Tmatrixdialog::edit3Exit() { edit3 = std::clamp(edit3, 0, 99); }
void Tmatrixdialog::edit4Exit() { edit4 = klemmen(edit4, -std::fabs(verschiebungsgrenze()), std::fabs(verschiebungsgrenze())); }

void Tmatrixdialog::BitBtn1Click() {
  // Unlike the linear dialog, 0 is allowed here, because a grid may extend in one direction only.
  edit1 = std::clamp(edit1, 0, 99);
  edit3 = std::clamp(edit3, 0, 99);
  const double x = inzeichnungseinheiten(edit2), y = inzeichnungseinheiten(edit4);
  if (std::isnan(x) || std::isnan(y)) {
    Matrixanzahlx = Matrixanzahly = 0;
    return;
  }
  Matrixanzahlx = edit1;
  Matrixabstandx = x;
  Matrixanzahly = edit3;
  Matrixabstandy = y == 0 ? 0 : -y;
  // The struct holds both counts before both distances, hence the changed order of the fields.
  matrixgemerkt = {edit1, edit3, edit2, edit4};
  ok = true;
}

void Tmatrixdialog::BitBtn2Click() {
  Matrixanzahlx = Matrixanzahly = 0;
  ok = false;
}

void Tmatrixdialog::Button1Click() { dienstaufrufen(mehrfachkopiehilfe, 517); }

void Tzirkulardialog::FormShow() {
  edit1 = zirkulargemerkt.anzahl;
  edit2 = zirkulargemerkt.winkel;
  CheckBox1 = zirkulargemerkt.vollkreis;
  RadioGroup1 = zirkulargemerkt.radio;
  ok = false;
}

void Tzirkulardialog::edit1Exit() { edit1 = std::clamp(edit1, 0, 719); }
void Tzirkulardialog::edit2Exit() { edit2 = klemmen(edit2, -360, 360); }

void Tzirkulardialog::BitBtn1Click() {
  Radialanzahl = edit1 >= 1 && edit1 <= 1000 ? edit1 : 0;
  if (Radialanzahl > 0) {
    if (CheckBox1) {
      // Source and copies share the circle evenly: 3 copies give 360 / 4 = 90 degrees, and none
      // lands on the source.
      Radialwinkel = float(360.0 / (Radialanzahl + 1));
      edit2 = Radialwinkel;
    } else {
      // Brings the angle into 0 to 360: -90 becomes 270, while 360 stays. A 0 also stays, and
      // radialbefehl then copies nothing.
      double w = klemmen(edit2, -360, 360);
      while (w < 0) w += 360;
      while (w > 360) w -= 360;
      Radialwinkel = float(w);
    }
  }
  // Keeps the angle as typed, not the normalised one, so -90 appears again as -90 next time; with
  // the full circle chosen it is the computed angle.
  zirkulargemerkt = {edit1, edit2, CheckBox1, RadioGroup1};
  ok = true;
}

void Tzirkulardialog::BitBtn2Click() {
  Radialanzahl = 0;
  ok = false;
}

void Tzirkulardialog::Button1Click() { dienstaufrufen(mehrfachkopiehilfe, 535); }

}  // namespace kv::edit
