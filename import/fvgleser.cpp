#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "core/bemassung.h"
#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/gruppieren.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/verlauf.h"
#include "edit/verschieben.h"
#include "core/objektdaten.h"
#include "files/datenstrom.h"
#include "files/ladeabbruch.h"
#include "import/vorgaenger.h"
#include "import/vorgaengerhilfen.h"
#include "layers/ebenen.h"
#include "layers/ebenenschalten.h"
#include "platform/ereignisse.h"
#include "platform/png.h"
#include "platform/system.h"

namespace kv::import {

using namespace kv::global;
using namespace kv::core;
using namespace kv::import::vorgaenger;

namespace {

// Largest picture file an 'I' record may name.
constexpr size_t Fvgbildmaximum = size_t(1) << 28;

// The nearest integer, halves to the even one.
int32_t fvgrunden(double v) { return int32_t(std::nearbyint(v)); }

class Fvgleser {
 public:
  Fvgleser(std::string_view daten, std::string ordner) : d_(daten), roh_(daten.data()), ordner_(std::move(ordner)) {}
  // False for a file of another kind (nothing changed).
  bool kopflesen();
  void koerperlesen();
  // Memory for the entries of a large body, taken at once: a line record
  // (the smallest that adds an entry, but for group ends) takes 33 bytes.
  void speichervorhalten() const {
    if (d_.rest() >= (size_t(1) << 20))
      core::objektspeichervorhalten(int32_t(std::min<size_t>(d_.rest() / 33, size_t(1) << 26)));
  }
  // Closes the groups left open; true when there were any.
  int32_t offenegruppen() const { return gruppen_; }
  void gruppenschliessen();
  char letzterbuchstabe() const { return letzter_; }
  size_t position() const { return d_.position(); }

 private:
  // Most of a body is coordinates: taken straight from the bytes.
  double f64() {
    if (d_.rest() < 8) return d_.f64();  // throws at the end
    double v;
    std::memcpy(&v, roh_ + d_.position(), 8);  // little-endian machine
    d_.setzen(d_.position() + 8);
    return v;
  }
  double x() { return Blattx + koordinatepruefen(f64(), "Koordinate"); }
  double y() { return Blatty + koordinatepruefen(f64(), "Koordinate"); }
  double laenge() { return koordinatepruefen(f64(), "Länge"); }
  float winkel() { return float(koordinatepruefen(d_.f32(), "Winkel")); }
  float hoehe() { return float(koordinatepruefen(d_.f32(), "Texthöhe")); }
  // n points into the point buffer (those beyond its size are read and dropped).
  void punktelesen(uint32_t n);
  void flaechenstil() {
    if (Zeichenlinienstil == 255) Zeichenlinienstil = -1;
  }
  void satz(char b);
  void bild();
  void einzeiltext();
  void mehrzeiltext(bool mitlinksbreite);

  files::Dateileser d_;
  const char* roh_;  // the bytes d_ reads
  std::string ordner_;
  int32_t gruppen_ = 0;
  char letzter_ = 0;
};

bool Fvgleser::kopflesen() {
  // The magic: a counted string of at most 8 characters in a 9-byte field.
  if (d_.rest() < 9) return false;
  const std::string_view magie = d_.bytes(9);
  if (uint8_t(magie[0]) != 3 || magie.substr(1, 3) != "FVG") return false;

  d_.text();  // the title
  const uint16_t a = d_.u16(), b = d_.u16();
  const uint8_t ausrichtung = d_.byte();
  const uint16_t c = d_.u16(), dd = d_.u16(), e = d_.u16(), f = d_.u16();
  const int32_t breite = int32_t(ausrichtung == 0 ? a : b) - e - f;
  const int32_t hoehe = int32_t(ausrichtung == 0 ? b : a) - c - dd;
  if (breite <= 0 || hoehe <= 0)
    unmoeglich("Das Blattformat der Datei ist ungültig (" + std::to_string(breite) + " × " + std::to_string(hoehe) +
               " mm).");
  Blattbreite = breite;
  Blatthoehe = hoehe;
  Blattx = fvgrunden(Zeichnungsbreite / 2.0 - Blattbreite / 2.0);
  Blatty = fvgrunden(Zeichnungshoehe / 2.0 - Blatthoehe / 2.0);
  layers::setblatt();
  Bezugspunktx = Blattx + 20.0;
  Bezugspunkty = double(Blatty) + Blatthoehe - 20.0;
  Bezugspunktvorgabex = Bezugspunktx;
  Bezugspunktvorgabey = Bezugspunkty;
  Bildursprungx = 0;
  Bildursprungy = 0;

  const uint8_t stifte = d_.byte();
  for (int32_t k = 1; k <= stifte; ++k) {
    const double w = d_.f64();
    if (k <= 8) {
      if (!std::isfinite(w) || w < 0 || w > 1000) unmoeglich("Die Datei enthält eine unmögliche Stiftbreite.");
      Stiftbreite[size_t(k)] = w;
    }
  }

  layers::ebenennamenloeschen();
  Anzeigemodus = 1;
  core::dienstaufrufen(core::fensterdienste().knopfklick, std::string("SpeedButton75"));
  const uint16_t ebenen = d_.u16();
  for (int32_t i = 1; i <= ebenen; ++i) {
    std::string name = d_.text();
    d_.ueberspringen(2);
    if (i > 250) continue;
    Planteilname[size_t(i)] = name.empty() ? core::Planteilpraefix + std::to_string(i) : name;
    Planteilmassstab[size_t(i)] = 0;
    Folienname[size_t(i)][1] = core::Folienpraefix + "1";
    Planteilfolie[size_t(i)] = 1;
  }
  const uint8_t aktiv = d_.byte();
  aktuellesPlanteil = uint8_t(std::clamp<int>(aktiv, 1, 250));
  aktuelleFolie = 1;
  layers::Planteilaktivierenklick(aktuellesPlanteil);
  layers::folieaktivierenKlick(1);

  d_.ueberspringen(2 + 72);
  Masseinheit = d_.byte();
  const double faktor = d_.f64();
  if (!std::isfinite(faktor) || faktor <= 0) unmoeglich("Die Datei enthält einen unmöglichen Einheitenfaktor.");
  Einheitenfaktor = faktor;
  Masszahlmanuell = d_.byte();
  Masspfeilart2 = d_.byte();
  Masszahlformat = d_.byte();
  Toleranzplusminus = d_.byte();
  Toleranznichthoch = d_.byte();
  Zeichentilde = d_.byte();
  const double massstab = d_.f64();
  d_.ueberspringen(2);
  if (!std::isfinite(massstab) || massstab <= 0) unmoeglich("Die Datei enthält einen unmöglichen Maßstab.");
  Massstab = massstab;
  Einheitanzeigen = d_.byte();
  Dezimalanzeige = d_.byte();
  ZeichenR = d_.byte();
  ZeichenD = d_.byte();
  ZeichenDurchmesser = d_.byte();
  Gradzeichen = d_.byte();
  Massstrichstaerke = laenge();
  Massstrichstaerke2 = laenge();
  Masstexthoehe2 = float(laenge());
  Toleranztexthoehe2 = float(laenge());
  Masslaenge1 = laenge();
  Masslaenge2 = laenge();
  Pfeilgroesse2 = float(laenge());
  Pfeilgefuellt = d_.byte();
  Masszahlposition2 = d_.byte();
  return true;
}

void Fvgleser::punktelesen(uint32_t n) {
  // The adders need room for a closing point behind the last one.
  constexpr uint32_t Hoechstens = uint32_t(Punktpuffergroesse) - 1;
  uint32_t behalten = 0;
  for (uint32_t k = 1; k <= n; ++k) {
    const double px = x(), py = y();
    if (behalten < Hoechstens) {
      ++behalten;
      Punktx[behalten] = px;
      Punkty[behalten] = py;
    }
  }
  Punktanzahl = uint16_t(behalten);
}

void Fvgleser::bild() {
  double p[4];
  p[0] = x();
  p[1] = y();
  p[2] = x();
  p[3] = y();
  const std::string name = d_.text();
  const int32_t k = d_.i32();
  std::string daten;
  if (name.empty()) {
    if (k < 0) unmoeglich("Die Datei enthält ein Bild mit unmöglicher Länge.");
    daten = std::string(d_.bytes(size_t(k)));
  } else {
    namespace fs = std::filesystem;
    std::string pfad = (fs::path(ordner_.empty() ? "." : ordner_) / platform::fromWindowsPath(name)).string();
    std::error_code fehler;
    if (!fs::is_regular_file(pfad, fehler)) {
      const std::string kurz = fs::path(platform::fromWindowsPath(name)).filename().string();
      pfad = kurz.empty() ? std::string() : platform::findFileNoCase(ordner_.empty() ? "." : ordner_, kurz);
    }
    if (pfad.empty() || !files::dateilesen(pfad, daten, Fvgbildmaximum))
      unmoeglich("Das Bild \"" + name + "\" der Zeichnung fehlt oder kann nicht gelesen werden.");
  }
  platform::Image bild;
  if (daten.empty() || !platform::pngDecode(reinterpret_cast<const uint8_t*>(daten.data()), daten.size(), bild))
    unmoeglich(name.empty() ? std::string("Ein eingebettetes Bild der Zeichnung ist kein PNG-Bild.")
                            : "Das Bild \"" + name + "\" der Zeichnung ist kein PNG-Bild.");
  bitmapanlegen(0, std::move(bild), p[0], p[1], p[2], p[1], p[0], p[3], 0);
}

void Fvgleser::einzeiltext() {
  const double px = x(), py = y();
  const float h = hoehe();
  d_.f32();
  const float w = winkel();
  const uint8_t fett = d_.byte(), kursiv = d_.byte(), unterstrichen = d_.byte();
  d_.ueberspringen(3);
  const std::string text = d_.text();
  const std::string schrift = d_.text();
  const int stil = (fett == 1 ? 1 : 0) + (kursiv == 1 ? 2 : 0) + (unterstrichen == 1 ? 4 : 0);
  Textzeilen[1] = text;
  Textformate[1] = std::string(text.size(), char('0' + stil));
  const int32_t vorher = Objektanzahl;
  textanlegen(schrift, 1, px, py, 0, h, w, 0, Zeichenfarbe, 0, 0, 0, 0, 0);
  if (Objektanzahl > vorher) textbreitesetzen(Objektanzahl, h, w);
}

void Fvgleser::mehrzeiltext(bool mitlinksbreite) {
  const double px = x(), py = y();
  const float h = hoehe();
  const float breite = float(koordinatepruefen(d_.f32(), "Rahmenbreite"));
  if (mitlinksbreite) d_.f32();
  const float w = winkel();
  const uint8_t ausrichtung = d_.byte();
  const uint8_t m = d_.byte();
  const std::string schrift = d_.text();
  for (int32_t k = 1; k <= m; ++k) {
    Textzeilen[size_t(k)] = d_.text();
    Textformate[size_t(k)] = d_.text();
  }
  textanlegen(schrift, m, px, py, breite, h, w, ausrichtung, Zeichenfarbe, 0, 0, 0, 0, 100);
}

void Fvgleser::satz(char b) {
  switch (b) {
    case 'E': {
      const uint8_t e = d_.byte();
      // 0 names no layer: the first one takes the objects.
      aktuellesPlanteil = uint8_t(std::clamp<int>(e, 1, 250));
      break;
    }
    case 'C':
      Zeichenfarbe = d_.i32();
      break;
    case 'P':
      Zeichenstift = int8_t(d_.byte());
      break;
    case 'S':
      Zeichenlinienstil = int16_t(d_.byte());
      break;
    case 'L': case 'R': case 'W': case 'O': {
      const double x1 = x(), y1 = y(), x2 = x(), y2 = y();
      const int32_t vorher = Objektanzahl;
      linieanlegen(Zeichenfarbe, 0, x1, y1, x2, y2, 0);
      if (Objektanzahl > vorher) {
        if (b == 'W') setzeobjektart(Objektanzahl, artWandumriss);
        if (b == 'O') setzeobjektart(Objektanzahl, artWandlinie);
      }
      break;
    }
    case 'K': {
      double p[8];
      for (int k = 0; k < 8; k += 2) {
        p[k] = x();
        p[k + 1] = y();
      }
      flaechenstil();
      const int32_t vorher = Objektanzahl;
      bezieranlegen(Zeichenfarbe, 0, p[0], p[1], p[4], p[5], p[6], p[7], p[2], p[3], 0);
      if (Objektanzahl > vorher) flaechenattributeleeren(Objektanzahl);
      break;
    }
    case 'F': case 'A': {
      punktelesen(d_.u16());
      const int32_t vorher = Objektanzahl;
      if (b == 'F') {
        flaechenstil();
        polygonanlegen(Zeichenfarbe, 0);
      } else {
        splineanlegen(Zeichenfarbe, 0);
      }
      Punktanzahl = 0;
      if (Objektanzahl > vorher) flaechenattributeleeren(Objektanzahl);
      break;
    }
    case 'V': {
      const uint16_t n = d_.u16();
      const uint8_t art = d_.byte();
      const int32_t farbe1 = d_.i32(), farbe2 = d_.i32();
      punktelesen(n);
      // The record has a single outline.
      Punktanzahl2 = Punktanzahl;
      Objektfuellfarbe = farbe2;
      verlaufanlegen(art, farbe1, farbe2, 0, 0);
      Punktanzahl = 0;
      Punktanzahl2 = 0;
      break;
    }
    case 'B': {
      const double mx = x(), my = y(), rx = laenge(), ry = laenge();
      const float s = winkel(), e = winkel(), dreh = winkel();
      flaechenstil();
      const int32_t vorher = Objektanzahl;
      bogenanlegen(Zeichenfarbe, 0, mx, my, rx, ry, s, e, dreh, 0);
      if (Objektanzahl > vorher) flaechenattributeleeren(Objektanzahl);
      break;
    }
    case 'M': {
      double p[8];
      for (int k = 0; k < 8; k += 2) {
        p[k] = x();
        p[k + 1] = y();
      }
      uint8_t art = d_.byte();
      const double versatz = laenge();
      const std::string text = d_.text();
      d_.text();
      d_.text();
      if (art == 10) art = 14;
      if (art < 1 || art > bemWinkel2) break;  // no dimension type of the program
      Massversatz = versatz;
      Eingabetext = text;
      bemassunganlegen(art, Zeichenfarbe, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], 0, 0);
      break;
    }
    case 'T':
      einzeiltext();
      break;
    case 'D': case 'd':
      mehrzeiltext(b == 'd');
      break;
    case 'G': case 'g': {
      Rahmenlinks = laenge();
      Rahmenunten = laenge();
      Rahmenrechts = laenge();
      Rahmenoben = laenge();
      neuerGruppenname = d_.text();
      if (b == 'g') {
        d_.ueberspringen(4);
        for (int k = 0; k < 4; ++k) d_.f64();
      }
      core::gruppenanfanganfuegen();
      ++gruppen_;
      break;
    }
    case 'Y':
      if (gruppen_ <= 0) break;  // no open group: the bracket structure stays whole
      --gruppen_;
      core::gruppenendeanfuegen();
      neuestempeln(Objektanzahl - 1, false);
      gruppengrenzenvomende(Objektanzahl);
      break;
    case 'I':
      bild();
      break;
    default:
      break;
  }
}

void Fvgleser::koerperlesen() {
  int32_t gezeigt = -1;
  const uint64_t groesse = std::max<size_t>(d_.groesse(), 1);
  uint64_t naechste = 0;  // the position from which the rounded percentage is higher
  for (;;) {
    if (d_.position() >= naechste) {
      // round(position / size × 100), halves up
      const uint64_t prozent = (uint64_t(d_.position()) * 200 + groesse) / (2 * groesse);
      if (int32_t(prozent) != gezeigt) {
        gezeigt = int32_t(prozent);
        fortschrittsetzen(gezeigt);
      }
      naechste = ((2 * prozent + 1) * groesse + 199) / 200;
    }
    const char b = char(d_.byte());
    letzter_ = b;
    if (b == 'Z') return;
    const int32_t vorher = Objektanzahl;
    satz(b);
    neuestempeln(vorher, false);
  }
}

void Fvgleser::gruppenschliessen() {
  for (; gruppen_ > 0; --gruppen_) {
    core::gruppenendeanfuegen();
    neuestempeln(Objektanzahl - 1, false);
    gruppengrenzenvomende(Objektanzahl);
  }
}

std::string satzname(char b) {
  if (b >= 'A' && b <= 'z') return std::string("'") + b + "'";
  return "Nr. " + std::to_string(uint8_t(b));
}

}  // namespace

void fvgausdaten(std::string_view daten, const std::string& ordner) {
  // 1., 2.
  Zeichenzustand zustand;
  const uint8_t masslinienstil = Masslinienstil, keinenullen = Keinenullen, zusatz = Masszusatzflag;
  Masslinienstil = 0;
  Keinenullen = 0;
  Masszusatzflag = 0;
  Ladefehler = 0;
  Allesverwerfen = 0;
  Folgendesverwerfen = 0;
  anzeigebeginnen("  Zeichnung öffnen... ");

  Fvgleser leser(daten, ordner);
  int32_t anfang = Objektanzahl;
  try {
    if (!leser.kopflesen()) {
      Ladefehler = 1;
      fehlermelden(Keinezeichnungtext);
      Allesverwerfen = 1;
    } else {
      // A drawing read into another keeps that one's steps: starting them
      // again would let the new step remove all of its entries.
      if (Zeichnungeinfuegen == 0) {
        Undoschritt = 0;
        Redoschritt = 0;
      }
      undoschrittanlegen();
      anfang = Objektanzahl;  // after the entries the step removed
      leser.speichervorhalten();
      leser.koerperlesen();
      if (leser.offenegruppen() != 0 && Allesverwerfen == 0 && Folgendesverwerfen == 0) {
        fehlermelden("Es sind defekte Gruppen enthalten!\rAnzahl: " + std::to_string(leser.offenegruppen()));
        fehlermelden("Es wird versucht, die Zeichnung zu reparieren!");
        leser.gruppenschliessen();
      }
    }
  } catch (const files::Dateiende&) {
    leser.gruppenschliessen();
    Ladefehler = 1;
    fehlermelden("Die FVG-Datei ist unvollständig: sie endet mitten im Datensatz " +
                 satzname(leser.letzterbuchstabe()) + " (Byte " + std::to_string(leser.position()) +
                 "). " + gelesentext(Objektanzahl - anfang));
    Allesverwerfen = 1;
  } catch (const Vorgaengerfehler& f) {
    leser.gruppenschliessen();
    Ladefehler = 1;
    fehlermelden("Die FVG-Datei kann nicht gelesen werden. " + f.grund);
    Allesverwerfen = 1;
  }
  Punktanzahl = 0;
  Masslinienstil = masslinienstil;
  Keinenullen = keinenullen;
  Masszusatzflag = zusatz;
  core::markierungaufheben();
  anzeigebeenden();
}

void fvgimport() {
  const std::string datei = core::Tinfo.OpenDAZDialog1.FileName;
  files::Dateipuffer puffer;
  if (!puffer.lesen(platform::fromWindowsPath(datei))) {
    Ladefehler = 1;
    fehlermelden("Die Datei " + datei + " kann nicht gelesen werden.");
    Allesverwerfen = 1;
    return;
  }
  const std::string ordner = std::filesystem::path(platform::fromWindowsPath(datei)).parent_path().string();
  fvgausdaten(puffer.daten(), ordner);
}

}  // namespace kv::import
