#include "tools/text_unit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/dienste.h"
#include "core/benutzereinheiten.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/linien.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/steuerelemente.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "edit/ebenenwechsel.h"
#include "edit/markieren.h"
#include "edit/objektsuche.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/logfont.h"
#include "properties/texts/textbearbeiten.h"
#include "properties/texts/texteditor.h"
#include "properties/texts/textzeilen.h"
#include "snap/fangen.h"
#include "tools/pfeilfunktionen.h"
#include "core/sichttransformation.h"

namespace kv::tools {

using namespace kv::global;

namespace {

// The comment background and the colours of the authors by table row.
constexpr int32_t Kommentarhintergrund = 0xE0FFFF;  // RGB(255, 255, 224)

int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

template <class F, class... A>
void textdienst(const F& f, A... a) {
  if (f) f(a...);
}

Textvorgaben vorgabenholen() {
  const auto& d = textdienste();
  return d.vorgaben ? d.vorgaben() : Textvorgaben{};
}

int32_t ganzzahl(const std::string& text, int32_t vorgabe) {
  char* ende = nullptr;
  const long v = std::strtol(text.c_str(), &ende, 10);
  return ende == text.c_str() ? vorgabe : int32_t(std::clamp<long>(v, -1000000, 1000000));
}

platform::Canvas* flaeche() {
  const auto& f = core::hauptfenster().zeichenflaeche;
  return f ? f() : nullptr;
}

void textkreuz(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  textdienst(core::hauptfenster().fadenkreuzzeichnen, std::nearbyint(x), std::nearbyint(y));
}

int32_t pixel(double v) {
  if (!std::isfinite(v)) return 0;
  return int32_t(std::nearbyint(std::clamp(v, -1e8, 1e8)));
}

// A line with the inverting pen; drawn twice it is gone.
void textxorlinie(double x1, double y1, double x2, double y2) {
  platform::Canvas* c = gummibandleinwand();
  if (!c) return;
  c->moveTo(pixel(x1), pixel(y1));
  c->lineTo(pixel(x2), pixel(y2));
}

// The hidden picture back onto the whole drawing area: erases text previews.
void bildwiederherstellen() {
  const auto& h = core::hauptfenster();
  platform::Image* bild = h.zweitpufferbild ? h.zweitpufferbild() : nullptr;
  platform::Canvas* c = flaeche();
  if (!bild || !c) return;
  c->bitBlt(0, 0, bild->width(), bild->height(), *bild, 0, 0, platform::SRCCOPY);
}

// A preview text in "Verdana", 12 pixels, at (x, y), turned by `winkel` degrees.
void beispieltext(double x, double y, float winkel, const std::string& text) {
  platform::Canvas* c = flaeche();
  if (!c) return;
  platform::LogFont f;
  f.lfHeight = 12;
  f.lfFaceName = "Verdana";
  f.lfEscapement = int32_t(std::lround(double(winkel) * 10));
  f.lfOrientation = f.lfEscapement;
  c->setFont(f);
  c->setBkMode(platform::BkMode::Transparent);
  c->setTextColor(0);
  c->textOut(pixel(x), pixel(y), text);
}

int32_t beispielbreite(const std::string& text) {
  platform::Canvas* c = flaeche();
  if (!c) return 0;
  platform::LogFont f;
  f.lfHeight = 12;
  f.lfFaceName = "Verdana";
  c->setFont(f);
  return c->textWidth(text);
}

float zweipunktwinkel() {
  float w = 0;
  core::winkelberechnen(Punkt1x, Punkt1y, Punkt2x, Punkt2y, w);
  if (Funktionscode == 503) w += 90;
  if (w > 360) w -= 360;
  return w;
}

void pfeilmodus() {
  if (platform::Canvas* c = flaeche()) c->setPenMode(platform::PenMode::Copy);
}

// ---- the editor ----

properties::Texteditorlogik* editor() {
  const auto& d = textdienste();
  return d.editor ? d.editor() : nullptr;
}

// Steps 1 to 3 of opening the editor for a new text: angle, font, height,
// line width, spacing, format; the content cleared.
}  // namespace

bool texthoeheausvorgabe(const std::string& text, float& hoehe) {
  if (text.find_first_not_of(' ') == std::string::npos) return false;  // no height given
  double h;
  try {
    h = core::zahlauslesen(text);
  } catch (const core::Konvertierungsfehler&) {
    return false;
  }
  if (!std::isfinite(h) || h < 0) return false;
  // bounded before it becomes the editor's float, and checked as that float
  const float f = float(std::round(std::min(h, double(kGroessteTexthoehe)) * 100) / 100);
  if (!std::isfinite(f) || f < 0 || f > kGroessteTexthoehe) return false;
  hoehe = std::max(f, kKleinsteTexthoehe);
  return true;
}

namespace {

void editorvorbereiten(properties::Texteditorlogik& ed, float winkel) {
  const Textvorgaben v = vorgabenholen();
  ed.TextSizeFaktor = 2.76;
  ed.textwinkel = winkel;
  ed.TextName = v.schrift;
  float h;
  if (!texthoeheausvorgabe(v.hoehe, h)) h = 3.5f;
  ed.setTextHoehe(h);
  ed.SpinEdit3 = ganzzahl(v.zeilenbreite, 150);
  ed.SpinEdit1 = ganzzahl(v.zeilenabstand, 100);
  Textausrichtung = uint8_t(std::clamp(ganzzahl(v.absatzformat, 4), 0, 4));
  ed.setTextFormat(Textausrichtung);
  ed.wortumbruch = Textausrichtung != 4;
  ed.clear();
}

bool editorzeigen(Editormodus modus) {
  const auto& d = textdienste();
  const bool ok = d.editorzeigen ? d.editorzeigen(modus) : false;
  Bewegungssperre = 1;
  return ok;
}

// The widest line of the buffer lines 1..n, tenths of a millimetre.
int32_t breitestezeile(const std::string& schrift, int32_t n) {
  Messschrift = schrift;
  Textdrehung = 0;
  int32_t breit = 0;
  for (int32_t z = 1; z <= n; ++z)
    breit = std::max(breit, properties::formatiertetextbreite(Textzeilen[size_t(z)], Textformate[size_t(z)]));
  return breit;
}

// Steps 1 to 3 of taking the editor's result: font, height, format into the
// state and the main window's defaults, the lines into the buffer. False when
// the editor holds no line.
bool ergebnisuebernehmen(properties::Texteditorlogik& ed) {
  if (ed.LineCount() <= 0) return false;
  Messschrift = ed.TextName;
  Textpixelhoehe = uint16_t(std::clamp<double>(std::nearbyint(double(ed.TextHoehe()) * 1.38 * 10), 0, 65535));
  Textausrichtung = uint8_t(ed.TextFormat());
  Textvorgaben v = vorgabenholen();
  v.schrift = ed.TextName;
  v.hoehe = core::zahlallgemein(ed.TextHoehe(), 7);
  v.zeilenbreite = std::to_string(ed.SpinEdit3);
  v.zeilenabstand = std::to_string(ed.SpinEdit1);
  textdienst(textdienste().vorgabensetzen, v);
  const int32_t n = std::min(ed.LineCount(), 255);
  Textzeilenanzahl = uint8_t(n);
  for (int32_t z = 1; z <= n; ++z) {
    Textzeilen[size_t(z)] = ed.Line(z - 1);
    Textformate[size_t(z)] = ed.Style(z - 1);
  }
  return true;
}

// The new entry's stamps and the repaint.
void textfertig() {
  core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
  core::setzesicherungsstempel(core::Objektanzahl, 0);
  textdienst(core::hauptfenster().figurzeichnen);
}

// Takes the editor's result as a new text at Punkt1 (steps 1 to 7).
void textanlegen(properties::Texteditorlogik& ed, bool winkelmerken) {
  if (!ergebnisuebernehmen(ed)) return;
  const int32_t n = Textzeilenanzahl;
  if (ed.wortumbruch) {
    Textgroesse = ed.SpinEdit3 * 10;
  } else {
    Textgroesse = breitestezeile(ed.TextName, n);
    Textausrichtung = 4;
  }
  Textvorgaben v = vorgabenholen();
  v.absatzformat = std::to_string(Textausrichtung);
  textdienst(textdienste().vorgabensetzen, v);
  const float winkel = ed.textwinkel;
  if (winkelmerken) aktuellerTextwinkel = winkel;
  core::undoschrittanlegen();
  const int32_t vorher = core::Objektanzahl;
  core::textanlegen(ed.TextName, n, Punkt1x, Punkt1y, float(Textgroesse) / 10.0f, ed.TextHoehe(), winkel,
                    Textausrichtung, Textfarbe1, Textfarbe2, Textverlauf, Texteffekt, Texttiefe, Textzeilenabstand);
  if (angelegt(vorher)) textfertig();
}

void neuertext(float winkel, bool winkelmerken) {
  properties::Texteditorlogik* ed = editor();
  if (!ed) return;
  try {
    editorvorbereiten(*ed, winkel);
    if (!editorzeigen(Editormodus::neuertext)) return;
    textanlegen(*ed, winkelmerken);
  } catch (const std::exception&) {
    // the tool stays in its stage
  }
}

// ---- comments ----

void kommentarautor() {
  const auto& d = textdienste();
  Kommentarkuerzel.clear();
  Kommentarbenutzer = d.benutzername ? d.benutzername() : std::string();
  Kommentarzeile = 0;
  auto& tabelle = Kommentarbenutzertabelle;
  for (int32_t z = 1; z <= 20; ++z) {
    if (tabelle[size_t(z)][0] != Kommentarbenutzer) continue;
    Kommentarkuerzel = tabelle[size_t(z)][1];
    Textfarbe1 = ganzzahl(tabelle[size_t(z)][2], Textfarbe1);
    Kommentarzeile = z;
  }
  if (Kommentarzeile != 0) return;
  for (int32_t z = 1; z <= 20; ++z) {
    auto& zeile = tabelle[size_t(z)];
    if (!zeile[0].empty()) continue;
    zeile[0] = Kommentarbenutzer;
    Kommentarkuerzel = d.eingabe ? d.eingabe("Kürzel für Kommentare", "Bitte geben sie ihr Kürzel für Kommentare ein")
                                 : std::string();
    zeile[1] = Kommentarkuerzel;
    Textfarbe1 = autorfarbe(z);
    zeile[2] = std::to_string(Textfarbe1);
    Kommentarzeile = z;
    return;
  }
}

std::string heute() {
  const auto& d = textdienste();
  if (d.datum) return d.datum();
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[32];
  std::strftime(b, sizeof b, "%d.%m.%Y", &tm);
  return b;
}

std::string jetzt() {
  const auto& d = textdienste();
  if (d.uhrzeit) return d.uhrzeit();
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[32];
  std::strftime(b, sizeof b, "%H:%M:%S", &tm);
  return b;
}

void kommentar() {
  properties::Texteditorlogik* ed = editor();
  if (!ed) return;
  const int32_t farbevorher = Textfarbe1;
  struct Zurueck {
    int32_t farbe;
    ~Zurueck() { Textfarbe1 = farbe; }
  } zurueck{farbevorher};
  try {
    if (Kommentaranzeige == 0) {
      Kommentaranzeige = 1;
      textdienst(textdienste().kommentaremenue);
      textdienst(core::hauptfenster().figurzeichnen);
    }
    kommentarautor();
    editorvorbereiten(*ed, aktuellerTextwinkel);
    const std::string kopf = Kommentarkuerzel + " " + heute() + "  " + jetzt();
    ed->SetLine(0, kopf);
    ed->SetStyle(0, std::string(36, '0'));
    ed->SetLine(1, "");
    ed->SetStyle(1, "");
    ed->ShowText();
    const bool ok = editorzeigen(Editormodus::kommentareinfuegen);
    if (!ok) Texteditorabbruch = 1;
    if (!ergebnisuebernehmen(*ed)) return;
    const int32_t n = Textzeilenanzahl;
    if (ed->wortumbruch) {
      Textgroesse = ed->SpinEdit3 * 10;
    } else {
      Textgroesse = breitestezeile(ed->TextName, n);
      Textausrichtung = 4;
    }
    Textvorgaben v = vorgabenholen();
    v.absatzformat = std::to_string(Textausrichtung);
    textdienst(textdienste().vorgabensetzen, v);
    if (Texteditorabbruch == 1) return;
    aktuellerTextwinkel = ed->textwinkel;
    core::undoschrittanlegen();
    const int32_t vorher = core::Objektanzahl;
    core::kommentaranlegen(ed->TextName, n, Punkt1x, Punkt1y, float(Textgroesse) / 10.0f, ed->TextHoehe(),
                           ed->textwinkel, Textausrichtung, Textfarbe1, 0, 0, 0, uint8_t(Kommentarzeile), 100);
    if (!angelegt(vorher)) return;
    core::texthinterlegen(core::Objektanzahl, 1, Kommentarhintergrund);
    textfertig();
  } catch (const std::exception&) {
  }
}

// ---- background and repeat ----

void hinterlegen() {
  int32_t text = 0;
  edit::textanwaehlen(pixel(Punkt1x), pixel(Punkt1y), text, 0);
  const auto& h = core::hauptfenster();
  if (text > 0) {
    text = core::undokopieanlegen(text);  // opening the step may renumber the text
    if (text == 0) return;
    core::texthinterlegen(text, 1, Textfarbe2);
    textdienst(h.objektzeichnen, text, uint8_t(0));
    return;
  }
  Markierungunterdrueckt = 0;
  int32_t mass = 0;
  edit::bemassungstextanwaehlen(pixel(Punkt1x), pixel(Punkt1y), mass, 0);
  if (mass <= 0) return;
  mass = core::undokopieanlegen(mass);
  if (mass == 0) return;
  const uint8_t stil = core::bemassungssatz(mass).schriftstil;
  if (stil < 16) core::setzebemassungsschriftstil(mass, uint8_t(stil + 16));
  textdienst(h.objektzeichnen, mass, uint8_t(0));
}

void wiederholen() {
  properties::Texteditorlogik* ed = editor();
  if (!ed || ed->LineCount() <= 0) return;
  try {
    const auto& d = textdienste();
    if (d.einfuegepunktunten && d.einfuegepunktunten()) {
      const double a = double(ed->textwinkel) * M_PI / 180.0;
      const double abstand = Textzeilenabstand == 0 ? 100 : Textzeilenabstand;
      const double h =
          core::pixellaenge(double(ed->TextHoehe()) * 1.38 * abstand / 100 * (1 + 1.1 * (ed->LineCount() - 1)));
      Punkt1x -= std::sin(a) * h;
      Punkt1y -= std::cos(a) * h;
    }
    textanlegen(*ed, true);
  } catch (const std::exception&) {
  }
}

// ---- leader texts ----

void hinweistext() {
  properties::Texteditorlogik* ed = editor();
  if (!ed) return;
  try {
    const Textvorgaben vorher = vorgabenholen();
    editorvorbereiten(*ed, 0);
    if (Funktionscode == 507) {
      koordinatentextbilden(Punkt1x, Punkt1y);
      ed->SetLine(0, Koordinatenzeile1);
      ed->SetStyle(0, std::string(properties::textzeichenanzahl(Koordinatenzeile1), '0'));
      ed->SetLine(1, Koordinatenzeile2);
      ed->SetStyle(1, std::string(properties::textzeichenanzahl(Koordinatenzeile2), '0'));
      ed->ShowText();
      Textzeilenanzahl = 2;
    }
    if (!editorzeigen(Editormodus::neuertext)) return;
    if (!ergebnisuebernehmen(*ed)) return;
    {
      // the paragraph format of the defaults stays
      Textvorgaben v = vorgabenholen();
      v.absatzformat = vorher.absatzformat;
      textdienst(textdienste().vorgabensetzen, v);
    }
    const int32_t n = Textzeilenanzahl;
    Textgroesse = breitestezeile(ed->TextName, n);
    const double hoehe = ed->TextHoehe();
    const double abstand = Textzeilenabstand == 0 ? 100 : Textzeilenabstand;
    const double x = Punkt3x > Punkt2x ? Punkt3x - core::pixellaenge(Textgroesse / 10.0) : Punkt3x;
    double y = Punkt2y - core::pixellaenge(hoehe * 1.1 * 1.38);
    if (Funktionscode == 504) y -= core::pixellaenge(hoehe * (n - 1) * 1.38 * abstand / 100);

    core::undoschrittanlegen();
    const int32_t erster = core::Objektanzahl + 1;
    const int32_t vorher2 = core::Objektanzahl;
    core::textanlegen(ed->TextName, n, x, y, float(Textgroesse) / 10.0f, ed->TextHoehe(), 0, 4, Textfarbe1,
                      Textfarbe2, Textverlauf, Texteffekt, Texttiefe, Textzeilenabstand);
    if (!angelegt(vorher2)) return;
    {
      Stiftsicherung sicherung;
      Zeichenstift = Hinweisstift;
      Zeichenlinienstil = Hinweisstil;
      core::linieanlegen(Textfarbe1, Textfarbe1, Punkt1x, Punkt1y, Punkt2x, Punkt2y, 0);
      core::setzemarker(core::Objektanzahl, Hinweispfeil, 0);
      core::linieanlegen(Textfarbe1, Textfarbe1, Punkt2x, Punkt2y, Punkt3x, Punkt2y, 0);
    }
    for (int32_t i = erster; i <= core::Objektanzahl; ++i) {
      core::setzeerstellstempel(i, core::Undoschritt);
      core::setzesicherungsstempel(i, 0);
      textdienst(core::hauptfenster().objektzeichnen, i, uint8_t(i == core::Objektanzahl ? 1 : 0));
    }
  } catch (const std::exception&) {
  }
}

// ---- previews ----

void loeschen2() {
  if (!ankergesetzt()) return;
  textkreuz(Ankerx, Ankery);
  if (Funktionscode == 502 || Funktionscode == 503) {
    textxorlinie(Punkt1x, Punkt1y, Ankerx, Ankery);
    bildwiederherstellen();
  } else if (Funktionscode == 504 || Funktionscode == 507) {
    textxorlinie(Punkt1x, Punkt1y, Ankerx, Ankery);
  }
}

void leiter(double x3) {
  textxorlinie(Punkt1x, Punkt1y, Punkt2x, Punkt2y);
  textxorlinie(Punkt2x, Punkt2y, x3, Punkt2y);
}

void loeschen3() {
  if (!ankergesetzt()) return;
  textkreuz(Ankerx, Ankery);
  if (Funktionscode == 504 || Funktionscode == 507) {
    leiter(Ankerx);
    bildwiederherstellen();
  }
}

void textkoordinaten() { textdienst(core::hauptfenster().koordinaten); }

void textcursorclip(uint8_t wert) { textdienst(core::hauptfenster().cursorclip, wert); }

bool hatfokus(const char* name) {
  const auto& f = core::hauptfenster().hatfokus;
  return f && f(name);
}

// Fixed-point text with `stellen` decimals and a decimal point.
std::string festpunkt(double wert, int stellen) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", stellen, wert);
  return b;
}

std::string koordinatenwert(double wert) {
  if (std::fabs(wert) < 1e-5) wert = std::fabs(wert);
  std::string text;
  if (Masseinheit < 5 || Dezimalanzeige != 0) {
    const int stellen = Nachkommastellen == 4 ? 2 : std::min<int>(Nachkommastellen, 3);
    text = festpunkt(wert, stellen);
  } else {
    const double v = std::clamp(wert * 10000, -9e18, 9e18);
    core::laengebruchtext(text, int64_t(std::nearbyint(v)));
  }
  if (text.size() > 20) text.resize(20);
  return text;
}

}  // namespace

Textdienste& textdienste() {
  static Textdienste d;
  return d;
}

int32_t autorfarbe(int32_t zeile) {
  switch (zeile) {
    case 1: return rgb(224, 16, 64);
    case 2: return rgb(64, 224, 16);
    case 3: return rgb(16, 64, 224);
    case 4: return rgb(192, 80, 16);
    case 5: return rgb(16, 192, 80);
    case 6: return rgb(80, 16, 192);
    case 7: return rgb(164, 164, 32);
    case 8: return rgb(32, 164, 164);
    case 9: return rgb(164, 32, 192);
    default: return rgb(255, 128, 128);
  }
}

void koordinatentextbilden(double px, double py) {
  double x = core::weltx(px);
  double y = core::welty(py);
  if (Koordinatenwinkel != 0) {
    const double a = -double(Koordinatenwinkel) * M_PI / 180.0;
    const double dx = x - Bezugspunktx, dy = y - Bezugspunkty;
    // turned on the screen, whose y grows downwards
    x = Bezugspunktx + dx * std::cos(a) + dy * std::sin(a);
    y = Bezugspunkty - dx * std::sin(a) + dy * std::cos(a);
  }
  double m = Planteilmassstab[aktuellesPlanteil];
  if (m == 0) m = Massstab;
  const double f = m * Einheitenfaktor;
  const double wx = (x - Bezugspunktx) * f;
  const double wy = -((y - Bezugspunkty) * f);
  Koordinatenzeile1 = "X: " + koordinatenwert(wx) + " " + Einheitentext;
  Koordinatenzeile2 = "Y: " + koordinatenwert(wy) + " " + Einheitentext;
}

// ---- entries ----

void text_klick1(int32_t X, int32_t Y) {
  if (ankergesetzt()) textkreuz(Ankerx, Ankery);
  // A typed point is exact; a click snaps.
  if (Tastaturklick != 1) snap::fangpunktsuchen(X, Y, Punkt1x, Punkt1y);
  ankerloeschen();
  switch (Funktionscode) {
    case 500: neuertext(aktuellerTextwinkel, true); break;
    case 508: kommentar(); break;
    case 506: wiederholen(); break;
    case 505: hinterlegen(); break;
    case 502:
    case 503:
    case 504:
    case 507:
      Klick1 = 0;
      Klick2 = 1;
      break;
    default: break;
  }
  gummibandleinwand();
}

void text_klick2(int32_t X, int32_t Y) {
  loeschen2();
  Klick1 = 0;
  Klick2 = 0;
  Klick3 = 1;
  const uint16_t code = Funktionscode;
  if (code == 504 || code == 507) {
    // the first segment of the leader, solid now
    pfeilmodus();
    if (platform::Canvas* c = flaeche()) {
      c->moveTo(pixel(Punkt1x), pixel(Punkt1y));
      c->lineTo(pixel(Ankerx >= 0 ? Ankerx : Punkt2x), pixel(Ankery >= 0 ? Ankery : Punkt2y));
    }
    ankerloeschen();
    return;
  }
  pfeilmodus();
  if (code != 502 && code != 503) return;
  Klick1 = 1;
  Klick3 = 0;
  if (Tastaturklick != 1) snap::fangpunktsuchen(X, Y, Punkt2x, Punkt2y);
  ankerloeschen();
  neuertext(zweipunktwinkel(), false);
}

void text_klick3(int32_t X, int32_t Y) {
  loeschen3();
  Klick2 = 0;
  Klick1 = 1;
  Klick3 = 0;
  pfeilmodus();
  if (Tastaturklick != 1) snap::fangpunktsuchen(X, Y, Punkt3x, Punkt3y);
  ankerloeschen();
  hinweistext();
}

void text_bewegung1(int32_t X, int32_t Y) {
  if (Punktfixiert != 1) snap::fangpunktsuchen(X, Y, Punkt1x, Punkt1y);
  // the status line shows the point of this move, the one just snapped
  textkoordinaten();
  if (ankergesetzt()) textkreuz(Ankerx, Ankery);
  if (Cursorbegrenzung == 0) textcursorclip(1);
  const auto& h = core::hauptfenster();
  int32_t cx = 0, cy = 0;
  if (h.cursorposition && h.cursorposition(cx, cy)) {
    const bool aussen = cx <= Cursorrahmen[0] || cy <= Cursorrahmen[1] || cx >= Cursorrahmen[2] - 1 ||
                        cy >= Cursorrahmen[3] - 1;
    if (aussen && !hatfokus("x1eingabe") && !hatfokus("y1eingabe")) {
      ankerloeschen();
      textcursorclip(0);
      return;
    }
  }
  textkreuz(Punkt1x, Punkt1y);
  ankersetzen(Punkt1x, Punkt1y);
}

void text_bewegung2(int32_t X, int32_t Y) {
  snap::fangpunktsuchen(X, Y, Punkt2x, Punkt2y);
  loeschen2();
  textkoordinaten();
  textkreuz(Punkt2x, Punkt2y);
  ankersetzen(Punkt2x, Punkt2y);
  const uint16_t code = Funktionscode;
  if (code == 502 || code == 503) beispieltext(Punkt1x, Punkt1y, zweipunktwinkel(), "Beispieltext");
  if (code == 502 || code == 503 || code == 504 || code == 507) textxorlinie(Punkt1x, Punkt1y, Punkt2x, Punkt2y);
}

void text_bewegung3(int32_t X, int32_t Y) {
  snap::fangpunktsuchen(X, Y, Punkt3x, Punkt3y);
  loeschen3();
  textkoordinaten();
  textkreuz(Punkt3x, Punkt3y);
  ankersetzen(Punkt3x, Punkt3y);
  const uint16_t code = Funktionscode;
  if (code == 504) {
    const int32_t b = beispielbreite("Beispieltext");
    beispieltext(Punkt3x > Punkt2x ? Punkt3x - b : Punkt3x, Punkt2y - 15, 0, "Beispieltext");
  } else if (code == 507) {
    koordinatentextbilden(Punkt1x, Punkt1y);
    const int32_t b = std::max(beispielbreite(Koordinatenzeile1), beispielbreite(Koordinatenzeile2));
    const double x = Punkt3x > Punkt2x ? Punkt3x - b : Punkt3x;
    beispieltext(x, Punkt2y - 15, 0, Koordinatenzeile1);
    beispieltext(x, Punkt2y + 2, 0, Koordinatenzeile2);
  }
  if (code == 504 || code == 507) {
    gummibandleinwand();
    leiter(Punkt3x);
  }
}

void text_abbruch() {
  if (Klick2 == 1) loeschen2();
  if (Klick3 == 1) loeschen3();
  Klick1 = 1;
  Klick2 = 0;
  Klick3 = 0;
  ankerloeschen();
  if (Pfeilaktiviert != 0) textdienst(textdienste().pfeilaktiv);
}

void text_clr() {
  if (Klick1 == 1 && ankergesetzt()) textkreuz(Ankerx, Ankery);
  if (Klick2 == 1) loeschen2();
  // the leader's preview goes too, or it would stay on the screen
  if (Klick3 == 1) loeschen3();
  ankerloeschen();
}

Einheiteneintraege text_eintraege() {
  Einheiteneintraege e;
  e.klick[0] = text_klick1;
  e.klick[1] = text_klick2;
  e.klick[2] = text_klick3;
  e.bewegung[0] = text_bewegung1;
  e.bewegung[1] = text_bewegung2;
  e.bewegung[2] = text_bewegung3;
  e.abbruch = text_abbruch;
  e.clr = text_clr;
  return e;
}

// ---- editing ----

void textbearbeitenstarten() {
  core::markierungaufheben();
  textdienst(edit::rahmenloeschen);
  if (Textobjekt >= 1 && Textobjekt <= core::Objektanzahl) {
    core::setzemarkierung(Textobjekt, 1);
    core::setzemarkierung(Textobjekt, 0);
  }
  textcursorclip(0);
  Funktionscode = 500;
  if (Textobjekt >= 1 && Textobjekt <= core::Objektanzahl) Infofolie = core::holeunterebene(Textobjekt);
  textbearbeitenbeginnen(Editormodus::texteditieren);
}

void kommentarbearbeitenstarten() {
  core::markierungaufheben();
  textdienst(edit::rahmenloeschen);
  if (Textobjekt >= 1 && Textobjekt <= core::Objektanzahl) {
    core::setzemarkierung(Textobjekt, 1);
    core::setzemarkierung(Textobjekt, 0);
  }
  textcursorclip(0);
  Funktionscode = 500;
  if (Textobjekt >= 1 && Textobjekt <= core::Objektanzahl) Infofolie = core::holeunterebene(Textobjekt);
  textbearbeitenbeginnen(Editormodus::kommentarbearbeiten);
}

void textbearbeitenbeginnen(Editormodus modus) {
  const auto& h = core::hauptfenster();
  properties::Texteditorlogik* ed = editor();
  const int32_t i = Textobjekt;
  if (i < 1 || i > core::Objektanzahl || !ed) {
    textdienst(core::wartecursor, uint8_t(0));
    return;
  }
  textdienst(textdienste().menuaus);
  Klick1 = 1;
  Klick2 = 0;
  Funktionscode = 500;
  const Textvorgaben v = vorgabenholen();
  const int32_t zeilenbreite = ganzzahl(v.zeilenbreite, 150);
  bool geaendert = false;
  try {
    geaendert = properties::textbearbeiten(
        i, *ed, [modus] { return editorzeigen(modus); }, {}, zeilenbreite > 0 ? zeilenbreite : 150);
  } catch (const std::exception&) {
    geaendert = false;
  }
  Bewegungssperre = 1;
  Klick1 = 1;
  Klick2 = 1;
  Funktionscode = 100;
  const bool geloescht = ed->LineCount() == 1 && ed->Line(0).empty();
  if (geaendert && !geloescht && ed->EbenenBox >= 1 && ed->EbenenBox <= 250) {
    // the editor's sub-layer choice becomes the active one, and the text goes there
    aktuelleFolie = uint8_t(ed->EbenenBox);
    if (core::holeunterebene(i) != aktuelleFolie) {
      core::setzemarkierung(i, 1);
      const uint8_t bearbeitung = Objektbearbeitung;
      Objektbearbeitung = 1;  // the edit has taken its undo copy
      edit::aufunterebeneverschieben();
      Objektbearbeitung = bearbeitung;
      core::setzemarkierung(i, 0);
    }
    textdienst(pfeildienste().unterebenenlistefuellen);
  }
  if (geloescht && geaendert) core::markierungzuruecksetzen();
  textdienst(h.figurzeichnen);
  textdienst(core::wartecursor, uint8_t(0));
}

}  // namespace kv::tools
