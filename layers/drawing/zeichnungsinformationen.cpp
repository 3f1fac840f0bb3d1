#include "layers/drawing/zeichnungsinformationen.h"

#include <cstdio>
#include <ctime>

#include "core/dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/projektdaten.h"

namespace kv::layers {

namespace {

std::string& wert(int zeile) { return core::Projektdaten.Zellen[size_t(zeile)][1]; }


}  // namespace

const std::array<Variablenzeile, 58>& titelblockvariablen() {
  static const std::array<Variablenzeile, 58> zeilen{{
      {"$BauhName", "Auftraggeber Name"},
      {"$BauhAnrede", "Auftraggeber Anrede"},
      {"$BauhAdresse1", "Auftraggeber Straße"},
      {"$BauhAdresse2", "Auftraggeber Ort"},
      {"$BauhAdresse3", "Auftraggeber Land"},
      {"$BauhZusatz1", "Auftraggeber Zusatz 1"},
      {"$BauhZusatz2", "Auftraggeber Zusatz 2"},
      {"$BauhZusatz3", "Auftraggeber Zusatz 3"},
      {"$BauhBem", "Auftraggeber Bemerkung"},
      {"$ProjName", "Projekt Name"},
      {"$ProjDatum", "Projekt Datum"},
      {"$ProjDateiName", "Projekt Dateiname"},
      {"$ProjAdresse1", "Projekt Straße"},
      {"$ProjAdresse2", "Projekt Ort"},
      {"$ProjAdresse3", "Projekt Land"},
      {"$ProjZusatz1", "Projekt Zusatz 1"},
      {"$ProjZusatz2", "Projekt Zusatz 2"},
      {"$ProjZusatz3", "Projekt Zusatz 3"},
      {"$ProjBem", "Projekt Bemerkung"},
      {"$ArchName", "Zeichner Name"},
      {"$ArchAnrede", "Zeichner Anrede"},
      {"$ArchAdresse1", "Zeichner Straße"},
      {"$ArchAdresse2", "Zeichner Ort"},
      {"$ArchAdresse3", "Zeichner Land"},
      {"$ArchZusatz1", "Zeichner Zusatz 1"},
      {"$ArchZusatz2", "Zeichner Zusatz 2"},
      {"$ArchZusatz3", "Zeichner Zusatz 3"},
      {"$ArchBem", "Zeichner Bemerkung"},
      {"$DateiName", "Dateiname"},
      {"$GeschossName", "Name der aktiven Ebene"},
      {"$MaszStab", "Maßstab der aktiven Ebene"},
      {"$FreiText", "Freitext"},
      {"$PSVersion", "PS+ Version"},
      {"$LetzteAenderungBenutzer", "Letzte Änderung Name"},
      {"$LetzteAenderungDatum", "Letzte Änderung Datum"},
      {"$ErsteAenderungName", "Erste Anderung Name"},
      {"$ErsteAenderungAnrede", "Erste Änderung Anrede"},
      {"$ErsteAenderungDatum", "Erste Änderung Datum"},
      {"$ZweiteAenderungName", "Zweite Änderung Name"},
      {"$ZweiteAenderungAnrede", "Zweite Änderung Anrede"},
      {"$ZweiteAenderungDatum", "Zweite Änderung Datum"},
      {"$DritteAenderungName", "Dritte Änderung Name"},
      {"$DritteAenderungAnrede", "Dritte Änderung Anrede"},
      {"$DritteAenderungDatum", "Dritte Änderung Datum"},
      {"$VierteAenderungName", "Vierte Änderung Name"},
      {"$VierteAenderungAnrede", "Vierte Änderung Anrede"},
      {"$VierteAenderungDatum", "Vierte Änderung Datum"},
      {"$LayerNr", "Ebenen Nr."},
      {"$SubLayerNr", "Unterebenen Nr."},
      {"$XKoor", "X-Koordinate"},
      {"$YKoor", "Y-Koordinate"},
      {"$Koor", "Koordinaten"},
      {"$Blattname", "Blattname"},
      {"$ZeiMaszstab", "Zeichnungsmaßstab"},
      {"$Sublayername", "Name der aktiven Unterebene"},
      {"$OLayername", "Name der Ebene"},
      {"$OSublayername", "Name der Unterebene"},
      {"$OLayerMaszStab", "Maßstab der Ebene"},
  }};
  return zeilen;
}

std::string punktdatum(int32_t jahr, int32_t monat, int32_t tag) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", int(tag), int(monat), int(jahr));
  return text;
}

std::string heutepunktdatum() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return punktdatum(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

void TProjektdaten::init() {
  const auto& zeilen = titelblockvariablen();
  for (size_t r = 0; r < zeilen.size(); ++r) {
    core::Projektdaten.Zellen[r][0] = zeilen[r].name;
    core::Projektdaten.Zellen[r][2] = zeilen[r].beschreibung;
  }
  wert(32) = Makroversion;
}

void TProjektdaten::clear() {
  for (int r = 0; r <= 46; ++r) wert(r).clear();
}

namespace {

// A name field: locked when it holds a name.
void sperren(Namensfeld& feld) { feld.Enabled = feld.Text.empty(); }

}  // namespace

void TProjektdaten::FormShow() {
  Edit9 = wert(0);
  if (!wert(1).empty()) ComboBox1 = wert(1);
  wert(34) = heute ? heute() : heutepunktdatum();
  Edit10 = wert(2), Edit11 = wert(3), Edit12 = wert(4);
  Edit13 = wert(5), Edit14 = wert(6), Edit15 = wert(7), Edit16 = wert(8);
  Edit1 = wert(9);
  Label11 = wert(10);
  Label30 = wert(11);
  Edit2 = wert(12), Edit3 = wert(13), Edit4 = wert(14);
  Edit5 = wert(15), Edit6 = wert(16), Edit7 = wert(17), Edit8 = wert(18);
  Edit17.Text = wert(19);
  if (!wert(20).empty()) ComboBox2 = wert(20);
  Edit18 = wert(21), Edit19 = wert(22), Edit20 = wert(23);
  Edit21 = wert(24), Edit22 = wert(25), Edit23 = wert(26), Edit24 = wert(27);
  for (int k = 0; k < 4; ++k) {
    Aenderungsgruppe& g = Aenderungen[size_t(k)];
    g.Name.Text = wert(35 + 3 * k);
    g.Anrede = wert(36 + 3 * k);
    g.Datum = wert(37 + 3 * k);
  }
  sperren(Edit17);
  // one change entry at a time: the filled ones locked, and one empty one
  Aenderungen[0].Visible = true;
  for (int k = 1; k < 4; ++k) Aenderungen[size_t(k)].Visible = false;
  for (int k = 0; k < 4; ++k) {
    Aenderungsgruppe& g = Aenderungen[size_t(k)];
    if (!g.Visible) break;
    sperren(g.Name);
    if (k + 1 < 4) Aenderungen[size_t(k + 1)].Visible = !g.Name.Text.empty();
  }
}

void TProjektdaten::Button1Click() {
  wert(0) = Edit9, wert(1) = ComboBox1, wert(2) = Edit10, wert(3) = Edit11, wert(4) = Edit12;
  wert(5) = Edit13, wert(6) = Edit14, wert(7) = Edit15, wert(8) = Edit16, wert(9) = Edit1;
  wert(12) = Edit2, wert(13) = Edit3, wert(14) = Edit4, wert(15) = Edit5, wert(16) = Edit6;
  wert(17) = Edit7, wert(18) = Edit8;
  wert(19) = Edit17.Text, wert(20) = ComboBox2, wert(21) = Edit18, wert(22) = Edit19, wert(23) = Edit20;
  wert(24) = Edit21, wert(25) = Edit22, wert(26) = Edit23, wert(27) = Edit24;
  const auto& zeilen = titelblockvariablen();
  for (int r = 28; r <= 34; ++r) wert(r) = zeilen[size_t(r)].name;
  for (int k = 0; k < 4; ++k) {
    const Aenderungsgruppe& g = Aenderungen[size_t(k)];
    const int namenszeile = 35 + 3 * k;
    if (!g.Name.Text.empty() && wert(namenszeile + 2).empty()) {
      wert(namenszeile) = g.Name.Text;
      wert(namenszeile + 2) = heute ? heute() : heutepunktdatum();
    }
    wert(namenszeile + 1) = g.Anrede;
  }
  if (global::Platzhalteranzeige == 1) core::dienstaufrufen(core::hauptfenster().figurzeichnen);
}

TProjektdaten& Projektdatendialog() {
  static TProjektdaten dialog;
  return dialog;
}

}  // namespace kv::layers
