// Main window: routines that bring the controls in line with the drawing's
// state (layer lists, view buttons, context menu, sheet menu), the printer
// margins of the sheet, the zero-point symbol and the hidden picture.
#include "app/fenster_zustand.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "app/fadenkreuz.h"
#include "app/fenster.h"
#include "core/fenster_dienste.h"
#include "app/fenster_start.h"
#include "core/clipping.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/zahlformat.h"
#include "edit/auswerten.h"
#include "core/objektdaten.h"
#include "core/projektdaten.h"
#include "render/bezugspunkt.h"
#include "render/renderer.h"
#include "tools/pfeilziehen.h"
#include "core/trigonometrie.h"
#include "core/sichttransformation.h"

namespace kv::app {

using namespace kv::global;
using platform::BrushStyle;
using platform::Canvas;
using platform::PenMode;

// One shared instance, built on the first call. Its hooks start out empty, so callers test a hook
// before using it and otherwise take the default.
Zustandsdienste& zustandsdienste() {
  static Zustandsdienste d;
  return d;
}

std::string blattmenuename(int32_t blatt) { return "Blattmenue" + std::to_string(blatt); }

// Width comes before height, so a sheet of 420 by 297 named "Blatt 1" reads "Blatt 1     420 *
// 297".
std::string blattmenuetext(const std::string& name, int32_t breite, int32_t hoehe) {
  return name + "     " + std::to_string(breite) + " * " + std::to_string(hoehe);
}

// The calls take an error_code so that an unreadable path ends in -1 instead of an exception. An
// empty path gives -1 as well.
int64_t dateigroesse(const std::string& pfad) {
  if (pfad.empty()) return -1;
  std::error_code fehler;
  const auto status = std::filesystem::status(pfad, fehler);
  if (fehler || !std::filesystem::exists(status)) return -1;
  // A directory exists but has no file size. It yields 0, which keeps it apart from the -1 of a
  // path that cannot be found.
  if (!std::filesystem::is_regular_file(status)) return 0;
  const auto groesse = std::filesystem::file_size(pfad, fehler);
  return fehler ? -1 : int64_t(groesse);
}

// The scale panel sits at 723 to leave room for the sub-layer controls and moves back to 572 to
// close the gap when they are hidden.
void unterebenensteuerelemente(TFenster& f, bool ein) {
  f.el("ComboBox8").Visible = ein;
  for (const char* knopf : {"SpeedButton49", "SpeedButton50", "SpeedButton51", "SpeedButton77", "SpeedButton78",
                            "SpeedButton79"})
    f.el(knopf).Visible = ein;
  f.el("Panel1").Left = ein ? 723 : 572;
}

// ---------------------------------------------------------------------------
// Sheet frame and fold marks

namespace {

// Fold positions along a sheet side of length `laenge` (mm from the edge).
std::vector<double> faltabstaende(double laenge, bool mitgrossen) {
  // The side length picks a fixed fold pattern: 420 gives folds at 125 and 230. A side shorter
  // than 320 gets none, so an A4 side stays unmarked.
  if (laenge >= 320 && laenge <= 429) return {125, 230};
  if (laenge >= 431 && laenge <= 609) return {210, 402};
  // The fold at laenge - 190 leaves a last panel of 190 mm, and the last entry halves what lies
  // between 400 and that fold. For 841 this gives 210, 400, 651 and 525.5. The list is not in
  // ascending order, which the callers do not need.
  if (laenge >= 610 && laenge <= 949) return {210, 400, laenge - 190, (400 + laenge - 190) / 2};
  if (mitgrossen && laenge >= 950 && laenge <= 1329)
    return {210, 400, 590, 780, laenge - 190, (780 + laenge - 190) / 2};
  return {};
}

}  // namespace

// World y grows downwards here: oben is y plus the margin and the lower edge is y + hoehe. The
// frame and the fold marks are worked out separately, the marks starting at the sheet's edges and
// not at the frame.
Blattrahmen blattrahmenberechnen(double x, double y, double breite, double hoehe, bool heftrandlinks) {
  Blattrahmen r;
  const double rechts = x + breite, unten = y + hoehe;
  const bool klein = breite < 300 && hoehe < 300;
  const bool quer = breite > hoehe;
  // Without the caller's wish the binding margin goes left for small portrait and large landscape
  // sheets: 210 x 297 and 420 x 297 bind left, 297 x 210 and 297 x 420 bind at the top. The
  // parameter can only force the left side, not the top.
  r.heftrandlinks = quer != klein || heftrandlinks;
  if (r.heftrandlinks) {
    // The binding side keeps 20 mm free, the other three sides 5 mm.
    r.links = x + 20;
    r.oben = y + 5;
  } else {
    r.links = x + 5;
    r.oben = y + 20;
  }
  r.rechts = rechts - 5;
  r.unten = unten - 5;

  auto marke = [&](double x1, double y1, double x2, double y2) { r.faltmarken.push_back({x1, y1, x2, y2}); };
  // marks at the top and bottom edges, measured from the left edge
  auto obenunten = [&](const std::vector<double>& abstaende) {
    for (double d : abstaende) {
      marke(x + d, y, x + d, y + 5);
      marke(x + d, unten, x + d, unten - 5);
    }
  };
  // cross folds every 297 mm upwards from the bottom edge
  auto querfalten = [&] {
    // A sheet of up to 300 mm height needs no cross fold. A height of 594 gives one fold at the
    // middle, since the next step lands exactly on the top edge and ends the loop; 841 gives folds
    // 544 and 247 mm below the top.
    if (hoehe <= 300) return;
    for (double yy = unten - 297; yy > y; yy -= 297) {
      // The left mark spans the 20 mm of a left binding margin, the right one the 5 mm margin.
      marke(x, yy, x + 20, yy);
      marke(rechts, yy, rechts - 5, yy);
    }
  };

  // The branches test the parameter, not r.heftrandlinks, so a small portrait sheet that binds
  // left by default still takes the last branch. At 210 x 297 that branch adds no marks.
  if (quer) {
    obenunten(faltabstaende(breite, true));
    querfalten();
  } else if (heftrandlinks) {
    // The 950 to 1329 pattern is left out for portrait sheets. A width of 297 has no pattern of
    // its own and gets the single fold at 210 below.
    std::vector<double> abstaende = faltabstaende(breite, false);
    // a sheet a little wider than A4 is folded back to A4 width
    if (breite >= 211 && breite <= 319) abstaende = {210};
    obenunten(abstaende);
    querfalten();
  } else {
    // With the binding at the top the sides swap roles: the fold pattern runs down the height with
    // marks at the left and right edges, and the 297 mm folds are counted from the left edge.
    // Their upper marks are 20 mm long to span the binding margin.
    for (double d : faltabstaende(hoehe, true)) {
      marke(x, y + d, x + 5, y + d);
      marke(rechts, y + d, rechts - 5, y + d);
    }
    if (breite > 300) {
      for (double xx = x + 297; xx < rechts; xx += 297) {
        marke(xx, y, xx, y + 20);
        marke(xx, unten, xx, unten - 5);
      }
    }
  }
  return r;
}

// ---------------------------------------------------------------------------
// Layer lists

namespace {

// Accepts both kinds of separator. A path without one is returned whole, and a path ending in one
// gives an empty name.
std::string dateinamensteil(const std::string& pfad) {
  const size_t p = pfad.find_last_of("/\\");
  return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

void ebenennummerneintragen() {
  core::Projektdaten.Zellen[47][1] = std::to_string(aktuellesPlanteil);
  core::Projektdaten.Zellen[48][1] = std::to_string(aktuelleFolie);
}

}  // namespace

namespace {

// Characters of a name (UTF-8 continuation bytes do not count).
size_t zeichenzahl(const std::string& s) {
  size_t n = 0;
  // Bytes of the form 10xxxxxx continue a character, so "Maßstab" counts 7 although it has 8
  // bytes. Counting bytes would switch names with umlauts to the narrow font too early.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

// List items count from 0 and layers from 1, so item 0 shows layer 1. An index outside the 250
// layers, such as -1 for no selection, returns the empty default row.
Listenzeile ebenenlistenzeile(int32_t index) {
  Listenzeile z;
  const int32_t ebene = index + 1;
  if (ebene < 1 || ebene > 250) return z;
  const std::string& name = Planteilname[size_t(ebene)];
  // Names of up to 30 characters keep the normal font; from 31 on the narrow one is used, the same
  // limit as for sub-layers.
  z.schrift = zeichenzahl(name) < 31 ? "MS Sans Serif" : "Arial Narrow";
  z.farbe = Planteilschutz[size_t(ebene)] == 1 ? platform::rgb(255, 0, 0) : platform::clBlack;
  const double massstab = Planteilmassstab[size_t(ebene)];
  // A scale of 0 means that the layer has none of its own. With the drawing at 100, a layer at 50
  // gets the suffix, while one at 0 or 100 shows its bare name.
  z.text = massstab != 0 && massstab != Massstab ? name + "   [M 1:" + core::zahlallgemein(massstab) + "]" : name;
  return z;
}

Listenzeile unterebenenlistenzeile(int32_t index) {
  Listenzeile z;
  // The row belongs to the layer active at the time of the call, so the same index gives another
  // text after a layer change. Without an active layer the row stays empty.
  const uint8_t ebene = aktuellesPlanteil;
  const int32_t folie = index + 1;
  if (ebene < 1 || folie < 1 || folie > 250) return z;
  z.text = Folienname[ebene][size_t(folie)];
  z.schrift = zeichenzahl(z.text) > 30 ? "Arial Narrow" : "MS Sans Serif";
  // The sub-layer's own protection is tested first, so red wins over the orange that is inherited
  // from a protected layer.
  if (Folienschutz[ebene][size_t(folie)] == 1)
    z.farbe = platform::rgb(255, 0, 0);
  else if (Planteilschutz[ebene] == 1)
    z.farbe = platform::rgb(255, 128, 0);
  return z;
}

// Rebuilds the list from the layer names and puts the active layer's name and scale into the
// drawing's cells. With no active layer the list is left empty and the cells and the scale panel
// keep their content.
void TFenster::ebenenlistefuellen() {
  core::Steuerelement& liste = el("ComboBox5");
  liste.Items.clear();
  liste.ItemIndex = -1;
  const uint8_t ebene = aktuellesPlanteil;
  if (ebene != 0) {
    for (int32_t i = 1; i <= 250; ++i)
      if (!Planteilname[size_t(i)].empty()) liste.Items.push_back(Planteilname[size_t(i)]);
    // Only named layers enter the list, so this index meets the active layer only while the names
    // below it have no gaps. The row functions rely on the same item-to-layer relation.
    liste.setItemIndex(ebene - 1);
    // A layer without a scale of its own shows the drawing's scale.
    const double massstab = Planteilmassstab[ebene] != 0 ? Planteilmassstab[ebene] : Massstab;
    const std::string text = "M 1:" + core::zahlallgemein(massstab);
    el("Panel1").Caption = text;
    auto& zellen = core::Projektdaten.Zellen;
    zellen[28][1] = dateinamensteil(core::Tinfo.OpenDAZDialog1.FileName);
    zellen[30][1] = text;
    zellen[29][1] = Planteilname[ebene];
    ebenennummerneintragen();
  }
  // Runs without an active layer too, after the list has been emptied.
  abgleichen();
}

// Rebuilds the sub-layer list of the active layer and decides whether its controls are shown at
// all. As with the layers, item and sub-layer number differ by 1, which presumes names without
// gaps.
void TFenster::unterebenenlistefuellen() {
  core::Steuerelement& liste = el("ComboBox8");
  liste.Items.clear();
  liste.ItemIndex = -1;
  const uint8_t ebene = aktuellesPlanteil, folie = aktuelleFolie;
  if (ebene != 0 && folie != 0) {
    for (int32_t i = 1; i <= 250; ++i)
      if (!Folienname[ebene][size_t(i)].empty()) liste.Items.push_back(Folienname[ebene][size_t(i)]);
    liste.setItemIndex(folie - 1);
  }
  abgleichen();
  // The name of sub-layer 2 is the test for more than one sub-layer. A layer with just the first
  // one hides the controls, although the list has been filled.
  const bool mehrere = ebene != 0 && !Folienname[ebene][2].empty();
  Zustandsdienste& d = zustandsdienste();
  if (mehrere) {
    // An installed hook replaces the default completely; it is not called in addition.
    if (d.unterebenen_ein)
      d.unterebenen_ein(*this);
    else
      unterebenensteuerelemente(*this, true);
  } else {
    if (d.unterebenen_aus)
      d.unterebenen_aus(*this);
    else
      unterebenensteuerelemente(*this, false);
  }
  // Unlike in ebenenlistefuellen, the numbers are written even when no layer is active.
  ebenennummerneintragen();
}

// ---------------------------------------------------------------------------
// View

void TFenster::zeichenflaecheeinblenden() {
  // The counter starts at -1 and becomes 0 in the first call. It has to be raised before the test
  // further down, which shows the scale panel in that first call only.
  ++Einblendezaehler;
  for (const char* name : {"ToolBar1", "Panel3", "hscrollpanel", "vscrollpanel", "Eckpanel", "Zeichenflaeche"})
    el(name).Visible = true;
  // The rulers are only switched on here; with another value their panels keep the visibility they
  // have.
  if (Linealanzeige == 1) {
    el("linealobenpanel").Visible = true;
    el("lineallinkspanel").Visible = true;
  }
  core::dienstaufrufen(linienmusterladen);
  if (Einblendezaehler == 0) el("Panel1").Visible = true;  // "Aktueller Maßstab"

  // The table pairs each button with the value its flag has now, so it is built anew in every
  // call.
  const std::pair<const char*, uint8_t> knoepfe[] = {
      {"ToolButton14", Flaechenanzeige},    // "Flächen sichtbar"
      {"ToolButton15", Schraffuranzeige},   // "Schraffuren sichtbar"
      {"ToolButton16", Textanzeige},        // "Text sichtbar"
      {"ToolButton17", Bemassungsanzeige},  // "Bemaßung sichtbar"
      {"ToolButton18", Bitmapanzeige},      // "Grafiken sichtbar"
      {"ToolButton19", Stiftanzeige},       // "Stifteigenschaften sichtbar"
      {"ToolButton12", Hilfslinienanzeige}, // "Hilfslinien sichtbar"
      {"ToolButton84", Symbolanzeige},      // "Symbole sichtbar"
      {"ToolButton11", Rasteranzeige},      // "Raster"
      {"ToolButton73", Markerpunktanzeige}, // "Markerpunkte sichtbar"
      {"ToolButton209", Linienstilanzeige}, // "Linienstile sichtbar"
  };
  // Only the value 1 presses a button; any other value releases it.
  for (const auto& [name, an] : knoepfe) el(name).Down = an == 1;
}

void TFenster::nullpunktzeichnen() {
  // With schnellerrefresh at 1 the symbol goes into the drawing buffer, otherwise straight onto
  // the drawing area. The pixel position is the same for both.
  Canvas& c = bereich.schnellerrefresh == 1 ? *Zeichenpuffer : zeichenflaeche();
  render::bezugspunktsymbol(c, core::pixelx(Bezugspunktx), core::pixely(Bezugspunkty), Koordinatenwinkel);
}

// ---------------------------------------------------------------------------
// Context menu

void TFenster::kontextmenuanpassen() {
  namespace km = kontextmenu;
  // The menu items keep their state between popups, so these defaults come first and the branches
  // below only set what differs. Without them a "Wand auflösen" from the last popup would stay.
  el(km::Gruppeaufloesen).Enabled = false;
  el(km::Gruppeaufloesen).Caption = "Gruppe auflösen";
  el(km::Zusatzinformationen).Visible = false;
  el(km::Bitmapexportieren).Visible = false;

  const int32_t objekt = aktuellesObjekt;
  // The number is checked against the object count and the array's size before it is used as an
  // index. Without a valid object art is 0 and the group name stays empty.
  const bool vorhanden = objekt >= 1 && objekt <= core::Objektanzahl && size_t(objekt) < core::Objektart.size();
  const uint8_t art = vorhanden ? core::Objektart[size_t(objekt)] : 0;
  const std::string gruppenname = art == core::artGruppenanfang ? core::holegruppenname(objekt) : std::string();

  if (Markiertanzahl < 2) {
    el(km::Information).Enabled = vorhanden;
  } else {
    if (art == core::artGruppenanfang) {
      el(km::Information).Enabled = true;
      // A group named "Mauerlinien" offers no additional information; further down its ungroup
      // item is also renamed.
      const bool zusatz = gruppenname != "Mauerlinien";
      el(km::Zusatzinformationen).Visible = zusatz;
      el(km::Zusatzinformationen).Enabled = zusatz;
    } else {
      el(km::Information).Enabled = false;
    }
    el(km::Gruppieren).Enabled = true;
    el(km::Gruppeaufloesen).Enabled = true;
  }

  // Exactly one marked text is required. A text under the pointer with nothing marked keeps the
  // usual captions.
  const bool einzeltext = art == core::artText && Markiertanzahl == 1;
  el(km::Spiegelnmitkopie).Caption = einzeltext ? "Position spiegeln mit Kopie" : "Spiegeln mit Kopie";
  el(km::Spiegeln).Caption = einzeltext ? "Position spiegeln ohne Kopie" : "Spiegeln ohne Kopie";

  // With no object under the pointer, turning and mirroring depend on Drehsperre alone. The early
  // return keeps the object rules below from running with art 0.
  if (!vorhanden) {
    el(km::Texteditieren).Visible = false;
    el(km::Texteditierentrenner).Visible = false;
    const bool drehbar = Drehsperre != 1;
    el(km::Drehen).Enabled = drehbar;
    el(km::Spiegeln).Enabled = drehbar;
    el(km::Spiegelnmitkopie).Enabled = drehbar;
    return;
  }
  if (art == core::artGruppenanfang) {
    el(km::Gruppeaufloesen).Enabled = true;
    if (gruppenname == "Mauerlinien") el(km::Gruppeaufloesen).Caption = "Wand auflösen";
  }
  // "Text editieren" only for a single text (not left over from the last popup)
  const bool text = art == core::artText && Markiertanzahl < 2;
  el(km::Texteditieren).Visible = text;
  el(km::Texteditierentrenner).Visible = text;
  // Overrides the Enabled set above for fewer than two marked objects: a single text offers
  // editing in place of the information item.
  if (text) el(km::Information).Enabled = false;
  if (art == core::artBitmap) el(km::Bitmapexportieren).Visible = true;
  const bool drehbar = art != core::artMetafile;
  el(km::Drehen).Enabled = drehbar;
  el(km::Spiegeln).Enabled = drehbar;
  el(km::Spiegelnmitkopie).Enabled = drehbar;
}

// ---------------------------------------------------------------------------
// Symbol drag from the symbol list

void TFenster::symbolziehenstarten() {
  // A layer scale of 0 falls back to the drawing's scale, as in the layer list.
  const double ebenenmassstab =
      Planteilmassstab[aktuellesPlanteil] != 0 ? Planteilmassstab[aktuellesPlanteil] : Massstab;
  core::Fensterdienste& dienste = core::fensterdienste();
  // Without a symbol name, loading and placing are skipped, but the drag state at the end is still
  // set.
  if (!Symbolziehen.empty()) {
    core::Tinfo.OpenDialog2.FileName = Symbolziehen;
    // The old selection and its frame are removed before the symbol is loaded. The selection is
    // then evaluated again after loading, scaling and turning, because each of these changes the
    // objects.
    core::markierungaufheben();
    rahmenloeschen();
    core::dienstaufrufen(dienste.symbolladen);
    edit::markierungauswerten();

    // the symbol at the layer's scale
    if (Importmassstab > 0 && ebenenmassstab > 0 && Importmassstab != ebenenmassstab) {
      // A symbol made at 1:100 on a layer at 1:50 is scaled by 100 / 50 = 2. The check for values
      // above 0 rules out a division by zero.
      const double faktor = Importmassstab / ebenenmassstab;
      core::dienstaufrufen(dienste.objekteskalieren, faktor, faktor);
      edit::markierungauswerten();
    }

    auto pixelx = [](double x) { return core::pixelx(x); };
    auto pixely = [](double y) { return core::pixely(y); };
    // Chooses the point of the symbol that is held during the drag: 1 is the centre of the frame,
    // 2 the world origin, 3 to 5 combine the right or top side of the frame with zero or with each
    // other. Other values leave Punkt1x and Punkt1y as they were. It must follow the scaling,
    // which changes the symbol's size.
    switch (Symboleinfuegepunkt) {
      case 1:
        Punkt1x = pixelx((Rahmenlinks + Rahmenrechts) / 2);
        Punkt1y = pixely((Rahmenunten + Rahmenoben) / 2);
        break;
      case 2:
        Punkt1x = pixelx(0);
        Punkt1y = pixely(0);
        break;
      case 3:
        Punkt1x = pixelx(Rahmenrechts);
        Punkt1y = pixely(0);
        break;
      case 4:
        Punkt1x = pixelx(0);
        Punkt1y = pixely(Rahmenoben);
        break;
      case 5:
        Punkt1x = pixelx(Rahmenrechts);
        Punkt1y = pixely(Rahmenoben);
        break;
      default:
        break;
    }
    if (Symbolwinkel != 0) {
      // The insertion point belongs to the unturned frame. It is saved and put back so that
      // nothing done while turning can replace it.
      const double p1x = Punkt1x, p1y = Punkt1y;
      core::dienstaufrufen(dienste.objektedrehen, double(Symbolwinkel));
      edit::markierungauswerten();
      Punkt1x = p1x;
      Punkt1y = p1y;
    }
  }

  Canvas& c = zeichenflaeche();
  // In Xor mode drawing the same outline a second time restores the picture beneath, and the clear
  // brush keeps the inside of shapes unpainted.
  c.setPenMode(PenMode::Xor);
  c.setBrushStyle(BrushStyle::Clear);
  c.setPenWidth(1);
  Blattverschieben = 0;  // the drag places the symbol, never the sheet
  Funktionscode = 119;
  Nachklickbewegt = 1;
  Klick2 = 1;
  Klick1 = 0;
  Ankerx = -1;
  Ankery = -1;
  c.setPenColor(xorfarbe(Zeichenfarbmodus));
}

// ---------------------------------------------------------------------------
// Printer margins of the sheet

void TFenster::druckbereichermitteln() {
  // Zero margins are the result of the two early returns below, so they have to be set first.
  Druckrandoben = Druckrandunten = Druckrandlinks = Druckrandrechts = 0;
  Zustandsdienste& d = zustandsdienste();
  try {
    // A missing printer is raised as an exception so that every failure ends in the one handler at
    // the bottom.
    if (!d.druckerseite) throw std::runtime_error("kein Drucker");
    auto mm = [](double pixel, double proinch) { return int32_t(std::nearbyint(pixel / proinch * 25.4)); };
    if (Blattausdruckerseite == 1) {
      const std::optional<Druckerseite> seite = d.druckerseite();
      if (!seite || seite->dpi <= 0) throw std::runtime_error("kein Drucker");
      // The sheet takes the printable area less 2 mm: 4800 pixels at 600 dpi are 203.2 mm, rounded
      // to 203, which makes a sheet of 201.
      Blattbreite = mm(seite->breite, seite->dpi) - 2;
      Blatthoehe = mm(seite->hoehe, seite->dpi) - 2;
    } else if (d.druckerausrichtung) {
      // The printer is turned to suit the sheet, landscape if it is wider than high. The page is
      // queried again afterwards, since its sizes may have changed with the orientation.
      d.druckerausrichtung(Blatthoehe < Blattbreite);
    }
    const std::optional<Druckerseite> seite = d.druckerseite();
    if (!seite || seite->dpi <= 0) throw std::runtime_error("kein Drucker");
    const double r = seite->dpi / 25.4;  // pixels per millimetre
    auto rund = [](double v) { return int32_t(std::nearbyint(v)); };
    // A sheet larger than the paper gets no margins, and Druckrandaktiv keeps its value.
    if (rund(seite->papierbreite / r) < Blattbreite || rund(seite->papierhoehe / r) < Blatthoehe) return;
    const int32_t druckbreite = rund(seite->breite / r), druckhoehe = rund(seite->hoehe / r);
    // Matches the 2 mm taken off above, so a sheet derived from the printer page ends here without
    // margins.
    if (druckbreite == Blattbreite + 2 && druckhoehe == Blatthoehe + 2) return;

    Druckrandaktiv = 0;
    if (druckbreite < Blattbreite) {
      Druckrandlinks = rund(seite->randx / r);
      // The right margin is what remains: a sheet of 210 with 202 printable and an offset of 3
      // gets 3 on the left and 5 on the right.
      Druckrandrechts = Blattbreite - druckbreite - Druckrandlinks;
    } else {
      Druckrandlinks = Druckrandrechts = 0;
      // One direction in which the printable area covers the sheet is enough to set the flag; the
      // other may still get margins.
      Druckrandaktiv = 1;
    }
    if (druckhoehe < Blatthoehe) {
      Druckrandoben = rund(seite->randy / r);
      Druckrandunten = Blatthoehe - druckhoehe - Druckrandoben;
    } else {
      Druckrandoben = Druckrandunten = 0;
      Druckrandaktiv = 1;
    }
  } catch (...) {
    // Any failure, also one thrown by a hook, ends with 10 mm on all four sides, whatever was
    // computed before.
    Druckrandoben = Druckrandunten = Druckrandlinks = Druckrandrechts = 10;
  }
}

// ---------------------------------------------------------------------------
// Sheet menu

void TFenster::blattmenuezuruecksetzen() {
  Blattanzahl = 1;
  aktuellesBlatt = 1;
  // All entries are hidden, the first included. Its caption is filled in again below, but it stays
  // invisible, and the commands for the current sheet are disabled.
  for (int32_t k = 1; k <= Blattmenueanzahl; ++k) {
    core::Steuerelement& eintrag = el(blattmenuename(k));
    eintrag.Caption.clear();
    eintrag.Visible = false;
  }
  Blattname[1] = "Blatt 1";
  el(blattmenuename(1)).Caption = blattmenuetext(Blattname[1], Blattbreite, Blatthoehe);
  el("AktuellesBlatt1").Enabled = false;
  el("AktuellesBlattbearbeiten1").Enabled = false;
  el("AktuellesBlattlschen1").Enabled = false;
}

// ---------------------------------------------------------------------------
// The drawing on the hidden picture

void TFenster::zeichnunginbildzeichnen() {
  Canvas& c = *Zweitpuffer;
  const int32_t breite = Zweitpufferbild.width(), hoehe = Zweitpufferbild.height();
  platform::Pen stift;
  stift.color = platform::clWhite;
  stift.width = 1;
  stift.mode = PenMode::Copy;
  // Sets the whole pen at once, so no mode from earlier drawing remains. Copy mode matters here,
  // as the white rectangle has to cover the old content.
  c.setPen(stift);
  c.setBrushColor(platform::clWhite);
  c.setBrushStyle(BrushStyle::Solid);
  // The clip region is removed before clearing; otherwise only the part inside an old region would
  // turn white.
  c.selectClipRegion(nullptr);
  c.rectangle(0, 0, breite, hoehe);
  c.setPenColor(platform::clBlack);
  Gummibandaktiv = 0;
  // The clip is set only if the picture's size passes the check; if not, drawing goes on without
  // one.
  if (core::gdibereichpruefen(0, 0, breite, hoehe)) {
    const platform::Region r = platform::Region::fromRect(0, 0, breite, hoehe);
    c.selectClipRegion(&r);
  }
  // An empty drawing leaves the picture plain white.
  if (core::Objektanzahl >= 1)
    render::objektbereichzeichnen(c, 0, core::Objektanzahl, Bildursprungx, Bildursprungy, breite, hoehe, 0, 0, breite,
                                  hoehe, Zoomfaktor, Massstab);
}

}  // namespace kv::app
