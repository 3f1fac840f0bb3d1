#include "import/pdfimport.h"

#include <algorithm>

#include "platform/inifile.h"

namespace kv::import {

void Tpdfimport::labelsetzen() {
  Label1 = std::to_string(n);
  Label2 = std::to_string(p) + " von " + std::to_string(n);
  Label3 = "Breite: " + std::to_string(Image1.width()) + " px";
  Label4 = "Höhe: " + std::to_string(Image1.height()) + " px";
}

bool Tpdfimport::seitezeigen(std::string& fehler) {
  if (dokument_.seiterendern(p - 1, r, Image1, fehler, Grenzen)) return true;
  if (r != Pdfaufloesungen[0]) {
    // back to the first item of "Auflösung"
    if (meldung) meldung(fehler + "\nDie Seite wird mit " + Pdfaufloesungstexte[0] + " gezeigt.");
    RadioGroup1 = 0;
    r = Pdfaufloesungen[0];
    if (dokument_.seiterendern(p - 1, r, Image1, fehler, Grenzen)) return true;
  }
  return false;
}

bool Tpdfimport::FormShow(const std::string& datei, std::string& fehler) {
  Image1 = platform::Image();
  r = Pdfaufloesungen[1];
  RadioGroup1 = 1;
  p = 1;
  n = 0;
  if (!dokument_.oeffnen(datei, fehler)) {
    labelsetzen();
    return false;
  }
  n = dokument_.seitenzahl();
  const bool ok = seitezeigen(fehler);
  labelsetzen();
  if (!ok) dokument_.schliessen();
  return ok;
}

void Tpdfimport::SpeedButton2Click() {
  if (p >= n) return;
  ++p;
  std::string fehler;
  if (!seitezeigen(fehler) && meldung) meldung(fehler);
  labelsetzen();
}

void Tpdfimport::SpeedButton1Click() {
  if (p <= 1) return;
  --p;
  std::string fehler;
  if (!seitezeigen(fehler) && meldung) meldung(fehler);
  labelsetzen();
}

void Tpdfimport::RadioGroup1Click(int32_t item) {
  RadioGroup1 = std::clamp<int32_t>(item, 0, 7);
  r = Pdfaufloesungen[RadioGroup1];
  if (!dokument_.offen()) return;
  std::string fehler;
  if (!seitezeigen(fehler) && meldung) meldung(fehler);
  labelsetzen();
}

void Tpdfimport::FormResize(int32_t& breite, int32_t& hoehe) {
  breite = std::max(breite, Pdfimportmindestmass);
  hoehe = std::max(hoehe, Pdfimportmindestmass);
}

void Tpdfimport::FormClose(const std::string& inidatei) const {
  try {
    platform::IniFile ini(inidatei);
    ini.WriteString(Pdfimportsektion, "Fensterbreite", std::to_string(Fensterbreite));
    ini.WriteString(Pdfimportsektion, "Fensterhoehe", std::to_string(Fensterhoehe));
    ini.WriteString(Pdfimportsektion, "Resolution", std::to_string(RadioGroup1));
  } catch (...) {
    // the settings are a convenience; closing goes on
  }
}

bool Tpdfimport::ladevorschau(const std::string& datei, platform::Image& vorschau, std::string& fehler) {
  platform::Pdfdokument d;
  vorschau = platform::Image();
  return d.oeffnen(datei, fehler) && d.seiterendern(0, 72, vorschau, fehler);
}

}  // namespace kv::import
