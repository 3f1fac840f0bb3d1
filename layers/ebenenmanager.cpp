/*
 * Holds the logic of a table window that lists layers and their sub-layers and lets the user
 * switch, protect, edit and reorder them. lesedaten rebuilds the rows from the global arrays,
 * notes each row's visibility state and lets FormResize lay out columns and bar. A click goes
 * through zeilennummern to get back the layer and sub-layer numbers, changes the globals and
 * usually calls lesedaten again; neuzeichnen is added where the drawing's look changes. The global
 * arrays are the real state and the rows a copy of it, apart from the selection note that drawing
 * leaves in a row for later clicks.
 */
#include "layers/ebenenmanager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/attribute.h"
#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/objektdaten.h"
#include "core/systemtexte.h"
#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "core/zahlformat.h"
#include "edit/markieren.h"
#include "layers/ebenen.h"
#include "layers/ebenendialoge.h"
#include "layers/ebenendienste.h"
#include "layers/ebenenschalten.h"
#include "layers/unterebenendialoge.h"
#include "layers/views/ansichtsplaetze.h"
#include "platform/registry.h"

namespace kv::layers {

using namespace kv::global;
using core::dienstaufrufen;

namespace {

// Column indices of a row; column 0, the layer number, has no name here. Columns 1, 4 and 9 to 11
// start with width 0 and carry data for the code: the active marks, the two numbers and the
// selection note.
constexpr int32_t spAktiv = 1, spEingeklappt = 2, spFolie = 3, spFolieaktiv = 4, spName = 5, spSichtbar = 6,
                  spSchutz = 7, spMassstab = 8, spEbene = 9, spUnterebene = 10, spAuswahl = 11, spBearbeiten = 12;

constexpr std::array<int32_t, TEbenenmanager::Spaltenzahl> Startbreiten{30, 0, 16, 30, 0, 200, 56, 56, 80, 0, 0, 0, 30};
constexpr std::array<const char*, TEbenenmanager::Spaltenzahl> Kopftexte{
    "Eb.", "aktiv", "", "Ue.", "aktiv", "Bezeichnung", "sichtbar", "geschützt", "Maßstab", "", "", "", ""};

std::string massstabtext(double m) { return "M 1:" + core::zahlallgemein(m); }

// A second sub-layer decides whether a layer unfolds at all: one with just sub-layer 1 stays a
// single row without a fold symbol.
bool hatzweitefolie(uint8_t l) { return !Folienname[l][2].empty(); }

void listenfuellen() {
  dienstaufrufen(ebenendienste().ebenenlistefuellen);
  dienstaufrufen(ebenendienste().unterebenenlistefuellen);
}

// Selects an entry of one of the main window's combo boxes.
void kombinationsfeld(const char* name, int32_t index) {
  // Without main window elements the call does nothing. The index counts from 0, so callers pass
  // the number less one.
  if (core::Steuerelemente* el = core::hauptfensterelemente()) (*el)(name).ItemIndex = index;
}

platform::Registry registry(const std::string& datei) {
  return datei.empty() ? platform::Registry("Kartevo") : platform::Registry("Kartevo", datei);
}

// Text that is no whole number, such as the empty default for a missing position, gives vorgabe.
int32_t zahl(const std::string& text, int32_t vorgabe) {
  int32_t wert = vorgabe;
  return core::ganzzahlversuchen(text, wert) ? wert : vorgabe;
}

// A renumbering table that exchanges a and b.
std::array<uint8_t, 256> tauschtabelle(uint8_t a, uint8_t b) {
  // Zero-filled, and 0 means "leave the number alone" to the renumbering functions. For a = 3 and
  // b = 2 only t[3] = 2 and t[2] = 3 are set.
  std::array<uint8_t, 256> t{};
  t[a] = b;
  t[b] = a;
  return t;
}

}  // namespace

// ---------------------------------------------------------------------------
// Renumbering the objects

void ebenennummernumsetzen(const std::array<uint8_t, 256>& tabelle) {
  // One pass with a table lets two numbers change places: each entry is looked up once by its old
  // number. Renumbering 3 to 2 and then 2 to 3 in separate passes would merge both layers. The
  // loop runs to Eintraganzahl, so entries beyond Objektanzahl are renumbered as well.
  for (int32_t i = 1; i <= core::Eintraganzahl; ++i) {
    if (core::Objektart[i] == core::artGruppenende) continue;
    const uint8_t neu = tabelle[core::holeebene(i)];
    if (neu != 0) core::setzeebene(i, neu);
  }
}

void unterebenennummernumsetzen(uint8_t ebene, const std::array<uint8_t, 256>& tabelle) {
  for (int32_t i = 1; i <= core::Eintraganzahl; ++i) {
    // Sub-layer numbers repeat in every layer, so the layer must match before the table applies.
    if (core::Objektart[i] == core::artGruppenende || core::holeebene(i) != ebene) continue;
    const uint8_t neu = tabelle[core::holeunterebene(i)];
    if (neu != 0) core::setzeunterebene(i, neu);
  }
}

// ---------------------------------------------------------------------------

TEbenenmanager& Ebenenmanager() {
  static TEbenenmanager m;
  return m;
}

Ebenenmanagerdienste& ebenenmanagerdienste() {
  static Ebenenmanagerdienste d;
  return d;
}

TEbenenmanager::TEbenenmanager() {
  Spaltenbreiten = Startbreiten;
  Sichtbar.fill(true);
  // Row 0 is the heading and must exist from here on: FormResize writes to Zellen[0] without a
  // check.
  Zellen.push_back({});
  for (int32_t k = 0; k < Spaltenzahl; ++k) Zellen[0][size_t(k)] = Kopftexte[size_t(k)];
}

void TEbenenmanager::neuzeichnen() {
  Rahmensichtbar = 0;
  dienstaufrufen(core::hauptfenster().figurzeichnen);
}

void TEbenenmanager::FormShow() {
  // FormResize alters widths and headings in place, so each showing starts again from the full
  // set.
  Spaltenbreiten = Startbreiten;
  for (int32_t k = 0; k < Spaltenzahl; ++k) Zellen[0][size_t(k)] = Kopftexte[size_t(k)];
  const platform::Registry reg = registry(Registrydatei);
  Button4 = reg.ReadString("Ebenenmanager", "Modus", "<");
  // Centres a window of 450 by 600 by taking half its size from the middle of the screen: a width
  // of 1920 gives 960 - 225 = 735.
  const int32_t erstlinks = int32_t(std::nearbyint(Bildschirmbreite / 2.0 - 225));
  const int32_t erstoben = int32_t(std::nearbyint(Bildschirmhoehe / 2.0 - 300));
  Left = zahl(reg.ReadString("Ebenenmanager", "Left", ""), erstlinks);
  Top = zahl(reg.ReadString("Ebenenmanager", "Top", ""), erstoben);
  Width = zahl(reg.ReadString("Ebenenmanager", "Width", "450"), 450);
  Height = zahl(reg.ReadString("Ebenenmanager", "Height", "600"), 600);
  // No size stored (a window never shown): the place and size of a first start.
  if (Width <= 0 || Height <= 0) {
    Left = erstlinks;
    Top = erstoben;
    Width = 450;
    Height = 600;
  }
  // A place off this screen (stored on a larger one): centred on it.
  if (Monitore == 1 &&
      (Left > Bildschirmbreite - 200 || Left < 0 || Top > Bildschirmhoehe - 100 || Top < 0)) {
    // Done for a single monitor only, as with several a negative or large position can be valid. A
    // stored Left of 1500 on a screen 1280 wide becomes (1280 - 450) / 2 = 415; the lower limit 0
    // keeps the corner on the screen for a window larger than it.
    Left = std::max(0, int32_t(std::nearbyint((Bildschirmbreite - Width) / 2.0)));
    Top = std::max(0, int32_t(std::nearbyint((Bildschirmhoehe - Height) / 2.0)));
  }
  // Must be set before lesedaten, whose FormResize starts from the client size.
  ClientWidth = Width;
  ClientHeight = Height;
  lesedaten();
}

void TEbenenmanager::FormClose() {
  dienstaufrufen(ebenenmanagerdienste().geschlossen);
  platform::Registry reg = registry(Registrydatei);
  // Numbers are stored as text, the form in which FormShow reads them back through zahl.
  reg.WriteString("Ebenenmanager", "Left", std::to_string(Left));
  reg.WriteString("Ebenenmanager", "Top", std::to_string(Top));
  reg.WriteString("Ebenenmanager", "Width", std::to_string(Width));
  reg.WriteString("Ebenenmanager", "Height", std::to_string(Height));
  reg.WriteString("Ebenenmanager", "Modus", Button4);
}

// Works out the layout from the client width: mode, fixed columns, corrected window width, and
// last the name column, which takes what is left. With `durchmodusknopf` the lower width limits
// are skipped, because Button4Click has just set a width that they would enlarge.
void TEbenenmanager::FormResize(bool durchmodusknopf) {
  auto& b = Spaltenbreiten;
  int32_t W = ClientWidth;
  const int32_t fensterbreite = ClientWidth;  // as the window has it
  const int32_t echtesgitter = Gitterbreite;  // as the window has it, 0 before it has one
  const int32_t gitter = Gitterbreite > 0 ? Gitterbreite : W - 18;
  // The width outside the grid, less a fixed 14. Before the grid has a width, W - 18 stands in for
  // it and m becomes 4.
  const int32_t m = std::max(4, W - gitter - 14);
  auto& kopf = Zellen[0];

  // Pulling the window wider than this ends the reduced mode. Button4Click chooses m + 190 for the
  // reduced mode, which lies below the limit, so the mode holds there.
  if (W > m + 269 && Button4 != "<") {
    Button4 = "<";
    Button4Hint = "Eingeschränkter Modus";
    Button3Visible = true;
    Label3Visible = true;
  }
  if (W > m + 420) {
    b[0] = 30, b[2] = 16, b[6] = 56, b[7] = 56, b[12] = 30;
    kopf[spName] = "Bezeichnung", kopf[spSichtbar] = "sichtbar", kopf[spSchutz] = "geschützt";
  } else if (W > m + 350) {
    b[0] = b[3] = 24, b[6] = b[7] = 46, b[12] = 18;
    kopf[spSichtbar] = "sichtb.", kopf[spSchutz] = "gesch.";
  } else {
    b[0] = b[3] = 22, b[6] = b[7] = 26, b[12] = 18;
    kopf[spSichtbar] = "si.", kopf[spSchutz] = "ge.";
  }
  // With m = 4 a window of 450 gets 80, one of 530 gets 530 - 440 = 90, and from 544 on it is 120.
  if (W < m + 420)
    b[8] = 64;
  else if (W < m + 520)
    b[8] = 80;
  else if (W < m + 540)
    b[8] = W - 440;
  else
    b[8] = 120;
  // a header shows whole: its column is at least as wide as its text
  if (Kopfbreite)
    for (int32_t k = 0; k < Spaltenzahl; ++k)
      if (k != spName && b[size_t(k)] > 0 && !kopf[size_t(k)].empty())
        b[size_t(k)] = std::max(b[size_t(k)], Kopfbreite(kopf[size_t(k)]));
  // Comes after the headings have widened their columns; earlier, the zero widths set here would
  // be overwritten by the choice of b[8] above.
  const bool reduziert = Button4 == ">";
  if (reduziert) {
    b[8] = b[12] = 0;
    Button3Visible = Label3Visible = false;
    Sichtbar[8] = Sichtbar[9] = false;
  } else {
    Sichtbar[8] = Sichtbar[9] = true;
  }
  // Sum of the columns other than the name. At a width of 450 with m = 4, the starting widths and
  // no wider headings it is 298; the grid gets 450 - 4 - 14 = 432 and the name 134.
  int32_t S = 0;
  for (int32_t k = 0; k < Spaltenzahl; ++k)
    if (k != spName) S += b[size_t(k)];
  if (!durchmodusknopf) {
    // Leaves the name column 100: W - m - 14 is then S + 100.
    if (!reduziert && W < S + m + 114) W = S + m + 114;
    if (reduziert && W < m + 190) W = m + 210;
  }
  // Upper limit, past which more width would only stretch the name column: with m = 4 that column
  // ends at 342.
  if (W > S + 360) W = S + 360;
  ClientWidth = W;
  ClientHeight = std::max(ClientHeight, 6 * Zeilenhoehe + 43);
  const bool breit = W >= 370;
  for (int32_t k = 1; k <= 6; ++k) Schalterbreite[size_t(k)] = k <= 3 ? (breit ? 22 : 15) : (breit ? 24 : 21);
  const int32_t G = W - m - 14;
  Gitterbreite = G;
  b[spName] = std::max(0, G - S);
  // The grid widens the narrow columns to its least width: where the columns
  // so shown would reach past the grid (a narrow window, as a short scale
  // label leaves it), the name column gives up the difference.
  if (echtesgitter > 0) {
    // Columns of width 0 are hidden and do not count; the others count with at least
    // Mindestspaltenbreite, as the grid shows them.
    int32_t gezeigt = 0;
    for (int32_t k = 0; k < Spaltenzahl; ++k)
      if (b[size_t(k)] > 0) gezeigt += std::max(b[size_t(k)], Mindestspaltenbreite);
    if (gezeigt > echtesgitter) b[spName] = std::max(0, b[spName] - (gezeigt - echtesgitter));
  }

  if (G < 420) {
    Knopfbreite = {0, 22, 22, 22};
    Knopftext = {"", "E+", "U+", "?"};
  } else if (G < 528) {
    Knopfbreite = {0, 60, 60, 22};
    Knopftext = {"", "Neu Eb.", "Neue Un.", "?"};
  } else if (G <= 533) {
    Knopfbreite = {0, 89, 113, 42};
  } else {
    Knopftext = {"", "Neue Ebene...", "Neu Unterebene...", "&Hilfe"};
    if (G <= 557)
      Knopfbreite = {0, 97, 113, 50};
    else if (G <= 581)
      Knopfbreite = {0, 97, 121, 50};
    else
      Knopfbreite = {0, 105, 121, 66};
  }
  // The buttons that move a layer appear from 617 on, those that move a sub-layer from 664.
  // leisteeinpassen may hide them again.
  Sichtbar[10] = Sichtbar[11] = W >= 617;
  Sichtbar[12] = Sichtbar[13] = W >= 664;
  // Receives the width the window had on entry, not the corrected W, as the bar has to fit into
  // the real window.
  leisteeinpassen(fensterbreite);
}

// One step of the bar towards its narrowest form, taken in order 1 to 5:
// the middle captions, the shortest ones, the sub-layer and then the layer
// move buttons hidden, the narrow view buttons.
void TEbenenmanager::leistenstufe(int32_t stufe) {
  switch (stufe) {
    case 1:
      // Applies to the long captions only. A bar that already has shorter ones stays as it is,
      // since these widths could make it wider again.
      if (Knopftext[1] == "Neue Ebene...") {
        Knopfbreite = {0, 60, 60, 22};
        Knopftext = {"", "Neu Eb.", "Neue Un.", "?"};
      }
      break;
    case 2:
      Knopfbreite = {0, 22, 22, 22};
      Knopftext = {"", "E+", "U+", "?"};
      break;
    case 3: Sichtbar[12] = Sichtbar[13] = false; break;
    case 4: Sichtbar[10] = Sichtbar[11] = false; break;
    case 5:
      for (int32_t k = 1; k <= 6; ++k) Schalterbreite[size_t(k)] = k <= 3 ? 15 : 21;
      break;
    default: break;
  }
}

// The bar as the width chose it needs more room than the window has where
// the window's font is wider than the widths above assume: the next
// narrower forms until it fits. The least width is the narrowest form's.
void TEbenenmanager::leisteeinpassen(int32_t breite) {
  // Without a measuring function the layout chosen by FormResize stands.
  if (!Leistenbreite) return;
  const auto texte = Knopftext;
  const auto knoepfe = Knopfbreite;
  const auto schalter = Schalterbreite;
  const auto sichtbar = Sichtbar;
  // A trial run: all five steps are applied just to measure the narrowest bar, then the four saved
  // members are restored.
  for (int32_t stufe = 1; stufe <= 5; ++stufe) leistenstufe(stufe);
  Mindestbreite = Leistenbreite();
  Knopftext = texte;
  Knopfbreite = knoepfe;
  Schalterbreite = schalter;
  Sichtbar = sichtbar;
  // Measures again before each step and stops at the first form that fits. After step 5 the bar
  // stays as it is, even if still too wide.
  for (int32_t stufe = 1; stufe <= 5 && Leistenbreite() > breite; ++stufe) leistenstufe(stufe);
}

// Reads the numbers from the two hidden columns. False for the heading, for a row outside the
// table and for unreadable numbers; l and s are written on success only. A result of s = 0 means
// the row is a layer itself.
bool TEbenenmanager::zeilennummern(int32_t zeile, uint8_t& l, uint8_t& s) const {
  if (zeile < 1 || zeile >= int32_t(Zellen.size())) return false;
  const Zeile& z = Zellen[size_t(zeile)];
  int32_t e = 0, f = 0;
  if (!core::ganzzahlversuchen(z[spEbene], e) || !core::ganzzahlversuchen(z[spUnterebene], f)) return false;
  // Checked before the conversion to uint8_t, which would otherwise wrap a larger number round to
  // a wrong layer.
  if (e < 1 || e > 250 || f < 0 || f > 250) return false;
  l = uint8_t(e);
  s = uint8_t(f);
  return true;
}

// Rebuilds the table from the global state. References into Zellen do not survive this call, so
// callers that still need a row must hold a copy.
void TEbenenmanager::lesedaten() {
  Down[5] = Graustufenebenen != 0;
  Down[6] = Graustufenfolien != 0;
  Down[4] = Alleebenensichtbar != 0;
  Label3 = massstabtext(Massstab);
  Down[1] = Anzeigemodus == 0;
  Down[2] = Anzeigemodus == 1;
  Down[3] = Anzeigemodus != 0 && Anzeigemodus != 1;

  // Remembered because the row count can change; the position is limited to the new rows at the
  // end.
  const int32_t oben = TopRow;
  Zellen.resize(1);
  try {
    for (int32_t l = 1; l <= 250; ++l) {
      const size_t L = size_t(l);
      // An unnamed number is skipped and does not end the list, so gaps are allowed.
      if (Planteilname[L].empty()) continue;
      Zeile z{};
      z[0] = z[spEbene] = std::to_string(l);
      z[spName] = Planteilname[L];
      z[spUnterebene] = '0';
      z[spBearbeiten] = "...";
      if (l == aktuellesPlanteil) z[spAktiv] = 'X';
      if (Planteilmassstab[L] != 0) z[spMassstab] = massstabtext(Planteilmassstab[L]);
      const bool eingeklappt = Planteileingeklappt[L] != 0;
      if (eingeklappt) z[spEingeklappt] = 'X';
      Zellen.push_back(z);
      if (eingeklappt || !hatzweitefolie(uint8_t(l))) continue;
      for (int32_t s = 1; s <= 250; ++s) {
        const size_t S = size_t(s);
        if (Folienname[L][S].empty()) continue;
        Zeile u{};
        u[spFolie] = u[spUnterebene] = std::to_string(s);
        u[spName] = Folienname[L][S];
        u[spEbene] = std::to_string(l);
        u[spBearbeiten] = "...";
        // Marks the active sub-layer of the active layer and, in each layer, the one remembered in
        // Planteilfolie.
        if ((l == aktuellesPlanteil && s == aktuelleFolie) || s == Planteilfolie[L]) u[spFolieaktiv] = 'X';
        Zellen.push_back(u);
      }
    }
  } catch (...) {
    // a failure ends the filling; the rows so far stay
  }
  // Fills the selection column for rows that have not been painted yet; StringGrid1SelectCell
  // ignores a visibility click where that column is empty.
  for (int32_t r = 1; r < int32_t(Zellen.size()); ++r) sichtbarkeitnotieren(r);
  FormResize();
  // With TopRow at 8 and three rows left below the heading, it becomes 3; an empty table gives 1.
  TopRow = std::clamp(oben, 1, std::max<int32_t>(1, int32_t(Zellen.size()) - 1));
}

// The visibility picture of a row; column 11 notes a selection picture.
void TEbenenmanager::sichtbarkeitnotieren(int32_t zeile) { (void)StringGrid1DrawCell(spSichtbar, zeile); }

// Describes how a cell looks, but is not free of side effects: the visibility column rewrites the
// row's selection note and the protection column reduces any non-zero flag to 1. A cell outside
// the table gives an empty picture.
Zellbild TEbenenmanager::StringGrid1DrawCell(int32_t spalte, int32_t zeile) {
  Zellbild bild;
  if (zeile < 0 || zeile >= int32_t(Zellen.size()) || spalte < 0 || spalte >= Spaltenzahl) return bild;
  Zeile& z = Zellen[size_t(zeile)];
  if (zeile == 0) {
    bild.Text = z[size_t(spalte)];
    bild.Hintergrund = platform::clBtnFace;
    return bild;
  }
  if (z[spAktiv] == "X")
    bild.Hintergrund = platform::rgb(159, 191, 223);
  else if (z[spFolieaktiv] == "X")
    bild.Hintergrund = platform::rgb(223, 239, 255);
  uint8_t l = 0, s = 0;
  if (!zeilennummern(zeile, l, s)) {
    bild.Text = z[size_t(spalte)];
    return bild;
  }
  bild.Fett = s == 0;

  switch (spalte) {
    case spEingeklappt:
      if (s == 0 && hatzweitefolie(l))
        bild.Symbol = z[spEingeklappt] == "X" ? Zellsymbol::eingeklappt : Zellsymbol::ausgeklappt;
      return bild;
    case spFolie:
      if (s != 0) {
        bild.Text = z[spFolie];
        return bild;
      }
      bild.Symbol = Folienmodus[l] == 0   ? Zellsymbol::folienmodus0
                    : Folienmodus[l] == 1 ? Zellsymbol::folienmodus1
                                          : Zellsymbol::folienmodus2;
      return bild;
    case spSichtbar: {
      // Everything counts as visible here and no note is written. Rows fresh from lesedaten
      // therefore have an empty one, and clicks on this column do nothing.
      if (Allesichtbarmodus != 0) {
        bild.Symbol = Zellsymbol::sichtbar;
        return bild;
      }
      // Cleared first, so that just the cases going through auswahl leave "X" or "-". Either one
      // makes the cell switchable; the empty text means the state follows from the mode.
      z[spAuswahl].clear();
      auto auswahl = [&](bool gewaehlt) {
        z[spAuswahl] = gewaehlt ? "X" : "-";
        bild.Symbol = gewaehlt ? Zellsymbol::ausgewaehlt : Zellsymbol::nichtausgewaehlt;
      };
      const bool aktiv = l == aktuellesPlanteil;
      // The active layer and its active sub-layer show as visible in any mode and cannot be
      // switched off here.
      if ((s == 0 && aktiv) || (s != 0 && aktiv && s == aktuelleFolie)) {
        bild.Symbol = Zellsymbol::sichtbar;
      } else if (s == 0) {
        if (Anzeigemodus == 0)
          bild.Symbol = Zellsymbol::unsichtbar;
        else if (Anzeigemodus == 1)
          bild.Symbol = Zellsymbol::sichtbar;
        else
          auswahl(Planteilauswahl[l] != 0);
      } else {
        // A hidden layer hides its sub-layers whatever their own flags say. With Anzeigemodus 2,
        // layer 1 active and Planteilauswahl[3] = 0, each sub-layer row of layer 3 shows as
        // invisible.
        const bool ebeneverborgen =
            !aktiv && (Anzeigemodus == 0 || (Anzeigemodus == 2 && Planteilauswahl[l] == 0));
        if (ebeneverborgen)
          bild.Symbol = Zellsymbol::unsichtbar;
        else if (!aktiv && z[spFolieaktiv] == "X")
          bild.Symbol = Zellsymbol::sichtbar;
        else if (Folienmodus[l] == 0)
          bild.Symbol = Zellsymbol::unsichtbar;
        else if (Folienmodus[l] == 1)
          bild.Symbol = Zellsymbol::sichtbar;
        else
          auswahl(Folienauswahl[l][s] != 0);
      }
      return bild;
    }
    case spSchutz:
      if (s == 0) {
        if (Planteilschutz[l] != 0) Planteilschutz[l] = 1;
        bild.Symbol = Planteilschutz[l] ? Zellsymbol::geschuetzt : Zellsymbol::ungeschuetzt;
      } else {
        if (Folienschutz[l][s] != 0) Folienschutz[l][s] = 1;
        // Protection of the layer outranks the sub-layer's own flag, which is kept and shows again
        // once the layer is released.
        bild.Symbol = Planteilschutz[l] != 0 ? Zellsymbol::durchebenegeschuetzt
                      : Folienschutz[l][s]   ? Zellsymbol::geschuetzt
                                             : Zellsymbol::ungeschuetzt;
      }
      return bild;
    default:
      bild.Text = z[size_t(spalte)];
      return bild;
  }
}

// Carries out a click on a cell. The branches for the switch columns return at once; a click on
// the name or a number goes on to the activation at the end, where one click on a sub-layer's name
// can activate first its layer and then the sub-layer.
void TEbenenmanager::StringGrid1SelectCell(int32_t spalte, int32_t zeile) {
  uint8_t l = 0, s = 0;
  if (!zeilennummern(zeile, l, s)) return;
  // A copy, because lesedaten replaces the rows.
  const Zeile z = Zellen[size_t(zeile)];

  if (spalte == spEingeklappt && s == 0) {
    Planteileingeklappt[l] = Planteileingeklappt[l] ? 0 : 1;
    lesedaten();
    return;
  }
  if (spalte == spSichtbar) {
    if (z[spAuswahl].empty()) return;
    if (s == 0)
      Planteilauswahl[l] = Planteilauswahl[l] ? 0 : 1;
    else
      Folienauswahl[l][s] = Folienauswahl[l][s] ? 0 : 1;
    lesedaten();
    neuzeichnen();
    return;
  }
  if (spalte == spFolie && s == 0) {
    // Steps through the three modes: 0, 1, 2 and back to 0.
    Folienmodus[l] = uint8_t((Folienmodus[l] + 1) % 3);
    if (l == aktuellesPlanteil) dienstaufrufen(ebenendienste().folienmodusknopf, Folienmodus[l]);
    lesedaten();
    neuzeichnen();
    return;
  }
  if (spalte == spSchutz) {
    // While the layer is protected, a click on one of its sub-layers changes nothing.
    if (s == 0)
      Planteilschutz[l] = Planteilschutz[l] ? 0 : 1;
    else if (Planteilschutz[l] == 0)
      Folienschutz[l][s] = Folienschutz[l][s] ? 0 : 1;
    else
      return;
    lesedaten();
    return;
  }
  if (spalte == spBearbeiten) {
    // The clicked row's numbers become the active ones while the dialog runs and are put back
    // afterwards, so editing a layer does not activate it. The lists are refilled after the
    // restoration and thus show the real active layer.
    const uint8_t altebene = aktuellesPlanteil, altfolie = aktuelleFolie;
    aktuellesPlanteil = l;
    if (s == 0) {
      Tplanteilneu1 dialog;
      dienstaufrufen(ebenendienste().planteilneu1zeigen, dialog);
    } else {
      aktuelleFolie = s;
      Tfolieneu1 dialog;
      dienstaufrufen(unterebenendienste().folieneu1zeigen, dialog);
    }
    fixstatus();
    aktuellesPlanteil = altebene;
    aktuelleFolie = altfolie;
    listenfuellen();
    lesedaten();
    return;
  }
  if ((spalte == 0 || spalte == spName) && l != aktuellesPlanteil) {
    kombinationsfeld("ComboBox5", l - 1);
    Planteilaktivierenklick(l);
    // The active number shows whether the activation took place; after a cancel the sub-layer must
    // not be changed either.
    if (l != aktuellesPlanteil) return;  // the activation was cancelled
  }
  // In a layer that is not active the choice is just remembered in Planteilfolie and the drawing
  // renewed. This is reached through the sub-layer number column alone, since a click on the name
  // has activated the layer by now.
  if ((spalte == spFolie || spalte == spName) && s != 0 && s != Planteilfolie[l]) {
    Planteilfolie[l] = s;
    if (l == aktuellesPlanteil) {
      kombinationsfeld("ComboBox8", s - 1);
      folieaktivierenKlick(s);
    } else {
      neuzeichnen();
    }
    lesedaten();
  }
}

// The number n is also the button's index in Down and Sichtbar.
void TEbenenmanager::SpeedButtonClick(int32_t n) {
  switch (n) {
    case 1:
    case 2:
    case 3:
      // Buttons 1 to 3 stand for the modes 0 to 2; lesedaten then sets the pressed states to
      // match.
      Anzeigemodus = uint8_t(n - 1);
      dienstaufrufen(ebenendienste().anzeigemodusknopf, Anzeigemodus);
      lesedaten();
      neuzeichnen();
      break;
    case 4:
      dienstaufrufen(ebenenmanagerdienste().allesichtbarklick);
      lesedaten();
      break;
    case 5:
      Graustufenebenen = Graustufenebenen ? 0 : 1;
      Down[5] = Graustufenebenen != 0;
      neuzeichnen();
      break;
    case 6:
      Graustufenfolien = Graustufenfolien ? 0 : 1;
      Down[6] = Graustufenfolien != 0;
      neuzeichnen();
      break;
    case 8:
    case 9:
      Planteileingeklappt.fill(n == 8 ? 1 : 0);
      lesedaten();
      // Folding and unfolding are single actions, so the button does not stay pressed.
      Down[size_t(n)] = false;
      break;
    case 10:
      if (aktuellesPlanteil > 1) ebenetauschen(aktuellesPlanteil, uint8_t(aktuellesPlanteil - 1));
      break;
    case 11:
      // The next number must be named, so the last layer of an unbroken list cannot move down. The
      // test for 250 keeps the index within the numbers in use.
      if (aktuellesPlanteil >= 1 && aktuellesPlanteil < 250 && !Planteilname[size_t(aktuellesPlanteil) + 1].empty())
        ebenetauschen(aktuellesPlanteil, uint8_t(aktuellesPlanteil + 1));
      break;
    case 12:
      if (aktuellesPlanteil >= 1 && aktuelleFolie > 1) unterebenetauschen(aktuelleFolie, uint8_t(aktuelleFolie - 1));
      break;
    case 13:
      if (aktuellesPlanteil >= 1 && aktuelleFolie >= 1 && aktuelleFolie < 250 &&
          !Folienname[aktuellesPlanteil][size_t(aktuelleFolie) + 1].empty())
        unterebenetauschen(aktuelleFolie, uint8_t(aktuelleFolie + 1));
      break;
    default:
      break;
  }
}

void TEbenenmanager::Button1Click() {
  dienstaufrufen(edit::rahmenloeschen);
  NeuerPlanteil1Click();
  lesedaten();
}

void TEbenenmanager::Button2Click() {
  NeueFolie1Click();
  lesedaten();
}

void TEbenenmanager::Button3Click() { dienstaufrufen(core::fensterdienste().hilfezeigen, Hilfethema); }

void TEbenenmanager::Button4Click() {
  const int32_t gitter = Gitterbreite > 0 ? Gitterbreite : ClientWidth - 18;
  // Must be taken before ClientWidth changes, as it is derived from the present width.
  const int32_t m = std::max(4, ClientWidth - gitter - 14);
  if (Button4 == "<") {
    Button3Visible = false;
    Label3Visible = false;
    Button4 = ">";
    ClientWidth = m + 190;
    Gitterbreite = ClientWidth - m - 14;
    FormResize(true);
    Button4Hint = "Normaler Modus";
  } else {
    ClientWidth = m + 270;
    // Set together with the width so that FormResize arrives at the same m again. With m = 4 and a
    // change from 194 to 274, the old grid width of 176 would give 274 - 176 - 14 = 84 instead.
    Gitterbreite = ClientWidth - m - 14;
    Button4 = "<";
    FormResize(true);
    Button4Hint = "Reduzierter Modus";
    Button3Visible = true;
    Label3Visible = true;
  }
}

// Exchanges two layers by number: first their entries in the global arrays, then the numbers
// stored in the objects and in the views. These must change together, or objects would appear
// under the other layer's name and settings.
void TEbenenmanager::ebenetauschen(uint8_t a, uint8_t b) {
  if (a < 1 || b < 1 || a > 250 || b > 250 || a == b) return;
  std::swap(Planteilname[a], Planteilname[b]);
  std::swap(Planteilmassstab[a], Planteilmassstab[b]);
  std::swap(Planteilauswahl[a], Planteilauswahl[b]);
  std::swap(Planteilschutz[a], Planteilschutz[b]);
  std::swap(Planteilfolie[a], Planteilfolie[b]);
  std::swap(Folienmodus[a], Folienmodus[b]);
  std::swap(Schriftfeldebene[a], Schriftfeldebene[b]);
  std::swap(Folienname[a], Folienname[b]);
  std::swap(Folienauswahl[a], Folienauswahl[b]);
  std::swap(Folienschutz[a], Folienschutz[b]);

  // The active number follows its contents, so the user stays on the same layer after the move.
  if (aktuellesPlanteil == a)
    aktuellesPlanteil = b;
  else if (aktuellesPlanteil == b)
    aktuellesPlanteil = a;
  // Read after the exchange, when Planteilfolie already belongs to the new number; a remembered 0
  // becomes 1.
  if (aktuellesPlanteil >= 1) aktuelleFolie = std::max<uint8_t>(1, Planteilfolie[aktuellesPlanteil]);

  ebenennummernumsetzen(tauschtabelle(a, b));
  ansichtenebenengetauscht(a, b);
  // the objects' layer numbers changed: the drawing must be saved again
  Geaendert = 1;
  listenfuellen();
  lesedaten();
}

// Exchanges two sub-layers of the active layer; with no layer active it does nothing.
void TEbenenmanager::unterebenetauschen(uint8_t a, uint8_t b) {
  const uint8_t c = aktuellesPlanteil;
  if (c < 1 || a < 1 || b < 1 || a > 250 || b > 250 || a == b) return;
  std::swap(Folienname[c][a], Folienname[c][b]);
  std::swap(Folienauswahl[c][a], Folienauswahl[c][b]);
  std::swap(Folienschutz[c][a], Folienschutz[c][b]);
  if (aktuelleFolie == a)
    aktuelleFolie = b;
  else if (aktuelleFolie == b)
    aktuelleFolie = a;
  // Planteilfolie also stores a sub-layer number and has to follow the exchange, or the layer
  // would remember the wrong one at its next activation.
  if (Planteilfolie[c] == a)
    Planteilfolie[c] = b;
  else if (Planteilfolie[c] == b)
    Planteilfolie[c] = a;

  // Limited to layer c: the same sub-layer numbers in other layers belong to different sub-layers.
  unterebenennummernumsetzen(c, tauschtabelle(a, b));
  ansichtenunterebenengetauscht(c, a, b);
  Geaendert = 1;
  listenfuellen();
  lesedaten();
}

}  // namespace kv::layers
