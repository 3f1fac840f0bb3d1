/*
 * Reads and writes the settings groups for folders, the file list, saving, printing, the
 * clipboard, picture export, the import unit and the undo depth. A function passes a lambda to the
 * group reader or writer and returns its success. Besides the arguments, some values go through
 * global variables and dateifelder, such as the macro path, the autostart macro and the import
 * filter. The import filter crosses between groups: standardpfadeschreiben stores it and
 * importeinheitlesen fetches it. For saving and the undo depth there is just a writer here.
 */
#include "app/einstellungen_ordner.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "app/einstellungen_struktur.h"
#include "core/global.h"

namespace kv::app {

namespace {

constexpr const char* kPfade = "Standardpfade";
constexpr const char* kDateien = "Dateien";
constexpr const char* kSpeichern = "Speichern";
constexpr const char* kDrucken = "Drucken";
constexpr const char* kBild = "BitmapSpeichern";
// This sentence is a section name, shared by the import unit and the import filter. It has to stay
// as it is, since changing a character would cut off the values already stored under it.
constexpr const char* kImport = "Skalierungs-Maßstab oder Blattformat einstellen";

// The process's working folder; empty when it cannot be asked.
std::string aktuellerordner() {
  // This overload reports a failure through `ec` instead of throwing, so a working folder that was
  // deleted does not break off the reading of the paths.
  std::error_code ec;
  const auto p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

}  // namespace

// The parameters run from import through the numbered folders 5 down to 1, and they share one
// type, so swapped arguments compile without a word. `symbole` and `texturen` are also inputs:
// they must hold their defaults on entry.
bool standardpfadelesen(std::string& zeichnungen, std::string& import, std::string& textur5, std::string& textur4,
                        std::string& textur3, std::string& textur2, std::string& textur1, std::string& texturen,
                        std::string& symbol5, std::string& symbol4, std::string& symbol3, std::string& symbol2,
                        std::string& symbol1, std::string& symbole, std::string& bitmaps) {
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    const std::string ordner = aktuellerordner();
    // The default for drawings ends in a slash, the ones for import and pictures do not: with
    // "/daten" as working folder they are "/daten/Zeichnungen/" and "/daten".
    zeichnungen = ini.text(kPfade, "Standard_Zeichnung", ordner + "/Zeichnungen/");
    import = ini.text(kPfade, "Standard_Import", ordner);
    bitmaps = ini.text(kPfade, "Standard_Bitmaps", ordner);
    // The caller's own value is the default, so a missing key leaves it unchanged. The numbered
    // libraries below become empty in that case.
    symbole = ini.text(kPfade, "Standard_Symbole", symbole);
    symbol1 = ini.text(kPfade, "Bibliothek_1", "");
    symbol2 = ini.text(kPfade, "Bibliothek_2", "");
    symbol3 = ini.text(kPfade, "Bibliothek_3", "");
    symbol4 = ini.text(kPfade, "Bibliothek_4", "");
    symbol5 = ini.text(kPfade, "Bibliothek_5", "");
    texturen = ini.text(kPfade, "Texturen", texturen);
    textur1 = ini.text(kPfade, "Texturen_1", "");
    textur2 = ini.text(kPfade, "Texturen_2", "");
    textur3 = ini.text(kPfade, "Texturen_3", "");
    textur4 = ini.text(kPfade, "Texturen_4", "");
    textur5 = ini.text(kPfade, "Texturen_5", "");
    global::Makropfad = ini.text(kPfade, "PSQ", "");
    global::Autostartmakro = ini.text(kPfade, "Autostart", "");
    // True exactly when an autostart macro is set, so it has to be worked out after the macro has
    // been read.
    dateifelder.Autostartmakroentfernen1 = !global::Autostartmakro.empty();
  });
}

// Takes the folders in the same order as standardpfadelesen. The macro path and the autostart
// macro are not arguments; they are taken from the globals at the time of writing.
bool standardpfadeschreiben(std::string zeichnungen, std::string import, std::string textur5, std::string textur4,
                            std::string textur3, std::string textur2, std::string textur1, std::string texturen,
                            std::string symbol5, std::string symbol4, std::string symbol3, std::string symbol2,
                            std::string symbol1, std::string symbole, std::string bitmaps) {
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    ini.schreibetext(kPfade, "Standard_Zeichnung", zeichnungen);
    ini.schreibetext(kPfade, "Standard_Import", import);
    ini.schreibetext(kPfade, "Standard_Bitmaps", bitmaps);
    ini.schreibetext(kPfade, "Standard_Symbole", symbole);
    ini.schreibetext(kPfade, "Bibliothek_1", symbol1);
    ini.schreibetext(kPfade, "Bibliothek_2", symbol2);
    ini.schreibetext(kPfade, "Bibliothek_3", symbol3);
    ini.schreibetext(kPfade, "Bibliothek_4", symbol4);
    ini.schreibetext(kPfade, "Bibliothek_5", symbol5);
    ini.schreibetext(kPfade, "Texturen", texturen);
    ini.schreibetext(kPfade, "Texturen_1", textur1);
    ini.schreibetext(kPfade, "Texturen_2", textur2);
    ini.schreibetext(kPfade, "Texturen_3", textur3);
    ini.schreibetext(kPfade, "Texturen_4", textur4);
    ini.schreibetext(kPfade, "Texturen_5", textur5);
    ini.schreibetext(kPfade, "PSQ", global::Makropfad);
    ini.schreibetext(kPfade, "Autostart", global::Autostartmakro);
    // Goes to the import section, not to the paths. importeinheitschreiben leaves this key out, so
    // a changed filter is stored by this call.
    ini.schreibeganzzahl(kImport, "Importfilter", dateifelder.Importfilter);
  });
}

bool dateilistelesen(std::span<std::string> liste, int anzahl) {
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    const int bis = std::min<int>(anzahl, static_cast<int>(liste.size()));
    // An entry without a key becomes empty, which clears an old name from the caller's list. With
    // `anzahl` 10 and room for 4, Datei0 to Datei3 are read.
    for (int i = 0; i < bis; ++i) liste[size_t(i)] = ini.text(kDateien, "Datei" + std::to_string(i), "");
  });
}

bool dateilisteschreiben(std::span<const std::string> liste, int anzahl) {
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    const int bis = std::min<int>(anzahl, static_cast<int>(liste.size()));
    // Empty entries are written as well. Skipping them would leave older names under the higher
    // numbers when the list gets shorter, and the next reading would bring them back.
    for (int i = 0; i < bis; ++i) ini.schreibetext(kDateien, "Datei" + std::to_string(i), liste[size_t(i)]);
  });
}

bool speicheroptionenschreiben(const TSpeicherOptionen& o) {
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    ini.schreibeschalter(kSpeichern, "Automatisch speichern", o.Automatischspeichern);
    ini.schreibeganzzahl(kSpeichern, "Alle", o.Alle);
    ini.schreibeschalter(kSpeichern, "Sicherheitskopie anlegen", o.Sicherheitskopie);
    ini.schreibeschalter(kSpeichern, "Autosave loeschen", o.Autosaveloeschen);
    // This value and the spline mode below are stored as texts, not as numbers.
    ini.schreibetext(kSpeichern, "bei Programmende", o.Programmende);
    ini.schreibetext(kSpeichern, "DXFSplinemodus", o.DXFSplinemodus);
    ini.schreibeschalter(kSpeichern, "DXFSchraffur", o.DXFSchraffur);
    ini.schreibeschalter(kSpeichern, "DXFHilfslinien", o.DXFHilfslinien);
    ini.schreibeschalter(kSpeichern, "DXFunsichtbar", o.DXFunsichtbar);
    ini.schreibeschalter(kSpeichern, "Autosaveverzeichnis", o.Autosaveverzeichnis);
    ini.schreibetext(kSpeichern, "Autosavepfad", o.Autosavepfad);
    ini.schreibeschalter(kSpeichern, "Bogen360", o.Bogen360);
  });
}

bool druckoptionenlesen() {
  using namespace kv::global;
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    // Once shown, the item stays until the next start.
    if (ini.schalter("DAZ-Export", "aktiv", false)) dateifelder.Daz1 = true;
    // Print method: "Automatisch auswählen", "Rastern im Druckertreiber",
    // "Rastern in Kartevo".
    Druckmethode = static_cast<uint8_t>(ini.ganzzahl(kDrucken, "Funktion", 0, 0, 2));
    // Segment size 0..2; anything else (also 256, which as a byte would be 0) gives 1.
    Segmentgroesse = static_cast<uint8_t>(ini.ganzzahl(kDrucken, "Segmente", 1, 0, 2));
    // Not settings: both are set back to 0 whenever the print options are read, so a value given
    // to them earlier does not survive this call.
    Stretchdruck0 = 0;
    Stretchdruck1 = 0;
    // The one switch of this group that is on when nothing is stored.
    Texturgrenze = ini.schalter(kDrucken, "Texturgrenze", true) ? 1 : 0;
    KeineHilfslinien = ini.schalter(kDrucken, "Keine Hilfslinien", false) ? 1 : 0;
    PDFoptimieren = ini.schalter(kDrucken, "PDFoptimieren", false) ? 1 : 0;
  });
}

bool zwischenablageoptionlesen() {
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    // 0 own format, 1 metafile, 2 bitmap.
    global::Zwischenablageformat = static_cast<uint8_t>(ini.ganzzahl("Clipboard", "Clipboardexport", 0, 0, 2));
  });
}

bool zwischenablageoptionschreiben() {
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    ini.schreibeganzzahl("Clipboard", "Clipboardexport", global::Zwischenablageformat);
  });
}

bool bildoptionenlesen(core::TBildSpeichernOpt& opt) {
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    // The dialog's size fields end at 4800.
    opt.Breite = ini.ganzzahl(kBild, "Breite", 640, 0, 4800);
    opt.Hoehe = ini.ganzzahl(kBild, "Hoehe", 480, 0, 4800);
    // Local helper bound to the picture section; the range 0..255 fits the cast, which would
    // otherwise wrap larger numbers.
    auto byte = [&](const char* schluessel, uint8_t vorgabe) {
      return static_cast<uint8_t>(ini.ganzzahl(kBild, schluessel, vorgabe, 0, 255));
    };
    opt.Aufloesung = byte("Aufloesung", 4);
    opt.Format = byte("Format", 0);
    opt.Farben = byte("Farben", 0);
    opt.Qualitaet = byte("Qualitaet", 0);
    opt.AlsBlatt = ini.schalter(kBild, "AlsBlatt", false);
    opt.DPI = byte("DPI", 0);
  });
}

// The sizes are written without a limit; the range up to 4800 applies when bildoptionenlesen
// fetches them.
bool bildoptionenschreiben(const core::TBildSpeichernOpt& opt) {
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    ini.schreibeganzzahl(kBild, "Breite", opt.Breite);
    ini.schreibeganzzahl(kBild, "Hoehe", opt.Hoehe);
    ini.schreibeganzzahl(kBild, "Aufloesung", opt.Aufloesung);
    ini.schreibeganzzahl(kBild, "Format", opt.Format);
    ini.schreibeganzzahl(kBild, "Farben", opt.Farben);
    ini.schreibeganzzahl(kBild, "Qualitaet", opt.Qualitaet);
    ini.schreibeschalter(kBild, "AlsBlatt", opt.AlsBlatt);
    ini.schreibeganzzahl(kBild, "DPI", opt.DPI);
  });
}

bool importeinheitlesen(TImportEinheitOpt& opt) {
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    // A factor that is no number (or no usable factor) gives index 0 and
    // factor 1000 together.
    constexpr double kFehlt = -1;
    // The default -1 lies outside the permitted range, which starts at the smallest positive
    // normal double and so excludes 0 and negative factors. No usable stored factor can be
    // mistaken for it.
    const double faktor =
        ini.zahl(kImport, "Import-EinheitFaktor", kFehlt, std::numeric_limits<double>::min(), 1e12);
    // The exact comparison works because -1 is handed through as it is and not calculated. A
    // stored factor 10 with index 2 is taken over as 2 and 10.
    if (faktor != kFehlt) {
      opt.Index = ini.ganzzahl(kImport, "Import-EinheitIndex", 0, 0, std::numeric_limits<int32_t>::max());
      opt.Faktor = faktor;
    } else if (!ini.datei().ValueExists(kImport, "Import-EinheitFaktor")) {
      // The factor key does not exist at all, so the index is still believed: index 3 without a
      // factor gives 3 and 1000.
      opt.Index = ini.ganzzahl(kImport, "Import-EinheitIndex", 0, 0, std::numeric_limits<int32_t>::max());
      opt.Faktor = 1000;
    } else {
      // The key exists but its content is unusable, so the index stored beside it is dropped too:
      // index 3 with factor "abc" gives 0 and 1000.
      opt.Index = 0;
      opt.Faktor = 1000;
    }
    // Read in all three cases, independent of the factor.
    dateifelder.Importfilter = ini.ganzzahl(kImport, "Importfilter", 1, 0, std::numeric_limits<int32_t>::max());
  });
}

// Index and factor are written together, so that the next reading finds a pair and does not fall
// back to 1000.
bool importeinheitschreiben(const TImportEinheitOpt& opt) {
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    ini.schreibeganzzahl(kImport, "Import-EinheitIndex", opt.Index);
    ini.schreibezahl(kImport, "Import-EinheitFaktor", opt.Faktor);
  });
}

// The type limits the depth to 127. The reference is read when the lambda runs, within this call.
bool undoschritteschreiben(const int8_t& undotiefe) {
  return einstellungsgruppeschreiben(
      [&](Einstellungen& ini) { ini.schreibeganzzahl("Undoschritte", "Anzahl", undotiefe); });
}

}  // namespace kv::app
