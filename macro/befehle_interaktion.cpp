// Interaction commands: waiting for a point in the drawing area, the function
// keys, messages, questions, input, the hint line, the clock; live dialogs.
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "core/dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"
#include "macro/interaktion.h"
#include "macro/makrodialog.h"
#include "macro/makrodienste.h"
#include "macro/warten.h"
#include "macro/makroeditor.h"
#include "macro/makrofehler.h"
#include "macro/makrozeichnen.h"
#include "macro/makrozustand.h"
#include "macro/maschine.h"
#include "platform/messagebox.h"
#include "core/sichttransformation.h"

namespace kv::macro {

Interaktionsdienste& interaktionsdienste() {
  static Interaktionsdienste d;
  return d;
}

int32_t hinweisbreite(const std::string& text) {
  const auto& messen = interaktionsdienste().hinweistextbreite;
  return (messen ? messen(text) : 0) + 16;
}

namespace {

using namespace kv::global;

void pause1() {
  if (auto& p = makrodienste().pause) p(1);
}

// ---- waiting for a point ----

void aufpunktwarten() { makrowartenbeginnen(); }

void modusaus() {
  Makrolinienmodus = Makroboxmodus = Makrorechteckmodus = Makrorahmenmodus = 0;
  Cursorliniewaehlen = Cursorbogenwaehlen = Cursorgruppewaehlen = 0;
}

// The anchor: the current point in screen pixels.
void ankersetzen() {
  const auto& z = makrozustand();
  Makroankerx = int32_t(std::lround(pixelx(z.aktuellx)));
  Makroankery = int32_t(std::lround(pixely(z.aktuelly)));
  Eingabepunktx = core::ursprungpixelx() + Makroankerx;
  Eingabepunkty = core::ursprungpixely() + Makroankery;
}

void GETCURSOR(const std::string&) {
  modusaus();
  aufpunktwarten();
}

void GETCURSORPLUS(const std::string&) {
  modusaus();
  Makrolinienmodus = 1;
  ankersetzen();
  aufpunktwarten();
}

void GETCURSORBOX(const std::string&) {
  modusaus();
  Makroboxmodus = 1;
  aufpunktwarten();
}

void GETCURSORMOVE(const std::string&) {
  if (!genugoperanden(4)) return;
  const double teiler = Einheitenfaktor * Befehlsmassstab;
  double o[4];
  for (int32_t i = 0; i < 4; ++i) o[i] = zahloperand(4, i);  // non-numbers end as error 13
  if (teiler == 0 || !std::isfinite(teiler)) throw std::domain_error("Maßstab 0");
  nimm(4);
  modusaus();
  Makrorechteckmodus = 1;
  Makrorechteck = {o[0] / teiler, o[2] / teiler, o[1] / teiler, o[3] / teiler};
  ankersetzen();
  aufpunktwarten();
}

// ---- keys, messages, input ----

void GETFKEY(const std::string&) {
  const auto& taste = interaktionsdienste().funktionstaste;
  int32_t gefunden = 0;
  if (taste)
    for (int32_t n = 2; n <= 12 && gefunden == 0; ++n)
      if (taste(n)) gefunden = n;
  systemvariablesetzen(Zeile_fkey, ganzzahltext(gefunden));
}

// A live dialog leaves its stay-on-top place for the time of a message.
platform::MsgResult meldung(const std::string& text, platform::MsgIcon icon, platform::MsgButtons knoepfe) {
  const auto& oben = interaktionsdienste().dialogobenhalten;
  const bool live = Livedialog && Makrodialog && oben;
  if (live) oben(false);
  const auto antwort = platform::messageBox(text, icon, knoepfe);
  if (live) oben(true);
  return antwort;
}

void ALERT(const std::string&) {
  if (!genugoperanden(1)) return;
  const std::string text = operand(1, 0);
  nimm(1);
  meldung(text, platform::MsgIcon::Warning, platform::MsgButtons::OK);
}

void INFO(const std::string&) {
  if (!genugoperanden(1)) return;
  const std::string text = operand(1, 0);
  nimm(1);
  meldung(text, platform::MsgIcon::Information, platform::MsgButtons::OK);
}

void QUESTION(const std::string&) {
  if (!genugoperanden(1)) return;
  const std::string text = operand(1, 0);
  nimm(1);
  const auto antwort = meldung(text, platform::MsgIcon::Confirmation, platform::MsgButtons::YesNo);
  push(antwort == platform::MsgResult::Yes ? "Ja" : "Nein");
}

void INPUT(const std::string&) {
  if (!genugoperanden(1)) return;
  const std::string frage = operand(1, 0);
  nimm(1);
  const auto& eingabe = interaktionsdienste().dateneingabe;
  push(eingabe ? eingabe(frage) : std::string());
}

void INFOBOX(const std::string&) {
  if (!genugoperanden(2)) return;
  const std::string titel = operand(2, 0), bild = operand(2, 1);
  nimm(2);
  const std::string datei = Makropfad + bild;
  std::error_code f;
  if (bild.empty() || !std::filesystem::is_regular_file(datei, f)) return;
  const auto& fenster = interaktionsdienste().bildfenster;
  if (fenster && !fenster(titel, datei)) throw std::runtime_error("Bild nicht lesbar: " + datei);
}

void SHOWHINT(const std::string&) {
  if (!genugoperanden(1)) return;
  const std::string text = operand(1, 0);
  nimm(1);
  if (auto& zeigen = interaktionsdienste().hinweiszeigen) zeigen(text, hinweisbreite(text));
  pause1();
}

void HIDEHINT(const std::string&) {
  if (auto& verbergen = makrodienste().hinweispanelverbergen) verbergen();
}

// ---- the clock ----

void TIMER(const std::string&) {
  const auto& ms = interaktionsdienste().millisekunden;
  const int64_t t = ms ? ms()
                       : std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count();
  push(ganzzahltext(t < 0 ? -t : t));
}

std::string jetztformatiert(const char* format) {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char puffer[64];
  const size_t n = std::strftime(puffer, sizeof puffer, format, &tm);
  return std::string(puffer, n);
}

void GETDATE(const std::string&) {
  const auto& d = interaktionsdienste().datum;
  push(d ? d() : jetztformatiert("%d.%m.%Y"));
}

void GETTIME(const std::string&) {
  const auto& z = interaktionsdienste().uhrzeit;
  push(z ? z() : jetztformatiert("%H:%M:%S"));
}

// ---- live dialogs ----

void LIVEBUTTON(const std::string&) {
  if (!genugoperanden(8)) return;
  if (!Dialogoffen || !Makrodialog) return psfehler(8, laufenderBefehl);
  if (Livedialog) return psfehler(35, laufenderBefehl);
  Dialogelement e;
  e.art = Elementart::livebutton;
  e.text = operand(8, 0);
  e.glyphe = operand(8, 1);
  e.links = ganzzahloperand(8, 2);
  e.oben = ganzzahloperand(8, 3);
  e.breite = ganzzahloperand(8, 4);
  e.hoehe = ganzzahloperand(8, 5);
  e.gruppe = ganzzahloperand(8, 6);
  e.flach = ganzzahloperand(8, 7) != 0;
  nimm(8);
  const std::string glyphe = e.glyphe;
  const int32_t index = elementanfuegen(std::move(e));
  if (glyphe.empty()) return;
  const std::string datei = Makropfad + glyphe;
  std::error_code f;
  if (std::filesystem::is_regular_file(datei, f))
    Makrodialog->elemente[size_t(index)].glyphe = datei;
  else
    psfehler(6, datei);
}

void SHOWLIVEDIALOG(const std::string&) {
  if (!Dialogoffen || !Makrodialog) return psfehler(8, laufenderBefehl);
  if (Schleifentiefe >= Steuerstapelgroesse) return psfehler(40, laufenderBefehl);
  Livedialog = 1;
  variablesetzen("psbutton", "0");
  variablesetzen("psimagebutton", "0");
  variablesetzen("psradiobutton", "0");
  if (auto& freigeben = makrodienste().makroabbruchfreigeben) freigeben();
  Makrodialog->obenbleiben = true;
  Dialogsichtbar = true;
  if (Livedialogzeigen) Livedialogzeigen(*Makrodialog);
  pause1();
  ++Schleifentiefe;
  Schleifenstapel[size_t(Schleifentiefe)] = {Programmzeiger, 1, 0};
}

void ENDLIVEDIALOG(const std::string&) {
  if (!Dialogoffen || !Makrodialog) return psfehler(8, laufenderBefehl);
  if (Livedialog && Dialogsichtbar && Livedialogabgleichen) Livedialogabgleichen(*Makrodialog);
  pause1();
  if (Dialogsichtbar && Makroabbruch == 0 && Schleifentiefe >= 1) {
    Programmzeiger = Schleifenstapel[size_t(Schleifentiefe)].anfang;
    return;
  }
  if (Livedialog && Schleifentiefe >= 1) --Schleifentiefe;
  makrodialogfreigeben();
}

}  // namespace

void interaktionsbefehleinstallieren() {
  befehlregistrieren("GETCURSOR", GETCURSOR);
  befehlregistrieren("GETCURSORPLUS", GETCURSORPLUS);
  befehlregistrieren("GETCURSORBOX", GETCURSORBOX);
  befehlregistrieren("GETCURSORMOVE", GETCURSORMOVE);
  befehlregistrieren("GETFKEY", GETFKEY);
  befehlregistrieren("ALERT", ALERT);
  befehlregistrieren("INFO", INFO);
  befehlregistrieren("QUESTION", QUESTION);
  befehlregistrieren("INPUT", INPUT);
  befehlregistrieren("INFOBOX", INFOBOX);
  befehlregistrieren("SHOWHINT", SHOWHINT);
  befehlregistrieren("HIDEHINT", HIDEHINT);
  befehlregistrieren("TIMER", TIMER);
  befehlregistrieren("GETDATE", GETDATE);
  befehlregistrieren("GETTIME", GETTIME);
  befehlregistrieren("LIVEBUTTON", LIVEBUTTON);
  befehlregistrieren("SHOWLIVEDIALOG", SHOWLIVEDIALOG);
  befehlregistrieren("ENDLIVEDIALOG", ENDLIVEDIALOG);
}

}  // namespace kv::macro
