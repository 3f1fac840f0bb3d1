#include "properties/pens/schnellzugriff.h"

#include <algorithm>
#include <cstring>

#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "platform/benutzerdaten.h"
#include "platform/messagebox.h"
#include "properties/linestyles/stildatei.h"

namespace kv::properties {

using namespace kv::global;

namespace {

constexpr const char kKopf[8] = {4, 'S', 'M', '1', '4', 0, 0, 0};
constexpr int32_t kSatzlaenge = int32_t(sizeof(Stiftkombination));

int32_t i32(const char* p) {
  uint32_t w = uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8 | uint32_t(uint8_t(p[2])) << 16 |
               uint32_t(uint8_t(p[3])) << 24;
  return int32_t(w);
}

void i32schreiben(std::string& s, int32_t wert) {
  const uint32_t w = uint32_t(wert);
  for (int i = 0; i < 4; ++i) s.push_back(char((w >> (8 * i)) & 0xFF));
}

core::Steuerelement* element(const char* name) {
  core::Steuerelemente* el = core::hauptfensterelemente();
  return el ? &(*el)(name) : nullptr;
}

uint8_t eintrag(const char* name) {
  const core::Steuerelement* e = element(name);
  return e && e->ItemIndex >= 0 && e->ItemIndex <= 255 ? uint8_t(e->ItemIndex) : 0;
}

void eintragsetzen(const char* name, int32_t index) {
  if (core::Steuerelement* e = element(name)) {
    if (index >= 0 && size_t(index) < e->Items.size()) e->ItemIndex = index;
  }
}

}  // namespace

std::string kombinationsname(const Stiftkombination& k) {
  return std::string(k.name, std::min<size_t>(k.namenslaenge, sizeof(k.name)));
}

void kombinationsnamesetzen(Stiftkombination& k, const std::string& name) {
  const size_t n = std::min(name.size(), sizeof(k.name));
  std::memset(k.name, 0, sizeof(k.name));
  std::memcpy(k.name, name.data(), n);
  k.namenslaenge = uint8_t(n);
}

Ksmergebnis stiftmakroslesen(std::string_view inhalt) {
  Ksmergebnis erg;
  if (inhalt.size() < 8 || std::memcmp(inhalt.data(), kKopf, 5) != 0) {
    erg.fehler = "Die Datei ist keine Schnellzugriffsdatei (Kennung „SM14“ fehlt).";
    return erg;
  }
  erg.kopf = true;
  size_t pos = 8;
  for (size_t n = 1; n <= 24; ++n) {
    if (inhalt.size() - pos < 4) {
      erg.fehler = "Die Schnellzugriffsdatei ist unvollständig.";
      return erg;
    }
    const int32_t laenge = i32(inhalt.data() + pos);
    pos += 4;
    if (laenge < 0 || size_t(laenge) > inhalt.size() - pos) {
      erg.fehler = "Die Schnellzugriffsdatei ist beschädigt: Eintrag " + std::to_string(n) + " ist unvollständig.";
      return erg;
    }
    const size_t genommen = std::min<size_t>(size_t(laenge), size_t(kSatzlaenge));
    std::memcpy(static_cast<void*>(&Stiftkombinationen[n]), inhalt.data() + pos, genommen);
    pos += size_t(laenge);
    erg.eintraege = int32_t(n);
  }
  if (inhalt.size() - pos < 16) {
    erg.fehler = "Die Schnellzugriffsdatei ist unvollständig: die Fensterposition fehlt.";
    return erg;
  }
  for (size_t i = 0; i < 4; ++i) Schnellzugriffposition[i] = i32(inhalt.data() + pos + 4 * i);
  erg.position = true;
  return erg;
}

std::string stiftmakrosbytes() {
  std::string s(kKopf, 8);
  for (size_t n = 1; n <= 24; ++n) {
    i32schreiben(s, kSatzlaenge);
    s.append(reinterpret_cast<const char*>(&Stiftkombinationen[n]), size_t(kSatzlaenge));
  }
  for (int32_t w : Schnellzugriffposition) i32schreiben(s, w);
  return s;
}

Ksmergebnis stiftmakrosladen() {
  for (size_t n = 1; n <= 24; ++n) Stiftkombinationen[n].belegt = 0;
  Schnellzugriffposition[1] = 0;
  Stiftmakrosgelesen = true;
  Ksmergebnis erg;
  std::string inhalt;
  const std::string datei = platform::userData().readPath("standard.ksm");
  if (datei.empty() || !stildateilesen(datei, inhalt)) return erg;
  return stiftmakroslesen(inhalt);
}

bool stiftmakrosspeichern(std::string* fehler) {
  if (Schnellzugriff) {
    Schnellzugriffposition = {Schnellzugriff->Left, Schnellzugriff->Top, Schnellzugriff->ClientWidth,
                              Schnellzugriff->ClientHeight};
  }
  const std::string datei = platform::userData().writePath("standard.ksm", fehler);
  return !datei.empty() && stildateischreiben(datei, stiftmakrosbytes(), fehler);
}

namespace {

void stiftmakrosfehlerzeigen(const std::string& fehler) {
  platform::messageBox(fehler.empty() ? std::string("Die Datei „standard.ksm“ konnte nicht geschrieben werden.") : fehler,
                       platform::MsgIcon::Error, platform::MsgButtons::OK);
}

}  // namespace

bool stiftmakrosbeimschliessen(std::string* fehler) {
  if (!Stiftmakrosgelesen) stiftmakrosladen();
  return stiftmakrosspeichern(fehler);
}

void stiftmakrosbeimschliessenmelden() {
  std::string fehler;
  if (!stiftmakrosbeimschliessen(&fehler)) stiftmakrosfehlerzeigen(fehler);
}

Schnellzugriffdienste& schnellzugriffdienste() {
  static Schnellzugriffdienste d;
  return d;
}

namespace {

// The tool group whose panel the combination belongs to: 1 "Zeichenfunktionen",
// 2 "Konstruktionsfunktionen", 0 another one.
int32_t stiftgruppe() {
  const core::Steuerelement* zeichnen = element("Toolbutton161");
  if (zeichnen && zeichnen->Down) return 1;
  const core::Steuerelement* konstruktion = element("Toolbutton165");
  if (konstruktion && konstruktion->Down) return 2;
  return 0;
}

void stiftwaehlen(const char* box, int32_t stift) {
  eintragsetzen(box, stift);
  if (stift >= 0 && stift <= 24) Zeichenstift = int8_t(stift);
  // The pen lists of the other panels follow the current pen.
  for (const char* andere : {"ComboBox3", "ComboBox4", "ComboBox9", "ComboBox10"}) eintragsetzen(andere, stift);
}

void stilwaehlen(const char* box, int32_t eintrag) {
  eintragsetzen(box, eintrag);
  eintragsetzen("ComboBox6", eintrag);
  core::dienstaufrufen(core::fensterdienste().ComboBox6Change);
}

}  // namespace

void setzestift(int32_t n) {
  if (n < 1 || n > 24) return;
  if (schnellzugriffdienste().setzestift) {
    schnellzugriffdienste().setzestift(n);
    return;
  }
  const int32_t gruppe = stiftgruppe();
  if (gruppe == 0) return;
  Stiftkombination& k = Stiftkombinationen[size_t(n)];
  k.linienfarbe = Zeichenfarbe;
  k.flaechenfarbe = Zweitfarbe;
  if (gruppe == 1) {
    k.fuellen = Fuellart;
    k.stift = eintrag("ComboBox9");
    k.linienstil = eintrag("ComboBox6");
    k.linienanfang = eintrag("ComboBox27");
    k.linienende = eintrag("ComboBox28");
    const core::Steuerelement* groesse = element("TrackBar5");
    k.endengroesse = uint8_t(groesse ? groesse->Position : 0);
  } else {
    k.stift = eintrag("ComboBox4");
    k.linienstil = eintrag("ComboBox7");
    k.linienanfang = k.linienende = k.endengroesse = 0;
  }
  kombinationsnamesetzen(k, "belegt");
  k.belegt = 1;
}

void holestift(int32_t n) {
  if (n < 1 || n > 24) return;
  if (schnellzugriffdienste().holestift) {
    schnellzugriffdienste().holestift(n);
    return;
  }
  const Stiftkombination& k = Stiftkombinationen[size_t(n)];
  Zeichenfarbe = k.linienfarbe;
  Zweitfarbe = k.flaechenfarbe;
  Fuellart = k.fuellen;
  if (core::Steuerelement* e = element("Primaerfarbe")) e->Color = platform::Color(uint32_t(k.linienfarbe));
  if (core::Steuerelement* e = element("Sekundaerfarbe")) e->Color = platform::Color(uint32_t(k.flaechenfarbe));
  switch (stiftgruppe()) {
    case 1:
      stiftwaehlen("ComboBox9", k.stift);
      stilwaehlen("ComboBox6", k.linienstil);
      eintragsetzen("ComboBox27", k.linienanfang);
      eintragsetzen("ComboBox28", k.linienende);
      if (core::Steuerelement* e = element("TrackBar5")) e->Position = int8_t(k.endengroesse);
      break;
    case 2:
      stiftwaehlen("ComboBox4", k.stift);
      stilwaehlen("ComboBox7", k.linienstil);
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- the window

TSchnellzugriff::TSchnellzugriff() { FormCreate(); }

void TSchnellzugriff::FormCreate() {
  ClientWidth = 240;
  ClientHeight = 75;
  FormResize();
}

void TSchnellzugriff::refreshbuttons() {
  for (size_t n = 1; n <= 24; ++n) {
    const Stiftkombination& k = Stiftkombinationen[n];
    SpeedButton[n].belegt = k.belegt == 1;
    const std::string name = kombinationsname(k);
    if (!name.empty()) SpeedButton[n].Hint = name;
  }
}

void TSchnellzugriff::herunter(int32_t n) {
  for (size_t i = 1; i <= 24; ++i) SpeedButton[i].Down = int32_t(i) == n;
}

void TSchnellzugriff::resetstifte() {
  for (size_t i = 1; i <= 24; ++i) SpeedButton[i].Down = false;
}

void TSchnellzugriff::SpeedButton1MouseDown(int32_t n, bool linkeTaste) {
  if (n < 1 || n > 24) return;
  if (!linkeTaste) {
    setzestift(n);
    const std::string antwort =
        dateneingabe ? dateneingabe("Stiftkombination definieren", "Geben Sie einen Namen ein (maximal 200 Zeichen)")
                     : std::string();
    kombinationsnamesetzen(Stiftkombinationen[size_t(n)], antwort);
    refreshbuttons();
    std::string fehler;
    if (!stiftmakrosspeichern(&fehler)) stiftmakrosfehlerzeigen(fehler);
    herunter(n);
    SpeedButton[size_t(n)].Hint = kombinationsname(Stiftkombinationen[size_t(n)]);
    return;
  }
  if (SpeedButton[size_t(n)].Hint != "nicht belegt") {
    holestift(n);
    herunter(n);
  }
}

void TSchnellzugriff::SpeedButton1Click(int32_t n) {
  if (n < 1 || n > 24) return;
  if (SpeedButton[size_t(n)].Hint != "nicht belegt") {
    holestift(n);
    herunter(n);
  } else {
    SpeedButton[size_t(n)].Down = false;
  }
}

void TSchnellzugriff::FormShow() {
  stiftmakrosladen();
  if (Schnellzugriffposition[1] != 0) {
    Top = Schnellzugriffposition[1];
    Left = Schnellzugriffposition[0];
    ClientWidth = Schnellzugriffposition[2];
    ClientHeight = Schnellzugriffposition[3];
    FormResize();
  }
  refreshbuttons();
}

void TSchnellzugriff::FormClose() {
  if (core::Steuerelement* e = element("SpeedButton92")) e->Down = false;
}

void TSchnellzugriff::FormResize() {
  const int32_t w = ClientWidth, h = ClientHeight;
  bool zeilen;
  int32_t proreihe;
  if (h < w) {
    zeilen = true;
    if (w >= 720) {
      proreihe = 24;
      ClientWidth = 720, ClientHeight = 25;
    } else if (w >= 360) {
      proreihe = 12;
      ClientWidth = 360, ClientHeight = 50;
    } else if (w >= 240) {
      proreihe = 8;
      ClientWidth = 240, ClientHeight = 75;
    } else {
      proreihe = 6;
      ClientWidth = 180, ClientHeight = 100;
    }
  } else {
    zeilen = false;
    if (h >= 300) {
      proreihe = 12;
      ClientWidth = 60, ClientHeight = 300;
    } else if (h >= 200) {
      proreihe = 8;
      ClientWidth = 90, ClientHeight = 200;
    } else {
      proreihe = 6;
      ClientWidth = 120, ClientHeight = 150;
    }
  }
  for (int32_t i = 1; i <= 24; ++i) {
    const int32_t a = (i - 1) / proreihe, b = (i - 1) % proreihe;
    const int32_t zeile = zeilen ? a : b, spalte = zeilen ? b : a;
    SpeedButton[size_t(i)].Left = 30 * spalte;
    SpeedButton[size_t(i)].Top = 25 * zeile;
  }
  if (pause) pause(1);
  Schnellzugriffposition = {Left, Top, ClientWidth, ClientHeight};
  if (pause) pause(1);
}

}  // namespace kv::properties
