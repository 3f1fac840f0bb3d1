// Main window: function start and command states.
#include <initializer_list>
#include <string>

#include "app/auswahlrahmen.h"
#include "app/einstellungen_zeichnung.h"
#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "core/fenster_dienste.h"
#include "core/attribute.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/strukturpruefung.h"
#include "core/objektdaten.h"

namespace kv::app {

using namespace kv::global;

namespace {

// Sets the main window's buttons, menu items and option panels to fit the started tool and the
// current marks. startparameter reads Funktionscode, clears up after the previous tool, prepares
// the canvas and then derives the option controls from the code. The bereichsfunktionen pair
// switches the commands for a marked set, the einzelelementfunktionen pair those for a single
// object, and both share the small helpers that address controls by name. Later calls often
// override earlier ones on the same control, so their order counts. Locks and mark counts come
// from kv::global and must be up to date before the calls.
bool einer(int32_t code, std::initializer_list<int32_t> codes) {
  for (int32_t c : codes)
    if (c == code) return true;
  return false;
}

// Writes the state for both values of the flag, so one call with a condition both shows and hides
// and no state from the previous tool remains.
void sichtbar(core::Steuerelemente& el, std::initializer_list<const char*> namen, bool an) {
  for (const char* n : namen) el(n).Visible = an;
}

void aktiv(core::Steuerelemente& el, std::initializer_list<const char*> namen, bool an) {
  for (const char* n : namen) el(n).Enabled = an;
}

// Hooks that are not installed are skipped, so a tool still starts without them.
template <class F>
void aufrufen(const F& dienst) {
  if (dienst) dienst();
}

// The rotate and mirror buttons, the insertion-point buttons.
constexpr std::initializer_list<const char*> Drehknoepfe = {"SpeedButton40", "SpeedButton41", "SpeedButton42",
                                                            "SpeedButton43"};
// Shown in turn with the rotate buttons: with something marked those are visible and these hidden,
// without marks the reverse.
constexpr std::initializer_list<const char*> Einfuegeknoepfe = {"SpeedButton52", "SpeedButton53", "SpeedButton54",
                                                                "SpeedButton55", "SpeedButton56"};
// The ten transform buttons and the reference-line rotation.
constexpr std::initializer_list<const char*> Transformknoepfe = {
    "Toolbutton36",  "Toolbutton72",  "Toolbutton77",  "Toolbutton146", "Toolbutton144",
    "toolbutton124", "Toolbutton134", "Toolbutton136", "Toolbutton137", "SpeedButton61"};
constexpr std::initializer_list<const char*> Winkelknoepfe = {"SpeedButton16", "SpeedButton17", "SpeedButton18",
                                                              "SpeedButton19"};

// Parameterpanel, then Pfeiltransparenzpanel 8 pixels right of it and
// CheckBox18 8 pixels right of that (at its left when it is hidden).
void parameterpanelszeigen(core::Steuerelemente& el, bool transparenz) {
  // With Left 10 and Width 200 the transparency panel goes to 218; if it is 90 wide, the check box
  // goes to 316, or to 218 when the panel is hidden. The panel's Left is therefore set even when
  // it stays invisible.
  core::Steuerelement& param = el("Parameterpanel");
  core::Steuerelement& transp = el("Pfeiltransparenzpanel");
  core::Steuerelement& gruppen = el("CheckBox18");
  param.Visible = true;
  gruppen.Visible = true;
  // Reset each time the panel is shown, so no value entered for earlier marks remains.
  core::Steuerelement& wert = el("SpinEdit3");
  wert.Fontcolor = platform::clWhite;
  wert.Text = '0';
  transp.Visible = transparenz;
  transp.Left = param.Left + param.Width + 8;
  gruppen.Left = transp.Visible ? transp.Left + transp.Width + 8 : transp.Left;
}

}  // namespace

void TFenster::startparameter() {
  Bitmapsausblenden = 0;
  // Ends a running area function; otherwise bereichsfunktionen_aktiv would go on offering only
  // cut, copy and delete.
  Bereichsfunktionen = 0;
  const int32_t code = Funktionscode;

  // An exception in the clean-up, the structure check or the autosave does not stop the tool: the
  // structure is checked in the handler and the option controls below are still set.
  try {
    // A single object with handles is dropped unless the new tool works on it.
    if (Einzelobjektaktiv == 1 && Auswahlbehalten == 0 && Ursprungsetzen == 0 &&
        !einer(code, {100, 142, 601, 602}) && code != Letzteswerkzeug[wgPfeiloptionen] &&
        !(code == 139 && Polygonauswahlerweitern == 1)) {
      punktmarkenloeschen(bereich);
      // The bounds and the frame are worked out while the object is still active. The marks are
      // dropped only afterwards, and the redraw then shows it without them.
      aufrufen(core::fensterdienste().objektgrenzenberechnen);
      Auswahlrahmen = markierungspixelrahmen();
      Rahmensichtbar = 1;
      core::markierungaufheben();
      Figurzeichnen();
    }

    el("CheckBox29").Visible = code == 144;

    // These three codes keep the cursor and whatever rubber band is on screen.
    if (!einer(code, {601, 602, 142})) {
      clr();
      toolboxcursor();
    }

    // Click state and anchor start afresh, with -1 for no anchor, so a point from the previous
    // tool cannot become part of the new one.
    Klick1 = 1;
    Ankerx = -1;
    Ankery = -1;
    platform::Canvas& c = zeichenflaeche();
    // In Xor mode drawing the same line a second time restores the pixels beneath, so a rubber
    // band can be removed without a full redraw. The clear brush keeps shapes unfilled.
    c.setPenMode(platform::PenMode::Xor);
    c.setPenWidth(1);
    c.setBrushStyle(platform::BrushStyle::Clear);

    if (el("Koordinateneingabe").Visible) aufrufen(core::fensterdienste().koordinateneingabeeinrichten);

    // The structure check runs at most every 15 seconds of function starts.
    const int32_t jetzt = befehlstickzahl();
    // The sum is formed in 64 bits, because a stamp near the 32-bit maximum would overflow when
    // 15000 is added. With a stamp of 100000 the next check comes at 115001 or later.
    if (int64_t(jetzt) > int64_t(Strukturpruefzeit) + 15000) {
      core::datenstrukturpruefen();
      Strukturpruefzeit = jetzt;
    }
    // No autosave for these three codes, nor while drawing is locked or the program is busy. An
    // installed hook replaces the window's own autosave rather than adding to it.
    if (!einer(code, {100, 119, 39}) && Zeichnensperre != 1 && Beschaeftigt != 1) {
      if (befehlsdienste().autosave)
        befehlsdienste().autosave();
      else
        autosave();
    }
  } catch (...) {
    // The check itself may throw on damaged data; that is swallowed too, so no exception leaves
    // this block.
    try {
      core::datenstrukturpruefen();
    } catch (...) {
    }
  }

  // Option controls of the new tool.
  const bool umfang = code == 313;
  el("CheckBox17").Visible = umfang;
  // These are only hidden here. For code 313 they keep the state they have, and showing them is
  // left to other code.
  if (!umfang) sichtbar(el, {"CheckBox26", "FSpinEdit21", "Label72"}, false);

  el("ComboBox6").Visible = code != 54;

  // Line ends are offered for these line tools only, and not while a multiple polyline is active.
  const bool linienenden = einer(code, {1, 7, 8, 42, 43, 53}) && Mehrfachpolygonzugaktiv != 1;
  sichtbar(el, {"ComboBox27", "ComboBox28", "TrackBar5"}, linienenden);
  if (linienenden) {
    const uint8_t groesse = linienendengroesse(el("TrackBar5").Position);
    const int32_t anfang = el("ComboBox27").ItemIndex, ende = el("ComboBox28").ItemIndex;
    // An ItemIndex of -1, nothing chosen, counts as 0. Index 3 with the track bar at 1 gives 3 +
    // 96 = 99, so one byte holds both the kind and the size.
    Zeichenattribut1 = uint8_t((anfang > 0 ? anfang : 0) + groesse);
    Zeichenattribut2 = uint8_t((ende > 0 ? ende : 0) + groesse);
  } else {
    // Without line ends both attributes must be 0, or the new objects would take over the ends of
    // the last line tool.
    Zeichenattribut1 = 0;
    Zeichenattribut2 = 0;
  }

  const bool bezug = code == 314 || code == 315;
  sichtbar(el, {"CheckBox20", "CheckBox21", "CheckBox22", "FSpinEdit20", "Label68"}, bezug);
  if (bezug) el("Label68").Caption = Einheitentext;

  el("winkelpanel").Visible = code == 804;
  el("Winkelpanel2").Visible = code == 209;
  // The field's value is taken over at once, so the construction angle matches the panel from the
  // first click.
  if (code == 209) Konstruktionswinkel = konstruktionsfelder.FSpinEdit6;
  sichtbar(el, {"Teilerpanel", "Anzahlpanel"}, code == 806);
  sichtbar(el, {"Teilerpanel2", "Anzahlpanel2"}, code == 210);

  const bool abstand = code == 807 || code == 812;
  // The panel is filled before it becomes visible. The second distance panel below follows the
  // same order.
  if (abstand) aufrufen(befehlsdienste().initabstandpanel);
  el("Abstandpanel").Visible = abstand;
  const bool abstand2 = code == 208 || code == 213;
  if (abstand2) aufrufen(befehlsdienste().initabstandpanel2);
  el("Abstandpanel2").Visible = abstand2;

  // Chamfer and fillet with their check boxes to the right of the panel.
  core::Steuerelement& uebernehmen = el("CheckBox15");
  // Chamfer and fillet share CheckBox15. The codes exclude each other, so only the panel that is
  // shown places it: Left 10 and Width 150 put it at 168.
  if (code == 103) {
    aufrufen(befehlsdienste().initfasenpanel);
    core::Steuerelement& p = el("fasenpanel");
    p.Visible = true;
    uebernehmen.Left = p.Left + p.Width + 8;
  } else {
    el("fasenpanel").Visible = false;
  }
  if (code == 102) {
    aufrufen(befehlsdienste().initabrundenpanel);
    core::Steuerelement& p = el("Abrundenpanel");
    p.Visible = true;
    uebernehmen.Left = p.Left + p.Width + 8;
    core::Steuerelement& negativ = el("CheckBox30");
    // Depends on the position just given to CheckBox15, so it has to follow it.
    negativ.Left = uebernehmen.Left + uebernehmen.Width + 8;
    negativ.Visible = true;
  } else {
    el("Abrundenpanel").Visible = false;
    el("CheckBox30").Visible = false;
  }
  uebernehmen.Visible = code == 102 || code == 103;

  el("teilerpanel3").Visible = code == 123;
  const bool aendern = einer(code, {102, 103, 126, 127});
  el("ComboBox10").Visible = aendern;
  sichtbar(el, {"RadioButton7", "RadioButton8"}, code == 126 || code == 127);
  el("ComboBox11").Visible = el("ComboBox10").Visible;
  el("Panel22").Visible = code == 100;
  // Code 54 leaves the track bar as it is; every other tool hides it.
  if (code != 54) el("TrackBar7").Visible = false;
  sichtbar(el, {"CheckBox16", "CheckBox32", "CheckBox33"}, false);

  // A hidden kind becomes visible when its tool group starts.
  auto gruppenstart = [&](int gruppe) { return code != 0 && code == Letzteswerkzeug[gruppe]; };
  // Stands in for a click by the user, so the button's own handler does the switching. The callers
  // test first that the kind is hidden, so nothing already visible is clicked.
  auto druecken = [](const char* knopf) {
    if (core::fensterdienste().knopfklick) core::fensterdienste().knopfklick(knopf);
  };
  // A group counts as started only when the code equals the one stored for its button; 0 never
  // matches.
  if (gruppenstart(wgHilfslinien) && Hilfslinienanzeige == 0) druecken("ToolButton12");
  if (gruppenstart(wgVerlaeufe) && Verlaufanzeige == 0) druecken("ToolButton152");
  if (gruppenstart(wgText) && Textanzeige == 0) druecken("ToolButton16");
  if (gruppenstart(wgMessen) && Bemassungsanzeige == 0) druecken("ToolButton17");
  if (gruppenstart(wgBitmap) && Bitmapanzeige == 0) druecken("ToolButton18");
  // Fill kinds 1 and 4 need the display of areas, 2 and 3 that of hatches; other values press
  // nothing.
  if (gruppenstart(wgFlaechen)) {
    if ((Fuellart == 1 || Fuellart == 4) && Flaechenanzeige == 0) druecken("ToolButton14");
    if ((Fuellart == 2 || Fuellart == 3) && Schraffuranzeige == 0) druecken("ToolButton15");
  }
}

void TFenster::bereichsfunktionen_aktiv() {
  // With this lock set the controls keep their state; bereichsfunktionen_inaktiv tests it as well,
  // so neither half of the pair acts alone.
  if (Befehlsstatussperre == 1) return;
  aktiv(el,
        {"Marker1", "Texteigenschaften1", "Auswahlaufheben1", "Auswahlaufhebenfralle1",
         "Auswahlaufhebenauerfralle1", "Farben1", "Auswahlumkehren1"},
        true);

  if (Bereichsfunktionen == 1) {
    // An area function runs: only cut, copy and delete.
    bereichsfunktionen_inaktiv();
    aktiv(el, {"Ausschneiden1", "Kopieren1", "ToolButton138", "ToolButton139", "MarkiertenBereich1"}, true);
    return;
  }

  el("Rahmenheraustrennen1").Enabled = Rahmenanzeige == 1;
  // In stretch mode a set offers none of these commands, since only parts of the objects move.
  if (Teilverschieben == 1 && Einzelobjektaktiv == 0) {
    aktiv(el,
          {"Ausschneiden1", "Kopieren1", "ToolButton138", "ToolButton139", "Duplizieren1", "MarkiertenBereich1",
           "Aufreihen1", "Definieren1", "Fixieren1", "Ausrichten1", "Ordnen1", "Gruppieren2", "Gruppeauflsen2"},
          false);
  } else {
    aktiv(el,
          {"Eigenschaftenersetzen1", "Ausschneiden1", "Kopieren1", "ToolButton138", "ToolButton139", "Duplizieren1",
           "MarkiertenBereich1", "Aufreihen1", "Definieren1", "Fixieren1", "Ausrichten1", "Ordnen1"},
          true);
    // Grouping needs at least two marked items, ungrouping exactly one that is itself a group.
    el("Gruppieren2").Enabled = Markiertanzahl > 1;
    el("Gruppeauflsen2").Enabled = Markiertanzahl == 1 && Markiertgruppen == 1;
  }
  sichtbar(el, Drehknoepfe, true);
  sichtbar(el, Einfuegeknoepfe, false);
  // Has to come after the block above, because it takes back ToolButton138 and ToolButton139,
  // which may just have been enabled.
  if (Transformsperre == 1 || Drehsperre == 1 || Teilverschieben == 1) {
    // Transformsperre alone does not disable this menu item, although it locks the angle buttons
    // and the angle field.
    el("Drehen1").Enabled = Drehsperre != 1 && Teilverschieben != 1;
    aktiv(el, Winkelknoepfe, false);
    el("FSpinEdit11").ReadOnly = true;
    aktiv(el, {"Spiegeln1", "ToolButton138", "ToolButton139"}, false);
  } else {
    aktiv(el, {"Drehen1", "Spiegeln1"}, true);
    aktiv(el, Winkelknoepfe, true);
    el("FSpinEdit11").ReadOnly = false;
  }

  // Transform buttons: moving always, the others not in stretch mode.
  el("Toolbutton36").Enabled = true;
  aktiv(el,
        {"Toolbutton72", "Toolbutton77", "Toolbutton146", "SpeedButton61", "Toolbutton144", "toolbutton124",
         "Toolbutton134", "Toolbutton136", "Toolbutton137", "DuplizierenaufalleEbenen1",
         "DuplizierenaufalleUnterebenen1", "GruppeauflsenUntergruppen2"},
        Teilverschieben != 1);

  // -1 shows no entry, since the marked objects may differ in pen and line style.
  el("ComboBox12").ItemIndex = -1;
  el("ComboBox13").ItemIndex = -1;
  // Transparency is offered only when a gradient or a filled area is among the marks. The call
  // must precede the hatch controls, which line up with CheckBox18.
  parameterpanelszeigen(el, (Markiertverlauf == 1 || Markiertflaeche == 1) && Markierungaktiv == 1);
  aktiv(el, {"Texturen1", "Farben1"}, true);
  core::Steuerelement& hintergrund = el("CheckBox24");
  core::Steuerelement& farbe = el("hfpanel2");
  if (Markiertschraffur == 1) {
    const core::Steuerelement& gruppen = el("CheckBox18");
    hintergrund.Left = gruppen.Left + gruppen.Width + 8;
    hintergrund.Visible = true;
    // The third, grayed state tells that no common setting is known for the set; it is neither on
    // nor off until the user decides.
    hintergrund.AllowGrayed = true;
    hintergrund.State = 2;
    farbe.Left = hintergrund.Left + hintergrund.Width + 8;
    farbe.Visible = true;
    farbe.Caption = "X";
    farbe.Color = platform::clBtnFace;
  } else {
    // hatch-only controls are not offered for a set without hatch
    hintergrund.Visible = false;
    farbe.Visible = false;
  }
  el("panel28").Visible = true;
}

// Also called by bereichsfunktionen_aktiv as the starting point for a running area function.
// Auswahlumkehren1 is not in the list and keeps its state.
void TFenster::bereichsfunktionen_inaktiv() {
  if (Befehlsstatussperre == 1) return;
  aktiv(el,
        {"Marker1", "Texteigenschaften1", "Auswahlaufheben1", "Auswahlaufhebenfralle1", "Auswahlaufhebenauerfralle1",
         "Ausschneiden1", "Kopieren1", "ToolButton138", "ToolButton139", "Drehen1", "Spiegeln1", "Duplizieren1",
         "MarkiertenBereich1", "Aufreihen1", "Definieren1", "Fixieren1", "Ausrichten1", "Ordnen1",
         "Rahmenheraustrennen1", "Eigenschaftenersetzen1", "Texturen1", "Gruppieren2", "Gruppeauflsen2", "Farben1",
         "DuplizierenaufalleEbenen1", "DuplizierenaufalleUnterebenen1", "GruppeauflsenUntergruppen2"},
        false);
  aktiv(el, Transformknoepfe, false);
  sichtbar(el, {"Parameterpanel", "CheckBox18", "Pfeiltransparenzpanel", "CheckBox24", "hfpanel2", "panel28"}, false);
  sichtbar(el, Drehknoepfe, false);
  sichtbar(el, Einfuegeknoepfe, true);
}

// Unlike the functions for a marked set, this one does not test Befehlsstatussperre.
void TFenster::einzelelementfunktionen_aktiv() {
  aktiv(el,
        {"Auswahlaufheben1", "Auswahlaufhebenfralle1", "Auswahlaufhebenauerfralle1", "Ausschneiden1", "Kopieren1",
         "ToolButton138", "ToolButton139", "Duplizieren1", "MarkiertenBereich1", "Aufreihen1", "Definieren1",
         "Fixieren1", "Ordnen1", "Texturen1"},
        true);
  // Inverting, aligning and grouping work on a set, so they are off for a single object.
  aktiv(el, {"Auswahlumkehren1", "Ausrichten1", "Gruppieren2", "Gruppeauflsen2"}, false);

  sichtbar(el, Drehknoepfe, true);
  sichtbar(el, Einfuegeknoepfe, false);
  // Must follow the first list, which enabled three of these. Under the lock cutting is off while
  // Kopieren1 stays available.
  aktiv(el, {"Drehen1", "Spiegeln1", "Ausschneiden1", "ToolButton138", "ToolButton139"}, Transformsperre != 1);

  aktiv(el, Transformknoepfe, true);

  // Pen and line style of the current object.
  const int32_t i = aktuellesObjekt;
  // An index outside the stored objects leaves both boxes unchanged. A line style without an entry
  // gives -1 and clears ComboBox13.
  if (i >= 1 && i <= core::Objektanzahl) {
    el("ComboBox12").ItemIndex = core::holeobjektstift(i);
    el("ComboBox13").ItemIndex = linienstilindex(core::holelinienart(i));
  }

  // Markierungaktiv is not asked here, as it is for a set, because a single object is active
  // instead.
  parameterpanelszeigen(el, Markiertverlauf == 1 || Markiertflaeche == 1);
  el("panel28").Visible = true;
}

// Takes back what the activation for a single object enabled or showed. The hatch controls
// CheckBox24 and hfpanel2 are not touched; they belong to the functions for a marked set.
void TFenster::einzelelementfunktionen_inaktiv() {
  aktiv(el,
        {"Auswahlaufheben1", "Auswahlaufhebenfralle1", "Auswahlaufhebenauerfralle1", "Ausschneiden1", "Kopieren1",
         "ToolButton138", "ToolButton139", "Drehen1", "Spiegeln1", "Duplizieren1", "MarkiertenBereich1", "Aufreihen1",
         "Definieren1", "Fixieren1", "Ausrichten1", "Ordnen1", "Gruppieren2", "Gruppeauflsen2", "Texturen1"},
        false);
  aktiv(el, Transformknoepfe, false);
  sichtbar(el, {"Parameterpanel", "CheckBox18", "Pfeiltransparenzpanel", "panel28"}, false);
  sichtbar(el, Drehknoepfe, false);
  sichtbar(el, Einfuegeknoepfe, true);
}

}  // namespace kv::app
