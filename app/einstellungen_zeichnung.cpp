/*
 * Moves the drawing area's settings between the settings file and the program, with a reader and a
 * writer for each group. A reader hands einstellungsgruppelesen a lambda that asks for each key
 * with a default and, for numbers, a range; the writer stores through einstellungsgruppeschreiben.
 * Values land in the caller's record, in the shared control structs of the header or straight in
 * the variables of kv::global, so some readers change more than their parameters. Reading the
 * project options also switches the printer by way of druckerwaehlen. A key renamed in one half of
 * a pair must be renamed in the other.
 */
#include "app/einstellungen_zeichnung.h"

#include <limits>

#include "app/einstellungen_struktur.h"
#include "core/global.h"

namespace kv::app {

namespace {

// Reader and writer of a group share these section names. Changing one cuts the program off from
// what users have stored: the old section is no longer asked for and the defaults apply.
constexpr const char* kProjekt = "Projektoptionen";
constexpr const char* kHilfen = "Zeichenhilfen";
constexpr const char* kWerkzeug = "Werkzeugeinstellungen";
constexpr const char* kDarstellung = "Darstellung";
constexpr const char* kGrauabschnitt = "Graueinstellungen";
constexpr const char* kHilfslinienabstaende = "Hilfslinien";
constexpr const char* kEbene = "Ebene aktivieren";

// Lengths and spacings: a grid spacing or an angle step of 0 or less would
// leave the grid and the angle snapping without steps.
constexpr double kKleinste = 1e-9;
// Also the upper end for factor and scale in projektoptionenlesen, whose lower end is 0 and not
// kKleinste.
constexpr double kGroessteRasterzahl = 1e12;
constexpr double kUnbegrenzt = std::numeric_limits<double>::max();
// The fillet radius and chamfer length fields take 0.01 to 1000 millimetres
// (times unit factor and scale).
constexpr double kKleinsteRundung = 0.01;
constexpr double kGroessteRundung = 1000;

// The option records hold switches as uint8_t, so the answer is brought to exactly 1 or 0.
uint8_t schalter(const Einstellungen& ini, const char* abschnitt, const char* schluessel, bool vorgabe) {
  return ini.schalter(abschnitt, schluessel, vorgabe) ? 1 : 0;
}

}  // namespace

// Notes the current printer, looks the name up and selects by index. Nothing the three callbacks
// throw leaves this function, so projektoptionenlesen goes on with its remaining keys even when
// the printer cannot be set.
void druckerwaehlen(const std::string& name) {
  // Calling an empty std::function throws std::bad_function_call, so all three must be installed.
  // Without `aktuell` there would be no printer to go back to.
  if (!druckerwahl.aktuell || !druckerwahl.namen || !druckerwahl.waehlen) return;
  // -1 means the current printer is not known: if `aktuell` itself throws, the handler has nothing
  // to restore.
  int vorher = -1;
  try {
    vorher = druckerwahl.aktuell();
    if (name.empty()) return;
    const auto namen = druckerwahl.namen();
    // The first match wins: with the names A, B, B the name B selects index 1. Running off the end
    // selects nothing.
    for (size_t i = 0; i < namen.size(); ++i)
      if (namen[i] == name) {
        druckerwahl.waehlen(static_cast<int>(i));
        return;
      }
  } catch (...) {
    // The choice may have failed halfway, so the earlier printer is chosen again. That call can
    // throw too, and a second failure is dropped.
    try {
      if (vorher >= 0) druckerwahl.waehlen(vorher);
    } catch (...) {
    }
  }
}

bool projektoptionenlesen(TProjektopt& opt) {
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    // 0 to 32767 is the non-negative half of int16_t, so a number in this range survives the cast;
    // wider bounds would need a wider field.
    opt.Blattbreite = static_cast<int16_t>(ini.ganzzahl(kProjekt, "varBlattformatBreite:", 390, 0, 32767));
    opt.Blatthoehe = static_cast<int16_t>(ini.ganzzahl(kProjekt, "varBlattformatHöhe:", 270, 0, 32767));
    // Read before the unit code, because the fallback below may overwrite it.
    opt.Einheitenname = ini.text(kProjekt, "Einheitenname", "m");
    // A stored code that names no unit (malformed ones too) gives metres.
    const int32_t einheit = ini.ganzzahl(kProjekt, "Einheit", 0, 1, 8);
    if (einheit != 0) {
      opt.Einheit = static_cast<uint8_t>(einheit);
    } else {
      opt.Einheit = 3;
      // Tells the two cases behind 0 apart. With a stored 9 the name may belong to some other
      // unit, so it becomes "m" to match code 3; with no key at all the name read above stays.
      if (ini.datei().ValueExists(kProjekt, "Einheit")) opt.Einheitenname = std::string(1, 'm');
    }
    // The default suits metres: at 0.001 units per millimetre, 2500 mm shows as 2.5.
    opt.Faktor = ini.zahl(kProjekt, "Faktor", 0.001, 0, kGroessteRasterzahl);
    opt.Massstab = ini.zahl(kProjekt, "Maßstab", 100, 0, kGroessteRasterzahl);

    druckerwaehlen(ini.text("Druckereinstellungen", "Aktiver Drucker)", ""));

    // From here on the values go to the main window's controls, not to the record, and appear once
    // einstellungenzeigen runs.
    zeichnungfelder.CheckBox11 = ini.schalter(kProjekt, "Blatt fix", false);
    zeichnungfelder.SpeedButton62 = ini.schalter(kProjekt, "Flächen in Hintergrund", false);
    zeichnungfelder.SpeedButton72 = ini.schalter(kProjekt, "Verläufe in Hintergrund", false);
    zeichnungfelder.RadioGroup3 = ini.ganzzahl(kProjekt, "Vieleck Definition", 0, 0, 2);
    zeichnungfelder.RadioGroup4 = ini.ganzzahl(kProjekt, "Gefülltes Vieleck Definition", 0, 0, 2);
  });
}

// The printer name and the five controls that projektoptionenlesen also reads are not written
// here.
bool projektoptionenschreiben(const TProjektopt& opt) {
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    // The colon belongs to the key. Colons and umlauts must be the same here as in the reader, or
    // the value is not found again.
    ini.schreibeganzzahl(kProjekt, "varBlattformatBreite:", opt.Blattbreite);
    ini.schreibeganzzahl(kProjekt, "varBlattformatHöhe:", opt.Blatthoehe);
    ini.schreibetext(kProjekt, "Einheitenname", opt.Einheitenname);
    ini.schreibeganzzahl(kProjekt, "Einheit", opt.Einheit);
    ini.schreibezahl(kProjekt, "Faktor", opt.Faktor);
    ini.schreibezahl(kProjekt, "Maßstab", opt.Massstab);
  });
}

// Each key has its own default, so a file with only some of them still gives a complete record. No
// variable of the program changes here; zeichenhilfenladen copies the record on.
bool zeichenhilfenlesen(TZeichenhilfenOpt& opt) {
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    opt.Koordinaten = static_cast<uint8_t>(ini.ganzzahl(kHilfen, "Koordinaten in", 1, 0, 2));
    opt.Groessenangaben = schalter(ini, kHilfen, "Größenangaben", true);
    opt.Fadenkreuz = schalter(ini, kHilfen, "Fadenkreuz", true);
    opt.Refpoint = schalter(ini, kHilfen, "Refpoint", true);
    opt.Nullpunkt = schalter(ini, kHilfen, "Nullpunkt sichtbar", true);
    opt.Blattrand = schalter(ini, kHilfen, "Blattrand", true);
    opt.Heftrandlinks = schalter(ini, kHilfen, "Heftrandlinks", false);
    opt.Layoutmodus = schalter(ini, kHilfen, "Layoutmodus", true);
    // This key is the x spacing, and y does not fall back on it: a file with "Rasterabstand" 25
    // and no "YRasterabstand" gives a grid of 25 by 10.
    opt.Rasterabstandx = ini.zahl(kHilfen, "Rasterabstand", 10, kKleinste, kGroessteRasterzahl);
    opt.Rasterabstandy = ini.zahl(kHilfen, "YRasterabstand", 10, kKleinste, kGroessteRasterzahl);
    opt.Rasterwinkel = ini.zahl(kHilfen, "Rasterwinkel", 0, -360, 360);
    opt.Rastermassstabsabhaengig = schalter(ini, kHilfen, "RasterMasstabsabhaengig", false);
    opt.Winkelraster = schalter(ini, kHilfen, "WinkelRaster", false);
    opt.Schrittweite = ini.zahl(kHilfen, "Schrittweite", 15, kKleinste, 360);
    opt.Immerbenutzen = schalter(ini, kHilfen, "ImmerBenutzen", false);
    opt.Orthogonal = schalter(ini, kHilfen, "Orthogonal", false);
    opt.Laengenraster = schalter(ini, kHilfen, "LaengenRaster", false);
    opt.Fangaktiv = schalter(ini, kHilfen, "Fangaktiv", true);
    // 0 to 255 is what the uint8_t can hold; zeichenhilfenladen narrows the value to 1 to 20.
    opt.Fangradius = static_cast<uint8_t>(ini.ganzzahl(kHilfen, "Fangradius", 5, 0, 255));
    opt.Fangenafap = schalter(ini, kHilfen, "Fangen_afap", true);
    opt.Fangensfap = schalter(ini, kHilfen, "Fangen_sfap", true);
    opt.Fangensfsp = schalter(ini, kHilfen, "Fangen_sfsp", true);
    opt.a1 = schalter(ini, kHilfen, "a1", true);
    opt.a2 = schalter(ini, kHilfen, "a2", true);
    opt.a3 = schalter(ini, kHilfen, "a3", false);
    opt.a4 = schalter(ini, kHilfen, "a4", true);
    opt.a5 = schalter(ini, kHilfen, "a5", false);
    opt.a6 = schalter(ini, kHilfen, "a6", false);
    opt.Editiertevermassung = schalter(ini, kHilfen, "EditierteVermassung", true);
    opt.Gruppen = schalter(ini, kHilfen, "Gruppen", true);
    opt.Projektdaten = schalter(ini, kHilfen, "Projektdaten", false);
    opt.Primaerfarbe = ini.farbe(kHilfen, "Primärfarbe", 0);
    opt.Sekundaerfarbe = ini.farbe(kHilfen, "Sekundärfarbe", 16581375);
  });
}

// The keys follow zeichenhilfenlesen letter by letter, spellings such as "RasterMasstabsabhaengig"
// included. No bounds are passed on writing; they act at the next read.
bool zeichenhilfenschreiben(const TZeichenhilfenOpt& opt) {
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    ini.schreibeganzzahl(kHilfen, "Koordinaten in", opt.Koordinaten);
    ini.schreibeschalter(kHilfen, "Größenangaben", opt.Groessenangaben);
    ini.schreibeschalter(kHilfen, "Fadenkreuz", opt.Fadenkreuz);
    ini.schreibeschalter(kHilfen, "Refpoint", opt.Refpoint);
    ini.schreibeschalter(kHilfen, "Nullpunkt sichtbar", opt.Nullpunkt);
    ini.schreibeschalter(kHilfen, "Blattrand", opt.Blattrand);
    ini.schreibeschalter(kHilfen, "Heftrandlinks", opt.Heftrandlinks);
    ini.schreibeschalter(kHilfen, "Layoutmodus", opt.Layoutmodus);
    ini.schreibezahl(kHilfen, "Rasterabstand", opt.Rasterabstandx);
    ini.schreibezahl(kHilfen, "YRasterabstand", opt.Rasterabstandy);
    ini.schreibezahl(kHilfen, "Rasterwinkel", opt.Rasterwinkel);
    ini.schreibeschalter(kHilfen, "RasterMasstabsabhaengig", opt.Rastermassstabsabhaengig);
    ini.schreibeschalter(kHilfen, "WinkelRaster", opt.Winkelraster);
    ini.schreibezahl(kHilfen, "Schrittweite", opt.Schrittweite);
    ini.schreibeschalter(kHilfen, "ImmerBenutzen", opt.Immerbenutzen);
    ini.schreibeschalter(kHilfen, "Orthogonal", opt.Orthogonal);
    ini.schreibeschalter(kHilfen, "LaengenRaster", opt.Laengenraster);
    ini.schreibeschalter(kHilfen, "Fangaktiv", opt.Fangaktiv);
    ini.schreibeganzzahl(kHilfen, "Fangradius", opt.Fangradius);
    ini.schreibeschalter(kHilfen, "Fangen_afap", opt.Fangenafap);
    ini.schreibeschalter(kHilfen, "Fangen_sfap", opt.Fangensfap);
    ini.schreibeschalter(kHilfen, "Fangen_sfsp", opt.Fangensfsp);
    ini.schreibeschalter(kHilfen, "a1", opt.a1);
    ini.schreibeschalter(kHilfen, "a2", opt.a2);
    ini.schreibeschalter(kHilfen, "a3", opt.a3);
    ini.schreibeschalter(kHilfen, "a4", opt.a4);
    ini.schreibeschalter(kHilfen, "a5", opt.a5);
    ini.schreibeschalter(kHilfen, "a6", opt.a6);
    ini.schreibeschalter(kHilfen, "EditierteVermassung", opt.Editiertevermassung);
    ini.schreibeschalter(kHilfen, "Gruppen", opt.Gruppen);
    ini.schreibeschalter(kHilfen, "Projektdaten", opt.Projektdaten);
    // Changing the colours in the record alone has no effect on the file; both variables must be
    // current before this runs.
    ini.schreibefarbe(kHilfen, "Primärfarbe", global::Zeichenfarbe);
    ini.schreibefarbe(kHilfen, "Sekundärfarbe", global::Zweitfarbe);
  });
}

bool werkzeugoptionenlesen(TWerkzeugOpt& opt) {
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    // millimetres within the bounds of the fillet and chamfer fields
    opt.Abrundungsradius = ini.feldzahl(kWerkzeug, "Abrundungsradius:", 5, kKleinsteRundung, kGroessteRundung);
    opt.Fasenlaenge = ini.feldzahl(kWerkzeug, "Fasenlänge:", 5, kKleinsteRundung, kGroessteRundung);
    opt.Blinkmodus = schalter(ini, kWerkzeug, "Blinkmodus", false);
    opt.Farbe = ini.farbe(kWerkzeug, "Farbe", 65280);
    opt.Nuraktive = schalter(ini, kWerkzeug, "Nuraktive", false);
    // Lives in zeichnungfelder, so a copy of `opt` does not carry it.
    zeichnungfelder.CheckBox15 = ini.schalter(kWerkzeug, "Übernehmen", false);
  });
}

// CheckBox15 has to match the main window before this call; einstellungenuebernehmen brings it up
// to date.
bool werkzeugoptionenschreiben(const TWerkzeugOpt& opt) {
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    ini.schreibezahl(kWerkzeug, "Abrundungsradius:", opt.Abrundungsradius);
    ini.schreibezahl(kWerkzeug, "Fasenlänge:", opt.Fasenlaenge);
    ini.schreibeschalter(kWerkzeug, "Blinkmodus", opt.Blinkmodus);
    ini.schreibefarbe(kWerkzeug, "Farbe", opt.Farbe);
    ini.schreibeschalter(kWerkzeug, "Nuraktive", opt.Nuraktive);
    ini.schreibeschalter(kWerkzeug, "Übernehmen", zeichnungfelder.CheckBox15);
  });
}

// There is no record in between: each value goes straight into its variable, so there is no old
// state left to compare with or return to.
bool darstellunglesen() {
  using namespace kv::global;
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    Fadenkreuzfarbmodus = static_cast<uint8_t>(ini.ganzzahl(kDarstellung, "Fadenkreuz", 0, 0, 3));
    Klickpunktfarbmodus = static_cast<uint8_t>(ini.ganzzahl(kDarstellung, "Referenzpunkt", 0, 0, 3));
    Zeichenfarbmodus = static_cast<uint8_t>(ini.ganzzahl(kDarstellung, "Objekte", 2, 0, 3));
    Markierfarbmodus = static_cast<uint8_t>(ini.ganzzahl(kDarstellung, "Markierung", 3, 0, 3));
    Optimierterbildaufbau = schalter(ini, kDarstellung, "optimiert", false);
  });
}

bool darstellungschreiben() {
  using namespace kv::global;
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    ini.schreibeganzzahl(kDarstellung, "Fadenkreuz", Fadenkreuzfarbmodus);
    ini.schreibeganzzahl(kDarstellung, "Referenzpunkt", Klickpunktfarbmodus);
    ini.schreibeganzzahl(kDarstellung, "Objekte", Zeichenfarbmodus);
    ini.schreibeganzzahl(kDarstellung, "Markierung", Markierfarbmodus);
    ini.schreibeschalter(kDarstellung, "optimiert", Optimierterbildaufbau != 0);
  });
}

// Covers two sections in one read. hilfslinienladen sets FSpinEdit6 and FSpinEdit7 to 45 and 50,
// so the stored angle and division last only if this runs after einstellungenladen.
bool graueinstellungenlesen(uint8_t& planteile, uint8_t& folien, uint8_t& planteildruck, uint8_t& foliedruck) {
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    planteile = schalter(ini, kGrauabschnitt, "Planteile", false);
    folien = schalter(ini, kGrauabschnitt, "Folien", false);
    planteildruck = schalter(ini, kGrauabschnitt, "grauplanteildruck", false);
    foliedruck = schalter(ini, kGrauabschnitt, "graufoliedruck", false);
    // Both distances may be negative; no finite value lies outside these bounds.
    konstruktionsfelder.FSpinEdit3 = ini.zahl(kHilfslinienabstaende, "Abstand", 1.0, -kUnbegrenzt, kUnbegrenzt);
    konstruktionsfelder.FSpinEdit5 = ini.zahl(kHilfslinienabstaende, "PAbstand", 1.0, -kUnbegrenzt, kUnbegrenzt);
    // the ranges of the construction panel's angle and division fields
    konstruktionsfelder.FSpinEdit6 = ini.feldzahl(kHilfslinienabstaende, "kwinkel", 45, -360, 360);
    konstruktionsfelder.FSpinEdit7 = ini.feldzahl(kHilfslinienabstaende, "kteiler", 50, 0, 100);
  });
}

bool graueinstellungenschreiben(uint8_t planteile, uint8_t folien, uint8_t planteildruck, uint8_t foliedruck) {
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    ini.schreibeschalter(kGrauabschnitt, "Planteile", planteile != 0);
    ini.schreibeschalter(kGrauabschnitt, "Folien", folien != 0);
    ini.schreibeschalter(kGrauabschnitt, "grauplanteildruck", planteildruck != 0);
    ini.schreibeschalter(kGrauabschnitt, "graufoliedruck", foliedruck != 0);
  });
}

// TPlanteilaktivieren is a shared variable in spite of its T, so reading changes the dialog's
// choices directly.
bool ebeneaktivierenlesen() {
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    TPlanteilaktivieren.Objekttransfer = ini.ganzzahl(kEbene, "Objekttransfer", 0, 0, 2);
    TPlanteilaktivieren.Skalieren = ini.schalter(kEbene, "anpassen", true);
    TPlanteilaktivieren.Duplizieren = ini.schalter(kEbene, "kopieren", true);
  });
}

// Keys and members differ in name: "anpassen" holds Skalieren and "kopieren" holds Duplizieren.
// Both halves must keep that pairing.
bool ebeneaktivierenschreiben() {
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    ini.schreibeganzzahl(kEbene, "Objekttransfer", TPlanteilaktivieren.Objekttransfer);
    ini.schreibeschalter(kEbene, "anpassen", TPlanteilaktivieren.Skalieren);
    ini.schreibeschalter(kEbene, "kopieren", TPlanteilaktivieren.Duplizieren);
  });
}

}  // namespace kv::app
