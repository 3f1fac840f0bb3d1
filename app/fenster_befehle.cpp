// Main window: core commands (new, open, save as, print, close, pens, select
// all, delete, bring to front / send to back) and the small drawing services.
#include "app/fenster_befehle.h"
#include "app/dateibefehle.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string>

#include "app/auswahlrahmen.h"
#include "app/einstellungsdatei.h"
#include "app/fadenkreuz.h"
#include "app/fenster.h"
#include "core/fenster_dienste.h"
#include "app/fenster_leben.h"
#include "app/fenster_zustand.h"
#include "core/formularfabrik.h"
#include "app/lineal.h"
#include "app/statuszeile.h"
#include "app/zoom.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/strukturpruefung.h"
#include "core/systemtexte.h"
#include "core/texte.h"
#include "core/undo.h"
#include "edit/markieren.h"
#include "edit/auswerten.h"
#include "platform/ereignisse.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/system.h"
#include "core/sichttransformation.h"

namespace kv::app {

using namespace kv::global;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

// Runs the main window's commands for files, printing, marks and stacking order. Handlers that
// have a help topic ask kontexthilfe first and stop when it returns true. Commands that replace
// the drawing go through speichernfrage and vorherspeichern before anything is lost, and the real
// work is then handed to hooks in core::fensterdienste() or befehlsdienste(), which are skipped
// while not installed. Results travel back through shared globals such as Geaendert,
// Speichernabgebrochen, Markierungaktiv and the Rahmen bounds, so the order of the steps matters.
// A redraw usually comes last, once these globals are settled.
const char* const Teilgruppenfrage =
    "Ihre Auswahl enthält Gruppen, die nur teilweise markiert sind.\n\r"
    "Bei Ausführung der Funktion werden die markierten Objekte aus der Gruppe gelöst.\n\r"
    "Wollen Sie die Funktion trotzdem ausführen?";

// The object is built on the first call, so a unit can install its hooks at any time, even during
// static initialisation. The reference reaches the one shared instance.
Befehlsdienste& befehlsdienste() {
  static Befehlsdienste d;
  return d;
}

// Without a hilfemodus hook the help mode counts as off and the handler goes on with its normal
// work. The topic is shown before the mode is released, and the release happens even when no hook
// can show the topic.
bool kontexthilfe(int32_t thema) {
  const core::Fensterdienste& d = core::fensterdienste();
  if (!d.hilfemodus || !d.hilfemodus()) return false;
  if (d.hilfezeigen) d.hilfezeigen(thema);
  if (d.hilfemodusaus) d.hilfemodusaus();
  return true;
}

int32_t befehlstickzahl() {
  const int32_t tick = int32_t(tickzahl());
  // The smallest 32-bit value has no positive counterpart, so std::abs would overflow on it; it is
  // mapped to the largest value instead. A tick of -5 gives 5.
  return tick == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : std::abs(tick);
}

namespace {

// Rounded to whole pixels (halves to even), kept far inside the 32-bit range
// whatever the bounds or the zoom are.
int32_t befehlspixel(double wert) {
  // NaN is the one value unequal to itself. It would pass through the clamp, and converting it to
  // an integer is undefined.
  if (!(wert == wert)) return 0;
  // 2.5 becomes 2 and 3.5 becomes 4. The limit of 1e9 leaves callers room to add or subtract a few
  // pixels without overflow.
  return int32_t(std::nearbyint(std::clamp(wert, -1.0e9, 1.0e9)));
}

// The arguments are evaluated by the caller even when the hook is empty; only the call itself is
// skipped.
template <class F, class... A>
void aufrufen(const F& dienst, A&&... argumente) {
  if (dienst) dienst(std::forward<A>(argumente)...);
}

// The question before a drawing is replaced; "no" when nothing changed.
MsgResult speichernfrage() {
  // "No" therefore means "go on without saving", both for an unchanged drawing and for changes the
  // user gives up. Only "Yes" and "Cancel" need special handling in the callers.
  if (Geaendert != 1) return MsgResult::No;
  return platform::messageBox(core::Speichernfragetext, MsgIcon::Confirmation, MsgButtons::YesNoCancel);
}

// The chosen printer's name into the settings file (skipped without one).
void druckernamespeichern() {
  const core::Fensterdienste& d = core::fensterdienste();
  if (!d.druckername) return;
  const std::string datei = inidateiname();
  if (datei.empty()) return;
  platform::IniFile(datei).WriteString("Druckereinstellungen", "Aktiver Drucker)", d.druckername());
}

}  // namespace

std::array<int32_t, 4> markierungspixelrahmen() {
  // The order is left, bottom, right, top. Bounds at pixels 100 and 300 become 90 and 310, so the
  // frame also takes in what is drawn slightly outside the bounds.
  return {befehlspixel(core::pixellaenge(Rahmenlinks)) - 10, befehlspixel(core::pixellaenge(Rahmenunten)) - 10,
          befehlspixel(core::pixellaenge(Rahmenrechts)) + 10, befehlspixel(core::pixellaenge(Rahmenoben)) + 10};
}

// Styles 1 to 31 map to 0 to 30, and 40 to 70 map to the same indexes. Higher styles run on
// without a gap: 119 gives 79, 41 and 42 give 80 and 81, and 120 gives 82. The test for 41 and 42
// must come before the one for styles below 120, or they would yield 1 and 2. Styles below 1 and
// from 32 to 39 come out negative and return -1.
int32_t linienstilindex(int32_t stil) {
  int32_t index;
  if (stil < 32)
    index = stil - 1;
  else if (stil == 41 || stil == 42)
    index = stil + 39;
  else if (stil < 120)
    index = stil - 40;
  else
    index = stil - 38;
  return index < 0 ? -1 : index;
}

// The codes are multiples of 32, so startparameter can add the index of the line end to them while
// that index stays below 32. The middle position and anything out of range give 0.
uint8_t linienendengroesse(int32_t position) {
  switch (position) {
    case -2: return 32;
    case -1: return 64;
    case 1: return 96;
    case 2: return 128;
    default: return 0;
  }
}

// ---- drawing files ---------------------------------------------------------

namespace {

// After another drawing was opened the autosave copies of the old one go,
// when the settings say so.
void autosicherungenloeschen() {
  // Once Notsicherungerfolgt is 1 the copies stay, whatever the setting says.
  if (Autosicherungloeschen == 1 && Notsicherungerfolgt != 1) {
    // With an error_code the filesystem calls report failure without throwing, so a missing or
    // locked copy does not interrupt the command.
    std::error_code ec;
    for (const std::string* datei : {&Autosicherungsdatei, &Autosicherungsbackup})
      if (!datei->empty() && std::filesystem::exists(*datei, ec)) std::filesystem::remove(*datei, ec);
  }
}

// Nothing of the drawing that was replaced can be undone.
void undoabschalten(TFenster& f) {
  // The undo state is held twice, in the window's controls and in core. Both are set before the
  // notification, so whoever is notified finds them in agreement.
  f.el("ToolButton21").Enabled = false;
  f.el("Undo1").Enabled = false;
  core::ToolButton21.Enabled = false;
  core::Undo1.Enabled = false;
  core::dienstaufrufen(core::undoschaltergeaendert);
}

}  // namespace

bool vorherspeichern(TFenster& f) {
  // Clears what an earlier command left behind, so that the result below speaks for this save
  // alone.
  Speichernabgebrochen = 0;
  // The plain save is used while its menu item is enabled, otherwise the save-as handler. Neither
  // result is looked at; success shows only in Geaendert, which the save has to bring back to 0.
  if (f.el("Sichern1").Enabled)
    aufrufen(core::fensterdienste().Sichern1Click);
  else
    f.Sichernunter1Click();
  // a save that wrote nothing counts as cancelled: the changes must not go
  if (Geaendert != 0) Speichernabgebrochen = 1;
  return Speichernabgebrochen == 0;
}

void TFenster::Neu1Click() {
  if (kontexthilfe(10101)) return;
  Kotensymbolgroesse = 3.0;
  Speichernabgebrochen = 0;
  // While this is 1, bereichsfunktionen_aktiv and bereichsfunktionen_inaktiv return without
  // touching the controls.
  Befehlsstatussperre = 0;

  const MsgResult antwort = speichernfrage();
  if (antwort == MsgResult::Yes) {
    vorherspeichern(*this);
    if (Speichernabgebrochen == 0) aufrufen(core::fensterdienste().neuezeichnung);
  } else if (antwort == MsgResult::No) {
    aufrufen(befehlsdienste().projektdatenzelle, 1, 10, app::heute());
    aufrufen(core::fensterdienste().neuezeichnung);
  }

  // Replaces the 3.0 that was in force while the new drawing was set up.
  Kotensymbolgroesse = 5.0;
  speicheroptionenladen();
  core::datenstrukturpruefen();
  // Stamped after the check, so the 15-second interval in startparameter counts from here.
  Strukturpruefzeit = befehlstickzahl();
  pfeilaktiv();

  // An empty name means no macro. Makrostill only keeps the panel hidden; the macro runs either
  // way.
  if (!Autostartmakro.empty()) {
    if (Makrostill != 1) el("Makropanel").Visible = true;
    platform::pause(1);
    aufrufen(core::fensterdienste().makrostarten, Autostartmakro);
  }

  aufrufen(core::fensterdienste().fixstatus);
  const Befehlsdienste& b = befehlsdienste();
  if (Ebenenmanagerfenster.Visible) aufrufen(b.ebenenmanagerlesedaten);
  el("Blattpanel").Visible = false;
}

void TFenster::ffnen1Click() {
  if (kontexthilfe(10102)) return;
  if (Dateizugriff == 1) return;
  // The layer manager shows every layer expanded afterwards, whatever happens.
  struct Aufklappen {
    // The destructor runs on each way out below this point, including the early returns after the
    // question and an exception. The two returns above it leave the array alone.
    ~Aufklappen() { Planteileingeklappt.fill(0); }
  } aufklappen;

  const MsgResult antwort = speichernfrage();
  toolboxcursor();
  if (antwort == MsgResult::Cancel) return;
  if (antwort == MsgResult::Yes) {
    // a save that was cancelled or wrote nothing keeps the changed drawing
    if (!vorherspeichern(*this)) return;
  } else {
    // Reached for "No", which also covers an unchanged drawing. The marks belong to the drawing
    // about to be replaced.
    Markierungaktiv = 0;
    Einzelobjektaktiv = 0;
  }
  // the open dialog starts in Letzterzeichnungsordner
  aufrufen(core::fensterdienste().zeichnungoeffnen);
  autosicherungenloeschen();

  // An empty file name keeps the folder used before.
  if (!core::Tinfo.OpenDAZDialog1.FileName.empty()) Letzterzeichnungsordner = ordnervon(core::Tinfo.OpenDAZDialog1.FileName);
  core::datenstrukturpruefen();
  Strukturpruefzeit = befehlstickzahl();
  pfeilaktiv();
  undoabschalten(*this);
  aufrufen(core::fensterdienste().fixstatus);
  // Sheet 2 of 5 shows "2" and "/ 5"; the panel appears only when there are at least two sheets to
  // switch between.
  el("Edit2").Text = std::to_string(aktuellesBlatt);
  el("Label74").Caption = "/ " + std::to_string(Blattanzahl);
  el("Blattpanel").Visible = Blattanzahl >= 2;
}

void TFenster::DateilisteClick(int32_t eintrag) {
  // Entries count from 1 to 6 and serve directly as the array index, so the range is checked
  // before the access.
  if (Dateizugriff == 1 || eintrag < 1 || eintrag > 6) return;
  // The name is copied before the question, so the choice holds even if saving changes the list.
  const std::string datei = Dateiliste[size_t(eintrag)];
  const MsgResult antwort = speichernfrage();
  if (antwort == MsgResult::Cancel) return;
  // a save that was cancelled or wrote nothing keeps the changed drawing
  if (antwort == MsgResult::Yes && !vorherspeichern(*this)) return;
  if (!datei.empty()) aufrufen(core::fensterdienste().dateioeffnen, datei);
  autosicherungenloeschen();
  pfeilaktiv();
  undoabschalten(*this);
}

// Also the fallback of vorherspeichern. If help mode or a running file access ends it early,
// Geaendert stays set and the caller treats the save as cancelled.
void TFenster::Sichernunter1Click() {
  if (kontexthilfe(10105)) return;
  if (Dateizugriff == 1) return;
  aufrufen(core::fensterdienste().speichernunterdialog);
  Rahmensichtbar = 0;
  Figurzeichnen();
}

// ---- printing ----------------------------------------------------------------

void TFenster::DruckerInstallation1Click() {
  if (kontexthilfe(10113)) return;
  aufrufen(core::fensterdienste().druckereinrichtendialog);
  // Must follow the dialog, since the print area is worked out for the printer chosen there. Only
  // the layout view needs a redraw for it.
  druckbereichermitteln();
  if (Layoutansicht == 1) Figurzeichnen();
  druckernamespeichern();
}

void TFenster::Drucken1Click(const std::string& sender) {
  // The sender's name selects the variant and must match this spelling exactly; any other sender
  // prints normally.
  const bool angepasst = sender == "Angepastdrucken1";
  if (kontexthilfe(angepasst ? 10115 : 10112)) return;
  toolboxcursor();

  // Starts from the defaults, so a range offered for an earlier print does not linger.
  PrintDialog1 = Druckdialogeinstellung{};
  PrintDialog1.Indatei = true;
  PrintDialog1.Warnung = true;
  int32_t bereich = 0, von = 1, bis = 1;
  // Marks take precedence: with a selection the page range is not offered, even if there are
  // several sheets.
  if (Markierungaktiv == 1) {
    PrintDialog1.Auswahl = true;
  } else if (Blattanzahl >= 2) {
    PrintDialog1.Seitenzahlen = true;
    PrintDialog1.MinPage = 1;
    PrintDialog1.MaxPage = Blattanzahl;
    von = bis = aktuellesBlatt;
  }
  const core::Fensterdienste& d = core::fensterdienste();
  // A missing dialog hook counts as cancelled. The print flags below are then left as they were.
  if (!d.druckdialog || !d.druckdialog(bereich, von, bis)) {
    Figurzeichnen();
    return;
  }

  druckernamespeichern();
  Seitenstossmarken = 1;
  Angepasstdrucken = angepasst ? 1 : 0;
  const bool auswahl = bereich == 1;
  Auswahldrucken = auswahl ? 1 : 0;
  Markierungdrucken = auswahl ? 1 : 0;
  Druckmeldungenaus = 0;
  Druckausgabe = 1;
  {
    // Never leave the renderer in print mode.
    struct Druckende {
      // The destructor resets the flag even if a print hook throws. The enclosing block ends
      // before the final Figurzeichnen, so the screen is drawn with print mode already off.
      ~Druckende() { Druckausgabe = 0; }
    } ende;
    // Remembered because printing a range may change the current sheet; it is activated again
    // after the last one.
    const int32_t blatt = aktuellesBlatt;
    if (Blattanzahl <= 1 || auswahl) {
      aufrufen(d.blattdrucken, 1, 1);
    } else {
      if (bereich == 0) {
        von = 1;
        bis = Blattanzahl;
      } else {
        // only sheets that exist
        von = std::clamp(von, 1, Blattanzahl);
        // With 5 sheets, 3 to 9 prints 3 to 5, and the reversed range 4 to 2 prints sheet 4 alone.
        // The start is limited first, so the lower limit here cannot exceed the upper one.
        bis = std::clamp(bis, von, Blattanzahl);
      }
      aufrufen(d.blattdrucken, von, bis);
      blattaktivierenClick(blatt);
      aktuellesBlatt = blatt;
    }
  }
  Figurzeichnen();
}

// ---- window ----------------------------------------------------------------

void TFenster::Beenden1Click() {
  if (kontexthilfe(10114)) return;
  Close();
}

void TFenster::Schlieen1Click() { Close(); }

// Only the help topic hangs on this handler; outside help mode the click has no effect.
void TFenster::Farben1Click() { kontexthilfe(10804); }

void TFenster::Zeichenstifte1Click() {
  if (kontexthilfe(530)) return;
  if (!core::formularerzeugen("stifte")) return;
  clr();  // the running function's rubber band goes before the dialog shows
  aufrufen(core::fensterdienste().Zeichenstiftedialog);
}

void TFenster::EigeneLinienstile1Click() {
  if (kontexthilfe(541)) return;
  aufrufen(core::fensterdienste().Linienstiledialog);
}

void TFenster::SpeedButton92Click() {
  if (kontexthilfe(1349)) return;
  core::dienstaufrufen(core::fensterdienste().Schnellzugriffzeigen, el("SpeedButton92").Down);
}

void TFenster::Bildneuaufbauen1Click() {
  // the whole area, also where a command left a frame to draw
  Rahmensichtbar = 0;
  Figurzeichnen();
}

// ---- marks -------------------------------------------------------------------

void TFenster::Alles1Click() {
  if (kontexthilfe(10601)) return;
  clr();
  edit::allesmarkieren();
  edit::markierungauswerten();
  AufgezogenerRahmen = {Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben};
  // When nothing ended up marked there is no frame to refresh, so the redraw is skipped.
  if (Markierungaktiv == 1) {
    Auswahlrahmen = markierungspixelrahmen();
    Rahmensichtbar = 1;
    Figurzeichnen();
  }
  rahmenzeichnen();
  pfeilaktiv();
}

// Deletes in two ways: during vertex editing it takes one point out of the point list, otherwise
// it deletes the marked objects with undo.
void TFenster::MarkiertenBereich1Click() {
  if (kontexthilfe(10209)) return;
  const int32_t obj = aktuellesObjekt;
  // An index outside 1 to Objektanzahl gives kind 0, so the object store is not read with a bad
  // index.
  const uint8_t art = obj >= 1 && obj <= core::Objektanzahl ? core::holeobjektart(obj) : 0;
  const bool punktliste = art == core::artPolygon || art == core::artSpline || art == core::artVerlauf;
  // More than three points are required, so at least three remain after the removal.
  if (Funktionscode == 606 && punktliste && objektpunktanzahl > 3) {
    // Vertex editing: the current vertex leaves the point list.
    aufrufen(core::fensterdienste().pfeil_gummiband2);
    Ankerx = -1;
    Ankery = -1;
    // The arrays count from 1; the limit keeps the shifting loop inside the point buffer.
    const int32_t n = std::min<int32_t>(objektpunktanzahl, core::Punktpuffergroesse);
    const int32_t k = Objektpunktnummer;
    if (k >= 1 && k <= n) {
      // Closes the gap: removing point 2 of 5 moves points 3, 4 and 5 to 2, 3 and 4.
      for (int32_t j = k; j < n; ++j) {
        core::objektpunkteX[j] = core::objektpunkteX[j + 1];
        core::objektpunkteY[j] = core::objektpunkteY[j + 1];
      }
      // The loop has nothing to move when the last point goes. The new last point is copied to the
      // first instead: of 5 points, point 4 goes to 1, so the first and last of the remaining four
      // coincide and the outline stays closed.
      if (k == n) {
        core::objektpunkteX[1] = core::objektpunkteX[n - 1];
        core::objektpunkteY[1] = core::objektpunkteY[n - 1];
      }
      objektpunktanzahl = n - 1;
      if (core::Punktanzahl > 0) --core::Punktanzahl;
    }
    Klick1 = 0;
    Klick2 = 1;
    return;
  }

  if (Dateizugriff == 1) return;
  if (Ankerx >= 0 || Ankery >= 0) {
    fadenkreuzzeichnen(bereich, std::nearbyint(Ankerx), std::nearbyint(Ankery));
    // -1 in both stands for no anchor, so the crosshair is not drawn again for this point.
    Ankerx = -1;
    Ankery = -1;
  }
  // A single object is turned into a marked set, so one deletion path serves both. Its bounds are
  // worked out first, because the frame below is built from them.
  if (Einzelobjektaktiv == 1) {
    aufrufen(core::fensterdienste().objektgrenzenberechnen);
    Markierungaktiv = 1;
    Einzelobjektaktiv = 0;
  }
  // Taken before the deletion, while the bounds still describe the objects that are about to
  // vanish.
  Auswahlrahmen = markierungspixelrahmen();
  Rahmensichtbar = 1;
  core::markierteloeschenundo();
  aufrufen(core::fensterdienste().markierungzuruecksetzen);
  Figurzeichnen();
  Klick1 = 1;
  Klick2 = 0;
}

namespace {

// Bring to front / send to back: asks first when groups are marked only in part.
void reihenfolgeaendern(TFenster& f, const std::function<void()>& verschieben) {
  // The question appears only for partly marked groups. Any answer but "Yes" leaves before the
  // undo copy, so nothing changes.
  if (core::gruppenteilweisemarkiert() &&
      platform::messageBox(Teilgruppenfrage, MsgIcon::Warning, MsgButtons::YesNo) != MsgResult::Yes)
    return;
  // Made before the move, so that undo brings back the old order.
  core::undokopieanlegen();
  aufrufen(verschieben);
  f.Figurzeichnen();
}

}  // namespace

void TFenster::Nachvornebringen1Click() { reihenfolgeaendern(*this, core::fensterdienste().nachvornebringen); }

void TFenster::Nachhintenbringen1Click() { reihenfolgeaendern(*this, core::fensterdienste().nachhintenbringen); }

// ---- small drawing services ------------------------------------------------------

void TFenster::koordinaten() { statuszeileaktualisieren(); }

void TFenster::Vollbild() { blattzoomen(zoom); }

void TFenster::rasterzeichnen() {
  // The buffer is used only when fast refresh is on and a buffer exists; otherwise the grid goes
  // straight to the window's canvas.
  platform::Canvas& ziel = bereich.schnellerrefresh == 1 && Zeichenpuffer ? *Zeichenpuffer : zeichenflaeche();
  rasterausgabe(ziel, ClientWidth(), ClientHeight());
}

void TFenster::rahmenzeichnen() { app::rahmenzeichnen(bereich); }

void TFenster::rahmenloeschen() { app::rahmenloeschen(bereich); }

// A point at pixel (100, 50) gets one stroke from (95, 45) to (106, 56) and one from (106, 45) to
// (95, 56). The size is fixed in pixels and does not follow the zoom.
void TFenster::marker(double x, double y) {
  const int32_t px = befehlspixel(core::pixellaenge(x)), py = befehlspixel(core::pixellaenge(y));
  platform::Canvas& c = zeichenflaeche();
  c.moveTo(px - 5, py - 5);
  c.lineTo(px + 6, py + 6);
  c.moveTo(px + 6, py - 5);
  c.lineTo(px - 5, py + 6);
}

// Each tick lifts the lock, so it lasts no longer than until the next tick.
void TFenster::Timer1Timer() { Bewegungssperre = 0; }

}  // namespace kv::app
