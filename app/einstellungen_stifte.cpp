#include "app/einstellungen_stifte.h"

#include <algorithm>
#include <array>

#include "app/einstellungen_struktur.h"
#include "core/dienste.h"
#include "core/global.h"

namespace kv::app {

namespace {

constexpr const char* kStiftbreiten = "Stiftbreiten";
constexpr const char* kStifte = "Stifte";

// Pens 1..8 of the standard series.
constexpr std::array<double, 9> kNormbreiten{0, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
// Orange, black, yellow, red, blue, magenta, cyan, green; pen 0 grey.
constexpr std::array<int32_t, 9> kNormfarben{8421504, 33023, 0, 65535, 255, 16711680, 16711935, 16776960, 65280};
constexpr int32_t kGrau = 8421504;

// Pen widths in millimetres that make sense at all.
constexpr double kBreiteMax = 1000;
// Pen numbers of the pen table that have a colour.
constexpr int32_t kStiftMax = 24;
// Line style codes; a negative code is a filled shape outlined in the positive one.
constexpr int32_t kStilMin = -124;
constexpr int32_t kStilMax = 124;

int8_t stift(const Einstellungen& ini, const char* schluessel, int8_t vorgabe) {
  return static_cast<int8_t>(ini.ganzzahl(kStifte, schluessel, vorgabe, 0, kStiftMax));
}

int16_t stil(const Einstellungen& ini, const char* schluessel, int16_t vorgabe) {
  return static_cast<int16_t>(ini.ganzzahl(kStifte, schluessel, vorgabe, kStilMin, kStilMax));
}

void breitelesen(const Einstellungen& ini, std::span<double> breiten, int obergrenze, int i, double vorgabe) {
  if (i <= obergrenze && static_cast<size_t>(i) < breiten.size())
    breiten[i] = ini.zahl(kStiftbreiten, "StiftBreite" + std::to_string(i), vorgabe, 0, kBreiteMax);
}

void farbelesen(const Einstellungen& ini, std::span<int32_t> farben, int obergrenze, int i, int32_t vorgabe) {
  if (i <= obergrenze && static_cast<size_t>(i) < farben.size())
    farben[i] = ini.farbe(kStiftbreiten, "StiftFarbe" + std::to_string(i), vorgabe);
}

}  // namespace

bool stiftelesen(std::span<double> breiten, int breitenobergrenze, std::span<int32_t> farben,
                 int farbenobergrenze, uint8_t& normbreiten) {
  using namespace kv::global;
  return einstellungsgruppelesen([&](const Einstellungen& ini) {
    normbreiten = ini.schalter(kStiftbreiten, "Normbreite", true) ? 1 : 0;
    if (breitenobergrenze >= 0 && !breiten.empty()) breiten[0] = 0;
    for (int i = 1; i <= 8; ++i) breitelesen(ini, breiten, breitenobergrenze, i, kNormbreiten[i]);
    for (int i = 0; i <= 8; ++i) farbelesen(ini, farben, farbenobergrenze, i, kNormfarben[i]);
    for (int i = 9; i <= 24; ++i) {
      breitelesen(ini, breiten, breitenobergrenze, i, 1.0);
      farbelesen(ini, farben, farbenobergrenze, i, kGrau);
    }

    Zeichenstift = stift(ini, "Zeichenstift", 3);
    Wandstift = stift(ini, "Wandstift", 3);
    Tuerstift = stift(ini, "Tuerstift", 3);
    Fensterstift = stift(ini, "Fensterstift", 3);
    Freihandstift = stift(ini, "Freihandstift", 5);
    stiftfelder.CheckBox32 = ini.schalter(kStifte, "Freihandglaetten", false);
    stiftfelder.CheckBox33 = stiftfelder.CheckBox32;
    Nischenstift = stift(ini, "Nischenstift", 3);
    Daemmungstift = stift(ini, "Daemmungstift", 3);
    Daemmungsfaktor = ini.zahl("Daemmung", "Faktor", 1.0, 0.001, 1000);
    stiftfelder.ComboBox22 = einstellungszahltext(Daemmungsfaktor);
    Nischenstil = stil(ini, "Nischenstil", 1);
    Wandstil = stil(ini, "Wandstil", 1);
    Bruestungsstift = stift(ini, "Brüstungsstift", 3);
    Tuerbogenstift = stift(ini, "Türbogenstift", 0);
    Hinweisstil = stil(ini, "Hinweisstil", 0);
    Hinweisstift = stift(ini, "Hinweisstift", 3);
    Hinweispfeil = static_cast<uint8_t>(ini.ganzzahl(kStifte, "Hinweispfeil", 4, 0, 255));
    Tuerstil = stil(ini, "Tuerstil", 1);
    Fensterstil = stil(ini, "Fensterstil", 1);
    Hintergrundfarbe = ini.farbe(kStifte, "Hintergrundfarbe", 16776960);
    Hintergrundschalter = ini.schalter(kStifte, "Hintergrund", false) ? 1 : 0;
    Mittelpunktmarkierung = static_cast<uint8_t>(ini.ganzzahl("Kreise", "Mittelpunkte", 0, 0, 3));
    Objektraender = ini.schalter("Rand", "sichtbar", false) ? 1 : 0;
    Importdialogzeigen = ini.schalter("Importdialog", "sichtbar", true) ? 1 : 0;

    // The track bars keep their position within -2..2.
    stiftfelder.TrackBar7 = std::clamp(ini.ganzzahl("Marker", "Groesse", 0), -2, 2);
    stiftfelder.ToolButton37 = ini.ganzzahl("Marker", "Typ", 31, 31, 39);
    core::dienstaufrufen(stiftfelder.TrackBar7Change);
    stiftfelder.TrackBar8 = std::clamp(ini.ganzzahl("Hilfsmarker", "Groesse", 0), -2, 2);
    stiftfelder.ToolButton67 = ini.ganzzahl("Hilfsmarker", "Typ", 13, 13, 21);
    core::dienstaufrufen(stiftfelder.TrackBar8Change);
    stiftfelder.SpeedButton95 = ini.schalter("Ansicht", "fest", false);
  });
}

bool stifteschreiben(std::span<const double> breiten, int breitenobergrenze, std::span<const int32_t> farben,
                     int farbenobergrenze, uint8_t normbreiten) {
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    ini.schreibeschalter(kStiftbreiten, "Normbreite", normbreiten != 0);
    const int breitenbis = std::min<int>(breitenobergrenze, static_cast<int>(breiten.size()) - 1);
    const int farbenbis = std::min<int>(farbenobergrenze, static_cast<int>(farben.size()) - 1);
    for (int i = 0; i <= breitenbis; ++i) {
      ini.schreibezahl(kStiftbreiten, "StiftBreite" + std::to_string(i), breiten[i]);
      if (i <= farbenbis) ini.schreibefarbe(kStiftbreiten, "StiftFarbe" + std::to_string(i), farben[i]);
    }
  });
}

bool stifteinstellungenschreiben(const std::string& abschnitt, std::span<const uint8_t> knoepfe, int anzahl) {
  using namespace kv::global;
  return einstellungsgruppeschreiben([&](Einstellungen& ini) {
    const int bis = std::min<int>(anzahl, static_cast<int>(knoepfe.size()));
    for (int i = 0; i < bis; ++i) ini.schreibeschalter(abschnitt, "Button" + std::to_string(i), knoepfe[i] != 0);

    ini.schreibeganzzahl(kStifte, "Zeichenstift", Zeichenstift);
    ini.schreibeganzzahl(kStifte, "Freihandstift", Freihandstift);
    ini.schreibeschalter(kStifte, "Freihandglaetten", stiftfelder.CheckBox32);
    ini.schreibeganzzahl(kStifte, "Wandstift", Wandstift);
    ini.schreibeganzzahl(kStifte, "Wandstil", Wandstil);
    ini.schreibeganzzahl(kStifte, "Tuerstift", Tuerstift);
    ini.schreibeganzzahl(kStifte, "Fensterstift", Fensterstift);
    ini.schreibeganzzahl(kStifte, "Nischenstift", Nischenstift);
    ini.schreibeganzzahl(kStifte, "Daemmungstift", Daemmungstift);
    ini.schreibezahl("Daemmung", "Faktor", Daemmungsfaktor);
    ini.schreibeganzzahl(kStifte, "Nischenstil", Nischenstil);
    ini.schreibeganzzahl(kStifte, "Brüstungsstift", Bruestungsstift);
    ini.schreibeganzzahl(kStifte, "Türbogenstift", Tuerbogenstift);
    ini.schreibeganzzahl(kStifte, "Hinweisstift", Hinweisstift);
    // Styles from 90 on are not kept; the file keeps the older value.
    if (Hinweisstil < 90) ini.schreibeganzzahl(kStifte, "Hinweisstil", Hinweisstil);
    ini.schreibeganzzahl(kStifte, "Hinweispfeil", Hinweispfeil);
    ini.schreibeganzzahl(kStifte, "Tuerstil", Tuerstil);
    ini.schreibeganzzahl(kStifte, "Fensterstil", Fensterstil);
    ini.schreibefarbe(kStifte, "Hintergrundfarbe", Hintergrundfarbe);
    ini.schreibeschalter(kStifte, "Hintergrund", Hintergrundschalter != 0);
    ini.schreibeganzzahl("Kreise", "Mittelpunkte", Mittelpunktmarkierung);
    ini.schreibeschalter("Rand", "sichtbar", Objektraender != 0);
    ini.schreibeschalter("Importdialog", "sichtbar", Importdialogzeigen != 0);
    ini.schreibeganzzahl("Marker", "Groesse", stiftfelder.TrackBar7);
    ini.schreibeganzzahl("Marker", "Typ", stiftfelder.ToolButton37);
    ini.schreibeganzzahl("Hilfsmarker", "Groesse", stiftfelder.TrackBar8);
    ini.schreibeganzzahl("Hilfsmarker", "Typ", stiftfelder.ToolButton67);
    ini.schreibeschalter("Ansicht", "fest", stiftfelder.SpeedButton95);
  });
}

}  // namespace kv::app
