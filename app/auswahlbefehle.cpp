// Grouping, drawing order, select by criterion, fixing and cutting out a frame
// as commands of the main window.
#include "edit/auswerten.h"
#include "app/auswahlbefehle.h"

#include <array>

#include "app/einstellungen_bemassung.h"
#include "app/einstellungen_stifte.h"
#include "app/fadenkreuz.h"
#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "app/menues_form.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/markierung.h"
#include "core/objektdaten.h"
#include "core/undo.h"
#include "edit/auswahlfilter.h"
#include "edit/gruppebilden.h"
#include "edit/kriterienauswahl.h"
#include "edit/markieren.h"
#include "edit/rahmenheraustrennen.h"

namespace kv::app {

using namespace kv::global;

Auswahldialoge& auswahldialoge() {
  static Auswahldialoge d;
  return d;
}

namespace {

// The marked frame shown around the evaluated selection.
void rahmenzeigen(TFenster& f) {
  Auswahlrahmen = markierungspixelrahmen();
  Rahmensichtbar = 1;
}

// One row of the select-by-kind menus.
struct Artreihe {
  const char* name;     // component suffix
  const char* caption;
  void (*markieren)();
  void (*abwaehlen)();
  void (*behalten)();
  bool verborgen = false;
};

const std::array<Artreihe, 20>& artreihen() {
  using namespace kv::edit;
  static const std::array<Artreihe, 20> r = {{
      {"Hilfslinien", "&Hilfslinien", hilfslinienmarkieren, hilfslinienabwaehlen, nurhilfslinienbehalten},
      {"Linien", "&Linien", linienmarkieren, linienabwaehlen, nurlinienbehalten},
      {"Markerpunkte", "M&arkerpunkte", markerpunktemarkieren, markerpunkteabwaehlen, nurmarkerpunktebehalten},
      {"Kreise", "&Kreise && Ellipsen", kreisemarkieren, kreiseabwaehlen, nurkreisebehalten},
      {"Kurven", "S&plines && Bézierkurven", kurvenmarkieren, kurvenabwaehlen, nurkurvenbehalten},
      {"Polygone", "&Polygone", polygonemarkieren, polygoneabwaehlen, nurpolygonebehalten},
      {"Freihand", "Freihand&objekte", freihandobjektemarkieren, freihandobjekteabwaehlen,
       nurfreihandobjektebehalten},
      {"Texte", "&Texte", textemarkieren, texteabwaehlen, nurtextebehalten},
      {"Kommentare", "Kommentare", kommentaremarkieren, kommentareabwaehlen, nurkommentarebehalten},
      {"Bemassungen", "&Bemaßungen", bemassungenmarkieren, bemassungenabwaehlen, nurbemassungenbehalten},
      {"Hoehenkoten", "Höhenkoten", hoehenkotenmarkieren, hoehenkotenabwaehlen, nurhoehenkotenbehalten, true},
      {"Bitmaps", "B&itmaps", bitmapsmarkieren, bitmapsabwaehlen, nurbitmapsbehalten},
      {"Fuellungen", "F&üllungen", fuellungenmarkieren, fuellungenabwaehlen, nurfuellungenbehalten},
      {"Metafiles", "&Metafiles", metafilesmarkieren, metafilesabwaehlen, nurmetafilesbehalten},
      {"Verlaeufe", "&Verläufe", verlaeufemarkieren, verlaeufeabwaehlen, nurverlaeufebehalten},
      {"Schraffuren", "&Schraffuren", schraffurenmarkieren, schraffurenabwaehlen, nurschraffurenbehalten},
      {"Texturen", "Te&xturen", texturenmarkieren, texturenabwaehlen, nurtexturenbehalten},
      {"Transparenzen", "T&ransparenzen", transparenzenmarkieren, transparenzenabwaehlen,
       nurtransparenzenbehalten},
      {"Flaechen", "&Flächen", flaechenmarkieren, flaechenabwaehlen, nurflaechenbehalten},
      {"Symbole", "S&ymbole", symbolemarkieren, symboleabwaehlen, nullptr},
  }};
  return r;
}

// The named groups of the walls, windows, doors and insulation.
struct Gruppenreihe {
  const char* name;
  const char* caption;
  const char* gruppe;
};
constexpr std::array<Gruppenreihe, 4> gruppenreihen = {{{"Waende", "&Wände", "Mauerlinien"},
                                                        {"Fenster", "F&enster", "Fenster"},
                                                        {"Tueren", "Türe&n", "Tür"},
                                                        {"Daemmungen", "D&ämmungen", "Wärmedämmung"}}};

void menue(const std::string& name, const char* caption, const char* eltern, bool sichtbar = true,
           const char* kurzwahl = "") {
  menueeintraghinzufuegen({name, caption, eltern, kurzwahl, sichtbar, true, false});
}

void menueseinrichten() {
  menue("Gruppe1", "&Gruppe...", "Auswahl1");
  menue("Auswahlallersichtbaren1", "A&uswahl aller sichtbaren", "Auswahl1");
  menue("AuswahlnachEigenschaft1", "Auswahl nach Eigenschaft", "Auswahl1");
  for (const auto& r : artreihen()) {
    menue("Sichtbare" + std::string(r.name) + "1", r.caption, "Auswahlallersichtbaren1", !r.verborgen);
    menue("Abwaehlen" + std::string(r.name) + "1", r.caption, "Auswahlaufhebenfralle1",
          !r.verborgen && r.abwaehlen != kv::edit::symboleabwaehlen);
    if (r.behalten)
      menue("Behalten" + std::string(r.name) + "1", r.caption, "Auswahlaufhebenauerfralle1", !r.verborgen);
  }
  for (const auto& g : gruppenreihen) {
    menue("Abwaehlen" + std::string(g.name) + "1", g.caption, "Auswahlaufhebenfralle1");
    menue("Behalten" + std::string(g.name) + "1", g.caption, "Auswahlaufhebenauerfralle1");
  }
  const std::array<std::pair<const char*, const char*>, 10> eigenschaften = {{
      {"AktuelleFarbe1", "Aktuelle Farbe"},
      {"AktuellerStift1", "Aktueller Stift"},
      {"AktuellerLinienstil1", "Aktueller Linienstil"},
      {"AktuellerMarkertyp1", "Aktueller Markertyp"},
      {"AktuellerHilfsmarkertyp1", "Aktueller Hilfsmarkertyp"},
      {"SucheWinkel1", "Winkel..."},
      {"SucheLaenge1", "Länge..."},
      {"SucheDurchmesser1", "Durchmesser..."},
      {"SucheSchriftgroesse1", "Schriftgröße..."},
      {"SucheSchriftart1", "Schriftart..."},
  }};
  for (const auto& [name, caption] : eigenschaften) menue(name, caption, "AuswahlnachEigenschaft1");

  menue("Fixierungaufheben1", "Fixierung auf&heben", "Bearbeiten1");
  menue("Fixierungdeaktivieren1", "Fixierung temporär deaktivieren", "Bearbeiten1", true, "Strg+Umschalt+F");
  menue("RahmenKopieren1", "&Kopieren", "Rahmenheraustrennen1", true, "Strg+F6");
  menue("RahmenAusschneiden1", "&Ausschneiden", "Rahmenheraustrennen1", true, "Strg+F5");
  menue("Loeschenallersichtbaren1", "Löschen aller sichtbaren", "Bearbeiten1");
  // Strg+Q deletes all visible guide lines, as the menu shows
  for (const auto& r : artreihen())
    menue("Loeschen" + std::string(r.name) + "1", r.caption, "Loeschenallersichtbaren1", !r.verborgen,
          r.markieren == kv::edit::hilfslinienmarkieren ? "Strg+Q" : "");
  for (const auto& g : gruppenreihen)
    menue("Loeschen" + std::string(g.name) + "1", g.caption, "Loeschenallersichtbaren1");
}

void eigenschaftsuche(TFenster& f, edit::Sucheigenschaft e, void (*routine)()) {
  edit::TEingabefenster dialog;
  edit::sucheinrichten(dialog, e);
  if (!auswahldialoge().eingabefenster) return;
  auswahldialoge().eingabefenster(dialog);
  if (!edit::suchwertuebernehmen(dialog, e)) return;
  auswahlallersichtbaren(f, routine);
}

}  // namespace

void auswahlallersichtbaren(TFenster& f, void (*routine)(), bool ohnecode) {
  const uint16_t code = Funktionscode;
  if (!ohnecode) Funktionscode = 143;
  f.clr();
  routine();
  Funktionscode = code;
  edit::markierungauswerten();
  AufgezogenerRahmen = {Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben};
  if (Markierungaktiv == 1) {
    f.rahmenloeschen();
    rahmenzeigen(f);
    f.Figurzeichnen();
    f.rahmenzeichnen();
  }
  f.pfeilaktiv();
}

void auswahleinschraenken(TFenster& f, const std::function<void()>& routine) {
  routine();
  edit::markierungauswerten();
  AufgezogenerRahmen = {Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben};
  if (Markiertanzahl > 0) rahmenzeigen(f);
  f.pfeilaktiv();
  f.Figurzeichnen();
}

void auswahlumkehrenClick(TFenster& f) {
  if (kontexthilfe(10603)) return;
  edit::auswahlumkehren();
  edit::markierungauswerten();
  if (Markiertanzahl > 0) rahmenzeigen(f);
  f.Figurzeichnen();
  f.rahmenzeichnen();
  f.pfeilaktiv();
}

void loeschenallersichtbaren(TFenster& f, const std::function<void()>& markieren) {
  markieren();
  if (Markierungaktiv != 1) {
    f.Figurzeichnen();
    return;
  }
  edit::markierungauswerten();
  rahmenzeigen(f);
  // the cursor cross at the rubber-band anchor goes with the objects
  if (Ankerx >= 0 || Ankery >= 0) {
    fadenkreuzzeichnen(f.bereich, Ankerx, Ankery);
    Ankerx = -1;
    Ankery = -1;
  }
  core::markierteloeschenundo();
  const auto& zurueck = core::fensterdienste().markierungzuruecksetzen;
  if (zurueck)
    zurueck();
  else
    core::markierungaufheben();
  f.Figurzeichnen();
}

void gruppierenClick(TFenster& f, bool modifizierer) {
  const bool mitnamen = fensteroptionsfelder.CheckBox18;
  edit::markierungauswerten();
  edit::gruppierenbefehl(mitnamen != modifizierer, auswahldialoge().gruppendialog);
  f.Figurzeichnen();
}

void gruppeaufloesenClick(TFenster& f, bool untergruppen, bool menue) {
  edit::Untergruppenaufloesen = untergruppen ? 1 : 0;
  if (menue) edit::markierungauswerten();
  core::undokopieanlegen();
  edit::gruppeaufloesen();
  f.Figurzeichnen();
}

void gruppeauswaehlenClick(TFenster& f) {
  if (kontexthilfe(edit::Tgruppenauswahl::Hilfethema)) return;
  edit::Tgruppenauswahl auswahl;
  edit::Gruppenauswahlname.clear();
  if (!auswahldialoge().gruppenauswahl || !auswahldialoge().gruppenauswahl(auswahl)) return;
  if (!edit::Gruppenauswahlname.empty()) {
    std::string name = edit::Gruppenauswahlname;
    if (name == "Wand") name = "Mauerlinien";
    edit::gruppenachnamemarkieren(name);
    edit::markierungauswerten();
    AufgezogenerRahmen = {Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben};
    if (Markiertanzahl > 0) {
      rahmenzeigen(f);
      f.Figurzeichnen();
      f.rahmenzeichnen();
      f.pfeilaktiv();
    }
  }
  edit::Nureinegruppe = 0;
}

void rahmenheraustrennenClick(TFenster& f, bool ausschneiden) {
  double x1 = Rahmenlinks, y1 = Rahmenunten, x2 = Rahmenrechts, y2 = Rahmenoben;
  if (Rahmenanzeige == 1) {
    x1 = AufgezogenerRahmen[0], y1 = AufgezogenerRahmen[1];
    x2 = AufgezogenerRahmen[2], y2 = AufgezogenerRahmen[3];
  }
  // No usable window (nothing marked, no frame): nothing to cut.
  if (!(x1 < x2 && y1 < y2) || x2 - x1 > 1e9 || y2 - y1 > 1e9) return;
  core::undoschrittanlegen();
  if (ausschneiden)
    edit::rahmenausschneiden(x1, y1, x2, y2);
  else
    edit::rahmenkopieren(x1, y1, x2, y2);
  edit::markierungauswerten();
  if (Markiertanzahl > 0) rahmenzeigen(f);
  f.Figurzeichnen();
  f.pfeilaktiv();
}

void fixierungdeaktivierenClick(TFenster& f) {
  global::Fixierungaus = global::Fixierungaus ? 0 : 1;
  f.el("Fixierungdeaktivieren1").Checked = global::Fixierungaus == 1;
}

void LetztesElement2Click(TFenster& f) {
  edit::letzteselementmarkieren();
  edit::markierungauswerten();
  rahmenzeigen(f);
  f.rahmenzeichnen();
  f.pfeilaktiv();
}

void auswahlbefehleeinrichten(std::map<std::string, std::function<void()>>& b, TFenster& f) {
  menueseinrichten();
  core::fensterdienste().nachvornebringen = [] { edit::nachvornebringen(); };
  core::fensterdienste().nachhintenbringen = [] { edit::nachhintenbringen(); };
  if (!edit::rahmenloeschen)
    edit::rahmenloeschen = [] {
      if (Fenster) Fenster->rahmenloeschen();
    };
  edit::Markerpunktbildindex = [] { return stiftfelder.ToolButton37; };
  edit::Hilfsmarkerbildindex = [] { return stiftfelder.ToolButton67; };

  TFenster* fp = &f;
  b["CheckBox18"] = [fp] { fensteroptionsfelder.CheckBox18 = fp->el("CheckBox18").Checked; };
  b["Gruppieren1"] = [fp] { gruppierenClick(*fp, Strgtaste == 1); };
  b["Gruppieren2"] = [fp] { gruppierenClick(*fp, Strgtaste == 1); };
  b["Gruppeauflsen1"] = [fp] { gruppeaufloesenClick(*fp, false, false); };
  b["Gruppeauflsen2"] = [fp] { gruppeaufloesenClick(*fp, false, true); };
  b["GruppeauflseninklUntergruppen1"] = [fp] { gruppeaufloesenClick(*fp, true, false); };
  b["GruppeauflsenUntergruppen2"] = [fp] { gruppeaufloesenClick(*fp, true, true); };
  b["Gruppe1"] = [fp] { gruppeauswaehlenClick(*fp); };
  b["Auswahlumkehren1"] = [fp] { auswahlumkehrenClick(*fp); };
  b["Fixierungaufheben1"] = [] { edit::fixierungaufheben(); };
  b["Fixierungdeaktivieren1"] = [fp] { fixierungdeaktivierenClick(*fp); };
  b["RahmenKopieren1"] = [fp] { rahmenheraustrennenClick(*fp, false); };
  b["RahmenAusschneiden1"] = [fp] { rahmenheraustrennenClick(*fp, true); };

  for (const auto& r : artreihen()) {
    const std::string n = r.name;
    const bool symbole = r.markieren == edit::symbolemarkieren;
    auto markieren = r.markieren;
    b["Sichtbare" + n + "1"] = [fp, markieren, symbole] { auswahlallersichtbaren(*fp, markieren, symbole); };
    auto abwaehlen = r.abwaehlen;
    b["Abwaehlen" + n + "1"] = [fp, abwaehlen] { auswahleinschraenken(*fp, abwaehlen); };
    if (r.behalten) {
      auto behalten = r.behalten;
      b["Behalten" + n + "1"] = [fp, behalten] { auswahleinschraenken(*fp, behalten); };
    }
    b["Loeschen" + n + "1"] = [fp, markieren] { loeschenallersichtbaren(*fp, markieren); };
  }
  for (const auto& g : gruppenreihen) {
    const std::string n = g.name, gruppe = g.gruppe;
    b["Abwaehlen" + n + "1"] = [fp, gruppe] {
      auswahleinschraenken(*fp, [gruppe] { edit::gruppenachnamenabwaehlen(gruppe); });
    };
    b["Behalten" + n + "1"] = [fp, gruppe] {
      auswahleinschraenken(*fp, [gruppe] { edit::nurgruppenachnamenbehalten(gruppe); });
    };
    b["Loeschen" + n + "1"] = [fp, gruppe] {
      loeschenallersichtbaren(*fp, [gruppe] { edit::gruppenachnamemarkieren(gruppe); });
    };
  }
  b["AktuelleFarbe1"] = [fp] { auswahlallersichtbaren(*fp, edit::farbemarkieren); };
  b["AktuellerStift1"] = [fp] { auswahlallersichtbaren(*fp, edit::stiftmarkieren); };
  b["AktuellerLinienstil1"] = [fp] { auswahlallersichtbaren(*fp, edit::linienstilmarkieren); };
  b["AktuellerMarkertyp1"] = [fp] { auswahlallersichtbaren(*fp, edit::markertypmarkieren); };
  b["AktuellerHilfsmarkertyp1"] = [fp] { auswahlallersichtbaren(*fp, edit::hilfsmarkertypmarkieren); };
  using E = edit::Sucheigenschaft;
  b["SucheWinkel1"] = [fp] { eigenschaftsuche(*fp, E::winkel, edit::winkelmarkieren); };
  b["SucheLaenge1"] = [fp] { eigenschaftsuche(*fp, E::laenge, edit::laengemarkieren); };
  b["SucheDurchmesser1"] = [fp] { eigenschaftsuche(*fp, E::durchmesser, edit::durchmessermarkieren); };
  b["SucheSchriftgroesse1"] = [fp] { eigenschaftsuche(*fp, E::schriftgroesse, edit::schriftgroessemarkieren); };
  b["SucheSchriftart1"] = [fp] { eigenschaftsuche(*fp, E::schriftart, edit::schriftartmarkieren); };
}

}  // namespace kv::app
