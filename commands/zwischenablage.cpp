#include "commands/zwischenablage.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "app/befehlsrahmen.h"
#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "app/knopfbefehle.h"
#include "commands/cadbilddienste.h"
#include "commands/farbenhilfe.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/gruppieren.h"
#include "core/metafileobjekt.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/strukturpruefung.h"
#include "core/texte.h"
#include "core/undo.h"
#include "edit/auswerten.h"
#include "edit/loeschen.h"
#include "edit/skalieren.h"
#include "edit/verschieben.h"
#include "files/datenstrom.h"
#include "files/ladeabbruch.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "files/zwischenablagekopie.h"
#include "platform/messagebox.h"
#include "platform/metafile.h"
#include "platform/zwischenablage.h"
#include "core/sichttransformation.h"

namespace kv::commands {

using namespace kv::global;

namespace {

platform::ClipboardFormat format(size_t index, const char* name) {
  uint32_t& f = Zwischenablageformate[index];
  if (f == 0) f = platform::registerClipboardFormat(name);
  return f;
}
platform::ClipboardFormat kxc() { return format(0, "KXC-Format"); }
platform::ClipboardFormat kxz() { return format(1, "KXZ-Format"); }
platform::ClipboardFormat fvg() { return format(2, "FVG-Format"); }

bool ablagedateivorhanden(const std::string& datei) {
  std::error_code f;
  return !datei.empty() && std::filesystem::is_regular_file(datei, f);
}

app::TFenster* ablagefenster() { return app::Fenster; }

void auswahlweg() {
  core::markierungaufheben();
  if (ablagefenster()) ablagefenster()->rahmenloeschen();
}

void pfeilaktiv() {
  if (ablagefenster())
    ablagefenster()->pfeilaktiv();
  else
    Funktionscode = 100;
}

// A new single entry (picture or metafile) becomes the selection. It is
// drawn here, so no repaint frame is left behind for a later repaint.
void einzelneintragabschliessen() {
  const int32_t n = core::Objektanzahl;
  core::setzeerstellstempel(n, core::Undoschritt);
  core::setzesicherungsstempel(n, 0);
  if (ablagefenster()) ablagefenster()->objektzeichnen(n, 0);
  core::setzemarkierung(n, 1);
  Markierungaktiv = 1;
  edit::markierungauswerten();
  Auswahlrahmen = app::markierungspixelrahmen();
  if (ablagefenster()) ablagefenster()->rahmenzeichnen();
  pfeilaktiv();
}

void bildeinfuegen() {
  if (Markierungaktiv == 1) auswahlweg();
  platform::Image bild;
  if (!platform::clipboardImage(bild) || bild.empty()) return;
  core::undoschrittanlegen();
  Fuellungschalter = 0;
  pfeilaktiv();
  // at the input point, else at the sheet corner
  double bx = core::pixellaenge(Blattx), by = core::pixellaenge(Blatty);
  if (Eingabepunktx != 0 && Eingabepunkty != 0) {
    bx = Eingabepunktx;
    by = Eingabepunkty;
  }
  // corners are given in pixels of the current zoom: one image pixel per screen pixel
  const double w = bild.width(), h = bild.height();
  core::bitmapanlegen(0, std::move(bild), bx, by, bx + w, by, bx, by + h, 0);
  einzelneintragabschliessen();
}

void metafileeinfuegen() {
  if (Markierungaktiv == 1) auswahlweg();
  const std::string bytes = platform::clipboardEmf();
  platform::Metafile m;
  if (bytes.empty() || !m.loadFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) return;
  core::undoschrittanlegen();
  const double w = m.mmWidth() / 100.0, h = m.mmHeight() / 100.0;
  const double bx = core::pixellaenge(Blattx), by = core::pixellaenge(Blatty);
  const int32_t vorher = core::Objektanzahl;
  core::metafileanlegen(0, std::move(m), bx, by, bx + core::pixellaenge(w), by, bx, by + core::pixellaenge(h));
  // the sheet corner itself, not its pixels multiplied back
  if (core::Objektanzahl != vorher)
    core::setzemetafilelage(core::Objektanzahl, Blattx, Blatty, Blattx + w, Blatty, Blattx, Blatty + h);
  einzelneintragabschliessen();
}

void zeichnungeinfuegen() {
  if (Markierungaktiv == 1) auswahlweg();
  if (Dateizugriff == 1) return;
  if (ablagefenster()) ablagefenster()->toolboxcursor();
  Markierungaktiv = 0;
  Einzelobjektaktiv = 0;
  // The reader opens the step, which after an undo removes the undone
  // entries: the count before follows them out.
  int32_t n = core::Objektanzahl;
  global::Zeichnungeinfuegen = n >= 1 ? 1 : 0;
  global::Ladefehler = 0;
  global::Allesverwerfen = 0;
  bool beschaedigt = false;
  try {
    const core::Anzahlfolge folge{&n};
    files::zeichnungladen(Tempzeichnung);
    beschaedigt = (global::Ladefehler == 1 && global::Allesverwerfen == 0) ||
                  (global::Ladefehler == 0 && files::ladebericht().unvollstaendig());
    core::datenstrukturpruefen();
  } catch (...) {
    beschaedigt = true;
  }
  pfeilaktiv();
  global::Zeichnungeinfuegen = 0;
  core::dienstaufrufen(core::fensterdienste().fixstatus);
  Geaendert = 1;
  element("Edit2").Text = std::to_string(aktuellesBlatt);
  element("Label74").Caption = "/ " + std::to_string(Blattanzahl);
  element("Blattpanel").Visible = Blattanzahl >= 2;
  for (int32_t i = n + 1; i <= core::Objektanzahl; ++i)
    if (core::imzeichnungsstand(i)) core::setzemarkierung(i, 1);
  edit::markierungauswerten();
  Rahmensichtbar = 0;
  if (ablagefenster()) ablagefenster()->Vollbild();
  Bewegungssperre = 1;
  app::wartecursor(0);
  Beschaeftigt = 0;
  global::Ladefehler = 0;
  linienmusterruecksetzen();
  if (beschaedigt)
    platform::messageBox(Zwischenablagezeichnungsfehler, platform::MsgIcon::Warning, platform::MsgButtons::OK);
}

// A foreign drawing on the clipboard (a plot file, SVG or CGM): inserted as
// one picture, as "DXF/DWG als Bild..." inserts a file.
void cadablageeinfuegen(Cadbildart art, platform::ClipboardFormat form) {
  if (Markierungaktiv == 1) auswahlweg();
  const std::string daten = platform::clipboardData(form);
  Cadbilddienste& dienste = cadbilddienste();
  if (!dienste.ausablage) {
    platform::messageBox(Cadformatfehlt, platform::MsgIcon::Error, platform::MsgButtons::OK);
    return;
  }
  std::unique_ptr<Cadbild> bild;
  try {
    bild = daten.empty() ? nullptr : dienste.ausablage(art, daten);
  } catch (...) {
    platform::messageBox(Cadablagefehler, platform::MsgIcon::Error, platform::MsgButtons::OK);
    return;
  }
  if (!bild) {
    platform::messageBox(Cadablageleer, platform::MsgIcon::Error, platform::MsgButtons::OK);
    return;
  }
  pfeilaktiv();
  if (!cadbildplatzieren(*bild))
    platform::messageBox(bild->abgebrochen() ? Cadbildabgebrochen
                         : bild->zugross()   ? Cadbildzugross
                                             : Cadablagefehler,
                         platform::MsgIcon::Error, platform::MsgButtons::OK);
}

// The insertion point of the symbol catalogue: the first button down decides.
// With none down the objects' top-left corner goes to the entry point, as
// "Oben Links" puts it: the data hold no place of their own (they are stored
// from their frame's corner), and left there they would lie at the plane's
// origin, far off the sheet.
// `ablagerahmen`: the data are this program's own copy, stored from the
// corner of the frame the copy measured, which now lies at the plane's
// origin. That corner is taken, not the frame measured again here: the frame
// of a dimension follows the pixel grid of the zoom and of the place it is
// measured at, and a copy holding one would land up to a pixel or two off.
void einfuegepunktanwenden(bool ablagerahmen) {
  if (Eingabepunktx == 0 || Eingabepunkty == 0) {
    edit::objekteverschieben(Blattx, Blatty);
    return;
  }
  const double px = core::weltlaenge(Eingabepunktx), py = core::weltlaenge(Eingabepunkty);
  double L = Rahmenlinks, R = Rahmenrechts, U = Rahmenunten, O = Rahmenoben;
  if (ablagerahmen && L <= R && U <= O) {
    R -= L;
    O -= U;
    L = U = 0;
  }
  struct Knopf {
    const char* name;
    double dx, dy;
  };
  const Knopf knoepfe[] = {{"SpeedButton52", px - (L + R) / 2, py - (U + O) / 2},
                           {"SpeedButton53", px, py},
                           {"SpeedButton54", px - (R - L), py},
                           {"SpeedButton55", px - (R - L), py - (O - U)},
                           {"SpeedButton56", px, py - (O - U)}};
  for (const Knopf& k : knoepfe)
    if (const core::Steuerelement* e = elemente().finden(k.name); e && e->Down) {
      edit::objekteverschieben(k.dx, k.dy);
      return;
    }
  const bool rahmen = L <= R && U <= O;
  edit::objekteverschieben(rahmen ? px - L : px, rahmen ? py - U : py);
}

void symboleeinfuegen(bool eigenesformat) {
  if (Markierungaktiv == 1 || Einzelobjektaktiv == 1) auswahlweg();
  const double massstab =
      Planteilmassstab[aktuellesPlanteil] != 0 ? Planteilmassstab[aktuellesPlanteil] : (Massstab != 0 ? Massstab : 1);
  const std::string datei = eigenesformat ? Zwischenablagedatei : Fremdzwischenablagedatei;
  files::Symbolergebnis ergebnis = files::Symbolergebnis::fehler;
  {
    app::Langerbefehl lang;
    const std::string name = core::Tinfo.OpenDialog2.FileName;
    core::Tinfo.OpenDialog2.FileName = datei;
    std::string daten;
    if (!files::dateilesen(datei, daten)) daten.clear();  // an unreadable file reads as damaged
    ergebnis = files::symbolausdatenladen(datei, daten);
    core::Tinfo.OpenDialog2.FileName = name;
  }
  if (ergebnis == files::Symbolergebnis::unbekanntesformat) {
    // the reader only noted it on the drawing area
    Symbolgeladen = 0;
    platform::messageBox(Zwischenablagesymbolfehler, platform::MsgIcon::Error, platform::MsgButtons::OK);
    return;
  }
  if (ergebnis != files::Symbolergebnis::geladen) {
    Symbolgeladen = 0;  // the reader told the user
    return;
  }
  edit::markierungauswerten();
  if (Importmassstab != massstab && Importmassstab > 0) {
    edit::objekteskalieren(Importmassstab / massstab, Importmassstab / massstab);
    edit::markierungauswerten();
  }
  einfuegepunktanwenden(eigenesformat);
  Symbolgeladen = 0;
  edit::markierungauswerten();
  Markierungaktiv = 1;
  Auswahlrahmen = app::markierungspixelrahmen();
  Rahmensichtbar = 1;
  neuzeichnen();
  if (ablagefenster()) ablagefenster()->rahmenzeichnen();
  pfeilaktiv();
}

}  // namespace

void kopieren() {
  const bool einzeln = Einzelobjektaktiv == 1;
  if (einzeln) {
    edit::objektgrenzenberechnen();
    Markierungaktiv = 1;
  }
  files::Kopieren1Click();
  if (einzeln) Markierungaktiv = 0;
  Zwischenablagefehler = 0;
  if (app::Fenster) app::Fenster->einfuegenabgleichen();
}

void ausschneiden() {
  if (Einzelobjektaktiv == 1) {
    edit::objektgrenzenberechnen();
    Markierungaktiv = 1;
    Einzelobjektaktiv = 0;
  }
  Zwischenablagefehler = 0;
  // A group end goes or stays with its start: the clipboard and the undo copy
  // hold every entry the removal takes.
  core::klammermarkenangleichen();
  files::inzwischenablage();
  if (Zwischenablagefehler != 0) {
    platform::messageBox("Fehler beim Auschneiden:" + std::to_string(Zwischenablagefehler),
                         platform::MsgIcon::Warning, platform::MsgButtons::OK);
  } else {
    core::undokopieanlegen();
    edit::markierteloeschen();
    Markierungaktiv = 0;
  }
  Zwischenablagefehler = 0;
  if (app::Fenster) app::Fenster->einfuegenabgleichen();
  neuzeichnen();
}

void einfuegen() {
  app::wartecursor(1);
  try {
    if (platform::clipboardHasFormat(platform::CF_BITMAP)) {
      bildeinfuegen();
    } else if (platform::clipboardHasFormat(platform::CF_ENHMETAFILE)) {
      metafileeinfuegen();
    } else if (platform::clipboardHasFormat(kxz())) {
      if (ablagedateivorhanden(Tempzeichnung)) zeichnungeinfuegen();
    } else if (platform::clipboardHasFormat(kxc())) {
      if (ablagedateivorhanden(Zwischenablagedatei)) symboleeinfuegen(true);
    } else if (platform::clipboardHasFormat(fvg())) {
      if (ablagedateivorhanden(Fremdzwischenablagedatei)) symboleeinfuegen(false);
    } else {
      for (const Cadablageform& f : Cadablageformen) {
        const platform::ClipboardFormat form = platform::registerClipboardFormat(f.Name);
        if (!platform::clipboardHasFormat(form)) continue;
        cadablageeinfuegen(f.Art, form);
        break;
      }
    }
  } catch (...) {
    Symbolgeladen = 0;
  }
  app::wartecursor(0);
  Strukturpruefzeit = app::befehlstickzahl();
  core::datenstrukturpruefen();
}

void Kopieren1Click() {
  if (!app::kontexthilfe(10204)) kopieren();
}
void Ausschneiden1Click() {
  if (!app::kontexthilfe(10203)) ausschneiden();
}
void Einfgen1Click() {
  if (!app::kontexthilfe(10205)) einfuegen();
}

void AlsBildKopieren1Click() {
  Kontextmenuoffen = 0;
  const uint8_t form = Zwischenablageformat;
  struct Zurueck {
    uint8_t form;
    ~Zurueck() { Zwischenablageformat = form; }
  } zurueck{form};
  Zwischenablageformat = 2;
  kopieren();
  pfeilaktiv();
}

void zwischenablagebefehleinstallieren() {
  using app::knopfbefehlregistrieren;
  knopfbefehlregistrieren("Kopieren1", [] { Kopieren1Click(); });
  knopfbefehlregistrieren("Ausschneiden1", [] { Ausschneiden1Click(); });
  knopfbefehlregistrieren("Einfgen1", [] { Einfgen1Click(); });
  knopfbefehlregistrieren("AlsBildKopieren1", [] { AlsBildKopieren1Click(); });
  // the context menu's "Einfügen" and the three tool-bar buttons (their Tag is the topic)
  knopfbefehlregistrieren("Einfgen4", [] { Einfgen1Click(); });
  knopfbefehlregistrieren("ToolButton138", [] {
    if (!app::knopfhilfe(10203)) ausschneiden();
  });
  knopfbefehlregistrieren("ToolButton139", [] {
    if (!app::knopfhilfe(10204)) kopieren();
  });
  knopfbefehlregistrieren("ToolButton140", [] {
    if (!app::knopfhilfe(10205)) einfuegen();
  });
}

}  // namespace kv::commands
