#pragma once
// The main window's logic, `TFenster`: start-up, life cycle, timers, the
// drawing area's mouse and key input, function start and command states,
// repaint and the core commands. It holds the window's controls as plain
// state (core/steuerelemente.h) and draws on platform canvases only, so all of
// it runs and is tested without a window. The Qt main window
// (app/hauptfenster_form.h) shows the controls, feeds the events in and
// installs the hooks of `Fensteransicht`.
//
// The handlers keep the names the main window's events have always had
// (FormCreate, ZeichenflaecheMouseDown, Timer6Timer ...). Their bodies live
// in the files app/fenster_*.cpp, one per area.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/auswahlrahmen.h"
#include "app/lineal.h"
#include "app/mausrad.h"
#include "core/steuerelemente.h"
#include "app/zoom.h"
#include "platform/bildschirm.h"
#include "platform/cursor.h"
#include "platform/image.h"
#include "platform/rastercanvas.h"

namespace kv::app {

// Mouse buttons and the shift set of mouse and key events.
enum class Maustaste : uint8_t { mbLeft, mbRight, mbMiddle, mbAndere };
using Shiftzustand = uint8_t;
constexpr Shiftzustand ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64;

// What the logic needs of the real window. Every hook may be empty; the
// fields of TFenster named in the comments stand in for it then (tests set
// those fields).
struct Fensteransicht {
  // Close(): the window's close as if the user closed it.
  std::function<void()> schliessen;
  // Application.Terminate: the message loop ends after the running handler.
  std::function<void()> beenden;
  // Left, Top, Width, Height, Maximiert of TFenster applied to the window.
  std::function<void()> geometrieanwenden;
  // The window's maximised size (the work area); default: the screen's work area.
  std::function<platform::ScreenRect()> arbeitsbereich;
  // Pops up the named context menu ("Kontextmenu", "Kontextmenu2") at a
  // screen position and returns when it closed.
  std::function<void(const std::string& menue, int32_t x, int32_t y)> kontextmenu;
  // Cursor of the drawing area.
  std::function<void(platform::CursorId)> zeichenflaechencursor;
  // Keyboard focus to a control by name ("dummy", "ComboBox6", "FontlistCL").
  std::function<void(const std::string& name)> fokus;
  // Name of the control with the keyboard focus (default: Fokus).
  std::function<std::string()> fokusname;
  // The application is active / the main window is the active form
  // (defaults: Anwendungaktiv, Aktivesformular).
  std::function<bool()> anwendungaktiv;
  std::function<bool()> istaktivesformular;
  // The drawing area's client origin in screen pixels (default 0, 0).
  std::function<std::array<int32_t, 2>()> zeichenflaechenursprung;
  // The controls changed: mirror them into the widgets now.
  std::function<void()> abgleichen;
  // The drawing area's picture changed outside a paint event.
  std::function<void()> zeichenflaechezeigen;
  // The form's own cursor (help or hourglass), crDefault when none.
  std::function<platform::CursorId()> formularcursor;
  // Enabled: the whole window takes input (false while a scanner's dialog is up).
  std::function<void(bool frei)> freigeben;
};

class TFenster {
 public:
  TFenster();
  ~TFenster();
  TFenster(const TFenster&) = delete;
  TFenster& operator=(const TFenster&) = delete;

  // ---- controls, timers, drawing surfaces -------------------------------
  core::Steuerelemente el;
  core::Zeitgeber Timer1{500, true}, Timer2{1000, true}, Timer3{1000, true}, Timer5{25, false}, Timer6{100, true},
      Timer7{50, false}, Timer8{100, true}, Debugtimer{50, false}, repainttimer{1, false}, pantimer{10, false},
      cursortimer{10, true};
  // All timers with their names, for the Qt window.
  std::vector<std::pair<std::string, core::Zeitgeber*>> zeitgeber();

  // Off-screen bitmaps (24 bits): the back buffer of the drawing area and
  // the picture the overview and the exports render into.
  platform::Image Zeichenpufferbild, Zweitpufferbild;
  std::unique_ptr<platform::RasterCanvas> Zeichenpuffer, Zweitpuffer;
  // Size of the picture last drawn into Zeichenpuffer.
  int32_t Pufferbildbreite = 0, Pufferbildhoehe = 0;
  // Entries drawn or taken off into the back buffer alone (a tool's change,
  // an import) leave this area of it to be drawn afresh and shown: the next
  // turn of repainttimer draws every object there and brings it to the screen.
  platform::Rect Pufferaenderung{0, 0, 0, 0};
  void pufferaenderungzeigen();
  // What the marks covered when the area was last drawn with "Optimierter
  // Bildaufbau" (the marked entries, the selection frame and the point
  // markers), in world units: left, bottom, right, top; left > right when
  // nothing was marked. A frame repaint draws that place afresh too, so that
  // a change of the marked objects leaves nothing of their old place.
  // Nothing before the first repaint; unknown after a repaint without the
  // option (the next frame repaint then draws the whole area).
  std::array<double, 4> Markierungzuletzt{1, 1, 0, 0};
  bool Markierungzuletztbekannt = true;

  // The drawing area on the screen. Without a window it is an image of our own.
  platform::Canvas& zeichenflaeche();
  int32_t ClientWidth() const { return zoom.Breite; }
  int32_t ClientHeight() const { return zoom.Hoehe; }
  // The window's drawing area (its canvas and client size); null canvas: our own image.
  void zeichenflaecheanbinden(platform::Canvas* canvas, int32_t breite, int32_t hoehe);
  // Client size changed (the window was resized).
  void zeichenflaechengroesse(int32_t breite, int32_t hoehe);

  Zoomzustand zoom;         // view, scroll bars
  Zeichenbereich bereich;   // overlays (selection frame, cursor cross)
  Lineale lineale;          // the ruler paint boxes
  Mausradzustand mausrad;   // wheel
  Fensteransicht ansicht;   // hooks into the real window

  // ---- fields of the window ----------------------------------------------
  std::string Caption;
  int32_t Left = 0, Top = 0, Width = 800, Height = 600;
  bool Maximiert = false;
  bool Visible = false;
  int32_t Fonthoehe = 0;
  bool Vektorgrafikmenu = true;  // the window shows its main menu
  int32_t Aktivierungszaehler = 0;
  uint8_t Vorlagemodus = 0;
  // Deactivation saved the enabled states of Timer1, Timer2, Timer5.
  bool Zeitgebergesichert = false;
  std::array<bool, 3> Zeitgeberstaende{};
  // FormCreate began its phase of temporary files and window placement.
  bool Platzierungbegonnen = false;
  // Stand-ins for the window's answers without a window.
  std::string Fokus = "dummy";
  bool Anwendungaktiv = true;
  bool Aktivesformular = true;
  // Application.Terminate was called.
  bool Beendet = false;
  // A change of the settings file that waits for the close (the About box's
  // restore and reset on their way to the restart): run once the close
  // question has let the program go, in place of writing the settings;
  // true when it changed the file. A close that is refused never runs it.
  std::function<bool()> Konfigurationswechsel;
  // Textures of the texture folder shown in the fill panel and the drawing's textures.
  std::vector<std::unique_ptr<platform::Image>> Texturbilder, Zeichnungstexturen;

  // ---- start-up --------------------------------------------------------
  void FormCreate();
  void fensterinitialisieren();
  void InitFangenButtons();
  void InitSichtbarButtons();
  void bitmapfunktionen_inaktiv();
  void versionslayout();
  void ringspeicher(const std::string& datei);  // enters a file into the recent-files menu
  void setblatt();                              // stores the active sheet's name and size
  void getblatt();                              // loads the active sheet's frame from its record
  void blattaktivierenClick(int32_t blatt);     // a sheet menu item (1..250)

  // ---- life cycle ------------------------------------------------------
  void FormShow();
  void FormActivate();
  void FormDeactivate();
  void AppDeactivate();
  void ApplicationActivate();
  void FormCloseQuery(bool& CanClose);
  void Aufraeumen();
  void FormClose();
  void FormDestroy();
  // Close(): the close question, then on yes the close (also without a window).
  void Close();

  // ---- timers and input-state routines ---------------------------------
  void cursorclip(uint8_t wert);
  void toolboxcursor();
  void pfeilaktiv();
  void funktionaus();
  void setdummyfocus();
  void autosave();
  void ZeichenflaechePaint();
  void Timer1Timer();
  void Timer2Timer();
  void Timer3Timer();
  void Timer5Timer();
  void Timer6Timer();
  // The command states are brought up to date 100 ms later (after a click,
  // a key, a command, a change of the clipboard).
  void befehlsstatusanfordern();
  // The undo and redo counters of the tool bar, as the steps stand now.
  void undozaehlerschreiben();
  // "Einfügen", the context menu's "Einfügen" and the paste button enabled
  // by what the clipboard holds now (a copy or cut calls it at once, so a
  // Strg+V right after finds the entry enabled).
  void einfuegenabgleichen();
  void Timer7Timer();
  void Timer8Timer();
  void DebugtimerTimer();
  void repainttimerTimer();
  void pantimerTimer();
  void cursortimerTimer();

  // ---- drawing-area input ----------------------------------------------
  void ZeichenflaecheMouseDown(Maustaste Button, Shiftzustand Shift, int32_t X, int32_t Y);
  void ZeichenflaecheMouseMove(Shiftzustand Shift, int32_t X, int32_t Y);
  void ZeichenflaecheMouseUp(Maustaste Button, Shiftzustand Shift, int32_t X, int32_t Y);
  void FormMouseMove();
  void clr();

  // ---- keys (virtual-key codes, platform::vk) ----------------------------
  void FormKeyDown(int32_t& Key, Shiftzustand Shift);
  void FormKeyPress(char32_t& Key);
  void FormKeyUp(int32_t& Key, Shiftzustand Shift);

  // ---- function start and command states --------------------------------
  void startparameter();
  void bereichsfunktionen_aktiv();
  void bereichsfunktionen_inaktiv();
  void einzelelementfunktionen_aktiv();
  void einzelelementfunktionen_inaktiv();

  // ---- repaint ----------------------------------------------------------
  void Figurzeichnen();
  void objektzeichnen(int32_t index, uint8_t kreuz);

  // ---- core commands ----------------------------------------------------
  void Neu1Click();
  void ffnen1Click();
  // The recent-file items Datei11 .. Datei61: open entry `eintrag` (1..6) of Dateiliste.
  void DateilisteClick(int32_t eintrag);
  void Sichernunter1Click();
  void DruckerInstallation1Click();
  // `sender` is the menu item's name ("Drucken1", "Angepastdrucken1").
  void Drucken1Click(const std::string& sender);
  void Beenden1Click();
  void Schlieen1Click();
  void Farben1Click();
  void Zeichenstifte1Click();
  void EigeneLinienstile1Click();
  void SpeedButton92Click();
  void Alles1Click();
  void MarkiertenBereich1Click();
  void Nachvornebringen1Click();
  void Nachhintenbringen1Click();
  void Bildneuaufbauen1Click();
  void koordinaten();
  void Vollbild();
  void rasterzeichnen();
  void rahmenzeichnen();
  void rahmenloeschen();
  void marker(double x, double y);

  // ---- state routines of the window's support unit -----------------------
  void ebenenlistefuellen();
  void unterebenenlistefuellen();
  void zeichenflaecheeinblenden();
  void nullpunktzeichnen();
  void kontextmenuanpassen();
  void symbolziehenstarten();
  void druckbereichermitteln();
  void blattmenuezuruecksetzen();
  // Scrolling: the picture moved by a block copy; whether a scroll must
  // draw the whole area instead.
  void bildverschieben(int32_t dx, int32_t dy);
  bool rollenganzneu();
  void zeichnunginbildzeichnen();

  // ---- small helpers over the hooks -----------------------------------------
  bool dummyhatfokus() const;
  std::string fokusname() const;
  void fokussieren(const std::string& name);
  bool anwendungaktiv() const;
  bool istaktivesformular() const;
  std::array<int32_t, 2> zeichenflaechenursprung() const;
  void beenden();        // Application.Terminate
  void abgleichen();     // mirror the controls now

 private:
  platform::Image bildschirmbild_;  // the drawing area without a window
  std::unique_ptr<platform::RasterCanvas> bildschirmcanvas_;
  platform::Canvas* zeichenflaechencanvas_ = nullptr;
  void bereichverbinden();
};

// The program's main window (null before it is created).
inline TFenster* Fenster = nullptr;

// The count of the entries drawn at the last repaint, followed through the
// store's renumberings from the first window on; a new window starts
// without it (app/fenster_neuzeichnen.cpp).
void eintraegegezeichnetfolgen();

}  // namespace kv::app
