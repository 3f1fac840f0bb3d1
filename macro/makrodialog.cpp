#include "macro/makrodialog.h"

#include <algorithm>

#include "core/global.h"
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

void Dialogelement::gitteranpassen() {
  const size_t z = size_t(std::max(zeilen, 0)), s = size_t(std::max(spalten, 0));
  zellen.resize(z);
  for (auto& zeile : zellen) zeile.resize(s);
  spaltenbreiten.resize(s, 64);
}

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
  Makrodialog.reset();
  Dialogsichtbar = false;
  Dialogoffen = 0;
  Livedialog = 0;
  global::Makrodialogaktiv = 0;
}

void makrodialogbeginnen(const std::string& titel, int32_t breite, int32_t hoehe) {
  Dialogoffen = 1;
  global::Makrodialogaktiv = 1;
  letzteElementart.clear();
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
  if (global::stilleAusfuehrung && e.art == Elementart::frame) e.schrift.farbe = 0xFF0000;
  const int32_t index = int32_t(d.elemente.size());
  d.elemente.push_back(std::move(e));
  auto& liste = d.listen[size_t(d.elemente.back().art)];
  liste.resize(size_t(anzahl), -1);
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
  const int32_t hoehe = schrift.punkte > 0 ? schrift.punkte * 4 / 3 : schrift.pixel;
  return zeichen * std::max(hoehe, 1) * 7 / 12;
}

void dialogergebnisse(int32_t knopf, int32_t bildknopf) {
  if (!Makrodialog) return;
  auto& d = *Makrodialog;
  variablesetzen("psbutton", ganzzahltext(knopf));
  variablesetzen("psimagebutton", ganzzahltext(bildknopf));
  int32_t radio = 0;
  for (const auto& e : d.elemente)
    if (e.art == Elementart::radiobutton && e.markiert) radio = std::max(radio, e.nummer);
  variablesetzen("psradiobutton", ganzzahltext(radio));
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
  } else if (e.art == Elementart::combobox || e.art == Elementart::listbox) {
    e.tag = 1;
  }
}

void fokusverlieren(Dialogelement& e) {
  if (hatgeaendertflag(e.art)) {
    e.fokus = false;
    const std::string jetzt = e.art == Elementart::spinedit ? zahltext(e.wert) : e.text;
    if (jetzt != e.fokustext) e.geaendert = 1;
  } else if (e.art == Elementart::combobox || e.art == Elementart::listbox) {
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

}  // namespace kv::macro
