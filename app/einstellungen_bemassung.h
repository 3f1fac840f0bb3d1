#pragma once
// Settings groups of the dimension style ("Vermassung"), the default text
// settings ("Texteinstellungen"), the main-window options kept in several
// small sections, and the down states of the snap buttons ("FangenButtons")
// and the visibility buttons ("SichtbarButtons").
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/global/texte.h"  // Editorzoom, Textfarbe1, Textfarbe2
#include "core/global/messen.h"  // Vortextaktiv, Nachtextaktiv

namespace kv::app {

// Dimension style.
struct TVermassOpt {
  uint8_t Architektengerecht = 4;  // "&architektengerechte Darstellung"
  uint8_t Masstextautomatisch = 0;  // "&Maßtext automatisch positionieren"
  float Masslinienueberstand = 1.5f;  // mm
  uint8_t Masslinienstift = 3;
  uint8_t Hilfslinienstift = 3;  // pen of the extension lines
  uint8_t Masslinienstil = 1;
  float Hilfslinienlaenge = 2.5f;  // extension line length, mm
  float Hilfslinienueberstand = 2.5f;  // extension line overhang, mm
  float Begrenzungsgroesse = 1.414f;  // terminator size
  uint8_t Begrenzungsstift = 3;  // terminator pen
  double Symbollaenge = 20;
  float Texthoehe = 3.5f;
  float tth = 2.5f;  // text height "tth"
  std::string Font = "Arial";
  int32_t EditFarbe = 16711871;  // colour of edited dimensions (RGB)
  bool EditDrucken = false;  // print edited dimensions in that colour
  bool Texthoeheabhaengig = false;  // text height follows the scale
  double Masslinienabstand = 10;  // dimension line spacing
  uint8_t mtp = 0;
  uint8_t flags = 0;  // eight switches, bits 0..7
  uint8_t tol = 0;  // three tolerance switches, bits 0..2
  std::string tol1, tol2;  // tolerance texts
  double mlabstand = 10;  // line spacing
  uint8_t ende = 0;
  double kotengroesse = 4;  // size of level marks
};

// Main-window controls and settings held as texts in the main window that
// these groups fill and write; the main window shows them.
struct Fensteroptionsfelder {
  // Default text settings, converted by the text tools when they use them.
  std::string DefFontName = "Arial";
  std::string DefTextHeigth = "3,5";
  std::string Zeilenbreite = "150";  // mm ("Zeilenbreite:" of the text editor)
  std::string Zeilenabstand = "100";  // percent ("Zeilenabstand:")
  std::string Absatzformat = "4";
  bool CheckBox17 = false;  // "Umfang angeben"
  bool CheckBox26 = false;  // "Mit Putzabzug "
  double FSpinEdit21 = 2;  // plaster thickness in cm ("Putzstärke in cm")
  bool CheckBox18 = true;  // "Gruppen mit Namen"
  // "Zoomen über Mausrad": 0 "aus", 1 "sehr fein", 2 "fein", 3 "normal",
  // 4 "stark", 5 "sehr stark".
  int32_t mauszoom = 3;
  // The symbol catalogue panel (Detailpanel) with its menu item and timer.
  bool Detailpanel = false;  // visible
  int32_t Detailpanelbreite = 0;
  bool Symbolmanager1 = false;  // menu item checked
  bool Detailtimer = false;  // the panel's timer runs
  // Refills the catalogue (installed by the main window).
  std::function<void()> katalogfuellen;
  // Builds the catalogue panel into the main window, hidden until its
  // command shows it (installed by the catalogue's commands).
  std::function<void()> katalogaufbauen;
  // The main window's catalogue command; when not installed,
  // symbolkatalogumschalten does its work on these fields.
  std::function<void()> Symbolmanager1Click;
};
inline Fensteroptionsfelder fensteroptionsfelder;

// The catalogue command on the fields above: a hidden panel becomes visible,
// 113 pixels wide, its menu item checked and its timer on, and the catalogue
// is refilled when a symbol folder is set; a visible one is hidden, its menu
// item unchecked and its timer off.
void symbolkatalogumschalten(Fensteroptionsfelder& felder);

// The buttons of the two rows, by their number ("ToolButton" + number), in
// the order of the row's keys "Button0", "Button1", ...
inline constexpr std::array<int, 9> FangenButtons = {24, 25, 26, 44, 45, 46, 47, 194, 195};
inline constexpr std::array<int, 15> SichtbarButtons = {10, 11, 12, 14, 15, 16, 17, 18,
                                                        19, 152, 178, 84, 34, 73, 209};

bool vermassungsoptionenlesen(TVermassOpt& opt);
// Writes the dimension style ("Fensterhoehe" and "Putz" are written by
// fensteroptionenschreiben).
bool vermassungsoptionenschreiben(const TVermassOpt& opt);

// Reads a button row (`knoepfe` receives the down states of the row's
// buttons, "Button0" into knoepfe[0]; default up), then the main-window
// options. Called for "FangenButtons".
bool fensteroptionenlesen(const std::string& abschnitt, std::span<uint8_t> knoepfe, int anzahl);
// Writes a button row, then the main-window options.
bool fensteroptionenschreiben(const std::string& abschnitt, std::span<const uint8_t> knoepfe, int anzahl);
// Reads a button row with default down. Called for "SichtbarButtons" (which
// stifteinstellungenschreiben writes).
bool knoepfelesen(const std::string& abschnitt, std::span<uint8_t> knoepfe, int anzahl);

}  // namespace kv::app

namespace kv::global {

inline uint8_t AuchbeimMessen{};  // the dimension settings also apply to measuring
inline double Fensterhoehe{};  // window height used by height dimensions
inline int16_t Messtexthoehe{};  // text height of measurements
inline uint8_t& Vortextschalter = Vortextaktiv;  // Vortext and Nachtext are put around the number
inline uint8_t& Nachtextschalter = Nachtextaktiv;
// The dimension style last read from the settings; its values without a
// variable of their own are taken from here.
inline app::TVermassOpt Bemassungsstil{};

}  // namespace kv::global
