#include "app/zeigerauswahl.h"

#include <string_view>

#include <array>

#include "app/auswahlrahmen.h"
#include "app/einstellungsdatei.h"
#include "app/fadenkreuz.h"
#include "app/fenster.h"
#include "app/sysdebugger.h"
#include "app/zoom.h"
#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/objektdaten.h"
#include "edit/anwaehlen.h"
#include "edit/auswahl_dienste.h"
#include "edit/auswahlfilter.h"
#include "edit/auswerten.h"
#include "edit/gruppenklammern.h"
#include "core/hauptfenster.h"
#include "edit/markieren.h"
#include "snap/hilfslinien.h"
#include "snap/koordinateneingabe.h"
#include "layers/ebenenschalten.h"
#include "platform/canvas.h"
#include "tools/pfeilfunktionen.h"

namespace kv::app {

using namespace kv::global;

void polygonauswahlstarten(uint8_t erweitern) { tools::polygonauswahlstarten(erweitern); }

void auswahlinstallieren() {
  core::markierungauswertendienst = [] { edit::markierungauswerten(); };
  core::bereichsbefehledeaktivieren = [] {
    if (!Fenster) return;
    Fenster->bereichsfunktionen_inaktiv();
    Fenster->bitmapfunktionen_inaktiv();
  };
  core::punktmarkenloeschen = [] {
    if (Fenster) punktmarkenloeschen(Fenster->bereich);
  };
  edit::rahmenloeschen = [] {
    if (Fenster) Fenster->rahmenloeschen();
  };

  edit::Auswahldienste& a = edit::auswahldienste();
  a.bereichsfunktionen_aktiv = [] {
    if (Fenster) Fenster->bereichsfunktionen_aktiv();
  };
  a.bitmapfunktionen_inaktiv = [] {
    if (Fenster) Fenster->bitmapfunktionen_inaktiv();
  };
  a.objektzeichnen = [](int32_t i) {
    if (Fenster) Fenster->objektzeichnen(i, 0);
  };
  a.Figurzeichnen = [] {
    if (Fenster) Fenster->Figurzeichnen();
  };
  a.rahmenzeichnen = [] {
    if (Fenster) Fenster->rahmenzeichnen();
  };
  a.clr = [] {
    if (Fenster) Fenster->clr();
  };
  a.fadenkreuzzeichnen = [](double x, double y) {
    if (Fenster) fadenkreuzzeichnen(Fenster->bereich, x, y);
  };
  a.pfeilaktiv = [] {
    if (Fenster) Fenster->pfeilaktiv();
  };
  // a pick while the coordinate entry is shown sets the panel up for the
  // tool the pick started
  a.koordinateneingabesichtbar = [] {
    core::Steuerelemente* el = core::hauptfensterelemente();
    return el && (*el)("Koordinateneingabe").Visible;
  };
  a.koordinateneingabeeinrichten = [] { snap::koordinateneingabeeinrichten(); };
  // a click on an object of another layer or sub-layer activates it
  a.Planteilaktivierenklick = [](uint8_t ebene) { layers::Planteilaktivierenklick(ebene); };
  a.folieaktivierenKlick = [](uint8_t folie) { layers::folieaktivierenKlick(folie); };

  core::Fensterdienste& f = core::fensterdienste();
  f.objektanwaehlen = [](int32_t X, int32_t Y) {
    int32_t e = 0;
    edit::objektanwaehlen(X, Y, e);
    return e;
  };
  f.umgebendegruppemarkieren = [](int32_t ab) {
    int32_t anfang = 0;
    edit::umgebendegruppemarkieren(ab, 1, anfang, 1);
  };
  f.objektgrenzenberechnen = [] { edit::objektgrenzenberechnen(); };
  f.markierungzuruecksetzen = [] { core::markierungzuruecksetzen(); };
  sysdebuggerdienste().objektwaehlbar = [](int32_t i, int32_t tiefe) { return edit::objektwaehlbar(i, tiefe); };
  sysdebuggerdienste().objektfangbar = [](int32_t i) { return snap::objektfangbar(i); };

  f.einzelobjektgriffe = [] { tools::einzelobjektgriffe(); };
  f.pfeil_gummiband2 = [] { tools::pfeil_gummiband2(); };

  // What the pointer tool needs of the main window.
  tools::Pfeildienste& p = tools::pfeildienste();
  p.einzelelementfunktionen_aktiv = [] {
    if (Fenster) Fenster->einzelelementfunktionen_aktiv();
  };
  p.einzelelementfunktionen_inaktiv = [] {
    if (Fenster) Fenster->einzelelementfunktionen_inaktiv();
  };
  p.punktmarkenzeichnen = [] {
    if (Fenster) punktmarkenzeichnen(Fenster->bereich);
  };
  p.zweitpufferkopieren = [] {
    if (!Fenster || Fenster->bereich.schnellerrefresh != 1) return;
    platform::Canvas* c = Fenster->bereich.Zeichenflaeche;
    if (c && Fenster->bereich.Zeichenpuffer)
      c->bitBlt(0, 0, c->width(), c->height(), *Fenster->bereich.Zeichenpuffer, 0, 0, platform::SRCCOPY);
    Rahmengezeichnet = 0;
  };
  p.hineinzoomen = [](double faktor) {
    if (Fenster) hineinzoomen(Fenster->zoom, faktor);
  };
  p.herauszoomen = [](double faktor) {
    if (Fenster) herauszoomen(Fenster->zoom, faktor);
  };
  p.ausschnittzoomen = [](double x1, double y1, double x2, double y2) {
    if (Fenster) ausschnittzoomen(Fenster->zoom, x1, y1, x2, y2);
  };
  p.scrollpositionen = [] {
    return Fenster ? std::array<int32_t, 2>{Fenster->zoom.hscrollbar.Position, Fenster->zoom.vscrollbar.Position}
                   : std::array<int32_t, 2>{};
  };
  // the picked colours from the controls to the colour panels
  p.farbpanelsneu = [] {
    if (Fenster) Fenster->abgleichen();
  };
  p.unterebenenlistefuellen = [] {
    if (Fenster) Fenster->unterebenenlistefuellen();
  };
  p.blinken = [](bool an) {
    if (Fenster) Fenster->Timer5.setEnabled(an);
  };
  p.benutzername = [] { return benutzername(); };
  // the property transfer's button shows whether it holds properties
  p.pipettebild = [](const char* bild) {
    if (Fenster) Fenster->el("SpeedButton45").ImageIndex = std::string_view(bild) == "pipette_voll" ? 0 : 1;
  };
}

}  // namespace kv::app
