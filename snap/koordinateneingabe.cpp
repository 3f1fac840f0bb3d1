/*
 * Lays out the panel for typing up to three points, fits it to the current tool and the awaited
 * click, and converts typed text into a world point. The controls are set up once by
 * koordinateneingabeanlegen; after that koordinateneingabeeinrichten rebuilds the visible state
 * from Funktionscode, the check boxes and the Klick flags, and has to run again when one of these
 * changes. It also passes the fixed state of the awaited point to Punktfixiert, which closing the
 * panel clears. The conversion takes its texts and choices as arguments and reads scale, units and
 * angle from globals. Toolbar buttons for the snap kinds are switched here as well.
 */
#include "snap/koordinateneingabe.h"

#include <initializer_list>

#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/trigonometrie.h"
#include "core/zahlformat.h"
#include "snap/eingabewert.h"
#include "core/sichttransformation.h"

namespace kv::snap {

using namespace kv::global;

namespace {

bool eingabeeiner(uint16_t code, std::initializer_list<uint16_t> liste) {
  for (uint16_t c : liste)
    if (c == code) return true;
  return false;
}

// Short names for the repeated show, hide and caption steps. It keeps only a reference, so it must
// not outlive the controls.
struct Panel {
  core::Steuerelemente& el;
  void zeigen(std::initializer_list<const char*> namen) {
    for (const char* n : namen) el(n).Visible = true;
  }
  void verbergen(std::initializer_list<const char*> namen) {
    for (const char* n : namen) el(n).Visible = false;
  }
  void titel(const char* name, const std::string& text) { el(name).Caption = text; }
  bool sichtbar(const char* name) { return el(name).Visible; }
};

}  // namespace

// State and colour change together so that a locked field also looks locked. Its text is kept.
void eingabefeldsperren(core::Steuerelement& feld) {
  feld.Enabled = false;
  feld.Color = platform::clBtnFace;
}

void eingabefeldfreigeben(core::Steuerelement& feld) {
  feld.Enabled = true;
  feld.Color = platform::clWindow;
}

void koordinateneingabeanlegen(core::Steuerelemente& el) {
  core::Steuerelement& panel = el("Koordinateneingabe");
  panel.Visible = false;
  panel.Height = 74;
  // Each group is 159 wide with a gap of 5: 4 + 159 + 5 = 168, and 168 + 164 = 332. The next step,
  // 496, is where the buttons stand.
  const int32_t links[3] = {4, 168, 332};
  // The ampersand marks the access key. It sits on another letter in each group (r, e, l here and
  // p, o, a below), so the six boxes keep distinct keys. These arrays have three entries, which
  // also limits Punktgruppen to three.
  const char* relativ[3] = {"&relativ", "r&elativ", "re&lativ"};
  const char* polar[3] = {"&polar", "p&olar", "pol&ar"};
  for (size_t g = 0; g < Punktgruppen.size(); ++g) {
    const Punktgruppe& p = Punktgruppen[g];
    core::Steuerelement& box = el(p.gruppe);
    box.Caption = p.titel;
    box.Left = links[g];
    box.Width = 159;
    box.Height = 65;
    box.Visible = true;
    const std::string nummer = std::to_string(g + 1);
    // Also makes the control visible, so anything meant to start hidden has to be hidden after
    // this call.
    auto setzen = [&](const char* name, const std::string& text, int32_t l, int32_t t, int32_t w, int32_t h) {
      core::Steuerelement& s = el(name);
      s.Caption = text;
      s.Left = l;
      s.Top = t;
      s.Width = w;
      s.Height = h;
      s.Visible = true;
    };
    setzen(p.xlabel, "x" + nummer + ":", 10, 19, 14, 13);
    setzen(p.ylabel, "y" + nummer + ":", 10, 43, 14, 13);
    setzen(p.xfeld, "", 28, 16, 60, 21);
    setzen(p.yfeld, "", 28, 40, 60, 21);
    el(p.xfeld).Text = "0";
    el(p.yfeld).Text = "0";
    eingabefeldfreigeben(el(p.xfeld));
    eingabefeldfreigeben(el(p.yfeld));
    setzen(p.relativ, relativ[g], 96, 17, 57, 17);
    setzen(p.polar, polar[g], 96, 41, 57, 17);
    // Checked and State are set as a pair so that they agree; input starts out relative and not
    // polar.
    el(p.relativ).Checked = true;
    el(p.relativ).State = 1;
    el(p.polar).Checked = false;
    el(p.polar).State = 0;
    setzen(p.mauslabel, "Eingabe nur mit der Maus", 8, 19, 140, 13);
    // This text lies over the labels and fields of its group, so it may show only when those are
    // hidden.
    el(p.mauslabel).Visible = false;
  }
  core::Steuerelement& ok = el("Button2");
  ok.Hint = "OK";
  ok.Left = 496;
  ok.Top = 10;
  ok.Width = ok.Height = 25;
  core::Steuerelement& abbrechen = el("BitBtn2");
  abbrechen.Hint = "Abbrechen";
  abbrechen.Left = 496;
  abbrechen.Top = 43;
  abbrechen.Width = abbrechen.Height = 25;
}

void koordinateneingabeeinrichten(core::Steuerelemente& el) {
  Panel p{el};
  // Read once, so all steps below work for the same tool.
  const uint16_t code = Funktionscode;

  // 1. Everything shown as at design time, the panel hidden meanwhile.
  el("Koordinateneingabe").Visible = false;
  // The tool branches in step 3 mostly hide what they do not need. Without this reset, a control
  // hidden for the previous tool would stay hidden for the next one.
  p.zeigen({"GroupBox1", "GroupBox2", "GroupBox3"});
  el("Button2").Left = 496;
  el("BitBtn2").Left = 496;
  for (const Punktgruppe& g : Punktgruppen) {
    p.zeigen({g.xfeld, g.yfeld, g.xlabel, g.ylabel, g.relativ, g.polar});
    p.verbergen({g.mauslabel});
  }
  p.zeigen({"Button2", "BitBtn2"});

  // 2. The labels say what the check boxes choose.
  for (const Punktgruppe& g : Punktgruppen) {
    const bool relativ = el(g.relativ).Checked, polar = el(g.polar).Checked;
    // Small letters stand for relative and capitals for absolute values: polar and relative give
    // "d:" and "phi:", polar alone "D:" and "Phi:", neither "x:" and "y:". This must run before
    // step 3, where some tools replace single labels, for instance with "r:".
    p.titel(g.xlabel, polar ? (relativ ? "d:" : "D:") : (relativ ? "dx:" : "x:"));
    p.titel(g.ylabel, polar ? (relativ ? "phi:" : "Phi:") : (relativ ? "dy:" : "y:"));
  }

  // 3. Groups and captions by the tool.
  if (eingabeeiner(code, {1, 701, 702, 8, 9})) {
    p.titel("GroupBox1", "1.) Startpunkt");
    p.titel("GroupBox2", "2.) Endpunkt");
    p.verbergen({"GroupBox3"});
  } else if (eingabeeiner(code, {3, 16, 28})) {
    p.titel("GroupBox1", "1.) Erster Eckpunkt");
    p.titel("GroupBox2", "2.) Zweiter Eckpunkt");
    p.verbergen({"GroupBox3"});
  } else if (eingabeeiner(code, {2, 810, 404, 17})) {
    p.titel("GroupBox1", "1.) Mittelpunkt");
    p.titel("GroupBox2", "2.) Radius");
    p.titel("Label19", "r:");
    // A radius is one number, so x2eingabe stays as the only field of the second group, and the
    // choice of relative or polar goes away.
    p.verbergen({"y2eingabe", "CheckBox4", "CheckBox5", "GroupBox3", "Label20"});
  } else if (code == 206) {
    p.titel("GroupBox1", "1.) Kreis wählen");
    p.titel("GroupBox2", "2.) Radius");
    p.titel("Label19", "r:");
    p.verbergen({"x1eingabe", "y1eingabe"});
    // Label3 is more than a text: step 5 takes it as the sign that the first step is done with the
    // mouse and hides both buttons. Label4 does the same for the second step.
    p.zeigen({"Label3"});
    p.verbergen({"GroupBox3", "Label18", "y2eingabe", "CheckBox1", "CheckBox3", "CheckBox4", "CheckBox5", "Label20"});
  } else if (eingabeeiner(code, {202, 204})) {
    p.titel("GroupBox1", code == 202 ? "1.) Kreis wählen" : "1.) Linie wählen");
    p.titel("GroupBox2", "2.) Punkt setzen");
    p.verbergen({"x1eingabe", "y1eingabe"});
    p.zeigen({"Label3"});
    p.verbergen({"GroupBox3", "Label18", "CheckBox1", "CheckBox3"});
  } else if (eingabeeiner(code, {200, 209})) {
    p.titel("GroupBox1", "1.) Linie wählen");
    p.titel("GroupBox2", "Länge bestimmen");
    p.verbergen({"x1eingabe", "y1eingabe", "y2eingabe"});
    p.titel("Label19", "L: ");
    p.zeigen({"Label3"});
    p.verbergen({"CheckBox4", "CheckBox5", "GroupBox3", "Label18", "CheckBox1", "CheckBox3", "Label20"});
  } else if (eingabeeiner(code, {5, 11, 19})) {
    p.titel("GroupBox1", "1.) Mittelpunkt");
    p.titel("GroupBox2", "2.) Radius");
    p.titel("GroupBox3", "3.) Winkel");
    p.titel("Label19", "r:");
    // For these arc tools the third group holds two separate angles, not a coordinate pair; step 5
    // opens them one after the other.
    p.titel("Label21", "w1:");
    p.titel("Label22", "w2:");
    p.verbergen({"y2eingabe", "CheckBox4", "CheckBox5", "Label20", "CheckBox6", "CheckBox7"});
  } else if (eingabeeiner(code, {15, 400, 26, 36, 406, 37, 14, 30, 31, 38})) {
    const bool mitte = eingabeeiner(code, {36, 406, 37});
    p.titel("GroupBox1", mitte ? "1.) Mittelpunkt" : "1.) Erster Punkt");
    p.titel("GroupBox2", "2.) Zweiter Punkt");
    p.titel("GroupBox3", "3.) Dritter Punkt");
    // Caption and number of groups are chosen separately: 15 keeps three groups, 26 has two and
    // starts with "Erster Punkt", 36 has two and starts with "Mittelpunkt".
    if (eingabeeiner(code, {26, 36, 406, 37})) p.verbergen({"GroupBox3"});
  } else if (eingabeeiner(code, {4, 18})) {
    p.titel("GroupBox1", "1.) Mittelpunkt");
    p.titel("GroupBox2", "2.) Radius");
    p.verbergen({"GroupBox3", "CheckBox4", "CheckBox5"});
    p.titel("Label19", "xr:");
    p.titel("Label20", "yr:");
  } else if (eingabeeiner(code, {6, 12, 21})) {
    p.titel("GroupBox1", "1.) Mittelpunkt");
    p.titel("GroupBox2", "2.) Radien");
    p.titel("GroupBox3", "3.) Winkel");
    p.verbergen({"CheckBox6", "CheckBox7", "CheckBox4", "CheckBox5"});
    p.titel("Label19", "xr:");
    p.titel("Label20", "yr:");
    p.titel("Label21", "w1:");
    p.titel("Label22", "w2:");
  } else if ((code >= 101 && code <= 106) || code == 203 || code == 205) {
    // Codes 101 to 103 end up in the last case, two lines. Both objects are picked in the drawing,
    // so no input field remains.
    std::string eins, zwei;
    if (code == 105 || code == 203 || code == 205) {
      eins = "1.) Ersten Kreis wählen";
      zwei = "2.) Zweiten Kreis wählen";
    } else if (code == 104) {
      eins = "1.) Linie wählen";
      zwei = "2.) Kreis wählen";
    } else if (code == 106) {
      eins = "1.) Kreis wählen";
      zwei = "2.) Linie wählen";
    } else {
      eins = "1.) Erste Linie wählen";
      zwei = "2.) Zweite Linie wählen";
    }
    p.titel("GroupBox1", eins);
    p.titel("GroupBox2", zwei);
    p.zeigen({"Label3", "Label4"});
    p.verbergen({"GroupBox3", "CheckBox1", "CheckBox3", "CheckBox4", "CheckBox5", "x1eingabe", "y1eingabe",
                 "x2eingabe", "y2eingabe", "Label17", "Label18", "Label19", "Label20"});
  } else if (eingabeeiner(code, {10, 34})) {
    p.titel("GroupBox1", "1.) Startpunkt");
    p.titel("GroupBox2", "2.) Endpunkt");
    p.titel("GroupBox3", "3. Stützpunkte setzen");
    // The third group takes its points from the mouse, so its fields are hidden; while Label23
    // shows, step 5 disables Button2 for that stage.
    p.zeigen({"Label23"});
    p.verbergen({"x3eingabe", "y3eingabe", "CheckBox6", "CheckBox7", "Label21", "Label22"});
  } else if (eingabeeiner(code, {25, 35})) {
    p.titel("GroupBox1", "1.) Startpunkt");
    p.titel("GroupBox2", "2.) Stützpunkt");
    p.verbergen({"GroupBox3"});
  } else if (code == 100) {
    p.titel("GroupBox1", "Selektieren");
    p.verbergen({"GroupBox2"});
    p.zeigen({"Label3", "Label4"});
    p.verbergen({"GroupBox3", "CheckBox1", "CheckBox3", "x1eingabe", "y1eingabe", "Label17", "Label18"});
  } else if (eingabeeiner(code, {119, 606})) {
    p.titel("GroupBox1", "1.) Selektieren");
    p.titel("GroupBox2", code == 606 ? "2.) Punkt Verschieben" : "2.) Verschieben");
    p.zeigen({"Label3"});
    p.verbergen({"Label4", "GroupBox3", "CheckBox1", "CheckBox3", "x1eingabe", "y1eingabe", "Label17", "Label18"});
  } else if (eingabeeiner(code, {132, 134})) {
    const bool raster = Rasterursprungsetzen == 1, koordinaten = Koordinatenursprungsetzen == 1;
    // With both flags set the click moves both origins and the title is "Nullpunkt"; with neither
    // it is "Referenzpunkt".
    p.titel("GroupBox1", raster ? (koordinaten ? "Nullpunkt" : "Rasternullpunkt")
                                : (koordinaten ? "Koordinatennullpunkt" : "Referenzpunkt"));
    p.verbergen({"GroupBox2", "GroupBox3"});
  } else {
    // A tool not listed above gets one group without fields, so nothing can be typed for it.
    p.titel("GroupBox1", "Funktion ausführen");
    p.verbergen({"GroupBox2"});
    p.zeigen({"Label3", "Label4"});
    p.verbergen({"GroupBox3", "CheckBox1", "CheckBox3", "x1eingabe", "y1eingabe", "x2eingabe", "y2eingabe",
                 "Label17", "Label18"});
  }

  // 4. The buttons move up to the last group shown.
  if (!p.sichtbar("GroupBox3")) el("Button2").Left = el("BitBtn2").Left = 332;
  // Must follow the test of GroupBox3: when both groups are hidden, 168 has to replace the 332 set
  // just before.
  if (!p.sichtbar("GroupBox2")) el("Button2").Left = el("BitBtn2").Left = 168;

  // 5. The group of the point the tool awaits takes input.
  const auto sperren = [&](std::initializer_list<const char*> namen) {
    for (const char* n : namen) eingabefeldsperren(el(n));
  };
  const auto freigeben = [&](std::initializer_list<const char*> namen) {
    for (const char* n : namen) eingabefeldfreigeben(el(n));
  };
  // The first flag found set wins. When none is set, the fields and Punktfixiert keep their former
  // state.
  if (Klick1 == 1) {
    freigeben({"x1eingabe", "y1eingabe"});
    sperren({"x2eingabe", "y2eingabe", "x3eingabe", "y3eingabe"});
    // Each point has its own entry in Punktfest, so a point fixed earlier is taken up again when
    // its turn comes.
    Punktfixiert = Punktfest[1];
    if (p.sichtbar("Label3")) p.verbergen({"Button2", "BitBtn2"});
  } else if (Klick2 == 1) {
    sperren({"x1eingabe", "y1eingabe"});
    freigeben({"x2eingabe", "y2eingabe"});
    sperren({"x3eingabe", "y3eingabe"});
    Punktfixiert = Punktfest[2];
    if (p.sichtbar("Label4")) p.verbergen({"Button2", "BitBtn2"});
  } else if (Klick3 == 1 || Klick4 == 1 || Klick5 == 1) {
    sperren({"x1eingabe", "y1eingabe", "x2eingabe", "y2eingabe"});
    Punktfixiert = Punktfest[3];
    if (p.sichtbar("Label23")) el("Button2").Enabled = false;
    // For tool 5, Klick3 opens x3eingabe with Punktfest[3], while Klick4 or Klick5 opens y3eingabe
    // with Punktfest[4]. A tool outside this list opens both fields at once and stays with
    // Punktfest[3].
    if (eingabeeiner(code, {5, 6, 11, 12, 19, 21})) {
      if (Klick3 == 1) {
        freigeben({"x3eingabe"});
        sperren({"y3eingabe"});
      } else {
        freigeben({"y3eingabe"});
        sperren({"x3eingabe"});
        Punktfixiert = Punktfest[4];
      }
    } else {
      freigeben({"x3eingabe", "y3eingabe"});
    }
  }

  // 6.
  el("Koordinateneingabe").Visible = true;
}

void koordinateneingabeeinrichten() {
  // Does nothing when the main window has no controls to offer.
  if (core::Steuerelemente* el = core::hauptfensterelemente()) koordinateneingabeeinrichten(*el);
}

void relativursprung(double& ox, double& oy) {
  if (Eingabepunktx == 0 || Eingabepunkty == 0) {
    // no point given yet (a new drawing, a fresh start): the coordinate origin
    ox = Bezugspunktx;
    oy = Bezugspunkty;
    return;
  }
  // The last input point is not kept in world units, so it is converted here; Bezugspunktx and
  // Bezugspunkty are used as they are.
  ox = core::weltlaenge(Eingabepunktx);
  oy = core::weltlaenge(Eingabepunkty);
}

void eingabepunktberechnen(const std::string& xtext, const std::string& ytext, bool relativ, bool polar, double& X,
                           double& Y) {
  // The scale of the current layer comes first, then that of the drawing, then 1. This keeps the
  // divisions below from dividing by zero.
  double s = Planteilmassstab[aktuellesPlanteil];
  if (s == 0) s = Massstab;
  if (s == 0) s = 1;
  const double E = Einheitenfaktor != 0 ? Einheitenfaktor : 1;
  const float K = Koordinatenwinkel;
  double ox, oy;
  if (relativ) {
    relativursprung(ox, oy);
  } else {
    ox = Bezugspunktx;
    oy = Bezugspunkty;
  }
  // The texts have passed the number-field check; they are read without bounds.
  const double xwert = eingabewertlesen(xtext, -1e300, 1e300);
  const double ywert = eingabewertlesen(ytext, -1e300, 1e300);
  if (polar) {
    // The first value is a length here: 500 typed with E = 100 and s = 0.5 gives 500 / 100 / 0.5 =
    // 10 world units.
    const double L = xwert / E / s;
    // Typed angles count from the turned coordinate axis, so its angle K is added.
    const float a = float(ywert + K);
    X = ox + core::cosinusgrad(a) * L;
    // The sine is subtracted because y grows downwards: length 10 at 90 degrees with K = 0 ends at
    // (ox, oy - 10), above the origin.
    Y = oy - core::sinusgrad(a) * L;
    return;
  }
  const double dx = xwert / E / s;
  // Users type y upwards, hence the change of sign.
  const double dy = -ywert / E / s;
  // Without a turned axis the offsets are added directly, with no rounding from sine and cosine.
  if (K == 0) {
    X = ox + dx;
    Y = oy + dy;
    return;
  }
  const double S = core::sinusgrad(K), C = core::cosinusgrad(K);
  // Turns the offset by K with y pointing down. For K = 90 and a typed x worth 10 units, S = 1 and
  // C = 0 give (ox, oy - 10), the same point as polar input of length 10 at angle 0.
  X = ox + dx * C + dy * S;
  Y = oy + dy * C - dx * S;
}

bool numerischeeingabeumschalten(core::Steuerelemente& el) {
  core::Steuerelement& panel = el("Koordinateneingabe");
  // Has to be read before the setup call, which hides the panel and shows it again on its own.
  const bool zeigen = !panel.Visible;
  if (zeigen) {
    koordinateneingabeeinrichten(el);
  } else {
    panel.Visible = false;
    // A closed panel must not hold a point fixed; on opening, the setup takes the value from
    // Punktfest again.
    Punktfixiert = 0;
  }
  // The anchor is reset on opening as well as on closing.
  Ankerx = -1;
  Ankery = -1;
  return zeigen;
}

bool fangknopfschalten(const std::string& knopf, bool an) {
  struct Knopf {
    const char* name;
    uint8_t* flag;
  };
  // Ties each button name to the global switch it controls, so a further snap kind needs only
  // another row.
  const Knopf knoepfe[] = {
      {"ToolButton24", &Fangendpunkte},          {"ToolButton25", &Fangmittelpunkte},
      {"ToolButton26", &Fangquadrantenpunkte},   {"ToolButton44", &Fangschnittlinielinie},
      {"ToolButton45", &Fangschnittliniekreis},  {"ToolButton46", &Fangschnittkreiskreis},
      {"ToolButton47", &Fangkanten},             {"ToolButton194", &Fangschnittliniepolygon},
      {"ToolButton195", &Fangschnittpolygonpolygon},
  };
  for (const Knopf& k : knoepfe)
    if (knopf == k.name) {
      *k.flag = an ? 1 : 0;
      return true;
    }
  // An unknown name changes nothing, and false tells the caller that the button is none of these.
  return false;
}

}  // namespace kv::snap
