/*
 * Gives the file readers their common services: German messages, the progress display, follow-up
 * work on entries just added, and the refusal of impossible values. A reader holds a
 * Zeichenzustand while it reads, so that the drawing globals it changes are put back on scope
 * exit, also when an exception unwinds. Entries are addressed by their number in the object store,
 * counted from 1. A refusal throws Vorgaengerfehler, whose text the readers catch and show in the
 * error box.
 */
#include "import/vorgaengerhilfen.h"

#include <algorithm>
#include <cmath>

#include "core/dienste.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "core/texte.h"
#include "core/trigonometrie.h"
#include "platform/ereignisse.h"
#include "platform/messagebox.h"
#include "render/renderer_dienste.h"

namespace kv::import::vorgaenger {

using namespace kv::global;

const char* const Keinezeichnungtext = "Datei enthält keine gültige Zeichnung oder ist defekt!";

std::string gelesentext(int32_t objekte) {
  return objekte == 1 ? std::string("Gelesen wurde 1 Objekt.") : "Gelesen wurden " + std::to_string(objekte) + " Objekte.";
}

void fehlermelden(const std::string& text) {
  platform::messageBox(text, platform::MsgIcon::Error, platform::MsgButtons::OK);
}

namespace {

std::string objekteanhang() { return core::Objektetext.empty() ? std::string(" Objekte") : core::Objektetext; }

void zaehleranzeigen(bool sichtbar) {
  core::Steuerelemente* el = core::hauptfensterelemente();
  if (!el) return;
  auto& l = (*el)("Label16");
  l.Visible = sichtbar;
  l.Caption = std::to_string(core::Objektanzahl) + objekteanhang();
}

// The window's controls may be absent; the progress service is called either way.
void gaugesetzen(bool sichtbar, int32_t position) {
  if (core::Steuerelemente* el = core::hauptfensterelemente()) {
    auto& g = (*el)("Fortschrittsanzeige");
    g.Visible = sichtbar;
    g.Position = position;
  }
  core::dienstaufrufen(render::fortschrittgeaendert);
}

}  // namespace

void anzeigebeginnen(const std::string& status) {
  render::statusanzeige = status;
  gaugesetzen(true, 0);
  zaehleranzeigen(true);
  platform::processMessages();
}

void fortschrittsetzen(int32_t prozent) {
  gaugesetzen(true, prozent);
  zaehleranzeigen(true);
  platform::processMessages();
}

void anzeigebeenden() {
  render::statusanzeige.clear();
  gaugesetzen(false, 0);
  if (core::Steuerelemente* el = core::hauptfensterelemente()) (*el)("Label16").Visible = false;
}

// `vorher` is clamped because a caller may pass Objektanzahl - 1, which is -1 for an empty store;
// entry numbers start at 1.
void neuestempeln(int32_t vorher, bool markieren) {
  for (int32_t i = std::max(vorher, 0) + 1; i <= core::Objektanzahl; ++i) {
    core::setzeerstellstempel(i, core::Undoschritt);
    core::setzesicherungsstempel(i, 0);
    if (markieren) core::setzemarkierung(i, 1);
  }
}

void flaechenattributeleeren(int32_t i) {
  core::setzerand(i, 0);
  core::setzeschraffur(i, "");
  core::setzetextur(i, 0, 0, 0);
}

void textbreitesetzen(int32_t i, float hoehe, float winkel) {
  std::string schrift;
  float h = 0, rahmen = 0, w = 0;
  uint8_t ausrichtung = 0, stil1 = 0, stil2 = 0, benutzer = 0, abstand = 0;
  core::holetextformat(i, schrift, h, rahmen, w, ausrichtung, stil1, stil2, benutzer, abstand);
  double x = 0, y = 0;
  int32_t zeilen = 0;
  core::holetextzeilen(i, x, y, zeilen);
  // The height in hundredths as the measure takes it; a very large text is
  // measured smaller and its width scaled up.
  constexpr double Messgrenze = 50000;
  // A height of 3.5 gives 3.5 × 1.38 × 100 = 483. One of 500 gives 69000, is measured at 50000,
  // and its width is then multiplied by 69000 / 50000 = 1.38.
  const double fh = std::round(std::fabs(double(hoehe)) * 1.38 * 100);
  const double mh = std::min(fh, Messgrenze);
  // The angle may exceed a full turn (450 becomes 90); it goes to the measure as tenths of whole
  // degrees, here 900.
  const int32_t esc = int32_t(std::lround(std::fmod(double(winkel), 360.0))) * 10;
  double groesste = 0;
  for (int32_t k = 1; k <= zeilen; ++k)
    groesste = std::max(groesste, double(core::textzeilenbreite(nullptr, k, schrift, int32_t(mh), esc)));
  if (mh > 0) groesste *= fh / mh;
  // The inner rounding settles the width to whole hundredths, the outer one to whole units: 2349.6
  // becomes 2350, then 23.5, then 24.
  core::setzetextbreite(i, float(std::round(std::round(groesste) / 100)));
}

// The initialisers copy the globals before the body overwrites zoom and origin, so the old values
// are still there to be saved.
Zeichenzustand::Zeichenzustand(bool ursprungbehalten)
    : farbe_(Zeichenfarbe),
      linienstil_(Zeichenlinienstil),
      stift_(Zeichenstift),
      zoom_(Zoomfaktor),
      ursprungx_(Bildursprungx),
      ursprungy_(Bildursprungy),
      ursprungbehalten_(ursprungbehalten) {
  // The adders take pixels (value × Zoomfaktor + origin); a factor of 1 at
  // the origin 0, 0 puts the file's millimetres in unchanged.
  Zoomfaktor = 1;
  Bildursprungx = 0;
  Bildursprungy = 0;
}

Zeichenzustand::~Zeichenzustand() {
  Zeichenfarbe = farbe_;
  Zeichenlinienstil = linienstil_;
  Zeichenstift = stift_;
  Zoomfaktor = zoom_;
  // The drawing readers leave the view origin at 0, 0.
  Bildursprungx = ursprungbehalten_ ? ursprungx_ : 0;
  Bildursprungy = ursprungbehalten_ ? ursprungy_ : 0;
}

void unmoeglich(const std::string& grund) { throw Vorgaengerfehler{grund}; }

void unmoeglicherwert(const char* was) {
  unmoeglich(std::string("Die Datei enthält einen unmöglichen Wert (") + was + ").");
}

}  // namespace kv::import::vorgaenger
