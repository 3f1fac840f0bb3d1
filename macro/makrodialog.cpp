/*
 * Keeps a macro's dialog as plain data and turns user events into macro variables.
 * makrodialogbeginnen puts a new model into `Makrodialog`; elementanfuegen then appends elements
 * and enters their indexes into the lists per kind, which translate between number and index. The
 * build state lives in globals, so a frame or panel must be marked open before its contents are
 * added. Event functions change the model directly, and knopfgeklickt has dialogergebnisse write
 * the result variables. The model outlives that click until makrodialogfreigeben or the next
 * dialog.
 */
#include "macro/makrodialog.h"

#include <algorithm>

#include "core/global.h"
#include "core/textzuzahl.h"
#include "core/zahlformat.h"
#include "macro/makrodienste.h"
#include "macro/unterstuetzung.h"
#include "macro/ausfuehren.h"
#include "macro/maschine.h"
#include "macro/makrozustand.h"
#include "platform/prozess.h"

namespace kv::macro {

bool elementartvonwort(std::string_view wort, Elementart& art) {
  struct Paar {
    std::string_view wort;
    Elementart art;
  };
  static constexpr Paar paare[] = {
      {"label", Elementart::label},         {"button", Elementart::button},
      {"livebutton", Elementart::livebutton}, {"frame", Elementart::frame},
      {"panel", Elementart::panel},         {"radiobutton", Elementart::radiobutton},
      {"checkbox", Elementart::checkbox},   {"edit", Elementart::edit},
      {"spinedit", Elementart::spinedit},   {"stringgrid", Elementart::stringgrid},
      {"zezozovida", Elementart::zezozovida}, {"quendaedit", Elementart::zezozovida},
      {"image", Elementart::image},         {"paintbox", Elementart::paintbox},
      {"combobox", Elementart::combobox},   {"listbox", Elementart::listbox},
      {"radiogroup", Elementart::radiogroup},
  };
  const std::string klein = kleinbuchstaben(wort);
  for (const auto& p : paare)
    if (p.wort == klein) {
      art = p.art;
      return true;
    }
  return false;
}

Elementschrift ingenieurschrift() {
  Elementschrift s;
  s.name = "Arial";
  s.punkte = 9;
  s.pixel = 0;
  s.stil = 1;
  s.farbe = 0;
  return s;
}

// Negative counts are taken as 0. Shrinking drops the cells outside for good, so growing again
// gives blank ones; new columns start 64 wide while the others keep their width.
void Dialogelement::gitteranpassen() {
  const size_t z = size_t(std::max(zeilen, 0)), s = size_t(std::max(spalten, 0));
  zellen.resize(z);
  for (auto& zeile : zellen) zeile.resize(s);
  spaltenbreiten.resize(s, 64);
}

// Also gives nullptr for a number taken by nummerbelegen, whose slot holds -1. The pointer leads
// into `elemente` and must not be kept across elementanfuegen, which may move the vector's
// storage.
Dialogelement* Makrodialogfenster::element(Elementart art, int32_t nummer) {
  const auto& liste = listen[size_t(art)];
  if (nummer < 1 || size_t(nummer) > liste.size()) return nullptr;
  const int32_t i = liste[size_t(nummer) - 1];
  if (i < 0 || size_t(i) >= elemente.size()) return nullptr;
  return &elemente[size_t(i)];
}

int32_t Dialogfarbe() { return makrozustand().dialogfarbe; }

void makrodialogzuruecksetzen() {
  makrodialogfreigeben();
  imFrame = imPanel = PanelimFrame = 0;
  letzteElementart.clear();
  Spinnachkomma = 3;
  Spinschrittweite = 1.0;
  // a paint section an earlier run left open no longer limits the repaints
  Malbeginn = 0;
  Malmodus = 0;
}

void makrodialogfreigeben() {
  if (Livedialogschliessen) Livedialogschliessen();
  Makrodialog.reset();
  Dialogsichtbar = false;
  Dialogoffen = 0;
  Livedialog = 0;
  global::Makrodialogaktiv = 0;
}

void makrodialogbeginnen(const std::string& titel, int32_t breite, int32_t hoehe) {
  Dialogoffen = 1;
  global::Makrodialogaktiv = 1;
  Bildlistenknopf = 0;
  letzteElementart.clear();
  // The counts restart together with the new model's empty lists, because elementanfuegen sizes a
  // list by its count.
  Elementanzahl.fill(0);
  imFrame = imPanel = PanelimFrame = 0;
  aktuellerFrame = aktuellesPanel = Panelframe = -1;
  auto d = std::make_unique<Makrodialogfenster>();
  d->titel = titel;
  d->breite = breite;
  d->hoehe = hoehe;
  d->farbe = Dialogfarbe();
  if (global::stilleAusfuehrung) d->schrift = ingenieurschrift();
  Makrodialog = std::move(d);
}

namespace {

int32_t aktuellercontainer() {
  if (imFrame && aktuellerFrame >= 0) return aktuellerFrame;
  if (imPanel && aktuellesPanel >= 0) return aktuellesPanel;
  return -1;
}

}  // namespace

// Needs makrodialogbeginnen first. Whatever the caller put into nummer, container and schrift is
// overwritten.
int32_t elementanfuegen(Dialogelement e) {
  auto& d = *Makrodialog;
  int32_t& anzahl = Elementanzahl[size_t(e.art)];
  ++anzahl;
  e.nummer = anzahl;
  // frames go into the open panel; a panel into the open frame
  if (e.art == Elementart::frame)
    e.container = imPanel ? aktuellesPanel : -1;
  else if (e.art == Elementart::panel)
    e.container = imFrame ? aktuellerFrame : -1;
  else
    e.container = aktuellercontainer();
  // the container's font at this moment, black text
  const Elementschrift vorlage =
      e.container >= 0 ? d.elemente[size_t(e.container)].schrift : d.schrift;
  e.schrift = global::stilleAusfuehrung ? ingenieurschrift() : vorlage;
  e.schrift.farbe = 0;
  // Colours are r + 256 g + 65536 b, so 0xFF0000 makes the font of a frame blue, replacing the
  // black set just before.
  if (global::stilleAusfuehrung && e.art == Elementart::frame) e.schrift.farbe = 0xFF0000;
  const int32_t index = int32_t(d.elemente.size());
  d.elemente.push_back(std::move(e));
  auto& liste = d.listen[size_t(d.elemente.back().art)];
  liste.resize(size_t(anzahl), -1);
  // Numbers count from 1 and slots from 0. If the first two elements are buttons and nummerbelegen
  // took button number 2 between them, the list reads 0, -1, 1.
  liste[size_t(anzahl) - 1] = index;
  return index;
}

void nummerbelegen(Elementart art) {
  int32_t& anzahl = Elementanzahl[size_t(art)];
  ++anzahl;
  if (Makrodialog) Makrodialog->listen[size_t(art)].resize(size_t(anzahl), -1);
}

void radioknopfsetzen(Dialogelement& e, bool an) {
  e.markiert = an;
  if (!an || !Makrodialog) return;
  // The comparison goes by address, so `e` must be the element inside the model; given a checked
  // copy, the loop would uncheck the original.
  for (auto& anderes : Makrodialog->elemente)
    if (&anderes != &e && anderes.art == Elementart::radiobutton && anderes.container == e.container)
      anderes.markiert = false;
}

int32_t textbreite(const std::string& text, const Elementschrift& schrift) {
  if (Textbreite) return Textbreite(text, schrift);
  // estimate: about half the font height per character (UTF-8 lead bytes only)
  int32_t zeichen = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++zeichen;
  // With 9 points the height is 9 * 4 / 3 = 12 pixels, so the five characters of "Größe" give 5 *
  // 12 * 7 / 12 = 35. A height of 0 or less counts as 1.
  const int32_t hoehe = schrift.punkte > 0 ? schrift.punkte * 4 / 3 : schrift.pixel;
  return zeichen * std::max(hoehe, 1) * 7 / 12;
}

void dialogergebnisse(int32_t knopf, int32_t bildknopf) {
  if (!Makrodialog) return;
  auto& d = *Makrodialog;
  variablesetzen("psbutton", ganzzahltext(knopf));
  variablesetzen("psimagebutton", ganzzahltext(bildknopf));
  // without radio buttons psradiobutton keeps its value
  int32_t radio = 0;
  bool radioknoepfe = false;
  for (const auto& e : d.elemente)
    if (e.art == Elementart::radiobutton) {
      radioknoepfe = true;
      // Radio buttons exclude each other only within a container, so several can be checked across
      // the dialog. The highest number wins, 5 when 2 and 5 are checked, and 0 stands for none.
      if (e.markiert) radio = std::max(radio, e.nummer);
    }
  if (radioknoepfe) variablesetzen("psradiobutton", ganzzahltext(radio));
  for (const auto& e : d.elemente) {
    const std::string n = std::to_string(e.nummer);
    switch (e.art) {
      case Elementart::edit: variablesetzen("psedit" + n, e.text); break;
      case Elementart::spinedit: variablesetzen("psspinedit" + n, zahltext(e.wert)); break;
      case Elementart::checkbox: variablesetzen("pscheck" + n, e.markiert ? "-1" : "0"); break;
      case Elementart::combobox: variablesetzen("pscombobox" + n, ganzzahltext(e.auswahl)); break;
      case Elementart::listbox: variablesetzen("pslistbox" + n, ganzzahltext(e.auswahl)); break;
      case Elementart::radiogroup: variablesetzen("psradiogroup" + n, ganzzahltext(e.auswahl)); break;
      default: break;
    }
  }
  Dialogsichtbar = false;
}

namespace {

bool hatgeaendertflag(Elementart a) {
  return a == Elementart::edit || a == Elementart::spinedit || a == Elementart::zezozovida;
}

}  // namespace

void fokuserhalten(Dialogelement& e) {
  if (hatgeaendertflag(e.art)) {
    e.fokus = true;
    e.geaendert = 0;
    e.fokustext = e.art == Elementart::spinedit ? zahltext(e.wert) : e.text;
  } else if (e.art == Elementart::combobox || (e.art == Elementart::listbox && !e.bildliste)) {
    // An image list box keeps the button number it reports in `tag`, so it is left out here; an
    // entered flag would overwrite that number.
    e.tag = 1;
  }
}

void fokusverlieren(Dialogelement& e) {
  if (hatgeaendertflag(e.art)) {
    e.fokus = false;
    const std::string jetzt = e.art == Elementart::spinedit ? zahltext(e.wert) : e.text;
    // Only the texts at both ends of the focus are compared: "5" changed to "7" and back to "5"
    // leaves the 0 set by fokuserhalten.
    if (jetzt != e.fokustext) e.geaendert = 1;
  } else if (e.art == Elementart::combobox || (e.art == Elementart::listbox && !e.bildliste)) {
    e.tag = 0;
  }
}

void hilfeknopfgeklickt() {
  if (Hilfedateiname.empty()) return;
  std::string ordner = global::Makropfad;
  if (!ordner.empty() && ordner.back() != '/') ordner += '/';
  // opened as a document only: a name from a macro file never starts a program
  platform::openDocument(ordner + Hilfedateiname);
}

// ---- live dialogs and element events ----

namespace {

// The number of element `index` in the list of its kind `art`, 0 when it is
// not one of them.
int32_t listennummer(const Makrodialogfenster& d, Elementart art, int32_t index) {
  const auto& liste = d.listen[size_t(art)];
  for (size_t k = 0; k < liste.size(); ++k)
    if (liste[k] == index) return int32_t(k) + 1;
  return 0;
}

}  // namespace

void knopfgeklickt(int32_t index) {
  if (!Makrodialog) return;
  const auto& d = *Makrodialog;
  // A button that is element 4 and second in its list gives 2, with 0 as the image button number.
  // A number set by bildlisteklick goes first, since a list box is not in the button list.
  const int32_t knopf = Bildlistenknopf != 0 ? Bildlistenknopf : listennummer(d, Elementart::button, index);
  dialogergebnisse(knopf, listennummer(d, Elementart::imagebutton, index));
  if (auto& freigeben = makrodienste().makroabbruchfreigeben) freigeben();
}

void bildlisteklick(int32_t index, int32_t eintrag) {
  if (!Makrodialog || index < 0 || size_t(index) >= Makrodialog->elemente.size()) return;
  Dialogelement& e = Makrodialog->elemente[size_t(index)];
  if (eintrag >= 1 && size_t(eintrag) <= e.eintraege.size()) e.auswahl = eintrag;
  if (e.tag == 0 || Livedialog) return;
  // Must be set before the call, as knopfgeklickt reads it. Only the low byte is kept, so 1 to 255
  // pass unchanged.
  Bildlistenknopf = uint8_t(e.tag & 0xFF);
  knopfgeklickt(index);
}

void livebuttongeklickt(int32_t index) {
  if (!Makrodialog || index < 0 || size_t(index) >= Makrodialog->elemente.size()) return;
  Dialogelement& e = Makrodialog->elemente[size_t(index)];
  if (e.art != Elementart::livebutton) return;
  if (e.gruppe <= 0) {
    e.markiert = false;
    return;
  }
  e.markiert = !e.markiert;
  // Clicking a grouped button that is down releases it and leaves the others alone, so a group can
  // have none down.
  if (!e.markiert) return;
  for (auto& anderes : Makrodialog->elemente)
    if (&anderes != &e && anderes.art == Elementart::livebutton && anderes.gruppe == e.gruppe &&
        anderes.container == e.container)
      anderes.markiert = false;
}

bool zahlzeichenerlaubt(char32_t c) {
  return c == 8 || c == U',' || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9');
}

void zahlfeldverlassen(Dialogelement& e) {
  // Has to come before the text is rewritten: the changed flag compares what was typed, and
  // reformatting alone would otherwise count as a change.
  fokusverlieren(e);
  const char trenner = core::dezimaltrennzeichen();
  std::string t = e.text;
  const char fremd = trenner == '.' ? ',' : '.';
  // Replaces only the first foreign separator. With "," as the separator, ".5" becomes ",5" here
  // and "0,5" in the next step.
  if (const auto p = t.find(fremd); p != std::string::npos) t[p] = trenner;
  if (!t.empty() && t.front() == trenner) t.insert(t.begin(), '0');
  if (t.empty()) t = "0";
  double wert = 0;
  try {
    wert = core::textzuzahl(t);
  } catch (const std::exception&) {
    wert = 0;
  }
  // Written as a negation so that NaN also ends at the minimum. Text that could not be read
  // arrives as 0 and is clamped too, to 1 with a minimum of 1.
  if (!(wert >= e.minimum)) wert = e.minimum;
  if (wert > e.maximum) wert = e.maximum;
  try {
    e.text = formatiereZahl(zahltext(wert), e.nachkomma);
  } catch (const std::exception&) {
    e.text = zahltext(wert);
  }
}

int32_t zellausrichtung(const Dialogelement& g, int32_t zeile, int32_t spalte) {
  // Fixed rows and columns stay left whatever the tag. With festzeilen 1, festspalten 0 and tag 3,
  // row 0 gives 0 and row 1 gives 2.
  if (g.tag <= 0 || zeile < g.festzeilen || spalte < g.festspalten) return 0;
  return g.tag == 1 ? 1 : 2;
}

}  // namespace kv::macro
