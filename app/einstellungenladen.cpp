/*
 * Loads the stored settings into the program's variables and moves them between the shared control
 * structs and the main window. einstellungenladen runs the group loaders in a fixed order; they
 * spread what they read over the variables of kv::global, and fixed start values are set in
 * between. einstellungenzeigen then copies the structs onto the window, and
 * einstellungenuebernehmen takes the window's state back into them, which has to happen before
 * they are written. architekturspeichern and zeichenhilfenausglobalen lead from the variables back
 * to the file and to a record.
 */
#include "app/einstellungenladen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <system_error>

#include "app/einstellungen_bemassung.h"
#include "app/einstellungen_ordner.h"
#include "app/einstellungen_stifte.h"
#include "app/einstellungen_struktur.h"
#include "app/einstellungen_werkzeuge.h"
#include "app/einstellungen_zeichnung.h"
#include "app/werkzeuggruppen_optionen.h"
#include "core/bemassung.h"
#include "core/dienste.h"
#include "core/steuerelemente.h"
#include "core/zahlfelder.h"
#include "core/global.h"
#include "core/sichtbarkeit.h"
#include "core/zahlformat.h"
#include "core/textzuzahl.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/registry.h"

namespace kv::app {

namespace {

using namespace kv::global;

constexpr const char* kArchitektur = "Architektur";
// Largest wall, door or window size taken from the file, in centimetres.
constexpr double kGroessterwert = 1e7;

// With an error code `exists` does not throw when a name cannot be checked, as on a drive that is
// gone. Such a file counts as missing, and so does an empty name.
bool dateivorhanden(const std::string& name) {
  std::error_code ec;
  return !name.empty() && std::filesystem::exists(std::filesystem::path(name), ec);
}

// Recent files: names of files that no longer exist are dropped, the others
// move up in their order.
void dateilisteladen() {
  // Entry 0 of Dateiliste is left out; the six names are entries 1 to 6.
  std::span<std::string> liste(Dateiliste.data() + 1, 6);
  dateilistelesen(liste, 6);
  size_t frei = 0;
  // `frei` never runs ahead of `i`, so only names already looked at are overwritten. A, a vanished
  // B and C become A, C; the loop below then clears the rest, or C would stand in the list twice.
  for (size_t i = 0; i < liste.size(); ++i)
    if (dateivorhanden(liste[i])) liste[frei++] = liste[i];
  for (size_t i = frei; i < liste.size(); ++i) liste[i].clear();
}

// The libraries count from 1, the hints from 0 with the symbol libraries first: s[1] goes to hint
// 0, t[1] to hint 5 and t[5] to hint 9. An empty path leaves the hint that is already there.
void standardpfadeladen() {
  auto& s = Symbolbibliotheken;
  auto& t = Texturbibliotheken;
  standardpfadelesen(Zeichnungsordner, Importordner, t[5], t[4], t[3], t[2], t[1], Texturordner, s[5], s[4], s[3],
                     s[2], s[1], Symbolordner, Bitmapordner);
  for (size_t i = 1; i <= 5; ++i) {
    if (!s[i].empty()) ladefelder.Bibliothekshinweise[i - 1] = s[i];
    if (!t[i].empty()) ladefelder.Bibliothekshinweise[i + 4] = t[i];
  }
  // Comes last, when all paths are set, and is left out if there is no texture folder.
  if (!Texturordner.empty()) core::dienstaufrufen(ladefelder.refreshtexturen);
}

// The dimension style read (or its defaults) becomes the style of new
// dimensions and of the style dialog: each setting into its variable, the
// switch bytes split into their switches, each switch into both the
// drawing's and the dialog's copy.
void bemassungladen() {
  // A reference, so the read fills the global style itself; the variables below are copies that do
  // not follow later changes to it.
  TVermassOpt& b = Bemassungsstil;
  vermassungsoptionenlesen(b);
  Nachkommastellen = b.Architektengerecht;
  Masslinienueberstand = b.Masslinienueberstand;
  Masslinienstift = b.Masslinienstift;
  Hilfslinienstift = b.Hilfslinienstift;
  Masslinienstil = b.Masslinienstil;
  Masshilfslinienlaenge = b.Hilfslinienlaenge;
  Masshilfslinienueberstand = b.Hilfslinienueberstand;
  Begrenzungsgroesse = b.Begrenzungsgroesse;
  Begrenzungsstift = b.Begrenzungsstift;
  Winkelsymbolgroesse = b.Symbollaenge;
  Masstexthoehe = b.Texthoehe;
  Toleranztexthoehe = b.tth;
  Massschriftart = b.Font;
  Editfarbe = b.EditFarbe;
  Editfarbedrucken = b.EditDrucken ? 1 : 0;
  Texthoehenmassstabsabhaengig = b.Texthoeheabhaengig ? 1 : 0;
  Mehrfachmassabstand = b.Masslinienabstand;
  Vorgabetoleranzoben = b.tol1;
  Vorgabetoleranzunten = b.tol2;
  Kotensymbolgroesse = b.kotengroesse;
  // Gives bit n as 0 or 1. With flags 37 (32 + 4 + 1) the bits 0, 2 and 5 are set, so
  // Einheitanzeigen, ZeichenR and Gradzeichen go on and the other five off.
  auto bit = [](uint8_t wert, int n) -> uint8_t { return (wert >> n) & 1; };
  Einheitanzeigen = Einheitanzeigen1 = bit(b.flags, 0);
  Dezimalanzeige = Dezimalanzeige1 = bit(b.flags, 1);
  ZeichenR = ZeichenR1 = bit(b.flags, 2);
  ZeichenD = ZeichenD1 = bit(b.flags, 3);
  ZeichenDurchmesser = ZeichenDurchmesser1 = bit(b.flags, 4);
  Gradzeichen = Gradzeichen1 = bit(b.flags, 5);
  ZeichenM = ZeichenM1 = bit(b.flags, 6);
  Pfeilgefuellt = Pfeilgefuellt1 = bit(b.flags, 7);
  Toleranzplusminus = Toleranzplusminus1 = bit(b.tol, 0);
  Toleranznichthoch = Toleranznichthoch1 = bit(b.tol, 1);
  Zeichentilde = Zeichentilde1 = bit(b.tol, 2);
}

// If the read reports failure, all variables keep their former values. zeichenhilfenausglobalen is
// the way back, so a new setting needs a line in both.
void zeichenhilfenladen() {
  TZeichenhilfenOpt z;
  if (!zeichenhilfenlesen(z)) return;
  Koordinatenanzeige = z.Koordinaten;
  Groessenangaben = z.Groessenangaben;
  Fadenkreuzan = z.Fadenkreuz;
  Klickpunktanzeige = z.Refpoint;
  Nullpunktanzeige = z.Nullpunkt;
  Blattrandanzeige = z.Blattrand;
  Heftrandlinks = z.Heftrandlinks;
  Layoutansicht = z.Layoutmodus;
  Rasterabstandx = z.Rasterabstandx;
  Rasterabstandy = z.Rasterabstandy;
  Rasterwinkel = static_cast<float>(z.Rasterwinkel);
  // The sense is reversed: a grid that depends on the scale is not a fixed one.
  // zeichenhilfenausglobalen reverses it again.
  Rasterfest = z.Rastermassstabsabhaengig ? 0 : 1;
  Winkelrasteraktiv = z.Winkelraster;
  Winkelrasterschritt = static_cast<float>(z.Schrittweite);
  Winkelrasterimmer = z.Immerbenutzen;
  Winkelrasterorthogonal = z.Orthogonal;
  Laengenraster = z.Laengenraster;
  Fangenaktiv = z.Fangaktiv;
  // The file admits 0 to 255, the program 1 to 20: a stored 0 becomes 1 and a stored 200 becomes
  // 20.
  Fangradius = static_cast<int8_t>(std::clamp<int>(z.Fangradius, 1, 20));
  Fangaktivefolie = z.Fangenafap;
  Fangsichtbarefolien = z.Fangensfap;
  Fangsichtbareebenen = z.Fangensfsp;
  Auswahlaktivefolie = z.a1;
  Auswahlsichtbarefolien = z.a2;
  Auswahlsichtbareebenen = z.a3;
  Ebeneaktivierenbeiklick = z.a4;
  Auswahlbereichausnahme = z.a5;
  Rahmenohnehilfsgeraden = z.a6;
  Editiertebemassung = z.Editiertevermassung;
  Symbolanzeige = z.Gruppen;
  Platzhalteranzeige = z.Projektdaten;
  Zeichenfarbe = z.Primaerfarbe;
  Zweitfarbe = z.Sekundaerfarbe;
  // The button states are taken from the variables just set, so that both start out alike.
  ladefelder.Winkelraster = Winkelrasteraktiv != 0;
  ladefelder.Auswahlknoepfe = {Auswahlaktivefolie != 0, Auswahlsichtbarefolien != 0, Auswahlsichtbareebenen != 0};
}

// A failed read leaves radius, chamfer length and highlighting as they were.
void werkzeugeladen() {
  TWerkzeugOpt w;
  if (!werkzeugoptionenlesen(w)) return;
  Abrundungsradius = w.Abrundungsradius;
  Fasenlaenge = w.Fasenlaenge;
  Blinkmodus = w.Blinkmodus;
  Blinkfarbe = w.Farbe;
}

// Only the five guide-line variables depend on the read. Their two fields are set in either case,
// from the variables, so panel and program agree even after a failed read.
void hilfslinienladen() {
  THilfslinienOpt h;
  if (hilfslinienoptionenlesen(h)) {
    Hilfslinienstil = h.Art;
    Hilfslinienverschiebbar = h.verschiebbar ? 1 : 0;
    Hilfslinienfarbe = h.Farbe;
    Hilfslinienwinkel = static_cast<float>(h.Winkel);
    Hilfslinienteilung = static_cast<float>(h.Teilung);
  }
  // Construction angle and division start from fixed values, held in the variables and again in
  // the fields; change both places together.
  Konstruktionswinkel = 45;
  Konstruktionsteilung = 50;
  hilfslinienfelder.FSpinEdit1 = Hilfslinienwinkel;
  hilfslinienfelder.FSpinEdit2 = Hilfslinienteilung;
  konstruktionsfelder.FSpinEdit6 = 45;
  konstruktionsfelder.FSpinEdit7 = 50;
}

// One size of "Architektur": the text goes into its box and is read back;
// a text that is no usable size gives the default.
double architekturwert(const Einstellungen& ini, const char* schluessel, const char* vorgabe, std::string& feld) {
  // `feld` is the text of the box itself, so the box shows the size just as the file spells it.
  feld = ini.text(kArchitektur, schluessel, vorgabe);
  double wert;
  try {
    wert = core::textzuzahl(feld);
  } catch (const core::Konvertierungsfehler&) {
    // A negative number makes text that does not parse fail the same test below as a size out of
    // range.
    wert = -1;
  }
  // 0 passes. For the wall "50" gives 500, while "-3" or "abc" puts 36.5 into the box and gives
  // 365. isfinite is needed because NaN passes both comparisons.
  if (!std::isfinite(wert) || wert < 0 || wert > kGroessterwert) {
    feld = vorgabe;
    // Stands outside the try, so the default must be a text that textzuzahl accepts, or the
    // exception leaves this function.
    wert = core::textzuzahl(feld);
  }
  // Centimetres in the file and the box, millimetres in the variables.
  return wert * 10;
}

// Each call delivers twice: the size as its result for the variable, the text through the last
// argument for the box.
void architekturladen() {
  einstellungsgruppelesen([&](const Einstellungen& ini) {
    Wandstaerke = architekturwert(ini, "Wand", "36.5", ladefelder.Wandstaerkefeld);
    Tuerbreite = architekturwert(ini, "Tür", "101", ladefelder.Tuerbreitefeld);
    Fensterbreite = architekturwert(ini, "Fenster", "126", ladefelder.Fensterbreitefeld);
    ladefelder.schraffiert = ini.schalter(kArchitektur, "Schraffur", true);
  });
}

}  // namespace

// Has to run before einstellungenzeigen, which shows the structs filled here. Remains of
// broken-off writes are removed and the encoding is checked before the first group is read, so the
// warning comes ahead of the defaults it announces.
void einstellungenladen() {
  // what writes that a kill broke off left beside the settings files
  for (const std::string& datei : {inidateiname(), platform::registryFile()})
    if (!datei.empty()) platform::initempresteentfernen(datei);
  // a settings file in a form this program cannot read (UTF-32, say) gives
  // the defaults and is left as it is, the exit's writes included
  if (const std::string datei = inidateiname(); !datei.empty() && !platform::IniFile(datei).kodierungerkannt())
    platform::messageBox("Die Einstellungsdatei \"" + datei +
                             "\" ist in einer Form gespeichert, die das Programm nicht lesen kann (etwa UTF-32). "
                             "Es gelten die Grundeinstellungen; die Datei bleibt unverändert.",
                         platform::MsgIcon::Warning, platform::MsgButtons::OK);
  Zwischenablageformat = 0;
  standardpfadeladen();

  bemassungladen();
  // Unit code, unit name and factor describe metres together; changing one means changing all
  // three.
  Masseinheit = 3;
  Einheitentext = "m";
  Einheitenfaktor = 0.001;
  Massstrichstaerke = 0.35;
  Massstrichstaerke2 = 0.35;
  Masstexthoehe2 = 3.5f;
  Masslaenge1 = 2;
  Masslaenge2 = 0;
  Pfeilgefuellt = 0;
  Pfeilgroesse2 = 2.5f;

  dateilisteladen();
  zwischenablageoptionlesen();
  darstellunglesen();
  // Set ahead of the call that takes it as an argument.
  Normstiftbreiten = 1;
  stiftelesen(Stiftbreite, 255, Stiftfarbe, 24, Normstiftbreiten);
  zeichenhilfenladen();

  Linealmassstab = 1;
  Fangsuche = 1;
  Linealplatzierung = 1;
  Koordinatenwinkel = 0;
  Trimmvariante = 0;
  Kreistrimmvariante = 0;
  Abrundvariante = 0;
  Fasenvariante = 0;

  werkzeugeladen();
  core::zeichenmodivorgeben();
  Texthoehenwerte = {18000, 25000, 35000, 50000, 70000, 100000, 140000, 200000};
  Standardtexthoehe = 35000;

  // The sheet in the middle of the drawing plane, the reference point 20 mm
  // in from its lower left corner.
  Blattx = static_cast<int32_t>(std::nearbyint(Zeichnungsbreite / 2.0 - Blattbreite / 2.0));
  Blatty = static_cast<int32_t>(std::nearbyint(Zeichnungshoehe / 2.0 - Blatthoehe / 2.0));
  Bezugspunktx = Blattx + 20.0;
  // y grows downwards, so the lower edge is Blatty + Blatthoehe. Converting Blatty first keeps the
  // sum in floating point, where it cannot overflow as an integer sum could.
  Bezugspunkty = double(Blatty) + Blatthoehe - 20.0;
  Bezugspunktvorgabex = Bezugspunktx;
  Bezugspunktvorgabey = Bezugspunkty;

  hilfslinienladen();
  mehrfachlinienlesen();
  Blinkzeichnen = 0;
  Textzeilenabstand = 100;

  architekturladen();
}

namespace {

// Sets Checked and State together, so code that looks at either one sees the same.
void haken(core::Steuerelemente& el, const char* name, bool an) {
  core::Steuerelement& s = el(name);
  s.Checked = an;
  s.State = an ? 1 : 0;
}

// If the window lacks the control, the former value stays instead of the setting going off.
bool hakenlesen(const core::Steuerelemente& el, const char* name, bool bisher) {
  const core::Steuerelement* s = el.finden(name);
  return s ? s->Checked : bisher;
}

// A number field's value; an empty text or one that is no number keeps
// what the field held before.
double feldwert(const core::Steuerelemente& el, const char* name, double bisher) {
  const core::Steuerelement* s = el.finden(name);
  if (!s || s->Text.empty()) return bisher;
  // These wide limits are the same for each field. Narrower ones, such as -360 to 360 for the
  // construction angle, belong to the readers of the settings file.
  const core::Zahlfeldergebnis e = core::eingabepruefen(s->Text, -1e12, 1e12);
  return e.fokus || !std::isfinite(e.wert) ? bisher : e.wert;
}

}  // namespace

// Copies from the structs to the controls by name and reads no file. The way back is
// einstellungenuebernehmen, but the hatching buttons, ToolButton185, Autostartmakroentfernen1,
// Daz1 and the hints are only shown and have no line there.
void einstellungenzeigen(core::Steuerelemente& el) {
  const Fensteroptionsfelder& f = fensteroptionsfelder;
  haken(el, "CheckBox17", f.CheckBox17);
  haken(el, "CheckBox26", f.CheckBox26);
  el("FSpinEdit21").Text = core::zahlallgemein(f.FSpinEdit21);
  haken(el, "CheckBox18", f.CheckBox18);

  const Zeichnungfelder& z = zeichnungfelder;
  haken(el, "CheckBox11", z.CheckBox11);
  el("SpeedButton62").Down = z.SpeedButton62;
  el("SpeedButton72").Down = z.SpeedButton72;
  el("RadioGroup3").setItemIndex(z.RadioGroup3);
  el("RadioGroup4").setItemIndex(z.RadioGroup4);
  haken(el, "CheckBox15", z.CheckBox15);

  const Stiftfelder& s = stiftfelder;
  haken(el, "CheckBox32", s.CheckBox32);
  haken(el, "CheckBox33", s.CheckBox33);
  el("TrackBar7").Position = s.TrackBar7;
  el("TrackBar8").Position = s.TrackBar8;
  // Both positions are set before these calls, which work on the track bars by name.
  markergroessezeigen(el, "TrackBar7");
  markergroessezeigen(el, "TrackBar8");
  el("ToolButton37").ImageIndex = s.ToolButton37;
  el("ToolButton67").ImageIndex = s.ToolButton67;
  el("SpeedButton95").Down = s.SpeedButton95;
  el("ComboBox22").Text = s.ComboBox22;

  el("ToolButton185").Down = ladefelder.Winkelraster;
  // walls, doors and windows hatched ("schraffiert") or filled ("gefüllt")
  haken(el, "RadioButton6", ladefelder.schraffiert);
  // The two buttons are opposites, so both are set; setting just one could leave both or neither
  // checked.
  haken(el, "RadioButton5", !ladefelder.schraffiert);
  el("Autostartmakroentfernen1").Enabled = dateifelder.Autostartmakroentfernen1;
  // Is only switched on here: with the flag off, the entry keeps the visibility it had.
  if (dateifelder.Daz1) el("Daz1").Visible = true;
  // the texture libraries' buttons (those of the symbol libraries stand in
  // the catalogue, which takes its hints from the same list)
  static constexpr const char* texturknoepfe[] = {"SpeedButton36", "SpeedButton37", "SpeedButton38",
                                                  "SpeedButton67", "SpeedButton68"};
  // Hints 5 to 9 are the texture half of the list that standardpfadeladen fills: SpeedButton36
  // gets the path of library 1, SpeedButton68 that of library 5.
  for (size_t i = 0; i < 5; ++i) el(texturknoepfe[i]).Hint = ladefelder.Bibliothekshinweise[i + 5];

  el("FSpinEdit1").Text = core::zahlallgemein(hilfslinienfelder.FSpinEdit1);
  el("FSpinEdit2").Text = core::zahlallgemein(hilfslinienfelder.FSpinEdit2);
  const Konstruktionsfelder& k = konstruktionsfelder;
  el("FSpinEdit3").Text = core::zahlallgemein(k.FSpinEdit3);
  el("FSpinEdit5").Text = core::zahlallgemein(k.FSpinEdit5);
  el("FSpinEdit6").Text = core::zahlallgemein(k.FSpinEdit6);
  el("FSpinEdit7").Text = core::zahlallgemein(k.FSpinEdit7);
}

// Has to run before the groups are written, so that the writers store what the user last set. A
// control that is not found leaves its stored value alone.
void einstellungenuebernehmen(const core::Steuerelemente& el) {
  Fensteroptionsfelder& f = fensteroptionsfelder;
  f.CheckBox17 = hakenlesen(el, "CheckBox17", f.CheckBox17);
  f.CheckBox26 = hakenlesen(el, "CheckBox26", f.CheckBox26);
  f.FSpinEdit21 = feldwert(el, "FSpinEdit21", f.FSpinEdit21);
  f.CheckBox18 = hakenlesen(el, "CheckBox18", f.CheckBox18);

  Zeichnungfelder& z = zeichnungfelder;
  z.CheckBox11 = hakenlesen(el, "CheckBox11", z.CheckBox11);
  if (const core::Steuerelement* e = el.finden("SpeedButton62")) z.SpeedButton62 = e->Down;
  if (const core::Steuerelement* e = el.finden("SpeedButton72")) z.SpeedButton72 = e->Down;
  // An index below 0 means that no choice is marked; it is passed over, since the reader knows
  // only 0 to 2.
  if (const core::Steuerelement* e = el.finden("RadioGroup3"); e && e->ItemIndex >= 0) z.RadioGroup3 = e->ItemIndex;
  if (const core::Steuerelement* e = el.finden("RadioGroup4"); e && e->ItemIndex >= 0) z.RadioGroup4 = e->ItemIndex;
  z.CheckBox15 = hakenlesen(el, "CheckBox15", z.CheckBox15);

  Stiftfelder& s = stiftfelder;
  s.CheckBox32 = hakenlesen(el, "CheckBox32", s.CheckBox32);
  s.CheckBox33 = hakenlesen(el, "CheckBox33", s.CheckBox33);
  if (const core::Steuerelement* e = el.finden("TrackBar7")) s.TrackBar7 = e->Position;
  if (const core::Steuerelement* e = el.finden("TrackBar8")) s.TrackBar8 = e->Position;
  if (const core::Steuerelement* e = el.finden("ToolButton37"); e && e->ImageIndex >= 0) s.ToolButton37 = e->ImageIndex;
  if (const core::Steuerelement* e = el.finden("ToolButton67"); e && e->ImageIndex >= 0) s.ToolButton67 = e->ImageIndex;
  if (const core::Steuerelement* e = el.finden("SpeedButton95")) s.SpeedButton95 = e->Down;
  // Factor and text change together or not at all: "2" sets both, "0" or "abc" neither.
  // Daemmungsfaktor is the only variable outside the control structs that is set here.
  if (const core::Steuerelement* e = el.finden("ComboBox22"); e && !e->Text.empty()) {
    try {
      const double faktor = core::textzuzahl(e->Text);
      if (std::isfinite(faktor) && faktor > 0) {
        Daemmungsfaktor = faktor;
        s.ComboBox22 = e->Text;
      }
    } catch (const core::Konvertierungsfehler&) {
    }
  }

  hilfslinienfelder.FSpinEdit1 = feldwert(el, "FSpinEdit1", hilfslinienfelder.FSpinEdit1);
  hilfslinienfelder.FSpinEdit2 = feldwert(el, "FSpinEdit2", hilfslinienfelder.FSpinEdit2);
  Konstruktionsfelder& k = konstruktionsfelder;
  k.FSpinEdit3 = feldwert(el, "FSpinEdit3", k.FSpinEdit3);
  k.FSpinEdit5 = feldwert(el, "FSpinEdit5", k.FSpinEdit5);
  k.FSpinEdit6 = feldwert(el, "FSpinEdit6", k.FSpinEdit6);
  k.FSpinEdit7 = feldwert(el, "FSpinEdit7", k.FSpinEdit7);
}

// Divides by the 10 that architekturwert multiplied by: a door of 1010 is stored as 101. The sizes
// come from the variables, not from the box texts, so an edited box counts only once its value has
// reached the variable.
void architekturspeichern() {
  einstellungsgruppeschreiben([&](Einstellungen& ini) {
    ini.schreibezahl(kArchitektur, "Wand", Wandstaerke / 10);
    ini.schreibezahl(kArchitektur, "Tür", Tuerbreite / 10);
    ini.schreibezahl(kArchitektur, "Fenster", Fensterbreite / 10);
    ini.schreibeschalter(kArchitektur, "Schraffur", ladefelder.schraffiert);
  });
}

// Builds the record that zeichenhilfenschreiben takes. A setting forgotten here would be written
// with the record's initial 0 and so be lost at the next load.
TZeichenhilfenOpt zeichenhilfenausglobalen() {
  TZeichenhilfenOpt z;
  z.Koordinaten = Koordinatenanzeige;
  z.Groessenangaben = Groessenangaben;
  z.Fadenkreuz = Fadenkreuzan;
  z.Refpoint = Klickpunktanzeige;
  z.Nullpunkt = Nullpunktanzeige;
  z.Blattrand = Blattrandanzeige;
  z.Heftrandlinks = Heftrandlinks;
  z.Layoutmodus = Layoutansicht;
  z.Rasterabstandx = Rasterabstandx;
  z.Rasterabstandy = Rasterabstandy;
  z.Rasterwinkel = Rasterwinkel;
  z.Rastermassstabsabhaengig = Rasterfest ? 0 : 1;
  z.Winkelraster = Winkelrasteraktiv;
  z.Schrittweite = Winkelrasterschritt;
  z.Immerbenutzen = Winkelrasterimmer;
  z.Orthogonal = Winkelrasterorthogonal;
  z.Laengenraster = Laengenraster;
  z.Fangaktiv = Fangenaktiv;
  // A negative radius becomes 0; a plain cast would turn -1 into 255.
  z.Fangradius = uint8_t(std::clamp<int>(Fangradius, 0, 255));
  z.Fangenafap = Fangaktivefolie;
  z.Fangensfap = Fangsichtbarefolien;
  z.Fangensfsp = Fangsichtbareebenen;
  z.a1 = Auswahlaktivefolie;
  z.a2 = Auswahlsichtbarefolien;
  z.a3 = Auswahlsichtbareebenen;
  z.a4 = Ebeneaktivierenbeiklick;
  z.a5 = Auswahlbereichausnahme;
  z.a6 = Rahmenohnehilfsgeraden;
  z.Editiertevermassung = Editiertebemassung;
  z.Gruppen = Symbolanzeige;
  z.Projektdaten = Platzhalteranzeige;
  // zeichenhilfenschreiben takes both colours from these same variables, so the record agrees with
  // the file as long as they do not change in between.
  z.Primaerfarbe = Zeichenfarbe;
  z.Sekundaerfarbe = Zweitfarbe;
  return z;
}

}  // namespace kv::app
