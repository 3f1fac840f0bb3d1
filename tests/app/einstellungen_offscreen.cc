// The settings as the real main window takes them at its start, on the
// offscreen platform, in a home of its own:
// - "leer": no settings file; every key the start-up reads gives its default
//   where the program keeps it (a variable or a control of the window), the
//   dimension-style dialog shows the style's defaults, and a dimension drawn
//   with "Strecken messen" carries them and shows extension lines and
//   arrowheads; what the user then sets in the option controls is what the
//   exit writes;
// - "datei": a settings file with another value for every key; each of them
//   is found there, in the dialog and in the dimension drawn;
// - "utf8", "utf8bom", "cp1252": the same file as an editor saves it, UTF-8
//   with LF, UTF-8 with a byte order mark and CR LF, Windows-1252 with LF,
//   the recent file and the drawings folder in a folder named with "Łódź"
//   (without "Ł" in Windows-1252), "€", "½" and umlauts: every key is found;
// - "gemischt8", "gemischt1252": UTF-8 with one key line and one comment in
//   Windows-1252, and Windows-1252 with one key line and one comment in
//   UTF-8, as another editor adds them; "utf16le", "utf16be": UTF-16 with its
//   byte order mark: every key is found, and the exit writes back the user's
//   values, not defaults beside them, in the file's form;
// - "marke1252le", "marke1252be": Windows-1252 whose first line begins with
//   "ÿþ" or "þÿ", the bytes of a UTF-16 mark (the second of an odd length):
//   read as Windows-1252, every key found, and written back so;
// - "utf16ohne": UTF-16 without a byte order mark, read the same and written
//   back without the mark; in every file an editor saved, a line whose value
//   the exit kept keeps its bytes ("Vortext=Ø½" in Windows-1252, bytes D8 BD
//   that read as UTF-8 too, stays so);
// - "utf32", "utf32ohne": UTF-32 with and without its mark: one message at
//   the start, the defaults, and the file as it was after the exit, options
//   changed or not;
// - "grenzen": values beyond what each setting may take give sound ones; the
//   start removes what a write killed during an exit left beside the file,
//   and leaves a user's file of a name older versions gave theirs;
// - "rueckkehr": a drawing opened through "Zeichnung öffnen..." from such a
//   folder, the program left through its window; after a second start (each
//   run a process of its own) the recent file and the folder the open dialog
//   begins in are that drawing's, also after the second exit.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "app/echteanwendung.h"
#include "app/echtesfenster.h"
#include "app/einstellungen_bemassung.h"
#include "app/einstellungen_ordner.h"
#include "app/einstellungen_stifte.h"
#include "app/einstellungen_werkzeuge.h"
#include "app/einstellungen_zeichnung.h"
#include "app/einstellungenladen.h"
#include "app/einstellungsdatei.h"
#include "app/fenster.h"
#include "app/hauptfenster_form.h"
#include "app/programmlauf.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/undo.h"
#include "platform/codepage.h"
#include "platform/inifile.h"
#include "dateiwahl.h"
#include "fehlerzaehler.h"

namespace {

using namespace kv;
using namespace kv::global;
using test::abarbeiten;
using test::bald;
using test::fehler;
using test::pruefen;

std::string zahl(double w) {
  char t[64];
  std::snprintf(t, sizeof t, "%.10g", w);
  return t;
}

// A float setting as its seven digits give it.
std::string kurzzahl(float w) {
  char t[64];
  std::snprintf(t, sizeof t, "%.7g", double(w));
  return t;
}

const core::Steuerelement* element(const char* name) { return app::Fenster->el.finden(name); }
std::string haken(const char* name) {
  const core::Steuerelement* e = element(name);
  return e ? zahl(e->Checked) : "fehlt";
}
std::string unten(const char* name) {
  const core::Steuerelement* e = element(name);
  return e ? zahl(e->Down) : "fehlt";
}
// A number field's value, whichever decimal sign its text has.
std::string feld(const char* name) {
  const core::Steuerelement* e = element(name);
  if (!e) return "fehlt";
  std::string t = e->Text;
  for (char& c : t)
    if (c == ',') c = '.';
  try {
    return zahl(std::stod(t));
  } catch (...) {
    return "\"" + e->Text + "\"";
  }
}

// A key of the settings file: the text written in "datei", and what must be
// found where the program keeps it without a file and with that text.
struct Schluessel {
  std::string abschnitt, name, wert;
  std::string vorgabe, erwartet;
  std::function<std::string()> ort;
};

std::vector<Schluessel> tabelle(const std::string& ordner, const std::string& zeichnung,
                                const std::string& zeichnungsordner) {
  auto n = [](double w) { return zahl(w); };
  auto f = [](auto& v) {
    return [&v] {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, float>)
        return kurzzahl(v);
      else
        return zahl(double(v));
    };
  };
  auto t = [](const std::string& v) { return [&v] { return v; }; };
  auto bits = [](std::vector<const uint8_t*> schalter) {
    return [schalter] {
      int w = 0;
      for (size_t i = 0; i < schalter.size(); ++i) w |= (*schalter[i] != 0) << i;
      return zahl(w);
    };
  };
  auto liste6 = [](auto& a) {
    return [&a] {
      std::string s;
      for (size_t i = 1; i <= 6; ++i) s += zahl(double(a[i])) + ";";
      return s;
    };
  };
  const std::string V = "Vermassung";
  const std::string aktuell = std::filesystem::current_path().string();
  std::vector<Schluessel> z = {
      // The dimension style: the style of new dimensions and of the dialog.
      {V, "&architektengerechte Darstellung", "2", "4", "2", f(Nachkommastellen)},
      {V, "&Maßtext automatisch positionieren", "1", "0", "1", f(Bemassungsstil.Masstextautomatisch)},
      {V, "MaßlinienÜberstand:", "2.25", "1.5", "2.25", f(Masslinienueberstand)},
      {V, "MaßlinienStift:", "5", "3", "5", f(Masslinienstift)},
      {V, "MaßlinienHilfslinienstift", "6", "3", "6", f(Hilfslinienstift)},
      {V, "Masslinienstil", "2", "1", "2", f(Masslinienstil)},
      {V, "MaßhilfslinienLänge:", "3.5", "2.5", "3.5", f(Masshilfslinienlaenge)},
      {V, "MaßhilfslinienÜberstand:", "1,75", "2.5", "1.75", f(Masshilfslinienueberstand)},
      {V, "MaßlinienbegrenzungenGröße:", "2", "1.414", "2", f(Begrenzungsgroesse)},
      {V, "MaßlinienbegrenzungenStift:", "7", "3", "7", f(Begrenzungsstift)},
      {V, "Symbollänge:", "12", "20", "12", f(Winkelsymbolgroesse)},
      {V, "Font:", "Courier New", "Arial", "Courier New", t(Massschriftart)},
      {V, "Texthöhe:", "5", "3.5", "5", f(Masstexthoehe)},
      {V, "tth", "1.8", "2.5", "1.8", f(Toleranztexthoehe)},
      {V, "EditFarbe", "255", "16711871", "255", f(Editfarbe)},
      {V, "EditDrucken", "1", "0", "1", f(Editfarbedrucken)},
      {V, "mastexthoeheabhaengig", "1", "0", "1", f(Texthoehenmassstabsabhaengig)},
      {V, "AuchbeimMessen", "1", "0", "1", f(AuchbeimMessen)},
      {V, "Masslinienabstand", "7.5", "10", "7.5", f(Mehrfachmassabstand)},
      {V, "mtp", "2", "0", "2", f(Bemassungsstil.mtp)},
      // the dialog's switches; the drawing's copies in the next row (the
      // filled terminators of the second set are fixed off at the start)
      {V, "flags", "255", "0", "255",
       bits({&Einheitanzeigen1, &Dezimalanzeige1, &ZeichenR1, &ZeichenD1, &ZeichenDurchmesser1, &Gradzeichen1,
             &ZeichenM1, &Pfeilgefuellt1})},
      {V, "flags", "255", "0", "127",
       bits({&Einheitanzeigen, &Dezimalanzeige, &ZeichenR, &ZeichenD, &ZeichenDurchmesser, &Gradzeichen, &ZeichenM,
             &Pfeilgefuellt})},
      {V, "tol", "7", "0", "7", bits({&Toleranzplusminus1, &Toleranznichthoch1, &Zeichentilde1})},
      {V, "tol", "7", "0", "7", bits({&Toleranzplusminus, &Toleranznichthoch, &Zeichentilde})},
      {V, "ende", "1", "0", "1", f(Bemassungsstil.ende)},
      {V, "tol1", "+0,1", "", "+0,1", t(Vorgabetoleranzoben)},
      {V, "tol2", "-0,2", "", "-0,2", t(Vorgabetoleranzunten)},
      {V, "mlabstand", "12", "10", "12", f(Bemassungsstil.mlabstand)},
      {V, "kotengroesse", "6", "4", "6", f(Kotensymbolgroesse)},
      {V, "Fensterhoehe", "1250", "1000", "1250", f(Fensterhoehe)},
      {V, "messtexthoehe", "20", "16", "20", f(Messtexthoehe)},
      {V, "Vortextflag", "1", "0", "1", f(Vortextaktiv)},
      {V, "Nachtextflag", "1", "0", "1", f(Nachtextaktiv)},
      // in Windows-1252 the bytes D8 BD, which are UTF-8 too (Arabic)
      {V, "Vortext", "Ø½", "", "Ø½", t(Vortext)},
      {V, "Nachtext", "m", "", "m", t(Nachtext)},
      // read twice at the start; the main-window options have the last word
      {V, "Putz", "3.5", "2", "3.5", [] { return feld("FSpinEdit21"); }},
      {V, "Umfang", "1", "0", "1", [] { return haken("CheckBox17"); }},
      {V, "Putzan", "1", "0", "1", [] { return haken("CheckBox26"); }},

      // Pens of the tools, their styles and switches.
      {"Stiftbreiten", "Normbreite", "0", "1", "0", f(Normstiftbreiten)},
      {"Stifte", "Zeichenstift", "4", "3", "4", f(Zeichenstift)},
      {"Stifte", "Wandstift", "5", "3", "5", f(Wandstift)},
      {"Stifte", "Tuerstift", "6", "3", "6", f(Tuerstift)},
      {"Stifte", "Fensterstift", "7", "3", "7", f(Fensterstift)},
      {"Stifte", "Freihandstift", "8", "5", "8", f(Freihandstift)},
      {"Stifte", "Freihandglaetten", "1", "0", "1", [] { return haken("CheckBox32"); }},
      {"Stifte", "Freihandglaetten", "1", "0", "1", [] { return haken("CheckBox33"); }},
      {"Stifte", "Nischenstift", "9", "3", "9", f(Nischenstift)},
      {"Stifte", "Daemmungstift", "10", "3", "10", f(Daemmungstift)},
      {"Daemmung", "Faktor", "1.5", "1", "1.5", f(Daemmungsfaktor)},
      {"Daemmung", "Faktor", "1.5", "1", "1.5", [] { return feld("ComboBox22"); }},
      {"Stifte", "Nischenstil", "2", "1", "2", f(Nischenstil)},
      {"Stifte", "Wandstil", "3", "1", "3", f(Wandstil)},
      {"Stifte", "Brüstungsstift", "11", "3", "11", f(Bruestungsstift)},
      {"Stifte", "Türbogenstift", "12", "0", "12", f(Tuerbogenstift)},
      {"Stifte", "Hinweisstift", "13", "3", "13", f(Hinweisstift)},
      {"Stifte", "Hinweispfeil", "2", "4", "2", f(Hinweispfeil)},
      {"Stifte", "Tuerstil", "5", "1", "5", f(Tuerstil)},
      {"Stifte", "Fensterstil", "6", "1", "6", f(Fensterstil)},
      {"Stifte", "Hintergrundfarbe", "255", "16776960", "255", f(Hintergrundfarbe)},
      {"Stifte", "Hintergrund", "1", "0", "1", f(Hintergrundschalter)},
      {"Kreise", "Mittelpunkte", "2", "0", "2", f(Mittelpunktmarkierung)},
      {"Rand", "sichtbar", "1", "0", "1", f(Objektraender)},
      {"Importdialog", "sichtbar", "0", "1", "0", f(Importdialogzeigen)},
      {"Marker", "Groesse", "1", "0", "1", [] { return element("TrackBar7") ? zahl(element("TrackBar7")->Position) : "fehlt"; }},
      {"Marker", "Groesse", "1", "Größe der Marker 100%", "Größe der Marker 150%",
       [] { return element("TrackBar7") ? element("TrackBar7")->Hint : "fehlt"; }},
      {"Hilfsmarker", "Groesse", "-1", "Größe der Hilfsmarker 100%", "Größe der Hilfsmarker 75%",
       [] { return element("TrackBar8") ? element("TrackBar8")->Hint : "fehlt"; }},
      {"Marker", "Typ", "33", "31", "33",
       [] { return element("ToolButton37") ? zahl(element("ToolButton37")->ImageIndex) : "fehlt"; }},
      {"Hilfsmarker", "Groesse", "-1", "0", "-1",
       [] { return element("TrackBar8") ? zahl(element("TrackBar8")->Position) : "fehlt"; }},
      {"Hilfsmarker", "Typ", "15", "13", "15",
       [] { return element("ToolButton67") ? zahl(element("ToolButton67")->ImageIndex) : "fehlt"; }},
      {"Ansicht", "fest", "1", "0", "1", [] { return unten("SpeedButton95"); }},

      // Drawing aids.
      {"Zeichenhilfen", "Koordinaten in", "2", "1", "2", f(Koordinatenanzeige)},
      {"Zeichenhilfen", "Größenangaben", "0", "1", "0", f(Groessenangaben)},
      {"Zeichenhilfen", "Fadenkreuz", "0", "1", "0", f(Fadenkreuzan)},
      {"Zeichenhilfen", "Refpoint", "0", "1", "0", f(Klickpunktanzeige)},
      {"Zeichenhilfen", "Nullpunkt sichtbar", "0", "1", "0", f(Nullpunktanzeige)},
      {"Zeichenhilfen", "Blattrand", "0", "1", "0", f(Blattrandanzeige)},
      {"Zeichenhilfen", "Heftrandlinks", "1", "0", "1", f(Heftrandlinks)},
      {"Zeichenhilfen", "Layoutmodus", "0", "1", "0", f(Layoutansicht)},
      {"Zeichenhilfen", "Rasterabstand", "25", "10", "25", f(Rasterabstandx)},
      {"Zeichenhilfen", "YRasterabstand", "20", "10", "20", f(Rasterabstandy)},
      {"Zeichenhilfen", "RasterMasstabsabhaengig", "1", "0", "1", [] { return zahl(Rasterfest == 0); }},
      {"Zeichenhilfen", "WinkelRaster", "1", "0", "1", f(Winkelrasteraktiv)},
      {"Zeichenhilfen", "WinkelRaster", "1", "0", "1", [] { return unten("ToolButton185"); }},
      {"Zeichenhilfen", "Schrittweite", "30", "15", "30", f(Winkelrasterschritt)},
      {"Zeichenhilfen", "ImmerBenutzen", "1", "0", "1", f(Winkelrasterimmer)},
      {"Zeichenhilfen", "Orthogonal", "1", "0", "1", f(Winkelrasterorthogonal)},
      {"Zeichenhilfen", "LaengenRaster", "1", "0", "1", f(Laengenraster)},
      {"Zeichenhilfen", "Fangaktiv", "0", "1", "0", f(Fangenaktiv)},
      {"Zeichenhilfen", "Fangradius", "12", "5", "12", f(Fangradius)},
      {"Zeichenhilfen", "Fangen_afap", "0", "1", "0", f(Fangaktivefolie)},
      {"Zeichenhilfen", "Fangen_sfap", "0", "1", "0", f(Fangsichtbarefolien)},
      {"Zeichenhilfen", "Fangen_sfsp", "0", "1", "0", f(Fangsichtbareebenen)},
      {"Zeichenhilfen", "a1", "0", "1", "0", f(Auswahlaktivefolie)},
      {"Zeichenhilfen", "a1", "0", "1", "0", [] { return unten("SpeedButton82"); }},
      {"Zeichenhilfen", "a2", "0", "1", "0", f(Auswahlsichtbarefolien)},
      {"Zeichenhilfen", "a2", "0", "1", "0", [] { return unten("SpeedButton83"); }},
      {"Zeichenhilfen", "a3", "1", "0", "1", f(Auswahlsichtbareebenen)},
      {"Zeichenhilfen", "a3", "1", "0", "1", [] { return unten("SpeedButton84"); }},
      {"Zeichenhilfen", "a4", "0", "1", "0", f(Ebeneaktivierenbeiklick)},
      {"Zeichenhilfen", "a5", "1", "0", "1", f(Auswahlbereichausnahme)},
      {"Zeichenhilfen", "a6", "1", "0", "1", f(Rahmenohnehilfsgeraden)},
      {"Zeichenhilfen", "EditierteVermassung", "0", "1", "0", f(Editiertebemassung)},
      {"Zeichenhilfen", "Gruppen", "0", "1", "0", f(Symbolanzeige)},
      {"Zeichenhilfen", "Projektdaten", "1", "0", "1", f(Platzhalteranzeige)},
      {"Zeichenhilfen", "Primärfarbe", "255", "0", "255", f(Zeichenfarbe)},
      {"Zeichenhilfen", "Sekundärfarbe", "65280", "16581375", "65280", f(Zweitfarbe)},

      // Tool settings.
      {"Werkzeugeinstellungen", "Abrundungsradius:", "7.5", "5", "7.5", f(Abrundungsradius)},
      {"Werkzeugeinstellungen", "Fasenlänge:", "3", "5", "3", f(Fasenlaenge)},
      {"Werkzeugeinstellungen", "Blinkmodus", "1", "0", "1", f(Blinkmodus)},
      {"Werkzeugeinstellungen", "Farbe", "255", "65280", "255", f(Blinkfarbe)},
      {"Werkzeugeinstellungen", "Übernehmen", "1", "0", "1", [] { return haken("CheckBox15"); }},

      // Screen display and clipboard.
      {"Darstellung", "Fadenkreuz", "1", "0", "1", f(Fadenkreuzfarbmodus)},
      {"Darstellung", "Referenzpunkt", "2", "0", "2", f(Klickpunktfarbmodus)},
      {"Darstellung", "Objekte", "1", "2", "1", f(Zeichenfarbmodus)},
      {"Darstellung", "Markierung", "0", "3", "0", f(Markierfarbmodus)},
      {"Darstellung", "optimiert", "1", "0", "1", f(Optimierterbildaufbau)},
      {"Clipboard", "Clipboardexport", "2", "0", "2", f(Zwischenablageformat)},

      // Guide lines and the construction fields kept with them.
      {"Hilfslinien", "Art", "2", "5", "2", f(Hilfslinienstil)},
      {"Hilfslinien", "verschiebbar", "0", "1", "0", f(Hilfslinienverschiebbar)},
      {"Hilfslinien", "Farbe", "255", "0", "255", f(Hilfslinienfarbe)},
      {"Hilfslinien", "Teilung", "25", "50", "25", f(Hilfslinienteilung)},
      {"Hilfslinien", "Teilung", "25", "50", "25", [] { return feld("FSpinEdit2"); }},
      {"Hilfslinien", "Winkel", "30", "45", "30", f(Hilfslinienwinkel)},
      {"Hilfslinien", "Winkel", "30", "45", "30", [] { return feld("FSpinEdit1"); }},
      {"Hilfslinien", "Abstand", "4", "1", "4", [] { return feld("FSpinEdit3"); }},
      {"Hilfslinien", "PAbstand", "6", "1", "6", [] { return feld("FSpinEdit5"); }},
      {"Hilfslinien", "kwinkel", "33", "45", "33", [] { return feld("FSpinEdit6"); }},
      {"Hilfslinien", "kteiler", "12", "50", "12", [] { return feld("FSpinEdit7"); }},

      // Parallel lines.
      {"Mehrfachlinien", "darstellen", "1;0;1;0;1;0;", "1;1;1;1;1;1;", "1;0;1;0;1;0;", liste6(Mehrfachlinienzeigen)},
      {"Mehrfachlinien", "Abstand", "5;10;15;20;25;30;", "0;50;100;150.2;250;300;", "5;10;15;20;25;30;",
       liste6(Mehrfachlinienabstand)},
      {"Mehrfachlinien", "Stift", "2;3;4;5;6;7;", "1;1;1;1;1;1;", "2;3;4;5;6;7;", liste6(Mehrfachlinienstift)},
      {"Mehrfachlinien", "Stil", "3;3;3;3;3;3;", "1;1;2;3;4;5;", "3;3;3;3;3;3;", liste6(Mehrfachlinienstil)},
      {"Mehrfachlinien", "Farbe", "1;2;3;4;5;6;", "0;0;0;0;0;0;", "1;2;3;4;5;6;", liste6(Mehrfachlinienfarbe)},

      // Texts and the main-window options.
      {"Texteinstellungen", "DefFontName", "Verdana", "Arial", "Verdana",
       [] { return element("FontlistCL") ? element("FontlistCL")->Text : "fehlt"; }},
      {"Texteinstellungen", "DefTextHeigth", "5", "3,5", "5",
       [] { return element("TexthoeheCL") ? element("TexthoeheCL")->Text : "fehlt"; }},
      {"Texteinstellungen", "Zeilenbreite", "120", "150", "120", t(app::fensteroptionsfelder.Zeilenbreite)},
      {"Texteinstellungen", "Zeilenabstand", "120", "100", "120", t(app::fensteroptionsfelder.Zeilenabstand)},
      {"Texteinstellungen", "Absatzformat", "2", "4", "2", t(app::fensteroptionsfelder.Absatzformat)},
      {"Texteinstellungen", "Editorzoom", "7", "5", "7", f(Editorzoom)},
      {"Texteinstellungen", "Farbe1", "255", "0", "255", f(Textfarbe1)},
      {"Texteinstellungen", "Farbe2", "65280", "0", "65280", f(Textfarbe2)},
      {"Symbolkatalog", "zeigen", "1", "0", "1", [] { return zahl(app::fensteroptionsfelder.Detailpanel); }},
      {"Gruppen", "mit Namen", "0", "1", "0", [] { return haken("CheckBox18"); }},
      {"Drucken", "Keine Hilfslinien", "1", "0", "1", f(KeineHilfslinien)},
      {"Drucken", "Keine Marker", "1", "0", "1", f(KeineMarker)},
      {"Zoom", "Mausradfaktor", "1", "3", "1", [] { return zahl(app::fensteroptionsfelder.mauszoom); }},
      {"Schutz", "nicht zeichnen", "1", "0", "1", f(Schutznichtzeichnen)},

      // Drawing options of a new drawing.
      {"Projektoptionen", "varBlattformatBreite:", "420", "390", "420", f(Blattbreite)},
      {"Projektoptionen", "varBlattformatHöhe:", "297", "270", "297", f(Blatthoehe)},
      {"Projektoptionen", "Einheitenname", "cm", "m", "cm", t(Einheitentext)},
      {"Projektoptionen", "Einheit", "2", "3", "2", f(Masseinheit)},
      {"Projektoptionen", "Faktor", "0.1", "0.001", "0.1", f(Einheitenfaktor)},
      {"Projektoptionen", "Maßstab", "50", "100", "50", f(Massstab)},
      {"Projektoptionen", "Blatt fix", "1", "0", "1", [] { return haken("CheckBox11"); }},
      {"Projektoptionen", "Flächen in Hintergrund", "1", "0", "1", [] { return unten("SpeedButton62"); }},
      {"Projektoptionen", "Verläufe in Hintergrund", "1", "0", "1", [] { return unten("SpeedButton72"); }},
      {"Projektoptionen", "Vieleck Definition", "2", "0", "2",
       [] { return element("RadioGroup3") ? zahl(element("RadioGroup3")->ItemIndex) : "fehlt"; }},
      {"Projektoptionen", "Gefülltes Vieleck Definition", "1", "0", "1",
       [] { return element("RadioGroup4") ? zahl(element("RadioGroup4")->ItemIndex) : "fehlt"; }},

      // Saving, printing, the grey display.
      {"Speichern", "Automatisch speichern", "0", "1", "0", f(Autosaveaktiv)},
      {"Speichern", "Alle", "300000", "600000", "300000", f(Autosaveintervall)},
      {"Speichern", "Sicherheitskopie anlegen", "0", "1", "0", f(Sicherheitskopie)},
      {"Speichern", "Autosave loeschen", "1", "0", "1", f(Autosaveloeschen)},
      {"Speichern", "bei Programmende", "2", "1", "2", f(Programmende)},
      {"Speichern", "DXFSplinemodus", "2", "1", "2", f(DXFSplinemodus)},
      {"Speichern", "DXFSchraffur", "0", "1", "0", f(DXFSchraffur)},
      {"Speichern", "DXFHilfslinien", "0", "1", "0", f(DXFHilfslinien)},
      {"Speichern", "DXFunsichtbar", "0", "1", "0", f(DXFunsichtbar)},
      {"Speichern", "Autosaveverzeichnis", "1", "0", "1", f(Autosaveverzeichnis)},
      {"Speichern", "Autosavepfad", ordner + "/sicherung/", "", ordner + "/sicherung/", t(Autosavepfad)},
      {"Speichern", "Bogen360", "1", "0", "1", f(Bogen360)},
      {"DAZ-Export", "aktiv", "1", "0", "1", [] { return element("Daz1") ? zahl(element("Daz1")->Visible) : "fehlt"; }},
      {"Drucken", "Funktion", "2", "0", "2", f(Druckmethode)},
      {"Drucken", "Segmente", "2", "1", "2", f(Segmentgroesse)},
      {"Drucken", "Texturgrenze", "0", "1", "0", f(Texturgrenze)},
      {"Drucken", "PDFoptimieren", "1", "0", "1", f(PDFoptimieren)},
      {"Graueinstellungen", "Planteile", "1", "0", "1", f(Graustufenebenen)},
      {"Graueinstellungen", "Folien", "1", "0", "1", f(Graustufenfolien)},
      {"Graueinstellungen", "grauplanteildruck", "1", "0", "1", f(Graustufenebenendruck)},
      {"Graueinstellungen", "graufoliedruck", "1", "0", "1", f(Graustufenfoliendruck)},

      // Folders, libraries, recent files, the architecture defaults.
      {"Standardpfade", "Standard_Zeichnung", zeichnungsordner, aktuell + "/Zeichnungen/", zeichnungsordner,
       t(Zeichnungsordner)},
      {"Standardpfade", "Standard_Import", ordner + "/i/", aktuell, ordner + "/i/", t(Importordner)},
      {"Standardpfade", "Standard_Bitmaps", ordner + "/b/", aktuell, ordner + "/b/", t(Bitmapordner)},
      {"Standardpfade", "Bibliothek_2", ordner + "/bib2/", "", ordner + "/bib2/",
       [] { return Symbolbibliotheken[2]; }},
      {"Standardpfade", "Texturen_1", ordner + "/tex1/", "Erste Texturbibliothek", ordner + "/tex1/",
       [] { return element("SpeedButton36") ? element("SpeedButton36")->Hint : "fehlt"; }},
      {"Standardpfade", "PSQ", ordner + "/makros/", "", ordner + "/makros/", t(Makropfad)},
      {"Standardpfade", "Autostart", "start.psq", "0", "1",
       [] { return element("Autostartmakroentfernen1") ? zahl(element("Autostartmakroentfernen1")->Enabled) : "fehlt"; }},
      {"Dateien", "Datei0", zeichnung, "", zeichnung, [] { return Dateiliste[1]; }},
      {"Architektur", "Wand", "24", "365", "240", f(Wandstaerke)},
      {"Architektur", "Tür", "88.5", "1010", "885", f(Tuerbreite)},
      {"Architektur", "Fenster", "113.5", "1260", "1135", f(Fensterbreite)},
      {"Architektur", "Schraffur", "0", "1", "0", [] { return haken("RadioButton6"); }},
      {"Architektur", "Schraffur", "0", "0", "1", [] { return haken("RadioButton5"); }},
  };
  // The pen table: widths and colours of pens 1 to 24, pen 0's colour.
  static const double normbreiten[] = {0, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
  static const int32_t normfarben[] = {8421504, 33023, 0, 65535, 255, 16711680, 16711935, 16776960, 65280};
  for (size_t i = 0; i <= 24; ++i) {
    const std::string nummer = std::to_string(i);
    if (i >= 1) {
      const double breite = 0.3 + 0.01 * double(i);
      z.push_back({"Stiftbreiten", "StiftBreite" + nummer, n(breite), n(i <= 8 ? normbreiten[i] : 1.0), n(breite),
                   [i] { return zahl(Stiftbreite[i]); }});
    }
    z.push_back({"Stiftbreiten", "StiftFarbe" + nummer, std::to_string(1000 + i), n(i <= 8 ? normfarben[i] : 8421504),
                 n(double(1000 + i)), [i] { return zahl(Stiftfarbe[i]); }});
  }
  // The button rows: the snap buttons start up, the visibility buttons down.
  static const int fangen[] = {24, 25, 26, 44, 45, 46, 47, 194, 195};
  for (size_t i = 0; i < 9; ++i) {
    const std::string knopf = "ToolButton" + std::to_string(fangen[i]);
    z.push_back({"FangenButtons", "Button" + std::to_string(i), "1", "0", "1",
                 [knopf] { return unten(knopf.c_str()); }});
  }
  static const int sichtbar[] = {10, 11, 12, 14, 15, 16, 17, 18, 19, 152, 178, 84, 34, 73, 209};
  for (size_t i = 0; i < 15; ++i) {
    const std::string knopf = "ToolButton" + std::to_string(sichtbar[i]);
    z.push_back({"SichtbarButtons", "Button" + std::to_string(i), "0", "1", "0",
                 [knopf] { return unten(knopf.c_str()); }});
  }
  return z;
}

// "Optionen > Bemaßung..." chosen from the menu: the dialog's fields.
struct Dialogwerte {
  double edit1 = -9, edit2 = -9, edit3 = -9, edit4 = -9, edit5 = -9, mastexthoehe = -9, toleranztexthoehe = -9;
  int ComboBox7 = -9, Combobox4 = -9, ComboBox1 = -9;
};

Dialogwerte dialogzeigen(app::Hauptfenster& fenster, test::Meldungswaechter& waechter) {
  Dialogwerte d;
  int falsch = 0;
  waechter.aussetzen(true);
  {
    test::Modalantwort antwort(
        "Bemaßung", [](QWidget* w) { return w->objectName() == "Vermassung"; },
        [&](QWidget* w) {
          auto wert = [w](const char* name) {
            auto* s = w->findChild<QDoubleSpinBox*>(name);
            return s ? s->value() : -1;
          };
          auto index = [w](const char* name) {
            auto* c = w->findChild<QComboBox*>(name);
            return c ? c->currentIndex() : -2;
          };
          d = {wert("edit1"), wert("edit2"), wert("edit3"), wert("edit4"), wert("edit5"), wert("mastexthoehe"),
               wert("toleranztexthoehe"), index("ComboBox7"), index("Combobox4"), index("ComboBox1")};
          test::Meldungswaechter::schliessen(w);
        },
        &falsch);
    QAction* eintrag = fenster.aktion("Vermaung2");
    pruefen(eintrag && eintrag->isEnabled(), "kein Menüeintrag \"Optionen > Bemaßung...\"");
    if (eintrag) eintrag->trigger();
    pruefen(bald([&] { return antwort.beantwortet(); }), "der Dialog \"Bemaßung\" erscheint nicht");
  }
  waechter.aussetzen(false);
  pruefen(falsch == 0, "Bemaßung: unerwartete Fenster");
  return d;
}

QPoint pixel(double x, double y) {
  return QPoint(int(std::lround(core::pixelx(x))), int(std::lround(core::pixely(y))));
}

// Pixels that changed between two pictures inside a rectangle.
int neuetinte(const QImage& vorher, const QImage& nachher, QRect r) {
  int n = 0;
  r = r.intersected(nachher.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += vorher.pixel(x, y) != nachher.pixel(x, y);
  return n;
}

// A distance dimension drawn with "Strecken messen": three clicks, the two
// measured points and the place of the dimension line. Returns the new
// dimension's number, 0 when none came.
int32_t bemassungzeichnen(app::Hauptfenster& fenster, QWidget* flaeche, QImage& vorher, QImage& nachher) {
  auto klick = [&](const char* name) {
    auto* k = fenster.findChild<QToolButton*>(name);
    pruefen(k && bald([k] { return k->isVisible() && k->isEnabled(); }), std::string("Knopf nicht bedienbar: ") + name);
    if (k) QTest::mouseClick(k, Qt::LeftButton);
    abarbeiten();
  };
  klick("Toolbutton167");  // "Bemaßungsfunktionen"
  klick("ToolButton92");   // "Strecken messen"
  pruefen(bald([] { return Funktionscode == 301; }), "\"Strecken messen\" wählt nicht sein Werkzeug");
  fenster.activateWindow();
  static_cast<void>(QTest::qWaitForWindowActive(&fenster, 1000));
  // the pointer away from where the dimension comes, for both pictures
  QTest::mouseMove(flaeche, QPoint(5, 5));
  (void)bald(test::ruhig);
  vorher = flaeche->grab().toImage();
  const int32_t anzahl = core::Objektanzahl;
  for (QPoint p : {QPoint(300, 520), QPoint(700, 520), QPoint(500, 400)}) test::mausklick(flaeche, p);
  pruefen(bald([&] { return core::Objektanzahl == anzahl + 1; }), "die Bemaßung fehlt im Speicher");
  QTest::mouseMove(flaeche, QPoint(5, 5));
  abarbeiten();
  if (core::Objektanzahl != anzahl + 1 || core::holeobjektart(core::Objektanzahl) != core::artBemassung) return 0;
  (void)bald(test::ruhig);
  nachher = flaeche->grab().toImage();
  return core::Objektanzahl;
}


// ---- a settings file as editors save it -----------------------------------------

// Whether the part's file has a byte order mark of UTF-16 or UTF-32, or is
// UTF-16 or UTF-32 without one.
bool utf16teil(const std::string& teil) { return teil == "utf16le" || teil == "utf16be" || teil == "utf16ohne"; }
bool utf32teil(const std::string& teil) { return teil == "utf32" || teil == "utf32ohne"; }
// Whether the part's file is Windows-1252 (a line of the mixed one in UTF-8).
bool einzelbyteteil(const std::string& teil) {
  return teil == "cp1252" || teil == "gemischt1252" || teil == "marke1252le" || teil == "marke1252be";
}
// The first line of a Windows-1252 file whose bytes begin as a UTF-16 mark.
std::string markenzeile(const std::string& teil) {
  return teil == "marke1252le" ? "ÿþ Einstellungen" : teil == "marke1252be" ? "þÿ" : "";
}

// One line of the part's file with its line end, in the part's encoding:
// `anders` in the other one of the mixed files.
std::string zeilenbytes(const std::string& teil, const std::string& z, bool anders) {
  const bool breit = utf16teil(teil) || utf32teil(teil);
  const std::string ende = teil == "utf8bom" || breit ? "\r\n" : "\n";
  if (breit) {
    // little endian but for "utf16be" and "utf32ohne"
    const bool le = teil != "utf16be" && teil != "utf32ohne";
    std::string r;
    auto einheit = [&](uint32_t c, int bytes) {
      for (int k = 0; k < bytes; ++k) r += char(c >> (8 * (le ? k : bytes - 1 - k)));
    };
    const QString q = QString::fromStdString(z + ende);
    if (utf32teil(teil))
      for (const char32_t c : q.toStdU32String()) einheit(c, 4);
    else
      for (const char16_t c : q.toStdU16String()) einheit(c, 2);
    return r;
  }
  const bool einzelbyte = einzelbyteteil(teil);
  if (einzelbyte == anders) return z + ende;
  pruefen(platform::fitsCodePage(z), "\"" + z + "\" passt nicht in Windows-1252");
  return platform::fromUtf8(z) + ende;
}

// The key of the mixed files that stands in the other encoding.
std::string fremdschluessel(const std::string& teil) {
  return teil == "gemischt8" ? "Tür" : teil == "gemischt1252" ? "Fasenlänge:" : "";
}

// The table's keys as a file: each section once with its keys in the table's
// order (a key the table checks twice written once), in the encoding and
// with the line ends the part names.
std::string dateitext(const std::vector<Schluessel>& schluessel, const std::string& teil) {
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> abschnitte;
  for (const Schluessel& s : schluessel) {
    auto a = std::find_if(abschnitte.begin(), abschnitte.end(), [&](const auto& x) { return x.first == s.abschnitt; });
    if (a == abschnitte.end()) a = abschnitte.insert(abschnitte.end(), {s.abschnitt, {}});
    if (std::none_of(a->second.begin(), a->second.end(), [&](const auto& k) { return k.first == s.name; }))
      a->second.emplace_back(s.name, s.wert);
  }
  // the mixed files: one key line and one comment in the other encoding
  const std::string fremd = fremdschluessel(teil);
  std::string text;
  for (const auto& [name, werte] : abschnitte) {
    text += zeilenbytes(teil, "[" + name + "]", false);
    for (const auto& [k, w] : werte) {
      if (k == fremd) text += zeilenbytes(teil, "; Maße geändert", true);
      text += zeilenbytes(teil, k + "=" + w, k == fremd);
    }
    text += zeilenbytes(teil, "", false);
  }
  if (teil == "utf8bom") return "\xEF\xBB\xBF" + text;
  if (teil == "utf16le") return "\xFF\xFE" + text;
  if (teil == "utf16be") return "\xFE\xFF" + text;
  if (teil == "utf32") return std::string("\xFF\xFE\0\0", 4) + text;
  // "þÿ" with a file of an odd length: its last line without its line end
  if (teil == "marke1252be" && text.size() % 2 != 0) text.pop_back();
  if (!markenzeile(teil).empty()) return zeilenbytes(teil, markenzeile(teil), false) + text;
  return text;
}

// Two values of the settings file alike: the same text, or the same numbers
// (a list of them too) whatever their decimal sign and trailing zeros.
bool gleichwertig(const std::string& a, const std::string& b) {
  if (a == b) return true;
  auto zahlen = [](std::string t, std::vector<double>& r) {
    for (char& c : t)
      if (c == ',') c = '.';
    size_t i = 0;
    while (i < t.size()) {
      const size_t e = std::min(t.find(';', i), t.size());
      const std::string stueck = t.substr(i, e - i);
      char* rest = nullptr;
      const double w = std::strtod(stueck.c_str(), &rest);
      if (stueck.empty() || *rest != '\0') return false;
      r.push_back(w);
      i = e + 1;
    }
    return !r.empty();
  };
  std::vector<double> x, y;
  if (!zahlen(a, x) || !zahlen(b, y) || x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (std::abs(x[i] - y[i]) > 1e-9 * std::max(1.0, std::abs(x[i]))) return false;
  return true;
}

// After the exit has written the settings: each key of the file holds the
// user's value (a default written beside the user's line, under a name read
// in the wrong encoding, would be found first once the file is read right),
// a line whose value the exit kept keeps its bytes (the Windows-1252 "Ø½"
// that reads as UTF-8 too), the comment of the other encoding is still
// there, and a UTF-16 file stayed UTF-16, with its mark or without.
void zurueckgeschrieben(const std::string& ini, const std::vector<Schluessel>& schluessel, const std::string& teil) {
  std::ifstream ein(ini, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  if (utf16teil(teil)) {
    const std::string marke = teil == "utf16le" ? "\xFF\xFE" : teil == "utf16be" ? "\xFE\xFF" : std::string("[\0", 2);
    pruefen(bytes.compare(0, 2, marke) == 0 && bytes.size() % 2 == 0,
            "die UTF-16-Datei ist nach dem Beenden nicht mehr UTF-16 wie vorher");
  }
  const platform::IniFile datei(ini);
  std::vector<std::pair<std::string, std::string>> gesehen;
  for (const Schluessel& s : schluessel) {
    if (std::find(gesehen.begin(), gesehen.end(), std::pair{s.abschnitt, s.name}) != gesehen.end()) continue;
    gesehen.emplace_back(s.abschnitt, s.name);
    const std::string ist = datei.ReadString(s.abschnitt, s.name, "fehlt");
    pruefen(gleichwertig(ist, s.wert), "nach dem Beenden steht [" + s.abschnitt + "] " + s.name + "=" + ist +
                                           " statt " + s.wert + " in der Datei");
    if (ist == s.wert)
      pruefen(bytes.find(zeilenbytes(teil, s.name + "=" + s.wert, s.name == fremdschluessel(teil))) != std::string::npos,
              "nach dem Beenden hat die Zeile [" + s.abschnitt + "] " + s.name + "=" + s.wert +
                  " nicht mehr ihre Bytes");
  }
  if (!markenzeile(teil).empty()) {
    const std::string anfang = zeilenbytes(teil, markenzeile(teil), false);
    pruefen(bytes.compare(0, anfang.size(), anfang) == 0 && bytes.find('\0') == std::string::npos,
            "nach dem Beenden beginnt die Windows-1252-Datei nicht mehr mit ihrer Zeile \"" + markenzeile(teil) +
                "\" oder ist nicht mehr Windows-1252");
  }
  if (teil == "gemischt8" || teil == "gemischt1252") {
    pruefen(platform::IniDocument(bytes).text().find("; Maße geändert\n") != std::string::npos &&
                bytes.find(zeilenbytes(teil, "; Maße geändert", true)) != std::string::npos,
            "nach dem Beenden fehlt die Zeile \"; Maße geändert\" mit ihren Bytes");
  }
}

// ---- values beyond what a setting may take ---------------------------------------

struct Grenzfall {
  std::string abschnitt, name, wert, erwartet;
  std::function<std::string()> ort;
};

app::Hauptfenster* grenzfenster = nullptr;

// The number a field of the window shows.
std::string zaehler(const char* name) {
  auto* z = grenzfenster ? grenzfenster->findChild<QDoubleSpinBox*>(name) : nullptr;
  return z ? zahl(z->value()) : "fehlt";
}

// A value of a construction tool once its button, under "Konstruktionsfunktionen",
// is clicked.
std::string werkzeugwert(const char* knopf, int code, const std::function<double()>& wert) {
  for (const char* name : {"Toolbutton165", knopf}) {
    auto* k = grenzfenster ? grenzfenster->findChild<QToolButton*>(name) : nullptr;
    if (!k || !bald([k] { return k->isVisible() && k->isEnabled(); })) return std::string("kein ") + name;
    QTest::mouseClick(k, Qt::LeftButton);
    abarbeiten();
  }
  if (!bald([code] { return Funktionscode == code; })) return "das Werkzeug startet nicht";
  return zahl(wert());
}

void grenzenpruefen() {
  auto f = [](auto& v) { return [&v] { return zahl(double(v)); }; };
  const std::vector<Grenzfall> faelle = {
      // the editor's float would be inf: its largest height
      {"Texteinstellungen", "DefTextHeigth", "1e300", "1000",
       [] { return element("TexthoeheCL") ? element("TexthoeheCL")->Text : "fehlt"; }},
      // 258 as a byte would be the allowed 2
      {"Drucken", "Segmente", "258", "1", f(Segmentgroesse)},
      // the dialog's shortest interval, one minute, instead of saving at every tick
      {"Speichern", "Alle", "0", "60000", f(Autosaveintervall)},
      {"Zeichenhilfen", "Fangradius", "300", "5", f(Fangradius)},
      {"Zeichenhilfen", "Schrittweite", "1e-300", "15", f(Winkelrasterschritt)},
      {"Projektoptionen", "Maßstab", "1e300", "100", f(Massstab)},
      {"Vermassung", "MaßlinienÜberstand:", "1e300", "1.5", [] { return kurzzahl(Masslinienueberstand); }},
      {"Architektur", "Wand", "1e300", "365", f(Wandstaerke)},
      // a number beyond a field's range: the nearest one the field takes, in
      // the field as in what the tool uses
      {"Hilfslinien", "Teilung", "1e300", "100", [] { return kurzzahl(Hilfslinienteilung); }},
      {"Hilfslinien", "Teilung", "1e300", "100", [] { return zaehler("FSpinEdit2"); }},
      {"Hilfslinien", "Winkel", "-1e30", "-360", [] { return kurzzahl(Hilfslinienwinkel); }},
      {"Hilfslinien", "Winkel", "-1e30", "-360", [] { return zaehler("FSpinEdit1"); }},
      {"Hilfslinien", "kwinkel", "1e300", "360", [] { return zaehler("FSpinEdit6"); }},
      {"Hilfslinien", "kwinkel", "1e300", "360",
       [] { return werkzeugwert("ToolButton121", 209, [] { return double(Konstruktionswinkel); }); }},
      {"Hilfslinien", "kteiler", "2147483648", "100", [] { return zaehler("FSpinEdit7"); }},
      {"Hilfslinien", "kteiler", "2147483648", "100",
       [] { return werkzeugwert("ToolButton120", 210, [] { return double(Konstruktionsteilung); }); }},
      {"Werkzeugeinstellungen", "Fasenlänge:", "0", "0.01", [] { return kurzzahl(float(Fasenlaenge)); }},
      {"Werkzeugeinstellungen", "Abrundungsradius:", "1e300", "1000", f(Abrundungsradius)},
      {"Vermassung", "Putz", "-0,5", "0", [] { return zaehler("FSpinEdit21"); }},
      {"Vermassung", "Putz", "-0,5", "0", [] { return feld("FSpinEdit21"); }},
  };
  const std::string ini = app::inidateiname();
  {
    platform::IniFile datei(ini);
    for (const Grenzfall& g : faelle) datei.WriteString(g.abschnitt, g.name, g.wert);
  }
  // what a kill during an exit left beside the file, a write of a program
  // that still runs (process 1), and a user's file named as older versions
  // named their temporary files
  const std::string rest = ini + ".kartevo-99999999-Ab3dE6gH9jK0.tmp",
                    laufend = ini + ".kartevo-1-Ab3dE6gH9jK0.tmp", benutzer = ini + ".tmp99999999_1";
  std::ofstream(rest) << "";
  std::ofstream(laufend) << "";
  std::ofstream(benutzer) << "Benutzer";
  test::Echtesfenster echt;
  if (!echt.starten(1200, 900)) return;
  (void)bald(test::ruhig);
  grenzfenster = echt.fenster.get();
  pruefen(!std::filesystem::exists(rest), "der Start lässt \"" + rest + "\" liegen");
  pruefen(std::filesystem::exists(laufend), "der Start nimmt einem laufenden Programm seine Datei");
  pruefen(std::filesystem::exists(benutzer), "der Start nimmt die Datei \"" + benutzer + "\" des Benutzers");
  std::filesystem::remove(laufend);
  std::filesystem::remove(benutzer);
  for (const Grenzfall& g : faelle) {
    const std::string ist = g.ort();
    pruefen(ist == g.erwartet, "[" + g.abschnitt + "] " + g.name + " = " + g.wert + ": gefunden " + ist + " statt " +
                                   g.erwartet);
  }
  grenzfenster = nullptr;
  global::Geaendert = 0;
  echt.beenden();
}

// ---- leaving and coming back ---------------------------------------------------------

namespace fs = std::filesystem;

// The folder of the drawing: letters of Windows-1252 and one beyond it.
const char* const Planordner = "Łódź € ½ Äöü ß Plan";

// One run of the program in a process of its own, on the settings and the
// home in <ordner>: "vorlauf <ordner> <datei>" saves a new drawing as <datei>
// (Strg+S); "erster <ordner> <datei>" opens <datei> through "Zeichnung
// öffnen..." and leaves through the window's close; "zweiter <ordner>" writes
// the first recent file, the drawings folder and the folder "Zeichnung
// öffnen..." begins in to <ordner>/zweiter.txt, one a line, and leaves.
int lauf(const std::vector<std::string>& args, test::Meldungswaechter& waechter) {
  const fs::path ordner = args.at(1);
  test::laufheim(ordner);
  test::Echtesfenster echt;
  if (!echt.bereitstarten(1200, 900)) return 1;
  app::Hauptfenster& fenster = *echt.fenster;
  QAction* oeffnen = fenster.aktion("ffnen1");
  pruefen(oeffnen != nullptr, "kein \"Zeichnung öffnen...\"");
  // "Zeichnung öffnen...": the folder its dialog shows; the file typed into
  // its name field (none: cancelled)
  auto oeffnendialog = [&](const std::string& datei) { return test::oeffnendialog(oeffnen, waechter, datei); };
  if (args.at(0) == "vorlauf") {
    test::Dateiwahl wahl;
    wahl.antwort = args.at(2);
    core::undoschrittanlegen();
    core::linieanlegen(0, 0, 0, 0, 1, 1, 0);
    core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
    core::setzelinie(core::Objektanzahl, 0, 0, 100, 50);
    global::Geaendert = 1;
    test::taste(fenster, Qt::Key_S, Qt::ControlModifier);
    pruefen(bald([&] { return fs::exists(fs::path(args.at(2))); }), "Strg+S schreibt die Zeichnung nicht");
    global::Geaendert = 0;
  } else if (args.at(0) == "erster") {
    oeffnendialog(args.at(2));
    const QString name = QString::fromStdString(fs::path(args.at(2)).stem().string());
    pruefen(bald([&] { return fenster.windowTitle().contains(name); }), "die Zeichnung öffnet sich nicht");
    global::Geaendert = 0;
    fenster.close();
    abarbeiten();
  } else {
    std::ofstream aus(ordner / "zweiter.txt", std::ios::binary);
    aus << Dateiliste[1] << "\n" << Zeichnungsordner << "\n";
    aus << oeffnendialog("") << "\n";
    global::Geaendert = 0;
    fenster.close();
    abarbeiten();
  }
  echt.beenden();
  return fehler == 0 ? 0 : 1;
}

bool gleicherort(const std::string& a, const fs::path& b) {
  std::error_code ec;
  return !a.empty() && fs::equivalent(fs::path(a), b, ec);
}

void rueckkehr(const char* programm) {
  const fs::path basis = fs::temp_directory_path() / "rueckkehr";
  const fs::path plan = basis / Planordner;
  fs::create_directories(plan);
  const fs::path zeichnung = plan / "plan.kxz";
  pruefen(test::prozess(programm, {"vorlauf", (basis / "vorlauf").string(), zeichnung.string()}) == 0,
          "die Zeichnung zum Öffnen entsteht nicht");
  const fs::path ordner = basis / "lauf";
  pruefen(test::prozess(programm, {"erster", ordner.string(), zeichnung.string()}) == 0, "der erste Lauf scheitert");
  pruefen(test::prozess(programm, {"zweiter", ordner.string()}) == 0, "der zweite Lauf scheitert");
  std::ifstream ein(ordner / "zweiter.txt", std::ios::binary);
  std::string zuletzt, zeichnungsordner, dialog;
  std::getline(ein, zuletzt);
  std::getline(ein, zeichnungsordner);
  std::getline(ein, dialog);
  pruefen(zuletzt == zeichnung.string(), "die letzte Datei ist beim zweiten Start \"" + zuletzt + "\" statt \"" +
                                             zeichnung.string() + "\"");
  pruefen(gleicherort(zeichnungsordner, plan),
          "der Zeichnungsordner ist beim zweiten Start \"" + zeichnungsordner + "\" statt \"" + plan.string() + "\"");
  pruefen(gleicherort(dialog, plan), "\"Zeichnung öffnen...\" beginnt beim zweiten Start in \"" + dialog +
                                         "\" statt in \"" + plan.string() + "\"");
  // the second exit keeps them too (the runs' one settings file)
  std::string name;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(ordner / "einstellungen", ec))
    if (e.path().extension() == ".ini") name = e.path().string();
  pruefen(!name.empty(), "die Läufe schreiben keine Einstellungsdatei");
  const platform::IniFile ini(name);
  const std::string datei0 = ini.ReadString("Dateien", "Datei0", "");
  pruefen(datei0 == zeichnung.string(), "nach dem zweiten Beenden steht \"" + datei0 + "\" in der Datei");
  const std::string standard = ini.ReadString("Standardpfade", "Standard_Zeichnung", "");
  pruefen(gleicherort(standard, plan), "nach dem zweiten Beenden ist der Zeichnungsordner \"" + standard + "\"");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::string teil = argc > 1 ? argv[1] : "";
  const std::vector<std::string> teile = {"leer",      "datei",        "utf8",    "utf8bom",   "cp1252",
                                          "gemischt8", "gemischt1252", "utf16le", "utf16be",   "utf16ohne",
                                          "utf32",     "utf32ohne",    "grenzen", "rueckkehr", "vorlauf",
                                          "erster",    "zweiter",      "marke1252le", "marke1252be"};
  if (std::find(teile.begin(), teile.end(), teil) == teile.end()) {
    std::fprintf(stderr,
                 "Aufruf: einstellungen_offscreen "
                 "leer|datei|utf8|utf8bom|cp1252|gemischt8|gemischt1252|utf16le|utf16be|utf16ohne|utf32|utf32ohne|"
                 "marke1252le|marke1252be|grenzen|rueckkehr\n");
    return 2;
  }
  test::eigenesheim();
  if (teil == "rueckkehr") {
    rueckkehr(argv[0]);
    if (fehler == 0) std::printf("Einstellungen (rueckkehr) bestanden\n");
    return fehler == 0 ? 0 : 1;
  }
  test::Echteanwendung anwendung(argv);
  int meldungen = 0;
  test::Meldungswaechter waechter(&meldungen, 100);
  if (teil == "vorlauf" || teil == "erster" || teil == "zweiter") {
    const int e = lauf(std::vector<std::string>(argv + 1, argv + argc), waechter);
    pruefen(meldungen == 0, "Meldungen erschienen");
    return e == 0 && fehler == 0 ? 0 : 1;
  }

  // The settings file in the run's own folder, as the window's start finds it.
  const std::string ordner = std::filesystem::temp_directory_path().string();
  Inipfad = ordner;
  const std::string ini = app::inidateiname();
  std::filesystem::remove(ini);
  if (teil == "grenzen") {
    grenzenpruefen();
    pruefen(meldungen == 0, "Meldungen erschienen");
    if (fehler == 0) std::printf("Einstellungen (grenzen) bestanden\n");
    return fehler == 0 ? 0 : 1;
  }
  // an editor's file: the recent drawing and the drawings folder in a folder
  // named with letters beyond ASCII ("Ł" only where the encoding has it)
  const bool einzelbyte = einzelbyteteil(teil);
  // a form the program cannot read: defaults, one message, the file untouched
  const bool unlesbar = utf32teil(teil);
  const bool kodiert = teil != "leer" && teil != "datei";
  const bool zurueck = kodiert && !unlesbar;
  std::string zeichnung = ordner + "/zuletzt.kxz", zeichnungsordner = ordner + "/z/";
  if (kodiert) {
    const std::filesystem::path plan =
        std::filesystem::path(ordner) / (einzelbyte ? "Lodz € ½ Äöü ß Plan" : Planordner);
    std::filesystem::create_directories(plan);
    zeichnung = (plan / "plan.kxz").string();
    zeichnungsordner = plan.string() + "/";
  }
  std::ofstream(zeichnung) << "x";
  const std::vector<Schluessel> schluessel = tabelle(ordner, zeichnung, zeichnungsordner);
  const bool mitdatei = teil != "leer" && !unlesbar;
  std::string geschrieben;
  if (kodiert) {
    geschrieben = dateitext(schluessel, teil);
    std::ofstream(ini, std::ios::binary) << geschrieben;
  } else if (mitdatei) {
    platform::IniFile datei(ini);
    for (const Schluessel& s : schluessel) datei.WriteString(s.abschnitt, s.name, s.wert);
  }
  auto unveraendert = [&](const char* wann) {
    std::ifstream ein(ini, std::ios::binary);
    const std::string jetzt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    pruefen(jetzt == geschrieben, std::string("die Datei, die das Programm nicht lesen kann, ist ") + wann +
                                      " verändert (" + std::to_string(geschrieben.size()) + " -> " +
                                      std::to_string(jetzt.size()) + " Bytes)");
  };

  test::Echtesfenster echt;
  if (unlesbar) {
    // one message at the start, which names the file
    int falsch = 0;
    waechter.aussetzen(true);
    {
      test::Modalantwort antwort(
          "Einstellungsdatei",
          [&](QWidget* w) {
            auto* m = qobject_cast<QMessageBox*>(w);
            return m && m->text().contains("Einstellungsdatei") && m->text().contains(QString::fromStdString(ini));
          },
          [](QWidget* w) { test::Meldungswaechter::schliessen(w); }, &falsch);
      if (!echt.starten(1200, 900)) return 1;
      pruefen(bald([&] { return antwort.beantwortet(); }), "keine Meldung über die unlesbare Einstellungsdatei");
      (void)bald(test::ruhig);
    }
    waechter.aussetzen(false);
    pruefen(falsch == 0, "mehr als eine Meldung beim Start");
    unveraendert("beim Start");
  } else if (!echt.starten(1200, 900)) {
    return 1;
  }
  {
    app::Hauptfenster& fenster = *echt.fenster;
    (void)bald(test::ruhig);
    global::Bereit = 1;

    for (const Schluessel& s : schluessel) {
      const std::string soll = mitdatei ? s.erwartet : s.vorgabe;
      const std::string ist = s.ort();
      pruefen(ist == soll, "[" + s.abschnitt + "] " + s.name + (mitdatei ? " = " + s.wert : " ohne Datei") +
                               ": gefunden " + ist + " statt " + soll);
    }

    // The exit writes back what the user's file holds (before the dimension
    // drawn below shows the dimensions).
    if (zurueck) {
      pruefen(bald([] { return Aufbaufertig == 1; }), "das Fenster wird nie fertig aufgebaut");
      echt.f.Aufraeumen();
      zurueckgeschrieben(ini, schluessel, teil);
    }

    // The dialog shows the style of new dimensions.
    const Dialogwerte d = dialogzeigen(fenster, waechter);
    struct Feld {
      const char* name;
      double ist, vorgabe, wert;
    } felder[] = {
        {"Überstand der Maßlinien", d.edit1, 1.5, 2.25},
        {"Länge der Maßhilfslinien", d.edit2, 2.5, 3.5},
        {"Überstand der Maßhilfslinien", d.edit3, 2.5, 1.75},
        {"Größe", d.edit4, 1.414, 2},
        {"Größe des Winkelsymbols", d.edit5, 20, 12},
        {"Maßtexthöhe", d.mastexthoehe, 3.5, 5},
        {"Toleranztexthöhe", d.toleranztexthoehe, 2.5, 1.8},
        {"Stift der Maßlinien", double(d.ComboBox7), 3, 5},
        {"Stift der Maßhilfslinien", double(d.Combobox4), 3, 6},
        {"Stift der Maßbegrenzungen", double(d.ComboBox1), 3, 7},
    };
    for (const Feld& feld : felder) {
      const double soll = mitdatei ? feld.wert : feld.vorgabe;
      pruefen(std::abs(feld.ist - soll) < 1e-3, std::string("der Dialog \"Bemaßung\" zeigt bei \"") + feld.name +
                                                    "\" " + zahl(feld.ist) + " statt " + zahl(soll));
    }

    // A dimension drawn with the tool takes the style.
    QWidget* flaeche = fenster.findChild<QWidget*>("Zeichenflaeche");
    pruefen(flaeche != nullptr, "keine Zeichenfläche");
    QImage vorher, nachher;
    const int32_t i = flaeche ? bemassungzeichnen(fenster, flaeche, vorher, nachher) : 0;
    if (i != 0) {
      const core::tmessdaten& m = core::bemassungssatz(i);
      struct Wert {
        const char* name;
        double ist, vorgabe, wert;
      } werte[] = {
          {"Überstand der Maßlinien", m.massueberstand, 1.5, 2.25},
          {"Länge der Maßhilfslinien", m.hilfslaenge, 2.5, 3.5},
          {"Überstand der Maßhilfslinien", m.hilfsueberstand, 2.5, 1.75},
          {"Größe der Begrenzungen", m.pfeilgroesse, 1.414, 2},
          {"Toleranztexthöhe", m.toleranzhoehe, 2.5, 1.8},
          {"Stift der Maßlinien", double(m.massstift), 3, 5},
          {"Stift der Maßhilfslinien", double(m.hilfsstift), 3, 6},
          {"Stift der Begrenzungen", double(m.pfeilstift), 3, 7},
          {"gefüllte Pfeile", double(m.gefuellt), 0, 1},
          {"Zeichen ~", double(m.tilde), 0, 1},
      };
      for (const Wert& w : werte) {
        const double soll = mitdatei ? w.wert : w.vorgabe;
        pruefen(std::abs(w.ist - soll) < 1e-3, std::string("die neue Bemaßung hat bei \"") + w.name + "\" " +
                                                   zahl(w.ist) + " statt " + zahl(soll));
      }
      if (!mitdatei) {
        // On the screen: beside each end of the dimension line, above and
        // below it, the extension line's overhang and the arrowhead put ink
        // where a bare line leaves none.
        for (const auto& [x, y] : {std::pair{m.x1, m.y1}, std::pair{m.x2, m.y2}}) {
          const QPoint p = pixel(x, y);
          const int tinte = neuetinte(vorher, nachher, QRect(p.x() - 8, p.y() - 14, 17, 11)) +
                            neuetinte(vorher, nachher, QRect(p.x() - 8, p.y() + 3, 17, 11));
          pruefen(tinte > 0, "die Bemaßung zeigt am Ende (" + std::to_string(p.x()) + ", " + std::to_string(p.y()) +
                                 ") weder Maßhilfslinie noch Pfeil");
        }
        if (const char* foto = std::getenv("KARTEVO_BILDSCHIRMFOTO")) nachher.save(QString::fromUtf8(foto), "PNG");
      }
    }

    // What the user sets in the option controls is what the exit keeps (a
    // file the program cannot read it leaves alone).
    if (!mitdatei) {
      auto* umfang = fenster.findChild<QCheckBox*>("CheckBox17");
      auto* uebernehmen = fenster.findChild<QCheckBox*>("CheckBox15");
      auto* putz = fenster.findChild<QDoubleSpinBox*>("FSpinEdit21");
      pruefen(umfang && uebernehmen && putz, "\"Umfang angeben\", \"Eigenschaften übernehmen\" oder die Putzstärke fehlen");
      if (umfang && uebernehmen && putz) {
        umfang->click();
        uebernehmen->click();
        putz->setValue(4.5);
        abarbeiten();
        pruefen(bald([] { return Aufbaufertig == 1; }), "das Fenster wird nie fertig aufgebaut");
        echt.f.Aufraeumen();
        // a file the program cannot read stays as it was, changed options or not
        if (unlesbar) {
          unveraendert("beim Beenden");
        } else {
          const platform::IniFile datei(ini);
          pruefen(datei.ReadString("Vermassung", "Umfang", "") == "1",
                  "\"Umfang angeben\" wird beim Beenden nicht behalten");
          pruefen(datei.ReadString("Werkzeugeinstellungen", "Übernehmen", "") == "1",
                  "\"Eigenschaften übernehmen\" wird beim Beenden nicht behalten");
          pruefen(datei.ReadFloat("Vermassung", "Putz", 0) == 4.5, "die Putzstärke wird beim Beenden nicht behalten");
        }
      }
    }
    global::Geaendert = 0;  // no question at the end
  }
  echt.beenden();
  pruefen(meldungen == 0, "Meldungen erschienen");
  if (fehler == 0) std::printf("Einstellungen (%s) bestanden\n", teil.c_str());
  return fehler == 0 ? 0 : 1;
}
