// Main window: life cycle (first showing, activation, command line,
// deactivation, close question, settings at exit, close, destroy).
#include "app/fenster_leben.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include "app/einstellungen_bemassung.h"
#include "app/einstellungen_ordner.h"
#include "app/einstellungen_stifte.h"
#include "properties/linestyles/linienauswahl.h"
#include "properties/linestyles/stildatei.h"
#include "app/einstellungen_werkzeuge.h"
#include "app/einstellungen_zeichnung.h"
#include "app/einstellungenladen.h"
#include "app/einstellungsdatei.h"
#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "core/fenster_dienste.h"
#include "app/kommandozeile.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/systemtexte.h"
#include "core/zahlformat.h"
#include "platform/benutzerdaten.h"
#include "platform/bildschirm.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "snap/vermassung.h"

namespace kv::app {

namespace fs = std::filesystem;
using namespace kv::global;

// Takes the main window from its first showing to exit. FormShow fills the pickers and, once only,
// restores window geometry. The first FormActivate completes the style lists and hands the
// parameters to kommandozeileinterpretieren. Close without a view hook runs FormCloseQuery and, if
// that agrees, FormClose. The query settles unsaved changes, swaps a pending configuration and
// calls Aufraeumen to write the settings, so the swap must precede the cleanup. State is shared
// through globals and window fields, and optional services and hooks are called only when set.
Lebenshooks& lebenshooks() {
  static Lebenshooks h;
  return h;
}

uint32_t tickzahl() {
  const auto& h = lebenshooks();
  return h.tickzaehler ? h.tickzaehler() : platform::tickCount();
}

namespace {

// Calling an empty std::function throws std::bad_function_call, so optional services and hooks go
// through this guard and an unset one simply does nothing.
template <class F, class... A>
void dienst(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

// The error_code overload turns a failed lookup into false instead of an exception, so callers
// treat an unreadable path like a missing one.
bool dateiexistiert(const std::string& name) {
  std::error_code ec;
  return !name.empty() && fs::is_regular_file(fs::path(name), ec);
}

bool ordnerexistiert(const std::string& name) {
  std::error_code ec;
  return !name.empty() && fs::is_directory(fs::path(name), ec);
}

std::string gross(std::string s) {
  // Without the cast, bytes above 127 would be negative where char is signed, and toupper must not
  // be given such values.
  for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool gleichohnefall(const std::string& a, const std::string& b) { return gross(a) == gross(b); }

std::string text(int32_t nummer) { return core::systemtext(nummer); }

void programmbeenden(TFenster& f, const std::string& meldung) {
  platform::messageBox(meldung, platform::MsgIcon::Error, platform::MsgButtons::OK);
  f.beenden();
}

// Combo box as a list of pictures: `anzahl` items without text.
void bilderanhaengen(core::Steuerelement& c, size_t anzahl) { c.Items.insert(c.Items.end(), anzahl, std::string()); }

// With `auswahl` false the target keeps its own index. Either way an index past the new end
// becomes -1: index 30 with an 11-item list ends up as no selection.
void listeuebernehmen(core::Steuerelement& ziel, const core::Steuerelement& quelle, bool auswahl) {
  ziel.Items = quelle.Items;
  if (auswahl) ziel.ItemIndex = quelle.ItemIndex;
  if (ziel.ItemIndex >= int32_t(ziel.Items.size())) ziel.ItemIndex = -1;
}

void auswaehlen(core::Steuerelement& c, int32_t index) {
  if (!c.setItemIndex(index)) c.ItemIndex = -1;
}

}  // namespace

// Markiert is sized from Items, so the items must be set before this call. An empty name returns
// before the dialog's OK service, while a file that cannot be read still reaches it with every
// style checked.
void linienstilauswahlladen(const std::string& datei) {
  auto& l = Linienstilauswahl;
  l.Markiert.assign(l.Items.size(), 1);
  if (datei.empty()) return;
  std::string inhalt;
  if (properties::stildateilesen(datei, inhalt)) {
    // A damaged file (no count) leaves every style offered.
    std::vector<uint8_t> neu = l.Markiert;
    if (properties::linien2lesen(inhalt, neu).gelesen) l.Markiert = neu;
  }
  dienst(core::fensterdienste().linienstiledialogok);
}

// "C:\a\b.kxz" is cut to "C:\a\" and then loses its separator, giving "C:\a". "C:\x" gives "C:\",
// which has three characters with a colon second and therefore stays whole. A bare file name gives
// an empty string, which ordnerexistiert rejects.
std::string ordnerteil(const std::string& pfad) {
  const size_t p = pfad.find_last_of("\\/:");
  if (p == std::string::npos) return {};
  std::string ordner = pfad.substr(0, p + 1);
  const bool wurzel = ordner == "/" || ordner == "\\" || (ordner.size() == 3 && ordner[1] == ':');
  if (!wurzel && (ordner.back() == '\\' || ordner.back() == '/')) ordner.pop_back();
  return ordner;
}

// Options are tested before the first parameter is taken as a file name. Parameters that were not
// given become empty strings, so the existence checks fail on them without any indexing past the
// end.
bool kommandozeileinterpretieren(TFenster& f, const std::vector<std::string>& parameter) {
  if (parameter.empty()) return true;
  const std::string p1 = parameter[0];
  const std::string p2 = parameter.size() > 1 ? parameter[1] : std::string();
  const std::string p3 = parameter.size() > 2 ? parameter[2] : std::string();
  auto& d = core::fensterdienste();

  // This word is compared exactly, unlike the options below; in another spelling it falls through
  // to the file check. Slot 1 is the first recent-file entry, as Aufraeumen also writes the list
  // from slot 1.
  if (p1 == "RESET") {
    if (!Dateiliste[1].empty()) dienst(d.dateioeffnen, Dateiliste[1]);
    return true;
  }
  if (gleichohnefall(p1, "-i")) {
    Inipfad = p2;
    return true;
  }
  // Accepted here only so that it is not mistaken for a file name; sparameter parses the values
  // when the window closes.
  if (gleichohnefall(p1, "-s")) return true;
  if (gleichohnefall(p1, "-a")) {
    // p2 is the drawing to open or create and p3 its template. The template must exist even when
    // p2 already does; otherwise the message is shown and the program ends.
    if (ordnerexistiert(ordnerteil(p2)) && dateiexistiert(p3)) {
      if (dateiexistiert(p2)) {
        f.zeichenflaecheeinblenden();
        dienst(d.dateioeffnen, p2);
      } else {
        f.Vorlagemodus = 1;
        f.zeichenflaecheeinblenden();
        {
          // the template does not enter the recent files
          struct Sperre {
            // The destructor lifts the lock at the end of this block even if opening throws, so
            // later files are recorded again.
            Sperre() { ringspeichersperre = 1; }
            ~Sperre() { ringspeichersperre = 0; }
          } sperre;
          dienst(d.dateioeffnen, p3);
        }
        // The content came from p3, but the save dialog and the caption must name p2, the drawing
        // being created.
        core::SaveDialog1.FileName = p2;
        f.Caption = core::Programmtitel + " - " + p2;
        f.Vorlagemodus = 0;
      }
      return true;
    }
    programmbeenden(f, text(60105) + "\n" + text(60106));
    return false;
  }
  // An existing file with any other extension is neither opened nor reported: the result is still
  // true and the program carries on. The extension is upper-cased first, so ".kxz" matches too.
  if (dateiexistiert(p1)) {
    const std::string endung = gross(fs::path(p1).extension().string());
    if (endung == ".KXZ" || endung == ".DAZ" || endung == ".FVG" || endung == ".BAK") {
      f.zeichenflaecheeinblenden();
      dienst(d.dateioeffnen, p1);
    }
    return true;
  }
  programmbeenden(f, text(60105) + "\n\n" + text(60106) + "\n\n" + p1 + "\n\n");
  return false;
}

// "-s 10 -20 30" gives {10, -20, 30}, while "-s 10 20" runs out of parameters and gives nothing.
// Partial results are never returned.
std::optional<std::array<int32_t, 3>> sparameter(const std::vector<std::string>& parameter) {
  auto it = std::find(parameter.begin(), parameter.end(), "-s");
  if (it == parameter.end()) return std::nullopt;
  std::array<int32_t, 3> werte{};
  for (size_t k = 0; k < 3; ++k) {
    ++it;
    if (it == parameter.end()) return std::nullopt;
    try {
      size_t pos = 0;
      const long long w = std::stoll(*it, &pos);
      // The position check refuses trailing characters: "12x" stops at 2 of 3. Parsing as long
      // long lets 3000000000 be read and then refused, instead of being cut down to 32 bits. Text
      // without a number makes stoll throw, which the catch turns into nothing.
      if (pos != it->size() || w < INT32_MIN || w > INT32_MAX) return std::nullopt;
      werte[k] = int32_t(w);
    } catch (...) {
      return std::nullopt;
    }
  }
  return werte;
}

// ---------------------------------------------------------------------------

void TFenster::FormShow() {
  // The part up to the Erstanzeige test runs at each showing and resets lists and modes; the block
  // behind it runs once per program run.
  auto& d = core::fensterdienste();
  Kommentaranzeige = 0;
  el("Kommentare1").Checked = false;
  for (const char* n : {"NeuesSchriftfeld1", "Schriftfeld1", "QuarnSchriftfeld1"}) el(n).Visible = false;

  // The eleven standard line-style pictures.
  auto& c6 = el("ComboBox6");
  c6.Items.clear();
  bilderanhaengen(c6, 11);
  // Styles count from 1 and list items from 0, so style 1 selects item 0. An index the list
  // refuses leaves nothing selected.
  auswaehlen(c6, Zeichenlinienstil - 1);
  listeuebernehmen(el("ComboBox3"), el("ComboBox9"), true);
  for (const char* n : {"ComboBox11", "ComboBox20", "ComboBox13"}) listeuebernehmen(el(n), c6, true);
  auto& c18 = el("ComboBox18");
  c18.Items = c6.Items;
  // ComboBox18 takes only the pictures from ComboBox6; its selection follows the wall style
  // instead of the drawing style.
  auswaehlen(c18, Wandstil - 1);
  el("ComboBox3").Visible = false;
  el("ComboBox20").Visible = false;

  Makrolaeuft = 0;
  Gruppeneinzelwahl = 0;
  Loeschenohneundoschritt = 0;

  if (Erstanzeige == 0) {
    // Set before the work starts, so a showing triggered or repeated later does not run the block
    // again.
    Erstanzeige = 1;
    el("Allesichtbar").Checked = false;
    Importpunktkonvertierung = 1;

    // The dimension profiles (".kxb") of the program folder.
    try {
      auto& c21 = el("ComboBox21");
      // Cleared before the search, so a search that throws leaves an empty list and not a stale
      // one.
      c21.Items.clear();
      c21.Items = snap::bemassungsprofilelisten();
    } catch (...) {
    }
    try {
      dienst(d.schraffuren_init);
    } catch (...) {
      platform::messageBox("Fehler beim Initialiseren der Schraffuren", platform::MsgIcon::Error,
                           platform::MsgButtons::OK);
    }
    try {
      // Both calls share one try: if loading the menu structure throws, the step that extends it
      // is skipped as well.
      dienst(d.Menstrukturladen1Click);
      dienst(d.menustrukturergaenzen);
    } catch (...) {
      platform::messageBox("Fehler beim Laden der benutzerdefinierten Menüs", platform::MsgIcon::Error,
                           platform::MsgButtons::OK);
    }

    // A placement begun before the first showing has its own origin, which must not be reset to
    // zero.
    if (!Platzierungbegonnen) {
      Bildursprungx = 0;
      Bildursprungy = 0;
    }
    Punktfest.fill(0);
    if (Platzierungbegonnen && Zeichenpuffer) {
      if (ClientWidth() > 0 && ClientHeight() > 0) Zeichenpufferbild.resize(ClientWidth(), ClientHeight());
      if (d.neuezeichnung) d.neuezeichnung();
      else blattzoomen(zoom);  // the store is empty already: show it on its sheet
    }

    el("Test1").Visible = false;
    // The architecture group stays visible: it is the only way to the
    // wall, door and window tools.
    el("NeuesMenerstellen1").Visible = true;
    el("DXFDWG1").Visible = true;
    el("HPGLPlotdatei1").Visible = true;
    el("DXF3").Visible = false;
    el("SpeedButton114").Visible = false;

    // Window geometry of the last run.
    const platform::ScreenMetrics sm = platform::screenMetrics();
    const int32_t maxbreite = sm.width;
    // The taskbar is taken off the height: a 1080-pixel screen with a 40-pixel taskbar leaves
    // 1040.
    const int32_t maxhoehe = sm.height - sm.taskbarHeight();
    platform::Registry reg("Kartevo");
    Left = reg.ReadInteger("Fenster", "Left", 0);
    Top = reg.ReadInteger("Fenster", "Top", 0);
    Width = reg.ReadInteger("Fenster", "Width", maxbreite);
    Height = reg.ReadInteger("Fenster", "Height", maxhoehe);
    // Sizes stored on a larger screen are cut back: 2560 becomes 1920 on a 1920-pixel screen. Zero
    // or negative sizes also become the maximum, so the window cannot come up without an area. All
    // fields must be settled before geometrieanwenden runs.
    if (Width > maxbreite || Width <= 0) Width = maxbreite;
    if (Height > maxhoehe || Height <= 0) Height = maxhoehe;
    if (Left < 0) Left = 0;
    if (Top < 0) Top = 0;
    Maximiert = reg.ReadBool("Fenster", "Maximal", false);
    dienst(ansicht.geometrieanwenden);

    // The tool windows' places and sizes as stored: what the close writes
    // back for a window this run does not open.
    auto werkzeugfenster = [&reg](const char* abschnitt) {
      // FormClose stores these numbers as text, so they are parsed here. A missing or unreadable
      // value counts as 0, and a width or height of 0 is what FormClose takes as never placed.
      auto zahl = [&](const char* name) {
        int32_t wert = 0;
        return core::ganzzahlversuchen(reg.ReadString(abschnitt, name, ""), wert) ? wert : 0;
      };
      return Werkzeugfensterzustand{reg.ReadBool(abschnitt, "Visible", false), zahl("Left"), zahl("Top"),
                                    zahl("Width"), zahl("Height")};
    };
    Ebenenmanagerfenster = werkzeugfenster("Ebenenmanager");
    el("Ebenenmanager1").Checked = Ebenenmanagerfenster.Visible;
    Projektmanagerfenster = werkzeugfenster("projektmanager");
    el("Ansichtmerken1").Checked = Projektmanagerfenster.Visible;
    dienst(lebenshooks().werkzeugfenstergeaendert);
  }

  Visible = true;
  abgleichen();
}

void TFenster::FormActivate() {
  // The lines up to the counter test run at each activation. What follows is done only at the
  // first one, including the command line.
  auto& d = core::fensterdienste();
  Bereit = 1;
  Vorlagemodus = 0;
  ++Aktivierungszaehler;
  dienst(d.projektdateninit);
  if (Aktivierungszaehler != 1) return;

  // Does the active sheet match the printer's page?
  Blattausdruckerseite = 0;
  try {
    int32_t b = 0, h = 0, dx = 0, dy = 0;
    const auto& seite = lebenshooks().druckerseite;
    if (seite && seite(b, h, dx, dy) && dx > 0 && dy > 0) {
      // Pixels divided by dots per inch times 25.4 gives millimetres, less 2. At 600 dpi, 4960
      // pixels are 209.97 mm, rounded to 210, so the sheet must be 208 wide to match. The test
      // above keeps a zero resolution out of the division.
      const long bmm = std::lround(double(b) / dx * 25.4) - 2;
      const long hmm = std::lround(double(h) / dy * 25.4) - 2;
      Blattausdruckerseite = (Blattbreite == bmm && Blatthoehe == hmm) ? 1 : 0;
    }
  } catch (...) {
  }

  // Line ends.
  auto& c27 = el("ComboBox27");
  auto& c28 = el("ComboBox28");
  c27.Items.assign(20, std::string());
  c28.Items.assign(20, std::string());
  c27.ItemIndex = 0;
  c28.ItemIndex = 0;
  el("ComboBox31").Items = c28.Items;

  el("Panel21").Height = 210;
  // The tributary-area module and the beam import do their work (entering,
  // computing, printing, their files) without the partner program, which
  // cannot be installed here: they are always offered. Only the hand-off to
  // the partner's project manager needs it and says when it is missing.
  el("SpeedButton114").Visible = true;
  el("SpeedButton115").Visible = true;

  // The 40 pattern pictures after the eleven standard ones: item i is style i + 1.
  auto& c6 = el("ComboBox6");
  // Cutting back to eleven first makes the result 51 items whatever the list held before; the last
  // item, 50, is style 51.
  c6.Items.resize(11);
  bilderanhaengen(c6, 40);
  // Passing false keeps each box's own selection while it gains the longer list.
  for (const char* n : {"ComboBox13", "ComboBox7", "ComboBox11", "ComboBox18", "ComboBox20", "ComboBox26", "ComboBox30"})
    listeuebernehmen(el(n), c6, false);
  // Hinweispfeil is used directly as a list index, without the offset of 1 that the line styles
  // need.
  auswaehlen(el("ComboBox31"), Hinweispfeil);
  Zeichenlinienstil = 1;
  Hinweisstil = 1;
  auswaehlen(c6, 0);
  auswaehlen(el("ComboBox30"), 0);
  el("ComboBox31").Left = 263;

  // Entries of the all-visible menus that the window does not offer.
  for (const char* art : {"Wnde", "Tren", "Fenster", "Dmmungen", "Freihandobjekte"})
    for (int k = 1; k <= 4; ++k) el(std::string(art) + std::to_string(k)).Visible = false;

  // The line-style dialog's choice.
  Linienstilauswahl.Items = el("ComboBox13").Items;
  linienstilauswahlladen(platform::userData().readPath("Linien2.dat"));

  std::vector<std::string> parameter;
  // Counting starts at 1, so parameter[0] in the interpreter is the first argument.
  for (int k = 1; k <= ParamCount(); ++k) parameter.push_back(ParamStr(k));
  if (!parameter.empty()) kommandozeileinterpretieren(*this, parameter);
  abgleichen();
}

void TFenster::FormDeactivate() {
  toolboxcursor();
  Bereit = 0;
  Bewegungssperre = 1;
  // Tells ApplicationActivate that stored timer states exist; without it nothing would be written
  // back to the timers.
  Zeitgebergesichert = true;
  // The order 1, 2, 5 must match the indices 0, 1, 2 used in ApplicationActivate.
  Zeitgeberstaende = {Timer1.Enabled(), Timer2.Enabled(), Timer5.Enabled()};
}

void TFenster::AppDeactivate() {
  // Unlike FormDeactivate, leaving the application also cancels the tool step in progress and
  // stores no timer states.
  toolboxcursor();
  clr();
  // clr returns early while a text is being edited in place, so the anchor is reset here for that
  // case too.
  Ankerx = -1;
  Ankery = -1;
  Bereit = 0;
  Bewegungssperre = 1;
}

void TFenster::ApplicationActivate() {
  Bereit = 1;
  Ankerx = -1;
  Ankery = -1;
  // The lock remains set on return: while it is 1, ZeichenflaecheMouseMove stops before passing
  // moves to the tools.
  Bewegungssperre = 1;
  if (Zeitgebergesichert) {
    Timer1.setEnabled(Zeitgeberstaende[0]);
    Timer2.setEnabled(Zeitgeberstaende[1]);
    Timer5.setEnabled(Zeitgeberstaende[2]);
  }
}

void TFenster::FormCloseQuery(bool& CanClose) {
  auto& d = core::fensterdienste();
  // Reset before any saving, so that the check further down sees only a save broken off during
  // this query.
  Speichernabgebrochen = 0;
  toolboxcursor();

  // A save that wrote nothing (full disk, no right to write) leaves the
  // drawing changed: the program stays open with it.
  auto speichern = [&] { vorherspeichern(*this); };
  bool schliessen = true;
  if (Geaendert == 0 || Programmende == 2) {
    schliessen = true;
  } else if (Programmende == 1) {
    // The question appears only when Geaendert is exactly 1; with any other value No stands and
    // the window closes without asking.
    platform::MsgResult antwort = platform::MsgResult::No;
    if (Geaendert == 1)
      antwort = platform::messageBox(text(60000), platform::MsgIcon::Confirmation,
                                     platform::MsgButtons::YesNoCancelHelp);
    if (antwort == platform::MsgResult::Yes) {
      speichern();
      schliessen = true;
    } else {
      // Only an explicit No closes without saving. Cancel or any remaining answer keeps the window
      // open.
      schliessen = antwort == platform::MsgResult::No;
    }
  } else {
    speichern();
    schliessen = true;
  }
  // Overrides each branch above: an aborted save keeps the program running even though the branch
  // had agreed to close.
  if (Speichernabgebrochen == 1) schliessen = false;
  CanClose = schliessen;
  if (!schliessen) return;

  // A restored or reset configuration replaces the settings now, and only
  // now: the program goes. Where that fails the settings are written as at
  // any exit.
  if (Konfigurationswechsel) {
    // The exchange empties the member before the call, so the change cannot run a second time,
    // even if it throws. A result of true clears Einstellungenschreiben, and Aufraeumen then
    // leaves the new settings alone.
    const std::function<bool()> wechsel = std::exchange(Konfigurationswechsel, nullptr);
    try {
      if (wechsel()) Einstellungenschreiben = 0;
    } catch (...) {
    }
  }
  // The autosave files go only on a regular exit, with no abort requested and no emergency save
  // active. A failed removal is ignored and does not hold up the exit.
  if (Autosaveloeschen == 1 && Abbruchwunsch == 0 && Notsicherungaktiv == 0) {
    std::error_code ec;
    for (const std::string* datei : {&Autosavedatei, &Autosavebackup})
      if (dateiexistiert(*datei)) fs::remove(fs::path(*datei), ec);
  }
  // The values after "-s" are read and not used.
  std::vector<std::string> parameter;
  for (int k = 1; k <= ParamCount(); ++k) parameter.push_back(ParamStr(k));
  (void)sparameter(parameter);
  try {
    // A fault while writing settings must not keep the program from ending, so it is swallowed
    // here.
    Aufraeumen();
  } catch (...) {
  }
  dienst(d.Menspeichern1Click);
  beenden();
}

void TFenster::Aufraeumen() {
  // If construction was not finished, the globals may not hold loaded settings yet, so nothing is
  // written and no backup files are deleted.
  if (Aufbaufertig == 0) return;
  sicherungsdateienloeschen();
  // A restored or reset configuration must not be overwritten on the way out.
  if (Einstellungenschreiben != 1) return;
  // what the user set in the option controls is what is kept
  einstellungenuebernehmen(el);

  auto knoepfe = [this](std::span<const int> nummern) {
    std::vector<uint8_t> k;
    for (int n : nummern) {
      const core::Steuerelement* e = el.finden("ToolButton" + std::to_string(n));
      // A missing button is stored as 0 instead of being skipped, so each position still
      // corresponds to the same number in the button list.
      k.push_back(e && e->Down ? 1 : 0);
    }
    return k;
  };
  const auto fangen = knoepfe(FangenButtons);
  fensteroptionenschreiben("FangenButtons", fangen, int(fangen.size()));

  THilfslinienOpt h;
  h.Art = Hilfslinienstil;
  h.verschiebbar = Hilfslinienverschiebbar != 0;
  h.Farbe = Hilfslinienfarbe;
  h.Winkel = Hilfslinienwinkel;
  h.Teilung = Hilfslinienteilung;
  hilfslinienoptionenschreiben(h);

  TWerkzeugOpt w;
  w.Abrundungsradius = Abrundungsradius;
  w.Fasenlaenge = Fasenlaenge;
  w.Blinkmodus = Blinkmodus;
  w.Farbe = Blinkfarbe;
  w.Nuraktive = 0;
  werkzeugoptionenschreiben(w);

  const auto sichtbar = knoepfe(SichtbarButtons);
  stifteinstellungenschreiben("SichtbarButtons", sichtbar, int(sichtbar.size()));

  // Slot 0 is left out; slots 1 to 6 are passed on.
  dateilisteschreiben(std::span<const std::string>(Dateiliste.data() + 1, 6), 6);

  zeichenhilfenschreiben(zeichenhilfenausglobalen());

  auto& s = Symbolbibliotheken;
  auto& t = Texturbibliotheken;
  // The numbered libraries go from 5 down to 1, followed by their main folder, textures before
  // symbols. Keep this order when changing the call.
  standardpfadeschreiben(Zeichnungsordner, Importordner, t[5], t[4], t[3], t[2], t[1], Texturordner, s[5], s[4],
                         s[3], s[2], s[1], Symbolordner, Bitmapordner);
  graueinstellungenschreiben(Graustufenebenen, Graustufenfolien, Graustufenebenendruck, Graustufenfoliendruck);
  undoschritteschreiben(Undotiefe);
  architekturspeichern();
}

void TFenster::FormClose() {
  // Runs after FormCloseQuery, and writes the window places even when Einstellungenschreiben has
  // held back the other settings.
  dienst(core::fensterdienste().stiftmakrosspeichern);
  platform::Registry reg("Kartevo");
  auto fenster = [&reg](const char* abschnitt, const Werkzeugfensterzustand& w) {
    // a window never placed (none stored, none opened) leaves no place behind
    if (w.Width > 0 && w.Height > 0) {
      reg.WriteString(abschnitt, "Left", std::to_string(w.Left));
      reg.WriteString(abschnitt, "Top", std::to_string(w.Top));
      reg.WriteString(abschnitt, "Width", std::to_string(w.Width));
      reg.WriteString(abschnitt, "Height", std::to_string(w.Height));
    }
    // Written in either case, so a window that was never placed still has its visibility recorded.
    reg.WriteBool(abschnitt, "Visible", w.Visible);
  };
  fenster("Ebenenmanager", Ebenenmanagerfenster);
  fenster("projektmanager", Projektmanagerfenster);
  reg.WriteString("Fenster", "Left", std::to_string(Left));
  reg.WriteString("Fenster", "Top", std::to_string(Top));
  reg.WriteString("Fenster", "Width", std::to_string(Width));
  reg.WriteString("Fenster", "Height", std::to_string(Height));
  reg.WriteBool("Fenster", "Maximal", Maximiert);
}

void TFenster::FormDestroy() { dienst(lebenshooks().hilfeschliessen); }

void TFenster::Close() {
  // With a view hook set, closing is left entirely to it. Otherwise the steps run here in order,
  // and a refused query returns before anything is stored or hidden.
  if (ansicht.schliessen) {
    ansicht.schliessen();
    return;
  }
  bool schliessen = true;
  FormCloseQuery(schliessen);
  if (!schliessen) return;
  FormClose();
  Visible = false;
}

}  // namespace kv::app
