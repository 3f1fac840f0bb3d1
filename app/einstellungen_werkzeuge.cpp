#include "app/einstellungen_werkzeuge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "app/einstellungen_struktur.h"
#include "app/einstellungen_zeichnung.h"
#include "app/einstellungsdatei.h"
#include "core/global.h"
#include "core/zahlformat.h"

namespace kv::app {

namespace {

constexpr const char* kFreihandwerkzeug = "FreihandLinien";
constexpr const char* kHilfslinienwerkzeug = "Hilfslinien";
constexpr const char* kMehrfach = "Mehrfachlinien";

constexpr double kGroessteWerkzeugzahl = 1e12;

// A list key read over a working copy of the six entries; a value that is
// no number or does not fit the entries gives the key's default list.
template <class R, class T>
void listelesen(const Einstellungen& ini, const char* schluessel, const char* vorgabe, std::array<T, 7>& ziel,
                bool (*leser)(const std::string&, std::span<R>), bool (*passt)(R)) {
  auto versuch = [&](const std::string& text) {
    std::array<R, 6> roh{};
    for (size_t i = 0; i < 6; ++i) roh[i] = static_cast<R>(ziel[i + 1]);
    try {
      leser(text, roh);
    } catch (const core::Konvertierungsfehler&) {
      return false;
    }
    if (!std::all_of(roh.begin(), roh.end(), passt)) return false;
    for (size_t i = 0; i < 6; ++i) ziel[i + 1] = static_cast<T>(roh[i]);
    return true;
  };
  if (!versuch(ini.text(kMehrfach, schluessel, vorgabe))) versuch(vorgabe);
}

bool ganzzahlliste(const std::string& text, std::span<int32_t> werte) { return inilistezulangzahlen(text, werte); }
bool zahlliste(const std::string& text, std::span<double> werte) { return inilistezuzahlen(text, werte); }
bool jedeganzzahl(int32_t) { return true; }
bool byte(int32_t w) { return w >= 0 && w <= 255; }
bool farbwert(int32_t w) { return w >= 0 && w <= 0xFFFFFF; }
bool abstand(double w) { return std::isfinite(w) && std::fabs(w) <= kGroessteWerkzeugzahl; }

}  // namespace

bool freihandoptionenlesen(TFreihandOpt& opt) {
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    opt.Ueberstandrelativ = ini.zahl(kFreihandwerkzeug, "Überstand relativ", 10, -kGroessteWerkzeugzahl, kGroessteWerkzeugzahl);
    opt.Ueberstandabsolut = ini.zahl(kFreihandwerkzeug, "Überstand absolut", 3, -kGroessteWerkzeugzahl, kGroessteWerkzeugzahl);
    opt.Auslenkung = ini.zahl(kFreihandwerkzeug, "Auslenkung", 8, -kGroessteWerkzeugzahl, kGroessteWerkzeugzahl);
    opt.Faktor = ini.zahl(kFreihandwerkzeug, "Faktor", 3, -kGroessteWerkzeugzahl, kGroessteWerkzeugzahl);
    opt.Relativ = ini.schalter(kFreihandwerkzeug, "Relativer Überstand", false);
    opt.Beschleunigt = ini.schalter(kFreihandwerkzeug, "Beschleunigte Bildschirmdarstellung", true);

    core::freihandfelder.CheckBox1 = opt.Beschleunigt;
    core::freihandfelder.ueb_val = opt.Ueberstandrelativ;
    core::freihandfelder.ueb_val2 = opt.Ueberstandabsolut;
    core::freihandfelder.ausl_val = opt.Auslenkung;
    core::freihandfelder.faktor_val = opt.Faktor;
    core::freihandfelder.freihandart_radiogrp = opt.Relativ ? 0 : 1;
  });
}

bool freihandoptionenschreiben(const TFreihandOpt& opt) {
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    ini.schreibezahl(kFreihandwerkzeug, "Überstand relativ", opt.Ueberstandrelativ);
    ini.schreibezahl(kFreihandwerkzeug, "Überstand absolut", opt.Ueberstandabsolut);
    ini.schreibezahl(kFreihandwerkzeug, "Auslenkung", opt.Auslenkung);
    ini.schreibezahl(kFreihandwerkzeug, "Faktor", opt.Faktor);
    ini.schreibeschalter(kFreihandwerkzeug, "Relativer Überstand", opt.Relativ);
    ini.schreibeschalter(kFreihandwerkzeug, "Beschleunigte Bildschirmdarstellung", opt.Beschleunigt);
  });
}

bool hilfslinienoptionenlesen(THilfslinienOpt& opt) {
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    // The kind is kept as a 16-bit number in the global state.
    opt.Art = ini.ganzzahl(kHilfslinienwerkzeug, "Art", 5, std::numeric_limits<int16_t>::min(),
                           std::numeric_limits<int16_t>::max());
    opt.verschiebbar = ini.schalter(kHilfslinienwerkzeug, "verschiebbar", true);
    opt.Farbe = ini.farbe(kHilfslinienwerkzeug, "Farbe", 0);
    // Within the ranges of the panel's division and angle fields.
    opt.Teilung = ini.feldzahl(kHilfslinienwerkzeug, "Teilung", 50.0, 0, 100);
    opt.Winkel = ini.feldzahl(kHilfslinienwerkzeug, "Winkel", 45.0, -360, 360);
  });
}

bool hilfslinienoptionenschreiben(const THilfslinienOpt& opt) {
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    ini.schreibeganzzahl(kHilfslinienwerkzeug, "Art", opt.Art);
    ini.schreibeschalter(kHilfslinienwerkzeug, "verschiebbar", opt.verschiebbar);
    ini.schreibefarbe(kHilfslinienwerkzeug, "Farbe", opt.Farbe);
    ini.schreibezahl(kHilfslinienwerkzeug, "Teilung", opt.Teilung);
    ini.schreibezahl(kHilfslinienwerkzeug, "Winkel", opt.Winkel);
    ini.schreibezahl(kHilfslinienwerkzeug, "Abstand", konstruktionsfelder.FSpinEdit3);
    ini.schreibezahl(kHilfslinienwerkzeug, "PAbstand", konstruktionsfelder.FSpinEdit5);
    ini.schreibezahl(kHilfslinienwerkzeug, "kwinkel", konstruktionsfelder.FSpinEdit6);
    ini.schreibezahl(kHilfslinienwerkzeug, "kteiler", konstruktionsfelder.FSpinEdit7);
  });
}

bool mehrfachlinienlesen() {
  using namespace kv::global;
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    // Flags: an entry "1" is true, any other integer false.
    listelesen(ini, "darstellen", "1;1;1;1;1;1;", Mehrfachlinienzeigen, ganzzahlliste, jedeganzzahl);
    for (size_t i = 1; i <= 6; ++i) Mehrfachlinienzeigen[i] = Mehrfachlinienzeigen[i] == 1 ? 1 : 0;
    // "150,200" is one number, 150.2, whatever the decimal separator.
    listelesen(ini, "Abstand", "0;50;100;150,200;250;300;", Mehrfachlinienabstand, zahlliste, abstand);
    listelesen(ini, "Stift", "1;1;1;1;1;1;", Mehrfachlinienstift, ganzzahlliste, byte);
    listelesen(ini, "Stil", "1;1;2;3;4;5;", Mehrfachlinienstil, ganzzahlliste, byte);
    listelesen(ini, "Farbe", "0;0;0;0;0;0;", Mehrfachlinienfarbe, ganzzahlliste, farbwert);
    // The line tool's copy: the drawn line at 0, its parallels at 1..5.
    for (size_t i = 0; i < 6; ++i) {
      Mehrfachdarstellen[i] = Mehrfachlinienzeigen[i + 1];
      Mehrfachabstand[i] = Mehrfachlinienabstand[i + 1];
      Mehrfachstift[i] = Mehrfachlinienstift[i + 1];
      Mehrfachstil[i] = Mehrfachlinienstil[i + 1];
      Mehrfachfarbe[i] = Mehrfachlinienfarbe[i + 1];
    }
  });
}

}  // namespace kv::app
