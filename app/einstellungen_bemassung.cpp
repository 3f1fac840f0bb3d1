/*
 * Moves the dimension style, the default text settings, the main-window options and the button
 * rows between the settings and the program's variables. The reading and writing functions hand a
 * lambda to einstellungsgruppelesen or einstellungsgruppeschreiben and pass its success on as
 * their own result. Values land partly in the caller's arguments and partly in shared state,
 * namely the kv::global variables and fensteroptionsfelder. The "Vermassung" section is shared by
 * the style functions and the window functions, so some of its keys are read by one pair and
 * written by the other. Reading the window options ends with the catalogue command, which brings
 * the panel to its stored state.
 */
#include "app/einstellungen_bemassung.h"

#include <algorithm>
#include <limits>

#include "app/einstellungen_ordner.h"
#include "app/einstellungen_struktur.h"
#include "app/einstellungen_zeichnung.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "tools/text_unit.h"

namespace kv::app {

namespace {

// Section names and keys are spelled out again in the reading and the writing functions. They have
// to agree letter for letter, colons, ampersands and umlauts included, or a stored value is not
// found again.
constexpr const char* kVermassung = "Vermassung";
constexpr const char* kText = "Texteinstellungen";

// Wide bound for values that get no narrower range here; doppelt applies it on both sides of zero.
constexpr double kGroesste = 1e12;
// The range of the plaster thickness field, in centimetres.
constexpr double kGroessterPutz = 20;

// The range handed over is that of uint8_t, because the cast alone would wrap: a stored 256 would
// become 0 and 257 would become 1.
uint8_t byte(const Einstellungen& ini, const char* schluessel, uint8_t vorgabe) {
  return static_cast<uint8_t>(ini.ganzzahl(kVermassung, schluessel, vorgabe, 0, 255));
}

// Lengths and sizes as the dimension-style dialog limits them: overhangs,
// lengths and the terminator size -1..25 mm (-1: up to the measured point),
// text heights and the symbol 1..25 mm.
float laenge(const Einstellungen& ini, const char* schluessel, float vorgabe) {
  return static_cast<float>(ini.zahl(kVermassung, schluessel, vorgabe, -1, 25));
}
float hoehe(const Einstellungen& ini, const char* schluessel, float vorgabe) {
  return static_cast<float>(ini.zahl(kVermassung, schluessel, vorgabe, 1, 25));
}

// Negative values are inside this range, unlike in hoehe, which starts at 1.
double doppelt(const Einstellungen& ini, const char* schluessel, double vorgabe) {
  return ini.zahl(kVermassung, schluessel, vorgabe, -kGroesste, kGroesste);
}

// A text setting; a stored empty value gives the default as well.
std::string textfeld(const Einstellungen& ini, const char* schluessel, const char* vorgabe) {
  std::string t = ini.text(kText, schluessel, vorgabe);
  return t.empty() ? std::string(vorgabe) : t;
}

// A colour stored as a decimal integer; false for anything else.
bool farbelesen(const Einstellungen& ini, const char* schluessel, int32_t& farbe) {
  // The default "0" is itself a valid colour, so a missing key counts as a good value and not as a
  // bad one.
  const std::string t = ini.text(kText, schluessel, "0");
  int32_t wert;
  // The conversion has to come first: `wert` has no value until it succeeds, and the short circuit
  // keeps the comparisons from reading it before that. 16777215 (0xFFFFFF) is the largest number
  // accepted, 16777216 is refused, and on refusal `farbe` stays as the caller set it.
  if (!core::ganzzahlversuchen(t, wert) || wert < 0 || wert > 0xFFFFFF) return false;
  farbe = wert;
  return true;
}

// Shared by both button rows, which differ in section and default. The number in the key is the
// position in the row, not the number of the tool button, so reordering a row changes which button
// a stored state belongs to.
void knopfreihelesen(const Einstellungen& ini, const std::string& abschnitt, std::span<uint8_t> knoepfe,
                     int anzahl, bool vorgabe) {
  // The smaller of the two counts limits the loop, so a short span is never overrun: with `anzahl`
  // 15 and room for 9, Button0 to Button8 are read. Entries past the limit keep their value, and a
  // count of zero or less reads nothing.
  const int bis = std::min<int>(anzahl, static_cast<int>(knoepfe.size()));
  for (int i = 0; i < bis; ++i)
    knoepfe[size_t(i)] = ini.schalter(abschnitt, "Button" + std::to_string(i), vorgabe) ? 1 : 0;
}

}  // namespace

void symbolkatalogumschalten(Fensteroptionsfelder& felder) {
  // Detailpanel alone decides the direction. The menu item and the timer are set rather than
  // flipped, so they agree with the panel afterwards even if they did not before.
  if (!felder.Detailpanel) {
    felder.Detailpanel = true;
    felder.Detailpanelbreite = 113;
    felder.Symbolmanager1 = true;
    felder.Detailtimer = true;
    // The flags are already set when the refill runs, so the refill finds the panel marked
    // visible. Hiding the panel does not refill, and it leaves the width as it is.
    if (!global::Symbolordner.empty()) core::dienstaufrufen(felder.katalogfuellen);
  } else {
    felder.Detailpanel = false;
    felder.Symbolmanager1 = false;
    felder.Detailtimer = false;
  }
}

// Fills more than `opt`: measuring switches, window height, measurement text height, the texts
// before and after the number and the plaster thickness go to shared variables. A call with a
// temporary style object therefore still changes the running program.
bool vermassungsoptionenlesen(TVermassOpt& opt) {
  using namespace kv::global;
  // The lambda holds `opt` by reference, so it must have run by the time this function returns.
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    // Read with ganzzahl directly because the setting has the five cases 0 to 4, narrower than the
    // range in byte(); the default is the highest of them.
    opt.Architektengerecht =
        static_cast<uint8_t>(ini.ganzzahl(kVermassung, "&architektengerechte Darstellung", 4, 0, 4));
    opt.Masstextautomatisch = byte(ini, "&Maßtext automatisch positionieren", 0);
    opt.Masslinienueberstand = laenge(ini, "MaßlinienÜberstand:", 1.5f);
    opt.Masslinienstift = byte(ini, "MaßlinienStift:", 3);
    opt.Hilfslinienstift = byte(ini, "MaßlinienHilfslinienstift", 3);
    opt.Masslinienstil = byte(ini, "Masslinienstil", 1);
    opt.Hilfslinienlaenge = laenge(ini, "MaßhilfslinienLänge:", 2.5f);
    opt.Hilfslinienueberstand = laenge(ini, "MaßhilfslinienÜberstand:", 2.5f);
    opt.Begrenzungsgroesse = laenge(ini, "MaßlinienbegrenzungenGröße:", 1.414f);
    opt.Begrenzungsstift = byte(ini, "MaßlinienbegrenzungenStift:", 3);
    // Same limits as hoehe, but the field is a double, so the value is not narrowed to float.
    opt.Symbollaenge = ini.zahl(kVermassung, "Symbollänge:", 20, 1, 25);
    opt.Font = ini.text(kVermassung, "Font:", "Arial");
    opt.Texthoehe = hoehe(ini, "Texthöhe:", 3.5f);
    opt.tth = hoehe(ini, "tth", 2.5f);
    opt.EditFarbe = ini.farbe(kVermassung, "EditFarbe", 16711871);
    opt.EditDrucken = ini.schalter(kVermassung, "EditDrucken", false);
    opt.Texthoeheabhaengig = ini.schalter(kVermassung, "mastexthoeheabhaengig", false);
    AuchbeimMessen = ini.schalter(kVermassung, "AuchbeimMessen", false) ? 1 : 0;
    opt.Masslinienabstand = doppelt(ini, "Masslinienabstand", 10);
    opt.mtp = byte(ini, "mtp", 0);
    opt.flags = byte(ini, "flags", 0);
    opt.tol = byte(ini, "tol", 0);
    opt.ende = byte(ini, "ende", 0);
    opt.tol1 = ini.text(kVermassung, "tol1", "");
    opt.tol2 = ini.text(kVermassung, "tol2", "");
    opt.mlabstand = doppelt(ini, "mlabstand", 10);
    // The lower limit is above zero, so a level mark of size 0 is outside the range.
    opt.kotengroesse = ini.zahl(kVermassung, "kotengroesse", 4, 0.01, 100);
    Fensterhoehe = doppelt(ini, "Fensterhoehe", 1000);
    // The limits are those of int16_t; without them the cast would turn a stored 40000 into
    // -25536.
    Messtexthoehe = static_cast<int16_t>(ini.ganzzahl(kVermassung, "messtexthoehe", 16,
                                                      std::numeric_limits<int16_t>::min(),
                                                      std::numeric_limits<int16_t>::max()));
    // Vortextschalter and Nachtextschalter are references, so these assignments change
    // Vortextaktiv and Nachtextaktiv.
    Vortextschalter = ini.schalter(kVermassung, "Vortextflag", false) ? 1 : 0;
    Nachtextschalter = ini.schalter(kVermassung, "Nachtextflag", false) ? 1 : 0;
    Vortext = ini.text(kVermassung, "Vortext", "");
    Nachtext = ini.text(kVermassung, "Nachtext", "");
    // fensteroptionenlesen fills the same field from the same key, but with default 2. Without a
    // stored value the field therefore holds 5 or 2, depending on which of the two ran last.
    fensteroptionsfelder.FSpinEdit21 = ini.feldzahl(kVermassung, "Putz", 5, 0, kGroessterPutz);
  });
}

// Counterpart of vermassungsoptionenlesen, including the shared variables it fills. Values are
// written as they stand; the ranges are applied on reading, so a new field needs a line in both
// functions and its limits in the reader.
bool vermassungsoptionenschreiben(const TVermassOpt& opt) {
  using namespace kv::global;
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    const std::string s = kVermassung;
    ini.schreibeganzzahl(s, "&architektengerechte Darstellung", opt.Architektengerecht);
    ini.schreibeganzzahl(s, "&Maßtext automatisch positionieren", opt.Masstextautomatisch);
    ini.schreibezahl(s, "MaßlinienÜberstand:", opt.Masslinienueberstand);
    ini.schreibeganzzahl(s, "MaßlinienStift:", opt.Masslinienstift);
    ini.schreibeganzzahl(s, "Masslinienstil", opt.Masslinienstil);
    ini.schreibeganzzahl(s, "MaßlinienHilfslinienstift", opt.Hilfslinienstift);
    ini.schreibezahl(s, "MaßhilfslinienLänge:", opt.Hilfslinienlaenge);
    ini.schreibezahl(s, "MaßhilfslinienÜberstand:", opt.Hilfslinienueberstand);
    ini.schreibezahl(s, "MaßlinienbegrenzungenGröße:", opt.Begrenzungsgroesse);
    ini.schreibeganzzahl(s, "MaßlinienbegrenzungenStift:", opt.Begrenzungsstift);
    ini.schreibezahl(s, "Symbollänge:", opt.Symbollaenge);
    ini.schreibetext(s, "Font:", opt.Font);
    ini.schreibezahl(s, "Texthöhe:", opt.Texthoehe);
    ini.schreibezahl(s, "tth", opt.tth);
    ini.schreibefarbe(s, "EditFarbe", opt.EditFarbe);
    ini.schreibeschalter(s, "EditDrucken", opt.EditDrucken);
    ini.schreibeschalter(s, "AuchbeimMessen", AuchbeimMessen != 0);
    ini.schreibeschalter(s, "mastexthoeheabhaengig", opt.Texthoeheabhaengig);
    ini.schreibezahl(s, "Masslinienabstand", opt.Masslinienabstand);
    ini.schreibeganzzahl(s, "mtp", opt.mtp);
    ini.schreibeganzzahl(s, "flags", opt.flags);
    ini.schreibeganzzahl(s, "tol", opt.tol);
    ini.schreibeganzzahl(s, "ende", opt.ende);
    ini.schreibetext(s, "tol1", opt.tol1);
    ini.schreibetext(s, "tol2", opt.tol2);
    ini.schreibezahl(s, "mlabstand", opt.mlabstand);
    ini.schreibezahl(s, "kotengroesse", opt.kotengroesse);
    ini.schreibeganzzahl(s, "messtexthoehe", Messtexthoehe);
    ini.schreibeschalter(s, "Vortextflag", Vortextschalter != 0);
    ini.schreibeschalter(s, "Nachtextflag", Nachtextschalter != 0);
    ini.schreibetext(s, "Vortext", Vortext);
    ini.schreibetext(s, "Nachtext", Nachtext);
  });
}

bool fensteroptionenlesen(const std::string& abschnitt, std::span<uint8_t> knoepfe, int anzahl) {
  using namespace kv::global;
  auto& f = fensteroptionsfelder;
  // The result is kept instead of returned at once, because the catalogue command has to run after
  // the group has been read.
  const bool gelesen = einstellungsgruppelesen([&](const Einstellungen& ini) {
    knopfreihelesen(ini, abschnitt, knoepfe, anzahl, false);

    f.DefFontName = textfeld(ini, "DefFontName", "Arial");
    // a text that is no height gives the default; a height beyond what the
    // editor draws the nearest one it does (0 would draw nothing)
    f.DefTextHeigth = textfeld(ini, "DefTextHeigth", "3,5");
    // `h` is declared in the condition and stays visible in the branches below, where it holds the
    // converted height. The field itself remains a text: a height between the limits keeps its
    // stored spelling, while one at or beyond a limit is replaced by the fixed text.
    if (float h; !tools::texthoeheausvorgabe(f.DefTextHeigth, h)) f.DefTextHeigth = "3,5";
    else if (h >= tools::kGroessteTexthoehe) f.DefTextHeigth = "1000";
    else if (h <= tools::kKleinsteTexthoehe) f.DefTextHeigth = "0,01";
    f.Zeilenbreite = textfeld(ini, "Zeilenbreite", "150");
    f.Zeilenabstand = textfeld(ini, "Zeilenabstand", "100");
    f.Absatzformat = textfeld(ini, "Absatzformat", "4");
    // Does not use byte(), since that helper reads from the dimension section and this key belongs
    // to the text settings.
    Editorzoom = static_cast<uint8_t>(ini.ganzzahl(kText, "Editorzoom", 5, 0, 255));
    // A bad value of either colour gives both the default.
    int32_t farbe1 = 0, farbe2 = 0;
    const bool farbe1gut = farbelesen(ini, "Farbe1", farbe1);
    const bool farbe2gut = farbelesen(ini, "Farbe2", farbe2);
    // Both colours were read into locals first, so the globals change as a pair. With "255" stored
    // for Farbe1 and "rot" for Farbe2, both end as 0 and the valid 255 is dropped.
    if (farbe1gut && farbe2gut) {
      Textfarbe1 = farbe1;
      Textfarbe2 = farbe2;
    } else {
      Textfarbe1 = 0;
      Textfarbe2 = 0;
    }

    // These three keys sit in the dimension section although they feed main-window controls.
    f.CheckBox17 = ini.schalter(kVermassung, "Umfang", false);
    f.CheckBox26 = ini.schalter(kVermassung, "Putzan", false);
    f.FSpinEdit21 = ini.feldzahl(kVermassung, "Putz", 2, 0, kGroessterPutz);

    // The catalogue command below toggles the panel: it ends visible exactly
    // when "zeigen" is set.
    f.Detailpanel = !ini.schalter("Symbolkatalog", "zeigen", false);
    f.CheckBox18 = ini.schalter("Gruppen", "mit Namen", true);
    // druckoptionenlesen reads the same key with the same default, so the order of the two calls
    // does not change this switch.
    KeineHilfslinien = ini.schalter("Drucken", "Keine Hilfslinien", false) ? 1 : 0;
    KeineMarker = ini.schalter("Drucken", "Keine Marker", false) ? 1 : 0;
    f.mauszoom = ini.ganzzahl("Zoom", "Mausradfaktor", 3, 0, 5);
    Schutznichtzeichnen = ini.schalter("Schutz", "nicht zeichnen", false) ? 1 : 0;
  });
  // Leaves before the catalogue command: unless the inverted state was prepared above, the command
  // would just flip the panel from whatever it showed before.
  if (!gelesen) return false;
  // Traced with "zeigen" set: Detailpanel was prepared as false, and the switch makes it true with
  // width 113, menu item and timer on. With "zeigen" off it was prepared as true and ends false.
  // The test is needed because calling an empty std::function throws.
  if (f.Symbolmanager1Click) f.Symbolmanager1Click();
  else symbolkatalogumschalten(f);
  return true;
}

bool fensteroptionenschreiben(const std::string& abschnitt, std::span<const uint8_t> knoepfe, int anzahl) {
  using namespace kv::global;
  const auto& f = fensteroptionsfelder;
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    // Same limit as in knopfreihelesen; keys of buttons beyond it are not touched.
    const int bis = std::min<int>(anzahl, static_cast<int>(knoepfe.size()));
    for (int i = 0; i < bis; ++i) ini.schreibeschalter(abschnitt, "Button" + std::to_string(i), knoepfe[size_t(i)] != 0);

    ini.schreibetext(kText, "DefFontName", f.DefFontName);
    ini.schreibetext(kText, "DefTextHeigth", f.DefTextHeigth);
    ini.schreibetext(kText, "Zeilenbreite", f.Zeilenbreite);
    ini.schreibetext(kText, "Zeilenabstand", f.Zeilenabstand);
    ini.schreibetext(kText, "Absatzformat", f.Absatzformat);
    ini.schreibeganzzahl(kText, "Editorzoom", Editorzoom);
    ini.schreibeganzzahl(kText, "Farbe1", Textfarbe1);
    ini.schreibeganzzahl(kText, "Farbe2", Textfarbe2);
    // Stores the visible state itself; the inversion belongs to the reader alone.
    ini.schreibeschalter("Symbolkatalog", "zeigen", f.Detailpanel);
    ini.schreibeschalter("Gruppen", "mit Namen", f.CheckBox18);
    // Read back by vermassungsoptionenlesen, not by fensteroptionenlesen, so restoring the window
    // height needs that call.
    ini.schreibezahl(kVermassung, "Fensterhoehe", Fensterhoehe);
    ini.schreibeschalter(kVermassung, "Umfang", f.CheckBox17);
    ini.schreibeschalter(kVermassung, "Putzan", f.CheckBox26);
    ini.schreibezahl(kVermassung, "Putz", f.FSpinEdit21);
    ini.schreibeschalter("Drucken", "Keine Hilfslinien", KeineHilfslinien != 0);
    ini.schreibeganzzahl("Zoom", "Mausradfaktor", f.mauszoom);
    ini.schreibeschalter("Schutz", "nicht zeichnen", Schutznichtzeichnen != 0);
    ini.schreibeschalter("Drucken", "Keine Marker", KeineMarker != 0);
    // The five values of this section come from zeichnungfelder, and fensteroptionenlesen does not
    // read them back.
    const std::string p = "Projektoptionen";
    ini.schreibeschalter(p, "Blatt fix", zeichnungfelder.CheckBox11);
    ini.schreibeschalter(p, "Flächen in Hintergrund", zeichnungfelder.SpeedButton62);
    ini.schreibeschalter(p, "Verläufe in Hintergrund", zeichnungfelder.SpeedButton72);
    ini.schreibeganzzahl(p, "Vieleck Definition", zeichnungfelder.RadioGroup3);
    ini.schreibeganzzahl(p, "Gefülltes Vieleck Definition", zeichnungfelder.RadioGroup4);
  });
}

// Unlike fensteroptionenlesen, this reads the row and nothing else. With no stored "Button3",
// knoepfe[3] becomes 1 here and 0 there.
bool knoepfelesen(const std::string& abschnitt, std::span<uint8_t> knoepfe, int anzahl) {
  return einstellungsgruppelesen(
      [&](const Einstellungen& ini) { knopfreihelesen(ini, abschnitt, knoepfe, anzahl, true); });
}

}  // namespace kv::app
