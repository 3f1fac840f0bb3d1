#include "import/pdfimport.h"

#include <algorithm>
#include <chrono>

#include "core/dienste.h"
#include "import/importzustand.h"
#include "platform/bildvorschau.h"
#include "platform/ereignisse.h"
#include "platform/inifile.h"

namespace kv::import {

void Tpdfimport::labelsetzen() {
  Label1 = std::to_string(n);
  Label2 = std::to_string(p) + " von " + std::to_string(n);
  Label3 = "Breite: " + std::to_string(Image1.width()) + " px";
  Label4 = "Höhe: " + std::to_string(Image1.height()) + " px";
}

bool Tpdfimport::rendern(int32_t dpi, platform::Image& bild, std::string& fehler) {
  const auto anfang = std::chrono::steady_clock::now();
  int64_t gezeigt = -1;
  platform::Pdfrenderung grenzen = Grenzen;
  grenzen.abbrechen = [&] {
    const int64_t sekunden =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - anfang).count();
    if (sekunden != gezeigt) {
      gezeigt = sekunden;
      core::dienstaufrufen(importdienste().fortschritt,
                           "PDF-Seite " + std::to_string(p) + ": " + std::to_string(sekunden) + " s");
    }
    core::dienstaufrufen(importdienste().pause);
    return (platform::asyncKeyState(platform::vk::ESCAPE) & 1) != 0;
  };
  // a press from before the page does not count
  platform::asyncKeyState(platform::vk::ESCAPE);
  rendert_ = true;
  const bool ok = dokument_.seiterendern(p - 1, dpi, bild, fehler, grenzen);
  rendert_ = false;
  abgebrochen_ = !ok && fehler == platform::Pdfseiteabgebrochen;
  core::dienstaufrufen(importdienste().fortschritt, std::string());
  return ok;
}

bool Tpdfimport::seitezeigen(std::string& fehler) {
  platform::Image bild;
  if (rendern(r, bild, fehler)) {
    Image1 = std::move(bild);
    return true;
  }
  if (abgebrochen_) return false;
  if (r != Pdfaufloesungen[0]) {
    // back to the first item of "Auflösung"
    if (meldung) meldung(fehler + "\nDie Seite wird mit " + Pdfaufloesungstexte[0] + " gezeigt.");
    RadioGroup1 = 0;
    r = Pdfaufloesungen[0];
    if (rendern(r, bild, fehler)) {
      Image1 = std::move(bild);
      return true;
    }
    if (abgebrochen_) return false;
  }
  Image1 = platform::Image();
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
  bool ok = seitezeigen(fehler);
  if (!ok && abgebrochen_) {
    Image1 = platform::Image();
    fehler = Pdfimportabgebrochen;
  }
  labelsetzen();
  if (!ok) dokument_.schliessen();
  return ok;
}

void Tpdfimport::SpeedButton2Click() {
  if (rendert_ || p >= n) return;
  ++p;
  std::string fehler;
  if (!seitezeigen(fehler)) {
    if (abgebrochen_) --p;
    if (meldung) meldung(fehler);
  }
  labelsetzen();
}

void Tpdfimport::SpeedButton1Click() {
  if (rendert_ || p <= 1) return;
  --p;
  std::string fehler;
  if (!seitezeigen(fehler)) {
    if (abgebrochen_) ++p;
    if (meldung) meldung(fehler);
  }
  labelsetzen();
}

void Tpdfimport::RadioGroup1Click(int32_t item) {
  if (rendert_) return;
  const int32_t altgruppe = RadioGroup1, altr = r;
  RadioGroup1 = std::clamp<int32_t>(item, 0, 7);
  r = Pdfaufloesungen[RadioGroup1];
  if (!dokument_.offen()) return;
  std::string fehler;
  if (!seitezeigen(fehler)) {
    if (abgebrochen_) {
      RadioGroup1 = altgruppe;
      r = altr;
    }
    if (meldung) meldung(fehler);
  }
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
  const platform::Vorschaugrenzen& g = platform::vorschaugrenzen();
  platform::Pdfrenderung grenzen;
  grenzen.zeitgrenzems = std::max<int32_t>(g.zeitms, 1);
  grenzen.abbrechen = g.abbrechen;
  grenzen.uhr = g.uhr;
  return d.oeffnen(datei, fehler) && d.seiterendern(0, 72, vorschau, fehler, grenzen);
}

}  // namespace kv::import
