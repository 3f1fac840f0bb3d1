#include "app/befehlsrahmen.h"

#include <initializer_list>
#include <utility>

#include "app/fenster_tasten.h"
#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/steuerelemente.h"
#include "core/zahlfelder.h"
#include "platform/ereignisse.h"
#include "snap/trimmschnitte.h"

namespace kv::app {

namespace {

core::Steuerelement* rahmenelement(const char* name) {
  core::Steuerelemente* el = core::hauptfensterelemente();
  return el ? &(*el)(name) : nullptr;
}

void cursorsetzen(platform::CursorId c) {
  Formularcursor = c;
  if (formularcursorsetzen) formularcursorsetzen(c);
}

}  // namespace

bool hilfemodus() {
  const core::Steuerelemente* el = core::hauptfensterelemente();
  if (!el) return false;
  const core::Steuerelement* k = el->finden("ToolButton50");
  return k && k->Down;
}

void hilfemodusaus() {
  if (core::Steuerelement* k = rahmenelement("ToolButton50")) k->Down = false;
  cursorsetzen(platform::crDefault);
}

void ToolButton50Click() {
  cursorsetzen(hilfemodus() ? platform::crHelp : platform::crDefault);
}

void Helprefresh(const std::string& knopf) {
  if (core::Steuerelemente* el = core::hauptfensterelemente()) (*el)(knopf).Down = false;
}

bool knopfhilfe(int32_t tag) {
  global::Hilfekontext = tag;
  const core::Fensterdienste& d = core::fensterdienste();
  if (!d.hilfemodus || !d.hilfemodus()) return false;
  if (d.hilfezeigen) d.hilfezeigen(tag);
  return true;
}

void wartecursor(uint8_t an) {
  Formularcursor = an == 1 ? platform::crHourGlass : platform::crDefault;
  if (!core::wartecursor) return;
  core::wartecursor(an);
  // the mouse moves to where it is, so that the new shape shows at once
  const std::array<int32_t, 2> p = platform::cursorPos();
  platform::setCursorPos(p[0], p[1]);
}

void pause(int32_t ms) {
  if (ms <= 0) return;
  const int32_t anfang = befehlstickzahl();
  for (;;) {
    const int32_t vergangen = befehlstickzahl() - anfang;
    // a clock that ran past its turning point ends the wait
    if (vergangen >= ms || vergangen < 0) return;
    if (nachrichtenverarbeiten)
      nachrichtenverarbeiten();
    else
      platform::processMessages();
  }
}

Langerbefehl::Langerbefehl() : vorher_(global::Beschaeftigt) {
  global::Beschaeftigt = 1;
  wartecursor(1);
}

Langerbefehl::~Langerbefehl() {
  wartecursor(0);
  global::Beschaeftigt = vorher_;
}

void menuaus() {
  for (const char* m : {"MarkiertenBereich1", "Tastatur1", "GesamtesBlatt1", "GesamteZeichnung2"})
    if (core::Steuerelement* s = rahmenelement(m)) s->Shortcut.clear();
}

void shortcutsaus() {
  if (core::Steuerelement* s = rahmenelement("MarkiertenBereich1")) s->Shortcut.clear();
}

void shortcutsein() {
  if (core::Steuerelement* s = rahmenelement("MarkiertenBereich1")) s->Shortcut = "Entf";
  global::Zahlenfeldaktiv = 0;
}

void FSpinEdit1Enter(const std::string& feld) {
  const int32_t slot = zahlfeldslot(feld);
  if (slot >= 0) {
    if (core::Steuerelemente* el = core::hauptfensterelemente()) {
      // an unreadable text keeps the slot as it was
      const core::Zahlfeldergebnis e = core::eingabepruefen((*el)(feld).Text, -1e300, 1e300);
      if (!e.fokus) global::Zahlenfeldwerte[size_t(slot)] = e.wert;
    }
  }
  shortcutsaus();
  global::Zahlenfeldaktiv = 1;
}

Werkzeugeinheit abbrucheinheit(uint16_t c) {
  using E = Werkzeugeinheit;
  struct Bereich {
    uint16_t von, bis;
  };
  auto in = [c](std::initializer_list<Bereich> liste) {
    for (const Bereich& b : liste)
      if (c >= b.von && c <= b.bis) return true;
    return false;
  };
  if (in({{1, 8}, {10, 12}, {14, 15}, {25, 26}, {28, 29}, {36, 36}, {42, 47}, {53, 53}, {135, 135}, {800, 802},
          {810, 810}, {813, 816}}))
    return E::zeichnen;
  if (in({{9, 9}, {16, 24}, {30, 35}, {37, 38}, {48, 52}})) return E::flaeche;
  if (in({{100, 100}, {107, 108}, {110, 112}, {114, 120}, {130, 131}, {139, 142}, {600, 602}, {604, 606}}))
    return E::pfeil;
  if (in({{101, 106}, {121, 129}, {137, 137}, {144, 144}})) return E::werkzeug;
  if (in({{200, 204}, {206, 213}, {803, 809}, {811, 812}})) return E::konstruktion;
  if (c == 316) return E::messen;
  if (in({{400, 407}})) return E::verlauf;
  if (in({{450, 457}})) return E::bitmapwerkzeug;
  if (in({{500, 500}, {502, 508}})) return E::text;
  return E::keine;
}

bool funktionsabbruch() {
  const Werkzeugeinheit einheit = abbrucheinheit(global::Funktionscode);
  if (einheit == Werkzeugeinheit::keine) return false;
  // a copy: the entry may switch the tool
  const std::function<void()> abbruch = werkzeugeintraege(einheit).abbruch;
  global::Abbruchlaeuft = 1;
  if (abbruch) abbruch();
  global::Abbruchlaeuft = 0;
  return true;
}

void werkzeugneuanfangen() {
  using namespace global;
  const uint16_t code = Funktionscode;
  const bool begonnen = Klick1 != 1 || Klick2 != 0 || Klick3 != 0 || Klick4 != 0 || Klick5 != 0;
  const bool gesammelt = Werkzeugauswahlanzahl > 0;
  const Werkzeugeinheit einheit = werkzeugeinheitfuer(code);
  // The pointer's drags are stages of the pointer tool and end as a cancel
  // ends them; the selection frame and the property transfer start again
  // through their cancel; its other functions (whose cancel chooses the
  // pointer) keep their code and only start again.
  const bool zeigerfunktion =
      einheit == Werkzeugeinheit::pfeil && !(code >= 110 && code <= 119) && code != 100 && code != 140;
  if ((begonnen || gesammelt) && !zeigerfunktion && geroutet(Ereignis::abbruch, 0, code)) {
    Abbruchlaeuft = 1;
    struct Zurueck {
      ~Zurueck() { global::Abbruchlaeuft = 0; }
    } zurueck;
    werkzeugabbruch(code);
  } else {
    werkzeugclr(code);
    if (zeigerfunktion) Zeichnensperre = 0;
  }
  core::dienstaufrufen(core::hauptfenster().cursorclip, uint8_t(0));
  if (Funktionscode == code) {
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = Klick5 = 0;
  }
  Werkzeugauswahlanzahl = 0;
  Punktfest.fill(0);
  Ankerx = -1;
  Ankery = -1;
}

void befehlsrahmeninstallieren() {
  core::Fensterdienste& d = core::fensterdienste();
  d.hilfemodus = [] { return hilfemodus(); };
  d.hilfemodusaus = [] { hilfemodusaus(); };
  d.funktionsabbruch = [] { funktionsabbruch(); };
  // "Kreise trimmen" waits with the window's pause when the circles lie apart
  snap::trimmpausesetzen(&pause);
}

}  // namespace kv::app
