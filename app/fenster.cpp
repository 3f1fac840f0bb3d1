#include "app/fenster.h"

#include <algorithm>
#include "core/fuellattribute.h"
#include "core/global.h"

#include "app/einstellungsdatei.h"
#include "app/fadenkreuz.h"
#include "app/fenster_leben.h"
#include "app/statuszeile.h"
#include "core/hauptfenster.h"
#include "platform/cursor.h"

namespace kv::app {

namespace {

// The hooks through which the units below the main window reach it. Each asks
// for the main window of the moment (Fenster), which tests also set by hand.
void hauptfensterdiensteinstallieren() {
  core::Hauptfensterdienste& d = core::hauptfenster();
  d.elemente = []() -> core::Steuerelemente* { return Fenster ? &Fenster->el : nullptr; };
  d.zeichenflaeche = []() -> platform::Canvas* { return Fenster ? &Fenster->zeichenflaeche() : nullptr; };
  d.zeichenflaechengroesse = [](int32_t& breite, int32_t& hoehe) {
    if (!Fenster) return false;
    breite = Fenster->ClientWidth();
    hoehe = Fenster->ClientHeight();
    return true;
  };
  d.zweitpufferbild = []() -> platform::Image* {
    return Fenster && Fenster->Zweitpuffer ? &Fenster->Zweitpufferbild : nullptr;
  };
  d.zeichnunginbildzeichnen = [] {
    if (Fenster) Fenster->zeichnunginbildzeichnen();
  };
  d.figurzeichnen = [] {
    if (Fenster) Fenster->Figurzeichnen();
  };
  // the save options unreadable (no settings file name): the program ends
  anwendungbeenden = [] {
    if (Fenster) Fenster->beenden();
  };
  d.werkzeugcursor = [] {
    if (Fenster) Fenster->toolboxcursor();
  };
  d.blattaktivieren = [](int32_t blatt) {
    if (!Fenster) return false;
    Fenster->blattaktivierenClick(blatt);
    return true;
  };
  d.druckbereichermitteln = [] {
    if (Fenster) Fenster->druckbereichermitteln();
  };
  d.ansichtentab = [] { return Fenster ? Fenster->zoom.Ansichtentab : 0; };
  d.ansichtentabsetzen = [](int32_t tab) {
    if (!Fenster) return;
    Fenster->zoom.Ansichtentab = tab;
    if (Fenster->zoom.spiegeln) Fenster->zoom.spiegeln();
  };
  d.objektzeichnen = [](int32_t index, uint8_t kreuz) {
    if (Fenster) Fenster->objektzeichnen(index, kreuz);
  };
  d.cursorclip = [](uint8_t wert) {
    if (Fenster) Fenster->cursorclip(wert);
  };
  d.koordinaten = [] {
    if (Fenster) Fenster->koordinaten();
  };
  d.statuszeileaktualisieren = [] {
    if (Fenster) statuszeileaktualisieren();
  };
  d.fadenkreuzzeichnen = [](double x, double y) {
    if (Fenster) fadenkreuzzeichnen(Fenster->bereich, x, y);
  };
  d.klickpunktzeichnen = [] {
    if (Fenster) klickpunktzeichnen(Fenster->bereich);
  };
  d.clr = [] {
    if (Fenster) Fenster->clr();
  };
  d.startparameter = [] {
    if (Fenster) Fenster->startparameter();
  };
  d.pufferzeichnen = [] {
    if (Fenster) Fenster->bereich.schnellerrefresh = 1;
  };
  // the coordinate fields ask whether typing goes into them
  d.hatfokus = [](const char* name) {
    if (!Fenster || !name) return false;
    const std::string fokus = Fenster->fokusname();
    const core::Namenvergleich kleiner;
    return !fokus.empty() && !kleiner(fokus, name) && !kleiner(name, fokus);
  };
  d.cursorposition = [](int32_t& x, int32_t& y) {
    if (!Fenster) return false;
    const auto& h = lebenshooks();
    const auto p = h.cursorposition ? h.cursorposition() : platform::cursorPos();
    x = p[0];
    y = p[1];
    return true;
  };
}

}  // namespace

TFenster::TFenster() {
  hauptfensterdiensteinstallieren();
  eintraegegezeichnetfolgen();
  bildschirmbild_.resize(1, 1);
  bildschirmcanvas_ = std::make_unique<platform::RasterCanvas>(bildschirmbild_, platform::CanvasRole::DrawingArea);
  Zeichenpuffer = std::make_unique<platform::RasterCanvas>(Zeichenpufferbild, platform::CanvasRole::BackBuffer);
  // the hidden picture of the picture export: drawn like a print band
  Zweitpuffer = std::make_unique<platform::RasterCanvas>(Zweitpufferbild, platform::CanvasRole::PrintBand);
  bereichverbinden();
  Timer1.OnTimer = [this] { Timer1Timer(); };
  Timer2.OnTimer = [this] { Timer2Timer(); };
  Timer3.OnTimer = [this] { Timer3Timer(); };
  Timer5.OnTimer = [this] { Timer5Timer(); };
  Timer6.OnTimer = [this] { Timer6Timer(); };
  Timer7.OnTimer = [this] { Timer7Timer(); };
  Timer8.OnTimer = [this] { Timer8Timer(); };
  Debugtimer.OnTimer = [this] { DebugtimerTimer(); };
  repainttimer.OnTimer = [this] { repainttimerTimer(); };
  pantimer.OnTimer = [this] { pantimerTimer(); };
  cursortimer.OnTimer = [this] { cursortimerTimer(); };
  zoom.bildverschieben = [this](int32_t dx, int32_t dy) { bildverschieben(dx, dy); };
  zoom.ganzneuzeichnen = [this] { return rollenganzneu(); };
}

// A scroll moves the picture in the back buffer (when the area is painted
// through it) and on the screen by a block copy.
void TFenster::bildverschieben(int32_t dx, int32_t dy) {
  auto verschieben = [dx, dy](platform::Canvas& c, int32_t breite, int32_t hoehe) {
    const platform::Image* bild = c.image();
    if (!bild) return;
    const platform::Image kopie = *bild;
    c.selectClipRegion(nullptr);
    c.bitBlt(dx, dy, breite, hoehe, kopie, 0, 0, platform::SRCCOPY);
    // the area's frame stays where it is
    const platform::Pen vorher = c.pen();
    const platform::Brush pinsel = c.brush();
    platform::Pen p = vorher;
    p.color = platform::clBlack;
    p.width = 1;
    p.style = platform::PenStyle::Solid;
    p.mode = platform::PenMode::Copy;
    c.setPen(p);
    c.setBrushStyle(platform::BrushStyle::Clear);
    c.rectangle(0, 0, breite, hoehe);
    c.setPen(vorher);
    c.setBrush(pinsel);
  };
  const int32_t breite = ClientWidth(), hoehe = ClientHeight();
  if (bereich.schnellerrefresh == 1 && Zeichenpuffer) verschieben(*Zeichenpuffer, breite, hoehe);
  verschieben(zeichenflaeche(), breite, hoehe);
}

// Where a moved picture could be wrong the scroll draws the whole area:
// hatches shown in a drawing that has them, partly transparent objects, the
// overview window without the back buffer; and whenever the repaint draws
// the whole area anyway.
bool TFenster::rollenganzneu() {
  if (global::Optimierterbildaufbau == 0 || !zeichenflaeche().image()) return true;
  const core::Steuerelement* schraffuren = el.finden("SichtbareSchraffuren1");
  if (schraffuren && schraffuren->Enabled && el("Schraffuren1").Checked) return true;
  core::transparenzpruefen(core::Leinwandrolle::Zeichenflaeche);
  if (global::Transparenzvorhanden == 1) return true;
  return global::Uebersichtoffen == 1 && bereich.schnellerrefresh != 1;
}

TFenster::~TFenster() {
  mausradentfernen();
  if (Fenster == this) Fenster = nullptr;
}

std::vector<std::pair<std::string, core::Zeitgeber*>> TFenster::zeitgeber() {
  return {{"Timer1", &Timer1}, {"Timer2", &Timer2}, {"Timer3", &Timer3}, {"Timer5", &Timer5},
          {"Timer6", &Timer6}, {"Timer7", &Timer7}, {"Timer8", &Timer8}, {"Debugtimer", &Debugtimer},
          {"repainttimer", &repainttimer}, {"pantimer", &pantimer}, {"cursortimer", &cursortimer}};
}

platform::Canvas& TFenster::zeichenflaeche() {
  return zeichenflaechencanvas_ ? *zeichenflaechencanvas_ : *bildschirmcanvas_;
}

void TFenster::zeichenflaecheanbinden(platform::Canvas* canvas, int32_t breite, int32_t hoehe) {
  zeichenflaechencanvas_ = canvas;
  zeichenflaechengroesse(breite, hoehe);
}

void TFenster::zeichenflaechengroesse(int32_t breite, int32_t hoehe) {
  zoom.Breite = breite > 0 ? breite : 0;
  zoom.Hoehe = hoehe > 0 ? hoehe : 0;
  if (!zeichenflaechencanvas_ && (bildschirmbild_.width() != zoom.Breite || bildschirmbild_.height() != zoom.Hoehe))
    bildschirmbild_.resize(zoom.Breite > 0 ? zoom.Breite : 1, zoom.Hoehe > 0 ? zoom.Hoehe : 1);
  // The back buffer holds the picture of the whole area: an area grown past
  // it (the window enlarged after the start fitted the buffer to it) gets a
  // larger one, or a band at its right and bottom would never be drawn.
  if (Zeichenpufferbild.width() < zoom.Breite || Zeichenpufferbild.height() < zoom.Hoehe)
    Zeichenpufferbild.resize(std::max(Zeichenpufferbild.width(), zoom.Breite),
                             std::max(Zeichenpufferbild.height(), zoom.Hoehe));
  bereichverbinden();
}

void TFenster::bereichverbinden() {
  bereich.Zeichenflaeche = &zeichenflaeche();
  bereich.Zeichenpuffer = Zeichenpuffer.get();
  // taking the marked frame away where transparent entries show through it
  bereich.Figurzeichnen = [this] { Figurzeichnen(); };
}

bool TFenster::dummyhatfokus() const { return fokusname() == "dummy"; }

std::string TFenster::fokusname() const { return ansicht.fokusname ? ansicht.fokusname() : Fokus; }

void TFenster::fokussieren(const std::string& name) {
  Fokus = name;
  if (ansicht.fokus) ansicht.fokus(name);
}

bool TFenster::anwendungaktiv() const { return ansicht.anwendungaktiv ? ansicht.anwendungaktiv() : Anwendungaktiv; }

bool TFenster::istaktivesformular() const {
  return ansicht.istaktivesformular ? ansicht.istaktivesformular() : Aktivesformular;
}

std::array<int32_t, 2> TFenster::zeichenflaechenursprung() const {
  return ansicht.zeichenflaechenursprung ? ansicht.zeichenflaechenursprung() : std::array<int32_t, 2>{0, 0};
}

void TFenster::beenden() {
  Beendet = true;
  if (ansicht.beenden) ansicht.beenden();
}

void TFenster::abgleichen() {
  if (ansicht.abgleichen) ansicht.abgleichen();
}

}  // namespace kv::app
