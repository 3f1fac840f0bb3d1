/*
 * Carries the chosen project entry and the form's fields into the shared project state and into
 * macro system variables addressed by fixed row. Choosing a project fills the folder field, and
 * storing reads the fields as they stand at that moment, so it has to come after the last change.
 * projektdatenabfragen keeps this order: it shows the form first and stores afterwards.
 */
#include "structural/projektdaten.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/global/dateien.h"
#include "core/zahlformat.h"
#include "macro/maschine.h"
#include "platform/system.h"
#include "structural/statikdaten.h"

namespace kv::structural {

namespace {

const global::Statikprojektsatz& projektsatz(int32_t k) {
  // Returned for every number outside 1..Statikprojektanzahl. With nothing selected, index -1
  // gives project 0 and so this empty record, which spares the callers a range check.
  static const global::Statikprojektsatz leer;
  if (k < 1 || k > global::Statikprojektanzahl || size_t(k) >= global::Statikprojektliste.size()) return leer;
  return global::Statikprojektliste[size_t(k)];
}

std::string flagtext(bool wert) { return wert ? "-1" : "0"; }

std::string dateiteil(const std::string& pfad) {
  const size_t k = pfad.find_last_of("/\\");
  return k == std::string::npos ? pfad : pfad.substr(k + 1);
}

}  // namespace

TQuendadaten& Quendadaten() {
  static TQuendadaten form;
  return form;
}

std::vector<std::string> TQuendadaten::projektliste() const {
  std::vector<std::string> namen;
  for (int32_t k = 1; k <= global::Statikprojektanzahl; ++k) namen.push_back(projektsatz(k).name);
  return namen;
}

void TQuendadaten::SpeedButton1Click() {
  using namespace kv::global;
  const int32_t k = ComboBox1index + 1;
  const auto& p = projektsatz(k);
  Statikprojekt = p.name;
  auto setze = [](int32_t zeile, std::string wert) { macro::systemvariablesetzen(zeile, std::move(wert)); };
  setze(49, p.name);
  setze(50, std::to_string(p.kopfnummer));
  setze(51, p.kopftext[0]);
  setze(52, p.kopftext[1]);
  setze(53, p.schriftart[0]);
  setze(54, p.schriftart[1]);
  setze(55, flagtext(p.unterstrichen[0]));
  setze(56, flagtext(p.unterstrichen[1]));
  // The font sizes are stored scaled by 0.35, so 10 becomes 3.5.
  setze(57, core::zahlallgemein(p.schriftgroesse[0] * 0.35));
  setze(58, core::zahlallgemein(p.schriftgroesse[1] * 0.35));
  setze(59, flagtext(p.fett[0]));
  setze(60, flagtext(p.fett[1]));
  setze(61, flagtext(p.kursiv[0]));
  setze(62, flagtext(p.kursiv[1]));
  setze(63, flagtext(p.grafikdruck));
  std::error_code ec;
  // The entry's logo counts only if its file exists now; otherwise the row gets Logo.jpg from the
  // program folder.
  const bool logo = !p.logodatei.empty() && std::filesystem::is_regular_file(platform::fromWindowsPath(p.logodatei), ec);
  setze(64, logo ? p.logodatei : Programmpfad + "Logo.jpg");
  Statikposition = Edit2;
  Statikdatum = Edit4;
  Statikbemerkung = Edit3;
  Statikpfad = Edit1;
  setze(65, Edit2);
  setze(66, Edit4);
  setze(67, Edit3);
  setze(68, Edit1);
  setze(73, "1");
  setze(84, std::to_string(p.normnummer));
}

void TQuendadaten::ComboBox1Change(bool ausliste) {
  using namespace kv::global;
  const int32_t vorher = Statikprojektnummer;
  Statikprojektnummer = ComboBox1index + 1;
  Edit1 = projektsatz(Statikprojektnummer).ordner;
  // Only a real change made in the list moves the load file: it keeps its name and gets the new
  // folder, so "C:\A\last.txt" with "C:\B\" becomes "C:\B\last.txt". The folder must end in a
  // separator, as none is added here.
  if (ausliste && Statikprojektnummer != vorher && !Lasteinzugsdatei.empty())
    Lasteinzugsdatei = Edit1 + dateiteil(Lasteinzugsdatei);
}

void TQuendadaten::SpeedButton2Click() {
  int32_t gefunden = 0;
  // There is no early exit, so of several entries with the same name the last one wins; without a
  // match the first entry is selected.
  for (int32_t k = 1; k <= global::Statikprojektanzahl; ++k)
    if (projektsatz(k).name == global::Statikprojektaktuell) gefunden = k;
  if (global::Statikprojektanzahl == 0) return;
  ComboBox1index = gefunden > 0 ? gefunden - 1 : 0;
  ComboBox1Change(false);
}

std::string heutigesdatum() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[48];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  return text;
}

void TQuendadaten::SpeedButton3Click() { Edit4 = heutigesdatum(); }

void projektdatenabfragen() {
  if (Quendadatenzeigen) {
    try {
      Quendadatenzeigen();
    } catch (...) {
      // the values are stored below whatever happened to the window
    }
  }
  Quendadaten().SpeedButton1Click();
}

}  // namespace kv::structural
