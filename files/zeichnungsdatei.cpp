#include "files/zeichnungsdatei.h"
#include "platform/benutzerdaten.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "core/einstellungen.h"
#include "core/schraffurnamen.h"
#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/dienste.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/gruppieren.h"
#include "edit/auswerten.h"
#include "edit/verschieben.h"
#include "files/dateinamen.h"
#include "files/dokumentsaetze.h"
#include "files/ladeabbruch.h"
#include "files/ladeabbruch_form.h"
#include "files/objektsaetze.h"
#include "platform/anzahltext.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/rastercanvas.h"
#include "platform/sicherdatei.h"
#include "render/fuellung.h"
#include "render/renderer.h"

namespace kv::files {

using namespace kv::global;
using platform::MsgButtons;
using platform::MsgIcon;

Dateianzeige& dateianzeige() {
  static Dateianzeige a;
  return a;
}

Ladebericht& ladebericht() {
  static Ladebericht b;
  return b;
}

namespace {

template <class F, class... A>
void zeigen(const F& hook, A&&... a) {
  if (hook) hook(std::forward<A>(a)...);
}

std::string grossendung(const std::string& datei) {
  const std::string name = std::filesystem::path(datei).filename().string();
  const size_t p = name.rfind('.');
  std::string e = p == std::string::npos ? std::string() : name.substr(p);
  for (char& c : e)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return e;
}

std::string magielesen(Dateileser& l) {
  std::string_view feld = l.bytes(9);
  const uint8_t n = uint8_t(feld[0]);
  if (n > 8) return std::string();
  return std::string(feld.substr(1, n));
}

const char* const Ungueltigtext = "Datei enthält keine gültige Zeichnung oder ist defekt!";

// What the load saves first and gives back at the end.
struct Gesichert {
  uint8_t keinenullen, masszusatzflag, massdarstellungflag;
  double bezugsgroesse;
  uint8_t schriftstil;
  double kotensymbolgroesse;
  uint8_t masslinienstil;
  int32_t hintergrundfarbe;
  uint8_t hintergrundschalter;
  int32_t massfarbe;
  int32_t zeichenfarbe;
  int16_t linienstil;
  int8_t stift;
};

// Dimension values in force after the settings block.
struct Bemassungswerte {
  uint8_t masszahlposition;
  std::string schriftart;
  float texthoehe;
  uint8_t nachkommastellen;
  float ueberstand, hilfslaenge, hilfsueberstand, begrenzungsgroesse;
  uint8_t begrenzungsstift;
  uint8_t massdarstellungflag;
};

Bemassungswerte bemassungswertesichern() {
  return {Masszahlposition,     Massschriftart,        Masstexthoehe,     Nachkommastellen,  Masslinienueberstand,
          Masshilfslinienlaenge, Masshilfslinienueberstand, Begrenzungsgroesse, Begrenzungsstift, Massdarstellungflag};
}

void bemassungswertezuruecksetzen(const Bemassungswerte& w) {
  Masszahlposition = w.masszahlposition;
  Massschriftart = w.schriftart;
  Masstexthoehe = w.texthoehe;
  Nachkommastellen = w.nachkommastellen;
  Masslinienueberstand = w.ueberstand;
  Masshilfslinienlaenge = w.hilfslaenge;
  Masshilfslinienueberstand = w.hilfsueberstand;
  Begrenzungsgroesse = w.begrenzungsgroesse;
  Begrenzungsstift = w.begrenzungsstift;
  Massdarstellungflag = w.massdarstellungflag;
}

// Runs one block; on damage counts it, goes back to its start and on to
// behind the next sentinel. False when that scan reached the end of the data.
template <class F>
bool blocklesen(Dateileser& l, Ladezustand& z, F block) {
  const size_t start = l.position();
  z.beschaedigt = false;
  try {
    block();
  } catch (const std::exception&) {
    z.beschaedigt = true;
  }
  if (!z.beschaedigt) return true;
  ++ladebericht().uebersprungen;
  z.beschaedigt = false;
  l.setzen(start);
  return l.satzendesuchen();
}

// The hatch check after a load: drops unused names, looks for the files.
void schraffurenpruefen() {
  auto& liste = core::bildschraffurnamen;
  if (liste.empty()) return;
  std::set<std::string> benutzt;
  std::string name;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    switch (core::Objektart[size_t(i)]) {
      case core::artBogen: case core::artPolygon: case core::artBezier: case core::artSpline:
        name.clear();
        core::holeschraffur(i, name);
        if (!name.empty()) benutzt.insert(name);
        break;
      default:
        break;
    }
  }
  std::erase_if(liste, [&](const std::string& n) { return n.empty() || !benutzt.count(n); });
  if (Schraffurpfad.empty()) return;  // no hatch folder to look in
  std::vector<std::string> fehlend;
  const std::string& code = Schraffurkennung;
  for (std::string& n : liste) {
    const bool klammern = n.find("()") != std::string::npos;
    std::string datei;
    if (!code.empty() && n.find(code) != std::string::npos) datei = Schraffurpfad + n + ".KSC";
    else if (klammern) datei = Zeichnungsschraffurpfad + n + ".KSC";
    else datei = Schraffurpfad + n + "()" + code + ".KSC";
    if (platform::userData().exists(datei)) continue;
    if (klammern && (code.empty() || n.find(code) == std::string::npos) && n.size() >= 10) {
      const std::string nackt = n.substr(0, n.size() - 10);
      if (platform::userData().exists(Schraffurpfad + nackt + "()" + code + ".KSC")) {
        n = nackt + "()" + code;
        continue;
      }
    }
    fehlend.push_back(klammern ? n.substr(0, n.find("()")) : n);
  }
  if (fehlend.empty()) return;
  if (dateianzeige().fehlendeschraffuren) {
    dateianzeige().fehlendeschraffuren(fehlend);
  } else {
    std::string text = "Zur fehlerfreien Darstellung dieser Zeichnung fehlen " + std::to_string(fehlend.size()) +
                       " Schraffurdefinitionen:";
    for (const auto& n : fehlend) text += "\r" + n;
    platform::messageBox(text, MsgIcon::Warning, MsgButtons::OK, "Fehlende Schraffuren");
  }
}

// What killed saves of a drawing left: the temporary files of the drawing
// and those of its autosave copy (beside the drawing and in the autosave
// folder; their names do not begin with the drawing's).
void liegengebliebenentfernen(const std::string& datei) {
  if (datei.empty()) return;
  platform::liegengebliebenetempentfernen(datei);
  const std::string name = zeichnungsname(datei);
  platform::liegengebliebenetempentfernen(autosavename(name, ""));
  if (Autosaveverzeichnis == 1 && !Autosavepfad.empty())
    platform::liegengebliebenetempentfernen(autosavename(name, Autosavepfad));
}

}  // namespace

// ============================================================ reader

bool zeichnungsdateigueltig(const std::string& datei) {
  std::string daten;
  if (!dateilesen(datei, daten)) return false;
  Dateileser l(daten);
  try {
    return bekanntemagie(magielesen(l));
  } catch (const Dateiende&) {
    return false;
  }
}

void zeichnungladen(const std::string& datei) {
  ladebericht() = {};
  // what saves of this drawing and its autosave copy that were killed left
  liegengebliebenentfernen(datei);
  Dateipuffer daten;
  if (!daten.lesen(datei)) {
    platform::messageBox(core::Dateifehlertext.empty() ? std::string(Ungueltigtext) : core::Dateifehlertext,
                         MsgIcon::Error, MsgButtons::OK);
    Ladefehler = 1;
    Allesverwerfen = 1;
    return;
  }
  zeichnungladendaten(daten.daten(), datei, &daten);
}

void zeichnungladendaten(std::string_view daten, const std::string& datei, Dateipuffer* puffer) {
  auto& anzeige = dateianzeige();
  Ladebericht& bericht = ladebericht();
  bericht = {};
  Dateileser l(daten);
  Ladezustand z;
  z.einfuegen = Zeichnungeinfuegen != 0;
  z.a11 = grossendung(datei) == ".A11";

  // A file that is not a drawing changes nothing.
  try {
    z.magie = magielesen(l);
  } catch (const Dateiende&) {
    z.magie.clear();
  }
  if (!bekanntemagie(z.magie)) {
    platform::messageBox(Ungueltigtext, MsgIcon::Error, MsgButtons::OK);
    Ladefehler = 1;
    Allesverwerfen = 1;
    return;
  }
  z.satzenden = sentinelmagie(z.magie);

  // Step 1: what the load changes and gives back.
  fuellschalter = 0;
  Objektfuellfarbe = 0xFFFFFF;
  const Gesichert alt{Keinenullen,          Masszusatzflag,   Massdarstellungflag, Bezugsgroesse,
                      Bemassungsschriftstil, Kotensymbolgroesse, Masslinienstil,    Hintergrundfarbe,
                      Hintergrundschalter,   Massfarbe,        Zeichenfarbe,        Zeichenlinienstil,
                      Zeichenstift};
  Bemassungsschriftstil = 0;
  Kotensymbolgroesse = 4.0;
  Masslinienstil = 0;
  Hintergrundfarbe = 0;
  Hintergrundschalter = 0;
  Massfarbe = 0xFFFFFF;
  Planteileinheit.fill(0);
  if (!z.einfuegen) {
    bildtexturnamen.clear();
    Texturdaten.clear();
    render::Texturliste.clear();
    core::bildschraffurnamen.clear();
    z.ansichtsindex = 0;
  } else {
    int n = 0;
    while (n + 1 < 250 && !Planteilname[size_t(n + 1)].empty()) ++n;
    z.ebenenversatz = n;
  }
  Layeranzahl = uint8_t(z.ebenenversatz);
  Dateivorgang = 1;
  Ladevorgang = 1;
  Ladefehler = 0;
  // The window takes no input while the flags are set: they must not stay
  // set on any way out.
  struct Vorgangsende {
    ~Vorgangsende() {
      Ladevorgang = 0;
      Dateivorgang = 0;
    }
  } vorgangsende;
  ladenabbruchvorbereiten();

  // Step 2: progress.
  zeigen(anzeige.status, core::Oeffnenfortschritt.empty() ? std::string("  Zeichnung öffnen... ")
                                                          : core::Oeffnenfortschritt);
  zeigen(anzeige.fortschritt, true, 0);
  zeigen(anzeige.objektzahl, core::Objektanzahl);
  zeigen(anzeige.nachrichten);

  int32_t anfangsanzahl = core::Objektanzahl;
  uint8_t schleifenplanteil = aktuellesPlanteil, schleifenfolie = aktuelleFolie;
  Bemassungswerte bemassung = bemassungswertesichern();
  int32_t gruppentiefe = 0, offenegruppen = 0;
  bool ende = false;
  bool endegelesen = false;  // the records ended with "Z"

  try {
    // Steps 4 to 11: header and fixed blocks.
    ende = !blocklesen(l, z, [&] { kopflesen(l, z); });
    if (!ende)
      ende = !blocklesen(l, z, [&] {
        freihandblocklesen(l, z);
        if (z.satzenden && !l.satzende()) z.beschaedigt = true;
      });
    if (!ende && (z.version == 1 || z.version == 2))
      ende = !blocklesen(l, z, [&] { linienstilnamenlesen(l, z); });
    if (!ende) ende = !blocklesen(l, z, [&] { ebenenblocklesen(l, z); });
    if (!ende) ende = !blocklesen(l, z, [&] { einstellungsblocklesen(l, z); });
    if (z.magie != "Vorlix" && z.magie != "vOrlix") bemassung = bemassungswertesichern();

    // Step 12: the records.
    schleifenplanteil = aktuellesPlanteil;
    schleifenfolie = aktuelleFolie;
    if (z.einfuegen) {
      aktuellesPlanteil = uint8_t(std::min(z.ebenenversatz + 1, 250));
    } else {
      core::Undoschritt = 0;
      core::Redoschritt = 0;
    }
    core::undoschrittanlegen();
    // Opening the step after an undo removes the undone entries: what is
    // read comes behind what is left.
    anfangsanzahl = core::Objektanzahl;
    Folgendesverwerfen = 0;
    Allesverwerfen = 0;
    Lesekontext kontext;
    kontext.magie = z.magie;
    kontext.version = z.version;
    kontext.satzenden = z.satzenden;
    kontext.einfuegen = z.einfuegen;
    kontext.kw100 = z.kw2;
    kontext.a11 = z.a11;
    kontext.ordner = std::filesystem::path(datei).parent_path().string();
    kontext.texturanzahl = int32_t(bildtexturnamen.size());
    if (!kontext.ordner.empty()) kontext.ordner += '/';
    // A large file holds at most about one entry per 32 bytes (a line record
    // takes some 36): memory for them is taken once instead of growth step by
    // growth step.
    if (l.rest() >= (size_t(1) << 20))
      core::objektspeichervorhalten(int32_t(std::min<size_t>(l.rest() / 32, size_t(1) << 26)));
    const int32_t zaehlbeginn = core::Objektanzahl;
    int32_t letzteanzahl = core::Objektanzahl;
    int letzterprozent = -1;
    bool zgelesen = false;
    size_t freigegeben = 0;
    while (!ende && !l.amende()) {
      const int prozent = int(uint64_t(l.position()) * 100 / std::max<size_t>(l.groesse(), 1));
      if (prozent != letzterprozent && !Folgendesverwerfen && !Allesverwerfen) {
        letzterprozent = prozent;
        zeigen(anzeige.fortschritt, true, prozent);
        zeigen(anzeige.objektzahl, core::Objektanzahl);
        zeigen(anzeige.nachrichten);
        ladenabbruchpruefen();
      }
      const uint8_t kennung = l.byte();
      const size_t start = l.position();
      // the entries before this one are read: a damaged entry goes back no
      // further than its own start
      if (puffer && start - 1 >= freigegeben + (size_t(8) << 20)) {
        puffer->gelesenbis(start - 1);
        freigegeben = start - 1;
      }
      z.beschaedigt = false;
      kontext.beschaedigt = false;
      bool entkommen = false;
      const int32_t vorher = core::Objektanzahl;
      bool gruppeina11 = false;  // skipped as the format wants it, not damaged
      try {
        if (kennung == 'Z') {
          zgelesen = true;
        } else if (kennung == 'G' || kennung == 'Y') {
          if (z.a11) {
            z.beschaedigt = true;
            gruppeina11 = true;
          } else if (kennung == 'G' || gruppentiefe > 0) {
            if (objektsatzlesen(char(kennung), l, kontext) && !kontext.beschaedigt && core::Objektanzahl > vorher)
              gruppentiefe += kennung == 'G' ? 1 : -1;
          }
        } else if (dokumentsatzlesen(kennung, l, z)) {
          if (kennung == 'X' || kennung == 'x') kontext.texturanzahl = int32_t(bildtexturnamen.size());
        } else if (!objektsatzlesen(char(kennung), l, kontext)) {
          z.beschaedigt = true;  // a tag outside the format
        }
      } catch (const Dateiende&) {
        z.beschaedigt = true;
      } catch (const std::exception&) {
        z.beschaedigt = true;
        entkommen = true;
      }
      if (kontext.beschaedigt) z.beschaedigt = true;
      if (!z.beschaedigt && core::Objektanzahl > zaehlbeginn && core::Objektanzahl != letzteanzahl) {
        const int32_t neu = core::Objektanzahl;
        core::setzeerstellstempel(neu, core::Undoschritt);
        core::setzesicherungsstempel(neu, 0);
        core::setzedateimerker(neu, z.dateimerker);
      }
      letzteanzahl = core::Objektanzahl;
      if (z.beschaedigt) {
        if (!gruppeina11) ++bericht.uebersprungen;
        l.setzen(start);
        if (!l.satzendesuchen()) ende = true;
      }
      if (entkommen && Ladenimfehlerfallabbrechen) break;
      if (zgelesen && !z.beschaedigt) {
        endegelesen = true;
        break;
      }
      zgelesen = false;
      if ((Folgendesverwerfen || Allesverwerfen) && gruppentiefe == 0) break;
    }
    offenegruppen = kontext.offenegruppen;
    bericht.objekte = core::Objektanzahl - anfangsanzahl;

    // Step 13: the printer.
    if (zgelesen && !l.amende() && !z.einfuegen) {
      try {
        const std::string drucker = l.text();
        zeigen(anzeige.druckerwaehlen, drucker);
      } catch (...) {
      }
    }

    // Step 14: messages and group repair.
    if (z.stiftproblem)
      platform::messageBox(
          "Es gab Probleme beim Laden der Stiftbreiten.\rBitte Überprüfen Sie diese unter Optionen/Stiftbreiten.",
          MsgIcon::Error, MsgButtons::OK);
    if (offenegruppen != 0 && !Folgendesverwerfen && !Allesverwerfen) {
      platform::messageBox("Es sind defekte Gruppen enthalten!\rAnzahl: " + std::to_string(offenegruppen),
                           MsgIcon::Error, MsgButtons::OK);
      if (offenegruppen > 0) {
        platform::messageBox("Es wird versucht, die Zeichnung zu reparieren!", MsgIcon::Error, MsgButtons::OK);
        for (int32_t k = 0; k < offenegruppen; ++k) {
          core::gruppenendeanfuegen();
          core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
          core::setzesicherungsstempel(core::Objektanzahl, 0);
          core::gruppengrenzenvomende(core::Objektanzahl);
        }
        Ladefehler = 0;
        Allesverwerfen = 0;
      } else {
        Ladefehler = 1;
        Allesverwerfen = 1;
      }
    }
  } catch (const std::exception&) {
    // Errors of the steps above end the load here; what was read stays.
    if (!endegelesen) bericht.objekte = core::Objektanzahl - anfangsanzahl;
  }
  // A stop asked for by the user is no fault of the file.
  bericht.ohneende = !endegelesen && !Folgendesverwerfen && !Allesverwerfen;
  bericht.abgebrochen = !endegelesen && Folgendesverwerfen && !Allesverwerfen;

  // Step 15: restore.
  Zeichenfarbe = alt.zeichenfarbe;
  Zeichenlinienstil = alt.linienstil;
  Zeichenstift = alt.stift;
  aktuellesPlanteil = schleifenplanteil;
  aktuelleFolie = schleifenfolie;
  Kotensymbolgroesse = z.kotengelesen ? z.kotensymbolgroesse : alt.kotensymbolgroesse;
  bemassungswertezuruecksetzen(bemassung);
  Masslinienstil = alt.masslinienstil;
  Hintergrundfarbe = alt.hintergrundfarbe;
  Hintergrundschalter = alt.hintergrundschalter;
  Massfarbe = alt.massfarbe;
  if (z.magie == "Vorlix" || z.magie == "vOrlix" || z.magie == "vO1.01" || z.magie == "vO1.02") {
    for (int32_t i = anfangsanzahl + 1; i <= core::Objektanzahl; ++i) core::Markiert[size_t(i)] = 1;
    edit::eingelesenesverschieben(Blattx, Blatty);
  }
  std::fill(core::Markiert.begin(), core::Markiert.end(), uint8_t(0));

  // Step 16: finish.
  if (aktuellesBlatt == 0) aktuellesBlatt = 1;
  Markierungaktiv = 0;
  zeigen(anzeige.status, std::string());
  zeigen(anzeige.fortschritt, false, 0);
  zeigen(anzeige.objektzahl, -1);
  if (Allesverwerfen) Ladefehler = 1;
  Ladevorgang = 0;
  // the views bar and a shown views manager take the views just read
  if (core::ansichtengeaendert) core::ansichtengeaendert();
  zeigen(anzeige.nachrichten);
  Dateivorgang = 0;

  // Step 17: hatches.
  try {
    schraffurenpruefen();
  } catch (...) {
  }

  // Step 18.
  Keinenullen = alt.keinenullen;
  Masszusatzflag = alt.masszusatzflag;
  Massdarstellungflag = alt.massdarstellungflag;
  Bezugsgroesse = alt.bezugsgroesse;
  Bemassungsschriftstil = alt.schriftstil;
}

// ============================================================ writer

namespace {

// Symbol and input-mask names whose "t" and "v" records the file holds.
std::vector<std::string> Symbolnamen;

bool enthalten(const std::vector<std::string>& liste, const std::string& name) {
  return std::find(liste.begin(), liste.end(), name) != liste.end();
}

// The symbol records in front of a named group start: the input mask ("v")
// and the symbol attributes ("t"), each at most once per file.
void symbolsaetzeschreiben(const std::string& name, Dateischreiber& s) {
  const std::string& ordner = Symbolinfopfad;
  if (name.empty() || ordner.empty() || enthalten(Symbolnamen, name)) return;
  try {
    const std::string ini = ordner + name + ".ini";
    std::error_code ec;
    if (!std::filesystem::exists(ini, ec)) return;
    const std::string maske = platform::IniFile(ini).ReadString(name, "Mask", "Standard");
    if (!maske.empty() && !enthalten(Symbolnamen, maske)) {
      Symbolnamen.push_back(maske);
      std::string daten;
      if (dateilesen(ordner + "Mask_" + maske + ".ini", daten, 1u << 26)) {
        s.byte('v');
        s.text(maske);
        s.i32(int32_t(daten.size()));
        s.bytes(daten);
        s.satzende();
      }
    }
    Symbolnamen.push_back(name);
    std::string daten;
    if (!dateilesen(ini, daten, 1u << 26)) return;
    s.byte('t');
    s.text(name);
    s.i32(int32_t(daten.size()));
    s.bytes(daten);
    s.satzende();
  } catch (...) {
  }
}

}  // namespace

std::string unvollstaendiggespeichert(int64_t fehlgeschlagen) {
  return "Speichern unvollständig: " +
         platform::anzahltext(fehlgeschlagen, "Objekt konnte nicht gespeichert werden!",
                              "Objekte konnten nicht gespeichert werden!") +
         "\r\n\r\n"
         "Eventuell ist der Datenträger voll oder es liegt ein anderes Problem vor.\r\n\r\n"
         "Versuchen Sie die Zeichnung auf einem anderen Speichermedium zu sichern.";
}

std::string vorschauerzeugen() {
  platform::Image bild(168, 168);
  for (int32_t y = 0; y < 168; ++y) std::fill_n(bild.scanLine(y), bild.stride(), uint8_t(0xFF));
  const double zoom = std::max(Blattbreite / 168.0, Blatthoehe / 168.0);
  if (zoom > 0 && core::Objektanzahl > 0) {
    const uint8_t anzeigemodus = Anzeigemodus;
    const uint8_t folienmodus = aktuellesPlanteil <= 250 ? Folienmodus[aktuellesPlanteil] : 0;
    if (Nurplanteil || Nurfolie) Anzeigemodus = 0;
    if (Nurfolie) Folienmodus[aktuellesPlanteil] = 0;
    try {
      platform::RasterCanvas leinwand(bild);
      render::objektbereichzeichnen(leinwand, 1, core::Objektanzahl, int32_t(std::lround(double(Blattx))),
                                    int32_t(std::lround(double(Blatty))), 168, 168, 0, 0, 168, 168, zoom,
                                    Massstab);
    } catch (...) {
      Anzeigemodus = anzeigemodus;
      Folienmodus[aktuellesPlanteil] = folienmodus;
      throw;
    }
    Anzeigemodus = anzeigemodus;
    Folienmodus[aktuellesPlanteil] = folienmodus;
  }
  return bmpkodieren(bild);
}

int32_t zeichnungerzeugen(Dateischreiber& s, const std::string& datei) {
  auto& anzeige = dateianzeige();
  Schreibzustand z;
  z.nurplanteil = Nurplanteil != 0;
  z.nurfolie = Nurfolie != 0;
  z.a11 = grossendung(datei) == ".A11";

  std::string vorschau;
  if (!Notsicherungaktiv) {
    try {
      vorschau = vorschauerzeugen();
    } catch (...) {
      vorschau.clear();
    }
  }

  // Room for the whole file at once: about 40 bytes a line, more for other
  // kinds. A writer that hands its bytes on as it goes needs room for a piece.
  if (s.hatabfluss())
    puffervorbereiten(s.daten(), 2 * Dateischreiber::Abgabestueck);
  else
    puffervorbereiten(s.daten(), (size_t(1) << 16) + vorschau.size() + size_t(std::max(core::Objektanzahl, 0)) * 48);
  kopfschreiben(s);
  try {
    s.byte(Layoutansicht);
    s.u16(uint16_t(Blattbreite));
    s.u16(uint16_t(Blatthoehe));
    s.byte(24);
    for (int p = 1; p <= 24; ++p) s.f64(Stiftbreite[size_t(p)]);
  } catch (...) {
  }
  vorschauschreiben(s, vorschau);
  try {
    freihandblockschreiben(s);
  } catch (...) {
  }
  s.satzende();
  try {
    ebenenblockschreiben(s, z);
  } catch (...) {
  }
  s.satzende();
  try {
    einstellungsblockschreiben(s);
  } catch (...) {
  }
  s.satzende();
  dokumentsaetzeschreiben(s, z);
  const bool normal = !z.nurplanteil && !z.nurfolie;
  if (normal) {
    zeigen(anzeige.status, core::Speichernfortschritt.empty() ? std::string("  Zeichnung speichern... ")
                                                              : core::Speichernfortschritt);
    zeigen(anzeige.fortschritt, true, 0);
  }

  // The objects with their state and prefix records.
  Symbolnamen.clear();
  Schreibkontext kontext;
  kontext.nurplanteil = z.nurplanteil;
  kontext.nurfolie = z.nurfolie;
  kontext.notsicherung = Notsicherungaktiv != 0;
  kontext.symbolsaetze = symbolsaetzeschreiben;
  int32_t fehlgeschlagen = 0;
  int letzterprozent = -1;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    const int prozent = int(std::lround(double(i) / core::Objektanzahl * 100));
    if (prozent != letzterprozent) {
      letzterprozent = prozent;
      if (normal) zeigen(anzeige.fortschritt, true, prozent);
      // the emergency save comes from inside a failed command: nothing else
      // may run before the copy is on the disk
      if (!kontext.notsicherung) zeigen(anzeige.nachrichten);
    }
    try {
      objektsatzschreiben(i, s, kontext);
    } catch (...) {
      ++fehlgeschlagen;
    }
    s.abgeben();
  }

  s.byte('Z');
  try {
    s.text(anzeige.druckername ? anzeige.druckername() : std::string());
  } catch (...) {
  }
  return fehlgeschlagen;
}

namespace {

// Where a drawing goes that lacks objects: "plan.kxz" -> "plan_unvollständig.kxz".
std::string unvollstaendigname(const std::string& ziel) {
  const std::filesystem::path p(ziel);
  std::filesystem::path neu = p;
  neu.replace_filename(p.stem().string() + "_unvollständig" + p.extension().string());
  return neu.string();
}

}  // namespace

void zeichnungspeichern() {
  auto& anzeige = dateianzeige();
  const std::string ziel = core::SaveDialog1.FileName;
  // also when the drawing goes beside the file as incomplete
  liegengebliebenentfernen(ziel);
  Dateivorgang = 1;
  struct Vorgangsende {
    ~Vorgangsende() { Dateivorgang = 0; }
  } vorgangsende;
  Dateischreiber s;
  int32_t fehlgeschlagen = 0;
  bool vollstaendig = true;
  // The emergency copy is written while it is assembled: it comes when
  // memory ran out, and the whole file would not fit beside the drawing.
  std::optional<platform::Sicherdatei> notdatei;
  if (Notsicherungaktiv) {
    try {
      notdatei.emplace(ziel);
      s.abfluss([&](std::string_view stueck) { notdatei->schreiben(stueck); });
    } catch (...) {
      notdatei.reset();  // then as a whole, as far as memory goes
      s.abfluss(nullptr);
    }
  }
  try {
    fehlgeschlagen = zeichnungerzeugen(s, ziel);
    s.abgeben(true);
  } catch (...) {
    vollstaendig = false;
    const std::string text = core::systemtext(63013);
    platform::messageBox(text.empty() ? std::string("Fehler beim Speichern aufgetreten!") : text, MsgIcon::Error,
                         MsgButtons::OK);
  }
  if (Punktmarkensichtbar == 0) {
    try {
      edit::markierungauswerten();
    } catch (...) {
    }
  }
  zeigen(anzeige.status, std::string());
  zeigen(anzeige.fortschritt, false, 0);
  // An assembly that broke off leaves the previous file as it is. A drawing
  // that lacks objects does not replace the file either: it goes beside it,
  // and the drawing stays unsaved. The emergency copy is written whatever it
  // holds.
  std::string datei = ziel;
  if (vollstaendig && fehlgeschlagen > 0 && Notsicherungaktiv == 0) datei = unvollstaendigname(ziel);
  std::string fehler;
  bool geschrieben = false;
  if (notdatei) {
    geschrieben = vollstaendig && notdatei->gut() && notdatei->abschliessen();
    fehler = notdatei->fehler();
  } else {
    geschrieben = vollstaendig && platform::dateisicherschreiben(datei, s.daten(), &fehler);
  }
  if (fehlgeschlagen > 0) {
    std::string text = unvollstaendiggespeichert(fehlgeschlagen);
    if (datei != ziel) {
      text += "\r\n\r\nDie Datei " + ziel + " wurde nicht ersetzt.";
      if (geschrieben) text += " Die übrigen Objekte stehen in " + datei + ".";
    }
    platform::messageBox(text, MsgIcon::Warning, MsgButtons::OK);
  }
  if (vollstaendig && !geschrieben)
    platform::messageBox("Das Erstellen der Datei " + datei + " ist fehlgeschlagen!" +
                             (fehler.empty() ? std::string() : "\r\n\r\n" + fehler),
                         MsgIcon::Warning, MsgButtons::OK);
  Dateivorgang = 0;
}

void zeichnungsdateiinstallieren() {
  core::zeichnungspeichern = [] { zeichnungspeichern(); };
  ladenabbruchforminstallieren();
}

}  // namespace kv::files
