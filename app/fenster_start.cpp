// Main window: start-up (FormCreate with its guarded phases and the window
// initialisation) and the small window services it uses.
#include "app/fenster_start.h"
#include "app/werkzeuggruppen.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <span>
#include <system_error>

#include "app/einstellungen_bemassung.h"
#include "app/einstellungen_ordner.h"
#include "app/einstellungen_stifte.h"
#include "app/einstellungen_werkzeuge.h"
#include "app/einstellungen_zeichnung.h"
#include "app/einstellungenladen.h"
#include "app/einstellungsdatei.h"
#include "app/fenster.h"
#include "app/fenster_leben.h"
#include "app/fenster_zustand.h"
#include "app/menues_form.h"
#include "layers/ebenenschalten.h"
#include "core/fenster_dienste.h"
#include "app/speicheroptionen.h"
#include "app/statuszeile.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/sichtbarkeit.h"
#include "core/systemtexte.h"
#include "properties/hatches/schraffurdateien.h"
#include "core/zahlformat.h"
#include "files/vazemitter.h"
#include "platform/bildschirm.h"
#include "platform/cursor.h"
#include "platform/fehlendedienste.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/zwischenablage.h"
#include "platform/zwischenablageordner.h"
#include "properties/palettendatei.h"
#include "render/linienrenderer.h"

namespace kv::app {

using namespace kv::global;

namespace {

namespace fs = std::filesystem;

// While the start builds the menu from the list it has just read, the list
// is not written back.
bool Dateilisteaufbau = false;

// The error_code overload does not throw: a path that cannot be queried counts as not there, just
// like an empty name or a folder.
bool startdateivorhanden(const std::string& name) {
  std::error_code ec;
  return !name.empty() && fs::is_regular_file(fs::path(name), ec);
}

// Folds the tick count into 0..INT32_MAX. A count of 2147483649 turns into -2147483647 in the cast
// and comes back as 2147483647. INT32_MIN has no positive counterpart in 32 bits, so std::abs must
// not see it.
int32_t tickbetrag() {
  const int32_t t = int32_t(platform::tickCount());
  return t == INT32_MIN ? INT32_MAX : std::abs(t);
}

// Runs one start-up phase; a failure shows its message and start-up goes on.
template <class F>
void phase(const char* text, int nummer, F&& arbeit) {
  // Assignments made before the exception stay in force and the rest of that phase is skipped, so
  // later phases may meet values that are only partly set. The number is appended to the text, as
  // in "Startfehler 3".
  try {
    arbeit();
  } catch (...) {
    platform::messageBox(std::string(text) + std::to_string(nummer), platform::MsgIcon::Error,
                         platform::MsgButtons::OK);
  }
}

// The pen line of the pen boxes: prefix, blank, number, three blanks, width, " mm".
std::string stiftzeile(int n) {
  // The number indexes Stiftbreite directly, without an offset; the pen boxes pass 1 to 24.
  return core::systemtext(60044) + " " + std::to_string(n) + "   " + core::zahlallgemein(Stiftbreite[size_t(n)]) + " mm";
}

}  // namespace

// Returns the stored number if it is usable, otherwise a fresh one, and tells the caller through
// neu whether it has to be stored. The random source is passed in and is called only when a new
// number is needed; it must return a value below grenze.
std::string schraffurkennungpruefen(const std::string& gelesen, bool& neu,
                                    const std::function<uint32_t(uint32_t grenze)>& zufall) {
  neu = true;
  // "999999" is the default the registry read returns when there is no entry, so it counts as
  // missing. The limit of nine digits also keeps std::stoll from overflowing.
  if (gelesen != "999999" && !gelesen.empty() && gelesen.size() <= 9 &&
      std::all_of(gelesen.begin(), gelesen.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const long long wert = std::stoll(gelesen);
    // Nine characters pass only with a leading zero: "012345678" is 12345678 and is returned
    // unchanged, zero included, while "123456789" is too large and gets replaced.
    if (wert < 100000000) {
      neu = false;
      return gelesen;
    }
  }
  // The result lies between 10000000 and 98888887, so it has eight digits and passes the check
  // above when it is read back at the next start.
  return std::to_string(10000000u + zufall(88888888u));
}

// Once a valid number is stored, later starts read the same one again: the registry is written
// only if schraffurkennungpruefen had to make a new number.
void schraffurkennunglesen() {
  platform::Registry reg("Kartevo");
  const std::string gelesen = reg.ReadString("Schraffur", "Kennzahl", "999999");
  bool neu = false;
  std::mt19937 generator(uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
  const std::string kennung = schraffurkennungpruefen(gelesen, neu, [&](uint32_t grenze) {
    // uniform_int_distribution includes both of its ends, so the upper one is grenze - 1 to keep
    // the result below grenze.
    return std::uniform_int_distribution<uint32_t>(0, grenze - 1)(generator);
  });
  Schraffurkennung = kennung;
  if (neu) reg.WriteString("Schraffur", "Kennzahl", kennung);
}

// Fallback for the font box, used by fensterinitialisieren when the printer supplies no fonts or
// asking for them fails.
std::vector<std::string> bildschirmschriften() {
  return {"Arial", "Arial Narrow", "Courier New", "MS Sans Serif", "Times New Roman", "Verdana"};
}

// ---------------------------------------------------------------------------

void TFenster::FormCreate() {
  // Set before anything else because code without a this pointer, such as the fensterfreigeben
  // hook below, reaches the window through this global.
  Fenster = this;

  // Before the phases.
  for (size_t i = 1; i <= 250; ++i) Planteileinheit[i] = 0;
  Massfarbe = 0xFFFFFF;
  Planteileingeklappt.fill(0);
  AKSystemaktiv = DQSystemaktiv = FKSystemaktiv = SWSystemaktiv = HLSystemaktiv = DSSystemaktiv = 0;
  DWGexportmodus = 0;
  Systemexportaktiv = 0;
  Suchwinkel = 0.0;
  Suchschrifthoehe = 3.5;
  Suchdurchmesser = 1.0;
  Suchschriftart = "Arial";
  Suchschriftstil = -1;

  phase("Startfehler ", 1, [&] {
    Funktionscode = 0;
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = Klick5 = 0;
    Markierungaktiv = 0;
    Einzelobjektaktiv = 0;
    Punktmarkensichtbar = 0;
    Bereichsfunktionen = 0;
    aktuellesObjekt = 0;
    zweitesObjekt = 0;
    Beschaeftigt = 0;
    Geaendert = 0;
    Aufbaufertig = 0;
    Erstanzeige = 0;
    Makrolaeuft = 0;
    Dateivorgang = 0;
    Freihandaktiv = 0;
    Panaktiv = 0;
    Panmodus = 0;
    aktuellesBlatt = 1;
    Blattanzahl = 1;
    Gruppeneinzelwahl = 0;
    Makrolinienmodus = Makrorechteckmodus = Makroboxmodus = Makrorahmenmodus = 0;
  });

  phase("Startfehler ", 2, [&] {
    Texturbilder.clear();
    Zeichnungstexturen.clear();
    Transparenz = 1;
    Hilfedatei = Programmpfad + "kartevo140.chm";
    // The platform's help viewer is always there; a topic without a page is
    // reported by the viewer when it is asked for.
    platform::helpViewer().setHelpFile(Hilfedatei);
    core::Fensterdienste& d = core::fensterdienste();
    // A hook is filled only while it is empty, so one installed before FormCreate stays. The same
    // holds for the two hooks that follow.
    if (!d.hilfezeigen) d.hilfezeigen = [](int32_t thema) { platform::helpViewer().showTopic(thema); };
    Lebenshooks& leben = lebenshooks();
    // While objects are marked, the command-state update shows the colour
    // swatches by their flags.
    if (!leben.farbanwendbarkeit)
      leben.farbanwendbarkeit = [](bool& linie, bool& flaeche) {
        // The lambda captures nothing and reads the two flags at the time of the call, so it
        // reports their current state and not the one at start-up.
        linie = Primaerfarbesichtbar == 1;
        flaeche = Sekundaerfarbesichtbar == 1;
      };
    // The automatic save keeps input out of the window while it writes.
    if (!leben.fensterfreigeben)
      leben.fensterfreigeben = [](bool frei) {
        // Both tests are needed: the hook may be called while no window is registered, and the
        // view need not offer freigeben.
        if (Fenster && Fenster->ansicht.freigeben) Fenster->ansicht.freigeben(frei);
      };
  });

  phase("Startfehler ", 3, [&] {
    // Comes first in this phase because the converter's path is built from it on the next line.
    // The parts are joined without adding a separator.
    Programmpfad = platform::programFolder();
    DWGkonverteraktiv = startdateivorhanden(Programmpfad + "dwgexport/vaz2dwg.exe") ? 1 : 0;
    Symbolinfopfad = "Symbolinformationen/";
    platform::Registry reg("Kartevo");
    Partnerpfad = platform::fromWindowsPath(reg.ReadString("ING", "Pfad", ""));
    // The partner's usual installation folders on the Windows drives do not
    // exist here; only the registered folder counts.
    Partnerprogrammaktiv = 0;
    // The last four characters of the registered path are cut off and the program is looked for in
    // what remains: "/opt/abc/" gives "/opt/" and then "/opt/a11.exe". With fewer than four
    // characters the unsigned subtraction would wrap around and substr would return the whole
    // path.
    if (!Partnerpfad.empty() && Partnerpfad.size() >= 4) {
      const std::string eltern = Partnerpfad.substr(0, Partnerpfad.size() - 4);
      if (startdateivorhanden(eltern + "a11.exe")) Partnerprogrammaktiv = 1;
    }
    Mehrfachlinienpfad = "Mehrfachlinien/";
    properties::schraffurordnervorgeben();
    schraffurkennunglesen();
  });

  phase("Startfehler ", 4, [&] {
    Texturpfad = "Texturen/";
    Badsymbolpfad = "Symbole/Architektur/Bad/";
    Symbolpfad = "Symbole/";
    Benutzermenuedatei = "standard.kxm";
    Menueerweiterungsdatei = "standard.kme";
    Schnellzugriffsdatei = "standard.ksm";
    Bemassungsprofildatei = "standard.kxb";
    Linienmusterdatei = "standard.klm";
    Fonthoehe = -10;
  });

  // The wheel over the drawing area.
  mausradinstallieren(mausrad, mausradanschluss(
                                   zoom, [this] { return dummyhatfokus(); },
                                   [] { return fensteroptionsfelder.mauszoom; }));
  Umschalttaste = Strgtaste = Alttaste = 0;
  bereich.schnellerrefresh = 1;

  phase("Startfehler ", 6, [&] {
    Zwischenablageformate[0] = platform::registerClipboardFormat("KXC-Format");
    Zwischenablageformate[1] = platform::registerClipboardFormat("KXZ-Format");
    Zwischenablageformate[2] = platform::registerClipboardFormat("FVG-Format");
    Zeichenpufferbild.resize(1, 1);
    Zeichenpufferbild.resize(50, 50);
    const platform::ScreenMetrics m = platform::screenMetrics();
    // The buffer gets the size of the desktop, not of the window. The lower bound of 1 keeps it a
    // valid bitmap if the metrics report no size.
    Zeichenpufferbild.resize(std::max(1, m.desktop.width), std::max(1, m.desktop.height));
    Zweitpufferbild.resize(1, 1);
  });

  core::Punktanzahl = 0;
  Zoomfaktor = 1.0;
  Bildursprungx = 0;
  Bildursprungy = 0;

  phase("Startfehler ", 7, [&] {
    Strukturpruefzeit = tickbetrag();
    Undotiefe = 50;
    Letzteswerkzeug = {1, 802, 9, 200, 101, 301, 132, 400, 450, 500, 701, 40};
    el("ToolButton1").ImageIndex = 0;
    el("Texturpanel").Width = 113;
    Druckjobaktiv = 0;
    Autosavestart = tickbetrag();
    Importmarkieren = 0;
    Dateizugriff = 0;
  });

  Fuellart = 1;
  DWGexportaktiv = 0;
  Metafileexportaktiv = 0;

  phase("Startfehler ", 8, [&] {
    Platzierungbegonnen = true;
    Tempordner = platform::tempFolder();
    // the clip files live in the user's own folder, not in the shared temp folder
    const std::string clipordner = platform::clipFolder();
    Zwischenablagedatei = clipordner + "kxclip.tmp";
    Fremdzwischenablagedatei = clipordner + "KWclip.TMP";
    Tempzeichnung = clipordner + "temp.kxz";
    Temppng = Tempordner + "temp.png";
    Tempbmp = Tempordner + "temp.bmp";
    Temptif = Tempordner + "temp.tif";
    Bereit = 1;
    // The view's own work area takes precedence; the screen's work area serves only if the view
    // has no such hook.
    const platform::ScreenRect arbeit =
        ansicht.arbeitsbereich ? ansicht.arbeitsbereich() : platform::screenMetrics().workArea;
    Maximiert = false;
    Left = 0;
    Top = 0;
    Width = arbeit.width;
    // Five units stay free at the bottom: a work area of 1920 x 1040 gives a window of 1920 x
    // 1035.
    Height = arbeit.height - 5;
    // Must follow the assignments to Left, Top, Width and Height, since it takes no arguments and
    // is there to apply them to the real window.
    if (ansicht.geometrieanwenden) ansicht.geometrieanwenden();
    aktuellesPlanteil = 0;
  });

  phase("Startfehler ", 9, [&] {
    // Has to run before the loop below, which copies the button states out of ladefelder. If
    // loading throws, the loop is skipped and the three buttons keep the state they had.
    einstellungenladen();
    // the selection-scope buttons show the switches read
    const std::array<const char*, 3> auswahlknoepfe = {"SpeedButton82", "SpeedButton83", "SpeedButton84"};
    for (size_t k = 0; k < auswahlknoepfe.size(); ++k) el(auswahlknoepfe[k]).Down = ladefelder.Auswahlknoepfe[k];
  });

  // Set once more outside the phase: if phase 8 breaks off before its own assignment, the flag
  // still ends up as 1.
  Bereit = 1;

  // fensterinitialisieren guards its own phases, and their failures appear as
  // "Initialisierungsfehler". This phase catches what is thrown between them, in which case the
  // remainder of the initialisation is skipped.
  phase("Startfehler ", 10, [&] { fensterinitialisieren(); });

  Rahmensichtbar = 0;
  Zeichnensperre = 0;
  Tastaturklick = 0;

  phase("Startfehler ", 11, [&] {
    Rahmenlinks = Rahmenrechts = Rahmenunten = Rahmenoben = 0;
    Auswahlrahmen = {0, 0, 0, 0};
    Ankerx = -1;
    Ankery = -1;
    Symbolgeladen = 0;
    versionslayout();
    // Places the panel 8 to the right of the button's right edge, so a button at 400 with width 23
    // puts it at 431. This is done after versionslayout, so the finished tool panel layout is the
    // basis.
    el("Parameterpanel").Left = el("Toolbutton137").Left + el("Toolbutton137").Width + 8;
  });
  abgleichen();
}

// The order matters: the project options supply the sheet size, phase 4 centres the sheet with it
// and fits the view, and phase 5 then brings the controls in line with the settings. The font list
// is filled between the two because phase 5 searches it.
void TFenster::fensterinitialisieren() {
  Fuellartmodus = 0;
  Ablagemodus = 0;
  Bemassungrohwert = 0;

  phase("Initialisierungsfehler ", 1, [&] {
    InitFangenButtons();
    InitSichtbarButtons();
  });

  phase("Initialisierungsfehler ", 2, [&] {
    // With the rulers switched off nothing is touched here; phase 5 sets the visibility again for
    // both cases.
    if (Linealanzeige) {
      for (const char* name : {"linealobenpanel", "lineallinkspanel"}) el(name).Visible = Vektorgrafikmenu;
      el("linealobenpanel").Left = 60;
      el("linealobenpanel").Top = 58;
      el("lineallinkspanel").Left = 60;
      el("lineallinkspanel").Top = 85;
    }
    platform::loadResourceCursor(9, "CURSOR_5");
    platform::loadResourceCursor(6, "CURSOR_3");
  });

  core::objektspeicherzuruecksetzen();

  phase("Initialisierungsfehler ", 3, [&] {
    if (linienmusterladen) linienmusterladen();
  });

  Neutexturskalierung = 100;

  // Drawing options.
  bool abbrechen = false;
  try {
    TProjektopt opt;
    // Two kinds of failure are kept apart. A return of false sets abbrechen and leads to the
    // message and beenden() below. An exception is swallowed: the values keep what they held, and
    // the checks after the block replace unusable ones.
    if (projektoptionenlesen(opt)) {
      Blattbreite = opt.Blattbreite;
      Blatthoehe = opt.Blatthoehe;
      druckbereichermitteln();
      Einheitentext = opt.Einheitenname;
      Masseinheit = opt.Einheit;
      Massstab = opt.Massstab;
      Einheitenfaktor = opt.Faktor;
    } else {
      abbrechen = true;
    }
  } catch (...) {
  }
  // Written as !(x > 0) so that NaN is caught too, which x <= 0 would let through; isfinite rules
  // out infinity.
  if (!(Massstab > 0) || !std::isfinite(Massstab)) Massstab = 100;
  if (Blattbreite <= 0) Blattbreite = 297;
  if (Blatthoehe <= 0) Blatthoehe = 210;
  // Factor, unit text and unit number describe the same unit and are therefore replaced together,
  // even if only the factor was unusable.
  if (!(Einheitenfaktor > 0) || !std::isfinite(Einheitenfaktor)) {
    Einheitenfaktor = 0.001;
    Einheitentext = "m";
    Masseinheit = 3;
  }

  // Save options.
  try {
    TSpeicherOptionen so;
    // Handled like the project options: false ends in the message below, while an exception leaves
    // the options assigned so far in place and the others unchanged.
    if (speicheroptionenlesen(so)) {
      Autosaveaktiv = so.Automatischspeichern ? 1 : 0;
      Autosaveintervall = so.Alle;
      Sicherheitskopie = so.Sicherheitskopie ? 1 : 0;
      Autosaveverzeichnis = so.Autosaveverzeichnis ? 1 : 0;
      Autosavepfad = so.Autosavepfad;
      Autosaveloeschen = so.Autosaveloeschen ? 1 : 0;
      const std::string& p = so.Programmende;
      // Only "0" and "2" are recognised; any other text, an empty one included, becomes 1.
      // DXFSplinemodus is read the same way.
      Programmende = (p == "0") ? 0 : (p == "2") ? 2 : 1;
      // Export options of the VAZ writer.
      DXFSplinemodus = so.DXFSplinemodus == "0" ? 0 : so.DXFSplinemodus == "2" ? 2 : 1;
      DXFSchraffur = so.DXFSchraffur ? 1 : 0;
      DXFHilfslinien = so.DXFHilfslinien ? 1 : 0;
      DXFunsichtbar = so.DXFunsichtbar ? 1 : 0;
      Bogen360 = so.Bogen360 ? 1 : 0;
      druckoptionenlesen();
    } else {
      abbrechen = true;
    }
  } catch (...) {
  }
  // The flag collects the outcome of both reads, so the message appears once even if both returned
  // false.
  if (abbrechen) {
    platform::messageBox("Ein interner Fehler ist aufgetreten: INI-Datei-Name nicht gesetzt!", platform::MsgIcon::Error, platform::MsgButtons::OK);
    beenden();
  }

  phase("Initialisierungsfehler ", 4, [&] {
    Zeichnungsbreite = 10000;
    Zeichnungshoehe = 10000;
    graueinstellungenlesen(Graustufenebenen, Graustufenfolien, Graustufenebenendruck, Graustufenfoliendruck);
    // Centres the sheet on the 10000 x 10000 drawing. For 297 x 210 the x value is 5000 - 148.5 =
    // 4851.5; nearbyint in its default mode rounds halves to the even number, so Blattx is 4852,
    // and Blatty is 4895.
    Blattx = int32_t(std::nearbyint(10000.0 / 2 - Blattbreite / 2.0));
    Blatty = int32_t(std::nearbyint(10000.0 / 2 - Blatthoehe / 2.0));
    for (int i = 1; i <= app::Blattmenueanzahl; ++i) {
      core::Steuerelement& m = el("Blattmenue" + std::to_string(i));
      m.Caption.clear();
      m.Visible = false;
    }
    Blattname[1] = "Blatt 1";
    setblatt();
    // The reference point lies 20 units inside the sheet's edges: with the sheet at 4852, 4895 and
    // a size of 297 x 210 it is 4872, 5085. The default point starts out the same.
    Bezugspunktx = Blattx + 20;
    Bezugspunkty = Blatty + Blatthoehe - 20;
    Bezugspunktvorgabex = Bezugspunktx;
    Bezugspunktvorgabey = Bezugspunkty;
    // The two view items exclude each other, and the two sheet commands after them can be used
    // only in the layout view.
    el("Normalansicht1").Checked = Layoutansicht == 0;
    el("Layoutansicht1").Checked = Layoutansicht != 0;
    el("GesamtesBlatt1").Enabled = Layoutansicht != 0;
    el("Bltter1").Enabled = Layoutansicht != 0;
    // The form takes the screen's size: until the window has laid out its
    // drawing area, the view is fitted to that.
    if (ClientWidth() <= 0 || ClientHeight() <= 0) {
      const platform::ScreenMetrics m = platform::screenMetrics();
      zeichenflaechengroesse(m.width, m.height);
    }
    Zoomfaktor = 1.0;
    // Needs the size of the drawing area, which is why the fallback to the screen size stands
    // before it.
    blattzoomen(zoom);
    aktuelleFolie = 1;
    bereichsfunktionen_inaktiv();
    bitmapfunktionen_inaktiv();
  });

  {
    core::Steuerelement& fonts = el("FontlistCL");
    std::vector<std::string> liste;
    // Has its own try so that a failing printer query ends in the built-in list instead of an
    // empty font box; an unset hook takes the same route.
    try {
      if (druckerschriften) liste = druckerschriften();
    } catch (...) {
      liste.clear();
    }
    if (liste.empty()) liste = bildschirmschriften();
    // Compares byte by byte, so names starting with a capital come before those in lower case:
    // "Verdana" stands before "arial".
    std::sort(liste.begin(), liste.end());
    fonts.Items = liste;
  }

  phase("Initialisierungsfehler ", 5, [&] {
    // 1. Font box.
    core::Steuerelement& fonts = el("FontlistCL");
    fonts.Text = fensteroptionsfelder.DefFontName;
    auto it = std::find(fonts.Items.begin(), fonts.Items.end(), fonts.Text);
    // The search is exact, letter case included. A default font missing from the list gives -1,
    // while its name stays in the Text field.
    fonts.ItemIndex = it == fonts.Items.end() ? -1 : int32_t(it - fonts.Items.begin());
    // 2. Text heights.
    core::Steuerelement& hoehen = el("TexthoeheCL");
    hoehen.Items.clear();
    // The heights are kept in ten-thousandths: 35000 stands for 3.5.
    for (int64_t h : Texthoehenwerte) hoehen.Items.push_back(core::zahlallgemein(double(h) / 10000.0));
    hoehen.Text = fensteroptionsfelder.DefTextHeigth;
    // 3. Pen boxes.
    std::vector<std::string> stifte{core::systemtext(60045)};
    for (int n = 1; n <= 24; ++n) stifte.push_back(stiftzeile(n));
    for (const char* name : {"ComboBox9", "ComboBox4", "ComboBox10", "ComboBox12", "ComboBox15", "ComboBox19"}) {
      core::Steuerelement& box = el(name);
      box.Items = stifte;
      box.setItemIndex(Zeichenstift);
    }
    // Must come after the loop, which has just set this box to the drawing pen like the others.
    el("ComboBox15").setItemIndex(Bemassungsstil.Masslinienstift);
    el("ComboBox1").ItemIndex = 0;
    // 4. Colour bar.
    Palettenfarben = properties::standardpalette();
    // 5. Colour swatches.
    el("Primaerfarbe").Color = platform::Color(uint32_t(Zeichenfarbe));
    el("Sekundaerfarbe").Color = platform::Color(uint32_t(Zweitfarbe));
    // 6. Recent files, oldest first. The names are taken out of the list
    // before: each entry shifts the list, and a name read from it while it
    // shifts would be one moved there, not the one read from the file.
    {
      // The destructor resets the flag even if ringspeicher throws. Otherwise the phase would
      // swallow the exception with the flag still set, and changes to the list would no longer be
      // written.
      struct Aufbau {
        Aufbau() { Dateilisteaufbau = true; }
        ~Aufbau() { Dateilisteaufbau = false; }
      } aufbau;
      const std::array<std::string, 6> gelesen{Dateiliste[1], Dateiliste[2], Dateiliste[3],
                                               Dateiliste[4], Dateiliste[5], Dateiliste[6]};
      // Runs from the sixth entry down to the first, since each call moves its name to the top.
      // From A, B, C the calls make C, A, B, then B, C, A, then A, B, C again: the order read is
      // kept.
      for (size_t i = gelesen.size(); i-- > 0;)
        if (!gelesen[i].empty()) ringspeicher(gelesen[i]);
    }
    // 7. Rulers.
    const bool lineale = Linealanzeige != 0 && Vektorgrafikmenu;
    el("linealobenpanel").Visible = lineale;
    el("Lineallinks").Visible = lineale;
    el("lineallinkspanel").Visible = lineale;
    // Follows the setting alone, so the item stays checked even when the rulers are hidden because
    // Vektorgrafikmenu is off.
    el("Lineal1").Checked = Linealanzeige != 0;
    blattzoomen(zoom);
    // 8. Menu checks.
    el("SpeichernbeimBeenden1").Checked = Programmende == 0;
    el("Linien1").Checked = Linienanzeige != 0;
    el("Flchen1").Checked = Flaechenanzeige != 0;
    el("Schraffuren1").Checked = Schraffuranzeige != 0;
    el("Beschriftungen1").Checked = Textanzeige != 0;
    el("Vermaung1").Checked = Bemassungsanzeige != 0;
    el("Bitmaps1").Checked = Bitmapanzeige != 0;
    el("Farbverlufe1").Checked = Verlaufanzeige != 0;
    el("Texturen5").Checked = Texturanzeige != 0;
    el("Nullpunkt1").Checked = Nullpunktanzeige != 0;
    el("Blattrand1").Checked = Blattrandanzeige != 0;
    el("Heftrand").Checked = Heftrandlinks != 0;
    el("StiftbreitenFarben1").Checked = Stiftanzeige != 0;
    el("Hilfslinien2").Checked = Hilfslinienanzeige != 0;
    el("EditierteVermaung1").Checked = Editiertebemassung != 0;
    el("ToolButton34").Down = Editiertebemassung != 0;
    el("Details1").Checked = Symbolanzeige != 0;
    el("ToolButton84").Down = Symbolanzeige != 0;
    // Inverted compared with its neighbours: the item is checked when the placeholder display is
    // off.
    el("Projektdaten1").Checked = Platzhalteranzeige == 0;
    el("Markerpunkte5").Checked = Markerpunktanzeige != 0;
    el("kar1").Checked = Koordinatenanzeige == 1;
    el("polar1").Checked = Koordinatenanzeige == 2;
    // Takes every value other than 1 and 2, so exactly one of the three coordinate items is
    // checked.
    el("Keine1").Checked = Koordinatenanzeige != 1 && Koordinatenanzeige != 2;
    statusmenueabgleichen();
    el("Grenangaben1").Checked = Groessenangaben != 0;
    el("Raster3").Checked = Rasteranzeige != 0;
    el("Fadenkreuz1").Checked = Fadenkreuzan != 0;
    el("Referenzpunkt1").Checked = Klickpunktanzeige != 0;
    // 9. Guide lines.
    el("ComboBox2").ItemIndex = int32_t(Bemassungsstil.Hilfslinienstift) - 1;
    el("hlfarbenpanel").Color = platform::Color(uint32_t(Hilfslinienfarbe));
    // Styles from 5 upwards count as infinite lines: 4 checks RadioButton1, 5 checks RadioButton2.
    const bool unendlich = Hilfslinienstil >= 5;
    el("RadioButton2").Checked = unendlich;
    el("RadioButton1").Checked = !unendlich;
    el("Hilfsliniencheckbox").Checked = Hilfslinienverschiebbar != 0;
    // Every group is read: the option controls the groups fill show it.
    einstellungenzeigen(el);
    // 10. Pointer tool.
    pfeilaktiv();
  });

  render::linienmustercodesvorbelegen();
}

void TFenster::InitFangenButtons() {
  // Starts as all zeros, so a button whose value is not filled in by the read counts as released.
  std::array<uint8_t, 9> knoepfe{};
  fensteroptionenlesen("FangenButtons", knoepfe, int(knoepfe.size()));
  // The snap modes follow their buttons, in the same order.
  uint8_t* modi[9] = {&Fangendpunkte, &Fangmittelpunkte,      &Fangquadrantenpunkte,
                      &Fangschnittlinielinie, &Fangschnittliniekreis, &Fangschnittkreiskreis,
                      &Fangkanten,    &Fangschnittliniepolygon, &Fangschnittpolygonpolygon};
  // The buttons can be used only if snapping is on and at least one of the three scopes is chosen.
  // This affects Enabled alone: the loop sets the button state and the snap mode even while the
  // buttons are locked.
  const bool frei = Fangenaktiv == 1 && (Fangaktivefolie == 1 || Fangsichtbarefolien == 1 || Fangsichtbareebenen == 1);
  // Button number, stored value and snap mode are matched by position. A change to the order or
  // length of FangenButtons needs the same change in modi and knoepfe, both of which have nine
  // entries.
  for (size_t i = 0; i < FangenButtons.size(); ++i) {
    core::Steuerelement& k = el("ToolButton" + std::to_string(FangenButtons[i]));
    k.Down = knoepfe[i] != 0;
    k.Enabled = frei;
    *modi[i] = knoepfe[i] != 0 ? 1 : 0;
  }
}

void TFenster::InitSichtbarButtons() {
  // One array serves both steps: its values set the buttons, and the same values are then passed
  // on for the display switches, so the two cannot drift apart.
  core::Sichtbarknoepfe knoepfe{};
  knoepfelesen("SichtbarButtons", knoepfe, int(knoepfe.size()));
  for (size_t i = 0; i < SichtbarButtons.size(); ++i)
    el("ToolButton" + std::to_string(SichtbarButtons[i])).Down = knoepfe[i] != 0;
  // The display switches follow their buttons.
  core::anzeigeschalternachknoepfen(knoepfe);
}

// Walks the menu's own entries, so a command added there is locked as well. It only disables;
// enabling again is left to others.
void TFenster::bitmapfunktionen_inaktiv() {
  // The commands of the Bitmaps menu that work on the marked bitmap; the
  // import stays. (The commands' own routine joins this one on the hooks and
  // forgets the marked bitmap.)
  for (const Menueeintrag* m : menueeintraege("Bitmap1"))
    if (m->name != "Bitmap2" && m->caption != "-") el(m->name).Enabled = false;
}

void TFenster::versionslayout() {
  el("pfeilpanel").Top = 0;
  el("Ing1panel").Top = 0;
  werkzeugpanelslayout(el);
}

// Moves the name to the top of the six recent files, or inserts it there, and then rebuilds the
// menu items. An empty name or a set ringspeichersperre leaves both the list and the menu
// untouched.
void TFenster::ringspeicher(const std::string& name) {
  if (name.empty() || ringspeichersperre == 1) return;
  // a copy: the name given may be an entry of the list, which moves below
  const std::string datei = name;
  // Ignores letter case, byte by byte. The cast to unsigned char is required because std::tolower
  // is undefined for negative values, which a plain char can have for bytes above 127.
  auto gleich = [&](const std::string& a) {
    if (a.size() != datei.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(datei[i])))
        return false;
    return true;
  };
  // Without a match the last slot is the one given up, so the sixth entry drops out of the list.
  // With a match only the entries above it move.
  size_t bis = 6;
  for (size_t i = 1; i <= 6; ++i)
    if (gleich(Dateiliste[i])) {
      bis = i;
      break;
    }
  // The most recent entry named again stays as it is, letter case included.
  if (bis != 1) {
    // Runs downwards so that each entry is copied before it is overwritten. For A, B, C and the
    // name C, bis is 3: slot 3 gets B, slot 2 gets A, and slot 1 then gets C.
    for (size_t i = bis; i > 1; --i) Dateiliste[i] = Dateiliste[i - 1];
    Dateiliste[1] = datei;
    // kept at once: a program that is killed keeps its recent files
    if (!Dateilisteaufbau) dateilisteschreiben(std::span<const std::string>(Dateiliste.data() + 1, 6), 6);
  }
  // The items Datei11 .. Datei61 of the File menu "Datei1".
  for (size_t i = 1; i <= 6; ++i) {
    // The slot number stands between "Datei" and a fixed 1, so slot 2 belongs to Datei21. The "&"
    // before the digit in the caption makes that digit the item's access key.
    core::Steuerelement& m = el("Datei" + std::to_string(i) + "1");
    m.Caption = Dateiliste[i].empty() ? std::string() : "&" + std::to_string(i) + " " + Dateiliste[i];
    m.Visible = !Dateiliste[i].empty();
  }
  // Slot 1 is filled whenever this point is reached, because empty names return at the top, so
  // both items become visible.
  el("N2").Visible = el("N14").Visible = !Dateiliste[1].empty();
}

// The sheet logic is in layers; this member and the two after it only pass the call on, so changes
// to the behaviour belong there.
void TFenster::setblatt() { layers::setblatt(); }

void TFenster::getblatt() { layers::getblatt(); }

void TFenster::blattaktivierenClick(int32_t blatt) { layers::blattaktivierenClick(blatt); }

}  // namespace kv::app
