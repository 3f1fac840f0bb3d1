#include "properties/linestyles/linien_unit.h"

#include <algorithm>
#include <cmath>

#include "core/einstellungen.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "core/zahlfelder.h"
#include "core/zahlformat.h"
#include "platform/benutzerdaten.h"
#include "platform/messagebox.h"
#include "platform/rastercanvas.h"
#include "properties/linestyles/linienauswahl.h"
#include "properties/linestyles/linienmuster.h"
#include "properties/linestyles/stildatei.h"
#include "render/linienrenderer.h"

namespace kv::properties {

using namespace kv::global;

namespace {

constexpr int32_t kHilfethema = 541;
const core::Spinfeldeinstellung kAbstandfeld{0, 100, 1};
const core::Spinfeldeinstellung kLaengenfeld{0.01f, 10, 2};

// Draws a line style through the middle of the picture with the preview
// zoom (0.125 mm per pixel).
void stilzeichnen(platform::Image& bild, int32_t code, int8_t stift, bool rahmen) {
  platform::RasterCanvas leinwand(bild);
  const platform::Rect alles{0, 0, bild.width(), bild.height()};
  leinwand.fillRect(alles, platform::Brush{platform::clWhite, platform::BrushStyle::Solid, nullptr});
  if (rahmen) leinwand.frameRect(alles, platform::Brush{platform::clBlack, platform::BrushStyle::Solid, nullptr});
  const double y = bild.height() / 2;
  render::linienzeichnen(leinwand, stift, 0, y, bild.width(), y, int16_t(code), 1);
}

// The zoom of the previews around a drawing.
class Vorschauzoom {
 public:
  Vorschauzoom() : zoom_(Zoomfaktor), ausgabe_(Ausgabezoom) {
    Zoomfaktor = 0.125;
    Ausgabezoom = 0;
  }
  ~Vorschauzoom() {
    Zoomfaktor = zoom_;
    Ausgabezoom = ausgabe_;
  }

 private:
  double zoom_, ausgabe_;
};

std::string laengentext(float wert) { return core::spinwerttext(wert, kLaengenfeld); }

}  // namespace

Tlinien_form::Tlinien_form() {
  LinienVorschau.resize(330, 40);
  for (int32_t n = 1; n <= 74; ++n) ExtraImage[n].resize(120, 16);
}

int32_t Tlinien_form::bildnummer(int32_t vorschau) {
  if (vorschau >= 1 && vorschau <= 20) return vorschau;
  if (vorschau >= 71 && vorschau <= 90) return vorschau - 50;
  if (vorschau >= 91 && vorschau <= 124) return vorschau - 50;
  return 0;
}

platform::Image Tlinien_form::stilbild(int32_t code, int32_t breite, int32_t hoehe) {
  platform::Image bild(breite, hoehe);
  Vorschauzoom zoom;
  stilzeichnen(bild, code, 99, false);
  // A complex pattern without elements draws nothing: its picture names it,
  // so that a list of styles has no blank rows.
  if (code >= 12 && code <= 31) {
    bool leer = true;
    for (size_t e = 1; e <= 12; ++e) leer = leer && Linienstilflags[size_t(code)][e] == 0;
    if (leer) {
      platform::RasterCanvas leinwand(bild);
      platform::LogFont schrift;
      schrift.lfHeight = -std::max(6, hoehe * 3 / 4);
      schrift.lfFaceName = "Arial";
      leinwand.setFont(schrift);
      leinwand.setTextColor(platform::clGray);
      leinwand.setBkMode(platform::BkMode::Transparent);
      leinwand.setTextAlign(platform::TA_LEFT | platform::TA_TOP);
      leinwand.textOut(2, std::max(0, (hoehe + schrift.lfHeight) / 2), Linienmusternamen[size_t(code - 12)]);
    }
  }
  return bild;
}

void Tlinien_form::vorschauzeichnen(int32_t nummer) {
  const int32_t bild = bildnummer(nummer);
  if (bild == 0) return;
  {
    Vorschauzoom zoom;
    const int32_t code = nummer < 70 ? 11 + nummer : nummer;
    stilzeichnen(LinienVorschau, code, 98, true);
    stilzeichnen(ExtraImage[bild], code, 99, false);
  }
  if (nummer < 70) checkboxstatus();
}

void Tlinien_form::RenderLines() {
  for (int32_t n = 1; n <= 20; ++n) vorschauzeichnen(n);
  for (int32_t n = 71; n <= 124; ++n) vorschauzeichnen(n);
}

void Tlinien_form::kastensetzen(int32_t n, bool an) { CheckBox[size_t(n)].Checked = an; }

void Tlinien_form::setzemuster() {
  sperre_ = true;
  const size_t k = size_t(komplexes());
  for (int32_t s = 1; s <= 12; ++s) {
    const uint8_t v = Linienstilflags[11 + k][size_t(s)];
    const int32_t b = 10 * s - 9;
    kastensetzen(b, v == 1);
    kastensetzen(b + 1, (v & 2) && (v & 1));
    kastensetzen(b + 2, (v & 2) && !(v & 1));
    kastensetzen(b + 3, v & 4);
    kastensetzen(b + 4, v & 8);
    kastensetzen(b + 5, v & 16);
    kastensetzen(b + 6, v & 32);
    kastensetzen(b + 7, v & 64);
    kastensetzen(b + 8, v & 128);
    kastensetzen(b + 9, (v & 1) && v > 32);
  }
  RadioButton2 = Festeabschnittslaenge[k] == 1;
  RadioButton1 = !RadioButton2;
  FSpinEdit1 = laengentext(Abschnittslaenge[k]);
  sperre_ = false;
}

void Tlinien_form::checkboxstatus() {
  sperre_ = true;
  for (int32_t s = 1; s <= 12; ++s) {
    const int32_t b = 10 * s - 9;
    auto an = [&](int32_t i) { return CheckBox[size_t(b + i)].Checked; };
    const bool form = an(6) || an(7) || an(8);
    bool strich = false;
    for (int32_t i = 1; i <= 8; ++i) strich = strich || an(i);
    auto schalten = [&](int32_t i, bool frei) {
      CheckBox[size_t(b + i)].Enabled = frei;
      if (!frei) CheckBox[size_t(b + i)].Checked = false;
    };
    schalten(9, form);
    schalten(0, !strich);
    schalten(1, !form);
  }
  sperre_ = false;
}

void Tlinien_form::CheckBoxKlick(int32_t n) {
  if (n < 1 || n > 120) return;
  CheckBox[size_t(n)].Checked = !CheckBox[size_t(n)].Checked;
  if (sperre_) return;
  spaltenklick((n - 1) % 10 + 1, (n - 1) / 10 + 1);
}

void Tlinien_form::spaltenklick(int32_t spalte, int32_t abschnitt) {
  const int32_t k = komplexes();
  if (k < 1 || k > 20) return;
  uint8_t& v = Linienstilflags[size_t(11 + k)][size_t(abschnitt)];
  const int32_t b = 10 * abschnitt - 9;
  auto aus = [&](int32_t i) {
    sperre_ = true;
    kastensetzen(b + i, false);
    sperre_ = false;
  };
  auto form = [&](uint8_t bit) {
    if (v == (bit | 1)) {
      v = 0;
    } else if (v & bit) {
      v &= uint8_t(~bit);
    } else {
      if (v == 1) {
        v = 0;
        aus(0);
      }
      if ((v & 3) == 3) {
        v &= uint8_t(~3);
        aus(1);
      }
      v |= bit;
    }
  };
  switch (spalte) {
    case 1: v ^= 1; break;
    case 2:
      if (v == 2) {
        v = 3;
        aus(2);
      } else if (v == 1) {
        v = 3;
        aus(0);
      } else if (v == 0) {
        v = 3;
      } else if (v == 3) {
        v = 0;
      }
      break;
    case 3:
      if (v == 3) {
        v = 2;
        aus(1);
      } else if (v == 1) {
        v = 2;
        aus(0);
      } else if (v & 2) {
        v &= uint8_t(~2);
      } else {
        v |= 2;
        if (v & 1) {
          v &= uint8_t(~1);
          aus(0);
          aus(1);
        }
      }
      break;
    case 4: v ^= 4; break;
    case 5: v ^= 8; break;
    case 6: v ^= 16; break;
    case 7: form(32); break;
    case 8: form(64); break;
    case 9: form(128); break;
    case 10: v ^= 1; break;
    default: break;
  }
  vorschauzeichnen(k);
}

void Tlinien_form::RadioButton1Click() { abschnittslaengewaehlen(false); }

void Tlinien_form::RadioButton2Click() { abschnittslaengewaehlen(true); }

void Tlinien_form::abschnittslaengewaehlen(bool fest) {
  if (sperre_) return;
  RadioButton1 = !fest;
  RadioButton2 = fest;
  Festeabschnittslaenge[size_t(komplexes())] = fest ? 1 : 0;
  vorschauzeichnen(komplexes());
}

void Tlinien_form::FSpinEdit1Change() {
  if (sperre_) return;
  std::string t = FSpinEdit1;
  for (char& c : t)
    if (c == ',') c = '.';
  long double w;
  if (core::zahlversuchen(t, w, '.') && std::isfinite(double(w)) && w > 0 && w <= 1e6)
    Abschnittslaenge[size_t(komplexes())] = float(w);
  vorschauzeichnen(komplexes());
}

void Tlinien_form::namenChange() {
  if (namenIndex < 0 || namenIndex >= 20) namenIndex = 0;
  vorschauzeichnen(komplexes());
  setzemuster();
}

void Tlinien_form::abstaendezeigen(int32_t k) {
  if (k < 1 || k > 20) return;
  for (size_t i = 1; i <= 12; ++i) abstand[i] = core::spinwerttext(float(Linienstildaten[size_t(11 + k)][i]), kAbstandfeld);
  const int32_t dxf = LinienstilDXF[size_t(k)];
  ComboBox2Index = dxf >= 1 && dxf <= 9 ? dxf - 1 : 0;
}

void Tlinien_form::abstaendeuebernehmen(int32_t k) {
  if (k < 1 || k > 20) return;
  double summe = 0;
  for (size_t i = 1; i <= 12; ++i) {
    const double w = std::nearbyint(double(core::spinwertlesen(abstand[i], kAbstandfeld)) * 100) / 100;
    Linienstildaten[size_t(11 + k)][i] = w;
    summe += w;
  }
  Linienstilperiode[size_t(11 + k)] = {summe, 12};
  LinienstilDXF[size_t(k)] = uint8_t(ComboBox2Index + 1);
}

void Tlinien_form::abstandExit(int32_t i) {
  if (i < 1 || i > 12) return;
  const core::Zahlfeldergebnis e = core::spineingabepruefen(abstand[size_t(i)], kAbstandfeld, 0, 100);
  abstand[size_t(i)] = e.text;
  abstaendeuebernehmen(einfaches());
  vorschauzeichnen(70 + einfaches());
}

void Tlinien_form::ComboBox1Change() {
  if (ComboBox1Index < 0 || ComboBox1Index >= 20) ComboBox1Index = 0;
  abstaendezeigen(einfaches());
  vorschauzeichnen(70 + einfaches());
}

void Tlinien_form::ComboBox2Change() { abstaendeuebernehmen(einfaches()); }

void Tlinien_form::TabSheet1Show() {
  Seite = 0;
  ComboBox1Change();
}

void Tlinien_form::TabSheet2Show() {
  Seite = 1;
  vorschauzeichnen(komplexes());
}

void Tlinien_form::vorschauaktiveseite() {
  if (Seite == 0)
    vorschauzeichnen(70 + einfaches());
  else
    vorschauzeichnen(komplexes());
}

void Tlinien_form::LinienVorschauPaint() { vorschauaktiveseite(); }

void Tlinien_form::sichern() {
  for (size_t i = 0; i < 40; ++i) sicherung_.namen[i] = Linienmusternamen[i];
  for (size_t k = 1; k <= 20; ++k) {
    for (size_t j = 1; j <= 12; ++j) {
      sicherung_.flags[k][j] = Linienstilflags[11 + k][j];
      sicherung_.daten[k][j] = Linienstildaten[11 + k][j];
    }
    sicherung_.perioden[k] = {Linienstilperiode[11 + k].summe, Linienstilperiode[11 + k].anzahl};
  }
}

void Tlinien_form::zuruecksetzen() {
  for (size_t i = 0; i < 40; ++i) Linienmusternamen[i] = sicherung_.namen[i];
  for (size_t k = 1; k <= 20; ++k) {
    for (size_t j = 1; j <= 12; ++j) {
      Linienstilflags[11 + k][j] = sicherung_.flags[k][j];
      Linienstildaten[11 + k][j] = sicherung_.daten[k][j];
    }
    Linienstilperiode[11 + k] = {sicherung_.perioden[k][0], sicherung_.perioden[k][1]};
  }
}

void Tlinien_form::FormCreate() {
  RenderLines();
  for (int32_t i = 1; i <= 9; ++i) lsImage[size_t(i)] = stilbild(i);
}

void Tlinien_form::FormShow() {
  Button15Visible = Button16Visible = false;
  schliessen_ = false;
  sichern();
  namen.assign(Linienmusternamen.begin(), Linienmusternamen.begin() + 20);
  ComboBox1.assign(Linienmusternamen.begin() + 20, Linienmusternamen.end());
  namenIndex = 0;
  ComboBox1Index = 0;
  setzemuster();
  if (Seite == 0) {
    abstaendezeigen(einfaches());
    vorschauzeichnen(70 + einfaches());
  } else {
    vorschauzeichnen(komplexes());
  }
}

void Tlinien_form::FormClose() {
  if (!schliessen_) Button2Click();
  Bewegungssperre = 1;
}

void Tlinien_form::rename_btnClick() {
  const bool komplex = Seite == 1;
  const int32_t index = komplex ? namenIndex : ComboBox1Index;
  if (index < 0 || index >= 20) return;
  std::string name = Linienmusternamen[size_t(komplex ? index : 20 + index)];
  if (namendialog && namendialog("Linienstil-Namen ändern", "Name für Linienstil:", name)) {
    Linienmusternamen[size_t(komplex ? index : 20 + index)] = name;
    if (komplex) {
      if (size_t(index) < namen.size()) namen[size_t(index)] = name;
      namenIndex = index;
    } else {
      if (size_t(index) < ComboBox1.size()) ComboBox1[size_t(index)] = name;
      ComboBox1Index = index;
    }
  }
  vorschauzeichnen(komplexes());
}

void Tlinien_form::Button6Click() {
  ListBox1.clear();
  ListBox2.clear();
  const auto& l = Linienstilauswahl;
  for (size_t i = 0; i < l.Items.size(); ++i) {
    if (i >= l.Markiert.size() || !l.Markiert[i]) continue;
    ListBox1.push_back(l.Items[i]);
    ListBox2.push_back(std::to_string(linienstilcode(int32_t(i))));
  }
}

void ComboBox6Change() {
  core::Steuerelemente* el = core::hauptfensterelemente();
  if (!el || !linien_form) return;
  const int32_t index = (*el)("ComboBox6").ItemIndex;
  const auto& codes = linien_form->ListBox2;
  if (index >= 0 && size_t(index) < codes.size()) {
    int32_t code;
    if (core::ganzzahlversuchen(codes[size_t(index)], code)) Zeichenlinienstil = int16_t(code);
  }
  for (const char* name : {"ComboBox7", "ComboBox11", "ComboBox20"}) (*el)(name).ItemIndex = index;
}

namespace {

// A file of the dialog that could not be written: the writer's message,
// which names the file and the reason.
void schreibfehlerzeigen(const std::string& datei, const std::string& fehler, bool immer = false) {
  if (fehler.empty() && !immer) return;
  platform::messageBox(fehler.empty() ? "Die Datei „" + datei + "“ konnte nicht geschrieben werden." : fehler,
                       platform::MsgIcon::Error, platform::MsgButtons::OK);
}

}  // namespace

void Tlinien_form::ok_buttonClick(bool vomOK) {
  Button6Click();
  schliessen_ = true;
  if (core::Steuerelemente* el = core::hauptfensterelemente()) {
    for (const char* name : {"ComboBox6", "ComboBox7", "ComboBox11", "ComboBox20"}) (*el)(name).Items = ListBox1;
    (*el)("ComboBox6").ItemIndex = ListBox1.empty() ? -1 : 0;
    ComboBox6Change();
  }
  if (vomOK) {
    std::string fehler;
    const std::string datei = platform::userData().writePath("Linien2.dat", &fehler);
    if (!datei.empty()) stildateischreiben(datei, linien2text(Linienstilauswahl.Markiert), &fehler);
    schreibfehlerzeigen("Linien2.dat", fehler);
  }
  if (schliessen) schliessen();
}

void Tlinien_form::Button2Click() {
  zuruecksetzen();
  RenderLines();
  schliessen_ = true;
  if (schliessen) schliessen();
}

void Tlinien_form::Button1Click() {
  if (core::Objektanzahl > 0 &&
      platform::messageBox("Laden neuer Linienmuster überschreibt die vorhandenen selbstdefinierten Linienmuster in "
                           "der Zeichnung! Fortfahren?",
                           platform::MsgIcon::Warning, platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
    return;
  std::string datei = Linienmusterdatei;
  if (!oeffnendialog || !oeffnendialog(datei) || datei.empty()) return;
  std::string inhalt;
  if (!stildateilesen(datei, inhalt)) return;
  Linienmusterdatei = datei;
  const Klmergebnis erg = klmlesen(inhalt, Klmmodus::Laden);
  FormShow();
  RenderLines();
  vorschauaktiveseite();
  if (!erg.fehler.empty()) platform::messageBox(erg.fehler, platform::MsgIcon::Warning, platform::MsgButtons::OK);
}

void Tlinien_form::Button4Click() {
  std::string datei = Linienmusterdatei;
  if (!speicherndialog || !speicherndialog(datei) || datei.empty()) return;
  Linienmusterdatei = datei;
  std::string fehler;
  if (!klmdateischreiben(datei, &fehler)) schreibfehlerzeigen(datei, fehler, true);
}

void Tlinien_form::AlsStandard_BtnClick() {
  const platform::UserData& daten = platform::userData();
  if (!daten.exists("standard.klm")) return;
  std::string fehler;
  const std::string datei = daten.writePath("standard.klm", &fehler);
  if (!datei.empty()) klmdateischreiben(datei, &fehler);
  schreibfehlerzeigen("standard.klm", fehler);
}

void Tlinien_form::Button3Click() { core::dienstaufrufen(core::fensterdienste().hilfezeigen, kHilfethema); }

void Tlinien_form::auswahlknopf(int32_t knopf) {
  auto& m = Linienstilauswahl.Markiert;
  m.resize(Linienstilauswahl.Items.size(), 0);
  auto setzen = [&m](size_t von, size_t bis, uint8_t an) {
    for (size_t i = von; i <= bis && i < m.size(); ++i) m[i] = an;
  };
  const size_t alle = m.empty() ? 0 : m.size() - 1;
  switch (knopf) {
    case 7: setzen(0, alle, 1); break;
    case 8: setzen(0, alle, 0); break;
    case 9: setzen(0, 10, 1); break;
    case 10: setzen(0, 10, 0); break;
    case 11: setzen(11, 30, 1); break;
    case 12: setzen(11, 30, 0); break;
    case 13: setzen(31, 50, 1); break;
    case 14: setzen(31, 50, 0); break;
    case 15: setzen(51, alle, 1); break;
    case 16: setzen(51, alle, 0); break;
    default: break;
  }
}

}  // namespace kv::properties
